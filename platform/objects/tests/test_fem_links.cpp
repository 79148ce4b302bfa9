// Links of elements and drawing-object conditions to the objects they act
// on: locks are taken and given back exactly once, copies that enter a
// document hold their own lock, node conditions never link, and the links
// come back by id after loading and undo. Then the document's finite-element
// lookups and the strip load whose carrier is gone.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "fw_msgbox.h"
#include "fw_winapp.h"
#include "QVDoc.h"
#include "QVDocArchive.h"
#include "QVDrwBnd.h"
#include "QVElement.h"
#include "QVLine.h"
#include "QVNode.h"
#include "QVPostedMessage.h"
#include "VorlaneTestUtil.h"
#include "qv_fixture.h"

namespace
{
using P = QVPoint2<double>;

class CTestDoc : public CQVDoc
{
};

tagQVDRAWSETTING SettingsOf(CQVDoc& doc)
{
    tagQVDRAWSETTING s;
    s.pDocument = &doc;
    return s;
}

using qvtest::AddStripLoad;
} // namespace

// One table over the link setters and the lifecycle; each row starts from a
// fresh pair of lines and states the lock counts it ends with.
TEST(FemLinks, LocksAreTakenAndGivenBackExactlyOnce)
{
    struct Row
    {
        const char* what;
        std::function<void(CQVDoc&, CQVLine*, CQVLine*)> run;
        int lockA, lockB;
    } rows[] = {
        {"element: SetDrawObj twice with the same object",
         [](CQVDoc& doc, CQVLine* a, CQVLine*) {
             CQVElement* e = nullptr;
             doc.NewObject(e);
             e->SetDrawObj(a);
             e->SetDrawObj(a);
         },
         1, 0},
        {"element: a new object unlocks the old one",
         [](CQVDoc& doc, CQVLine* a, CQVLine* b) {
             CQVElement* e = nullptr;
             doc.NewObject(e);
             e->SetDrawObj(a);
             e->SetDrawObj(b);
         },
         0, 1},
        {"condition: SetObject twice, then another carrier",
         [](CQVDoc& doc, CQVLine* a, CQVLine* b) {
             CQVDrwBndDsp* d = nullptr;
             doc.NewObject(d);
             d->SetObject(a);
             d->SetObject(a);
             d->SetObject(b);
             d->SetObject(b);
         },
         0, 1},
        {"a copy added to the document takes its own lock; deleting it leaves the original's",
         [](CQVDoc& doc, CQVLine* a, CQVLine*) {
             CQVElement* e = nullptr;
             doc.NewObject(e);
             e->SetDrawObj(a);
             CQVDrwGeneral* copy = doc.AddObject(*static_cast<CQVDrwGeneral*>(e));
             EXPECT_EQ(a->GetLock(), 1);
             EXPECT_EQ(static_cast<CQVElement*>(copy)->GetDrawObj(), a);
             copy->Delete();
         },
         1, 0},
        {"a copy of a strip load added and deleted keeps the carrier locked",
         [](CQVDoc& doc, CQVLine* a, CQVLine*) {
             CQVDrwBndFrc* load = AddStripLoad(doc, a);
             CQVDrwGeneral* copy = doc.AddObject(*static_cast<CQVDrwGeneral*>(load));
             copy->Delete();
         },
         1, 0},
        {"a temporary copy, never added, deleted: the original's lock stays",
         [](CQVDoc& doc, CQVLine* a, CQVLine*) {
             CQVDrwBndPrp* p = nullptr;
             doc.NewObject(p);
             p->SetObject(a);
             std::unique_ptr<CQVDrwGeneral> copy(p->Copy());
             copy->Delete();
         },
         1, 0},
        {"deleting the original unlocks",
         [](CQVDoc& doc, CQVLine* a, CQVLine* b) {
             CQVElement* e = nullptr;
             doc.NewObject(e);
             e->SetDrawObj(a);
             e->Delete();
             CQVDrwBndSpr* s = nullptr;
             doc.NewObject(s);
             s->SetObject(b);
             s->Delete();
             s->Delete(); // a second delete gives nothing back twice
         },
         0, 0},
        {"Delete with a null link",
         [](CQVDoc& doc, CQVLine*, CQVLine*) {
             CQVElement* e = nullptr;
             doc.NewObject(e);
             e->Delete();
             CQVDrwBndFrc* f = nullptr;
             doc.NewObject(f);
             f->Delete();
         },
         0, 0},
        {"node conditions never link",
         [](CQVDoc& doc, CQVLine* a, CQVLine*) {
             CQVBndDsp* d = nullptr;
             doc.NewObject(d);
             d->SetObject(a);
             EXPECT_EQ(d->GetObjectA(), nullptr);
             EXPECT_EQ(d->GetObjectID(), 0);
             d->Delete();
         },
         0, 0},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        CTestDoc doc;
        CQVLine* a = qvtest::AddTestLine(doc, 0, 0, 10, 0);
        CQVLine* b = qvtest::AddTestLine(doc, 0, 5, 10, 5);
        r.run(doc, a, b);
        EXPECT_EQ(a->GetLock(), r.lockA);
        EXPECT_EQ(b->GetLock(), r.lockB);
    }
}

