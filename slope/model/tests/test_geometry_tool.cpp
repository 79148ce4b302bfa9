// The geometry tool: one table per operation, from the frame clip to the
// descending test, and degenerate inputs that must not give NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QVGeometryTool.h"

namespace
{
typedef QVPoint2<double> P;

const double kPi = 3.14159265358979323846;

// Owns the lines of one test and hands out lists of them.
struct Lines
{
    // The list holds bare pointers, so the lines live behind unique_ptr: the vector may move its
    // pointers as it grows, but the lines stay at their addresses. Declared before the list, this
    // member is destroyed after it.
    std::vector<std::unique_ptr<CQVLine>> owned;
    CQVDrwList list;

    // Adds at the tail, so the order of calls is the order of the chain. The returned pointer is
    // good for as long as this Lines object lives; the caller must not delete it.
    CQVLine* add(P a, P b)
    {
        owned.push_back(std::make_unique<CQVLine>());
        CQVLine* l = owned.back().get();
        l->FromPoint(a);
        l->ToPoint(b);
        list.AddTail(l);
        return l;
    }
};

// The tolerance is absolute, 1e-9 per coordinate. Both checks are non-fatal, so one wrong point
// reports x and y together, with the case named by what.
void ExpectPoint(const P& got, const P& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-9) << what;
    EXPECT_NEAR(got.y, want.y, 1e-9) << what;
}
} // namespace

