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
