// Frames: CFrameWnd over QMainWindow, CMDIFrameWnd with a QMdiArea, and
// CMDIChildWnd as one of its sub-windows.

#include "fw_frame.h"

#include "fw_bars.h"
#include "fw_doctempl.h"
#include "fw_document.h"
#include "fw_menu.h"
#include "fw_menu_qt.h"
#include "fw_resource.h"
#include "fw_view.h"
#include "fw_winapp.h"
#include "fw_wnd_qt.h"

#include <QAction>
#include <QActionEvent>
#include <QApplication>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <map>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)
IMPLEMENT_DYNCREATE(CMDIFrameWnd, CFrameWnd)
IMPLEMENT_DYNCREATE(CMDIChildWnd, CFrameWnd)

const CRect CFrameWnd::rectDefault(0, 0, 0, 0);

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
    ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CMDIFrameWnd, CFrameWnd)
    ON_WM_CLOSE()
    ON_COMMAND(ID_WINDOW_NEW, &CMDIFrameWnd::OnWindowNew)
    ON_COMMAND_EX(ID_WINDOW_ARRANGE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_CASCADE, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_HORZ, &CMDIFrameWnd::OnMDIWindowCmd)
    ON_COMMAND_EX(ID_WINDOW_TILE_VERT, &CMDIFrameWnd::OnMDIWindowCmd)
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CMDIChildWnd, CFrameWnd)
    ON_WM_MDIACTIVATE()
    ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

// What an MDI frame keeps beside its public members.
struct MdiState {
    // Becomes null by itself when Qt deletes the area, hence the tests of area before each use.
    QPointer<QMdiArea> area;
    UINT_PTR hActive = 0;           // the active child (a handle: it may go)
    // Handles too, resolved by Children(). Their order sets the numbers in the window menu, the
    // path of MDINext and MDIPrev, and which child follows a closed one.
    std::vector<UINT_PTR> children; // creation order
    bool activating = false;
};
// An entry is made in CMDIFrameWnd::OnCreateClient and erased in the destructor. std::map does not
// move its entries, so a pointer to one holds until its own frame is destroyed.
std::map<const CMDIFrameWnd*, MdiState>& MdiStates()
{
    static std::map<const CMDIFrameWnd*, MdiState> s;
    return s;
}
// Looks up without inserting: null before the frame has its MDI area and after its destructor.
// Code that sends a message in between has to ask again, since a handler may have closed the
// frame.
MdiState* StateOf(const CMDIFrameWnd* p)
{
    auto it = MdiStates().find(p);
    return it == MdiStates().end() ? nullptr : &it->second;
}

// The shown menu and the Qt side of a frame's menu bar.
std::map<const CFrameWnd*, HMENU>& ShownMenus()
{
    // The handles are borrowed: a frame destroys its default menu, and a document template
    // destroys the shared one.
    static std::map<const CFrameWnd*, HMENU> s;
    return s;
}

// Null for an MDI child, whose widget is no QMainWindow, so the docking and menu bar code built on
// this does nothing there.
QMainWindow* MainWindowOf(const CFrameWnd* p) { return qobject_cast<QMainWindow*>(FwWidgetOf(p)); }

// The widget that received the input event being handled (a click, a key),
// until the event loop turns once more. Qt changes the active sub-window on
// the user's input inside the MDI area (a click on a child, Ctrl+Tab) and
// also on its own, when it passes the focus on; only the first is the
// user's choice.
class InputWatch : public QObject {
public:
    static QWidget* Receiver() { return s_receiver.data(); }
    static void Install()
    {
        // One filter serves the whole application. It is a child of the application object and
        // resets this pointer when destroyed, so a later application object can get a new one.
        static InputWatch* s_watch = nullptr;
        if (s_watch || !QCoreApplication::instance()) return;
        s_watch = new InputWatch;
        s_watch->setParent(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s_watch);
        QObject::connect(s_watch, &QObject::destroyed, [] { s_watch = nullptr; });
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            // Qt also sends input through window objects that are not widgets; those are passed
            // over, as the receiver is later compared with widgets of the MDI area.
            if (o->isWidgetType()) {
                s_receiver = static_cast<QWidget*>(o);
                // One pending timer is enough for a burst of events; it forgets the receiver when
                // the event loop next runs its timers.
                if (!m_bClearPosted) {
                    m_bClearPosted = true;
                    QTimer::singleShot(0, this, [this] {
                        s_receiver = nullptr;
                        m_bClearPosted = false;
                    });
                }
            }
            break;
        default: break;
        }
        // The filter only watches; returning true would keep the event from its widget.
        return false;
    }

private:
    static QPointer<QWidget> s_receiver;
    bool m_bClearPosted = false;
};
QPointer<QWidget> InputWatch::s_receiver;

// Whether the user is acting on sub-window sub of the MDI area, so that Qt's
// activation is the user's: a button is down over it (Qt gives the focus on
// a press before anyone sees the press), or the input being handled went to
// a widget of the area (Ctrl+Tab in a child's view).
bool UserActsOn(const QMdiArea* area, const QMdiSubWindow* sub)
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        QWidget* under = QApplication::widgetAt(QCursor::pos());
        // isAncestorOf is false for the widget itself, so sub is compared separately.
        if (under && (under == sub || sub->isAncestorOf(under))) return true;
    }
    QWidget* w = InputWatch::Receiver();
    // Tests the whole area, not sub: with Ctrl+Tab the key went to the child being left, while sub
    // is the one being entered.
    return w && area && area->isAncestorOf(w);
}

Qt::ToolBarArea ToolArea(DWORD style, UINT nDockBarID)
{
    // An explicit dock bar id wins over the bar's alignment style. With neither, the bar goes to
    // the top.
    switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_LEFT: return Qt::LeftToolBarArea;
    case AFX_IDW_DOCKBAR_RIGHT: return Qt::RightToolBarArea;
    case AFX_IDW_DOCKBAR_BOTTOM: return Qt::BottomToolBarArea;
    case AFX_IDW_DOCKBAR_TOP: return Qt::TopToolBarArea;
    default: break;
    }
    if (style & CBRS_ALIGN_LEFT) return Qt::LeftToolBarArea;
    if (style & CBRS_ALIGN_RIGHT) return Qt::RightToolBarArea;
    if (style & CBRS_ALIGN_BOTTOM) return Qt::BottomToolBarArea;
    return Qt::TopToolBarArea;
}

Qt::DockWidgetArea DockArea(Qt::ToolBarArea a)
{
    switch (a) {
    case Qt::LeftToolBarArea: return Qt::LeftDockWidgetArea;
    case Qt::RightToolBarArea: return Qt::RightDockWidgetArea;
    case Qt::BottomToolBarArea: return Qt::BottomDockWidgetArea;
    default: return Qt::TopDockWidgetArea;
    }
}

