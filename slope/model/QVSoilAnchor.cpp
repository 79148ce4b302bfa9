/*
 * Stores, draws, picks and snaps two slope objects that are drawn as lines. The anchor holds three
 * points and two part styles, and builds temporary CQVLine objects from them whenever it needs
 * line geometry: two parts for drawing and picking, one whole line for snapping and intersecting.
 * The load is itself a CQVLine whose to point is fixed by the user of the class, while UpdateTail
 * derives the from point from direction and length. Its box, arrow and hit test read both points,
 * so UpdateTail has to run after a change to the values it uses.
 */
#include "QVSoilAnchor.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "QVArrow.h"
#include "QVClassIcons.h"
#include "QVSlopeLines.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"
#include "SkarvelOwnPage.h"
#include "SkarvelPropertyPages.h"
#include "fw_gdi.h"

// Neither Serialize below asks the archive for the schema number: each reads one fixed layout, so
// a change to the stored fields needs a new number here and a matching branch there.
IMPLEMENT_SERIAL(CQVSoilAnchor, CQVDrwGeneral, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CQVConcentrationLoad, CQVLine, VERSIONABLE_SCHEMA | 9)

int CQVSoilAnchor::m_iClassID = 1008;
int CQVSoilAnchor::m_nImage = -1;
CObject* CQVSoilAnchor::m_pPropertyPage = nullptr;
int CQVConcentrationLoad::m_iClassID = 1012;
int CQVConcentrationLoad::m_nImage = -1;
CObject* CQVConcentrationLoad::m_pPropertyPage = nullptr;

namespace
{
// Numbers of the class name strings, passed to SkarvelLoadString by the two GetClassNameA methods.
enum
{
    IDS_NAME_SOILANCHOR = 7,
    IDS_NAME_LOAD = 11
};
} // namespace

// ---------------------------------------------------------------- soil anchor

// The part colours and widths start as the built-in free and anchored
// styles, so that a stored anchor never holds undefined bytes.
CQVSoilAnchor::CQVSoilAnchor()
    : m_nType(-1), m_crFree(SkarvelDefaultDrawStyle(SKARVEL_STYLE_ANCHOR_FREE).m_crColor),
      m_fFreeWidth(SkarvelDefaultDrawStyle(SKARVEL_STYLE_ANCHOR_FREE).m_fWidth),
      m_crAnchored(SkarvelDefaultDrawStyle(SKARVEL_STYLE_ANCHOR_ANCHORED).m_crColor),
      m_fAnchoredWidth(SkarvelDefaultDrawStyle(SKARVEL_STYLE_ANCHOR_ANCHORED).m_fWidth)
{
}

// Fields are copied by name, so a new field must be added here, in operator= and in both branches
// of Serialize, or copies and stored anchors lose it.
CQVSoilAnchor::CQVSoilAnchor(const CQVSoilAnchor& other)
    : CQVDrwGeneral(other), m_ptStart(other.m_ptStart), m_ptIntersect(other.m_ptIntersect), m_ptEnd(other.m_ptEnd),
      m_nType(other.m_nType), m_crFree(other.m_crFree), m_fFreeWidth(other.m_fFreeWidth),
      m_crAnchored(other.m_crAnchored), m_fAnchoredWidth(other.m_fAnchoredWidth)
{
}

CQVSoilAnchor& CQVSoilAnchor::operator=(const CQVSoilAnchor& other)
{
    if (this == &other)
        return *this;
    CQVDrwGeneral::operator=(other);
    m_ptStart = other.m_ptStart;
    m_ptIntersect = other.m_ptIntersect;
    m_ptEnd = other.m_ptEnd;
    m_nType = other.m_nType;
    m_crFree = other.m_crFree;
    m_fFreeWidth = other.m_fFreeWidth;
    m_crAnchored = other.m_crAnchored;
    m_fAnchoredWidth = other.m_fAnchoredWidth;
    return *this;
}

// Takes over only what a line has in common with the general object. The three points, the type
// and the part styles of this anchor stay as they were.
CQVSoilAnchor& CQVSoilAnchor::operator=(const CQVLine& other)
{
    CQVDrwGeneral::operator=(other);
    return *this;
}

CQVSoilAnchor::~CQVSoilAnchor() = default;

