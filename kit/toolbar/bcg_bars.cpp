// Sizing bars, tab window, popup menus and the reduced customisation dialog.

#include "bcgcb.h"

#include "fw_gdi.h"
#include "fw_menu_data.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

// Puts four pieces of the toolbar kit on Qt widgets: dockable sizing bars, a tab window, popup
// menus and a dialog for arranging toolbars. The bars, the tab window and the dialog attach
// themselves to their widget with FwCreateWindow and look it up again for later work, so most
// calls begin with a null check. The tab window treats its own records as the truth and rewrites
// the QTabWidget from them. A popup shows its menu in a nested loop, posts the chosen command and
// is freed later by deferred deletion. The dialog finds the frame's bars anew for each action and
// has the frame save changes to user toolbars.
IMPLEMENT_DYNAMIC(CBCGSizingControlBar, CControlBar)
IMPLEMENT_DYNCREATE(CBCGTabWnd, CWnd)
IMPLEMENT_DYNAMIC(CBCGPopupMenu, CWnd)
IMPLEMENT_DYNAMIC(CBCGToolbarCustomize, CWnd)

// Registered when the kit loads, as the kit's own messages are.
const UINT BCGM_RESETTOOLBAR = RegisterWindowMessage("BCGM_RESETTOOLBAR");
const UINT BCGM_TOOLBARMENU = RegisterWindowMessage("BCGM_TOOLBARMENU");
// Sent to the tab window's parent with the new index in wParam. The value is known only at run
// time, so a handler must compare it with == and cannot use it as a case label.
const UINT BCGM_CHANGE_ACTIVE_TAB = RegisterWindowMessage("BCGM_CHANGE_ACTIVE_TAB");

void BCGCBCleanUp()
{
    CBCGToolBar::SetCustomizeMode(FALSE);
}

// ---------------------------------------------------------------------------
// CBCGSizingControlBar: a dock widget whose content area is the bar's window.

CBCGSizingControlBar::CBCGSizingControlBar() : m_bHasGripper(FALSE) {}
CBCGSizingControlBar::~CBCGSizingControlBar() {}

// Builds a dock widget around a client widget, puts it at the edge named by the style and ties
// both to this object. It returns FALSE if the parent's widget is no QMainWindow or if the bar
// already has a window.
BOOL CBCGSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                                  UINT nID, DWORD dwStyle)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    if (!mw || m_hWnd) return FALSE;
    m_szDefault = sizeDefault;
    m_bHasGripper = bHasGripper;
    // Only the CBRS bits are kept as the bar's style; the full dwStyle is still needed below for
    // edge and visibility.
    m_dwStyle = dwStyle & CBRS_ALL;
    auto* dock = new QDockWidget(QString::fromUtf8(lpszWindowName ? lpszWindowName : ""));
    // QMainWindow recognises docks by object name when it saves and restores its state, so the
    // control id has to be unique among the frame's docks.
    dock->setObjectName(QString::number(nID));
    auto* content = new FwClientWidget(nullptr);
    // Keeps the splitter from squeezing the content to nothing.
    content->setMinimumSize(20, 20);
    dock->setWidget(content);
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    // The first match wins: a style with all four alignment bits docks at the bottom, and one with
    // none stays at the left.
    if (dwStyle & CBRS_ALIGN_BOTTOM) area = Qt::BottomDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_RIGHT) area = Qt::RightDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_TOP) area = Qt::TopDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_LEFT) area = Qt::LeftDockWidgetArea;
    mw->addDockWidget(area, dock);
    const bool horz = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    // Only the size across the edge can be set: a default of 200 x 80 gives a left bar 200 px of
    // width and a bottom bar 80 px of height.
    mw->resizeDocks({dock}, {horz ? sizeDefault.cy : sizeDefault.cx}, horz ? Qt::Vertical : Qt::Horizontal);
    content->resize(sizeDefault.cx, sizeDefault.cy);
    CREATESTRUCT cs{};
    // The window is created without WS_VISIBLE and shown only after it is attached, so nothing is
    // shown for a bar whose creation fails.
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    cs.cx = sizeDefault.cx;
    cs.cy = sizeDefault.cy;
    // The content widget acts as the client area while the dock is the outer widget, the one that
    // is shown, hidden and moved.
    if (!FwCreateWindow(this, content, cs, kFwGeometry, nullptr, content, dock)) return FALSE;
    dock->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Only the size of the rectangle counts; its position is dropped because the dock area decides
// where the bar goes.
BOOL CBCGSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                                  UINT nID, DWORD dwStyle)
{
    return Create(lpszWindowName, pParentWnd, CSize(rect.right - rect.left, rect.bottom - rect.top), bHasGripper, nID,
                  dwStyle);
}

BOOL CBCGSizingControlBar::DestroyWindow() { return CControlBar::DestroyWindow(); }

// ---------------------------------------------------------------------------
// CBCGTabWnd

namespace {
QTabWidget* TabsOf(const CBCGTabWnd* p) { return qobject_cast<QTabWidget*>(FwWidgetOf(p)); }
}  // namespace

// An active tab of -1 means none, and an image width of 0 makes TabIcon return an empty icon.
CBCGTabWnd::CBCGTabWnd() : m_iTabsNum(0), m_iActiveTab(-1), m_bSyncing(false), m_cxFwImage(0) {}
CBCGTabWnd::~CBCGTabWnd() { FwFreeRecords(); }

// Deletes the records but not the windows they name. It can run twice, as it does when
// DestroyWindow is followed by the destructor.
void CBCGTabWnd::FwFreeRecords()
{
    for (int i = 0; i < m_arTabs.GetSize(); i++) delete m_arTabs[i];
    m_arTabs.RemoveAll();
    m_iTabsNum = 0;
    m_iActiveTab = -1;
}

