// The drawing view's window-free arithmetic: world/device conversions, the
// viewport size, zoom and scroll steps, the status text, grid snap and the
// grid's index range, and the object-snap candidates with their marker state.
// Expected values are worked by hand from the formulas in the comments.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <vector>

#include "fw_gdi.h"
#include "QVDrwGeneral.h"
#include "QVViewMath.h"

namespace
{
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

tagQVWINDOWRECT Window(double x0, double y0, double x1, double y1)
{
    tagQVWINDOWRECT w;
    w.xmin = x0;
    w.ymin = y0;
    w.xmax = x1;
    w.ymax = y1;
    return w;
}

CQVViewMapping Mapping(const tagQVWINDOWRECT& w, int cx, int cy)
{
    CQVViewMapping m;
    m.window = w;
    EXPECT_TRUE(QVViewportSize(w, w, cx, cy, &m.W, &m.H));
    m.B = cy;
    return m;
}
} // namespace

// ---------------------------------------------------------------- conversions

TEST(ViewTransforms, DeviceToWorldAndBackIsTheIdentity)
{
    const tagQVWINDOWRECT windows[] = {Window(0, 0, 100, 100), Window(-50, 10, 70, 20)};
    const int clients[][2] = {{800, 600}, {300, 700}, {1, 1}};
    for (const auto& w : windows)
        for (const auto& c : clients)
        {
            const CQVViewMapping m = Mapping(w, c[0], c[1]);
            double x[3] = {0, c[0] / 2.0, static_cast<double>(c[0])};
            double y[3] = {static_cast<double>(c[1]), c[1] / 3.0, 0};
            const double x0[3] = {x[0], x[1], x[2]}, y0[3] = {y[0], y[1], y[2]};
            m.DPtoLP(x, y, 3);
            // The client's bottom-left pixel is the window's bottom-left corner.
            EXPECT_DOUBLE_EQ(x[0], w.xmin);
            EXPECT_DOUBLE_EQ(y[0], w.ymin);
            m.LPtoDP(x, y, 3);
            for (int i = 0; i < 3; ++i)
            {
                EXPECT_NEAR(x[i], x0[i], 1e-9) << c[0] << "x" << c[1];
                EXPECT_NEAR(y[i], y0[i], 1e-9) << c[0] << "x" << c[1];
            }
        }
}

TEST(ViewTransforms, HandWorkedValues)
{
    // 800x600 on (0,0)-(100,100): W = max(800, 100*600/100) = 800,
    // H = max(600, 100*800/100) = 800, so one pixel is 1/8 unit both ways.
    const CQVViewMapping m = Mapping(Window(0, 0, 100, 100), 800, 600);
    EXPECT_EQ(m.W, 800);
    EXPECT_EQ(m.H, 800);
    double x = 400, y = 200;
    m.DPtoLP(&x, &y, 1);
    EXPECT_DOUBLE_EQ(x, 50.0);            // 0 + 100/800 * 400
    EXPECT_DOUBLE_EQ(y, 50.0);            // 0 + (600 - 200) * 100/800
    double len = 8;
    m.DPtoLP_SizeY(&len, 1);
    EXPECT_DOUBLE_EQ(len, 1.0);           // a y length stays positive
    m.LPtoDP_SizeX(&len, 1);
    EXPECT_DOUBLE_EQ(len, 8.0);
    // The visible window: the viewport reaches 200 px past the client top.
    const QVRect2<double> v = m.VisibleWindow(800, 600);
    EXPECT_DOUBLE_EQ(v.xmax, 100.0);
    EXPECT_DOUBLE_EQ(v.ymax, 75.0);       // 600/800 of the height
}

TEST(ViewTransforms, NothingMovesWithoutAViewport)
{
    CQVViewMapping m;
    m.window = Window(0, 0, 100, 100); // W = H = 0: before the first size, or minimised
    double x = 3, y = 4, s = 5;
    m.DPtoLP(&x, &y, 1);
    m.LPtoDP(&x, &y, 1);
    m.DPtoLP_SizeX(&s, 1);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(s, 5);
    m.W = m.H = 10;
    m.window = Window(5, 5, 5, 9); // no x extent
    m.LPtoDP_SizeX(&s, 1);
    EXPECT_EQ(s, 5);
}

