// The text, plane and line-pair commands driven as the view drives them
// (clicks, Enter, Esc and typed input) with no view bound: what they make,
// what they refuse, and the locks their objects take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVDoc.h"
#include "QVDrawArcAction.h"
#include "QVDrawCircleAction.h"
#include "QVDrawLinePairAction.h"
#include "QVDrawPlaneAction.h"
#include "QVDrawSimpleTextAction.h"
#include "QVLine.h"
#include "QVLinePair.h"
#include "QVPlane.h"
#include "QVSimpleText.h"

using P = QVPoint2<double>;

namespace
{
// A document whose pick size is fixed at 0.1, so a click counts only when it lands almost exactly
// on an object. It can also be told to turn down additions, and it opens the protected undo list
// for counting.
class CTestDoc : public CQVDoc
{
public:
    CTestDoc()
    {
        tagQVDRAWSETTING s = GetDrawSetting();
        s.SizeInfo.dPickSize = 0.1;
        SetDrawSetting(s);
    }
    // While set, OnObjectChanged answers FALSE to an addition before the base class hears of it.
    // Other notifications still go through, so locks and highlights behave as usual.
    BOOL bRefuse = FALSE;
    BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther) override
    {
        if (bRefuse && nCode == OC_ADD)
            return FALSE;
        return CQVDoc::OnObjectChanged(nCode, pObj, pOther);
    }
    int UndoCount() const { return m_UndoList.GetCount(); }
};

// Wraps a command class so that a test can drive it against a document without a view. Calls are
// spelled T:: because the base depends on the template argument and its members are not found
// otherwise.
template <class T>
class Bound : public T
{
public:
    explicit Bound(CQVDoc* pDoc) : doc(pDoc) { Restart(); }
    // Init gets null for both arguments, so the document has to be put in by hand afterwards.
    // Calling this again lets one object run the command a second time.
    void Restart()
    {
        T::Init(nullptr, nullptr);
        T::m_pDoc = doc;
    }
    // Counts the refusal and still runs the command's own handling, so the tests see the same
    // state changes as in use.
    void ErrorMessage() override
    {
        ++errors;
        T::ErrorMessage();
    }
    // The move comes before the press at the same point, as with a real mouse, so a command that
    // tracks the cursor has the position when the button arrives.
    void Click(double x, double y) { T::OnMouseMove(0, P(x, y)), T::OnLButtonDown(0, P(x, y)); }
    // 13 is the carriage return character and 27, below, is escape.
    void Enter() { T::OnChar(13, 1, 0); }
    void Esc() { T::OnChar(27, 1, 0); }
    CQVDoc* doc;
    int errors = 0;
};

// Opens the plane command's protected state. As the tests use it, the step is 0 while the outer
// boundary is being picked and 1 once it has been accepted and holes may follow.
class PlaneCommand : public Bound<CQVDrawPlaneAction>
{
public:
    using Bound::Bound;
    int Step() const { return m_nStep; }
    int Inner() const { return m_nInner; }
    int Picked() const { return m_pPicked->GetCount(); }
};

// Collects the objects of one class in draw list order, which is why the tests can index the
// result by order of creation. Deleted objects can still be in the list, so they are left out
// here.
template <class C>
std::vector<C*> Live(CQVDoc& doc)
{
    std::vector<C*> v;
    for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = doc.GetDrawList()->GetNext(pos);
        if (!o->IsDeleted())
            if (C* c = dynamic_cast<C*>(o))
                v.push_back(c);
    }
    return v;
}

// The line is added first and given its end points afterwards; NewObject fills the pointer that is
// passed in.
CQVLine* Line(CQVDoc& doc, double x0, double y0, double x1, double y1)
{
    CQVLine* l = nullptr;
    doc.NewObject(l);
    l->FromPoint(x0, y0);
    l->ToPoint(x1, y1);
    return l;
}

// The square (0,0)-(10,10) as four lines, some drawn backwards; answers the
// midpoints to click, in a scrambled order.
std::vector<P> Square(CQVDoc& doc, std::vector<CQVLine*>* lines = nullptr)
{
    // Walked as one loop, the square is a, b reversed, c, d reversed, so a boundary is found only
    // if lines may be joined at either end.
    CQVLine* a = Line(doc, 0, 0, 10, 0);
    CQVLine* b = Line(doc, 10, 10, 10, 0); // backwards
    CQVLine* c = Line(doc, 10, 10, 0, 10);
    CQVLine* d = Line(doc, 0, 0, 0, 10); // backwards
    if (lines)
        *lines = {a, b, c, d};
    // These lie on c, d, b and a. The first two meet at (0,10), but b touches c and not d, so
    // joining lines to one end in click order would fail. Each midpoint is 5 from the nearest
    // corner, so only one line is within reach.
    return {P(5, 10), P(0, 5), P(10, 5), P(5, 0)};
}
} // namespace

