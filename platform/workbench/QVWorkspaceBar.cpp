#include "QVWorkspaceBar.h"

#include "QVView.h"

IMPLEMENT_DYNAMIC(CWorkspaceBar, CBCGSizingControlBar)

BEGIN_MESSAGE_MAP(CWorkspaceBar, CBCGSizingControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CWorkspaceBar::CWorkspaceBar() : m_pDoc(nullptr), m_pView(nullptr) {}

CWorkspaceBar::~CWorkspaceBar() {}

int CWorkspaceBar::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CBCGSizingControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect rect(0, 0, 0, 0);
    if (!m_wndTabs.Create(CBCGTabWnd::STYLE_FLAT, rect, this, 1))
        return -1;
    return 0;
}

void CWorkspaceBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGSizingControlBar::OnSize(nType, cx, cy);
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOACTIVATE | SWP_NOZORDER);
}

CBCGTabWnd* CWorkspaceBar::GetTabWnd()
{
    return &m_wndTabs;
}

void CWorkspaceBar::SetCurrentView(CQVView* pView)
{
    m_pView = pView;
    m_pDoc = pView ? pView->GetDocument() : nullptr;
}

void CWorkspaceBar::UpdateAllTrees()
{
    // The trees come with the drawing tree; an empty tab window has none.
}
