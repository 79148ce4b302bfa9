#pragma once
// CRichEditCtrl: a multi-line text control with coloured runs, over a Qt text
// widget that edits nothing by itself: Qt's own typing, paste, drop, undo and
// context menu are off. Keys reach the window's message table as WM_KEYDOWN
// and WM_CHAR (input-method text as one WM_CHAR per code point); the
// control's default handling (DefWindowProc) then does what the Windows
// control would with them: a character replaces the selection, Backspace
// deletes the character before the caret, Return (with ES_WANTRETURN) starts
// a new line, arrows, Home and End move the caret. So a derived class decides
// every change by passing a message on to the base or not.
//
// Positions are character indices counted in code points, lines end with
// "\r" as the Windows control counts them (one character each).

#include "fw_string.h"
#include "fw_types.h"
#include "fw_wnd.h"

#include "fw_export.h"

#define CFM_BOLD 0x00000001
#define CFM_ITALIC 0x00000002
#define CFM_UNDERLINE 0x00000004
#define CFM_STRIKEOUT 0x00000008
#define CFM_PROTECTED 0x00000010
#define CFM_SIZE 0x80000000
#define CFM_COLOR 0x40000000
#define CFM_FACE 0x20000000
#define CFM_OFFSET 0x10000000
#define CFM_CHARSET 0x08000000
#define CFE_BOLD 0x0001
#define CFE_ITALIC 0x0002
#define CFE_UNDERLINE 0x0004
#define CFE_AUTOCOLOR 0x40000000
#define SCF_DEFAULT 0x0000
#define SCF_SELECTION 0x0001
#define SCF_ALL 0x0004
#define LF_FACESIZE 32

struct CHARFORMAT {
    UINT cbSize;
    DWORD dwMask;
    DWORD dwEffects;
    LONG yHeight;       // twips
    LONG yOffset;
    COLORREF crTextColor;
    BYTE bCharSet;
    BYTE bPitchAndFamily;
    char szFaceName[LF_FACESIZE];  // UTF-8
};

struct CHARRANGE {
    LONG cpMin;
    LONG cpMax;
};

// One piece of text in one colour for FwAppendRuns; UTF-8, "\n" starts a line.
struct FW_RICHEDIT_RUN {
    const char* text;
    COLORREF color;
};

class FW_API CRichEditCtrl : public CWnd {
    DECLARE_DYNAMIC(CRichEditCtrl)
public:
    CRichEditCtrl();
    ~CRichEditCtrl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

    // lines
    int GetLineCount() const;
    int LineIndex(int nLine = -1) const;     // first character of a line (-1: the caret's)
    int LineFromChar(LONG nIndex) const;     // -1: the caret's line
    int LineLength(int nLine = -1) const;    // characters of the line holding character nLine
    int GetLine(int nIndex, LPTSTR lpszBuffer, int nMaxLength) const;  // bytes copied, no terminator
    CString FwGetLineText(int nLine) const;  // the whole line (the layer's own)
    int GetFirstVisibleLine() const;
    void LineScroll(int nLines, int nChars = 0);

    // text and selection
    long GetTextLength() const;
    void GetSel(long& nStartChar, long& nEndChar) const;
    void GetSel(CHARRANGE& cr) const;
    void SetSel(long nStartChar, long nEndChar);  // (0, -1) all; (-1, ...) none at the end
    void SetSel(CHARRANGE& cr);
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    CString GetSelText() const;
    void Clear();
    void LimitText(long nChars = 0);  // 0: the control's default (32767)
    long GetLimitText() const;
    void SetReadOnly(BOOL bReadOnly = TRUE);
    BOOL CanUndo() const { return FALSE; }
    void EmptyUndoBuffer() {}

    // formats
    BOOL SetDefaultCharFormat(CHARFORMAT& cf);
    BOOL SetSelectionCharFormat(CHARFORMAT& cf);
    BOOL SetWordCharFormat(CHARFORMAT& cf);
    DWORD GetDefaultCharFormat(CHARFORMAT& cf) const;
    DWORD GetSelectionCharFormat(CHARFORMAT& cf) const;
    COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr);
    // The colour of character nIndex (tests read colour runs with it).
    COLORREF FwGetCharColor(long nIndex) const;

    // The layer's own calls for a console, whose text grows at the end and
    // loses its oldest lines at the start. Each is one edit of the document,
    // so only the lines it touches are laid out again (a selection at the end
    // and ReplaceSel per piece would lay the last line out once per piece).
    // Appends the runs at the end, as SetSel(-1, -1), SetSelectionCharFormat
    // with the run's colour and ReplaceSel would, the limit cutting what does
    // not fit; the caret ends after them, scrolled into view.
    void FwAppendRuns(const FW_RICHEDIT_RUN* pRuns, int nRuns);
    // Removes everything from character nChar to the end.
    void FwTruncate(long nChar);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
