#!/usr/bin/env python3
"""Wraps a PNG picture as a Windows icon file with one image, stored as PNG
(which Windows reads since Vista, and Wine too), so that the button glyphs
keep their alpha channel. Usage: png-to-ico.py PICTURE.png ICON.ico"""
import struct
import sys

def main(source, target):
    png = open(source, "rb").read()
    if png[:8] != b"\x89PNG\r\n\x1a\n" or png[12:16] != b"IHDR":
        sys.exit(f"{source} is not a PNG picture")
    width, height = struct.unpack(">II", png[16:24])
    if not (0 < width <= 256 and 0 < height <= 256):
        sys.exit(f"{source} is too large for an icon")
    header = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(png), 6 + 16)
    with open(target, "wb") as out:
        out.write(header + entry + png)

if __name__ == "__main__":
    main(*sys.argv[1:])
