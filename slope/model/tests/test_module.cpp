// The slope module as a library: its module functions as the host finds
// them (by name in the module's own library), and the solver's messages.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include "fw_menu.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

#include "SkarvelModule.h"

namespace
{
// The three strings and the icon are output pointers. The type has to match the exported function
// exactly, because the address from dlsym is cast to it unchecked.
typedef void (*GetModuleInfoFn)(CString*, CString*, CString*, HICON*);

// The platform exports functions of the same names: look them up in the
// slope library as the host does.
void* ModuleSymbol(const char* name)
{
    // dladdr maps the address of a function known to live in the slope library back to that
    // library's file name, so no path is written into the test.
    Dl_info info{};
    if (!dladdr((void*)&SkarvelLoadString, &info) || !info.dli_fname)
        return nullptr;
    // RTLD_NOLOAD gives a handle only if the library is already loaded, so the lookup cannot bring
    // in a second copy. It still adds a reference, which the dlclose below gives back; the earlier
    // load keeps the library mapped and the returned address valid.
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
    // Passes simply by returning: each of the four outputs may be null and must then be skipped.
    getInfo(nullptr, nullptr, nullptr, nullptr);

    CString doc, title, description;
    getInfo(&doc, &title, &description, nullptr);
    // Seven fields separated by newlines, the first one empty, in the order of an MFC document
    // template string.
    EXPECT_EQ(doc, "\nZeSLP\n璟峦边坡模型\n璟峦边坡文件(*.slp)\n.slp\nZeSLP.Document\nZeSLP Document");
    EXPECT_EQ(title, "边坡稳定分析");
    EXPECT_EQ(description, "边坡稳定分析\n璟峦边坡稳定分析，用于计算均质土层中圆弧滑动安全系数。");
    EXPECT_NE(ModuleSymbol("UnloadQVModule"), nullptr);

    typedef BOOL (*RegisterFn)(CRuntimeClass**, CRuntimeClass**, CRuntimeClass**, UINT*);
    auto reg = (RegisterFn)ModuleSymbol("RegisterDocAndView");
    ASSERT_NE(reg, nullptr);
    // The frame class starts non-null on purpose: the null expected below then proves that the
    // function wrote it, not that it left the variable alone.
    CRuntimeClass *docClass = nullptr, *frameClass = RUNTIME_CLASS(CObject), *viewClass = nullptr;
    UINT id = 0;
    EXPECT_TRUE(reg(&docClass, &frameClass, &viewClass, &id));
    EXPECT_STREQ(docClass->m_lpszClassName, "CSkarvelDoc");
    EXPECT_EQ(frameClass, nullptr);
    EXPECT_STREQ(viewClass->m_lpszClassName, "CSkarvelView");
    EXPECT_TRUE(viewClass->IsDerivedFrom(CRuntimeClass::FromName("CQVView")));
    EXPECT_EQ(id, 801u);
}

TEST(SlopeModule, SolverMessagesBecomeOkBoxes)
{
    // The recorder is shared beyond this test, so boxes from earlier tests must be cleared before
    // counting.
    CQVMessageBoxRecorder& rec = AfxGetMessageBoxRecorder();
    rec.Clear();
    SkarvelSolverMessage("单纯形法迭代次数超过限制", "");
    ASSERT_EQ(rec.GetCount(), 1);
    EXPECT_EQ(rec.GetLast()->strText, "单纯形法迭代次数超过限制");
    EXPECT_EQ(rec.GetLast()->nType, MB_OK);
}

// The module's window resources as the host and the tree look them up.
TEST(SlopeModule, MenuIconAndClassBitmapsAreInTheModule)
{
    CSkarvelLocalResource guard;
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(801));
    ASSERT_EQ(menu.GetMenuItemCount(), 5u);
    const char* popups[] = {"文件(&F)", "编辑(&E)", "查看(&V)", "窗口(&W)", "帮助(&H)"};
    for (UINT i = 0; i < 5; ++i)
    {
        CString text;
        // Popups carry no command id to search by, so they are read by position; the entries below
        // are found by command id. Positions count separators too, so inserting an entry before
        // position 18 breaks the toolbar lookup.
        menu.GetMenuString(i, text, MF_BYPOSITION);
        EXPECT_EQ(text, popups[i]);
    }
    CString save;
    ASSERT_NE(menu.GetSubMenu(0), nullptr);
    menu.GetSubMenu(0)->GetMenuString(57603, save, MF_BYCOMMAND);
    EXPECT_EQ(save, "保存(&S)\tCtrl+S");
    CString legend;
    ASSERT_NE(menu.GetSubMenu(2), nullptr);
    ASSERT_NE(menu.GetSubMenu(2)->GetSubMenu(18), nullptr); // 工具栏
    menu.GetSubMenu(2)->GetSubMenu(18)->GetMenuString(42514, legend, MF_BYCOMMAND);
    EXPECT_EQ(legend, "选择过滤器(&F)");

    const HINSTANCE module = SkarvelGetResourceHandle();
    EXPECT_NE(AfxFindResourceInModule(module, "ICON", 800), nullptr);
    for (UINT id : {4002u, 4003u, 4004u, 4006u, 4007u, 4009u, 4010u, 4011u, 4012u, 4013u, 4014u, 4015u, 4017u, 4030u})
        EXPECT_NE(AfxFindResourceInModule(module, "BITMAP", id), nullptr) << id;
}
