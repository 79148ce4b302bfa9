// Sizing bars, tab window, popup menus and the reduced customisation dialog.

#include "bcgcb.h"

#include "fw_gdi.h"
#include "fw_menu_data.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDockWidget>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CBCGSizingControlBar, CControlBar)
IMPLEMENT_DYNCREATE(CBCGTabWnd, CWnd)
IMPLEMENT_DYNAMIC(CBCGPopupMenu, CWnd)
IMPLEMENT_DYNAMIC(CBCGToolbarCustomize, CWnd)

// Registered when the kit loads, as the kit's own messages are.
const UINT BCGM_RESETTOOLBAR = RegisterWindowMessage("BCGM_RESETTOOLBAR");
const UINT BCGM_TOOLBARMENU = RegisterWindowMessage("BCGM_TOOLBARMENU");
const UINT BCGM_CHANGE_ACTIVE_TAB = RegisterWindowMessage("BCGM_CHANGE_ACTIVE_TAB");

void BCGCBCleanUp()
{
    CBCGToolBar::SetCustomizeMode(FALSE);
}

// ---------------------------------------------------------------------------
// CBCGSizingControlBar: a dock widget whose content area is the bar's window.

CBCGSizingControlBar::CBCGSizingControlBar() : m_bHasGripper(FALSE) {}
CBCGSizingControlBar::~CBCGSizingControlBar() {}

BOOL CBCGSizingControlBar::Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                                  UINT nID, DWORD dwStyle)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    if (!mw || m_hWnd) return FALSE;
    m_szDefault = sizeDefault;
    m_bHasGripper = bHasGripper;
    m_dwStyle = dwStyle & CBRS_ALL;
    auto* dock = new QDockWidget(QString::fromUtf8(lpszWindowName ? lpszWindowName : ""));
    dock->setObjectName(QString::number(nID));
    auto* content = new FwClientWidget(nullptr);
    content->setMinimumSize(20, 20);
    dock->setWidget(content);
    Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
    if (dwStyle & CBRS_ALIGN_BOTTOM) area = Qt::BottomDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_RIGHT) area = Qt::RightDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_TOP) area = Qt::TopDockWidgetArea;
    else if (dwStyle & CBRS_ALIGN_LEFT) area = Qt::LeftDockWidgetArea;
    mw->addDockWidget(area, dock);
    const bool horz = area == Qt::TopDockWidgetArea || area == Qt::BottomDockWidgetArea;
    mw->resizeDocks({dock}, {horz ? sizeDefault.cy : sizeDefault.cx}, horz ? Qt::Vertical : Qt::Horizontal);
    content->resize(sizeDefault.cx, sizeDefault.cy);
    CREATESTRUCT cs{};
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.lpszName = lpszWindowName;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    cs.cx = sizeDefault.cx;
    cs.cy = sizeDefault.cy;
    if (!FwCreateWindow(this, content, cs, kFwGeometry, nullptr, content, dock)) return FALSE;
    dock->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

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

CBCGTabWnd::CBCGTabWnd() : m_iTabsNum(0), m_iActiveTab(-1), m_bSyncing(false), m_cxFwImage(0) {}
CBCGTabWnd::~CBCGTabWnd() { FwFreeRecords(); }

void CBCGTabWnd::FwFreeRecords()
{
    for (int i = 0; i < m_arTabs.GetSize(); i++) delete m_arTabs[i];
    m_arTabs.RemoveAll();
    m_iTabsNum = 0;
    m_iActiveTab = -1;
}

BOOL CBCGTabWnd::DestroyWindow()
{
    FwFreeRecords();
    return CWnd::DestroyWindow();
}

BOOL CBCGTabWnd::Create(Style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location)
{
    if (m_hWnd) return FALSE;
    auto* tw = new QTabWidget(FwContentOf(pParentWnd));
    // The strip beside the tabs shows the window's background, not whatever was there.
    tw->setAutoFillBackground(true);
    tw->setTabPosition(location == LOCATION_TOP ? QTabWidget::North : QTabWidget::South);
    tw->setGeometry(rect.left, rect.top, std::max(0, (int)(rect.right - rect.left)), std::max(0, (int)(rect.bottom - rect.top)));
    CREATESTRUCT cs{};
    cs.style = WS_CHILD | WS_VISIBLE;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, tw, cs, kFwGeometry)) return FALSE;
    // A click on a tab activates it as a call would.
    QObject::connect(tw, &QTabWidget::currentChanged, tw, [tw](int index) {
        auto* self = dynamic_cast<CBCGTabWnd*>(FwWndFromWidget(tw));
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
    const int cy = (int)px.size() / cx;
    QImage q(cx, cy, QImage::Format_ARGB32);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++) {
            const COLORREF c = px[(size_t)(y * cx + x)];
            q.setPixel(x, y, c == CLR_INVALID ? 0u : qRgb(GetRValue(c), GetGValue(c), GetBValue(c)));
        }
    return QIcon(QPixmap::fromImage(q));
}