// After a snapshot and an undo every object is read again: the element and
// the condition find their objects by id, and the carrier's lock survives.
TEST(FemLinks, RegenerateAfterUndoFindsTheCarrier)
{
    CTestDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    CQVElement* e = nullptr;
    doc.NewObject(e);
    e->SetDrawObj(line);
    CQVDrwBndDsp* d = nullptr;
    doc.NewObject(d);
    d->SetObject(line);
    doc.TakeUndoSnapshot();
    line->ToPoint(20, 0);
    doc.TakeUndoSnapshot();
    doc.UndoSnapshot();

    CQVLine* line2 = dynamic_cast<CQVLine*>(doc.GetDrawList()->GetHead());
    ASSERT_NE(line2, nullptr);
    EXPECT_EQ(line2->ToPoint().x, 10.0);
    EXPECT_EQ(line2->GetLock(), 1) << "two holders";
    POSITION pos = doc.GetDrawList()->GetHeadPosition();
    doc.GetDrawList()->GetNext(pos);
    auto* e2 = dynamic_cast<CQVElement*>(doc.GetDrawList()->GetNext(pos));
    auto* d2 = dynamic_cast<CQVDrwBndDsp*>(doc.GetDrawList()->GetNext(pos));
    ASSERT_TRUE(e2 && d2);
    tagQVDRAWSETTING s = SettingsOf(doc);
    e2->Regenerate(s);
    d2->Regenerate(s);
    EXPECT_EQ(e2->GetDrawObj(), line2);
    EXPECT_EQ(d2->GetObjectA(), line2);
    e2->Delete();
    d2->Delete();
    EXPECT_EQ(line2->GetLock(), 0) << "the loaded holders give back what was stored";
}

// Lookups skip deleted objects; the largest number counts live ones only.
TEST(FemDocument, LookupsFindNodesAndElementsByNumber)
{
    CTestDoc doc;
    EXPECT_EQ(doc.GetMaxNodeNum(), 0);
    EXPECT_EQ(doc.GetMaxElementNum(), 0);
    for (int n : {3, 8, 5})
    {
        CQVNode* node = nullptr;
        doc.NewObject(node);
        node->SetNodeNum(n);
    }
    CQVElement* e1 = nullptr;
    doc.NewObject(e1);
    e1->SetEleNum(2);
    CQVElement* e2 = nullptr;
    doc.NewObject(e2);
    e2->SetEleNum(7);
    EXPECT_EQ(doc.GetMaxNodeNum(), 8);
    EXPECT_EQ(doc.GetMaxElementNum(), 7);
    ASSERT_NE(doc.GetNode(5), nullptr);
    EXPECT_EQ(doc.GetNode(5)->GetNodeNum(), 5);
    EXPECT_EQ(doc.GetNode(4), nullptr);
    EXPECT_EQ(doc.GetElement(2), e1);
    e2->Delete();
    doc.GetNode(8)->Delete();
    EXPECT_EQ(doc.GetElement(7), nullptr);
    EXPECT_EQ(doc.GetMaxElementNum(), 2);
    EXPECT_EQ(doc.GetMaxNodeNum(), 5);
    EXPECT_EQ(doc.GetElementShape(e1), 0);
}

