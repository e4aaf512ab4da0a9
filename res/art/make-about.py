#!/usr/bin/env python3
"""Makes the two pictures of the splash and About windows, 24-bit:
about-banner.bmp, a blue band with a light waveform across it (the program's
mark), and about-side.bmp, a small square of the same waveform on white.

usage: make-about.py OUTPUT_FOLDER
"""
import math
import struct
import sys
from pathlib import Path

BLUE = (40, 85, 130)
LIGHT = (190, 215, 240)
WHITE = (255, 255, 255)


def wave(x, width, height):
    """The waveform's height above the middle at column x: a decaying tone."""
    t = x / width
    return height * 0.38 * math.exp(-2.2 * t) * math.sin(2 * math.pi * 9 * t)


def picture(width, height, background, ink):
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            middle = height / 2
            amplitude = abs(wave(x, width, height))
            inside = abs(y - middle) <= amplitude + 0.5
            row.append(ink if inside else background)
        rows.append(row)
    return rows


def bmp_file(rows):
    height, width = len(rows), len(rows[0])
    bits = bytearray()
    for row in reversed(rows):  # bottom-up, rows padded to 4 bytes
        line = bytearray()
        for red, green, blue in row:
            line += bytes((blue, green, red))
        line += bytes(-len(line) % 4)
        bits += line
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


def main():
    output = Path(sys.argv[1])
    output.mkdir(parents=True, exist_ok=True)
    for name, data in (("about-banner.bmp", bmp_file(picture(300, 60, BLUE, LIGHT))),
                       ("about-side.bmp", bmp_file(picture(48, 48, WHITE, BLUE)))):
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


if __name__ == "__main__":
    main()
