// "stability.txt" byte for byte: the two-layer slope with groundwater as
// the main road writes it, then the variants of the slip-surface section,
// the thrust section, the options line, reinforcements and loads, each
// against text written by hand from the file's formats.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "fw_drives.h"
#include "fw_msgbox.h"

#include "QVRegionFinder.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
typedef QVPoint2<double> P;

const char kOutline[] = "4 \n"
                        "0.0000 20.0000 \n"
                        "15.0000 20.0000 18.0000 10.0000 25.0000\n"
                        "25.0000 10.0000 18.0000 10.0000 25.0000\n"
                        "40.0000 10.0000 18.0000 10.0000 25.0000\n"
                        "1 \n"
                        "0.0000 12.0000 40.0000 6.0000 20.0000 20.0000 30.0000\n"
                        "\n";
const char kNoReinforcement[] = "0 \n0 \n0 \n0 \n0 \n\n";
const char kNoLoads[] = "0 \n0 \n\n";
const char kWater[] = "1 \n0.0000 14.0000 40.0000 7.0000\n\n";
const char kOptions[] = "100 0 0 0.00000 1 0.0000 0\n\n";

class SolverInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        GraphSetting& gs = m_doc->GetGraphicSetting()->m_GraphSetting;
        gs.dLowerLeftX = 0, gs.dLowerLeftY = 0, gs.dUpperRightX = 40, gs.dUpperRightY = 30;
        GD().CreateDefaultGraph();
        // Rows of the soil dialog: colour cell, name, unit weight, cohesion, friction.
        const CString soil0[] = {"", "粘土", "18", "10", "25"};
        const CString soil1[] = {"", "砂土", "20", "20", "30"};
        SoilType s0 = SkarvelSoilTypeFromRow(soil0, 5, 0x0000FF);
        SoilType s1 = SkarvelSoilTypeFromRow(soil1, 5, 0x00FF00);
        GD().m_pSoilTypes->Add(s0);
        GD().m_pSoilTypes->Add(s1);
        for (auto seg : {std::make_pair(P(0, 20), P(15, 20)), std::make_pair(P(15, 20), P(25, 10)),
                         std::make_pair(P(25, 10), P(40, 10)), std::make_pair(P(0, 12), P(40, 6))})
            CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(seg.first, seg.second);
        CQVRegionFinder finder;
        for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
        {
            auto* area = static_cast<CQVSoilArea*>(GD().m_pSoilAreaList->GetNext(pos));
            if (finder.IsPointInRegion(area, P(20, 2)))
                area->SetSoilTypeNo(1);
        }
        CQVWaterLevelLine water;
        m_doc->AssignProperty(&water);
        water.FromPoint(P(0, 14));
        water.ToPoint(P(40, 7));
        GD().m_pWaterLevelLineList->AddTail(m_doc->AddObject(water));
        GD().m_bSeepage = TRUE;
        static_cast<CQVDrwGeneral*>(GD().m_pSoilAreaList->GetHead())->GetAddStage(&m_stage, &m_increment);
        m_run.SetDocument(m_doc.get());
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
        T proto;
        m_doc->AssignProperty(&proto);
        T* obj = m_doc->AddObject(proto);
        role->AddTail(obj);
        return obj;
    }

    // Every section as a run writes them: 1 to 6, or 1 to 5 and 7.
    std::string Write(bool thrust = false)
    {
        const std::string path = m_drive.file("stability.txt");
        FILE* fp = std::fopen(path.c_str(), "w");
        EXPECT_NE(fp, nullptr);
        m_run.WriteOutlineToFile(fp, m_stage, m_increment);
        m_run.WriteReinforcementToFile(fp, m_stage, m_increment);
        m_run.WriteOverloadToFile(fp, m_stage, m_increment);
        m_run.WriteWaterLevelToFile(fp, m_stage, m_increment);
        m_run.WriteOtherParaToFile(fp);
        if (thrust)
            m_run.WritePushForcePositionToFile(fp);
        else
            m_run.WriteOptInfoToFile(fp);
        std::fclose(fp);
        return ReadWholeFile(path);
    }
    std::string Head() { return std::string(kOutline) + kNoReinforcement + kNoLoads + kWater + kOptions; }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
    CQVSlopeAnalysis m_run;
    WORD m_stage = 0, m_increment = 0;
};
} // namespace