TEST(ViewTransforms, PixelsSaturate)
{
    EXPECT_EQ(QVSaturateInt(kNaN), 0);
    EXPECT_EQ(QVSaturateInt(1e12), 1 << 30);
    EXPECT_EQ(QVSaturateInt(-1e12), -(1 << 30));
    EXPECT_EQ(QVSaturateInt(-2.7), -2); // toward zero
    // A point 1e12 px to the right and below of the client.
    const CQVViewMapping m = Mapping(Window(0, 0, 100, 100), 800, 600);
    const POINT p = m.ToPixel(QVPoint2<double>(1.25e11, -1.25e11));
    EXPECT_EQ(p.x, 1 << 30);
    EXPECT_EQ(p.y, 1 << 30);
}

// ---------------------------------------------------------------- viewport size

TEST(ViewTransforms, ViewportFollowsTheLimitsAspect)
{
    struct Case
    {
        tagQVWINDOWRECT limits, current;
        int cx, cy, W, H;
    } cases[] = {
        // 848 = 420 * 600 / 297 truncated; 297 * 800 / 420 = 565.7 < 600
        {Window(0, 0, 420, 297), Window(0, 0, 1, 1), 800, 600, 848, 600},
        // degenerate limits: the current window's aspect (2:1)
        {Window(0, 0, 0, 297), Window(0, 0, 200, 100), 400, 400, 800, 400},
        // both degenerate: 420 : 270; 420 * 300 / 270 = 466.7
        {Window(0, 0, 0, 0), Window(1, 1, 1, 1), 420, 300, 466, 300},
        // a limits height of 1e-9 passes the zero test: W saturates
        {Window(0, 0, 420, 1e-9), Window(0, 0, 1, 1), 800, 600, 1 << 30, 600},
    };
    for (const Case& c : cases)
    {
        int W = -1, H = -1;
        ASSERT_TRUE(QVViewportSize(c.limits, c.current, c.cx, c.cy, &W, &H));
        EXPECT_EQ(W, c.W) << c.cx << "x" << c.cy;
        EXPECT_EQ(H, c.H) << c.cx << "x" << c.cy;
    }
    int W = 848, H = 600;
    EXPECT_FALSE(QVViewportSize(Window(0, 0, 420, 297), Window(0, 0, 1, 1), 0, 0, &W, &H));
    EXPECT_FALSE(QVViewportSize(Window(0, 0, 420, 297), Window(0, 0, 1, 1), 300, -1, &W, &H));
    EXPECT_EQ(W, 848);
    EXPECT_EQ(H, 600);
}

// ---------------------------------------------------------------- zoom

TEST(ViewZoom, ZoomTwiceAboutTheCentre)
{
    tagQVWINDOWRECT w = Window(0, 0, 100, 100);
    double scale = 1.0;
    // (m + (f - 1) c) / f with f = 2, c = 50: 25 and 75
    ASSERT_TRUE(QVZoomWindow(w, scale, 2.0, QVPoint2<double>(50, 50)));
    EXPECT_DOUBLE_EQ(w.xmin, 25);
    EXPECT_DOUBLE_EQ(w.ymin, 25);
    EXPECT_DOUBLE_EQ(w.xmax, 75);
    EXPECT_DOUBLE_EQ(w.ymax, 75);
    EXPECT_DOUBLE_EQ(scale, 2.0);
}

TEST(ViewZoom, ScaleGuards)
{
    tagQVWINDOWRECT w = Window(0, 0, 100, 100);
    double scale = 70000.0;
    EXPECT_FALSE(QVZoomWindow(w, scale, 1.2, QVPoint2<double>(50, 50)));
    EXPECT_TRUE(QVZoomWindow(w, scale, 0.8, QVPoint2<double>(50, 50)));
    scale = 1e-5;
    EXPECT_FALSE(QVZoomWindow(w, scale, 0.8, QVPoint2<double>(50, 50)));
    EXPECT_TRUE(QVZoomWindow(w, scale, 1.2, QVPoint2<double>(50, 50)));
}

