// Lines drawn both ways into a client image: the OpenGL pass through the
// shared context and the GDI overlay through the device context, checked on
// the pixels.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "QVDrawSetting.h"
#include "QVLine.h"
#include "VorlaneTestUtil.h"
#include "fw_gdi.h"
#include "fw_gl.h"

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

// A world window of 100 x 80 units on a 100 x 80 pixel image: one unit, one pixel.
struct Scene {
    CClientImage img{100, 80, kWhite};
    CImageDC dc{&img};
    tagQVDRAWSETTING settings;

    Scene()
    {
        settings.CurrentWindow.xmin = 0;
        settings.CurrentWindow.ymin = 0;
        settings.CurrentWindow.xmax = 100;
        settings.CurrentWindow.ymax = 80;
        settings.pDC = &dc;
    }
};

CQVLine* MakeLine(double x1, double y1, double x2, double y2, COLORREF colour)
{
    CQVLine* line = new CQVLine;
    line->FromPoint(x1, y1);
    line->ToPoint(x2, y2);
    line->SetColor(colour, FALSE);
    return line;
}

using qvtest::CountInRow;

int CountAll(const CClientImage& img, COLORREF c) { return qvtest::CountPixels(img, c); }

// One OpenGL pass of the lines over the scene's image: white background,
// the world window mapped onto the whole image, the frame read back.
void RenderGL(Scene& s, std::initializer_list<CQVLine*> lines)
{
    HGLRC rc = wglCreateContext(s.dc.GetSafeHdc());
    ASSERT_NE(rc, nullptr) << FwGLError();
    ASSERT_TRUE(wglMakeCurrent(s.dc.GetSafeHdc(), rc));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 80, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (CQVLine* l : lines) l->Draw(s.settings);
    EXPECT_TRUE(SwapBuffers(s.dc.GetSafeHdc()));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}

}  // namespace

TEST(LineRendering, OpenGLPassPutsTheLineOnItsWorldRow)
{
    if (!FwGLAvailable()) GTEST_SKIP() << FwGLError();
    Scene s;
    CQVLine* horizontal = MakeLine(10, 40.5, 90, 40.5, kRed);
    CQVLine* vertical = MakeLine(20.5, 5, 20.5, 75, RGB(0, 0, 255));
    CQVLine* hidden = MakeLine(0, 10.5, 100, 10.5, RGB(0, 255, 0));
    hidden->SetVisible(FALSE);

    RenderGL(s, {horizontal, vertical, hidden});
    if (HasFatalFailure()) return;

    // World y = 40.5 is GL row 40 from the bottom: image row 80 - 1 - 40 = 39.
    EXPECT_GE(CountInRow(s.img, 39, kRed), 78);
    EXPECT_EQ(CountInRow(s.img, 38, kRed) + CountInRow(s.img, 40, kRed), 0);
    EXPECT_EQ(s.img.GetPixel(20, 10), RGB(0, 0, 255));  // world x = 20.5 is column 20
    EXPECT_EQ(s.img.GetPixel(20, 70), RGB(0, 0, 255));
    EXPECT_EQ(CountAll(s.img, RGB(0, 255, 0)), 0);  // an invisible line draws nothing
    for (CQVLine* l : {horizontal, vertical, hidden}) delete l;
}

TEST(LineRendering, GdiOverlayDrawsTheSegmentAndGripsOfAHighlightedLine)
{
    Scene s;
    CQVLine* line = MakeLine(10, 40, 90, 40, kRed);  // device y = 80 - 40 = 40
    line->GDI_Draw(s.settings);
    s.dc.Flush();
    EXPECT_GE(CountInRow(s.img, 40, kRed), 79);
    EXPECT_EQ(s.img.GetPixel(5, 40), kWhite);

    // Highlighted: dotted in the background colour, with grips at both ends
    // and the middle in the grip colour (blue by default).
    s.img.Fill(RGB(0, 0, 0));
    line->Highlight(TRUE, FALSE);
    line->GDI_Draw(s.settings);
    s.dc.Flush();
    EXPECT_EQ(CountInRow(s.img, 40, kRed), 0);
    EXPECT_GT(CountInRow(s.img, 40, kWhite), 20);
    const COLORREF grip = RGB(0, 0, 255);
    const int h = s.settings.SizeInfo.nGripPixels / 2;
    for (int x : {10, 50, 90}) {
        EXPECT_EQ(s.img.GetPixel(x - h, 40 - h), grip) << x;
        EXPECT_EQ(s.img.GetPixel(x + h - 1, 40 + h), grip) << x;
    }
    delete line;
}

TEST(LineRendering, BothWaysAgreeOnAnAxisLine)
{
    if (!FwGLAvailable()) GTEST_SKIP() << FwGLError();
    // A vertical line at x = 30.25 world: GL column 30, GDI column Int(30.25) = 30.
    Scene gl, gdi;
    CQVLine* line = MakeLine(30.25, 10, 30.25, 70, kRed);
    RenderGL(gl, {line});
    if (HasFatalFailure()) return;
    line->GDI_Draw(gdi.settings);
    gdi.dc.Flush();
    for (int y = 15; y < 65; y += 7) {
        EXPECT_EQ(gl.img.GetPixel(30, y), kRed) << y;
        EXPECT_EQ(gdi.img.GetPixel(30, y), kRed) << y;
    }
    delete line;
}
