// The stage choice and the results window of an analysis run.
#include "QVRunDialogs.h"

#include <cmath>
#include <cstdlib>
#include <set>

#include "fw_frame.h"
#include "fw_msgbox.h"
#include "fw_view.h"
#include "fw_winmsg.h"

#include "SkarvelDoc.h"
#include "SkarvelModule.h"

CQVStageChoiceDlg::CQVStageChoiceDlg(CWnd* pParent) : CDialog(IDD_SKARVEL_STAGE_CHOICE, pParent), m_nChoice(1) {}

void CQVStageChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SKARVEL_WHOLE_PROCESS, m_nChoice);
}

CQVPushForceSettingDlg::CQVPushForceSettingDlg(CWnd* pParent)
    : CDialog(IDD_SKARVEL_PUSHFORCE, pParent), m_pDocument(nullptr)
{
}

BOOL CQVPushForceSettingDlg::OnInitDialog()
{
    if (m_pDocument)
        m_Form.Open(*m_pDocument->GetGraphicData());
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SKARVEL_PUSHFORCE_SURFACE)))
    {
        combo->ResetContent();
        for (const CString& name : m_Form.m_Surfaces)
            combo->AddString(name);
        combo->SetCurSel(m_Form.m_nSurface);
    }
    return CDialog::OnInitDialog();
}

void CQVPushForceSettingDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // The layer exchanges no doubles: the edit's text is read strictly (a
    // whole number under the C notation the process keeps), else the
    // framework's "enter a number" box and the dialog stays open.
    CString text;
    if (!pDX->m_bSaveAndValidate)
        text.Format("%.15g", m_Form.m_dSafetyFactor);
    DDX_Text(pDX, IDC_SKARVEL_PUSHFORCE_FACTOR, text);
    if (pDX->m_bSaveAndValidate)
    {
        const char* begin = text.GetString();
        char* end = nullptr;
        const double value = std::strtod(begin, &end);
        while (end && (*end == ' ' || *end == '\t'))
            ++end;
        if (end == begin || !end || *end != '\0' || !std::isfinite(value))
        {
            AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL);
            pDX->Fail();
        }
        m_Form.m_dSafetyFactor = value;
    }
}

void CQVPushForceSettingDlg::OnOK()
{
    if (!m_pDocument || !UpdateData(TRUE))
        return;
    if (auto* combo = dynamic_cast<CComboBox*>(GetDlgItem(IDC_SKARVEL_PUSHFORCE_SURFACE)))
        m_Form.m_nSurface = combo->GetCurSel();
    // The graphic data is taken afresh: an undo since the opening replaced it.
    if (!m_Form.Store(*m_pDocument->GetGraphicData()))
        return;
    EndDialog(IDOK);
}

BEGIN_MESSAGE_MAP(CQVResultDlg, CDialog)
    ON_COMMAND(IDC_SKARVEL_RESULT_REPORT, &CQVResultDlg::OnCalculationReport)
    ON_COMMAND(IDC_SKARVEL_RESULT_SETTING, &CQVResultDlg::OnAnalysisSetting)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// Every results window not yet deleted: a button whose handler ran a modal
// loop checks that its own window survived it.
std::set<const CQVResultDlg*>& LiveResultWindows()
{
    static std::set<const CQVResultDlg*> live;
    return live;
}

enum
{
    ID_SKARVEL_VIEW_ANALYSIS_SETTING = 65002
};
} // namespace

CQVResultDlg::CQVResultDlg(CWnd* pParent) : CDialog(IDD_SKARVEL_RESULT, pParent), m_pDocument(nullptr)
{
    LiveResultWindows().insert(this);
}

CQVResultDlg::~CQVResultDlg() { LiveResultWindows().erase(this); }

void CQVResultDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_SKARVEL_RESULT_TEXT, m_strText);
}

BOOL CQVResultDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_Picture.SubclassDlgItem(IDC_SKARVEL_RESULT_PICTURE, this);
    return TRUE;
}

void CQVResultDlg::SetText(const CString& text)
{
    m_strText = text;
    if (GetSafeHwnd())
        UpdateData(FALSE);
}

void CQVResultDlg::OnOK() { DestroyWindow(); }
void CQVResultDlg::OnCancel() { DestroyWindow(); }

void CQVResultDlg::ActivateDocumentFrame()
{
    if (!m_pDocument)
        return;
    POSITION pos = m_pDocument->GetFirstViewPosition();
    CView* view = pos ? m_pDocument->GetNextView(pos) : nullptr;
    if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr)
        frame->ActivateFrame();
}

void CQVResultDlg::OnCalculationReport()
{
    if (!m_pDocument)
        return;
    ActivateDocumentFrame();
    m_pDocument->OnCalculationReport();
}

void CQVResultDlg::OnAnalysisSetting()
{
    if (!m_pDocument)
        return;
    ActivateDocumentFrame();
    POSITION pos = m_pDocument->GetFirstViewPosition();
    CView* view = pos ? m_pDocument->GetNextView(pos) : nullptr;
    if (view)
        view->SendMessage(WM_COMMAND, ID_SKARVEL_VIEW_ANALYSIS_SETTING, 0);
    // The settings' own run may have closed this window, or its document
    // (and with it this window) may be gone.
    if (LiveResultWindows().count(this))
        DestroyWindow();
}

void CQVResultDlg::OnDestroy()
{
    if (m_pDocument)
        m_pDocument->ForgetResultWindow(this);
    m_pDocument = nullptr;
    CDialog::OnDestroy();
}

void CQVResultDlg::PostNcDestroy() { delete this; }
