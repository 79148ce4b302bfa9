// Block transfers between device contexts.

#include "fw_gdi_internal.h"

using namespace fwgdi;

namespace {

// Composition of a block-transfer raster operation; false for those that
// need no source (handled by the caller).
bool BltMode(DWORD rop, QPainter::CompositionMode& mode)
{
    // SRCCOPY replaces the destination through a plain composition mode; the others combine or
    // invert bits with the painter's raster operations.
    switch (rop) {
    case SRCCOPY: mode = QPainter::CompositionMode_Source; return true;
    case SRCINVERT: mode = QPainter::RasterOp_SourceXorDestination; return true;
    case SRCAND: mode = QPainter::RasterOp_SourceAndDestination; return true;
    case SRCPAINT: mode = QPainter::RasterOp_SourceOrDestination; return true;
    case NOTSRCCOPY: mode = QPainter::RasterOp_NotSource; return true;
    case SRCERASE: mode = QPainter::RasterOp_SourceAndNotDestination; return true;
    case NOTSRCERASE: mode = QPainter::RasterOp_NotSourceAndNotDestination; return true;
    case MERGEPAINT: mode = QPainter::RasterOp_NotSourceOrDestination; return true;
    // mode stays unset here, so a caller must test the result before using it.
    default: return false;
    }
}

}  // namespace

BOOL CDC::PatBlt(int x, int y, int w, int h, DWORD rop)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    // Only the corner goes through Dev; w and h are used as they are.
    const QPoint tl = Dev(s, x, y);
    const QRect r(tl.x(), tl.y(), w, h);
    switch (rop) {
    case BLACKNESS: p->setCompositionMode(QPainter::CompositionMode_Source); p->fillRect(r, Qt::black); break;
    case WHITENESS: p->setCompositionMode(QPainter::CompositionMode_Source); p->fillRect(r, Qt::white); break;
    // The operation inverts what is there and ignores the fill colour: a pixel 00FF80 becomes
    // FF007F.
    case DSTINVERT: p->setCompositionMode(QPainter::RasterOp_NotDestination); p->fillRect(r, Qt::white); break;
    case PATCOPY:
        p->setCompositionMode(QPainter::CompositionMode_Source);
        p->fillRect(r, MakeBrush(s->a.brush, ToQColor(s->a.brush->brush.lbColor)));
        break;
    case PATINVERT:
        // With a solid brush, a second identical call restores the pixels.
        p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        p->fillRect(r, MakeBrush(s->a.brush, ToQColor(s->a.brush->brush.lbColor)));
        break;
    // StretchBlt forwards every code BltMode does not know, so an unsupported one ends here as
    // FALSE.
    default: return FALSE;
    }
    return TRUE;
}

BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, DWORD rop)
{
    return StretchBlt(x, y, w, h, pSrcDC, xs, ys, w, h, rop);
}

BOOL CDC::StretchBlt(int x, int y, int w, int h, CDC* pSrcDC, int xs, int ys, int ws, int hs, DWORD rop)
{
    FwDCState* s = State();
    if (!s) return FALSE;
    QPainter::CompositionMode mode;
    // This comes before the source is looked at, so BLACKNESS or PATCOPY works with a null pSrcDC.
    if (!BltMode(rop, mode)) return PatBlt(x, y, w, h, rop);
    FwDCState* src = pSrcDC ? (FwDCState*)pSrcDC->m_hDC : nullptr;
    if (!src || !src->pImage) return FALSE;
    // Copy the source first: it may be the destination image itself, and
    // painting on one image while reading it is not defined.
    EndPaint(src);
    // The source corner is mapped by the source's own state, the target corner below by the
    // destination's.
    const QPoint stl = Dev(src, xs, ys);
    const QImage part = FwQImage(src->pImage).copy(QRect(stl.x(), stl.y(), ws, hs));
    // Prepare must follow EndPaint(src): when both DCs share one state, a painter fetched earlier
    // would already have been ended.
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    p->setCompositionMode(mode);
    const QPoint tl = Dev(s, x, y);
    // The copy is scaled to the target rectangle; BitBlt passes equal sizes, so its pixels map one
    // to one.
    p->drawImage(QRect(tl.x(), tl.y(), w, h), part);
    return TRUE;
}

// The pointer is borrowed. For a memory DC it is the selected bitmap's image, so selecting another
// bitmap makes an earlier result out of date.
CClientImage* FwImageOfDC(HDC hDC) { return hDC ? ((FwDCState*)hDC)->pImage : nullptr; }
