/*
 * Two property pages that edit a chart frame and one or several axes. Each copies the object's
 * values into its members when the dialog opens, gathers the controls again when the page loses
 * activation, and writes the members back in UpdateObject, which OnApply calls. The initialised
 * flag keeps a page that was never opened from writing its zeros into the object, and a lock on
 * the object blocks the write. The frame page refuses corners that are out of order; the axis page
 * can edit a whole list and then leaves coordinates flagged as blank untouched.
 */
#include "SkarvelChartPages.h"

#include <cstring>

#include "QVAxis.h"
#include "QVDoc.h"
#include "QVGeometry.h"
#include "QVPageUtil.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "fw_msgbox.h"

namespace
{
enum
{
    IDS_QV_OBJECT_LOCKED = 40005 // "警告：对象已锁定，几何属性无法修改!"
};
const char kXOrder[] = "警告：图框左下角X坐标大于等于右上角X坐标!";
const char kYOrder[] = "警告：图框左下角Y坐标大于等于右上角Y坐标!";

// Gives null both when no document is active and when the active one is of another type, so
// callers must test the result.
CSkarvelDoc* ActiveSlopeDoc() { return dynamic_cast<CSkarvelDoc*>(g_GetActiveDocument()); }

bool HasAny(const CQVDrwList* list) { return list && !list->IsEmpty(); }

void ShowLocked() { AfxMessageBox(IDS_QV_OBJECT_LOCKED, MB_OK | MB_ICONINFORMATION); }
} // namespace

// ================================================================ chart frame

