// Bitmap resources: files of the resource chain loaded into bitmaps, and
// their bits handed out in the layout of a Windows device-dependent bitmap.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "fw_gdi.h"
#include "fw_resource.h"

namespace {

// Bitmap files are built in memory, published as resources of two registered modules, and loaded
// back through CBitmap. Put32 writes the little-endian header fields, BitmapFile assembles a whole
// file, and the global tables point straight into the resulting vectors, which therefore have to
// be initialised first and stay unchanged. The fixture registers the base module and then the
// newer one, an order the lookup tests depend on, and removes both after each test.
void Put32(std::vector<BYTE>& v, size_t at, DWORD x)
{
    for (int k = 0; k < 4; ++k) v[at + k] = (BYTE)(x >> (8 * k));
}

// A Windows bitmap file of w x h pixels; pixel(x, y) (y from the top) gives
// the palette index or, at 24 bits, the colour.
template <class F>
std::vector<BYTE> BitmapFile(int w, int h, int bpp, const std::vector<DWORD>& palette, F pixel, bool topDown = false)
{
    // Rows are padded to 4 bytes: 20 pixels at 1 bit take 4 bytes, 2 pixels at 24 bits take 8.
    const size_t stride = ((size_t)w * bpp + 31) / 32 * 4;
    // File header, info header and four bytes per palette entry; with two colours the pixels start
    // at 62.
    const size_t offset = 14 + 40 + 4 * palette.size();
    std::vector<BYTE> f(offset + stride * h, 0);
    f[0] = 'B';
    f[1] = 'M';
    Put32(f, 2, (DWORD)f.size());
    Put32(f, 10, (DWORD)offset);
    Put32(f, 14, 40);
    Put32(f, 18, (DWORD)w);
    // A negative height marks a file whose first stored row is the top one.
    Put32(f, 22, (DWORD)(topDown ? -h : h));
    f[26] = 1;
    f[28] = (BYTE)bpp;
    Put32(f, 46, (DWORD)palette.size());
    for (size_t i = 0; i < palette.size(); ++i) Put32(f, 54 + 4 * i, palette[i]);
    for (int y = 0; y < h; ++y) {
        // Bottom-up files store the top row last: with h = 3, y = 0 goes to stored row 2.
        BYTE* row = &f[offset + stride * (topDown ? y : h - 1 - y)];
        for (int x = 0; x < w; ++x) {
            const DWORD p = pixel(x, y);
            // The leftmost pixel is the highest bit, so pixel 19 sets 0x10 in byte 2. The buffer
            // starts as zeros, which leaves the padding bits clear.
            if (bpp == 1) row[x / 8] |= (BYTE)((p & 1) << (7 - x % 8));
            else {
                row[3 * x] = GetBValue(p);
                row[3 * x + 1] = GetGValue(p);
                row[3 * x + 2] = GetRValue(p);
            }
        }
    }
    return f;
}

// 20 x 3, one bit per pixel: row 0 all set but the first pixel, row 1 the
// pattern 1010..., row 2 only pixel 19 (the last one, in the second word).
DWORD Mono(int x, int y) { return y == 0 ? x != 0 : y == 1 ? (x % 2 == 0) : x == 19; }

const std::vector<BYTE> g_mono = BitmapFile(20, 3, 1, {0x000000, 0xFFFFFF}, Mono);
// The same picture with the palette the other way round (index 0 white).
const std::vector<BYTE> g_monoReversed =
    BitmapFile(20, 3, 1, {0xFFFFFF, 0x000000}, [](int x, int y) -> DWORD { return 1 - Mono(x, y); });
const std::vector<BYTE> g_colour =
    BitmapFile(2, 2, 24, {}, [](int x, int y) -> DWORD { return RGB(10 * x + 1, 20 * y + 2, 3); }, true);
const std::vector<BYTE> g_override = BitmapFile(1, 1, 24, {}, [](int, int) -> DWORD { return RGB(9, 9, 9); });

// Entry 304 is longer than the 54 bytes of headers but does not start with "BM", so its size alone
// cannot rule it out.
const AFX_RESOURCE_ENTRY g_baseResources[] = {
    {"BITMAP", 301, g_mono.data(), (UINT)g_mono.size()},
    {"BITMAP", 302, g_monoReversed.data(), (UINT)g_monoReversed.size()},
    {"BITMAP", 303, g_colour.data(), (UINT)g_colour.size()},
    {"BITMAP", 304, "not a bitmap at all, but long enough to be read as one if nobody checked the magic", 80},
};
// Reuses id 303 so that the two modules compete for it.
const AFX_RESOURCE_ENTRY g_newerResources[] = {{"BITMAP", 303, g_override.data(), (UINT)g_override.size()}};
AFX_RESOURCE_MODULE g_base = {"BitmapBase", nullptr, 0, g_baseResources, 4, nullptr, FALSE};
AFX_RESOURCE_MODULE g_newer = {"BitmapNewer", nullptr, 0, g_newerResources, 1, nullptr, FALSE};

struct BitmapResource : ::testing::Test {
    HINSTANCE base = nullptr, newer = nullptr;
    void SetUp() override
    {
        base = AfxRegisterResourceModule(&g_base);
        newer = AfxRegisterResourceModule(&g_newer);
    }
    void TearDown() override
    {
        // The current module is cleared first, so that it does not name a module that is about to
        // be unregistered.
        AfxSetResourceHandle(nullptr);
        AfxUnregisterResourceModule(newer);
        AfxUnregisterResourceModule(base);
    }
};

}  // namespace

