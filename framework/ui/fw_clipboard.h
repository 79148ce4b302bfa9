#pragma once
// The clipboard, and Win32's movable memory blocks that carry its data.
//
// OpenClipboard, EmptyClipboard, SetClipboardData(CF_DIB) and CloseClipboard
// go to one installable service, the clipboard seam: the program's copies
// the picture to the window system's clipboard (a copy: the caller's block
// stays the caller's, to free); a test installs one that records or fails.

#include "fw_types.h"

#include <vector>

#include "fw_export.h"

#ifndef CF_DIB
#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_DIB 8
#endif
#ifndef GMEM_MOVEABLE
#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GMEM_DDESHARE 0x2000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)
#endif

// Memory blocks: handles into a table the layer owns. NULL for a failed
// allocation; every call takes NULL and unknown handles safely.
FW_API HGLOBAL GlobalAlloc(UINT uFlags, size_t dwBytes);
FW_API void* GlobalLock(HGLOBAL hMem);
FW_API BOOL GlobalUnlock(HGLOBAL hMem);
FW_API size_t GlobalSize(HGLOBAL hMem);
FW_API HGLOBAL GlobalFree(HGLOBAL hMem);  // NULL on success, as Win32's

// The seam. Pixels are 0xFFRRGGBB, rows top down.
class FW_API CQVClipboard {
public:
    virtual ~CQVClipboard();
    virtual BOOL Open() = 0;
    virtual BOOL Empty() = 0;
    virtual BOOL SetImage(int nWidth, int nHeight, const std::vector<DWORD>& pixels) = 0;
    virtual void Close() = 0;
};
// Installs pClipboard (NULL: the window system's again); answers the one
// it replaces. Not owned.
FW_API CQVClipboard* AfxSetClipboard(CQVClipboard* pClipboard);
FW_API CQVClipboard* AfxGetClipboard();

FW_API BOOL OpenClipboard(HWND hWndNewOwner);
FW_API BOOL EmptyClipboard();
// CF_DIB only: hMem holds a BITMAPINFOHEADER (24 or 32 bits, BI_RGB, rows
// bottom up unless the height is negative), then the pixels. Answers hMem,
// or NULL when the clipboard is not open, the block is no such picture, or
// the clipboard refused it.
FW_API HANDLE SetClipboardData(UINT uFormat, HANDLE hMem);
FW_API BOOL CloseClipboard();
// The size of the image on the window system's clipboard (0, 0 for none).
FW_API SIZE AfxGetClipboardImageSize();
