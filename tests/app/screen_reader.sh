#!/usr/bin/env bash
# Plays a whole game with the Orca screen reader running, on a real X display
# with the accessibility bus, and checks what Orca says (see screen_reader.py).
# Usage: screen_reader.sh PATH/TO/Project1
set -euo pipefail
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 xvfb-run -a -s "-screen 0 1024x768x24" \
    dbus-run-session -- "$0" "$@"
work=$(mktemp -d)
trap 'pkill -P $$ 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
orca --replace --debug-file="$work/orca.log" >"$work/orca.out" 2>&1 &
orca=$!
# Orca writes its log in blocks, so its readiness shows on the bus instead:
# it is an accessible application itself.
for _ in $(seq 300); do
    /usr/bin/python3 -c 'import pyatspi, sys; sys.exit(0 if any(a and a.name == "orca" for a in pyatspi.Registry.getDesktop(0)) else 1)' 2>/dev/null && break
    kill -0 "$orca" 2>/dev/null || { echo "FAIL: Orca ended" >&2; cat "$work/orca.out" >&2; exit 1; }
    sleep 0.1
done
sleep 2
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$1" "$work/orca.log"
