// Windows of the layer: Qt events become the window messages the system's
// handlers expect, posted messages take the same path, idle runs once per
// burst, MDI activation keeps its order and the menu follows the template,
// and the rich-edit control changes only through its own code.

#include <gtest/gtest.h>

#include "fw_ui.h"
#include "fw_menu_qt.h"
#include "fw_wnd_qt.h"
#include "qt_app.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QElapsedTimer>
#include <QTimer>
#include <QWheelEvent>

#include <string>
#include <vector>

namespace {

// One logged message. shift is sampled while the message is handled, because the key state belongs
// to the dispatch and is gone afterwards.
struct Rec {
    UINT msg;
    WPARAM w;
    LPARAM l;
    bool shift;
};

// Records every message with the Shift state GetKeyState gives during it.
class RecordingWnd : public CWnd {
public:
    std::vector<Rec> log;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // These messages come from creating, showing and focusing the window, at moments the tests
        // do not control. Leaving them out lets a test compare the log with exactly what it
        // caused.
        if (message != WM_SETCURSOR && message != WM_PAINT && message != WM_SIZE && message != WM_ERASEBKGND &&
            message != WM_CREATE && message != WM_DESTROY && message != WM_SETFOCUS && message != WM_KILLFOCUS)
            log.push_back({message, wParam, lParam, (GetKeyState(VK_SHIFT) & 0x8000) != 0});
        // The default handling still runs, so a message that it sends in turn is logged after the
        // one that caused it.
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Several rounds, so that events posted while others are handled arrive too. The count is fixed,
// so a window that keeps posting cannot hang a test.
void Pump()
{
    for (int i = 0; i < 5; i++) QApplication::processEvents();
}

// One key press and what it must become. A vk of 0 means that no WM_KEYDOWN is expected; chars
// holds one entry for each expected WM_CHAR, in order, and may be empty.
struct KeyCase {
    const char* name;
    int key;
    Qt::KeyboardModifiers mods;
    const char* text;
    UINT vk;
    std::vector<UINT> chars;
};

}  // namespace

TEST(WindowMessages, KeysBecomeKeyDownThenOneCharPerCharacter)
{
    qvtest::EnsureQtApp();
    // The last row is text without a key, as an input method delivers it: no key message, then one
    // WM_CHAR for each character, 0x547D for 命 and 0x4EE4 for 令.
    const std::vector<KeyCase> cases = {
        {"letter", Qt::Key_A, Qt::NoModifier, "a", 'A', {'a'}},
        {"shifted letter", Qt::Key_A, Qt::ShiftModifier, "A", 'A', {'A'}},
        {"enter", Qt::Key_Return, Qt::NoModifier, "\r", VK_RETURN, {13}},
        {"escape", Qt::Key_Escape, Qt::NoModifier, "\x1b", VK_ESCAPE, {27}},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", VK_BACK, {8}},
        {"tab", Qt::Key_Tab, Qt::NoModifier, "\t", VK_TAB, {9}},
        {"digit", Qt::Key_5, Qt::NoModifier, "5", '5', {'5'}},
        {"arrow makes no character", Qt::Key_Left, Qt::NoModifier, "", VK_LEFT, {}},
        {"CJK text", Qt::Key_unknown, Qt::NoModifier, "命令", 0, {0x547D, 0x4EE4}},
    };
    for (const KeyCase& c : cases) {
        RecordingWnd w;
        ASSERT_TRUE(w.Create(nullptr, "k", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
        QKeyEvent e(QEvent::KeyPress, c.key, c.mods, QString::fromUtf8(c.text));
        // sendEvent returns after the event is handled, so the log is complete without pumping.
        QApplication::sendEvent(FwWidgetOf(&w), &e);
        // Counts the messages accounted for so far. Comparing it with the log's size at the end
        // catches any message too many.
        size_t i = 0;
        if (c.vk) {
            ASSERT_LT(i, w.log.size()) << c.name;
            EXPECT_EQ((UINT)WM_KEYDOWN, w.log[i].msg) << c.name;
            EXPECT_EQ(c.vk, (UINT)w.log[i].w) << c.name;
            // The low word of lParam is the repeat count, 1 for a real key press.
            EXPECT_EQ(1, LOWORD(w.log[i].l)) << c.name;
            i++;
        }
        for (UINT ch : c.chars) {
            ASSERT_LT(i, w.log.size()) << c.name;
            EXPECT_EQ((UINT)WM_CHAR, w.log[i].msg) << c.name;
            EXPECT_EQ(ch, (UINT)w.log[i].w) << c.name;
            // The Shift state must come from the event's modifiers, since no key is really held
            // down.
            EXPECT_EQ(c.mods == Qt::ShiftModifier, w.log[i].shift) << c.name;
            i++;
        }
        EXPECT_EQ(i, w.log.size()) << c.name;
        w.DestroyWindow();
    }
}

TEST(WindowMessages, APostedReturnArrivesLaterAsKeyDownAndCharWithItsLParam)
{
    qvtest::EnsureQtApp();
    RecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "p", 0, CRect(0, 0, 10, 10), nullptr, 1));
    // Posts with lParam 0, unlike the repeat count 1 that a real key press carries, so the WM_CHAR
    // below shows whose lParam it inherited.
    ASSERT_TRUE(w.PostMessage(WM_KEYDOWN, VK_RETURN, 0));
    EXPECT_TRUE(w.log.empty());  // posted: nothing yet
    Pump();
    // One posted message gives two in the log: the character is made when the key message is
    // dispatched, not when it is posted.
    ASSERT_EQ(2u, w.log.size());
    EXPECT_EQ((UINT)WM_KEYDOWN, w.log[0].msg);
    EXPECT_EQ((UINT)WM_CHAR, w.log[1].msg);
    EXPECT_EQ(13u, (UINT)w.log[1].w);
    EXPECT_EQ(0, LOWORD(w.log[1].l));  // repeat count 0, as posted
    // A message posted to a window that is gone reaches nothing.
    const HWND h = w.m_hWnd;
    ASSERT_TRUE(w.PostMessage(WM_USER + 1, 0, 0));
    w.DestroyWindow();
    // Clears what the destruction itself may have logged. The C++ object is still alive after
    // DestroyWindow, so a stray delivery would show up in its log.
    w.log.clear();
    Pump();
    EXPECT_TRUE(w.log.empty());
    EXPECT_FALSE(::IsWindow(h));
}

TEST(WindowMessages, WheelDeltasZoomOncePerWholeNotch)
{
    qvtest::EnsureQtApp();
    struct Case {
        std::vector<int> deltas;
        std::vector<short> expected;
    };
    // One message goes out for each full 120 units, and smaller turns add up: 60 and 60 give a
    // single 120 at the second event, 240 gives two messages of 120, and 0 gives none.
    const std::vector<Case> cases = {{{120}, {120}}, {{60, 60}, {120}}, {{0}, {}}, {{-120}, {-120}}, {{240}, {120, 120}}};
    for (const Case& c : cases) {
        // A new window for each case, so that no part of a notch is carried over from the case
        // before.
        RecordingWnd w;
        ASSERT_TRUE(w.Create(nullptr, "w", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
        for (int d : c.deltas) {
            QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, d), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(FwWidgetOf(&w), &e);
        }
        std::vector<short> got;
        // The delta is the high word of wParam and is signed; without the cast, -120 would read as
        // 65416.
        for (const Rec& r : w.log)
            if (r.msg == WM_MOUSEWHEEL) got.push_back((short)HIWORD(r.w));
        EXPECT_EQ(c.expected, got);
        w.DestroyWindow();
    }
}

TEST(WindowMessages, ScrollBarActionsBecomeScrollCodes)
{
    qvtest::EnsureQtApp();
    RecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "s", WS_VISIBLE, CRect(0, 0, 200, 100), nullptr, 1));
    RECT before;
    w.GetClientRect(&before);
    // In order: size, mask, nMin 0, nMax 999, nPage 100, nPos 10, nTrackPos 0.
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 999, 100, 10, 0};
    w.SetScrollInfo(SB_VERT, &si);
    RECT after;
    w.GetClientRect(&after);
    EXPECT_LT(after.right, before.right);  // a shown bar shrinks the client
    QScrollBar* vbar = nullptr;
    for (QScrollBar* sb : FwWidgetOf(&w)->findChildren<QScrollBar*>())
        if (sb->orientation() == Qt::Vertical) vbar = sb;
    ASSERT_NE(nullptr, vbar);
    // The last position that still shows a full page is 999 - 100 + 1 = 900, while Qt's maximum is
    // the highest position itself.
    EXPECT_EQ(900, vbar->maximum());  // (nMax = 999, nPage = 100) -> 0..900
    EXPECT_EQ(100, vbar->pageStep());
    // The position stays within the range less the page, as on Windows.
    EXPECT_EQ(900, w.SetScrollPos(SB_VERT, 5000) == 10 ? w.GetScrollPos(SB_VERT) : -1);
    w.SetScrollPos(SB_VERT, 10);
    struct Case {
        QAbstractSlider::SliderAction action;
        int code;  // -1: nothing
    };
    // Only line and page steps have a code here. The jump to the minimum is listed with -1 and
    // must send no WM_VSCROLL at all.
    const Case cases[] = {{QAbstractSlider::SliderSingleStepAdd, SB_LINEDOWN},
                          {QAbstractSlider::SliderSingleStepSub, SB_LINEUP},
                          {QAbstractSlider::SliderPageStepAdd, SB_PAGEDOWN},
                          {QAbstractSlider::SliderPageStepSub, SB_PAGEUP},
                          {QAbstractSlider::SliderToMinimum, -1}};
    for (const Case& c : cases) {
        // Each action is judged alone. Comparing the whole list of codes, and not just the last
        // one, also catches a message sent twice.
        w.log.clear();
        vbar->triggerAction(c.action);
        std::vector<int> codes;
        for (const Rec& r : w.log)
            if (r.msg == WM_VSCROLL) codes.push_back(LOWORD(r.w));
        if (c.code < 0) EXPECT_TRUE(codes.empty());
        else EXPECT_EQ(std::vector<int>{c.code}, codes);
    }
    w.DestroyWindow();
}

