#!/usr/bin/env python3
"""Makes the wizard buttons' 32-bit pictures (straight alpha) from their text source.

usage: make-pictures.py SOURCE_FILE OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

SIZE = 16
COVER = {".": 0, "+": 128, "#": 255}


def read_pictures(path):
    pictures = {}
    current = None
    for line in path.read_text().splitlines():
        if line.startswith("#") and current is None or not line:
            continue
        if line.startswith("picture "):
            name, red, green, blue = line.split()[1:]
            current = (name, (int(red), int(green), int(blue)))
            pictures[current] = []
        elif current is not None:
            pictures[current].append(line)
    for (name, _), rows in pictures.items():
        if len(rows) != SIZE or any(len(row) != SIZE or set(row) - set(COVER) for row in rows):
            raise SystemExit(f"{path}: {name} is not {SIZE} x {SIZE} of '#', '+' and '.'")
    return pictures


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


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for (name, colour), rows in read_pictures(source).items():
        data = bmp_file(rows, colour)
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


main()
