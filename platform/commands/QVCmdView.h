#pragma once
// CQVCmdView: a document's command window.
//
// It shows the prompts of the running command line by line and takes the
// user's typed input after the last prompt. An entered line is parsed by the
// lexer into a command keyword, a point, an integer, a real or a free string
// and goes either to the view as WM_COMMAND (to start a command) or to the
// current command's OnInput. Every character is shown to the current command
// first (CQVAction::OnChar).
//
// The text lives in a CQVCmdLines model: the last line is prompt plus input,
// where the input starts where the last Prompt ended, grows only at its end
// and shrinks only by Backspace. The rich-edit control only shows the model:
// it is brought up to date once per burst of input (a message the window
// posts to itself), with what changed at the end, so a played file or a long
// input lays out each line once. A prompt that finds kMaxLines lines empties
// the window: there is no scroll-back beyond them.

#include "fw_core.h"
#include "fw_ui.h"

#include "VorlaneExport.h"
#include "QVGeometry.h"
#include "LexicalAnalyser.h"
#include "QVCmdLines.h"
#include "QVDoc.h"

class CQVView;
class CQVAction;

// Symbol kinds of the command window's punctuation; keyword i has kind
// QVCMD_KEYWORD_BASE + i.
enum
{
    QVCMD_COMMA = 8,
    QVCMD_MINUS = 9,
    QVCMD_POLAR = 10,
    QVCMD_RELATIVE = 11,
    QVCMD_TRANSPARENT = 12,
    QVCMD_KEYWORD_BASE = 13
};

// One entered line as the window reads it: what it is (r), up to two
// numbers, and the four flags. Keyword items are numbered from 0.
struct tagQV_CMD_PARSE
{
    enum Kind
    {
        PARSE_NONE = 0,
        PARSE_INTEGER,
        PARSE_REAL,
        PARSE_POINT,
        PARSE_KEYWORD,
        PARSE_STRING
    };
    Kind r = PARSE_NONE;
    double number[2] = {0.0, 0.0};
    int nInteger = 0;  // the integer when r is PARSE_INTEGER
    int nItem = -1;    // the keyword's item when r is PARSE_KEYWORD
    BOOL bMinus = 0;
    BOOL bPolar = 0;
    BOOL bRelative = 0;
    BOOL bTransparent = 0;
};

// Reads the tokens of a line that the lexer has analysed.
VORLANE_API tagQV_CMD_PARSE QVParseCommandLine(CLexicalAnalyser& lexer, const char* line);

class VORLANE_API CQVCmdView : public CRichEditCtrl
{
    DECLARE_DYNCREATE(CQVCmdView)

public:
    CQVCmdView();
    virtual ~CQVCmdView();

    void SetActiveView(CQVView* pView) { m_pView = pView; }
    CQVView* GetActiveView() const { return m_pView; }
    void SetDocument(CQVDoc* pDoc) { m_pDocument = pDoc; }
    CQVDoc* GetDocument() const { return m_pDocument; }
    // Colour of the next prompt line.
    void SetColor(COLORREF color) { m_crPrompt = color; }
    void SetLastPoint(double x, double y);
    const QVPoint2<double>& GetLastPoint() const { return m_ptLast; }
    // On: the line keeps its case and a blank is an ordinary character.
    void SetStringMode(int bOn) { m_bStringMode = bOn; }
    BOOL IsStringMode() const { return m_bStringMode; }
    BOOL IsQuoteMode() const { return m_bQuoteMode; }

    void AddCommandItem(tagQV_CMD_ITEM& item);
    int GetCommandItemCount() const;
    const tagQV_CMD_ITEM& GetCommandItem(int i) const { return m_items[i]; }
    CLexicalAnalyser& GetLexer() { return m_lexer; }
    // Adds every item's keyword and alias to the lexer; once per window.
    void ReparseCommand();

    // Writes a prompt: chEnd first (10 a new line, 32 a blank), then the
    // text in the prompt colour; an empty text is "命令:" unless the last line
    // holds it already. The prompt colour then returns to the default.
    void Prompt(const CString& text, char chEnd);
    void ClearAll();
    // What was typed after the last prompt (not trimmed); pPrompt receives
    // the rest of the last line. Empty after a line was entered and before
    // the next prompt.
    CString GetLastInputString(CString* pPrompt = NULL);

    // The text model, for the view's tests and the host's transcript.
    const CQVCmdLines& GetLines() const { return m_lines; }
    int GetPromptLine() const { return m_nPromptLine; }
    int GetTypedCount() const { return m_nTyped; }

    // Message handlers (the view forwards its keys here).
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnLButtonDown(UINT nFlags, CPoint point);

    COLORREF m_crPrompt;  // colour of the next prompt line
    COLORREF m_crDefault; // the system window-text colour

    // Most characters the window holds (the control's limit).
    static constexpr int kTextLimit = 65535;
    // A prompt that finds this many lines empties the window first.
    static constexpr int kMaxLines = 500;

    // Brings the control up to the model now (it also happens by itself
    // once the queued events are done).
    void UpdateControl();

protected:
    // The whole last line.
    void GetLastLine(CString& line);
    void TranslateCommand(CString& line);

    // What the window asks of its view, in one place: the current and the
    // default command, and messages to the view's window.
    virtual BOOL HasView() const;
    virtual CQVAction* GetCurrentAction() const;
    virtual CQVAction* GetDefaultAction() const;
    virtual void SendToView(UINT message, WPARAM wParam, LPARAM lParam);
    // The view's last command message (all zero before the first command).
    virtual MSG GetViewLastCmdMsg() const;

    DECLARE_MESSAGE_MAP()

    CQVView* m_pView;
    CQVDoc* m_pDocument;
    CString m_strInput;
    BOOL m_bPrompting;
    int m_nTyped;
    int m_nPromptLine;
    QVPoint2<double> m_ptLast;
    CLexicalAnalyser m_lexer;
    CArray<tagQV_CMD_ITEM, tagQV_CMD_ITEM&> m_items;
    BOOL m_bStringMode;

private:
    // Appends to the last line in the model and in the control.
    void AppendText(const char* utf8, COLORREF color);
    void AppendNewLine();
    BOOL DeleteTypedChar();
    void RemoveAllText();
    void ShowCaretAtEnd();
    void ScheduleControlUpdate();
    LRESULT OnUpdateControlMessage(WPARAM, LPARAM);
    // Enter on the input line: parse it, or repeat the last command.
    void EnterLine();
    // One typed character at the end of the input.
    void TypeChar(UINT nChar);
    void OpenInputAtEnd();

    CQVCmdLines m_lines;
    BOOL m_bQuoteMode;      // between double quotes: a blank is typed
    int m_nInputLine;       // where the last prompt ended: line ...
    int m_nInputOffset;     // ... and byte offset in it
    BOOL m_bInputOpen;      // FALSE from an entered line to the next prompt
    BOOL m_bBackKeyDown;    // the WM_CHAR 8 after a Backspace key is no second deletion
    // The control shows the model up to this line and byte offset (model
    // numbering); with m_bRebuildPending it is filled anew; with m_bCutPending it shows
    // deleted characters past that point.
    int m_nShownLine;
    int m_nShownByte;
    BOOL m_bRebuildPending;
    BOOL m_bCutPending;
    BOOL m_bUpdatePosted;
};
