// The grid kit's grid in a dialog: fixed cells, texts and formats, autosize,
// and edits that only the user's notify.
#include "GridCtrl.h"
#include "fw_dialog.h"
#include "fw_winapp.h"
#include "kit_test_fixture.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <vector>

namespace {

// Drives a grid control, id 1145 of dialog template 9201, and runs the checks from a scripted
// modal answer while DoModal is on the stack. The dialog binds its grid member in the data
// exchange and records the cells of edit and double-click notifications, so a test can compare
// what the parent heard with what code or a simulated user did. The answer must be queued and its
// scope opened before DoModal; returning IDCANCEL then ends the dialog.
class CGridDlg : public CDialog {
public:
    CGridDlg() : CDialog(9201) {}
    CGridCtrl m_grid;
    std::vector<std::pair<int, int>> m_edited;
    std::vector<std::pair<int, int>> m_doubleClicked;

protected:
    void DoDataExchange(CDataExchange* pDX) override { DDX_GridControl(pDX, 1145, m_grid); }
    BOOL OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) override
    {
        // The header is enough to tell the notifications apart; row and column are read only after
        // both the code and the id 1145 match.
        auto* nm = (NM_GRIDVIEW*)lParam;
        if (nm->hdr.code == GVN_ENDLABELEDIT && nm->hdr.idFrom == 1145) m_edited.emplace_back(nm->iRow, nm->iColumn);
        if (nm->hdr.code == NM_DBLCLK && nm->hdr.idFrom == 1145) m_doubleClicked.emplace_back(nm->iRow, nm->iColumn);
        if (pResult) *pResult = 0;
        return TRUE;
    }
};

}  // namespace

TEST(Grid, FixedCellsTextsFormatsAndOnlyUserEditsNotify)
{
    kittest::EnsureApp();
    CGridDlg dlg;
    CQVScriptedAnswerer answerer;
    // The lambda runs inside DoModal, so the dialog and answerer it refers to are still alive.
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        CGridCtrl& g = dlg.m_grid;
        // The exchange has already run here: the id leads to the member itself, not to a second
        // grid object.
        EXPECT_EQ(dlg.GetDlgItem(1145), &g);
        g.SetColumnCount(2);
        g.SetRowCount(4);
        g.SetFixedRowCount(1);
        g.SetFixedColumnCount(1);
        g.SetEditable(TRUE);
        const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS;
        g.SetItemText(0, 1, "增量步数");
        g.SetItemFormat(0, 1, fmt);
        // Row 0 is the heading, so step i goes to row i + 1; i = 2 fills row 3, which is read back
        // below.
        for (int i = 0; i < 3; i++) {
            CString s;
            s.Format("施工步%d", i);
            g.SetItemText(i + 1, 0, s);
            g.SetItemText(i + 1, 1, "1");
        }
        g.AutoSize();
        // The exact width depends on the font, so only a positive one is asked for.
        EXPECT_GT(g.GetColumnWidth(0), 0);
        EXPECT_EQ(g.GetItemFormat(0, 1), fmt);
        EXPECT_STREQ(g.GetItemText(3, 0), "施工步2");
        EXPECT_TRUE(dlg.m_edited.empty()) << "code notifies nobody";
        // Cell (0, 1) lies in the fixed row and (2, 0) in the fixed column; either is enough to
        // refuse editing.
        EXPECT_FALSE(g.IsCellEditable(0, 1));
        EXPECT_FALSE(g.IsCellEditable(2, 0));
        EXPECT_FALSE(AfxUserEditGridCell(&dlg, 1145, 1, 0, "x")) << "a fixed cell";
        EXPECT_TRUE(AfxUserEditGridCell(&dlg, 1145, 2, 1, "7"));
        EXPECT_STREQ(g.GetItemText(2, 1), "7");
        // One entry only: the refused edit of (1, 0) and the texts set by code left no record.
        EXPECT_EQ(dlg.m_edited, (std::vector<std::pair<int, int>>{{2, 1}}));
        g.SetEditable(FALSE);
        // The same cell took "7" a moment ago, so only the grid-wide switch can refuse it now.
        EXPECT_FALSE(AfxUserEditGridCell(&dlg, 1145, 2, 1, "8"));
        EXPECT_STREQ(g.GetItemText(9, 9), "") << "outside the grid";
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
    // Shows that the scripted answer was used; otherwise a dialog that never opened would pass
    // with no check run.
    EXPECT_TRUE(answerer.IsFinished());
}

TEST(Grid, ATemplatesGridIsAGridObjectEvenWithoutAnExchange)
{
    kittest::EnsureApp();
    // A plain CDialog has no exchange for 1145, so the grid object has to come from creating the
    // template's control.
    CDialog dlg(9201);
    CQVScriptedAnswerer answerer;
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        auto* g = dynamic_cast<CGridCtrl*>(dlg.GetDlgItem(1145));
        EXPECT_NE(g, nullptr);
        // EXPECT_NE does not stop the test, so a null pointer must be kept from the calls below.
        if (g) {
            g->SetRowCount(2);
            g->SetColumnCount(2);
            EXPECT_TRUE(g->SetItemText(1, 1, "3"));
            EXPECT_STREQ(g->GetItemText(1, 1), "3");
        }
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
}

