// CView (first form).

#include "fw_view.h"

#include "fw_document.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(nullptr), m_bInitialised(FALSE) {}
CView::~CView() {}
BOOL CView::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) { return FALSE; }
BOOL CView::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }
void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }
void CView::OnUpdate(CView*, LPARAM, CObject*) { Invalidate(TRUE); }
void CView::OnActivateView(BOOL, CView*, CView*) {}
void CView::OnActivateFrame(UINT, CFrameWnd*) {}
void CView::OnPrepareDC(CDC*, CPrintInfo*) {}
BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
void CView::PostNcDestroy() {}
int CView::OnCreate(LPCREATESTRUCT) { return 0; }
void CView::OnDestroy() {}
void CView::OnPaint() {}
void CView::FwInitialUpdate() {}
