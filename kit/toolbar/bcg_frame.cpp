// The kit's MDI frames (first form).

#include "bcg_frame.h"

#include "bcgcb.h"

IMPLEMENT_DYNCREATE(CBCGMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CBCGMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBCGMDIFrameWnd, CMDIFrameWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CBCGMDIChildWnd, CMDIChildWnd)
END_MESSAGE_MAP()

CBCGMDIFrameWnd::CBCGMDIFrameWnd() : m_pMenuBar(nullptr), m_uiUserToolbarFirst(0), m_uiUserToolbarLast(0) {}
CBCGMDIFrameWnd::~CBCGMDIFrameWnd() {}
BOOL CBCGMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}
BOOL CBCGMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }
BOOL CBCGMDIFrameWnd::OnShowPopupMenu(CBCGPopupMenu*) { return TRUE; }
void CBCGMDIFrameWnd::OnUpdateMenu(HMENU hMenu) { CMDIFrameWnd::OnUpdateMenu(hMenu); }
BOOL CBCGMDIFrameWnd::InitUserToolbars(LPCTSTR, UINT uiFirst, UINT uiLast)
{
    m_uiUserToolbarFirst = uiFirst;
    m_uiUserToolbarLast = uiLast;
    return TRUE;
}
const CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int) const { return nullptr; }
CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int) { return nullptr; }
CBCGToolBar* CBCGMDIFrameWnd::CreateNewToolBar(LPCTSTR) { return nullptr; }
BOOL CBCGMDIFrameWnd::DeleteToolBar(CBCGToolBar*) { return FALSE; }
int CBCGMDIFrameWnd::FwGetUserBarCount() const { return 0; }
void CBCGMDIFrameWnd::SetupToolbarMenu(CMenu&, const UINT, const UINT) {}
void CBCGMDIFrameWnd::FwSetMenuBar(CBCGMenuBar* pMenuBar) { m_pMenuBar = pMenuBar; }
void CBCGMDIFrameWnd::OnClose() { CMDIFrameWnd::OnClose(); }
void CBCGMDIFrameWnd::OnDestroy() { CMDIFrameWnd::OnDestroy(); }

CBCGMDIChildWnd::CBCGMDIChildWnd() {}
CBCGMDIChildWnd::~CBCGMDIChildWnd() {}
void CBCGMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}
