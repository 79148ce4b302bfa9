// The library's entry points and process-wide settings: what the host and
// outside modules read from it by name.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "QVModule.h"
#include "QVSystemSettings.h"
#include "fw_winapp.h"

namespace
{
// An application whose profile is an INI file in a fresh folder.
class ProfileApp
{
public:
    ProfileApp()
    {
        char tmpl[] = "/tmp/qvmoduleXXXXXX";
        m_dir = mkdtemp(tmpl);
        m_ini = m_dir + "/qvkw.ini";
        std::free((void*)m_app.m_pszProfileName);
        m_app.m_pszProfileName = strdup(m_ini.c_str());
    }
    ~ProfileApp()
    {
        unlink(m_ini.c_str());
        rmdir(m_dir.c_str());
    }
    CWinApp& App() { return m_app; }
    const std::string& Ini() const { return m_ini; }

private:
    std::string m_dir, m_ini;
    CWinApp m_app{"qvkw"};
};
} // namespace

TEST(ModuleInfo, NullPointersAreSkippedAndTheTextsComeFromTheStringTable)
{
    GetModuleInfo(nullptr, nullptr, nullptr, nullptr);

    CString doc, title, description;
    GetModuleInfo(&doc, &title, &description, nullptr);
    EXPECT_EQ(doc, "\nZeModel\n璟峦通用模型\n璟峦通用模型文件(*.pre)\n.pre\nZeModel.Document\nZeModel Document");
    EXPECT_EQ(title, "璟峦统一平台 版本3.0 (Build 151)");
    EXPECT_EQ(description, "通用图形\n璟峦通用图形文件，可被所有模块使用。");

    CString onlyTitle;
    GetModuleInfo(nullptr, &onlyTitle, nullptr, nullptr);
    EXPECT_EQ(onlyTitle, title);
}

TEST(ModuleSystemSettings, ResumeAndSaveGoThroughTheProfile)
{
    ProfileApp app;
    CQVSystemSettings settings;
    EXPECT_EQ(settings.m_bShowScrollBar, 0);

    // No "Settings"/"ShowScrollBar" yet: the flag stays as it is.
    settings.Resume();
    EXPECT_EQ(settings.m_bShowScrollBar, 0);

    settings.m_bShowScrollBar = 1;
    settings.Save();
    EXPECT_EQ(app.App().GetProfileInt("Settings", "ShowScrollBar", 7), 1u);

    CQVSystemSettings again;
    again.Resume();
    EXPECT_EQ(again.m_bShowScrollBar, 1);

    CQVSystemSettings copy;
    copy = again;
    EXPECT_EQ(copy.m_bShowScrollBar, 1);
}

TEST(ModuleSystemSettings, TheProcessInstanceStartsOffWithoutAnApplication)
{
    // Loading the library needs no application object: the tests of this
    // executable run before any exists, and the shared instance is off.
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_EQ(m_gSystemSettings.m_bShowScrollBar, 0);
    m_gSystemSettings.Resume(); // no profile to read: nothing changes, nothing aborts
    EXPECT_EQ(m_gSystemSettings.m_bShowScrollBar, 0);
}
