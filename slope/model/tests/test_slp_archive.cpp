// The .slp form of the slope model: the graphic data's body byte for byte
// against a fixture written from the field table, whole documents that
// store, reopen and store again to the same bytes, the old schema without
// the most-dangerous-polyline list, and damaged files that never leave a
// dangling or wrong-class entry.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "fw_drives.h"

#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
typedef QVPoint2<double> P;

class SlpArchive : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
    }
    void TearDown() override
    {
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    template <class T>
    T* Add(CQVDrwList* role)
    {
        T* obj = nullptr;
        m_doc->NewObject(obj);
        if (role)
            role->AddTail(obj);
        return obj;
    }

    ByteVec Body()
    {
        return StoreBytes([&](CArchive& ar) { GD().Serialize(ar); });
    }
    // Reads a body into the document's graphic data as the file would.
    void LoadBody(const ByteVec& bytes, UINT schema = 15)
    {
        LoadBytes(bytes, [&](CArchive& ar) {
            ar.m_pDocument = m_doc.get();
            ar.SetObjectSchema(schema);
            GD().Serialize(ar);
        });
    }
    ByteVec StoreDoc(CSkarvelDoc& doc)
    {
        return StoreBytes([&](CArchive& ar) { doc.Serialize(ar); });
    }
    std::unique_ptr<CSkarvelDoc> LoadDoc(const ByteVec& bytes)
    {
        auto doc = std::make_unique<CSkarvelDoc>();
        LoadBytes(bytes, [&](CArchive& ar) {
            ar.m_pDocument = doc.get();
            doc->Serialize(ar);
        });
        return doc;
    }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
};

// The first offset where two byte strings differ, for the failure message.
size_t FirstDifference(const ByteVec& a, const ByteVec& b)
{
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return i;
}

Bytes& Ids(Bytes& b, std::initializer_list<int> ids)
{
    b.l((LONG)ids.size());
    for (int id : ids)
        b.l(id);
    return b;
}
} // namespace

// A small model written by hand from the field table: ids, counts, the
// sized records and every parameter in their places.
TEST_F(SlpArchive, GraphicDataBodyMatchesTheFieldTable)
{
    CSkarvelGraph* graph = GD().CreateDefaultGraph(); // id 1
    ASSERT_NE(graph, nullptr);
    CQVOutLine* seg = Add<CQVOutLine>(GD().m_pOutLineList);          // 2
    CQVSoilArea* area = Add<CQVSoilArea>(GD().m_pSoilAreaList);      // 3
    CQVSlideArc* arc = Add<CQVSlideArc>(GD().m_pCustomArcList);      // 4
    Add<CQVPLine>(GD().m_pDangerousPLineList);                       // 5
    ASSERT_EQ(seg->GetID(), 2);
    ASSERT_EQ(area->GetID(), 3);
    GD().m_pGivenArc = arc;
    SkarvelSetReference(GD().m_pThrustSurface, arc);
    GD().m_nOutLineCount = 1;
    GD().m_nCustomArcCount = 1;
    SkarvelSetTableSize(*GD().m_pSoilTypes, 1);
    SoilType& soil = (*GD().m_pSoilTypes)[0];
    SkarvelCopyCP936Field(soil.szName, SKARVEL_MAT_NAME_SIZE, "clay", 4);
    soil.dCohesion = 10;
    soil.dFrictionAngle = 25;
    soil.dUnitWeight = 18;
    soil.crColor = 0x00336699;
    GD().m_nSoilTypeNameCount = 1;
    GD().m_dSpecifiedSafetyFactor = 1.3;

    Bytes b;
    b.l(1);                     // 1 chart frame
    Ids(b, {2});                // 2 outline list
    Ids(b, {});                 // 3 groundwater lines
    Ids(b, {});                 // 4 frame-boundary lines
    Ids(b, {3});                // 5 soil areas
    for (int i = 6; i <= 12; ++i)
        Ids(b, {});             // 6-12 nails, anchors, piles, walls, geotextiles, loads, strip loads
    Ids(b, {4});                // 13 custom arcs
    Ids(b, {});                 // 14 custom polylines
    Ids(b, {});                 // 15 most dangerous arcs
    b.l(1).l(0).l(0).l(0).l(0).l(0).l(0).l(0).l(0).l(0).l(1).l(0); // 16-27 counters
    b.l(-1).l(-1).l(-1).l(4).l(-1).l(-1); // 28-33 references: given arc 4
    b.l(1)                                 // 34 soil table: one record
        .l(168).field("clay", 128).zeros(4).dbl(10).dbl(25).dbl(18).d(0x00336699).zeros(4);
    b.l(1);                                // 35 soil name counter
    for (int i = 0; i < 5; ++i)
        b.l(0).l(-1).l(0);                 // 36-50 empty tables, current types -1, name counters
    b.l(0).l(0).l(0).l(0);                 // 51-54 slip direction, method, kind, stress mode
    b.dbl(0.1).dbl(0.0);                   // 55-56 seismic coefficient, reserved
    b.l(100).l(0).l(0).l(5).l(1).l(0);     // 57-62 slices, earthquake, seepage, segments, dynamic, search
    b.l(48).zeros(4).dbl(0.6).l(500).zeros(4).dbl(0.03).l(50).l(32).l(10).zeros(4); // 63 GA
    b.l(24).zeros(4).dbl(10.0).l(200).zeros(4);                                     // 64 simplex
    b.l(0);                                // 65 structural-plane counter
    Ids(b, {});                            // 66 structural planes
    b.l(0).l(1).dbl(10.0);                 // 67-69 custom-surface kind, load direction, magnitude
    b.l(4);                                // 70 thrust surface
    b.dbl(1.3);                            // 71 specified safety factor
    Ids(b, {5});                           // 72 most dangerous polylines
    EXPECT_EQ(Body(), b.v);
}

