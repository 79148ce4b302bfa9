// Archives of the finite-element objects and the node conditions against
// hand-built fixtures (tests/data/*.hex, one field a line), the schema-7
// defaults of loads and springs, and damaged chains, which must be refused
// with the archive's exception instead of hanging or owning an object twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndSpr.h"
#include "QVDrwBnd.h"
#include "QVElement.h"
#include "QVLine.h"
#include "QVNode.h"
#include "qv_fixture.h"

namespace
{
using P = QVPoint2<double>;

CObject* TryLoad(const std::vector<BYTE>& bytes, CRuntimeClass* cls, int* cause = nullptr)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        return ar.ReadObject(cls);
    }
    catch (CArchiveException* e)
    {
        if (cause != nullptr)
            *cause = e->m_cause;
        e->Delete();
        return nullptr;
    }
}

std::unique_ptr<CQVBndFrc> Load3()
{
    auto head = std::make_unique<CQVBndFrc>();
    const double xs[3] = {0, 50, 100}, fn[3] = {10, 15, 20};
    CQVBndFrc* tail = head.get();
    for (int i = 0; i < 3; ++i)
    {
        CQVBndFrc* link = i == 0 ? head.get() : new CQVBndFrc;
        link->SetPosition(P(xs[i], 0));
        link->SetNodeNum(i + 1);
        link->SetFrcType(2);
        const double v[3] = {fn[i], 0, 0};
        link->SetFrcValue(v);
        link->SetCoordOption(1);
        link->SetRelativeCoord(2, -1);
        if (i > 0)
        {
            tail->SetNextFrc(link);
            tail = link;
        }
    }
    return head;
}

// A chain of n loads (the head included) along the x axis.
std::unique_ptr<CQVBndFrc> LoadChain(int n)
{
    auto head = std::make_unique<CQVBndFrc>();
    head->SetFrcType(2);
    CQVBndFrc* tail = head.get();
    for (int i = 1; i < n; ++i)
    {
        CQVBndFrc* link = new CQVBndFrc;
        link->SetFrcType(2);
        link->SetPosition(P(i, 0));
        tail->SetNextFrc(link);
        tail = link;
    }
    return head;
}
} // namespace

