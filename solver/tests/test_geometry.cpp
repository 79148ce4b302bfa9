// CQVSolverGeometry: its edge cases, the clamp of rounding excesses, equal
// points and collinear segments.
#include "SolverGeometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
const CQVSolverGeometry g;
}

TEST(SolverGeometry, IntersectLines)
{
    QVSolverPoint out;
    EXPECT_EQ(g.IntersectLines({0, 0}, {1, 1}, {0, 1}, {1, 0}, &out), 1);
    EXPECT_DOUBLE_EQ(out.x, 0.5);
    EXPECT_DOUBLE_EQ(out.y, 0.5);
    // Two vertical lines 1e-11 apart are the same line.
    EXPECT_EQ(g.IntersectLines({2, 0}, {2, 1}, {2.00000000001, 0}, {2.00000000001, 5}, &out), 2);
    EXPECT_EQ(g.IntersectLines({2, 0}, {2, 1}, {3, 0}, {3, 5}, &out), 0);
    // Parallel: distinct and the same.
    EXPECT_EQ(g.IntersectLines({0, 0}, {1, 1}, {0, 1}, {1, 2}, &out), 0);
    EXPECT_EQ(g.IntersectLines({0, 0}, {1, 1}, {2, 2}, {3, 3}, &out), 2);
    // One vertical.
    EXPECT_EQ(g.IntersectLines({1, -5}, {1, 5}, {0, 0}, {2, 2}, &out), 1);
    EXPECT_DOUBLE_EQ(out.x, 1.0);
    EXPECT_DOUBLE_EQ(out.y, 1.0);
    EXPECT_EQ(g.IntersectLines({0, 0}, {2, 2}, {1, -5}, {1, 5}, &out), 1);
    EXPECT_DOUBLE_EQ(out.y, 1.0);
}

TEST(SolverGeometry, IntersectSegments)
{
    QVSolverPoint out;
    EXPECT_EQ(g.IntersectSegments({0, 0}, {1, 0}, {2, -1}, {2, 1}, &out), 0);
    EXPECT_DOUBLE_EQ(out.x, 2.0);
    EXPECT_DOUBLE_EQ(out.y, 0.0);
    EXPECT_EQ(g.IntersectSegments({0, 0}, {4, 0}, {2, -1}, {2, 1}, &out), 1);
    // Collinear segments give 2 whether they overlap or not.
    EXPECT_EQ(g.IntersectSegments({0, 0}, {1, 1}, {5, 5}, {6, 6}, &out), 2);
}

TEST(SolverGeometry, DistanceAndSort)
{
    EXPECT_DOUBLE_EQ(g.Distance({0, 0}, {3, 4}), 5.0);
    double v[] = {1.0, 5.0, 3.0, 5.0, -2.0};
    g.SortDescending(5, v);
    EXPECT_EQ(v[0], 5.0);
    EXPECT_EQ(v[1], 5.0);
    EXPECT_EQ(v[2], 3.0);
    EXPECT_EQ(v[4], -2.0);
}

TEST(SolverGeometry, IntersectLineCircle)
{
    QVSolverPoint a, b;
    EXPECT_EQ(g.IntersectLineCircle({-1, -3}, {-1, 3}, {0, 0}, 1.0, &a, &b), 1);
    EXPECT_DOUBLE_EQ(a.x, -1.0);
    EXPECT_DOUBLE_EQ(a.y, 0.0);
    EXPECT_EQ(g.IntersectLineCircle({1, -3}, {1, 3}, {0, 0}, 1.0, &a, &b), 1);
    EXPECT_DOUBLE_EQ(a.x, 1.0);
    EXPECT_EQ(g.IntersectLineCircle({0, -3}, {0, 3}, {0, 0}, 2.0, &a, &b), 2);
    EXPECT_DOUBLE_EQ(a.y, 2.0);
    EXPECT_DOUBLE_EQ(b.y, -2.0);
    EXPECT_EQ(g.IntersectLineCircle({-3, 0}, {3, 0}, {0, 0}, 2.0, &a, &b), 2);
    EXPECT_NEAR(a.x, 2.0, 1e-12);
    EXPECT_NEAR(b.x, -2.0, 1e-12);
    EXPECT_EQ(g.IntersectLineCircle({-3, 5}, {3, 5}, {0, 0}, 2.0, &a, &b), 0);
    // A line at the tangent distance up to rounding: one point, never NaN.
    EXPECT_EQ(g.IntersectLineCircle({-3, 1}, {3, 1}, {0, 0}, 1.0 + 1e-12, &a, &b), 1);
    EXPECT_FALSE(std::isnan(a.x));
}