namespace {

// An application object whose idle step counts its runs.
class CountingApp : public CWinApp {
public:
    CountingApp() : CWinApp("IdleTest") {}
    int nIdle0 = 0;
    BOOL OnIdle(LONG lCount) override
    {
        // lCount starts again at 0 for each idle period and rises while idle work goes on, so
        // counting the zeros counts the periods and not the steps within them.
        if (lCount == 0) nIdle0++;
        // The base class does the framework's idle work, and its result decides whether another
        // step follows.
        return CWinApp::OnIdle(lCount);
    }
};

}  // namespace

TEST(Idle, AnIdleLoopRunsIdleAtMostTwiceIn300ms)
{
    qvtest::EnsureQtApp();
    CountingApp app;
    RecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "i", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
    w.PostMessage(WM_USER + 2, 0, 0);  // one burst of events
    // Ends the loop after 300 ms. During that time only the one posted message and this timer give
    // it work, so a loop that kept going idle without new events would count far more than 2.
    QTimer::singleShot(300, [] { QCoreApplication::quit(); });
    app.Run();
    // The lower bound matters as well: a loop that skipped idle work altogether would pass the
    // upper one.
    EXPECT_GE(app.nIdle0, 1);
    EXPECT_LE(app.nIdle0, 2);
    w.DestroyWindow();
}

