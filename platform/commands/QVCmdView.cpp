/*
 * Runs the command window. Typed characters are offered to the view's current command first, then
 * collected in the line model m_lines; Enter parses the line and sends it on as a menu command,
 * point, number or string. Prompt writes into the same model and marks where the next input
 * starts. The rich-edit control is only a display: a change to the model posts one message, and
 * UpdateControl then writes what lies beyond m_nShownLine and m_nShownByte. Offsets into the model
 * are bytes, while positions in the control are characters.
 */
#include "QVCmdView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "QVAction.h"
#include "QVView.h"

IMPLEMENT_DYNCREATE(CQVCmdView, CRichEditCtrl)

namespace
{
// Posted by the window to itself: show the model's changes in the control.
constexpr UINT WM_QVCMD_UPDATECONTROL = WM_APP + 0x0C01;
constexpr double kDegree = 0.017453292519943295;

// Lower-cases ASCII letters only, so CJK text passes unchanged.
void LowerAscii(CString& s)
{
    s.MakeLower();
}

int CodePointsOf(const CString& s)
{
    int n = 0;
    for (int i = 0; i < s.GetLength(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80)
            ++n;
    return n;
}
} // namespace

BEGIN_MESSAGE_MAP(CQVCmdView, CRichEditCtrl)
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(WM_QVCMD_UPDATECONTROL, &CQVCmdView::OnUpdateControlMessage)
END_MESSAGE_MAP()

tagQV_CMD_PARSE QVParseCommandLine(CLexicalAnalyser& lexer, const char* line)
{
    // The kind in p.r grows with the tokens: a first number gives integer or real, and a second
    // makes it a point. A third number, or a number after a keyword, turns the line into a string
    // and stops the loop, which also keeps nNumbers from passing two.
    tagQV_CMD_PARSE p;
    int nNumbers = 0;
    lexer.Analyse(line ? line : "");
    CToken tok;
    for (;;)
    {
        lexer.GetToken(&tok);
        if (tok.m_nKind == TOKEN_END || tok.m_nKind == TOKEN_NONE)
            break;
        if (tok.m_nKind == TOKEN_EOL)
            continue;
        if (tok.m_nKind == TOKEN_INTEGER || tok.m_nKind == TOKEN_REAL)
        {
            if (p.r == tagQV_CMD_PARSE::PARSE_POINT || p.r == tagQV_CMD_PARSE::PARSE_KEYWORD)
            {
                p.r = tagQV_CMD_PARSE::PARSE_STRING;
                break;
            }
            double v = tok.m_nKind == TOKEN_INTEGER ? (double)tok.m_value.i : tok.m_value.d;
            int iv = tok.m_nKind == TOKEN_INTEGER ? tok.m_value.i : 0;
            if (p.bMinus)
            {
                // A minus applies to the next number and is used up by it, so 10,-5 gives 10 and
                // -5. One beside a keyword stays set, and TranslateCommand then does not start
                // that keyword from the default command.
                v = -v;
                iv = -iv;
                p.bMinus = 0;
            }
            p.number[nNumbers++] = v;
            if (p.r == tagQV_CMD_PARSE::PARSE_NONE)
            {
                p.r = tok.m_nKind == TOKEN_INTEGER ? tagQV_CMD_PARSE::PARSE_INTEGER : tagQV_CMD_PARSE::PARSE_REAL;
                p.nInteger = iv;
            }
            else
                p.r = tagQV_CMD_PARSE::PARSE_POINT;
            continue;
        }
        switch (tok.m_nKind)
        {
        // Commas leave no trace in the result; the numbers alone decide whether the line is a
        // point.
        case QVCMD_COMMA:
            continue;
        case QVCMD_MINUS:
            p.bMinus = 1;
            continue;
        case QVCMD_POLAR:
            p.bPolar = 1;
            continue;
        case QVCMD_RELATIVE:
            p.bRelative = 1;
            continue;
        case QVCMD_TRANSPARENT:
            p.bTransparent = 1;
            continue;
        default:
            break;
        }
        if (tok.m_nKind >= QVCMD_KEYWORD_BASE && p.r == tagQV_CMD_PARSE::PARSE_NONE)
        {
            // Only the first keyword counts, and only if no number came before it. ReparseCommand
            // numbers the kinds by item, so the difference is an index into m_items.
            p.r = tagQV_CMD_PARSE::PARSE_KEYWORD;
            p.nItem = tok.m_nKind - QVCMD_KEYWORD_BASE;
            continue;
        }
        // A second keyword, a word, a quoted string or an error token.
        p.r = tagQV_CMD_PARSE::PARSE_STRING;
        break;
    }
    return p;
}

CQVCmdView::CQVCmdView()
    : m_crPrompt(0), m_crDefault(0), m_pView(nullptr), m_pDocument(nullptr), m_bPrompting(0), m_nTyped(0),
      m_nPromptLine(0), m_bStringMode(0), m_bQuoteMode(0), m_nInputLine(0), m_nInputOffset(0), m_bInputOpen(1),
      m_bBackKeyDown(0), m_nShownLine(0), m_nShownByte(0), m_bRebuildPending(1),
      m_bCutPending(0), m_bUpdatePosted(0)
{
    // The system window-text colour: black.
    m_crDefault = RGB(0, 0, 0);
    m_crPrompt = m_crDefault;
    // Kinds are given out by position from QVCMD_COMMA on, so the order here has to match the
    // order of the QVCMD_ constants.
    const char* punctuation[] = {",", "-", "<", "@", "'"};
    for (int i = 0; i < 5; ++i)
        m_lexer.AddSymbol(CSymbol(CString(punctuation[i]), QVCMD_COMMA + i));
}

CQVCmdView::~CQVCmdView() {}

void CQVCmdView::SetLastPoint(double x, double y)
{
    m_ptLast = QVPoint2<double>(x, y);
}

void CQVCmdView::AddCommandItem(tagQV_CMD_ITEM& item)
{
    m_items.Add(item);
}

int CQVCmdView::GetCommandItemCount() const
{
    return m_items.GetSize();
}

void CQVCmdView::ReparseCommand()
{
    for (int i = 0; i < m_items.GetSize(); ++i)
    {
        CString text;
        AfxLoadString(m_items[i].nStringID, text);
        // The keyword and its alias share one kind, so either spelling leads to the same item.
        const int kind = QVCMD_KEYWORD_BASE + i;
        const int comma = text.Find(',');
        if (comma < 0)
        {
            if (!text.IsEmpty())
                m_lexer.AddSymbol(CSymbol(text, kind));
            continue;
        }
        // Splits at the first comma: a string such as "line,l" adds the two symbols "line" and
        // "l".
        const CString keyword = text.Left(comma);
        const CString alias = text.Mid(comma + 1);
        if (!keyword.IsEmpty())
            m_lexer.AddSymbol(CSymbol(keyword, kind));
        if (!alias.IsEmpty())
            m_lexer.AddSymbol(CSymbol(alias, kind));
    }
}

// ---------------------------------------------------------------- the view

BOOL CQVCmdView::HasView() const
{
    return m_pView != nullptr;
}

CQVAction* CQVCmdView::GetCurrentAction() const
{
    return m_pView ? m_pView->m_pCurAction : nullptr;
}

CQVAction* CQVCmdView::GetDefaultAction() const
{
    return m_pView ? m_pView->m_pDefaultAction : nullptr;
}

void CQVCmdView::SendToView(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pView)
        m_pView->SendMessage(message, wParam, lParam);
}

