// The circle: its stored record, the three-point construction, trimming into
// an arc, intersections within the caller's room, and its pictures both ways.
#include "curve_test_util.h"

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVLine.h"

// Checks CQVCircle by building small circles with the helpers, calling one operation and comparing
// bytes, numbers or pixels. The archive tests share the reference record circle.hex, which
// FixtureCircle must reproduce. Trim and Divide return a list that the test hands to FreeList,
// while the source circle is only flagged as deleted and still belongs to its unique_ptr. Drawing
// tests make their GL calls inside the function passed to Scene::GL, then read the pixels back
// from the scene.
void QVTestRegisterObjectStrings(); // test_drwgeneral.cpp

using qvtest::FreeList;
using qvtest::Scene;
using P = QVPoint2<double>;

namespace
{
const double kPi = 3.141592653589793;

std::unique_ptr<CQVCircle> MakeCircle(double cx, double cy, double r)
{
    auto c = std::make_unique<CQVCircle>();
    c->SetCenter(P(cx, cy));
    c->SetRadius(r);
    return c;
}

// Returns a bare pointer because the lines go into a CQVDrwList; whoever takes a line out of the
// list, or wraps it, has to delete it.
CQVLine* NewLine(double x0, double y0, double x1, double y1)
{
    CQVLine* l = new CQVLine;
    // FromPoint and ToPoint set the end when given coordinates and return it when called without
    // arguments.
    l->FromPoint(x0, y0);
    l->ToPoint(x1, y1);
    return l;
}

// Each value here must agree with circle.hex, so a change to one needs a new fixture. The segment
// count is not set: the record expects the 64 a new circle starts with.
CQVCircle* FixtureCircle()
{
    CQVCircle* c = new CQVCircle;
    c->SetColor(RGB(255, 0, 0), FALSE);
    c->SetName("圆1");
    c->SetLayerName("0");
    c->SetID(3);
    c->SetAddStage(0, 1);
    c->SetCenter(P(10, 20));
    c->SetRadius(5);
    return c;
}
} // namespace

