#!/usr/bin/env bash
# Long runs that look for what only shows over time. Each run writes its trace with counts lines
# into BUILD/soak/, and tools/soakcheck reads it: minutes played, journeys, scenes, memory, faults.
#   bash tools/soak.sh toddler [BUILD [SECONDS [SEED...]]]
#       the bot child plays while a random toddler disturbs it (presses, drags, stray releases, home,
#       resizes from 4:3 to 21:9, focus lost and back), SECONDS of game time for each seed, one
#       after another (default build-asan, 300 s, seeds 1 2 3). Fails on an error exit, any
#       sanitizer or leak report, a controller disposed twice or never, or a counter that is not
#       back to its value at each return to the menu. Run it through tools/sanitize.sh for the
#       sanitizers' options.
#   bash tools/soak.sh long-play [BUILD [JOURNEYS]]
#       one process plays JOURNEYS journeys in a row (default build, 100); its resident memory
#       after the last may be no more than 4 MB above that after the first.
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# run BUILD NAME ARGS...: one headless run with counts in its trace; its stderr is kept for reports.
run() {
  local build=$1 name=$2 status=0
  shift 2
  mkdir -p "$build/soak"
  "$build/moonjourney" --headless --autoplay --trace-counts --data-dir "$scratch/$name" \
    --trace "$build/soak/$name.jsonl" "$@" >/dev/null 2>"$build/soak/$name.err" || status=$?
  if [ "$status" -ne 0 ] || grep -q -e "Sanitizer" -e "runtime error:" "$build/soak/$name.err"; then
    echo "soak: $name failed (exit $status); the end of $build/soak/$name.err:"
    grep -v '^\[info\]' "$build/soak/$name.err" | head -60
    return 1
  fi
}

toddler() {
  local build=${1:-build-asan} seconds=${2:-300} seed traces=() failed=0
  shift $(($# < 2 ? $# : 2))
  local seeds=("$@")
  [ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3)
  for seed in "${seeds[@]}"; do
    run "$build" "toddler-$seed" --toddler --seed "$seed" --max-seconds "$seconds" || failed=1
    traces+=("$build/soak/toddler-$seed.jsonl")
  done
  "$build/soakcheck" "${traces[@]}" || failed=1
  [ "$failed" -eq 0 ] && echo "Toddler soak: ${#seeds[@]} seeds of $seconds game seconds, no faults."
  return "$failed"
}

long_play() {
  local build=${1:-build} journeys=${2:-100}
  # A journey takes the bot about four game minutes; the run ends with time to spare.
  run "$build" long-play --seed 1 --max-seconds $((journeys * 300 + 600))
  "$build/soakcheck" --journeys "$journeys" --memory-kib 4096 "$build/soak/long-play.jsonl"
}

case "${1:-}" in
  toddler) shift; toddler "$@" ;;
  long-play) shift; long_play "$@" ;;
  *) echo "usage: bash tools/soak.sh toddler [BUILD [SECONDS [SEED...]]] | long-play [BUILD [JOURNEYS]]" >&2; exit 2 ;;
esac
