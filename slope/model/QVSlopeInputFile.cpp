// The writers of "stability.txt" and the outline preparation. The formats
// are the solver's reader's: every one is used exactly as it stands, and
// numbers are written under the C numeric locale whatever the process's
// locale is, as the reader reads them.
#include <clocale>
#include <locale.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "QVBndFrc.h"
#include "QVCurveChain.h"
#include "QVDrwBnd.h"
#include "QVGeometryTool.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"

namespace
{
// Numbers with a decimal point for the length of one writer call.
class CNumericLocale
{
public:
    // newlocale replaces only the number category, and uselocale acts on the calling thread alone,
    // so other threads keep their decimal sign. When newlocale fails, m_c is null, uselocale is
    // not called and the thread's locale stays as it was.
    CNumericLocale() : m_c(newlocale(LC_NUMERIC_MASK, "C", (locale_t)0)), m_old(m_c ? uselocale(m_c) : (locale_t)0) {}
    ~CNumericLocale()
    {
        // Without a locale of its own the constructor switched nothing, so there is nothing to put
        // back.
        if (m_c)
        {
            // The old locale is put back before the new one is freed: a locale must not be freed
            // while the thread still uses it.
            uselocale(m_old);
            freelocale(m_c);
        }
    }
    // A copy would restore the locale and free the same handle a second time, so copying is ruled
    // out.
    CNumericLocale(const CNumericLocale&) = delete;
    CNumericLocale& operator=(const CNumericLocale&) = delete;

private:
    // Declared before m_old on purpose: members are initialised in this order, and m_old's
    // initialiser reads m_c.
    locale_t m_c;
    locale_t m_old;
};

QVPoint2<double> StartOf(CQVDrwGeneral* o)
{
    QVPoint2<double> p;
    o->GetStartPoint(&p);
    return p;
}

QVPoint2<double> EndOf(CQVDrwGeneral* o)
{
    QVPoint2<double> p;
    o->GetEndPoint(&p);
    return p;
}

// A number as the solver reads it back after "%.4lf" (the caller holds the
// C numeric locale).
double AsWritten(double v)
{
    // The value goes through text and back, so it carries the same rounding as the file: 12.34567
    // becomes "12.3457" and returns as 12.3457.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4lf", v);
    return std::strtod(buf, nullptr);
}

// The ordered outline's length as the solver sums it: from the points as
// section 1 writes them, segment by segment, with the solver's formula.
double WrittenOutlineLength(CQVDrwList& outline)
{
    // GetHead below needs an element, so an empty outline has to leave here, with length zero.
    if (outline.IsEmpty())
        return 0.0;
    // Only the first segment's start is read; after it each segment adds just its end point. The
    // sum is therefore right only for a list already chained and oriented from left to right, as
    // PrepareOutline leaves it on success.
    const QVPoint2<double> p0 = StartOf(outline.GetHead());
    double x1 = AsWritten(p0.x), y1 = AsWritten(p0.y), total = 0.0;
    for (POSITION pos = outline.GetHeadPosition(); pos;)
    {
        const QVPoint2<double> e = EndOf(outline.GetNext(pos));
        const double x2 = AsWritten(e.x), y2 = AsWritten(e.y);
        total += std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
        // The rounded end becomes the next start, so rounding is never applied to two different
        // versions of a shared point.
        x1 = x2, y1 = y2;
    }
    return total;
}

// An outline position with four decimals. Rounding can carry a position at
// the outline's very end past the length the solver sums from the rounded
// points, and the solver then rejects the surface; such a position is
// written as the largest four-decimal value within that length. Any other
// position is written as it is.
double WrittenPosition(double s, double length)
{
    // Example: an outline from (0, 0) to (1, 2) is 2.236068 long. An end position of 2.236068
    // rounds to 2.2361, which is past the length, so the floor below turns it into 2.2360. A
    // position of 1.5 returns at once.
    double w = AsWritten(s);
    if (w <= length)
        return w;
    w = AsWritten(std::floor(length * 1e4) / 1e4);
    // The product length * 1e4 is itself rounded and may land on the next whole number, leaving w
    // a trace too large. At most three steps of 0.0001 bring it back, and none is taken once w has
    // reached zero.
    for (int i = 0; i < 3 && w > length && w > 0.0; ++i)
        w = AsWritten(w - 1e-4);
    return w;
}

// 1 on the outer boundary, 2 on any of the ten inner boundaries (a second
// lens bounds its area as the first does), 0 otherwise.
int BoundaryKind(CQVDrwGeneral* curve, CQVPlane* area)
{
    // The outer boundary is asked first, so a curve found in both kinds of boundary of one area
    // counts as outer.
    if (area->GetOuterBoundary().Find(curve))
        return 1;
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        if (area->GetInnerBoundary(i).Find(curve))
            return 2;
    return 0;
}

// The vertices a polyline may be read at.
int UsableCount(CQVPolyLine* pl)
{
    // The stated count and the array's size may differ; the smaller one keeps every index taken
    // from it inside the array.
    return std::min(pl->GetNumPoints(), (int)pl->GetPoints().GetSize());
}

// Left to right: reversed when the first vertex lies right of the last.
BOOL IsReversed(CQVPolyLine* pl)
{
    // The n > 0 test protects the access to the first and last vertex. A single vertex, or two
    // ends at the same x, counts as not reversed and keeps its stored order.
    const int n = UsableCount(pl);
    return n > 0 && pl->GetPoints()[0].x > pl->GetPoints()[n - 1].x;
}

void WriteVertices(FILE* fp, CQVPolyLine* pl)
{
    // The count gets its own line and the vertices then share one line, which is left open: the
    // caller supplies the line break. With four vertices in reversed order, k = 0 reads index 3
    // and k = 3 reads index 0.
    const int n = UsableCount(pl);
    const BOOL reversed = IsReversed(pl);
    std::fprintf(fp, "%d \n", n);
    for (int k = 0; k < n; ++k)
    {
        const QVPoint2<double>& p = pl->GetPoints()[reversed ? n - 1 - k : k];
        std::fprintf(fp, "%.4lf %.4lf ", p.x, p.y);
    }
}

// The per-segment strengths follow the vertices' order; a segment without
// an entry (vertices added later) has 0.0.
void WriteJointStrengths(FILE* fp, CQVJointPLine* joint)
{
    // n vertices have n - 1 segments; the max keeps an empty polyline from giving -1. Reversal is
    // counted in segments, not vertices: with four vertices and k = 0 the index is 2, the segment
    // between the last two vertices, which is now the first one written.
    const int segments = std::max(0, UsableCount(joint) - 1);
    const BOOL reversed = IsReversed(joint);
    // Ends the vertex line that WriteVertices left open, so this function has to be called
    // straight after it. All cohesions follow on one line, then all friction values on the next.
    std::fprintf(fp, "\n");
    for (int k = 0; k < segments; ++k)
        std::fprintf(fp, "%.4lf ", joint->GetSegmentCohesion(reversed ? segments - 1 - k : k));
    std::fprintf(fp, "\n");
    for (int k = 0; k < segments; ++k)
        std::fprintf(fp, "%.4lf ", joint->GetSegmentFriction(reversed ? segments - 1 - k : k));
}
} // namespace

