#!/usr/bin/env bash
# Fetches the C libraries the browser build compiles itself (Bullet, FreeType, libpng, zlib) as
# Debian's source packages of the versions the desktop build links, and unpacks their original
# tarballs under build/web-deps/<name>. Nothing comes from anywhere but Debian's archive.
# apt-get source needs the archive's source entries: where they are missing, a file of them beside
# each of Debian's binary entries is added (as root, or through sudo) and the lists updated.
# Usage: scripts/web-deps.sh [DIR]
set -euo pipefail
cd "$(dirname "$0")/.."

src_list=/etc/apt/sources.list.d/fruitcrowd-deb-src.sources
source_entries() {
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] && [ "$f" != "$src_list" ] || continue
    awk -v RS= -v ORS='\n\n' '/URIs:[^\n]*debian\.org/ && /Types:[^\n]*deb/' "$f" | sed 's/^Types:.*/Types: deb-src/'
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb[[:space:]].*debian\.org' /etc/apt/sources.list |
      sed 's/^deb[[:space:]]*\(\[[^]]*\][[:space:]]*\)\?//' |
      while read -r uri suite comps; do
        printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n\n' "$uri" "$suite" "$comps"
      done || true
  fi
}
if ! apt-get source --print-uris -qq zlib >/dev/null 2>&1; then
  entries=$(mktemp)
  trap 'rm -f "$entries"' EXIT
  source_entries >"$entries"
  chmod 644 "$entries"
  add="cp $entries $src_list && apt-get update -qq"
  echo "web-deps: adding the Debian archive's source entries ($src_list)" >&2
  if [ "$(id -u)" -eq 0 ]; then
    sh -c "$add"
  elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
    sudo sh -c "$add"
  else
    echo "web-deps: adding them needs root; run this, then try again:" >&2
    echo "  su -c '$add'" >&2
    exit 1
  fi
fi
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
