// The document's own data: construction and new document, ids, creation,
// clean-up, lookups, layer callbacks, drawing bounds, boundary housekeeping.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLayer.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "QVLine.h"
#include "QVSimpleText.h"
#include "QVElement.h"
#include "QVNode.h"
#include "VorlaneTestUtil.h"

namespace
{
// An object of any class id, for the classes that come later (boundary
// conditions, finite-element objects): only the id and the FEM answer matter here.
class CStubObject : public CQVDrwGeneral
{
public:
    // The FEM answer defaults to FALSE, so a stub counts as a drawing object unless the test says
    // otherwise.
    CStubObject(int classID, BOOL fem = FALSE) : m_classID(classID), m_fem(fem) {}
    int GetClassID() const override { return m_classID; }
    BOOL IsFEMObject() const override { return m_fem; }

private:
    int m_classID;
    BOOL m_fem;
};

// Exposes the undo list's length.
class CTestDoc : public CQVDoc
{
public:
    // Reads a member of the base class, so a test that needs the count has to declare a CTestDoc,
    // not a CQVDoc.
    int UndoCount() const { return m_UndoList.GetCount(); }
    // This is the id the next added object will get, not the last one used. It is 1 before
    // anything has been added and 10 after nine objects.
    int NextID() const { return m_iNextID; }
};

using qvtest::AddTestLine;
} // namespace

TEST(QVDocCore, FreshDocumentHasTheDefaults)
{
    // Only the constructor has run here. Without OnNewDocument there is no layer yet, which is why
    // the layer count below is 0 and not 1.
    CQVDoc doc;
    EXPECT_EQ(doc.GetDrawSetting().pDocument, &doc);
    EXPECT_EQ(doc.GetStepNumberArray().GetSize(), 1);
    EXPECT_EQ(doc.GetStepNumberArray()[0], 1);
    EXPECT_EQ(doc.GetLayerManager()->GetNumLayers(), 0);
    // Both start at 9, a value the call should not return, so an output left unwritten fails the
    // checks.
    WORD stage = 9, increment = 9;
    doc.GetCurStage(&stage, &increment);
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(increment, 1);
    EXPECT_EQ(doc.GetCurStage(), 0);
    // "黑体" as code page 936
    EXPECT_STREQ(doc.GetFontInfo().szFaceName, "\xBA\xDA\xCC\xE5");
    EXPECT_EQ(doc.GetDrawingTree(), nullptr);
    EXPECT_EQ(doc.GetFEMTree(), nullptr);
    EXPECT_EQ(doc.GetCommandView(), nullptr);
    EXPECT_FALSE(doc.CanUndoSnapshot());
}

TEST(QVDocCore, TheHostsTemplateCanCreateItByName)
{
    // The class is found by its name string at run time, so this fails if CQVDoc is not registered
    // for dynamic creation under exactly that name.
    CObject* made = CRuntimeClass::CreateObject("CQVDoc");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsKindOf(RUNTIME_CLASS(CDocument)));
    CQVDoc* doc = DYNAMIC_DOWNCAST(CQVDoc, made);
    ASSERT_NE(doc, nullptr);
    // The draw setting must point back at this very object, so creation by name has to set it up
    // just as a plain declaration does.
    EXPECT_EQ(doc->GetDrawSetting().pDocument, doc);
    // The caller owns the created object. Deleting through the base pointer works because CObject
    // has a virtual destructor.
    delete made;
}

