// Pictures of the drawing view: the client image after the OpenGL pass and
// the GDI overlay, checked at chosen pixels. Device rows count from the top.
#include "test_view_fixture.h"

#include <GL/gl.h>

#include "QVLine.h"

using namespace viewtest;

namespace
{
void SetBackground(CQVDoc* pDoc, float r, float g, float b)
{
    tagQVCOLORINFO c = pDoc->GetColorInfo();
    c.fBackground[0] = r;
    c.fBackground[1] = g;
    c.fBackground[2] = b;
    pDoc->SetColorInfo(c);
}

void ShowGrid(CQVDoc* pDoc, double dx, double dy)
{
    tagQVGRIDINFO g = pDoc->GetGridInfo();
    g.bShowGrid = TRUE;
    g.dGridX = dx;
    g.dGridY = dy;
    pDoc->SetGridInfo(g);
}

// Rows of column x whose pixel differs from the background.
std::vector<int> MarkedRows(const CClientImage* img, int x, COLORREF bg)
{
    std::vector<int> rows;
    for (int y = 0; y < img->Height(); ++y)
        if (img->GetPixel(x, y) != bg)
            rows.push_back(y);
    return rows;
}

// Pixels of colour c outside the logo's box (its top-right corner).
int CountPixels(const CClientImage* img, COLORREF c)
{
    const CRect logo(img->Width() - 70, 6, img->Width() - 10, 22);
    int n = 0;
    for (int y = 0; y < img->Height(); ++y)
        for (int x = 0; x < img->Width(); ++x)
            n += img->GetPixel(x, y) == c && !logo.PtInRect(CPoint(x, y)) ? 1 : 0;
    return n;
}
} // namespace

TEST(ViewPictures, BackgroundFillsTheClient)
{
    ViewScene scene(200, 100);
    SetBackground(scene.Doc(), 1.0f, 0.0f, 0.2f);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    CClientImage* img = scene.Picture(view);
    ASSERT_NE(img, nullptr);
    ASSERT_EQ(img->Width(), 200);
    ASSERT_EQ(img->Height(), 100);
    // 0.2 × 255 = 51
    for (const POINT p : {POINT{0, 0}, POINT{199, 99}, POINT{100, 50}, POINT{5, 95}, POINT{129, 6}, POINT{190, 22}})
        EXPECT_EQ(img->GetPixel(p.x, p.y), RGB(255, 0, 51)) << p.x << "," << p.y;
    // the logo (60 × 16) 10 px from the right edge, its top 6 px below the
    // top edge, upright and in its own colours
    CBitmap logo;
    ASSERT_TRUE(logo.LoadBitmap(208));
    const CClientImage* bits = logo.GetImage();
    ASSERT_EQ(bits->Width(), 60);
    ASSERT_EQ(bits->Height(), 16);
    int differing = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 60; ++x)
            differing += img->GetPixel(130 + x, 6 + y) != bits->GetPixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
}

// The GL pass and the GDI conversions agree on rows: a world y whose device
// row is fractional (448.5) lands on the truncated row in both.
TEST(ViewPictures, GLLineAndGripShareTheirRow)
{
    ViewScene scene(800, 600);
    SetWindows(scene.Doc(), 0, 0, 420, 297);
    tagQVWINDOWRECT w = scene.Doc()->GetCurrentWindowRect();
    w.xmin = 0, w.ymin = 0, w.xmax = 100, w.ymax = 100;
    scene.Doc()->SetCurrentWindowRect(w);
    scene.Doc()->AddLine(0, 25.25, 100, 25.25, RGB(0, 0, 0), 1.0);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    // W = 848, H = 600: y = 600 − 6 × 25.25 = 448.5
    ASSERT_EQ(view->GetViewportWidth(), 848);
    ASSERT_EQ(view->GetViewportHeight(), 600);
    CPoint p;
    view->QVPoint2CPoint(QVPoint2<double>(50, 25.25), &p);
    EXPECT_EQ(p.y, 448);
    CClientImage* img = scene.Picture(view);
    EXPECT_EQ(MarkedRows(img, 200, RGB(255, 255, 255)), std::vector<int>{448});

    view->DrawHandle(p.x, p.y);
    // grip 7 px: h = 3; the square's left edge crosses the line's row
    EXPECT_EQ(img->GetPixel(p.x - 3, 448), RGB(0, 0, 255));
    EXPECT_EQ(img->GetPixel(p.x - 3, 445), RGB(0, 0, 255));
    EXPECT_EQ(img->GetPixel(p.x - 3, 451), RGB(0, 0, 255));
    // an outline: the inside keeps the line
    EXPECT_NE(img->GetPixel(p.x - 1, 447), RGB(0, 0, 255));
}

