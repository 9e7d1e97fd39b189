#!/usr/bin/env bash
# Compiles the generated Windows resource script with the MinGW resource
# compiler and checks the version block and the icon in the result.
# Usage: windows_resource.sh PATH/TO/Project1.rc ICON
set -euo pipefail
rc=$1
icon=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# windres calls the MinGW C compiler to preprocess; the host's cpp serves as well.
x86_64-w64-mingw32-windres --preprocessor=cpp --preprocessor-arg=-xc \
    --preprocessor-arg=-DRC_INVOKED -i "$rc" -O res -o "$out/Project1.res" || fail "windres"

python3 - "$out/Project1.res" "$icon" <<'PY' || fail "resource contents"
import struct, sys
res = open(sys.argv[1], "rb").read()
for text in ["041904E3", "FileVersion", "1.0.1.0", "ProductVersion", "1.0.0.0",
             "Comments", "Простенькая игра", "CompanyName", "FileDescription",
             "InternalName", "LegalCopyright", "LegalTrademarks", "OriginalFilename",
             "ProductName", "MAINICON"]:
    assert text.encode("utf-16-le") in res, f"missing {text}"
# The fixed part: signature, then file and product version 1.0.1.0 (as 1.0 / 1.0),
# operating system 32-bit Windows (4), file type application (1).
at = res.index(struct.pack("<I", 0xFEEF04BD))
fixed = struct.unpack("<13I", res[at:at + 52])
assert fixed[2:6] == (0x10000, 0x10000, 0x10000, 0x10000), fixed
assert fixed[8] == 4 and fixed[9] == 1, fixed
# Translation: Russian (0x419), code page 1251.
assert struct.pack("<HH", 0x419, 1251) in res, "translation"
# The icon: one 32 x 32 image in 16 colours.
ico = open(sys.argv[2], "rb").read()
width, height, colours, _, planes, bits = struct.unpack("<BBBBHH", ico[6:14])
assert (width, height, colours, bits) == (32, 32, 16, 4), (width, height, colours, bits)
PY
echo "1 passed, 0 failed"
