#!/usr/bin/env bash
# Set-up, build and every test, the browser build's in headless Chromium included.
# Usage: scripts/test.sh [dev|asan|release]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-dev}"
scripts/setup.sh test
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset" -j "$(nproc)"
if [ "$preset" = dev ]; then
  scripts/test-web.sh
fi
