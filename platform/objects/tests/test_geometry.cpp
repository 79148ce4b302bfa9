// The predicates, intersections, roots, rounding and angle
// conversions. Each group is a table of cases; the edge cases that matter are among them.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "QVGeometry.h"

namespace
{
// Feeds the free functions of the geometry header with tables of literal inputs and compares the
// answers with values worked out beforehand. Most tests loop over an array of an unnamed struct
// and stream the row's input into the failure message, so that a failing row can be told from its
// neighbours. Predicates and counts are compared exactly, computed coordinates and angles within a
// small margin. The tolerances are globals shared by the whole process, and the border rows are
// written for their starting values, so the test that changes them puts them back.
typedef QVPoint2<double> P;
const double kPi = 3.141592653589793;
const double k2Pi = 6.283185307179586;

// Point arrays are not copyable (as in the framework): built in place.
struct Polygon : CQVPointArray
{
    // Corners are added in list order, and that order defines the edges. The first corner is not
    // repeated at the end, because the polygon functions join the last one to the first
    // themselves.
    Polygon(std::initializer_list<P> points)
    {
        for (P p : points)
            Add(p);
    }
};
} // namespace

TEST(QVGeometryGlobals, StartWithThePartsValuesAndAreSetThroughTheirAccessors)
{
    // These checks hold only while no earlier test in the process has left other values behind.
    EXPECT_EQ(g_GetTolerance(), 1e-5);
    EXPECT_EQ(g_GetZero(), 1e-10);
    EXPECT_EQ(g_GetFrcCoordOption(), 1);
    EXPECT_EQ(g_tolerance, 1e-5);
    EXPECT_EQ(g_zero, 1e-10);

    // The new values are read back partly through the getters and partly through the variables,
    // which shows that both reach the same storage.
    g_SetTolerance(1e-3);
    g_SetZero(1e-8);
    g_SetFrcCoordOption(0);
    EXPECT_EQ(g_tolerance, 1e-3);
    EXPECT_EQ(g_GetZero(), 1e-8);
    EXPECT_EQ(g_iFrcCoordOption, 0);
    // The globals outlive this test. With the tolerance left at 1e-3, the arc row with radius 1 +
    // 2e-5 would count as on the arc. A failed EXPECT does not leave the function, so the values
    // are restored even then.
    g_SetTolerance(1e-5);
    g_SetZero(1e-10);
    g_SetFrcCoordOption(1);
}

TEST(QVGeometryRecords, PointsAndRectanglesStartAtZeroAndUnionTakesTheOuterBounds)
{
    P p;
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    QVRect2<double> r;
    EXPECT_EQ(r.xmin, 0.0);
    EXPECT_EQ(r.ymax, 0.0);
    // The result mixes both operands: xmin 0 and ymax 1 come from the first, ymin -1 and xmax 3
    // from the second. Returning either rectangle unchanged would fail.
    QVRect2<double> u = QVRect2<double>(0, 0, 1, 1).UnionWith(QVRect2<double>(2, -1, 3, 0.5));
    EXPECT_EQ(u.xmin, 0);
    EXPECT_EQ(u.ymin, -1);
    EXPECT_EQ(u.xmax, 3);
    EXPECT_EQ(u.ymax, 1);
}

TEST(QVGeometryRounding, IntRoundsHalvesAwayFromZero)
{
    // Adding 0.5 and truncating would satisfy the positive rows but turn -2.5 into -2, so the
    // negative rows pin down that the half is applied by sign.
    struct { double x; int expected; } cases[] = {
        {2.5, 3}, {-2.5, -3}, {-0.4, 0}, {0.49999, 0}, {0.5, 1}, {-0.5, -1},
        {2.4999, 2}, {-2.6, -3}, {0.0, 0}, {7.0, 7}, {-7.0, -7},
    };
    for (auto& c : cases)
        EXPECT_EQ(Int(c.x), c.expected) << c.x;
}

