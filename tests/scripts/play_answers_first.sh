#!/usr/bin/env bash
# The play script answers --help and a missing display before it installs or builds anything:
# here neither apt-get nor cmake can be reached, so any attempt to build fails the test.
set -uo pipefail
src="$1"
tools="$(mktemp -d)"
trap 'rm -rf "$tools"' EXIT
for t in bash cat dirname; do ln -s "$(type -P $t)" "$tools/$t"; done
failures=0
out="$(env -i PATH="$tools" bash "$src/scripts/play.sh" --help 2>&1)"; rc=$?
[ $rc -eq 0 ] || { echo "FAIL: --help exited $rc: $out"; failures=1; }
[ "$out" = "$(cat "$src/app/usage.txt")" ] || { echo "FAIL: --help is not the game's help: $out"; failures=1; }
out="$(env -i PATH="$tools" bash "$src/scripts/play.sh" --seed=3 2>&1)"; rc=$?
[ $rc -eq 3 ] || { echo "FAIL: no display exited $rc, expected 3: $out"; failures=1; }
lines="$(printf '%s\n' "$out" | grep -c .)"
[ "$lines" = 1 ] && [[ "$out" == "No display to open the game window on"* ]] ||
  { echo "FAIL: no display is not one clear line: $out"; failures=1; }
[ $failures -eq 0 ] && echo "play answers first: passed"
exit $failures
