#pragma once
// The modal answerer: the one interface through which every modal loop goes.
//
// Message boxes, DoModal dialogs, the file and colour dialogs and popup
// menus describe what they ask in a CQVModalRequest and hand it to the
// installed answerer instead of running a modal loop themselves. The
// program's answerer runs the real loop (request.RunReal()); a test installs
// a CQVScriptedAnswerer that answers from its script, or that drives the
// real widget and then runs the real loop. So every modal question of the
// system can be answered headless.

#include "fw_msgbox.h"
#include "fw_string.h"
#include "fw_types.h"

#include <deque>
#include <functional>
#include <vector>

#include "fw_export.h"

enum QVModalKind : int {
    QVMODAL_ANY = 0,          // (scripts only) a step that answers any kind
    QVMODAL_MESSAGEBOX = 1,
    QVMODAL_FILEDIALOG = 2,
    QVMODAL_COLORDIALOG = 3,
    QVMODAL_DIALOG = 4,       // a CDialog or property sheet's DoModal
    QVMODAL_POPUPMENU = 5,    // TrackPopupMenu; the answer is the command id (0: none)
    QVMODAL_COLORPOPUP = 6,   // the kit's colour palette; the answer is a BCGCOLOR_CHOSE_ code
    QVMODAL_PRINTDIALOG = 7,  // the print dialog (m_pObject the CPrintInfo*); IDOK prints
    QVMODAL_PRINTPREVIEW = 8, // the preview window (m_pObject the CPrintInfo*, its pages made)
};

FW_API const char* AfxGetModalKindName(QVModalKind nKind);

class FW_API CQVModalRequest {
public:
    explicit CQVModalRequest(QVModalKind nKind);

    QVModalKind m_nKind;

    // The question (the fields of its kind are filled).
    CString m_strCaption;     // title of the box or dialog
    CString m_strText;        // message box text
    UINT m_nType;             // message box: MB_ type
    UINT m_nID;               // dialog or menu id; a message box's help id
    BOOL m_bOpenFileDialog;   // file dialog: open (TRUE) or save
    CString m_strFilter;      // file dialog: the framework's "a|b||" form
    CString m_strDefExt;      // file dialog: default extension, without the dot
    CString m_strFileName;    // file dialog: the initial file name
    CString m_strInitialDir;  // file dialog: the initial folder
    DWORD m_dwFlags;          // OFN_ or CC_ flags
    COLORREF m_crInitial;     // colour dialog
    void* m_pObject;          // the framework object asking (CFileDialog*, CColorDialog*, CDialog* ...)
    void* m_pWidget;          // the Qt widget the real loop shows (a QWidget*), or NULL
    int m_nCancelResult;      // what closing without a choice answers

    // The answer beside the result (filled by the answerer or the real loop).
    CString m_strPath;        // file dialog: the chosen file
    int m_nFilterIndex;       // file dialog: 1-based index of the chosen filter
    COLORREF m_crResult;      // colour dialog: the chosen colour

    // Runs the real modal loop and answers its result (m_nCancelResult when
    // the request has no real loop).
    int RunReal();
    std::function<int()> m_fnRunReal;  // set by the layer
};

class FW_API CQVModalAnswerer {
public:
    virtual ~CQVModalAnswerer();
    // Answers one modal question: the result the loop would have ended with
    // (IDOK, IDCANCEL, IDYES ..., or a menu command id), with the answer
    // fields of the request filled.
    virtual int RunModal(CQVModalRequest& request) = 0;
};

// The program's answerer: runs the real loop. Under the offscreen platform
// nobody could answer a real loop, so it reports the request on stderr and
// answers m_nCancelResult instead of hanging.
class FW_API CQVRealModalAnswerer : public CQVModalAnswerer {
public:
    int RunModal(CQVModalRequest& request) override;
};

// Installs pAnswerer (NULL: the real answerer) and answers the one it
// replaces. Not owned.
FW_API CQVModalAnswerer* AfxSetModalAnswerer(CQVModalAnswerer* pAnswerer);
FW_API CQVModalAnswerer* AfxGetModalAnswerer();
// What every modal loop of the layer calls.
FW_API int AfxRunModal(CQVModalRequest& request);

class CQVModalAnswererScope {
public:
    explicit CQVModalAnswererScope(CQVModalAnswerer* pAnswerer) : m_pPrevious(AfxSetModalAnswerer(pAnswerer)) {}
    ~CQVModalAnswererScope() { AfxSetModalAnswerer(m_pPrevious); }
    CQVModalAnswererScope(const CQVModalAnswererScope&) = delete;
    CQVModalAnswererScope& operator=(const CQVModalAnswererScope&) = delete;

private:
    CQVModalAnswerer* m_pPrevious;
};

// The test double: answers each modal question with the next step of its
// script. A step names the kind it expects; a question of another kind, or
// one that comes when the script is used up, is counted as unexpected and
// answered with its m_nCancelResult (the step stays for the next question).
class FW_API CQVScriptedAnswerer : public CQVModalAnswerer {
public:
    typedef std::function<int(CQVModalRequest&)> Step;

    CQVScriptedAnswerer();
    ~CQVScriptedAnswerer() override;

    void AnswerMessageBox(int nResult);
    void AnswerFileDialog(int nResult, const char* pszPath = nullptr, int nFilterIndex = 0);
    void AnswerColorDialog(int nResult, COLORREF crColor = 0);
    void AnswerDialog(int nResult);
    void AnswerPopupMenu(UINT nCommandID);
    // A step that inspects or drives the request (its widget too) and
    // answers; it may call request.RunReal().
    void Answer(QVModalKind nKind, Step step);

    int RunModal(CQVModalRequest& request) override;

    int GetPendingCount() const { return (int)m_steps.size(); }
    BOOL IsFinished() const { return m_steps.empty(); }
    int GetUnexpectedCount() const { return m_nUnexpected; }
    // Every question asked, in order (widget, object and real loop cleared).
    int GetAskedCount() const { return (int)m_asked.size(); }
    const CQVModalRequest& GetAsked(int nIndex) const { return m_asked.at((size_t)nIndex); }
    const CQVModalRequest* GetLastAsked() const { return m_asked.empty() ? nullptr : &m_asked.back(); }

private:
    struct ScriptStep {
        QVModalKind nKind;
        Step fn;
    };
    std::deque<ScriptStep> m_steps;
    std::vector<CQVModalRequest> m_asked;
    int m_nUnexpected;
};
