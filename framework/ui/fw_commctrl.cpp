// The common controls over Qt item views, with their notifications.

#include "fw_commctrl.h"

#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_gdi_internal.h"
#include "fw_gdi_qt.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyleHints>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

// Puts spin buttons, lists, trees, extended combo boxes and image lists on Qt widgets behind
// Win32-style calls. A control is attached to a widget of its own by Create, or is made by
// FwNewCommonControlFor for a widget that exists already; its methods look the widget up again
// when called. What the user does goes out as WM_NOTIFY through NotifyParent, and a nonzero answer
// to a notice of a coming change refuses it. A handler may destroy the control, which is why
// handles are saved before a notification and looked up after it. The list and the tree share one
// label editor, kept in a table by control.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CComboBoxEx, CComboBox)

namespace {
QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

// WM_NOTIFY from a control to its parent; answers the handler's result.
LRESULT NotifyParent(CWnd* pCtl, NMHDR& hdr, UINT code)
{
    hdr.hwndFrom = pCtl->m_hWnd;
    hdr.idFrom = (UINT_PTR)pCtl->GetDlgCtrlID();
    hdr.code = code;
    // A tree sees its own notifications first and may keep them from its parent.
    if (auto* pTree = dynamic_cast<CTreeCtrl*>(pCtl)) {
        LRESULT result = 0;
        // Saved as a number because the handler may destroy the control. If the handle is no
        // longer known afterwards, pCtl must not be used again, so the parent is not told.
        const UINT_PTR self = (UINT_PTR)pCtl->m_hWnd;
        if (pTree->OnReflectedNotify(&hdr, &result)) return result;
        if (!CWnd::FromHandle((HWND)self)) return result;
    }
    CWnd* pParent = pCtl->GetParent();
    // Without a parent the answer is 0, which callers read as no objection, so the change goes
    // ahead.
    if (!pParent) return 0;
    return FwDispatch(pParent, WM_NOTIFY, (WPARAM)hdr.idFrom, (LPARAM)&hdr);
}
}  // namespace

// ---------------------------------------------------------------------------
// CImageList

struct FwImageListData {
    int cx = 16, cy = 16;
    // An image's number is its place in this vector. Images are only added at the end, so numbers
    // given out earlier stay right until the list is deleted.
    std::vector<QImage> images;
};

CImageList::CImageList() : m_hImageList(nullptr), m_pData(nullptr) {}
CImageList::~CImageList() { DeleteImageList(); }

BOOL CImageList::Create(int cx, int cy, UINT, int, int)
{
    // The old list is dropped before the size is checked, so a refused size leaves the object with
    // no list at all.
    DeleteImageList();
    if (cx <= 0 || cy <= 0) return FALSE;
    m_pData = new FwImageListData;
    m_pData->cx = cx;
    m_pData->cy = cy;
    m_hImageList = m_pData;
    return TRUE;
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int, COLORREF crMask)
{
    UINT n = 0;
    const void* p = AfxFindResource(RT_BITMAP, nBitmapID, &n);
    if (!p) return FALSE;
    const QImage img = QImage::fromData((const uchar*)p, (int)n, "BMP");
    if (img.isNull() || cx <= 0) return FALSE;
    // The bitmap is decoded here just for its height, which becomes the height of a cell.
    // AddBitmap then finds and decodes the resource again and cuts it up.
    if (!Create(cx, img.height(), 0, 0, 0)) return FALSE;
    // AddBitmap answers the number of the first new image, so 0 is a success and only a negative
    // value is a failure.
    return AddBitmap(nBitmapID, crMask) >= 0;
}

int CImageList::AddBitmap(UINT nBitmapID, COLORREF crMask)
{
    if (!m_pData) return -1;
    UINT n = 0;
    const void* p = AfxFindResource(RT_BITMAP, nBitmapID, &n);
    if (!p) return -1;
    QImage img = QImage::fromData((const uchar*)p, (int)n, "BMP").convertToFormat(QImage::Format_ARGB32);
    if (img.isNull()) return -1;
    // Only the colour bits are compared below. A pixel that matches is set to 0, which is fully
    // transparent in ARGB32.
    const QRgb mask = qRgb(GetRValue(crMask), GetGValue(crMask), GetBValue(crMask));
    for (int y = 0; y < img.height(); y++) {
        auto* line = (QRgb*)img.scanLine(y);
        for (int x = 0; x < img.width(); x++)
            if ((line[x] & 0xFFFFFF) == (mask & 0xFFFFFF)) line[x] = 0;
    }
    const int first = (int)m_pData->images.size();
    // Cuts whole cells from left to right and drops what is left over: with cells 16 wide, a
    // bitmap 40 wide gives cells at 0 and 16, and its last 8 columns are not used.
    for (int x = 0; x + m_pData->cx <= img.width(); x += m_pData->cx)
        m_pData->images.push_back(img.copy(x, 0, m_pData->cx, std::min(img.height(), m_pData->cy)));
    return first;
}

int CImageList::Add(HICON hIcon)
{
    if (!m_pData) return -1;
    QImage img = FwIconImage(hIcon);
    if (img.isNull()) return -1;
    // The icon is stretched to the cell size without keeping its proportions, so that it fills a
    // cell as a bitmap's piece does.
    m_pData->images.push_back(img.convertToFormat(QImage::Format_ARGB32).scaled(m_pData->cx, m_pData->cy));
    return (int)m_pData->images.size() - 1;
}

BOOL CImageList::DeleteImageList()
{
    if (!m_pData) return FALSE;
    delete m_pData;
    m_pData = nullptr;
    m_hImageList = nullptr;
    return TRUE;
}

HICON ImageList_GetIcon(HIMAGELIST himl, int i, UINT)
{
    // The list's handle is its data (CImageList::m_hImageList).
    auto* d = reinterpret_cast<FwImageListData*>(himl);
    if (!d || i < 0 || i >= (int)d->images.size()) return nullptr;
    return FwNewIcon(d->images[(size_t)i]);
}

int CImageList::GetImageCount() const { return m_pData ? (int)m_pData->images.size() : 0; }
CSize CImageList::GetImageSize() const { return m_pData ? CSize(m_pData->cx, m_pData->cy) : CSize(0, 0); }

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT)
{
    if (!m_pData || !pDC || nImage < 0 || nImage >= GetImageCount()) return FALSE;
    auto* s = (FwDCState*)pDC->m_hDC;
    QPainter* p = s ? fwgdi::Prepare(s) : nullptr;
    if (!p) return FALSE;
    // Blends by alpha, so pixels that AddBitmap made transparent leave the target as it was.
    p->setCompositionMode(QPainter::CompositionMode_SourceOver);
    p->drawImage(fwgdi::Dev(s, pt.x, pt.y), m_pData->images[(size_t)nImage]);
    return TRUE;
}

namespace {
QIcon IconOf(CImageList* pList, int i)
{
    // A missing list or a number out of range gives an empty icon. Callers can therefore pass -1
    // for an item without an image.
    if (!pList || !pList->FwData() || i < 0 || i >= pList->GetImageCount()) return QIcon();
    return QIcon(QPixmap::fromImage(pList->FwData()->images[(size_t)i]));
}
}  // namespace

// ---------------------------------------------------------------------------
// CSpinButtonCtrl: two arrow buttons

