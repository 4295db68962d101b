#!/usr/bin/env bash
# Installs the Debian 12 packages the build needs, only those that are missing.
set -euo pipefail
# clang with its sanitizer and libFuzzer runtimes (libclang-rt-14-dev) builds ./build-asan and its
# fuzz targets; clang-tidy and clang-format check the sources; strace lets a test see that a save is
# synced around its rename; dpkg-dev finds the package's dependencies, and lintian,
# desktop-file-utils and appstream check it.
packages=(build-essential cmake pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
          nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-comic-neue
          clang libclang-rt-14-dev clang-tidy clang-format strace
          dpkg-dev lintian desktop-file-utils appstream)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
