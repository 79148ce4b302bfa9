// The slope document's commands that change the model: the conversions of
// drawn lines into slope objects, the stability analysis and the residual
// thrust, and the two preparations the analysis asks of the document.
// Each command that changed the document ends with an undo snapshot, so
// one Undo takes back exactly that command.
#include <algorithm>
#include <cmath>
#include <memory>
#include <type_traits>

#include "QVDrawingTree.h"
#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_winapp.h"

#include "QVGeometryTool.h"
#include "QVPlane.h"
#include "QVRegionFinder.h"
#include "QVRunDialogs.h"
#include "QVSoilAreaBuilder.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeDrawActions.h"
#include "QVView.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelMaterialChoice.h"
#include "SkarvelModule.h"

namespace
{
// Without an application object no dialog can be shown, and nobody could
// confirm one: the choices answer Cancel.
int DefaultStageChoice(CSkarvelDoc&, BOOL* pWholeProcess)
{
    *pWholeProcess = FALSE;
    if (!AfxGetApp())
        return IDCANCEL;
    // Declared before the dialog, so it is destroyed after it and stays in force while the dialog
    // is built and shown.
    CSkarvelLocalResource resources;
    CQVStageChoiceDlg dlg;
    // The whole process is reported only for OK together with choice 0. Any other answer leaves
    // FALSE, so a caller that ignores the return value still sees the narrower run.
    const int answer = (int)dlg.DoModal();
    *pWholeProcess = answer == IDOK && dlg.m_nChoice == 0;
    return answer;
}

// Asks for the surface and factor of the residual thrust. The dialog writes them through the
// document it is given, so only the button pressed comes back here, and OnPushForce goes on only
// for IDOK.
int DefaultPushForceChoice(CSkarvelDoc& doc)
{
    if (!AfxGetApp())
        return IDCANCEL;
    CSkarvelLocalResource resources;
    CQVPushForceSettingDlg dlg;
    dlg.SetDocument(&doc);
    return (int)dlg.DoModal();
}

// The analysis commands ask through these two pointers instead of opening a dialog directly, so a
// caller can answer in the user's place. They are never null: they start at the defaults, and the
// setters below put the default back when given null. The commands therefore call them unchecked.
SkarvelStageChooser g_pfnStageChooser = &DefaultStageChoice;
SkarvelPushForceChooser g_pfnPushForceChooser = &DefaultPushForceChoice;

// The differences between the members of the conversion family.
struct Conversion
{
    // The class to be made. A picked line that already is of this class is skipped, so repeating a
    // conversion neither replaces nor renumbers it.
    CRuntimeClass* target;
    int materialKind; // -1: no table to check, no type to choose
    UINT nameID;
    // Pointers to members rather than values: one template can then raise the right counter and
    // fill the right role list of whichever document it is given.
    int CSkarvelGraphicData::*counter;
    int styleIndex;
    CQVDrwList* CSkarvelGraphicData::*role;
};
} // namespace

// Returns the chooser that was in force, so a caller can install its own for a while and put the
// old one back afterwards. Null restores the dialog.
SkarvelStageChooser SkarvelSetStageChooser(SkarvelStageChooser pfn)
{
    SkarvelStageChooser old = g_pfnStageChooser;
    g_pfnStageChooser = pfn ? pfn : &DefaultStageChoice;
    return old;
}

SkarvelPushForceChooser SkarvelSetPushForceChooser(SkarvelPushForceChooser pfn)
{
    SkarvelPushForceChooser old = g_pfnPushForceChooser;
    g_pfnPushForceChooser = pfn ? pfn : &DefaultPushForceChoice;
    return old;
}

// ------------------------------------------------------------------ preparations

