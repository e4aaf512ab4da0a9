#!/usr/bin/env python3
"""Makes image strips from their text source.

usage: make-strips.py SOURCE_FILE OUTPUT_FOLDER

After "strip <file>" come "colour <mark> <red> <green> <blue>" lines and then
16 rows of equal length; '.' is transparent. A strip is 24 bits with magenta
where transparent, or, as "strip <file> alpha", 32 bits with straight alpha
(what toolbars draw by).
"""
import struct
import sys
from pathlib import Path

HEIGHT = 16
MAGENTA = (255, 0, 255)


def read_strips(path):
    strips = {}
    current = None
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "strip":
            current = {"colours": {".": MAGENTA}, "rows": [], "alpha": words[2:] == ["alpha"]}
            strips[words[1]] = current
        elif words[0] == "colour":
            current["colours"][words[1]] = tuple(int(value) for value in words[2:5])
        else:
            current["rows"].append(line)
    for name, strip in strips.items():
        rows = strip["rows"]
        if len(rows) != HEIGHT or len({len(row) for row in rows}) != 1 or set("".join(rows)) - set(strip["colours"]):
            raise SystemExit(f"{path}: {name} needs {HEIGHT} rows of equal length in its own colours")
    return strips


def bmp_file(strip):
    rows = strip["rows"]
    width = len(rows[0])
    depth = 32 if strip["alpha"] else 24
    stride = (width * depth // 8 + 3) // 4 * 4
    bits = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for mark in row:
            red, green, blue = strip["colours"][mark]
            if not strip["alpha"]:
                line += bytes((blue, green, red))
            else:
                line += bytes((0, 0, 0, 0)) if mark == "." else bytes((blue, green, red, 255))
        bits += line + bytes(stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, HEIGHT, 1, depth, 0, len(bits), 2835, 2835, 0, 0)
    offset = 14 + len(info)
    return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for name, strip in read_strips(source).items():
        data = bmp_file(strip)
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)


main()
