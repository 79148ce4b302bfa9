#pragma once
// CQVCmdLines: the text of a command window as lines of coloured runs.
//
// The command window keeps its text here and shows it in its rich-edit
// control; the control never edits by itself, so this model is the truth.
// Text is UTF-8; lengths in code points are what the user sees as characters.
// Changes happen only at the end (append, delete the last character) and at
// the start (the oldest lines dropped), so both are cheap.

#include <deque>
#include <string>
#include <vector>

#include "fw_core.h"

#include "VorlaneExport.h"

class VORLANE_API CQVCmdLines
{
public:
    struct Run
    {
        std::string text;
        COLORREF color;
    };
    typedef std::vector<Run> Line;

    CQVCmdLines();

    int GetLineCount() const { return (int)m_lines.size(); }
    // The line's text without colours.
    CString GetLineText(int i) const;
    const Line& GetLine(int i) const { return m_lines[(size_t)i]; }
    // Characters (code points) of the whole text, counting a line break as one.
    int GetCharCount() const { return m_nChars; }

    // Appends text to the last line in one colour; "\n" starts a new line.
    void Append(const char* utf8, COLORREF color);
    void NewLine();
    // Removes the last character of the last line; FALSE when it is empty.
    BOOL DeleteLastChar();
    // One empty line.
    void Clear();
    // Characters (code points) of line i without its line end.
    int GetLineChars(int i) const;

private:
    std::deque<Line> m_lines;
    int m_nChars;
};

// The UTF-8 form of one code point (an invalid one becomes U+FFFD).
VORLANE_API std::string QVCodePointToUtf8(UINT cp);
