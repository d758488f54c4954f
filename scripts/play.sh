#!/usr/bin/env bash
# Set-up, build and play. Extra arguments go to the game (try --help).
# Only the game goes to standard output; set-up and build talk on standard error.
set -euo pipefail
cd "$(dirname "$0")/.."

# What can be answered without a build is answered first.
windowed=1
for a in "$@"; do
  case "$a" in
    -h|--help) cat app/usage.txt; exit 0 ;;
    --headless|--headless=*|--edit|--edit=*|--version) windowed=0 ;;
  esac
done
if [ $windowed -eq 1 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${SDL_VIDEODRIVER:-}" ]; then
  echo "No display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY is set): run without a window with --headless, or under a virtual display with xvfb-run -a" >&2
  exit 3
fi

scripts/setup.sh play
mkdir -p build/play
log=build/play/build.log
echo "play: building the game (the first build takes a few minutes; its output is in $log)" >&2
if ! { cmake --preset play && cmake --build --preset play --target fruitcrowd; } >"$log" 2>&1; then
  tail -n 30 "$log" >&2
  echo "play: the build failed; the whole output is in $log" >&2
  exit 1
fi
exec build/play/app/fruitcrowd "$@"
