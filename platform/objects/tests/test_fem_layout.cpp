// Layout of the load and spring symbols, read from their strokes (no
// pixels): the concentrated and distributed cases worked out by hand, the
// drawing-object load along a line, the spring walk with its carry, the unit
// tables, and the guards against bad spacings, missing chains and options
// outside the known ones.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "QVBndFrc.h"
#include "QVBndSpr.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "QVStrokes.h"

namespace
{
using P = QVPoint2<double>;
const double kEps = 1e-9;

std::vector<const CQVStrokeLineArrow*> Arrows(const CQVStrokes& s)
{
    std::vector<const CQVStrokeLineArrow*> out;
    POSITION pos = s.GetStrokeList().GetHeadPosition();
    while (pos != NULL)
        if (auto* a = dynamic_cast<const CQVStrokeLineArrow*>(s.GetStrokeList().GetNext(pos)))
            out.push_back(a);
    return out;
}

template <class T>
std::vector<const T*> Of(const CQVStrokes& s)
{
    std::vector<const T*> out;
    POSITION pos = s.GetStrokeList().GetHeadPosition();
    while (pos != NULL)
    {
        const CQVStroke* st = s.GetStrokeList().GetNext(pos);
        if (auto* t = dynamic_cast<const T*>(st))
            out.push_back(t);
    }
    return out;
}

int Count(const CQVStrokes& s) { return s.GetStrokeList().GetCount(); }

void Set3(double* v, double a, double b, double c)
{
    v[0] = a;
    v[1] = b;
    v[2] = c;
}

CQVBndFrc* FrcAt(double x, double y, double fx, double fy, double m, int type = 2)
{
    auto* f = new CQVBndFrc;
    f->SetPosition(P(x, y));
    f->SetFrcType(type);
    double v[3];
    Set3(v, fx, fy, m);
    f->SetFrcValue(v);
    return f;
}

// A head at the first point owning links at the others; values per node.
std::unique_ptr<CQVBndFrc> FrcChain(std::initializer_list<P> pts, std::initializer_list<double> fn, int option,
                                    double spacing = 30.0)
{
    std::unique_ptr<CQVBndFrc> head;
    CQVBndFrc* tail = nullptr;
    auto v = fn.begin();
    for (P p : pts)
    {
        CQVBndFrc* f = FrcAt(p.x, p.y, *v++, 0, 0);
        f->SetCoordOption(option);
        f->SetSpacing(spacing);
        if (!head)
            head.reset(f);
        else
            tail->SetNextFrc(f);
        tail = f;
    }
    return head;
}

std::unique_ptr<CQVBndSpr> SprChain(std::initializer_list<P> pts, std::initializer_list<double> kx, int option)
{
    std::unique_ptr<CQVBndSpr> head;
    CQVBndSpr* tail = nullptr;
    auto v = kx.begin();
    for (P p : pts)
    {
        auto* s = new CQVBndSpr;
        s->SetPosition(p);
        s->SetSprType(2);
        double k[3];
        Set3(k, *v++, 0, 0);
        s->SetSprValue(k);
        s->SetCoordOption(option);
        if (!head)
            head.reset(s);
        else
            tail->SetNextSpr(s);
        tail = s;
    }
    return head;
}

// The free ends of the linear springs of a list (10 strokes each).
std::vector<P> SpringFeet(const CQVStrokes& s)
{
    std::vector<P> out;
    std::vector<const CQVStrokeLine*> lines = Of<CQVStrokeLine>(s);
    for (size_t i = 0; i < lines.size(); i += 10)
        out.push_back(lines[i]->m_ptFrom);
    return out;
}
} // namespace

// ---------------------------------------------------------------- concentrated loads

