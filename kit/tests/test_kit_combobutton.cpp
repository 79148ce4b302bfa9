// Combo buttons on a bar: the bar's copy is of the caller's class and gets
// its own combo (the caller's combo class) with the button's id and style;
// the combo survives the bar's rebuilds, goes with its button, and a choice
// reaches the frame as the button's command.

#include <gtest/gtest.h>

#include "bcgcb.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QToolBar>

#include <vector>

namespace {

class ComboFrame : public CBCGMDIFrameWnd {
public:
    CBCGToolBar m_bar;
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID >= 150 && nID < 160) {
            if (nCode == (int)CN_UPDATE_COMMAND_UI) {
                static_cast<CCmdUI*>(pExtra)->Enable(TRUE);
                return TRUE;
            }
            if (!pHandlerInfo && nCode == CN_COMMAND) commands.push_back(nID);
            return TRUE;
        }
        return CBCGMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

class LetterCombo : public CComboBox {};

class LetterComboButton : public CBCGToolbarComboBoxButton {
    DECLARE_DYNCREATE(LetterComboButton)
public:
    LetterComboButton() {}
    LetterComboButton(UINT id) : CBCGToolbarComboBoxButton(id, -1, CBS_DROPDOWNLIST, 0) {}
    CComboBox* CreateCombo(CWnd* pParent, const CRect& rect) override
    {
        auto* p = new LetterCombo;
        if (!p->Create(m_dwStyle | WS_CHILD | WS_VISIBLE, rect, pParent, m_nID)) {
            delete p;
            return nullptr;
        }
        return p;
    }
};
IMPLEMENT_DYNCREATE(LetterComboButton, CBCGToolbarComboBoxButton)

struct KitComboButton : kittest::FrameTest<ComboFrame> {
    KitComboButton() : FrameTest("KitComboTest") {}
    void SetUp() override
    {
        FrameTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(f->m_bar.Create(f, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1001));
    }
    LetterComboButton* At(int i) { return dynamic_cast<LetterComboButton*>(f->m_bar.GetButton(i)); }
};

}  // namespace

TEST_F(KitComboButton, TheBarsCopyIsOfTheCallersClassWithItsOwnCombo)
{
    LetterComboButton temp(150);
    EXPECT_EQ(CBCGToolbarComboBoxButton::FwDefaultWidth, temp.GetWidth());  // 0: the default width
    ASSERT_EQ(0, f->m_bar.InsertButton(temp));
    EXPECT_EQ(nullptr, temp.GetComboBox());  // the temporary never shows
    LetterComboButton* b = At(0);
    ASSERT_NE(nullptr, b);
    EXPECT_NE(&temp, b);
    EXPECT_EQ((DWORD)CBS_DROPDOWNLIST, b->GetComboStyle());
    auto* combo = dynamic_cast<LetterCombo*>(b->GetComboBox());
    ASSERT_NE(nullptr, combo);
    EXPECT_EQ(150, combo->GetDlgCtrlID());
    auto* qc = qobject_cast<QComboBox*>(FwWidgetOf(combo));
    ASSERT_NE(nullptr, qc);
    EXPECT_FALSE(qc->isEditable());
    EXPECT_EQ(FwWidgetOf(&f->m_bar), qc->parentWidget());  // shown in the bar
    EXPECT_EQ(b->GetWidth(), qc->width());

    // A rebuild of the bar keeps the same combo and what was put in it.
    combo->AddString("甲");
    combo->AddString("乙");
    f->m_bar.InsertSeparator();
    f->m_bar.SetButtonText(1, "x");
    ASSERT_EQ(combo, At(0)->GetComboBox());
    EXPECT_EQ(2, combo->GetCount());
    EXPECT_EQ(FwWidgetOf(&f->m_bar), qc->parentWidget());
}

TEST_F(KitComboButton, AChoiceIsTheButtonsCommandToTheFrame)
{
    f->m_bar.InsertButton(LetterComboButton(151));
    CComboBox* combo = At(0)->GetComboBox();
    ASSERT_NE(nullptr, combo);
    combo->AddString("甲");
    combo->AddString("乙");
    auto* qc = qobject_cast<QComboBox*>(FwWidgetOf(combo));
    qc->setCurrentIndex(1);
    emit qc->activated(1);  // the user's choice
    EXPECT_EQ((std::vector<UINT>{151}), f->commands);
    EXPECT_EQ(1, combo->GetCurSel());
}

TEST_F(KitComboButton, ReplacingOrRemovingTheButtonTakesItsComboAlong)
{
    f->m_bar.InsertButton(CBCGToolbarButton(152, -1));
    f->m_bar.InsertButton(LetterComboButton(153));
    const HWND old = At(1)->GetComboBox()->m_hWnd;
    EXPECT_EQ(1, f->m_bar.ReplaceButton(153, LetterComboButton(153)));
    EXPECT_FALSE(::IsWindow(old));
    ASSERT_NE(nullptr, At(1));
    ASSERT_NE(nullptr, At(1)->GetComboBox());
    const HWND now = At(1)->GetComboBox()->m_hWnd;
    EXPECT_EQ(0, f->m_bar.ReplaceButton(159, LetterComboButton(159)));
    // A plain button replaced by a combo button.
    EXPECT_EQ(1, f->m_bar.ReplaceButton(152, LetterComboButton(152)));
    ASSERT_NE(nullptr, At(0));
    EXPECT_NE(nullptr, At(0)->GetComboBox());
    EXPECT_TRUE(f->m_bar.RemoveButton(1));
    EXPECT_FALSE(::IsWindow(now));
    auto* tb = qobject_cast<QToolBar*>(FwWidgetOf(&f->m_bar));
    EXPECT_EQ(1, (int)tb->actions().size());
}
