// The commands' own arithmetic and their changes to a document, driven as
// the view drives them but with no view bound: rubber-line projection, the
// creation sequence of lines, rectangles and points, names, refusals and the
// undo step of a finished command.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QVAction.h"
#include "QVDoc.h"
#include "QVDrawLineAction.h"
#include "QVDrawPointAction.h"
#include "QVDrawRectAction.h"
#include "QVLine.h"
#include "QVPanZoomAction.h"
#include "QVPolyLine.h"
#include "QVPosition.h"

namespace
{
// A document that can refuse changes on request and counts how often it was asked to accept an
// added object. The tests read undo and redo depth from it as plain list counts, so they compare
// numbers before and after a command instead of inspecting snapshots.
class CTestDoc : public CQVDoc
{
public:
    BOOL bRefuse = FALSE;
    int nAsked = 0;
    // The count is taken before the refusal, so a refused addition still shows in nAsked. With
    // bRefuse set every change code is turned down, not only OC_ADD, and the base class is not
    // consulted.
    BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther) override
    {
        if (nCode == OC_ADD)
            ++nAsked;
        if (bRefuse)
            return FALSE;
        return CQVDoc::OnObjectChanged(nCode, pObj, pOther);
    }
    int UndoCount() const { return m_UndoList.GetCount(); }
    int RedoCount() const { return m_RedoList.GetCount(); }
};

// Gives a command a document without a view, as far as the tests need.
template <class T>
class Bound : public T
{
public:
    explicit Bound(CQVDoc* pDoc)
    {
        // Init gets neither a view nor a document here, so the document is bound by hand
        // afterwards. The pointer is raw: the document has to outlive the command, which is why
        // each test declares it first.
        T::Init(nullptr, nullptr);
        T::m_pDoc = pDoc;
    }
    using T::ProjectRubberPoint;
    using T::RubberLineFirstPoint;
    using T::RubberLineGetPoints;
    using T::RubberLineRubberPoint;
    using T::RubberLineSecondPoint;
    using T::KeywordCompare;
    // Moves to the point before pressing, with the same flags, as a real pointer does. A rubber
    // line has therefore already seen its end when the button goes down; the case of a press
    // without a move is tested by calling the rubber-line methods directly.
    void Click(double x, double y, UINT flags = 0) { T::OnMouseMove(flags, {x, y}), T::OnLButtonDown(flags, {x, y}); }
    void Move(double x, double y, UINT flags = 0) { T::OnMouseMove(flags, {x, y}); }
    void Enter() { T::OnChar(13, 1, 0); }
};

// The draw commands number their objects across every document of the
// process; a test of the numbering starts it where a fresh process does.
template <class T>
struct Names : T
{
    // Call it before the first object is created, or the expected names depend on which tests ran
    // earlier in the process. The counter is static, so no command object is needed.
    static void Restart() { T::s_nNameCounter = 1; }
};

// Adds nothing to the base command, so the rubber-line and keyword tests exercise CQVAction's own
// code.
struct Action : CQVAction
{
};

// Walks the draw list from head to tail, so an index is a position in the list. Objects marked
// deleted are included, which the refusal test relies on. The pointers are borrowed from the
// document.
std::vector<CQVDrwGeneral*> Objects(CQVDoc& doc)
{
    std::vector<CQVDrwGeneral*> v;
    for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos;)
        v.push_back(doc.GetDrawList()->GetNext(pos));
    return v;
}

// Reads the current settings, changes two fields and writes the whole record back, so the other
// snap settings keep their values. Ortho is held separately and needs its own call.
void SetSnap(CQVDoc& doc, BOOL bAngle, double angle, BOOL bOrtho)
{
    tagQVSNAPINFO snap = doc.GetSnapInfo();
    snap.bAngleSnap = bAngle;
    snap.dSnapAngle = angle;
    doc.SetSnapInfo(snap);
    doc.SetOrthoMode(bOrtho);
}

// Polar to Cartesian, from degrees: 44 degrees at the default radius gives about (7.19, 6.95).
QVPoint2<double> AtAngle(double degrees, double r = 10.0)
{
    const double a = degrees * 0.017453292519943295;
    return {r * std::cos(a), r * std::sin(a)};
}
} // namespace

