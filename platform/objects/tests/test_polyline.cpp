// The polyline: its archive against a hand-written fixture, damaged records,
// the 16-bit vertex limit, hit tests, snaps, intersections and trimming.
// Expected coordinates are worked out by hand in each row.
#include <gtest/gtest.h>

#include <cmath>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QVLine.h"
#include "QVPolyLine.h"
#include "qv_fixture.h"

namespace
{
using P = QVPoint2<double>;

// The caller owns the polyline through the pointer. The points become vertices in the order given,
// and a closed chain must not repeat its first point, since the closing edge is implied.
std::unique_ptr<CQVPolyLine> MakePoly(std::initializer_list<P> pts, bool closed, int fill = QV_FILL_NONE)
{
    auto p = std::make_unique<CQVPolyLine>();
    for (const P& q : pts)
        p->AddPoint(q);
    p->SetClosed(closed);
    p->SetFillMode(fill);
    return p;
}

// Returns a raw pointer that the caller must delete, because the cutter lists hold plain pointers.
// Tests either wrap it in a unique_ptr or delete it while emptying the list.
CQVLine* Line(double x0, double y0, double x1, double y1)
{
    CQVLine* l = new CQVLine;
    l->FromPoint(x0, y0);
    l->ToPoint(x1, y1);
    return l;
}

// Sets two sizes and leaves the other fields as the constructor made them. The aperture matters to
// the snap tests: 1.0 there lets a vertex 0.806 away still snap.
tagQVDRAWSETTING Settings(double pick, double aperture = 0.5)
{
    tagQVDRAWSETTING s;
    s.SizeInfo.dPickSize = pick;
    s.SizeInfo.dApertureSize = aperture;
    return s;
}

// Deletes the objects and then the list itself, so it suits the heap lists that Trim and Divide
// return, not a cutter list on the stack. Null is accepted because both return it when nothing was
// changed.
void FreeList(CQVDrwList* list)
{
    if (list == nullptr)
        return;
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

// A piece as "L x0 y0 x1 y1" or "P x0 y0 x1 y1 ..." with coordinates rounded
// to 1e-9, for comparing whole trim results.
std::string Describe(CQVDrwGeneral* o)
{
    char buf[64];
    std::string s;
    auto add = [&](const P& p) {
        // Adding 0.0 turns a negative zero into a plain one: -1e-12 rounds to -0.0, which would
        // print as "-0" and fail against "0". %g then shows six significant digits, so 0.25 prints
        // as "0.25" and smaller differences vanish.
        std::snprintf(buf, sizeof buf, " %g %g", std::round(p.x * 1e9) / 1e9 + 0.0, std::round(p.y * 1e9) / 1e9 + 0.0);
        s += buf;
    };
    // An object of another class leaves the string empty, which matches no expected piece and so
    // fails the comparison.
    if (o->IsKindOf(RUNTIME_CLASS(CQVPolyLine)))
    {
        auto* p = static_cast<CQVPolyLine*>(o);
        s = p->IsClosed() ? "closed P" : "P";
        for (int i = 0; i < p->GetNumPoints(); ++i)
            add(p->GetPoints()[i]);
    }
    else if (o->IsKindOf(RUNTIME_CLASS(CQVLine)))
    {
        auto* l = static_cast<CQVLine*>(o);
        s = "L";
        add(l->FromPoint());
        add(l->ToPoint());
    }
    return s;
}

// A null list and an empty one both give an empty vector. A test that has to tell them apart must
// check the pointer first, as the divide test does.
std::vector<std::string> DescribeAll(CQVDrwList* list)
{
    std::vector<std::string> out;
    if (list != nullptr)
        for (POSITION pos = list->GetHeadPosition(); pos != NULL;)
            out.push_back(Describe(list->GetNext(pos)));
    return out;
}
} // namespace

// ---------------------------------------------------------------- archive

TEST(PolyLineArchive, StoringEqualsTheFixtureAndARoundTripKeepsIt)
{
    // Comparing with fixed bytes pins the format itself. A round trip alone would still pass if
    // the storing and loading code shared the same mistake.
    auto p = MakePoly({P(0, 0), P(4, 0), P(4, 3)}, true);
    const std::vector<BYTE> fixture = qvtest::ReadFixture("polyline_closed3.hex");
    EXPECT_EQ(qvtest::StoreObject(p.get()), fixture);
    std::unique_ptr<CObject> loaded(qvtest::LoadObject(fixture, RUNTIME_CLASS(CQVPolyLine)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(qvtest::StoreObject(loaded.get()), fixture);
}

// The vertex count of a file may disagree with its point array: every
// operation reads only what both allow, and storing keeps both values.
TEST(PolyLineArchive, DamagedRecordsLoadSafelyOrRaise)
{
    const std::vector<BYTE> good = qvtest::ReadFixture("polyline_closed3.hex");
    // The record ends in a 2-byte vertex count and a 4-byte closed flag, which makes the 6.
    // Offsets are taken from the end, so they don't depend on the length of what comes before.
    const size_t countAt = good.size() - 6; // the vertex count, before the closed flag
    // Three points of two 8-byte doubles take 48 bytes, and the 16-bit n before them takes 2.
    const size_t nAt = countAt - 48 - 2;    // n, before the three points

    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
        bool raises;
    };
    std::vector<Case> cases;
    // The cuts fall early in the record, between the two bytes of n, inside the second point (2 +
    // 16 + 2 bytes after nAt), between the bytes of the vertex count, and one byte before the end.
    for (size_t cut : {size_t(10), nAt + 1, nAt + 20, countAt + 1, good.size() - 1})
        cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + (long)cut), true});
    std::vector<BYTE> over = good;
    over[countAt] = 0xFF, over[countAt + 1] = 0xFF; // vertex count 65535 over 3 points
    cases.push_back({"vertex count above n", over, false});
    for (BYTE closed : {0, 1})
    {
        std::vector<BYTE> empty(good.begin(), good.begin() + (long)nAt);
        // In byte order: two bytes of n, two of the vertex count, then the closed flag as a
        // little-endian 4-byte value. No points stand between n and the count because n is 0.
        empty.insert(empty.end(), {0, 0, 0, 0, closed, 0, 0, 0}); // n 0, count 0, closed flag
        cases.push_back({closed ? "n = 0, closed" : "n = 0, open", empty, false});
    }
    std::vector<BYTE> fill = good;
    const size_t fillAt = nAt - 40; // fill mode: 9 fields before n
    for (int mode : {100, -7})
    {
        // The same buffer is patched twice, the second mode over the first. That works because
        // each case keeps its own copy of the bytes.
        std::memcpy(&fill[fillAt], &mode, 4);
        cases.push_back({"odd fill mode", fill, false});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The memory file reads straight from the case's bytes without copying them, hence the
        // cast. The archive is opened for loading, so they are not written.
        CMemFile file(const_cast<BYTE*>(c.bytes.data()), (UINT)c.bytes.size());
        CArchive ar(&file, CArchive::load);
        CObject* o = nullptr;
        try
        {
            o = ar.ReadObject(RUNTIME_CLASS(CQVPolyLine));
        }
        catch (CArchiveException* e)
        {
            // MFC throws its exceptions by pointer, and the catcher frees them with Delete. The
            // assignment never took place, so o is still null and marks the case as raised.
            e->Delete();
        }
        EXPECT_EQ(o == nullptr, c.raises);
        if (o == nullptr)
            continue;
        auto* p = static_cast<CQVPolyLine*>(o);
        // This comparison has to come before Move and Scale below, which change the points that
        // would be stored.
        if (std::string(c.what) == "vertex count above n") {
            EXPECT_EQ(qvtest::StoreObject(p), c.bytes); // both stored values kept
        }
        // From here on the results are not compared. The calls walk through the operations that
        // index the points, so a count of 65535 over 3 points, or a closing edge without points,
        // would show up as a bad access.
        tagQVDRAWSETTING s = Settings(0.1);
        p->Regenerate(s);
        p->GetBoundingBox(s);
        p->IsPointOn(s, P(1, 1));
        p->Move(P(0, 0), P(1, 1));
        p->Scale(2.0);
        QVPoint2<double> out[4];
        std::unique_ptr<CQVLine> cutter(Line(-10, 1, 10, 1));
        p->IntersectWith(cutter.get(), 0, out, 4);
        p->Snap(s, OSNAP_ENDPOINT, P(0, 0), out);
        // The list merely borrows the cutter, which the unique_ptr deletes. Being declared later,
        // the list goes first, while the cutter still exists.
        CQVDrwList cutters;
        cutters.AddTail(cutter.get());
        FreeList(p->Trim(&cutters, P(0, 1), s));
        // Divide marks the polyline it splits as deleted, so it runs on a copy and leaves the
        // object stored below undivided.
        std::unique_ptr<CQVDrwGeneral> copy(p->Copy());
        FreeList(copy->Divide(2));
        qvtest::StoreObject(p);
        delete o;
    }
}

