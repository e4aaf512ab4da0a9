#!/usr/bin/env python3
"""Makes 16 x 16 pictures from their text source: 32-bit with straight alpha,
or, when the source has a line "keyed <red> <green> <blue>", 24-bit pictures
whose transparent pixels are magenta and whose half-covered pixels are mixed
with that background colour.

usage: make-pictures.py SOURCE_FILE OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

SIZE = 16
COVER = {".": 0, "+": 128, "#": 255}


MAGENTA = (255, 0, 255)


def read_pictures(path):
    pictures = {}
    current = None
    background = None
    for line in path.read_text().splitlines():
        if line.startswith("#") and current is None or not line:
            continue
        if line.startswith("keyed "):
            background = tuple(int(part) for part in line.split()[1:])
        elif line.startswith("picture "):
            name, red, green, blue = line.split()[1:]
            current = (name, (int(red), int(green), int(blue)))
            pictures[current] = []
        elif current is not None:
            pictures[current].append(line)
    for (name, _), rows in pictures.items():
        if len(rows) != SIZE or any(len(row) != SIZE or set(row) - set(COVER) for row in rows):
            raise SystemExit(f"{path}: {name} is not {SIZE} x {SIZE} of '#', '+' and '.'")
    return pictures, background


def bmp_file(rows, colour):
    red, green, blue = colour
    bits = bytearray()
    for row in reversed(rows):  # bottom-up
        for mark in row:
            alpha = COVER[mark]
            bits += bytes((blue, green, red, alpha)) if alpha else bytes(4)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


def keyed_bmp_file(rows, colour, background):
    bits = bytearray()
    for row in reversed(rows):  # bottom-up, rows padded to 4 bytes
        line = bytearray()
        for mark in row:
            alpha = COVER[mark]
            if not alpha:
                red, green, blue = MAGENTA
            else:
                red, green, blue = (
                    (c * alpha + b * (255 - alpha)) // 255 for c, b in zip(colour, background))
            line += bytes((blue, green, red))
        line += bytes(-len(line) % 4)
        bits += line
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    pictures, background = read_pictures(source)
    for (name, colour), rows in pictures.items():
        data = keyed_bmp_file(rows, colour, background) if background else bmp_file(rows, colour)
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


main()
