// CWnd over a QWidget (first form: the interface, bodies filled in next).

#include "fw_wnd.h"

#include "fw_gdi.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() : m_hWnd(nullptr), m_pFwData(nullptr) {}
CWnd::~CWnd() {}
HWND CWnd::GetSafeHwnd() const { return m_hWnd; }
CWnd* PASCAL CWnd::FromHandle(HWND) { return nullptr; }
CWnd* PASCAL CWnd::FromHandlePermanent(HWND) { return nullptr; }
BOOL CWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) { return FALSE; }
BOOL CWnd::CreateEx(DWORD, LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, LPVOID) { return FALSE; }
BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }
BOOL CWnd::DestroyWindow() { return FALSE; }
void CWnd::PostNcDestroy() {}
DWORD CWnd::GetStyle() const { return 0; }
DWORD CWnd::GetExStyle() const { return 0; }
BOOL CWnd::ModifyStyle(DWORD, DWORD, UINT) { return FALSE; }
int CWnd::GetDlgCtrlID() const { return 0; }
int CWnd::SetDlgCtrlID(int) { return 0; }
CWnd* CWnd::GetDlgItem(int) const { return nullptr; }
CWnd* CWnd::GetParent() const { return nullptr; }
CWnd* CWnd::SetParent(CWnd*) { return nullptr; }
CFrameWnd* CWnd::GetParentFrame() const { return nullptr; }
CWnd* CWnd::GetTopLevelParent() const { return nullptr; }
CWnd* CWnd::GetParentOwner() const { return nullptr; }
CFrameWnd* CWnd::GetTopLevelFrame() const { return nullptr; }
void CWnd::SetWindowText(LPCTSTR) {}
int CWnd::GetWindowText(LPTSTR, int) const { return 0; }
void CWnd::GetWindowText(CString& rString) const { rString.Empty(); }
int CWnd::GetWindowTextLength() const { return 0; }
void CWnd::SetFont(CFont*, BOOL) {}
void CWnd::GetClientRect(LPRECT lpRect) const { SetRectEmpty(lpRect); }
void CWnd::GetWindowRect(LPRECT lpRect) const { SetRectEmpty(lpRect); }
void CWnd::ClientToScreen(LPPOINT) const {}
void CWnd::ClientToScreen(LPRECT) const {}
void CWnd::ScreenToClient(LPPOINT) const {}
void CWnd::ScreenToClient(LPRECT) const {}
void CWnd::MoveWindow(int, int, int, int, BOOL) {}
void CWnd::MoveWindow(LPCRECT, BOOL) {}
BOOL CWnd::SetWindowPos(const CWnd*, int, int, int, int, UINT) { return FALSE; }
BOOL CWnd::ShowWindow(int) { return FALSE; }
BOOL CWnd::IsWindowVisible() const { return FALSE; }
BOOL CWnd::EnableWindow(BOOL) { return FALSE; }
BOOL CWnd::IsWindowEnabled() const { return FALSE; }
BOOL CWnd::IsIconic() const { return FALSE; }
BOOL CWnd::IsZoomed() const { return FALSE; }
BOOL CWnd::IsChild(const CWnd*) const { return FALSE; }
CWnd* CWnd::SetFocus() { return nullptr; }
CWnd* PASCAL CWnd::GetFocus() { return nullptr; }
CWnd* CWnd::SetCapture() { return nullptr; }
CWnd* PASCAL CWnd::GetCapture() { return nullptr; }
void CWnd::BringWindowToTop() {}
CMenu* CWnd::GetMenu() const { return nullptr; }
BOOL CWnd::SetMenu(CMenu*) { return FALSE; }
void CWnd::DrawMenuBar() {}
void CWnd::Invalidate(BOOL) {}
void CWnd::InvalidateRect(LPCRECT, BOOL) {}
void CWnd::ValidateRect(LPCRECT) {}
void CWnd::UpdateWindow() {}
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT) { return FALSE; }
CDC* CWnd::GetDC() { return nullptr; }
int CWnd::ReleaseDC(CDC*) { return 0; }
CClientImage* CWnd::GetClientImage() const { return nullptr; }
UINT_PTR CWnd::SetTimer(UINT_PTR, UINT, TIMERPROC) { return 0; }
BOOL CWnd::KillTimer(UINT_PTR) { return FALSE; }
BOOL CWnd::SetScrollInfo(int, LPSCROLLINFO, BOOL) { return FALSE; }
BOOL CWnd::GetScrollInfo(int, LPSCROLLINFO, UINT) { return FALSE; }
int CWnd::GetScrollLimit(int) { return 0; }
void CWnd::ShowScrollBar(UINT, BOOL) {}
int CWnd::SetScrollPos(int, int, BOOL) { return 0; }
int CWnd::GetScrollPos(int) const { return 0; }
void CWnd::SetScrollRange(int, int, int, BOOL) {}
void CWnd::GetScrollRange(int, LPINT, LPINT) const {}
BOOL CWnd::EnableScrollBarCtrl(int, BOOL) { return FALSE; }
BOOL CWnd::EnableToolTips(BOOL) { return FALSE; }
LRESULT CWnd::SendMessage(UINT, WPARAM, LPARAM) { return 0; }
BOOL CWnd::PostMessage(UINT, WPARAM, LPARAM) { return FALSE; }
const MSG* PASCAL CWnd::GetCurrentMessage() { static MSG m{}; return &m; }
LRESULT CWnd::Default() { return 0; }
LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM) { return 0; }
LRESULT CWnd::DefWindowProc(UINT, WPARAM, LPARAM) { return 0; }
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CCmdTarget::OnCommand(wParam, lParam); }
void CWnd::SendMessageToDescendants(UINT, WPARAM, LPARAM, BOOL, BOOL) {}
int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CWnd::OnDestroy() {}
void CWnd::OnClose() {}
void CWnd::OnPaint() {}
BOOL CWnd::OnEraseBkgnd(CDC*) { return FALSE; }
void CWnd::OnSize(UINT, int, int) {}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return FALSE; }
void CWnd::OnTimer(UINT_PTR) {}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {}
void CWnd::OnSetFocus(CWnd*) {}
void CWnd::OnKillFocus(CWnd*) {}
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}
void CWnd::OnContextMenu(CWnd*, CPoint) {}
void CWnd::OnMouseMove(UINT, CPoint) {}
void CWnd::OnLButtonDown(UINT, CPoint) {}
void CWnd::OnLButtonUp(UINT, CPoint) {}
void CWnd::OnLButtonDblClk(UINT, CPoint) {}
void CWnd::OnRButtonDown(UINT, CPoint) {}
void CWnd::OnRButtonUp(UINT, CPoint) {}
void CWnd::OnRButtonDblClk(UINT, CPoint) {}
void CWnd::OnMButtonDown(UINT, CPoint) {}
void CWnd::OnMButtonUp(UINT, CPoint) {}
void CWnd::OnMButtonDblClk(UINT, CPoint) {}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return FALSE; }
void CWnd::OnKeyDown(UINT, UINT, UINT) {}
void CWnd::OnKeyUp(UINT, UINT, UINT) {}
void CWnd::OnChar(UINT, UINT, UINT) {}
BOOL CWnd::OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
                              LRESULT* pResult)
{
    return CCmdTarget::OnDispatchMsgEntry(pEntry, message, wParam, lParam, pResult);
}

