// The line object: intersections, trimming, extending, offsetting, mirroring,
// dividing, snapping, hit tests, sameness and its quick-select answers. The
// expected coordinates are worked out by hand in each row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QVLine.h"

// Checks the line object by building short lines, calling one operation on each and comparing the
// end points that come out. Operations that replace a line, such as trimming and dividing, return
// a list of new pieces and mark the source as deleted without destroying it; moving, scaling and
// extending change a line in place. Returned lists and copies are freed by the tests, while
// cutters and boundaries stay owned by the test that made them. A small recording class derived
// from the common base plays a type the line does not know. Tests that need display texts first
// call the registration function declared here.
void QVTestRegisterObjectStrings(); // test_drwgeneral.cpp

namespace
{

using P = QVPoint2<double>;

// The order of the ends matters to the tests: pieces from trimming and dividing are expected in
// the direction from the from point to the to point. The caller owns the line, so it must outlive
// any list that is given its raw pointer.
std::unique_ptr<CQVLine> MakeLine(double x0, double y0, double x1, double y1)
{
    auto line = std::make_unique<CQVLine>();
    line->FromPoint(x0, y0);
    line->ToPoint(x1, y1);
    return line;
}

// The margin of 1e-9 is far tighter than the global tolerance of 1e-5, so a coordinate that is
// merely the same within that tolerance still fails. The text names the table row in the failure
// message.
void ExpectPoint(const P& actual, double x, double y, const char* what)
{
    EXPECT_NEAR(actual.x, x, 1e-9) << what;
    EXPECT_NEAR(actual.y, y, 1e-9) << what;
}

// Takes the base pointer because that is what the operations return. The class is checked before
// the static_cast, which would not notice a wrong type. An ASSERT in here leaves only this helper;
// the calling test runs on.
void ExpectLine(CQVDrwGeneral* object, double x0, double y0, double x1, double y1, const char* what)
{
    ASSERT_NE(object, nullptr) << what;
    ASSERT_TRUE(object->IsKindOf(RUNTIME_CLASS(CQVLine))) << what;
    const CQVLine* line = static_cast<const CQVLine*>(object);
    ExpectPoint(line->FromPoint(), x0, y0, what);
    ExpectPoint(line->ToPoint(), x1, y1, what);
}

// Frees the objects before the list, since the list holds plain pointers. Null is accepted because
// a trim that removes nothing returns it. Lists of cutters must not be passed in, as their objects
// belong to the test.
void FreeList(CQVDrwList* list)
{
    if (!list)
        return;
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

// Settings with world pick and snap sizes, as the view derives them.
tagQVDRAWSETTING Settings(double pick, double aperture)
{
    tagQVDRAWSETTING ds;
    ds.SizeInfo.dPickSize = pick;
    ds.SizeInfo.dApertureSize = aperture;
    return ds;
}

} // namespace

// ---------------------------------------------------------------- intersections

TEST(Line, IntersectWithHonoursTheExtendOption)
{
    struct Case
    {
        const char* what;
        P a0, a1, b0, b1;
        // Bit 1 lets the line being asked run on past its ends, bit 2 does so for the argument,
        // and 3 covers both. The rows with one line too short pass only when the bit of that very
        // line is set.
        int extend;
        int expected;
        // Kept apart from the count, because a crossing outside the bounds returns 0 and still
        // writes the point, while parallel lines write nothing. Callers have to go by the count,
        // not by the output.
        bool pointWritten;
        P point;
    } cases[] = {
        // the diagonals of the square (0,0)-(2,2) meet at (1,1)
        {"crossing, bounded", {0, 0}, {2, 2}, {0, 2}, {2, 0}, 0, 1, true, {1, 1}},
        // b would reach a only beyond its own end: point (1,1) written anyway
        {"other too short, bounded", {0, 0}, {2, 2}, {0, 2}, {0.5, 1.5}, 0, 0, true, {1, 1}},
        {"other too short, other unbounded", {0, 0}, {2, 2}, {0, 2}, {0.5, 1.5}, 2, 1, true, {1, 1}},
        {"other too short, only this unbounded", {0, 0}, {2, 2}, {0, 2}, {0.5, 1.5}, 1, 0, true, {1, 1}},
        // this line (0,0)-(0.5,0.5) reaches (1,1) only when extended
        {"this too short, this unbounded", {0, 0}, {0.5, 0.5}, {0, 2}, {2, 0}, 1, 1, true, {1, 1}},
        {"this too short, other unbounded", {0, 0}, {0.5, 0.5}, {0, 2}, {2, 0}, 2, 0, true, {1, 1}},
        {"both too short, both unbounded", {0, 0}, {0.5, 0.5}, {0, 2}, {0.5, 1.5}, 3, 1, true, {1, 1}},
        {"meeting at an end point counts", {0, 0}, {1, 1}, {1, 1}, {2, 0}, 0, 1, true, {1, 1}},
        {"parallel, bounded", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 0, 0, false, {}},
        {"parallel, both unbounded", {0, 0}, {1, 0}, {0, 1}, {1, 1}, 3, 0, false, {}},
        {"collinear", {0, 0}, {1, 0}, {2, 0}, {3, 0}, 3, 0, false, {}},
    };
    for (const Case& c : cases)
    {
        auto a = MakeLine(c.a0.x, c.a0.y, c.a1.x, c.a1.y);
        auto b = MakeLine(c.b0.x, c.b0.y, c.b1.x, c.b1.y);
        // The start value lies far from all expected crossings, so the parallel rows can prove
        // that the point was left alone.
        P out(-99, -99);
        EXPECT_EQ(a->IntersectWith(b.get(), c.extend, &out, 4), c.expected) << c.what;
        if (c.pointWritten)
            ExpectPoint(out, c.point.x, c.point.y, c.what);
        else
            ExpectPoint(out, -99, -99, c.what);
    }
}

namespace
{
// A class the line does not know (as an arc is): records how it is asked and
// answers with its own points; with deferBack it asks the line in turn, as a
// class would that does not know lines either.
class Other : public CQVDrwGeneral
{
public:
    std::vector<P> points;
    // When set, the object answers nothing itself and passes the question back, which makes two
    // classes hand the same pair to each other.
    bool deferBack = false;
    int calls = 0;
    CQVDrwGeneral* askedWith = nullptr;
    // They start at -1 so that not having been asked can be told from being asked with option 0.
    int askedExtend = -1, askedMax = -1;

