#include "QVCmdPane.h"

BEGIN_MESSAGE_MAP(CQVCmdPane, CBCGSizingControlBar)
END_MESSAGE_MAP()

CQVCmdPane::CQVCmdPane() : m_pDocument(nullptr) {}
CQVCmdPane::~CQVCmdPane() {}
void CQVCmdPane::SetCurrentView(CQVView*) {}
void CQVCmdPane::ForgetDocument(CQVDoc* pDoc)
{
    if (m_pDocument == pDoc)
        m_pDocument = nullptr;
}
void CQVCmdPane::OnSize(UINT, int, int) {}
