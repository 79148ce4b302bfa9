#pragma once
// The device context and GDI objects of the layer.
//
// A window's picture is one client-area image: the image is that window's
// screen. A CDC draws into such an image (or into a bitmap selected into a
// memory DC). Every CDC on one image shares one painter, so nested contexts
// see each other's drawing in order, and the raster operations work on the
// pixels exactly: XOR drawn twice gives the image back byte for byte.
// Nothing of the toolkit shows through this header.

#include "fw_object.h"
#include "fw_string.h"
#include "fw_types.h"
#include "fw_export.h"

// ---------------------------------------------------------------------------
// Constants with their Windows values

// pen styles
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6
#define PS_USERSTYLE 7
#define PS_ALTERNATE 8
#define PS_STYLE_MASK 0x0000000F
#define PS_ENDCAP_ROUND 0x00000000
#define PS_ENDCAP_SQUARE 0x00000100
#define PS_ENDCAP_FLAT 0x00000200
#define PS_ENDCAP_MASK 0x00000F00
#define PS_JOIN_ROUND 0x00000000
#define PS_JOIN_BEVEL 0x00001000
#define PS_JOIN_MITER 0x00002000
#define PS_JOIN_MASK 0x0000F000
#define PS_COSMETIC 0x00000000
#define PS_GEOMETRIC 0x00010000
#define PS_TYPE_MASK 0x000F0000

// brush styles and hatches
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// binary raster operations
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// ternary raster operations of BitBlt
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGEPAINT 0x00BB0226u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u
#define PATCOPY 0x00F00021u
#define PATINVERT 0x005A0049u

// background modes
#define TRANSPARENT 1
#define OPAQUE 2

// stock objects
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

// text alignment
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

// DrawText formats
#define DT_TOP 0x0000
#define DT_LEFT 0x0000
#define DT_CENTER 0x0001
#define DT_RIGHT 0x0002
#define DT_VCENTER 0x0004
#define DT_BOTTOM 0x0008
#define DT_WORDBREAK 0x0010
#define DT_SINGLELINE 0x0020
#define DT_NOCLIP 0x0100
#define DT_CALCRECT 0x0400
#define DT_END_ELLIPSIS 0x8000

// font weights and charsets
#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define GB2312_CHARSET 134
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define LF_FACESIZE 32

// glyph outlines and font enumeration
#define GGO_METRICS 0
#define GGO_BITMAP 1
#define GGO_NATIVE 2
#define GGO_GRAY8_BITMAP 6
#define GDI_ERROR 0xFFFFFFFFu
#define RASTER_FONTTYPE 0x0001
#define DEVICE_FONTTYPE 0x0002
#define TRUETYPE_FONTTYPE 0x0004
#define LF_FULLFACESIZE 64

// device capabilities
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111

// mapping modes (only MM_TEXT is drawn; the others are kept and reported)
#define MM_TEXT 1

#define CLR_INVALID 0xFFFFFFFFu

// ---------------------------------------------------------------------------
// Records

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
static_assert(sizeof(LOGPEN) == 16);

struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};

struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];  // CP936 bytes, as stored in the system's records
};
typedef LOGFONT LOGFONTA;
static_assert(sizeof(LOGFONT) == 60);

struct TEXTMETRIC {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
};

// 16.16 fixed point, as the glyph transformation takes it.
struct FIXED {
    WORD fract;
    short value;
};
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};

// A glyph's black box (the ink's size in pixels), the offset of its top-left
// corner from the pen position (y up) and the pen's advance (y up).
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    POINT gmptGlyphOrigin;
    short gmCellIncX;
    short gmCellIncY;
};
typedef GLYPHMETRICS* LPGLYPHMETRICS;

// One family of the font enumeration; names are CP936 bytes like the face.
struct ENUMLOGFONTEX {
    LOGFONT elfLogFont;
    BYTE elfFullName[LF_FULLFACESIZE];
    BYTE elfStyle[LF_FACESIZE];
    BYTE elfScript[LF_FACESIZE];
};
// The enumeration hands an ENUMLOGFONTEX as the LOGFONT; answer 0 to stop.
typedef int(CALLBACK* FONTENUMPROC)(const LOGFONT* lpelfe, const TEXTMETRIC* lpntme, DWORD FontType,
                                    LPARAM lParam);

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

// ---------------------------------------------------------------------------
// The client-area image: the pixels of one window (or of one bitmap).

struct FwImageData;  // private to the layer

class FW_API CClientImage {
public:
    CClientImage(int width = 0, int height = 0, COLORREF fill = RGB(255, 255, 255));
    ~CClientImage();
    CClientImage(const CClientImage&) = delete;
    CClientImage& operator=(const CClientImage&) = delete;

    int Width() const;
    int Height() const;
    // Changes the size; the pixels are filled afresh (a resize invalidates the picture).
    void Resize(int width, int height, COLORREF fill = RGB(255, 255, 255));
    void Fill(COLORREF colour);