// Accelerators of resource nID as shortcuts of the frame window: each sends
// WM_COMMAND (MAKEWPARAM(id, 1), lParam 0) through the frame's routing.
void InstallAccelerators(CFrameWnd* pFrame, UINT nID)
{
    QWidget* w = FwWidgetOf(pFrame);
    if (!w) return;
    UINT n = 0;
    const void* p = AfxFindResource("ACCELERATOR", nID, &n);
    if (!p) return;
    AFX_ACCEL_RESOURCE entries[256];
    UINT count = 0;
    // The table holds at most 256 entries; if decoding fails, no shortcut is installed.
    if (!AfxDecodeAccelResource(p, n, entries, 256, &count)) return;
    // The shortcuts keep the handle instead of the frame pointer, so one that fires late looks the
    // frame up and finds none.
    const UINT_PTR h = (UINT_PTR)pFrame->m_hWnd;
    for (UINT i = 0; i < count; i++) {
        const AFX_ACCEL_RESOURCE& a = entries[i];
        int key = 0;
        const UINT vk = a.key;
        // Turns virtual key codes into Qt keys. 'S' is 18 after 'A', so it gives Qt::Key_A + 18,
        // which is Qt::Key_S; with FCONTROL set the shortcut is Ctrl+S. A key not covered here
        // gets no shortcut.
        if (vk >= 'A' && vk <= 'Z') key = Qt::Key_A + (int)(vk - 'A');
        else if (vk >= '0' && vk <= '9') key = Qt::Key_0 + (int)(vk - '0');
        else if (vk >= VK_F1 && vk <= VK_F12) key = Qt::Key_F1 + (int)(vk - VK_F1);
        else if (vk == VK_DELETE) key = Qt::Key_Delete;
        else if (vk == VK_INSERT) key = Qt::Key_Insert;
        else if (vk == VK_BACK) key = Qt::Key_Backspace;
        else if (vk == VK_ESCAPE) key = Qt::Key_Escape;
        else if (vk == VK_RETURN) key = Qt::Key_Return;
        else continue;
        int mods = 0;
        if (a.fVirt & FCONTROL) mods |= Qt::CTRL;
        if (a.fVirt & FSHIFT) mods |= Qt::SHIFT;
        if (a.fVirt & FALT) mods |= Qt::ALT;
        // The widget owns the shortcut, so it goes away with the window.
        auto* sc = new QShortcut(QKeySequence(key | mods), w);
        sc->setContext(Qt::WindowShortcut);
        const UINT cmd = a.cmd;
        QObject::connect(sc, &QShortcut::activated, [h, cmd] {
            if (CWnd* f = CWnd::FromHandle((HWND)h)) f->SendMessage(WM_COMMAND, MAKEWPARAM(cmd, 1), 0);
        });
    }
}

void SizeToScreen(QWidget* w)
{
    QScreen* s = QGuiApplication::primaryScreen();
    // Leaves out task bars and the like; the fixed size serves when Qt reports no screen.
    const QRect r = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    w->setGeometry(r);
}

}  // namespace

// ---------------------------------------------------------------------------
// CFrameWnd

CFrameWnd::CFrameWnd() : m_hMenuDefault(nullptr), m_bAutoMenuEnable(TRUE), m_pViewActive(nullptr), m_nIDHelp(0) {}

CFrameWnd::~CFrameWnd()
{
    // The map is keyed by address, so an entry left behind could be taken for that of a later
    // frame at the same address.
    ShownMenus().erase(this);
    if (m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    CString strFull;
    AfxLoadString(nIDResource, strFull);
    std::string full = strFull.str();
    // The string has parts separated by newlines and the first is the title: "Editor\nDoc" gives
    // "Editor". Without a newline find returns npos and the whole string is taken.
    m_strTitle = full.substr(0, full.find('\n')).c_str();
    // Has to come before Create, which shows m_hMenuDefault. A menu that is already set is kept.
    if (!m_hMenuDefault) m_hMenuDefault = AfxLoadMenu(nIDResource);
    if (!Create(nullptr, m_strTitle, dwDefaultStyle, rectDefault, pParentWnd, nullptr, 0, pContext)) return FALSE;
    if (HICON hIcon = AfxLoadIcon(nIDResource)) {
        if (QWidget* w = FwWidgetOf(this)) w->setWindowIcon(QIcon(QPixmap::fromImage(FwIconImage(hIcon))));
    }
    // Needs the widget and the window handle, so it follows Create.
    InstallAccelerators(this, nIDResource);
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

BOOL CFrameWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCTSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.style = (LONG)dwStyle;
    cs.dwExStyle = dwExStyle;
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.lpCreateParams = pContext;
    // The name is taken as a resource id in pointer form, not as text.
    if (lpszMenuName && !m_hMenuDefault) m_hMenuDefault = AfxLoadMenu((UINT)(UINT_PTR)lpszMenuName);
    // May change cs, so position, size and style are read from it afterwards. No widget exists
    // yet, so a refusal leaves nothing to clean up.
    if (!PreCreateWindow(cs)) return FALSE;
    auto* mw = new QMainWindow(FwContentOf(pParentWnd));
    mw->setDockOptions(QMainWindow::AnimatedDocks | QMainWindow::AllowNestedDocks | QMainWindow::AllowTabbedDocks);
    auto* central = new FwClientWidget(nullptr, mw);
    mw->setCentralWidget(central);
    // rectDefault has no extent and so fills the available screen.
    if (cs.cx > 0 && cs.cy > 0) mw->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    else SizeToScreen(mw);
    central->m_fnResized = [this](QWidget*) {
        // Qt can resize the widget while the window is still being created; without a handle there
        // is no pane to lay out.
        if (m_hWnd) RecalcLayout(TRUE);
    };
    cs.style &= ~WS_VISIBLE;  // frames show through ActivateFrame
    // The content must be known before WM_CREATE makes the view.
    if (!FwCreateWindow(this, mw, cs, kFwGeometry | kFwClose, nullptr, central)) return FALSE;
    ShownMenus()[this] = m_hMenuDefault;
    // Comes after window creation, because the menu handlers capture m_hWnd.
    OnUpdateMenu(m_hMenuDefault);
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CWnd::PreCreateWindow(cs); }

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The context that Create put into cs.lpCreateParams comes back here and names the view class.
    CCreateContext* pContext = lpcs ? (CCreateContext*)lpcs->lpCreateParams : nullptr;
    // An answer of -1 to WM_CREATE makes the creation of the frame fail.
    if (!OnCreateClient(lpcs, pContext)) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext)
{
    // A frame without a view class is valid and simply stays empty; only a view that was asked for
    // and could not be made counts as failure.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID)
{
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    CObject* pObj = pContext->m_pNewViewClass->CreateObject();
    // The run-time class may make something that is not a window; that object is deleted here, and
    // deleting null does nothing.
    CWnd* pView = dynamic_cast<CWnd*>(pObj);
    if (!pView) {
        delete pObj;
        return nullptr;
    }
    // Created without size; RecalcLayout then stretches it over the content. The id
    // AFX_IDW_PANE_FIRST is how RecalcLayout and InitialUpdateFrame find it again.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) {
        // A failed WM_CREATE destroyed the window, and PostNcDestroy deleted a view.
        return nullptr;
    }
    RecalcLayout(TRUE);
    return pView;
}

