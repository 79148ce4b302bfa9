/*
 * Holds the non-drawing half of the axis parts: construction, copying, archive records, ownership
 * and the value-to-length arithmetic that the layouts rely on. The axis line supplies length,
 * angle and value range; tick sets turn their interval into a world distance through it, and
 * labels reach that distance through their tick set. Copying takes over the plain links unchanged,
 * so a copied part refers to the source's line and ticks until its owner relinks it. Label texts
 * and the title's text object are owned by their part, and are handled separately from the links.
 * Each record is read back in exactly the order it was written.
 */
#include "QVAxisParts.h"

#include <algorithm>
#include <cmath>

#include "QVLine.h"

IMPLEMENT_SERIAL(CAxisLine, CObject, 9)
IMPLEMENT_SERIAL(CTick, CObject, 9)

namespace
{
const double kTwoPi = 6.283185307179586;

// The order and widths here are the file format shared by lines, ticks and axis strokes. The casts
// pin the stored types, so changing a member's type does not change the record; LoadStyle must
// mirror any change.
void StoreStyle(CArchive& ar, const CQVDrawStyle& s)
{
    ar << (DWORD)s.m_crColor;
    ar << s.m_fWidth;
    ar << (LONG)s.m_iStippleFactor;
    ar << s.m_wStipplePattern;
}

// Colour and stipple factor go through temporaries of the stored types, because the extraction
// must consume what StoreStyle wrote, whatever types the members have.
void LoadStyle(CArchive& ar, CQVDrawStyle& s)
{
    DWORD color;
    LONG factor;
    ar >> color;
    ar >> s.m_fWidth;
    ar >> factor;
    ar >> s.m_wStipplePattern;
    s.m_crColor = color;
    s.m_iStippleFactor = (int)factor;
}

// Counterpart of the (LONG) casts on storing. It also serves the BOOL members, since BOOL is an
// int.
void LoadInt(CArchive& ar, int& v)
{
    LONG l;
    ar >> l;
    v = (int)l;
}
} // namespace

// ---------------------------------------------------------------- CAxisLine

CAxisLine::CAxisLine() : m_dStartValue(0.0), m_dEndValue(0.0), m_bHighlighted(0) {}

// The flag is initialised here because the assignment skips it; without that a new copy would
// start with an indeterminate highlight.
CAxisLine::CAxisLine(const CAxisLine& other) : CObject(), m_bHighlighted(0) { *this = other; }

// Leaves the target's own highlight as it was, so assigning to a highlighted line keeps it
// highlighted.
CAxisLine& CAxisLine::operator=(const CAxisLine& other)
{
    m_ptStart = other.m_ptStart;
    m_ptEnd = other.m_ptEnd;
    m_Style = other.m_Style;
    m_dStartValue = other.m_dStartValue;
    m_dEndValue = other.m_dEndValue;
    return *this;
}

CAxisLine::~CAxisLine() = default;

void CAxisLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << m_ptStart.x << m_ptStart.y << m_ptEnd.x << m_ptEnd.y;
        StoreStyle(ar, m_Style);
        ar << m_dStartValue << m_dEndValue;
    }
    else
    {
        ar >> m_ptStart.x >> m_ptStart.y >> m_ptEnd.x >> m_ptEnd.y;
        LoadStyle(ar, m_Style);
        ar >> m_dStartValue >> m_dEndValue;
    }
}

// The caller owns the returned line.
CAxisLine* CAxisLine::Copy() const { return new CAxisLine(*this); }

// Does nothing; the line appears only through GDI_Draw.
void CAxisLine::Draw() {}

// Borrows the hit test of a temporary CQVLine, so the pick tolerance is the one used for ordinary
// lines.
BOOL CAxisLine::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    CQVLine line;
    line.FromPoint(m_ptStart);
    line.ToPoint(m_ptEnd);
    return line.IsPointOn(settings, p);
}

// The axis may run in any direction, so the corners are sorted: (10, 2) to (3, 8) gives 3, 2, 10,
// 8. A horizontal or vertical axis gives a box with no extent in one direction.
void CAxisLine::GetBoundingBox(QVRect2<double>* box)
{
    if (!box)
        return;
    *box = QVRect2<double>(std::min(m_ptStart.x, m_ptEnd.x), std::min(m_ptStart.y, m_ptEnd.y),
                           std::max(m_ptStart.x, m_ptEnd.x), std::max(m_ptStart.y, m_ptEnd.y));
}

