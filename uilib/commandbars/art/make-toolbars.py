#!/usr/bin/env python3
"""Makes toolbar resources from a toolbar list (the library's own, the
demonstration's): for each toolbar a toolbar resource (version, image width
and height, entry count, command ids as 16-bit values) and a 24-bit bitmap
with one picture per command, a coloured square with a dark frame on the
button face (192, 192, 192), which the image strips take as transparent.

usage: make-toolbars.py TOOLBAR_LIST OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

FACE = (192, 192, 192)


def read_toolbars(path):
    toolbars = []
    for line in path.read_text().splitlines():
        words = line.split()
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "toolbar":
            toolbars.append({"name": words[1], "size": (int(words[2]), int(words[3])), "entries": []})
        elif words[0] == "0":
            toolbars[-1]["entries"].append((0, None))
        else:
            toolbars[-1]["entries"].append((int(words[0]), tuple(int(v) for v in words[1:4])))
    return toolbars


def picture(colour, width, height):
    dark = tuple(v // 2 for v in colour)
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            inside = 2 <= x < width - 2 and 2 <= y < height - 2
            edge = inside and (x in (2, width - 3) or y in (2, height - 3))
            row.append(dark if edge else colour if inside else FACE)
        rows.append(row)
    return rows


def bitmap(pictures, width, height):
    total = width * len(pictures)
    stride = (total * 3 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        line = bytearray()
        for rows in pictures:
            for red, green, blue in rows[y]:
                line += bytes((blue, green, red))
        pixels += line + bytes(stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, total, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header)) + header + pixels


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    for toolbar in read_toolbars(source):
        width, height = toolbar["size"]
        ids = [command for command, _ in toolbar["entries"]]
        resource = struct.pack(f"<4H{len(ids)}H", 1, width, height, len(ids), *ids)
        (output / f"{toolbar['name']}.bin").write_bytes(resource)
        pictures = [picture(colour, width, height) for command, colour in toolbar["entries"] if command]
        (output / f"{toolbar['name']}.bmp").write_bytes(bitmap(pictures, width, height))


main()
