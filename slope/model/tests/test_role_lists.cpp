// No role list or reference of the graphic data ever names a dead object:
// after each action of the table (erase, trim, conversions, outline edits,
// undo and redo) and its snapshot, and again after saving and reopening,
// every entry is live, in the draw list and of its list's class, and each
// outline segment and boundary line holds one lock per live soil area
// naming it. The snapshot purges deleted objects, so a dangling entry is a
// use after free here (and a report under the sanitizer run).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVDrwBnd.h"
#include "QVLine.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_app_fixture.h"

namespace
{
typedef QVPoint2<double> P;

int LockCount(CQVDrwGeneral* c);

class RoleLists : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        MakeChartFrame(*m_doc, 0, 0, 40, 30);
        // One record of each kind: the type choice confirms itself.
        GD().m_pSoilTypes->SetSize(1);
        GD().m_pSoilNailTypes->SetSize(1);
        GD().m_pSoilAnchorTypes->SetSize(1);
        GD().m_pAntiSlidePileTypes->SetSize(1);
        GD().m_pRetainingWallTypes->SetSize(1);
        GD().m_pGeoTextileTypes->SetSize(1);
        GD().m_nCurSoilNailType = GD().m_nCurSoilAnchorType = GD().m_nCurAntiSlidePileType = 0;
        GD().m_nCurRetainingWallType = GD().m_nCurGeoTextileType = 0;
        BuildModel();
        m_doc->TakeUndoSnapshot();
    }
    void TearDown() override
    {
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    template <class T>
    T* Insert(T& templ, CQVDrwList* role)
    {
        return static_cast<T*>(m_doc->InsertModelObject(templ, role));
    }
    template <class T = CQVLine>
    T* Line(P a, P b, CQVDrwList* role)
    {
        T templ;
        templ.FromPoint(a.x, a.y);
        templ.ToPoint(b.x, b.y);
        return Insert(templ, role);
    }
    void Outline(P a, P b) { CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(a, b); }

    // Two soil areas under a slope, and one object of every other kind; a
    // custom arc that is the given arc and the thrust surface, a stage
    // result, a given polyline and a structural plane.
    void BuildModel()
    {
        Outline(P(0, 20), P(15, 20));
        Outline(P(15, 20), P(25, 10));
        Outline(P(25, 10), P(40, 10));
        Outline(P(0, 12), P(40, 6));
        Line<CQVWaterLevelLine>(P(0, 14), P(40, 7), GD().m_pWaterLevelLineList);
        Line<CQVSoilNail>(P(18, 17), P(8, 15), GD().m_pSoilNailList);
        Line<CQVAntiSlidePile>(P(30, 10), P(30, 2), GD().m_pAntiSlidePileList);
        Line<CQVRetainingWall>(P(26, 10), P(26, 4), GD().m_pRetainingWallList);
        Line<CQVGeoTextile>(P(2, 18), P(12, 18), GD().m_pGeoTextileList);
        CQVSoilAnchor anchor;
        anchor.SetStartPt(P(20, 15));
        anchor.SetIntersectPt(P(16, 13));
        anchor.SetEndPt(P(10, 10));
        Insert(anchor, GD().m_pSoilAnchorList);
        CQVConcentrationLoad load;
        load.ToPoint(5, 20);
        Insert(load, GD().m_pConcentrationLoadList);
        CQVSlideArc arc;
        arc.SetCenter(P(28, 28));
        arc.SetRadius(19);
        arc.SetStartAngle(3.6);
        arc.SetEndAngle(5.2);
        CQVSlideArc* custom = Insert(arc, GD().m_pCustomArcList);
        SkarvelSetReference(GD().m_pGivenArc, custom);
        GD().m_pThrustSurface = custom;
        Insert(arc, GD().m_pDangerousArcList);
        CQVPLine pl;
        for (P p : {P(5, 20), P(20, 8), P(35, 10)})
            pl.AddPoint(p);
        SkarvelSetReference(GD().m_pGivenPLine, Insert(pl, GD().m_pCustomPLineList));
        CQVJointPLine joint;
        for (P p : {P(6, 20), P(22, 9), P(34, 10)})
            joint.AddPoint(p);
        SkarvelSetReference(GD().m_pJointPLine, Insert(joint, GD().m_pJointPLineList));
    }

    // The erase command: locked objects stay, the hook may refuse.
    void Erase(CQVDrwGeneral* obj)
    {
        if (!obj->GetLock() && m_doc->OnObjectChanged(OC_DELETE, obj, nullptr))
            obj->Delete();
    }
    CQVDrwGeneral* Head(CQVDrwList* list) { return list->IsEmpty() ? nullptr : list->GetHead(); }
    void EraseHead(CQVDrwList* list)
    {
        CQVDrwGeneral* obj = Head(list);
        ASSERT_NE(obj, nullptr);
        Erase(obj);
    }
    // The trim command with one vertical cutter at x, picked at the point.
    void Trim(CQVDrwGeneral* obj, double x, P pick)
    {
        ASSERT_NE(obj, nullptr);
        CQVLine cutter;
        cutter.FromPoint(x, -100);
        cutter.ToPoint(x, 100);
        CQVDrwList cutters;
        cutters.AddTail(&cutter);
        if (obj->GetLock())
            return;
        CQVDrwList* pieces = obj->Trim(&cutters, pick, m_doc->GetDrawSetting());
        ASSERT_NE(pieces, nullptr) << obj->GetName().GetString();
        CQVDrwList added;
        for (POSITION pos = pieces->GetHeadPosition(); pos;)
            added.AddTail(m_doc->AddObject(*pieces->GetNext(pos)));
        if (!m_doc->OnObjectChanged(OC_TRIM, obj, reinterpret_cast<CQVDrwGeneral*>(&added)))
        {
            obj->Revive();
            for (POSITION pos = added.GetHeadPosition(); pos;)
                added.GetNext(pos)->Delete();
        }
        while (!pieces->IsEmpty())
            delete pieces->RemoveHead();
        delete pieces;
    }
    void Convert(CQVDrwGeneral* obj, UINT command)
    {
        ASSERT_NE(obj, nullptr);
        obj->Highlight(TRUE, FALSE);
        // The command takes the highlight off (and may free the object).
        m_doc->OnCmdMsg(command, CN_COMMAND, nullptr, nullptr);
    }
    CQVDrwGeneral* SharedSegment()
    {
        for (POSITION pos = GD().m_pOutLineList->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* c = GD().m_pOutLineList->GetNext(pos);
            if (LockCount(c) > 1)
                return c;
        }
        return nullptr;
    }

    TempFolder m_drive;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CSkarvelDoc> m_doc;
};

