// Strokes and the arrow symbol: the stroke list's archive against a
// hand-written fixture, damaged lists, copies, boxes, hit tests, and what an
// arrow draws, emits and hits. Expected values are worked out by hand in
// each row.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "QVArc.h"
#include "QVArrow.h"
#include "QVCurveChain.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVStrokes.h"
#include "qv_fixture.h"

namespace
{
using P = QVPoint2<double>;
const double kPi = 3.141592653589793;

tagQVDRAWSETTING Pick(double d)
{
    tagQVDRAWSETTING s;
    s.SizeInfo.dPickSize = d;
    return s;
}

void ExpectBox(const QVRect2<double>& b, double x0, double y0, double x1, double y1, const char* what)
{
    EXPECT_NEAR(b.xmin, x0, 1e-9) << what;
    EXPECT_NEAR(b.ymin, y0, 1e-9) << what;
    EXPECT_NEAR(b.xmax, x1, 1e-9) << what;
    EXPECT_NEAR(b.ymax, y1, 1e-9) << what;
}

// The list of the fixture strokes.hex, built through the adding members.
void FillFixtureList(CQVStrokes& s)
{
    s.AddLine(P(0, 0), P(10, 0));
    const P pts[3] = {P(0, 0), P(5, 5), P(10, 0)};
    s.AddContinousLine(3, pts);
    s.AddArc(P(1, 2), 3, 0, 1.5);
    s.AddLineArrow(P(0, 0), P(8, 0), 2, 0.5);
    s.AddArcArrow(P(5, 5), 4, 1, 1, 0.25);
    s.AddLine(P(1, 1), P(2, 2));
    s.AddLine(P(-1, -1), P(-2, -2));
}
} // namespace

// ---------------------------------------------------------------- archive

TEST(StrokesArchive, StoringEqualsTheFixtureAndLoadingKeepsEveryStroke)
{
    CQVStrokes list;
    FillFixtureList(list);
    const std::vector<BYTE> fixture = qvtest::ReadFixture("strokes.hex");
    EXPECT_EQ(qvtest::StoreObject(&list), fixture);

    std::unique_ptr<CObject> loaded(qvtest::LoadObject(fixture, RUNTIME_CLASS(CQVStrokes)));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(qvtest::StoreObject(loaded.get()), fixture);

    const CQVStrokeList& strokes = static_cast<CQVStrokes*>(loaded.get())->GetStrokeList();
    ASSERT_EQ(strokes.GetCount(), 7);
    const CRuntimeClass* order[] = {RUNTIME_CLASS(CQVStrokeLine),      RUNTIME_CLASS(CQVStrokeContinousLine),
                                    RUNTIME_CLASS(CQVStrokeArc),       RUNTIME_CLASS(CQVStrokeLineArrow),
                                    RUNTIME_CLASS(CQVStrokeArcArrow),  RUNTIME_CLASS(CQVStrokeLine),
                                    RUNTIME_CLASS(CQVStrokeLine)};
    int i = 0;
    for (POSITION pos = strokes.GetHeadPosition(); pos != NULL; ++i)
        EXPECT_EQ(strokes.GetNext(pos)->GetRuntimeClass(), order[i]) << i;
    const auto* arrow = static_cast<const CQVStrokeArcArrow*>(strokes.GetAt(strokes.FindIndex(4)));
    EXPECT_EQ(arrow->m_iDirection, 1);
    EXPECT_DOUBLE_EQ(arrow->m_dHeadWidth, 0.25);
}