BOOL CBCGTabWnd::DestroyWindow()
{
    // The records go first, so a currentChanged sent while the pages are torn down fails the range
    // check in ActivateTab and tells the parent nothing.
    FwFreeRecords();
    return CWnd::DestroyWindow();
}

BOOL CBCGTabWnd::Create(Style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location)
{
    if (m_hWnd) return FALSE;
    auto* tw = new QTabWidget(FwContentOf(pParentWnd));
    // The strip beside the tabs shows the window's background, not whatever was there.
    tw->setAutoFillBackground(true);
    // Every location other than LOCATION_TOP puts the tabs at the bottom.
    tw->setTabPosition(location == LOCATION_TOP ? QTabWidget::North : QTabWidget::South);
    // A rectangle with right below left, or bottom below top, gives a size of 0 instead of a
    // negative one.
    tw->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    CREATESTRUCT cs{};
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, tw, cs, kFwGeometry)) return FALSE;
    // A click on a tab activates it as a call would.
    QObject::connect(tw, &QTabWidget::currentChanged, tw, [tw](int index) {
        // The object is looked up at each signal instead of being captured, so a signal arriving
        // after it has been detached from the widget finds null.
        auto* self = dynamic_cast<CBCGTabWnd*>(FwWndFromWidget(tw));
        // Skips changes made by RecalcLayout itself, the -1 that Qt sends when no page is left,
        // and a tab that is already active.
        if (!self || self->m_bSyncing || index < 0 || index == self->m_iActiveTab) return;
        self->ActivateTab(index);
    });
    return TRUE;
}

namespace {
// Image iImage of the tab images as an icon (none for -1 or past the end).
QIcon TabIcon(const std::vector<std::vector<COLORREF>>& images, int cx, int iImage)
{
    if (iImage < 0 || iImage >= (int)images.size() || cx <= 0) return QIcon();
    const std::vector<COLORREF>& px = images[(size_t)iImage];
    // The height follows from the pixel count: 256 pixels at a width of 16 make 16 rows.
    const int cy = (int)px.size() / cx;
    QImage q(cx, cy, QImage::Format_ARGB32);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            const COLORREF c = px[(size_t)(y * cx + x)];
            // CLR_INVALID marks a transparent pixel, and 0 is a pixel with no alpha.
            q.setPixel(x, y, c == CLR_INVALID ? 0u : qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return QIcon(QPixmap::fromImage(q));
}

// The widget of a record's window; null once that window is gone.
QWidget* TabWidgetOf(const CBCGTabInfo* p)
{
    // The stored pointer is only compared, not followed, until the handle map still gives that
    // same object for the stored handle. This covers a window that was destroyed and a handle that
    // now belongs to another object.
    if (!p || !p->m_pWnd || !p->m_hFwWnd || CWnd::FromHandlePermanent(p->m_hFwWnd) != p->m_pWnd) return nullptr;
    return p->m_pWnd->FwData() ? p->m_pWnd->FwData()->outer : nullptr;
}
}  // namespace

// Adds nothing, and says nothing, if the tab window or the page has no widget or if the page is
// already a tab.
void CBCGTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId)
{
    if (!TabsOf(this) || !pTabWnd || !pTabWnd->FwData() || !pTabWnd->FwData()->outer) return;
    if (FwFindTab(pTabWnd) >= 0) return;  // one tab per window
    m_arTabs.Add(new CBCGTabInfo(lpszTabLabel ? lpszTabLabel : "", uiImageId, pTabWnd));
    m_iTabsNum = m_arTabs.GetSize();
    RecalcLayout();
    // Only the first tab activates itself, and the parent is told; later tabs leave the active one
    // alone.
    if (m_iActiveTab < 0) ActivateTab(0);
}

void CBCGTabWnd::AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId)
{
    CString s;
    AfxLoadString(uiResTabLabel, s);
    AddTab(pTabWnd, s, uiImageId);
}

// Makes the QTabWidget match the records in pages, order, texts, icons and current tab. Every
// change to the records has to end here, or the screen keeps the old state.
void CBCGTabWnd::RecalcLayout()
{
    QTabWidget* tw = TabsOf(this);
    if (!tw) return;
    // Inserting, removing and selecting pages all make Qt send currentChanged; the flag keeps
    // those from coming back as user clicks. It is a plain flag and not a counter, so each way out
    // after this point must clear it.
    m_bSyncing = true;
    std::vector<QWidget*> wanted;
    for (int i = 0; i < m_arTabs.GetSize(); i++)
        if (QWidget* w = TabWidgetOf(static_cast<CBCGTabInfo*>(m_arTabs[i]))) wanted.push_back(w);
    // Pages no record names go back hidden, not destroyed.
    for (int i = tw->count() - 1; i >= 0; i--) {
        // Going from the end keeps the remaining indexes valid while pages are removed. Qt's
        // removeTab does not delete the page, so it is hidden and kept as a child of the tab
        // widget.
        QWidget* w = tw->widget(i);
        if (std::find(wanted.begin(), wanted.end(), w) == wanted.end()) {
            tw->removeTab(i);
            w->hide();
            w->setParent(tw);
        }
    }
    // k counts widget tabs and i counts records; they part when a record's window is gone. With
    // three records and the second window gone, record 2 becomes tab 1.
    int k = 0;
    for (int i = 0; i < m_arTabs.GetSize(); i++) {
        auto* p = static_cast<CBCGTabInfo*>(m_arTabs[i]);
        QWidget* w = TabWidgetOf(p);
        if (!w) continue;
        const QString text = QString::fromUtf8(p->m_strText.GetString());
        const int at = tw->indexOf(w);
        // Positions below k are already right, so a page found elsewhere is taken out and put in
        // at k, and a new page (-1) is just inserted.
        if (at != k) {
            if (at >= 0) tw->removeTab(at);
            tw->insertTab(k, w, text);
        } else {
            tw->setTabText(k, text);
        }
        // Set on each pass, because a page that was taken out and inserted again has lost its
        // icon.
        tw->setTabIcon(k, TabIcon(m_FwImages, m_cxFwImage, (int)p->m_uiIcon));
        k++;
    }
    // Brings an index past the end back to the last record; with no records this gives -1.
    if (m_iActiveTab >= m_arTabs.GetSize()) m_iActiveTab = m_arTabs.GetSize() - 1;
    if (m_iActiveTab >= 0) {
        if (QWidget* w = TabWidgetOf(static_cast<CBCGTabInfo*>(m_arTabs[m_iActiveTab]))) tw->setCurrentWidget(w);
    }
    m_bSyncing = false;
}