// Fx = 10 with proportional length and scale 1: tail 10 to the left, head
// 10 x 0.25 = 2.5, width 2.5 x 0.25 = 0.625; the other rows as stated.
TEST(FemLayout, ConcentratedLoadsLayOutTheirArrows)
{
    struct Row
    {
        const char* what;
        double fx, fy, m, length;
        int arrows;
        P tail, tip;
        double head, width;
    } rows[] = {
        {"Fx 10", 10, 0, 0, 0, 1, P(-10, 0), P(0, 0), 2.5, 0.625},
        {"Fx -10", -10, 0, 0, 0, 1, P(10, 0), P(0, 0), 2.5, 0.625},
        {"Fy 8", 0, 8, 0, 0, 1, P(0, -8), P(0, 0), 2.0, 0.5},
        {"fixed length 5", 100, 0, 0, 5, 1, P(-5, 0), P(0, 0), 1.25, 0.3125},
    };
    tagQVDRAWSETTING s;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        std::unique_ptr<CQVBndFrc> f(FrcAt(0, 0, r.fx, r.fy, r.m, 1));
        f->SetFrcLength(r.length);
        f->BuildSymbol(s);
        auto arrows = Arrows(f->GetStrokes());
        ASSERT_EQ((int)arrows.size(), r.arrows);
        EXPECT_NEAR(arrows[0]->m_ptTail.x, r.tail.x, kEps);
        EXPECT_NEAR(arrows[0]->m_ptTail.y, r.tail.y, kEps);
        EXPECT_NEAR(arrows[0]->m_ptTip.x, r.tip.x, kEps);
        EXPECT_NEAR(arrows[0]->m_dHeadLength, r.head, kEps);
        EXPECT_NEAR(arrows[0]->m_dHeadWidth, r.width, kEps);
    }
    // A moment of -4: an arc arrow of radius 2 with the negative flag, box P +- 2.
    std::unique_ptr<CQVBndFrc> m(FrcAt(3, 4, 0, 0, -4, 1));
    m->BuildSymbol(s);
    auto arcs = Of<CQVStrokeArcArrow>(m->GetStrokes());
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->m_dRadius, 2.0, kEps);
    EXPECT_EQ(arcs[0]->m_iDirection, 0);
    const QVRect2<double>& box = m->GetBoundingBox(s);
    EXPECT_NEAR(box.xmin, 1, kEps);
    EXPECT_NEAR(box.ymax, 6, kEps);
}

// Move shifts the offset, not the node: the Fx arrow moves by 5 in x, the
// Fy arrow (drawn at x, y + oy) stays.
TEST(FemLayout, MoveShiftsTheSymbolAndKeepsTheNode)
{
    tagQVDRAWSETTING s;
    std::unique_ptr<CQVBndFrc> f(FrcAt(0, 0, 10, 10, 0, 1));
    f->Move(P(1, 1), P(6, 1));
    f->BuildSymbol(s);
    auto arrows = Arrows(f->GetStrokes());
    ASSERT_EQ(arrows.size(), 2u);
    EXPECT_NEAR(arrows[0]->m_ptTip.x, 5, kEps);
    EXPECT_NEAR(arrows[1]->m_ptTip.x, 0, kEps);
    EXPECT_NEAR(arrows[1]->m_ptTip.y, 0, kEps);
    EXPECT_EQ(f->GetPosition().x, 0.0);
}

// ---------------------------------------------------------------- distributed loads

// Option 0 on (0,0)-(100,0), Fn 10 at both ends, spacing 30: arrows at 0,
// 30, 60, 90 and one more at the end, each 10 long and standing on the
// segment's normal (tail above the tip); then the outline between the end
// tails and the baseline.
TEST(FemLayout, DistributedLoadOptionZeroPutsArrowsAtTheSpacingAndTheEnd)
{
    tagQVDRAWSETTING s;
    for (int option : {0, -1, 7}) // options other than 1 and 2 lay out as 0
    {
        SCOPED_TRACE(option);
        auto f = FrcChain({P(0, 0), P(100, 0)}, {10, 10}, option);
        f->BuildSymbol(s);
        auto arrows = Arrows(f->GetStrokes());
        ASSERT_EQ(arrows.size(), 5u);
        const double xs[5] = {0, 30, 60, 90, 100};
        for (int i = 0; i < 5; ++i)
        {
            EXPECT_NEAR(arrows[i]->m_ptTip.x, xs[i], kEps);
            EXPECT_NEAR(arrows[i]->m_ptTip.y, 0, kEps);
            EXPECT_NEAR(arrows[i]->m_ptTail.x, xs[i], 1e-6);
            EXPECT_NEAR(arrows[i]->m_ptTail.y, 10, 1e-6);
        }
        auto lines = Of<CQVStrokeLine>(f->GetStrokes());
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NEAR(lines[0]->m_ptFrom.y, 10, 1e-6);
        EXPECT_NEAR(lines[0]->m_ptTo.x, 100, 1e-6);
        EXPECT_NEAR(lines[1]->m_ptFrom.y, 0, kEps);
    }
}

