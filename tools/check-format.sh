#!/usr/bin/env bash
# Checks every C++ file of the repo (*.h, *.cpp; not build folders or third-party code) against
# .clang-format without changing it, and fails with the list of files that differ.
#   bash tools/check-format.sh           all of them
#   bash tools/check-format.sh DIR...    only the files under these folders
# To fix one: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
[ $# -gt 0 ] || set -- .

list=$(mktemp)
differ=$(mktemp)
trap 'rm -f "$list" "$differ"' EXIT
find "$@" \( -path './build*' -o -path '*/.git' -o -path '*/third-party' -o -path '*/third_party' \
  -o -path '*/node_modules' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z >"$list"
total=$(tr -cd '\0' <"$list" | wc -c)
# One clang-format a file, so that a file that differs is named alone.
xargs -0 -r -P "$(nproc)" -n 1 sh -c 'clang-format --dry-run -Werror "$1" >/dev/null 2>&1 || echo "$1"' sh \
  <"$list" | sort >"$differ"
count=$(wc -l <"$differ")
if [ "$count" -ne 0 ]; then
  echo "check-format: $count of $total files differ from .clang-format ($(clang-format --version)):"
  sed 's|^\./||; s|^|  |' "$differ"
  exit 1
fi
echo "check-format: all $total files follow .clang-format."
