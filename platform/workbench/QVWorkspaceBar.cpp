/*
 * Ties the docked bar to one document and view at a time, and lets tabs go while the windows in
 * them live on. A change of view enters at SetCurrentView, which lets the old document leave
 * before the new one enters. The bar deletes neither pointer it holds, so a document about to be
 * destroyed has to be reported to ForgetDocument.
 */
#include "QVWorkspaceBar.h"

#include "QVDoc.h"
#include "QVDrawingTree.h"
#include "QVView.h"

namespace
{
constexpr UINT IDB_TAB_IMAGES = 204;
constexpr COLORREF kTabImageMask = RGB(255, 0, 255);
} // namespace

// ---------------------------------------------------------------- CQVTabWnd

IMPLEMENT_DYNCREATE(CQVTabWnd, CBCGTabWnd)

CQVTabWnd::CQVTabWnd() = default;

CQVTabWnd::~CQVTabWnd() = default;

void CQVTabWnd::RemoveAllTabs(int nMode)
{
    if (nMode == 1)
    {
        CBCGTabWnd::RemoveAllTabs();
        return;
    }
    FwFreeRecords();
    RecalcLayout();
}

BOOL CQVTabWnd::RemoveTab(int nIndex, int nMode)
{
    if (nMode == 1)
        return CBCGTabWnd::RemoveTab(nIndex);
    if (nIndex < 0 || nIndex >= m_iTabsNum)
        return FALSE;
    // The last tab leaves no index to activate, so this path returns without ActivateTab.
    if (m_iTabsNum == 1)
    {
        RemoveAllTabs(nMode);
        return TRUE;
    }
    // Frees the record only; the window it names is not destroyed.
    delete m_arTabs[nIndex];
    m_arTabs.RemoveAt(nIndex);
    m_iTabsNum = m_arTabs.GetSize();
    // Of three tabs with 2 active, removing 0 makes it 1, the same tab. Removing the active tab 1
    // picks 0, its left neighbour, and removing an active 0 stays at 0. A tab after the active one
    // changes nothing.
    if (m_iActiveTab >= nIndex)
        m_iActiveTab = m_iActiveTab - 1 < 0 ? 0 : m_iActiveTab - 1;
    RecalcLayout();
    // Activating tells the parent (BCGM_CHANGE_ACTIVE_TAB, the index in wParam).
    ActivateTab(m_iActiveTab);
    return TRUE;
}

// ---------------------------------------------------------------- CWorkspaceBar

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
    // The kit's tab style 0 and location 0.
    if (!m_wndTabs.Create(CBCGTabWnd::STYLE_3D, rect, this, 1, CBCGTabWnd::LOCATION_BOTTOM))
        return -1;
    if (!m_wndTabs.SetImageList(IDB_TAB_IMAGES, 16, kTabImageMask))
        return -1;
    return 0;
}

void CWorkspaceBar::OnSize(UINT nType, int cx, int cy)
{
    CBCGSizingControlBar::OnSize(nType, cx, cy);
    // A size message may arrive before OnCreate has made the tabs.
    if (m_wndTabs.GetSafeHwnd())
        m_wndTabs.SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

void CWorkspaceBar::ForgetDocument(CQVDoc* pDoc)
{
    if (pDoc != nullptr && m_pDoc == pDoc)
    {
        m_pDoc = nullptr;
        m_pView = nullptr;
    }
}

CQVTabWnd* CWorkspaceBar::GetTabWnd()
{
    return &m_wndTabs;
}

void CWorkspaceBar::SetCurrentView(CQVView* pView)
{
    CQVDoc* pDoc = pView ? pView->GetDocument() : nullptr;
    // Another view of the bound document only swaps the view; the document is neither deactivated
    // nor activated again.
    if (pView != nullptr && pDoc == m_pDoc)
    {
        m_pView = pView;
        return;
    }
    if (m_pDoc != nullptr)
        m_pDoc->OnDeactivate(this);
    // Both stay NULL until OnActivate returns, so code called from there finds the bar unbound.
    m_pDoc = nullptr;
    m_pView = nullptr;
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
