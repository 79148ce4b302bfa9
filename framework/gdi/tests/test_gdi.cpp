// Device contexts over client-area images: the pixels GDI would give, and
// raster operations exact enough that drawing twice in XOR erases.

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "fw_gdi.h"
#include "FwTestUtil.h"

namespace {

// Each test draws on a small CClientImage through one or more DCs and then compares single pixels,
// colour counts or whole images with the result expected of GDI. Most of the drawing sits in an
// inner block, so that the DC is destroyed, and its share of the image's painter released, before
// the pixels are read. Pens and brushes are local objects selected into the DC; a test either
// selects another object before they go or relies on the DC's hold to keep the record alive.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

using fwtest::CountPixels;

}  // namespace

// LineTo stops short of its end point: from x 2 to 12 it covers 2 to 11, which is 10 pixels. The
// pixels on both sides are checked too, so a shifted line fails as well as a longer one.
TEST(DeviceContext, OnePixelLineLeavesOutItsLastPixel)
{
    CClientImage img(20, 10);
    {
        CImageDC dc(&img);
        CPen pen(PS_SOLID, 1, kRed);
        CPen* old = dc.SelectObject(&pen);
        dc.MoveTo(2, 5);
        dc.LineTo(12, 5);
        dc.SelectObject(old);
    }
    for (int x = 2; x < 12; ++x) EXPECT_EQ(img.GetPixel(x, 5), kRed) << x;
    EXPECT_EQ(img.GetPixel(12, 5), kWhite);
    EXPECT_EQ(img.GetPixel(1, 5), kWhite);
    EXPECT_EQ(CountPixels(img, kRed), 10);
}

TEST(DeviceContext, XorDrawnTwiceRestoresTheImageByteForByte)
{
    // A picture with several colours, then rubber-band shapes in XOR twice.
    CClientImage img(64, 48, RGB(12, 34, 56));
    {
        CImageDC dc(&img);
        dc.FillSolidRect(5, 5, 30, 20, RGB(200, 100, 50));
        CPen pen(PS_SOLID, 3, RGB(0, 128, 255));
        // The pen is never deselected. It is destroyed before the DC, whose hold keeps the record
        // alive until the DC lets go.
        dc.SelectObject(&pen);
        dc.MoveTo(0, 47);
        dc.LineTo(63, 0);
    }
    // The reference copy is taken once the first DC is gone, so it holds the finished picture.
    CClientImage before;
    before.CopyFrom(img);
    // Both passes draw identical shapes with a fresh DC, and since a ^ b ^ b = a the second must
    // undo the first, including where shapes cross each other.
    for (int pass = 0; pass < 2; ++pass) {
        CImageDC dc(&img);
        int old = dc.SetROP2(R2_XORPEN);
        CPen dotted(PS_DOT, 1, kWhite);
        CPen* oldPen = dc.SelectObject(&dotted);
        // Without a brush Rectangle draws only its outline, so the dotted pen is what gets tested
        // here.
        dc.SelectStockObject(NULL_BRUSH);
        dc.MoveTo(3, 3);
        dc.LineTo(60, 40);
        dc.Rectangle(10, 10, 50, 30);
        dc.SelectObject(oldPen);
        CPen wide(PS_SOLID, 4, RGB(255, 255, 0));
        dc.SelectObject(&wide);
        dc.MoveTo(30, 2);
        dc.LineTo(30, 45);
        dc.SetROP2(old);
        // Guards against an empty success: if nothing were drawn at all, the final comparison
        // would also hold.
        if (pass == 0) {
            EXPECT_FALSE(img.SamePixels(before));
        }
    }
    EXPECT_TRUE(img.SamePixels(before));
    // Compares the stored rows in full, BytesPerLine times Height bytes, not just the colours.
    EXPECT_EQ(0, memcmp(img.Bits(), before.Bits(), (size_t)img.BytesPerLine() * img.Height()));
}

