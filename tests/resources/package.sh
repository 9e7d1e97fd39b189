#!/usr/bin/env bash
# Builds the Debian package from the build tree (or takes a built one, such
# as the release's) and checks it: lintian finds no errors, it depends on the
# libraries the program links, and it holds the program, its desktop files and
# its documents.
# Usage: package.sh BUILD_DIR|PACKAGE.deb
set -euo pipefail
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [[ $1 == *.deb ]]; then
    deb=$1
else
    cpack --config "$1/CPackConfig.cmake" -B "$out" >/dev/null
    deb=$(ls "$out"/*.deb)
fi
echo "Package: $(basename "$deb")"
lintian --fail-on error "$deb" || fail "lintian reports errors"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for needed in libqt6widgets6 qt6-qpa-plugins qt6-translations-l10n libcanberra0 libjpeg62-turbo sound-theme-freedesktop fonts-liberation2; do
    grep -q "$needed" <<<"$depends" || fail "does not depend on $needed"
done
# The native Wayland plug-in: GNOME's and KDE's players would get xcb on Xwayland without it.
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "does not recommend qt6-wayland (but «$(dpkg-deb -f "$deb" Recommends)»)"
[ "$(dpkg-deb -f "$deb" Version)" = 1.0.1.0 ] || fail "version is not 1.0.1.0"
description=$(dpkg-deb -f "$deb" Description)
expected="simple number guessing game
 The computer hides a whole number from 0 to 999 and the player guesses it.
 After each try the game says whether the guess is lower or higher, plays an
 alert sound and counts the attempts; a hit shows the number in green."
[ "$description" = "$expected" ] || fail "the package's description is not as written: $description"

contents=$(dpkg-deb -c "$deb")
for file in usr/games/Project1 usr/share/applications/ru.nordelsk.GuessTheNumber.desktop \
            usr/share/metainfo/ru.nordelsk.GuessTheNumber.metainfo.xml \
            usr/share/doc/guess-the-number/copyright usr/share/man/man6/Project1.6.gz; do
    grep -q " ./$file\$" <<<"$contents" || fail "the package lacks $file"
done
exec_line=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/applications/ru.nordelsk.GuessTheNumber.desktop |
    grep '^Exec=')
[ "$exec_line" = Exec=/usr/games/Project1 ] || fail "the desktop entry's command is not /usr/games/Project1: $exec_line"
echo "1 passed, 0 failed"
