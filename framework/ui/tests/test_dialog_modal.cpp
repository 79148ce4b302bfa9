// DoModal through the modal answerer, data exchange and validation, and the
// notifications of the controls.
#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_gdi.h"
#include "fw_windc.h"
#include "fw_wnd_qt.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTimer>

#include <climits>
#include <string>
#include <vector>

namespace {

// The exchange of every field kind of template 9001.
class CExchangeDlg : public CDialog {
public:
    // The starting values differ from a fresh control's state where they can, so a field the
    // exchange forgot to show would be noticed.
    CExchangeDlg() : CDialog(9001) {}
    int m_nCount = 7;
    CString m_strName = "粘土";
    int m_nCheck = BST_INDETERMINATE;
    // Radio values are indexes within a group: 1 in the group that starts at 1004 is button 1005,
    // and -1 means none is chosen.
    int m_nRadio = 1;
    int m_nRadio2 = -1;
    CString m_strFont = "Arial";
    CString m_strEdit = "自由";
    int m_nMin = 1, m_nMax = 10;
    std::vector<std::pair<int, int>> m_notes;  // (id, code) in order

protected:
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, 1001, m_nCount);
        // The range check directly follows the exchange of its own field, so that a refusal
        // selects the text of 1001 and not that of another control.
        DDV_MinMaxInt(pDX, m_nCount, m_nMin, m_nMax);
        DDX_Text(pDX, 1002, m_strName);
        DDX_Check(pDX, 1003, m_nCheck);
        DDX_Radio(pDX, 1004, m_nRadio);
        DDX_Radio(pDX, 1010, m_nRadio2);
        DDX_CBString(pDX, 1007, m_strFont);
        DDX_CBString(pDX, 1008, m_strEdit);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A control's notification carries its handle in lParam; commands without one are left
        // out. The base class still gets every message, since it handles OK and Cancel.
        if (lParam) m_notes.emplace_back((int)LOWORD(wParam), (int)HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
};

// The message box recorder is shared by the whole process, so it is emptied on both sides of each
// test. The answerer is new for each test.
class Modal : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::EnsureQtApp();
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override { AfxGetMessageBoxRecorder().Clear(); }
    CQVScriptedAnswerer m_answerer;
};

// Returns the text by value, so it can stand inside an assertion; the temporary lives until the
// comparison is done.
CString Text(CDialog& d, int id)
{
    CString s;
    d.GetDlgItemText(id, s);
    return s;
}

}  // namespace

TEST_F(Modal, OkReadsEveryFieldBackAndDoModalAnswersWhatEndDialogGot)
{
    CExchangeDlg dlg;
    // The lambda plays the user. It runs inside DoModal, after OnInitDialog has filled the
    // controls and before the dialog's window goes away.
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        // What OnInitDialog showed.
        EXPECT_STREQ(Text(dlg, 1001), "7");
        EXPECT_STREQ(Text(dlg, 1002), "粘土");
        EXPECT_EQ(dlg.IsDlgButtonChecked(1003), (UINT)BST_INDETERMINATE);
        EXPECT_EQ(dlg.IsDlgButtonChecked(1005), 1u);
        EXPECT_EQ(((CComboBox*)dlg.GetDlgItem(1007))->GetCurSel(), 1) << "\"Arial\", not \"Arial Black\"";
        EXPECT_TRUE(dlg.m_notes.empty()) << "the exchange notifies nobody";
        // The user's turn.
        EXPECT_TRUE(AfxUserSetText(&dlg, 1001, " 9 "));
        EXPECT_TRUE(AfxUserSetText(&dlg, 1002, "砂土"));
        EXPECT_TRUE(AfxUserSetCheck(&dlg, 1003, BST_CHECKED));
        // Button 1006 is the third of the group from 1004 and reads back as 2; 1011 is the second
        // of the group from 1010 and reads back as 1.
        EXPECT_TRUE(AfxUserClick(&dlg, 1006));
        EXPECT_TRUE(AfxUserClick(&dlg, 1011));
        EXPECT_TRUE(AfxUserSelect(&dlg, 1007, 2));
        EXPECT_TRUE(AfxUserSetText(&dlg, 1008, "改过"));
        // OK reads the controls into the members and, as nothing is refused, ends the dialog with
        // IDOK.
        EXPECT_TRUE(AfxUserClick(&dlg, IDOK));
        return IDCANCEL;  // what EndDialog received counts
    });
    CQVModalAnswererScope scope(&m_answerer);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_nCount, 9);
    EXPECT_STREQ(dlg.m_strName, "砂土");
    EXPECT_EQ(dlg.m_nCheck, BST_CHECKED);
    EXPECT_EQ(dlg.m_nRadio, 2);
    EXPECT_EQ(dlg.m_nRadio2, 1);
    EXPECT_STREQ(dlg.m_strFont, "宋体");
    EXPECT_STREQ(dlg.m_strEdit, "改过");
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

