/*
 * Inserts a line into the outline and regenerates the soil areas from the result. RebuildSoilAreas
 * drives the steps: the line and the segments it meets are cut at their crossings, invisible
 * boundary lines close the model along the frame, and the region finder turns both sets into
 * closed regions. Each region becomes a soil area that inherits from the old area lying under one
 * of its interior points. The order matters, because the finder expects curves that meet only at
 * their ends. Objects taken off the document's lists are marked deleted and may still be read
 * during the rebuild.
 */
#include "QVSoilAreaBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "QVDrawingTree.h"
#include "QVGeometryTool.h"
#include "QVRegionFinder.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVView.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelMaterials.h"

namespace
{
// The frame's top edge has no value because no boundary lines are made there; a region must be
// closed at the top by outline segments.
enum
{
    EDGE_LEFT = 0,
    EDGE_BOTTOM = 1,
    EDGE_RIGHT = 2
};

// The position has already moved on when f runs, so f may remove the element it is given, but not
// the one after it.
template <class F>
void ForEach(CQVDrwList& list, F f)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        f(list.GetNext(pos));
}

// Compares each coordinate by itself, not the distance: with a tolerance of 0.1 the points (0,0)
// and (0.1,0.1) count as near although they are about 0.14 apart.
BOOL Near(const QVPoint2<double>& a, const QVPoint2<double>& b, double tol)
{
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

// A point strictly inside the region: the middle of the first stretch that
// a horizontal line through the region's mid-height cuts out of it (holes'
// edges cut too). The height avoids every vertex so no crossing is a tangent.
BOOL InteriorPoint(CQVPlane* plane, QVPoint2<double>& out)
{
    // The outer ring comes first and is read as rings[0] below; inner slots without points are
    // skipped.
    std::vector<const CQVPointArray*> rings{&plane->GetOuterPoints()};
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        if (plane->GetInnerPoints(i).GetSize() > 0)
            rings.push_back(&plane->GetInnerPoints(i));
    const CQVPointArray& outer = *rings[0];
    if (outer.GetSize() < 3)
        return FALSE;
    std::vector<double> ys;
    for (const CQVPointArray* r : rings)
        for (int i = 0; i < r->GetSize(); ++i)
            ys.push_back((*r)[i].y);
    std::sort(ys.begin(), ys.end());
    // The widest gap between vertex heights gives the most robust line.
    double y0 = 0.0, gap = -1.0;
    // Equal heights give a gap of 0 and lose to a real one. Heights 0, 0, 4, 10, 10 have gaps 0,
    // 4, 6, 0, so the line goes at 7.
    for (size_t i = 0; i + 1 < ys.size(); ++i)
        if (ys[i + 1] - ys[i] > gap)
        {
            gap = ys[i + 1] - ys[i];
            y0 = (ys[i] + ys[i + 1]) / 2;
        }
    // All vertices at one height: the region is flat and has no interior.
    if (gap <= 0.0)
        return FALSE;
    std::vector<double> xs;
    for (const CQVPointArray* r : rings)
    {
        const int n = r->GetSize();
        for (int i = 0; i < n; ++i)
        {
            const QVPoint2<double>& a = (*r)[i];
            // The modulo joins the last vertex to the first, so the ring need not repeat its first
            // point.
            const QVPoint2<double>& b = (*r)[(i + 1) % n];
            // True only if the ends lie on different sides of the line, so a horizontal edge is
            // skipped and the division cannot be by zero. For (0,4) and (6,10) at height 7 the
            // crossing is at x = 3.
            if ((a.y < y0) != (b.y < y0))
                xs.push_back(a.x + (y0 - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    }
    std::sort(xs.begin(), xs.end());
    // Sorted crossings alternate between entering and leaving the region, hence the step of two.
    // With 0, 3, 5, 10, where a hole spans 3 to 5, the first stretch is 0 to 3 and the point has x
    // = 1.5.
    for (size_t i = 0; i + 1 < xs.size(); i += 2)
        if (xs[i + 1] - xs[i] > 0.0)
        {
            out = QVPoint2<double>((xs[i] + xs[i + 1]) / 2, y0);
            return TRUE;
        }
    return FALSE;
}

#ifndef NDEBUG
// No curve of the network has a crossing or another curve's end point in
// its interior.
bool IsFullyNoded(CQVDrwList& network)
{
    CQVGeometryTool tool;
    std::vector<CQVDrwGeneral*> curves;
    ForEach(network, [&](CQVDrwGeneral* c) { curves.push_back(c); });
    // On the curve but away from both its ends; curves may share end points, and that must not
    // count.
    auto interior = [&](CQVDrwGeneral* c, const QVPoint2<double>& p) {
        QVPoint2<double> a, b;
        c->GetStartPoint(&a);
        c->GetEndPoint(&b);
        return PtInLine(p, a, b) && !Near(p, a, g_tolerance) && !Near(p, b, g_tolerance);
    };
    // Goes through the pairs in both orders, so the end point test below covers each curve against
    // the other.
    for (CQVDrwGeneral* c : curves)
        for (CQVDrwGeneral* d : curves)
        {
            if (c == d)
                continue;
            QVPoint2<double> p, e0, e1;
            d->GetStartPoint(&e0);
            d->GetEndPoint(&e1);
            if (tool.IntersectCurves(c, d, &p) == 1 && interior(c, p) && interior(d, p))
                return false;
            if (interior(c, e0) || interior(c, e1))
                return false;
        }
    return true;
}
#endif
} // namespace

CQVSoilAreaBuilder::CQVSoilAreaBuilder(CSkarvelDoc* doc, CQVView* view)
    : m_pDoc(doc), m_pView(view), m_pOutLines(nullptr)
{
    // A missing document is replaced by the active one. The view is then looked up only if no
    // document was passed, so a caller that gives a document and no view works without one.
    if (!m_pDoc)
        m_pDoc = dynamic_cast<CSkarvelDoc*>(g_GetActiveDocument());
    if (m_pDoc && !m_pView && !doc)
    {
        POSITION pos = m_pDoc->GetFirstViewPosition();
        if (pos)
            m_pView = dynamic_cast<CQVView*>(m_pDoc->GetNextView(pos));
    }
    // Stays null without graphic data, which RebuildSoilAreas checks before doing anything.
    if (m_pDoc && m_pDoc->GetGraphicData())
        m_pOutLines = m_pDoc->GetGraphicData()->m_pOutLineList;
}

CQVSoilAreaBuilder::~CQVSoilAreaBuilder() = default;

// Handed to the region finder as its factory, so the regions it makes are soil areas and pass the
// dynamic_cast in RebuildSoilAreas. The argument is ignored.
CQVPlane* CQVSoilAreaBuilder::CreateSoilArea(int) { return new CQVSoilArea; }

// Callers set name, colour and similar values after this call, so that theirs prevail over the
// general ones given here.
void CQVSoilAreaBuilder::GiveProperties(CQVDrwGeneral* obj)
{
    if (m_pView)
        m_pView->GetPropFromPropBar(obj);
    else
        m_pDoc->AssignProperty(obj);
}

void CQVSoilAreaBuilder::GetFrame(QVPoint2<double>& lowerLeft, QVPoint2<double>& upperRight) const
{
    CSkarvelGraphicSetting* gs = m_pDoc->GetGraphicSetting();
    lowerLeft = gs->GetFrameLowerLeft();
    upperRight = gs->GetFrameUpperRight();
#ifndef NDEBUG
    // Clipping uses the chart frame, regeneration the frame record: one rectangle.
    if (CSkarvelGraph* graph = m_pDoc->GetGraphicData()->m_pGraph)
        assert(Near(graph->GetLowerLeftPt(), lowerLeft, g_tolerance) &&
               Near(graph->GetUpperRightPt(), upperRight, g_tolerance));
#endif
}

// Returns the last outline segment added for the line, or null if there is no document or outline,
// or no segment came of it.
CQVLine* CQVSoilAreaBuilder::RebuildSoilAreas(QVPoint2<double> start, QVPoint2<double> end)
{
    if (!m_pDoc || !m_pOutLines)
        return nullptr;
    CSkarvelGraphicData* gd = m_pDoc->GetGraphicData();
    // Comes first because the boundary lines and the finder's input below are both taken from the
    // changed outline.
    CQVLine* result = InsertLineIntoOutline(start, end);

    // The old areas pass their soil type and stages on to the new areas
    // that lie in them, so an outline edit keeps what the user gave them.
    std::vector<CQVSoilArea*> oldAreas;
    while (!gd->m_pSoilAreaList->IsEmpty())
    {
        // The tail is removed and put at the front of oldAreas, so the vector keeps the list's
        // order. Type, stages and shape are read from these areas further down, after Delete has
        // marked them.
        CQVDrwGeneral* area = gd->m_pSoilAreaList->RemoveTail();
        area->Delete();
        if (CQVSoilArea* soil = dynamic_cast<CQVSoilArea*>(area))
            oldAreas.insert(oldAreas.begin(), soil);
    }

    CQVDrwList input;
    // Adds the document's own objects, not copies, so a change the finder makes to a curve shows
    // in the document. AdoptStrayPieces relies on this.
    ForEach(*m_pOutLines, [&](CQVDrwGeneral* c) { input.AddTail(c); });
    // Needs the outline already cut, as the boundary lines are divided where outline segments meet
    // the frame.
    UpdateBoundaryLines(start, end);
    ForEach(*gd->m_pBoundaryLineList, [&](CQVDrwGeneral* c) { input.AddTail(c); });
    assert(IsFullyNoded(input));

    CQVDrwList output;
    {
        CQVRegionFinder finder;
        finder.m_pfnNewPlane = &CreateSoilArea;
        finder.FindClosedRegions(&input, &output, 0, 0);
    }
    // Must run before the loop below, which deletes the pieces that the areas' boundary lists may
    // still point to.
    AdoptStrayPieces(output);

    CQVRegionFinder inside; // for its point-in-region test only
    int n = 1;
    // Used for a region whose interior point lies in no old area, or for which no such point is
    // found.
    const int curType = m_pDoc->GetCurType();
    while (!output.IsEmpty())
    {
        // Ownership passes to this loop: each object taken from output is deleted here, after
        // being copied where it is needed.
        CQVDrwGeneral* obj = output.RemoveHead();
        CQVSoilArea* made = dynamic_cast<CQVSoilArea*>(obj);
        if (!made)
        {
            delete obj; // adopted pieces were copied into the document
            continue;
        }
        GiveProperties(made);
        made->SetFillMode(QV_FILL_SOLID);
        int type = curType;
        QVPoint2<double> probe;
        // The first old area containing the point decides. If a line splits a layer, both halves
        // find the same old area and keep its type and stages; if areas merge, the one under the
        // point passes its values on.
        if (InteriorPoint(made, probe))
            for (CQVSoilArea* old : oldAreas)
                if (inside.IsPointInRegion(old, probe))
                {
                    type = old->GetSoilTypeNo();
                    WORD s, i;
                    old->GetAddStage(&s, &i);
                    made->SetAddStage(s, i);
                    old->GetExcStage(&s, &i);
                    made->SetExcStage(s, i);
                    break;
                }
        // Waits until the type is settled and replaces the colour from GiveProperties.
        made->SetColor(SkarvelLookup(gd->m_pSoilTypes, type).crColor, 1);
        CString name;
        // Numbering starts again at 1 in each rebuild, so the names follow the finder's order and
        // are not inherited from the old areas.
        name.Format("土层%d", n++);
        made->SetName(name);
        made->SetSoilTypeNo(type);
        made->LockObjects(0); // the document's copy holds the locks
        CQVSoilArea* copy = m_pDoc->AddObject(*made);
        copy->GenerateID();
        copy->LockObjects(1);
        AddToTree(copy);
        gd->m_pSoilAreaList->AddTail(copy);
        delete made;
    }
    // The areas have a solid fill and would cover the lines if they stayed in front.
    m_pDoc->ReOrderObjects(gd->m_pSoilAreaList, REORDER_TOBACK);
    m_pDoc->UpdateAllViews(nullptr, 1);
    return result;
}

// A curve split by the finder is marked deleted, and its pieces arrive in output under the same
// ID. This copies the pieces into the document, drops the originals from their lists and makes the
// areas' boundaries point to the copies.
void CQVSoilAreaBuilder::AdoptStrayPieces(CQVDrwList& output)
{
    CSkarvelGraphicData* gd = m_pDoc->GetGraphicData();
    // Maps the finder's piece to the document's copy of it.
    std::map<CQVDrwGeneral*, CQVDrwGeneral*> replaced;
    ForEach(output, [&](CQVDrwGeneral* piece) {
        if (dynamic_cast<CQVSoilArea*>(piece))
            return;
        for (CQVDrwList* list : {gd->m_pOutLineList, gd->m_pBoundaryLineList})
            for (POSITION pos = list->GetHeadPosition(); pos;)
            {
                POSITION here = pos;
                CQVDrwGeneral* original = list->GetNext(pos);
                // Both conditions are needed: the ID ties the piece to its curve, and the deleted
                // mark shows that the curve was really replaced.
                if (original->GetID() != piece->GetID() || !original->IsDeleted())
                    continue;
                std::fprintf(stderr, "CQVSoilAreaBuilder: the region finder split %s; its pieces replace it\n",
                             original->GetName().GetString());
                CQVDrwGeneral* copy = m_pDoc->AddObject(*piece);
                // Each copy goes directly behind the original, so pieces p1 and p2 end up as
                // original, p2, p1. The original has to stay in the list until then as the anchor
                // for the next piece.
                list->InsertAfter(here, copy);
                replaced[piece] = copy;
                return;
            }
    });
    if (replaced.empty())
        return;
    // The originals leave their lists once all their pieces are in.
    for (CQVDrwList* list : {gd->m_pOutLineList, gd->m_pBoundaryLineList})
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            // The position is saved before GetNext moves on, so the element can be removed without
            // losing the walk.
            POSITION here = pos;
            CQVDrwGeneral* o = list->GetNext(pos);
            if (o->IsDeleted())
                list->RemoveAt(here);
        }
    ForEach(output, [&](CQVDrwGeneral* r) {
        CQVSoilArea* area = dynamic_cast<CQVSoilArea*>(r);
        if (!area)
            return;
        // Exchanges pointers in place, which keeps the order of curves around the region. Without
        // it the areas would refer to pieces that RebuildSoilAreas deletes.
        auto swap = [&](CQVDrwList& boundary) {
            for (POSITION pos = boundary.GetHeadPosition(); pos;)
            {
                POSITION here = pos;
                auto it = replaced.find(boundary.GetNext(pos));
                if (it != replaced.end())
                    boundary.SetAt(here, it->second);
            }
        };
        swap(area->GetOuterBoundary());
        for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
            swap(area->GetInnerBoundary(i));
    });
}

CQVLine* CQVSoilAreaBuilder::InsertLineIntoOutline(QVPoint2<double> start, QVPoint2<double> end)
{
    CQVGeometryTool tool;
    CQVLine line;
    line.FromPoint(start);
    line.ToPoint(end);
    CQVPointArray cuts;
    std::vector<CQVLine*> crossed, overlapped;
    std::vector<QVPoint2<double>> crossings;
    // Only collects. Splitting or removing segments here would change the list during the walk.
    ForEach(*m_pOutLines, [&](CQVDrwGeneral* seg) {
        QVPoint2<double> p;
        const int r = tool.IntersectCurves(&line, seg, &p);
        if (r == 1)
        {
            cuts.Add(p);
            crossed.push_back(static_cast<CQVLine*>(seg));
            crossings.push_back(p);
        }
        else if (r == 2)
            overlapped.push_back(static_cast<CQVLine*>(seg));
    });
    // Each crossed segment is cut where the new line meets it, and the same points cut the new
    // line below, so both sides share their nodes.
    for (size_t i = 0; i < crossed.size(); ++i)
        SplitOutlineSegment(crossed[i], crossings[i]);
    for (CQVLine* seg : overlapped)
    {
        CQVPointArray merged;
        // The old segment goes and its points join the cuts, so the new pieces take over its
        // stretch and no two segments coincide.
        if (tool.MergeCollinearSegments(start, end, seg->FromPoint(), seg->ToPoint(), merged))
        {
            RemoveOutlineSegment(seg);
            for (int i = 0; i < merged.GetSize(); ++i)
                cuts.Add(merged[i]);
        }
    }
    // With both ends added, a line that meets nothing still gives one segment.
    cuts.InsertAt(0, start);
    cuts.Add(end);
    // Equal points must merge, for instance when the line starts on an existing segment and start
    // equals a crossing; otherwise a segment of zero length would result.
    tool.SortAndMergePoints(cuts);
    CQVLine* last = nullptr;
    // One segment per neighbouring pair: cuts at 0, 4, 7 and 10 give three. If merging leaves a
    // single point, nothing is added and null is returned.
    for (int i = 0; i + 1 < cuts.GetSize(); ++i)
        last = AddOutlineSegment(cuts[i], cuts[i + 1]);
    return last;
}

void CQVSoilAreaBuilder::SplitOutlineSegment(CQVLine* segment, QVPoint2<double> p)
{
    CQVGeometryTool tool;
    const QVPoint2<double> a = segment->FromPoint(), b = segment->ToPoint();
    // A crossing at an end point is a node already; splitting there would add a piece of zero
    // length.
    if (tool.PointDistance(p, a) < g_zero || tool.PointDistance(p, b) < g_zero)
        return;
    // The halves are new segments with their own names and the current outline style; they do not
    // take these from the segment they replace.
    AddOutlineSegment(a, p);
    AddOutlineSegment(p, b);
    RemoveOutlineSegment(segment);
}

// The local object is only a template. The pointer returned, and the one in the outline list, is
// the document's copy.
CQVLine* CQVSoilAreaBuilder::AddOutlineSegment(QVPoint2<double> a, QVPoint2<double> b)
{
    CSkarvelGraphicData* gd = m_pDoc->GetGraphicData();
    CSkarvelGraphicSetting* gs = m_pDoc->GetGraphicSetting();
    CQVOutLine seg;
    seg.FromPoint(a);
    seg.ToPoint(b);
    GiveProperties(&seg);
    seg.SetName(CSkarvelGraphicData::TakeName(gd->m_nOutLineCount, IDS_SKARVEL_NAME_OUTLINE));
    seg.SetColor(gs->GetOutLineColor(), 1);
    seg.SetThickness(gs->GetOutLineThickness());
    CQVOutLine* copy = m_pDoc->AddObject(seg);
    AddToTree(copy);
    m_pOutLines->AddTail(copy);
    return copy;
}

// Segments and soil areas are the user's objects and have their items in
// the drawing tree; boundary lines are not (headless: no tree, no items).
void CQVSoilAreaBuilder::AddToTree(CQVDrwGeneral* obj)
{
    if (CQVWorkspaceTree* tree = m_pDoc->GetDrawingTree())
        tree->Add(obj);
}

void CQVSoilAreaBuilder::RemoveOutlineSegment(CQVLine* segment)
{
    // Leaves the list before it is marked, so the outline handed to later steps holds no deleted
    // segment.
    if (POSITION pos = m_pOutLines->Find(segment))
        m_pOutLines->RemoveAt(pos);
    segment->Delete();
}

void CQVSoilAreaBuilder::UpdateBoundaryLines(QVPoint2<double> start, QVPoint2<double> end)
{
    // A line away from the three edges adds no cut point there, so the present boundary lines
    // remain valid.
    if (!TouchesFrameEdge(start, end))
        return;
    CQVDrwList* list = m_pDoc->GetGraphicData()->m_pBoundaryLineList;
    while (!list->IsEmpty())
        list->RemoveHead()->Delete();
    BuildBoundaryLines(EDGE_LEFT, list);
    BuildBoundaryLines(EDGE_RIGHT, list);
    BuildBoundaryLines(EDGE_BOTTOM, list);
}

// Compares bounding boxes, so a segment reaching beyond the frame may count as touching without
// meeting an edge. That only causes the same boundary lines to be built again.
BOOL CQVSoilAreaBuilder::TouchesFrameEdge(QVPoint2<double> start, QVPoint2<double> end)
{
    CQVGeometryTool tool;
    QVPoint2<double> L, U;
    GetFrame(L, U);
    return tool.SegmentBoxesOverlap(start, end, L, QVPoint2<double>(L.x, U.y)) ||
           tool.SegmentBoxesOverlap(start, end, L, QVPoint2<double>(U.x, L.y)) ||
           tool.SegmentBoxesOverlap(start, end, U, QVPoint2<double>(U.x, L.y));
}

void CQVSoilAreaBuilder::BuildBoundaryLines(int edge, CQVDrwList* list)
{
    QVPoint2<double> L, U;
    GetFrame(L, U);
    QVPoint2<double> A, B;
    // B is the end with the larger coordinate, upper or right, which matches the descending order
    // of SortEdgePoints.
    switch (edge)
    {
    case EDGE_LEFT: A = L, B = QVPoint2<double>(L.x, U.y); break;
    case EDGE_BOTTOM: A = L, B = QVPoint2<double>(U.x, L.y); break;
    default: A = QVPoint2<double>(U.x, L.y), B = U; break;
    }
    CQVPointArray points;
    // Both corners are always included, so an edge that no segment meets gets one line over its
    // full length.
    points.Add(B);
    points.Add(A);
    CQVLine edgeLine;
    edgeLine.FromPoint(B);
    edgeLine.ToPoint(A);
    CQVGeometryTool tool;
    // Outline segments lying on the edge bound the model there themselves:
    // their stretches get no boundary line, so no two curves coincide.
    std::vector<CQVDrwGeneral*> onEdge;
    ForEach(*m_pOutLines, [&](CQVDrwGeneral* seg) {
        QVPoint2<double> p;
        const int r = tool.IntersectCurves(&edgeLine, seg, &p);
        if (r == 1)
            points.Add(p);
        else if (r == 2)
        {
            QVPoint2<double> a, b;
            seg->GetStartPoint(&a);
            seg->GetEndPoint(&b);
            // A segment may reach past the edge; only those of its ends that lie on the edge
            // become cut points.
            if (PtInLine(a, B, A))
                points.Add(a);
            if (PtInLine(b, B, A))
                points.Add(b);
            onEdge.push_back(seg);
        }
    });
    SortEdgePoints(edge, points);
    for (int i = 0; i + 1 < points.GetSize(); ++i)
    {
        // The ends of segments on the edge are cut points, so a stretch is covered wholly or not
        // at all and its middle decides. On an edge from 0 to 10 with a segment from 4 to 6, the
        // middles are 8, 5 and 2; only 5 is covered, and two lines are made.
        const QVPoint2<double> mid((points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2);
        bool covered = false;
        for (CQVDrwGeneral* seg : onEdge)
        {
            QVPoint2<double> a, b;
            seg->GetStartPoint(&a);
            seg->GetEndPoint(&b);
            if (PtInLine(mid, a, b))
                covered = true;
        }
        if (covered)
            continue;
        CQVLine bl;
        bl.FromPoint(points[i]);
        bl.ToPoint(points[i + 1]);
        GiveProperties(&bl);
        // Hidden from the user but still given to the region finder, which needs them to close the
        // regions.
        bl.SetVisible(FALSE);
        list->AddTail(m_pDoc->AddObject(bl));
    }
}

// Orders by repeatedly taking the largest remaining key, so side edges run from top to bottom and
// the bottom edge from right to left.
void CQVSoilAreaBuilder::SortEdgePoints(int edge, CQVPointArray& points)
{
    const int n = points.GetSize();
    if (n < 2)
        return;
    auto key = [edge](const QVPoint2<double>& p) { return edge == EDGE_BOTTOM ? p.x : p.y; };
    CQVPointArray rest;
    rest.Copy(points);
    points.RemoveAll();
    while (rest.GetSize() > 0)
    {
        int best = 0;
        for (int i = 1; i < rest.GetSize(); ++i)
            if (key(rest[i]) > key(rest[best]))
                best = i;
        QVPoint2<double> p = rest[best];
        rest.RemoveAt(best);
        // Drops a point that repeats the last one kept, as when a segment ends in a corner. Keys
        // 10, 0, 4, 4 become 10, 4, 0. One coordinate is enough because the points lie on the
        // edge.
        if (points.GetSize() == 0 || std::fabs(key(p) - key(points[points.GetSize() - 1])) >= g_zero)
            points.Add(p);
    }
}
