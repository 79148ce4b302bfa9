// The input dialogs of the boundary-condition commands.
#include "QVBndInputDlg.h"

#include "QVGeometry.h"
#include "QVPageUtil.h"

namespace
{
// The array references fix the length at three, so an array of another size does not compile.
void ExchangeNode(CDataExchange* pDX, const int (&ids)[3], double (&values)[3])
{
    for (int i = 0; i < 3; ++i)
        DDX_Text_Fix(pDX, ids[i], values[i]);
}

// Position in these arrays is the position in the node's value array: 1111 is value 1 of node 1,
// 1114 value 1 of node 2.
const int kNode1[3] = {1110, 1111, 1112};
const int kNode2[3] = {1113, 1114, 1115};
} // namespace

int ComboSelectionOf(CWnd* pDlg, int nID)
{
    auto* combo = pDlg ? dynamic_cast<CComboBox*>(pDlg->GetDlgItem(nID)) : NULL;
    return combo ? combo->GetCurSel() : -1;
}

void RelabelSpringControls(CWnd* pDlg, int nCoordOption)
{
    const BOOL local = nCoordOption < 1;
    for (int id : {1089, 1091})
        SetWindow_Text(pDlg, id, local ? "Kn=" : "Kx=");
    for (int id : {1090, 1092})
        SetWindow_Text(pDlg, id, local ? "Ks=" : "Ky=");
}

void EnableDisplacementControls(CWnd* pDlg, BOOL bFlexible)
{
    if (!pDlg)
        return;
    // A control that the template lacks is passed over, which lets the input dialog and the
    // property page share this helper.
    for (int id : {1051, 1052, 1125})
        if (CWnd* w = pDlg->GetDlgItem(id))
            w->EnableWindow(bFlexible);
    for (int id : {1120, 1121, 1122})
        if (CWnd* w = pDlg->GetDlgItem(id))
            w->EnableWindow(!bFlexible);
}

int FillFrcCoordOptions(CComboBox* pCombo)
{
    if (!pCombo)
        return 0;
    // Cleared first, so filling the same combo again does not double its entries.
    pCombo->ResetContent();
    // The entry's index becomes the stored coordinate option. The local entry must stay at index
    // 0, because the relabelling code takes any option below 1 as local and 1 or 2 as global.
    switch (g_GetFrcCoordOption())
    {
    case 0:
        pCombo->AddString("与局部坐标系一致");
        pCombo->AddString("与整体坐标系一致");
        return 1;
    case 1:
        pCombo->AddString("与局部坐标系一致");
        pCombo->AddString("与整体坐标系一致（模式1）");
        pCombo->AddString("与整体坐标系一致（模式2）");
        return 1;
    default:
        pCombo->AddString("g_SetFrcCoordOption(int)设置错误!");
        return 0;
    }
}

// ------------------------------------------------------------ displacement

BEGIN_MESSAGE_MAP(CQVAddDspBndDlg, CDialog)
    ON_CONTROL(BN_CLICKED, 1118, &CQVAddDspBndDlg::OnRadioFixed)
    ON_CONTROL(BN_CLICKED, 1119, &CQVAddDspBndDlg::OnRadioFlexible)
END_MESSAGE_MAP()

CQVAddDspBndDlg::CQVAddDspBndDlg(CWnd* pParent) : CDialog(IDD_QV_ADDDSPBND_DLG, pParent) {}

BOOL CQVAddDspBndDlg::OnInitDialog()
{
    // Set before the base call, whose first exchange selects the radio button from it. Each run
    // therefore opens on the fixed mode, matching the controls enabled here, whatever m_nMode held
    // before.
    m_nMode = 0;
    EnableDisplacementControls(this, FALSE);
    return CDialog::OnInitDialog();
}

// The checks and the edits are both exchanged whichever mode is chosen, so a caller has to go by
// m_nMode to know which group counts.
void CQVAddDspBndDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, 1122, m_bFixRot);
    DDX_Check(pDX, 1120, m_bFixX);
    DDX_Check(pDX, 1121, m_bFixY);
    DDX_Text_Fix(pDX, 1125, m_dRot);
    DDX_Text_Fix(pDX, 1051, m_dX);
    DDX_Text_Fix(pDX, 1052, m_dY);
    // DDX_Radio gives -1 when no button of the group is checked; the local keeps that out of
    // m_nMode.
    int mode = m_nMode;
    DDX_Radio(pDX, 1118, mode);
    if (pDX->m_bSaveAndValidate && mode >= 0)
        m_nMode = mode;
}

