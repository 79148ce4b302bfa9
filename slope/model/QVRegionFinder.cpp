/*
 * Turns loose lines and arcs into closed plane regions with holes. Curves are cut at their common
 * nodes, pieces with a free end are pruned, and walks that take the leftmost turn at a node
 * collect the faces; regions lying inside another are then joined into its inner rings. The steps
 * must run in the order FindClosedRegions and BuildRegions give them, because they pass their
 * results on through the member lists and the Tmp mark of the curves. Regions and lists share the
 * same curve objects by pointer, and curves join wherever their ends agree within g_tolerance.
 */
#include "QVRegionFinder.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVGeometry.h"
#include "QVLine.h"
#include "QVLinePair.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_msgbox.h"

namespace
{
// Use marks of network curves (GetTmp).
enum
{
    // The walks test only for a mark below 1, so reset and excluded curves are both left out. The
    // kept-whole mark carries a decision from the first loop of SplitCurvesAtNodes to the second,
    // which resets it.
    MARK_EXCLUDED = -1,
    MARK_RESET = 0,
    MARK_AVAILABLE = 2,
    MARK_KEPT_WHOLE = -3
};

const int kMaxPrunePasses = 200; // passes allowed after the first
const int kStepsPerCurve = 30;   // bound of one trace, per network curve

const double kTwoPi = 2.0 * M_PI;

BOOL IsLine(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVLine)); }
BOOL IsArc(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVArc)); }
BOOL IsPosition(const CQVDrwGeneral* o) { return o->IsKindOf(RUNTIME_CLASS(CQVPosition)); }

// Brings atan2 results into one turn so that they can be compared: -pi/2 becomes 3pi/2. fmod keeps
// the sign of its argument, hence the correction below.
double To2Pi(double a)
{
    a = std::fmod(a, kTwoPi);
    if (a < 0.0)
        a += kTwoPi;
    return a;
}

QVPoint2<double> Start(CQVDrwGeneral* c)
{
    QVPoint2<double> p;
    c->GetStartPoint(&p);
    return p;
}

QVPoint2<double> End(CQVDrwGeneral* c)
{
    QVPoint2<double> p;
    c->GetEndPoint(&p);
    return p;
}

QVPoint2<double> Mid(CQVDrwGeneral* c)
{
    QVPoint2<double> p;
    c->GetMidPoint(&p);
    return p;
}

template <class F>
void ForEach(CQVDrwList& list, F f)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        f(list.GetNext(pos));
}
} // namespace

CQVRegionFinder::CQVRegionFinder()
    : m_pCurves(new CQVDrwList(10)), m_pNodes(new CQVPointArray), m_pPieces(new CQVDrwList(10)),
      m_pSplitCurves(new CQVDrwList(10)), m_pRegions(new CQVDrwList(10)), m_nError(0), m_nLoopLimit(0),
      m_bInteractive(0), m_bDeleteDangling(0), m_pfnNewPlane(nullptr)
{
}

CQVRegionFinder::~CQVRegionFinder()
{
    delete m_pCurves;
    delete m_pNodes;
    delete m_pPieces;
    delete m_pSplitCurves;
    delete m_pRegions;
}

// ---------------------------------------------------------------- shared tests

BOOL CQVRegionFinder::SamePoint(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    // Each axis is tested alone. The match does not chain: with a tolerance of 0.01, x = 0 and x =
    // 0.016 both match 0.008 but not each other, so node order can decide which node a point
    // belongs to.
    return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
}

// The direction of a curve does not matter here. Anything but two lines or two arcs compares as
// different, even an object with itself.
BOOL CQVRegionFinder::IsSameCurve(CQVDrwGeneral* a, CQVDrwGeneral* b)
{
    if (a->GetClassID() != b->GetClassID())
        return FALSE;
    const BOOL endsMatch = (SamePoint(Start(a), Start(b)) && SamePoint(End(a), End(b))) ||
                           (SamePoint(Start(a), End(b)) && SamePoint(End(a), Start(b)));
    if (IsLine(a) && IsLine(b))
        return endsMatch;
    if (IsArc(a) && IsArc(b))
    {
        CQVArc* x = static_cast<CQVArc*>(a);
        CQVArc* y = static_cast<CQVArc*>(b);
        // The mid-point is needed to tell the two halves of a circle apart: they agree in centre,
        // radius and both end points.
        return SamePoint(x->GetCenter(), y->GetCenter()) && std::fabs(x->GetRadius() - y->GetRadius()) <= g_tolerance &&
               SamePoint(Mid(a), Mid(b)) && endsMatch;
    }
    return FALSE;
}

BOOL CQVRegionFinder::ContainsSameCurve(CQVDrwList& list, CQVDrwGeneral* curve)
{
    return FindSameCurve(list, curve) != nullptr;
}

