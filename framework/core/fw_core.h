#pragma once
// Umbrella header of FrameworkCore: the framework layer without windows.

#include "fw_types.h"
#include "fw_string.h"
#include "fw_object.h"
#include "fw_file.h"
#include "fw_archive.h"
#include "fw_coll.h"

#include "fw_cmdtarget.h"
#include "fw_resource.h"
#include "fw_msgbox.h"
#include "fw_drives.h"
