// The property sheet over a tab widget, with the protocol of its pages.

#include "fw_propsheet.h"

#include "fw_dlgtemplate_qt.h"
#include "fw_modal.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QDialog>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

// Runs a set of dialog pages as one modal tabbed window with OK, Cancel and Apply. DoModal builds
// the window, shows the start page and waits until EndDialog records a result in FwSheetState. On
// an open sheet, tab clicks and SetActivePage meet in Switch, where the old page may refuse to
// leave, the new one is created on first use, and it may refuse to show. Buttons arrive as
// commands in OnCommand, and OK and Apply go through ApplyAll. Sheet and pages point at each other
// without ownership, and each destructor breaks the link.
IMPLEMENT_DYNAMIC(CPropertyPage, CDialog)
IMPLEMENT_DYNAMIC(CPropertySheet, CWnd)

// ---------------------------------------------------------------------------
// CPropertyPage

CPropertyPage::CPropertyPage() : m_pSheet(nullptr), m_bModified(FALSE), m_bFirstSetActive(TRUE) {}
CPropertyPage::CPropertyPage(UINT nIDTemplate, UINT nIDCaption)
    : CDialog(nIDTemplate), m_pSheet(nullptr), m_bModified(FALSE), m_bFirstSetActive(TRUE)
{
    // With no caption id the caption stays empty, and the title of the page's template takes its
    // place when the sheet is shown.
    if (nIDCaption) m_strCaption.LoadString(nIDCaption);
}
CPropertyPage::~CPropertyPage()
{
    // Pages may be destroyed before their sheet; this keeps the sheet's list free of dangling
    // pointers.
    if (m_pSheet) m_pSheet->RemovePage(this);
}

BOOL CPropertyPage::OnSetActive()
{
    // The first activation follows right after WM_INITDIALOG in MakePage, so the controls are
    // reloaded from the members only on later visits.
    if (m_bFirstSetActive) m_bFirstSetActive = FALSE;
    else UpdateData(FALSE);
    return TRUE;
}
// Returning FALSE when the data does not validate keeps the page in front and also stops OK and
// Apply.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }
BOOL CPropertyPage::OnApply()
{
    OnOK();
    return TRUE;
}
// A page does not close itself: the sheet calls EndDialog once its pages have had their say.
void CPropertyPage::OnOK() {}
void CPropertyPage::OnCancel() { OnReset(); }
void CPropertyPage::OnReset() {}

void CPropertyPage::SetModified(BOOL bChanged)
{
    m_bModified = bChanged;
    // The sheet looks at all pages again, so clearing the flag on one leaves Apply enabled while
    // another is still modified.
    if (m_pSheet) m_pSheet->UpdateApply();
}

// ---------------------------------------------------------------------------
// CPropertySheet

namespace {

// Escape and the close box reach QDialog's own closing methods. These overrides turn them into the
// same WM_COMMAND as the buttons, so pages get their OnCancel and the dialog does not close behind
// the sheet's back.
class FwSheetWidget : public QDialog {
public:
    FwSheetWidget(QWidget* parent) : QDialog(parent) {}
    void reject() override { Command(IDCANCEL); }
    void accept() override { Command(IDOK); }
    void done(int r) override { Command(r == QDialog::Accepted ? IDOK : IDCANCEL); }

private:
    void Command(int nID)
    {
        if (CWnd* p = FwWndFromWidget(this)) FwDispatch(p, WM_COMMAND, MAKEWPARAM((WORD)nID, BN_CLICKED), 0);
    }
};

}  // namespace

struct FwSheetState {
    // Becomes null by itself when the form is deleted, which is how RemovePage knows there is no
    // tab to remove.
    QPointer<QTabWidget> tabs;
    std::vector<QWidget*> tabPages;               // one holder per page
    std::vector<std::unique_ptr<CWnd>> controls;  // buttons and the tab control
    QEventLoop* pLoop = nullptr;
    // Kept apart from the loop, so that an EndDialog called before the loop starts is not lost.
    bool bEnded = false;
    int nResult = IDCANCEL;
    bool bApplyEnabled = false;
};

