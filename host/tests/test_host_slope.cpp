// The host opens a slope model in a window of its own (the module names no
// frame class, so the platform's child frame holds its view) and runs the
// stability analysis from the command line in the folder it starts in.
#include <gtest/gtest.h>

#include <filesystem>

#include <QImage>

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
    // Saved with its result: the file grew by the result object.
    EXPECT_GT(qvhost::ReadFile(dir.File("two-layer-water.slp")).size(), qvhost::ReadFile(example).size());
}
