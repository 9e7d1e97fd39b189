#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks what a Linux
# desktop reads there: the desktop entry and AppStream metadata validate, the
# icons have the sizes they claim, hardening-check passes, and the installed
# program runs and closes with exit code 0 on a real display, also when its
# desktop entry's command is looked up with root's PATH.
# Usage: installed_files.sh BUILD_DIR REAL_DISPLAY_TEST
set -euo pipefail
build=$1
play=$2
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null
share=$root/usr/share
id=ru.nordelsk.GuessTheNumber
echo "Installed files:"; (cd "$root" && find . -type f | sort)

desktop-file-validate "$share/applications/$id.desktop" || fail "desktop entry"
grep -qx 'Name=Угадай число' "$share/applications/$id.desktop" || fail "desktop entry name"
# The menu shows the icon the entry names: one installed in both sizes.
icon=$(sed -n 's/^Icon=//p' "$share/applications/$id.desktop")
[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ] && [ -f "$share/icons/hicolor/32x32/apps/$icon.png" ] \
    || fail "the desktop entry names the icon '$icon', which is not installed"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
grep -q 'release version="1.0.1.0"' "$share/metainfo/$id.metainfo.xml" || fail "metainfo release"

for png in "$share"/icons/hicolor/*x*/apps/$id.png; do
    claimed=$(basename "$(dirname "$(dirname "$png")")")
    actual=$(identify -format '%wx%h' "$png")
    [ "$claimed" = "$actual" ] || fail "$png is $actual, not $claimed"
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
# Rendered by librsvg's own tool: ImageMagick reads SVG only through a
# delegate that a merely recommended package brings.
rsvg-convert -o "$root/icon.png" "$svg" || fail "the scalable icon does not render"
[ "$(identify -format '%wx%h' "$root/icon.png")" = 32x32 ] || fail "the scalable icon does not render at its 32x32 design size"

binary=$root/usr/games/Project1
# Debian 12's own start-up objects carry no control-flow marking, so no
# program linked there can pass that one check (not even /usr/bin/ls).
hardening-check --nocfprotection "$binary" || fail "the program is not hardened"
readelf -d "$binary" | grep -Eq 'RPATH|RUNPATH' && fail "installed program carries a run path"

grep -qx 'Exec=/usr/games/Project1' "$share/applications/$id.desktop" ||
    fail "the desktop entry does not name /usr/games/Project1: $(grep '^Exec=' "$share/applications/$id.desktop")"

"$play" "$binary"

# The desktop entry starts the program for every user: installed without a
# staging root, its Exec is looked up as a launcher does, with the PATH that
# root's login and sudo give, which lacks /usr/games.
cmake --install "$build" --prefix "$root/prefix" >/dev/null
command=$(sed -n 's/^Exec=//p' "$root/prefix/share/applications/$id.desktop")
started=$(env -i PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin sh -c "command -v $command") ||
    fail "root's PATH does not find the desktop entry's command '$command'"
[ "$started" = "$root/prefix/games/Project1" ] || fail "the desktop entry starts $started"
"$play" "$started"