// ---------------------------------------------------------------- outline

int CQVSlopeAnalysis::PrepareOutline(WORD wStage, WORD wIncrement)
{
    // Both member lists are filled by appending below, so the copies of an earlier stage must go
    // first or two stages would mix.
    ClearLists();
    if (!m_pDocument || !m_pGraphicData)
        return 0;
    CSkarvelGraphicData* gd = m_pGraphicData;
    const int run = m_pDocument->Stage2Index(wStage, wIncrement);

    // The stage's areas are collected once, because each outline segment is then compared with
    // them to learn how many it bounds.
    std::vector<CQVPlane*> areas;
    for (POSITION pos = gd->m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = gd->m_pSoilAreaList->GetNext(pos);
        if (!o->IsDeleted() && o->IsKindOf(RUNTIME_CLASS(CQVPlane)) && InStage(o, run))
            areas.push_back(static_cast<CQVPlane*>(o));
    }

    // Segments on the frame's left, bottom or right edge bound the model as
    // the boundary lines do; they are no ground surface.
    QVPoint2<double> L = m_pDocument->GetGraphicSetting()->GetFrameLowerLeft();
    QVPoint2<double> U = m_pDocument->GetGraphicSetting()->GetFrameUpperRight();
    // The graph's corners, when there is a graph, take precedence over the frame in the settings.
    // WriteOtherParaToFile picks its lowest y by the same rule, and the two must stay in step.
    if (gd->m_pGraph)
    {
        L = gd->m_pGraph->GetLowerLeftPt();
        U = gd->m_pGraph->GetUpperRightPt();
    }
    // Both ends must lie on the same edge within the tolerance; a ground segment that merely
    // touches the frame with one end is kept. The top edge is not tested, so a segment along it
    // can still become ground surface.
    auto onEdge = [&](CQVDrwGeneral* seg) {
        const QVPoint2<double> a = StartOf(seg), b = EndOf(seg);
        const double t = g_tolerance;
        return (std::fabs(a.x - L.x) <= t && std::fabs(b.x - L.x) <= t) ||
               (std::fabs(a.y - L.y) <= t && std::fabs(b.y - L.y) <= t) ||
               (std::fabs(a.x - U.x) <= t && std::fabs(b.x - U.x) <= t);
    };

    for (POSITION pos = gd->m_pOutLineList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* seg = gd->m_pOutLineList->GetNext(pos);
        if (seg->IsDeleted() || onEdge(seg))
            continue;
        // Example: a segment shared by two neighbouring areas is on two outer boundaries, so outer
        // reaches 2 and it is an inner boundary. One with soil on a single side gives 1 and
        // belongs to the ground surface.
        int outer = 0;
        BOOL inner = FALSE;
        for (CQVPlane* area : areas)
        {
            const int kind = BoundaryKind(seg, area);
            if (kind == 2)
            {
                // One hit on an inner boundary settles the matter whatever the outer count is: the
                // edge of a lens is the lens's outer boundary too, and would otherwise pass for
                // ground surface with a count of 1.
                inner = TRUE;
                break;
            }
            if (kind == 1)
                ++outer;
        }
        // Copies are stored, so later reordering and turning leave the document's own segments
        // alone. A segment that bounds no area of this stage enters neither list.
        if (!inner && outer == 1)
            m_pOutLineList->AddTail(seg->Copy());
        else if (inner || outer >= 2)
            m_pInnerBoundaryList->AddTail(seg->Copy());
    }

    // Chain a list of the same copies: the platform's chaining drops the
    // chained curves from its list when it fails, and the copies stay owned
    // by the ordered list either way.
    CQVDrwList* chain = new CQVDrwList(10);
    for (POSITION pos = m_pOutLineList->GetHeadPosition(); pos;)
        chain->AddTail(m_pOutLineList->GetNext(pos));
    const int chained = ConvertToContinousCurve(chain);
    if (!chained)
    {
        // Only the list object goes. Its copies are still held by m_pOutLineList, here in the
        // order in which they were collected, without the chaining.
        delete chain;
        return 0;
    }
    // The pointers are dropped, not the copies: the same objects come back from chain in their
    // chained order.
    m_pOutLineList->RemoveAll();
    for (POSITION pos = chain->GetHeadPosition(); pos;)
        m_pOutLineList->AddTail(chain->GetNext(pos));
    delete chain;

    CQVGeometryTool tool;
    if (m_pOutLineList->GetCount() > 0)
    {
        // The middles of the first and last segment decide the direction, since at this point the
        // ends of a single segment may still be swapped. The list's order is settled first and the
        // segments' own direction after it. With one segment both middles agree and only the
        // second step matters.
        QVPoint2<double> first, last;
        m_pOutLineList->GetHead()->GetMidPoint(&first);
        m_pOutLineList->GetTail()->GetMidPoint(&last);
        if (first.x > last.x)
            tool.ReverseList(*m_pOutLineList);
        tool.OrientLinesLeftToRight(*m_pOutLineList);
    }
    return 1;
}

