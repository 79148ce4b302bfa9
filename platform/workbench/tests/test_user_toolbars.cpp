// User toolbars on the main frame as a user meets them: the customise
// command's dialog makes one and puts a menu command on it, the bars menu
// and the commands 42518-42527 show and hide it, and the next frame made
// from the same profile has it again, hidden or shown as it was left.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "bcgcb.h"

#include "QVMainFrame.h"

#include "test_frame_host.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace
{
using barstest::FrameHost;

struct ItemState
{
    BOOL bEnabled;
    BOOL bChecked;
};

ItemState State(CCmdTarget* pTarget, UINT nID)
{
    CCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(pTarget, TRUE);
    return {ui.m_bEnabled, ui.m_nCheck == 1};
}

QDialog* CustomiseDialog(CQVMainFrame* pFrame)
{
    for (QDialog* d : FwWidgetOf(pFrame)->findChildren<QDialog*>())
        if (d->isVisible() && d->findChild<QListWidget*>("bars"))
            return d;
    return nullptr;
}

// The text of each item of the popup the answerer is shown, then no choice.
CQVScriptedAnswerer::Step RecordPopup(std::vector<std::pair<UINT, std::string>>* pItems)
{
    return [pItems](CQVModalRequest& request) {
        const CMenu* pMenu = static_cast<const CMenu*>(request.m_pObject);
        for (UINT i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i)
        {
            CString text;
            pMenu->GetMenuString(i, text, MF_BYPOSITION);
            pItems->push_back({pMenu->GetMenuItemID(static_cast<int>(i)), text.str()});
        }
        return 0;
    };
}
} // namespace

TEST(UserToolbars, MadeInTheCustomiseDialogToggledByTheirCommandsAndBackInTheNextFrame)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVMainFrame* pFrame = host.Frame();
    for (UINT nID = 42518; nID <= 42527; ++nID)
        EXPECT_FALSE(State(pFrame, nID).bEnabled) << nID;

    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(42517, 0), 0);
    QDialog* pDlg = CustomiseDialog(pFrame);
    ASSERT_NE(pDlg, nullptr);
    pDlg->findChild<QLineEdit*>("name")->setText(QString::fromUtf8("我的工具"));
    pDlg->findChild<QPushButton*>("new")->click();
    ASSERT_EQ(pFrame->FwGetUserBarCount(), 1);
    CBCGToolBar* pBar = pFrame->GetUserBarByIndex(0);
    EXPECT_EQ(pBar->GetDlgCtrlID(), 59432);

    // A command of the frame's menus goes on it.
    QListWidget* pCommands = pDlg->findChild<QListWidget*>("commands");
    ASSERT_GT(pCommands->count(), 0);
    pCommands->setCurrentRow(0);
    const UINT nCommand = pCommands->currentItem()->data(Qt::UserRole).toUInt();
    pDlg->findChild<QPushButton*>("add")->click();
    ASSERT_EQ(pBar->GetCount(), 1);
    EXPECT_EQ(pBar->GetItemID(0), nCommand);
    pDlg->close();

    EXPECT_TRUE(State(pFrame, 42518).bEnabled);
    EXPECT_TRUE(State(pFrame, 42518).bChecked);
    EXPECT_FALSE(State(pFrame, 42519).bEnabled);

    // The bars menu names it, checked.
    {
        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        std::vector<std::pair<UINT, std::string>> items;
        answerer.Answer(QVMODAL_POPUPMENU, RecordPopup(&items));
        POINT pt = {10, 10};
        pFrame->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(&pt), MAKELPARAM(10, 10));
        bool bListed = false;
        for (const auto& item : items)
            bListed = bListed || (item.first == 42518 && item.second == "我的工具");
        EXPECT_TRUE(bListed);
    }

    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(42518, 0), 0);
    EXPECT_FALSE(pBar->IsVisible());
    EXPECT_FALSE(State(pFrame, 42518).bChecked);
    EXPECT_TRUE(State(pFrame, 42518).bEnabled);
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(42518, 0), 0);
    EXPECT_TRUE(pBar->IsVisible());
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(42518, 0), 0); // left hidden

    // Saved beside the bar layout the documents share.
    const std::string profile = host.Profile();
    EXPECT_NE(profile.find("UserToolbars"), std::string::npos) << profile;

    // The next start: a new frame from the same profile.
    pFrame->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CQVMainFrame* pNext = LoadQVFrame();
    ASSERT_NE(pNext, nullptr);
    AfxGetApp()->m_pMainWnd = pNext;
    ASSERT_EQ(pNext->FwGetUserBarCount(), 1);
    CBCGToolBar* pAgain = pNext->GetUserBarByIndex(0);
    CString name;
    pAgain->GetWindowText(name);
    EXPECT_EQ(name, CString("我的工具"));
    EXPECT_EQ(pAgain->GetDlgCtrlID(), 59432);
    ASSERT_EQ(pAgain->GetCount(), 1);
    EXPECT_EQ(pAgain->GetItemID(0), nCommand);
    EXPECT_FALSE(pAgain->IsVisible());
    EXPECT_TRUE(State(pNext, 42518).bEnabled);
    EXPECT_FALSE(State(pNext, 42518).bChecked);
}
