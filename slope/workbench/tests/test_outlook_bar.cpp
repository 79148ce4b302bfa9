// The slope module's command bar in the main frame: it is the table of six
// pages and 31 buttons, every button reaches a handler of the slope view or
// document, and it follows the activation of slope documents.
#include <gtest/gtest.h>

#include <vector>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>

#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"

#include "QVAction.h"
#include "QVChildFrame.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVSlopeOutlookBar.h"
#include "QVView.h"
#include "SkarvelDoc.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_frame_fixture.h"

namespace
{
// The bar as the module's users see it, written out independently of the
// code's table.
struct Expected
{
    int page;
    const char* pageCaption;
    const char* caption;
    UINT id;
    COLORREF mask;
};
const Expected kExpected[] = {
    {0, "基本设置", "绘图设定", 60001, 0xFFFFFF},
    {0, "基本设置", "施工步设定", 60004, 0xC0C0C0},
    {0, "基本设置", "捕捉与栅格", 60002, 0xFFFFFF},
    {0, "基本设置", "物体捕捉设置", 60003, 0xFFFFFF},
    {1, "定义材料", "土层", 61001, 0xFFFFFF},
    {1, "定义材料", "土钉", 61002, 0xFFFFFF},
    {1, "定义材料", "土锚", 61003, 0xFFFFFF},
    {1, "定义材料", "抗滑桩", 61004, 0xFFFFFF},
    {1, "定义材料", "挡土墙", 61005, 0xFFFFFF},
    {1, "定义材料", "土工布", 61006, 0xFFFFFF},
    {2, "模型绘制", "土层轮廓线", 62001, 0xFFFFFF},
    {2, "模型绘制", "水位线", 62002, 0xFFFFFF},
    {2, "模型绘制", "土钉", 62004, 0xFFFFFF},
    {2, "模型绘制", "土锚", 62005, 0xFFFFFF},
    {2, "模型绘制", "抗滑桩", 62006, 0xFFFFFF},
    {2, "模型绘制", "挡土墙", 62007, 0xFFFFFF},
    {2, "模型绘制", "土工布", 62008, 0xFFFFFF},
    {2, "模型绘制", "集中荷载", 62009, 0xFFFFFF},
    {2, "模型绘制", "分布荷载", 62010, 0xFFFFFF},
    {2, "模型绘制", "自定义滑动面", 62012, 0xFFFFFF},
    {4, "图形转换", "转换->土层轮廓线", 64001, 0xFFFFFF},
    {4, "图形转换", "转换->水位线", 64002, 0xFFFFFF},
    {4, "图形转换", "转换->土钉", 64003, 0xFFFFFF},
    {4, "图形转换", "转换->土锚", 64004, 0xFFFFFF},
    {4, "图形转换", "转换->抗滑桩", 64005, 0xFFFFFF},
    {4, "图形转换", "转换->挡土墙", 64006, 0xFFFFFF},
    {4, "图形转换", "转换->土工布", 64007, 0xFFFFFF},
    {5, "计算分析", "稳定分析设定", 65002, 0xFFFFFF},
    {5, "计算分析", "稳定分析", 65003, 0xFFFFFF},
    {5, "计算分析", "滑坡推力计算", 65004, 0xFFFFFF},
    {6, "计算报告", "计算报告(WORD格式)", 66003, 0xFFFFFF},
};

class OutlookBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = NewSkarvelTestApp();
        UseTestDrives(m_app, m_drive);
        m_frame = OpenTestMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        m_slope = new CMultiDocTemplate(800, RUNTIME_CLASS(CSkarvelDoc), RUNTIME_CLASS(CQVChildFrame),
                                        RUNTIME_CLASS(CSkarvelView));
        m_app->AddDocTemplate(m_slope);
        m_platform = new CMultiDocTemplate(237, RUNTIME_CLASS(CQVDoc), RUNTIME_CLASS(CQVChildFrame),
                                           RUNTIME_CLASS(CQVView));
        m_app->AddDocTemplate(m_platform);
        m_frame->ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxSetDriveFolder('c', nullptr);
        AfxSetDriveFolder('d', nullptr);
        delete m_app;
    }

    CQVSlopeOutlookBar* Bar() const { return dynamic_cast<CQVSlopeOutlookBar*>(m_frame->GetControlBar(1)); }
    static CMDIChildWnd* ChildOf(CDocument* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return static_cast<CMDIChildWnd*>(doc->GetNextView(pos)->GetParentFrame());
    }
    static int LiveBars()
    {
        int n = 0;
        FwForEachWindow([&](CWnd* w) { n += dynamic_cast<CQVSlopeOutlookBar*>(w) != nullptr; });
        return n;
    }

    CWinApp* m_app = nullptr;
    TempFolder m_drive;
    CQVMainFrame* m_frame = nullptr;
    CMultiDocTemplate* m_slope = nullptr;
    CMultiDocTemplate* m_platform = nullptr;
};
} // namespace

