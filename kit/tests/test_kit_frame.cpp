// The kit's frame, menu bar and toolbars as the platform uses them: the menu
// bar shows the frame's menu switch and edits by text, buttons follow their
// update handlers, a click and a right click reach the frame, a reset
// reports its resource id, and a popup asks the answerer and posts its
// command after the caller's handler.

#include <gtest/gtest.h>

#include "bcgcb.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QApplication>
#include <QMenuBar>

#include <clocale>
#include <vector>

namespace {

class TestFrame : public CBCGMDIFrameWnd {
public:
    CBCGMenuBar m_menuBar;
    CBCGToolBar m_bar;
    std::vector<UINT> commands;
    std::vector<WPARAM> resets;
    std::vector<CPoint> menus;
    BOOL m_bEnable101 = FALSE;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= 100 && nID < 200) {
            if (nCode == (int)CN_UPDATE_COMMAND_UI) {
                auto* ui = static_cast<CCmdUI*>(pExtra);
                if (nID == 101) ui->Enable(m_bEnable101);
                else if (nID == 102) ui->SetCheck(1);
                else return FALSE;  // 100: no update handler, a command handler
                return TRUE;
            }
            if (nID == 103) return FALSE;  // no handler at all
            if (pHandlerInfo) return TRUE;
            if (nCode == CN_COMMAND) commands.push_back(nID);
            return TRUE;
        }
        return CBCGMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCGM_RESETTOOLBAR) resets.push_back(wParam);
        if (message == BCGM_TOOLBARMENU) menus.push_back(CPoint(((POINT*)wParam)->x, ((POINT*)wParam)->y));
        return CBCGMDIFrameWnd::WindowProc(message, wParam, lParam);
    }
};

HMENU TwoMenus(const char* a, const char* b)
{
    CMenu top;
    top.CreateMenu();
    CMenu s1, s2;
    s1.CreatePopupMenu();
    s1.AppendMenu(MF_STRING, 100, "一");
    s2.CreatePopupMenu();
    s2.AppendMenu(MF_STRING, 101, "二");
    top.AppendMenu(MF_POPUP, (UINT_PTR)s1.Detach(), a);
    top.AppendMenu(MF_POPUP, (UINT_PTR)s2.Detach(), b);
    return top.Detach();
}

struct KitFrame : kittest::FrameTest<TestFrame> {};
using KitBars = KitFrame;

}  // namespace

TEST_F(KitFrame, MenuBarShowsTheMenuItIsGivenAndEditsByText)
{
    ASSERT_TRUE(f->m_menuBar.Create(f));
    HMENU h = TwoMenus("文件(&F)", "帮助(&H)");
    f->m_menuBar.CreateFromMenu(h, TRUE);
    ::DestroyMenu(h);  // the bar keeps its own copy
    EXPECT_EQ(2, f->m_menuBar.GetCount());
    EXPECT_EQ(1, f->m_menuBar.FwFindButtonByText("帮助(&H)"));
    EXPECT_EQ(-1, f->m_menuBar.FwFindButtonByText("帮助"));
    CMenu sub;
    sub.CreatePopupMenu();
    sub.AppendMenu(MF_STRING, 105, "画线");
    CBCGToolbarMenuButton button(0, sub.GetSafeHmenu(), -1, "绘图(&D)");
    EXPECT_EQ(1, f->m_menuBar.InsertButton(button, 1));
    auto* qbar = FwWidgetOf(&f->m_menuBar);
    ASSERT_NE(nullptr, qbar);
    EXPECT_EQ(3, (int)qbar->actions().size());
    EXPECT_EQ("绘图(&D)", qbar->actions()[1]->text().toStdString());
    EXPECT_TRUE(f->m_menuBar.RemoveButton(1));
    EXPECT_EQ(2, f->m_menuBar.GetCount());
    // The frame's menu switch reaches the kit's bar.
    HMENU h2 = TwoMenus("A", "B");
    f->OnUpdateMenu(h2);
    EXPECT_EQ(0, f->m_menuBar.FwFindButtonByText("A"));
    ::DestroyMenu(h2);
    EXPECT_TRUE(f->m_menuBar.RestoreOriginalstate());
    EXPECT_EQ(0, f->m_menuBar.FwFindButtonByText("文件(&F)"));
    DestroyFrame();
}

TEST_F(KitFrame, ToolbarButtonsFollowUpdatesAndReachTheFrame)
{
    ASSERT_TRUE(f->m_bar.CreateEx(f, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 41521));
    const UINT ids[] = {100, 101, 0, 102, 103};
    for (UINT id : ids) {
        if (id) f->m_bar.InsertButton(CBCGToolbarButton(id, -1));
        else f->m_bar.InsertSeparator();
    }
    ASSERT_EQ(5, f->m_bar.GetCount());
    f->OnIdleUpdateCmdUI();
    EXPECT_TRUE(f->m_bar.FwIsButtonEnabled(0));   // a handler, no update handler
    EXPECT_FALSE(f->m_bar.FwIsButtonEnabled(1));  // its update handler disables it
    EXPECT_TRUE(f->m_bar.FwIsButtonChecked(3));
    EXPECT_FALSE(f->m_bar.FwIsButtonEnabled(4));  // no handler: disabled
    f->m_bar.FwClickButton(1);                    // disabled: nothing
    f->m_bar.FwClickButton(0);
    f->m_bEnable101 = TRUE;
    f->OnIdleUpdateCmdUI();
    f->m_bar.FwClickButton(1);
    EXPECT_EQ((std::vector<UINT>{100, 101}), f->commands);
    // A right click at a negative screen point keeps its sign.
    f->m_bar.FwContextMenu(CPoint(-5, 7));
    ASSERT_EQ(1u, f->menus.size());
    EXPECT_EQ(-5, f->menus[0].x);
    EXPECT_EQ(7, f->menus[0].y);
    DestroyFrame();
}

