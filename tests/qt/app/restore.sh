#!/usr/bin/env bash
# Minimizes and restores the program with the About window open, under the
# openbox window manager, on a real X display with its own session and
# accessibility buses (see restore.py).
# Usage: restore.sh PATH/TO/Project1
set -euo pipefail
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../../own-display.sh" 1024x768x24 \
    dbus-run-session -- "$0" "$@"
source "$(dirname "${BASH_SOURCE[0]}")/../../wait.sh"
work=$(mktemp -d)
bus= wm=
trap '[ -n "$bus" ] && kill "$bus" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_failed() { echo "FAIL: the window manager $1: $(tail -n 5 "$work/openbox.log")" >&2; exit 1; }
wm_ready() {  # fails at once if openbox ended
    kill -0 "$wm" 2>/dev/null || wm_failed "ended"
    [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *'window id'* ]]
}
until_true 180 wm_ready || wm_failed "did not start"
/usr/bin/python3 "$(dirname "$0")/restore.py" "$1"
