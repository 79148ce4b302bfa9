// Layouts, GDI drawing, hit tests and boxes of the axis parts. Ticks,
// labels and the title are laid out anew at every drawing from the axis
// line; a hidden set keeps what its last drawing built.
#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "QVAxisParts.h"
#include "QVDrawSetting.h"
#include "QVGeometry.h"
#include "fw_gdi.h"

namespace
{
const double kPi = 3.14159265358979323846;
// Positions k * s are kept while k * s <= L * (1 + kLastTolerance), so that an
// axis that is an exact multiple of the spacing ends on a tick.
const double kLastTolerance = 1e-9;
const COLORREF kHighlight = 255; // pure red
const char* const kLabelFont = "黑体";
const int kMaxPrecision = 20;

thread_local const tagQVDRAWSETTING* t_pScope = nullptr;

// The settings the (device context, view) parts draw with: the axis's own
// while it is drawing on that context, else the context and view alone.
tagQVDRAWSETTING SettingsFor(CDC* dc, CQVView* view)
{
    const tagQVDRAWSETTING* scope = CAxisDrawScope::Current();
    if (scope && scope->pDC == dc && scope->pView == view)
        return *scope;
    tagQVDRAWSETTING s;
    s.pDC = dc;
    s.pView = view;
    return s;
}

// Local axis coordinates (u along S->E, w to its left) to world: S + R(theta) (u, w).
// Rotating with cos and sin of the angle also holds for the point S itself.
QVPoint2<double> Local(const CAxisLine& line, double u, double w)
{
    const double a = line.GetAngle();
    const double c = std::cos(a), s = std::sin(a);
    const QVPoint2<double>& S = line.GetStartPt();
    return QVPoint2<double>(S.x + u * c - w * s, S.y + u * s + w * c);
}

// Side 1 makes the value positive, side 0 negative; other sides leave it.
double ApplySide(int side, double v)
{
    if (side == 1)
        return std::fabs(v);
    if (side == 0)
        return -std::fabs(v);
    return v;
}

// The number of positions k * s, k = 0, 1, ..., within the length, or -1 when
// the spacing is no finite positive length or the count passes the cap.
long long PositionCount(double length, double spacing)
{
    if (!(std::isfinite(spacing) && spacing > 0.0) || !std::isfinite(length) || length < 0.0)
        return -1;
    const double last = std::floor(length * (1.0 + kLastTolerance) / spacing);
    if (!(last + 1.0 <= (double)AXIS_MAX_POSITIONS))
        return -1;
    return (long long)last + 1;
}

// n of the minor sets: how many minor steps make one major step; 0 when the
// minor set lays out nothing.
long long MinorStep(const CTick* major, double minorInterval)
{
    if (!major)
        return 0;
    const double n = std::trunc(major->GetInterval() / minorInterval);
    if (!(std::isfinite(n) && n >= 1.0))
        return 0;
    return n > (double)AXIS_MAX_POSITIONS ? AXIS_MAX_POSITIONS + 1 : (long long)n;
}

// Draws the strokes with the part's pen: dotted red when highlighted, else
// solid in the style's colour, both one pixel wide.
void DrawStrokes(CQVStrokes& strokes, const tagQVDRAWSETTING& ds, BOOL highlighted, COLORREF color)
{
    CDC* dc = ds.pDC;
    if (!dc)
        return;
    CPen pen;
    pen.CreatePen(highlighted ? PS_DOT : PS_SOLID, 1, highlighted ? kHighlight : color);
    CPen* old = dc->SelectObject(&pen);
    strokes.GDI_Draw(ds);
    dc->SelectObject(old);
}

// The tick positions of a set: k = 1, 2, ... ; minor sets skip every n-th.
template <class F>
void ForTickPositions(double length, double spacing, long long n, F add)
{
    const long long count = PositionCount(length, spacing);
    for (long long k = 1; k < count; ++k)
        if (n <= 0 || k % n != 0)
            add(k * spacing);
}

// Centres the text on its anchor along the base line and, for a side other
// than 0, moves it wholly beyond the anchor across the axis; then draws it.
void PlaceAndDraw(CAxisText* text, const tagQVDRAWSETTING& ds, int side)
{
    double xs[4] = {0, 0, 0, 0}, ys[4] = {0, 0, 0, 0};
    text->GetTextExtent(ds, xs, ys, 4);
    text->SetPosition(xs[0] - (xs[1] - xs[0]) / 2.0, ys[0] - (ys[1] - ys[0]) / 2.0);
    if (side != 0)
    {
        text->GetTextExtent(ds, xs, ys, 4);
        text->SetPosition(xs[0] - (xs[3] - xs[0]), ys[0] - (ys[3] - ys[0]));
    }
    // Measured once more, so that hits and boxes see the final corners.
    text->GetTextExtent(ds, xs, ys, 4);
    text->GDI_Draw(ds);
}

// Lays out and draws one label set at the given distances from the start.
template <class Positions>
void LayoutLabels(CTickLabel& set, const tagQVDRAWSETTING& ds, Positions positions)
{
    set.RemoveTexts();
    set.m_dOffset = ApplySide(set.m_iSide, set.m_dOffset);
    const CAxisLine* line = set.m_pAxisLine;
    if (!line || !set.m_pTick)
        return;
    const double L = line->GetLength();
    const double range = line->GetEndValue() - line->GetStartValue();
    // A damaged file may carry any precision; a double shows no more than
    // 17 significant digits, and a huge one would allocate per label.
    CString format;
    format.Format("%%.%dlf", std::max(0, std::min(set.m_iPrecision, kMaxPrecision)));
    set.m_TextStyle.m_dRotation = line->GetAngle() * 180.0 / kPi;
    positions(L, [&](double d) {
        CAxisText* text = new CAxisText;
        text->SetPosition(Local(*line, d, -set.m_dOffset));
        text->SetFontName(kLabelFont);
        CString value;
        value.Format(format, line->GetStartValue() + (L > 0.0 ? range * d / L : 0.0));
        text->SetText(value);
        text->SetHeight(set.m_TextStyle.m_dHeight);
        text->SetColor(set.m_bHighlighted ? kHighlight : set.m_TextStyle.m_crColor, FALSE);
        text->SetRotateAngle(set.m_TextStyle.m_dRotation);
        text->SetItalic(set.m_TextStyle.m_bItalic);
        PlaceAndDraw(text, ds, set.m_iSide);
        set.m_Texts.AddTail(text);
    });
}

BOOL TextsHit(CObList& texts, const tagQVDRAWSETTING& ds, const QVPoint2<double>& p)
{
    for (POSITION pos = texts.GetHeadPosition(); pos != NULL;)
        if (static_cast<CAxisText*>(texts.GetNext(pos))->IsPointOn(ds, p))
            return TRUE;
    return FALSE;
}

QVRect2<double> TextsBox(CObList& texts, const tagQVDRAWSETTING& ds)
{
    QVRect2<double> box;
    for (POSITION pos = texts.GetHeadPosition(); pos != NULL;)
        UnionBlock(box, static_cast<CAxisText*>(texts.GetNext(pos))->GetBoundingBox(ds));
    return box;
}
} // namespace

