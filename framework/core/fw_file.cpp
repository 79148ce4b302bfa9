/*
 * Implements one file interface over three stores: a POSIX descriptor, a growable memory block and
 * a stdio stream. Most failures are thrown as pointers to heap exceptions: an errno value is
 * mapped to a cause, both are stored, and the message is built when a catcher asks for it. Open
 * returns FALSE instead and fills an optional CFileException. CStdioFile opens through CFile and
 * then hands the descriptor to a stream, so closing the stream also ends the handle.
 * m_bCloseOnDelete and CMemFile's m_bAutoDelete record whether the object owns what it holds.
 */
#include "fw_file.h"

#include <algorithm>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------------------
// Exceptions

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CException)
IMPLEMENT_DYNAMIC(CFileException, CException)

CException::CException() : m_bAutoDelete(TRUE) {}

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() = default;

// The object may be gone when this returns, so a catcher must not touch the exception afterwards.
void CException::Delete()
{
    if (m_bAutoDelete) delete this;
}

// The base class has no text: it leaves an empty string and returns FALSE, which GetErrorText
// turns into an empty CString.
BOOL CException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    if (lpszError && nMaxError) *lpszError = '\0';
    return FALSE;
}

CString CException::GetErrorText() const
{
    // The virtual GetErrorMessage fills this buffer, so a longer text, for instance one with a
    // very long path, is cut to 511 bytes.
    char buf[512];
    if (!GetErrorMessage(buf, sizeof buf, nullptr)) return CString();
    return CString(buf);
}

// Copies as much of the text as fits and always terminates it. With nMaxError 10, "Out of memory."
// is cut to its first 9 bytes and the zero goes to index 9. A missing or zero-sized buffer still
// yields TRUE, because the exception does have a text.
static BOOL CopyMessage(const CString& s, char* lpszError, UINT nMaxError)
{
    if (!lpszError || nMaxError == 0) return TRUE;
    size_t n = std::min<size_t>((size_t)s.GetLength(), nMaxError - 1);
    std::memcpy(lpszError, s.GetString(), n);
    lpszError[n] = '\0';
    return TRUE;
}

BOOL CMemoryException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    return CopyMessage("Out of memory.", lpszError, nMaxError);
}

BOOL CNotSupportedException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    return CopyMessage("An unsupported operation was attempted.", lpszError, nMaxError);
}

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszFileName)
{
}

CFileException::~CFileException() = default;

// Reduces errno values to the portable causes. Several values share a cause, so code that must
// tell EACCES from EROFS has to look at m_lOsError. Values not listed, including the -1 used for
// "no system error", become generic.
int CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST: return accessDenied;
    case EBADF:
    case EINVAL: return invalidFile;
    case EBUSY: return sharingViolation;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    case EIO: return hardIO;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    default: return generic;
    }
}

void CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

BOOL CFileException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    // Indexed by m_cause, so the order must match the enum in the class: fileNotFound is 2 and
    // selects "%s was not found.". A new cause needs its text at the same position.
    static const char* const texts[] = {
        "No error occurred.",
        "An unspecified error occurred while accessing %s.",
        "%s was not found.",
        "%s contains an incorrect path.",
        "%s could not be opened because there are too many open files.",
        "Access to %s was denied.",
        "An incorrect file handle was associated with %s.",
        "%s could not be removed because it is the current directory.",
        "%s could not be created because the directory is full.",
        "Seek failed on %s",
        "A hardware I/O error was reported while accessing %s.",
        "A sharing violation occurred while accessing %s.",
        "A locking violation occurred while accessing %s.",
        "Disk full while accessing %s.",
        "An attempt was made to access %s past its end.",
    };
    // A cause outside the table falls back to the generic text, which keeps the index in range.
    int c = (m_cause >= 0 && m_cause < (int)_countof(texts)) ? m_cause : (int)generic;
    CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString s;
    s.Format(texts[c], name);
    return CopyMessage(s, lpszError, nMaxError);
}

// The exception is made on the heap with m_bAutoDelete TRUE, so whoever catches the pointer frees
// it with Delete.
void AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AfxThrowMemoryException() { throw new CMemoryException; }

void AfxThrowNotSupportedException() { throw new CNotSupportedException; }

// ---------------------------------------------------------------------------
// CFile

IMPLEMENT_DYNAMIC(CFile, CObject)

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

