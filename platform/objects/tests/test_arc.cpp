// The arc: its stored record, the three-point construction, angles that run
// past 0 or were given unnormalised, trimming near its ends, mirroring a full
// arc, and the other geometric edge cases.
#include "curve_test_util.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>

#include "QVArc.h"
#include "QVLine.h"
#include "QVPolyLine.h"

using qvtest::FreeList;
using P = QVPoint2<double>;

namespace
{
const double kPi = 3.141592653589793;

std::unique_ptr<CQVArc> MakeArc(double cx, double cy, double r, double start, double end)
{
    auto a = std::make_unique<CQVArc>();
    a->SetCenter(P(cx, cy));
    a->SetRadius(r);
    a->SetStartAngle(start);
    a->SetEndAngle(end);
    return a;
}

CQVLine* NewLine(double x0, double y0, double x1, double y1)
{
    CQVLine* l = new CQVLine;
    l->FromPoint(x0, y0);
    l->ToPoint(x1, y1);
    return l;
}

double Sweep(double start, double end)
{
    double s = end - start;
    while (s < 0)
        s += 2 * kPi;
    return s;
}

// Distance of an angle in [0, 2pi) from 0 around the circle.
double AngleGap(double a) { return std::min(a, 2 * kPi - a); }

// Relative angle of p about c from start, in [0, 2pi).
double Relative(const P& c, const P& p, double start)
{
    double a = std::atan2(p.y - c.y, p.x - c.x) - start;
    while (a < 0)
        a += 2 * kPi;
    while (a >= 2 * kPi)
        a -= 2 * kPi;
    return a;
}
} // namespace

TEST(ArcArchive, StoresTheDocumentedRecordAndReadsItBack)
{
    auto a = MakeArc(10, 20, 5, 3 * kPi / 2, kPi / 2);
    a->SetColor(RGB(255, 0, 0), FALSE);
    a->SetName("圆弧1");
    a->SetLayerName("0");
    a->SetID(3);
    a->SetAddStage(0, 1);
    a->SetSegment(32);
    const std::vector<BYTE> fixture = qvtest::HexFixture("arc.hex");
    EXPECT_EQ(qvtest::Store(a.get()), fixture);
    std::unique_ptr<CObject> loaded(qvtest::Load(fixture));
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->GetRuntimeClass(), RUNTIME_CLASS(CQVArc));
    EXPECT_EQ(static_cast<CQVArc*>(loaded.get())->GetSegment(), 32);
    EXPECT_EQ(qvtest::Store(loaded.get()), fixture) << "loading then storing gives the same bytes";
}

// Whatever the order of three points on a circle, the arc joins the first
// and the last and its counter-clockwise sweep passes the second.
TEST(Arc, ThreePointsInAnyOrderGiveTheArcThroughTheMiddleOne)
{
    const P c(1, 2);
    const double r = 5;
    std::array<double, 3> angles = {0.3, 2.0, 4.4};
    std::sort(angles.begin(), angles.end());
    int orderings = 0;
    do
    {
        P p[3];
        for (int i = 0; i < 3; ++i)
            p[i] = P(c.x + r * std::cos(angles[i]), c.y + r * std::sin(angles[i]));
        P centre;
        double radius = 0, start = 0, end = 0;
        ASSERT_TRUE(CQVArc::PPPtoArc(p[0], p[1], p[2], centre, radius, start, end));
        EXPECT_NEAR(centre.x, c.x, 1e-9);
        EXPECT_NEAR(centre.y, c.y, 1e-9);
        EXPECT_NEAR(radius, r, 1e-9);
        EXPECT_GE(start, 0.0);
        EXPECT_LT(start, 2 * kPi);
        EXPECT_GE(end, 0.0);
        EXPECT_LT(end, 2 * kPi);
        // Counter-clockwise: from the first point to the last, or the other
        // way round when the three run clockwise.
        const bool forward = AngleGap(Relative(c, p[0], start)) < 1e-9;
        EXPECT_NEAR(AngleGap(Relative(c, p[forward ? 0 : 2], start)), 0.0, 1e-9);
        EXPECT_NEAR(AngleGap(Relative(c, p[forward ? 2 : 0], end)), 0.0, 1e-9);
        EXPECT_LT(Relative(c, p[1], start), Sweep(start, end)) << "the sweep passes the middle point";
        ++orderings;
    } while (std::next_permutation(angles.begin(), angles.end()));
    EXPECT_EQ(orderings, 6);

    P centre(7, 7);
    double radius = 9, start = 9, end = 9;
    EXPECT_FALSE(CQVArc::PPPtoArc(P(0, 0), P(1, 1), P(3, 3), centre, radius, start, end));
    EXPECT_EQ(centre.x, 7.0) << "the outputs keep their values";
    EXPECT_EQ(radius, 9.0);
    EXPECT_EQ(start, 9.0);
}

