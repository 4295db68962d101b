#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the sources of platform/ and of the game
# (shell Objects UI carousel scenes ads game bot app), all processors at once, with the compile
# commands of ./build; any finding fails the run.
#   bash tools/tidy.sh            all of those sources
#   bash tools/tidy.sh FILE...    only these sources
# Their headers are checked through the sources that include them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
folders="platform|shell|Objects|UI|carousel|scenes|ads|game|bot|app"

command -v clang-tidy >/dev/null || { echo "tidy: clang-tidy is not installed" >&2; exit 2; }
# The compile commands only; configured as tools/build.sh does when ./build has none yet.
if [ ! -f build/compile_commands.json ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMJ_WERROR=ON >/dev/null
fi

list=$(mktemp)
out=$(mktemp)
trap 'rm -f "$list" "$out"' EXIT
if [ $# -gt 0 ]; then
  for f in "$@"; do realpath "$f"; done >"$list"
else
  # Every source of those folders that ./build compiles, from the compile commands.
  grep -o '"file": *"[^"]*"' build/compile_commands.json | sed 's/^"file": *"//; s/"$//' |
    grep -E "^$root/($folders)/" | sort -u >"$list"
fi
count=$(wc -l <"$list")
[ "$count" -gt 0 ] || { echo "tidy: no sources to check" >&2; exit 2; }

start=$(date +%s)
status=0
# g++'s compile commands carry warning options clang does not know (-Wno-restrict).
xargs -r -P "$(nproc)" -n 1 clang-tidy -p build --quiet --extra-arg=-Wno-unknown-warning-option \
  <"$list" >"$out" 2>/dev/null || status=$?
# A header's findings come once for each source that includes it.
findings=$(grep -E '^/.*: (warning|error): ' "$out" | sort -u || true)
if [ "$status" -ne 0 ] || [ -n "$findings" ]; then
  if [ -n "$findings" ]; then
    echo "$findings" | sed "s|^$root/||"
    echo "tidy: $(echo "$findings" | wc -l) findings in $count sources ($(($(date +%s) - start)) s)"
  else
    cat "$out"
    echo "tidy: clang-tidy failed (exit $status) on $count sources"
  fi
  exit 1
fi
echo "tidy: $count sources, no findings ($(($(date +%s) - start)) s)."