// ---------------------------------------------------------------- section 1

void CQVSlopeAnalysis::WriteOutlineToFile(FILE* fp, WORD wStage, WORD wIncrement)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    // Must run before PrepareOutline: that call copies the segments, and the soil numbers written
    // below are read from the copies.
    m_pDocument->AssignOutlineSoilTypes();
    // Also fills the outline list from which the later writers take the facing, the positions of
    // arc ends and the outline's length, so this section has to be written before theirs and for
    // the same stage.
    PrepareOutline(wStage, wIncrement);
    const CSoilTypeArray* soils = m_pGraphicData->m_pSoilTypes;
    // A segment that is not a CQVOutLine has no soil number and is looked up with -1.
    auto soilOf = [&](CQVDrwGeneral* seg) {
        const CQVOutLine* outline = dynamic_cast<const CQVOutLine*>(seg);
        return SkarvelLookup(soils, outline ? outline->GetSoilTypeNo() : -1);
    };

    if (m_pOutLineList->IsEmpty())
        std::fprintf(fp, "%d \n", 0); // no point to start from: the run refuses such a stage
    else
    {
        // A chain of n segments has n + 1 points. Three segments give the count 4, one line with
        // the start point, then three lines, each with a segment's end point and the soil of that
        // segment.
        std::fprintf(fp, "%d \n", (int)m_pOutLineList->GetCount() + 1);
        const QVPoint2<double> p0 = StartOf(m_pOutLineList->GetHead());
        std::fprintf(fp, "%.4lf %.4lf \n", p0.x, p0.y);
        for (POSITION pos = m_pOutLineList->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* seg = m_pOutLineList->GetNext(pos);
            const QVPoint2<double> e = EndOf(seg);
            const SoilType s = soilOf(seg);
            std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.4lf\n", e.x, e.y, s.dUnitWeight, s.dCohesion, s.dFrictionAngle);
        }
    }
    // Inner segments form no chain, so each is written with both of its ends.
    std::fprintf(fp, "%d \n", (int)m_pInnerBoundaryList->GetCount());
    for (POSITION pos = m_pInnerBoundaryList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* seg = m_pInnerBoundaryList->GetNext(pos);
        const QVPoint2<double> a = StartOf(seg), b = EndOf(seg);
        const SoilType s = soilOf(seg);
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf\n", a.x, a.y, b.x, b.y, s.dUnitWeight,
                     s.dCohesion, s.dFrictionAngle);
    }
    std::fprintf(fp, "\n");
}

