// The basic-settings sheet's two pages and the document command that runs
// the sheet.
#include "SkarvelSettingPages.h"

#include <cstdio>
#include <cstring>

#include "bcg_colorbutton.h"
#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_winapp.h"

#include "QVAnalysisSettingDlg.h"
#include "QVPageUtil.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelModule.h"

namespace
{
enum
{
    IDP_QV_OBJECT_LOCKED = 40005 // "警告：对象已锁定，几何属性无法修改!"
};

// Only tries to open the file and never looks at its content, so a file with broken lines passes
// here and is left to the loader. The restore handlers call it first, which keeps them from
// touching the page when there is nothing to load.
BOOL CanRead(const char* path)
{
    FILE* fp = std::fopen(AfxResolveDrivePath(path), "rb");
    if (!fp)
        return FALSE;
    std::fclose(fp);
    return TRUE;
}

void ReportNotSaved(const char* path)
{
    CString message;
    // The message names the resolved path, the place the write was really tried. GetString() is
    // needed because a variadic Format cannot take a CString object portably; the temporary lives
    // until the statement ends.
    message.Format(SkarvelLoadString(IDS_SKARVEL_DEFAULTS_NOT_SAVED), AfxResolveDrivePath(path).GetString());
    AfxMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
}

// Turns a CP936 field of the record into UTF-8, the reverse of the title copies in StoreFields.
// strnlen stops at the field's size, so a title that fills the field with no terminating zero is
// still read within bounds.
CString FieldText(const char* field) { return CString(FwCP936ToUtf8(std::string(field, strnlen(field, SKARVEL_GRAPH_TEXT_SIZE))).c_str()); }

// The page's values go through the graphic setting's own writer and reader,
// so the files keep one format and one rule for malformed lines. The
// setting lends its record for the call and gets it back unchanged.
class LentSetting
{
public:
    // Needs a non-null setting that outlives this object. The record and the styles are copied
    // before the caller overwrites anything, so the guard has to be constructed ahead of the first
    // store.
    explicit LentSetting(CSkarvelGraphicSetting* gs) : m_gs(gs), m_record(gs->m_GraphSetting)
    {
        for (int i = 0; i < SKARVEL_STYLE_COUNT; ++i)
            m_styles[i] = gs->m_DrawStyle[i];
    }
    // Runs at the end of the caller's block, on early exits too. Whatever the caller wants from
    // the lent setting must therefore be copied out before the closing brace. All the styles go
    // back, not just those that have a row on the page.
    ~LentSetting()
    {
        m_gs->m_GraphSetting = m_record;
        for (int i = 0; i < SKARVEL_STYLE_COUNT; ++i)
            m_gs->m_DrawStyle[i] = m_styles[i];
    }
    // A copy would restore the same setting a second time, at its own later end, and could wipe
    // out changes made in between.
    LentSetting(const LentSetting&) = delete;
    LentSetting& operator=(const LentSetting&) = delete;

private:
    CSkarvelGraphicSetting* m_gs;
    GraphSetting m_record;
    CQVDrawStyle m_styles[SKARVEL_STYLE_COUNT];
};

// Gives each object of the list one colour and one width. The list pointer must not be null; an
// empty list is simply passed over.
void Restyle(CQVDrwList* list, const CQVDrawStyle& style)
{
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = list->GetNext(pos);
        obj->SetColor(style.m_crColor, 1);
        obj->SetThickness(style.m_fWidth);
    }
}
} // namespace

// ---------------------------------------------------------------- line styles

