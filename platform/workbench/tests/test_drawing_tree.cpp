// The drawing tree in step with the document: objects under their stage
// items (outside the stages under "其它步", made only then), highlights and
// item selection both ways without a second drawing, soft delete removing
// the item, and no item left pointing at an object the document frees.
#include "test_view_fixture.h"

#include "QVDrawingTree.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{
struct TreeScene
{
    ViewScene scene{200, 150};
    CTestView* view = nullptr;
    CDrawingTree tree{0};
    CQVLine* s0 = nullptr;
    CQVLine* s1 = nullptr;

    TreeScene()
    {
        CWordArray steps;
        steps.Add(1);
        steps.Add(1);
        scene.Doc()->SetStepNumberArray(steps);
        s0 = scene.Doc()->AddLine(0, 0, 10, 0, RGB(0, 0, 0), 1.0);
        s0->SetAddStage(0, 1);
        s1 = scene.Doc()->AddLine(0, 5, 10, 5, RGB(0, 0, 0), 1.0);
        s1->SetAddStage(1, 1);
        view = scene.AddView();
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), view, 2));
        tree.SetActiveView(view);
        tree.SetDocument(scene.Doc());
        tree.Add(s0);
        tree.Add(s1);
    }
    int Children(HTREEITEM h)
    {
        int n = 0;
        for (HTREEITEM c = tree.GetChildItem(h); c != NULL; c = tree.GetNextSiblingItem(c))
            ++n;
        return n;
    }
};
} // namespace

