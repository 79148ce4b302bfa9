// The Outlook bar: pages of command buttons in a docked toolbox.

#include "bcg_outlookbar.h"

#include "fw_frame.h"
#include "fw_wnd_qt.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QPalette>
#include <QPixmap>
#include <QScrollArea>
#include <QStyle>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

// Shows pages of command buttons in a Qt toolbox inside a dock widget. m_Pages is the model and
// the toolbox mirrors it index by index, so pages and buttons may be added before Create, which
// builds their widgets through Rebuild. Later additions go into the model first and then into the
// toolbox at the same position. Changes of colour or labels restyle the existing widgets through
// ApplyLook. A click finds the bar again by its window handle and sends WM_COMMAND to the frame.
// The bar owns the icons it accepts and frees them with its pages when the window is destroyed.
IMPLEMENT_DYNAMIC(CBCGOutlookBar, CControlBar)

namespace {
QToolBox* BoxOf(void* p) { return static_cast<QToolBox*>(p); }
// COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the parts are passed one by
// one.
QColor Colour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }
CString C(const QString& s) { return CString(s.toUtf8().toStdString()); }

// Returns null for a bad index at any level. The last item of a page's layout is a stretch without
// a widget, so the index just past the last button gives null too.
QToolButton* ButtonWidget(QToolBox* box, int iPage, int iButton)
{
    if (!box || iPage < 0 || iPage >= box->count()) return nullptr;
    QLayout* l = box->widget(iPage) ? box->widget(iPage)->layout() : nullptr;
    QLayoutItem* item = l && iButton >= 0 && iButton < l->count() ? l->itemAt(iButton) : nullptr;
    return item ? qobject_cast<QToolButton*>(item->widget()) : nullptr;
}
// A page button whose label gives way to the bar's width: too narrow for
// the whole label, it shows the label cut with an ellipsis (the tooltip
// keeps it whole), so no page ever needs to scroll sideways.
class PageButton : public QToolButton {
public:
    void SetLabel(const QString& s)
    {
        m_label = s;
        setText(s);
        Fit();
    }
    // As wide as the whole label wants, whatever is shown now.
    QSize sizeHint() const override
    {
        // The base hint is measured from the shown, perhaps shortened, text, so that text's width
        // is swapped for the whole label's. With a base hint of 60, 30 of it for the shown text,
        // and a label of 80, the result is 110. Fit needs this: the part that is not text then
        // stays the same however much is cut.
        QSize size = QToolButton::sizeHint();
        if (toolButtonStyle() != Qt::ToolButtonIconOnly)
            size.rwidth() += fontMetrics().horizontalAdvance(m_label) - fontMetrics().horizontalAdvance(text());
        return size;
    }
    QSize minimumSizeHint() const override
    {
        QSize size = QToolButton::minimumSizeHint();
        // Lets the layout shrink the button to little more than its icon; the base minimum would
        // keep room for the text.
        size.setWidth(std::min(size.width(), iconSize().width() + 8));
        return size;
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QToolButton::resizeEvent(e);
        Fit();
    }
    void changeEvent(QEvent* e) override
    {
        QToolButton::changeEvent(e);
        if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) Fit();
    }

public:
    // Chooses the text to show from the current width. With 30 pixels of icon and margins and a
    // width of 100, room is 70: a label of 80 is cut to fit 70, one of 60 is shown whole. It
    // always starts from m_label, so a widened button gets its full label back.
    void Fit()
    {
        // With icons only, the text takes no room and is left alone. ApplyLook therefore calls Fit
        // again after it has switched the style.
        if (toolButtonStyle() == Qt::ToolButtonIconOnly) return;
        const QFontMetrics fm = fontMetrics();
        const int room = width() - (sizeHint().width() - fm.horizontalAdvance(m_label));
        const QString shown = fm.horizontalAdvance(m_label) <= room ? m_label : fm.elidedText(m_label, Qt::ElideRight, std::max(0, room));
        if (shown != text()) setText(shown);
    }

