// The standard controls over Qt widgets, their notifications and the user
// steps tests drive them with.

#include "fw_controls.h"

#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"

#include "fw_gdi.h"
#include "fw_gdi_qt.h"
#include "fw_wnd_qt.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <cstring>

// Puts the MFC-style standard controls on top of Qt widgets. Each method finds its widget anew
// through As and returns an error value or does nothing when the widget has another class. Both
// created and existing widgets go through AfxAttachControl, which makes the window, routes its
// text to the widget and connects the Qt signals; a user's action then runs from signal to Notify
// to WM_COMMAND at the parent. Methods called by the program block signals where a change could
// notify, while the AfxUser functions leave them on and so take the user's path. Owner-drawn combo
// boxes add a delegate for the list rows and an event filter for the closed box.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

namespace {

// Text crosses into Qt as UTF-8, and a null pointer counts as an empty string.
QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

// Null for a null object and for a widget of another class, so a caller needs just the one test
// before using the result.
template <class W>
W* As(const CWnd* p)
{
    return p ? qobject_cast<W*>(FwWidgetOf(p)) : nullptr;
}

// WM_COMMAND to the control's parent, as the thread's current message.
void Notify(QWidget* w, UINT code)
{
    // Does nothing unless the widget has a CWnd and that has a parent. The ID goes in the low word
    // and the code in the high word: control 5 with EN_CHANGE (0x0300) gives 0x03000005.
    CWnd* pCtl = FwWndFromWidget(w);
    if (!pCtl) return;
    CWnd* pParent = pCtl->GetParent();
    if (!pParent) return;
    FwDispatch(pParent, WM_COMMAND, MAKEWPARAM((WORD)pCtl->GetDlgCtrlID(), (WORD)code), (LPARAM)pCtl->m_hWnd);
}

// Turns the loss of focus, which QLineEdit has no plain signal for, into a notification. The
// watched widget is also the parent object, so the filter is deleted with it.
class FocusWatch : public QObject {
public:
    FocusWatch(QObject* parent, UINT code) : QObject(parent), m_code(code) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) Notify(static_cast<QWidget*>(o), m_code);
        // False lets the widget handle the event too; otherwise the edit would miss its own focus
        // change.
        return false;
    }

private:
    UINT m_code;
};

// The signals of a control widget become its notifications (once per widget).
void ConnectNotifications(QWidget* w)
{
    // The mark stays on the widget, so attaching another object to it later does not connect the
    // signals twice and double each notification.
    if (w->property("fwNotify").toBool()) return;
    w->setProperty("fwNotify", true);
    // The handlers hold the widget and not its CWnd. Notify looks the object up at each signal, so
    // the notification comes from whichever object is attached by then.
    QPointer<QWidget> pw(w);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        QObject::connect(b, &QAbstractButton::clicked, b, [pw] {
            if (pw) Notify(pw, BN_CLICKED);
        });
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textEdited follows editing and not setText, so text set by the program raises no
        // EN_CHANGE.
        QObject::connect(e, &QLineEdit::textEdited, e, [pw] {
            if (pw) Notify(pw, EN_CHANGE);
        });
        e->installEventFilter(new FocusWatch(e, EN_KILLFOCUS));
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        // activated reports the user's choice, even of the item already current, and is silent for
        // setCurrentIndex.
        QObject::connect(c, QOverload<int>::of(&QComboBox::activated), c, [pw] {
            if (pw) Notify(pw, CBN_SELCHANGE);
        });
        // The line edit is looked up here once, so a combo box has to be editable before it is
        // attached; CComboBox::Create keeps that order.
        if (c->isEditable() && c->lineEdit())
            QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [pw] {
                if (pw) Notify(pw, CBN_EDITCHANGE);
            });
    } else if (auto* l = qobject_cast<QListWidget*>(w)) {
        // Unlike the combo box's activated, this signal also follows changes made by code. The
        // CListBox methods that can move the current row block signals for that reason.
        QObject::connect(l, &QListWidget::currentRowChanged, l, [pw] {
            if (pw) Notify(pw, LBN_SELCHANGE);
        });
        QObject::connect(l, &QListWidget::itemDoubleClicked, l, [pw] {
            if (pw) Notify(pw, LBN_DBLCLK);
        });
    }
}