// The one path for clicks, SetActiveTab, the first AddTab and RemoveTab. The index is stored
// before the layout runs, so the widget selects the right page, and the parent is told last, when
// both agree. Naming the tab that is already active sends the message again.
BOOL CBCGTabWnd::ActivateTab(int iTab)
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return FALSE;
    m_iActiveTab = iTab;
    RecalcLayout();
    if (CWnd* pParent = GetParent()) pParent->SendMessage(BCGM_CHANGE_ACTIVE_TAB, (WPARAM)iTab, 0);
    return TRUE;
}

// Removes the record and leaves the window alive. With three tabs, active 2 and remove 0 gives 1,
// still the same window; active 1 and remove 1 gives 0; active 0 and remove 0 stays 0, which is
// now the next window.
BOOL CBCGTabWnd::RemoveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return FALSE;
    // Without a tab left there is nothing to activate, so this way sends no message to the parent.
    if (m_arTabs.GetSize() == 1) {
        RemoveAllTabs();
        return TRUE;
    }
    delete m_arTabs[iTab];
    m_arTabs.RemoveAt(iTab);
    m_iTabsNum = m_arTabs.GetSize();
    // The tab before a removed active one (or before the active one, when
    // one before it went) becomes active.
    if (m_iActiveTab >= iTab) m_iActiveTab = std::max(0, m_iActiveTab - 1);
    RecalcLayout();
    // Tells the parent even if the index is unchanged: removing tab 2 while 0 is active sends 0
    // again.
    ActivateTab(m_iActiveTab);
    return TRUE;
}

void CBCGTabWnd::RemoveAllTabs()
{
    FwFreeRecords();
    // With no records left, the layout hands every page back hidden.
    RecalcLayout();
}

int CBCGTabWnd::GetTabsNum() const { return m_iTabsNum; }

// Null also for a record whose window has been destroyed, although its label can still be read.
CWnd* CBCGTabWnd::GetTabWnd(int iTab) const
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return nullptr;
    auto* p = static_cast<CBCGTabInfo*>(m_arTabs[iTab]);
    return TabWidgetOf(p) ? p->m_pWnd : nullptr;
}

BOOL CBCGTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) {
        // The caller's string is emptied on a bad index, so it cannot be mistaken for a label.
        strLabel.Empty();
        return FALSE;
    }
    strLabel = static_cast<CBCGTabInfo*>(m_arTabs[iTab])->m_strText;
    return TRUE;
}

BOOL CBCGTabWnd::SetTabLabel(int iTab, const CString& strLabel)
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return FALSE;
    static_cast<CBCGTabInfo*>(m_arTabs[iTab])->m_strText = strLabel;
    RecalcLayout();
    return TRUE;
}

BOOL CBCGTabWnd::SetActiveTab(int iTab) { return ActivateTab(iTab); }

int CBCGTabWnd::GetActiveTab() const { return m_iActiveTab; }

CWnd* CBCGTabWnd::GetActiveWnd() const { return GetTabWnd(GetActiveTab()); }

// Cuts a bitmap strip into images cx wide and copies their pixels, so the bitmap may go at the end
// of the call. If loading fails or the strip is narrower than one image, the earlier images stay.
BOOL CBCGTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    CBitmap bitmap;
    if (cx <= 0 || !bitmap.LoadBitmap(uiID) || !bitmap.GetImage()) return FALSE;
    const CClientImage* img = bitmap.GetImage();
    // Columns that do not fill an image are dropped: a 70 px strip at 16 px gives 4 images and
    // leaves 6 px unused.
    const int n = img->Width() / cx;
    if (n <= 0) return FALSE;
    m_FwImages.assign((size_t)n, {});
    m_cxFwImage = cx;
    for (int k = 0; k < n; k++) {
        std::vector<COLORREF>& px = m_FwImages[(size_t)k];
        px.reserve((size_t)(cx * img->Height()));
        for (int y = 0; y < img->Height(); y++)
            for (int x = 0; x < cx; x++) {
                const COLORREF c = img->GetPixel(k * cx + x, y);
                // The key colour becomes CLR_INVALID, which no RGB value equals, and TabIcon later
                // turns it into transparency.
                px.push_back(c == clrTransp ? CLR_INVALID : c);
            }
    }
    // Tabs that already exist get their icons only through a new layout pass.
    RecalcLayout();
    return TRUE;
}

int CBCGTabWnd::FwFindTab(const CWnd* pWnd) const
{
    if (!pWnd) return -1;
    for (int i = 0; i < m_arTabs.GetSize(); i++)
        if (static_cast<CBCGTabInfo*>(m_arTabs[i])->m_pWnd == pWnd) return i;
    return -1;
}

// ---------------------------------------------------------------------------
// CBCGPopupMenu

