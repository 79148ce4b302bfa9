// Font outlines as display lists: em-normalised glyphs that end with their
// advance, filled with the non-zero rule or drawn as contour loops.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstring>

#include <QGuiApplication>

#include "fw_gdi.h"
#include "fw_gl.h"
#include "FwTestUtil.h"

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

int Count(const CClientImage& img, COLORREF c, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1)
{
    return fwtest::CountPixels(img, c, x0, y0, x1, y1);
}

// Renders character ch of the WenQuanYi face with its em as 160 pixels at
// (20, 30) into a 200 x 200 image; answers the x translation the list left.
double RenderGlyph(CClientImage& img, UINT ch, int format)
{
    CImageDC dc(&img);
    LOGFONT lf{};
    lf.lfHeight = 50;
    lf.lfEscapement = 450;  // outlines ignore the rotation
    std::strcpy(lf.lfFaceName, "WenQuanYi Micro Hei");
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* old = dc.SelectObject(&font);
    HGLRC rc = wglCreateContext(dc.GetSafeHdc());
    EXPECT_NE(rc, nullptr) << FwGLError();
    EXPECT_TRUE(wglMakeCurrent(dc.GetSafeHdc(), rc));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 200, 0, 200, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const GLuint base = glGenLists(1);
    GLYPHMETRICSFLOAT gm{};
    EXPECT_TRUE(wglUseFontOutlines(dc.GetSafeHdc(), ch, 1, base, 0, 0, format, &gm));
    EXPECT_TRUE(glIsList(base));
    EXPECT_GT(gm.gmfCellIncX, 0.2f);
    EXPECT_LT(gm.gmfCellIncX, 1.5f) << "em-normalised";
    glTranslated(20, 30, 0);
    glScaled(160, 160, 1);
    glColor3f(0, 0, 0);
    glCallList(base);
    GLdouble m[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, m);
    glDeleteLists(base, 1);
    EXPECT_TRUE(SwapBuffers(dc.GetSafeHdc()));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    dc.SelectObject(old);
    return (m[12] - 20) / 160;  // the list's own translation, in em
}

}  // namespace

TEST(FontOutlines, FilledGlyphsHaveTheirHolesAndLinesInkOnlyTheContours)
{
    EnsureApp();
    ASSERT_TRUE(FwGLAvailable()) << FwGLError();
    CClientImage filled(200, 200), lines(200, 200);
    const double adv = RenderGlyph(filled, 'O', WGL_FONT_POLYGONS);
    RenderGlyph(lines, 'O', WGL_FONT_LINES);
    EXPECT_GT(adv, 0.2);
    const COLORREF ink = RGB(0, 0, 0);
    const int nFilled = Count(filled, ink), nLines = Count(lines, ink);
    EXPECT_GT(nFilled, 500);
    EXPECT_GT(nLines, 100);
    EXPECT_LT(nLines, nFilled) << "loops ink less than the filled ring";
    // The ring's inside stays background (non-zero rule: the inner contour
    // runs the other way). Find the ink's box and look at its centre.
    int x0 = 200, x1 = -1, y0 = 200, y1 = -1;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 200; x++)
            if (filled.GetPixel(x, y) == ink) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    ASSERT_LT(x0, x1);
    EXPECT_EQ(filled.GetPixel((x0 + x1) / 2, (y0 + y1) / 2), RGB(255, 255, 255));
    // Upright (y up into the image's top-down rows): the glyph sits above the baseline at y = 30.
    EXPECT_LT(y1, 200 - 30 + 2);
    EXPECT_EQ(Count(filled, ink, 0, 200 - 25, 200, 200), 0) << "nothing below the baseline for an O";
}

TEST(FontOutlines, ListsAreNotMadeWhileAnotherIsCompiled)
{
    EnsureApp();
    ASSERT_TRUE(FwGLAvailable()) << FwGLError();
    CClientImage img(20, 20);
    CImageDC dc(&img);
    CFont font;
    font.CreateFont(30, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "WenQuanYi Micro Hei");
    CFont* old = dc.SelectObject(&font);
    HGLRC rc = wglCreateContext(dc.GetSafeHdc());
    ASSERT_TRUE(wglMakeCurrent(dc.GetSafeHdc(), rc));
    const GLuint outer = glGenLists(1);
    glNewList(outer, GL_COMPILE);
    EXPECT_FALSE(wglUseFontOutlines(dc.GetSafeHdc(), 'A', 1, outer + 1, 0, 0, WGL_FONT_POLYGONS, nullptr));
    EXPECT_TRUE(FwGLEmitFontOutline(dc.GetSafeHdc(), 'A', WGL_FONT_POLYGONS, nullptr)) << "emitted into the outer list";
    glEndList();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_FALSE(glIsList(outer + 1));
    glDeleteLists(outer, 1);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    dc.SelectObject(old);
}
