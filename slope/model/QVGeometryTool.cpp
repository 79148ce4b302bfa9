/*
 * Computes with straight segments and chains of them: clipping, crossing, merging, ordering,
 * walking along a chain and finding a circle's centre. Other curves take part only through their
 * end points, middle points or boxes, so crossings and distances use the chord. Comparisons allow
 * for rounding through g_zero, while g_tolerance decides whether two points coincide. The chain
 * methods read lists from head to tail, and the distance methods measure each line from start to
 * end, so lines should first be turned the same way, as OrientLinesLeftToRight does. No results
 * are kept between calls.
 */
#include "QVGeometryTool.h"

#include <algorithm>
#include <cmath>

namespace
{
typedef QVPoint2<double> P;

const double kTwoPi = 6.283185307179586;
// Below this x difference a line of the outline counts as vertical.
const double kVerticalTest = 0.001;

// Gives the bounding-box calls a default-built setting, created once and shared.
const tagQVDRAWSETTING& NoSettings()
{
    static const tagQVDRAWSETTING s;
    return s;
}

bool SamePoint(const P& a, const P& b)
{
    return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
}

// Fails for a null curve or one that cannot supply both end points. Callers then skip the curve or
// give up, so s and e count only after TRUE.
bool Ends(CQVDrwGeneral* c, P* s, P* e)
{
    return c && c->GetStartPoint(s) && c->GetEndPoint(e);
}

// Only a gap wider than g_zero separates the boxes; boxes that touch count as overlapping.
bool BoxesApart(const QVRect2<double>& a, const QVRect2<double>& b)
{
    const double z = g_zero;
    return b.xmin - a.xmax > z || a.xmin - b.xmax > z || b.ymin - a.ymax > z || a.ymin - b.ymax > z;
}

QVRect2<double> Box(const P& p, const P& q)
{
    return QVRect2<double>(std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y));
}
} // namespace

CQVGeometryTool::~CQVGeometryTool() = default;

// Cuts the line to the frame from corner L to corner U and changes it in place. In a frame from
// (0,0) to (10,10), the line (-5,5)-(15,-5) is first cut at the bottom to (5,0), then at the left
// to (0,2.5). On FALSE the line keeps its old ends.
BOOL CQVGeometryTool::IsCurveInsideFrame(const QVPoint2<double>& L, const QVPoint2<double>& U, CQVLine* line)
{
    if (!line)
        return FALSE;
    P s = line->FromPoint();
    P e = line->ToPoint();

    // A line that merely touches the frame from outside is rejected. The test also ensures that an
    // end beyond a horizontal edge has its partner on the other side, so e.y - s.y is not zero in
    // the cuts below.
    if (!(std::max(s.x, e.x) > L.x && std::min(s.x, e.x) < U.x && std::max(s.y, e.y) > L.y &&
          std::min(s.y, e.y) < U.y))
        return FALSE;

    if (s.y < L.y || e.y < L.y)
    {
        const double x = s.x + (L.y - s.y) / (e.y - s.y) * (e.x - s.x);
        (s.y < L.y ? s : e) = P(x, L.y);
    }
    if (s.y > U.y || e.y > U.y)
    {
        const double x = s.x + (U.y - s.y) / (e.y - s.y) * (e.x - s.x);
        (s.y > U.y ? s : e) = P(x, U.y);
    }

    // The first test compared only extents, so a line may still pass by a corner. In a frame
    // starting at (0,0), (-10,5)-(1,-15) is cut to x = -7.25 at the bottom and lies wholly to the
    // left.
    if (std::max(s.x, e.x) < L.x || std::min(s.x, e.x) > U.x)
        return FALSE;

    if (s.x < L.x || e.x < L.x)
    {
        const double y = s.y + (e.y - s.y) * (L.x - s.x) / (e.x - s.x);
        (s.x < L.x ? s : e) = P(L.x, y);
    }
    if (s.x > U.x || e.x > U.x)
    {
        const double y = s.y + (e.y - s.y) * (U.x - s.x) / (e.x - s.x);
        (s.x > U.x ? s : e) = P(U.x, y);
    }

    line->FromPoint(s);
    line->ToPoint(e);
    return TRUE;
}

