/*
 * Implements a segment held as two end points, from editing and hit testing to drawing, property
 * pages and quick select. Edits go through FromPoint and ToPoint, which mark the bounding box
 * dirty and call Update; CalcBoundingBox clears the mark. Distance and IntersectWith carry the
 * geometry that Offset, Extend, IsPointOn and Snap build on, while Trim asks the cutters for their
 * intersections. Mirror and Offset return a changed copy and leave the line alone, whereas Trim
 * and Divide delete it once its pieces exist. Lines share one static property page that lives from
 * PreparePropertyDlg to EndPropertyDlg.
 */
#include "QVLine.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "fw_gdi.h"
#include "LinePropertyPage.h"
#include "fw_propsheet.h"

// Supplies the runtime class information behind the IsKindOf tests below and lets an archive
// create a line from its stored class name. With VERSIONABLE_SCHEMA set, a differing stored schema
// number is not rejected outright.
IMPLEMENT_SERIAL(CQVLine, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVLine::m_iClassID = 2;
int CQVLine::m_nImage = -1;
// NULL whenever no property dialog is prepared; EndPropertyDlg relies on that to return early.
CLinePropertyPage* CQVLine::m_pLinePropertyPage = NULL;

namespace
{

double Dist(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

// A line hands a pair it does not know to the other object with the extend
// option mirrored. Two classes that both defer would call each other for
// ever; the depth cap ends such a pair with "no intersection".
int g_iDeferDepth = 0;

// The temporary perpendicular through p used by Offset and Snap: slope
// k = -1 / (slope of the line), second point on the y axis, or at x = 100
// when p itself lies on the y axis.
void MakePerpendicular(const QVPoint2<double>& from, const QVPoint2<double>& to, const QVPoint2<double>& p,
                       CQVLine& perpendicular)
{
    // Callers handle vertical and horizontal lines themselves; a horizontal one would divide by
    // zero here. A line of slope 2 with p = (4, 3) gives k = -0.5 and the second point (0, 5).
    const double k = -1.0 / ((to.y - from.y) / (to.x - from.x));
    perpendicular.FromPoint(p);
    // With p on the y axis the point at x = 0 would be p itself, leaving a line without direction.
    if (p.x == 0.0)
        perpendicular.ToPoint(100.0, p.y - k * p.x + 100.0 * k);
    else
        perpendicular.ToPoint(0.0, p.y - k * p.x);
}

// The pen width: the thickness truncated. A thickness no int can hold (a
// damaged file) must not reach the conversion; negative widths draw as 0.
int TruncatedWidth(float thickness)
{
    // The negated comparison also catches NaN, which fails "greater than" and so ends as width 0.
    if (!(thickness > 0.0f))
        return 0;
    if (thickness >= 32767.0f)
        return 32767;
    return static_cast<int>(thickness);
}

} // namespace

// ---------------------------------------------------------------- construction

CQVLine::CQVLine() {}

CQVLine::CQVLine(const CQVLine& other) : CQVDrwGeneral(other), m_ptFrom(other.m_ptFrom), m_ptTo(other.m_ptTo) {}

CQVLine& CQVLine::operator=(const CQVLine& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        m_ptFrom = other.m_ptFrom;
        m_ptTo = other.m_ptTo;
    }
    return *this;
}

CQVLine::~CQVLine() = default;

void CQVLine::Serialize(CArchive& ar)
{
    // The base part comes first, then from x, from y, to x, to y. Both branches must keep this
    // order, or stored drawings are misread.
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptFrom.x << m_ptFrom.y << m_ptTo.x << m_ptTo.y;
    else
        ar >> m_ptFrom.x >> m_ptFrom.y >> m_ptTo.x >> m_ptTo.y;
}

// The caller owns the returned object. Mirror, Offset, Trim and Divide start from such a copy and
// then overwrite its end points.
CQVDrwGeneral* CQVLine::Copy() const
{
    return new CQVLine(*this);
}

int CQVLine::GetClassID() const { return m_iClassID; }
void CQVLine::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_LINE); }
int CQVLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0); }
BOOL CQVLine::CanHasBoundary() const { return 1; }