double CAxisLine::GetLength() const
{
    return std::sqrt((m_ptEnd.x - m_ptStart.x) * (m_ptEnd.x - m_ptStart.x) +
                     (m_ptEnd.y - m_ptStart.y) * (m_ptEnd.y - m_ptStart.y));
}

double CAxisLine::GetAngle() const
{
    const double l = GetLength();
    // A line without length has no direction and counts as angle 0. The negated test also catches
    // NaN, and it keeps the division below from dividing by zero.
    if (!(l > 0.0))
        return 0.0;
    // Rounding can push the quotient slightly past 1, where acos would return NaN, hence the
    // clamp.
    double a = std::acos(std::max(-1.0, std::min(1.0, (m_ptEnd.x - m_ptStart.x) / l)));
    // acos covers only 0 to pi, so an end below the start is mirrored into the other half turn:
    // (0, 0) to (0, -5) gives pi/2 first, then 3pi/2.
    if (m_ptEnd.y < m_ptStart.y)
        a = kTwoPi - a;
    return a;
}

// ---------------------------------------------------------------- CTick

CTick::CTick()
    : m_pAxisLine(nullptr), m_dLength(5.0), m_iSide(1), m_bShown(1), m_dInterval(10.0), m_dSpacing(0.0),
      m_bHighlighted(0)
{
}

CTick::CTick(const CTick& other) : CObject(), m_bHighlighted(0) { *this = other; }

CTick& CTick::operator=(const CTick& other)
{
    m_Strokes = other.m_Strokes;
    m_pAxisLine = other.m_pAxisLine;
    m_dLength = other.m_dLength;
    m_Style = other.m_Style;
    m_iSide = other.m_iSide;
    m_bShown = other.m_bShown;
    m_dInterval = other.m_dInterval;
    m_dSpacing = other.m_dSpacing;
    return *this;
}

CTick::~CTick() { m_Strokes.RemoveAllStrokes(); }

// The strokes come first in both directions, ahead of the branch. The spacing is left out because
// each layout derives it from the interval.
void CTick::Serialize(CArchive& ar)
{
    m_Strokes.Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_bShown << (LONG)m_iSide << m_dInterval << m_dLength;
        StoreStyle(ar, m_Style);
    }
    else
    {
        LoadInt(ar, m_bShown);
        LoadInt(ar, m_iSide);
        ar >> m_dInterval >> m_dLength;
        LoadStyle(ar, m_Style);
    }
}

void CTick::Draw() {}
void CTick::GDI_Draw(CDC*, CQVView*) {}

BOOL CTick::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_Strokes.IsPointOn(settings, p);
}

// Leaves the caller's box untouched; the major and minor sets override it with the box of their
// strokes.
void CTick::GetBoundingBox(QVRect2<double>*) {}

double CTick::ValueToLength(double v) const
{
    if (!m_pAxisLine)
        return 0.0;
    return m_pAxisLine->GetLength() * v / (m_pAxisLine->GetEndValue() - m_pAxisLine->GetStartValue());
}

CMajorTick::CMajorTick()
{
    m_dLength = 4.0;
    m_bShown = 1;
}

CMajorTick::CMajorTick(const CMajorTick& other) : CTick(other) {}

CMajorTick& CMajorTick::operator=(const CMajorTick& other)
{
    CTick::operator=(other);
    return *this;
}

void CMajorTick::GetBoundingBox(QVRect2<double>* box) { m_Strokes.GetBoundingBox(box); }

CTick* CMajorTick::Clone() const { return new CMajorTick(*this); }

// Until a major set is linked, MinorStep yields 0 and no minor ticks are laid out.
CMinorTick::CMinorTick() : m_pMajorTick(nullptr)
{
    m_dLength = 2.0;
    m_bShown = 0;
}

// The major link still names the source's major set, whose interval decides which minor positions
// are skipped, so a copied axis has to relink it.
CMinorTick::CMinorTick(const CMinorTick& other) : CTick(other), m_pMajorTick(other.m_pMajorTick) {}

