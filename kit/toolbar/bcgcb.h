#pragma once
// The docking-toolbar kit: frames, menu bar, toolbars, sizing bars, tab
// window, popup menus and the reduced customisation dialog.

#include "bcg_customize.h"
#include "bcg_frame.h"
#include "bcg_popupmenu.h"
#include "bcg_sizingbar.h"
#include "bcg_tabwnd.h"
#include "bcg_toolbar.h"
#include "kit_export.h"

// Registered messages the kit sends to a frame (their values are fixed when
// the kit loads):
// BCGM_RESETTOOLBAR: a toolbar returned to its resource state; wParam the
//   toolbar's resource id. BCGM_TOOLBARMENU: a right click on a bar; see
//   bcg_toolbar.h.
extern KIT_API const UINT BCGM_RESETTOOLBAR;
extern KIT_API const UINT BCGM_TOOLBARMENU;

// Frees the kit's process-wide state (images, copies of menus); the library's
// unload step calls it before the application object goes.
KIT_API void BCGCBCleanUp();
