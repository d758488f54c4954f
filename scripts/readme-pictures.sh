#!/bin/sh
# Retakes the pictures the README shows of the game, with the game as it is now:
#   scripts/readme-pictures.sh [NAME ...]   the window's pictures (all of them unless named:
#                                           scripts/readme-pictures.sh list names them)
#   scripts/readme-pictures.sh phone        the phone build's, from the screenshots
#                                           scripts/test-web.sh leaves in build/web/test-artifacts
# Every picture is played from a fresh saved-progress folder with fixed steps (by the autopilot,
# the README's input scripts or the editor's script), so a rerun on the same build takes the same
# pictures. FRUITCROWD names the window binary (default build/dev/app/fruitcrowd; the headless one
# beside it finds the frames). Needs xvfb-run and Python 3 with PIL (Debian's python3-pil). The
# charts (docs/img/funnel.png, docs/img/curve/) are drawn by their own tools, see the README.
set -eu
cd "$(dirname "$0")/.."
case "${1:-}" in
    phone) exec /usr/bin/python3 scripts/readme_pictures.py phone "${2:-build/web/test-artifacts}" ;;
    list) exec /usr/bin/python3 scripts/readme_pictures.py list ;;
esac
BIN=${FRUITCROWD:-build/dev/app/fruitcrowd}
for b in "$BIN" "$(dirname "$BIN")/fruitcrowd-headless"; do
    [ -x "$b" ] || { echo "readme-pictures: no game binary at $b (build it first)" >&2; exit 2; }
done
exec /usr/bin/python3 scripts/readme_pictures.py window "$@"