// The text of a control lives in its widget.
void HookText(CWnd* pWnd, QWidget* w)
{
    // Both functions are stored in the window's data and may be called after the widget is gone,
    // so they hold a QPointer: setting then does nothing and getting yields an empty string.
    FwWndData* d = pWnd->FwData();
    QPointer<QWidget> pw(w);
    d->fnSetText = [pw](const CString& s) {
        if (!pw) return;
        // Keeps a text change made by the program from reaching slots connected to the widget.
        const QSignalBlocker block(pw.data());
        const QString t = Q(s.GetString());
        if (auto* e = qobject_cast<QLineEdit*>(pw)) e->setText(t);
        else if (auto* pe = qobject_cast<QPlainTextEdit*>(pw)) pe->setPlainText(t);
        else if (auto* b = qobject_cast<QAbstractButton*>(pw)) b->setText(t);
        else if (auto* l = qobject_cast<QLabel*>(pw)) l->setText(t);
        else if (auto* g = qobject_cast<QGroupBox*>(pw)) g->setTitle(t);
        else if (auto* c = qobject_cast<QComboBox*>(pw)) {
            // A combo box with a fixed list ignores the text, since it shows only its current
            // item.
            if (c->isEditable()) c->setEditText(t);
        } else pw->setWindowTitle(t);
    };
    d->fnGetText = [pw]() -> CString {
        if (!pw) return CString();
        if (auto* e = qobject_cast<QLineEdit*>(pw)) return C(e->text());
        if (auto* pe = qobject_cast<QPlainTextEdit*>(pw)) return C(pe->toPlainText());
        if (auto* b = qobject_cast<QAbstractButton*>(pw)) return C(b->text());
        if (auto* l = qobject_cast<QLabel*>(pw)) return C(l->text());
        if (auto* g = qobject_cast<QGroupBox*>(pw)) return C(g->title());
        if (auto* c = qobject_cast<QComboBox*>(pw)) return C(c->currentText());
        return C(pw->windowTitle());
    };
}

// Takes over w, a new widget without an owner: on failure it is deleted here, on success the
// window data is marked as owning it.
BOOL MakeControl(CWnd* pWnd, QWidget* w, LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    // Comes before the geometry, which is relative to the parent's content widget. Changing the
    // parent also leaves the widget hidden until WS_VISIBLE shows it below.
    w->setParent(FwContentOf(pParent));
    // An inverted rectangle gives size 0: left 20 and right 10 would make a width of -10 but yield
    // 0.
    w->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    if (!AfxAttachControl(pWnd, w, pParent, (int)nID)) {
        delete w;
        return FALSE;
    }
    // Has to follow the attach, which sets this flag to false for widgets that belong to a form.
    pWnd->FwData()->ownsWidget = true;
    pWnd->FwData()->style = dwStyle | WS_CHILD;
    // The text can be set only now, because the attach installs the function that passes it to the
    // widget.
    if (lpszText) pWnd->SetWindowText(lpszText);
    if (dwStyle & WS_VISIBLE) w->show();
    if (dwStyle & WS_DISABLED) w->setEnabled(false);
    return TRUE;
}

}  // namespace

// Binds an existing widget to an object that has no window yet; a null argument or an object
// already attached gives FALSE. pWidget must have been converted from a QWidget pointer, as the
// cast back from void adjusts nothing. PreSubclassWindow runs last, so an override finds text and
// notifications already working.
BOOL AfxAttachControl(CWnd* pWnd, void* pWidget, CWnd* pParent, int nID)
{
    auto* w = static_cast<QWidget*>(pWidget);
    if (!pWnd || !w || pWnd->m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.hwndParent = pParent ? pParent->m_hWnd : nullptr;
    // A child window passes its ID in the menu field. Going through UINT keeps -1 as 0xFFFFFFFF
    // instead of extending its sign to 64 bits.
    cs.hMenu = (HMENU)(UINT_PTR)(UINT)nID;
    // isHidden and not isVisible, because a child of a dialog that is not shown yet is invisible
    // without being hidden.
    cs.style = (LONG)(WS_CHILD | (w->isHidden() ? 0 : WS_VISIBLE));
    // Saved here and put back after FwCreateWindow, since cs carries no window name.
    const QString title = w->windowTitle();
    // A tree takes its own mouse and keys (the control's default handling
    // or a derived class's handlers decide), so Qt's own selection is off.
    unsigned kinds = 0;
    QWidget* input = nullptr;
    // A QTreeWidget marked fwListView serves as a list view and keeps Qt's own input handling.
    if (auto* t = qobject_cast<QTreeWidget*>(w))
        if (!t->property("fwListView").toBool()) {
            kinds = kFwMouse | kFwKeys;
            // Qt's item views receive their mouse events on the viewport, not on the outer widget.
            input = t->viewport();
        }
    if (!FwCreateWindow(pWnd, w, cs, kinds, input)) return FALSE;
    w->setWindowTitle(title);
    pWnd->FwData()->ownsWidget = false;  // the form deletes its widgets
    HookText(pWnd, w);
    ConnectNotifications(w);
    pWnd->PreSubclassWindow();
    return TRUE;
}

CWnd* FwNewCommonControlFor(QWidget* w);  // fw_commctrl.cpp

// Picks the class for a widget and only constructs the object; attaching it is a separate step. A
// registered class wins over the built-in choices. The static test compares the exact meta-object
// because item views and text edits derive from QFrame as well, and a plain CWnd is the last
// resort.
CWnd* AfxNewControlFor(void* pWidget)
{
    auto* w = static_cast<QWidget*>(pWidget);
    if (CWnd* p = FwNewRegisteredControl(w)) return p;
    if (CWnd* p = FwNewCommonControlFor(w)) return p;
    // Group boxes are buttons here, as in Windows, where BS_GROUPBOX is a button style.
    if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QGroupBox*>(w)) return new CButton;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) return new CEdit;
    if (qobject_cast<QComboBox*>(w)) return new CComboBox;
    if (qobject_cast<QListWidget*>(w)) return new CListBox;
    // A frame of the template is a static (a swatch, a picture frame).
    if (qobject_cast<QLabel*>(w) || (w && w->metaObject() == &QFrame::staticMetaObject)) return new CStatic;
    return new CWnd;
}

