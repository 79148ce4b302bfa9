// The stage command in the main frame: after OK the property bar's stage
// combo and the drawing tree list the stages of the new table, and the
// current stage shown is kept inside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw_dialog.h"
#include "fw_modal.h"

#include "test_frame_host.h"

#include "QVDrawingTree.h"
#include "QVLayerCombo.h"
#include "QVPropertyBar.h"

using barstest::FrameHost;

namespace
{
// Walks the root's direct children in sibling order, so the result also pins the order of the
// stages; a root without children gives an empty vector.
std::vector<std::string> StageItems(CQVWorkspaceTree* pTree)
{
    std::vector<std::string> out;
    for (HTREEITEM h = pTree->GetChildItem(pTree->GetRootTreeItem()); h; h = pTree->GetNextSiblingItem(h))
        out.push_back(pTree->GetItemText(h).GetString());
    return out;
}

// The answer is queued before the command is sent, because SendMessage returns only after the
// modal dialog has closed. The IDCANCEL returned by the step matters only if the OK click left the
// dialog open.
void RunStages(CQVView* pView, const char* stages)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [stages](CQVModalRequest& r) {
        CDialog* d = AfxGetRequestDialog(r);
        EXPECT_TRUE(AfxUserSetText(d, 1017, stages));
        AfxUserClick(d, IDOK);
        return IDCANCEL;
    });
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(42753, 0), 0);
    EXPECT_TRUE(answerer.IsFinished());
}
} // namespace

TEST(StageCommandInFrame, BarAndTreeFollowTheNewTable)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVView* pView = FrameHost::ViewOf(pDoc);
    auto* pStages = host.Frame()->GetPropertyBar()->GetStageComboBox();
    ASSERT_NE(pStages, nullptr);
    EXPECT_EQ(pStages->GetCount(), 1);

    // N stages give N + 1 entries, since stage 0 is always listed: 2 yields stages 0 to 2.
    RunStages(pView, "2");
    EXPECT_EQ(pStages->GetCount(), 3);
    EXPECT_EQ(StageItems(pDoc->GetDrawingTree()), (std::vector<std::string>{"施工步0", "施工步1", "施工步2"}));

    // Stand on the last stage, so that the shorter table below no longer contains the current
    // index.
    pDoc->SetCurStage(2);
    pDoc->GotoStage(2, TRUE);
    EXPECT_EQ(pStages->GetCurSel(), 2);
    // One stage leaves indexes 0 and 1, so current index 2 must drop to 1 in both document and
    // combo.
    RunStages(pView, "1");
    EXPECT_EQ(pStages->GetCount(), 2);
    EXPECT_EQ(pDoc->GetCurStage(), 1);
    EXPECT_EQ(pStages->GetCurSel(), 1);
    EXPECT_EQ(StageItems(pDoc->GetDrawingTree()), (std::vector<std::string>{"施工步0", "施工步1"}));
    pDoc->OnCloseDocument();
}