// Treats both pairs as endless lines. Returns 1 for a crossing, 2 for the same line and 0 for
// parallels; out is written only for 1. Vertical lines are split off because their slope would
// divide by zero.
int CQVGeometryTool::IntersectLines(P p1, P p2, P p3, P p4, P* out)
{
    const double z = g_zero;
    const double dxA = p1.x - p2.x;
    const double dxB = p3.x - p4.x;
    const bool aVertical = !(std::fabs(dxA) > z);
    const bool bVertical = !(std::fabs(dxB) > z);

    if (!aVertical && !bVertical)
    {
        const double kA = (p1.y - p2.y) / dxA;
        const double kB = (p3.y - p4.y) / dxB;
        const double d = kA - kB;
        if (std::fabs(d) >= z)
        {
            // Equates the two line equations and solves for x. For (0,0)-(2,2) and (0,4)-(4,0) the
            // slopes are 1 and -1, d is 2, and x = 4 / 2 = 2, y = 2.
            const double x = (p1.x * kA + (p3.y - p1.y) - p3.x * kB) / d;
            const double y = (x - p1.x) * kA + p1.y;
            if (out)
                *out = P(x, y);
            return 1;
        }
        // With equal slopes, the lines coincide if line A at p4.x has the height p4.y.
        return std::fabs(kA * (p4.x - p2.x) + p2.y - p4.y) < z ? 2 : 0;
    }
    if (aVertical && !bVertical)
    {
        const double kB = (p3.y - p4.y) / dxB;
        if (out)
            *out = P(p1.x, (p1.x - p3.x) * kB + p3.y);
        return 1;
    }
    if (bVertical && !aVertical)
    {
        const double kA = (p1.y - p2.y) / dxA;
        if (out)
            *out = P(p3.x, (p3.x - p1.x) * kA + p1.y);
        return 1;
    }
    return std::fabs(p2.x - p4.x) < z ? 2 : 0;
}

BOOL CQVGeometryTool::CurveBoxesOverlap(CQVDrwGeneral* a, CQVDrwGeneral* b)
{
    if (!a || !b)
        return FALSE;
    const QVRect2<double> ra = a->GetBoundingBox(NoSettings());
    const QVRect2<double> rb = b->GetBoundingBox(NoSettings());
    return BoxesApart(ra, rb) ? FALSE : TRUE;
}

BOOL CQVGeometryTool::SegmentBoxesOverlap(P p1, P p2, P p3, P p4)
{
    return BoxesApart(Box(p1, p2), Box(p3, p4)) ? FALSE : TRUE;
}

// Returns 2 when the chords lie on one line and their boxes meet, without setting out. The box
// test comes first and also covers null curves.
int CQVGeometryTool::IntersectCurves(CQVDrwGeneral* a, CQVDrwGeneral* b, P* out)
{
    if (!CurveBoxesOverlap(a, b))
        return 0;
    P sa, ea, sb, eb;
    if (!Ends(a, &sa, &ea) || !Ends(b, &sb, &eb))
        return 0;
    P x;
    const int r = IntersectLines(sa, ea, sb, eb, &x);
    if (r != 1)
        return r;
    const double z = g_zero;
    // Each product is negative when the crossing lies between the two ends and zero at an end.
    // With ends at 0 and 10, a crossing at 4 gives -24 and passes, while 12 gives 24 and fails.
    // Both axes are tested, since a vertical or horizontal chord tells nothing along one of them.
    if ((sa.x - x.x) * (ea.x - x.x) <= z && (sa.y - x.y) * (ea.y - x.y) <= z && (sb.x - x.x) * (eb.x - x.x) <= z &&
        (sb.y - x.y) * (eb.y - x.y) <= z)
    {
        if (out)
            *out = x;
        return 1;
    }
    return 0;
}

// Expects four points on one line and does not check this. The ends are ordered along x, or along
// y for a vertical first segment, and the result runs in that direction with shared ends listed
// once. Segments 0 to 10 and 4 to 15 give 0, 4, 10, 15.
BOOL CQVGeometryTool::MergeCollinearSegments(P p1, P p2, P p3, P p4, CQVPointArray& out)
{
    out.RemoveAll();
    const double z = g_zero;
    const bool useY = std::fabs(p1.x - p2.x) < z;
    auto key = [useY](const P& p) { return useY ? p.y : p.x; };

    if (key(p2) < key(p1))
        std::swap(p1, p2);
    if (key(p4) < key(p3))
        std::swap(p3, p4);

    // Segments that only meet at an end are not merged; out is already empty by then.
    if (key(p2) <= key(p3) || key(p4) <= key(p1))
        return FALSE;

    auto equal = [&](const P& a, const P& b) { return std::fabs(key(a) - key(b)) < z; };
    const int starts = equal(p1, p3) ? 0 : (key(p3) < key(p1) ? 1 : 2); // 0 equal, 1 B first, 2 A first
    const int ends = equal(p2, p4) ? 0 : (key(p2) > key(p4) ? 1 : 2);   // 0 equal, 1 A later, 2 B later

    auto add = [&out](P p) { out.Add(p); };
    if (starts == 0)
    {
        if (ends == 0) { add(p1); add(p2); }
        else if (ends == 1) { add(p1); add(p4); add(p2); }
        else { add(p3); add(p2); add(p4); }
    }
    else if (starts == 1)
    {
        if (ends == 0) { add(p3); add(p1); add(p2); }
        else if (ends == 1) { add(p3); add(p1); add(p4); add(p2); }
        else { add(p3); add(p1); add(p2); add(p4); }
    }
    else
    {
        if (ends == 0) { add(p1); add(p3); add(p2); }
        else if (ends == 2) { add(p1); add(p3); add(p2); add(p4); }
        else { add(p1); add(p3); add(p4); add(p2); }
    }
    return TRUE;
}