CPropertySheet::CPropertySheet() : m_psh{0}, m_pParentWnd(nullptr), m_nStartPage(0), m_nActive(-1), m_pState(new FwSheetState) {}
CPropertySheet::CPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh{0}, m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage), m_nActive(-1), m_pState(new FwSheetState)
{
    m_strCaption.LoadString(nIDCaption);
}
CPropertySheet::CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : m_psh{0}, m_strCaption(pszCaption ? pszCaption : ""), m_pParentWnd(pParentWnd), m_nStartPage(iSelectPage),
      m_nActive(-1), m_pState(new FwSheetState)
{
}
CPropertySheet::~CPropertySheet()
{
    if (m_hWnd) DestroyWindow();
    // Pages that outlive the sheet must not call RemovePage on it from their destructors.
    for (CPropertyPage* p : m_pages) p->m_pSheet = nullptr;
    delete m_pState;
}

void CPropertySheet::AddPage(CPropertyPage* pPage)
{
    if (!pPage || GetPageIndex(pPage) >= 0) return;
    pPage->m_pSheet = this;
    m_pages.push_back(pPage);
}

void CPropertySheet::RemovePage(CPropertyPage* pPage)
{
    const int i = GetPageIndex(pPage);
    if (i < 0) return;
    // The page's form sits inside the holder deleted below, so it has to go first.
    if (pPage->m_hWnd) pPage->DestroyForm();
    pPage->m_pSheet = nullptr;
    m_pages.erase(m_pages.begin() + i);
    if (m_pState->tabs && i < (int)m_pState->tabPages.size()) {
        // Removing the current tab makes Qt announce a new one, which would run Switch while the
        // page list and the tab list disagree.
        const QSignalBlocker block(m_pState->tabs.data());
        m_pState->tabs->removeTab(i);
        // removeTab takes the holder out of the tab widget but does not delete it.
        delete m_pState->tabPages[(size_t)i];
        m_pState->tabPages.erase(m_pState->tabPages.begin() + i);
    }
    // Indexes behind the removed page move down: with page 3 active, removing page 1 leaves 2
    // active. Removing the active page leaves none active.
    if (m_nActive == i) m_nActive = -1;
    else if (m_nActive > i) --m_nActive;
}

CPropertyPage* CPropertySheet::GetPage(int nPage) const
{
    return nPage >= 0 && nPage < (int)m_pages.size() ? m_pages[(size_t)nPage] : nullptr;
}
int CPropertySheet::GetPageIndex(CPropertyPage* pPage) const
{
    auto it = std::find(m_pages.begin(), m_pages.end(), pPage);
    return it == m_pages.end() ? -1 : (int)(it - m_pages.begin());
}
CPropertyPage* CPropertySheet::GetActivePage() const
{
    // Before the window exists, the page chosen to open first counts as the active one.
    return GetPage(m_hWnd ? m_nActive : (int)m_nStartPage);
}
int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : (int)m_nStartPage; }

BOOL CPropertySheet::SetActivePage(int nPage)
{
    if (nPage < 0 || nPage >= (int)m_pages.size()) return FALSE;
    if (!m_hWnd) {
        m_nStartPage = (UINT)nPage;
        return TRUE;
    }
    return Switch(nPage);
}
BOOL CPropertySheet::SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }

void CPropertySheet::SetTitle(LPCTSTR lpszText, UINT)
{
    m_strCaption = lpszText ? lpszText : "";
    if (m_hWnd) SetWindowText(m_strCaption);
}

BOOL CPropertySheet::MakePage(int nPage)
{
    CPropertyPage* p = GetPage(nPage);
    if (!p) return FALSE;
    if (p->m_hWnd) return TRUE;
    QWidget* holder = m_pState->tabPages[(size_t)nPage];
    p->m_pParentWnd = this;
    if (!p->CreateFromTemplate(holder, TRUE)) return FALSE;
    holder->layout()->addWidget(FwWidgetOf(p));
    if (p->m_strCaption.IsEmpty()) p->GetWindowText(p->m_strCaption);
    {
        const QSignalBlocker block(m_pState->tabs.data());
        m_pState->tabs->setTabText(nPage, QString::fromUtf8(p->m_strCaption.GetString()));
    }
    // A page object can be shown again by a later DoModal, with a new form, so its first
    // activation has to count as first again.
    p->m_bFirstSetActive = TRUE;
    FwDispatch(p, WM_INITDIALOG, 0, 0);
    // The page's WM_INITDIALOG handler may have destroyed its window.
    return p->m_hWnd != nullptr;
}