TEST_F(KitFrame, APopupAsksTheAnswererAndPostsItsCommandLater)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.AnswerPopupMenu(100);
    CMenu m;
    m.CreatePopupMenu();
    m.AppendMenu(MF_STRING, 100, "一");
    auto* popup = new CBCGPopupMenu;
    EXPECT_TRUE(popup->Create(f, 10, 10, m.GetSafeHmenu()));
    EXPECT_TRUE(answerer.IsFinished());
    ASSERT_EQ(1, answerer.GetAskedCount());
    EXPECT_EQ(QVMODAL_POPUPMENU, answerer.GetAsked(0).m_nKind);
    EXPECT_TRUE(f->commands.empty());  // posted, not yet run
    for (int i = 0; i < 3; i++) QApplication::processEvents();
    EXPECT_EQ((std::vector<UINT>{100}), f->commands);
    DestroyFrame();
}

namespace {
// A popup that counts itself, to show when it is freed without a sanitizer.
class CountedPopup : public CBCGPopupMenu {
public:
    CountedPopup() { s_nAlive++; }
    ~CountedPopup() override { s_nAlive--; }
    static int s_nAlive;
};
int CountedPopup::s_nAlive = 0;
}  // namespace

// The real menu runs a nested event loop, in which timers fire: a right click
// and Escape, again and again, must never free the popup inside that loop.
TEST_F(KitFrame, APopupLivesThroughItsOwnLoopAndItsCallerThenIsFreedOnce)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    CMenu m;
    m.CreatePopupMenu();
    m.AppendMenu(MF_STRING, 100, "一");
    for (int round = 0; round < 4; round++) {
        int aliveInLoop = -1;
        // The nested loop: events and timers run while the menu is open;
        // even rounds choose nothing (Escape), odd rounds choose 100.
        const UINT answer = round % 2 ? 100 : 0;
        answerer.Answer(QVMODAL_POPUPMENU, [&aliveInLoop, answer](CQVModalRequest&) {
            for (int i = 0; i < 3; i++) QApplication::processEvents();
            aliveInLoop = CountedPopup::s_nAlive;
            return (int)answer;
        });
        auto* popup = new CountedPopup;
        EXPECT_TRUE(popup->Create(f, 10, 10, m.GetSafeHmenu()));
        EXPECT_EQ(1, aliveInLoop) << round;
        // The caller may still read the choice and the menu shown.
        EXPECT_EQ(1, CountedPopup::s_nAlive);
        EXPECT_EQ(answer, popup->FwGetChosenCommand());
        EXPECT_NE(nullptr, popup->GetHMenu());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(0, CountedPopup::s_nAlive) << round;
    }
    EXPECT_TRUE(answerer.IsFinished());
    for (int i = 0; i < 3; i++) QApplication::processEvents();
    EXPECT_EQ((std::vector<UINT>{100, 100}), f->commands);
    DestroyFrame();
}

TEST_F(KitBars, ASizingBarIsADockWithCaptionWhoseWindowHoldsTabs)
{
    CBCGSizingControlBar bar;
    ASSERT_TRUE(bar.Create("工程窗口", f, CSize(200, 150), TRUE, 42509, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    EXPECT_EQ(CSize(200, 150), bar.GetDefaultSize());
    EXPECT_EQ(&bar, f->GetControlBar(42509));
    QWidget* dock = bar.FwData()->outer;
    ASSERT_NE(nullptr, dock);
    EXPECT_EQ("42509", dock->objectName().toStdString());  // its id in the saved layout
    EXPECT_EQ("工程窗口", dock->windowTitle().toStdString());
    EXPECT_TRUE(bar.IsVisible());
    f->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(bar.IsVisible());
    f->ShowControlBar(&bar, TRUE, FALSE);

    CBCGTabWnd tabs;
    ASSERT_TRUE(tabs.Create(CBCGTabWnd::STYLE_3D, CRect(0, 0, 100, 100), &bar, 1));
    CWnd page;
    ASSERT_TRUE(page.Create(nullptr, "page", WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 2));
    tabs.AddTab(&page, "图");
    EXPECT_EQ(1, tabs.GetTabsNum());
    EXPECT_EQ(&page, tabs.GetTabWnd(0));
    EXPECT_EQ(0, tabs.FwFindTab(&page));
    CString label;
    EXPECT_TRUE(tabs.GetTabLabel(0, label));
    EXPECT_EQ(CString("图"), label);
    // Removing a tab gives the window back, alive.
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    EXPECT_EQ(-1, tabs.FwFindTab(&page));
    DestroyFrame();  // bars, tabs and page go with the frame, each once
    EXPECT_FALSE(::IsWindow(page.m_hWnd));
}
