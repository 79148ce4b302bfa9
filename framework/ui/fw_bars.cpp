// Control bars, the status bar, tooltips and the command-UI kinds.

#include "fw_bars.h"

#include "fw_frame.h"
#include "fw_menu.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>
#include <QFontMetrics>
#include <QToolTip>

#include <map>
#include <vector>

// Wraps Qt widgets as control bars, a status bar and tooltips, and adds the objects that carry a
// command's enabled, checked and text state into a menu, a tool bar or a status pane. Pane and
// tool data live in two maps keyed by the object's address, so each destructor has to drop its
// entry. On an update pass the status bar builds a CStatusCmdUI per pane, and whatever the handler
// sets comes back through SetPaneStyle and SetPaneText to the pane's label. For tooltips,
// RelayEvent notes the mouse position and starts a timer, whose callback finds the tool there and
// shows its text. Create has to run first: without it there are no panes to set and no timer to
// start.
IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

// ---------------------------------------------------------------------------
// CControlBar

CControlBar::CControlBar() : m_dwDockStyle(0), m_dwStyle(0), m_bAutoDelete(FALSE) {}
CControlBar::~CControlBar() {}
DWORD CControlBar::GetBarStyle() const { return m_dwStyle; }
void CControlBar::SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
void CControlBar::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle; }
// isHidden tells whether the bar itself was hidden, so a bar in a frame that is not on screen yet
// can still count as visible.
BOOL CControlBar::IsVisible() const
{
    QWidget* w = FwData() ? FwData()->outer : nullptr;
    return w && !w->isHidden();
}
// A docked bar is a child widget of its frame; only a bar whose outer widget is a top-level window
// floats.
BOOL CControlBar::IsFloating() const
{
    QWidget* w = FwData() ? FwData()->outer : nullptr;
    return w && w->isWindow();
}
CFrameWnd* CControlBar::GetDockingFrame() const { return GetParentFrame(); }
void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}
// Both layout flags are ignored: the answer is the outer widget's present size, or 0 x 0 without a
// window.
CSize CControlBar::CalcFixedLayout(BOOL, BOOL)
{
    QWidget* w = FwData() ? FwData()->outer : nullptr;
    return w ? CSize(w->width(), w->height()) : CSize(0, 0);
}
// Hook that CToolCmdUI calls after each state change, with the item's index. The base ignores it;
// a bar with items overrides it to update them.
void CControlBar::FwApplyCmdUI(UINT, const CCmdUI&) {}

// ---------------------------------------------------------------------------
// CStatusBar

namespace {

// The text is kept apart from the label, so that a disabled pane can go blank and get its text
// back later. Copying a Pane copies only the label pointer; the label widget belongs to the Qt
// status bar.
struct Pane {
    UINT nID = 0;
    UINT nStyle = 0;
    int cx = 0;
    CString text;
    QLabel* label = nullptr;
};
// The QPointer turns null when Qt destroys the status bar, for instance along with its main
// window, which is why methods test bar as well as the entry.
struct StatusData {
    QPointer<QStatusBar> bar;
    std::vector<Pane> panes;
};
std::map<const CStatusBar*, StatusData>& Statuses()
{
    static std::map<const CStatusBar*, StatusData> s;
    return s;
}
// Looks up without inserting: null means Create has not got as far as making the entry, or the bar
// is being destroyed. Map nodes do not move, so the pointer holds until the entry is erased.
StatusData* SD(const CStatusBar* p)
{
    auto it = Statuses().find(p);
    return it == Statuses().end() ? nullptr : &it->second;
}

void ShowPane(Pane& p)
{
    if (!p.label) return;
    // A disabled pane shows no text.
    p.label->setText((p.nStyle & SBPS_DISABLED) ? QString() : QString::fromUtf8(p.text.GetString()));
    // A width of 0 or less leaves the label's minimum width as it was.
    if (p.cx > 0) p.label->setMinimumWidth(p.cx);
}

}  // namespace

