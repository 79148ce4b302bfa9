// The property bar and the workspace bar in the main frame: both follow the
// active document (refilled on activation, empty once the last one goes),
// the bar stamps what it shows on new objects, its controls send their
// commands to the active view, and each document's drawing tree stays its
// own while the tabs come and go.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

#include <stdlib.h>
#include <unistd.h>
#include <vector>

#include "fw_modal.h"
#include "fw_wnd_qt.h"

#include <QImage>
#include <QTabWidget>

#include "test_frame_host.h"

#include "QVDocArchive.h"
#include "QVDrawingTree.h"
#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVLine.h"
#include "QVPropertyBar.h"
#include "QVWorkspaceBar.h"

using barstest::FrameHost;

namespace
{
// A document with four types, three layers and four stage indexes, as a
// module's would have.
class CBarsDoc : public CQVDoc
{
    DECLARE_DYNCREATE(CBarsDoc)

public:
    BOOL OnNewDocument() override
    {
        if (!CQVDoc::OnNewDocument())
            return FALSE;
        GetLayerManager()->AddLayer("L1", TRUE, RGB(255, 0, 0));
        GetLayerManager()->AddLayer("L2", TRUE, RGB(0, 0, 255));
        CWordArray steps; // stages of 1, 2 and 1 increments
        steps.Add(1);
        steps.Add(2);
        steps.Add(1);
        SetStepNumberArray(steps);
        return TRUE;
    }
    BOOL RegisterTypes(CComboBox* pCombo) override
    {
        for (const char* t : {"T0", "T1", "T2", "T3"})
            pCombo->AddString(t);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CBarsDoc, CQVDoc)

struct Counts
{
    int layers, stages, types;
    bool operator==(const Counts& o) const { return layers == o.layers && stages == o.stages && types == o.types; }
};

Counts ShownBy(CQVPropertyBar* pBar)
{
    return {pBar->GetLayerComboBox()->GetCount(), pBar->GetStageComboBox()->GetCount(),
            pBar->GetTypeComboBox()->GetCount()};
}
} // namespace

TEST(PropertyBar, ControlsFollowTheActiveDocumentAndEmptyWhenTheLastGoes)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVPropertyBar* pBar = host.Frame()->GetPropertyBar();
    // The four controls of toolbar 236, in its order.
    ASSERT_EQ(pBar->GetCount(), 4);
    const UINT ids[] = {42970, 42972, 42971, 42973};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pBar->GetItemID(i), ids[i]);
    ASSERT_NE(pBar->GetLayerComboBox(), nullptr);
    ASSERT_NE(pBar->GetStageComboBox(), nullptr);
    ASSERT_NE(pBar->GetTypeComboBox(), nullptr);
    ASSERT_NE(pBar->GetColorMenuButton(), nullptr);
    EXPECT_TRUE((ShownBy(pBar) == Counts{0, 0, 0}));
    EXPECT_EQ(pBar->GetColorMenuButton()->GetColor(), RGB(255, 255, 255));

    CQVDoc* pA = host.NewDoc();
    ASSERT_NE(pA, nullptr);
    pA->SetCurLayer(2);
    pA->SetCurColor(RGB(0, 128, 0));
    CQVDoc* pB = host.NewDoc();
    ASSERT_NE(pB, nullptr);
    EXPECT_TRUE((ShownBy(pBar) == Counts{3, 4, 4}));
    EXPECT_EQ(pBar->GetLayerComboBox()->GetCurSel(), 0);

    pA->GetLayerManager()->AddLayer("A3", TRUE, 0);
    host.Frame()->MDIActivate(FrameHost::ChildOf(pA));
    EXPECT_TRUE((ShownBy(pBar) == Counts{4, 4, 4}));
    EXPECT_EQ(pBar->GetLayerComboBox()->GetCurSel(), 2);
    EXPECT_EQ(pBar->GetColorMenuButton()->GetColor(), RGB(0, 128, 0));
    EXPECT_EQ(pBar->GetCurrentView(), FrameHost::ViewOf(pA));

    pA->OnCloseDocument();
    pB->OnCloseDocument();
    EXPECT_EQ(pBar->GetCurrentView(), nullptr);
    EXPECT_TRUE((ShownBy(pBar) == Counts{0, 0, 0}));
    EXPECT_EQ(pBar->GetColorMenuButton()->GetColor(), RGB(255, 255, 255));
}

