// Device contexts on a window's client image.

#include "fw_windc.h"

#include "fw_wnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)
IMPLEMENT_DYNAMIC(CPaintDC, CDC)
IMPLEMENT_DYNAMIC(CWindowDC, CDC)

namespace {

// Every DC of a window draws into its one image; releasing the last one
// lets the window show the change (the image's changed callback).
void AttachWindow(CDC* pDC, CWnd* pWnd)
{
    if (!pWnd) return;
    if (CClientImage* img = pWnd->GetClientImage()) pDC->AttachImage(img);
}

}  // namespace

CClientDC::CClientDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { AttachWindow(this, pWnd); }
CClientDC::~CClientDC() {}

CPaintDC::CPaintDC(CWnd* pWnd) : m_ps{}, m_hWnd(pWnd ? pWnd->m_hWnd : nullptr)
{
    AttachWindow(this, pWnd);
    m_ps.hdc = m_hDC;
    m_ps.fErase = TRUE;
    if (pWnd) pWnd->GetClientRect(&m_ps.rcPaint);
}
CPaintDC::~CPaintDC() {}

CWindowDC::CWindowDC(CWnd* pWnd) : m_hWnd(pWnd ? pWnd->m_hWnd : nullptr) { AttachWindow(this, pWnd); }
CWindowDC::~CWindowDC() {}
