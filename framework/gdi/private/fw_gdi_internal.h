#pragma once
// Private to the device-context sources: the records behind GDI handles and
// DC handles, and the steps every drawing call shares.

#include "fw_gdi_qt.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPen>

#include <vector>

namespace fwgdi {

enum GdiKind { kPen = 1, kBrush, kFont, kBitmap };

// A GDI object stays alive while a DC holds it (selected, or in a state kept
// by SaveDC): deleting it then only detaches its wrapper, and the record is
// freed when the last holder lets go, as the framework defers the deletion
// of a selected object. No DC ever draws with a freed record.
struct FwGdiObj {
    GdiKind kind;
    bool stock = false;
    CGdiObject* pOwner = nullptr;  // the wrapper that made it (NULL for stock objects)
    CGdiObject* pTemp = nullptr;   // the wrapper FromHandle made for it, if any
    int nHolds = 0;                // DC references: selections and saved states
    bool deletePending = false;    // deleted while held: freed on the last release
    LOGPEN pen{};
    std::vector<DWORD> userStyle;
    LOGBRUSH brush{};
    LOGFONT font{};
    CClientImage* pImage = nullptr;  // bitmaps: owned
    int nBitsPixel = 32;             // bitmaps: 1 for monochrome ones
};

inline FwGdiObj* Obj(HGDIOBJ h) { return (FwGdiObj*)h; }

FwGdiObj* NewObj(GdiKind k);
// Stock objects: made once, never freed (plain records only).
FwGdiObj* StockObj(int index);
// The one wrapper of a record without an owner (stock objects, detached
// handles, objects deleted while held), so SelectObject can hand back a
// CGdiObject*. It lives on, empty, after its record is freed.
CGdiObject* TempWrapper(FwGdiObj* o);
// Empties the record's FromHandle wrapper and lets the record forget it.
void DropTempWrapper(FwGdiObj* o);
// Deletes the record now, or marks it to go on its last release when a DC
// still holds it. Any wrapper FromHandle made is detached from it.
void DeleteObj(FwGdiObj* o);
void Hold(FwGdiObj* o);
void Release(FwGdiObj* o);
// The default bitmap of a memory DC: one black pixel, as on Windows.
FwGdiObj* DefaultBitmap();

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF FromQRgb(QRgb p) { return RGB(qRed(p), qGreen(p), qBlue(p)); }

}  // namespace fwgdi

struct FwDCAttributes {
    fwgdi::FwGdiObj* pen = nullptr;
    fwgdi::FwGdiObj* brush = nullptr;
    fwgdi::FwGdiObj* font = nullptr;
    int rop = R2_COPYPEN;
    COLORREF text = RGB(0, 0, 0);
    COLORREF bk = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT align = TA_LEFT | TA_TOP;
    int mapMode = MM_TEXT;
    CPoint pos;
    CPoint vpOrg;
    CPoint winOrg;
    bool clip = false;
    CRect clipRect;
};

struct FwDCState {
    CDC* pOwner = nullptr;           // the CDC that made the state and deletes it
    CDC* pTemp = nullptr;            // the wrapper FromHandle made for it, if any
    CClientImage* pImage = nullptr;  // window image, or the selected bitmap's image
    bool memory = false;
    fwgdi::FwGdiObj* bitmap = nullptr;  // memory DCs
    bool painting = false;              // this DC holds a share of the image's painter
    int dpiX = 96, dpiY = 96;           // the device's logical resolution (a printer's differs)
    FwDCAttributes a;
    std::vector<FwDCAttributes> saved;
};

namespace fwgdi {

void InitAttributes(FwDCAttributes& a);
// Holds and releases the objects one set of attributes refers to.
void HoldAttributes(const FwDCAttributes& a);
void ReleaseAttributes(const FwDCAttributes& a);
// Lets go of everything the state holds and frees it.
void DeleteState(FwDCState* s);
QPainter* BeginPaint(FwDCState* s);
void EndPaint(FwDCState* s);
// Composition mode of a binary raster operation; false means "draw nothing".
bool ApplyRop(QPainter* p, int rop, QColor& colour);
// The pen of the DC as the toolkit's pen (NoPen for PS_NULL).
QPen MakePen(const FwGdiObj* o, const QColor& colour);
QBrush MakeBrush(const FwGdiObj* o, const QColor& colour);
// The font of a GDI font record (fw_gdi_font.cpp): face substituted, a
// positive height taken as the cell height, no kerning, no antialiasing.
QFont MakeFont(const FwGdiObj* o);
// The font's cell as GDI reports it (tmHeight = ascent + descent).
struct FontCell {
    int height = 0;
    int ascent = 0;
    int descent = 0;
};
FontCell FontCellOf(const FwGdiObj* o);

inline QPoint Dev(const FwDCState* s, int x, int y)
{
    return QPoint(x - s->a.winOrg.x + s->a.vpOrg.x, y - s->a.winOrg.y + s->a.vpOrg.y);
}

// Prepares the painter for one drawing call of this DC.
QPainter* Prepare(FwDCState* s);

// Fills a closed shape with the brush, then draws its outline with the pen,
// each under the DC's raster operation (GDI's order).
template <class DrawFn>
void FillAndOutline(QPainter* p, FwDCState* s, DrawFn draw)
{
    QColor fill = ToQColor(s->a.brush->brush.lbColor);
    if (s->a.brush->brush.lbStyle != BS_NULL && ApplyRop(p, s->a.rop, fill)) {
        p->setPen(Qt::NoPen);
        p->setBrush(MakeBrush(s->a.brush, fill));
        draw();
    }
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (ApplyRop(p, s->a.rop, c)) {
        QPen pen = MakePen(s->a.pen, c);
        if (pen.style() != Qt::NoPen) {
            p->setPen(pen);
            p->setBrush(Qt::NoBrush);
            draw();
        }
    }
}

// Sets one attribute of the DC and answers the previous value (none without a DC).
template <class T>
T SetAttribute(FwDCState* s, T FwDCAttributes::*field, T value, T none)
{
    if (!s) return none;
    T old = s->a.*field;
    s->a.*field = value;
    return old;
}

}  // namespace fwgdi
