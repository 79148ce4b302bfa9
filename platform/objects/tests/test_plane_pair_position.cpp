// The plane, the line pair and the point: archives against hand-written
// fixtures, damaged records, the plane's polygon assembly and hit test, the
// point's markers, and pictures both ways (OpenGL pass and GDI overlay).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "QVArc.h"
#include "QVDrawSetting.h"
#include "QVLine.h"
#include "QVLinePair.h"
#include "QVPlane.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_gdi.h"
#include "fw_gl.h"
#include "qv_fixture.h"

namespace
{
using P = QVPoint2<double>;

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);

CQVLine* Line(double x0, double y0, double x1, double y1)
{
    CQVLine* l = new CQVLine;
    l->FromPoint(x0, y0);
    l->ToPoint(x1, y1);
    return l;
}

// Owns the curves of a plane made in a test.
struct Curves
{
    std::vector<std::unique_ptr<CQVDrwGeneral>> all;
    CQVDrwGeneral* Add(CQVDrwGeneral* c)
    {
        all.emplace_back(c);
        return c;
    }
};

// The ring of a square given as four lines in the order and direction of
// the row's mask (bit k set: side k reversed), starting at side `first`.
void AddSquare(Curves& owner, CQVDrwList& list, double x0, double y0, double x1, double y1, int reversed,
               int first)
{
    const P c[4] = {P(x0, y0), P(x1, y0), P(x1, y1), P(x0, y1)};
    for (int i = 0; i < 4; ++i)
    {
        const int k = (first + i) % 4;
        const P a = c[k], b = c[(k + 1) % 4];
        list.AddTail(owner.Add((reversed >> k) & 1 ? Line(b.x, b.y, a.x, a.y) : Line(a.x, a.y, b.x, b.y)));
    }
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
    // The colour at world (x, y), the pixel whose centre it is.
    COLORREF At(double x, double y) const { return img.GetPixel((int)x, 63 - (int)y); }
};

template <class F>
void RenderGL(Scene& s, F draw)
{
    HGLRC rc = wglCreateContext(s.dc.GetSafeHdc());
    ASSERT_NE(rc, nullptr) << FwGLError();
    ASSERT_TRUE(wglMakeCurrent(s.dc.GetSafeHdc(), rc));
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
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

// Loads through ReadObject; NULL when the archive raised its exception.
CObject* TryLoad(const std::vector<BYTE>& bytes, CRuntimeClass* cls)
{
    CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    try
    {
        return ar.ReadObject(cls);
    }
    catch (CArchiveException* e)
    {
        e->Delete();
        return nullptr;
    }
}

} // namespace

// ---------------------------------------------------------------- archives

