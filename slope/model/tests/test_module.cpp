// The slope module as a library: its module functions as the host finds
// them (by name in the module's own library), and the solver's messages.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "fw_msgbox.h"

#include "SkarvelModule.h"

namespace
{
typedef void (*GetModuleInfoFn)(CString*, CString*, CString*, HICON*);

// The platform exports functions of the same names: look them up in the
// slope library as the host does.
void* ModuleSymbol(const char* name)
{
    Dl_info info{};
    if (!dladdr((void*)&SkarvelLoadString, &info) || !info.dli_fname)
        return nullptr;
    void* lib = dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD);
    if (!lib)
        return nullptr;
    void* sym = dlsym(lib, name);
    dlclose(lib);
    return sym;
}
} // namespace

TEST(SlopeModule, ModuleInfoSkipsNullPointersAndGivesTheModuleStrings)
{
    auto getInfo = (GetModuleInfoFn)ModuleSymbol("GetModuleInfo");
    ASSERT_NE(getInfo, nullptr);
    getInfo(nullptr, nullptr, nullptr, nullptr);

    CString doc, title, description;
    getInfo(&doc, &title, &description, nullptr);
    EXPECT_EQ(doc, "\nZeSLP\n璟峦边坡模型\n璟峦边坡文件(*.slp)\n.slp\nZeSLP.Document\nZeSLP Document");
    EXPECT_EQ(title, "边坡稳定分析");
    EXPECT_EQ(description, "边坡稳定分析\n璟峦边坡稳定分析，用于计算均质土层中圆弧滑动安全系数。");
    EXPECT_NE(ModuleSymbol("UnloadQVModule"), nullptr);
}

TEST(SlopeModule, SolverMessagesBecomeOkBoxes)
{
    CQVMessageBoxRecorder& rec = AfxGetMessageBoxRecorder();
    rec.Clear();
    SkarvelSolverMessage("单纯形法迭代次数超过限制", "");
    ASSERT_EQ(rec.GetCount(), 1);
    EXPECT_EQ(rec.GetLast()->strText, "单纯形法迭代次数超过限制");
    EXPECT_EQ(rec.GetLast()->nType, MB_OK);
}
