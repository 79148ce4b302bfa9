// The colour menu button on a bar: its copy keeps the palette and its
// entries; each kind of choice sets the colour and sends the command once,
// no choice sends nothing; the swatch follows the colour on every bar.

#include <gtest/gtest.h>

#include "bcg_colorbutton.h"
#include "bcgcb.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"
#include "kit_test_fixture.h"

#include <QAction>
#include <QApplication>
#include <QToolBar>

#include <vector>

namespace {

const UINT kColorCmd = 170;

// Stands in for the application's frame and records each run of the colour command, so a test can
// tell one send from two or none.
class ColorFrame : public CBCGMDIFrameWnd {
public:
    CBCGToolBar m_bar, m_bar2;
    std::vector<UINT> commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        if (nID == kColorCmd) {
            // OnCmdMsg also serves update requests and, with pHandlerInfo set, queries for whether
            // a handler exists. Only a real command is recorded; the others still get TRUE, so the
            // command counts as handled.
            if (!pHandlerInfo && nCode == CN_COMMAND) commands.push_back(nID);
            return TRUE;
        }
        return CBCGMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
};

CBCGColorMenuButton MakeButton()
{
    const std::vector<COLORREF> palette = {RGB(0, 0, 0), RGB(165, 42, 0), RGB(255, 0, 0), RGB(255, 255, 255)};
    // The name is set through the class, not through a button, so it can be looked up without any
    // button at hand.
    CBCGColorMenuButton::SetColorName(RGB(165, 42, 0), "Brown");
    CBCGColorMenuButton b(kColorCmd, "Text Color...", palette);
    b.EnableAutomaticButton("By Layer", RGB(255, 255, 255));
    b.EnableOtherButton("其它颜色...", FALSE);
    b.EnableDocumentColors("Document's Colors");
    b.SetColumnsNumber(8);
    return b;
}

QColor SwatchOf(CBCGToolBar& bar, int i)
{
    // Reads what the user would see: the action's icon drawn at 8 by 8, sampled at (4, 4), away
    // from the edges. The index i must name an existing action, as at() does not allow one out of
    // range.
    auto* tb = qobject_cast<QToolBar*>(FwWidgetOf(&bar));
    QAction* a = tb->actions().at(i);
    return a->icon().pixmap(8, 8).toImage().pixelColor(4, 4);
}

struct KitColorMenuButton : kittest::FrameTest<ColorFrame> {
    KitColorMenuButton() : FrameTest("KitColorMenuTest") {}
    void SetUp() override
    {
        FrameTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so without this check the
        // lines below could use a frame that was not made.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(f->m_bar.Create(f, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1001));
        ASSERT_TRUE(f->m_bar2.Create(f, WS_CHILD | WS_VISIBLE | CBRS_TOP, 1002));
    }
    // Gives null if the bar holds a button of another class, so a copy cut down to the base class
    // would show.
    CBCGColorMenuButton* At(CBCGToolBar& bar, int i) { return dynamic_cast<CBCGColorMenuButton*>(bar.GetButton(i)); }
};

}  // namespace

TEST_F(KitColorMenuButton, TheBarsCopyKeepsPaletteEntriesAndLabels)
{
    // The temporary button is gone after this statement, so everything checked below comes from
    // the bar's own copy.
    f->m_bar.InsertButton(MakeButton());
    CBCGColorMenuButton* b = At(f->m_bar, 0);
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(CString("Text Color..."), b->m_strText);
    EXPECT_EQ(4u, b->GetPalette().size());
    EXPECT_EQ(8, b->GetColumnsNumber());
    EXPECT_EQ(CString("By Layer"), b->GetAutomaticLabel());
    EXPECT_EQ(RGB(255, 255, 255), b->GetAutomaticColor());
    EXPECT_EQ(CString("其它颜色..."), b->GetOtherLabel());
    EXPECT_TRUE(b->IsDocumentColorsEnabled());
    EXPECT_EQ(CString("Document's Colors"), b->GetDocumentColorsLabel());
    CString name;
    EXPECT_TRUE(CBCGColorMenuButton::FwGetColorName(RGB(165, 42, 0), name));
    EXPECT_EQ(CString("Brown"), name);
    EXPECT_FALSE(CBCGColorMenuButton::FwGetColorName(RGB(1, 2, 3), name));
    // No palette given: the system palette.
    EXPECT_EQ(20u, CBCGColorMenuButton(kColorCmd, "x").GetPalette().size());
}

