#!/usr/bin/env bash
# The browser build in a real browser: builds build/web, installs the test's npm packages from the
# committed lock file and plays the page in Debian's headless Chromium with a phone's viewport.
# Screenshots, the page's recorded run and the measured sizes and start time go to
# build/web/test-artifacts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
# The page's recorded run is played back by the desktop build's headless game.
if [ -z "${FC_HEADLESS:-}" ]; then
  [ -f build/dev/CMakeCache.txt ] || cmake --preset dev >/dev/null
  cmake --build --preset dev --target fruitcrowd-headless -j "$(nproc)" >/dev/null
  export FC_HEADLESS=build/dev/app/fruitcrowd-headless
fi
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
node tests/web/phone-test.mjs build/web/app build/web/test-artifacts
