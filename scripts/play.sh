#!/usr/bin/env bash
# Set-up, build and play. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(nproc)" --target fruitcrowd
exec build/dev/app/fruitcrowd "$@"
