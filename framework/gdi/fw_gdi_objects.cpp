// GDI objects: pens, brushes, fonts and bitmaps.

#include "fw_gdi_internal.h"

#include <cmath>
#include <cstring>

using namespace fwgdi;

IMPLEMENT_DYNAMIC(CGdiObject, CObject)
IMPLEMENT_DYNAMIC(CPen, CGdiObject)
IMPLEMENT_DYNAMIC(CBrush, CGdiObject)
IMPLEMENT_DYNAMIC(CFont, CGdiObject)
IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

namespace {

// Frees the wrapper's object and gives it a fresh one of the kind, owned by it.
FwGdiObj* Renew(CGdiObject* w, GdiKind k)
{
    // Has to run before m_hObject is overwritten, or the old record would be lost without being
    // freed. If a DC still holds that record, it lives on until the last Release.
    w->DeleteObject();
    FwGdiObj* o = NewObj(k);
    // The two links belong together: pOwner lets DeleteObj empty the wrapper and FromHandle find
    // it, while m_hObject leads the wrapper to its record.
    o->pOwner = w;
    w->m_hObject = o;
    return o;
}

// Copies one record of the object out; the record's size, or 0 without one.
template <class T>
int CopyRecord(HGDIOBJ h, T FwGdiObj::*field, T* out)
{
    if (!h || !out) return 0;
    *out = Obj(h)->*field;
    return (int)sizeof(T);
}

}  // namespace

CGdiObject::~CGdiObject() { DeleteObject(); }

// What happens depends on the wrapper's tie to the object: a stock object is just forgotten, an
// owned one is deleted, and any other is only let go. Each of these returns TRUE; FALSE means the
// wrapper was empty.
BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject) return FALSE;
    FwGdiObj* o = Obj(m_hObject);
    if (o->stock) {
        m_hObject = nullptr;
        return TRUE;
    }
    if (o->pOwner == this) {
        DeleteObj(o);  // empties this wrapper too
    } else {
        // A wrapper that does not own the object only lets go of it.
        if (o->pTemp == this) DropTempWrapper(o);
        m_hObject = nullptr;
    }
    return TRUE;
}

BOOL CGdiObject::CreateStockObject(int index)
{
    // Looked up before the current object is let go, so an unknown index leaves the wrapper
    // unchanged. No owner is set, because the record is shared by all users of that stock index.
    FwGdiObj* o = StockObj(index);
    if (!o) return FALSE;
    DeleteObject();
    m_hObject = o;
    return TRUE;
}

// Lets go of the wrapper's present object, then takes ownership of the new one. From then on
// FromHandle returns this wrapper, not a temporary one. Stock objects get no owner.
BOOL CGdiObject::Attach(HGDIOBJ h)
{
    if (!h) return FALSE;
    DeleteObject();
    m_hObject = h;
    FwGdiObj* o = Obj(h);
    if (!o->stock) {
        o->pOwner = this;
        o->deletePending = false;  // owned again: this wrapper deletes it
    }
    return TRUE;
}

// The record is not freed. Whoever receives the handle must pass it to DeleteObject or attach it
// to another wrapper, otherwise it leaks.
HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ h = m_hObject;
    if (h && Obj(h)->pOwner == this) Obj(h)->pOwner = nullptr;
    m_hObject = nullptr;
    return h;
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h)
{
    if (!h) return nullptr;
    FwGdiObj* o = Obj(h);
    if (o->pOwner) return o->pOwner;
    return TempWrapper(o);
}

CPen::CPen(int nPenStyle, int nWidth, COLORREF crColor) { CreatePen(nPenStyle, nWidth, crColor); }

CPen::CPen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount, const DWORD* lpStyle)
{
    CreatePen(nPenStyle, nWidth, pLogBrush, nStyleCount, lpStyle);
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, COLORREF crColor)
{
    FwGdiObj* o = Renew(this, kPen);
    o->pen.lopnStyle = (UINT)nPenStyle;
    // Negative widths become 0, which MakePen draws the same way as 1: a one-pixel line.
    o->pen.lopnWidth.x = nWidth < 0 ? 0 : nWidth;
    o->pen.lopnColor = crColor;
    return TRUE;
}

