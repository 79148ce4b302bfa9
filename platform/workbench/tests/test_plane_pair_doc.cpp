// Planes and line pairs inside a document: they take their curves back after
// every read (open, undo, redo, .pre import) without a view, an import into a
// document that holds objects binds them to their own imported curves, ids the
// document does not know are skipped, and the curves' lock counts stay right
// through delete, revive and copies.
#include <gtest/gtest.h>

#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVLine.h"
#include "QVLinePair.h"
#include "QVPlane.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// A line that shows its lock count (the base answers only locked or not).
// It stores and copies as a CQVLine.
class CountedLine : public CQVLine
{
public:
    int Count() const { return m_iLock; }
};

CountedLine* AddLine(CQVDoc& doc, double x1, double y1, double x2, double y2)
{
    CountedLine* p = nullptr;
    doc.NewObject(p);
    p->FromPoint(x1, y1);
    p->ToPoint(x2, y2);
    p->SetLayerName("0");
    p->SetAddStage(0, 1);
    return p;
}

// A document of a 10 x 10 square (lines 1-4), a plane over it (5) and a pair
// of its bottom and top sides (6), entered as the commands enter them: the
// plane and the pair lock their curves once.
struct SquareModel
{
    CountedLine* side[4];
    CQVPlane* plane;
    CQVLinePair* pair;

    explicit SquareModel(CQVDoc& doc, double x0 = 0.0)
    {
        side[0] = AddLine(doc, x0, 0, x0 + 10, 0);
        side[1] = AddLine(doc, x0 + 10, 10, x0 + 10, 0); // against the ring's direction
        side[2] = AddLine(doc, x0 + 10, 10, x0, 10);
        side[3] = AddLine(doc, x0, 0, x0, 10);
        doc.NewObject(plane);
        for (CountedLine* l : side)
            plane->GetOuterBoundary().AddTail(l);
        plane->LockObjects(TRUE);
        doc.NewObject(pair);
        pair->SetObject1(side[0]);
        pair->SetObject2(side[2]);
        pair->LockObjects(TRUE);
    }
};

std::vector<BYTE> Store(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
    }
    return std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

void Load(CQVDoc& doc, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
}

CQVDrwGeneral* At(CQVDoc& doc, int i)
{
    return doc.GetDrawList()->GetAt(doc.GetDrawList()->FindIndex(i));
}
CQVPlane* PlaneAt(CQVDoc& doc, int i) { return DYNAMIC_DOWNCAST(CQVPlane, At(doc, i)); }
CQVLinePair* PairAt(CQVDoc& doc, int i) { return DYNAMIC_DOWNCAST(CQVLinePair, At(doc, i)); }

std::vector<CQVDrwGeneral*> Outer(CQVPlane* plane)
{
    std::vector<CQVDrwGeneral*> out;
    CQVDrwList& l = plane->GetOuterBoundary();
    for (POSITION pos = l.GetHeadPosition(); pos;)
        out.push_back(l.GetNext(pos));
    return out;
}

// The plane at index iPlane binds the four lines from index iFirst on, and
// the pair after it the first and third of them, with its segment between
// their mid points.
void ExpectBound(CQVDoc& doc, int iFirst, int iPlane, double x0)
{
    CQVPlane* plane = PlaneAt(doc, iPlane);
    CQVLinePair* pair = PairAt(doc, iPlane + 1);
    ASSERT_NE(plane, nullptr);
    ASSERT_NE(pair, nullptr);
    const std::vector<CQVDrwGeneral*> outer = Outer(plane);
    ASSERT_EQ(outer.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(outer[k], At(doc, iFirst + k)) << k;
    EXPECT_EQ(pair->GetObject1(), outer[0]);
    EXPECT_EQ(pair->GetObject2(), outer[2]);
    EXPECT_EQ(pair->GetSegmentStart().x, x0 + 5.0);
    EXPECT_EQ(pair->GetSegmentStart().y, 0.0);
    EXPECT_EQ(pair->GetSegmentEnd().y, 10.0);

    // the plane answers hits from the polygons of its last draw
    CQVPointArray unused;
    plane->ConvertToPoints(unused, 0);
    const tagQVDRAWSETTING& s = doc.GetDrawSetting();
    EXPECT_TRUE(plane->IsPointOn(s, QVPoint2<double>(x0 + 5, 5)));
    EXPECT_FALSE(plane->IsPointOn(s, QVPoint2<double>(x0 + 15, 5)));
    EXPECT_TRUE(pair->IsPointOn(s, QVPoint2<double>(x0 + 5, 5)));
    EXPECT_FALSE(pair->IsPointOn(s, QVPoint2<double>(0, -5))); // not at the origin
}

} // namespace