private:
    QString m_label;
};

// No page scrolls sideways: the buttons give way instead.
void NoSidewaysScroll(QToolBox* box)
{
    if (!box) return;
    for (int i = 0; i < box->count(); i++) {
        // QToolBox puts each page in a scroll area of its own, so the area is two parents up:
        // page, viewport, scroll area. New pages bring new areas, which is why this runs again
        // after each insertion.
        QWidget* holder = box->widget(i);
        QWidget* viewport = holder ? holder->parentWidget() : nullptr;
        if (auto* area = qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr))
            area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
}
}  // namespace

CBCGOutlookBar::CBCGOutlookBar()
    : m_clrTransparent(RGB(255, 255, 255)), m_clrText(RGB(0, 0, 0)), m_clrBack(RGB(192, 192, 192)),
      m_nInitialSize(150), m_bTextLabels(FALSE), m_pBox(nullptr)
{
}

CBCGOutlookBar::~CBCGOutlookBar()
{
    // A bar that never had a window can still hold icons from AddButton, so FreeIcons below runs
    // in either case.
    if (m_hWnd) DestroyWindow();
    FreeIcons();
}

BOOL CBCGOutlookBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    // The parent must be backed by a QMainWindow, since the bar lives in one of its dock areas. A
    // bar that already has a window is refused.
    if (!mw || m_hWnd) return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    auto* dock = new QDockWidget;
    dock->setObjectName(QString::number(nID));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* content = new FwClientWidget(nullptr);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* box = new QToolBox(content);
    box->setAutoFillBackground(true);
    layout->addWidget(box);
    dock->setWidget(content);
    // Right is tested first, then top, then bottom, so a style with several alignment bits takes
    // the first match; with none of these it docks left.
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    if (dwStyle & CBRS_ALIGN_RIGHT) area = Qt::RightDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_TOP) area = Qt::TopDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_BOTTOM) area = Qt::BottomDockWidgetArea;
    mw->addDockWidget(area, dock);
    CREATESTRUCT cs{};
    // Created without WS_VISIBLE and shown only at the end of Create, when the pages are already
    // in place.
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, content, cs, kFwGeometry, nullptr, content, dock)) {
        // Deleting the dock also deletes content and box, its children. m_pBox is not set yet, so
        // no pointer to them remains.
        mw->removeDockWidget(dock);
        delete dock;
        return FALSE;
    }
    m_pBox = box;
    Rebuild();
    dock->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CBCGOutlookBar::DestroyWindow()
{
    if (QToolBox* box = BoxOf(m_pBox)) {
        // Out of the window at once, freed once the click that may have
        // brought us here has returned.
        box->hide();
        // Without a parent the box is not deleted along with the dock's content and lives until
        // its own deleteLater runs.
        box->setParent(nullptr);
        box->deleteLater();
        // From here on the methods that work on the toolbox find none and leave the widgets alone.
        m_pBox = nullptr;
    }
    // The dock too: an activation while Qt shows the main window's children
    // removes the bar from inside that walk, which reads each child after
    // the one it shows. Nameless and out of the window at once, so a new
    // bar with the same id is the only one the frame's layout finds.
    auto* dock = m_hWnd && FwData() ? qobject_cast<QDockWidget*>(FwData()->outer) : nullptr;
    if (dock) {
        // The dock is freed by deleteLater below, so the window data gives up its ownership before
        // the base class destroys the window.
        FwData()->ownsWidget = false;
        dock->hide();
        dock->setObjectName(QString());
        // The main window is found through the dock's parent, so this has to come before
        // setParent(nullptr).
        if (auto* mw = qobject_cast<QMainWindow*>(dock->parentWidget())) mw->removeDockWidget(dock);
        dock->setParent(nullptr);
        dock->deleteLater();
    }
    const BOOL ok = CControlBar::DestroyWindow();
    // This empties m_Pages as well, so a bar created again starts without pages.
    FreeIcons();
    return ok;
}