// A program-built model of every kind stores, reopens and stores again to
// the same bytes, with its lists, references, counters and tables.
TEST_F(SlpArchive, DocumentRoundTripGivesIdenticalBytes)
{
    GD().CreateDefaultGraph();
    Add<CQVOutLine>(GD().m_pOutLineList);
    Add<CQVWaterLevelLine>(GD().m_pWaterLevelLineList);
    Add<CQVLine>(GD().m_pBoundaryLineList);
    Add<CQVSoilArea>(GD().m_pSoilAreaList);
    Add<CQVSoilNail>(GD().m_pSoilNailList);
    Add<CQVSoilAnchor>(GD().m_pSoilAnchorList);
    Add<CQVAntiSlidePile>(GD().m_pAntiSlidePileList);
    Add<CQVRetainingWall>(GD().m_pRetainingWallList);
    Add<CQVGeoTextile>(GD().m_pGeoTextileList);
    Add<CQVConcentrationLoad>(GD().m_pConcentrationLoadList)->UpdateTail(); // as its creator does
    CQVSlideArc* arc = Add<CQVSlideArc>(GD().m_pCustomArcList);
    CQVPLine* pl = Add<CQVPLine>(GD().m_pCustomPLineList);
    CQVJointPLine* joint = Add<CQVJointPLine>(GD().m_pJointPLineList);
    joint->AddSegmentStrength(5, 30);
    Add<CQVSlideArc>(GD().m_pDangerousArcList);
    Add<CQVPLine>(GD().m_pDangerousPLineList);
    GD().m_pGivenArc = arc;
    GD().m_pGivenPLine = pl;
    GD().m_pJointPLine = joint;
    SkarvelSetReference(GD().m_pThrustSurface, arc);
    GD().m_nSoilNailCount = 7;
    SkarvelSetTableSize(*GD().m_pSoilTypes, 2);
    SkarvelSetTableSize(*GD().m_pSoilNailTypes, 1);
    SkarvelSetTableSize(*GD().m_pSoilAnchorTypes, 1);
    SkarvelSetTableSize(*GD().m_pAntiSlidePileTypes, 1);
    SkarvelSetTableSize(*GD().m_pRetainingWallTypes, 1);
    SkarvelSetTableSize(*GD().m_pGeoTextileTypes, 1);
    GD().m_nCurSoilNailType = 0;
    GD().m_GAParameter.nPopulationSize = 77;

    const ByteVec first = StoreDoc(*m_doc);
    auto back = LoadDoc(first);
    const ByteVec second = StoreDoc(*back);
    EXPECT_EQ(first.size(), second.size());
    EXPECT_TRUE(first == second) << "first difference at " << FirstDifference(first, second) << " of "
                                 << first.size();

    CSkarvelGraphicData& g = *back->GetGraphicData();
    ASSERT_NE(g.m_pGraph, nullptr);
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
        EXPECT_EQ(g.GetRoleList(i)->GetCount(), GD().GetRoleList(i)->GetCount()) << "role list " << i;
    ASSERT_NE(g.m_pGivenArc, nullptr);
    EXPECT_EQ(SkarvelAsObject(g.m_pGivenArc), g.m_pCustomArcList->GetHead());
    EXPECT_EQ(SkarvelAsObject(g.m_pThrustSurface), SkarvelAsObject(g.m_pGivenArc));
    EXPECT_EQ(SkarvelAsObject(g.m_pJointPLine), g.m_pJointPLineList->GetHead());
    EXPECT_EQ(g.m_pReservedArc, nullptr);
    EXPECT_EQ(g.m_nSoilNailCount, 7);
    EXPECT_EQ(g.m_pSoilTypes->GetSize(), 2);
    EXPECT_EQ(g.m_nCurSoilNailType, 0);
    EXPECT_EQ(g.m_GAParameter.nPopulationSize, 77);
    EXPECT_EQ(g.m_pDocument, back.get());
    EXPECT_EQ(g.m_pGraph->GetDocument(), back.get());
}