// Every fixture equals what storing writes, and loading it stores the same
// bytes again; the loaded fields are those that were stored.
TEST(FemArchive, StoringEqualsTheFixturesAndLoadingRestoresThem)
{
    CQVNode node;
    node.SetPosition(P(12.5, -3));
    node.SetNodeNum(7);

    CQVElement element;
    CQVPointArray pts;
    for (P p : {P(0, 0), P(10, 0), P(0, 5)})
        pts.Add(p);
    CArray<int, int> nodes;
    for (int n : {1, 2, 5})
        nodes.Add(n);
    element.SetPoints(pts);
    element.SetNodes(nodes);
    element.SetEleNum(4);
    CQVLine carrier;
    carrier.SetID(21);
    element.SetDrawObj(&carrier);

    CQVBndDsp dsp;
    dsp.SetPosition(P(1, 2));
    dsp.SetNodeNum(3);
    dsp.SetConstraintType(QV_DSP_X | QV_DSP_ROTATION);
    const double dv[3] = {0, 0.5, 0};
    dsp.SetConstraintValue(dv);

    CQVBndPrp prp;
    prp.SetPosition(P(4, -1));
    prp.SetNodeNum(9);
    prp.SetPrpValue(12.25);

    std::unique_ptr<CQVBndFrc> load = Load3();

    CQVBndSpr spring;
    spring.SetPosition(P(3, 4));
    spring.SetNodeNum(6);
    spring.SetSprType(1);
    const double kv[3] = {5, 0, -2};
    spring.SetSprValue(kv);

    struct Row
    {
        const CObject* object;
        const char* fixture;
        CRuntimeClass* cls;
        std::function<void(CObject*)> check;
    } rows[] = {
        {&node, "node.hex", RUNTIME_CLASS(CQVNode),
         [](CObject* o) {
             auto* n = static_cast<CQVNode*>(o);
             EXPECT_EQ(n->GetPosition().x, 12.5);
             EXPECT_EQ(n->GetNodeNum(), 7);
         }},
        {&element, "element.hex", RUNTIME_CLASS(CQVElement),
         [](CObject* o) {
             auto* e = static_cast<CQVElement*>(o);
             ASSERT_EQ(e->GetPoints().GetSize(), 3);
             EXPECT_EQ(e->GetPoints()[2].y, 5.0);
             ASSERT_EQ(e->GetNodes().GetSize(), 3);
             EXPECT_EQ(e->GetNodes()[2], 5);
             EXPECT_EQ(e->GetEleNum(), 4);
             EXPECT_EQ(e->GetDrawObjID(), 21);
             EXPECT_EQ(e->GetDrawObj(), nullptr) << "the pointer comes back with Regenerate only";
         }},
        {&dsp, "bnd_dsp.hex", RUNTIME_CLASS(CQVBndDsp),
         [](CObject* o) {
             auto* d = static_cast<CQVBndDsp*>(o);
             EXPECT_EQ(d->GetConstraintType(), 9);
             EXPECT_EQ(d->GetConstraintValue()[1], 0.5);
             EXPECT_EQ(d->GetNodeNum(), 3);
         }},
        {&prp, "bnd_prp.hex", RUNTIME_CLASS(CQVBndPrp),
         [](CObject* o) { EXPECT_EQ(static_cast<CQVBndPrp*>(o)->GetPrpValue(), 12.25); }},
        {load.get(), "bnd_frc_chain3.hex", RUNTIME_CLASS(CQVBndFrc),
         [](CObject* o) {
             auto* f = static_cast<CQVBndFrc*>(o);
             EXPECT_EQ(f->GetChainLength(), 3);
             ASSERT_NE(f->GetNode2Frc(), nullptr);
             EXPECT_EQ(f->GetNode2Frc()->GetNodeNum(), 3);
             EXPECT_EQ(f->GetNode2FrcValue()[0], 20.0);
             EXPECT_EQ(f->GetCoordOption(), 1);
         }},
        {&spring, "bnd_spr1.hex", RUNTIME_CLASS(CQVBndSpr),
         [](CObject* o) {
             auto* s = static_cast<CQVBndSpr*>(o);
             EXPECT_EQ(s->GetSprValue()[2], -2.0);
             EXPECT_EQ(s->GetCoordOption(), 1);
             EXPECT_EQ(s->GetNextSpr(), nullptr);
         }},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.fixture);
        const std::vector<BYTE> fixture = qvtest::ReadFixture(r.fixture);
        EXPECT_EQ(qvtest::StoreObject(r.object), fixture);
        std::unique_ptr<CObject> loaded(qvtest::LoadObject(fixture, r.cls));
        ASSERT_NE(loaded, nullptr);
        r.check(loaded.get());
        EXPECT_EQ(qvtest::StoreObject(loaded.get()), fixture);
    }
    element.SetDrawObj(nullptr);
}

// Schema 7 had no options after the next link: the defaults stay (load:
// option 0 and offset (0, 0); spring: coordinate option 1, direction 0).
TEST(FemArchive, SchemaSevenLoadsAndSpringsKeepTheirDefaults)
{
    std::unique_ptr<CObject> l(qvtest::LoadObject(qvtest::ReadFixture("bnd_frc_schema7.hex"), RUNTIME_CLASS(CQVBndFrc)));
    auto* load = dynamic_cast<CQVBndFrc*>(l.get());
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->GetFrcValue()[0], 3.0);
    EXPECT_EQ(load->GetCoordOption(), 0);
    double x = 9, y = 9;
    load->GetRelativeCoord(&x, &y);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(y, 0.0);

    std::unique_ptr<CObject> s(qvtest::LoadObject(qvtest::ReadFixture("bnd_spr_schema7.hex"), RUNTIME_CLASS(CQVBndSpr)));
    auto* spring = dynamic_cast<CQVBndSpr*>(s.get());
    ASSERT_NE(spring, nullptr);
    EXPECT_EQ(spring->GetSprValue()[0], 2.0);
    EXPECT_EQ(spring->GetCoordOption(), 1);
    EXPECT_EQ(spring->GetDirectionOption(), 0);
}

