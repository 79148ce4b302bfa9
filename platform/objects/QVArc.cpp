/*
 * Implements a circular arc that runs counter-clockwise from a start to an end angle in radians,
 * with its editing, hit testing, snapping, drawing and property handling. Angles are kept as
 * given, so an end below the start means that the sweep crosses angle zero, and the methods add a
 * full turn where they need the sweep itself. The setters drop the cached OpenGL list through
 * Update, and those that change the shape also mark the bounding box dirty; the next Draw builds a
 * new list. Trim and Divide hand back new objects and delete the arc, while Offset and Mirror
 * leave it alone and return a changed copy.
 */
#include "QVArc.h"
#include "ArcCirclePropertyPages.h"
#include "fw_propsheet.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fw_gdi.h"

#include "QVArcShared.h"
#include "QVCircle.h"
#include "QVLine.h"

// Registers the class so that an archive can create arcs by name and IsKindOf can recognise them.
// The versionable flag lets objects stored under another schema number be read instead of
// rejected.
IMPLEMENT_SERIAL(CQVArc, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVArc::m_iClassID = 5;
int CQVArc::m_nImage = -1;
// One page shared by all arcs: PreparePropertyDlg makes it and EndPropertyDlg deletes it, so only
// one arc dialog can be prepared at a time.
CQVArcPropertyPage* CQVArc::m_pArcPropertyPage = NULL;

namespace
{
const double kPi = 3.141592653589793;
const double kTwoPi = 6.283185307179586;

// An angle brought into [0, 2pi) (2pi itself becomes 0): the form of the
// angles this class computes.
double HalfOpen(double a)
{
    ClampAngleTo2PI(a);
    return a >= kTwoPi ? a - kTwoPi : a;
}

// The step between the drawn or listed points of a sweep of count chords.
double SweepStep(double start, double end, int count)
{
    // Adding a turn divided by count to the step equals adding a full turn to the sweep. From
    // 3pi/2 to pi/2 in 4 chords the plain step is -pi/4; adding pi/2 gives pi/4, and four of those
    // make the half turn. Equal angles give a step of 0, so the points all coincide.
    double step = (end - start) / count;
    if (step < 0.0)
        step += kTwoPi / count;
    return step;
}
} // namespace

// ---------------------------------------------------------------- construction

CQVArc::CQVArc()
    : m_dRadius(0.0), m_dStartAngle(0.0), m_dEndAngle(0.0), m_iSegment(64), m_bListValid(0), m_iListID(0)
{
}

// The copy starts without a display list and compiles its own when first drawn; sharing the number
// would have two objects releasing one list.
CQVArc::CQVArc(const CQVArc& other)
    : CQVDrwGeneral(other), m_ptCenter(other.m_ptCenter), m_dRadius(other.m_dRadius),
      m_dStartAngle(other.m_dStartAngle), m_dEndAngle(other.m_dEndAngle), m_iSegment(other.m_iSegment),
      m_bListValid(0), m_iListID(0)
{
}

// Turns a circle into an arc over the full turn. The end has to be 2pi and not 0, because equal
// angles mean an empty sweep here.
CQVArc::CQVArc(const CQVCircle& circle)
    : CQVDrwGeneral(circle), m_ptCenter(circle.GetCenter()), m_dRadius(circle.GetRadius()), m_dStartAngle(0.0),
      m_dEndAngle(kTwoPi), m_iSegment(circle.GetSegment()), m_bListValid(0), m_iListID(0)
{
    m_bBoxDirty = 1;
}

CQVArc& CQVArc::operator=(const CQVArc& other)
{
    if (this != &other)
    {
        // The old list was compiled from the values about to be replaced, so keeping it would go
        // on showing the former shape.
        qvarc::ReleaseList(m_iListID, m_bListValid); // lists are never shared
        CQVDrwGeneral::operator=(other);
        m_ptCenter = other.m_ptCenter;
        m_dRadius = other.m_dRadius;
        m_dStartAngle = other.m_dStartAngle;
        m_dEndAngle = other.m_dEndAngle;
        m_iSegment = other.m_iSegment;
    }
    return *this;
}

CQVArc::~CQVArc()
{
    // Gives back the display list, which is the only resource the arc holds outside its own
    // members.
    Update();
}

void CQVArc::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    // The order of these values is the file format, and the loading branch has to read them in the
    // same order. The segment count passes through a LONG, so both directions use the same width.
    if (ar.IsStoring())
        ar << m_ptCenter.x << m_ptCenter.y << m_dRadius << m_dStartAngle << m_dEndAngle << (LONG)m_iSegment;
    else
    {
        LONG segments = 0;
        ar >> m_ptCenter.x >> m_ptCenter.y >> m_dRadius >> m_dStartAngle >> m_dEndAngle >> segments;
        m_iSegment = segments;
    }
}