BOOL CPen::CreatePen(int nPenStyle, int nWidth, const LOGBRUSH* pLogBrush, int nStyleCount,
                     const DWORD* lpStyle)
{
    // Checked before anything is created, so a null brush leaves the existing pen in place.
    if (!pLogBrush) return FALSE;
    if (!CreatePen(nPenStyle, nWidth, pLogBrush->lbColor)) return FALSE;
    FwGdiObj* o = Obj(m_hObject);
    // A null brush makes the pen invisible. Only the style bits are replaced; type, cap and join
    // bits stay.
    if (pLogBrush->lbStyle == BS_NULL) o->pen.lopnStyle = (o->pen.lopnStyle & ~PS_STYLE_MASK) | PS_NULL;
    // The lengths are copied into the record, so the caller's array need not outlive this call.
    // MakePen reads them only for PS_USERSTYLE.
    if (lpStyle && nStyleCount > 0) o->userStyle.assign(lpStyle, lpStyle + nStyleCount);
    return TRUE;
}

BOOL CPen::CreatePenIndirect(const LOGPEN* lp)
{
    return lp ? CreatePen((int)lp->lopnStyle, lp->lopnWidth.x, lp->lopnColor) : FALSE;
}

int CPen::GetLogPen(LOGPEN* p) const { return CopyRecord(m_hObject, &FwGdiObj::pen, p); }

CBrush::CBrush(COLORREF c) { CreateSolidBrush(c); }
CBrush::CBrush(int nIndex, COLORREF c) { CreateHatchBrush(nIndex, c); }

