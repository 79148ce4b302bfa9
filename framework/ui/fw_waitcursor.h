#pragma once
// CWaitCursor: the wait cursor for the life of a scope (nested scopes count).
// The layer shows the cursor of every command target's BeginWaitCursor.

#include "fw_cmdtarget.h"

#include "fw_export.h"

class FW_API CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