namespace
{
// The page's rows into their styles of the setting, and back.
void StoreRows(const CSkarvelGraphicSettingDlg& p, CSkarvelGraphicSetting* gs)
{
    // Writes straight into the style array, without the outline and water-level setters that OnOK
    // uses. Both callers hold a LentSetting, so these values last only until their block ends. Row
    // 1, for example, is the soil nail, so m_fWidth[1] lands in
    // m_DrawStyle[SKARVEL_STYLE_SOILNAIL].
    for (int i = 0; i < CSkarvelGraphicSettingDlg::ROWS; ++i)
    {
        gs->m_DrawStyle[CSkarvelGraphicSettingDlg::kRows[i].nStyle].m_fWidth = p.m_fWidth[i];
        gs->m_DrawStyle[CSkarvelGraphicSettingDlg::kRows[i].nStyle].m_crColor = p.m_crColor[i];
    }
}
void TakeRows(CSkarvelGraphicSettingDlg& p, const CSkarvelGraphicSetting* gs)
{
    // Serves two sources: the document's live setting when the page opens, and the lent setting
    // after a load. It changes only the page's members; the controls need UpdateData(FALSE) and
    // ShowColors afterwards.
    for (int i = 0; i < CSkarvelGraphicSettingDlg::ROWS; ++i)
    {
        p.m_fWidth[i] = gs->m_DrawStyle[CSkarvelGraphicSettingDlg::kRows[i].nStyle].m_fWidth;
        p.m_crColor[i] = gs->m_DrawStyle[CSkarvelGraphicSettingDlg::kRows[i].nStyle].m_crColor;
    }
}
} // namespace

// The row number is also the index into m_fWidth and m_crColor, so each loop on the page follows
// this table. The control ids cannot be computed from one another: the first row has its larger id
// first, 4061 then 4060, while the others have the smaller one first. Each style appears once; a
// repeated one would let the later row overwrite the earlier.
const CSkarvelGraphicSettingDlg::Row CSkarvelGraphicSettingDlg::kRows[ROWS] = {
    {4061, 4060, SKARVEL_STYLE_OUTLINE},       {4070, 4071, SKARVEL_STYLE_SOILNAIL},
    {4072, 4073, SKARVEL_STYLE_GEOTEXTILE},    {4062, 4063, SKARVEL_STYLE_ANCHOR_FREE},
    {4078, 4079, SKARVEL_STYLE_ANCHOR_ANCHORED}, {4068, 4069, SKARVEL_STYLE_ANTISLIDEPILE},
    {4080, 4081, SKARVEL_STYLE_SLIDEARC},      {4064, 4065, SKARVEL_STYLE_RETAININGWALL},
    {4066, 4067, SKARVEL_STYLE_WATERLEVEL},    {4082, 4083, SKARVEL_STYLE_PLINE},
};

IMPLEMENT_DYNCREATE(CSkarvelGraphicSettingDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CSkarvelGraphicSettingDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_SKARVEL_LS_SAVE, &CSkarvelGraphicSettingDlg::OnSaveDefaults)
    ON_BN_CLICKED(IDC_SKARVEL_LS_RESTORE, &CSkarvelGraphicSettingDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CSkarvelGraphicSettingDlg::CSkarvelGraphicSettingDlg()
    : CPropertyPage(IDD_SKARVEL_GRAPHIC_SETTING), m_pDocument(nullptr)
{
    for (int i = 0; i < ROWS; ++i)
        m_fWidth[i] = 0.0f, m_crColor[i] = 0;
}

CSkarvelGraphicSettingDlg::~CSkarvelGraphicSettingDlg() = default;

// Exchanges the widths only. Colours have no exchange of their own, so code that calls UpdateData
// must also call ReadColors or ShowColors, or the two halves of a row drift apart.
void CSkarvelGraphicSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    for (int i = 0; i < ROWS; ++i)
        DDX_Text_Fix(pDX, kRows[i].nWidthID, m_fWidth[i]);
}

// Gives null when the control is absent or is not a colour button. ReadColors then keeps the
// colour the member already holds, and ShowColors skips the row. The class test is what makes the
// static_cast valid.
CBCGColorButton* CSkarvelGraphicSettingDlg::ColorButton(int nRow) const
{
    CWnd* w = GetDlgItem(kRows[nRow].nColorID);
    return w && w->IsKindOf(RUNTIME_CLASS(CBCGColorButton)) ? static_cast<CBCGColorButton*>(w) : nullptr;
}

