#pragma once
// Umbrella header of Framework's window services (no Qt header behind it).

#include "fw_core.h"

#include "fw_modal.h"
#include "fw_winapp.h"
#include "fw_dlgs.h"