void CSkarvelDoc::AssignOutlineSoilTypes()
{
    // Gives each outline segment the soil number of the area just beneath its middle. The first
    // area in list order that contains the probe point wins. A segment with no midpoint, or with
    // no area below it, keeps the number it had.
    CSkarvelGraphicData* gd = m_pGraphicData;
    CQVRegionFinder finder;
    for (POSITION pos = gd->m_pOutLineList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = gd->m_pOutLineList->GetNext(pos);
        if (!obj->IsKindOf(RUNTIME_CLASS(CQVOutLine)))
            continue;
        QVPoint2<double> probe;
        if (!obj->GetMidPoint(&probe))
            continue;
        // The midpoint lies on the segment itself, which may border two areas, so the test point
        // is moved 0.2 down to fall clearly in the lower one: a midpoint at (5, 10) is tested as
        // (5, 9.8). A layer thinner than that below the segment would be stepped over.
        probe.y -= 0.2;
        for (POSITION a = gd->m_pSoilAreaList->GetHeadPosition(); a;)
        {
            CQVDrwGeneral* area = gd->m_pSoilAreaList->GetNext(a);
            if (!area->IsKindOf(RUNTIME_CLASS(CQVSoilArea)))
                continue;
            // The area's polygon is made when it is drawn; a redraw may still
            // be pending (views redraw at idle), so it is made here.
            CQVPointArray unused;
            area->ConvertToPoints(unused, 0);
            if (finder.IsPointInRegion(static_cast<CQVSoilArea*>(area), probe))
            {
                static_cast<CQVOutLine*>(obj)->SetSoilTypeNo(static_cast<CQVSoilArea*>(area)->GetSoilTypeNo());
                break;
            }
        }
    }
}

// Paints a soil area in the colour of its soil type. Null and objects of other classes are
// ignored, so callers need not test the class first.
void CSkarvelDoc::AdjustProperty(CQVDrwGeneral* pObj)
{
    if (!pObj || !pObj->IsKindOf(RUNTIME_CLASS(CQVSoilArea)))
        return;
    // Bounded: a soil type deleted from the table gives the default colour.
    const SoilType t = SkarvelLookup(m_pGraphicData->m_pSoilTypes, static_cast<CQVSoilArea*>(pObj)->GetSoilTypeNo());
    pObj->SetColor(t.crColor, 1);
}

// Enters an object into the document, the drawing tree and, if given, a role list. The template is
// usually a local of the caller, so the tree and the role list must receive the pointer AddObject
// returns, never the template's address.
CQVDrwGeneral* CSkarvelDoc::InsertModelObject(const CQVDrwGeneral& templ, CQVDrwList* pRole)
{
    CQVDrwGeneral* obj = AddObject(templ);
    if (CQVWorkspaceTree* tree = GetDrawingTree())
        tree->Add(obj);
    UpdateAllViews(nullptr, 1);
    if (pRole)
        pRole->AddTail(obj);
    return obj;
}

// ------------------------------------------------------------------ conversions