// Each case draws one line with a given pen over a plain background and checks the channel
// arithmetic. For R2_XORPEN with white, 200 ^ 255 = 55; R2_NOT ignores the pen and gives the same
// 55; R2_NOTXORPEN with black is ~(200 ^ 0), again 55. R2_MASKPEN ands the channels (0xFF & 0x0F =
// 0x0F) and R2_MERGEPEN ors them (0x0F | 0xF0 = 0xFF).
TEST(DeviceContext, RasterOperationsOnPixels)
{
    struct Case {
        int rop;
        COLORREF pen, background, expected;
    } cases[] = {
        {R2_COPYPEN, RGB(10, 20, 30), RGB(200, 200, 200), RGB(10, 20, 30)},
        {R2_XORPEN, kWhite, RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_NOT, kBlack, RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_NOTXORPEN, kBlack, RGB(200, 100, 50), RGB(55, 155, 205)},
        {R2_MASKPEN, RGB(0x0F, 0xF0, 0xFF), RGB(0xFF, 0xFF, 0x0F), RGB(0x0F, 0xF0, 0x0F)},
        {R2_MERGEPEN, RGB(0x0F, 0x00, 0x10), RGB(0xF0, 0x01, 0x01), RGB(0xFF, 0x01, 0x11)},
        {R2_BLACK, kRed, kWhite, kBlack},
        {R2_WHITE, kRed, kBlack, kWhite},
        {R2_NOP, kRed, RGB(1, 2, 3), RGB(1, 2, 3)},
    };
    for (const Case& c : cases) {
        CClientImage img(8, 3, c.background);
        {
            CImageDC dc(&img);
            dc.SetROP2(c.rop);
            CPen pen(PS_SOLID, 1, c.pen);
            dc.SelectObject(&pen);
            dc.MoveTo(0, 1);
            dc.LineTo(8, 1);
            // Puts a stock pen back so that the DC no longer holds the local pen when it is
            // destroyed.
            dc.SelectStockObject(BLACK_PEN);
        }
        EXPECT_EQ(img.GetPixel(4, 1), c.expected) << "rop " << c.rop;
        // The row above the line must keep the background, which shows that the operation stays
        // within the one pixel width.
        EXPECT_EQ(img.GetPixel(4, 0), c.background) << "rop " << c.rop;
    }
}

TEST(DeviceContext, RectangleOutlineAndFillCoverTheGdiPixels)
{
    CClientImage img(20, 20, kWhite);
    {
        CImageDC dc(&img);
        CPen pen(PS_SOLID, 1, kRed);
        CBrush brush(RGB(0, 0, 255));
        dc.SelectObject(&pen);
        dc.SelectObject(&brush);
        dc.Rectangle(2, 3, 12, 9);  // outline covers x 2..11, y 3..8
        dc.SelectStockObject(BLACK_PEN);
        dc.SelectStockObject(WHITE_BRUSH);
    }
    EXPECT_EQ(img.GetPixel(2, 3), kRed);
    EXPECT_EQ(img.GetPixel(11, 8), kRed);
    EXPECT_EQ(img.GetPixel(12, 8), kWhite);
    EXPECT_EQ(img.GetPixel(11, 9), kWhite);
    EXPECT_EQ(img.GetPixel(5, 5), RGB(0, 0, 255));
    // The outline is 10 wide and 6 high. The top and bottom rows take 10 pixels each, corners
    // included, which leaves 4 for each side: 28 in all.
    EXPECT_EQ(CountPixels(img, kRed), 2 * 10 + 2 * 4);
}