TEST(PropertyBar, StampsWhatItShowsAndAControlWithoutSelectionStampsNothing)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVPropertyBar* pBar = host.Frame()->GetPropertyBar();
    pBar->GetLayerComboBox()->SetCurSel(2);
    pBar->GetStageComboBox()->SetCurSel(1);
    pBar->GetTypeComboBox()->SetCurSel(3);
    pBar->GetColorMenuButton()->SetColor(RGB(255, 0, 0), FALSE);

    CQVLine line;
    line.SetColor(RGB(0, 0, 0), FALSE);
    FrameHost::ViewOf(pDoc)->GetPropFromPropBar(&line);
    EXPECT_EQ(line.GetLayerName(), CString("L2"));
    WORD stage = 0, increment = 0;
    line.GetAddStage(&stage, &increment);
    EXPECT_EQ(stage, 1); // flat index 1: stage 1, its first increment
    EXPECT_EQ(increment, 1);
    EXPECT_EQ(line.GetType(), 3);
    EXPECT_EQ(line.GetColor(), RGB(255, 0, 0));
    EXPECT_TRUE(line.IsColorByLayer());

    // Empty combos (a drawing without layers, say): the object keeps what
    // it had; only the colour is stamped.
    pBar->GetLayerComboBox()->ResetContent();
    pBar->GetStageComboBox()->ResetContent();
    pBar->GetTypeComboBox()->ResetContent();
    CQVLine other;
    other.SetLayerName("0");
    other.SetAddStage(2, 1);
    other.SetType(1);
    pBar->AssignProperty(&other);
    EXPECT_EQ(other.GetLayerName(), CString("0"));
    other.GetAddStage(&stage, &increment);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(increment, 1);
    EXPECT_EQ(other.GetType(), 1);
    EXPECT_EQ(other.GetColor(), RGB(255, 0, 0));
}

TEST(PropertyBar, ControlsSendTheirCommandsToTheActiveView)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVPropertyBar* pBar = host.Frame()->GetPropertyBar();

    // A choice in the layer combo, as the combo reports it to its bar.
    CQVLayerComboBox* pLayers = pBar->GetLayerComboBox();
    pLayers->SetCurSel(1);
    pBar->SendMessage(WM_COMMAND, MAKEWPARAM(42970, CBN_SELCHANGE), reinterpret_cast<LPARAM>(pLayers->m_hWnd));
    EXPECT_EQ(pDoc->GetCurLayer(), 1);

    // A colour from the menu button's palette.
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_COLORPOPUP, [](CQVModalRequest& r) {
        r.m_crResult = RGB(165, 42, 0); // "Brown"
        return (int)BCGCOLOR_CHOSE_COLOR;
    });
    pBar->FwClickButton(pBar->CommandToIndex(42972));
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(pDoc->GetCurColor(), RGB(165, 42, 0));
    CString name;
    EXPECT_TRUE(CBCGColorMenuButton::FwGetColorName(RGB(204, 255, 204), name));
    EXPECT_EQ(name, CString("Light Green ")); // the palette's own name, blank and all

    // Restoring the bar's resource state (the kit's reset) puts the controls back, filled.
    pBar->RestoreOriginalstate();
    ASSERT_NE(pBar->GetLayerComboBox(), nullptr);
    EXPECT_EQ(pBar->GetLayerComboBox()->GetCount(), 3);
    EXPECT_EQ(pBar->GetLayerComboBox()->GetCurSel(), 1);
}