CFrameWnd* CFrameWnd::GetActiveFrame() { return this; }
CView* CFrameWnd::GetActiveView() const { return m_pViewActive; }

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify)
{
    CView* pOld = m_pViewActive;
    if (pOld == pViewNew) return;
    // Set before the notifications, so a handler that calls GetActiveView already gets the new
    // view. The old view hears first, and views without a window are skipped.
    m_pViewActive = pViewNew;
    if (bNotify) {
        if (pOld && pOld->m_hWnd) pOld->OnActivateView(FALSE, pViewNew, pOld);
        if (pViewNew && pViewNew->m_hWnd) pViewNew->OnActivateView(TRUE, pViewNew, pOld);
    }
}

CDocument* CFrameWnd::GetActiveDocument() { return m_pViewActive ? m_pViewActive->GetDocument() : nullptr; }

void CFrameWnd::ActivateFrame(int nCmdShow)
{
    QWidget* w = FwWidgetOf(this);
    if (!w) return;
    // -1 leaves the choice to the frame: maximized if its style says so, else shown as it is.
    if (nCmdShow == -1) nCmdShow = (FwData()->style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW;
    ShowWindow(nCmdShow);
    w->raise();
    w->activateWindow();
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible)
{
    CView* pView = GetActiveView();
    // No view has been made active yet, so the pane created by OnCreateClient is taken.
    if (!pView) pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
    // The real size first, also while hidden.
    if (QWidget* w = FwData()->outer) {
        // The order matters: the layouts settle the content's size, RecalcLayout copies it to the
        // pane, and FwSyncSizes follows with the final geometry.
        FwActivateLayouts(w);
        RecalcLayout(TRUE);
        FwSyncSizes(w);
    }
    // Only records the view, without OnActivateView; an MDI child sends that when WM_MDIACTIVATE
    // arrives.
    if (pView) SetActiveView(pView, FALSE);
    if (bMakeVisible) ActivateFrame();
    if (QWidget* w = FwData()->outer) {
        // Repeated because showing the frame, above all maximized, can change its size.
        FwActivateLayouts(w);
        RecalcLayout(TRUE);
        FwSyncSizes(w);
    }
    // Every view of the frame gets its initial update, the active one too.
    std::vector<CView*> views;
    // Collected first and updated afterwards, since an initial update may create or destroy
    // windows during the walk.
    FwForEachWindow([&](CWnd* p) {
        if (p->GetParentFrame() == this)
            if (CView* v = dynamic_cast<CView*>(p)) views.push_back(v);
    });
    // FwIsInitialised keeps a second call on the same frame from updating a view again.
    for (CView* v : views)
        if (v->m_hWnd && !v->FwIsInitialised()) v->FwInitialUpdate();
    OnUpdateFrameTitle(TRUE);
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString title = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // With the frame title "Editor" and the document "plan.txt" the result is "plan.txt - Editor".
    // CMDIFrameWnd puts the two the other way round.
    if (bAddToTitle && pDoc) {
        CString t = pDoc->GetTitle();
        if (!m_strTitle.IsEmpty()) t += " - ", t += m_strTitle;
        title = t;
    }
    // Sets the window text only. m_strTitle keeps the plain title, so repeated updates do not pile
    // up document names.
    CWnd::SetWindowText(title);
}

void CFrameWnd::SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle ? lpszTitle : ""; }
CString CFrameWnd::GetTitle() const { return m_strTitle; }

// ------------------------------------------------------------ bars

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    if (QMainWindow* mw = MainWindowOf(this)) {
        (void)dwDockStyle;
        mw->setDockNestingEnabled(true);
    }
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    QMainWindow* mw = MainWindowOf(this);
    if (!mw || !pBar || !pBar->FwData()) return;
    QWidget* outer = pBar->FwData()->outer;
    // The bar's own style counts only if nDockBarID names none of the four sides.
    const Qt::ToolBarArea area = ToolArea(pBar->m_dwStyle, nDockBarID);
    // A tool bar and a dock widget need different calls of QMainWindow; a bar whose outer widget
    // is neither is left where it is.
    if (auto* tb = qobject_cast<QToolBar*>(outer)) mw->addToolBar(area, tb);
    else if (auto* dw = qobject_cast<QDockWidget*>(outer)) mw->addDockWidget(DockArea(area), dw);
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    if (!pBar || !pBar->FwData() || !pBar->FwData()->outer) return;
    pBar->FwData()->outer->setVisible(bShow != FALSE);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID)
{
    CControlBar* pFound = nullptr;
    FwForEachWindow([&](CWnd* p) {
        // The walk cannot be stopped, so the test of pFound keeps the first match. Only direct
        // children of this frame count.
        if (!pFound && p->GetParent() == this && (UINT)p->GetDlgCtrlID() == nID)
            if (auto* b = dynamic_cast<CControlBar*>(p)) pFound = b;
    });
    return pFound;
}

void CFrameWnd::RecalcLayout(BOOL)
{
    QWidget* content = FwContentOf(this);
    if (!content) return;
    if (CWnd* pPane = GetDlgItem(AFX_IDW_PANE_FIRST)) {
        if (QWidget* w = pPane->FwData()->outer) {
            // A pane that sits in another parent is left to that parent. The geometry test stops
            // needless rounds, as resizing can lead back here through the resize callbacks.
            if (w->parentWidget() == content && w->geometry() != content->rect()) {
                w->setGeometry(content->rect());
                FwSyncSizes(w);
            }
        }
    }
}

void CFrameWnd::SaveBarState(LPCTSTR lpszProfileName) const
{
    QMainWindow* mw = MainWindowOf(this);
    CWinApp* app = AfxGetApp();
    if (!mw || !app || !lpszProfileName) return;
    // Qt matches bars by their objectName when it restores this state, so a bar needs a stable,
    // unique name to get its place back.
    const QByteArray state = mw->saveState();
    app->WriteProfileBinary(lpszProfileName, "State", (const BYTE*)state.constData(), (UINT)state.size());
}

