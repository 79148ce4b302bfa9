// The DC's drawing: lines, shapes, fills and pixels.
//
// The painter works on 32-bit images without antialiasing, so every raster
// operation is exact on the pixels.

#include "fw_gdi_internal.h"

#include <cmath>
#include <functional>

#include <QVarLengthArray>

using namespace fwgdi;

namespace {

// Raster operations that depend on the destination: drawn twice they cancel.
bool InvertingRop(int rop) { return rop == R2_XORPEN || rop == R2_NOT || rop == R2_NOTXORPEN; }

// The outline of a shape under an inverting operation touches each pixel
// once (a polygon's closing vertex, an ellipse's joins), so a marker drawn
// twice restores the image: the outline is drawn opaque into a mask first,
// and the mask is XORed on once. NOT is XOR with white, NOT-XOR with the
// inverse colour.
template <class DrawFn>
void OutlineOnce(QPainter* p, FwDCState* s, const QRect& bounds, DrawFn draw)
{
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (s->a.rop == R2_NOT) c = Qt::white;
    else if (s->a.rop == R2_NOTXORPEN) c = QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
    QPen pen = MakePen(s->a.pen, c);
    if (pen.style() == Qt::NoPen) return;
    const int margin = std::max(2, pen.width() + 2);
    const QRect r = bounds.adjusted(-margin, -margin, margin, margin);
    if (r.width() <= 0 || r.height() <= 0 || r.width() > 16384 || r.height() > 16384) return;
    QImage mask(r.size(), QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        QPainter mp(&mask);
        mp.setRenderHint(QPainter::Antialiasing, false);
        mp.translate(-r.topLeft());
        mp.setPen(pen);
        mp.setBrush(Qt::NoBrush);
        draw(&mp);
    }
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p->drawImage(r.topLeft(), mask);
}

// A styled cosmetic pen in OPAQUE mode fills its gaps with the background
// colour, under the same raster operation, before the dashes are drawn.
// Geometric pens leave their gaps alone whatever the mode: a highlight drawn
// dotted in the background colour over an object must let the object show.
bool FillsGaps(const FwDCState* s, const QPen& pen)
{
    return s->a.bkMode == OPAQUE && pen.style() != Qt::SolidLine && pen.style() != Qt::NoPen &&
           (s->a.pen->pen.lopnStyle & PS_TYPE_MASK) != PS_GEOMETRIC;
}

bool AxisAligned(const QVarLengthArray<QLine, 16>& lines)
{
    for (const QLine& l : lines)
        if (l.dx() != 0 && l.dy() != 0) return false;
    return true;
}

// A dashed geometric pen a few pixels wide (the highlight of a selected
// object is one).
bool NarrowStyledGeometric(const FwDCState* s, const QPen& pen)
{
    return (s->a.pen->pen.lopnStyle & PS_TYPE_MASK) == PS_GEOMETRIC && pen.style() == Qt::CustomDashLine &&
           pen.width() >= 2 && pen.width() <= 8;
}

void OpaqueGaps(QPainter* p, FwDCState* s, const QPen& pen, const std::function<void()>& draw)
{
    if (!FillsGaps(s, pen)) return;
    QColor bk = ToQColor(s->a.bk);
    if (!ApplyRop(p, s->a.rop, bk)) return;
    QPen gaps = pen;
    gaps.setStyle(Qt::SolidLine);
    gaps.setColor(bk);
    p->setPen(gaps);
    p->setBrush(Qt::NoBrush);
    draw();
}

}  // namespace

CPoint CDC::MoveTo(int x, int y) { return SetAttribute(State(), &FwDCAttributes::pos, CPoint(x, y), CPoint()); }

CPoint CDC::GetCurrentPosition() const { return State() ? State()->a.pos : CPoint(); }