    COLORREF GetPixel(int x, int y) const;  // CLR_INVALID outside
    // 32 bits per pixel, 0xFFRRGGBB in memory order B, G, R, 0xFF; rows top down.
    const BYTE* Bits() const;
    BYTE* Bits();
    int BytesPerLine() const;
    // Byte-wise equality of the pixels (the test of "drawing twice erases").
    BOOL SamePixels(const CClientImage& other) const;
    void CopyFrom(const CClientImage& other);
    // Writes the image as a PNG (for looking at pictures made by tests).
    BOOL SavePng(const char* utf8Path) const;
    // Replaces the pixels by a PNG's (reference pictures of tests); FALSE
    // leaves the image as it was.
    BOOL LoadPng(const char* utf8Path);

    // Called when the last device context on the image is released, so the
    // window showing it can repaint; the window layer sets it.
    void SetChangedCallback(void (*fn)(void* context), void* context);

    FwImageData* Data() const { return m_pData; }

private:
    FwImageData* m_pData;
};

// ---------------------------------------------------------------------------
// GDI objects

class FW_API CGdiObject : public CObject {
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override;
    HGDIOBJ m_hObject = nullptr;

    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    operator HGDIOBJ() const { return m_hObject; }
    BOOL DeleteObject();
    BOOL CreateStockObject(int index);
    BOOL Attach(HGDIOBJ h);
    HGDIOBJ Detach();
    static CGdiObject* PASCAL FromHandle(HGDIOBJ h);
};

class FW_API CPen : public CGdiObject {
    DECLARE_DYNAMIC(CPen)
public:
    CPen() = default;
    CPen(int nPenStyle, int nWidth, COLORREF crColor);
    CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
         const DWORD* lpStyle = nullptr);
    BOOL CreatePen(int nPenStyle, int nWidth, COLORREF crColor);
    BOOL CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount = 0,
                   const DWORD* lpStyle = nullptr);
    BOOL CreatePenIndirect(const LOGPEN* lpLogPen);
    int GetLogPen(LOGPEN* pLogPen) const;
    operator HPEN() const { return (HPEN)m_hObject; }
};

class FW_API CBrush : public CGdiObject {
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    CBrush(int nIndex, COLORREF crColor);  // hatched
    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreateHatchBrush(int nIndex, COLORREF crColor);
    BOOL CreateBrushIndirect(const LOGBRUSH* lpLogBrush);
    int GetLogBrush(LOGBRUSH* pLogBrush) const;
    operator HBRUSH() const { return (HBRUSH)m_hObject; }
};

class FW_API CFont : public CGdiObject {
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;
    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
    BOOL CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                    BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                    BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                    BYTE nPitchAndFamily, const char* lpszFacename);
    // nPointSize in tenths of a point, as the framework takes it
    BOOL CreatePointFont(int nPointSize, const char* lpszFaceName, class CDC* pDC = nullptr);
    int GetLogFont(LOGFONT* pLogFont) const;
    operator HFONT() const { return (HFONT)m_hObject; }
};

class FW_API CBitmap : public CGdiObject {
    DECLARE_DYNAMIC(CBitmap)
public:
    CBitmap() = default;
    BOOL CreateCompatibleBitmap(class CDC* pDC, int nWidth, int nHeight);
    // Monochrome or 32-bit bitmaps from bits (rows padded to 16 bits for 1 bpp, as on Windows).
    BOOL CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits);
    int GetBitmap(BITMAP* pBitMap) const;
    // A bitmap resource of the resource chain (a Windows bitmap file compiled
    // into a library). Monochrome files give monochrome bitmaps, whose bit 1
    // is the palette's lighter colour; others give 32-bit bitmaps.
    BOOL LoadBitmap(UINT nIDResource);
    // The bits as Windows hands out those of a device-dependent bitmap:
    // monochrome rows top-down, padded to 16 bits, most significant bit
    // leftmost, bit 1 white; 32-bit pixels as the image holds them. Copies at
    // most dwCount bytes and answers the number copied.
    DWORD GetBitmapBits(DWORD dwCount, LPVOID lpBits) const;
    CSize GetBitmapDimension() const;
    // The pixels of a bitmap made here (NULL for others).
    CClientImage* GetImage() const;
    operator HBITMAP() const { return (HBITMAP)m_hObject; }
};

// ---------------------------------------------------------------------------
// Device context

struct FwDCState;  // private to the layer

