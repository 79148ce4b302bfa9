/*
 * Runs a dialog as a command and lets it be shown again or cancelled by Esc. Init makes the dialog
 * through NewDialog; DoDialog runs it modally, ends the command and deletes it. In OnChar the
 * repeat count separates two kinds of Esc: non-zero brings the dialog back, zero hides and cancels
 * it and replays the view's last command message.
 */
#include "QVEPIDAction.h"

#include "QVView.h"
#include "fw_dialog.h"
#include "fw_winmsg.h"

IMPLEMENT_DYNAMIC(CEPIDAction, CQVAction)

namespace
{
enum
{
    IDS_QV_CANCEL = 42003 // "*取消*"
};
} // namespace

CEPIDAction::CEPIDAction() : m_pDialog(nullptr) {}

CEPIDAction::~CEPIDAction()
{
    delete m_pDialog;
    m_pDialog = nullptr;
}

int CEPIDAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    // A dialog left from a start that never reached DoDialog is not kept.
    delete m_pDialog;
    m_pDialog = NewDialog();
    return 1;
}

int CEPIDAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != 27)
        return CQVAction::OnChar(nChar, nRepCnt, nFlags);
    Prompt(IDS_QV_CANCEL, ' ');
    if (nRepCnt != 0)
    {
        EPID(m_pDialog, FALSE, TRUE);
        return 0;
    }
    EPID(m_pDialog, FALSE, FALSE);
    // Both messages are posted, not sent, so OnChar returns before the dialog is torn down, and
    // the cancel is queued ahead of the replayed command.
    if (m_pDialog && m_pDialog->GetSafeHwnd())
        m_pDialog->PostMessage(WM_COMMAND, IDCANCEL, 0);
    if (m_pView)
        if (const MSG* last = m_pView->GetLastCmdMsg())
            m_pView->PostMessage(last->message, last->wParam, last->lParam);
    return 0;
}

CDialog* CEPIDAction::NewDialog() { return nullptr; }

int CEPIDAction::DoDialog()
{
    if (m_pDialog)
        m_pDialog->DoModal();
    Finish();
    delete m_pDialog;
    m_pDialog = nullptr;
    return 1;
}

int EPID(CDialog* pDlg, int bEnableParent, int bShow)
{
    if (!pDlg)
        return 0;
    if (CWnd* parent = pDlg->GetSafeHwnd() ? pDlg->GetParent() : nullptr)
        parent->EnableWindow(bEnableParent);
    if (!bEnableParent && pDlg->GetSafeHwnd())
        pDlg->EnableWindow(TRUE);
    if (pDlg->GetSafeHwnd())
        pDlg->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    return 1;
}