// A load whose carrier is gone and one whose carrier lives: only the first
// is marked.
TEST(FemDocument, DeleteBoundaryNotConnectDrawMarksOnlyOrphans)
{
    CTestDoc doc;
    CQVLine* dead = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    CQVLine* alive = qvtest::AddTestLine(doc, 0, 5, 10, 5);
    CQVDrwBndFrc* orphan = AddStripLoad(doc, dead);
    CQVDrwBndFrc* kept = AddStripLoad(doc, alive);
    CQVDrwBndPrp* unlinked = nullptr;
    doc.NewObject(unlinked);
    dead->Delete();
    EXPECT_EQ(doc.DeleteBoundaryNotConnectDraw(nullptr), 2);
    EXPECT_TRUE(orphan->IsDeleted());
    EXPECT_TRUE(unlinked->IsDeleted());
    EXPECT_FALSE(kept->IsDeleted());
}

// The warning of a strip load whose carrier was deleted waits for the event
// queue: repeated drawings record nothing inside the pass, the load is
// soft-deleted at once, and the box comes exactly once afterwards.
TEST(FemDocument, StripLoadWithoutCarrierWarnsOnceAfterThePass)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0); // headless unless told otherwise
    int argc = 1;
    char name[] = "VorlaneTests";
    char* argv[] = {name, nullptr};
    AfxWinInit(argc, argv);
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope scope(&recorder);

    CTestDoc doc;
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 95, 0);
    CQVDrwBndFrc* load = AddStripLoad(doc, line);
    line->Delete();
    tagQVDRAWSETTING s = SettingsOf(doc);
    load->Regenerate(s); // finds no live carrier
    EXPECT_EQ(load->GetObjectA(), nullptr);
    for (int i = 0; i < 3; ++i)
        load->Draw(s);
    EXPECT_EQ(recorder.GetCount(), 0) << "nothing modal inside the drawing";
    EXPECT_TRUE(load->IsDeleted());
    EXPECT_EQ(load->GetObjectID(), 0);
    QVProcessPostedMessages();
    ASSERT_EQ(recorder.GetCount(), 1);
    EXPECT_EQ(std::string(recorder.GetLast()->strText),
              "警告：图形荷载所施加的对象已经被删除，图形荷载自动被删除！");
    load->Draw(s);
    QVProcessPostedMessages();
    EXPECT_EQ(recorder.GetCount(), 1);
}