TEST(WorkspaceBar, EachDocumentShowsItsOwnTreeWhileActiveAndKeepsIt)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CWorkspaceBar* pBar = host.Frame()->GetWorkspaceBar();
    CQVTabWnd* pTabs = pBar->GetTabWnd();
    ASSERT_NE(pTabs, nullptr);
    EXPECT_EQ(pTabs->FwGetImageCount(), 2); // strip 204

    CQVDoc* pA = host.NewDoc();
    ASSERT_NE(pA, nullptr);
    CQVWorkspaceTree* pTreeA = pA->GetDrawingTree();
    ASSERT_NE(pTreeA, nullptr);
    EXPECT_EQ(pTreeA->GetTreeID(), 0);
    ASSERT_EQ(pTabs->GetTabsNum(), 1);
    EXPECT_EQ(pTabs->GetTabWnd(0), pTreeA);
    CString label;
    pTabs->GetTabLabel(0, label);
    EXPECT_EQ(label, CString("绘图设计树"));
    // The tab shows image 0 of strip 204, its magenta left out.
    {
        auto* tw = qobject_cast<QTabWidget*>(FwWidgetOf(pTabs));
        ASSERT_NE(tw, nullptr);
        CBitmap strip;
        ASSERT_TRUE(strip.LoadBitmap(204));
        const CClientImage* src = strip.GetImage();
        const QImage icon = tw->tabIcon(0).pixmap(QSize(16, src->Height())).toImage();
        ASSERT_EQ(icon.width(), 16);
        int masked = 0, wrong = 0;
        for (int y = 0; y < src->Height(); ++y)
            for (int x = 0; x < 16; ++x)
            {
                const bool magenta = src->GetPixel(x, y) == RGB(255, 0, 255);
                masked += magenta ? 1 : 0;
                wrong += magenta != (qAlpha(icon.pixel(x, y)) == 0) ? 1 : 0;
            }
        EXPECT_GT(masked, 0);
        EXPECT_EQ(wrong, 0);
    }
    // The tree lists the stages of its document.
    EXPECT_EQ(pTreeA->GetItemText(pTreeA->GetChildItem(pTreeA->GetRootTreeItem())), CString("施工步0"));

    CQVDoc* pB = host.NewDoc();
    ASSERT_NE(pB, nullptr);
    CQVWorkspaceTree* pTreeB = pB->GetDrawingTree();
    ASSERT_NE(pTreeB, nullptr);
    EXPECT_NE(pTreeA, pTreeB);
    ASSERT_EQ(pTabs->GetTabsNum(), 1);
    EXPECT_EQ(pTabs->GetTabWnd(0), pTreeB);
    EXPECT_EQ(pBar->GetDocument(), pB);
    EXPECT_FALSE(pTreeA->IsWindowVisible());
    EXPECT_NE(pTreeA->GetSafeHwnd(), nullptr); // hidden, alive, its items kept

    host.Frame()->MDIActivate(FrameHost::ChildOf(pA));
    ASSERT_EQ(pTabs->GetTabsNum(), 1);
    EXPECT_EQ(pTabs->GetTabWnd(0), pTreeA);
    EXPECT_EQ(pA->GetDrawingTree(), pTreeA); // made once
    EXPECT_TRUE(pTreeA->IsWindowVisible());

    // The document that goes takes its tree; the other's comes back.
    pA->OnCloseDocument();
    ASSERT_EQ(pTabs->GetTabsNum(), 1);
    EXPECT_EQ(pTabs->GetTabWnd(0), pTreeB);
    EXPECT_EQ(pBar->GetDocument(), pB);
    pB->OnCloseDocument();
    EXPECT_EQ(pTabs->GetTabsNum(), 0);
    EXPECT_EQ(pBar->GetDocument(), nullptr);
}

