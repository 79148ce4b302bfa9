// Figures whose device coordinates lie far outside any screen: the centre of
// a nearly straight arc, a point thousands of screens away. Nothing may
// overflow on the way to int (the sanitizer build halts on it), and what
// lies in the view must still be drawn where it belongs.

#include "curve_test_util.h"

#include <cmath>
#include <memory>

#include "QVArc.h"
#include "QVCircle.h"
#include "QVLine.h"
#include "QVNode.h"
#include "QVPolyLine.h"
#include "QVPosition.h"

namespace
{

using qvtest::Scene;

const COLORREF kInk = RGB(200, 0, 0);

QVPoint2<double> P(double x, double y) { return QVPoint2<double>(x, y); }

// Angle of p about c in [0, 2pi).
double Angle(const QVPoint2<double>& c, const QVPoint2<double>& p)
{
    const double a = std::atan2(p.y - c.y, p.x - c.x);
    return a < 0 ? a + 2 * M_PI : a;
}

// 240 x 240 pixels over the world [-2, 22] x [-12, 12]: ten pixels a unit,
// world (x, y) at column 10 (x + 2) and row 120 - 10 y.
struct FarScene : Scene
{
    FarScene() : Scene(240, 240)
    {
        settings.CurrentWindow.xmin = -2;
        settings.CurrentWindow.ymin = -12;
        settings.CurrentWindow.xmax = 22;
        settings.CurrentWindow.ymax = 12;
    }
    int Rows(int y0, int y1) const { return Count(kInk, 0, y0, 240, y1); }
    COLORREF At(double x, double y) const { return img.GetPixel((int)std::lround(10 * (x + 2)), (int)std::lround(120 - 10 * y)); }
    // Colour c within a pixel of world (x, y).
    bool Near(double x, double y, COLORREF c) const
    {
        const int px = (int)std::lround(10 * (x + 2)), py = (int)std::lround(120 - 10 * y);
        return Count(c, px - 1, py - 1, px + 2, py + 2) > 0;
    }
};

// The arc of "arc 0,0 10,0 20,0.0000001": its centre is (5, 1e9), by hand:
// equal distances to (0,0) and (10,0) give x = 5; to (10,0) and (20,1e-7)
// give 25 + y^2 = 225 + (y - 1e-7)^2, so y = 200 / 2e-7 = 1e9.
CQVArc* NearlyStraightArc()
{
    CQVArc* a = new CQVArc;
    const QVPoint2<double> c = P(5, 1e9);
    a->SetCenter(c);
    a->SetRadius(std::hypot(5.0, 1e9));
    a->SetStartAngle(Angle(c, P(0, 0)));
    a->SetEndAngle(Angle(c, P(20, 1e-7)));
    return a;
}

} // namespace

TEST(DeviceRange, ANearlyStraightArcDrawsItsVisibleSpan)
{
    FarScene s;
    std::unique_ptr<CQVArc> arc(NearlyStraightArc());
    arc->SetColor(kInk, FALSE);
    arc->GDI_Draw(s.settings);
    s.dc.Flush();
    // From world x = 0 to 20 on row 120: columns 20 .. 220.
    EXPECT_GE(s.Count(kInk, 22, 119, 218, 122), 190);
    EXPECT_EQ(s.Count(kInk), s.Count(kInk, 18, 118, 223, 123));
    // Highlighted with its grips, as a selection shows it.
    arc->Highlight(TRUE, FALSE);
    arc->GDI_Draw(s.settings);
}

TEST(DeviceRange, HugeCirclesShowTheirVisiblePartOutlinedAndFilled)
{
    // The circle of that arc crosses the whole view along world y = 0.
    FarScene outline;
    std::unique_ptr<CQVCircle> circle(new CQVCircle);
    circle->SetCenter(P(5, 1e9));
    circle->SetRadius(std::hypot(5.0, 1e9));
    circle->SetColor(kInk, FALSE);
    circle->GDI_Draw(outline.settings);
    outline.dc.Flush();
    EXPECT_GE(outline.Rows(119, 122), 235);
    EXPECT_EQ(outline.Rows(0, 118) + outline.Rows(123, 240), 0);

    // Filled, the inside (above the curve) is hatched and nothing below.
    FarScene filled;
    circle->SetFillMode(0);
    circle->GDI_Draw(filled.settings);
    filled.dc.Flush();
    EXPECT_GT(filled.Rows(0, 110), 500);
    EXPECT_EQ(filled.Rows(123, 240), 0);
}