// Option 2 on (0,0)-(100,50)-(200,80): the Fx arrows stand on the vertical
// line through the head, x = 0; segment 1 (J = 50) at y = 0, 30, carry 10;
// segment 2 (J = 30) at y = 60, carry 10; the end arrow at y = 80. Positive
// values point along +x (tails at x = -10).
TEST(FemLayout, OptionTwoProjectsOntoTheHeadsVerticalLine)
{
    tagQVDRAWSETTING s;
    auto f = FrcChain({P(0, 0), P(100, 50), P(200, 80)}, {10, 10, 10}, 2);
    f->BuildSymbol(s);
    auto arrows = Arrows(f->GetStrokes());
    const double ys[4] = {0, 30, 60, 80};
    ASSERT_EQ(arrows.size(), 4u);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_NEAR(arrows[i]->m_ptTip.x, 0, 1e-6);
        EXPECT_NEAR(arrows[i]->m_ptTip.y, ys[i], 1e-6);
        EXPECT_NEAR(arrows[i]->m_ptTail.x, -10, 1e-6);
    }
}

// Bad spacings are replaced while drawing by J / 10 000, so the layout ends
// with a bounded count; the stored value stays.
TEST(FemLayout, SpacingsThatWouldNeverEndAreBoundedWhileDrawing)
{
    tagQVDRAWSETTING s;
    for (double spacing : {0.0, -5.0, 1e-9, (double)NAN, (double)INFINITY})
    {
        SCOPED_TRACE(spacing);
        auto f = FrcChain({P(0, 0), P(100, 0)}, {10, 10}, 0, spacing);
        f->BuildSymbol(s);
        EXPECT_LE(Count(f->GetStrokes()), QV_CHAIN_MAX_SYMBOLS_PER_SEGMENT + 4);
        if (!std::isnan(spacing)) {
            EXPECT_EQ(f->GetSpacing(), spacing);
        }
        auto spr = SprChain({P(0, 0), P(100, 0)}, {1, 1}, 1);
        spr->SetSpacing(spacing);
        spr->BuildSymbol(s);
        EXPECT_LE(Count(spr->GetStrokes()), 10 * (QV_CHAIN_MAX_SYMBOLS_PER_SEGMENT + 2));
    }
}

// A segment with nothing on it carries 0: the load that starts at the second
// node gets an arrow there.
TEST(FemLayout, ALoadStartingMidChainGetsAnArrowAtItsFirstLoadedNode)
{
    tagQVDRAWSETTING s;
    auto f = FrcChain({P(0, 0), P(70, 0), P(100, 0)}, {0, 0, 10}, 0);
    f->BuildSymbol(s);
    auto arrows = Arrows(f->GetStrokes());
    ASSERT_FALSE(arrows.empty());
    EXPECT_NEAR(arrows[0]->m_ptTip.x, 70, kEps);
}

// A distributed load or spring read without a chain: node 2 is this node.
TEST(FemLayout, ATypeTwoObjectWithoutAChainIsItsOwnSecondNode)
{
    tagQVDRAWSETTING s;
    std::unique_ptr<CQVBndFrc> f(FrcAt(0, 0, 1, 2, 3));
    CString tip;
    EXPECT_TRUE(f->GetTipText(s, &tip));
    EXPECT_STREQ((const char*)tip, "分布荷载: Fn1=1, Fs1=2, M=3, Fn2=1, Fs2=2, M=3");
    const double w[3] = {9, 9, 9};
    f->SetNode2FrcValue(w);
    EXPECT_EQ(f->GetFrcValue()[0], 1.0);
    f->BuildSymbol(s);
    EXPECT_EQ(Count(f->GetStrokes()), 0);
    f->Draw(s);

    CQVBndSpr spr;
    spr.SetSprType(2);
    double k[3];
    Set3(k, 4, 5, 6);
    spr.SetSprValue(k);
    spr.SetNode2SprValue(w);
    EXPECT_TRUE(spr.GetTipText(s, &tip));
    EXPECT_STREQ((const char*)tip, "分布弹簧: Kx1=4, Ky1=5, Kθ1=6, Kx2=4, Ky2=5, Kθ2=6");
    spr.BuildSymbol(s);
    EXPECT_EQ(Count(spr.GetStrokes()), 0);
}

