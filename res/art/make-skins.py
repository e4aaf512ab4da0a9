#!/usr/bin/env python3
"""Makes the skin bitmaps of the look from the table in skins.txt, at the
cell sizes and in the colours of the style text.

usage: make-skins.py SKIN_TABLE STYLE_TEXT OUTPUT_FOLDER

Writes skin-<id>.bmp for every row and skins.rc, which names them as bitmap
resources. Surfaces are 32-bit with premultiplied alpha (rounded corners are
transparent); pictures that the style gives a transparent colour are 24-bit
on magenta.
"""
import re
import struct
import sys
from pathlib import Path

MAGENTA = (255, 0, 255)


# The style text: elements found by their tags, as the program reads them.
def element(text, name):
    open_tag, close_tag = f"<{name}>", f"</{name}>"
    start = text.find(open_tag)
    if start < 0:
        return None
    depth, i = 1, start + len(open_tag)
    while i < len(text):
        if text.startswith(open_tag, i):
            depth, i = depth + 1, i + len(open_tag)
        elif text.startswith(close_tag, i):
            depth -= 1
            if depth == 0:
                return text[start + len(open_tag):i].strip()
            i += len(close_tag)
        else:
            i += 1
    return None


def child(text, name):
    """The content of the element name directly inside text (not nested deeper)."""
    i = 0
    while True:
        match = re.compile(r"<([A-Za-z0-9_]+)>").search(text, i)
        if not match:
            return None
        content = element(text[match.start():], match.group(1))
        if content is None:
            return None
        if match.group(1) == name:
            return content
        i = text.index(f"</{match.group(1)}>", match.end() + len(content)) + len(match.group(1)) + 3


def lookup(style, path):
    style = element(style, "STYLE")
    for name in path.split("/"):
        style = child(style, name)
        if style is None:
            raise SystemExit(f"the style text has no {path}")
    return style


def numbers(text):
    return tuple(int(part) for part in text.split(","))


class Palettes:
    """Per state: top and bottom of the fill, the border, the inner light line."""

    def __init__(self, style):
        def colour(path):
            return numbers(lookup(style, path))

        hot = (colour("GLOBALS/HighlightGradientLight"), colour("GLOBALS/HighlightGradientDark"))
        pressed = (colour("GLOBALS/HighlightDnGradientDark"), colour("GLOBALS/HighlightDnGradientLight"))
        checked = (colour("GLOBALS/HighlightCheckedGradientLight"), colour("GLOBALS/HighlightCheckedGradientDark"))
        item_border = colour("MENU/ItemBorder")
        pressed_border = colour("GLOBALS/PressedButtonBorder")
        bar = (colour("BARS/TOOLBAR/GradientLight"), colour("BARS/TOOLBAR/GradientDark"))
        shadow = colour("GLOBALS/BarShadow")
        white = (255, 255, 255)
        self.table = {
            "off": (bar[0], bar[1], shadow, white),
            "hot": (hot[0], hot[1], item_border, white),
            "pressed": (pressed[0], pressed[1], pressed_border, pressed[0]),
            "checked": (checked[0], checked[1], pressed_border, white),
            "checkedhot": (hot[1], checked[1], pressed_border, white),
            "grey": (colour("MENU/Light"), colour("MENU/Rarely"), colour("MENU/Separator1"), white),
            # The frame of the active window in the bar colours, the inactive one paler.
            "active": (colour("GLOBALS/BarFace"), colour("MAINWND/MainClientArea"), colour("GLOBALS/BarDkShadow"),
                       white),
            "inactive": (colour("MENU/Light"), colour("GLOBALS/BarFace"), colour("GLOBALS/BarShadow"), white),
            "normal": (colour("MENU/Light"), colour("GLOBALS/BarFace"), colour("GLOBALS/BarShadow"), white),
            "dark": (shadow, shadow, colour("GLOBALS/BarDkShadow"), white),
        }
        # The context categories' own tints, one per context colour (1 to 7), as
        # soft as the colours the plain looks give their context tabs.
        tints = ((255, 160, 160), (239, 189, 55), (253, 229, 27), (113, 190, 89), (128, 181, 196), (114, 163, 224),
                 (214, 178, 209))
        for number, tint in enumerate(tints, 1):
            self.table[f"context{number}"] = (mix(white, tint, 0.35), mix(white, tint, 0.6), mix(tint, shadow, 0.5),
                                              white)
            self.table[f"context{number}back"] = (mix(colour("MENU/Light"), tint, 0.12),
                                                  mix(colour("GLOBALS/BarFace"), tint, 0.25), mix(shadow, tint, 0.4),
                                                  white)
        self.caption_glyphs = (colour("MAINWND/CAPTION/ActiveText"), colour("GLOBALS/BarText"),
                               colour("MAINWND/CAPTION/ActiveTitleText"), colour("MENU/TextDisabled"))
        self.mark = colour("MENU/COLORS/Black2")

    def __getitem__(self, name):
        return self.table[name]