CQVDrwGeneral* CQVArc::Copy() const { return new CQVArc(*this); }
int CQVArc::GetClassID() const { return m_iClassID; }
void CQVArc::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_ARC); }
int CQVArc::GetImageIndex() const { return QVClassImageIndex(m_nImage, 3); }
BOOL CQVArc::CanHasBoundary() const { return 1; }

// ---------------------------------------------------------------- own accessors

const QVPoint2<double>& CQVArc::GetCenter() const { return m_ptCenter; }
double CQVArc::GetRadius() const { return m_dRadius; }
double CQVArc::GetStartAngle() const { return m_dStartAngle; }
double CQVArc::GetEndAngle() const { return m_dEndAngle; }
int CQVArc::GetSegment() const { return m_iSegment; }

// The sweep from start to end, with a full turn added when the end lies below the start: from
// 3pi/2 to pi/2 the difference is -pi, which becomes pi. Equal angles give 0 and only angles 2pi
// apart give a full arc. One turn is added at most, so the angles must not lie further apart than
// that.
double CQVArc::GetIncludeAngle() const
{
    double a = m_dEndAngle - m_dStartAngle;
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

// Like the other shape setters, this marks the box for recalculation and drops the display list.
// Code that writes the members directly has to do both itself, as Scale and Mirror do.
void CQVArc::SetCenter(const QVPoint2<double>& centre)
{
    m_ptCenter = centre;
    m_bBoxDirty = 1;
    Update();
}

void CQVArc::SetRadius(double radius)
{
    m_dRadius = radius;
    m_bBoxDirty = 1;
    Update();
}

void CQVArc::SetStartAngle(double angle)
{
    m_dStartAngle = angle;
    m_bBoxDirty = 1;
    Update();
}

void CQVArc::SetEndAngle(double angle)
{
    m_dEndAngle = angle;
    m_bBoxDirty = 1;
    Update();
}

// The box stays valid, since it is computed from the exact curve and not from the drawn chords.
void CQVArc::SetSegment(int segments)
{
    m_iSegment = segments;
    Update();
}

QVPoint2<double> CQVArc::PointAt(double angle) const
{
    return QVPoint2<double>(m_ptCenter.x + m_dRadius * std::cos(angle), m_ptCenter.y + m_dRadius * std::sin(angle));
}

BOOL CQVArc::GetStartPoint(QVPoint2<double>* out)
{
    *out = PointAt(m_dStartAngle);
    return 1;
}

BOOL CQVArc::GetEndPoint(QVPoint2<double>* out)
{
    *out = PointAt(m_dEndAngle);
    return 1;
}

BOOL CQVArc::GetMidPoint(QVPoint2<double>* out)
{
    // The plain average lies on the wrong side when the sweep crosses zero. From 3pi/2 to pi/2 it
    // is pi; half a turn more gives 2pi, the middle of the right-hand half.
    double a = (m_dStartAngle + m_dEndAngle) / 2;
    if (m_dEndAngle < m_dStartAngle)
        a += kPi;
    *out = PointAt(a);
    return 1;
}

// Writes two points, at a quarter and three quarters of the sweep, so the array must have room for
// both. From 0 to pi they lie at pi/4 and 3pi/4.
void CQVArc::GetQuadPoints(QVPoint2<double>* points)
{
    double e = m_dEndAngle;
    if (e < m_dStartAngle)
        e += kTwoPi;
    points[0] = PointAt((3 * m_dStartAngle + e) / 4);
    points[1] = PointAt((m_dStartAngle + 3 * e) / 4);
}

double CQVArc::Distance(const QVPoint2<double>& p) const { return qvarc::Distance(m_ptCenter, m_dRadius, p); }

// Finds the arc that joins p1 and p3 by way of p2. Returns 0, with the results untouched, when no
// circle passes through the three points.
int CQVArc::PPPtoArc(const QVPoint2<double>& p1, const QVPoint2<double>& p2, const QVPoint2<double>& p3,
                     QVPoint2<double>& centre, double& radius, double& start, double& end)
{
    QVPoint2<double> c;
    double r = 0.0;
    if (!CQVCircle::PPPtoCircle(p1, p2, p3, c, r))
        return 0;
    const double a1 = qvarc::AngleAbout(c, p1), a2 = qvarc::AngleAbout(c, p2), a3 = qvarc::AngleAbout(c, p3);
    double s, e;
    // An arc runs counter-clockwise, so p1 is the start only if p2 comes before p3 in that
    // direction; otherwise the ends are exchanged. With p1 at 0, p2 at pi/2 and p3 at pi the arc
    // runs from 0 to pi. With p2 at 3pi/2 instead, a3 lies between a1 and a2, and it runs from pi
    // through 3pi/2 back to 0.
    if (a1 <= a2)
    {
        if (a3 < a2 && a1 < a3)
            s = a3, e = a1;
        else
            s = a1, e = a3;
    }
    else if (a3 < a2)
        s = a3, e = a1;
    else if (a3 <= a1)
        s = a1, e = a3;
    else
        s = a3, e = a1;
    centre = c;
    radius = r;
    start = s;
    end = e;
    return 1;
}

// ---------------------------------------------------------------- transformations

void CQVArc::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    SetCenter(QVPoint2<double>(m_ptCenter.x + to.x - from.x, m_ptCenter.y + to.y - from.y));
}