// Second-node values interpolate by distance from this node; a last node on
// this node gives the links the new values as they are.
TEST(FemLayout, SecondNodeValuesInterpolateByDistance)
{
    auto f = FrcChain({P(0, 0), P(25, 0), P(100, 0)}, {10, 0, 0}, 0);
    const double w[3] = {30, 0, 0};
    f->SetNode2FrcValue(w);
    EXPECT_EQ(f->GetFrcValue()[0], 10.0);
    EXPECT_NEAR(f->GetNextFrc()->GetFrcValue()[0], 15.0, kEps);
    EXPECT_NEAR(f->GetNode2Frc()->GetFrcValue()[0], 30.0, kEps);

    auto same = FrcChain({P(0, 0), P(5, 0), P(0, 0)}, {10, 0, 0}, 0);
    same->SetNode2FrcValue(w);
    EXPECT_EQ(same->GetFrcValue()[0], 10.0);
    EXPECT_EQ(same->GetNextFrc()->GetFrcValue()[0], 30.0);
    EXPECT_EQ(same->GetNode2Frc()->GetFrcValue()[0], 30.0);
}

// ---------------------------------------------------------------- load on a drawing object

// A load from Fn 10 to 20 on a line of length 95 lays a chain through 20
// points, the values by index 10 + i x 10 / 19 (10.526... at i = 1).
TEST(FemLayout, DrawingObjectLoadChainsTwentyPointsAlongItsLine)
{
    tagQVDRAWSETTING s;
    CQVLine line;
    line.SetID(5);
    line.FromPoint(0, 0);
    line.ToPoint(95, 0);
    CQVDrwBndFrc load;
    load.SetFrcType(2);
    double v[3];
    Set3(v, 10, 0, 0);
    load.SetFrcValue(v);
    CQVBndFrc* holder = new CQVBndFrc;
    Set3(v, 20, 0, 0);
    holder->SetFrcValue(v);
    load.SetNextFrc(holder);
    load.SetObject(&line);
    EXPECT_EQ(line.GetLock(), 1);
    load.Draw(s);
    ASSERT_EQ(load.GetSymbols().GetCount(), 1);
    const CQVBndFrc* head = load.GetSymbols().GetHead();
    EXPECT_EQ(head->GetChainLength(), 20);
    EXPECT_EQ(head->GetObjectA(), nullptr) << "the symbols are node conditions";
    EXPECT_NEAR(head->GetNextFrc()->GetFrcValue()[0], 10.0 + 10.0 / 19, 1e-12);
    EXPECT_NEAR(head->GetNode2Frc()->GetFrcValue()[0], 20.0, 1e-12);
    EXPECT_NEAR(head->GetNode2Frc()->GetPosition().x, 95.0, 1e-12);
    // arrows at 0, 30, 60, 90 and at the end
    auto arrows = Arrows(head->GetStrokes());
    ASSERT_EQ(arrows.size(), 5u);
    EXPECT_NEAR(arrows[3]->m_ptTip.x, 90, 1e-9);
    EXPECT_NEAR(arrows[4]->m_ptTip.x, 95, 1e-9);
    EXPECT_EQ(load.GetNextFrc(), holder) << "the end-value holder is back";
    // after the line moved, Update makes the next drawing follow it
    line.ToPoint(0, 95);
    load.Update();
    load.Draw(s);
    EXPECT_NEAR(load.GetSymbols().GetHead()->GetNode2Frc()->GetPosition().y, 95.0, 1e-12);
    load.SetObject(nullptr);
    EXPECT_EQ(line.GetLock(), 0);
}

// ---------------------------------------------------------------- springs

