// The stage dialog on real widgets, driven by control id: the grid follows
// the number of stages and the default increments, values typed in the grid
// survive a refill, the spins stop at their floors, and OK refuses what
// would empty or swamp the model (entries outside 1..32767, a total past
// 65535 flat indexes) with the range message while the dialog stays open.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fw_commctrl.h"
#include "fw_dialog.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "GridCtrl.h"
#include "QVStageDlg.h"
#include "test_view_fixture.h"

namespace
{
void SetTable(CQVStageDlg& dlg, std::initializer_list<int> values)
{
    CWordArray a;
    for (int v : values)
        a.Add((WORD)v);
    dlg.SetIncrements(a);
}

std::vector<int> Values(const CWordArray& a)
{
    std::vector<int> out;
    for (int i = 0; i < a.GetSize(); ++i)
        out.push_back(a[i]);
    return out;
}

CGridCtrl* Grid(CDialog* d) { return dynamic_cast<CGridCtrl*>(d->GetDlgItem(1145)); }

// The texts of column 0 and 1 below the fixed row.
std::vector<std::string> Column(CDialog* d, int col)
{
    std::vector<std::string> out;
    CGridCtrl* g = Grid(d);
    for (int r = 1; g && r < g->GetRowCount(); ++r)
        out.push_back(std::string(g->GetItemText(r, col)));
    return out;
}

std::string Text(CDialog* d, int id)
{
    CString s;
    d->GetDlgItem(id)->GetWindowText(s);
    return s.GetString();
}

INT_PTR RunStageDlg(CQVStageDlg& dlg, std::function<void(CDialog*)> step)
{
    viewtest::EnsureApp();
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [step](CQVModalRequest& r) {
        step(AfxGetRequestDialog(r));
        return IDCANCEL;
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(answerer.IsFinished());
    return result;
}

CString RangePrompt(int lo, int hi)
{
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_INT_RANGE, std::to_string(lo).c_str(), std::to_string(hi).c_str());
    return prompt;
}
} // namespace

// Two stages of one increment each: the grid lists stages 0..2; typing 4
// stages appends stages 3 and 4 with the default, and keeps what was typed
// in the grid before; OK hands back N + 1 entries.
TEST(StageDialog, GridFollowsTheNumberOfStagesAndKeepsTypedCells)
{
    CQVStageDlg dlg;
    dlg.m_nStages = 2;
    dlg.m_nDefaultIncrements = 2;
    SetTable(dlg, {1, 1, 1});
    const INT_PTR result = RunStageDlg(dlg, [](CDialog* d) {
        CGridCtrl* g = Grid(d);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->GetColumnCount(), 2);
        EXPECT_EQ(g->GetFixedRowCount(), 1);
        EXPECT_EQ(g->GetFixedColumnCount(), 1);
        EXPECT_EQ(std::string(g->GetItemText(0, 1)), "增量步数");
        EXPECT_EQ(g->GetItemFormat(1, 1), (UINT)(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
        EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"施工步0", "施工步1", "施工步2"}));
        EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"1", "1", "1"}));
        EXPECT_EQ(Text(d, 1030), "2"); // end stage follows the number of stages
        EXPECT_EQ(Text(d, 1032), "2"); // end increment follows the default
        EXPECT_TRUE(AfxUserEditGridCell(d, 1145, 2, 1, "5"));
        EXPECT_TRUE(AfxUserSetText(d, 1017, "4"));
        EXPECT_EQ(Column(d, 0).size(), 5u);
        EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"1", "5", "1", "2", "2"}));
        EXPECT_EQ(Text(d, 1030), "4");
        AfxUserSetCheck(d, 1139, BST_CHECKED);
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dlg.m_nStages, 4);
    EXPECT_EQ(dlg.m_bCurrentStageOnly, 1);
    EXPECT_EQ(Values(dlg.GetIncrements()), (std::vector<int>{1, 5, 1, 2, 2}));
}