void CSkarvelGraphicSettingDlg::ReadColors()
{
    for (int i = 0; i < ROWS; ++i)
        if (CBCGColorButton* b = ColorButton(i))
            m_crColor[i] = b->GetColor();
}

void CSkarvelGraphicSettingDlg::ShowColors()
{
    for (int i = 0; i < ROWS; ++i)
        if (CBCGColorButton* b = ColorButton(i))
            b->SetColor(m_crColor[i]);
}

BOOL CSkarvelGraphicSettingDlg::OnInitDialog()
{
    // The members are filled before the base call because that call moves them into the edits; the
    // other way round the page would open with the constructor's zeros. Without a document the
    // zeros are what it shows.
    if (m_pDocument)
    {
        const CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
        TakeRows(*this, gs);
    }
    CPropertyPage::OnInitDialog();
    ShowColors();
    return TRUE;
}

// Commits the page to the document: controls to members, members to the setting, setting to the
// objects already drawn. A refused width ends it before anything is written.
void CSkarvelGraphicSettingDlg::OnOK()
{
    if (!m_pDocument || !UpdateData(TRUE))
        return;
    ReadColors();
    CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    for (int i = 0; i < ROWS; ++i)
    {
        const int s = kRows[i].nStyle;
        // Outline and water level go through the setting's own setters, the other styles directly
        // into the array. A new row takes the direct path unless it gets a branch here.
        if (s == SKARVEL_STYLE_OUTLINE)
        {
            gs->SetOutLineColor(m_crColor[i]);
            gs->SetOutLineThickness(m_fWidth[i]);
        }
        else if (s == SKARVEL_STYLE_WATERLEVEL)
        {
            gs->SetWaterLevelLineColor(m_crColor[i]);
            gs->SetWaterLevelLineThickness(m_fWidth[i]);
        }
        else
        {
            gs->m_DrawStyle[s].m_crColor = m_crColor[i];
            gs->m_DrawStyle[s].m_fWidth = m_fWidth[i];
        }
    }
    // Has to follow the loop, since it reads the styles back from the setting and not from the
    // page.
    ApplyToObjects();
    CPropertyPage::OnOK();
}

// Pushes the setting's styles onto existing objects, one list per style. Concentrated loads have
// no row on the page and are not touched.
void CSkarvelGraphicSettingDlg::ApplyToObjects()
{
    if (!m_pDocument)
        return;
    const CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    CSkarvelGraphicData* gd = m_pDocument->GetGraphicData();
    const CQVDrawStyle* st = gs->m_DrawStyle;
    Restyle(gd->m_pOutLineList, st[SKARVEL_STYLE_OUTLINE]);
    Restyle(gd->m_pWaterLevelLineList, st[SKARVEL_STYLE_WATERLEVEL]);
    Restyle(gd->m_pSoilNailList, st[SKARVEL_STYLE_SOILNAIL]);
    Restyle(gd->m_pGeoTextileList, st[SKARVEL_STYLE_GEOTEXTILE]);
    Restyle(gd->m_pRetainingWallList, st[SKARVEL_STYLE_RETAININGWALL]);
    Restyle(gd->m_pAntiSlidePileList, st[SKARVEL_STYLE_ANTISLIDEPILE]);
    Restyle(gd->m_pCustomArcList, st[SKARVEL_STYLE_SLIDEARC]);
    Restyle(gd->m_pCustomPLineList, st[SKARVEL_STYLE_PLINE]);
    // Anchors cannot go through Restyle because one anchor carries two styles, one for its free
    // part and one for its anchored part. An entry of another class is skipped.
    for (POSITION pos = gd->m_pSoilAnchorList->GetHeadPosition(); pos;)
    {
        auto* anchor = dynamic_cast<CQVSoilAnchor*>(gd->m_pSoilAnchorList->GetNext(pos));
        if (!anchor)
            continue;
        anchor->SetFreeLineColor(st[SKARVEL_STYLE_ANCHOR_FREE].m_crColor);
        anchor->SetFreeLineThickness(st[SKARVEL_STYLE_ANCHOR_FREE].m_fWidth);
        anchor->SetAnchorLineColor(st[SKARVEL_STYLE_ANCHOR_ANCHORED].m_crColor);
        anchor->SetAnchorLineThickness(st[SKARVEL_STYLE_ANCHOR_ANCHORED].m_fWidth);
    }
}