namespace {
// Owns a popup until Qt's deferred deletion runs, which waits for the loop
// level that asked for it (nested menu and dialog loops do not count).
class PopupReaper : public QObject {
public:
    // As a child of the application object, the reaper is destroyed with it at the latest, and the
    // popup goes too.
    explicit PopupReaper(CBCGPopupMenu* p) : QObject(QCoreApplication::instance()), m_p(p) {}
    ~PopupReaper() override { delete m_p; }

private:
    CBCGPopupMenu* m_p;
};
}  // namespace

void CBCGPopupMenu::FwDeleteWhenCallerDone(CBCGPopupMenu* p)
{
    if (!p || !QCoreApplication::instance()) return;
    (new PopupReaper(p))->deleteLater();
}

CBCGPopupMenu::CBCGPopupMenu() : m_pParentWnd(nullptr), m_hMenuShown(nullptr), m_nChosen(0) {}
// The popup owns the exported menu, so a caller of GetHMenu must not destroy the handle and must
// not use it after the popup is gone.
CBCGPopupMenu::~CBCGPopupMenu() { ::DestroyMenu(m_hMenuShown); }

// Copies the menu, lets the main frame adjust or refuse it, shows it and waits for a choice. The
// popup arranges its own deletion here, so it must have been made with new. FALSE means that the
// frame refused; TRUE is returned even if the user chose nothing.
BOOL CBCGPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL)
{
    m_pParentWnd = pWndParent;
    // The items are copied before the frame is asked, so OnShowPopupMenu can change this copy
    // without touching hMenu.
    m_wndMenuBar.ImportFromMenu(hMenu);
    // The menu's resource id (and sub-menu index) travel to the answerer with the copy.
    const FwMenuData* pSource = FwMenuFromHandle(hMenu);
    const UINT nResID = pSource ? pSource->nResourceID : 0;
    const int nSub = pSource ? pSource->nSubIndex : -1;
    // Without a parent the main window tracks the menu and receives the command.
    CWnd* pTarget = pWndParent ? pWndParent : AfxGetMainWnd();
    auto* pFrame = dynamic_cast<CBCGMDIFrameWnd*>(AfxGetMainWnd());
    BOOL bShow = TRUE;
    if (pFrame) bShow = pFrame->OnShowPopupMenu(this);
    // The handle is taken before the menu's nested loop, in which the target may be destroyed;
    // afterwards only the handle is tested, not the pointer.
    const HWND hTarget = pTarget ? pTarget->m_hWnd : nullptr;
    // Freed once control is back in the event loop that called us: the menu's
    // own nested loop runs timers, so anything sooner frees the popup under
    // its loop and under the caller, which may still read the choice.
    FwDeleteWhenCallerDone(this);
    // The deletion is already scheduled, so a refused popup is freed as well.
    if (!bShow) return FALSE;
    ::DestroyMenu(m_hMenuShown);
    // Exported only now, so that the frame's changes show. A menu exported earlier, by GetHMenu
    // during the frame's callback for instance, has just been destroyed.
    m_hMenuShown = m_wndMenuBar.ExportToMenu();
    if (FwMenuData* pShown = FwMenuFromHandle(m_hMenuShown)) {
        pShown->nResourceID = nResID;
        pShown->nSubIndex = nSub;
    }
    CMenu* pMenu = CMenu::FromHandle(m_hMenuShown);
    // TPM_RETURNCMD returns the chosen id instead of sending it; 0 means that the menu was
    // dismissed, and then nothing is posted.
    m_nChosen = (UINT)pMenu->TrackPopupMenu(TPM_RETURNCMD, x, y, pTarget);
    // The command runs after the caller's handler has finished.
    if (m_nChosen && ::IsWindow(hTarget)) ::PostMessage(hTarget, WM_COMMAND, MAKEWPARAM(m_nChosen, 0), 0);
    return TRUE;
}

// Exports on first use and hands out the same handle afterwards, so later changes to the items do
// not show in it until Create exports again.
HMENU CBCGPopupMenu::GetHMenu()
{
    if (!m_hMenuShown) m_hMenuShown = m_wndMenuBar.ExportToMenu();
    return m_hMenuShown;
}

// ---------------------------------------------------------------------------
// CBCGToolbarCustomize