void CFrameWnd::LoadBarState(LPCTSTR lpszProfileName)
{
    QMainWindow* mw = MainWindowOf(this);
    CWinApp* app = AfxGetApp();
    if (!mw || !app || !lpszProfileName) return;
    BYTE* pData = nullptr;
    UINT n = 0;
    if (app->GetProfileBinary(lpszProfileName, "State", &pData, &n) && pData) {
        mw->restoreState(QByteArray((const char*)pData, (int)n));
    }
    // The buffer belongs to this method whether or not it was used; QByteArray made its own copy,
    // and delete[] of null does nothing.
    delete[] pData;
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    if (CStatusBar* sb = FwGetStatusBar()) sb->SetPaneText(0, lpszText ? lpszText : "");
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString s;
    GetMessageString(nID, s);
    SetMessageText(s);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    CString s;
    AfxLoadString(nID, s);
    std::string full = s.str();
    // Only the part before the first newline is the message: "Open a file\nOpen" gives "Open a
    // file".
    rMessage = full.substr(0, full.find('\n')).c_str();
}

CStatusBar* CFrameWnd::FwGetStatusBar() const
{
    // The cast only reaches the non-const GetControlBar; the search changes nothing in the frame.
    return dynamic_cast<CStatusBar*>(const_cast<CFrameWnd*>(this)->GetControlBar(AFX_IDW_STATUS_BAR));
}

// ------------------------------------------------------------ menus

void CFrameWnd::OnUpdateMenu(HMENU hMenu)
{
    QMainWindow* mw = MainWindowOf(this);
    if (!mw) return;
    QMenuBar* bar = mw->menuBar();
    // The bar is rebuilt from scratch at each menu switch, and a null menu leaves it empty.
    bar->clear();
    if (!hMenu) return;
    // Captured instead of this, so a menu that opens late cannot reach a deleted frame.
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; i++) {
        HMENU hSub = ::GetSubMenu(hMenu, i);
        CString text;
        CMenu::FromHandle(hMenu)->GetMenuString((UINT)i, text, MF_BYPOSITION);
        if (hSub) {
            QMenu* m = bar->addMenu(QString::fromUtf8(text.GetString()));
            // The callback updates nested menus, while the aboutToShow connection below does the
            // same for the top-level one. Items are thus enabled and checked by the state at the
            // moment a menu drops down.
            FwFillQMenu(m, hSub, [h](QMenu* sub) {
                if (CWnd* f = CWnd::FromHandle((HWND)h)) FwUpdateQMenu(sub, f);
            });
            QObject::connect(m, &QMenu::aboutToShow, m, [h, m] {
                if (CWnd* f = CWnd::FromHandle((HWND)h)) FwUpdateQMenu(m, f);
            });
        } else {
            QAction* a = bar->addAction(QString::fromUtf8(text.GetString()));
            // A top-level item without a submenu acts as a command itself and carries its id as
            // data.
            a->setData(QVariant((uint)::GetMenuItemID(hMenu, i)));
        }
    }
    // Comes last, when the bar has its complete set of menus and actions.
    FwConnectMenuCommands(bar, this);
}

HMENU CFrameWnd::FwGetShownMenu() const
{
    auto it = ShownMenus().find(this);
    return it == ShownMenus().end() ? nullptr : it->second;
}

// ------------------------------------------------------------ routing

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    CView* pView = GetActiveView();
    // The view gets the command before the frame and the frame before the application; the first
    // that handles it ends the search.
    if (pView && pView->m_hWnd && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    // The application's own commands are reached once, through the main frame's routing.
    if (app && (GetParentFrame() == nullptr) && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) { return CWnd::OnCommand(wParam, lParam); }

void CFrameWnd::OnIdleUpdateCmdUI()
{
    // Collected before any is called, since an update handler may create or destroy windows. The
    // test of m_hWnd skips bars that lost their window meanwhile.
    std::vector<CControlBar*> bars;
    FwForEachWindow([&](CWnd* p) {
        if (p->GetParent() == this)
            if (auto* b = dynamic_cast<CControlBar*>(p)) bars.push_back(b);
    });
    for (CControlBar* b : bars)
        if (b->m_hWnd) b->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // Cleared before the delete, so AfxGetApp()->m_pMainWnd does not keep pointing at a dead
        // frame. Quitting ends the event loop along with the main window.
        app->m_pMainWnd = nullptr;
        if (QCoreApplication::instance()) QCoreApplication::quit();
    }
    // Frames delete themselves with their window, so they must be made with new, and no member may
    // be used after the window is destroyed.
    delete this;
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (app && app->m_pMainWnd == this) {
        // The main window: every document may object first.
        if (!app->SaveAllModified()) return;
        app->CloseAllDocuments(FALSE);
        if (!m_hWnd) return;
        DestroyWindow();
        return;
    }
    CDocument* pDoc = GetActiveDocument();
    if (pDoc && !pDoc->CanCloseFrame(this)) return;
    if (pDoc) {
        // The last frame of a document closes the document.
        int nFrames = 0;
        POSITION pos = pDoc->GetFirstViewPosition();
        while (pos) {
            CView* v = pDoc->GetNextView(pos);
            // Counts views in other frames, not the frames themselves; two views split inside this
            // frame still give 0. Only zero or not matters here.
            if (v->GetParentFrame() != this) nFrames++;
        }
        if (nFrames == 0) {
            // Cancel, or a save that fails, leaves the frame open.
            if (!pDoc->SaveModified()) return;
            // Destroys this frame too, as the parent of the document's views, so the method
            // returns without touching a member.
            pDoc->OnCloseDocument();
            return;
        }
    }
    // Other frames still show the document, so only this one goes and nothing is asked.
    DestroyWindow();
}

void CFrameWnd::OnDestroy() { CWnd::OnDestroy(); }
void CFrameWnd::OnSetFocus(CWnd*)
{
    if (m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
}
void CFrameWnd::OnSize(UINT, int, int) { RecalcLayout(TRUE); }

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (!pBar) {
        // Lets another target answer for an id that has no bar in this frame.
        pCmdUI->ContinueRouting();
        return;
    }
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    // FALSE from an ON_COMMAND_EX handler passes the command on along the route.
    if (!pBar) return FALSE;
    ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CMDIFrameWnd

CMDIFrameWnd::CMDIFrameWnd() : m_hWndMDIClient(nullptr) {}
CMDIFrameWnd::~CMDIFrameWnd() { MdiStates().erase(this); }

BOOL CMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    if (!CFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext)) return FALSE;
    FwSetMenu(nullptr);
    return TRUE;
}