TEST_F(OutlookBar, TheBarIsTheTableOfSixPagesAndThirtyOneButtons)
{
    auto* doc = dynamic_cast<CSkarvelDoc*>(m_slope->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    CQVSlopeOutlookBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetDocument(), doc);
    EXPECT_TRUE(bar->IsVisible());

    const int pageIDs[] = {0, 1, 2, 4, 5, 6};
    ASSERT_EQ(bar->FwGetPageCount(), 6);
    int row = 0;
    for (int page = 0; page < 6; ++page)
    {
        EXPECT_EQ(bar->FwGetPageID(page), pageIDs[page]);
        for (int i = 0; i < bar->FwGetButtonCount(page); ++i, ++row)
        {
            ASSERT_LT(row, 31);
            const Expected& e = kExpected[row];
            SCOPED_TRACE(e.caption);
            EXPECT_EQ(pageIDs[page], e.page);
            EXPECT_STREQ(bar->FwGetShownPageCaption(page).GetString(), e.pageCaption);
            EXPECT_STREQ(bar->FwGetButtonText(page, i).GetString(), e.caption);
            EXPECT_STREQ(bar->FwGetShownToolTip(page, i).GetString(), e.caption);
            EXPECT_EQ(bar->FwGetButtonID(page, i), e.id);
            // Each image's corner is its background, drawn in its mask colour:
            // transparent there, opaque somewhere else.
            const QImage icon = FwIconImage(bar->FwGetButtonIcon(page, i));
            ASSERT_EQ(icon.size(), QSize(16, 16));
            EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
            int opaque = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    opaque += qAlpha(icon.pixel(x, y)) == 255;
            EXPECT_GT(opaque, 0);
        }
    }
    EXPECT_EQ(row, 31);
    EXPECT_EQ(bar->GetRegularTextColor(), RGB(100, 10, 10));
    EXPECT_EQ(bar->GetBackColor(), RGB(220, 190, 220));
    EXPECT_TRUE(bar->AreTextLabelsEnabled());
    EXPECT_EQ(bar->GetBarStyle() & 0x34u, 0x34u);

    // The table in the code says the same, masks included (4028 is grey).
    int count = 0;
    const SkarvelOutlookButton* table = SkarvelOutlookTable(&count);
    ASSERT_EQ(count, 31);
    for (int i = 0; i < count; ++i)
    {
        EXPECT_EQ(table[i].nCommandID, kExpected[i].id);
        EXPECT_EQ(table[i].crMask, kExpected[i].mask);
    }
    EXPECT_EQ(table[1].nBitmapID, 4028u);
}

TEST_F(OutlookBar, EveryButtonReachesAHandlerAndTheReportArrivesAs467)
{
    auto* doc = dynamic_cast<CSkarvelDoc*>(m_slope->OpenDocumentFile(nullptr));
    ASSERT_NE(doc, nullptr);
    for (const Expected& e : kExpected)
    {
        SCOPED_TRACE(e.caption);
        AFX_CMDHANDLERINFO info{};
        EXPECT_TRUE(m_frame->OnCmdMsg(LOWORD(MAKEWPARAM(e.id, 0)), CN_COMMAND, nullptr, &info));
        if (e.id == 66003) {
            EXPECT_EQ(info.pTarget, doc);
        }
    }
    EXPECT_EQ(LOWORD(MAKEWPARAM(66003, 0)), 467);
    // No platform command answers 467: in a platform document it goes nowhere.
    CDocument* plain = m_platform->OpenDocumentFile(nullptr);
    ASSERT_NE(plain, nullptr);
    AFX_CMDHANDLERINFO info{};
    EXPECT_FALSE(m_frame->OnCmdMsg(467, CN_COMMAND, nullptr, &info));

    // A click goes through the frame's routing to the active slope view.
    m_frame->MDIActivate(ChildOf(doc));
    CQVSlopeOutlookBar* bar = Bar();
    ASSERT_NE(bar, nullptr);
    auto* view = dynamic_cast<CSkarvelView*>(ChildOf(doc)->GetActiveView());
    ASSERT_NE(view, nullptr);
    bar->FwClickButton(2, 1); // 水位线
    ASSERT_NE(view->m_pCurAction, view->m_pDefaultAction);
    // The line joins the workspace's drawing tree the document now has.
    view->m_pCurAction->OnLButtonDown(0, QVPoint2<double>(5, 10));
    view->m_pCurAction->OnLButtonDown(0, QVPoint2<double>(10, 10));
    CQVDrwGeneral* line = doc->GetDrawList()->GetTail();
    ASSERT_NE(doc->GetDrawingTree(), nullptr);
    EXPECT_EQ(line->GetWorkspaceTree(), doc->GetDrawingTree());
    EXPECT_NE(line->GetTreeItem(), nullptr);
}

