#pragma once
// Umbrella header of FrameworkCore: the framework layer without windows.

#include "fw_types.h"
#include "fw_string.h"
#include "fw_object.h"
#include "fw_file.h"
#include "fw_archive.h"
#include "fw_coll.h"

// Headers owned by the command-routing / resources / message-box work; included
// as soon as they exist.
#if __has_include("fw_cmdtarget.h")
#include "fw_cmdtarget.h"
#endif
#if __has_include("fw_resource.h")
#include "fw_resource.h"
#endif
#if __has_include("fw_msgbox.h")
#include "fw_msgbox.h"
#endif
