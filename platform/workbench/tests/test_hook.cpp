// The object-change hook and property changes: the hook is asked with its
// code and objects, a refusing document (as a module's would) cancels each
// kind of change and leaves the model as it was, new objects take the
// current properties, and tagQVDRAWITEM changes apply its masked fields.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "VorlaneTestUtil.h"

namespace
{
// The pointers are kept for comparison by address only. For a trim, other is really the address of
// a list, so it must not be used as an object.
struct HookCall
{
    int code;
    CQVDrwGeneral* obj;
    CQVDrwGeneral* other;
};

// A module's document: records every question and refuses the codes it is told to.
class CVetoDoc : public CQVDoc
{
public:
    std::vector<HookCall> calls;
    std::set<int> refused;
    // Counts calls of AdjustProperty, which shows whether a change got as far as the adjustment.
    int adjusted = 0;
    // Records the question before answering it, so refused changes appear in calls as well.
    BOOL OnObjectChanged(int code, CQVDrwGeneral* obj, CQVDrwGeneral* other) override
    {
        calls.push_back({code, obj, other});
        return refused.count(code) ? FALSE : TRUE;
    }
    void AdjustProperty(CQVDrwGeneral*) override { ++adjusted; }
};

// A module's document that leaves locked objects unchanged.
class CLockRespectingDoc : public CQVDoc
{
public:
    using CQVDoc::ModifyObjects;
    // The override would hide the list form of the base class, hence the using declaration. The
    // list form reaches this one through the virtual call, so the lock is respected for lists too.
    BOOL ModifyObjects(const tagQVDRAWITEM& item, CQVDrwGeneral* obj) override
    {
        if (obj->GetLock())
            return FALSE;
        return CQVDoc::ModifyObjects(item, obj);
    }
};

using qvtest::AddTestLine;

// The model as stored: every live object's archive form, in list order.
std::string ModelOf(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        POSITION pos = doc.GetDrawList()->GetHeadPosition();
        while (pos)
        {
            CQVDrwGeneral* obj = doc.GetDrawList()->GetNext(pos);
            // Deleted objects stay in the list and are only marked. Skipping them makes a
            // cancelled copy leave the same bytes as if it had never been made.
            if (!obj->IsDeleted())
                ar.WriteObject(obj);
        }
        // Closing flushes the archive's buffer into the file, which must happen before the bytes
        // are read.
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(file.GetBuffer()), file.GetLength());
}

// Appends a new object made by an operation, as the commands do, under the next id.
CQVDrwGeneral* Append(CQVDoc& doc, CQVDrwGeneral* obj)
{
    // The list only carries the object into the document. The caller goes on using the same
    // pointer after the list is gone, for example to delete the object on a refusal.
    CQVDrwList one;
    one.AddTail(obj);
    doc.AddList(&one);
    return obj;
}
} // namespace

TEST(QVDocHook, ThePlatformDocumentAllowsEveryChange)
{
    CQVDoc doc;
    CQVLine* line = AddTestLine(doc, 0, 0, 1, 1);
    // Counts through the codes as integers, so it covers whatever lies from OC_DELETE to OC_ADD.
    for (int code = OC_DELETE; code <= OC_ADD; ++code)
        EXPECT_TRUE(doc.OnObjectChanged(code, line, nullptr)) << code;
}