BOOL CDC::LineTo(int x, int y)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    const CPoint from = s->a.pos;
    s->a.pos = CPoint(x, y);
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (!ApplyRop(p, s->a.rop, c)) return TRUE;
    QPen pen = MakePen(s->a.pen, c);
    if (pen.style() == Qt::NoPen) return TRUE;
    const QPoint a = Dev(s, from.x, from.y), b = Dev(s, x, y);
    if (a == b) return TRUE;  // GDI draws nothing for a zero-length cosmetic line
    if (FillsGaps(s, pen) && !InvertingRop(s->a.rop)) {
        OpaqueGaps(p, s, pen, [&] { p->drawLine(a, b); });
        ApplyRop(p, s->a.rop, c);
    }
    p->setBrush(Qt::NoBrush);
    if (NarrowStyledGeometric(s, pen)) {
        // Drawn as parallel one-pixel lines, one per pixel of the width, the
        // dashes scaled to the width: the toolkit's wide dashed stroke costs
        // many times more, and a redraw shows a thousand selected lines so.
        // Each line is its own call, so each starts the pattern afresh and
        // the dots of all of them stand side by side.
        const int w = pen.width();
        QPen thin = pen;
        thin.setWidth(0);
        QList<qreal> dashes = pen.dashPattern();
        for (qreal& d : dashes) d *= w;
        thin.setDashPattern(dashes);
        p->setPen(thin);
        const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
        for (int k = 0; k < w; ++k) {
            const QPoint off = steep ? QPoint(k - w / 2, 0) : QPoint(0, k - w / 2);
            p->drawLine(a + off, b + off);
        }
        return TRUE;
    }
    p->setPen(pen);
    // A one-pixel GDI line leaves out its last pixel; so does the
    // toolkit's cosmetic line with a flat cap (XOR rubber bands rely on it).
    p->drawLine(a, b);
    return TRUE;
}

BOOL CDC::Polyline(const POINT* pts, int n)
{
    FwDCState* s = State();
    if (!s || !pts || n < 2) return FALSE;
    const bool cosmetic = s->a.pen->pen.lopnWidth.x <= 1;
    if ((s->a.pen->pen.lopnStyle & PS_STYLE_MASK) == PS_SOLID && (cosmetic || !InvertingRop(s->a.rop))) {
        // One painter call for the whole chain (grips are drawn by the
        // thousand): each edge is the line LineTo would draw, last pixel
        // left out, so the pixels are the same. Styled pens, and wide ones
        // whose overlaps an inverting operation would see, go edge by edge.
        QPainter* p = Prepare(s);
        if (!p) return FALSE;
        QColor c = ToQColor(s->a.pen->pen.lopnColor);
        if (!ApplyRop(p, s->a.rop, c)) return TRUE;
        QVarLengthArray<QLine, 16> lines;
        QPoint a = Dev(s, pts[0].x, pts[0].y);
        for (int i = 1; i < n; ++i) {
            const QPoint b = Dev(s, pts[i].x, pts[i].y);
            if (a != b) lines.append(QLine(a, b));
            a = b;
        }
        if (lines.isEmpty()) return TRUE;
        if (cosmetic && s->a.rop == R2_COPYPEN && AxisAligned(lines)) {
            // A frame of one-pixel edges (a grip): spans filled straight.
            // The painter's one-pixel line covers the pixels from the lower
            // end up to, not including, the higher one, whichever way it runs.
            for (const QLine& l : lines) {
                const int x0 = std::min(l.x1(), l.x2()), x1 = std::max(l.x1(), l.x2());
                const int y0 = std::min(l.y1(), l.y2()), y1 = std::max(l.y1(), l.y2());
                p->fillRect(l.dy() == 0 ? QRect(x0, y0, x1 - x0, 1) : QRect(x0, y0, 1, y1 - y0), c);
            }
            return TRUE;
        }
        p->setPen(MakePen(s->a.pen, c));
        p->setBrush(Qt::NoBrush);
        p->drawLines(lines.constData(), (int)lines.size());
        return TRUE;
    }
    CPoint save = s->a.pos;
    MoveTo(pts[0].x, pts[0].y);
    for (int i = 1; i < n; ++i) LineTo(pts[i].x, pts[i].y);
    State()->a.pos = save;  // Polyline leaves the current position alone
    return TRUE;
}