void FwMdiReassertActive(CMDIFrameWnd* f);

namespace {

std::vector<CMDIChildWnd*> Children(const CMDIFrameWnd* f);

bool IsWindowMenu(const QMenu* m)
{
    // Known by its commands rather than its text, so a translated or renamed window menu still
    // gets the list.
    for (const QAction* a : m->actions())
        switch (FwActionCommand(a)) {
        case ID_WINDOW_NEW:
        case ID_WINDOW_ARRANGE:
        case ID_WINDOW_CASCADE:
        case ID_WINDOW_TILE_HORZ:
        case ID_WINDOW_TILE_VERT: return true;
        default: break;
        }
    return false;
}

// The open children at the end of the window menu, as it drops down (after
// whoever fills the menu and asks the update handlers).
void AppendWindowList(QMenu* m, HWND hFrame)
{
    // The entries of the last drop-down carry a property and are removed first, or the list would
    // grow each time. actions() returns a copy, so removing inside the loop does not disturb it.
    for (QAction* a : m->actions())
        if (a->property("fwWindowList").toBool()) {
            m->removeAction(a);
            a->deleteLater();
        }
    auto* f = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hFrame));
    if (!f || !IsWindowMenu(m)) return;
    const std::vector<CMDIChildWnd*> kids = Children(f);
    if (kids.empty()) return;
    CMDIChildWnd* active = f->MDIGetActive();
    // Marked like the entries, so that it goes with them next time.
    m->addSeparator()->setProperty("fwWindowList", true);
    for (size_t i = 0; i < kids.size(); i++) {
        CString title;
        kids[i]->GetWindowText(title);
        // A single & would mark a shortcut letter; "R&D" becomes "R&&D" and shows as "R&D".
        QString text = QString::fromUtf8(title.GetString()).replace(QLatin1Char('&'), QLatin1String("&&"));
        // The first nine get their digit as shortcut key: i = 0 gives "&1 plan.txt", i = 9 gives
        // "10 notes.txt".
        text = (i < 9 ? QStringLiteral("&%1 ").arg(i + 1) : QStringLiteral("%1 ").arg(i + 1)) + text;
        QAction* a = m->addAction(text);
        a->setProperty("fwWindowList", true);
        // The id carries the index into Children(). CMDIFrameWnd::OnCommand turns it back with
        // FwGetChild, so both must use the same order.
        a->setData(QVariant((uint)(AFX_IDM_FIRST_MDICHILD + i)));
        a->setCheckable(true);
        a->setChecked(kids[i] == active);
    }
}

// Every drop-down of the frame's menu bar, whoever made it (the frame or
// the kit's menu bar, which rebuild their menus), gets the window list.
class WindowListHook : public QObject {
public:
    // The menu bar owns the hook, which therefore needs no other owner and lasts as long as the
    // bar.
    WindowListHook(QMenuBar* bar, HWND hFrame) : QObject(bar), m_hFrame(hFrame) { bar->installEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::ActionAdded) {
            QAction* a = static_cast<QActionEvent*>(e)->action();
            if (QMenu* m = a ? a->menu() : nullptr) {
                // The maker connects its own handlers after adding the menu:
                // connect after them.
                const HWND h = m_hFrame;
                // The menu may be cleared away before the timer runs, so it is held by a QPointer.
                QPointer<QMenu> pm(m);
                QTimer::singleShot(0, this, [pm, h] {
                    // A menu that is added again is not connected twice, which would run
                    // AppendWindowList twice per drop-down.
                    if (!pm || pm->property("fwWindowListHooked").toBool()) return;
                    pm->setProperty("fwWindowListHooked", true);
                    QMenu* menu = pm.data();
                    QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, h] { AppendWindowList(menu, h); });
                });
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    HWND m_hFrame;
};

}  // namespace

BOOL CMDIFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext*)
{
    QMainWindow* mw = MainWindowOf(this);
    if (!mw) {
        // WM_CREATE comes before the widget is known to the helpers: look it up.
        mw = qobject_cast<QMainWindow*>(FwData()->widget.data());
    }
    if (!mw) return FALSE;
    auto* area = new QMdiArea(mw);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QWidget* old = mw->centralWidget();
    mw->setCentralWidget(area);
    // Deleted later, not now: this runs inside FwCreateWindow, which was given that widget as the
    // content.
    if (old) old->deleteLater();
    // From here on the frame's content is the area instead of the former central widget.
    FwData()->content = area;
    // Makes the entry that StateOf finds; CMDIChildWnd::Create refuses a frame without it.
    MdiState& st = MdiStates()[this];
    st.area = area;
    const UINT_PTR h = (UINT_PTR)m_hWnd;
    new WindowListHook(mw->menuBar(), m_hWnd);
    InputWatch::Install();
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [h](QMdiSubWindow* sub) {
        auto* f = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle((HWND)h));
        if (!f) return;
        MdiState* s = StateOf(f);
        // Activations made by this layer set the flag, so they do not come back here as if Qt or
        // the user had made them.
        if (!s || s->activating) return;
        if (!sub) return;  // Qt reports a deactivated application too: the active child stays
        auto* c = dynamic_cast<CMDIChildWnd*>(FwWndFromWidget(sub));
        CMDIChildWnd* active = f->MDIGetActive();
        if (!c) return;
        // With no active child there is nothing to defend, so Qt's choice is taken even without
        // user input.
        if (c != active && (!active || UserActsOn(s->area.data(), sub))) {
            f->MDIActivate(c);
            return;
        }
        // Qt moved the activation by itself: it passed the focus on (a docked
        // bar hid the page that had it, a dialog closed) and its chain led
        // into another child, or it came back. The user chose nothing, so the
        // active child takes Qt's activation back once Qt is done.
        QTimer::singleShot(0, s->area.data(), [h] {
            if (auto* fr = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle((HWND)h))) FwMdiReassertActive(fr);
        });
    });
    return TRUE;
}