TEST(QVDocHook, ARefusalCancelsEachKindOfChange)
{
    // Each change done the way the commands do it: ask the hook (before or
    // after, with the objects of its code) and take back what a refusal
    // cancels. Accepted, the model changes; refused, it is as it was.
    struct Case
    {
        const char* name;
        int code;
        // Performs the change and reports through the last two arguments which objects it named to
        // the hook. Where other is left alone, the hook is expected to have been given null.
        std::function<void(CVetoDoc&, CQVLine* a, CQVLine* b, CQVDrwGeneral** asked, CQVDrwGeneral** other)> run;
    };
    const std::vector<Case> cases = {
        {"erase", OC_DELETE,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             *asked = a;
             // Asked beforehand, so a refusal has nothing to take back.
             if (d.OnObjectChanged(OC_DELETE, a, nullptr))
                 a->Delete();
         }},
        {"move", OC_MOVE,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             *asked = a;
             if (d.OnObjectChanged(OC_MOVE, a, nullptr))
                 a->Move(QVPoint2<double>(0, 0), QVPoint2<double>(3, 4));
         }},
        {"copy", OC_COPY,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral** other) {
             // The hook is given both source and copy, so the copy must exist before the question;
             // a refusal then deletes it.
             CQVLine* copy = d.AddObject(*a);
             *asked = a;
             *other = copy;
             if (!d.OnObjectChanged(OC_COPY, a, copy))
                 copy->Delete();
         }},
        {"mirror", OC_MIRROR,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral** other) {
             // The axis is the horizontal line y = 20, so a, from (0,0) to (10,0), is mirrored to
             // y = 40.
             CQVDrwGeneral* mirrored = Append(d, a->Mirror(QVPoint2<double>(0, 20), QVPoint2<double>(1, 20)));
             *asked = a;
             *other = mirrored;
             if (d.OnObjectChanged(OC_MIRROR, a, mirrored))
                 a->Delete(); // a mirror that replaces its source
             else
                 mirrored->Delete();
         }},
        {"offset", OC_OFFSET,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral** other) {
             CQVDrwGeneral* offset = Append(d, a->Offset(2.0, QVPoint2<double>(5, 9)));
             *asked = a;
             *other = offset;
             if (!d.OnObjectChanged(OC_OFFSET, a, offset))
                 offset->Delete();
         }},
        {"trim", OC_TRIM,
         [](CVetoDoc& d, CQVLine* a, CQVLine* b, CQVDrwGeneral** asked, CQVDrwGeneral** other) {
             // Line b runs along x = 5 and crosses a at (5,0); the pick point (8,0) lies to the
             // right of that crossing.
             CQVDrwList cutters;
             cutters.AddTail(b);
             std::unique_ptr<CQVDrwList> pieces(a->Trim(&cutters, QVPoint2<double>(8, 0), d.GetDrawSetting()));
             ASSERT_NE(pieces, nullptr);
             CQVDrwList added;
             POSITION pos = pieces->GetHeadPosition();
             while (pos)
             {
                 // The pieces belong to the caller. AddObject puts a copy of each into the
                 // document, so the piece itself is freed at the end of the round.
                 std::unique_ptr<CQVDrwGeneral> piece(pieces->GetNext(pos));
                 added.AddTail(d.AddObject(*piece));
             }
             *asked = a;
             *other = reinterpret_cast<CQVDrwGeneral*>(&added);
             // A trim can give several pieces, so the list's address is passed in place of a
             // second object.
             if (!d.OnObjectChanged(OC_TRIM, a, reinterpret_cast<CQVDrwGeneral*>(&added)))
             {
                 // Trim has already marked the source as deleted, so a refusal must revive it
                 // besides deleting the new pieces. Doing just one of the two would leave the
                 // model changed.
                 a->Revive();
                 POSITION p = added.GetHeadPosition();
                 while (p)
                     added.GetNext(p)->Delete();
             }
         }},
        {"extend", OC_EXTEND,
         [](CVetoDoc& d, CQVLine*, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             // the short line c (2,-3)-(2,-1) grows up to line a
             CQVLine* c = static_cast<CQVLine*>(d.GetDrawList()->GetTail());
             // Relies on the order in which the lines were added: a is the head and the short line
             // the tail. Extend is called on the boundary, with the line to be lengthened as its
             // argument. The short line stands at x = 2 and meets a at (2,0).
             CQVLine* boundary = static_cast<CQVLine*>(d.GetDrawList()->GetHead());
             *asked = c;
             if (d.OnObjectChanged(OC_EXTEND, c, nullptr))
                 boundary->Extend(c);
         }},
        {"excavate", OC_EXCAVATE,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             *asked = a;
             // The stage is read from the document, so the object is excavated in whichever stage
             // is current.
             WORD s, i;
             d.GetCurStage(&s, &i);
             if (d.OnObjectChanged(OC_EXCAVATE, a, nullptr))
                 a->SetExcStage(s, i);
         }},
        {"hide", OC_HIDE,
         [](CVetoDoc& d, CQVLine* a, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             *asked = a;
             if (d.OnObjectChanged(OC_HIDE, a, nullptr))
                 a->SetVisible(FALSE);
         }},
        {"unhide", OC_UNHIDE,
         [](CVetoDoc& d, CQVLine*, CQVLine* b, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             *asked = b; // b starts hidden
             if (d.OnObjectChanged(OC_UNHIDE, b, nullptr))
                 b->SetVisible(TRUE);
         }},
        {"add", OC_ADD,
         [](CVetoDoc& d, CQVLine*, CQVLine*, CQVDrwGeneral** asked, CQVDrwGeneral**) {
             CQVLine* line = nullptr;
             d.NewObject(line);
             line->FromPoint(1, 1);
             line->ToPoint(2, 2);
             // Properties are assigned before the question, so the hook sees the finished object.
             // AssignProperty asks nothing itself, which keeps the count at one question.
             d.AssignProperty(line);
             *asked = line;
             if (!d.OnObjectChanged(OC_ADD, line, nullptr))
                 line->Delete();
         }},
    };

    for (const Case& c : cases)
    {
        for (bool refuse : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (refuse ? " refused" : " allowed"));
            // A fresh document for each run, so neither refused codes nor earlier changes carry
            // over.
            CVetoDoc doc;
            ASSERT_TRUE(doc.OnNewDocument());
            // The change functions depend on these positions and on this order: a first, b
            // crossing it, the short line last.
            CQVLine* a = AddTestLine(doc, 0, 0, 10, 0);
            CQVLine* b = AddTestLine(doc, 5, -5, 5, 5);
            AddTestLine(doc, 2, -3, 2, -1);
            if (c.code == OC_UNHIDE)
                b->SetVisible(FALSE);
            if (refuse)
                doc.refused.insert(c.code);
            // Taken after the setup, including the hiding of b, so that only the change itself can
            // make a difference.
            const std::string before = ModelOf(doc);

            CQVDrwGeneral* asked = nullptr;
            CQVDrwGeneral* other = nullptr;
            c.run(doc, a, b, &asked, &other);

            // Exactly one question per change. The check is fatal because calls[0] is read next.
            ASSERT_EQ(doc.calls.size(), 1u);
            EXPECT_EQ(doc.calls[0].code, c.code);
            EXPECT_EQ(doc.calls[0].obj, asked);
            EXPECT_EQ(doc.calls[0].other, other);
            if (refuse)
                EXPECT_EQ(ModelOf(doc), before);
            else
                EXPECT_NE(ModelOf(doc), before);
        }
    }
}