TEST_F(Modal, CancelAndTheStepsOwnAnswerChangeNothing)
{
    // Three ways out: the Cancel button, WM_CLOSE, and the step's own return value without any
    // EndDialog.
    for (int how = 0; how < 3; how++) {
        CExchangeDlg dlg;
        m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
            // 3 lies within the range of 1 to 10, so if any of these ways ran the exchange,
            // m_nCount would be 3 and not 7.
            AfxUserSetText(&dlg, 1001, "3");
            if (how == 0) AfxUserClick(&dlg, IDCANCEL);
            if (how == 1) dlg.SendMessage(WM_CLOSE);
            return IDCANCEL;  // how == 2: the step closes the dialog itself
        });
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_EQ(dlg.DoModal(), IDCANCEL) << how;
        EXPECT_EQ(dlg.m_nCount, 7) << how;
    }
}

TEST_F(Modal, ARefusedExchangeKeepsTheDialogOpenWithItsPromptAndFocus)
{
    struct Case {
        const char* pszTyped;
        const char* pszPrompt;
    };
    // Two kinds of refusal: a text that is no int gets the first prompt, and an int outside 1 to
    // 10 the second. 99999999999 has only digits but does not fit an int, so it belongs to the
    // first kind.
    const Case cases[] = {
        {"4x2", "请输入一个整数。"},
        {"", "请输入一个整数。"},
        {"0x10", "请输入一个整数。"},
        {"99999999999", "请输入一个整数。"},
        {"11", "请输入 1 到 10 之间的整数。"},
        {"-3", "请输入 1 到 10 之间的整数。"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the single prompt expected below belongs to this one.
        AfxGetMessageBoxRecorder().Clear();
        CExchangeDlg dlg;
        m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
            auto* edit = qobject_cast<QLineEdit*>(FwFindControl((QWidget*)r.m_pWidget, 1001));
            AfxUserSetText(&dlg, 1002, "不该写入");
            AfxUserSetText(&dlg, 1001, c.pszTyped);
            AfxUserClick(&dlg, IDOK);
            // Exactly one prompt: a text that fails to parse, such as 4x2, must not be checked
            // against the range as well.
            EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1) << c.pszTyped;
            if (auto* last = AfxGetMessageBoxRecorder().GetLast()) {
                EXPECT_STREQ(last->strText, c.pszPrompt) << c.pszTyped;
            }
            // Still open: the user mends the field and OK closes.
            EXPECT_EQ(edit->selectedText(), edit->text()) << "the field's text is selected for retyping";
            // The second OK on the same window has to succeed, which shows that the refusal left
            // the dialog working.
            AfxUserSetText(&dlg, 1001, "5");
            EXPECT_TRUE(AfxUserClick(&dlg, IDOK));
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_EQ(dlg.DoModal(), IDOK) << c.pszTyped;
        EXPECT_EQ(dlg.m_nCount, 5) << c.pszTyped;
    }
}

