// The region finder: loops traced counter-clockwise, holes nested, shared
// sides cancelled in rings, dangling curves pruned, duplicates dropped, and
// a failed walk that spares every other region.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QVPolyLine.h"
#include "QVPosition.h"
#include "QVRegionFinder.h"
#include "QVSlopeLines.h"
#include "fw_msgbox.h"

namespace
{
typedef QVPoint2<double> P;

// Factory handed to the finder, which gets its result planes from it. The planes come back in the
// output list and belong to the Network.
CQVPlane* NewPlane(int) { return new CQVPlane; }

// Owns the input curves and whatever the search hands back.
struct Network
{
    // Sole owner of the input curves; the input list only points at them. A curve the search marks
    // as deleted therefore stays readable until the Network goes.
    std::vector<std::unique_ptr<CQVDrwGeneral>> objects;
    CQVDrwList input, output;
    int nextId = 1;

    CQVLine* Line(P a, P b)
    {
        auto* l = new CQVLine;
        l->FromPoint(a);
        l->ToPoint(b);
        return Add(l);
    }
    // Takes ownership of the object and gives it the next id, so input curves never share one. The
    // concrete type is returned so that a test can go on using the curve.
    template <class T>
    T* Add(T* o)
    {
        o->SetID(nextId++);
        objects.emplace_back(o);
        input.AddTail(o);
        return o;
    }
    // Neither setting makes the sides run head to tail. By default the right side runs down and
    // the top runs to the right, both ending at c; with mixed directions the left side also starts
    // at a. The search has to orient the curves itself.
    void Square(double x0, double y0, double size, bool mixedDirections = false)
    {
        const P a(x0, y0), b(x0 + size, y0), c(x0 + size, y0 + size), d(x0, y0 + size);
        Line(a, b);
        mixedDirections ? Line(b, c) : Line(c, b);
        Line(d, c);
        mixedDirections ? Line(a, d) : Line(d, a);
    }
    // The finder is gone when this returns, so tests judge only the output list and the marks left
    // on the input curves.
    void Find(BYTE interactive = 0, BYTE deleteDangling = 0)
    {
        CQVRegionFinder finder;
        finder.m_pfnNewPlane = &NewPlane;
        finder.FindClosedRegions(&input, &output, interactive, deleteDangling);
    }
    // The pointers are borrowed from the output list and die with the Network.
    std::vector<CQVPlane*> Regions()
    {
        std::vector<CQVPlane*> r;
        for (POSITION pos = output.GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = output.GetNext(pos);
            if (o->IsKindOf(RUNTIME_CLASS(CQVPlane)))
                r.push_back(static_cast<CQVPlane*>(o));
        }
        return r;
    }
    int Pieces() { return output.GetCount() - (int)Regions().size(); }
    ~Network()
    {
        // Everything in the output is deleted here, and the input curves are deleted afterwards by
        // their own vector. An input curve appearing in the output would be deleted twice.
        while (!output.IsEmpty())
            delete output.RemoveTail();
    }
};

// Area of the outer ring alone; holes are not subtracted. A 10 by 10 square is expected to give
// +100.
double SignedArea(CQVPlane* plane)
{
    CQVPointArray pts;
    pts.Copy(plane->GetOuterPoints());
    return plane->CalculateAreaOfPolygon(pts);
}

// Counts the slots in use: an unused inner boundary is an empty list, not a missing one.
int InnerRings(CQVPlane* plane)
{
    int n = 0;
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        if (!plane->GetInnerBoundary(i).IsEmpty())
            ++n;
    return n;
}

// Picks out the enclosing region, as its outer ring has a larger area than anything inside it.
// Gives null when there are no regions, and the first one on a tie.
CQVPlane* LargestRegion(Network& net)
{
    CQVPlane* best = nullptr;
    for (CQVPlane* r : net.Regions())
        if (!best || SignedArea(r) > SignedArea(best))
            best = r;
    return best;
}
} // namespace

