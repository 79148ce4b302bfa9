#pragma once
// Private to the layer: what an HMENU holds.

#include "fw_menu.h"

#include <string>
#include <vector>

class CQVModalRequest;

struct FwMenuItem {
    UINT nFlags = 0;       // MF_ flags (MF_POPUP with hSub)
    UINT nID = 0;
    CString strText;
    HMENU hSub = nullptr;  // owned
};

struct FwMenuData {
    std::vector<FwMenuItem> items;
    BOOL bPopup = FALSE;
    UINT nResourceID = 0;   // the MENU resource it was loaded from
    int nSubIndex = -1;     // for a sub-menu of a loaded menu: its top-level index
    CMenu* pWrapper = nullptr;  // FromHandle's wrapper, owned
};

// NULL for a handle that is not a live menu.
FW_API FwMenuData* FwMenuFromHandle(HMENU hMenu);
// Gives a popup request the real loop (a QMenu at the screen point).
void FwPrepareRealPopup(CQVModalRequest& request, HMENU hMenu, int x, int y, CWnd* pWnd);
