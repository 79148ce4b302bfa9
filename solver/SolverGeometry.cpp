/*
 * Plane-geometry routines that keep no state between calls, so they can be called in any order.
 * Crossings are first found for unbounded lines, and the segment variants then narrow that result
 * to the segments' extents; CrossPolyline repeats the segment test along a polyline. The return
 * code decides how to read the output points, since these may be left unwritten or hold a point
 * outside the segment. Code 2 means coincident lines in the line routines but two contact points
 * in the circle routines.
 */
#include "SolverGeometry.h"

#include "SolverConstants.h"

#include <algorithm>
#include <cmath>

using qvsolver::kTwoPi;

int CQVSolverGeometry::IntersectLines(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint p3,
                                      QVSolverPoint p4, QVSolverPoint* out) const
{
    const double tol = 1e-10;
    const bool v1 = std::fabs(p1.x - p2.x) <= tol;
    const bool v2 = std::fabs(p3.x - p4.x) <= tol;
    if (!v1 && !v2) {
        const double k1 = (p1.y - p2.y) / (p1.x - p2.x);
        const double k2 = (p3.y - p4.y) / (p3.x - p4.x);
        // Equal slopes must leave here, as the division below is by k1 - k2. The first line's
        // height at p4.x then tells coincident lines from parallel ones.
        if (std::fabs(k1 - k2) < tol)
            return std::fabs(k1 * (p4.x - p2.x) + p2.y - p4.y) < tol ? 2 : 0;
        // Both point-slope forms set equal: slope 1 through (0,0) and slope -1 through (0,2) give
        // x = 2 / 2 = 1 and y = 1.
        const double x = (p3.y - p1.y + k1 * p1.x - k2 * p3.x) / (k1 - k2);
        out->x = x;
        out->y = k1 * (x - p1.x) + p1.y;
        return 1;
    }
    if (v1 && !v2) {
        const double k2 = (p3.y - p4.y) / (p3.x - p4.x);
        out->x = p1.x;
        out->y = k2 * (p1.x - p3.x) + p3.y;
        return 1;
    }
    if (!v1 && v2) {
        const double k1 = (p1.y - p2.y) / (p1.x - p2.x);
        out->x = p3.x;
        out->y = k1 * (p3.x - p1.x) + p1.y;
        return 1;
    }
    return std::fabs(p2.x - p4.x) < tol ? 2 : 0;
}

int CQVSolverGeometry::IntersectSegments(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint p3,
                                         QVSolverPoint p4, QVSolverPoint* out) const
{
    const int r = IntersectLines(p1, p2, p3, p4, out);
    if (r != 1)
        return r;
    // A product is negative when the crossing lies between two ends and zero at an end. The
    // tolerance also admits a crossing rounded slightly past an end: 1e-12 beyond a segment 10
    // long gives 1e-11, which passes.
    const double X = out->x, Y = out->y, tol = 1e-10;
    if ((p2.x - X) * (p1.x - X) <= tol && (p1.y - Y) * (p2.y - Y) <= tol &&
        (p4.x - X) * (p3.x - X) <= tol && (p3.y - Y) * (p4.y - Y) <= tol)
        return 1;
    return 0;
}

double CQVSolverGeometry::Distance(QVSolverPoint p1, QVSolverPoint p2) const
{
    return std::sqrt((p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y));
}