// The widget of a record's window; null once that window is gone.
QWidget* TabWidgetOf(const CBCGTabInfo* p)
{
    if (!p || !p->m_pWnd || !p->m_hFwWnd || CWnd::FromHandlePermanent(p->m_hFwWnd) != p->m_pWnd) return nullptr;
    return p->m_pWnd->FwData() ? p->m_pWnd->FwData()->outer : nullptr;
}
}  // namespace

void CBCGTabWnd::AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId)
{
    if (!TabsOf(this) || !pTabWnd || !pTabWnd->FwData() || !pTabWnd->FwData()->outer) return;
    if (FwFindTab(pTabWnd) >= 0) return;  // one tab per window
    m_arTabs.Add(new CBCGTabInfo(lpszTabLabel ? lpszTabLabel : "", uiImageId, pTabWnd));
    m_iTabsNum = m_arTabs.GetSize();
    RecalcLayout();
    if (m_iActiveTab < 0) ActivateTab(0);
}

void CBCGTabWnd::AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId)
{
    CString s;
    AfxLoadString(uiResTabLabel, s);
    AddTab(pTabWnd, s, uiImageId);
}

void CBCGTabWnd::RecalcLayout()
{
    QTabWidget* tw = TabsOf(this);
    if (!tw) return;
    m_bSyncing = true;
    std::vector<QWidget*> wanted;
    for (int i = 0; i < m_arTabs.GetSize(); i++)
        if (QWidget* w = TabWidgetOf(static_cast<CBCGTabInfo*>(m_arTabs[i]))) wanted.push_back(w);
    // Pages no record names go back hidden, not destroyed.
    for (int i = tw->count() - 1; i >= 0; i--) {
        QWidget* w = tw->widget(i);
        if (std::find(wanted.begin(), wanted.end(), w) == wanted.end()) {
            tw->removeTab(i);
            w->hide();
            w->setParent(tw);
        }
    }
    int k = 0;
    for (int i = 0; i < m_arTabs.GetSize(); i++) {
        auto* p = static_cast<CBCGTabInfo*>(m_arTabs[i]);
        QWidget* w = TabWidgetOf(p);
        if (!w) continue;
        const QString text = QString::fromUtf8(p->m_strText.GetString());
        const int at = tw->indexOf(w);
        if (at != k) {
            if (at >= 0) tw->removeTab(at);
            tw->insertTab(k, w, text);
        } else {
            tw->setTabText(k, text);
        }
        tw->setTabIcon(k, TabIcon(m_FwImages, m_cxFwImage, (int)p->m_uiIcon));
        k++;
    }
    if (m_iActiveTab >= m_arTabs.GetSize()) m_iActiveTab = m_arTabs.GetSize() - 1;
    if (m_iActiveTab >= 0) {
        if (QWidget* w = TabWidgetOf(static_cast<CBCGTabInfo*>(m_arTabs[m_iActiveTab]))) tw->setCurrentWidget(w);
    }
    m_bSyncing = false;
}

BOOL CBCGTabWnd::ActivateTab(int iTab)
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return FALSE;
    m_iActiveTab = iTab;
    RecalcLayout();
    if (CWnd* pParent = GetParent()) pParent->SendMessage(BCGM_CHANGE_ACTIVE_TAB, (WPARAM)iTab, 0);
    return TRUE;
}

BOOL CBCGTabWnd::RemoveTab(int iTab)
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return FALSE;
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
    ActivateTab(m_iActiveTab);
    return TRUE;
}

void CBCGTabWnd::RemoveAllTabs()
{
    FwFreeRecords();
    RecalcLayout();
}

int CBCGTabWnd::GetTabsNum() const { return m_iTabsNum; }

CWnd* CBCGTabWnd::GetTabWnd(int iTab) const
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) return nullptr;
    auto* p = static_cast<CBCGTabInfo*>(m_arTabs[iTab]);
    return TabWidgetOf(p) ? p->m_pWnd : nullptr;
}

BOOL CBCGTabWnd::GetTabLabel(int iTab, CString& strLabel) const
{
    if (iTab < 0 || iTab >= m_arTabs.GetSize()) {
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

BOOL CBCGTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp)
{
    CBitmap bitmap;
    if (cx <= 0 || !bitmap.LoadBitmap(uiID) || !bitmap.GetImage()) return FALSE;
    const CClientImage* img = bitmap.GetImage();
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
                px.push_back(c == clrTransp ? CLR_INVALID : c);
            }
    }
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
CBCGPopupMenu::~CBCGPopupMenu() { ::DestroyMenu(m_hMenuShown); }

