#!/usr/bin/env python3
"""Draws the slope module's small images: the document icon 800 and the
16-pixel class bitmaps of the workspace tree (white is their mask colour).

Run by hand from this folder; the output is committed:
  python3 slope_images.py
Pictures are plain pixel art made here; only ids and sizes matter to the code.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
import pixel_art  # noqa: E402
from pixel_art import write_bmp, write_png  # noqa: E402,F401 (outlook_images takes write_bmp from here)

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


class Image(pixel_art.Image):
    def below(self, pts, c):
        """Fills every column under the polyline pts down to the bottom."""
        for x in range(self.w):
            for (a, b) in zip(pts, pts[1:]):
                if a[0] <= x <= b[0] and b[0] != a[0]:
                    y = a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0])
                    for yy in range(int(round(y)), self.h):
                        self.set(x, yy, c)
                    break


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