namespace {
// Two stacked arrow buttons that hold no position themselves. A click or key is passed to the
// CSpinButtonCtrl attached at that moment, and is dropped when there is none or the widget is
// disabled.
class FwSpinWidget : public QWidget {
public:
    explicit FwSpinWidget(QWidget* parent) : QWidget(parent)
    {
        auto* l = new QVBoxLayout(this);
        l->setContentsMargins(0, 0, 0, 0);
        l->setSpacing(0);
        up = new QToolButton(this);
        up->setArrowType(Qt::UpArrow);
        down = new QToolButton(this);
        down->setArrowType(Qt::DownArrow);
        l->addWidget(up);
        l->addWidget(down);
        setFixedWidth(18);
        // A click on an arrow is the user's step, as AfxUserSpin makes it.
        QObject::connect(up, &QToolButton::clicked, this, [this] { Press(TRUE); });
        QObject::connect(down, &QToolButton::clicked, this, [this] { Press(FALSE); });
    }
    QToolButton* up;
    QToolButton* down;

protected:
    // The template's "arrowKeys" (UDS_ARROWKEYS): the control takes the focus
    // and the Up and Down keys step it like its arrows.
    bool event(QEvent* e) override
    {
        // The property can be set at any time after construction, so the focus policy follows the
        // change event instead of being fixed in the constructor.
        if (e->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == "arrowKeys")
            setFocusPolicy(property("arrowKeys").toBool() ? Qt::StrongFocus : Qt::NoFocus);
        return QWidget::event(e);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (property("arrowKeys").toBool() && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)) {
            Press(e->key() == Qt::Key_Up);
            return;
        }
        QWidget::keyPressEvent(e);
    }

private:
    void Press(BOOL bUp)
    {
        auto* spin = dynamic_cast<CSpinButtonCtrl*>(FwWndFromWidget(this));
        if (spin && isEnabled()) spin->FwPress(bUp);
    }
};
}  // namespace

// The default range runs backwards, from 100 to 0, so the up arrow's step of -1 moves the position
// towards m_nUpper.
CSpinButtonCtrl::CSpinButtonCtrl() : m_nLower(100), m_nUpper(0), m_nPos(0), m_pBuddy(nullptr) {}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* w = new FwSpinWidget(FwContentOf(pParentWnd));
    w->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    // Until the attach succeeds nothing else answers for the widget, so it is deleted here on
    // failure. The control's data is written only after success.
    if (!AfxAttachControl(this, w, pParentWnd, (int)nID)) {
        delete w;
        return FALSE;
    }
    FwData()->ownsWidget = true;
    FwData()->style = dwStyle | WS_CHILD;
    if (dwStyle & WS_VISIBLE) w->show();
    return TRUE;
}

void CSpinButtonCtrl::SetRange32(int nLower, int nUpper)
{
    // The position is not moved into the new range here; the next SetPos32 does that.
    m_nLower = nLower;
    m_nUpper = nUpper;
}
void CSpinButtonCtrl::GetRange32(int& nLower, int& nUpper) const
{
    nLower = m_nLower;
    nUpper = m_nUpper;
}
int CSpinButtonCtrl::SetPos32(int nPos)
{
    const int old = m_nPos;
    // The range may be reversed, and std::clamp needs its lower bound first, hence the min and
    // max. With the range 100 to 0, a position of 150 is stored as 100 and -5 as 0.
    m_nPos = std::clamp(nPos, std::min(m_nLower, m_nUpper), std::max(m_nLower, m_nUpper));
    return old;
}
int CSpinButtonCtrl::GetPos32(BOOL* lpbError) const
{
    if (lpbError) *lpbError = FALSE;
    return m_nPos;
}
CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    CWnd* old = m_pBuddy;
    // Only the pointer is kept. SetPos32 does not write the position into the buddy, so showing it
    // there is up to the caller.
    m_pBuddy = pWndBuddy;
    return old;
}
CWnd* CSpinButtonCtrl::GetBuddy() const { return m_pBuddy; }

void CSpinButtonCtrl::FwPress(BOOL bUp)
{
    NMUPDOWN nm{};
    nm.iPos = m_nPos;
    nm.iDelta = bUp ? -1 : 1;  // the default up-down convention
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    if (NotifyParent(this, nm.hdr, UDN_DELTAPOS)) return;  // refused
    if (!CWnd::FromHandle((HWND)h)) return;
    // iDelta is read after the notification, so the handler can change the step: at position 5, a
    // handler that sets iDelta to 10 moves it to 15, if the range reaches that far.
    SetPos32(m_nPos + nm.iDelta);
}

BOOL AfxUserSpin(CWnd* pParent, int nID, BOOL bUp)
{
    auto* p = dynamic_cast<CSpinButtonCtrl*>(pParent ? pParent->GetDlgItem(nID) : nullptr);
    QWidget* w = FwWidgetOf(p);
    // isVisibleTo asks whether the control would show if its window did, so a dialog that is not
    // on screen can still be driven. TRUE means that the press was made, not that the position
    // changed.
    if (!p || !w || !w->isEnabled() || !w->isVisibleTo(w->window())) return FALSE;
    p->FwPress(bUp);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Label editing, shared by the list and the tree

namespace {

// The editor over an item's label: Enter or focus loss ends it, Esc cancels.
class LabelEditor : public QLineEdit {
public:
    LabelEditor(QWidget* parent, std::function<void(bool cancelled)> end) : QLineEdit(parent), m_end(std::move(end)) {}
    void Finish(bool cancelled)
    {
        // Finish runs once. Closing the editor after Enter or Esc can take the focus away, and
        // focusOutEvent would then end the same edit a second time.
        if (m_done) return;
        m_done = true;
        // A copy is called because the function may delete this editor, and m_end with it, while
        // it is still running.
        auto end = m_end;
        end(cancelled);  // may delete this
    }

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return Finish(false);
        if (e->key() == Qt::Key_Escape) return Finish(true);
        QLineEdit::keyPressEvent(e);
    }
    void focusOutEvent(QFocusEvent* e) override
    {
        // The base class goes first, since Finish may delete the editor and nothing may touch it
        // after that.
        QLineEdit::focusOutEvent(e);
        Finish(false);
    }

private:
    std::function<void(bool)> m_end;
    bool m_done = false;
};

// One running edit. The QPointer turns null by itself if Qt deletes the widget, while the CEdit
// lives until the entry is erased, so both have to be asked before the CEdit is handed out.
struct EditState {
    QPointer<LabelEditor> editor;
    std::unique_ptr<CEdit> edit;
};
std::map<const CWnd*, EditState>& Edits()
{
    static std::map<const CWnd*, EditState> m;
    return m;
}

}  // namespace

FW_API BOOL AfxUserEndLabelEdit(CWnd* pCtl, const char* pszText);
BOOL AfxUserEndLabelEdit(CWnd* pCtl, const char* pszText)
{
    auto it = Edits().find(pCtl);
    if (it == Edits().end() || !it->second.editor) return FALSE;
    // Taken out of the entry first, because Finish erases that entry. A NULL text cancels the
    // edit; any other text, even an empty one, replaces what was typed and accepts it.
    LabelEditor* e = it->second.editor;
    if (pszText) e->setText(Q(pszText));
    e->Finish(pszText == nullptr);
    return TRUE;
}