// Angles as given (past 0, negative, 2pi as a start): the box is that of the
// points of the sweep, and the hit test accepts every part of it.
TEST(Arc, BoxAndHitFollowTheSweepWhateverFormTheAnglesHave)
{
    const struct
    {
        double start, end;
    } cases[] = {{3 * kPi / 2, kPi / 2}, {-kPi / 2, kPi / 2}, {0, 2 * kPi}, {2 * kPi, kPi / 2}};
    const double cx = 3, cy = -4, r = 5;
    tagQVDRAWSETTING ds;
    ds.SizeInfo.dPickSize = 0.01;
    for (const auto& k : cases)
    {
        auto a = MakeArc(cx, cy, r, k.start, k.end);
        const QVRect2<double> box = a->GetBoundingBox(ds);
        const double sweep = k.end - k.start == 2 * kPi ? 2 * kPi : Sweep(k.start, k.end);
        const int n = 1000;
        QVRect2<double> sampled(1e300, 1e300, -1e300, -1e300);
        for (int i = 0; i <= n; ++i)
        {
            const double t = k.start + sweep * i / n;
            const P q(cx + r * std::cos(t), cy + r * std::sin(t));
            sampled = sampled.UnionWith(QVRect2<double>(q.x, q.y, q.x, q.y));
            if (i % 50 == 25) {
                EXPECT_TRUE(a->IsPointOn(ds, q)) << k.start << " " << k.end << " at " << t;
            }
        }
        // Samples miss an extreme point by at most r (1 - cos(step / 2)).
        const double slack = r * (1 - std::cos(sweep / n / 2)) + 1e-9;
        EXPECT_NEAR(box.xmin, sampled.xmin, slack) << k.start << " " << k.end;
        EXPECT_NEAR(box.ymin, sampled.ymin, slack) << k.start << " " << k.end;
        EXPECT_NEAR(box.xmax, sampled.xmax, slack) << k.start << " " << k.end;
        EXPECT_NEAR(box.ymax, sampled.ymax, slack) << k.start << " " << k.end;
        if (sweep < 2 * kPi)
        {
            const double outside = k.end + (2 * kPi - sweep) / 2;
            EXPECT_FALSE(a->IsPointOn(ds, P(cx + r * std::cos(outside), cy + r * std::sin(outside))));
        }
    }
}

TEST(Arc, PointsAlongTheArcAppendOneMoreThanTheChordCount)
{
    auto a = MakeArc(0, 0, 1, 0, kPi / 2);
    CQVPointArray points;
    P first(99, 99);
    points.Add(first);
    EXPECT_EQ(a->ConvertToPoints(points, 0), 64);
    EXPECT_EQ(points.GetSize(), 1 + 65) << "appended";
    EXPECT_NEAR(points[65].y, 1.0, 1e-9) << "ends at the end point";
    CQVPointArray two;
    EXPECT_EQ(a->ConvertToPoints(two, 2), 1);
    EXPECT_EQ(two.GetSize(), 2);
}