TEST(ViewZoom, BadFactorsChangeNothing)
{
    // 1e30 would collapse the window below 1e-12 of its coordinates.
    for (double f : {0.0, -1.0, kNaN, kInf, 1e30})
    {
        tagQVWINDOWRECT w = Window(0, 0, 100, 100);
        double scale = 1.0;
        EXPECT_FALSE(QVZoomWindow(w, scale, f, QVPoint2<double>(50, 50))) << f;
        EXPECT_EQ(w.xmin, 0);
        EXPECT_EQ(w.xmax, 100);
        EXPECT_EQ(w.ymax, 100);
        EXPECT_EQ(scale, 1.0);
    }
    EXPECT_FALSE(QVIsUsableWindow(Window(0, 0, kNaN, 1)));
    EXPECT_FALSE(QVIsUsableWindow(Window(1e17, 0, 1e17, 1)));
    EXPECT_TRUE(QVIsUsableWindow(Window(-50, 10, 70, 20)));
}

// ---------------------------------------------------------------- scrolling

TEST(ViewScroll, ScrollTable)
{
    // Limits (0,0)-(420,297) on 800x600: W = 848, H = 600. The window
    // (0,0)-(100,100) shows 8.48 px per unit across, 6 px per unit up.
    const tagQVWINDOWRECT limits = Window(0, 0, 420, 297);
    CQVViewMapping m;
    m.window = Window(0, 0, 100, 100);
    ASSERT_TRUE(QVViewportSize(limits, m.window, 800, 600, &m.W, &m.H));
    m.B = 600;
    tagQVSCROLLSTATE h, v;
    QVScrollState(limits, m, &h, &v);
    EXPECT_EQ(h.nMax, 3561);  // 420 * 8.48 = 3561.6
    EXPECT_EQ(h.nPage, 848);
    EXPECT_EQ(h.nOffset, 0);
    EXPECT_EQ(v.nMax, 1782);  // 297 * 6
    EXPECT_EQ(v.nOffset, 1182); // (297 - 100) * 6: 0 is the top of the limits
    EXPECT_EQ(v.nPos, 1182);

    struct Step
    {
        BOOL vertical;
        UINT code;
        int track;
        double dmove; // world move of min and max along the axis
        int offset;   // offset after the step, from 0 (h) or 1182 (v)
    } steps[] = {
        // a tenth of 100 units is 84.8 px: 84 px, 84 * 100 / 848 units
        {FALSE, 1, 0, 84 * 100.0 / 848, 84},
        {FALSE, 0, 0, -84 * 100.0 / 848, -84}, // offsets stay unclamped
        {FALSE, 3, 0, 5 * 84 * 100.0 / 848, 420},
        {FALSE, 5, 200, 200 * 100.0 / 848, 200},
        // vertical: a tenth is 60 px = 10 units
        {TRUE, 0, 0, 10.0, 1122},  // line up shows what lies above
        {TRUE, 1, 0, -10.0, 1242},
        {TRUE, 2, 0, 50.0, 882},
        {TRUE, 5, 1082, 100 * 100.0 / 600, 1082},
    };
    for (const Step& s : steps)
    {
        tagQVWINDOWRECT w = m.window;
        int offset = s.vertical ? 1182 : 0;
        ASSERT_TRUE(QVScrollStep(w, m, s.vertical, s.code, s.track, &offset));
        const double lo = s.vertical ? w.ymin : w.xmin, hi = s.vertical ? w.ymax : w.xmax;
        EXPECT_NEAR(lo, s.dmove, 1e-12) << s.vertical << " " << s.code;
        EXPECT_NEAR(hi, 100 + s.dmove, 1e-12) << s.vertical << " " << s.code;
        EXPECT_EQ(offset, s.offset) << s.vertical << " " << s.code;
    }
    // Thumb position, top and bottom change nothing.
    for (UINT code : {4u, 6u, 7u, 8u})
    {
        tagQVWINDOWRECT w = m.window;
        int offset = 7;
        EXPECT_FALSE(QVScrollStep(w, m, FALSE, code, 99, &offset));
        EXPECT_EQ(offset, 7);
        EXPECT_EQ(w.xmin, 0);
    }
}

