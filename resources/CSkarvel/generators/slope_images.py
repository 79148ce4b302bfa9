#!/usr/bin/env python3
"""Draws the slope module's small images: the document icon 800 and the
16-pixel class bitmaps of the workspace tree (white is their mask colour).

Run by hand from this folder; the output is committed:
  python3 slope_images.py
Pictures are plain pixel art made here; only ids and sizes matter to the code.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, ".."))

WHITE = (255, 255, 255, 255)
BLACK = (0, 0, 0, 255)
BROWN = (150, 90, 30, 255)
SAND = (220, 180, 110, 255)
GREEN = (0, 128, 0, 255)
BLUE = (0, 64, 224, 255)
RED = (200, 0, 0, 255)
GREY = (96, 96, 96, 255)
ORANGE = (230, 120, 0, 255)
PURPLE = (128, 0, 160, 255)


class Image:
    def __init__(self, w, h, fill):
        self.w, self.h = w, h
        self.px = [[fill for _ in range(w)] for _ in range(h)]  # top-down rows

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def poly(self, pts, c):
        for (a, b) in zip(pts, pts[1:]):
            self.line(a[0], a[1], b[0], b[1], c)

    def rect(self, x0, y0, x1, y1, c, fill=False):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if fill or x in (x0, x1) or y in (y0, y1):
                    self.set(x, y, c)

    def below(self, pts, c):
        """Fills every column under the polyline pts down to the bottom."""
        for x in range(self.w):
            for (a, b) in zip(pts, pts[1:]):
                if a[0] <= x <= b[0] and b[0] != a[0]:
                    y = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
                    for yy in range(int(round(y)), self.h):
                        self.set(x, yy, c)
                    break

    def arc(self, cx, cy, r, a0, a1, c):
        steps = max(8, int(r * abs(a1 - a0)))
        for i in range(steps + 1):
            a = a0 + (a1 - a0) * i / steps
            self.set(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)


def write_bmp(path, img):
    """24-bit bottom-up BMP."""
    row_bytes = (img.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(img.h - 1, -1, -1):
        row = bytearray()
        for x in range(img.w):
            r, g, b, _ = img.px[y][x]
            row += bytes((b, g, r))
        row += b"\0" * (row_bytes - len(row))
        data += row
    header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, img.w, img.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def write_png(path, img):
    raw = bytearray()
    for y in range(img.h):
        raw.append(0)
        for x in range(img.w):
            raw += bytes(img.px[y][x])

    def chunk(kind, body):
        c = struct.pack(">I", len(body)) + kind + body
        return c + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", img.w, img.h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


GROUND = [(0, 5), (5, 5), (10, 11), (15, 11)]


def small(draw):
    img = Image(16, 16, WHITE)
    draw(img)
    return img


def axis(img):
    img.line(1, 14, 14, 14, GREEN)
    for x in (4, 8, 12):
        img.line(x, 12, x, 14, GREEN)


def water(img):
    img.line(0, 8, 15, 8, BLUE)
    img.line(6, 4, 10, 4, BLUE)
    img.line(7, 5, 9, 5, BLUE)
    img.set(8, 6, BLUE)


def outline(img):
    img.poly(GROUND, BROWN)


def slide_arc(img):
    img.poly(GROUND, GREY)
    img.arc(12, 0, 11, math.radians(200), math.radians(300), RED)


def soil_area(img):
    img.below(GROUND, SAND)
    img.poly(GROUND, BROWN)


def chart(img):
    img.rect(1, 1, 14, 14, GREEN)
    for x in (5, 9):
        img.line(x, 12, x, 14, GREEN)
    for y in (5, 9):
        img.line(1, y, 3, y, GREEN)


def nail(img):
    img.line(2, 4, 13, 11, BLACK)
    img.line(1, 3, 3, 5, BLACK)


def anchor(img):
    img.line(2, 4, 8, 8, GREY)
    img.line(8, 8, 13, 11, ORANGE)
    img.line(9, 8, 13, 10, ORANGE)


def geotextile(img):
    for x in range(1, 15, 2):
        img.set(x, 9, PURPLE)
        img.set(x + 1, 10, PURPLE)


def wall(img):
    img.rect(5, 2, 9, 14, GREY, fill=True)
    img.line(2, 14, 12, 14, BLACK)


def pile(img):
    img.rect(7, 1, 8, 15, BLACK, fill=True)
    img.poly(GROUND, GREY)


def load(img):
    img.line(8, 1, 8, 13, RED)
    img.line(5, 10, 8, 13, RED)
    img.line(11, 10, 8, 13, RED)


def pline(img):
    img.poly(GROUND, GREY)
    img.poly([(2, 5), (6, 11), (12, 13), (14, 11)], RED)


def joint(img):
    img.poly([(1, 4), (7, 9), (14, 13)], PURPLE)
    img.poly([(1, 6), (7, 11), (14, 15)], PURPLE)


def document_icon():
    img = Image(32, 32, (0, 0, 0, 0))
    ground = [(0, 10), (10, 10), (22, 24), (31, 24)]
    img.below(ground, SAND)
    img.poly(ground, BROWN)
    img.arc(26, 2, 23, math.radians(195), math.radians(295), RED)
    img.rect(0, 0, 31, 31, GREEN)
    return img


BITMAPS = {
    4002: axis, 4003: water, 4004: outline, 4006: slide_arc, 4007: soil_area, 4009: chart,
    4010: nail, 4011: anchor, 4012: geotextile, 4013: wall, 4014: pile, 4015: load,
    4017: pline, 4030: joint,
}


def main():
    write_png(os.path.join(OUT, "icons", "800.png"), document_icon())
    for bid, draw in BITMAPS.items():
        write_bmp(os.path.join(OUT, "bitmaps", f"{bid}.bmp"), small(draw))


if __name__ == "__main__":
    main()