TEST(QVDocCore, NewDocumentHasLayerZeroAndOneSnapshot)
{
    CTestDoc doc;
    // Every current setting is moved off its default first, so the zeros checked below can only
    // come from OnNewDocument.
    doc.SetCurLayer(3);
    doc.SetCurType(4);
    doc.SetCurColor(0x123456);
    doc.SetCurStage((WORD)2, (WORD)2);
    ASSERT_TRUE(doc.OnNewDocument());

    ASSERT_EQ(doc.GetLayerManager()->GetNumLayers(), 1);
    CQVLayer* layer = doc.GetLayerManager()->GetLayer(0);
    EXPECT_EQ(layer->GetName(), "0");
    EXPECT_TRUE(layer->IsLayerOn());
    EXPECT_EQ(layer->GetColor(), 0xFFFFFFu);
    EXPECT_EQ(doc.RegisterLayers(nullptr), 1);
    EXPECT_EQ(doc.GetCurLayer(), 0);
    EXPECT_EQ(doc.GetCurType(), 0);
    // The current colour goes back to 0 although layer "0" is 0xFFFFFF; the two values are
    // separate.
    EXPECT_EQ(doc.GetCurColor(), 0u);
    EXPECT_EQ(doc.GetCurStage(), 0);
    WORD stage = 9, increment = 9;
    doc.GetCurStage(&stage, &increment);
    EXPECT_EQ(stage, 0);
    EXPECT_EQ(increment, 1);
    // The list holds one snapshot, yet undo is refused. That entry is the starting state, so a
    // single entry leaves nothing earlier to return to.
    EXPECT_EQ(doc.UndoCount(), 1);
    EXPECT_FALSE(doc.CanUndoSnapshot());
    // Adding the layer and taking the snapshot must not leave a new document looking edited.
    EXPECT_FALSE(doc.IsModified());
}

TEST(QVDocCore, AddListNumbersFromTheNextIdInListOrder)
{
    CTestDoc doc;
    for (int i = 0; i < 6; ++i)
        AddTestLine(doc, 0, 0, 1, 1); // ids 1..6
    // Clears whatever the setup left in the flag, so the last check shows that AddList itself
    // marks the document.
    doc.SetModifiedFlag(FALSE);

    CQVDrwList list;
    CQVLine* a = new CQVLine;
    CQVLine* b = new CQVLine;
    CQVLine* c = new CQVLine;
    list.AddTail(a);
    list.AddTail(b);
    list.AddTail(c);
    // The result is the number of objects added. With six lines present the next id is 7, so a, b
    // and c get 7, 8 and 9 from head to tail.
    EXPECT_EQ(doc.AddList(&list), 3);
    EXPECT_EQ(a->GetID(), 7);
    EXPECT_EQ(b->GetID(), 8);
    EXPECT_EQ(c->GetID(), 9);
    EXPECT_EQ(doc.NextID(), 10);
    EXPECT_EQ(list.GetCount(), 3); // the caller's list keeps its pointers
    // Six earlier lines plus three. Both lists now hold the same three pointers, but the draw list
    // owns the objects, so the caller must not delete them.
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 9);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), c);
    EXPECT_TRUE(doc.IsModified());
}

TEST(QVDocCore, AddListOfTheDrawListItselfAddsNothing)
{
    // Null means the draw list: appending it to itself would double every
    // object (and free each twice later).
    CQVDoc doc;
    AddTestLine(doc, 0, 0, 1, 1);
    // A result of 0 with the count still at 1 shows that the call was refused, not merely that the
    // id numbering was skipped.
    EXPECT_EQ(doc.AddList(nullptr), 0);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 1);
}

TEST(QVDocCore, NewObjectAndAddObjectTakeTheNextIdAndMarkModified)
{
    CTestDoc doc;
    CQVLine* line = nullptr;
    // NewObject fills in the pointer it is given, and the pointer's declared type decides which
    // class is created. The object is already numbered on return; its coordinates are set
    // afterwards.
    doc.NewObject(line);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetID(), 1);
    EXPECT_TRUE(doc.IsModified());
    line->FromPoint(1, 2);
    line->ToPoint(3, 4);

    doc.SetModifiedFlag(FALSE);
    // AddObject stores a copy, not the argument. The copy keeps the coordinates but takes its own
    // id, 2, so two objects never share id 1.
    CQVLine* copy = doc.AddObject(*line);
    ASSERT_NE(copy, line);
    EXPECT_EQ(copy->GetID(), 2);
    EXPECT_EQ(copy->ToPoint().x, 3.0);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), copy);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.NextID(), 3);
}

