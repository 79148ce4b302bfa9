// The slope document: ownership of the graphic data and setting, the veto
// hook against the role lists, the default chart frame, the boundary kind
// and the archive frame.
#include <gtest/gtest.h>

#include <memory>

#include "fw_archive.h"
#include "fw_drives.h"
#include "fw_file.h"
#include "fw_msgbox.h"

#include "QVLine.h"
#include "QVSoilAnchor.h"
#include "QVSlopeSurfaces.h"
#include "QVSlopeLines.h"
#include "QVDrwBnd.h"
#include "QVBndFrc.h"
#include "QVPlane.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelMaterialChoice.h"
#include "skarvel_test_util.h"

namespace
{
// Drive D (the graphic setting's defaults files) is a fresh folder.
class SlopeDoc : public ::testing::Test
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

    CQVLine* AddLine(double x1, double y1, double x2, double y2, CQVDrwList* role = nullptr)
    {
        CQVLine* line = nullptr;
        m_doc->NewObject(line);
        line->FromPoint(x1, y1);
        line->ToPoint(x2, y2);
        if (role)
            role->AddTail(line);
        return line;
    }

    // A plane of the soil-area list bounded by the given curves, locked as
    // a plane entering a document is.
    CQVPlane* AddArea(std::initializer_list<CQVDrwGeneral*> outer)
    {
        CQVPlane* plane = nullptr;
        m_doc->NewObject(plane);
        for (CQVDrwGeneral* c : outer)
            plane->GetOuterBoundary().AddTail(c);
        plane->LockObjects(TRUE);
        GD().m_pSoilAreaList->AddTail(plane);
        return plane;
    }

    ByteVec Store()
    {
        return StoreBytes([&](CArchive& ar) { m_doc->Serialize(ar); });
    }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
};

int CountOfClass(CQVDoc& doc, const CRuntimeClass* cls)
{
    int n = 0;
    POSITION pos = doc.GetDrawList()->GetHeadPosition();
    while (pos)
        if (doc.GetDrawList()->GetNext(pos)->IsKindOf(cls))
            ++n;
    return n;
}
} // namespace

TEST_F(SlopeDoc, ANewDocumentOwnsItsDataAndSetting)
{
    EXPECT_EQ(GD().m_pDocument, m_doc.get());
    EXPECT_NE(m_doc->GetGraphicSetting(), nullptr);
    EXPECT_FALSE(m_doc->IsLoaded());
    EXPECT_EQ(GD().m_pGraph, nullptr); // made at the first show of the view
    EXPECT_EQ(m_doc->GetDocIconID(), 800u);
    EXPECT_TRUE(m_doc->RegisterTypes(nullptr));
    // The map answers the module's commands, the report under its 16-bit id,
    // and still the platform's.
    // Asked for the handler only: the material and conversion commands run
    // modal dialogs, which this test has no toolkit for.
    AFX_CMDHANDLERINFO info{};
    for (UINT id : {60001u, 60002u, 61001u, 61006u, 64001u, 65001u, 65003u, 65004u, 467u, 42952u})
        EXPECT_TRUE(m_doc->OnCmdMsg(id, CN_COMMAND, nullptr, &info)) << id;
    EXPECT_FALSE(m_doc->OnCmdMsg(66003u, CN_COMMAND, nullptr, &info));
}

// A deleted object leaves its role list; the chart frame is never deleted;
// other codes and objects of no list change nothing.
TEST_F(SlopeDoc, TheHookKeepsTheRoleListsInStep)
{
    CSkarvelGraph* graph = GD().CreateDefaultGraph();
    CQVLine* edge = AddLine(0, 0, 0, 30, GD().m_pBoundaryLineList);
    CQVLine* loose = AddLine(1, 1, 2, 2);
    CQVPlane* area = nullptr;
    m_doc->NewObject(area);
    GD().m_pSoilAreaList->AddTail(area);

    EXPECT_FALSE(m_doc->OnObjectChanged(OC_DELETE, graph, nullptr));
    EXPECT_EQ(GD().m_pGraph, graph);

    EXPECT_TRUE(m_doc->OnObjectChanged(OC_MOVE, edge, nullptr));
    EXPECT_EQ(GD().m_pBoundaryLineList->GetCount(), 1);

    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, loose, nullptr));
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, edge, nullptr));
    EXPECT_TRUE(GD().m_pBoundaryLineList->IsEmpty());
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, area, nullptr));
    EXPECT_TRUE(GD().m_pSoilAreaList->IsEmpty());
}

