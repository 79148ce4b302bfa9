// CQVSlopeAnalysis: the run itself (searches, verifications, the thrust)
// and the solver's drawing callbacks. The writers of the input file are in
// their own file.
#include "QVSlopeAnalysis.h"

#include <cmath>
#include <vector>

#include "fw_msgbox.h"
#include "fw_view.h"
#include "fw_winapp.h"

#include "QVGeometryTool.h"
#include "QVRunDialogs.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVStabilityInterface.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"
#include "SkarvelRunRules.h"

namespace
{
// A relative name, so the file lands in the current directory of the process. PrepareSolver writes
// it anew for each preparation and reads it straight back.
const char* const kStabilityFile = "stability.txt";
const char* const kWaitText = "正在计算，请等待.......";
const char* const kWaitPrompt = "正在计算，请等待.....";
const COLORREF kWaitPromptColor = 0xFF0000;

// The closing newline lets Run stack the lines of several refused stages above another text;
// RunPushForce trims it off again for its message box.
CString Line(UINT id)
{
    CString s = SkarvelLoadString(id);
    s += "\n";
    return s;
}

// The loaded string serves as the format, so a resource used here must hold exactly one string
// placeholder, which takes the name.
CString LineNaming(UINT id, const CString& name)
{
    CString s;
    s.Format(SkarvelLoadString(id).GetString(), name.GetString());
    s += "\n";
    return s;
}

// Empties a list that owns its objects; the list itself stays usable. Each object leaves the list
// before it is deleted, so the list never holds a freed pointer. A null list is accepted.
void FreeCopies(CQVDrwList* list)
{
    if (!list)
        return;
    while (!list->IsEmpty())
        delete list->RemoveHead();
}

// A missing table counts as outside, and it is tested before its size is asked. With a table of 3
// types, 0 to 2 pass while -1 and 3 are outside.
template <class T>
BOOL IndexOutside(int index, const T* table)
{
    return index < 0 || !table || index >= table->GetSize();
}

// The stage's earlier most dangerous surface of this kind, if one was drawn
// (the last in the list wins).
template <class Surface>
Surface* StageResult(CSkarvelDoc* doc, CQVDrwList* list, int stageIndex, CRuntimeClass* kind)
{
    // Returns null when the stage has no such surface. The cast is unchecked beyond IsKindOf, so
    // kind must be the runtime class of Surface itself.
    Surface* found = nullptr;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = list->GetNext(pos);
        WORD s, i;
        obj->GetAddStage(&s, &i);
        if (doc->Stage2Index(s, i) == stageIndex && obj->IsKindOf(kind))
            found = static_cast<Surface*>(obj);
    }
    return found;
}

// A new most dangerous surface, its geometry already set: the style, the
// result, the stage it lives in (until the next one) and the insertion.
template <class Surface>
void InsertStageResult(CSkarvelDoc* doc, CSkarvelGraphicData* gd, Surface& surface, int styleIndex, double f,
                       int stageIndex, CQVDrwList* list)
{
    WORD stage = 0, increment = 0;
    doc->Index2Stage(stageIndex, &stage, &increment);
    // Style, factor, method and stages are all set before the insertion, so the document receives
    // a finished surface.
    const CQVDrawStyle& style = doc->GetGraphicSetting()->m_DrawStyle[styleIndex];
    surface.SetColor(style.m_crColor, 1);
    surface.SetThickness(style.m_fWidth);
    surface.SetSafetyFactor(f);
    surface.SetMethod(gd->m_nMethod);
    surface.SetAddStage(stage, increment);
    WORD es = 0xFFFF, ei = 0xFFFF;
    // The surface is removed at the very next stage: one found for stage 2 is added at 2 and
    // excluded from 3 on. After the last stage there is no next one, and both halves are put back
    // to 0xFFFF in case the failed call changed them.
    if (!doc->Index2Stage(stageIndex + 1, &es, &ei))
        es = ei = 0xFFFF;
    surface.SetExcStage(es, ei);
    // The standard insertion: draw list, workspace tree, role list.
    doc->InsertModelObject(surface, list);
}

// An earlier surface takes the new result in place.
template <class Surface>
void UpdateStageResult(CSkarvelDoc* doc, CSkarvelGraphicData* gd, Surface* surface, double f)
{
    // The caller has already set the new geometry. Colour, width and stages stay as they were at
    // insertion, and the document must be marked modified here because no insertion takes place.
    surface->SetSafetyFactor(f);
    surface->SetMethod(gd->m_nMethod);
    doc->SetModifiedFlag();
}
} // namespace

