#!/usr/bin/env bash
# Installs the missing Debian packages, then configures and builds.
#   setup.sh play   what playing needs: the packages of packages-play.txt and
#                   the Linux program in ./build (the player's ./run)
#   setup.sh web    what playing in the browser needs: the packages of
#                   packages-web.txt and the web page's site in ./build-web/site
#   setup.sh test   everything the tests need as well: the packages of all
#                   three lists, the whole Linux tree with its tests, the
#                   Windows program in ./build-windows, the web page in
#                   ./build-web (both with the core's tests, tests/game),
#                   and ./build-sanitize: the tree and its tests
#                   with clang's address and undefined-behaviour sanitizers,
#                   plus the fuzz targets
# Idempotent: with everything installed and built it only checks.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
mode=${1:-play}
build_dir=${BUILD_DIR:-$root/build}
sanitize_dir=${SANITIZE_BUILD_DIR:-$root/build-sanitize}
windows_dir=${WINDOWS_BUILD_DIR:-$root/build-windows}
web_dir=${WEB_BUILD_DIR:-$root/build-web}

case $mode in
play) "$root/scripts/install-packages.sh" "$root/scripts/packages-play.txt" ;;
web) "$root/scripts/install-packages.sh" "$root/scripts/packages-web.txt" ;;
test) "$root/scripts/install-packages.sh" "$root/scripts/packages-play.txt" "$root/scripts/packages-test.txt" \
        "$root/scripts/packages-web.txt" ;;
*) echo "usage: $0 play|web|test" >&2; exit 2 ;;
esac

# configure DIR [CMAKE ARGUMENTS...]: a tree configured before keeps its
# settings, except that the core's tests are turned on where they are asked for.
configure() {
  local dir=$1
  shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "$@"
  elif [[ " $* " == *" -DGUESS_CORE_TESTS=ON "* ]] && ! grep -qx 'GUESS_CORE_TESTS:BOOL=ON' "$dir/CMakeCache.txt"; then
    cmake -S "$root" -B "$dir" -DGUESS_CORE_TESTS=ON
  fi
}

# The web page, built as the web preset does: emscripten's JavaScript tools
# find their modules through NODE_PATH. build_web [CMAKE ARGUMENTS...]
build_web() {
  export NODE_PATH=/usr/share/nodejs
  configure "$web_dir" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake "$@"
  cmake --build "$web_dir"
}
if [ "$mode" = web ]; then
  build_web
  exit 0
fi

# The web tests' tools from npm, as the lock file pins them. No package's
# install script runs: the Observatory's would download lists from outside
# (HSTS preloading, top-level domains) that a scan of this machine's server
# does not use, and nothing else has one.
if [ "$mode" = test ]; then
  command -v npm >/dev/null || "$root/scripts/install-packages.sh" <(echo npm)
  lock="$root/tests/web/package-lock.json"
  stamp="$root/tests/web/node_modules/.installed-lock"
  if ! cmp -s "$lock" "$stamp" 2>/dev/null; then
    (cd "$root/tests/web" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    cp "$lock" "$stamp"
  fi
fi

configure "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWINDOWS_BUILD_DIR="$windows_dir" \
  -DWEB_BUILD_DIR="$web_dir"
if [ "$mode" = play ]; then
  cmake --build "$build_dir" --target Project1-qt
  exit 0
fi
cmake --build "$build_dir"
# The Windows program, cross-built as the windows preset does, and the web
# page; both with the core's tests, which the Linux tree runs under Wine and
# node (game.wine.*, game.node.*).
configure "$windows_dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DGUESS_CORE_TESTS=ON
cmake --build "$windows_dir"
build_web -DGUESS_CORE_TESTS=ON
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
configure "$sanitize_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers" -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" -DGUESS_FUZZ=ON
cmake --build "$sanitize_dir"
