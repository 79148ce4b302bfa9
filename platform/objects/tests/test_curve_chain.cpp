// Chaining curves into one continuous curve, and curves into
// strokes, over test curves (the drawing classes come later).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QVCurveChain.h"

namespace
{
// Runs the chaining and stroke templates over stub curves that hold little more than a kind and
// two end points, so order, turning and tolerance can be checked without real drawing classes. The
// templates reach a TestCurve through TestTraits, and turned lines are written back into the stub,
// where the tests read them. The tests pass lists of pointers to curves on the stack and then
// compare the return value with what is left in the list: 2 for a closed ring, 1 for an open
// chain, 0 for an empty list or when curves remain outside the chain.
typedef QVPoint2<double> P;

enum Kind { kLine, kArc, kPolyLine, kOther };

// Derives from CObject because the typed list is built on CObList, which stores CObject pointers.
class TestCurve : public CObject
{
public:
    TestCurve(const char* name, Kind kind, P s, P e) : name(name), kind(kind), s(s), e(e) {}
    std::string name;
    Kind kind;
    P s, e;
    bool deleted = false;
};

struct TestTraits
{
    static BOOL GetStartPoint(TestCurve* c, P* p) { *p = c->s; return TRUE; }
    static BOOL GetEndPoint(TestCurve* c, P* p) { *p = c->e; return TRUE; }
    static bool IsDeleted(const TestCurve* c) { return c->deleted; }
    static bool IsLine(const TestCurve* c) { return c->kind == kLine; }
    static bool IsArc(const TestCurve* c) { return c->kind == kArc; }
    static bool IsPolyLine(const TestCurve* c) { return c->kind == kPolyLine; }
    static void SetLinePoints(TestCurve* c, const P& from, const P& to) { c->s = from; c->e = to; }
    static void GetLinePoints(TestCurve* c, P& from, P& to) { from = c->s; to = c->e; }
    // The same values serve for any curve, since TestStrokes::AddArc notes only that it was
    // called.
    static void GetArc(TestCurve*, P& centre, double& r, double& a0, double& a1)
    {
        centre = P(0, 0);
        r = 1;
        a0 = 0;
        a1 = 1;
    }
    static void GetPolyLinePoints(TestCurve* c, CArray<P, P&>& points)
    {
        points.Add(c->s);
        // A named variable is needed, as Add takes a non-const reference here and a temporary
        // would not bind. From (0, 0) to (2, 2) it is (1, 1), which makes three points and hence
        // "poly3".
        P mid((c->s.x + c->e.x) / 2, (c->s.y + c->e.y) / 2);
        points.Add(mid);
        points.Add(c->e);
    }
};

typedef CTypedPtrList<CObList, TestCurve*> CurveList;

struct TestStrokes
{
    std::vector<std::string> calls;
    void AddLine(const P&, const P&) { calls.push_back("line"); }
    void AddArc(const P&, double, double, double) { calls.push_back("arc"); }
    void AddContinousLine(int n, const P*) { calls.push_back("poly" + std::to_string(n)); }
};

int Convert(CurveList* list) { return QVConvertToContinousCurveT<TestCurve, TestTraits>(list); }

std::vector<std::string> Names(const CurveList& list)
{
    std::vector<std::string> names;
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
        names.push_back(list.GetNext(pos)->name);
    return names;
}

// Every curve ends where the next one starts (and, closed, the last where the first starts).
bool HeadToTail(const CurveList& list, bool closed)
{
    std::vector<TestCurve*> c;
    POSITION pos = list.GetHeadPosition();
    while (pos != NULL)
        c.push_back(list.GetNext(pos));
    // Written as i + 1 < size, since size() - 1 would wrap round to a huge number for an empty
    // list.
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (!IsSamePoint(c[i]->e, c[i + 1]->s, g_tolerance))
            return false;
    // With closed set the list must hold at least one curve, because back() and front() need an
    // element.
    return !closed || IsSamePoint(c.back()->e, c.front()->s, g_tolerance);
}
} // namespace