TEST_F(OutlookBar, TheBarFollowsTheActiveDocumentOneAtATime)
{
    CDocument* slope = m_slope->OpenDocumentFile(nullptr);
    ASSERT_NE(slope, nullptr);
    EXPECT_EQ(LiveBars(), 1);
    // The platform's five bars make way for the module's and come back.
    const auto platformBars = [this] {
        return std::vector<CControlBar*>{m_frame->GetWorkspaceBar(), m_frame->GetCmdPane(), m_frame->GetDrawBar(),
                                         m_frame->GetModifyBar(), m_frame->GetPropertyBar()};
    };
    for (CControlBar* bar : platformBars())
        EXPECT_FALSE(bar->IsVisible());

    CDocument* plain = m_platform->OpenDocumentFile(nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(LiveBars(), 0);
    EXPECT_EQ(Bar(), nullptr);
    for (CControlBar* bar : platformBars())
        EXPECT_TRUE(bar->IsVisible());
    BYTE* state = nullptr;
    UINT size = 0;
    EXPECT_TRUE(m_app->GetProfileBinary(SKARVEL_BAR_STATE_SECTION, "State", &state, &size));
    delete[] state;

    for (int round = 0; round < 3; ++round)
    {
        m_frame->MDIActivate(ChildOf(slope));
        EXPECT_EQ(LiveBars(), 1);
        EXPECT_NE(Bar(), nullptr);
        EXPECT_FALSE(m_frame->GetDrawBar()->IsVisible());
        m_frame->MDIActivate(ChildOf(plain));
        EXPECT_EQ(LiveBars(), 0);
        EXPECT_TRUE(m_frame->GetDrawBar()->IsVisible());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Undo and redo refresh the workspace bar's trees behind the slope bar; the
// slope bar keeps its width.
TEST_F(OutlookBar, UndoAndRedoKeepTheBarsWidth)
{
    const std::string example = std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp";
    auto* doc = dynamic_cast<CSkarvelDoc*>(m_slope->OpenDocumentFile(example.c_str()));
    ASSERT_NE(doc, nullptr);
    auto* main = qobject_cast<QMainWindow*>(FwWidgetOf(m_frame));
    ASSERT_NE(main, nullptr);
    main->resize(1200, 800);
    QCoreApplication::processEvents();
    auto* dock = main->findChild<QDockWidget*>("1");
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->width(), 150);

    // Two undoable changes (the grid switched on and off), so one undo step
    // is there to take.
    for (UINT step : {43020u, 43020u, 57643u, 57644u})
    {
        SCOPED_TRACE(step);
        if (step == 57643u) {
            ASSERT_TRUE(doc->CanUndoSnapshot());
        }
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(step, 0), 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(dock->width(), 150);
    }
    EXPECT_TRUE(doc->CanUndoSnapshot());
}

// With the main window still hidden, a drawing and then a slope model are
// opened (as the host does with two files): showing the window activates
// the drawing's frame again, which removes the slope bar while Qt is still
// walking the window's children. Nothing freed may be left in that walk.
TEST_F(OutlookBar, ShowingTheWindowAfterADrawingAndASlopeModelWereOpened)
{
    m_frame->ShowWindow(SW_HIDE);
    const std::string pre = std::string(SKARVEL_EXAMPLES) + "/slope-outline.pre";
    const std::string slp = std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp";
    CDocument* plain = m_app->OpenDocumentFile(pre.c_str());
    ASSERT_NE(plain, nullptr);
    auto* slope = dynamic_cast<CSkarvelDoc*>(m_app->OpenDocumentFile(slp.c_str()));
    ASSERT_NE(slope, nullptr);
    auto* main = qobject_cast<QMainWindow*>(FwWidgetOf(m_frame));
    QDockWidget* dock = main->findChild<QDockWidget*>("1");
    ASSERT_NE(dock, nullptr);
    bool showing = false, freedWhileShowing = false;
    // The dock may outlive this body (it goes with the frame in TearDown):
    // the watch ends with the locals it writes.
    QObject watch;
    QObject::connect(dock, &QObject::destroyed, &watch, [&] { freedWhileShowing |= showing; });
    showing = true;
    m_frame->ShowWindow(SW_SHOW);
    showing = false;
    EXPECT_FALSE(freedWhileShowing);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Exactly one bar, and only while the slope model's frame is the active one.
    const bool slopeActive = m_frame->MDIGetActive() == ChildOf(slope);
    EXPECT_EQ(LiveBars(), slopeActive ? 1 : 0);
    EXPECT_EQ(main->findChildren<QDockWidget*>("1").size(), slopeActive ? 1 : 0);
    m_frame->MDIActivate(ChildOf(slope));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(LiveBars(), 1);
    EXPECT_EQ(main->findChildren<QDockWidget*>("1").size(), 1);
}