TEST(CircleArchive, StoresTheDocumentedRecordAndReadsItBack)
{
    std::unique_ptr<CQVCircle> c(FixtureCircle());
    const std::vector<BYTE> fixture = qvtest::HexFixture("circle.hex");
    const std::vector<BYTE> stored = qvtest::Store(c.get());
    // The sizes must agree before the loop indexes both buffers; comparing byte by byte then names
    // the first offset that differs.
    ASSERT_EQ(stored.size(), fixture.size());
    for (size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(stored[i], fixture[i]) << "byte " << i;

    std::unique_ptr<CObject> loaded(qvtest::Load(fixture));
    ASSERT_NE(loaded, nullptr);
    // The exact class is settled before the static_cast below, which checks nothing itself.
    ASSERT_EQ(loaded->GetRuntimeClass(), RUNTIME_CLASS(CQVCircle));
    const CQVCircle* back = static_cast<const CQVCircle*>(loaded.get());
    EXPECT_EQ(back->GetCenter().y, 20.0);
    EXPECT_EQ(back->GetRadius(), 5.0);
    EXPECT_EQ(back->GetSegment(), 64);
    EXPECT_EQ(qvtest::Store(loaded.get()), fixture) << "loading then storing gives the same bytes";
}

TEST(CircleArchive, DamagedRecordsRaiseOrLoadAndStaySafeToUse)
{
    const std::vector<BYTE> fixture = qvtest::HexFixture("circle.hex");
    // Offset of the last 28 bytes, the circle's own part of the record. The cuts below fall well
    // before it, exactly at its start, 12 bytes into it and one byte short of the end, and each
    // must make Load return null.
    const size_t own = fixture.size() - 28;
    for (size_t cut : {size_t(3), size_t(20), own, own + 12, fixture.size() - 1})
    {
        std::vector<BYTE> part(fixture.begin(), fixture.begin() + (long)cut);
        EXPECT_EQ(qvtest::Load(part), nullptr) << "cut at " << cut;
    }
    // Stored segment counts that no drawing can use: the count stays as
    // stored and the drawing uses 64 chords.
    for (LONG segments : {0, -1, std::numeric_limits<LONG>::max()})
    {
        std::vector<BYTE> bytes(fixture);
        // The segment count is the last field, so overwriting the final four bytes changes nothing
        // else in the record.
        memcpy(&bytes[bytes.size() - 4], &segments, 4);
        std::unique_ptr<CObject> o(qvtest::Load(bytes));
        ASSERT_NE(o, nullptr);
        CQVCircle* c = static_cast<CQVCircle*>(o.get());
        EXPECT_EQ(c->GetSegment(), segments);
        Scene s(40, 40);
        // Moves the stored radius 5 circle to the middle of the scene, so its ring passes (25, 20)
        // and leaves (20, 20) white.
        c->SetCenter(P(20, 20));
        s.GL([&] { c->Draw(s.settings); });
        EXPECT_TRUE(s.Near(25, 20, RGB(255, 0, 0))) << "segments " << segments;
        EXPECT_EQ(s.At(20, 20), RGB(255, 255, 255));
        c->GDI_Draw(s.settings);
        // Only the size is compared, because the moved centre and the patched count make the bytes
        // differ from the fixture.
        EXPECT_EQ(qvtest::Store(c).size(), fixture.size());
    }
}

TEST(Circle, ThreePointsGiveTheCircumcircleAndCollinearPointsNone)
{
    // (0,0), (4,0), (0,4): right angle at the origin, so the centre is the
    // hypotenuse's midpoint (2,2) and the radius is half of 4*sqrt(2).
    P c(-7, -7);
    // Starts from values the right answer cannot have, so an output left unwritten is noticed.
    double r = -1;
    ASSERT_TRUE(CQVCircle::PPPtoCircle(P(0, 0), P(4, 0), P(0, 4), c, r));
    EXPECT_NEAR(c.x, 2, 1e-12);
    EXPECT_NEAR(c.y, 2, 1e-12);
    EXPECT_NEAR(r, 2 * std::sqrt(2.0), 1e-12);

    // Points on one line have parallel bisectors and so no centre; two equal points leave
    // infinitely many circles. Both must return false and keep the outputs as they were.
    const struct
    {
        P a, b, d;
        const char* what;
    } refused[] = {{P(0, 0), P(1, 1), P(3, 3), "collinear"}, {P(1, 2), P(1, 2), P(5, 0), "two equal points"}};
    for (const auto& k : refused)
    {
        P out(-7, -7);
        double rr = -1;
        EXPECT_FALSE(CQVCircle::PPPtoCircle(k.a, k.b, k.d, out, rr)) << k.what;
        EXPECT_EQ(out.x, -7) << k.what;
        EXPECT_EQ(rr, -1) << k.what;
    }
}

// Cuts of a circle of radius 10 about the origin; the kept arc starts at the
// cut after the pick and ends at the cut before it, counter-clockwise.
TEST(CircleTrim, KeepsTheArcOutsideTheCutsAroundThePick)
{
    // A cutter is x0, y0, x1, y1; start and end count only when trimmed is true. The line x = 0
    // cuts at pi/2 and 3pi/2. A pick at angle 0 removes the right half and keeps pi/2 to 3pi/2; a
    // pick at pi keeps 3pi/2 to pi/2, running past 0. The pick (0.1, -9.999) lies just after
    // 3pi/2, in the gap that wraps round to the first cut. Cuts 1e-12 apart must merge into one,
    // and one cut bounds no arc.
    struct Case
    {
        const char* what;
        std::vector<std::array<double, 4>> cutters;
        P pick;
        bool trimmed;
        double start, end;
    } cases[] = {
        {"vertical line through the centre, pick on the right", {{0, -20, 0, 20}}, P(10, 0), true, kPi / 2, 3 * kPi / 2},
        {"same line, pick on the left", {{0, -20, 0, 20}}, P(-10, 0), true, 3 * kPi / 2, kPi / 2},
        {"pick beyond the last cut keeps first to last", {{0, -20, 0, 20}}, P(0.1, -9.999), true, kPi / 2, 3 * kPi / 2},
        {"tangent: one cut", {{10, -5, 10, 5}}, P(10, 0), false, 0, 0},
        {"no crossing", {{20, -5, 20, 5}}, P(10, 0), false, 0, 0},
        {"two cutters through one point of the circle", {{10, 0, 20, 10}, {10, 0, 20, -10}}, P(0, 10), false, 0, 0},
        {"two cutters 1e-12 apart at one point", {{10, 0, 20, 10}, {10, 1e-12, 20, -10}}, P(0, 10), false, 0, 0},
    };
    for (const Case& k : cases)
    {
        auto circle = MakeCircle(0, 0, 10);
        CQVDrwList cutters;
        for (const auto& c : k.cutters)
            cutters.AddTail(NewLine(c[0], c[1], c[2], c[3]));
        // Trim reads the cutters but leaves them in the list, still owned by this test.
        CQVDrwList* pieces = circle->Trim(&cutters, k.pick, tagQVDRAWSETTING());
        if (!k.trimmed)
        {
            EXPECT_EQ(pieces, nullptr) << k.what;
            EXPECT_FALSE(circle->IsDeleted()) << k.what;
        }
        else
        {
            ASSERT_NE(pieces, nullptr) << k.what;
            ASSERT_EQ(pieces->GetCount(), 1) << k.what;
            ASSERT_TRUE(pieces->GetHead()->IsKindOf(RUNTIME_CLASS(CQVArc))) << k.what;
            const CQVArc* arc = static_cast<const CQVArc*>(pieces->GetHead());
            EXPECT_NEAR(arc->GetStartAngle(), k.start, 1e-9) << k.what;
            EXPECT_NEAR(arc->GetEndAngle(), k.end, 1e-9) << k.what;
            EXPECT_EQ(arc->GetRadius(), 10.0);
            EXPECT_TRUE(circle->IsDeleted()) << k.what;
        }
        // Also reached with a null list, in the cases where nothing was trimmed.
        FreeList(pieces);
        while (!cutters.IsEmpty())
            delete cutters.RemoveHead();
    }
}

// A caller with room for one point gets one, and nothing is written past it.
TEST(CircleAndArcIntersect, WriteNoMorePointsThanTheCallerHasRoomFor)
{
    // Both curves are the same full circle, one as a circle and one as an arc from 0 to 2pi. The
    // arc is given no centre, so the expected crossings rely on it starting at the origin.
    auto circle = MakeCircle(0, 0, 10);
    CQVArc arc;
    arc.SetRadius(10);
    arc.SetStartAngle(0);
    arc.SetEndAngle(2 * kPi);
    std::unique_ptr<CQVLine> line(NewLine(-20, 0, 20, 0)); // crosses at (-10,0) and (10,0)
    for (CQVDrwGeneral* curve : {static_cast<CQVDrwGeneral*>(circle.get()), static_cast<CQVDrwGeneral*>(&arc)})
    {
        P out[2] = {P(), P(777, 777)};
        EXPECT_EQ(curve->IntersectWith(line.get(), QV_EXTEND_NONE, out, 1), 1);
        EXPECT_EQ(out[1].x, 777) << "the sentinel after the room is untouched";
        // Either crossing may be reported first, hence the absolute value.
        EXPECT_NEAR(std::fabs(out[0].x), 10, 1e-9);
        P two[2];
        EXPECT_EQ(curve->IntersectWith(line.get(), QV_EXTEND_NONE, two, 10), 2);
        // asked from the line's side: the line defers to the curve with the option mirrored
        P sentinel[2] = {P(), P(777, 777)};
        EXPECT_EQ(line->IntersectWith(curve, QV_EXTEND_NONE, sentinel, 1), 1);
        EXPECT_EQ(sentinel[1].x, 777);
    }
    // Coincident circles meet everywhere, so there are no separate points to report and the count
    // is 0.
    auto same = MakeCircle(0, 0, 10);
    P none[2];
    EXPECT_EQ(circle->IntersectWith(same.get(), QV_EXTEND_NONE, none, 2), 0) << "coincident circles";
}

TEST(Circle, OffsetSnapDivideAndMirrorFollowTheCircleRules)
{
    auto c = MakeCircle(0, 0, 10);
    // A distance of -1.0 asks for the circle through the given point. With a positive distance the
    // point only picks the side: (20, 0) is outside, giving 10 + 2 = 12, while (1, 0) is inside,
    // and 10 - 11 is below zero, so null comes back.
    std::unique_ptr<CQVDrwGeneral> through(c->Offset(-1.0, P(3, 4)));
    ASSERT_NE(through, nullptr);
    EXPECT_EQ(static_cast<CQVCircle*>(through.get())->GetRadius(), 5.0) << "through (3,4): |(3,4)| = 5";
    std::unique_ptr<CQVDrwGeneral> out(c->Offset(2, P(20, 0)));
    EXPECT_EQ(static_cast<CQVCircle*>(out.get())->GetRadius(), 12.0);
    EXPECT_EQ(c->Offset(11, P(1, 0)), nullptr) << "inward further than the radius";

    tagQVDRAWSETTING ds;
    ds.SizeInfo.dApertureSize = 1;
    P snapped;
    EXPECT_EQ(c->Snap(ds, OSNAP_ENDPOINT, P(10, 0), &snapped), -1.0) << "a circle has no end points";
    // The centre is snapped to from the outline: (0, 10.5) is 0.5 off the circle, within the
    // aperture of 1, and that distance is returned although the snapped point is the centre. A
    // result of -1 means no snap.
    EXPECT_NEAR(c->Snap(ds, OSNAP_CENTER, P(0, 10.5), &snapped), 0.5, 1e-12);
    EXPECT_EQ(snapped.x, 0.0);
    EXPECT_EQ(snapped.y, 0.0);

    std::unique_ptr<CQVDrwGeneral> mirrored(c->Mirror(P(5, -1), P(5, 1)));
    EXPECT_NEAR(static_cast<CQVCircle*>(mirrored.get())->GetCenter().x, 10, 1e-12) << "about x = 5";

    // Divide comes last because it flags the circle as deleted. The three chords start at angle 0
    // and the last one returns there, equal only within rounding.
    CQVDrwList* lines = c->Divide(3);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetCount(), 3);
    const CQVLine* first = static_cast<const CQVLine*>(lines->GetHead());
    const CQVLine* last = static_cast<const CQVLine*>(lines->GetTail());
    EXPECT_EQ(first->FromPoint().x, 10.0) << "starts at (cx + r, cy)";
    EXPECT_NEAR(last->ToPoint().x, 10.0, 1e-12) << "closed";
    EXPECT_NEAR(last->ToPoint().y, 0.0, 1e-9);
    FreeList(lines);
    EXPECT_TRUE(c->IsDeleted());
}

