// Outline positions of a given or thrust arc as "stability.txt" writes them: an arc
// that ends at the outline's last point stays within the outline length the
// solver sums from the written points, so the solver takes the surface.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_msgbox.h"

#include "QVSlopeAnalysis.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelMaterials.h"
#include "SkarvelRunRules.h"
#include "skarvel_test_util.h"

namespace
{
typedef QVPoint2<double> P;
}

TEST(WrittenPositions, AnArcEndingAtTheOutlinesEndIsTakenBySolver)
{
    TempFolder drive, work;
    AfxSetDriveFolder('d', drive.path().c_str());
    const std::filesystem::path oldCwd = std::filesystem::current_path();
    std::filesystem::current_path(work.path());
    {
        CSkarvelDoc doc;
        CSkarvelGraphicData& gd = *doc.GetGraphicData();
        gd.CreateDefaultGraph();
        const CString soil[] = {"", "粘土", "18", "10", "25"};
        SoilType s0 = SkarvelSoilTypeFromRow(soil, 5, 0x0000FF);
        gd.m_pSoilTypes->Add(s0);
        // The toe and the last point lie 0.00004 off the four-decimal grid:
        // the exact outline length 15 + |(9.99996, -10.00004)| + 15.00004 =
        // 44.1421756... prints as 44.1422, while the points as written,
        // (15, 20), (25, 10), (40, 10), sum to 15 + 10 sqrt(2) + 15 =
        // 44.1421356..., which the solver compares the arc's end with.
        const P toe(24.99996, 9.99996), end(40.0, 9.99996);
        for (auto seg : {std::make_pair(P(0, 20), P(15, 20)), std::make_pair(P(15, 20), toe), std::make_pair(toe, end)})
            CQVSoilAreaBuilder(&doc).RebuildSoilAreas(seg.first, seg.second);

        // A circle through (5, 20) on the crest and the outline's last point,
        // its centre on the chord's bisector above the slope.
        const P a(5, 20), m((a.x + end.x) / 2, (a.y + end.y) / 2);
        const double nx = -(end.y - a.y), ny = end.x - a.x, n = std::hypot(nx, ny);
        const P c(m.x + 30 * nx / n, m.y + 30 * ny / n);
        const double r = std::hypot(a.x - c.x, a.y - c.y);
        CQVSlideArc* arc = nullptr;
        doc.NewObject(arc);
        doc.AssignProperty(arc);
        arc->SetCenter(c);
        arc->SetRadius(r);
        arc->SetStartAngle(std::atan2(a.y - c.y, a.x - c.x) + 2 * M_PI);
        arc->SetEndAngle(std::atan2(end.y - c.y, end.x - c.x) + 2 * M_PI);
        gd.m_pCustomArcList->AddTail(arc);
        SkarvelSetReference(gd.m_pGivenArc, arc);
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;

        CQVSlopeAnalysis run;
        run.SetDocument(&doc);
        run.Run(1);

        const std::string input = ReadWholeFile(work.file("stability.txt"));
        char line[96];
        std::snprintf(line, sizeof line, "2\n5.0000 44.1421 %.4lf\n", r);
        EXPECT_NE(input.find(line), std::string::npos) << input;
        EXPECT_GT(arc->GetSafetyFactor(), 0.0) << run.GetShownText().GetString();
        EXPECT_LT(arc->GetSafetyFactor(), 10000.0);
        EXPECT_EQ(run.GetShownText().Find("安全系数:"), 0) << run.GetShownText().GetString();

        // The thrust section writes the same positions: the solver takes
        // the surface and answers a thrust, not the invalid-surface text.
        gd.m_pThrustSurface = arc;
        gd.m_dSpecifiedSafetyFactor = 1.0;
        AfxGetMessageBoxRecorder().Clear();
        CQVSlopeAnalysis thrust;
        thrust.SetDocument(&doc);
        thrust.RunPushForce();
        std::snprintf(line, sizeof line, "12 1.0000\n5.0000 44.1421 %.4lf\n", r);
        EXPECT_NE(ReadWholeFile(work.file("stability.txt")).find(line), std::string::npos);
        ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(std::string(AfxGetMessageBoxRecorder().GetLast()->strText.GetString()).rfind("剩余下滑力:", 0), 0u)
            << AfxGetMessageBoxRecorder().GetLast()->strText.GetString();
    }
    std::filesystem::current_path(oldCwd);
    AfxSetDriveFolder('d', nullptr);
}
