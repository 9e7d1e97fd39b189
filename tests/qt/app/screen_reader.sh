#!/usr/bin/env bash
# Plays a whole game with the Orca screen reader running, on a real X display
# with its own session bus and accessibility bus, and checks what Orca says
# (see screen_reader.py, which starts Orca and the game).
# Usage: screen_reader.sh PATH/TO/Project1
set -euo pipefail
[ -n "${INNER_DISPLAY_RUN:-}" ] || exec env INNER_DISPLAY_RUN=1 "$(dirname "${BASH_SOURCE[0]}")/../../own-display.sh" 1024x768x24 \
    dbus-run-session -- "$0" "$@"
work=$(mktemp -d)
bus=
trap '[ -n "$bus" ] && kill "$bus" 2>/dev/null; rm -rf "$work"' EXIT
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
/usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
bus=$!
/usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$1"