IMPLEMENT_DYNCREATE(CQVSlopeGraphPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVSlopeGraphPropertyPage, CPropertyPage)
ON_CONTROL(EN_CHANGE, 4000, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4001, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4002, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4003, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4036, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4037, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4038, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4039, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4040, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4041, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4042, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 4043, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(BN_CLICKED, 4044, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(BN_CLICKED, 4021, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(BN_CLICKED, 4031, &CQVSlopeGraphPropertyPage::OnModified)
ON_CONTROL(BN_CLICKED, 4045, &CQVSlopeGraphPropertyPage::OnModified)
END_MESSAGE_MAP()

CQVSlopeGraphPropertyPage::CQVSlopeGraphPropertyPage()
    : CPropertyPage(IDD), m_dLowerLeftY(0), m_dLowerLeftX(0), m_dUpperRightX(0), m_dUpperRightY(0), m_dTitleHeight(0),
      m_dTickLabelHeight(0), m_dMajorTickLength(0), m_dMinorTickLength(0), m_dTitleOffset(0), m_dTickLabelOffset(0),
      m_bShowMajorTicks(FALSE), m_bShowMinorTicks(FALSE), m_bShowMajorLabels(FALSE), m_bShowMinorLabels(FALSE),
      m_pFrame(nullptr), m_pGraphicSetting(nullptr), m_bInitialised(FALSE), m_bLockWarned(FALSE)
{
}

// The edits are exchanged with the members here, but the four check boxes are only attached to
// their button objects. Their states are moved by hand: SetCheck in OnInitDialog, GetCheck in
// OnKillActive.
void CQVSlopeGraphPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 4044, m_ShowMajorTicks);
    DDX_Control(pDX, 4021, m_ShowMinorTicks);
    DDX_Control(pDX, 4031, m_ShowMajorLabels);
    DDX_Control(pDX, 4045, m_ShowMinorLabels);
    DDX_Text_Fix(pDX, 4002, m_dLowerLeftY);
    DDX_Text_Fix(pDX, 4000, m_dLowerLeftX);
    DDX_Text_Fix(pDX, 4001, m_dUpperRightX);
    DDX_Text_Fix(pDX, 4003, m_dUpperRightY);
    DDX_Text_Fix(pDX, 4036, m_strXTitle);
    DDX_Text_Fix(pDX, 4037, m_strYTitle);
    DDX_Text_Fix(pDX, 4038, m_dTitleHeight);
    DDX_Text_Fix(pDX, 4039, m_dTickLabelHeight);
    DDX_Text_Fix(pDX, 4040, m_dMajorTickLength);
    DDX_Text_Fix(pDX, 4041, m_dMinorTickLength);
    DDX_Text_Fix(pDX, 4043, m_dTitleOffset);
    DDX_Text_Fix(pDX, 4042, m_dTickLabelOffset);
}

// The base call comes first because it runs DoDataExchange, which attaches the check boxes that
// SetCheck needs later. The frame's values are then read into the members, and UpdateData(FALSE)
// puts them into the edits.
BOOL CQVSlopeGraphPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // Set even when there is no frame: it records only that the dialog exists. Pages of a sheet
    // are created when first shown, so an unvisited page still holds the zeros of its constructor.
    m_bInitialised = TRUE;
    if (!m_pFrame)
        return TRUE;
    m_dLowerLeftX = m_pFrame->GetLowerLeftPt().x;
    m_dLowerLeftY = m_pFrame->GetLowerLeftPt().y;
    m_dUpperRightX = m_pFrame->GetUpperRightPt().x;
    m_dUpperRightY = m_pFrame->GetUpperRightPt().y;
    m_strXTitle = m_pFrame->GetXTitle();
    m_strYTitle = m_pFrame->GetYTitle();
    m_dTitleHeight = m_pFrame->GetTitleHeight();
    m_dTickLabelHeight = m_pFrame->GetTickLabelHeight();
    m_dMajorTickLength = m_pFrame->GetMajorTickLength();
    m_dMinorTickLength = m_pFrame->GetMinorTickLength();
    m_dTitleOffset = m_pFrame->GetTitleOffset();
    m_dTickLabelOffset = m_pFrame->GetTickLabelOffset();
    m_bShowMajorTicks = m_pFrame->GetShowMajorTicks();
    m_bShowMinorTicks = m_pFrame->GetShowMinorTicks();
    m_bShowMajorLabels = m_pFrame->GetShowMajorTickLabels();
    m_bShowMinorLabels = m_pFrame->GetShowMinorTickLabels();
    m_ShowMajorTicks.SetCheck(m_bShowMajorTicks ? BST_CHECKED : BST_UNCHECKED);
    m_ShowMinorTicks.SetCheck(m_bShowMinorTicks ? BST_CHECKED : BST_UNCHECKED);
    m_ShowMajorLabels.SetCheck(m_bShowMajorLabels ? BST_CHECKED : BST_UNCHECKED);
    m_ShowMinorLabels.SetCheck(m_bShowMinorLabels ? BST_CHECKED : BST_UNCHECKED);
    UpdateData(FALSE);
    // The frame is resized only while the model has nothing drawn in it
    // (slip surfaces and soil areas do not count).
    CSkarvelDoc* doc = ActiveSlopeDoc();
    if (CSkarvelGraphicData* gd = doc ? doc->GetGraphicData() : nullptr)
    {
        if (HasAny(gd->m_pOutLineList) || HasAny(gd->m_pWaterLevelLineList) || HasAny(gd->m_pSoilNailList) ||
            HasAny(gd->m_pSoilAnchorList) || HasAny(gd->m_pAntiSlidePileList) || HasAny(gd->m_pRetainingWallList) ||
            HasAny(gd->m_pGeoTextileList) || HasAny(gd->m_pConcentrationLoadList))
        {
            // Only the four corner edits are disabled. Titles, heights, ticks and offsets can
            // still be changed once the model has content.
            for (int id : {4000, 4002, 4001, 4003})
                if (CWnd* w = GetDlgItem(id))
                    w->EnableWindow(FALSE);
        }
    }
    return TRUE;
}

// The check boxes are read here because DoDataExchange does not carry their states. The base call
// then does the same for the edits through UpdateData(TRUE) and refuses to leave the page if that
// fails. A sheet deactivates the page before applying it, so OnApply finds current members.
BOOL CQVSlopeGraphPropertyPage::OnKillActive()
{
    m_bShowMajorTicks = m_ShowMajorTicks.GetCheck() == BST_CHECKED;
    m_bShowMinorTicks = m_ShowMinorTicks.GetCheck() == BST_CHECKED;
    m_bShowMajorLabels = m_ShowMajorLabels.GetCheck() == BST_CHECKED;
    m_bShowMinorLabels = m_ShowMinorLabels.GetCheck() == BST_CHECKED;
    return CPropertyPage::OnKillActive();
}