// ---------------------------------------------------------------- points

void CQVLine::FromPoint(const QVPoint2<double>& p)
{
    m_ptFrom = p;
    // The stored box belongs to the old end point, so it is flagged before Update runs.
    m_bBoxDirty = 1;
    Update();
}

void CQVLine::FromPoint(double x, double y) { FromPoint(QVPoint2<double>(x, y)); }
const QVPoint2<double>& CQVLine::FromPoint() const { return m_ptFrom; }

void CQVLine::ToPoint(const QVPoint2<double>& p)
{
    m_ptTo = p;
    m_bBoxDirty = 1;
    Update();
}

void CQVLine::ToPoint(double x, double y) { ToPoint(QVPoint2<double>(x, y)); }
const QVPoint2<double>& CQVLine::ToPoint() const { return m_ptTo; }

BOOL CQVLine::GetStartPoint(QVPoint2<double>* out)
{
    *out = m_ptFrom;
    return 1;
}

BOOL CQVLine::GetEndPoint(QVPoint2<double>* out)
{
    *out = m_ptTo;
    return 1;
}

BOOL CQVLine::GetMidPoint(QVPoint2<double>* out)
{
    *out = QVPoint2<double>((m_ptFrom.x + m_ptTo.x) / 2, (m_ptFrom.y + m_ptTo.y) / 2);
    return 1;
}

// A vertical line has no slope, so its distance is the plain x difference. Otherwise the gap
// between the y intercepts of the line and of its parallel through p is divided by sqrt(k*k + 1).
// For (0, 0)-(4, 3) and p = (0, 5), k is 0.75, the gap is 5 and the distance is 5 / 1.25 = 4.
double CQVLine::Distance(const QVPoint2<double>& p)
{
    if (m_ptFrom.x == m_ptTo.x)
        return std::fabs(m_ptFrom.x - p.x);
    const double k = (m_ptFrom.y - m_ptTo.y) / (m_ptFrom.x - m_ptTo.x);
    return std::fabs((p.y - k * p.x) - (m_ptFrom.y - k * m_ptFrom.x)) / std::sqrt(k * k + 1.0);
}

// ---------------------------------------------------------------- transformations

void CQVLine::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    // Only the displacement between the two arguments counts; neither needs to lie on the line.
    const double dx = to.x - from.x, dy = to.y - from.y;
    FromPoint(m_ptFrom.x + dx, m_ptFrom.y + dy);
    ToPoint(m_ptTo.x + dx, m_ptTo.y + dy);
}

// Scales about the origin, so the line moves as well as grows: factor 2 turns (1, 1)-(3, 1) into
// (2, 2)-(6, 2).
void CQVLine::Scale(double factor)
{
    FromPoint(m_ptFrom.x * factor, m_ptFrom.y * factor);
    ToPoint(m_ptTo.x * factor, m_ptTo.y * factor);
}

// Reflects in polar form around a: a point at angle phi goes to 2 * theta - phi at the same
// radius. With the axis from (0, 0) to (1, 0), (3, 4) has radius 5 and becomes (3, -4). If a
// equals b, theta is 0 and the axis is the horizontal through a.
CQVDrwGeneral* CQVLine::Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    auto reflect = [&](const QVPoint2<double>& p) {
        const double r = Dist(p, a);
        const double phi = std::atan2(p.y - a.y, p.x - a.x);
        return QVPoint2<double>(a.x + r * std::cos(2 * theta - phi), a.y + r * std::sin(2 * theta - phi));
    };
    CQVLine* copy = static_cast<CQVLine*>(Copy());
    copy->FromPoint(reflect(m_ptFrom));
    copy->ToPoint(reflect(m_ptTo));
    return copy;
}