TEST(QVDocHook, PropertyChangeAsksTheHookAndARefusalSkipsTheAdjustment)
{
    CVetoDoc doc;
    CQVLine* a = AddTestLine(doc, 0, 0, 1, 0);
    CQVLine* b = AddTestLine(doc, 0, 1, 1, 1);
    // The type is set before the hook hears of it: OnPropertyChanged reports a change that has
    // already been made.
    a->SetType(5);

    doc.OnPropertyChanged(a, TRUE);
    ASSERT_EQ(doc.calls.size(), 1u);
    EXPECT_EQ(doc.calls[0].code, OC_PROPERTY);
    EXPECT_EQ(doc.calls[0].obj, a);
    EXPECT_EQ(doc.calls[0].other, nullptr);
    EXPECT_EQ(doc.adjusted, 1);

    CQVDrwList both;
    both.AddTail(a);
    both.AddTail(b);
    doc.refused.insert(OC_PROPERTY);
    doc.OnPropertyChanged(&both, TRUE);
    // One call from before plus one for each of the two listed objects, in list order. A refusal
    // for a doesn't keep b from being asked.
    ASSERT_EQ(doc.calls.size(), 3u);
    EXPECT_EQ(doc.calls[1].obj, a);
    EXPECT_EQ(doc.calls[2].obj, b);
    EXPECT_EQ(doc.adjusted, 1); // refused: no adjustment
    EXPECT_EQ(a->GetType(), 5); // the change itself stays
}

TEST(QVDocHook, NewObjectsTakeTheCurrentProperties)
{
    CVetoDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.GetLayerManager()->AddLayer("walls", TRUE, 0x00FF00);
    // The layer just added has index 1, so new objects should get the name walls.
    doc.SetCurLayer(1);
    doc.SetCurColor(0x0000FF);
    doc.SetCurType(3);
    CWordArray steps;
    steps.Add(1);
    steps.Add(2);
    doc.SetStepNumberArray(steps);
    doc.SetCurStage((WORD)1, (WORD)2);

    CQVLine line;
    line.SetLayerName("kept");
    // Starts with the by-layer flag off, so finding it on below proves that AssignProperty set it.
    line.SetColor((COLORREF)0, FALSE);
    doc.AssignProperty(&line);
    EXPECT_EQ(line.GetLayerName(), "walls");
    // The color is the document's current one, not the 0x00FF00 of the layer, although the
    // by-layer flag is on.
    EXPECT_EQ(line.GetColor(), 0x0000FFu);
    EXPECT_TRUE(line.IsColorByLayer());
    EXPECT_EQ(line.GetType(), 3);
    WORD s, i;
    line.GetAddStage(&s, &i);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(i, 2);
    EXPECT_EQ(doc.adjusted, 1);
    EXPECT_TRUE(doc.calls.empty()); // no question to the hook

    doc.SetCurLayer(7); // no such layer: the object keeps its layer
    // Set again because the first assignment had replaced it with walls.
    line.SetLayerName("kept");
    doc.AssignProperty(&line);
    EXPECT_EQ(line.GetLayerName(), "kept");
}

