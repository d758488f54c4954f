#!/usr/bin/env bash
# Fetches the C libraries the browser build compiles itself (Bullet, FreeType, libpng, zlib) as
# Debian's source packages of the versions the desktop build links, and unpacks their original
# tarballs under build/web-deps/<name>. Nothing comes from anywhere but Debian's archive.
# Usage: scripts/web-deps.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
dest="${1:-build/web-deps}"
mkdir -p "$dest/downloads"
dest="$(cd "$dest" && pwd)"

# -dev package of the desktop build -> folder name
libs=("libbullet-dev bullet" "libfreetype-dev freetype" "libpng-dev libpng" "zlib1g-dev zlib")

for entry in "${libs[@]}"; do
  read -r dev name <<<"$entry"
  src=$(dpkg-query -W -f='${source:Package}' "$dev")
  ver=$(dpkg-query -W -f='${source:Version}' "$dev")
  stamp="$dest/$name/.source-version"
  if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$src $ver" ]; then
    continue
  fi
  # The original tarball, not Debian's patches: what upstream released, as Debian ships it. A
  # security update of the same release keeps the tarball, so a newer revision serves as well.
  upstream="${ver#*:}"
  upstream="${upstream%-*}"
  if ! ls "$dest/downloads/${src}_${upstream}.orig.tar."* >/dev/null 2>&1; then
    (cd "$dest/downloads" && { apt-get source --download-only -qq "$src=$ver" 2>/dev/null ||
      apt-get source --download-only -qq "$src"; } >/dev/null 2>&1) || true
  fi
  orig=$(ls "$dest/downloads/${src}_${upstream}.orig.tar."* 2>/dev/null | head -n 1 || true)
  if [ -z "$orig" ]; then
    echo "web-deps: no source of $src $upstream from apt (are deb-src entries set? scripts/setup.sh adds them)" >&2
    exit 1
  fi
  rm -rf "$dest/$name" "$dest/.unpack"
  mkdir -p "$dest/.unpack"
  tar -xf "$orig" -C "$dest/.unpack"
  mv "$dest/.unpack/"* "$dest/$name"
  rmdir "$dest/.unpack"
  echo "$src $ver" >"$stamp"
  echo "web-deps: $name from $src $ver"
done