MSG CQVCmdView::GetViewLastCmdMsg() const
{
    MSG msg{};
    if (m_pView)
    {
        if (const MSG* p = m_pView->GetLastCmdMsg())
            msg = *p;
    }
    return msg;
}

// ---------------------------------------------------------------- text

void CQVCmdView::AppendText(const char* utf8, COLORREF color)
{
    if (!utf8 || !*utf8)
        return;
    m_lines.Append(utf8, color);
    ScheduleControlUpdate();
}

void CQVCmdView::AppendNewLine()
{
    m_lines.NewLine();
    ScheduleControlUpdate();
}

BOOL CQVCmdView::DeleteTypedChar()
{
    // m_nTyped counts the characters typed since the last prompt or Enter, so deleting stops
    // before it reaches prompt text.
    if (m_nTyped <= 0 || !m_lines.DeleteLastChar())
        return FALSE;
    --m_nTyped;
    const int last = m_lines.GetLineCount() - 1;
    const int bytes = m_lines.GetLineText(last).GetLength();
    if (m_nShownLine == last && m_nShownByte > bytes)
    {
        // The flag is needed besides the shorter length: if "a" is deleted and "b" typed before
        // the update runs, the byte count is the same as before and UpdateControl would take the
        // control to be current.
        m_nShownByte = bytes;
        m_bCutPending = 1; // the control still shows the deleted character
    }
    ScheduleControlUpdate();
    return TRUE;
}

