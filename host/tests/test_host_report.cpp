// The host road of the report: the example model opened headless, the
// analysis run and the report written from the command line; the report
// is read back by an independent reader (Debian's python3-docx) and its
// picture taken out of the document itself.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <QImage>

#include "QVSlopeSurfaces.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "fw_drives.h"
#include "host_process.h"
#include "../../slope/workbench/tests/slope_report_check.h"

namespace {
int CountColour(const QImage& image, unsigned rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}

}  // namespace

TEST(HostReport, TheExampleRunsAndItsReportReadsBack)
{
    qvhost::TempDir dir;
    const std::string work = dir.File("work"), home = dir.File("home");
    for (const std::string& d : {work, home, home + "/config", home + "/data", home + "/cache"})
        std::filesystem::create_directories(d);
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/examples/two-layer-water.slp",
                               work + "/two-layer-water.slp");
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(work);
    // 467 is what the results window's report button delivers (66003 is
    // outside the flag's 1-65535).
    const qvhost::Result r =
        qvhost::Run({"two-layer-water.slp", "--command", "65003", "--command", "467", "--save", "run.slp", "--quit"},
                    qvhost::Program(),
                    {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                     "XDG_CACHE_HOME=" + home + "/cache"});
    std::filesystem::current_path(old);
    ASSERT_EQ(r.status, 0) << r.err;

    // The drive folders by default: <data>/qvkw/drive-<letter>.
    const std::string driveC = home + "/data/qvkw/drive-c";
    const std::string report = driveC + "/Report.docx";
    ASSERT_TRUE(std::filesystem::exists(report)) << r.err;
    EXPECT_FALSE(std::filesystem::exists(driveC + "/ScreenPic.bmp"));

    // What the saved model holds: its two soil areas and the factor of its
    // most dangerous arc.
    CSkarvelDoc doc;
    doc.m_bAutoDelete = FALSE;
    AfxSetDriveFolder('d', home.c_str());
    ASSERT_TRUE(doc.OnOpenDocument((work + "/run.slp").c_str()));
    CSkarvelGraphicData& gd = *doc.GetGraphicData();
    ASSERT_EQ(gd.m_pDangerousArcList->GetCount(), 1);
    const double fs = static_cast<CQVSlideArc*>(gd.m_pDangerousArcList->GetHead())->GetSafetyFactor();
    ASSERT_GT(fs, 0.0);
    ASSERT_EQ(gd.m_pSoilAreaList->GetCount(), 2);

    int status = 0;
    const std::string out = ReadDocxReport(report, &status);
    ASSERT_EQ(status, 0) << out;
    ExpectSlopeReport(out, gd, fs);

    // The picture as the document holds it: the chart frame's green and the
    // most dangerous arc's red.
    const QImage picture = ReportPicture(report, dir.File("picture.png"));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(CountColour(picture, 0x008000), 0);
    EXPECT_GT(CountColour(picture, 0xFF0000), 0);
    AfxSetDriveFolder('d', nullptr);
}
