// The state of a device context: its attributes, the painter it shares
// with the other DCs on its image, and the toolkit's pens, brushes and fonts
// made from the selected objects.

#include "fw_gdi_internal.h"

#include <cmath>
#include <cstring>

namespace fwgdi {

// Overwrites the attributes without releasing what they held, so earlier holds must be let go
// first. The three defaults are stock objects, which Hold and Release do not count.
void InitAttributes(FwDCAttributes& a)
{
    a = FwDCAttributes();
    a.pen = StockObj(BLACK_PEN);
    a.brush = StockObj(WHITE_BRUSH);
    a.font = StockObj(SYSTEM_FONT);
}

void HoldAttributes(const FwDCAttributes& a)
{
    Hold(a.pen);
    Hold(a.brush);
    Hold(a.font);
}

void ReleaseAttributes(const FwDCAttributes& a)
{
    Release(a.pen);
    Release(a.brush);
    Release(a.font);
}

QPainter* BeginPaint(FwDCState* s)
{
    if (!s || !s->pImage) return nullptr;
    FwImageData* d = s->pImage->Data();
    if (d->img.isNull()) return nullptr;
    // The flag counts each DC once, however many drawing calls it makes before EndPaint, so
    // nPainters is the number of DCs now painting on the image.
    if (!s->painting) {
        s->painting = true;
        ++d->nPainters;
    }
    // Tested apart from the flag because a flush can remove the painter while DCs are still
    // counted as painting.
    if (!d->pPainter) {
        d->pPainter = new QPainter(&d->img);
        // Without antialiasing, edges stay free of blended in-between colours, so raster
        // operations work on the exact pen and background values.
        d->pPainter->setRenderHint(QPainter::Antialiasing, false);
        d->pPainter->setRenderHint(QPainter::TextAntialiasing, false);
    }
    return d->pPainter;
}

void EndPaint(FwDCState* s)
{
    if (!s || !s->painting || !s->pImage) return;
    s->painting = false;
    FwImageData* d = s->pImage->Data();
    // With two DCs painting, the first EndPaint goes from 2 to 1 and does nothing more; the second
    // reaches 0. The flush comes before the callback, so the callback finds the drawing finished
    // and no painter open.
    if (--d->nPainters <= 0) {
        d->nPainters = 0;
        FwFlushImage(s->pImage);
        if (d->pfnChanged) d->pfnChanged(d->pChangedContext);
    }
}

// Sets the painter's mode for a GDI raster operation. False means nothing is to be drawn. Black
// and white replace the caller's colour, so the colour must be used after this call, not before.
// An unknown operation acts as R2_COPYPEN.
bool ApplyRop(QPainter* p, int rop, QColor& colour)
{
    switch (rop) {
    case R2_BLACK: colour = Qt::black; p->setCompositionMode(QPainter::CompositionMode_Source); break;
    case R2_WHITE: colour = Qt::white; p->setCompositionMode(QPainter::CompositionMode_Source); break;
    case R2_NOP: return false;
    case R2_NOT: p->setCompositionMode(QPainter::RasterOp_NotDestination); break;
    // Drawing the same figure twice in this mode brings the original pixels back.
    case R2_XORPEN: p->setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
    case R2_NOTXORPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceXorDestination); break;
    case R2_MASKPEN: p->setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
    case R2_MERGEPEN: p->setCompositionMode(QPainter::RasterOp_SourceOrDestination); break;
    case R2_NOTCOPYPEN: p->setCompositionMode(QPainter::RasterOp_NotSource); break;
    case R2_NOTMERGEPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination); break;
    case R2_NOTMASKPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrNotDestination); break;
    case R2_MASKNOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceAndDestination); break;
    case R2_MASKPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceAndNotDestination); break;
    case R2_MERGENOTPEN: p->setCompositionMode(QPainter::RasterOp_NotSourceOrDestination); break;
    case R2_MERGEPENNOT: p->setCompositionMode(QPainter::RasterOp_SourceOrNotDestination); break;
    case R2_COPYPEN:
    default: p->setCompositionMode(QPainter::CompositionMode_Source); break;
    }
    return true;
}

