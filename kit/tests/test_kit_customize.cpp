// The customisation dialog and the frame's user toolbars: bars are made,
// renamed and deleted from the dialog, commands chosen from the menus go on
// them, and everything comes back in the next frame with the bar layout.
// A refused step says why and changes nothing.

#include <gtest/gtest.h>

#include "bcgcb.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class UserBarsFrame : public CBCGMDIFrameWnd {
public:
    CBCGMenuBar m_menuBar;
    CBCGToolBar m_bar;  // a bar of the frame's own, not the user's
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= 100 && nID < 200) {
            if (nCode == CN_COMMAND && !pHandlerInfo) commands.push_back(nID);
            return TRUE;
        }
        return CBCGMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

// 文件: 新建 (with its shortcut), a separator, 打开, a sub-menu holding 最近
// and 新建 again; 编辑: 撤销.
HMENU FrameMenu()
{
    CMenu top, file, recent, edit;
    top.CreateMenu();
    file.CreatePopupMenu();
    recent.CreatePopupMenu();
    edit.CreatePopupMenu();
    file.AppendMenu(MF_STRING, 100, "新建(&N)\tCtrl+N");
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, 101, "打开(&O)...");
    recent.AppendMenu(MF_STRING, 102, "最近");
    recent.AppendMenu(MF_STRING, 100, "新建");
    file.AppendMenu(MF_POPUP, (UINT_PTR)recent.Detach(), "文件列表");
    edit.AppendMenu(MF_STRING, 103, "撤销(&U)");
    top.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), "文件(&F)");
    top.AppendMenu(MF_POPUP, (UINT_PTR)edit.Detach(), "编辑(&E)");
    return top.Detach();
}

struct KitCustomize : ::testing::Test {
    CWinApp app{"KitCustomize"};
    std::string dir, ini;
    UserBarsFrame* f = nullptr;

    void SetUp() override
    {
        kittest::EnsureApp();
        char tmpl[] = "/tmp/kitcustomXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        ini = dir + "/kit.ini";
        std::free((void*)app.m_pszProfileName);
        app.m_pszProfileName = strdup(ini.c_str());
        MakeFrame();
    }
    void TearDown() override
    {
        DestroyFrame();
        unlink(ini.c_str());
        rmdir(dir.c_str());
    }
    void MakeFrame()
    {
        f = new UserBarsFrame;
        ASSERT_TRUE(f->Create(nullptr, "kit"));
        app.m_pMainWnd = f;
        ASSERT_TRUE(f->m_menuBar.Create(f));
        HMENU h = FrameMenu();
        f->m_menuBar.CreateFromMenu(h, TRUE);
        ::DestroyMenu(h);
        ASSERT_TRUE(f->m_bar.CreateEx(f, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 41521));
        f->m_bar.InsertButton(CBCGToolbarButton(104, -1, "画线"));
        f->m_bar.SetWindowText("绘图");
        f->ShowWindow(SW_SHOW);
    }
    void DestroyFrame()
    {
        if (f) f->DestroyWindow();
        f = nullptr;
        app.m_pMainWnd = nullptr;
    }
    // The dialog, shown (it frees itself when closed or with the frame).
    QWidget* OpenDialog(BOOL bAutoFromMenus = TRUE, BOOL bUserBars = TRUE)
    {
        auto* p = new CBCGToolbarCustomize(f, bAutoFromMenus, 15);
        if (bUserBars) p->EnableUserDefinedToolbars();
        EXPECT_TRUE(p->Create());
        return FwWidgetOf(p);
    }
    static QPushButton* Button(QWidget* dlg, const char* name) { return dlg->findChild<QPushButton*>(name); }
    static QListWidget* List(QWidget* dlg, const char* name) { return dlg->findChild<QListWidget*>(name); }
    static void Press(QWidget* dlg, const char* name, const char* text = nullptr)
    {
        if (text) dlg->findChild<QLineEdit*>("name")->setText(QString::fromUtf8(text));
        ASSERT_TRUE(Button(dlg, name)->isEnabled()) << name;
        Button(dlg, name)->click();
    }
    static std::string Message(QWidget* dlg) { return dlg->findChild<QLabel*>("message")->text().toStdString(); }
    static void Choose(QWidget* dlg, const char* list, const char* text)
    {
        QListWidget* l = List(dlg, list);
        const auto found = l->findItems(QString::fromUtf8(text), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text;
        l->setCurrentItem(found[0]);
    }
    std::string Name(int i) const
    {
        CString s;
        f->GetUserBarByIndex(i)->GetWindowText(s);
        return s.str();
    }
};

}  // namespace