// Destroys the icon of each button, so every AddButton call needs a handle of its own. The widgets
// are not affected, as they draw from pixmaps made in MakeButton.
void CBCGOutlookBar::FreeIcons()
{
    for (Page& p : m_Pages)
        for (Button& b : p.buttons) {
            if (b.hIcon) ::DestroyIcon(b.hIcon);
            b.hIcon = nullptr;
        }
    m_Pages.clear();
}

void CBCGOutlookBar::SetTransparentColor(COLORREF color)
{
    m_clrTransparent = color;
    // The transparent colour is worked into the pixels when a button is made, so restyling is not
    // enough and the buttons are made anew.
    Rebuild();
}

void CBCGOutlookBar::SetInitialSize(int nSize)
{
    m_nInitialSize = nSize;
    auto* dock = m_hWnd && FwData() ? qobject_cast<QDockWidget*>(FwData()->outer) : nullptr;
    auto* mw = dock ? qobject_cast<QMainWindow*>(dock->parentWidget()) : nullptr;
    if (mw && nSize > 0) {
        // The size is a height only when the style has top or bottom and neither left nor right;
        // otherwise it is a width. CBRS_ALIGN_TOP with 150 gives a dock 150 high, while a style
        // allowing all four sides gives one 150 wide.
        const Qt::Orientation o = (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) && !(m_dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))
                                      ? Qt::Vertical
                                      : Qt::Horizontal;
        mw->resizeDocks({dock}, {nSize}, o);
    }
}

void CBCGOutlookBar::SetTextColor(COLORREF clrRegular, COLORREF)
{
    m_clrText = clrRegular;
    ApplyLook();
}

void CBCGOutlookBar::SetBackColor(COLORREF color)
{
    m_clrBack = color;
    ApplyLook();
}

void CBCGOutlookBar::EnableTextLabels(BOOL bEnable)
{
    m_bTextLabels = bEnable;
    ApplyLook();
}

void CBCGOutlookBar::EnableSplitter(BOOL) {}
void CBCGOutlookBar::SetDefaultState() {}

int CBCGOutlookBar::FindPage(int nPageID) const
{
    for (size_t i = 0; i < m_Pages.size(); i++)
        if (m_Pages[i].nID == nPageID) return (int)i;
    return -1;
}

// Page ids are unique and a repeated one is refused. A negative or too large iInsertAt appends:
// with three pages, 1 inserts before the second, while -1 and 5 both give position 3.
BOOL CBCGOutlookBar::AddPage(int nPageID, LPCTSTR lpszCaption, CWnd*, int iInsertAt)
{
    if (FindPage(nPageID) >= 0) return FALSE;
    Page page{nPageID, lpszCaption ? lpszCaption : "", {}};
    int at = (int)m_Pages.size();
    if (iInsertAt >= 0 && iInsertAt < at) at = iInsertAt;
    m_Pages.insert(m_Pages.begin() + at, page);
    // Comes after the insertion into m_Pages, because InsertPageWidget reads the page from there.
    InsertPageWidget(at);
    return TRUE;
}

BOOL CBCGOutlookBar::AddButton(HICON hIcon, LPCTSTR lpszLabel, UINT nID, int nPageID, int iInsertAt)
{
    // A negative page id means the last page. With no pages this gives -1, and the call fails like
    // one with an unknown id. On FALSE the icon was not taken over and stays with the caller.
    const int at = nPageID < 0 ? (int)m_Pages.size() - 1 : FindPage(nPageID);
    if (at < 0) return FALSE;
    std::vector<Button>& buttons = m_Pages[(size_t)at].buttons;
    Button b{hIcon, lpszLabel ? lpszLabel : "", nID};
    int pos = (int)buttons.size();
    if (iInsertAt >= 0 && iInsertAt < pos) pos = iInsertAt;
    buttons.insert(buttons.begin() + pos, b);
    QToolBox* box = BoxOf(m_pBox);
    // Model and layout positions agree because the stretch is always the layout's last item: with
    // three buttons it is item 3, and inserting at 3 puts the new button in front of it.
    if (auto* layout = box && box->widget(at) ? qobject_cast<QVBoxLayout*>(box->widget(at)->layout()) : nullptr)
        layout->insertWidget(pos, static_cast<QToolButton*>(MakeButton(b)));
    return TRUE;
}

