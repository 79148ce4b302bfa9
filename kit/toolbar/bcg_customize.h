#pragma once
// CBCGToolbarCustomize: the reduced customisation dialog, modeless.
//
// The list "bars" holds every toolbar and docking bar of the frame, checked
// while the bar is visible (toggling shows or hides it). With user-defined
// toolbars enabled on a kit MDI frame whose user toolbars are set up
// (InitUserToolbars), "new" makes a user toolbar named by the edit "name"
// (a default name when it is empty), "rename" and "delete" act on the
// chosen user toolbar, and "reset" gives a resource toolbar its original
// buttons. The list "commands" holds the commands to choose from: with
// bAutoSetFromMenus, every command of the frame's menus (category: the
// top-level menu), else the commands of the frame's own toolbars; "add"
// puts the chosen one on the chosen user toolbar, "remove" takes the chosen
// entry of "buttons" (that bar's buttons) off it. A refused step says why
// in the label "message" and changes nothing. The widgets carry those
// object names.

#include "fw_string.h"
#include "fw_wnd.h"
#include "kit_export.h"

#include <vector>

class CFrameWnd;
class CControlBar;
class CBCGToolBar;

#define BCGCUSTOMIZE_MENU_SHADOWS 0x0001
#define BCGCUSTOMIZE_TEXT_LABELS 0x0002
#define BCGCUSTOMIZE_LOOK_2000 0x0004
#define BCGCUSTOMIZE_MENU_ANIMATIONS 0x0008
#define BCGCUSTOMIZE_NOHELP 0x0010

class KIT_API CBCGToolbarCustomize : public CWnd {
    DECLARE_DYNAMIC(CBCGToolbarCustomize)
public:
    CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0xFFFF,
                         void* plistCustomPages = nullptr);
    ~CBCGToolbarCustomize() override;

    // Shows the dialog modelessly (it deletes itself when closed). FALSE,
    // showing nothing new, while one is open for the frame already: that
    // one comes to the front.
    virtual BOOL Create();
    using CWnd::Create;
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE);
    BOOL IsUserDefinedToolbarsEnabled() const { return m_bUserToolbars; }
    UINT GetFlags() const { return m_uiFlags; }

    BOOL IsAutoSetFromMenus() const { return m_bAutoSetFromMenus; }

    // The commands offered for user toolbars, in the order listed.
    struct FwCommand {
        UINT nID;
        CString strCategory;  // the top-level menu (or the toolbar) it comes from
        CString strText;      // the item's text, without mnemonic and shortcut
    };
    std::vector<FwCommand> FwGetCommands() const;

    // The bars listed (the layer's own, for tests).
    int FwGetBarCount() const;
    CControlBar* FwGetBar(int i) const;
    BOOL FwIsBarChecked(int i) const;
    void FwToggleBar(int i);
    void PostNcDestroy() override;

protected:
    enum { kNew, kRename, kDelete, kReset, kAdd, kRemove };
    CControlBar* FwChosenBar() const;
    CBCGToolBar* FwChosenUserBar() const;
    void FwRefreshBars(CControlBar* pChoose);
    void FwRefreshButtons();
    void FwRefreshEnabled();
    void FwOnBarChecked(void* pItem);
    void FwSay(const char* pszText);
    void FwDo(int action);

    CFrameWnd* m_pParentFrame;
    UINT m_uiFlags;
    BOOL m_bAutoSetFromMenus;
    BOOL m_bUserToolbars;
};