// The archive holds bare values without names, so reading must follow the order and widths of
// writing exactly: the base object, six coordinates, then type and styles.
void CQVSoilAnchor::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << m_ptStart.x << m_ptStart.y << m_ptIntersect.x << m_ptIntersect.y << m_ptEnd.x << m_ptEnd.y;
        ar << (LONG)m_nType << (DWORD)m_crFree << m_fFreeWidth << (DWORD)m_crAnchored << m_fAnchoredWidth;
    }
    else
    {
        ar >> m_ptStart.x >> m_ptStart.y >> m_ptIntersect.x >> m_ptIntersect.y >> m_ptEnd.x >> m_ptEnd.y;
        // The temporaries have the widths written above, LONG and DWORD; the members are set from
        // them afterwards.
        LONG type;
        DWORD free, anchored;
        ar >> type >> free >> m_fFreeWidth >> anchored >> m_fAnchoredWidth;
        m_nType = (int)type;
        m_crFree = free;
        m_crAnchored = anchored;
    }
}

// Returns a new heap object that nothing here keeps a pointer to, so the caller has to take it
// over.
CQVDrwGeneral* CQVSoilAnchor::Copy() const
{
    CQVSoilAnchor* copy = new CQVSoilAnchor;
    *copy = *this;
    return copy;
}

int CQVSoilAnchor::GetClassID() const { return m_iClassID; }
void CQVSoilAnchor::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_NAME_SOILANCHOR); }
int CQVSoilAnchor::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4011); }

// Both parts use m_ptIntersect, so they join without a gap even if the three points are not on one
// straight line. The lines are filled afresh from the fields at each call, so a setter's change
// shows up without any cache to refresh.
void CQVSoilAnchor::MakeParts(CQVLine& freePart, CQVLine& anchoredPart) const
{
    freePart.FromPoint(m_ptStart);
    freePart.ToPoint(m_ptIntersect);
    freePart.SetColor(m_crFree, FALSE);
    freePart.SetThickness(m_fFreeWidth);
    anchoredPart.FromPoint(m_ptIntersect);
    anchoredPart.ToPoint(m_ptEnd);
    anchoredPart.SetColor(m_crAnchored, FALSE);
    anchoredPart.SetThickness(m_fAnchoredWidth);
}

// Runs straight from start to end and ignores m_ptIntersect. It matches the two parts only while
// that point lies on this line. Colour and thickness are left at the line's defaults.
void CQVSoilAnchor::MakeWhole(CQVLine& whole) const
{
    whole.FromPoint(m_ptStart);
    whole.ToPoint(m_ptEnd);
}

// Tests one line instead of two parts, so a curve passing through the point where the parts meet
// is not tested twice.
int CQVSoilAnchor::IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max)
{
    CQVLine whole;
    MakeWhole(whole);
    return whole.IntersectWith(other, extend, out, max);
}

SKARVEL_IMPLEMENT_OWN_PAGE(CQVSoilAnchor, CQVDrwGeneral, CQVSoilAnchorPropertyPage)

void CQVSoilAnchor::CalcBoundingBox(const tagQVDRAWSETTING& settings)
{
    CQVLine a, b;
    MakeParts(a, b);
    const QVRect2<double> ra = a.GetBoundingBox(settings);
    const QVRect2<double> rb = b.GetBoundingBox(settings);
    // A box of four zeros counts as no box. Merging it would drag the result to the origin: a part
    // spanning x 10 to 20 and y 5 to 8 would grow to x 0 to 20 and y 0 to 8.
    auto empty = [](const QVRect2<double>& r) {
        return r.xmin == 0.0 && r.xmax == 0.0 && r.ymin == 0.0 && r.ymax == 0.0;
    };
    // If both boxes are empty the result is empty too, because rb is then taken unchanged.
    if (empty(ra))
        m_rcBoundingBox = rb;
    else if (empty(rb))
        m_rcBoundingBox = ra;
    else
    {
        m_rcBoundingBox = ra;
        m_rcBoundingBox.xmin = std::min(ra.xmin, rb.xmin);
        m_rcBoundingBox.xmax = std::max(ra.xmax, rb.xmax);
        m_rcBoundingBox.ymin = std::min(ra.ymin, rb.ymin);
        m_rcBoundingBox.ymax = std::max(ra.ymax, rb.ymax);
    }
    m_bBoxDirty = FALSE;
}

// On this path each part keeps its own colour and width; GDI_Draw keeps the widths but puts the
// object's colour on both.
void CQVSoilAnchor::Draw(const tagQVDRAWSETTING& settings)
{
    CQVLine a, b;
    MakeParts(a, b);
    a.Draw(settings);
    b.Draw(settings);
}

