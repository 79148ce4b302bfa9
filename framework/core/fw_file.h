#pragma once
// Exceptions and files.
//
// As in the framework, exceptions are thrown as pointers to heap objects:
//     try { ... } catch (CException* e) { ...; e->Delete(); }
// AfxThrowFileException / AfxThrowArchiveException / AfxThrowMemoryException
// do the `throw new ...`.
//
// CFile works over a POSIX file descriptor. The share flags are accepted and
// ignored (Linux has no mandatory sharing); typeText and typeBinary matter
// only to CStdioFile.

#include "fw_object.h"
#include "fw_string.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// Exceptions

class FW_CORE_API CException : public CObject {
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    virtual ~CException();

    // Frees a heap exception (one thrown by the Afx helpers); does nothing
    // for an exception made with bAutoDelete FALSE (e.g. on the stack).
    void Delete();

    // Text of the error; FALSE when the exception has none.
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    // The same text as a CString (empty when none), for reports and tests.
    CString GetErrorText() const;
    CString GetErrorMessage() const { return GetErrorText(); }

    BOOL m_bAutoDelete;
};

class FW_CORE_API CMemoryException : public CException {
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() = default;
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    using CException::GetErrorMessage;
};

class FW_CORE_API CNotSupportedException : public CException {
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() = default;
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    using CException::GetErrorMessage;
};

class FW_CORE_API CFileException : public CException {
    DECLARE_DYNAMIC(CFileException)
public:
    enum {
        none,
        generic,
        genericException = generic,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
    virtual ~CFileException();

    // cause from an errno value
    static int PASCAL ErrnoToException(int nErrno);
    static int PASCAL OsErrorToException(LONG lOsError) { return ErrnoToException((int)lOsError); }
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);

    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    using CException::GetErrorMessage;

    int m_cause;
    LONG m_lOsError;  // errno, or -1
    CString m_strFileName;
};

[[noreturn]] FW_CORE_API void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] FW_CORE_API void AFXAPI AfxThrowMemoryException();
[[noreturn]] FW_CORE_API void AFXAPI AfxThrowNotSupportedException();

// ---------------------------------------------------------------------------
// CFile

class FW_CORE_API CFile : public CObject {
    DECLARE_DYNAMIC(CFile)
public:
    enum OpenFlags {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000
    };
    enum SeekPosition { begin = 0x0, current = 0x1, end = 0x2 };
    static const int hFileNull = -1;

    CFile();
    explicit CFile(int hFile);                       // attaches an open descriptor (not closed by the destructor)
    CFile(LPCTSTR lpszFileName, UINT nOpenFlags);    // raises CFileException on failure
    virtual ~CFile();                                // closes the file; errors are ignored

    // Returns FALSE and fills *pError (when given) on failure.
    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    virtual DWORD GetPosition() const;
    virtual LONG Seek(LONG lOff, UINT nFrom);
    DWORD SeekToEnd() { return (DWORD)Seek(0, CFile::end); }
    void SeekToBegin() { Seek(0, CFile::begin); }
    virtual void SetLength(DWORD dwNewLen);
    virtual DWORD GetLength() const;

    // Read returns the number of bytes read (fewer at the end of the file).
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    DWORD ReadHuge(void* lpBuf, DWORD dwCount) { return Read(lpBuf, dwCount); }
    void WriteHuge(const void* lpBuf, DWORD dwCount) { Write(lpBuf, dwCount); }

    virtual void LockRange(DWORD, DWORD) {}
    virtual void UnlockRange(DWORD, DWORD) {}

    virtual void Abort();   // closes without raising
    virtual void Flush();
    virtual void Close();   // raises CFileException on failure

    virtual CString GetFileName() const;   // last path component
    virtual CString GetFileTitle() const;  // last component without extension
    virtual CString GetFilePath() const;
    virtual void SetFilePath(LPCTSTR lpszNewName);

    static void PASCAL Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName);
    static void PASCAL Remove(LPCTSTR lpszFileName);

    int m_hFile;

protected:
    BOOL m_bCloseOnDelete;
    CString m_strFileName;
};

// ---------------------------------------------------------------------------
// CMemFile: a file in memory (undo snapshots, tests). Grows by nGrowBytes;
// readable after writing (SeekToBegin). The buffer is malloc'd; Detach hands
// it to the caller, who frees it with free().

class FW_CORE_API CMemFile : public CFile {
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT nGrowBytes = 1024);
    // Attaches a buffer: with nGrowBytes 0 the buffer's bytes are the file
    // and it cannot grow; otherwise the file starts empty and the buffer is
    // grown with realloc (it must come from malloc then).
    CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    virtual ~CMemFile();

    void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
    BYTE* Detach();  // the buffer, and the file becomes empty

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);
    virtual DWORD GetPosition() const;
    virtual LONG Seek(LONG lOff, UINT nFrom);
    virtual void SetLength(DWORD dwNewLen);
    virtual DWORD GetLength() const;
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();

    // direct access to the bytes written so far (valid until the next write)
    const BYTE* GetBuffer() const { return m_lpBuffer; }

protected:
    void GrowFile(DWORD dwNewLen);

    UINT m_nGrowBytes;
    DWORD m_nPosition;
    DWORD m_nBufferSize;
    DWORD m_nFileSize;
    BYTE* m_lpBuffer;
    BOOL m_bAutoDelete;
};

// ---------------------------------------------------------------------------
// CStdioFile: a text or binary stream over stdio.
//
// Text lines are stored in code page 936: ReadString converts them to UTF-8,
// WriteString converts from UTF-8 (SetCP936(FALSE) turns this off). In text
// mode ReadString also drops the carriage return of a CR LF line end, so
// files written on Windows read the same; WriteString writes '\n' as it is.

class FW_CORE_API CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)
public:
    CStdioFile();
    explicit CStdioFile(FILE* pOpenStream);  // not closed by the destructor
    CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags);
    virtual ~CStdioFile();

    virtual BOOL Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError = NULL);

    // One line without its line end; FALSE at the end of the file (when
    // nothing was read).
    virtual BOOL ReadString(CString& rString);
    // Framework form: up to nMax - 1 bytes, the newline kept, and a
    // terminating zero, so lpsz needs nMax bytes (one fewer than
    // CArchive::ReadString asks for the same nMax). NULL at EOF. No code page
    // conversion.
    virtual LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    virtual void WriteString(LPCTSTR lpsz);

    void SetCP936(BOOL bConvert) { m_bCP936 = bConvert; }

    virtual DWORD GetPosition() const;
    virtual LONG Seek(LONG lOff, UINT nFrom);
    virtual DWORD GetLength() const;
    virtual UINT Read(void* lpBuf, UINT nCount);
    virtual void Write(const void* lpBuf, UINT nCount);
    virtual void Abort();
    virtual void Flush();
    virtual void Close();

    FILE* m_pStream;

protected:
    BOOL m_bText;
    BOOL m_bCP936;
};
