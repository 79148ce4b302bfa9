// The GDI rules the overlay relies on: styled pens fill their gaps in OPAQUE
// mode, hollow shapes in XOR touch each pixel once, crossing XOR lines each
// XOR their crossing pixel, and a hollow brush fills nothing.

#include <gtest/gtest.h>

#include "fw_gdi.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);

// A picture that is not flat, so XOR mistakes show.
void Stripes(CClientImage& img)
{
    CImageDC dc(&img);
    for (int y = 0; y < img.Height(); y += 3)
        for (int x = 0; x < img.Width(); x++) dc.SetPixel(x, y, RGB((x * 7) & 255, (y * 5) & 255, 90));
}

}  // namespace

TEST(GdiRules, StyledPenFillsItsGapsWithTheBackgroundInOpaqueMode)
{
    struct Case {
        int mode;
        bool gapsFilled;
    };
    for (Case c : {Case{OPAQUE, true}, Case{TRANSPARENT, false}}) {
        CClientImage img(60, 5);
        {
            CImageDC dc(&img);
            CPen pen(PS_DOT, 1, kRed);
            CPen* old = dc.SelectObject(&pen);
            dc.SetBkMode(c.mode);
            dc.SetBkColor(kBlue);
            dc.MoveTo(0, 2);
            dc.LineTo(50, 2);
            dc.SelectObject(old);
        }
        int red = 0, blue = 0, white = 0;
        for (int x = 0; x < 50; x++) {
            const COLORREF p = img.GetPixel(x, 2);
            red += p == kRed;
            blue += p == kBlue;
            white += p == kWhite;
        }
        EXPECT_GT(red, 0) << c.mode;
        if (c.gapsFilled) {
            EXPECT_EQ(50, red + blue) << "every pixel of the line is dash or gap";
        } else {
            EXPECT_EQ(0, blue);
            EXPECT_GT(white, 0);
        }
    }
}

TEST(GdiRules, HollowShapesInXorTouchEachPixelOnceSoTwiceRestores)
{
    CClientImage img(40, 40);
    Stripes(img);
    CClientImage before(40, 40);
    before.CopyFrom(img);
    const POINT diamond[] = {{20, 5}, {30, 15}, {20, 25}, {10, 15}};
    {
        CImageDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        CPen pen(PS_SOLID, 1, kRed);
        CPen* old = dc.SelectObject(&pen);
        dc.SetROP2(R2_XORPEN);
        dc.Polygon(diamond, 4);
        dc.Ellipse(5, 5, 35, 30);
        dc.SelectObject(old);
    }
    // Once: a vertex where two edges meet changed (it was not XORed twice).
    EXPECT_NE(before.GetPixel(10, 15), img.GetPixel(10, 15));
    EXPECT_FALSE(img.SamePixels(before));
    {
        CImageDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        CPen pen(PS_SOLID, 1, kRed);
        CPen* old = dc.SelectObject(&pen);
        dc.SetROP2(R2_XORPEN);
        dc.Polygon(diamond, 4);
        dc.Ellipse(5, 5, 35, 30);
        dc.SelectObject(old);
    }
    EXPECT_TRUE(img.SamePixels(before));
}

TEST(GdiRules, CrossingXorLinesEachInvertTheCrossingPixel)
{
    CClientImage img(21, 21);
    {
        CImageDC dc(&img);
        dc.SetROP2(R2_NOT);
        dc.MoveTo(0, 10);
        dc.LineTo(21, 10);
        dc.MoveTo(10, 0);
        dc.LineTo(10, 21);
    }
    EXPECT_EQ(kWhite, img.GetPixel(10, 10));  // inverted twice: the centre stays
    EXPECT_EQ(RGB(0, 0, 0), img.GetPixel(9, 10));
    EXPECT_EQ(RGB(0, 0, 0), img.GetPixel(10, 9));
}

TEST(GdiRules, AHollowBrushFillsNothing)
{
    CClientImage img(20, 20, kBlue);
    {
        CImageDC dc(&img);
        dc.SelectStockObject(NULL_BRUSH);
        dc.Rectangle(2, 2, 12, 12);
        dc.Ellipse(2, 2, 18, 18);
    }
    EXPECT_EQ(kBlue, img.GetPixel(7, 7));
    EXPECT_EQ(RGB(0, 0, 0), img.GetPixel(2, 7));
}
