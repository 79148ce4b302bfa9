#pragma once
// File steps that the framework's document and the system's own file
// commands share.
//
// CFwReplacingFile: a file is never overwritten in place. The new contents
// go to a fresh temporary file in the target's folder (so the rename never
// crosses file systems); Commit puts it on disk and renames it over the
// target in one step, so a failed or interrupted write leaves the previous
// file as it was. The temporary file is removed unless it was committed.
//
// FwLoadThroughFile: a whole load of a document's archive from a file, with
// the framework's failure reports.
//
// FwSaveThroughReplacingFile: a whole save of a document's archive through
// such a file, with the framework's failure reports.
//
// FwAbortFileStep: the common end of a failed load or save: the file is
// released with abort, the failure goes to the document's save/load report
// (an error raised while reporting is swallowed) and the exception is freed.

#include <functional>
#include <string>

#include "fw_core.h"
#include "fw_export.h"

class CDocument;

class FW_API CFwReplacingFile
{
public:
    // Creates the temporary file beside pszTarget; IsReady tells whether
    // that worked (it fails for an empty path or a folder that takes no file).
    explicit CFwReplacingFile(const char* pszTarget);
    ~CFwReplacingFile();

    BOOL IsReady() const { return !m_strTemp.empty(); }
    // Where the new contents are to be written.
    const char* GetTempPath() const { return m_strTemp.c_str(); }
    const char* GetTargetPath() const { return m_strTarget.c_str(); }

    // Flushes the written temporary file to disk, gives it the target's
    // permissions (those of a newly created file when there is no target) and
    // renames it over the target. Answers 0, or the errno of the step that
    // failed (the temporary file is then removed and the target untouched).
    int Commit();
    // Removes the temporary file; the target stays as it is.
    void Discard();

    CFwReplacingFile(const CFwReplacingFile&) = delete;
    CFwReplacingFile& operator=(const CFwReplacingFile&) = delete;

private:
    std::string m_strTarget;
    std::string m_strTemp; // empty once committed or discarded
};

// pFile may be NULL (nothing to release) and e may be NULL (the default
// prompt nIDPDefault alone). The file is consumed and the exception freed
// with its Delete (which leaves one on the stack, m_bAutoDelete FALSE, alone).
FW_API void FwAbortFileStep(CDocument* pDoc, CFile* pFile, LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                            UINT nIDPDefault);

// Opens the temporary file beside the target with the document's GetFile
// (create, read-write, exclusive), lets store write a storing archive of it
// (4096-byte buffer, m_pDocument = pDoc, m_strFileName = the target),
// releases the file and commits it over the target. A file that cannot be
// made is reported with AFX_IDP_INVALID_FILENAME, any later failure with
// AFX_IDP_FAILED_TO_SAVE_DOC; the target then stays as it was. TRUE on success.
FW_API BOOL FwSaveThroughReplacingFile(CDocument* pDoc, LPCTSTR lpszPathName,
                                       const std::function<void(CArchive&)>& store);

enum FwLoadResult
{
    FW_LOAD_DONE,
    FW_LOAD_NOT_OPENED, // reported; nothing was read
    FW_LOAD_FAILED      // reported after onFailure ran
};

// Opens the file with the document's GetFile (read, deny write), lets read
// read a loading archive of it (4096-byte buffer, m_pDocument = pDoc,
// m_strFileName = the path; also for an empty file, which read may test
// through the archive's file) and releases the file. A file that cannot be
// opened, and an exception raised while reading or releasing, are reported
// with AFX_IDP_FAILED_TO_OPEN_DOC; in the second case the file is first
// released with abort and onFailure (when given) runs before the report.
FW_API FwLoadResult FwLoadThroughFile(CDocument* pDoc, LPCTSTR lpszPathName,
                                      const std::function<void(CArchive&)>& read,
                                      const std::function<void()>& onFailure);
