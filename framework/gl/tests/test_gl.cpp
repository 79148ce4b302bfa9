// The shared OpenGL context: a frame rendered headless lands in the DC's
// client image, the right way up, and the GDI overlay draws over it.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include "fw_gdi.h"
#include "fw_gl.h"

namespace {

void RenderCross(int w, int h)
{
    glClearColor(1.0f, 1.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, 0, 1);  // world units = pixels, y up
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_QUADS);  // a red block in the lower-left quarter (GL y up)
    glVertex2d(0, 0);
    glVertex2d(w / 2.0, 0);
    glVertex2d(w / 2.0, h / 2.0);
    glVertex2d(0, h / 2.0);
    glEnd();
    glColor3f(0.0f, 0.0f, 1.0f);
    glLineWidth(1.0f);
    glBegin(GL_LINES);  // a blue horizontal line at GL y = h - 5.5
    glVertex2d(0, h - 5.5);
    glVertex2d(w, h - 5.5);
    glEnd();
}

}  // namespace

TEST(SharedGLContext, FrameIsReadBackIntoTheClientImage)
{
    if (!FwGLAvailable()) GTEST_SKIP() << FwGLError();
    CClientImage img(80, 60, RGB(0, 255, 0));
    CImageDC dc(&img);
    HGLRC rc = wglCreateContext(dc.GetSafeHdc());
    ASSERT_NE(rc, nullptr) << FwGLError();
    ASSERT_TRUE(wglMakeCurrent(dc.GetSafeHdc(), rc));
    RenderCross(80, 60);
    ASSERT_TRUE(SwapBuffers(dc.GetSafeHdc()));
    wglMakeCurrent(nullptr, nullptr);
    // Image rows run top down: the red block is at the bottom left.
    EXPECT_EQ(img.GetPixel(5, 55), RGB(255, 0, 0));
    EXPECT_EQ(img.GetPixel(45, 55), RGB(255, 255, 255));
    EXPECT_EQ(img.GetPixel(5, 5), RGB(0, 0, 255));  // the line near the top (GL y = 54.5)
    EXPECT_EQ(img.GetPixel(5, 10), RGB(255, 255, 255));
    // The GDI overlay draws over the frame, and XOR twice leaves it as it was.
    CClientImage frame;
    frame.CopyFrom(img);
    for (int i = 0; i < 2; ++i) {
        CImageDC overlay(&img);
        overlay.SetROP2(R2_XORPEN);
        CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
        overlay.SelectObject(&pen);
        overlay.MoveTo(0, 30);
        overlay.LineTo(80, 30);
        overlay.SelectStockObject(BLACK_PEN);
        if (i == 0) {
            EXPECT_EQ(img.GetPixel(60, 30), RGB(0, 0, 0));
        }
    }
    EXPECT_TRUE(img.SamePixels(frame));
    EXPECT_TRUE(wglDeleteContext(rc));
}

TEST(SharedGLContext, OneContextServesImagesOfDifferentSizes)
{
    if (!FwGLAvailable()) GTEST_SKIP() << FwGLError();
    CClientImage small(20, 10), large(300, 200);
    CImageDC a(&small), b(&large);
    HGLRC ra = wglCreateContext(a.GetSafeHdc());
    HGLRC rb = wglCreateContext(b.GetSafeHdc());
    ASSERT_NE(ra, nullptr);
    EXPECT_EQ(ra, rb);  // one process-wide context
    EXPECT_EQ(FwGLContextRefs(), 2);
    for (CImageDC* dc : {&b, &a}) {  // the large one first: the frame only grows
        CClientImage* img = dc->GetImage();
        ASSERT_TRUE(wglMakeCurrent(dc->GetSafeHdc(), ra));
        EXPECT_EQ(wglGetCurrentDC(), dc->GetSafeHdc());
        RenderCross(img->Width(), img->Height());
        ASSERT_TRUE(SwapBuffers(dc->GetSafeHdc()));
        EXPECT_EQ(img->GetPixel(1, img->Height() - 2), RGB(255, 0, 0));
        EXPECT_EQ(img->GetPixel(img->Width() - 2, img->Height() - 2), RGB(255, 255, 255));
    }
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    EXPECT_TRUE(wglDeleteContext(ra));
    EXPECT_TRUE(wglDeleteContext(rb));
    EXPECT_FALSE(wglDeleteContext(rb));  // no reference left
    EXPECT_EQ(FwGLContextRefs(), 0);
}

TEST(SharedGLContext, PixelFormatIsTheWindowsRecord)
{
    PIXELFORMATDESCRIPTOR pfd{};
    CClientImage img(4, 4);
    CImageDC dc(&img);
    EXPECT_EQ(ChoosePixelFormat(dc.GetSafeHdc(), &pfd), 1);
    EXPECT_TRUE(SetPixelFormat(dc.GetSafeHdc(), 1, &pfd));
    EXPECT_EQ(DescribePixelFormat(dc.GetSafeHdc(), 1, sizeof(pfd), &pfd), 1);
    EXPECT_EQ(pfd.nSize, 40);
    EXPECT_EQ(pfd.dwFlags, (DWORD)0x25);
}