// ApplyToFemModel turns a condition into node conditions at mesh nodes: a
// spring with three points gives one spring chained through the three node
// numbers; a displacement gives one constraint per point; fewer node numbers
// than points use only as many points as there are numbers.
TEST(FemDocument, ApplyToFemModelMakesNodeConditions)
{
    CQVPointArray pts;
    for (P p : {P(0, 0), P(5, 0), P(10, 0)})
        pts.Add(p);
    CArray<int, int> nodes;
    for (int n : {11, 12, 13})
        nodes.Add(n);
    CArray<int, int> two;
    two.Add(1);
    two.Add(2);

    CQVDrwBndSpr spring;
    spring.SetSprType(2);
    const double k[3] = {1, 2, 0};
    spring.SetSprValue(k);
    CQVBndSpr* holder = new CQVBndSpr;
    const double k2[3] = {3, 2, 0};
    holder->SetSprValue(k2);
    spring.SetNextSpr(holder);
    std::unique_ptr<CQVDrwList> list(spring.ApplyToFemModel(pts, nodes));
    ASSERT_EQ(list->GetCount(), 1);
    auto* head = dynamic_cast<CQVBndSpr*>(list->GetHead());
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(head->IsFEMObject());
    EXPECT_EQ(head->GetChainLength(), 3);
    EXPECT_EQ(head->GetNodeNum(), 11);
    EXPECT_EQ(head->GetNextSpr()->GetNodeNum(), 12);
    EXPECT_EQ(head->GetNextSpr()->GetSprValue()[0], 2.0) << "by index: 1 + 1 x (3 - 1) / 2";
    EXPECT_EQ(head->GetNode2Spr()->GetNodeNum(), 13);
    EXPECT_EQ(spring.GetNextSpr(), holder);
    delete head;

    CQVDrwBndDsp dsp;
    std::unique_ptr<CQVDrwList> d(dsp.ApplyToFemModel(pts, two));
    EXPECT_EQ(d->GetCount(), 2);
    while (!d->IsEmpty())
        delete d->RemoveHead();

    CQVDrwBndFrc load;
    load.SetFrcType(2);
    load.SetNextFrc(new CQVBndFrc);
    std::unique_ptr<CQVDrwList> f(load.ApplyToFemModel(pts, two));
    ASSERT_EQ(f->GetCount(), 1);
    EXPECT_EQ(static_cast<CQVBndFrc*>(f->GetHead())->GetChainLength(), 2);
    delete f->RemoveHead();
    CQVPointArray none;
    std::unique_ptr<CQVDrwList> empty(load.ApplyToFemModel(none, nodes));
    EXPECT_EQ(empty->GetCount(), 0);
}

// A .pre whose load chain is damaged is reported once and leaves the
// document it is imported into exactly as it was: a chain past the bound, a
// chain cut short, and a link tag that refers to no object.
TEST(FemDocument, DamagedChainsInAPreFileChangeNothing)
{
    auto storeDoc = [](CQVDoc& doc) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            ar.m_pDocument = &doc;
            doc.Serialize(ar);
            ar.Close();
        }
        return std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    };
    auto chainDoc = [&](int nodes) {
        CTestDoc doc;
        doc.OnNewDocument();
        CQVBndFrc* head = nullptr;
        doc.NewObject(head);
        head->SetFrcType(2);
        head->SetSpacing(12345.678); // a marker to find the head's record
        CQVBndFrc* tail = head;
        for (int i = 1; i < nodes; ++i)
        {
            CQVBndFrc* link = new CQVBndFrc;
            link->SetPosition(P(i, 0));
            tail->SetNextFrc(link);
            tail = link;
        }
        std::vector<BYTE> bytes = storeDoc(doc);
        doc.DeleteContents();
        return bytes;
    };
    const std::vector<BYTE> good = chainDoc(3);
    const double marker = 12345.678;
    const BYTE* m = reinterpret_cast<const BYTE*>(&marker);
    auto at = std::search(good.begin(), good.end(), m, m + 8);
    ASSERT_NE(at, good.end());
    const size_t linkTag = (size_t)(at - good.begin()) + 8 + 24; // spacing, then Fx, Fy, M
    std::vector<BYTE> noObject = good;
    noObject[linkTag] = 0xFE;
    noObject[linkTag + 1] = 0x7F;
    struct Row
    {
        const char* what;
        std::vector<BYTE> bytes;
    } rows[] = {
        {"a chain past the bound", chainDoc(QV_CHAIN_MAX_NODES + 1)},
        {"a chain cut short", std::vector<BYTE>(good.begin(), good.begin() + (long)linkTag + 40)},
        {"a link tag that refers to no object", noObject},
    };
    const std::string dir = ::testing::TempDir();
    auto writeFile = [](const std::string& path, const std::vector<BYTE>& bytes) {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
        f.Write(bytes.data(), (UINT)bytes.size());
        f.Close();
    };
    {
        // the undamaged file imports, chain and all
        writeFile(dir + "/fem_good.pre", good);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_TRUE(QVImportPreFile(&doc, (dir + "/fem_good.pre").c_str()));
        ASSERT_EQ(doc.GetDrawList()->GetCount(), 1);
        EXPECT_EQ(static_cast<CQVBndFrc*>(doc.GetDrawList()->GetHead())->GetChainLength(), 3);
        doc.DeleteContents();
    }
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        const std::string path = dir + "/fem_damaged.pre";
        writeFile(path, r.bytes);
        CTestDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        qvtest::AddTestLine(doc, 7, 7, 8, 8);
        const std::vector<BYTE> before = storeDoc(doc);
        const int messages = AfxGetMessageBoxRecorder().GetCount();
        EXPECT_FALSE(QVImportPreFile(&doc, path.c_str()));
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), messages + 1);
        EXPECT_EQ(storeDoc(doc), before);
        doc.DeleteContents();
    }
}

