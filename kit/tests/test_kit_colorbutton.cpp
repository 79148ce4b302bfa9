// The colour button in a dialog: a palette colour, the automatic entry and
// other colours each reach the parent as one BN_CLICKED; no choice, none.
#include "bcg_colorbutton.h"
#include "fw_dialog.h"
#include "fw_winapp.h"
#include "kit_test_fixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

// Checks a colour button inside a modal dialog by scripted answers in place of a user. The dialog
// binds the button, gives it a starting colour and counts its BN_CLICKED notices. The test opens
// the dialog, and while it is up clicks the button five times, comparing colour and count after
// the choices: three set a colour and two do not.
class CColorDlg : public CDialog {
public:
    CColorDlg() : CDialog(9202) {}
    CBCGColorButton m_btn;
    int m_nClicks = 0;
    afx_msg void OnButtonColor() { ++m_nClicks; }

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1021, m_btn); }
    BOOL OnInitDialog() override
    {
        // The base class comes first: it runs the data exchange that attaches m_btn to control
        // 1021.
        CDialog::OnInitDialog();
        m_btn.EnableAutomaticButton("By Layer", RGB(255, 255, 255));
        m_btn.EnableOtherButton("其它颜色...");
        m_btn.SetColumnsNumber(10);
        m_btn.SetColor(RGB(1, 2, 3));
        return TRUE;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorDlg, CDialog)
    ON_BN_CLICKED(1021, &CColorDlg::OnButtonColor)
END_MESSAGE_MAP()

}  // namespace

TEST(ColorButton, EachKindOfChoiceSetsTheColourAndNotifiesOnce)
{
    kittest::EnsureApp();
    CColorDlg dlg;
    CQVScriptedAnswerer answerer;
    // This runs while DoModal has the dialog open, so the button is live inside it.
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        CQVScriptedAnswerer inner;
        // The popups opened by the clicks need answers of their own, given by an inner script
        // while this block lasts.
        CQVModalAnswererScope scope(&inner);
        // A palette colour.
        inner.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest& r) {
            EXPECT_EQ(r.m_nID, 1021u);
            // The popup must start from the colour set in OnInitDialog.
            EXPECT_EQ(r.m_crInitial, RGB(1, 2, 3));
            r.m_crResult = RGB(255, 0, 0);
            return (int)BCGCOLOR_CHOSE_COLOR;
        });
        EXPECT_TRUE(AfxUserClick(&dlg, 1021));
        EXPECT_EQ(dlg.m_btn.GetColor(), RGB(255, 0, 0));
        EXPECT_EQ(dlg.m_nClicks, 1);
        // The automatic entry: its own colour.
        inner.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_AUTOMATIC; });
        AfxUserClick(&dlg, 1021);
        EXPECT_EQ(dlg.m_btn.GetColor(), RGB(255, 255, 255));
        EXPECT_TRUE(dlg.m_btn.IsAutomatic());
        EXPECT_EQ(dlg.m_nClicks, 2);
        // Other colours through the colour dialog; its Cancel changes nothing.
        inner.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_OTHER; });
        inner.AnswerColorDialog(IDOK, RGB(0, 64, 64));
        AfxUserClick(&dlg, 1021);
        EXPECT_EQ(dlg.m_btn.GetColor(), RGB(0, 64, 64));
        EXPECT_EQ(dlg.m_nClicks, 3);
        inner.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_OTHER; });
        inner.AnswerColorDialog(IDCANCEL);
        AfxUserClick(&dlg, 1021);
        inner.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest&) { return (int)BCGCOLOR_CHOSE_NONE; });
        AfxUserClick(&dlg, 1021);
        // Checked after both the cancelled dialog and the empty choice: the colour is still the
        // third one and the count still 3.
        EXPECT_EQ(dlg.m_btn.GetColor(), RGB(0, 64, 64));
        EXPECT_EQ(dlg.m_nClicks, 3);
        EXPECT_TRUE(inner.IsFinished());
        EXPECT_EQ(inner.GetUnexpectedCount(), 0);
        return IDCANCEL;
    });
    // Must be in place before DoModal, which would otherwise have no scripted answer.
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
    // The setting made in OnInitDialog is still held by the button object after the dialog has
    // closed.
    EXPECT_EQ(dlg.m_btn.GetColumnsNumber(), 10);
}