// Returns a parallel copy on the side of the line where the point lies. For (0, 0)-(4, 4), side
// (0, 4) and distance -1, the distance becomes about 2.83 and the foot is (2, 2), so the shift is
// (-2, 2) and the copy runs from (-2, 2) to (2, 6), through the side point.
CQVDrwGeneral* CQVLine::Offset(double distance, const QVPoint2<double>& side)
{
    // A distance of exactly -1 is a marker, not a length: the copy then passes through the side
    // point.
    if (distance == -1.0)
        distance = Distance(side);

    double dx = 0.0, dy = 0.0;
    // Axis-parallel lines are shifted directly because MakePerpendicular needs a finite, non-zero
    // slope.
    if (m_ptFrom.x == m_ptTo.x)
        dx = side.x < m_ptFrom.x ? -distance : distance;
    else if (m_ptFrom.y == m_ptTo.y)
        dy = side.y < m_ptFrom.y ? -distance : distance;
    else
    {
        CQVLine perpendicular;
        MakePerpendicular(m_ptFrom, m_ptTo, side, perpendicular);
        QVPoint2<double> foot;
        // Both lines count as unbounded here, since the side point may lie beyond the ends of the
        // segment.
        if (perpendicular.IntersectWith(this, QV_EXTEND_BOTH, &foot, 1) != 1)
            return NULL; // no foot found: no parallel copy to make
        // The direction from the foot to the side point is the normal pointing to the chosen side.
        const double alpha = std::atan2(side.y - foot.y, side.x - foot.x);
        dx = distance * std::cos(alpha);
        dy = distance * std::sin(alpha);
    }
    CQVLine* copy = static_cast<CQVLine*>(Copy());
    copy->FromPoint(m_ptFrom.x + dx, m_ptFrom.y + dy);
    copy->ToPoint(m_ptTo.x + dx, m_ptTo.y + dy);
    return copy;
}

// Returns the number of points written to out, at most one between two lines. out[0] is filled
// before the extend option is tested, so it may change even when the result is 0; callers must go
// by the count.
int CQVLine::IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max)
{
    if (other == NULL || out == NULL || max < 1)
        return 0;
    if (!other->IsKindOf(RUNTIME_CLASS(CQVLine)))
    {
        if (g_iDeferDepth >= 4)
            return 0;
        // The roles of this and other are exchanged in the call below, so "extend this" has to
        // become "extend other" and the reverse.
        SwapExtendOption(extend);
        ++g_iDeferDepth;
        const int n = other->IntersectWith(this, extend, out, max);
        --g_iDeferDepth;
        return n;
    }

    const CQVLine* line = static_cast<const CQVLine*>(other);
    const QVPoint2<double>& P0 = m_ptFrom;
    const QVPoint2<double>& P1 = m_ptTo;
    const QVPoint2<double>& Q0 = line->m_ptFrom;
    const QVPoint2<double>& Q1 = line->m_ptTo;

    // f is the cross product of the two directions, zero for parallel lines. Collinear overlapping
    // segments therefore also give no intersection.
    const double f = (P0.y - P1.y) * (Q1.x - Q0.x) - (P0.x - P1.x) * (Q1.y - Q0.y);
    if (std::fabs(f) < g_zero)
        return 0;
    // s and t are positions along the other line and this one, 0 at the from point and 1 at the to
    // point. For this = (0, 0)-(4, 0) and other = (1, -1)-(1, 3), f is 16, s and t are both 0.25
    // and the point is (1, 0).
    const double s = ((P0.y - P1.y) * (P0.x - Q0.x) - (P0.x - P1.x) * (P0.y - Q0.y)) / f; // on other
    const double t = ((Q1.x - Q0.x) * (P0.y - Q0.y) - (Q1.y - Q0.y) * (P0.x - Q0.x)) / f; // on this line
    out[0] = QVPoint2<double>(Q0.x + s * (Q1.x - Q0.x), Q0.y + s * (Q1.y - Q0.y));

    auto inside = [](double u) { return u > -g_zero && u < 1.0 + g_zero; };
    // Extending one line drops its own range test, so QV_EXTEND_THIS checks only s and
    // QV_EXTEND_OTHER only t.
    switch (extend)
    {
    case QV_EXTEND_NONE: return inside(s) && inside(t) ? 1 : 0;
    case QV_EXTEND_THIS: return inside(s) ? 1 : 0;
    case QV_EXTEND_OTHER: return inside(t) ? 1 : 0;
    case QV_EXTEND_BOTH: return 1;
    default: return 0;
    }
}

