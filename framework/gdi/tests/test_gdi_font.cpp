// Fonts as GDI gives them: missing faces substituted, a positive height as
// the cell, extents without kerning, glyph bitmaps rotated with the font and
// cropped to their ink, and the TrueType families enumerated.

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include <QGuiApplication>

#include "fw_gdi.h"

namespace {

// Fonts need the application object (one per test process).
void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char arg0[] = "FrameworkTests";
    static char* argv[] = {arg0, nullptr};
    new QGuiApplication(argc, argv);
}

const char* const kCJK = "WenQuanYi Micro Hei";

LOGFONT Font(const char* utf8Face, int height, int escapement = 0)
{
    LOGFONT lf{};
    lf.lfHeight = height;
    lf.lfEscapement = escapement;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::string cp = FwUtf8ToCP936(utf8Face);
    std::strncpy(lf.lfFaceName, cp.c_str(), LF_FACESIZE - 1);
    return lf;
}

struct FontDC {
    CClientImage img{200, 200};
    CImageDC dc{&img};
    CFont font;
    CFont* old = nullptr;
    explicit FontDC(const LOGFONT& lf)
    {
        font.CreateFontIndirect(&lf);
        old = dc.SelectObject(&font);
    }
    ~FontDC() { dc.SelectObject(old); }
};

struct Glyph {
    GLYPHMETRICS gm{};
    DWORD size = 0;
    std::vector<BYTE> bits;
    int stride = 0;
};

Glyph Fetch(CDC& dc, UINT ch, UINT format)
{
    Glyph g;
    const MAT2 identity = {{0, 1}, {0, 0}, {0, 0}, {0, 1}};
    g.size = dc.GetGlyphOutline(ch, format, &g.gm, 0, nullptr, &identity);
    if (g.size != GDI_ERROR && g.size > 0) {
        g.bits.assign(g.size, 0xCC);
        EXPECT_EQ(dc.GetGlyphOutline(ch, format, &g.gm, g.size, g.bits.data(), &identity), g.size);
        g.stride = (int)(g.size / g.gm.gmBlackBoxY);
    }
    return g;
}

int Ink(const Glyph& g, int x, int y, UINT format)
{
    const BYTE* row = g.bits.data() + (size_t)y * g.stride;
    return format == GGO_BITMAP ? (row[x >> 3] >> (7 - (x & 7))) & 1 : row[x];
}

int RowInk(const Glyph& g, int y, UINT format)
{
    int n = 0;
    for (int x = 0; x < (int)g.gm.gmBlackBoxX; x++) n += Ink(g, x, y, format) != 0;
    return n;
}

int ColumnInk(const Glyph& g, int x, UINT format)
{
    int n = 0;
    for (int y = 0; y < (int)g.gm.gmBlackBoxY; y++) n += Ink(g, x, y, format) != 0;
    return n;
}

}  // namespace

TEST(Fonts, TheSystemsChineseFacesAndMissingFacesAreDrawnWithTheBundledFace)
{
    EnsureApp();
    for (const char* face : {"黑体", "宋体", "新宋体", "楷体", "仿宋", "微软雅黑", "No Such Face 12"})
        EXPECT_STREQ((const char*)FwResolveFontFamily(face), kCJK) << face;
    EXPECT_STREQ((const char*)FwResolveFontFamily("DejaVu Sans"), "DejaVu Sans") << "installed faces stay";
}

TEST(Fonts, APositiveHeightIsTheCellAndTheExtentSumsTheAdvances)
{
    EnsureApp();
    for (int h : {12, 20, 37}) {
        FontDC f(Font("黑体", h));
        TEXTMETRIC tm{};
        ASSERT_TRUE(f.dc.GetTextMetrics(&tm));
        EXPECT_EQ(tm.tmHeight, h);
        EXPECT_EQ(tm.tmAscent + tm.tmDescent, h);
        SIZE one{}, two{};
        ASSERT_TRUE(f.dc.GetTextExtentPoint32("AV", 2, &one));
        ASSERT_TRUE(f.dc.GetTextExtentPoint32("AVAV", 4, &two));
        EXPECT_EQ(one.cy, h);
        EXPECT_EQ(two.cx, 2 * one.cx) << "no kerning between the pairs";
    }
    // A negative height is the em: the cell is larger by the face's ratio.
    FontDC em(Font("黑体", -40));
    TEXTMETRIC tm{};
    em.dc.GetTextMetrics(&tm);
    EXPECT_GT(tm.tmHeight, 40);
    // The extent is the unrotated one for a rotated font.
    FontDC plain(Font("黑体", 30)), turned(Font("黑体", 30, 900));
    SIZE a{}, b{};
    plain.dc.GetTextExtentPoint32("中文abc", (int)std::strlen("中文abc"), &a);
    turned.dc.GetTextExtentPoint32("中文abc", (int)std::strlen("中文abc"), &b);
    EXPECT_EQ(a.cx, b.cx);
    EXPECT_EQ(a.cy, b.cy);
}

