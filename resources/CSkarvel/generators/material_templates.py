#!/usr/bin/env python3
"""Writes the Qt Designer templates of the slope module's material dialogs
(the six material libraries, the type choice and the material-undefined
warning) and the warning's icon 4032: resources/CSkarvel/dialogs/<id>.ui,
resources/CSkarvel/icons/4032.png.

Run by hand from this folder; the output is committed:
  python3 material_templates.py
Every control carries its Windows control id as the dynamic property ctrlId
(-1 for a static without an id). The grid 4004 is the grid kit's widget.
"""
import os
import struct
import zlib
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "dialogs"))
ICONS = os.path.normpath(os.path.join(HERE, "..", "icons"))

OK = ("QPushButton", 1, "确定")
CANCEL = ("QPushButton", 2, "取消")


def button(cid, text):
    return ("QPushButton", cid, text)


def library(caption, draw, files):
    """A material library: the grid above, the row buttons, the draw button,
    the file buttons (when the kind has files), OK and Cancel."""
    rows = [[("CGridCtrl", 4004, "")],
            [button(4005, "增加"), button(4007, "插入"), button(4006, "删除"), button(draw, "绘制")]]
    if files:
        rows.append([button(files[0], "从文件导入"), button(files[1], "导出至文件")])
    rows.append([OK, CANCEL])
    return (caption, rows)


DIALOGS = {
    4010: library("定义土层", 4086, (4087, 4088)),
    4014: library("定义土钉", 4085, (4161, 4162)),
    4016: library("定义土锚", 4084, (4163, 4164)),
    4020: library("定义抗滑桩", 4081, (4165, 4166)),
    4021: library("定义挡土墙", 4083, None),
    4018: library("定义土工布", 4082, None),
    4027: ("警告", [[("QLabel", -1, "", 4032), ("QLabel", 4087, "")],
                   [button(4088, "定义"), OK]]),
    4028: ("", [[("QComboBox", 4090, "")],
               [button(4091, "定义"), OK, CANCEL]]),
}


class Writer:
    def __init__(self):
        self.lines = []
        self.names = {}

    def name(self, kind, cid):
        base = f"{kind}{cid if cid >= 0 else 'Static'}"
        n = self.names.get(base, 0)
        self.names[base] = n + 1
        return base if n == 0 else f"{base}_{n}"

    def put(self, depth, text):
        self.lines.append(" " * depth + text)

    def control(self, depth, c):
        cls, cid, text = c[0], c[1], c[2]
        self.put(depth, f'<widget class="{cls}" name="{self.name(cls[1:].lower(), cid)}">')
        if text:
            self.put(depth + 1, f'<property name="text"><string>{escape(text)}</string></property>')
        if cls == "CGridCtrl":
            self.put(depth + 1, '<property name="minimumSize"><size><width>560</width><height>220</height></size></property>')
        if cls == "QComboBox":
            self.put(depth + 1, '<property name="minimumSize"><size><width>200</width><height>0</height></size></property>')
        if len(c) > 3:  # an icon static: the icon resource it shows
            self.put(depth + 1, f'<property name="iconId" stdset="0"><number>{c[3]}</number></property>')
        self.put(depth + 1, f'<property name="ctrlId" stdset="0"><number>{cid}</number></property>')
        self.put(depth, "</widget>")

    def rows(self, depth, rows):
        self.put(depth, f'<layout class="QVBoxLayout" name="{self.name("column", -1)}">')
        for row in rows:
            self.put(depth + 1, "<item>")
            self.put(depth + 2, f'<layout class="QHBoxLayout" name="{self.name("row", -1)}">')
            for c in row:
                self.put(depth + 3, "<item>")
                self.control(depth + 4, c)
                self.put(depth + 3, "</item>")
            self.put(depth + 2, "</layout>")
            self.put(depth + 1, "</item>")
        self.put(depth, "</layout>")


def template(did, caption, rows):
    w = Writer()
    w.put(0, '<?xml version="1.0" encoding="UTF-8"?>')
    w.put(0, '<ui version="4.0">')
    w.put(1, f"<class>Dialog{did}</class>")
    w.put(1, f'<widget class="QDialog" name="Dialog{did}">')
    w.put(2, f'<property name="windowTitle"><string>{escape(caption)}</string></property>')
    w.put(2, f'<property name="dialogId" stdset="0"><number>{did}</number></property>')
    w.rows(2, rows)
    w.put(1, "</widget>")
    w.put(1, "<resources/>")
    w.put(1, "<connections/>")
    w.put(0, "</ui>")
    return "\n".join(w.lines) + "\n"


def png(w, h, px):
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in px)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def warning_icon():
    """32 x 32: a yellow triangle with a black rim and a black mark."""
    n = 32
    clear, rim, fill, mark = (0, 0, 0, 0), (0, 0, 0, 255), (255, 210, 0, 255), (0, 0, 0, 255)
    px = [[clear] * n for _ in range(n)]
    top, bottom = 2, 29
    for y in range(top, bottom + 1):
        half = (y - top) * 15 / (bottom - top)
        x0, x1 = round(15.5 - half), round(15.5 + half)
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y == bottom
            px[y][x] = rim if edge else fill
    for y in list(range(10, 21)) + [23, 24, 25]:
        for x in (15, 16):
            px[y][x] = mark
    return png(n, n, px)


def main():
    os.makedirs(OUT, exist_ok=True)
    for did, (caption, rows) in DIALOGS.items():
        with open(os.path.join(OUT, f"{did}.ui"), "w", encoding="utf-8") as f:
            f.write(template(did, caption, rows))
    os.makedirs(ICONS, exist_ok=True)
    with open(os.path.join(ICONS, "4032.png"), "wb") as f:
        f.write(warning_icon())


if __name__ == "__main__":
    main()
