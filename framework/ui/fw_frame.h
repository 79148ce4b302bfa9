#pragma once
// Frames: CFrameWnd over a QMainWindow (menu bar, bars, the view as central
// widget), CMDIFrameWnd with a QMdiArea as client, CMDIChildWnd as one of its
// sub-windows.
//
// Activation of MDI children: Qt names only the new active sub-window; the
// MDI frame keeps the previous one, sends it WM_MDIACTIVATE(FALSE) first and
// then the new one WM_MDIACTIVATE(TRUE), each child with its active view
// already set. A new child is active before its view's initial update
// (InitialUpdateFrame: size, active view, activation, OnInitialUpdate).
// Qt's own change of the active sub-window counts only when the user acts
// on the MDI area (a click on a child, Ctrl+Tab in a view); when Qt passes
// the focus on by itself (a docked bar hides the focused page, a dialog
// closes) the active child takes the activation back.
//
// The MDI frame's menu bar shows the active child's template menu (its
// shared menu), else the frame's own menu (the default menu). Its window
// menu (the one with the cascade and tile commands) ends with the list of
// open children, the active one checked; choosing one activates it.

#include "fw_bars.h"
#include "fw_cmdtarget.h"
#include "fw_string.h"
#include "fw_types.h"
#include "fw_wnd.h"

#include "fw_export.h"

// The window menu's items for the open children: the first child's command;
// the n-th child (creation order) is AFX_IDM_FIRST_MDICHILD + n.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class CDocument;
class CDocTemplate;
class CView;
class CMDIChildWnd;
class CMenu;
class CStatusBar;

struct CCreateContext {
    CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CDocTemplate* m_pNewDocTemplate = nullptr;
    CView* m_pLastView = nullptr;
    CFrameWnd* m_pCurrentFrame = nullptr;
};

class FW_API CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    static const CRect rectDefault;

    // Creates the frame from resource nIDResource: title string, MENU and
    // ICON of that id when present.
    virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                        CWnd* pParentWnd = nullptr, LPCTSTR lpszMenuName = nullptr, DWORD dwExStyle = 0,
                        CCreateContext* pContext = nullptr);
    using CWnd::Create;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // The active frame: itself; an MDI frame answers its active child.
    virtual CFrameWnd* GetActiveFrame();
    CView* GetActiveView() const;
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    virtual CDocument* GetActiveDocument();
    virtual void ActivateFrame(int nCmdShow = -1);
    virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void SetTitle(LPCTSTR lpszTitle);
    CString GetTitle() const;
    BOOL IsFrameWnd() const { return TRUE; }

    // bars
    void EnableDocking(DWORD dwDockStyle);
    void DockControlBar(CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    CControlBar* GetControlBar(UINT nID);
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // The layout of every bar (QMainWindow state, each bar's id its
    // objectName) in the profile section lpszProfileName.
    void SaveBarState(LPCTSTR lpszProfileName) const;
    void LoadBarState(LPCTSTR lpszProfileName);

    // the message pane of the status bar (string id or text)
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    CStatusBar* FwGetStatusBar() const;

    // Menus: the default menu (from LoadFrame) and the one shown.
    HMENU m_hMenuDefault;
    virtual void OnUpdateMenu(HMENU hMenu);
    HMENU FwGetShownMenu() const;
    BOOL m_bAutoMenuEnable;

    // Routing: the active view, then the frame, then the application.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Idle: update handlers of the bars' buttons.
    void OnIdleUpdateCmdUI();
    void PostNcDestroy() override;  // deletes the frame

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    afx_msg BOOL OnBarCheck(UINT nID);

protected:
    CView* m_pViewActive;
    UINT m_nIDHelp;
    CString m_strTitle;
    DECLARE_MESSAGE_MAP()
};

class FW_API CMDIFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // The active child (NULL when none); *pbMaximized whether it is maximised.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDINext();
    void MDIPrev();
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDICascade();
    void MDITile(int nType = 0);
    // The children in creation order (the layer's own).
    int FwGetChildCount() const;
    CMDIChildWnd* FwGetChild(int nIndex) const;
    HWND m_hWndMDIClient;
    // The menu bar shows hMenu (NULL: the default menu).
    void FwSetMenu(HMENU hMenu);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    afx_msg void OnWindowNew();
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnClose();

protected:
    DECLARE_MESSAGE_MAP()
};

class FW_API CMDIChildWnd : public CFrameWnd {
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                        CCreateContext* pContext = nullptr);
    using CFrameWnd::Create;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();
    void MDIDestroy();
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    BOOL DestroyWindow() override;

    HMENU m_hMenuShared;  // the template's menu, shown while this child is active

    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnClose();

protected:
    DECLARE_MESSAGE_MAP()
};