// ---------------------------------------------------------------------------
// MDI activation and the menu switch

namespace {

// Where TestChild and TestView record what happens to them, or null for no recording, which lets
// other tests use the same classes. It points at a test's local vector, so it must be reset before
// that vector goes.
std::vector<std::string>* g_events = nullptr;

class TestDoc : public CDocument {
    // A template is given only the runtime classes and creates document, frame and view through
    // them, which needs this macro and its counterpart below.
    DECLARE_DYNCREATE(TestDoc)
public:
    // A path ending in "bad.tst" is a damaged file.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override
    {
        const std::string p = lpszPathName ? lpszPathName : "";
        // The length is tested first because "bad.tst" has 7 characters: for a shorter path,
        // p.size() - 7 would wrap around to a huge position. No real file is needed, as the name
        // alone decides.
        return p.size() < 7 || p.compare(p.size() - 7, 7, "bad.tst") != 0;
    }
};
IMPLEMENT_DYNCREATE(TestDoc, CDocument)

class TestChild : public CMDIChildWnd {
    DECLARE_DYNCREATE(TestChild)
public:
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
    {
        CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
        // Recorded after the base class has done its part. The title is taken from the child's
        // active document, so the child must have one whenever recording is on.
        if (g_events) g_events->push_back(std::string(bActivate ? "activate " : "deactivate ") + (const char*)GetActiveDocument()->GetTitle());
    }
    // Without the message map entry for WM_MDIACTIVATE, OnMDIActivate would be an ordinary method
    // that no message reaches.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestChild, CMDIChildWnd)
BEGIN_MESSAGE_MAP(TestChild, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

class TestView : public CView {
    DECLARE_DYNCREATE(TestView)
public:
    // -1 until the first WM_SIZE arrives, which lets OnInitialUpdate tell whether the view had a
    // size by then.
    int cx = -1, cy = -1;
    void OnDraw(CDC*) override {}
    void OnInitialUpdate() override
    {
        auto* f = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
        // Compares the frame's active child with the frame around this view, so "active" means
        // that this view's own child was already the active one.
        const bool active = f && f->MDIGetActive() == GetParentFrame();
        if (g_events)
            g_events->push_back("initial " + std::string((const char*)GetDocument()->GetTitle()) + (active ? " active" : " inactive") +
                                (cx > 0 && cy > 0 ? " sized" : " unsized"));
        CView::OnInitialUpdate();
    }
    // Only stores the new size; the first call has to come before OnInitialUpdate for the view to
    // be recorded as "sized".
    afx_msg void OnSize(UINT, int x, int y)
    {
        cx = x;
        cy = y;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(TestView, CView)
BEGIN_MESSAGE_MAP(TestView, CView)
    ON_WM_SIZE()
END_MESSAGE_MAP()

std::vector<std::string> MenuTitles(CMDIFrameWnd* f)
{
    std::vector<std::string> out;
    // The widget behind an MDI frame is a QMainWindow. The titles come from its menu bar as Qt
    // holds them, with the & marks still in.
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    for (QAction* a : mw->menuBar()->actions()) out.push_back(a->text().toStdString());
    return out;
}

}  // namespace

TEST(MdiFrames, TheOldChildIsDeactivatedFirstAndANewChildIsActiveBeforeItsInitialUpdate)
{
    qvtest::EnsureQtApp();
    std::vector<std::string> events;
    // From here on the activation and first-update handlers write into this test's vector.
    g_events = &events;
    CWinApp app("MdiTest");
    // On the heap because the frame deletes itself when its window is destroyed.
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    // Must be set before a document is opened: TestView finds the frame through AfxGetMainWnd and
    // would otherwise record each child as inactive.
    app.m_pMainWnd = pFrame;
    auto* pTemplate = new CMultiDocTemplate(311, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pTemplate);
    // Without a child the frame's own menu shows.
    EXPECT_EQ((std::vector<std::string>{"文件(&F)", "帮助(&H)"}), MenuTitles(pFrame));

    // A null path makes a new, untitled document, which the template names by number: Doc1, then
    // Doc2.
    CDocument* a = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, a);
    CDocument* b = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(nullptr, b);
    // Opening the second document first tells Doc1 that it loses the activation, and only then
    // activates Doc2. In both cases the view's first update comes last, when its frame is active
    // and laid out, so code in OnInitialUpdate can rely on both.
    EXPECT_EQ((std::vector<std::string>{"activate Doc1", "initial Doc1 active sized", "deactivate Doc1", "activate Doc2",
                                        "initial Doc2 active sized"}),
              events);
    // The template's menu shows while one of its children is active.
    EXPECT_EQ((std::vector<std::string>{"文件(&F)", "绘图(&D)", "帮助(&H)"}), MenuTitles(pFrame));
    EXPECT_EQ(b, pFrame->GetActiveDocument());

    events.clear();
    // Switching between open children takes the same order, old one out before new one in, and
    // gives no further first update.
    pFrame->MDIActivate(a->FwGetFirstFrame());
    EXPECT_EQ((std::vector<std::string>{"deactivate Doc2", "activate Doc1"}), events);

    // Closing the active child deactivates it first, then activates one other.
    events.clear();
    // A document normally deletes itself on closing, so a must not be used after this line.
    a->OnCloseDocument();
    EXPECT_EQ((std::vector<std::string>{"deactivate Doc1", "activate Doc2"}), events);
    // Closing the last leaves the frame's own menu.
    b->OnCloseDocument();
    EXPECT_EQ(0, pFrame->FwGetChildCount());
    EXPECT_EQ(nullptr, pFrame->MDIGetActive());
    EXPECT_EQ((std::vector<std::string>{"文件(&F)", "帮助(&H)"}), MenuTitles(pFrame));
    // Recording stops before the frame is destroyed and before events goes out of scope.
    g_events = nullptr;
    pFrame->DestroyWindow();  // deletes itself
    // Destroying the main window also clears the application's pointer to it, so no dangling
    // pointer stays behind.
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

namespace {

// Finds the menu by its title and gives null if the current menu bar has none. Ask again after a
// switch of children, since the bar may have been rebuilt and an older pointer may be stale.
QMenu* WindowMenu(CMDIFrameWnd* f)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    for (QAction* a : mw->menuBar()->actions())
        if (a->text() == QStringLiteral("窗口(&W)")) return a->menu();
    return nullptr;
}

// The items after the window menu's own: (text, checked).
std::vector<std::pair<std::string, bool>> WindowList(QMenu* m)
{
    std::vector<std::pair<std::string, bool>> out;
    // Entries for open children have command ids from AFX_IDM_FIRST_MDICHILD upwards, which sets
    // them apart from the menu's own items.
    for (QAction* a : m->actions())
        if (!a->isSeparator() && FwActionCommand(a) >= AFX_IDM_FIRST_MDICHILD)
            out.emplace_back(a->text().toStdString(), a->isChecked());
    return out;
}

}  // namespace

TEST(MdiFrames, TheWindowMenuEndsWithTheOpenChildrenTheActiveOneCheckedAndChoosingOneActivatesIt)
{
    qvtest::EnsureQtApp();
    CWinApp app("WindowMenuTest");
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    app.m_pMainWnd = pFrame;
    auto* pTemplate = new CMultiDocTemplate(314, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pTemplate);
    CDocument* a = pTemplate->OpenDocumentFile(nullptr);
    CDocument* b = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_TRUE(a && b);
    // The & in the title is the point: in a menu text a single one would mark a mnemonic and
    // vanish from view.
    a->FwGetFirstFrame()->SetWindowText("R&D");
    QCoreApplication::processEvents();
    QMenu* menu = WindowMenu(pFrame);
    ASSERT_NE(menu, nullptr);
    typedef std::vector<std::pair<std::string, bool>> List;
    // The list is filled when the menu is about to show. Emitting the signal by hand runs that
    // step without opening a popup.
    emit menu->aboutToShow();
    // The text is &, the position and the title. The single & makes the digit a mnemonic, and the
    // doubled one is how Qt writes a plain &.
    EXPECT_EQ(WindowList(menu), (List{{"&1 R&&D", false}, {"&2 Win2", true}})) << "a title's \"&\" stays a plain \"&\"";
    emit menu->aboutToShow();
    EXPECT_EQ(WindowList(menu).size(), 2u) << "shown again, listed once";

    // The first child's entry carries exactly the first id, so this chooses the renamed document,
    // which is not the active one.
    for (QAction* act : menu->actions())
        if (FwActionCommand(act) == AFX_IDM_FIRST_MDICHILD) act->trigger();
    EXPECT_EQ(pFrame->GetActiveDocument(), a);
    QCoreApplication::processEvents();
    QMenu* shown = WindowMenu(pFrame);  // the menu bar may have been rebuilt by the switch
    ASSERT_NE(shown, nullptr);
    emit shown->aboutToShow();
    EXPECT_EQ(WindowList(shown), (List{{"&1 R&&D", true}, {"&2 Win2", false}}));

    a->OnCloseDocument();
    QCoreApplication::processEvents();
    shown = WindowMenu(pFrame);
    ASSERT_NE(shown, nullptr);
    emit shown->aboutToShow();
    // The remaining child moves up to number 1: positions are given out anew each time and do not
    // stay with a window.
    EXPECT_EQ(WindowList(shown), (List{{"&1 Win2", true}}));
    pFrame->SendMessage(WM_CLOSE);
}

// Cascading keeps every child large enough to work in: each is one title
// bar down and right of the one before, the active one on top and still
// active, none smaller than half the area.
TEST(MdiFrames, CascadeStepsTheChildrenByATitleBarAndKeepsThemUsable)
{
    qvtest::EnsureQtApp();
    CWinApp app("CascadeTest");
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    app.m_pMainWnd = pFrame;
    auto* pTemplate = new CMultiDocTemplate(314, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pTemplate);
    // A fixed size gives the area enough room for the checks on half its width and height.
    FwWidgetOf(pFrame)->resize(900, 700);
    pFrame->ShowWindow(SW_SHOW);
    std::vector<CDocument*> docs;
    for (int i = 0; i < 3; i++) docs.push_back(pTemplate->OpenDocumentFile(nullptr));
    // The child opened last is the active one; it is remembered because the next step may change
    // the activation.
    CMDIChildWnd* active = pFrame->MDIGetActive();
    ASSERT_NE(active, nullptr);
    // A maximized child must be brought back to normal size by the cascade. Maximizing may also
    // activate it, so the line after puts the earlier child back in front.
    pFrame->FwGetChild(0)->MDIMaximize();
    pFrame->MDIActivate(active);
    QCoreApplication::processEvents();
    // Sent as a command, the way the menu would, so the routing to the frame's handler is covered
    // too.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(ID_WINDOW_CASCADE, 0), 0);
    QCoreApplication::processEvents();

    auto* area = qobject_cast<QMainWindow*>(FwWidgetOf(pFrame))->findChild<QMdiArea*>();
    ASSERT_NE(area, nullptr);
    const QSize room = area->viewport()->size();
    std::vector<QRect> rects;
    // Creation order makes rects[0] to rects[2] follow the order of opening, which the step checks
    // below depend on.
    for (QMdiSubWindow* sub : area->subWindowList()) {  // creation order
        const size_t i = rects.size();
        EXPECT_FALSE(sub->isMaximized()) << i;
        EXPECT_GE(sub->width(), room.width() / 2) << i;
        EXPECT_GE(sub->height(), room.height() / 2) << i;
        rects.push_back(sub->geometry());
    }
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_GT(rects[1].top(), rects[0].top());
    // Equal distances show a regular step; the check before shows that the step goes downwards and
    // is not zero.
    EXPECT_EQ(rects[2].top() - rects[1].top(), rects[1].top() - rects[0].top());
    EXPECT_EQ(pFrame->MDIGetActive(), active);
    // In stacking order Qt lists the topmost window last, hence back().
    EXPECT_EQ(area->activeSubWindow(), area->subWindowList(QMdiArea::StackingOrder).back()) << "the active one on top";
    pFrame->SendMessage(WM_CLOSE);
}

// ---------------------------------------------------------------------------
// The rich-edit control

TEST(RichEdit, ChangesOnlyThroughItsOwnCodeWithColouredRuns)
{
    qvtest::EnsureQtApp();
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, CRect(0, 0, 300, 100), nullptr, 7));
    edit.ReplaceSel("命令: ");
    CHARFORMAT cf{};
    cf.cbSize = sizeof cf;
    cf.dwMask = CFM_COLOR;
    cf.crTextColor = RGB(255, 0, 0);
    // -1, -1 puts the caret at the end with nothing selected, so the format set next applies to
    // the text inserted after it and leaves the existing text black.
    edit.SetSel(-1, -1);
    edit.SetSelectionCharFormat(cf);
    edit.ReplaceSel("红\r下一行");
    EXPECT_EQ(2, edit.GetLineCount());
    EXPECT_EQ(CString("命令: 红"), edit.FwGetLineText(0));
    EXPECT_EQ(9L, edit.GetTextLength());  // code points, the line end one
    EXPECT_EQ(RGB(0, 0, 0), edit.FwGetCharColor(0));
    // 命令: and its space fill offsets 0 to 3, so offset 4 is 红, the first character inserted in
    // red.
    EXPECT_EQ(RGB(255, 0, 0), edit.FwGetCharColor(4));
    // Offset 4 is 红 and offset 5 the line end, so the second line starts at 6. LineFromChar must
    // give the reverse answer.
    EXPECT_EQ(6, edit.LineIndex(1));
    EXPECT_EQ(1, edit.LineFromChar(6));