// ---------------------------------------------------------------- settings scope

CAxisDrawScope::CAxisDrawScope(const tagQVDRAWSETTING& settings) : m_pPrevious(t_pScope) { t_pScope = &settings; }
CAxisDrawScope::~CAxisDrawScope() { t_pScope = m_pPrevious; }
const tagQVDRAWSETTING* CAxisDrawScope::Current() { return t_pScope; }

// ---------------------------------------------------------------- axis line

void CAxisLine::GDI_Draw(CDC* dc, CQVView* view)
{
    if (!dc)
        return;
    const tagQVDRAWSETTING ds = SettingsFor(dc, view);
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    QVWorldToDevice(ds, m_ptStart, &x0, &y0);
    QVWorldToDevice(ds, m_ptEnd, &x1, &y1);
    CPen pen;
    pen.CreatePen(m_bHighlighted ? PS_DOT : PS_SOLID, 1, m_bHighlighted ? kHighlight : m_Style.m_crColor);
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(QVDeviceInt(x0), QVDeviceInt(y0));
    dc->LineTo(QVDeviceInt(x1), QVDeviceInt(y1));
    dc->SelectObject(old);
}

// ---------------------------------------------------------------- ticks

void CMajorTick::GDI_Draw(CDC* dc, CQVView* view)
{
    if (!m_bShown || !m_pAxisLine)
        return;
    m_Strokes.RemoveAllStrokes();
    m_dLength = ApplySide(m_iSide, m_dLength);
    m_dSpacing = ValueToLength(m_dInterval);
    const CAxisLine& line = *m_pAxisLine;
    ForTickPositions(line.GetLength(), m_dSpacing, 0,
                     [&](double d) { m_Strokes.AddLine(Local(line, d, 0.0), Local(line, d, m_dLength)); });
    DrawStrokes(m_Strokes, SettingsFor(dc, view), m_bHighlighted, m_Style.m_crColor);
}

void CMinorTick::GDI_Draw(CDC* dc, CQVView* view)
{
    if (!m_bShown || !m_pAxisLine)
        return;
    m_Strokes.RemoveAllStrokes();
    m_dLength = ApplySide(m_iSide, m_dLength);
    m_dSpacing = ValueToLength(m_dInterval);
    const long long n = MinorStep(m_pMajorTick, m_dInterval);
    const CAxisLine& line = *m_pAxisLine;
    if (n >= 1)
        ForTickPositions(line.GetLength(), m_dSpacing, n,
                         [&](double d) { m_Strokes.AddLine(Local(line, d, 0.0), Local(line, d, m_dLength)); });
    DrawStrokes(m_Strokes, SettingsFor(dc, view), m_bHighlighted, m_Style.m_crColor);
}

