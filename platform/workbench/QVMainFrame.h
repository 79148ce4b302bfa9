#pragma once
// CQVMainFrame: the application's one MDI main frame, made by LoadQVFrame.
//
// It holds the menu bar, the standard, draw and modify toolbars, the property
// bar, the status bar, the workspace bar (the tree tabs) and the command pane
// (the command window). Module documents share it: when one of a document's
// windows becomes active, the child frame lets the document customise the
// bars and the menu bar (CQVDoc::CustomizeMainFrame, CustomizeMenuBar) and
// points the bars at the active view. Analysis modules rely on the members
// below existing in this order.

#include "fw_ui.h"
#include "bcgcb.h"

#include "VorlaneExport.h"
#include "QVCmdPane.h"
#include "QVPropertyBar.h"
#include "QVWorkspaceBar.h"

class CQVView;
class CQVDoc;

class VORLANE_API CQVMainFrame : public CBCGMDIFrameWnd
{
    DECLARE_DYNAMIC(CQVMainFrame)

public:
    // Restores the process-wide system settings from the profile.
    CQVMainFrame();
    // Saves the system settings.
    virtual ~CQVMainFrame();

    CBCGMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    CQVPropertyBar* GetPropertyBar() { return &m_wndPropertyBar; }
    CStatusBar* GetStatusBar() { return &m_wndStatusBar; }
    CBCGToolBar* GetToolBar() { return &m_wndToolBar; }
    CBCGToolBar* GetDrawBar() { return &m_wndDrawBar; }
    CBCGToolBar* GetModifyBar() { return &m_wndModifyBar; }
    CWorkspaceBar* GetWorkspaceBar() { return &m_wndWorkspace; }
    CQVCmdPane* GetCmdPane() { return &m_wndCmdPane; }

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The kit frame's loading; then every menu bar goes back to its menu resource.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;
    // The toolbar list under 查看 (placeholder 42516) becomes the bars' menu.
    BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup) override;

    // The active child's view and document (NULL when there is none).
    CQVView* GetActiveQVView();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnClose();
    afx_msg void OnViewCustomize();
    afx_msg void OnViewPropertyBar();
    afx_msg void OnViewDrawbar();
    afx_msg void OnViewModifybar();
    afx_msg void OnViewWorkspace();
    afx_msg void OnViewCommandView();
    afx_msg void OnUpdateViewPropertyBar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewDrawbar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewModifybar(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewWorkspace(CCmdUI* pCmdUI);
    afx_msg void OnUpdateViewCommandView(CCmdUI* pCmdUI);
    afx_msg BOOL OnToolsViewUserToolbar(UINT nID);
    afx_msg void OnUpdateToolsViewUserToolbar(CCmdUI* pCmdUI);
    afx_msg LRESULT OnToolbarReset(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnToolbarContextMenu(WPARAM wParam, LPARAM lParam);

protected:
    CBCGMenuBar m_wndMenuBar;         // 59398, menu 230
    CQVPropertyBar m_wndPropertyBar;  // 236
    CStatusBar m_wndStatusBar;        // 59393
    CBCGToolBar m_wndToolBar;         // 59392, toolbar 230
    CBCGToolBar m_wndDrawBar;         // 41521, toolbar 234
    CBCGToolBar m_wndModifyBar;       // 41522, toolbar 235
    CWorkspaceBar m_wndWorkspace;     // 42509
    CQVCmdPane m_wndCmdPane;          // 42510

private:
    void ToggleBar(CControlBar* pBar);
    // Menu 232's bar list with the user toolbars filled in (the caller destroys it).
    HMENU BuildToolbarMenu();

    DECLARE_MESSAGE_MAP()
};

// The application's main window as the platform's main frame (NULL when
// there is none or it is another kind of window).
VORLANE_API CQVMainFrame* g_GetMainFrame();
