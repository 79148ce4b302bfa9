/*
 * Implements a circle drawing object that is stored as centre, radius and segment count and
 * painted either through a cached OpenGL display list or directly with GDI. Setters change the
 * fields, mark the bounding box dirty where the extent changes, and call Update, which releases
 * the list so that the next Draw records a new one. Trim and Divide build replacement objects,
 * return them in a list and then call Delete on the circle, while Offset and Mirror return changed
 * copies and leave it as it was. The property page is static, so PreparePropertyDlg and
 * EndPropertyDlg must run as a pair, one dialog at a time.
 */
#include "QVCircle.h"
#include "ArcCirclePropertyPages.h"
#include "fw_propsheet.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "fw_gdi.h"

#include "QVArc.h"
#include "QVArcShared.h"
#include "QVLine.h"

IMPLEMENT_SERIAL(CQVCircle, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVCircle::m_iClassID = 4;
int CQVCircle::m_nImage = -1;
// One page serves the whole class: PreparePropertyDlg creates it and EndPropertyDlg deletes it and
// resets this to NULL.
CQVCirclePropertyPage* CQVCircle::m_pCirclePropertyPage = NULL;

namespace
{
const double kTwoPi = 6.283185307179586;
}

// ---------------------------------------------------------------- construction

CQVCircle::CQVCircle() : m_dRadius(0.0), m_iSegment(64), m_bListValid(0), m_iListID(0) {}

// A copy starts with no display list of its own. Copying the id would let two objects release the
// same list.
CQVCircle::CQVCircle(const CQVCircle& other)
    : CQVDrwGeneral(other), m_ptCenter(other.m_ptCenter), m_dRadius(other.m_dRadius),
      m_iSegment(other.m_iSegment), m_bListValid(0), m_iListID(0)
{
}

// The list id and its flag are left out of the assignment. The old list is released first because
// it shows the geometry about to be overwritten.
CQVCircle& CQVCircle::operator=(const CQVCircle& other)
{
    if (this != &other)
    {
        qvarc::ReleaseList(m_iListID, m_bListValid); // lists are never shared
        CQVDrwGeneral::operator=(other);
        m_ptCenter = other.m_ptCenter;
        m_dRadius = other.m_dRadius;
        m_iSegment = other.m_iSegment;
    }
    return *this;
}

CQVCircle::~CQVCircle()
{
    Update();
}

void CQVCircle::Serialize(CArchive& ar)
{
    // The base part comes first, then centre, radius and segments. Loading must follow the same
    // order as storing, or stored drawings are misread.
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptCenter.x << m_ptCenter.y << m_dRadius << (LONG)m_iSegment;
    else
    {
        // The count is written as a LONG, so it is read back through a LONG of the same size
        // before it goes into the member.
        LONG segments = 0;
        ar >> m_ptCenter.x >> m_ptCenter.y >> m_dRadius >> segments;
        m_iSegment = segments;
    }
}

CQVDrwGeneral* CQVCircle::Copy() const { return new CQVCircle(*this); }
int CQVCircle::GetClassID() const { return m_iClassID; }
void CQVCircle::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_CIRCLE); }
int CQVCircle::GetImageIndex() const { return QVClassImageIndex(m_nImage, 2); }

// ---------------------------------------------------------------- own accessors

const QVPoint2<double>& CQVCircle::GetCenter() const { return m_ptCenter; }
double CQVCircle::GetRadius() const { return m_dRadius; }
int CQVCircle::GetSegment() const { return m_iSegment; }

void CQVCircle::SetCenter(const QVPoint2<double>& centre)
{
    m_ptCenter = centre;
    m_bBoxDirty = 1;
    Update();
}

void CQVCircle::SetRadius(double radius)
{
    m_dRadius = radius;
    m_bBoxDirty = 1;
    Update();
}

// The bounding box depends on centre and radius alone, so only the display list has to be dropped
// here.
void CQVCircle::SetSegment(int segments)
{
    m_iSegment = segments;
    Update();
}

double CQVCircle::Distance(const QVPoint2<double>& p) const { return qvarc::Distance(m_ptCenter, m_dRadius, p); }

