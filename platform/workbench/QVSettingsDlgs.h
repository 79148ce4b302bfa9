#pragma once
// The settings dialogs of the document: drawing limits, grid and snap,
// object snap, system settings, boundary-symbol sizes, node and element
// numbering, point size. Each holds plain values only: the document's
// command copies the settings into the public members before DoModal and,
// on OK, writes them back through its setters (QVDocSettings.cpp).

#include "fw_dialog.h"

#include "QVStyleCombos.h"
#include "VorlaneExport.h"

// Templates of the settings dialogs.
enum
{
    IDD_QV_LIMITS_DLG = 261,
    IDD_QV_GRIDSNAP_DLG = 262,
    IDD_QV_OSNAP_DLG = 263,
    IDD_QV_OPTION_SETTING_DLG = 265,
    IDD_QV_OPTION_BND_DLG = 275,
    IDD_QV_POINT_FORMAT_DLG = 288,
    IDD_QV_NODE_ELEMENT_DLG = 289
};

// The user-defined window; x1 > x2 is accepted as typed.
class VORLANE_API CQVLimitsDlg : public CDialog
{
public:
    explicit CQVLimitsDlg(CWnd* pParent = nullptr);

    double m_dX1 = 0; // 1081
    double m_dY1 = 0; // 1027
    double m_dX2 = 0; // 1028
    double m_dY2 = 0; // 1029

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Grid display and spacing, grid snap, angle snap and the ortho mode.
class VORLANE_API CQVGridAndSnapDlg : public CDialog
{
public:
    explicit CQVGridAndSnapDlg(CWnd* pParent = nullptr);

    int m_bShowGrid = 0;     // 1002
    double m_dGridX = 0;     // 1004, finite and > 0
    double m_dGridY = 0;     // 1007, finite and > 0
    int m_bGridSnap = 0;     // 1003
    int m_bAngleSnap = 0;    // 1005
    double m_dSnapAngle = 0; // 1006, 0 to 360 degrees
    int m_bOrtho = 0;        // 1140

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The eight object-snap modes, the aperture and marker sizes in pixels and
// the marker colour, shown in the swatch 1012.
class VORLANE_API CQVOSnapDlg : public CDialog
{
public:
    explicit CQVOSnapDlg(CWnd* pParent = nullptr);

    int m_bEndPoint = 0;     // 1005, OSNAP_ENDPOINT
    int m_bMidPoint = 0;     // 1006, OSNAP_MIDPOINT
    int m_bQuarter = 0;      // 1008, OSNAP_QUARTER
    int m_bNearest = 0;      // 1015, OSNAP_NEAREST
    int m_bCenter = 0;       // 1009, OSNAP_CENTER
    int m_bNode = 0;         // 1010, OSNAP_NODE
    int m_bIntersection = 0; // 1007, OSNAP_INTERSECTION
    int m_bPoint = 0;        // 1016, OSNAP_POINT
    int m_nAperture = 0;     // 1013
    int m_nMarkerSize = 0;   // 1014
    COLORREF m_color = RGB(255, 255, 0); // the swatch 1012

    afx_msg void OnButtonColor(); // 1011
    afx_msg void OnPaint();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void InvalidateSwatch();
    DECLARE_MESSAGE_MAP()
};

// Number of decimals, background colour, tips, default font face, and the
// process-wide scroll-bar option, which the dialog stores itself on OK.
class VORLANE_API CQVOptionSettingDlg : public CDialog
{
public:
    explicit CQVOptionSettingDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    void OnOK() override;

    int m_nDecimals = -1;       // 1041: the index of "0" ... "0.00000000"
    COLORREF m_crBackground = 0; // 1021
    int m_bShowTip = 0;         // 1040
    CString m_strFontName;      // 1031 (UTF-8)
    int m_bShowScrollBar = 0;   // 1093

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    CQVFontComboBox m_comboFont;
};

// Display sizes of the boundary-condition symbols.
class VORLANE_API CQVOptionBndDlg : public CDialog
{
public:
    explicit CQVOptionBndDlg(CWnd* pParent = nullptr);

    double m_dDspSymbolSize = 0;    // 1129
    double m_dUnitLoadSize = 0;     // 1128
    double m_dSpringSymbolSize = 0; // 1131
    double m_dPrpSymbolSize = 0;    // 1133

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// Node and element numbering, and the outline of filled elements.
class VORLANE_API CQVNodeElementFormatDlg : public CDialog
{
public:
    explicit CQVNodeElementFormatDlg(CWnd* pParent = nullptr);

    int m_bShowNodeNumber = 0;             // 1042
    int m_bShowElementNumber = 0;          // 1043
    int m_bHideElementBorderWhenFill = 0;  // 1079

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

// The point-marker size in drawing units.
class VORLANE_API CPointFormatDlg : public CDialog
{
public:
    explicit CPointFormatDlg(CWnd* pParent = nullptr);

    double m_dPointSize = 0; // 1077

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