TEST(QVDocCore, AddLineScalesBothEndsAndSetsTheImportDefaults)
{
    CTestDoc doc;
    // With a factor of 2 the ends (1,2) and (3,4) become (2,4) and (6,8).
    CQVLine* line = doc.AddLine(1, 2, 3, 4, 0x0000FF, 2.0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->FromPoint().x, 2.0);
    EXPECT_EQ(line->FromPoint().y, 4.0);
    EXPECT_EQ(line->ToPoint().x, 6.0);
    EXPECT_EQ(line->ToPoint().y, 8.0);
    EXPECT_EQ(line->GetID(), 1);
    EXPECT_EQ(line->GetLayerName(), "0");
    EXPECT_EQ(line->GetColor(), 0x0000FFu);
    // The line has the colour passed in but is still marked as coloured by its layer, so a later
    // colour change of layer "0" would replace it.
    EXPECT_TRUE(line->IsColorByLayer());
    WORD s, i;
    line->GetAddStage(&s, &i);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(i, 1);
    line->GetExcStage(&s, &i);
    // 0xFFFF is the largest value a WORD holds. Both words of this stage start there, while the
    // add stage starts at 0 with increment 1.
    EXPECT_EQ(s, 0xFFFF);
    EXPECT_EQ(i, 0xFFFF);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), line);
    EXPECT_FALSE(doc.IsModified()); // importers mark the document themselves
}

TEST(QVDocCore, NodeAndElementCreatorsAddNothing)
{
    CTestDoc doc;
    // The creators hand over objects that the document does not hold, so the test has to free
    // them; unique_ptr does that even if a later assertion ends the test.
    std::unique_ptr<CQVNode> node(doc.NewNode());
    std::unique_ptr<CQVElement> element(doc.NewElement());
    ASSERT_TRUE(node && element);
    // Id 0 marks an object that has not been numbered, since numbering starts at 1. Creating these
    // two uses up no id.
    EXPECT_EQ(node->GetID(), 0);
    EXPECT_EQ(element->GetID(), 0);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 0);
    EXPECT_EQ(doc.NextID(), 1);
}

TEST(QVDocCore, CircleArcAndTextCreatorsScaleOnlyThePosition)
{
    CTestDoc doc;
    // Factor 2 moves the centre from (10,20) to (20,40). The arc's centre and the text position
    // are doubled in the same way.
    CQVCircle* circle = doc.AddCircle(10, 20, 5, 0x0000FF, 2);
    CQVArc* arc = doc.AddArc(1, 2, 3, 0.5, 4.0, 0x00FF00, 2);
    CQVSimpleText* text = doc.AddSimpleText(3, 4, "比例1:100", 0xFF0000, 2);
    ASSERT_TRUE(circle && arc && text);
    EXPECT_EQ(circle->GetCenter().x, 20.0);
    EXPECT_EQ(circle->GetCenter().y, 40.0);
    EXPECT_EQ(circle->GetRadius(), 5.0) << "the radius is not scaled";
    EXPECT_EQ(arc->GetCenter().x, 2.0);
    EXPECT_EQ(arc->GetRadius(), 3.0);
    // Angles pass through unchanged, like the radius.
    EXPECT_EQ(arc->GetStartAngle(), 0.5);
    EXPECT_EQ(arc->GetEndAngle(), 4.0);
    EXPECT_EQ(text->GetPosition().x, 6.0);
    EXPECT_EQ(text->GetPosition().y, 8.0);
    EXPECT_STREQ((const char*)text->GetText(), "比例1:100");
    EXPECT_STREQ(text->GetFontName(), "黑体") << "the document's default face";
    int id = 1;
    // The casts give the braced list a single element type, which the range loop needs. Ids 1, 2
    // and 3 come from one counter shared by all three classes.
    for (CQVDrwGeneral* o : {(CQVDrwGeneral*)circle, (CQVDrwGeneral*)arc, (CQVDrwGeneral*)text})
    {
        EXPECT_EQ(o->GetID(), id++);
        EXPECT_EQ(o->GetLayerName(), "0");
        EXPECT_TRUE(o->IsColorByLayer());
        WORD s, i;
        o->GetAddStage(&s, &i);
        EXPECT_EQ(s, 0);
        EXPECT_EQ(i, 1);
        o->GetExcStage(&s, &i);
        EXPECT_EQ(s, 0xFFFF);
        EXPECT_EQ(i, 0xFFFF);
    }
    EXPECT_EQ(circle->GetColor(), 0x0000FFu);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 3);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), text);
    EXPECT_FALSE(doc.IsModified());
}