// ---------------------------------------------------------------- status bar

TEST(ViewStatus, DecimalsAreClamped)
{
    const QVPoint2<double> p(1.23456789, -2.5);
    EXPECT_STREQ(QVFormatXY(p, 4).GetString(), "X=1.2346,Y=-2.5000");
    EXPECT_STREQ(QVFormatXY(p, -1).GetString(), "X=1,Y=-2"); // n = 0; -2.5 rounds to even
    EXPECT_STREQ(QVFormatXY(p, 100000).GetString(), "X=1.234567890000000,Y=-2.500000000000000");
}

// ---------------------------------------------------------------- grid

TEST(ViewSnap, GridSnapNearestMultiple)
{
    struct Case
    {
        double x, y, ex, ey;
    } cases[] = {
        {14.9, -14.9, 10, -10},
        {15, -15, 20, -20}, // halves go away from zero
        {-4.9, 4.9, 0, 0},
    };
    for (const Case& c : cases)
    {
        QVPoint2<double> p(c.x, c.y);
        QVGridSnap(p, 10, 10, &p);
        EXPECT_DOUBLE_EQ(p.x, c.ex);
        EXPECT_DOUBLE_EQ(p.y, c.ey);
    }
    // A spacing that is no spacing leaves its coordinate alone.
    for (double s : {0.0, -5.0, kNaN})
    {
        QVPoint2<double> p;
        QVGridSnap(QVPoint2<double>(14.9, 14.9), s, 10, &p);
        EXPECT_DOUBLE_EQ(p.x, 14.9) << s;
        EXPECT_DOUBLE_EQ(p.y, 10.0) << s;
        EXPECT_FALSE(std::isnan(p.x));
    }
}

TEST(ViewGrid, IndexRangeIsClippedToTheVisibleWindow)
{
    long long a = 0, b = 0;
    // limits 0..420 step 10, visible 25..75: lines 30..70, i = 3..7
    ASSERT_TRUE(QVGridIndexRange(0, 420, 25, 75, 10, &a, &b));
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 7);
    // a fine grid on limits of 1e6 with a small view: only the view's lines
    ASSERT_TRUE(QVGridIndexRange(0, 1e6, 500, 510, 0.01, &a, &b));
    EXPECT_LE(b - a, 1001);
    // far from the origin x + dx == x: the index still advances
    ASSERT_TRUE(QVGridIndexRange(1e17, 1e17 + 1e4, 1e17, 1e17 + 1e4, 100, &a, &b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 100);
    // no overlap, or no spacing
    EXPECT_FALSE(QVGridIndexRange(0, 10, 20, 30, 1, &a, &b));
    EXPECT_FALSE(QVGridIndexRange(0, 10, 0, 10, 0, &a, &b));
    EXPECT_FALSE(QVGridIndexRange(0, 10, 0, 10, kNaN, &a, &b));
}

// ---------------------------------------------------------------- object snap

namespace
{
// An object that answers Snap and IntersectWith from tables.
class CFakeSnapObject : public CQVDrwGeneral
{
public:
    struct Answer
    {
        double d;
        QVPoint2<double> p;
    };
    std::map<int, Answer> answers;
    std::vector<QVPoint2<double>> crossings;

    double Snap(const tagQVDRAWSETTING&, int mode, const QVPoint2<double>&, QVPoint2<double>* out) override
    {
        auto it = answers.find(mode);
        if (it == answers.end())
            return -1.0;
        *out = it->second.p;
        return it->second.d;
    }
    int IntersectWith(CQVDrwGeneral*, int, QVPoint2<double>* out, int max) override
    {
        int n = 0;
        for (const auto& p : crossings)
            if (n < max)
                out[n++] = p;
        return n;
    }
};

struct Recorder
{
    std::vector<std::pair<int, QVPoint2<double>>> calls;
    QVSnapDrawFn Fn()
    {
        return [this](int mode, const QVPoint2<double>& p) { calls.emplace_back(mode, p); };
    }
};

const QVPoint2<double> kMouse(0, 0);
} // namespace