TEST(QVGeometryAngles, DegreeMinuteSecondConversionsFollowThePart)
{
    // The packed form holds the degrees before the decimal point, then two digits of minutes and
    // two of seconds. Half a degree is 30 minutes, so 30.5 becomes 30 + 30/100 = 30.30.
    double a = 30.5;
    To_DuFenMiao(a);
    EXPECT_NEAR(a, 30.30, 1e-12);

    a = 30.25 + 15.0 / 3600.0; // 30 deg 15 min 15 s
    To_DuFenMiao(a);
    EXPECT_NEAR(a, 30.1515, 1e-9);

    // The way back from packed to decimal degrees: 12.45 is 12 + 45/60 = 12.75. The nearest double
    // to 12.45 lies slightly below it, so plainly truncating the minutes would give 44 and leave
    // about 100 seconds, or 12.761. The negative row shows that the sign covers the minutes too.
    struct { double packed; double degrees; } cases[] = {
        {30.3, 30.5},
        {30.3015, 30.0 + 30.0 / 60.0 + 15.0 / 3600.0},
        {-30.3, -30.5},
        {12.45, 12.75},
        {0.0, 0.0},
    };
    for (auto& c : cases)
    {
        double v = c.packed;
        To_Point(v);
        EXPECT_NEAR(v, c.degrees, 1e-12) << c.packed;
    }
}

TEST(QVGeometryAngles, ClampAngleTo2PIKeepsTwoPiAndWrapsTheRest)
{
    // The two ends are not treated alike: 2 pi stays as it is, while -2 pi becomes 0. The row -3 *
    // 2 pi - 0.5 needs four turns added to reach 2 pi - 0.5.
    struct { double in; double out; } cases[] = {
        {-0.1, k2Pi - 0.1}, {k2Pi, k2Pi}, {4 * kPi + 0.1, 0.1}, {0.0, 0.0},
        {1.0, 1.0}, {-k2Pi, 0.0}, {-3 * k2Pi - 0.5, k2Pi - 0.5}, {k2Pi + 1e-9, 1e-9},
    };
    for (auto& c : cases)
    {
        double v = c.in;
        ClampAngleTo2PI(v);
        EXPECT_NEAR(v, c.out, 1e-9) << c.in;
        // The range is checked exactly and is closed at both ends, since 2 pi itself is a
        // permitted result.
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, k2Pi);
    }
    // This is about 1.6e11 turns, so taking off one turn at a time would hardly finish. Doubles
    // near 1e12 are about 1e-4 apart, so only the range is checked and not a particular remainder.
    double huge = 1e12;
    ClampAngleTo2PI(huge); // ends, and lands in range
    EXPECT_GE(huge, 0.0);
    EXPECT_LE(huge, k2Pi);
}

TEST(QVGeometryPointTests, AreaIsUnsigned)
{
    // The first two calls give the same corners in opposite order. The cross product is 12 one way
    // and -12 the other, and both must come out as 6. The third triangle is collinear.
    EXPECT_DOUBLE_EQ(Area(P(0, 0), P(4, 0), P(0, 3)), 6.0);
    EXPECT_DOUBLE_EQ(Area(P(0, 0), P(0, 3), P(4, 0)), 6.0);
    EXPECT_DOUBLE_EQ(Area(P(0, 0), P(1, 1), P(2, 2)), 0.0);
}

TEST(QVGeometryPointTests, PtInTriangleCountsEdgesAndCornersAndRejectsFlatTriangles)
{
    // In the last row the point is also a corner of the triangle and still answers 0, so flatness
    // overrides the corner rule. (3, 3) fails because its coordinates add up to 6, beyond the
    // hypotenuse x + y = 4.
    struct { P p, a, b, c; int expected; } cases[] = {
        {P(1, 1), P(0, 0), P(4, 0), P(0, 4), 1},
        {P(2, 0), P(0, 0), P(4, 0), P(0, 4), 1},  // on an edge
        {P(0, 0), P(0, 0), P(4, 0), P(0, 4), 1},  // corner
        {P(2, 2), P(0, 0), P(4, 0), P(0, 4), 1},  // on the hypotenuse
        {P(3, 3), P(0, 0), P(4, 0), P(0, 4), 0},
        {P(-1, 1), P(0, 0), P(4, 0), P(0, 4), 0},
        {P(1, 1), P(0, 0), P(1, 1), P(2, 2), 0},  // flat: area below the tolerance
    };
    for (auto& c : cases)
        EXPECT_EQ(PtInTriangle(c.p, c.a, c.b, c.c), c.expected) << c.p.x << "," << c.p.y;
}

