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

    // User-defined toolbars: the saved ones under lpszRegEntry are restored
    // with control ids uiUserToolbarFirst..uiUserToolbarLast (none when
    // nothing was saved).
    BOOL InitUserToolbars(LPCTSTR lpszRegEntry, UINT uiUserToolbarFirst, UINT uiUserToolbarLast);
    const CBCGToolBar* GetUserBarByIndex(int iIndex) const;
    CBCGToolBar* GetUserBarByIndex(int iIndex);
    // Makes a new user toolbar with the next free id (NULL when all are used).
    CBCGToolBar* CreateNewToolBar(LPCTSTR lpszName);
    BOOL DeleteToolBar(CBCGToolBar* pToolBar);
    int FwGetUserBarCount() const;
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
