// CQVDibCapture: client pictures as packed 24-bit DIBs and ".bmp" files.
#include "QVDibCapture.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace
{
constexpr WORD kBitCount = 24;

// Rows are padded to whole 32-bit words, as the DIB layout requires. A width of 3 gives 72 bits,
// (72 + 31) / 32 = 3 words, so 12 bytes for 9 bytes of pixels.
DWORD RowBytes(LONG width) { return static_cast<DWORD>((width * kBitCount + 31) / 32 * 4); }

void PutLE16(BYTE* p, WORD v)
{
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

// Shifting puts the low byte first on any host: 0x11223344 is stored as 44 33 22 11.
void PutLE32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The file header and the DIB's info header in their stored byte order,
// whatever the host's.
void PutInfoHeader(BYTE* p, const BITMAPINFOHEADER& h)
{
    // The fields lie end to end with no gaps and the last one ends at byte 39, so p must have room
    // for 40.
    PutLE32(p + 0, h.biSize);
    PutLE32(p + 4, static_cast<DWORD>(h.biWidth));
    PutLE32(p + 8, static_cast<DWORD>(h.biHeight));
    PutLE16(p + 12, h.biPlanes);
    PutLE16(p + 14, h.biBitCount);
    PutLE32(p + 16, h.biCompression);
    PutLE32(p + 20, h.biSizeImage);
    PutLE32(p + 24, static_cast<DWORD>(h.biXPelsPerMeter));
    PutLE32(p + 28, static_cast<DWORD>(h.biYPelsPerMeter));
    PutLE32(p + 32, h.biClrUsed);
    PutLE32(p + 36, h.biClrImportant);
}

BOOL WriteAll(FILE* f, const void* data, size_t n) { return std::fwrite(data, 1, n, f) == n; }
} // namespace

CQVDibCapture::CQVDibCapture() : m_hDib(NULL), m_pInfo(NULL), m_pBits(NULL), m_dwDibSize(0) {}

CQVDibCapture::~CQVDibCapture() { Free(); }

void CQVDibCapture::Free()
{
    // m_pInfo and m_pBits point into this one block, so a single free releases everything and all
    // the members must be cleared together.
    std::free(m_hDib);
    m_hDib = NULL;
    m_pInfo = NULL;
    m_pBits = NULL;
    m_dwDibSize = 0;
}

BOOL CQVDibCapture::Capture(CDC* pDC, int left, int top, int right, int bottom)
{
    // An empty client area (a collapsed child, a view never shown) gives no
    // picture, so printing has nothing to divide by.
    const int w = right - left, h = bottom - top;
    // An empty rectangle also drops the picture held from an earlier capture.
    if (pDC == NULL || w <= 0 || h <= 0)
    {
        Free();
        return FALSE;
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return FALSE;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, w, h))
        return FALSE;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    memDC.BitBlt(0, 0, w, h, pDC, left, top, SRCCOPY);
    // The bitmap must leave the DC before it is deleted, since GDI does not delete a selected
    // bitmap.
    memDC.SelectObject(pOld);
    memDC.DeleteDC();
    BitmapToDib(&bitmap, BI_RGB, pDC);
    bitmap.DeleteObject();
    // BitmapToDib frees the old block before building and sets m_hDib last, so non-null here means
    // this capture succeeded.
    return m_hDib != NULL;
}

HGLOBAL CQVDibCapture::BitmapToDib(CBitmap* pBitmap, DWORD dwCompression, CDC*)
{
    // Tested before Free, so an unsupported format leaves the held picture alone.
    if (dwCompression != BI_RGB)
        return NULL;
    Free();
    CClientImage* pImage = pBitmap != NULL ? pBitmap->GetImage() : NULL;
    if (pImage == NULL || pImage->Width() <= 0 || pImage->Height() <= 0)
        return NULL;
    const LONG w = pImage->Width(), h = pImage->Height();
    const DWORD row = RowBytes(w);
    const size_t pixels = static_cast<size_t>(row) * static_cast<size_t>(h);
    // The sizes are kept in 32-bit fields; a larger picture would be cut short by the casts below.
    if (pixels > 0xFFFFFFFFu - sizeof(BITMAPINFOHEADER))
        return NULL;
    const size_t total = sizeof(BITMAPINFOHEADER) + pixels;
    // Zeroed because the copy loop does not write the padding at the end of a row, which still
    // goes into the file.
    BYTE* block = static_cast<BYTE*>(std::calloc(1, total));
    if (block == NULL)
        return NULL;
    BITMAPINFOHEADER hdr = {};
    hdr.biSize = sizeof(BITMAPINFOHEADER);
    hdr.biWidth = w;
    // A positive height declares the rows bottom-up, which the copy loop must match.
    hdr.biHeight = h;
    hdr.biPlanes = 1;
    hdr.biBitCount = kBitCount;
    hdr.biCompression = BI_RGB;
    hdr.biSizeImage = static_cast<DWORD>(pixels);
    std::memcpy(block, &hdr, sizeof hdr);
    // The image's rows run top-down as B, G, R, 0xFF; a DIB's run bottom-up.
    BYTE* bits = block + sizeof(BITMAPINFOHEADER);
    const BYTE* src = pImage->Bits();
    const int srcLine = pImage->BytesPerLine();
    for (LONG y = 0; y < h; ++y)
    {
        // With h = 3, DIB row 0 takes image row 2 and DIB row 2 takes image row 0.
        const BYTE* s = src + static_cast<size_t>(h - 1 - y) * srcLine;
        BYTE* d = bits + static_cast<size_t>(y) * row;
        for (LONG x = 0; x < w; ++x)
        {
            d[3 * x + 0] = s[4 * x + 0];
            d[3 * x + 1] = s[4 * x + 1];
            d[3 * x + 2] = s[4 * x + 2];
        }
    }
    // The object keeps ownership of the block it returns; the next capture or Free invalidates the
    // handle.
    m_hDib = block;
    m_pInfo = reinterpret_cast<BITMAPINFO*>(block);
    m_pBits = bits;
    m_dwDibSize = static_cast<DWORD>(total);
    return m_hDib;
}

