// CView: a window of the layer that draws its document into its client image.

#include "fw_view.h"

#include "fw_document.h"
#include "fw_frame.h"
#include "fw_windc.h"
#include "fw_wnd_qt.h"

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

}  // namespace

CView::CView() : m_pDocument(nullptr), m_bInitialised(FALSE)
{
    // Installed by the first view: the document layer cannot name views.
    CDocument::SetViewUpdateRoute(&RouteUpdate);
}

CView::~CView()
{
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