// This line is the boundary and the target is the one changed. The target end nearer to the
// crossing moves there, the from point on a tie: (0, 0)-(4, 0) extended to a boundary on x = 10
// gets its to point moved to (10, 0).
BOOL CQVLine::Extend(CQVDrwGeneral* target)
{
    if (target == NULL || target == this || !target->IsKindOf(RUNTIME_CLASS(CQVLine)))
        return 0;
    CQVLine* line = static_cast<CQVLine*>(target);
    QVPoint2<double> x;
    if (IntersectWith(line, QV_EXTEND_NONE, &x, 1) == 1)
        return 0; // already meets the boundary
    if (IntersectWith(line, QV_EXTEND_BOTH, &x, 1) != 1)
        return 0; // parallel
    if (Dist(x, line->m_ptTo) >= Dist(x, line->m_ptFrom))
        line->FromPoint(x);
    else
        line->ToPoint(x);
    return 1;
}

// Removes the stretch between the two cuts around the pick point and returns what remains, in a
// list owned by the caller. With (0, 0)-(10, 0), cuts at x = 3 and 7 and a pick at x = 5, the
// pieces are 0 to 3 and 7 to 10; a pick at x = 1 leaves only 3 to 10. NULL means nothing was cut
// and the line is untouched.
CQVDrwList* CQVLine::Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick, const tagQVDRAWSETTING&)
{
    if (cutters == NULL)
        return NULL;
    std::vector<QVPoint2<double>> cuts;
    for (POSITION pos = cutters->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* cutter = cutters->GetNext(pos);
        if (cutter == NULL)
            continue;
        QVPoint2<double> pts[10];
        const int n = cutter->IntersectWith(this, QV_EXTEND_NONE, pts, 10);
        // The second bound keeps the loop inside pts even if a cutter reports more points than it
        // was offered.
        for (int i = 0; i < n && i < 10; ++i)
            cuts.push_back(pts[i]);
    }
    if (cuts.empty())
        return NULL;

    const double length = Dist(m_ptFrom, m_ptTo);
    std::vector<double> d(cuts.size());
    for (size_t i = 0; i < cuts.size(); ++i)
        d[i] = Dist(cuts[i], m_ptFrom);
    if (cuts.size() == 1 && (d[0] == 0.0 || d[0] == length))
        return NULL; // cut only at an end: nothing to remove

    // Exchange sort; equal distances are never swapped.
    for (size_t i = 0; i < d.size(); ++i)
        for (size_t j = i + 1; j < d.size(); ++j)
            if (d[j] < d[i])
            {
                // Distances and points are swapped together, because k below indexes both arrays.
                std::swap(d[i], d[j]);
                std::swap(cuts[i], cuts[j]);
            }

    // k becomes the number of cuts no farther from the start than the pick, so cuts[k - 1] and
    // cuts[k] enclose it. k = 0 means no cut before the pick, k = size none after it.
    const double dp = Dist(pick, m_ptFrom);
    size_t k = 0;
    while (k < d.size() && d[k] <= dp)
        ++k;

    // A cut at an end (two cutters meeting there, or one that reaches it only
    // up to rounding) would leave a piece that is a single point: such a piece
    // is not made, and when no piece is left the line stays as it is.
    auto isPoint = [](const QVPoint2<double>& a, const QVPoint2<double>& b) {
        return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
    };
    CQVDrwList* pieces = new CQVDrwList;
    if (k >= 1 && !isPoint(m_ptFrom, cuts[k - 1]))
    {
        CQVLine* before = static_cast<CQVLine*>(Copy());
        before->ToPoint(cuts[k - 1]);
        pieces->AddTail(before);
    }
    if (k < cuts.size() && !isPoint(cuts[k], m_ptTo))
    {
        CQVLine* after = static_cast<CQVLine*>(Copy());
        after->FromPoint(cuts[k]);
        pieces->AddTail(after);
    }
    if (pieces->IsEmpty())
    {
        delete pieces;
        return NULL;
    }
    // Comes last, so each NULL return above leaves the line in the drawing.
    Delete();
    return pieces;
}