CFile::CFile(int hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    // This local only carries the failure out of Open. Its fields are copied into a new heap
    // exception, since a pointer to the local would dangle once the constructor is left.
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // In a destructor this call reaches CFile::Abort, not an override. Derived classes therefore
    // release their own resources in their own destructors, which run earlier.
    if (m_hFile != hFileNull && m_bCloseOnDelete) Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Reopening drops the previous file without reporting errors. This comes before the name is
    // stored because Abort empties m_strFileName.
    if (m_hFile != hFileNull) Abort();
    m_strFileName = lpszFileName;
    int flags = 0;
    // The low two bits hold the access mode. The value 3 matches no mode and is refused before
    // anything is opened or created.
    switch (nOpenFlags & 3) {
    case modeRead: flags = O_RDONLY; break;
    case modeWrite: flags = O_WRONLY; break;
    case modeReadWrite: flags = O_RDWR; break;
    default:
        if (pError) {
            pError->m_cause = CFileException::invalidFile;
            pError->m_lOsError = EINVAL;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    if (nOpenFlags & modeCreate) {
        flags |= O_CREAT;
        // modeCreate alone empties an existing file; together with modeNoTruncate it keeps the
        // contents and creates the file only when it is missing.
        if (!(nOpenFlags & modeNoTruncate)) flags |= O_TRUNC;
    }
    // Set for every file, so programs started with exec do not inherit the descriptor, whether or
    // not modeNoInherit was passed.
    flags |= O_CLOEXEC;
    int fd = lpszFileName ? ::open(lpszFileName, flags, 0666) : -1;
    if (fd < 0) {
        int err = lpszFileName ? errno : ENOENT;
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    struct stat st;
    // open() accepts a directory for reading, so it is turned down here. Opening one for writing
    // already fails with EISDIR, and both ways end in accessDenied.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        if (pError) {
            pError->m_cause = CFileException::accessDenied;
            pError->m_lOsError = EISDIR;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    // The members change only after every check has passed, so a failed Open leaves no handle
    // behind.
    m_hFile = fd;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

DWORD CFile::GetPosition() const
{
    off_t p = ::lseek(m_hFile, 0, SEEK_CUR);
    if (p < 0) CFileException::ThrowErrno(errno, m_strFileName);
    return (DWORD)p;
}

LONG CFile::Seek(LONG lOff, UINT nFrom)
{
    // Any value other than begin and current counts as end.
    int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    off_t p = ::lseek(m_hFile, (off_t)lOff, whence);
    if (p < 0) CFileException::ThrowErrno(errno, m_strFileName);
    return (LONG)p;
}

void CFile::SetLength(DWORD dwNewLen)
{
    if (::ftruncate(m_hFile, (off_t)dwNewLen) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

DWORD CFile::GetLength() const
{
    struct stat st;
    if (::fstat(m_hFile, &st) != 0) CFileException::ThrowErrno(errno, m_strFileName);
    return (DWORD)st.st_size;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0) return 0;
    char* p = (char*)lpBuf;
    UINT done = 0;
    // read() may deliver fewer bytes than asked, as pipes do, so the loop goes on until the count
    // is met or the end is reached. A result below nCount therefore means the end of the file.
    while (done < nCount) {
        ssize_t r = ::read(m_hFile, p + done, nCount - done);
        if (r < 0) {
            // A signal arrived before any data was transferred; the same request is repeated.
            if (errno == EINTR) continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        if (r == 0) break;
        done += (UINT)r;
    }
    return done;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    const char* p = (const char*)lpBuf;
    UINT done = 0;
    while (done < nCount) {
        ssize_t r = ::write(m_hFile, p + done, nCount - done);
        if (r < 0) {
            if (errno == EINTR) continue;
            CFileException::ThrowErrno(errno, m_strFileName);
        }
        // A zero result sets no errno, so the cause is given directly. Throwing also keeps the
        // loop from repeating without progress.
        if (r == 0) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
        done += (UINT)r;
    }
}

void CFile::Abort()
{
    if (m_hFile != hFileNull) {
        // An attached descriptor is only forgotten and stays open for its owner.
        if (m_bCloseOnDelete) ::close(m_hFile);
        m_hFile = hFileNull;
    }
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

void CFile::Flush()
{
    if (m_hFile == hFileNull) return;
    // Data written through write() are in the kernel already; fsync is not
    // what the framework's Flush promised (it flushed its own buffers).
}

void CFile::Close()
{
    int err = 0;
    if (m_hFile != hFileNull && m_bCloseOnDelete) {
        if (::close(m_hFile) != 0) err = errno;
    }
    // The object is reset before anything is thrown, so the destructor does not close the
    // descriptor a second time. The name is copied first because the exception still needs it.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    CString name = m_strFileName;
    m_strFileName.Empty();
    // On Linux the descriptor is released even when close() is interrupted, so EINTR is not
    // reported.
    if (err && err != EINTR) CFileException::ThrowErrno(err, name);
}

CString CFile::GetFileName() const
{
    // Both separators count, whichever comes last. Without one the search gives -1, and Mid(0)
    // returns the whole name.
    int i = std::max(m_strFileName.ReverseFind('/'), m_strFileName.ReverseFind('\\'));
    return m_strFileName.Mid(i + 1);
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    int dot = name.ReverseFind('.');
    // The test is above 0 so that a name starting with its only dot, such as ".profile", stays
    // whole; "a.tar.gz" gives "a.tar".
    return dot > 0 ? name.Left(dot) : name;
}

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCTSTR lpszNewName) { m_strFileName = lpszNewName; }

void CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    if (::rename(lpszOldName, lpszNewName) != 0) CFileException::ThrowErrno(errno, lpszOldName);
}

void CFile::Remove(LPCTSTR lpszFileName)
{
    if (::unlink(lpszFileName) != 0) CFileException::ThrowErrno(errno, lpszFileName);
}

// ---------------------------------------------------------------------------
// CMemFile

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes)
    : m_nGrowBytes(nGrowBytes), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr),
      m_bAutoDelete(TRUE)
{
}

// The members are set to an empty state first, because Attach looks at m_lpBuffer to decide
// whether an old buffer has to be freed.
CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
    : m_nGrowBytes(0), m_nPosition(0), m_nBufferSize(0), m_nFileSize(0), m_lpBuffer(nullptr), m_bAutoDelete(TRUE)
{
    Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile()
{
    if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
}

void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes)
{
    if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = lpBuffer;
    m_nBufferSize = lpBuffer ? nBufferSize : 0;
    m_nGrowBytes = nGrowBytes;
    m_nPosition = 0;
    // A 100-byte buffer with nGrowBytes 0 is a file of length 100, ready to read. With nGrowBytes
    // 64 it has length 0, and the 100 bytes are only capacity.
    m_nFileSize = nGrowBytes == 0 ? m_nBufferSize : 0;
    m_bAutoDelete = FALSE;  // the caller's buffer
}

// The length is reset too, so a caller who needs it must ask GetLength first. Ownership passes to
// the caller, and a buffer allocated by later writes belongs to this object again.
BYTE* CMemFile::Detach()
{
    BYTE* p = m_lpBuffer;
    m_lpBuffer = nullptr;
    m_nFileSize = m_nBufferSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
    return p;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException* pError)
{
    // memory files are not opened by name
    if (pError) {
        pError->m_cause = CFileException::invalidFile;
        pError->m_lOsError = EINVAL;
    }
    return FALSE;
}

// Makes room for dwNewLen bytes without changing the file size; the added bytes are uninitialised,
// so SetLength and Write clear the gaps they leave.
void CMemFile::GrowFile(DWORD dwNewLen)
{
    if (dwNewLen <= m_nBufferSize) return;
    if (m_nGrowBytes == 0) AfxThrowMemoryException();  // a fixed attached buffer
    // Half as much again at least, in whole grow steps: a file written a
    // little at a time is copied by realloc a logarithmic number of times,
    // not once per step.
    unsigned long long n = std::max<unsigned long long>(dwNewLen, m_nBufferSize + m_nBufferSize / 2ull);
    // Rounds up to whole steps. With a step of 1024 and a full 1024-byte buffer, a request for
    // 1025 becomes 1536 by the half-again rule and 2048 here.
    n = (n + m_nGrowBytes - 1) / m_nGrowBytes * m_nGrowBytes;
    if (n > 0xFFFFFFFFull) n = 0xFFFFFFFFull;
    BYTE* p = (BYTE*)std::realloc(m_lpBuffer, (size_t)n);
    // After a failed realloc the old block is still valid and still in m_lpBuffer, so the contents
    // written so far survive the exception.
    if (!p) AfxThrowMemoryException();
    m_lpBuffer = p;
    m_nBufferSize = (DWORD)n;
}

DWORD CMemFile::GetPosition() const { return m_nPosition; }

LONG CMemFile::Seek(LONG lOff, UINT nFrom)
{
    long long base = nFrom == begin ? 0 : (nFrom == current ? (long long)m_nPosition : (long long)m_nFileSize);
    // Computed in 64 bits so that the sum cannot wrap before the range check. A position past the
    // end is allowed: Read returns 0 there, and Write fills the gap.
    long long p = base + lOff;
    if (p < 0 || p > 0x7FFFFFFFll) AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
    m_nPosition = (DWORD)p;
    return (LONG)p;
}

void CMemFile::SetLength(DWORD dwNewLen)
{
    if (dwNewLen > m_nBufferSize) GrowFile(dwNewLen);
    if (dwNewLen > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, dwNewLen - m_nFileSize);
    m_nFileSize = dwNewLen;
    // The position never stays beyond the new end, unlike CFile, where ftruncate leaves the offset
    // alone.
    if (m_nPosition > dwNewLen) m_nPosition = dwNewLen;
}

DWORD CMemFile::GetLength() const { return m_nFileSize; }

UINT CMemFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0 || m_nPosition >= m_nFileSize) return 0;
    UINT n = std::min<DWORD>(nCount, m_nFileSize - m_nPosition);
    std::memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
    m_nPosition += n;
    return n;
}

void CMemFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0) return;
    // The 64-bit sum lets the check below catch an end that does not fit the 32-bit size.
    unsigned long long end = (unsigned long long)m_nPosition + nCount;
    if (end > 0xFFFFFFFFull) AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
    if (end > m_nBufferSize) GrowFile((DWORD)end);
    // Clears the gap left by a seek past the end. With 10 bytes in the file and the position at
    // 15, writing 5 bytes zeroes bytes 10 to 14 and makes the length 20.
    if (m_nPosition > m_nFileSize) std::memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
    std::memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
    m_nPosition = (DWORD)end;
    if (m_nPosition > m_nFileSize) m_nFileSize = m_nPosition;
}

