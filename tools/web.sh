#!/usr/bin/env bash
# The game in a browser.
#   bash tools/web.sh            builds the site into build-web/site/
#   bash tools/web.sh serve      serves it on http://127.0.0.1:8080/, its security policy also as a header
#   bash tools/web.sh test       builds, then plays it in headless Chromium (web/test/play.mjs)
#   bash tools/web.sh test-only  plays the site built before
#   bash tools/web.sh fetch      only installs and downloads what the build and the test need
#   bash tools/web.sh startup [OLD_SITE]  times the start of the site built before (first visit,
#                                repeat visit, repeat visit on a CPU slowed 4x), beside OLD_SITE's
# The site is the ad-free game; --with-ads after any of these builds or tests the site with the local
# stand-in advertising instead, in build-web/site-ads/ (its test only plays the menu's advertising).
# MJ_WEB_OUT=DIR builds and tests in DIR instead of build-web; MJ_JOBS=N builds with N jobs.
# SDL2, SDL2_image, freetype and SDL2_ttf are built for WebAssembly from Debian's source packages
# into build-web/prefix, and kept outside the clone for the next one, in
# ${XDG_CACHE_HOME:-~/.cache}/moonjourney/web-libs/ (or MJ_WEB_CACHE), under a key of their source
# versions, the compiler and the lines below that build them. The sound synthesiser and the native
# game (for the test's reference screenshots) are built for this machine in build-web/host, or taken
# from an existing native build: MJ_HOST_BUILD=build bash tools/web.sh test (tools/test.sh does this).
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
OUT=${MJ_WEB_OUT:-$ROOT/build-web}
[[ $OUT = /* ]] || OUT=$ROOT/$OUT
PREFIX=$OUT/prefix
TOOLCHAIN=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
JOBS=${MJ_JOBS:-$(nproc)}
# A relative MJ_HOST_BUILD or MJ_WEB_CACHE is taken from the repository's root.
HOST=${MJ_HOST_BUILD:-$OUT/host}
[[ $HOST = /* ]] || HOST=$ROOT/$HOST
CACHE=${MJ_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/moonjourney/web-libs}
[[ $CACHE = /* ]] || CACHE=$ROOT/$CACHE
ADS=OFF
SITE=$OUT/site
if [ "${2:-}" = "--with-ads" ]; then
  ADS=ON
  SITE=$OUT/site-ads
fi
# Emscripten's own tools need Debian's node modules.
export NODE_PATH=/usr/share/nodejs

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

install_packages() {
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  as_root apt-get update -qq
  DEBIAN_FRONTEND=noninteractive as_root apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

enable_sources() {
  [ -f /etc/apt/sources.list.d/moonjourney-src.sources ] && return 0
  grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ && return 0
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
    as_root tee /etc/apt/sources.list.d/moonjourney-src.sources >/dev/null
  as_root apt-get update -qq
}

# Node 20 refuses the thread flag emcmake gives its emulator, so the toolchain file is used directly.
cross_cmake() {
  cmake -DCMAKE_TOOLCHAIN_FILE=$TOOLCHAIN -DCMAKE_CROSSCOMPILING_EMULATOR=/usr/bin/node \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" "$@"
}

# The Debian source packages of the libraries built for WebAssembly.
LIBRARY_SOURCES=(libsdl2 freetype libsdl2-image libsdl2-ttf)

source_dir() { find "$OUT/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# source_dscs SOURCE-PACKAGE...: the name and checksum of each .dsc that apt-get source would
# fetch, read from apt's lists without downloading anything.
source_dscs() {
  local dscs package
  dscs=$(apt-get source --print-uris -qq "$@" | awk '$2 ~ /\.dsc$/ { print $2, $4 }')
  for package in "$@"; do
    if ! grep -q "^${package}_" <<<"$dscs"; then
      echo "web: apt knows no source package $package; are Debian's source lists in" \
        "/etc/apt/sources.list.d/?" >&2
      return 1
    fi
  done
  echo "$dscs"
}

# fetch_source SOURCE-PACKAGE: unpacked once in build-web/src; an older version unpacked there is
# replaced, so that what is built is what the cache key names.
fetch_source() {
  local dsc
  dsc=$(source_dscs "$1")
  dsc=${dsc%% *}
  mkdir -p "$OUT/src"
  [ -f "$OUT/src/$dsc" ] && [ -n "$(source_dir "$1")" ] && return 0
  rm -rf "$OUT/src/$1"-[0-9]* "$OUT/src/$1"_*
  (cd "$OUT/src" && apt-get source -qq "$1")
}

# build_library SOURCE-PACKAGE NAME [CMAKE OPTIONS...]
build_library() {
  local package=$1 name=$2 dir
  shift 2
  [ -f "$PREFIX/.$name" ] && return 0
  fetch_source "$package"
  dir=$(source_dir "$package")
  echo "web: building $name for WebAssembly"
  cross_cmake -S "$dir" -B "$OUT/deps/$name" "$@" >"$OUT/deps-$name.log" 2>&1
  cmake --build "$OUT/deps/$name" -j"$JOBS" >>"$OUT/deps-$name.log" 2>&1
  cmake --install "$OUT/deps/$name" >>"$OUT/deps-$name.log" 2>&1
  touch "$PREFIX/.$name"
}

build_libraries() {
  build_library libsdl2 sdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF -DSDL_THREADS=OFF
  build_library freetype freetype -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  # The sprites are SVG; the other image formats stay out of the download.
  build_library libsdl2-image sdl2image -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF \
    -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
    -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
    -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=OFF -DSDL2IMAGE_BMP=OFF
  build_library libsdl2-ttf sdl2ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF
}

# Sets KEY, what the built libraries depend on: each source package's exact .dsc, the compiler, and
# the functions above that build them (their text holds every option), so that a change to any of
# them builds again; and ENTRY, its folder in the cache. Reading it downloads nothing.
find_key() {
  local dscs emcc_line package_version clang_line steps
  dscs=$(source_dscs "${LIBRARY_SOURCES[@]}")
  emcc_line=$(emcc --version | sed -n 1p)
  package_version=$(dpkg-query -W -f='${Version}' emscripten)
  clang_line=$(emcc -v 2>&1 | awk '/clang version/ && !seen++')
  steps=$(declare -f cross_cmake build_library build_libraries | sha256sum | cut -c1-16)
  if [ -z "$emcc_line" ] || [ -z "$clang_line" ]; then
    echo "web: emcc does not tell its version" >&2
    exit 1
  fi
  KEY=$(printf '%s\n' "$dscs" "$emcc_line" "emscripten package $package_version" "$clang_line" \
    "toolchain $TOOLCHAIN" "build steps $steps")
  ENTRY=$CACHE/$(printf '%s\n' "$KEY" | sha256sum | cut -c1-16)
}

# The installed CMake and pkg-config files name the prefix; in the cache a placeholder stands for
# it, so that a clone in another folder can take the entry.
PREFIX_MARK=@MJ_WEB_PREFIX@
replace_in_files() {
  local dir=$1 from=$2 to=$3
  { grep -rlIZF -e "$from" "$dir" || true; } |
    FROM=$from TO=$to xargs -0 -r perl -pi -e 's/\Q$ENV{FROM}\E/$ENV{TO}/g'
}

prefix_current() { [ "$(cat "$PREFIX/.key" 2>/dev/null)" = "$KEY" ]; }

# Copied under a temporary name and renamed, so that a copy stopped half way never looks complete.
restore_libraries() {
  local partial=$PREFIX.partial
  rm -rf "$partial"
  mkdir -p "$OUT"
  cp -a --reflink=auto "$ENTRY" "$partial"
  replace_in_files "$partial" "$PREFIX_MARK" "$PREFIX"
  mv -T "$partial" "$PREFIX"
}

# The same for the cache entry. A cache that can not be written costs the next clone a build, not
# this one, so each failure returns instead of stopping the run.
store_libraries() {
  mkdir -p "$CACHE" || return 1
  STAGING=$(mktemp -d "$ENTRY.partial.XXXXXX") || return 1
  trap 'rm -rf "$STAGING"' EXIT
  cp -a --reflink=auto "$PREFIX/." "$STAGING/" || return 1
  # The host's JSON headers are copied in fresh each time, not kept.
  rm -rf "$STAGING/include/nlohmann" "$STAGING/share/cmake/nlohmann_json" || return 1
  replace_in_files "$STAGING" "$PREFIX" "$PREFIX_MARK" || return 1
  chmod 755 "$STAGING" || return 1
  # Another run may have stored the same entry meanwhile; then this copy goes.
  if mv -T "$STAGING" "$ENTRY" 2>/dev/null; then
    echo "web: SDL2 and its libraries stored in the cache, $ENTRY"
  fi
  rm -rf "$STAGING"
}

# The libraries in build-web/prefix: kept if built for this key, else copied from the cache, else
# built and then stored there.
web_libraries() {
  find_key
  if ! prefix_current; then
    rm -rf "$PREFIX"
    if [ -f "$ENTRY/.key" ]; then
      echo "web: SDL2 and its libraries from the cache, $ENTRY"
      restore_libraries
    else
      mkdir -p "$PREFIX"
      printf '%s\n' "$KEY" >"$PREFIX/.key"
    fi
  fi
  # A build stopped half way goes on from the last library it finished.
  build_libraries
  if [ ! -f "$ENTRY/.key" ]; then
    store_libraries || echo "web: could not store the libraries in $CACHE; they are built again next time" >&2
  fi
  # nlohmann-json is headers only: the host's copy, placed where the cross build looks.
  if [ ! -d "$PREFIX/include/nlohmann" ]; then
    mkdir -p "$PREFIX/include" "$PREFIX/share/cmake"
    cp -r /usr/include/nlohmann "$PREFIX/include/"
    cp -r /usr/share/cmake/nlohmann_json "$PREFIX/share/cmake/"
  fi
}

# A native build given in MJ_HOST_BUILD is used as it is configured; only its two targets are brought
# up to date.
build_host() {
  if [ -n "${MJ_HOST_BUILD:-}" ]; then
    [ -f "$HOST/CMakeCache.txt" ] || { echo "web: MJ_HOST_BUILD=$MJ_HOST_BUILD is not a configured build" >&2; exit 1; }
  else
    cmake -S "$ROOT" -B "$HOST" -DCMAKE_BUILD_TYPE=Release -DMJ_BUILD_TESTS=OFF -DMJ_BUILD_BENCH=OFF >/dev/null
  fi
  cmake --build "$HOST" --target "$@" -j"$JOBS"
}

# run_native SIZE OPTIONS...: the native game headless on a fresh profile; a failure shows its log.
run_native() {
  local size=$1 data status=0
  shift
  data=$(mktemp -d)
  "$HOST/moonjourney" --headless --size "$size" --data-dir "$data" "$@" >"$OUT/native.log" 2>&1 || status=$?
  rm -rf "$data"
  if [ "$status" -ne 0 ]; then
    echo "web: the native game failed (exit $status) at $size with $*:" >&2
    grep -v '^\[info\]' "$OUT/native.log" | tail -20 >&2
    exit 1
  fi
}

# The native game's screenshots of the browser test's moments, at each device's output size, and
# its frame times over the menu and the carousel (drawing every frame), the moments the browser
# test times.
native_shots() {
  build_host moonjourney
  local size timed=$OUT/native-timed.script script=$OUT/native-adfree.script
  # Like the site, the native game plays ad-free: no advertisement comes to be closed.
  grep -v '@AdsOverlay/' "$ROOT/web/test/native.script" >"$script"
  sed '/^screenshot hangar/q' "$script" >"$timed"
  for size in 1688x780 1280x720 1024x768; do
    rm -rf "$OUT/native-shots/$size"
    run_native "$size" --no-ads --script "$script" --screenshot-dir "$OUT/native-shots/$size"
    run_native "$size" --no-ads --script "$timed" --render-every-frame \
      --frame-stats "$OUT/native-shots/$size/frames.jsonl"
  done
}

build_game() {
  cross_cmake -S "$ROOT" -B "$OUT/game" -DMJ_WERROR=ON -DMJ_BUILD_TESTS=OFF -DMJ_BUILD_BENCH=OFF \
    -DMJ_HOST_SFXSYNTH="$HOST/sfxsynth" -DMJ_SITE_DIR="$SITE" -DMJ_ADS="$ADS" \
    -DMJ_FONT_FILE=/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf -DMJ_FONT_LICENSE=MJ_FONT_LICENSE-NOTFOUND \
    >/dev/null
  # The content is packed at link time; linking again picks up edited content.
  rm -f "$SITE/moonjourney.js"
  cmake --build "$OUT/game" --target moonjourney -j"$JOBS"
}

build_packages() {
  install_packages build-essential cmake pkg-config dpkg-dev emscripten nlohmann-json3-dev \
    fonts-comic-neue libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
  enable_sources
}

test_packages() {
  install_packages chromium
  command -v npm >/dev/null || install_packages npm
  if [ ! -d "$OUT/node/node_modules/playwright-core" ]; then
    mkdir -p "$OUT/node"
    (cd "$OUT/node" && npm install --silent --no-audit --no-fund playwright-core >/dev/null)
  fi
}

# Everything the build and the test take from the network, so that it can be fetched while
# something else uses the processors.
fetch() {
  build_packages
  local package
  find_key
  # Nothing to download for libraries that are built already or in the cache.
  if ! prefix_current && [ ! -f "$ENTRY/.key" ]; then
    for package in "${LIBRARY_SOURCES[@]}"; do fetch_source "$package"; done
  fi
  test_packages
}

build() {
  build_packages
  web_libraries
  build_host sfxsynth
  build_game
  echo "web: site in $SITE"
}

serve() {
  echo "web: serving $SITE on http://127.0.0.1:8080/"
  exec python3 "$ROOT/web/serve.py" "$SITE" 8080
}

browser_test() {
  test_packages
  if [ "$ADS" = ON ]; then
    MJ_WEB_ADS=1 NODE_PATH="$OUT/node/node_modules" node "$ROOT/web/test/play.mjs" "$SITE" "$OUT/browser-test-ads"
    return
  fi
  native_shots
  NODE_PATH="$OUT/node/node_modules" node "$ROOT/web/test/play.mjs" "$SITE" "$OUT/browser-test" "$OUT/native-shots"
}

startup() {
  test_packages
  local sites=("new=$OUT/site")
  [ -n "${1:-}" ] && sites+=("old=$1")
  NODE_PATH="$OUT/node/node_modules" node "$ROOT/web/test/startup.mjs" "${sites[@]}"
}

case "${1:-build}" in
  build) build ;;
  fetch) fetch ;;
  test-only) browser_test ;;
  serve) serve ;;
  test) build; browser_test ;;
  startup) startup "${2:-}" ;;
  *) echo "usage: bash tools/web.sh [build|fetch|serve|test|test-only|startup [OLD_SITE]] [--with-ads]" >&2; exit 2 ;;
esac
