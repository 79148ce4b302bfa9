#pragma once
// The kit's MDI frames. CBCGMDIFrameWnd shows the framework's menu switch on
// its kit menu bar (the menu bar made with the frame as parent), owns the
// user-defined toolbars (which may be absent) and asks OnShowPopupMenu
// before any kit popup shows, the menu bar's drop-downs included.

#include "bcg_popupmenu.h"
#include "bcg_toolbar.h"
#include "fw_frame.h"
#include "kit_export.h"

class KIT_API CBCGMDIFrameWnd : public CMDIFrameWnd {
    DECLARE_DYNCREATE(CBCGMDIFrameWnd)
public:
    CBCGMDIFrameWnd();
    ~CBCGMDIFrameWnd() override;

    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // TRUE: the popup shows (the frame may change its items first).
    virtual BOOL OnShowPopupMenu(CBCGPopupMenu* pMenuPopup);
    void OnUpdateMenu(HMENU hMenu) override;

    // User-defined toolbars, control ids uiUserToolbarFirst..uiUserToolbarLast.
    // They live in one value "Bars" of the profile section
    // "<lpszRegEntry>\UserToolbars" (NULL: the kit's entry "Workspace"):
    // each bar's id, name, visibility and buttons (command id and text).
    // The saved ones are made again here, with their saved ids, so the
    // frame's bar layout finds them; every change through the calls below is
    // saved at once, and again when the frame is destroyed.
    BOOL InitUserToolbars(LPCTSTR lpszRegEntry, UINT uiUserToolbarFirst, UINT uiUserToolbarLast);
    const CBCGToolBar* GetUserBarByIndex(int iIndex) const;
    CBCGToolBar* GetUserBarByIndex(int iIndex);
    // Makes a new user toolbar with the next free id (NULL when all are used
    // or InitUserToolbars was not called).
    CBCGToolBar* CreateNewToolBar(LPCTSTR lpszName);
    BOOL DeleteToolBar(CBCGToolBar* pToolBar);
    // Renames a user toolbar (FALSE for any other bar or an empty name).
    BOOL RenameToolBar(CBCGToolBar* pToolBar, LPCTSTR lpszName);
    BOOL IsUserToolBar(const CBCGToolBar* pToolBar) const;
    // TRUE once InitUserToolbars has set up the ids.
    BOOL FwCanMakeUserBars() const { return m_bUserBarsInitialised; }
    int FwGetUserBarCount() const;
    // Writes the user toolbars to the profile (after their buttons changed).
    void FwSaveUserToolbars() const;
    CString FwGetUserToolbarsSection() const;
    // Fills the items uiViewUserToolbarCmdFirst..Last of menu: one item per
    // existing user toolbar (its name, checked while visible); the others are
    // removed.
    void SetupToolbarMenu(CMenu& menu, const UINT uiViewUserToolbarCmdFirst, const UINT uiViewUserToolbarCmdLast);
    // The kit menu bar of the frame (NULL before one is made).
    CBCGMenuBar* FwGetMenuBar() const { return m_pMenuBar; }
    void FwSetMenuBar(CBCGMenuBar* pMenuBar);

    afx_msg void OnClose();
    afx_msg void OnDestroy();

protected:
    CBCGMenuBar* m_pMenuBar;
    CObList m_listUserBars;  // CBCGToolBar*, owned
    UINT m_uiUserToolbarFirst;
    UINT m_uiUserToolbarLast;
    CString m_strUserBarsEntry;
    BOOL m_bUserBarsInitialised;
    CBCGToolBar* FwMakeUserBar(LPCTSTR lpszName, UINT nID);
    UINT FwNextFreeUserId();  // 0: none
    DECLARE_MESSAGE_MAP()
};

class KIT_API CBCGMDIChildWnd : public CMDIChildWnd {
    DECLARE_DYNCREATE(CBCGMDIChildWnd)
public:
    CBCGMDIChildWnd();
    ~CBCGMDIChildWnd() override;
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

protected:
    DECLARE_MESSAGE_MAP()
};