// Writes the page's current values to the defaults file without committing them to the document.
// Cancelling the sheet afterwards leaves the document's styles alone, but the file stays written.
void CSkarvelGraphicSettingDlg::OnSaveDefaults()
{
    if (!m_pDocument || !UpdateData(TRUE))
        return;
    ReadColors();
    CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    // Declared outside the block so that the result survives it. The failure message then comes up
    // after the setting has its own values back, not while it still holds the page's.
    BOOL saved;
    {
        LentSetting lent(gs);
        StoreRows(*this, gs);
        saved = gs->SaveGraphicSettings(SKARVEL_GRAPHIC_SET_PATH);
    }
    if (!saved)
        ReportNotSaved(SKARVEL_GRAPHIC_SET_PATH);
}

void CSkarvelGraphicSettingDlg::OnRestoreDefaults()
{
    // Without the file the page stays as it is, silently.
    if (!m_pDocument || !CanRead(SKARVEL_GRAPHIC_SET_PATH))
        return;
    // The typed widths are the base that unreadable lines keep; a refused
    // width stops here with its message and the focus on it.
    if (!UpdateData(TRUE))
        return;
    // Colours are read for the same reason as the widths: they too are the base the file is laid
    // over. If the nail's width was typed as 0.5 and the file's line for it does not read, 0.5
    // remains while the readable rows change.
    ReadColors();
    CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    {
        LentSetting lent(gs);
        // Lines that do not read keep the page's values.
        StoreRows(*this, gs);
        gs->LoadGraphicSettings(SKARVEL_GRAPHIC_SET_PATH);
        // Must stay inside the block, because after the brace the setting holds the document's
        // styles again and the loaded ones are gone.
        TakeRows(*this, gs);
    }
    // Shows the loaded values in the controls only. The document gets them when OnOK runs, so a
    // restore can still be cancelled.
    UpdateData(FALSE);
    ShowColors();
}

// ---------------------------------------------------------------- chart frame

namespace
{
// The page's values into a frame record, for the defaults file's writer
// and reader.
void StoreFields(const CSkarvelGraphSettingDlg& p, GraphSetting& g)
{
    // Copies each value the page edits into the record. The titles are converted to CP936 to fit
    // the record's fixed-size character fields; FieldText converts them back after a load.
    g.dLowerLeftX = p.m_dLowerLeftX, g.dLowerLeftY = p.m_dLowerLeftY;
    g.dUpperRightX = p.m_dUpperRightX, g.dUpperRightY = p.m_dUpperRightY;
    g.dTitleHeight = p.m_dTitleHeight, g.dTickLabelHeight = p.m_dTickLabelHeight;
    g.dMajorTickLength = p.m_dMajorTickLength, g.dMinorTickLength = p.m_dMinorTickLength;
    g.dTitleOffset = p.m_dTitleOffset, g.dTickLabelOffset = p.m_dTickLabelOffset;
    g.bShowMajorTicks = p.m_bShowMajorTicks, g.bShowMinorTicks = p.m_bShowMinorTicks;
    g.bShowMajorTickLabels = p.m_bShowMajorTickLabels, g.bShowMinorTickLabels = p.m_bShowMinorTickLabels;
    g.crFrameColor = p.m_crFrameColor;
    FwCopyToCP936Field(g.szXTitle, SKARVEL_GRAPH_TEXT_SIZE, p.m_strXTitle.GetString());
    FwCopyToCP936Field(g.szYTitle, SKARVEL_GRAPH_TEXT_SIZE, p.m_strYTitle.GetString());
}
} // namespace

