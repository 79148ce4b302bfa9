#pragma once
// Process-wide settings kept in the application profile, not in documents.

#include "fw_types.h"
#include "VorlaneExport.h"

class VORLANE_API CQVSystemSettings
{
public:
    CQVSystemSettings() = default;
    CQVSystemSettings(const CQVSystemSettings&) = default;
    CQVSystemSettings& operator=(const CQVSystemSettings& other);

    // From the profile: section "Settings", value "ShowScrollBar", the current
    // flag as the default. Without an application object nothing changes.
    void Resume();
    // Writes the flag to the same place; nothing without an application object.
    void Save();

    int m_bShowScrollBar = 0; // non-zero: the drawing view shows scroll bars
};

// Read by the main frame when it is made and written back when it goes.
extern VORLANE_API CQVSystemSettings m_gSystemSettings;