// Both lists belong to this object and hold copies that ClearLists deletes. The document is only
// borrowed and has to come through SetDocument before a run; Run and RunPushForce return at once
// without it.
CQVSlopeAnalysis::CQVSlopeAnalysis()
    : m_pDocument(nullptr), m_pGraphicData(nullptr), m_pResultDlg(nullptr), m_ptCentre(0.0, 0.0),
      m_pOutLineList(new CQVDrwList(10)), m_pInnerBoundaryList(new CQVDrwList(10)), m_bStageRefused(FALSE),
      m_llLastFlush(0)
{
}

// The clock behind the redraw throttle, in milliseconds. It can be replaced by another function,
// and a null pointer falls back to SkarvelTickCount.
long long (*CQVSlopeAnalysis::s_pfnFlushClock)() = &SkarvelTickCount;

void CQVSlopeAnalysis::FlushViews(BOOL bThrottled)
{
    CSkarvelDoc* doc = m_pDocument;
    // Marking is cheap; the redraw is what the solver's many calls must not
    // pay each time (it costs far more than the trial itself).
    doc->UpdateAllViews(nullptr, 1);
    const long long now = s_pfnFlushClock ? s_pfnFlushClock() : SkarvelTickCount();
    // A skipped redraw leaves the views marked, so nothing is lost: a later flush, or the loop at
    // the end of Run, paints them. An unthrottled call always paints and also restarts the
    // interval.
    if (bThrottled && now - m_llLastFlush < kFlushIntervalMs)
        return;
    m_llLastFlush = now;
    POSITION pos = doc->GetFirstViewPosition();
    while (pos)
        if (CView* view = doc->GetNextView(pos))
            view->FwFlushNow();
}

// The copies must go before the lists, since ClearLists walks the lists to delete them. A results
// window is left alone: it deletes itself when it is destroyed.
CQVSlopeAnalysis::~CQVSlopeAnalysis()
{
    ClearLists();
    delete m_pOutLineList;
    delete m_pInnerBoundaryList;
}

// The graphic data pointer is only a cached one. An undo can replace the data, so Run, the
// verifications and RunPushForce fetch it again from the document before they use it.
void CQVSlopeAnalysis::SetDocument(CSkarvelDoc* pDoc)
{
    m_pDocument = pDoc;
    m_pGraphicData = pDoc ? pDoc->GetGraphicData() : nullptr;
}

void CQVSlopeAnalysis::ClearLists()
{
    FreeCopies(m_pOutLineList);
    FreeCopies(m_pInnerBoundaryList);
}

void CQVSlopeAnalysis::OpenResultWindow()
{
    // A program without an application object has no windows: the run
    // keeps its text only.
    if (!AfxGetApp())
        return;
    CSkarvelLocalResource resources;
    auto* dlg = new CQVResultDlg;
    // The document is set before the window exists, so the buttons and OnDestroy find it from the
    // first message on.
    dlg->SetDocument(m_pDocument);
    if (!dlg->Create(IDD_SKARVEL_RESULT, nullptr))
    {
        // Without a window the run goes on; its text is still kept.
        delete dlg;
        return;
    }
    dlg->ShowWindow(SW_SHOW);
    // From here on the document can destroy the window when it closes, and the window takes itself
    // off the document's record in OnDestroy. m_pResultDlg is a borrowed pointer, not an owner.
    m_pDocument->AddResultWindow(dlg);
    m_pResultDlg = dlg;
}

void CQVSlopeAnalysis::ShowText(const CString& text)
{
    m_strShownText = text;
    if (m_pResultDlg)
    {
        m_pResultDlg->SetText(text);
        // The run holds the thread, so a paint message would wait until the run is over. Painting
        // at once is what makes the waiting text and the stage names visible.
        m_pResultDlg->UpdateWindow();
    }
}

void CQVSlopeAnalysis::CloseResultWindow()
{
    // DestroyWindow ends in PostNcDestroy, where the dialog deletes itself. The pointer is dead
    // after this call and has to be cleared.
    if (m_pResultDlg)
        m_pResultDlg->DestroyWindow();
    m_pResultDlg = nullptr;
    m_strShownText.Empty();
}

// An object takes part from its add stage up to, but not including, its removal stage; an index of
// -1 for the removal means it is never removed. Added at 1 and removed at 3, it is present in runs
// 1 and 2 but not in 0 or 3.
BOOL CQVSlopeAnalysis::InStage(CQVDrwGeneral* obj, int runIndex) const
{
    WORD s, i;
    obj->GetAddStage(&s, &i);
    if (m_pDocument->Stage2Index(s, i) > runIndex)
        return FALSE;
    obj->GetExcStage(&s, &i);
    const int exc = m_pDocument->Stage2Index(s, i);
    return exc > runIndex || exc == -1;
}

// ------------------------------------------------------------------ Run