    // Typing goes through WM_CHAR to the default handling; Backspace deletes
    // one character, a CJK one whole.
    QKeyEvent k(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, "x");
    QApplication::sendEvent(FwWidgetOf(&edit), &k);
    EXPECT_EQ(CString("下一行x"), edit.FwGetLineText(1));
    QKeyEvent bs(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, "\b");
    QApplication::sendEvent(FwWidgetOf(&edit), &bs);
    // The first Backspace removed x; this one removes 行, which is three bytes in UTF-8 but must go
    // in one step.
    QApplication::sendEvent(FwWidgetOf(&edit), &bs);
    EXPECT_EQ(CString("下一"), edit.FwGetLineText(1));

    // Qt's own editing stays off: its paste and undo shortcuts change nothing.
    QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
    // The event carries the control character that Ctrl+V produces as its text. Neither a paste
    // nor that character may reach the content.
    QApplication::sendEvent(FwWidgetOf(&edit), &paste);
    EXPECT_EQ(CString("下一"), edit.FwGetLineText(1));

    // The limit cuts what would not fit.
    edit.LimitText(10);
    edit.SetSel(-1, -1);
    // The text now has 8 characters: 9, plus the typed x, less two deleted. With a limit of 10
    // only "ab" still fits.
    edit.ReplaceSel("abcdef");
    EXPECT_EQ(10L, edit.GetTextLength());