TEST(QVDocCore, DeletedObjectsAreSkippedByLookupsUntilCleanedUp)
{
    CQVDoc doc;
    CQVLine* a = AddTestLine(doc, 0, 0, 1, 1);
    CQVLine* b = AddTestLine(doc, 0, 0, 2, 2);
    CQVLine* c = AddTestLine(doc, 0, 0, 3, 3);
    // Delete only marks the object. It stays in the list, so the count below is still 3, but a
    // lookup of its id gives null, just as for an id never used.
    b->Delete();
    EXPECT_EQ(doc.GetObjectByID(a->GetID()), a);
    EXPECT_EQ(doc.GetObjectByID(2), nullptr);
    EXPECT_EQ(doc.GetObjectByID(99), nullptr);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 3);

    // Null stands for the draw list. This step really destroys the marked object, so b must not be
    // used after it.
    EXPECT_EQ(doc.CleanDeletedObjects(nullptr), 1);
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 2);
    EXPECT_EQ(doc.GetDrawList()->GetHead(), a);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), c);
    EXPECT_EQ(doc.CleanDeletedObjects(nullptr), 0);
}

TEST(QVDocCore, CleaningASubListAlsoTakesTheObjectsOutOfTheDrawList)
{
    // The draw list owns every object: one destroyed through another list
    // must not stay behind in it.
    CQVDoc doc;
    CQVLine* a = AddTestLine(doc, 0, 0, 1, 1);
    CQVLine* b = AddTestLine(doc, 0, 0, 2, 2);
    CQVDrwList some;
    some.AddTail(a);
    some.AddTail(b);
    b->Delete();
    // The object leaves both lists but is counted once.
    EXPECT_EQ(doc.CleanDeletedObjects(&some), 1);
    EXPECT_EQ(some.GetCount(), 1);
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 1);
    EXPECT_EQ(doc.GetDrawList()->GetHead(), a);
}

TEST(QVDocCore, DeleteContentsEmptiesObjectsAndLayers)
{
    CQVDoc doc;
    // Gives the document a layer, so the zero at the end shows that one was removed.
    ASSERT_TRUE(doc.OnNewDocument());
    AddTestLine(doc, 0, 0, 1, 1);
    doc.DeleteContents();
    EXPECT_TRUE(doc.GetDrawList()->IsEmpty());
    EXPECT_EQ(doc.GetLayerManager()->GetNumLayers(), 0);
}

