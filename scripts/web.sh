#!/usr/bin/env bash
# Builds the browser build into build/web and serves it on 127.0.0.1.
# Usage: scripts/web.sh [--build-only] [--host ADDRESS] [--port PORT]
#   --host 0.0.0.0 lets a phone on the same network open http://<this computer's address>:PORT/
set -euo pipefail
cd "$(dirname "$0")/.."
build_only=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --host) host="$2"; shift ;;
    --port) port="$2"; shift ;;
    *) echo "usage: scripts/web.sh [--build-only] [--host ADDRESS] [--port PORT]" >&2; exit 2 ;;
  esac
  shift
done
scripts/setup.sh web
scripts/web-deps.sh build/web-deps
# Debian's emscripten finds its JavaScript tools through NODE_PATH when Node.js is not Debian's.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)"
echo "web: build/web/app/index.html, fruitcrowd.js, .wasm, .data"
[ $build_only -eq 1 ] && exit 0
exec node scripts/serve-web.mjs build/web/app --host "$host" --port "$port"
