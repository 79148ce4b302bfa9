// The image strips of the bars and trees and the stage-order message: each
// strip has its cell count, 16-pixel cells and its mask colour around every
// picture, with something drawn in every cell. The art is not checked.
#include <gtest/gtest.h>

#include "fw_core.h"
#include "fw_gdi.h"

#include "QVPropertyBar.h"

TEST(BarResources, StripsHaveTheirCellsAndMasks)
{
    struct Case
    {
        UINT id;
        int cells;
        COLORREF mask;
    };
    const Case cases[] = {
        {200, 4, RGB(0, 255, 0)},    // layer bulbs: 0 off, 1 on
        {201, 3, RGB(255, 255, 255)}, // tree: root, stage, other stages
        {204, 2, RGB(255, 0, 255)},  // workspace-bar tabs
        {205, 14, RGB(255, 255, 255)}, // class icons, by the classes' icon index
    };
    for (const Case& c : cases)
    {
        CBitmap bitmap;
        ASSERT_TRUE(bitmap.LoadBitmap(c.id)) << c.id;
        const CClientImage* img = bitmap.GetImage();
        ASSERT_NE(img, nullptr);
        EXPECT_EQ(img->Width(), 16 * c.cells) << c.id;
        EXPECT_EQ(img->Height(), 16) << c.id;
        for (int i = 0; i < c.cells; ++i)
        {
            const int x0 = 16 * i;
            EXPECT_EQ(img->GetPixel(x0, 0), c.mask) << c.id << " cell " << i;
            int drawn = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    drawn += img->GetPixel(x0 + x, y) != c.mask ? 1 : 0;
            EXPECT_GT(drawn, 0) << c.id << " cell " << i;
            EXPECT_LT(drawn, 256) << c.id << " cell " << i;
        }
    }
}

TEST(BarResources, StageOrderMessage)
{
    CString text;
    ASSERT_TRUE(text.LoadString(40004));
    EXPECT_EQ(text, CString("终止步必须在起始步之后！"));
}

// The colour menu's palette as the bar's menu shows it, quirks kept: the
// 36th name ends with a blank, "Dark Olive Green" is (0, 64, 64).
TEST(BarResources, PaletteOfFortyNamedColours)
{
    int n = 0;
    const QVPALETTECOLOR* p = QVGetPropertyBarPalette(&n);
    ASSERT_EQ(n, 40);
    const struct
    {
        int index;
        const char* name;
        COLORREF color;
    } rows[] = {
        {0, "Black", RGB(0, 0, 0)},          {1, "Brown", RGB(165, 42, 0)},
        {2, "Dark Olive Green", RGB(0, 64, 64)}, {9, "Orange", RGB(255, 104, 32)},
        {16, "Red", RGB(255, 0, 0)},         {30, "Plum", RGB(234, 128, 102)},
        {35, "Light Green ", RGB(204, 255, 204)}, {39, "White", RGB(255, 255, 255)},
    };
    for (const auto& r : rows)
    {
        EXPECT_STREQ(p[r.index].pszName, r.name) << r.index;
        EXPECT_EQ(p[r.index].color, r.color) << r.index;
    }
    // every name once
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            EXPECT_STRNE(p[i].pszName, p[j].pszName) << i << " " << j;
}