// Quick select of the finite-element classes: their own properties come
// before the common ones; a choice outside every entry fails = and passes <>.
TEST(FemDocument, QuickSelectComparesTheClassesOwnValues)
{
    auto query = [](const char* property, int op, int n, double d) {
        tagQV_QS_SELECTED_ITEM q;
        q.strPropertyName = property;
        q.nOperator = op;
        q.nValue = n;
        q.dValue = d;
        return q;
    };
    CQVNode node;
    node.SetNodeNum(5);
    CQVElement element;
    CQVPointArray pts;
    for (P p : {P(0, 0), P(1, 0), P(0, 1)})
        pts.Add(p);
    element.SetPoints(pts);
    CQVBndDsp none; // no bits: no choice
    CQVBndDsp rot;
    rot.SetConstraintType(QV_DSP_ROTATION);
    CQVBndFrc load;
    load.SetFrcType(1);
    const double v[3] = {0, -3, 0};
    load.SetFrcValue(v);
    CQVBndSpr spring;
    spring.SetSprType(2);
    const double k[3] = {0, 0, 7};
    spring.SetSprValue(k);
    struct Row
    {
        CQVDrwGeneral* object;
        tagQV_QS_SELECTED_ITEM q;
        BOOL expected;
    } rows[] = {
        {&node, query("结点号", QV_QS_GREATER_EQUAL, 5, 0), TRUE},
        {&node, query("结点号", QV_QS_LESS, 5, 0), FALSE},
        {&element, query("顶点数", QV_QS_EQUAL, 3, 0), TRUE},
        {&none, query("约束类型", QV_QS_EQUAL, 0, 0), FALSE},
        {&none, query("约束类型", QV_QS_NOT_EQUAL, 0, 0), TRUE},
        {&rot, query("约束类型", QV_QS_EQUAL, 2, 0), TRUE},
        {&load, query("荷载类型", QV_QS_EQUAL, 0, 0), TRUE},
        {&load, query("荷载Y方向大小(Fy)", QV_QS_LESS, 0, -2.5), TRUE},
        {&spring, query("弹簧类型", QV_QS_EQUAL, 1, 0), TRUE},
        {&spring, query("弹簧类型", QV_QS_EQUAL, 0, 0), FALSE},
        {&spring, query("弹簧转动方向大小(Kθ)", QV_QS_GREATER, 0, 6.5), TRUE},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(std::string(r.q.strPropertyName));
        EXPECT_EQ(r.object->QuickSelect(&r.q), r.expected);
    }
    tagQV_QS_ITEM family;
    rot.PrepareQuickSelectItem(family);
    ASSERT_GE(family.Properties.size(), 5u);
    EXPECT_EQ(std::string(family.Properties[0].strName), "约束类型");
    EXPECT_EQ(family.Properties[0].Operators.size(), 2u);
    EXPECT_EQ(std::string(family.Properties[4].strName), "名称");
}
