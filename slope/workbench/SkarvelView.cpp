#include "SkarvelView.h"

#include "QVAnalysisSettingDlg.h"
#include "QVGeometry.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"

IMPLEMENT_DYNCREATE(CSkarvelView, CQVView)

BEGIN_MESSAGE_MAP(CSkarvelView, CQVView)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_COMMAND(ID_SKARVEL_DRAW_OUTLINE, &CSkarvelView::OnDrawOutLine)
    ON_COMMAND(ID_SKARVEL_DRAW_WATERLEVEL, &CSkarvelView::OnDrawWaterLevelLine)
    ON_COMMAND(ID_SKARVEL_DRAW_SOILNAIL, &CSkarvelView::OnDrawSoilNail)
    ON_COMMAND(ID_SKARVEL_DRAW_SOILANCHOR, &CSkarvelView::OnDrawSoilAnchor)
    ON_COMMAND(ID_SKARVEL_DRAW_ANTISLIDEPILE, &CSkarvelView::OnDrawAntiSlidePile)
    ON_COMMAND(ID_SKARVEL_DRAW_RETAININGWALL, &CSkarvelView::OnDrawRetainingWall)
    ON_COMMAND(ID_SKARVEL_DRAW_GEOTEXTILE, &CSkarvelView::OnDrawGeoTextile)
    ON_COMMAND(ID_SKARVEL_DRAW_LOAD, &CSkarvelView::OnDrawConcentrationLoad)
    ON_COMMAND(ID_SKARVEL_DRAW_STRIPLOAD, &CSkarvelView::OnDrawDistributedLoad)
    ON_COMMAND(ID_SKARVEL_DRAW_CUSTOM_SURFACE, &CSkarvelView::OnDrawCustomSlipSurface)
    ON_COMMAND(ID_SKARVEL_ANALYSIS_SETTING, &CSkarvelView::OnAnalysisSetting)
END_MESSAGE_MAP()

namespace
{
enum
{
    OSNAP_NEAREST_BIT = 0x8
};
} // namespace

CSkarvelView::CSkarvelView() = default;
CSkarvelView::~CSkarvelView() = default;

CSkarvelDoc* CSkarvelView::GetSlopeDocument() const { return dynamic_cast<CSkarvelDoc*>(GetDocument()); }

void CSkarvelView::OnInitialUpdate()
{
    CQVView::OnInitialUpdate();
    CSkarvelDoc* doc = GetSlopeDocument();
    if (!doc || doc->IsLoaded())
        return;
    // A further window on a new document (Window > New Window) finds the
    // frame made by the first: the user's frame and colours stay.
    const CSkarvelGraph* frame = doc->GetGraphicData()->m_pGraph;
    if (frame && !frame->IsDeleted())
        return;

    doc->GetGraphicData()->CreateDefaultGraph();
    doc->ZoomToExtents();
    doc->UpdateAllViews(nullptr, 1, nullptr);
    doc->ZoomToExtents();
    m_bFirstZoomPending = TRUE;

    tagQVSNAPINFO snap = doc->GetSnapInfo();
    snap.dwOSnapMode |= OSNAP_NEAREST_BIT;
    doc->SetSnapInfo(snap);

    tagQVCOLORINFO colors = doc->GetColorInfo();
    colors.fBackground[0] = colors.fBackground[1] = colors.fBackground[2] = 1.0f;
    doc->SetColorInfo(colors);

    // Process-wide, as the platform keeps it.
    g_SetFrcCoordOption(0);
}

void CSkarvelView::OnSize(UINT nType, int cx, int cy)
{
    CQVView::OnSize(nType, cx, cy);
    if (!m_bFirstZoomPending || cx <= 0 || cy <= 0)
        return;
    if (CSkarvelDoc* doc = GetSlopeDocument())
        doc->ZoomToExtents();
}

void CSkarvelView::OnPaint()
{
    // A hidden view is painted too (so captures of it are current); only
    // a paint on the screen means the user has seen this size.
    if (IsWindowVisible())
        m_bFirstZoomPending = FALSE;
    CQVView::OnPaint();
}

void CSkarvelView::OnAnalysisSetting()
{
    // One command for every slope view; while it runs, its dialog is open
    // and pressing the button again does nothing.
    static CQVAnalysisSettingAction setting;
    if (m_pCurAction == &setting)
        return;
    SaveCurCmdMsg();
    if (!setting.Init(this, m_pCurAction))
        return;
    m_pCurAction = &setting;
    CSkarvelLocalResource resources;
    setting.DoDialog();
}