void CQVSlopeAnalysis::Run(int nChoice)
{
    // A run opens the window with a waiting text, lets the branch for the surface kind fill
    // m_strResultText, and shows that text with the elapsed time at the end. nChoice matters to
    // the two searches alone; a verification takes the stage of its own surface.
    if (!m_pDocument)
        return;
    m_pGraphicData = m_pDocument->GetGraphicData();
    CSkarvelGraphicData* gd = m_pGraphicData;

    OpenResultWindow();
    ShowText(kWaitText);
    m_pDocument->SetPromptTextColor(kWaitPromptColor);
    m_pDocument->Prompt(CString(kWaitPrompt));

    const long long start = SkarvelTickCount();
    const int kind = gd->m_nSlipSurfaceKind;
    switch (kind)
    {
    case SKARVEL_SURFACE_SEARCH_ARC:
    case SKARVEL_SURFACE_SEARCH_PLINE:
    {
        // Zero means the settings are accepted; anything else is the id of the line that explains
        // the refusal. The break still reaches the end of Run, so that line is shown in the window
        // like a result.
        if (UINT refusal = SkarvelCheckRunSettings(*gd))
        {
            m_strResultText = Line(refusal);
            break;
        }
        auto search = [&](WORD s, WORD i) {
            if (kind == SKARVEL_SURFACE_SEARCH_ARC)
                RunSearchArc(s, i);
            else
                RunSearchPLine(s, i);
        };
        if (nChoice == 0)
        {
            // Stages refused before the solver keep their line above the
            // text of the last stage.
            CString skipped;
            const int total = m_pDocument->GetTotalStages();
            for (int idx = 0; idx < total; ++idx)
            {
                WORD s = 0, i = 0;
                m_pDocument->Index2Stage(idx, &s, &i);
                CString name;
                m_pDocument->GetStageName(idx, &name);
                ShowText(name);
                // As the platform's stage commands do: the index becomes
                // current, then the drawing follows it.
                m_pDocument->SetCurStage(idx);
                m_pDocument->GotoStage(idx, 1);
                // The new stage is painted without the throttle, because the search that follows
                // keeps the thread busy and may draw nothing itself.
                FlushViews(FALSE);
                search(s, i);
                // The last stage is left out because its line is already in m_strResultText and
                // would appear twice. With three stages and only stage 0 refused, the final text
                // is the line of stage 0 followed by the result of stage 2; the text of stage 1 is
                // replaced.
                if (m_bStageRefused && idx + 1 < total)
                    skipped += m_strResultText;
            }
            m_strResultText = skipped + m_strResultText;
        }
        else
        {
            WORD s = 0, i = 0;
            m_pDocument->GetCurStage(&s, &i);
            search(s, i);
        }
        break;
    }
    case SKARVEL_SURFACE_GIVEN_ARC:
        // Zero means the surface is gone: the window has been closed and the user told in a box,
        // so there is no result left to show.
        if (!RunArcFactor())
            return;
        break;
    case SKARVEL_SURFACE_GIVEN_PLINE:
        if (!RunPLineFactor())
            return;
        break;
    case SKARVEL_SURFACE_JOINT:
        if (!RunJointPLineFactor())
            return;
        break;
    case SKARVEL_SURFACE_GIVEN_NONE:
        m_strResultText = "\n\n无自定义滑动面，请检查!\n";
        break;
    case SKARVEL_SURFACE_NOTHING:
        RunReserved(0, 1);
        break;
    default:
        break;
    }
    // Taken before the last repaint, so that repaint is not counted; the redraws during the search
    // are.
    const long long end = SkarvelTickCount();
    // The last trial drawn may have been skipped by the throttle: the
    // result is on the screen with its text.
    for (POSITION pos = m_pDocument->GetFirstViewPosition(); pos;)
        if (CView* view = m_pDocument->GetNextView(pos))
            if (view->FwIsDirty())
                view->FwFlushNow();
    // The ticks are milliseconds and the text takes seconds: a difference of 2500 becomes 2.5.
    ShowText(m_strResultText + SkarvelElapsedText((end - start) * 0.001));
}

int CQVSlopeAnalysis::RunReserved(WORD, WORD) { return 1; }

// ------------------------------------------------------------------ checks and the file