// The main road: a circle search with the simplex.
TEST_F(SolverInput, TwoLayerSlopeWithWaterCircleSearch)
{
    EXPECT_EQ(Write(), Head() + "0\n0\n10.0000 200\n\n");
    // The same bytes whatever numeric locale the process runs under.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
    {
        const std::string again = Write();
        std::setlocale(LC_ALL, "C");
        EXPECT_EQ(again, Head() + "0\n0\n10.0000 200\n\n");
    }
}

// Searches: the optimiser block, and a chromosome of every variable the
// solver optimises (3 for a circle, 2 per segment for a polyline).
TEST_F(SolverInput, SearchVariants)
{
    const struct
    {
        int kind, method;
        const char* tail;
    } cases[] = {
        {SKARVEL_SURFACE_SEARCH_ARC, SKARVEL_SEARCH_GA, "0\n1\n3 3 96 0.6000 0.0300 500 50\n\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, SKARVEL_SEARCH_SIMPLEX, "1 5\n0\n10.0000 200\n\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, SKARVEL_SEARCH_GA, "1 5\n1\n3 3 320 0.6000 0.0300 500 50\n\n"},
        {SKARVEL_SURFACE_GIVEN_NONE, SKARVEL_SEARCH_SIMPLEX, "\n"},
        {SKARVEL_SURFACE_NOTHING, SKARVEL_SEARCH_SIMPLEX, "\n"},
    };
    for (const auto& c : cases)
    {
        GD().m_nSlipSurfaceKind = c.kind;
        GD().m_nSearchMethod = c.method;
        EXPECT_EQ(Write(), Head() + c.tail) << c.kind << " " << c.method;
    }
}