namespace {

// Lists the toolbars and sizing bars whose parent is the frame, in the order the window walk finds
// them. The list is built fresh on each call, so an index into it holds only until a bar is made
// or destroyed.
std::vector<CControlBar*> FrameBars(CFrameWnd* pFrame)
{
    std::vector<CControlBar*> bars;
    FwForEachWindow([&](CWnd* p) {
        if (p->GetParent() != pFrame) return;
        // Tested before the toolbar cast, so a menu bar that is also a CBCGToolBar does not get
        // into the list.
        if (dynamic_cast<CBCGMenuBar*>(p) || dynamic_cast<CBCGPopupMenuBar*>(p)) return;
        if (auto* tb = dynamic_cast<CBCGToolBar*>(p)) bars.push_back(tb);
        else if (auto* sb = dynamic_cast<CBCGSizingControlBar*>(p)) bars.push_back(sb);
    });
    return bars;
}

// A menu item's text as a command name: no mnemonic, no shortcut text.
CString PlainText(const CString& s)
{
    // Working on bytes is enough: in UTF-8 the tab, '&' and brackets never occur inside a longer
    // character. "打开(&O)...\tCtrl+O" becomes "打开...", and "&File" becomes "File".
    const std::string in = s.str();
    std::string out;
    for (size_t i = 0; i < in.size(); i++) {
        if (in[i] == '\t') break;
        if (in[i] == '&') {
            // A doubled "&&" stands for one real ampersand, so "A&&B" gives "A&B".
            if (i + 1 < in.size() && in[i + 1] == '&') out += in[++i];
            // "(&F)" after a Chinese text is only the mnemonic.
            else if (!out.empty() && out.back() == '(' && i + 2 < in.size() && in[i + 2] == ')') {
                // The '(' has already been copied, so it is taken back, and the letter and ')' are
                // skipped.
                out.pop_back();
                i += 2;
            }
            continue;
        }
        out += in[i];
    }
    return CString(out.c_str());
}

// Walks a menu and its sub-menus, filing everything under the top menu's category. The seen list
// is shared by all calls, so a command that occurs in several menus is listed once, where it is
// met first.
void AddMenuCommands(HMENU hMenu, const CString& category, std::vector<CBCGToolbarCustomize::FwCommand>& out,
                     std::vector<UINT>& seen, int depth = 0)
{
    const FwMenuData* p = FwMenuFromHandle(hMenu);
    // The depth limit ends the walk if a menu contains itself.
    if (!p || depth > 16) return;
    for (const FwMenuItem& it : p->items) {
        if (it.nFlags & MF_SEPARATOR) continue;
        if (it.hSub) {
            AddMenuCommands(it.hSub, category, out, seen, depth + 1);
            continue;
        }
        if (!it.nID || std::find(seen.begin(), seen.end(), it.nID) != seen.end()) continue;
        const CString text = PlainText(it.strText);
        if (text.IsEmpty()) continue;
        // Marked as seen only once it has a text, so a nameless item does not hide a named one
        // with the same id further on.
        seen.push_back(it.nID);
        out.push_back({it.nID, category, text});
    }
}

// A bar without a title is listed by its control id, so its row is never blank.
CString BarName(CControlBar* b)
{
    CString name;
    b->GetWindowText(name);
    if (name.IsEmpty()) name.Format("%d", b->GetDlgCtrlID());
    return name;
}

QString Q8(const CString& s) { return QString::fromUtf8(s.GetString()); }

// The widgets of the dialog, found by their names.
template <class W>
W* Part(QWidget* dlg, const char* name)
{
    // Null once the dialog is gone or if no child of that type has the name. The object names set
    // in Create have to match the ones asked for elsewhere.
    return dlg ? dlg->findChild<W*>(QString::fromLatin1(name)) : nullptr;
}

}  // namespace

CBCGToolbarCustomize::CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags, void*)
    : m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_bUserToolbars(FALSE)
{
}
CBCGToolbarCustomize::~CBCGToolbarCustomize() {}

// Collects the commands from the menus or, if that is switched off, from the frame's own toolbars,
// each id once. Without a frame the list is empty.
std::vector<CBCGToolbarCustomize::FwCommand> CBCGToolbarCustomize::FwGetCommands() const
{
    std::vector<FwCommand> out;
    std::vector<UINT> seen;
    if (!m_pParentFrame) return out;
    auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(m_pParentFrame);
    // The bars' own toggles are no commands to put on a bar.
    if (kf)
        for (int i = 0; i < kf->FwGetUserBarCount(); i++) seen.push_back((UINT)kf->GetUserBarByIndex(i)->GetDlgCtrlID());
    if (m_bAutoSetFromMenus) {
        CBCGMenuBar* mb = kf ? kf->FwGetMenuBar() : nullptr;
        // A menu bar that is missing or has no buttons falls back to the menu the frame shows.
        if (mb && mb->GetCount() > 0) {
            // What the menu bar shows now: the frame's menus and the active document's.
            for (int i = 0; i < mb->GetCount(); i++) {
                auto* b = dynamic_cast<CBCGToolbarMenuButton*>(mb->GetButton(i));
                // Menu bar buttons that carry no menu are passed over.
                if (b) AddMenuCommands(b->GetMenu(), PlainText(b->m_strText), out, seen);
            }
        } else if (HMENU h = m_pParentFrame->FwGetShownMenu()) {
            CMenu* m = CMenu::FromHandle(h);
            for (int i = 0; m && i < (int)m->GetMenuItemCount(); i++) {
                CString text;
                m->GetMenuString((UINT)i, text, MF_BYPOSITION);
                // Only top-level entries with a sub-menu contribute, each giving its text as the
                // category.
                if (HMENU sub = ::GetSubMenu(h, i)) AddMenuCommands(sub, PlainText(text), out, seen);
            }
        }
        // Returned even if the menus gave nothing; the toolbars below are no fallback for empty
        // menus.
        return out;
    }
    // Without the menus: what the frame's own toolbars offer.
    for (CControlBar* c : FrameBars(m_pParentFrame)) {
        auto* tb = dynamic_cast<CBCGToolBar*>(c);
        // User toolbars are where commands are put, not where they are offered from.
        if (!tb || tb->IsUserDefined()) continue;
        for (int i = 0; i < tb->GetCount(); i++) {
            const CBCGToolbarButton* b = tb->GetButton(i);
            if (b->IsSeparator() || !b->m_nID || std::find(seen.begin(), seen.end(), b->m_nID) != seen.end()) continue;
            // The tool tip is the preferred name, then the button's text; a button with neither is
            // left out.
            CString text = tb->FwGetToolTip(i);
            if (text.IsEmpty()) text = b->m_strText;
            if (text.IsEmpty()) continue;
            seen.push_back(b->m_nID);
            out.push_back({b->m_nID, BarName(tb), text});
        }
    }
    return out;
}