TEST(QVDocCore, LayerCallbacksMatchTheExactName)
{
    CQVDoc doc;
    CQVLine* onA = AddTestLine(doc, 0, 0, 1, 0, "A");
    CQVLine* onA2 = AddTestLine(doc, 0, 1, 1, 1, "A");
    // Differs from "A" only in case, to show that the callbacks compare names case-sensitively.
    CQVLine* onLowerA = AddTestLine(doc, 0, 2, 1, 2, "a");
    CQVLine* onB = AddTestLine(doc, 0, 3, 1, 3, "B");
    onA->SetColor((COLORREF)0x000000, TRUE);
    onA2->SetColor((COLORREF)0x00FF00, FALSE); // own colour, not the layer's

    // Only objects coloured by their layer follow the change. onA turns 0x0000FF and keeps its
    // by-layer mark; onA2 keeps 0x00FF00.
    doc.OnLayerColorChanged("A", 0x0000FF);
    EXPECT_EQ(onA->GetColor(), 0x0000FFu);
    EXPECT_TRUE(onA->IsColorByLayer());
    EXPECT_EQ(onA2->GetColor(), 0x00FF00u);
    EXPECT_FALSE(onA2->IsColorByLayer());

    // Visibility, unlike colour, applies to every object on the layer, including one with its own
    // colour.
    doc.OnLayerVisibilityChanged("A", FALSE);
    EXPECT_FALSE(onA->IsVisible());
    EXPECT_FALSE(onA2->IsVisible());
    EXPECT_TRUE(onLowerA->IsVisible());

    onA2->Delete();
    EXPECT_EQ(doc.GetLayerObjectsNum("A"), 1); // live objects only
    EXPECT_EQ(doc.GetLayerObjectsNum("a"), 1);
    EXPECT_EQ(doc.GetLayerObjectsNum("none"), 0);

    // Objects carry the layer's name, so a rename has to rewrite it on each matching object, or
    // they would still refer to "A".
    doc.OnLayerNameChanged("A", "C");
    EXPECT_EQ(onA->GetLayerName(), "C");
    EXPECT_EQ(onLowerA->GetLayerName(), "a");
    EXPECT_EQ(onB->GetLayerName(), "B");
}

TEST(QVDocCore, DrawingBoundsUniteVisibleValidObjectsOnly)
{
    CQVDoc doc;
    tagQVWINDOWRECT out;
    // Odd starting values show what a failed call writes: the coordinates are zeroed, while the
    // size word keeps its 77.
    out.dwSize = 77;
    out.xmin = out.ymin = out.xmax = out.ymax = 5.0;
    EXPECT_FALSE(doc.GetDrawingBoundsRect(&out, nullptr)); // empty document
    EXPECT_EQ(out.xmin, 0.0);
    EXPECT_EQ(out.ymax, 0.0);
    EXPECT_EQ(out.dwSize, 77u); // size word untouched

    CQVLine* a = AddTestLine(doc, 1, 2, 3, 4);
    CQVLine* hidden = AddTestLine(doc, -50, -50, 60, 60);
    CQVLine* elsewhere = AddTestLine(doc, 100, 100, 200, 200);
    // Each of the two lines is left out for a different reason, one by visibility and one by
    // stage. Counting the first would give xmin -50, counting the second xmax 200.
    hidden->SetVisible(FALSE);
    elsewhere->SetStageValid(FALSE);
    ASSERT_TRUE(doc.GetDrawingBoundsRect(&out, nullptr));
    EXPECT_EQ(out.xmin, 1.0);
    EXPECT_EQ(out.ymin, 2.0);
    EXPECT_EQ(out.xmax, 3.0);
    EXPECT_EQ(out.ymax, 4.0);

    // Only objects of other stages visible: nothing to bound.
    a->SetStageValid(FALSE);
    // Set again so that the zero below must come from this call. The coordinates are reset even
    // when the list is not empty but nothing in it qualifies.
    out.xmin = 9;
    EXPECT_FALSE(doc.GetDrawingBoundsRect(&out, nullptr));
    EXPECT_EQ(out.xmin, 0.0);
}