// ---------------------------------------------------------------- pictures

TEST(CircleRendering, SolidDiscAndRingBothWays)
{
    Scene s(60, 60);
    auto ring = MakeCircle(30, 30, 20);
    ring->SetColor(RGB(0, 0, 255), FALSE);
    s.GL([&] { ring->Draw(s.settings); });
    EXPECT_TRUE(s.Near(50, 30, RGB(0, 0, 255))) << "ring on its radius";
    EXPECT_EQ(s.At(30, 30), RGB(255, 255, 255)) << "no fill inside";

    ring->SetFillMode(QV_FILL_SOLID);
    s.GL([&] { ring->Draw(s.settings); });
    EXPECT_EQ(s.At(30, 30), RGB(0, 0, 255)) << "solid disc";
    EXPECT_EQ(s.At(5, 5), RGB(255, 255, 255));

    // Without clearing, the blue disc would still cover the centre and satisfy the pixel count
    // below.
    s.Clear();
    ring->SetFillMode(QV_FILL_NONE);
    ring->GDI_Draw(s.settings);
    // A one-pixel ring of radius 20 has about 4 * sqrt(2) * 20 = 113 pixels, so more than 100
    // means a nearly complete ring.
    EXPECT_GT(s.Count(RGB(0, 0, 255)), 100);
    EXPECT_EQ(s.At(30, 30), RGB(255, 255, 255));
}

