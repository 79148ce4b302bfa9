#!/usr/bin/env python3
"""Draws the main frame's small images: logo 208, toolbar buttons of
toolbars 230, 234, 235 and 236 (PNG strips), icons 230 and 237, cursors 221-223.

Run by hand from this folder; the output is committed:
  python3 frame_images.py
Pictures are plain pixel art made here; only ids and sizes matter to the code.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "generators"))
import pixel_art  # noqa: E402
from pixel_art import write_bmp, write_png  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, ".."))

# 3x5 glyphs for the few letters the pictures need.
GLYPHS = {
    "Q": ["111", "101", "101", "111", "001"], "V": ["101", "101", "101", "101", "010"],
    "K": ["101", "101", "110", "101", "101"], "W": ["101", "101", "111", "111", "101"],
    "L": ["100", "100", "100", "100", "111"], "R": ["110", "101", "110", "101", "101"],
    "T": ["111", "010", "010", "010", "010"], "A": ["010", "101", "111", "101", "101"],
    "N": ["101", "111", "111", "111", "101"], "E": ["111", "100", "110", "100", "111"],
    "P": ["110", "101", "110", "100", "100"], "S": ["011", "100", "010", "001", "110"],
    "C": ["011", "100", "100", "100", "011"], "O": ["010", "101", "101", "101", "010"],
    "M": ["101", "111", "111", "101", "101"], "D": ["110", "101", "101", "101", "110"],
    "H": ["101", "101", "111", "101", "101"], "X": ["101", "101", "010", "101", "101"],
    "U": ["101", "101", "101", "101", "111"], "G": ["011", "100", "101", "101", "011"],
    "I": ["111", "010", "010", "010", "111"], "F": ["111", "100", "110", "100", "100"],
    "Z": ["111", "001", "010", "100", "111"], "Y": ["101", "101", "010", "010", "010"],
    "+": ["000", "010", "111", "010", "000"], "-": ["000", "000", "111", "000", "000"],
    "2": ["110", "001", "010", "100", "111"], "1": ["010", "110", "010", "010", "111"],
    "<": ["001", "010", "100", "010", "001"], ">": ["100", "010", "001", "010", "100"],
}


class Image(pixel_art.Image):
    def text(self, x, y, s, c):
        for ch in s:
            g = GLYPHS.get(ch)
            if g:
                for r, row in enumerate(g):
                    for k, bit in enumerate(row):
                        if bit == "1":
                            self.set(x + k, y + r, c)
            x += 4


BLACK = (0, 0, 0, 255)
WHITE = (255, 255, 255, 255)
BLUE = (0, 0, 160, 255)
DARK = (0, 64, 128, 255)
RED = (192, 0, 0, 255)
GREEN = (0, 128, 0, 255)
GREY = (96, 96, 96, 255)
YELLOW = (255, 224, 0, 255)


GLASS = (200, 224, 255, 255)
LIGHT = (224, 224, 224, 255)
# Characters of the hand-drawn button pictures below; "." leaves the mask.
PALETTE = {"K": BLACK, "W": WHITE, "B": BLUE, "D": DARK, "R": RED, "G": GREEN,
           "g": GREY, "Y": YELLOW, "L": GLASS, "l": LIGHT}


def picture(rows):
    """A button drawn as 15 rows of 16 palette characters."""
    assert len(rows) == 15 and all(len(r) == 16 for r in rows), rows

    def draw(b):
        for y, row in enumerate(rows):
            for x, ch in enumerate(row):
                if ch != ".":
                    b.set(x, y, PALETTE[ch])
    return draw


# A magnifier: the lens (glass inside a blue rim) with its handle; the
# middle rows are left for what the lens shows.
def magnifier(middle):
    return picture([
        "................",
        "....BBBBB.......",
        "...B" + middle[0] + "B......",
        "..B" + middle[1] + "B.....",
        "..B" + middle[2] + "B.....",
        "..B" + middle[3] + "B.....",
        "..B" + middle[4] + "B.....",
        "..B" + middle[5] + "B.....",
        "...B" + middle[6] + "B......",
        "....BBBBBKK.....",
        ".........KKK....",
        "..........KKK...",
        "...........KKK..",
        "............KK..",
        "................",
    ])


ZOOM_IN = magnifier(["LLLLL", "LLLKLLL", "LLLKLLL", "LKKKKKL", "LLLKLLL", "LLLKLLL", "LLLLL"])
ZOOM_OUT = magnifier(["LLLLL", "LLLLLLL", "LLLLLLL", "LKKKKKL", "LLLLLLL", "LLLLLLL", "LLLLL"])
# The lens with an arrow back to the view before.
ZOOM_PREVIOUS = magnifier(["LLLLL", "LLLRLLL", "LLRLLLL", "LRRRRRL", "LLRLLLL", "LLLRLLL", "LLLLL"])
# The window grows out to the corners of everything drawn.
ZOOM_EXTENTS = picture([
    "................",
    ".KKK........KKK.",
    ".KK..........KK.",
    ".K.K........K.K.",
    "....K......K....",
    ".....BBBBBB.....",
    ".....BLLLLB.....",
    ".....BLLLLB.....",
    ".....BLLLLB.....",
    ".....BBBBBB.....",
    "....K......K....",
    ".K.K........K.K.",
    ".KK..........KK.",
    ".KKK........KKK.",
    "................",
])
# A circular arrow: draw everything again.
REDRAW = picture([
    ".........G......",
    ".....GGGGGG.....",
    "...GG....GGG....",
    "...G.....GG.....",
    "..G......G......",
    "..G.............",
    "..G.........G...",
    "..G.........G...",
    "..G.........G...",
    "...G.......G....",
    "...GG.....GG....",
    ".....GGGGG......",
    "................",
    "................",
    "................",
])
# An open hand that drags the drawing.
PAN = picture([
    "................",
    "......KKK.......",
    "......KWKKK.....",
    "....KKKWKWK.....",
    "....KWKWKWKKK...",
    "....KWKWKWKWK...",
    "....KWKWKWKWK...",
    ".KK.KWKWKWKWK...",
    ".KWKKWWWWWWWK...",
    "..KWKWWWWWWWK...",
    "..KWWWWWWWWWK...",
    "...KWWWWWWWWK...",
    "....KWWWWWWK....",
    ".....KWWWWK.....",
    ".....KKKKKK.....",
])
# A property sheet: a page of name and value rows.
PROPERTIES = picture([
    "................",
    "..KKKKKKKKKKK...",
    "..KWWWWWWWWWK...",
    "..KWDDWggggWK...",
    "..KWWWWWWWWWK...",
    "..KWDDWggggWK...",
    "..KWWWWWWWWWK...",
    "..KWDDWggggWK...",
    "..KWWWWWWWWWK...",
    "..KWDDWggggWK...",
    "..KWWWWWWWWWK...",
    "..KKKKKKKKKKK...",
    "................",
    "................",
    "................",
])
EYE = [
    "................",
    "................",
    "................",
    "................",
    ".....KKKKKK.....",
    "...KKWWBBWWKK...",
    "..KWWBBBBBBWWK..",
    ".KWWWBBKKBBWWWK.",
    "..KWWBBBBBBWWK..",
    "...KKWWBBWWKK...",
    ".....KKKKKK.....",
    "................",
    "................",
    "................",
    "................",
]
# Show every hidden object again: an open eye.
UNHIDE = picture(EYE)
# Hide the selected objects: the eye struck through.


def HIDE(b):
    UNHIDE(b)
    b.line(2, 13, 13, 2, RED)


def logo():
    img = Image(60, 16, (0, 40, 96, 255))
    img.rect(0, 0, 59, 15, WHITE)
    # a slope profile beside the name
    img.line(2, 13, 8, 13, YELLOW)
    img.line(8, 13, 14, 5, YELLOW)
    img.line(14, 5, 19, 5, YELLOW)
    img.text(23, 5, "QVKW", WHITE)
    img.text(41, 5, "2D", (160, 200, 255, 255))
    return img


def button(draw):
    b = Image(16, 15)
    draw(b)
    return b


def label(s, c=BLACK):
    return lambda b: b.text(max(0, (16 - 4 * len(s) + 1) // 2), 5, s, c)


# Toolbar buttons, in the order of each toolbar's text form.
STANDARD = [
    ("new", lambda b: (b.rect(3, 1, 11, 13, BLACK), b.rect(4, 2, 10, 12, WHITE, True))),
    ("open", lambda b: (b.rect(1, 5, 13, 12, BLACK), b.rect(2, 6, 12, 11, YELLOW, True), b.rect(1, 3, 6, 5, BLACK))),
    ("save", lambda b: (b.rect(2, 2, 13, 13, BLACK), b.rect(3, 3, 12, 12, DARK, True), b.rect(5, 3, 10, 6, WHITE, True))),
    ("undo", lambda b: (b.line(3, 7, 7, 3, BLUE), b.line(3, 7, 7, 11, BLUE), b.line(3, 7, 12, 7, BLUE))),
    ("redo", lambda b: (b.line(12, 7, 8, 3, BLUE), b.line(12, 7, 8, 11, BLUE), b.line(3, 7, 12, 7, BLUE))),
    ("redraw", REDRAW),
    ("zoom in", ZOOM_IN),
    ("zoom out", ZOOM_OUT),
    ("zoom window", lambda b: (b.rect(2, 2, 13, 12, BLUE), b.rect(5, 5, 10, 9, RED))),
    ("zoom realtime", lambda b: (b.rect(2, 2, 9, 9, BLUE), b.line(9, 9, 13, 13, BLUE), b.text(11, 0, "1", RED))),
    ("zoom extents", ZOOM_EXTENTS),
    ("zoom previous", ZOOM_PREVIOUS),
    ("pan", PAN),
    ("grid", lambda b: [b.set(x, y, BLACK) for x in range(2, 15, 3) for y in range(2, 14, 3)]),
    ("grid snap", lambda b: ([b.set(x, y, GREY) for x in range(2, 15, 3) for y in range(2, 14, 3)], b.rect(7, 7, 9, 9, RED, True))),
    ("angle snap", lambda b: (b.line(2, 12, 13, 12, BLACK), b.line(2, 12, 12, 3, RED))),
    ("ortho", lambda b: (b.line(3, 2, 3, 12, BLACK), b.line(3, 12, 13, 12, BLACK))),
    ("object snap", lambda b: (b.rect(4, 4, 11, 11, RED), b.line(1, 7, 14, 7, BLACK))),
]
DRAW = [
    ("line", lambda b: b.line(2, 12, 13, 2, BLACK)),
    ("rectangle", lambda b: b.rect(2, 3, 13, 11, BLACK)),
    ("circle", lambda b: [b.set(round(7.5 + 5.5 * __import__("math").cos(t / 20 * 6.2832)),
                                round(7 + 5.5 * __import__("math").sin(t / 20 * 6.2832)), BLACK) for t in range(40)]),
    ("arc", lambda b: [b.set(round(7.5 + 5.5 * __import__("math").cos(t / 40 * 3.1416)),
                             round(10 - 5.5 * __import__("math").sin(t / 40 * 3.1416)), BLACK) for t in range(41)]),
    ("text", label("T")),
    ("plane", lambda b: (b.rect(2, 3, 13, 11, BLACK), b.rect(3, 4, 12, 10, (160, 200, 255, 255), True))),
    ("line pair", lambda b: (b.line(2, 10, 13, 3, BLACK), b.line(2, 13, 13, 6, BLACK))),
    ("point", lambda b: b.rect(6, 6, 8, 8, BLACK, True)),
    ("node", lambda b: (b.rect(5, 5, 9, 9, BLUE), b.set(7, 7, BLUE))),
    ("element", lambda b: (b.line(2, 12, 13, 12, BLACK), b.line(2, 12, 7, 2, BLACK), b.line(7, 2, 13, 12, BLACK))),
]
MODIFY = [
    ("properties", PROPERTIES),
    ("delete", lambda b: (b.line(3, 3, 12, 12, RED), b.line(12, 3, 3, 12, RED))),
    ("move", lambda b: (b.line(7, 1, 7, 13, BLACK), b.line(1, 7, 13, 7, BLACK))),
    ("copy", lambda b: (b.rect(2, 2, 9, 9, BLACK), b.rect(5, 5, 12, 12, BLACK))),
    ("mirror", lambda b: (b.line(7, 1, 7, 13, GREY), b.line(2, 3, 5, 11, BLACK), b.line(12, 3, 9, 11, BLACK))),
    ("offset", lambda b: (b.line(2, 11, 13, 4, BLACK), b.line(2, 14, 13, 7, GREY))),
    ("trim", lambda b: (b.line(7, 1, 7, 13, BLACK), b.line(1, 7, 7, 7, RED))),
    ("extend", lambda b: (b.line(12, 1, 12, 13, BLACK), b.line(1, 7, 12, 7, GREEN))),
    ("hide", HIDE),
    ("unhide", UNHIDE),
    ("excavate", lambda b: (b.line(1, 4, 5, 4, BLACK), b.line(5, 4, 8, 10, BLACK), b.line(8, 10, 14, 10, BLACK))),
]

# The property bar: its controls take these buttons' places.
PROPERTY = [
    ("layer", lambda b: (b.rect(2, 3, 13, 5, BLUE, True), b.rect(2, 7, 13, 9, GREEN, True), b.rect(2, 11, 13, 13, RED, True))),
    ("colour", lambda b: (b.rect(2, 2, 7, 7, RED, True), b.rect(8, 2, 13, 7, GREEN, True), b.rect(2, 8, 7, 13, BLUE, True), b.rect(8, 8, 13, 13, YELLOW, True))),
    ("stage", lambda b: (b.line(1, 13, 5, 13, BLACK), b.line(5, 13, 5, 9, BLACK), b.line(5, 9, 9, 9, BLACK), b.line(9, 9, 9, 5, BLACK), b.line(9, 5, 13, 5, BLACK))),
    ("type", label("T", DARK)),
]


def strip(buttons):
    img = Image(16 * len(buttons), 15)
    for i, (_, draw) in enumerate(buttons):
        img.paste(button(draw), 16 * i, 0)
    return img


def icon(letters, colour):
    img = Image(32, 32)
    img.rect(1, 1, 30, 30, BLACK)
    img.rect(2, 2, 29, 29, colour, True)
    img.line(4, 26, 12, 26, YELLOW)
    img.line(12, 26, 20, 14, YELLOW)
    img.line(20, 14, 27, 14, YELLOW)
    img.text(16 - 2 * len(letters), 5, letters, WHITE)
    return img


def cursor_view():
    # The view draws its own crosshair; its cursor is a small pick box.
    img = Image(32, 32)
    img.rect(13, 13, 19, 19, BLACK)
    img.rect(14, 14, 18, 18, WHITE)
    return img, (16, 16)


def cursor_zoom():
    img = Image(32, 32)
    for t in range(48):
        import math
        img.set(round(11 + 7 * math.cos(t / 24 * math.pi)), round(11 + 7 * math.sin(t / 24 * math.pi)), BLACK)
    img.line(16, 16, 26, 26, BLACK)
    img.line(17, 16, 27, 26, BLACK)
    img.text(10, 9, "+", BLACK)
    return img, (11, 11)


def cursor_hand():
    img = Image(32, 32)
    img.rect(8, 12, 20, 24, BLACK)
    img.rect(9, 13, 19, 23, WHITE, True)
    for x in (9, 12, 15, 18):
        img.rect(x, 5, x + 2, 12, BLACK)
        img.rect(x + 1, 6, x + 1, 12, WHITE, True)
    return img, (14, 6)


def main():
    os.makedirs(os.path.join(OUT, "bitmaps"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "toolbars"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "icons"), exist_ok=True)
    os.makedirs(os.path.join(OUT, "cursors"), exist_ok=True)
    write_bmp(os.path.join(OUT, "bitmaps", "208.bmp"), logo())
    for tid, buttons in ((230, STANDARD), (234, DRAW), (235, MODIFY), (236, PROPERTY)):
        write_png(os.path.join(OUT, "toolbars", f"{tid}.png"), strip(buttons))
    write_png(os.path.join(OUT, "icons", "230.png"), icon("QV", DARK))
    write_png(os.path.join(OUT, "icons", "237.png"), icon("PRE", (0, 96, 64, 255)))
    # The hotspots are written into cursors.txt by hand; print them to check.
    for cid, (img, hot) in ((221, cursor_view()), (222, cursor_zoom()), (223, cursor_hand())):
        write_png(os.path.join(OUT, "cursors", f"{cid}.png"), img)
        print(f"cursor {cid} \"cursors/{cid}.png\" {hot[0]} {hot[1]}")


if __name__ == "__main__":
    main()