TEST_F(BitmapResource, MonochromeBitsComeTopDownPaddedToSixteenBitsWithBitOneWhite)
{
    // Bitmap 302 has both its bits and its palette inverted, so it shows the same picture and must
    // yield the same bytes: a set bit means white, not palette index 1.
    for (UINT id : {301u, 302u}) {
        CBitmap bmp;
        ASSERT_TRUE(bmp.LoadBitmap(id)) << id;
        EXPECT_EQ(bmp.GetBitmapDimension().cx, 20);
        BYTE bits[16];
        // A filler pattern, so that a write beyond the 12 bytes shows up at index 12.
        std::memset(bits, 0xAA, sizeof bits);
        ASSERT_EQ(bmp.GetBitmapBits(sizeof bits, bits), 12u) << "3 rows of 2 words";
        // Row 0 is 0x7F 0xFF 0xF0 because only its first pixel is black. The 20 bits fill two
        // 16-bit words, so each row ends in 12 clear padding bits.
        const BYTE expected[12] = {0x7F, 0xFF, 0xF0, 0x00, 0xAA, 0xAA, 0xA0, 0x00, 0x00, 0x00, 0x10, 0x00};
        for (int k = 0; k < 12; ++k) EXPECT_EQ(bits[k], expected[k]) << "bitmap " << id << ", byte " << k;
        EXPECT_EQ(bits[12], 0xAA) << "nothing past the bits";
        EXPECT_EQ(bmp.GetImage()->GetPixel(1, 0), RGB(255, 255, 255));
        EXPECT_EQ(bmp.GetImage()->GetPixel(0, 0), RGB(0, 0, 0));
        BYTE part[3] = {0, 0, 0x55};
        EXPECT_EQ(bmp.GetBitmapBits(2, part), 2u) << "no more than asked for";
        EXPECT_EQ(part[2], 0x55);
    }
}

TEST_F(BitmapResource, ColourBitmapsKeepTheirPixelsAndTheCurrentModuleWins)
{
    CBitmap newest;
    ASSERT_TRUE(newest.LoadBitmap(303));
    EXPECT_EQ(newest.GetImage()->GetPixel(0, 0), RGB(9, 9, 9)) << "the newest module is searched first";
    EXPECT_EQ(AfxFindResourceHandle(303, RT_BITMAP), newer);

    AfxSetResourceHandle(base);
    EXPECT_EQ(AfxFindResourceHandle(303, RT_BITMAP), base) << "the current module before the chain";
    // Only the base module has 301.
    EXPECT_EQ(AfxFindResourceHandle(301, RT_BITMAP), base);
    CBitmap own;
    ASSERT_TRUE(own.LoadBitmap(303));
    EXPECT_EQ(own.GetImage()->GetPixel(1, 0), RGB(11, 2, 3));
    EXPECT_EQ(own.GetImage()->GetPixel(0, 1), RGB(1, 22, 3)) << "a top-down file keeps its row order";
    BYTE px[16];
    // Colour pixels come out at 32 bits, so 2 x 2 pixels make 16 bytes and pixel (1, 0) starts at
    // byte 4.
    ASSERT_EQ(own.GetBitmapBits(sizeof px, px), 16u);
    EXPECT_EQ(px[4], 3);  // pixel (1, 0) in memory order B, G, R
    EXPECT_EQ(px[6], 11);
}

// An id found nowhere and an id with unusable data must both fail, the second without leaving a
// handle behind.
TEST_F(BitmapResource, MissingOrMalformedBitmapsLoadNothing)
{
    CBitmap a, b;
    EXPECT_FALSE(a.LoadBitmap(999));
    EXPECT_EQ(AfxFindResourceHandle(999, RT_BITMAP), nullptr);
    EXPECT_FALSE(b.LoadBitmap(304));
    EXPECT_EQ(b.GetSafeHandle(), nullptr);
    BYTE x = 0;
    EXPECT_EQ(b.GetBitmapBits(1, &x), 0u);
}
