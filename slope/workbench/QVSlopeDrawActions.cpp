/*
 * Turns clicks in the slope view into objects of a CSkarvelDoc. OnLButtonDown closes the rubber
 * line and hands its two ends to the virtual AddLine, and a null answer ends the command through
 * Finish. The AddLine overrides fill a template object from the property bar and from the
 * document's counters, styles and current material types, then enter it into the document and its
 * role list. The document must be set before the first click, since without one nothing is made.
 * The load command needs a single click, and the slide arc command only supplies the arc object.
 */
#include "QVSlopeDrawActions.h"

#include <cmath>
#include <memory>
#include <type_traits>

#include "QVDoc.h"
#include "QVDrawingTree.h"
#include "QVGeometryTool.h"
#include "QVLine.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVSoilAreaBuilder.h"
#include "QVView.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"

namespace
{
enum
{
    IDS_NEXT_POINT = 42005 // "下一点:"
};

double Distance(const QVPoint2<double>& a, const QVPoint2<double>& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The next name of a kind: the counter goes up first, so the first object is 1.
CString NextName(int& counter, UINT prefixID)
{
    // The counter is the document's own, taken by reference, so a call uses up a number: a counter
    // at 4 becomes 5 and the name ends in 5. The commands here call this only after their
    // refusals, so a rejected line leaves no gap in the numbering.
    ++counter;
    CString name;
    name.Format("%s%d", SkarvelLoadString(prefixID).GetString(), counter);
    return name;
}

// What differs between the line-shaped kinds made by the common AddLine.
struct LineKind
{
    UINT prefixID;
    // Pointers to members, not addresses: one constant record serves whatever document is current,
    // and gd->*counter and gd->*role pick the field when a line is made.
    int CSkarvelGraphicData::*counter;
    int style;
    CQVDrwList* CSkarvelGraphicData::*role;
    BOOL bFrameTest;
    BOOL bGoesOn; // AddLine answers the new line and the drawing goes on
};

// The general form does nothing and serves kinds without a material, such as the water level line.
// A new kind with a type number needs its own specialization, placed before AddLineOfKind is used
// with that kind; otherwise this empty form is taken without any message.
template <class T>
void SetMaterial(T&, const CSkarvelGraphicData&)
{
}
template <>
void SetMaterial(CQVSoilNail& obj, const CSkarvelGraphicData& gd)
{
    obj.SetSoilNailTypeNo(gd.m_nCurSoilNailType);
}
template <>
void SetMaterial(CQVAntiSlidePile& obj, const CSkarvelGraphicData& gd)
{
    obj.SetAntiSlidePileTypeNo(gd.m_nCurAntiSlidePileType);
}
template <>
void SetMaterial(CQVRetainingWall& obj, const CSkarvelGraphicData& gd)
{
    obj.SetRetainingWallTypeNo(gd.m_nCurRetainingWallType);
}
template <>
void SetMaterial(CQVGeoTextile& obj, const CSkarvelGraphicData& gd)
{
    obj.SetGeoTextileTypeNo(gd.m_nCurGeoTextileType);
}
} // namespace

// ====================================================================== CQVSlopeDrawLineAction

CQVSlopeDrawLineAction::CQVSlopeDrawLineAction() : m_pSlopeDoc(nullptr) {}
CQVSlopeDrawLineAction::~CQVSlopeDrawLineAction() = default;

// TRUE means the click is used up, CQVAction's handler included, so the caller must return at once
// or that handler would run twice for one click. The prompt is renewed on later clicks too,
// because it comes before the test.
BOOL CQVSlopeDrawLineAction::TakeFirstPoint(UINT nFlags, const QVPoint2<double>& pt)
{
    Prompt(IDS_NEXT_POINT, 10);
    if (m_bHasFirstPoint)
        return FALSE;
    RubberLineFirstPoint(nFlags, pt);
    m_bHasFirstPoint = TRUE;
    CQVAction::OnLButtonDown(nFlags, pt);
    return TRUE;
}

// Answers the ends as the rubber line reports them. Callers go on with b instead of pt, so the
// next segment starts exactly where this one stopped.
void CQVSlopeDrawLineAction::EndSegment(UINT nFlags, const QVPoint2<double>& pt, QVPoint2<double>* a,
                                        QVPoint2<double>* b)
{
    RubberLineSecondPoint(nFlags, pt);
    RubberLineGetPoints(a, b);
    if (m_pView)
        m_pView->ChangeCursor(0);
}

void CQVSlopeDrawLineAction::StartNextSegment(UINT nFlags, const QVPoint2<double>& pt)
{
    RubberLineFirstPoint(nFlags, pt);
    if (m_pView)
        m_pView->ChangeCursor(1);
}

// The next rubber line is started before AddLine runs, so Finish, when needed, comes after it and
// ends the command with that line already begun. A segment not longer than g_zero skips both
// AddLine and the end tests.
void CQVSlopeDrawLineAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (TakeFirstPoint(nFlags, pt))
        return;

