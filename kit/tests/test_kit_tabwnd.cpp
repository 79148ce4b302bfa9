// The tab window's records: adding, activating (by call and by click) and
// removing tabs, with the parent told of each change of the active tab.

#include <gtest/gtest.h>

#include "bcgcb.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QApplication>
#include <QTabWidget>

#include <vector>

namespace {

class Host : public CFrameWnd {
public:
    std::vector<WPARAM> changes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCGM_CHANGE_ACTIVE_TAB) {
            changes.push_back(wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

struct KitTabWnd : ::testing::Test {
    CWinApp app{"KitTabTest"};
    Host* host = nullptr;
    CBCGTabWnd tabs;
    CWnd pages[3];
    void SetUp() override
    {
        kittest::EnsureApp();
        host = new Host;
        ASSERT_TRUE(host->Create(nullptr, "host"));
        ASSERT_TRUE(tabs.Create(CBCGTabWnd::STYLE_3D, CRect(0, 0, 200, 100), host, 1));
        const char* labels[3] = {"甲", "乙", "丙"};
        for (int i = 0; i < 3; i++) {
            ASSERT_TRUE(pages[i].Create(nullptr, "page", WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 10 + i));
            tabs.AddTab(&pages[i], labels[i]);
        }
        host->changes.clear();
    }
    void TearDown() override
    {
        if (host) host->DestroyWindow();
    }
    QTabWidget* Widget() { return qobject_cast<QTabWidget*>(FwWidgetOf(&tabs)); }
};

}  // namespace

TEST_F(KitTabWnd, RecordsKeepLabelsAndWindowsInOrderAndTheWidgetFollows)
{
    ASSERT_EQ(3, tabs.GetTabsNum());
    EXPECT_EQ(0, tabs.GetActiveTab());  // the first tab added became active
    CString label;
    EXPECT_TRUE(tabs.GetTabLabel(1, label));
    EXPECT_EQ(CString("乙"), label);
    EXPECT_EQ(&pages[2], tabs.GetTabWnd(2));
    EXPECT_EQ(nullptr, tabs.GetTabWnd(3));
    EXPECT_FALSE(tabs.GetTabLabel(-1, label));
    EXPECT_TRUE(tabs.SetTabLabel(2, "丁"));
    ASSERT_EQ(3, Widget()->count());
    EXPECT_EQ("丁", Widget()->tabText(2).toStdString());
    // A window already a tab is not added twice.
    tabs.AddTab(&pages[0], "again");
    EXPECT_EQ(3, tabs.GetTabsNum());
}

TEST_F(KitTabWnd, ActivationByCallOrClickTellsTheParent)
{
    EXPECT_TRUE(tabs.SetActiveTab(2));
    EXPECT_EQ(2, tabs.GetActiveTab());
    EXPECT_EQ(&pages[2], tabs.GetActiveWnd());
    EXPECT_EQ(2, Widget()->currentIndex());
    EXPECT_FALSE(tabs.SetActiveTab(3));
    EXPECT_EQ(2, tabs.GetActiveTab());
    Widget()->setCurrentIndex(1);  // the user's click
    EXPECT_EQ(1, tabs.GetActiveTab());
    EXPECT_EQ((std::vector<WPARAM>{2, 1}), host->changes);
}

TEST_F(KitTabWnd, RemovingMovesTheActiveTabBackOnlyWhenAtOrAfterIt)
{
    struct Case {
        int active, remove, newActive;
    } cases[] = {
        {1, 1, 0},  // the active tab: the one before it
        {0, 0, 0},  // the first, active: stays at 0
        {2, 0, 1},  // one before the active: the same window stays active
        {0, 2, 0},  // one after the active: the active tab stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "active " << c.active << " remove " << c.remove);
        while (tabs.GetTabsNum() > 0) tabs.RemoveTab(0);
        for (int i = 0; i < 3; i++) tabs.AddTab(&pages[i], "t");
        tabs.SetActiveTab(c.active);
        host->changes.clear();
        ASSERT_TRUE(tabs.RemoveTab(c.remove));
        EXPECT_EQ(2, tabs.GetTabsNum());
        EXPECT_EQ(c.newActive, tabs.GetActiveTab());
        EXPECT_EQ((std::vector<WPARAM>{(WPARAM)c.newActive}), host->changes);
        EXPECT_EQ(2, Widget()->count());
        EXPECT_EQ(FwWidgetOf(tabs.GetActiveWnd()), Widget()->currentWidget());
        // The removed window is given back alive.
        EXPECT_TRUE(::IsWindow(pages[c.remove].m_hWnd));
        EXPECT_EQ(-1, tabs.FwFindTab(&pages[c.remove]));
    }
    EXPECT_FALSE(tabs.RemoveTab(2));
    EXPECT_FALSE(tabs.RemoveTab(-1));
    // The last tab: all records go, no active tab.
    tabs.RemoveTab(0);
    EXPECT_TRUE(tabs.RemoveTab(0));
    EXPECT_EQ(0, tabs.GetTabsNum());
    EXPECT_EQ(-1, tabs.GetActiveTab());
    EXPECT_EQ(0, Widget()->count());
}
