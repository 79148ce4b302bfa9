// CDialog over a form built from its template, with its own modal loop.

#include "fw_dialog.h"

#include "fw_dlgtemplate_qt.h"
#include "fw_gdi_qt.h"
#include "fw_modal.h"
#include "fw_wnd_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <cstdio>
#include <memory>

// Builds a dialog's form from its template, attaches a control object to each control it can, and
// sends WM_INITDIALOG before the form is shown. Create leaves the form open and returns, while
// DoModal hands it to the modal runner and destroys it afterwards. Closing by Qt's own means is
// turned into IDOK or IDCANCEL commands, which reach OnOK and OnCancel unless a derived class
// handles them. Both end in EndDialog, which stores the result in the shared FwDialogState, hides
// the form and stops the loop that DoModal waits in.
IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

namespace {

// The root of every template: Qt's own closing (Esc, the close box,
// accept/reject) becomes the dialog's IDCANCEL, so only EndDialog closes.
class FwDialogWidget : public QDialog {
public:
    explicit FwDialogWidget(QWidget* parent) : QDialog(parent) {}
    // QDialog's own version is not called, here or in the two below, so the form stays open when
    // the command's handler does not end the dialog.
    void reject() override { Command(IDCANCEL); }
    void accept() override { Command(IDOK); }
    void done(int r) override { Command(r == QDialog::Accepted ? IDOK : IDCANCEL); }

private:
    void Command(int nID)
    {
        // Sends what a click on the button with this ID would send. A form with no CWnd attached
        // ignores the request.
        if (CWnd* p = FwWndFromWidget(this)) FwDispatch(p, WM_COMMAND, MAKEWPARAM((WORD)nID, BN_CLICKED), 0);
    }
};

// Has to run before a form is built, so that a template's QDialog root becomes an FwDialogWidget.
void RegisterRoot()
{
    static bool done = false;
    if (done) return;
    done = true;
    FwRegisterDialogWidgetClass("QDialog", [](QWidget* parent) -> QWidget* { return new FwDialogWidget(parent); });
}

// Whether the class's own message maps handle WM_PAINT (then the form shows
// the client image the handler draws, under its controls).
bool HandlesPaint(const CCmdTarget* p)
{
    // Goes from the most derived map through its bases, so a handler inherited from an
    // intermediate dialog class counts too.
    for (const AFX_MSGMAP* m = p->GetMessageMap(); m; m = m->pfnGetBaseMap ? m->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* e = m->lpEntries; e && e->nSig != AfxSig_end; ++e)
            if (e->nMessage == WM_PAINT) return true;
    }
    return false;
}

// Paints the form from its window's client image in place of Qt's own painting. It keeps the
// handle and not the CWnd pointer, so a paint event that arrives after the window has gone finds
// no object and falls back to Qt.
class PaintFilter : public QObject {
public:
    PaintFilter(QObject* parent, UINT_PTR h) : QObject(parent), m_h(h) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        CWnd* p = CWnd::FromHandle((HWND)m_h);
        if (!p) return false;
        auto* w = static_cast<QWidget*>(o);
        FwWndData* d = p->FwData();
        // An outdated image is first covered with the form's background colour, so old pixels do
        // not show where nothing new is drawn.
        if (!d->imageValid)
            if (CClientImage* img = p->GetClientImage()) FwQImage(img).fill(w->palette().color(QPalette::Window));
        d->Paint(w);
        // Stops Qt from painting the form over the image. The controls get paint events of their
        // own and are not affected.
        return true;
    }

private:
    UINT_PTR m_h;
};

}  // namespace

struct FwDialogState {
    std::vector<std::unique_ptr<CWnd>> controls;  // the control objects the dialog attached
    std::vector<std::pair<int, QWidget*>> order;  // controls in template order
    // Points to a loop on the stack of FwRunModalForm and is set only while that loop runs.
    QEventLoop* pLoop = nullptr;
    bool bModal = false;
    bool bEnded = false;
    int nResult = -1;
};

CDialog::CDialog() : m_nIDHelp(0), m_nIDTemplate(0), m_pParentWnd(nullptr), m_pState(new FwDialogState) {}
CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : m_nIDHelp(nIDTemplate), m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd), m_pState(new FwDialogState)
{
}
CDialog::~CDialog()
{
    // Comes before the delete, because DestroyForm still empties the lists in m_pState.
    DestroyForm();
    delete m_pState;
}

void CDialog::DestroyForm()
{
    if (m_hWnd) DestroyWindow();
    // After the window: the controls' windows went with it.
    m_pState->controls.clear();
    m_pState->order.clear();
}

