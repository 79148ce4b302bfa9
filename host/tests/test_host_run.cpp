// The program run headless as a script runs it: a command file played,
// the drawing saved and pictured, and every kind of bad input answered
// with a clear message while nothing is lost.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QImage>
#include <QRect>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "host_process.h"

namespace
{
std::string Example(const char* name)
{
    return std::string(QV_SOURCE_DIR) + "/examples/" + name;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// The drawing area of a main-window picture: the bounding box of the white
// region around the picture's centre, which lies inside the view's client
// area in the default layout. The bars, the tree and the command window
// have black in them of their own (text, tabs, frames) that is no drawing.
QRect DrawingArea(const QImage& image)
{
    const QPoint start(image.width() / 2, image.height() / 2);
    auto white = [&](const QPoint& p) { return (image.pixel(p) & 0xFFFFFF) == 0xFFFFFF; };
    if (image.isNull() || !white(start))
        return QRect();
    std::vector<bool> seen(static_cast<size_t>(image.width()) * image.height(), false);
    std::vector<QPoint> todo{start};
    QRect box(start, start);
    while (!todo.empty())
    {
        const QPoint p = todo.back();
        todo.pop_back();
        if (!image.rect().contains(p))
            continue;
        const size_t k = static_cast<size_t>(p.y()) * image.width() + p.x();
        if (seen[k] || !white(p))
            continue;
        seen[k] = true;
        box |= QRect(p, p);
        todo.insert(todo.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    return box;
}

// The longest run of black pixels along one row of the picture's drawing area.
int LongestBlackRow(const std::string& path)
{
    const QImage image(QString::fromStdString(path));
    const QRect area = DrawingArea(image);
    EXPECT_GT(area.width(), 200) << path;
    EXPECT_GT(area.height(), 200) << path;
    int best = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
    {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x)
        {
            run = (image.pixel(x, y) & 0xFFFFFF) == 0 ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

std::string ProgramFolder()
{
    const std::string p = qvhost::Program();
    return p.substr(0, p.rfind('/'));
}

// A folder holding the program and links to the libraries beside it, less
// the ones named.
std::string CopyWithout(const qvhost::TempDir& dir, const std::vector<std::string>& missing)
{
    const std::string bin = ProgramFolder();
    std::string cmd = "cp '" + qvhost::Program() + "' '" + dir.Path() + "/' && for f in '" + bin +
                      "'/*.so*; do ln -s \"$f\" '" + dir.Path() + "/'; done";
    for (const std::string& m : missing)
        cmd += " && rm -f '" + dir.Path() + "/" + m + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return dir.File("qvkw");
}
} // namespace

TEST(HostRun, PlaySaveSnapshotQuitMakesTheDrawingAndItsPicture)
{
    qvhost::TempDir dir;
    const qvhost::Result r = qvhost::Run({"--play", Example("slope-outline.txt"), "--save", dir.File("out.pre"),
                                          "--snapshot", dir.File("out.png"), "--quit"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Exists(dir.File("out.pre")));
    EXPECT_TRUE(Exists(dir.File("out.png")));
    // The outline's base, 120 m at the default scale (about 2 pixels a
    // metre), is the one long black row; a new drawing has none.
    EXPECT_GT(LongestBlackRow(dir.File("out.png")), 200);
    const qvhost::Result empty = qvhost::Run({"--snapshot", dir.File("empty.png"), "--quit"});
    EXPECT_EQ(empty.status, 0) << empty.err;
    EXPECT_LT(LongestBlackRow(dir.File("empty.png")), 100);
}

TEST(HostRun, BadInputIsReportedAndLosesNothing)
{
    qvhost::TempDir dir;
    const std::string kept = dir.File("kept.pre");
    ASSERT_TRUE(qvhost::WriteFile(kept, "not a drawing, but someone's file"));

    struct Case
    {
        const char* what;
        std::vector<std::string> args;
        int status;
        const char* message; // part of stderr
    };
    const Case cases[] = {
        {"missing command file", {"--play", dir.File("none.txt"), "--quit"}, 1, "打不开命令文件："},
        {"command nobody handles", {"--command", "1", "--quit"}, 1, "--command 1"},
        {"save into a missing folder", {"--save", dir.File("no/such/x.pre"), "--quit"}, 1, "x.pre"},
        {"snapshot into a missing folder", {"--snapshot", dir.File("no/such/x.png"), "--quit"}, 1, "x.png"},
        {"damaged drawing", {kept, "--quit"}, 0, "kept.pre"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const qvhost::Result r = qvhost::Run(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_EQ(qvhost::ReadFile(kept), "not a drawing, but someone's file");

    // The damaged drawing is left out; the good one after it opens and is the active one.
    const qvhost::Result r =
        qvhost::Run({kept, Example("slope-outline.pre"), "--save", dir.File("again.pre"), "--quit"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("kept.pre"), std::string::npos) << r.err;
    EXPECT_EQ(qvhost::ReadFile(dir.File("again.pre")), qvhost::ReadFile(Example("slope-outline.pre")));
    EXPECT_EQ(qvhost::ReadFile(kept), "not a drawing, but someone's file");
}

TEST(HostRun, AMissingPlatformStopsAndAMissingModuleDoesNot)
{
    {
        qvhost::TempDir dir;
        const qvhost::Result r = qvhost::Run({"--quit"}, CopyWithout(dir, {"libVorlane.so"}));
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("libVorlane.so"), std::string::npos) << r.err;
    }
    {
        qvhost::TempDir dir;
        const qvhost::Result r = qvhost::Run({"--quit"}, CopyWithout(dir, {"libCSkarvel.so"}));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.err.find("running without libCSkarvel.so"), std::string::npos) << r.err;
    }
}