// Each damaged list is refused by the archive's exception; the strokes read
// before the damage are freed (the address sanitizer run checks that).
TEST(StrokesArchive, DamagedListsRaiseTheArchiveException)
{
    const std::vector<BYTE> good = qvtest::ReadFixture("strokes.hex");
    struct Case
    {
        const char* what;
        std::vector<BYTE> bytes;
    };
    std::vector<Case> cases;
    for (size_t cut : {size_t(16), size_t(40), size_t(100), good.size() - 1})
        cases.push_back({"truncated", std::vector<BYTE>(good.begin(), good.begin() + (long)cut)});
    // a drawing object where a stroke belongs
    std::vector<BYTE> line = {0x01, 0x00, 0xFF, 0xFF, 0x09, 0x00, 0x07, 0x00};
    const char* name = "CQVLine";
    line.insert(line.end(), name, name + 7);
    std::vector<BYTE> lineList = {0xFF, 0xFF, 0x09, 0x00, 0x0A, 0x00};
    lineList.insert(lineList.end(), "CQVStrokes", "CQVStrokes" + 10);
    lineList.insert(lineList.end(), line.begin(), line.end());
    std::vector<BYTE> base = qvtest::ReadFixture("base_record.hex");
    lineList.insert(lineList.end(), base.begin(), base.end());
    for (int k = 0; k < 4; ++k)
        qvtest::PutLE<double>(lineList, 1.0);
    cases.push_back({"a CQVLine inside a stroke list", lineList});
    // a count of 0xFFFFFFFF over one line
    std::vector<BYTE> huge = {0xFF, 0xFF, 0x09, 0x00, 0x0A, 0x00};
    huge.insert(huge.end(), "CQVStrokes", "CQVStrokes" + 10);
    huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
    huge.insert(huge.end(), good.begin() + 18, good.begin() + 18 + 2 + 2 + 2 + 13 + 32);
    cases.push_back({"count 0xFFFFFFFF", huge});
    // an eighth entry that refers back to a stroke already in the list
    // (object index 4: the list's class, the list, the first stroke's class
    // come before it) or to the list itself (index 2): the list would own
    // that stroke twice, or own its owner
    for (BYTE index : {BYTE(0x04), BYTE(0x02)})
    {
        std::vector<BYTE> twice = good;
        twice[16] = 0x08;
        twice.insert(twice.end(), {index, 0x00});
        cases.push_back({index == 0x04 ? "a stroke twice" : "the list inside itself", twice});
    }

    for (const Case& c : cases)
    {
        CMemFile file(const_cast<BYTE*>(c.bytes.data()), (UINT)c.bytes.size());
        CArchive ar(&file, CArchive::load);
        bool raised = false;
        try
        {
            delete ar.ReadObject(RUNTIME_CLASS(CQVStrokes));
        }
        catch (CArchiveException* e)
        {
            raised = true;
            e->Delete();
        }
        EXPECT_TRUE(raised) << c.what;
    }
}

TEST(StrokesArchive, AContinuousLineOfNoPointsLoadsWithAZeroBoxAndIsNeverHit)
{
    std::vector<BYTE> bytes = {0xFF, 0xFF, 0x09, 0x00, 0x16, 0x00};
    bytes.insert(bytes.end(), "CQVStrokeContinousLine", "CQVStrokeContinousLine" + 22);
    bytes.insert(bytes.end(), {0x00, 0x00});
    std::unique_ptr<CObject> o(qvtest::LoadObject(bytes, RUNTIME_CLASS(CQVStroke)));
    ASSERT_NE(o, nullptr);
    auto* s = static_cast<CQVStroke*>(o.get());
    QVRect2<double> box(1, 1, 1, 1);
    s->GetBoundingBox(&box);
    ExpectBox(box, 0, 0, 0, 0, "empty continuous line");
    EXPECT_FALSE(s->IsPointOn(Pick(1.0), P(0, 0)));
    s->Draw(); // no context needed: nothing is emitted
}

// ---------------------------------------------------------------- the list

TEST(Strokes, CopiesAreDeepAndOutliveTheirSource)
{
    auto source = std::make_unique<CQVStrokes>();
    FillFixtureList(*source);
    CQVStrokes copy(*source);
    CQVStrokes assigned;
    assigned.AddLine(P(50, 50), P(60, 60));
    assigned = *source;
    const std::vector<BYTE> before = qvtest::StoreObject(source.get());
    source.reset();
    EXPECT_EQ(qvtest::StoreObject(&copy), before);
    EXPECT_EQ(qvtest::StoreObject(&assigned), before);
}

TEST(Strokes, BoxIsTheUnionOfTheStrokesAndZeroWhenEmpty)
{
    CQVStrokes empty;
    QVRect2<double> box(1, 2, 3, 4);
    empty.GetBoundingBox(&box);
    ExpectBox(box, 0, 0, 0, 0, "empty list");
    EXPECT_FALSE(empty.IsPointOn(Pick(1.0), P(0, 0)));

    struct Case
    {
        const char* what;
        std::function<void(CQVStrokes&)> fill;
        QVRect2<double> box;
    } cases[] = {
        {"line", [](CQVStrokes& s) { s.AddLine(P(3, 4), P(1, 9)); }, {1, 4, 3, 9}},
        // quarter arc from 0 to pi/2 of radius 2 at (1,1): (3,1) to (1,3)
        {"quarter arc", [](CQVStrokes& s) { s.AddArc(P(1, 1), 2, 0, kPi / 2); }, {1, 1, 3, 3}},
        // -pi/2 .. pi/2 is the right half, passing angle 0: x reaches cx + r
        {"arc through angle 0 given negative", [](CQVStrokes& s) { s.AddArc(P(0, 0), 1, -kPi / 2, kPi / 2); },
         {0, -1, 1, 1}},
        // the shaft's extent widened by half the head width (0.5 / 2)
        {"line arrow", [](CQVStrokes& s) { s.AddLineArrow(P(0, 0), P(8, 0), 2, 0.5); }, {-0.25, -0.25, 8.25, 0.25}},
        {"arc arrow", [](CQVStrokes& s) { s.AddArcArrow(P(5, 5), 4, 0, 1, 0.25); }, {1, 1, 9, 9}},
        {"line and arc arrow",
         [](CQVStrokes& s) {
             s.AddLine(P(-3, 0), P(0, 0));
             s.AddArcArrow(P(5, 5), 4, 0, 1, 0.25);
         },
         {-3, 0, 9, 9}},
    };
    for (const Case& c : cases)
    {
        CQVStrokes s;
        c.fill(s);
        s.GetBoundingBox(&box);
        ExpectBox(box, c.box.xmin, c.box.ymin, c.box.xmax, c.box.ymax, c.what);
    }
}