// ---------------------------------------------------------------- section 2

void CQVSlopeAnalysis::WriteReinforcementToFile(FILE* fp, WORD wStage, WORD wIncrement)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    CSkarvelGraphicData* gd = m_pGraphicData;
    const int run = m_pDocument->Stage2Index(wStage, wIncrement);
    // Collecting before writing makes the count printed ahead of each group equal the number of
    // lines after it. The class test also backs the static_casts made on the results below.
    auto active = [&](CQVDrwList* list, const CRuntimeClass* cls) {
        std::vector<CQVDrwGeneral*> v;
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = list->GetNext(pos);
            if (!o->IsDeleted() && o->IsKindOf(cls) && InStage(o, run))
                v.push_back(o);
        }
        return v;
    };

    // The five groups carry no label, so their order is part of the format, and an empty group
    // still writes its count of 0.
    auto nails = active(gd->m_pSoilNailList, RUNTIME_CLASS(CQVSoilNail));
    std::fprintf(fp, "%d \n", (int)nails.size());
    for (CQVDrwGeneral* o : nails)
    {
        const QVPoint2<double> a = StartOf(o), b = EndOf(o);
        const SoilNailType t = SkarvelLookup(gd->m_pSoilNailTypes, static_cast<CQVSoilNail*>(o)->GetSoilNailTypeNo());
        // Type values get seven decimals where coordinates get four: a small area such as 0.00049
        // would come out as 0.0005 with four.
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.7lf %.7lf %.7lf %.7lf %.7lf\n", a.x, a.y, b.x, b.y, t.dDiameter,
                     t.dArea, t.dTensileStrength, t.dBondStrength, t.dSpacing);
    }

    auto anchors = active(gd->m_pSoilAnchorList, RUNTIME_CLASS(CQVSoilAnchor));
    std::fprintf(fp, "%d \n", (int)anchors.size());
    for (CQVDrwGeneral* o : anchors)
    {
        CQVSoilAnchor* an = static_cast<CQVSoilAnchor*>(o);
        // Unlike the other groups, an anchor is written with three points, its intersection point
        // standing between start and end.
        const QVPoint2<double> a = an->GetStartPt(), m = an->GetIntersectPt(), b = an->GetEndPt();
        const SoilAnchorType t = SkarvelLookup(gd->m_pSoilAnchorTypes, an->GetSoilAnchorTypeNo());
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.7lf %.7lf %.7lf %.7lf %.7lf %.7lf\n", a.x, a.y, m.x,
                     m.y, b.x, b.y, t.dFreeArea, t.dFreeTensileStrength, t.dBondStrength, t.dDiameter, t.dPrestress,
                     t.dSpacing);
    }

    auto piles = active(gd->m_pAntiSlidePileList, RUNTIME_CLASS(CQVAntiSlidePile));
    std::fprintf(fp, "%d \n", (int)piles.size());
    for (CQVDrwGeneral* o : piles)
    {
        const QVPoint2<double> a = StartOf(o), b = EndOf(o);
        const AntiSlidePileType t =
            SkarvelLookup(gd->m_pAntiSlidePileTypes, static_cast<CQVAntiSlidePile*>(o)->GetAntiSlidePileTypeNo());
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.7lf %.7lf %.7lf %.7lf\n", a.x, a.y, b.x, b.y, t.dArea,
                     t.dShearStrength, t.dTensileStrength, t.dSpacing);
    }

    auto walls = active(gd->m_pRetainingWallList, RUNTIME_CLASS(CQVRetainingWall));
    std::fprintf(fp, "%d \n", (int)walls.size());
    for (CQVDrwGeneral* o : walls)
    {
        const QVPoint2<double> a = StartOf(o), b = EndOf(o);
        const RetainingWallType t =
            SkarvelLookup(gd->m_pRetainingWallTypes, static_cast<CQVRetainingWall*>(o)->GetRetainingWallTypeNo());
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.7lf %.7lf\n", a.x, a.y, b.x, b.y, t.dThickness, t.dShearStrength);
    }

    auto geos = active(gd->m_pGeoTextileList, RUNTIME_CLASS(CQVGeoTextile));
    std::fprintf(fp, "%d \n", (int)geos.size());
    for (CQVDrwGeneral* o : geos)
    {
        const QVPoint2<double> a = StartOf(o), b = EndOf(o);
        const GeoTextileType t =
            SkarvelLookup(gd->m_pGeoTextileTypes, static_cast<CQVGeoTextile*>(o)->GetGeoTextileTypeNo());
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf %.7lf\n", a.x, a.y, b.x, b.y, t.dTensileStrength);
    }
    std::fprintf(fp, "\n");
}

