#!/usr/bin/env bash
# Checks a release folder (scripts/release.sh): the checksums hold; the Debian
# package holds the stripped, hardened program and its files in the usual
# modes; the Windows program and installer ask Windows for address-space
# randomization (64-bit) and non-executable data, and the zip holds the
# program and its fonts, sorted; the program loads on Windows 7 SP1; the site's archive has the page at its top
# folder, every entry owned by root with one time, and a gzip header with no
# name or time.
# Usage: check.sh RELEASE_DIR
set -euo pipefail
release=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
version=1.0.1.0
deb=$release/guess-the-number_${version}_amd64.deb
installer=$release/GuessTheNumber-$version-win64.exe
zip=$release/GuessTheNumber-$version-win64.zip
site=$release/guess-the-number-site-$version.tar.gz

(cd "$release" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"
for file in "$deb" "$installer" "$zip" "$site"; do
    grep -q "  $(basename "$file")\$" "$release/SHA256SUMS" || fail "SHA256SUMS does not list $(basename "$file")"
done

# The Debian package: the program where the desktop entry points, stripped
# (a Release build has no debug information either), with Debian's hardening.
listing=$(dpkg-deb -c "$deb")
grep -Eq '^-rwxr-xr-x root/root .* \./usr/games/Project1$' <<<"$listing" || fail "the package lacks /usr/games/Project1 (rwxr-xr-x)"
! grep -Ev '^(drwxr-xr-x|-rw-r--r--|-rwxr-xr-x) root/root ' <<<"$listing" || fail "entries in other modes or owners"
dpkg-deb -x "$deb" "$work/deb"
program=$work/deb/usr/games/Project1
sections=$(readelf -SW "$program")
! grep -Eq '\.(symtab|debug_[a-z]+) ' <<<"$sections" || fail "the program is not stripped"
# Debian 12's own start-up objects carry no control-flow marking, so no
# program linked there can pass that one check (not even /usr/bin/ls).
hardening-check --nocfprotection "$program" || fail "the program in the package is not hardened"

# The Windows program (from the zip) and the installer: the PE header's
# DllCharacteristics, and whether the image can be moved at all (relocations).
python3 - "$zip" "$installer" "$version" <<'PY' || fail "Windows files"
import struct, sys, zipfile
zip_path, installer_path, version = sys.argv[1:4]
top = f"GuessTheNumber-{version}-win64/"
FLAGS = {0x0020: "HIGH_ENTROPY_VA", 0x0040: "DYNAMIC_BASE", 0x0100: "NX_COMPAT"}


def pe(data, what):
    at = struct.unpack_from("<I", data, 0x3C)[0]
    assert data[at:at + 4] == b"PE\0\0", f"{what}: not a PE file"
    characteristics = struct.unpack_from("<H", data, at + 22)[0]
    optional = at + 24
    assert struct.unpack_from("<H", data, optional)[0] == 0x20B, f"{what}: not a 64-bit image"
    dll = struct.unpack_from("<H", data, optional + 70)[0]
    relocations = struct.unpack_from("<II", data, optional + 112 + 8 * 5)[1]
    has = [name for bit, name in FLAGS.items() if dll & bit]
    movable = not characteristics & 0x0001 and relocations > 0
    print(f"{what}: DllCharacteristics {dll:#06x} ({' '.join(has)}), "
          + (f"relocations {relocations} bytes" if movable else "no relocations: loaded at its fixed base"))
    missing = [name for bit, name in FLAGS.items() if not dll & bit]
    assert not missing, f"{what} lacks {', '.join(missing)}"
    return movable


with zipfile.ZipFile(zip_path) as archive:
    names = archive.namelist()
    expected = sorted(top + name for name in ["Project1.exe", "License.txt", "sserifer.fon", "LiberationSans-Regular.ttf",
                                              "LiberationSans-Bold.ttf", "Fonts-LGPL-2.1.txt", "Fonts-Liberation-OFL.txt"])
    assert names == expected, f"the zip holds {names}"
    assert archive.testzip() is None, "a damaged member in the zip"
    program = archive.read(top + "Project1.exe")
assert pe(program, "Project1.exe"), "Project1.exe cannot be moved, so it is not randomized"
# Debian's NSIS stubs are linked without relocations: Windows honours the
# installer's flags for its data, but loads its code at the fixed base.
pe(open(installer_path, "rb").read(), "the installer")
PY

# The Windows program loads on Windows 7 SP1: its header and every import.
unzip -q -d "$work/zip" "$zip" "GuessTheNumber-$version-win64/Project1.exe"
python3 "$(dirname "${BASH_SOURCE[0]}")/../win32/floor.py" "$work/zip/GuessTheNumber-$version-win64/Project1.exe" \
    || fail "the Windows program needs a newer Windows than 7 SP1"

# The site's archive.
head=$(od -An -tx1 -N10 "$site" | tr -d ' \n')
[ "${head:0:6}" = 1f8b08 ] || fail "the site's archive is not gzip"
[ "${head:6:2}" = 00 ] || fail "the gzip header carries a name or comment (flags ${head:6:2})"
[ "${head:8:8}" = 00000000 ] || fail "the gzip header carries a time"
tar -tvzf "$site" --numeric-owner >"$work/site.txt"
top=guess-the-number-site-$version/
for file in index.html sw.js manifest.webmanifest fonts/LICENSE.txt; do
    grep -q " $top$file\$" "$work/site.txt" || fail "the site lacks $file"
done
! grep -Ev "^(drwxr-xr-x|-rw-r--r--) 0/0 " "$work/site.txt" || fail "site entries in other modes or owners"
[ "$(awk '{print $4, $5}' "$work/site.txt" | sort -u | wc -l)" = 1 ] || fail "the site's entries have different times"
tar -tzf "$site" >"$work/names.txt"
LC_ALL=C sort -c "$work/names.txt" || fail "the site's entries are not in byte order"
! grep -v "^$top" "$work/names.txt" || fail "entries outside $top"
echo "1 passed, 0 failed"