TEST(DrawingTree, ObjectsSitUnderTheirStages)
{
    TreeScene t;
    HTREEITEM root = t.tree.GetRootTreeItem();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(t.tree.GetItemText(root), CString("图形"));
    EXPECT_EQ(t.Children(root), 2); // no "其它步" yet
    EXPECT_EQ(t.tree.GetParentItem(t.s0->GetTreeItem()), t.tree.GetStageTreeItem(0));
    EXPECT_EQ(t.tree.GetParentItem(t.s1->GetTreeItem()), t.tree.GetStageTreeItem(1));
    EXPECT_EQ(t.s0->GetWorkspaceTree(), &t.tree);
    EXPECT_EQ(t.s0->GetWorkspaceTreeID(), 0);
    EXPECT_EQ(t.tree.ItemFromData(reinterpret_cast<DWORD_PTR>(t.s1)), t.s1->GetTreeItem());

    // outside the stages: under "其它步", made now
    CQVLine* out = t.scene.Doc()->AddLine(0, 9, 10, 9, RGB(0, 0, 0), 1.0);
    out->SetAddStage(7, 1);
    HTREEITEM h = t.tree.Add(out);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(t.Children(root), 3);
    EXPECT_EQ(t.tree.GetItemText(t.tree.GetParentItem(h)), CString("其它步"));

    // a rebuild files every listed object again, keeping highlights selected
    t.s1->Highlight(TRUE, FALSE);
    t.tree.UpdateAll();
    ASSERT_NE(t.s1->GetTreeItem(), nullptr);
    EXPECT_EQ(t.tree.GetParentItem(t.s1->GetTreeItem()), t.tree.GetStageTreeItem(1));
    EXPECT_TRUE(t.tree.GetItemState(t.s1->GetTreeItem(), TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_FALSE(t.tree.GetItemState(t.s0->GetTreeItem(), TVIS_SELECTED) & TVIS_SELECTED);

    // a stage change moves the item
    t.s0->SetAddStage(1, 1);
    t.tree.Change(t.s0);
    EXPECT_EQ(t.tree.GetParentItem(t.s0->GetTreeItem()), t.tree.GetStageTreeItem(1));
}

TEST(DrawingTree, HighlightAndSelectionFollowEachOther)
{
    TreeScene t;
    t.view->ChangeCursor(0);
    CClientImage* img = t.scene.Picture(t.view);
    CClientImage plain(1, 1);
    plain.CopyFrom(*img);

    // drawing to tree: the item is selected and nothing is drawn again
    t.s0->Highlight(TRUE, TRUE);
    EXPECT_TRUE(t.tree.GetItemState(t.s0->GetTreeItem(), TVIS_SELECTED) & TVIS_SELECTED);
    EXPECT_TRUE(img->SamePixels(plain));
    t.s0->Highlight(FALSE, TRUE);
    EXPECT_FALSE(t.tree.GetItemState(t.s0->GetTreeItem(), TVIS_SELECTED) & TVIS_SELECTED);

    // tree to drawing: selecting highlights and draws the highlight
    t.tree.SelectItemEx(t.s1->GetTreeItem(), TRUE);
    EXPECT_TRUE(t.s1->IsHighlighted());
    EXPECT_FALSE(img->SamePixels(plain));
    // both selected, each kept
    t.tree.SelectItemEx(t.s0->GetTreeItem(), TRUE);
    EXPECT_EQ(t.tree.GetSelectedCount(), 2u);
    EXPECT_TRUE(t.s0->IsHighlighted());
    EXPECT_TRUE(t.s1->IsHighlighted());
    // deselecting clears the flag; the next full redraw shows it plain
    t.tree.ClearSelection();
    EXPECT_FALSE(t.s0->IsHighlighted());
    EXPECT_FALSE(t.s1->IsHighlighted());
    EXPECT_EQ(t.tree.GetSelectedCount(), 0u);
    t.scene.Picture(t.view);
    EXPECT_TRUE(img->SamePixels(plain));
}

TEST(DrawingTree, SoftDeleteAndFreeingLeaveNoItemBehind)
{
    TreeScene t;
    t.s0->Highlight(TRUE, TRUE);
    HTREEITEM h = t.s0->GetTreeItem();
    t.s0->Delete();
    EXPECT_EQ(t.s0->GetTreeItem(), nullptr);
    EXPECT_EQ(t.tree.ItemFromData(reinterpret_cast<DWORD_PTR>(t.s0)), nullptr);
    EXPECT_EQ(t.Children(t.tree.GetStageTreeItem(0)), 0);
    (void)h;

    // RemoveAll, as the document runs it before freeing its objects
    t.tree.RemoveAll();
    EXPECT_EQ(t.s1->GetTreeItem(), nullptr);
    EXPECT_EQ(t.Children(t.tree.GetRootTreeItem()), 0);
    EXPECT_EQ(t.tree.ItemFromData(reinterpret_cast<DWORD_PTR>(t.s1)), nullptr);
    t.s1->Highlight(TRUE, TRUE); // no item: nothing to select, nothing read
    EXPECT_EQ(t.tree.GetSelectedCount(), 0u);
}

// Property changes reach the items: a stage change through the change
// record moves the item, a rename shows after OnPropertyChanged.
TEST(DrawingTree, PropertyChangesRefreshTheItems)
{
    TreeScene t;
    tagQVDRAWITEM item;
    item.dwMask = DI_ADDSTAGE;
    item.wAddStage = 1;
    item.wAddIncrement = 1;
    ASSERT_TRUE(t.scene.Doc()->ModifyObjects(item, t.s0));
    EXPECT_EQ(t.tree.GetParentItem(t.s0->GetTreeItem()), t.tree.GetStageTreeItem(1));
    EXPECT_EQ(t.Children(t.tree.GetStageTreeItem(0)), 0);

    t.s1->SetName("坡顶线");
    t.scene.Doc()->OnPropertyChanged(t.s1, 0);
    EXPECT_EQ(t.tree.GetItemText(t.s1->GetTreeItem()), CString("坡顶线"));
}

// Renaming: refused for the root and the stages; an object's rename is
// saved and undoable; a cancelled edit changes nothing.
TEST(DrawingTree, RenamingAnItemRenamesTheObject)
{
    TreeScene t;
    EXPECT_TRUE(t.tree.OnBeginLabelEdit(t.tree.GetRootTreeItem()));
    EXPECT_TRUE(t.tree.OnBeginLabelEdit(t.tree.GetStageTreeItem(0)));
    EXPECT_FALSE(t.tree.OnBeginLabelEdit(t.s0->GetTreeItem()));

    t.scene.Doc()->TakeUndoSnapshot(); // the state the last command left
    t.scene.Doc()->SetModifiedFlag(FALSE);
    const CString before = t.s0->GetName();
    t.tree.OnEndLabelEdit(t.s0->GetTreeItem(), nullptr); // cancelled
    EXPECT_EQ(t.s0->GetName(), before);
    EXPECT_FALSE(t.scene.Doc()->IsModified());

    t.tree.OnEndLabelEdit(t.s0->GetTreeItem(), "排水线");
    EXPECT_EQ(t.s0->GetName(), CString("排水线"));
    EXPECT_EQ(t.tree.GetItemText(t.s0->GetTreeItem()), CString("排水线"));
    EXPECT_TRUE(t.scene.Doc()->IsModified());
    ASSERT_TRUE(t.scene.Doc()->CanUndoSnapshot());
    t.scene.Doc()->UndoSnapshot(); // frees the objects: their items go first
    EXPECT_EQ(t.Children(t.tree.GetStageTreeItem(0)), 0);
    EXPECT_EQ(t.Children(t.tree.GetStageTreeItem(1)), 0);
    ASSERT_FALSE(t.scene.Doc()->GetDrawList()->IsEmpty());
    EXPECT_EQ(t.scene.Doc()->GetDrawList()->GetHead()->GetName(), before);
}

// A tree destroyed before the objects it lists (a module's, or a test's)
// leaves none of them pointing at it: freeing them afterwards touches no
// tree.
TEST(DrawingTree, ATreeThatGoesFirstLeavesNoObjectPointingAtIt)
{
    TreeScene t;
    t.tree.DestroyWindow();
    for (CQVLine* p : {t.s0, t.s1})
    {
        EXPECT_EQ(p->GetWorkspaceTree(), nullptr);
        EXPECT_EQ(p->GetTreeItem(), nullptr);
    }
    t.scene.Doc()->DeleteContents();
    EXPECT_TRUE(t.scene.Doc()->GetDrawList()->IsEmpty());
}
