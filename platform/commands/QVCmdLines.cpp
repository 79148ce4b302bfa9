/*
 * Keeps the command window's text as lines of coloured UTF-8 runs and encodes single code points.
 * The list always holds at least one line, which lets the appending and deleting methods use the
 * last line unchecked. m_nChars is kept in step with each change, so the total is never recounted.
 */
#include "QVCmdLines.h"

#include <algorithm>

namespace
{
int CodePoints(const std::string& s)
{
    int n = 0;
    // Skips continuation bytes (10xxxxxx), so the two bytes C3 A9 count as one character.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace

std::string QVCodePointToUtf8(UINT cp)
{
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = 0xFFFD;
    std::string s;
    if (cp < 0x80)
        s += (char)cp;
    else if (cp < 0x800)
    {
        // U+00E9 becomes C3 A9: the upper bits give 3, the lower six 0x29.
        s += (char)(0xC0 | (cp >> 6));
        s += (char)(0x80 | (cp & 0x3F));
    }
    else if (cp < 0x10000)
    {
        s += (char)(0xE0 | (cp >> 12));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
    else
    {
        s += (char)(0xF0 | (cp >> 18));
        s += (char)(0x80 | ((cp >> 12) & 0x3F));
        s += (char)(0x80 | ((cp >> 6) & 0x3F));
        s += (char)(0x80 | (cp & 0x3F));
    }
    return s;
}

CQVCmdLines::CQVCmdLines()
{
    Clear();
}

CString CQVCmdLines::GetLineText(int i) const
{
    std::string s;
    if (i >= 0 && i < GetLineCount())
        for (const Run& r : m_lines[(size_t)i])
            s += r.text;
    return CString(std::move(s));
}

void CQVCmdLines::Append(const char* utf8, COLORREF color)
{
    std::string text(utf8 ? utf8 : "");
    size_t start = 0;
    // The equal case handles empty text and a final line break; the empty piece adds no run.
    while (start <= text.size())
    {
        const size_t nl = text.find('\n', start);
        const std::string piece = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!piece.empty())
        {
            Line& line = m_lines.back();
            if (!line.empty() && line.back().color == color)
                line.back().text += piece;
            else
                line.push_back({piece, color});
            m_nChars += CodePoints(piece);
        }
        if (nl == std::string::npos)
            break;
        NewLine();
        start = nl + 1;
    }
}

void CQVCmdLines::NewLine()
{
    m_lines.emplace_back();
    ++m_nChars;
}

BOOL CQVCmdLines::DeleteLastChar()
{
    Line& line = m_lines.back();
    while (!line.empty() && line.back().text.empty())
        line.pop_back();
    if (line.empty())
        return FALSE;
    std::string& s = line.back().text;
    size_t n = s.size();
    // Steps back over continuation bytes to just after the lead byte; the erase then removes the
    // whole character.
    while (n > 0 && (static_cast<unsigned char>(s[n - 1]) & 0xC0) == 0x80)
        --n;
    s.erase(n > 0 ? n - 1 : 0);
    if (s.empty())
        line.pop_back();
    --m_nChars;
    return TRUE;
}

void CQVCmdLines::Clear()
{
    m_lines.assign(1, Line());
    m_nChars = 0;
}

int CQVCmdLines::GetLineChars(int i) const
{
    int n = 0;
    if (i >= 0 && i < GetLineCount())
        for (const Run& r : m_lines[(size_t)i])
            n += CodePoints(r.text);
    return n;
}