namespace
{
// Replaces each selected line by an object of class T and tells whether at least one was replaced,
// which decides if the handler takes an undo snapshot. All refusals that concern the whole command
// come before the loop; inside it, a line that cannot be converted is skipped and the others go
// on.
template <class T>
BOOL ConvertLines(CSkarvelDoc& doc, const Conversion& c)
{
    CSkarvelGraphicData* gd = doc.GetGraphicData();
    if (c.materialKind >= 0)
    {
        if (!SkarvelCheckMaterialDefined(doc, c.materialKind))
            return FALSE;
        // Soil needs a filled table but no choice here, because outlines get their areas from the
        // builder. For the other kinds the chosen type is read from the m_nCur members further
        // down, so cancelling must end the command before a line is touched.
        if (c.materialKind != SKARVEL_KIND_SOIL && SkarvelChooseType(doc, c.materialKind) != IDOK)
            return FALSE;
    }
    if constexpr (std::is_same_v<T, CQVSoilAnchor>)
    {
        // As the draw command refuses: a type outside the table would read
        // past it, and lengths that add up to nothing would give one-point
        // anchors. Nothing changes, the selection included.
        const int type = gd->m_nCurSoilAnchorType;
        const BOOL known = type >= 0 && type < (int)gd->m_pSoilAnchorTypes->GetSize();
        const SoilAnchorType rec = known ? SkarvelLookup(gd->m_pSoilAnchorTypes, type) : SoilAnchorType{};
        // Written as a negated comparison so that a length sum that is not a number is refused
        // too. The record is looked up only for a known type; otherwise an empty one stands in and
        // the first test already refuses.
        if (!known || !(rec.dFreeLength + rec.dAnchoredLength > g_zero))
        {
            doc.SetPromptTextColor(RGB(255, 0, 0));
            doc.Prompt(SkarvelLoadString(IDS_SKARVEL_ANCHOR_REFUSED));
            return FALSE;
        }
    }
    // The list belongs to this function and is freed on every way out. The highlight is taken off
    // before the loop, while none of the picked objects has been deleted by this command.
    std::unique_ptr<CQVDrwList> selected(doc.GetSelected());
    doc.HighlightList(selected.get(), FALSE);
    if (!gd->m_pGraph)
        return FALSE;
    const QVPoint2<double> ll = gd->m_pGraph->GetLowerLeftPt();
    const QVPoint2<double> ur = gd->m_pGraph->GetUpperRightPt();
    const CQVDrawStyle& style = doc.GetGraphicSetting()->m_DrawStyle[c.styleIndex];

    BOOL changed = FALSE;
    CQVGeometryTool tool;
    for (POSITION pos = selected->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* picked = selected->GetNext(pos);
        // Classes derived from CQVLine pass this test, so a soil nail can be turned into a
        // retaining wall, for instance. Arcs and other shapes that are not lines are left alone.
        if (picked->IsKindOf(c.target) || !picked->IsKindOf(RUNTIME_CLASS(CQVLine)))
            continue;
        // A locked line bounds soil areas: it stays, as erase keeps it.
        if (picked->GetLock())
            continue;
        // Works on a copy holding just the line part of the picked object. The frame test and the
        // new object use this copy, which stays valid after the picked line is deleted.
        CQVLine line;
        line = *static_cast<CQVLine*>(picked);
        // A line wholly outside the frame is kept: nothing would replace it.
        if (!tool.IsCurveInsideFrame(ll, ur, &line))
            continue;

        T made;
        CQVDrwGeneral* result = &made;
        if constexpr (std::is_same_v<T, CQVSoilAnchor>)
        {
            QVPoint2<double> head, tail;
            line.GetStartPoint(&head);
            line.GetEndPoint(&tail);
            // The head of an anchor is its higher end, whichever way the line was drawn. A level
            // line keeps its drawn direction.
            if (head.y < tail.y)
                std::swap(head, tail);
            const SoilAnchorType rec = SkarvelLookup(gd->m_pSoilAnchorTypes, gd->m_nCurSoilAnchorType);
            // The drawn line gives only the head and the direction; the lengths come from the
            // type. With a head at (0, 10), a tail at (4, 7), free length 5 and anchored length 3,
            // the unit vector is (0.8, -0.6), the free part ends at (4, 7) and the anchor at (6.4,
            // 5.2), beyond the drawn tail.
            const double angle = tool.DirectionAngle(head, tail);
            const QVPoint2<double> u(std::cos(angle), std::sin(angle));
            made.SetStartPt(head);
            made.SetIntersectPt(QVPoint2<double>(head.x + rec.dFreeLength * u.x, head.y + rec.dFreeLength * u.y));
            const double total = rec.dFreeLength + rec.dAnchoredLength;
            made.SetEndPt(QVPoint2<double>(head.x + total * u.x, head.y + total * u.y));
            const CQVDrawStyle& anchored = doc.GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_ANCHOR_ANCHORED];
            made.SetFreeLineColor(style.m_crColor);
            made.SetFreeLineThickness(style.m_fWidth);
            made.SetAnchorLineColor(anchored.m_crColor);
            made.SetAnchorLineThickness(anchored.m_fWidth);
        }
        else
            made = line;

        // Through the hook: a slope object picked leaves its role list.
        if (!doc.OnObjectChanged(OC_DELETE, picked, nullptr))
            continue;
        // Only reached when the hook agreed. It must be asked first, because it takes the object
        // out of its role list, and its refusal, as for a line bounding a live soil area, has to
        // leave the line in place with nothing made from it.
        picked->Delete();
        if constexpr (std::is_same_v<T, CQVOutLine>)
        {
            // The builder makes the segments, their names, styles and list
            // entries, and the soil areas.
            QVPoint2<double> a, b;
            line.GetStartPoint(&a);
            line.GetEndPoint(&b);
            POSITION v = doc.GetFirstViewPosition();
            // The builder gets the document's first view, or null when the document has none or
            // that view is of another class.
            CQVSoilAreaBuilder builder(&doc, v ? dynamic_cast<CQVView*>(doc.GetNextView(v)) : nullptr);
            builder.RebuildSoilAreas(a, b);
            changed = TRUE;
            continue;
        }

        doc.AssignProperty(result);
        // Counted only now, after every test that can skip a line, so skipped lines leave no gaps
        // in the numbering. A counter at 2 names the next soil nail "土钉3".
        const int number = gd->*c.counter + 1;
        gd->*c.counter = number;
        CString name;
        name.Format("%s%d", SkarvelLoadString(c.nameID).GetString(), number);
        result->SetName(name);
        // An anchor got a colour and thickness for each of its two parts above, so the single
        // style is not laid over them.
        if constexpr (!std::is_same_v<T, CQVSoilAnchor>)
        {
            result->SetColor(style.m_crColor, 1);
            result->SetThickness(style.m_fWidth);
        }
        // The type numbers go into the object itself, which is also what result points to, and
        // must be set before InsertModelObject takes it as the template.
        if constexpr (std::is_same_v<T, CQVSoilNail>)
            made.SetSoilNailTypeNo(gd->m_nCurSoilNailType);
        if constexpr (std::is_same_v<T, CQVSoilAnchor>)
            made.SetSoilAnchorTypeNo(gd->m_nCurSoilAnchorType);
        if constexpr (std::is_same_v<T, CQVAntiSlidePile>)
            made.SetAntiSlidePileTypeNo(gd->m_nCurAntiSlidePileType);
        if constexpr (std::is_same_v<T, CQVRetainingWall>)
            made.SetRetainingWallTypeNo(gd->m_nCurRetainingWallType);
        if constexpr (std::is_same_v<T, CQVGeoTextile>)
            made.SetGeoTextileTypeNo(gd->m_nCurGeoTextileType);
        doc.InsertModelObject(*result, gd->*c.role);
        changed = TRUE;
    }
    return changed;
}
} // namespace