// Close raises nothing here, so it can serve as Abort.
void CMemFile::Abort() { Close(); }

void CMemFile::Flush() {}

// Closing discards the contents; call Detach beforehand to keep them.
void CMemFile::Close()
{
    if (m_lpBuffer && m_bAutoDelete) std::free(m_lpBuffer);
    m_lpBuffer = nullptr;
    m_nBufferSize = m_nFileSize = m_nPosition = 0;
    m_bAutoDelete = TRUE;
}

// ---------------------------------------------------------------------------
// CStdioFile

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr), m_bText(TRUE), m_bCP936(TRUE) {}

// The caller keeps ownership: with m_bCloseOnDelete FALSE, neither Close nor Abort calls fclose on
// this stream.
CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream), m_bText(TRUE), m_bCP936(TRUE)
{
    m_hFile = pOpenStream ? fileno(pOpenStream) : hFileNull;
    m_bCloseOnDelete = FALSE;
}

// The base is built with its default constructor, so the file is opened once, by the Open of this
// class.
CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(nullptr), m_bText(TRUE), m_bCP936(TRUE)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e)) AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream && m_bCloseOnDelete) Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    if (m_pStream) Abort();
    m_bText = (nOpenFlags & typeBinary) ? FALSE : TRUE;
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pError)) return FALSE;
    // fdopen neither creates nor truncates: open() did what the flags ask.
    const char* mode = (nOpenFlags & 3) == modeRead ? "rb" : ((nOpenFlags & 3) == modeWrite ? "wb" : "r+b");
    // From here on fclose on the stream also closes the descriptor, so the descriptor must not be
    // closed separately.
    m_pStream = ::fdopen(m_hFile, mode);
    if (!m_pStream) {
        // Saved first, because the close() inside Abort may change errno.
        int err = errno;
        CFile::Abort();
        if (pError) {
            pError->m_cause = CFileException::ErrnoToException(err);
            pError->m_lOsError = err;
            pError->m_strFileName = lpszFileName;
        }
        return FALSE;
    }
    return TRUE;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    if (!m_pStream) return FALSE;
    std::string line;
    // Tells an empty line from the end of the file: a lone newline returns TRUE with an empty
    // string, and a last line without a newline is still delivered.
    bool any = false;
    int c;
    while ((c = std::fgetc(m_pStream)) != EOF) {
        any = true;
        if (c == '\n') break;
        line += (char)c;
    }
    // EIO stands in when errno is 0, which would otherwise be mapped to the cause none.
    if (c == EOF && std::ferror(m_pStream)) CFileException::ThrowErrno(errno ? errno : EIO, m_strFileName);
    if (!any) return FALSE;
    // "ab\r\n" arrives here as "ab\r" and becomes "ab". The carriage return goes before the
    // conversion, while the line is still raw bytes.
    if (m_bText && !line.empty() && line.back() == '\r') line.pop_back();
    rString = m_bCP936 ? CString(FwCP936ToUtf8(line)) : CString(std::move(line));
    return TRUE;
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (!m_pStream || !lpsz || nMax == 0) return nullptr;
    char* r = std::fgets(lpsz, (int)std::min<UINT>(nMax, INT_MAX), m_pStream);
    if (!r && std::ferror(m_pStream)) CFileException::ThrowErrno(errno ? errno : EIO, m_strFileName);
    if (r && m_bText) {
        size_t n = std::strlen(r);
        // Turns "ab\r\n" into "ab\n" in place: with n = 4, index 2 gets the newline and index 3
        // the zero.
        if (n >= 2 && r[n - 2] == '\r' && r[n - 1] == '\n') {
            r[n - 2] = '\n';
            r[n - 1] = '\0';
        }
    }
    return r;
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (!lpsz) return;
    std::string bytes = m_bCP936 ? FwUtf8ToCP936(lpsz) : std::string(lpsz);
    // The count is taken after conversion, since the lengths differ: a common Chinese character
    // has 3 bytes in UTF-8 and 2 in code page 936.
    Write(bytes.data(), (UINT)bytes.size());
}

