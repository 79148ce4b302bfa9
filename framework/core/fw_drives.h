#pragma once
// The drive resolver: the system's fixed Windows paths ("d:\Graph.set",
// "C:\Report.doc" ...) name a drive letter and a base name. Each drive
// letter maps to a folder; the rest of the path is kept, with its
// backslashes as folder separators. Paths without a drive letter are
// returned as they are, so a resolved path is never a literal "d:\...".
//
// A letter's folder is the one set for it (the host sets the folders the
// profile names), else <data>/qvkw/drive-<letter>, where <data> is
// $XDG_DATA_HOME, else $HOME/.local/share (the user's data folder).

#include "fw_string.h"
#include "fw_types.h"

// The folder of a drive letter (either case), without a trailing '/'.
FW_CORE_API CString AfxGetDriveFolder(char chDrive);
// Maps the letter to pszFolder; NULL or "" goes back to the default folder.
FW_CORE_API void AfxSetDriveFolder(char chDrive, const char* pszFolder);
// "d:\Graph.set" -> "<folder of D>/Graph.set"; other paths unchanged.
FW_CORE_API CString AfxResolveDrivePath(const char* pszPath);
// Creates the folder that holds pszPath, with its parents, when missing.
// TRUE when it exists afterwards.
FW_CORE_API BOOL AfxCreateFolderOf(const char* pszPath);
