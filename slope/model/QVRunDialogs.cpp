// The stage choice and the results window of an analysis run.
#include "QVRunDialogs.h"

#include "fw_frame.h"
#include "fw_view.h"

#include "SkarvelDoc.h"
#include "SkarvelModule.h"

CQVStageChoiceDlg::CQVStageChoiceDlg(CWnd* pParent) : CDialog(IDD_SKARVEL_STAGE_CHOICE, pParent), m_nChoice(1) {}

void CQVStageChoiceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Radio(pDX, IDC_SKARVEL_WHOLE_PROCESS, m_nChoice);
}

BEGIN_MESSAGE_MAP(CQVResultDlg, CDialog)
    ON_COMMAND(IDC_SKARVEL_RESULT_REPORT, &CQVResultDlg::OnCalculationReport)
    ON_COMMAND(IDC_SKARVEL_RESULT_SETTING, &CQVResultDlg::OnAnalysisSetting)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVResultDlg::CQVResultDlg(CWnd* pParent) : CDialog(IDD_SKARVEL_RESULT, pParent), m_pDocument(nullptr) {}

CQVResultDlg::~CQVResultDlg() = default;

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
    // Not built yet: the analysis settings over the view, after which the
    // window closes.
}

void CQVResultDlg::OnDestroy()
{
    if (m_pDocument)
        m_pDocument->ForgetResultWindow(this);
    m_pDocument = nullptr;
    CDialog::OnDestroy();
}

void CQVResultDlg::PostNcDestroy() { delete this; }
