#include "QVWorkspaceBar.h"

#include "QVDoc.h"
#include "QVDrawingTree.h"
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
    CQVDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    if (pView != nullptr && pDoc == m_pDoc)
    {
        m_pView = pView;
        return;
    }
    if (m_pDoc != nullptr)
        m_pDoc->OnDeactivate(this);
    if (pDoc != nullptr)
        pDoc->OnActivate(this, pView);
    m_pDoc = pDoc;
    m_pView = pView;
}

void CWorkspaceBar::UpdateAllTrees()
{
    if (m_wndTabs.GetSafeHwnd() == NULL)
        return;
    for (int i = 0; i < m_wndTabs.GetTabsNum(); ++i)
        if (CQVWorkspaceTree* pTree = dynamic_cast<CQVWorkspaceTree*>(m_wndTabs.GetTabWnd(i)))
            pTree->UpdateAll();
}