// Replaces the line by n equal pieces in a list owned by the caller; n = 1 gives one full-length
// copy. Neighbours compute their joint with the same expression, so they meet without a gap: 0 to
// 10 in four parts has joints at 2.5, 5 and 7.5.
CQVDrwList* CQVLine::Divide(int n)
{
    if (n <= 0)
        return NULL;
    CQVDrwList* pieces = new CQVDrwList;
    const double dx = m_ptTo.x - m_ptFrom.x, dy = m_ptTo.y - m_ptFrom.y;
    for (int i = 0; i < n; ++i)
    {
        CQVLine* piece = static_cast<CQVLine*>(Copy());
        piece->FromPoint(m_ptFrom.x + dx * i / n, m_ptFrom.y + dy * i / n);
        piece->ToPoint(m_ptFrom.x + dx * (i + 1) / n, m_ptFrom.y + dy * (i + 1) / n);
        pieces->AddTail(piece);
    }
    Delete();
    return pieces;
}

// Appends n evenly spaced points, both ends included, without clearing the array, and returns how
// many were added. n = 5 on a line from x = 0 to 8 gives 0, 2, 4, 6, 8.
int CQVLine::ConvertToPoints(CQVPointArray& points, int n)
{
    // A single point is handled apart because the spacing below divides by n - 1.
    if (n == 1)
    {
        points.Add(m_ptFrom);
        return 1;
    }
    if (n == 0)
        n = 2;
    if (n < 0)
        return 0;
    const double dx = m_ptTo.x - m_ptFrom.x, dy = m_ptTo.y - m_ptFrom.y;
    for (int i = 0; i < n; ++i)
    {
        QVPoint2<double> p(m_ptFrom.x + dx * i / (n - 1), m_ptFrom.y + dy * i / (n - 1));
        points.Add(p);
    }
    return n;
}

// ---------------------------------------------------------------- box and hit tests

void CQVLine::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    m_rcBoundingBox = QVRect2<double>(std::min(m_ptFrom.x, m_ptTo.x), std::min(m_ptFrom.y, m_ptTo.y),
                                      std::max(m_ptFrom.x, m_ptTo.x), std::max(m_ptFrom.y, m_ptTo.y));
    m_bBoxDirty = 0;
}

BOOL CQVLine::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    const double d = settings.SizeInfo.dPickSize;
    if (Distance(p) > d)
        return 0;
    QVPoint2<double> mid;
    GetMidPoint(&mid);
    // Distance measures to the unbounded line, so this limits the hit to a circle around the
    // midpoint. For a line of length 10 and pick size 1 the radius is 6: a point 0.5 past an end
    // hits, one 1.5 past it does not.
    return Dist(p, mid) <= Dist(m_ptFrom, m_ptTo) / 2 + d ? 1 : 0;
}