TEST(QVDocCore, BoundaryHousekeepingByClassId)
{
    CQVDoc doc;
    CQVDrwList list;
    // The ids sit on both sides of each edge: 9 and 12 are drawing boundaries but 8 and 13 are
    // not, and 102 and 105 are node boundaries but 101 and 106 are not.
    const int ids[] = {2, 8, 9, 12, 13, 100, 101, 102, 105, 106};
    for (int id : ids)
        list.AddTail(new CStubObject(id, id >= 100));
    doc.AddList(&list);

    // table: class id -> drawing boundary, node boundary
    struct Row { int id; BOOL draw; BOOL node; };
    // Rows are matched to objects by position, so they must stay in the same order as ids above.
    const Row rows[] = {{2, 0, 0},    {8, 0, 0},    {9, 1, 0},   {12, 1, 0}, {13, 0, 0},
                        {100, 0, 0},  {101, 0, 0},  {102, 0, 1}, {105, 0, 1}, {106, 0, 0}};
    POSITION pos = doc.GetDrawList()->GetHeadPosition();
    for (const Row& row : rows)
    {
        CQVDrwGeneral* obj = doc.GetDrawList()->GetNext(pos);
        // Stops the test if the two orders drift apart, since later checks would compare the wrong
        // pairs.
        ASSERT_EQ(obj->GetClassID(), row.id);
        EXPECT_EQ(doc.IsDrawBoundary(obj), row.draw) << row.id;
        EXPECT_EQ(doc.IsNodeBoundary(obj), row.node) << row.id;
    }
    EXPECT_FALSE(doc.IsDrawBoundary(nullptr));

    // The two are classes 102 and 105. They are only marked deleted, so the list keeps all ten
    // objects and can still be walked against the table.
    EXPECT_EQ(doc.DeleteBoundaryOnNodes(nullptr), 2);
    pos = doc.GetDrawList()->GetHeadPosition();
    for (const Row& row : rows)
        EXPECT_EQ(doc.GetDrawList()->GetNext(pos)->IsDeleted(), row.node) << row.id;

    // Drawing objects one way, finite-element objects the other; deleted ones untouched.
    doc.ShowAllOjbects(FALSE, TRUE, nullptr);
    // The earlier walk has used up its position, so each pass starts again from the head.
    pos = doc.GetDrawList()->GetHeadPosition();
    for (const Row& row : rows)
    {
        CQVDrwGeneral* obj = doc.GetDrawList()->GetNext(pos);
        // The first argument, FALSE, goes to drawing objects and the second, TRUE, to
        // finite-element ones: 2 to 13 are hidden, while 100, 101 and 106 are shown.
        if (!obj->IsDeleted())
            EXPECT_EQ(obj->IsVisible(), obj->IsFEMObject() ? TRUE : FALSE) << row.id;
        else
            EXPECT_TRUE(obj->IsVisible()) << row.id;
    }
}

TEST(QVDocCore, AutoDeleteObjectsAreMarkedDeleted)
{
    CQVDoc doc;
    CQVLine* keep = AddTestLine(doc, 0, 0, 1, 1);
    CQVLine* drop1 = AddTestLine(doc, 0, 0, 1, 1);
    CQVLine* drop2 = AddTestLine(doc, 0, 0, 1, 1);
    drop1->SetAutoDelete(TRUE);
    drop2->SetAutoDelete(TRUE);
    // The objects are marked, not destroyed, so drop1 and drop2 can still be read below. Removing
    // them is left to CleanDeletedObjects.
    EXPECT_EQ(doc.DeleteObjectsWithAutoDeleteFlag(nullptr), 2);
    EXPECT_FALSE(keep->IsDeleted());
    EXPECT_TRUE(drop1->IsDeleted());
    EXPECT_TRUE(drop2->IsDeleted());
}

