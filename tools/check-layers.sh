#!/usr/bin/env bash
# Fails on an include that runs up the layers, or from one scene into another.
# The layers, lowest first; a file may include its own layer and those below it:
#   platform   our engine layer, which knows nothing of the game
#   ads        the ads manager over the platform's advertising service
#   shell      the bases: states, controllers, journey rows, profile, sound, input, hint hand
#   Objects carousel    scene objects shared by scenes, the carousel
#   UI         the page manager and the pages
#   scenes     one folder a scene, none including another
#   game       builds the whole game: the journey table, the assembly, the content check
#   bot        the autoplay bot child
#   app web    the executables
# Tests, benchmarks and tools sit above all of them and are not checked.
set -euo pipefail
cd "$(dirname "$0")/.."

layer_of() {
  case $1 in
    platform/*) echo 0 ;;
    ads/*) echo 1 ;;
    shell/*) echo 2 ;;
    Objects/* | carousel/*) echo 3 ;;
    UI/*) echo 4 ;;
    scenes/*) echo 5 ;;
    game/*) echo 6 ;;
    bot/*) echo 7 ;;
    app/* | web/*) echo 8 ;;
    *) echo "" ;;
  esac
}

# resolve FILE INCLUDED: the repository path of an include in quotes, the way the build finds it
# (the including file's folder, the repository's root, then platform/); empty for a system header.
resolve() {
  local dir
  dir=$(dirname "$1")
  if [ -f "$dir/$2" ]; then
    realpath --relative-to=. "$dir/$2"
  elif [ -f "$2" ]; then
    echo "$2"
  elif [ -f "platform/$2" ]; then
    echo "platform/$2"
  fi
}

# The scene folder of a path under scenes/, or empty.
scene_of() {
  case $1 in
    scenes/*/*) echo "$1" | cut -d/ -f2 ;;
    *) echo "" ;;
  esac
}

failures=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  while IFS= read -r included; do
    target=$(resolve "$file" "$included")
    [ -n "$target" ] || continue
    to=$(layer_of "$target")
    [ -n "$to" ] || continue
    if [ "$to" -gt "$from" ]; then
      echo "layers: $file includes $target, a layer above it"
      failures=$((failures + 1))
    fi
    scene=$(scene_of "$file")
    other=$(scene_of "$target")
    if [ -n "$scene" ] && [ -n "$other" ] && [ "$scene" != "$other" ]; then
      echo "layers: $file includes $target, another scene's"
      failures=$((failures + 1))
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find platform ads shell Objects carousel UI scenes game bot app web \
  -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [ "$failures" -ne 0 ]; then
  echo "layers: $failures include(s) break the layering" >&2
  exit 1
fi
echo "layers: every include runs down the layers"