// Spacing 30 on (0,0)-(100,0) then (100,0)-(150,0): springs at 0, 30, 60,
// 90, then 120 (carry 20), and the end spring at 150. All follow the start
// value's sign: Kx -1 at the start gives angle pi, grounds on the +x side,
// although the end value is positive.
TEST(FemLayout, DistributedSpringsWalkWithTheirCarry)
{
    tagQVDRAWSETTING s;
    auto spr = SprChain({P(0, 0), P(100, 0), P(150, 0)}, {-1, -1, 1}, 1);
    spr->BuildSymbol(s);
    std::vector<P> feet = SpringFeet(spr->GetStrokes());
    const double xs[6] = {0, 30, 60, 90, 120, 150};
    ASSERT_EQ(feet.size(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(feet[i].x, xs[i], 1e-9);
    auto lines = Of<CQVStrokeLine>(spr->GetStrokes());
    // segment 6 runs from -0.708098 to -0.87909 along the spring: with angle
    // pi and size 10 its end lies at +8.7909 from the foot
    EXPECT_NEAR(lines[5]->m_ptTo.x, 0 + 8.7909, 1e-6);
    EXPECT_NEAR(lines[15]->m_ptTo.x, 30 + 8.7909, 1e-6);
    // the last node's own value is positive: the end spring grounds on -x
    EXPECT_NEAR(lines[55]->m_ptTo.x, 150 - 8.7909, 1e-6);
    const QVRect2<double>& box = spr->GetBoundingBox(s);
    EXPECT_NEAR(box.xmin, -10, 1e-9);
    EXPECT_NEAR(box.xmax, 160, 1e-9);
}

// The unit tables: segment 1 of the linear spring ends at (-0.088512,
// 0.330332) before the transform; at (1, 1), angle pi/2, size 2 it is
// (1 - 2 x 0.330332, 1 - 2 x 0.088512). Segment 7 keeps its x of -0.8790909.
// The rotational spring is not rotated; its first arc has centre offset
// 0.125 and ends at 3.1416. The two-point spring runs from P1 to P2.
TEST(FemLayout, SpringBuildersFollowTheUnitTables)
{
    CQVStrokes lin;
    CQVBndSpr::Spring(lin, P(1, 1), 0, M_PI / 2, 2);
    auto l = Of<CQVStrokeLine>(lin);
    ASSERT_EQ(l.size(), 10u);
    EXPECT_NEAR(l[0]->m_ptFrom.x, 1, 1e-12);
    EXPECT_NEAR(l[0]->m_ptTo.x, 1 - 2 * 0.330332, 1e-12);
    EXPECT_NEAR(l[0]->m_ptTo.y, 1 - 2 * 0.088512, 1e-12);
    EXPECT_NEAR(l[6]->m_ptTo.y, 1 - 2 * 0.8790909, 1e-12);

    CQVStrokes rot;
    CQVBndSpr::Spring(rot, P(10, 0), 1, 1.0, 4);
    auto arcs = Of<CQVStrokeArc>(rot);
    ASSERT_EQ(arcs.size(), 3u);
    EXPECT_NEAR(arcs[0]->m_ptCenter.x, 10.5, 1e-12);
    EXPECT_NEAR(arcs[0]->m_dRadius, 0.5, 1e-12);
    EXPECT_EQ(arcs[0]->m_dEndAngle, 3.1416);
    EXPECT_EQ(arcs[1]->m_dStartAngle, 3.1416);
    EXPECT_EQ(Of<CQVStrokeLine>(rot).size(), 4u);

    CQVStrokes two;
    CQVBndSpr::Spring(two, P(0, 0), P(10, 0), 0);
    auto z = Of<CQVStrokeLine>(two);
    ASSERT_EQ(z.size(), 7u);
    EXPECT_NEAR(z[0]->m_ptFrom.x, 0, 1e-12);
    EXPECT_NEAR(z[6]->m_ptTo.x, 10, 1e-12);
    EXPECT_NEAR(z[6]->m_ptTo.y, 0, 1e-9);
}

// A concentrated spring with all three values: two linear springs and the
// spiral, the box the node +- s (s = 10).
TEST(FemLayout, ConcentratedSpringWithAllValues)
{
    tagQVDRAWSETTING s;
    CQVBndSpr spr;
    spr.SetPosition(P(5, 5));
    spr.SetSprType(1);
    double k[3];
    Set3(k, 1, -1, 2);
    spr.SetSprValue(k);
    spr.BuildSymbol(s);
    EXPECT_EQ(Of<CQVStrokeLine>(spr.GetStrokes()).size(), 24u); // 10 + 10 + 4
    EXPECT_EQ(Of<CQVStrokeArc>(spr.GetStrokes()).size(), 3u);
    const QVRect2<double>& box = spr.GetBoundingBox(s);
    EXPECT_EQ(box.xmin, -5.0);
    EXPECT_EQ(box.ymax, 15.0);
}