// ---------------------------------------------------------------- section 3

void CQVSlopeAnalysis::WriteOverloadToFile(FILE* fp, WORD wStage, WORD wIncrement)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    // The loads are brought up to date before their values and carrier lines are read below.
    m_pDocument->UpdateDistributedLoads();
    CSkarvelGraphicData* gd = m_pGraphicData;
    const int run = m_pDocument->Stage2Index(wStage, wIncrement);

    // Only live loads on live lines whose end load exists: the class id is
    // shared with loads on positions, which have no second load or line.
    std::vector<CQVDrwBndFrc*> strips;
    for (POSITION pos = gd->m_pDistributedLoadList->GetHeadPosition(); pos;)
    {
        CQVDrwBndFrc* f = dynamic_cast<CQVDrwBndFrc*>(gd->m_pDistributedLoadList->GetNext(pos));
        if (!f || f->IsDeleted() || !f->GetNode2Frc() || !InStage(f, run))
            continue;
        // The line test is what allows the plain static_cast to CQVLine in the writing loop.
        CQVDrwGeneral* carrier = f->GetObjectA();
        if (!carrier || carrier->IsDeleted() || !carrier->IsKindOf(RUNTIME_CLASS(CQVLine)))
            continue;
        strips.push_back(f);
    }
    std::fprintf(fp, "%d \n", (int)strips.size());
    for (CQVDrwBndFrc* f : strips)
    {
        CQVLine* line = static_cast<CQVLine*>(f->GetObjectA());
        // Each end of the strip has two values, written pairwise by component and not end by end:
        // start values 10 and 0 with end values 20 and 5 give "10 20 0 5", each with four
        // decimals.
        const double* s = f->GetFrcValue();
        const double* e = f->GetNode2Frc()->GetFrcValue();
        std::fprintf(fp, "%d %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf %.4lf\n", f->GetCoordOption(),
                     line->FromPoint().x, line->FromPoint().y, line->ToPoint().x, line->ToPoint().y, s[0], e[0], s[1],
                     e[1]);
    }

    std::vector<CQVConcentrationLoad*> loads;
    for (POSITION pos = gd->m_pConcentrationLoadList->GetHeadPosition(); pos;)
    {
        CQVConcentrationLoad* l = dynamic_cast<CQVConcentrationLoad*>(gd->m_pConcentrationLoadList->GetNext(pos));
        if (l && !l->IsDeleted() && InStage(l, run))
            loads.push_back(l);
    }
    std::fprintf(fp, "%d \n", (int)loads.size());
    // The load's point is its ToPoint. The direction goes out as the bare integer code, without
    // any check here.
    for (CQVConcentrationLoad* l : loads)
        std::fprintf(fp, "%.4lf %.4lf %d %.4lf\n", l->ToPoint().x, l->ToPoint().y, l->GetDirection(),
                     l->GetMagnitude());
    std::fprintf(fp, "\n");
}