IMPLEMENT_DYNCREATE(CSkarvelGraphSettingDlg, CPropertyPage)

BEGIN_MESSAGE_MAP(CSkarvelGraphSettingDlg, CPropertyPage)
    ON_BN_CLICKED(IDC_SKARVEL_GS_SAVE, &CSkarvelGraphSettingDlg::OnSaveDefaults)
    ON_BN_CLICKED(IDC_SKARVEL_GS_RESTORE, &CSkarvelGraphSettingDlg::OnRestoreDefaults)
END_MESSAGE_MAP()

CSkarvelGraphSettingDlg::CSkarvelGraphSettingDlg()
    : CPropertyPage(IDD_SKARVEL_GRAPH_SETTING), m_dLowerLeftX(0), m_dLowerLeftY(0), m_dUpperRightX(0),
      m_dUpperRightY(0), m_dTitleHeight(0), m_dTickLabelHeight(0), m_dMajorTickLength(0), m_dMinorTickLength(0),
      m_dTitleOffset(0), m_dTickLabelOffset(0), m_bShowMajorTicks(0), m_bShowMinorTicks(0),
      m_bShowMajorTickLabels(0), m_bShowMinorTickLabels(0), m_crFrameColor(0), m_pDocument(nullptr),
      m_pGraph(nullptr), m_bShown(0), m_bLockReported(FALSE)
{
}

CSkarvelGraphSettingDlg::~CSkarvelGraphSettingDlg() = default;

// Covers the corners, titles, heights, offsets and tick lengths. The four check boxes and the
// frame colour are not in it; ReadChecks and ShowChecks carry those.
void CSkarvelGraphSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_LOWERLEFT_X, m_dLowerLeftX);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_LOWERLEFT_Y, m_dLowerLeftY);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_UPPERRIGHT_X, m_dUpperRightX);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_UPPERRIGHT_Y, m_dUpperRightY);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_XTITLE, m_strXTitle);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_YTITLE, m_strYTitle);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_TITLE_HEIGHT, m_dTitleHeight);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_TITLE_OFFSET, m_dTitleOffset);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_LABEL_HEIGHT, m_dTickLabelHeight);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_LABEL_OFFSET, m_dTickLabelOffset);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_MAJOR_LENGTH, m_dMajorTickLength);
    DDX_Text_Fix(pDX, IDC_SKARVEL_GS_MINOR_LENGTH, m_dMinorTickLength);
}

CBCGColorButton* CSkarvelGraphSettingDlg::ColorButton() const
{
    CWnd* w = GetDlgItem(IDC_SKARVEL_GS_FRAME_COLOR);
    return w && w->IsKindOf(RUNTIME_CLASS(CBCGColorButton)) ? static_cast<CBCGColorButton*>(w) : nullptr;
}

void CSkarvelGraphSettingDlg::ReadChecks()
{
    // The button state is reduced to 0 or 1: BST_INDETERMINATE, which is 2, would also be stored
    // as 1. If there is no colour button, the frame colour keeps its earlier value.
    m_bShowMajorTicks = IsDlgButtonChecked(IDC_SKARVEL_GS_SHOW_MAJOR) ? 1 : 0;
    m_bShowMinorTicks = IsDlgButtonChecked(IDC_SKARVEL_GS_SHOW_MINOR) ? 1 : 0;
    m_bShowMajorTickLabels = IsDlgButtonChecked(IDC_SKARVEL_GS_SHOW_MAJOR_LABELS) ? 1 : 0;
    m_bShowMinorTickLabels = IsDlgButtonChecked(IDC_SKARVEL_GS_SHOW_MINOR_LABELS) ? 1 : 0;
    if (CBCGColorButton* b = ColorButton())
        m_crFrameColor = b->GetColor();
}

