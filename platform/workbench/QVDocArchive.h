#pragma once
// The .pre file of the platform document: import, export and the outside
// DXF library, as callable steps.
//
// CQVDoc::OnFilePreIn and OnFilePreOut ask for a path with the framework's
// file dialog and then run QVImportPreFile / QVExportPreFile; the DXF
// commands load the library through QVLoadDxfLibrary. The steps are public so
// that a module or a command file can run them with a known path.

#include "fw_core.h"

#include "VorlaneExport.h"

class CQVDoc;

// Reads the platform part of a .pre file into the document. The file is read
// whole into fresh objects first; only a file read to its end changes the
// document: its objects are appended (under fresh ids when the document
// already holds objects, with the references between them rewritten), and
// the file's layers, stage table, current properties, next id and drawing
// settings replace the document's. A file that cannot be opened or read is
// reported through the framework's load-failure report and leaves the
// document as it was. The views are asked to regenerate in every case but a
// file that cannot be opened. Neither the modified flag nor undo is touched.
VORLANE_API BOOL QVImportPreFile(CQVDoc* pDoc, LPCTSTR lpszPathName);

// Writes the platform part of the document as a .pre file. The archive goes
// to a temporary file beside the target, which replaces the target only once
// it is whole, so a failed export never destroys an older file. Failures are
// reported through the framework's save-failure report.
VORLANE_API BOOL QVExportPreFile(CQVDoc* pDoc, LPCTSTR lpszPathName);

// The outside DXF library. The default file name is "libKWDxf.so", looked for
// in the folder of the platform library first and then along the default
// search path; a name with a slash is used as it is. NULL restores the
// default.
VORLANE_API void QVSetDxfLibraryName(const char* pszName);
// dlopen handle of the library, or NULL when it cannot be loaded.
VORLANE_API void* QVLoadDxfLibrary();

// The export of the DXF library: the document and the direction (0 read a DXF
// file into the document, 1 write the document as DXF); the answer is not used.
typedef int (*QV_SERIALIZE_DXF)(CQVDoc* pDoc, int nDirection);
#define QV_DXF_EXPORT_NAME "SerializeDXF"