CStatusBar::CStatusBar() {}
// Without the erase, a later bar at the same address would inherit these panes. The labels are not
// deleted here, as they are children of the Qt status bar.
CStatusBar::~CStatusBar() { Statuses().erase(this); }

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, UINT nID)
{
    QMainWindow* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    // The parent has to be a QMainWindow, since only that has a status bar slot, and a bar that
    // already has a window is refused.
    if (!mw || m_hWnd) return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    auto* sb = new QStatusBar;
    sb->setObjectName(QString::number(nID));
    sb->setSizeGripEnabled(false);
    // The main window takes ownership of the widget.
    mw->setStatusBar(sb);
    Statuses()[this].bar = sb;
    CREATESTRUCT cs{};
    // WS_VISIBLE is held back during creation; setVisible below applies it once the window exists.
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.hwndParent = pParentWnd->m_hWnd;
    // By Win32 convention a child window's ID travels in the hMenu field.
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, sb, cs, 0)) return FALSE;
    sb->setVisible((dwStyle & WS_VISIBLE) != 0);
    return TRUE;
}

// Replaces all panes. A count of 0 is valid, even with a null array, and leaves the bar empty.
// With {ID_SEPARATOR, ID_INDICATOR_CAPS}, pane 0 stretches and shows the idle message, and pane 1
// sits at the right with the string of its ID.
BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    StatusData* d = SD(this);
    if (!d || !d->bar || nIDCount < 0 || (nIDCount > 0 && !lpIDArray)) return FALSE;
    // Deleting a label also takes it out of the status bar's layout.
    for (Pane& p : d->panes) delete p.label;
    d->panes.clear();
    for (int i = 0; i < nIDCount; i++) {
        Pane p;
        p.nID = lpIDArray[i];
        p.label = new QLabel;
        if (p.nID != ID_SEPARATOR) AfxLoadString(p.nID, p.text);
        else if (i == 0) AfxLoadString(AFX_IDS_IDLEMESSAGE, p.text);
        if (i == 0) {
            p.nStyle = SBPS_NOBORDERS | SBPS_STRETCH;
            // A normal widget is covered while a temporary message shows; the permanent ones added
            // below stay visible beside it.
            d->bar->addWidget(p.label, 1);
        } else {
            d->bar->addPermanentWidget(p.label);
        }
        d->panes.push_back(p);
        ShowPane(d->panes.back());
    }
    return TRUE;
}

