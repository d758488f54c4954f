#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the window need, when they are missing.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config git
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libbullet-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libpng-dev fonts-dejavu-core
  xvfb xauth libgl1-mesa-dri
  libtweeny-dev
  emscripten chromium glslang-tools
)
# The browser build compiles Debian's own sources of Bullet, FreeType, libpng and zlib.
src_list=/etc/apt/sources.list.d/fruitcrowd-deb-src.sources
need_sources=0
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  need_sources=1
fi
# Debian's npm only where no npm came with the installed Node.js (a packaged Node.js brings its own).
extra=()
command -v npm >/dev/null 2>&1 || extra+=(npm)
missing=()
for p in "${packages[@]}" "${extra[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ] && [ $need_sources -eq 0 ]; then
  exit 0
fi
# Source entries beside each Debian binary entry (deb822 files and one-line lists alike).
write_source_entries() {
  {
    for f in /etc/apt/sources.list.d/*.sources; do
      [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
      awk -v RS= -v ORS='\n\n' '/URIs:[^\n]*debian\.org/ && /Types:[^\n]*deb/' "$f" |
        sed 's/^Types:.*/Types: deb-src/'
    done
    if [ -f /etc/apt/sources.list ]; then
      grep -E '^deb[[:space:]].*debian\.org' /etc/apt/sources.list | sed 's/^deb\([[:space:]]\)/deb-src\1/' |
        while read -r _ uri suite comps; do
          printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "${uri#\[*\] }" "$suite" "$comps"
        done || true
    fi
  } >"$1"
}
if [ "$(id -u)" -eq 0 ]; then
  [ ${#missing[@]} -eq 0 ] || echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  if [ $need_sources -eq 1 ]; then
    echo "setup: adding Debian source entries ($src_list)"
    write_source_entries "$src_list"
  fi
  apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  [ ${#missing[@]} -eq 0 ] || echo "setup: installing ${missing[*]}"
  if [ $need_sources -eq 1 ]; then
    tmp=$(mktemp)
    write_source_entries "$tmp"
    sudo install -m 644 "$tmp" "$src_list"
    rm -f "$tmp"
  fi
  sudo apt-get update -qq
  [ ${#missing[@]} -eq 0 ] || sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "setup: these Debian packages are missing; install them as root with:" >&2
  [ ${#missing[@]} -eq 0 ] || echo "  apt-get install ${missing[*]}" >&2
  [ $need_sources -eq 0 ] || echo "  and deb-src entries for Debian's archive in /etc/apt/sources.list.d/" >&2
  exit 1
fi
