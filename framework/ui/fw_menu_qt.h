#pragma once
// Private to the layer and the kit: menus as Qt shows them.

#include "fw_menu.h"

#include <functional>

class QAction;
class QMenu;

// Replaces pMenu's actions with hMenu's items; each action's data is its
// command id. onAboutToShow runs for every sub-menu about to show.
FW_API void FwFillQMenu(QMenu* pMenu, HMENU hMenu, const std::function<void(QMenu*)>& onAboutToShow);
// The command id of an action made by FwFillQMenu (0 for none).
FW_API UINT FwActionCommand(const QAction* pAction);
class QWidget;
class CCmdTarget;
class CWnd;
// Asks every action of pMenu (with a command id) for its state through
// pTarget's routing, commands without a handler disabled unless
// bDisableIfNoHandler is FALSE.
FW_API void FwUpdateQMenu(QMenu* pMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHandler = TRUE);
// Actions triggered in pMenuOrBar (and its sub-menus) send WM_COMMAND
// (MAKEWPARAM(id, 0), lParam 0) to pTarget; hovering one shows its status
// text in pTarget's frame.
FW_API void FwConnectMenuCommands(QWidget* pMenuOrBar, CWnd* pTarget);
