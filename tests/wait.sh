# Waiting for an event, for the test scripts that drive other processes
# (sourced). A test waits for what it needs to see, never a fixed time.

# until_true SECONDS COMMAND...: runs the command until it succeeds; returns 1
# once SECONDS (times SLOWDOWN, for a program run under valgrind) have passed.
# Each try runs the command anew, so what it reads must be read inside it
# (a function), not in its arguments.
until_true() {
    local deadline=$((SECONDS + $(awk -v s="$1" -v f="${SLOWDOWN:-1}" 'BEGIN { print int(s * f) }')))
    shift
    until "$@"; do
        [ "$SECONDS" -le "$deadline" ] || return 1
        sleep 0.05
    done
}

# window_painted WINDOW FILE: takes the window's picture into FILE; true once
# the window has been painted (its ground is the forms' lavender).
window_painted() {
    import -window "$1" "$2" 2>/dev/null \
        && [ "$(convert "$2" -format '%[pixel:p{4,4}]' info: 2>/dev/null)" = 'srgb(205,206,254)' ]
}