// Builds the dialog, attaches this object to it, connects the signals and shows it without
// waiting. It returns FALSE if this object already has a window, has no frame, or finds another
// such dialog open for the same frame.
BOOL CBCGToolbarCustomize::Create()
{
    if (m_hWnd || !m_pParentFrame) return FALSE;
    // One dialog per frame: a second request brings the open one to the front.
    CBCGToolbarCustomize* pOpen = nullptr;
    FwForEachWindow([&](CWnd* p) {
        auto* c = dynamic_cast<CBCGToolbarCustomize*>(p);
        if (c && c != this && c->m_pParentFrame == m_pParentFrame && FwWidgetOf(c)) pOpen = c;
    });
    if (pOpen) {
        FwWidgetOf(pOpen)->raise();
        FwWidgetOf(pOpen)->activateWindow();
        return FALSE;
    }
    auto* dlg = new QDialog(FwWidgetOf(m_pParentFrame));
    dlg->setWindowTitle(QString::fromUtf8("自定义"));
    // Closing destroys the widget and does not merely hide it, so the slots below must not assume
    // that this object still exists.
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* columns = new QHBoxLayout;
    auto* outer = new QVBoxLayout(dlg);
    outer->addLayout(columns);

    // Left: the bars, and what may be done to them.
    auto* barsBox = new QGroupBox(QString::fromUtf8("工具栏"), dlg);
    auto* barsLayout = new QVBoxLayout(barsBox);
    auto* bars = new QListWidget(barsBox);
    bars->setObjectName("bars");
    barsLayout->addWidget(bars);
    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QString::fromUtf8("名称(&M):"), barsBox);
    auto* name = new QLineEdit(barsBox);
    name->setObjectName("name");
    nameLabel->setBuddy(name);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name);
    barsLayout->addLayout(nameRow);
    auto* barButtons = new QHBoxLayout;
    auto addButton = [dlg](QBoxLayout* l, const char* object, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), dlg);
        b->setObjectName(object);
        // Otherwise Enter in the name field would press one of the dialog's buttons.
        b->setAutoDefault(false);
        l->addWidget(b);
        return b;
    };
    QPushButton* pNew = addButton(barButtons, "new", "新建(&N)");
    QPushButton* pRename = addButton(barButtons, "rename", "重命名(&R)");
    QPushButton* pDelete = addButton(barButtons, "delete", "删除(&D)");
    QPushButton* pReset = addButton(barButtons, "reset", "重置(&E)");
    barsLayout->addLayout(barButtons);
    columns->addWidget(barsBox);

    // Right: the commands, and the chosen user toolbar's buttons.
    auto* cmdBox = new QGroupBox(QString::fromUtf8("命令"), dlg);
    auto* cmdLayout = new QVBoxLayout(cmdBox);
    auto* commands = new QListWidget(cmdBox);
    commands->setObjectName("commands");
    for (const FwCommand& c : FwGetCommands()) {
        auto* item = new QListWidgetItem(Q8(c.strCategory) + QString::fromUtf8(" - ") + Q8(c.strText), commands);
        // The row keeps the command id and, apart from it, the bare text. The visible text starts
        // with the category, which must not end up on a toolbar button.
        item->setData(Qt::UserRole, QVariant((uint)c.nID));
        item->setData(Qt::UserRole + 1, Q8(c.strText));
    }
    cmdLayout->addWidget(commands);
    auto* cmdButtons = new QHBoxLayout;
    QPushButton* pAdd = addButton(cmdButtons, "add", "添加到工具栏(&A)");
    QPushButton* pRemove = addButton(cmdButtons, "remove", "移除(&V)");
    cmdLayout->addLayout(cmdButtons);
    auto* buttons = new QListWidget(cmdBox);
    buttons->setObjectName("buttons");
    cmdLayout->addWidget(buttons);
    columns->addWidget(cmdBox);

    auto* message = new QLabel(dlg);
    message->setObjectName("message");
    outer->addWidget(message);
    auto* closeRow = new QHBoxLayout;
    closeRow->addStretch(1);
    QPushButton* pClose = addButton(closeRow, "close", "关闭");
    QObject::connect(pClose, &QPushButton::clicked, dlg, &QDialog::close);
    outer->addLayout(closeRow);

    CREATESTRUCT cs{};
    cs.style = WS_POPUP;
    cs.hwndParent = m_pParentFrame->m_hWnd;
    // Has to come before the slots are set up, because they capture the window handle that exists
    // only from here on.
    if (!FwCreateWindow(this, dlg, cs, 0)) return FALSE;

    const HWND hSelf = m_hWnd;
    // The slots hold the handle instead of this: PostNcDestroy deletes the object, and a late
    // signal then finds null and does nothing.
    auto self = [hSelf]() { return dynamic_cast<CBCGToolbarCustomize*>(CWnd::FromHandlePermanent(hSelf)); };
    QObject::connect(bars, &QListWidget::itemChanged, dlg, [self](QListWidgetItem* item) {
        if (CBCGToolbarCustomize* p = self()) p->FwOnBarChecked(item);
    });
    QObject::connect(bars, &QListWidget::currentRowChanged, dlg, [self](int) {
        if (CBCGToolbarCustomize* p = self()) p->FwRefreshButtons();
    });
    QObject::connect(commands, &QListWidget::currentRowChanged, dlg, [self](int) {
        if (CBCGToolbarCustomize* p = self()) p->FwRefreshEnabled();
    });
    QObject::connect(buttons, &QListWidget::currentRowChanged, dlg, [self](int) {
        if (CBCGToolbarCustomize* p = self()) p->FwRefreshEnabled();
    });
    const struct {
        QPushButton* b;
        int action;
    } actions[] = {{pNew, kNew}, {pRename, kRename}, {pDelete, kDelete}, {pReset, kReset}, {pAdd, kAdd}, {pRemove, kRemove}};
    for (const auto& a : actions) {
        // Copied for the slot, which outlives this loop and the table.
        const int action = a.action;
        QObject::connect(a.b, &QPushButton::clicked, dlg, [self, action] {
            if (CBCGToolbarCustomize* p = self()) p->FwDo(action);
        });
    }
    // Fills the list, selects the first bar and sets the state of every button before the dialog
    // is shown.
    FwRefreshBars(nullptr);
    dlg->show();
    return TRUE;
}