namespace {
// Finds a control the user could act on. A disabled or explicitly hidden one gives null, so the
// AfxUser functions fail on it; a dialog that has not been shown does not by itself rule its
// controls out.
QWidget* UserControl(CWnd* pParent, int nID)
{
    CWnd* p = pParent ? pParent->GetDlgItem(nID) : nullptr;
    QWidget* w = p ? FwWidgetOf(p) : nullptr;
    if (!w || !w->isEnabled() || w->isHidden()) return nullptr;
    return w;
}
}  // namespace

BOOL AfxUserSetText(CWnd* pParent, int nID, const char* pszText)
{
    QWidget* w = UserControl(pParent, nID);
    QLineEdit* e = qobject_cast<QLineEdit*>(w);
    // A combo box without an editable field has no line edit, which leaves e null and the call
    // fails.
    if (auto* c = qobject_cast<QComboBox*>(w)) e = c->lineEdit();
    if (!e || e->isReadOnly()) return FALSE;
    // As typing over the whole text: textEdited fires once.
    e->selectAll();
    // insert replaces the selection and, unlike setText, emits textEdited, so the parent gets its
    // change notification before this call returns.
    e->insert(Q(pszText));
    // FALSE does not mean unchanged: with a limit of 3, typing "abcd" leaves "abc" in the field
    // and the parent has been notified. A handler that rewrites the text also leads here.
    if (e->text() != Q(pszText)) {  // a validator or limit refused part of it
        return FALSE;
    }
    return TRUE;
}

BOOL AfxUserClick(CWnd* pParent, int nID)
{
    auto* b = qobject_cast<QAbstractButton*>(UserControl(pParent, nID));
    if (!b) return FALSE;
    // click toggles a checkable button and emits clicked, so the parent has handled BN_CLICKED by
    // the time this returns.
    b->click();
    return TRUE;
}

// Chooses an item of a combo box or list, or a tab, by its zero-based index. An index out of range
// is refused and changes nothing.
BOOL AfxUserSelect(CWnd* pParent, int nID, int nIndex)
{
    QWidget* w = UserControl(pParent, nID);
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (nIndex < 0 || nIndex >= c->count()) return FALSE;
        c->setCurrentIndex(nIndex);
        // setCurrentIndex alone does not emit activated, so it is emitted by hand. CBN_SELCHANGE
        // thus arrives even when the index was already current.
        emit c->activated(nIndex);
        return TRUE;
    }
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        if (nIndex < 0 || nIndex >= l->count()) return FALSE;
        // The list's own signal does the notifying, so choosing the row that is already current
        // succeeds without LBN_SELCHANGE.
        l->setCurrentRow(nIndex);
        return TRUE;
    }
    if (auto* t = qobject_cast<QTabWidget*>(w)) {  // a sheet's tabs
        if (nIndex < 0 || nIndex >= t->count()) return FALSE;
        t->setCurrentIndex(nIndex);
        return TRUE;
    }
    return FALSE;
}

// Reaches the state by real clicks, each with its BN_CLICKED. A three-state box goes from
// unchecked to indeterminate to checked, so asking for 1 from 0 takes two clicks and notifies
// twice. A checked radio of an exclusive group cannot be clicked off, so asking for 0 there
// returns FALSE.
BOOL AfxUserSetCheck(CWnd* pParent, int nID, int nCheck)
{
    auto* b = qobject_cast<QAbstractButton*>(UserControl(pParent, nID));
    if (!b || !b->isCheckable()) return FALSE;
    // Translates to the BST_ numbers, where 1 is checked and 2 indeterminate; Qt's CheckState has
    // these two the other way round.
    auto state = [b] {
        if (auto* cb = qobject_cast<QCheckBox*>(b)) return (int)cb->checkState() == Qt::PartiallyChecked ? 2 : (cb->isChecked() ? 1 : 0);
        return b->isChecked() ? 1 : 0;
    };
    for (int i = 0; i < 3 && state() != nCheck; i++) b->click();
    return state() == nCheck;
}

