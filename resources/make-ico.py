#!/usr/bin/env python3
"""Writes icon.ico, the Windows program icon: one 32 x 32 image in the 16
standard Windows colours, transparent where icon-32.png is.

Reads the pixels through ImageMagick; run from make-images.sh."""
import struct
import subprocess
import sys

SIZE = 32
# The standard 16-colour palette, as (red, green, blue).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


def nearest(red, green, blue):
    return min(range(len(PALETTE)),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(PALETTE[i], (red, green, blue))))


def main(source, target):
    rgba = subprocess.run(["convert", source, "-depth", "8", "rgba:-"],
                          check=True, capture_output=True).stdout
    if len(rgba) != SIZE * SIZE * 4:
        sys.exit(f"{source} is not {SIZE} x {SIZE}")
    colours, mask = bytearray(), bytearray()
    for y in reversed(range(SIZE)):  # bitmaps run bottom-up
        row = [rgba[(y * SIZE + x) * 4:(y * SIZE + x) * 4 + 4] for x in range(SIZE)]
        indexes = [nearest(*p[:3]) if p[3] >= 128 else 0 for p in row]
        colours += bytes((indexes[x] << 4) | indexes[x + 1] for x in range(0, SIZE, 2))
        bits = 0
        for p in row:
            bits = (bits << 1) | (p[3] < 128)
        mask += bits.to_bytes(SIZE // 8, "big")
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 4, 0,
                         len(colours) + len(mask), 0, 0, 16, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    image = header + palette + colours + mask
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack(
        "<BBBBHHII", SIZE, SIZE, 16, 0, 1, 4, len(image), 6 + 16)
    with open(target, "wb") as out:
        out.write(directory + image)


if __name__ == "__main__":
    main(*sys.argv[1:3])