QPen MakePen(const FwGdiObj* o, const QColor& colour)
{
    const UINT style = o->pen.lopnStyle & PS_STYLE_MASK;
    if (style == PS_NULL) return QPen(Qt::NoPen);
    const bool geometric = (o->pen.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    const int width = o->pen.lopnWidth.x;
    QPen pen(colour);
    pen.setWidth(width <= 1 ? 0 : width);  // 0: cosmetic one-pixel line
    if (width <= 1) {
        pen.setCapStyle(Qt::FlatCap);
    } else {
        switch (o->pen.lopnStyle & PS_ENDCAP_MASK) {
        case PS_ENDCAP_SQUARE: pen.setCapStyle(Qt::SquareCap); break;
        case PS_ENDCAP_FLAT: pen.setCapStyle(Qt::FlatCap); break;
        default: pen.setCapStyle(Qt::RoundCap); break;
        }
        switch (o->pen.lopnStyle & PS_JOIN_MASK) {
        case PS_JOIN_BEVEL: pen.setJoinStyle(Qt::BevelJoin); break;
        case PS_JOIN_MITER: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
    }
    // Dash patterns in pixels for cosmetic pens and in pen widths for
    // geometric ones, as the Windows pens draw them.
    QList<qreal> dashes;
    switch (style) {
    // Qt measures dash patterns in units of the pen width, so a geometric dashed pen of width 5
    // draws 15-pixel dashes with 5-pixel gaps.
    case PS_DASH: dashes = geometric ? QList<qreal>{3, 1} : QList<qreal>{18, 6}; break;
    case PS_DOT: dashes = geometric ? QList<qreal>{1, 1} : QList<qreal>{3, 3}; break;
    case PS_DASHDOT: dashes = geometric ? QList<qreal>{3, 1, 1, 1} : QList<qreal>{9, 6, 3, 6}; break;
    case PS_DASHDOTDOT:
        dashes = geometric ? QList<qreal>{3, 1, 1, 1, 1, 1} : QList<qreal>{9, 3, 3, 3, 3, 3};
        break;
    case PS_ALTERNATE: dashes = {1, 1}; break;
    case PS_USERSTYLE:
        // A zero length is raised to 1. Qt needs an even number of entries, dash then gap, so an
        // odd list repeats its last one: 4, 2, 6 becomes 4, 2, 6, 6.
        for (DWORD d : o->userStyle) dashes.append(d ? (qreal)d : 1.0);
        if (dashes.size() % 2) dashes.append(dashes.last());
        break;
    default: break;
    }
    if (!dashes.isEmpty()) {
        pen.setDashPattern(dashes);
        // The toolkit caps every dash; a round or square cap on a wide dot
        // pen would close gaps one pen width long, and the figure would
        // look solid. The dashes keep their own lengths.
        pen.setCapStyle(Qt::FlatCap);
    }
    return pen;
}

QBrush MakeBrush(const FwGdiObj* o, const QColor& colour)
{
    if (!o || o->brush.lbStyle == BS_NULL) return QBrush(Qt::NoBrush);
    if (o->brush.lbStyle == BS_HATCHED) {
        // HS_HORIZONTAL has no case of its own: it and any unknown hatch keep this starting value.
        Qt::BrushStyle st = Qt::HorPattern;
        switch (o->brush.lbHatch) {
        case HS_VERTICAL: st = Qt::VerPattern; break;
        case HS_FDIAGONAL: st = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: st = Qt::BDiagPattern; break;
        case HS_CROSS: st = Qt::CrossPattern; break;
        case HS_DIAGCROSS: st = Qt::DiagCrossPattern; break;
        default: break;
        }
        return QBrush(colour, st);
    }
    return QBrush(colour);
}

QPainter* Prepare(FwDCState* s)
{
    QPainter* p = BeginPaint(s);
    if (!p) return nullptr;
    // The painter is shared between DCs, so the clip left by the last one to draw has to be
    // cleared before this DC's own is set.
    p->setClipping(false);
    if (s->a.clip) {
        // GDI rectangles exclude their right and bottom edges, while a QRect built from two points
        // includes both. A clip from 10 to 20 must therefore cover pixels 10 to 19.
        QRect r(Dev(s, s->a.clipRect.left, s->a.clipRect.top),
                Dev(s, s->a.clipRect.right - 1, s->a.clipRect.bottom - 1));
        p->setClipRect(r);
    }
    return p;
}

}  // namespace fwgdi

using namespace fwgdi;

int CDC::SetROP2(int nDrawMode)
{
    if (!State()) return 0;
    int old = State()->a.rop;
    // A mode out of range is ignored, yet the current mode is still returned, so the return value
    // does not show whether the change took place.
    if (nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE) State()->a.rop = nDrawMode;
    return old;
}
int CDC::GetROP2() const { return State() ? State()->a.rop : 0; }

COLORREF CDC::SetTextColor(COLORREF c) { return SetAttribute(State(), &FwDCAttributes::text, c, (COLORREF)CLR_INVALID); }
COLORREF CDC::GetTextColor() const { return State() ? State()->a.text : CLR_INVALID; }

COLORREF CDC::SetBkColor(COLORREF c) { return SetAttribute(State(), &FwDCAttributes::bk, c, (COLORREF)CLR_INVALID); }
COLORREF CDC::GetBkColor() const { return State() ? State()->a.bk : CLR_INVALID; }

int CDC::SetBkMode(int m)
{
    if (!State()) return 0;
    int old = State()->a.bkMode;
    if (m == TRANSPARENT || m == OPAQUE) State()->a.bkMode = m;
    return old;
}
int CDC::GetBkMode() const { return State() ? State()->a.bkMode : 0; }

UINT CDC::SetTextAlign(UINT f) { return SetAttribute(State(), &FwDCAttributes::align, f, 0u); }
UINT CDC::GetTextAlign() const { return State() ? State()->a.align : 0; }

int CDC::SetMapMode(int m) { return SetAttribute(State(), &FwDCAttributes::mapMode, m, 0); }
int CDC::GetMapMode() const { return State() ? State()->a.mapMode : 0; }

CPoint CDC::SetViewportOrg(int x, int y) { return SetAttribute(State(), &FwDCAttributes::vpOrg, CPoint(x, y), CPoint()); }
CPoint CDC::GetViewportOrg() const { return State() ? State()->a.vpOrg : CPoint(); }

CPoint CDC::SetWindowOrg(int x, int y) { return SetAttribute(State(), &FwDCAttributes::winOrg, CPoint(x, y), CPoint()); }
CPoint CDC::GetWindowOrg() const { return State() ? State()->a.winOrg : CPoint(); }

int CDC::SaveDC()
{
    if (!State()) return 0;
    State()->saved.push_back(State()->a);
    HoldAttributes(State()->a);  // a saved state keeps its objects alive
    // The result is the new depth, counted from 1, and can be handed to RestoreDC as an absolute
    // level.
    return (int)State()->saved.size();
}

BOOL CDC::RestoreDC(int n)
{
    FwDCState* s = State();
    if (!s || s->saved.empty()) return FALSE;
    // Negative values count back from the newest state. With three saved, -1 gives level 3, -3
    // gives level 1, and -4 gives 0, which is refused.
    int level = n < 0 ? (int)s->saved.size() + n + 1 : n;
    if (level < 1 || level > (int)s->saved.size()) return FALSE;
    // The restored state's holds pass to the current attributes; the states
    // dropped with the current ones let theirs go.
    const FwDCAttributes current = s->a;
    s->a = s->saved[level - 1];
    // Restoring level 1 of three takes over saved[0], releases saved[1] and saved[2], and empties
    // the list; the restored level is used up too. The current attributes are released last, when
    // s->a no longer points to objects that this may free.
    for (size_t i = (size_t)level; i < s->saved.size(); ++i) ReleaseAttributes(s->saved[i]);
    s->saved.resize(level - 1);
    ReleaseAttributes(current);
    return TRUE;
}

void CDC::FwSetLogPixels(int nDpiX, int nDpiY)
{
    if (FwDCState* s = State()) {
        // Zero or negative values fall back to 96, which also keeps the divisions in GetDeviceCaps
        // away from zero.
        s->dpiX = nDpiX > 0 ? nDpiX : 96;
        s->dpiY = nDpiY > 0 ? nDpiY : 96;
    }
}

int CDC::GetDeviceCaps(int nIndex) const
{
    const CClientImage* img = State() ? State()->pImage : nullptr;
    const int w = img ? img->Width() : 0, h = img ? img->Height() : 0;
    switch (nIndex) {
    case HORZRES: case PHYSICALWIDTH: return w;
    case VERTRES: case PHYSICALHEIGHT: return h;
    // Pixels to millimetres: 960 pixels at 96 per inch are 10 inches, so 254.
    case HORZSIZE: return (int)std::lround(w * 25.4 / (State() ? State()->dpiX : 96));
    case VERTSIZE: return (int)std::lround(h * 25.4 / (State() ? State()->dpiY : 96));
    case LOGPIXELSX: return State() ? State()->dpiX : 96;
    case LOGPIXELSY: return State() ? State()->dpiY : 96;
    case BITSPIXEL: return 32;
    case PLANES: return 1;
    case NUMCOLORS: return -1;
    default: return 0;
    }
}

int CDC::GetClipBox(LPRECT r) const
{
    const FwDCState* s = State();
    if (!s || !r || !s->pImage) return 0;
    // The image bounds in logical coordinates, found by undoing the origin shift. With a viewport
    // origin of 10, a window origin of 0 and a width of 100, x runs from -10 to 90.
    CRect full(s->a.winOrg.x - s->a.vpOrg.x, s->a.winOrg.y - s->a.vpOrg.y,
               s->a.winOrg.x - s->a.vpOrg.x + s->pImage->Width(),
               s->a.winOrg.y - s->a.vpOrg.y + s->pImage->Height());
    CRect c = full;
    if (s->a.clip) IntersectRect(&c, &full, &s->a.clipRect);
    *r = c;
    return IsRectEmpty(&c) ? 1 /*NULLREGION*/ : 2 /*SIMPLEREGION*/;
}

int CDC::IntersectClipRect(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return 0;
    CRect r(x1, y1, x2, y2);
    // A clip can only shrink here. If the rectangles do not meet, the result is empty and clipping
    // stays on. The rectangle is stored in logical coordinates and goes through Dev each time
    // Prepare runs.
    if (s->a.clip) IntersectRect(&r, &s->a.clipRect, &r);
    s->a.clip = true;
    s->a.clipRect = r;
    return IsRectEmpty(&r) ? 1 : 2;
}

int CDC::SelectClipRgn(void* pRgn)
{
    if (!State()) return 0;
    // A null region lifts the clip. clipRect keeps its old value, which is not read while clip is
    // false, so the next IntersectClipRect starts afresh.
    if (!pRgn) State()->a.clip = false;
    return 2;
}