// The frame is the unit square. A refused line must come back unchanged, so ca and cb repeat a and
// b in the FALSE rows. The line past the top-left corner reaches y = 1 at x = -0.7 and x = 0 at y
// of about 2.17, so it misses the frame although its bounding box overlaps it.
TEST(GeometryTool, FrameClip)
{
    struct Case
    {
        const char* what;
        P a, b;
        BOOL inside;
        P ca, cb; // the line afterwards
    } cases[] = {
        {"on the bottom edge: the first test is strict", {0, 0}, {1, 0}, FALSE, {0, 0}, {1, 0}},
        {"touching a corner only", {-1, 2}, {0, 1}, FALSE, {-1, 2}, {0, 1}},
        {"wholly inside", {0.2, 0.2}, {0.8, 0.5}, TRUE, {0.2, 0.2}, {0.8, 0.5}},
        {"passes outside the top-left corner", {-1, 0.5}, {0.5, 3}, FALSE, {-1, 0.5}, {0.5, 3}},
        {"vertical across the bottom", {0.5, -1}, {0.5, 0.5}, TRUE, {0.5, 0}, {0.5, 0.5}},
        {"horizontal across the left", {-1, 0.5}, {0.5, 0.5}, TRUE, {0, 0.5}, {0.5, 0.5}},
        {"diagonal through two corners", {-1, -1}, {2, 2}, TRUE, {0, 0}, {1, 1}},
        {"end outside the right, start inside", {0.5, 0.5}, {3, 0.5}, TRUE, {0.5, 0.5}, {1, 0.5}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        CQVLine line;
        line.FromPoint(c.a);
        line.ToPoint(c.b);
        // The clip moves the ends of the line it is given, which is why a new line is built per
        // case and its ends are read after the call.
        EXPECT_EQ(tool.IsCurveInsideFrame(P(0, 0), P(1, 1), &line), c.inside) << c.what;
        ExpectPoint(line.FromPoint(), c.ca, c.what);
        ExpectPoint(line.ToPoint(), c.cb, c.what);
    }
}

// The points stand for infinite lines, not segments. In the last row B spans y from 0 to 1, yet
// the crossing at (2, 3) counts; the coincident row gives 2 though its two point pairs do not
// touch. Results are 0 for parallel, 1 for one point and 2 for the same line.
TEST(GeometryTool, IntersectLines)
{
    struct Case
    {
        const char* what;
        P p1, p2, p3, p4;
        int result;
        // Compared only when result is 1; the other rows leave it empty.
        P at;
    } cases[] = {
        {"crossing diagonals", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 1, {1, 1}},
        {"parallel", {0, 0}, {2, 1}, {0, 1}, {2, 2}, 0, {}},
        {"coincident", {0, 0}, {2, 1}, {4, 2}, {6, 3}, 2, {}},
        {"two verticals, same x", {1, 0}, {1, 5}, {1, 7}, {1, 9}, 2, {}},
        {"two verticals, different x", {1, 0}, {1, 5}, {2, 0}, {2, 5}, 0, {}},
        {"A vertical", {1, -5}, {1, 5}, {0, 0}, {2, 2}, 1, {1, 1}},
        {"B vertical", {0, 3}, {4, 3}, {2, 0}, {2, 1}, 1, {2, 3}},
    };
    for (const Case& c : cases)
    {
        // A marker no case can produce, so an unwanted write to the output shows up when the
        // result is 0 or 2.
        P out(-99, -99);
        EXPECT_EQ(CQVGeometryTool::IntersectLines(c.p1, c.p2, c.p3, c.p4, &out), c.result) << c.what;
        if (c.result == 1)
            ExpectPoint(out, c.at, c.what);
        else
            ExpectPoint(out, P(-99, -99), c.what); // written only for one point
    }
}

// Same result codes as IntersectLines, but limited to the segments. In the fifth row the infinite
// lines meet at (3, 3), which lies on the first segment but before the second one starts at x = 6,
// so the result is 0. End points belong to a segment: a T-junction or a shared end counts as one
// point.
TEST(GeometryTool, IntersectCurves)
{
    struct Case
    {
        const char* what;
        P a1, a2, b1, b2;
        int result;
        P at;
    } cases[] = {
        {"T-junction: an end on the other's interior", {0, 0}, {10, 0}, {4, 0}, {4, 5}, 1, {4, 0}},
        {"shared end point", {0, 0}, {10, 0}, {10, 0}, {12, 3}, 1, {10, 0}},
        {"crossing", {0, 0}, {10, 10}, {0, 10}, {10, 0}, 1, {5, 5}},
        {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, 2, {}},
        {"lines meet beyond the segments", {0, 0}, {4, 4}, {6, 0}, {10, -4}, 0, {}},
        {"boxes apart", {0, 0}, {1, 1}, {5, 5}, {6, 7}, 0, {}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        Lines l;
        CQVLine* a = l.add(c.a1, c.a2);
        CQVLine* b = l.add(c.b1, c.b2);
        P out;
        EXPECT_EQ(tool.IntersectCurves(a, b, &out), c.result) << c.what;
        if (c.result == 1)
            ExpectPoint(out, c.at, c.what);
    }
    // Boxes touching, or apart by less than g_zero, overlap.
    EXPECT_TRUE(tool.SegmentBoxesOverlap(P(0, 0), P(1, 1), P(1, 1), P(2, 3)));
    // A gap of 1e-12 still counts as touching while 1e-6 in the next check does not, so the
    // tolerance has to stay between the two.
    EXPECT_TRUE(tool.SegmentBoxesOverlap(P(0, 0), P(1, 1), P(1 + 1e-12, 0), P(2, 3)));
    EXPECT_FALSE(tool.SegmentBoxesOverlap(P(0, 0), P(1, 1), P(1 + 1e-6, 0), P(2, 3)));
}

// Merging needs a shared stretch, not just a shared end point. The result is the distinct end
// points in ascending order, by x or, on a vertical line, by y: (1,0)-(1,6) with (1,8)-(1,4) gives
// y = 0, 4, 6, 8. The direction in which either segment is drawn has no effect.
TEST(GeometryTool, MergeCollinearSegments)
{
    struct Case
    {
        const char* what;
        P p1, p2, p3, p4;
        BOOL merged;
        // Empty in the FALSE row, and the size check below enforces it: a refused merge leaves no
        // points behind, not even the one put in beforehand.
        std::vector<P> points;
    } cases[] = {
        {"share only an end point", {0, 0}, {5, 0}, {5, 0}, {9, 0}, FALSE, {}},
        {"identical", {0, 0}, {5, 0}, {5, 0}, {0, 0}, TRUE, {{0, 0}, {5, 0}}},
        {"A starts first, B ends later", {0, 0}, {5, 0}, {3, 0}, {9, 0}, TRUE, {{0, 0}, {3, 0}, {5, 0}, {9, 0}}},
        {"B inside A", {9, 0}, {0, 0}, {3, 0}, {5, 0}, TRUE, {{0, 0}, {3, 0}, {5, 0}, {9, 0}}},
        {"same start, A ends later", {0, 0}, {9, 0}, {0, 0}, {4, 0}, TRUE, {{0, 0}, {4, 0}, {9, 0}}},
        {"B starts first, same end", {2, 0}, {9, 0}, {0, 0}, {9, 0}, TRUE, {{0, 0}, {2, 0}, {9, 0}}},
        {"vertical: keyed by y", {1, 0}, {1, 6}, {1, 8}, {1, 4}, TRUE, {{1, 0}, {1, 4}, {1, 6}, {1, 8}}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        CQVPointArray out;
        P junk(42, 42);
        out.Add(junk); // emptied first
        EXPECT_EQ(tool.MergeCollinearSegments(c.p1, c.p2, c.p3, c.p4, out), c.merged) << c.what;
        // Fatal on purpose: the loop indexes c.points by the size of out, so a longer result would
        // read past its end. It also ends the whole test, skipping the remaining cases.
        ASSERT_EQ(out.GetSize(), (int)c.points.size()) << c.what;
        for (int i = 0; i < out.GetSize(); ++i)
            ExpectPoint(out[i], c.points[i], c.what);
    }
}

// In the sort by x, duplicates are judged by x alone: (1 + 1e-12, 7) is dropped beside (1, 2)
// although their y differ by 5. When the first and last points share x the key becomes y, from
// high to low, the reverse of the vertical order MergeCollinearSegments returns.
TEST(GeometryTool, SortAndMergePoints)
{
    struct Case
    {
        const char* what;
        std::vector<P> in, out;
    } cases[] = {
        {"by x ascending, duplicates dropped", {{5, 1}, {1, 2}, {3, 0}, {1 + 1e-12, 7}, {9, 9}},
         {{1, 2}, {3, 0}, {5, 1}, {9, 9}}},
        {"first and last share x: by y from the top down", {{2, 1}, {2, 8}, {2, 3}, {2, 8}, {2, 0}},
         {{2, 8}, {2, 3}, {2, 1}, {2, 0}}},
        {"one point", {{4, 4}}, {{4, 4}}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        CQVPointArray a;
        // The cast is needed because Add does not accept a const point.
        for (const P& p : c.in)
            a.Add(const_cast<P&>(p));
        tool.SortAndMergePoints(a);
        ASSERT_EQ(a.GetSize(), (int)c.out.size()) << c.what;
        for (int i = 0; i < a.GetSize(); ++i)
            ExpectPoint(a[i], c.out[i], c.what);
    }
}

// Angles run counter-clockwise from the positive x axis in the half-open range from 0 to 2π, so
// (1, -1) gives 1.75π and not -π/4. Two equal points have no direction and must give 0.
TEST(GeometryTool, DistancesAndDirections)
{
    CQVGeometryTool tool;
    EXPECT_DOUBLE_EQ(tool.PointDistance(P(0, 0), P(3, 4)), 5.0);
    struct Case
    {
        P p, q;
        double angle;
    } cases[] = {
        {{0, 0}, {1, 0}, 0},           {{1, 0}, {0, 0}, kPi},          {{0, 0}, {0, 2}, kPi / 2},
        {{0, 0}, {0, -2}, 1.5 * kPi},  {{0, 0}, {1, -1}, 1.75 * kPi},  {{3, 3}, {3, 3}, 0.0},
    };
    for (const Case& c : cases)
    {
        const double a = tool.DirectionAngle(c.p, c.q);
        EXPECT_FALSE(std::isnan(a));
        EXPECT_NEAR(a, c.angle, 1e-12) << c.p.x << "," << c.p.y << " -> " << c.q.x << "," << c.q.y;
        EXPECT_GE(a, 0.0);
        // Strict, so a direction along positive x has to come out as 0 and never as a full turn.
        EXPECT_LT(a, 2 * kPi);
    }
}

// Compares pointers, not coordinates: the same line objects must remain in the list, in opposite
// order. FindIndex counts from zero, so index 1 is the middle line, which keeps its place.
TEST(GeometryTool, ReverseList)
{
    Lines l;
    CQVLine* a = l.add(P(0, 0), P(1, 0));
    CQVLine* b = l.add(P(1, 0), P(2, 0));
    CQVLine* c = l.add(P(2, 0), P(3, 0));
    CQVGeometryTool().ReverseList(l.list);
    ASSERT_EQ(l.list.GetCount(), 3);
    EXPECT_EQ(l.list.GetHead(), c);
    EXPECT_EQ(l.list.GetAt(l.list.FindIndex(1)), b);
    EXPECT_EQ(l.list.GetTail(), a);
}

// Each line of the chain ends up running left to right; a vertical line
// continues from where the chain has got to, the first one included.
TEST(GeometryTool, OrientLinesLeftToRight)
{
    struct Case
    {
        const char* what;
        // Pairs of from and to points. In the downward row the first line is turned to
        // (5,10)-(5,20) because the next one starts at (5,20); in the last row the chain has
        // reached (10,20), so the step is turned to run down from there.
        std::vector<std::pair<P, P>> drawn, oriented;
    } cases[] = {
        {"drawn right to left",
         {{{40, 10}, {25, 10}}, {{25, 10}, {15, 20}}, {{15, 20}, {0, 20}}},
         {{{25, 10}, {40, 10}}, {{15, 20}, {25, 10}}, {{0, 20}, {15, 20}}}},
        {"vertical first line drawn upward, away from the origin",
         {{{5, 10}, {5, 20}}, {{5, 20}, {15, 20}}, {{15, 20}, {25, 10}}},
         {{{5, 10}, {5, 20}}, {{5, 20}, {15, 20}}, {{15, 20}, {25, 10}}}},
        {"vertical first line drawn downward",
         {{{5, 20}, {5, 10}}, {{5, 20}, {15, 20}}},
         {{{5, 10}, {5, 20}}, {{5, 20}, {15, 20}}}},
        {"vertical step in the middle, drawn against the chain",
         {{{0, 20}, {10, 20}}, {{10, 10}, {10, 20}}, {{10, 10}, {20, 10}}},
         {{{0, 20}, {10, 20}}, {{10, 20}, {10, 10}}, {{10, 10}, {20, 10}}}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        Lines l;
        // Remembers the lines in the order they were added, so the checks below do not depend on
        // the list's order after the call.
        std::vector<CQVLine*> lines;
        for (const auto& seg : c.drawn)
            lines.push_back(l.add(seg.first, seg.second));
        tool.OrientLinesLeftToRight(l.list);
        for (size_t i = 0; i < lines.size(); ++i)
        {
            ExpectPoint(lines[i]->FromPoint(), c.oriented[i].first, c.what);
            ExpectPoint(lines[i]->ToPoint(), c.oriented[i].second, c.what);
        }
    }
}

// PointAtDistance returns the index of the line it stops on. A distance at a joint belongs to the
// earlier line: 15 gives index 0. A negative distance gives the chain's start and index 0; one
// past the end gives the last point and the number of lines, 3.
TEST(GeometryTool, WalkingAlongTheOutline)
{
    // Ground (0,20)-(15,20)-(25,10)-(40,10): lengths 15, 10√2, 15.
    Lines l;
    l.add(P(0, 20), P(15, 20));
    l.add(P(15, 20), P(25, 10));
    l.add(P(25, 10), P(40, 10));
    const double slope = 10 * std::sqrt(2.0);
    const double total = 30 + slope;

    struct Case
    {
        double s;
        int index;
        P at;
    } cases[] = {
        {-3, 0, {0, 20}},
        {0, 0, {0, 20}},
        {15, 0, {15, 20}},
        {15 + slope / 2, 1, {20, 15}},
        {total, 2, {40, 10}},
        {total + 5, 3, {40, 10}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        P out(-1, -1);
        EXPECT_EQ(tool.PointAtDistance(c.s, &out, l.list), c.index) << "s = " << c.s;
        ExpectPoint(out, c.at, "PointAtDistance");
        // The two walks are inverse on a chain ordered left to right.
        if (c.s >= 0 && c.s <= total)
        {
            // Starts at a value outside the tested distances, so a call that returns TRUE without
            // writing would still fail.
            double back = -1;
            EXPECT_TRUE(tool.DistanceAlongLines(out, &back, l.list));
            EXPECT_NEAR(back, c.s, 1e-9);
        }
    }
    // The ground at x = 20 lies at y = 15, so (20, 30) is off the outline: the call must return
    // FALSE and leave the output alone.
    double untouched = 123;
    EXPECT_FALSE(tool.DistanceAlongLines(P(20, 30), &untouched, l.list));
    EXPECT_EQ(untouched, 123);
}

// Zero-length lines and empty lists give no NaN and write nothing false.
TEST(GeometryTool, WalkingDegenerateChains)
{
    CQVGeometryTool tool;
    CQVDrwList empty;
    P out(7, 7);
    // -1 tells an empty list apart from index 0, for positive and negative distances alike.
    EXPECT_EQ(tool.PointAtDistance(2.0, &out, empty), -1);
    EXPECT_EQ(tool.PointAtDistance(-1.0, &out, empty), -1);
    ExpectPoint(out, P(7, 7), "empty list writes nothing");

    Lines l;
    l.add(P(0, 0), P(0, 0)); // zero length
    l.add(P(0, 0), P(4, 0));
    l.add(P(4, 0), P(4, 0)); // zero length
    l.add(P(4, 0), P(4, 3));
    // Index 1, not 0: a zero-length line at the head is stepped over even at distance 0.
    EXPECT_EQ(tool.PointAtDistance(0.0, &out, l.list), 1);
    ExpectPoint(out, P(0, 0), "s = 0 past a zero-length head");
    // 0 + 4 + 0 uses up the first three lines, and the remaining 1 runs up the last one to (4, 1).
    EXPECT_EQ(tool.PointAtDistance(5.0, &out, l.list), 3);
    ExpectPoint(out, P(4, 1), "beyond a zero-length middle line");
    EXPECT_FALSE(std::isnan(out.x) || std::isnan(out.y));

    Lines zeros;
    zeros.add(P(2, 2), P(2, 2));
    // The chain has length 0, so 1.0 is past its end: the index is the line count, as for any
    // distance beyond the chain.
    EXPECT_EQ(tool.PointAtDistance(1.0, &out, zeros.list), 1);
    ExpectPoint(out, P(2, 2), "only a zero-length line");
}

// Of the two circles through both points, the one with its centre above the chord is wanted,
// whichever way the chord is drawn. With too small a radius the centre falls on the chord's
// mid-point: for (0,0)-(8,4) and radius 1 the radicand 1 - 20 is taken as 0, giving (4, 2).
TEST(GeometryTool, UpperCircleCentre)
{
    struct Case
    {
        const char* what;
        P p1, p2;
        double r;
        P centre;
    } cases[] = {
        // 3-4-5 triangles: |(3,4)-(0,0)| = |(3,4)-(6,0)| = 5.
        {"horizontal chord", {0, 0}, {6, 0}, 5, {3, 4}},
        // Half chord √20, rise √(25 - 20) = √5 along (-1, 2)/√5: (4,2) + (-1,2).
        {"slanted chord", {0, 0}, {8, 4}, 5, {3, 4}},
        {"slanted chord drawn backwards", {8, 4}, {0, 0}, 5, {3, 4}},
        // Radius below half the chord: the radicand is clamped, no NaN.
        {"horizontal, radius too small", {0, 0}, {6, 0}, 1, {3, 0}},
        {"slanted, radius too small", {0, 0}, {8, 4}, 1, {4, 2}},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        const P got = tool.UpperCircleCentre(c.p1, c.p2, c.r);
        EXPECT_FALSE(std::isnan(got.x) || std::isnan(got.y)) << c.what;
        ExpectPoint(got, c.centre, c.what);
    }
}

// A single line is judged by its left and right ends however it is drawn, except a vertical one,
// where the drawing direction decides. A chain compares the mid-points of its first and last
// lines, for example (7.5, 20) and (32.5, 10). Level ends and an empty list count as descending.
TEST(GeometryTool, IsDescendingToRight)
{
    struct Case
    {
        const char* what;
        std::vector<std::pair<P, P>> lines;
        BOOL descending;
    } cases[] = {
        {"empty", {}, TRUE},
        {"one line falling to the right", {{{0, 20}, {40, 10}}}, TRUE},
        {"the same line drawn right to left", {{{40, 10}, {0, 20}}}, TRUE},
        {"one line rising", {{{40, 20}, {0, 10}}}, FALSE},
        {"vertical drawn upward", {{{5, 0}, {5, 9}}}, FALSE},
        {"vertical drawn downward", {{{5, 9}, {5, 0}}}, TRUE},
        {"chain: last mid-point lower", {{{0, 20}, {15, 20}}, {{15, 20}, {25, 10}}, {{25, 10}, {40, 10}}}, TRUE},
        {"chain: last mid-point higher", {{{0, 10}, {15, 10}}, {{15, 10}, {25, 20}}, {{25, 20}, {40, 20}}}, FALSE},
        {"chain: level ends", {{{0, 10}, {10, 10}}, {{10, 10}, {20, 10}}}, TRUE},
    };
    CQVGeometryTool tool;
    for (const Case& c : cases)
    {
        Lines l;
        for (const auto& seg : c.lines)
            l.add(seg.first, seg.second);
        EXPECT_EQ(tool.IsDescendingToRight(l.list), c.descending) << c.what;
    }
}
