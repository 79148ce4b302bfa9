// The library's string table as the library itself carries it: texts reach
// CString::LoadString byte for byte (escapes, leading blanks, a literal
// backslash, quotes inside a text) and sit in the Vorlane module's own table,
// not in a stand-in that some test registered.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fw_resource.h"
#include "fw_string.h"

namespace
{

struct StringCase {
    UINT id;
    const char* text;
};

// One or two per range of the table, picked for what can go wrong on the way
// from the table file to the loaded string.
const StringCase kCases[] = {
    {237, "\nZeModel\n璟峦通用模型\n璟峦通用模型文件(*.pre)\n.pre\nZeModel.Document\nZeModel Document"},
    {32832, "设置点的大小\n设置点的大小"},
    {40001, "*未知命令 \"%s\", 请查看帮助*"},   // quotes inside the text
    {40005, "警告：对象已锁定，几何属性无法修改!"},
    {41000, "起点:(%g,%g),  终点:(%g,%g)"},     // two blanks kept inside
    {41013, "分布弹簧: Kx1=%g, Ky1=%g, Kθ1=%g, Kx2=%g, Ky2=%g, Kθ2=%g"},
    {41103, "通用图形\n璟峦通用图形文件，可被所有模块使用。"},
    {41228, "undo,u"},
    {41226, "porepressure,prp"},
    {41506, "施工步%d"},
    {41509, "By Layer"},
    {42003, "  *取消*"},                        // leading blanks kept
    {42016, "直线"},
    {42214, "添加对象失败（不允许添加）！"},
    {42574, "绘制单元\\单元"},                  // a backslash, not a line break
    {42701, "读取AutoCAD DXF文件格式\n导入DXF文件"},
    {42527, "Show or hide the user toolbar\nToggle User ToolBar"},
    {43024, "打开/关闭对象捕捉\n打开/关闭对象捕捉"},
    {57634, "复制被选对象并将其置于剪贴板上"},  // a framework command's id, in the library's table
};

HINSTANCE VorlaneModule()
{
    return AfxFindResourceModule("Vorlane");
}

} // namespace

TEST(VorlaneStrings, LoadStringGivesTheTextsByteForByte)
{
    ASSERT_NE(VorlaneModule(), nullptr) << "the library's resource module is not in the chain";
    for (const StringCase& c : kCases) {
        SCOPED_TRACE(c.id);
        CString s;
        EXPECT_TRUE(s.LoadString(c.id));
        EXPECT_EQ(std::string(s.GetString()), std::string(c.text));

        // The library's own table, whatever else the chain holds.
        const char* own = AfxFindStringInModule(VorlaneModule(), c.id);
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(std::string(own), std::string(c.text));
    }
}

// The command window splits each keyword string at its first comma into the
// keyword and its alias; a string without one, or with an empty half, would
// register a keyword the user cannot type.
TEST(VorlaneStrings, EveryCommandKeywordHasAKeywordAndAnAlias)
{
    ASSERT_NE(VorlaneModule(), nullptr);
    for (UINT id = 41200; id <= 41231; ++id) {
        SCOPED_TRACE(id);
        const char* text = AfxFindStringInModule(VorlaneModule(), id);
        ASSERT_NE(text, nullptr);
        const std::string s(text);
        const size_t comma = s.find(',');
        ASSERT_NE(comma, std::string::npos);
        EXPECT_GT(comma, 0u);
        EXPECT_LT(comma + 1, s.size());
        EXPECT_EQ(s.find(',', comma + 1), std::string::npos);
        EXPECT_EQ(s.find(' '), std::string::npos);
    }
}