// Finds the circle through three points by working relative to p1, where ox and oy are the offset
// to the centre. For (0,0), (2,0), (0,2): D = 8, uu = vv = 4, so ox = oy = 1 and the radius is the
// square root of 2. Returns 0 and leaves both outputs untouched when D is exactly zero, which
// means collinear or coincident points.
int CQVCircle::PPPtoCircle(const QVPoint2<double>& p1, const QVPoint2<double>& p2, const QVPoint2<double>& p3,
                           QVPoint2<double>& centre, double& radius)
{
    const double ux = p2.x - p1.x, uy = p2.y - p1.y;
    const double vx = p3.x - p1.x, vy = p3.y - p1.y;
    const double D = 2.0 * (vy * ux - vx * uy);
    if (D == 0.0)
        return 0;
    const double uu = ux * ux + uy * uy, vv = vx * vx + vy * vy;
    const double ox = (uu * vy - vv * uy) / D;
    const double oy = -(uu * vx - vv * ux) / D;
    centre = QVPoint2<double>(p1.x + ox, p1.y + oy);
    radius = std::sqrt(ox * ox + oy * oy);
    return 1;
}

// ---------------------------------------------------------------- transformations

void CQVCircle::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    SetCenter(QVPoint2<double>(m_ptCenter.x + to.x - from.x, m_ptCenter.y + to.y - from.y));
}

// Scales about the world origin, so the centre moves as well: centre (2,0) with radius 1 and
// factor 3 becomes centre (6,0) with radius 3.
void CQVCircle::Scale(double factor)
{
    m_ptCenter.x *= factor;
    m_ptCenter.y *= factor;
    m_dRadius *= factor;
    m_bBoxDirty = 1;
    Update();
}

// Returns a new circle that the caller owns, or NULL when OffsetRadius finds no radius for this
// distance and side. The radius is worked out before copying, so the NULL path allocates nothing.
CQVDrwGeneral* CQVCircle::Offset(double distance, const QVPoint2<double>& side)
{
    double r = 0.0;
    if (!qvarc::OffsetRadius(m_ptCenter, m_dRadius, distance, side, &r))
        return NULL;
    CQVCircle* copy = static_cast<CQVCircle*>(Copy());
    copy->SetRadius(r);
    return copy;
}

CQVDrwGeneral* CQVCircle::Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    CQVCircle* copy = static_cast<CQVCircle*>(Copy());
    copy->SetCenter(qvarc::MirrorPoint(m_ptCenter, a, b));
    return copy;
}

// Cuts the circle at its crossings with the cutters and removes the piece under pick, leaving one
// arc. Returns NULL, with the circle untouched, when there are fewer than two distinct cuts.
CQVDrwList* CQVCircle::Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick, const tagQVDRAWSETTING&)
{
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones. The radius is a divisor further down.
    if (cutters == NULL || !(m_dRadius > 0.0))
        return NULL;
    std::vector<double> angles;
    for (POSITION pos = cutters->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* cutter = cutters->GetNext(pos);
        if (cutter == NULL || cutter == this)
            continue;
        QVPoint2<double> pts[10];
        const int n = IntersectWith(cutter, QV_EXTEND_NONE, pts, 10);
        for (int i = 0; i < n; ++i)
            angles.push_back(qvarc::AngleAbout(m_ptCenter, pts[i]));
    }
    // Cuts closer than the tolerance along the circle are one cut, across
    // angle 0 as well: two cuts at one point would make a zero-sweep arc.
    int n = (int)angles.size();
    // Turns the length tolerance into an angle at this radius: 0.001 at radius 10 is 0.0001
    // radians.
    const double t = g_tolerance / m_dRadius;
    qvarc::SortAndMerge(angles.data(), n, t);
    // With t = 0.001, cuts at 0.0002 and 6.2830 are 6.2828 apart, above the limit of about 6.2822,
    // so the last one is dropped as a repeat of the first.
    if (n >= 2 && angles[n - 1] - angles[0] >= kTwoPi - t)
        --n;
    if (n < 2)
        return NULL;

    // The loop stops at the first cut beyond the pick. The arc starts there and ends at the cut
    // before the pick, wrapping at both ends of the array. With cuts at 30, 120 and 200 degrees, a
    // pick at 150 gives an arc from 200 through 0 to 120; a pick at 10 or 300 gives 30 to 200.
    const double a = qvarc::AngleAbout(m_ptCenter, pick);
    int i = 0;
    while (i < n && angles[i] <= a)
        ++i;
    CQVArc* arc = new CQVArc(*this);
    arc->SetStartAngle(angles[i == n ? 0 : i]);
    arc->SetEndAngle(angles[i == 0 ? n - 1 : i - 1]);
    CQVDrwList* pieces = new CQVDrwList;
    pieces->AddTail(arc);
    // Called last, because the arc is constructed from this circle.
    Delete();
    return pieces;
}