// Scales about the origin of the drawing, so the centre moves along with the radius. The angles
// are not affected.
void CQVArc::Scale(double factor)
{
    m_ptCenter.x *= factor;
    m_ptCenter.y *= factor;
    m_dRadius *= factor;
    m_bBoxDirty = 1;
    Update();
}

// Returns a new arc with the same centre and angles, or NULL when OffsetRadius finds no radius for
// that distance and side. The new object belongs to the caller.
CQVDrwGeneral* CQVArc::Offset(double distance, const QVPoint2<double>& side)
{
    double r = 0.0;
    if (!qvarc::OffsetRadius(m_ptCenter, m_dRadius, distance, side, &r))
        return NULL;
    CQVArc* copy = static_cast<CQVArc*>(Copy());
    copy->SetRadius(r);
    return copy;
}

CQVDrwGeneral* CQVArc::Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    // A reflection reverses the direction of travel, so the ends cannot simply be mapped across.
    // Three points on the arc are mirrored and PPPtoArc works out which image is the new start.
    QVPoint2<double> s, m, e;
    GetStartPoint(&s);
    GetMidPoint(&m);
    GetEndPoint(&e);
    CQVArc* copy = static_cast<CQVArc*>(Copy());
    QVPoint2<double> c;
    double r = 0.0, start = 0.0, end = 0.0;
    // A full arc's end point equals its start point up to rounding, and the
    // circle through the three images is then noise: it is mirrored whole.
    const bool full = std::fabs(GetIncludeAngle() - kTwoPi) < 1e-12;
    // Mirroring preserves lengths, so the circle found must have the old radius to within a
    // relative 1e-9. If it does not, the three points were too close together to define it, and
    // the other branch takes over.
    if (!full &&
        PPPtoArc(qvarc::MirrorPoint(s, a, b), qvarc::MirrorPoint(m, a, b), qvarc::MirrorPoint(e, a, b), c, r, start,
                 end) &&
        std::fabs(r - m_dRadius) <= 1e-9 * std::max(1.0, std::fabs(m_dRadius)))
    {
        copy->m_ptCenter = c;
        copy->m_dRadius = r;
        copy->m_dStartAngle = start;
        copy->m_dEndAngle = end;
    }
    else
    {
        // A full arc or a zero sweep: no circle passes through the images,
        // so the centre and the angles are mirrored themselves.
        copy->m_ptCenter = qvarc::MirrorPoint(m_ptCenter, a, b);
        if (full)
        {
            // Written as 0 and 2pi directly, since HalfOpen would turn the 2pi into 0 and leave an
            // empty sweep.
            copy->m_dStartAngle = 0.0;
            copy->m_dEndAngle = kTwoPi;
        }
        else
        {
            // A direction t mirrored in a line at angle phi becomes 2phi - t, and the reversal
            // makes the old end the new start. In the x axis, 0 to pi/2 becomes 3pi/2 to 0.
            const double phi = std::atan2(b.y - a.y, b.x - a.x);
            copy->m_dStartAngle = HalfOpen(2 * phi - m_dEndAngle);
            copy->m_dEndAngle = HalfOpen(2 * phi - m_dStartAngle);
        }
    }
    // The members were written without the setters, so the box and the list are dealt with once
    // here.
    copy->m_bBoxDirty = 1;
    copy->Update();
    return copy;
}