TEST(PlanePairPositionArchive, StoringEqualsTheFixturesAndRoundTripsKeepThem)
{
    CQVPlane plane;
    for (int id : {5, 6, 7, 8})
        plane.GetOuterIDs().Add(id);
    for (int id : {9, 10, 11})
        plane.GetInnerIDs(0).Add(id);
    CQVLinePair pair;
    pair.SetIDs(3, 4);
    CQVPosition point;
    point.SetPos(P(1.5, -2.25));
    point.SetOption(3);

    struct Case
    {
        const CObject* object;
        const char* fixture;
        CRuntimeClass* cls;
    } cases[] = {
        {&plane, "plane_holed.hex", RUNTIME_CLASS(CQVPlane)},
        {&pair, "line_pair.hex", RUNTIME_CLASS(CQVLinePair)},
        {&point, "position.hex", RUNTIME_CLASS(CQVPosition)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        const std::vector<BYTE> fixture = qvtest::ReadFixture(c.fixture);
        EXPECT_EQ(qvtest::StoreObject(c.object), fixture);
        std::unique_ptr<CObject> loaded(qvtest::LoadObject(fixture, c.cls));
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(qvtest::StoreObject(loaded.get()), fixture);
    }
}

// Each record cut short raises the archive's exception; odd values load,
// and then every operation runs without a crash. Unknown ids are no object
// of the (missing) document: nothing is bound, drawn or hit.
TEST(PlanePairPositionArchive, DamagedRecordsLoadSafelyOrRaise)
{
    struct Case
    {
        std::string what;
        std::vector<BYTE> bytes;
        bool raises;
        CRuntimeClass* cls;
    };
    std::vector<Case> cases;
    const size_t base = qvtest::ReadFixture("base_record.hex").size();
    struct Fixture
    {
        const char* file;
        const char* cls;
        CRuntimeClass* rc;
    } fixtures[] = {{"plane_holed.hex", "CQVPlane", RUNTIME_CLASS(CQVPlane)},
                    {"line_pair.hex", "CQVLinePair", RUNTIME_CLASS(CQVLinePair)},
                    {"position.hex", "CQVPosition", RUNTIME_CLASS(CQVPosition)}};
    for (const Fixture& f : fixtures)
    {
        const std::vector<BYTE> good = qvtest::ReadFixture(f.file);
        const size_t tag = 6 + std::strlen(f.cls); // new-class tag, schema, name length, name
        for (size_t cut : {size_t(3), tag + 20, tag + base + 2, good.size() - 1})
            cases.push_back({std::string(f.file) + " cut at " + std::to_string(cut),
                             std::vector<BYTE>(good.begin(), good.begin() + (long)cut), true, f.rc});
        // the fill mode: the base record's last nine ints follow it
        const size_t fillAt = tag + base - 9 * 4;
        int stored = 0;
        std::memcpy(&stored, &good[fillAt], 4);
        EXPECT_EQ(stored, -2) << f.file;
        for (int mode : {100, -7})
        {
            std::vector<BYTE> odd = good;
            std::memcpy(&odd[fillAt], &mode, 4);
            cases.push_back({std::string(f.file) + " fill " + std::to_string(mode), odd, false, f.rc});
        }
    }
    // a plane count of 0xFFFF followed by a huge 32-bit count, and no ids
    {
        std::vector<BYTE> good = qvtest::ReadFixture("plane_holed.hex");
        std::vector<BYTE> huge(good.begin(), good.end() - (long)(2 + 16 + 2 + 12 + 18));
        huge.insert(huge.end(), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
        cases.push_back({"plane id count 2^31 - 1", huge, true, RUNTIME_CLASS(CQVPlane)});
    }

    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CObject* o = TryLoad(c.bytes, c.cls);
        EXPECT_EQ(o == nullptr, c.raises);
        if (o == nullptr)
            continue;
        auto* d = static_cast<CQVDrwGeneral*>(o);
        tagQVDRAWSETTING s;
        d->Regenerate(s);
        d->GetBoundingBox(s);
        EXPECT_FALSE(d->IsPointOn(s, P(0, 0)) && d->GetClassID() != 13);
        CQVPointArray pts;
        d->ConvertToPoints(pts, 0);
        CClientImage img(16, 16, kWhite);
        CImageDC dc(&img);
        s.pDC = &dc;
        d->GDI_Draw(s);
        d->Highlight(TRUE, FALSE);
        d->GDI_Draw(s);
        qvtest::StoreObject(d);
        std::unique_ptr<CQVDrwGeneral> copy(d->Copy());
        copy->Delete();
        delete o;
    }
}

// ---------------------------------------------------------------- plane geometry

// Four lines of a square in any order and direction make a ring of 4 points;
// two arcs make a region of positive area.
TEST(PlaneGeometry, BoundariesAssembleWhateverTheOrderAndDirection)
{
    struct Row
    {
        int reversed; // bit k: side k runs backwards
        int first;    // the side listed first
    } rows[] = {{0, 0}, {0xF, 0}, {0x5, 1}, {0xA, 2}, {0x1, 3}, {0x8, 3}, {0x6, 0}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(testing::Message() << "reversed " << r.reversed << " first " << r.first);
        Curves owner;
        CQVPlane plane;
        AddSquare(owner, plane.GetOuterBoundary(), 0, 0, 10, 10, r.reversed, r.first);
        CQVPointArray unused;
        plane.ConvertToPoints(unused, 0);
        EXPECT_EQ(plane.GetOuterPoints().GetSize(), 4);
        EXPECT_DOUBLE_EQ(std::fabs(plane.CalculateAreaOfPolygon(const_cast<CQVPointArray&>(plane.GetOuterPoints()))),
                         100.0);
    }

    Curves owner;
    CQVPlane lens;
    CQVArc* upper = static_cast<CQVArc*>(owner.Add(new CQVArc));
    upper->SetCenter(P(0, 0));
    upper->SetRadius(5);
    upper->SetStartAngle(0);
    upper->SetEndAngle(M_PI);
    CQVArc* lower = static_cast<CQVArc*>(owner.Add(new CQVArc));
    lower->SetCenter(P(0, 0));
    lower->SetRadius(5);
    lower->SetStartAngle(M_PI);
    lower->SetEndAngle(2 * M_PI);
    lens.GetOuterBoundary().AddTail(upper);
    lens.GetOuterBoundary().AddTail(lower);
    CQVPointArray unused;
    lens.ConvertToPoints(unused, 0);
    // a 128-gon inscribed in r = 5: 64 r^2 sin(2 pi / 128), just under 25 pi
    EXPECT_NEAR(lens.CalculateAreaOfPolygon(const_cast<CQVPointArray&>(lens.GetOuterPoints())),
                64 * 25 * std::sin(2 * M_PI / 128), 1e-9);
}

TEST(PlaneGeometry, AHoleIsNotPartOfThePlane)
{
    Curves owner;
    CQVPlane plane;
    AddSquare(owner, plane.GetOuterBoundary(), 0, 0, 30, 30, 0, 0);
    AddSquare(owner, plane.GetInnerBoundary(0), 10, 10, 20, 20, 0x3, 2);
    CQVPointArray unused;
    plane.ConvertToPoints(unused, 0);
    tagQVDRAWSETTING s;
    struct Row
    {
        P p;
        BOOL on;
    } rows[] = {{P(15, 15), 0}, {P(5, 5), 1}, {P(25, 15), 1}, {P(35, 15), 0}, {P(-1, -1), 0}};
    for (const Row& r : rows)
        EXPECT_EQ(plane.IsPointOn(s, r.p), r.on) << r.p.x << "," << r.p.y;
}

// ---------------------------------------------------------------- pictures

// A concave (L-shaped) filled polyline leaves its notch as background in
// both passes; a plane with a hole has its colour in the ring and the
// background in the hole (a plane fills in OpenGL only: its overlay is the
// highlight).
TEST(FilledShapesPicture, ConcaveOutlinesAndHolesBothWays)
{
    CQVPolyLine ell;
    // starting at a corner of the notch, so that a fan of the first vertex
    // would paint the notch
    for (P v : {P(56, 24), P(24, 24), P(24, 56), P(8, 56), P(8, 8), P(56, 8)})
        ell.AddPoint(v);
    ell.SetClosed(TRUE);
    ell.SetColor(kRed, FALSE);
    ell.SetFillMode(-1);

    Curves owner;
    CQVPlane plane;
    AddSquare(owner, plane.GetOuterBoundary(), 4, 4, 60, 60, 0, 0);
    AddSquare(owner, plane.GetInnerBoundary(0), 20, 20, 44, 44, 0x9, 1);
    plane.SetColor(kRed, FALSE);
    plane.SetFillMode(-1);

    struct Probe
    {
        P p;
        bool red;
    };
    const std::vector<Probe> ellProbes = {{P(16, 16), true}, {P(50, 16), true}, {P(16, 50), true},
                                          {P(30, 30), false}, {P(40, 40), false},
                                          {P(50, 50), false}, {P(2, 2), false}};
    const std::vector<Probe> planeProbes = {{P(12, 32), true}, {P(52, 32), true}, {P(32, 12), true},
                                            {P(32, 32), false}, {P(25, 25), false}, {P(1, 1), false}};
    for (int gl : {1, 0})
    {
        if (gl && !FwGLAvailable())
            continue;
        for (int which : {0, 1})
        {
            if (which && !gl)
                continue;
            SCOPED_TRACE(testing::Message() << (gl ? "GL" : "GDI") << (which ? " plane" : " polyline"));
            Scene s;
            CQVDrwGeneral* shape = which ? static_cast<CQVDrwGeneral*>(&plane) : &ell;
            if (gl)
                RenderGL(s, [&] { shape->Draw(s.settings); });
            else
            {
                shape->GDI_Draw(s.settings);
                s.dc.Flush();
            }
            for (const Probe& p : which ? planeProbes : ellProbes)
                EXPECT_EQ(s.At(p.p.x, p.p.y) == kRed, p.red) << p.p.x << "," << p.p.y;
        }
    }
}

// The highlighted plane's overlay is an XOR hatch: drawn twice it gives the
// image back byte for byte.
TEST(FilledShapesPicture, AHighlightedPlaneOverlayDrawnTwiceRestoresTheImage)
{
    Curves owner;
    CQVPlane plane;
    AddSquare(owner, plane.GetOuterBoundary(), 4, 4, 60, 60, 0, 0);
    AddSquare(owner, plane.GetInnerBoundary(0), 20, 20, 44, 44, 0, 0);
    CQVPointArray unused;
    plane.ConvertToPoints(unused, 0);
    plane.Highlight(TRUE, FALSE);
    Scene s;
    // a background of every shade, so that XOR is seen to be exact
    for (int y = 0; y < 64; ++y)
    {
        BYTE* row = s.img.Bits() + y * s.img.BytesPerLine();
        for (int x = 0; x < 64; ++x)
            row[4 * x] = (BYTE)(x * 4), row[4 * x + 1] = (BYTE)(y * 4), row[4 * x + 2] = (BYTE)((x ^ y) * 4);
    }
    CClientImage before(64, 64);
    before.CopyFrom(s.img);
    plane.GDI_Draw(s.settings);
    s.dc.Flush();
    int changed = 0;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            changed += s.img.GetPixel(x, y) != before.GetPixel(x, y);
    EXPECT_GT(changed, 50);
    plane.GDI_Draw(s.settings);
    s.dc.Flush();
    EXPECT_TRUE(s.img.SamePixels(before));
}

// ---------------------------------------------------------------- point markers

TEST(PositionMarkers, BoxHitAndSnapFollowTheStyle)
{
    const double size = CQVPosition::GetSize();
    CQVPosition::SetSize(10.0);
    tagQVDRAWSETTING s;
    s.SizeInfo.dPickSize = 0.5;
    s.SizeInfo.dApertureSize = 1.0;
    struct Row
    {
        int style;
        P pick;
        BOOL hit;
    } rows[] = {
        {0, P(4, 0), 1},   {0, P(0, -4.8), 1}, {0, P(4.5, 4.5), 0}, // the cross, not its square's corner
        {1, P(4.5, 4.5), 1}, {1, P(5.5, 0), 0},                     // the solid square
        {11, P(4.5, 4.5), 1}, {-1, P(-4.5, 4.5), 1}, {11, P(6, 0), 0}, // unknown styles: the box
    };
    for (const Row& r : rows)
    {
        CQVPosition p;
        p.SetOption(r.style);
        EXPECT_EQ(p.IsPointOn(s, r.pick), r.hit) << "style " << r.style << " at " << r.pick.x << "," << r.pick.y;
        const QVRect2<double>& box = p.GetBoundingBox(s);
        EXPECT_EQ(box.xmin, -5.0);
        EXPECT_EQ(box.ymax, 5.0);
    }
    CQVPosition p;
    P out;
    EXPECT_EQ(p.Snap(s, 0x01, P(0.2, 0), &out), -1.0);
    CQVPosition::SetSize(size);
}

// Unknown styles draw nothing either way; known ones ink around the point.
TEST(PositionMarkers, UnknownStylesDrawNothing)
{
    for (int style : {-1, 0, 1, 5, 10, 11})
    {
        Scene s;
        CQVPointUtility::GDI_Draw(&s.dc, style, 32, 32, 6);
        s.dc.Flush();
        int ink = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ink += s.img.GetPixel(x, y) != kWhite;
        EXPECT_EQ(ink > 0, style >= 0 && style <= 10) << "style " << style;
    }
}

// A plane without fill shows its outline and a "P" at the start of every
// outer curve, only where the mark lies inside the region (it is drawn
// under the stencil).
TEST(FilledShapesPicture, AnUnfilledPlaneMarksItsCurvesWithP)
{
    if (!FwGLAvailable())
        GTEST_SKIP() << FwGLError();
    Curves owner;
    CQVPlane plane;
    AddSquare(owner, plane.GetOuterBoundary(), 8, 8, 56, 56, 0, 0);
    plane.SetColor(kRed, FALSE);
    plane.SetThickness(3); // so that the outline's inner half is a whole pixel
    Scene s;
    RenderGL(s, [&] { plane.Draw(s.settings); });
    auto inked = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                n += s.At(x, y) == kRed;
        return n;
    };
    EXPECT_GT(inked(9, 9, 17, 22), 5);   // the P at the lower left corner, inside
    EXPECT_EQ(inked(20, 20, 44, 44), 0); // the middle stays empty
    EXPECT_GT(inked(8, 30, 9, 34), 3);   // the outline's inner half
    EXPECT_EQ(inked(6, 30, 7, 34), 0);   // and not its outer half
    EXPECT_EQ(inked(57, 57, 63, 63), 0); // the P at the upper right lies outside: hidden
}