    // GetLine never copies half a character.
    char buf[16];
    EXPECT_EQ(8, edit.GetLine(0, buf, 9));  // "命令: " is 8 bytes; 红 would not fit whole
    edit.DestroyWindow();
}

TEST(WindowMessages, ClicksCarryTheirFlagsAndTheEventsModifiers)
{
    qvtest::EnsureQtApp();
    RecordingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "m", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 1));
    // The event is built by hand, so position, button and modifiers come from it alone and not
    // from the real mouse or keyboard.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(7, 9), QPointF(7, 9), Qt::RightButton, Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
    QApplication::sendEvent(FwWidgetOf(&w), &press);
    ASSERT_FALSE(w.log.empty());
    // Only the last message is judged, so others may come before the button message.
    const Rec& r = w.log.back();
    EXPECT_EQ((UINT)WM_RBUTTONDOWN, r.msg);
    // The button and both modifiers are combined in wParam and compared as one value, so a flag
    // too many also fails.
    EXPECT_EQ((WPARAM)(MK_RBUTTON | MK_SHIFT | MK_CONTROL), r.w);
    EXPECT_EQ(7, GET_X_LPARAM(r.l));
    EXPECT_EQ(9, GET_Y_LPARAM(r.l));
    EXPECT_TRUE(r.shift);
    EXPECT_EQ(0, GetKeyState(VK_SHIFT));  // outside the dispatch nothing is down
    w.DestroyWindow();
}

