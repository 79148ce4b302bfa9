// Soil-area regeneration: outline lines cut into the network, boundary
// lines along the frame's left, bottom and right edges, one soil area per
// band, soil types and stages that survive outline edits, and locks that
// match the live areas naming each curve.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "fw_drives.h"

#include "QVRegionFinder.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_app_fixture.h"

namespace
{
typedef QVPoint2<double> P;

class SoilAreaBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        MakeChartFrame(*m_doc, 0, 0, 40, 30);
        SkarvelSetTableSize(*GD().m_pSoilTypes, 2);
        (*GD().m_pSoilTypes)[0].crColor = 0x000011;
        (*GD().m_pSoilTypes)[1].crColor = 0x000022;
    }
    void TearDown() override
    {
        m_doc.reset();
        AfxSetDriveFolder('d', nullptr);
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }
    CQVLine* Draw(P a, P b) { return CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(a, b); }

    std::vector<CQVSoilArea*> Areas()
    {
        std::vector<CQVSoilArea*> v;
        for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = GD().m_pSoilAreaList->GetNext(pos);
            auto* a = dynamic_cast<CQVSoilArea*>(o);
            EXPECT_NE(a, nullptr); // the list holds only soil areas
            if (a)
                v.push_back(a);
        }
        return v;
    }
    static double Area(CQVSoilArea* a)
    {
        CQVPointArray pts;
        pts.Copy(a->GetOuterPoints());
        return a->CalculateAreaOfPolygon(pts);
    }
    int Live(CQVDrwList* list)
    {
        int n = 0;
        for (POSITION pos = list->GetHeadPosition(); pos;)
            n += list->GetNext(pos)->IsDeleted() ? 0 : 1;
        return n;
    }
    // Every curve of the outline and boundary lists is live and in the
    // draw list, and holds one lock per live soil area naming it.
    void ExpectListsAndLocksSound()
    {
        std::vector<CQVSoilArea*> areas = Areas();
        for (CQVDrwList* list : {GD().m_pOutLineList, GD().m_pBoundaryLineList})
            for (POSITION pos = list->GetHeadPosition(); pos;)
            {
                CQVDrwGeneral* c = list->GetNext(pos);
                EXPECT_FALSE(c->IsDeleted()) << c->GetName().GetString();
                EXPECT_NE(m_doc->GetDrawList()->Find(c), nullptr);
                int naming = 0;
                for (CQVSoilArea* a : areas)
                {
                    bool named = a->GetOuterBoundary().Find(c) != nullptr;
                    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
                        named = named || a->GetInnerBoundary(i).Find(c) != nullptr;
                    naming += named ? 1 : 0;
                }
                int locks = 0;
                while (c->GetLock())
                {
                    c->UnLock();
                    ++locks;
                }
                for (int i = 0; i < locks; ++i)
                    c->Lock();
                EXPECT_EQ(locks, naming) << c->GetName().GetString();
            }
        for (CQVSoilArea* a : areas)
        {
            EXPECT_FALSE(a->IsDeleted());
            EXPECT_GT(Area(a), 1e-6); // no area of zero size
        }
    }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
};
} // namespace

TEST_F(SoilAreaBuilder, EdgeToEdgeLineGivesOneAreaBelowIt)
{
    CQVLine* seg = Draw(P(0, 20), P(40, 20));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(std::string(seg->GetName().GetString()), "边坡轮廓线1");
    EXPECT_EQ(Live(GD().m_pOutLineList), 1);
    EXPECT_EQ(GD().m_pBoundaryLineList->GetCount(), 5); // left 2, right 2, bottom 1
    auto areas = Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(std::string(areas[0]->GetName().GetString()), "土层1");
    EXPECT_NEAR(Area(areas[0]), 800.0, 1e-9);
    EXPECT_EQ(areas[0]->GetSoilTypeNo(), 0);
    EXPECT_EQ(areas[0]->GetColor(), 0x000011u);
    EXPECT_EQ(areas[0]->GetFillMode(), QV_FILL_SOLID);
    EXPECT_EQ(m_doc->GetDrawList()->GetHead(), areas[0]); // drawn beneath the lines
    for (POSITION pos = GD().m_pBoundaryLineList->GetHeadPosition(); pos;)
        EXPECT_FALSE(GD().m_pBoundaryLineList->GetNext(pos)->IsVisible());
    ExpectListsAndLocksSound();
}

// The user's soil type and stages of an area pass to both halves when a
// new line splits it, and survive an edit elsewhere; areas are renumbered.
TEST_F(SoilAreaBuilder, SoilTypesAndStagesSurviveOutlineEdits)
{
    Draw(P(0, 20), P(40, 20));
    CQVSoilArea* band = Areas()[0];
    band->SetSoilTypeNo(1);
    band->SetAddStage(2, 1);
    band->SetExcStage(5, 1);

    Draw(P(0, 10), P(40, 10));
    auto areas = Areas();
    ASSERT_EQ(areas.size(), 2u);
    EXPECT_EQ(std::string(areas[0]->GetName().GetString()), "土层1");
    EXPECT_EQ(std::string(areas[1]->GetName().GetString()), "土层2");
    for (CQVSoilArea* a : areas)
    {
        EXPECT_EQ(a->GetSoilTypeNo(), 1);
        EXPECT_EQ(a->GetColor(), 0x000022u);
        WORD s, i;
        a->GetAddStage(&s, &i);
        EXPECT_EQ(s, 2);
        a->GetExcStage(&s, &i);
        EXPECT_EQ(s, 5);
    }
    ExpectListsAndLocksSound();
}