// The segment count and fill of a pattern that the process has no table for
// draw solid, and no GL state leaks into the next object.
TEST(CircleRendering, LeavesTheGLStateAsItFoundIt)
{
    Scene s(60, 60);
    auto disc = MakeCircle(30, 30, 20);
    disc->SetFillMode(120);
    s.GL([&] {
        // This pattern differs from GL's initial 0xFFFF, so a Draw that resets the stipple to the
        // default fails just like one that leaves its own behind.
        glLineStipple(1, 0x00FF);
        disc->Draw(s.settings);
        GLint factor = 0, pattern = 0, unpack = 0;
        glGetIntegerv(GL_LINE_STIPPLE_REPEAT, &factor);
        glGetIntegerv(GL_LINE_STIPPLE_PATTERN, &pattern);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
        EXPECT_EQ(pattern, 0x00FF);
        EXPECT_EQ(factor, 1);
        EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE));
        EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE));
        EXPECT_EQ(unpack, 4);
    });
    EXPECT_EQ(s.At(30, 30), RGB(0, 0, 0)) << "fill mode beyond the table draws solid";
}

TEST(CircleRendering, DisplayListIsReusedThenReleasedOnUpdateAndDestruction)
{
    Scene s(60, 60);
    GLuint name = 0;
    // The circles live inside this function because their destructors delete display lists, which
    // needs the GL context to be current.
    s.GL([&] {
        auto c = MakeCircle(30, 30, 20);
        c->Draw(s.settings);
        // Assumes names are handed out in sequence, so the circle's list is one below the probe.
        // GL does not promise that order, which is why glIsList is asserted before the name is
        // used.
        const GLuint probe = glGenLists(1); // the next free name tells which one the circle holds
        glDeleteLists(probe, 1);
        name = probe - 1;
        ASSERT_TRUE(glIsList(name));
        c->Draw(s.settings);
        EXPECT_TRUE(glIsList(name)) << "drawn again from the same list";
        c->SetRadius(10);
        EXPECT_FALSE(glIsList(name)) << "a setter releases the list";
        c->Draw(s.settings);
        // Drawing after the setter compiles a new list whose name may differ, so it is looked up
        // again.
        const GLuint again = glGenLists(1);
        glDeleteLists(again, 1);
        name = again - 1;
        ASSERT_TRUE(glIsList(name));
        CQVCircle copy(*c);
        copy.Draw(s.settings);
        EXPECT_TRUE(glIsList(name)) << "a copy makes a list of its own";
        // Assignment must not take over the list name either: the source's list goes with the
        // source, and the copy is still destroyed afterwards.
        copy = *c;
        c.reset();
        EXPECT_FALSE(glIsList(name)) << "destruction releases the list";
    });
}