TEST(ToolTips, ATipShowsAfterTheDelayOverItsRectangleOnly)
{
    qvtest::EnsureQtApp();
    CWnd w;
    ASSERT_TRUE(w.Create(nullptr, "t", WS_VISIBLE, CRect(0, 0, 100, 100), nullptr, 1));
    CToolTipCtrl tip;
    ASSERT_TRUE(tip.Create(&w));
    // The tool covers 10 to 19 in both directions: left and top belong to the rectangle, right and
    // bottom do not.
    CRect rect(10, 10, 20, 20);
    tip.AddTool(&w, "线段", &rect, 1);
    EXPECT_TRUE(tip.HitTest(&w, CPoint(10, 10), nullptr));
    EXPECT_FALSE(tip.HitTest(&w, CPoint(20, 15), nullptr));  // the right edge is outside
    struct Case {
        CPoint pt;
        const char* shown;
    };
    for (Case c : {Case{CPoint(15, 15), "线段"}, Case{CPoint(50, 50), ""}}) {
        // Takes down the tip of the case before, so that an old text cannot pass for a new one.
        tip.Pop();
        // The control has no view of the window's messages on its own; it is handed a mouse move,
        // with the position packed into lParam as in a real one.
        MSG m{};
        m.hwnd = w.m_hWnd;
        m.message = WM_MOUSEMOVE;
        m.lParam = MAKELPARAM(c.pt.x, c.pt.y);
        tip.RelayEvent(&m);
        QApplication::processEvents();
        EXPECT_EQ(CString(""), tip.FwGetShownText());  // not before the delay
        QElapsedTimer t;
        // Waits longer than the delay while running the event loop, because a timer can only fire
        // there. The point outside the rectangle must still show nothing after the same wait.
        t.start();
        while (t.elapsed() < 700) QApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(CString(c.shown), tip.FwGetShownText());
    }
    // The tip goes before the window it was created for.
    tip.DestroyWindow();
    w.DestroyWindow();
}

