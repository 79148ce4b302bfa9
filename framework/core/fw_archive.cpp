/*
 * Moves typed values, strings and whole object graphs between memory and a CFile in a compact
 * binary form. Bytes pass through m_buf: when loading, m_nBufCur to m_nBufMax is the unread part;
 * when storing, the bytes below m_nBufCur wait to be written. Classes and objects share one
 * running number, kept by address when storing and by table slot when loading, so a repeated
 * pointer becomes a short reference. Little in the stream describes itself, so loading must repeat
 * the types and order used in storing. Close writes out what is pending and detaches the file.
 */
#include "fw_archive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

static_assert(std::endian::native == std::endian::little,
              "the archive copies little-endian values straight from memory");

namespace {
// An object is introduced by a WORD tag. The top bit marks a class reference, the lower bits hold
// its number, and 0x7FFF says that a DWORD follows with the number, whose bit 31 then marks a
// class. Short numbers end at 0x7FFE, so the largest short class tag is 0xFFFE and never equals
// wNewClassTag.
constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps every number below bit 31, which dwBigClassTag needs for itself.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;

// What a slot of m_loadArray holds. kFailed marks an object deleted after its Serialize threw; the
// slot stays so that later numbers do not shift.
enum : BYTE { kNull = 0, kClass = 1, kObject = 2, kFailed = 3 };
}  // namespace

// ---------------------------------------------------------------------------
// CArchiveException

IMPLEMENT_DYNAMIC(CArchiveException, CException)

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

CArchiveException::~CArchiveException() = default;

// The cause is used as the index into texts, so the order of the messages must follow the cause
// codes; a cause outside the table gets the generic text. A long message is cut to nMaxError - 1
// bytes and is still terminated.
BOOL CArchiveException::GetErrorMessage(char* lpszError, UINT nMaxError, UINT* pnHelpContext) const
{
    if (pnHelpContext) *pnHelpContext = 0;
    static const char* const texts[] = {
        "No error occurred.",
        "An unexpected error occurred while reading %s.",
        "Tried to write to %s while it was open for reading.",
        "An unexpected end of file occurred while reading %s.",
        "Tried to read from %s while it was open for writing.",
        "%s has an invalid format.",
        "%s contained an unexpected object.",
        "%s contains an incorrect schema.",
    };
    int c = (m_cause >= 0 && m_cause < (int)_countof(texts)) ? m_cause : (int)generic;
    CString name = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString s;
    s.Format(texts[c], name);
    if (lpszError && nMaxError) {
        size_t n = std::min<size_t>((size_t)s.GetLength(), nMaxError - 1);
        std::memcpy(lpszError, s.GetString(), n);
        lpszError[n] = '\0';
    }
    return TRUE;
}

// Thrown as a pointer to a heap object: whoever catches it without rethrowing must call Delete()
// on it, as the handlers below do.
void AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

// ---------------------------------------------------------------------------
// CArchive

struct CArchive::StoreMap {
    // Holds classes and objects alike, keyed by address. An object must therefore stay alive until
    // storing ends; another one created at a freed address would be taken for the first.
    std::unordered_map<const void*, DWORD> map;
};

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void*)
    : m_pDocument(nullptr), m_nMode(nMode), m_pFile(pFile), m_nObjectSchema((UINT)-1), m_nMapCount(1),
      m_nBufCur(0), m_nBufMax(0), m_pStoreMap(new StoreMap)
{
    ASSERT(pFile != nullptr);
    // At least 64 bytes, so that any primitive fits whole once the buffer has been flushed or
    // refilled.
    m_buf.resize((size_t)std::max(nBufSize, 64));
    m_loadArray.push_back(LoadEntry{nullptr, kNull});  // index 0: the null object
    if (pFile) m_strFileName = pFile->GetFilePath();
}