// Qt's MDI area: the layer's active child becomes Qt's again and its view
// takes the keys. Qt's passing activation left the frame's title as it made
// it for the other child; the title is the frame's own again, with the
// maximised child's title after it as Windows shows it.
void FwMdiReassertActive(CMDIFrameWnd* f)
{
    MdiState* s = StateOf(f);
    BOOL bMaximized = FALSE;
    CMDIChildWnd* c = f->MDIGetActive(&bMaximized);
    if (!s || !s->area || !c || !c->m_hWnd) return;
    auto* sub = qobject_cast<QMdiSubWindow*>(c->FwData()->outer);
    if (!sub) return;
    // Qt is told only when it differs, with the flag set so that the slot in OnCreateClient
    // ignores the change.
    if (s->area->activeSubWindow() != sub) {
        s->activating = true;
        s->area->setActiveSubWindow(sub);
        s->activating = false;
    }
    // Resets the whole title first, so the part added below appears once however often this runs:
    // "Editor - plan.txt", then "Editor - plan.txt - [plan.txt]".
    f->OnUpdateFrameTitle(TRUE);
    if (bMaximized && !sub->windowTitle().isEmpty()) {
        CString title;
        f->GetWindowText(title);
        title += " - [";
        title += sub->windowTitle().toUtf8().constData();
        title += "]";
        f->SetWindowText(title);
    }
    if (CView* v = c->GetActiveView())
        if (v->m_hWnd) v->SetFocus();
}

CFrameWnd* CMDIFrameWnd::GetActiveFrame()
{
    CMDIChildWnd* c = MDIGetActive();
    // Without an active child the frame answers for itself, so the result is not null.
    return c ? (CFrameWnd*)c : (CFrameWnd*)this;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* c = MDIGetActive();
    return c ? c->GetActiveDocument() : nullptr;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive(BOOL* pbMaximized) const
{
    MdiState* s = StateOf(this);
    // The handle is resolved on each call, so a child that is gone yields null instead of a stale
    // pointer.
    CMDIChildWnd* c = s ? dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle((HWND)s->hActive)) : nullptr;
    if (pbMaximized) *pbMaximized = c && c->FwData()->outer && c->FwData()->outer->isMaximized();
    return c;
}

void CMDIFrameWnd::MDIActivate(CWnd* pWndActivate)
{
    MdiState* s = StateOf(this);
    if (!s) return;
    auto* pNew = dynamic_cast<CMDIChildWnd*>(pWndActivate);
    CMDIChildWnd* pOld = MDIGetActive();
    if (pNew == pOld) {
        // Reached when the last child closes: DestroyWindow has already cleared hActive, so both
        // sides are null and only the default menu has to return.
        if (!pNew) FwSetMenu(nullptr);
        return;
    }
    // The old child is deactivated before the new one is activated.
    const HWND hOld = pOld ? pOld->m_hWnd : nullptr;
    // Taken now, since a handler run by the messages below may destroy either child.
    const HWND hNew = pNew ? pNew->m_hWnd : nullptr;
    // Stored before any message is sent, so handlers that ask MDIGetActive get the new child.
    s->hActive = (UINT_PTR)hNew;
    if (pOld) pOld->SendMessage(WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
    // The deactivated child's handler may have closed the frame or activated yet another child.
    // The state is looked up again, and the next test goes on only if hActive still names the new
    // child.
    if (!(s = StateOf(this))) return;
    if (pNew && pNew->m_hWnd && s->hActive == (UINT_PTR)hNew) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(pNew->FwData()->outer)) {
            // Keeps the subWindowActivated slot from treating this call as a new activation.
            s->activating = true;
            if (s->area) s->area->setActiveSubWindow(sub);
            s->activating = false;
        }
        // The child's menu is in place before the child hears of its activation. A child without a
        // shared menu gets the frame's default.
        FwSetMenu(pNew->m_hMenuShared);
        pNew->SendMessage(WM_MDIACTIVATE, (WPARAM)hOld, (LPARAM)hNew);
        // Keys go to the active child's view.
        if (CWnd::FromHandle(hNew))
            if (CView* v = pNew->GetActiveView())
                if (v->m_hWnd) v->SetFocus();
    } else if (!pNew) {
        FwSetMenu(nullptr);
    }
    OnUpdateFrameTitle(TRUE);
}

namespace {

// The result is a snapshot in creation order with vanished children left out; an index into it
// holds only until a child comes or goes.
std::vector<CMDIChildWnd*> Children(const CMDIFrameWnd* f)
{
    std::vector<CMDIChildWnd*> out;
    if (MdiState* s = StateOf(f))
        for (UINT_PTR h : s->children)
            if (auto* c = dynamic_cast<CMDIChildWnd*>(CWnd::FromHandle((HWND)h))) out.push_back(c);
    return out;
}

}  // namespace

void CMDIFrameWnd::MDINext()
{
    auto kids = Children(this);
    if (kids.size() < 2) return;
    CMDIChildWnd* a = MDIGetActive();
    size_t i = 0;
    while (i < kids.size() && kids[i] != a) i++;
    // Wraps at the end: with three children and the last one active, i = 2 gives (2 + 1) % 3 = 0.
    MDIActivate(kids[(i + 1) % kids.size()]);
}
void CMDIFrameWnd::MDIPrev()
{
    auto kids = Children(this);
    if (kids.size() < 2) return;
    CMDIChildWnd* a = MDIGetActive();
    size_t i = 0;
    while (i < kids.size() && kids[i] != a) i++;
    // Adding the size first keeps the unsigned value from going below zero: with three children
    // and i = 0 the result is (0 + 3 - 1) % 3 = 2.
    MDIActivate(kids[(i + kids.size() - 1) % kids.size()]);
}
void CMDIFrameWnd::MDIMaximize(CWnd* pWnd)
{
    if (pWnd) pWnd->ShowWindow(SW_SHOWMAXIMIZED);
}
void CMDIFrameWnd::MDIRestore(CWnd* pWnd)
{
    if (pWnd) pWnd->ShowWindow(SW_RESTORE);
}
void CMDIFrameWnd::MDICascade()
{
    // Qt's own cascade sizes each child to its contents' size hint, a bare
    // title bar for a view. Here each step down and right is one title bar
    // and the children share the rest of the area, never less than half of
    // it (the steps start again from the top left), the active one on top.
    MdiState* s = StateOf(this);
    if (!s || !s->area) return;
    CMDIChildWnd* active = MDIGetActive();
    std::vector<QMdiSubWindow*> subs;
    QMdiSubWindow* activeSub = nullptr;
    for (CMDIChildWnd* c : Children(this)) {
        auto* sub = qobject_cast<QMdiSubWindow*>(c->FwData()->outer);
        // Hidden and minimized children keep their place and take no slot.
        if (!sub || sub->isHidden() || sub->isMinimized()) continue;
        if (c == active) activeSub = sub;
        else subs.push_back(sub);
    }
    // Children are raised in list order, so the last one ends on top.
    if (activeSub) subs.push_back(activeSub);
    if (subs.empty()) return;
    const QRect domain = s->area->viewport()->rect();
    // The lower limit of 8 also keeps the division below from dividing by zero when the style
    // reports no title bar height.
    const int step = std::max(subs.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.front()), 8);
    // For an area of 800 x 600 and a step of 25 at most 600 / 2 / 25 + 1 = 13 slots fit. Four
    // children use four slots and get 725 x 525 each; with twenty, each gets 500 x 300 and the
    // fourteenth starts at the top left again.
    const int nSlots = std::max(1, std::min((int)subs.size(), std::min(domain.width(), domain.height()) / 2 / step + 1));
    const QSize size(std::max(domain.width() - (nSlots - 1) * step, 1), std::max(domain.height() - (nSlots - 1) * step, 1));
    // Showing and raising sub-windows can move Qt's activation; the flag keeps that from reaching
    // MDIActivate.
    s->activating = true;
    for (size_t i = 0; i < subs.size(); i++) {
        QMdiSubWindow* sub = subs[i];
        // A maximized child has to return to normal before its cascade geometry can apply.
        if (sub->isMaximized()) sub->showNormal();
        const int k = (int)i % nSlots;
        sub->setGeometry(QRect(domain.topLeft() + QPoint(k * step, k * step), size));
        sub->raise();
    }
    if (activeSub) s->area->setActiveSubWindow(activeSub);
    s->activating = false;
}
void CMDIFrameWnd::MDITile(int)
{
    // The argument is ignored: Qt lays out its own grid, so horizontal and vertical tiling give
    // the same result.
    if (MdiState* s = StateOf(this))
        if (s->area) s->area->tileSubWindows();
}
int CMDIFrameWnd::FwGetChildCount() const { return (int)Children(this).size(); }
CMDIChildWnd* CMDIFrameWnd::FwGetChild(int nIndex) const
{
    auto kids = Children(this);
    return nIndex >= 0 && nIndex < (int)kids.size() ? kids[nIndex] : nullptr;
}

