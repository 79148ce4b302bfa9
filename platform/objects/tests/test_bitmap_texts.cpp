// The label font: its glyphs come from the sheet compiled into the library,
// it draws at the raster position in pixels, and bytes without a glyph only
// advance.
#include "curve_test_util.h"

#include <bitset>
#include <string>

#include "QVBitmapTexts.h"
#include "QVDrwGeneral.h"

using qvtest::Scene;

namespace
{
int Ink(const BYTE* glyph)
{
    int n = 0;
    for (int k = 0; k < 13; ++k)
        n += (int)std::bitset<8>(glyph[k]).count();
    return n;
}

float RasterX()
{
    GLfloat pos[4] = {};
    glGetFloatv(GL_CURRENT_RASTER_POSITION, pos);
    return pos[0];
}
} // namespace

TEST(BitmapTexts, GlyphsAreTheSheetCellsTurnedBottomUp)
{
    CBitmap sheet;
    ASSERT_TRUE(sheet.LoadBitmap(IDB_QV_GLYPH_SHEET)) << "bitmap 207 is compiled into the library";
    ASSERT_EQ(sheet.GetBitmapDimension().cx, 80);
    ASSERT_EQ(sheet.GetBitmapDimension().cy, 130);
    std::vector<BYTE> bits(1300);
    ASSERT_EQ(sheet.GetBitmapBits(1300, bits.data()), 1300u) << "10 bytes a scan line";

    CQVBitmapTexts* set = CQVDrwGeneral::GetGLBitmapTexts();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(CQVDrwGeneral::GetGLBitmapTexts(), set) << "one set per process";
    // 'P' is character 80 = 32 + 48: grid row 4, column 8.
    const BYTE* p = set->GetGlyph('P');
    ASSERT_NE(p, nullptr);
    for (int k = 0; k < 13; ++k)
        EXPECT_EQ(p[k], bits[(5 * 13 - 1 - k) * 10 + 8]) << "row " << k << " from the bottom";
    // The fixed 8x13 'P': a bowl of two rows between three bars of ".#####.." / ".#....#." and a stem.
    EXPECT_EQ(p[13 - 1 - 2], 0x7C) << "top bar, third row from the top";
    EXPECT_EQ(p[13 - 1 - 3], 0x42);
    EXPECT_EQ(p[0], 0x00) << "descent rows are empty";
    EXPECT_EQ(Ink(set->GetGlyph(' ')), 0);
    for (int c : {127, 131})
        EXPECT_EQ(Ink(set->GetGlyph((char)c)), 0) << "blank cells after '~'";
    for (int c : {0, 31, 132, 200, 255})
        EXPECT_EQ(set->GetGlyph((char)c), nullptr) << c;
}

TEST(BitmapTexts, DrawsPixelsAtTheRasterPositionAndOnlyAdvancesForBytesWithoutGlyph)
{
    Scene s(120, 40);
    CQVBitmapTexts* set = CQVDrwGeneral::GetGLBitmapTexts();
    float afterNumber = 0, afterForeign = 0;
    GLint unpack = 0;
    s.GL([&] {
        glColor3f(0, 0, 0);
        glRasterPos2d(10, 20);
        set->QVGL_Number(-12);
        afterNumber = RasterX();
        glRasterPos2d(10, 5);
        const std::string foreign = std::string("\x01\x1f\x84\xc8\xff") + "\xe4\xb8\xad"; // control, CP936 and UTF-8 bytes
        set->QVGL_String(foreign.c_str());
        afterForeign = RasterX();
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    });
    EXPECT_FLOAT_EQ(afterNumber, 10 + 3 * 8) << "three glyphs, 8 pixels each";
    EXPECT_FLOAT_EQ(afterForeign, 10 + 8 * 8) << "eight bytes without glyph still advance";
    EXPECT_EQ(unpack, 4) << "the unpack alignment is given back";

    const int ink = s.Count(RGB(0, 0, 0));
    EXPECT_EQ(ink, Ink(set->GetGlyph('-')) + Ink(set->GetGlyph('1')) + Ink(set->GetGlyph('2')))
        << "the number's ink, and none for the bytes without glyph";
    // "-12" sits in the 24 x 13 pixels right of and above (10, 20).
    EXPECT_EQ(s.Count(RGB(0, 0, 0), 10, 40 - 20 - 13, 34, 40 - 20), ink);
}