// Closes an archive that is still attached, unless bNoFlushOnDelete is set. Errors are swallowed
// because an exception leaving a destructor would end the program; code that must know whether the
// last bytes were written has to call Close itself.
CArchive::~CArchive()
{
    if (m_pFile && !(m_nMode & bNoFlushOnDelete)) {
        try {
            Close();
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    Abort();
}

BOOL CArchive::IsBufferEmpty() const { return IsLoading() ? m_nBufCur == m_nBufMax : m_nBufCur == 0; }

// Serialize gets the stored schema from the first call only; a second call returns (UINT)-1, so a
// caller that needs the value twice must keep it.
UINT CArchive::GetObjectSchema()
{
    UINT n = m_nObjectSchema;
    m_nObjectSchema = (UINT)-1;  // once per object
    return n;
}

// Without a file, after Close or Abort, the cause is generic; with one, the archive is in the
// wrong mode for loading.
void CArchive::FailLoading() const
{
    if (!m_pFile) AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
}

void CArchive::FailStoring() const
{
    if (!m_pFile) AfxThrowArchiveException(CArchiveException::generic, m_strFileName);
    AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
}

// Called before a new number is given out, in both directions.
void CArchive::CheckCount()
{
    if (m_nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

// Loading: make at least nBytesNeeded bytes (at most the buffer's size)
// available at m_nBufCur, or raise endOfFile.
void CArchive::FillBuffer(UINT nBytesNeeded)
{
    CheckLoading();
    ASSERT(nBytesNeeded <= m_buf.size());
    UINT avail = m_nBufMax - m_nBufCur;
    if (avail >= nBytesNeeded) return;
    // Moves the unread tail to the front so that a value split across two reads ends up
    // contiguous. With a 64-byte buffer, 2 bytes left and 4 needed, the 2 bytes move to offset 0
    // and up to 62 more are read behind them.
    if (avail && m_nBufCur) std::memmove(m_buf.data(), m_buf.data() + m_nBufCur, avail);
    m_nBufCur = 0;
    m_nBufMax = avail;
    // Read may return less than was asked for, so it is repeated until there is enough; 0 means
    // the end of the file.
    while (m_nBufMax < nBytesNeeded) {
        UINT n = m_pFile->Read(m_buf.data() + m_nBufMax, (UINT)m_buf.size() - m_nBufMax);
        if (n == 0) break;
        m_nBufMax += n;
    }
    if (m_nBufMax < nBytesNeeded) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

// Returns how many bytes were delivered, which is below nMax only when the file ends; it does not
// throw for that. Buffered bytes are used up first, so the file is touched only when the buffer is
// empty and the order of the data is kept.
UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    CheckLoading();
    BYTE* out = (BYTE*)lpBuf;
    UINT done = 0;
    while (done < nMax) {
        UINT avail = m_nBufMax - m_nBufCur;
        if (avail) {
            UINT n = std::min(avail, nMax - done);
            std::memcpy(out + done, m_buf.data() + m_nBufCur, n);
            m_nBufCur += n;
            done += n;
            continue;
        }
        UINT want = nMax - done;
        if (want >= m_buf.size()) {
            // large reads go straight to the caller
            UINT n = m_pFile->Read(out + done, want);
            if (n == 0) break;
            done += n;
        } else {
            m_nBufCur = 0;
            m_nBufMax = m_pFile->Read(m_buf.data(), (UINT)m_buf.size());
            if (m_nBufMax == 0) break;
        }
    }
    return done;
}

// Turns a short read into endOfFile. The bytes that did arrive are already copied to lpBuf and
// consumed.
void CArchive::EnsureRead(void* lpBuf, UINT nMax)
{
    if (Read(lpBuf, nMax) != nMax) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::WriteRaw(const void* p, UINT n)
{
    const BYTE* in = (const BYTE*)p;
    // What is already buffered must reach the file before the new bytes. With a 4096-byte buffer
    // holding 4000, a write of 200 flushes and is then buffered, while a write of 5000 flushes and
    // goes straight to the file.
    if (n > m_buf.size() - m_nBufCur) {
        FlushBuffer();
        if (n >= m_buf.size()) {
            m_pFile->Write(in, n);
            return;
        }
    }
    std::memcpy(m_buf.data() + m_nBufCur, in, n);
    m_nBufCur += n;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    CheckStoring();
    // With nothing to write, lpBuf is not touched, so it may be null.
    if (nMax) WriteRaw(lpBuf, nMax);
}

void CArchive::FlushBuffer()
{
    if (m_nBufCur) {
        UINT n = m_nBufCur;
        // Reset before the write: if Write throws, these bytes are not sent again by a later
        // flush, such as the Close in the destructor.
        m_nBufCur = 0;
        m_pFile->Write(m_buf.data(), n);
    }
}

void CArchive::Flush()
{
    if (!m_pFile) return;
    if (IsLoading()) {
        // give the unread bytes back to the file, as the framework does
        if (m_nBufMax != m_nBufCur) m_pFile->Seek(-(LONG)(m_nBufMax - m_nBufCur), CFile::current);
        m_nBufCur = m_nBufMax = 0;
    } else {
        FlushBuffer();
        m_pFile->Flush();
    }
}

// Only detaches the file; closing and deleting the CFile stay with its owner. Further calls do
// nothing, but if Flush throws, the file remains attached.
void CArchive::Close()
{
    if (!m_pFile) return;
    Flush();
    m_pFile = nullptr;
}

// Drops pending bytes without writing them, and when loading does not move the file back over
// unread ones.
void CArchive::Abort()
{
    m_pFile = nullptr;
    m_nBufCur = m_nBufMax = 0;
}

// primitives --------------------------------------------------------------

#define FW_AR_STORE(T, v)                                  \
    do {                                                   \
        CheckStoring();                                    \
        T tmp_ = (v);                                      \
        if (m_buf.size() - m_nBufCur < sizeof(T)) FlushBuffer(); \
        std::memcpy(m_buf.data() + m_nBufCur, &tmp_, sizeof(T)); \
        m_nBufCur += (UINT)sizeof(T);                      \
        return *this;                                      \
    } while (0)

// The quick path needs no mode check of its own: a storing archive, or one with too few bytes,
// goes through FillBuffer, which calls CheckLoading. The copy is a memcpy because the value may
// lie at any offset in the buffer.
#define FW_AR_LOAD(T, ref)                                      \
    do {                                                        \
        if (!IsLoading() || m_nBufMax - m_nBufCur < sizeof(T))  \
            FillBuffer((UINT)sizeof(T));                        \
        std::memcpy(&(ref), m_buf.data() + m_nBufCur, sizeof(T)); \
        m_nBufCur += (UINT)sizeof(T);                           \
        return *this;                                           \
    } while (0)

// The operand's type picks the operator and so the number of bytes in the file; a value stored as
// a WORD must be loaded as a WORD. A value that does not fit in the rest of the buffer causes a
// flush first and is never split.
CArchive& CArchive::operator<<(BYTE by) { FW_AR_STORE(BYTE, by); }
CArchive& CArchive::operator<<(WORD w) { FW_AR_STORE(WORD, w); }
CArchive& CArchive::operator<<(LONG l) { FW_AR_STORE(LONG, l); }
CArchive& CArchive::operator<<(DWORD dw) { FW_AR_STORE(DWORD, dw); }
CArchive& CArchive::operator<<(float f) { FW_AR_STORE(float, f); }
CArchive& CArchive::operator<<(double d) { FW_AR_STORE(double, d); }
CArchive& CArchive::operator<<(LONGLONG ll) { FW_AR_STORE(LONGLONG, ll); }
CArchive& CArchive::operator<<(ULONGLONG ull) { FW_AR_STORE(ULONGLONG, ull); }

CArchive& CArchive::operator>>(BYTE& by) { FW_AR_LOAD(BYTE, by); }
CArchive& CArchive::operator>>(WORD& w) { FW_AR_LOAD(WORD, w); }
CArchive& CArchive::operator>>(LONG& l) { FW_AR_LOAD(LONG, l); }
CArchive& CArchive::operator>>(DWORD& dw) { FW_AR_LOAD(DWORD, dw); }
CArchive& CArchive::operator>>(float& f) { FW_AR_LOAD(float, f); }
CArchive& CArchive::operator>>(double& d) { FW_AR_LOAD(double, d); }
CArchive& CArchive::operator>>(LONGLONG& ll) { FW_AR_LOAD(LONGLONG, ll); }
CArchive& CArchive::operator>>(ULONGLONG& ull) { FW_AR_LOAD(ULONGLONG, ull); }

#undef FW_AR_STORE
#undef FW_AR_LOAD

// counts ------------------------------------------------------------------

void CArchive::WriteCount(DWORD dwCount)
{
    // 65534 takes one WORD. From 65535 on, the WORD 0xFFFF announces a DWORD with the real count,
    // so 65535 itself takes six bytes.
    if (dwCount < 0xFFFF) {
        *this << (WORD)dwCount;
    } else {
        *this << (WORD)0xFFFF;
        *this << dwCount;
    }
}

// Undoes WriteCount: any first WORD but 0xFFFF is the count itself.
DWORD CArchive::ReadCount()
{
    WORD w;
    *this >> w;
    if (w != 0xFFFF) return w;
    DWORD dw;
    *this >> dw;
    return dw;
}

// strings -----------------------------------------------------------------

namespace {

// The framework's string length: BYTE, or 0xFF + WORD, or 0xFF + 0xFFFF +
// DWORD. Returns false for the Unicode marker (0xFF + 0xFFFE).
bool ReadStringLength(CArchive& ar, DWORD& nLen)
{
    // A length of 300 arrives as FF 2C 01. On false, nLen is left alone and the real length
    // follows as another prefix of the same form.
    BYTE b;
    ar >> b;
    if (b < 0xFF) {
        nLen = b;
        return true;
    }
    WORD w;
    ar >> w;
    if (w == 0xFFFE) return false;
    if (w == 0xFFFF) {
        ar >> nLen;
        return true;
    }
    nLen = w;
    return true;
}

// Reads n bytes, growing the string as they arrive (a damaged length cannot
// make it allocate more than about what the file holds).
void ReadBytes(CArchive& ar, std::string& out, unsigned long long n)
{
    out.clear();
    while (n > 0) {
        size_t chunk = (size_t)std::min<unsigned long long>(n, 1u << 16);
        size_t old = out.size();
        out.resize(old + chunk);
        ar.EnsureRead(out.data() + old, (UINT)chunk);
        n -= chunk;
    }
}

}  // namespace

// The text is stored in code page 936, and the prefix counts the converted bytes, not characters:
// one Chinese character that takes three bytes in UTF-8 usually counts as two here.
CArchive& operator<<(CArchive& ar, const CString& string)
{
    ar.CheckStoring();
    const std::string bytes = FwUtf8ToCP936(string.str());
    const size_t n = bytes.size();
    if (n < 255) {
        ar << (BYTE)n;
    } else if (n < 0xFFFE) {
        // The WORD form stops at 0xFFFD because 0xFFFE is the Unicode marker and 0xFFFF announces
        // a DWORD.
        ar << (BYTE)0xFF;
        ar << (WORD)n;
    } else {
        ar << (BYTE)0xFF;
        ar << (WORD)0xFFFF;
        ar << (DWORD)n;
    }
    ar.Write(bytes.data(), (UINT)n);
    return ar;
}

CArchive& operator>>(CArchive& ar, CString& string)
{
    ar.CheckLoading();
    DWORD nLen = 0;
    bool unicode = false;
    // After the Unicode marker the length counts 16-bit units: FF FE FF 03 is followed by 6 bytes.
    // A second marker in place of that length is refused. Storing never writes this form, but
    // loading accepts it.
    if (!ReadStringLength(ar, nLen)) {
        unicode = true;
        if (!ReadStringLength(ar, nLen)) AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
    }
    std::string bytes;
    // Doubled in 64 bits, since a large nLen times two would wrap around in a DWORD.
    ReadBytes(ar, bytes, unicode ? 2ull * nLen : nLen);
    string = unicode ? CString(FwUtf16LEToUtf8(bytes)) : CString(FwCP936ToUtf8(bytes));
    return ar;
}

// Writes the converted text alone, with no length, terminator or newline. The caller must include
// the newline if ReadString is to find the end of the line.
void CArchive::WriteString(LPCTSTR lpsz)
{
    CheckStoring();
    if (!lpsz) return;
    const std::string bytes = FwUtf8ToCP936(lpsz);
    Write(bytes.data(), (UINT)bytes.size());
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax)
{
    // Framework form: nMax characters at most; a negative nMax (as UINT)
    // means "keep the newline". Bytes are returned as stored. The magnitude
    // is taken in unsigned arithmetic: negating 0x80000000 as an int overflows.
    CheckLoading();
    if (!lpsz) return nullptr;
    const bool bKeepNewline = (int)nMax < 0;
    // The buffer needs room for nStop + 1 characters because of the terminator: (UINT)-10 gives
    // nStop 10 and needs 11. When nStop is reached first, the rest of the line is left for the
    // next call.
    const UINT nStop = bKeepNewline ? 0u - nMax : nMax;
    UINT nRead = 0;
    try {
        while (nRead < nStop) {
            BYTE ch;
            *this >> ch;
            if (ch == '\n' || ch == '\r') {
                if (ch == '\r') *this >> ch;
                if (bKeepNewline) lpsz[nRead++] = (char)ch;
                break;
            }
            lpsz[nRead++] = (char)ch;
        }
    } catch (CArchiveException* e) {
        // The end of the file completes a last line that has no newline; null is returned if no
        // character had been stored. Other causes go on to the caller.
        if (e->m_cause != CArchiveException::endOfFile) throw;
        e->Delete();
        if (nRead == 0) return nullptr;
    }
    lpsz[nRead] = '\0';
    return lpsz;
}

// The result tells a blank line from the end of the file: both leave rString empty, but only the
// blank line returns TRUE.
BOOL CArchive::ReadString(CString& rString)
{
    CheckLoading();
    rString.Empty();
    std::string line;
    bool any = false;
    try {
        for (;;) {
            BYTE ch;
            *this >> ch;
            any = true;
            if (ch == '\n') break;
            if (ch == '\r') {
                // CR LF or a lone CR ends the line
                if (m_nBufMax == m_nBufCur) {
                    try {
                        FillBuffer(1);
                    } catch (CArchiveException* e) {
                        e->Delete();
                        break;
                    }
                }
                if (m_buf[m_nBufCur] == '\n') m_nBufCur++;
                break;
            }
            line += (char)ch;
        }
    } catch (CArchiveException* e) {
        if (e->m_cause != CArchiveException::endOfFile) throw;
        e->Delete();
    }
    // Converted only when the line is complete, so a two-byte character is never cut. Searching
    // the raw bytes is sound because the second byte of a code page 936 character is 0x40 or
    // higher and cannot look like CR or LF.
    rString = CString(FwCP936ToUtf8(line));
    return any;
}

// objects -----------------------------------------------------------------

void CArchive::MapObject(const CObject* pOb)
{
    // Gives an object that does not pass through WriteObject or ReadObject a number, so that
    // references to it work. It takes the next number in either direction, so storing and loading
    // must call it at the same point in the stream.
    if (!pOb || !m_pFile) return;
    if (IsStoring()) {
        if (m_pStoreMap->map.find(pOb) != m_pStoreMap->map.end()) return;
        CheckCount();
        m_pStoreMap->map[pOb] = m_nMapCount++;
    } else {
        CheckCount();
        m_loadArray.push_back(LoadEntry{(void*)pOb, kObject});
        m_nMapCount++;
    }
}

// The first use of a class writes wNewClassTag and its description; later uses write only its
// number. Number 1 becomes the WORD 0x8001, and number 0x7FFF becomes 0x7FFF followed by the DWORD
// 0x80007FFF.
void CArchive::WriteClass(const CRuntimeClass* pClassRef)
{
    CheckStoring();
    if (!pClassRef || pClassRef->m_wSchema == 0xFFFF)  // not a serial class
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    auto it = m_pStoreMap->map.find(pClassRef);
    if (it != m_pStoreMap->map.end()) {
        DWORD nClassIndex = it->second;
        if (nClassIndex < wBigObjectTag) {
            *this << (WORD)(wClassTag | nClassIndex);
        } else {
            *this << wBigObjectTag;
            *this << (DWORD)(dwBigClassTag | nClassIndex);
        }
        return;
    }
    *this << wNewClassTag;
    pClassRef->Store(*this);
    CheckCount();
    // Numbered after its description is written; ReadClass does the same, which keeps both sides
    // in step.
    m_pStoreMap->map[pClassRef] = m_nMapCount++;
}

// In a fresh archive, the first object makes its class number 1 and itself number 2. Storing the
// same pointer again writes just 0x0002, while another object of that class writes 0x8001 and
// becomes number 3.
void CArchive::WriteObject(const CObject* pOb)
{
    CheckStoring();
    if (!pOb) {
        *this << wNullTag;
        return;
    }
    auto it = m_pStoreMap->map.find(pOb);
    if (it != m_pStoreMap->map.end()) {
        DWORD nObIndex = it->second;
        if (nObIndex < wBigObjectTag) {
            *this << (WORD)nObIndex;
        } else {
            *this << wBigObjectTag;
            *this << nObIndex;
        }
        return;
    }
    WriteClass(pOb->GetRuntimeClass());
    CheckCount();
    // Entered before Serialize runs, so an object that points back to itself, directly or through
    // others, is written as a reference instead of recursing without end.
    m_pStoreMap->map[pOb] = m_nMapCount++;
    const_cast<CObject*>(pOb)->Serialize(*this);
}

// Returns the class, or null with the number in *pObTag when the stream holds an object reference
// or the null tag. A caller that passes no pObTag accepts only a class.
CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag)
{
    CheckLoading();
    WORD wTag;
    *this >> wTag;
    DWORD obTag;
    // Brings both forms to one layout with the class mark in bit 31: 0x8001 becomes 0x80000001 and
    // 0x0002 stays 2.
    if (wTag == wBigObjectTag) *this >> obTag;
    else obTag = ((DWORD)(wTag & wClassTag) << 16) | (DWORD)(wTag & ~wClassTag);

    if (!(obTag & dwBigClassTag)) {
        // an object tag where a class was expected
        if (!pObTag) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        *pObTag = obTag;
        return nullptr;
    }

    CRuntimeClass* pClassRef;
    UINT nSchema;
    if (wTag == wNewClassTag) {
        pClassRef = CRuntimeClass::Load(*this, &nSchema);
        if (!pClassRef || pClassRef->m_wSchema == 0xFFFF || !pClassRef->m_pfnCreateObject)
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        auto found = std::find_if(m_schemaMap.begin(), m_schemaMap.end(),
                                  [&](const auto& e) { return e.first == pClassRef; });
        // A differing schema is accepted only from a class marked VERSIONABLE_SCHEMA. It is
        // remembered because later references to the class carry a number but no schema; when the
        // schemas agree, an older entry is removed.
        if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
            if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
                AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
            if (found != m_schemaMap.end()) found->second = nSchema;
            else m_schemaMap.emplace_back(pClassRef, nSchema);
        } else if (found != m_schemaMap.end()) {
            m_schemaMap.erase(found);
        }
        CheckCount();
        m_loadArray.push_back(LoadEntry{pClassRef, kClass});
        m_nMapCount++;
    } else {
        DWORD nClassIndex = obTag & ~dwBigClassTag;
        // The slot must really hold a class before its pointer is cast; a number from a damaged
        // file may point at an object or past the table.
        if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || m_loadArray[nClassIndex].kind != kClass)
            AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        pClassRef = (CRuntimeClass*)m_loadArray[nClassIndex].p;
        auto found = std::find_if(m_schemaMap.begin(), m_schemaMap.end(),
                                  [&](const auto& e) { return e.first == pClassRef; });
        // No entry means that the stored schema equals the one in the program.
        nSchema = found != m_schemaMap.end() ? found->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
    }

    if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
        AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

    // Without pSchema, as in SerializeClass, the schema is left for the next GetObjectSchema.
    if (pSchema) *pSchema = nSchema;
    else m_nObjectSchema = nSchema;
    if (pObTag) *pObTag = obTag;
    return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef)
{
    if (IsStoring()) WriteClass(pClassRef);
    else ReadClass(pClassRef, nullptr, nullptr);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) { return ReadObject(pClassRefRequested, nullptr); }

// Either resolves a reference to an object already loaded or creates one and lets it read its own
// data. *pbNew is TRUE only for an object created by this call; a reference returns the same
// pointer again, so a caller that deletes what it reads must not delete it twice.
CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested, BOOL* pbNew)
{
    if (pbNew) *pbNew = FALSE;
    UINT nSchema = 0;
    DWORD obTag = 0;
    CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);

    if (!pClassRef) {
        // a back reference (or the null object)
        if (obTag >= m_loadArray.size()) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        const LoadEntry& e = m_loadArray[obTag];
        if (e.kind == kNull) return nullptr;
        // Refuses the number of a class and that of an object whose loading failed.
        if (e.kind != kObject) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
        CObject* pOb = (CObject*)e.p;
        if (pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
            AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
        return pOb;
    }

    CObject* pOb = pClassRef->CreateObject();
    if (!pOb) AfxThrowMemoryException();
    try {
        // The object is not in the table yet, so it has to be deleted here if no number is left.
        CheckCount();
    } catch (...) {
        delete pOb;
        throw;
    }
    const size_t nIndex = m_loadArray.size();
    m_loadArray.push_back(LoadEntry{pOb, kObject});  // entered before its data: it may refer to itself
    m_nMapCount++;

    // Objects read inside Serialize set their own schema. Restoring the outer value lets the
    // enclosing object still ask for its own after reading a member.
    const UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    try {
        pOb->Serialize(*this);
    } catch (...) {
        // The object and everything read inside it are gone: nothing may
        // refer to them any more.
        m_nObjectSchema = nSchemaSave;
        // Slots are overwritten, not removed, and classes keep theirs, so the numbers in the rest
        // of the stream still fit.
        for (size_t i = nIndex; i < m_loadArray.size(); i++)
            if (m_loadArray[i].kind == kObject) m_loadArray[i] = LoadEntry{nullptr, kFailed};
        delete pOb;
        throw;
    }
    m_nObjectSchema = nSchemaSave;
    if (pbNew) *pbNew = TRUE;
    return pOb;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb)
{
    ar.WriteObject(pOb);
    return ar;
}

// No class is asked for, so any serializable object is accepted; the caller must check the type
// before casting it further down.
CArchive& operator>>(CArchive& ar, CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb)
{
    pOb = ar.ReadObject(nullptr);
    return ar;
}

// geometry records --------------------------------------------------------

CArchive& operator<<(CArchive& ar, SIZE size) { return ar << size.cx << size.cy; }
// Geometry is stored as its bare fields, without tag or length, so the field order here is the
// file format and must match the loading operators below.
CArchive& operator<<(CArchive& ar, POINT point) { return ar << point.x << point.y; }
CArchive& operator<<(CArchive& ar, const RECT& rect) { return ar << rect.left << rect.top << rect.right << rect.bottom; }
CArchive& operator>>(CArchive& ar, SIZE& size) { return ar >> size.cx >> size.cy; }
CArchive& operator>>(CArchive& ar, POINT& point) { return ar >> point.x >> point.y; }
CArchive& operator>>(CArchive& ar, RECT& rect) { return ar >> rect.left >> rect.top >> rect.right >> rect.bottom; }
