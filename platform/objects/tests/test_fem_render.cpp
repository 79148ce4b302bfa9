// Finite-element objects on pixels: elements of every effective shape and
// fill through the OpenGL pass, their numbers in the contrast colour, and
// the GDI overlay of nodes, constraints and highlighted elements, whose XOR
// drawing twice gives the picture back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "QVBnd.h"
#include "QVDrawSetting.h"
#include "QVElement.h"
#include "QVNode.h"
#include "VorlaneTestUtil.h"
#include "fw_gdi.h"
#include "fw_gl.h"

namespace
{
using P = QVPoint2<double>;
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kBlack = RGB(0, 0, 0);
const COLORREF kRed = RGB(255, 0, 0);

// A world window of 100 x 80 units on a 100 x 80 pixel image: one unit, one pixel.
struct Scene
{
    CClientImage img;
    CImageDC dc;
    tagQVDRAWSETTING settings;

    explicit Scene(COLORREF background = kWhite) : img(100, 80, background), dc(&img)
    {
        settings.CurrentWindow.xmin = 0;
        settings.CurrentWindow.ymin = 0;
        settings.CurrentWindow.xmax = 100;
        settings.CurrentWindow.ymax = 80;
        QVColorrefToFloat(background, settings.ColorInfo.fBackground);
        settings.pDC = &dc;
    }
};

void RenderGL(Scene& s, const std::vector<CQVDrwGeneral*>& objects)
{
    HGLRC rc = wglCreateContext(s.dc.GetSafeHdc());
    ASSERT_NE(rc, nullptr) << FwGLError();
    ASSERT_TRUE(wglMakeCurrent(s.dc.GetSafeHdc(), rc));
    const float* bg = s.settings.ColorInfo.fBackground;
    glClearColor(bg[0], bg[1], bg[2], 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, 100, 0, 80, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    for (CQVDrwGeneral* o : objects)
        o->Draw(s.settings);
    EXPECT_TRUE(SwapBuffers(s.dc.GetSafeHdc()));
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}

std::unique_ptr<CQVElement> MakeElement(std::initializer_list<P> pts, int shape, int fill, COLORREF colour = kRed)
{
    auto e = std::make_unique<CQVElement>();
    CQVPointArray a;
    for (P p : pts)
        a.Add(p);
    e->SetPoints(a);
    e->SetShape(shape);
    e->SetFillMode(fill);
    e->SetColor(colour, FALSE);
    e->SetEleNum(88);
    return e;
}

int CountAll(const CClientImage& img, COLORREF c) { return qvtest::CountPixels(img, c); }
} // namespace

// The effective shape decides what is drawn: 2, 3, 4 points give a line, a
// triangle, a quadrilateral; 5 points only the number; a stored shape with
// too few points (quadrilateral on 2, triangle on 1... ) only the number.
TEST(FemRendering, ElementsDrawByTheirEffectiveShape)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    CQVElement::ShowEleNum(0);
    struct Row
    {
        const char* what;
        std::initializer_list<P> pts;
        int shape, fill;
        int minRed, maxRed;
    } rows[] = {
        {"auto 2: a line", {P(10, 40.5), P(90, 40.5)}, 0, -1, 70, 90},
        {"auto 3: a solid triangle", {P(10, 10), P(50, 10), P(10, 50)}, 0, -1, 700, 900},
        {"auto 4: a solid square", {P(10, 10), P(50, 10), P(50, 50), P(10, 50)}, 0, -1, 1500, 1700},
        {"auto 5: the number only", {P(10, 10), P(50, 10), P(50, 50), P(10, 50), P(30, 60)}, 0, -1, 0, 0},
        {"auto 4 unfilled: the outline", {P(10, 10), P(50, 10), P(50, 50), P(10, 50)}, 0, -2, 150, 170},
        {"stored quadrilateral on 2 points", {P(10, 10), P(50, 10)}, 3, -1, 0, 0},
        {"stored spring on 1 point", {P(10, 10)}, 4, -1, 0, 0},
        {"stored triangle on 4 points: the first 3", {P(10, 10), P(50, 10), P(10, 50), P(50, 50)}, 2, -1, 700, 900},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        Scene s;
        auto e = MakeElement(r.pts, r.shape, r.fill);
        RenderGL(s, {e.get()});
        const int red = CountAll(s.img, kRed);
        EXPECT_GE(red, r.minRed);
        EXPECT_LE(red, r.maxRed);
    }
}

// A filled element with the border shown gets a black border on white and
// a white one on black; its number takes the same contrast colour.
TEST(FemRendering, FilledElementsTakeTheContrastColourForBorderAndNumber)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    CQVElement::HideEleBorderWhenFill(0);
    CQVElement::ShowEleNum(1);
    for (COLORREF bg : {kWhite, kBlack})
    {
        SCOPED_TRACE(bg == kWhite ? "white" : "black");
        Scene s(bg);
        auto e = MakeElement({P(10, 10), P(60, 10), P(60, 60), P(10, 60)}, 0, -1);
        RenderGL(s, {e.get()});
        const COLORREF contrast = bg == kWhite ? kBlack : kWhite;
        // the border on the square's left edge, the number near the centre
        EXPECT_GT(qvtest::CountPixels(s.img, contrast, 5, 15, 15, 65), 20);
        EXPECT_GT(qvtest::CountPixels(s.img, contrast, 30, 15, 60, 40), 5);
    }
}