namespace {

// Starts an editor on rect of the view; end(text or NULL) decides.
CEdit* StartEdit(CWnd* pCtl, QAbstractItemView* view, const QRect& rect, const QString& text,
                 std::function<void(const char* pszText)> end)
{
    auto& st = Edits()[pCtl];
    if (st.editor) st.editor->Finish(true);
    const UINT_PTR h = (UINT_PTR)pCtl->m_hWnd;
    // Runs once, from Finish. It takes the handle by value, so it can tell whether the control
    // still exists before it calls end, and it finds the entry through the table instead of
    // keeping a reference to it.
    auto* e = new LabelEditor(view->viewport(), [h, pCtl, end](bool cancelled) {
        auto it = Edits().find(pCtl);
        if (it == Edits().end()) return;
        QPointer<LabelEditor> ed = it->second.editor;
        // The text is copied before end is called, so the pointer passed on stays good even if the
        // handler destroys the editor.
        const QByteArray t = ed ? ed->text().toUtf8() : QByteArray();
        if (CWnd::FromHandle((HWND)h)) end(cancelled ? nullptr : t.constData());
        // Looked up a second time because the handler that end notifies may have changed the
        // table, which would leave the first iterator useless.
        auto again = Edits().find(pCtl);
        if (again != Edits().end()) {
            if (again->second.edit) again->second.edit->DestroyWindow();
            Edits().erase(again);
        }
        // Deleted later, not now, because this often runs inside the editor's own key or focus
        // handler. The pointer is already null if DestroyWindow has removed the widget.
        if (ed) ed->deleteLater();
    });
    e->setText(text);
    e->setGeometry(rect);
    e->show();
    e->setFocus();
    e->selectAll();
    st.editor = e;
    st.edit = std::make_unique<CEdit>();
    // The same widget is also attached as a CEdit child of the control, so that GetEditControl can
    // offer the usual edit calls while the label is being edited.
    AfxAttachControl(st.edit.get(), e, pCtl, 0);
    return st.edit.get();
}

CEdit* EditOf(const CWnd* pCtl)
{
    auto it = Edits().find(pCtl);
    return it != Edits().end() && it->second.editor ? it->second.edit.get() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// CListCtrl over a flat QTreeWidget

namespace {

// Each row is a top-level item and each sub-item a column of it. Style bits arrive as the widget
// properties ownerDraw and editLabels, which are read at each draw and press, so they can be set
// at any time.
class FwListView : public QTreeWidget {
public:
    explicit FwListView(QWidget* parent) : QTreeWidget(parent)
    {
        setProperty("fwListView", true);
        setRootIsDecorated(false);
        setItemsExpandable(false);
        setUniformRowHeights(true);
        setSelectionMode(QAbstractItemView::SingleSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
        setAllColumnsShowFocus(true);
        // Starts without columns, which InsertColumn adds. Until then the first text of a row can
        // still be set and read.
        setColumnCount(0);
        header()->setStretchLastSection(false);
    }

protected:
    // As a list view with LVS_EDITLABELS does: a plain click on the label of
    // the row that already had the focus and the selection starts editing it
    // once the double-click time has passed without a second click.
    void mousePressEvent(QMouseEvent* e) override
    {
        ++m_clickSerial;  // any press cancels a pending edit
        const QPoint p = e->position().toPoint();
        QTreeWidgetItem* it = itemAt(p);
        m_editRow = -1;
        // Tested before the base class sees the press, since that makes the clicked row current
        // and selected. Tested afterwards, the first click on a row would already count as a click
        // on the selected one.
        if (property("editLabels").toBool() && e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier &&
            it && it == currentItem() && it->isSelected() && columnAt(p.x()) == 0)
            m_editRow = indexOfTopLevelItem(it);
        QTreeWidget::mousePressEvent(e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        const int row = m_editRow;
        m_editRow = -1;
        QTreeWidgetItem* pressed = row >= 0 ? topLevelItem(row) : nullptr;
        const bool onIt = pressed && itemAt(e->position().toPoint()) == pressed;
        // The NM_CLICK handler may delete rows, so the item pointer is compared before this call
        // and only the row number is used after it.
        QTreeWidget::mouseReleaseEvent(e);  // NM_CLICK
        if (!onIt) return;
        const auto serial = m_clickSerial;
        QPointer<FwListView> self(this);
        // Everything is checked again when the timer fires: a later press has changed the serial,
        // and the row may have gone or lost the focus or selection. In those cases no edit starts.
        QTimer::singleShot(QGuiApplication::styleHints()->mouseDoubleClickInterval(), this, [self, serial, row] {
            if (!self || self->m_clickSerial != serial) return;
            QTreeWidgetItem* it = self->topLevelItem(row);
            if (!it || it != self->currentItem() || !it->isSelected()) return;
            if (auto* list = dynamic_cast<CListCtrl*>(FwWndFromWidget(self))) list->EditLabel(row);
        });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        // Qt reports the second press of a double click through this event and not as a normal
        // press, so the serial must be raised here too. Otherwise the pending edit would open
        // after a double click.
        ++m_clickSerial;
        QTreeWidget::mouseDoubleClickEvent(e);
    }

    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (!property("ownerDraw").toBool()) return QTreeWidget::drawRow(painter, option, index);
        CWnd* pCtl = FwWndFromWidget(this);
        CWnd* pParent = pCtl ? pCtl->GetParent() : nullptr;
        const QRect r = option.rect;
        if (!pParent || r.width() <= 0 || r.height() <= 0) return;
        // The parent draws the row into a white image of the row's size, which is then painted in
        // one go, so the handler works with a CDC and never sees the QPainter.
        CClientImage img(r.width(), r.height(), RGB(255, 255, 255));
        {
            CDC dc;
            dc.AttachImage(&img);
            dc.SetViewportOrg(-r.left(), -r.top());
            DRAWITEMSTRUCT dis{};
            dis.CtlType = ODT_LISTVIEW;
            dis.CtlID = (UINT)pCtl->GetDlgCtrlID();
            dis.itemID = (UINT)index.row();
            dis.itemAction = ODA_DRAWENTIRE;
            QTreeWidgetItem* it = itemFromIndex(index);
            if (it && it->isSelected()) dis.itemState |= ODS_SELECTED;
            if (it && currentItem() == it) dis.itemState |= ODS_FOCUS;
            dis.hwndItem = pCtl->m_hWnd;
            dis.hDC = dc.m_hDC;
            // QRect's right and bottom are the last pixels inside, while a RECT's lie one past
            // them: a row from 40 that is 20 high has bottom() 59, and rcItem.bottom becomes 60.
            dis.rcItem = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            dis.itemData = it ? (ULONG_PTR)it->data(0, Qt::UserRole).toULongLong() : 0;
            FwDispatch(pParent, WM_DRAWITEM, (WPARAM)dis.CtlID, (LPARAM)&dis);
        }
        FwFlushImage(&img);
        painter->drawImage(r.topLeft(), FwQImage(&img));
    }

private:
    int m_editRow = -1;       // the row a press may start editing
    unsigned m_clickSerial = 0;
};

FwListView* LV(const CWnd* p) { return p ? dynamic_cast<FwListView*>(FwWidgetOf(p)) : nullptr; }

void ConnectList(FwListView* v)
{
    // Reached from the template builder, from Create and from InsertColumn. The property makes the
    // later calls do nothing; a second set of connections would send each notification twice.
    if (v->property("fwListNotify").toBool()) return;
    v->setProperty("fwListNotify", true);
    QPointer<FwListView> pv(v);
    auto send = [pv](UINT code) {
        // The control is looked up when the signal comes, because the view may be connected before
        // a CListCtrl is attached to it. Without a control the signal is dropped.
        CWnd* p = pv ? FwWndFromWidget(pv) : nullptr;
        if (!p) return;
        NMHDR hdr{};
        NotifyParent(p, hdr, code);
    };
    QObject::connect(v, &QTreeWidget::itemPressed, v, [pv, send] {
        if (pv && (QGuiApplication::mouseButtons() & Qt::RightButton)) send(NM_RCLICK);
    });
    QObject::connect(v, &QTreeWidget::itemClicked, v, [send] { send(NM_CLICK); });
    QObject::connect(v, &QTreeWidget::itemDoubleClicked, v, [send] { send(NM_DBLCLK); });
}

}  // namespace

CListCtrl::CListCtrl() : m_pImages(nullptr) {}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* v = new FwListView(FwContentOf(pParentWnd));
    v->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    if (dwStyle & LVS_OWNERDRAWFIXED) v->setProperty("ownerDraw", true);
    if (dwStyle & LVS_EDITLABELS) v->setProperty("editLabels", true);
    if (!AfxAttachControl(this, v, pParentWnd, (int)nID)) {
        delete v;
        return FALSE;
    }
    FwData()->ownsWidget = true;
    FwData()->style = dwStyle | WS_CHILD;
    ConnectList(v);
    if (dwStyle & WS_VISIBLE) v->show();
    return TRUE;
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int)
{
    auto* v = LV(this);
    if (!v) return -1;
    ConnectList(v);
    const int n = v->columnCount();
    if (nCol < 0 || nCol > n) nCol = n;
    QStringList labels;
    for (int i = 0; i < n; i++) labels << v->headerItem()->text(i);
    labels.insert(nCol, Q(lpszColumnHeading));
    // Qt adds the new column at the end, so labels and widths are gathered, the new one is put in
    // its place, and all are written back: A, B with X at 1 becomes A, X, B.
    std::vector<int> widths;
    for (int i = 0; i < n; i++) widths.push_back(v->columnWidth(i));
    // A negative width stands for none given and becomes 100.
    widths.insert(widths.begin() + nCol, nWidth >= 0 ? nWidth : 100);
    v->setColumnCount(n + 1);
    v->setHeaderLabels(labels);
    for (int i = 0; i <= n; i++) v->setColumnWidth(i, widths[(size_t)i]);
    const Qt::Alignment a = (nFormat & LVCFMT_CENTER) ? Qt::AlignHCenter : (nFormat & LVCFMT_RIGHT) ? Qt::AlignRight : Qt::AlignLeft;
    v->headerItem()->setTextAlignment(nCol, a | Qt::AlignVCenter);
    return nCol;
}
BOOL CListCtrl::DeleteColumn(int nCol)
{
    auto* v = LV(this);
    if (!v || nCol < 0 || nCol >= v->columnCount()) return FALSE;
    QStringList labels;
    for (int i = 0; i < v->columnCount(); i++)
        if (i != nCol) labels << v->headerItem()->text(i);
    v->setColumnCount(v->columnCount() - 1);
    v->setHeaderLabels(labels);
    return TRUE;
}
int CListCtrl::GetColumnWidth(int nCol) const
{
    auto* v = LV(this);
    return v && nCol >= 0 && nCol < v->columnCount() ? v->columnWidth(nCol) : 0;
}
BOOL CListCtrl::SetColumnWidth(int nCol, int cx)
{
    auto* v = LV(this);
    if (!v || nCol < 0 || nCol >= v->columnCount()) return FALSE;
    v->setColumnWidth(nCol, cx);
    return TRUE;
}
int CListCtrl::GetColumnCount() const
{
    auto* v = LV(this);
    return v ? v->columnCount() : 0;
}
int CListCtrl::GetItemCount() const
{
    auto* v = LV(this);
    return v ? v->topLevelItemCount() : 0;
}
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    auto* v = LV(this);
    if (!v) return -1;
    // Holds back the view's own signals while the program changes its rows. The model's signals
    // are not blocked, so the view still keeps up with the change.
    const QSignalBlocker block(v);
    const int n = v->topLevelItemCount();
    // A position outside the list means the end: with 3 rows, both -1 and 10 insert at 3, and 3 is
    // the answer.
    if (nItem < 0 || nItem > n) nItem = n;
    auto* it = new QTreeWidgetItem;
    it->setText(0, Q(lpszItem));
    if (nImage >= 0) it->setIcon(0, IconOf(m_pImages, nImage));
    v->insertTopLevelItem(nItem, it);
    return nItem;
}
BOOL CListCtrl::DeleteItem(int nItem)
{
    auto* v = LV(this);
    if (!v || nItem < 0 || nItem >= v->topLevelItemCount()) return FALSE;
    const QSignalBlocker block(v);
    // takeTopLevelItem hands the item over to the caller, so it has to be deleted here.
    delete v->takeTopLevelItem(nItem);
    return TRUE;
}
BOOL CListCtrl::DeleteAllItems()
{
    auto* v = LV(this);
    if (!v) return FALSE;
    const QSignalBlocker block(v);
    v->clear();
    return TRUE;
}
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    // The max lets sub-item 0 through while the list has no columns yet; a higher number needs its
    // column first.
    if (!it || nSubItem < 0 || nSubItem >= std::max(1, v->columnCount())) return FALSE;
    it->setText(nSubItem, Q(lpszText));
    return TRUE;
}
CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    return it ? C(it->text(nSubItem)) : CString();
}
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    if (!it) return FALSE;
    // Kept as 64 bits under UserRole of the first column, the same place from which drawRow fills
    // itemData for the parent.
    it->setData(0, Qt::UserRole, (qulonglong)dwData);
    return TRUE;
}
DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    return it ? (DWORD_PTR)it->data(0, Qt::UserRole).toULongLong() : 0;
}
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    auto* v = LV(this);
    if (!v) return FALSE;
    const QSignalBlocker block(v);
    // -1: every item, as Windows takes it.
    const int first = nItem < 0 ? 0 : nItem, last = nItem < 0 ? v->topLevelItemCount() - 1 : nItem;
    // With -1 on an empty list, last is -1 and the loop does not run, so the call still succeeds.
    // A single row that does not exist gives FALSE.
    for (int i = first; i <= last; i++) {
        QTreeWidgetItem* it = v->topLevelItem(i);
        if (!it) return FALSE;
        if (nMask & LVIS_SELECTED) it->setSelected((nState & LVIS_SELECTED) != 0);
        if (nMask & LVIS_FOCUSED) {
            // NoUpdate moves the focus without touching the selection, so the two states can be
            // set apart from each other, as the mask asks.
            if (nState & LVIS_FOCUSED) v->selectionModel()->setCurrentIndex(v->indexFromItem(it), QItemSelectionModel::NoUpdate);
            else if (v->currentItem() == it) v->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
        }
    }
    v->viewport()->update();
    return TRUE;
}
UINT CListCtrl::GetItemState(int nItem, UINT nMask) const
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    if (!it) return 0;
    UINT s = 0;
    if (it->isSelected()) s |= LVIS_SELECTED;
    if (v->currentItem() == it) s |= LVIS_FOCUSED;
    return s & nMask;
}
int CListCtrl::GetNextItem(int nItem, int nFlags) const
{
    // The search starts after nItem, so -1 starts at the top and passing the last answer back goes
    // on from there. When both flags are given, a row must meet both; with neither, the next row
    // is the answer.
    for (int i = nItem + 1; i < GetItemCount(); i++) {
        const UINT s = GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED);
        if (((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) || ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))) continue;
        return i;
    }
    return -1;
}
int CListCtrl::GetSelectedCount() const
{
    int n = 0;
    for (int i = 0; i < GetItemCount(); i++) n += (GetItemState(i, LVIS_SELECTED) ? 1 : 0);
    return n;
}
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    CRect r;
    if (!GetSubItemRect(nItem, 0, (int)nCode, r) || !lpRect) return FALSE;
    // The whole row is as wide as its columns together: widths of 100 and 50 give a right edge at
    // left + 150. Other codes give the cell of the first column.
    if (nCode == LVIR_BOUNDS) {
        auto* v = LV(this);
        int w = 0;
        for (int i = 0; i < v->columnCount(); i++) w += v->columnWidth(i);
        r.right = r.left + w;
    }
    *lpRect = r;
    return TRUE;
}
BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int, CRect& ref) const
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(iItem) : nullptr;
    if (!it || iSubItem < 0 || iSubItem >= std::max(1, v->columnCount())) return FALSE;
    // In the control's client coordinates (the viewport under the header).
    const QRect q = v->visualItemRect(it).translated(v->viewport()->pos());
    // The column comes from the header and the row from the view, both relative to the viewport,
    // so the viewport's offset is added to each. Under a header 24 high, the first row of an
    // unscrolled list has its top at 24.
    const int x = v->header()->sectionViewportPosition(iSubItem) + v->viewport()->pos().x();
    ref.SetRect(x, q.top(), x + v->columnWidth(iSubItem), q.bottom() + 1);
    return TRUE;
}
BOOL CListCtrl::RedrawItems(int, int)
{
    if (auto* v = LV(this)) v->viewport()->update();
    return TRUE;
}
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    LVHITTESTINFO info{};
    info.pt = pt;
    const int i = SubItemHitTest(&info);
    if (pFlags) *pFlags = info.flags;
    return i;
}
int CListCtrl::SubItemHitTest(LPLVHITTESTINFO pInfo) const
{
    auto* v = LV(this);
    if (!v || !pInfo) return -1;
    pInfo->iItem = pInfo->iSubItem = -1;
    pInfo->flags = LVHT_NOWHERE;
    // Tries each cell in turn. The right and bottom edges do not belong to a RECT, so a point
    // between two cells matches just one. A point beyond the last column or row finds nothing, and
    // the fields keep the values set above.
    for (int i = 0; i < v->topLevelItemCount(); i++)
        for (int c = 0; c < std::max(1, v->columnCount()); c++) {
            CRect r;
            if (GetSubItemRect(i, c, LVIR_BOUNDS, r) && r.PtInRect(pInfo->pt)) {
                pInfo->iItem = i;
                pInfo->iSubItem = c;
                pInfo->flags = LVHT_ONITEMLABEL;
                return i;
            }
        }
    return -1;
}
CImageList* CListCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = m_pImages;
    // The list is kept by pointer, so it must outlive its use here. InsertItem turns the image
    // into an icon at once and rows already present are not redone, so the list should be set
    // before the rows are inserted.
    m_pImages = pImageList;
    return old;
}
CImageList* CListCtrl::GetImageList(int) const { return m_pImages; }
BOOL CListCtrl::EnsureVisible(int nItem, BOOL)
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    if (!it) return FALSE;
    v->scrollToItem(it);
    return TRUE;
}
CEdit* CListCtrl::EditLabel(int nItem)
{
    auto* v = LV(this);
    QTreeWidgetItem* it = v ? v->topLevelItem(nItem) : nullptr;
    if (!it) return nullptr;
    NMLVDISPINFO begin{};
    begin.item.iItem = nItem;
    if (NotifyParent(this, begin.hdr, LVN_BEGINLABELEDIT)) return nullptr;  // refused
    CRect r;
    GetSubItemRect(nItem, 0, LVIR_LABEL, r);
    // The editor is a child of the viewport, while GetSubItemRect answers in the control's
    // coordinates, so the viewport's offset is taken off again.
    const QRect q(r.left - v->viewport()->pos().x(), r.top - v->viewport()->pos().y(), r.Width(), r.Height());
    return StartEdit(this, v, q, it->text(0), [this, nItem](const char* pszText) {
        NMLVDISPINFO end{};
        end.item.mask = LVIF_TEXT;
        end.item.iItem = nItem;
        end.item.pszText = (LPTSTR)pszText;  // NULL: cancelled
        // The new text is written only if the handler answers nonzero and the edit was not
        // cancelled. The row is kept by number, and SetItemText refuses a row that no longer
        // exists.
        if (NotifyParent(this, end.hdr, LVN_ENDLABELEDIT) && pszText) SetItemText(nItem, 0, pszText);
    });
}
CEdit* CListCtrl::GetEditControl() const { return EditOf(this); }
void CListCtrl::SetOwnerDraw(BOOL bOwnerDraw)
{
    if (auto* v = LV(this)) {
        // Stored as a plain bool, which drawRow reads at the next paint; the update that follows
        // asks for that paint.
        v->setProperty("ownerDraw", bOwnerDraw != FALSE);
        v->viewport()->update();
    }
}