// Rebuilds a 32-bit bitmap from the DIB on every call. Returns the full picture height on success,
// whatever part rcSrc selects, and 0 on failure or with no picture.
int CQVDibCapture::Draw(HDC hDC, const CRect& rcDest, const CRect& rcSrc)
{
    CDC* pDC = CDC::FromHandle(hDC);
    if (m_hDib == NULL || pDC == NULL)
        return 0;
    const LONG w = m_pInfo->bmiHeader.biWidth, h = m_pInfo->bmiHeader.biHeight;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, w, h) || bitmap.GetImage() == NULL)
        return 0;
    CClientImage* pImage = bitmap.GetImage();
    BYTE* dst = pImage->Bits();
    const int dstLine = pImage->BytesPerLine();
    const DWORD row = RowBytes(w);
    const BYTE* bits = static_cast<const BYTE*>(m_pBits);
    for (LONG y = 0; y < h; ++y)
    {
        const BYTE* s = bits + static_cast<size_t>(h - 1 - y) * row;
        BYTE* d = dst + static_cast<size_t>(y) * dstLine;
        for (LONG x = 0; x < w; ++x)
        {
            d[4 * x + 0] = s[3 * x + 0];
            d[4 * x + 1] = s[3 * x + 1];
            d[4 * x + 2] = s[3 * x + 2];
            // The DIB dropped the fourth byte, so it is set again here.
            d[4 * x + 3] = 0xFF;
        }
    }
    CDC memDC;
    if (!memDC.CreateCompatibleDC(pDC))
        return 0;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    BOOL ok;
    // Equal sizes are copied pixel for pixel; only a real change of size goes through scaling.
    if (rcDest.Width() == rcSrc.Width() && rcDest.Height() == rcSrc.Height())
        ok = pDC->BitBlt(rcDest.left, rcDest.top, rcSrc.Width(), rcSrc.Height(), &memDC, rcSrc.left, rcSrc.top,
                         SRCCOPY);
    else
        ok = pDC->StretchBlt(rcDest.left, rcDest.top, rcDest.Width(), rcDest.Height(), &memDC, rcSrc.left,
                             rcSrc.top, rcSrc.Width(), rcSrc.Height(), SRCCOPY);
    memDC.SelectObject(pOld);
    return ok ? static_cast<int>(h) : 0;
}

BOOL CQVDibCapture::WriteBmpFile(const CString& path)
{
    if (m_hDib == NULL || path.IsEmpty())
        return FALSE;
    const DWORD fileSize = 14 + m_dwDibSize;
    BYTE header[14 + sizeof(BITMAPINFOHEADER)];
    PutLE16(header + 0, 0x4D42); // "BM"
    // A 2 x 2 picture has 8-byte rows and 16 bytes of pixels, so the DIB takes 56 bytes and the
    // file 70.
    PutLE32(header + 2, fileSize);
    PutLE16(header + 6, 0);
    PutLE16(header + 8, 0);
    // The pixels start at 14 + 40 = 54, as a 24-bit picture has no colour table in between.
    PutLE32(header + 10, 14 + sizeof(BITMAPINFOHEADER));
    PutInfoHeader(header + 14, m_pInfo->bmiHeader);

    // Written beside the target and renamed over it, so that a full disk or
    // a crash never leaves a truncated picture under the asked name.
    const CString tmp = path + ".part";
    FILE* f = std::fopen(tmp, "wb");
    if (f == NULL)
        return FALSE;
    BOOL ok = WriteAll(f, header, sizeof header) &&
              WriteAll(f, m_pBits, m_dwDibSize - sizeof(BITMAPINFOHEADER));
    // The call stands left of && in these three lines so that it runs even after an earlier
    // failure, and the file is closed in every case. The sync comes before the rename, so the
    // final name does not point at data still unwritten.
    ok = (std::fflush(f) == 0) && ok;
    ok = (fsync(fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    if (ok)
        ok = std::rename(tmp, path) == 0;
    // On failure an existing file at path stays as it was and only the partial one is removed.
    if (!ok)
        std::remove(tmp);
    return ok;
}