// Needs neither a window nor the application object, so it does without the fixture.
TEST(StrictIntegers, OnlyBlanksSignAndDigitsWithinTheTypesRange)
{
    struct Case {
        const char* psz;
        long long lo, hi;
        bool ok;
        long long value;
    };
    // The limits are inclusive: 2147483647 passes for an int and 2147483648 does not. The 23-digit
    // text exceeds even long long, so the parser has to notice the overflow itself and cannot
    // leave it to the comparison with the limits.
    const Case cases[] = {
        {"12", INT_MIN, INT_MAX, true, 12},
        {" \t-12\t ", INT_MIN, INT_MAX, true, -12},
        {"+5", INT_MIN, INT_MAX, true, 5},
        {"-0", INT_MIN, INT_MAX, true, 0},
        {"2147483647", INT_MIN, INT_MAX, true, INT_MAX},
        {"2147483648", INT_MIN, INT_MAX, false, 0},
        {"-2147483648", INT_MIN, INT_MAX, true, INT_MIN},
        {"4294967295", 0, UINT32_MAX, true, 4294967295LL},
        {"-1", 0, UINT32_MAX, false, 0},
        {"256", 0, 255, false, 0},
        {"1 2", INT_MIN, INT_MAX, false, 0},
        {"1.0", INT_MIN, INT_MAX, false, 0},
        {"1e3", INT_MIN, INT_MAX, false, 0},
        {"", INT_MIN, INT_MAX, false, 0},
        {"-", INT_MIN, INT_MAX, false, 0},
        {"99999999999999999999999", INT_MIN, INT_MAX, false, 0},
    };
    for (const Case& c : cases) {
        long long v = 0;
        EXPECT_EQ((bool)AfxParseStrictInteger(c.psz, c.lo, c.hi, &v), c.ok) << c.psz;
        // The value is compared only after a success; a refusal promises nothing about v.
        if (c.ok) { EXPECT_EQ(v, c.value) << c.psz; }
    }
}

TEST_F(Modal, AStoredStringWithoutAMatchingItemShowsNoSelectionAndStaysUnwritten)
{
    // Item 0 is "Arial Black". "Arial B" is only its beginning and must not match, "arial black"
    // differs only in case and must, and "Courier" is not in the list.
    for (const char* stored : {"Arial B", "arial black", "Courier"}) {
        CExchangeDlg dlg;
        dlg.m_strFont = stored;
        m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
            const int sel = ((CComboBox*)dlg.GetDlgItem(1007))->GetCurSel();
            if (std::string(stored) == "arial black") EXPECT_EQ(sel, 0) << "the whole text, whatever its case";
            else EXPECT_EQ(sel, -1) << stored;
            AfxUserClick(&dlg, IDOK);
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        // With no selection OK leaves the stored string alone. For "arial black" an item is
        // selected and read back, so its spelling is not checked.
        if (std::string(stored) != "arial black") { EXPECT_STREQ(dlg.m_strFont, stored); }
    }
}

TEST_F(Modal, UserActionsNotifyTheDialogAndCodeDoesNot)
{
    CExchangeDlg dlg;
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        // First the same kinds of change made by code, through single calls and through
        // UpdateData, which must leave the notes empty.
        dlg.SetDlgItemText(1001, "8");
        dlg.CheckDlgButton(1003, BST_UNCHECKED);
        ((CComboBox*)dlg.GetDlgItem(1007))->SetCurSel(0);
        dlg.UpdateData(FALSE);
        EXPECT_TRUE(dlg.m_notes.empty());
        AfxUserSetText(&dlg, 1001, "6");
        AfxUserClick(&dlg, 1003);
        AfxUserSelect(&dlg, 1007, 1);
        AfxUserSelect(&dlg, 1013, 1);
        AfxUserSetText(&dlg, 1008, "x");
        const std::vector<std::pair<int, int>> expected = {
            {1001, EN_CHANGE}, {1003, BN_CLICKED}, {1007, CBN_SELCHANGE}, {1013, LBN_SELCHANGE}, {1008, CBN_EDITCHANGE}};
        // One note for each user action, in the order of the actions, with the code that fits the
        // kind of control.
        EXPECT_EQ(dlg.m_notes, expected);
        // A disabled or hidden control cannot be used.
        dlg.GetDlgItem(1002)->EnableWindow(FALSE);
        // The helpers answer FALSE for a control that a real user could not reach either.
        EXPECT_FALSE(AfxUserSetText(&dlg, 1002, "no"));
        dlg.GetDlgItem(1006)->ShowWindow(SW_HIDE);
        EXPECT_FALSE(AfxUserClick(&dlg, 1006));
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&m_answerer);
    dlg.DoModal();
}