// Two bands of their own soils and stages: an outline edit that changes
// neither (a line standing on the ground) gives each its own back.
TEST_F(SoilAreaBuilder, EachAreaKeepsItsOwnSoilThroughAnUnrelatedEdit)
{
    Draw(P(0, 20), P(40, 20));
    Draw(P(0, 10), P(40, 10));
    CQVRegionFinder finder;
    for (CQVSoilArea* a : Areas())
        if (finder.IsPointInRegion(a, P(20, 5)))
        {
            a->SetSoilTypeNo(1);
            a->SetAddStage(3, 1);
        }
    Draw(P(10, 20), P(10, 30)); // ends in the air above the ground
    auto areas = Areas();
    ASSERT_EQ(areas.size(), 2u);
    for (CQVSoilArea* a : areas)
    {
        const bool lower = finder.IsPointInRegion(a, P(20, 5));
        EXPECT_EQ(a->GetSoilTypeNo(), lower ? 1 : 0);
        EXPECT_EQ(a->GetColor(), lower ? 0x000022u : 0x000011u);
        WORD s, i;
        a->GetAddStage(&s, &i);
        if (lower)
            EXPECT_EQ(s, 3);
        else
            EXPECT_NE(s, 3);
    }
    ExpectListsAndLocksSound();
}

TEST_F(SoilAreaBuilder, NewLineCutsTheSegmentItStartsOnAndNamesContinue)
{
    Draw(P(0, 20), P(40, 20));
    GD().m_nOutLineCount = 6;
    CQVLine* seg = Draw(P(20, 20), P(20, 0));
    ASSERT_NE(seg, nullptr);
    EXPECT_EQ(std::string(seg->GetName().GetString()), "边坡轮廓线9"); // 7 and 8 are the two halves
    EXPECT_EQ(Live(GD().m_pOutLineList), 3);
    EXPECT_EQ(Areas().size(), 2u);
    ExpectListsAndLocksSound();

    // Ending exactly at a segment's end leaves that segment whole.
    const int before = Live(GD().m_pOutLineList);
    Draw(P(20, 20), P(30, 30));
    EXPECT_EQ(Live(GD().m_pOutLineList), before + 1);
}

TEST_F(SoilAreaBuilder, OverlappingLineReplacesTheSegmentByTheUnionsPieces)
{
    Draw(P(0, 20), P(40, 20));
    Draw(P(10, 20), P(30, 20));
    EXPECT_EQ(Live(GD().m_pOutLineList), 3); // cut at 0, 10, 30, 40
    EXPECT_EQ(Areas().size(), 1u);
    ExpectListsAndLocksSound();
}

// A segment along the bottom edge bounds the area there itself: no
// boundary line lies under it, so no zero-size region appears.
TEST_F(SoilAreaBuilder, SegmentAlongAFrameEdgeReplacesTheBoundaryLineThere)
{
    Draw(P(0, 20), P(40, 20));
    Draw(P(0, 0), P(20, 0));
    auto areas = Areas();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_NEAR(Area(areas[0]), 800.0, 1e-9);
    ExpectListsAndLocksSound();
}

TEST_F(SoilAreaBuilder, LineAwayFromTheEdgesKeepsTheBoundaryLines)
{
    Draw(P(0, 20), P(40, 20));
    std::vector<CQVDrwGeneral*> before;
    for (POSITION pos = GD().m_pBoundaryLineList->GetHeadPosition(); pos;)
        before.push_back(GD().m_pBoundaryLineList->GetNext(pos));
    Draw(P(10, 25), P(30, 25));
    std::vector<CQVDrwGeneral*> after;
    for (POSITION pos = GD().m_pBoundaryLineList->GetHeadPosition(); pos;)
        after.push_back(GD().m_pBoundaryLineList->GetNext(pos));
    EXPECT_EQ(before, after);
    EXPECT_EQ(Areas().size(), 1u);
}

// The main road's section: ground of three segments and a layer line.
TEST_F(SoilAreaBuilder, TwoLayerSlopeGivesTwoAreas)
{
    Draw(P(0, 20), P(15, 20));
    Draw(P(15, 20), P(25, 10));
    Draw(P(25, 10), P(40, 10));
    Draw(P(0, 12), P(40, 6));
    EXPECT_EQ(Live(GD().m_pOutLineList), 4);
    auto areas = Areas();
    ASSERT_EQ(areas.size(), 2u);
    double total = 0;
    for (CQVSoilArea* a : areas)
        total += Area(a);
    // Below the ground: 15*20 + 10*15 + 15*10 = 600.
    EXPECT_NEAR(total, 600.0, 1e-9);
    ExpectListsAndLocksSound();
}