// Given surfaces: an arc by its ends' outline positions, polylines left to
// right, a structural plane with code 4 and its strengths following the
// reversal; a segment without an entry has 0.
TEST_F(SolverInput, GivenSurfaces)
{
    CQVSlideArc* arc = Add<CQVSlideArc>(GD().m_pCustomArcList);
    // The circle through the crest point (10, 20) and the toe (25, 10) with
    // its centre at height 30: centre (27.5, 30), r^2 = 17.5^2 + 10^2. The
    // lower arc runs counter-clockwise from its left end.
    const P c(27.5, 30.0);
    const double r = std::sqrt(17.5 * 17.5 + 100.0);
    arc->SetCenter(c);
    arc->SetRadius(r);
    arc->SetStartAngle(std::atan2(-10.0, -17.5) + 2 * M_PI);
    arc->SetEndAngle(std::atan2(-20.0, -2.5) + 2 * M_PI);
    GD().m_pGivenArc = arc;
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
    P a, b;
    arc->GetStartPoint(&a);
    arc->GetEndPoint(&b);
    ASSERT_NEAR(a.x, 10.0, 1e-9);
    ASSERT_NEAR(a.y, 20.0, 1e-9);
    ASSERT_NEAR(b.x, 25.0, 1e-9);
    ASSERT_NEAR(b.y, 10.0, 1e-9);
    char line[128];
    // Positions: 10 along the crest; the crest, the face (10 * sqrt(2)).
    std::snprintf(line, sizeof line, "2\n%.4lf %.4lf %.4lf\n\n", 10.0, 15.0 + 10.0 * std::sqrt(2.0), r);
    EXPECT_EQ(Write(), Head() + line);

    CQVPLine* pl = Add<CQVPLine>(GD().m_pCustomPLineList);
    for (P p : {P(30, 10), P(20, 5), P(8, 20)}) // drawn right to left
        pl->AddPoint(p);
    GD().m_pGivenPLine = pl;
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_PLINE;
    EXPECT_EQ(Write(), Head() + "3\n3 \n8.0000 20.0000 20.0000 5.0000 30.0000 10.0000 \n");

    CQVJointPLine* joint = Add<CQVJointPLine>(GD().m_pJointPLineList);
    for (P p : {P(30, 10), P(20, 5), P(12, 6), P(8, 20)})
        joint->AddPoint(p);
    joint->AddSegmentStrength(1, 11);
    joint->AddSegmentStrength(2, 12); // the third segment has no entry
    GD().m_pJointPLine = joint;
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_JOINT;
    EXPECT_EQ(Write(), Head() + "4\n4 \n8.0000 20.0000 12.0000 6.0000 20.0000 5.0000 30.0000 10.0000 \n"
                                "0.0000 2.0000 1.0000 \n0.0000 12.0000 11.0000 \n");

    // Thrust runs: section 7 in place of 6, with no closing line.
    GD().m_dSpecifiedSafetyFactor = 1.25;
    SkarvelSetReference(GD().m_pThrustSurface, arc);
    std::snprintf(line, sizeof line, "12 1.2500\n%.4lf %.4lf %.4lf\n", 10.0, 15.0 + 10.0 * std::sqrt(2.0), r);
    EXPECT_EQ(Write(true), Head() + line);
    SkarvelSetReference(GD().m_pThrustSurface, pl);
    EXPECT_EQ(Write(true), Head() + "13 1.2500\n3 \n8.0000 20.0000 20.0000 5.0000 30.0000 10.0000 ");
    SkarvelSetReference(GD().m_pThrustSurface, joint);
    EXPECT_EQ(Write(true), Head() + "14 1.2500\n4 \n8.0000 20.0000 12.0000 6.0000 20.0000 5.0000 30.0000 10.0000 \n"
                                    "0.0000 2.0000 1.0000 \n0.0000 12.0000 11.0000 ");
}

// The options line: earthquake off writes 0 whatever coefficient is held.
TEST_F(SolverInput, OptionsLine)
{
    GD().m_dSeismicCoefficient = 0.15;
    GD().m_nSlices = 50;
    GD().m_nMethod = SKARVEL_METHOD_SWEDISH;
    GD().m_nStressMode = 1;
    const std::string off = Write();
    EXPECT_NE(off.find("\n50 1 1 0.00000 1 0.0000 0\n\n"), std::string::npos);
    GD().m_bEarthquake = TRUE;
    EXPECT_NE(Write().find("\n50 1 1 0.15000 1 0.0000 0\n\n"), std::string::npos);
}