TEST(QVCurveChain, EmptyAndSingleCurveListsStayAsTheyAre)
{
    CurveList list;
    EXPECT_EQ(Convert(&list), 0);
    TestCurve a("a", kLine, P(0, 0), P(1, 0));
    list.AddTail(&a);
    EXPECT_EQ(Convert(&list), 1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST(QVCurveChain, ATriangleInAnyOrderAndDirectionClosesHeadToTail)
{
    const P A(0, 0), B(4, 0), C(0, 3);
    // Each side may be listed either way round; every order of the three sides.
    int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    // Bit i of flips swaps the ends of side i, so 0 to 7 covers each mix of directions; with six
    // orders that makes 48 runs.
    for (int flips = 0; flips < 8; ++flips)
        for (auto& order : orders)
        {
            // Built afresh in every run, because chaining turns lines in place and would spoil the
            // next case.
            TestCurve sides[3] = {TestCurve("ab", kLine, A, B), TestCurve("bc", kLine, B, C),
                                  TestCurve("ca", kLine, C, A)};
            for (int i = 0; i < 3; ++i)
                if (flips & (1 << i))
                    std::swap(sides[i].s, sides[i].e);
            CurveList list;
            for (int i : order)
                list.AddTail(&sides[i]);
            EXPECT_EQ(Convert(&list), 2) << "flips " << flips;
            EXPECT_EQ(list.GetCount(), 3);
            EXPECT_TRUE(HeadToTail(list, true)) << "flips " << flips;
            // A ring is used up by the backward search, so the head curve ends it.
            EXPECT_EQ(list.GetTail(), &sides[order[0]]);
        }
}

TEST(QVCurveChain, AnOpenChainIsOrderedBackwardPartHeadForwardPart)
{
    // Listed: c (middle), a, e, b, d; chain a-b-c-d-e along x.
    TestCurve a("a", kLine, P(1, 0), P(0, 0)); // runs against the chain
    TestCurve b("b", kLine, P(1, 0), P(2, 0));
    TestCurve c("c", kLine, P(2, 0), P(3, 0));
    TestCurve d("d", kLine, P(4, 0), P(3, 0)); // against the chain
    TestCurve e("e", kLine, P(4, 0), P(5, 0));
    CurveList list;
    for (TestCurve* t : {&c, &a, &e, &b, &d})
        list.AddTail(t);
    EXPECT_EQ(Convert(&list), 1);
    std::vector<std::string> expected = {"a", "b", "c", "d", "e"};
    EXPECT_EQ(Names(list), expected);
    EXPECT_TRUE(HeadToTail(list, false));
}

TEST(QVCurveChain, OnlyLinesAreTurnedRound)
{
    // The arc runs against the chain and keeps its direction.
    TestCurve head("head", kLine, P(0, 0), P(1, 0));
    // It touches the head's end (1, 0) with its own end, so it joins the chain, but the result is
    // not head to tail.
    TestCurve arc("arc", kArc, P(2, 0), P(1, 0));
    CurveList list;
    list.AddTail(&head);
    list.AddTail(&arc);
    EXPECT_EQ(Convert(&list), 1);
    std::vector<std::string> expected = {"head", "arc"};
    EXPECT_EQ(Names(list), expected);
    EXPECT_EQ(arc.s.x, 2.0);
    EXPECT_EQ(arc.e.x, 1.0);
}

TEST(QVCurveChain, EndsMeetWithinTheTolerance)
{
    TestCurve a("a", kLine, P(0, 0), P(1, 0));
    // Its start misses the end of a by 5e-6 in both x and y, and c misses the start of a by 5e-6
    // in x. The ring must still count as closed.
    TestCurve b("b", kLine, P(1 + 5e-6, -5e-6), P(1, 1));
    TestCurve c("c", kLine, P(1, 1), P(5e-6, 0));
    CurveList list;
    for (TestCurve* t : {&a, &b, &c})
        list.AddTail(t);
    EXPECT_EQ(Convert(&list), 2);
}

TEST(QVCurveChain, CurvesOutsideTheChainAreAllThatIsLeft)
{
    TestCurve a("a", kLine, P(0, 0), P(1, 0));
    TestCurve b("b", kLine, P(5, 5), P(6, 5));
    CurveList list;
    list.AddTail(&a);
    list.AddTail(&b);
    // The chain grown from the head is just a, and it is taken out of the list; b, which touches
    // nothing, stays and makes the result 0.
    EXPECT_EQ(Convert(&list), 0);
    std::vector<std::string> expected = {"b"};
    EXPECT_EQ(Names(list), expected);

    TestCurve c("c", kLine, P(0, 0), P(1, 0));
    TestCurve d("d", kLine, P(1, 0), P(2, 0));
    TestCurve f("f", kLine, P(9, 9), P(8, 8));
    TestCurve g("g", kLine, P(8, 8), P(7, 7));
    CurveList list2;
    for (TestCurve* t : {&c, &f, &d, &g})
        list2.AddTail(t);
    // The curves f and g meet at (8, 8), yet they are not chained: only the chain of the head
    // curve, c and d, is followed and removed.
    EXPECT_EQ(Convert(&list2), 0);
    expected = {"f", "g"};
    EXPECT_EQ(Names(list2), expected);
}

TEST(QVCurveChain, SearchCurveTakesOneMatchPerPassAndReturnsTheNewEnd)
{
    TestCurve a("a", kLine, P(1, 0), P(2, 0));
    TestCurve b("b", kLine, P(3, 0), P(2, 0));
    TestCurve x("x", kLine, P(9, 9), P(9, 8));
    CurveList from, to;
    for (TestCurve* t : {&x, &b, &a})
        from.AddTail(t);
    CurveList* pFrom = &from;
    CurveList* pTo = &to;
    // The first match from (1, 0) is a, which moves the end to (2, 0). Only then does b fit,
    // though it is listed before a, so a further pass is needed.
    P end = QVSearchCurveT<TestCurve, TestTraits>(P(1, 0), pFrom, pTo, 2);
    EXPECT_EQ(end.x, 3.0);
    EXPECT_EQ(end.y, 0.0);
    std::vector<std::string> found = {"a", "b"}, left = {"x"};
    EXPECT_EQ(Names(to), found);
    EXPECT_EQ(Names(from), left);
    // Growing forwards, b met at its end is turned round to run from 2 to 3.
    EXPECT_EQ(b.s.x, 2.0);
    EXPECT_EQ(b.e.x, 3.0);
}

TEST(QVCurveChain, ConvertToStrokesAddsLinesArcsAndPolylinesButCountsOnlyLinesAndArcs)
{
    TestCurve line("l", kLine, P(0, 0), P(1, 0));
    TestCurve arc("a", kArc, P(1, 0), P(0, 1));
    TestCurve poly("p", kPolyLine, P(0, 0), P(2, 2));
    TestCurve other("o", kOther, P(0, 0), P(2, 2));
    TestCurve gone("g", kLine, P(0, 0), P(1, 0));
    gone.deleted = true;
    CurveList list;
    for (TestCurve* t : {&line, &gone, &arc, &other, &poly})
        list.AddTail(t);
    TestStrokes strokes;
    int n = QVConvertToStrokesT<TestCurve, TestStrokes, TestTraits>(&list, &strokes);
    // The polyline reaches the strokes but is not counted; the deleted line and the curve of kind
    // kOther are neither added nor counted.
    EXPECT_EQ(n, 2);
    std::vector<std::string> expected = {"line", "arc", "poly3"};
    EXPECT_EQ(strokes.calls, expected);
}
