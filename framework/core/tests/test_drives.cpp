// The drive resolver: fixed Windows paths land in the drive's folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "fw_drives.h"

TEST(DriveResolver, FixedPathsLandInTheDriveFolder)
{
    // One folder is given with a trailing slash and one without, and the letters differ in case.
    // Both must join with exactly one slash, and d: and D: must find the same folder. Paths
    // without a drive letter come back unchanged.
    AfxSetDriveFolder('d', "/tmp/drive-d/");
    AfxSetDriveFolder('C', "/tmp/drive-c");
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"d:\\Graph.set", "/tmp/drive-d/Graph.set"},
        {"D:\\Graphic.set", "/tmp/drive-d/Graphic.set"},
        {"C:\\Report.doc", "/tmp/drive-c/Report.doc"},
        {"c:\\sub\\ScreenPic.bmp", "/tmp/drive-c/sub/ScreenPic.bmp"},
        {"stability.txt", "stability.txt"},
        {"/abs/path.set", "/abs/path.set"},
    };
    for (const Case& c : cases) EXPECT_EQ(AfxResolveDrivePath(c.in), c.out) << c.in;
    // The mapping outlives the test within the process, and the next test expects the default
    // folder for d.
    AfxSetDriveFolder('d', nullptr);
    AfxSetDriveFolder('c', "");
}

TEST(DriveResolver, DefaultFolderIsUnderTheUserDataFolder)
{
    setenv("XDG_DATA_HOME", "/tmp/xdg-data", 1);
    EXPECT_EQ(AfxResolveDrivePath("d:\\Graph.set"), "/tmp/xdg-data/qvkw/drive-d/Graph.set");
    // With XDG_DATA_HOME gone the folder is built from HOME. The change takes effect between two
    // calls, so the variables cannot be cached on first use.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "/tmp/home-x", 1);
    EXPECT_EQ(AfxGetDriveFolder('E'), "/tmp/home-x/.local/share/qvkw/drive-e");
}

TEST(DriveResolver, WritersCreateTheMappedFolder)
{
    // mkdtemp writes the generated name into this buffer, so it must be an array and not a pointer
    // to a literal.
    char tmpl[] = "/tmp/fw-drives-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string root = tmpl;
    AfxSetDriveFolder('d', (root + "/a/b").c_str());
    const CString path = AfxResolveDrivePath("d:\\Graph.set");
    // Takes the path of a file and creates the folder that holds it, including the missing level a
    // above b.
    EXPECT_TRUE(AfxCreateFolderOf(path));
    EXPECT_TRUE(std::filesystem::is_directory(root + "/a/b"));
    // A folder under a regular file cannot be made (root ignores permissions).
    FILE* f = std::fopen((root + "/file").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    EXPECT_FALSE(AfxCreateFolderOf((root + "/file/x/Graph.set").c_str()));
    AfxSetDriveFolder('d', nullptr);
    std::filesystem::remove_all(root);
}