BOOL CQVRegionFinder::ListHasSameCurve(CQVDrwList& list, CQVDrwGeneral* curve)
{
    return FindSameCurve(list, curve) != nullptr;
}

POSITION CQVRegionFinder::FindSameCurve(CQVDrwList& list, CQVDrwGeneral* curve)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        POSITION here = pos;
        if (IsSameCurve(list.GetNext(pos), curve))
            return here;
    }
    return nullptr;
}

BOOL CQVRegionFinder::HasNode(const QVPoint2<double>& p) const { return NodeIndex(p) >= 0; }

// The first match wins, -1 means none. RemoveDanglingCurves uses the index for its counts, so the
// node array must not change while those are in use.
int CQVRegionFinder::NodeIndex(const QVPoint2<double>& p) const
{
    for (int i = 0; i < m_pNodes->GetSize(); ++i)
        if (SamePoint((*m_pNodes)[i], p))
            return i;
    return -1;
}

BOOL CQVRegionFinder::IsPointOnCurve(CQVDrwGeneral* curve, const QVPoint2<double>& p)
{
    if (IsLine(curve))
    {
        CQVLine* l = static_cast<CQVLine*>(curve);
        return PtInLine(p, l->FromPoint(), l->ToPoint()) ? TRUE : FALSE;
    }
    if (IsArc(curve))
    {
        CQVArc* a = static_cast<CQVArc*>(curve);
        const QVPoint2<double>& k = a->GetCenter();
        if (std::fabs(std::hypot(p.x - k.x, p.y - k.y) - a->GetRadius()) > g_tolerance)
            return FALSE;
        const double ang = To2Pi(std::atan2(p.y - k.y, p.x - k.x));
        const double s = a->GetStartAngle();
        double e = a->GetEndAngle();
        // An arc that passes angle 0 has its end below its start; adding a turn makes the range
        // continuous.
        if (e < s)
            e += kTwoPi;
        const double t = g_tolerance;
        // The point's angle is tried as it is and one turn later. For an arc from 3pi/2 to pi/2
        // the end becomes 5pi/2; a point at angle 0 fails the first test, but as 2pi it passes the
        // second. The tolerance counts as radians here.
        return (s - t < ang && ang < e + t) || (s - t < ang + kTwoPi && ang + kTwoPi < e + t);
    }
    if (IsPosition(curve))
        return SamePoint(static_cast<CQVPosition*>(curve)->GetPos(), p);
    return FALSE;
}

BOOL CQVRegionFinder::IsPointOnAnyCurve(const QVPoint2<double>& p)
{
    BOOL on = FALSE;
    ForEach(*m_pCurves, [&](CQVDrwGeneral* c) {
        if (!on && !c->IsDeleted() && (IsLine(c) || IsArc(c)) && IsPointOnCurve(c, p))
            on = TRUE;
    });
    return on;
}

double CQVRegionFinder::DistanceAlongCurve(CQVDrwGeneral* curve, const QVPoint2<double>& p,
                                           const QVPoint2<double>& q)
{
    if (IsArc(curve))
    {
        const QVPoint2<double>& k = static_cast<CQVArc*>(curve)->GetCenter();
        // Arcs are measured as the counter-clockwise angle from p to q, lines as a length, so
        // results compare only within one curve. From 350 to 10 degrees the difference is -340,
        // which becomes 20; equal points give a full turn.
        double d = To2Pi(std::atan2(q.y - k.y, q.x - k.x)) - To2Pi(std::atan2(p.y - k.y, p.x - k.x));
        if (d <= 0.0)
            d += kTwoPi;
        return d;
    }
    return std::hypot(q.x - p.x, q.y - p.y);
}

