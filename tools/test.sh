#!/usr/bin/env bash
# Every test. Installs what is missing, builds ./build and runs its tests through CTest, then makes
# the Debian package (the ad-free game) from it and checks it (tools/package.sh); builds
# ./build-asan with the address and undefined-behaviour sanitizers and runs every test there and
# the toddler soak (tools/sanitize.sh); beside clang-tidy ./build plays a hundred journeys in one
# process, whose memory may not grow (tools/soak.sh); then builds the site and plays it by touch in
# headless Chromium (tools/web.sh, with ./build's synthesiser and native game as its host tools),
# the ad-free site through the whole journey and the one with advertising on its menu.
# On two processors no two builds run at once: what the site needs from the network is fetched
# while ./build compiles, and the sanitized toddler soak (one processor) runs beside the site's build.
# Each phase is timed; the first that fails stops the run and is named.
set -euo pipefail
cd "$(dirname "$0")/.."
logs=build-web/test-logs
mkdir -p "$logs"
started=$(date +%s)
timings=()
background=()

summary() {
  local line
  echo "=== test: phases (wall seconds)"
  for line in "${timings[@]}"; do echo "    $line"; done
  echo "    total $(($(date +%s) - started))"
}

# What this run started in the background goes with it.
stop_background() {
  local pid
  for pid in "${background[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
trap stop_background EXIT

# phase NAME COMMAND...: runs and times one step; a failure ends the run naming the step.
phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  echo "=== test: $name"
  "$@" || status=$?
  timings+=("$(printf '%-34s %5d' "$name" $(($(date +%s) - start)))")
  if [ "$status" -ne 0 ]; then
    echo "=== test: FAILED: $name (exit $status)" >&2
    summary >&2
    exit "$status"
  fi
}

# start_background LOG COMMAND...: its own process group, so that it can be stopped whole.
start_background() {
  local log=$1
  shift
  setsid --wait "$@" >"$log" 2>&1 &
  background+=($!)
  last_background=$!
}

# finish_background PID LOG: waits for it; a failure shows the end of its log.
finish_background() {
  local status=0
  wait "$1" || status=$?
  if [ "$status" -ne 0 ]; then
    echo "--- the end of $2:" >&2
    tail -40 "$2" >&2
  fi
  return "$status"
}

phase "layering" bash tools/check-layers.sh
phase "packages" bash tools/install-deps.sh
phase "formatting" bash tools/check-format.sh
# Without root the downloads may ask for a password, so they come first, in the foreground.
if [ "$(id -u)" -eq 0 ]; then
  start_background "$logs/web-fetch.log" bash tools/web.sh fetch
  fetch=$last_background
else
  phase "site downloads" bash tools/web.sh fetch
fi
phase "native build" bash tools/build.sh
phase "native tests" ctest --test-dir build --output-on-failure -j"$(nproc)"
phase "package" bash tools/package.sh
# One process plays a hundred journeys (one processor) while clang-tidy runs.
start_background "$logs/long-play.log" bash tools/soak.sh long-play build
long_play=$last_background
phase "clang-tidy" bash tools/tidy.sh
phase "long play (beside)" finish_background "$long_play" "$logs/long-play.log"
cat "$logs/long-play.log"
phase "sanitized build and tests" bash tools/sanitize.sh tests
[ -z "${fetch:-}" ] || phase "site downloads (fetched beside)" finish_background "$fetch" "$logs/web-fetch.log"
start_background "$logs/sanitized-autoplay.log" bash tools/sanitize.sh autoplay
autoplay=$last_background
phase "site build" env MJ_HOST_BUILD=build bash tools/web.sh build
phase "sanitized toddler soak (beside)" finish_background "$autoplay" "$logs/sanitized-autoplay.log"
cat "$logs/sanitized-autoplay.log"
# The journey through the scenes on the phone only, the largest picture, to keep the run short.
phase "browser test" env MJ_HOST_BUILD=build MJ_JOURNEY_DEVICES="${MJ_JOURNEY_DEVICES:-phone}" \
  bash tools/web.sh test-only
# The site with the stand-in advertising differs only in the game's main(): built again beside, and
# played only on its menu.
phase "site build with advertising" env MJ_HOST_BUILD=build bash tools/web.sh build --with-ads
phase "browser test with advertising" env MJ_HOST_BUILD=build bash tools/web.sh test-only --with-ads
echo "=== test: all passed; the browser's screenshots are in build-web/browser-test/"
summary
