#!/usr/bin/env bash
# Configures and builds into ./build as Release (warnings are errors), the build players get.
#   bash tools/build.sh           everything: the game, its tests, benchmarks and tools
#   bash tools/build.sh TARGET    only TARGET and what it needs (tools/play.sh builds moonjourney)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 1 ]; then
  echo "usage: bash tools/build.sh [TARGET]" >&2
  exit 2
fi
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMJ_WERROR=ON >/dev/null
target=()
[ $# -eq 0 ] || target=(--target "$1")
cmake --build build -j"$(nproc)" "${target[@]}"