TEST(Cursors, ResourceCursorsKeepTheirHotspotAndTheWaitCursorNests)
{
    qvtest::EnsureQtApp();
    CWinApp app("CursorTest");
    HCURSOR h = app.LoadCursor(301);
    ASSERT_NE(nullptr, h);
    EXPECT_EQ(CSize(32, 32), AfxGetIconSize(h));
    EXPECT_EQ(CPoint(15, 14), AfxGetCursorHotSpot(h));
    EXPECT_EQ(nullptr, app.LoadCursor(999));
    // A resource cursor is shared: loading it again gives the same handle
    // (a view loads its cursor on every first show), until it is destroyed.
    EXPECT_EQ(h, app.LoadCursor(301));
    // Destroying the handle must also end the sharing. The next load then has to build a working
    // cursor, hotspot included, and not hand out the destroyed one.
    EXPECT_TRUE(DestroyCursor(h));
    HCURSOR again = app.LoadCursor(301);
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(CPoint(15, 14), AfxGetCursorHotSpot(again));
    h = again;
    HICON hIcon = app.LoadIcon(300);
    EXPECT_EQ(CSize(32, 32), AfxGetIconSize(hIcon));
    // Standard cursors are handles too, the same one each time.
    EXPECT_EQ(app.LoadStandardCursor(IDC_CROSS), app.LoadStandardCursor(IDC_CROSS));

    // Two begins need two ends: the cursor must stay after the first end and go with the second.
    app.BeginWaitCursor();
    app.BeginWaitCursor();
    ASSERT_NE(nullptr, QGuiApplication::overrideCursor());
    EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    app.EndWaitCursor();
    EXPECT_NE(nullptr, QGuiApplication::overrideCursor());  // one begin still open
    app.EndWaitCursor();
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
    app.EndWaitCursor();  // an end too many changes nothing
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

TEST(MdiFrames, MenuItemsAskTheirHandlersWhenShownAndRunThroughTheRouting)
{
    qvtest::EnsureQtApp();
    CWinApp app("MenuTest");
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    app.m_pMainWnd = pFrame;
    // This is the only template, so File New can make a document without asking for a type.
    app.AddDocTemplate(new CMultiDocTemplate(311, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView)));
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pFrame));
    QMenu* file = mw->menuBar()->actions()[0]->menu();
    QMenu* help = mw->menuBar()->actions()[1]->menu();
    ASSERT_TRUE(file && help);
    // Items are enabled or disabled when their menu is about to show, so the signal must come
    // before the states are read.
    emit file->aboutToShow();
    emit help->aboutToShow();
    EXPECT_TRUE(file->actions()[0]->isEnabled());   // File New: the application's handler
    EXPECT_FALSE(help->actions()[0]->isEnabled());  // About: no handler anywhere
    // Choosing the item has to end in an open child, which covers the whole way from the Qt action
    // to the application's handler.
    file->actions()[0]->trigger();                   // WM_COMMAND through the frame's routing
    EXPECT_EQ(1, pFrame->FwGetChildCount());
    ASSERT_NE(nullptr, pFrame->GetActiveDocument());
    // Closing the main frame closes its documents and destroys it.
    pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(nullptr, app.m_pMainWnd);
}

TEST(DocTemplates, AFailedOpenLeavesNoFrameAndAnOpenPathIsNotOpenedTwice)
{
    qvtest::EnsureQtApp();
    CWinApp app("OpenTest");
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    app.m_pMainWnd = pFrame;
    auto* pTemplate = new CMultiDocTemplate(311, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pTemplate);
    // TestDoc refuses this path by its ending. By then a document may already exist, so the checks
    // below make sure that neither a child window nor an entry in the template is left over.
    EXPECT_EQ(nullptr, app.OpenDocumentFile("/tmp/bad.tst"));
    EXPECT_EQ(0, pFrame->FwGetChildCount());
    EXPECT_EQ(nullptr, pTemplate->GetFirstDocPosition());
    EXPECT_EQ(nullptr, pFrame->MDIGetActive());

    CDocument* pDoc = app.OpenDocumentFile("/tmp/good.tst");
    ASSERT_NE(nullptr, pDoc);
    // The title is the file name without its folder.
    EXPECT_EQ(CString("good.tst"), pDoc->GetTitle());
    // The second open must give back the same document object, with no second child window beside
    // it.
    EXPECT_EQ(pDoc, app.OpenDocumentFile("/tmp/good.tst"));
    EXPECT_EQ(1, pFrame->FwGetChildCount());
    pFrame->SendMessage(WM_CLOSE);
}

