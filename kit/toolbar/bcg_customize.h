#pragma once
// CBCGToolbarCustomize: the reduced customisation dialog, modeless: one check
// box per toolbar and docking bar of the frame (checked while the bar is
// visible; toggling shows or hides it) and a reset button per toolbar.

#include "fw_wnd.h"
#include "kit_export.h"

class CFrameWnd;
class CControlBar;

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

    // Shows the dialog modelessly (it deletes itself when closed).
    virtual BOOL Create();
    using CWnd::Create;
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE);
    BOOL IsUserDefinedToolbarsEnabled() const { return m_bUserToolbars; }
    UINT GetFlags() const { return m_uiFlags; }

    // The bars listed (the layer's own, for tests).
    int FwGetBarCount() const;
    CControlBar* FwGetBar(int i) const;
    BOOL FwIsBarChecked(int i) const;
    void FwToggleBar(int i);
    void PostNcDestroy() override;

protected:
    CFrameWnd* m_pParentFrame;
    UINT m_uiFlags;
    BOOL m_bAutoSetFromMenus;
    BOOL m_bUserToolbars;
};
