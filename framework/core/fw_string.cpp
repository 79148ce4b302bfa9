/*
 * Implements the editing, searching and formatting of a byte-indexed UTF-8 string, and the
 * conversions between UTF-8, code page 936 and UTF-16LE. The conversion functions fetch a
 * per-thread iconv descriptor from Handle and run it through Convert, which substitutes '?' for
 * bad input; the two CP936 directions first return pure ASCII unchanged. Utf8SeqLen is the shared
 * judge of what one character is: reversing, skipping bad input and cutting to a CP936 byte limit
 * all step by it. The fixed-field writer builds on the cut and the conversion, so a stored text
 * ends between characters.
 */
#include "fw_string.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iconv.h>

#include "fw_resource.h"

// ---------------------------------------------------------------------------
// CString

namespace {

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Length of the UTF-8 sequence starting at s[i] when it is well formed, else 0.
int Utf8SeqLen(const unsigned char* s, size_t n, size_t i)
{
    unsigned char c = s[i];
    int len;
    unsigned cp;
    if (c < 0x80) return 1;
    // The lead byte gives the length and the top bits of the code point. C0 and C1 are left out
    // because they could only start overlong forms, and bytes above F4 because they would pass
    // 0x10FFFF.
    if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
    else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
    else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
    else return 0;
    if (i + (size_t)len > n) return 0;
    // Each continuation byte adds six bits: E4 B8 AD goes 0x4, 0x138, 0x4E2D.
    for (int k = 1; k < len; k++) {
        unsigned char t = s[i + (size_t)k];
        if ((t & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (t & 0x3F);
    }
    // Rejects code points written longer than needed (E0 80 80), those past the Unicode range, and
    // surrogates (ED A0 80 is 0xD800).
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

}  // namespace

char CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    // An index equal to the length is out of range too; it yields NUL if execution continues past
    // the ASSERT.
    if (nIndex < 0 || nIndex >= GetLength()) return '\0';
    return m_s[(size_t)nIndex];
}

void CString::SetAt(int nIndex, char ch)
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength()) return;
    m_s[(size_t)nIndex] = ch;
}

CString operator+(const CString& a, const CString& b) { return CString(a.str() + b.str()); }
// A null pointer operand counts as empty on either side, through the constructor or +=.
CString operator+(const CString& a, const char* b) { CString r(a); r += b; return r; }
CString operator+(const char* a, const CString& b) { CString r(a); r += b; return r; }
CString operator+(const CString& a, char b) { CString r(a); r += b; return r; }
CString operator+(char a, const CString& b) { CString r(a); r += b; return r; }

