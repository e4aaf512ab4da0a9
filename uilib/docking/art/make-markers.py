#!/usr/bin/env python3
"""Draws the smart-docking marker images as 24-bit bitmaps.

usage: make-markers.py OUTPUT_FOLDER

Each side marker is a light tile with a small window picture and an arrow
pointing to the side the window would dock on; the centre marker shows a
window with two tabs. Magenta pixels are transparent.
"""
import struct
import sys
from pathlib import Path

MAGENTA = (255, 0, 255)
FACE_TOP = (252, 252, 252)
FACE_BOTTOM = (222, 226, 236)
WINDOW = (255, 255, 255)
TITLE = (47, 103, 190)
OUTLINE = (90, 100, 120)
ARROW = (40, 70, 150)


def canvas(width, height):
    rows = []
    for y in range(height):
        t = y / max(1, height - 1)
        face = tuple(round(a + (b - a) * t) for a, b in zip(FACE_TOP, FACE_BOTTOM))
        rows.append([face] * width)
    # Rounded corners: the outermost corner pixels are transparent.
    for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        rows[y][x] = MAGENTA
    return rows


def window(rows, left, top, width, height):
    for y in range(top, top + height):
        for x in range(left, left + width):
            edge = x in (left, left + width - 1) or y in (top, top + height - 1)
            rows[y][x] = OUTLINE if edge else (TITLE if y < top + 3 else WINDOW)


def arrow(rows, tip_x, tip_y, direction, size=4):
    """A filled triangle whose tip points in the direction (dx, dy)."""
    dx, dy = direction
    for step in range(size):
        for spread in range(-step, step + 1):
            x = tip_x - dx * step + (spread if dy else 0)
            y = tip_y - dy * step + (spread if dx else 0)
            rows[y][x] = ARROW


def side_marker(direction):
    dx, dy = direction
    width, height = (31, 29) if dx else (29, 31)
    rows = canvas(width, height)
    cx, cy = width // 2, height // 2
    if dx:
        window(rows, cx - 7 if dx > 0 else cx - 2, cy - 6, 10, 12)
        arrow(rows, width - 4 if dx > 0 else 3, cy, direction)
    else:
        window(rows, cx - 6, cy - 7 if dy > 0 else cy - 2, 12, 10)
        arrow(rows, cx, height - 4 if dy > 0 else 3, direction)
    return rows


def centre_marker():
    rows = canvas(25, 26)
    window(rows, 5, 4, 15, 14)
    for left in (5, 12):
        window(rows, left, 17, 7, 5)
    return rows


def bmp(rows):
    height, width = len(rows), len(rows[0])
    bits = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for r, g, b in row)
        bits += line + b"\0" * (-len(line) % 4)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 14 + len(info)) + info + bits


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    images = {
        "marker-left.bmp": side_marker((-1, 0)),
        "marker-right.bmp": side_marker((1, 0)),
        "marker-top.bmp": side_marker((0, -1)),
        "marker-bottom.bmp": side_marker((0, 1)),
        "marker-centre.bmp": centre_marker(),
    }
    for name, rows in images.items():
        (out / name).write_bytes(bmp(rows))


if __name__ == "__main__":
    main()