class FW_API CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    ~CDC() override;

    HDC m_hDC = nullptr;
    HDC m_hAttribDC = nullptr;

    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    static CDC* PASCAL FromHandle(HDC hDC);

    // A DC over a client-area image (the window layer and tests make these).
    BOOL AttachImage(CClientImage* pImage);
    CClientImage* GetImage() const;
    // A memory DC; its drawing goes into the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    // Attach adopts a state nobody owns (one given up by Detach), which
    // DeleteDC then frees; a state another CDC owns is only borrowed.
    BOOL Attach(HDC hDC);
    HDC Detach();

    virtual BOOL IsPrinting() const { return m_bPrinting; }
    BOOL m_bPrinting = FALSE;

    // selection
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    CGdiObject* SelectStockObject(int nIndex);
    CPen* GetCurrentPen() const;
    CBrush* GetCurrentBrush() const;
    CFont* GetCurrentFont() const;
    CBitmap* GetCurrentBitmap() const;

    // attributes
    int SetROP2(int nDrawMode);
    int GetROP2() const;
    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const;
    int SetBkMode(int nBkMode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT nFlags);
    UINT GetTextAlign() const;
    int SetMapMode(int nMapMode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint GetViewportOrg() const;
    CPoint SetWindowOrg(int x, int y);
    CPoint GetWindowOrg() const;
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);
    // HORZRES and VERTRES are the image's size; LOGPIXELSX/Y 96 unless set
    // (a printer page's DC gives the printer's resolution).
    int GetDeviceCaps(int nIndex) const;
    void FwSetLogPixels(int nDpiX, int nDpiY);
    int GetClipBox(LPRECT lpRect) const;
    int IntersectClipRect(int x1, int y1, int x2, int y2);
    int SelectClipRgn(void* pRgn);  // only NULL (no clipping) is understood

    // lines and shapes
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    CPoint GetCurrentPosition() const;
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    BOOL Polyline(const POINT* lpPoints, int nCount);
    BOOL Polygon(const POINT* lpPoints, int nCount);
    BOOL Rectangle(int x1, int y1, int x2, int y2);
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2);
    BOOL Ellipse(LPCRECT lpRect) { return Ellipse(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    // The arc of Arc closed by its chord: filled with the brush, outlined with the pen.
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void InvertRect(LPCRECT lpRect);
    void DrawFocusRect(LPCRECT lpRect);
    COLORREF SetPixel(int x, int y, COLORREF crColor);
    BOOL SetPixelV(int x, int y, COLORREF crColor);
    COLORREF GetPixel(int x, int y) const;

    // text (UTF-8 strings)
    BOOL TextOut(int x, int y, const CString& str);
    BOOL TextOut(int x, int y, const char* lpszString, int nCount);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    CSize GetTextExtent(const CString& str) const;
    CSize GetTextExtent(const char* lpszString, int nCount) const;
    BOOL GetTextMetrics(TEXTMETRIC* lpMetrics) const;
    // The extent of a string: cx the sum of the advances (no kerning), cy the
    // font's cell height; unrotated also for a font with escapement.
    BOOL GetTextExtentPoint32(const char* lpszString, int nCount, LPSIZE lpSize) const;
    // One glyph of the selected font as GDI gives it: nChar is a Unicode code
    // point. GGO_BITMAP gives 1 bit a pixel, GGO_GRAY8_BITMAP one byte a pixel
    // of 0 to 64; rows top-down, each padded to 4 bytes; the glyph rotated by
    // the font's escapement and cropped to its ink. Answers the bytes needed
    // (when lpBuffer is NULL or cbBuffer 0) or written, 0 for a glyph without
    // ink (a 1 x 1 black box), GDI_ERROR when the font has no such glyph or
    // the buffer is too small. Only the identity transformation is understood.
    DWORD GetGlyphOutline(UINT nChar, UINT nFormat, LPGLYPHMETRICS lpgm, DWORD cbBuffer, LPVOID lpBuffer,
                          const MAT2* lpmat2) const;

    // block transfers between DCs
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                    int nSrcWidth, int nSrcHeight, DWORD dwRop);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop);

    // Ends painting on the image now (flushes; the widget is told to update).
    void Flush();

protected:
    FwDCState* State() const { return (FwDCState*)m_hDC; }
    BOOL m_bOwnsState = FALSE;
};

// A DC over a client-area image, released when it goes out of scope.
class FW_API CImageDC : public CDC {
    DECLARE_DYNAMIC(CImageDC)
public:
    explicit CImageDC(CClientImage* pImage) { AttachImage(pImage); }
};

FW_API HGDIOBJ GetStockObject(int nIndex);
// The installed TrueType families, each once, in the order of the font
// database; lpLogfont's face, when not empty, limits it to that family.
FW_API int EnumFontFamiliesEx(HDC hdc, const LOGFONT* lpLogfont, FONTENUMPROC lpProc, LPARAM lParam,
                              DWORD dwFlags);
// The family a face name (UTF-8) is drawn with: the fixed substitutions of the
// system's Chinese faces, and any face not installed, go to the bundled CJK
// face.
FW_API CString FwResolveFontFamily(const char* utf8Face);
FW_API BOOL DeleteObject(HGDIOBJ hObject);
FW_API COLORREF GetSysColor(int nIndex);

#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24

// ---------------------------------------------------------------------------
// Device-independent bitmaps: the records of a packed DIB and of a ".bmp"
// file, little-endian as stored.

#define BI_RGB 0
#define BI_RLE8 1
#define BI_RLE4 2
#define BI_BITFIELDS 3
#define DIB_RGB_COLORS 0
#define COLORONCOLOR 3
#define RASTERCAPS 38
#define RC_PALETTE 0x0100

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};
typedef BITMAPINFO* LPBITMAPINFO;

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType;
    DWORD bfSize;
    WORD bfReserved1;
    WORD bfReserved2;
    DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);