// ---------------------------------------------------------------------------
// CStatic, CButton, CEdit

CStatic::CStatic() = default;
BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return MakeControl(this, new QLabel, lpszText, dwStyle, rect, pParentWnd, nID);
}

#ifndef BS_CHECKBOX
#define BS_PUSHBUTTON 0x0L
#define BS_CHECKBOX 0x2L
#define BS_AUTOCHECKBOX 0x3L
#define BS_RADIOBUTTON 0x4L
#define BS_3STATE 0x5L
#define BS_AUTO3STATE 0x6L
#define BS_GROUPBOX 0x7L
#define BS_AUTORADIOBUTTON 0x9L
#endif

CButton::CButton() = default;
BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    QWidget* w = nullptr;
    // The low four bits are one number and not separate flags, so they are compared whole:
    // 0x50010003 (child, visible, tab stop) leaves 3, an automatic check box. Types not listed
    // become push buttons.
    switch (dwStyle & 0xF) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX: w = new QCheckBox; break;
    case BS_3STATE:
    case BS_AUTO3STATE: {
        auto* cb = new QCheckBox;
        cb->setTristate(true);
        w = cb;
        break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: w = new QRadioButton; break;
    case BS_GROUPBOX: w = new QGroupBox; break;
    default: w = new QPushButton; break;
    }
    return MakeControl(this, w, lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// Check boxes are tested first because isChecked is also true for a partly checked box and would
// hide the third state. A group box is no QAbstractButton and reports BST_UNCHECKED.
int CButton::GetCheck() const
{
    if (auto* cb = As<QCheckBox>(this)) {
        switch (cb->checkState()) {
        case Qt::PartiallyChecked: return BST_INDETERMINATE;
        case Qt::Checked: return BST_CHECKED;
        default: return BST_UNCHECKED;
        }
    }
    if (auto* b = As<QAbstractButton>(this)) return b->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void CButton::SetCheck(int nCheck)
{
    if (auto* cb = As<QCheckBox>(this)) {
        const QSignalBlocker block(cb);
        if (nCheck == BST_INDETERMINATE) {
            // This stays on afterwards, so the user's later clicks cycle through three states as
            // well.
            cb->setTristate(true);
            cb->setCheckState(Qt::PartiallyChecked);
        } else {
            cb->setCheckState(nCheck ? Qt::Checked : Qt::Unchecked);
        }
        return;
    }
    if (auto* b = As<QAbstractButton>(this)) {
        const QSignalBlocker block(b);
        // Unchecking a radio of an exclusive group needs the group let go.
        QButtonGroup* g = b->group();
        const bool excl = g && g->exclusive();
        if (excl && !nCheck) g->setExclusive(false);
        // Qt ignores setChecked on a button that is not checkable, so even a plain push button is
        // made checkable here and remains so.
        b->setCheckable(true);
        b->setChecked(nCheck != 0);
        if (excl && !nCheck) g->setExclusive(true);
    }
}

CEdit::CEdit() = default;
BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // ES_MULTILINE decides the widget class for good. The selection, replacement and limit methods
    // below act on the single-line QLineEdit only.
    QWidget* w = (dwStyle & ES_MULTILINE) ? (QWidget*)new QPlainTextEdit : (QWidget*)new QLineEdit;
    if (dwStyle & ES_READONLY) {
        if (auto* e = qobject_cast<QLineEdit*>(w)) e->setReadOnly(true);
        else static_cast<QPlainTextEdit*>(w)->setReadOnly(true);
    }
    return MakeControl(this, w, nullptr, dwStyle, rect, pParentWnd, nID);
}
// A negative start removes the selection, and a negative or too large end means the end of the
// text. SetSel(0, -1) on five characters becomes end 5 and selects all of them.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL)
{
    auto* e = As<QLineEdit>(this);
    if (!e) return;
    const int n = (int)e->text().size();
    if (nStartChar < 0) {
        e->deselect();
        return;
    }
    if (nEndChar < 0 || nEndChar > n) nEndChar = n;
    // Qt wants a length and not an end position, hence the subtraction.
    e->setSelection(nStartChar, nEndChar - nStartChar);
}
// Without a selection both values are the cursor position; for a multi-line edit both stay 0.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const
{
    nStartChar = nEndChar = 0;
    if (auto* e = As<QLineEdit>(this)) {
        if (e->hasSelectedText()) {
            nStartChar = e->selectionStart();
            nEndChar = e->selectionEnd();
        } else {
            nStartChar = nEndChar = e->cursorPosition();
        }
    }
}
void CEdit::ReplaceSel(LPCTSTR lpszNewText, BOOL)
{
    if (auto* e = As<QLineEdit>(this)) {
        // insert would emit textEdited as if the user had typed, and the parent would get
        // EN_CHANGE.
        const QSignalBlocker block(e);
        e->insert(Q(lpszNewText));
    }
}
void CEdit::SetLimitText(UINT nMax)
{
    // Zero means no special limit and restores 32767, QLineEdit's default.
    if (auto* e = As<QLineEdit>(this)) e->setMaxLength(nMax ? (int)nMax : 32767);
}
BOOL CEdit::SetReadOnly(BOOL bReadOnly)
{
    if (auto* e = As<QLineEdit>(this)) e->setReadOnly(bReadOnly != FALSE);
    else if (auto* pe = As<QPlainTextEdit>(this)) pe->setReadOnly(bReadOnly != FALSE);
    else return FALSE;
    return TRUE;
}

// ---------------------------------------------------------------------------
// CListBox

CListBox::CListBox() = default;
BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return MakeControl(this, new QListWidget, nullptr, dwStyle, rect, pParentWnd, nID);
}
int CListBox::GetCount() const
{
    auto* l = As<QListWidget>(this);
    return l ? l->count() : LB_ERR;
}
int CListBox::AddString(LPCTSTR lpszItem) { return InsertString(-1, lpszItem); }
// An index below 0 or past the end appends, which is how AddString works. The return value is the
// index really used: 9 on a list of three items gives 3.
int CListBox::InsertString(int nIndex, LPCTSTR lpszItem)
{
    auto* l = As<QListWidget>(this);
    if (!l) return LB_ERR;
    if (nIndex < 0 || nIndex > l->count()) nIndex = l->count();
    const QSignalBlocker block(l);
    l->insertItem(nIndex, Q(lpszItem));
    return nIndex;
}
int CListBox::DeleteString(UINT nIndex)
{
    auto* l = As<QListWidget>(this);
    if (!l || (int)nIndex >= l->count()) return LB_ERR;
    const QSignalBlocker block(l);
    // takeItem only removes the item from the list and hands it over, so it has to be deleted
    // here.
    delete l->takeItem((int)nIndex);
    return l->count();
}
void CListBox::ResetContent()
{
    if (auto* l = As<QListWidget>(this)) {
        const QSignalBlocker block(l);
        l->clear();
    }
}
int CListBox::GetCurSel() const
{
    auto* l = As<QListWidget>(this);
    // currentRow is -1 when nothing is current, the same value as LB_ERR.
    return l ? l->currentRow() : LB_ERR;
}
int CListBox::SetCurSel(int nSelect)
{
    auto* l = As<QListWidget>(this);
    if (!l) return LB_ERR;
    const QSignalBlocker block(l);
    // Both cases clear the selection, but only a negative index counts as a proper request to do
    // so; one past the end reports LB_ERR.
    if (nSelect < 0 || nSelect >= l->count()) {
        l->setCurrentRow(-1);
        return nSelect < 0 ? LB_OKAY : LB_ERR;
    }
    l->setCurrentRow(nSelect);
    return LB_OKAY;
}
int CListBox::GetText(int nIndex, CString& rString) const
{
    auto* l = As<QListWidget>(this);
    if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
    rString = C(l->item(nIndex)->text());
    return (int)rString.GetLength();
}
int CListBox::GetTextLen(int nIndex) const
{
    CString s;
    return GetText(nIndex, s);
}
// An item that was never given data yields 0. The error value has all bits set, so stored data of
// -1 cannot be told from a bad index.
DWORD_PTR CListBox::GetItemData(int nIndex) const
{
    auto* l = As<QListWidget>(this);
    if (!l || nIndex < 0 || nIndex >= l->count()) return (DWORD_PTR)LB_ERR;
    return (DWORD_PTR)l->item(nIndex)->data(Qt::UserRole).toULongLong();
}
int CListBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    auto* l = As<QListWidget>(this);
    if (!l || nIndex < 0 || nIndex >= l->count()) return LB_ERR;
    l->item(nIndex)->setData(Qt::UserRole, (qulonglong)dwItemData);
    return LB_OKAY;
}
int CListBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    auto* l = As<QListWidget>(this);
    if (!l) return LB_ERR;
    const int n = l->count();
    for (int k = 1; k <= n; k++) {
        // The search begins after nIndexStart, wraps, and tests the start item last: with three
        // items and start 1 the order is 2, 0, 1. A start of -1 begins at 0, and an empty list
        // never reaches the modulo.
        const int i = (nIndexStart + k + n) % n;
        if (l->item(i)->text().compare(Q(lpszFind), Qt::CaseInsensitive) == 0) return i;
    }
    return LB_ERR;
}