TEST(DeviceRange, AHugeFilledArcFillsBetweenItsCurveAndItsChord)
{
    // Centre (10, -1e9), radius 1e9 + 5: the top of the curve at y = 5; the
    // half angle acos((R - 10) / R) puts the chord at y = -5, its ends some
    // 1.4e5 units off either side of the view.
    FarScene s;
    std::unique_ptr<CQVArc> arc(new CQVArc);
    const double r = 1e9 + 5, half = std::acos((r - 10) / r);
    arc->SetCenter(P(10, -1e9));
    arc->SetRadius(r);
    arc->SetStartAngle(M_PI / 2 - half);
    arc->SetEndAngle(M_PI / 2 + half);
    arc->SetFillMode(0);
    arc->SetColor(kInk, FALSE);
    arc->GDI_Draw(s.settings);
    s.dc.Flush();
    // Curve on row 70, chord on row 170, hatching between them.
    EXPECT_GE(s.Rows(69, 72), 235);
    EXPECT_GE(s.Rows(169, 172), 235);
    EXPECT_GT(s.Rows(80, 160), 500);
    EXPECT_EQ(s.Rows(0, 68) + s.Rows(173, 240), 0);
}

TEST(DeviceRange, StraightFiguresKeepTheirDirectionToAFarPoint)
{
    // A line to (2e14, 1e14) passes world (10, 5): column 120, row 70.
    FarScene s;
    std::unique_ptr<CQVLine> line(new CQVLine);
    line->FromPoint(0, 0);
    line->ToPoint(2e14, 1e14);
    line->SetColor(kInk, FALSE);
    line->GDI_Draw(s.settings);
    s.dc.Flush();
    EXPECT_TRUE(s.Near(10, 5, kInk));
    EXPECT_TRUE(s.Near(0.1, 0.05, kInk));
    EXPECT_EQ(s.At(0, 5), RGB(255, 255, 255));

    // A filled triangle with its apex 1e14 up: the band 0 <= x <= 20 filled.
    FarScene f;
    std::unique_ptr<CQVPolyLine> spike(new CQVPolyLine);
    for (const QVPoint2<double>& p : {P(0, -10), P(20, -10), P(10, 1e14)})
        spike->AddPoint(p);
    spike->SetClosed(TRUE);
    spike->SetFillMode(-1);
    spike->SetColor(kInk, FALSE);
    spike->GDI_Draw(f.settings);
    f.dc.Flush();
    for (double y : {-5.0, 0.0, 10.0})
    {
        EXPECT_EQ(f.At(1, y), kInk) << y;
        EXPECT_EQ(f.At(19, y), kInk) << y;
        EXPECT_EQ(f.At(-1, y), RGB(255, 255, 255)) << y;
        EXPECT_EQ(f.At(21, y), RGB(255, 255, 255)) << y;
    }
    // The same open, its edges cut to the device range.
    spike->SetClosed(FALSE);
    spike->Highlight(TRUE, FALSE);
    spike->GDI_Draw(f.settings);
}

// Points and nodes a world away draw nothing in the view and
// nothing overflows; a value past the int range saturates in Int itself.
TEST(DeviceRange, FarPointsNodesAndPlanesDrawWithoutOverflow)
{
    FarScene s;
    CQVPosition point;
    point.SetPos(P(1e15, -1e15));
    point.GDI_Draw(s.settings);
    CQVNode node;
    node.SetPosition(P(-1e15, 1e15));
    node.GDI_Draw(s.settings);
    s.dc.Flush();
    EXPECT_EQ(s.Rows(0, 240), 0);
    EXPECT_EQ(Int(1e300), 2147483647);
    EXPECT_EQ(Int(-1e300), -2147483647 - 1);
    EXPECT_EQ(Int(std::nan("")), 0);
    EXPECT_EQ(Int(2.5), 3);
    EXPECT_EQ(Int(-2.5), -3);
}