TEST(Arc, MirrorOffsetAndDivideEdgeCases)
{
    // A full arc has equal end points: it still moves, and stays full.
    auto full = MakeArc(0, 0, 2, 0, 2 * kPi);
    std::unique_ptr<CQVDrwGeneral> m(full->Mirror(P(5, -1), P(5, 1)));
    const CQVArc* fm = static_cast<const CQVArc*>(m.get());
    EXPECT_NEAR(fm->GetCenter().x, 10, 1e-12);
    EXPECT_EQ(fm->GetStartAngle(), 0.0);
    EXPECT_EQ(fm->GetEndAngle(), 2 * kPi);
    // A quarter about the y axis: start' = pi - end, end' = pi - start.
    auto quarter = MakeArc(3, 0, 1, 0, kPi / 2);
    std::unique_ptr<CQVDrwGeneral> mq(quarter->Mirror(P(0, -1), P(0, 1)));
    const CQVArc* q = static_cast<const CQVArc*>(mq.get());
    EXPECT_NEAR(q->GetCenter().x, -3, 1e-12);
    EXPECT_NEAR(q->GetStartAngle(), kPi / 2, 1e-9);
    EXPECT_NEAR(q->GetEndAngle(), kPi, 1e-9);
    EXPECT_EQ(quarter->GetCenter().x, 3.0) << "the source stays";

    std::unique_ptr<CQVDrwGeneral> through(quarter->Offset(-1.0, P(3, 4)));
    EXPECT_NEAR(static_cast<CQVArc*>(through.get())->GetRadius(), 4.0, 1e-12) << "through (3, 4)";
    EXPECT_EQ(quarter->Offset(2.0, P(3.1, 0)), nullptr) << "inward further than the radius";

    CQVDrwList* lines = quarter->Divide(4);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->GetCount(), 4);
    POSITION pos = lines->GetHeadPosition();
    while (pos)
    {
        const CQVLine* l = static_cast<const CQVLine*>(lines->GetNext(pos));
        for (const P& e : {l->FromPoint(), l->ToPoint()})
            EXPECT_NEAR(std::hypot(e.x - 3, e.y), 1.0, 1e-12) << "chord ends lie on the arc";
    }
    FreeList(lines);
    EXPECT_TRUE(quarter->IsDeleted());
    auto alive = MakeArc(0, 0, 1, 0, 1);
    EXPECT_EQ(alive->Divide(0), nullptr);
    EXPECT_FALSE(alive->IsDeleted());
}

// The upper half circle of radius 10 cut near its ends: cuts within the
// tolerance of an end count as that end, so no sliver and no copy of the
// trimmed part remain.
TEST(ArcTrim, CutsAtOrNearTheEndsLeaveNoSliver)
{
    const double e = 1e-12;
    struct Case
    {
        const char* what;
        std::array<double, 4> cutter;
        P pick;
        bool trimmed;
        double start, end;
    } cases[] = {
        {"through the start and the top; pick before the cut", {10, 0, 0, 10}, P(9, 4), true, kPi / 2, kPi},
        {"1e-12 inside the start", {10, e, 0, 10 + e}, P(9, 4), true, kPi / 2, kPi},
        {"1e-12 outside the start", {10, -e, 0, 10 - e}, P(9, 4), true, kPi / 2, kPi},
        {"through the start only", {10, 0, 20, -10}, P(0, 10), false, 0, 0},
        {"1e-12 inside the end only", {-10, e, -20, -10}, P(0, 10), false, 0, 0},
        {"1e-12 outside the end only", {-10, -e, -20, -10}, P(0, 10), false, 0, 0},
        {"through both ends", {-20, 0, 20, 0}, P(0, 10), false, 0, 0},
        {"a cut in the middle, pick after it", {0, -20, 0, 20}, P(-9, 4), true, 0, kPi / 2},
    };
    for (const Case& k : cases)
    {
        auto arc = MakeArc(0, 0, 10, 0, kPi);
        CQVDrwList cutters;
        cutters.AddTail(NewLine(k.cutter[0], k.cutter[1], k.cutter[2], k.cutter[3]));
        CQVDrwList* pieces = arc->Trim(&cutters, k.pick, tagQVDRAWSETTING());
        if (!k.trimmed)
        {
            EXPECT_EQ(pieces, nullptr) << k.what;
            EXPECT_FALSE(arc->IsDeleted()) << k.what;
        }
        else
        {
            ASSERT_NE(pieces, nullptr) << k.what;
            ASSERT_EQ(pieces->GetCount(), 1) << k.what << ": no sliver, no duplicate";
            const CQVArc* piece = static_cast<const CQVArc*>(pieces->GetHead());
            EXPECT_NEAR(piece->GetStartAngle(), k.start, 1e-9) << k.what;
            EXPECT_NEAR(piece->GetEndAngle(), k.end, 1e-9) << k.what;
            EXPECT_TRUE(arc->IsDeleted());
        }
        FreeList(pieces);
        while (!cutters.IsEmpty())
            delete cutters.RemoveHead();
    }
}