CWnd* AfxGetMainWnd() { return nullptr; }
const MSG* AfxGetCurrentMessage() { return CWnd::GetCurrentMessage(); }
SHORT GetKeyState(int) { return 0; }
SHORT GetAsyncKeyState(int) { return 0; }
BOOL ReleaseCapture() { return FALSE; }
HWND GetCapture() { return nullptr; }
BOOL GetCursorPos(LPPOINT p) { if (p) p->x = p->y = 0; return FALSE; }
BOOL SetCursorPos(int, int) { return FALSE; }
UINT RegisterWindowMessage(LPCTSTR) { return 0; }
BOOL IsWindow(HWND) { return FALSE; }
LRESULT SendMessage(HWND, UINT, WPARAM, LPARAM) { return 0; }
BOOL PostMessage(HWND, UINT, WPARAM, LPARAM) { return FALSE; }
DWORD GetTickCount() { return 0; }
int GetSystemMetrics(int) { return 0; }
HCURSOR LoadCursor(HINSTANCE, LPCTSTR) { return nullptr; }
HCURSOR AfxLoadCursor(UINT) { return nullptr; }
HCURSOR SetCursor(HCURSOR) { return nullptr; }
HCURSOR GetCursor() { return nullptr; }
void AfxDoWaitCursor(int) {}
HICON LoadIcon(HINSTANCE, LPCTSTR) { return nullptr; }
HICON AfxLoadIcon(UINT) { return nullptr; }
BOOL DestroyIcon(HICON) { return FALSE; }
BOOL DestroyCursor(HCURSOR) { return FALSE; }
CSize AfxGetIconSize(HICON) { return CSize(0, 0); }
CPoint AfxGetCursorHotSpot(HCURSOR) { return CPoint(0, 0); }
