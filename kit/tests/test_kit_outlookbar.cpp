// The kit's Outlook bar: a docked column of pages of buttons whose object
// name is its control id, each button sending its command to the frame;
// a command that removes the bar during the click that sent it is safe.

#include <gtest/gtest.h>

#include "bcg_outlookbar.h"
#include "bcgcb.h"
#include "fw_commctrl.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBox>
#include <QToolButton>

#include <vector>

namespace {

// Tests the Outlook bar in a frame that records each command id from 100 to 999 reaching it, and
// that destroys and deletes the bar when command 300 arrives. A test creates the bar as a child of
// the fixture's frame, adds pages before the buttons that name them, and then either clicks
// through the bar and compares the recorded ids or measures the Qt widgets behind it. One test
// leaves the bar aside and checks that icons taken from an image list keep their transparency.
class BarFrame : public CBCGMDIFrameWnd {
public:
    std::vector<UINT> commands;
    CBCGOutlookBar* pBar = nullptr;  // removed by command 300
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        // A non-null pHandlerInfo only asks who would handle the command, so it goes to the base
        // class and is not recorded as a click.
        if (nCode == CN_COMMAND && !pHandlerInfo && nID >= 100 && nID < 1000) {
            commands.push_back(nID);
            // Runs while the bar's click is still on the stack. Clearing pBar keeps a second 300
            // from deleting again and lets the test see that the bar is gone.
            if (nID == 300 && pBar) {
                pBar->DestroyWindow();
                delete pBar;
                pBar = nullptr;
            }
            return TRUE;
        }
        return CBCGMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

HICON SolidIcon(QRgb c)
{
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(c);
    return FwNewIcon(img);
}

struct KitOutlookBar : kittest::FrameTest<BarFrame> {};

}  // namespace

TEST_F(KitOutlookBar, PagesAndButtonsInOrderReachTheFrame)
{
    CBCGOutlookBar bar;
    ASSERT_TRUE(bar.Create(f, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 1));
    bar.SetTextColor(RGB(100, 10, 10), 0);
    ASSERT_TRUE(bar.AddPage(0, "甲"));
    // Page ids need not be consecutive: id 4 becomes page index 1, and the Fw calls below take the
    // index.
    ASSERT_TRUE(bar.AddPage(4, "乙"));
    EXPECT_FALSE(bar.AddPage(4, "again"));  // one page per id
    ASSERT_TRUE(bar.AddButton(SolidIcon(qRgb(255, 0, 0)), "一", 101, 0));
    ASSERT_TRUE(bar.AddButton(SolidIcon(qRgb(0, 255, 0)), "二", 102, 4));
    // The last argument is the position in the page, so page 0 now reads 100, 101.
    ASSERT_TRUE(bar.AddButton(SolidIcon(qRgb(0, 0, 255)), "零", 100, 0, 0));  // inserted first
    // No page has the id 9, so the button is refused.
    EXPECT_FALSE(bar.AddButton(nullptr, "none", 103, 9));
    bar.EnableTextLabels(TRUE);

    ASSERT_EQ(bar.FwGetPageCount(), 2);
    EXPECT_EQ(bar.FwGetPageID(1), 4);
    EXPECT_STREQ(bar.FwGetShownPageCaption(1).GetString(), "乙");
    ASSERT_EQ(bar.FwGetButtonCount(0), 2);
    EXPECT_EQ(bar.FwGetButtonID(0, 0), 100u);
    // Button 101 was added first but was pushed to index 1 by the insertion of 100.
    EXPECT_STREQ(bar.FwGetShownToolTip(0, 1).GetString(), "一");

    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    auto* dock = mw->findChild<QDockWidget*>("1");
    ASSERT_NE(dock, nullptr);  // the bar state finds it by its id
    EXPECT_EQ(mw->dockWidgetArea(dock), Qt::LeftDockWidgetArea);

    // Index (0, 1) is command 101 and (1, 0) is command 102, the order expected in the record.
    bar.FwClickButton(0, 1);
    bar.FwClickButton(1, 0);
    EXPECT_EQ(f->commands, (std::vector<UINT>{101, 102}));
    bar.DestroyWindow();
    DestroyFrame();
}

TEST_F(KitOutlookBar, ACommandMayRemoveTheBarFromItsOwnClick)
{
    // On the heap, because the frame deletes it.
    f->pBar = new CBCGOutlookBar;
    ASSERT_TRUE(f->pBar->Create(f, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 1));
    f->pBar->AddPage(0, "page");
    f->pBar->AddButton(SolidIcon(qRgb(1, 2, 3)), "remove", 300, 0);
    // The bar is deleted before this call returns, so only f->pBar, now null, may be looked at
    // afterwards.
    f->pBar->FwClickButton(0, 0);
    EXPECT_EQ(f->pBar, nullptr);
    EXPECT_EQ(qobject_cast<QMainWindow*>(FwWidgetOf(f))->findChild<QDockWidget*>("1"), nullptr);
    // Runs the pending deferred deletions now, so widgets left over from the click die within the
    // test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f->commands, (std::vector<UINT>{300}));
    DestroyFrame();
}

TEST_F(KitOutlookBar, AnImageListIconKeepsTheMaskAsTransparency)
{
    CImageList list;
    // A 24-bit image has no alpha of its own, so transparency can only survive through the mask.
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 0));
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(qRgba(0, 0, 0, 0));
    // One opaque pixel off the diagonal would also reveal swapped coordinates.
    img.setPixel(3, 4, qRgb(200, 0, 0));
    HICON src = FwNewIcon(img);
    ASSERT_EQ(list.Add(src), 0);
    HICON icon = ImageList_GetIcon((HIMAGELIST)list.GetSafeHandle(), 0, ILD_NORMAL);
    ASSERT_NE(icon, nullptr);
    const QImage got = FwIconImage(icon);
    EXPECT_EQ(got.size(), QSize(16, 16));
    EXPECT_EQ(qAlpha(got.pixel(0, 0)), 0);
    EXPECT_EQ(got.pixel(3, 4), qRgb(200, 0, 0));
    // The list holds one image, so index 1 is past its end.
    EXPECT_EQ(ImageList_GetIcon((HIMAGELIST)list.GetSafeHandle(), 1, ILD_NORMAL), nullptr);
    EXPECT_EQ(ImageList_GetIcon(nullptr, 0, ILD_NORMAL), nullptr);
    ::DestroyIcon(icon);
    ::DestroyIcon(src);
}