// Rows inserted and deleted carry their cells (texts, data, colours) with
// them; the selection answers its bounding block; a double click tells the
// parent its cell.
TEST(Grid, RowsMoveWithTheirCellsAndTheSelectionIsABlock)
{
    kittest::EnsureApp();
    CGridDlg dlg;
    CQVScriptedAnswerer answerer;
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest&) {
        CGridCtrl& g = dlg.m_grid;
        g.SetColumnCount(3);
        g.SetRowCount(4);
        g.SetFixedRowCount(1);
        g.SetFixedColumnCount(1);
        g.SetTextBkColor(0xE8CCFA);
        g.SetFixedTextColor(0xFF1E1E);
        g.SetGridLineColor(0xFF1919);
        g.SetGridBkColor(0xBE96AA);
        EXPECT_EQ(g.GetTextBkColor(), 0xE8CCFAu);
        // Each row carries its own number in text, data and colour, so a moved row can be
        // recognised: row 2 holds "r2", 102 and RGB(2, 0, 0).
        for (int r = 1; r < 4; r++) {
            CString s;
            s.Format("r%d", r);
            g.SetItemText(r, 1, s);
            g.SetItemData(r, 2, 100 + r);
            g.SetItemBkColour(r, 0, RGB(r, 0, 0));
        }
        // The grid-wide text background set above does not show up as a colour of the single cell.
        EXPECT_EQ(g.GetItemBkColour(1, 1), (COLORREF)CLR_DEFAULT);

        // The new row takes index 2 and old row 2 moves to 3, making 5 rows; the new cells start
        // blank, with data 0 and the default colour.
        EXPECT_EQ(g.InsertRow("", 2), 2);
        EXPECT_EQ(g.GetRowCount(), 5);
        EXPECT_STREQ(g.GetItemText(2, 1), "");
        EXPECT_EQ(g.GetItemData(2, 2), 0);
        EXPECT_EQ(g.GetItemBkColour(2, 0), (COLORREF)CLR_DEFAULT);
        EXPECT_STREQ(g.GetItemText(3, 1), "r2");
        EXPECT_EQ(g.GetItemData(3, 2), 102);
        EXPECT_EQ(g.GetItemBkColour(3, 0), RGB(2, 0, 0));
        EXPECT_TRUE(g.IsCellEditable(2, 1));
        EXPECT_FALSE(g.IsCellEditable(2, 0));
        EXPECT_EQ(g.InsertRow("h"), 5) << "at the end";
        EXPECT_STREQ(g.GetItemText(5, 0), "h");
        // There are 6 rows now, so 7 is beyond even the append position 6.
        EXPECT_EQ(g.InsertRow("", 7), -1);

        // With "r1" gone the blank row becomes 1 and "r2" returns to row 2.
        EXPECT_TRUE(g.DeleteRow(1));
        EXPECT_STREQ(g.GetItemText(2, 1), "r2");
        EXPECT_EQ(g.GetRowCount(), 5);
        // Five rows end at index 4.
        EXPECT_FALSE(g.DeleteRow(5));

        EXPECT_FALSE(g.GetSelectedCellRange().IsValid());
        g.FwUserClick(2, 1);
        // The TRUE click keeps the earlier cell, so (2, 1) and (4, 2) bound rows 2 to 4 and
        // columns 1 to 2.
        g.FwUserClick(4, 2, TRUE);
        const CCellRange range = g.GetSelectedCellRange();
        EXPECT_TRUE(range.IsValid());
        EXPECT_EQ(range.GetMinRow(), 2);
        EXPECT_EQ(range.GetMaxRow(), 4);
        EXPECT_EQ(range.GetMinCol(), 1);
        EXPECT_EQ(range.GetMaxCol(), 2);
        EXPECT_TRUE(g.IsCellSelected(2, 1));
        EXPECT_FALSE(g.IsCellSelected(3, 1)) << "a block's inner cell is not selected by itself";
        EXPECT_EQ(g.GetFocusCell().row, 4);

        // A fixed cell refuses edits but still reports its double click.
        EXPECT_TRUE(g.FwUserDoubleClick(3, 0));
        EXPECT_EQ(dlg.m_doubleClicked, (std::vector<std::pair<int, int>>{{3, 0}}));
        EXPECT_TRUE(dlg.m_edited.empty());
        return IDCANCEL;
    });
    CQVModalAnswererScope scope(&answerer);
    dlg.DoModal();
    EXPECT_TRUE(answerer.IsFinished());
}