void CQVCmdView::RemoveAllText()
{
    m_lines.Clear();
    m_nTyped = 0;
    m_nPromptLine = 0;
    m_nInputLine = 0;
    m_nInputOffset = 0;
    m_bRebuildPending = 1;
    m_nShownLine = 0;
    m_nShownByte = 0;
    ScheduleControlUpdate();
}

void CQVCmdView::ScheduleControlUpdate()
{
    // The flag takes the result of PostMessage. Changes made before the message arrives share one
    // update, and a failed post leaves the flag at 0 so that the next change tries again.
    if (!m_bUpdatePosted && GetSafeHwnd())
        m_bUpdatePosted = PostMessage(WM_QVCMD_UPDATECONTROL, 0, 0);
}

LRESULT CQVCmdView::OnUpdateControlMessage(WPARAM, LPARAM)
{
    // Cleared before the update, so that a later change can post a new message.
    m_bUpdatePosted = 0;
    UpdateControl();
    return 0;
}

void CQVCmdView::UpdateControl()
{
    if (!GetSafeHwnd())
        return;
    const int last = m_lines.GetLineCount() - 1;
    const int lastBytes = m_lines.GetLineText(last).GetLength();
    if (!m_bRebuildPending && !m_bCutPending && m_nShownLine == last &&
        m_nShownByte == lastBytes)
        return;
    if (m_bRebuildPending)
    {
        FwTruncate(0);
        m_nShownLine = 0;
        m_nShownByte = 0;
    }
    else
    {
        // What the control shows past the shown point (deleted characters).
        const CString shown = m_lines.GetLineText(m_nShownLine).Left(m_nShownByte);
        // The shown point is stored in bytes but the control is addressed in characters, so the
        // shown part of the line is converted first: three bytes 61 C3 A9 are two characters.
        FwTruncate(LineIndex(m_nShownLine) + CodePointsOf(shown));
    }
    m_bRebuildPending = 0;
    m_bCutPending = 0;

    // Everything after the shown point, as coloured runs.
    std::vector<std::string> texts;
    std::vector<COLORREF> colors;
    for (int i = m_nShownLine; i <= last; ++i)
    {
        const CQVCmdLines::Line& line = m_lines.GetLine(i);
        // Bytes already shown are passed over run by run. With 7 bytes shown and runs of 5 and 4
        // bytes, the first run is skipped and the second is taken from its byte 2.
        size_t skip = i == m_nShownLine ? (size_t)m_nShownByte : 0;
        bool first = true;
        for (const CQVCmdLines::Run& run : line)
        {
            if (skip >= run.text.size())
            {
                skip -= run.text.size();
                continue;
            }
            std::string text = run.text.substr(skip);
            skip = 0;
            // The line break travels with the first run of each further line. The line that holds
            // the shown point gets none, since the control already has it.
            if (first && i > m_nShownLine)
                text.insert(0, "\n");
            first = false;
            texts.push_back(std::move(text));
            colors.push_back(run.color);
        }
        if (first && i > m_nShownLine)
        {
            // An empty line has no run to carry its break, so the break becomes a run of its own
            // in the colour before it.
            texts.emplace_back("\n");
            colors.push_back(colors.empty() ? m_crDefault : colors.back());
        }
    }
    // Filled only when texts has stopped growing, because the runs use c_str() pointers, and a
    // reallocation of the vector could leave those invalid.
    std::vector<FW_RICHEDIT_RUN> runs(texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        runs[i] = FW_RICHEDIT_RUN{texts[i].c_str(), colors[i]};
    if (!runs.empty())
        FwAppendRuns(runs.data(), (int)runs.size());
    m_nShownLine = last;
    m_nShownByte = lastBytes;
}

void CQVCmdView::ShowCaretAtEnd()
{
    m_nPromptLine = m_lines.GetLineCount() - 1;
    if (GetSafeHwnd())
    {
        // The pending text has to be in the control first, or the caret would land at the end of
        // the old text.
        UpdateControl();
        SetSel(-1, -1);
    }
}

void CQVCmdView::GetLastLine(CString& line)
{
    line = m_lines.GetLineText(m_lines.GetLineCount() - 1);
}

CString CQVCmdView::GetLastInputString(CString* pPrompt)
{
    CString line;
    GetLastLine(line);
    const int last = m_lines.GetLineCount() - 1;
    // The input position is valid only on the line where it was set, and only while that line is
    // at least as long as the offset.
    if (last != m_nInputLine || m_nInputOffset > line.GetLength())
    {
        // The input line is gone (a prompt wrote past it): all prompt.
        if (pPrompt)
            *pPrompt = line;
        return CString();
    }
    // For a last line "Point: 3,4" with offset 7, the prompt is "Point: " and the input "3,4".
    if (pPrompt)
        *pPrompt = line.Left(m_nInputOffset);
    // After Enter the input is closed, so a line already entered is not returned a second time;
    // the prompt part is still delivered.
    if (!m_bInputOpen)
        return CString();
    return line.Mid(m_nInputOffset);
}

void CQVCmdView::ClearAll()
{
    RemoveAllText();
    m_strInput.Empty();
    m_bPrompting = 0;
    m_bInputOpen = 1;
}

void CQVCmdView::Prompt(const CString& text, char chEnd)
{
    CString shown = text;
    if (shown.IsEmpty())
        AfxLoadString(42000, shown);
    // The 500-line rule, and the control's limit, clear the window first:
    // there is no scroll-back beyond them.
    if (m_lines.GetLineCount() >= kMaxLines || m_lines.GetCharCount() + CodePointsOf(shown) + 1 > kTextLimit)
        RemoveAllText();

    m_bPrompting = 1;
    if (m_nPromptLine != m_lines.GetLineCount() - 1)
        ShowCaretAtEnd();

    // chEnd is written before the text, not after it: 10 starts a new line, 0 adds nothing, and
    // another value is written as a character.
    if (chEnd == 10)
        AppendNewLine();
    else if (chEnd != 0)
    {
        const char end[2] = {chEnd, 0};
        AppendText(end, m_crPrompt);
    }

    // The standard prompt is not repeated on a line that already contains it. The early return
    // leaves the input position as it was, so text typed there still counts as input.
    if (text.IsEmpty())
    {
        CString last;
        GetLastLine(last);
        if (last.Find(shown.GetString()) >= 0)
        {
            m_bPrompting = 0;
            return;
        }
    }

    AppendText(shown.GetString(), m_crPrompt);
    m_nTyped = 0;
    m_nPromptLine = m_lines.GetLineCount() - 1;
    CString last;
    GetLastLine(last);
    m_nInputLine = m_nPromptLine;
    // From this byte offset on, the line belongs to the user; GetLastInputString cuts the line
    // here.
    m_nInputOffset = last.GetLength();
    m_bInputOpen = 1;
    m_bPrompting = 0;
    // A colour from SetColor holds for one prompt and then falls back to the default.
    m_crPrompt = m_crDefault;
}

// ---------------------------------------------------------------- input

void CQVCmdView::TypeChar(UINT nChar)
{
    // The control's limit stays: a character beyond it is not taken.
    if (m_lines.GetCharCount() + 1 > kTextLimit)
        return;
    // Typing after an entered line that brought no new prompt (a keyword
    // whose command does nothing) starts a new input there.
    if (!m_bInputOpen)
        OpenInputAtEnd();
    const std::string s = QVCodePointToUtf8(nChar);
    AppendText(s.c_str(), m_crDefault);
    ++m_nTyped;
}

void CQVCmdView::OpenInputAtEnd()
{
    CString last;
    GetLastLine(last);
    // The current end of the text becomes the start of input, so what stands before it on the line
    // is treated as prompt.
    m_nInputLine = m_lines.GetLineCount() - 1;
    m_nInputOffset = last.GetLength();
    m_bInputOpen = 1;
}

void CQVCmdView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Done before the test for a blank, so an unclosed quote does not carry over into the next
    // line.
    if (nChar == 27 || nChar == 13)
        m_bQuoteMode = 0;
    // A blank ends the line outside string, prompting and quote mode; the
    // command sees the Enter it stands for, so "pan  " ends pan.
    if (nChar == 32 && !m_bStringMode && !m_bPrompting && !m_bQuoteMode)
        nChar = 13;

    if (!HasView())
    {
        // Nothing to parse for: text is typed, line ends are dropped.
        if (nChar == 8)
            DeleteTypedChar();
        else if (nChar >= 32 && nChar != 127)
            TypeChar(nChar);
        return;
    }

    // Taken and cleared at once, so that one key-down accounts for one character only.
    const BOOL bBackAfterKey = m_bBackKeyDown;
    m_bBackKeyDown = 0;
    if (!m_bPrompting)
    {
        // The command may consume the character by returning 0. With the base OnChar, Esc and
        // Enter on an empty line end here, and only Enter after typed text reaches EnterLine.
        if (CQVAction* pAction = GetCurrentAction())
        {
            if (!pAction->OnChar(nChar, nRepCnt, nFlags))
                return;
        }
        if (m_nPromptLine != m_lines.GetLineCount() - 1)
            ShowCaretAtEnd();
    }

    switch (nChar)
    {
    case 8:
        // The key-down already deleted; a lone WM_CHAR 8 (a command file)
        // deletes once, never into the prompt.
        if (!bBackAfterKey)
            DeleteTypedChar();
        return;
    case 27:
        return;
    case 10:
        if (m_bPrompting)
            AppendNewLine();
        return;
    case 13:
        // The line is final now, so Backspace can no longer reach back into it.
        m_nTyped = 0;
        if (m_bPrompting)
        {
            AppendNewLine();
            ++m_nPromptLine;
            return;
        }
        EnterLine();
        return;
    case 32:
        TypeChar(nChar);
        return;
    case 34:
        // Each quote switches the mode; after the closing one a blank ends the line again.
        m_bQuoteMode = !m_bQuoteMode;
        TypeChar(nChar);
        return;
    default:
        if (nChar < 32 || nChar == 127)
            return;
        TypeChar(nChar);
        return;
    }
}