TEST(WorkspaceBar, UndoRebuildsTheTreeAndTheLayerComboShowsAVisibleLayer)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVView* pView = FrameHost::ViewOf(pDoc);
    // The state undo returns to: one line, layer "0" off.
    pDoc->GetLayerManager()->GetLayer(0)->SetLayerOn(0);
    CQVLine* pKept = pDoc->AddLine(0, 0, 10, 0, RGB(0, 0, 0), 1.0);
    pDoc->GetDrawingTree()->Add(pKept);
    pDoc->TakeUndoSnapshot();
    CQVLine* pUndone = pDoc->AddLine(0, 5, 10, 5, RGB(0, 0, 0), 1.0);
    pDoc->GetDrawingTree()->Add(pUndone);
    pDoc->TakeUndoSnapshot();
    host.Frame()->GetPropertyBar()->GetLayerComboBox()->SetCurSel(0);

    pView->SendMessage(WM_COMMAND, MAKEWPARAM(57643, 0), 0); // undo
    // The rebuilt tree lists the objects the document now holds.
    CQVWorkspaceTree* pTree = pDoc->GetDrawingTree();
    int items = 0;
    CQVDrwList* pList = pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsDeleted())
            continue;
        ASSERT_NE(pObj->GetTreeItem(), nullptr);
        EXPECT_EQ(pTree->GetItemData(pObj->GetTreeItem()), reinterpret_cast<DWORD_PTR>(pObj));
        ++items;
    }
    EXPECT_EQ(items, 1);
    // Layer "0" is off: the combo shows the first visible layer, "L1".
    EXPECT_EQ(host.Frame()->GetPropertyBar()->GetLayerComboBox()->GetCurSel(), 1);
}

// A .pre import appends the file's objects: the rebuilt tree files each
// under its stage and lists exactly the live objects, each item holding its
// own object (a soft-deleted one has none; under ASan a stale item would be
// read here).
TEST(WorkspaceBar, PreImportFilesTheImportedObjectsAndLeavesNoStaleItem)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVWorkspaceTree* pTree = pDoc->GetDrawingTree();
    ASSERT_NE(pTree, nullptr);
    CQVLine* pFirst = pDoc->AddLine(0, 0, 10, 0, RGB(0, 0, 0), 1.0);
    pFirst->SetAddStage(0, 1);
    CQVLine* pSecond = pDoc->AddLine(0, 5, 10, 5, RGB(0, 0, 0), 1.0);
    pSecond->SetAddStage(2, 1);
    pTree->Add(pFirst);
    pTree->Add(pSecond);
    char tmpl[] = "/tmp/qvtreeXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string path = dir + "/two.pre";
    ASSERT_TRUE(QVExportPreFile(pDoc, path.c_str()));

    CQVLine* pGone = pDoc->AddLine(0, 9, 10, 9, RGB(0, 0, 0), 1.0);
    pTree->Add(pGone);
    pGone->Highlight(TRUE, TRUE);
    pGone->Delete();
    ASSERT_TRUE(QVImportPreFile(pDoc, path.c_str()));
    std::remove(path.c_str());
    rmdir(dir.c_str());

    std::set<DWORD_PTR> listed; // every object item under a stage or "其它步"
    HTREEITEM root = pTree->GetRootTreeItem();
    ASSERT_NE(root, nullptr);
    for (HTREEITEM s = pTree->GetChildItem(root); s != NULL; s = pTree->GetNextSiblingItem(s))
        for (HTREEITEM h = pTree->GetChildItem(s); h != NULL; h = pTree->GetNextSiblingItem(h))
            EXPECT_TRUE(listed.insert(pTree->GetItemData(h)).second);
    std::set<DWORD_PTR> live;
    int imported = 0;
    CQVDrwList* pList = pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsDeleted())
        {
            EXPECT_EQ(pObj->GetTreeItem(), nullptr);
            continue;
        }
        live.insert(reinterpret_cast<DWORD_PTR>(pObj));
        ASSERT_NE(pObj->GetTreeItem(), nullptr);
        EXPECT_EQ(pTree->GetItemData(pObj->GetTreeItem()), reinterpret_cast<DWORD_PTR>(pObj));
        if (pObj != pFirst && pObj != pSecond)
        {
            ++imported;
            WORD stage = 0, increment = 0;
            pObj->GetAddStage(&stage, &increment);
            EXPECT_EQ(pTree->GetParentItem(pObj->GetTreeItem()), pTree->GetStageTreeItem(pDoc->Stage2Index(stage, increment)));
        }
    }
    EXPECT_EQ(imported, 2);
    EXPECT_EQ(listed, live);
}

