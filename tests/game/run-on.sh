#!/usr/bin/env bash
# Runs the core's tests as another platform built them: the Windows program
# under Wine, or the WebAssembly module under node. The program's own exit
# code is the test's.
#   run-on.sh wine PROGRAM.exe PREFIX_FOLDER [TEST ARGUMENTS...]
#   run-on.sh node PROGRAM.js NODE [TEST ARGUMENTS...]
# Without the program it skips (exit code 77), unless REQUIRE_WINDOWS_BUILD=1
# (wine) or REQUIRE_WEB_BUILD=1 (node), as ./test sets, makes that a failure.
#
# Wine runs in a prefix of its own, made once in PREFIX_FOLDER (rwx for this
# user alone) and kept there for the next runs; tests running at the same
# time wait for the one that makes it. Without a display: a console program
# needs none. The prefix's server ends by itself a few seconds after its last
# program. A start of Wine may fail on a busy machine before the program
# runs: then it is tried again, and three failed starts in a row fail.
set -euo pipefail
platform=$1 program=$2 with=$3
shift 3
case $platform in
wine) required=${REQUIRE_WINDOWS_BUILD:-0} build="the Windows build ('cmake --preset windows -DGUESS_CORE_TESTS=ON && cmake --build --preset windows')" ;;
node) required=${REQUIRE_WEB_BUILD:-0} build="the web build ('cmake --preset web -DGUESS_CORE_TESTS=ON && cmake --build --preset web')" ;;
*) echo "usage: $0 wine|node PROGRAM PREFIX_FOLDER|NODE [ARGUMENTS...]" >&2; exit 2 ;;
esac
if [ ! -f "$program" ]; then
    what="no $program: the core's tests are built by $build"
    [ "$required" = 1 ] && { echo "FAIL: $what" >&2; exit 1; }
    echo "SKIP: $what"
    exit 77
fi
# A test that hangs is ended here, well before CTest's own limit.
limit=600

if [ "$platform" = node ]; then
    [ -x "$with" ] || { echo "FAIL: no node ('$with'): Debian's nodejs package" >&2; exit 1; }
    exec timeout -k 10 "$limit" "$with" "$program" --no-colors "$@"
fi

folder=$with
mkdir -p -m 700 "$folder"
[ -d "$folder" ] && [ ! -L "$folder" ] && [ -O "$folder" ] || { echo "FAIL: $folder is not a folder of this user's" >&2; exit 1; }
chmod 700 "$folder"
export WINEPREFIX=$folder/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
exec 9>"$folder/lock"
flock 9
if [ ! -f "$folder/ready" ]; then
    rm -rf "$WINEPREFIX"
    echo "making the Wine prefix $WINEPREFIX"
    timeout -k 10 "$limit" wineboot -i >"$folder/wineboot.log" 2>&1 \
        || { echo "FAIL: wineboot exited with $?: $(tail -n 5 "$folder/wineboot.log")" >&2; exit 1; }
    # Its server has ended before the prefix counts as made.
    timeout -k 10 "$limit" wineserver -w
    touch "$folder/ready"
fi
flock -u 9

output=$(mktemp)
trap 'rm -f "$output"' EXIT
for try in 1 2 3; do
    status=0
    timeout -k 10 "$limit" wine "$program" --no-colors "$@" >"$output" 2>&1 || status=$?
    tr -d '\r' <"$output"
    # The program ran if doctest said how it ended.
    grep -q '^\[doctest\] Status: ' "$output" && exit "$status"
    [ "$status" != 124 ] || { echo "FAIL: no end within $limit s" >&2; exit 1; }
    echo "Wine did not run the program (try $try, exit code $status)" >&2
done
echo "FAIL: Wine failed to start the program three times" >&2
exit 1