// ---------------------------------------------------------------------------
// CTreeCtrl over QTreeWidget

namespace {

class FwTreeView : public QTreeWidget {
public:
    explicit FwTreeView(QWidget* parent) : QTreeWidget(parent)
    {
        setHeaderHidden(true);
        setColumnCount(1);
        // In this mode, marking one item does not unmark the others, so SelectItem clears the old
        // item itself.
        setSelectionMode(QAbstractItemView::MultiSelection);
        setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
};

QTreeWidget* TV(const CWnd* p) { return p ? qobject_cast<QTreeWidget*>(FwWidgetOf(p)) : nullptr; }
// A handle is the item's own address, so it must not be used once the item is deleted. The four
// TVI_ constants are no items and become null, which InsertItem reads as the top level for a
// parent and as the end for a place.
QTreeWidgetItem* It(HTREEITEM h) { return (h == TVI_ROOT || h == TVI_FIRST || h == TVI_LAST || h == TVI_SORT) ? nullptr : (QTreeWidgetItem*)h; }
HTREEITEM H(QTreeWidgetItem* it) { return (HTREEITEM)it; }

void FillItem(TVITEM& t, QTreeWidgetItem* it)
{
    t.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    t.hItem = H(it);
    // Without an item the parameter and state keep the zeros of the caller's structure. SelectItem
    // relies on this when nothing was selected before or nothing will be afterwards.
    if (it) {
        t.lParam = (LPARAM)it->data(0, Qt::UserRole).toULongLong();
        t.state = (it->isSelected() ? TVIS_SELECTED : 0) | (it->isExpanded() ? TVIS_EXPANDED : 0);
    }
}

}  // namespace

CWnd* FwNewCommonControlFor(QWidget* w)
{
    const QString cls = w ? w->property("templateClass").toString() : QString();
    if (dynamic_cast<FwSpinWidget*>(w)) return new CSpinButtonCtrl;
    // Must be asked before the tree test below: FwListView is a QTreeWidget too, and a list would
    // otherwise get a CTreeCtrl.
    if (dynamic_cast<FwListView*>(w)) return new CListCtrl;
    if (qobject_cast<QTreeWidget*>(w)) return new CTreeCtrl;
    if (auto* c = qobject_cast<QComboBox*>(w))
        if (c->property("comboEx").toBool()) return new CComboBoxEx;
    return nullptr;
}

namespace {
// The template classes of the common controls.
struct RegisterCommon {
    // Runs while the program's static objects are set up, so that the class names are known when a
    // dialog template is read later on.
    RegisterCommon()
    {
        FwRegisterDialogWidgetClass("CSpinButtonCtrl", [](QWidget* p) -> QWidget* { return new FwSpinWidget(p); });
        FwRegisterDialogWidgetClass("CListCtrl", [](QWidget* p) -> QWidget* {
            auto* v = new FwListView(p);
            ConnectList(v);
            return v;
        });
        FwRegisterDialogWidgetClass("CTreeCtrl", [](QWidget* p) -> QWidget* { return new FwTreeView(p); });
        FwRegisterDialogWidgetClass("QTreeWidget", [](QWidget* p) -> QWidget* { return new FwTreeView(p); });
        FwRegisterDialogWidgetClass("CComboBoxEx", [](QWidget* p) -> QWidget* {
            auto* c = new QComboBox(p);
            // The widget is a plain QComboBox; this property is what makes FwNewCommonControlFor
            // answer a CComboBoxEx for it.
            c->setProperty("comboEx", true);
            return c;
        });
    }
} g_registerCommon;
}  // namespace

CTreeCtrl::CTreeCtrl() : m_pImages(nullptr) {}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    auto* v = new FwTreeView(FwContentOf(pParentWnd));
    v->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    if (!AfxAttachControl(this, v, pParentWnd, (int)nID)) {
        delete v;
        return FALSE;
    }
    FwData()->ownsWidget = true;
    FwData()->style = dwStyle | WS_CHILD;
    if (dwStyle & WS_VISIBLE) v->show();
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    QTreeWidget* v = TV(this);
    if (!v) return nullptr;
    const QSignalBlocker block(v);
    auto* it = new QTreeWidgetItem;
    it->setText(0, Q(lpszItem));
    // UserRole holds the caller's data, and the next two roles hold the image numbers.
    // SetImageList needs these to make the icons again, as a number cannot be read back from an
    // icon.
    it->setData(0, Qt::UserRole + 1, nImage);
    it->setData(0, Qt::UserRole + 2, nSelectedImage);
    if (nImage >= 0) it->setIcon(0, IconOf(m_pImages, nImage));
    QTreeWidgetItem* parent = It(hParent);
    const int n = parent ? parent->childCount() : v->topLevelItemCount();
    int at = n;
    if (hInsertAfter == TVI_FIRST) at = 0;
    else if (QTreeWidgetItem* after = It(hInsertAfter)) {
        // The new item goes right behind hInsertAfter: after A in A, B, C its place is 1. If that
        // item is not a child of this parent, the index is -1 and the new item stays at the end.
        const int i = parent ? parent->indexOfChild(after) : v->indexOfTopLevelItem(after);
        if (i >= 0) at = i + 1;
    }
    if (parent) parent->insertChild(at, it);
    else v->insertTopLevelItem(at, it);
    return H(it);
}
HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    return InsertItem(lpszItem, -1, -1, hParent, hInsertAfter);
}
BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    QTreeWidget* v = TV(this);
    if (!v) return FALSE;
    const QSignalBlocker block(v);
    // Must come before It, which would turn TVI_ROOT into null and have the call refused.
    if (hItem == TVI_ROOT) return DeleteAllItems();
    QTreeWidgetItem* it = It(hItem);
    if (!it) return FALSE;
    // Qt's destructor takes the item out of the tree and deletes its children too, so handles to
    // anything below it are dead as well.
    delete it;
    return TRUE;
}
BOOL CTreeCtrl::DeleteAllItems()
{
    QTreeWidget* v = TV(this);
    if (!v) return FALSE;
    const QSignalBlocker block(v);
    v->clear();
    return TRUE;
}
UINT CTreeCtrl::GetCount() const
{
    QTreeWidget* v = TV(this);
    if (!v) return 0;
    UINT n = 0;
    // The iterator walks all levels, so children of collapsed items are counted too.
    for (QTreeWidgetItemIterator i(v); *i; ++i) ++n;
    return n;
}
HTREEITEM CTreeCtrl::GetRootItem() const
{
    QTreeWidget* v = TV(this);
    return v ? H(v->topLevelItem(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* it = It(hItem);
    if (hItem == TVI_ROOT) return GetRootItem();
    return it ? H(it->child(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return nullptr;
    QTreeWidgetItem* p = it->parent();
    const int i = p ? p->indexOfChild(it) : v->indexOfTopLevelItem(it);
    // After the last sibling, Qt answers null for the index, which becomes the NULL handle that
    // ends a caller's loop.
    return H(p ? p->child(i + 1) : v->topLevelItem(i + 1));
}
HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return nullptr;
    QTreeWidgetItem* p = it->parent();
    const int i = p ? p->indexOfChild(it) : v->indexOfTopLevelItem(it);
    // 0 is the first sibling, with nothing before it, and -1 means that the item was not found.
    if (i <= 0) return nullptr;
    return H(p ? p->child(i - 1) : v->topLevelItem(i - 1));
}
HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    QTreeWidgetItem* it = It(hItem);
    // A top-level item has no parent in Qt, so the answer is NULL and not TVI_ROOT.
    return it ? H(it->parent()) : nullptr;
}
HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    QTreeWidget* v = TV(this);
    return v ? H(v->topLevelItem(0)) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    // itemBelow follows the rows as they are laid out, so it goes down into expanded items and
    // passes over the children of collapsed ones.
    return v && it ? H(v->itemBelow(it)) : nullptr;
}
HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    return v && it ? H(v->itemAbove(it)) : nullptr;
}
HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(hItem);
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}
HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    QTreeWidget* v = TV(this);
    // The selected item is Qt's current item. An item merely marked through SetItemState is not
    // found here.
    return v ? H(v->currentItem()) : nullptr;
}
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    QTreeWidgetItem* it = It(hItem);
    return it && it->childCount() > 0;
}
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    QTreeWidgetItem* it = It(hItem);
    return it ? C(it->text(0)) : CString();
}
BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    QTreeWidgetItem* it = It(hItem);
    if (!it) return FALSE;
    it->setText(0, Q(lpszItem));
    return TRUE;
}
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    QTreeWidgetItem* it = It(hItem);
    return it ? (DWORD_PTR)it->data(0, Qt::UserRole).toULongLong() : 0;
}
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    QTreeWidgetItem* it = It(hItem);
    if (!it) return FALSE;
    it->setData(0, Qt::UserRole, (qulonglong)dwData);
    return TRUE;
}
BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    QTreeWidgetItem* it = It(hItem);
    if (!it) return FALSE;
    nImage = it->data(0, Qt::UserRole + 1).toInt();
    nSelectedImage = it->data(0, Qt::UserRole + 2).toInt();
    return TRUE;
}
BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    QTreeWidgetItem* it = It(hItem);
    if (!it) return FALSE;
    it->setData(0, Qt::UserRole + 1, nImage);
    it->setData(0, Qt::UserRole + 2, nSelectedImage);
    it->setIcon(0, IconOf(m_pImages, nImage));
    return TRUE;
}
UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    QTreeWidgetItem* it = It(hItem);
    if (!it) return 0;
    TVITEM t{};
    FillItem(t, it);
    // Bold has no flag of its own: it is read from the item's font, where SetItemState puts it.
    if (it->font(0).bold()) t.state |= TVIS_BOLD;
    return t.state & nStateMask;
}
BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return FALSE;
    // Sets the states directly and asks nobody, unlike SelectItem and Expand, which notify the
    // parent and can be refused. Setting TVIS_SELECTED does not move the current item either.
    const QSignalBlocker block(v);
    if (nStateMask & TVIS_SELECTED) it->setSelected((nState & TVIS_SELECTED) != 0);
    if (nStateMask & TVIS_EXPANDED) it->setExpanded((nState & TVIS_EXPANDED) != 0);
    if (nStateMask & TVIS_BOLD) {
        QFont f = it->font(0);
        f.setBold((nState & TVIS_BOLD) != 0);
        it->setFont(0, f);
    }
    return TRUE;
}
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    QTreeWidget* v = TV(this);
    if (!v) return FALSE;
    QTreeWidgetItem* old = v->currentItem();
    QTreeWidgetItem* it = It(hItem);
    // Selecting the current item again succeeds without any notification, so handlers hear only of
    // real changes.
    if (old == it) return TRUE;
    NMTREEVIEW nm{};
    nm.action = TVC_UNKNOWN;
    FillItem(nm.itemOld, old);
    FillItem(nm.itemNew, it);
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    if (NotifyParent(this, nm.hdr, TVN_SELCHANGING)) return FALSE;
    if (!CWnd::FromHandle((HWND)h)) return FALSE;
    {
        const QSignalBlocker block(v);
        if (old) old->setSelected(false);
        // The current item is moved with NoUpdate, and the selection mark is set by hand before
        // and after, so the two always move together here. A null item clears both.
        v->selectionModel()->setCurrentIndex(it ? v->indexFromItem(it) : QModelIndex(), QItemSelectionModel::NoUpdate);
        if (it) it->setSelected(true);
    }
    // Filled again because the state was read before the change; TVN_SELCHANGED has to show the
    // new item as selected.
    FillItem(nm.itemNew, it);
    NotifyParent(this, nm.hdr, TVN_SELCHANGED);
    return TRUE;
}
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return FALSE;
    // Starts from the present state, so an unknown code asks for no change and returns TRUE below
    // without a notification, just as expanding an open item does.
    bool expand = it->isExpanded();
    if (nCode == TVE_EXPAND) expand = true;
    else if (nCode == TVE_COLLAPSE) expand = false;
    else if (nCode == TVE_TOGGLE) expand = !expand;
    if (expand == it->isExpanded()) return TRUE;
    NMTREEVIEW nm{};
    nm.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    FillItem(nm.itemNew, it);
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    if (NotifyParent(this, nm.hdr, TVN_ITEMEXPANDING)) return FALSE;
    if (!CWnd::FromHandle((HWND)h)) return FALSE;
    {
        const QSignalBlocker block(v);
        it->setExpanded(expand);
    }
    // The state is read again so that TVN_ITEMEXPANDED carries the item as it is now.
    FillItem(nm.itemNew, it);
    NotifyParent(this, nm.hdr, TVN_ITEMEXPANDED);
    return TRUE;
}
BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return FALSE;
    // Opens each collapsed ancestor, from the nearest up to the top. It goes through Expand, so
    // the parent window is notified for each and may refuse one.
    for (QTreeWidgetItem* p = it->parent(); p; p = p->parent())
        if (!p->isExpanded()) Expand(H(p), TVE_EXPAND);
    v->scrollToItem(it);
    return TRUE;
}
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL) const
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it || !lpRect) return FALSE;
    const QRect q = v->visualItemRect(it);
    // An item under a collapsed parent has no place on screen and an empty rectangle, so there is
    // no answer to give.
    if (q.isEmpty()) return FALSE;
    ::SetRect(lpRect, q.left(), q.top(), q.right() + 1, q.bottom() + 1);
    return TRUE;
}
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    QTreeWidget* v = TV(this);
    if (!v) return nullptr;
    QTreeWidgetItem* it = v->itemAt(QPoint(pt.x, pt.y));
    if (pFlags) {
        *pFlags = TVHT_NOWHERE;
        if (it) {
            // itemAt accepts the whole row, so the item's left edge decides which part was hit:
            // with the edge at 40, x 25 is the indent, where the expand arrow is, and x 45 the
            // label.
            const QRect r = v->visualItemRect(it);
            *pFlags = pt.x < r.left() ? TVHT_ONITEMINDENT : TVHT_ONITEMLABEL;
        }
    }
    return H(it);
}
UINT CTreeCtrl::GetVisibleCount() const
{
    QTreeWidget* v = TV(this);
    if (!v) return 0;
    // The first row's height stands for all rows. An empty tree gives -1, and the max keeps the
    // division valid. A viewport 205 high with rows of 20 counts 10 full rows.
    const int h = std::max(1, v->sizeHintForRow(0));
    return (UINT)(v->viewport()->height() / h);
}
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int)
{
    CImageList* old = m_pImages;
    m_pImages = pImageList;
    if (QTreeWidget* v = TV(this)) {
        if (pImageList) v->setIconSize(QSize(pImageList->GetImageSize().cx, pImageList->GetImageSize().cy));
        for (QTreeWidgetItemIterator i(v); *i; ++i) {
            // The icons are made again from the stored image numbers, so unlike in the list, the
            // image list may be set or changed after the items are inserted.
            const int img = (*i)->data(0, Qt::UserRole + 1).toInt();
            (*i)->setIcon(0, IconOf(m_pImages, img));
        }
    }
    return old;
}
CImageList* CTreeCtrl::GetImageList(UINT) const { return m_pImages; }
CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem)
{
    QTreeWidget* v = TV(this);
    QTreeWidgetItem* it = It(hItem);
    if (!v || !it) return nullptr;
    NMTVDISPINFO begin{};
    FillItem(begin.item, it);
    if (NotifyParent(this, begin.hdr, TVN_BEGINLABELEDIT)) return nullptr;
    QPointer<QTreeWidget> pv(v);
    return StartEdit(this, v, v->visualItemRect(it), it->text(0), [this, it, pv](const char* pszText) {
        NMTVDISPINFO end{};
        FillItem(end.item, it);
        end.item.mask |= TVIF_TEXT;
        end.item.pszText = (LPTSTR)pszText;
        // The label changes only on a nonzero answer to a text that was not cancelled, and pv is
        // null if the view went away during the notification.
        if (NotifyParent(this, end.hdr, TVN_ENDLABELEDIT) && pszText && pv) {
            // The item may have gone meanwhile.
            for (QTreeWidgetItemIterator i(pv.data()); *i; ++i)
                if (*i == it) it->setText(0, Q(pszText));
        }
    });
}
CEdit* CTreeCtrl::GetEditControl() const { return EditOf(this); }
BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    QTreeWidgetItem* it = It(hItem);
    // TVI_ROOT and NULL both become null in It and lead to the second branch, which sorts from the
    // top level through the view.
    if (it) it->sortChildren(0, Qt::AscendingOrder);
    else if (QTreeWidget* v = TV(this)) v->sortItems(0, Qt::AscendingOrder);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CComboBoxEx