TEST(Fonts, GlyphBitmapsComeTopDownPaddedToFourBytesAndCroppedToTheInk)
{
    EnsureApp();
    FontDC f(Font("黑体", 40));
    for (UINT format : {(UINT)GGO_BITMAP, (UINT)GGO_GRAY8_BITMAP}) {
        const Glyph t = Fetch(f.dc, 'T', format);
        ASSERT_NE(t.size, GDI_ERROR);
        ASSERT_GT(t.size, 0u);
        const int w = (int)t.gm.gmBlackBoxX, h = (int)t.gm.gmBlackBoxY;
        EXPECT_EQ(t.stride % 4, 0);
        EXPECT_EQ(t.stride, format == GGO_BITMAP ? (w + 31) / 32 * 4 : (w + 3) / 4 * 4);
        // The bar of the T is the first row, and the ink touches all four edges.
        int widest = 0;
        for (int y = 1; y < h; y++)
            if (RowInk(t, y, format) > RowInk(t, widest, format)) widest = y;
        EXPECT_EQ(widest, 0) << "the widest row is the top one";
        EXPECT_GT(RowInk(t, h - 1, format), 0);
        EXPECT_GT(ColumnInk(t, 0, format), 0);
        EXPECT_GT(ColumnInk(t, w - 1, format), 0);
        // The origin is the black box's top-left from the pen, y up: a capital
        // stands on the baseline, so its top is about the cap height above it.
        EXPECT_GE(t.gm.gmptGlyphOrigin.y, h - 1);
        EXPECT_LE(t.gm.gmptGlyphOrigin.y, h + 1);
        EXPECT_GT(t.gm.gmCellIncX, 0);
        EXPECT_EQ(t.gm.gmCellIncY, 0);
        if (format == GGO_GRAY8_BITMAP) {
            for (BYTE v : t.bits) EXPECT_LE(v, 64) << "65 grey levels";
        }
    }
    // No ink: a 1 x 1 black box and no bytes, but an advance.
    const Glyph space = Fetch(f.dc, ' ', GGO_GRAY8_BITMAP);
    EXPECT_EQ(space.size, 0u);
    EXPECT_EQ(space.gm.gmBlackBoxX, 1u);
    EXPECT_EQ(space.gm.gmBlackBoxY, 1u);
    EXPECT_GT(space.gm.gmCellIncX, 0);
    // A buffer too small is refused.
    const Glyph t = Fetch(f.dc, 'T', GGO_GRAY8_BITMAP);
    std::vector<BYTE> small(t.size - 1);
    GLYPHMETRICS gm{};
    EXPECT_EQ(f.dc.GetGlyphOutline('T', GGO_GRAY8_BITMAP, &gm, (DWORD)small.size(), small.data(), nullptr), GDI_ERROR);
}

TEST(Fonts, GlyphsTurnWithTheEscapementAndChineseDrawsInALatinFace)
{
    EnsureApp();
    FontDC up(Font("黑体", 40)), left(Font("黑体", 40, 900));
    const Glyph a = Fetch(up.dc, 'T', GGO_BITMAP), b = Fetch(left.dc, 'T', GGO_BITMAP);
    ASSERT_GT(b.size, 0u);
    EXPECT_NEAR((int)b.gm.gmBlackBoxX, (int)a.gm.gmBlackBoxY, 1) << "turned a quarter";
    EXPECT_NEAR((int)b.gm.gmBlackBoxY, (int)a.gm.gmBlackBoxX, 1);
    EXPECT_EQ(b.gm.gmCellIncX, 0);
    EXPECT_EQ(b.gm.gmCellIncY, a.gm.gmCellIncX) << "the advance points up, y up";
    // Counter-clockwise: the bar of the T is now its leftmost column.
    int widest = 0;
    for (int x = 1; x < (int)b.gm.gmBlackBoxX; x++)
        if (ColumnInk(b, x, GGO_BITMAP) > ColumnInk(b, widest, GGO_BITMAP)) widest = x;
    EXPECT_EQ(widest, 0);

    FontDC latin(Font("DejaVu Sans", 30));
    const Glyph zhong = Fetch(latin.dc, 0x4E2D, GGO_GRAY8_BITMAP);  // 中
    ASSERT_NE(zhong.size, GDI_ERROR);
    EXPECT_GT(zhong.size, 0u) << "a fallback face draws the character";
}

namespace {
int CALLBACK Collect(const LOGFONT* lf, const TEXTMETRIC*, DWORD type, LPARAM user)
{
    auto* names = (std::vector<std::string>*)user;
    EXPECT_EQ(type, (DWORD)TRUETYPE_FONTTYPE);
    names->push_back(FwCP936ToUtf8((const char*)((const ENUMLOGFONTEX*)lf)->elfFullName));
    return 1;
}
int CALLBACK StopAtFirst(const LOGFONT*, const TEXTMETRIC*, DWORD, LPARAM user)
{
    ++*(int*)user;
    return 0;
}
}  // namespace

TEST(Fonts, EnumerationGivesEachInstalledFamilyOnceAndStopsWhenAsked)
{
    EnsureApp();
    CClientImage img(4, 4);
    CImageDC dc(&img);
    LOGFONT any{};
    any.lfCharSet = DEFAULT_CHARSET;
    std::vector<std::string> names;
    EnumFontFamiliesEx(dc.GetSafeHdc(), &any, Collect, (LPARAM)&names, 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), std::string(kCJK)), 1);
    int calls = 0;
    EXPECT_EQ(EnumFontFamiliesEx(dc.GetSafeHdc(), &any, StopAtFirst, (LPARAM)&calls, 0), 0);
    EXPECT_EQ(calls, 1);
}