TEST_F(Modal, TheRealLoopEndsOnlyThroughEndDialogNotWhenTheFormHides)
{
    CExchangeDlg dlg;
    bool bRanAfterHide = false;
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        QWidget* form = (QWidget*)r.m_pWidget;
        // Hides the form once the loop is running. A loop that took a hidden form for a finished
        // one would end here, before the second timer.
        QTimer::singleShot(0, form, [form] { form->hide(); });
        // Both timers have the form as their context object, so they cannot fire once it is
        // destroyed. The 20 ms put this one after the hiding.
        QTimer::singleShot(20, form, [&] {
            bRanAfterHide = true;
            AfxUserSetText(&dlg, 1001, "4");
            dlg.GetDlgItem(1001)->ShowWindow(SW_SHOW);
            // Sends the command an OK click would send, with the button's handle in lParam, while
            // the form is hidden.
            FwDispatch(&dlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)dlg.GetDlgItem(IDOK)->m_hWnd);
        });
        // Runs the real modal loop, which blocks here until the second timer's command ends the
        // dialog.
        return r.RunReal();
    });
    CQVModalAnswererScope scope(&m_answerer);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(bRanAfterHide);
    // 4 was typed while the form was hidden, so the exchange ran in full on that OK.
    EXPECT_EQ(dlg.m_nCount, 4);
}

namespace {

// Owner-drawn combo: every item a colour swatch, drawn through DrawItem.
class CSwatchCombo : public CComboBox {
public:
    std::vector<DRAWITEMSTRUCT> m_drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT p) override { p->itemHeight = 18; }
    void DrawItem(LPDRAWITEMSTRUCT p) override
    {
        // Copied, since the test looks at the structures after the painting is over.
        m_drawn.push_back(*p);
        CDC* pDC = CDC::FromHandle(p->hDC);
        // The item's data is its colour, set by the dialog right after each AddString.
        CBrush br((COLORREF)p->itemData);
        pDC->FillRect(&p->rcItem, &br);
    }
};

// Uses template 9001 again for two things only: the owner-drawn combo 1012, attached to a member,
// and the static 1009, whose place the dialog paints itself.
class CSwatchDlg : public CDialog {
public:
    CSwatchDlg() : CDialog(9001) {}
    CSwatchCombo m_combo;
    COLORREF m_crFrame = RGB(0, 0, 255);

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, 1012, m_combo); }
    BOOL OnInitDialog() override
    {
        // The base class runs the exchange that attaches m_combo to its control, so it has to come
        // before the first AddString.
        CDialog::OnInitDialog();
        m_combo.AddString("红");
        m_combo.SetItemData(0, RGB(255, 0, 0));
        m_combo.AddString("绿");
        m_combo.SetItemData(1, RGB(0, 255, 0));
        // Makes the green item the current one, which is what the closed box must then show.
        m_combo.SetCurSel(1);
        return TRUE;
    }
    afx_msg void OnPaint()
    {
        // Paints the static's window rectangle, as a colour swatch does.
        CPaintDC dc(this);
        CRect r;
        // The rectangle comes in screen coordinates and has to be converted, as the paint DC draws
        // in the dialog's client coordinates.
        GetDlgItem(1009)->GetWindowRect(&r);
        ScreenToClient(&r);
        CBrush br(m_crFrame);
        dc.FillRect(&r, &br);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSwatchDlg, CDialog)
    ON_WM_PAINT()
END_MESSAGE_MAP()

}  // namespace