// Removes the part of the arc between the cuts on either side of the pick. Returns the remaining
// one or two pieces as new arcs and deletes this one, or returns NULL and leaves the arc as it is
// when nothing cuts it.
CQVDrwList* CQVArc::Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick, const tagQVDRAWSETTING&)
{
    // Written as a negated comparison so that a radius that is not a number is refused too. The
    // radius is a divisor below.
    if (cutters == NULL || !(m_dRadius > 0.0))
        return NULL;
    const double include = GetIncludeAngle();
    // Measures an angle from the start of the arc, in 0 up to 2pi, so that positions compare as
    // plain numbers even when the sweep crosses zero. With a start of 3pi/2, a point at pi/2 gives
    // -pi and then pi.
    auto relative = [&](const QVPoint2<double>& p) {
        double a = std::atan2(p.y - m_ptCenter.y, p.x - m_ptCenter.x) - m_dStartAngle;
        while (a < 0.0)
            a += kTwoPi;
        while (a >= kTwoPi)
            a -= kTwoPi;
        return a;
    };

    // Cuts within the tolerance of an end would leave a sliver, and cuts
    // beyond the sweep (a cutter answering through its own IntersectWith
    // is not held to this arc) would bring the trimmed part back.
    const double t = g_tolerance / m_dRadius;
    std::vector<double> cuts;
    for (POSITION pos = cutters->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* cutter = cutters->GetNext(pos);
        if (cutter == NULL || cutter == this)
            continue;
        QVPoint2<double> pts[10];
        const int n = IntersectWith(cutter, QV_EXTEND_NONE, pts, 10);
        for (int i = 0; i < n; ++i)
        {
            const double a = relative(pts[i]);
            if (a <= t || a >= include - t || a > include)
                continue;
            cuts.push_back(a);
        }
    }
    int n = (int)cuts.size();
    // Two cutters that cross the arc at the same place would otherwise leave an empty section
    // between equal cuts, and the search below needs the cuts in ascending order.
    qvarc::SortAndMerge(cuts.data(), n, t);
    if (n == 0)
        return NULL;

    // j becomes the number of cuts at or before the pick. With cuts at 1 and 2 on a sweep of pi, a
    // pick at 1.5 gives j = 1: the pieces 0 to 1 and 2 to pi remain. A pick at 0.5 gives j = 0,
    // and only the part from 1 onward is kept.
    const double ap = relative(pick);
    int j = 0;
    while (j < n && cuts[j] <= ap)
        ++j;
    CQVDrwList* pieces = new CQVDrwList;
    if (j >= 1)
    {
        CQVArc* before = static_cast<CQVArc*>(Copy());
        before->SetEndAngle(HalfOpen(m_dStartAngle + cuts[j - 1]));
        pieces->AddTail(before);
    }
    if (j < n)
    {
        CQVArc* after = static_cast<CQVArc*>(Copy());
        after->SetStartAngle(HalfOpen(m_dStartAngle + cuts[j]));
        pieces->AddTail(after);
    }
    // Comes last because the pieces are copied from this arc and should take over its state from
    // before the deletion.
    Delete();
    return pieces;
}