    QVPoint2<double> a, b;
    EndSegment(nFlags, pt, &a, &b);
    StartNextSegment(nFlags, b);

    if (Distance(a, b) > g_zero)
    {
        CQVLine* line = AddLine(a, b);
        QVPoint2<double> ll, ur;
        if (m_pSlopeDoc)
        {
            ll = m_pSlopeDoc->GetGraphicSetting()->GetFrameLowerLeft();
            ur = m_pSlopeDoc->GetGraphicSetting()->GetFrameUpperRight();
        }
        // The order of the tests matters: ll and ur are filled only when there is a document. With
        // a frame from (0,0) to (100,50), an end at (100,20) lets the drawing go on, while one at
        // (101,20) ends it even though AddLine has already kept the line.
        if (!line || !m_pSlopeDoc || !IsPointInRect(b, ll, ur))
            Finish();
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Works on the line itself, so a caller that needs the kept part must read the end points again
// afterwards. The corners come from the chart graph, whereas OnLButtonDown tests the clicked point
// against the frame in the graphic setting; the two are separate records.
BOOL CQVSlopeDrawLineAction::IsInsideFrame(CQVLine* pLine)
{
    CSkarvelGraph* graph = m_pSlopeDoc ? m_pSlopeDoc->GetGraphicData()->m_pGraph : nullptr;
    // Without a chart frame there is nothing to cut to: the line stays whole.
    if (!graph || !pLine)
        return pLine != nullptr;
    CQVGeometryTool tool;
    return tool.IsCurveInsideFrame(graph->GetLowerLeftPt(), graph->GetUpperRightPt(), pLine);
}

BOOL CQVSlopeDrawLineAction::IsPointInRect(const QVPoint2<double>& pt, const QVPoint2<double>& lowerLeft,
                                           const QVPoint2<double>& upperRight)
{
    return lowerLeft.x <= pt.x && pt.x <= upperRight.x && lowerLeft.y <= pt.y && pt.y <= upperRight.y;
}

void CQVSlopeDrawLineAction::TakeBarProperties(CQVDrwGeneral* pObj)
{
    if (m_pView)
        m_pView->GetPropFromPropBar(pObj);
}

namespace
{
// The insertion every draw command ends with (no change hook, no document
// properties: those came from the property bar and the line style).
CQVDrwGeneral* InsertInto(CSkarvelDoc& doc, CQVView* view, const CQVDrwGeneral& templ, CQVDrwList* pRole)
{
    // The document's object, not the template, goes into the tree, the screen and the role list.
    // The template can therefore be a local variable, but whatever is set on it after this call no
    // longer reaches the document.
    CQVDrwGeneral* obj = doc.AddObject(templ);
    if (CQVWorkspaceTree* tree = doc.GetDrawingTree())
        tree->Add(obj);
    if (view)
        view->UpdateScreenList(obj);
    if (pRole)
        pRole->AddTail(obj);
    return obj;
}

// The common path of the line-shaped kinds: cut to the frame, fill, name, insert. The frame test
// comes first because a refusal must happen before the counter moves and before anything enters
// the document.
template <class T>
CQVLine* AddLineOfKind(CQVSlopeDrawLineAction& action, CSkarvelDoc* doc, CQVView* view, const LineKind& kind,
                       const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    if (!doc)
        return nullptr;
    CSkarvelGraphicData* gd = doc->GetGraphicData();
    const CQVDrawStyle style = doc->GetGraphicSetting()->m_DrawStyle[kind.style];
    T temp;
    temp.FromPoint(a);
    temp.ToPoint(b);
    if (kind.bFrameTest && !action.IsInsideFrame(&temp))
        return nullptr;
    // Taken before the name, colour and thickness are set, so that the values of the command and
    // its line style have the last word over the property bar.
    if (view)
        view->GetPropFromPropBar(&temp);
    temp.SetName(NextName(gd->*kind.counter, kind.prefixID));
    temp.SetColor(style.m_crColor, 1);
    temp.SetThickness(style.m_fWidth);
    SetMaterial(temp, *gd);
    CQVDrwGeneral* obj = InsertInto(*doc, view, temp, gd->*kind.role);
    // Null here does not mean failure: the object is already in the document. For a kind that does
    // not go on, the null makes OnLButtonDown call Finish, which gives one object per command.
    return kind.bGoesOn ? static_cast<CQVLine*>(obj) : nullptr;
}
} // namespace

// Only forwards to the free function, which also serves AddLineOfKind and the load command; the
// latter does not derive from this class and could not call this method.
CQVDrwGeneral* CQVSlopeDrawLineAction::InsertObject(const CQVDrwGeneral& templ, CQVDrwList* pRole)
{
    return m_pSlopeDoc ? InsertInto(*m_pSlopeDoc, m_pView, templ, pRole) : nullptr;
}

// ====================================================================== the line kinds

CQVDrawOutLineAction::~CQVDrawOutLineAction() = default;

CQVLine* CQVDrawOutLineAction::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    if (!m_pSlopeDoc)
        return nullptr;
    CQVOutLine temp;
    temp.FromPoint(from);
    temp.ToPoint(to);
    if (!IsInsideFrame(&temp))
        return nullptr;
    // Read back from the line because the frame test may have shortened it. Passing from and to
    // instead would hand the builder an outline that reaches beyond the chart.
    const QVPoint2<double> start = temp.FromPoint();
    const QVPoint2<double> end = temp.ToPoint();
    // The builder names, styles and lists the segments and remakes the areas;
    // new objects take this view's property bar.
    CQVSoilAreaBuilder builder(m_pSlopeDoc, m_pView);
    CQVLine* result = builder.RebuildSoilAreas(start, end);
    // Every segment belongs to the first stage; its tree item moves with it,
    // since the builder listed new segments under the current stage.
    CQVDrwList* outlines = m_pSlopeDoc->GetGraphicData()->m_pOutLineList;
    CQVWorkspaceTree* tree = m_pSlopeDoc->GetDrawingTree();
    // Goes through the whole list, not just the segments of this click, because one rebuild may
    // add several. Segments marked deleted are restaged too but get no tree update.
    for (POSITION pos = outlines->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* segment = outlines->GetNext(pos);
        segment->SetAddStage(0, 1);
        if (tree && !segment->IsDeleted())
            tree->Change(segment);
    }
    return result;
}

// Writes the destructor and AddLine of one command. The record is a function-local static, so each
// command has its own, built once. The last two arguments are the frame test and whether the
// drawing goes on after a line.
#define SKARVEL_LINE_KIND_ACTION(ACTION, CLASS, PREFIX, COUNTER, STYLE, ROLE, FRAME, GOES_ON)                    \
    ACTION::~ACTION() = default;                                                                                 \
    CQVLine* ACTION::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)                           \
    {                                                                                                            \
        static const LineKind kind = {PREFIX, &CSkarvelGraphicData::COUNTER, STYLE, &CSkarvelGraphicData::ROLE,  \
                                      FRAME, GOES_ON};                                                           \
        return AddLineOfKind<CLASS>(*this, m_pSlopeDoc, m_pView, kind, from, to);                                \
    }