void CMDIFrameWnd::FwSetMenu(HMENU hMenu)
{
    // Null stands for the frame's own menu, so callers need not know the handle.
    if (!hMenu) hMenu = m_hMenuDefault;
    HMENU& shown = ShownMenus()[this];
    // Recorded before the rebuild, so code that runs during it and asks FwGetShownMenu gets the
    // new menu.
    shown = hMenu;
    OnUpdateMenu(hMenu);
}

BOOL CMDIFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The active child (its view and document) first.
    if (CMDIChildWnd* c = MDIGetActive())
        if (c->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Reached only if the child declined. A child does not ask the application, because it has a
    // parent frame; that happens here, once.
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMDIFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The window menu's list of children.
    const UINT nID = LOWORD(wParam);
    // High word 0 and lParam 0 mean a menu item; accelerators send 1 and controls send their
    // handle. AFX_IDM_FIRST_MDICHILD + 2 activates the third child, and an id beyond the last
    // child goes on to the normal routing.
    if (nID >= AFX_IDM_FIRST_MDICHILD && HIWORD(wParam) == 0 && lParam == 0) {
        if (CMDIChildWnd* c = FwGetChild((int)(nID - AFX_IDM_FIRST_MDICHILD))) {
            MDIActivate(c);
            return TRUE;
        }
    }
    return CFrameWnd::OnCommand(wParam, lParam);
}

void CMDIFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CString title = m_strTitle;
    CDocument* pDoc = GetActiveDocument();
    // The frame title "Editor" and the document "plan.txt" give "Editor - plan.txt".
    if (bAddToTitle && pDoc) {
        title += " - ";
        title += pDoc->GetTitle();
    }
    CWnd::SetWindowText(title);
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* c = MDIGetActive();
    CDocument* pDoc = c ? c->GetActiveDocument() : nullptr;
    CDocTemplate* pTemplate = pDoc ? pDoc->GetDocTemplate() : nullptr;
    if (!pTemplate) return;
    // Opens a second frame on the same document, with the active child passed along as the other
    // frame. Without a document that has a template there is nothing to make it from.
    CFrameWnd* pFrame = pTemplate->CreateNewFrame(pDoc, c);
    if (pFrame) pTemplate->InitialUpdateFrame(pFrame, pDoc, TRUE);
}

BOOL CMDIFrameWnd::OnMDIWindowCmd(UINT nID)
{
    switch (nID) {
    case ID_WINDOW_CASCADE: MDICascade(); return TRUE;
    case ID_WINDOW_TILE_HORZ:
    case ID_WINDOW_TILE_VERT: MDITile(); return TRUE;
    case ID_WINDOW_ARRANGE: return TRUE;
    default: return FALSE;
    }
}

void CMDIFrameWnd::OnClose() { CFrameWnd::OnClose(); }

// The layer's own: the MDI frame learns of its children here.
void FwMdiChildCreated(CMDIFrameWnd* f, CMDIChildWnd* c)
{
    // Stores the handle, so it must run after the window has been created.
    if (MdiState* s = StateOf(f)) s->children.push_back((UINT_PTR)c->m_hWnd);
}

void FwMdiChildGone(CMDIFrameWnd* f, CMDIChildWnd* c)
{
    MdiState* s = StateOf(f);
    if (!s) return;
    // Has to run while the child still has its handle, that is before the window is destroyed.
    const UINT_PTR h = (UINT_PTR)c->m_hWnd;
    s->children.erase(std::remove(s->children.begin(), s->children.end(), h), s->children.end());
}

// ---------------------------------------------------------------------------
// CMDIChildWnd

CMDIChildWnd::CMDIChildWnd() : m_hMenuShared(nullptr) {}
CMDIChildWnd::~CMDIChildWnd() {}

BOOL CMDIChildWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    m_nIDHelp = nIDResource;
    if (pContext && pContext->m_pNewDocTemplate) {
        // Borrowed from the template, which destroys it; the frame shows it while this child is
        // active.
        if (auto* t = dynamic_cast<CMultiDocTemplate*>(pContext->m_pNewDocTemplate)) m_hMenuShared = t->m_hMenuShared;
    }
    CMDIFrameWnd* pFrame = dynamic_cast<CMDIFrameWnd*>(pParentWnd);
    // A parent that is missing or no MDI frame is replaced by the main window, if that is one.
    if (!pFrame) pFrame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (!Create(nullptr, nullptr, dwDefaultStyle, rectDefault, pFrame, pContext)) return FALSE;
    if (HICON hIcon = AfxLoadIcon(nIDResource)) {
        if (QWidget* w = FwData()->outer) w->setWindowIcon(QIcon(QPixmap::fromImage(FwIconImage(hIcon))));
    }
    return TRUE;
}

