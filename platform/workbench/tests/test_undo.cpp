// Undo and redo from whole-document snapshots: at most ten earlier states
// besides the current one, a new snapshot clears redo, and undo restores the
// document exactly (its archive is byte for byte the one before the change).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "VorlaneTestUtil.h"

namespace
{
class CTestDoc : public CQVDoc
{
public:
    int UndoCount() const { return m_UndoList.GetCount(); }
    int RedoCount() const { return m_RedoList.GetCount(); }
    void Hold(LONG n) { m_iCheckPointHold = n; }
};

// A module's document with data of its own after the platform's part: the
// snapshots must hold it too, through the virtual Serialize.
class CModuleDoc : public CQVDoc
{
public:
    int m_value = 0;
    void Serialize(CArchive& ar) override
    {
        CQVDoc::Serialize(ar);
        if (ar.IsStoring())
            ar << (LONG)m_value;
        else
        {
            LONG v = 0;
            ar >> v;
            m_value = v;
        }
    }
    void DeleteContents() override
    {
        m_value = -1;
        CQVDoc::DeleteContents();
    }
};

using qvtest::ArchiveOf;

using qvtest::AddTestLine;

double FirstLineX(CQVDoc& doc)
{
    return static_cast<CQVLine*>(doc.GetDrawList()->GetHead())->ToPoint().x;
}
} // namespace

TEST(QVUndo, NewDocumentAndOneCommandUndoAndRedo)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string empty = ArchiveOf(doc);
    AddTestLine(doc, 0, 0, 1, 1);
    doc.TakeUndoSnapshot();
    const std::string oneLine = ArchiveOf(doc);
    ASSERT_TRUE(doc.CanUndoSnapshot());
    EXPECT_FALSE(doc.CanRedoSnapshot());

    doc.UndoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), empty);
    EXPECT_TRUE(doc.GetDrawList()->IsEmpty());
    EXPECT_FALSE(doc.CanUndoSnapshot());
    EXPECT_TRUE(doc.CanRedoSnapshot());

    doc.UndoSnapshot(); // one snapshot left: nothing happens
    EXPECT_EQ(ArchiveOf(doc), empty);
    EXPECT_EQ(doc.UndoCount(), 1);

    doc.RedoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), oneLine);
    EXPECT_FALSE(doc.CanRedoSnapshot());
    doc.RedoSnapshot(); // nothing to redo
    EXPECT_EQ(ArchiveOf(doc), oneLine);
}

TEST(QVUndo, TenEarlierStatesAreKeptAndTheEleventhDropsTheOldest)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument()); // state 0: empty
    CQVLine* line = AddTestLine(doc, 0, 0, 1, 0);
    doc.TakeUndoSnapshot(); // state 1: x = 1
    for (int i = 2; i <= 11; ++i)
    {
        line = static_cast<CQVLine*>(doc.GetDrawList()->GetHead());
        line->ToPoint(i, 0);
        doc.TakeUndoSnapshot(); // state i: x = i
        EXPECT_EQ(doc.UndoCount(), i < 11 ? i + 1 : 11); // states 0..i, at most 11
    }
    EXPECT_EQ(doc.UndoCount(), 11); // states 1..11: state 0 fell off

    int undos = 0;
    while (doc.CanUndoSnapshot())
    {
        doc.UndoSnapshot();
        ++undos;
    }
    EXPECT_EQ(undos, 10);
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 1);
    EXPECT_EQ(FirstLineX(doc), 1.0); // the oldest kept is state 1, not the empty model
    EXPECT_EQ(doc.RedoCount(), 10);

    // Redo all the way back keeps the list bounded too.
    while (doc.CanRedoSnapshot())
        doc.RedoSnapshot();
    EXPECT_EQ(FirstLineX(doc), 11.0);
    EXPECT_EQ(doc.UndoCount(), 11);
}

TEST(QVUndo, ANewSnapshotClearsRedo)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    AddTestLine(doc, 0, 0, 1, 0);
    doc.TakeUndoSnapshot();
    AddTestLine(doc, 0, 0, 2, 0);
    doc.TakeUndoSnapshot();
    doc.UndoSnapshot();
    ASSERT_TRUE(doc.CanRedoSnapshot());

    AddTestLine(doc, 0, 0, 3, 0);
    doc.TakeUndoSnapshot();
    EXPECT_FALSE(doc.CanRedoSnapshot());
    EXPECT_EQ(doc.RedoCount(), 0);
}

// A command that changed nothing must not cost the user the steps he undid
// (Esc of a line command after three undos), nor push a real state off.
TEST(QVUndo, AnUnchangedStateKeepsRedoAndAChangedOneEmptiesIt)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    for (int i = 1; i <= 3; ++i)
    {
        AddTestLine(doc, 0, 0, i, 0);
        doc.TakeUndoSnapshot();
    }
    for (int i = 0; i < 3; ++i)
        doc.UndoSnapshot();
    ASSERT_EQ(doc.RedoCount(), 3);
    const int undos = doc.UndoCount();

    EXPECT_FALSE(doc.TakeChangedUndoSnapshot());
    EXPECT_EQ(doc.RedoCount(), 3);
    EXPECT_EQ(doc.UndoCount(), undos);

    AddTestLine(doc, 0, 0, 9, 0);
    EXPECT_TRUE(doc.TakeChangedUndoSnapshot());
    EXPECT_EQ(doc.RedoCount(), 0);
    EXPECT_EQ(doc.UndoCount(), undos + 1);

    doc.Hold(1);
    AddTestLine(doc, 0, 0, 10, 0);
    EXPECT_FALSE(doc.TakeChangedUndoSnapshot()); // held: skipped as before
    EXPECT_EQ(doc.UndoCount(), undos + 1);
}

