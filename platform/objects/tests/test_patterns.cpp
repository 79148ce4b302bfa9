// The polygon stipple table built from bitmap 206, a filled polyline drawn
// with its patterns (window-aligned, checked on the pixels), fill modes the
// table does not hold, and the GL state that drawing leaves behind.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <bit>
#include <cstring>
#include <functional>
#include <cmath>
#include <vector>

#include "QVArrow.h"
#include "QVDrawSetting.h"
#include "QVDrwGeneral.h"
#include "QVGLPolygonPatterns.h"
#include "QVLine.h"
#include "QVPlane.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_gdi.h"
#include "fw_gl.h"
#include "fw_string.h"

namespace
{

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

int Bits(const BYTE* p, int n)
{
    int k = 0;
    for (int i = 0; i < n; ++i)
        k += std::popcount((unsigned)p[i]);
    return k;
}

// The stipple bit of window pixel (x, y), y from the bottom, as OpenGL takes it.
bool StippleBit(const tagQVGLPolygonPattern& p, int x, int y)
{
    const BYTE b = p.byPattern[4 * (y % 32) + (x % 32) / 8];
    return (b & (0x80 >> (x % 8))) != 0;
}

// A world window of 64 x 64 units on a 64 x 64 image: one unit, one pixel.
struct Scene
{
    CClientImage img{64, 64, kWhite};
    CImageDC dc{&img};
    tagQVDRAWSETTING settings;
    Scene()
    {
        settings.CurrentWindow.xmin = 0;
        settings.CurrentWindow.ymin = 0;
        settings.CurrentWindow.xmax = 64;
        settings.CurrentWindow.ymax = 64;
        settings.pDC = &dc;
    }
};

// Runs draw inside one OpenGL pass over the scene's image.
template <class F>
void RenderGL(Scene& s, F draw)
{
    HGLRC rc = wglCreateContext(s.dc.GetSafeHdc());
    ASSERT_NE(rc, nullptr) << FwGLError();
    ASSERT_TRUE(wglMakeCurrent(s.dc.GetSafeHdc(), rc));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 64, 0, 64, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    draw();
    EXPECT_TRUE(SwapBuffers(s.dc.GetSafeHdc()));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}

// A closed red square over the whole window (a little beyond, so that every
// pixel centre is inside), filled with the given mode.
CQVPolyLine* FilledSquare(int fillMode)
{
    CQVPolyLine* p = new CQVPolyLine;
    for (QVPoint2<double> v : {QVPoint2<double>(-1, -1), QVPoint2<double>(65, -1), QVPoint2<double>(65, 65),
                               QVPoint2<double>(-1, 65)})
        p->AddPoint(v);
    p->SetClosed(TRUE);
    p->SetColor(kRed, FALSE);
    p->SetFillMode(fillMode);
    return p;
}

} // namespace

// ---------------------------------------------------------------- the table

TEST(PolygonPatterns, TheBuiltInTableComesFromBitmap206)
{
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetSize(), 100);
    EXPECT_STREQ(table->GetPattern(0).szName, "5%");
    EXPECT_EQ(FwCP936ToUtf8(table->GetPattern(46).szName), "实心菱形");
    EXPECT_STREQ(table->GetPattern(49).szName, "ANSI33");
    for (int k = 50; k < 100; ++k)
    {
        EXPECT_STREQ(table->GetPattern(k).szName, "") << k;
        // the unnamed cells repeat the named ones, so a stored fill mode never draws blank
        EXPECT_EQ(std::memcmp(table->GetPattern(k).byPattern, table->GetPattern(k - 50).byPattern, 128), 0) << k;
    }

    // The top-left pixel of a cell is the most significant bit of byte 124.
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadBitmap(IDB_QV_POLYGON_PATTERNS));
    std::vector<BYTE> bits(QV_PATTERN_BITMAP_BYTES);
    ASSERT_EQ(bitmap.GetBitmapBits((DWORD)bits.size(), bits.data()), (DWORD)QV_PATTERN_BITMAP_BYTES);
    for (int k = 0; k < 100; ++k)
    {
        const int r = k / 10, c = k % 10;
        const bool topLeft = (bits[(size_t)(32 * r * 40 + 4 * c)] & 0x80) != 0;
        EXPECT_EQ((table->GetPattern(k).byPattern[124] & 0x80) != 0, topLeft) << k;
        EXPECT_EQ(Bits(table->GetPattern(k).byPattern, 128), [&] {
            int n = 0;
            for (int y = 0; y < 32; ++y)
                n += Bits(&bits[(size_t)((32 * r + y) * 40 + 4 * c)], 4);
            return n;
        }()) << k;
    }
}

// The percentages are ordered dithers whose densities are p * 1024 bits.
TEST(PolygonPatterns, PercentagesHaveTheirDensity)
{
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    ASSERT_EQ(table->GetSize(), 100);
    const double percent[11] = {5, 10, 20, 30, 40, 50, 60, 70, 75, 80, 90};
    for (int k = 0; k < 11; ++k)
        EXPECT_LE(std::fabs(Bits(table->GetPattern(k).byPattern, 128) - percent[k] * 1024 / 100), 1.0) << k;
}