BOOL CQVSlopeGraphPropertyPage::OnSetActive() { return CPropertyPage::OnSetActive(); }

BOOL CQVSlopeGraphPropertyPage::OnApply()
{
    // Corners out of order keep the sheet open on this page: the message
    // shows once and nothing typed is lost.
    if (!UpdateObject())
        return FALSE;
    // Reached only after the values were accepted; a refused page keeps its modified mark.
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

// Writes the members to the frame and to the document's stored graph settings. FALSE is returned
// only for corners out of order, and both checks stand before the first write, so a refusal leaves
// frame and settings as they were. A page without a frame, one never opened and a locked frame
// return TRUE with nothing written, which lets the sheet close.
BOOL CQVSlopeGraphPropertyPage::UpdateObject()
{
    if (!m_bInitialised || !m_pFrame)
        return TRUE;
    if (m_pFrame->GetLock())
    {
        // OK writes twice (the sheet's apply, then the end of the sheet).
        if (!m_bLockWarned)
        {
            m_bLockWarned = TRUE;
            ShowLocked();
        }
        return TRUE;
    }
    // Written as a negated "less than" so that equal corners are refused too, as is a value that
    // is not a number: 5 and 5 would give a frame without width.
    if (!(m_dLowerLeftX < m_dUpperRightX))
    {
        AfxMessageBox(kXOrder, MB_OK);
        return FALSE;
    }
    if (!(m_dLowerLeftY < m_dUpperRightY))
    {
        AfxMessageBox(kYOrder, MB_OK);
        return FALSE;
    }
    CSkarvelDoc* doc = ActiveSlopeDoc();
    // With no slope document active, the frame's own document is used; if that is null as well,
    // the settings are skipped and only the frame is changed.
    if (!doc)
        doc = m_pFrame->GetDocument();
    m_pGraphicSetting = doc ? doc->GetGraphicSetting() : nullptr;
    if (m_pGraphicSetting)
    {
        // The corners are kept twice, in the settings and in the frame, and both copies are
        // written together so that they agree.
        GraphSetting& r = m_pGraphicSetting->m_GraphSetting;
        r.dLowerLeftX = m_dLowerLeftX;
        r.dLowerLeftY = m_dLowerLeftY;
        r.dUpperRightX = m_dUpperRightX;
        r.dUpperRightY = m_dUpperRightY;
    }
    m_pFrame->SetLowerLeftPt(QVPoint2<double>(m_dLowerLeftX, m_dLowerLeftY));
    m_pFrame->SetUpperRightPt(QVPoint2<double>(m_dUpperRightX, m_dUpperRightY));
    // The axes' start and end values follow the corners, so the scale reads in model coordinates:
    // corners at x = -10 and x = 50 give an X axis labelled from -10 to 50.
    m_pFrame->SetXStartValue(m_dLowerLeftX);
    m_pFrame->SetYStartValue(m_dLowerLeftY);
    m_pFrame->SetXEndValue(m_dUpperRightX);
    m_pFrame->SetYEndValue(m_dUpperRightY);
    m_pFrame->SetXTitle(m_strXTitle);
    m_pFrame->SetYTitle(m_strYTitle);
    // The colour of the chart object itself, so that a colour chosen on
    // the general page reaches every part of every axis.
    CSkarvelGraph* chart =
        doc && doc->GetGraphicData() && doc->GetGraphicData()->m_pGraph ? doc->GetGraphicData()->m_pGraph : m_pFrame;
    // When the document holds no chart, chart is the edited frame itself and its own colour is
    // passed on.
    m_pFrame->SetFrameColor(chart->GetColor());
    m_pFrame->SetTitleHeight(m_dTitleHeight);
    m_pFrame->SetTickLabelHeight(m_dTickLabelHeight);
    m_pFrame->SetMajorTickLength(m_dMajorTickLength);
    m_pFrame->SetMinorTickLength(m_dMinorTickLength);
    m_pFrame->SetTitleOffset(m_dTitleOffset);
    m_pFrame->SetTickLabelOffset(m_dTickLabelOffset);
    m_pFrame->ShowMajorTicks(m_bShowMajorTicks);
    m_pFrame->ShowMinorTicks(m_bShowMinorTicks);
    m_pFrame->ShowMajorTickLabels(m_bShowMajorLabels);
    m_pFrame->ShowMinorTickLabels(m_bShowMinorLabels);
    return TRUE;
}

void CQVSlopeGraphPropertyPage::OnModified() { SetModified(TRUE); }

// ================================================================ axis

IMPLEMENT_DYNCREATE(CQVAxisPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVAxisPropertyPage, CPropertyPage)
ON_CONTROL(EN_CHANGE, 1053, &CQVAxisPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 1055, &CQVAxisPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 1054, &CQVAxisPropertyPage::OnModified)
ON_CONTROL(EN_CHANGE, 1056, &CQVAxisPropertyPage::OnModified)
END_MESSAGE_MAP()

namespace
{
// The edits in the order of the blank flags: start x, start y, end x, end y.
const int kAxisIds[CQVAxisPropertyPage::B_COUNT] = {1053, 1055, 1054, 1056};
} // namespace

CQVAxisPropertyPage::CQVAxisPropertyPage()
    : CPropertyPage(IDD), m_dStartX(0), m_dStartY(0), m_dEndX(0), m_dEndY(0), m_pAxis(nullptr), m_pList(nullptr),
      m_bInitialised(FALSE), m_bMany(FALSE), m_bBlank{}, m_bLockWarned(FALSE)
{
}

// Selects the mode for one axis. It has to be called before the dialog opens, since OnInitDialog
// fills the edits from m_pAxis.
void CQVAxisPropertyPage::SetObject(CQVAxis* pAxis)
{
    m_bMany = FALSE;
    m_pList = nullptr;
    m_pAxis = pAxis;
}

// Selects the mode for several axes. Each axis is compared with the head of the list, one flag per
// coordinate, so one start x can be shared while the start y is not. The flags are cleared first
// because the page may have held another list. A null or empty list leaves m_pAxis null, and the
// dialog then opens without values.
void CQVAxisPropertyPage::SetObject(CQVDrwList* pList)
{
    m_bMany = TRUE;
    m_pList = pList;
    std::memset(m_bBlank, 0, sizeof m_bBlank);
    // The cast is unchecked, here and in the loops over the list, so the list may hold axes only.
    m_pAxis = pList && !pList->IsEmpty() ? static_cast<CQVAxis*>(pList->GetHead()) : nullptr;
    if (!m_pAxis)
        return;
    const QVPoint2<double> s0 = m_pAxis->GetStartPt(), e0 = m_pAxis->GetEndPt();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVAxis* a = static_cast<CQVAxis*>(pList->GetNext(pos));
        SetMultiDoubleFlag(m_bBlank[B_SX], s0.x, a->GetStartPt().x);
        SetMultiDoubleFlag(m_bBlank[B_SY], s0.y, a->GetStartPt().y);
        SetMultiDoubleFlag(m_bBlank[B_EX], e0.x, a->GetEndPt().x);
        SetMultiDoubleFlag(m_bBlank[B_EY], e0.y, a->GetEndPt().y);
    }
}

void CQVAxisPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1053, m_dStartX);
    DDX_Text_Fix(pDX, 1055, m_dStartY);
    DDX_Text_Fix(pDX, 1054, m_dEndX);
    DDX_Text_Fix(pDX, 1056, m_dEndY);
}

// Shows the values of the single axis or of the first in the list. The blank flags are applied
// after UpdateData(FALSE), which would otherwise write numbers over the edits again.
BOOL CQVAxisPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = TRUE;
    if (!m_pAxis)
        return TRUE;
    m_dStartX = m_pAxis->GetStartPt().x;
    m_dStartY = m_pAxis->GetStartPt().y;
    m_dEndX = m_pAxis->GetEndPt().x;
    m_dEndY = m_pAxis->GetEndPt().y;
    UpdateData(FALSE);
    for (int i = 0; i < B_COUNT; ++i)
        SetWindow_Multi(this, m_bBlank[i], kAxisIds[i]);
    return TRUE;
}

BOOL CQVAxisPropertyPage::OnSetActive()
{
    // The base version refreshes the edits from the members when the page is shown again, which
    // would fill in coordinates that are meant to stay blank.
    if (m_bMany)
        return TRUE;
    return CPropertyPage::OnSetActive();
}

// With several axes the base version is bypassed, as its data exchange knows nothing of blank
// edits. Each edit is read on its own instead, giving a value and a flag.
BOOL CQVAxisPropertyPage::OnKillActive()
{
    if (!m_bMany)
        return CPropertyPage::OnKillActive();
    // Strict reading: a text that is no number is refused, never taken as 0.
    int flags[B_COUNT] = {};
    // Values and flags are gathered in locals and copied only after all four edits were read. If
    // the third is refused, members and flags still hold their former state, and the page stays
    // active.
    double v[B_COUNT] = {m_dStartX, m_dStartY, m_dEndX, m_dEndY};
    for (int i = 0; i < B_COUNT; ++i)
        if (!GetWindow_Double(this, kAxisIds[i], flags[i], v[i]))
            return FALSE;
    std::memcpy(m_bBlank, flags, sizeof m_bBlank);
    m_dStartX = v[0];
    m_dStartY = v[1];
    m_dEndX = v[2];
    m_dEndY = v[3];
    return TRUE;
}