TEST(RegionFinder, SquareOfSeparateLinesGivesOneCounterClockwiseRegion)
{
    for (bool mixed : {false, true})
    {
        Network net;
        net.Square(0, 0, 10, mixed);
        net.Find();
        auto regions = net.Regions();
        ASSERT_EQ(regions.size(), 1u);
        EXPECT_EQ(std::string(regions[0]->GetName().GetString()), "封闭面1");
        EXPECT_EQ(regions[0]->GetOuterBoundary().GetCount(), 4);
        EXPECT_NEAR(SignedArea(regions[0]), 100.0, 1e-9);
        EXPECT_EQ(net.Pieces(), 0);
        for (auto& o : net.objects)
            EXPECT_EQ(o->GetTmp(), 0); // marks reset by the output step
    }
}

TEST(RegionFinder, CrossingLinesAloneDangleAndArePruned)
{
    Network net;
    // The lines cross at (5, 5), which makes four pieces, each with one open end, so no loop can
    // close.
    net.Line(P(0, 0), P(10, 10));
    net.Line(P(0, 10), P(10, 0));
    net.Find();
    EXPECT_TRUE(net.Regions().empty());
    EXPECT_EQ(net.Pieces(), 4); // split at the crossing, kept (no delete flag)

    Network del;
    del.Line(P(0, 0), P(10, 10));
    del.Line(P(0, 10), P(10, 0));
    del.Find(0, 1);
    EXPECT_EQ(del.output.GetCount(), 0); // pruned pieces deleted and destroyed
}

TEST(RegionFinder, PolylineIsNotCollectedAndIsDeleted)
{
    Network net;
    auto* pl = new CQVPolyLine;
    for (P p : {P(0, 0), P(10, 0), P(10, 10), P(0, 10), P(0, 0)})
        pl->AddPoint(p);
    net.Add(pl);
    net.Find();
    EXPECT_TRUE(net.output.IsEmpty());
    // The points do close a square, yet no region comes of it. Deleted is a mark here: the object
    // itself still exists in the Network, so it can be asked.
    EXPECT_TRUE(pl->IsDeleted());
}

TEST(RegionFinder, DiagonalBoundsBothTriangles)
{
    Network net;
    net.Square(0, 0, 10);
    CQVLine* diagonal = net.Line(P(0, 0), P(10, 10));
    net.Find();
    auto regions = net.Regions();
    ASSERT_EQ(regions.size(), 2u);
    for (CQVPlane* r : regions)
    {
        EXPECT_EQ(r->GetOuterBoundary().GetCount(), 3);
        // Both boundaries hold the same line object, not copies, so a change to the diagonal
        // touches both triangles. Each is half of the square's 100.
        EXPECT_NE(r->GetOuterBoundary().Find(diagonal), nullptr);
        EXPECT_NEAR(SignedArea(r), 50.0, 1e-9);
    }
}

TEST(RegionFinder, AdjacentSquaresGiveTwoRegionsAndNoHole)
{
    Network net;
    net.Square(0, 0, 10);
    // Only three new lines: the side at x = 10 serves both squares. Neighbours that merely share a
    // side must not be nested in each other.
    net.Line(P(10, 0), P(20, 0));
    net.Line(P(20, 0), P(20, 10));
    net.Line(P(20, 10), P(10, 10));
    net.Find();
    auto regions = net.Regions();
    ASSERT_EQ(regions.size(), 2u);
    for (CQVPlane* r : regions)
        EXPECT_EQ(InnerRings(r), 0);
}

TEST(RegionFinder, SquareInsideSquareBecomesItsHole)
{
    Network net;
    net.Square(0, 0, 30);
    net.Square(10, 10, 5);
    net.Find();
    auto regions = net.Regions();
    ASSERT_EQ(regions.size(), 2u);
    CQVPlane* big = LargestRegion(net);
    EXPECT_EQ(InnerRings(big), 1);
    EXPECT_EQ(big->GetInnerBoundary(0).GetCount(), 4);

    // A fresh finder that has run no search is enough, since the point test works from the plane
    // it is given.
    CQVRegionFinder finder;
    EXPECT_TRUE(finder.IsPointInRegion(big, P(0, 15)));   // on the outer edge: inside
    EXPECT_FALSE(finder.IsPointInRegion(big, P(10, 12))); // on the hole's edge: outside
    EXPECT_FALSE(finder.IsPointInRegion(big, P(12, 12))); // in the hole
    EXPECT_TRUE(finder.IsPointInRegion(big, P(5, 5)));
}

