#!/usr/bin/env python3
"""Draws the 16-pixel button images of the slope module's command bar that
the class bitmaps (slope_images.py) do not already give. White is their mask
colour, except 4028, drawn on light grey (0xC0C0C0), its mask colour.

Run by hand from this folder; the output is committed:
  python3 outlook_images.py
"""
import math
import os

from slope_images import (BLACK, BLUE, BROWN, GREEN, GREY, ORANGE, OUT, PURPLE, RED, SAND, WHITE, GROUND,
                          Image, write_bmp)

LIGHT_GREY = (192, 192, 192, 255)
DARK_BLUE = (0, 0, 128, 255)


def pencil_settings(img):  # 4018 drawing settings: a ruler and a pencil
    img.rect(1, 11, 14, 14, GREY)
    for x in (3, 6, 9, 12):
        img.line(x, 11, x, 12, GREY)
    img.line(3, 9, 12, 1, ORANGE)
    img.line(4, 9, 13, 2, ORANGE)
    img.set(2, 10, BLACK)


def stages(img):  # 4028 construction stages: three steps
    img.rect(1, 11, 5, 14, BROWN, fill=True)
    img.rect(6, 7, 10, 14, BROWN, fill=True)
    img.rect(11, 3, 14, 14, BROWN, fill=True)
    img.line(1, 15, 14, 15, BLACK)


def grid(img):  # 4019 snap and grid: a dot grid with a cross
    for y in range(2, 15, 3):
        for x in range(2, 15, 3):
            img.set(x, y, BLACK)
    img.line(8, 4, 8, 12, RED)
    img.line(4, 8, 12, 8, RED)


def object_snap(img):  # 4020 object snap: a square marker on a line end
    img.line(1, 14, 10, 5, BLUE)
    img.rect(8, 3, 12, 7, RED)


def soil_layers(img):  # 4021 soil layers: two bands under a ground line
    img.rect(0, 6, 15, 10, SAND, fill=True)
    img.rect(0, 11, 15, 15, BROWN, fill=True)
    img.line(0, 5, 15, 5, BLACK)


def distributed_load(img):  # 4016 strip load: arrows down onto a bar
    img.line(1, 3, 14, 3, RED)
    for x in (2, 6, 10, 14):
        img.line(x, 3, x, 11, RED)
        img.set(x - 1, 10, RED)
        img.set(x + 1, 10, RED)
    img.line(0, 13, 15, 13, BLACK)


def analysis(img):  # 4022 stability analysis: a slip arc over the slope
    img.poly(GROUND, BROWN)
    img.arc(12, 0, 11, math.radians(200), math.radians(300), RED)
    img.set(12, 0, RED)


def analysis_settings(img):  # 4023 analysis settings: sliders
    for y, at in ((3, 4), (8, 10), (13, 6)):
        img.line(1, y, 14, y, GREY)
        img.rect(at - 1, y - 1, at + 1, y + 1, BLUE, fill=True)


def custom_surface(img):  # 4024 user slip surface: a polyline and a pen tip
    img.poly(GROUND, GREY)
    img.poly([(1, 5), (5, 11), (11, 13), (14, 11)], RED)
    img.line(10, 1, 14, 5, ORANGE)
    img.set(9, 0, BLACK)


def report(img):  # 4025 report: a page with text lines and a W
    img.rect(2, 0, 13, 15, DARK_BLUE)
    for y in (9, 11, 13):
        img.line(4, y, 11, y, GREY)
    img.poly([(4, 2), (5, 6), (7, 3), (9, 6), (11, 2)], DARK_BLUE)


def thrust(img):  # 4032 residual thrust: a block pushed along a slope
    img.poly([(0, 4), (15, 14)], BROWN)
    img.poly([(4, 3), (8, 0), (12, 6), (8, 9), (4, 3)], PURPLE)
    img.line(1, 1, 5, 4, RED)
    img.set(5, 3, RED)
    img.set(4, 4, RED)


BITMAPS = {
    4016: (distributed_load, WHITE), 4018: (pencil_settings, WHITE), 4019: (grid, WHITE),
    4020: (object_snap, WHITE), 4021: (soil_layers, WHITE), 4022: (analysis, WHITE),
    4023: (analysis_settings, WHITE), 4024: (custom_surface, WHITE), 4025: (report, WHITE),
    4028: (stages, LIGHT_GREY), 4032: (thrust, WHITE),
}


def main():
    for bid, (draw, background) in BITMAPS.items():
        img = Image(16, 16, background)
        draw(img)
        write_bmp(os.path.join(OUT, "bitmaps", f"{bid}.bmp"), img)


if __name__ == "__main__":
    main()