// Inside another list (the view's screen list) the circle draws straight
// into it: a nested list would fail and close the outer one.
TEST(CircleRendering, DrawsIntoAListBeingCompiled)
{
    Scene s(60, 60);
    auto c = MakeCircle(30, 30, 20);
    c->SetFillMode(QV_FILL_SOLID);
    c->SetColor(RGB(0, 128, 0), FALSE);
    s.GL([&] {
        const GLuint outer = glGenLists(1);
        // GL_COMPILE only records, so the disc reaches the picture through glCallList and the
        // pixel check proves that its commands went into the outer list.
        glNewList(outer, GL_COMPILE);
        c->Draw(s.settings);
        glEndList();
        // A glNewList inside an open list raises GL_INVALID_OPERATION, which would show up here.
        EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
        glCallList(outer);
        glDeleteLists(outer, 1);
    });
    EXPECT_EQ(s.At(30, 30), RGB(0, 128, 0));
}

TEST(CircleRendering, RubberFigureDrawnTwiceGivesThePictureBack)
{
    Scene s(60, 60);
    auto c = MakeCircle(30, 30, 20);
    c->SetColor(RGB(200, 0, 0), FALSE);
    s.img.Fill(RGB(10, 20, 30));
    // The settings must name the same background as the fill above, as fractions of 255, for the
    // figure to appear in exactly the colour counted below.
    s.settings.ColorInfo.fBackground[0] = 10 / 255.0f;
    s.settings.ColorInfo.fBackground[1] = 20 / 255.0f;
    s.settings.ColorInfo.fBackground[2] = 30 / 255.0f;
    CClientImage before(60, 60);
    before.CopyFrom(s.img);
    c->DrawRubber(s.settings);
    // The first drawing has to change the picture, or the final comparison would also pass for a
    // DrawRubber that does nothing.
    EXPECT_FALSE(s.img.SamePixels(before));
    EXPECT_GT(s.Count(RGB(200, 0, 0)), 50);
    c->DrawRubber(s.settings);
    EXPECT_TRUE(s.img.SamePixels(before));
}
