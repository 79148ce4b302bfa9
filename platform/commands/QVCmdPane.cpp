/*
 * Tells documents when the command pane gains or loses them, and fits the shown document's command
 * window to the pane. The pane holds only a plain pointer, so a document that goes away must be
 * reported through ForgetDocument.
 */
#include "QVCmdPane.h"

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"

BEGIN_MESSAGE_MAP(CQVCmdPane, CBCGSizingControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

CQVCmdPane::CQVCmdPane() : m_pDocument(nullptr) {}
CQVCmdPane::~CQVCmdPane() {}

void CQVCmdPane::SetCurrentView(CQVView* pView)
{
    if (!pView)
    {
        if (m_pDocument)
        {
            CQVDoc* pOld = m_pDocument;
            // Cleared before the call, so the pane already has no document if OnDeactivate asks
            // it.
            m_pDocument = nullptr;
            pOld->OnDeactivate(this);
        }
        return;
    }
    CQVDoc* pDoc = static_cast<CQVDoc*>(static_cast<CView*>(pView)->GetDocument());
    if (!pDoc || pDoc == m_pDocument)
        return;
    if (m_pDocument)
        m_pDocument->OnDeactivate(this);
    m_pDocument = pDoc;
    pDoc->OnActivate(this, pView);
}

void CQVCmdPane::ForgetDocument(CQVDoc* pDoc)
{
    if (m_pDocument == pDoc)
        m_pDocument = nullptr;
}

void CQVCmdPane::OnSize(UINT nType, int cx, int cy)
{
    CBCGSizingControlBar::OnSize(nType, cx, cy);
    if (!m_pDocument)
        return;
    CQVCmdView* pCmd = m_pDocument->GetCommandView();
    if (pCmd && pCmd->GetSafeHwnd())
        pCmd->SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}
