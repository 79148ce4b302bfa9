// The boundary commands' input dialogs on real widgets, driven by control id
// through the scripted answerer: their templates, the displacement mode's
// enabling, the coordinate choices and labels, and the number check that
// keeps a dialog open on a text that is no finite number.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "fw_dialog.h"
#include "fw_dlgtemplate_qt.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "QVBndInputDlg.h"
#include "QVGeometry.h"
#include "test_template_form.h"
#include "test_view_fixture.h"

namespace
{
std::string Text(CDialog* dlg, int id)
{
    CWnd* w = dlg->GetDlgItem(id);
    if (!w)
        return "<missing>";
    CString s;
    w->GetWindowText(s);
    return s.GetString();
}

std::vector<std::string> Items(CDialog* dlg, int id)
{
    std::vector<std::string> out;
    auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(id));
    if (!combo)
        return out;
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        char buf[256] = {};
        combo->GetLBText(i, buf);
        out.push_back(buf);
    }
    return out;
}

// Runs dlg modally; step sees the open dialog and its request.
INT_PTR RunModal(CDialog& dlg, std::function<int(CDialog*, CQVModalRequest&)> step)
{
    viewtest::EnsureApp();
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [step](CQVModalRequest& r) { return step(AfxGetRequestDialog(r), r); });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(answerer.IsFinished());
    return result;
}

const std::vector<std::string> kSpringOptions = {"双向弹簧", "单向弹簧"};
const std::vector<std::string> kSpringCoord = {"与局部坐标系一致", "与整体坐标系一致"};

struct Control
{
    int id;
    const char* cls;
    const char* text; // nullptr: not checked
    std::vector<std::string> items;
};
struct Template
{
    UINT id;
    const char* caption;
    std::vector<Control> controls;
};
} // namespace

// Every template loads under its caption, with unique ids and the controls
// the dialogs and commands use, of their class, text and entries.
TEST(BndInputDialogs, TemplatesHoldTheControlsTheDialogsUse)
{
    viewtest::EnsureApp();
    const Control ok{1, "QPushButton", "确定", {}}, cancel{2, "QPushButton", "取消", {}};
    const std::vector<Template> table = {
        {274, "施加位移约束",
         {{1120, "QCheckBox", "X方向", {}}, {1121, "QCheckBox", "Y方向", {}}, {1122, "QCheckBox", "转动", {}},
          {1051, "QLineEdit", nullptr, {}}, {1052, "QLineEdit", nullptr, {}}, {1125, "QLineEdit", nullptr, {}},
          {1118, "QRadioButton", "固定约束", {}}, {1119, "QRadioButton", "柔性约束", {}}, ok, cancel}},
        {273, "施加集中荷载",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}}, ok,
          cancel}},
        {277, "添加孔压边界条件", {{1133, "QLineEdit", nullptr, {}}, ok, cancel}},
        {276, "施加集中弹簧",
         {{1110, "QLineEdit", nullptr, {}}, {1111, "QLineEdit", nullptr, {}}, {1112, "QLineEdit", nullptr, {}},
          {1088, "QComboBox", nullptr, kSpringOptions}, ok, cancel}},
        {281, "施加均布弹簧",
         {{1110, "QLineEdit", nullptr, {}}, {1115, "QLineEdit", nullptr, {}}, {1089, "QLabel", "Kn=", {}},
          {1090, "QLabel", "Ks=", {}}, {1091, "QLabel", "Kn=", {}}, {1092, "QLabel", "Ks=", {}},
          {1083, "QComboBox", nullptr, kSpringCoord}, {1088, "QComboBox", nullptr, kSpringOptions}, ok, cancel}},
        {280, "施加均布荷载",
         {{1110, "QLineEdit", nullptr, {}}, {1115, "QLineEdit", nullptr, {}}, {1084, "QLabel", "Fn=", {}},
          {1085, "QLabel", "Fs=", {}}, {1086, "QLabel", "Fn=", {}}, {1087, "QLabel", "Fs=", {}},
          {1083, "QComboBox", nullptr, {}}, ok, cancel}},
    };
    for (const Template& t : table)
    {
        SCOPED_TRACE(t.id);
        FwDialogForm form = BuildCheckedForm(t.id, t.caption);
        ASSERT_NE(form.form, nullptr);
        for (const Control& c : t.controls)
        {
            SCOPED_TRACE(c.id);
            QWidget* w = CheckedControl(form.form, c.id, c.text);
            ASSERT_NE(w, nullptr);
            EXPECT_STREQ(w->metaObject()->className(), c.cls);
        }
        delete form.form;
    }
    // the combo entries, through the dialogs' own controls
    CQVAddSpring2Dlg spring2;
    RunModal(spring2, [](CDialog* d, CQVModalRequest&) {
        EXPECT_EQ(Items(d, 1083), kSpringCoord);
        EXPECT_EQ(Items(d, 1088), kSpringOptions);
        return IDCANCEL;
    });
    CQVAddSpring1Dlg spring1;
    RunModal(spring1, [](CDialog* d, CQVModalRequest&) {
        EXPECT_EQ(Items(d, 1088), kSpringOptions);
        return IDCANCEL;
    });
}

