#!/usr/bin/env python3
"""Makes the main window's toolbar resources and their pictures from a
drawing list.

usage: make-toolbars.py SOURCE_FILE OUTPUT_FOLDER

"colour <name> <red> <green> <blue>" names a colour. "glyph <command id>"
starts a 16 x 16 picture drawn by the lines after it, in order:
  rect X0 Y0 X1 Y1 COLOUR      a filled rectangle, both corners included
  frame X0 Y0 X1 Y1 COLOUR     its outline
  poly X,Y X,Y ... COLOUR      a filled polygon
  disc CX CY R COLOUR          a filled circle
  ring CX CY R COLOUR          a circle's outline
  line X0 Y0 X1 Y1 COLOUR      a one-pixel line
  text X Y LETTERS COLOUR      letters of a 3 x 5 font, one column apart
"toolbar <file> <command id or 0 for a separator> ..." writes <file>.bin
(version 1, image size 16 x 16, the ids) and <file>.bmp (32 bits with
straight alpha, the glyphs of the non-separator ids in order).
"""
import struct
import sys
from pathlib import Path

SIZE = 16

FONT = {
    "A": ["010", "101", "111", "101", "101"], "B": ["110", "101", "110", "101", "110"],
    "C": ["011", "100", "100", "100", "011"], "D": ["110", "101", "101", "101", "110"],
    "E": ["111", "100", "110", "100", "111"], "F": ["111", "100", "110", "100", "100"],
    "G": ["011", "100", "101", "101", "011"], "H": ["101", "101", "111", "101", "101"],
    "I": ["111", "010", "010", "010", "111"], "L": ["100", "100", "100", "100", "111"],
    "M": ["101", "111", "111", "101", "101"], "N": ["110", "101", "101", "101", "101"],
    "O": ["010", "101", "101", "101", "010"], "P": ["110", "101", "110", "100", "100"],
    "Q": ["010", "101", "101", "111", "011"], "R": ["110", "101", "110", "101", "101"],
    "S": ["011", "100", "010", "001", "110"], "T": ["111", "010", "010", "010", "010"],
    "U": ["101", "101", "101", "101", "111"], "V": ["101", "101", "101", "101", "010"],
    "W": ["101", "101", "111", "111", "101"], "X": ["101", "101", "010", "101", "101"],
    "Y": ["101", "101", "010", "010", "010"], "Z": ["111", "001", "010", "100", "111"],
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["110", "001", "010", "100", "111"], "3": ["110", "001", "010", "001", "110"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "110", "001", "110"],
    "6": ["011", "100", "110", "101", "010"], "7": ["111", "001", "010", "010", "010"],
    "8": ["010", "101", "010", "101", "010"], "+": ["000", "010", "111", "010", "000"],
    "-": ["000", "000", "111", "000", "000"], "%": ["101", "001", "010", "100", "101"],
}


class Picture:
    def __init__(self):
        self.pixels = [[None] * SIZE for _ in range(SIZE)]

    def put(self, x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, colour)

    def frame(self, x0, y0, x1, y1, colour):
        for x in range(x0, x1 + 1):
            self.put(x, y0, colour)
            self.put(x, y1, colour)
        for y in range(y0, y1 + 1):
            self.put(x0, y, colour)
            self.put(x1, y, colour)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.put(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def poly(self, points, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(points, x + 0.5, y + 0.5):
                    self.put(x, y, colour)
        for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
            self.line(xa, ya, xb, yb, colour)

    def disc(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r + r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, colour):
        for y in range(SIZE):
            for x in range(SIZE):
                if abs(((x - cx) ** 2 + (y - cy) ** 2) ** 0.5 - r) < 0.6:
                    self.put(x, y, colour)

    def text(self, x, y, letters, colour):
        for letter in letters:
            for row, bits in enumerate(FONT[letter]):
                for column, bit in enumerate(bits):
                    if bit == "1":
                        self.put(x + column, y + row, colour)
            x += 4


def inside(points, x, y):
    result = False
    for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
        if (ya > y) != (yb > y) and x < xa + (y - ya) * (xb - xa) / (yb - ya):
            result = not result
    return result


def read_source(path):
    colours, glyphs, toolbars = {}, {}, []
    current = None
    for number, line in enumerate(path.read_text().splitlines(), 1):
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        try:
            kind, args = words[0], words[1:]
            if kind == "colour":
                colours[args[0]] = tuple(int(value) for value in args[1:4])
            elif kind == "glyph":
                current = glyphs[int(args[0])] = Picture()
            elif kind == "toolbar":
                toolbars.append((args[0], [int(value) for value in args[1:]]))
            elif kind == "poly":
                current.poly([tuple(int(v) for v in point.split(",")) for point in args[:-1]], colours[args[-1]])
            elif kind == "text":
                current.text(int(args[0]), int(args[1]), args[2], colours[args[3]])
            else:
                getattr(current, kind)(*(int(value) for value in args[:-1]), colours[args[-1]])
        except (KeyError, ValueError, AttributeError, TypeError, IndexError) as error:
            raise SystemExit(f"{path}:{number}: {error}")
    return glyphs, toolbars


def bitmap(pictures):
    width = SIZE * len(pictures)
    pixels = bytearray()
    for y in reversed(range(SIZE)):  # bottom-up
        for picture in pictures:
            for colour in picture.pixels[y]:
                pixels += bytes((0, 0, 0, 0)) if colour is None else bytes((colour[2], colour[1], colour[0], 255))
    header = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 32, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    glyphs, toolbars = read_source(source)
    for name, ids in toolbars:
        missing = [command for command in ids if command and command not in glyphs]
        if missing:
            raise SystemExit(f"{source}: toolbar {name} has no glyph for {missing}")
        (output / f"{name}.bin").write_bytes(struct.pack(f"<4H{len(ids)}H", 1, SIZE, SIZE, len(ids), *ids))
        (output / f"{name}.bmp").write_bytes(bitmap([glyphs[command] for command in ids if command]))


main()
