#!/usr/bin/env python3
"""Makes the UI library's bitmaps, cursors and icon from their text sources.

usage: make-artwork.py SOURCE_FOLDER OUTPUT_FOLDER
"""
import struct
import sys
from pathlib import Path

GLYPH = 9
GLYPH_COUNT = 36
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
# The standard 16-colour palette; black is entry 0, magenta entry 13.
PALETTE16 = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]


def read_glyphs(path):
    glyphs = {}
    current = None
    for line in path.read_text().splitlines():
        if not line or line.startswith("#") and current is None:
            continue
        if line.startswith("glyph "):
            current = int(line.split()[1])
            glyphs[current] = []
        elif current is not None:
            glyphs[current].append(line)
    if sorted(glyphs) != list(range(GLYPH_COUNT)):
        raise SystemExit(f"{path}: glyphs 0 to {GLYPH_COUNT - 1} are needed")
    for number, rows in glyphs.items():
        if len(rows) != GLYPH or any(len(row) != GLYPH or set(row) - set("#.") for row in rows):
            raise SystemExit(f"{path}: glyph {number} is not {GLYPH} x {GLYPH} of '#' and '.'")
    return glyphs


def glyph_strip(glyphs):
    """Rows from the top, each a list of RGB triples."""
    width = GLYPH * GLYPH_COUNT
    rows = [[MAGENTA] * width for _ in range(GLYPH)]
    for number, art in glyphs.items():
        for y, line in enumerate(art):
            for x, mark in enumerate(line):
                if mark == "#":
                    rows[y][number * GLYPH + x] = BLACK
    return rows


def padded(row_bytes):
    return row_bytes + b"\0" * (-len(row_bytes) % 4)


def bmp_file(info_and_bits, table_entries):
    header_size = 40
    offset = 14 + header_size + 4 * table_entries
    return struct.pack("<2sIHHI", b"BM", 14 + len(info_and_bits), 0, 0, offset) + info_and_bits


def info_header(width, height, bits, image_size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 2835, 2835, colours, 0)


def bmp24(rows):
    width, height = len(rows[0]), len(rows)
    bits = b"".join(padded(b"".join(bytes((b, g, r)) for r, g, b in row)) for row in reversed(rows))
    return bmp_file(info_header(width, height, 24, len(bits)) + bits, 0)


def bmp4(rows):
    width, height = len(rows[0]), len(rows)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    lines = []
    for row in reversed(rows):
        indexes = [PALETTE16.index(pixel) for pixel in row] + [0]
        packed = bytes((indexes[i] << 4) | (indexes[i + 1] if i + 1 < width else 0) for i in range(0, width, 2))
        lines.append(padded(packed))
    bits = b"".join(lines)
    return bmp_file(info_header(width, height, 4, len(bits), 16) + table + bits, 16)


BROWSE = 16
BROWSE_COUNT = 3
WHITE = (255, 255, 255)


def browse_strip(path):
    """The edit field's browse pictures side by side, rows from the top."""
    return picture_strip(path, BROWSE, BROWSE, BROWSE_COUNT)


EDIT_LIST_WIDTH, EDIT_LIST_HEIGHT, EDIT_LIST_COUNT = 13, 12, 4


# The editable list's buttons take light grey, which the 16-colour form maps
# to the button face, as their transparent colour.
LIGHT_GREY = (192, 192, 192)


def edit_list_pictures(path):
    """The editable list's caption button pictures, each its own rows."""
    strip = picture_strip(path, EDIT_LIST_WIDTH, EDIT_LIST_HEIGHT, EDIT_LIST_COUNT, LIGHT_GREY)
    return [[row[n * EDIT_LIST_WIDTH:(n + 1) * EDIT_LIST_WIDTH] for row in strip] for n in range(EDIT_LIST_COUNT)]