TEST(TextCommand, LinesBecomeTextsAtTheInsertionPointWithTheRememberedHeight)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    // Taken after the new document is set up, so the final comparison counts only what the command
    // adds.
    const int undos = doc.UndoCount();
    // The height is a static member that outlives each command, so the test sets it instead of
    // relying on what an earlier test left.
    CQVDrawSimpleTextAction::m_dTextHeight = 12.0;
    Bound<CQVDrawSimpleTextAction> t(&doc);
    // The first click gives the insertion point and the command then waits for a height; after
    // that it stays in the text step until an empty Enter.
    t.Click(0, 0);
    t.Enter(); // keeps 12
    t.OnInput(CString("two Words"));
    t.OnInput(CString("比例1:100"));
    t.OnInput(1.5); // in the text step every input is text
    t.Click(5, 5);
    t.OnInput(CString("moved"));
    t.Enter();
    const std::vector<CQVSimpleText*> texts = Live<CQVSimpleText>(doc);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_STREQ((const char*)texts[0]->GetText(), "two Words");
    EXPECT_STREQ((const char*)texts[1]->GetText(), "比例1:100");
    EXPECT_STREQ((const char*)texts[2]->GetText(), "1.5");
    EXPECT_EQ(texts[1]->GetPosition().x, 0.0) << "further lines at the same point";
    EXPECT_EQ(texts[3]->GetPosition().x, 5.0) << "a click moves the insertion point";
    EXPECT_EQ(texts[0]->GetHeight(), 12.0);
    EXPECT_EQ(t.errors, 0);
    EXPECT_EQ(doc.UndoCount(), undos + 1) << "one undo step for the whole command";
}

TEST(TextCommand, HeightsThatAreNotPositiveAreRefusedAndTheHeightCarriesOver)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    Bound<CQVDrawSimpleTextAction> t(&doc);
    t.Click(1, 1);
    // None of these three moves the command on: the 2.5 given below is still taken as the height.
    // The third points at the insertion point itself, a distance of 0.
    t.OnInput(0.0);
    t.OnInput(-2.0);
    t.Click(1, 1); // a height of 0 by pointing
    EXPECT_EQ(t.errors, 3);
    // A refused value must not reach the remembered height either, or the next command would offer
    // it.
    EXPECT_NE(CQVDrawSimpleTextAction::m_dTextHeight, 0.0);
    t.OnInput(2.5);
    t.OnInput(CString("a"));
    t.Enter();
    // The next command, in another document, starts from 2.5.
    CTestDoc other;
    ASSERT_TRUE(other.OnNewDocument());
    Bound<CQVDrawSimpleTextAction> u(&other);
    u.Click(0, 0);
    u.Enter();
    u.OnInput(CString("b"));
    u.Enter();
    ASSERT_EQ(Live<CQVSimpleText>(doc).size(), 1u);
    ASSERT_EQ(Live<CQVSimpleText>(other).size(), 1u);
    EXPECT_EQ(Live<CQVSimpleText>(doc)[0]->GetHeight(), 2.5);
    EXPECT_EQ(Live<CQVSimpleText>(other)[0]->GetHeight(), 2.5);
    // A pointed height is the distance to the insertion point.
    Bound<CQVDrawSimpleTextAction> w(&other);
    // The distance from (0,0) to (3,4) is the square root of 9 + 16, which is 5.
    w.Click(0, 0);
    w.Click(3, 4);
    EXPECT_EQ(CQVDrawSimpleTextAction::m_dTextHeight, 5.0);
    w.Esc();
    // Puts the shared height back for tests that run later in the same process.
    CQVDrawSimpleTextAction::m_dTextHeight = 12.0;
}

TEST(PlaneCommand, ASquareInAnyOrderIsAnOuterBoundaryAndItsLinesGetLocked)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<CQVLine*> lines;
    const std::vector<P> picks = Square(doc, &lines);
    PlaneCommand p(&doc);
    for (const P& q : picks)
        p.Click(q.x, q.y);
    p.Click(picks[0].x, picks[0].y); // picked again: ignored
    EXPECT_EQ(p.Picked(), 4);
    // The first Enter closes the outer boundary. The second, with nothing newly picked, ends the
    // search for holes and makes the plane.
    p.Enter();
    EXPECT_EQ(p.Step(), 1);
    for (CQVLine* l : lines)
        EXPECT_FALSE(l->IsHighlighted()) << "un-highlighted once confirmed";
    p.Enter();
    const std::vector<CQVPlane*> planes = Live<CQVPlane>(doc);
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0]->GetOuterBoundary().GetCount(), 4);
    for (CQVLine* l : lines)
        EXPECT_TRUE(l->GetLock());
}