// The slope module's bar: 150 px wide, text beside the icons, the last page
// holding the longest label. No page may scroll sideways.
TEST_F(KitOutlookBar, NoPageScrollsSideways)
{
    CBCGOutlookBar bar;
    ASSERT_TRUE(bar.Create(f, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 1));
    // The isVisible checks below need a shown frame; in a hidden one each area would be skipped
    // and nothing checked.
    f->ShowWindow(SW_SHOW);
    f->MoveWindow(0, 0, 900, 600);
    bar.SetInitialSize(150);
    // A null caption puts the button on the page added by an earlier row.
    const struct {
        int nPage;
        const char* pszCaption;
        const char* pszButton;
    } table[] = {{0, "绘图设定", "绘图设定"}, {0, nullptr, "定义土层"}, {1, "计算分析", "稳定分析设定"},
                 {1, nullptr, "滑坡推力计算"}, {2, "计算报告", "计算报告(WORD格式)"}};
    UINT id = 100;
    for (const auto& row : table) {
        if (row.pszCaption) {
            ASSERT_TRUE(bar.AddPage(row.nPage, row.pszCaption));
        }
        ASSERT_TRUE(bar.AddButton(SolidIcon(qRgb(9, 9, 9)), row.pszButton, id++, row.nPage));
    }
    bar.EnableTextLabels(TRUE);
    auto* box = FwWidgetOf(&bar)->findChild<QToolBox*>();
    ASSERT_NE(box, nullptr);
    auto* dock = qobject_cast<QDockWidget*>(bar.FwData()->outer);
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    // At 150 px the longest label gives way; at 300 px every label shows whole.
    for (int width : {150, 300}) {
        mw->resizeDocks({dock}, {width}, Qt::Horizontal);
        for (int page = 0; page < box->count(); page++) {
            box->setCurrentIndex(page);
            // Lets the resize and the page change reach the layout before anything is measured.
            QApplication::processEvents();
            for (QScrollArea* area : box->findChildren<QScrollArea*>()) {
                // Pages that are not current keep their scroll areas hidden and are not measured.
                if (!area->isVisible()) continue;
                EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << width << " page " << page;
                QWidget* holder = area->widget();
                ASSERT_NE(holder, nullptr);
                EXPECT_LE(holder->width(), area->viewport()->width()) << width << " page " << page;
                for (QToolButton* b : holder->findChildren<QToolButton*>()) {
                    EXPECT_LE(b->geometry().right(), holder->width()) << width << " page " << page;
                    // The tool tip keeps the full label even when the button's text is shortened,
                    // so it serves as the reference.
                    const QString label = b->toolTip();
                    if (width == 300) EXPECT_EQ(b->text(), label);
                    else EXPECT_TRUE(b->text() == label || b->text().endsWith(QChar(0x2026))) << b->text().toStdString();
                }
            }
        }
    }
    // Confirms that the dock really took 300 px, without which the whole-label check would have
    // used another width.
    EXPECT_EQ(dock->width(), 300);
    DestroyFrame();
}