// All five reinforcements with their records, a load of code 2, and the
// stage filter: an object added in a later stage is not written.
TEST_F(SolverInput, ReinforcementsAndLoads)
{
    SkarvelSetTableSize(*GD().m_pSoilNailTypes, 1);
    SoilNailType& nt = (*GD().m_pSoilNailTypes)[0];
    nt.dDiameter = 0.1, nt.dArea = 0.0005, nt.dTensileStrength = 300000, nt.dBondStrength = 120, nt.dSpacing = 1.5;
    CQVSoilNail* nail = Add<CQVSoilNail>(GD().m_pSoilNailList);
    nail->FromPoint(P(20, 15)); // drawn from the face into the slope, written as drawn
    nail->ToPoint(P(10, 12));
    nail->SetSoilNailTypeNo(0);

    SkarvelSetTableSize(*GD().m_pSoilAnchorTypes, 1);
    SoilAnchorType& at = (*GD().m_pSoilAnchorTypes)[0];
    at.dFreeArea = 0.001, at.dFreeTensileStrength = 200000, at.dBondStrength = 150, at.dDiameter = 0.13,
    at.dPrestress = 100, at.dSpacing = 2;
    CQVSoilAnchor* anchor = Add<CQVSoilAnchor>(GD().m_pSoilAnchorList);
    anchor->SetStartPt(P(22, 13));
    anchor->SetIntersectPt(P(16, 11));
    anchor->SetEndPt(P(8, 9));
    anchor->SetSoilAnchorTypeNo(0);

    // A pile, a wall and a geotextile, each written as drawn with the
    // fields of its record that the solver takes (reserved ones left out).
    SkarvelSetTableSize(*GD().m_pAntiSlidePileTypes, 1);
    AntiSlidePileType& pt = (*GD().m_pAntiSlidePileTypes)[0];
    pt.dReserved1 = 99, pt.dArea = 0.785, pt.dReserved2 = 98, pt.dShearStrength = 1200, pt.dTensileStrength = 1800,
    pt.dSpacing = 3;
    CQVAntiSlidePile* pile = Add<CQVAntiSlidePile>(GD().m_pAntiSlidePileList);
    pile->FromPoint(P(27, 10));
    pile->ToPoint(P(27, 1));
    pile->SetAntiSlidePileTypeNo(0);

    SkarvelSetTableSize(*GD().m_pRetainingWallTypes, 1);
    RetainingWallType& wt = (*GD().m_pRetainingWallTypes)[0];
    wt.dThickness = 0.6, wt.dReserved = 97, wt.dShearStrength = 450;
    CQVRetainingWall* wall = Add<CQVRetainingWall>(GD().m_pRetainingWallList);
    wall->FromPoint(P(25.5, 10));
    wall->ToPoint(P(25.5, 4.25));
    wall->SetRetainingWallTypeNo(0);

    SkarvelSetTableSize(*GD().m_pGeoTextileTypes, 1);
    (*GD().m_pGeoTextileTypes)[0].dTensileStrength = 35;
    (*GD().m_pGeoTextileTypes)[0].dBondStrength = 96; // shown only
    CQVGeoTextile* textile = Add<CQVGeoTextile>(GD().m_pGeoTextileList);
    textile->FromPoint(P(12, 18));
    textile->ToPoint(P(2, 18));
    textile->SetGeoTextileTypeNo(0);

    CQVGeoTextile* later = Add<CQVGeoTextile>(GD().m_pGeoTextileList);
    later->SetAddStage(m_stage + 1, m_increment); // a later stage: not in this run
    later->SetGeoTextileTypeNo(0);

    CQVConcentrationLoad* load = Add<CQVConcentrationLoad>(GD().m_pConcentrationLoadList);
    load->ToPoint(P(5, 20));
    load->SetDirection(2);
    load->SetMagnitude(30);
    load->UpdateTail();

    const std::string expected = std::string(kOutline) +
                                 "1 \n20.0000 15.0000 10.0000 12.0000 0.1000000 0.0005000 300000.0000000 "
                                 "120.0000000 1.5000000\n"
                                 "1 \n22.0000 13.0000 16.0000 11.0000 8.0000 9.0000 0.0010000 200000.0000000 "
                                 "150.0000000 0.1300000 100.0000000 2.0000000\n"
                                 "1 \n27.0000 10.0000 27.0000 1.0000 0.7850000 1200.0000000 1800.0000000 "
                                 "3.0000000\n"
                                 "1 \n25.5000 10.0000 25.5000 4.2500 0.6000000 450.0000000\n"
                                 "1 \n12.0000 18.0000 2.0000 18.0000 35.0000000\n\n"
                                 "0 \n1 \n5.0000 20.0000 2 30.0000\n\n" +
                                 kWater + kOptions + "0\n0\n10.0000 200\n\n";
    EXPECT_EQ(Write(), expected);
}