// The radio handlers only switch the controls; m_nMode follows at the next saving exchange.
void CQVAddDspBndDlg::OnRadioFixed() { EnableDisplacementControls(this, FALSE); }
void CQVAddDspBndDlg::OnRadioFlexible() { EnableDisplacementControls(this, TRUE); }

// ------------------------------------------------------------ single values

CQVAddForceDlg::CQVAddForceDlg(CWnd* pParent) : CDialog(IDD_QV_ADDFORCE_DLG, pParent) {}

void CQVAddForceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1110, m_dFx);
    DDX_Text_Fix(pDX, 1111, m_dFy);
    DDX_Text_Fix(pDX, 1112, m_dM);
}

CQVAddPrpDlg::CQVAddPrpDlg(CWnd* pParent) : CDialog(IDD_QV_ADDPRP_DLG, pParent) {}

void CQVAddPrpDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1133, m_dPrp);
}

CQVAddSpring1Dlg::CQVAddSpring1Dlg(CWnd* pParent) : CDialog(IDD_QV_ADDSPRING1_DLG, pParent) {}

void CQVAddSpring1Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text_Fix(pDX, 1110, m_dKx);
    DDX_Text_Fix(pDX, 1111, m_dKy);
    DDX_Text_Fix(pDX, 1112, m_dKr);
    QVExchangeChoice(pDX, 1088, m_nSpringOption);
}

// ------------------------------------------------------------ distributed

BEGIN_MESSAGE_MAP(CQVAddSpring2Dlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, 1083, &CQVAddSpring2Dlg::OnSelchangeComboCoord)
END_MESSAGE_MAP()

CQVAddSpring2Dlg::CQVAddSpring2Dlg(CWnd* pParent) : CDialog(IDD_QV_ADDSPRING2_DLG, pParent) {}

void CQVAddSpring2Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeNode(pDX, kNode1, m_dNode1);
    ExchangeNode(pDX, kNode2, m_dNode2);
    QVExchangeChoice(pDX, 1083, m_nCoordOption);
    QVExchangeChoice(pDX, 1088, m_nSpringOption);
}

void CQVAddSpring2Dlg::OnSelchangeComboCoord()
{
    // Reads the combo directly, so the labels change without validating the numbers typed so far;
    // m_nCoordOption waits for the next exchange.
    RelabelSpringControls(this, ComboSelectionOf(this, 1083));
}

BEGIN_MESSAGE_MAP(CQVAddTractionDlg, CDialog)
    ON_CONTROL(CBN_SELCHANGE, 1083, &CQVAddTractionDlg::OnSelchangeComboCoord)
END_MESSAGE_MAP()

CQVAddTractionDlg::CQVAddTractionDlg(CWnd* pParent) : CDialog(IDD_QV_ADDTRACTION_DLG, pParent) {}

BOOL CQVAddTractionDlg::OnInitDialog()
{
    // Filled before the base call, because the first exchange selects an entry and needs the list
    // to be there.
    FillFrcCoordOptions(dynamic_cast<CComboBox*>(GetDlgItem(1083)));
    m_nCoordOption = 0;
    return CDialog::OnInitDialog();
}

void CQVAddTractionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    ExchangeNode(pDX, kNode1, m_dNode1);
    ExchangeNode(pDX, kNode2, m_dNode2);
    QVExchangeChoice(pDX, 1083, m_nCoordOption);
    // The labels take part in the exchange as text, so a new label must be in its member before
    // UpdateData(FALSE), or the old one is written back.
    DDX_Text(pDX, 1084, m_strLabel1);
    DDX_Text(pDX, 1085, m_strLabel2);
    DDX_Text(pDX, 1086, m_strLabel3);
    DDX_Text(pDX, 1087, m_strLabel4);
}

void CQVAddTractionDlg::OnSelchangeComboCoord()
{
    // Exchange in, relabel, exchange out. A refused number has shown its
    // box; the labels still follow the new choice.
    const BOOL read = UpdateData(TRUE);
    const int option = read ? m_nCoordOption : ComboSelectionOf(this, 1083);
    const BOOL local = option < 1;
    m_strLabel1 = m_strLabel3 = local ? "Fn=" : "Fx=";
    m_strLabel2 = m_strLabel4 = local ? "Fs=" : "Fy=";
    // After a refusal a full UpdateData(FALSE) would replace the text the user still has to
    // correct, so only the four labels are set. Labels 1 and 3 are equal, as are 2 and 4, which is
    // why two members serve all four controls.
    if (read)
        UpdateData(FALSE);
    else
        for (int id : {1084, 1085, 1086, 1087})
            SetDlgItemText(id, (id == 1084 || id == 1086) ? m_strLabel1 : m_strLabel2);
}