// GetLock answers only whether any lock is held: count them by releasing
// and taking them again.
int LockCount(CQVDrwGeneral* c)
{
    int n = 0;
    while (c->GetLock())
    {
        c->UnLock();
        ++n;
    }
    for (int i = 0; i < n; ++i)
        c->Lock();
    return n;
}

bool InDrawList(CSkarvelDoc& doc, CQVDrwGeneral* obj) { return doc.GetDrawList()->Find(obj) != nullptr; }

// Every entry and reference names a live object of the draw list and of the
// expected class; every curve of the outline and boundary lists has one
// lock per live soil area naming it.
void ExpectSound(CSkarvelDoc& doc, const std::string& step)
{
    SCOPED_TRACE(step);
    CSkarvelGraphicData& gd = *doc.GetGraphicData();
    const struct
    {
        CQVDrwList* list;
        CRuntimeClass* cls;
    } lists[] = {
        {gd.m_pOutLineList, RUNTIME_CLASS(CQVOutLine)},
        {gd.m_pSoilAreaList, RUNTIME_CLASS(CQVSoilArea)},
        {gd.m_pWaterLevelLineList, RUNTIME_CLASS(CQVWaterLevelLine)},
        {gd.m_pSoilNailList, RUNTIME_CLASS(CQVSoilNail)},
        {gd.m_pSoilAnchorList, RUNTIME_CLASS(CQVSoilAnchor)},
        {gd.m_pAntiSlidePileList, RUNTIME_CLASS(CQVAntiSlidePile)},
        {gd.m_pRetainingWallList, RUNTIME_CLASS(CQVRetainingWall)},
        {gd.m_pGeoTextileList, RUNTIME_CLASS(CQVGeoTextile)},
        {gd.m_pConcentrationLoadList, RUNTIME_CLASS(CQVConcentrationLoad)},
        {gd.m_pDistributedLoadList, RUNTIME_CLASS(CQVDrwBndFrc)},
        {gd.m_pBoundaryLineList, RUNTIME_CLASS(CQVLine)},
        {gd.m_pCustomPLineList, RUNTIME_CLASS(CQVPLine)},
        {gd.m_pCustomArcList, RUNTIME_CLASS(CQVSlideArc)},
        {gd.m_pJointPLineList, RUNTIME_CLASS(CQVJointPLine)},
        {gd.m_pDangerousArcList, RUNTIME_CLASS(CQVSlideArc)},
        {gd.m_pDangerousPLineList, RUNTIME_CLASS(CQVPLine)},
    };
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
    {
        ASSERT_EQ(gd.GetRoleList(i), lists[i].list);
        for (POSITION pos = lists[i].list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = lists[i].list->GetNext(pos);
            ASSERT_TRUE(InDrawList(doc, obj)) << "list " << i;
            EXPECT_FALSE(obj->IsDeleted()) << "list " << i << " " << obj->GetName().GetString();
            EXPECT_TRUE(obj->IsKindOf(lists[i].cls)) << "list " << i << " " << obj->GetName().GetString();
        }
    }
    const struct
    {
        CQVDrwGeneral* ref;
        CRuntimeClass* cls;
    } refs[] = {
        {SkarvelAsObject(gd.m_pReservedPLine1), RUNTIME_CLASS(CQVPLine)},
        {SkarvelAsObject(gd.m_pGivenPLine), RUNTIME_CLASS(CQVPLine)},
        {SkarvelAsObject(gd.m_pReservedPLine2), RUNTIME_CLASS(CQVPLine)},
        {SkarvelAsObject(gd.m_pReservedArc), RUNTIME_CLASS(CQVSlideArc)},
        {SkarvelAsObject(gd.m_pGivenArc), RUNTIME_CLASS(CQVSlideArc)},
        {SkarvelAsObject(gd.m_pJointPLine), RUNTIME_CLASS(CQVJointPLine)},
        {gd.m_pThrustSurface, RUNTIME_CLASS(CQVDrwGeneral)},
        {SkarvelAsObject(gd.m_pGraph), RUNTIME_CLASS(CSkarvelGraph)},
    };
    for (const auto& r : refs)
        if (r.ref)
        {
            ASSERT_TRUE(InDrawList(doc, r.ref)) << r.cls->m_lpszClassName;
            EXPECT_FALSE(r.ref->IsDeleted()) << r.cls->m_lpszClassName;
            EXPECT_TRUE(r.ref->IsKindOf(r.cls)) << r.cls->m_lpszClassName;
        }
    EXPECT_NE(gd.m_pGraph, nullptr);

    for (CQVDrwList* list : {gd.m_pOutLineList, gd.m_pBoundaryLineList})
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* c = list->GetNext(pos);
            int naming = 0;
            for (POSITION a = gd.m_pSoilAreaList->GetHeadPosition(); a;)
            {
                auto* area = static_cast<CQVPlane*>(gd.m_pSoilAreaList->GetNext(a));
                bool named = area->GetOuterBoundary().Find(c) != nullptr;
                for (int k = 0; k < QV_PLANE_MAX_INNER; ++k)
                    named = named || area->GetInnerBoundary(k).Find(c) != nullptr;
                naming += named ? 1 : 0;
            }
            EXPECT_EQ(LockCount(c), naming) << c->GetName().GetString();
        }
}