// Writes at most max points to out and returns the number written. Lines and circles are solved
// here; for other kinds the question is passed to the other object.
int CQVCircle::IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max)
{
    if (other == NULL || out == NULL || max < 1)
        return 0;
    QVPoint2<double> p[2];
    int found = 0;
    if (other->IsKindOf(RUNTIME_CLASS(CQVLine)))
    {
        const CQVLine* line = static_cast<const CQVLine*>(other);
        const QVPoint2<double>& a = line->FromPoint();
        const QVPoint2<double>& b = line->ToPoint();
        QVPoint2<double> s[2];
        const int n = Circle_Line_Intersection(m_ptCenter.x, m_ptCenter.y, m_dRadius, a.x, a.y, b.x, b.y, s[0], s[1]);
        for (int k = 0; k < n && k < 2; ++k)
        {
            bool keep;
            // A circle is closed and has nothing to extend, so only the line's side of the option
            // matters: unless the line may be extended, points outside its two ends are dropped.
            switch (extend)
            {
            case QV_EXTEND_NONE:
            case QV_EXTEND_THIS: keep = PtInLine(s[k], a, b) != 0; break;
            case QV_EXTEND_OTHER:
            case QV_EXTEND_BOTH: keep = true; break;
            default: keep = false;
            }
            if (keep)
                p[found++] = s[k];
        }
    }
    else if (other->IsKindOf(RUNTIME_CLASS(CQVCircle)))
    {
        const CQVCircle* c = static_cast<const CQVCircle*>(other);
        const int n = Circle_Circle_Intersection(m_ptCenter.x, m_ptCenter.y, m_dRadius, c->m_ptCenter.x,
                                                 c->m_ptCenter.y, c->m_dRadius, p[0], p[1]);
        found = n > 0 ? n : 0; // coincident circles (-1) meet in no single point
    }
    else
    {
        // The roles of this and other change places in the forwarded call, so the option must too.
        // The other class has to solve circles itself; if it passed the call back, the two would
        // recurse without end.
        SwapExtendOption(extend);
        return other->IntersectWith(this, extend, out, max);
    }
    const int written = found < max ? found : max;
    for (int k = 0; k < written; ++k)
        out[k] = p[k];
    return written;
}

// Replaces the circle with n chords of equal angle, starting at angle 0. With n = 4 and radius 1
// about the origin the corners are (1,0), (0,1), (-1,0) and (0,-1). The last chord ends at a full
// turn, which meets the first corner to within rounding.
CQVDrwList* CQVCircle::Divide(int n)
{
    if (n <= 0)
        return NULL;
    CQVDrwList* pieces = new CQVDrwList;
    auto at = [&](int i) {
        const double a = kTwoPi * i / n;
        return QVPoint2<double>(m_ptCenter.x + m_dRadius * std::cos(a), m_ptCenter.y + m_dRadius * std::sin(a));
    };
    for (int i = 0; i < n; ++i)
    {
        CQVLine* line = new CQVLine;
        AssignPropertyTo(line);
        line->FromPoint(at(i));
        line->ToPoint(at(i + 1));
        pieces->AddTail(line);
    }
    Delete();
    return pieces;
}

// ---------------------------------------------------------------- box, hits, snaps

void CQVCircle::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    // This is the bare geometric extent; line thickness is not added.
    m_rcBoundingBox = QVRect2<double>(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius, m_ptCenter.x + m_dRadius,
                                      m_ptCenter.y + m_dRadius);
    m_bBoxDirty = 0;
}

// An unfilled circle is hit only near its rim, a filled one anywhere inside. With radius 10 and
// pick size 0.5, a point at the centre hits only the filled circle, and a point 10.4 away hits
// both.
BOOL CQVCircle::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    const double d = settings.SizeInfo.dPickSize;
    if (m_iFillMode == QV_FILL_NONE)
        return Distance(p) <= d ? 1 : 0;
    return std::hypot(p.x - m_ptCenter.x, p.y - m_ptCenter.y) <= m_dRadius + d ? 1 : 0;
}

// Returns the distance from p to the rim, or -1 with out unwritten when nothing snaps. The centre
// is also offered by pointing near the rim, not near the centre itself, and it wins when both mode
// bits are set.
double CQVCircle::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p, QVPoint2<double>* out)
{
    const double aperture = settings.SizeInfo.dApertureSize;
    const double d = Distance(p);
    if (d > aperture)
        return -1.0;
    if (mode & OSNAP_CENTER)
    {
        *out = m_ptCenter;
        return d;
    }
    if (mode & OSNAP_NEAREST)
    {
        // If p lies exactly on the centre, atan2(0, 0) yields 0 and the snap goes to the rim point
        // at angle 0.
        const double a = std::atan2(p.y - m_ptCenter.y, p.x - m_ptCenter.x);
        *out = QVPoint2<double>(m_ptCenter.x + m_dRadius * std::cos(a), m_ptCenter.y + m_dRadius * std::sin(a));
        return d;
    }
    return -1.0;
}

