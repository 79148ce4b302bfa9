#pragma once
// CArchive: the framework's binary archive (MFC 4.2 persistent object data
// format), little-endian, byte for byte.
//
// Primitive widths: BYTE/char 1, WORD/short 2, LONG/int/BOOL/DWORD/UINT 4,
// float 4, double 8, LONGLONG 8. `long`, `unsigned long` and `wchar_t` do not
// compile (64 or 32 bits here, 32 or 16 on Windows). A C++ `bool` is stored
// as an int, as the framework's 4.2 archive did (read it into a BOOL).
//
// Count: WORD; 0xFFFF or more as WORD 0xFFFF + DWORD.
// CString: length (BYTE < 0xFF; else 0xFF + WORD < 0xFFFE; else 0xFF, 0xFFFF,
// DWORD) then the CP936 bytes, no terminator. Reading also accepts the
// framework's Unicode form (0xFF, 0xFFFE, then a length and UTF-16LE).
// Objects: WORD tag 0 null; 0xFFFF new class (schema WORD, name length WORD,
// name) followed by the object's data; 0x8000|index a further object of a
// known class; index alone a back reference to an object already in the
// archive. Indexes count classes and objects together from 1. From 0x7FFF on:
// WORD 0x7FFF + DWORD (bit 0x80000000 marks a class).
//
// Errors raise CArchiveException* (or CFileException* from the file).

#include "fw_file.h"
#include "fw_object.h"
#include "fw_string.h"

#include <memory>
#include <vector>

class CDocument;

class FW_CORE_API CArchiveException : public CException {
    DECLARE_DYNAMIC(CArchiveException)
public:
    enum {
        none,
        generic,
        genericException = generic,
        readOnly,    // tried to write into an archive opened for loading
        endOfFile,   // reached the end of the data while reading
        writeOnly,   // tried to read from an archive opened for storing
        badIndex,    // invalid object or class index
        badClass,    // unknown class name, or an object of another class than asked for
        badSchema    // stored schema differs from a non-versionable class's schema
    };

    CArchiveException(int cause = CArchiveException::none, LPCTSTR lpszArchiveName = NULL);
    virtual ~CArchiveException();
    virtual BOOL GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext = NULL) const;
    using CException::GetErrorMessage;

    int m_cause;
    CString m_strFileName;
};

[[noreturn]] FW_CORE_API void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);

class FW_CORE_API CArchive {
public:
    enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

