#!/usr/bin/env bash
# Builds the release game and makes its Debian package: build/play/fruitcrowd_<version>_<arch>.deb
# Install it with: sudo apt install ./build/play/fruitcrowd_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh play
cmake --preset play >/dev/null
cmake --build --preset play
(cd build/play && cpack -G DEB >/dev/null)
ls build/play/fruitcrowd_*.deb