QPalette CBCGOutlookBar::FwPalette() const
{
    QToolBox* box = BoxOf(m_pBox);
    // Starts from the box's own palette, so only the four roles below change.
    QPalette pal = box ? box->palette() : QPalette();
    pal.setColor(QPalette::Window, Colour(m_clrBack));
    pal.setColor(QPalette::Button, Colour(m_clrBack));
    pal.setColor(QPalette::WindowText, Colour(m_clrText));
    pal.setColor(QPalette::ButtonText, Colour(m_clrText));
    return pal;
}

void CBCGOutlookBar::ApplyLook()
{
    QToolBox* box = BoxOf(m_pBox);
    if (!box) return;
    const QPalette pal = FwPalette();
    box->setPalette(pal);
    for (int i = 0; i < box->count(); i++) {
        QWidget* holder = box->widget(i);
        holder->setPalette(pal);
        for (QToolButton* b : holder->findChildren<QToolButton*>()) {
            b->setPalette(pal);
            b->setToolButtonStyle(m_bTextLabels ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
            // The style has to be set first, since Fit does nothing while the button shows only
            // its icon.
            if (auto* pb = dynamic_cast<PageButton*>(b)) pb->Fit();
        }
    }
    NoSidewaysScroll(box);
}

// Makes a button without a parent; the layout it is added to takes it over. The icon is copied
// into a pixmap, so the button does not need b.hIcon afterwards.
void* CBCGOutlookBar::MakeButton(const Button& b)
{
    auto* button = new PageButton;
    QImage img = FwIconImage(b.hIcon);
    if (!img.isNull() && !img.hasAlphaChannel()) {
        // A plain image: its transparent colour is the bar's.
        img = img.convertToFormat(QImage::Format_ARGB32);
        // Both sides are compared without their alpha byte. With a white key, the pixel 0xFFFFFFFF
        // matches 0xFFFFFF and becomes 0, fully transparent. Images with their own alpha channel
        // skip this and keep it.
        const QRgb key = Colour(m_clrTransparent).rgb() & 0xFFFFFF;
        for (int y = 0; y < img.height(); y++) {
            auto* line = (QRgb*)img.scanLine(y);
            for (int x = 0; x < img.width(); x++)
                if ((line[x] & 0xFFFFFF) == key) line[x] = 0;
        }
    }
    if (!img.isNull()) button->setIcon(QIcon(QPixmap::fromImage(img)));
    button->SetLabel(Q(b.strText));
    button->setToolTip(Q(b.strText));
    button->setStatusTip(Q(b.strText));
    button->setToolButtonStyle(m_bTextLabels ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setPalette(FwPalette());
    // The handle and the id are captured by value: b may be a local copy or an element that moves
    // when its vector grows, and the bar itself may be destroyed before the click.
    const HWND hSelf = m_hWnd;
    const UINT nID = b.nID;
    QObject::connect(button, &QToolButton::clicked, button, [hSelf, nID] {
        // The bar may be gone by now, or go during the command.
        if (auto* self = dynamic_cast<CBCGOutlookBar*>(CWnd::FromHandlePermanent(hSelf))) self->OnButtonCommand(nID);
    });
    return button;
}

// iPage must be a valid index in m_Pages, with the earlier pages already in the box. Without a box
// nothing happens, and Create builds the page later.
void CBCGOutlookBar::InsertPageWidget(int iPage)
{
    QToolBox* box = BoxOf(m_pBox);
    if (!box) return;
    const Page& p = m_Pages[(size_t)iPage];
    auto* holder = new QWidget;
    holder->setAutoFillBackground(true);
    holder->setPalette(FwPalette());
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    for (const Button& b : p.buttons) layout->addWidget(static_cast<QToolButton*>(MakeButton(b)));
    // Takes up the spare height, so the buttons stay together at the top.
    layout->addStretch(1);
    box->insertItem(iPage, holder, Q(p.strCaption));
    NoSidewaysScroll(box);
}

void CBCGOutlookBar::Rebuild()
{
    QToolBox* box = BoxOf(m_pBox);
    if (!box) return;
    while (box->count() > 0) {
        QWidget* w = box->widget(0);
        // removeItem only takes the page out of the box and does not delete it, so the widget is
        // hidden and freed separately.
        box->removeItem(0);
        w->hide();
        w->deleteLater();  // a clicked button of it may still be on the stack
    }
    // Inserting in model order keeps the box's indexes equal to those of m_Pages. The first page
    // is the open one afterwards, whichever was open before.
    for (int i = 0; i < (int)m_Pages.size(); i++) InsertPageWidget(i);
    ApplyLook();
}

void CBCGOutlookBar::OnButtonCommand(UINT nID)
{
    CWnd* target = GetParentFrame();
    if (!target) target = GetParent();
    // A zero high word and a zero lParam make this look like a menu command. MAKEWPARAM keeps 16
    // bits, so ids must not exceed 65535. The call returns only after the command has run, which
    // may have destroyed the bar, so nothing here may touch the bar after it.
    if (target) target->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
}

int CBCGOutlookBar::FwGetPageID(int iPage) const
{
    return iPage >= 0 && iPage < (int)m_Pages.size() ? m_Pages[(size_t)iPage].nID : -1;
}

CString CBCGOutlookBar::FwGetPageCaption(int iPage) const
{
    return iPage >= 0 && iPage < (int)m_Pages.size() ? m_Pages[(size_t)iPage].strCaption : CString();
}

int CBCGOutlookBar::FwGetButtonCount(int iPage) const
{
    return iPage >= 0 && iPage < (int)m_Pages.size() ? (int)m_Pages[(size_t)iPage].buttons.size() : 0;
}

UINT CBCGOutlookBar::FwGetButtonID(int iPage, int iButton) const
{
    // FwGetButtonCount gives 0 for a bad page, so this one test covers both indexes.
    if (iButton < 0 || iButton >= FwGetButtonCount(iPage)) return 0;
    return m_Pages[(size_t)iPage].buttons[(size_t)iButton].nID;
}

CString CBCGOutlookBar::FwGetButtonText(int iPage, int iButton) const
{
    if (iButton < 0 || iButton >= FwGetButtonCount(iPage)) return CString();
    return m_Pages[(size_t)iPage].buttons[(size_t)iButton].strText;
}

// The handle still belongs to the bar, so the caller must not destroy it; it is gone once the
// window is destroyed.
HICON CBCGOutlookBar::FwGetButtonIcon(int iPage, int iButton) const
{
    if (iButton < 0 || iButton >= FwGetButtonCount(iPage)) return nullptr;
    return m_Pages[(size_t)iPage].buttons[(size_t)iButton].hIcon;
}

// Reads the caption from the toolbox instead of m_Pages, so it is empty while the bar has no
// window.
CString CBCGOutlookBar::FwGetShownPageCaption(int iPage) const
{
    QToolBox* box = BoxOf(m_pBox);
    return box && iPage >= 0 && iPage < box->count() ? C(box->itemText(iPage)) : CString();
}

CString CBCGOutlookBar::FwGetShownToolTip(int iPage, int iButton) const
{
    QToolButton* b = ButtonWidget(BoxOf(m_pBox), iPage, iButton);
    return b ? C(b->toolTip()) : CString();
}

void CBCGOutlookBar::FwClickButton(int iPage, int iButton)
{
    // click() takes the same path as a user's click, and the command has run by the time it
    // returns.
    if (QToolButton* b = ButtonWidget(BoxOf(m_pBox), iPage, iButton)) b->click();
}