TEST(SolverGeometry, IntersectSegmentCircle)
{
    QVSolverPoint a, b;
    EXPECT_EQ(g.IntersectSegmentCircle({-3, 0}, {3, 0}, {0, 0}, 2.0, &a, &b), 2);
    EXPECT_EQ(g.IntersectSegmentCircle({0, 0}, {3, 0}, {0, 0}, 2.0, &a, &b), 1);
    EXPECT_NEAR(a.x, 2.0, 1e-12);
    // Only the second line point inside: it moves to out1.
    EXPECT_EQ(g.IntersectSegmentCircle({-3, 0}, {0, 0}, {0, 0}, 2.0, &a, &b), 1);
    EXPECT_NEAR(a.x, -2.0, 1e-12);
    EXPECT_EQ(g.IntersectSegmentCircle({-1, 0}, {1, 0}, {0, 0}, 2.0, &a, &b), 0);
}

TEST(SolverGeometry, DirectionAngle)
{
    EXPECT_DOUBLE_EQ(g.DirectionAngle({0, 0}, {1, 0}), 0.0);
    EXPECT_NEAR(g.DirectionAngle({0, 0}, {0, -1}), 6.2831852 - std::acos(0.0), 1e-12);
    EXPECT_NEAR(g.DirectionAngle({0, 0}, {-1, 0}), std::acos(-1.0), 1e-12);
    EXPECT_EQ(g.DirectionAngle({2, 3}, {2, 3}), 0.0);  // no direction exists
    // A rounding excess of the acos argument gives no NaN.
    EXPECT_FALSE(std::isnan(g.DirectionAngle({0, 0}, {1e-300, 0})));
}

TEST(SolverGeometry, CrossPolyline)
{
    const std::vector<QVSolverPoint> pl = {{0, 0}, {2, 0}, {4, 2}};
    std::vector<QVSolverPoint> pts;
    std::vector<double> slopes;
    // Through the vertex (2, 0): appended once per adjacent segment.
    EXPECT_EQ(g.CrossPolyline({2, -1}, {2, 1}, pl, pts, slopes), 2);
    EXPECT_DOUBLE_EQ(pts[0].x, 2.0);
    EXPECT_DOUBLE_EQ(pts[1].x, 2.0);
    EXPECT_DOUBLE_EQ(slopes[0], 0.0);
    EXPECT_DOUBLE_EQ(slopes[1], 1.0);
    // The arrays are appended to.
    EXPECT_EQ(g.CrossPolyline({3, -1}, {3, 5}, pl, pts, slopes), 3);
    // A collinear segment contributes nothing.
    std::vector<QVSolverPoint> p2;
    std::vector<double> s2;
    EXPECT_EQ(g.CrossPolyline({-1, 0}, {1, 0}, pl, p2, s2), 0);
    // A vertical polyline segment has an infinite slope.
    const std::vector<QVSolverPoint> vert = {{0, 0}, {0, 4}};
    EXPECT_EQ(g.CrossPolyline({-1, 1}, {1, 1}, vert, p2, s2), 1);
    EXPECT_TRUE(std::isinf(s2[0]));
    // A repeated vertex (a segment of no length) contributes no crossing with
    // a 0/0 slope: only the segment ending at (2, 0) is crossed there, the
    // next one lies on the given line.
    const std::vector<QVSolverPoint> rep = {{0, 0}, {2, 0}, {2, 0}, {4, 2}};
    std::vector<QVSolverPoint> p3;
    std::vector<double> s3;
    EXPECT_EQ(g.CrossPolyline({1, -1}, {3, 1}, rep, p3, s3), 1);
    EXPECT_DOUBLE_EQ(s3[0], 0.0);
}
