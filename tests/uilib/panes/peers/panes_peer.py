#!/usr/bin/env python3
"""Decodes the panes' saved forms from Wine's `reg export` files with struct.

usage: panes_peer.py outlook REG OUT   "VaroOutlookCustomPages": count, "id label" lines, button count
       panes_peer.py tasks REG OUT     "Settings": the docking pane's fields, the metrics, page, names, caption
"""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pickers_peer  # noqa: E402  (its struct reader of the framework's archives)


def read_value(path, name):
    raw = open(path, "rb").read()
    text = raw.decode("utf-16") if raw[:2] in (b"\xff\xfe", b"\xfe\xff") else raw.decode("latin-1")
    text = text.replace("\\\r\n", "").replace("\\\n", "")
    match = re.search(r'"%s"=hex:([0-9a-fA-F,\s]*)' % re.escape(name), text)
    if not match:
        raise SystemExit("value %s missing" % name)
    digits = [d for d in re.split(r"[,\s]+", match.group(1)) if d]
    return bytes(int(d, 16) for d in digits)


class Reader(pickers_peer.Reader):
    def count(self):
        value = self.take("H")
        return self.take("I") if value == 0xFFFF else value


def outlook(source, target):
    r = Reader(read_value(source, "VaroOutlookCustomPages"))
    lines = [str(r.take("i"))]
    for _ in range(int(lines[0])):
        page = r.take("I")
        lines.append("%d %s" % (page, r.string()))
    lines.append(str(r.take("i")))
    lines.append("left %d" % (len(r.data) - r.at))
    open(target, "w").write("\n".join(lines) + "\n")


def tasks(source, target):
    r = Reader(read_value(source, "Settings"))
    alignment, visible = r.take("II")
    floating = r.take("4i")
    docked = r.take("4i")
    recent_floating = r.take("i")
    lines = ["pane %d %d %s %s %d" % (alignment, visible, " ".join(map(str, floating)),
                                      " ".join(map(str, docked)), recent_floating)]
    lines.append("metrics " + " ".join(str(v) for v in r.take("9i")))
    lines.append("page %d" % r.take("i"))
    names = [r.string() for _ in range(r.count())]
    lines.append("names " + "|".join(names))
    lines.append("caption " + r.string())
    lines.append("left %d" % (len(r.data) - r.at))
    open(target, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    {"outlook": outlook, "tasks": tasks}[sys.argv[1]](sys.argv[2], sys.argv[3])