// Builds one handler per kind. The snapshot is taken only if a line was really replaced, so a
// refused, cancelled or empty conversion adds no undo step.
#define SKARVEL_CONVERSION(HANDLER, CLASS, KIND, NAME, COUNTER, STYLE, ROLE)                                 \
    void CSkarvelDoc::HANDLER()                                                                              \
    {                                                                                                        \
        const Conversion c = {RUNTIME_CLASS(CLASS), KIND, NAME, &CSkarvelGraphicData::COUNTER, STYLE, &CSkarvelGraphicData::ROLE}; \
        if (ConvertLines<CLASS>(*this, c))                                                                   \
            TakeUndoSnapshot();                                                                              \
    }

SKARVEL_CONVERSION(OnConvertToOutLine, CQVOutLine, SKARVEL_KIND_SOIL, IDS_SKARVEL_NAME_OUTLINE, m_nOutLineCount,
                   SKARVEL_STYLE_OUTLINE, m_pOutLineList)
SKARVEL_CONVERSION(OnConvertToWaterLevelLine, CQVWaterLevelLine, -1, IDS_SKARVEL_NAME_WATERLEVEL,
                   m_nWaterLevelLineCount, SKARVEL_STYLE_WATERLEVEL, m_pWaterLevelLineList)
SKARVEL_CONVERSION(OnConvertToSoilNail, CQVSoilNail, SKARVEL_KIND_SOILNAIL, IDS_SKARVEL_NAME_SOILNAIL,
                   m_nSoilNailCount, SKARVEL_STYLE_SOILNAIL, m_pSoilNailList)