int Count(CQVDrwList* list) { return list->GetCount(); }
} // namespace

TEST_F(RoleLists, NoEntryOrReferenceEverNamesADeadObject)
{
    const struct
    {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"erase the groundwater line", [&] { EraseHead(GD().m_pWaterLevelLineList); }},
        {"erase the anchor", [&] { EraseHead(GD().m_pSoilAnchorList); }},
        {"erase the pile", [&] { EraseHead(GD().m_pAntiSlidePileList); }},
        {"erase the geotextile", [&] { EraseHead(GD().m_pGeoTextileList); }},
        {"erase the load", [&] { EraseHead(GD().m_pConcentrationLoadList); }},
        {"erase the stage result", [&] { EraseHead(GD().m_pDangerousArcList); }},
        {"erase the given polyline", [&] { EraseHead(GD().m_pCustomPLineList); }},
        {"erase the structural plane", [&] { EraseHead(GD().m_pJointPLineList); }},
        {"erase a frame-boundary line", [&] { EraseHead(GD().m_pBoundaryLineList); }},
        {"draw and trim a groundwater line",
         [&] {
             Line<CQVWaterLevelLine>(P(0, 15), P(40, 8), GD().m_pWaterLevelLineList);
             Trim(Head(GD().m_pWaterLevelLineList), 20, P(30, 9.75));
         }},
        {"trim the custom arc (refused)", [&] { Trim(Head(GD().m_pCustomArcList), 28, P(20, 11)); }},
        {"trim the nail", [&] { Trim(Head(GD().m_pSoilNailList), 12, P(10, 15.4)); }},
        {"convert the nail into a wall", [&] { Convert(Head(GD().m_pSoilNailList), ID_SKARVEL_CONVERT_RETAININGWALL); }},
        {"convert a line outside the frame (kept)",
         [&] { Convert(Line(P(50, 50), P(60, 55), nullptr), ID_SKARVEL_CONVERT_WATERLEVEL); }},
        {"convert a locked outline segment (skipped)",
         [&] { Convert(Head(GD().m_pOutLineList), ID_SKARVEL_CONVERT_SOILNAIL); }},
        {"outline T-junction", [&] { Outline(P(30, 10), P(30, 7.5)); }},
        {"outline crossing", [&] { Outline(P(4, 8), P(12, 16)); }},
        {"outline overlap", [&] { Outline(P(28, 10), P(40, 10)); }},
        {"erase the custom arc", [&] { EraseHead(GD().m_pCustomArcList); }},
        {"erase a soil area, then its shared segment",
         [&] {
             CQVDrwGeneral* shared = SharedSegment();
             ASSERT_NE(shared, nullptr);
             EraseHead(GD().m_pSoilAreaList);
             Erase(shared);
             EXPECT_FALSE(shared->IsDeleted()); // the other area still names it
         }},
        {"undo", [&] { m_doc->UndoSnapshot(); }},
        {"undo again", [&] { m_doc->UndoSnapshot(); }},
        {"redo", [&] { m_doc->RedoSnapshot(); }},
    };
    ExpectSound(*m_doc, "the model");
    for (const auto& a : actions)
    {
        a.act();
        if (std::string(a.what).rfind("undo", 0) != 0 && std::string(a.what) != "redo")
            m_doc->TakeUndoSnapshot();
        ExpectSound(*m_doc, a.what);
        const ByteVec bytes = StoreBytes([&](CArchive& ar) { m_doc->Serialize(ar); });
        CSkarvelDoc reopened;
        LoadBytes(bytes, [&](CArchive& ar) {
            ar.m_pDocument = &reopened;
            reopened.Serialize(ar);
        });
        ExpectSound(reopened, std::string(a.what) + ", reopened");
        EXPECT_EQ(Count(reopened.GetGraphicData()->m_pSoilAreaList), Count(GD().m_pSoilAreaList)) << a.what;
        EXPECT_EQ(Count(reopened.GetGraphicData()->m_pOutLineList), Count(GD().m_pOutLineList)) << a.what;
    }
}