BOOL CPropertySheet::Switch(int nTo)
{
    if (nTo == m_nActive) return TRUE;
    if (CPropertyPage* old = GetPage(m_nActive))
        if (old->m_hWnd && !old->OnKillActive()) {
            // On a tab click Qt has already moved to the new tab, so it is moved back; without the
            // blocker that would call Switch again.
            const QSignalBlocker block(m_pState->tabs.data());
            m_pState->tabs->setCurrentIndex(m_nActive);
            return FALSE;
        }
    if (!MakePage(nTo)) return FALSE;
    const int previous = m_nActive;
    // Set before OnSetActive so that a page asking the sheet for the active page gets itself.
    m_nActive = nTo;
    {
        const QSignalBlocker block(m_pState->tabs.data());
        m_pState->tabs->setCurrentIndex(nTo);
    }
    if (!GetPage(nTo)->OnSetActive()) {
        // The page refused to be shown: the one before stays.
        m_nActive = previous;
        const QSignalBlocker block(m_pState->tabs.data());
        // On the first activation there is no previous page (-1) and nothing to go back to;
        // DoModal then tries page 0.
        if (previous >= 0) m_pState->tabs->setCurrentIndex(previous);
        return FALSE;
    }
    return TRUE;
}

BOOL CPropertySheet::ApplyAll()
{
    // The active page may hold edits not yet read from its controls; they are validated before any
    // page applies.
    if (CPropertyPage* a = GetPage(m_nActive))
        if (a->m_hWnd && !a->OnKillActive()) return FALSE;
    for (int i = 0; i < (int)m_pages.size(); i++) {
        CPropertyPage* p = m_pages[(size_t)i];
        if (!p->m_hWnd) continue;  // never shown: writes nothing
        if (!p->OnApply()) {
            // The refusing page is brought forward. If page 1 of three refuses, page 0 has already
            // applied and is marked unmodified, and page 2 has not been asked.
            if (i != m_nActive) Switch(i);
            UpdateApply();
            return FALSE;
        }
        p->m_bModified = FALSE;
    }
    UpdateApply();
    return TRUE;
}

void CPropertySheet::UpdateApply()
{
    bool any = false;
    for (CPropertyPage* p : m_pages) any = any || (p->m_hWnd && p->m_bModified);
    m_pState->bApplyEnabled = any;
    if (CWnd* b = m_hWnd ? GetDlgItem(ID_APPLY_NOW) : nullptr) b->EnableWindow(any);
}

BOOL CPropertySheet::IsApplyEnabled() const { return m_pState->bApplyEnabled; }

BOOL CPropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == BN_CLICKED && (nID == IDOK || nID == IDCANCEL || nID == ID_APPLY_NOW)) {
        if (CWnd::OnCommand(wParam, lParam)) return TRUE;  // the derived sheet's own handler
        if (nID == IDCANCEL) {
            // OnKillActive is not called here, so invalid input cannot keep the user from
            // cancelling.
            for (CPropertyPage* p : m_pages)
                if (p->m_hWnd) p->OnCancel();
            EndDialog(IDCANCEL);
        } else if (ApplyAll() && nID == IDOK) {
            // ApplyAll has run for Apply as well; only OK closes the sheet, and only when no page
            // refused.
            EndDialog(IDOK);
        }
        return TRUE;
    }
    return CWnd::OnCommand(wParam, lParam);
}

void CPropertySheet::EndDialog(int nResult)
{
    m_pState->nResult = nResult;
    m_pState->bEnded = true;
    // The window is merely hidden; DoModal destroys it after the loop has returned, so the handler
    // that called this can finish on live objects.
    if (QWidget* w = FwWidgetOf(this)) w->hide();
    if (m_pState->pLoop) m_pState->pLoop->quit();
}