// A shared curve cannot go while a live soil area's boundary names it; once
// the last such area is deleted it can.
TEST_F(SlopeDoc, ACurveOfALiveSoilAreaIsNotDeleted)
{
    CQVLine* left = AddLine(0, 0, 0, 10, GD().m_pBoundaryLineList);
    CQVLine* bottom = AddLine(0, 0, 10, 0, GD().m_pBoundaryLineList);
    CQVLine* top = AddLine(0, 10, 10, 0);
    CQVPlane* a = AddArea({left, bottom, top});
    CQVPlane* b = AddArea({top});

    EXPECT_FALSE(m_doc->OnObjectChanged(OC_DELETE, top, nullptr));
    ASSERT_TRUE(m_doc->OnObjectChanged(OC_DELETE, a, nullptr));
    a->Delete();
    EXPECT_FALSE(m_doc->OnObjectChanged(OC_DELETE, top, nullptr)); // b still names it
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, left, nullptr));
    EXPECT_EQ(GD().m_pBoundaryLineList->GetCount(), 1);

    // A hole counts as the outer boundary does.
    CQVLine* ring = AddLine(2, 2, 3, 3);
    b->GetInnerBoundary(3).AddTail(ring);
    EXPECT_FALSE(m_doc->OnObjectChanged(OC_DELETE, ring, nullptr));
    b->Delete();
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, ring, nullptr));
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, top, nullptr));
}

TEST_F(SlopeDoc, TrimmingAFrameBoundaryLineIsRefused)
{
    CQVLine* edge = AddLine(0, 0, 0, 30, GD().m_pBoundaryLineList);
    CQVLine* loose = AddLine(1, 1, 2, 2);
    CQVDrwList pieces;
    pieces.AddTail(AddLine(0, 0, 0, 10));
    EXPECT_FALSE(m_doc->OnObjectChanged(OC_TRIM, edge, reinterpret_cast<CQVDrwGeneral*>(&pieces)));
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_TRIM, loose, reinterpret_cast<CQVDrwGeneral*>(&pieces)));
    ASSERT_EQ(GD().m_pBoundaryLineList->GetCount(), 1);
    EXPECT_EQ(GD().m_pBoundaryLineList->GetHead(), edge);
}

// Storing forgets every deleted object first: the platform's part purges
// them before the graphic data writes its ids.
TEST_F(SlopeDoc, StoringForgetsDeletedObjects)
{
    CQVLine* kept = AddLine(0, 0, 0, 10, GD().m_pBoundaryLineList);
    CQVLine* gone = AddLine(0, 10, 0, 20, GD().m_pBoundaryLineList);
    GD().m_pDangerousArcList->AddTail(gone); // any list
    gone->Delete();
    CSkarvelGraph* graph = GD().CreateDefaultGraph();
    graph->Delete();
    Store();
    ASSERT_EQ(GD().m_pBoundaryLineList->GetCount(), 1);
    EXPECT_EQ(GD().m_pBoundaryLineList->GetHead(), kept);
    EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());
    EXPECT_EQ(GD().m_pGraph, nullptr);
    EXPECT_EQ(m_doc->GetObjectByID(kept->GetID()), kept);
}

