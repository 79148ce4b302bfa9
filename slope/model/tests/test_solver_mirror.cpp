// The writer against the real solver: a two-layer slope with water and its
// mirror image (x -> 40 - x) give the same factor of a given arc for every
// circle method and the same residual thrust, since the facing flag and
// the left-to-right outline put both on the same footing; the arc ends at
// the toe or on the level ground beyond it, with and without point loads
// (a horizontal one changes its code from 2 to 3 in the mirror).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "fw_drives.h"

#include "QVRegionFinder.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVSoilAreaBuilder.h"
#include "QVStabilityInterface.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
typedef QVPoint2<double> P;
const double kWidth = 40.0;

struct Model
{
    std::unique_ptr<CSkarvelDoc> doc{new CSkarvelDoc};
    CQVSlopeAnalysis run;
    WORD stage = 0, increment = 0;

    Model(bool mirror, double exitX, bool loads)
    {
        auto X = [&](double x) { return mirror ? kWidth - x : x; };
        CSkarvelGraphicData& gd = *doc->GetGraphicData();
        GraphSetting& gs = doc->GetGraphicSetting()->m_GraphSetting;
        gs.dLowerLeftX = 0, gs.dLowerLeftY = 0, gs.dUpperRightX = kWidth, gs.dUpperRightY = 30;
        gd.CreateDefaultGraph();
        const CString soil0[] = {"", "粘土", "18", "10", "25"};
        const CString soil1[] = {"", "砂土", "20", "20", "30"};
        SoilType s0 = SkarvelSoilTypeFromRow(soil0, 5, 0x0000FF);
        SoilType s1 = SkarvelSoilTypeFromRow(soil1, 5, 0x00FF00);
        gd.m_pSoilTypes->Add(s0);
        gd.m_pSoilTypes->Add(s1);
        // A face of length 10 (8 across, 6 down), so outline positions are
        // exact in the file's four decimals in the model and its mirror.
        for (auto seg : {std::make_pair(P(0, 20), P(15, 20)), std::make_pair(P(15, 20), P(23, 14)),
                         std::make_pair(P(23, 14), P(40, 14)), std::make_pair(P(0, 12), P(40, 6))})
            CQVSoilAreaBuilder(doc.get()).RebuildSoilAreas(P(X(seg.first.x), seg.first.y),
                                                           P(X(seg.second.x), seg.second.y));
        CQVRegionFinder finder;
        for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
        {
            auto* area = static_cast<CQVSoilArea*>(gd.m_pSoilAreaList->GetNext(pos));
            if (finder.IsPointInRegion(area, P(X(20), 2)))
                area->SetSoilTypeNo(1);
        }
        CQVWaterLevelLine water; // drawn left to right in both
        doc->AssignProperty(&water);
        water.FromPoint(P(0, mirror ? 7 : 14));
        water.ToPoint(P(40, mirror ? 14 : 7));
        gd.m_pWaterLevelLineList->AddTail(doc->AddObject(water));
        gd.m_bSeepage = TRUE;

        // Loads on the crest inside the sliding mass: one towards -x (code
        // 2), which the mirror holds towards +x (code 3), and one downwards.
        if (loads)
        {
            const struct
            {
                double x;
                int code;
                double kN;
            } rows[] = {{12.0, mirror ? SKARVEL_LOAD_RIGHT : SKARVEL_LOAD_LEFT, 30.0}, {13.0, SKARVEL_LOAD_DOWN, 20.0}};
            for (const auto& row : rows)
            {
                CQVConcentrationLoad load;
                doc->AssignProperty(&load);
                load.ToPoint(P(X(row.x), 20));
                load.SetDirection(row.code);
                load.SetMagnitude(row.kN);
                load.UpdateTail();
                gd.m_pConcentrationLoadList->AddTail(doc->AddObject(load));
            }
        }

        // The circle through the crest point (10, 20) and (exitX, 14) with
        // its centre at height 30: equal distances give
        // cx = (exitX^2 + 16^2 - 10^2 - 10^2) / (2 (exitX - 10)), so the toe
        // exit 23 gives centre (22.5, 30), r^2 = 12.5^2 + 10^2. Mirrored,
        // the lower arc still starts at its left end.
        CQVSlideArc proto;
        doc->AssignProperty(&proto);
        CQVSlideArc* arc = doc->AddObject(proto);
        gd.m_pCustomArcList->AddTail(arc);
        const double cx = (exitX * exitX + 256.0 - 200.0) / (2.0 * (exitX - 10.0));
        const P c(X(cx), 30.0);
        arc->SetCenter(c);
        arc->SetRadius(std::sqrt((cx - 10.0) * (cx - 10.0) + 100.0));
        const P left = mirror ? P(X(exitX), 14) : P(10, 20), right = mirror ? P(X(10), 20) : P(exitX, 14);
        arc->SetStartAngle(std::atan2(left.y - c.y, left.x - c.x) + 2 * M_PI);
        arc->SetEndAngle(std::atan2(right.y - c.y, right.x - c.x) + 2 * M_PI);
        gd.m_pGivenArc = arc;
        SkarvelSetReference(gd.m_pThrustSurface, arc);
        gd.m_dSpecifiedSafetyFactor = 2.0; // above the factor: a positive thrust
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
        gd.m_nSlices = 50;
        static_cast<CQVDrwGeneral*>(gd.m_pSoilAreaList->GetHead())->GetAddStage(&stage, &increment);
        run.SetDocument(doc.get());
    }

