#!/bin/sh
# Pictures of every shipped level as a player sees it, and the before/after sheets built from them:
#   scripts/look-sheet.sh after [LEVEL ...]    takes docs/img/look/after/ (Levels 1 to 12 unless
#                                              named) and builds the sheets
#   scripts/look-sheet.sh before [LEVEL ...]   the same into docs/img/look/before/ (the look to
#                                              compare against: take it on the older build)
#   scripts/look-sheet.sh upright [LEVEL ...]  the phone build in headless Chromium on an upright
#                                              phone (390 x 844 at pixel ratio 3) into
#                                              docs/img/look/upright/after/, and its sheets
#   scripts/look-sheet.sh sheet                only builds the sheets from the pictures there
# Three pictures a level, each played by the autopilot in the window under a virtual display: the
# start, just after the first multiply gate (the first gate where there is none) and the finale.
# docs/img/look/level-N.jpg holds a level's before above its after, docs/img/look/sheet.jpg all.
# FRUITCROWD names the window binary (default build/dev/app/fruitcrowd; the headless one beside
# it finds the frames), JOBS the pictures taken at once (default 3), WIDTH and HEIGHT the window
# (default 1280 x 720), OUT the folder (default docs/img/look), SHOT the width of the pictures kept
# (default 640), ROWS=0 leaves out the level-N.jpg rows (a sheet of many levels). Needs xvfb-run and Python 3 with PIL
# (Debian's python3-pil). The upright pictures need the phone build (scripts/web.sh --build-only;
# SITE names it, default build/web/app), Debian's chromium and Node.js: the autopilot's run of each
# level is recorded headless on the phone's screen and played back on the page, which waits at
# each picture's frame (scripts/look_upright.mjs).
set -eu
cd "$(dirname "$0")/.."
BIN=${FRUITCROWD:-build/dev/app/fruitcrowd}
HEADLESS=${HEADLESS:-$(dirname "$BIN")/fruitcrowd-headless}
JOBS=${JOBS:-3}
WIDTH=${WIDTH:-1280}
HEIGHT=${HEIGHT:-720}
OUT=${OUT:-docs/img/look}
PY=/usr/bin/python3
side=${1:-after}
[ $# -gt 0 ] && shift
case "$side" in
    before | after) ;;
    upright)
        SITE=${SITE:-build/web/app}
        [ -f "$SITE/index.html" ] || { echo "look-sheet: no phone build in $SITE (scripts/web.sh --build-only)" >&2; exit 2; }
        [ -x "$HEADLESS" ] || { echo "look-sheet: no game binary at $HEADLESS (build it first)" >&2; exit 2; }
        [ -d tests/web/node_modules/puppeteer-core ] || (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
        [ $# -eq 0 ] && set -- $(seq 1 12)
        work=$(mktemp -d)
        trap 'rm -rf "$work"' EXIT
        $PY scripts/look_sheet.py record "$HEADLESS" "$work" "$@"
        node scripts/look_upright.mjs "$SITE" "$work/jobs.json" "$work/png"
        mkdir -p "$OUT/upright/after"
        for png in "$work"/png/*.png; do
            $PY scripts/look_sheet.py shrink "$png" "$OUT/upright/after/$(basename "$png" .png).jpg"
        done
        $PY scripts/look_sheet.py sheet "$OUT/upright"
        echo "pictures in $OUT/upright/after, sheets in $OUT/upright"
        exit 0
        ;;
    sheet) $PY scripts/look_sheet.py sheet "$OUT" && echo "sheets in $OUT" && exit 0 ;;
    *) echo "look-sheet: before, after, upright or sheet, then level numbers (default: every level)" >&2; exit 2 ;;
esac
for b in "$BIN" "$HEADLESS"; do
    [ -x "$b" ] || { echo "look-sheet: no game binary at $b (build it first)" >&2; exit 2; }
done
# The twelve levels the sheets show, unless others are named.
[ $# -eq 0 ] && set -- $(seq 1 12)
mkdir -p "$OUT/$side"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in "$@"; do
    set -- $($PY scripts/look_sheet.py frames "$HEADLESS" "$level")
    echo "$level start $1" >>"$work/jobs"
    echo "$level gate $2" >>"$work/jobs"
    echo "$level finale $3" >>"$work/jobs"
done
SHOT=${SHOT:-640}
ROWS=${ROWS:-1}
export BIN WIDTH HEIGHT OUT side work PY SHOT
# One window a picture: the autopilot plays the level from its start to the frame, fixed steps.
<"$work/jobs" xargs -P "$JOBS" -L 1 sh -c '
    png="$work/level-$0-$1.png"
    xvfb-run -a -s "-screen 0 ${WIDTH}x${HEIGHT}x24" "$BIN" --autopilot --level "$0" --prefs "$work/prefs-$0-$1" \
        --width "$WIDTH" --height "$HEIGHT" --screenshot "$png" --frames "$2" >/dev/null 2>&1 ||
        { echo "look-sheet: level $0 $1 (frame $2) failed" >&2; exit 255; }
    $PY scripts/look_sheet.py shrink "$png" "$OUT/$side/level-$0-$1.jpg" "$SHOT"
    echo "level $0 $1: frame $2"
'
if [ "$ROWS" = 0 ]; then $PY scripts/look_sheet.py sheet "$OUT" --no-rows; else $PY scripts/look_sheet.py sheet "$OUT"; fi
echo "pictures in $OUT/$side, sheets in $OUT"
