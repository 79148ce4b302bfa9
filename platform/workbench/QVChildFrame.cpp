/*
 * Picks the resource id a document window loads with, and keeps the main frame's bars in step with
 * the window being activated or deactivated. Both jobs go by runtime class: documents and views
 * outside the CQVDoc and CQVView families get the plain base class behaviour.
 */
#include "QVChildFrame.h"

#include "QVDoc.h"
#include "QVMainFrame.h"
#include "QVView.h"

IMPLEMENT_DYNCREATE(CQVChildFrame, CBCGMDIChildWnd)

BEGIN_MESSAGE_MAP(CQVChildFrame, CBCGMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CQVChildFrame::CQVChildFrame() {}

CQVChildFrame::~CQVChildFrame() {}

BOOL CQVChildFrame::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    // A module document brings its own icon and menu id.
    if (pContext && pContext->m_pCurrentDoc && pContext->m_pCurrentDoc->IsKindOf(RUNTIME_CLASS(CQVDoc)))
    {
        const UINT nOwn = static_cast<CQVDoc*>(pContext->m_pCurrentDoc)->GetDocIconID();
        if (nOwn != 0)
            nIDResource = nOwn;
    }
    return CBCGMDIChildWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CQVChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CBCGMDIChildWnd::PreCreateWindow(cs);
}

void CQVChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    // Runs before the early returns below, so a window with a foreign view or no view still gets
    // the base class handling.
    CBCGMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);

    CQVMainFrame* pMain = g_GetMainFrame();
    // In a switch each of the two frames handles its own message, so the window to act on depends
    // on the direction.
    CWnd* pWnd = bActivate ? pActivateWnd : pDeactivateWnd;
    CFrameWnd* pChild = pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? static_cast<CFrameWnd*>(pWnd) : nullptr;
    CView* pAnyView = pChild ? pChild->GetActiveView() : nullptr;
    // Only a platform view (a module's derives from it) drives the bars.
    if (!pMain || !pAnyView || !pAnyView->IsKindOf(RUNTIME_CLASS(CQVView)))
        return;
    CQVView* pView = static_cast<CQVView*>(pAnyView);
    CDocument* pAnyDoc = pView->GetDocument();
    if (!pAnyDoc || !pAnyDoc->IsKindOf(RUNTIME_CLASS(CQVDoc)))
        return;
    CQVDoc* pDoc = static_cast<CQVDoc*>(pAnyDoc);

    pDoc->CustomizeMainFrame(bActivate, pMain);
    pDoc->CustomizeMenuBar(bActivate, pMain->GetMenuBar());
    // Null on deactivation, so that none of the three bars is left with the view that is losing
    // its place.
    CQVView* pBarsView = bActivate ? pView : nullptr;
    pMain->GetWorkspaceBar()->SetCurrentView(pBarsView);
    pMain->GetCmdPane()->SetCurrentView(pBarsView);
    pMain->GetPropertyBar()->SetCurrentView(pBarsView);
}