TEST(ViewPictures, XorCursorComesAndGoesExactly)
{
    ViewScene scene(300, 200);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    view->OnMouseMove(0, CPoint(100, 100)); // the pointer in the view
    CClientImage* img = scene.Picture(view);
    CClientImage bare(img->Width(), img->Height());
    bare.CopyFrom(*img);

    EXPECT_EQ(view->ChangeCursor(2), 0);
    // crosshair arm 20 px (an 800-wide screen), pick box 3 px, white XOR white
    EXPECT_EQ(img->GetPixel(110, 100), RGB(0, 0, 0));
    EXPECT_EQ(img->GetPixel(100, 85), RGB(0, 0, 0));
    EXPECT_EQ(img->GetPixel(103, 98), RGB(0, 0, 0));
    EXPECT_EQ(img->GetPixel(125, 100), RGB(255, 255, 255));
    // the two arms cross: their common pixel is XORed twice
    EXPECT_EQ(img->GetPixel(100, 100), RGB(255, 255, 255));
    EXPECT_EQ(view->ChangeCursor(2), 2); // the current mode draws nothing
    EXPECT_EQ(view->ChangeCursor(0), 2);
    EXPECT_TRUE(img->SamePixels(bare));
}

TEST(ViewPictures, GridDotsColourAndDensity)
{
    struct Case
    {
        float bg[3];
        double spacing;
        COLORREF dot;   // expected at world (30, 30) when drawn
        bool drawn;
    };
    // client 400 × 400 on (0,0)–(100,100): 4 px per unit
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, 10.0, RGB(0, 0, 0), true},          // pure white: black dots
        {{1.0f, 1.0f, 254 / 255.0f}, 10.0, RGB(255, 255, 255), true}, // near white: white dots
        {{0.0f, 0.0f, 0.0f}, 0.75, RGB(255, 255, 255), true},    // 3 px: drawn
        {{0.0f, 0.0f, 0.0f}, 0.5, RGB(0, 0, 0), false},          // 2 px: refused
    };
    for (const Case& c : cases)
    {
        ViewScene scene(400, 400);
        SetWindows(scene.Doc(), 0, 0, 100, 100);
        SetBackground(scene.Doc(), c.bg[0], c.bg[1], c.bg[2]);
        ShowGrid(scene.Doc(), c.spacing, c.spacing);
        CTestView* view = scene.AddView();
        view->ChangeCursor(0);
        view->prompts.clear();
        CClientImage* img = scene.Picture(view);
        const bool refused = std::count(view->prompts.begin(), view->prompts.end(), CString("*网格太密，无法显示*")) > 0;
        EXPECT_EQ(refused, !c.drawn) << c.spacing;
        if (c.drawn)
        {
            // (30, 30) is device (120, 280)
            EXPECT_EQ(img->GetPixel(120, 280), c.dot) << c.spacing;
            EXPECT_NE(img->GetPixel(121, 280), c.dot) << c.spacing;
        }
    }
}