TEST_F(KitCustomize, UserToolbarsAreMadeRenamedAndDeletedFromTheDialog)
{
    ASSERT_TRUE(f->InitUserToolbars("Test", 59432, 59441));
    QWidget* dlg = OpenDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(Button(dlg, "rename")->isEnabled());  // the frame's own bar is chosen
    EXPECT_FALSE(Button(dlg, "delete")->isEnabled());

    Press(dlg, "new");  // no name: a default one
    ASSERT_EQ(f->FwGetUserBarCount(), 1);
    CBCGToolBar* first = f->GetUserBarByIndex(0);
    EXPECT_EQ(first->GetDlgCtrlID(), 59432);
    EXPECT_EQ(Name(0), "自定义 1");
    EXPECT_TRUE(first->IsVisible());
    EXPECT_TRUE(first->IsUserDefined());
    // On a row of its own, not squeezed behind the frame's bars.
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    EXPECT_TRUE(mw->toolBarBreak(qobject_cast<QToolBar*>(FwWidgetOf(first))));
    EXPECT_EQ(List(dlg, "bars")->currentItem()->text().toStdString(), "自定义 1");
    EXPECT_EQ(List(dlg, "bars")->currentItem()->checkState(), Qt::Checked);

    Press(dlg, "new", "我的命令");
    ASSERT_EQ(f->FwGetUserBarCount(), 2);
    EXPECT_EQ(f->GetUserBarByIndex(1)->GetDlgCtrlID(), 59433);
    Press(dlg, "new", "我的命令");  // a name taken
    EXPECT_EQ(f->FwGetUserBarCount(), 2);
    EXPECT_FALSE(Message(dlg).empty());

    Press(dlg, "rename", "自定义 1");  // the other bar's name: refused
    EXPECT_EQ(Name(1), "我的命令");
    EXPECT_FALSE(Message(dlg).empty());
    Press(dlg, "rename", "");
    EXPECT_EQ(Name(1), "我的命令");
    Press(dlg, "rename", "常用命令");
    EXPECT_EQ(Name(1), "常用命令");
    EXPECT_TRUE(Message(dlg).empty());
    EXPECT_EQ(FwWidgetOf(f->GetUserBarByIndex(1))->windowTitle().toStdString(), "常用命令");

    // Unchecking hides the bar; checking shows it again.
    QListWidgetItem* item = List(dlg, "bars")->currentItem();
    item->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(f->GetUserBarByIndex(1)->IsVisible());
    item->setCheckState(Qt::Checked);
    EXPECT_TRUE(f->GetUserBarByIndex(1)->IsVisible());

    Choose(dlg, "bars", "自定义 1");
    Press(dlg, "delete");
    ASSERT_EQ(f->FwGetUserBarCount(), 1);
    EXPECT_EQ(Name(0), "常用命令");
    EXPECT_EQ(f->GetControlBar(59432), nullptr);
    // Its id is free again; ten bars at most.
    for (int i = 0; i < 9; i++) Press(dlg, "new", "");
    EXPECT_EQ(f->FwGetUserBarCount(), 10);
    EXPECT_EQ(f->GetUserBarByIndex(1)->GetDlgCtrlID(), 59432);
    Press(dlg, "new");
    EXPECT_EQ(f->FwGetUserBarCount(), 10);
    EXPECT_FALSE(Message(dlg).empty());
}

