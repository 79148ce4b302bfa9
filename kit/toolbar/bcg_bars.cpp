// Sizing bars, tab window, popup menus, customisation dialog (first form).

#include "bcgcb.h"

IMPLEMENT_DYNAMIC(CBCGSizingControlBar, CControlBar)
IMPLEMENT_DYNCREATE(CBCGTabWnd, CWnd)
IMPLEMENT_DYNAMIC(CBCGPopupMenu, CWnd)
IMPLEMENT_DYNAMIC(CBCGToolbarCustomize, CWnd)

const UINT BCGM_RESETTOOLBAR = 0xC100;
const UINT BCGM_TOOLBARMENU = 0xC101;

void BCGCBCleanUp() {}

CBCGSizingControlBar::CBCGSizingControlBar() : m_bHasGripper(FALSE) {}
CBCGSizingControlBar::~CBCGSizingControlBar() {}
BOOL CBCGSizingControlBar::Create(LPCTSTR, CWnd*, CSize, BOOL, UINT, DWORD) { return FALSE; }
BOOL CBCGSizingControlBar::Create(LPCTSTR, CWnd*, const RECT&, BOOL, UINT, DWORD) { return FALSE; }
BOOL CBCGSizingControlBar::DestroyWindow() { return CControlBar::DestroyWindow(); }

CBCGTabWnd::CBCGTabWnd() {}
CBCGTabWnd::~CBCGTabWnd() {}
BOOL CBCGTabWnd::Create(Style, const RECT&, CWnd*, UINT, Location) { return FALSE; }
void CBCGTabWnd::AddTab(CWnd*, LPCTSTR, UINT) {}
void CBCGTabWnd::AddTab(CWnd*, UINT, UINT) {}
BOOL CBCGTabWnd::RemoveTab(int) { return FALSE; }
void CBCGTabWnd::RemoveAllTabs() {}
int CBCGTabWnd::GetTabsNum() const { return 0; }
CWnd* CBCGTabWnd::GetTabWnd(int) const { return nullptr; }
BOOL CBCGTabWnd::GetTabLabel(int, CString& s) const { s.Empty(); return FALSE; }
BOOL CBCGTabWnd::SetTabLabel(int, const CString&) { return FALSE; }
BOOL CBCGTabWnd::SetActiveTab(int) { return FALSE; }
int CBCGTabWnd::GetActiveTab() const { return -1; }
CWnd* CBCGTabWnd::GetActiveWnd() const { return nullptr; }
int CBCGTabWnd::FwFindTab(const CWnd*) const { return -1; }

CBCGPopupMenu::CBCGPopupMenu() : m_pParentWnd(nullptr), m_hMenuShown(nullptr), m_nChosen(0) {}
CBCGPopupMenu::~CBCGPopupMenu() {}
BOOL CBCGPopupMenu::Create(CWnd*, int, int, HMENU, BOOL, BOOL) { return FALSE; }
HMENU CBCGPopupMenu::GetHMenu() { return m_hMenuShown; }

CBCGToolbarCustomize::CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags, void*)
    : m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_bUserToolbars(FALSE)
{
}
CBCGToolbarCustomize::~CBCGToolbarCustomize() {}
BOOL CBCGToolbarCustomize::Create() { return FALSE; }
void CBCGToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) { m_bUserToolbars = bEnable; }
int CBCGToolbarCustomize::FwGetBarCount() const { return 0; }
CControlBar* CBCGToolbarCustomize::FwGetBar(int) const { return nullptr; }
BOOL CBCGToolbarCustomize::FwIsBarChecked(int) const { return FALSE; }
void CBCGToolbarCustomize::FwToggleBar(int) {}
void CBCGToolbarCustomize::PostNcDestroy() {}