int CStatusBar::GetCount() const
{
    StatusData* d = SD(this);
    return d ? (int)d->panes.size() : 0;
}
UINT CStatusBar::GetItemID(int nIndex) const
{
    StatusData* d = SD(this);
    return d && nIndex >= 0 && nIndex < (int)d->panes.size() ? d->panes[nIndex].nID : 0;
}
// With duplicate IDs the first pane wins.
int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    StatusData* d = SD(this);
    if (!d) return -1;
    for (size_t i = 0; i < d->panes.size(); i++)
        if (d->panes[i].nID == nIDFind) return (int)i;
    return -1;
}
// The text is stored even while the pane is disabled, and appears once the pane is enabled. Null
// counts as empty.
BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    StatusData* d = SD(this);
    if (!d || nIndex < 0 || nIndex >= (int)d->panes.size()) return FALSE;
    Pane& p = d->panes[nIndex];
    p.text = lpszNewText ? lpszNewText : "";
    ShowPane(p);
    return TRUE;
}
CString CStatusBar::GetPaneText(int nIndex) const
{
    StatusData* d = SD(this);
    if (!d || nIndex < 0 || nIndex >= (int)d->panes.size()) return CString();
    return d->panes[nIndex].text;
}
void CStatusBar::GetPaneText(int nIndex, CString& s) const { s = GetPaneText(nIndex); }
// The text stays. Of the style bits only SBPS_DISABLED changes what the label shows; the others
// are just stored for the getters.
void CStatusBar::SetPaneInfo(int nIndex, UINT nID, UINT nStyle, int cxWidth)
{
    StatusData* d = SD(this);
    if (!d || nIndex < 0 || nIndex >= (int)d->panes.size()) return;
    Pane& p = d->panes[nIndex];
    p.nID = nID;
    p.nStyle = nStyle;
    p.cx = cxWidth;
    ShowPane(p);
}
void CStatusBar::GetPaneInfo(int nIndex, UINT& nID, UINT& nStyle, int& cxWidth) const
{
    // Cleared first, so that a bad index yields zeros rather than the caller's old values.
    nID = nStyle = 0;
    cxWidth = 0;
    StatusData* d = SD(this);
    if (!d || nIndex < 0 || nIndex >= (int)d->panes.size()) return;
    nID = d->panes[nIndex].nID;
    nStyle = d->panes[nIndex].nStyle;
    cxWidth = d->panes[nIndex].cx;
}
UINT CStatusBar::GetPaneStyle(int nIndex) const
{
    StatusData* d = SD(this);
    return d && nIndex >= 0 && nIndex < (int)d->panes.size() ? d->panes[nIndex].nStyle : 0;
}
void CStatusBar::SetPaneStyle(int nIndex, UINT nStyle)
{
    StatusData* d = SD(this);
    if (!d || nIndex < 0 || nIndex >= (int)d->panes.size()) return;
    d->panes[nIndex].nStyle = nStyle;
    ShowPane(d->panes[nIndex]);
}
// A temporary message covers pane 0, so it is answered first; otherwise pane 0's stored text, even
// if that pane is disabled.
CString CStatusBar::FwGetShownMessage() const
{
    StatusData* d = SD(this);
    if (!d || !d->bar) return CString();
    const QString m = d->bar->currentMessage();
    if (!m.isEmpty()) return CString(m.toUtf8().constData());
    return GetPaneText(0);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL)
{
    StatusData* d = SD(this);
    if (!d) return;
    const int n = (int)d->panes.size();
    for (int i = 0; i < n; i++) {
        CStatusCmdUI ui;
        ui.m_nID = d->panes[i].nID;
        ui.m_nIndex = (UINT)i;
        ui.m_nIndexMax = (UINT)n;
        ui.m_pOther = this;
        // Separators have no command to ask about.
        if (ui.m_nID == ID_SEPARATOR) continue;
        ui.DoUpdate(pTarget, FALSE);
        if (!ui.m_bEnableChanged) {
            // The key indicators: lit while their key is toggled.
            int vk = 0;
            if (ui.m_nID == ID_INDICATOR_CAPS) vk = VK_CAPITAL;
            else if (ui.m_nID == ID_INDICATOR_NUM) vk = VK_NUMLOCK;
            else if (ui.m_nID == ID_INDICATOR_SCRL) vk = VK_SCROLL;
            // The low bit of GetKeyState is the toggle state. With Caps Lock off, the pane is
            // disabled and ShowPane blanks it; with it on, the text returns.
            if (vk) ui.Enable((GetKeyState(vk) & 1) != 0);
        }
        // A command handler may have destroyed the bar, so the entry is looked up again before the
        // next pane is touched.
        if (!(d = SD(this))) return;
    }
}

// The message covers pane 0 for 4 seconds and then goes by itself; an empty text removes it at
// once.
void FwShowStatusTip(CStatusBar* pBar, const CString& text)
{
    StatusData* d = SD(pBar);
    if (!d || !d->bar) return;
    if (text.IsEmpty()) d->bar->clearMessage();
    else d->bar->showMessage(QString::fromUtf8(text.GetString()), 4000);
}

// ---------------------------------------------------------------------------
// CToolTipCtrl