BOOL CQVSlopeAnalysis::CheckStageObjects(WORD wStage, WORD wIncrement, CString* refusal)
{
    // Stops at the first object the solver could not use and names it in the refusal.
    // PrepareOutline must have run for this stage, since the two outline lists are taken as they
    // stand, without a test of the stage.
    CSkarvelGraphicData* gd = m_pGraphicData;
    const int run = m_pDocument->Stage2Index(wStage, wIncrement);
    for (CQVDrwList* list : {m_pOutLineList, m_pInnerBoundaryList})
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = list->GetNext(pos);
            if (obj->IsKindOf(RUNTIME_CLASS(CQVOutLine)) &&
                IndexOutside(static_cast<CQVOutLine*>(obj)->GetSoilTypeNo(), gd->m_pSoilTypes))
            {
                *refusal = LineNaming(IDS_SKARVEL_RUN_NO_MATERIAL, obj->GetName());
                return FALSE;
            }
        }

    // One row for each kind of reinforcement: its list, how to read the type number of an object,
    // and how many types exist. The lambdas capture nothing, which is what lets them convert to
    // plain function pointers.
    struct Role
    {
        CQVDrwList* list;
        int (*index)(CQVDrwGeneral*);
        int (*size)(CSkarvelGraphicData*);
    };
    // Each cast relies on its list holding only objects of that class; nothing checks it here. A
    // further kind of reinforcement with a type table needs a row of its own to be covered.
    const Role roles[] = {
        {gd->m_pSoilNailList, [](CQVDrwGeneral* o) { return static_cast<CQVSoilNail*>(o)->GetSoilNailTypeNo(); },
         [](CSkarvelGraphicData* g) { return (int)g->m_pSoilNailTypes->GetSize(); }},
        {gd->m_pSoilAnchorList,
         [](CQVDrwGeneral* o) { return static_cast<CQVSoilAnchor*>(o)->GetSoilAnchorTypeNo(); },
         [](CSkarvelGraphicData* g) { return (int)g->m_pSoilAnchorTypes->GetSize(); }},
        {gd->m_pAntiSlidePileList,
         [](CQVDrwGeneral* o) { return static_cast<CQVAntiSlidePile*>(o)->GetAntiSlidePileTypeNo(); },
         [](CSkarvelGraphicData* g) { return (int)g->m_pAntiSlidePileTypes->GetSize(); }},
        {gd->m_pRetainingWallList,
         [](CQVDrwGeneral* o) { return static_cast<CQVRetainingWall*>(o)->GetRetainingWallTypeNo(); },
         [](CSkarvelGraphicData* g) { return (int)g->m_pRetainingWallTypes->GetSize(); }},
        {gd->m_pGeoTextileList,
         [](CQVDrwGeneral* o) { return static_cast<CQVGeoTextile*>(o)->GetGeoTextileTypeNo(); },
         [](CSkarvelGraphicData* g) { return (int)g->m_pGeoTextileTypes->GetSize(); }},
    };
    for (const Role& r : roles)
        for (POSITION pos = r.list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = r.list->GetNext(pos);
            // A wrong type number on an object of another stage does not stop this one: a nail
            // added at stage 3 is not looked at in a run of stage 1.
            if (!InStage(obj, run))
                continue;
            const int index = r.index(obj);
            if (index < 0 || index >= r.size(gd))
            {
                *refusal = LineNaming(IDS_SKARVEL_RUN_NO_MATERIAL, obj->GetName());
                return FALSE;
            }
        }

    // An anchor of one point (lengths of 0, or a damaged file) has no
    // direction the solver could take.
    for (POSITION pos = gd->m_pSoilAnchorList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = gd->m_pSoilAnchorList->GetNext(pos);
        // What the solver input would write: live anchors of the stage.
        if (obj->IsDeleted() || !InStage(obj, run) || !obj->IsKindOf(RUNTIME_CLASS(CQVSoilAnchor)))
            continue;
        const CQVSoilAnchor* anchor = static_cast<CQVSoilAnchor*>(obj);
        const QVPoint2<double> a = anchor->GetStartPt(), b = anchor->GetEndPt();
        // Written as a negated "greater than" so that a coordinate that is not a number is refused
        // too, as any comparison with it is false. Start and end both at (3, 4) give a length of 0
        // and a refusal.
        if (!(std::hypot(b.x - a.x, b.y - a.y) > g_zero))
        {
            *refusal = LineNaming(IDS_SKARVEL_RUN_ZERO_ANCHOR, obj->GetName());
            return FALSE;
        }
    }

    for (POSITION pos = gd->m_pConcentrationLoadList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = gd->m_pConcentrationLoadList->GetNext(pos);
        if (!InStage(obj, run))
            continue;
        // Only the codes 0 to 3 are accepted as directions; the refusal names the load that has
        // another one.
        const int code = static_cast<CQVConcentrationLoad*>(obj)->GetDirection();
        if (code < 0 || code > 3)
        {
            *refusal = LineNaming(IDS_SKARVEL_RUN_LOAD_DIRECTION, obj->GetName());
            return FALSE;
        }
    }
    return TRUE;
}