SKARVEL_LINE_KIND_ACTION(CQVDrawWaterLevelLineAction, CQVWaterLevelLine, IDS_SKARVEL_NAME_WATERLEVEL,
                         m_nWaterLevelLineCount, SKARVEL_STYLE_WATERLEVEL, m_pWaterLevelLineList, TRUE, TRUE)
SKARVEL_LINE_KIND_ACTION(CQVDrawSoilNailAction, CQVSoilNail, IDS_SKARVEL_NAME_SOILNAIL, m_nSoilNailCount,
                         SKARVEL_STYLE_SOILNAIL, m_pSoilNailList, TRUE, FALSE)
SKARVEL_LINE_KIND_ACTION(CQVDrawAntiSlidePileAction, CQVAntiSlidePile, IDS_SKARVEL_NAME_ANTISLIDEPILE,
                         m_nAntiSlidePileCount, SKARVEL_STYLE_ANTISLIDEPILE, m_pAntiSlidePileList, TRUE, FALSE)
SKARVEL_LINE_KIND_ACTION(CQVDrawRetainingWallAction, CQVRetainingWall, IDS_SKARVEL_NAME_RETAININGWALL,
                         m_nRetainingWallCount, SKARVEL_STYLE_RETAININGWALL, m_pRetainingWallList, TRUE, FALSE)
