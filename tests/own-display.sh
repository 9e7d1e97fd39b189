#!/usr/bin/env bash
# Runs a command on an X display of its own: an Xvfb that picks a free display
# number itself (-displayfd, so two servers never race for one number, as
# xvfb-run -a can), waited for until a client can really connect to it, then
# ended by its id when the command ends. A server that does not answer is
# ended and another started (up to three). The server does not reset when its
# last client leaves (-noreset): a reset drops a client that connects just
# then, so a test's window manager, started while a short-lived client (the
# accessibility bus launcher, or the check above) leaves, failed to open the
# display.
# Usage: own-display.sh WIDTHxHEIGHTxDEPTH COMMAND [ARGUMENT...]
# The command's exit status is this script's.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wait.sh"
screen=$1
shift
work=$(mktemp -d)
server= command=
trap '[ -n "$command" ] && kill "$command" 2>/dev/null; [ -n "$server" ] && kill "$server" 2>/dev/null; rm -rf "$work"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

ended() {  # the server is gone, or has exited and waits to be reaped
    ! kill -0 "$server" 2>/dev/null || grep -q '^State:[[:space:]]*Z' "/proc/$server/status" 2>/dev/null
}
answers() {  # a client can talk to the server
    [ -s "$work/number" ] || return 1
    xauth -q -f "$XAUTHORITY" add ":$(cat "$work/number")" . "$cookie"
    DISPLAY=":$(cat "$work/number")" xprop -root >/dev/null 2>&1
}
# Only a client with the server's cookie may connect (the server takes every
# cookie of its file, whatever display it is written for).
export XAUTHORITY=$work/auth
cookie=$(mcookie)
: >"$XAUTHORITY"
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
for attempt in 1 2 3; do
    : >"$work/number"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset -auth "$XAUTHORITY" 3>"$work/number" 2>"$work/server.log" &
    server=$!
    if until_true 60 eval 'ended || answers' && ! ended; then
        export DISPLAY=":$(cat "$work/number")"
        # In the background, so that a TERM ends the command and the server at once.
        "$@" &
        command=$!
        wait "$command"
        status=$?
        command=
        exit "$status"
    fi
    echo "own-display: the X server (try $attempt) did not answer: $(tail -n 3 "$work/server.log")" >&2
    kill "$server" 2>/dev/null
    wait "$server" 2>/dev/null
    server=
done
exit 1