// Intersects the full circle of this arc with the other object's line or circle, then keeps the
// points that the extend option allows. Returns the number written to out, which is at most max; 0
// also covers null arguments.
int CQVArc::IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max)
{
    if (other == NULL || out == NULL || max < 1)
        return 0;
    auto onThis = [&](const QVPoint2<double>& p) {
        return PtInArc(p, m_ptCenter, m_dRadius, m_dStartAngle, m_dEndAngle) != 0;
    };
    QVPoint2<double> s[2], kept[2];
    int found = 0;
    if (other->IsKindOf(RUNTIME_CLASS(CQVLine)))
    {
        const CQVLine* line = static_cast<const CQVLine*>(other);
        const QVPoint2<double>& a = line->FromPoint();
        const QVPoint2<double>& b = line->ToPoint();
        const int n = Circle_Line_Intersection(m_ptCenter.x, m_ptCenter.y, m_dRadius, a.x, a.y, b.x, b.y, s[0], s[1]);
        for (int k = 0; k < n && k < 2; ++k)
        {
            const bool onLine = PtInLine(s[k], a, b) != 0;
            bool keep = false;
            // Without extension a point must lie on both objects. Extending one of them drops the
            // test against that object's ends, and extending both accepts whatever the underlying
            // curves share.
            switch (extend)
            {
            case QV_EXTEND_NONE: keep = onLine && onThis(s[k]); break;
            case QV_EXTEND_THIS: keep = onLine; break;
            case QV_EXTEND_OTHER: keep = onThis(s[k]); break;
            case QV_EXTEND_BOTH: keep = true; break;
            }
            if (keep)
                kept[found++] = s[k];
        }
    }
    else if (other->IsKindOf(RUNTIME_CLASS(CQVCircle)))
    {
        const CQVCircle* c = static_cast<const CQVCircle*>(other);
        const int n = Circle_Circle_Intersection(m_ptCenter.x, m_ptCenter.y, m_dRadius, c->GetCenter().x,
                                                 c->GetCenter().y, c->GetRadius(), s[0], s[1]);
        // A circle has no ends to extend, so only the options that extend this arc make a
        // difference.
        for (int k = 0; k < n && k < 2; ++k)
            if (extend == QV_EXTEND_THIS || extend == QV_EXTEND_BOTH || onThis(s[k]))
                kept[found++] = s[k];
    }
    else if (other->IsKindOf(RUNTIME_CLASS(CQVArc)))
    {
        const CQVArc* o = static_cast<const CQVArc*>(other);
        const int n = Circle_Circle_Intersection(m_ptCenter.x, m_ptCenter.y, m_dRadius, o->m_ptCenter.x,
                                                 o->m_ptCenter.y, o->m_dRadius, s[0], s[1]);
        for (int k = 0; k < n && k < 2; ++k)
        {
            const bool onOther = PtInArc(s[k], o->m_ptCenter, o->m_dRadius, o->m_dStartAngle, o->m_dEndAngle) != 0;
            bool keep = false;
            switch (extend)
            {
            case QV_EXTEND_NONE: keep = onOther && onThis(s[k]); break;
            case QV_EXTEND_THIS: keep = onOther; break;
            case QV_EXTEND_OTHER: keep = onThis(s[k]); break;
            case QV_EXTEND_BOTH: keep = true; break;
            }
            if (keep)
                kept[found++] = s[k];
        }
    }
    else
    {
        // The other object becomes the one asked, so the two one-sided options change places. A
        // class reached this way must handle arcs itself: if it handed the call back, the two
        // would call each other without end.
        SwapExtendOption(extend);
        return other->IntersectWith(this, extend, out, max);
    }
    // Two points may have been found while the caller has room for one; the second is then left
    // out.
    const int written = found < max ? found : max;
    for (int k = 0; k < written; ++k)
        out[k] = kept[k];
    return written;
}

// Replaces the arc by n straight chords of equal sweep and deletes it. A count of 0 or less
// returns NULL and changes nothing.
CQVDrwList* CQVArc::Divide(int n)
{
    if (n <= 0)
        return NULL;
    double e = m_dEndAngle;
    if (e < m_dStartAngle)
        e += kTwoPi;
    CQVDrwList* pieces = new CQVDrwList;
    for (int i = 0; i < n; ++i)
    {
        CQVLine* line = new CQVLine;
        AssignPropertyTo(line);
        // Both ends use the same formula with i and i + 1, so neighbouring chords meet. For 0 to
        // pi with n = 2 the lines run from angle 0 to pi/2 and from pi/2 to pi.
        line->FromPoint(PointAt(m_dStartAngle + i * (e - m_dStartAngle) / n));
        line->ToPoint(PointAt(m_dStartAngle + (i + 1) * (e - m_dStartAngle) / n));
        pieces->AddTail(line);
    }
    Delete();
    return pieces;
}

int CQVArc::ConvertToPoints(CQVPointArray& points, int n)
{
    // n counts points, and the return value counts the chords between them, one less. 0 stands for
    // 64 chords, which adds 65 points; 1 adds just the start point and returns 0.
    const int count = n == 0 ? 64 : n - 1;
    QVPoint2<double> p = PointAt(m_dStartAngle);
    points.Add(p);
    if (count < 1)
        return count;
    const double step = SweepStep(m_dStartAngle, m_dEndAngle, count);
    // Each point is the previous offset from the centre turned by one step, so sine and cosine are
    // computed once. The new x is held in nx because the line for y still needs the old one.
    const double c = std::cos(step), s = std::sin(step);
    double x = p.x - m_ptCenter.x, y = p.y - m_ptCenter.y;
    for (int i = 0; i < count; ++i)
    {
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        QVPoint2<double> q(m_ptCenter.x + x, m_ptCenter.y + y);
        points.Add(q);
    }
    return count;
}

// ---------------------------------------------------------------- box, hits, snaps
// The setters keep angles as given (a page may give -pi/6, a symbol -pi/2 to
// pi/2); the box and the hit test work on copies brought into 0 .. 2pi.