// Returns the distance to the snapped point, or -1 with out unchanged. Modes are tried in fixed
// order and the first point within the aperture wins, so an end point at the rim of the aperture
// beats a nearer spot on the line.
double CQVLine::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p, QVPoint2<double>* out)
{
    const double r = settings.SizeInfo.dApertureSize;
    auto hit = [&](const QVPoint2<double>& q) -> double {
        const double d = Dist(p, q);
        if (d > r)
            return -1.0;
        *out = q;
        return d;
    };
    double d;
    if (mode & OSNAP_ENDPOINT)
    {
        if ((d = hit(m_ptFrom)) >= 0.0)
            return d;
        if ((d = hit(m_ptTo)) >= 0.0)
            return d;
    }
    if (mode & OSNAP_MIDPOINT)
    {
        QVPoint2<double> mid;
        GetMidPoint(&mid);
        if ((d = hit(mid)) >= 0.0)
            return d;
    }
    if (mode & OSNAP_QUARTER)
    {
        if ((d = hit(QVPoint2<double>((3 * m_ptFrom.x + m_ptTo.x) / 4, (3 * m_ptFrom.y + m_ptTo.y) / 4))) >= 0.0)
            return d;
        if ((d = hit(QVPoint2<double>((m_ptFrom.x + 3 * m_ptTo.x) / 4, (m_ptFrom.y + 3 * m_ptTo.y) / 4))) >= 0.0)
            return d;
    }
    if (mode & OSNAP_NEAREST)
    {
        d = Distance(p);
        if (d <= r)
        {
            const double xmin = std::min(m_ptFrom.x, m_ptTo.x), xmax = std::max(m_ptFrom.x, m_ptTo.x);
            const double ymin = std::min(m_ptFrom.y, m_ptTo.y), ymax = std::max(m_ptFrom.y, m_ptTo.y);
            if (m_ptFrom.x == m_ptTo.x)
            {
                if (p.y >= ymin && p.y <= ymax)
                {
                    *out = QVPoint2<double>(m_ptFrom.x, p.y);
                    return d;
                }
            }
            else if (m_ptFrom.y == m_ptTo.y)
            {
                if (p.x >= xmin && p.x <= xmax)
                {
                    *out = QVPoint2<double>(p.x, m_ptFrom.y);
                    return d;
                }
            }
            else
            {
                CQVLine perpendicular;
                MakePerpendicular(m_ptFrom, m_ptTo, p, perpendicular);
                QVPoint2<double> foot;
                // The perpendicular is unbounded but the foot must lie on this segment.
                // IntersectWith accepts a hair beyond the ends; the x range trims that off.
                if (IntersectWith(&perpendicular, QV_EXTEND_OTHER, &foot, 1) == 1 && foot.x >= xmin &&
                    foot.x <= xmax)
                {
                    *out = foot;
                    return d;
                }
            }
        }
    }
    return -1.0;
}

// Equal means the same listed attributes and the same end points in either direction. Coordinates
// are compared one by one against g_tolerance; attributes outside the list, such as colour, do not
// count.
BOOL CQVLine::IsSame(const CQVDrwGeneral* other, double)
{
    if (other == NULL || !other->IsKindOf(RUNTIME_CLASS(CQVLine)) || other->IsDeleted())
        return 0;
    const CQVLine* o = static_cast<const CQVLine*>(other);
    if (o->m_iType != m_iType || o->m_strLayerName != m_strLayerName || o->m_wAddStage[0] != m_wAddStage[0] ||
        o->m_wAddStage[1] != m_wAddStage[1] || o->m_wExcStage[0] != m_wExcStage[0] ||
        o->m_wExcStage[1] != m_wExcStage[1] || o->m_iStippleFactor != m_iStippleFactor ||
        o->m_wStipplePattern != m_wStipplePattern || o->m_fThickness != m_fThickness)
        return 0;
    auto same = [](const QVPoint2<double>& a, const QVPoint2<double>& b) {
        return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
    };
    return (same(m_ptFrom, o->m_ptFrom) && same(m_ptTo, o->m_ptTo)) ||
                   (same(m_ptFrom, o->m_ptTo) && same(m_ptTo, o->m_ptFrom))
               ? 1
               : 0;
}

BOOL CQVLine::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text != NULL)
        text->Format((UINT)IDS_QV_LINE_TIP, m_ptFrom.x, m_ptFrom.y, m_ptTo.x, m_ptTo.y);
    return 1;
}

// Bit 0 sets the filtered flag; without it the flag is returned as it stood, and nothing here
// clears it.
BOOL CQVLine::Filter(DWORD mask)
{
    if (mask & 0x1)
        m_bFiltered = 1;
    return m_bFiltered;
}

// ---------------------------------------------------------------- drawing

void CQVLine::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // Width and stipple must be set before glBegin, as OpenGL does not accept these calls inside a
    // begin/end pair.
    glLineWidth(m_fThickness);
    glLineStipple(m_iStippleFactor, m_wStipplePattern);
    glColor3fv(m_fColor);
    glBegin(GL_LINES);
    glVertex2d(m_ptFrom.x, m_ptFrom.y);
    glVertex2d(m_ptTo.x, m_ptTo.y);
    glEnd();
}