namespace
{
// A parent that records the tab window's change messages.
class CTabHost : public CWnd
{
public:
    std::vector<int> changes;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BCGM_CHANGE_ACTIVE_TAB)
            changes.push_back(static_cast<int>(wParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
} // namespace

TEST(WorkspaceBar, RemovingATabRecordLeavesItsWindowAlive)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "VorlaneTests";
    static char* argv[] = {arg0, nullptr};
    CWinApp app("tabs");
    AfxWinInit(argc, argv);
    struct Case
    {
        const char* what;
        int tabs, active, removed;
        int activeAfter;  // -1: no tab left
        int change;       // the index sent to the parent, -1: none
    };
    const Case cases[] = {
        {"the active tab", 3, 1, 1, 0, 0},
        {"a tab after the active one", 3, 0, 2, 0, 0},
        {"a tab before the active one", 3, 2, 0, 1, 1},
        {"the only tab", 1, 0, 0, -1, -1},
        {"an index past the end", 2, 0, 2, 0, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CTabHost host;
        ASSERT_TRUE(host.Create(nullptr, "tabs", WS_VISIBLE | WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0));
        CQVTabWnd tabs;
        ASSERT_TRUE(tabs.Create(CBCGTabWnd::STYLE_3D, CRect(0, 0, 200, 200), &host, 1));
        std::vector<std::unique_ptr<CWnd>> windows;
        for (int i = 0; i < c.tabs; ++i)
        {
            windows.push_back(std::make_unique<CWnd>());
            windows.back()->Create(nullptr, "page", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &tabs, 10 + i);
            tabs.AddTab(windows.back().get(), "page");
        }
        tabs.SetActiveTab(c.active);
        host.changes.clear();
        EXPECT_EQ(tabs.RemoveTab(c.removed, 0), c.removed < c.tabs);
        EXPECT_EQ(tabs.GetTabsNum(), c.removed < c.tabs ? c.tabs - 1 : c.tabs);
        EXPECT_EQ(tabs.GetActiveTab(), c.activeAfter);
        EXPECT_EQ(host.changes, c.change < 0 ? std::vector<int>{} : std::vector<int>{c.change});
        for (const auto& w : windows)
            EXPECT_NE(w->GetSafeHwnd(), nullptr);
        for (const auto& w : windows)
            w->DestroyWindow();
        tabs.DestroyWindow();
        host.DestroyWindow();
    }
    AfxWinTerm();
}

// Recolouring a layer at the bar's swatch shows the new colour on the bar's
// colour button too; a cancelled colour dialog changes neither.
TEST(PropertyBar, ASwatchRecolourShowsOnTheColourButton)
{
    FrameHost host(RUNTIME_CLASS(CBarsDoc));
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    CQVPropertyBar* pBar = host.Frame()->GetPropertyBar();
    CQVLayerComboBox* pLayers = pBar->GetLayerComboBox();
    pLayers->SetCurSel(1);
    const COLORREF before = pBar->GetColorMenuButton()->GetColor();

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.AnswerColorDialog(IDCANCEL);
    EXPECT_FALSE(pLayers->HandleClick(CPoint(25, 8))); // the list opens instead
    EXPECT_EQ(pBar->GetColorMenuButton()->GetColor(), before);

    answerer.AnswerColorDialog(IDOK, RGB(12, 34, 56));
    EXPECT_TRUE(pLayers->HandleClick(CPoint(25, 8)));
    EXPECT_EQ(pDoc->GetLayerManager()->GetLayer(1)->GetColor(), RGB(12, 34, 56));
    EXPECT_EQ(pBar->GetColorMenuButton()->GetColor(), RGB(12, 34, 56));
}