    double Solve(const std::string& path, bool thrust)
    {
        FILE* fp = std::fopen(path.c_str(), "w");
        EXPECT_NE(fp, nullptr);
        run.WriteOutlineToFile(fp, stage, increment);
        run.WriteReinforcementToFile(fp, stage, increment);
        run.WriteOverloadToFile(fp, stage, increment);
        run.WriteWaterLevelToFile(fp, stage, increment);
        run.WriteOtherParaToFile(fp);
        if (thrust)
            run.WritePushForcePositionToFile(fp);
        else
            run.WriteOptInfoToFile(fp);
        std::fclose(fp);
        fp = std::fopen(path.c_str(), "r");
        CQVStabilityInterface solver;
        double value;
        if (thrust)
        {
            solver.ReadFile_PushForce(fp);
            value = solver.PushForce();
        }
        else
        {
            solver.ReadFile(fp);
            value = solver.ArcFactor();
        }
        std::fclose(fp);
        return value;
    }
};
} // namespace

TEST(SolverMirror, ModelAndMirrorGiveTheSameFactorAndThrust)
{
    TempFolder drive;
    AfxSetDriveFolder('d', drive.path().c_str());
    // Exit at the toe (23) and on the level ground beyond it (27); both
    // still leave a positive thrust at the specified factor 2.
    const struct
    {
        double exitX;
        bool loads;
    } cases[] = {{23.0, false}, {23.0, true}, {27.0, false}, {27.0, true}};
    double unloaded[4] = {}; // per method, the factor of the same arc without loads
    for (const auto& c : cases)
    {
        const double exitX = c.exitX;
        const bool loads = c.loads;
        SCOPED_TRACE("exit x " + std::to_string(exitX) + (loads ? ", with loads" : ""));
        Model model(false, exitX, loads), mirror(true, exitX, loads);
        for (int method : {SKARVEL_METHOD_BISHOP, SKARVEL_METHOD_SWEDISH, SKARVEL_METHOD_THRUST, SKARVEL_METHOD_JANBU})
        {
            model.doc->GetGraphicData()->m_nMethod = method;
            mirror.doc->GetGraphicData()->m_nMethod = method;
            const double a = model.Solve(drive.file("a.txt"), false);
            const double b = mirror.Solve(drive.file("b.txt"), false);
            EXPECT_LT(a, 10000.0) << "method " << method;
            EXPECT_GT(a, 0.0) << "method " << method;
            EXPECT_NEAR(a, b, 1e-6 * std::fabs(a)) << "method " << method;
            // The loads reach the solver: they change the factor.
            if (loads)
                EXPECT_GT(std::fabs(a - unloaded[method]), 1e-4) << "method " << method;
            else
                unloaded[method] = a;
        }
        const double ta = model.Solve(drive.file("a.txt"), true);
        const double tb = mirror.Solve(drive.file("b.txt"), true);
        EXPECT_GT(ta, 0.0);
        EXPECT_LT(ta, 10000.0);
        EXPECT_NEAR(ta, tb, 1e-6 * std::max(1.0, std::fabs(ta)));
    }
    AfxSetDriveFolder('d', nullptr);
}