// ---------------------------------------------------------------------------
// CComboBox

namespace {

// Paints an item through the owner's DrawItem: a DC on an image of the
// item's rectangle whose origin is moved so that the owner draws in the
// control's own coordinates.
void OwnerPaint(CComboBox* pOwner, QPainter* painter, const QRect& r, int nItem, UINT state, ULONG_PTR data)
{
    // An item without area has nothing to paint, so no image is made and DrawItem is not called.
    if (r.width() <= 0 || r.height() <= 0) return;
    CClientImage img(r.width(), r.height(), RGB(255, 255, 255));
    {
        // The inner block ends the DC's life before the image is flushed and copied to the
        // painter.
        CDC dc;
        dc.AttachImage(&img);
        // For an item at (3, 4), the control's point (3, 4) lands on pixel (0, 0) of the image.
        dc.SetViewportOrg(-r.left(), -r.top());
        DRAWITEMSTRUCT dis{};
        dis.CtlType = ODT_COMBOBOX;
        dis.CtlID = (UINT)pOwner->GetDlgCtrlID();
        // With no current item, -1 turns into 0xFFFFFFFF, so a DrawItem has to test for it before
        // using the ID as an index.
        dis.itemID = (UINT)nItem;
        dis.itemAction = ODA_DRAWENTIRE;
        dis.itemState = state;
        dis.hwndItem = pOwner->m_hWnd;
        dis.hDC = dc.m_hDC;
        // QRect's right and bottom lie inside the rectangle, a RECT's lie just outside: left 3
        // with width 10 has right() 12 and needs 13.
        dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
        dis.itemData = data;
        pOwner->DrawItem(&dis);
    }
    FwFlushImage(&img);
    painter->drawImage(r.topLeft(), FwQImage(&img));
}

// Sends painting and measuring of the list rows to the owner's DrawItem and MeasureItem. It holds
// a bare pointer to the owner, so it must be replaced before the owner goes; the CComboBox
// destructor sees to that.
class OwnerDelegate : public QStyledItemDelegate {
public:
    OwnerDelegate(CComboBox* pOwner, QObject* parent) : QStyledItemDelegate(parent), m_pOwner(pOwner) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        UINT state = 0;
        if (option.state & QStyle::State_Selected) state |= ODS_SELECTED;
        if (option.state & QStyle::State_HasFocus) state |= ODS_FOCUS;
        if (!(option.state & QStyle::State_Enabled)) state |= ODS_DISABLED;
        OwnerPaint(m_pOwner, painter, option.rect, index.row(), state,
                   (ULONG_PTR)index.data(Qt::UserRole).toULongLong());
    }
    // MeasureItem gets the structure with a size already filled in, the height being the one set
    // by SetItemHeight or else 16. An override that changes nothing therefore still gives a usable
    // size.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        MEASUREITEMSTRUCT mis{};
        mis.CtlType = ODT_COMBOBOX;
        mis.CtlID = (UINT)m_pOwner->GetDlgCtrlID();
        mis.itemID = (UINT)index.row();
        mis.itemWidth = (UINT)option.rect.width();
        mis.itemHeight = m_nHeight > 0 ? (UINT)m_nHeight : 16;
        mis.itemData = (ULONG_PTR)index.data(Qt::UserRole).toULongLong();
        m_pOwner->MeasureItem(&mis);
        return QSize((int)mis.itemWidth, (int)mis.itemHeight);
    }
    CComboBox* m_pOwner;
    int m_nHeight = 0;
};