BOOL CDC::Polygon(const POINT* pts, int n)
{
    FwDCState* s = State();
    if (!s || !pts || n < 2) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QPolygon poly;
    for (int i = 0; i < n; ++i) poly << Dev(s, pts[i].x, pts[i].y);
    if (InvertingRop(s->a.rop) && s->a.brush->brush.lbStyle == BS_NULL) {
        OutlineOnce(p, s, poly.boundingRect(), [&](QPainter* mp) { mp->drawPolygon(poly); });
        return TRUE;
    }
    FillAndOutline(p, s, [&] { p->drawPolygon(poly); });
    return TRUE;
}

BOOL CDC::Rectangle(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    if (x2 - x1 < 2 || y2 - y1 < 2) return TRUE;
    const QPoint tl = Dev(s, x1, y1);
    const int w = x2 - x1, h = y2 - y1;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    QPen pen = MakePen(s->a.pen, c);
    const bool hasPen = pen.style() != Qt::NoPen;
    // GDI fills inside the outline: with a pen the outline covers the
    // rectangle's own left/top and right-1/bottom-1 pixels.
    QColor fill = ToQColor(s->a.brush->brush.lbColor);
    if (s->a.brush->brush.lbStyle != BS_NULL && ApplyRop(p, s->a.rop, fill)) {
        QRect inner = hasPen ? QRect(tl.x() + 1, tl.y() + 1, w - 2, h - 2) : QRect(tl.x(), tl.y(), w - 1, h - 1);
        if (inner.width() > 0 && inner.height() > 0) p->fillRect(inner, MakeBrush(s->a.brush, fill));
    }
    if (hasPen && ApplyRop(p, s->a.rop, c)) {
        pen.setColor(c);
        p->setPen(pen);
        p->setBrush(Qt::NoBrush);
        p->drawRect(QRect(tl.x(), tl.y(), w - 1, h - 1));
    }
    return TRUE;
}

BOOL CDC::Ellipse(int x1, int y1, int x2, int y2)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    const QPoint tl = Dev(s, std::min(x1, x2), std::min(y1, y2));
    const QRect r(tl.x(), tl.y(), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1);
    if (InvertingRop(s->a.rop) && s->a.brush->brush.lbStyle == BS_NULL) {
        OutlineOnce(p, s, r, [&](QPainter* mp) { mp->drawEllipse(r); });
        return TRUE;
    }
    FillAndOutline(p, s, [&] { p->drawEllipse(r); });
    return TRUE;
}

BOOL CDC::Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    // Counter-clockwise from the radial through (x3, y3) to the one through (x4, y4).
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    QColor c = ToQColor(s->a.pen->pen.lopnColor);
    if (!ApplyRop(p, s->a.rop, c)) return TRUE;
    QPen pen = MakePen(s->a.pen, c);
    if (pen.style() == Qt::NoPen) return TRUE;
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double a0 = std::atan2(-(y3 - cy), x3 - cx) * 180.0 / M_PI;
    double a1 = std::atan2(-(y4 - cy), x4 - cx) * 180.0 / M_PI;
    double span = a1 - a0;
    if (span <= 0) span += 360.0;
    const QPoint tl = Dev(s, std::min(x1, x2), std::min(y1, y2));
    p->setPen(pen);
    p->setBrush(Qt::NoBrush);
    p->drawArc(QRect(tl.x(), tl.y(), std::abs(x2 - x1) - 1, std::abs(y2 - y1) - 1), (int)std::lround(a0 * 16),
               (int)std::lround(span * 16));
    return TRUE;
}