INT_PTR CPropertySheet::DoModal()
{
    if (m_hWnd || m_pages.empty()) return -1;
    QWidget* parent = m_pParentWnd && FwWidgetOf(m_pParentWnd) ? FwWidgetOf(m_pParentWnd)->window() : nullptr;
    auto* form = new FwSheetWidget(parent);
    auto* column = new QVBoxLayout(form);
    auto* tabs = new QTabWidget(form);
    tabs->setProperty("ctrlId", AFX_IDC_TAB_CONTROL);
    column->addWidget(tabs);
    m_pState->tabs = tabs;
    m_pState->tabPages.clear();
    // Pages are made when first shown, but every tab reads its caption from
    // the start and the sheet has room for its tallest page at once, as the
    // templates give them: a sheet that grows on a tab click, or tabs
    // without text, are not what the user expects.
    QSize room(0, 0);
    for (size_t i = 0; i < m_pages.size(); i++) {
        auto* holder = new QWidget;
        auto* l = new QVBoxLayout(holder);
        l->setContentsMargins(0, 0, 0, 0);
        m_pState->tabPages.push_back(holder);
        QString caption = QString::fromUtf8(m_pages[i]->m_strCaption.GetString());
        FwDialogForm probe = FwBuildDialogForm(m_pages[i]->m_nIDTemplate, nullptr);
        if (probe.form) {
            if (caption.isEmpty()) caption = probe.caption;
            // Width and height grow separately: pages of 300 by 200 and 250 by 400 give room for
            // 300 by 400. The probe form serves for measuring and is deleted at once.
            room = room.expandedTo(probe.form->sizeHint());
            delete probe.form;
        }
        tabs->addTab(holder, caption);
    }
    for (QWidget* holder : m_pState->tabPages) holder->setMinimumSize(room);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), form);
    ok->setProperty("ctrlId", IDOK);
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("取消"), form);
    cancel->setProperty("ctrlId", IDCANCEL);
    auto* apply = new QPushButton(QStringLiteral("应用(&A)"), form);
    apply->setProperty("ctrlId", ID_APPLY_NOW);
    row->addWidget(ok);
    row->addWidget(cancel);
    row->addWidget(apply);
    // Hidden rather than left out, so the code that attaches and enables the button needs no
    // special case.
    if (m_psh.dwFlags & PSH_NOAPPLYNOW) apply->hide();
    column->addLayout(row);

    const QByteArray caption = QByteArray(m_strCaption.GetString());
    CREATESTRUCT cs{};
    cs.lpszName = caption.constData();
    cs.style = (LONG)WS_POPUP;
    cs.hwndParent = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
    // On failure the form is still ours to delete, and its child widgets go with it.
    if (!FwCreateWindow(this, form, cs, kFwGeometry)) {
        delete form;
        return -1;
    }
    m_pState->controls.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{tabs, ok, cancel, apply}) {
        std::unique_ptr<CWnd> c(AfxNewControlFor(w));
        if (AfxAttachControl(c.get(), w, this, w->property("ctrlId").toInt())) m_pState->controls.push_back(std::move(c));
    }
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    // Connected after the tabs were added, as adding the first one changes the current tab. The
    // handle is checked before the sheet is used.
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, [this, h](int i) {
        if (CWnd::FromHandle((HWND)h)) Switch(i);
    });
    m_pState->bEnded = false;
    m_pState->nResult = IDCANCEL;
    m_nActive = -1;
    for (CPropertyPage* p : m_pages) p->m_bModified = FALSE;
    // A start page beyond the end is clamped: 5 with three pages becomes 2. If that page refuses,
    // page 0 is tried.
    if (!Switch(std::min((int)m_nStartPage, (int)m_pages.size() - 1))) Switch(0);
    UpdateApply();
    form->adjustSize();
    FwActivateLayouts(form);

    int nAnswer = IDCANCEL;
    // Creating the first page runs its handlers, which may already have ended or destroyed the
    // sheet; then no loop is started.
    if (CWnd::FromHandle((HWND)h) && !m_pState->bEnded) {
        nAnswer = FwRunModalForm(static_cast<CCmdTarget*>(this), form, 0, m_strCaption, m_pState->pLoop,
                                 m_pState->bEnded, m_pState->nResult);
    }
    const int nResult = m_pState->bEnded ? m_pState->nResult : nAnswer;
    // The page forms live inside the sheet's window and so go before it. The page objects remain,
    // and the caller can still read their members.
    for (CPropertyPage* p : m_pages)
        if (p->m_hWnd) p->DestroyForm();
    DestroyWindow();
    m_pState->controls.clear();
    m_pState->tabPages.clear();
    m_nActive = -1;
    return nResult;
}

CPropertySheet* AfxGetRequestSheet(const CQVModalRequest& request)
{
    if (request.m_nKind != QVMODAL_DIALOG) return nullptr;
    // A void pointer must be cast back to the type it was stored from, and DoModal hands over a
    // CCmdTarget*. The dynamic_cast then gives null for an object that is not a sheet.
    return dynamic_cast<CPropertySheet*>(static_cast<CCmdTarget*>(request.m_pObject));
}