// The order of the chain matters: a and b are filled by the first two calls and used by the last
// two. Only the success of the distance calls counts, so s is overwritten and never read.
BOOL CQVSlopeAnalysis::ArcEndsOnOutline(CQVDrwGeneral* arc)
{
    CQVGeometryTool tool;
    double s = 0.0;
    QVPoint2<double> a, b;
    return arc->GetStartPoint(&a) && arc->GetEndPoint(&b) && tool.DistanceAlongLines(a, &s, *m_pOutLineList) &&
           tool.DistanceAlongLines(b, &s, *m_pOutLineList);
}

BOOL CQVSlopeAnalysis::PrepareSolver(CQVStabilityInterface& solver, WORD wStage, WORD wIncrement, BOOL bPushForce,
                                     CString* refusal)
{
    // Brings one stage to the solver: outline, checks, input file, then reading that file back. On
    // FALSE the refusal holds a complete line for the user and the solver has read nothing; on
    // TRUE it is ready to compute.
    CString stageName;
    m_pDocument->GetStageName(m_pDocument->Stage2Index(wStage, wIncrement), &stageName);

    // The soil types are assigned before the outline is prepared, because CheckStageObjects reads
    // the type numbers from the prepared lists and not from the document.
    m_pDocument->AssignOutlineSoilTypes();
    const int chained = PrepareOutline(wStage, wIncrement);
    // Emptiness is tested before the chaining, so a stage with no outline at all gets its own
    // message instead of the one for a broken outline.
    if (m_pOutLineList->IsEmpty())
    {
        *refusal = LineNaming(IDS_SKARVEL_RUN_NO_OUTLINE, stageName);
        return FALSE;
    }
    if (!chained)
    {
        *refusal = LineNaming(IDS_SKARVEL_RUN_BROKEN_OUTLINE, stageName);
        return FALSE;
    }
    if (!CheckStageObjects(wStage, wIncrement, refusal))
        return FALSE;

    CSkarvelGraphicData* gd = m_pGraphicData;
    // Stays null for a search and for surfaces that are not arcs, and then the end test is
    // skipped. For a thrust run the surface chosen for the thrust counts, whatever slip surface
    // kind is set.
    CQVDrwGeneral* arc = nullptr;
    if (bPushForce)
    {
        if (gd->m_pThrustSurface && gd->m_pThrustSurface->IsKindOf(RUNTIME_CLASS(CQVSlideArc)))
            arc = gd->m_pThrustSurface;
    }
    else if (gd->m_nSlipSurfaceKind == SKARVEL_SURFACE_GIVEN_ARC && gd->m_pGivenArc)
        arc = gd->m_pGivenArc;
    if (arc && !ArcEndsOnOutline(arc))
    {
        *refusal = Line(IDS_SKARVEL_RUN_ARC_OFF_OUTLINE);
        return FALSE;
    }

    // Mode "w" discards the input of the preparation before, so in a run over all stages the file
    // ends up with that of the last stage written.
    FILE* out = std::fopen(kStabilityFile, "w");
    if (!out)
    {
        *refusal = Line(IDS_SKARVEL_RUN_CANNOT_WRITE);
        return FALSE;
    }
    // The sections form one stream that the solver reads from the start, so their order is part of
    // the format. The last section depends on bPushForce and must agree with the reader chosen
    // below.
    WriteOutlineToFile(out, wStage, wIncrement);
    WriteReinforcementToFile(out, wStage, wIncrement);
    WriteOverloadToFile(out, wStage, wIncrement);
    WriteWaterLevelToFile(out, wStage, wIncrement);
    WriteOtherParaToFile(out);
    if (bPushForce)
        WritePushForcePositionToFile(out);
    else
        WriteOptInfoToFile(out);
    // The error flag has to be read while the stream is open. fclose can still fail when it writes
    // out the buffer, on a full disk for instance, so both results count; it stands first in the
    // condition so that the file is closed in either case.
    const bool written = std::ferror(out) == 0;
    if (std::fclose(out) != 0 || !written)
    {
        *refusal = Line(IDS_SKARVEL_RUN_CANNOT_WRITE);
        return FALSE;
    }

    FILE* in = std::fopen(kStabilityFile, "r");
    if (!in)
    {
        *refusal = Line(IDS_SKARVEL_RUN_CANNOT_WRITE);
        return FALSE;
    }
    if (bPushForce)
        solver.ReadFile_PushForce(in);
    else
        solver.ReadFile(in);
    std::fclose(in);
    return TRUE;
}