// Leaves the dialog with its window and controls but not yet shown; the callers send WM_INITDIALOG
// themselves. On failure there is no window and the dialog can be tried again.
BOOL CDialog::CreateFromTemplate(void* pParentWidget, BOOL bChild)
{
    if (m_hWnd) return FALSE;
    m_pState->controls.clear();  // windowless ones of an earlier run
    m_pState->order.clear();
    RegisterRoot();
    QString error;
    FwDialogForm f = FwBuildDialogForm(m_nIDTemplate, static_cast<QWidget*>(pParentWidget), &error);
    if (!f.form) {
        std::fprintf(stderr, "dialog template %u: %s\n", m_nIDTemplate, error.toUtf8().constData());
        return FALSE;
    }
    QWidget* form = f.form;
    if (!bChild) form->setWindowFlag(Qt::Dialog, true);
    else if (form->isWindow()) form->setWindowFlags(Qt::Widget);  // a page inside its sheet
    // Must outlive FwCreateWindow, since cs.lpszName points into these bytes.
    const QByteArray caption = f.caption.toUtf8();
    CREATESTRUCT cs{};
    cs.lpszName = caption.constData();
    cs.style = (LONG)(bChild ? WS_CHILD : WS_POPUP);
    cs.hwndParent = (bChild || m_pParentWnd) && m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    cs.hMenu = (HMENU)(UINT_PTR)m_nIDTemplate;
    if (!FwCreateWindow(this, form, cs, kFwGeometry)) {
        // The window was not made, so the form is still this function's to delete.
        delete form;
        return FALSE;
    }
    if (HandlesPaint(this)) {
        FwData()->wantsImage = true;
        // The form is the filter's parent and deletes it along with itself.
        form->installEventFilter(new PaintFilter(form, (UINT_PTR)m_hWnd));
    }
    m_pState->order = f.controls;
    for (auto& c : f.controls) {
        std::unique_ptr<CWnd> p(AfxNewControlFor(c.second));
        // An object that cannot be attached is dropped here by its unique_ptr, and the rest of the
        // template goes on.
        if (!AfxAttachControl(p.get(), c.second, this, c.first)) continue;
        if (c.second->property("ownerDraw").toBool())
            if (auto* pCombo = dynamic_cast<CComboBox*>(p.get())) pCombo->SetOwnerDraw(TRUE);
        // The dialog owns the object from here until DestroyForm, or until AttachControl puts a
        // member object in its place.
        m_pState->controls.push_back(std::move(p));
        // OK is the default button, as DEFPUSHBUTTON makes it.
        if (c.first == IDOK)
            if (auto* b = qobject_cast<QPushButton*>(c.second)) b->setDefault(true);
    }
    // Sizes and lays out the form now, so WM_INITDIALOG handlers already see the controls in their
    // places.
    form->adjustSize();
    FwActivateLayouts(form);
    return TRUE;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    if (m_hWnd) return FALSE;
    m_nIDTemplate = nIDTemplate;
    // A help ID that was set earlier is kept.
    if (!m_nIDHelp) m_nIDHelp = nIDTemplate;
    m_pParentWnd = pParentWnd;
    QWidget* parent = pParentWnd && FwWidgetOf(pParentWnd) ? FwWidgetOf(pParentWnd)->window() : nullptr;
    if (!CreateFromTemplate(parent, FALSE)) return FALSE;
    m_pState->bModal = false;
    m_pState->bEnded = false;
    // Kept in a local because the WM_INITDIALOG handler may destroy the window; the lookup below
    // then finds nothing and Create fails without showing the form.
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    FwDispatch(this, WM_INITDIALOG, 0, 0);
    if (!CWnd::FromHandle((HWND)h)) return FALSE;
    if (QWidget* w = FwWidgetOf(this)) w->show();
    return TRUE;
}

// Wraps a form in a modal request and returns the runner's answer. loop, ended and result are the
// caller's own variables, held by reference, so they must live until AfxRunModal returns;
// EndDialog changes them while the form is up.
int FwRunModalForm(CCmdTarget* pObject, QWidget* form, UINT nID, const CString& caption, QEventLoop*& loop,
                   const bool& ended, const int& result)
{
    // Turns null when the form is deleted, so the callback can tell that there is nothing left to
    // show.
    QPointer<QWidget> pForm(form);
    CQVModalRequest request(QVMODAL_DIALOG);
    request.m_nID = nID;
    request.m_pWidget = form;
    request.m_pObject = pObject;
    request.m_strCaption = caption;
    request.m_nCancelResult = IDCANCEL;
    request.m_fnRunReal = [pForm, &loop, &ended, &result]() -> int {
        if (!pForm) return result;
        pForm->setWindowModality(Qt::ApplicationModal);
        pForm->show();
        // Showing the form can already run code that ends the dialog. A quit before exec has no
        // effect, so the loop must not be entered then.
        if (!ended) {
            QEventLoop local;
            loop = &local;
            // A form deleted from under the loop would otherwise leave it waiting for an EndDialog
            // that never comes.
            QObject::connect(pForm.data(), &QObject::destroyed, &local, &QEventLoop::quit);
            local.exec();
            // The local loop is about to go, and a later EndDialog must not reach it.
            loop = nullptr;
        }
        return result;
    };
    return AfxRunModal(request);
}