TEST(QVDocCore, SettersCopyTheirRecords)
{
    CQVDoc doc;
    tagQVWINDOWRECT limits;
    limits.dwSize = 0;
    limits.xmax = 100.0;
    doc.SetUserDefinedWindowRect(limits);
    // The record went in with size 0 and comes back with 40, so the setter fills in the size word
    // itself and does not keep the caller's.
    EXPECT_EQ(doc.GetUserDefinedWindowRect().dwSize, 40u);
    EXPECT_EQ(doc.GetUserDefinedWindowRect().xmax, 100.0);

    tagQVGRIDINFO grid;
    grid.bShowGrid = 1;
    grid.dGridX = 2.5;
    doc.SetGridInfo(grid);
    EXPECT_EQ(doc.GetGridInfo().bShowGrid, 1);
    EXPECT_EQ(doc.GetGridInfo().dGridX, 2.5);

    doc.SetOrthoMode(1);
    doc.ShowTip(0);
    EXPECT_TRUE(doc.IsOrthoMode());
    EXPECT_FALSE(doc.IsTipOn());

    CWordArray steps;
    steps.Add(2);
    steps.Add(3);
    doc.SetStepNumberArray(steps);
    // The new array replaces the default single step 1; appending would give three entries.
    ASSERT_EQ(doc.GetStepNumberArray().GetSize(), 2);
    EXPECT_EQ(doc.GetStepNumberArray()[1], 3);

    CQVLayerManager* manager = new CQVLayerManager;
    manager->AddLayer("X", TRUE, 0);
    // Unlike the records above, the manager is not copied. The document keeps this pointer and
    // owns it, so the test does not delete it.
    doc.SetLayerManager(manager);
    EXPECT_EQ(doc.GetLayerManager(), manager);
    doc.SetLayerManager(manager); // the same manager again is kept, not destroyed
    EXPECT_EQ(doc.GetLayerManager()->GetLayer(0)->GetName(), "X");
}

TEST(QVDocCore, WindowBoundMembersDoNothingWithoutTheirWindows)
{
    CQVDoc doc;
    EXPECT_EQ(doc.RegisterCommands(nullptr), -1);
    doc.Prompt(CString("text"));
    // These calls return nothing to check; the test passes if they come back without a window to
    // write to.
    doc.Prompt(40006u);
    doc.SetPromptTextColor(255);
    EXPECT_EQ(doc.GetWorkspaceBar(), nullptr);
    EXPECT_EQ(doc.GetCommandPane(), nullptr);
    EXPECT_EQ(doc.GetPropertyBar(), nullptr);
    EXPECT_EQ(doc.GetMenu(), nullptr);
    EXPECT_EQ(doc.GetMenuID(), 0u);
    EXPECT_EQ(doc.GetDocIconID(), 0u);
    EXPECT_FALSE(doc.CustomizeMenuBar(TRUE, nullptr));
    // With no frame this one still reports success, whereas the menu bar call above reports
    // failure.
    EXPECT_TRUE(doc.CustomizeMainFrame(TRUE, nullptr));
}

TEST(QVDocCore, CompareFileTimeOrdersLastWriteTimes)
{
    // mkdtemp replaces the X's in place, so this must be a writable array, and the paths can be
    // built only after the call.
    char dir[] = "/tmp/qvdoc-timeXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string older = std::string(dir) + "/older";
    const std::string newer = std::string(dir) + "/newer";
    const std::string missing = std::string(dir) + "/missing";
    for (const std::string* p : {&older, &newer})
    {
        FILE* f = std::fopen(p->c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("x", f);
        std::fclose(f);
    }
    // Fixed times are used because two files written one after the other can end up with the same
    // timestamp. The first entry is the access time, the second the modification time.
    struct timespec times[2] = {{1000, 0}, {1000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, older.c_str(), times, 0), 0);
    times[0].tv_sec = times[1].tv_sec = 2000;
    ASSERT_EQ(utimensat(AT_FDCWD, newer.c_str(), times, 0), 0);

    CQVDoc doc;
    EXPECT_EQ(doc.QVCompareFileTime(older.c_str(), newer.c_str()), -1);
    EXPECT_EQ(doc.QVCompareFileTime(newer.c_str(), older.c_str()), 1);
    EXPECT_EQ(doc.QVCompareFileTime(older.c_str(), older.c_str()), 0);
    // A missing file ranks as older than an existing one, in whichever position it is passed.
    EXPECT_EQ(doc.QVCompareFileTime(missing.c_str(), older.c_str()), -1);
    EXPECT_EQ(doc.QVCompareFileTime(older.c_str(), missing.c_str()), 1);

    // rmdir removes only an empty directory, so both files have to go first.
    std::remove(older.c_str());
    std::remove(newer.c_str());
    rmdir(dir);
}