TEST(Commands, RubberProjection)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        BOOL bAngle;
        double angle;
        BOOL bOrtho;
        QVPoint2<double> to;
        UINT flags;
        double expectedDegrees; // of the end, from the first point (0, 0); NaN: unchanged
    };
    // With a step of 30, 44 degrees is 1.47 steps and goes to 30, 46 is 1.53 and goes to 60, and
    // the tie at 45 goes down. -44 degrees is the same direction as 316, or 10.53 steps, which
    // rounds to 11 and gives 330.
    const Case cases[] = {
        {"44 degrees rounds down", TRUE, 30.0, FALSE, AtAngle(44), 0, 30.0},
        {"exactly half a step rounds down", TRUE, 30.0, FALSE, AtAngle(45), 0, 30.0},
        {"46 degrees rounds up", TRUE, 30.0, FALSE, AtAngle(46), 0, 60.0},
        {"below the x axis", TRUE, 30.0, FALSE, AtAngle(-44), 0, 330.0},
        {"a snap angle of 0 is no step", TRUE, 0.0, FALSE, AtAngle(44), 0, nan},
        {"a negative angle is no step", TRUE, -30.0, FALSE, AtAngle(44), 0, nan},
        {"NaN is no step", TRUE, nan, FALSE, AtAngle(44), 0, nan},
        {"a tiny angle is no step", TRUE, 1e-300, FALSE, AtAngle(44), 0, nan},
        {"angle snap off", FALSE, 30.0, FALSE, AtAngle(44), 0, nan},
        {"typed points are exact", TRUE, 30.0, FALSE, AtAngle(44), QVMK_TYPED, nan},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTestDoc doc;
        SetSnap(doc, c.bAngle, c.angle, c.bOrtho);
        Bound<Action> a(&doc);
        a.RubberLineFirstPoint(0, {0, 0});
        const QVPoint2<double> e = a.ProjectRubberPoint(c.flags, c.to);
        // NaN never equals itself, so the marker needs isnan. These cases compare exactly: an
        // unprojected point must come back untouched, not rebuilt through sine and cosine.
        if (std::isnan(c.expectedDegrees))
        {
            EXPECT_EQ(e.x, c.to.x);
            EXPECT_EQ(e.y, c.to.y);
            continue;
        }
        // Uses the same radius as the input, so the check also covers that projection turns the
        // line without changing its length.
        const QVPoint2<double> expected = AtAngle(c.expectedDegrees);
        EXPECT_NEAR(e.x, expected.x, 1e-9);
        EXPECT_NEAR(e.y, expected.y, 1e-9);
    }

    // Ortho wins over angle snap; a tie stays horizontal.
    CTestDoc doc;
    SetSnap(doc, TRUE, 30.0, TRUE);
    Bound<Action> a(&doc);
    a.RubberLineFirstPoint(0, {0, 0});
    // (10, 3) lies at about 16.7 degrees, which angle snap alone would turn to 30. A y of exactly
    // 0 shows that ortho decided.
    EXPECT_EQ(a.ProjectRubberPoint(0, {10, 3}).y, 0.0);
    EXPECT_EQ(a.ProjectRubberPoint(0, {3, 10}).x, 0.0);
    const QVPoint2<double> tie = a.ProjectRubberPoint(0, {-4, 4});
    EXPECT_EQ(tie.x, -4.0);
    EXPECT_EQ(tie.y, 0.0);
}

TEST(Commands, TheSecondPointOfARubberLine)
{
    CTestDoc doc;
    SetSnap(doc, FALSE, 30.0, TRUE);
    Bound<Action> a(&doc);
    QVPoint2<double> first, last;

    // A move, then a plain click: the projected end.
    a.RubberLineFirstPoint(0, {0, 0});
    a.RubberLineRubberPoint(0, {10, 3});
    a.RubberLineSecondPoint(0, {10, 3});
    a.RubberLineGetPoints(&first, &last);
    EXPECT_EQ(last.x, 10.0);
    EXPECT_EQ(last.y, 0.0);

    // A snapped or typed click: exactly there.
    a.RubberLineFirstPoint(0, {0, 0});
    a.RubberLineRubberPoint(0, {10, 3});
    // Ortho is on and would have flattened (9, 1) to (9, 0); the flag makes the click count as
    // given, also over the end from the preceding move.
    a.RubberLineSecondPoint(QVMK_SNAPPED, {9, 1});
    a.RubberLineGetPoints(&first, &last);
    EXPECT_EQ(last.x, 9.0);
    EXPECT_EQ(last.y, 1.0);

    // A second click with no move since the first ends at its own
    // projection, not at the old chain's end (20, 0).
    a.RubberLineFirstPoint(0, {20, 0});
    a.RubberLineRubberPoint(0, {30, 0});
    a.RubberLineFirstPoint(0, {5, 5});
    // From (5, 5) to (5, 9) the line is already vertical, so ortho leaves it alone. Both points of
    // the earlier line have y 0, so a leftover end would show at once.
    a.RubberLineSecondPoint(0, {5, 9});
    a.RubberLineGetPoints(&first, &last);
    EXPECT_EQ(first.x, 5.0);
    EXPECT_EQ(last.x, 5.0);
    EXPECT_EQ(last.y, 9.0);
}

