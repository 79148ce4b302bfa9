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
