#pragma once
// CMenu: menus as the framework keeps them, a tree of items (text, command
// id, flags, sub-menu) behind an HMENU handle. Menus are plain data: frames
// and the kit's menu bar turn them into Qt menus when they show them, so a
// menu may be loaded, changed and destroyed without any window.
//
// LoadMenu reads a MENU resource along the resource chain. TrackPopupMenu
// asks the modal answerer (QVMODAL_POPUPMENU, m_nID the menu's resource id
// when it was loaded, else 0) and posts the chosen WM_COMMAND to the owner,
// so the command runs after the caller's handler has finished; with
// TPM_RETURNCMD it answers the id instead and posts nothing. Shown for real
// with a frame as owner, the items (and each sub-menu as it opens) first
// take their states from the frame's update handlers, commands without a
// handler disabled while the frame's m_bAutoMenuEnable is set.

#include "fw_cmdtarget.h"
#include "fw_string.h"
#include "fw_types.h"

#include "fw_export.h"

class CWnd;

#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
#define MF_STRING 0x00000000L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_DEFAULT 0x00001000L
#define MF_HELP 0x00004000L

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_NONOTIFY 0x0080L
#define TPM_RETURNCMD 0x0100L

class FW_API CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)

public:
    CMenu();
    ~CMenu() override;  // destroys a menu it still holds

    HMENU m_hMenu;
    HMENU GetSafeHmenu() const { return m_hMenu; }
    operator HMENU() const { return m_hMenu; }
    // A temporary wrapper for a handle (owned by the layer; valid while the
    // menu lives). NULL for NULL.
    static CMenu* PASCAL FromHandle(HMENU hMenu);

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL DestroyMenu();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    UINT GetMenuItemCount() const;
    // The command id; -1 (as UINT) for an item that opens a sub-menu, 0 for a separator.
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = nullptr);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);   // a sub-menu is kept alive
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);   // a sub-menu is destroyed
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);

    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

    // The resource id the menu was loaded from (0 for a menu built in code).
    UINT FwGetResourceID() const;
};

// Handle-level forms.
FW_API BOOL IsMenu(HMENU hMenu);
FW_API BOOL DestroyMenu(HMENU hMenu);
FW_API HMENU CreatePopupMenu();
FW_API HMENU GetSubMenu(HMENU hMenu, int nPos);
FW_API int GetMenuItemCount(HMENU hMenu);
FW_API UINT GetMenuItemID(HMENU hMenu, int nPos);
// A copy of the whole tree (the kit keeps its own copies of what it shows).
FW_API HMENU AfxCopyMenu(HMENU hMenu);
// Loads a MENU resource along the chain (NULL when absent).
FW_API HMENU AfxLoadMenu(UINT nIDResource);