// What the actions did, where the table above only checks soundness.
TEST_F(RoleLists, TrimsAndConversionsKeepTheModelWhole)
{
    // A groundwater trim takes its piece in place of the line.
    CQVDrwGeneral* water = Head(GD().m_pWaterLevelLineList);
    Trim(water, 20, P(30, 9.75));
    m_doc->TakeUndoSnapshot();
    ASSERT_EQ(Count(GD().m_pWaterLevelLineList), 1);
    EXPECT_NE(Head(GD().m_pWaterLevelLineList), water);
    QVPoint2<double> a, b;
    Head(GD().m_pWaterLevelLineList)->GetStartPoint(&a);
    Head(GD().m_pWaterLevelLineList)->GetEndPoint(&b);
    EXPECT_NEAR(std::max(a.x, b.x), 20.0, 1e-9);

    // An arc trim is refused: the given arc and the thrust surface stay.
    CQVDrwGeneral* arc = Head(GD().m_pCustomArcList);
    Trim(arc, 28, P(20, 11));
    m_doc->TakeUndoSnapshot();
    EXPECT_FALSE(arc->IsDeleted());
    EXPECT_EQ(SkarvelAsObject(GD().m_pGivenArc), arc);
    EXPECT_EQ(GD().m_pThrustSurface, arc);

    // A locked outline segment is not converted; a line outside the frame
    // stays as drawn.
    const int segments = Count(GD().m_pOutLineList);
    CQVDrwGeneral* segment = Head(GD().m_pOutLineList);
    Convert(segment, ID_SKARVEL_CONVERT_SOILNAIL);
    CQVLine* outside = Line(P(50, 50), P(60, 55), nullptr);
    Convert(outside, ID_SKARVEL_CONVERT_WATERLEVEL);
    EXPECT_EQ(Count(GD().m_pOutLineList), segments);
    EXPECT_TRUE(InDrawList(*m_doc, segment));
    EXPECT_FALSE(segment->IsDeleted());
    EXPECT_FALSE(outside->IsDeleted());
    EXPECT_EQ(Count(GD().m_pSoilNailList), 1);
    EXPECT_EQ(Count(GD().m_pWaterLevelLineList), 1);
}

// Undo after erasing the chosen arc brings back the arc and every reference
// that named it; redo takes them away again.
TEST_F(RoleLists, UndoAfterErasingTheGivenArcRestoresItsReferences)
{
    EraseHead(GD().m_pCustomArcList);
    m_doc->TakeUndoSnapshot();
    EXPECT_EQ(GD().m_pGivenArc, nullptr);
    EXPECT_EQ(GD().m_pThrustSurface, nullptr);
    m_doc->UndoSnapshot();
    ASSERT_EQ(Count(GD().m_pCustomArcList), 1);
    CQVDrwGeneral* arc = Head(GD().m_pCustomArcList);
    EXPECT_EQ(SkarvelAsObject(GD().m_pGivenArc), arc);
    EXPECT_EQ(GD().m_pThrustSurface, arc);
    ExpectSound(*m_doc, "undone");
    m_doc->RedoSnapshot();
    EXPECT_TRUE(GD().m_pCustomArcList->IsEmpty());
    EXPECT_EQ(GD().m_pGivenArc, nullptr);
    EXPECT_EQ(GD().m_pThrustSurface, nullptr);
}