// Two touching small squares inside a large one make one ring, the outline
// of the pair: their shared side cancels.
TEST(RegionFinder, TouchingHolesMergeIntoOneRing)
{
    Network net;
    net.Square(0, 0, 30);
    net.Square(10, 10, 5);
    CQVLine* shared = nullptr;
    // The second small square adds three lines and borrows the side at x = 15. The pair has 4 + 3
    // = 7 curves, and without the shared one the ring has 6.
    net.Line(P(15, 10), P(20, 10));
    net.Line(P(20, 10), P(20, 15));
    net.Line(P(20, 15), P(15, 15));
    for (auto& o : net.objects) // the first small square's right side
    {
        auto* l = dynamic_cast<CQVLine*>(o.get());
        // Only one line has both ends at x = 15, so the loop finds exactly the shared side.
        if (l && ((l->FromPoint().x == 15 && l->ToPoint().x == 15)))
            shared = l;
    }
    ASSERT_NE(shared, nullptr);
    net.Find();
    ASSERT_EQ(net.Regions().size(), 3u);
    CQVPlane* big = LargestRegion(net);
    ASSERT_EQ(InnerRings(big), 1);
    CQVDrwList& ring = big->GetInnerBoundary(0);
    EXPECT_EQ(ring.GetCount(), 6);
    EXPECT_EQ(ring.Find(shared), nullptr);
}

// The plane holds ten holes: an eleventh ring is left out, nothing overruns.
TEST(RegionFinder, MoreThanTenHolesKeepTheFirstTen)
{
    Network net;
    net.Square(0, 0, 100);
    // Squares 4 wide every 8 units: the last one spans x 82 to 86, so all eleven lie apart and
    // inside the large square.
    for (int i = 0; i < 11; ++i)
        net.Square(2 + 8 * i, 40, 4);
    net.Find();
    // The eleventh small square is still a region of its own, giving 11 + 1 = 12; only its ring in
    // the large plane is dropped.
    ASSERT_EQ(net.Regions().size(), 12u);
    EXPECT_EQ(InnerRings(LargestRegion(net)), 10);
}

TEST(RegionFinder, DuplicateLineSurvivesOnceButAnotherClassStays)
{
    Network net;
    net.Square(0, 0, 10);
    // Same ends as the bottom side that Square has already added; the later of the two is the one
    // marked deleted.
    CQVLine* twice = net.Line(P(0, 0), P(10, 0));
    net.Find();
    EXPECT_TRUE(twice->IsDeleted());
    EXPECT_EQ(net.Regions().size(), 1u);

    Network other;
    other.Square(0, 0, 10);
    // Same ends again, but of another class, so it does not count as a duplicate.
    auto* seg = new CQVOutLine;
    seg->FromPoint(P(0, 0));
    seg->ToPoint(P(10, 0));
    other.Add(seg);
    other.Find();
    EXPECT_FALSE(seg->IsDeleted());
}

TEST(RegionFinder, PositionOnALineSplitsIt)
{
    Network net;
    CQVLine* line = net.Line(P(0, 0), P(10, 0));
    auto* on = new CQVPosition;
    on->SetPos(P(4, 0));
    net.Add(on);
    auto* off = new CQVPosition;
    off->SetPos(P(4, 3));
    net.Add(off);
    CQVRegionFinder finder;
    finder.CollectCurves(&net.input);
    // Nodes at x = 0, 4 and 10. The position at (4, 3) lies off the line and adds neither a node
    // nor a cut.
    EXPECT_EQ(finder.m_pNodes->GetSize(), 3);
    EXPECT_EQ(finder.m_pPieces->GetCount(), 2);
    EXPECT_TRUE(line->IsDeleted());
    // Only the collecting step ran, so no output list took over the two new pieces and the test
    // has to delete them. The original line stays with the Network.
    while (!finder.m_pPieces->IsEmpty())
        delete finder.m_pPieces->RemoveHead();
}