// Sorts left to right, or from top to bottom when the first and last point given share their x,
// then drops neighbours closer than g_zero along that axis. The axis is chosen once, before
// sorting moves those points.
void CQVGeometryTool::SortAndMergePoints(CQVPointArray& points)
{
    const int n = points.GetSize();
    if (n < 2)
        return;
    const double z = g_zero;
    const bool byY = std::fabs(points[0].x - points[n - 1].x) < z;

    // Selection sort, the first of equal extremes winning.
    for (int i = 1; i < n; ++i)
    {
        int best = i - 1;
        for (int j = i; j < n; ++j)
        {
            if (byY ? points[j].y > points[best].y : points[j].x < points[best].x)
                best = j;
        }
        if (best != i - 1)
            std::swap(points[i - 1], points[best]);
    }
    // Runs backwards so that a removal does not shift the entries still to be compared. Of two
    // close points the earlier stays.
    for (int i = n - 1; i >= 1; --i)
    {
        const double d = byY ? points[i].y - points[i - 1].y : points[i].x - points[i - 1].x;
        if (std::fabs(d) < z)
            points.RemoveAt(i);
    }
}

double CQVGeometryTool::PointDistance(P p, P q)
{
    return std::sqrt(std::pow(q.x - p.x, 2) + std::pow(q.y - p.y, 2));
}

// Angle from p to q in radians, counterclockwise from the x axis, at least 0 and below a full
// turn.
double CQVGeometryTool::DirectionAngle(P p, P q)
{
    const double len = PointDistance(p, q);
    if (!(len > 0.0))
        return 0.0; // no direction: equal points
    double c = (q.x - p.x) / len;
    // Rounding can push the ratio slightly beyond 1, where acos gives no number.
    c = std::max(-1.0, std::min(1.0, c));
    double a = std::acos(c);
    // acos covers only the upper half turn, so a downward direction is mirrored: straight down
    // gives a quarter turn first, then three quarters.
    if (p.y > q.y)
        a = kTwoPi - a;
    // A nearly level downward direction can have an acos of 0 and so reach the full turn, which is
    // brought back to 0.
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

void CQVGeometryTool::ReverseList(CQVDrwList& list)
{
    if (list.GetCount() <= 1)
        return;
    CQVDrwList tmp;
    while (!list.IsEmpty())
        tmp.AddTail(list.RemoveTail());
    list.AddTail(&tmp);
}

// Turns each line to run from left to right. Near-vertical lines have no left end, so they are
// turned to start where the previous line ended; prev carries that point along.
void CQVGeometryTool::OrientLinesLeftToRight(CQVDrwList& lines)
{
    POSITION pos = lines.GetHeadPosition();
    if (!pos)
        return;

    // The chain's first point: the end of the first line that the second
    // line does not share (a vertical first line must not be judged against
    // an arbitrary origin).
    P prev;
    {
        CQVDrwGeneral* first = lines.GetAt(pos);
        P s0, e0;
        if (!Ends(first, &s0, &e0))
            return;
        prev = s0;
        POSITION second = pos;
        lines.GetNext(second);
        P s1, e1;
        if (second && Ends(lines.GetAt(second), &s1, &e1))
        {
            const bool startShared = SamePoint(s0, s1) || SamePoint(s0, e1);
            const bool endShared = SamePoint(e0, s1) || SamePoint(e0, e1);
            // For a first line (0,10)-(0,0) followed by (0,10)-(5,10), the start is shared, so the
            // chain begins at (0,0) and the first line is reversed.
            if (startShared && !endShared)
                prev = e0;
        }
    }

    while (pos)
    {
        CQVDrwGeneral* obj = lines.GetNext(pos);
        P s, e;
        if (!Ends(obj, &s, &e))
            continue;
        CQVLine* line = DYNAMIC_DOWNCAST(CQVLine, obj);
        bool reverse;
        if (std::fabs(s.x - e.x) < kVerticalTest)
            reverse = !(std::fabs(s.x - prev.x) <= g_tolerance && std::fabs(s.y - prev.y) <= g_tolerance);
        else
            reverse = s.x > e.x;
        // Only a CQVLine can be turned; any other curve keeps its direction and the chain goes on
        // from its end.
        if (reverse && line)
        {
            line->FromPoint(e);
            line->ToPoint(s);
            prev = s;
        }
        else
            prev = e;
    }
}

// Returns the index of the line reached, -1 for an empty list, 0 with the first start for a
// negative distance, and the line count with the last end beyond the chain.
int CQVGeometryTool::PointAtDistance(double s, P* out, CQVDrwList& lines)
{
    POSITION pos = lines.GetHeadPosition();
    if (!pos)
        return -1;
    if (s < 0)
    {
        P a, b;
        if (Ends(lines.GetAt(pos), &a, &b) && out)
            *out = a;
        return 0;
    }
    double total = 0.0;
    int index = 0;
    P lastEnd;
    bool haveEnd = false;
    while (pos)
    {
        CQVDrwGeneral* obj = lines.GetNext(pos);
        P a, b;
        if (Ends(obj, &a, &b))
        {
            lastEnd = b;
            haveEnd = true;
            const double l = std::sqrt(std::pow(b.x - a.x, 2) + std::pow(b.y - a.y, 2));
            if (l > 0.0)
            {
                total += l;
                if (s <= total)
                {
                    const double t = (total - s) / l;
                    if (out)
                        *out = P(b.x - (b.x - a.x) * t, b.y - (b.y - a.y) * t);
                    return index;
                }
            }
        }
        // Lines without length or end points are passed over but still counted, so the index
        // matches the list position.
        ++index;
    }
    if (haveEnd && out)
        *out = lastEnd;
    return lines.GetCount();
}

// The reverse of PointAtDistance: the first line containing p decides, and the lengths before it
// are added. When no line contains p, out is left unchanged.
BOOL CQVGeometryTool::DistanceAlongLines(P p, double* out, CQVDrwList& lines)
{
    double before = 0.0;
    POSITION pos = lines.GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* obj = lines.GetNext(pos);
        P a, b;
        if (!Ends(obj, &a, &b))
            continue;
        if (PtInLine(p, a, b))
        {
            if (out)
                *out = before + std::sqrt(std::pow(p.x - a.x, 2) + std::pow(p.y - a.y, 2));
            return TRUE;
        }
        before += std::sqrt(std::pow(b.x - a.x, 2) + std::pow(b.y - a.y, 2));
    }
    return FALSE;
}