    // The arguments are recorded before anything else, so askedExtend keeps the option exactly as
    // the line passed it, even when it is swapped afterwards.
    int IntersectWith(CQVDrwGeneral* other, int extend, P* out, int max) override
    {
        ++calls;
        askedWith = other;
        askedExtend = extend;
        askedMax = max;
        if (deferBack)
        {
            // The option is relative to the object being asked. When the roles are exchanged, 1
            // and 2 have to change places, while 0 and 3 stay the same.
            SwapExtendOption(extend);
            return other->IntersectWith(this, extend, out, max);
        }
        // Stops at the room the caller has offered, so a short output array is not overrun however
        // many points are set.
        int n = 0;
        for (const P& p : points)
            if (n < max)
                out[n++] = p;
        return n;
    }
};
} // namespace

TEST(Line, IntersectWithAnUnknownClassAsksTheOtherObjectWithTheOptionMirrored)
{
    auto line = MakeLine(0, 0, 1, 1);
    // Each pair is the option given to the line and the one that must arrive at the other object.
    // 1 becomes 2, because what was this line is the argument in the second call.
    const int cases[][2] = {{0, 0}, {1, 2}, {2, 1}, {3, 3}};
    for (const auto& c : cases)
    {
        // A new object for each option keeps the recorded values of the row before from passing
        // the checks.
        Other other;
        other.points = {P(0.5, 0.5)};
        P out[3];
        EXPECT_EQ(line->IntersectWith(&other, c[0], out, 3), 1) << "option " << c[0];
        EXPECT_EQ(other.askedWith, line.get());
        EXPECT_EQ(other.askedExtend, c[1]) << "option " << c[0];
        EXPECT_EQ(other.askedMax, 3);
        ExpectPoint(out[0], 0.5, 0.5, "the other's answer");
    }

    // Two classes that both hand the pair over end with no intersection.
    Other deferring;
    // Without a stop the two objects would call each other until the stack ran out. The limit of
    // 10 calls proves that it ends without tying the test to an exact depth.
    deferring.deferBack = true;
    P out;
    EXPECT_EQ(line->IntersectWith(&deferring, 0, &out, 1), 0);
    EXPECT_LT(deferring.calls, 10);
    EXPECT_EQ(line->IntersectWith(&deferring, 0, &out, 1), 0) << "and the next call works alike";

    EXPECT_EQ(line->IntersectWith(line.get(), 0, &out, 0), 0) << "no room for a point";
}

// Cuts at the line's own ends remove nothing: no piece that is a single point
// is made, and a trim that would leave only such pieces changes nothing.
TEST(Line, TrimMakesNoPieceThatIsASinglePoint)
{
    struct Case
    {
        const char* what;
        // A cut at 10 - 1e-12 would leave a piece of length 1e-12, which has to count as a single
        // point. With cuts at 4 and 10 and the pick at 7, the part from 4 to 10 goes and the
        // remainder at 10 has no length, so only 0 to 4 is returned.
        std::vector<P> cuts; // points the cutter reports on (0,0)-(10,0)
        double pickX;
        // An empty list stands for a null result, and then the line must also be unmarked and
        // unchanged.
        std::vector<std::vector<double>> pieces; // x0, x1 of each piece; none: NULL
    } cases[] = {
        {"two cutters meeting at the to point", {{10, 0}, {10, 0}}, 5, {}},
        {"two cutters meeting at the from point", {{0, 0}, {0, 0}}, 5, {}},
        {"a cut just short of the end by rounding", {{10 - 1e-12, 0}}, 5, {}},
        {"interior cut, pick towards a cut at the to point", {{4, 0}, {10, 0}}, 7, {{0, 4}}},
        {"interior cut, pick towards a cut at the from point", {{0, 0}, {6, 0}}, 3, {{6, 10}}},
    };
    tagQVDRAWSETTING ds;
    for (const Case& c : cases)
    {
        auto line = MakeLine(0, 0, 10, 0);
        // The cutter lives on the stack and the list only points to it, so this list is never
        // handed to FreeList.
        Other cutter;
        cutter.points = c.cuts;
        CQVDrwList cutters;
        cutters.AddTail(&cutter);
        CQVDrwList* pieces = line->Trim(&cutters, P(c.pickX, 0), ds);
        if (c.pieces.empty())
        {
            EXPECT_EQ(pieces, nullptr) << c.what;
            EXPECT_FALSE(line->IsDeleted()) << c.what;
            ExpectLine(line.get(), 0, 0, 10, 0, c.what);
            // Does nothing when the result is null as expected; it only has work to do when the
            // check above has failed.
            FreeList(pieces);
            continue;
        }
        ASSERT_NE(pieces, nullptr) << c.what;
        EXPECT_TRUE(line->IsDeleted()) << c.what;
        // The count is asserted before the loop, because GetNext must not be called once the
        // position has run past the last piece.
        ASSERT_EQ((size_t)pieces->GetCount(), c.pieces.size()) << c.what;
        POSITION pos = pieces->GetHeadPosition();
        for (const auto& expected : c.pieces)
            ExpectLine(pieces->GetNext(pos), expected[0], 0, expected[1], 0, c.what);
        FreeList(pieces);
    }
}

TEST(Line, TrimAsksEachCutterForItsPointsOnTheLine)
{
    // A cutter of another class answers with two points on (0,0)-(10,0).
    tagQVDRAWSETTING ds;
    auto line = MakeLine(0, 0, 10, 0);
    Other cutter;
    // The points come in the reverse of their order along the line, so the line has to sort them
    // before it can find 2 and 8 on either side of the pick at 5.
    cutter.points = {P(8, 0), P(2, 0)};
    CQVDrwList cutters;
    cutters.AddTail(&cutter);
    CQVDrwList* pieces = line->Trim(&cutters, P(5, 0), ds);
    EXPECT_EQ(cutter.askedWith, line.get());
    EXPECT_EQ(cutter.askedExtend, 0) << "both bounded";
    // The line offers each cutter room for ten points. Changing that number in the line means
    // changing it here as well.
    EXPECT_EQ(cutter.askedMax, 10);
    ASSERT_NE(pieces, nullptr);
    ASSERT_EQ(pieces->GetCount(), 2);
    ExpectLine(pieces->GetHead(), 0, 0, 2, 0, "before the pick");
    ExpectLine(pieces->GetTail(), 8, 0, 10, 0, "after the pick");
    FreeList(pieces);
}

// ---------------------------------------------------------------- trim

TEST(Line, TrimCutsBetweenTheCutsAroundThePick)
{
    struct Case
    {
        const char* what;
        std::vector<double> cutX; // vertical cutters x = c through the line (0,0)-(10,0)
        double pickX;
        std::vector<std::vector<double>> pieces; // x0, x1 of each piece (y = 0)
    } cases[] = {
        {"two cuts, pick between", {3, 7}, 5, {{0, 3}, {7, 10}}},
        {"two cuts given in reverse order", {7, 3}, 5, {{0, 3}, {7, 10}}},
        {"pick beyond the last cut", {3, 7}, 9, {{0, 7}}},
        {"pick before the first cut", {3, 7}, 1, {{3, 10}}},
        {"one cut, pick after it", {4}, 6, {{0, 4}}},
        {"pick exactly on a cut keeps the part before", {4}, 4, {{0, 4}}},
        {"three cuts, pick between second and third", {2, 5, 8}, 6, {{0, 5}, {8, 10}}},
    };
    tagQVDRAWSETTING ds;
    for (const Case& c : cases)
    {
        auto line = MakeLine(0, 0, 10, 0);
        CQVDrwList cutters;
        // Owns the cutters while the list refers to them by raw pointer. The vector may grow and
        // move its smart pointers, but the lines themselves stay at their addresses.
        std::vector<std::unique_ptr<CQVLine>> owned;
        for (double x : c.cutX)
        {
            owned.push_back(MakeLine(x, -1, x, 1));
            cutters.AddTail(owned.back().get());
        }
        CQVDrwList* pieces = line->Trim(&cutters, P(c.pickX, 0), ds);
        ASSERT_NE(pieces, nullptr) << c.what;
        // The source is only marked; it still exists and is released by its smart pointer at the
        // end of the round.
        EXPECT_TRUE(line->IsDeleted()) << c.what;
        ASSERT_EQ((size_t)pieces->GetCount(), c.pieces.size()) << c.what;
        POSITION pos = pieces->GetHeadPosition();
        for (const auto& expected : c.pieces)
        {
            CQVDrwGeneral* piece = pieces->GetNext(pos);
            ExpectLine(piece, expected[0], 0, expected[1], 0, c.what);
            // The pieces come from a line that ends up marked as deleted, and they must not carry
            // that mark themselves.
            EXPECT_FALSE(piece->IsDeleted()) << c.what;
        }
        FreeList(pieces);
    }
}

TEST(Line, TrimThatRemovesNothingReturnsNullAndKeepsTheLine)
{
    tagQVDRAWSETTING ds;
    auto line = MakeLine(0, 0, 10, 0);
    auto atStart = MakeLine(0, -1, 0, 1);
    auto atEnd = MakeLine(10, -1, 10, 1);
    auto away = MakeLine(20, -1, 20, 1);
    // A cut at 0 or at 10 with the pick at 5 would take away the whole line, and the cutter at 20
    // does not reach it. In each case the line has to stay, so the same one can be used for the
    // next cutter.
    for (CQVLine* cutter : {atStart.get(), atEnd.get(), away.get()})
    {
        CQVDrwList cutters;
        cutters.AddTail(cutter);
        EXPECT_EQ(line->Trim(&cutters, P(5, 0), ds), nullptr);
        EXPECT_FALSE(line->IsDeleted());
    }
    CQVDrwList none;
    EXPECT_EQ(line->Trim(&none, P(5, 0), ds), nullptr);
}

// ---------------------------------------------------------------- extend

TEST(Line, ExtendMovesTheTargetsNearerEndOntoTheBoundary)
{
    struct Case
    {
        const char* what;
        // The method is called on the boundary and changes the target. In the first row the
        // crossing (10, 0) is 10 from the from point and 5 from the to point, so the to point
        // moves there. A target that already crosses the boundary between its ends is refused and
        // keeps its points.
        P t0, t1; // target; the boundary is the vertical x = 10 from (10,-5) to (10,5)
        BOOL expected;
        P e0, e1;
    } cases[] = {
        {"to point nearer", {0, 0}, {5, 0}, 1, {0, 0}, {10, 0}},
        {"from point nearer", {5, 1}, {0, 1}, 1, {10, 1}, {0, 1}},
        // the crossing lies beyond the boundary's own end: the unbounded lines meet
        {"meets the boundary's extension", {0, 8}, {4, 8}, 1, {0, 8}, {10, 8}},
        {"already crosses", {0, 0}, {12, 0}, 0, {0, 0}, {12, 0}},
        {"parallel", {0, 0}, {0, 5}, 0, {0, 0}, {0, 5}},
    };
    // One boundary serves all rows, so the expected results also depend on Extend leaving it as it
    // is.
    auto boundary = MakeLine(10, -5, 10, 5);
    for (const Case& c : cases)
    {
        auto target = MakeLine(c.t0.x, c.t0.y, c.t1.x, c.t1.y);
        EXPECT_EQ(boundary->Extend(target.get()), c.expected) << c.what;
        ExpectLine(target.get(), c.e0.x, c.e0.y, c.e1.x, c.e1.y, c.what);
    }

    CQVDrwGeneral plain;
    EXPECT_FALSE(boundary->Extend(&plain)) << "only lines are lengthened";
}

TEST(Line, ExtendWithBothEndsEquallyFarMovesTheFromPoint)
{
    // The target (5,8)-(15,8) passes the boundary's extension at (10,8), its
    // own midpoint, beyond the boundary's end (10,5): no bounded crossing, and
    // both ends are 5 from the crossing.
    auto boundary = MakeLine(10, -5, 10, 5);
    // On a tie the from point moves, which here shortens the target from 10 to 5. Extending can
    // thus pull an end inwards as well as push it out.
    auto target = MakeLine(5, 8, 15, 8);
    EXPECT_TRUE(boundary->Extend(target.get()));
    ExpectLine(target.get(), 10, 8, 15, 8, "the from point moves");
}

// ---------------------------------------------------------------- offset and mirror

TEST(Line, OffsetMakesAParallelCopyTowardsTheSidePoint)
{
    const double r2 = std::sqrt(2.0);
    struct Case
    {
        const char* what;
        P a, b;
        // A negative distance means that the copy goes through the side point. With a positive one
        // the point only chooses the side: (5, -7) with distance 2 gives y = -2, not -7.
        double distance;
        P side;
        P e0, e1;
    } cases[] = {
        {"horizontal through the side point", {0, 0}, {10, 0}, -1.0, {5, 3}, {0, 3}, {10, 3}},
        {"horizontal, side below", {0, 0}, {10, 0}, 2.0, {5, -7}, {0, -2}, {10, -2}},
        {"vertical, side left", {1, 0}, {1, 10}, 3.0, {-4, 5}, {-2, 0}, {-2, 10}},
        {"vertical through the side point", {1, 0}, {1, 10}, -1.0, {6, 5}, {6, 0}, {6, 10}},
        // y = x, side (0,10): foot (5,5), direction 135 degrees, sqrt(2) * (-1, 1) / sqrt(2)
        {"diagonal by sqrt(2)", {0, 0}, {10, 10}, r2, {0, 10}, {-1, 1}, {9, 11}},
        // through (0,10): distance 10/sqrt(2), moves by (-5, 5)
        {"diagonal through the side point", {0, 0}, {10, 10}, -1.0, {0, 10}, {-5, 5}, {5, 15}},
        // side on the y axis: the perpendicular's second point is taken at x = 100
        {"diagonal, side on the y axis", {0, 0}, {10, 10}, r2, {0, 4}, {-1, 1}, {9, 11}},
    };
    for (const Case& c : cases)
    {
        auto line = MakeLine(c.a.x, c.a.y, c.b.x, c.b.y);
        // The copy is a new object that the caller must delete, and the source is checked
        // afterwards to be unmoved.
        CQVDrwGeneral* copy = line->Offset(c.distance, c.side);
        ExpectLine(copy, c.e0.x, c.e0.y, c.e1.x, c.e1.y, c.what);
        ExpectLine(line.get(), c.a.x, c.a.y, c.b.x, c.b.y, "the source stays");
        delete copy;
    }
}

TEST(Line, MirrorReflectsBothPointsInTheAxis)
{
    struct Case
    {
        const char* what;
        // The two points only set the direction of an unbounded axis: (3, 4) is mirrored in the
        // axis given by (0, 0) and (1, 0), although it lies beyond x = 1. For the axis x = 5, an x
        // of 4 becomes 2 * 5 - 4 = 6.
        P a, b; // axis
        P p0, p1;
        P e0, e1;
    } cases[] = {
        {"x axis", {0, 0}, {1, 0}, {1, 2}, {3, 4}, {1, -2}, {3, -4}},
        {"y = x", {0, 0}, {1, 1}, {1, 0}, {2, 0}, {0, 1}, {0, 2}},
        {"vertical x = 5", {5, 0}, {5, 1}, {4, 1}, {7, 3}, {6, 1}, {3, 3}},
        {"point on the axis stays", {0, 0}, {2, 0}, {1, 0}, {1, 1}, {1, 0}, {1, -1}},
    };
    for (const Case& c : cases)
    {
        auto line = MakeLine(c.p0.x, c.p0.y, c.p1.x, c.p1.y);
        line->SetName("src");
        CQVDrwGeneral* mirrored = line->Mirror(c.a, c.b);
        ExpectLine(mirrored, c.e0.x, c.e0.y, c.e1.x, c.e1.y, c.what);
        EXPECT_EQ(mirrored->GetName(), "src") << "a copy with the source's properties";
        delete mirrored;
    }
}

TEST(Line, MoveAndScaleMarkTheBoxForRecomputation)
{
    tagQVDRAWSETTING ds;
    // The y values run downwards, from 2 to 0, so the box has to order them and cannot simply take
    // the from point as its minimum.
    auto line = MakeLine(1, 2, 3, 0);
    QVRect2<double> box = line->GetBoundingBox(ds);
    EXPECT_EQ(box.xmin, 1);
    EXPECT_EQ(box.ymin, 0);
    EXPECT_EQ(box.xmax, 3);
    EXPECT_EQ(box.ymax, 2);
    // The shift is the second point minus the first, (10, -1), so the line becomes (11, 1)-(13,
    // -1). The box was read before on purpose: if it were kept from then, the checks below would
    // still see xmin 1.
    line->Move(P(0, 0), P(10, -1));
    box = line->GetBoundingBox(ds);
    EXPECT_EQ(box.xmin, 11);
    EXPECT_EQ(box.ymin, -1);
    // Doubles (11, 1)-(13, -1). The box is read again afterwards, because scaling has to renew it
    // just as moving does.
    line->Scale(2.0);
    ExpectLine(line.get(), 22, 2, 26, -2, "scaled about the origin");
    EXPECT_EQ(line->GetBoundingBox(ds).xmax, 26);
}

// ---------------------------------------------------------------- divide and points

TEST(Line, DivideMakesEqualPiecesAndDeletesTheLine)
{
    auto line = MakeLine(0, 0, 3, 0);
    CQVDrwList* pieces = line->Divide(3);
    ASSERT_NE(pieces, nullptr);
    ASSERT_EQ(pieces->GetCount(), 3);
    POSITION pos = pieces->GetHeadPosition();
    // Three pieces of a line of length 3 are one unit long each, and they come in order from the
    // from point, so piece i runs from i to i + 1.
    for (int i = 0; i < 3; ++i)
        ExpectLine(pieces->GetNext(pos), i, 0, i + 1, 0, "piece");
    EXPECT_TRUE(line->IsDeleted());
    FreeList(pieces);

    // A count of zero or less is refused before anything happens: there is no list, and the line
    // is not marked.
    auto kept = MakeLine(0, 0, 3, 0);
    EXPECT_EQ(kept->Divide(0), nullptr);
    EXPECT_EQ(kept->Divide(-2), nullptr);
    EXPECT_FALSE(kept->IsDeleted());
}

TEST(Line, ConvertToPointsSpacesPointsEvenlyFromEndToEnd)
{
    auto line = MakeLine(0, 0, 8, 4);
    struct Case
    {
        // With n of 2 or more the step is the whole line divided by n - 1, because both ends are
        // included: for n = 5 it is (8/4, 4/4) = (2, 1). A count of 0 falls back to the two ends,
        // and 1 gives the from point alone.
        int n;
        int count;
        std::vector<P> points;
    } cases[] = {
        {0, 2, {{0, 0}, {8, 4}}},
        {1, 1, {{0, 0}}},
        {2, 2, {{0, 0}, {8, 4}}},
        {5, 5, {{0, 0}, {2, 1}, {4, 2}, {6, 3}, {8, 4}}},
    };
    for (const Case& c : cases)
    {
        CQVPointArray points;
        P first(-1, -1);
        // Because of this extra element the array is one longer than the table row and its indexes
        // are shifted by one, while the returned count covers only the points added by the call.
        points.Add(first); // appended after what is there
        EXPECT_EQ(line->ConvertToPoints(points, c.n), c.count) << "n = " << c.n;
        ASSERT_EQ(points.GetSize(), (int)c.points.size() + 1);
        for (size_t i = 0; i < c.points.size(); ++i)
            ExpectPoint(points[(int)i + 1], c.points[i].x, c.points[i].y, "point");
    }
}

// ---------------------------------------------------------------- snap and hit tests

TEST(Line, SnapTakesTheFirstHitInModeOrder)
{
    // The two sizes differ so that a mix-up shows: the row that snaps at distance 0.7 passes with
    // the aperture of 1.0 and would fail with the pick size of 0.5.
    tagQVDRAWSETTING ds = Settings(0.5, 1.0);
    auto line = MakeLine(0, 0, 8, 0);
    auto slanted = MakeLine(0, 0, 8, 8);
    struct Case
    {
        const char* what;
        CQVLine* line;
        // Bit 1 asks for the end points, 2 for the midpoint, 4 for the quarter points and 8 for
        // the nearest point. The order decides and not the distance: at (0.6, 0.1) the end is
        // taken at about 0.61, although the nearest point is only 0.1 away.
        int mode;
        P p;
        // At (8.5, 0.2) the end is within the aperture, but the nearest mode needs the foot of the
        // perpendicular to lie on the line, so it misses.
        double distance; // -1: no snap
        P snapped;
    } cases[] = {
        {"end before nearest", line.get(), 0x1 | 0x8, {0.6, 0.1}, std::hypot(0.6, 0.1), {0, 0}},
        {"to point", line.get(), 0x1, {8.3, 0.4}, 0.5, {8, 0}},
        {"midpoint", line.get(), 0x2, {4.6, 0.0}, 0.6, {4, 0}},
        {"first quarter", line.get(), 0x4, {2.0, 0.5}, 0.5, {2, 0}},
        {"second quarter", line.get(), 0x4, {6.0, -0.5}, 0.5, {6, 0}},
        {"nearest on a horizontal", line.get(), 0x8, {3.3, 0.7}, 0.7, {3.3, 0}},
        {"nearest beyond the end", line.get(), 0x8, {8.5, 0.2}, -1, {}},
        {"nothing within the aperture", line.get(), 0x1 | 0x2 | 0x4 | 0x8, {3.0, 2.0}, -1, {}},
        {"bits a line does not know", line.get(), 0x10 | 0x20 | 0x40 | 0x400, {0, 0}, -1, {}},
        // foot of (3, 4) on y = x is (3.5, 3.5) at distance sqrt(0.5)
        {"nearest on a slanted line", slanted.get(), 0x8, {3, 4}, std::sqrt(0.5), {3.5, 3.5}},
        // foot (9.25, 9.25) lies beyond the end (8, 8)
        {"nearest beyond a slanted line's end", slanted.get(), 0x8, {9, 9.5}, -1, {}},
    };
    for (const Case& c : cases)
    {
        P out(-99, -99);
        const double d = c.line->Snap(ds, c.mode, c.p, &out);
        if (c.distance < 0)
        {
            EXPECT_EQ(d, -1.0) << c.what;
            // After a miss the output point is not looked at; only the -1 counts.
            continue;
        }
        EXPECT_NEAR(d, c.distance, 1e-9) << c.what;
        ExpectPoint(out, c.snapped.x, c.snapped.y, c.what);
    }

    // A vertical line has no slope to compute the foot from, so it gets its own check, both within
    // its length and past its end at y = 6.
    auto vertical = MakeLine(2, 0, 2, 6);
    P out;
    EXPECT_NEAR(vertical->Snap(ds, 0x8, P(2.4, 3), &out), 0.4, 1e-12);
    ExpectPoint(out, 2, 3, "nearest on a vertical");
    EXPECT_EQ(vertical->Snap(ds, 0x8, P(2.4, 7), &out), -1.0);
}

TEST(Line, IsPointOnUsesThePickDistance)
{
    // The distance is measured to the bounded line and its limit is included: (10.4, 0) is 0.4
    // past the end and hits, and (-0.5, 0) at exactly 0.5 does as well.
    tagQVDRAWSETTING ds = Settings(0.5, 1.0);
    auto line = MakeLine(0, 0, 10, 0);
    struct Case
    {
        P p;
        BOOL expected;
    } cases[] = {
        {{5, 0.4}, 1}, {{5, 0.6}, 0}, {{10.4, 0}, 1}, {{10.6, 0}, 0}, {{-0.5, 0}, 1}, {{20, 0}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line->IsPointOn(ds, c.p), c.expected) << c.p.x << ", " << c.p.y;
}

// ---------------------------------------------------------------- identity, text, filter

TEST(Line, IsSameComparesStyleExactlyAndPointsInEitherOrder)
{
    auto line = MakeLine(0, 0, 10, 5);
    // The second argument is so large that a comparison making use of it would accept all the
    // shifted lines below.
    auto same = [&](CQVDrwGeneral* other) { return line->IsSame(other, 123.0); };

    auto reversed = MakeLine(10, 5, 0, 0);
    EXPECT_TRUE(same(reversed.get()));
    // The two shifts lie on either side of the global tolerance: 0.5e-5 is below 1e-5 and 2e-5 is
    // above it.
    auto close = MakeLine(0, 0, 10 + 0.5e-5, 5);
    EXPECT_TRUE(same(close.get())) << "within g_tolerance";
    auto off = MakeLine(0, 0, 10 + 2e-5, 5);
    EXPECT_FALSE(same(off.get())) << "the tolerance argument plays no part";

    // Each line from here on has the same end points and differs in one property, so a failure
    // names the property that was not compared.
    auto thick = MakeLine(0, 0, 10, 5);
    thick->SetThickness(2.0f);
    EXPECT_FALSE(same(thick.get()));
    auto layered = MakeLine(0, 0, 10, 5);
    layered->SetLayerName("x");
    EXPECT_FALSE(same(layered.get()));
    auto staged = MakeLine(0, 0, 10, 5);
    staged->SetExcStage(1, 0);
    EXPECT_FALSE(same(staged.get()));
    auto deleted = MakeLine(0, 0, 10, 5);
    deleted->Delete();
    EXPECT_FALSE(same(deleted.get()));
    CQVDrwGeneral plain;
    EXPECT_FALSE(same(&plain));
}

TEST(Line, TipTextShowsBothEndPoints)
{
    QVTestRegisterObjectStrings();
    tagQVDRAWSETTING ds;
    auto line = MakeLine(1, 2.5, -3, 40);
    CString text;
    EXPECT_TRUE(line->GetTipText(ds, &text));
    // Whole numbers appear without decimals and 2.5 keeps its own, so the coordinates are not
    // padded to a fixed number of places.
    EXPECT_EQ(text, "起点:(1,2.5),  终点:(-3,40)");
}

TEST(Line, FilterSetsTheMarkOnlyForTheLineBit)
{
    auto line = MakeLine(0, 0, 1, 1);
    // The order of the three calls matters. The return value is the stored mark and not whether
    // this call's bits matched, which is why 0x2 answers false at first and true after the line
    // bit has set the mark.
    EXPECT_FALSE(line->Filter(0x2));
    EXPECT_TRUE(line->Filter(0x1 | 0x8));
    EXPECT_TRUE(line->Filter(0x2)) << "a clear bit leaves the mark as it was";
}

TEST(Line, AnswersItsClassAndCanCarryBoundaries)
{
    QVTestRegisterObjectStrings();
    CQVLine line;
    CString name;
    line.GetClassNameA(name);
    EXPECT_EQ(name, "直线");
    EXPECT_EQ(line.GetClassID(), 2);
    EXPECT_TRUE(line.CanHasBoundary());
    P p;
    // The to point was never set and is still at the origin, so the midpoint of (2, 4) and (0, 0)
    // is (1, 2).
    line.FromPoint(2, 4);
    EXPECT_TRUE(line.GetMidPoint(&p));
    ExpectPoint(p, 1, 2, "midpoint");
}

// ---------------------------------------------------------------- quick select

TEST(LineQuickSelect, FamilyListsTheLinePropertiesBeforeTheCommonOnes)
{
    QVTestRegisterObjectStrings();
    CQVLine line;
    // Static, so that the lambda can reach it without a capture and still convert to a plain
    // function pointer. It keeps its contents when the test is repeated in one process, hence the
    // clear.
    static std::vector<tagQV_QS_ITEM> families;
    families.clear();
    line.EnumQuickSelectFamilies(
        [](const tagQV_QS_ITEM* f, long) {
            // The item is copied, so the checks after the enumeration do not depend on how long
            // the pointer stays valid.
            families.push_back(*f);
            return 0;
        },
        0);
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0].strName, "直线");
    const auto& props = families[0].Properties;
    ASSERT_EQ(props.size(), 14u);
    const char* own[] = {"起点X坐标", "起点Y坐标", "终点X坐标", "终点Y坐标", "长度"};
    const std::vector<tagQV_QS_OPERATOR> all = {QV_QS_EQUAL, QV_QS_NOT_EQUAL, QV_QS_LESS,
                                                QV_QS_LESS_EQUAL, QV_QS_GREATER, QV_QS_GREATER_EQUAL};
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(props[i].strName, own[i]);
        EXPECT_EQ(props[i].nValueType, QV_QS_VALUE_DOUBLE);
        EXPECT_EQ(props[i].Operators, all);
    }
    // The line's five properties take indexes 0 to 4 and the common ones follow from 5 to 13,
    // which makes the 14 asserted above. A new line property would shift both of these indexes.
    EXPECT_EQ(props[5].strName, "名称");
    EXPECT_EQ(props[13].strName, "所有");
}

