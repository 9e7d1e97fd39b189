#!/usr/bin/env bash
# Installs the build into a temporary root (DESTDIR) and checks what a Linux
# desktop reads there: the desktop entry and AppStream metadata validate, the
# icons have the sizes they claim, the program is hardened, and the installed
# program runs and closes with exit code 0 on a real display.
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
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "AppStream metadata"
grep -q 'release version="1.0.1.0"' "$share/metainfo/$id.metainfo.xml" || fail "metainfo release"

for png in "$share"/icons/hicolor/*x*/apps/$id.png; do
    claimed=$(basename "$(dirname "$(dirname "$png")")")
    actual=$(identify -format '%wx%h' "$png")
    [ "$claimed" = "$actual" ] || fail "$png is $actual, not $claimed"
done
svg=$share/icons/hicolor/scalable/apps/$id.svg
[ "$(identify -format '%wx%h' "$svg")" = 32x32 ] || fail "the scalable icon does not render at its 32x32 design size"

binary=$root/usr/bin/Project1
header=$(readelf -h "$binary"); segments=$(readelf -l "$binary")
dynamic=$(readelf -d "$binary"); symbols=$(readelf -W --dyn-syms "$binary")
grep -q 'Type:.*DYN' <<<"$header" || fail "not PIE"
grep -q GNU_RELRO <<<"$segments" || fail "no RELRO"
grep -Eq 'BIND_NOW|FLAGS.*NOW' <<<"$dynamic" || fail "RELRO is not full (no BIND_NOW)"
grep -q __stack_chk_fail <<<"$symbols" || fail "no stack protector"
grep -q '_chk@' <<<"${symbols//__stack_chk_fail/}" || fail "not fortified"
grep -Eq 'RPATH|RUNPATH' <<<"$dynamic" && fail "installed program carries a run path"

"$play" "$binary"