BOOL CMDIChildWnd::Create(LPCTSTR, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CMDIFrameWnd* pParentWnd,
                          CCreateContext* pContext)
{
    if (m_hWnd) return FALSE;
    if (!pParentWnd) pParentWnd = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    MdiState* st = pParentWnd ? StateOf(pParentWnd) : nullptr;
    // A child needs a frame whose OnCreateClient has made the MDI area.
    if (!st || !st->area) return FALSE;
    CREATESTRUCT cs{};
    cs.style = (LONG)(dwStyle | WS_CHILD);
    cs.lpszName = lpszWindowName;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.lpCreateParams = pContext;
    if (!PreCreateWindow(cs)) return FALSE;
    // The child has two widgets: inner holds the view, and sub is the movable window around it,
    // passed below as the outer widget.
    auto* inner = new FwClientWidget(nullptr);
    inner->m_fnResized = [this](QWidget*) {
        if (m_hWnd) RecalcLayout(TRUE);
    };
    QMdiSubWindow* sub = st->area->addSubWindow(inner);
    // Closing must not delete the widget behind the layer's back: the close box leads to WM_CLOSE,
    // and DestroyWindow decides about the window's life.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    sub->hide();
    if (cs.cx > 0 && cs.cy > 0) sub->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    else {
        // The area may not have been laid out yet, so its size is settled first. The child then
        // takes three quarters: 800 x 600 gives 600 x 450.
        FwActivateLayouts(FwWidgetOf(pParentWnd));
        sub->resize(st->area->size() * 3 / 4);
    }
    cs.style &= ~WS_VISIBLE;  // shown by ActivateFrame
    // The sub-window's close box asks WM_CLOSE; its resizes size the child.
    if (!FwCreateWindow(this, inner, cs, kFwGeometry | kFwClose, sub, inner, sub)) return FALSE;
    // The handle exists only now, so handlers that run during WM_CREATE do not yet find this child
    // in the frame's list.
    FwMdiChildCreated(pParentWnd, this);
    return TRUE;
}

BOOL CMDIChildWnd::PreCreateWindow(CREATESTRUCT& cs) { return CFrameWnd::PreCreateWindow(cs); }

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const { return dynamic_cast<CMDIFrameWnd*>(GetParent()); }
void CMDIChildWnd::MDIActivate()
{
    if (CMDIFrameWnd* f = GetMDIFrame()) f->MDIActivate(this);
}
void CMDIChildWnd::MDIMaximize() { ShowWindow(SW_SHOWMAXIMIZED); }
void CMDIChildWnd::MDIRestore() { ShowWindow(SW_RESTORE); }
void CMDIChildWnd::MDIDestroy() { DestroyWindow(); }

void CMDIChildWnd::ActivateFrame(int nCmdShow)
{
    CMDIFrameWnd* f = GetMDIFrame();
    if (nCmdShow == -1) {
        BOOL bMax = FALSE;
        CMDIChildWnd* a = f ? f->MDIGetActive(&bMax) : nullptr;
        // A child opened while another one is maximized comes up maximized as well, so switching
        // between them does not change the view's size.
        nCmdShow = ((FwData()->style & WS_MAXIMIZE) || (a && a != this && bMax)) ? SW_SHOWMAXIMIZED : SW_SHOW;
    }
    QWidget* sub = FwData()->outer;
    if (sub) {
        if (nCmdShow == SW_SHOWMAXIMIZED) sub->showMaximized();
        else if (nCmdShow == SW_HIDE) sub->hide();
        else sub->show();
        if (nCmdShow == SW_SHOWMAXIMIZED && f) {
            // A hidden MDI area lays nothing out: give the child the area's size now.
            if (MdiState* s = StateOf(f))
                if (s->area) {
                    FwActivateLayouts(FwWidgetOf(f));
                    sub->setGeometry(QRect(QPoint(0, 0), s->area->size()));
                }
        }
        // Settles the final size before activation, so the view's handlers already see it.
        FwActivateLayouts(sub);
        RecalcLayout(TRUE);
        FwSyncSizes(sub);
    }
    // Hiding a child does not make it the active one.
    if (f && nCmdShow != SW_HIDE) f->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    CDocument* pDoc = GetActiveDocument();
    if (bAddToTitle && pDoc) CWnd::SetWindowText(pDoc->GetTitle());
    // The frame's title contains the document's, so it is renewed with the child's.
    if (CMDIFrameWnd* f = GetMDIFrame()) f->OnUpdateFrameTitle(TRUE);
}

BOOL CMDIChildWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    CMDIFrameWnd* f = GetMDIFrame();
    // Has to be asked now; after the destruction the child can no longer be compared.
    const bool bWasActive = f && f->MDIGetActive() == this;
    if (bWasActive) {
        // The closing child is deactivated first, as Windows does.
        MdiState* s = StateOf(f);
        // Cleared before the message, so a handler that asks for the active child gets none rather
        // than the one closing.
        s->hActive = 0;
        SendMessage(WM_MDIACTIVATE, (WPARAM)m_hWnd, 0);
    }
    // The frame is looked up again by handle below, since handlers run by the destruction may
    // close it too.
    const HWND hFrame = f ? f->m_hWnd : nullptr;
    if (f) FwMdiChildGone(f, this);
    // Qt's own choice of the next active sub-window is not reported: the
    // layer picks it below, so there is one activation, in order.
    MdiState* st = f ? StateOf(f) : nullptr;
    // The former value is put back afterwards, so a child destroyed inside another activation does
    // not switch the flag off too early.
    const bool wasActivating = st && st->activating;
    if (st) st->activating = true;
    // PostNcDestroy deletes this object, so only locals are used from here on.
    const BOOL b = CFrameWnd::DestroyWindow();
    if (f && (st = StateOf(dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hFrame))))) st->activating = wasActivating;
    // Another child becomes active (the newest one).
    if (bWasActive && (f = dynamic_cast<CMDIFrameWnd*>(CWnd::FromHandle(hFrame)))) {
        auto kids = Children(f);
        // The list is in creation order, so back() is the newest child. With none left, null
        // brings back the frame's default menu.
        f->MDIActivate(kids.empty() ? nullptr : kids.back());
    }
    return b;
}

void CMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CView* pView = GetActiveView();
    if (pView && pView->m_hWnd) {
        // The view hears of the frame first and then of itself, on activation and deactivation
        // alike. The focus is not set here; MDIActivate does that after the message.
        pView->OnActivateFrame(bActivate ? 1 : 0, this);
        pView->OnActivateView(bActivate, pView, pView);
    }
    (void)pActivateWnd;
    (void)pDeactivateWnd;
}

void CMDIChildWnd::OnClose() { CFrameWnd::OnClose(); }