def mix(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


class Picture:
    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.pixels = [[background for _ in range(width)] for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def bmp(self, opaque_on=None):
        """32-bit premultiplied when opaque_on is None, else 24-bit on that colour."""
        rows = []
        for row in reversed(self.pixels):
            line = bytearray()
            for pixel in row:
                if opaque_on is not None:
                    r, g, b = pixel if pixel is not None else opaque_on
                    line += bytes((b, g, r))
                elif pixel is None:
                    line += bytes(4)
                else:
                    r, g, b = pixel
                    line += bytes((b, g, r, 255))
            while len(line) % 4:
                line += b"\0"
            rows.append(bytes(line))
        bits = b"".join(rows)
        depth = 24 if opaque_on is not None else 32
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, depth, 0, len(bits), 2835, 2835, 0, 0)
        offset = 14 + len(info)
        return struct.pack("<2sIHHI", b"BM", offset + len(bits), 0, 0, offset) + info + bits


# Cells: each draws one state into the picture at row offset y0.

def rounded(w, h, x, y, radius):
    """True when (x, y) lies outside a rectangle with cut corners of the radius."""
    dx = max(radius - 1 - x, x - (w - radius), 0)
    dy = max(radius - 1 - y, y - (h - radius), 0)
    return dx > 0 and dy > 0 and dx + dy > radius - 1


def draw_box(picture, y0, w, h, palette, radius=2, top_radius=None, bottom_radius=None):
    top, bottom, border, light = palette
    for y in range(h):
        fill = mix(top, bottom, y / max(h - 1, 1))
        r = (top_radius if top_radius is not None else radius) if y < h / 2 else (
            bottom_radius if bottom_radius is not None else radius)
        for x in range(w):
            if r and rounded(w, h, x, y, r):
                continue
            edge = x in (0, w - 1) or y in (0, h - 1) or (r and rounded(w, h, x, y, r + 1))
            inner = x in (1, w - 2) or y in (1, h - 2)
            picture.put(x, y0 + y, border if edge else mix(fill, light, 0.5) if inner else fill)


def cell_button(picture, y0, w, h, palette, _):
    draw_box(picture, y0, w, h, palette)


def cell_box(picture, y0, w, h, palette, state):
    draw_box(picture, y0, w, h, palette, radius=0)
    if state >= 4:
        for i in range(3, w - 3):
            picture.put(i, y0 + h // 2 + (i - w // 2) // 2, palette[2])


def cell_round(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    cx, cy, r = (w - 1) / 2, (h - 1) / 2, min(w, h) / 2 - 0.5
    for y in range(h):
        for x in range(w):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r:
                colour = border if d > r - 1.2 else mix(top, bottom, y / (h - 1))
                picture.put(x, y0 + y, colour)


def cell_frame(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    for y in range(h):
        for x in range(w):
            # The window region rounds the corners less than the cut: what the
            # region keeps of the cut is outline, never left unpainted.
            edge = x in (0, w - 1) or y == h - 1 or (y > h / 2 and rounded(w, h, x, y, 6))
            inner = x in (1, w - 2) or y == h - 2
            picture.put(x, y0 + y, border if edge else light if inner else bottom)


def cell_caption(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    for y in range(h):
        fill = mix(top, bottom, y / (h - 1))
        for x in range(w):
            edge = x in (0, w - 1) or y == 0 or (y < h / 2 and rounded(w, h, x, y, 5))
            inner = y == 1 or x in (1, w - 2)
            picture.put(x, y0 + y, border if edge else light if inner else fill)


def cell_panel(picture, y0, w, h, palette, _):
    draw_box(picture, y0, w, h, palette, radius=3)


def cell_panelfoot(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    draw_box(picture, y0, w, h, (bottom, mix(bottom, border, 0.3), border, light), top_radius=0, bottom_radius=3)


def cell_border(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    for y in range(h):
        for x in range(w):
            edge = x in (0, w - 1) or y in (0, h - 1)
            picture.put(x, y0 + y, border if edge else top)


def cell_status(picture, y0, w, h, palette, _):
    top, bottom, border, light = palette
    for y in range(h):
        fill = mix(top, bottom, y / (h - 1))
        for x in range(w):
            picture.put(x, y0 + y, border if y == 0 else light if y == 1 else fill)


def cell_tab(picture, y0, w, h, palette, _):
    draw_box(picture, y0, w, h, palette, top_radius=4, bottom_radius=0)


def cell_line(picture, y0, w, h, palette, _):
    _, _, dark, light = palette
    for y in range(h):
        fade = min(y, h - 1 - y) / max(h / 4, 1)
        for x in range(w):
            colour = dark if x == 0 else light
            picture.put(x, y0 + y, mix(light, colour, min(fade, 1)) if w > 1 else mix((255, 255, 255), dark, min(fade, 1)))


def cell_sizebox(picture, y0, w, h, palette, _):
    _, _, dark, light = palette
    for y in range(0, h - 1, 4):
        for x in range(0, w - 1, 4):
            if x + y >= w - 3:
                picture.put(x, y0 + y, dark)
                picture.put(x + 1, y0 + y + 1, light)


def cell_check(picture, y0, w, h, palette, state, mark=None):
    colour = mark if state == 0 else palette[2]
    points = [(1, 7), (2, 8), (3, 9), (4, 8), (5, 7), (6, 6), (7, 5), (8, 4)]
    for x, y in points:
        for dy in (0, 1):
            picture.put(x, y0 + y + dy - 1, colour)


def cell_radio(picture, y0, w, h, palette, state, mark=None):
    colour = mark if state == 0 else palette[2]
    cx, cy = (w - 1) / 2, (h - 1) / 2
    for y in range(h):
        for x in range(w):
            if ((x - cx) ** 2 + (y - cy) ** 2) <= 6.5:
                picture.put(x, y0 + y, colour)


def cell_launch(picture, y0, w, h, palette, _):
    _, _, border, _ = palette
    for i in range(w - 1):
        picture.put(i, y0, border)
        picture.put(0, y0 + i, border)
    for i in range(2, w):
        picture.put(i, y0 + i, border)
    for i in range(4, w):
        picture.put(i, y0 + w - 1, border)
        picture.put(w - 1, y0 + i, border)


def glyph_points(kind, w, h):
    """The pixels of a caption glyph in a w x h cell."""
    s = min(w, h) - 6
    x0, y0 = (w - s) // 2, (h - s) // 2
    points = set()
    if kind == "close":
        for i in range(s):
            for t in (0, 1):
                points |= {(x0 + i + t, y0 + i), (x0 + s - 1 - i + t, y0 + i)}
    elif kind == "minimize":
        for i in range(s):
            points |= {(x0 + i, y0 + s - 2), (x0 + i, y0 + s - 1)}
    elif kind == "maximize":
        for i in range(s):
            points |= {(x0 + i, y0), (x0 + i, y0 + 1), (x0 + i, y0 + s - 1), (x0, y0 + i), (x0 + s - 1, y0 + i)}
    elif kind == "restore":
        b = s - 3
        for i in range(b):
            points |= {(x0 + 3 + i, y0), (x0 + 3 + b - 1, y0 + i), (x0 + 3 + i, y0 + 1)}
            points |= {(x0 + i, y0 + 3), (x0 + i, y0 + 4), (x0 + i, y0 + 3 + b - 1), (x0, y0 + 3 + i),
                       (x0 + b - 1, y0 + 3 + i)}
    return points


def write_glyph(kind, w, h, palettes):
    picture = Picture(w, h * 4)
    for row, colour in enumerate(palettes.caption_glyphs):
        for x, y in glyph_points(kind, w, h):
            picture.put(x, row * h + y, colour)
    return picture.bmp()


def write_gripper(w, h, palettes):
    picture = Picture(w, h)
    _, _, dark, light = palettes["dark"]
    picture.put(1, 1, dark)
    picture.put(2, 1, dark)
    picture.put(1, 2, dark)
    picture.put(2, 2, light)
    return picture.bmp(MAGENTA)


def write_tear(w, h, palettes):
    picture = Picture(w, h)
    _, _, dark, _ = palettes["dark"]
    for x in range(1, w - 1, 2):
        picture.put(x, 1, dark)
    return picture.bmp(MAGENTA)


def write_flattab(w, h, states, palettes):
    picture = Picture(w, h * len(states))
    for row, name in enumerate(states):
        top, bottom, border, _ = palettes[name]
        for y in range(h):
            slant = y * 4 // h
            for x in range(slant, w):
                edge = x == slant or y == h - 1
                picture.put(x, row * h + y, border if edge else mix(top, bottom, y / (h - 1)))
    return picture.bmp(MAGENTA)


def write_strip(cell, w, h, states, palettes):
    """An image strip: one image per state, side by side."""
    strip = Picture(w * len(states), h)
    for index, name in enumerate(states):
        image = Picture(w, h)
        cell(image, 0, w, h, palettes[name], index)
        for y in range(h):
            for x in range(w):
                strip.pixels[y][index * w + x] = image.pixels[y][x]
    return strip.bmp()


CELLS = {"button": cell_button, "box": cell_box, "round": cell_round, "frame": cell_frame, "caption": cell_caption,
         "panel": cell_panel, "panelfoot": cell_panelfoot, "border": cell_border, "status": cell_status,
         "tab": cell_tab, "line": cell_line, "sizebox": cell_sizebox, "check": cell_check, "radio": cell_radio}


def make(kind, size, states, palettes):
    w, h = size
    if kind in ("close", "maximize", "minimize", "restore"):
        return write_glyph(kind, w, h, palettes)
    if kind == "gripper":
        return write_gripper(w, h, palettes)
    if kind == "tear":
        return write_tear(w, h, palettes)
    if kind == "flattab":
        return write_flattab(w, h, states, palettes)
    if kind == "launch":
        return write_strip(cell_launch, w, h, states, palettes)
    picture = Picture(w, h * len(states))
    for row, name in enumerate(states):
        if name == "clear":
            continue
        if kind in ("check", "radio"):
            CELLS[kind](picture, row * h, w, h, palettes[name], row, palettes.mark)
        else:
            CELLS[kind](picture, row * h, w, h, palettes[name], row)
    return picture.bmp()


def main():
    table, style_file, output = Path(sys.argv[1]), Path(sys.argv[2]), Path(sys.argv[3])
    style = style_file.read_bytes().decode("ascii")
    palettes = Palettes(style)
    output.mkdir(parents=True, exist_ok=True)
    resources = ["// Made by make-skins.py from skins.txt: the look's skin bitmaps."]
    for line in table.read_text().splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        ident, path, kind, states = line.split()
        content = lookup(style, path)
        size_text = content if path.endswith("IconSize") else child(content, "SIZE")
        size = numbers(size_text)
        data = make(kind, size, states.split(","), palettes)
        name = f"skin-{ident}.bmp"
        target = output / name
        if not target.exists() or target.read_bytes() != data:
            target.write_bytes(data)
        resources.append(f'{ident} BITMAP "{name}"')
    rc = "\n".join(resources) + "\n"
    target = output / "skins.rc"
    if not target.exists() or target.read_text() != rc:
        target.write_text(rc)


main()
