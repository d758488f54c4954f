#!/usr/bin/env bash
# Runs scripts/setup.sh as root, as a sudo user with and without a password, with and without a
# terminal, and as a user without sudo, against stand-ins for apt-get, dpkg-query, sudo, su and
# id that keep a pretend package database. Whatever the script prints for the user to paste is
# pasted and must install everything.
set -uo pipefail
setup="$1/scripts/setup.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$case_name]: $*"; failures=$((failures + 1)); }

# Only the stand-ins and a few plain tools are on the path: no real sudo or apt-get is reachable.
mkdir -p "$work/bin" "$work/tools"
for t in bash sh grep cat env touch head true; do ln -s "$(type -P $t)" "$work/tools/$t"; done
cat >"$work/bin/dpkg-query" <<'STUB'
#!/bin/sh
# dpkg-query -W -f=... PACKAGE
for p; do :; done
grep -qx "$p" "$FAKE/installed" && printf 'install ok installed'
exit 0
STUB
cat >"$work/bin/apt-get" <<'STUB'
#!/bin/sh
[ "$FAKE_UID" = 0 ] || { echo "apt-get: are you root?" >&2; exit 100; }
case "$1" in
  update) echo update >>"$FAKE/calls"; touch "$FAKE/updated" ;;
  install)
    [ -e "$FAKE/updated" ] || { echo "apt-get: unable to locate package (no update ran)" >&2; exit 100; }
    shift
    for p; do case "$p" in -*) ;; *) echo "$p" >>"$FAKE/installed"; echo "install $p" >>"$FAKE/calls" ;; esac; done ;;
esac
STUB
cat >"$work/bin/id" <<'STUB'
#!/bin/sh
echo "$FAKE_UID"
STUB
cat >"$work/bin/sudo" <<'STUB'
#!/bin/sh
# FAKE_SUDO: nopasswd, password (needs a terminal) or denied.
if [ "$1" = -n ]; then shift; [ "$FAKE_SUDO" = nopasswd ] || exit 1; fi
case "$FAKE_SUDO" in
  password) [ -t 0 ] || { echo "sudo: a terminal is required to read the password" >&2; exit 1; } ;;
  denied) echo "sudo: user is not in the sudoers file" >&2; exit 1 ;;
esac
FAKE_UID=0 exec env "$@"
STUB
cat >"$work/su" <<'STUB'
#!/bin/sh
# su -c COMMAND: the root password is known.
[ "$1" = -c ] && FAKE_UID=0 exec sh -c "$2"
STUB
chmod +x "$work/bin/"* "$work/su"
ln -s "$work/su" "$work/bin/su"

# run CASE UID SUDO TTY PURPOSE: runs setup.sh; its exit code in $rc, its messages in $err.
run() {
  export FAKE="$work/$1" FAKE_UID="$2" FAKE_SUDO="$3"
  local tty="$4" purpose="$5"
  mkdir -p "$FAKE"; : >>"$FAKE/installed"
  local path="$work/bin:$work/tools"
  if [ "$FAKE_SUDO" = none ]; then
    # No sudo on this system, only su.
    mkdir -p "$work/nosudo"
    for f in dpkg-query apt-get id; do ln -sf "$work/bin/$f" "$work/nosudo/$f"; done
    ln -sf "$work/su" "$work/nosudo/su"
    path="$work/nosudo:$work/tools"
  fi
  if [ "$tty" = tty ]; then
    script -qec "PATH='$path' bash '$setup' $purpose 2>'$FAKE/err'" /dev/null >/dev/null </dev/null; rc=$?
  else
    PATH="$path" bash "$setup" $purpose 2>"$FAKE/err" </dev/null >/dev/null; rc=$?
  fi
  err="$(cat "$FAKE/err")"
  pathused="$path"
}
installed() { grep -qx "$1" "$FAKE/installed"; }
updated_first() { [ "$(head -n 1 "$FAKE/calls" 2>/dev/null)" = update ]; }
# The indented line the script asks the user to paste, pasted in a terminal.
paste_hint() {
  local line; line="$(grep '^  ' "$FAKE/err" | head -n 1)"
  [ -n "$line" ] || { fail "no command to paste in: $err"; return; }
  printf '%s\n' "$line" >"$FAKE/hint"
  script -qec "PATH='$pathused' sh '$FAKE/hint'" /dev/null >/dev/null </dev/null; local prc=$?
  [ $prc -eq 0 ] || fail "the pasted line failed ($prc): $line"
}

# case        uid  sudo      tty    purpose expect
cases=(
  "root        0    none      notty  test    installs"
  "nopasswd    1000 nopasswd  notty  test    installs"
  "password    1000 password  tty    test    installs"
  "pw-notty    1000 password  notty  test    prints"
  "denied      1000 denied    tty    test    prints"
  "no-sudo     1000 none      tty    test    prints"
  "play-only   0    none      notty  play    installs"
)
for row in "${cases[@]}"; do
  read -r case_name uid sudo tty purpose expect <<<"$row"
  run "$case_name" "$uid" "$sudo" "$tty" "$purpose"
  if [ "$expect" = installs ]; then
    [ $rc -eq 0 ] || fail "exit $rc: $err"
    updated_first || fail "apt-get update did not run before the install"
  else
    [ $rc -eq 1 ] || fail "exit $rc, expected 1: $err"
    [ ! -e "$FAKE/calls" ] || fail "something was installed although it could not be"
    # Without a terminal sudo can still ask later; once sudo said no, only root's password helps.
    if [ "$tty" = notty ]; then want="^  sudo sh -c '"; else want="^  su -c '"; fi
    grep -q "$want" <<<"$err" || fail "no line matching '$want': $err"
    paste_hint
    updated_first || fail "the pasted line did not run apt-get update first"
  fi
  installed cmake || fail "cmake was not installed"
  installed libsdl2-dev || fail "the window library was not installed"
  if [ "$purpose" = play ]; then
    installed libgtest-dev && fail "playing installed the test framework"
    installed xvfb && fail "playing installed the virtual display"
  else
    installed libgtest-dev || fail "the test framework was not installed"
  fi
  # Once everything is there, the script is silent and touches nothing.
  rm -f "$FAKE/calls"
  run "$case_name" 0 none notty "$purpose"
  [ $rc -eq 0 ] && [ -z "$err" ] && [ ! -e "$FAKE/calls" ] || fail "a second run was not silent: $err"
done
[ $failures -eq 0 ] && echo "setup paths: all passed"
exit $(( failures > 0 ))
