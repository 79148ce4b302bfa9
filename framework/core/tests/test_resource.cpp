// Resources: the chain of modules, the current module, string look-ups.
//
// The modules here are written out by hand in the form qv_add_resources
// generates (plain records); the generator itself is tested in FrameworkTests.
#include "fw_resource.h"
#include "fw_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Three libraries, loaded in this order: the framework, the platform, a module.
const AFX_STRING_ENTRY g_frameworkStrings[] = {
    {100, "framework 100"},
    {57344, "QVKW"},  // AFX_IDS_APP_TITLE
};
const AFX_STRING_ENTRY g_platformStrings[] = {
    {100, "platform 100"},
    {237, "\nZeModel\n璟峦通用模型\n璟峦通用模型文件(*.pre)\n.pre\nZeModel.Document\nZeModel Document"},
    {40002, "层中包含有绘图数据，不能删除！"},
    {40008, "打不开命令文件：%s！"},
    {41102, "璟峦统一平台 版本3.0 (Build 151)"},
    {41200, ""},
};
const AFX_STRING_ENTRY g_moduleStrings[] = {
    {100, "module 100"},
    {801, "slope"},
    {900, "%1 of %2, %1 again, %3 missing, 100%"},
};
const BYTE g_menuBytes[] = {1, 2, 3, 4};
const BYTE g_toolbarBytes[] = {9, 8};
const AFX_RESOURCE_ENTRY g_moduleResources[] = {
    {"MENU", 801, g_menuBytes, sizeof g_menuBytes},
    {"TOOLBAR", 801, g_toolbarBytes, sizeof g_toolbarBytes},
};

AFX_RESOURCE_MODULE g_framework = {"TestFramework", g_frameworkStrings, 2, nullptr, 0, nullptr, FALSE};
AFX_RESOURCE_MODULE g_platform = {"TestPlatform", g_platformStrings, 6, nullptr, 0, nullptr, FALSE};
AFX_RESOURCE_MODULE g_module = {"TestModule", g_moduleStrings, 3, g_moduleResources, 2, nullptr, FALSE};

// Each test loads the three libraries and unloads them at its end, so the
// tests do not depend on one another when they share a process.
class ResourceChain : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_hPrevious = AfxGetResourceHandle();
        hFramework = AfxRegisterResourceModule(&g_framework);
        hPlatform = AfxRegisterResourceModule(&g_platform);
        hModule = AfxRegisterResourceModule(&g_module);
        AfxSetResourceHandle(nullptr);
    }
    void TearDown() override
    {
        AfxUnregisterResourceModule(hModule);
        AfxUnregisterResourceModule(hPlatform);
        AfxUnregisterResourceModule(hFramework);
        AfxSetResourceHandle(m_hPrevious);
    }
    HINSTANCE hFramework = nullptr, hPlatform = nullptr, hModule = nullptr;
    HINSTANCE m_hPrevious = nullptr;
};

// Where our three modules sit in the chain (other modules of the test
// executable may be there too).
std::string ChainOfTestModules()
{
    std::string order;
    for (HINSTANCE h = AfxGetFirstResourceModule(); h; h = AfxGetNextResourceModule(h)) {
        const char* psz = AfxGetResourceModuleName(h);
        if (psz && std::strncmp(psz, "Test", 4) == 0) order += std::string(order.empty() ? "" : ",") + (psz + 4);
    }
    return order;
}

}  // namespace

TEST_F(ResourceChain, ModulesStayInLoadOrder)
{
    EXPECT_EQ(ChainOfTestModules(), "Framework,Platform,Module");
    EXPECT_EQ(AfxFindResourceModule("TestPlatform"), hPlatform);
    EXPECT_EQ(AfxFindResourceModule("NoSuchLibrary"), nullptr);
    EXPECT_STREQ(AfxGetResourceModuleName(hModule), "TestModule");
    EXPECT_EQ(AfxGetResourceModuleRecord(hModule), &g_module);
}

TEST_F(ResourceChain, RegisteringTwiceChangesNothing)
{
    EXPECT_EQ(AfxRegisterResourceModule(&g_platform), hPlatform);
    EXPECT_EQ(ChainOfTestModules(), "Framework,Platform,Module");
}

TEST_F(ResourceChain, StringsAreFoundInWhicheverModuleHoldsThem)
{
    struct Case {
        UINT nID;
        const char* pszText;
        const char* pszModule;
    };
    const Case cases[] = {
        {57344, "QVKW", "TestFramework"},
        {41102, "璟峦统一平台 版本3.0 (Build 151)", "TestPlatform"},
        {801, "slope", "TestModule"},
        // held by all three: the most recently loaded module wins
        {100, "module 100", "TestModule"},
    };
    for (const Case& c : cases) {
        HINSTANCE h = nullptr;
        EXPECT_STREQ(AfxFindString(c.nID, &h), c.pszText) << c.nID;
        EXPECT_STREQ(AfxGetResourceModuleName(h), c.pszModule) << c.nID;
        EXPECT_EQ(AfxFindStringResourceHandle(c.nID), h);
        CString s;
        EXPECT_TRUE(s.LoadString(c.nID)) << c.nID;
        EXPECT_EQ(s, c.pszText);
    }
}