// Returns -1 when the dialog already has a window or its template cannot be built, otherwise the
// result of EndDialog or the runner's answer.
INT_PTR CDialog::DoModal()
{
    if (m_hWnd) return -1;
    QWidget* parent = m_pParentWnd && FwWidgetOf(m_pParentWnd) ? FwWidgetOf(m_pParentWnd)->window() : nullptr;
    if (!CreateFromTemplate(parent, FALSE)) return -1;
    m_pState->bModal = true;
    m_pState->bEnded = false;
    m_pState->nResult = IDCANCEL;
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    FwDispatch(this, WM_INITDIALOG, 0, 0);
    int nAnswer = m_pState->nResult;
    // A WM_INITDIALOG handler may call EndDialog or destroy the window; the form is then never
    // shown, and the result is the one given to EndDialog, or IDCANCEL.
    if (CWnd::FromHandle((HWND)h) && !m_pState->bEnded) {
        CString caption;
        GetWindowText(caption);
        nAnswer = FwRunModalForm(static_cast<CCmdTarget*>(this), FwWidgetOf(this), m_nIDTemplate, caption,
                                 m_pState->pLoop, m_pState->bEnded, m_pState->nResult);
    }
    // A result set through EndDialog wins over the answer of the modal runner.
    const int nResult = m_pState->bEnded ? m_pState->nResult : nAnswer;
    m_pState->bModal = false;
    // Only the window and the control objects go. Members filled by the exchange stay, so the
    // caller can read them after DoModal.
    DestroyForm();
    return nResult;
}

// Hides the form but does not destroy it, so the handler that calls this can still use the
// controls. DoModal destroys it after the loop; a dialog made with Create keeps its hidden window
// until it is destroyed separately.
void CDialog::EndDialog(int nResult)
{
    m_pState->nResult = nResult;
    m_pState->bEnded = true;
    if (QWidget* w = FwWidgetOf(this)) w->hide();
    if (m_pState->pLoop) m_pState->pLoop->quit();
}

BOOL CDialog::IsModal() const { return m_pState->bModal; }