void CQVLine::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    const COLORREF color = m_bHighlighted ? QVFloatToColorref(settings.ColorInfo.fBackground) : GetColor();
    const int width = TruncatedWidth(m_fThickness);
    // Dotted one pixel wider when highlighted.
    CPen* pen = m_bHighlighted ? QVObjectPen(PS_GEOMETRIC | PS_DOT, width + 1, color)
                               : QVObjectPen(PS_GEOMETRIC | PS_SOLID, width, color);

    double x0, y0, x1, y1;
    QVWorldToDevice(settings, m_ptFrom, &x0, &y0);
    QVWorldToDevice(settings, m_ptTo, &x1, &y1);
    // Taken from the unclipped ends, so the handles mark the real end points, clamped if far away.
    const int ix0 = QVDeviceInt(x0), iy0 = QVDeviceInt(y0), ix1 = QVDeviceInt(x1), iy1 = QVDeviceInt(y1);

    // A segment running far off the screen is cut to the device range, so
    // its visible part keeps its direction.
    double cx0 = x0, cy0 = y0, cx1 = x1, cy1 = y1;
    if (QVClipToDeviceLimit(cx0, cy0, cx1, cy1))
    {
        // The pen belongs to the shared pen cache, so it is deselected after the call but not
        // deleted.
        CPen* oldPen = pDC->SelectObject(pen);
        pDC->MoveTo(QVDeviceInt(cx0), QVDeviceInt(cy0));
        pDC->LineTo(QVDeviceInt(cx1), QVDeviceInt(cy1));
        pDC->SelectObject(oldPen);
    }

    if (m_bHighlighted)
    {
        QVDrawHandle(settings, ix0, iy0);
        QVDrawHandle(settings, ix1, iy1);
        // Both values lie within +-2^22, so the sum cannot overflow an int.
        QVDrawHandle(settings, (ix0 + ix1) / 2, (iy0 + iy1) / 2);
    }
}

// ---------------------------------------------------------------- property sheet

void CQVLine::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // A page left from an earlier dialog is dropped first; deleting NULL does nothing.
    delete m_pLinePropertyPage;
    m_pLinePropertyPage = new CLinePropertyPage;
    if (list)
        m_pLinePropertyPage->SetObject(list);
    else
        m_pLinePropertyPage->SetObject(this);
    if (sheet)
    {
        sheet->AddPage(m_pLinePropertyPage);
        sheet->SetActivePage(m_pLinePropertyPage);
    }
}

void CQVLine::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pLinePropertyPage)
        return;
    // Edits reach the objects only on ok, and before the page holding them is deleted. The sheet
    // must be finished with the page by now.
    if (ok)
        m_pLinePropertyPage->UpdateObject();
    delete m_pLinePropertyPage;
    m_pLinePropertyPage = NULL;
}

// ---------------------------------------------------------------- quick select

void CQVLine::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    // QuickSelect finds a property by its loaded text, so it must list the same ids.
    static const UINT ids[] = {IDS_QV_QS_FROMX, IDS_QV_QS_FROMY, IDS_QV_QS_TOX, IDS_QV_QS_TOY, IDS_QV_QS_LENGTH};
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

BOOL CQVLine::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // values and ids run in parallel; a new property needs an entry in both, in the loop count and
    // in PrepareQuickSelectItem. For (0, 0)-(3, 4) the last value is 5.
    const double values[] = {m_ptFrom.x, m_ptFrom.y, m_ptTo.x, m_ptTo.y, Dist(m_ptFrom, m_ptTo)};
    static const UINT ids[] = {IDS_QV_QS_FROMX, IDS_QV_QS_FROMY, IDS_QV_QS_TOX, IDS_QV_QS_TOY, IDS_QV_QS_LENGTH};
    for (int i = 0; i < 5; ++i)
    {
        CString name;
        name.LoadString(ids[i]);
        // A string that failed to load is empty and must not match a query without a name.
        if (!name.IsEmpty() && query->strPropertyName == name)
            return QVCompareDouble(query->nOperator, values[i], query->dValue) ? 1 : 0;
    }
    return CQVDrwGeneral::QuickSelect(query);
}
