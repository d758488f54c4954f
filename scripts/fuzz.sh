#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) and
# runs each for a given time, in parallel, at the lowest priority.
# Usage: scripts/fuzz.sh [SECONDS] [WORKERS] [TARGET...]
#   SECONDS  run time per target (default 60)
#   WORKERS  fuzzing processes in all, shared among the targets (default: number of cores)
#   TARGET   preferences, inputscript, content, courseelement, editscript, outbox (default: all)
# Corpora grow in build/fuzz/corpus/<target>; crashes, leaks and hangs land in
# build/fuzz/findings/<target>. Keep a finding, once fixed, in tests/fixtures/fuzz/<target>/:
# the normal test command runs every file there.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
workers="${2:-$(nproc)}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(preferences inputscript content courseelement editscript outbox)

# clang with the libFuzzer runtime (Debian: clang and libclang-rt-<version>-dev).
cxx="$(command -v clang++ || true)"
version="$("${cxx:-false}" -dumpversion 2>/dev/null | cut -d. -f1 || true)"
if [ -z "$cxx" ] || ! "$cxx" -print-file-name="libclang_rt.fuzzer-x86_64.a" | grep -q /; then
  needed=(clang "libclang-rt-${version:-14}-dev")
  if [ "$(id -u)" -eq 0 ]; then
    echo "fuzz: installing ${needed[*]}" >&2
    apt-get update >/dev/null && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${needed[@]}"
    cxx="$(command -v clang++)"
  else
    echo "fuzz: needs ${needed[*]}: sudo apt-get install ${needed[*]}" >&2
    exit 2
  fi
fi
scripts/setup.sh play

build=build/fuzz
flags="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_COMPILER="$cxx" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DFC_BUILD_FUZZ=ON -DFC_BUILD_TESTS=OFF -DFC_BUILD_BENCH=OFF -DFC_BUILD_RENDER=OFF >/dev/null
cmake --build "$build" -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target $(printf 'fuzz_%s ' "${targets[@]}")

# Seeds from the game's own content and the tests' scripts.
seed() {
  local target="$1" dir="$build/corpus/$1"
  mkdir -p "$dir"
  case "$target" in
    preferences)
      printf '{"lvl": 50}' >"$dir/seed-level"
      printf '{\n  "lvl": 3,\n  "volume": 0.5,\n  "name": "Fr\xc3\xbcchte"\n}\n' >"$dir/seed-types" ;;
    inputscript)
      find content tests -name '*.json' -path '*input*' -exec cp {} "$dir/" \; 2>/dev/null || true
      printf '{"events": [{"at": 1, "axis": "Horizontal", "value": 0.5}, {"key": "LeftShift", "held": true},
        {"at": 2, "click": "Canvas/Play"}, {"pointer": "down", "x": 1, "y": 2, "id": 0}],
        "probes": [{"at": 1, "object": "Root", "field": "position"},
        {"object": "Parent/Child", "component": "Transform", "field": "active"}]}' >"$dir/seed-all-kinds" ;;
    content)
      # A scene, then a template (one object of a scene), then a settings asset, NUL between.
      local i=0 scene setting
      for scene in content/scenes/*.json; do
        for setting in content/settings/*.json content/materials/*.json; do
          i=$((i + 1))
          [ $((i % 7)) -eq 0 ] || continue
          { cat "$scene"; printf '\0'
            python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(json.dumps({"objects": d["objects"][-1:]}))' "$scene"
            printf '\0'; cat "$setting"; } >"$dir/seed-$i"
        done
      done ;;
    courseelement)
      # Every course element the layout tool and the levels use.
      cp content/templates/Course/*.json "$dir/" ;;
    editscript)
      # The README's examples, and the start of two levels' own command files (a whole level's
      # build is too slow a run to fuzz from).
      local f
      for f in docs/examples/*.edit; do cp "$f" "$dir/$(basename "$f")"; done
      head -n 40 "levels/Level 1.edit" >"$dir/level-1-start.edit"
      head -n 40 "levels/Level 7.edit" >"$dir/level-7-start.edit" ;;
    outbox)
      # outbox.jsonl, outbox.state, install-id, then the moves; NUL between.
      local id=0123456789abcdef0123456789abcdef
      printf '{"seq": 1, "id": "%s-1", "event": "progression"}\n\0{"done": 0, "dropped": 0}\0%s\n\0\0\0\1\2\0\3\2' \
        "$id" "$id" >"$dir/seed-waiting"
      printf '\0{"done": 41, "dropped": 2}\0%s\n\0\0\4\2\0\0\0\0\0\0\0\1\5\2' "$id" >"$dir/seed-compacted" ;;
  esac
  if [ -d "tests/fixtures/fuzz/$target" ]; then cp tests/fixtures/fuzz/"$target"/* "$dir/" 2>/dev/null || true; fi
}

scratch="$(mktemp -d "${FC_FUZZ_TMP:-/dev/shm}/fc-fuzz-XXXXXX" 2>/dev/null || mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
per=$(( workers / ${#targets[@]} ))
extra=$(( workers % ${#targets[@]} ))
pids=()
for t in "${targets[@]}"; do
  seed "$t"
  mkdir -p "$build/findings/$t"
  jobs=$per
  if [ "$extra" -gt 0 ]; then jobs=$((jobs + 1)); extra=$((extra - 1)); fi
  [ "$jobs" -lt 1 ] && jobs=1
  echo "fuzz: $t for ${seconds}s with $jobs workers" >&2
  (cd "$build/findings/$t" && TMPDIR="$scratch" nice -n 19 "../../fuzz/fuzz_$t" -fork="$jobs" \
     -max_total_time="$seconds" -timeout=20 -rss_limit_mb=1536 -malloc_limit_mb=1024 -ignore_crashes=1 -ignore_ooms=1 -ignore_timeouts=1 \
     -artifact_prefix="./" "../../corpus/$t" >"../$t.log" 2>&1) &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
for t in "${targets[@]}"; do
  echo "== $t: $(grep -Eo '#[0-9]+' "$build/findings/$t.log" | tail -1 | tr -d '#') runs;" \
    "findings: $(find "$build/findings/$t" -type f | wc -l) (log: $build/findings/$t.log)"
done
exit $status