void CQVArc::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    double s = m_dStartAngle, e = m_dEndAngle;
    ClampAngleTo2PI(s);
    ClampAngleTo2PI(e);
    QVPoint2<double> candidates[10];
    int n = 0;
    // The extremes of an arc are its two ends and those points at multiples of pi/2 that it passes
    // through. No more than seven candidates can occur, so the array has room.
    candidates[n++] = PointAt(s);
    candidates[n++] = PointAt(e);
    if (e < s)
    {
        e += kTwoPi;
        candidates[n++] = QVPoint2<double>(m_ptCenter.x + m_dRadius, m_ptCenter.y);
    }
    // After a wrap the end can lie beyond 2pi, hence multiples up to 7pi/2. From 3pi/2 to pi/2 the
    // end becomes 5pi/2 and only k = 4, at 2pi, falls strictly between; the others that touch are
    // the ends themselves.
    for (int k = 1; k <= 7; ++k)
    {
        const double a = k * kPi / 2;
        if (a > s && a < e)
            candidates[n++] = PointAt(a);
    }
    QVRect2<double> box(candidates[0].x, candidates[0].y, candidates[0].x, candidates[0].y);
    for (int i = 1; i < n; ++i)
    {
        box.xmin = std::min(box.xmin, candidates[i].x);
        box.ymin = std::min(box.ymin, candidates[i].y);
        box.xmax = std::max(box.xmax, candidates[i].x);
        box.ymax = std::max(box.ymax, candidates[i].y);
    }
    m_rcBoundingBox = box;
    m_bBoxDirty = 0;
}

// An unfilled arc is hit within the pick size of its curve and inside its sweep. A filled one is
// hit anywhere in the area between the curve and its chord.
BOOL CQVArc::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    const double d = settings.SizeInfo.dPickSize;
    const double rho = std::hypot(p.x - m_ptCenter.x, p.y - m_ptCenter.y);
    if (m_iFillMode == QV_FILL_NONE)
    {
        if (std::fabs(rho - m_dRadius) > d)
            return 0;
        double s = m_dStartAngle, e = m_dEndAngle;
        ClampAngleTo2PI(s);
        ClampAngleTo2PI(e);
        const double a = qvarc::AngleAbout(m_ptCenter, p);
        // When the sweep crosses zero it is made of two ranges. From 3pi/2 to pi/2, an angle of
        // 7pi/4 passes the first test below and 0.1 the second, while pi fails both.
        if (s <= e)
            return s <= a && a <= e ? 1 : 0;
        return a >= s || a <= e ? 1 : 0;
    }
    if (rho > m_dRadius + d)
        return 0;
    // The line from the point to the centre crosses the chord only if the two lie on opposite
    // sides of it. Up to a half turn the filled area is on the far side, beyond that on the
    // centre's side. With radius 10 from 0 to pi/2, (7,7) crosses the chord and is inside, while
    // (3,3) is not.
    CQVLine toCentre, chord;
    toCentre.FromPoint(p);
    toCentre.ToPoint(m_ptCenter);
    QVPoint2<double> s, e, x;
    GetStartPoint(&s);
    GetEndPoint(&e);
    chord.FromPoint(s);
    chord.ToPoint(e);
    const bool crosses = toCentre.IntersectWith(&chord, QV_EXTEND_NONE, &x, 1) == 1;
    return (GetIncludeAngle() <= kPi ? crosses : !crosses) ? 1 : 0;
}

// Tries the enabled modes in a fixed order and returns the first that fits, not the closest. The
// result is a distance, with the snap point in out, or -1 with out untouched.
double CQVArc::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p, QVPoint2<double>* out)
{
    const double aperture = settings.SizeInfo.dApertureSize;
    auto hit = [&](const QVPoint2<double>& q) -> double {
        const double d = std::hypot(p.x - q.x, p.y - q.y);
        if (d > aperture)
            return -1.0;
        *out = q;
        return d;
    };
    double d;
    // The centre is offered while the cursor is on the arc, not when it is near the centre, and
    // the value returned is Distance(p), not the way to the centre.
    if ((mode & OSNAP_CENTER) && Distance(p) <= aperture && IsPointOn(settings, p))
    {
        *out = m_ptCenter;
        return Distance(p);
    }
    if (mode & OSNAP_ENDPOINT)
    {
        QVPoint2<double> q;
        GetStartPoint(&q);
        if ((d = hit(q)) >= 0.0)
            return d;
        GetEndPoint(&q);
        if ((d = hit(q)) >= 0.0)
            return d;
    }
    if (mode & OSNAP_MIDPOINT)
    {
        QVPoint2<double> q;
        GetMidPoint(&q);
        if ((d = hit(q)) >= 0.0)
            return d;
    }
    if (mode & OSNAP_QUARTER)
    {
        QVPoint2<double> q[2];
        GetQuadPoints(q);
        if ((d = hit(q[0])) >= 0.0)
            return d;
        if ((d = hit(q[1])) >= 0.0)
            return d;
    }
    // Projects the cursor onto the curve along the ray from the centre. It comes last, so that a
    // named point in reach wins over an arbitrary one.
    if ((mode & OSNAP_NEAREST) && Distance(p) <= aperture && IsPointOn(settings, p))
    {
        *out = PointAt(std::atan2(p.y - m_ptCenter.y, p.x - m_ptCenter.x));
        return Distance(p);
    }
    return -1.0;
}

