// The workspace tree's own mouse and keys: clicks select one item, Shift
// ranges from the anchor either way, Ctrl toggles; Shift with the arrows
// and the page keys grows and shrinks the range; a collapse deselects and
// un-highlights what it hides; a second click on the caret's label edits
// it after the double-click time (never the root or a stage); characters,
// Enter and Esc go to the view. The objects' highlights follow throughout.
#include "test_view_fixture.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>

#include "fw_wnd_qt.h"

#include "QVDrawingTree.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{
// A view that records the keys it is sent.
class CKeyView : public CTestView
{
public:
    std::vector<std::pair<UINT, std::pair<WPARAM, LPARAM>>> keys;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR || message == WM_KEYDOWN)
            keys.push_back({message, {wParam, lParam}});
        return CTestView::WindowProc(message, wParam, lParam);
    }
};

// The tree's parent: records the tree notifications it gets.
class CNoteHost : public CWnd
{
public:
    std::vector<UINT> notes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY)
            notes.push_back(reinterpret_cast<NMHDR*>(lParam)->code);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int Count(UINT code) const { return static_cast<int>(std::count(notes.begin(), notes.end(), code)); }
};

// Visible order: root, stage 0, a, b, c, stage 1, d.
struct Scene
{
    ViewScene scene{200, 150};
    CNoteHost host;
    CKeyView* view = new CKeyView;
    CDrawingTree tree{0};
    CQVLine* obj[4] = {};
    HTREEITEM root = NULL, stage0 = NULL, stage1 = NULL;

    Scene()
    {
        CWordArray steps;
        steps.Add(1);
        steps.Add(1);
        scene.Doc()->SetStepNumberArray(steps);
        const char* names[] = {"a", "b", "c", "d"};
        for (int i = 0; i < 4; ++i)
        {
            obj[i] = scene.Doc()->AddLine(0, i, 10, i, RGB(0, 0, 0), 1.0);
            obj[i]->SetName(names[i]);
            obj[i]->SetAddStage(i < 3 ? 0 : 1, 1);
        }
        host.Create(nullptr, "tree host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
        CCreateContext ctx;
        ctx.m_pCurrentDoc = scene.Doc();
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 400, 150), &host, AFX_IDW_PANE_FIRST,
                     &ctx);
        view->OnInitialUpdate();
        EXPECT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 300), &host, 2));
        tree.SetActiveView(view);
        tree.SetDocument(scene.Doc());
        for (CQVLine* o : obj)
            tree.Add(o);
        root = tree.GetRootTreeItem();
        stage0 = tree.GetStageTreeItem(0);
        stage1 = tree.GetStageTreeItem(1);
        tree.Expand(stage0, TVE_EXPAND);
        tree.Expand(stage1, TVE_EXPAND);
    }
    ~Scene()
    {
        tree.DestroyWindow();
        host.DestroyWindow(); // the view goes with its host
    }
    HTREEITEM Item(int i) const { return obj[i]->GetTreeItem(); }
    CPoint LabelOf(HTREEITEM h)
    {
        CRect r;
        EXPECT_TRUE(tree.GetItemRect(h, &r, TRUE));
        return r.CenterPoint();
    }
    void Click(HTREEITEM h, UINT flags = 0)
    {
        const CPoint p = LabelOf(h);
        tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | flags, MAKELPARAM(p.x, p.y));
        tree.SendMessage(WM_LBUTTONUP, flags, MAKELPARAM(p.x, p.y));
    }
    // A key as the user presses it, with or without Shift.
    void Key(int qtKey, bool shift = false)
    {
        QKeyEvent press(QEvent::KeyPress, qtKey, shift ? Qt::ShiftModifier : Qt::NoModifier);
        QApplication::sendEvent(FwWidgetOf(&tree), &press);
    }
    // The selected items, in visible order, as text; objects' highlights must agree.
    std::string Selected()
    {
        std::string s;
        for (HTREEITEM h = tree.GetFirstVisibleItem(); h != NULL; h = tree.GetNextVisibleItem(h))
        {
            const bool sel = (tree.GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED) != 0;
            if (auto* o = reinterpret_cast<CQVDrwGeneral*>(tree.GetItemData(h))) {
                EXPECT_EQ(sel, o->IsHighlighted() != FALSE) << o->GetName().GetString();
            }
            if (sel)
                s += h == root ? "R" : h == stage0 ? "S0" : h == stage1 ? "S1" : tree.GetItemText(h).GetString();
        }
        return s;
    }
};
} // namespace

TEST(TreeSelection, ClicksSelectShiftRangesEitherWayAndCtrlToggles)
{
    Scene t;
    struct Step
    {
        const char* what;
        int item; // object index, or -1 for stage 0
        UINT flags;
        const char* selected;
    };
    const Step steps[] = {
        {"plain click", 0, 0, "a"},
        {"shift down to c", 2, MK_SHIFT, "abc"},
        {"shift up past the anchor", -1, MK_SHIFT, "S0a"},
        {"ctrl adds b", 1, MK_CONTROL, "S0ab"},
        {"ctrl removes a", 0, MK_CONTROL, "S0b"},
        {"plain click clears the rest", 3, 0, "d"},
        {"shift from the new anchor", 1, MK_SHIFT, "bcS1d"},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        t.Click(s.item < 0 ? t.stage0 : t.Item(s.item), s.flags);
        EXPECT_EQ(t.Selected(), s.selected);
    }
    // The same range from either end.
    t.Click(t.Item(2));
    t.Click(t.Item(0), MK_SHIFT);
    const std::string up = t.Selected();
    t.Click(t.Item(3));
    t.Click(t.Item(0));
    t.Click(t.Item(2), MK_SHIFT);
    EXPECT_EQ(t.Selected(), up);
    EXPECT_EQ(up, "abc");
}