// Dots are placed over what is in view only, by index: a fine grid on huge
// limits draws at most one dot per 2 px, and limits so far out that
// x + dx == x finish too.
TEST(ViewPictures, GridOnHugeOrFarLimitsStaysBounded)
{
    struct Case
    {
        double x0, x1;   // limits along x (and y from 0 to x1 − x0)
        double width;    // current window (0, 0)–(width, width)
        double spacing;
        bool bDots;
    };
    const Case cases[] = {
        {0.0, 1e6, 6.0, 0.3, true},         // 10 px apart: 20 × 20 in view of 1.1e13
        {1e17, 1e17 + 1e6, 100.0, 10.0, false}, // 20 px apart, none in view
    };
    for (const Case& c : cases)
    {
        ViewScene scene(200, 200);
        SetWindows(scene.Doc(), c.x0, 0, c.x1, c.x1 - c.x0);
        tagQVWINDOWRECT w = scene.Doc()->GetCurrentWindowRect();
        w.xmin = 0, w.ymin = 0, w.xmax = c.width, w.ymax = c.width;
        scene.Doc()->SetCurrentWindowRect(w);
        ShowGrid(scene.Doc(), c.spacing, c.spacing);
        CTestView* view = scene.AddView();
        view->ChangeCursor(0);
        view->prompts.clear();
        CClientImage* img = scene.Picture(view);
        const int dots = CountPixels(img, RGB(0, 0, 0));
        // 20 columns (x = 0, 10, … 190) by 20 rows (y = 190 … 0), less the
        // 6 × 2 under the logo's box
        if (c.bDots)
            EXPECT_EQ(dots, 20 * 20 - 12) << c.x0;
        else
            EXPECT_EQ(dots, 0) << c.x0;
        EXPECT_TRUE(view->prompts.empty()) << c.x0;
    }
}

TEST(ViewPictures, SnapMarkersDrawnTwiceRestoreTheImage)
{
    ViewScene scene(200, 200);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    CClientImage* img = scene.Picture(view);
    CClientImage before(img->Width(), img->Height());
    before.CopyFrom(*img);
    for (int mode : {0x1, 0x2, 0x4, 0x8, 0x10, 0x40})
    {
        view->DrawSnapSymbol(mode, QVPoint2<double>(50, 50));
        EXPECT_FALSE(img->SamePixels(before)) << mode;
        view->DrawSnapSymbol(mode, QVPoint2<double>(50, 50));
        EXPECT_TRUE(img->SamePixels(before)) << mode;
    }
}

// Hint 0 only redraws; 1 rebuilds the screen list; 2 regenerates first.
TEST(ViewPictures, UpdateHints)
{
    ViewScene scene(200, 200);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CTestView* view = scene.AddView();
    scene.Doc()->AddLine(10, 10, 90, 90, RGB(0, 0, 0), 1.0);
    EXPECT_EQ(view->GetScreenList()->GetCount(), 0);
    view->OnUpdate(NULL, 0, NULL);
    EXPECT_EQ(view->GetScreenList()->GetCount(), 0);
    view->OnUpdate(NULL, 1, NULL);
    EXPECT_EQ(view->GetScreenList()->GetCount(), 1);
    scene.Doc()->AddLine(20, 10, 90, 90, RGB(0, 0, 0), 1.0);
    view->OnUpdate(NULL, 2, NULL);
    EXPECT_EQ(view->GetScreenList()->GetCount(), 2);
}

// A selected line that a wheel zoom brings into view shows its grips in the
// redraw of that zoom.
TEST(ViewPictures, WheelZoomShowsGripsOfWhatCameIntoView)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CQVLine* line = scene.Doc()->AddLine(104, 20, 108, 20, RGB(0, 0, 0), 1.0);
    line->Highlight(TRUE, FALSE);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    // 0.8 about (50, 50): (−12.5, −12.5)–(112.5, 112.5)
    view->OnMouseWheel(0, -120, CPoint(0, 0));
    tagQVWINDOWRECT w;
    view->GetCurrentWindowCoord(&w);
    EXPECT_DOUBLE_EQ(w.xmax, 112.5);
    CPoint a;
    view->QVPoint2CPoint(QVPoint2<double>(104, 20), &a);
    CClientImage* img = view->GetClientImage();
    EXPECT_EQ(view->GetScreenList()->GetCount(), 1);
    // the grip square (7 px) around the end point, wherever the line rounds it
    int grip = 0;
    for (int y = a.y - 4; y <= a.y + 4; ++y)
        for (int x = a.x - 4; x <= a.x + 4; ++x)
            grip += img->GetPixel(x, y) == RGB(0, 0, 255) ? 1 : 0;
    EXPECT_GE(grip, 12) << a.x << "," << a.y;
}