// ---------------------------------------------------------------- section 4

void CQVSlopeAnalysis::WriteWaterLevelToFile(FILE* fp, WORD wStage, WORD wIncrement)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    CSkarvelGraphicData* gd = m_pGraphicData;
    const int run = m_pDocument->Stage2Index(wStage, wIncrement);
    // Water lines are chosen by deletion and stage alone, without a class test, as only their two
    // end points are used.
    std::vector<CQVDrwGeneral*> lines;
    for (POSITION pos = gd->m_pWaterLevelLineList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = gd->m_pWaterLevelLineList->GetNext(pos);
        if (!o->IsDeleted() && InStage(o, run))
            lines.push_back(o);
    }
    std::fprintf(fp, "%d \n", (int)lines.size());
    for (CQVDrwGeneral* o : lines)
    {
        const QVPoint2<double> a = StartOf(o), b = EndOf(o);
        std::fprintf(fp, "%.4lf %.4lf %.4lf %.4lf\n", a.x, a.y, b.x, b.y);
    }
    std::fprintf(fp, "\n");
}

// ---------------------------------------------------------------- section 5

void CQVSlopeAnalysis::WriteOtherParaToFile(FILE* fp)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    CSkarvelGraphicData* gd = m_pGraphicData;
    const double lowestY = gd->m_pGraph ? gd->m_pGraph->GetLowerLeftPt().y
                                        : m_pDocument->GetGraphicSetting()->GetFrameLowerLeft().y;
    CQVGeometryTool tool;
    // Reads the ordered outline, so PrepareOutline must have run for this stage. A slope falling
    // to the right gives 0, any other gives 1.
    const int facing = tool.IsDescendingToRight(*m_pOutLineList) ? 0 : 1;
    // The coefficient's place is always filled: with the earthquake switched off it is written as
    // 0.00000, whatever value is stored, so the fields after it keep their positions.
    std::fprintf(fp, "%d %d %d %.5lf %d %.4lf %d\n", gd->m_nSlices, gd->m_nMethod, gd->m_nStressMode,
                 gd->m_bEarthquake ? gd->m_dSeismicCoefficient : 0.0, gd->m_bSeepage, lowestY, facing);
    std::fprintf(fp, "\n");
}

// ---------------------------------------------------------------- sections 6 and 7

namespace
{
// The first line tells the reader which optimiser's parameters follow, 0 for simplex and 1 for the
// genetic algorithm. Any other search method writes nothing.
void WriteOptimiser(FILE* fp, CSkarvelGraphicData* gd, int variables)
{
    if (gd->m_nSearchMethod == SKARVEL_SEARCH_SIMPLEX)
    {
        std::fprintf(fp, "0\n");
        std::fprintf(fp, "%.4lf %d\n", gd->m_SimplexParameter.dInitialStep, gd->m_SimplexParameter.nMaxIterations);
    }
    else if (gd->m_nSearchMethod == SKARVEL_SEARCH_GA)
    {
        const GAParameter& ga = gd->m_GAParameter;
        std::fprintf(fp, "1\n");
        // The chromosome holds every variable the solver optimises.
        std::fprintf(fp, "3 3 %d %.4lf %.4lf %d %d\n", ga.nBitsPerVariable * variables, ga.dCrossoverProbability,
                     ga.dMutationProbability, ga.nMaxGenerations, ga.nPopulationSize);
    }
}
} // namespace

