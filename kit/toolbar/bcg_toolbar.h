#pragma once
// The kit's toolbars: buttons with images from TOOLBAR resources, tooltips
// and status texts from the command's string ("status text\ntooltip"), and
// the menu bar (text buttons, each opening a copy of a sub-menu).
//
// Every toolbar joins one list of all toolbars while it exists. A click
// sends WM_COMMAND (MAKEWPARAM(id, 0), lParam 0) to the bar's frame; buttons
// are enabled and checked by the command-UI update the application object
// runs when idle. Right-clicking a bar sends BCGM_TOOLBARMENU to the frame
// with wParam a const POINT* (the screen point; valid during the call) and
// lParam MAKELPARAM(x, y) of the same point.

#include "fw_bars.h"
#include "fw_coll.h"
#include "fw_controls.h"
#include "fw_menu.h"
#include "kit_export.h"

#define TBSTYLE_FLAT 0x0800
#define TBSTYLE_TRANSPARENT 0x8000
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_DISABLED 0x0400
#define TBBS_CHECKED 0x0800

class CBCGPopupMenu;
class CBCGToolBar;

class KIT_API CBCGToolbarButton : public CObject {
    DECLARE_DYNCREATE(CBCGToolbarButton)
public:
    CBCGToolbarButton();
    CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                      BOOL bLocked = FALSE);
    ~CBCGToolbarButton() override;
    virtual void CopyFrom(const CBCGToolbarButton& src);
    // A new button of the same class with the same contents.
    virtual CBCGToolbarButton* Clone() const;

    UINT m_nID;        // 0 for a separator
    int m_iImage;      // index into the bar's image strip (-1: none)
    CString m_strText;
    UINT m_nStyle;     // TBBS_
    BOOL m_bText;
    BOOL m_bImage;
    BOOL m_bUserButton;
    BOOL m_bLocked;
    BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
    // A click on the bar's copy; TRUE when the button handled it itself
    // (else the frame gets the button's command).
    virtual BOOL FwOnClick(CBCGToolBar* pBar) { (void)pBar; return FALSE; }
};

// A button that opens a menu: its own copy of hMenu (destroyed with it).
class KIT_API CBCGToolbarMenuButton : public CBCGToolbarButton {
    DECLARE_DYNCREATE(CBCGToolbarMenuButton)
public:
    CBCGToolbarMenuButton();
    CBCGToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText = nullptr,
                          BOOL bUserTool = FALSE);
    CBCGToolbarMenuButton(const CBCGToolbarMenuButton& src);
    ~CBCGToolbarMenuButton() override;
    void CopyFrom(const CBCGToolbarButton& src) override;
    CBCGToolbarButton* Clone() const override;
    // A new copy of the button's menu (the caller destroys it).
    HMENU CreateMenu() const;
    HMENU GetMenu() const { return m_hMenu; }

protected:
    HMENU m_hMenu;
};

// A combo box hosted in a bar. Each copy the bar keeps gets its own combo,
// made by CreateCombo (subclasses make their own combo class there) as a
// child of the bar with the button's id and style when the bar shows it; the
// combo lives as long as that copy. Choosing an item sends the frame
// WM_COMMAND (MAKEWPARAM(id, 0), lParam 0), as a click on a button does.
// Copies are made by class (Clone), so subclasses need only DECLARE_DYNCREATE.
class KIT_API CBCGToolbarComboBoxButton : public CBCGToolbarButton {
    DECLARE_DYNCREATE(CBCGToolbarComboBoxButton)
public:
    enum { FwDefaultWidth = 150 };  // the width a width of 0 stands for

    CBCGToolbarComboBoxButton();
    CBCGToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CBCGToolbarComboBoxButton() override;
    // The id, image, style and width; never the other's combo.
    void CopyFrom(const CBCGToolbarButton& src) override;

    CComboBox* GetComboBox() const;
    DWORD GetComboStyle() const { return m_dwStyle; }
    int GetWidth() const { return m_iWidth; }

    // A new combo, created as a child of pWndParent with the button's style
    // and id; NULL (nothing left behind) when creating the window fails.
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    // The bar's step: the combo, made on first need (NULL when it cannot be made).
    CComboBox* FwEnsureCombo(CBCGToolBar* pBar);

protected:
    void FwDestroyCombo();

    DWORD m_dwStyle;
    int m_iWidth;
    CComboBox* m_pWndCombo;  // owned
    HWND m_hFwCombo;         // tells a combo alive from one gone with the bar
};

