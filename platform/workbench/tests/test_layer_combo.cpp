// The property bar's layer combo: filled from the bound document, stamping
// the selected layer, and its bulb and swatch hot zones, each a saved and
// undoable edit of the document.
#include "test_view_fixture.h"

#include "fw_controls.h"
#include "fw_modal.h"

#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{
struct ComboScene
{
    ViewScene scene{200, 150};
    CTestView* view = nullptr;
    CQVLayerComboBox combo;
    CQVLine* onL1 = nullptr;

    ComboScene()
    {
        CQVLayerManager* lm = scene.Doc()->GetLayerManager();
        lm->AddLayer("L1", 1, RGB(255, 0, 0));
        lm->AddLayer("L2", 1, RGB(0, 0, 255));
        onL1 = scene.Doc()->AddLine(0, 0, 10, 0, RGB(0, 0, 0), 1.0);
        onL1->SetLayerName("L1");
        onL1->SetColor(RGB(255, 0, 0), TRUE);
        view = scene.AddView();
        EXPECT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), view, 42970));
        combo.SetCurrentView(view);
        scene.Doc()->SetModifiedFlag(FALSE);
    }
    CQVDoc* Doc() { return scene.Doc(); }
    int IndexOf(const char* name)
    {
        CQVLayerManager* lm = Doc()->GetLayerManager();
        for (int i = 0; i < lm->GetNumLayers(); ++i)
            if (lm->GetLayer(i)->GetName() == CString(name))
                return i;
        return -1;
    }
};
} // namespace

TEST(LayerCombo, FilledFromTheDocumentAndStampsTheSelectedLayer)
{
    ComboScene s;
    EXPECT_EQ(s.combo.GetCount(), s.Doc()->GetLayerManager()->GetNumLayers());
    EXPECT_EQ(s.combo.GetCurSel(), s.Doc()->GetCurLayer());

    CQVLine line;
    s.combo.SetCurSel(s.IndexOf("L2"));
    EXPECT_TRUE(s.combo.AssignProperty(&line));
    EXPECT_EQ(line.GetLayerName(), CString("L2"));
    // no selection: the object keeps its layer
    s.combo.SetCurSel(-1);
    line.SetLayerName("L1");
    EXPECT_TRUE(s.combo.AssignProperty(&line));
    EXPECT_EQ(line.GetLayerName(), CString("L1"));

    // unbound: empty
    s.combo.SetCurrentView(nullptr);
    EXPECT_EQ(s.combo.GetCount(), 0);
    EXPECT_TRUE(s.combo.AssignProperty(&line));
    EXPECT_EQ(line.GetLayerName(), CString("L1"));
}

TEST(LayerCombo, SetToVisibleLayerTakesTheFirstVisibleOrZero)
{
    ComboScene s;
    CQVLayerManager* lm = s.Doc()->GetLayerManager();
    for (int i = 0; i < lm->GetNumLayers(); ++i)
        lm->GetLayer(i)->SetLayerOn(0);
    lm->GetLayer(s.IndexOf("L2"))->SetLayerOn(1);
    s.combo.SetCurSel(-1);
    s.combo.SetToVisibleLayer();
    EXPECT_EQ(s.combo.GetCurSel(), s.IndexOf("L2"));
    lm->GetLayer(s.IndexOf("L2"))->SetLayerOn(0);
    s.combo.SetToVisibleLayer();
    EXPECT_EQ(s.combo.GetCurSel(), 0);
}

// A bulb click switches the layer and its objects, marks the document
// modified and can be undone; a second click switches it back. Without a
// selection the click is left to the list.
TEST(LayerCombo, BulbClickTogglesTheLayer)
{
    ComboScene s;
    const int l1 = s.IndexOf("L1");
    s.combo.SetCurSel(l1);
    EXPECT_TRUE(s.combo.HandleClick(CPoint(15, 15)));
    EXPECT_FALSE(s.Doc()->GetLayerManager()->GetLayer(l1)->IsLayerOn());
    EXPECT_FALSE(s.onL1->IsVisible());
    EXPECT_TRUE(s.Doc()->IsModified());
    ASSERT_TRUE(s.Doc()->CanUndoSnapshot());

    EXPECT_TRUE(s.combo.HandleClick(CPoint(0, 0)));
    EXPECT_TRUE(s.Doc()->GetLayerManager()->GetLayer(l1)->IsLayerOn());
    s.combo.HandleClick(CPoint(3, 3));
    s.Doc()->UndoSnapshot();
    EXPECT_TRUE(s.Doc()->GetLayerManager()->GetLayer(s.IndexOf("L1"))->IsLayerOn());

    // outside the hot zones (the edges are excluded), or without a selection
    ComboScene t;
    t.combo.SetCurSel(t.IndexOf("L1"));
    for (const CPoint p : {CPoint(16, 5), CPoint(5, 16), CPoint(60, 5), CPoint(32, 8), CPoint(25, 14)})
        EXPECT_FALSE(t.combo.HandleClick(p)) << p.x << "," << p.y;
    t.combo.SetCurSel(-1);
    EXPECT_FALSE(t.combo.HandleClick(CPoint(5, 5)));
    EXPECT_FALSE(t.Doc()->IsModified());
}