// Schema 14 has no most-dangerous-polyline list; everything before it
// reads as stored.
TEST_F(SlpArchive, SchemaFourteenHasNoDangerousPolylineList)
{
    GD().CreateDefaultGraph();
    Add<CQVPLine>(GD().m_pDangerousPLineList);
    GD().m_dSpecifiedSafetyFactor = 1.7;
    ByteVec body = Body();
    body.resize(body.size() - 8); // the list: count 1 and one id
    GD().m_dSpecifiedSafetyFactor = 0;
    LoadBody(body, 14);
    EXPECT_TRUE(GD().m_pDangerousPLineList->IsEmpty());
    EXPECT_EQ(GD().m_dSpecifiedSafetyFactor, 1.7);
    EXPECT_NE(GD().m_pGraph, nullptr);
}

// Ids of no object or of the wrong class are dropped from lists and give
// null references; a chart id naming nothing leaves the frame to the
// document, which builds the default one.
TEST_F(SlpArchive, DamagedIdsAreDropped)
{
    GD().CreateDefaultGraph();                                  // 1
    CQVOutLine* seg = Add<CQVOutLine>(GD().m_pOutLineList);     // 2
    CQVSoilNail* nail = Add<CQVSoilNail>(nullptr);              // 3
    CQVSlideArc* arc = Add<CQVSlideArc>(GD().m_pCustomArcList); // 4
    GD().m_pGivenArc = arc;
    ByteVec body = Body();
    // Patch the stored ids: the outline list names the nail (wrong class),
    // the given arc names id 99 (nothing), the chart frame the outline.
    auto patch = [&](size_t offset, LONG v) {
        for (int i = 0; i < 4; ++i)
            body[offset + i] = (BYTE)((DWORD)v >> (8 * i));
    };
    patch(0, seg->GetID());    // chart id: an outline segment
    patch(8, nail->GetID());   // outline list's one id
    // chart, outline list (one id), ten empty lists, custom arcs (one id),
    // two empty lists, twelve counters, three references before the given arc
    const size_t givenArc = 4 + 8 + 4 * 10 + 8 + 4 * 2 + 12 * 4 + 3 * 4;
    patch(givenArc, 99);
    LoadBody(body);
    EXPECT_EQ(SkarvelAsObject(GD().m_pGraph), nullptr) << SkarvelAsObject(GD().m_pGraph)->GetID();
    EXPECT_TRUE(GD().m_pOutLineList->IsEmpty());
    EXPECT_EQ(GD().m_pGivenArc, nullptr);
    EXPECT_EQ(GD().m_pCustomArcList->GetCount(), 1);

    // Through the document: the missing frame is built from the setting.
    GD().m_pGraph = nullptr;
    ByteVec whole = StoreDoc(*m_doc);
    auto back = LoadDoc(whole);
    ASSERT_NE(back->GetGraphicData()->m_pGraph, nullptr);
    EXPECT_TRUE(back->GetGraphicData()->m_pGraph->IsKindOf(RUNTIME_CLASS(CSkarvelGraph)));
}