TEST(PlaneAndPairInDocument, EveryReadBindsTheCurvesWithoutAView)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SquareModel m(doc);
    const std::vector<BYTE> stored = Store(doc);

    // open
    CQVDoc opened;
    ASSERT_TRUE(opened.OnNewDocument());
    Load(opened, stored);
    EXPECT_EQ(Store(opened), stored); // before a hit test computes the box
    ExpectBound(opened, 0, 4, 0.0);

    // undo and redo load snapshots
    doc.TakeUndoSnapshot();
    AddLine(doc, 50, 50, 60, 60);
    doc.TakeUndoSnapshot();
    doc.UndoSnapshot();
    ExpectBound(doc, 0, 4, 0.0);
    doc.RedoSnapshot();
    ExpectBound(doc, 0, 4, 0.0);
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 7);

    opened.DeleteContents();
    doc.DeleteContents();
}

// The imported objects get fresh ids; the plane's and the pair's stored ids
// follow them, so they bind their own imported curves and not the document's
// objects that had those ids before.
TEST(PlaneAndPairInDocument, PreImportIntoADocumentWithObjectsBindsTheImportedCurves)
{
    char tmpl[] = "/tmp/qv_plane_XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string file = std::string(tmpl) + "/square.pre";

    CQVDoc source;
    ASSERT_TRUE(source.OnNewDocument());
    SquareModel m(source, 100.0);
    ASSERT_TRUE(QVExportPreFile(&source, file.c_str()));

    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SquareModel own(doc); // ids 1 to 6, the same as the file's
    ASSERT_TRUE(QVImportPreFile(&doc, file.c_str()));
    ASSERT_EQ(doc.GetDrawList()->GetCount(), 12);

    ExpectBound(doc, 0, 4, 0.0);   // the document's own, untouched
    ExpectBound(doc, 6, 10, 100.0); // the imported ones, on their own curves
    CQVPlane* imported = PlaneAt(doc, 10);
    ASSERT_EQ(imported->GetOuterIDs().GetSize(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(imported->GetOuterIDs()[k], 7 + k);
    EXPECT_EQ(PairAt(doc, 11)->GetID1(), 7);
    EXPECT_EQ(PairAt(doc, 11)->GetID2(), 9);

    doc.DeleteContents();
    source.DeleteContents();
    std::system((std::string("rm -rf '") + tmpl + "'").c_str());
}

// Ids a file may hold that name nothing (or a deleted object) are skipped:
// the boundary keeps what exists, a pair with a missing member is inert and
// locks only what it holds.
TEST(PlaneAndPairInDocument, UnknownAndDeletedIdsAreSkipped)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SquareModel m(doc);
    // a plane read from a file: ids only, one naming nothing, one a deleted line
    CQVPlane* read = nullptr;
    doc.NewObject(read);
    for (int id : {1, 99, 2, 3, 4})
        read->GetOuterIDs().Add(id);
    m.side[3]->Delete();
    m.pair->SetIDs(m.side[0]->GetID(), 77);

    read->Regenerate(doc.GetDrawSetting());
    m.pair->Regenerate(doc.GetDrawSetting());
    EXPECT_EQ(Outer(read), (std::vector<CQVDrwGeneral*>{m.side[0], m.side[1], m.side[2]}));
    EXPECT_EQ(m.pair->GetObject1(), m.side[0]);
    EXPECT_EQ(m.pair->GetObject2(), nullptr);
    const tagQVDRAWSETTING& s = doc.GetDrawSetting();
    EXPECT_FALSE(m.pair->IsPointOn(s, QVPoint2<double>(0, 0)));
    EXPECT_FALSE(m.pair->IsPointOn(s, QVPoint2<double>(5, 0)));

    const int before = m.side[0]->Count();
    m.pair->LockObjects(TRUE);
    EXPECT_EQ(m.side[0]->Count(), before + 1);
    m.pair->LockObjects(FALSE);
    EXPECT_EQ(m.side[0]->Count(), before);

    // a plane whose outer ring has fewer than 3 points is never hit and has no box
    CQVPlane* empty = nullptr;
    doc.NewObject(empty);
    empty->GetOuterIDs().Add(m.side[0]->GetID());
    empty->Regenerate(s);
    CQVPointArray unused;
    empty->ConvertToPoints(unused, 0);
    EXPECT_FALSE(empty->IsPointOn(s, QVPoint2<double>(5, 0)));
    EXPECT_EQ(empty->GetOuterPoints().GetSize() < 3, true);
    doc.DeleteContents();
}

// Each step of the table leaves every boundary curve with the lock count
// written after it.
TEST(PlaneAndPairInDocument, LockCountsFollowDeleteReviveAndCopies)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SquareModel m(doc);
    auto locks = [&]() {
        std::vector<int> v;
        for (CountedLine* l : m.side)
            v.push_back(l->Count());
        return v;
    };
    // bottom and top are held by the plane and the pair
    EXPECT_EQ(locks(), (std::vector<int>{2, 1, 2, 1}));

    m.plane->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{1, 0, 1, 0}));
    m.plane->Delete(); // a second delete changes nothing
    EXPECT_EQ(locks(), (std::vector<int>{1, 0, 1, 0}));
    m.plane->Revive();
    EXPECT_EQ(locks(), (std::vector<int>{2, 1, 2, 1}));
    m.plane->Revive();
    EXPECT_EQ(locks(), (std::vector<int>{2, 1, 2, 1}));

    // a copy entered as the copy command enters it takes a lock of its own,
    // so deleting the original leaves the curves locked
    CQVPlane* copy = static_cast<CQVPlane*>(m.plane->Copy());
    doc.GetDrawList()->AddTail(copy);
    copy->LockObjects(TRUE);
    EXPECT_EQ(locks(), (std::vector<int>{3, 2, 3, 2}));
    m.plane->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{2, 1, 2, 1}));
    copy->Delete();
    copy->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{1, 0, 1, 0}));

    // a ghost copy freed with delete never touches the locks
    delete m.pair->Copy();
    EXPECT_EQ(locks(), (std::vector<int>{1, 0, 1, 0}));
    m.pair->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{0, 0, 0, 0}));
    doc.DeleteContents();
}

// A plane made without any draw (headless, or on a hidden layer) stores the
// ids of its curves.
TEST(PlaneAndPairInDocument, AHeadlessPlaneStoresItsIds)
{
    CQVDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    SquareModel m(doc);
    ASSERT_EQ(m.plane->GetOuterIDs().GetSize(), 0);
    CQVDoc back;
    ASSERT_TRUE(back.OnNewDocument());
    Load(back, Store(doc));
    CQVPlane* plane = PlaneAt(back, 4);
    ASSERT_NE(plane, nullptr);
    ASSERT_EQ(plane->GetOuterIDs().GetSize(), 4);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(plane->GetOuterIDs()[k], k + 1);
    back.DeleteContents();
    doc.DeleteContents();
}