int CQVSolverGeometry::IntersectLineCircle(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint o,
                                           double r, QVSolverPoint* out1,
                                           QVSolverPoint* out2) const
{
    const double tol = 0.001;
    if (std::fabs(p1.x - p2.x) < tol) {
        const double d = std::fabs(p1.x - o.x);
        if (d > r)
            return 0;
        // Here d is at most r, so this catches lines up to 0.001 inside the circle; out2 stays
        // unwritten.
        if (std::fabs(d - r) < tol) {
            *out1 = {p1.x, o.y};
            return 1;
        }
        // Rounding may leave a tiny negative radicand near tangency.
        const double s = std::sqrt(std::max(0.0, r * r - (p1.x - o.x) * (p1.x - o.x)));
        *out1 = {p1.x, o.y + s};
        *out2 = {p1.x, o.y - s};
        return 2;
    }
    const double k = (p1.y - p2.y) / (p1.x - p2.x);
    const double b = p1.y - k * p1.x;
    const double A = k * k + 1.0;
    const double d = std::fabs(k * o.x - o.y + b) / std::sqrt(A);
    if (d > r)
        return 0;
    if (std::fabs(d - r) < tol) {
        const double X = (k * o.y + o.x - k * b) / A;
        *out1 = {X, k * X + b};
        return 1;
    }
    // Equals A * (r * r - d * d), so only rounding can make it negative after the distance check.
    // For y = 0, centre (0,3) and r = 5 it is 16, giving x = 4 and x = -4; out1 takes the larger
    // x.
    const double D = r * r + k * k * r * r + 2.0 * b * o.y + 2.0 * k * o.x * o.y -
                     2.0 * k * o.x * b - k * k * o.x * o.x - b * b - o.y * o.y;
    const double sq = std::sqrt(std::max(0.0, D));
    const double t = o.x - k * b;
    const double xa = (t + k * o.y + sq) / A;
    const double xb = (t + k * o.y - sq) / A;
    *out1 = {xa, k * xa + b};
    *out2 = {xb, k * xb + b};
    return 2;
}

int CQVSolverGeometry::IntersectSegmentCircle(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint o,
                                              double r, QVSolverPoint* out1,
                                              QVSolverPoint* out2) const
{
    QVSolverPoint a, b;
    const int n = IntersectLineCircle(p1, p2, o, r, &a, &b);
    // The point already lies on the line, so a bounding-box check is enough; both ends count as
    // inside.
    auto inside = [&](QVSolverPoint q) {
        return (q.x - p1.x) * (q.x - p2.x) <= 0.0 && (q.y - p1.y) * (q.y - p2.y) <= 0.0;
    };
    if (n == 1) {
        *out1 = a;
        return inside(a) ? 1 : 0;
    }
    if (n == 2) {
        const bool ia = inside(a), ib = inside(b);
        *out1 = a;
        *out2 = b;
        if (ia && ib)
            return 2;
        if (ia)
            return 1;
        // Only the second point is inside, so it replaces the first in out1, where a caller
        // receiving 1 looks.
        if (ib) {
            *out1 = b;
            return 1;
        }
    }
    return 0;
}

void CQVSolverGeometry::SortDescending(int n, double* v) const
{
    for (int i = 0; i < n - 1; ++i) {
        int m = i;
        for (int j = i + 1; j < n; ++j)
            if (v[j] > v[m])
                m = j;
        if (m != i)
            std::swap(v[i], v[m]);
    }
}

double CQVSolverGeometry::DirectionAngle(QVSolverPoint p1, QVSolverPoint p2) const
{
    const double d = Distance(p1, p2);
    if (!(d > 0.0))
        return 0.0;
    const double c = std::clamp((p2.x - p1.x) / d, -1.0, 1.0);
    const double theta = std::acos(c);
    // acos covers only the upper half turn, so downward directions are mirrored: (0,0) to (0,-1)
    // gives 6.2831852 - 1.5707963 = 4.7123889.
    return p1.y > p2.y ? kTwoPi - theta : theta;
}

int CQVSolverGeometry::CrossPolyline(QVSolverPoint p1, QVSolverPoint p2,
                                     const std::vector<QVSolverPoint>& polyline,
                                     std::vector<QVSolverPoint>& points,
                                     std::vector<double>& slopes) const
{
    for (size_t i = 0; i + 1 < polyline.size(); ++i) {
        const QVSolverPoint a = polyline[i], b = polyline[i + 1];
        if (a.x == b.x && a.y == b.y)
            continue;  // a segment of no length has no direction (0/0 slope)
        // ±∞ for a vertical segment.
        const double slope = (a.y - b.y) / (a.x - b.x);
        QVSolverPoint c;
        // A crossing at a shared vertex can be appended twice, once with each neighbouring
        // segment's slope.
        if (IntersectSegments(p1, p2, a, b, &c) == 1) {
            points.push_back(c);
            slopes.push_back(slope);
        }
    }
    // The arrays are not cleared on entry, so points already held are counted too.
    return static_cast<int>(points.size());
}