namespace {

// A tool is identified by its window and ID together; rect is in that window's client coordinates.
struct Tool {
    HWND hwnd = nullptr;
    UINT_PTR id = 0;
    RECT rect{};
    CString text;
    UINT flags = 0;
};
// The delays are indexed by the TTDT_ values, and only TTDT_INITIAL drives the timer; the rest are
// stored and returned. A maxWidth of 0 or less means no wrapping. hwndLast and ptLast hold the
// last relayed mouse move, which the timer callback works from.
struct TipData {
    std::vector<Tool> tools;
    bool active = true;
    int maxWidth = -1;
    int delays[4] = {500, 500, 5000, 500};
    QTimer* timer = nullptr;
    HWND hwndLast = nullptr;
    POINT ptLast{};
    CString shown;
};
std::map<const CToolTipCtrl*, TipData>& Tips()
{
    static std::map<const CToolTipCtrl*, TipData> s;
    return s;
}
// Unlike SD, this creates the entry on first use, so tools can be added before Create and even the
// const getters may insert one.
TipData& TD(const CToolTipCtrl* p) { return Tips()[p]; }

// Breaks a tip into lines no wider than width pixels of the tip's font: at
// blanks, or between any two characters where a word is wider (CJK text).
QString WrapTip(const QString& text, int width)
{
    const QFontMetrics fm(QToolTip::font());
    QString out;
    for (const QString& para : text.split('\n')) {
        if (!out.isEmpty()) out += '\n';
        QString line;
        int lastBlank = -1;
        for (QChar c : para) {
            line += c;
            if (c == ' ') lastBlank = line.size() - 1;
            // The size test lets each line keep at least one character, however small the width
            // is.
            if (fm.horizontalAdvance(line) > width && line.size() > 1) {
                // If 8 characters fit, "open file" overflows at its last letter with lastBlank at
                // 4: "open" goes out, the blank is dropped and "file" starts the next line.
                if (lastBlank > 0) {
                    out += line.left(lastBlank) + '\n';
                    line = line.mid(lastBlank + 1);
                } else {
                    // No usable blank: if 4 characters fit, "ABCDE" puts out "ABCD" and carries
                    // "E" over.
                    out += line.left(line.size() - 1) + '\n';
                    line = line.right(1);
                }
                // The index referred to the line just cut.
                lastBlank = -1;
            }
        }
        out += line;
    }
    return out;
}

// The pointer goes into the vector, so it is good only until a tool is added or removed.
Tool* FindTool(TipData& d, HWND h, UINT_PTR id)
{
    for (Tool& t : d.tools)
        if (t.hwnd == h && t.id == id) return &t;
    return nullptr;
}

}  // namespace

CToolTipCtrl::CToolTipCtrl() {}
CToolTipCtrl::~CToolTipCtrl()
{
    // Uses find rather than TD, which would create an entry just to erase it. The timer has no Qt
    // parent, so it is deleted here.
    auto it = Tips().find(this);
    if (it != Tips().end()) {
        delete it->second.timer;
        Tips().erase(it);
    }
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    if (!CWnd::CreateEx(0, nullptr, nullptr, (dwStyle | WS_POPUP) & ~WS_VISIBLE, CRect(0, 0, 0, 0), pParentWnd, 0))
        return FALSE;
    // This window only provides a handle; the visible tip is drawn by QToolTip.
    if (QWidget* w = FwWidgetOf(this)) w->hide();
    TipData& d = TD(this);
    if (!d.timer) {
        d.timer = new QTimer;
        d.timer->setSingleShot(true);
        d.timer->setProperty("fwOwnTimer", true);
        // The callback captures the handle rather than this, and looks the control up again when
        // the timer fires.
        const HWND hSelf = m_hWnd;
        QObject::connect(d.timer, &QTimer::timeout, [hSelf] {
            auto* p = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(hSelf));
            if (!p) return;
            TipData& t = TD(p);
            CWnd* pWnd = CWnd::FromHandle(t.hwndLast);
            if (!pWnd || !t.active) return;
            TOOLINFO ti{};
            // Tested again at this point, because tools may have been moved or deleted since the
            // mouse move.
            if (!p->HitTest(pWnd, CPoint(t.ptLast.x, t.ptLast.y), &ti)) return;
            Tool* tool = FindTool(t, ti.hwnd, ti.uId);
            if (!tool) return;
            t.shown = tool->text;
            QWidget* w = FwWidgetOf(pWnd);
            if (!w) return;
            // Qt hides the tip when the mouse leaves this rectangle, which has a margin of 3
            // pixels on each side: a tool from (10, 10) to (30, 20) gives origin (7, 7) and size
            // 26 x 16.
            const QRect r(tool->rect.left - 3, tool->rect.top - 3, tool->rect.right - tool->rect.left + 6,
                          tool->rect.bottom - tool->rect.top + 6);
            QString text = QString::fromUtf8(tool->text.GetString());
            if (t.maxWidth > 0) text = WrapTip(text, t.maxWidth);
            QToolTip::showText(w->mapToGlobal(QPoint(t.ptLast.x, t.ptLast.y)), text, w, r, 30000);
        });
    }
    return TRUE;
}

