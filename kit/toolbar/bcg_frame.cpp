// The kit's MDI frames: the menu bar shows the framework's menu switch; the
// user toolbars are the frame's.

#include "bcg_frame.h"

#include "bcgcb.h"

#include "fw_winapp.h"

IMPLEMENT_DYNCREATE(CBCGMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CBCGMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBCGMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CBCGMDIChildWnd, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CBCGMDIFrameWnd::CBCGMDIFrameWnd() : m_pMenuBar(nullptr), m_uiUserToolbarFirst(0), m_uiUserToolbarLast(0) {}

CBCGMDIFrameWnd::~CBCGMDIFrameWnd()
{
    POSITION pos = m_listUserBars.GetHeadPosition();
    while (pos) delete (CBCGToolBar*)m_listUserBars.GetNext(pos);
    m_listUserBars.RemoveAll();
}

BOOL CBCGMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CBCGMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }
BOOL CBCGMDIFrameWnd::OnShowPopupMenu(CBCGPopupMenu*) { return TRUE; }

void CBCGMDIFrameWnd::OnUpdateMenu(HMENU hMenu)
{
    // The kit's menu bar only shows what it is given.
    if (m_pMenuBar && m_pMenuBar->m_hWnd) m_pMenuBar->CreateFromMenu(hMenu, FALSE, TRUE);
    else CMDIFrameWnd::OnUpdateMenu(hMenu);
}

BOOL CBCGMDIFrameWnd::InitUserToolbars(LPCTSTR lpszRegEntry, UINT uiFirst, UINT uiLast)
{
    m_uiUserToolbarFirst = uiFirst;
    m_uiUserToolbarLast = uiLast;
    m_strUserBarsEntry = lpszRegEntry ? lpszRegEntry : "";
    CWinApp* app = AfxGetApp();
    if (!app || m_strUserBarsEntry.IsEmpty()) return TRUE;
    // The saved ones: "Count" and "Name<i>" under <entry>-UserToolbars.
    CString section = m_strUserBarsEntry + "-UserToolbars";
    const int n = (int)app->GetProfileInt(section, "Count", 0);
    for (int i = 0; i < n; i++) {
        CString key;
        key.Format("Name%d", i);
        CreateNewToolBar(app->GetProfileString(section, key, ""));
    }
    return TRUE;
}

const CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int iIndex) const
{
    if (iIndex < 0 || iIndex >= (int)m_listUserBars.GetCount()) return nullptr;
    return (const CBCGToolBar*)m_listUserBars.GetAt(m_listUserBars.FindIndex(iIndex));
}

CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int iIndex)
{
    return const_cast<CBCGToolBar*>(static_cast<const CBCGMDIFrameWnd*>(this)->GetUserBarByIndex(iIndex));
}

CBCGToolBar* CBCGMDIFrameWnd::CreateNewToolBar(LPCTSTR lpszName)
{
    if (!m_uiUserToolbarFirst || !m_hWnd) return nullptr;
    for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast; id++) {
        if (GetControlBar(id)) continue;
        auto* tb = new CBCGToolBar;
        if (!tb->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), id)) {
            delete tb;
            return nullptr;
        }
        tb->m_bUserDefined = TRUE;
        tb->SetWindowText(lpszName ? lpszName : "");
        m_listUserBars.AddTail(tb);
        return tb;
    }
    return nullptr;
}

BOOL CBCGMDIFrameWnd::DeleteToolBar(CBCGToolBar* pToolBar)
{
    POSITION pos = m_listUserBars.Find(pToolBar);
    if (!pos) return FALSE;
    m_listUserBars.RemoveAt(pos);
    pToolBar->DestroyWindow();
    delete pToolBar;
    return TRUE;
}

int CBCGMDIFrameWnd::FwGetUserBarCount() const { return (int)m_listUserBars.GetCount(); }

void CBCGMDIFrameWnd::SetupToolbarMenu(CMenu& menu, const UINT uiFirst, const UINT uiLast)
{
    int index = 0;
    for (UINT id = uiFirst; id <= uiLast; id++, index++) {
        CBCGToolBar* tb = GetUserBarByIndex(index);
        if (!tb) {
            menu.DeleteMenu(id, MF_BYCOMMAND);
            continue;
        }
        CString name;
        tb->GetWindowText(name);
        menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING | (tb->IsVisible() ? MF_CHECKED : 0), id, name);
    }
}

void CBCGMDIFrameWnd::FwSetMenuBar(CBCGMenuBar* pMenuBar) { m_pMenuBar = pMenuBar; }

void CBCGMDIFrameWnd::OnClose() { CMDIFrameWnd::OnClose(); }

void CBCGMDIFrameWnd::OnDestroy()
{
    // The user toolbars' names stay for the next start.
    CWinApp* app = AfxGetApp();
    if (app && !m_strUserBarsEntry.IsEmpty()) {
        CString section = m_strUserBarsEntry + "-UserToolbars";
        app->WriteProfileInt(section, "Count", FwGetUserBarCount());
        for (int i = 0; i < FwGetUserBarCount(); i++) {
            CString key, name;
            key.Format("Name%d", i);
            GetUserBarByIndex(i)->GetWindowText(name);
            app->WriteProfileString(section, key, name);
        }
    }
    m_pMenuBar = nullptr;
    CMDIFrameWnd::OnDestroy();
}

CBCGMDIChildWnd::CBCGMDIChildWnd() {}
CBCGMDIChildWnd::~CBCGMDIChildWnd() {}
void CBCGMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}
