// CView: a window of the layer that draws its document into its client image.

#include "fw_view.h"

#include "fw_document.h"
#include "fw_frame.h"
#include "fw_windc.h"
#include "fw_winapp.h"
#include "fw_wnd_qt.h"

#include <QWidget>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

void RouteUpdate(CView* pView, CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (pView) pView->OnUpdate(pSender, lHint, pHint);
}

// The views waiting for the idle flush, in the order they were marked.
std::vector<CView*>& DirtyViews()
{
    static std::vector<CView*> views;
    return views;
}

// The views of the flush running now; a view destroyed meanwhile leaves a
// null in its place.
std::vector<CView*>* g_pFlushing = nullptr;

}  // namespace

CView::CView() : m_pDocument(nullptr), m_bInitialised(FALSE), m_bDirty(FALSE)
{
    // Installed by the first view: the document layer cannot name views.
    CDocument::SetViewUpdateRoute(&RouteUpdate);
}

CView::~CView()
{
    FwClearDirty();
    if (g_pFlushing) std::replace(g_pFlushing->begin(), g_pFlushing->end(), this, static_cast<CView*>(nullptr));
    if (m_pDocument) m_pDocument->RemoveView(this);
}

BOOL CView::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID, CCreateContext* pContext)
{
    if (!CWnd::CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext))
        return FALSE;
    return TRUE;
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    // The document joins before any handler of the derived class runs further.
    CCreateContext* pContext = lpcs ? (CCreateContext*)lpcs->lpCreateParams : nullptr;
    if (pContext && pContext->m_pCurrentDoc && !m_pDocument) {
        m_pDocument = pContext->m_pCurrentDoc;
        m_pDocument->AddView(this);
    }
    return 0;
}

void CView::OnDestroy()
{
    FwClearDirty();
    if (CFrameWnd* pFrame = GetParentFrame()) {
        if (pFrame->GetActiveView() == this) pFrame->SetActiveView(nullptr, FALSE);
    }
    CWnd::OnDestroy();
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}
void CView::OnActivateFrame(UINT, CFrameWnd*) {}
void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy() { delete this; }

void CView::FwInitialUpdate()
{
    OnInitialUpdate();
    m_bInitialised = TRUE;
}

// ---------------------------------------------------------------- coalesced redraws

void CView::FwSetDirty()
{
    // Marked once per flush: a long computation marks thousands of times.
    if (m_bDirty) return;
    m_bDirty = TRUE;
    DirtyViews().push_back(this);
    CWinApp::FwRequestIdle();
}

void CView::FwClearDirty()
{
    if (!m_bDirty) return;
    m_bDirty = FALSE;
    auto& v = DirtyViews();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void CView::OnFlushUpdate() { Invalidate(TRUE); }

void CView::FwFlushNow()
{
    if (m_bDirty) {
        FwClearDirty();
        OnFlushUpdate();
    }
    FwShowNow();
}

void CView::FwShowNow()
{
    QWidget* w = FwWidgetOf(this);
    if (!w || !w->isVisible() || FwData()->inPaint) return;
    FwWaitUntilMapped(w);
    w->repaint();
}

void CView::FwFlushDirtyViews()
{
    // A flush may mark views again (or destroy them): each view marked now
    // is flushed once, the rest wait for the next burst.
    if (g_pFlushing) return;
    std::vector<CView*> now;
    now.swap(DirtyViews());
    for (CView* v : now) v->m_bDirty = FALSE;
    g_pFlushing = &now;
    for (size_t i = 0; i < now.size(); ++i) {
        if (CView* v = now[i]) v->OnFlushUpdate();
        if (CView* v = now[i]) v->FwShowNow();
    }
    g_pFlushing = nullptr;
}