TEST(PolyLineArchive, AnEmptyPolylineHasNoBoxAndAnswersNothing)
{
    CQVPolyLine p;
    // Closed is the harder case: a closing edge runs from the last vertex to the first, and here
    // there is neither.
    p.SetClosed(1);
    const tagQVDRAWSETTING s = Settings(1.0);
    const QVRect2<double>& box = p.GetBoundingBox(s);
    EXPECT_EQ(box.xmin, 0.0);
    EXPECT_EQ(box.xmax, 0.0);
    P out[2];
    std::unique_ptr<CQVLine> cutter(Line(-1, 0, 1, 0));
    EXPECT_EQ(p.IntersectWith(cutter.get(), 3, out, 2), 0);
    // -1.0 is the answer for no snap. Zero could not serve, since it is a valid distance when the
    // pick lies exactly on a point.
    EXPECT_EQ(p.Snap(s, OSNAP_ENDPOINT | OSNAP_NEAREST, P(0, 0), out), -1.0);
    EXPECT_FALSE(p.IsPointOn(s, P(0, 0)));
    CQVDrwList cutters;
    cutters.AddTail(cutter.get());
    EXPECT_EQ(p.Trim(&cutters, P(0, 0), s), nullptr);
    EXPECT_EQ(p.Divide(3), nullptr);
    EXPECT_FALSE(p.IsDeleted());
}

