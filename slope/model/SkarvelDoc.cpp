// CSkarvelDoc: construction, ownership of the graphic data and setting, the
// archive frame, the frame customisation and the command map.
#include "SkarvelDoc.h"

#include <cstdio>
#include <memory>

#include "fw_archive.h"
#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_shell.h"
#include "fw_view.h"
#include "fw_winmsg.h"

#include "QVCmdView.h"
#include "QVMainFrame.h"
#include "QVPlane.h"
#include "QVRunDialogs.h"
#include "QVSlopeOutlookBar.h"
#include "QVView.h"
#include "QVWordReport.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelMaterialDlg.h"
#include "SkarvelModule.h"
#include "QVOwnedRead.h"

IMPLEMENT_DYNCREATE(CSkarvelDoc, CQVDoc)

BEGIN_MESSAGE_MAP(CSkarvelDoc, CQVDoc)
    ON_COMMAND(ID_SKARVEL_BASIC_SETTING, &CSkarvelDoc::OnBasicSetting)
    ON_COMMAND(ID_SKARVEL_STAGE_SETTING, &CSkarvelDoc::OnStageSetting)
    ON_COMMAND(ID_SKARVEL_GRID_AND_SNAP, &CSkarvelDoc::OnGridAndSnap)
    ON_COMMAND(ID_SKARVEL_OBJECT_SNAP, &CSkarvelDoc::OnObjectSnap)
    ON_COMMAND(ID_SKARVEL_DEFINE_SOIL, &CSkarvelDoc::OnDefineSoilLayer)
    ON_COMMAND(ID_SKARVEL_DEFINE_SOILNAIL, &CSkarvelDoc::OnDefineSoilNail)
    ON_COMMAND(ID_SKARVEL_DEFINE_SOILANCHOR, &CSkarvelDoc::OnDefineSoilAnchor)
    ON_COMMAND(ID_SKARVEL_DEFINE_ANTISLIDEPILE, &CSkarvelDoc::OnDefineAntiSlidePile)
    ON_COMMAND(ID_SKARVEL_DEFINE_RETAININGWALL, &CSkarvelDoc::OnDefineRetainingWall)
    ON_COMMAND(ID_SKARVEL_DEFINE_GEOTEXTILE, &CSkarvelDoc::OnDefineGeoTextile)
    ON_COMMAND(ID_SKARVEL_CONVERT_OUTLINE, &CSkarvelDoc::OnConvertToOutLine)
    ON_COMMAND(ID_SKARVEL_CONVERT_WATERLEVEL, &CSkarvelDoc::OnConvertToWaterLevelLine)
    ON_COMMAND(ID_SKARVEL_CONVERT_SOILNAIL, &CSkarvelDoc::OnConvertToSoilNail)
    ON_COMMAND(ID_SKARVEL_CONVERT_SOILANCHOR, &CSkarvelDoc::OnConvertToSoilAnchor)
    ON_COMMAND(ID_SKARVEL_CONVERT_ANTISLIDEPILE, &CSkarvelDoc::OnConvertToAntiSlidePile)
    ON_COMMAND(ID_SKARVEL_CONVERT_RETAININGWALL, &CSkarvelDoc::OnConvertToRetainingWall)
    ON_COMMAND(ID_SKARVEL_CONVERT_GEOTEXTILE, &CSkarvelDoc::OnConvertToGeoTextile)
    ON_COMMAND(ID_SKARVEL_NOTHING, &CSkarvelDoc::OnNothing)
    ON_COMMAND(ID_SKARVEL_STABILITY, &CSkarvelDoc::OnStabilityAnalysis)
    ON_COMMAND(ID_SKARVEL_PUSHFORCE, &CSkarvelDoc::OnPushForce)
    ON_COMMAND(ID_SKARVEL_REPORT, &CSkarvelDoc::OnCalculationReport)
END_MESSAGE_MAP()

namespace
{
enum
{
    SKARVEL_DOC_ICON = 800,
    // Platform commands the slope document's own buttons stand for.
    ID_QV_STAGE_SETTING = 42753,
    ID_QV_GRID_AND_SNAP = 42861,
    ID_QV_OBJECT_SNAP = 42862,
    ID_QV_ZOOM = 42528
};
} // namespace

CSkarvelDoc::CSkarvelDoc()
    : m_pOutlookBar(nullptr), m_pGraphicSetting(new CSkarvelGraphicSetting), m_pGraphicData(new CSkarvelGraphicData),
      m_bLoaded(0), m_bFrameRebuilt(FALSE)
{
    m_pGraphicData->m_pDocument = this;
}

CSkarvelDoc::~CSkarvelDoc()
{
    // Each window leaves the list as it is destroyed.
    const std::vector<CQVResultDlg*> open = m_ResultWindows;
    for (CQVResultDlg* dlg : open)
        dlg->DestroyWindow();
    m_ResultWindows.clear();
    delete m_pGraphicSetting;
    m_pGraphicSetting = nullptr;
    delete m_pGraphicData;
    m_pGraphicData = nullptr;
}

void CSkarvelDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ForgetDeletedObjects();
        CQVDoc::Serialize(ar);
        ar.WriteObject(m_pGraphicData);
        ar.WriteObject(m_pGraphicSetting);
        return;
    }

    CQVDoc::Serialize(ar);
    ar.m_pDocument = this;
    // Both objects are read whole before either member is replaced, so a
    // damaged archive (the framework's exception) leaves the members valid
    // and never freed twice. The graphic data resolves its ids through the
    // archive's document.
    std::unique_ptr<CObject> data(QVReadOwnedObject(ar, RUNTIME_CLASS(CSkarvelGraphicData)));
    if (!data)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);
    std::unique_ptr<CObject> setting(QVReadOwnedObject(ar, RUNTIME_CLASS(CSkarvelGraphicSetting)));
    if (!setting)
        AfxThrowArchiveException(CArchiveException::badClass, ar.m_strFileName);

    delete m_pGraphicData;
    m_pGraphicData = static_cast<CSkarvelGraphicData*>(data.release());
    m_pGraphicData->m_pDocument = this;
    delete m_pGraphicSetting;
    m_pGraphicSetting = static_cast<CSkarvelGraphicSetting*>(setting.release());
    if (m_pGraphicData->m_pGraph)
        m_pGraphicData->m_pGraph->SetDocument(this);
    // A file that names no chart frame (or a damaged id) gets the default
    // frame, built from the setting just read.
    m_bFrameRebuilt = !m_pGraphicData->m_pGraph;
    if (m_bFrameRebuilt)
        m_pGraphicData->CreateDefaultGraph();
    // The soil areas' outlines as polygons: a file holds only their curves,
    // and the region tests of the analysis and the builder read polygons,
    // with or without a view that drew them.
    for (POSITION pos = m_pGraphicData->m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* area = m_pGraphicData->m_pSoilAreaList->GetNext(pos);
        CQVPointArray unused;
        if (area->IsKindOf(RUNTIME_CLASS(CQVPlane)))
            area->ConvertToPoints(unused, 30);
    }
    m_bLoaded = 1;
}

BOOL CSkarvelDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    m_bFrameRebuilt = FALSE;
    if (!CQVDoc::OnOpenDocument(lpszPathName))
        return FALSE;
    if (m_bFrameRebuilt)
        SetModifiedFlag(TRUE);
    return TRUE;
}

void CSkarvelDoc::AddResultWindow(CQVResultDlg* pDlg)
{
    if (pDlg)
        m_ResultWindows.push_back(pDlg);
}

void CSkarvelDoc::ForgetResultWindow(CQVResultDlg* pDlg)
{
    for (auto it = m_ResultWindows.begin(); it != m_ResultWindows.end(); ++it)
        if (*it == pDlg)
        {
            m_ResultWindows.erase(it);
            return;
        }
}

void CSkarvelDoc::DeleteContents()
{
    if (m_pGraphicData)
        m_pGraphicData->Clear();
    CQVDoc::DeleteContents();
}

BOOL CSkarvelDoc::OnNewDocument() { return CQVDoc::OnNewDocument() ? TRUE : FALSE; }

UINT CSkarvelDoc::GetDocIconID() { return SKARVEL_DOC_ICON; }

BOOL CSkarvelDoc::CustomizeMainFrame(int bActivate, CQVMainFrame* pFrame)
{
    if (!pFrame)
        return TRUE;
    if (bActivate)
    {
        // The platform's five bars make way for the module's Outlook bar.
        pFrame->ShowControlBar(pFrame->GetWorkspaceBar(), FALSE, FALSE);
        pFrame->ShowControlBar(pFrame->GetCmdPane(), FALSE, FALSE);
        pFrame->ShowControlBar(pFrame->GetDrawBar(), FALSE, FALSE);
        pFrame->ShowControlBar(pFrame->GetModifyBar(), FALSE, FALSE);
        pFrame->ShowControlBar(pFrame->GetPropertyBar(), FALSE, FALSE);
        CreateOutlookBar(pFrame, 0); // a failed bar still lets the layout be restored
        pFrame->LoadBarState(SKARVEL_BAR_STATE_SECTION);
    }
    else
    {
        pFrame->SaveBarState(SKARVEL_BAR_STATE_SECTION);
        RemoveOutlookBar(pFrame);
    }
    return TRUE;
}

BOOL CSkarvelDoc::RegisterTypes(CComboBox*) { return TRUE; }

BOOL CSkarvelDoc::CreateOutlookBar(CQVMainFrame* pFrame, int)
{
    if (m_pOutlookBar)
        return TRUE;
    m_pOutlookBar = new CQVSlopeOutlookBar;
    m_pOutlookBar->SetDocument(this);
    if (!pFrame || !m_pOutlookBar->Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT |
                                                      CBRS_HIDE_INPLACE, 1))
        return FALSE; // the bar object stays until the next removal
    m_pOutlookBar->InitPages(GetTotalStages());
    return TRUE;
}