SKARVEL_LINE_KIND_ACTION(CQVDrawGeoTextileAction, CQVGeoTextile, IDS_SKARVEL_NAME_GEOTEXTILE, m_nGeoTextileCount,
                         SKARVEL_STYLE_GEOTEXTILE, m_pGeoTextileList, TRUE, FALSE)
#undef SKARVEL_LINE_KIND_ACTION

// ====================================================================== soil anchor

CQVDrawSoilAnchorAction::~CQVDrawSoilAnchorAction() = default;

CQVLine* CQVDrawSoilAnchorAction::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    if (!m_pSlopeDoc)
        return nullptr;
    CSkarvelGraphicData* gd = m_pSlopeDoc->GetGraphicData();
    const int type = gd->m_nCurSoilAnchorType;
    const double length = Distance(from, to);
    SoilAnchorType rec{};
    const BOOL known = type >= 0 && type < (int)gd->m_pSoilAnchorTypes->GetSize();
    // The record is read only for an index inside the table; otherwise rec stays zeroed and the
    // test below refuses the anchor. That test is written as !(x > g_zero), so a length that is
    // not a number is refused as well.
    if (known)
        rec = gd->m_pSoilAnchorTypes->GetAt(type);
    // A type outside the table would read past it, and lengths that add up
    // to nothing would give an anchor of one point.
    if (!known || !(rec.dFreeLength + rec.dAnchoredLength > g_zero) || !(length > g_zero))
    {
        SetTextColor(RGB(255, 0, 0));
        CString text = SkarvelLoadString(IDS_SKARVEL_ANCHOR_REFUSED);
        Prompt(text, 10);
        return nullptr;
    }

    // (fx, fy) is the unit direction of the clicks, and the material lengths are laid off along
    // it. Clicks (0,0) and (3,-4) have length 5 and give (0.6,-0.8); with a free length of 10 and
    // an anchored length of 5, the intersection point is (6,-8) and the end (9,-12).
    const double fx = (to.x - from.x) / length, fy = (to.y - from.y) / length;
    const double lf = rec.dFreeLength, total = rec.dFreeLength + rec.dAnchoredLength;
    const CQVDrawStyle freeStyle = m_pSlopeDoc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_ANCHOR_FREE];
    const CQVDrawStyle anchoredStyle = m_pSlopeDoc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_ANCHOR_ANCHORED];

    CQVSoilAnchor temp;
    temp.SetStartPt(from);
    temp.SetIntersectPt(QVPoint2<double>(from.x + fx * lf, from.y + fy * lf));
    temp.SetEndPt(QVPoint2<double>(from.x + fx * total, from.y + fy * total));
    temp.SetFreeLineColor(freeStyle.m_crColor);
    temp.SetFreeLineThickness(freeStyle.m_fWidth);
    temp.SetAnchorLineColor(anchoredStyle.m_crColor);
    temp.SetAnchorLineThickness(anchoredStyle.m_fWidth);
    temp.SetSoilAnchorTypeNo(type);
    TakeBarProperties(&temp);
    temp.SetName(NextName(gd->m_nSoilAnchorCount, IDS_SKARVEL_NAME_SOILANCHOR));
    InsertObject(temp, gd->m_pSoilAnchorList);
    // Null although the anchor was made, so the command ends after one.
    return nullptr;
}

