// The circle and arc commands driven as the view drives them (clicks, typed
// numbers and option words) with no view bound: the objects they make, the
// inputs they refuse in place, and their one undo step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVDoc.h"
#include "QVDrawArcAction.h"
#include "QVDrawCircleAction.h"

using P = QVPoint2<double>;

namespace
{
const double kPi = 3.141592653589793;

// Opens up the size of the document's undo list, so a test can take the count before a command and
// compare it afterwards.
class CTestDoc : public CQVDoc
{
public:
    int UndoCount() const { return m_UndoList.GetCount(); }
};

// A command bound to a document without a view; counts its refusals.
template <class T>
class Bound : public T
{
public:
    // The body runs after the member initialisers, so doc and errors are already set when Restart
    // uses the document.
    explicit Bound(CQVDoc* pDoc) : doc(pDoc) { Restart(); }
    // Begins a new run on the same action object, so state left by an earlier run can show up in
    // the next. The refusal count is not cleared and adds up over the runs.
    void Restart()
    {
        T::Init(nullptr, nullptr);
        // Assigned after Init, so whatever Init leaves in m_pDoc for a null view is replaced by
        // the test's document.
        T::m_pDoc = doc;
    }
    // Being an override, this also catches refusals raised from inside the base command; the base
    // version still runs, so the command behaves as usual.
    void ErrorMessage() override
    {
        ++errors;
        T::ErrorMessage();
    }
    // The move to the same point comes first, as a real mouse would deliver it, so the command has
    // handled that position before the button goes down.
    void Click(double x, double y) { T::OnMouseMove(0, P(x, y)), T::OnLButtonDown(0, P(x, y)); }
    // The parameter is a double, so whole numbers such as 90 also reach the command through its
    // real-number overload.
    void Type(double d) { T::OnInput(d); }
    void Word(const char* w) { T::OnInput(CString(w)); }
    CQVDoc* doc;
    int errors = 0;
};

// Collects the objects of class C, or of a class derived from it, in draw list order, so index 0
// is the earliest in the list. The pointers still belong to the document.
template <class C>
std::vector<C*> Live(CQVDoc& doc)
{
    std::vector<C*> v;
    for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = doc.GetDrawList()->GetNext(pos);
        // An object flagged as deleted can still be in the list; without this test an undone
        // circle could be counted as present.
        if (!o->IsDeleted())
            if (C* c = dynamic_cast<C*>(o))
                v.push_back(c);
    }
    return v;
}

// One step of a scripted input: a click, a typed number or an option word.
struct Step
{
    char kind; // 'p' point, 'n' number, 'w' word
    // For a number step x holds the value and y is unused.
    double x, y;
    // Only the pointer is kept, so the text must outlive the step; the tests pass string literals.
    const char* word;
};
Step Pt(double x, double y) { return {'p', x, y, nullptr}; }
Step Num(double v) { return {'n', v, 0, nullptr}; }
Step Word(const char* w) { return {'w', 0, 0, w}; }

template <class T>
void Play(Bound<T>& a, const std::vector<Step>& steps)
{
    for (const Step& s : steps)
        if (s.kind == 'p')
            a.Click(s.x, s.y);
        else if (s.kind == 'n')
            a.Type(s.x);
        else
            a.Word(s.word);
}
} // namespace

