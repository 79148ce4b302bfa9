// Frames (first form).

#include "fw_frame.h"

#include "fw_document.h"
#include "fw_view.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() : m_hMenuDefault(nullptr), m_bAutoMenuEnable(TRUE), m_pViewActive(nullptr), m_nIDHelp(0) {}
CFrameWnd::~CFrameWnd() {}
BOOL CFrameWnd::LoadFrame(UINT, DWORD, CWnd*, CCreateContext*) { return FALSE; }
BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, LPCTSTR, DWORD, CCreateContext*) { return FALSE; }
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }
BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }
CWnd* CFrameWnd::CreateView(CCreateContext*, UINT) { return nullptr; }
CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }
CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }
void CFrameWnd::SetActiveView(CView* pViewNew, BOOL) { m_pViewActive = pViewNew; }
CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }
void CFrameWnd::ActivateFrame(int) {}
void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL) {}
void CFrameWnd::OnUpdateFrameTitle(BOOL) {}
void CFrameWnd::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
CString CFrameWnd::GetTitle() const { return m_strTitle; }
void CFrameWnd::EnableDocking(DWORD) {}
void CFrameWnd::DockControlBar(CControlBar*, UINT, LPCRECT) {}
void CFrameWnd::ShowControlBar(CControlBar*, BOOL, BOOL) {}
CControlBar* CFrameWnd::GetControlBar(UINT) { return nullptr; }
void CFrameWnd::RecalcLayout(BOOL) {}
void CFrameWnd::SaveBarState(LPCTSTR) const {}
void CFrameWnd::LoadBarState(LPCTSTR) {}
void CFrameWnd::SetMessageText(LPCTSTR) {}
void CFrameWnd::SetMessageText(UINT) {}
void CFrameWnd::GetMessageString(UINT, CString& rMessage) const { rMessage.Empty(); }
CStatusBar* CFrameWnd::FwGetStatusBar() const { return nullptr; }
void CFrameWnd::OnUpdateMenu(HMENU) {}
HMENU CFrameWnd::FwGetShownMenu() const { return nullptr; }
BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }
void CFrameWnd::OnIdleUpdateCmdUI() {}
void CFrameWnd::PostNcDestroy() {}
int CFrameWnd::OnCreate(LPCREATESTRUCT) { return 0; }
void CFrameWnd::OnClose() {}
void CFrameWnd::OnDestroy() {}
void CFrameWnd::OnSetFocus(CWnd*) {}
void CFrameWnd::OnSize(UINT, int, int) {}
void CFrameWnd::OnUpdateControlBarMenu(CCmdUI*) {}
BOOL CFrameWnd::OnBarCheck(UINT) { return FALSE; }

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}
CMDIFrameWnd::~CMDIFrameWnd() {}
BOOL CMDIFrameWnd::LoadFrame(UINT, DWORD, CWnd*, CCreateContext*) { return FALSE; }
BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*) { return TRUE; }
CFrameWnd* CMDIFrameWnd::GetActiveFrame() { return this; }
CDocument* CMDIFrameWnd::GetActiveDocument() { return nullptr; }
CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const { if (pbMaximized) *pbMaximized = FALSE; return nullptr; }
void CMDIFrameWnd::MDIActivate(CWnd*) {}
void CMDIFrameWnd::MDINext() {}
void CMDIFrameWnd::MDIPrev() {}
void CMDIFrameWnd::MDIMaximize(CWnd*) {}
void CMDIFrameWnd::MDIRestore(CWnd*) {}
void CMDIFrameWnd::MDICascade() {}
void CMDIFrameWnd::MDITile(int) {}
int CMDIFrameWnd::FwGetChildCount() const { return 0; }
CMDIChildWnd* CMDIFrameWnd::FwGetChild(int) const { return nullptr; }
void CMDIFrameWnd::FwSetMenu(HMENU) {}
BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
void CMDIFrameWnd::OnUpdateFrameTitle(BOOL) {}
void CMDIFrameWnd::OnWindowNew() {}
BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT) { return FALSE; }
void CMDIFrameWnd::OnClose() {}

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(nullptr) {}
CMDIChildWnd::~CMDIChildWnd() {}
BOOL CMDIChildWnd::LoadFrame(UINT, DWORD, CWnd*, CCreateContext*) { return FALSE; }
BOOL CMDIChildWnd::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CMDIFrameWnd*, CCreateContext*) { return FALSE; }
BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }
CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return nullptr; }
void CMDIChildWnd::MDIActivate() {}
void CMDIChildWnd::MDIMaximize() {}
void CMDIChildWnd::MDIRestore() {}
void CMDIChildWnd::MDIDestroy() {}
void CMDIChildWnd::ActivateFrame(int) {}
void CMDIChildWnd::OnUpdateFrameTitle(BOOL) {}
BOOL CMDIChildWnd::DestroyWindow() { return CFrameWnd::DestroyWindow(); }
void CMDIChildWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {}
void CMDIChildWnd::OnClose() {}