TEST(ViewSnap, CandidateChoice)
{
    tagQVDRAWSETTING ds;
    struct Case
    {
        const char* what;
        std::map<int, CFakeSnapObject::Answer> a, b;
        std::vector<QVPoint2<double>> crossings; // of a with b
        DWORD mode;
        double aperture;
        int chosenMode; // 0: none
        double chosenX;
    } cases[] = {
        {"end point at 3 beats nearest at 1 (nearest counts as the aperture 5)",
         {{0x8, {1, {1, 0}}}, {0x1, {3, {3, 0}}}}, {}, {}, 0x9, 5, 0x1, 3},
        {"the nearest wins alone", {{0x8, {1, {1, 0}}}}, {}, {}, 0x8, 5, 0x8, 1},
        {"ties go to the first object", {{0x1, {2, {2, 0}}}}, {{0x1, {2, {-2, 0}}}}, {}, 0x1, 5, 0x1, 2},
        {"a point beats an end point at the same distance", {{0x1, {2, {2, 0}}}, {0x400, {2, {-2, 0}}}}, {}, {},
         0x401, 5, 0x400, -2},
        {"an intersection at exactly the aperture is none", {}, {}, {{5, 0}}, 0x40, 5, 0, 0},
        {"an intersection inside it is one", {}, {}, {{4, 0}}, 0x40, 5, 0x40, 4},
        {"mode word 0 finds nothing", {{0x1, {1, {1, 0}}}}, {}, {}, 0, 5, 0, 0},
        {"a bit not in the word is not tried", {{0x2, {1, {1, 0}}}}, {}, {}, 0x1, 5, 0, 0},
        // survey coordinates after "zoom extents": the aperture passes 1e7
        {"aperture 2e7", {{0x8, {1.5e7, {1.5e7, 0}}}}, {}, {}, 0x8, 2e7, 0x8, 1.5e7},
        {"NaN distances are skipped", {{0x1, {kNaN, {9, 9}}}, {0x2, {4, {4, 0}}}}, {}, {}, 0x3, 5, 0x2, 4},
    };
    for (const Case& c : cases)
    {
        CFakeSnapObject a, b;
        a.answers = c.a;
        b.answers = c.b;
        a.crossings = c.crossings;
        CQVDrwList list;
        list.AddTail(&a);
        list.AddTail(&b);
        CQVSnapState s;
        s.Collect(&list, ds, c.mode, kMouse, c.aperture);
        Recorder r;
        BOOL onScreen = FALSE;
        const BOOL found = s.Show(onScreen, r.Fn());
        list.RemoveAll();
        EXPECT_EQ(found, c.chosenMode != 0) << c.what;
        if (c.chosenMode == 0)
        {
            EXPECT_TRUE(r.calls.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(r.calls.size(), 1u) << c.what;
        EXPECT_EQ(r.calls[0].first, c.chosenMode) << c.what;
        EXPECT_DOUBLE_EQ(r.calls[0].second.x, c.chosenX) << c.what;
        EXPECT_TRUE(onScreen);
    }
}

TEST(ViewSnap, MarkerStateAcrossSearchesCommitsAndCycles)
{
    tagQVDRAWSETTING ds;
    CFakeSnapObject o;
    o.answers = {{0x1, {3, {3, 0}}}, {0x2, {1, {1, 0}}}, {0x10, {2, {2, 0}}}};
    CQVDrwList list;
    list.AddTail(&o);
    CQVSnapState s;
    Recorder r;
    BOOL onScreen = FALSE;

    // Committing before any search finds nothing and leaves the point alone.
    QVPoint2<double> out(7, 7);
    EXPECT_FALSE(s.Commit(&out, onScreen, r.Fn()));
    EXPECT_EQ(out.x, 7);

    s.Collect(&list, ds, 0x13, kMouse, 5);
    ASSERT_TRUE(s.Show(onScreen, r.Fn()));
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].first, 0x2);

    // The same point again (within the tolerance): neither erased nor redrawn.
    o.answers[0x2].p.x = 1 + 1e-6;
    s.Collect(&list, ds, 0x13, kMouse, 5);
    EXPECT_TRUE(s.Show(onScreen, r.Fn()));
    EXPECT_EQ(r.calls.size(), 1u);

    // After a full redraw (marker wiped, not on screen) a different point is
    // drawn without erasing the old one.
    onScreen = FALSE;
    o.answers[0x2].d = 4; // now the centre at 2 is nearest
    s.Collect(&list, ds, 0x13, kMouse, 5);
    EXPECT_TRUE(s.Show(onScreen, r.Fn()));
    ASSERT_EQ(r.calls.size(), 2u);
    EXPECT_EQ(r.calls[1].first, 0x10);

    // Cycling: 2 (centre), 3 (end), 4 (mid), back to the centre after n steps.
    const int order[] = {0x1, 0x2, 0x10};
    for (int mode : order)
    {
        const size_t before = r.calls.size();
        ASSERT_TRUE(s.Cycle(onScreen, r.Fn()));
        ASSERT_EQ(r.calls.size(), before + 2); // erase, draw
        EXPECT_EQ(r.calls.back().first, mode);
    }

    // Commit: the marker is erased and its point given out.
    const size_t before = r.calls.size();
    ASSERT_TRUE(s.Commit(&out, onScreen, r.Fn()));
    EXPECT_DOUBLE_EQ(out.x, 2);
    EXPECT_EQ(r.calls.size(), before + 1);
    EXPECT_FALSE(onScreen);
    // A cycle after the commit draws no stray marker.
    EXPECT_FALSE(s.Cycle(onScreen, r.Fn()));
    EXPECT_EQ(r.calls.size(), before + 1);

    // A search that finds nothing erases a shown marker.
    s.Collect(&list, ds, 0x13, kMouse, 5);
    s.Show(onScreen, r.Fn());
    const size_t shown = r.calls.size();
    s.Collect(&list, ds, 0, kMouse, 5);
    EXPECT_FALSE(s.Show(onScreen, r.Fn()));
    EXPECT_EQ(r.calls.size(), shown + 1);
    EXPECT_FALSE(onScreen);
    // Clear with nothing shown draws nothing.
    s.Clear(onScreen, r.Fn());
    EXPECT_EQ(r.calls.size(), shown + 1);
    list.RemoveAll();
}

