#!/usr/bin/env bash
# The window-less build loads no display, sound-server or GL library, and plays the tiny
# content root headless without being asked to. (OpenAL and the ALSA library under it may be
# there: they open no device until a sound plays in a window run.)
set -uo pipefail
game="$1"; src="$2"
libs="$(ldd "$game")" || { echo "FAIL: ldd $game"; exit 1; }
if grep -E -i "libSDL|libX11|libxcb|libwayland|libpulse|libGL|libEGL|libepoxy" <<<"$libs"; then
  echo "FAIL: the headless game loads window or sound libraries (above)"; exit 1
fi
out="$("$game" --content "$src/tests/fixtures/hello" --frames 40 --report - 2>&1)" || { echo "FAIL: $out"; exit 1; }
grep -q '"Second"' <<<"$out" || { echo "FAIL: the start-up did not run: $out"; exit 1; }
echo "headless binary alone: passed"
