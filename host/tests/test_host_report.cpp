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

namespace {
// The command's standard output; *status its exit status.
std::string Shell(const std::string& cmd, int* status)
{
    std::string out;
    *status = -1;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        *status = pclose(p);
    }
    return out;
}

int CountColour(const QImage& image, unsigned rgb)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == rgb;
    return n;
}

// The line of the reader's output that starts with the prefix, or "".
std::string LineStarting(const std::string& out, const std::string& prefix)
{
    for (size_t at = 0; at < out.size();) {
        const size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.compare(0, prefix.size(), prefix) == 0) return line;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return std::string();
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
    const std::string out =
        Shell("/usr/bin/python3 " QV_SOURCE_DIR "/outside/word/tests/read_docx.py '" + report + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    const auto has = [&](const std::string& text) { return out.find(text) != std::string::npos; };
    EXPECT_TRUE(has("|边坡稳定分析—计算报告\n")) << out;
    for (const char* heading : {"|1.土层属性\n", "|2.加筋结构(无)\n", "|3.坡面荷载(无)\n", "|4.其它计算参数\n",
                                "|5.计算结果\n", "|(1) 、最危险圆弧滑动面\n"})
        EXPECT_TRUE(has(heading)) << heading << "\n" << out;

    const std::string soils = LineStarting(out, "T|3x5|");
    ASSERT_FALSE(soils.empty()) << out;
    for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;) {
        const CString name = gd.m_pSoilAreaList->GetNext(pos)->GetName();
        EXPECT_NE(soils.find("|" + std::string(name.GetString()) + "|"), std::string::npos) << name << "\n" << soils;
    }
    const std::string params = LineStarting(out, "T|4x4|");
    ASSERT_FALSE(params.empty()) << out;
    for (const char* cell : {"|圆弧滑动面|", "|简化毕肖普法|", "|是"})
        EXPECT_NE(params.find(cell), std::string::npos) << cell << "\n" << params;

    char factor[64];
    std::snprintf(factor, sizeof factor, "安全系数Fs = %.4lf\n", fs);
    EXPECT_TRUE(has(factor)) << factor << out;
    EXPECT_TRUE(has("I|1|image/png")) << out;

    // The picture as the document holds it: the chart frame's green and the
    // most dangerous arc's red.
    const std::string png = dir.File("picture.png");
    Shell("/usr/bin/python3 -c \"import sys, zipfile; open(sys.argv[2], 'wb').write(zipfile.ZipFile(sys.argv[1])"
          ".read('word/media/image1.png'))\" '" +
              report + "' '" + png + "'",
          &status);
    ASSERT_EQ(status, 0);
    const QImage picture(QString::fromStdString(png));
    ASSERT_FALSE(picture.isNull());
    EXPECT_GT(CountColour(picture, 0x008000), 0);
    EXPECT_GT(CountColour(picture, 0xFF0000), 0);
    AfxSetDriveFolder('d', nullptr);
}