// 65 536 vertices would wrap the 16-bit counts while all points are written:
// the polyline keeps 65 535 and the next object of the archive reads back.
TEST(PolyLineArchive, TheVertexLimitKeepsTheArchiveInStep)
{
    CQVPolyLine p;
    // The loop offers one vertex more than a 16-bit count can hold. A count of 65536 would be
    // stored as 0, and the reader would take the point data for the next object. The last point is
    // dropped instead.
    for (int i = 0; i < 65536; ++i)
        p.AddPoint(P(i, 0));
    EXPECT_EQ(p.GetNumPoints(), 65535);
    CQVLine next;
    next.FromPoint(7, 8);
    CMemFile file;
    {
        // The inner scope ends the archive before the buffer is read, because its destructor
        // flushes the last buffered bytes into the file.
        CArchive ar(&file, CArchive::store);
        ar << &p << &next;
    }
    CMemFile in(const_cast<BYTE*>(file.GetBuffer()), file.GetLength());
    CArchive ar(&in, CArchive::load);
    std::unique_ptr<CObject> a(ar.ReadObject(RUNTIME_CLASS(CQVPolyLine)));
    std::unique_ptr<CObject> b(ar.ReadObject(RUNTIME_CLASS(CQVLine)));
    EXPECT_EQ(static_cast<CQVPolyLine*>(a.get())->GetNumPoints(), 65535);
    // The line stored behind the polyline is the real check: its 7 reads back only if the polyline
    // consumed exactly the bytes it wrote.
    EXPECT_EQ(static_cast<CQVLine*>(b.get())->FromPoint().x, 7.0);
}

// ---------------------------------------------------------------- hit, snap, intersect