// ---------------------------------------------------------------- overlay figures

TEST(ViewPictures, SnapMarkersAndCursorXorTwiceRestore)
{
    CClientImage img(60, 60, RGB(255, 255, 255));
    CClientImage before(60, 60);
    before.CopyFrom(img);
    {
        CImageDC dc(&img);
        CPen pen(PS_SOLID, 2, RGB(255, 255, 0)); // blue marker XOR white background
        dc.SelectObject(&pen);
        dc.SelectStockObject(NULL_BRUSH);
        dc.SetROP2(R2_XORPEN);
        for (int mode : {0x1, 0x2, 0x4, 0x8, 0x10, 0x40})
        {
            QVDrawSnapShape(&dc, mode, POINT{30, 30}, 6);
            dc.Flush();
            EXPECT_FALSE(img.SamePixels(before)) << "mode " << mode << " draws";
            QVDrawSnapShape(&dc, mode, POINT{30, 30}, 6);
            dc.Flush();
            EXPECT_TRUE(img.SamePixels(before)) << "mode " << mode << " erases";
        }
        CPen white(PS_SOLID, 0, RGB(255, 255, 255));
        dc.SelectObject(&white);
        for (int mode : {1, 2, 3})
        {
            QVDrawCursorShape(&dc, POINT{30, 30}, mode, 3, 20);
            dc.Flush();
            EXPECT_FALSE(img.SamePixels(before)) << "cursor " << mode;
            QVDrawCursorShape(&dc, POINT{30, 30}, mode, 3, 20);
            dc.Flush();
            EXPECT_TRUE(img.SamePixels(before)) << "cursor " << mode;
        }
        QVDrawCursorShape(&dc, POINT{30, 30}, 0, 3, 20);
    }
    EXPECT_TRUE(img.SamePixels(before));
}
