#!/usr/bin/env python3
"""Draws the planner's bitmaps: the clock hands, the more-appointments
arrows and the small appointment images.

usage: make-planner-art.py OUTPUT_FOLDER
"""
import math
import struct
import sys
from pathlib import Path

FACE = 15
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MAGENTA = (255, 0, 255)


def bmp24(rows):
    """A 24-bit bitmap file of rows given from the top, each a list of RGB triples."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    bits = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        bits += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(bits), 2835, 2835, 0, 0)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(bits), 0, 0, 54) + info + bits


def canvas(width, height, colour):
    return [[colour] * width for _ in range(height)]


def hand(rows, left, angle, length, colour):
    """A hand from the centre of the face at left, angle in turns from 12 o'clock."""
    centre = FACE // 2
    steps = length * 4
    for step in range(steps + 1):
        distance = length * step / steps
        x = centre + round(math.sin(angle * 2 * math.pi) * distance)
        y = centre - round(math.cos(angle * 2 * math.pi) * distance)
        rows[y][left + x] = colour


def dial(rows, left, ring):
    centre = FACE // 2
    for y in range(FACE):
        for x in range(FACE):
            distance = math.hypot(x - centre, y - centre)
            if 6.2 <= distance < 7.2:
                rows[y][left + x] = ring


def hour_faces():
    """48 faces: two per hour of the day, the hand at the hour or half past.
    Morning faces are light, afternoon and evening faces dark, both round."""
    rows = canvas(48 * FACE, FACE, WHITE)
    for index in range(48):
        hour, half = divmod(index, 2)
        background, ink = (WHITE, BLACK) if hour < 12 else (BLACK, WHITE)
        left = index * FACE
        centre = FACE // 2
        for y in range(FACE):
            for x in range(FACE):
                # Outside the dial stays white, which the faces' mask leaves
                # transparent: a dark face is a round clock, not a black square.
                outside = math.hypot(x - centre, y - centre) >= 7.2
                rows[y][left + x] = WHITE if outside else background
        dial(rows, left, (128, 128, 128))
        hand(rows, left, ((hour % 12) + 0.5 * half) / 12, 3, ink)
    return rows


def minute_hands():
    """24 minute hands: 12 to be ANDed onto light faces (black on white),
    then 12 to be ORed onto dark ones (white on black)."""
    rows = canvas(24 * FACE, FACE, WHITE)
    for index in range(24):
        step = index % 12
        background, ink = (WHITE, BLACK) if index < 12 else (BLACK, WHITE)
        left = index * FACE
        for y in range(FACE):
            for x in range(FACE):
                rows[y][left + x] = background
        hand(rows, left, step / 12, 5, ink)
    return rows


def up_down_arrows():
    """Two 11 x 11 arrows on magenta: more above, more below."""
    size = 11
    rows = canvas(2 * size, size, MAGENTA)
    fill = (255, 255, 225)
    for image, pointing_up in ((0, True), (1, False)):
        for y in range(size):
            rank = y if pointing_up else size - 1 - y
            half = min(rank, size // 2)
            for x in range(size // 2 - half, size // 2 + half + 1):
                edge = x in (size // 2 - half, size // 2 + half) or rank in (0, size - 1)
                rows[y][image * size + x] = BLACK if edge else fill
    return rows


PLANNER_IMAGES = [
    # 0: an occurrence of a recurring series (two arrows in a circle)
    ["................",
     "................",
     ".....######.....",
     "...##......##...",
     "..#..........#..",
     "..#.........###.",
     ".#...........#..",
     ".#..............",
     "..............#.",
     "..#...........#.",
     ".###.........#..",
     "..#..........#..",
     "...##......##...",
     ".....######.....",
     "................",
     "................"],
    # 1: a changed occurrence (the circle struck through)
    ["................",
     "...............#",
     ".....######..##.",
     "...##......##...",
     "..#.......##.#..",
     "..#......##.###.",
     ".#......##...#..",
     ".#.....##.......",
     "......##......#.",
     "..#..##.......#.",
     ".###.#.......#..",
     "..###........#..",
     "..###......##...",
     ".##..######.....",
     "#...............",
     "................"],
    # 2: a bell
    ["................",
     ".......##.......",
     "......####......",
     ".....######.....",
     ".....######.....",
     ".....######.....",
     "....########....",
     "....########....",
     "...##########...",
     "...##########...",
     "..############..",
     "................",
     ".......##.......",
     "................",
     "................",
     "................"],
    # 3: an exclamation mark
    ["................",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     ".......##.......",
     "................",
     "................",
     ".......##.......",
     ".......##.......",
     "................",
     "................",
     "................"],
]


def planner_images():
    rows = canvas(16 * len(PLANNER_IMAGES), 16, MAGENTA)
    for index, art in enumerate(PLANNER_IMAGES):
        for y, line in enumerate(art):
            for x, mark in enumerate(line):
                if mark == "#":
                    rows[y][index * 16 + x] = (0, 0, 128)
    return rows


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "planner-hours.bmp").write_bytes(bmp24(hour_faces()))
    (out / "planner-minutes.bmp").write_bytes(bmp24(minute_hands()))
    (out / "planner-updown.bmp").write_bytes(bmp24(up_down_arrows()))
    (out / "planner-images.bmp").write_bytes(bmp24(planner_images()))


if __name__ == "__main__":
    main()
