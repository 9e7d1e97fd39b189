#!/usr/bin/env python3
"""Checks the icon that X windows show in their title bar and in the task
switcher (their _NET_WM_ICON) against a one-image 32 x 32, 16-colour .ico:
the same pixels, transparent where the icon is.

Usage: wm-icon.py ICO_FILE WINDOW_ID...  (exit code 0 when all match)"""
import struct
import subprocess
import sys


def read_ico(path):
    """The icon's pixels, row by row from the top: (r, g, b) or None where transparent."""
    data = open(path, 'rb').read()
    _, kind, count = struct.unpack_from('<HHH', data, 0)
    assert kind == 1 and count >= 1, 'not an icon'
    width, height, _, _, _, _, _, offset = struct.unpack_from('<BBBBHHII', data, 6)
    header_size, _, _, _, bits = struct.unpack_from('<IiiHH', data, offset)
    assert (width, height, bits) == (32, 32, 4), 'not a 32 x 32 16-colour image'
    palette_at = offset + header_size
    palette = [struct.unpack_from('<BBBx', data, palette_at + 4 * i)[::-1] for i in range(16)]
    colours_at = palette_at + 64
    mask_at = colours_at + 32 * 32 // 2
    pixels = []
    for row in range(32):
        source = 31 - row  # stored from the bottom up
        line = []
        for column in range(32):
            byte = data[colours_at + source * 16 + column // 2]
            index = byte >> 4 if column % 2 == 0 else byte & 0x0F
            transparent = data[mask_at + source * 4 + column // 8] >> (7 - column % 8) & 1
            line.append(None if transparent else palette[index])
        pixels.append(line)
    return pixels


def window_icons(window):
    """Each image of the window's _NET_WM_ICON as (width, height, ARGB values)."""
    output = subprocess.run(['xprop', '-id', window, '-notype', '32c', '_NET_WM_ICON'],
                            capture_output=True, text=True).stdout
    if '=' not in output:
        return []
    values = [int(value) for value in output.split('=', 1)[1].replace(',', ' ').split()]
    images = []
    while len(values) >= 2:
        width, height = values[0], values[1]
        images.append((width, height, values[2:2 + width * height]))
        values = values[2 + width * height:]
    return images


def matches(expected, argb):
    for row in range(32):
        for column in range(32):
            value = argb[row * 32 + column]
            alpha = value >> 24
            want = expected[row][column]
            if want is None:
                if alpha != 0:
                    return False
            elif alpha != 0xFF or ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF) != want:
                return False
    return True


def main():
    expected = read_ico(sys.argv[1])
    failed = False
    for window in sys.argv[2:]:
        images = window_icons(window)
        sizes = ' '.join(f'{w}x{h}' for w, h, _ in images) or 'none'
        if not any(w == 32 and h == 32 and matches(expected, argb) for w, h, argb in images):
            print(f'window {window}: not the game icon (images: {sizes})')
            failed = True
    sys.exit(1 if failed else 0)


main()
