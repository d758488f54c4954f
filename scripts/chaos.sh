#!/usr/bin/env bash
# The chaos player's long run: every shipped level played by many seeded random players, at a low
# priority, with a progress line and a table per level at the end.
# Usage: scripts/chaos.sh [chaos.py options], e.g. --runs 200 --levels 7-9 --jobs 4
# (default 1000 sessions per level on half the cores; see tools/chaos/chaos.py --help).
set -euo pipefail
cd "$(dirname "$0")/.."
if [ ! -x build/dev/app/fruitcrowd-headless ]; then
  cmake --preset dev >/dev/null
  nice cmake --build --preset dev --target fruitcrowd-headless
fi
mkdir -p build/chaos
exec nice -n 10 /usr/bin/python3 tools/chaos/chaos.py --runs 1000 --results build/chaos/results.jsonl \
  --summary build/chaos/summary.md "$@"
