#pragma once
// Umbrella header of Framework's window services (no Qt header behind it).

#include "fw_core.h"

#include "fw_modal.h"
#include "fw_winapp.h"
#include "fw_dlgs.h"
#include "fw_winmsg.h"
#include "fw_wnd.h"
#include "fw_menu.h"
#include "fw_bars.h"
#include "fw_richedit.h"
#include "fw_frame.h"
#include "fw_view.h"
#include "fw_doctempl.h"
#include "fw_document.h"
#include "fw_windc.h"
