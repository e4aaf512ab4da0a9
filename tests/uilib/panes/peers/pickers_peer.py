#!/usr/bin/env python3
"""Reference values for the picker tests, from Python's own libraries.

usage: pickers_peer.py hexagon IN OUT    cells "x y cx cy ring" -> "r g b" floats (0..255)
       pickers_peer.py hls IN OUT        colours "r g b" -> "hue lum sat" bytes
       pickers_peer.py calendar OUT      per month: year month days weekday doy week
       pickers_peer.py archive KIND IN OUT   decodes a saved picker with struct
"""
import colorsys
import datetime
import math
import struct
import sys


def hexagon(source, target):
    with open(source) as cells, open(target, "w") as out:
        for line in cells:
            x, y, cx, cy, ring = (int(v) for v in line.split())
            hue = math.trunc(math.degrees(math.atan2(y - cy, x - cx))) % 360
            lightness = (7 - ring) / 7 + 0.1 if ring else 1.0
            saturation = 1.0 if ring else 0.0
            r, g, b = colorsys.hls_to_rgb(hue / 360, lightness, saturation)
            out.write(f"{r * 255:.4f} {g * 255:.4f} {b * 255:.4f}\n")


def to_byte(value):
    return min(255, max(0, math.trunc(value * 255 + 0.5)))


def hls(source, target):
    with open(source) as colours, open(target, "w") as out:
        for line in colours:
            r, g, b = (int(v) for v in line.split())
            h, l, s = colorsys.rgb_to_hls(r / 255, g / 255, b / 255)
            out.write(f"{to_byte(h)} {to_byte(l)} {to_byte(s)}\n")


def calendar(target):
    # Week 1 holds 1 January and weeks start on Sunday (not ISO weeks).
    with open(target, "w") as out:
        for year in range(1900, 2101):
            january = datetime.date(year, 1, 1)
            january_column = (january.weekday() + 1) % 7
            for month in range(1, 13):
                first = datetime.date(year, month, 1)
                following = datetime.date(year + (month == 12), month % 12 + 1, 1)
                days = (following - first).days
                weekday = (first.weekday() + 1) % 7 + 1
                doy = first.timetuple().tm_yday
                week = (doy - 1 + january_column) // 7 + 1
                out.write(f"{year} {month} {days} {weekday} {doy} {week}\n")


class Reader:
    def __init__(self, data):
        self.data, self.at = data, 0

    def take(self, fmt):
        values = struct.unpack_from("<" + fmt, self.data, self.at)
        self.at += struct.calcsize("<" + fmt)
        return values if len(values) > 1 else values[0]

    def string(self):
        length = self.take("B")
        if length == 0xFF:
            length = self.take("H")
            if length == 0xFFFF:
                length = self.take("I")
        text = self.data[self.at:self.at + length].decode("cp1252")
        self.at += length
        return text


def archive(kind, source, target):
    reader = Reader(open(source, "rb").read())
    fields = []
    if kind in ("colorbar", "calendarbar"):
        fields += [reader.take("I"), reader.take("I")]  # the locked toolbar: alignment, visible
    if kind == "colorbar":
        fields += [reader.take("i") for _ in range(3)]
        fields.append(reader.take("I"))
        fields += [reader.string() for _ in range(3)]
        fields += [reader.take("I") for _ in range(3)]
        count = reader.take("I")
        fields += [count] + [reader.take("I") for _ in range(count)]
    elif kind == "calendarbar":
        fields += [reader.take("I"), reader.take("I")]
    elif kind == "colorfields":
        count = reader.take("I")
        fields += [count] + [reader.take("I") for _ in range(count)]
        fields += [reader.take("i") for _ in range(3)] + [reader.take("I") for _ in range(3)]
        fields += [reader.string() for _ in range(3)] + [reader.take("I"), reader.take("I")]
    elif kind == "calendarfields":
        fields += [reader.take("i") for _ in range(4)]
    if reader.at != len(reader.data):
        fields.append(f"left:{len(reader.data) - reader.at}")
    with open(target, "w") as out:
        out.write("\n".join(str(f) for f in fields) + "\n")


if __name__ == "__main__":
    command = sys.argv[1]
    if command == "hexagon":
        hexagon(sys.argv[2], sys.argv[3])
    elif command == "hls":
        hls(sys.argv[2], sys.argv[3])
    elif command == "calendar":
        calendar(sys.argv[2])
    elif command == "archive":
        archive(sys.argv[2], sys.argv[3], sys.argv[4])