// The dialog opens in fixed mode (checks on, values off); the flexible radio
// swaps them, and the mode and the values reach the members on OK.
TEST(BndInputDialogs, DisplacementModeSwitchesTheControls)
{
    CQVAddDspBndDlg dlg;
    const INT_PTR result = RunModal(dlg, [](CDialog* d, CQVModalRequest& r) {
        EXPECT_EQ(std::string(r.m_strCaption), "施加位移约束");
        EXPECT_EQ(d->GetCheckedRadioButton(1118, 1119), 1118);
        EXPECT_TRUE(d->GetDlgItem(1120)->IsWindowEnabled());
        EXPECT_FALSE(d->GetDlgItem(1051)->IsWindowEnabled());
        EXPECT_TRUE(AfxUserSetCheck(d, 1121, BST_CHECKED));
        AfxUserClick(d, 1119);
        for (int id : {1051, 1052, 1125})
            EXPECT_TRUE(d->GetDlgItem(id)->IsWindowEnabled()) << id;
        for (int id : {1120, 1121, 1122})
            EXPECT_FALSE(d->GetDlgItem(id)->IsWindowEnabled()) << id;
        EXPECT_TRUE(AfxUserSetText(d, 1052, "-0.025"));
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nMode, 1);
    EXPECT_EQ(dlg.m_bFixY, BST_CHECKED);
    EXPECT_EQ(dlg.m_bFixX, BST_UNCHECKED);
    EXPECT_EQ(dlg.m_dY, -0.025);
    EXPECT_EQ(dlg.m_dX, 0.0);
}

// The load coordinate entries follow the global option: two for 0, three for
// 1, one error entry (and 0) for anything else. The dialog starts on entry 0
// with "Fn="/"Fs=" and relabels both nodes on a change.
TEST(BndInputDialogs, TractionCoordinateEntriesAndLabels)
{
    struct Row
    {
        int global;
        std::vector<std::string> items;
    };
    const std::vector<Row> rows = {
        {0, {"与局部坐标系一致", "与整体坐标系一致"}},
        {1, {"与局部坐标系一致", "与整体坐标系一致（模式1）", "与整体坐标系一致（模式2）"}},
        {7, {"g_SetFrcCoordOption(int)设置错误!"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.global);
        g_SetFrcCoordOption(row.global);
        CQVAddTractionDlg dlg;
        RunModal(dlg, [&row](CDialog* d, CQVModalRequest&) {
            EXPECT_EQ(Items(d, 1083), row.items);
            EXPECT_EQ(FillFrcCoordOptions(dynamic_cast<CComboBox*>(d->GetDlgItem(1083))), row.global == 7 ? 0 : 1);
            return IDCANCEL;
        });
    }
    g_SetFrcCoordOption(1);
    CQVAddTractionDlg dlg;
    const INT_PTR result = RunModal(dlg, [](CDialog* d, CQVModalRequest&) {
        EXPECT_EQ(dynamic_cast<CComboBox*>(d->GetDlgItem(1083))->GetCurSel(), 0);
        EXPECT_EQ(Text(d, 1084) + Text(d, 1085) + Text(d, 1086) + Text(d, 1087), "Fn=Fs=Fn=Fs=");
        EXPECT_TRUE(AfxUserSetText(d, 1110, "3"));
        EXPECT_TRUE(AfxUserSetText(d, 1114, "-4.5"));
        EXPECT_TRUE(AfxUserSelect(d, 1083, 2));
        EXPECT_EQ(Text(d, 1084) + Text(d, 1085) + Text(d, 1086) + Text(d, 1087), "Fx=Fy=Fx=Fy=");
        EXPECT_EQ(Text(d, 1110), "3"); // the exchange out kept what was typed
        EXPECT_TRUE(AfxUserSelect(d, 1083, 0));
        EXPECT_EQ(Text(d, 1085), "Fs=");
        EXPECT_TRUE(AfxUserSelect(d, 1083, 1));
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCoordOption, 1);
    EXPECT_EQ(dlg.m_dNode1[0], 3.0);
    EXPECT_EQ(dlg.m_dNode2[1], -4.5);
    EXPECT_EQ(std::string(dlg.m_strLabel1), "Fx=");
}

// The spring labels change with the coordinate choice only.
TEST(BndInputDialogs, Spring2RelabelsOnTheCoordinateChoice)
{
    CQVAddSpring2Dlg dlg;
    const INT_PTR result = RunModal(dlg, [](CDialog* d, CQVModalRequest&) {
        EXPECT_EQ(Text(d, 1089) + Text(d, 1090), "Kn=Ks=");
        EXPECT_TRUE(AfxUserSelect(d, 1083, 1));
        EXPECT_EQ(Text(d, 1089) + Text(d, 1090) + Text(d, 1091) + Text(d, 1092), "Kx=Ky=Kx=Ky=");
        EXPECT_TRUE(AfxUserSelect(d, 1088, 1));
        EXPECT_TRUE(AfxUserSetText(d, 1115, "1e6"));
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCoordOption, 1);
    EXPECT_EQ(dlg.m_nSpringOption, 1);
    EXPECT_EQ(dlg.m_dNode2[2], 1e6);
}

// A text that is no finite decimal number shows the framework's "enter a
// number" box and keeps the dialog open with the value untouched; a good
// one is read whole.
TEST(BndInputDialogs, NumbersAreCheckedBeforeOK)
{
    viewtest::EnsureApp(); // before the sink: the application installs its own
    CQVMessageBoxRecorder boxes;
    CQVMessageBoxSinkScope sink(&boxes);
    const char* refused[] = {"", "abc", "inf", "nan", "0x10", "1e999", "1,5", ".0", "-0", "+0", "1e", "--1"};
    CQVAddForceDlg dlg;
    const INT_PTR result = RunModal(dlg, [&](CDialog* d, CQVModalRequest&) {
        for (const char* text : refused)
        {
            const int before = boxes.GetCount();
            EXPECT_TRUE(AfxUserSetText(d, 1111, text));
            AfxUserClick(d, IDOK);
            EXPECT_EQ(boxes.GetCount(), before + 1) << text;
            EXPECT_TRUE(d->IsModal()) << text;
        }
        EXPECT_TRUE(AfxUserSetText(d, 1111, " 1234567890.12345678901234567890123456789 "));
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    ASSERT_GE(boxes.GetCount(), 1);
    CString prompt;
    AfxLoadString(AFX_IDP_PARSE_REAL, prompt);
    EXPECT_EQ(std::string(boxes.GetRecord(0).strText), std::string(prompt));
    EXPECT_EQ(dlg.m_dFy, 1234567890.12345678901234567890123456789);

    const struct
    {
        const char* text;
        double value;
    } accepted[] = {{"0", 0.0}, {"0.0", 0.0}, {".5", 0.5}, {"-2.5e1", -25.0}, {"\t7\t", 7.0}};
    for (const auto& row : accepted)
    {
        CQVAddPrpDlg prp;
        prp.m_dPrp = -1;
        const INT_PTR r = RunModal(prp, [&](CDialog* d, CQVModalRequest&) {
            EXPECT_TRUE(AfxUserSetText(d, 1133, row.text));
            AfxUserClick(d, IDOK);
            return IDCANCEL;
        });
        EXPECT_EQ(r, IDOK) << row.text;
        EXPECT_EQ(prp.m_dPrp, row.value) << row.text;
    }
}

// A choice combo left without a selection writes nothing: the member keeps
// its value instead of taking -1.
TEST(BndInputDialogs, AComboWithoutSelectionKeepsItsValue)
{
    CQVAddSpring2Dlg dlg;
    dlg.m_nCoordOption = 1;
    dlg.m_nSpringOption = 1;
    const INT_PTR result = RunModal(dlg, [](CDialog* d, CQVModalRequest&) {
        dynamic_cast<CComboBox*>(d->GetDlgItem(1083))->SetCurSel(-1);
        dynamic_cast<CComboBox*>(d->GetDlgItem(1088))->SetCurSel(-1);
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nCoordOption, 1);
    EXPECT_EQ(dlg.m_nSpringOption, 1);
}
