#!/usr/bin/env bash
# Packages the built game with CPack, unpacks the Debian package into an empty root and runs the
# installed binary from an unrelated folder: it must find its content (and, with a virtual
# display, its font) by itself, with no path of the build or source tree to lean on.
set -uo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1) ||
  fail "cpack: $(tail -n 20 "$work/cpack.log")"
deb="$(ls "$work"/pkg/fruitcrowd_*.deb 2>/dev/null | head -n 1)"
[ -n "$deb" ] || fail "no package made"
dpkg-deb -x "$deb" "$work/root" || fail "the package does not unpack"
game="$work/root/usr/bin/fruitcrowd"
[ -x "$game" ] || fail "no game binary in the package"
[ -f "$work/root/usr/share/fruitcrowd/content/fonts/DejaVuSans.ttf" ] || fail "no font in the package"

mkdir -p "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
run() { env -u FC_CONTENT -u FC_FONT HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$@"; }
run "$game" --headless --frames 150 --report report.json 2>stderr.txt || fail "headless run failed: $(cat stderr.txt)"
grep -q '"Core"' report.json || fail "the core scene did not load: $(head -c 2000 report.json)"
grep -q '"level": "error"' report.json && fail "errors in the run: $(grep -A2 '"error"' report.json | head -20)"
[ -z "$(ls -A "$work/home")" ] || fail "the headless run wrote into the player's home"

if command -v xvfb-run >/dev/null 2>&1; then
  run xvfb-run -a -s "-screen 0 640x360x24" "$game" --screenshot shot.png --frames 30 --log log.txt >/dev/null 2>stderr.txt ||
    fail "window run failed: $(cat stderr.txt)"
  [ -s shot.png ] || fail "no screenshot"
  grep -q "Texts are not drawn" log.txt stderr.txt && fail "the font was not found: $(cat stderr.txt)"
fi
echo "installed game runs: passed"