// ---------------------------------------------------------------- pixels

// A filled polyline with pattern k inks exactly the window pixels whose
// stipple bit is set; a fill mode the table does not hold fills solid, as
// the hit test answers, and one below -2 fills nothing in OpenGL.
TEST(PolygonPatterns, AFilledPolylineShowsThePatternWindowAligned)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    ASSERT_EQ(table->GetSize(), 100);
    for (int k : {0, 5, 13, 33, 47, 49, 99})
    {
        Scene s;
        CQVPolyLine* p = FilledSquare(k);
        RenderGL(s, [&] { p->Draw(s.settings); });
        delete p;
        if (HasFatalFailure())
            return;
        int wrong = 0;
        // inside the outline's 1-pixel border
        for (int y = 2; y < 62; ++y)
            for (int x = 2; x < 62; ++x)
            {
                const bool ink = s.img.GetPixel(x, 63 - y) == kRed;
                wrong += ink != StippleBit(table->GetPattern(k), x, y);
            }
        EXPECT_EQ(wrong, 0) << "pattern " << k;
    }

    struct Case
    {
        int fill;
        int red; // inked pixels of the inner 60 x 60
    } cases[] = {{-1, 3600}, {100, 3600}, {250, 3600}, {-7, 0}, {-2, 0}};
    for (const Case& c : cases)
    {
        Scene s;
        CQVPolyLine* p = FilledSquare(c.fill);
        RenderGL(s, [&] { p->Draw(s.settings); });
        delete p;
        int red = 0;
        for (int y = 2; y < 62; ++y)
            for (int x = 2; x < 62; ++x)
                red += s.img.GetPixel(x, y) == kRed;
        EXPECT_EQ(red, c.red) << "fill mode " << c.fill;
    }
}

// ---------------------------------------------------------------- GL state

// Whatever a drawing object changes it sets back: a dashed line drawn after
// any of them keeps its dashes, and the pixel store stays as it was.
TEST(PolygonPatterns, DrawingLeavesTheGLStateAsItFoundIt)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    CQVPosition point;
    point.SetPos(QVPoint2<double>(32, 32));
    CQVPolyLine* filled = FilledSquare(13);
    CQVPolyLine* solid = FilledSquare(-1);
    CQVLine a, b, c, d;
    a.FromPoint(10, 10), a.ToPoint(50, 10);
    b.FromPoint(50, 10), b.ToPoint(50, 50);
    c.FromPoint(50, 50), c.ToPoint(10, 50);
    d.FromPoint(10, 10), d.ToPoint(10, 50);
    CQVPlane plane;
    for (CQVLine* l : {&a, &b, &c, &d})
        plane.GetOuterBoundary().AddTail(l);
    plane.SetFillMode(5);

    struct Draw
    {
        const char* what;
        std::function<void(Scene&)> draw;
    };
    std::vector<Draw> draws = {
        {"point of every style", [&](Scene& s) {
             for (int style = 0; style < 11; ++style)
             {
                 point.SetOption(style);
                 point.Draw(s.settings);
             }
         }},
        {"marker statics", [&](Scene&) {
             for (int style = 0; style < 11; ++style)
                 CQVPointUtility::GL_Draw(style, 20, 20, 4);
         }},
        {"straight and arc arrows", [&](Scene&) {
             CQVArrow(QVPoint2<double>(5, 5), QVPoint2<double>(40, 40), 0.0, 0.0).Draw(nullptr);
             CQVArrow(QVPoint2<double>(30, 30), 10.0, 1, 0.0, 0.0).Draw(nullptr);
         }},
        {"patterned polyline", [&](Scene& s) { filled->Draw(s.settings); }},
        {"solid polyline", [&](Scene& s) { solid->Draw(s.settings); }},
        {"plane", [&](Scene& s) { plane.Draw(s.settings); }},
    };
    for (const Draw& t : draws)
    {
        Scene s;
        RenderGL(s, [&] {
            glEnable(GL_LINE_STIPPLE);
            glLineStipple(1, 0x00FF);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            glColor3f(0, 0, 1);
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            t.draw(s);
            EXPECT_TRUE(glIsEnabled(GL_LINE_STIPPLE)) << t.what;
            EXPECT_FALSE(glIsEnabled(GL_POLYGON_STIPPLE)) << t.what;
            EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST)) << t.what;
            GLint v[2] = {0, 0};
            glGetIntegerv(GL_UNPACK_ALIGNMENT, v);
            EXPECT_EQ(v[0], 4) << t.what;
            glGetIntegerv(GL_LINE_STIPPLE_PATTERN, v);
            EXPECT_EQ(v[0], 0x00FF) << t.what;
            glGetIntegerv(GL_POLYGON_MODE, v);
            EXPECT_EQ(v[0], GL_LINE) << t.what;
            EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR) << t.what;
        });
    }
    delete filled;
    delete solid;
}