// The default replaces stages 1..N (typed cells included) but never stage
// 0, which keeps even a value typed into its cell; the spins move by the
// up-down convention and stop at 0 stages and 1 increment.
TEST(StageDialog, DefaultIncrementsAndSpins)
{
    CQVStageDlg dlg;
    dlg.m_nStages = 2;
    SetTable(dlg, {1, 1, 1});
    const INT_PTR result = RunStageDlg(dlg, [](CDialog* d) {
        EXPECT_TRUE(AfxUserEditGridCell(d, 1145, 1, 1, "7"));
        EXPECT_TRUE(AfxUserEditGridCell(d, 1145, 2, 1, "9"));
        EXPECT_TRUE(AfxUserSetText(d, 1016, "3"));
        EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"7", "3", "3"}));
        EXPECT_EQ(Text(d, 1032), "3");

        EXPECT_TRUE(AfxUserSpin(d, 1019, TRUE)); // up: one more stage, with the default
        EXPECT_EQ(Column(d, 1), (std::vector<std::string>{"7", "3", "3", "3"}));
        EXPECT_EQ(Text(d, 1017), "3");
        for (int i = 0; i < 5; ++i)
            AfxUserSpin(d, 1019, FALSE);
        EXPECT_EQ(Text(d, 1017), "0");
        EXPECT_EQ(Column(d, 0), (std::vector<std::string>{"施工步0"}));

        for (int i = 0; i < 4; ++i)
            AfxUserSpin(d, 1020, FALSE);
        EXPECT_EQ(Text(d, 1016), "1");
        AfxUserSpin(d, 1020, TRUE);
        EXPECT_EQ(Text(d, 1016), "2");
        AfxUserClick(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // 0 stages: the table keeps stage 0 alone, with the value typed there.
    EXPECT_EQ(dlg.m_nStages, 0);
    EXPECT_EQ(dlg.m_nDefaultIncrements, 2);
    EXPECT_EQ(Values(dlg.GetIncrements()), (std::vector<int>{7}));
}

// Bad input is refused with the range message and the focus on the field or
// cell at fault, and the dialog stays open.
TEST(StageDialog, OkRefusesWhatWouldEmptyOrSwampTheModel)
{
    viewtest::EnsureApp();
    CQVMessageBoxRecorder boxes;
    CQVMessageBoxSinkScope sink(&boxes);
    struct Row
    {
        const char* what;
        std::function<void(CDialog*)> edit;
        CString prompt;
        int focusRow; // the grid row OK puts the focus on (the last edit was elsewhere); 0: not a cell
    };
    const std::vector<Row> rows = {
        {"40 000 stages", [](CDialog* d) { AfxUserSetText(d, 1017, "40000"); }, RangePrompt(0, 32767), 0},
        {"cell 0", [](CDialog* d) { AfxUserEditGridCell(d, 1145, 2, 1, "0"), AfxUserEditGridCell(d, 1145, 1, 1, "1"); }, RangePrompt(1, 32767), 2},
        {"cell -1", [](CDialog* d) { AfxUserEditGridCell(d, 1145, 2, 1, "-1"), AfxUserEditGridCell(d, 1145, 3, 1, "1"); }, RangePrompt(1, 32767), 2},
        {"cell x", [](CDialog* d) { AfxUserEditGridCell(d, 1145, 1, 1, "x"), AfxUserEditGridCell(d, 1145, 2, 1, "1"); }, RangePrompt(1, 32767), 1},
        {"default 0", [](CDialog* d) { AfxUserSetText(d, 1016, "0"); }, RangePrompt(1, 32767), 0},
        // 32767 + 32767 leave room for one increment in the last stage
        {"total past the bound",
         [](CDialog* d) {
             AfxUserEditGridCell(d, 1145, 1, 1, "32767");
             AfxUserEditGridCell(d, 1145, 3, 1, "2");
             AfxUserEditGridCell(d, 1145, 2, 1, "32767");
         },
         RangePrompt(1, 1), 3},
        // 32767 + 32767 + 1 fill the bound: no increment is left for stage 3
        {"no room for the last stage",
         [](CDialog* d) {
             AfxUserSetText(d, 1017, "3");
             AfxUserEditGridCell(d, 1145, 1, 1, "32767");
             AfxUserEditGridCell(d, 1145, 2, 1, "32767");
         },
         RangePrompt(0, 2), 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        boxes.Clear();
        CQVStageDlg dlg;
        dlg.m_nStages = 2;
        dlg.m_nDefaultIncrements = 1;
        SetTable(dlg, {1, 1, 1});
        const INT_PTR result = RunStageDlg(dlg, [&](CDialog* d) {
            row.edit(d);
            const int before = boxes.GetCount();
            AfxUserClick(d, IDOK);
            EXPECT_TRUE(d->IsModal());
            ASSERT_EQ(boxes.GetCount(), before + 1);
            EXPECT_EQ(std::string(boxes.GetLast()->strText), std::string(row.prompt));
            if (row.focusRow > 0)
            {
                EXPECT_EQ(Grid(d)->GetFocusCell().row, row.focusRow);
                EXPECT_EQ(Grid(d)->GetFocusCell().col, 1);
            }
            AfxUserClick(d, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
    }
}