TEST(Commands, KeywordCompareIsAPrefixTest)
{
    struct Case
    {
        const char* typed;
        const char* keyword;
        bool match;
    };
    // The typed text must be a case-sensitive prefix of the keyword. Empty text matches, so a
    // caller has to deal with an empty entry before comparing keywords. A short entry can fit
    // several: "s" begins both "scale" and "selected", and the order of the comparisons then
    // decides.
    const Case cases[] = {
        {"", "all", true},           {"s", "scale", true},       {"se", "scale", false},
        {"se", "selected", true},    {"sel", "selected", true},  {"selectedx", "selected", false},
        {"Scale", "scale", false},   {"window", "window", true}, {"windows", "window", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Bound<Action>::KeywordCompare(CString(c.typed), c.keyword) != 0, c.match) << c.typed;
}

TEST(Commands, ScaleFactors)
{
    struct Case
    {
        const char* text;
        double factor; // 0: refused
    };
    // A factor needs a number followed by x, and it must be finite, above zero and within the
    // range of a float. "2" lacks the suffix and "x" lacks the number.
    const Case cases[] = {
        {"2x", 2.0},  {".5x", 0.5}, {"1e3x", 1000.0}, {"0x", 0},  {"-2x", 0}, {"nanx", 0},
        {"infx", 0},  {"x", 0},     {"2", 0},         {"ax", 0},  {"1e40x", 0}, // beyond a float
    };
    CQVZoomAction zoom;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        double f = -1.0;
        const BOOL ok = zoom.GetScaleFactor(CString(c.text), &f);
        EXPECT_EQ(ok != 0, c.factor != 0);
        if (ok) {
            EXPECT_DOUBLE_EQ(f, c.factor);
        }
    }
}

TEST(Commands, ALineChainIsOneUndoStep)
{
    Names<CQVDrawLineAction>::Restart();
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Taken after OnNewDocument, so whatever a new document puts on the undo list is not charged
    // to the command.
    const int undos = doc.UndoCount();
    Bound<CQVDrawLineAction> line(&doc);
    line.Click(0, 0);
    line.Click(10, 0);
    // Each click after the first adds a segment from the previous end, so three clicks make two
    // lines, (0, 0) to (10, 0) and (10, 0) to (10, 5).
    line.Click(10, 5);
    line.Enter(); // an empty Enter ends the chain
    const std::vector<CQVDrwGeneral*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 2u);
    const CQVLine* l1 = static_cast<CQVLine*>(objs[0]);
    const CQVLine* l2 = static_cast<CQVLine*>(objs[1]);
    EXPECT_EQ(std::string(l1->GetName().GetString()), "直线1");
    EXPECT_EQ(std::string(l2->GetName().GetString()), "直线2");
    EXPECT_EQ(l1->FromPoint().x, 0.0);
    EXPECT_EQ(l1->ToPoint().x, 10.0);
    EXPECT_EQ(l2->FromPoint().x, 10.0);
    EXPECT_EQ(l2->ToPoint().y, 5.0);
    EXPECT_NE(l1->GetID(), l2->GetID());
    EXPECT_EQ(doc.UndoCount(), undos + 1);

    // Lines of another document go on counting.
    CTestDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    Bound<CQVDrawLineAction> line2(&other);
    line2.Click(0, 0);
    line2.Click(1, 1);
    EXPECT_EQ(std::string(Objects(other)[0]->GetName().GetString()), "直线3");
}