TEST_F(SlopeDoc, TheDefaultChartFrame)
{
    CSkarvelGraph* first = GD().CreateDefaultGraph();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(GD().m_pGraph, first);
    EXPECT_EQ(first->GetDocument(), m_doc.get());
    EXPECT_EQ(CountOfClass(*m_doc, RUNTIME_CLASS(CSkarvelGraph)), 1);
    EXPECT_EQ(first->GetName(), "图框");
    EXPECT_EQ(first->GetUpperRightPt().x, 40.0);
    EXPECT_EQ(first->GetUpperRightPt().y, 30.0);
    EXPECT_TRUE(m_doc->IsModified());

    // A second frame takes the old one's place; the old one is only marked.
    CSkarvelGraph* second = GD().CreateDefaultGraph();
    EXPECT_EQ(GD().m_pGraph, second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(first->IsDeleted());
    EXPECT_FALSE(second->IsDeleted());
    EXPECT_GT(second->GetID(), first->GetID());
}

TEST_F(SlopeDoc, BoundaryKind)
{
    CQVPlane plane;
    CQVLine outer, hole0, hole1, other;
    plane.GetOuterBoundary().AddTail(&outer);
    plane.GetInnerBoundary(0).AddTail(&hole0);
    plane.GetInnerBoundary(1).AddTail(&hole1);
    const struct
    {
        CQVDrwGeneral* curve;
        int kind;
    } cases[] = {{&outer, 1}, {&hole0, 2}, {&hole1, 0}, {&other, 0}, {nullptr, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(CSkarvelGraphicData::GetBoundaryKind(c.curve, &plane), c.kind);
    EXPECT_EQ(CSkarvelGraphicData::GetBoundaryKind(&outer, nullptr), 0);
    plane.RemoveAll();
}

TEST_F(SlopeDoc, DeleteContentsEmptiesTheModelButKeepsTheCounters)
{
    GD().CreateDefaultGraph();
    AddLine(0, 0, 0, 10, GD().m_pBoundaryLineList);
    SkarvelSetTableSize(*GD().m_pSoilTypes, 2);
    GD().m_nSoilNailCount = 4;
    m_doc->DeleteContents();
    EXPECT_EQ(GD().m_pGraph, nullptr);
    EXPECT_TRUE(GD().m_pBoundaryLineList->IsEmpty());
    EXPECT_EQ(GD().m_pSoilTypes->GetSize(), 0);
    EXPECT_TRUE(m_doc->GetDrawList()->IsEmpty());
    EXPECT_EQ(CSkarvelGraphicData::TakeName(GD().m_nSoilNailCount, IDS_SKARVEL_NAME_SOILNAIL), "土钉5");
}

// Reading replaces both objects and marks the document loaded; a damaged
// archive leaves the members as they were, each freed once at the end.
TEST_F(SlopeDoc, ReadingReplacesTheDataAndSettingWhole)
{
    GD().CreateDefaultGraph();
    const ByteVec bytes = Store();

    CSkarvelDoc opened;
    CSkarvelGraphicData* before = opened.GetGraphicData();
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.m_pDocument = &opened;
        opened.Serialize(ar);
    });
    EXPECT_TRUE(opened.IsLoaded());
    EXPECT_EQ(opened.GetGraphicData()->m_pDocument, &opened);
    EXPECT_NE(opened.GetGraphicData(), before);
    EXPECT_EQ(CountOfClass(opened, RUNTIME_CLASS(CSkarvelGraph)), 1);

    // Cut inside the graphic data's class record, then inside the setting.
    const size_t platformPart = StoreBytes([&](CArchive& ar) { m_doc->CQVDoc::Serialize(ar); }).size();
    for (size_t cut : {platformPart + 3, bytes.size() - 8})
    {
        ASSERT_LT(cut, bytes.size());
        CSkarvelDoc damaged;
        CSkarvelGraphicData* data = damaged.GetGraphicData();
        CSkarvelGraphicSetting* setting = damaged.GetGraphicSetting();
        const ByteVec part(bytes.begin(), bytes.begin() + (long)cut);
        bool threw = false;
        try
        {
            LoadBytes(part, [&](CArchive& ar) {
                ar.m_pDocument = &damaged;
                damaged.Serialize(ar);
            });
        }
        catch (CArchiveException* e)
        {
            threw = true;
            e->Delete();
        }
        EXPECT_TRUE(threw) << cut;
        EXPECT_EQ(damaged.GetGraphicData(), data) << cut;
        EXPECT_EQ(damaged.GetGraphicSetting(), setting) << cut;
        EXPECT_FALSE(damaged.IsLoaded()) << cut;
    }
}

// The analysis and the thrust refuse to start without what they need; the
// refusal is a plain OK box.
TEST_F(SlopeDoc, AnalysisCommandsRefuseAnEmptyModel)
{
    CQVMessageBoxRecorder& rec = AfxGetMessageBoxRecorder();
    rec.Clear();
    EXPECT_TRUE(m_doc->OnCmdMsg(ID_SKARVEL_STABILITY, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(rec.GetCount(), 1);
    EXPECT_EQ(rec.GetLast()->strText, "请先绘制土层轮廓线!");
    EXPECT_EQ(rec.GetLast()->nType, MB_OK);
    EXPECT_TRUE(m_doc->OnCmdMsg(ID_SKARVEL_PUSHFORCE, CN_COMMAND, nullptr, nullptr));
    ASSERT_EQ(rec.GetCount(), 2);
    EXPECT_EQ(rec.GetLast()->strText, "没有自定义滑动面，请先绘制!");

    CQVPlane* area = nullptr;
    m_doc->NewObject(area);
    GD().m_pSoilAreaList->AddTail(area);
    GD().m_pJointPLineList->AddTail(AddLine(0, 0, 1, 1));
    m_doc->OnStabilityAnalysis();
    m_doc->OnPushForce();
    EXPECT_EQ(rec.GetCount(), 2);
}

// A filled table passes without a word. (The warnings of empty tables and
// the type choice are dialogs, scripted in the workbench's tests.)
TEST_F(SlopeDoc, MaterialsMustBeDefinedFirst)
{
    CQVMessageBoxRecorder& rec = AfxGetMessageBoxRecorder();
    SkarvelSetTableSize(*GD().m_pSoilNailTypes, 1);
    SkarvelSetTableSize(*GD().m_pRetainingWallTypes, 2);
    rec.Clear();
    EXPECT_TRUE(SkarvelCheckMaterialDefined(*m_doc, SKARVEL_KIND_SOILNAIL));
    EXPECT_TRUE(SkarvelCheckMaterialDefined(*m_doc, SKARVEL_KIND_RETAININGWALL));
    EXPECT_EQ(SkarvelMaterialCount(*m_doc, SKARVEL_KIND_RETAININGWALL), 2);
    EXPECT_EQ(SkarvelMaterialCount(*m_doc, SKARVEL_KIND_GEOTEXTILE), 0);
    EXPECT_FALSE(SkarvelCheckMaterialDefined(*m_doc, 6)); // no such kind, and no box
    EXPECT_EQ(rec.GetCount(), 0);
}

TEST_F(SlopeDoc, DistributedLoadsStartFromAnEmptyList)
{
    GD().m_pDistributedLoadList->AddTail(AddLine(0, 0, 1, 0));
    m_doc->UpdateDistributedLoads();
    m_doc->UpdateDistributedLoads();
    EXPECT_TRUE(GD().m_pDistributedLoadList->IsEmpty());
}

namespace
{
// One kind of the hook's table: an object of the class, made in the
// document's draw list.
struct Kind
{
    const char* name;
    CQVDrwGeneral* (*make)(CQVDoc& doc);
};

template <class T>
CQVDrwGeneral* Make(CQVDoc& doc)
{
    T* obj = nullptr;
    doc.NewObject(obj);
    return obj;
}

Kind g_outline{"CQVOutLine", &Make<CQVOutLine>};
Kind g_water{"CQVWaterLevelLine", &Make<CQVWaterLevelLine>};
Kind g_nail{"CQVSoilNail", &Make<CQVSoilNail>};
Kind g_anchor{"CQVSoilAnchor", &Make<CQVSoilAnchor>};
Kind g_textile{"CQVGeoTextile", &Make<CQVGeoTextile>};
Kind g_pile{"CQVAntiSlidePile", &Make<CQVAntiSlidePile>};
Kind g_wall{"CQVRetainingWall", &Make<CQVRetainingWall>};
Kind g_arc{"CQVSlideArc", &Make<CQVSlideArc>};
Kind g_pline{"CQVPLine", &Make<CQVPLine>};
Kind g_joint{"CQVJointPLine", &Make<CQVJointPLine>};
Kind g_load{"CQVConcentrationLoad", &Make<CQVConcentrationLoad>};
Kind g_bndfrc{"CQVBndFrc", &Make<CQVBndFrc>};
Kind g_drwbndfrc{"CQVDrwBndFrc", &Make<CQVDrwBndFrc>}; // loads on objects count as loads

class SlopeDocHook : public SlopeDoc
{
protected:
    CQVDrwGeneral* Add(Kind& kind, CQVDrwList* role)
    {
        CQVDrwGeneral* obj = kind.make(*m_doc);
        if (role)
            role->AddTail(obj);
        return obj;
    }
};
} // namespace

// One row per kind of the hook's table: a deleted object leaves its role
// list, and only its list.
TEST_F(SlopeDocHook, EachKindLeavesItsOwnList)
{
    const struct
    {
        Kind* kind;
        CQVDrwList* CSkarvelGraphicData::*list;
    } rows[] = {
        {&g_outline, &CSkarvelGraphicData::m_pOutLineList},
        {&g_water, &CSkarvelGraphicData::m_pWaterLevelLineList},
        {&g_nail, &CSkarvelGraphicData::m_pSoilNailList},
        {&g_anchor, &CSkarvelGraphicData::m_pSoilAnchorList},
        {&g_textile, &CSkarvelGraphicData::m_pGeoTextileList},
        {&g_pile, &CSkarvelGraphicData::m_pAntiSlidePileList},
        {&g_wall, &CSkarvelGraphicData::m_pRetainingWallList},
        {&g_load, &CSkarvelGraphicData::m_pConcentrationLoadList},
        {&g_bndfrc, &CSkarvelGraphicData::m_pDistributedLoadList},
        {&g_drwbndfrc, &CSkarvelGraphicData::m_pDistributedLoadList},
    };
    for (const auto& r : rows)
    {
        CQVDrwGeneral* obj = Add(*r.kind, GD().*r.list);
        // Also in the boundary list: a kind of its own never falls to the
        // plain-line row.
        GD().m_pBoundaryLineList->AddTail(obj);
        EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, obj, nullptr)) << r.kind->name;
        EXPECT_TRUE((GD().*r.list)->IsEmpty()) << r.kind->name;
        EXPECT_EQ(GD().m_pBoundaryLineList->GetCount(), 1) << r.kind->name;
        GD().m_pBoundaryLineList->RemoveAll();
    }
}

// A slip surface clears the references that name it, and only those.
TEST_F(SlopeDocHook, SlipSurfacesClearTheirReferences)
{
    CQVDrwGeneral* arc = Add(g_arc, GD().m_pCustomArcList);
    GD().m_pDangerousArcList->AddTail(arc);
    SkarvelSetReference(GD().m_pGivenArc, arc);
    SkarvelSetReference(GD().m_pReservedArc, arc);
    GD().m_pThrustSurface = arc;
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, arc, nullptr));
    EXPECT_EQ(GD().m_pGivenArc, nullptr);
    EXPECT_EQ(GD().m_pReservedArc, nullptr);
    EXPECT_EQ(GD().m_pThrustSurface, nullptr);
    EXPECT_TRUE(GD().m_pCustomArcList->IsEmpty());
    EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());

    // A polyline that is both the given one and the thrust surface; another
    // polyline's deletion leaves both references.
    CQVDrwGeneral* p = Add(g_pline, GD().m_pCustomPLineList);
    CQVDrwGeneral* other = Add(g_pline, GD().m_pCustomPLineList);
    SkarvelSetReference(GD().m_pGivenPLine, p);
    GD().m_pThrustSurface = p;
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, other, nullptr));
    EXPECT_EQ(SkarvelAsObject(GD().m_pGivenPLine), p);
    EXPECT_EQ(GD().m_pThrustSurface, p);
    GD().m_pDangerousPLineList->AddTail(p);
    SkarvelSetReference(GD().m_pReservedPLine2, p);
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, p, nullptr));
    EXPECT_EQ(GD().m_pGivenPLine, nullptr);
    EXPECT_EQ(GD().m_pReservedPLine2, nullptr);
    EXPECT_EQ(GD().m_pThrustSurface, nullptr);
    EXPECT_TRUE(GD().m_pCustomPLineList->IsEmpty());
    EXPECT_TRUE(GD().m_pDangerousPLineList->IsEmpty());

    CQVDrwGeneral* joint = Add(g_joint, GD().m_pJointPLineList);
    SkarvelSetReference(GD().m_pJointPLine, joint);
    GD().m_pThrustSurface = joint;
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, joint, nullptr));
    EXPECT_EQ(GD().m_pJointPLine, nullptr);
    EXPECT_EQ(GD().m_pThrustSurface, nullptr);
    EXPECT_TRUE(GD().m_pJointPLineList->IsEmpty());
}