// Two DCs share the painter of one image. The inner one has its own raster operation and pen,
// which must not leak into the outer one, and the changed callback must fire once, when the last
// of the two is released.
TEST(DeviceContext, NestedContextsOnOneImageDrawInOrder)
{
    CClientImage img(10, 10, kWhite);
    int changes = 0;
    img.SetChangedCallback([](void* c) { ++*(int*)c; }, &changes);
    {
        CImageDC outer(&img);
        outer.FillSolidRect(0, 0, 10, 10, kRed);
        {
            CImageDC inner(&img);
            inner.SetROP2(R2_XORPEN);
            CPen pen(PS_SOLID, 1, kWhite);
            inner.SelectObject(&pen);
            inner.MoveTo(0, 0);
            inner.LineTo(10, 0);
            inner.SelectStockObject(BLACK_PEN);
        }
        EXPECT_EQ(changes, 0);  // the image is still being painted by the outer DC
        // The outer DC must still be able to draw after the inner one has gone, and in its own
        // copy mode.
        outer.SetPixel(5, 5, kBlack);
    }
    EXPECT_EQ(changes, 1);
    // White XOR red inverts each channel of (255, 0, 0), giving (0, 255, 255) along row 0.
    EXPECT_EQ(img.GetPixel(3, 0), RGB(0, 255, 255));
    EXPECT_EQ(img.GetPixel(5, 5), kBlack);
    EXPECT_EQ(img.GetPixel(6, 6), kRed);
}

// SelectObject must return the very wrapper that was selected before, compared by address, for
// stock pens as well as for the caller's own. Callers depend on this to restore a DC.
TEST(DeviceContext, SelectObjectHandsBackThePreviousObject)
{
    CClientImage img(4, 4);
    CImageDC dc(&img);
    CPen* stock = dc.GetCurrentPen();
    ASSERT_NE(stock, nullptr);
    CPen a(PS_SOLID, 2, kRed), b(PS_DASH, 1, kBlack);
    EXPECT_EQ(dc.SelectObject(&a), stock);
    EXPECT_EQ(dc.SelectObject(&b), &a);
    // Selecting the stock pen again also frees the DC from a and b, which are destroyed before it.
    EXPECT_EQ(dc.SelectObject(stock), &b);
    LOGPEN lp;
    // The pen's record must be unchanged by having been selected and replaced; the return value is
    // the number of bytes filled in.
    ASSERT_EQ(a.GetLogPen(&lp), (int)sizeof(LOGPEN));
    EXPECT_EQ(lp.lopnWidth.x, 2);
    EXPECT_EQ(lp.lopnColor, kRed);
}

TEST(DeviceContext, MemoryDCDrawsIntoItsBitmapAndBlitsBack)
{
    CClientImage screen(16, 16, kWhite);
    CImageDC dc(&screen);
    CDC mem;
    ASSERT_TRUE(mem.CreateCompatibleDC(&dc));
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 4, 4));
    // A new memory DC has a bitmap of a single pixel, so a real one must be selected before
    // anything larger can be drawn.
    CBitmap* old = mem.SelectObject(&bmp);
    mem.FillSolidRect(0, 0, 4, 4, kRed);
    dc.BitBlt(6, 6, 4, 4, &mem, 0, 0, SRCCOPY);
    // The copy covers 6 to 9 in both directions and this inversion only 6 to 7, so (9, 9) stays
    // red while (6, 6) turns black.
    dc.BitBlt(6, 6, 2, 2, &mem, 0, 0, SRCINVERT);  // red ^ red = black
    mem.SelectObject(old);
    // The screen DC is still alive when the pixels are read, so its painting has to be ended
    // explicitly.
    dc.Flush();
    EXPECT_EQ(screen.GetPixel(9, 9), kRed);
    EXPECT_EQ(screen.GetPixel(6, 6), kBlack);
    EXPECT_EQ(screen.GetPixel(5, 5), kWhite);
}

TEST(DeviceContext, TextIsDrawnInTheTextColour)
{
    // Fonts need the application: the test executable's, made before any test.
    CClientImage img(120, 30, kWhite);
    {
        CImageDC dc(&img);
        dc.SetTextColor(kRed);
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(2, 2, CString("边坡 F=1.25"));
        CSize sz = dc.GetTextExtent(CString("边坡 F=1.25"));
        // Only loose lower bounds, because the exact extent depends on the face in use.
        EXPECT_GT(sz.cx, 20);
        EXPECT_GT(sz.cy, 5);
    }
    // Only pure red counts. MakeFont turns antialiasing off, so the glyph pixels are not blended
    // with the white ground.
    EXPECT_GT(CountPixels(img, kRed), 10);
}