TEST_F(Modal, OwnerDrawnItemsAndTheClosedBoxPaintThroughDrawItemAndTheDialogPaintsAStaticsRectangle)
{
    CSwatchDlg dlg;
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        auto* form = (QWidget*)r.m_pWidget;
        auto* combo = qobject_cast<QComboBox*>(FwFindControl(form, 1012));
        EXPECT_EQ(dlg.GetDlgItem(1012), &dlg.m_combo) << "the member took the control's place";
        form->resize(300, 500);
        FwActivateLayouts(form);
        // grab paints the form and its children at once, so m_drawn is filled and the dialog's
        // OnPaint has run when it returns.
        const QImage shot = form->grab().toImage();
        // The closed box: its current item, in the combo's client coordinates.
        EXPECT_FALSE(dlg.m_combo.m_drawn.empty());
        // back() on an empty vector is undefined. The lambda answers an int, so ASSERT, which
        // returns nothing, cannot be used here.
        if (dlg.m_combo.m_drawn.empty()) return IDCANCEL;
        // A reference into m_drawn, valid only until the vector is cleared further down.
        const DRAWITEMSTRUCT& d = dlg.m_combo.m_drawn.back();
        EXPECT_EQ(d.itemID, 1u);
        EXPECT_TRUE(d.itemState & ODS_COMBOBOXEDIT);
        EXPECT_EQ(d.CtlType, (UINT)ODT_COMBOBOX);
        // rcItem counts from the combo and the screenshot from the form, so its middle is mapped
        // from one to the other.
        const QPoint mid = combo->mapTo(form, QPoint((d.rcItem.left + d.rcItem.right) / 2, (d.rcItem.top + d.rcItem.bottom) / 2));
        EXPECT_EQ(shot.pixelColor(mid), QColor(0, 255, 0));
        // The dialog's own painting under the frame 1009.
        QWidget* frame = FwFindControl(form, 1009);
        const QPoint f = frame->mapTo(form, frame->rect().center());
        EXPECT_EQ(shot.pixelColor(f), QColor(0, 0, 255));
        // The list paints each item the same way, with its measured height.
        dlg.m_combo.m_drawn.clear();
        // The list is a popup window of its own and does not appear in the form's screenshot, so
        // its view is grabbed separately.
        combo->showPopup();
        combo->view()->grab();
        combo->hidePopup();
        bool red = false;
        for (const auto& item : dlg.m_combo.m_drawn) {
            if (item.itemID == 0) red = true;
            // The flag marks the closed box only; 18 is the height that MeasureItem asked for.
            EXPECT_FALSE(item.itemState & ODS_COMBOBOXEDIT);
            EXPECT_EQ(item.rcItem.bottom - item.rcItem.top, 18);
        }
        EXPECT_TRUE(red);
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&m_answerer);
    dlg.DoModal();
    // The member outlives the window, so it must have let go of its handle when the control was
    // destroyed.
    EXPECT_EQ(dlg.m_combo.m_hWnd, nullptr);
}

TEST_F(Modal, AModelessDialogStaysUsableUntilDestroyedAndEndDialogOnlyHidesIt)
{
    CExchangeDlg dlg;
    ASSERT_TRUE(dlg.Create(9001));
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(dlg.IsModal());
    EXPECT_STREQ(Text(dlg, 1001), "7") << "OnInitDialog ran";
    AfxUserSetText(&dlg, 1001, "8");
    // In a modeless dialog OK still runs the exchange, but the window is only hidden: its handle
    // stays valid and a second Create is refused until DestroyWindow.
    EXPECT_TRUE(AfxUserClick(&dlg, IDOK));
    EXPECT_EQ(dlg.m_nCount, 8);
    EXPECT_NE(dlg.m_hWnd, nullptr);
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_FALSE(dlg.Create(9001)) << "one window at a time";
    EXPECT_TRUE(dlg.DestroyWindow());
    // After the destruction the object can still be asked for a control and answers NULL.
    EXPECT_EQ(dlg.GetDlgItem(1001), nullptr);
    EXPECT_EQ(m_answerer.GetAskedCount(), 0) << "a modeless dialog asks no modal question";
}