void CDC::FillRect(LPCRECT r, CBrush* pBrush)
{
    FwDCState* s = State();
    if (!s || !r || !pBrush || !pBrush->m_hObject) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    FwGdiObj* b = Obj(pBrush->m_hObject);
    if (b->brush.lbStyle == BS_NULL) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint tl = Dev(s, r->left, r->top);
    p->fillRect(QRect(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top),
                MakeBrush(b, ToQColor(b->brush.lbColor)));
}

void CDC::FillSolidRect(LPCRECT r, COLORREF clr)
{
    if (r) FillSolidRect(r->left, r->top, r->right - r->left, r->bottom - r->top, clr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    FwDCState* s = State();
    if (!s) return;
    s->a.bk = clr;  // the framework fills through the background colour and leaves it set
    QPainter* p = Prepare(s);
    if (!p || cx <= 0 || cy <= 0) return;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    const QPoint tl = Dev(s, x, y);
    p->fillRect(QRect(tl.x(), tl.y(), cx, cy), ToQColor(clr));
}

void CDC::FrameRect(LPCRECT r, CBrush* pBrush)
{
    if (!r || r->right - r->left < 1 || r->bottom - r->top < 1) return;
    CRect t(r->left, r->top, r->right, r->top + 1), b(r->left, r->bottom - 1, r->right, r->bottom),
        l(r->left, r->top, r->left + 1, r->bottom), rt(r->right - 1, r->top, r->right, r->bottom);
    FillRect(&t, pBrush);
    FillRect(&b, pBrush);
    FillRect(&l, pBrush);
    FillRect(&rt, pBrush);
}

void CDC::InvertRect(LPCRECT r)
{
    FwDCState* s = State();
    if (!s || !r) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    p->setCompositionMode(QPainter::RasterOp_NotDestination);
    const QPoint tl = Dev(s, r->left, r->top);
    p->fillRect(QRect(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top), Qt::white);
}

void CDC::DrawFocusRect(LPCRECT r)
{
    // A dotted XOR frame: drawn twice it disappears.
    FwDCState* s = State();
    if (!s || !r) return;
    QPainter* p = Prepare(s);
    if (!p) return;
    p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    const QPoint tl = Dev(s, r->left, r->top);
    const int w = r->right - r->left, h = r->bottom - r->top;
    for (int i = 0; i < w; i += 2) {
        p->fillRect(QRect(tl.x() + i, tl.y(), 1, 1), Qt::white);
        if (h > 1) p->fillRect(QRect(tl.x() + i, tl.y() + h - 1, 1, 1), Qt::white);
    }
    for (int j = 2; j < h - 1; j += 2) {
        p->fillRect(QRect(tl.x(), tl.y() + j, 1, 1), Qt::white);
        if (w > 1) p->fillRect(QRect(tl.x() + w - 1, tl.y() + j, 1, 1), Qt::white);
    }
}

COLORREF CDC::SetPixel(int x, int y, COLORREF c)
{
    FwDCState* s = State();
    if (!s) return CLR_INVALID;
    QPainter* p = Prepare(s);
    if (!p) return CLR_INVALID;
    const QPoint d = Dev(s, x, y);
    if (d.x() < 0 || d.y() < 0 || d.x() >= s->pImage->Width() || d.y() >= s->pImage->Height())
        return CLR_INVALID;
    p->setCompositionMode(QPainter::CompositionMode_Source);
    p->fillRect(QRect(d.x(), d.y(), 1, 1), ToQColor(c));
    return c;
}

BOOL CDC::SetPixelV(int x, int y, COLORREF c) { return SetPixel(x, y, c) != CLR_INVALID; }

COLORREF CDC::GetPixel(int x, int y) const
{
    const FwDCState* s = State();
    if (!s || !s->pImage) return CLR_INVALID;
    const QPoint d = Dev(s, x, y);
    return s->pImage->GetPixel(d.x(), d.y());
}