// The published case: Fredlund and Krahn (1977), Can. Geotech. J. 14(3),
// example case 1, a 2:1 slope 40 ft high, c' 600 psf, phi' 20 deg,
// gamma 120 pcf, the circle of centre (120, 90) and radius 80, in the frame
// of the solver's own benchmark (toe (140, 20), crest (60, 60)). Published
// factors: 2.080 Bishop, 1.928 ordinary; the solver's own test of this
// circle gives 2.075 and 1.926. Built here through the outline, the soil
// area, the file and the solver's reader.
TEST(SolverMirror, PublishedCaseThroughTheWriter)
{
    TempFolder drive;
    AfxSetDriveFolder('d', drive.path().c_str());
    {
        auto doc = std::make_unique<CSkarvelDoc>();
        CSkarvelGraphicData& gd = *doc->GetGraphicData();
        GraphSetting& gs = doc->GetGraphicSetting()->m_GraphSetting;
        gs.dLowerLeftX = 0, gs.dLowerLeftY = 0, gs.dUpperRightX = 260, gs.dUpperRightY = 100;
        gd.CreateDefaultGraph();
        const CString soil[] = {"", "soil", "120", "600", "20"};
        SoilType s = SkarvelSoilTypeFromRow(soil, 5, 0x0000FF);
        gd.m_pSoilTypes->Add(s);
        for (auto seg : {std::make_pair(P(0, 60), P(60, 60)), std::make_pair(P(60, 60), P(140, 20)),
                         std::make_pair(P(140, 20), P(260, 20))})
            CQVSoilAreaBuilder(doc.get()).RebuildSoilAreas(seg.first, seg.second);
        ASSERT_EQ(gd.m_pSoilAreaList->GetCount(), 1);

        const P c(120, 90);
        const double r = 80;
        const P entry(120 - std::sqrt(r * r - 900), 60), exit(120 + std::sqrt(r * r - 4900), 20);
        CQVSlideArc proto;
        doc->AssignProperty(&proto);
        CQVSlideArc* arc = doc->AddObject(proto);
        gd.m_pCustomArcList->AddTail(arc);
        arc->SetCenter(c);
        arc->SetRadius(r);
        arc->SetStartAngle(std::atan2(entry.y - c.y, entry.x - c.x) + 2 * M_PI);
        arc->SetEndAngle(std::atan2(exit.y - c.y, exit.x - c.x) + 2 * M_PI);
        gd.m_pGivenArc = arc;
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
        gd.m_nSlices = 50;

        CQVSlopeAnalysis run;
        run.SetDocument(doc.get());
        WORD stage, increment;
        static_cast<CQVDrwGeneral*>(gd.m_pSoilAreaList->GetHead())->GetAddStage(&stage, &increment);
        auto factor = [&](int method) {
            gd.m_nMethod = method;
            const std::string path = drive.file("stability.txt");
            FILE* fp = std::fopen(path.c_str(), "w");
            run.WriteOutlineToFile(fp, stage, increment);
            run.WriteReinforcementToFile(fp, stage, increment);
            run.WriteOverloadToFile(fp, stage, increment);
            run.WriteWaterLevelToFile(fp, stage, increment);
            run.WriteOtherParaToFile(fp);
            run.WriteOptInfoToFile(fp);
            std::fclose(fp);
            fp = std::fopen(path.c_str(), "r");
            CQVStabilityInterface solver;
            solver.ReadFile(fp);
            const double f = solver.ArcFactor();
            std::fclose(fp);
            return f;
        };
        const double bishop = factor(SKARVEL_METHOD_BISHOP);
        const double ordinary = factor(SKARVEL_METHOD_SWEDISH);
        EXPECT_NEAR(bishop, 2.080, 0.01 * 2.080);
        EXPECT_NEAR(ordinary, 1.928, 0.01 * 1.928);
        EXPECT_NEAR(bishop, 2.075, 0.002);
        EXPECT_NEAR(ordinary, 1.926, 0.002);
    }
    AfxSetDriveFolder('d', nullptr);
}
