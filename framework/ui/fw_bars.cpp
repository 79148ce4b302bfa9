// Control bars, status bar, tooltips, command-UI kinds (first form).

#include "fw_bars.h"

#include "fw_menu.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CControlBar::CControlBar() : m_dwDockStyle(0), m_dwStyle(0), m_bAutoDelete(FALSE) {}
CControlBar::~CControlBar() {}
DWORD CControlBar::GetBarStyle() const { return m_dwStyle; }
void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
BOOL CControlBar::IsVisible() const { return FALSE; }
BOOL CControlBar::IsFloating() const { return FALSE; }
CFrameWnd* CControlBar::GetDockingFrame() const { return nullptr; }
void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
CSize CControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(0, 0); }

CStatusBar::CStatusBar() {}
CStatusBar::~CStatusBar() {}
BOOL CStatusBar::Create(CWnd*, DWORD, UINT) { return FALSE; }
BOOL CStatusBar::CreateEx(CWnd*, DWORD, DWORD, UINT) { return FALSE; }
BOOL CStatusBar::SetIndicators(const UINT*, int) { return FALSE; }
int CStatusBar::GetCount() const { return 0; }
UINT CStatusBar::GetItemID(int) const { return 0; }
int CStatusBar::CommandToIndex(UINT) const { return -1; }
BOOL CStatusBar::SetPaneText(int, LPCTSTR, BOOL) { return FALSE; }
CString CStatusBar::GetPaneText(int) const { return CString(); }
void CStatusBar::GetPaneText(int, CString& s) const { s.Empty(); }
void CStatusBar::SetPaneInfo(int, UINT, UINT, int) {}
void CStatusBar::GetPaneInfo(int, UINT& nID, UINT& nStyle, int& cx) const { nID = nStyle = 0; cx = 0; }
UINT CStatusBar::GetPaneStyle(int) const { return 0; }
void CStatusBar::SetPaneStyle(int, UINT) {}
CString CStatusBar::FwGetShownMessage() const { return CString(); }
void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

CToolTipCtrl::CToolTipCtrl() {}
CToolTipCtrl::~CToolTipCtrl() {}
BOOL CToolTipCtrl::Create(CWnd*, DWORD) { return FALSE; }
BOOL CToolTipCtrl::AddTool(CWnd*, LPCTSTR, LPCRECT, UINT_PTR) { return FALSE; }
BOOL CToolTipCtrl::AddTool(CWnd*, UINT, LPCRECT, UINT_PTR) { return FALSE; }
void CToolTipCtrl::DelTool(CWnd*, UINT_PTR) {}
BOOL CToolTipCtrl::GetToolInfo(TOOLINFO&, CWnd*, UINT_PTR) const { return FALSE; }
void CToolTipCtrl::SetToolInfo(LPTOOLINFO) {}
void CToolTipCtrl::SetToolRect(CWnd*, UINT_PTR, LPCRECT) {}
void CToolTipCtrl::UpdateTipText(LPCTSTR, CWnd*, UINT_PTR) {}
void CToolTipCtrl::GetText(CString& s, CWnd*, UINT_PTR) const { s.Empty(); }
int CToolTipCtrl::GetToolCount() const { return 0; }
BOOL CToolTipCtrl::HitTest(CWnd*, CPoint, LPTOOLINFO) const { return FALSE; }
void CToolTipCtrl::Activate(BOOL) {}
void CToolTipCtrl::RelayEvent(LPMSG) {}
void CToolTipCtrl::SetDelayTime(UINT) {}
void CToolTipCtrl::SetDelayTime(DWORD, int) {}
int CToolTipCtrl::GetDelayTime(DWORD) const { return 0; }
int CToolTipCtrl::SetMaxTipWidth(int) { return 0; }
int CToolTipCtrl::GetMaxTipWidth() const { return 0; }
void CToolTipCtrl::Pop() {}
CString CToolTipCtrl::FwGetShownText() const { return CString(); }
LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::WindowProc(message, wParam, lParam);
}

void CMenuCmdUI::Enable(BOOL bOn) { CCmdUI::Enable(bOn); }
void CMenuCmdUI::SetCheck(int nCheck) { CCmdUI::SetCheck(nCheck); }
void CMenuCmdUI::SetRadio(BOOL bOn) { CCmdUI::SetRadio(bOn); }
void CMenuCmdUI::SetText(const char* lpszText) { CCmdUI::SetText(lpszText); }
void CToolCmdUI::Enable(BOOL bOn) { CCmdUI::Enable(bOn); }
void CToolCmdUI::SetCheck(int nCheck) { CCmdUI::SetCheck(nCheck); }
void CToolCmdUI::SetRadio(BOOL bOn) { CCmdUI::SetRadio(bOn); }
void CToolCmdUI::SetText(const char* lpszText) { CCmdUI::SetText(lpszText); }
void CStatusCmdUI::Enable(BOOL bOn) { CCmdUI::Enable(bOn); }
void CStatusCmdUI::SetCheck(int nCheck) { CCmdUI::SetCheck(nCheck); }
void CStatusCmdUI::SetText(const char* lpszText) { CCmdUI::SetText(lpszText); }

void AfxUpdateMenuCmdUI(CMenu*, CCmdTarget*, BOOL) {}
