#!/usr/bin/env bash
# The Windows program's colours under a dark and a high-contrast system
# scheme, on a real X display under Wine: the system's colours set in the
# prefix's registry (a black window, white texts, navy buttons with yellow
# captions), then colours.exe runs the program in its own process and reads
# its main window's pixels from the screen, once as the system's scheme makes
# it (dark: the designed colours, every text dark on its light ground) and
# once told that high contrast is on (the system's colours everywhere; Wine
# itself cannot switch high contrast on).
# Usage: colours.sh WINDOWS_BUILD_DIR
# Without the Windows build it skips (exit code 77), unless
# REQUIRE_WINDOWS_BUILD=1 makes that a failure.
set -Eeuo pipefail
test_exe=$1/win32/tests/colours.exe
if [ ! -f "$test_exe" ]; then
    what="no Windows build in $1: build it with 'cmake --preset windows && cmake --build --preset windows'"
    [ "${REQUIRE_WINDOWS_BUILD:-0}" = 1 ] && { echo "FAIL: $what" >&2; exit 1; }
    echo "SKIP: $what"
    exit 77
fi
test_exe=$(cd "$(dirname "$test_exe")" && pwd)/colours.exe
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../own-display.sh" 1024x768x24 "$0" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/../wait.sh"
work=$(mktemp -d)
wm=
cleanup() {
    WINEPREFIX=$work/prefix wineserver -k 2>/dev/null || true
    if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
fail() { echo "FAIL: $*" >&2; exit 1; }

export WINEPREFIX=$work/prefix WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
mkdir -p "$WINEPREFIX"
wineserver -p  # up until the cleanup ends it
timeout 900 wineboot -i >/dev/null 2>&1 || fail "wineboot"
openbox >/dev/null 2>&1 &
wm=$!
for setting in "Window=0 0 0" "WindowText=255 255 255" "ButtonFace=0 0 128" "ButtonText=255 255 0" \
               "Hilight=0 0 255" "HilightText=255 255 255" "GrayText=0 255 0" "HotTrackingColor=0 255 255"; do
    timeout 300 wine reg add 'HKCU\Control Panel\Colors' /v "${setting%%=*}" /t REG_SZ /d "${setting#*=}" /f \
        >/dev/null 2>&1 || fail "could not set the system colour ${setting%%=*}"
done
# The system's colours are read when the prefix's session starts: a new one.
wineserver -k
wineserver -w
wineserver -p
status=0
for scheme in system high-contrast; do
    echo "== $scheme"
    timeout 300 wine "$test_exe" "$scheme" 2>/dev/null | tr -d '\r' || status=1
done
[ "$status" = 0 ] || fail "the program's colours are not as expected (above)"
echo "1 passed, 0 failed"
