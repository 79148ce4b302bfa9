// The frame's resources as the frames and the view look them up: the menus
// by id with the commands their handlers and placeholders expect, the
// toolbars with one image per button, the icons and cursors with their sizes
// and hotspots. The pictures themselves are not checked.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fw_menu.h"
#include "fw_resource.h"
#include "QVModule.h"

namespace
{
// Flattens the top level of one menu into a vector, so that a single comparison covers ids, order
// and length. A separator comes out as 0, which the expected lists below rely on. Items inside
// nested popups are not listed.
std::vector<UINT> Items(HMENU hMenu)
{
    std::vector<UINT> ids;
    const int n = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < n; ++i)
        ids.push_back(::GetMenuItemID(hMenu, i));
    return ids;
}

// Searches the direct items only, through Items; a command sitting one popup deeper counts as
// absent.
bool Holds(HMENU hMenu, UINT id)
{
    for (UINT i : Items(hMenu))
        if (i == id)
            return true;
    return false;
}

CString TopText(CMenu& menu, int i)
{
    CString text;
    menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    return text;
}

// Reads a 16-bit little-endian value byte by byte, so p needs no alignment: bytes 0x10 0x00 give
// 16.
WORD Word(const unsigned char* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }
} // namespace

TEST(FrameResources, TheFrameMenuHasItsFourMenusAndTheBarPlaceholders)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(230));
    ASSERT_EQ(menu.GetMenuItemCount(), 4u);
    EXPECT_EQ(TopText(menu, 0), "文件(&F)");
    EXPECT_EQ(TopText(menu, 1), "查看(&V)");
    EXPECT_EQ(TopText(menu, 2), "工具(&T)");
    EXPECT_EQ(TopText(menu, 3), "帮助(&H)");
    // Sub-menu 1 is 查看, counted from 0 like the captions above. Both ids must be its direct items.
    EXPECT_TRUE(Holds(::GetSubMenu(menu, 1), 42516));
    EXPECT_TRUE(Holds(::GetSubMenu(menu, 1), 59393));
}

TEST(FrameResources, TheBarMenuAndTheRealtimeMenuListTheirCommandsInOrder)
{
    struct Case
    {
        UINT nMenu;
        std::vector<UINT> ids; // 0: separator
    };
    // Items must equal these lists exactly, so a moved separator or an extra command fails too. In
    // menu 232 the run 42518 to 42527 is stored in full, even though the frame drops those entries
    // when there are no user toolbars.
    const Case cases[] = {
        {232, {59392, 42511, 42512, 42513, 0, 42509, 42510, 42518, 42519, 42520, 42521, 42522, 42523, 42524,
               42525, 42526, 42527, 0, 42517}},
        {233, {42529, 0, 42507, 42503, 0, 42502, 42506, 42504}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nMenu);
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.nMenu));
        EXPECT_EQ(Items(::GetSubMenu(menu, 0)), c.ids);
    }
}

TEST(FrameResources, TheDocumentMenuKeepsViewThirdAndWindowAndHelpLast)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(237));
    const int n = static_cast<int>(menu.GetMenuItemCount());
    // Fatal, because n - 2 and n - 1 below are used as positions: with nine menus they are 7 and
    // 8.
    ASSERT_EQ(n, 9);
    EXPECT_EQ(TopText(menu, 0), "文件(&F)");
    EXPECT_EQ(TopText(menu, 1), "编辑(&E)");
    EXPECT_EQ(TopText(menu, 2), "查看(&V)");
    EXPECT_EQ(TopText(menu, n - 2), "窗口(&W)");
    EXPECT_EQ(TopText(menu, n - 1), "帮助(&H)");
    // The right button's popup (sub-menu 2) reaches the zoom commands.
    for (UINT id : {42507u, 42503u, 42502u, 42504u, 42505u, 42506u, 42515u})
        EXPECT_TRUE(Holds(::GetSubMenu(menu, 2), id)) << id;
    // The grayed filter item stays so.
    EXPECT_NE(menu.GetSubMenu(1)->GetMenuState(42514, MF_BYCOMMAND) & MF_GRAYED, 0u);
}

