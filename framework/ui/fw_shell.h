#pragma once
// ShellExecute: hands a file to the desktop's handler for its type. Only the
// verb "open" (or none) is known. Under the offscreen platform, and without
// an application object, nothing is shown and nothing is started.
#include "fw_types.h"
#include "fw_export.h"

// Above 32 when the file was handed on (or, headless, left alone); 2 (file
// not found) or 31 (no handler, unknown verb) otherwise.
FW_API HINSTANCE ShellExecute(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                              INT nShowCmd);

// Runs opener (a program such as xdg-open) on path and gives it a moment:
// 31 when it ends at once with a failure (no program for the file's type),
// above 32 when it ends well or is still running (the program it started is
// showing the file), 31 when it cannot be started. What ShellExecute uses
// when xdg-open is on the path, so that "nothing opens it" is not taken for
// success.
FW_API HINSTANCE FwShellOpenWith(LPCSTR lpOpener, LPCSTR lpFile);