// Adding the same window and ID again replaces the old tool, so the pair stays unique. Without a
// rectangle the client area of this moment is used; it does not follow later resizing.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd) return FALSE;
    TipData& d = TD(this);
    Tool t;
    t.hwnd = pWnd->m_hWnd;
    t.id = nIDTool;
    t.text = lpszText ? lpszText : "";
    if (lpRectTool) t.rect = *lpRectTool;
    else pWnd->GetClientRect(&t.rect);
    if (Tool* old = FindTool(d, t.hwnd, t.id)) *old = t;
    else d.tools.push_back(t);
    return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    CString s;
    AfxLoadString(nIDText, s);
    return AddTool(pWnd, s, lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool)
{
    TipData& d = TD(this);
    const HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    for (size_t i = 0; i < d.tools.size(); i++)
        if (d.tools[i].hwnd == h && d.tools[i].id == nIDTool) {
            d.tools.erase(d.tools.begin() + (long)i);
            return;
        }
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TipData& d = TD(this);
    Tool* t = FindTool(d, pWnd ? pWnd->m_hWnd : nullptr, nIDTool);
    if (!t) return FALSE;
    ti.hwnd = t->hwnd;
    ti.uId = t->id;
    ti.rect = t->rect;
    ti.uFlags = t->flags;
    // Points into the tool's own string, so it is valid only until that text changes or the tool
    // goes.
    ti.lpszText = const_cast<LPSTR>(t->text.GetString());
    return TRUE;
}

// Changes an existing tool only; an unknown window and ID pair is ignored, and a null text keeps
// the old one.
void CToolTipCtrl::SetToolInfo(LPTOOLINFO lpToolInfo)
{
    if (!lpToolInfo) return;
    TipData& d = TD(this);
    if (Tool* t = FindTool(d, lpToolInfo->hwnd, lpToolInfo->uId)) {
        t->rect = lpToolInfo->rect;
        t->flags = lpToolInfo->uFlags;
        if (lpToolInfo->lpszText) t->text = lpToolInfo->lpszText;
    }
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect)
{
    TipData& d = TD(this);
    if (Tool* t = FindTool(d, pWnd ? pWnd->m_hWnd : nullptr, nIDTool))
        if (lpRect) t->rect = *lpRect;
}

// Takes effect the next time the tip is shown; a tip already on screen is not redrawn.
void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    TipData& d = TD(this);
    if (Tool* t = FindTool(d, pWnd ? pWnd->m_hWnd : nullptr, nIDTool)) t->text = lpszText ? lpszText : "";
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const
{
    TipData& d = TD(this);
    Tool* t = FindTool(d, pWnd ? pWnd->m_hWnd : nullptr, nIDTool);
    str = t ? t->text : CString();
}