void CQVSlopeAnalysis::DeleteStageResult(CQVDrwList* list, int iStageIndex)
{
    // The objects are gathered first and deleted afterwards, since a deletion may change the list
    // being walked. Unlike StageResult this takes every object of the stage, whatever its class.
    std::vector<CQVDrwGeneral*> doomed;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = list->GetNext(pos);
        WORD s, i;
        obj->GetAddStage(&s, &i);
        if (m_pDocument->Stage2Index(s, i) == iStageIndex)
            doomed.push_back(obj);
    }
    for (CQVDrwGeneral* obj : doomed)
        if (m_pDocument->OnObjectChanged(OC_DELETE, obj, nullptr))
            obj->Delete();
    if (!doomed.empty())
        m_pDocument->UpdateAllViews(nullptr, 1);
}

// ------------------------------------------------------------------ searches

BOOL CQVSlopeAnalysis::BeginSearch(CQVStabilityInterface& solver, WORD wStage, WORD wIncrement,
                                   void (*pDraw)(double*, double, void*, void*), int* pStageIndex)
{
    // Cleared for each stage, otherwise one refused stage would make Run repeat the texts of the
    // stages after it.
    m_bStageRefused = FALSE;
    CString refusal;
    if (!PrepareSolver(solver, wStage, wIncrement, FALSE, &refusal))
    {
        m_strResultText = refusal;
        m_bStageRefused = TRUE;
        return FALSE;
    }
    *pStageIndex = m_pDocument->Stage2Index(wStage, wIncrement);
    // The solver keeps the index's address for its callbacks: it lives in
    // the caller's frame for the whole search.
    solver.SetDrawFunction(m_pGraphicData->m_bDynamicDisplay ? pDraw : nullptr, this, pStageIndex);
    return TRUE;
}

int CQVSlopeAnalysis::RunSearchArc(WORD wStage, WORD wIncrement)
{
    CSkarvelGraphicData* gd = m_pGraphicData;
    CQVStabilityInterface solver;
    int stageIndex = 0;
    if (!BeginSearch(solver, wStage, wIncrement, &CQVSlopeAnalysis::DrawMostDangerousArc, &stageIndex))
        return 1;

    // An optimiser that writes nothing leaves "no valid surface".
    double fs = SKARVEL_NO_SURFACE, s1 = 0.0, s2 = 0.0, radius = 0.0;
    solver.SearchArc(&fs, &s1, &s2, &radius);
    // The same layout the solver hands to the callback: two positions on the outline, then the
    // radius. SkarvelArcOfPositions turns it into centre and angles.
    double x[3] = {s1, s2, radius};
    // Run with the returned values, so the stored arc is the search's answer and not merely the
    // last trial drawn. It does nothing when no factor was computed.
    DrawMostDangerousArc(x, fs, this, &stageIndex);

    if (const char* line = SkarvelArcSearchMethodLine(gd->m_nMethod))
        m_strMethodText = line;
    if (!SkarvelIsComputed(fs))
    {
        // An arc left from an earlier run of this stage, or from a trial, would no longer match
        // the text, so it is removed.
        DeleteStageResult(gd->m_pDangerousArcList, stageIndex);
        m_strResultText = SkarvelArcSearchText(fs, m_strMethodText, m_ptCentre, radius);
        return 1;
    }
    SkarvelArcGeometry g;
    // The centre is worked out from the returned positions, since the solver gives only these and
    // the radius. It must be set before the two texts below that print it.
    if (SkarvelArcOfPositions(*m_pOutLineList, x, &g))
        m_ptCentre = g.centre;
    m_strCentreText.Format("圆心坐标:(%lf,%lf)\n半径:%lf", m_ptCentre.x, m_ptCentre.y, radius);
    m_strResultText = SkarvelArcSearchText(fs, m_strMethodText, m_ptCentre, radius);
    return 1;
}

int CQVSlopeAnalysis::RunSearchPLine(WORD wStage, WORD wIncrement)
{
    CSkarvelGraphicData* gd = m_pGraphicData;
    CQVStabilityInterface solver;
    int stageIndex = 0;
    if (!BeginSearch(solver, wStage, wIncrement, &CQVSlopeAnalysis::DrawMostDangerousPLine, &stageIndex))
        return 1;

    // Two numbers for each segment: 5 segments take 10 doubles. The solver writes into this
    // buffer, so its size has to follow the same segment count the solver works with.
    std::vector<double> vertices(2 * static_cast<size_t>(gd->m_nPLineSegments), 0.0);
    double fs = SKARVEL_NO_SURFACE;
    solver.SearchPLine(&fs, vertices.data());
    // The returned surface is stored whatever the last trial drawn was.
    DrawMostDangerousPLine(vertices.data(), fs, this, &stageIndex);

    m_strMethodText = SkarvelPLineSearchMethodLine(gd->m_nMethod);
    // As for the arc, a polyline of this stage from before must not outlive a search that found
    // none.
    if (!SkarvelIsComputed(fs))
        DeleteStageResult(gd->m_pDangerousPLineList, stageIndex);
    m_strResultText = SkarvelPLineSearchText(fs, m_strMethodText);
    return 1;
}