TEST(ViewPictures, TwoViewsOfOneDocumentDrawAlike)
{
    ViewScene scene(300, 200);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    ShowGrid(scene.Doc(), 10, 10);
    scene.Doc()->AddLine(10, 10, 90, 60, RGB(255, 0, 0), 1.0)->Highlight(TRUE, FALSE);
    CTestView* a = scene.AddView();
    CTestView* b = scene.AddView();
    a->ChangeCursor(0);
    b->ChangeCursor(0);
    a->OnUpdate(NULL, 1, NULL);
    b->OnUpdate(NULL, 1, NULL);
    EXPECT_TRUE(a->GetClientImage()->SamePixels(*b->GetClientImage()));
    // the document's record names the last initialised view
    EXPECT_EQ(scene.Doc()->GetDrawSetting().pView, b);
}

// Display lists the view compiles are its own: recompiling replaces the old
// list, and the view deletes what it made when it goes.
TEST(ViewPictures, CompiledListsBelongToTheView)
{
    ViewScene scene(200, 200);
    scene.Doc()->AddLine(10, 10, 90, 90, RGB(0, 0, 0), 1.0);
    CTestView* view = scene.AddView();
    UINT first = 0;
    view->CompileList(first, NULL);
    ASSERT_NE(first, 0u);
    EXPECT_TRUE(glIsList(first));
    UINT second = first;
    view->CompileList(second, NULL);
    EXPECT_TRUE(glIsList(second));
    if (second != first)
    {
        EXPECT_FALSE(glIsList(first));
    }
    UINT unknown = 987654; // a name that is no list: nothing is deleted
    view->CompileList(unknown, NULL);
    EXPECT_TRUE(glIsList(second));
    EXPECT_TRUE(glIsList(unknown));
    const UINT third = unknown;
    // a second view keeps the context, and its own list lives on
    CTestView* keeper = scene.AddView();
    UINT kept = 0;
    keeper->CompileList(kept, NULL);
    view->DestroyWindow();
    EXPECT_TRUE(glIsList(kept));
    EXPECT_FALSE(glIsList(second));
    EXPECT_FALSE(glIsList(third));
}

// The crosshair is where the pointer is, or nowhere: a new view shows none
// until the pointer moves in it, and the pointer leaving takes it away.
TEST(ViewPictures, NoCrosshairWithoutThePointerInTheView)
{
    ViewScene scene(300, 200);
    CTestView* view = scene.AddView();
    CClientImage* img = scene.Picture(view);
    CClientImage bare(img->Width(), img->Height());
    bare.CopyFrom(*img);
    // Drawn at m_ptCursor in mode 2 when shown; a new view shows none.
    EXPECT_EQ(view->m_iCursorMode, 2);
    view->ChangeCursor(0);
    view->ChangeCursor(2);
    EXPECT_TRUE(img->SamePixels(bare)) << "a new view drew a crosshair where no pointer was seen";

    view->OnMouseMove(0, CPoint(100, 100));
    EXPECT_EQ(img->GetPixel(110, 100), RGB(0, 0, 0)); // shown at the pointer
    view->SendMessage(WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(img->SamePixels(bare)) << "the crosshair stayed after the pointer left";
    // A redraw while the pointer is away brings none back; the next move does.
    scene.Picture(view);
    EXPECT_TRUE(img->SamePixels(bare));
    view->OnMouseMove(0, CPoint(150, 50));
    EXPECT_EQ(img->GetPixel(160, 50), RGB(0, 0, 0));
    EXPECT_EQ(img->GetPixel(110, 100), RGB(255, 255, 255));
}

// A resize (tiling, a new window) or an activation change moves the view
// under a still pointer: the crosshair is not left where it was.
TEST(ViewPictures, NoCrosshairLeftAfterAWindowChange)
{
    ViewScene scene(300, 200);
    CTestView* view = scene.AddView();
    CClientImage* img = scene.Picture(view);
    CClientImage bare(img->Width(), img->Height());
    bare.CopyFrom(*img);
    view->OnMouseMove(0, CPoint(100, 100));
    ASSERT_EQ(img->GetPixel(110, 100), RGB(0, 0, 0));
    view->OnActivateView(FALSE, nullptr, view);
    EXPECT_TRUE(img->SamePixels(bare));

    view->OnMouseMove(0, CPoint(100, 100));
    ASSERT_EQ(img->GetPixel(110, 100), RGB(0, 0, 0));
    view->OnSize(SIZE_RESTORED, 300, 200);
    scene.Picture(view);
    EXPECT_TRUE(img->SamePixels(bare));
}