BOOL CQVArc::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    // The factor is 180/pi: angles are stored in radians and shown in degrees.
    if (text != NULL)
        text->Format((UINT)IDS_QV_ARC_TIP, m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dStartAngle * 57.29577951308232,
                     m_dEndAngle * 57.29577951308232);
    return 1;
}

// The flag is only ever set here; a mask without the bit reports it as it stands.
BOOL CQVArc::Filter(DWORD mask)
{
    if (mask & 0x4)
        m_bFiltered = 1;
    return m_bFiltered;
}

// ---------------------------------------------------------------- drawing

void CQVArc::Update()
{
    qvarc::ReleaseList(m_iListID, m_bListValid);
}

void CQVArc::Arc(double cx, double cy, double r, double start, double end, int segments, int fill)
{
    const int n = qvarc::DrawnSegments(segments);
    const double step = SweepStep(start, end, n);
    const double c = std::cos(step), s = std::sin(step);
    glPushAttrib(GL_ENABLE_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT);
    // BeginFill opens the primitive that glEnd closes, so only vertices may be issued in between.
    // The fill state it changes is put back by glPopAttrib.
    qvarc::BeginFill(fill, GL_LINE_STRIP);
    double x = r * std::cos(start), y = r * std::sin(start);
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

// Called through a plain function pointer by the list cache, which is why the arc arrives as an
// untyped pointer.
void CQVArc::EmitList(const void* self)
{
    const CQVArc* a = static_cast<const CQVArc*>(self);
    // Thickness, stipple and colour are recorded along with the vertices, so a change to them
    // shows only after Update has dropped the list.
    glLineWidth(a->m_fThickness);
    glLineStipple(a->m_iStippleFactor, a->m_wStipplePattern);
    glColor3fv(a->m_fColor);
    Arc(a->m_ptCenter.x, a->m_ptCenter.y, a->m_dRadius, a->m_dStartAngle, a->m_dEndAngle, a->m_iSegment,
        a->m_iFillMode);
    // A filled arc gets a second pass without fill, which draws its outline over the area.
    if (a->m_iFillMode >= 0)
        Arc(a->m_ptCenter.x, a->m_ptCenter.y, a->m_dRadius, a->m_dStartAngle, a->m_dEndAngle, a->m_iSegment,
            QV_FILL_NONE);
}

void CQVArc::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    qvarc::DrawCached(m_iListID, m_bListValid, &CQVArc::EmitList, this);
}

void CQVArc::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    const COLORREF penColor = m_bHighlighted ? QVFloatToColorref(settings.ColorInfo.fBackground) : GetColor();
    const int width = qvarc::PenWidth(m_fThickness);
    CPen* pen = m_bHighlighted ? QVObjectPen(PS_GEOMETRIC | PS_DOT, width + 1, penColor)
                               : QVObjectPen(PS_GEOMETRIC | PS_SOLID, width, penColor);
    CBrush* brush = m_iFillMode == QV_FILL_NONE ? QVObjectBrush(kQVHollowBrush, 0)
                                                : QVObjectBrush(HS_DIAGCROSS, GetColor());

    // The first two entries are opposite corners of the circle's box; the others are overwritten
    // with the start, end and middle points, and all five are converted to device units together.
    QVPoint2<double> world[5] = {QVPoint2<double>(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius),
                                 QVPoint2<double>(m_ptCenter.x + m_dRadius, m_ptCenter.y + m_dRadius)};
    GetStartPoint(&world[2]);
    GetEndPoint(&world[3]);
    GetMidPoint(&world[4]);
    int x[5], y[5];
    for (int i = 0; i < 5; ++i)
    {
        double dx, dy;
        QVWorldToDevice(settings, world[i], &dx, &dy);
        x[i] = QVDeviceInt(dx);
        y[i] = QVDeviceInt(dy);
    }

    CPen* oldPen = pDC->SelectObject(pen);
    CBrush* oldBrush = pDC->SelectObject(brush);
    // Coordinates of a very large circle are not passed to the GDI curve calls; DrawHugeCurve
    // takes over with the start and the sweep.
    if (qvarc::IsHugeOnDevice(settings, m_ptCenter, m_dRadius))
    {
        // Equal radials make the whole curve, as GDI's arc does.
        const double span = GetIncludeAngle() > 0.0 ? GetIncludeAngle() : kTwoPi;
        qvarc::DrawHugeCurve(settings, m_ptCenter, m_dRadius, m_dStartAngle, span, m_iFillMode != QV_FILL_NONE);
    }
    else if (m_iFillMode == QV_FILL_NONE)
        pDC->Arc(x[0], y[1], x[1], y[0], x[2], y[2], x[3], y[3]);
    else
        pDC->Chord(x[0], y[1], x[1], y[0], x[2], y[2], x[3], y[3]);
    // The caller's pen and brush go back in, so the device context is left as it was found.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    if (m_bHighlighted)
    {
        QVDrawHandle(settings, x[2], y[2]);
        QVDrawHandle(settings, x[4], y[4]);
        QVDrawHandle(settings, x[3], y[3]);
    }
}