TEST(Commands, ARefusedSegmentIsMarkedDeletedAndTheChainGoesOn)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.bRefuse = TRUE;
    Bound<CQVDrawLineAction> line(&doc);
    line.Click(0, 0);
    line.Click(10, 0);
    line.Click(10, 5);
    // A refused segment stays in the draw list with its deleted mark, so both are still found
    // here.
    const std::vector<CQVDrwGeneral*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_TRUE(objs[0]->IsDeleted());
    EXPECT_TRUE(objs[1]->IsDeleted());
    EXPECT_EQ(static_cast<CQVLine*>(objs[1])->FromPoint().x, 10.0); // from the refused one's end
    EXPECT_EQ(doc.nAsked, 2);
}

TEST(Commands, ACancelledCommandThatChangedNothingKeepsRedo)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    {
        Bound<CQVDrawLineAction> line(&doc);
        line.Click(0, 0);
        line.Click(1, 0);
        line.Enter();
    }
    // Moves the finished line's step to the redo list, giving the cancelled command something it
    // could wrongly discard.
    doc.UndoSnapshot();
    ASSERT_EQ(doc.RedoCount(), 1);

    Bound<CQVDrawLineAction> line(&doc);
    line.Click(5, 5); // a first point only
    // Esc after a single click: no segment exists yet, so there is no change to record and the
    // redo step must survive.
    line.OnChar(27, 1, 0);
    EXPECT_EQ(doc.RedoCount(), 1);

    Bound<CQVDrawLineAction> again(&doc);
    again.Click(0, 0);
    again.Click(2, 0);
    again.Enter();
    EXPECT_EQ(doc.RedoCount(), 0); // a command that changed the document empties it
}

TEST(Commands, RectanglePointsFollowTheCorners)
{
    Names<CQVDrawRectAction>::Restart();
    struct Case
    {
        QVPoint2<double> c1, c2;
        std::vector<QVPoint2<double>> points;
    };
    // The points start at the first click and run (x1, y1), (x1, y2), (x2, y2), (x2, y1). The
    // corners are not sorted, so clicking (4, 3) first makes the list begin there.
    const Case cases[] = {
        {{0, 0}, {4, 3}, {{0, 0}, {0, 3}, {4, 3}, {4, 0}}},
        {{4, 3}, {0, 0}, {{4, 3}, {4, 0}, {0, 0}, {0, 3}}},
        {{1, 1}, {1, 1}, {{1, 1}, {1, 1}, {1, 1}, {1, 1}}}, // zero size is created
    };
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // All cases share one document, so n is both the expected object count and the number in the
    // newest rectangle's name.
    int n = 0;
    for (const Case& c : cases)
    {
        Bound<CQVDrawRectAction> rect(&doc);
        rect.Click(c.c1.x, c.c1.y);
        rect.Move(7, 7); // ortho and angle snap never apply to corners
        rect.Click(c.c2.x, c.c2.y);
        const std::vector<CQVDrwGeneral*> objs = Objects(doc);
        ASSERT_EQ((int)objs.size(), ++n);
        CQVPolyLine* poly = static_cast<CQVPolyLine*>(objs.back());
        EXPECT_EQ(std::string(poly->GetName().GetString()), "多边形" + std::to_string(n));
        EXPECT_TRUE(poly->IsClosed());
        const CQVPointArray& pts = poly->GetPoints();
        // Four points, not five: the closing edge comes from the closed flag and the first corner
        // is not repeated.
        ASSERT_EQ(pts.GetSize(), 4);
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(pts[i].x, c.points[(size_t)i].x) << i;
            EXPECT_EQ(pts[i].y, c.points[(size_t)i].y) << i;
        }
    }
}

TEST(Commands, OnePointPerClickUntilEnter)
{
    Names<CQVDrawPointAction>::Restart();
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const int undos = doc.UndoCount();
    Bound<CQVDrawPointAction> point(&doc);
    point.Click(1, 2);
    // A typed point takes the same path as a clicked one and adds one object.
    point.Click(3, 4, QVMK_TYPED);
    point.Enter();
    const std::vector<CQVDrwGeneral*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(std::string(objs[0]->GetName().GetString()), "点1");
    EXPECT_EQ(static_cast<CQVPosition*>(objs[1])->GetPos().x, 3.0);
    // Two points were added, but the snapshot belongs to the finished command, so one undo step
    // covers both.
    EXPECT_EQ(doc.UndoCount(), undos + 1);
}
