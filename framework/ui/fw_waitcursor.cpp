// The wait cursor of command targets and CWaitCursor, over the layer's
// override cursor (AfxDoWaitCursor).

#include "fw_waitcursor.h"

#include "fw_wnd.h"

namespace {
// Installed when the window layer is loaded: documents and views then show it.
struct InstallWaitCursor {
    InstallWaitCursor() { AfxSetWaitCursorHandler(&AfxDoWaitCursor); }
} g_install;
}  // namespace

CWaitCursor::CWaitCursor() { AfxDoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { AfxDoWaitCursor(-1); }
void CWaitCursor::Restore() { AfxDoWaitCursor(0); }
