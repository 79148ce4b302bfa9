#pragma once
// A message box shown later, from the event queue: for objects that find a
// fault while they draw, where nothing modal may run (a modal loop would
// repaint them inside the pass and stack boxes). Without an application
// object there is no queue and the box goes to the message-box sink at once.
#include "fw_string.h"
#include "fw_types.h"

#include "VorlaneExport.h"

VORLANE_API void QVPostMessageBox(const CString& text, UINT type);
// Runs the posted boxes now (the event loop does this by itself).
VORLANE_API void QVProcessPostedMessages();