TEST_F(ResourceChain, TheCurrentModuleIsSearchedFirst)
{
    AfxSetResourceHandle(hPlatform);
    EXPECT_EQ(AfxGetResourceHandle(), hPlatform);
    CString s;
    EXPECT_TRUE(AfxLoadString(100, s));
    EXPECT_EQ(s, "platform 100");
    // what the current module lacks is still found along the chain
    EXPECT_TRUE(AfxLoadString(801, s));
    EXPECT_EQ(s, "slope");

    AfxSetResourceHandle(hFramework);
    EXPECT_TRUE(AfxLoadString(100, s));
    EXPECT_EQ(s, "framework 100");
}

TEST_F(ResourceChain, ALocalGuardRestoresThePreviousModule)
{
    // the shape of CQVLocalResource: remember, switch, put back
    AfxSetResourceHandle(hModule);
    {
        const HINSTANCE hSaved = AfxGetResourceHandle();
        AfxSetResourceHandle(hPlatform);
        CString s;
        s.LoadString(100);
        EXPECT_EQ(s, "platform 100");
        AfxSetResourceHandle(hSaved);
    }
    EXPECT_EQ(AfxGetResourceHandle(), hModule);
}

TEST_F(ResourceChain, AMissingStringAnswersFalseAndEmptiesTheString)
{
    CString s = "old";
    EXPECT_FALSE(AfxLoadString(12345, s));
    EXPECT_TRUE(s.IsEmpty());
    s = "old";
    EXPECT_FALSE(s.LoadString(12345));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(AfxFindString(12345), nullptr);
    // an empty string resource answers FALSE, as the framework's LoadString does
    s = "old";
    EXPECT_FALSE(AfxLoadString(41200, s));
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_STREQ(AfxFindString(41200), "");
}

TEST_F(ResourceChain, TheModulesOwnTableOnly)
{
    EXPECT_STREQ(AfxFindStringInModule(hFramework, 100), "framework 100");
    EXPECT_EQ(AfxFindStringInModule(hFramework, 801), nullptr);
    EXPECT_EQ(AfxFindStringInModule(nullptr, 100), nullptr);
}

TEST_F(ResourceChain, UnloadingAModuleTakesItsStringsAwayAndClearsItAsCurrent)
{
    AfxSetResourceHandle(hModule);
    AfxUnregisterResourceModule(hModule);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_EQ(ChainOfTestModules(), "Framework,Platform");
    EXPECT_EQ(AfxFindString(801), nullptr);
    EXPECT_STREQ(AfxFindString(100), "platform 100");
    // a stale handle is no module: setting it makes no module current
    AfxSetResourceHandle(hModule);
    EXPECT_EQ(AfxGetResourceHandle(), nullptr);
    EXPECT_EQ(AfxGetResourceModuleName(hModule), nullptr);
    // loading it again puts it at the end of the chain
    AfxRegisterResourceModule(&g_module);
    EXPECT_EQ(ChainOfTestModules(), "Framework,Platform,Module");
    AfxUnregisterResourceModule(hPlatform);
    AfxRegisterResourceModule(&g_platform);
    EXPECT_EQ(ChainOfTestModules(), "Framework,Module,Platform");
    EXPECT_STREQ(AfxFindString(100), "platform 100");
}

TEST_F(ResourceChain, TheWin32FormCopiesWholeCharactersOnly)
{
    char buf[64];
    EXPECT_EQ(AfxLoadString(801, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "slope");
    // "层中..." : 3 bytes per character; 8 bytes of room take two characters
    char small[8];
    EXPECT_EQ(AfxLoadString(40002, small, sizeof small), 6);
    EXPECT_STREQ(small, "层中");
    EXPECT_EQ(AfxLoadString(12345, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
}

TEST_F(ResourceChain, OtherResourcesAreFoundByTypeAndId)
{
    UINT nSize = 0;
    HINSTANCE h = nullptr;
    EXPECT_EQ(AfxFindResource("MENU", 801, &nSize, &h), g_menuBytes);
    EXPECT_EQ(nSize, 4u);
    EXPECT_EQ(h, hModule);
    EXPECT_EQ(AfxFindResource("TOOLBAR", 801, &nSize), g_toolbarBytes);
    EXPECT_EQ(nSize, 2u);
    EXPECT_EQ(AfxFindResource("DIALOG", 801, &nSize), nullptr);
    EXPECT_EQ(nSize, 0u);
    EXPECT_EQ(AfxFindResourceInModule(hPlatform, "MENU", 801), nullptr);
}

TEST_F(ResourceChain, FormatStringSubstitutesNumberedArguments)
{
    CString s;
    AfxFormatString2(s, 900, "a", "b%1");
    EXPECT_EQ(s, "a of b%1, a again, ? missing, 100%");
    AfxFormatString1(s, 900, "x");
    EXPECT_EQ(s, "x of ?, x again, ? missing, 100%");
}

TEST_F(ResourceChain, CStringFormatTakesAFormatFromTheTable)
{
    CString s;
    s.Format(40008, "cmd.txt");
    EXPECT_EQ(s, "打不开命令文件：cmd.txt！");
}