TEST(DeviceContext, OpaqueModeFillsTheGapsOfCosmeticPensOnly)
{
    // A dotted pen in OPAQUE mode over a red picture, background colour
    // blue: a cosmetic pen paints its gaps blue, a geometric pen (round
    // caps by default) leaves them red, so what lies under it shows.
    const COLORREF kBlue = RGB(0, 0, 255);
    LOGBRUSH lb = {BS_SOLID, kBlack, 0};
    struct Case {
        const char* name;
        bool geometric;
        int width;
    } cases[] = {{"cosmetic", false, 1}, {"geometric", true, 1}, {"geometric wide", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClientImage img(60, 10, kRed);
        {
            CImageDC dc(&img);
            CPen pen;
            if (c.geometric)
                pen.CreatePen(PS_GEOMETRIC | PS_DOT, c.width, &lb);
            else
                pen.CreatePen(PS_DOT, c.width, kBlack);
            CPen* old = dc.SelectObject(&pen);
            dc.SetBkMode(OPAQUE);
            dc.SetBkColor(kBlue);
            dc.MoveTo(5, 5);
            dc.LineTo(55, 5);
            dc.SelectObject(old);
        }
        // The box is the single row y = 5 from x 5 to 54, exactly the line's extent. The rest of
        // the image is red too and would swamp the count of gaps.
        const int dots = CountPixels(img, kBlack, 5, 5, 55, 6);
        const int gapsKept = CountPixels(img, kRed, 5, 5, 55, 6);
        EXPECT_GT(dots, 10);
        if (c.geometric) {
            EXPECT_GT(gapsKept, 10);
            // Searched over the whole image, since a geometric pen must not paint the background
            // colour anywhere.
            EXPECT_EQ(CountPixels(img, kBlue), 0);
        } else {
            EXPECT_EQ(gapsKept, 0);
            EXPECT_GT(CountPixels(img, kBlue, 5, 5, 55, 6), 10);
        }
    }
}

// The same two shapes are drawn on one image with MoveTo and LineTo and on the other with
// Polyline, and the images must match. XOR with a wide pen is the strict case: pixels that two
// segments share at a joint are inverted twice, so stroking the whole path at once could differ
// there.
TEST(DeviceContext, PolylineDrawsThePixelsOfItsLineToChain)
{
    // Over a picture with colours, so raster operations see something.
    const POINT square[5] = {{5, 5}, {25, 5}, {25, 20}, {5, 20}, {5, 5}};
    // The repeated point (12, 38) adds a segment of zero length, which both routes must treat
    // alike.
    const POINT zigzag[6] = {{3, 30}, {12, 38}, {12, 38}, {20, 31}, {33, 39}, {40, 29}};
    LOGBRUSH lb = {BS_SOLID, kRed, 0};
    struct Case {
        const char* name;
        int width;
        int rop;
    } cases[] = {{"cosmetic copy", 0, R2_COPYPEN}, {"cosmetic xor", 1, R2_XORPEN}, {"wide copy", 3, R2_COPYPEN},
                 {"wide xor", 3, R2_XORPEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CClientImage chain(50, 45), poly(50, 45);
        for (CClientImage* img : {&chain, &poly}) {
            CImageDC dc(img);
            CBrush fill(RGB(0, 90, 200));
            // The band covers y 10 to 34, so the square crosses its upper edge and the zigzag its
            // lower one, and each shape meets two background colours.
            CRect band(0, 10, 50, 35);
            dc.FillRect(&band, &fill);
            CPen pen(PS_GEOMETRIC | PS_SOLID, c.width, &lb);
            CPen* old = dc.SelectObject(&pen);
            dc.SetROP2(c.rop);
            for (const auto& shape : {std::make_pair(square, 5), std::make_pair(zigzag, 6)}) {
                if (img == &poly) {
                    dc.Polyline(shape.first, shape.second);
                } else {
                    dc.MoveTo(shape.first[0].x, shape.first[0].y);
                    for (int i = 1; i < shape.second; ++i) dc.LineTo(shape.first[i].x, shape.first[i].y);
                }
            }
            dc.SelectObject(old);
        }
        EXPECT_TRUE(poly.SamePixels(chain));
    }
}