// The platform line's GDI drawing already does what each part needs: the
// object's colour (background while highlighted), a solid or dotted pen of
// the part's width, grips at the ends and the middle while highlighted.
void CQVSoilAnchor::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CQVLine a, b;
    MakeParts(a, b);
    for (CQVLine* part : {&a, &b})
    {
        // Replaces the part colour that MakeParts has just set, so this must come after it and
        // before drawing.
        part->SetColor(GetColor(), FALSE);
        // The parts are new objects and know nothing of the anchor's highlight state; without
        // handing it on they would be drawn as normal lines.
        if (m_bHighlighted)
            part->Highlight(TRUE, FALSE);
        part->GDI_Draw(settings);
    }
}

// Works on the whole line, so the meeting point of the two parts is not an end point for snapping.
double CQVSoilAnchor::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                           QVPoint2<double>* out)
{
    CQVLine whole;
    MakeWhole(whole);
    return whole.Snap(settings, mode, p, out);
}

// Unlike Snap, this follows the two parts, so a bend at m_ptIntersect is hit where it is drawn.
BOOL CQVSoilAnchor::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    CQVLine a, b;
    MakeParts(a, b);
    return a.IsPointOn(settings, p) || b.IsPointOn(settings, p);
}

BOOL CQVSoilAnchor::IsSame(const CQVDrwGeneral* other, double tolerance)
{
    CQVLine a, b;
    MakeParts(a, b);
    return a.IsSame(other, tolerance) && b.IsSame(other, tolerance);
}

// Looks the record up at each call, so an edit in the active document's table shows at once.
// Without active graphic data the lookup is given a null table.
SoilAnchorType CQVSoilAnchor::GetSoilAnchorType() const
{
    CSkarvelGraphicData* gd = SkarvelActiveGraphicData();
    return SkarvelLookup(gd ? gd->m_pSoilAnchorTypes : nullptr, m_nType);
}

BOOL CQVSoilAnchor::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    const SoilAnchorType t = GetSoilAnchorType();
    // The total length comes from the drawn points, while the free and anchored lengths in the
    // text come from the type record, so their sum can differ from it. Points (0,0) and (3,4) give
    // 5.0.
    const double len = std::hypot(m_ptStart.x - m_ptEnd.x, m_ptStart.y - m_ptEnd.y);
    text->Format("%s,类型:%s,长度:%.1lf,起点坐标(%.3lf,%.3lf),终点坐标(%.3lf,%.3lf),非锚固段长:%.1lf,锚固段长:%.1lf",
                 m_strName, SkarvelMaterialName(t), len, m_ptStart.x, m_ptStart.y, m_ptEnd.x, m_ptEnd.y,
                 t.dFreeLength, t.dAnchoredLength);
    return TRUE;
}

double CQVSoilAnchor::GetDirectionAngle() const { return SkarvelDirectionAngle(m_ptStart, m_ptEnd); }

// ---------------------------------------------------------------- concentrated load

// Direction down and 10 kN, the load dialog's defaults, so that no stored
// load holds undefined bytes.
CQVConcentrationLoad::CQVConcentrationLoad()
    : m_dHeadLength(0.0), m_dHeadWidth(0.0), m_dDisplayLength(0.0), m_dArrowRatio(0.25), m_nDirection(1),
      m_dMagnitude(10.0)
{
}

// The arrow's two points are inherited through CQVLine, so the base constructor has to copy them.
CQVConcentrationLoad::CQVConcentrationLoad(const CQVConcentrationLoad& other)
    : CQVLine(other), m_dHeadLength(other.m_dHeadLength), m_dHeadWidth(other.m_dHeadWidth),
      m_dDisplayLength(other.m_dDisplayLength), m_dArrowRatio(other.m_dArrowRatio), m_nDirection(other.m_nDirection),
      m_dMagnitude(other.m_dMagnitude)
{
}

CQVConcentrationLoad& CQVConcentrationLoad::operator=(const CQVConcentrationLoad& other)
{
    if (this == &other)
        return *this;
    CQVLine::operator=(other);
    m_dHeadLength = other.m_dHeadLength;
    m_dHeadWidth = other.m_dHeadWidth;
    m_dDisplayLength = other.m_dDisplayLength;
    m_dArrowRatio = other.m_dArrowRatio;
    m_nDirection = other.m_nDirection;
    m_dMagnitude = other.m_dMagnitude;
    return *this;
}

CQVConcentrationLoad::~CQVConcentrationLoad() = default;

