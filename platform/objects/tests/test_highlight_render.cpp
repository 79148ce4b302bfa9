// Selected objects as the view shows them: the object in its own colour (as
// the OpenGL pass leaves it), then its highlight drawn over it by the GDI
// overlay, a dotted pen in the background colour with grips. The object
// must stay visible, dotted; the pictures are kept as references.

#include "curve_test_util.h"
#include "picture_check.h"

#include <memory>

#include "QVCircle.h"
#include "QVLine.h"
#include "QVPolyLine.h"

namespace
{

using qvtest::Scene;

QVPoint2<double> P(double x, double y) { return QVPoint2<double>(x, y); }

// Draws the object as the view does and answers how many of its pixels
// (colour c) are left after the highlight.
int DrawSelected(Scene& s, CQVDrwGeneral* o, COLORREF c)
{
    o->SetColor(c, FALSE);
    o->GDI_Draw(s.settings);
    o->Highlight(TRUE, FALSE);
    o->GDI_Draw(s.settings);
    s.dc.Flush();
    return s.Count(c);
}

} // namespace

TEST(HighlightRendering, SelectedObjectsShowDottedOverTheirOwnColour)
{
    Scene s(160, 100);
    // The overlay DC of the view: background colour as the DC's, opaque mode.
    s.dc.SetBkColor(RGB(255, 255, 255));
    s.dc.SetBkMode(OPAQUE);

    std::unique_ptr<CQVLine> line(new CQVLine);
    line->FromPoint(10, 80);
    line->ToPoint(70, 60);
    std::unique_ptr<CQVCircle> circle(new CQVCircle);
    circle->SetCenter(P(115, 60));
    circle->SetRadius(25);
    std::unique_ptr<CQVPolyLine> poly(new CQVPolyLine);
    for (const QVPoint2<double>& p : {P(10, 10), P(60, 40), P(110, 10), P(150, 30)})
        poly->AddPoint(p);

    struct Case
    {
        CQVDrwGeneral* object;
        COLORREF colour;
        const char* name;
    };
    const Case cases[] = {{line.get(), RGB(255, 0, 0), "line"},
                          {circle.get(), RGB(0, 128, 0), "circle"},
                          {poly.get(), RGB(128, 0, 128), "polyline"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Dotted: a good share of the outline keeps its colour, and the
        // background dots cover another share of it.
        EXPECT_GT(DrawSelected(s, c.object, c.colour), 20);
    }
    EXPECT_PICTURE(s.img, "selected_objects");
}