// The closed box paints its current item through DrawItem too.
class OwnerPaintFilter : public QObject {
public:
    OwnerPaintFilter(CComboBox* pOwner, QObject* parent) : QObject(parent), m_pOwner(pOwner) {}
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Paint) return false;
        auto* c = static_cast<QComboBox*>(o);
        QStylePainter p(c);
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        // The style draws the frame and the arrow; the owner then paints only the edit field's
        // rectangle over it.
        p.drawComplexControl(QStyle::CC_ComboBox, opt);
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        const int i = c->currentIndex();
        // This flag lets DrawItem tell the closed box from a row of the list.
        UINT state = ODS_COMBOBOXEDIT;
        if (c->hasFocus()) state |= ODS_SELECTED | ODS_FOCUS;
        if (!c->isEnabled()) state |= ODS_DISABLED;
        OwnerPaint(m_pOwner, &p, r, i, state, i >= 0 ? (ULONG_PTR)c->itemData(i).toULongLong() : 0);
        // True stops the event here; otherwise QComboBox would paint its own item text over the
        // owner's.
        return true;
    }
    CComboBox* m_pOwner;
};

}  // namespace

CComboBox::CComboBox() = default;
CComboBox::~CComboBox()
{
    // The widget may outlive this object (its form deletes it): it must not draw through it.
    if (IsOwnerDraw()) SetOwnerDraw(FALSE);
}

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* c = new QComboBox;
    // The low two bits are one number: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3, and
    // only the last is not editable. This comes before MakeControl, which connects the line edit's
    // signal.
    c->setEditable((dwStyle & 0x3) == CBS_DROPDOWN || (dwStyle & 0x3) == CBS_SIMPLE);
    if (!MakeControl(this, c, nullptr, dwStyle, rect, pParentWnd, nID)) return FALSE;
    // Needs the attached widget, so it comes after MakeControl.
    if (dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) SetOwnerDraw(TRUE);
    return TRUE;
}