DWORD CStdioFile::GetPosition() const
{
    long p = std::ftell(m_pStream);
    if (p < 0) CFileException::ThrowErrno(errno, m_strFileName);
    return (DWORD)p;
}

LONG CStdioFile::Seek(LONG lOff, UINT nFrom)
{
    int whence = nFrom == begin ? SEEK_SET : (nFrom == current ? SEEK_CUR : SEEK_END);
    if (std::fseek(m_pStream, lOff, whence) != 0) CFileException::ThrowErrno(errno, m_strFileName);
    return (LONG)std::ftell(m_pStream);
}

DWORD CStdioFile::GetLength() const
{
    // fstat knows only what has reached the kernel, so bytes still in the stream's buffer are
    // pushed out before the size is read.
    std::fflush(m_pStream);
    return CFile::GetLength();
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0) return 0;
    size_t n = std::fread(lpBuf, 1, nCount, m_pStream);
    // A short count alone is normal at the end of the file; only the stream's error flag makes it
    // a failure.
    if (n < nCount && std::ferror(m_pStream)) CFileException::ThrowErrno(errno ? errno : EIO, m_strFileName);
    return (UINT)n;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0) return;
    if (std::fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
        CFileException::ThrowErrno(errno ? errno : EIO, m_strFileName);
}

void CStdioFile::Abort()
{
    if (m_pStream) {
        if (m_bCloseOnDelete) std::fclose(m_pStream);
        m_pStream = nullptr;
        // Clearing the handle keeps CFile::Abort from closing the same descriptor again.
        m_hFile = hFileNull;  // closed with the stream
    }
    CFile::Abort();
}

void CStdioFile::Flush()
{
    if (m_pStream && std::fflush(m_pStream) != 0) CFileException::ThrowErrno(errno, m_strFileName);
}

void CStdioFile::Close()
{
    int err = 0;
    if (m_pStream) {
        // fclose writes out what is still buffered, so a full disk may show up only here. Code
        // that must know its data was written should call Close rather than rely on the
        // destructor.
        if (m_bCloseOnDelete && std::fclose(m_pStream) != 0) err = errno;
        m_pStream = nullptr;
        m_hFile = hFileNull;
    }
    CString name = m_strFileName;
    // Abort is used because the handle is already cleared; it only resets the flag and the name,
    // and the saved error is raised afterwards.
    CFile::Abort();
    if (err) CFileException::ThrowErrno(err, name);
}