BOOL CQVCircle::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text != NULL)
        text->Format((UINT)IDS_QV_CIRCLE_TIP, m_ptCenter.x, m_ptCenter.y, m_dRadius);
    return 1;
}

BOOL CQVCircle::Filter(DWORD mask)
{
    // Bit 0x2 can only switch the flag on. A mask without it returns whatever state was set
    // before.
    if (mask & 0x2)
        m_bFiltered = 1;
    return m_bFiltered;
}

// ---------------------------------------------------------------- drawing

void CQVCircle::Update()
{
    qvarc::ReleaseList(m_iListID, m_bListValid);
}

// Takes one sine and cosine, then gets each vertex by rotating the previous one by the step. For n
// = 4 the offsets run (r,0), (0,r), (-r,0), (0,-r) and back to (r,0), so n + 1 vertices are sent
// and the last repeats the first to within rounding.
void CQVCircle::Circle(double cx, double cy, double r, int segments, int fill)
{
    const int n = qvarc::DrawnSegments(segments);
    const double step = kTwoPi / n;
    const double c = std::cos(step), s = std::sin(step);
    // Must come before BeginFill, which opens the primitive that glEnd closes: OpenGL does not
    // allow attributes to be pushed inside one. The saved groups keep fill settings from leaking
    // into later drawing.
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT);
    qvarc::BeginFill(fill, GL_LINE_LOOP);
    double x = r, y = 0.0;
    glVertex2d(cx + x, cy + y);
    for (int i = 0; i < n; ++i)
    {
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        glVertex2d(cx + x, cy + y);
    }
    glEnd();
    glPopAttrib();
}

// Callback that issues the drawing commands for DrawCached. Width, stipple and colour are recorded
// along with the shape, so changing them also calls for Update.
void CQVCircle::EmitList(const void* self)
{
    const CQVCircle* c = static_cast<const CQVCircle*>(self);
    glLineWidth(c->m_fThickness);
    glLineStipple(c->m_iStippleFactor, c->m_wStipplePattern);
    glColor3fv(c->m_fColor);
    Circle(c->m_ptCenter.x, c->m_ptCenter.y, c->m_dRadius, c->m_iSegment, c->m_iFillMode);
    // The outline is drawn after the fill so that the rim lies on top of it.
    if (c->m_iFillMode >= 0)
        Circle(c->m_ptCenter.x, c->m_ptCenter.y, c->m_dRadius, c->m_iSegment, QV_FILL_NONE);
}

void CQVCircle::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    qvarc::DrawCached(m_iListID, m_bListValid, &CQVCircle::EmitList, this);
}

void CQVCircle::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    const COLORREF penColor = m_bHighlighted ? QVFloatToColorref(settings.ColorInfo.fBackground) : GetColor();
    const int width = qvarc::PenWidth(m_fThickness);
    CPen* pen = m_bHighlighted ? QVObjectPen(PS_GEOMETRIC | PS_DOT, width + 1, penColor)
                               : QVObjectPen(PS_GEOMETRIC | PS_SOLID, width, penColor);
    // Ellipse always paints its interior with the selected brush, so an unfilled circle needs a
    // hollow one.
    CBrush* brush = m_iFillMode == QV_FILL_NONE ? QVObjectBrush(kQVHollowBrush, 0)
                                                : QVObjectBrush(HS_DIAGCROSS, GetColor());

    double x0, y0, x1, y1;
    // Opposite corners of the world box are converted. World y points up and device y down, so the
    // lower corner supplies the bottom edge.
    QVWorldToDevice(settings, QVPoint2<double>(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius), &x0, &y0);
    QVWorldToDevice(settings, QVPoint2<double>(m_ptCenter.x + m_dRadius, m_ptCenter.y + m_dRadius), &x1, &y1);
    const int left = QVDeviceInt(x0), bottom = QVDeviceInt(y0), right = QVDeviceInt(x1), top = QVDeviceInt(y1);

    CBrush* oldBrush = pDC->SelectObject(brush);
    CPen* oldPen = pDC->SelectObject(pen);
    if (qvarc::IsHugeOnDevice(settings, m_ptCenter, m_dRadius))
        qvarc::DrawHugeCurve(settings, m_ptCenter, m_dRadius, 0.0, 2.0 * M_PI, m_iFillMode != QV_FILL_NONE);
    else
        pDC->Ellipse(left, top, right, bottom);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    if (m_bHighlighted)
    {
        // Highlighting puts handles at the centre and at the four quadrant points.
        const int mx = (left + right) / 2, my = (top + bottom) / 2;
        QVDrawHandle(settings, mx, my);
        QVDrawHandle(settings, left, my);
        QVDrawHandle(settings, right, my);
        QVDrawHandle(settings, mx, bottom);
        QVDrawHandle(settings, mx, top);
    }
}