namespace
{
std::vector<std::pair<P, P>> Segments(CQVDrwList* list)
{
    std::vector<std::pair<P, P>> v;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* o = list->GetNext(pos);
        P a, b;
        o->GetStartPoint(&a);
        o->GetEndPoint(&b);
        v.emplace_back(a, b);
    }
    return v;
}
} // namespace

// The ground runs left to right, each segment towards increasing x; the
// layer line shared by both areas separates them.
TEST_F(SolverInput, OutlineIsTheGroundInOrder)
{
    ASSERT_EQ(m_run.PrepareOutline(m_stage, m_increment), 1);
    const auto ground = Segments(m_run.GetOrderedOutlineList());
    ASSERT_EQ(ground.size(), 3u);
    EXPECT_EQ(ground[0].first.x, 0.0);
    EXPECT_EQ(ground[1].first.x, 15.0);
    EXPECT_EQ(ground[2].second.x, 40.0);
    for (const auto& s : ground)
        EXPECT_LT(s.first.x, s.second.x);
    EXPECT_EQ(m_run.GetInnerBoundaryList()->GetCount(), 1);
}

// Both lenses in the lower layer bound it from inside: the second lens's
// segments are inner boundaries too, never ground.
TEST_F(SolverInput, SecondLensIsNoGround)
{
    auto square = [&](double x0, double y0, double size) {
        const P a(x0, y0), b(x0 + size, y0), c(x0 + size, y0 + size), d(x0, y0 + size);
        for (auto seg : {std::make_pair(a, b), std::make_pair(b, c), std::make_pair(c, d), std::make_pair(d, a)})
            CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(seg.first, seg.second);
    };
    square(5, 1, 3);
    square(30, 1, 2);
    ASSERT_EQ(GD().m_pSoilAreaList->GetCount(), 4);
    ASSERT_EQ(m_run.PrepareOutline(m_stage, m_increment), 1);
    EXPECT_EQ(m_run.GetOrderedOutlineList()->GetCount(), 3);
    EXPECT_EQ(m_run.GetInnerBoundaryList()->GetCount(), 1 + 8);
}

// An area excavated in the run's stage bounds nothing: its ground drops
// out and the layer line below it becomes the surface.
TEST_F(SolverInput, ExcavatedAreaLeavesItsSegmentsOut)
{
    CQVRegionFinder finder;
    for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        auto* area = static_cast<CQVSoilArea*>(GD().m_pSoilAreaList->GetNext(pos));
        if (finder.IsPointInRegion(area, P(5, 15)))
            area->SetExcStage(m_stage, m_increment);
    }
    ASSERT_EQ(m_run.PrepareOutline(m_stage, m_increment), 1);
    const auto ground = Segments(m_run.GetOrderedOutlineList());
    ASSERT_EQ(ground.size(), 1u);
    EXPECT_EQ(ground[0].first.y, 12.0);
    EXPECT_EQ(ground[0].second.y, 6.0);
    EXPECT_EQ(m_run.GetInnerBoundaryList()->GetCount(), 0);
}

// With both blocks left of a cliff at x = 10 excavated, the ground starts
// with the cliff: two vertical segments from the bottom edge up, kept in
// that direction, then the crest and the face left to right.
TEST_F(SolverInput, GroundStartingWithAVerticalCliffRunsUpward)
{
    CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(P(10, 20), P(10, 0));
    CQVRegionFinder finder;
    for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        auto* area = static_cast<CQVSoilArea*>(GD().m_pSoilAreaList->GetNext(pos));
        if (finder.IsPointInRegion(area, P(5, 15)) || finder.IsPointInRegion(area, P(5, 5)))
            area->SetExcStage(m_stage, m_increment);
    }
    ASSERT_EQ(m_run.PrepareOutline(m_stage, m_increment), 1);
    const auto ground = Segments(m_run.GetOrderedOutlineList());
    // The layer line meets the cliff at y = 12 - 0.15 * 10 = 10.5.
    const std::vector<std::pair<P, P>> expected = {{P(10, 0), P(10, 10.5)},  {P(10, 10.5), P(10, 20)},
                                                   {P(10, 20), P(15, 20)},   {P(15, 20), P(25, 10)},
                                                   {P(25, 10), P(40, 10)}};
    ASSERT_EQ(ground.size(), expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
    {
        EXPECT_NEAR(ground[k].first.x, expected[k].first.x, 1e-9) << k;
        EXPECT_NEAR(ground[k].first.y, expected[k].first.y, 1e-9) << k;
        EXPECT_NEAR(ground[k].second.x, expected[k].second.x, 1e-9) << k;
        EXPECT_NEAR(ground[k].second.y, expected[k].second.y, 1e-9) << k;
    }
    // The layer right of the cliff still parts the two areas left.
    EXPECT_EQ(m_run.GetInnerBoundaryList()->GetCount(), 1);
}