class KIT_API CBCGToolBar : public CControlBar {
    DECLARE_DYNCREATE(CBCGToolBar)
public:
    CBCGToolBar();
    ~CBCGToolBar() override;

    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                        UINT nID = AFX_IDW_TOOLBAR);
    virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                          DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                          CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_TOOLBAR);
    using CControlBar::Create;
    // The buttons of TOOLBAR resource uiResID (with its images); the state
    // to which RestoreOriginalstate returns.
    virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                             UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
    UINT GetResourceID() const { return m_uiOriginalResID; }

    int GetCount() const;
    CBCGToolbarButton* GetButton(int iIndex) const;
    UINT GetItemID(int iIndex) const;
    int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
    // A copy of button joins the bar before iInsertAt (-1: at the end);
    // answers its index, -1 on failure.
    virtual int InsertButton(const CBCGToolbarButton& button, int iInsertAt = -1);
    virtual int InsertSeparator(int iInsertAt = -1);
    virtual BOOL RemoveButton(int iIndex);
    virtual void RemoveAllButtons();
    CString GetButtonText(int iIndex) const;
    void SetButtonText(int iIndex, LPCTSTR lpszText);
    // Back to the buttons of the resource; sends BCGM_RESETTOOLBAR (wParam
    // the resource id) to the frame.
    virtual BOOL RestoreOriginalstate();
    virtual void AdjustLayout();
    // Replaces every button of command uiCmd by a copy of button; answers
    // how many were replaced.
    int ReplaceButton(UINT uiCmd, const CBCGToolbarButton& button);
    // Called once the bar's buttons come from the resource (LoadToolBar,
    // RestoreOriginalstate): the place for a bar to put in its own controls.
    virtual void OnReset() {}
    BOOL IsUserDefined() const { return m_bUserDefined; }
    BOOL m_bUserDefined;

    // The button's tooltip and status text (the parts of its command's string).
    CString FwGetToolTip(int iIndex) const;
    CString FwGetStatusText(int iIndex) const;
    BOOL FwIsButtonEnabled(int iIndex) const;
    BOOL FwIsButtonChecked(int iIndex) const;
    // Clicks a button as the user would (tests and keyboard).
    void FwClickButton(int iIndex);
    // Right click on the bar at a screen point: BCGM_TOOLBARMENU to the frame.
    void FwContextMenu(CPoint ptScreen);

    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void FwApplyCmdUI(UINT nIndex, const CCmdUI& state) override;
    BOOL DestroyWindow() override;
    // A combo button's choice becomes its command to the frame.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    static const CObList& GetAllToolbars();
    static BOOL IsCustomizeMode();
    static void SetCustomizeMode(BOOL bCustomize);
    // Alt + drag customises buttons; kept as a switch (nothing moves buttons here).
    static void EnableQuickCustomization(BOOL bEnable = TRUE);
    static BOOL IsQuickCustomization();

protected:
    void FwRebuild();
    CObList m_Buttons;        // CBCGToolbarButton*, owned
    CObList m_OrigButtons;    // the resource's buttons, owned
    UINT m_uiOriginalResID;
    void* m_pImages;          // the image strip (private)
};

// The popup's items as a toolbar of menu buttons (the kit's form).
class KIT_API CBCGPopupMenuBar : public CBCGToolBar {
    DECLARE_DYNCREATE(CBCGPopupMenuBar)
public:
    CBCGPopupMenuBar();
    ~CBCGPopupMenuBar() override;
    // Replaces the items with hMenu's (each item a button; sub-menus as menu buttons).
    BOOL ImportFromMenu(HMENU hMenu);
    // A new menu of the current items (the caller destroys it).
    HMENU ExportToMenu() const;
};

// The menu bar: text buttons, one per top-level item of the menu it is given.
class KIT_API CBCGMenuBar : public CBCGToolBar {
    DECLARE_DYNCREATE(CBCGMenuBar)
public:
    CBCGMenuBar();
    ~CBCGMenuBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                UINT nID = AFX_IDW_MENUBAR) override;
    // Shows hMenu's top-level items (the bar keeps its own copy); bDefaultMenu
    // makes it the state RestoreOriginalstate returns to.
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    HMENU GetHMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    BOOL RestoreOriginalstate() override;
    // The first button whose text is lpszText byte for byte (-1: none).
    int FwFindButtonByText(LPCTSTR lpszText) const;
    // The QMenu actions on the bar (Qt puts a maximised child's buttons in
    // corner widgets, never among them).
    void AdjustLayout() override;

protected:
    HMENU m_hMenu;         // the copy shown
    HMENU m_hDefaultMenu;  // the copy of the default menu
};
