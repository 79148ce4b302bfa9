// The application object's event loop, idle processing, document templates,
// file commands, cursors and icons.

#include "fw_winapp.h"

#include "fw_dlgs.h"
#include "fw_doctempl.h"
#include "fw_document.h"
#include "fw_frame.h"
#include "fw_view.h"
#include "fw_wnd.h"
#include "fw_wnd_qt.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace {

// Watches the events of the loop: an event that is not idle-neutral asks for
// one burst of idle processing, which runs when the queue has drained.
class IdleWatch : public QObject {
public:
    bool pending = false;
    bool running = false;
    QPoint lastMove{-100000, -100000};

    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::InputMethod:
        case QEvent::Shortcut:
        case QEvent::Close:
        case QEvent::WindowActivate:
            if (!running) pending = true;
            break;
        case QEvent::MouseMove: {
            // A synthetic move at the same position (tooltips) is no input.
            const QPoint g = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
            if (g != lastMove && !running) pending = true;
            lastMove = g;
            break;
        }
        case QEvent::Timer:
            // WM_TIMER of a window counts; the layer's and Qt's own timers do not.
            if (!running && o->property("fwWindowTimer").toBool()) pending = true;
            break;
        default:
            // Posted window messages arrive as user event types.
            if (!running && e->type() >= QEvent::User && e->type() <= QEvent::MaxUser) pending = true;
            break;
        }
        return false;
    }
};

QPointer<IdleWatch> g_idle;

}  // namespace

void CWinApp::FwRequestIdle()
{
    if (!g_idle) return;
    // Asked for during a burst (a view marked by an idle handler), the
    // request is kept: the loop goes round once more and runs the next one.
    g_idle->pending = true;
    // A loop already asleep goes round once more, so the burst runs.
    if (QAbstractEventDispatcher* disp = QAbstractEventDispatcher::instance()) disp->wakeUp();
}

int CWinApp::Run()
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (!app) return ExitInstance();
    app->setQuitOnLastWindowClosed(false);
    if (!g_idle) {
        g_idle = new IdleWatch;
        app->installEventFilter(g_idle);
        QAbstractEventDispatcher* disp = QAbstractEventDispatcher::instance(app->thread());
        QObject::connect(disp, &QAbstractEventDispatcher::aboutToBlock, g_idle, [] {
            CWinApp* pApp = AfxGetApp();
            if (!pApp || !g_idle || !g_idle->pending || g_idle->running) return;
            g_idle->pending = false;
            g_idle->running = true;
            pApp->FwRunIdleBurst();
            if (g_idle) g_idle->running = false;
        });
        g_idle->pending = true;  // the first drain updates the bars once
    }
    QCoreApplication::exec();
    return ExitInstance();
}

void CWinApp::FwRunIdleBurst()
{
    m_nIdleBursts++;
    // Pictures first: the bars' updates below may read what a view shows.
    CView::FwFlushDirtyViews();
    for (LONG n = 0; n < 16 && OnIdle(n); n++) {
    }
}

BOOL CWinApp::OnIdle(LONG lCount)
{
    if (lCount != 0) return FALSE;
    if (auto* f = dynamic_cast<CFrameWnd*>(m_pMainWnd)) {
        f->OnIdleUpdateCmdUI();
        if (auto* mdi = dynamic_cast<CMDIFrameWnd*>(m_pMainWnd)) {
            for (int i = 0; i < mdi->FwGetChildCount(); i++)
                if (CMDIChildWnd* c = mdi->FwGetChild(i)) c->OnIdleUpdateCmdUI();
        }
    }
    POSITION tpos = GetFirstDocTemplatePosition();
    while (tpos) {
        CDocTemplate* t = GetNextDocTemplate(tpos);
        POSITION dpos = t->GetFirstDocPosition();
        while (dpos) t->GetNextDoc(dpos)->OnIdle();
    }
    return FALSE;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate) return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}
POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }
int CWinApp::FwGetDocTemplateCount() const { return (int)m_templateList.GetCount(); }

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName) return nullptr;
    CDocTemplate* pBest = nullptr;
    CDocTemplate::Confidence best = CDocTemplate::noAttempt;
    CDocument* pOpen = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        const CDocTemplate::Confidence c = t->MatchDocType(lpszFileName, pMatch);
        if (c > best) {
            best = c;
            pBest = t;
            if (c == CDocTemplate::yesAlreadyOpen) pOpen = pMatch;
        }
    }
    if (pOpen) {
        if (CFrameWnd* f = pOpen->FwGetFirstFrame()) f->ActivateFrame();
        return pOpen;
    }
    if (!pBest) return nullptr;
    return pBest->OpenDocumentFile(lpszFileName, TRUE);
}

BOOL CWinApp::SaveAllModified()
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        if (!GetNextDocTemplate(pos)->SaveAllModified()) return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

namespace {

// Asks which of several document types a new document is to be; NULL when
// the choice is cancelled. The answer is the list's current row.
CDocTemplate* ChooseNewTemplate(const std::vector<CDocTemplate*>& templates, const std::vector<CString>& names)
{
    CQVModalRequest request(QVMODAL_DIALOG);
    request.m_nID = AFX_IDD_NEWTYPEDLG;
    request.m_strCaption = "新建";
    for (const CString& name : names) request.m_strText += name + "\n";
    request.m_nCancelResult = IDCANCEL;

    std::unique_ptr<QDialog> dlg;
    QListWidget* pList = nullptr;
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        dlg = std::make_unique<QDialog>(QApplication::activeWindow());
        dlg->setWindowTitle(QString::fromUtf8(request.m_strCaption.GetString()));
        auto* layout = new QVBoxLayout(dlg.get());
        pList = new QListWidget(dlg.get());
        for (const CString& name : names) pList->addItem(QString::fromUtf8(name.GetString()));
        pList->setCurrentRow(0);
        layout->addWidget(pList);
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dlg.get());
        layout->addWidget(buttons);
        QDialog* pDlg = dlg.get();
        QObject::connect(buttons, &QDialogButtonBox::accepted, pDlg, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, pDlg, &QDialog::reject);
        QObject::connect(pList, &QListWidget::itemDoubleClicked, pDlg, &QDialog::accept);
        request.m_pWidget = pDlg;
        request.m_fnRunReal = [pDlg]() { return pDlg->exec() == QDialog::Accepted ? IDOK : IDCANCEL; };
    }
    if (AfxRunModal(request) != IDOK) return nullptr;
    const int row = pList ? pList->currentRow() : 0;
    return row >= 0 && row < (int)templates.size() ? templates[(size_t)row] : nullptr;
}

} // namespace

void CWinApp::OnFileNew()
{
    // The types a user can make new, by the names their templates give.
    std::vector<CDocTemplate*> templates;
    std::vector<CString> names;
    for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CString name;
        if (t->GetDocString(name, CDocTemplate::fileNewName) && !name.IsEmpty()) {
            templates.push_back(t);
            names.push_back(name);
        }
    }
    if (templates.empty()) {
        // No template names itself: the first one, as with a single type.
        POSITION pos = GetFirstDocTemplatePosition();
        if (!pos) return;
        templates.push_back(GetNextDocTemplate(pos));
    }
    CDocTemplate* pTemplate = templates.size() == 1 ? templates[0] : ChooseNewTemplate(templates, names);
    if (pTemplate) pTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CWinApp::OnFileOpen()
{
    // One filter per template, then all files.
    std::string filter;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* t = GetNextDocTemplate(pos);
        CString name, ext;
        if (t->GetDocString(name, CDocTemplate::filterName) && t->GetDocString(ext, CDocTemplate::filterExt) &&
            !ext.IsEmpty()) {
            std::string e = ext.str();
            if (!e.empty() && e[0] == '.') e = "*" + e;
            filter += name.str() + "|" + e + "|";
        }
    }
    filter += "*.*|*.*||";
    CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter.c_str());
    if (dlg.DoModal() != IDOK) return;
    OpenDocumentFile(dlg.GetPathName());
}

void CWinApp::OnAppExit()
{
    if (m_pMainWnd) m_pMainWnd->SendMessage(WM_CLOSE);
}

HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return AfxLoadCursor(nIDResource); }
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const { return ::LoadCursor(nullptr, lpszResourceName); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const { return AfxLoadIcon(nIDResource); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
void CWinApp::DoWaitCursor(int nCode) { AfxDoWaitCursor(nCode); }