TEST(RegionFinder, SpurIsPrunedOrReported)
{
    {
        Network net;
        net.Square(0, 0, 10);
        CQVLine* spur = net.Line(P(10, 10), P(15, 15));
        net.Find(0, 0);
        EXPECT_EQ(net.Regions().size(), 1u);
        EXPECT_FALSE(spur->IsDeleted());
    }
    {
        Network net;
        net.Square(0, 0, 10);
        CQVLine* spur = net.Line(P(10, 10), P(15, 15));
        net.Find(0, 1);
        EXPECT_EQ(net.Regions().size(), 1u);
        EXPECT_TRUE(spur->IsDeleted());
    }
    {
        CQVMessageBoxRecorder recorder;
        // Sends message boxes to the local recorder for the length of this block. The recorder is
        // declared first so that it outlives the scope.
        CQVMessageBoxSinkScope scope(&recorder);
        Network net;
        net.Square(0, 0, 10);
        CQVLine* spur = net.Line(P(10, 10), P(15, 15));
        net.Find(1, 0);
        // With the interactive flag the open curve stops the whole search: even the sound square
        // gives no region, and the spur is highlighted with a single message.
        EXPECT_TRUE(net.Regions().empty());
        EXPECT_TRUE(spur->IsHighlighted());
        ASSERT_EQ(recorder.GetCount(), 1);
        EXPECT_EQ(std::string(recorder.GetRecord(0).strText.GetString()),
                  "存在不封闭的平面曲线，请删除或使用<曲线误差调整>功能!!");
    }
}

TEST(RegionFinder, ConnectorBetweenSquaresIsExcludedAndBothAreFound)
{
    Network net;
    net.Square(0, 0, 10);
    net.Square(20, 0, 10);
    // Both ends meet other curves, so this line is no spur and pruning cannot remove it.
    net.Line(P(10, 0), P(20, 0)); // corner to corner: a bridge walked both ways
    net.Find();
    auto regions = net.Regions();
    ASSERT_EQ(regions.size(), 2u);
    for (CQVPlane* r : regions)
        EXPECT_NEAR(SignedArea(r), 100.0, 1e-9);
}

// A square whose side was cut inside the search holds two curves of one id
// and is refused; the walks that then find no way on abandon only their
// start curve, so a later square is still found and nothing is reported.
TEST(RegionFinder, FailedWalkSparesTheOtherRegions)
{
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope scope(&recorder);
    Network net;
    net.Square(0, 0, 10);
    auto* cut = new CQVPosition;
    cut->SetPos(P(5, 0));
    net.Add(cut);
    net.Square(20, 0, 10);
    net.Find();
    auto regions = net.Regions();
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_NEAR(SignedArea(regions[0]), 100.0, 1e-9);
    // Both squares have an area of 100, so the area alone cannot tell them apart; (25, 5) lies
    // only in the second.
    EXPECT_TRUE(CQVRegionFinder().IsPointInRegion(regions[0], P(25, 5)));
    EXPECT_EQ(recorder.GetCount(), 0);
}

TEST(RegionFinder, TurningAngleAndOrientation)
{
    // Angles are measured about the origin from a to b. From (1, 0) to (0, 1) is a quarter turn
    // counter-clockwise, so 0.5 pi that way and 1.5 pi clockwise. Equal directions give 0, not a
    // full turn.
    const struct
    {
        P a, b;
        BOOL clockwise;
        double angle;
    } cases[] = {
        {P(1, 0), P(0, 1), TRUE, 1.5 * M_PI}, {P(1, 0), P(0, -1), TRUE, 0.5 * M_PI},
        {P(1, 0), P(0, 1), FALSE, 0.5 * M_PI}, {P(1, 0), P(-1, 0), TRUE, M_PI},
        {P(1, 0), P(2, 0), TRUE, 0.0},         {P(0, 0), P(1, 1), TRUE, 0.0}, // zero length: no NaN
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CQVRegionFinder::TurningAngle(P(0, 0), c.a, c.b, c.clockwise), c.angle, 1e-12)
            << c.b.x << "," << c.b.y;
}
