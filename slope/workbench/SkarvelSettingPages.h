#pragma once
// The two pages of the basic-settings sheet (command 60001): the chart
// frame (corners, titles, text sizes, ticks, frame colour) and the line
// styles of the slope objects. Values reach the document only when the
// sheet closes with OK; each page can also save its values as the defaults
// of new documents and fill itself from those defaults again.
#include "fw_propsheet.h"
#include "fw_string.h"

#include "SkarvelExport.h"

class CSkarvelDoc;
class CSkarvelGraph;
class CBCGColorButton;

enum
{
    IDD_SKARVEL_GRAPH_SETTING = 4009,
    IDC_SKARVEL_GS_LOWERLEFT_X = 4000,
    IDC_SKARVEL_GS_LOWERLEFT_Y = 4002,
    IDC_SKARVEL_GS_UPPERRIGHT_X = 4001,
    IDC_SKARVEL_GS_UPPERRIGHT_Y = 4003,
    IDC_SKARVEL_GS_XTITLE = 4036,
    IDC_SKARVEL_GS_YTITLE = 4037,
    IDC_SKARVEL_GS_TITLE_HEIGHT = 4038,
    IDC_SKARVEL_GS_TITLE_OFFSET = 4043,
    IDC_SKARVEL_GS_LABEL_HEIGHT = 4039,
    IDC_SKARVEL_GS_LABEL_OFFSET = 4042,
    IDC_SKARVEL_GS_MAJOR_LENGTH = 4040,
    IDC_SKARVEL_GS_MINOR_LENGTH = 4041,
    IDC_SKARVEL_GS_FRAME_COLOR = 4069,
    IDC_SKARVEL_GS_SHOW_MAJOR = 4044,
    IDC_SKARVEL_GS_SHOW_MINOR = 4021,
    IDC_SKARVEL_GS_SHOW_MAJOR_LABELS = 4031,
    IDC_SKARVEL_GS_SHOW_MINOR_LABELS = 4045,
    IDC_SKARVEL_GS_SAVE = 4067,
    IDC_SKARVEL_GS_RESTORE = 4068,

    IDD_SKARVEL_GRAPHIC_SETTING = 4024,
    IDC_SKARVEL_LS_SAVE = 4074,
    IDC_SKARVEL_LS_RESTORE = 4075,

    IDS_SKARVEL_DEFAULTS_NOT_SAVED = 970, // %s: the file's path
    IDS_SKARVEL_FRAME_X_ORDER = 971,
    IDS_SKARVEL_FRAME_Y_ORDER = 972
};

// The line-style page: ten of the graphic setting's styles.
class CSKARVEL_API CSkarvelGraphicSettingDlg : public CPropertyPage
{
    DECLARE_DYNCREATE(CSkarvelGraphicSettingDlg)

public:
    enum
    {
        ROWS = 10
    };
    // Width edit, colour button and style of each row, in the page's order.
    struct Row
    {
        int nWidthID;
        int nColorID;
        int nStyle;
    };
    static const Row kRows[ROWS];

    CSkarvelGraphicSettingDlg();
    ~CSkarvelGraphicSettingDlg() override;
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    // Every existing object of the styled lists takes its style's colour
    // and width.
    void ApplyToObjects();

    float m_fWidth[ROWS];
    COLORREF m_crColor[ROWS];

protected:
    CSkarvelDoc* m_pDocument;

    void DoDataExchange(CDataExchange* pDX) override;
    CBCGColorButton* ColorButton(int nRow) const;
    void ReadColors();
    void ShowColors();
    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

    DECLARE_MESSAGE_MAP()
};

// The chart-frame page: the document's chart frame and the corners of the
// graphic setting's frame record.
class CSKARVEL_API CSkarvelGraphSettingDlg : public CPropertyPage
{
    DECLARE_DYNCREATE(CSkarvelGraphSettingDlg)

public:
    CSkarvelGraphSettingDlg();
    ~CSkarvelGraphSettingDlg() override;
    void SetDocument(CSkarvelDoc* pDoc) { m_pDocument = pDoc; }

    BOOL OnInitDialog() override;
    // Corners out of order refuse the page: the sheet stays open on it with
    // what the user typed, and the message shows once.
    BOOL OnApply() override;
    // 0 when a corner check failed (nothing applied), else 1.
    int UpdateGraph();

    double m_dLowerLeftX, m_dLowerLeftY, m_dUpperRightX, m_dUpperRightY;
    CString m_strXTitle, m_strYTitle;
    double m_dTitleHeight, m_dTickLabelHeight, m_dMajorTickLength, m_dMinorTickLength, m_dTitleOffset,
        m_dTickLabelOffset;
    int m_bShowMajorTicks, m_bShowMinorTicks, m_bShowMajorTickLabels, m_bShowMinorTickLabels;
    COLORREF m_crFrameColor;

protected:
    CSkarvelDoc* m_pDocument;
    CSkarvelGraph* m_pGraph;
    int m_bShown;
    BOOL m_bLockReported; // the locked-frame message shows once per sheet run

    void DoDataExchange(CDataExchange* pDX) override;
    CBCGColorButton* ColorButton() const;
    void ReadChecks();
    void ShowChecks();
    // The corner checks with their messages; FALSE when one failed.
    BOOL CheckCorners();
    afx_msg void OnSaveDefaults();
    afx_msg void OnRestoreDefaults();

    DECLARE_MESSAGE_MAP()
};