TEST(ArcArchive, DamagedRecordsRaiseOrLoadAndStaySafeToUse)
{
    const std::vector<BYTE> fixture = qvtest::HexFixture("arc.hex");
    const size_t own = fixture.size() - 44;
    for (size_t cut : {size_t(3), size_t(30), own, own + 20, fixture.size() - 1})
    {
        std::vector<BYTE> part(fixture.begin(), fixture.begin() + (long)cut);
        EXPECT_EQ(qvtest::Load(part), nullptr) << "cut at " << cut;
    }
    // Segment counts no drawing can use draw with 64 chords; fill modes past
    // the pattern table draw solid, below -2 draw no fill in GL. Stored
    // values stay as they are.
    const struct
    {
        LONG segments;
        int fill;
        bool filled;
    } cases[] = {{0, -2, false}, {-1, -2, false}, {0x7FFFFFFF, -2, false}, {32, 100, true}, {32, -7, false}};
    for (const auto& k : cases)
    {
        std::vector<BYTE> bytes(fixture);
        memcpy(&bytes[bytes.size() - 4], &k.segments, 4);
        std::unique_ptr<CObject> o(qvtest::Load(bytes));
        ASSERT_NE(o, nullptr);
        CQVArc* a = static_cast<CQVArc*>(o.get());
        EXPECT_EQ(a->GetSegment(), k.segments);
        a->SetCenter(P(20, 20));
        a->SetRadius(10);
        a->SetStartAngle(0);
        a->SetEndAngle(kPi / 2);
        a->SetFillMode(k.fill);
        qvtest::Scene s(40, 40);
        s.GL([&] { a->Draw(s.settings); });
        const double c = std::cos(kPi / 4);
        EXPECT_TRUE(s.Near(20 + 10 * c, 20 + 10 * c, RGB(255, 0, 0))) << k.segments << " " << k.fill;
        EXPECT_EQ(s.At(20 + 9 * c, 20 + 9 * c) == RGB(255, 0, 0), k.filled) << k.segments << " " << k.fill;
        EXPECT_EQ(s.At(15, 15), RGB(255, 255, 255)) << "nothing in the other quadrants";
        a->GDI_Draw(s.settings);
        EXPECT_EQ(qvtest::Store(a).size(), fixture.size());
        EXPECT_EQ(a->GetFillMode(), k.fill);
    }
}

// Both ways: a quarter from 0 to pi/2 inks only the upper-right quadrant,
// a full arc a whole ring.
TEST(ArcRendering, AQuarterInksOneQuadrantAndAFullArcARing)
{
    for (int gdi = 0; gdi < 2; ++gdi)
        for (double end : {kPi / 2, 2 * kPi})
        {
            qvtest::Scene s(40, 40);
            auto a = MakeArc(20, 20, 10, 0, end);
            a->SetColor(RGB(255, 0, 0), FALSE);
            if (gdi)
                a->GDI_Draw(s.settings);
            else
                s.GL([&] { a->Draw(s.settings); });
            int quadrants[4] = {0, 0, 0, 0}; // image rows run down: world y = 39 - row
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    if (s.img.GetPixel(x, y) != RGB(255, 255, 255))
                    {
                        const double wx = x + 0.5 - 20, wy = 39 - y + 0.5 - 20;
                        if (std::fabs(wx) < 1.5 || std::fabs(wy) < 1.5)
                            continue; // the axes, where the ends fall on either side
                        quadrants[(wx > 0 ? 0 : 1) + (wy > 0 ? 0 : 2)]++;
                    }
            SCOPED_TRACE(gdi ? "GDI" : "GL");
            EXPECT_GT(quadrants[0], 5);
            if (end < kPi)
                EXPECT_EQ(quadrants[1] + quadrants[2] + quadrants[3], 0);
            else
                for (int q = 1; q < 4; ++q)
                    EXPECT_GT(quadrants[q], 5) << q;
        }
}

// A cutter that answers through its own IntersectWith (a polyline) is held to
// the same rules: a cut a hair outside the start is no cut at all.
TEST(ArcTrim, CuttersAnsweringThemselvesAreFilteredAlike)
{
    const double e = 1e-12;
    for (double dy : {e, -e, 0.0})
    {
        SCOPED_TRACE(dy);
        auto arc = MakeArc(0, 0, 10, 0, kPi);
        CQVPolyLine* cutter = new CQVPolyLine;
        cutter->AddPoint(P(10, dy));
        cutter->AddPoint(P(0, 10 + dy));
        cutter->AddPoint(P(-5, 20));
        CQVDrwList cutters;
        cutters.AddTail(cutter);
        CQVDrwList* pieces = arc->Trim(&cutters, P(9, 4), tagQVDRAWSETTING());
        ASSERT_NE(pieces, nullptr);
        ASSERT_EQ(pieces->GetCount(), 1) << "no sliver, no duplicate";
        const CQVArc* piece = static_cast<const CQVArc*>(pieces->GetHead());
        EXPECT_NEAR(piece->GetStartAngle(), kPi / 2, 1e-9);
        EXPECT_NEAR(piece->GetEndAngle(), kPi, 1e-9);
        FreeList(pieces);
        delete cutters.RemoveHead();
    }
}