CMinorTick& CMinorTick::operator=(const CMinorTick& other)
{
    CTick::operator=(other);
    m_pMajorTick = other.m_pMajorTick;
    return *this;
}

void CMinorTick::GetBoundingBox(QVRect2<double>* box) { m_Strokes.GetBoundingBox(box); }

CTick* CMinorTick::Clone() const { return new CMinorTick(*this); }

// ---------------------------------------------------------------- CTickLabel

CTickLabel::CTickLabel()
    : m_iSide(1), m_dOffset(10.0), m_pAxisLine(nullptr), m_bShown(1), m_iPrecision(0), m_bHighlighted(0),
      m_pTick(nullptr)
{
}

CTickLabel::CTickLabel(const CTickLabel& other) : CObject(), m_bHighlighted(0) { *this = other; }

CTickLabel& CTickLabel::operator=(const CTickLabel& other)
{
    // Needed because the texts are deleted below; self-assignment would otherwise lose the set's
    // own labels.
    if (this == &other)
        return *this;
    m_TextStyle = other.m_TextStyle;
    m_iSide = other.m_iSide;
    m_dOffset = other.m_dOffset;
    m_pAxisLine = other.m_pAxisLine;
    m_bShown = other.m_bShown;
    m_iPrecision = other.m_iPrecision;
    m_pTick = other.m_pTick;
    RemoveTexts(); // texts belong to one drawing of one label set
    return *this;
}

CTickLabel::~CTickLabel() { RemoveTexts(); }

// The list holds bare pointers and frees nothing itself, so each text is taken out and deleted
// through CObject's virtual destructor. An empty list is fine.
void CTickLabel::RemoveTexts()
{
    while (!m_Texts.IsEmpty())
        delete m_Texts.RemoveHead();
}

// The stored rotation is only provisional, as the next layout replaces it with the axis angle.
// Loading touches neither the links nor texts already built.
void CTickLabel::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << (LONG)m_bShown << (LONG)m_iSide << m_dOffset << (LONG)m_iPrecision << (LONG)m_TextStyle.m_bItalic
           << (DWORD)m_TextStyle.m_crColor << m_TextStyle.m_dHeight << m_TextStyle.m_dRotation
           << (LONG)m_TextStyle.m_iSpare;
    }
    else
    {
        LoadInt(ar, m_bShown);
        LoadInt(ar, m_iSide);
        ar >> m_dOffset;
        LoadInt(ar, m_iPrecision);
        LoadInt(ar, m_TextStyle.m_bItalic);
        DWORD color;
        ar >> color;
        m_TextStyle.m_crColor = color;
        ar >> m_TextStyle.m_dHeight >> m_TextStyle.m_dRotation;
        LoadInt(ar, m_TextStyle.m_iSpare);
    }
}

void CTickLabel::Draw() {}
void CTickLabel::GDI_Draw(const tagQVDRAWSETTING&) {}
BOOL CTickLabel::IsPointOn(const tagQVDRAWSETTING&, const QVPoint2<double>&) { return FALSE; }
QVRect2<double> CTickLabel::GetBoundingBox(const tagQVDRAWSETTING&) { return QVRect2<double>(); }
// Labels have no OpenGL output, which is why Draw is empty.
BOOL CTickLabel::IsPureGDIObject() const { return TRUE; }

CMajorTickLabel::CMajorTickLabel() { m_bShown = 1; }
CMajorTickLabel::CMajorTickLabel(const CMajorTickLabel& other) : CTickLabel(other) {}
CMajorTickLabel& CMajorTickLabel::operator=(const CMajorTickLabel& other)
{
    CTickLabel::operator=(other);
    return *this;
}

CTickLabel* CMajorTickLabel::Clone() const { return new CMajorTickLabel(*this); }

CMinorTickLabel::CMinorTickLabel() { m_bShown = 0; }
CMinorTickLabel::CMinorTickLabel(const CMinorTickLabel& other) : CTickLabel(other) {}
CMinorTickLabel& CMinorTickLabel::operator=(const CMinorTickLabel& other)
{
    CTickLabel::operator=(other);
    return *this;
}

CTickLabel* CMinorTickLabel::Clone() const { return new CMinorTickLabel(*this); }

// ---------------------------------------------------------------- CAxisStrokes