// ------------------------------------------------------------------ verifications

template <class Surface, class Factor, class Hint>
int CQVSlopeAnalysis::VerifyGivenSurface(Surface* surface, const char* goneText, int kind, Factor factor,
                                         Hint zeroStrength, double notComputed)
{
    // The shared course of the three verifications; they differ in the solver call, the
    // zero-strength hint and the value stored when nothing was computed. It returns 0 only for a
    // missing surface. A refusal returns 1, with its line in m_strResultText for Run to show.
    CSkarvelGraphicData* gd = m_pGraphicData;
    if (!surface)
    {
        // Closed before the box opens, so the waiting text does not stand behind it while the user
        // reads.
        CloseResultWindow();
        AfxMessageBox(goneText, MB_OK);
        return 0;
    }
    if (UINT refusal = SkarvelCheckRunSettings(*gd))
    {
        m_strResultText = Line(refusal);
        return 1;
    }
    WORD s, i;
    // The check is made in the stage where the surface was added, whichever stage is current in
    // the document.
    surface->GetAddStage(&s, &i);
    CQVStabilityInterface solver;
    CString refusal;
    if (!PrepareSolver(solver, s, i, FALSE, &refusal))
    {
        m_strResultText = refusal;
        return 1;
    }
    const double fs = factor(solver);
    if (const char* line = SkarvelGivenSurfaceMethodLine(kind, gd->m_nMethod))
        m_strMethodText = line;
    m_strResultText = SkarvelGivenSurfaceText(kind, fs, m_strMethodText, zeroStrength(surface));
    if (SkarvelIsComputed(fs))
    {
        surface->SetSafetyFactor(fs);
        surface->SetMethod(gd->m_nMethod);
    }
    else
        surface->SetSafetyFactor(notComputed);
    m_pDocument->SetModifiedFlag();
    return 1;
}

int CQVSlopeAnalysis::RunArcFactor()
{
    // Both pointers are renewed, since VerifyGivenSurface and PrepareSolver go on with
    // m_pGraphicData.
    CSkarvelGraphicData* gd = m_pGraphicData = m_pDocument->GetGraphicData();
    return VerifyGivenSurface(
        gd->m_pGivenArc, "该自定义圆弧滑动面已被删除!", SKARVEL_SURFACE_GIVEN_ARC,
        [](CQVStabilityInterface& solver) { return solver.ArcFactor(); }, [](CQVSlideArc*) { return FALSE; },
        SKARVEL_ARC_NOT_COMPUTED);
}

int CQVSlopeAnalysis::RunPLineFactor()
{
    CSkarvelGraphicData* gd = m_pGraphicData = m_pDocument->GetGraphicData();
    return VerifyGivenSurface(
        gd->m_pGivenPLine, "该自定义折线滑动面已被删除!", SKARVEL_SURFACE_GIVEN_PLINE,
        [](CQVStabilityInterface& solver) { return solver.PLineFactor(); }, [](CQVPLine*) { return FALSE; },
        SKARVEL_PLINE_NOT_COMPUTED);
}

int CQVSlopeAnalysis::RunJointPLineFactor()
{
    CSkarvelGraphicData* gd = m_pGraphicData = m_pDocument->GetGraphicData();
    // Zero strength everywhere is what the hint is about, whatever the
    // solver answered.
    auto zeroStrength = [](CQVJointPLine* joint) {
        // Holds only while every entry is exactly 0. Cohesions {0, 0} with frictions {0, 5} give
        // FALSE; two empty arrays give TRUE.
        BOOL zero = TRUE;
        for (int k = 0; k < joint->GetCohesionArray().GetSize(); ++k)
            zero = zero && joint->GetCohesionArray()[k] == 0.0;
        for (int k = 0; k < joint->GetFrictionArray().GetSize(); ++k)
            zero = zero && joint->GetFrictionArray()[k] == 0.0;
        return zero;
    };
    return VerifyGivenSurface(
        gd->m_pJointPLine, "该结构面已被删除!", SKARVEL_SURFACE_JOINT,
        [](CQVStabilityInterface& solver) { return solver.JointPLineFactor(); }, zeroStrength,
        SKARVEL_PLINE_NOT_COMPUTED);
}

// ------------------------------------------------------------------ thrust