    // nBufSize: bytes buffered between the archive and the file. lpBuf is
    // accepted for the framework's signature; the archive uses its own buffer.
    CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = NULL);
    ~CArchive();  // closes (flushes) unless bNoFlushOnDelete; never raises
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // attributes
    BOOL IsLoading() const { return (m_nMode & load) != 0; }
    BOOL IsStoring() const { return (m_nMode & load) == 0; }
    BOOL IsByteSwapping() const { return FALSE; }
    BOOL IsBufferEmpty() const;
    CFile* GetFile() const { return m_pFile; }

    // Schema of the object being loaded: readable once per object; a second
    // call returns (UINT)-1 until the next object (or SetObjectSchema).
    UINT GetObjectSchema();
    void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

    CDocument* m_pDocument;  // set by the document that owns the archive; just a pointer

    // raw bytes. Read returns how many were read (fewer at the end of the data).
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);
    // Reads exactly nMax bytes or raises endOfFile.
    void EnsureRead(void* lpBuf, UINT nMax);

    void Flush();
    void Close();
    void Abort();  // detaches from the file without flushing; never raises

    // text lines (bytes stored in CP936, like every text of a file)
    void WriteString(LPCTSTR lpsz);              // no line end added
    // Framework form: up to nMax bytes and a terminating zero, so lpsz needs
    // nMax + 1 bytes. A negative nMax (as an int) means up to -nMax bytes
    // with the newline kept, which needs -nMax + 1. NULL at EOF.
    LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
    BOOL ReadString(CString& rString);           // newline dropped; FALSE at EOF

    // counts
    void WriteCount(DWORD dwCount);
    DWORD ReadCount();

    // objects
    void WriteObject(const CObject* pOb);
    // pClassRefRequested: when not NULL, the object must be of that class or
    // derived from it (else badClass).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested);
    // As above; *pbNew answers whether the object was made from the stream
    // right here (FALSE for a back reference to one read before, or NULL).
    CObject* ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbNew);
    void WriteClass(const CRuntimeClass* pClassRef);
    CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = NULL, UINT* pSchema = NULL,
                             DWORD* pObTag = NULL);
    void SerializeClass(const CRuntimeClass* pClassRef);
    // Enters an object in the archive's index table without writing it, so
    // later references to it are back references (both directions).
    void MapObject(const CObject* pOb);
    void SetStoreParams(UINT = 2053, UINT = 128) {}
    void SetLoadParams(UINT = 1024) {}

    // insertion
    CArchive& operator<<(BYTE by);
    CArchive& operator<<(WORD w);
    CArchive& operator<<(LONG l);          // also int and BOOL
    CArchive& operator<<(DWORD dw);        // also UINT and unsigned
    CArchive& operator<<(float f);
    CArchive& operator<<(double d);
    CArchive& operator<<(LONGLONG ll);
    CArchive& operator<<(ULONGLONG ull);
    CArchive& operator<<(short s) { return *this << (WORD)s; }
    CArchive& operator<<(char ch) { return *this << (BYTE)ch; }
    CArchive& operator<<(signed char ch) { return *this << (BYTE)ch; }
    CArchive& operator<<(long) = delete;            // 64-bit on Linux: use LONG or LONGLONG
    CArchive& operator<<(unsigned long) = delete;   // use DWORD or ULONGLONG
    CArchive& operator<<(wchar_t) = delete;

    // extraction
    CArchive& operator>>(BYTE& by);
    CArchive& operator>>(WORD& w);
    CArchive& operator>>(LONG& l);
    CArchive& operator>>(DWORD& dw);
    CArchive& operator>>(float& f);
    CArchive& operator>>(double& d);
    CArchive& operator>>(LONGLONG& ll);
    CArchive& operator>>(ULONGLONG& ull);
    CArchive& operator>>(short& s) { WORD w; *this >> w; s = (short)w; return *this; }
    CArchive& operator>>(char& ch) { BYTE b; *this >> b; ch = (char)b; return *this; }
    CArchive& operator>>(signed char& ch) { BYTE b; *this >> b; ch = (signed char)b; return *this; }
    CArchive& operator>>(long&) = delete;
    CArchive& operator>>(unsigned long&) = delete;
    CArchive& operator>>(wchar_t&) = delete;
    CArchive& operator>>(bool&) = delete;  // stored as 4 bytes: read into a BOOL

    CString m_strFileName;  // path of the file, carried by the exceptions

protected:
    void FillBuffer(UINT nBytesNeeded);  // raises endOfFile when the data end first
    void FlushBuffer();                  // storing: hands the buffered bytes to the file
    void WriteRaw(const void* p, UINT n);
    void CheckCount();
    // Inline: every value stored or loaded passes here, so the test must
    // cost no call; the raise is out of line.
    void CheckLoading() const
    {
        if (!m_pFile || !IsLoading()) FailLoading();
    }
    void CheckStoring() const
    {
        if (!m_pFile || !IsStoring()) FailStoring();
    }
    [[noreturn]] void FailLoading() const;
    [[noreturn]] void FailStoring() const;

    struct LoadEntry {
        void* p;       // CRuntimeClass* or CObject*
        BYTE kind;     // 0 null, 1 class, 2 object, 3 object whose loading failed
    };
    struct StoreMap;

    UINT m_nMode;
    CFile* m_pFile;
    UINT m_nObjectSchema;
    DWORD m_nMapCount;
    std::vector<BYTE> m_buf;
    UINT m_nBufCur;   // next byte to read / write
    UINT m_nBufMax;   // loading: end of valid bytes
    std::vector<LoadEntry> m_loadArray;
    std::unique_ptr<StoreMap> m_pStoreMap;
    std::vector<std::pair<const CRuntimeClass*, UINT>> m_schemaMap;  // stored schemas differing from the class's

    friend FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
    friend FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
};

FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, const CString& string);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CString& string);
FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, const CObject* pOb);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, CObject*& pOb);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, const CObject*& pOb);

// Win32 geometry records (the framework's operators).
FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, SIZE size);
FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, POINT point);
FW_CORE_API CArchive& AFXAPI operator<<(CArchive& ar, const RECT& rect);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, SIZE& size);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, POINT& point);
FW_CORE_API CArchive& AFXAPI operator>>(CArchive& ar, RECT& rect);