void CSkarvelDoc::RemoveOutlookBar(CQVMainFrame*)
{
    if (!m_pOutlookBar)
        return;
    // The bar's buttons go through the event queue: the click that brought
    // us here may still be running.
    if (m_pOutlookBar->GetSafeHwnd())
        m_pOutlookBar->DestroyWindow();
    delete m_pOutlookBar;
    m_pOutlookBar = nullptr;
}

void CSkarvelDoc::ZoomToExtents()
{
    // The zoom's option comes through the command window: without one that
    // can take it, a started zoom would stay the view's current command.
    CQVCmdView* cmd = GetCommandView();
    POSITION pos = GetFirstViewPosition();
    CView* view = pos ? GetNextView(pos) : nullptr;
    if (!view || !view->GetSafeHwnd() || !cmd || !cmd->GetSafeHwnd())
        return;
    view->SendMessage(WM_COMMAND, ID_QV_ZOOM, 0);
    cmd->SendMessage(WM_CHAR, 'e', 0);
    cmd->SendMessage(WM_CHAR, 13, 0);
}

void CSkarvelDoc::ForwardToFirstView(UINT nCommandID)
{
    POSITION pos = GetFirstViewPosition();
    if (CView* view = pos ? GetNextView(pos) : nullptr)
        view->SendMessage(WM_COMMAND, nCommandID, 0);
}

// OnBasicSetting: SkarvelSettingPages.cpp.

void CSkarvelDoc::OnStageSetting() { ForwardToFirstView(ID_QV_STAGE_SETTING); }
void CSkarvelDoc::OnGridAndSnap() { ForwardToFirstView(ID_QV_GRID_AND_SNAP); }
void CSkarvelDoc::OnObjectSnap() { ForwardToFirstView(ID_QV_OBJECT_SNAP); }

// The material libraries: the dialog writes the table itself; one undo
// snapshot after OK.
void CSkarvelDoc::OnDefineSoilLayer() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_SOIL); }
void CSkarvelDoc::OnDefineSoilNail() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_SOILNAIL); }
void CSkarvelDoc::OnDefineSoilAnchor() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_SOILANCHOR); }
void CSkarvelDoc::OnDefineAntiSlidePile() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_ANTISLIDEPILE); }
void CSkarvelDoc::OnDefineRetainingWall() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_RETAININGWALL); }
void CSkarvelDoc::OnDefineGeoTextile() { SkarvelRunMaterialDialog(*this, SKARVEL_MAT_GEOTEXTILE); }

void CSkarvelDoc::OnNothing() {}

void CSkarvelDoc::OnCalculationReport()
{
    // The picture goes where the profile puts drive C; its result is not
    // checked, the report then has no picture.
    POSITION pos = GetFirstViewPosition();
    if (CQVView* view = dynamic_cast<CQVView*>(pos ? GetNextView(pos) : nullptr))
    {
        // A fresh profile has no drive folder yet: the picture makes it.
        const CString picture = AfxResolveDrivePath("C:\\ScreenPic.bmp");
        AfxCreateFolderOf(picture);
        view->SaveScreenToBMPFile(picture);
    }
    // A report that fails in any way says so once, with its path; the old
    // report stays, and the picture file goes in every case.
    BOOL written = FALSE;
    try
    {
        CQVWordReport report;
        report.m_pDoc = this;
        written = report.WriteReport();
    }
    catch (...)
    {
        written = FALSE;
    }
    std::remove(AfxResolveDrivePath("C:\\ScreenPic.bmp"));
    if (written)
    {
        // Where the report is, in every case: a desktop without a program
        // for .docx (or one that fails later, on its own) shows nothing.
        const CString path = CQVWordReport::ReportPath();
        const BOOL opened = CQVWordReport::s_Open && (intptr_t)CQVWordReport::s_Open(path) > 32;
        CString line;
        line.Format(opened ? "计算报告已写入：%s" : "没有能打开计算报告的程序，报告已写入：%s", path.GetString());
        // The slope layout hides its command window: a line there would
        // tell nobody that the report did not open.
        CWnd* pCommand = GetCommandView();
        const BOOL shown = pCommand && pCommand->GetSafeHwnd() && pCommand->IsWindowVisible();
        if (pCommand)
            Prompt(line);
        if (!opened && !shown)
            AfxMessageBox(line, MB_OK | MB_ICONINFORMATION);
    }
    else
    {
        CString message;
        message.Format(SkarvelLoadString(IDS_SKARVEL_REPORT_FAILED), CQVWordReport::ReportPath().GetString());
        AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
    }
}

// UpdateDistributedLoads: SkarvelDocLoads.cpp.
