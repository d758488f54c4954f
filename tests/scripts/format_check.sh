#!/usr/bin/env bash
# The C++ sources follow the committed .clang-format. Lists the files that do not, with the one
# command that formats them.
set -uo pipefail
format="$1"; src="$2"
cd "$src" || exit 1
mapfile -d '' files < <(find app bench editor engine fuzz game render tests \
  -name node_modules -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no sources found under $src"; exit 1; }
# One run over every file; each place it would change reads "FILE:LINE:COLUMN: error: ...".
out="$("$format" --dry-run -Werror "${files[@]}" 2>&1 >/dev/null)"; rc=$?
mapfile -t bad < <(sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error: .*/\1/p' <<<"$out" | sort -u)
if [ $rc -ne 0 ] && [ ${#bad[@]} -eq 0 ]; then echo "FAIL: $format did not run: $out"; exit 1; fi
if [ ${#bad[@]} -gt 0 ]; then
  echo "FAIL: ${#bad[@]} of ${#files[@]} files do not follow .clang-format:"
  printf '  %s\n' "${bad[@]}"
  echo "Format them (from $src):"
  echo "  $format -i ${bad[*]}"
  exit 1
fi
echo "format: ${#files[@]} files follow .clang-format"
