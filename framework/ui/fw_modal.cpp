/*
 * Decides who answers a modal question. A caller fills in a CQVModalRequest and passes it to
 * AfxRunModal, which hands it to the current answerer and returns the result; further results come
 * back in the request itself. By default the real answerer runs the request's m_fnRunReal, but
 * under Qt's offscreen platform it logs the question and cancels. AfxSetModalAnswerer can install
 * another one, such as CQVScriptedAnswerer, which plays queued steps in order and records what was
 * asked.
 */
#include "fw_modal.h"

#include <QGuiApplication>

#include <cstdio>

// Used for log text. A kind added to the enum needs a case here, or it prints as "?".
const char* AfxGetModalKindName(QVModalKind nKind)
{
    switch (nKind) {
    case QVMODAL_ANY: return "any";
    case QVMODAL_MESSAGEBOX: return "message box";
    case QVMODAL_FILEDIALOG: return "file dialog";
    case QVMODAL_COLORDIALOG: return "colour dialog";
    case QVMODAL_DIALOG: return "dialog";
    case QVMODAL_POPUPMENU: return "popup menu";
    case QVMODAL_COLORPOPUP: return "colour palette";
    case QVMODAL_PRINTDIALOG: return "print dialog";
    case QVMODAL_PRINTPREVIEW: return "print preview";
    }
    return "?";
}

// ---------------------------------------------------------------------------
// CQVModalRequest

CQVModalRequest::CQVModalRequest(QVModalKind nKind)
    : m_nKind(nKind),
      m_nType(0),
      m_nID(0),
      m_bOpenFileDialog(TRUE),
      m_dwFlags(0),
      m_crInitial(0),
      m_pObject(nullptr),
      m_pWidget(nullptr),
      m_nCancelResult(nKind == QVMODAL_POPUPMENU ? 0 : IDCANCEL),
      m_nFilterIndex(0),
      m_crResult(0)
{
}

int CQVModalRequest::RunReal()
{
    // A request without a real loop counts as cancelled, which is 0 for a popup menu and IDCANCEL
    // for the other kinds.
    if (!m_fnRunReal) return m_nCancelResult;
    return m_fnRunReal();
}

// ---------------------------------------------------------------------------
// Answerers

CQVModalAnswerer::~CQVModalAnswerer() = default;

int CQVRealModalAnswerer::RunModal(CQVModalRequest& request)
{
    // Offscreen there is no user to close a modal loop, so running one could block for good. The
    // message on stderr shows which question went unanswered, with the caption standing in when
    // the text is empty.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        std::fprintf(stderr,
                     "modal %s \"%s\" asked under the offscreen platform with no answerer installed; "
                     "answered %d\n",
                     AfxGetModalKindName(request.m_nKind),
                     (request.m_strText.IsEmpty() ? request.m_strCaption : request.m_strText).GetString(),
                     request.m_nCancelResult);
        return request.m_nCancelResult;
    }
    return request.RunReal();
}

namespace {

CQVModalAnswerer* RealAnswerer()
{
    static CQVRealModalAnswerer* s_pReal = new CQVRealModalAnswerer;  // lives to the end of the process
    return s_pReal;
}

CQVModalAnswerer* g_pAnswerer = nullptr;  // NULL: the real answerer

}  // namespace

// The previous answerer is returned, never NULL, so it can be passed back later to restore it; the
// real one is stored as NULL again. The pointer is not owned: the caller keeps the object alive
// while it is installed.
CQVModalAnswerer* AfxSetModalAnswerer(CQVModalAnswerer* pAnswerer)
{
    CQVModalAnswerer* pPrevious = AfxGetModalAnswerer();
    g_pAnswerer = pAnswerer == RealAnswerer() ? nullptr : pAnswerer;
    return pPrevious;
}

CQVModalAnswerer* AfxGetModalAnswerer() { return g_pAnswerer ? g_pAnswerer : RealAnswerer(); }