SKARVEL_CONVERSION(OnConvertToSoilAnchor, CQVSoilAnchor, SKARVEL_KIND_SOILANCHOR, IDS_SKARVEL_NAME_SOILANCHOR,
                   m_nSoilAnchorCount, SKARVEL_STYLE_ANCHOR_FREE, m_pSoilAnchorList)
SKARVEL_CONVERSION(OnConvertToAntiSlidePile, CQVAntiSlidePile, SKARVEL_KIND_ANTISLIDEPILE,
                   IDS_SKARVEL_NAME_ANTISLIDEPILE, m_nAntiSlidePileCount, SKARVEL_STYLE_ANTISLIDEPILE,
                   m_pAntiSlidePileList)
SKARVEL_CONVERSION(OnConvertToRetainingWall, CQVRetainingWall, SKARVEL_KIND_RETAININGWALL,
                   IDS_SKARVEL_NAME_RETAININGWALL, m_nRetainingWallCount, SKARVEL_STYLE_RETAININGWALL,
                   m_pRetainingWallList)
SKARVEL_CONVERSION(OnConvertToGeoTextile, CQVGeoTextile, SKARVEL_KIND_GEOTEXTILE, IDS_SKARVEL_NAME_GEOTEXTILE,
                   m_nGeoTextileCount, SKARVEL_STYLE_GEOTEXTILE, m_pGeoTextileList)
#undef SKARVEL_CONVERSION

// ------------------------------------------------------------------ analysis

void CSkarvelDoc::OnStabilityAnalysis()
{
    if (m_pGraphicData->m_pSoilAreaList->IsEmpty())
    {
        AfxMessageBox("请先绘制土层轮廓线!", MB_OK);
        return;
    }
    CQVSlopeAnalysis runner;
    runner.SetDocument(this);
    const int kind = m_pGraphicData->m_nSlipSurfaceKind;
    // The stage question makes sense only for a search over several stages. With one stage, or
    // with a surface that is given or follows a joint, the run starts at once with argument 1.
    if (GetTotalStages() == 1 || kind == SKARVEL_SURFACE_GIVEN_ARC || kind == SKARVEL_SURFACE_GIVEN_PLINE ||
        kind == SKARVEL_SURFACE_JOINT)
        runner.Run(1);
    else
    {
        BOOL whole = FALSE;
        if (g_pfnStageChooser(*this, &whole) != IDOK)
            return;
        // The whole process runs with argument 0, the other choice with 1. Cancelling returned
        // earlier, so the text of the last run and the undo history stay as they were.
        runner.Run(whole ? 0 : 1);
    }
    m_strLastRunText = runner.GetShownText();
    TakeChangedUndoSnapshot();
}

void CSkarvelDoc::OnPushForce()
{
    // The thrust is computed along a surface the user has drawn, so at least one arc, polyline or
    // structural plane must exist before the dialog is worth showing.
    if (m_pGraphicData->m_pCustomArcList->IsEmpty() && m_pGraphicData->m_pCustomPLineList->IsEmpty() &&
        m_pGraphicData->m_pJointPLineList->IsEmpty())
    {
        AfxMessageBox("没有自定义滑动面，请先绘制!", MB_OK);
        return;
    }
    if (g_pfnPushForceChooser(*this) != IDOK)
        return;
    CQVSlopeAnalysis runner;
    runner.SetDocument(this);
    runner.RunPushForce();
    // The dialog stores the surface and the factor in the graphic data.
    TakeChangedUndoSnapshot();
}
