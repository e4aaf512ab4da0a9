#!/usr/bin/env python3
"""Makes the Cleaning Wizard's pictures from simple shapes: 32-bit BMPs with
straight alpha, each pixel's cover measured on a 4 x 4 grid.

usage: make-wizard-art.py SOURCE_FILE OUTPUT_FOLDER

The source holds "picture <file> <width> <height>" lines, each followed by
its shapes, drawn in order, one a line:
  rect X0 Y0 X1 Y1 R G B [RADIUS]
  circle X Y RADIUS R G B
  ring X Y RADIUS WIDTH R G B
  line X0 Y0 X1 Y1 WIDTH R G B
  poly R G B X Y X Y X Y ...
"""
import math
import struct
import sys
from pathlib import Path

GRID = 4


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    length = dx * dx + dy * dy
    t = 0 if length == 0 else max(0, min(1, ((px - x0) * dx + (py - y0) * dy) / length))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def inside_polygon(px, py, points):
    inside = False
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        if (y0 > py) != (y1 > py) and px < x0 + (py - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def shape_test(kind, numbers):
    """The shape's colour and a test of whether a point lies in it."""
    if kind == "rect":
        x0, y0, x1, y1, r, g, b = numbers[:7]
        radius = numbers[7] if len(numbers) > 7 else 0

        def test(px, py):
            cx = min(max(px, x0 + radius), x1 - radius)
            cy = min(max(py, y0 + radius), y1 - radius)
            return x0 <= px <= x1 and y0 <= py <= y1 and math.hypot(px - cx, py - cy) <= radius + 1e-9
        return (r, g, b), test
    if kind == "circle":
        x, y, radius, r, g, b = numbers
        return (r, g, b), lambda px, py: math.hypot(px - x, py - y) <= radius
    if kind == "ring":
        x, y, radius, width, r, g, b = numbers
        return (r, g, b), lambda px, py: abs(math.hypot(px - x, py - y) - radius) <= width / 2
    if kind == "line":
        x0, y0, x1, y1, width, r, g, b = numbers
        return (r, g, b), lambda px, py: segment_distance(px, py, x0, y0, x1, y1) <= width / 2
    if kind == "poly":
        r, g, b = numbers[:3]
        points = list(zip(numbers[3::2], numbers[4::2]))
        return (r, g, b), lambda px, py: inside_polygon(px, py, points)
    raise SystemExit(f"unknown shape {kind}")


def read_pictures(path):
    pictures = []
    for line in path.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "picture":
            pictures.append((words[1], int(words[2]), int(words[3]), []))
        else:
            pictures[-1][3].append(shape_test(words[0], [float(word) for word in words[1:]]))
    return pictures


def render(width, height, shapes):
    """Rows of (red, green, blue, alpha), top row first."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            red = green = blue = alpha = 0.0
            for sy in range(GRID):
                for sx in range(GRID):
                    px, py = x + (sx + 0.5) / GRID, y + (sy + 0.5) / GRID
                    colour = None
                    for shape_colour, test in shapes:
                        if test(px, py):
                            colour = shape_colour
                    if colour:
                        red, green, blue, alpha = red + colour[0], green + colour[1], blue + colour[2], alpha + 1
            if alpha:
                row.append((round(red / alpha), round(green / alpha), round(blue / alpha),
                            round(255 * alpha / GRID / GRID)))
            else:
                row.append((0, 0, 0, 0))
        rows.append(row)
    return rows


def bmp_file(width, height, rows):
    bits = bytearray()
    for row in reversed(rows):  # bottom-up
        for red, green, blue, alpha in row:
            bits += bytes((blue, green, red, alpha))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(bits), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for name, width, height, shapes in read_pictures(source):
        data = bmp_file(width, height, render(width, height, shapes))
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


if __name__ == "__main__":
    main()
