// Bitmap resources: Windows bitmap files compiled into a library, loaded
// into bitmaps, and the bits of a bitmap handed out as Windows does.

#include "fw_gdi_internal.h"

#include "fw_resource.h"

#include <cstring>

using namespace fwgdi;

namespace {

// Turns an uncompressed bitmap file held as a resource into the image of a CBitmap, and copies a
// bitmap's pixels back out as raw bytes. Loading checks the headers first, creates the bitmap
// next, then converts row by row, through the palette or directly. It also marks the object with
// its depth in nBitsPixel, and reading back picks its output layout from that mark. File numbers
// are little-endian and put together byte by byte, so the resource data needs no alignment.
DWORD Le32(const BYTE* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | ((DWORD)p[3] << 24); }
WORD Le16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

// The colour of palette entry i (B, G, R, reserved), black outside the palette.
QRgb PaletteColour(const BYTE* palette, DWORD entries, DWORD i)
{
    if (i >= entries) return qRgb(0, 0, 0);
    const BYTE* e = palette + 4 * i;
    return qRgb(e[2], e[1], e[0]);
}

}  // namespace

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    UINT size = 0;
    const BYTE* file = (const BYTE*)AfxFindResource(RT_BITMAP, nIDResource, &size);
    // 54 is the 14-byte file header plus the 40-byte info header, so the fixed fields read below
    // are in range.
    if (!file || size < 54 || file[0] != 'B' || file[1] != 'M') return FALSE;
    const DWORD bitsAt = Le32(file + 10);
    const BYTE* info = file + 14;
    const DWORD infoSize = Le32(info);
    const LONG width = (LONG)Le32(info + 4);
    const LONG rawHeight = (LONG)Le32(info + 8);
    const WORD bpp = Le16(info + 14);
    const DWORD compression = Le32(info + 16);
    DWORD colours = Le32(info + 32);
    // INT32_MIN has no positive counterpart, so it must go before the height is negated below.
    if (infoSize < 40 || width <= 0 || rawHeight == 0 || rawHeight == INT32_MIN || compression != 0) return FALSE;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return FALSE;
    // A count of zero means a full palette: 256 entries at 8 bits.
    if (colours == 0 && bpp <= 8) colours = 1u << bpp;
    const bool bottomUp = rawHeight > 0;
    const LONG height = bottomUp ? rawHeight : -rawHeight;
    if (width > 32768 || height > 32768) return FALSE;
    const BYTE* palette = info + infoSize;
    // Stored rows are padded to 4 bytes: width 5 at 24 bits is 120 bits, giving 16 bytes.
    const size_t stride = ((size_t)width * bpp + 31) / 32 * 4;
    if (14 + (size_t)infoSize + 4 * (size_t)(bpp <= 8 ? colours : 0) > size || bitsAt > size ||
        bitsAt + stride * (size_t)height > size)
        return FALSE;

    if (!CreateCompatibleBitmap(nullptr, width, height)) return FALSE;
    FwGdiObj* o = Obj(m_hObject);
    // The image itself holds QRgb pixels even for a monochrome bitmap; only this mark makes
    // GetBitmapBits pack it to bits.
    o->nBitsPixel = bpp == 1 ? 1 : 32;
    QImage& img = FwQImage(o->pImage);
    // A monochrome bitmap's bit 1 is the lighter of its two colours, as a
    // device-dependent monochrome bitmap is white where its bits are set.
    bool oneIsLight = true;
    if (bpp == 1) oneIsLight = qGray(PaletteColour(palette, colours, 1)) >= qGray(PaletteColour(palette, colours, 0));
    for (LONG y = 0; y < height; ++y) {
        // A bottom-up file stores its last row first: with height 10, y = 0 reads stored row 9.
        const BYTE* row = file + bitsAt + stride * (size_t)(bottomUp ? height - 1 - y : y);
        QRgb* out = (QRgb*)img.scanLine(y);
        for (LONG x = 0; x < width; ++x) {
            switch (bpp) {
            case 1: {
                // The leftmost pixel is the highest bit: x = 10 is byte 1, shifted right by 5.
                const bool bit = (row[x / 8] >> (7 - x % 8)) & 1;
                out[x] = bit == oneIsLight ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                break;
            }
            case 4: out[x] = PaletteColour(palette, colours, (row[x / 2] >> (x % 2 ? 0 : 4)) & 0xF); break;
            case 8: out[x] = PaletteColour(palette, colours, row[x]); break;
            case 24: out[x] = qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]); break;
            default: out[x] = qRgb(row[4 * x + 2], row[4 * x + 1], row[4 * x]); break;
            }
        }
    }
    return TRUE;
}

DWORD CBitmap::GetBitmapBits(DWORD dwCount, LPVOID lpBits) const
{
    if (!m_hObject || !lpBits) return 0;
    const FwGdiObj* o = Obj(m_hObject);
    if (!o->pImage) return 0;
    const QImage& img = FwQImage(o->pImage);
    const int w = img.width(), h = img.height();
    BYTE* dst = (BYTE*)lpBits;
    if (o->nBitsPixel == 1) {
        // Rows are padded to 16 bits here, not 32 as in the file: width 17 takes 4 bytes.
        const DWORD stride = (DWORD)((w + 15) / 16 * 2);
        const DWORD total = std::min<DWORD>(dwCount, stride * (DWORD)h);
        std::memset(dst, 0, total);
        for (DWORD k = 0; k < total; ++k) {
            // Each byte is located on its own, so dwCount may end in mid-row. With stride 4, k = 5
            // is row 1, starting at pixel 8.
            const int y = (int)(k / stride), x0 = (int)(k % stride) * 8;
            BYTE b = 0;
            for (int bit = 0; bit < 8 && x0 + bit < w; ++bit)
                if (qGray(img.pixel(x0 + bit, y)) >= 128) b |= (BYTE)(0x80 >> bit);
            dst[k] = b;
        }
        return total;
    }
    const DWORD total = std::min<DWORD>(dwCount, (DWORD)w * 4 * (DWORD)h);
    for (DWORD k = 0; k < total; ++k) {
        const int y = (int)(k / ((DWORD)w * 4)), off = (int)(k % ((DWORD)w * 4));
        dst[k] = img.constScanLine(y)[off];
    }
    return total;
}