TEST(QVDocHook, ModifyObjectsAppliesTheMaskedFields)
{
    CQVDoc doc;
    CQVLine* line = AddTestLine(doc, 0, 0, 1, 0);
    line->SetColor((COLORREF)0, FALSE);

    tagQVDRAWITEM item;
    // The mask alone decides what is applied. Name and type are filled in here, yet must have no
    // effect.
    item.dwMask = 0;
    item.strName = "n";
    item.nType = 9;
    EXPECT_TRUE(doc.ModifyObjects(item, line)); // mask 0: nothing changes
    EXPECT_EQ(line->GetName(), "");
    EXPECT_EQ(line->GetType(), 0);

    item.dwMask = DI_NAME | DI_HIGHLIGHT | DI_COLOR | DI_TYPE | DI_VISIBLE | DI_LAYER | DI_STIPPLE | DI_THICKNESS |
                  DI_ADDSTAGE | DI_EXCSTAGE | DI_FILTER | DI_FILLMODE;
    item.bHighlight = 1;
    // Index 1 is green, which a COLORREF keeps in its middle byte: 0x00FF00. Red and blue are not
    // set here, so the result relies on them being 0 in a new item.
    item.fColor[1] = 1.0f;
    item.bVisible = 0;
    item.strLayerName = "L";
    item.nStippleFactor = 3;
    item.wStipplePattern = 0x0F0F;
    item.fThickness = 2.5f;
    item.wAddStage = 1;
    item.wAddIncrement = 2;
    item.wExcStage = 3;
    item.wExcIncrement = 1;
    item.bFilter = 1;
    item.nFillMode = 4;
    EXPECT_TRUE(doc.ModifyObjects(item, line));
    EXPECT_EQ(line->GetName(), "n");
    EXPECT_TRUE(line->IsHighlighted());
    EXPECT_EQ(line->GetColor(), 0x00FF00u);
    // Applying a color also turns the by-layer flag on, which was switched off at the start.
    EXPECT_TRUE(line->IsColorByLayer());
    EXPECT_EQ(line->GetType(), 9);
    EXPECT_FALSE(line->IsVisible());
    EXPECT_EQ(line->GetLayerName(), "L");
    int factor;
    WORD pattern;
    line->GetLineStipple(&factor, &pattern);
    EXPECT_EQ(factor, 3);
    EXPECT_EQ(pattern, 0x0F0F);
    EXPECT_EQ(line->GetThickness(), 2.5f);
    WORD s, i;
    line->GetAddStage(&s, &i);
    EXPECT_EQ(s, 1);
    EXPECT_EQ(i, 2);
    line->GetExcStage(&s, &i);
    EXPECT_EQ(s, 3);
    EXPECT_EQ(i, 1);
    EXPECT_TRUE(line->IsFiltered());
    EXPECT_EQ(line->GetFillMode(), 4);
}

TEST(QVDocHook, ModifyObjectsOnAListReportsPartialSuccess)
{
    CLockRespectingDoc doc;
    CQVLine* a = AddTestLine(doc, 0, 0, 1, 0);
    CQVLine* b = AddTestLine(doc, 0, 1, 1, 1);
    b->Lock();
    tagQVDRAWITEM item;
    item.dwMask = DI_TYPE;
    item.nType = 4;

    CQVDrwList both;
    both.AddTail(a);
    both.AddTail(b);
    // TRUE means that at least one object was changed, not all of them: a takes type 4, while b is
    // locked and keeps 0.
    EXPECT_TRUE(doc.ModifyObjects(item, &both)); // one of two through the derived one-object form
    EXPECT_EQ(a->GetType(), 4);
    EXPECT_EQ(b->GetType(), 0);

    CQVDrwList lockedOnly;
    lockedOnly.AddTail(b);
    EXPECT_FALSE(doc.ModifyObjects(item, &lockedOnly));
    CQVDrwList empty;
    // An empty list changes nothing and so reports FALSE, the same as a list of locked objects.
    EXPECT_FALSE(doc.ModifyObjects(item, &empty));
}
