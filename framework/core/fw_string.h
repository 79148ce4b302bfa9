#pragma once
// CString: the framework's string, holding UTF-8 in memory.
//
// Indexes and lengths (GetLength, Left, Mid, Find ...) count UTF-8 bytes.
// Files keep code page 936: the archive and CStdioFile convert at the
// boundary, and a byte limit on a text applies to its CP936
// form (FwCP936Length, FwCP936Cut, FwCopyToCP936Field below).
//
// Format is printf-style; CString and std::string arguments are passed on as
// their C strings, so `s.Format("%s", other)` works as it does with the
// framework (other non-trivial objects do not compile).

#include "fw_types.h"

#include <cstdarg>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

class CString;

namespace fw_detail {
inline const char* FormatArg(const CString& s);
inline const char* FormatArg(const std::string& s) { return s.c_str(); }
template <class T>
inline T FormatArg(T v)
{
    static_assert(std::is_trivially_copyable_v<T>, "printf-style argument must be a plain value");
    return v;
}
}  // namespace fw_detail

class FW_CORE_API CString {
public:
    // construction
    CString() = default;
    CString(const CString& s) = default;
    CString(CString&& s) noexcept = default;
    CString(const char* psz) : m_s(psz ? psz : "") {}
    CString(const unsigned char* psz) : m_s(psz ? reinterpret_cast<const char*>(psz) : "") {}
    CString(const char* pch, int nLength) : m_s(pch ? pch : "", pch && nLength > 0 ? (size_t)nLength : 0) {}
    CString(char ch, int nRepeat = 1) : m_s(nRepeat > 0 ? (size_t)nRepeat : 0, ch) {}
    CString(const std::string& s) : m_s(s) {}
    CString(std::string&& s) noexcept : m_s(std::move(s)) {}
    CString(std::string_view s) : m_s(s) {}
    ~CString() = default;

    CString& operator=(const CString& s) = default;
    CString& operator=(CString&& s) noexcept = default;
    CString& operator=(const char* psz) { m_s = psz ? psz : ""; return *this; }
    CString& operator=(const unsigned char* psz) { return *this = reinterpret_cast<const char*>(psz); }
    CString& operator=(char ch) { m_s.assign(1, ch); return *this; }
    CString& operator=(const std::string& s) { m_s = s; return *this; }

    // attributes
    int GetLength() const { return (int)m_s.size(); }
    BOOL IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    char GetAt(int nIndex) const;
    void SetAt(int nIndex, char ch);
    char operator[](int nIndex) const { return GetAt(nIndex); }
    operator const char*() const { return m_s.c_str(); }
    const char* GetString() const { return m_s.c_str(); }
    const std::string& str() const { return m_s; }
    std::string& str() { return m_s; }

    // concatenation
    CString& operator+=(const CString& s) { m_s += s.m_s; return *this; }
    CString& operator+=(const char* psz) { if (psz) m_s += psz; return *this; }
    CString& operator+=(char ch) { m_s += ch; return *this; }
    CString& operator+=(const std::string& s) { m_s += s; return *this; }
    void Append(const char* psz) { *this += psz; }
    void Append(const char* pch, int n) { if (pch && n > 0) m_s.append(pch, (size_t)n); }
    void AppendChar(char ch) { m_s += ch; }

    friend FW_CORE_API CString operator+(const CString& a, const CString& b);
    friend FW_CORE_API CString operator+(const CString& a, const char* b);
    friend FW_CORE_API CString operator+(const char* a, const CString& b);
    friend FW_CORE_API CString operator+(const CString& a, char b);
    friend FW_CORE_API CString operator+(char a, const CString& b);

    // comparison: byte-wise (unsigned bytes); NoCase folds ASCII letters only
    int Compare(const char* psz) const;
    int CompareNoCase(const char* psz) const;
    int Collate(const char* psz) const { return Compare(psz); }
    int CollateNoCase(const char* psz) const { return CompareNoCase(psz); }

    // extraction (byte positions; out-of-range arguments are clamped as the framework does)
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Left(int nCount) const;
    CString Right(int nCount) const;
    CString SpanIncluding(const char* pszCharSet) const;
    CString SpanExcluding(const char* pszCharSet) const;

