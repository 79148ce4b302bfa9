/*
 * Sends message boxes to one replaceable sink and sets the process's numeric locale. The calls
 * fill in missing arguments, hand the box to the sink in force and return its answer unchanged.
 * While no other sink is installed, that is the default recorder, which takes its answer from its
 * queue, its fixed answer or the button helpers and then stores the box. The sink pointer and the
 * recorder are process-wide and have no lock.
 */
#include "fw_msgbox.h"

#include "fw_resource.h"

#include <clocale>
#include <cstdio>

// ---------------------------------------------------------------------------
// Buttons

int AfxGetMessageBoxButtons(UINT nType, int* pButtons)
{
    // The OK entry doubles as the fallback: a type that matches no case keeps this array and n =
    // 1.
    int buttons[3] = {IDOK, 0, 0};
    int n = 1;
    switch (nType & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons[0] = IDOK; buttons[1] = IDCANCEL; n = 2; break;
    case MB_ABORTRETRYIGNORE: buttons[0] = IDABORT; buttons[1] = IDRETRY; buttons[2] = IDIGNORE; n = 3; break;
    case MB_YESNOCANCEL: buttons[0] = IDYES; buttons[1] = IDNO; buttons[2] = IDCANCEL; n = 3; break;
    case MB_YESNO: buttons[0] = IDYES; buttons[1] = IDNO; n = 2; break;
    case MB_RETRYCANCEL: buttons[0] = IDRETRY; buttons[1] = IDCANCEL; n = 2; break;
    case MB_CANCELTRYCONTINUE: buttons[0] = IDCANCEL; buttons[1] = IDTRYAGAIN; buttons[2] = IDCONTINUE; n = 3; break;
    default: break;  // MB_OK, and unknown types show OK as Windows does
    }
    // A NULL pButtons asks for the count alone. Entries from n on are left untouched, so callers
    // must not read past the returned count.
    if (pButtons)
        for (int i = 0; i < n; i++) pButtons[i] = buttons[i];
    return n;
}

int AfxGetDefaultMessageBoxButton(UINT nType)
{
    int buttons[3];
    const int n = AfxGetMessageBoxButtons(nType, buttons);
    // The MB_DEFBUTTONn bits shift down to a zero-based index. MB_YESNO | MB_DEFBUTTON2 is 0x104,
    // giving index 1 and IDNO; with MB_DEFBUTTON3 the index is 2, beyond the two buttons, so the
    // first one, IDYES, is taken.
    const int nDefault = (int)((nType & MB_DEFMASK) >> 8);
    return buttons[nDefault < n ? nDefault : 0];
}

int AfxGetCancelMessageBoxButton(UINT nType)
{
    int buttons[3];
    const int n = AfxGetMessageBoxButtons(nType, buttons);
    for (int i = 0; i < n; i++)
        if (buttons[i] == IDCANCEL) return IDCANCEL;
    // Without a Cancel button only a one-button box can be closed; Yes/No and Abort/Retry/Ignore
    // answer 0.
    return n == 1 ? buttons[0] : 0;
}

// ---------------------------------------------------------------------------
// Sinks

CQVMessageBoxSink::~CQVMessageBoxSink() = default;

CQVMessageBoxRecorder::CQVMessageBoxRecorder() : m_nAnswer(0) {}
CQVMessageBoxRecorder::~CQVMessageBoxRecorder() = default;

int CQVMessageBoxRecorder::ShowMessageBox(const char* pszText, const char* pszCaption, UINT nType, UINT nIDHelp)
{
    int nAnswer;
    // A queued answer is returned as it stands, even 0 or a button the box lacks; only the fixed
    // answer treats 0 as unset.
    if (!m_queue.empty()) {
        nAnswer = m_queue.front();
        m_queue.erase(m_queue.begin());
    } else if (m_nAnswer != 0) {
        nAnswer = m_nAnswer;
    } else {
        nAnswer = AfxGetDefaultMessageBoxButton(nType);
    }
    QVMESSAGEBOXRECORD record;
    record.strText = pszText;
    record.strCaption = pszCaption;
    record.bAppCaption = pszCaption == nullptr;
    record.nType = nType;
    record.nIDHelp = nIDHelp;
    record.nAnswer = nAnswer;
    // Growing the vector can move its elements, so a record obtained from GetRecord or GetLast
    // must not be held across another box.
    m_records.push_back(std::move(record));
    return nAnswer;
}

void CQVMessageBoxRecorder::SetAnswer(int nAnswer) { m_nAnswer = nAnswer; }
void CQVMessageBoxRecorder::QueueAnswer(int nAnswer) { m_queue.push_back(nAnswer); }

void CQVMessageBoxRecorder::Clear()
{
    m_records.clear();
    m_queue.clear();
    m_nAnswer = 0;
}

namespace {

// Made on first use and never destroyed: message boxes may be shown from
// anywhere up to the end of the process.
CQVMessageBoxRecorder* DefaultRecorder()
{
    static CQVMessageBoxRecorder* s_pRecorder = new CQVMessageBoxRecorder;
    return s_pRecorder;
}

CQVMessageBoxSink* g_pSink = nullptr;  // NULL: the default recorder

}  // namespace

CQVMessageBoxSink* AfxSetMessageBoxSink(CQVMessageBoxSink* pSink)
{
    // Read through the getter, so the result is never NULL: it names the default recorder when
    // that was in force, and passing it back restores the same state.
    CQVMessageBoxSink* pPrevious = AfxGetMessageBoxSink();
    // The default recorder is stored as NULL, which keeps a single representation for "no sink
    // installed".
    g_pSink = pSink == DefaultRecorder() ? nullptr : pSink;
    return pPrevious;
}

CQVMessageBoxSink* AfxGetMessageBoxSink() { return g_pSink ? g_pSink : DefaultRecorder(); }

CQVMessageBoxRecorder& AfxGetMessageBoxRecorder() { return *DefaultRecorder(); }

// ---------------------------------------------------------------------------
// Calls

int AfxMessageBox(const char* lpszText, UINT nType, UINT nIDHelp)
{
    return AfxGetMessageBoxSink()->ShowMessageBox(lpszText ? lpszText : "", nullptr, nType, nIDHelp);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strText;
    // A failed load is only reported; the box is still shown, so the caller gets an answer either
    // way.
    if (!AfxLoadString(nIDPrompt, strText))
        std::fprintf(stderr, "AfxMessageBox: no string %u in the resource chain\n", nIDPrompt);
    if (nIDHelp == (UINT)-1) nIDHelp = nIDPrompt;
    return AfxGetMessageBoxSink()->ShowMessageBox(strText.GetString(), nullptr, nType, nIDHelp);
}

int MessageBox(HWND hWnd, const char* lpText, const char* lpCaption, UINT uType)
{
    (void)hWnd;
    return AfxGetMessageBoxSink()->ShowMessageBox(lpText ? lpText : "", lpCaption ? lpCaption : "Error", uType, 0);
}

// ---------------------------------------------------------------------------
// Numbers

void AfxSetNumericLocaleC() { std::setlocale(LC_NUMERIC, "C"); }

namespace {
// FrameworkCore puts the numeric locale to "C" when it is loaded, so that
// programs and tests without an application object read numbers the same way.
const bool g_bNumericLocaleSet = (AfxSetNumericLocaleC(), true);
}  // namespace