void CQVSlopeAnalysis::WriteOptInfoToFile(FILE* fp)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    CSkarvelGraphicData* gd = m_pGraphicData;
    CQVGeometryTool tool;
    // The leading number names the kind of surface and fixes what follows it. For a given surface
    // that is null, only this number is written.
    switch (gd->m_nSlipSurfaceKind)
    {
    case SKARVEL_SURFACE_SEARCH_ARC:
        std::fprintf(fp, "0\n");
        // The arc search has three variables, as many as the numbers that describe a given arc
        // below.
        WriteOptimiser(fp, gd, 3);
        break;
    case SKARVEL_SURFACE_SEARCH_PLINE:
        std::fprintf(fp, "1 %d\n", gd->m_nPLineSegments);
        // Two variables per segment; this must agree with the segment count written on the line
        // before, as the chromosome length is worked out from it.
        WriteOptimiser(fp, gd, 2 * gd->m_nPLineSegments);
        break;
    case SKARVEL_SURFACE_GIVEN_ARC:
        std::fprintf(fp, "2\n");
        if (CQVSlideArc* arc = gd->m_pGivenArc)
        {
            double s1 = 0.0, s2 = 0.0;
            // The arc's ends are turned into distances along the ordered outline, so they mean
            // something only with the outline that section 1 wrote for the same stage.
            tool.DistanceAlongLines(StartOf(arc), &s1, *m_pOutLineList);
            tool.DistanceAlongLines(EndOf(arc), &s2, *m_pOutLineList);
            const double length = WrittenOutlineLength(*m_pOutLineList);
            std::fprintf(fp, "%.4lf %.4lf %.4lf\n", WrittenPosition(s1, length), WrittenPosition(s2, length),
                         arc->GetRadius());
        }
        break;
    case SKARVEL_SURFACE_GIVEN_PLINE:
        std::fprintf(fp, "3\n");
        if (gd->m_pGivenPLine)
            WriteVertices(fp, gd->m_pGivenPLine);
        break;
    case SKARVEL_SURFACE_JOINT:
        std::fprintf(fp, "4\n");
        if (gd->m_pJointPLine)
        {
            WriteVertices(fp, gd->m_pJointPLine);
            // Strengths go directly behind the vertices, in the same direction, since both helpers
            // ask IsReversed about the same polyline.
            WriteJointStrengths(fp, gd->m_pJointPLine);
        }
        break;
    default:
        break;
    }
    std::fprintf(fp, "\n");
}

void CQVSlopeAnalysis::WritePushForcePositionToFile(FILE* fp)
{
    if (!fp || !m_pDocument)
        return;
    CNumericLocale numbers;
    CSkarvelGraphicData* gd = m_pGraphicData;
    CQVDrwGeneral* surface = gd->m_pThrustSurface;
    // Without a thrust surface nothing at all is written, not even a kind number.
    if (!surface)
        return;
    const double fs = gd->m_dSpecifiedSafetyFactor;
    // The kinds 12, 13 and 14 are those of the given surfaces in WriteOptInfoToFile plus 10, each
    // followed by the specified safety factor. The surface data keep the same layout, so a change
    // to one writer's layout belongs in the other as well.
    if (CQVSlideArc* arc = dynamic_cast<CQVSlideArc*>(surface))
    {
        CQVGeometryTool tool;
        double s1 = 0.0, s2 = 0.0;
        tool.DistanceAlongLines(StartOf(arc), &s1, *m_pOutLineList);
        tool.DistanceAlongLines(EndOf(arc), &s2, *m_pOutLineList);
        const double length = WrittenOutlineLength(*m_pOutLineList);
        std::fprintf(fp, "12 %.4lf\n", fs);
        std::fprintf(fp, "%.4lf %.4lf %.4lf\n", WrittenPosition(s1, length), WrittenPosition(s2, length),
                     arc->GetRadius());
    }
    else if (CQVJointPLine* joint = dynamic_cast<CQVJointPLine*>(surface))
    {
        // The joint is tested before the plain polyline: an object that passed both casts would
        // otherwise be written as 13 and lose its strengths.
        std::fprintf(fp, "14 %.4lf\n", fs);
        WriteVertices(fp, joint);
        WriteJointStrengths(fp, joint);
    }
    else if (CQVPLine* pl = dynamic_cast<CQVPLine*>(surface))
    {
        std::fprintf(fp, "13 %.4lf\n", fs);
        WriteVertices(fp, pl);
    }
}
