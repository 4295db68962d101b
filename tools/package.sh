#!/usr/bin/env bash
# Makes the Debian package, the ad-free game, from ./build and checks it (tools/check-package.sh).
# The build is switched to MJ_ADS=OFF for it, which rebuilds only the game's main(), and back to
# what it was afterwards. Leaves build/moonjourney_<version>_<arch>.deb.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${MJ_JOBS:-$(nproc)}
[ -f build/CMakeCache.txt ] || { echo "package: configure ./build first (bash tools/build.sh)" >&2; exit 1; }
was=$(sed -n 's/^MJ_ADS:BOOL=//p' build/CMakeCache.txt)
restore() {
  cmake -S . -B build -DMJ_ADS="${was:-ON}" >/dev/null
  cmake --build build --target moonjourney -j"$jobs" >/dev/null
}
trap restore EXIT
rm -f build/moonjourney_*.deb
cmake -S . -B build -DMJ_ADS=OFF >/dev/null
log=$(mktemp)
if ! cmake --build build --target package -j"$jobs" >"$log" 2>&1; then
  tail -30 "$log" >&2
  rm -f "$log"
  exit 1
fi
grep '^CPack: - package' "$log"
rm -f "$log"
bash tools/check-package.sh build