BOOL CBCGPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL)
{
    m_pParentWnd = pWndParent;
    m_wndMenuBar.ImportFromMenu(hMenu);
    // The menu's resource id (and sub-menu index) travel to the answerer with the copy.
    const FwMenuData* pSource = FwMenuFromHandle(hMenu);
    const UINT nResID = pSource ? pSource->nResourceID : 0;
    const int nSub = pSource ? pSource->nSubIndex : -1;
    CWnd* pTarget = pWndParent ? pWndParent : AfxGetMainWnd();
    auto* pFrame = dynamic_cast<CBCGMDIFrameWnd*>(AfxGetMainWnd());
    BOOL bShow = TRUE;
    if (pFrame) bShow = pFrame->OnShowPopupMenu(this);
    const HWND hTarget = pTarget ? pTarget->m_hWnd : nullptr;
    // Freed once control is back in the event loop that called us: the menu's
    // own nested loop runs timers, so anything sooner frees the popup under
    // its loop and under the caller, which may still read the choice.
    FwDeleteWhenCallerDone(this);
    if (!bShow) return FALSE;
    ::DestroyMenu(m_hMenuShown);
    m_hMenuShown = m_wndMenuBar.ExportToMenu();
    if (FwMenuData* pShown = FwMenuFromHandle(m_hMenuShown)) {
        pShown->nResourceID = nResID;
        pShown->nSubIndex = nSub;
    }
    CMenu* pMenu = CMenu::FromHandle(m_hMenuShown);
    m_nChosen = (UINT)pMenu->TrackPopupMenu(TPM_RETURNCMD, x, y, pTarget);
    // The command runs after the caller's handler has finished.
    if (m_nChosen && ::IsWindow(hTarget)) ::PostMessage(hTarget, WM_COMMAND, MAKEWPARAM(m_nChosen, 0), 0);
    return TRUE;
}

HMENU CBCGPopupMenu::GetHMenu()
{
    if (!m_hMenuShown) m_hMenuShown = m_wndMenuBar.ExportToMenu();
    return m_hMenuShown;
}

// ---------------------------------------------------------------------------
// CBCGToolbarCustomize: check boxes that show and hide the frame's bars.

namespace {

std::vector<CControlBar*> FrameBars(CFrameWnd* pFrame)
{
    std::vector<CControlBar*> bars;
    FwForEachWindow([&](CWnd* p) {
        if (p->GetParent() != pFrame) return;
        if (dynamic_cast<CBCGMenuBar*>(p) || dynamic_cast<CBCGPopupMenuBar*>(p)) return;
        if (auto* tb = dynamic_cast<CBCGToolBar*>(p)) bars.push_back(tb);
        else if (auto* sb = dynamic_cast<CBCGSizingControlBar*>(p)) bars.push_back(sb);
    });
    return bars;
}

}  // namespace

CBCGToolbarCustomize::CBCGToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags, void*)
    : m_pParentFrame(pWndParentFrame), m_uiFlags(uiFlags), m_bAutoSetFromMenus(bAutoSetFromMenus),
      m_bUserToolbars(FALSE)
{
}
CBCGToolbarCustomize::~CBCGToolbarCustomize() {}

BOOL CBCGToolbarCustomize::Create()
{
    if (m_hWnd || !m_pParentFrame) return FALSE;
    auto* dlg = new QDialog(FwWidgetOf(m_pParentFrame));
    dlg->setWindowTitle(QString::fromUtf8("自定义"));
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(dlg);
    const HWND hSelf = nullptr;
    (void)hSelf;
    for (CControlBar* b : FrameBars(m_pParentFrame)) {
        CString name;
        b->GetWindowText(name);
        if (name.IsEmpty()) name.Format("%d", b->GetDlgCtrlID());
        auto* check = new QCheckBox(QString::fromUtf8(name.GetString()), dlg);
        check->setChecked(b->IsVisible() != FALSE);
        const HWND hBar = b->m_hWnd;
        const HWND hFrame = m_pParentFrame->m_hWnd;
        QObject::connect(check, &QCheckBox::toggled, check, [hBar, hFrame](bool on) {
            auto* f = dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hFrame));
            auto* bar = dynamic_cast<CControlBar*>(CWnd::FromHandle(hBar));
            if (f && bar) f->ShowControlBar(bar, on, FALSE);
        });
        layout->addWidget(check);
        if (auto* tb = dynamic_cast<CBCGToolBar*>(b)) {
            if (tb->GetResourceID()) {
                auto* reset = new QPushButton(QString::fromUtf8("重置"), dlg);
                QObject::connect(reset, &QPushButton::clicked, reset, [hBar] {
                    if (auto* t = dynamic_cast<CBCGToolBar*>(CWnd::FromHandle(hBar))) t->RestoreOriginalstate();
                });
                layout->addWidget(reset);
            }
        }
    }
    auto* close = new QPushButton(QString::fromUtf8("关闭"), dlg);
    QObject::connect(close, &QPushButton::clicked, dlg, &QDialog::close);
    layout->addWidget(close);
    CREATESTRUCT cs{};
    cs.style = WS_POPUP;
    cs.hwndParent = m_pParentFrame->m_hWnd;
    if (!FwCreateWindow(this, dlg, cs, 0)) return FALSE;
    dlg->show();
    return TRUE;
}

void CBCGToolbarCustomize::EnableUserDefinedToolbars(BOOL bEnable) { m_bUserToolbars = bEnable; }
int CBCGToolbarCustomize::FwGetBarCount() const { return m_pParentFrame ? (int)FrameBars(m_pParentFrame).size() : 0; }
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
    if (b && m_pParentFrame) m_pParentFrame->ShowControlBar(b, !b->IsVisible(), FALSE);
}
void CBCGToolbarCustomize::PostNcDestroy() { delete this; }
