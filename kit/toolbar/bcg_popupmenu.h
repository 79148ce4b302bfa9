#pragma once
// CBCGPopupMenu: the kit's popup menu. Create lets the frame adjust the
// items (CBCGMDIFrameWnd::OnShowPopupMenu; FALSE shows nothing), asks the
// modal answerer (QVMODAL_POPUPMENU) and posts the chosen WM_COMMAND to the
// frame, so the command runs after the caller's handler. The object deletes
// itself once control is back in the event loop its caller ran from, never
// inside the menu's own loop (new it, as the kit's callers do; the chosen
// command and the menu stay readable until the caller returns).

#include "bcg_toolbar.h"
#include "fw_wnd.h"
#include "kit_export.h"

class KIT_API CBCGPopupMenu : public CWnd {
    DECLARE_DYNAMIC(CBCGPopupMenu)
public:
    CBCGPopupMenu();
    ~CBCGPopupMenu() override;

    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                        BOOL bOwnMessage = FALSE);
    using CWnd::Create;
    CBCGPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    // The menu shown (a copy made of the menu bar's items; valid while the popup lives).
    HMENU GetHMenu();
    CWnd* GetParentWnd() const { return m_pParentWnd; }
    // The command chosen (0: none), after Create.
    UINT FwGetChosenCommand() const { return m_nChosen; }

protected:
    // Deletes p once the event loop of the current caller runs again.
    static void FwDeleteWhenCallerDone(CBCGPopupMenu* p);
    CBCGPopupMenuBar m_wndMenuBar;
    CWnd* m_pParentWnd;
    HMENU m_hMenuShown;
    UINT m_nChosen;
};
