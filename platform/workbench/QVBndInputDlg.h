#pragma once
// The input dialogs of the boundary-condition commands: the command runs one
// modally on its picks and, on OK, reads the public value members (all start
// at 0). The helpers are shared with the boundary property pages.

#include "fw_dialog.h"

#include "VorlaneExport.h"

class CComboBox;

// TRUE enables the prescribed-value edits 1051, 1052, 1125 and disables the
// fixed checks 1120, 1121, 1122; FALSE the reverse.
VORLANE_API void EnableDisplacementControls(CWnd* pDlg, BOOL bFlexible);
// The load coordinate entries for the global load-coordinate option; 0 (and
// one error entry) for an option other than 0 and 1, else 1.
VORLANE_API int FillFrcCoordOptions(CComboBox* pCombo);
// The spring labels 1089-1092 for a coordinate choice: "Kn="/"Ks=" for the
// local one (and for none chosen, below 1), else "Kx="/"Ky=".
VORLANE_API void RelabelSpringControls(CWnd* pDlg, int nCoordOption);
// The selection of combo box nID; -1 for none or no such combo box.
VORLANE_API int ComboSelectionOf(CWnd* pDlg, int nID);

// Templates of the input dialogs.
enum
{
    IDD_QV_ADDFORCE_DLG = 273,
    IDD_QV_ADDDSPBND_DLG = 274,
    IDD_QV_ADDSPRING1_DLG = 276,
    IDD_QV_ADDPRP_DLG = 277,
    IDD_QV_ADDTRACTION_DLG = 280,
    IDD_QV_ADDSPRING2_DLG = 281
};

class VORLANE_API CQVAddDspBndDlg : public CDialog
{
public:
    explicit CQVAddDspBndDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;

    int m_bFixRot = 0;   // 1122
    int m_bFixX = 0;     // 1120
    int m_bFixY = 0;     // 1121
    double m_dRot = 0;   // 1125
    double m_dX = 0;     // 1051
    double m_dY = 0;     // 1052
    int m_nMode = 0;     // 0 "固定约束" 1118, 1 "柔性约束" 1119

    afx_msg void OnRadioFixed();
    afx_msg void OnRadioFlexible();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVAddForceDlg : public CDialog
{
public:
    explicit CQVAddForceDlg(CWnd* pParent = nullptr);
    double m_dFx = 0, m_dFy = 0, m_dM = 0; // 1110, 1111, 1112

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class VORLANE_API CQVAddPrpDlg : public CDialog
{
public:
    explicit CQVAddPrpDlg(CWnd* pParent = nullptr);
    double m_dPrp = 0; // 1133

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class VORLANE_API CQVAddSpring1Dlg : public CDialog
{
public:
    explicit CQVAddSpring1Dlg(CWnd* pParent = nullptr);
    double m_dKx = 0, m_dKy = 0, m_dKr = 0; // 1110, 1111, 1112
    int m_nSpringOption = 0;                // 1088

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class VORLANE_API CQVAddSpring2Dlg : public CDialog
{
public:
    explicit CQVAddSpring2Dlg(CWnd* pParent = nullptr);
    double m_dNode1[3] = {0, 0, 0}; // 1110, 1111, 1112
    double m_dNode2[3] = {0, 0, 0}; // 1113, 1114, 1115
    int m_nCoordOption = 0;         // 1083
    int m_nSpringOption = 0;        // 1088

    afx_msg void OnSelchangeComboCoord();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class VORLANE_API CQVAddTractionDlg : public CDialog
{
public:
    explicit CQVAddTractionDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    double m_dNode1[3] = {0, 0, 0}; // 1110, 1111, 1112
    double m_dNode2[3] = {0, 0, 0}; // 1113, 1114, 1115
    int m_nCoordOption = 0;         // 1083
    CString m_strLabel1 = "Fn=", m_strLabel2 = "Fs=", m_strLabel3 = "Fn=", m_strLabel4 = "Fs="; // 1084-1087

    afx_msg void OnSelchangeComboCoord();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};
