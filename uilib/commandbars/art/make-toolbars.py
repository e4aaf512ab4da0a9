#!/usr/bin/env python3
"""Makes toolbar resources from a toolbar list (the library's own, the
demonstration's): for each toolbar a toolbar resource (version, image width
and height, entry count, command ids as 16-bit values) and a 24-bit bitmap
with one picture per command on the button face (192, 192, 192), which the
image strips take as transparent.

An entry's picture is either a colour (red green blue), drawn as a coloured
square with a dark frame, or the name of a "picture" block of the list: one
text row per pixel row, each character a colour of the list's "colour"
lines ("colour CHAR R G B R G B": the high-colour value, then the value
of the 16-colour palette; "." is the button face). A toolbar line that ends
with "highcolour" gets both strips: NAME.bmp in the 16 colours (4 bits a
pixel) and NAME-hc.bmp in the high colours (24 bits).

usage: make-toolbars.py TOOLBAR_LIST OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

FACE = (192, 192, 192)


# The standard 16-colour palette of the plain strips.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def read_list(path):
    """The toolbars, the drawn pictures by name and the colours by character."""
    toolbars, pictures, colours = [], {}, {".": (FACE, FACE)}
    rows = None
    for line in path.read_text().splitlines():
        words = line.split()
        # The rows of a picture follow its line: one word each, never a number.
        if rows is not None and len(words) == 1 and not words[0][0].isdigit() and not line.startswith("#"):
            rows.append(words[0])
            continue
        rows = None
        if not words or words[0].startswith("#"):
            continue
        if words[0] == "toolbar":
            toolbars.append({"name": words[1], "size": (int(words[2]), int(words[3])), "entries": [],
                             "highcolour": words[4:5] == ["highcolour"]})
        elif words[0] == "colour":
            values = tuple(int(v) for v in words[2:8])
            if values[3:] not in PALETTE16:
                raise SystemExit(f"{path}: colour {words[1]}: {values[3:]} is not a 16-colour value")
            colours[words[1]] = (values[:3], values[3:])
        elif words[0] == "picture":
            rows = pictures.setdefault(words[1], [])
        elif words[0] == "0":
            toolbars[-1]["entries"].append((0, None))
        elif len(words) == 2:
            toolbars[-1]["entries"].append((int(words[0]), words[1]))
        else:
            toolbars[-1]["entries"].append((int(words[0]), tuple(int(v) for v in words[1:4])))
    return toolbars, pictures, colours


def drawn(rows, colours, width, height, plain):
    if len(rows) != height or any(len(row) != width or set(row) - set(colours) for row in rows):
        raise SystemExit(f"a picture is not {width} x {height} of the listed colours")
    return [[colours[mark][1 if plain else 0] for mark in row] for row in rows]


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


def bitmap4(pictures, width, height):
    total = width * len(pictures)
    stride = ((total + 1) // 2 + 3) & ~3
    pixels = bytearray()
    for y in reversed(range(height)):
        indexes = [PALETTE16.index(pixel) for rows in pictures for pixel in rows[y]] + [0]
        line = bytes((indexes[x] << 4) | indexes[x + 1] for x in range(0, total, 2))
        pixels += line + bytes(stride - len(line))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    header = struct.pack("<IiiHHIIiiII", 40, total, height, 1, 4, 0, len(pixels), 2835, 2835, 16, 0)
    offset = 14 + len(header) + len(table)
    return struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset) + header + table + pixels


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
    toolbars, drawings, colours = read_list(source)
    for toolbar in toolbars:
        width, height = toolbar["size"]
        ids = [command for command, _ in toolbar["entries"]]
        resource = struct.pack(f"<4H{len(ids)}H", 1, width, height, len(ids), *ids)
        (output / f"{toolbar['name']}.bin").write_bytes(resource)

        def pictures(plain):
            return [drawn(drawings[art], colours, width, height, plain) if isinstance(art, str)
                    else picture(art, width, height) for command, art in toolbar["entries"] if command]

        if toolbar["highcolour"]:
            (output / f"{toolbar['name']}.bmp").write_bytes(bitmap4(pictures(True), width, height))
            (output / f"{toolbar['name']}-hc.bmp").write_bytes(bitmap(pictures(False), width, height))
        else:
            (output / f"{toolbar['name']}.bmp").write_bytes(bitmap(pictures(False), width, height))


main()