TEST(PlaneCommand, OpenChainsAndOtherClassesAreRefused)
{
    // Each case gets its own document and command, so a refused chain cannot affect the next one.
    struct Case
    {
        const char* what;
        int nSquare;    // how many of the square's lines are picked
        bool fifthLine; // an unconnected line as well
        bool circle;    // a circle on the boundary as well
        bool accepted;
    } cases[] = {
        {"three of four", 3, false, false, false},
        {"the square and an unconnected line", 4, true, false, false},
        {"a circle among the picks is not picked", 4, false, true, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.what);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const std::vector<P> picks = Square(doc);
        PlaneCommand p(&doc);
        if (k.circle)
        {
            CQVCircle* c = nullptr;
            doc.NewObject(c);
            // The curve passes through (22,20), so the click is a true hit on the circle. Since it
            // is not picked, the four lines that follow still close.
            c->SetCenter(P(20, 20));
            c->SetRadius(2);
            p.Click(22, 20);
        }
        for (int i = 0; i < k.nSquare; ++i)
            p.Click(picks[i].x, picks[i].y);
        if (k.fifthLine)
        {
            // The four lines close by themselves; the stray fifth one alone makes the whole
            // selection fail.
            Line(doc, 30, 30, 40, 30);
            p.Click(35, 30);
        }
        p.Enter();
        EXPECT_EQ(p.Step(), k.accepted ? 1 : 0);
        EXPECT_EQ(p.Picked(), 0) << "the picks are dropped either way";
    }
}

TEST(PlaneCommand, HolesInsideMayTouchTheOutlineOutsideOnesAndAnEleventhAreRefused)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::vector<P> picks = Square(doc);
    PlaneCommand p(&doc);
    for (const P& q : picks)
        p.Click(q.x, q.y);
    p.Enter();
    // A diamond touching the left side at (0, 5).
    Line(doc, 0, 5, 2, 3);
    // With corners (0,5), (2,3), (4,5) and (2,7), the clicks below are the midpoints of the four
    // sides.
    Line(doc, 2, 3, 4, 5);
    Line(doc, 4, 5, 2, 7);
    Line(doc, 2, 7, 0, 5);
    for (const P& q : {P(1, 4), P(3, 4), P(3, 6), P(1, 6)})
        p.Click(q.x, q.y);
    p.Enter();
    EXPECT_EQ(p.Inner(), 1) << "points on the outline count as inside";
    // A triangle outside.
    Line(doc, 20, 0, 22, 0);
    Line(doc, 22, 0, 21, 1);
    Line(doc, 21, 1, 20, 0);
    for (const P& q : {P(21, 0), P(21.5, 0.5), P(20.5, 0.5)})
        p.Click(q.x, q.y);
    p.Enter();
    EXPECT_EQ(p.Inner(), 1) << "outside the outer boundary";
    // Ten more small triangles: nine fit, the tenth would be the eleventh hole.
    for (int k = 0; k < 10; ++k)
    {
        // Two rows of five, starting at x = 4.5 to 8.5. Each triangle is 0.8 wide and high, so
        // they stay 0.2 apart, inside the square and clear of the diamond, which ends at x = 4.
        const double x = 4.5 + (k % 5), y = k < 5 ? 0.5 : 8.5;
        Line(doc, x, y, x + 0.8, y);
        Line(doc, x + 0.8, y, x + 0.4, y + 0.8);
        Line(doc, x + 0.4, y + 0.8, x, y);
        for (const P& q : {P(x + 0.4, y), P(x + 0.6, y + 0.4), P(x + 0.2, y + 0.4)})
            p.Click(q.x, q.y);
        p.Enter();
    }
    // The diamond and nine triangles make ten; the last pass of the loop is turned down.
    EXPECT_EQ(p.Inner(), 10);
    // The total of one also shows that the triangle outside was dropped without a call to
    // ErrorMessage.
    EXPECT_EQ(p.errors, 1) << "the eleventh hole";
    // A refused hole does not end the command, and the plane is still made from those accepted.
    p.Enter();
    const std::vector<CQVPlane*> planes = Live<CQVPlane>(doc);
    ASSERT_EQ(planes.size(), 1u);
    // Index 9 is the tenth and last hole, a triangle.
    EXPECT_EQ(planes[0]->GetInnerBoundary(9).GetCount(), 3);
}

TEST(PlaneCommand, EscLeavesNoPlaneAndNoHighlight)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    std::vector<CQVLine*> lines;
    const std::vector<P> picks = Square(doc, &lines);
    PlaneCommand p(&doc);
    for (const P& q : picks)
        p.Click(q.x, q.y);
    // Cancelled while the four lines are picked but not yet confirmed, when they would still be
    // highlighted.
    p.Esc();
    EXPECT_TRUE(Live<CQVPlane>(doc).empty());
    for (CQVLine* l : lines)
    {
        EXPECT_FALSE(l->IsHighlighted());
        EXPECT_FALSE(l->GetLock());
    }
}