TEST(TreeSelection, ShiftArrowsAndPageKeysMoveTheRange)
{
    Scene t;
    t.Click(t.Item(0));
    struct Step
    {
        const char* what;
        int key;
        bool shift;
        const char* selected;
    };
    const Step steps[] = {
        {"shift down", Qt::Key_Down, true, "ab"},
        {"shift down", Qt::Key_Down, true, "abc"},
        {"shift up shrinks", Qt::Key_Up, true, "ab"},
        {"down alone keeps only the new caret", Qt::Key_Down, false, "c"},
        {"shift page down runs to the last item", Qt::Key_PageDown, true, "cS1d"},
        {"page up alone", Qt::Key_PageUp, false, nullptr},
    };
    for (const Step& s : steps)
    {
        SCOPED_TRACE(s.what);
        t.Key(s.key, s.shift);
        if (s.selected != nullptr) {
            EXPECT_EQ(t.Selected(), s.selected);
        }
    }
    // A page up alone leaves one item selected, the caret, above d.
    EXPECT_EQ(t.tree.GetSelectedCount(), 1u);
    EXPECT_NE(t.tree.GetSelectedItem(), t.Item(3));
    EXPECT_EQ(t.tree.GetAnchorItem(), t.tree.GetSelectedItem());
}

TEST(TreeSelection, CollapsingDeselectsAndUnhighlightsWhatItHides)
{
    Scene t;
    t.Click(t.Item(0));
    t.Click(t.Item(1), MK_CONTROL);
    t.Click(t.Item(3), MK_CONTROL);
    EXPECT_EQ(t.Selected(), "abd");
    t.tree.Expand(t.stage0, TVE_COLLAPSE);
    EXPECT_FALSE(t.obj[0]->IsHighlighted());
    EXPECT_FALSE(t.obj[1]->IsHighlighted());
    EXPECT_TRUE(t.obj[3]->IsHighlighted());
    EXPECT_EQ(t.Selected(), "d");
}

TEST(TreeSelection, ASecondClickOnTheCaretsLabelEditsItButNeverTheRootOrAStage)
{
    Scene t;
    // An object's label: edited once the double-click time is over.
    t.Click(t.Item(1));
    t.Click(t.Item(1));
    EXPECT_EQ(t.tree.GetEditControl(), nullptr);
    t.tree.SendMessage(WM_TIMER, 1, 0);
    ASSERT_NE(t.tree.GetEditControl(), nullptr);
    ASSERT_FALSE(t.scene.Doc()->CanUndoSnapshot()); // only the new document's snapshot
    EXPECT_TRUE(AfxUserEndLabelEdit(&t.tree, "排水线"));
    EXPECT_EQ(t.obj[1]->GetName(), CString("排水线"));
    EXPECT_EQ(t.tree.GetItemText(t.Item(1)), CString("排水线"));
    EXPECT_TRUE(t.scene.Doc()->CanUndoSnapshot());
    EXPECT_TRUE(t.scene.Doc()->IsModified());

    // A double click in between cancels the edit.
    t.Click(t.Item(2));
    t.Click(t.Item(2));
    const CPoint p = t.LabelOf(t.Item(2));
    t.tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    t.tree.SendMessage(WM_TIMER, 1, 0);
    EXPECT_EQ(t.tree.GetEditControl(), nullptr);

    for (HTREEITEM h : {t.root, t.stage1})
    {
        t.Click(h);
        t.Click(h);
        t.tree.SendMessage(WM_TIMER, 1, 0);
        EXPECT_EQ(t.tree.GetEditControl(), nullptr);
    }
}

TEST(TreeSelection, TypingInTheTreeGoesToTheView)
{
    Scene t;
    t.Click(t.Item(0));
    t.tree.SendMessage(WM_CHAR, 'l', 0);
    t.tree.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
    t.tree.SendMessage(WM_CHAR, 13, 0); // the Enter key's own character is not sent again
    t.tree.SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    using K = std::pair<UINT, std::pair<WPARAM, LPARAM>>;
    const std::vector<K> expected = {{WM_CHAR, {'l', 0}}, {WM_KEYDOWN, {13, 1}}, {WM_CHAR, {27, 1}}};
    EXPECT_EQ(t.view->keys, expected);
}

// A range is one change to the parent: one TVN_SELCHANGED however many
// items it touches. A press on a selected item waits: dragging it past the
// system distance starts a drag (TVN_BEGINDRAG) and keeps the selection.
TEST(TreeSelection, TheParentHearsOfARangeOnceAndOfADrag)
{
    Scene t;
    t.Click(t.Item(0));
    t.host.notes.clear();
    t.Click(t.Item(3), MK_SHIFT);
    EXPECT_EQ(t.Selected(), "abcS1d");
    EXPECT_EQ(t.host.Count(TVN_SELCHANGED), 1);

    t.host.notes.clear();
    const CPoint p = t.LabelOf(t.Item(1));
    const int far = GetSystemMetrics(SM_CXDRAG) + 1;
    t.tree.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    t.tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + far - 1, p.y)); // not yet
    EXPECT_EQ(t.host.Count(TVN_BEGINDRAG), 0);
    t.tree.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(p.x + far, p.y));
    EXPECT_EQ(t.host.Count(TVN_BEGINDRAG), 1);
    t.tree.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x + far, p.y));
    EXPECT_EQ(t.Selected(), "abcS1d");
    // Without a drag the release decides: the pressed item alone.
    t.Click(t.Item(1));
    EXPECT_EQ(t.Selected(), "b");
}
