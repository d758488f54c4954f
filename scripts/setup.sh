#!/usr/bin/env bash
# Installs the Debian packages that are missing for one purpose.
# Usage: scripts/setup.sh [play|web|test]   (default: test, which is everything)
#   play  what building and playing the game needs
#   web   that, plus the browser build: Emscripten and Node.js
#   test  all of that, plus what the tests, the benchmarks, the virtual display and the browser
#         test need
# As root it runs apt-get itself; otherwise through sudo, which asks for the password when a
# terminal is there. Without either it prints one command that installs everything.
set -euo pipefail

# Building and playing.
play_packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libbullet-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libpng-dev libgl1-mesa-dri
  libcurl4-openssl-dev libopenal-dev libimgui-dev
)
# Tests, benchmarks, the virtual display they draw on, the format check and the studio's collector
# (its server, and the PostgreSQL its tests start a cluster of) (added to the play list).
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  xvfb xauth
  python3 python3-matplotlib python3-pil
  python3-aiohttp python3-psycopg postgresql
  glslang-tools chromium
  clang-format
)
# The browser build (scripts/web.sh): Emscripten and Node.js; scripts/web-deps.sh fetches
# Debian's own sources of Bullet, FreeType, libpng and zlib for it.
web_packages=(emscripten nodejs zlib1g-dev)
# Debian's npm only where no npm came with the installed Node.js (a packaged Node.js brings its own).
command -v npm >/dev/null 2>&1 || web_packages+=(npm)

purpose="${1:-test}"
case "$purpose" in
  play) packages=("${play_packages[@]}") ;;
  web) packages=("${play_packages[@]}" "${web_packages[@]}") ;;
  test) packages=("${play_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
  *) echo "setup: unknown purpose '$purpose' (play, web or test)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

install="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
echo "setup: installing ${missing[*]}" >&2

if [ "$(id -u)" -eq 0 ]; then
  sh -c "$install" >&2
  exit 0
fi
if command -v sudo >/dev/null 2>&1; then
  # Password-less sudo, or a terminal to ask the password on.
  if sudo -n true 2>/dev/null || [ -t 0 ]; then
    sudo sh -c "$install" >&2 && exit 0
    echo "setup: sudo did not install them; as root, run this (it asks for the root password), then try again:" >&2
  else
    echo "setup: installing needs root; run this in a terminal (sudo asks for your password), then try again:" >&2
    echo "  sudo sh -c '$install'" >&2
    exit 1
  fi
else
  echo "setup: installing needs root; run this (it asks for the root password), then try again:" >&2
fi
echo "  su -c '$install'" >&2
exit 1
