// The property bar's commands on the view: a layer, stage or type choice
// goes to the selection, or becomes the document's current value; a combo
// without a selection or an index past its items changes nothing.
#include "test_view_fixture.h"

#include "fw_controls.h"

#include "QVLayer.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{

struct Scene
{
    ViewScene scene{200, 150};
    CTestView* view = nullptr;
    CQVLine* a = nullptr;
    CQVLine* b = nullptr;

    Scene()
    {
        CQVDoc* doc = scene.Doc();
        doc->GetLayerManager()->AddLayer("L1", 1, RGB(255, 0, 0));
        doc->GetLayerManager()->AddLayer("L2", 1, RGB(0, 0, 255));
        CWordArray steps; // stages of 1, 2 and 1 increments: 4 flat indexes
        steps.Add(1);
        steps.Add(2);
        steps.Add(1);
        doc->SetStepNumberArray(steps);
        a = doc->AddLine(0, 0, 10, 0, RGB(0, 0, 0), 1.0);
        b = doc->AddLine(0, 5, 10, 5, RGB(0, 0, 0), 1.0);
        view = scene.AddView();
    }
    CQVDoc* Doc() { return scene.Doc(); }
};

// What a choice may change: the document's current values and both lines.
struct Snapshot
{
    int layer, stage, type;
    CString layerA, layerB;
    WORD stageA, incA, stageB, incB;
    int typeA, typeB;

    explicit Snapshot(Scene& s)
        : layer(s.Doc()->GetCurLayer()), stage(s.Doc()->GetCurStage()), type(s.Doc()->GetCurType()),
          layerA(s.a->GetLayerName()), layerB(s.b->GetLayerName()), typeA(s.a->GetType()), typeB(s.b->GetType())
    {
        s.a->GetAddStage(&stageA, &incA);
        s.b->GetAddStage(&stageB, &incB);
    }
    bool operator==(const Snapshot& o) const
    {
        return layer == o.layer && stage == o.stage && type == o.type && layerA == o.layerA && layerB == o.layerB &&
               stageA == o.stageA && incA == o.incA && stageB == o.stageB && incB == o.incB && typeA == o.typeA &&
               typeB == o.typeB;
    }
};
} // namespace

TEST(ViewPropertyBar, AnIndexOutsideTheComboChangesNothing)
{
    for (const BOOL withSelection : {FALSE, TRUE})
    {
        Scene s;
        if (withSelection)
            s.a->Highlight(TRUE, FALSE);
        const int layers = s.Doc()->GetLayerManager()->GetNumLayers();
        const struct
        {
            UINT id;
            int count;
        } combos[] = {{42970, layers}, {42971, 4}, {42973, 1}};
        for (const auto& c : combos)
            for (const int index : {-1, c.count})
            {
                const Snapshot before(s);
                s.view->ApplyBarChoice(c.id, index, c.count);
                EXPECT_TRUE(Snapshot(s) == before) << c.id << " index " << index << " selection " << withSelection;
            }
    }
}

TEST(ViewPropertyBar, AChoiceGoesToTheSelection)
{
    Scene s;
    s.a->Highlight(TRUE, FALSE);
    const int layers = s.Doc()->GetLayerManager()->GetNumLayers();
    const int curLayer = s.Doc()->GetCurLayer();
    const int curStage = s.Doc()->GetCurStage();
    const CString layerB = s.b->GetLayerName();

    const int l2 = layers - 1; // "L2", the last one added
    s.view->ApplyBarChoice(42970, l2, layers);
    EXPECT_EQ(s.a->GetLayerName(), CString("L2"));
    s.view->ApplyBarChoice(42971, 2, 4); // flat index 2: stage 1, its second increment
    WORD st, inc;
    s.a->GetAddStage(&st, &inc);
    EXPECT_EQ(st, 1);
    EXPECT_EQ(inc, 2);
    s.view->ApplyBarChoice(42973, 0, 1);
    EXPECT_EQ(s.a->GetType(), 0);
    s.view->ApplyBarColor(RGB(255, 0, 0));
    EXPECT_EQ(s.a->GetColor(), RGB(255, 0, 0));

    // the rest stays: the other line and the document's current values
    EXPECT_EQ(s.b->GetLayerName(), layerB);
    EXPECT_EQ(s.Doc()->GetCurLayer(), curLayer);
    EXPECT_EQ(s.Doc()->GetCurStage(), curStage);
}

TEST(ViewPropertyBar, WithNothingSelectedAChoiceBecomesCurrent)
{
    Scene s;
    const int layers = s.Doc()->GetLayerManager()->GetNumLayers();
    const CString layerA = s.a->GetLayerName();
    s.view->ApplyBarChoice(42970, 1, layers);
    EXPECT_EQ(s.Doc()->GetCurLayer(), 1);
    s.view->ApplyBarChoice(42971, 3, 4);
    EXPECT_EQ(s.Doc()->GetCurStage(), 3);
    WORD st, inc;
    s.Doc()->GetCurStage(&st, &inc);
    EXPECT_EQ(st, 2);
    EXPECT_EQ(inc, 1); // increments count from 1
    s.view->ApplyBarColor(RGB(0, 128, 0));
    EXPECT_EQ(s.Doc()->GetCurColor(), RGB(0, 128, 0));
    EXPECT_EQ(s.a->GetLayerName(), layerA);
}

// The combos the bar and the dialogs fill: one item per layer in layer
// order, per stage index by its name, and the one placeholder type.
TEST(ViewPropertyBar, DocumentFillsTheCombos)
{
    Scene s;
    CComboBox combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST, CRect(0, 0, 150, 200), s.view, 1));
    const int layers = s.Doc()->RegisterLayers(&combo);
    ASSERT_EQ(combo.GetCount(), layers);
    CQVLayerManager* lm = s.Doc()->GetLayerManager();
    for (int i = 0; i < layers; ++i)
    {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(text, lm->GetLayer(i)->GetName()) << i;
    }

    combo.ResetContent();
    EXPECT_EQ(s.Doc()->RegisterStages(&combo), 4);
    const char* names[] = {"施工步0", "施工步1, 增量步1", "施工步1, 增量步2", "施工步2"};
    ASSERT_EQ(combo.GetCount(), 4);
    for (int i = 0; i < 4; ++i)
    {
        CString text;
        combo.GetLBText(i, text);
        EXPECT_EQ(text, CString(names[i])) << i;
    }

    combo.ResetContent();
    EXPECT_TRUE(s.Doc()->RegisterTypes(&combo));
    ASSERT_EQ(combo.GetCount(), 1);
    CString text;
    combo.GetLBText(0, text);
    EXPECT_EQ(text, CString("To do: Add your types..."));

    // without a combo only the counts come back
    EXPECT_EQ(s.Doc()->RegisterLayers(nullptr), layers);
    EXPECT_EQ(s.Doc()->RegisterStages(nullptr), 4);
}
