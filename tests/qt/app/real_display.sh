#!/usr/bin/env bash
# Plays the built program on a real X display (Xvfb) the way a person does:
# opens the About window from the right-click menu and closes it with Esc,
# types a guess, presses Enter, checks the attempt counter changed on screen,
# clicks «Выход» and expects the program to end with exit code 0, having
# printed nothing of the sound system's (this machine has no sound card).
# Usage: real_display.sh PATH/TO/Project1
# LAUNCHER (for example a valgrind command line) is put before the program;
# SLOWDOWN multiplies every deadline, for a program that runs slower under it.
# Every wait is for the event itself (a window, a changed picture, the
# program's end), with a generous deadline.
set -euo pipefail
program=$1
read -r -a launcher <<<"${LAUNCHER:-}"
slowdown=${SLOWDOWN:-1}
limit() { awk -v s="$1" -v f="$slowdown" 'BEGIN { print int(s * f) }'; }
source "$(dirname "${BASH_SOURCE[0]}")/../../wait.sh"
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../../own-display.sh" 800x600x24 "$0" "$@"

work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT
fail() {
    echo "FAIL: $*" >&2
    import -window root "${TMPDIR:-/tmp}/real-display-failed.png" 2>/dev/null \
        && echo "the screen: ${TMPDIR:-/tmp}/real-display-failed.png" >&2
    exit 1
}

"${launcher[@]}" "$program" 2>"$work/stderr" &
pid=$!
wid=$(timeout "$(limit 90)" xdotool search --sync --onlyvisible --name '^Угадай число от 0 до 1000$' | head -n 1) \
    || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$wid")"
[ "$WIDTH" = 352 ] && [ "$HEIGHT" = 228 ] || fail "window is ${WIDTH}x$HEIGHT, not 352x228"

# A player clicks what is drawn: wait until the window has been painted (its
# ground is the lavender).
until_true 90 window_painted "$wid" "$work/window.png" || fail "the main window was not painted"

# Right-click the background, choose «Автор программы», close it with Esc.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
shown=$(windows)
xdotool mousemove --window "$wid" 40 70 click 3
menu_open() { [ "$(windows)" -gt "$shown" ]; }
until_true 60 menu_open || fail "the author menu did not open"
xdotool key Down Return
about=$(timeout "$(limit 60)" xdotool search --sync --onlyvisible --name '^Автор программы $' | head -n 1) \
    || fail "the About window did not open"
eval "$(xdotool getwindowgeometry --shell "$about")"
[ "$WIDTH" = 396 ] && [ "$HEIGHT" = 206 ] || fail "About window is ${WIDTH}x$HEIGHT, not 396x206"
xdotool windowfocus --sync "$about"
xdotool key Escape
about_shown() { xdotool search --onlyvisible --name '^Автор программы $' >/dev/null; }
until_true 60 eval '! about_shown' || fail "Esc did not close the About window"
kill -0 "$pid" || fail "the program ended with the About window"

# The counter sits at (264,128) in the window.
counter() { import -window "$wid" -crop 36x16+262+126 +repage "$work/$1.png"; }
counter before
xdotool windowfocus --sync "$wid"
xdotool type --delay 50 5
xdotool key Return
counter_changed() {
    counter after
    local changed
    changed=$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1 || true)
    [ "${changed%% *}" -gt 0 ] 2>/dev/null
}
until_true 60 counter_changed || fail "the attempt counter did not change after a guess"
kill -0 "$pid" || fail "the program ended after a guess"

# «Выход» is at (112,176), 75 x 25.
xdotool mousemove --window "$wid" 149 188 click 1
status=0
timeout "$(limit 60)" tail --pid="$pid" -f /dev/null || fail "the program did not end after «Выход»"
wait "$pid" || status=$?
pid=
[ "$status" = 0 ] || fail "exit code $status"
# The guess beeped: with no sound card here, the sound system's complaints
# are not the player's business and do not reach the terminal.
if grep -q 'ALSA' "$work/stderr"; then
    fail "the beep printed the sound system's errors: $(grep 'ALSA' "$work/stderr" | head -n 3)"
fi
echo "1 passed, 0 failed"
