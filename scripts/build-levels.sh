#!/bin/sh
# Rebuilds the level scenes from their command files in levels/ with the game's edit mode:
#   scripts/build-levels.sh                 every level
#   scripts/build-levels.sh "Level 3" ...   only these
# FRUITCROWD names the game binary (default build/dev/app/fruitcrowd-headless), CONTENT the
# content folder the scenes are written to (default content/).
set -eu
cd "$(dirname "$0")/.."
BIN=${FRUITCROWD:-build/dev/app/fruitcrowd-headless}
CONTENT=${CONTENT:-content}
if [ ! -x "$BIN" ]; then
    echo "build-levels: no game binary at $BIN (build it first: cmake --build --preset dev --target fruitcrowd-headless)" >&2
    exit 2
fi
if [ $# -eq 0 ]; then
    set --
    for f in levels/*.edit; do set -- "$@" "$(basename "$f" .edit)"; done
fi
for name in "$@"; do
    file="levels/$name.edit"
    [ -f "$file" ] || { echo "build-levels: no command file $file" >&2; exit 2; }
    # Built from an empty scene, so the command file alone says what the level is; the old scene
    # is kept aside until the new one is saved.
    scene="$CONTENT/scenes/$name.json"
    [ -f "$scene" ] && mv "$scene" "$scene.old"
    if "$BIN" --content "$CONTENT" --edit "$name" --new --script "$file" >/dev/null 2>"$CONTENT/scenes/.build-levels.log"; then
        rm -f "$scene.old"
        echo "built $name"
    else
        grep -v "template is not set" "$CONTENT/scenes/.build-levels.log" >&2 || true
        [ -f "$scene.old" ] && mv "$scene.old" "$scene"
        rm -f "$CONTENT/scenes/.build-levels.log"
        echo "build-levels: $file failed; $scene is unchanged" >&2
        exit 1
    fi
    rm -f "$CONTENT/scenes/.build-levels.log"
done