void CQVConcentrationLoad::Serialize(CArchive& ar)
{
    CQVLine::Serialize(ar);
    if (ar.IsStoring())
        ar << m_dHeadLength << m_dHeadWidth << m_dDisplayLength << m_dArrowRatio << (LONG)m_nDirection
           << m_dMagnitude;
    else
    {
        LONG dir;
        ar >> m_dHeadLength >> m_dHeadWidth >> m_dDisplayLength >> m_dArrowRatio >> dir >> m_dMagnitude;
        m_nDirection = (int)dir;
        // Runs last because it needs the point read by the base and the direction and lengths read
        // here. It replaces the tail that came from the archive, unless the direction is outside 0
        // to 3.
        UpdateTail();
    }
}

CQVDrwGeneral* CQVConcentrationLoad::Copy() const { return new CQVConcentrationLoad(*this); }
int CQVConcentrationLoad::GetClassID() const { return m_iClassID; }
void CQVConcentrationLoad::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_NAME_LOAD); }
int CQVConcentrationLoad::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4015); }

SKARVEL_IMPLEMENT_OWN_PAGE(CQVConcentrationLoad, CQVDrwGeneral, CQVConcentrationLoadPropertyPage)

void CQVConcentrationLoad::UpdateTail()
{
    // A positive display length wins; otherwise the magnitude serves as the length in model units.
    // A new load has 0.0 and 10.0, so its tail is 10 long.
    const double len = m_dDisplayLength > 0.0 ? m_dDisplayLength : m_dMagnitude;
    const QVPoint2<double>& p = m_ptTo;
    // The tail lies on the side opposite to where the arrow points. With the tip at (5,2) and
    // length 10, direction 1 (down) puts it at (5,12) and direction 2 (left) at (15,2).
    switch (m_nDirection)
    {
    case 0: m_ptFrom = QVPoint2<double>(p.x, p.y - len); break;
    case 1: m_ptFrom = QVPoint2<double>(p.x, p.y + len); break;
    case 2: m_ptFrom = QVPoint2<double>(p.x + len, p.y); break;
    case 3: m_ptFrom = QVPoint2<double>(p.x - len, p.y); break;
    default: return; // a damaged direction keeps the tail last stored
    }
    // The bounding box spans the tail, so the cached one no longer holds.
    m_bBoxDirty = TRUE;
}

// Minimum and maximum are needed because the tail may lie on either side of the tip. The head's
// width is not included: a vertical load from (5,12) to (5,2) gives a box of zero width.
void CQVConcentrationLoad::GetLoadBoundingBox(QVRect2<double>* box)
{
    box->xmin = std::min(m_ptFrom.x, m_ptTo.x);
    box->xmax = std::max(m_ptFrom.x, m_ptTo.x);
    box->ymin = std::min(m_ptFrom.y, m_ptTo.y);
    box->ymax = std::max(m_ptFrom.y, m_ptTo.y);
}

void CQVConcentrationLoad::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    GetLoadBoundingBox(&m_rcBoundingBox);
    m_bBoxDirty = FALSE;
}

void CQVConcentrationLoad::Draw(const tagQVDRAWSETTING&)
{
    glColor3fv(m_fColor);
    // Must precede the arrow, which is built from m_ptFrom.
    UpdateTail();
    CQVArrow arrow(m_ptFrom, m_ptTo, m_dHeadLength, m_dHeadWidth);
    arrow.Draw(nullptr);
    // UpdateTail returns before marking the box when the direction is outside 0 to 3; this marks
    // it in that case as well.
    m_bBoxDirty = TRUE;
}

// Draws with the tail as it stands and does not call UpdateTail, so the points must already be up
// to date. The pen is black whatever the object's colour.
void CQVConcentrationLoad::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == nullptr)
        return;
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = pDC->SelectObject(&pen);
    CQVArrow arrow(m_ptFrom, m_ptTo, m_dHeadLength, m_dHeadWidth);
    arrow.GDI_Draw(settings);
    // The old pen must go back before the local pen is destroyed, since GDI does not delete a pen
    // that is still selected.
    pDC->SelectObject(old);
}

// Calls the general object's version directly, so a plain line's snapping does not apply to the
// arrow.
double CQVConcentrationLoad::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                                  QVPoint2<double>* out)
{
    return CQVDrwGeneral::Snap(settings, mode, p, out);
}

// Builds the arrow from the same points and head sizes as Draw, so picking follows the drawn
// shape.
BOOL CQVConcentrationLoad::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    CQVArrow arrow(m_ptFrom, m_ptTo, m_dHeadLength, m_dHeadWidth);
    return arrow.IsPointOn(settings, p);
}

BOOL CQVConcentrationLoad::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    GetClassNameA(*text);
    return TRUE;
}