TEST_F(KitCustomize, OneDialogPerFrame)
{
    QWidget* dlg = OpenDialog();
    CBCGToolbarCustomize second(f, TRUE, 15);
    EXPECT_FALSE(second.Create());
    EXPECT_EQ(FwWidgetOf(&second), nullptr);
    dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* third = new CBCGToolbarCustomize(f, TRUE, 15);
    EXPECT_TRUE(third->Create());  // once the first is closed
}

TEST_F(KitCustomize, WithoutUserToolbarsNothingCanBeMade)
{
    // Not enabled in the dialog, or not set up on the frame.
    QWidget* dlg = OpenDialog(TRUE, FALSE);
    EXPECT_FALSE(Button(dlg, "new")->isEnabled());
    dlg->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dlg = OpenDialog();
    EXPECT_FALSE(Button(dlg, "new")->isEnabled());
    EXPECT_EQ(f->CreateNewToolBar("x"), nullptr);
}

TEST_F(KitCustomize, ACommandChosenFromTheMenusGoesOnTheChosenBar)
{
    ASSERT_TRUE(f->InitUserToolbars("Test", 59432, 59441));
    QWidget* dlg = OpenDialog();
    // Every menu command once, sub-menus included, without mnemonic or shortcut.
    std::vector<std::string> listed;
    for (int i = 0; i < List(dlg, "commands")->count(); i++)
        listed.push_back(List(dlg, "commands")->item(i)->text().toStdString());
    EXPECT_EQ(listed, (std::vector<std::string>{"文件 - 新建", "文件 - 打开...", "文件 - 最近", "编辑 - 撤销"}));

    Press(dlg, "new", "我的");
    CBCGToolBar* bar = f->GetUserBarByIndex(0);
    EXPECT_FALSE(Button(dlg, "add")->isEnabled());  // no command chosen yet
    Choose(dlg, "commands", "编辑 - 撤销");
    Press(dlg, "add");
    Choose(dlg, "commands", "文件 - 新建");
    Press(dlg, "add");
    ASSERT_EQ(bar->GetCount(), 2);
    EXPECT_EQ(bar->GetItemID(0), 103u);
    EXPECT_EQ(bar->GetButtonText(1), CString("新建"));
    Press(dlg, "add");  // already there
    EXPECT_EQ(bar->GetCount(), 2);
    EXPECT_FALSE(Message(dlg).empty());
    // The bar shows the text and its button reaches the frame.
    auto* qbar = qobject_cast<QToolBar*>(FwWidgetOf(bar));
    ASSERT_NE(qbar, nullptr);
    ASSERT_EQ(qbar->actions().size(), 2);
    EXPECT_EQ(qbar->actions()[1]->text().toStdString(), "新建");
    qbar->actions()[0]->trigger();
    EXPECT_EQ(f->commands, (std::vector<UINT>{103}));

    Choose(dlg, "buttons", "撤销");
    Press(dlg, "remove");
    ASSERT_EQ(bar->GetCount(), 1);
    EXPECT_EQ(bar->GetItemID(0), 100u);
    // A frame bar takes no commands here.
    Choose(dlg, "bars", "绘图");
    EXPECT_FALSE(Button(dlg, "add")->isEnabled());
}

TEST_F(KitCustomize, WithoutTheMenusTheFrameToolbarsOfferTheirCommands)
{
    QWidget* dlg = OpenDialog(FALSE);
    ASSERT_EQ(List(dlg, "commands")->count(), 1);
    EXPECT_EQ(List(dlg, "commands")->item(0)->text().toStdString(), "绘图 - 画线");
}