TEST(PolyLine, HitTestsFilledAndUnfilled)
{
    // The centre is 5 away from the four sides and the pick size is 0.1, so a hit there can only
    // come from the fill. The point (0, 5) lies on the edge from (0, 10) back to (0, 0), which
    // exists only when the chain is closed.
    const tagQVDRAWSETTING s = Settings(0.1);
    struct Case
    {
        const char* what;
        bool closed;
        int fill;
        P p;
        bool hit;
    } cases[] = {
        {"centre of a filled square", true, QV_FILL_SOLID, {5, 5}, true},
        {"centre of an unfilled square", true, QV_FILL_NONE, {5, 5}, false},
        {"on the closing edge, unfilled", true, QV_FILL_NONE, {0, 5}, true},
        {"closing edge of an open chain", false, QV_FILL_NONE, {0, 5}, false},
        {"on an edge of an open chain", false, QV_FILL_NONE, {10, 5}, true},
        {"open chain filled: edges only", false, QV_FILL_SOLID, {5, 5}, false},
        {"pattern fill beyond the table hits inside", true, 100, {5, 5}, true},
    };
    for (const Case& c : cases)
    {
        auto p = MakePoly({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, c.closed, c.fill);
        EXPECT_EQ(p->IsPointOn(s, c.p) != 0, c.hit) << c.what;
    }
}

TEST(PolyLine, TheFirstEdgeThatSnapsWins)
{
    // Edges (0,0)-(10,0) and (10,0)-(10,1): the pick (9.9, 0.8) is nearer the
    // second edge's end (10,1), but the first edge snaps its end (10,0) first.
    auto p = MakePoly({P(0, 0), P(10, 0), P(10, 1)}, false);
    // Both ends lie within the aperture of 1.0: (10,0) is 0.806 away and (10,1) only 0.224. A
    // search for the nearest end would therefore return the other point.
    const tagQVDRAWSETTING s = Settings(0.1, 1.0);
    P out;
    const double d = p->Snap(s, OSNAP_ENDPOINT, P(9.9, 0.8), &out);
    EXPECT_NEAR(d, std::hypot(0.1, 0.8), 1e-12);
    EXPECT_EQ(out.x, 10.0);
    EXPECT_EQ(out.y, 0.0);
    // The nearest vertex, (10, 1), is about 6.4 away, far outside the aperture.
    EXPECT_EQ(p->Snap(s, OSNAP_ENDPOINT, P(5, 5), &out), -1.0);
}

TEST(PolyLine, IntersectionsComeInEdgeOrderUpToTheRoomGiven)
{
    // A closed square against the line y = 5 crosses edges 1 (x = 10) and
    // 3 (x = 0, the closing edge).
    auto p = MakePoly({P(0, 0), P(10, 0), P(10, 10), P(0, 10)}, true);
    std::unique_ptr<CQVLine> cutter(Line(-5, 5, 15, 5));
    // The third slot holds a marker beyond the room of 2 passed below, so a write past the limit
    // would change it.
    P out[3] = {P(-1, -1), P(-1, -1), P(-99, -99)};
    EXPECT_EQ(p->IntersectWith(cutter.get(), 0, out, 2), 2);
    EXPECT_NEAR(out[0].x, 10, 1e-12);
    EXPECT_NEAR(out[1].x, 0, 1e-12);
    EXPECT_EQ(out[2].x, -99); // untouched
    // With room for one, the answer is the number of points written, not the number of crossings,
    // so a caller can't tell from it that a second one exists.
    EXPECT_EQ(p->IntersectWith(cutter.get(), 0, out, 1), 1);
    EXPECT_NEAR(out[0].x, 10, 1e-12);
    // open: no closing edge
    p->SetClosed(0);
    EXPECT_EQ(p->IntersectWith(cutter.get(), 0, out, 3), 1);
}

// ---------------------------------------------------------------- trim

TEST(PolyLineTrim, PiecesOfTheTrimTable)
{
    // In the first row the cuts are at (5,0) and (10,5), and the pick (10,2) lies between them
    // along the chain. That stretch goes, corner (10,0) included, and the two ends stay. In the
    // closed rows the rest is one open chain that may run across the closing edge. A piece of two
    // vertices comes back as a line, a longer one as a polyline.
    struct Case
    {
        const char* what;
        std::vector<P> points;
        bool closed;
        std::vector<std::array<double, 4>> cutters;
        P pick;
        double pickSize;
        std::vector<std::string> pieces; // empty: NULL, nothing changed
    } cases[] = {
        {"two cutters, pick between",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {{5, -5, 5, 15}, {-5, 5, 15, 5}},
         {10, 2},
         0.1,
         {"L 0 0 5 0", "L 10 5 10 10"}},
        {"one cutter, pick after it: the part before stays",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {{5, -5, 5, 15}},
         {8, 0},
         0.1,
         {"L 0 0 5 0"}},
        {"one cutter, pick before it: the part after stays",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {{5, -5, 5, 15}},
         {2, 0},
         0.1,
         {"P 5 0 10 0 10 10"}},
        {"cut only at the open start", {{0, 0}, {10, 0}, {10, 10}}, false, {{0, -5, 0, 5}}, {2, 0}, 0.1, {}},
        {"cut only at the open end", {{0, 0}, {10, 0}, {10, 10}}, false, {{5, 10, 15, 10}}, {10, 5}, 0.1, {}},
        {"cut through a vertex, counted once",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {{5, -5, 15, 5}},
         {10, 7},
         0.1,
         {"L 0 0 10 0"}},
        {"cut through a vertex, pick before it",
         {{0, 0}, {10, 0}, {10, 10}},
         false,
         {{5, -5, 15, 5}},
         {3, 0},
         0.1,
         {"L 10 0 10 10"}},
        {"closed square, one cut", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{5, -5, 5, 5}}, {5, 0}, 0.1, {}},
        {"closed square, two cuts on opposite edges, pick on the bottom",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         {{5, -5, 5, 15}},
         {8, 0},
         0.1,
         {"P 5 10 0 10 0 0 5 0"}},
        {"closed square, two cuts, pick on the right edge",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         {{5, -5, 5, 15}},
         {10, 5},
         0.1,
         {"P 5 10 0 10 0 0 5 0"}},
        {"closed square, two cuts, pick on the closing edge",
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
         true,
         {{5, -5, 5, 15}},
         {0, 5},
         0.1,
         {"P 5 0 10 0 10 10 5 10"}},
        {"pick on no edge", {{0, 0}, {10, 0}, {10, 10}}, false, {{5, -5, 5, 15}}, {50, 50}, 0.1, {}},
        // Edges of 0.1 under a pick distance of 1: each cut stays on the edge
        // that found it, so the pieces keep the right vertices.
        {"edges shorter than the pick distance",
         {{0, 0}, {0.1, 0}, {0.2, 0}, {0.3, 0}},
         false,
         {{0.25, -1, 0.25, 1}},
         {0.05, 0},
         1.0,
         {"L 0.25 0 0.3 0"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto p = std::make_unique<CQVPolyLine>();
        for (const P& q : c.points)
            p->AddPoint(q);
        p->SetClosed(c.closed);
        CQVDrwList cutters;
        for (const auto& l : c.cutters)
            cutters.AddTail(Line(l[0], l[1], l[2], l[3]));
        CQVDrwList* result = p->Trim(&cutters, c.pick, Settings(c.pickSize));
        EXPECT_EQ(DescribeAll(result), c.pieces);
        // The polyline is marked deleted exactly when pieces replace it. A row without pieces must
        // leave it in place.
        EXPECT_EQ(p->IsDeleted() != 0, !c.pieces.empty());
        FreeList(result);
        // Trim does not take over the cutters, so they are deleted here. The list itself is on the
        // stack, which rules out FreeList.
        while (!cutters.IsEmpty())
            delete cutters.RemoveHead();
    }
}

TEST(PolyLine, DivideMakesLinesOfEveryEdge)
{
    auto p = MakePoly({P(0, 0), P(4, 0), P(0, 4)}, true);
    CQVDrwList* pieces = p->Divide(2);
    ASSERT_NE(pieces, nullptr);
    // Three edges, the closing one included, give six lines. The edge (4,0)-(0,4) splits at its
    // midpoint (2,2), and the pieces keep the direction of the chain, each starting where the one
    // before ended.
    EXPECT_EQ(DescribeAll(pieces), (std::vector<std::string>{"L 0 0 2 0", "L 2 0 4 0", "L 4 0 2 2", "L 2 2 0 4",
                                                              "L 0 4 0 2", "L 0 2 0 0"}));
    // Divide only marks the original. The unique_ptr still owns and frees it.
    EXPECT_TRUE(p->IsDeleted());
    FreeList(pieces);
}
