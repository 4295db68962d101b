#!/usr/bin/env bash
# Configures and builds into ./build as Release (warnings are errors), the build players get.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DMJ_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
