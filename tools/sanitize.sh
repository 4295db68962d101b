#!/usr/bin/env bash
# Builds into ./build-asan with clang, AddressSanitizer and UndefinedBehaviorSanitizer, runs every
# test under them (the fuzz targets' explorations with libFuzzer too), then lets the bot play with a
# random toddler beside it, six seeds of half an hour of game time; any report or fault fails the run.
#   bash tools/sanitize.sh            all of it
#   bash tools/sanitize.sh tests      the build and the tests only
#   bash tools/sanitize.sh autoplay   the toddler soak only, in the build made before
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# For the runs, not for the tools the build itself runs.
sanitizer_options() {
  # The fast unwinder runs the tests in less than half the time of the slow one. It misses the frame
  # the one suppression names (SDL allocates there without frame pointers), but no test or autoplay
  # run reaches that leak now: they pass with an empty suppression file too. The SVG fuzz target,
  # which does reach it, unwinds slowly on its own.
  export ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp:print_suppressions=0
}

tests() {
  # Clang here, so that its warnings are kept clean as well as g++'s in ./build without a third build.
  # A folder configured by another compiler starts afresh: CMake would not switch it in place.
  if [ -f build-asan/CMakeCache.txt ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' build-asan/CMakeCache.txt; then
    rm -rf build-asan
  fi
  # -O1 builds in two thirds of the time -O2 takes; asserts and the library's bounds checks stay on.
  # Line tables (-g1) are all a report needs, and the libraries build as a few large units (the tests
  # one by one): together a third less compiling on a small machine. MJ_FUZZ builds the fuzz targets
  # for libFuzzer, with the libraries they read through instrumented for its coverage.
  cmake -S . -B build-asan -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g1 -D_GLIBCXX_ASSERTIONS" \
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
    -DMJ_WERROR=ON -DMJ_SANITIZE=ON -DMJ_FUZZ=ON -DMJ_BUILD_BENCH=OFF >/dev/null
  cmake --build build-asan -j"$(nproc)"
  sanitizer_options
  (cd build-asan && ctest --output-on-failure -j"$(nproc)")
}

# The bot plays with a random toddler disturbing it (tools/soak.sh), several seeds in a row.
autoplay() {
  sanitizer_options
  bash tools/soak.sh toddler build-asan 1800 1 2 3 4 5 6
}

case "${1:-all}" in
  all) tests; autoplay ;;
  tests) tests ;;
  autoplay) autoplay ;;
  *) echo "usage: bash tools/sanitize.sh [all|tests|autoplay]" >&2; exit 2 ;;
esac