TEST(Strokes, HitTestsFindEveryKind)
{
    CQVStrokes s;
    const P pts[4] = {P(0, 0), P(10, 0), P(10, 10), P(0, 10)};
    s.AddContinousLine(4, pts);
    const tagQVDRAWSETTING pick = Pick(0.1);
    struct Case
    {
        P p;
        bool hit;
    } cases[] = {{{5, 0}, true}, {{10, 5}, true}, {{5, 10}, true}, {{0, 5}, false}, {{5, 5}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(s.IsPointOn(pick, c.p) != 0, c.hit) << c.p.x << "," << c.p.y;

    CQVStrokes arcs;
    arcs.AddArc(P(0, 0), 5, 0, kPi / 2);
    EXPECT_TRUE(arcs.IsPointOn(pick, P(5 * std::cos(0.3), 5 * std::sin(0.3))));
    EXPECT_FALSE(arcs.IsPointOn(pick, P(-5, 0)));
    // a stroke arrow with head length 0 gets the automatic head: 1/4 of 8 = 2
    // long, 0.5 wide each side at its base (x = 6): at x = 7 it is 0.25 wide
    CQVStrokes arrows;
    arrows.AddLineArrow(P(0, 0), P(8, 0), 0, 0);
    EXPECT_TRUE(arrows.IsPointOn(Pick(0.01), P(7, 0.2)));
    EXPECT_FALSE(arrows.IsPointOn(Pick(0.01), P(7, 0.3)));
    EXPECT_FALSE(arrows.IsPointOn(Pick(0.01), P(5, 0.3)));
}

// ---------------------------------------------------------------- arrow

TEST(Arrow, AutomaticHeadAndItsTriangle)
{
    // from (0,0) to (8,0) with head length 0: L = 8/4 = 2, W = 2/4 = 0.5,
    // head (8,0), (6,0.5), (6,-0.5)
    CQVArrow arrow(P(0, 0), P(8, 0), 0, 0);
    EXPECT_DOUBLE_EQ(arrow.GetHeadLength(), 2.0);
    EXPECT_DOUBLE_EQ(arrow.GetHeadWidth(), 0.5);
    CQVDrwList list;
    arrow.Draw(&list);
    ASSERT_EQ(list.GetCount(), 2);
    CQVDrwGeneral* shaft = list.RemoveHead();
    CQVDrwGeneral* head = list.RemoveHead();
    ASSERT_TRUE(shaft->IsKindOf(RUNTIME_CLASS(CQVLine)));
    ASSERT_TRUE(head->IsKindOf(RUNTIME_CLASS(CQVPolyLine)));
    auto* h = static_cast<CQVPolyLine*>(head);
    EXPECT_TRUE(h->IsClosed());
    EXPECT_EQ(h->GetFillMode(), QV_FILL_SOLID);
    ASSERT_EQ(h->GetNumPoints(), 3);
    const P expected[3] = {P(8, 0), P(6, 0.5), P(6, -0.5)};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_NEAR(h->GetPoints()[i].x, expected[i].x, 1e-12) << i;
        EXPECT_NEAR(h->GetPoints()[i].y, expected[i].y, 1e-12) << i;
    }
    delete shaft;
    delete head;
}

TEST(Arrow, AnArrowTooShortForItsHeadDrawsNothingButIsHit)
{
    CQVArrow straight(P(0, 0), P(2, 0), 2, 0.5); // head length equals the length
    CQVDrwList list;
    straight.Draw(&list);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(straight.IsPointOn(Pick(0.1), P(1, 0)));

    CQVArrow arc(P(0, 0), 1.0, 0, 1.0, 0.2); // head length not below the radius
    arc.Draw(&list);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(Arrow, ArcArrowHitsItsRightHalfAndHead)
{
    // centre (0,0), radius 4, head at the bottom (0,-4), L = 1, W = 0.5:
    // head (0,-4), (0.8,-3.4), (0.9,-3.9)
    CQVArrow arrow(P(0, 0), 4.0, 0, 1.0, 0.5);
    const tagQVDRAWSETTING pick = Pick(0.05);
    struct Case
    {
        P p;
        bool hit;
        const char* what;
    } cases[] = {
        {{4, 0}, true, "angle 0"},
        {{4 * std::cos(-1.0), 4 * std::sin(-1.0)}, true, "lower quarter"},
        {{4 * std::cos(1.0), 4 * std::sin(1.0)}, true, "upper quarter"},
        {{-4, 0}, false, "left half"},
        {{0.6, -3.6}, true, "inside the head"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arrow.IsPointOn(pick, c.p) != 0, c.hit) << c.what;
}

// ---------------------------------------------------------------- ConvertToStrokes

// Lines and arcs become strokes and count; a polyline becomes a continuous
// line of its vertices without counting; deleted objects and other classes
// are skipped.
// An arc arrow given a list emits the right half circle, then its head.
TEST(Arrow, ArcArrowEmitsItsHalfCircleAndHead)
{
    CQVArrow arrow(P(1, 2), 4.0, 0, 1.0, 0.5);
    CQVDrwList list;
    arrow.Draw(&list);
    ASSERT_EQ(list.GetCount(), 2);
    CQVDrwGeneral* first = list.RemoveHead();
    CQVDrwGeneral* head = list.RemoveHead();
    ASSERT_TRUE(first->IsKindOf(RUNTIME_CLASS(CQVArc)));
    auto* half = static_cast<CQVArc*>(first);
    EXPECT_EQ(half->GetCenter().x, 1.0);
    EXPECT_EQ(half->GetCenter().y, 2.0);
    EXPECT_EQ(half->GetRadius(), 4.0);
    EXPECT_DOUBLE_EQ(half->GetStartAngle(), -M_PI / 2);
    EXPECT_DOUBLE_EQ(half->GetEndAngle(), M_PI / 2);
    EXPECT_EQ(half->GetThickness(), 1.0f);
    EXPECT_TRUE(head->IsKindOf(RUNTIME_CLASS(CQVPolyLine)));
    delete first;
    delete head;
}

TEST(ConvertToStrokes, LinesArcsAndPolylinesOfADrawingList)
{
    CQVLine line, gone;
    line.FromPoint(0, 0);
    line.ToPoint(1, 2);
    gone.ToPoint(5, 5);
    gone.Delete();
    CQVArc arc;
    arc.SetCenter(QVPoint2<double>(3, 4));
    arc.SetRadius(2.5);
    arc.SetStartAngle(-0.5);
    arc.SetEndAngle(1.5);
    CQVPolyLine poly;
    poly.AddPoint(QVPoint2<double>(0, 0));
    poly.AddPoint(QVPoint2<double>(4, 0));
    poly.AddPoint(QVPoint2<double>(4, 3));
    poly.SetClosed(TRUE);
    CQVDrwGeneral other;

    CTypedPtrList<CObList, CQVDrwGeneral*> list;
    for (CQVDrwGeneral* o : std::initializer_list<CQVDrwGeneral*>{&line, &gone, &other, &arc, &poly})
        list.AddTail(o);
    CQVStrokes strokes;
    EXPECT_EQ(ConvertToStrokes(&list, &strokes), 2);

    const CQVStrokeList& got = strokes.GetStrokeList();
    ASSERT_EQ(got.GetCount(), 3);
    POSITION pos = got.GetHeadPosition();
    const CQVStrokeLine* l = DYNAMIC_DOWNCAST(CQVStrokeLine, got.GetNext(pos));
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->m_ptTo.y, 2.0);
    const CQVStrokeArc* a = DYNAMIC_DOWNCAST(CQVStrokeArc, got.GetNext(pos));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_ptCenter.x, 3.0);
    EXPECT_EQ(a->m_dRadius, 2.5);
    EXPECT_EQ(a->m_dStartAngle, -0.5); // as stored, not normalised
    EXPECT_EQ(a->m_dEndAngle, 1.5);
    const CQVStrokeContinousLine* c = DYNAMIC_DOWNCAST(CQVStrokeContinousLine, got.GetNext(pos));
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->m_Points.GetSize(), 3); // the vertices only: a closed flag adds no point
    EXPECT_EQ(c->m_Points[2].y, 3.0);
}