CAxisStrokes::CAxisStrokes()
    : m_pAxisLine(nullptr), m_pMajorTick(nullptr), m_pMinorTick(nullptr), m_dOffset(0.0), m_iMode(0),
      m_dSpacing(10.0), m_iSide(1), m_bHighlighted(0)
{
}

CAxisStrokes::CAxisStrokes(const CAxisStrokes& other) : CObject(), m_bHighlighted(0) { *this = other; }

CAxisStrokes& CAxisStrokes::operator=(const CAxisStrokes& other)
{
    m_pAxisLine = other.m_pAxisLine;
    m_pMajorTick = other.m_pMajorTick;
    m_pMinorTick = other.m_pMinorTick;
    m_dOffset = other.m_dOffset;
    m_Style = other.m_Style;
    m_iMode = other.m_iMode;
    m_dSpacing = other.m_dSpacing;
    m_iSide = other.m_iSide;
    m_Strokes = other.m_Strokes;
    return *this;
}

CAxisStrokes::~CAxisStrokes() { m_Strokes.RemoveAllStrokes(); }

// The built lines are stored along with the settings, so a loaded object can be hit-tested and
// drawn by GDI without a new layout.
void CAxisStrokes::Serialize(CArchive& ar)
{
    m_Strokes.Serialize(ar);
    if (ar.IsStoring())
    {
        StoreStyle(ar, m_Style);
        ar << (LONG)m_iSide << m_dOffset << m_dSpacing << (LONG)m_iMode;
    }
    else
    {
        LoadStyle(ar, m_Style);
        LoadInt(ar, m_iSide);
        ar >> m_dOffset >> m_dSpacing;
        LoadInt(ar, m_iMode);
    }
}

BOOL CAxisStrokes::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_Strokes.IsPointOn(settings, p);
}

void CAxisStrokes::GetBoundingBox(QVRect2<double>* box) { m_Strokes.GetBoundingBox(box); }

// ---------------------------------------------------------------- CAxisTitle

CAxisTitle::CAxisTitle()
    : m_pAxisLine(nullptr), m_iSide(1), m_bShown(1), m_iReserved(0), m_dOffset(20.0), m_pText(new CAxisText),
      m_bHighlighted(0)
{
}

// The text object must exist before the assignment, which writes through m_pText.
CAxisTitle::CAxisTitle(const CAxisTitle& other) : CObject(), m_pText(new CAxisText), m_bHighlighted(0)
{
    *this = other;
}

CAxisTitle& CAxisTitle::operator=(const CAxisTitle& other)
{
    m_pAxisLine = other.m_pAxisLine;
    m_TextStyle = other.m_TextStyle;
    m_iSide = other.m_iSide;
    m_bShown = other.m_bShown;
    m_iReserved = other.m_iReserved;
    m_strTitle = other.m_strTitle;
    m_dOffset = other.m_dOffset;
    m_ptAnchor = other.m_ptAnchor;
    // Copies the contents, not the pointer: each title deletes its own text, and a shared one
    // would be deleted twice.
    if (this != &other)
        *m_pText = *other.m_pText;
    return *this;
}

CAxisTitle::~CAxisTitle() { delete m_pText; }

void CAxisTitle::Serialize(CArchive& ar)
{
    // The text record precedes the title's fields. At drawing, string, height, colour and italics
    // are set again from those fields, so they decide what is shown.
    m_pText->Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_iSide << m_dOffset << (LONG)m_iReserved << m_strTitle << (LONG)m_TextStyle.m_bItalic
           << (DWORD)m_TextStyle.m_crColor << m_TextStyle.m_dHeight << m_TextStyle.m_dRotation
           << (LONG)m_TextStyle.m_iSpare;
    }
    else
    {
        LoadInt(ar, m_iSide);
        ar >> m_dOffset;
        LoadInt(ar, m_iReserved);
        ar >> m_strTitle;
        LoadInt(ar, m_TextStyle.m_bItalic);
        DWORD color;
        ar >> color;
        m_TextStyle.m_crColor = color;
        ar >> m_TextStyle.m_dHeight >> m_TextStyle.m_dRotation;
        LoadInt(ar, m_TextStyle.m_iSpare);
    }
}

void CAxisTitle::Draw() {}
// The layouts and GDI drawing of the parts are in QVAxisDraw.cpp.