// A segment along the frame's bottom edge bounds the model there; it is
// neither ground nor a boundary between areas.
TEST_F(SolverInput, SegmentOnAFrameEdgeIsNoGround)
{
    CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(P(0, 0), P(20, 0));
    ASSERT_EQ(m_run.PrepareOutline(m_stage, m_increment), 1);
    EXPECT_EQ(m_run.GetOrderedOutlineList()->GetCount(), 3);
    EXPECT_EQ(m_run.GetInnerBoundaryList()->GetCount(), 1);
}

// Two stages: an object added in stage 1 is written from stage 1 on; one
// excavated in stage 1 only before it. Outline and areas stay in both.
TEST_F(SolverInput, StageFilter)
{
    tagQVSTAGEINFO info = m_doc->GetStageInfo();
    info.wStageCount = 1;
    m_doc->SetStageInfo(info);
    ASSERT_EQ(m_doc->Stage2Index(0, 1), 0);
    ASSERT_EQ(m_doc->Stage2Index(1, 1), 1);
    ASSERT_EQ(m_doc->Stage2Index(m_stage, m_increment), 0);

    CQVDrwGeneral* water = GD().m_pWaterLevelLineList->GetHead();
    water->SetExcStage(1, 1);
    CQVConcentrationLoad* load = Add<CQVConcentrationLoad>(GD().m_pConcentrationLoadList);
    load->ToPoint(P(5, 20));
    load->UpdateTail();
    load->SetAddStage(1, 1);

    const std::string first = Write();
    EXPECT_NE(first.find(kWater), std::string::npos);
    EXPECT_NE(first.find(std::string("0 \n0 \n\n") + kWater), std::string::npos); // no load yet

    m_stage = 1, m_increment = 1;
    const std::string second = Write();
    EXPECT_EQ(second.find("0.0000 14.0000 40.0000 7.0000"), std::string::npos);
    EXPECT_NE(second.find("0 \n1 \n5.0000 20.0000 1 10.0000\n\n0 \n\n"), std::string::npos);
    EXPECT_EQ(second.substr(0, sizeof kOutline - 1), kOutline);
}

// The finder's interactive check names the first circle or polyline and
// stops before the output is touched.
TEST(RegionFinderInteractive, UnsplitPolylineIsReported)
{
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope scope(&recorder);
    CQVPolyLine pl;
    pl.SetName("多边形1");
    pl.AddPoint(P(0, 0));
    pl.AddPoint(P(1, 0));
    CQVDrwList input, output;
    input.AddTail(&pl);
    CQVLine marker;
    output.AddTail(&marker);
    CQVRegionFinder finder;
    finder.FindClosedRegions(&input, &output, 1, 0);
    ASSERT_EQ(recorder.GetCount(), 1);
    EXPECT_EQ(std::string(recorder.GetRecord(0).strText.GetString()), "请将多边形分成直线:多边形1 !!!!");
    EXPECT_TRUE(pl.IsHighlighted());
    EXPECT_EQ(output.GetCount(), 1); // untouched
}