TEST_F(KitCustomize, UserToolbarsComeBackWithTheirIdsNamesButtonsAndPlaces)
{
    ASSERT_TRUE(f->InitUserToolbars("Test", 59432, 59441));
    CBCGToolBar* a = f->CreateNewToolBar("甲");
    CBCGToolBar* b = f->CreateNewToolBar("乙");
    CBCGToolBar* c = f->CreateNewToolBar("丙");
    ASSERT_TRUE(a && b && c);
    f->DeleteToolBar(a);  // 乙 keeps 59433, 丙 59434
    b->InsertButton(CBCGToolbarButton(100, -1, "新建, 空白", TRUE));  // a comma in the text
    b->InsertSeparator();
    b->InsertButton(CBCGToolbarButton(103, -1, "撤销", TRUE));
    f->ShowControlBar(c, FALSE, FALSE);
    // The layout the frame saves puts 乙 on the left.
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    mw->addToolBar(Qt::LeftToolBarArea, qobject_cast<QToolBar*>(FwWidgetOf(b)));
    f->SaveBarState("Test\\ControlBar");
    DestroyFrame();

    MakeFrame();
    ASSERT_TRUE(f->InitUserToolbars("Test", 59432, 59441));
    f->LoadBarState("Test\\ControlBar");
    ASSERT_EQ(f->FwGetUserBarCount(), 2);
    CBCGToolBar* b2 = f->GetUserBarByIndex(0);
    CBCGToolBar* c2 = f->GetUserBarByIndex(1);
    EXPECT_EQ(b2->GetDlgCtrlID(), 59433);
    EXPECT_EQ(c2->GetDlgCtrlID(), 59434);
    EXPECT_EQ(Name(0), "乙");
    EXPECT_EQ(Name(1), "丙");
    ASSERT_EQ(b2->GetCount(), 3);
    EXPECT_EQ(b2->GetItemID(0), 100u);
    EXPECT_EQ(b2->GetButtonText(0), CString("新建, 空白"));
    EXPECT_TRUE(b2->GetButton(1)->IsSeparator());
    EXPECT_EQ(b2->GetItemID(2), 103u);
    EXPECT_TRUE(b2->IsVisible());
    EXPECT_FALSE(c2->IsVisible());
    mw = qobject_cast<QMainWindow*>(FwWidgetOf(f));
    EXPECT_EQ(mw->toolBarArea(qobject_cast<QToolBar*>(FwWidgetOf(b2))), Qt::LeftToolBarArea);
    // The next new bar takes the first free id.
    CBCGToolBar* d = f->CreateNewToolBar("丁");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetDlgCtrlID(), 59432);
}

TEST_F(KitCustomize, DamagedSavedEntriesMakeWorkingBars)
{
    // An id out of range, a bad command, an id twice, an empty entry and
    // rubbish; a name with the separators escaped.
    app.WriteProfileString("Test\\UserToolbars", "Bars",
                           "1;7,1,外;59435,1,一%3B%2C,abc:x,100:新建,0:;59435,0,二;,,;rubbish;99999999999,1,三");
    ASSERT_TRUE(f->InitUserToolbars("Test", 59432, 59441));
    std::vector<int> ids;
    std::vector<std::string> names;
    for (int i = 0; i < f->FwGetUserBarCount(); i++) {
        ids.push_back(f->GetUserBarByIndex(i)->GetDlgCtrlID());
        names.push_back(Name(i));
    }
    EXPECT_EQ(ids, (std::vector<int>{59432, 59435, 59433, 59434}));
    EXPECT_EQ(names, (std::vector<std::string>{"外", "一;,", "二", "三"}));
    CBCGToolBar* one = f->GetUserBarByIndex(1);
    ASSERT_EQ(one->GetCount(), 2);
    EXPECT_EQ(one->GetItemID(0), 100u);
    EXPECT_TRUE(one->GetButton(1)->IsSeparator());
    EXPECT_FALSE(f->GetUserBarByIndex(2)->IsVisible());
    // Saved again as it now stands, the bars read back the same.
    f->FwSaveUserToolbars();
    EXPECT_EQ(app.GetProfileString("Test\\UserToolbars", "Bars", ""),
              CString("1;59432,1,外;59435,1,一%3B%2C,100:新建,0:;59433,0,二;59434,1,三"));
}
