#!/usr/bin/env bash
# A real Alt+F4 (an xdotool key press through the X server) on the built
# program, on a real X display (Xvfb) under the openbox window manager,
# which, as a Linux desktop does, makes the key a close request for the
# active window: on the About window it closes that window alone, and the
# program goes on; on the main window it ends the program with exit code 0.
# Usage: alt_f4.sh PATH/TO/Project1
# Every wait is for the event itself (a window, the active window, the
# program's end), with a generous deadline.
set -euo pipefail
program=$1
source "$(dirname "${BASH_SOURCE[0]}")/../../wait.sh"
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../../own-display.sh" 800x600x24 "$0" "$@"

work=$(mktemp -d)
pid='' wm=''
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; [ -n "$wm" ] && kill "$wm" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' TERM
fail() {
    echo "FAIL: $*" >&2
    import -window root "${TMPDIR:-/tmp}/alt-f4-failed.png" 2>/dev/null \
        && echo "the screen: ${TMPDIR:-/tmp}/alt-f4-failed.png" >&2
    exit 1
}
# The window manager's settings are its own defaults, whatever this user has.
export HOME=$work XDG_CONFIG_HOME=$work/config
openbox --sm-disable >"$work/openbox.log" 2>&1 &
wm=$!
wm_ready() {
    kill -0 "$wm" 2>/dev/null || fail "the window manager ended: $(tail -n 5 "$work/openbox.log")"
    [[ "$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *'window id'* ]]
}
until_true 120 wm_ready || fail "the window manager did not start"

"$program" 2>"$work/stderr" &
pid=$!
main_title='^Угадай число от 0 до 1000$'
about_title='^Автор программы $'
main=$(timeout 90 xdotool search --sync --onlyvisible --name "$main_title" | head -n 1) \
    || fail "the main window did not appear"
until_true 90 window_painted "$main" "$work/window.png" || fail "the main window was not painted"
is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }
activate() {  # activate WINDOW: makes it the active window, as a click on it would
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    until_true 60 is_active "$1" || fail "window $1 did not become active"
}
shown() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }

# The About window, from the author menu on the window's background.
activate "$main"
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
before=$(windows)
xdotool mousemove --window "$main" 40 70 click 3
menu_open() { [ "$(windows)" -gt "$before" ]; }
until_true 60 menu_open || fail "the author menu did not open"
xdotool key Down Return
about=$(timeout 60 xdotool search --sync --onlyvisible --name "$about_title" | head -n 1) \
    || fail "the About window did not open"

# Alt+F4 on it closes it; the program and its main window stay.
activate "$about"
xdotool key alt+F4
until_true 60 eval '! shown "$about_title"' || fail "Alt+F4 did not close the About window"
kill -0 "$pid" 2>/dev/null || fail "Alt+F4 on the About window ended the program"
shown "$main_title" || fail "Alt+F4 on the About window took the main window away"
echo "Alt+F4 on the About window closed it; the main window stays"

# Alt+F4 on the main window ends the program, exit code 0.
activate "$main"
xdotool key alt+F4
timeout 60 tail --pid="$pid" -f /dev/null || fail "the program did not end after Alt+F4"
status=0
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit code $status after Alt+F4: $(tail -n 5 "$work/stderr")"
echo "Alt+F4 on the main window ended the program, exit code 0"
echo "1 passed, 0 failed"