void CQVCmdView::EnterLine()
{
    // Read before the input is closed, because GetLastInputString returns nothing for a closed
    // one.
    m_strInput = GetLastInputString();
    m_bInputOpen = 0;
    if (!m_strInput.IsEmpty())
    {
        // TranslateCommand may lower-case its argument; working on a copy keeps m_strInput as it
        // was typed.
        CString line = m_strInput;
        TranslateCommand(line);
        return;
    }
    // An empty line at the default command sends the view's last command message again; message 0
    // means there is none to repeat.
    if (GetCurrentAction() == GetDefaultAction())
    {
        const MSG msg = GetViewLastCmdMsg();
        if (msg.message != 0)
            SendToView(msg.message, msg.wParam, msg.lParam);
    }
}

void CQVCmdView::OnKeyDown(UINT nChar, UINT, UINT nFlags)
{
    const int last = m_lines.GetLineCount() - 1;
    // Keys that only move the caret reach the control; nothing that edits.
    BOOL bPass = FALSE;
    switch (nChar)
    {
    case VK_BACK:
        DeleteTypedChar();
        m_bBackKeyDown = 1;
        break;
    case VK_ESCAPE:
    case VK_DELETE:
        break;
    case VK_HOME:
    case VK_LEFT:
    case VK_RIGHT:
        // Editing stays at the end of the last line.
        bPass = m_nPromptLine != last;
        break;
    case VK_UP:
        // m_nPromptLine follows the line being looked at and is held between 0 and the last line.
        if (m_nPromptLine > 0)
            --m_nPromptLine;
        bPass = TRUE;
        break;
    case VK_DOWN:
        if (m_nPromptLine < last)
            ++m_nPromptLine;
        bPass = TRUE;
        break;
    default:
        break;
    }
    if (bPass && GetSafeHwnd())
    {
        // The control must hold the current text before it moves the caret through it.
        UpdateControl();
        CRichEditCtrl::DefWindowProc(WM_KEYDOWN, nChar, nFlags);
    }
    if (m_nPromptLine == last)
        ShowCaretAtEnd();
}

