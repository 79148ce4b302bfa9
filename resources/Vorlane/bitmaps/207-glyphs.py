#!/usr/bin/env python3
# Makes 207-glyphs.bmp, the glyph sheet of the OpenGL label font: a
# monochrome bitmap of 80 x 130 pixels holding a 10 x 10 grid of 8 x 13
# cells, read row by row; the cell at grid row i, column j is character
# 32 + 10 i + j. Characters 32 to 126 come from the fixed 8x13 font of
# Debian's xfonts-base (misc-fixed, ascent 11, descent 2); 127 to 131 are
# blank. Ink is white (bit 1), the background black (bit 0), as the label
# font hands the bits to glBitmap.
#
# The misc-fixed fonts are in the public domain ("Public domain font. Share
# and enjoy." in their own notices), so the glyphs may be copied into the
# sheet as they stand.
#
# Run by hand after `apt-get install xfonts-base`; the output is committed:
#   python3 207-glyphs.py [/usr/share/fonts/X11/misc/8x13.pcf.gz]
import gzip
import os
import struct
import sys

PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BYTE_MASK = 1 << 2
PCF_BIT_MASK = 1 << 3
PCF_COMPRESSED_METRICS = 0x100

CELL_W, CELL_H, ASCENT = 8, 13, 11
COLS, ROWS, FIRST = 10, 10, 32


def read_pcf(path):
    data = gzip.open(path).read() if path.endswith('.gz') else open(path, 'rb').read()
    if data[:4] != b'\x01fcp':
        sys.exit('%s: not a PCF font' % path)
    (count,) = struct.unpack_from('<i', data, 4)
    tables = {}
    for k in range(count):
        ttype, fmt, size, offset = struct.unpack_from('<iiii', data, 8 + 16 * k)
        tables[ttype] = (fmt, offset)

    def table(ttype):
        fmt, offset = tables[ttype]
        (fmt,) = struct.unpack_from('<i', data, offset)
        return fmt, offset + 4, '>' if fmt & PCF_BYTE_MASK else '<'

    fmt, at, e = table(PCF_METRICS)
    metrics = []
    if fmt & PCF_COMPRESSED_METRICS:
        (n,) = struct.unpack_from(e + 'h', data, at)
        for k in range(n):
            lsb, rsb, width, asc, desc = (b - 0x80 for b in data[at + 2 + 5 * k: at + 7 + 5 * k])
            metrics.append((lsb, rsb, width, asc, desc))
    else:
        (n,) = struct.unpack_from(e + 'i', data, at)
        for k in range(n):
            lsb, rsb, width, asc, desc, _ = struct.unpack_from(e + 'hhhhhH', data, at + 4 + 12 * k)
            metrics.append((lsb, rsb, width, asc, desc))

    fmt, at, e = table(PCF_BITMAPS)
    (n,) = struct.unpack_from(e + 'i', data, at)
    offsets = struct.unpack_from(e + '%di' % n, data, at + 4)
    bits_at = at + 4 + 4 * n + 16
    pad = 1 << (fmt & 3)
    msb_first = bool(fmt & PCF_BIT_MASK)

    fmt, at, e = table(PCF_BDF_ENCODINGS)
    min2, max2, min1, max1, _default = struct.unpack_from(e + 'hhhhh', data, at)
    cols = max2 - min2 + 1
    index = struct.unpack_from(e + '%dH' % (cols * (max1 - min1 + 1)), data, at + 10)

    def glyph(code):
        b1, b2 = code >> 8, code & 0xFF
        if not (min1 <= b1 <= max1 and min2 <= b2 <= max2):
            return None
        g = index[(b1 - min1) * cols + (b2 - min2)]
        if g == 0xFFFF:
            return None
        lsb, rsb, width, asc, desc = metrics[g]
        w = rsb - lsb
        stride = ((w + 7) // 8 + pad - 1) // pad * pad
        rows = []
        for r in range(asc + desc):
            row = data[bits_at + offsets[g] + r * stride: bits_at + offsets[g] + (r + 1) * stride]
            pixels = []
            for x in range(w):
                byte = row[x // 8]
                bit = (byte >> (7 - x % 8)) & 1 if msb_first else (byte >> (x % 8)) & 1
                pixels.append(bit)
            rows.append(pixels)
        return lsb, asc, rows

    return glyph


def main():
    font = sys.argv[1] if len(sys.argv) > 1 else '/usr/share/fonts/X11/misc/8x13.pcf.gz'
    glyph = read_pcf(font)
    width, height = CELL_W * COLS, CELL_H * ROWS
    sheet = [[0] * width for _ in range(height)]
    for k in range(COLS * ROWS):
        code = FIRST + k
        if code > 126:
            continue
        g = glyph(code)
        if g is None:
            continue
        lsb, asc, rows = g
        i, j = divmod(k, COLS)
        for r, pixels in enumerate(rows):
            y = i * CELL_H + ASCENT - asc + r
            for x, bit in enumerate(pixels):
                if bit and 0 <= lsb + x < CELL_W and i * CELL_H <= y < (i + 1) * CELL_H:
                    sheet[y][j * CELL_W + lsb + x] = 1

    # Windows bitmap file: 1 bit per pixel, palette black then white, rows
    # bottom-up, each padded to 4 bytes.
    stride = (width + 31) // 32 * 4
    pixels = bytearray()
    for y in reversed(range(height)):
        row = bytearray(stride)
        for x in range(width):
            if sheet[y][x]:
                row[x // 8] |= 0x80 >> (x % 8)
        pixels += row
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    header = b'BM' + struct.pack('<IHHI', offset + len(pixels), 0, 0, offset)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 1, 0, len(pixels), 2835, 2835, 2, 2)
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '207-glyphs.bmp')
    with open(out, 'wb') as f:
        f.write(header + info + palette + pixels)
    print('wrote', out)


if __name__ == '__main__':
    main()
