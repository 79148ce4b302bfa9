#!/usr/bin/env python3
"""Draws bitmap 206, the table of polygon stipple patterns.

Run by hand from this folder; the output (../bitmaps/206.bmp) is committed:
  python3 polygon_patterns.py

The bitmap is 320 x 320, monochrome, ten rows of ten cells of 32 x 32; the
pattern index of a cell is 10 * cell row + cell column, row 0 at the top.
A set bit (palette entry 1, white) is ink: it is what glPolygonStipple draws.

Every rule below is periodic in 32 (its periods divide 32), so a cell tiles
the window without seams.
  0-10   "5%" ... "90%": ordered dither with a 32 x 32 Bayer matrix, a pixel
         set where its rank < round(p * 1024), so the densities are exact.
  11-28  lines and dashes as their names say: 1, 2 or 4 px wide at spacings
         of 4 or 8; the confetti from a fixed seed.
  29-46  the picture each name says.
  47-49  ANSI31 single 45 degree lines at spacing 8, ANSI32 pairs of lines,
         ANSI33 a solid and a dashed line alternating.
  50-99  copies of 0-49 (cell k holds cell k - 50): these cells have no names
         and are offered by no chooser, but a fill mode read from a file may
         still name one, and it should then draw visibly rather than blank.
"""
import os
import random
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "bitmaps", "206.bmp"))

N = 32  # cell size