BOOL CDialog::OnInitDialog()
{
    // This first exchange also attaches DDX_Control members, so a derived class must call this
    // version before it uses them.
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    // A refused value keeps the dialog open, with the focus already back on the faulty control.
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

// Reads nothing from the controls, so the members keep the values of the last exchange.
void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

LRESULT CDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        LRESULT r = 0;
        // A message-map entry for WM_INITDIALOG takes precedence, and OnInitDialog is then not
        // called from here.
        if (OnWndMsg(message, wParam, lParam, &r)) return r;
        return OnInitDialog();
    }
    if (message == WM_CLOSE) {
        LRESULT r = 0;
        if (!OnWndMsg(message, wParam, lParam, &r)) OnCancel();
        // CWnd does not see WM_CLOSE, so whether the dialog closes is up to the handler or
        // OnCancel.
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void CDialog::SetDlgItemText(int nID, LPCTSTR lpszString)
{
    if (CWnd* p = GetDlgItem(nID)) p->SetWindowText(lpszString);
}
int CDialog::GetDlgItemText(int nID, CString& rString) const
{
    // Emptied first, so a missing control gives an empty string and length 0.
    rString.Empty();
    if (CWnd* p = GetDlgItem(nID)) p->GetWindowText(rString);
    return (int)rString.GetLength();
}
int CDialog::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const
{
    CWnd* p = GetDlgItem(nID);
    if (!p) {
        // Ends the buffer even without a control, so the caller does not read old contents.
        if (lpStr && nMaxCount > 0) *lpStr = 0;
        return 0;
    }
    return p->GetWindowText(lpStr, nMaxCount);
}
void CDialog::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned)
{
    CString s;
    // The same 32 bits are shown either way: 4294967295 appears as -1 when bSigned is set.
    s.Format(bSigned ? "%d" : "%u", nValue);
    SetDlgItemText(nID, s);
}
UINT CDialog::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const
{
    CString s;
    GetDlgItemText(nID, s);
    long long v = 0;
    const BOOL ok = bSigned ? AfxParseStrictInteger(s, INT32_MIN, INT32_MAX, &v)
                            : AfxParseStrictInteger(s, 0, UINT32_MAX, &v);
    if (lpTrans) *lpTrans = ok;
    // A return of 0 can mean the number 0 or unreadable text; only lpTrans tells them apart. A
    // signed -1 comes back as 4294967295 and has to be cast to int.
    return ok ? (UINT)v : 0;
}
void CDialog::CheckDlgButton(int nIDButton, UINT nCheck)
{
    // The cast skips missing controls and those that are not buttons, so CheckRadioButton can run
    // over gaps in its ID range.
    if (auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton))) b->SetCheck((int)nCheck);
}
UINT CDialog::IsDlgButtonChecked(int nIDButton) const
{
    auto* b = dynamic_cast<CButton*>(GetDlgItem(nIDButton));
    return b ? (UINT)b->GetCheck() : 0;
}
void CDialog::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; id++)
        if (id != nIDCheckButton) CheckDlgButton(id, BST_UNCHECKED);
    // Done outside the loop, so the button is checked even if its ID lies outside the range.
    CheckDlgButton(nIDCheckButton, BST_CHECKED);
}
int CDialog::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton)
{
    for (int id = nIDFirstButton; id <= nIDLastButton; id++)
        if (IsDlgButtonChecked(id)) return id;
    // No button in the range is checked; 0 therefore cannot serve as a radio button's ID here.
    return 0;
}
void CDialog::GotoDlgCtrl(CWnd* pWndCtrl)
{
    if (!pWndCtrl) return;
    pWndCtrl->SetFocus();
    // Selects the old text, so that typing replaces it.
    if (auto* e = qobject_cast<QLineEdit*>(FwWidgetOf(pWndCtrl))) e->selectAll();
}

// Puts rControl in place of the object the dialog made for control nID. That object is deleted, so
// a pointer taken earlier from GetDlgItem must not be used afterwards.
BOOL CDialog::AttachControl(UINT nID, CWnd& rControl)
{
    // A repeated call succeeds only when rControl already sits on this control's widget.
    if (rControl.m_hWnd) return FwWidgetOf(&rControl) == FwWidgetOf(GetDlgItem((int)nID));
    CWnd* pOld = GetDlgItem((int)nID);
    QWidget* w = FwWidgetOf(pOld);
    if (!w) return FALSE;
    // The attached object leaves first (its window goes, its widget stays).
    for (auto it = m_pState->controls.begin(); it != m_pState->controls.end(); ++it)
        if (it->get() == pOld) {
            // The widget must be released before rControl can attach to it below.
            pOld->DestroyWindow();
            m_pState->controls.erase(it);
            break;
        }
    if (!AfxAttachControl(&rControl, w, this, (int)nID)) return FALSE;
    // Owner drawing was switched on for the object just removed, so it is set again on its
    // replacement.
    if (w->property("ownerDraw").toBool())
        if (auto* pCombo = dynamic_cast<CComboBox*>(&rControl)) pCombo->SetOwnerDraw(TRUE);
    return TRUE;
}

CDialog* AfxGetRequestDialog(const CQVModalRequest& request)
{
    if (request.m_nKind != QVMODAL_DIALOG) return nullptr;
    // The pointer was stored as a CCmdTarget and is cast back to that type first. The dynamic_cast
    // then gives null for an object that is not a CDialog.
    return dynamic_cast<CDialog*>(static_cast<CCmdTarget*>(request.m_pObject));
}

// Empty defaults for a derived dialog to override when it draws or measures controls itself.
void CDialog::OnDrawItem(int, LPDRAWITEMSTRUCT) {}
void CDialog::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {}

BOOL CDialog::OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
                                 LRESULT* pResult)
{
    // Handles the two signatures whose handlers take an owner-draw record: wParam is passed as the
    // int argument and lParam as the pointer to the record. The other signatures are left to CWnd.
    switch (pEntry->nSig) {
    case AfxSig_viD:
        (this->*AfxPmsgAs<AFX_PMSG_viD>(pEntry->pfn))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
        if (pResult) *pResult = TRUE;
        return TRUE;
    case AfxSig_viM:
        (this->*AfxPmsgAs<AFX_PMSG_viM>(pEntry->pfn))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
        if (pResult) *pResult = TRUE;
        return TRUE;
    default:
        return CWnd::OnDispatchMsgEntry(pEntry, message, wParam, lParam, pResult);
    }
}