void CQVArc::DrawRubber(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    // GDI_Draw takes its pen from the arc's own colour, so the colour is changed for the length of
    // the call and then restored. No Update is needed, as the display list still matches.
    const float saved[3] = {m_fColor[0], m_fColor[1], m_fColor[2]};
    // XOR drawing of background ^ colour over the background gives the colour itself, and drawing
    // the same arc again brings the background back, which is how a rubber band is erased.
    const COLORREF xorColour = QVFloatToColorref(settings.ColorInfo.fBackground) ^ GetColor();
    m_fColor[0] = GetRValue(xorColour) / 255.0f;
    m_fColor[1] = GetGValue(xorColour) / 255.0f;
    m_fColor[2] = GetBValue(xorColour) / 255.0f;
    const int oldRop = pDC->SetROP2(R2_XORPEN);
    const BOOL highlighted = m_bHighlighted;
    // A highlighted arc would be drawn with the dotted background pen and with handles, and the
    // XOR colour would not be used.
    m_bHighlighted = 0;
    GDI_Draw(settings);
    m_bHighlighted = highlighted;
    pDC->SetROP2(oldRop);
    m_fColor[0] = saved[0];
    m_fColor[1] = saved[1];
    m_fColor[2] = saved[2];
}

// ---------------------------------------------------------------- property sheet

void CQVArc::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // A page left from an earlier call is deleted first, so preparing twice does not leak one. On
    // the first call the pointer is null and nothing happens.
    delete m_pArcPropertyPage;
    m_pArcPropertyPage = new CQVArcPropertyPage;
    if (list)
        m_pArcPropertyPage->SetObject(list);
    else
        m_pArcPropertyPage->SetObject(this);
    if (sheet)
    {
        sheet->AddPage(m_pArcPropertyPage);
        sheet->SetActivePage(m_pArcPropertyPage);
    }
}

void CQVArc::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pArcPropertyPage)
        return;
    // The edited values are taken from the page before it is deleted; on cancel they are dropped
    // with it.
    if (ok)
        m_pArcPropertyPage->UpdateObject();
    delete m_pArcPropertyPage;
    m_pArcPropertyPage = NULL;
}

// ---------------------------------------------------------------- quick select

void CQVArc::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    // The order matches the table and the values in QuickSelect; a property added here needs an
    // entry in both places there to be searchable.
    static const UINT ids[] = {IDS_QV_QS_ARCLENGTH, IDS_QV_QS_CENTERX,    IDS_QV_QS_CENTERY,
                               IDS_QV_QS_RADIUS,    IDS_QV_QS_STARTANGLE, IDS_QV_QS_ENDANGLE};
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

BOOL CQVArc::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // Runs parallel to ids below. The first value is the arc length, sweep times radius: a half
    // turn with radius 2 gives about 6.28. The angles are compared as stored, in radians and
    // without being brought into one turn.
    const double values[] = {std::fabs(GetIncludeAngle() * m_dRadius), m_ptCenter.x, m_ptCenter.y, m_dRadius,
                             m_dStartAngle, m_dEndAngle};
    static const UINT ids[] = {IDS_QV_QS_ARCLENGTH, IDS_QV_QS_CENTERX,    IDS_QV_QS_CENTERY,
                               IDS_QV_QS_RADIUS,    IDS_QV_QS_STARTANGLE, IDS_QV_QS_ENDANGLE};
    for (int i = 0; i < 6; ++i)
    {
        CString name;
        name.LoadString(ids[i]);
        // Properties are matched by their displayed name. A string that failed to load is skipped,
        // since it would otherwise equal an empty property name.
        if (!name.IsEmpty() && query->strPropertyName == name)
            return QVCompareDouble(query->nOperator, values[i], query->dValue) ? 1 : 0;
    }
    // Names that are not the arc's own are left to the properties shared by all objects.
    return CQVDrwGeneral::QuickSelect(query);
}