TEST(LineQuickSelect, LinePropertiesCompareRealValues)
{
    QVTestRegisterObjectStrings();
    // The differences are 3 and 4, so the length is sqrt(9 + 16) = 5 and can be compared with a
    // round number.
    auto line = MakeLine(1, 2, 4, 6); // length 5
    line->SetType(3);
    struct Case
    {
        const char* property;
        int op;
        double value;
        // The name for all matches although its value of 0 fits nothing on this line, and a
        // property that a line does not have answers 0 even for equality.
        BOOL expected;
    } cases[] = {
        {"起点X坐标", QV_QS_EQUAL, 1.0, 1},
        {"起点Y坐标", QV_QS_GREATER, 2.0, 0},
        {"终点X坐标", QV_QS_LESS_EQUAL, 4.0, 1},
        {"终点Y坐标", QV_QS_NOT_EQUAL, 6.0, 0},
        {"长度", QV_QS_EQUAL, 5.0, 1},
        {"长度", QV_QS_GREATER_EQUAL, 5.5, 0},
        {"所有", QV_QS_EQUAL, 0, 1},
        {"半径", QV_QS_EQUAL, 0, 0},
    };
    for (const Case& c : cases)
    {
        tagQV_QS_SELECTED_ITEM q;
        q.strFamilyName = "直线";
        q.strPropertyName = c.property;
        q.nOperator = c.op;
        q.dValue = c.value;
        EXPECT_EQ(line->QuickSelect(&q), c.expected) << c.property << " op " << c.op;
    }
    // The family name is left unset and the match still succeeds. This property is compared
    // through nValue, the integer, and not through dValue as in the rows above.
    tagQV_QS_SELECTED_ITEM type;
    type.strPropertyName = "类型";
    type.nOperator = QV_QS_EQUAL;
    type.nValue = 3;
    EXPECT_TRUE(line->QuickSelect(&type)) << "common names go to the base";
}