TEST(LinePairCommand, TwoLinesOrTwoArcsMakeAPairAndMixedPicksAreRefused)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CQVLine* a = Line(doc, 0, 0, 10, 0);
    CQVLine* b = Line(doc, 0, 5, 10, 5);
    CQVArc* arc = nullptr;
    doc.NewObject(arc);
    // The upper half of a circle of radius 5, whose start point is (55,0), the point clicked
    // below.
    arc->SetCenter(P(50, 0));
    arc->SetRadius(5);
    arc->SetStartAngle(0);
    arc->SetEndAngle(3.141592653589793);
    CQVCircle* circle = nullptr;
    doc.NewObject(circle);
    circle->SetCenter(P(-50, 0));
    circle->SetRadius(5);

    Bound<CQVDrawLinePairAction> p(&doc);
    // The refused clicks leave the first line picked, so the click at (5,5) completes the pair at
    // once, with no Enter needed.
    p.Click(-45, 0); // a circle cannot be paired
    p.Click(5, 0);
    p.Click(55, 0); // an arc after a line
    p.Click(5, 0);  // the same line again
    EXPECT_TRUE(Live<CQVLinePair>(doc).empty());
    p.Click(5, 5);
    const std::vector<CQVLinePair*> pairs = Live<CQVLinePair>(doc);
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_TRUE(a->GetLock());
    EXPECT_TRUE(b->GetLock());
    EXPECT_FALSE(a->IsHighlighted());
    p.Enter();

    // A refused pair leaves its lines as they were.
    CQVLine* c = Line(doc, 0, 20, 10, 20);
    CQVLine* d = Line(doc, 0, 25, 10, 25);
    // Set only after both lines are in the document, so the pair is the addition that gets
    // refused.
    doc.bRefuse = TRUE;
    p.Restart();
    p.Click(5, 20);
    p.Click(5, 25);
    // The one pair is the pair made earlier; the second attempt added nothing.
    EXPECT_EQ(Live<CQVLinePair>(doc).size(), 1u);
    EXPECT_FALSE(c->GetLock());
    EXPECT_FALSE(d->GetLock());
}

namespace
{
// Stores the document into memory so that two states can be compared byte by byte.
std::vector<BYTE> Archive(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.m_pDocument = &doc;
        doc.Serialize(ar);
        // CArchive buffers its output; closing it flushes the rest into the file before the length
        // is taken.
        ar.Close();
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}
} // namespace

// Each command, then undo, gives the document's archive back byte for byte;
// redo gives the state after the command.
TEST(DrawCommandsUndo, UndoGivesBackTheArchiveAndRedoTheCommandsResult)
{
    enum Which
    {
        kCircle,
        kArc,
        kText,
        kPlane,
        kPair
    };
    for (Which which : {kCircle, kArc, kText, kPlane, kPair})
    {
        SCOPED_TRACE(which);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        const std::vector<P> picks = Square(doc);
        doc.TakeUndoSnapshot(); // the lines are the state before
        const std::vector<BYTE> before = Archive(doc);
        if (which == kCircle)
        {
            Bound<CQVDrawCircleAction> c(&doc);
            // The three points lie on the circle with centre (2,0) and radius 2.
            c.OnInput(CString("3p"));
            c.Click(0, 0);
            c.Click(2, 2);
            c.Click(4, 0);
        }
        else if (which == kArc)
        {
            Bound<CQVDrawArcAction> a(&doc);
            a.OnInput(CString("c"));
            a.Click(0, 0);
            a.OnInput(3.0);
            a.OnInput(10.0);
            a.OnInput(200.0);
        }
        else if (which == kText)
        {
            Bound<CQVDrawSimpleTextAction> t(&doc);
            t.Click(1, 1);
            t.OnInput(2.0);
            t.OnInput(CString("边坡"));
            t.Enter();
            CQVDrawSimpleTextAction::m_dTextHeight = 12.0;
        }
        else if (which == kPlane)
        {
            PlaneCommand p(&doc);
            for (const P& q : picks)
                p.Click(q.x, q.y);
            // One Enter confirms the boundary, the next makes the plane.
            p.Enter();
            p.Enter();
        }
        else
        {
            Bound<CQVDrawLinePairAction> p(&doc);
            p.Click(5, 0);
            p.Click(5, 10);
            p.Enter();
        }
        const std::vector<BYTE> after = Archive(doc);
        // Without this check a command that did nothing would pass the undo comparison below.
        ASSERT_NE(after, before) << "the command changed the document";
        doc.UndoSnapshot();
        EXPECT_EQ(Archive(doc), before);
        doc.RedoSnapshot();
        EXPECT_EQ(Archive(doc), after);
    }
}