TEST_F(KitColorMenuButton, EachKindOfChoiceSetsTheColourAndSendsTheCommandOnce)
{
    f->m_bar.InsertButton(MakeButton());
    // Set without notifying, so the command count still starts at zero. The colour is neither in
    // the palette nor the automatic one, so finding it in the request shows that the popup starts
    // from the button's current colour.
    At(f->m_bar, 0)->SetColor(RGB(1, 2, 3), FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    CBCGColorMenuButton* asked = nullptr;
    // Runs inside FwClickButton, so asked is filled in by the time the click returns. The return
    // value tells the kind of choice, while the colour itself travels in m_crResult.
    answerer.Answer(QVMODAL_COLORPOPUP, [&](CQVModalRequest& r) {
        EXPECT_EQ(kColorCmd, r.m_nID);
        EXPECT_EQ(RGB(1, 2, 3), r.m_crInitial);
        asked = static_cast<CBCGColorMenuButton*>(r.m_pObject);
        r.m_crResult = RGB(165, 42, 0);
        return (int)BCGCOLOR_CHOSE_COLOR;
    });
    f->m_bar.FwClickButton(0);
    EXPECT_EQ(At(f->m_bar, 0), asked);
    EXPECT_EQ(RGB(165, 42, 0), At(f->m_bar, 0)->GetColor());
    EXPECT_EQ(QColor(165, 42, 0), SwatchOf(f->m_bar, 0));
    EXPECT_EQ(1u, f->commands.size());

    answerer.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_AUTOMATIC; });
    f->m_bar.FwClickButton(0);
    EXPECT_EQ(RGB(255, 255, 255), At(f->m_bar, 0)->GetColor());
    // White is also in the palette, so the colour alone would not show that the automatic entry
    // was chosen.
    EXPECT_TRUE(At(f->m_bar, 0)->IsAutomatic());
    EXPECT_EQ(2u, f->commands.size());

    answerer.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_OTHER; });
    // Choosing the other entry asks a second question, the colour dialog, so both answers must be
    // queued before the click.
    answerer.AnswerColorDialog(IDOK, RGB(0, 64, 64));
    f->m_bar.FwClickButton(0);
    EXPECT_EQ(RGB(0, 64, 64), At(f->m_bar, 0)->GetColor());
    EXPECT_FALSE(At(f->m_bar, 0)->IsAutomatic());
    EXPECT_EQ(3u, f->commands.size());

    // Cancelling the colour dialog, or closing the popup, changes nothing.
    answerer.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_OTHER; });
    answerer.AnswerColorDialog(IDCANCEL);
    f->m_bar.FwClickButton(0);
    answerer.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_NONE; });
    f->m_bar.FwClickButton(0);
    EXPECT_EQ(RGB(0, 64, 64), At(f->m_bar, 0)->GetColor());
    // Still three: one command for each of the accepted choices, none for the cancelled dialog or
    // the closed popup.
    EXPECT_EQ(3u, f->commands.size());
    // Each scripted answer was used and no question came without one, so the clicks that changed
    // nothing did open their popup.
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(0, answerer.GetUnexpectedCount());
}

TEST_F(KitColorMenuButton, SetColorWithNotifyReachesTheSameCommandOnEveryBar)
{
    f->m_bar.InsertButton(MakeButton());
    f->m_bar2.InsertButton(MakeButton());
    // Only the first bar's button is set, yet with TRUE the button with the same command id on the
    // second bar takes the colour too.
    At(f->m_bar, 0)->SetColor(RGB(255, 0, 0), TRUE);
    EXPECT_EQ(RGB(255, 0, 0), At(f->m_bar2, 0)->GetColor());
    EXPECT_EQ(QColor(255, 0, 0), SwatchOf(f->m_bar, 0));
    EXPECT_EQ(QColor(255, 0, 0), SwatchOf(f->m_bar2, 0));
    // With FALSE the change stays on this one button: it turns black while the second bar's stays
    // red.
    At(f->m_bar, 0)->SetColor(RGB(0, 0, 0), FALSE);
    EXPECT_EQ(RGB(255, 0, 0), At(f->m_bar2, 0)->GetColor());
    EXPECT_EQ(QColor(0, 0, 0), SwatchOf(f->m_bar, 0));
    EXPECT_TRUE(f->commands.empty());  // setting is no choice
}
