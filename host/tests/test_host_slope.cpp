// The host opens a slope model in a window of its own (the module names no
// frame class, so the platform's child frame holds its view) and runs the
// stability analysis from the command line in the folder it starts in.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

#include "QVSlopeAnalysis.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "fw_drives.h"
#include "host_process.h"

namespace
{
// Pixels of the colour (0xRRGGBB) in the picture.
int CountColour(const std::string& path, unsigned rgb)
{
    const QImage image(QString::fromStdString(path));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}
} // namespace

TEST(HostSlope, TheExampleOpensInItsWindowAndRuns)
{
    qvhost::TempDir dir;
    const std::string example = std::string(QV_SOURCE_DIR) + "/examples/two-layer-water.slp";
    std::filesystem::copy_file(example, dir.File("two-layer-water.slp"));
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const qvhost::Result r =
        qvhost::Run({"two-layer-water.slp", "--command", "65003", "--command", "57603", "--snapshot", "run.png",
                     "--quit"});
    std::filesystem::current_path(old);
    ASSERT_EQ(r.status, 0) << r.err;
    // The upper soil's colour (its record's 0x0000C0FF is red 255, green
    // 192) fills its area in the slope view.
    EXPECT_GT(CountColour(dir.File("run.png"), 0xFFC000), 1000);
    // The run wrote its input where the program started, as the in-process
    // road does, and drew the critical circle in the style's red.
    EXPECT_TRUE(qvhost::ReadFile(dir.File("stability.txt")) ==
                qvhost::ReadFile(std::string(QV_SOURCE_DIR) + "/slope/model/tests/data/two-layer-water-stability.txt"));
    EXPECT_GT(CountColour(dir.File("run.png"), 0xFF0000), 100);
    // Saved with its result: one most dangerous arc holding the factor that
    // the same run in process finds.
    EXPECT_GT(qvhost::ReadFile(dir.File("two-layer-water.slp")).size(), qvhost::ReadFile(example).size());
    qvhost::TempDir work;
    AfxSetDriveFolder('d', work.Path().c_str());
    std::filesystem::current_path(work.Path());
    double inProcess = -1.0;
    {
        CSkarvelDoc doc;
        doc.m_bAutoDelete = FALSE;
        ASSERT_TRUE(doc.OnOpenDocument(example.c_str()));
        CQVSlopeAnalysis runner;
        runner.SetDocument(&doc);
        runner.Run(1);
        ASSERT_EQ(doc.GetGraphicData()->m_pDangerousArcList->GetCount(), 1);
        inProcess = static_cast<CQVSlideArc*>(doc.GetGraphicData()->m_pDangerousArcList->GetHead())->GetSafetyFactor();
    }
    CSkarvelDoc saved;
    saved.m_bAutoDelete = FALSE;
    ASSERT_TRUE(saved.OnOpenDocument(dir.File("two-layer-water.slp").c_str()));
    std::filesystem::current_path(old);
    AfxSetDriveFolder('d', nullptr);
    ASSERT_EQ(saved.GetGraphicData()->m_pDangerousArcList->GetCount(), 1);
    EXPECT_GT(inProcess, 0.0);
    EXPECT_NEAR(static_cast<CQVSlideArc*>(saved.GetGraphicData()->m_pDangerousArcList->GetHead())->GetSafetyFactor(),
                inProcess, 1e-9);
}