def picture_strip(path, width, height, count, transparent=MAGENTA, more_colours=None):
    """Pictures of '#', 'o', '.' (transparent) and the further marks side by side, rows from the top."""
    images, current = {}, None
    for line in path.read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        if line.startswith("image "):
            current = int(line.split()[1])
            images[current] = []
        elif current is not None:
            images[current].append(line)
    if sorted(images) != list(range(count)):
        raise SystemExit(f"{path}: images 0 to {count - 1} are needed")
    colours = {"#": BLACK, "o": WHITE, ".": transparent, **(more_colours or {})}
    rows = [[transparent] * (width * count) for _ in range(height)]
    for number, art in images.items():
        if len(art) != height or any(len(row) != width or set(row) - set(colours) for row in art):
            raise SystemExit(f"{path}: image {number} is not {width} x {height} of {''.join(colours)}")
        for y, line in enumerate(art):
            for x, mark in enumerate(line):
                rows[y][number * width + x] = colours[mark]
    return rows


TASKS_PANE, TASKS_PANE_COUNT, TASKS_PANE_BORDER = 12, 4, 2
DARK_GREEN = (0, 128, 0)


def tasks_pane_strips(path):
    """The tasks pane toolbar's pictures as drawn (12 x 12) and in a transparent border (16 x 16)."""
    small = picture_strip(path, TASKS_PANE, TASKS_PANE, TASKS_PANE_COUNT, LIGHT_GREY, {"g": DARK_GREEN})
    border = [LIGHT_GREY] * TASKS_PANE_BORDER
    large_width = (TASKS_PANE + 2 * TASKS_PANE_BORDER) * TASKS_PANE_COUNT
    blank = [[LIGHT_GREY] * large_width for _ in range(TASKS_PANE_BORDER)]
    large = [row[:] for row in blank]
    for row in small:
        line = []
        for n in range(TASKS_PANE_COUNT):
            line += border + row[n * TASKS_PANE:(n + 1) * TASKS_PANE] + border
        large.append(line)
    return small, large + [row[:] for row in blank]


def read_pictures(path):
    """Cursor, icon and small bitmap art: name -> (kind, hotspot, rows)."""
    pictures = {}
    current = None
    for line in path.read_text().splitlines():
        if current is None:
            if line.startswith(("cursor ", "icon ", "bitmap ")):
                words = line.split()
                hotspot = (int(words[3]), int(words[4])) if len(words) > 3 else (0, 0)
                current = (words[0], words[1], hotspot, [])
            continue
        if line == "end":
            kind, name, hotspot, rows = current
            pictures[name] = (kind, hotspot, rows)
            current = None
        else:
            if set(line) - set("#o.") or len(line) > 32:
                raise SystemExit(f"{path}: bad row {line!r} in {current[1]}")
            current[3].append(line)
    return pictures


def canvas(rows, size, scale=1):
    """size x size marks ('#', 'o' or '.') with the art in the top left."""
    grid = [["."] * size for _ in range(size)]
    for y, line in enumerate(rows):
        for x, mark in enumerate(line):
            for dy in range(scale):
                for dx in range(scale):
                    if y * scale + dy < size and x * scale + dx < size:
                        grid[y * scale + dy][x * scale + dx] = mark
    return grid