int CToolTipCtrl::GetToolCount() const { return (int)TD(this).tools.size(); }

// Right and bottom edges are outside: a tool from x = 0 to 10 is hit at 9 but not at 10. Where
// tools overlap, the one added first wins.
BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const
{
    TipData& d = TD(this);
    const HWND h = pWnd ? pWnd->m_hWnd : nullptr;
    for (Tool& t : d.tools) {
        if (t.hwnd != h) continue;
        if (pt.x >= t.rect.left && pt.x < t.rect.right && pt.y >= t.rect.top && pt.y < t.rect.bottom) {
            if (lpToolInfo) {
                lpToolInfo->hwnd = t.hwnd;
                lpToolInfo->uId = t.id;
                lpToolInfo->rect = t.rect;
                lpToolInfo->lpszText = const_cast<LPSTR>(t.text.GetString());
            }
            return TRUE;
        }
    }
    return FALSE;
}

// Switching off also removes the tip and cancels a pending one; switching on shows nothing until
// the next relayed mouse move.
void CToolTipCtrl::Activate(BOOL bActivate)
{
    TD(this).active = bActivate != FALSE;
    if (!bActivate) Pop();
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (!lpMsg) return;
    TipData& d = TD(this);
    if (lpMsg->message == WM_MOUSEMOVE) {
        d.hwndLast = lpMsg->hwnd;
        d.ptLast.x = GET_X_LPARAM(lpMsg->lParam);
        d.ptLast.y = GET_Y_LPARAM(lpMsg->lParam);
        // Each move restarts the single-shot timer, so the tip comes only after the mouse has
        // rested for the initial delay, 500 ms by default.
        if (d.timer) d.timer->start(d.delays[TTDT_INITIAL]);
    } else if (lpMsg->message >= WM_LBUTTONDOWN && lpMsg->message <= WM_MBUTTONDBLCLK) {
        Pop();
    }
}

void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    TipData& d = TD(this);
    d.delays[TTDT_INITIAL] = (int)nDelay;
}
void CToolTipCtrl::SetDelayTime(DWORD dwDuration, int iTime)
{
    // TTDT_INITIAL is the highest index of delays, so this one test keeps the unsigned value
    // within the array.
    if (dwDuration <= TTDT_INITIAL) TD(this).delays[dwDuration] = iTime;
}
int CToolTipCtrl::GetDelayTime(DWORD dwDuration) const
{
    return dwDuration <= TTDT_INITIAL ? TD(this).delays[dwDuration] : 0;
}
int CToolTipCtrl::SetMaxTipWidth(int iWidth)
{
    TipData& d = TD(this);
    const int old = d.maxWidth;
    d.maxWidth = iWidth;
    return old;
}
int CToolTipCtrl::GetMaxTipWidth() const { return TD(this).maxWidth; }
void CToolTipCtrl::Pop()
{
    TipData& d = TD(this);
    if (d.timer) d.timer->stop();
    // QToolTip is shared by the whole application, so it is hidden only if this control has shown
    // a tip.
    if (!d.shown.IsEmpty()) QToolTip::hideText();
    d.shown.Empty();
}
// The text as stored, before wrapping. It stays until Pop, even if Qt has already hidden the tip
// by itself.
CString CToolTipCtrl::FwGetShownText() const { return TD(this).shown; }

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case TTM_ACTIVATE: Activate((BOOL)wParam); return 0;
    case TTM_RELAYEVENT: RelayEvent((LPMSG)lParam); return 0;
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// ---------------------------------------------------------------------------
// Command-UI kinds

void CMenuCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    // m_nIndex is a position in the menu, hence MF_BYPOSITION.
    if (m_pMenu) m_pMenu->EnableMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : MF_GRAYED));
}
void CMenuCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
}
void CMenuCmdUI::SetRadio(BOOL bOn)
{
    CCmdUI::SetRadio(bOn);
    // A radio item gets the same check mark as a checked one.
    if (m_pMenu) m_pMenu->CheckMenuItem(m_nIndex, MF_BYPOSITION | (bOn ? MF_CHECKED : MF_UNCHECKED));
}
void CMenuCmdUI::SetText(const char* lpszText)
{
    CCmdUI::SetText(lpszText);
    if (m_pMenu) {
        // ModifyMenu sets the item's flags anew, so a grayed or checked state has to be read first
        // and passed back in.
        const UINT state = m_pMenu->GetMenuState(m_nIndex, MF_BYPOSITION);
        m_pMenu->ModifyMenu(m_nIndex, MF_BYPOSITION | MF_STRING | (state & (MF_GRAYED | MF_CHECKED)), m_nID, lpszText);
    }
}

void CToolCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    // Passes the whole object to the bar, which picks out what changed; anything other than a
    // control bar in m_pOther is skipped.
    if (auto* b = dynamic_cast<CControlBar*>(m_pOther)) b->FwApplyCmdUI(m_nIndex, *this);
}
void CToolCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    if (auto* b = dynamic_cast<CControlBar*>(m_pOther)) b->FwApplyCmdUI(m_nIndex, *this);
}
void CToolCmdUI::SetRadio(BOOL bOn)
{
    CCmdUI::SetRadio(bOn);
    if (auto* b = dynamic_cast<CControlBar*>(m_pOther)) b->FwApplyCmdUI(m_nIndex, *this);
}
void CToolCmdUI::SetText(const char* lpszText)
{
    CCmdUI::SetText(lpszText);
    if (auto* b = dynamic_cast<CControlBar*>(m_pOther)) b->FwApplyCmdUI(m_nIndex, *this);
}

void CStatusCmdUI::Enable(BOOL bOn)
{
    CCmdUI::Enable(bOn);
    auto* sb = dynamic_cast<CStatusBar*>(m_pOther);
    if (!sb) return;
    const UINT style = sb->GetPaneStyle((int)m_nIndex);
    // Only the disabled bit changes. SetPaneStyle then refreshes the label, which blanks the pane
    // or brings its text back.
    sb->SetPaneStyle((int)m_nIndex, bOn ? (style & ~SBPS_DISABLED) : (style | SBPS_DISABLED));
}
void CStatusCmdUI::SetCheck(int nCheck)
{
    CCmdUI::SetCheck(nCheck);
    auto* sb = dynamic_cast<CStatusBar*>(m_pOther);
    if (!sb) return;
    const UINT style = sb->GetPaneStyle((int)m_nIndex);
    // The check is recorded as SBPS_POPOUT in the pane's style; ShowPane does not draw it.
    sb->SetPaneStyle((int)m_nIndex, nCheck ? (style | SBPS_POPOUT) : (style & ~SBPS_POPOUT));
}
void CStatusCmdUI::SetText(const char* lpszText)
{
    CCmdUI::SetText(lpszText);
    if (auto* sb = dynamic_cast<CStatusBar*>(m_pOther)) sb->SetPaneText((int)m_nIndex, lpszText);
}

// Asks the target about each command of the menu, submenus included.
void AfxUpdateMenuCmdUI(CMenu* pMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (!pMenu || !pTarget) return;
    const UINT n = pMenu->GetMenuItemCount();
    for (UINT i = 0; i < n; i++) {
        const UINT id = pMenu->GetMenuItemID((int)i);
        // ID 0 is a separator.
        if (id == 0) continue;
        // GetMenuItemID answers -1 for an item that opens a submenu. The recursion returns at once
        // if GetSubMenu gives null.
        if (id == (UINT)-1) {
            AfxUpdateMenuCmdUI(pMenu->GetSubMenu((int)i), pTarget, bDisableIfNoHndler);
            continue;
        }
        CMenuCmdUI ui;
        ui.m_nID = id;
        ui.m_nIndex = i;
        ui.m_nIndexMax = n;
        ui.m_pMenu = pMenu;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}
