#pragma once
// CQVDibCapture: a picture of a DC's rectangle as a packed device-independent
// bitmap, the form printing, ".bmp" export and the clipboard take.
//
// The client images are true colour, so the DIB is always 24-bit BI_RGB with
// no colour table and there is no palette to keep.
#include "fw_core.h"
#include "fw_gdi.h"

#include "VorlaneExport.h"

class VORLANE_API CQVDibCapture
{
public:
    CQVDibCapture();
    ~CQVDibCapture();
    CQVDibCapture(const CQVDibCapture&) = delete;
    CQVDibCapture& operator=(const CQVDibCapture&) = delete;

    // Copies the rectangle of pDC into a new DIB. FALSE, with nothing held,
    // for an empty rectangle or when no DIB could be made.
    BOOL Capture(CDC* pDC, int left, int top, int right, int bottom);
    // Converts a bitmap made by the layer into the held DIB (any DIB held
    // before is freed). Only BI_RGB is made; anything else gives NULL.
    HGLOBAL BitmapToDib(CBitmap* pBitmap, DWORD dwCompression, CDC* pDC);
    // Draws the DIB's source rectangle (top-down client coordinates) onto
    // the destination rectangle, stretched when the sizes differ. 0 when no
    // DIB is held, else the number of rows drawn.
    int Draw(HDC hDC, const CRect& rcDest, const CRect& rcSrc);
    // Writes a ".bmp" file: the 14-byte file header, then exactly header and
    // pixels. The file appears whole or not at all; FALSE on any failure.
    BOOL WriteBmpFile(const CString& path);
    void Free();

    BOOL IsEmpty() const { return m_hDib == NULL; }
    HGLOBAL GetDib() const { return m_hDib; }
    // Header plus pixels, the bytes a clipboard or a file takes.
    DWORD GetDibSize() const { return m_dwDibSize; }
    const BITMAPINFO* GetInfo() const { return m_pInfo; }
    const void* GetBits() const { return m_pBits; }

private:
    HGLOBAL m_hDib;       // one block: header, then the pixel rows
    BITMAPINFO* m_pInfo;  // the start of that block
    void* m_pBits;        // the first (bottom) pixel row
    DWORD m_dwDibSize;
};