int CComboBox::GetCount() const
{
    auto* c = As<QComboBox>(this);
    return c ? c->count() : CB_ERR;
}
int CComboBox::AddString(LPCTSTR lpszString) { return InsertString(-1, lpszString); }
// Like the list box, an index out of range appends and the index really used is returned.
int CComboBox::InsertString(int nIndex, LPCTSTR lpszString)
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    if (nIndex < 0 || nIndex > c->count()) nIndex = c->count();
    const QSignalBlocker block(c);
    const int cur = c->currentIndex();
    c->insertItem(nIndex, Q(lpszString));
    // Windows keeps "no selection" after an insertion; Qt would pick the first item.
    if (cur < 0) c->setCurrentIndex(-1);
    return nIndex;
}
int CComboBox::DeleteString(UINT nIndex)
{
    auto* c = As<QComboBox>(this);
    if (!c || (int)nIndex >= c->count()) return CB_ERR;
    const QSignalBlocker block(c);
    const int cur = c->currentIndex();
    c->removeItem((int)nIndex);
    // Deleting the selected item leaves no selection, where Qt would move on to a neighbour. When
    // another item goes, Qt shifts the index itself: with 4 current, deleting item 1 leaves 3.
    if (cur == (int)nIndex) c->setCurrentIndex(-1);
    return c->count();
}
void CComboBox::ResetContent()
{
    if (auto* c = As<QComboBox>(this)) {
        const QSignalBlocker block(c);
        c->clear();
        c->setCurrentIndex(-1);
    }
}
int CComboBox::GetCurSel() const
{
    auto* c = As<QComboBox>(this);
    return c ? c->currentIndex() : CB_ERR;
}
int CComboBox::SetCurSel(int nSelect)
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    const QSignalBlocker block(c);
    // A bad index, -1 included, clears the selection and any edit text and returns CB_ERR, so that
    // result after -1 is the normal one.
    if (nSelect < 0 || nSelect >= c->count()) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) c->setEditText(QString());
        return CB_ERR;
    }
    c->setCurrentIndex(nSelect);
    // Asks for a repaint even when the index stays the same.
    c->update();
    return nSelect;
}
// Copies the UTF-8 bytes and a final zero, so the caller's buffer must hold at least GetLBTextLen
// + 1 bytes. Lengths are bytes, not characters: "é" counts as 2. With a null buffer only the
// length is returned.
int CComboBox::GetLBText(int nIndex, LPTSTR lpszText) const
{
    auto* c = As<QComboBox>(this);
    if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
    const QByteArray b = c->itemText(nIndex).toUtf8();
    if (lpszText) {
        std::memcpy(lpszText, b.constData(), (size_t)b.size());
        lpszText[b.size()] = 0;
    }
    return (int)b.size();
}
// This overload has no error result: a bad index gives an empty string, just as an empty item
// does.
void CComboBox::GetLBText(int nIndex, CString& rString) const
{
    auto* c = As<QComboBox>(this);
    rString = (c && nIndex >= 0 && nIndex < c->count()) ? C(c->itemText(nIndex)) : CString();
}
int CComboBox::GetLBTextLen(int nIndex) const
{
    auto* c = As<QComboBox>(this);
    if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
    return (int)c->itemText(nIndex).toUtf8().size();
}
DWORD_PTR CComboBox::GetItemData(int nIndex) const
{
    auto* c = As<QComboBox>(this);
    if (!c || nIndex < 0 || nIndex >= c->count()) return (DWORD_PTR)CB_ERR;
    return (DWORD_PTR)c->itemData(nIndex).toULongLong();
}
int CComboBox::SetItemData(int nIndex, DWORD_PTR dwItemData)
{
    auto* c = As<QComboBox>(this);
    if (!c || nIndex < 0 || nIndex >= c->count()) return CB_ERR;
    // Stored under Qt::UserRole, where the owner-draw code reads the itemData it hands to
    // DrawItem.
    c->setItemData(nIndex, (qulonglong)dwItemData);
    return CB_OKAY;
}
// Matches the beginning of an item, ignoring case. An exact match further on does not win over an
// earlier item that merely starts with the text.
int CComboBox::FindString(int nStartAfter, LPCTSTR lpszString) const
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; k++) {
        // Starts after nStartAfter and wraps, ending with that item: four items and start 2 give
        // 3, 0, 1, 2. A negative start counts as -1 and begins at 0.
        const int i = ((nStartAfter < 0 ? -1 : nStartAfter) + k) % n;
        if (c->itemText(i).startsWith(Q(lpszString), Qt::CaseInsensitive)) return i;
    }
    return CB_ERR;
}
int CComboBox::FindStringExact(int nIndexStart, LPCTSTR lpszFind) const
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    const int n = c->count();
    for (int k = 1; k <= n; k++) {
        const int i = ((nIndexStart < 0 ? -1 : nIndexStart) + k) % n;
        if (c->itemText(i).compare(Q(lpszFind), Qt::CaseInsensitive) == 0) return i;
    }
    return CB_ERR;
}
int CComboBox::SelectString(int nStartAfter, LPCTSTR lpszString)
{
    const int i = FindString(nStartAfter, lpszString);
    // Without a match the old selection stays. A selection made here sends no CBN_SELCHANGE,
    // because SetCurSel blocks signals.
    if (i >= 0) SetCurSel(i);
    return i;
}
BOOL CComboBox::GetDroppedState() const
{
    auto* c = As<QComboBox>(this);
    return c && c->view() && c->view()->isVisible();
}
void CComboBox::ShowDropDown(BOOL bShowIt)
{
    if (auto* c = As<QComboBox>(this)) {
        if (bShowIt) c->showPopup();
        else c->hidePopup();
    }
}
// One height serves all items; the index is ignored. It is also kept as a property of the widget,
// so a height set before owner drawing is turned on, or under an earlier object, is picked up by
// SetOwnerDraw.
int CComboBox::SetItemHeight(int, UINT cyItemHeight)
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    if (auto* d = dynamic_cast<OwnerDelegate*>(c->itemDelegate())) d->m_nHeight = (int)cyItemHeight;
    c->setProperty("fwItemHeight", (int)cyItemHeight);
    return CB_OKAY;
}
int CComboBox::GetItemHeight(int) const
{
    auto* c = As<QComboBox>(this);
    if (!c) return CB_ERR;
    const QVariant v = c->property("fwItemHeight");
    // Until a height has been set, it is estimated from the font.
    return v.isValid() ? v.toInt() : c->fontMetrics().height() + 2;
}
int CComboBox::SetDroppedWidth(UINT nWidth)
{
    auto* c = As<QComboBox>(this);
    if (!c || !c->view()) return CB_ERR;
    // Sets a lower bound for the list's width, so the list may still come out wider.
    c->view()->setMinimumWidth((int)nWidth);
    return (int)nWidth;
}
void CComboBox::LimitText(int nMaxChars)
{
    auto* c = As<QComboBox>(this);
    if (c && c->lineEdit()) c->lineEdit()->setMaxLength(nMaxChars > 0 ? nMaxChars : 32767);
}