namespace {

// Sends itself messages from inside a handler and notes what GetCurrentMessage gives during and
// after them.
class NestingWnd : public CWnd {
public:
    UINT seenInner = 0, afterInner = 0, keptPointer = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_USER + 1) {
            // Keeps the pointer and not a copy, to check that it stays usable while other messages
            // are dispatched.
            const MSG* outer = GetCurrentMessage();
            // Many sends in a row, so that storage which is reused or moved as messages pass
            // through would spoil what outer points to.
            for (int i = 0; i < 40; i++) SendMessage(WM_USER + 2, (WPARAM)i);  // nested dispatches
            // Asked anew after the nested messages are done, this must be the outer message again;
            // the line below reads the same through the old pointer.
            afterInner = GetCurrentMessage()->message;
            keptPointer = outer->message;
            return 0;
        }
        if (message == WM_USER + 2) seenInner = GetCurrentMessage()->message;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

}  // namespace

TEST(WindowMessages, TheCurrentMessageIsRestoredAroundNestedDispatch)
{
    qvtest::EnsureQtApp();
    NestingWnd w;
    ASSERT_TRUE(w.Create(nullptr, "n", 0, CRect(0, 0, 10, 10), nullptr, 1));
    w.SendMessage(WM_USER + 1);
    EXPECT_EQ((UINT)WM_USER + 2, w.seenInner);
    EXPECT_EQ((UINT)WM_USER + 1, w.afterInner);
    EXPECT_EQ((UINT)WM_USER + 1, w.keptPointer);
    // Outside a dispatch there is still a message to read, with number 0, so callers get a pointer
    // they can follow.
    EXPECT_EQ(0u, CWnd::GetCurrentMessage()->message);  // outside any dispatch
    w.DestroyWindow();
}

// File New makes the one type that names a new document at once; with
// several it asks which, and a cancelled choice makes nothing.
TEST(DocTemplates, FileNewAsksForTheTypeOnlyWhenThereIsAChoice)
{
    qvtest::EnsureQtApp();
    CWinApp app("NewTest");
    auto* pFrame = new CMDIFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(310));
    app.m_pMainWnd = pFrame;
    CQVScriptedAnswerer answerer;
    // Dialogs opened while this scope lives go to the scripted answerer, so the modal choice below
    // needs no user.
    CQVModalAnswererScope scope(&answerer);
    auto* pFirst = new CMultiDocTemplate(311, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pFirst);
    // A template without a new-document name is never offered.
    app.AddDocTemplate(new CMultiDocTemplate(313, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView)));

    // Two templates are registered, but only the first names a new document. One candidate is no
    // choice, so nothing is asked.
    app.OnFileNew();
    EXPECT_EQ(0, answerer.GetAskedCount());
    EXPECT_EQ(1, pFrame->FwGetChildCount());

    auto* pSecond = new CMultiDocTemplate(312, RUNTIME_CLASS(TestDoc), RUNTIME_CLASS(TestChild), RUNTIME_CLASS(TestView));
    app.AddDocTemplate(pSecond);
    // The answer is queued before the command because OnFileNew does not return until its dialog
    // is closed.
    answerer.AnswerDialog(IDCANCEL);
    app.OnFileNew();
    ASSERT_EQ(1, answerer.GetAskedCount());
    const CQVModalRequest& asked = *answerer.GetLastAsked();
    EXPECT_EQ((UINT)AFX_IDD_NEWTYPEDLG, asked.m_nID);
    // The request lists the two types that can be chosen, in the order they were added; template
    // 313 is missing from it.
    EXPECT_EQ(CString("测试文档\n第二种文档\n"), asked.m_strText);
    EXPECT_EQ(1, pFrame->FwGetChildCount()) << "cancelled: nothing made";
    EXPECT_EQ(nullptr, pSecond->GetFirstDocPosition());

    // Runs while the dialog is open: it selects row 1, the second type, and confirms. If the
    // dialog had no list it cancels, and the count of two children below fails.
    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        auto* pList = static_cast<QWidget*>(r.m_pWidget)->findChild<QListWidget*>();
        if (!pList)
            return IDCANCEL;
        pList->setCurrentRow(1);
        return IDOK;
    });
    app.OnFileNew();
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(2, pFrame->FwGetChildCount());
    EXPECT_NE(nullptr, pSecond->GetFirstDocPosition()) << "the second type, as chosen";
    pFrame->SendMessage(WM_CLOSE);
}