void CQVCmdView::OnLButtonDown(UINT nFlags, CPoint point)
{
    if (!GetSafeHwnd())
        return;
    // The control places the caret; its line is the one being looked at.
    UpdateControl();
    CRichEditCtrl::DefWindowProc(WM_LBUTTONDOWN, nFlags, MAKELPARAM(point.x, point.y));
    // An argument of -1 asks for the line of the caret. With an older line stored here, the next
    // typed character that gets past the command brings the caret back to the end.
    const int line = LineFromChar(-1);
    if (line >= 0 && line < m_lines.GetLineCount())
        m_nPromptLine = line;
}

void CQVCmdView::TranslateCommand(CString& line)
{
    if (!HasView())
    {
        Prompt(CString(), 10);
        return;
    }
    // Outside string mode the lower-cased line is also what the command receives as a string, so a
    // command that needs the exact letters turns string mode on first.
    if (!m_bStringMode)
        LowerAscii(line);

    const tagQV_CMD_PARSE p = QVParseCommandLine(m_lexer, line.GetString());
    const BOOL bKeyword = p.r == tagQV_CMD_PARSE::PARSE_KEYWORD && p.nItem >= 0 && p.nItem < m_items.GetSize();
    CQVAction* pAction = GetCurrentAction();

    if (pAction == GetDefaultAction())
    {
        if (bKeyword && !p.bMinus && !p.bPolar && !p.bRelative)
        {
            SendToView(WM_COMMAND, (WPARAM)m_items[p.nItem].nCommandID, 0);
            return;
        }
        CString text;
        text.Format(40001, line);
        // Red covers the message only; the empty prompt after it shows the standard text in the
        // default colour.
        SetColor(RGB(255, 0, 0));
        Prompt(text, 10);
        Prompt(CString(), 10);
        return;
    }
    if (!pAction)
        return;

    tagQV_CMD_PARSE::Kind r = p.r;
    // The transparent mark starts a command over the running one, but only for an item that allows
    // it. Otherwise the whole line, mark included, goes to the running command as a string.
    if (p.bTransparent)
    {
        if (bKeyword && m_items[p.nItem].bTransparent)
        {
            SendToView(WM_COMMAND, (WPARAM)m_items[p.nItem].nCommandID, 0);
            return;
        }
        r = tagQV_CMD_PARSE::PARSE_STRING;
    }

    switch (r)
    {
    case tagQV_CMD_PARSE::PARSE_POINT:
    {
        // The numbers are x and y, or with the polar flag a length and an angle in degrees. With 5
        // and 90, polar and relative set and a last point of (10,10), the offset is about (0,5)
        // and the result about (10,15).
        QVPoint2<double> pt(p.number[0], p.number[1]);
        if (p.bPolar)
            pt = QVPoint2<double>(p.number[0] * std::cos(p.number[1] * kDegree),
                                  p.number[0] * std::sin(p.number[1] * kDegree));
        if (p.bRelative)
            pt = QVPoint2<double>(pt.x + m_ptLast.x, pt.y + m_ptLast.y);
        // Stored before the command sees it, so the next relative point counts from here even if
        // the command does not record the point itself.
        m_ptLast = pt;
        pAction->OnInput(pt);
        return;
    }
    case tagQV_CMD_PARSE::PARSE_INTEGER:
        pAction->OnInput(p.nInteger);
        return;
    case tagQV_CMD_PARSE::PARSE_REAL:
        pAction->OnInput(p.number[0]);
        return;
    default:
        // A plain keyword during a command also ends up here: it is taken as an answer to the
        // running command, not as a command to start.
        pAction->OnInput(line);
        return;
    }
}