// The base versions do nothing: the preset item size stands and an item's image stays white until
// a derived class draws on it.
void CComboBox::MeasureItem(LPMEASUREITEMSTRUCT) {}
void CComboBox::DrawItem(LPDRAWITEMSTRUCT) {}
int CComboBox::CompareItem(LPCOMPAREITEMSTRUCT) { return 0; }

// Switches drawing between Qt and this object. The setting lives in the widget's fwOwnerDraw
// property and not in the object, so IsOwnerDraw also answers for a widget that an earlier object
// had set up.
void CComboBox::SetOwnerDraw(BOOL bOwnerDraw)
{
    auto* c = As<QComboBox>(this);
    if (!c) return;
    for (QObject* o : c->children())
        if (dynamic_cast<OwnerPaintFilter*>(o)) delete o;
    if (bOwnerDraw) {
        // (Again after a subclassing: the new object draws.)
        auto* d = new OwnerDelegate(this, c);
        // The new delegate starts with no height of its own, so the one stored by SetItemHeight is
        // carried over.
        const QVariant h = c->property("fwItemHeight");
        if (h.isValid()) d->m_nHeight = h.toInt();
        c->setItemDelegate(d);
        c->installEventFilter(new OwnerPaintFilter(this, c));
        c->setProperty("fwOwnerDraw", true);
    } else {
        // A plain delegate takes the place of the one that points to this object.
        c->setItemDelegate(new QStyledItemDelegate(c));
        c->setProperty("fwOwnerDraw", false);
    }
    c->update();
}
BOOL CComboBox::IsOwnerDraw() const
{
    auto* c = As<QComboBox>(this);
    return c && c->property("fwOwnerDraw").toBool();
}

// Works only for controls of a CDialog; any other parent, or a null one, gives FALSE.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent)
{
    auto* pDlg = dynamic_cast<CDialog*>(pParent);
    return pDlg && pDlg->AttachControl(nID, *this);
}
// Empty hook for derived classes, called at the end of AfxAttachControl when the widget can
// already be used.
void CWnd::PreSubclassWindow() {}