// A damaged chain is refused with the archive's exception: a link of another
// class, a link that refers back to an object already read (a cycle), a chain
// past the bound, and a link cut short.
TEST(FemArchive, DamagedChainsAreRefusedWithoutHangOrDoubleOwner)
{
    const std::vector<BYTE> good = qvtest::ReadFixture("bnd_frc_chain3.hex");
    // The head's fields end where the first link's tag starts.
    const std::vector<BYTE> tag = {0x01, 0x80};
    auto at = std::search(good.begin(), good.end(), tag.begin(), tag.end());
    ASSERT_NE(at, good.end());
    const std::vector<BYTE> head(good.begin(), at);
    const std::vector<BYTE> headTail = {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // option, offset

    std::vector<BYTE> lineLink = head;
    {
        CQVLine line;
        const std::vector<BYTE> l = qvtest::StoreObject(&line);
        lineLink.insert(lineLink.end(), l.begin(), l.end());
        lineLink.insert(lineLink.end(), headTail.begin(), headTail.end());
    }
    std::vector<BYTE> backToHead = head;
    backToHead.insert(backToHead.end(), {0x02, 0x00}); // object 2: the head itself
    backToHead.insert(backToHead.end(), headTail.begin(), headTail.end());

    const std::vector<BYTE> tooLong = qvtest::StoreObject(LoadChain(QV_CHAIN_MAX_NODES + 1).get());
    const std::vector<BYTE> cut(good.begin(), good.begin() + (long)(head.size() + 40));

    struct Row
    {
        const char* what;
        const std::vector<BYTE>& bytes;
        int cause;
    } rows[] = {
        {"a link that is a line", lineLink, CArchiveException::badClass},
        {"a link back to the head", backToHead, CArchiveException::badIndex},
        {"a chain past the bound", tooLong, CArchiveException::badIndex},
        {"a link cut short", cut, CArchiveException::endOfFile},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        int cause = -1;
        EXPECT_EQ(TryLoad(r.bytes, RUNTIME_CLASS(CQVBndFrc), &cause), nullptr);
        EXPECT_EQ(cause, r.cause);
    }
}

// The longest chain allowed is written, read, copied and freed link by link.
TEST(FemArchive, TheLongestChainAllowedRoundTrips)
{
    std::unique_ptr<CQVBndFrc> chain = LoadChain(QV_CHAIN_MAX_NODES);
    const std::vector<BYTE> bytes = qvtest::StoreObject(chain.get());
    int cause = -1;
    std::unique_ptr<CObject> loaded(TryLoad(bytes, RUNTIME_CLASS(CQVBndFrc), &cause));
    EXPECT_EQ(cause, -1);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<CQVBndFrc*>(loaded.get())->GetChainLength(), QV_CHAIN_MAX_NODES);
    std::unique_ptr<CQVDrwGeneral> copy(static_cast<CQVBndFrc*>(loaded.get())->Copy());
    EXPECT_EQ(static_cast<CQVBndFrc*>(copy.get())->GetChainLength(), QV_CHAIN_MAX_NODES);
}

// A load on a drawing object stores the base load only: its end-value holder
// rides along as the chained link, the carrier as its id, the symbols not at
// all; loaded, the load holds the carrier's stored lock until it is deleted.
TEST(FemArchive, DrawingObjectLoadKeepsItsHolderAndCarrierId)
{
    CQVLine line;
    line.SetID(12);
    CQVDrwBndFrc load;
    load.SetFrcType(2);
    CQVBndFrc* holder = new CQVBndFrc;
    const double end[3] = {20, 0, 0};
    holder->SetFrcValue(end);
    load.SetNextFrc(holder);
    load.SetObject(&line);
    tagQVDRAWSETTING s;
    load.Draw(s); // symbols exist now, and are not stored
    const std::vector<BYTE> bytes = qvtest::StoreObject(&load);
    std::unique_ptr<CObject> o(TryLoad(bytes, RUNTIME_CLASS(CQVDrwBndFrc)));
    auto* loaded = dynamic_cast<CQVDrwBndFrc*>(o.get());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetObjectID(), 12);
    EXPECT_EQ(loaded->GetSymbols().GetCount(), 0);
    ASSERT_NE(loaded->GetNextFrc(), nullptr);
    EXPECT_EQ(loaded->GetNode2FrcValue()[0], 20.0);
    EXPECT_EQ(qvtest::StoreObject(loaded), bytes);
    load.SetObject(nullptr);
}

// Node snap needs the node bit and the aperture (equal distance snaps); the
// hit test without any view tests the plain box, a point, which PtInBlock's
// open y borders never contain: no view, no hit (and no crash).
TEST(FemArchive, NodeSnapAndHitWithoutAView)
{
    CQVNode node;
    node.SetPosition(P(10, 10));
    tagQVDRAWSETTING s;
    s.SizeInfo.dApertureSize = 2;
    P out;
    EXPECT_EQ(node.Snap(s, OSNAP_NODE, P(12, 10), &out), 2.0);
    EXPECT_EQ(out.x, 10.0);
    EXPECT_EQ(node.Snap(s, OSNAP_NODE, P(12.5, 10), &out), -1.0);
    EXPECT_EQ(node.Snap(s, OSNAP_ENDPOINT, P(10, 10), &out), -1.0);
    EXPECT_FALSE(node.IsPointOn(s, P(10, 10)));
    EXPECT_FALSE(node.IsPointOn(s, P(10.5, 10)));
}