    // searching: -1 when not found
    int Find(char ch) const { return Find(ch, 0); }
    int Find(char ch, int nStart) const;
    int Find(const char* pszSub) const { return Find(pszSub, 0); }
    int Find(const char* pszSub, int nStart) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* pszCharSet) const;

    // modification
    int Replace(char chOld, char chNew);
    int Replace(const char* pszOld, const char* pszNew);
    int Remove(char ch);
    int Insert(int nIndex, char ch);
    int Insert(int nIndex, const char* psz);
    int Delete(int nIndex, int nCount = 1);
    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();  // reverses characters (UTF-8 sequences stay whole)

    // trimming (white space is ASCII space, \t, \n, \v, \f, \r)
    CString& TrimLeft();
    CString& TrimLeft(char chTarget);
    CString& TrimLeft(const char* pszTargets);
    CString& TrimRight();
    CString& TrimRight(char chTarget);
    CString& TrimRight(const char* pszTargets);
    CString& Trim() { TrimRight(); return TrimLeft(); }
    CString& Trim(char chTarget) { TrimRight(chTarget); return TrimLeft(chTarget); }
    CString& Trim(const char* pszTargets) { TrimRight(pszTargets); return TrimLeft(pszTargets); }

    // formatting
    template <class... Args>
    void Format(const char* pszFormat, const Args&... args)
    {
        FormatPrintf(pszFormat, fw_detail::FormatArg(args)...);
    }
    template <class... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString fmt;
        if (fmt.LoadString(nFormatID)) FormatPrintf(fmt.GetString(), fw_detail::FormatArg(args)...);
        else Empty();
    }
    template <class... Args>
    void AppendFormat(const char* pszFormat, const Args&... args)
    {
        CString t;
        t.FormatPrintf(pszFormat, fw_detail::FormatArg(args)...);
        m_s += t.m_s;
    }
    void FormatV(const char* pszFormat, va_list args);
    void FormatPrintf(const char* pszFormat, ...);

    // resources: the string of that id along the resource chain (AfxLoadString)
    BOOL LoadString(UINT nID);

    // raw buffer access
    char* GetBuffer(int nMinBufLength);
    char* GetBuffer() { return GetBuffer(0); }
    void ReleaseBuffer(int nNewLength = -1);
    char* GetBufferSetLength(int nNewLength);
    void FreeExtra() { m_s.shrink_to_fit(); }
    char* LockBuffer() { return GetBuffer(0); }
    void UnlockBuffer() {}
    void Preallocate(int nLength) { if (nLength > 0) m_s.reserve((size_t)nLength); }
    void Truncate(int nNewLength) { if (nNewLength >= 0 && nNewLength < GetLength()) m_s.resize((size_t)nNewLength); }

private:
    std::string m_s;
};

namespace fw_detail {
inline const char* FormatArg(const CString& s) { return s.GetString(); }
}  // namespace fw_detail

// Comparisons: byte-wise, unsigned bytes.
inline bool operator==(const CString& a, const CString& b) { return a.str() == b.str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }
inline bool operator<(const CString& a, const char* b) { return a.Compare(b) < 0; }
inline bool operator<(const char* a, const CString& b) { return b.Compare(a) > 0; }
inline bool operator>(const CString& a, const CString& b) { return a.Compare(b) > 0; }
inline bool operator>(const CString& a, const char* b) { return a.Compare(b) > 0; }
inline bool operator>(const char* a, const CString& b) { return b.Compare(a) < 0; }
inline bool operator<=(const CString& a, const CString& b) { return a.Compare(b) <= 0; }
inline bool operator<=(const CString& a, const char* b) { return a.Compare(b) <= 0; }
inline bool operator<=(const char* a, const CString& b) { return b.Compare(a) >= 0; }
inline bool operator>=(const CString& a, const CString& b) { return a.Compare(b) >= 0; }
inline bool operator>=(const CString& a, const char* b) { return a.Compare(b) >= 0; }
inline bool operator>=(const char* a, const CString& b) { return b.Compare(a) <= 0; }

template <>
struct std::hash<CString> {
    size_t operator()(const CString& s) const noexcept { return std::hash<std::string>()(s.str()); }
};

// ---------------------------------------------------------------------------
// Code page 936 at the file boundary (glibc iconv).
//
// UTF-8 -> CP936: a character CP936 cannot hold, or an invalid UTF-8 byte,
// becomes '?'. CP936 -> UTF-8: an invalid or truncated CP936 sequence
// becomes '?' per byte. Both are total: they never fail.

FW_CORE_API std::string FwUtf8ToCP936(std::string_view utf8);
FW_CORE_API std::string FwCP936ToUtf8(std::string_view cp936);
// UTF-16LE (the framework's Unicode archive strings) -> UTF-8.
FW_CORE_API std::string FwUtf16LEToUtf8(std::string_view utf16le);

// Bytes the text takes in code page 936.
FW_CORE_API int FwCP936Length(const char* utf8);
// The longest head of the text whose CP936 form has at most nMaxBytes bytes,
// cut between characters (a double-byte character is never split).
FW_CORE_API CString FwCP936Cut(const char* utf8, int nMaxBytes);
// Fills a fixed-size byte field of a stored record: the CP936 form cut to at
// most nFieldSize - 1 bytes, NUL-terminated, the tail filled with NUL.
// Returns the number of text bytes written.
FW_CORE_API int FwCopyToCP936Field(char* pField, int nFieldSize, const char* utf8);
// Reads such a field back: up to the first NUL or nFieldSize bytes, as UTF-8.
FW_CORE_API CString FwCP936FieldToString(const char* pField, int nFieldSize);