// The answerer is looked up for each request, so one swapped during a modal call takes effect for
// the next.
int AfxRunModal(CQVModalRequest& request) { return AfxGetModalAnswerer()->RunModal(request); }

// ---------------------------------------------------------------------------
// CQVScriptedAnswerer

CQVScriptedAnswerer::CQVScriptedAnswerer() : m_nUnexpected(0) {}
CQVScriptedAnswerer::~CQVScriptedAnswerer() = default;

// Steps are used strictly in the order they are added.
void CQVScriptedAnswerer::Answer(QVModalKind nKind, Step step) { m_steps.push_back({nKind, std::move(step)}); }

void CQVScriptedAnswerer::AnswerMessageBox(int nResult)
{
    Answer(QVMODAL_MESSAGEBOX, [nResult](CQVModalRequest&) { return nResult; });
}

void CQVScriptedAnswerer::AnswerFileDialog(int nResult, const char* pszPath, int nFilterIndex)
{
    // The path is copied, so the caller's string need not last until the step runs.
    const CString strPath = pszPath;
    Answer(QVMODAL_FILEDIALOG, [nResult, strPath, nFilterIndex](CQVModalRequest& r) {
        r.m_strPath = strPath;
        // 0 or less leaves the filter index the request came with.
        if (nFilterIndex > 0) r.m_nFilterIndex = nFilterIndex;
        return nResult;
    });
}

void CQVScriptedAnswerer::AnswerColorDialog(int nResult, COLORREF crColor)
{
    Answer(QVMODAL_COLORDIALOG, [nResult, crColor](CQVModalRequest& r) {
        // A cancelled dialog leaves m_crResult as it was.
        if (nResult == IDOK) r.m_crResult = crColor;
        return nResult;
    });
}

void CQVScriptedAnswerer::AnswerDialog(int nResult)
{
    Answer(QVMODAL_DIALOG, [nResult](CQVModalRequest&) { return nResult; });
}

// TrackPopupMenu receives this as the chosen command: 101 makes it post WM_COMMAND with 101, and 0
// acts as a dismissed menu.
void CQVScriptedAnswerer::AnswerPopupMenu(UINT nCommandID)
{
    Answer(QVMODAL_POPUPMENU, [nCommandID](CQVModalRequest&) { return (int)nCommandID; });
}

int CQVScriptedAnswerer::RunModal(CQVModalRequest& request)
{
    // The record is copied before the step can change the request. Its pointers and callable are
    // dropped because the record outlives the objects they refer to.
    CQVModalRequest asked = request;
    asked.m_pWidget = nullptr;
    asked.m_pObject = nullptr;
    asked.m_fnRunReal = nullptr;

    int nResult;
    // A request that does not match is cancelled and counted, but the waiting step stays queued.
    // If the script holds a message box and a file dialog is asked for, that same step still
    // answers the next message box.
    if (m_steps.empty() || (m_steps.front().nKind != QVMODAL_ANY && m_steps.front().nKind != request.m_nKind)) {
        m_nUnexpected++;
        std::fprintf(stderr, "scripted answerer: unexpected %s \"%s\"%s%s; answered %d\n",
                     AfxGetModalKindName(request.m_nKind),
                     (request.m_strText.IsEmpty() ? request.m_strCaption : request.m_strText).GetString(),
                     m_steps.empty() ? "" : ", the script expects a ",
                     m_steps.empty() ? "" : AfxGetModalKindName(m_steps.front().nKind), request.m_nCancelResult);
        nResult = request.m_nCancelResult;
    } else {
        // The step leaves the queue before it runs, since it may itself raise another modal
        // request, which must find the next step at the front.
        Step step = std::move(m_steps.front().fn);
        m_steps.pop_front();
        nResult = step(request);
    }
    // What the step filled in is added to the record afterwards. As the record is stored last, a
    // nested request appears in m_asked before the one that contained it.
    asked.m_strPath = request.m_strPath;
    asked.m_nFilterIndex = request.m_nFilterIndex;
    asked.m_crResult = request.m_crResult;
    m_asked.push_back(std::move(asked));
    return nResult;
}