CComboBoxEx::CComboBoxEx() : m_pImages(nullptr) {}
BOOL CComboBoxEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CComboBox::Create(dwStyle, rect, pParentWnd, nID)) return FALSE;
    if (QWidget* w = FwWidgetOf(this)) w->setProperty("comboEx", true);
    return TRUE;
}
int CComboBoxEx::InsertItem(const COMBOBOXEXITEM* p)
{
    auto* c = qobject_cast<QComboBox*>(FwWidgetOf(this));
    if (!c || !p) return -1;
    // An item without CBEIF_TEXT is inserted with an empty text, so that it still gets a place for
    // its image and data.
    const int i = CComboBox::InsertString((int)p->iItem, (p->mask & CBEIF_TEXT) ? p->pszText : "");
    if (i < 0) return -1;
    if (p->mask & CBEIF_IMAGE) {
        c->setItemIcon(i, IconOf(m_pImages, p->iImage));
        // The number is stored beside the icon so that GetItem can report it later.
        c->setItemData(i, p->iImage, Qt::UserRole + 1);
    }
    if (p->mask & CBEIF_LPARAM) SetItemData(i, (DWORD_PTR)p->lParam);
    return i;
}
int CComboBoxEx::DeleteItem(int iIndex) { return DeleteString((UINT)iIndex); }
BOOL CComboBoxEx::GetItem(COMBOBOXEXITEM* p)
{
    auto* c = qobject_cast<QComboBox*>(FwWidgetOf(this));
    if (!c || !p || p->iItem < 0 || p->iItem >= c->count()) return FALSE;
    const int i = (int)p->iItem;
    if ((p->mask & CBEIF_TEXT) && p->pszText && p->cchTextMax > 0) {
        // The size counts bytes of UTF-8 and includes the closing zero: with cchTextMax 4, the
        // text "abcdef" is returned as "abc".
        const QByteArray b = c->itemText(i).toUtf8().left(p->cchTextMax - 1);
        std::memcpy(p->pszText, b.constData(), (size_t)b.size());
        p->pszText[b.size()] = 0;
    }
    if (p->mask & CBEIF_IMAGE) p->iImage = c->itemData(i, Qt::UserRole + 1).toInt();
    if (p->mask & CBEIF_LPARAM) p->lParam = (LPARAM)GetItemData(i);
    return TRUE;
}
BOOL CComboBoxEx::SetItem(const COMBOBOXEXITEM* p)
{
    auto* c = qobject_cast<QComboBox*>(FwWidgetOf(this));
    if (!c || !p || p->iItem < 0 || p->iItem >= c->count()) return FALSE;
    const int i = (int)p->iItem;
    // Only the fields named in the mask are read, so the rest of the item stays as it is.
    if (p->mask & CBEIF_TEXT) c->setItemText(i, Q(p->pszText));
    if (p->mask & CBEIF_IMAGE) {
        c->setItemIcon(i, IconOf(m_pImages, p->iImage));
        c->setItemData(i, p->iImage, Qt::UserRole + 1);
    }
    if (p->mask & CBEIF_LPARAM) SetItemData(i, (DWORD_PTR)p->lParam);
    return TRUE;
}
CImageList* CComboBoxEx::SetImageList(CImageList* pImageList)
{
    CImageList* old = m_pImages;
    m_pImages = pImageList;
    return old;
}
CImageList* CComboBoxEx::GetImageList() const { return m_pImages; }

LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The tree's own handling of the mouse and keys a derived class left to it.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        UINT flags = 0;
        HTREEITEM h = HitTest(pt, &flags);
        const UINT_PTR self = (UINT_PTR)m_hWnd;
        NMHDR hdr{};
        // A double click anywhere on the item, or a press in its indent, opens or closes it; a
        // single press on the label selects it.
        if (h && (message == WM_LBUTTONDBLCLK || (flags & TVHT_ONITEMINDENT))) {
            Expand(h, TVE_TOGGLE);
        } else if (h) {
            SelectItem(h);
        }
        // The handlers run by Expand or SelectItem may have destroyed the control, so its handle
        // is looked up first. A press on empty space changes nothing but is still reported.
        if (CWnd::FromHandle((HWND)self)) NotifyParent(this, hdr, message == WM_LBUTTONDOWN ? NM_CLICK : NM_DBLCLK);
        return 0;
    }
    case WM_RBUTTONDOWN: {
        NMHDR hdr{};
        NotifyParent(this, hdr, NM_RCLICK);
        return 0;
    }
    case WM_KEYDOWN: {
        HTREEITEM h = GetSelectedItem();
        switch (wParam) {
        case VK_UP: if (HTREEITEM p = GetPrevVisibleItem(h)) SelectItem(p); break;
        // With nothing selected, Down starts at the first item, while Up finds no item before it
        // and does nothing.
        case VK_DOWN: if (HTREEITEM n = h ? GetNextVisibleItem(h) : GetRootItem()) SelectItem(n); break;
        case VK_LEFT: if (h) Expand(h, TVE_COLLAPSE); break;
        case VK_RIGHT: if (h) Expand(h, TVE_EXPAND); break;
        case VK_PRIOR:
        case VK_NEXT: {
            // A page of visible items up or down, stopping at the ends.
            const int page = std::max(1, (int)GetVisibleCount() - 1);
            // A page is one row less than fits, but at least one, so a row stays in sight: with 10
            // rows visible, the selection moves 9. With nothing selected, the count starts at the
            // first item.
            HTREEITEM t = h ? h : GetRootItem();
            for (int i = 0; i < page && t; i++) {
                HTREEITEM n = wParam == VK_PRIOR ? GetPrevVisibleItem(t) : GetNextVisibleItem(t);
                if (!n) break;
                t = n;
            }
            // Moves once, to the last item reached, so the parent gets one pair of notifications
            // for the whole page and not one for each row.
            if (t && t != h) SelectItem(t);
            break;
        }
        case VK_HOME: if (HTREEITEM r = GetRootItem()) SelectItem(r); break;
        case VK_END: {
            // Walks from the first item down through the visible ones, so End stops at the last
            // row shown and does not enter a collapsed branch.
            HTREEITEM t = GetRootItem();
            while (HTREEITEM n = t ? GetNextVisibleItem(t) : nullptr) t = n;
            if (t) SelectItem(t);
            break;
        }
        default: break;
        }
        return 0;
    }
    default:
        return CWnd::DefWindowProc(message, wParam, lParam);
    }
}
