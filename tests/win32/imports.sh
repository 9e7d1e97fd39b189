#!/usr/bin/env bash
# Checks that the Windows program needs only DLLs that come with Windows.
# Usage: imports.sh PATH/TO/Project1.exe
set -euo pipefail
exe=$1
if [ ! -f "$exe" ]; then
    what="$exe is missing: build it with 'cmake --preset windows && cmake --build --preset windows'"
    [ "${REQUIRE_WINDOWS_BUILD:-0}" = 1 ] && { echo "FAIL: $what" >&2; exit 1; }
    echo "SKIP: $what"
    exit 77
fi
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
echo "Imports:" $imports
system="kernel32.dll user32.dll gdi32.dll shell32.dll ole32.dll oleaut32.dll advapi32.dll comctl32.dll msvcrt.dll"
for dll in $imports; do
    grep -qw "$dll" <<<"$system" || { echo "FAIL: imports $dll, which does not come with Windows" >&2; exit 1; }
done
# The runtimes are linked in: no MinGW DLL may be needed.
! grep -Eq 'libstdc|libgcc|libwinpthread' <<<"$imports" || { echo "FAIL: needs a MinGW runtime DLL" >&2; exit 1; }
echo "1 passed, 0 failed"