// The spring element draws its zig-zag with width 1 whatever its thickness.
TEST(FemRendering, SpringElementIgnoresTheThickness)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    CQVElement::ShowEleNum(0);
    int counts[2];
    for (int i = 0; i < 2; ++i)
    {
        Scene s;
        auto e = MakeElement({P(10, 40), P(90, 40)}, 4, -2);
        e->SetThickness(i == 0 ? 1.0f : 6.0f);
        RenderGL(s, {e.get()});
        counts[i] = CountAll(s.img, kRed);
    }
    EXPECT_GT(counts[0], 80);
    EXPECT_EQ(counts[0], counts[1]);
}

// GDI: a node is a solid 5 x 5 square at its device position; highlighted it
// takes its colour XOR the background and draws a grip. A constraint fixed
// in X draws its disc; a rotation-only constraint draws nothing but keeps
// its box.
TEST(FemRendering, GdiNodesAndConstraints)
{
    Scene s;
    CQVNode node;
    node.SetPosition(P(20, 60)); // device (20, 20)
    node.SetColor(kRed, FALSE);
    node.GDI_Draw(s.settings);
    EXPECT_EQ(qvtest::CountPixels(s.img, kRed, 18, 18, 23, 23), 25);
    EXPECT_EQ(CountAll(s.img, kRed), 25);

    Scene h;
    node.Highlight(TRUE, FALSE);
    node.GDI_Draw(h.settings);
    EXPECT_EQ(CountAll(h.img, RGB(0, 255, 255)), 25 - qvtest::CountPixels(h.img, RGB(0, 0, 255), 18, 18, 23, 23));

    Scene d;
    CQVBndDsp dsp;
    dsp.SetPosition(P(50, 40));
    dsp.SetColor(kRed, FALSE);
    dsp.SetConstraintType(QV_DSP_X);
    dsp.GDI_Draw(d.settings);
    EXPECT_GT(CountAll(d.img, kRed), 20);

    Scene r;
    CQVBndDsp rot;
    rot.SetPosition(P(50, 40));
    rot.SetColor(kRed, FALSE);
    rot.SetConstraintType(QV_DSP_ROTATION);
    rot.GDI_Draw(r.settings);
    EXPECT_EQ(CountAll(r.img, kRed), 0);
    const QVRect2<double>& box = rot.GetBoundingBox(r.settings);
    EXPECT_EQ(box.xmin, 47.0);
    EXPECT_EQ(box.xmax, 53.0);
    CString tip;
    rot.GetTipText(r.settings, &tip);
    EXPECT_STREQ((const char*)tip, "位移边界:转动约束");

    // the X symbol is drawn when the X value is non-zero even with bit 0x1 clear
    Scene v;
    CQVBndDsp val;
    val.SetPosition(P(50, 40));
    val.SetColor(kRed, FALSE);
    const double x[3] = {0.25, 0, 0};
    val.SetConstraintValue(x);
    val.GDI_Draw(v.settings);
    EXPECT_GT(CountAll(v.img, kRed), 20);
}

// A highlighted element's GDI drawing is XOR: drawn twice, the picture is
// back byte for byte; not highlighted, it draws nothing.
TEST(FemRendering, ElementHighlightDrawnTwiceRestoresThePicture)
{
    for (int shape : {1, 3, 4})
    {
        SCOPED_TRACE(shape);
        Scene s;
        s.dc.FillSolidRect(0, 0, 50, 80, RGB(10, 200, 30));
        CClientImage before;
        before.CopyFrom(s.img);
        auto e = shape == 3 ? MakeElement({P(10, 10), P(60, 10), P(60, 60), P(10, 60)}, 0, -1)
                            : MakeElement({P(10, 40), P(90, 40)}, shape, -2);
        e->GDI_Draw(s.settings);
        EXPECT_TRUE(s.img.SamePixels(before)) << "not highlighted: nothing";
        e->Highlight(TRUE, FALSE);
        e->GDI_Draw(s.settings);
        EXPECT_FALSE(s.img.SamePixels(before));
        e->GDI_Draw(s.settings);
        if (shape != 1) { // grips are drawn with copy, as the line's are
            EXPECT_TRUE(s.img.SamePixels(before));
        }
    }
}

// Stored shape 0 with one point or with five draws only its number, at the
// mean of all its points: every pixel drawn lies in the two glyph cells
// (8 x 13 each) from that raster position.
TEST(FemRendering, WithoutAShapeOnlyTheNumberIsDrawnAtTheMeanOfThePoints)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    CQVElement::ShowEleNum(1);
    const std::initializer_list<P> one = {P(30, 40)};
    const std::initializer_list<P> five = {P(10, 20), P(50, 20), P(50, 60), P(10, 60), P(30, 40)};
    for (auto pts : {one, five})
    {
        SCOPED_TRACE(pts.size());
        Scene s;
        auto e = MakeElement(pts, 0, -2); // unfilled: the number keeps the element's red
        RenderGL(s, {e.get()});
        const int red = CountAll(s.img, kRed);
        EXPECT_GT(red, 10) << "the number \"88\"";
        // GL rows 40..52 are image rows 27..39; columns 30..45
        EXPECT_EQ(qvtest::CountPixels(s.img, kRed, 30, 27, 46, 40), red);
    }
}