int CString::Compare(const char* psz) const
{
    // Stops at the first NUL, unlike operator== on two CStrings, which compares the full contents.
    int r = std::strcmp(m_s.c_str(), psz ? psz : "");  // strcmp compares as unsigned char
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

int CString::CompareNoCase(const char* psz) const
{
    const unsigned char* a = (const unsigned char*)m_s.c_str();
    const unsigned char* b = (const unsigned char*)(psz ? psz : "");
    for (;; a++, b++) {
        unsigned char ca = *a, cb = *b;
        // Folding to lower case affects the order: '_' sorts before 'A' here but after it in
        // Compare.
        if (ca >= 'A' && ca <= 'Z') ca = (unsigned char)(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = (unsigned char)(cb - 'A' + 'a');
        // Also ends the loop when one string is shorter, since its NUL differs from the other's
        // byte.
        if (ca != cb) return ca < cb ? -1 : 1;
        if (!ca) return 0;
    }
}

// Relies on the clamping below: Mid(-2) on 5 bytes asks for 7 from -2 and gets all 5, while a
// start past the end gives a negative count and an empty result.
CString CString::Mid(int nFirst) const { return Mid(nFirst, GetLength() - nFirst); }

CString CString::Mid(int nFirst, int nCount) const
{
    if (nFirst < 0) nFirst = 0;
    if (nCount < 0) nCount = 0;
    if (nFirst >= GetLength()) return CString();
    // Compared by subtraction because nFirst + nCount could overflow for a huge count.
    if (nCount > GetLength() - nFirst) nCount = GetLength() - nFirst;
    return CString(m_s.substr((size_t)nFirst, (size_t)nCount));
}

CString CString::Left(int nCount) const
{
    // The cut falls on a byte and may split a multi-byte character; FwCP936Cut is the one that
    // respects characters.
    nCount = Clamp(nCount, 0, GetLength());
    return CString(m_s.substr(0, (size_t)nCount));
}

CString CString::Right(int nCount) const
{
    nCount = Clamp(nCount, 0, GetLength());
    return CString(m_s.substr(m_s.size() - (size_t)nCount));
}

CString CString::SpanIncluding(const char* pszCharSet) const
{
    return Left((int)std::strspn(m_s.c_str(), pszCharSet ? pszCharSet : ""));
}

CString CString::SpanExcluding(const char* pszCharSet) const
{
    // A null set excludes nothing, so the result runs to the first NUL or the end.
    return Left((int)std::strcspn(m_s.c_str(), pszCharSet ? pszCharSet : ""));
}

int CString::Find(char ch, int nStart) const
{
    if (nStart < 0) nStart = 0;
    if (nStart >= GetLength()) return -1;
    size_t p = m_s.find(ch, (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Find(const char* pszSub, int nStart) const
{
    if (!pszSub) return -1;
    if (nStart < 0) nStart = 0;
    // A start equal to the length is allowed here, unlike in the char overload, because an empty
    // pattern matches there.
    if (nStart > GetLength()) return -1;
    size_t p = m_s.find(pszSub, (size_t)nStart);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::ReverseFind(char ch) const
{
    size_t p = m_s.rfind(ch);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::FindOneOf(const char* pszCharSet) const
{
    if (!pszCharSet || !*pszCharSet) return -1;
    size_t p = m_s.find_first_of(pszCharSet);
    return p == std::string::npos ? -1 : (int)p;
}

int CString::Replace(char chOld, char chNew)
{
    int n = 0;
    for (char& c : m_s)
        if (c == chOld) {
            c = chNew;
            n++;
        }
    return n;
}

int CString::Replace(const char* pszOld, const char* pszNew)
{
    // An empty pattern would match at the same position forever.
    if (!pszOld || !*pszOld) return 0;
    const std::string from(pszOld), to(pszNew ? pszNew : "");
    std::string out;
    int n = 0;
    size_t i = 0;
    for (;;) {
        size_t p = m_s.find(from, i);
        if (p == std::string::npos) break;
        out.append(m_s, i, p - i);
        out += to;
        // Continues behind the match in the old text, so replacements are not scanned again:
        // replacing "aa" by "b" in "aaa" gives "ba" and returns 1.
        i = p + from.size();
        n++;
    }
    if (n) {
        out.append(m_s, i, std::string::npos);
        m_s.swap(out);
    }
    return n;
}

int CString::Remove(char ch)
{
    size_t before = m_s.size();
    std::erase(m_s, ch);
    return (int)(before - m_s.size());
}

int CString::Insert(int nIndex, char ch)
{
    // A negative index inserts at the front, one past the end appends.
    nIndex = Clamp(nIndex, 0, GetLength());
    m_s.insert((size_t)nIndex, 1, ch);
    return GetLength();
}

int CString::Insert(int nIndex, const char* psz)
{
    nIndex = Clamp(nIndex, 0, GetLength());
    if (psz) m_s.insert((size_t)nIndex, psz);
    return GetLength();
}

int CString::Delete(int nIndex, int nCount)
{
    if (nIndex < 0) nIndex = 0;
    // erase itself limits a count that runs past the end.
    if (nCount > 0 && nIndex < GetLength()) m_s.erase((size_t)nIndex, (size_t)nCount);
    return GetLength();
}

CString& CString::MakeUpper()
{
    // Only ASCII letters change, so the bytes of multi-byte characters and the length stay intact.
    for (char& c : m_s)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : m_s)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return *this;
}

CString& CString::MakeReverse()
{
    const unsigned char* s = (const unsigned char*)m_s.data();
    const size_t n = m_s.size();
    std::string out(n, '\0');
    size_t i = 0;
    while (i < n) {
        int len = Utf8SeqLen(s, n, i);
        // A malformed byte moves alone, so the loop advances and every input byte is kept.
        if (len <= 0) len = 1;
        // Each sequence goes to its mirrored place: for "a" followed by a 3-byte character, n is
        // 4, 'a' lands at 3 and the character at 0 to 2.
        std::memcpy(&out[n - i - (size_t)len], s + i, (size_t)len);
        i += (size_t)len;
    }
    m_s.swap(out);
    return *this;
}

CString& CString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && IsSpace((unsigned char)m_s[i])) i++;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(char chTarget)
{
    size_t i = 0;
    while (i < m_s.size() && m_s[i] == chTarget) i++;
    m_s.erase(0, i);
    return *this;
}

CString& CString::TrimLeft(const char* pszTargets)
{
    if (!pszTargets || !*pszTargets) return *this;
    // The set is matched byte by byte, so a multi-byte character in it stands for its separate
    // bytes.
    size_t i = m_s.find_first_not_of(pszTargets);
    if (i == std::string::npos) m_s.clear();
    else m_s.erase(0, i);
    return *this;
}

CString& CString::TrimRight()
{
    size_t n = m_s.size();
    while (n > 0 && IsSpace((unsigned char)m_s[n - 1])) n--;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(char chTarget)
{
    size_t n = m_s.size();
    while (n > 0 && m_s[n - 1] == chTarget) n--;
    m_s.resize(n);
    return *this;
}

CString& CString::TrimRight(const char* pszTargets)
{
    if (!pszTargets || !*pszTargets) return *this;
    size_t i = m_s.find_last_not_of(pszTargets);
    if (i == std::string::npos) m_s.clear();
    else m_s.resize(i + 1);
    return *this;
}

void CString::FormatV(const char* pszFormat, va_list args)
{
    if (!pszFormat) {
        Empty();
        return;
    }
    va_list a2;
    // vsnprintf consumes its list, so each of the two possible passes works on its own copy of
    // args.
    va_copy(a2, args);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, pszFormat, a2);
    va_end(a2);
    if (n < 0) {
        Empty();
        return;
    }
    std::string out;
    // n excludes the terminator: 255 bytes still fit the stack buffer, while 256 need the second
    // pass.
    if ((size_t)n < sizeof small) {
        out.assign(small, (size_t)n);
    } else {
        out.resize((size_t)n);
        va_copy(a2, args);
        std::vsnprintf(out.data(), (size_t)n + 1, pszFormat, a2);
        va_end(a2);
    }
    m_s.swap(out);  // the arguments may point into this string: assign last
}

void CString::FormatPrintf(const char* pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

BOOL CString::LoadString(UINT nID)
{
    return AfxLoadString(nID, *this);
}

char* CString::GetBuffer(int nMinBufLength)
{
    // Growing changes the length itself, so GetLength counts the NUL padding until ReleaseBuffer
    // trims it. After GetBuffer(10) on "ab" the length is 10; writing "hello" with its NUL and
    // calling ReleaseBuffer() makes it 5.
    if (nMinBufLength > GetLength()) m_s.resize((size_t)nMinBufLength, '\0');
    return m_s.data();
}

void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0) nNewLength = (int)std::strlen(m_s.c_str());
    // Can only shorten; a larger length is cut to the current one.
    if (nNewLength > GetLength()) nNewLength = GetLength();
    m_s.resize((size_t)nNewLength);
}

char* CString::GetBufferSetLength(int nNewLength)
{
    if (nNewLength < 0) nNewLength = 0;
    m_s.resize((size_t)nNewLength, '\0');
    return m_s.data();
}

// ---------------------------------------------------------------------------
// Code page conversion

namespace {

// One conversion descriptor per direction and thread (iconv_t is not
// shareable between threads).
struct IconvHandle {
    iconv_t cd = (iconv_t)-1;
    IconvHandle(const char* to, const char* from) { cd = iconv_open(to, from); }
    ~IconvHandle()
    {
        // iconv_open reports failure as -1, which must not be closed.
        if (cd != (iconv_t)-1) iconv_close(cd);
    }
};

iconv_t Handle(int which)
{
    // All three descriptors are opened on a thread's first call, whichever one is asked for, and
    // closed when the thread ends.
    thread_local IconvHandle toCP936("CP936", "UTF-8");
    thread_local IconvHandle fromCP936("UTF-8", "CP936");
    thread_local IconvHandle fromUtf16("UTF-8", "UTF-16LE");
    iconv_t cd = which == 0 ? toCP936.cd : (which == 1 ? fromCP936.cd : fromUtf16.cd);
    ASSERT(cd != (iconv_t)-1);
    // The descriptor is reused, so state left by an earlier conversion must not leak into this
    // one.
    if (cd != (iconv_t)-1) iconv(cd, nullptr, nullptr, nullptr, nullptr);  // reset state
    return cd;
}

// Converts, replacing every unconvertible unit by '?'. skip(in, left) tells
// how many input bytes one bad unit takes.
template <class Skip>
std::string Convert(iconv_t cd, std::string_view in, Skip skip)
{
    std::string out;
    if (in.empty()) return out;
    // Without a descriptor the text passes through unconverted.
    if (cd == (iconv_t)-1) return std::string(in);
    out.resize(in.size() * 2 + 16);
    char* ip = const_cast<char*>(in.data());
    size_t il = in.size();
    size_t used = 0;
    while (il > 0) {
        // Recomputed on every round, because a resize may move the buffer.
        char* op = out.data() + used;
        size_t ol = out.size() - used;
        size_t r = iconv(cd, &ip, &il, &op, &ol);
        // iconv advances the pointers and counts even when it fails, so output made before the
        // error is kept and input resumes at the offending unit.
        used = out.size() - ol;
        if (r != (size_t)-1) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2);
            continue;
        }
        // EILSEQ or EINVAL: replace one unit
        size_t k = skip((const unsigned char*)ip, il);
        // Keeps il from wrapping and guarantees progress, so the loop ends.
        if (k == 0 || k > il) k = il;
        ip += k;
        il -= k;
        if (out.size() - used < 8) out.resize(out.size() * 2);
        out[used++] = '?';
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return out;
}

}  // namespace

std::string FwUtf8ToCP936(std::string_view utf8)
{
    // fast path: ASCII is the same in both
    bool ascii = true;
    for (unsigned char c : utf8)
        if (c >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(utf8);
    // A well-formed character that CP936 lacks is skipped whole and gives one '?', while a
    // malformed byte is skipped alone.
    return Convert(Handle(0), utf8, [](const unsigned char* p, size_t n) {
        int len = Utf8SeqLen(p, n, 0);
        return (size_t)(len > 0 ? len : 1);
    });
}

std::string FwCP936ToUtf8(std::string_view cp936)
{
    // Testing for high bytes is enough: a CP936 trail byte may be below 0x80, but its lead byte
    // never is.
    bool ascii = true;
    for (unsigned char c : cp936)
        if (c >= 0x80) { ascii = false; break; }
    if (ascii) return std::string(cp936);
    return Convert(Handle(1), cp936, [](const unsigned char*, size_t) { return (size_t)1; });
}

std::string FwUtf16LEToUtf8(std::string_view utf16le)
{
    // Passes on whole 16-bit units only; the odd last byte becomes the '?' added below. Of 5
    // bytes, 4 are converted.
    std::string_view in = utf16le.substr(0, utf16le.size() & ~(size_t)1);
    std::string out = Convert(Handle(2), in, [](const unsigned char*, size_t) { return (size_t)2; });
    if (utf16le.size() & 1) out += '?';
    return out;
}

int FwCP936Length(const char* utf8)
{
    if (!utf8) return 0;
    // Measures by converting the whole text, so each replaced character counts as one byte.
    return (int)FwUtf8ToCP936(utf8).size();
}

CString FwCP936Cut(const char* utf8, int nMaxBytes)
{
    if (!utf8 || nMaxBytes <= 0) return CString();
    const unsigned char* s = (const unsigned char*)utf8;
    const size_t n = std::strlen(utf8);
    size_t i = 0;
    int bytes = 0;
    while (i < n) {
        int len = Utf8SeqLen(s, n, i);
        int cp936;
        if (len <= 0) {
            len = 1;
            cp936 = 1;  // becomes '?'
        } else if (len == 1) {
            cp936 = 1;
        } else {
            // Converting the character alone gives its real cost: two bytes if CP936 has it as a
            // double-byte character, one if it becomes '?'.
            cp936 = (int)FwUtf8ToCP936(std::string_view(utf8 + i, (size_t)len)).size();
        }
        // Stops at the first character that does not fit, even if a later one would. With a limit
        // of 4, 'a' and two double-byte characters cost 1 + 2 + 2, so the cut comes after 3 CP936
        // bytes.
        if (bytes + cp936 > nMaxBytes) break;
        bytes += cp936;
        i += (size_t)len;
    }
    return CString(utf8, (int)i);
}

int FwCopyToCP936Field(char* pField, int nFieldSize, const char* utf8)
{
    if (!pField || nFieldSize <= 0) return 0;
    // Supplies both the terminator and the NUL tail. It runs before utf8 is read, so utf8 must not
    // point into the field.
    std::memset(pField, 0, (size_t)nFieldSize);
    CString cut = FwCP936Cut(utf8, nFieldSize - 1);
    std::string bytes = FwUtf8ToCP936(cut.str());
    // Leaves the last byte NUL whatever the conversion returns; a field of size 1 holds just the
    // terminator and the result is 0.
    size_t n = std::min(bytes.size(), (size_t)nFieldSize - 1);
    std::memcpy(pField, bytes.data(), n);
    return (int)n;
}

CString FwCP936FieldToString(const char* pField, int nFieldSize)
{
    if (!pField || nFieldSize <= 0) return CString();
    const void* z = std::memchr(pField, 0, (size_t)nFieldSize);
    // A field filled to its last byte has no NUL, and then all nFieldSize bytes are text.
    size_t n = z ? (size_t)((const char*)z - pField) : (size_t)nFieldSize;
    return CString(FwCP936ToUtf8(std::string_view(pField, n)));
}