BOOL CBrush::CreateSolidBrush(COLORREF c)
{
    LOGBRUSH lb{BS_SOLID, c, 0};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateHatchBrush(int nIndex, COLORREF c)
{
    LOGBRUSH lb{BS_HATCHED, c, (ULONG_PTR)nIndex};
    return CreateBrushIndirect(&lb);
}

BOOL CBrush::CreateBrushIndirect(const LOGBRUSH* lb)
{
    if (!lb) return FALSE;
    Renew(this, kBrush)->brush = *lb;
    return TRUE;
}

int CBrush::GetLogBrush(LOGBRUSH* p) const { return CopyRecord(m_hObject, &FwGdiObj::brush, p); }

BOOL CFont::CreateFontIndirect(const LOGFONT* lf)
{
    if (!lf) return FALSE;
    Renew(this, kFont)->font = *lf;
    return TRUE;
}

BOOL CFont::CreateFont(int nHeight, int nWidth, int nEscapement, int nOrientation, int nWeight,
                       BYTE bItalic, BYTE bUnderline, BYTE cStrikeOut, BYTE nCharSet,
                       BYTE nOutPrecision, BYTE nClipPrecision, BYTE nQuality,
                       BYTE nPitchAndFamily, const char* lpszFacename)
{
    // Value initialisation zeroes the whole record, so a null face name leaves lfFaceName empty.
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWidth = nWidth;
    lf.lfEscapement = nEscapement;
    lf.lfOrientation = nOrientation;
    lf.lfWeight = nWeight;
    lf.lfItalic = bItalic;
    lf.lfUnderline = bUnderline;
    lf.lfStrikeOut = cStrikeOut;
    lf.lfCharSet = nCharSet;
    lf.lfOutPrecision = nOutPrecision;
    lf.lfClipPrecision = nClipPrecision;
    lf.lfQuality = nQuality;
    lf.lfPitchAndFamily = nPitchAndFamily;
    if (lpszFacename) FwCopyToCP936Field(lf.lfFaceName, LF_FACESIZE, lpszFacename);
    return CreateFontIndirect(&lf);
}

BOOL CFont::CreatePointFont(int nPointSize, const char* lpszFaceName, CDC* pDC)
{
    // tenths of a point at 96 pixels per inch
    const int dpi = pDC ? pDC->GetDeviceCaps(LOGPIXELSY) : 96;
    // A size of 90 means 9 points: 9 * 96 / 72 gives 12 pixels. It is passed on as -12, since a
    // negative lfHeight asks for character height rather than cell height.
    const int pixels = (int)std::lround(nPointSize / 10.0 * dpi / 72.0);
    return CreateFont(-pixels, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, lpszFaceName);
}

int CFont::GetLogFont(LOGFONT* p) const { return CopyRecord(m_hObject, &FwGdiObj::font, p); }

BOOL CBitmap::CreateCompatibleBitmap(CDC*, int nWidth, int nHeight)
{
    // Tested before Renew, so a bad size leaves the old bitmap in place. The DC argument is
    // ignored: the image is 32-bit and starts black whatever device is passed.
    if (nWidth <= 0 || nHeight <= 0) return FALSE;
    Renew(this, kBitmap)->pImage = new CClientImage(nWidth, nHeight, RGB(0, 0, 0));
    return TRUE;
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    if (nWidth <= 0 || nHeight <= 0 || nPlanes != 1 || (nBitcount != 1 && nBitcount != 32))
        return FALSE;
    if (!CreateCompatibleBitmap(nullptr, nWidth, nHeight)) return FALSE;
    Obj(m_hObject)->nBitsPixel = (int)nBitcount;
    if (!lpBits) return TRUE;
    QImage& img = FwQImage(Obj(m_hObject)->pImage);
    const BYTE* src = (const BYTE*)lpBits;
    if (nBitcount == 1) {
        // A width of 16 gives 2 bytes a row, a width of 17 gives 4.
        const int stride = ((nWidth + 15) / 16) * 2;  // rows padded to 16 bits
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x) {
                // The leftmost pixel is the highest bit of its byte. For x = 10 this reads byte 1
                // of the row and shifts right by 5.
                const bool on = (src[y * stride + x / 8] >> (7 - x % 8)) & 1;
                img.setPixel(x, y, on ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
            }
    } else {
        // Source rows are packed at exactly nWidth * 4 bytes. The size_t cast comes first so that
        // the offset is not computed in int, where a large bitmap could overflow.
        for (int y = 0; y < nHeight; ++y) memcpy(img.scanLine(y), src + (size_t)y * nWidth * 4, (size_t)nWidth * 4);
    }
    return TRUE;
}

int CBitmap::GetBitmap(BITMAP* p) const
{
    if (!m_hObject || !p) return 0;
    CClientImage* img = Obj(m_hObject)->pImage;
    p->bmType = 0;
    p->bmWidth = img ? img->Width() : 0;
    p->bmHeight = img ? img->Height() : 0;
    p->bmWidthBytes = img ? img->BytesPerLine() : 0;
    p->bmPlanes = 1;
    // Describes the stored image, so a bitmap created with 1 bit per pixel also reports 32 here;
    // nBitsPixel keeps the requested depth. bmBits points into the live image and goes stale once
    // that is resized or freed.
    p->bmBitsPixel = 32;
    p->bmBits = img ? (LPVOID)img->Bits() : nullptr;
    return (int)sizeof(BITMAP);
}

CSize CBitmap::GetBitmapDimension() const
{
    CClientImage* img = m_hObject ? Obj(m_hObject)->pImage : nullptr;
    return img ? CSize(img->Width(), img->Height()) : CSize(0, 0);
}

// The record owns the image and FreeObj deletes it, so callers must not delete the pointer or keep
// it past the bitmap's life.
CClientImage* CBitmap::GetImage() const { return m_hObject ? Obj(m_hObject)->pImage : nullptr; }

// TRUE means the request was accepted, not that memory was freed: stock objects stay, and a held
// object waits for its last Release.
BOOL DeleteObject(HGDIOBJ h)
{
    if (!h) return FALSE;
    DeleteObj(Obj(h));
    return TRUE;
}

// The colours are constants and do not follow the desktop theme. An index without a case gets
// light grey.
COLORREF GetSysColor(int nIndex)
{
    switch (nIndex) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_BTNFACE: return RGB(240, 240, 240);
    case COLOR_BTNSHADOW: return RGB(160, 160, 160);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_GRAYTEXT: return RGB(109, 109, 109);
    case COLOR_HIGHLIGHT: return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_WINDOWFRAME: return RGB(100, 100, 100);
    case COLOR_ACTIVECAPTION: return RGB(153, 180, 209);
    case COLOR_CAPTIONTEXT: return RGB(0, 0, 0);
    case COLOR_BACKGROUND: return RGB(0, 0, 0);
    default: return RGB(200, 200, 200);
    }
}
