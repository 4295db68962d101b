#!/usr/bin/env bash
# Installs the game into a scratch prefix, moves the installed folder, and lets the bot play the
# moved copy headless: it must find its content beside itself. Usage: BUILD_DIR [PATH...], where
# no PATH (the sources, the build) may appear in the installed game.
set -euo pipefail
build=$1
shift
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cmake --install "$build" --prefix "$scratch/installed" >/dev/null
mv "$scratch/installed" "$scratch/moved"
game=$scratch/moved/games/moonjourney
for path in "$@"; do
  if grep -aqF "$path" "$game"; then
    echo "the installed game holds the path $path"
    exit 1
  fi
done
"$game" --headless --autoplay --seed 3 --max-seconds 120 --data-dir "$scratch/data" \
  --trace "$scratch/trace.jsonl" >"$scratch/out.txt" 2>&1 || { cat "$scratch/out.txt"; exit 1; }
if ! grep -q '"ev":"state","name":"SchoolState"' "$scratch/trace.jsonl"; then
  echo "the moved game never reached the school; its trace:"
  head -40 "$scratch/trace.jsonl"
  exit 1
fi
