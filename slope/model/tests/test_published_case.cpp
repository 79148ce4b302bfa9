// The whole road against a published case: Fredlund, D.G. and Krahn, J.
// (1977), "Comparison of slope stability methods of analysis", Can.
// Geotech. J. 14(3), example case 1: a 2:1 slope 40 ft high, c' 600 psf,
// phi' 20 deg, gamma 120 pcf, no water, the circle of centre (120, 90) and
// radius 80 ft in the frame the solver's own test uses (toe (140, 20),
// crest (60, 60)). Published factors: 2.080 simplified Bishop, 1.928
// ordinary (Swedish) method; the solver's test of this circle gives 2.075
// and 1.926.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "fw_drives.h"
#include "fw_msgbox.h"

#include "QVGeometryTool.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
TEST(PublishedCase, FredlundKrahnCaseOne)
{
    TempFolder drive, work;
    AfxSetDriveFolder('d', drive.path().c_str());
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    AfxGetMessageBoxRecorder().Clear();
    {
        CSkarvelDoc doc;
        GraphSetting& frame = doc.GetGraphicSetting()->m_GraphSetting;
        frame.dLowerLeftX = 0.0;
        frame.dLowerLeftY = 0.0;
        frame.dUpperRightX = 260.0;
        frame.dUpperRightY = 100.0;
        CSkarvelGraphicData& gd = *doc.GetGraphicData();
        ASSERT_NE(gd.CreateDefaultGraph(), nullptr);
        const CString soil[] = {"", "clay", "120", "600", "20"};
        SoilType record = SkarvelSoilTypeFromRow(soil, 5, 0x00808080);
        gd.m_pSoilTypes->Add(record);

        CQVSoilAreaBuilder builder(&doc, nullptr);
        builder.RebuildSoilAreas(QVPoint2<double>(0, 60), QVPoint2<double>(60, 60));
        builder.RebuildSoilAreas(QVPoint2<double>(60, 60), QVPoint2<double>(140, 20));
        builder.RebuildSoilAreas(QVPoint2<double>(140, 20), QVPoint2<double>(260, 20));
        ASSERT_EQ(gd.m_pSoilAreaList->GetCount(), 1);

        // The circle's ends on the crest (y 60) and on the toe's level (y 20).
        const QVPoint2<double> centre(120, 90);
        const double r = 80.0;
        const QVPoint2<double> a(120 - std::sqrt(r * r - 30 * 30), 60), b(120 + std::sqrt(r * r - 70 * 70), 20);
        CQVGeometryTool tool;
        CQVSlideArc templ;
        doc.AssignProperty(&templ);
        templ.SetCenter(centre);
        templ.SetRadius(r);
        templ.SetStartAngle(tool.DirectionAngle(centre, a));
        templ.SetEndAngle(tool.DirectionAngle(centre, b));
        auto* arc = static_cast<CQVSlideArc*>(doc.InsertModelObject(templ, gd.m_pCustomArcList));
        gd.m_pGivenArc = arc;
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
        gd.m_nSlices = 50;

        const struct
        {
            int method;
            double published, solver;
        } cases[] = {{SKARVEL_METHOD_BISHOP, 2.080, 2.075}, {SKARVEL_METHOD_SWEDISH, 1.928, 1.926}};
        for (const auto& c : cases)
        {
            gd.m_nMethod = c.method;
            CQVSlopeAnalysis runner;
            runner.SetDocument(&doc);
            runner.Run(1);
            const double fs = arc->GetSafetyFactor();
            EXPECT_NEAR(fs, c.published, 0.01 * c.published) << runner.GetShownText().GetString();
            EXPECT_NEAR(fs, c.solver, 0.002) << runner.GetShownText().GetString();
            RecordProperty(c.method == 0 ? "bishop" : "ordinary", std::to_string(fs));
        }
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
    }
    std::filesystem::current_path(old);
    AfxSetDriveFolder('d', nullptr);
}
} // namespace