// A huge count or a file cut short ends with the archive's exception; the
// document that was reading keeps valid members and can still be stored.
TEST_F(SlpArchive, TruncatedOrHugeCountsFailCleanly)
{
    GD().CreateDefaultGraph();
    Add<CQVOutLine>(GD().m_pOutLineList);
    SkarvelSetTableSize(*GD().m_pSoilTypes, 3);
    const ByteVec whole = StoreDoc(*m_doc);
    const ByteVec body = Body();

    for (size_t cut : {whole.size() / 4, whole.size() / 2, whole.size() - 600, whole.size() - 1})
    {
        auto doc = std::make_unique<CSkarvelDoc>();
        bool threw = false;
        try
        {
            ByteVec part(whole.begin(), whole.begin() + (long)cut);
            LoadBytes(part, [&](CArchive& ar) {
                ar.m_pDocument = doc.get();
                doc->Serialize(ar);
            });
        }
        catch (CException* e)
        {
            e->Delete();
            threw = true;
        }
        EXPECT_TRUE(threw) << "cut at " << cut;
        ASSERT_NE(doc->GetGraphicData(), nullptr);
        ASSERT_NE(doc->GetGraphicSetting(), nullptr);
        EXPECT_NO_THROW(StoreDoc(*doc));
    }

    ByteVec huge = body;
    huge[4] = 0xFF, huge[5] = 0xFF, huge[6] = 0xFF, huge[7] = 0x7F; // outline count 2^31 - 1
    CSkarvelGraphicData fresh;
    bool threw = false;
    try
    {
        LoadBytes(huge, [&](CArchive& ar) {
            ar.m_pDocument = m_doc.get();
            fresh.Serialize(ar);
        });
    }
    catch (CException* e)
    {
        e->Delete();
        threw = true;
    }
    EXPECT_TRUE(threw);
}

namespace
{
// The stored bytes of an object made on memory that held the given byte
// before: a field the constructor leaves unset shows up as that byte.
template <class T>
ByteVec StoredOnMemoryOf(BYTE leftover)
{
    alignas(T) unsigned char raw[sizeof(T)];
    std::memset(raw, leftover, sizeof raw);
    T* obj = new (raw) T;
    const ByteVec bytes = StoreBytes([&](CArchive& ar) { obj->Serialize(ar); });
    obj->~T();
    return bytes;
}

template <class T>
void ExpectNoLeftovers(const char* name)
{
    EXPECT_TRUE(StoredOnMemoryOf<T>(0x00) == StoredOnMemoryOf<T>(0xA5)) << name;
}
} // namespace

// Every stored field has a value from its constructor, so two processes
// (or two snapshots) write the same bytes for the same model.
TEST_F(SlpArchive, StoredBytesNeverDependOnLeftoverMemory)
{
    ExpectNoLeftovers<CSkarvelGraphicData>("CSkarvelGraphicData");
    ExpectNoLeftovers<CQVOutLine>("CQVOutLine");
    ExpectNoLeftovers<CQVWaterLevelLine>("CQVWaterLevelLine");
    ExpectNoLeftovers<CQVSoilNail>("CQVSoilNail");
    ExpectNoLeftovers<CQVSoilAnchor>("CQVSoilAnchor");
    ExpectNoLeftovers<CQVAntiSlidePile>("CQVAntiSlidePile");
    ExpectNoLeftovers<CQVRetainingWall>("CQVRetainingWall");
    ExpectNoLeftovers<CQVGeoTextile>("CQVGeoTextile");
    ExpectNoLeftovers<CQVConcentrationLoad>("CQVConcentrationLoad");
    ExpectNoLeftovers<CQVSoilArea>("CQVSoilArea");
    ExpectNoLeftovers<CQVSlideArc>("CQVSlideArc");
    ExpectNoLeftovers<CQVPLine>("CQVPLine");
    ExpectNoLeftovers<CQVJointPLine>("CQVJointPLine");
}

// A file that names no chart frame opens with the default frame and marked
// modified, so the repair is offered for saving; a whole file opens clean.
TEST_F(SlpArchive, AFileWithoutItsFrameOpensRepairedAndModified)
{
    TempFolder work;
    GD().CreateDefaultGraph();
    Add<CQVOutLine>(GD().m_pOutLineList);
    const std::string whole = work.file("whole.slp"), frameless = work.file("frameless.slp");
    ASSERT_TRUE(m_doc->OnSaveDocument(whole.c_str()));
    GD().m_pGraph->Delete(); // purged by the save: the file names no frame
    GD().m_pGraph = nullptr;
    ASSERT_TRUE(m_doc->OnSaveDocument(frameless.c_str()));

    const struct
    {
        const std::string* path;
        bool modified;
    } cases[] = {{&whole, false}, {&frameless, true}};
    for (const auto& c : cases)
    {
        CSkarvelDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(c.path->c_str())) << *c.path;
        ASSERT_NE(doc.GetGraphicData()->m_pGraph, nullptr) << *c.path;
        EXPECT_EQ(doc.GetGraphicData()->m_pOutLineList->GetCount(), 1) << *c.path;
        EXPECT_EQ(doc.IsModified() != FALSE, c.modified) << *c.path;
    }
}