// An outline segment that a live soil area names stays.
TEST_F(SlopeDocHook, AnOutlineSegmentOfALiveSoilAreaStays)
{
    CQVDrwGeneral* segment = Add(g_outline, GD().m_pOutLineList);
    CQVPlane* area = AddArea({segment});
    EXPECT_FALSE(m_doc->OnObjectChanged(OC_DELETE, segment, nullptr));
    EXPECT_EQ(GD().m_pOutLineList->GetCount(), 1);
    area->Delete();
    EXPECT_TRUE(m_doc->OnObjectChanged(OC_DELETE, segment, nullptr));
    EXPECT_TRUE(GD().m_pOutLineList->IsEmpty());
}

// Trims: reinforcements and groundwater lines take their pieces into their
// list; outline segments, slip surfaces and loads refuse.
TEST_F(SlopeDocHook, TrimPiecesTakeTheRoleOrAreRefused)
{
    const struct
    {
        Kind* kind;
        CQVDrwList* CSkarvelGraphicData::*list;
        BOOL allowed;
    } rows[] = {
        {&g_nail, &CSkarvelGraphicData::m_pSoilNailList, TRUE},
        {&g_pile, &CSkarvelGraphicData::m_pAntiSlidePileList, TRUE},
        {&g_wall, &CSkarvelGraphicData::m_pRetainingWallList, TRUE},
        {&g_textile, &CSkarvelGraphicData::m_pGeoTextileList, TRUE},
        {&g_water, &CSkarvelGraphicData::m_pWaterLevelLineList, TRUE},
        {&g_outline, &CSkarvelGraphicData::m_pOutLineList, FALSE},
        {&g_arc, &CSkarvelGraphicData::m_pCustomArcList, FALSE},
        {&g_pline, &CSkarvelGraphicData::m_pCustomPLineList, FALSE},
        {&g_joint, &CSkarvelGraphicData::m_pJointPLineList, FALSE},
        {&g_load, &CSkarvelGraphicData::m_pConcentrationLoadList, FALSE},
    };
    for (const auto& r : rows)
    {
        CQVDrwList* list = GD().*r.list;
        CQVDrwGeneral* before = Add(*r.kind, list);
        CQVDrwGeneral* trimmed = Add(*r.kind, list);
        CQVDrwList pieces;
        CQVDrwGeneral* p1 = Add(*r.kind, nullptr);
        CQVDrwGeneral* p2 = Add(*r.kind, nullptr);
        pieces.AddTail(p1);
        pieces.AddTail(p2);
        const char* what = r.kind->name;
        EXPECT_EQ(m_doc->OnObjectChanged(OC_TRIM, trimmed, reinterpret_cast<CQVDrwGeneral*>(&pieces)), r.allowed)
            << what;
        if (r.allowed)
        {
            ASSERT_EQ(list->GetCount(), 3) << what;
            EXPECT_EQ(list->GetHead(), before);
            EXPECT_EQ(list->GetAt(list->FindIndex(1)), p1) << what;
            EXPECT_EQ(list->GetTail(), p2) << what;
        }
        else
        {
            ASSERT_EQ(list->GetCount(), 2) << what;
            EXPECT_EQ(list->GetTail(), trimmed) << what;
        }
        list->RemoveAll();
    }
}
