#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest; then again in a build with
# the address and undefined-behaviour sanitizers (tools/sanitize.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")
bash tools/sanitize.sh