// The axes are changed first, then the active document is told, so that it sees the new
// coordinates. DYNAMIC_DOWNCAST gives null for a document of another class, and the notice is then
// skipped.
BOOL CQVAxisPropertyPage::OnApply()
{
    UpdateObject();
    CDocument* doc = g_GetActiveDocument();
    if (CQVDoc* qv = doc ? DYNAMIC_DOWNCAST(CQVDoc, doc) : nullptr)
    {
        if (m_bMany)
            qv->OnPropertyChanged(m_pList, 1);
        else if (m_pAxis)
            qv->OnPropertyChanged((CQVDrwGeneral*)m_pAxis, 1);
    }
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

// A single axis takes both points whole. In a list, each coordinate is written separately, and
// only where its edit was not left blank.
void CQVAxisPropertyPage::UpdateObject()
{
    if (!m_bInitialised)
        return;
    if (!m_bMany)
    {
        if (!m_pAxis)
            return;
        if (m_pAxis->GetLock())
        {
            if (!m_bLockWarned)
            {
                // The flag is never reset, so one page object shows the warning at most once,
                // however often it is applied.
                m_bLockWarned = TRUE;
                ShowLocked();
            }
            return;
        }
        m_pAxis->SetStartPt(QVPoint2<double>(m_dStartX, m_dStartY));
        m_pAxis->SetEndPt(QVPoint2<double>(m_dEndX, m_dEndY));
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVAxis* a = static_cast<CQVAxis*>(m_pList->GetNext(pos));
        // Locked axes in a selection are passed over without a message, and the others are still
        // changed.
        if (a->GetLock())
            continue;
        // The other coordinate is read back from the axis itself, so axes keep what differs
        // between them: with x typed as 5 and y blank, a start of (2, 7) becomes (5, 7) and one of
        // (3, 9) becomes (5, 9).
        if (!m_bBlank[B_SX])
            a->SetStartPt(QVPoint2<double>(m_dStartX, a->GetStartPt().y));
        if (!m_bBlank[B_SY])
            a->SetStartPt(QVPoint2<double>(a->GetStartPt().x, m_dStartY));
        if (!m_bBlank[B_EX])
            a->SetEndPt(QVPoint2<double>(m_dEndX, a->GetEndPt().y));
        if (!m_bBlank[B_EY])
            a->SetEndPt(QVPoint2<double>(a->GetEndPt().x, m_dEndY));
    }
}

void CQVAxisPropertyPage::OnModified() { SetModified(TRUE); }