// Of the two circles of radius r through both points, takes the one whose centre lies higher.
QVPoint2<double> CQVGeometryTool::UpperCircleCentre(P p1, P p2, double r)
{
    if (std::fabs(p1.y - p2.y) < g_zero)
    {
        const double d = PointDistance(p1, p2);
        // A radius shorter than half the distance would give a negative root; the clamp then puts
        // the centre at the midpoint. For (0,0), (6,0) and r = 5 it is 25 - 9 = 16, so the centre
        // is (3,4).
        const double rad = std::max(0.0, r * r - d * d / 4.0);
        return P((p1.x + p2.x) / 2.0, p1.y + std::sqrt(rad));
    }
    // The centre lies on the perpendicular bisector y = k*x + c; putting that into the circle
    // around p1 leaves a quadratic in x. For (0,0), (2,2) and r = 2, k is -1 and c is 2, the roots
    // are 2 and 0, and the higher centre is (0,2).
    const double k = -1.0 / ((p1.y - p2.y) / (p1.x - p2.x));
    const double c = (p1.y + p2.y) / 2.0 - k * (p1.x + p2.x) / 2.0;
    const double a = 1.0 + k * k;
    const double b = 2.0 * (k * (c - p1.y) - p1.x);
    const double cc = (c - p1.y) * (c - p1.y) + p1.x * p1.x - r * r;
    const double D = std::max(0.0, b * b - 4.0 * a * cc);
    const double xA = (std::sqrt(D) - b) / (2.0 * a);
    const double xB = (-b - std::sqrt(D)) / (2.0 * a);
    const double yA = k * xA + c;
    const double yB = k * xB + c;
    return yA > yB ? P(xA, yA) : P(xB, yB);
}

// Level chains, empty lists and curves without the needed points count as descending. With several
// lines, the middle points of the first and last are compared by height alone, so the list must
// already run from left to right.
BOOL CQVGeometryTool::IsDescendingToRight(CQVDrwList& lines)
{
    const int n = lines.GetCount();
    if (n == 0)
        return TRUE;
    if (n == 1)
    {
        P s, e;
        if (!Ends(lines.GetHead(), &s, &e))
            return TRUE;
        const P& left = s.x <= e.x ? s : e;
        const P& right = s.x <= e.x ? e : s;
        // For a vertical line the tie keeps the drawn order: downward descends.
        return right.y <= left.y ? TRUE : FALSE;
    }
    P first, last;
    if (!lines.GetHead()->GetMidPoint(&first) || !lines.GetTail()->GetMidPoint(&last))
        return TRUE;
    return last.y <= first.y ? TRUE : FALSE;
}
