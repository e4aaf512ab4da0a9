#!/usr/bin/env python3
"""Makes the renderer tests' synthetic skins: 6 x 6 cells whose every pixel
tells its part (column and row band of 2 pixels: corner, side or interior)
and its state, three states stacked (stacked.bmp) or side by side (row.bmp).

usage: make-test-skins.py OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

CELL, STATES = 6, 3


def colour(x, y, state):
    # Must match PartColour in ControlRendererTest.cpp.
    return (40 + 80 * (x // 2), 40 + 80 * (y // 2), 10 + 50 * state)


def bmp(width, height, pixel):
    bits = bytearray()
    for y in reversed(range(height)):
        for x in range(width):
            r, g, b = pixel(x, y)
            bits += bytes((b, g, r, 255))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 54 + len(bits), 0, 0, 54) + info + bits


out = Path(sys.argv[1])
out.mkdir(parents=True, exist_ok=True)
(out / "stacked.bmp").write_bytes(bmp(CELL, CELL * STATES, lambda x, y: colour(x, y % CELL, y // CELL)))
(out / "row.bmp").write_bytes(bmp(CELL * STATES, CELL, lambda x, y: colour(x % CELL, y, x // CELL)))
