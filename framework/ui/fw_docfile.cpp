#include "fw_docfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <exception>
#include <vector>

#include "fw_document.h"

CFwReplacingFile::CFwReplacingFile(const char* pszTarget) : m_strTarget(pszTarget ? pszTarget : "")
{
    if (m_strTarget.empty() || m_strTarget.back() == '/')
        return;
    // A hidden name in the target's own folder, made unique by mkstemp, so
    // that nobody else takes it meanwhile.
    const std::string::size_type slash = m_strTarget.find_last_of('/');
    const std::string dir = slash == std::string::npos ? std::string() : m_strTarget.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? m_strTarget : m_strTarget.substr(slash + 1);
    const std::string pattern = dir + "." + base + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return;
    close(fd);
    m_strTemp = buf.data();
}

CFwReplacingFile::~CFwReplacingFile()
{
    Discard();
}

void CFwReplacingFile::Discard()
{
    if (!m_strTemp.empty())
        std::remove(m_strTemp.c_str());
    m_strTemp.clear();
}

int CFwReplacingFile::Commit()
{
    if (m_strTemp.empty())
        return ENOENT;

    // On disk before it replaces anything: a crash after the rename must not
    // leave an empty file where the old one was.
    int err = 0;
    const int fd = open(m_strTemp.c_str(), O_RDONLY);
    if (fd < 0)
        err = errno;
    else
    {
        if (fsync(fd) != 0)
            err = errno;
        close(fd);
    }

    if (err == 0)
    {
        // mkstemp made the file private: give it what the old file had, or
        // what a newly created file would get.
        struct stat st;
        mode_t mode;
        if (stat(m_strTarget.c_str(), &st) == 0)
            mode = st.st_mode & 07777;
        else
        {
            const mode_t mask = umask(0);
            umask(mask);
            mode = 0666 & ~mask;
        }
        chmod(m_strTemp.c_str(), mode);
        if (std::rename(m_strTemp.c_str(), m_strTarget.c_str()) != 0)
            err = errno;
    }

    if (err != 0)
        Discard();
    else
        m_strTemp.clear();
    return err;
}

void FwAbortFileStep(CDocument* pDoc, CFile* pFile, LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                     UINT nIDPDefault)
{
    if (pFile)
        pDoc->ReleaseFile(pFile, TRUE);
    try
    {
        pDoc->ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
    }
    catch (CException* reportError)
    {
        reportError->Delete();
    }
    if (e)
        e->Delete();
}

namespace
{
// Runs one archive of the given mode over the file, closes it and hands the
// file back (ReleaseFile frees it also when closing raises, so pFile is
// NULL from then on), then runs after. FALSE when anything raised; *ppError
// is then the framework exception, or NULL for another one (memory
// exhausted by an impossible count, for one).
BOOL RunArchive(CDocument* pDoc, CFile*& pFile, LPCTSTR lpszPathName, UINT nMode,
                const std::function<void(CArchive&)>& body, const std::function<void()>& after, CException** ppError)
{
    *ppError = NULL;
    try
    {
        {
            CArchive ar(pFile, nMode | CArchive::bNoFlushOnDelete, 4096);
            ar.m_pDocument = pDoc;
            ar.m_strFileName = lpszPathName;
            body(ar);
            ar.Close();
        }
        CFile* pClosing = pFile;
        pFile = NULL;
        pDoc->ReleaseFile(pClosing, FALSE);
        if (after)
            after();
        return TRUE;
    }
    catch (CException* e)
    {
        *ppError = e;
    }
    catch (const std::exception&)
    {
    }
    return FALSE;
}
} // namespace

BOOL FwSaveThroughReplacingFile(CDocument* pDoc, LPCTSTR lpszPathName, const std::function<void(CArchive&)>& store)
{
    CFwReplacingFile replacing(lpszPathName);
    CFileException fe;
    CFile* pFile = replacing.IsReady()
                       ? pDoc->GetFile(replacing.GetTempPath(),
                                       CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe)
                       : NULL;
    if (!pFile)
    {
        if (fe.m_cause == CFileException::none)
            fe.m_cause = CFileException::badPath;
        fe.m_strFileName = lpszPathName;
        fe.m_bAutoDelete = FALSE; // on the stack
        FwAbortFileStep(pDoc, NULL, lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }

    // Only a whole archive replaces the old file.
    auto commit = [&] {
        if (const int err = replacing.Commit())
            CFileException::ThrowErrno(err, lpszPathName);
    };
    CException* pError = NULL;
    if (RunArchive(pDoc, pFile, lpszPathName, CArchive::store, store, commit, &pError))
        return TRUE;
    FwAbortFileStep(pDoc, pFile, lpszPathName, pError, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
    return FALSE;
}

FwLoadResult FwLoadThroughFile(CDocument* pDoc, LPCTSTR lpszPathName, const std::function<void(CArchive&)>& read,
                               const std::function<void()>& onFailure)
{
    CFileException fe;
    CFile* pFile = pDoc->GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (!pFile)
    {
        fe.m_bAutoDelete = FALSE; // on the stack
        FwAbortFileStep(pDoc, NULL, lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FW_LOAD_NOT_OPENED;
    }

    CException* pError = NULL;
    if (RunArchive(pDoc, pFile, lpszPathName, CArchive::load, read, nullptr, &pError))
        return FW_LOAD_DONE;
    if (pFile)
    {
        pDoc->ReleaseFile(pFile, TRUE);
        pFile = NULL;
    }
    if (onFailure)
        onFailure();
    FwAbortFileStep(pDoc, NULL, lpszPathName, pError, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FW_LOAD_FAILED;
}
