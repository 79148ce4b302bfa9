// The fixed drive paths of the system go to the folders the profile names:
// a report written from the command line lands in the [Drives] folder of
// drive C, not in the default one; a relative folder is not taken.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "host_process.h"

namespace {
// Runs the example's analysis and report with the profile holding drives.
qvhost::Result RunReport(const std::string& home, const std::string& drives)
{
    const std::string work = home + "/work";
    for (const std::string& d : {work, home + "/config", home + "/data", home + "/cache"})
        std::filesystem::create_directories(d);
    std::filesystem::copy_file(std::string(QV_SOURCE_DIR) + "/examples/two-layer-water.slp",
                               work + "/two-layer-water.slp", std::filesystem::copy_options::overwrite_existing);
    EXPECT_TRUE(qvhost::WriteFile(home + "/config/qvkw.ini", "[Drives]\n" + drives));
    const std::filesystem::path old = std::filesystem::current_path();
    std::filesystem::current_path(work);
    const qvhost::Result r =
        qvhost::Run({"two-layer-water.slp", "--command", "65003", "--command", "467", "--quit"}, qvhost::Program(),
                    {"HOME=" + home, "XDG_CONFIG_HOME=" + home + "/config", "XDG_DATA_HOME=" + home + "/data",
                     "XDG_CACHE_HOME=" + home + "/cache"});
    std::filesystem::current_path(old);
    return r;
}
}  // namespace

TEST(HostDrives, TheReportGoesToTheProfilesFolderOfDriveC)
{
    qvhost::TempDir dir;
    const std::string home = dir.File("home"), reports = dir.File("reports");
    const qvhost::Result r = RunReport(home, "C=" + reports + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(reports + "/Report.docx")) << "the writer makes the folder";
    EXPECT_FALSE(std::filesystem::exists(reports + "/ScreenPic.bmp"));
    EXPECT_FALSE(std::filesystem::exists(home + "/data/qvkw/drive-c/Report.docx"));

    // A relative folder would follow the current folder: the default holds.
    qvhost::TempDir other;
    const std::string home2 = other.File("home");
    const qvhost::Result r2 = RunReport(home2, "C=relative\n");
    ASSERT_EQ(r2.status, 0) << r2.err;
    EXPECT_TRUE(std::filesystem::exists(home2 + "/data/qvkw/drive-c/Report.docx"));
    EXPECT_FALSE(std::filesystem::exists(home2 + "/work/relative"));
}
