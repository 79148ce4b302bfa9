#pragma once
// The message-box sink, and the process's numeric locale.
//
// AfxMessageBox and MessageBox go to one sink. The default sink is a
// recorder: it keeps the text, caption, type and help id of every box and
// answers a button that a test chooses, so code that shows message boxes runs
// headless. The window layer's application object installs a sink that shows
// a real dialog (through the modal answerer). A caption of NULL given to the
// sink means "the application's title" (AfxMessageBox passes NULL).

#include "fw_string.h"
#include "fw_types.h"

#include <vector>

// ---------------------------------------------------------------------------
// Types of a message box (Win32 values)

#ifndef MB_OK
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_CANCELTRYCONTINUE 0x00000006u

#define MB_ICONHAND 0x00000010u
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_ICONSTOP MB_ICONHAND
#define MB_USERICON 0x00000080u

#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFBUTTON4 0x00000300u

#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define MB_HELP 0x00004000u
#define MB_NOFOCUS 0x00008000u
#define MB_SETFOREGROUND 0x00010000u
#define MB_DEFAULT_DESKTOP_ONLY 0x00020000u
#define MB_TOPMOST 0x00040000u
#define MB_RIGHT 0x00080000u
#define MB_RTLREADING 0x00100000u

#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONMASK 0x000000F0u
#define MB_DEFMASK 0x00000F00u
#define MB_MODEMASK 0x00003000u
#define MB_MISCMASK 0x0000C000u
#endif

// Dialog answers (Win32 values)
#ifndef IDOK
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7
#define IDCLOSE 8
#define IDHELP 9
#define IDTRYAGAIN 10
#define IDCONTINUE 11
#endif

// ---------------------------------------------------------------------------
// Buttons of a type

// The buttons of the box, in screen order (at most 3 are written); answers how many.
FW_CORE_API int AfxGetMessageBoxButtons(UINT nType, int* pButtons);
// The button that Enter presses: the one MB_DEFBUTTONn picks (the first when
// n is beyond the buttons).
FW_CORE_API int AfxGetDefaultMessageBoxButton(UINT nType);
// What closing the box (Escape) answers: IDCANCEL where there is a Cancel
// button, IDOK for an OK box, 0 when the box cannot be closed that way.
FW_CORE_API int AfxGetCancelMessageBoxButton(UINT nType);

// ---------------------------------------------------------------------------
// The sink

class FW_CORE_API CQVMessageBoxSink {
public:
    virtual ~CQVMessageBoxSink();
    // Shows one box and answers the button that ended it (IDOK, IDYES ...).
    // pszCaption NULL means the application's title.
    virtual int ShowMessageBox(const char* pszText, const char* pszCaption, UINT nType, UINT nIDHelp) = 0;
};

struct QVMESSAGEBOXRECORD {
    CString strText;
    CString strCaption;   // empty when the application's title was asked for
    BOOL bAppCaption;     // the caller passed no caption
    UINT nType;
    UINT nIDHelp;
    int nAnswer;          // what the recorder answered
};

// The default sink: records every box and answers, in this order, the next
// queued answer, else the fixed answer, else the box's default button.
class FW_CORE_API CQVMessageBoxRecorder : public CQVMessageBoxSink {
public:
    CQVMessageBoxRecorder();
    ~CQVMessageBoxRecorder() override;

    int ShowMessageBox(const char* pszText, const char* pszCaption, UINT nType, UINT nIDHelp) override;

    void SetAnswer(int nAnswer);        // 0: the default button of each box
    int GetAnswer() const { return m_nAnswer; }
    void QueueAnswer(int nAnswer);      // used by the next box only
    void Clear();                       // forgets records and queued answers; answer back to 0

    int GetCount() const { return (int)m_records.size(); }
    const QVMESSAGEBOXRECORD& GetRecord(int nIndex) const { return m_records.at((size_t)nIndex); }
    const QVMESSAGEBOXRECORD* GetLast() const { return m_records.empty() ? nullptr : &m_records.back(); }

private:
    std::vector<QVMESSAGEBOXRECORD> m_records;
    std::vector<int> m_queue;
    int m_nAnswer;
};

// Installs pSink (NULL: the default recorder again) and answers the sink it
// replaces. The sink is not owned.
FW_CORE_API CQVMessageBoxSink* AfxSetMessageBoxSink(CQVMessageBoxSink* pSink);
FW_CORE_API CQVMessageBoxSink* AfxGetMessageBoxSink();
// The default recorder (one per process).
FW_CORE_API CQVMessageBoxRecorder& AfxGetMessageBoxRecorder();

// Installs a sink for the life of a scope, then puts the previous one back.
class CQVMessageBoxSinkScope {
public:
    explicit CQVMessageBoxSinkScope(CQVMessageBoxSink* pSink) : m_pPrevious(AfxSetMessageBoxSink(pSink)) {}
    ~CQVMessageBoxSinkScope() { AfxSetMessageBoxSink(m_pPrevious); }
    CQVMessageBoxSinkScope(const CQVMessageBoxSinkScope&) = delete;
    CQVMessageBoxSinkScope& operator=(const CQVMessageBoxSinkScope&) = delete;

private:
    CQVMessageBoxSink* m_pPrevious;
};

// ---------------------------------------------------------------------------
// The calls

// The application's title as caption.
FW_CORE_API int AfxMessageBox(const char* lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text from string nIDPrompt (along the resource chain); the help id is
// the string id unless given.
FW_CORE_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);
// Win32's: a caption of NULL is "Error", as on Windows. The owner window is
// the window layer's concern (the real sink parents the box to the active
// window).
FW_CORE_API int MessageBox(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType);

// ---------------------------------------------------------------------------
// Numbers

// Puts LC_NUMERIC to "C" for the whole process, so that printf, scanf and
// strtod never see a decimal comma. The application object calls it right
// after it is made (and after the toolkit's own start-up, which sets the
// locale from the environment); FrameworkCore calls it when it is loaded.
FW_CORE_API void AfxSetNumericLocaleC();