// The row stores a handle, not a pointer, and it is matched against the frame's present bars. A
// bar destroyed since the list was filled therefore gives null instead of a dangling pointer.
CControlBar* CBCGToolbarCustomize::FwChosenBar() const
{
    auto* bars = Part<QListWidget>(FwWidgetOf(this), "bars");
    QListWidgetItem* item = bars ? bars->currentItem() : nullptr;
    if (!item || !m_pParentFrame) return nullptr;
    const HWND h = (HWND)(UINT_PTR)item->data(Qt::UserRole).toULongLong();
    for (CControlBar* b : FrameBars(m_pParentFrame))
        if (b->m_hWnd == h) return b;
    return nullptr;
}

CBCGToolBar* CBCGToolbarCustomize::FwChosenUserBar() const
{
    auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(m_pParentFrame);
    auto* tb = dynamic_cast<CBCGToolBar*>(FwChosenBar());
    // tb is null if nothing or a sizing bar is chosen, so IsUserToolBar has to accept null.
    return kf && kf->IsUserToolBar(tb) ? tb : nullptr;
}

// Rebuilds the list of bars and selects pChoose, or the first row if it is null or not found.
void CBCGToolbarCustomize::FwRefreshBars(CControlBar* pChoose)
{
    auto* bars = Part<QListWidget>(FwWidgetOf(this), "bars");
    if (!bars || !m_pParentFrame) return;
    // Filling the list would otherwise send itemChanged and be taken for the user's ticks. As
    // currentRowChanged is silent too, the buttons are refreshed by hand at the end.
    const QSignalBlocker block(bars);
    bars->clear();
    int row = -1;
    for (CControlBar* b : FrameBars(m_pParentFrame)) {
        auto* item = new QListWidgetItem(Q8(BarName(b)), bars);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(b->IsVisible() ? Qt::Checked : Qt::Unchecked);
        item->setData(Qt::UserRole, QVariant((qulonglong)(UINT_PTR)b->m_hWnd));
        if (b == pChoose) row = bars->count() - 1;
    }
    // An empty list keeps -1, which means no current row.
    if (row < 0 && bars->count() > 0) row = 0;
    bars->setCurrentRow(row);
    FwRefreshButtons();
}

// Shows the chosen user toolbar's buttons; for any other bar the list stays empty.
void CBCGToolbarCustomize::FwRefreshButtons()
{
    auto* buttons = Part<QListWidget>(FwWidgetOf(this), "buttons");
    if (!buttons) return;
    {
        const QSignalBlocker block(buttons);
        buttons->clear();
        if (CBCGToolBar* tb = FwChosenUserBar()) {
            for (int i = 0; i < tb->GetCount(); i++) {
                const CBCGToolbarButton* b = tb->GetButton(i);
                // A separator gets a row as well, so a row number is also the button's index,
                // which removing relies on.
                new QListWidgetItem(b->IsSeparator() ? QString::fromUtf8("----") : Q8(b->m_strText), buttons);
            }
        }
    }
    FwRefreshEnabled();
}

void CBCGToolbarCustomize::FwRefreshEnabled()
{
    QWidget* dlg = FwWidgetOf(this);
    if (!dlg) return;
    auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(m_pParentFrame);
    // New toolbars need both the dialog's own switch and a frame that can make them; without
    // these, chosenUser stays null and most buttons are off.
    const bool user = m_bUserToolbars && kf && kf->FwCanMakeUserBars();
    CBCGToolBar* chosenUser = user ? FwChosenUserBar() : nullptr;
    auto* chosen = dynamic_cast<CBCGToolBar*>(FwChosenBar());
    auto* commands = Part<QListWidget>(dlg, "commands");
    auto* buttons = Part<QListWidget>(dlg, "buttons");
    auto enable = [dlg](const char* name, bool on) {
        if (auto* b = Part<QPushButton>(dlg, name)) b->setEnabled(on);
    };
    enable("new", user);
    enable("rename", chosenUser != nullptr);
    enable("delete", chosenUser != nullptr);
    // Only a built-in toolbar loaded from a resource has an original state to return to.
    enable("reset", chosen && !(kf && kf->IsUserToolBar(chosen)) && chosen->GetResourceID() != 0);
    enable("add", chosenUser && commands && commands->currentItem());
    enable("remove", chosenUser && buttons && buttons->currentItem());
}

void CBCGToolbarCustomize::FwOnBarChecked(void* pItem)
{
    auto* item = static_cast<QListWidgetItem*>(pItem);
    auto* bars = Part<QListWidget>(FwWidgetOf(this), "bars");
    if (!item || !bars || !m_pParentFrame) return;
    const HWND h = (HWND)(UINT_PTR)item->data(Qt::UserRole).toULongLong();
    for (CControlBar* b : FrameBars(m_pParentFrame)) {
        if (b->m_hWnd != h) continue;
        const bool on = item->checkState() == Qt::Checked;
        // itemChanged reports any change of an item, so the bar is touched only if the tick and
        // its visibility really differ.
        if ((b->IsVisible() != FALSE) != on) {
            m_pParentFrame->ShowControlBar(b, on, FALSE);
            m_pParentFrame->RecalcLayout();
            // Whether a user toolbar is shown belongs to what the frame saves, so it is written at
            // once.
            if (auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(m_pParentFrame))
                if (kf->IsUserToolBar(dynamic_cast<CBCGToolBar*>(b))) kf->FwSaveUserToolbars();
        }
        return;
    }
}