void CQVSlopeAnalysis::RunPushForce()
{
    // Unlike Run this opens no results window: refusal and thrust both appear in a message box.
    if (!m_pDocument)
        return;
    CSkarvelGraphicData* gd = m_pGraphicData = m_pDocument->GetGraphicData();
    CQVDrwGeneral* surface = gd->m_pThrustSurface;
    // The pointer can still be set after the surface was marked deleted, so both are tested.
    if (!surface || surface->IsDeleted())
    {
        AfxMessageBox(SkarvelLoadString(IDS_SKARVEL_RUN_INVALID_THRUST).GetString(), MB_OK);
        return;
    }
    // Must come before PrepareSolver, which writes the overloads into the input file.
    m_pDocument->UpdateDistributedLoads();
    WORD s, i;
    surface->GetAddStage(&s, &i);
    CQVStabilityInterface solver;
    CString refusal;
    if (!PrepareSolver(solver, s, i, TRUE, &refusal))
    {
        refusal.TrimRight("\n");
        AfxMessageBox(refusal.GetString(), MB_OK);
        return;
    }
    const double thrust = solver.PushForce();
    AfxMessageBox(SkarvelThrustText(thrust).GetString(), MB_OK);
}

// ------------------------------------------------------------------ callbacks

void CQVSlopeAnalysis::DrawMostDangerousArc(double* x, double f, void* pUser1, void* pUser2)
{
    // Called by the solver for its trials and by RunSearchArc for the final result. pUser1 is the
    // analysis and pUser2 the address of the stage index, just as BeginSearch registered them; a
    // trial without a computed factor is not drawn.
    auto* self = static_cast<CQVSlopeAnalysis*>(pUser1);
    if (!self || !pUser2 || !x || !SkarvelIsComputed(f))
        return;
    const int stageIndex = *static_cast<int*>(pUser2);
    CSkarvelDoc* doc = self->m_pDocument;
    CSkarvelGraphicData* gd = self->m_pGraphicData;

    CQVSlideArc* found = StageResult<CQVSlideArc>(doc, gd->m_pDangerousArcList, stageIndex, RUNTIME_CLASS(CQVSlideArc));
    SkarvelArcGeometry g;
    // The geometry is settled before the document is touched, so positions that give no arc leave
    // the earlier surface unchanged.
    if (!SkarvelArcOfPositions(*self->m_pOutLineList, x, &g))
        return;

    auto setGeometry = [&g](CQVSlideArc* arc) {
        arc->SetCenter(g.centre);
        arc->SetRadius(g.radius);
        arc->SetStartAngle(g.startAngle);
        arc->SetEndAngle(g.endAngle);
    };
    // The first computed trial of a stage inserts the arc; later ones find it through StageResult
    // and reshape it, so trials do not pile up surfaces.
    if (!found)
    {
        CQVSlideArc arc;
        doc->AssignProperty(&arc);
        arc.SetName(CString("最危险圆弧滑动面"));
        setGeometry(&arc);
        InsertStageResult(doc, gd, arc, SKARVEL_STYLE_DANGEROUS_ARC, f, stageIndex, gd->m_pDangerousArcList);
    }
    else
    {
        setGeometry(found);
        UpdateStageResult(doc, gd, found, f);
    }
    // Throttled because the solver may call this for a great many trials.
    self->FlushViews(TRUE);
}

void CQVSlopeAnalysis::DrawMostDangerousPLine(double* x, double f, void* pUser1, void* pUser2)
{
    auto* self = static_cast<CQVSlopeAnalysis*>(pUser1);
    if (!self || !pUser2 || !x || !SkarvelIsComputed(f))
        return;
    const int stageIndex = *static_cast<int*>(pUser2);
    CSkarvelDoc* doc = self->m_pDocument;
    CSkarvelGraphicData* gd = self->m_pGraphicData;

    CQVPLine* found = StageResult<CQVPLine>(doc, gd->m_pDangerousPLineList, stageIndex, RUNTIME_CLASS(CQVPLine));
    // The vector is the optimiser's own: read here, never kept.
    CQVPointArray vertices;
    // The segment count tells how far x may be read, so it must be the one the vector was sized
    // with. Positions that give no polyline leave the document as it is.
    if (!SkarvelPLineOfPositions(*self->m_pOutLineList, x, gd->m_nPLineSegments, vertices))
        return;

    if (!found)
    {
        CQVPLine pline;
        doc->AssignProperty(&pline);
        pline.SetName(CString("最危险折线滑动面"));
        pline.SetPoints(vertices);
        InsertStageResult(doc, gd, pline, SKARVEL_STYLE_DANGEROUS_PLINE, f, stageIndex, gd->m_pDangerousPLineList);
    }
    else
    {
        // The points are replaced before the factor, and both before the flush, so a redraw never
        // pairs a new shape with an old factor.
        found->SetPoints(vertices);
        UpdateStageResult(doc, gd, found, f);
    }
    self->FlushViews(TRUE);
}