def mono_rows(grid, test):
    lines = []
    for row in reversed(grid):
        value = 0
        for x, mark in enumerate(row):
            if test(mark):
                value |= 1 << (len(row) - 1 - x)
        lines.append(padded(value.to_bytes(len(row) // 8, "big")))
    return b"".join(lines)


# The cursors' and icon's images go into the resources under fixed ids from
# this one on: a resource compiler numbers the images of its own cursors and
# icons from 1, so a program's own cursors and icons, compiled apart, would
# otherwise take the same ids as the library's when both are linked.
FIRST_IMAGE_ID = 16001


def cursor_image(grid, hotspot):
    """An RT_CURSOR resource: the hot spot, then the image and mask."""
    size = len(grid)
    table = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    xor = mono_rows(grid, lambda mark: mark == "o")
    mask = mono_rows(grid, lambda mark: mark == ".")
    bits = info_header(size, size * 2, 1, len(xor) + len(mask), 2) + table + xor + mask
    return struct.pack("<HH", *hotspot) + bits


def cursor_group(size, image, image_id):
    """An RT_GROUP_CURSOR resource naming its one image."""
    return struct.pack("<HHH", 0, 2, 1) + struct.pack("<HHHHIH", size, size * 2, 1, 1, len(image), image_id)


def icon_image(grid):
    size = len(grid)
    colours = {"#": 0, "o": 15, ".": 7}
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE16)
    lines = []
    for row in reversed(grid):
        indexes = [colours[mark] for mark in row]
        lines.append(padded(bytes((indexes[i] << 4) | indexes[i + 1] for i in range(0, size, 2))))
    xor = b"".join(lines)
    mask = mono_rows(grid, lambda mark: mark == ".")
    return info_header(size, size * 2, 4, len(xor) + len(mask), 16) + table + xor + mask


def icon_group(images, first_id):
    """An RT_GROUP_ICON resource naming its images, 16 and 32 pixels."""
    out = struct.pack("<HHH", 0, 1, len(images))
    for number, (image, size) in enumerate(zip(images, (16, 32))):
        out += struct.pack("<BBBBHHIH", size, size, 16, 0, 1, 4, len(image), first_id + number)
    return out


def main():
    source, output = Path(sys.argv[1]), Path(sys.argv[2])
    output.mkdir(parents=True, exist_ok=True)
    strip = glyph_strip(read_glyphs(source / "menu-glyphs.txt"))
    (output / "menu-images-24.bmp").write_bytes(bmp24(strip))
    (output / "menu-images-4.bmp").write_bytes(bmp4(strip))
    browse = browse_strip(source / "browse-images.txt")
    (output / "browse-images-24.bmp").write_bytes(bmp24(browse))
    (output / "browse-images-4.bmp").write_bytes(bmp4(browse))
    small, large = tasks_pane_strips(source / "tasks-pane-images.txt")
    (output / "tasks-pane-images-24.bmp").write_bytes(bmp24(large))
    (output / "tasks-pane-images-4.bmp").write_bytes(bmp4(small))
    for name, rows in zip(("new", "delete", "up", "down"), edit_list_pictures(source / "editlist-images.txt")):
        (output / f"editlist-{name}-24.bmp").write_bytes(bmp24(rows))
        (output / f"editlist-{name}-4.bmp").write_bytes(bmp4(rows))
    # The images under their ids, listed for the resource script.
    image_id = FIRST_IMAGE_ID
    image_lines = []
    for name, (kind, hotspot, rows) in read_pictures(source / "cursors.txt").items():
        if kind == "cursor":
            image = cursor_image(canvas(rows, 32), hotspot)
            (output / f"{name}.cur-image").write_bytes(image)
            (output / f"{name}.cur-group").write_bytes(cursor_group(32, image, image_id))
            image_lines.append(f'{image_id} 1 "art/{name}.cur-image"')
            image_id += 1
        elif kind == "bitmap":
            # A button image: black and white on button-face grey.
            colours = {"#": BLACK, "o": (255, 255, 255), ".": (192, 192, 192)}
            width = max(len(row) for row in rows)
            picture = [[colours[mark] for mark in row.ljust(width, ".")] for row in rows]
            (output / f"{name}.bmp").write_bytes(bmp24(picture))
        else:
            images = [icon_image(canvas(rows, 16)), icon_image(canvas(rows, 32, scale=2))]
            (output / f"{name}.ico-group").write_bytes(icon_group(images, image_id))
            for number, image in enumerate(images):
                (output / f"{name}.ico-image{number}").write_bytes(image)
                image_lines.append(f'{image_id} 3 "art/{name}.ico-image{number}"')
                image_id += 1
    (output / "library-images.rc").write_text("\n".join(image_lines) + "\n")


if __name__ == "__main__":
    main()