void CBCGToolbarCustomize::FwSay(const char* pszText)
{
    if (auto* l = Part<QLabel>(FwWidgetOf(this), "message")) l->setText(QString::fromUtf8(pszText ? pszText : ""));
}

// Carries out one button's action on the chosen bar. The conditions are checked again here and do
// not rely on a button having been disabled.
void CBCGToolbarCustomize::FwDo(int action)
{
    QWidget* dlg = FwWidgetOf(this);
    auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(m_pParentFrame);
    if (!dlg || !kf) return;
    // Clears the message left by the previous action.
    FwSay("");
    auto* nameEdit = Part<QLineEdit>(dlg, "name");
    const CString name(nameEdit ? nameEdit->text().trimmed().toUtf8().toStdString() : std::string());
    // Compares with user toolbars only. The exception lets a bar keep its own name when it is
    // renamed.
    auto nameTaken = [kf](const CString& n, const CBCGToolBar* except) {
        for (int i = 0; i < kf->FwGetUserBarCount(); i++) {
            const CBCGToolBar* tb = kf->GetUserBarByIndex(i);
            CString other;
            tb->GetWindowText(other);
            if (tb != except && other == n) return true;
        }
        return false;
    };
    CBCGToolBar* chosen = FwChosenUserBar();
    switch (action) {
    case kNew: {
        if (!m_bUserToolbars || !kf->FwCanMakeUserBars()) return;
        CString n = name;
        // An empty field tries "自定义 1", then "自定义 2" and so on until a name is free; a typed name
        // that is taken is refused instead of numbered.
        for (int k = 1; n.IsEmpty() || nameTaken(n, nullptr); k++) {
            if (!name.IsEmpty()) {
                FwSay("已有同名的工具栏，请换一个名称。");
                return;
            }
            n.Format("自定义 %d", k);
        }
        CBCGToolBar* tb = kf->CreateNewToolBar(n);
        if (!tb) {
            FwSay("不能再建立新的工具栏。");
            return;
        }
        kf->RecalcLayout();
        if (nameEdit) nameEdit->clear();
        // Rebuilds the list with the new bar selected, so commands can be added to it straight
        // away.
        FwRefreshBars(tb);
        return;
    }
    case kRename:
        if (!chosen) return;
        if (name.IsEmpty()) {
            FwSay("请输入工具栏的名称。");
            return;
        }
        if (nameTaken(name, chosen)) {
            FwSay("已有同名的工具栏，请换一个名称。");
            return;
        }
        kf->RenameToolBar(chosen, name);
        FwRefreshBars(chosen);
        return;
    case kDelete:
        if (!chosen) return;
        kf->DeleteToolBar(chosen);
        kf->RecalcLayout();
        // The deleted bar must not be passed on, so the selection goes to the first row.
        FwRefreshBars(nullptr);
        return;
    case kReset:
        // Looks at any chosen bar, because chosen holds only user toolbars, and those cannot be
        // reset.
        if (auto* tb = dynamic_cast<CBCGToolBar*>(FwChosenBar())) {
            if (!kf->IsUserToolBar(tb) && tb->GetResourceID()) tb->RestoreOriginalstate();
        }
        return;
    case kAdd: {
        auto* commands = Part<QListWidget>(dlg, "commands");
        QListWidgetItem* item = commands ? commands->currentItem() : nullptr;
        if (!chosen || !item) return;
        const UINT id = item->data(Qt::UserRole).toUInt();
        // A command may stand only once on a user toolbar.
        if (chosen->CommandToIndex(id) >= 0) {
            FwSay("这个命令已在该工具栏上。");
            return;
        }
        const CString text(item->data(Qt::UserRole + 1).toString().toUtf8().toStdString());
        // Saved right after the change, as removing does below, so the stored toolbars keep up
        // with the screen.
        chosen->InsertButton(CBCGToolbarButton(id, -1, text, TRUE));
        kf->FwSaveUserToolbars();
        FwRefreshButtons();
        return;
    }
    case kRemove: {
        auto* buttons = Part<QListWidget>(dlg, "buttons");
        const int row = buttons ? buttons->currentRow() : -1;
        if (!chosen || row < 0) return;
        // The row equals the button's index as long as the list was refreshed after the last
        // change, which both branches see to.
        chosen->RemoveButton(row);
        kf->FwSaveUserToolbars();
        FwRefreshButtons();
        return;
    }
    default:
        return;
    }
}

void CBCGToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) { m_bUserToolbars = bEnable; }
int CBCGToolbarCustomize::FwGetBarCount() const { return m_pParentFrame ? (int)FrameBars(m_pParentFrame).size() : 0; }
// Null for an index out of range. The list is rebuilt on each call, so the same index may name
// another bar once bars come or go.
CControlBar* CBCGToolbarCustomize::FwGetBar(int i) const
{
    if (!m_pParentFrame) return nullptr;
    auto bars = FrameBars(m_pParentFrame);
    return i >= 0 && i < (int)bars.size() ? bars[i] : nullptr;
}
BOOL CBCGToolbarCustomize::FwIsBarChecked(int i) const
{
    CControlBar* b = FwGetBar(i);
    return b && b->IsVisible();
}
void CBCGToolbarCustomize::FwToggleBar(int i)
{
    CControlBar* b = FwGetBar(i);
    // The new state comes from the bar itself, not from the dialog's list, so this needs no open
    // window.
    if (b && m_pParentFrame) m_pParentFrame->ShowControlBar(b, !b->IsVisible(), FALSE);
}
// The object must therefore be made with new, and no one may use it after its window is destroyed.
void CBCGToolbarCustomize::PostNcDestroy() { delete this; }