// ---------------------------------------------------------------- labels

void CMajorTickLabel::GDI_Draw(const tagQVDRAWSETTING& ds)
{
    if (!m_bShown)
        return;
    const double s = m_pTick ? m_pTick->ValueToLength(m_pTick->GetInterval()) : 0.0;
    LayoutLabels(*this, ds, [&](double L, auto add) {
        // The first label, at the start point, shows the start value.
        const long long count = PositionCount(L, s);
        for (long long k = 0; k < count; ++k)
            add(k * s);
    });
}

BOOL CMajorTickLabel::IsPointOn(const tagQVDRAWSETTING& ds, const QVPoint2<double>& p)
{
    return TextsHit(m_Texts, ds, p);
}

QVRect2<double> CMajorTickLabel::GetBoundingBox(const tagQVDRAWSETTING& ds) { return TextsBox(m_Texts, ds); }

void CMinorTickLabel::GDI_Draw(const tagQVDRAWSETTING& ds)
{
    if (!m_bShown)
        return;
    const double s = m_pTick ? m_pTick->ValueToLength(m_pTick->GetInterval()) : 0.0;
    const CMinorTick* minor = dynamic_cast<const CMinorTick*>(m_pTick);
    const long long n = minor ? MinorStep(minor->GetMajorTick(), m_pTick->GetInterval()) : 0;
    LayoutLabels(*this, ds, [&](double L, auto add) {
        if (n >= 1)
            ForTickPositions(L, s, n, add);
    });
}

BOOL CMinorTickLabel::IsPointOn(const tagQVDRAWSETTING& ds, const QVPoint2<double>& p)
{
    return TextsHit(m_Texts, ds, p);
}

QVRect2<double> CMinorTickLabel::GetBoundingBox(const tagQVDRAWSETTING& ds) { return TextsBox(m_Texts, ds); }

// ---------------------------------------------------------------- title

void CAxisTitle::GDI_Draw(const tagQVDRAWSETTING& ds)
{
    if (!m_bShown || !m_pAxisLine)
        return;
    m_dOffset = ApplySide(m_iSide, m_dOffset);
    m_pText->SetFontName(kLabelFont);
    m_pText->SetText(m_strTitle);
    m_pText->SetHeight(m_TextStyle.m_dHeight);
    m_ptAnchor = Local(*m_pAxisLine, m_pAxisLine->GetLength() / 2.0, -m_dOffset);
    m_TextStyle.m_dRotation = m_pAxisLine->GetAngle() * 180.0 / kPi;
    m_pText->SetColor(m_bHighlighted ? kHighlight : m_TextStyle.m_crColor, FALSE);
    m_pText->SetItalic(m_TextStyle.m_bItalic);
    m_pText->SetPosition(m_ptAnchor);
    m_pText->SetRotateAngle(m_TextStyle.m_dRotation);
    PlaceAndDraw(m_pText, ds, m_iSide);
}

BOOL CAxisTitle::IsPointOn(const tagQVDRAWSETTING& ds, const QVPoint2<double>& p) { return m_pText->IsPointOn(ds, p); }

QVRect2<double> CAxisTitle::GetBoundingBox(const tagQVDRAWSETTING& ds) { return m_pText->GetBoundingBox(ds); }

// ---------------------------------------------------------------- axis strokes

void CAxisStrokes::Draw()
{
    if (m_iMode == 0 || !m_pAxisLine)
        return;
    m_Strokes.RemoveAllStrokes();
    if (m_iMode == 1 && m_pMajorTick)
        m_dSpacing = m_pMajorTick->ValueToLength(m_pMajorTick->GetInterval());
    else if (m_iMode == 2 && m_pMinorTick)
        m_dSpacing = m_pMinorTick->ValueToLength(m_pMinorTick->GetInterval());
    m_dOffset = ApplySide(m_iSide, m_dOffset);
    const CAxisLine& line = *m_pAxisLine;
    ForTickPositions(line.GetLength(), m_dSpacing, 0,
                     [&](double d) { m_Strokes.AddLine(Local(line, d, 0.0), Local(line, d, m_dOffset)); });
    // The pass leaves the line state and colour as it found them.
    glPushAttrib(GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
    glLineWidth(m_Style.m_fWidth);
    glEnable(GL_LINE_STIPPLE);
    glLineStipple(m_Style.m_iStippleFactor, m_Style.m_wStipplePattern);
    glColor3f(GetRValue(m_Style.m_crColor) / 255.0f, GetGValue(m_Style.m_crColor) / 255.0f,
              GetBValue(m_Style.m_crColor) / 255.0f);
    m_Strokes.Draw();
    glPopAttrib();
}

void CAxisStrokes::GDI_Draw(CDC* dc, CQVView* view)
{
    if (dc)
        m_Strokes.GDI_Draw(SettingsFor(dc, view));
}