void CSkarvelGraphSettingDlg::ShowChecks()
{
    CheckDlgButton(IDC_SKARVEL_GS_SHOW_MAJOR, m_bShowMajorTicks ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SKARVEL_GS_SHOW_MINOR, m_bShowMinorTicks ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SKARVEL_GS_SHOW_MAJOR_LABELS, m_bShowMajorTickLabels ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_SKARVEL_GS_SHOW_MINOR_LABELS, m_bShowMinorTickLabels ? BST_CHECKED : BST_UNCHECKED);
    if (CBCGColorButton* b = ColorButton())
        b->SetColor(m_crFrameColor);
}

BOOL CSkarvelGraphSettingDlg::OnInitDialog()
{
    // A missing document, data object or graph ends in a null m_pGraph. The page still opens then,
    // with the constructor's zeros, and UpdateGraph later does nothing.
    CSkarvelGraphicData* gd = m_pDocument ? m_pDocument->GetGraphicData() : nullptr;
    m_pGraph = gd ? gd->m_pGraph : nullptr;
    if (m_pGraph)
    {
        const QVPoint2<double> ll = m_pGraph->GetLowerLeftPt(), ur = m_pGraph->GetUpperRightPt();
        m_dLowerLeftX = ll.x, m_dLowerLeftY = ll.y, m_dUpperRightX = ur.x, m_dUpperRightY = ur.y;
        m_strXTitle = m_pGraph->GetXTitle();
        m_strYTitle = m_pGraph->GetYTitle();
        m_dTitleHeight = m_pGraph->GetTitleHeight();
        m_dTickLabelHeight = m_pGraph->GetTickLabelHeight();
        m_dMajorTickLength = m_pGraph->GetMajorTickLength();
        m_dMinorTickLength = m_pGraph->GetMinorTickLength();
        m_dTitleOffset = m_pGraph->GetTitleOffset();
        m_dTickLabelOffset = m_pGraph->GetTickLabelOffset();
        m_bShowMajorTicks = m_pGraph->GetShowMajorTicks() ? 1 : 0;
        m_bShowMinorTicks = m_pGraph->GetShowMinorTicks() ? 1 : 0;
        m_bShowMajorTickLabels = m_pGraph->GetShowMajorTickLabels() ? 1 : 0;
        m_bShowMinorTickLabels = m_pGraph->GetShowMinorTickLabels() ? 1 : 0;
        m_crFrameColor = m_pGraph->GetFrameColor();
    }
    // Comes after the members are filled, since the base call copies them into the edits. The
    // check boxes and the colour lie outside that exchange and follow in ShowChecks.
    CPropertyPage::OnInitDialog();
    ShowChecks();
    // The model's objects were drawn inside these corners: they stay.
    if (gd)
    {
        // One object in any of these eight lists is enough to disable the four corner edits. Slide
        // arcs and polyline slip surfaces are not among them, so a drawing with only those still
        // lets the corners be edited. Disabled edits are still read by the data exchange.
        BOOL modelled = FALSE;
        for (CQVDrwList* list : {gd->m_pOutLineList, gd->m_pWaterLevelLineList, gd->m_pSoilNailList,
                                 gd->m_pSoilAnchorList, gd->m_pAntiSlidePileList, gd->m_pGeoTextileList,
                                 gd->m_pRetainingWallList, gd->m_pConcentrationLoadList})
            modelled = modelled || !list->IsEmpty();
        for (int id : {IDC_SKARVEL_GS_LOWERLEFT_X, IDC_SKARVEL_GS_LOWERLEFT_Y, IDC_SKARVEL_GS_UPPERRIGHT_X,
                       IDC_SKARVEL_GS_UPPERRIGHT_Y})
            if (CWnd* edit = GetDlgItem(id))
                edit->EnableWindow(!modelled);
    }
    // Set last, once members and controls both hold values. UpdateGraph relies on it, because a
    // page that was never opened has no controls to read and only zeros in its members.
    m_bShown = 1;
    return TRUE;
}