TEST(FrameResources, ToolbarsHaveOneSixteenByFifteenImagePerButton)
{
    struct Case
    {
        UINT nID;
        int nButtons;
        UINT nFirst;
    };
    const Case cases[] = {{230, 18, 57600}, {234, 10, 42550}, {235, 11, 42800}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        UINT nBytes = 0;
        // The code reads little-endian words here: image width at offset 2, height at 4, item
        // count at 6, then one id per item from offset 8.
        const auto* p = static_cast<const unsigned char*>(AfxFindResource("TOOLBAR", c.nID, &nBytes));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Word(p + 2), 16);
        EXPECT_EQ(Word(p + 4), 15);
        const int nCount = Word(p + 6);
        int nButtons = 0;
        // An id of 0 is a separator. It counts in nCount but not in nButtons, because only real
        // buttons have an image.
        for (int i = 0; i < nCount; ++i)
            nButtons += Word(p + 8 + 2 * i) != 0;
        EXPECT_EQ(nButtons, c.nButtons);
        // The first item sits at offset 8 and must be a button, not a separator.
        EXPECT_EQ(Word(p + 8), c.nFirst);
        // The PNG strip's width (big-endian in its header) is 16 per button.
        const unsigned char* png = p + 8 + 2 * nCount + 4;
        // The PNG signature starts with a non-text byte, so the letters are compared from byte 1.
        // A failure stops here, before unrelated bytes could be read as a width.
        ASSERT_EQ(std::memcmp(png + 1, "PNG", 3), 0);
        // The width follows the 8-byte signature and the first chunk's 4-byte length and 4-byte
        // type, hence offset 16. For toolbar 234 with ten buttons the bytes must give 160, that is
        // 00 00 00 A0.
        const unsigned width = (png[16] << 24) | (png[17] << 16) | (png[18] << 8) | png[19];
        EXPECT_EQ(width, 16u * c.nButtons);
    }
}

TEST(FrameResources, IconsAndCursorsHaveTheirSizesAndHotspots)
{
    struct Case
    {
        const char* type;
        UINT nID;
        WORD cx, cy, x, y;
    };
    // The lookup takes type and id together, so icon 230 does not clash with the menu, toolbar and
    // accelerator table of the same number. Icons are expected with a hotspot of 0, 0.
    const Case cases[] = {
        {"ICON", 230, 32, 32, 0, 0},     {"ICON", 237, 32, 32, 0, 0},    {"CURSOR", 221, 32, 32, 16, 16},
        {"CURSOR", 222, 32, 32, 11, 11}, {"CURSOR", 223, 32, 32, 14, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nID);
        const auto* p = static_cast<const unsigned char*>(AfxFindResource(c.type, c.nID));
        ASSERT_NE(p, nullptr);
        AFX_IMAGE_RESOURCE_HEADER h;
        // Copied out instead of cast, since the resource bytes need not be aligned for the
        // structure.
        std::memcpy(&h, p, sizeof h);
        EXPECT_EQ(h.cx, c.cx);
        EXPECT_EQ(h.cy, c.cy);
        EXPECT_EQ(h.xHotSpot, c.x);
        EXPECT_EQ(h.yHotSpot, c.y);
        EXPECT_GT(h.nImageBytes, 0u);
    }
}

TEST(FrameResources, AltZeroAndAltOneToggleTheTwoDockingBars)
{
    UINT nBytes = 0;
    const void* p = AfxFindResource("ACCELERATOR", 230, &nBytes);
    ASSERT_NE(p, nullptr);
    AFX_ACCEL_RESOURCE entries[64];
    UINT nCount = 0;
    ASSERT_TRUE(AfxDecodeAccelResource(p, nBytes, entries, 64, &nCount));
    // Compares the modifier bits for equality after masking off the other flags, so an entry for
    // Ctrl+Shift+Z would not answer for Ctrl+Z. The result 0 means no such key and can't equal an
    // expected command.
    auto command = [&](BYTE fVirt, WORD key) -> UINT {
        for (UINT i = 0; i < nCount; ++i)
            if (entries[i].key == key && (entries[i].fVirt & (FALT | FCONTROL | FSHIFT)) == fVirt)
                return entries[i].cmd;
        return 0;
    };
    EXPECT_EQ(command(FALT, '0'), 42509u);
    EXPECT_EQ(command(FALT, '1'), 42510u);
    EXPECT_EQ(command(FCONTROL, 'Z'), 57643u);
}