def bayer(n):
    """Bayer index matrix of size n (a power of two), ranks 0 .. n*n - 1."""
    if n == 1:
        return [[0]]
    m = bayer(n // 2)
    h = n // 2
    out = [[0] * n for _ in range(n)]
    for y in range(h):
        for x in range(h):
            v = 4 * m[y][x]
            out[y][x] = v
            out[y][x + h] = v + 2
            out[y + h][x] = v + 3
            out[y + h][x + h] = v + 1
    return out


BAYER = bayer(N)
PERCENT = [5, 10, 20, 30, 40, 50, 60, 70, 75, 80, 90]


def dither(p):
    limit = round(p * 1024 / 100)
    return lambda x, y: BAYER[y][x] < limit


# x grows to the right, y downwards (the bitmap's top-down rows).
def down_diag(width, spacing):   # "\": from upper left to lower right
    return lambda x, y: (x - y) % spacing < width


def up_diag(width, spacing):     # "/": from lower left to upper right
    return lambda x, y: (x + y) % spacing < width


def vertical(width, spacing):
    return lambda x, y: x % spacing < width


def horizontal(width, spacing):
    return lambda x, y: y % spacing < width


def confetti(count, size, seed):
    rnd = random.Random(seed)
    cells = set()
    for _ in range(count):
        x0, y0 = rnd.randrange(N), rnd.randrange(N)
        for dy in range(size):
            for dx in range(size):
                cells.add(((x0 + dx) % N, (y0 + dy) % N))
    return lambda x, y: (x, y) in cells


def zigzag(x, y):
    t = x % 8
    h = t if t < 4 else 8 - t
    return (y - h) % 8 == 0


WAVE = [0, 1, 1, 2, 2, 2, 1, 1, 0, -1, -1, -2, -2, -2, -1, -1]  # about 2 sin(2 pi x / 16)


def wave(x, y):
    return (y - WAVE[x % 16]) % 8 == 0


def diagonal_brick(x, y):
    u, v = x + y, x - y
    if u % 8 == 0:
        return True
    return (v + (8 if (u // 8) % 2 else 0)) % 16 == 0


def horizontal_brick(x, y):
    if y % 8 == 0:
        return True
    return (x + (8 if (y // 8) % 2 else 0)) % 16 == 0


def weave(x, y):
    if ((x // 8) + (y // 8)) % 2 == 0:
        return y % 4 == 0 or y % 4 == 1 and x % 8 in (0, 7)
    return x % 4 == 0 or x % 4 == 1 and y % 8 in (0, 7)


def plaid(x, y):
    band_h = y % 16 < 4
    band_v = x % 16 < 4
    if band_h and band_v:
        return True
    if band_h or band_v:
        return (x + y) % 2 == 0
    return x % 16 == 10 or y % 16 == 10


def divot(x, y):
    # small "^" tufts on a staggered 16 x 16 grid
    for cx, cy in ((4, 6), (12, 14)):
        dx, dy = (x - cx) % 16, (y - cy) % 16
        if dx > 8:
            dx -= 16
        if dy > 8:
            dy -= 16
        if abs(dx) <= 2 and dy == abs(dx) - 2:
            return True
    return False


def dotted_grid(x, y):
    return (x % 8 == 0 and y % 2 == 0) or (y % 8 == 0 and x % 2 == 0)


def dotted_diamond(x, y):
    return ((x + y) % 16 == 0 or (x - y) % 16 == 0) and x % 2 == 0


def shingle(x, y):
    if y % 8 == 0:
        return True
    shift = 8 if (y // 8) % 2 else 0
    return (x + shift - (y % 8)) % 16 == 0


def trellis(x, y):
    return (x + y) % 8 < 2 or (x - y) % 8 < 2


def sphere(x, y):
    dx, dy = x % 16 - 7.5, y % 16 - 7.5
    r2 = dx * dx + dy * dy
    if r2 > 7.5 * 7.5:
        return False
    hx, hy = dx + 2.5, dy + 2.5  # highlight towards the upper left
    return hx * hx + hy * hy > 2.5 * 2.5


def small_grid(x, y):
    return x % 4 == 0 or y % 4 == 0


def large_grid(x, y):
    return x % 8 == 0 or y % 8 == 0


def small_checker(x, y):
    return ((x // 2) + (y // 2)) % 2 == 0


def large_checker(x, y):
    return ((x // 4) + (y // 4)) % 2 == 0


def outlined_diamond(x, y):
    return (x + y) % 8 == 0 or (x - y) % 8 == 0


def solid_diamond(x, y):
    return abs(x % 8 - 4) + abs(y % 8 - 4) <= 3


def ansi31(x, y):
    return (x + y) % 8 == 0


def ansi32(x, y):
    return (x + y) % 16 in (0, 3)


def ansi33(x, y):
    u = (x + y) % 16
    return u == 0 or (u == 8 and x % 8 < 4)


RULES = [dither(p) for p in PERCENT] + [
    down_diag(1, 8),      # 11 light downward diagonal
    up_diag(1, 8),        # 12 light upward diagonal
    down_diag(2, 4),      # 13 dark downward diagonal
    up_diag(2, 4),        # 14 dark upward diagonal
    down_diag(4, 8),      # 15 wide downward diagonal
    up_diag(4, 8),        # 16 wide upward diagonal
    vertical(1, 8),       # 17 light vertical
    horizontal(1, 8),     # 18 light horizontal
    vertical(1, 4),       # 19 narrow vertical
    horizontal(1, 4),     # 20 narrow horizontal
    vertical(2, 4),       # 21 dark vertical
    horizontal(2, 4),     # 22 dark horizontal
    lambda x, y: (x - y) % 8 == 0 and x % 8 < 4,   # 23 dashed downward diagonal
    lambda x, y: (x + y) % 8 == 0 and x % 8 < 4,   # 24 dashed upward diagonal
    lambda x, y: y % 8 == 0 and x % 8 < 4,         # 25 dashed horizontal
    lambda x, y: x % 8 == 0 and y % 8 < 4,         # 26 dashed vertical
    confetti(48, 1, 206027),                       # 27 small confetti
    confetti(24, 2, 206028),                       # 28 large confetti
    zigzag, wave, diagonal_brick, horizontal_brick, weave, plaid, divot,
    dotted_grid, dotted_diamond, shingle, trellis, sphere, small_grid,
    large_grid, small_checker, large_checker, outlined_diamond, solid_diamond,
    ansi31, ansi32, ansi33,
]
assert len(RULES) == 50


def cell_rule(k):
    return RULES[k if k < 50 else k - 50]


def bits():
    """Rows top-down, 40 bytes a row, most significant bit leftmost."""
    rows = []
    for y in range(320):
        row = bytearray(40)
        for x in range(320):
            k = 10 * (y // N) + x // N
            if cell_rule(k)(x % N, y % N):
                row[x // 8] |= 0x80 >> (x % 8)
        rows.append(bytes(row))
    return rows


def write_bmp(path, rows):
    """1-bit bottom-up BMP, palette black (0) and white (1)."""
    w = h = 320
    stride = 40  # already a multiple of 4
    pixels = b"".join(reversed(rows))
    palette = b"\x00\x00\x00\x00" + b"\xff\xff\xff\x00"
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 1, 0, stride * h, 2835, 2835, 2, 2)
    with open(path, "wb") as f:
        f.write(header + info + palette + pixels)


if __name__ == "__main__":
    write_bmp(OUT, bits())
