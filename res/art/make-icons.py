#!/usr/bin/env python3
"""Makes the icons and cursors of the audio document core from the pixel art in icons.txt.

A cursor is written as a one-frame animated cursor (NAME.ani, resource type
RT_ANICURSOR), which LoadCursor loads as it loads a plain one: a program
that also links a library's plain cursors then has them in one resource
object, as the linker fails to merge RT_CURSOR entries of two objects.

usage: make-icons.py SOURCE_FILE OUTPUT_FOLDER

icons.txt holds blocks "icon NAME" or "cursor NAME HOTSPOT_X HOTSPOT_Y"
followed by 16 rows of 16 characters: '#' is the dark glyph colour, '.' is
transparent.
"""
import struct
import sys
from pathlib import Path

SIZE = 16
INK = (32, 32, 32)


def read_icons(path):
    icons, current = {}, None
    for line in path.read_text().splitlines():
        if line.startswith("icon "):
            current = (line.split()[1] + ".ico", None)
            icons[current] = []
        elif line.startswith("cursor "):
            name, x, y = line.split()[1:]
            current = (name + ".ani", (int(x), int(y)))
            icons[current] = []
        elif current is not None and line:
            icons[current].append(line)
    for name, rows in icons.items():
        if len(rows) != SIZE or any(len(r) != SIZE or set(r) - set("#.") for r in rows):
            raise SystemExit(f"{path}: icon {name} is not {SIZE} x {SIZE} of '#' and '.'")
    return icons


def icon_bytes(rows, hotspot):
    # 32-bit BGRA image, bottom-up, then a 1-bit AND mask (rows padded to 4 bytes).
    pixels = bytearray()
    mask = bytearray()
    for row in reversed(rows):
        bits = 0
        for x, ch in enumerate(row):
            if ch == "#":
                pixels += bytes((INK[2], INK[1], INK[0], 255))
            else:
                pixels += bytes((0, 0, 0, 0))
                bits |= 0x80000000 >> x
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = header + pixels + mask
    # A cursor's entry holds its hot spot where an icon's holds planes and bits.
    kind, first, second = (1, 1, 32) if hotspot is None else (2, hotspot[0], hotspot[1])
    directory = struct.pack("<HHH", 0, kind, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, first, second, len(image), 22)
    return directory + image


def riff_chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def animated_cursor(cursor_file):
    """A RIFF ACON holding the cursor file as its one frame."""
    # Size, frames, steps, width, height, bits, planes, rate (1/60 s), flags: frames are icon files.
    header = struct.pack("<9I", 36, 1, 1, 0, 0, 0, 0, 60, 1)
    frames = b"fram" + riff_chunk(b"icon", cursor_file)
    return riff_chunk(b"RIFF", b"ACON" + riff_chunk(b"anih", header) + riff_chunk(b"LIST", frames))


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for (name, hotspot), rows in read_icons(source).items():
        image = icon_bytes(rows, hotspot)
        (output / name).write_bytes(image if hotspot is None else animated_cursor(image))


main()