// ====================================================================== polyline slip surfaces

CQVDrawPLineAction::CQVDrawPLineAction() : m_nFirstSegment(1) {}

CQVDrawPLineAction::~CQVDrawPLineAction()
{
    // The view may be gone at exit: only the lines are freed here.
    while (!m_TempLines.IsEmpty())
        delete static_cast<CQVLine*>(m_TempLines.RemoveHead());
}

// Differs from the line command: there is no frame test, so a click outside the frame adds a
// vertex like any other.
void CQVDrawPLineAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (TakeFirstPoint(nFlags, pt))
        return;

    QVPoint2<double> a, b;
    EndSegment(nFlags, pt, &a, &b);
    // A click on the last vertex (a double click, a snap onto it) would
    // give the solver a segment of no length: nothing is appended.
    const BOOL bAdded = Distance(a, b) > g_zero;
    CQVLine* line = bAdded ? AddLine(a, b) : nullptr;
    StartNextSegment(nFlags, b);
    // A click on the last vertex also leaves line null, but must not end the surface, hence the
    // test of bAdded. Finish is called only when AddLine was asked and made nothing.
    if (bAdded && !line)
        Finish();
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawPLineAction::Finish()
{
    m_nFirstSegment = 1;
    // The view is checked to be live before it is used, since it may have closed while the command
    // was active. Without it the lines are still freed.
    CQVDrwList* screen = m_pView && CQVView::IsLiveView(m_pView) ? m_pView->GetScreenList() : nullptr;
    while (!m_TempLines.IsEmpty())
    {
        CQVLine* line = static_cast<CQVLine*>(m_TempLines.RemoveHead());
        // Each entry for the line is taken out before the delete, even if it is listed more than
        // once; one left behind would point to freed memory.
        if (screen)
            while (POSITION at = screen->Find(line))
                screen->RemoveAt(at);
        delete line;
    }
    CQVSlopeDrawLineAction::Finish();
}

CQVLine* CQVDrawPLineAction::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    return AddSegment(from, to, FALSE);
}

// Keeps two records of a click: the lasting polyline in the document and a temporary line for the
// view. Clicks A, B, C first make a surface of points A and B, then append only C. A joint surface
// gets one strength pair per segment, so three points carry two pairs. The returned line belongs
// to m_TempLines and must not be deleted by the caller.
CQVLine* CQVDrawPLineAction::AddSegment(const QVPoint2<double>& from, const QVPoint2<double>& to, BOOL bJoint)
{
    if (!m_pSlopeDoc)
        return nullptr;
    CSkarvelGraphicData* gd = m_pSlopeDoc->GetGraphicData();
    const CQVDrawStyle style =
        m_pSlopeDoc->GetGraphicSetting()->m_DrawStyle[bJoint ? SKARVEL_STYLE_JOINTPLINE : SKARVEL_STYLE_PLINE];
    CQVDrwList* role = bJoint ? gd->m_pJointPLineList : gd->m_pCustomPLineList;
    CRuntimeClass* kind = bJoint ? RUNTIME_CLASS(CQVJointPLine) : RUNTIME_CLASS(CQVPLine);

    auto* segment = new CQVLine;
    segment->FromPoint(from);
    segment->ToPoint(to);
    segment->SetColor(style.m_crColor, 1);
    segment->SetThickness(style.m_fWidth);

    // The surface being drawn is the last of its list; should it have gone
    // (an undo took it), the segment starts a new one.
    CQVPolyLine* current = nullptr;
    // The emptiness test must come before GetTail. A tail of another kind or one marked deleted is
    // not extended.
    if (!m_nFirstSegment && !role->IsEmpty() && role->GetTail()->IsKindOf(kind) && !role->GetTail()->IsDeleted())
        current = static_cast<CQVPolyLine*>(role->GetTail());

    if (!current)
    {
        std::unique_ptr<CQVPolyLine> made(bJoint ? static_cast<CQVPolyLine*>(new CQVJointPLine)
                                                 : static_cast<CQVPolyLine*>(new CQVPLine));
        TakeBarProperties(made.get());
        made->SetName(bJoint ? NextName(gd->m_nJointPLineCount, IDS_SKARVEL_NAME_JOINTPLINE)
                             : NextName(gd->m_nCustomPLineCount, IDS_SKARVEL_NAME_CUSTOMPLINE));
        made->AddPoint(segment->FromPoint());
        made->AddPoint(segment->ToPoint());
        made->SetColor(style.m_crColor, 1);
        made->SetThickness(style.m_fWidth);
        // Added before AddObject, so the document's object has its first pair from the start.
        if (bJoint)
            static_cast<CQVJointPLine*>(made.get())->AddSegmentStrength(0.0, 0.0);
        // InsertInto is not used here because it would also put the surface into the screen list;
        // during drawing, the temporary segments stand there instead.
        CQVDrwGeneral* obj = m_pSlopeDoc->AddObject(*made);
        if (CQVWorkspaceTree* tree = m_pSlopeDoc->GetDrawingTree())
            tree->Add(obj);
        role->AddTail(obj);
        m_nFirstSegment = 0;
    }
    else
    {
        current->AddPoint(to);
        if (bJoint)
            static_cast<CQVJointPLine*>(current)->AddSegmentStrength(0.0, 0.0);
    }

    if (m_pView)
        m_pView->UpdateScreenList(segment);
    // From here Finish or the destructor frees the segment.
    m_TempLines.AddTail(segment);
    return segment;
}