TEST(QVUndo, UndoRestoresTheDocumentExactly)
{
    // Each change after a snapshot of the same starting document; undo must
    // give back the starting archive byte for byte, and redo the changed one.
    struct Case
    {
        const char* name;
        std::function<void(CTestDoc&)> change;
    };
    const std::vector<Case> cases = {
        {"delete", [](CTestDoc& d) { d.GetDrawList()->GetHead()->Delete(); }},
        {"move",
         [](CTestDoc& d) { d.GetDrawList()->GetTail()->Move(QVPoint2<double>(0, 0), QVPoint2<double>(5, 7)); }},
        {"layer change",
         [](CTestDoc& d)
         {
             d.GetLayerManager()->AddLayer("walls", FALSE, 0x00FF00);
             d.GetLayerManager()->GetLayer(0)->SetColor(0x0000FF);
             d.OnLayerNameChanged("0", "walls");
             d.SetCurLayer(1);
         }},
        {"stage change",
         [](CTestDoc& d)
         {
             CWordArray steps;
             steps.Add(1);
             steps.Add(3);
             d.SetStepNumberArray(steps);
             d.SetCurStage((WORD)1, (WORD)2);
             d.GetDrawList()->GetHead()->SetExcStage(1, 2);
         }},
        {"settings", [](CTestDoc& d)
         {
             tagQVGRIDINFO grid = d.GetGridInfo();
             grid.bShowGrid = 1;
             grid.dGridX = 2.5;
             d.SetGridInfo(grid);
         }},
    };

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        AddTestLine(doc, 0, 0, 10, 0);
        AddTestLine(doc, 0, 5, 10, 5);
        doc.TakeUndoSnapshot();
        const std::string before = ArchiveOf(doc);

        c.change(doc);
        doc.TakeUndoSnapshot();
        const std::string after = ArchiveOf(doc);
        ASSERT_NE(after, before);

        doc.UndoSnapshot();
        EXPECT_EQ(ArchiveOf(doc), before);
        doc.RedoSnapshot();
        EXPECT_EQ(ArchiveOf(doc), after);
    }
}

TEST(QVUndo, AnUnpurgedDeletionIsGoneAfterTheSnapshotAndUndoRevivesIt)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CQVLine* line = AddTestLine(doc, 0, 0, 1, 1);
    const int id = line->GetID();
    doc.TakeUndoSnapshot();
    line->Delete();
    doc.TakeUndoSnapshot(); // purges the marked object
    EXPECT_TRUE(doc.GetDrawList()->IsEmpty());

    doc.UndoSnapshot();
    CQVDrwGeneral* back = doc.GetObjectByID(id);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->IsDeleted());
}

TEST(QVUndo, SnapshotsAreSkippedWhileHeld)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.Hold(1);
    AddTestLine(doc, 0, 0, 1, 1);
    doc.TakeUndoSnapshot();
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.Hold(0);
    doc.TakeUndoSnapshot();
    EXPECT_EQ(doc.UndoCount(), 2);
}

TEST(QVUndo, ADerivedDocumentsOwnDataIsInEverySnapshot)
{
    CModuleDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.m_value = 5;
    doc.TakeUndoSnapshot();
    doc.m_value = 6;
    doc.TakeUndoSnapshot();
    doc.UndoSnapshot();
    EXPECT_EQ(doc.m_value, 5);
    doc.RedoSnapshot();
    EXPECT_EQ(doc.m_value, 6);
}

// A batch (a played command file) is one undo step: its snapshots are noted
// as due and taken once at its outermost end, or just before an undo or
// redo inside it, so the state undo goes back to is a recorded one.
TEST(QVUndo, ABatchIsOneStepTakenAtItsEndOrBeforeAnUndo)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    const std::string before = ArchiveOf(doc);

    doc.BeginSnapshotBatch();
    doc.BeginSnapshotBatch(); // nested: only the outermost end counts
    for (int i = 1; i <= 5; ++i)
    {
        AddTestLine(doc, 0, 0, i, 0);
        doc.TakeChangedUndoSnapshot();
        EXPECT_EQ(doc.UndoCount(), 1) << "nothing serialised inside the batch";
        EXPECT_TRUE(doc.IsSnapshotDue());
        EXPECT_TRUE(doc.CanUndoSnapshot()) << "the due state counts";
    }
    doc.EndSnapshotBatch();
    EXPECT_EQ(doc.UndoCount(), 1);
    doc.EndSnapshotBatch();
    EXPECT_EQ(doc.UndoCount(), 2);
    EXPECT_FALSE(doc.IsSnapshotDue());
    const std::string five = ArchiveOf(doc);
    doc.UndoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), before);
    doc.RedoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), five);

    // An undo inside a batch takes the due state first, then goes back from it.
    doc.BeginSnapshotBatch();
    AddTestLine(doc, 0, 0, 6, 0);
    doc.TakeUndoSnapshot();
    const std::string six = ArchiveOf(doc);
    EXPECT_FALSE(doc.CanRedoSnapshot()) << "the due state would clear redo";
    doc.UndoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), five);
    EXPECT_TRUE(doc.CanRedoSnapshot());
    doc.RedoSnapshot();
    EXPECT_EQ(ArchiveOf(doc), six);
    doc.EndSnapshotBatch(); // nothing due any more: nothing taken
    EXPECT_EQ(doc.UndoCount(), 3); // before, five, six

    // A batch whose commands changed nothing keeps the redo steps.
    doc.UndoSnapshot();
    ASSERT_EQ(doc.RedoCount(), 1);
    doc.BeginSnapshotBatch();
    doc.TakeChangedUndoSnapshot();
    doc.EndSnapshotBatch();
    EXPECT_EQ(doc.RedoCount(), 1);
    EXPECT_EQ(ArchiveOf(doc), five);
}