TEST(QVGeometryPointTests, PtInBlockIncludesTheSideBordersButNotTopAndBottom)
{
    QVRect2<double> r(0, 0, 10, 5);
    // The range is closed in x and open in y. (0, 0) lies on a side and on the bottom, and the
    // bottom decides. Of two boxes stacked on each other, neither contains a point on their common
    // border.
    struct { P p; int expected; } cases[] = {
        {P(5, 2), 1}, {P(0, 2), 1}, {P(10, 2), 1}, {P(5, 0), 0}, {P(5, 5), 0},
        {P(-0.1, 2), 0}, {P(10.1, 2), 0}, {P(0, 0), 0}, {P(5, 4.999), 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(PtInBlock(c.p, r), c.expected) << c.p.x << "," << c.p.y;
}

TEST(QVGeometryPointTests, PtInLineUsesAnEllipticBandNarrowAtTheEnds)
{
    P a(0, 0), b(10, 0);
    // The rows agree with comparing the summed distances to both ends against the length plus
    // 1e-5. At (5, 0.01) the sum is about 10.00002, too long; at (10.000004, 0) it is 10.000008,
    // which still fits.
    struct { P p; int expected; } cases[] = {
        {P(5, 0), 1}, {P(0, 0), 1}, {P(10, 0), 1},
        {P(5, 1e-7), 1},
        {P(5, 0.01), 0},          // outside the band at the middle
        {P(10.000004, 0), 1},     // just past the end, within the tolerance
        {P(10.1, 0), 0},          // on the extension
        {P(-0.1, 0), 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(PtInLine(c.p, a, b), c.expected) << c.p.x << "," << c.p.y;
}

TEST(QVGeometryPointTests, PtInArcRunsCounterClockwiseAndMayPassAngleZero)
{
    P o(0, 0);
    double s2 = std::sqrt(0.5);
    // A start greater than the end means that the arc runs through angle 0: from 3 pi / 2 to pi /
    // 2 it covers the right half of the circle, so (-1, 0) at angle pi is outside.
    struct { P p; double start, end; int expected; } cases[] = {
        {P(s2, s2), 0, kPi / 2, 1},
        {P(1, 0), 0, kPi / 2, 1},          // start border
        {P(0, 1), 0, kPi / 2, 1},          // end border
        {P(-1, 0), 0, kPi / 2, 0},
        {P(0.5, 0.5), 0, kPi / 2, 0},      // off the radius
        {P(1, 0), 3 * kPi / 2, kPi / 2, 1}, // passes 0
        {P(0, -1), 3 * kPi / 2, kPi / 2, 1},
        {P(-1, 0), 3 * kPi / 2, kPi / 2, 0},
        {P(s2, -s2), -kPi / 2, kPi / 2, 1}, // negative start is clamped
        {P(1 + 5e-6, 0), 0, kPi / 2, 1},   // radius within the tolerance
        {P(1 + 2e-5, 0), 0, kPi / 2, 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(PtInArc(c.p, o, 1.0, c.start, c.end), c.expected)
            << c.p.x << "," << c.p.y << " " << c.start << ".." << c.end;
}

TEST(QVGeometryPointTests, IsSamePointIncludesTheToleranceBorder)
{
    // The comparison includes equality, which is why identical points are the same even with a
    // tolerance of 0. The tolerance comes from the argument, not from the global.
    struct { P a, b; double t; int expected; } cases[] = {
        {P(0, 0), P(0, 0), 0.0, 1},
        {P(0, 0), P(1e-5, 0), 1e-5, 1},
        {P(0, 0), P(0, -1e-5), 1e-5, 1},
        {P(0, 0), P(2e-5, 0), 1e-5, 0},
        {P(0, 0), P(0, 2e-5), 1e-5, 0},
        {P(1, 1), P(1.5, 1.5), 1.0, 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsSamePoint(c.a, c.b, c.t), c.expected);
}

TEST(QVGeometryPointTests, RayCrossingTowardsPlusXCountsVerticesOnlyForEdgesAboveTheRay)
{
    P p(0, 0);
    // An edge owns a vertex on the ray only when it rises from it. Two edges passing through the
    // ray at a shared vertex therefore count once together, and a corner that merely touches the
    // ray counts 0 or 2, so the parity stays right. Swapping the ends of an edge must not change
    // the answer.
    struct { P a, b; int expected; } cases[] = {
        {P(1, -1), P(1, 1), 1},
        {P(1, 1), P(1, -1), 1},
        {P(-1, -1), P(-1, 1), 0},  // to the left
        {P(1, 0), P(2, 0), 0},     // horizontal
        {P(1, 0), P(1, 1), 1},     // vertex at the start, edge above
        {P(1, 1), P(1, 0), 1},     // vertex at the end, edge above
        {P(1, -1), P(1, 0), 0},    // vertex, edge below
        {P(1, 0), P(1, -1), 0},
        {P(1, 1), P(1, 2), 0},     // the line crosses, the edge does not
        {P(0, -1), P(0, 1), 0},    // crossing at p itself is not to the right
    };
    for (auto& c : cases)
        EXPECT_EQ(counter_cross_liney(p, c.a, c.b), c.expected)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

TEST(QVGeometryPointTests, RayCrossingTowardsPlusYCountsVerticesOnlyForEdgesRightOfTheRay)
{
    P p(0, 0);
    // The same rule with the axes exchanged: the ray runs upwards, vertical edges count nothing,
    // and a vertex on the ray belongs to the edge that lies to its right.
    struct { P a, b; int expected; } cases[] = {
        {P(-1, 1), P(1, 1), 1},
        {P(-1, -1), P(1, -1), 0},  // below
        {P(0, 1), P(0, 2), 0},     // vertical
        {P(0, 1), P(1, 2), 1},     // vertex, edge to the right
        {P(-1, 2), P(0, 1), 0},    // vertex, edge to the left
        {P(1, 1), P(2, 1), 0},     // beyond the edge's end
    };
    for (auto& c : cases)
        EXPECT_EQ(counter_cross_linex(p, c.a, c.b), c.expected)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
}

TEST(QVGeometryPointTests, PolygonCrossingCountsIncludeTheClosingEdge)
{
    // The vertices lie on the axes, so rays along the axes pass exactly through them. From (-1, 0)
    // only (2, 0) is ahead, giving an odd count for an inside point; from (-3, 0) there are two,
    // giving an even count outside.
    Polygon diamond{P(0, -2), P(2, 0), P(0, 2), P(-2, 0)};
    EXPECT_EQ(counter_cross_Polygony(P(-3, 0), diamond), 2); // two vertices, each once
    EXPECT_EQ(counter_cross_Polygony(P(-1, 0), diamond), 1);
    EXPECT_EQ(counter_cross_Polygonx(P(-1, 0), diamond), 1);
    EXPECT_EQ(counter_cross_Polygonx(P(0, -3), diamond), 2);
    // An empty array has no last point to join to a first one, so it has to be answered before the
    // closing edge is looked at.
    EXPECT_EQ(counter_cross_Polygony(P(0, 0), CQVPointArray()), 0);
    Polygon square{P(0, 0), P(4, 0), P(4, 4), P(0, 4)};
    // Without the closing edge the count would be 1, and this outside point would look like an
    // inside one.
    EXPECT_EQ(counter_cross_Polygony(P(-1, 2), square), 2); // (0,4)-(0,0) is the closing edge
    EXPECT_EQ(counter_cross_Polygonx(P(2, -1), square), 2);
}

TEST(QVGeometryPointTests, PtOnPolygonTriesEveryEdgeAndTheClosingOne)
{
    Polygon square{P(0, 0), P(4, 0), P(4, 4), P(0, 4)};
    // (5, 0) is on the line through the bottom edge but past its end, so being collinear is not
    // enough.
    struct { P p; int expected; } cases[] = {
        {P(2, 0), 1}, {P(4, 2), 1}, {P(2, 4), 1}, {P(0, 2), 1}, // the last is the closing edge
        {P(2, 2), 0}, {P(5, 0), 0},
    };
    for (auto& c : cases)
        EXPECT_EQ(PtOnPolygon(c.p, square), c.expected) << c.p.x << "," << c.p.y;
}

TEST(QVGeometryPointTests, PtInPolygonTable)
{
    Polygon square{P(0, 0), P(4, 0), P(4, 4), P(0, 4)};
    Polygon diamond{P(0, -2), P(2, 0), P(0, 2), P(-2, 0)};
    Polygon one{P(1, 1)};
    // The notch runs from (6, 6) down to (3, 2) and up to (0, 6). At y = 4 its right flank is at x
    // = 4.5, so from (3, 4) a ray to the right meets two edges, and from (5, 4) only one.
    Polygon concave{P(0, 0), P(6, 0), P(6, 6), P(3, 2), P(0, 6)};
    // Rows point to the polygons because the arrays cannot be copied. For (2, 4 + 1e-6) a ray to
    // the right meets no edge at all, so crossing counts alone would call it outside; nearness to
    // an edge has to be considered as well.
    struct { const CQVPointArray* poly; P p; int expected; } cases[] = {
        {&square, P(2, 2), 1},
        {&square, P(5, 2), 0},
        {&square, P(2, 0), 1},          // on an edge
        {&square, P(4, 4), 1},          // corner
        {&square, P(2, 4 + 1e-6), 1},   // within the tolerance of an edge
        {&square, P(2, 4.01), 0},
        {&one, P(1, 1), 0},             // fewer than two points
        {&diamond, P(-1, 0), 1},        // level with a vertex, inside
        {&diamond, P(-3, 0), 0},        // level with two vertices, outside
        {&diamond, P(0, 3), 0},
        {&concave, P(3, 4), 0},         // in the notch
        {&concave, P(1, 1), 1},
        {&concave, P(5, 4), 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(PtInPolygon(c.p, *c.poly), c.expected) << c.p.x << "," << c.p.y;
}

TEST(QVGeometryPointTests, UnionBlockSkipsAllZeroRectangles)
{
    // A default rectangle is all zeros and means empty here. If it took part in the union, xmin
    // and ymin would stay 0 instead of becoming 1 and 2.
    QVRect2<double> r;
    UnionBlock(r, QVRect2<double>(1, 2, 3, 4));
    EXPECT_EQ(r.xmin, 1);
    EXPECT_EQ(r.ymin, 2);
    EXPECT_EQ(r.xmax, 3);
    EXPECT_EQ(r.ymax, 4);

    // The rule holds for the added rectangle as well: an empty one must not pull the bounds to the
    // origin.
    UnionBlock(r, QVRect2<double>());
    EXPECT_EQ(r.xmin, 1);
    EXPECT_EQ(r.ymax, 4);

    UnionBlock(r, QVRect2<double>(-1, 3, 2, 10));
    EXPECT_EQ(r.xmin, -1);
    EXPECT_EQ(r.ymin, 2);
    EXPECT_EQ(r.xmax, 3);
    EXPECT_EQ(r.ymax, 10);

    // A box touching the origin with one non-zero value is not empty.
    QVRect2<double> s(0, 0, 0, 1);
    // One non-zero value is enough for s to count, so xmin drops from 5 to 0 while ymax keeps its
    // 6.
    QVRect2<double> t(5, 5, 6, 6);
    UnionBlock(t, s);
    EXPECT_EQ(t.xmin, 0);
    EXPECT_EQ(t.ymax, 6);
}

TEST(QVGeometryAlgebra, EquationTable)
{
    // In the rows with two roots the larger comes first, and a double root is written to both
    // outputs. In the last row the discriminant is 4 - 4 * (1 - 1e-12), about 4e-12, so it is
    // taken as zero and gives the single root -1.
    struct { double a, b, c; int n; double x1, x2; } cases[] = {
        {1, 0, -4, 2, 2, -2},
        {1, 2, 1, 1, -1, -1},
        {1, -3, 2, 2, 2, 1},
        {2, 0, -8, 2, 2, -2},
        {1, 0, 1, 0, 99, 99}, // untouched
        {1, 2, 1 - 1e-12, 1, -1, -1}, // discriminant below the fixed 1e-10
    };
    for (auto& c : cases)
    {
        // 99 is no root in the table, so the row without roots can show that neither output was
        // written.
        double x1 = 99, x2 = 99;
        EXPECT_EQ(Equation(c.a, c.b, c.c, x1, x2), c.n) << c.a << " " << c.b << " " << c.c;
        EXPECT_NEAR(x1, c.x1, 1e-9);
        EXPECT_NEAR(x2, c.x2, 1e-9);
    }
}

TEST(QVGeometryAlgebra, CircleCircleIntersectionTable)
{
    const P untouched(77, 77);
    double h = std::sqrt(0.75);
    // The count -1 sets coinciding circles apart from those with no common point. With centres 8
    // apart and both radii 5, the chord is at x = 4 and y = sqrt(25 - 16) = 3. The order of the
    // two points is checked too: larger y first when the centres differ more in x, larger x first
    // when they differ more in y.
    struct { double x1, y1, r1, x2, y2, r2; int n; P p1, p2; } cases[] = {
        {0, 0, 1, 0, 0, 1, -1, untouched, untouched},           // the same circle
        {0, 0, 1, 5e-6, 0, 1 + 5e-6, -1, untouched, untouched}, // within the tolerance
        {0, 0, 1, 0, 0, 2, 0, untouched, untouched},            // concentric
        {0, 0, 1, 5, 0, 1, 0, untouched, untouched},            // apart
        {0, 0, 1, 2, 0, 1, 1, P(1, 0), untouched},              // tangent
        {0, 0, 1, 1, 0, 1, 2, P(0.5, h), P(0.5, -h)},           // centres differ more in x
        {0, 0, 1, 0, 1, 1, 2, P(h, 0.5), P(-h, 0.5)},           // centres differ more in y
        {0, 0, 1, 0, 0.5, 0.2, 0, untouched, untouched},        // one inside the other
        {0, 0, 5, 8, 0, 5, 2, P(4, 3), P(4, -3)},
    };
    for (auto& c : cases)
    {
        // Both outputs are reset for each row, so a point left from the row before cannot pass as
        // a result.
        P p1 = untouched, p2 = untouched;
        EXPECT_EQ(Circle_Circle_Intersection(c.x1, c.y1, c.r1, c.x2, c.y2, c.r2, p1, p2), c.n)
            << c.x2 << "," << c.y2 << "," << c.r2;
        EXPECT_NEAR(p1.x, c.p1.x, 1e-9);
        EXPECT_NEAR(p1.y, c.p1.y, 1e-9);
        EXPECT_NEAR(p2.x, c.p2.x, 1e-9);
        EXPECT_NEAR(p2.y, c.p2.y, 1e-9);
    }
}

TEST(QVGeometryAlgebra, CircleLineIntersectionTable)
{
    const P untouched(77, 77);
    double h = std::sqrt(0.75);
    double s2 = std::sqrt(0.5);
    // Unlike the tangent case of two circles, which leaves the second point alone, a tangent line
    // writes its one point to both outputs.
    struct { double x1, y1, x2, y2; int n; P p1, p2; } cases[] = {
        {-2, 0, 2, 0, 2, P(1, 0), P(-1, 0)},         // horizontal: solved for x
        {0.5, -3, 0.5, 3, 2, P(0.5, h), P(0.5, -h)}, // vertical: solved for y
        {-1, 1, 1, 1, 1, P(0, 1), P(0, 1)},          // tangent: both points the root
        {-1, 2, 1, 2, 0, untouched, untouched},      // misses
        {1, 1, 1, 1, 0, untouched, untouched},       // not a line
        {5, 5, 6, 6, 2, P(s2, s2), P(-s2, -s2)},     // the infinite line through the points
    };
    for (auto& c : cases)
    {
        P p1 = untouched, p2 = untouched;
        EXPECT_EQ(Circle_Line_Intersection(0, 0, 1, c.x1, c.y1, c.x2, c.y2, p1, p2), c.n)
            << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
        EXPECT_NEAR(p1.x, c.p1.x, 1e-9);
        EXPECT_NEAR(p1.y, c.p1.y, 1e-9);
        EXPECT_NEAR(p2.x, c.p2.x, 1e-9);
        EXPECT_NEAR(p2.y, c.p2.y, 1e-9);
    }
}

TEST(QVGeometryArrays, IsNumInArrayLooksAtTheFirstNElementsOnly)
{
    CArray<int, int> a;
    a.Add(5);
    a.Add(7);
    a.Add(5);
    // 5 is stored at 0 and at 2, and the first index is returned. 7 is not found when n is 1, and
    // a count of zero or less finds nothing.
    struct { int n, value, expected; } cases[] = {
        {3, 5, 0}, {3, 7, 1}, {1, 7, -1}, {0, 5, -1}, {-1, 5, -1}, {3, 9, -1}, {2, 7, 1},
    };
    for (auto& c : cases)
        EXPECT_EQ(IsNumInArray(a, c.n, c.value), c.expected) << c.n << " " << c.value;
}

TEST(QVGeometryQuickSelect, CompareFunctionsApplyTheOperatorLeftToRight)
{
    // The rows fix the operator numbers: 0 is <, 1 is <=, 2 is >, 3 is >=, 4 is equal and 5 is not
    // equal. A number outside that range answers 0 whatever the operands are.
    struct { int op; int l, r; int expected; } ints[] = {
        {0, 1, 2, 1}, {0, 2, 2, 0}, {1, 2, 2, 1}, {1, 3, 2, 0}, {2, 3, 2, 1}, {2, 2, 2, 0},
        {3, 2, 2, 1}, {3, 1, 2, 0}, {4, 2, 2, 1}, {4, 1, 2, 0}, {5, 1, 2, 1}, {5, 2, 2, 0},
        {6, 1, 2, 0}, {-1, 1, 2, 0},
    };
    for (auto& c : ints)
        EXPECT_EQ(QVCompareInt(c.op, c.l, c.r), c.expected) << c.op << " " << c.l << " " << c.r;

    // Equality allows a difference of 1e-10, so 1.0 and 1.0 + 1e-11 are equal and at the same time
    // answer yes to <.
    struct { int op; double l, r; int expected; } doubles[] = {
        {4, 1.0, 1.0 + 1e-11, 1}, {5, 1.0, 1.0 + 1e-11, 0}, {4, 1.0, 1.0 + 1e-9, 0}, {5, 1.0, 1.0 + 1e-9, 1},
        {0, 1.0, 1.0 + 1e-11, 1}, // < is direct, not within g_zero
        {1, 1.0, 1.0, 1}, {2, 2.0, 1.0, 1}, {3, 1.0, 2.0, 0}, {7, 1.0, 1.0, 0},
    };
    for (auto& c : doubles)
        EXPECT_EQ(QVCompareDouble(c.op, c.l, c.r), c.expected) << c.op << " " << c.l << " " << c.r;

    // As a signed char the byte 0xBA would be -70 and sort before 'z', which is 122; compared
    // unsigned it is 186 and sorts after it.
    struct { int op; const char* l; const char* r; int expected; } strings[] = {
        {0, "A", "a", 1}, // upper case sorts first
        {2, "a", "A", 1}, {4, "abc", "abc", 1}, {4, "abc", "ABC", 0}, {5, "abc", "abd", 1},
        {1, "ab", "abc", 1}, {3, "abc", "ab", 1},
        {0, "z", "\xBA\xDA", 1}, // bytes compare unsigned: CP936 lead bytes sort after ASCII
        {4, "", "", 1}, {9, "a", "a", 0},
    };
    for (auto& c : strings)
        EXPECT_EQ(QVCompareString(c.op, c.l, c.r), c.expected) << c.op << " " << c.l << " " << c.r;
}

TEST(QVGeometryActiveObjects, AreNullWithoutAFrame)
{
    // The test creates no frame window, so both getters have to answer null instead of reaching
    // through a missing frame.
    EXPECT_EQ(g_GetActiveView(), nullptr);
    EXPECT_EQ(g_GetActiveDocument(), nullptr);
}