CQVDrawJointPLineAction::~CQVDrawJointPLineAction() = default;

CQVLine* CQVDrawJointPLineAction::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    return AddSegment(from, to, TRUE);
}

// ====================================================================== concentrated load

CQVDrawConcentrationLoadAction::CQVDrawConcentrationLoadAction()
    : m_nDirection(SKARVEL_LOAD_DOWN), m_dMagnitude(10.0), m_pSlopeDoc(nullptr)
{
}
CQVDrawConcentrationLoadAction::~CQVDrawConcentrationLoadAction() = default;

// Needs no first point and no rubber line. The cursor change and Finish run even without a
// document, so a click ends the command either way.
void CQVDrawConcentrationLoadAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_pSlopeDoc)
    {
        CSkarvelGraphicData* gd = m_pSlopeDoc->GetGraphicData();
        CQVConcentrationLoad temp;
        if (m_pView)
            m_pView->GetPropFromPropBar(&temp);
        temp.SetName(NextName(gd->m_nConcentrationLoadCount, IDS_SKARVEL_NAME_LOAD));
        temp.ToPoint(pt);
        temp.SetColor(RGB(255, 0, 0), 1);
        temp.SetDirection(m_nDirection);
        temp.SetMagnitude(m_dMagnitude);
        // Called once the point, direction and magnitude are in place; keep it after them.
        temp.UpdateTail();
        InsertInto(*m_pSlopeDoc, m_pView, temp, gd->m_pConcentrationLoadList);
    }
    if (m_pView)
        m_pView->ChangeCursor(1);
    Finish();
    CQVAction::OnLButtonDown(nFlags, pt);
}

CQVLine* CQVDrawConcentrationLoadAction::AddLine(const QVPoint2<double>&, const QVPoint2<double>&) { return nullptr; }

// ====================================================================== slide arc

CQVDrawSlideArcAction::~CQVDrawSlideArcAction() = default;

// Each call on a slope document adds an arc and uses up a number, so it should be made once per
// arc. Only the bar properties, name and style are set here; the geometry is left to the caller,
// which is why the document's own object is returned and not the template.
CQVArc* CQVDrawSlideArcAction::_NewArc()
{
    auto* doc = dynamic_cast<CSkarvelDoc*>(m_pDoc);
    if (!doc)
        return nullptr;
    CSkarvelGraphicData* gd = doc->GetGraphicData();
    const CQVDrawStyle style = doc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_SLIDEARC];
    CQVSlideArc temp;
    if (m_pView)
        m_pView->GetPropFromPropBar(&temp);
    temp.SetName(NextName(gd->m_nCustomArcCount, IDS_SKARVEL_NAME_CUSTOMARC));
    temp.SetColor(style.m_crColor, 1);
    temp.SetThickness(style.m_fWidth);
    CQVSlideArc* arc = doc->AddObject(temp);
    gd->m_pCustomArcList->AddTail(arc);
    return arc;
}
