// Text on a device context.

#include "fw_gdi_internal.h"

#include <QFontMetrics>

#include <algorithm>

using namespace fwgdi;

// Measures and draws UTF-8 text on a device context through the toolkit's painter. The font
// selected in the DC gives a QFont for glyphs and advances and, outside DrawText, a FontCell for
// GDI's ascent and height. The drawing calls obtain the painter from Prepare and bracket their
// pen, mode and clip changes with save and restore, because the DCs on one image share one
// painter. The measuring calls need only the DC's state.
BOOL CDC::TextOut(int x, int y, const CString& str) { return TextOut(x, y, (const char*)str, str.GetLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int n)
{
    FwDCState* s = State();
    if (!s || !text) return FALSE;
    QPainter* p = Prepare(s);
    if (!p) return FALSE;
    // n counts UTF-8 bytes, not characters; a negative n means the text runs to its terminating
    // zero.
    const QString qs = QString::fromUtf8(text, n < 0 ? -1 : n);
    const QFont f = MakeFont(s->a.font);
    p->setFont(f);
    const QFontMetrics fm(f);
    const FontCell cell = FontCellOf(s->a.font);
    const int width = fm.horizontalAdvance(qs);
    QPoint org = Dev(s, x, y);
    // With TA_UPDATECP the current position replaces x and y.
    if (s->a.align & TA_UPDATECP) org = Dev(s, s->a.pos.x, s->a.pos.y);
    int left = org.x();
    // TA_CENTER (6) contains the TA_RIGHT bit (2), so the full mask must be compared first;
    // TA_BASELINE and TA_BOTTOM below overlap in the same way.
    if ((s->a.align & TA_CENTER) == TA_CENTER) left -= width / 2;
    else if (s->a.align & TA_RIGHT) left -= width;
    int top = org.y();
    if ((s->a.align & TA_BASELINE) == TA_BASELINE) top -= cell.ascent;
    else if (s->a.align & TA_BOTTOM) top -= cell.height;
    const double angle = s->a.font->font.lfEscapement / 10.0;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // lfEscapement counts tenths of a degree counter-clockwise while rotate turns clockwise, hence
    // the minus: 900 becomes rotate(-90). The two translations keep the reference point fixed.
    if (angle != 0.0) {
        p->translate(org);
        p->rotate(-angle);
        p->translate(-org);
    }
    if (s->a.bkMode == OPAQUE) p->fillRect(QRect(left, top, width, cell.height), ToQColor(s->a.bk));
    p->setPen(ToQColor(s->a.text));
    // This overload of drawText takes the left end of the baseline, so the ascent is added back to
    // the cell's top.
    p->drawText(QPoint(left, top + cell.ascent), qs);
    p->restore();
    if (s->a.align & TA_UPDATECP) s->a.pos.x += width;
    return TRUE;
}

int CDC::DrawText(const CString& str, LPRECT r, UINT fmt)
{
    FwDCState* s = State();
    if (!s || !r) return 0;
    const QString qs = QString::fromUtf8((const char*)str);
    const QFont f = MakeFont(s->a.font);
    const QFontMetrics fm(f);
    int flags = 0;
    if (fmt & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (fmt & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    if (fmt & DT_VCENTER) flags |= Qt::AlignVCenter;
    else if (fmt & DT_BOTTOM) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (fmt & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (fmt & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    const QPoint tl = Dev(s, r->left, r->top);
    const QRect box(tl.x(), tl.y(), r->right - r->left, r->bottom - r->top);
    const QRect need = fm.boundingRect(box, flags, qs);
    // Measuring only: the rectangle keeps its top-left corner, and the call returns before a
    // painter is prepared.
    if (fmt & DT_CALCRECT) {
        r->right = r->left + need.width();
        r->bottom = r->top + need.height();
        return need.height();
    }
    QPainter* p = Prepare(s);
    if (!p) return 0;
    p->save();
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->setFont(f);
    // IntersectClip narrows the clip the painter already has instead of replacing it.
    if (!(fmt & DT_NOCLIP)) p->setClipRect(box, Qt::IntersectClip);
    if (s->a.bkMode == OPAQUE) p->fillRect(need, ToQColor(s->a.bk));
    p->setPen(ToQColor(s->a.text));
    p->drawText(box, flags, qs);
    p->restore();
    return need.height();
}

CSize CDC::GetTextExtent(const CString& str) const { return GetTextExtent((const char*)str, str.GetLength()); }

CSize CDC::GetTextExtent(const char* text, int n) const
{
    if (!State() || !text) return CSize(0, 0);
    const QFontMetrics fm(MakeFont(State()->a.font));
    // GDI's advances are whole pixels: the sum of each character's.
    const QList<uint> cps = QString::fromUtf8(text, n).toUcs4();
    int cx = 0;
    // UCS-4 keeps a character beyond 16 bits whole, where UTF-16 would split it into two
    // surrogates.
    for (uint cp : cps) cx += fm.horizontalAdvance(QString::fromUcs4((const char32_t*)&cp, 1));
    return CSize(cx, FontCellOf(State()->a.font).height);
}

BOOL CDC::GetTextMetrics(TEXTMETRIC* tm) const
{
    if (!State() || !tm) return FALSE;
    const QFont f = MakeFont(State()->a.font);
    const QFontMetrics fm(f);
    const FontCell cell = FontCellOf(State()->a.font);
    tm->tmHeight = cell.height;
    tm->tmAscent = cell.ascent;
    tm->tmDescent = cell.descent;
    // The part of the cell above the em size: a cell of 20 with a 16 pixel font gives 4.
    tm->tmInternalLeading = std::max(0, cell.height - f.pixelSize());
    tm->tmExternalLeading = fm.leading();
    tm->tmAveCharWidth = fm.averageCharWidth();
    tm->tmMaxCharWidth = fm.maxWidth();
    tm->tmWeight = State()->a.font->font.lfWeight ? State()->a.font->font.lfWeight : FW_NORMAL;
    return TRUE;
}
