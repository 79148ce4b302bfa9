// The slope view's draw handlers: the guards of each kind first, then the
// start every command shares (the message saved for Enter, the document
// handed to the command, Init over the current command).
#include "SkarvelView.h"

#include "QVDrawDialogs.h"
#include "QVSlopeDrawActions.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialChoice.h"
#include "SkarvelModule.h"

namespace
{
enum
{
    ID_QV_DRAW_TRACTION = 42569 // the platform's strip load on picked objects
};

// The guards of a kind: its table must hold a material (else the
// material-undefined dialog), and a reinforcement's type is chosen.
BOOL MayDraw(CSkarvelDoc* doc, int kind)
{
    if (!doc || !SkarvelCheckMaterialDefined(*doc, kind))
        return FALSE;
    return kind == SKARVEL_KIND_SOIL || SkarvelChooseType(*doc, kind) == IDOK;
}
} // namespace

// Each command object is shared by every slope view (the platform's rule
// for commands bound to one view at a time).
#define SKARVEL_DRAW_HANDLER(HANDLER, ACTION, KIND)                                                              \
    void CSkarvelView::HANDLER()                                                                                 \
    {                                                                                                            \
        CSkarvelDoc* doc = GetSlopeDocument();                                                                   \
        if (!MayDraw(doc, KIND))                                                                                 \
            return;                                                                                              \
        static ACTION action;                                                                                    \
        action.SetDocument(doc);                                                                                 \
        StartCommand(&action);                                                                                   \
    }

SKARVEL_DRAW_HANDLER(OnDrawOutLine, CQVDrawOutLineAction, SKARVEL_KIND_SOIL)
SKARVEL_DRAW_HANDLER(OnDrawSoilNail, CQVDrawSoilNailAction, SKARVEL_KIND_SOILNAIL)
SKARVEL_DRAW_HANDLER(OnDrawSoilAnchor, CQVDrawSoilAnchorAction, SKARVEL_KIND_SOILANCHOR)
SKARVEL_DRAW_HANDLER(OnDrawAntiSlidePile, CQVDrawAntiSlidePileAction, SKARVEL_KIND_ANTISLIDEPILE)
SKARVEL_DRAW_HANDLER(OnDrawRetainingWall, CQVDrawRetainingWallAction, SKARVEL_KIND_RETAININGWALL)
SKARVEL_DRAW_HANDLER(OnDrawGeoTextile, CQVDrawGeoTextileAction, SKARVEL_KIND_GEOTEXTILE)
#undef SKARVEL_DRAW_HANDLER

void CSkarvelView::OnDrawWaterLevelLine()
{
    CSkarvelDoc* doc = GetSlopeDocument();
    if (!doc)
        return;
    static CQVDrawWaterLevelLineAction action;
    action.SetDocument(doc);
    StartCommand(&action);
}

void CSkarvelView::OnDrawConcentrationLoad()
{
    CSkarvelDoc* doc = GetSlopeDocument();
    if (!doc)
        return;
    {
        CSkarvelLocalResource resources;
        CQVConcentrationLoadDlg dlg;
        dlg.SetDocument(doc);
        if (dlg.DoModal() != IDOK)
            return;
    }
    static CQVDrawConcentrationLoadAction action;
    action.SetDocument(doc);
    const CSkarvelGraphicData* gd = doc->GetGraphicData();
    action.SetLoad(gd->m_nLoadDirection, gd->m_dLoadMagnitude);
    StartCommand(&action);
}

void CSkarvelView::OnDrawDistributedLoad()
{
    CSkarvelDoc* doc = GetSlopeDocument();
    POSITION pos = doc ? doc->GetFirstViewPosition() : nullptr;
    if (CView* first = pos ? doc->GetNextView(pos) : nullptr)
        first->SendMessage(WM_COMMAND, ID_QV_DRAW_TRACTION, 0);
}

void CSkarvelView::OnDrawCustomSlipSurface()
{
    CSkarvelDoc* doc = GetSlopeDocument();
    if (!doc)
        return;
    {
        CSkarvelLocalResource resources;
        CQVCustomSlipSurfaceDlg dlg;
        dlg.SetDocument(doc);
        if (dlg.DoModal() != IDOK)
            return;
    }
    switch (doc->GetGraphicData()->m_nCustomSurfaceKind)
    {
    case 0:
    {
        // The platform arc command takes its document from the view.
        static CQVDrawSlideArcAction arc;
        StartCommand(&arc);
        break;
    }
    case 1:
    {
        static CQVDrawPLineAction pline;
        pline.SetDocument(doc);
        StartCommand(&pline);
        break;
    }
    case 2:
    {
        static CQVDrawJointPLineAction joint;
        joint.SetDocument(doc);
        StartCommand(&joint);
        break;
    }
    default:
        break;
    }
}
