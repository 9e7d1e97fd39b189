#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds.
#   setup.sh play   what playing needs: the packages of packages-play.txt and
#                   the Linux program in ./build (the player's ./run)
#   setup.sh test   everything the tests need as well: the packages of both
#                   lists, the whole Linux tree with its tests, the Windows
#                   program in ./build-windows, and ./build-sanitize: the tree
#                   and its tests with clang's address and undefined-behaviour
#                   sanitizers, plus the fuzz targets
# Idempotent: with everything installed and built it only checks.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-play}
build_dir=${BUILD_DIR:-$root/build}
sanitize_dir=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
windows_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}

case $mode in
play) "$root/scripts/install-packages.sh" "$root/scripts/packages-play.txt" ;;
test) "$root/scripts/install-packages.sh" "$root/scripts/packages-play.txt" "$root/scripts/packages-test.txt" ;;
*) echo "usage: $0 play|test" >&2; exit 2 ;;
esac

# configure DIR [CMAKE ARGUMENTS...]
configure() {
  local dir=$1
  shift
  [ -f "$dir/build.ninja" ] || cmake -S "$root" -B "$dir" -G Ninja "$@"
}

configure "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDOWS_BUILD_DIR="$windows_dir"
if [ "$mode" = play ]; then
  cmake --build "$build_dir" --target Project1-qt
  exit 0
fi
cmake --build "$build_dir"
# The Windows program, cross-built as the windows preset does.
configure "$windows_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake"
cmake --build "$windows_dir"
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DGUESS_FUZZ=ON
cmake --build "$sanitize_dir"