// The lower-left corner must lie strictly below and to the left of the upper-right one. X from 0
// to 10 passes, while 10 and 10 is refused like 12 and 10. X is tested first, so at most one
// message appears per call.
BOOL CSkarvelGraphSettingDlg::CheckCorners()
{
    if (m_dLowerLeftX >= m_dUpperRightX)
    {
        AfxMessageBox(SkarvelLoadString(IDS_SKARVEL_FRAME_X_ORDER), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    if (m_dLowerLeftY >= m_dUpperRightY)
    {
        AfxMessageBox(SkarvelLoadString(IDS_SKARVEL_FRAME_Y_ORDER), MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

// Returns 0 only for corners out of order, which makes OnApply refuse. The cases with nothing to
// write return 1 so that the sheet can go on. The edits are not exchanged here: the members must
// already hold what was typed.
int CSkarvelGraphSettingDlg::UpdateGraph()
{
    if (!m_bShown || !m_pGraph || !m_pDocument)
        return 1;
    // A locked graph keeps all its values, and the sheet may still close. The flag limits the
    // message to once for the life of the page, even if the sheet applies more than once.
    if (m_pGraph->GetLock())
    {
        if (!m_bLockReported)
            AfxMessageBox(IDP_QV_OBJECT_LOCKED, MB_OK | MB_ICONINFORMATION, IDP_QV_OBJECT_LOCKED);
        m_bLockReported = TRUE;
        return 1;
    }
    if (!CheckCorners())
        return 0;

    // A reference to the document's live record, not a lent one, so these corners stay. The lock
    // and the corner order are checked first; a refusal leaves both the record and the graph as
    // they were.
    GraphSetting& record = m_pDocument->GetGraphicSetting()->m_GraphSetting;
    record.dLowerLeftX = m_dLowerLeftX;
    record.dLowerLeftY = m_dLowerLeftY;
    record.dUpperRightX = m_dUpperRightX;
    record.dUpperRightY = m_dUpperRightY;

    ReadChecks();
    m_pGraph->SetLowerLeftPt(QVPoint2<double>(m_dLowerLeftX, m_dLowerLeftY));
    m_pGraph->SetUpperRightPt(QVPoint2<double>(m_dUpperRightX, m_dUpperRightY));
    // The axis ranges are set to the corner coordinates, so axis values and drawing coordinates
    // agree: corners at x 0 and x 50 give an x axis from 0 to 50. Changing the corners without
    // these four calls would break that.
    m_pGraph->SetXStartValue(m_dLowerLeftX);
    m_pGraph->SetYStartValue(m_dLowerLeftY);
    m_pGraph->SetXEndValue(m_dUpperRightX);
    m_pGraph->SetYEndValue(m_dUpperRightY);
    m_pGraph->SetXTitle(m_strXTitle);
    m_pGraph->SetYTitle(m_strYTitle);
    m_pGraph->SetFrameColor(m_crFrameColor);
    m_pGraph->SetTitleHeight(m_dTitleHeight);
    m_pGraph->SetTickLabelHeight(m_dTickLabelHeight);
    m_pGraph->SetMajorTickLength(m_dMajorTickLength);
    m_pGraph->SetMinorTickLength(m_dMinorTickLength);
    m_pGraph->SetTitleOffset(m_dTitleOffset);
    m_pGraph->SetTickLabelOffset(m_dTickLabelOffset);
    m_pGraph->ShowMajorTicks(m_bShowMajorTicks);
    m_pGraph->ShowMinorTicks(m_bShowMinorTicks);
    m_pGraph->ShowMajorTickLabels(m_bShowMajorTickLabels);
    m_pGraph->ShowMinorTickLabels(m_bShowMinorTickLabels);
    return 1;
}

// FALSE tells the sheet that the page was refused, so it stays open for the user to correct the
// corners. The sheet calls this for its OK button too, not just for Apply.
BOOL CSkarvelGraphSettingDlg::OnApply()
{
    if (!UpdateGraph())
        return FALSE;
    return CPropertyPage::OnApply();
}

// Does not look at the graph's lock, since only the defaults file is written and the graph stays
// as it is.
void CSkarvelGraphSettingDlg::OnSaveDefaults()
{
    if (!m_pDocument || !UpdateData(TRUE))
        return;
    ReadChecks();
    // Corners out of order would not be read back: refused as OK refuses them.
    if (!CheckCorners())
        return;
    CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    BOOL saved;
    {
        LentSetting lent(gs);
        // An alias of the lent record, so filling g fills what SaveGraphSettings writes. The
        // document's own record returns at the closing brace, before any failure message.
        GraphSetting& g = gs->m_GraphSetting;
        StoreFields(*this, g);
        saved = gs->SaveGraphSettings(SKARVEL_GRAPH_SET_PATH);
    }
    if (!saved)
        ReportNotSaved(SKARVEL_GRAPH_SET_PATH);
}

void CSkarvelGraphSettingDlg::OnRestoreDefaults()
{
    if (!m_pDocument || !CanRead(SKARVEL_GRAPH_SET_PATH))
        return;
    // What the user typed so far is the base that unreadable lines keep; a
    // refused field stops here with its message and the focus on it.
    if (!UpdateData(TRUE))
        return;
    ReadChecks();
    CSkarvelGraphicSetting* gs = m_pDocument->GetGraphicSetting();
    {
        LentSetting lent(gs);
        GraphSetting& g = gs->m_GraphSetting;
        StoreFields(*this, g);
        gs->LoadGraphSettings(SKARVEL_GRAPH_SET_PATH);
        // The loaded values are copied to the page while the loan lasts; after the brace g refers
        // to the document's own record again. The order of the corners is not tested here but when
        // the page is applied or saved.
        m_dLowerLeftX = g.dLowerLeftX, m_dLowerLeftY = g.dLowerLeftY;
        m_dUpperRightX = g.dUpperRightX, m_dUpperRightY = g.dUpperRightY;
        m_dTitleHeight = g.dTitleHeight, m_dTickLabelHeight = g.dTickLabelHeight;
        m_dMajorTickLength = g.dMajorTickLength, m_dMinorTickLength = g.dMinorTickLength;
        m_dTitleOffset = g.dTitleOffset, m_dTickLabelOffset = g.dTickLabelOffset;
        m_bShowMajorTicks = g.bShowMajorTicks, m_bShowMinorTicks = g.bShowMinorTicks;
        m_bShowMajorTickLabels = g.bShowMajorTickLabels, m_bShowMinorTickLabels = g.bShowMinorTickLabels;
        m_crFrameColor = g.crFrameColor;
        m_strXTitle = FieldText(g.szXTitle);
        m_strYTitle = FieldText(g.szYTitle);
    }
    UpdateData(FALSE);
    ShowChecks();
}

// ---------------------------------------------------------------- the command

void CSkarvelDoc::OnBasicSetting()
{
    // A program without an application object has no windows.
    if (!AfxGetApp())
        return;
    // Declared first and so destroyed last: it is there for as long as the sheet and its pages,
    // which are built from resource ids.
    CSkarvelLocalResource resources;
    CQVGeneralSettingPropertySheet sheet("基本设定", nullptr, 0);
    // Without an Apply button, the pages' values are committed through OK alone. The flag has to
    // be set before DoModal creates the sheet.
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    CSkarvelGraphSettingDlg frame;
    CSkarvelGraphicSettingDlg styles;
    // Both pages need their document before DoModal, because their OnInitDialog reads the current
    // values from it.
    frame.SetDocument(this);
    styles.SetDocument(this);
    sheet.AddPage(&frame);
    sheet.AddPage(&styles);
    // Any other ending skips the redraw, the zoom and the undo snapshot.
    if (sheet.DoModal() != IDOK)
        return;
    // These steps follow each OK, whether or not a value changed. The zoom is needed because the
    // frame's corners may have moved, and the snapshot comes after the pages have written their
    // values.
    UpdateAllViews(nullptr, 1, nullptr);
    ZoomToExtents();
    TakeChangedUndoSnapshot();
}
