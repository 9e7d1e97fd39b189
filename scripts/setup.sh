#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds into
# ./build, and the Windows program into ./build-windows. With SANITIZE=1 it also builds ./build-sanitize: the whole tree and
# its tests with clang's address and undefined-behaviour sanitizers, plus the
# fuzz targets. Idempotent: with everything installed and built it only checks.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
sanitize_dir=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
windows_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}

"$root/scripts/install-packages.sh" "$root/scripts/debian-packages.txt"

# configure_and_build DIR [CMAKE ARGUMENTS...]
configure_and_build() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir"
}

configure_and_build "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDOWS_BUILD_DIR="$windows_dir"
# The Windows program, cross-built as the windows preset does.
configure_and_build "$windows_dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
if [ "${SANITIZE:-0}" = 1 ]; then
  sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
  configure_and_build "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DGUESS_FUZZ=ON
fi
