#!/usr/bin/env python3
"""Draws the image strips of the property bar and the workspace bar:
bulbs 200 (green mask), tree images 201 (white mask), tab images 204
(magenta mask) and the 14 class icons 205 (white mask), all 16-pixel cells.

Run by hand from this folder; the output is committed:
  python3 tree_images.py
Pictures are plain pixel art made here; only ids, sizes and masks matter to
the code. No drawing colour equals its strip's mask colour.
"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
import pixel_art  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "bitmaps"))

WHITE = (255, 255, 255)
GREEN_MASK = (0, 255, 0)
MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
GREY = (128, 128, 128)
LIGHT = (224, 224, 224)
YELLOW = (255, 230, 0)
DARK_YELLOW = (170, 140, 0)
RED = (200, 0, 0)
BLUE = (0, 64, 200)
GREEN = (0, 128, 0)
BROWN = (150, 90, 30)
CYAN = (0, 150, 170)
PURPLE = (128, 0, 160)


class Strip(pixel_art.Image):
    """A row of 16-pixel cells; drawing goes to the current cell, clipped to it."""
    def __init__(self, cells, mask):
        super().__init__(16 * cells, 16, mask)
        self.x0 = 0

    def cell(self, i):
        self.x0 = 16 * i
        return self

    def set(self, x, y, c):
        if 0 <= x < 16 and 0 <= y < 16:
            self.px[y][self.x0 + x] = c

    def circle(self, cx, cy, r, c, a0=0.0, a1=360.0, fill=None):
        if fill is not None:
            for y in range(16):
                for x in range(16):
                    if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                        self.set(x, y, fill)
        steps = 64
        for i in range(steps + 1):
            a = math.radians(a0 + (a1 - a0) * i / steps)
            self.set(round(cx + r * math.cos(a)), round(cy - r * math.sin(a)), c)

    def write(self, path):
        pixel_art.write_bmp(path, self)


def bulb(s, glass, outline):
    s.circle(8, 6, 4, outline, fill=glass)
    s.rect(6, 11, 10, 13, GREY, fill=True)
    s.line(6, 12, 10, 12, BLACK)
    s.line(7, 14, 9, 14, BLACK)


def bulbs():
    s = Strip(4, GREEN_MASK)
    bulb(s.cell(0), LIGHT, GREY)           # 0: layer off
    bulb(s.cell(1), YELLOW, DARK_YELLOW)   # 1: layer on
    bulb(s.cell(2), LIGHT, BLACK)          # 2, 3: the same, outlined dark
    bulb(s.cell(3), YELLOW, BLACK)
    return s


def tree():
    s = Strip(3, WHITE)
    c = s.cell(0)                          # 0: the root (a drawing sheet)
    c.rect(2, 1, 13, 14, BLACK)
    c.line(4, 4, 11, 4, BLUE)
    c.line(4, 7, 11, 7, BLUE)
    c.line(4, 10, 9, 10, BLUE)
    c = s.cell(1)                          # 1: a stage (a folder)
    c.rect(1, 4, 14, 13, BROWN)
    c.rect(2, 5, 13, 12, YELLOW, fill=True)
    c.line(1, 3, 6, 3, BROWN)
    c = s.cell(2)                          # 2: other stages (a grey folder)
    c.rect(1, 4, 14, 13, BLACK)
    c.rect(2, 5, 13, 12, LIGHT, fill=True)
    c.line(1, 3, 6, 3, BLACK)
    return s


def tabs():
    s = Strip(2, MAGENTA)
    c = s.cell(0)                          # 0: the drawing tree
    c.line(2, 13, 13, 2, BLUE)
    c.circle(8, 8, 5, BLACK, 0, 180)
    c = s.cell(1)                          # 1: the finite-element tree
    c.rect(2, 2, 13, 13, BLACK)
    c.line(2, 13, 13, 2, BLACK)
    for x, y in ((2, 2), (13, 2), (2, 13), (13, 13)):
        c.rect(x - 1, y - 1, x + 1, y + 1, RED, fill=True)
    return s


def classes():
    s = Strip(14, WHITE)
    s.cell(0).line(2, 13, 13, 2, BLACK)                       # 0 line
    c = s.cell(1)                                             # 1 polyline
    for a, b in (((2, 12), (6, 3)), ((6, 3), (13, 6)), ((13, 6), (10, 13)), ((10, 13), (2, 12))):
        c.line(*a, *b, BLUE)
    s.cell(2).circle(8, 8, 6, BLACK)                          # 2 circle
    s.cell(3).circle(8, 10, 6, BLACK, 0, 180)                 # 3 arc
    c = s.cell(4)                                             # 4 text: an "A"
    c.line(3, 14, 8, 2, BLACK)
    c.line(8, 2, 13, 14, BLACK)
    c.line(5, 9, 11, 9, BLACK)
    c = s.cell(5)                                             # 5 plane
    c.rect(2, 3, 13, 12, BLACK)
    c.rect(3, 4, 12, 11, CYAN, fill=True)
    c = s.cell(6)                                             # 6 line pair
    c.line(2, 5, 13, 5, BLACK)
    c.line(2, 11, 13, 11, BLACK)
    for x in range(3, 13, 3):
        c.set(x, 8, RED)
    c = s.cell(7)                                             # 7 element
    c.line(2, 13, 8, 2, GREEN)
    c.line(8, 2, 13, 13, GREEN)
    c.line(13, 13, 2, 13, GREEN)
    c = s.cell(8)                                             # 8 node
    c.rect(5, 5, 10, 10, BLACK, fill=True)
    c = s.cell(9)                                             # 9 displacement
    c.line(8, 2, 3, 10, BLUE)
    c.line(8, 2, 13, 10, BLUE)
    c.line(3, 10, 13, 10, BLUE)
    c.line(2, 13, 14, 13, BLACK)
    c = s.cell(10)                                            # 10 load: an arrow down
    c.line(8, 1, 8, 14, RED)
    c.line(4, 10, 8, 14, RED)
    c.line(12, 10, 8, 14, RED)
    c = s.cell(11)                                            # 11 spring
    pts = [(8, 1), (8, 3), (4, 4), (12, 6), (4, 8), (12, 10), (8, 11), (8, 14)]
    for a, b in zip(pts, pts[1:]):
        c.line(*a, *b, PURPLE)
    c = s.cell(12)                                            # 12 pore pressure: a drop
    c.circle(8, 10, 4, BLUE, fill=CYAN)
    c.line(8, 2, 5, 8, BLUE)
    c.line(8, 2, 11, 8, BLUE)
    c = s.cell(13)                                            # 13 point: a cross
    c.line(3, 8, 13, 8, BLACK)
    c.line(8, 3, 8, 13, BLACK)
    return s


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    bulbs().write(os.path.join(OUT, "200.bmp"))
    tree().write(os.path.join(OUT, "201.bmp"))
    tabs().write(os.path.join(OUT, "204.bmp"))
    classes().write(os.path.join(OUT, "205.bmp"))
