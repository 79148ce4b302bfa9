/*
 * Cuts a line of text into a token list and hands the tokens out one by one. Symbols must be added
 * before Analyse, which looks them up while cutting. At each position it tries blank, quoted
 * string, line end, number, symbol and word in that order, so a symbol starting with a digit or a
 * point is never reached. Analyse replaces the former list and resets the read position that
 * PeekToken and GetToken share.
 */
#include "LexicalAnalyser.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace
{
// Range tests ignore the locale and accept negative char values, which UTF-8 bytes can have and
// isdigit must not be given.
bool IsAsciiDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsAsciiLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsAsciiAlnum(char c)
{
    return IsAsciiDigit(c) || IsAsciiLetter(c);
}
} // namespace

CLexicalAnalyser::CLexicalAnalyser() : m_posCurrent(nullptr), m_tokens(10)
{
}

CLexicalAnalyser::~CLexicalAnalyser()
{
}

// Analyse takes the first match, so longer names must come first. With lengths 5 and 2 stored, a
// new 3 lands between them. The first two symbols keep their order of adding: if one begins with
// the other, add the longer first.
void CLexicalAnalyser::AddSymbol(CSymbol symbol)
{
    const int n = m_symbols.GetSize();
    const int len = symbol.m_strName.GetLength();
    if (n >= 2)
    {
        for (int i = 0; i <= n - 2; ++i)
        {
            const int li = m_symbols[i].m_strName.GetLength();
            if (li > len && len >= m_symbols[i + 1].m_strName.GetLength())
            {
                m_symbols.InsertAt(i + 1, symbol);
                return;
            }
            if (len >= li)
            {
                m_symbols.InsertAt(i, symbol);
                return;
            }
        }
    }
    m_symbols.Add(symbol);
}

// A run past the end is FALSE, which lets Analyse accept a keyword that ends the line.
BOOL CLexicalAnalyser::IsAlnumRun(const CString& text, int start, int count)
{
    if (start < 0 || count < 0 || start + count > text.GetLength())
        return FALSE;
    for (int i = start; i < start + count; ++i)
        if (!IsAsciiAlnum(text[i]))
            return FALSE;
    return TRUE;
}

void CLexicalAnalyser::AddToken(CToken token)
{
    m_tokens.AddTail(token);
}

// Adds exactly one token. Signs and exponents are not part of a number: "1e5" gives the integer 1,
// then the word "e5" unless a symbol matches there.
int CLexicalAnalyser::ReadNumber(const CString& text, int p)
{
    const int start = p;
    int points = 0;
    while (p < text.GetLength() && (IsAsciiDigit(text[p]) || text[p] == '.'))
    {
        if (text[p] == '.')
            ++points;
        ++p;
    }
    CToken token;
    token.m_strText = text.Mid(start, p - start);
    const char* digits = token.m_strText;
    if (points == 0)
    {
        // A run beyond int is still a number the user meant: keep it as a real.
        errno = 0;
        // 2147483647 stays an integer; 2147483648 falls through to the real branch below.
        const long long v = std::strtoll(digits, nullptr, 10);
        if (errno == 0 && v <= INT_MAX)
        {
            token.m_nKind = TOKEN_INTEGER;
            token.m_value.i = (int)v;
            AddToken(token);
            return p;
        }
    }
    if (points > 1)
    {
        // "1.2.3" is a typo, not 1.2.
        token.m_nKind = TOKEN_ERROR;
        token.m_strText.Empty();
        AddToken(token);
        return p;
    }
    // "." and "0.0" end as errors, while ".5" and "5." are reals. A plain "0" has already returned
    // as an integer.
    const double d = std::strtod(digits, nullptr);
    if (d == 0.0 || !std::isfinite(d))
    {
        token.m_nKind = TOKEN_ERROR;
        token.m_strText.Empty();
    }
    else
    {
        token.m_nKind = TOKEN_REAL;
        token.m_value.d = d;
    }
    AddToken(token);
    return p;
}

void CLexicalAnalyser::Analyse(const char* text)
{
    m_tokens.RemoveAll();
    m_posCurrent = nullptr;
    CString line(text);
    line.Trim();
    const int n = line.GetLength();
    int p = 0;
    while (p < n)
    {
        const char c = line[p];
        if (c == ' ' || c == '\t')
        {
            ++p;
            continue;
        }
        if (c == '"')
        {
            int end = line.Find('"', p + 1);
            if (end < 0)
                end = n;
            CToken token;
            token.m_nKind = TOKEN_STRING;
            token.m_strText = line.Mid(p + 1, end - p - 1);
            AddToken(token);
            // For an unterminated string this is n + 1, which ends the loop.
            p = end + 1;
            continue;
        }
        if (c == '\r' && p + 1 < n && line[p + 1] == '\n')
        {
            CToken token;
            token.m_nKind = TOKEN_EOL;
            AddToken(token);
            p += 2;
            continue;
        }
        if (IsAsciiDigit(c) || c == '.')
        {
            p = ReadNumber(line, p);
            continue;
        }
        bool matched = false;
        for (int i = 0; i < m_symbols.GetSize(); ++i)
        {
            // An empty name must be skipped: it would match without advancing p, and the loop
            // would not end.
            const CString& name = m_symbols[i].m_strName;
            const int len = name.GetLength();
            if (len == 0 || len > n - p || line.str().compare((size_t)p, (size_t)len, name.str()) != 0)
                continue;
            // A keyword is not the head of a longer word: "line1" is a word.
            if (IsAlnumRun(name, 0, len) && IsAlnumRun(line, p, len + 1))
                continue;
            CToken token;
            token.m_nKind = m_symbols[i].m_nKind;
            AddToken(token);
            p += len;
            matched = true;
            break;
        }
        if (matched)
            continue;
        if (IsAsciiLetter(c))
        {
            int end = p + 1;
            while (end < n && (IsAsciiAlnum(line[end]) || line[end] == '_'))
                ++end;
            CToken token;
            token.m_nKind = TOKEN_WORD;
            token.m_strText = line.Mid(p, end - p);
            AddToken(token);
            p = end;
            continue;
        }
        // One error per byte, so a three-byte UTF-8 character outside quotes gives three.
        CToken token;
        token.m_nKind = TOKEN_ERROR;
        AddToken(token);
        ++p;
    }
    CToken end;
    end.m_nKind = TOKEN_END;
    AddToken(end);
    m_posCurrent = m_tokens.GetHeadPosition();
}

CToken* CLexicalAnalyser::PeekToken(CToken* pOut)
{
    if (m_posCurrent)
        *pOut = m_tokens.GetAt(m_posCurrent);
    else
        *pOut = CToken();
    return pOut;
}

// Once TOKEN_END has been taken the position is null, and further calls yield TOKEN_NONE.
CToken* CLexicalAnalyser::GetToken(CToken* pOut)
{
    PeekToken(pOut);
    if (m_posCurrent)
        m_tokens.GetNext(m_posCurrent);
    return pOut;
}
