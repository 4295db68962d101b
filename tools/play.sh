#!/usr/bin/env bash
# Installs what is missing, builds the game (not its tests and benchmarks), and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build.sh moonjourney
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are unset), so the window can not open."
  echo "Run it from a desktop session, or try: build/moonjourney --headless --max-seconds 5 --screenshot-dir shots"
  exit 1
fi
exec build/moonjourney "$@"