// Orders the nodes on a curve from its start point by repeatedly taking the nearest one left. The
// start point leads the sequence even when no node matches it, and a curve with nodes at its two
// ends only yields two points.
void CQVRegionFinder::SortNodesAlongCurve(CQVDrwGeneral* curve, CQVPointArray& sequence)
{
    sequence.RemoveAll();
    CQVPointArray taken;
    for (int i = 0; i < m_pNodes->GetSize(); ++i)
        if (IsPointOnCurve(curve, (*m_pNodes)[i]))
            taken.Add((*m_pNodes)[i]);
    QVPoint2<double> start = Start(curve);
    sequence.Add(start);
    auto removeEqual = [&](const QVPoint2<double>& p) {
        for (int i = taken.GetSize() - 1; i >= 0; --i)
            if (SamePoint(taken[i], p))
                taken.RemoveAt(i);
    };
    // The start has to go before the ordering: on an arc its distance to itself is a full turn, so
    // it would come back as the last point.
    removeEqual(start);
    while (taken.GetSize() > 0)
    {
        int best = -1;
        double bestDistance = 1e25;
        for (int i = 0; i < taken.GetSize(); ++i)
        {
            const double d = DistanceAlongCurve(curve, start, taken[i]);
            if (d < bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }
        if (best < 0)
            break; // only NaN distances left: nothing sensible to order
        QVPoint2<double> next = taken[best];
        // Dropping the chosen node together with those equal to it prevents pieces of no length
        // and makes the list shorter in each round, so the loop ends.
        removeEqual(next);
        sequence.Add(next);
    }
}

int CQVRegionFinder::Orientation(const QVPoint2<double>& u, const QVPoint2<double>& v)
{
    const double cross = u.x * v.y - u.y * v.x;
    if (cross > g_tolerance)
        return 1;
    if (std::fabs(cross) < g_tolerance)
        return 0;
    return -1;
}

double CQVRegionFinder::TurningAngle(const QVPoint2<double>& o, const QVPoint2<double>& a,
                                     const QVPoint2<double>& b, BOOL clockwise)
{
    const QVPoint2<double> u(a.x - o.x, a.y - o.y), v(b.x - o.x, b.y - o.y);
    const double lens = std::hypot(u.x, u.y) * std::hypot(v.x, v.y);
    double k = 1.0;
    // An arm of no length leaves the cosine at 1 and thus the angle at 0. The clamp keeps a
    // quotient rounded to just above 1 from turning acos into NaN.
    if (lens > g_tolerance)
    {
        k = (u.x * v.x + u.y * v.y) / lens;
        k = k > 1.0 ? 1.0 : (k < -1.0 ? -1.0 : k);
    }
    const double theta = std::acos(k);
    // acos gives only 0 to pi; the side of v decides whether the rest of the turn is meant. With u
    // = (1,0) and v = (0,1) theta is pi/2 and v lies to the left, so the clockwise angle is 3pi/2
    // and the counter-clockwise one pi/2.
    const int sign = Orientation(u, v);
    if (clockwise)
        return sign == 1 ? kTwoPi - theta : theta;
    return sign == -1 ? kTwoPi - theta : theta;
}

BOOL CQVRegionFinder::PointInOrOnPolygon(const QVPoint2<double>& p, const CQVPointArray& polygon)
{
    return PtOnPolygon(p, polygon) || PtInPolygon(p, polygon);
}

// ---------------------------------------------------------------- search

void CQVRegionFinder::FindClosedRegions(CQVDrwList* input, CQVDrwList* output, BYTE interactive,
                                        BYTE deleteDangling)
{
    m_bInteractive = interactive;
    m_bDeleteDangling = deleteDangling;
    // Stopping here leaves the output list as the caller passed it, since only OutputRegions
    // empties it.
    if (CheckUnsplitCurves(input) == 1)
        return;
    // The result is not needed: when pruning stops the search there are no regions, but
    // OutputRegions must still hand over the pieces, because the curves they replace are already
    // marked deleted.
    BuildRegions(input);
    OutputRegions(input, output);
}

int CQVRegionFinder::CheckUnsplitCurves(CQVDrwList* input)
{
    if (!m_bInteractive)
        return 0;
    for (POSITION pos = input->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = input->GetNext(pos);
        if (o->IsDeleted())
            continue;
        const BOOL circle = o->IsKindOf(RUNTIME_CLASS(CQVCircle));
        if (!circle && !o->IsKindOf(RUNTIME_CLASS(CQVPolyLine)))
            continue;
        o->SetVisible(1);
        o->Highlight(1, 1);
        CString text;
        text.Format(circle ? "请将圆剖分为2段以上圆弧:%s !!!!" : "请将多边形分成直线:%s !!!!", o->GetName());
        AfxMessageBox(text, MB_OK);
        return 1;
    }
    return 0;
}

int CQVRegionFinder::BuildRegions(CQVDrwList* input)
{
    CollectCurves(input);
    const int pruned = RemoveDanglingCurves();
    if (pruned == 0)
        TraceAllRegions();
    return pruned;
}

// Planes in the input are marked deleted because the run builds its own. Positions are kept beside
// the curves, since BuildNodes uses them as extra cutting points.
void CQVRegionFinder::CollectCurves(CQVDrwList* input)
{
    m_pCurves->RemoveAll();
    ForEach(*input, [&](CQVDrwGeneral* o) {
        if (o->IsDeleted())
            return;
        if (o->IsKindOf(RUNTIME_CLASS(CQVPlane)))
            o->Delete();
        else if (IsLine(o) || IsArc(o) || IsPosition(o))
            m_pCurves->AddTail(o);
    });
    // Splitting needs the full node set: a node found later would leave a curve uncut there.
    BuildNodes();
    SplitCurvesAtNodes();
}

void CQVRegionFinder::BuildNodes()
{
    m_pNodes->RemoveAll();
    auto add = [&](const QVPoint2<double>& p) {
        if (!HasNode(p))
        {
            QVPoint2<double> q = p;
            m_pNodes->Add(q);
        }
    };
    auto isCurve = [](CQVDrwGeneral* c) { return IsLine(c) || IsArc(c); };
    ForEach(*m_pCurves, [&](CQVDrwGeneral* c) {
        if (isCurve(c))
        {
            add(Start(c));
            add(End(c));
        }
    });
    // Each pair comes up in both orders; the second time HasNode drops points already known. Two
    // slots are enough, as lines and arcs cross in two points at most.
    ForEach(*m_pCurves, [&](CQVDrwGeneral* a) {
        if (!isCurve(a))
            return;
        ForEach(*m_pCurves, [&](CQVDrwGeneral* b) {
            if (a == b || !isCurve(b))
                return;
            QVPoint2<double> pts[2];
            const int n = a->IntersectWith(b, QV_EXTEND_NONE, pts, 2);
            for (int i = 0; i < n && i < 2; ++i)
                add(pts[i]);
        });
    });
    // A position becomes a node only if it lies on a line or arc, which is then cut at that spot
    // even where nothing crosses it.
    ForEach(*m_pCurves, [&](CQVDrwGeneral* c) {
        if (IsPosition(c))
        {
            const QVPoint2<double> p = static_cast<CQVPosition*>(c)->GetPos();
            if (IsPointOnAnyCurve(p))
                add(p);
        }
    });
}

void CQVRegionFinder::SplitCurvesAtNodes()
{
    m_pSplitCurves->RemoveAll();
    m_pPieces->RemoveAll();
    // Uncut curves enter the split list before any piece is made. A piece of a longer curve that
    // equals one of them is then the one dropped, and the original object stays.
    ForEach(*m_pCurves, [&](CQVDrwGeneral* c) {
        if (!IsLine(c) && !IsArc(c))
            return;
        CQVPointArray seq;
        SortNodesAlongCurve(c, seq);
        // Two points or fewer mean no node between the ends. A duplicate of a curve already kept
        // fails this test and goes to the next loop, where its copy is discarded and the duplicate
        // itself marked deleted.
        if (seq.GetSize() <= 2 && !ContainsSameCurve(*m_pSplitCurves, c))
        {
            m_pSplitCurves->AddTail(c);
            c->SetTmp(MARK_KEPT_WHOLE);
        }
    });
    ForEach(*m_pCurves, [&](CQVDrwGeneral* c) {
        if (!IsLine(c) && !IsArc(c))
            return;
        if (c->GetTmp() == MARK_KEPT_WHOLE)
        {
            c->SetTmp(MARK_RESET);
            return;
        }
        CQVPointArray seq;
        SortNodesAlongCurve(c, seq);
        // A line from (0,0) to (10,0) with a node at x = 4 has the sequence 0, 4, 10 and gives the
        // pieces 0-4 and 4-10.
        for (int i = 0; i + 1 < seq.GetSize(); ++i)
        {
            CQVDrwGeneral* piece = c->Copy();
            if (IsLine(c))
            {
                static_cast<CQVLine*>(piece)->FromPoint(seq[i]);
                static_cast<CQVLine*>(piece)->ToPoint(seq[i + 1]);
            }
            else
            {
                CQVArc* arc = static_cast<CQVArc*>(piece);
                const QVPoint2<double>& k = static_cast<CQVArc*>(c)->GetCenter();
                // Only the two angles change; centre and radius come with the copy. The end angle
                // may be smaller than the start angle, which IsPointOnCurve allows for.
                arc->SetStartAngle(To2Pi(std::atan2(seq[i].y - k.y, seq[i].x - k.x)));
                arc->SetEndAngle(To2Pi(std::atan2(seq[i + 1].y - k.y, seq[i + 1].x - k.x)));
            }
            // Where two curves overlap, both produce the common piece. Only the first is kept, or
            // the walks would find two curves between the same nodes.
            if (ContainsSameCurve(*m_pSplitCurves, piece))
            {
                delete piece;
                continue;
            }
            m_pSplitCurves->AddTail(piece);
            m_pPieces->AddTail(piece);
        }
        c->Delete();
    });
}

// Counts the curve ends at each node and removes curves with an end where fewer than two meet. In
// a triangle with a tail of two lines, the outer line goes first, which lowers the middle node
// from 2 to 1 and so frees the inner line; the triangle's corner drops from 3 to 2 and stays.
int CQVRegionFinder::RemoveDanglingCurves()
{
    CArray<int, int> counts;
    counts.SetSize(m_pNodes->GetSize());
    for (int i = 0; i < counts.GetSize(); ++i)
        counts[i] = 0;
    auto bump = [&](const QVPoint2<double>& p, int by) {
        const int i = NodeIndex(p);
        if (i >= 0)
            counts[i] += by;
    };
    auto countOf = [&](const QVPoint2<double>& p) {
        const int i = NodeIndex(p);
        return i >= 0 ? counts[i] : 0;
    };
    ForEach(*m_pSplitCurves, [&](CQVDrwGeneral* c) {
        if (!c->IsDeleted())
        {
            bump(Start(c), 1);
            bump(End(c), 1);
        }
    });
    CQVDrwList removed;
    for (int pass = 1; pass <= kMaxPrunePasses + 1; ++pass)
    {
        BOOL any = FALSE;
        for (POSITION pos = m_pSplitCurves->GetHeadPosition(); pos;)
        {
            POSITION here = pos;
            CQVDrwGeneral* c = m_pSplitCurves->GetNext(pos);
            if (countOf(Start(c)) < 2 || countOf(End(c)) < 2)
            {
                // GetNext has already moved on, so this position can be removed. The counts drop
                // at once, so a tail stored from its free end inwards goes in a single pass.
                m_pSplitCurves->RemoveAt(here);
                removed.AddTail(c);
                bump(Start(c), -1);
                bump(End(c), -1);
                any = TRUE;
            }
        }
        if (!any)
            break;
    }
    // Pieces marked here are freed by OutputRegions; without the option they are handed to the
    // output like the others.
    if (m_bDeleteDangling == 1)
        ForEach(removed, [](CQVDrwGeneral* c) { c->Delete(); });
    // Interactive runs end at the first open curve, before the marks are set, so no region is
    // traced. Batch runs go on with what is left.
    if (m_bInteractive)
    {
        ForEach(removed, [](CQVDrwGeneral* c) {
            c->SetVisible(1);
            c->Highlight(1, 1);
        });
        if (!removed.IsEmpty())
        {
            m_nError = 1;
            AfxMessageBox("存在不封闭的平面曲线，请删除或使用<曲线误差调整>功能!!", MB_OK);
            return 1;
        }
    }
    ForEach(*m_pSplitCurves, [](CQVDrwGeneral* c) { c->SetTmp(MARK_AVAILABLE); });
    // Ten curves allow 300 steps. The bound ends a walk that circles without meeting its origin.
    m_nLoopLimit = kStepsPerCurve * m_pSplitCurves->GetCount();
    return 0;
}

void CQVRegionFinder::TraceAllRegions()
{
    for (POSITION pos = m_pSplitCurves->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* c = m_pSplitCurves->GetNext(pos);
        // The mark is read again for each start because an earlier walk may have excluded this
        // curve.
        if (c->GetTmp() < 1)
            continue;
        TraceFromCurve(c);
        // The error is set only in interactive mode; it ends the search before any holes are
        // assigned.
        if (m_nError)
            return;
    }
    NestInnerRegions();
}

// An answer of 1 means this start curve is finished, with or without a region. Only 0, from a
// forward walk with negative area, leads to the walk from the other end.
int CQVRegionFinder::TraceFromCurve(CQVDrwGeneral* curve)
{
    if (TraceRegion(curve, TRUE) == 1)
        return 1;
    return TraceRegion(curve, FALSE);
}

int CQVRegionFinder::TraceRegion(CQVDrwGeneral* curve, BOOL forward)
{
    const QVPoint2<double> origin = forward ? Start(curve) : End(curve);
    QVPoint2<double> node = forward ? End(curve) : Start(curve);
    CQVDrwList loop;
    loop.AddTail(curve);
    int steps = 0;
    BOOL closed = FALSE;
    CQVDrwGeneral* current = curve;
    // NextCurve also moves node to the far end of the curve it returns, so the test below already
    // looks at the end of next.
    while (CQVDrwGeneral* next = NextCurve(current, node))
    {
        loop.AddTail(next);
        if (SamePoint(node, origin))
        {
            closed = TRUE;
            break;
        }
        if (++steps > m_nLoopLimit)
            break;
        current = next;
    }
    if (!closed)
    {
        // A failed walk of a batch search abandons only this start curve:
        // the other loops and the holes are still found.
        if (m_bInteractive)
        {
            m_nError = 1;
            if (m_bInteractive == 1)
                AfxMessageBox("存在不封闭区域!请检查模型曲线!", MB_OK);
        }
        return 1;
    }
    // This must come before the area test, because a walk that uses a curve twice does not bound a
    // simple face.
    if (!IsNewLoop(loop))
        return 1;
    // A negative area means the forward walk went round the wrong side of the curve. The backward
    // walk is not tested for its sign.
    if (forward)
    {
        CQVPointArray polygon;
        m_plane.FormClosdPointsFromCurveList(polygon, loop, 3);
        if (m_plane.CalculateAreaOfPolygon(polygon) < 0.0)
            return 0;
    }
    AddRegion(loop);
    return 1;
}

CQVDrwGeneral* CQVRegionFinder::NextCurve(CQVDrwGeneral* current, QVPoint2<double>& node)
{
    CQVDrwList candidates;
    ForEach(*m_pSplitCurves, [&](CQVDrwGeneral* c) {
        if (c->GetTmp() < 1 || IsSameCurve(c, current))
            return;
        if (SamePoint(Start(c), node) || SamePoint(End(c), node))
            candidates.AddTail(c);
    });
    if (candidates.IsEmpty())
        return nullptr;
    // Directions are taken from the node to the mid-points, so an arc counts by the chord to its
    // middle, not by its tangent.
    const QVPoint2<double> m = Mid(current);
    CQVDrwGeneral* winner = nullptr;
    double best = kTwoPi;
    // The smallest clockwise angle from the curve just walked is the leftmost turn. Arriving
    // eastwards, with the last mid-point at (-1,0) from the node, a candidate to the north
    // measures pi/2 and one to the south 3pi/2, so north wins. On equal angles the earlier
    // candidate stays.
    ForEach(candidates, [&](CQVDrwGeneral* c) {
        const double a = TurningAngle(node, m, Mid(c), TRUE);
        if (a < best)
        {
            best = a;
            winner = c;
        }
    });
    // Rounding can leave every angle at 2pi: the first candidate then.
    if (!winner)
        winner = candidates.GetHead();
    if (SamePoint(node, Start(winner)))
        node = End(winner);
    else
        node = Start(winner);
    return winner;
}

// Rejects a walk that passes one curve twice, and excludes that curve from later walks. A line
// joining two separate triangles survives pruning, but a walk starting on it goes round one
// triangle and returns over it; once it is excluded, the triangles can be traced alone.
BOOL CQVRegionFinder::IsNewLoop(CQVDrwList& loop)
{
    for (POSITION a = loop.GetHeadPosition(); a;)
    {
        CQVDrwGeneral* c = loop.GetNext(a);
        int n = 0;
        ForEach(loop, [&](CQVDrwGeneral* d) {
            if (d->GetID() == c->GetID())
                ++n;
        });
        if (n > 1)
        {
            c->SetTmp(MARK_EXCLUDED);
            return FALSE;
        }
    }
    return TRUE;
}

// The region takes the curve pointers themselves, so neighbours share the object of their common
// side. Without a plane factory set, no region is added.
void CQVRegionFinder::AddRegion(CQVDrwList& loop)
{
    if (RegionExists(loop) || !m_pfnNewPlane)
        return;
    CQVPlane* region = m_pfnNewPlane(0);
    ForEach(loop, [&](CQVDrwGeneral* c) { region->GetOuterBoundary().AddTail(c); });
    m_pRegions->AddTail(region);
}

BOOL CQVRegionFinder::RegionExists(CQVDrwList& loop)
{
    BOOL exists = FALSE;
    ForEach(*m_pRegions, [&](CQVDrwGeneral* r) {
        if (!exists && SameCyclicIds(static_cast<CQVPlane*>(r)->GetOuterBoundary(), loop))
            exists = TRUE;
    });
    return exists;
}

// Finds the first id of outer in loop and compares from there round the ring. Outer 7, 8, 9 equals
// loop 9, 7, 8 with head 1, but not 9, 8, 7, since the direction counts.
BOOL CQVRegionFinder::SameCyclicIds(CQVDrwList& outer, CQVDrwList& loop)
{
    const int n = outer.GetCount();
    if (n != loop.GetCount() || n == 0)
        return n == loop.GetCount() && n == 0;
    std::vector<int> a, b;
    ForEach(outer, [&](CQVDrwGeneral* c) { a.push_back(c->GetID()); });
    ForEach(loop, [&](CQVDrwGeneral* c) { b.push_back(c->GetID()); });
    int head = -1;
    for (int i = 0; i < n; ++i)
        if (b[i] == a[0])
        {
            head = i;
            break;
        }
    if (head < 0)
        return FALSE;
    for (int i = 0; i < n; ++i)
        if (b[(head + i) % n] != a[i])
            return FALSE;
    return TRUE;
}

// ---------------------------------------------------------------- nesting

BOOL CQVRegionFinder::IsRegionInside(CQVPlane* a, CQVPlane* b)
{
    BOOL inside = TRUE;
    ForEach(b->GetOuterBoundary(), [&](CQVDrwGeneral* c) {
        if (!inside)
            return;
        // Neighbours with a common side lie beside each other, so one shared curve settles the
        // question.
        if (ListHasSameCurve(a->GetOuterBoundary(), c))
        {
            inside = FALSE;
            return;
        }
        // One point per curve is enough because the curves were cut where they cross: a piece does
        // not pass from inside to outside between its ends.
        const QVPoint2<double> m = Mid(c);
        if (PtOnPolygon(m, a->GetOuterPoints()) || !PtInPolygon(m, a->GetOuterPoints()))
            inside = FALSE;
    });
    return inside;
}

// Leaves only the direct contents of the enclosing region. If A holds B and B holds C, the
// collection for A starts as B and C, and C is removed because it belongs to B.
void CQVRegionFinder::KeepOutermost(CQVDrwList& collection)
{
    for (POSITION pos = collection.GetHeadPosition(); pos;)
    {
        POSITION here = pos;
        CQVPlane* q = static_cast<CQVPlane*>(collection.GetNext(pos));
        BOOL inner = FALSE;
        ForEach(collection, [&](CQVDrwGeneral* o) {
            if (!inner && o != q && IsRegionInside(static_cast<CQVPlane*>(o), q))
                inner = TRUE;
        });
        if (inner)
        {
            collection.RemoveAt(here);
            pos = collection.GetHeadPosition();
        }
    }
}

BOOL CQVRegionFinder::CurvesTouch(CQVDrwList& a, CQVDrwList& b)
{
    BOOL touch = FALSE;
    ForEach(a, [&](CQVDrwGeneral* x) {
        ForEach(b, [&](CQVDrwGeneral* y) {
            if (!touch && (SamePoint(Start(x), Start(y)) || SamePoint(Start(x), End(y)) ||
                           SamePoint(End(x), Start(y)) || SamePoint(End(x), End(y))))
                touch = TRUE;
        });
    });
    return touch;
}

// Takes one region out of the collection and merges those bordering on it into a single outline,
// so that adjoining inner regions form one hole. FALSE means no region with a boundary is left,
// which ends the loop in NestInnerRegions.
BOOL CQVRegionFinder::PickInnerRing(CQVDrwList& ring, CQVDrwList& collection)
{
    ring.RemoveAll();
    POSITION first = nullptr;
    for (POSITION pos = collection.GetHeadPosition(); pos;)
    {
        POSITION here = pos;
        if (!static_cast<CQVPlane*>(collection.GetNext(pos))->GetOuterBoundary().IsEmpty())
        {
            first = here;
            break;
        }
    }
    if (!first)
        return FALSE;
    ForEach(static_cast<CQVPlane*>(collection.GetAt(first))->GetOuterBoundary(),
            [&](CQVDrwGeneral* c) { ring.AddTail(c); });
    collection.RemoveAt(first);
    for (POSITION pos = collection.GetHeadPosition(); pos;)
    {
        POSITION here = pos;
        CQVPlane* q = static_cast<CQVPlane*>(collection.GetNext(pos));
        CQVDrwList& outer = q->GetOuterBoundary();
        BOOL shares = FALSE;
        ForEach(outer, [&](CQVDrwGeneral* c) {
            if (!shares && ContainsSameCurve(ring, c))
                shares = TRUE;
        });
        if (!CurvesTouch(outer, ring) || !shares)
            continue;
        // A side found in both outlines lies inside the merged area and cancels out. Two squares
        // with a common side give 4 + 4 - 2 = 6 curves. Regions that touch only at a corner stay
        // separate rings.
        ForEach(outer, [&](CQVDrwGeneral* c) {
            if (POSITION same = FindSameCurve(ring, c))
                ring.RemoveAt(same);
            else
                ring.AddTail(c);
        });
        collection.RemoveAt(here);
        // The outline has grown, so a region passed over before may border on it now; the scan
        // starts again.
        pos = collection.GetHeadPosition();
    }
    return TRUE;
}

// Merging leaves the curves in no useful order, so this links them end to end, turning none of
// them round. TRUE only if all curves were used and the chain closes on its start.
BOOL CQVRegionFinder::ChainRing(CQVDrwList& ring)
{
    const int n = ring.GetCount();
    if (n <= 1)
        return FALSE;
    CQVDrwList chain;
    CQVDrwGeneral* head = ring.RemoveHead();
    chain.AddTail(head);
    const QVPoint2<double> chainStart = Start(head);
    QVPoint2<double> open = End(head);
    for (int moved = 0; moved < n - 1; ++moved)
    {
        // A chain that closes early must not go on through the same node into a second loop.
        if (SamePoint(open, chainStart) && !ring.IsEmpty())
            break;
        POSITION found = nullptr;
        for (POSITION pos = ring.GetHeadPosition(); pos;)
        {
            POSITION here = pos;
            CQVDrwGeneral* c = ring.GetNext(pos);
            if (SamePoint(Start(c), open))
            {
                open = End(c);
                found = here;
                break;
            }
            if (SamePoint(End(c), open))
            {
                open = Start(c);
                found = here;
                break;
            }
        }
        if (!found)
            break;
        chain.AddTail(ring.GetAt(found));
        ring.RemoveAt(found);
    }
    const BOOL complete = ring.IsEmpty();
    // Curves that could not be linked stay in the ring ahead of the chain, so none is lost.
    ForEach(chain, [&](CQVDrwGeneral* c) { ring.AddTail(c); });
    return complete && SamePoint(open, chainStart);
}

void CQVRegionFinder::NestInnerRegions()
{
    CQVPointArray unused;
    // The containment tests read the outer points of the regions, so these are built before any
    // pair is compared.
    ForEach(*m_pRegions, [&](CQVDrwGeneral* r) { r->ConvertToPoints(unused, 0); });
    ForEach(*m_pRegions, [&](CQVDrwGeneral* ra) {
        CQVPlane* a = static_cast<CQVPlane*>(ra);
        CQVDrwList collection;
        ForEach(*m_pRegions, [&](CQVDrwGeneral* rb) {
            if (rb != ra && IsRegionInside(a, static_cast<CQVPlane*>(rb)))
                collection.AddTail(rb);
        });
        if (collection.IsEmpty())
            return;
        // Without this, regions nested deeper would also be entered as holes of this one.
        KeepOutermost(collection);
        int k = 0;
        CQVDrwList ring;
        while (PickInnerRing(ring, collection))
        {
            if (k >= QV_PLANE_MAX_INNER)
            {
                // The plane holds ten holes; a further ring is not a hole of it.
                std::fprintf(stderr, "CQVRegionFinder: %s has more than %d inner rings; the rest are left out\n",
                             a->GetName().GetString(), QV_PLANE_MAX_INNER);
                break;
            }
            ChainRing(ring);
            ForEach(ring, [&](CQVDrwGeneral* c) { a->GetInnerBoundary(k).AddTail(c); });
            ++k;
            KeepOutermost(collection);
        }
    });
}

// ---------------------------------------------------------------- output

void CQVRegionFinder::OutputRegions(CQVDrwList* input, CQVDrwList* output)
{
    output->RemoveAll();
    ForEach(*input, [](CQVDrwGeneral* o) {
        if (!o->IsDeleted() && (o->IsKindOf(RUNTIME_CLASS(CQVPolyLine)) || o->IsKindOf(RUNTIME_CLASS(CQVPlane)) ||
                                o->IsKindOf(RUNTIME_CLASS(CQVLinePair))))
            o->Delete();
    });
    // Ownership of the pieces ends here: they are freed if marked deleted, otherwise passed to the
    // output. Pruning has already taken the marked ones out of m_pSplitCurves, so the last loop
    // does not meet a freed object. Curves kept whole are not added, as they are still in the
    // input.
    for (POSITION pos = m_pPieces->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* piece = m_pPieces->GetNext(pos);
        if (piece->IsDeleted())
            delete piece;
        else
            output->AddTail(piece);
    }
    m_pPieces->RemoveAll();
    int number = 0;
    CQVPointArray unused;
    ForEach(*m_pRegions, [&](CQVDrwGeneral* r) {
        CQVPlane* region = static_cast<CQVPlane*>(r);
        // The points are built a second time because the inner rings were added after the first.
        region->ConvertToPoints(unused, 0);
        CString name;
        name.Format("封闭面%d", ++number);
        region->SetName(name);
        region->LockObjects(1);
        output->AddTail(region);
    });
    // The output list now holds the regions; emptying this one keeps the next run from finding
    // them again.
    m_pRegions->RemoveAll();
    ForEach(*m_pSplitCurves, [](CQVDrwGeneral* c) { c->SetTmp(MARK_RESET); });
}

// The edge of the outer ring counts as inside and the edge of a hole as outside, so a point on a
// hole's border is not in the region around it.
BYTE CQVRegionFinder::IsPointInRegion(CQVPlane* plane, const QVPoint2<double>& p)
{
    if (!PointInOrOnPolygon(p, plane->GetOuterPoints()))
        return FALSE;
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
    {
        const CQVPointArray& inner = plane->GetInnerPoints(i);
        if (inner.GetSize() > 0 && PointInOrOnPolygon(p, inner))
            return FALSE;
    }
    return TRUE;
}
