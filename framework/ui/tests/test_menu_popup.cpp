// A popup menu shown for real: a frame that owns it gives its items their
// states from the update handlers (checked, disabled, no handler), its
// sub-menus as they open too; another owner leaves the items as they are.

#include <gtest/gtest.h>

#include "fw_frame.h"
#include "fw_menu.h"
#include "fw_menu_qt.h"
#include "fw_modal.h"
#include "qt_app.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>

#include <string>
#include <vector>

namespace {

class StatesFrame : public CFrameWnd {
public:
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == 100 || nID == 101) {
            if (nCode == (int)CN_UPDATE_COMMAND_UI) {
                auto* ui = static_cast<CCmdUI*>(pExtra);
                if (nID == 100) ui->SetCheck(1);
                else ui->Enable(FALSE);
            }
            return TRUE;
        }
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);  // 102: no handler
    }
};

// "id:enabled,checked" for each command of the menu on screen, its sub-menu's
// after the sub-menu's own "about to show".
std::string States(QMenu* m)
{
    std::string out;
    for (QAction* a : m->actions()) {
        if (QMenu* sub = a->menu()) {
            emit sub->aboutToShow();
            out += "[" + States(sub) + "]";
            continue;
        }
        if (a->isSeparator()) continue;
        out += std::to_string(FwActionCommand(a)) + ":" + (a->isEnabled() ? "e" : "-") + (a->isChecked() ? "c " : "- ");
    }
    return out;
}

// Runs the real menu, reads what it shows, then closes it.
std::string ShownStates(CMenu& menu, CWnd* pOwner)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    std::string seen;
    answerer.Answer(QVMODAL_POPUPMENU, [&seen](CQVModalRequest& r) {
        QTimer::singleShot(0, [&seen] {
            auto* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!shown) return;
            seen = States(shown);
            shown->close();
        });
        return r.RunReal();
    });
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 5, 5, pOwner), 0);
    return seen;
}

}  // namespace

TEST(PopupMenu, AFrameOwnerGivesTheItemsTheirStatesAnotherOwnerLeavesThem)
{
    qvtest::EnsureQtApp();
    CWinApp app("PopupStates");
    auto* pFrame = new StatesFrame;  // deletes itself when destroyed
    ASSERT_TRUE(pFrame->Create(nullptr, "frame"));
    pFrame->ShowWindow(SW_SHOW);
    CMenu menu, sub;
    menu.CreatePopupMenu();
    sub.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, 100, "查看");
    menu.AppendMenu(MF_STRING, 101, "隐藏");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 102, "无");
    sub.AppendMenu(MF_STRING, 100, "再看");
    menu.AppendMenu(MF_POPUP, (UINT_PTR)sub.Detach(), "更多");

    EXPECT_EQ(ShownStates(menu, pFrame), "100:ec 101:-- 102:-- [100:ec ]");
    pFrame->m_bAutoMenuEnable = FALSE;  // commands without a handler stay enabled
    EXPECT_EQ(ShownStates(menu, pFrame), "100:ec 101:-- 102:e- [100:ec ]");

    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    EXPECT_EQ(ShownStates(menu, &plain), "100:e- 101:e- 102:e- [100:e- ]");
    plain.DestroyWindow();
    pFrame->DestroyWindow();
}