// Angles are typed in degrees and read back in radians, running counterclockwise. Points (0,0),
// (1,1), (2,0) give centre (1,0) and radius 1, from 0 to pi, so the arc starts at the third point.
// With radius 1 a chord of 1 spans 2*asin(1/2), which is pi/3. A pointed included angle is added
// to the start: direction 270 on a start of 90 ends at 2*pi.
TEST(ArcCommand, MethodsGiveTheirArcsAndRefuseWhatMakesNone)
{
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        // The two counts are independent: a chord that is too long gives no arc and also no
        // refusal.
        int arcs, errors;
        double cx, cy, r, start, end;
    } cases[] = {
        {"three points", {Pt(0, 0), Pt(1, 1), Pt(2, 0)}, 1, 0, 1, 0, 1, 0, kPi},
        {"collinear third point: refused, asked again", {Pt(0, 0), Pt(1, 1), Pt(2, 2)}, 0, 1, 0, 0, 0, 0, 0},
        {"collinear, then a good one", {Pt(0, 0), Pt(1, 1), Pt(2, 2), Pt(2, 0)}, 1, 1, 1, 0, 1, 0, kPi},
        {"centre, start, included angle 90", {Word("c"), Pt(0, 0), Pt(1, 0), Word("a"), Num(90)}, 1, 0, 0, 0, 1, 0, kPi / 2},
        {"centre, start, chord 2", {Word("c"), Pt(0, 0), Pt(1, 0), Word("l"), Num(2)}, 1, 0, 0, 0, 1, 0, kPi},
        {"chord 3 is longer than the diameter: no arc", {Word("c"), Pt(0, 0), Pt(1, 0), Word("l"), Num(3)}, 0, 0, 0, 0, 0, 0, 0},
        {"chords 0 and -1 refused", {Word("c"), Pt(0, 0), Pt(1, 0), Word("l"), Num(0), Num(-1), Num(1)}, 1, 2, 0, 0, 1, 0, kPi / 3},
        {"centre, radius, angles as typed", {Word("c"), Pt(0, 0), Num(2), Num(30), Num(120)}, 1, 0, 0, 0, 2, kPi / 6, 2 * kPi / 3},
        {"radius 0 and -1 refused", {Word("c"), Pt(0, 0), Num(0), Num(-1), Num(2), Num(0), Num(90)}, 1, 2, 0, 0, 2, 0, kPi / 2},
        {"a start point on the centre is refused", {Word("c"), Pt(3, 3), Pt(3, 3), Pt(4, 3), Pt(3, 4)}, 1, 1, 3, 3, 1, 0, kPi / 2},
        {"start, centre on it refused, end", {Pt(1, 0), Word("c"), Pt(1, 0), Pt(0, 0), Pt(0, 5)}, 1, 1, 0, 0, 1, 0, kPi / 2},
        {"centre, start, end point", {Word("c"), Pt(0, 0), Pt(0, 2), Pt(-5, 0)}, 1, 0, 0, 0, 2, kPi / 2, kPi},
        {"centre, start, start angle and end point", {Word("c"), Pt(0, 0), Pt(2, 0), Word("s"), Pt(0, 1), Pt(-1, 0)}, 1, 0, 0, 0, 2, kPi / 2, kPi},
        {"a pointed included angle is the point's own direction", {Word("c"), Pt(0, 0), Pt(0, 1), Word("a"), Pt(0, -1)}, 1, 0, 0, 0, 1, kPi / 2, 2 * kPi},
        {"an option that does not fit", {Word("x")}, 0, 1, 0, 0, 0, 0, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        // A new document for each case, so arcs of an earlier row cannot be counted in a later
        // one.
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        Bound<CQVDrawArcAction> a(&doc);
        Play(a, k.steps);
        EXPECT_EQ(a.errors, k.errors);
        const std::vector<CQVArc*> arcs = Live<CQVArc>(doc);
        // Must be fatal, because arcs[0] is read below and an empty vector would be indexed.
        ASSERT_EQ((int)arcs.size(), k.arcs);
        if (k.arcs == 0)
            continue;
        const CQVArc* arc = arcs[0];
        EXPECT_NEAR(arc->GetCenter().x, k.cx, 1e-9);
        EXPECT_NEAR(arc->GetCenter().y, k.cy, 1e-9);
        EXPECT_NEAR(arc->GetRadius(), k.r, 1e-9);
        EXPECT_NEAR(arc->GetStartAngle(), k.start, 1e-9);
        EXPECT_NEAR(arc->GetEndAngle(), k.end, 1e-9);
        // rfind with position 0 can match only at the start, so this checks that the name begins
        // with the prefix.
        EXPECT_EQ(std::string(arc->GetName().GetString()).rfind("圆弧", 0), 0u);
    }
}

TEST(ArcCommand, ASecondRunWithATypedRadiusNeverUsesTheFirstRunsStartPoint)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    Bound<CQVDrawArcAction> a(&doc);
    // The start point (7,0) fixes the radius at 7; it is the value that could leak into the second
    // run.
    Play(a, {Word("c"), Pt(0, 0), Pt(7, 0), Word("s"), Num(0), Num(90)});
    a.Restart();
    Play(a, {Word("c"), Pt(10, 10), Num(-1), Num(2), Num(0), Num(45)});
    const std::vector<CQVArc*> arcs = Live<CQVArc>(doc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->GetRadius(), 7.0);
    EXPECT_EQ(arcs[1]->GetRadius(), 2.0);
    // The count covers both runs, so it also shows that the first had no refusal.
    EXPECT_EQ(a.errors, 1) << "the -1";
}

TEST(ArcCommand, TheCentreRadiusAnglesMethodGoesStraightToTheStartAngle)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Taken after OnNewDocument, so steps the new document may already hold do not matter.
    const int undos = doc.UndoCount();
    Bound<CQVDrawArcAction> a(&doc);
    a.Word("c"); // as the menu handler types it
    // With the method set beforehand, the click on (2,0) gives radius 2 and the next number is
    // already the start angle; the option word "s" is not needed.
    a.SetArcMethod(8);
    a.Click(0, 0);
    a.Click(2, 0);
    EXPECT_EQ(a.GetArcMethod(), 8);
    EXPECT_EQ(a.GetArcState(), 6);
    a.Type(0);
    a.Type(90);
    const std::vector<CQVArc*> arcs = Live<CQVArc>(doc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(arcs[0]->GetRadius(), 2.0);
    EXPECT_NEAR(arcs[0]->GetEndAngle(), kPi / 2, 1e-12);
    EXPECT_EQ(doc.UndoCount(), undos + 1) << "one undo step";
}