// Draws in XOR mode so that a second identical call erases the first. The pen is background XOR
// own colour: for a channel with background 0xF0 and colour 0x3C it is 0xCC, which turns 0xF0 into
// 0x3C and then back into 0xF0. GDI_Draw takes its colour from the object, so the members are
// changed for the call and restored afterwards.
void CQVCircle::DrawRubber(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    float saved[3];
    GetColor(saved);
    const BOOL byLayer = m_bColorByLayer;
    const COLORREF xorColour = QVFloatToColorref(settings.ColorInfo.fBackground) ^ GetColor();
    m_fColor[0] = GetRValue(xorColour) / 255.0f;
    m_fColor[1] = GetGValue(xorColour) / 255.0f;
    m_fColor[2] = GetBValue(xorColour) / 255.0f;
    const int oldRop = pDC->SetROP2(R2_XORPEN);
    const BOOL highlighted = m_bHighlighted;
    // A highlighted GDI_Draw would use the background colour and add handles, which would defeat
    // the XOR colour prepared above.
    m_bHighlighted = 0;
    GDI_Draw(settings);
    m_bHighlighted = highlighted;
    pDC->SetROP2(oldRop);
    m_fColor[0] = saved[0];
    m_fColor[1] = saved[1];
    m_fColor[2] = saved[2];
    m_bColorByLayer = byLayer;
}

// ---------------------------------------------------------------- property sheet
void CQVCircle::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // Removes a page left by a dialog that was never ended; deleting NULL does nothing.
    delete m_pCirclePropertyPage;
    m_pCirclePropertyPage = new CQVCirclePropertyPage;
    // With a list the page edits all its objects together, otherwise just this circle.
    if (list)
        m_pCirclePropertyPage->SetObject(list);
    else
        m_pCirclePropertyPage->SetObject(this);
    if (sheet)
    {
        sheet->AddPage(m_pCirclePropertyPage);
        sheet->SetActivePage(m_pCirclePropertyPage);
    }
}

void CQVCircle::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pCirclePropertyPage)
        return;
    // The edits are applied before the page that holds them is deleted, and only if the dialog was
    // accepted.
    if (ok)
        m_pCirclePropertyPage->UpdateObject();
    delete m_pCirclePropertyPage;
    m_pCirclePropertyPage = NULL;
}

// ---------------------------------------------------------------- quick select

void CQVCircle::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    // QuickSelect finds these properties by the same string ids, so an entry added here needs its
    // id and value there too.
    static const UINT ids[] = {IDS_QV_QS_CENTERX, IDS_QV_QS_CENTERY, IDS_QV_QS_RADIUS};
    for (UINT id : ids)
    {
        tagQV_QS_PROPERTY p;
        p.strName.LoadString(id);
        p.nValueType = QV_QS_VALUE_DOUBLE;
        p.Operators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL, QV_QS_LESS, QV_QS_LESS_EQUAL, QV_QS_GREATER,
                       QV_QS_GREATER_EQUAL};
        family.Properties.push_back(p);
    }
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

BOOL CQVCircle::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // values and ids run in parallel: the index that matches a name also picks the number to
    // compare.
    const double values[] = {m_ptCenter.x, m_ptCenter.y, m_dRadius};
    static const UINT ids[] = {IDS_QV_QS_CENTERX, IDS_QV_QS_CENTERY, IDS_QV_QS_RADIUS};
    for (int i = 0; i < 3; ++i)
    {
        CString name;
        name.LoadString(ids[i]);
        // A string that fails to load is empty and must not match a query whose property name is
        // empty too.
        if (!name.IsEmpty() && query->strPropertyName == name)
            return QVCompareDouble(query->nOperator, values[i], query->dValue) ? 1 : 0;
    }
    // Names that are not the circle's own are left to the base class, which also added its
    // properties to the family.
    return CQVDrwGeneral::QuickSelect(query);
}