TEST(LayerCombo, SwatchClickRecoloursTheLayer)
{
    ComboScene s;
    const int l1 = s.IndexOf("L1");
    s.combo.SetCurSel(l1);
    {
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerColorDialog(IDCANCEL);
        EXPECT_FALSE(s.combo.HandleClick(CPoint(25, 8))); // the list opens
        EXPECT_EQ(answers.GetLastAsked()->m_crInitial, RGB(255, 0, 0));
    }
    EXPECT_EQ(s.Doc()->GetLayerManager()->GetLayer(l1)->GetColor(), RGB(255, 0, 0));
    EXPECT_FALSE(s.Doc()->IsModified());
    {
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerColorDialog(IDOK, RGB(0, 200, 0));
        EXPECT_TRUE(s.combo.HandleClick(CPoint(20, 2)));
    }
    EXPECT_EQ(s.Doc()->GetLayerManager()->GetLayer(l1)->GetColor(), RGB(0, 200, 0));
    EXPECT_EQ(s.onL1->GetColor(), RGB(0, 200, 0)); // coloured by layer
    EXPECT_TRUE(s.Doc()->IsModified());
}

// An item: the bulb at the left, the swatch outlined black and filled with
// the layer's colour, the text area from x = 50 in the window colour.
TEST(LayerCombo, DrawsBulbSwatchAndName)
{
    ComboScene s;
    CClientImage img(150, 16, RGB(1, 2, 3));
    CImageDC dc(&img);
    DRAWITEMSTRUCT dis = {};
    dis.CtlType = ODT_COMBOBOX;
    dis.itemID = static_cast<UINT>(s.IndexOf("L1"));
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hDC = dc.GetSafeHdc();
    dis.rcItem = CRect(0, 0, 150, 16);
    s.combo.DrawItem(&dis);
    dc.Flush();

    CBitmap bulbs;
    ASSERT_TRUE(bulbs.LoadBitmap(200));
    int same = 0, drawn = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const COLORREF c = bulbs.GetImage()->GetPixel(16 + x, y); // image 1: on
            if (c == RGB(0, 255, 0))
                continue;
            ++drawn;
            same += img.GetPixel(x, y) == c ? 1 : 0;
        }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(same, drawn);
    EXPECT_EQ(img.GetPixel(0, 0), RGB(1, 2, 3)); // the mask is transparent
    EXPECT_EQ(img.GetPixel(20, 2), RGB(0, 0, 0));
    EXPECT_EQ(img.GetPixel(25, 8), RGB(255, 0, 0));
    EXPECT_EQ(img.GetPixel(40, 8), RGB(1, 2, 3));
    EXPECT_EQ(img.GetPixel(149, 0), GetSysColor(COLOR_WINDOW));

    // a missing layer draws nothing
    CClientImage blank(150, 16, RGB(1, 2, 3));
    CClientImage again(150, 16, RGB(1, 2, 3));
    CImageDC dc2(&again);
    dis.hDC = dc2.GetSafeHdc();
    dis.itemID = 99;
    s.combo.DrawItem(&dis);
    dc2.Flush();
    EXPECT_TRUE(again.SamePixels(blank));
}

// The stage and type combos: filled by the bound document as text items,
// stamping the selected stage pair and type, nothing without a selection.
TEST(LayerCombo, StageAndTypeCombosStampTheirSelection)
{
    ComboScene s;
    CWordArray steps; // 1, 2 and 1 increments: four flat indexes
    steps.Add(1);
    steps.Add(2);
    steps.Add(1);
    s.Doc()->SetStepNumberArray(steps);
    CQVStageComboBox stages;
    CQVTypeComboBox types;
    ASSERT_TRUE(stages.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), s.view, 42971));
    ASSERT_TRUE(types.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), s.view, 42973));
    stages.SetCurrentView(s.view);
    types.SetCurrentView(s.view);
    ASSERT_EQ(stages.GetCount(), 4);
    EXPECT_EQ(stages.GetCurSel(), s.Doc()->GetCurStage());
    CString name;
    stages.GetLBText(2, name);
    EXPECT_EQ(name, CString("施工步1, 增量步2"));
    ASSERT_EQ(types.GetCount(), 1);
    types.GetLBText(0, name);
    EXPECT_EQ(name, CString("To do: Add your types..."));

    CQVLine line;
    line.SetAddStage(2, 1);
    line.SetType(5);
    stages.SetCurSel(2);
    types.SetCurSel(0);
    stages.AssignProperty(&line);
    types.AssignProperty(&line);
    WORD st, inc;
    line.GetAddStage(&st, &inc);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(inc, 2);
    EXPECT_EQ(line.GetType(), 0);

    line.SetAddStage(2, 1);
    line.SetType(5);
    stages.SetCurSel(-1);
    types.SetCurSel(-1);
    stages.AssignProperty(&line);
    types.AssignProperty(&line);
    line.GetAddStage(&st, &inc);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(inc, 1);
    EXPECT_EQ(line.GetType(), 5);

    stages.SetCurrentView(nullptr);
    types.SetCurrentView(nullptr);
    EXPECT_EQ(stages.GetCount(), 0);
    EXPECT_EQ(types.GetCount(), 0);
}