// The radius point (4,5) lies 3 and 4 away from the centre (1,1), hence radius 5. A typed diameter
// is halved, and 2p puts the centre midway between its points. After a refused entry the command
// keeps its place, so the next valid one completes the circle.
TEST(CircleCommand, MethodsGiveTheirCirclesAndRefuseWhatMakesNone)
{
    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        int circles, errors;
        double cx, cy, r;
    } cases[] = {
        {"centre and radius point", {Pt(1, 1), Pt(4, 5)}, 1, 0, 1, 1, 5},
        {"centre and typed radius", {Pt(1, 1), Num(3)}, 1, 0, 1, 1, 3},
        {"centre, d, 4", {Pt(0, 0), Word("d"), Num(4)}, 1, 0, 0, 0, 2},
        {"2p", {Word("2p"), Pt(0, 0), Pt(4, 0)}, 1, 0, 2, 0, 2},
        {"3p", {Word("3p"), Pt(0, 0), Pt(2, 2), Pt(4, 0)}, 1, 0, 2, 0, 2},
        {"3p collinear: refused, asked again", {Word("3p"), Pt(0, 0), Pt(1, 1), Pt(2, 2)}, 0, 1, 0, 0, 0},
        {"radius 0 and -1 refused", {Pt(0, 0), Num(0), Num(-1), Num(1)}, 1, 2, 0, 0, 1},
        {"diameter 0 and -1 refused", {Pt(0, 0), Word("d"), Num(0), Num(-1), Num(1)}, 1, 2, 0, 0, 0.5},
        {"a radius point on the centre refused", {Pt(2, 2), Pt(2, 2), Pt(2, 3)}, 1, 1, 2, 2, 1},
        {"2p on one point refused", {Word("2p"), Pt(1, 1), Pt(1, 1), Pt(3, 1)}, 1, 1, 2, 1, 1},
        {"neither 2p nor 3p", {Word("x"), Pt(0, 0), Num(1)}, 1, 1, 0, 0, 1},
        {"a number for the centre", {Num(5)}, 0, 1, 0, 0, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        Bound<CQVDrawCircleAction> a(&doc);
        Play(a, k.steps);
        EXPECT_EQ(a.errors, k.errors);
        const std::vector<CQVCircle*> circles = Live<CQVCircle>(doc);
        // Stops the test on a wrong count before circles[0] is read.
        ASSERT_EQ((int)circles.size(), k.circles);
        if (k.circles == 0)
            continue;
        EXPECT_NEAR(circles[0]->GetCenter().x, k.cx, 1e-9);
        EXPECT_NEAR(circles[0]->GetCenter().y, k.cy, 1e-9);
        EXPECT_NEAR(circles[0]->GetRadius(), k.r, 1e-9);
    }
}

TEST(CircleCommand, OneCircleIsOneUndoStep)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const int undos = doc.UndoCount();
    Bound<CQVDrawCircleAction> a(&doc);
    Play(a, {Pt(0, 0), Num(2)});
    EXPECT_EQ(doc.UndoCount(), undos + 1);
    ASSERT_EQ(Live<CQVCircle>(doc).size(), 1u);
    doc.UndoSnapshot();
    // The list is searched again after each undo and redo, so no pointer from before the step is
    // used.
    EXPECT_EQ(Live<CQVCircle>(doc).size(), 0u);
    doc.RedoSnapshot();
    ASSERT_EQ(Live<CQVCircle>(doc).size(), 1u);
    EXPECT_EQ(Live<CQVCircle>(doc)[0]->GetRadius(), 2.0);
}

namespace
{
// A derived arc command that, as the slope module's does, sets a colour of
// its own on the arc the base made.
class COwnColourArcAction : public CQVDrawArcAction
{
public:
    // The base command calls this virtual method when it makes its arc, so the override takes part
    // without changing the input handling.
    CQVArc* _NewArc() override
    {
        // The base call comes first because it also applies the document's current properties; the
        // colour set afterwards replaces theirs. A null result is passed on unchanged.
        CQVArc* pArc = CQVDrawArcAction::_NewArc();
        if (pArc)
            pArc->SetColor(RGB(1, 2, 3), 1);
        return pArc;
    }
};
} // namespace

TEST(ArcCommand, APlainArcTakesTheCurrentPropertiesAndADerivedArcKeepsItsOwn)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Both properties are set before either command runs, since the arcs take them when they are
    // made.
    doc.SetCurColor(RGB(10, 200, 30));
    doc.SetCurType(3);

    Bound<CQVDrawArcAction> plain(&doc);
    Play(plain, {Pt(0, 0), Pt(1, 1), Pt(2, 0)});
    Bound<COwnColourArcAction> own(&doc);
    // The same three points moved 5 to the right, drawn second in the same document, so this arc
    // is arcs[1].
    Play(own, {Pt(5, 0), Pt(6, 1), Pt(7, 0)});

    const std::vector<CQVArc*> arcs = Live<CQVArc>(doc);
    ASSERT_EQ(arcs.size(), 2u);
    EXPECT_EQ(arcs[0]->GetColor(), RGB(10, 200, 30));
    EXPECT_EQ(arcs[0]->GetType(), 3);
    EXPECT_EQ(arcs[1]->GetColor(), RGB(1, 2, 3)) << "set after the base step, so it stays";
    EXPECT_EQ(arcs[1]->GetType(), 3) << "the rest of the current properties still given";
}
