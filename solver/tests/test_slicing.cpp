// Slicing of the sliding mass and the slice loads and water: rejected
// surfaces, degenerate geometry that must not give NaN or read out of
// bounds, and loads and water that must not depend on the facing.
#include "SolverConstants.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace soltest;

namespace {

// An interface whose model is read from m, with its slices allocated.
struct Sliced
{
    Interface i;
    explicit Sliced(const Model& m, const std::string& tail = "9\n")
    {
        i.Read(m.Sections1to5() + tail);
        EXPECT_TRUE(i.Model().AllocSlices());
    }
    CQVStabilityModel& M() { return i.Model(); }
    StabilitySlice& S(int k) { return i.Model().m_pSlices[k]; }
};

// Flat ground y = 0 from x = 0 to 20, a bowl (2,0)-(10,-4)-(18,0), 8 slices
// of width 2 with centres 3, 5, ..., 17.
Model FlatGround()
{
    Model m = Ground({{0.0, 0.0}, {20.0, 0.0}}, {20.0, 10.0, 30.0}, 8);
    m.method = 3;
    return m;
}
const std::vector<QVSolverPoint> kBowl = {{2.0, 0.0}, {10.0, -4.0}, {18.0, 0.0}};

}  // namespace

// --- ground distances and circles -----------------------------------------

TEST(Slicing, GroundDistanceAtTheEnds)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Sliced s(m);
    const double L = s.M().GetOutlineLength();
    QVSolverPoint p;
    EXPECT_EQ(s.M().PointAtGroundDistance(-1.0, p), 0);
    EXPECT_EQ(p.x, -20.0);
    // Exactly the length: the end point of the last segment, with that
    // segment's index (never the number of segments).
    EXPECT_EQ(s.M().PointAtGroundDistance(L, p), 2);
    EXPECT_NEAR(p.x, 50.0, 1e-12);
    EXPECT_EQ(s.M().PointAtGroundDistance(L * (1 + 1e-15), p), 2);
    EXPECT_EQ(s.M().PointAtGroundDistance(25.0, p), 1);
    EXPECT_NEAR(p.x, 2.0 * 5.0 / std::sqrt(5.0), 1e-12);
    // A larger one is rejected by the slicing before any point is computed.
    EXPECT_EQ(s.M().DivideArcSlices(10.0, L + 1e-9, 30.0), 0);
}

TEST(Slicing, ZeroLengthOutlineSegmentsAreSkipped)
{
    // A repeated outline point holds no ground distance (no 0/0).
    Model m;
    m.outline = {{0, 10}, {10, 10}, {10, 10}, {20, 0}, {40, 0}};
    m.soils.assign(4, {20.0, 10.0, 30.0});
    Sliced s(m);
    QVSolverPoint p;
    for (double d : {9.999, 10.0, 10.0001, 15.0}) {
        const int k = s.M().PointAtGroundDistance(d, p);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << d;
        EXPECT_NE(k, 1) << "the empty segment holds no point";
    }
}

TEST(Slicing, CircleRejections)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Sliced s(m);
    CQVStabilityModel& M = s.M();
    EXPECT_EQ(M.DivideArcSlices(-0.1, 40.0, 25.0), 0);
    EXPECT_EQ(M.DivideArcSlices(30.0, 20.0, 25.0), 0);
    EXPECT_EQ(M.DivideArcSlices(20.0, 20.0, 25.0), 0);  // passes s1 <= s2, not entry < exit
    EXPECT_EQ(M.DivideArcSlices(15.0, 47.3607, 25.0), 1);
    EXPECT_EQ(M.DivideArcSlices(15.0, 47.3607, 10.0), 0);  // chord longer than the diameter
    EXPECT_EQ(M.DivideArcSlices(15.0, 47.3607, std::nan("")), 0);
}

TEST(Slicing, RadiusOfHalfTheChord)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Sliced s(m);
    CQVStabilityModel& M = s.M();
    const QVSolverPoint a{0.0, 0.0}, b{10.0, 0.0};
    EXPECT_TRUE(M.CheckArcChord(a, b, 5.0));
    EXPECT_FALSE(M.CheckArcChord(a, b, 5.0 - 1e-12));
    // At the chord limit the centre is never NaN, whatever the rounding.
    for (int k = 1; k < 200; ++k) {
        const QVSolverPoint p{0.1 * k, 0.37 * k}, q{0.1 * k + 3.3 + 0.01 * k, 0.05 * k};
        const double r = std::hypot(q.x - p.x, q.y - p.y) / 2.0;
        const QVSolverPoint c = M.CircleCentre(p, q, r);
        EXPECT_TRUE(std::isfinite(c.x) && std::isfinite(c.y)) << k;
    }
    const QVSolverPoint c = M.CircleCentre(a, b, 5.0);
    EXPECT_DOUBLE_EQ(c.x, 5.0);
    EXPECT_DOUBLE_EQ(c.y, 0.0);
    // The centre with the larger y.
    const QVSolverPoint c2 = M.CircleCentre({0, 0}, {6, 2}, 5.0);
    EXPECT_NEAR(std::hypot(c2.x, c2.y), 5.0, 1e-9);
    EXPECT_GT(c2.y, 1.0);
}

TEST(Slicing, OutlineVertexJustOutsideTheCircle)
{
    // Entry (0,10) and exit (20,10) on a V valley whose bottom (10,0) lies on
    // the circle about (10,10) of radius 10: moved out by 1e-11 it is
    // accepted, by 1e-9 it rejects the circle.
    for (const auto& [shift, accepted] : {std::pair{1e-11, 1}, std::pair{1e-9, 0}}) {
        Model m;
        m.outline = {{-10, 10}, {0, 10}, {10, -shift}, {20, 10}, {30, 10}};
        m.soils.assign(4, {20.0, 10.0, 30.0});
        m.slices = 4;
        Sliced s(m);
        const double s2 = s.M().GetOutlineLength() - 10.0;
        EXPECT_EQ(s.M().DivideArcSlices(10.0, s2, 10.0), accepted) << shift;
    }
}

TEST(Slicing, ZeroHeightSliceHasNoStrengthButItsLoadAndArms)
{
    // The same valley, 3 slices: the middle one's centre line meets the arc
    // at the valley bottom, so the slice has zero height.
    Model m;
    m.outline = {{-10, 10}, {0, 10}, {10, 0}, {20, 10}, {30, 10}};
    m.soils.assign(4, {20.0, 10.0, 30.0});
    m.slices = 3;
    m.seismic = 0.2;
    m.pointLoads = {{10.0, 0.0, 1, 60.0}};  // 60 downward on the middle slice
    Sliced s(m);
    const double s2 = s.M().GetOutlineLength() - 10.0;
    ASSERT_EQ(s.M().DivideArcSlices(10.0, s2, 10.0), 1);
    const StabilitySlice& z = s.S(1);
    EXPECT_NEAR(z.m_LayerTop[0], z.m_dBaseY, 1e-10);
    EXPECT_EQ(z.m_dBaseC, 0.0);
    EXPECT_EQ(z.m_dBaseTanPhi, 0.0);
    EXPECT_NEAR(z.m_dWeight, 60.0, 1e-9);             // its load only
    EXPECT_NEAR(z.m_dSeismicF, 0.2 * 60.0, 1e-9);     // K·W
    EXPECT_NEAR(z.m_dLoadArm, 10.0 - z.m_LayerTop[0], 1e-9);  // cy − top
    EXPECT_NEAR(z.m_dSeismicArm, 10.0 - z.m_LayerTop[0], 1e-9);
    // Slices are reset per surface: a second, different circle leaves no
    // trace of the first in the zero-height slice.
    ASSERT_EQ(s.M().DivideArcSlices(2.0, 10.0 + std::sqrt(50.0), 10.0), 1);
    EXPECT_EQ(s.S(1).m_dBaseC, 10.0);
    ASSERT_EQ(s.M().DivideArcSlices(10.0, s2, 10.0), 1);
    EXPECT_EQ(s.S(1).m_dBaseC, 0.0);
    EXPECT_EQ(s.S(1).m_dBaseTanPhi, 0.0);
}

TEST(Slicing, NoWaterMeansNoPorePressure)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    Sliced s(m);
    ASSERT_EQ(s.M().DivideArcSlices(15.0, 47.3607, 25.0), 1);
    for (const StabilitySlice& sl : s.M().m_pSlices) {
        EXPECT_EQ(sl.m_dWaterY, qvsolver::kNoWater);
        EXPECT_EQ(sl.m_dPoreU, 0.0);
        EXPECT_EQ(sl.m_dSeepageF, 0.0);
    }
}

TEST(Slicing, SoilLineEndingJustShortOfTheCentreLine)
{
    // An inner line ending 1e-12 short of the centre line x = 3 (product of
    // the end distances below 1e-10): in the circle's column, not in the
    // polyline's (tolerance 0).
    Model m = FlatGround();
    m.inner = {{-5.0, -1.0, 3.0 - 1e-12, -1.0, {22.0, 5.0, 20.0}}};
    {
        Sliced s(m);
        ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
        EXPECT_EQ(s.S(0).m_LayerTop.size(), 1u);
    }
    {
        // The circle through (2,0) and (18,0) of radius 10; slice 0 centre at 3.
        Sliced s(m);
        ASSERT_EQ(s.M().DivideArcSlices(2.0, 18.0, 10.0), 1);
        EXPECT_EQ(s.S(0).m_LayerTop.size(), 2u);
    }
}

TEST(Slicing, PolylineRejections)
{
    Model m = FlatGround();
    Sliced s(m);
    CQVStabilityModel& M = s.M();
    EXPECT_EQ(M.DividePLineSlices(kBowl), 1);
    // First segment rises, the next falls: not bowl-shaped.
    EXPECT_EQ(M.DividePLineSlices({{2, -4}, {10, -1}, {18, -4}}), 0);
    // A backward step in x.
    EXPECT_EQ(M.DividePLineSlices({{2, 0}, {10, -4}, {9, -4.5}, {18, 0}}), 0);
    // Above the ground at a centre line.
    EXPECT_EQ(M.DividePLineSlices({{2, 0.5}, {10, 0.2}, {18, 0.5}}), 0);
    // Fewer than two vertices, or no width.
    EXPECT_EQ(M.DividePLineSlices({}), 0);
    EXPECT_EQ(M.DividePLineSlices({{5, 0}}), 0);
    EXPECT_EQ(M.DividePLineSlices({{5, 0}, {5, -3}, {5, -4}}), 0);
    // Ends beyond the outline's x range.
    EXPECT_EQ(M.DividePLineSlices({{-5, 0}, {10, -4}, {25, 0}}), 0);
    // A zero-length segment rejects; vertical segments have ±π/2.
    EXPECT_FALSE(M.CheckPLineShape({{2, 0}, {6, -2}, {6, -2}, {18, 0}}));
    EXPECT_TRUE(M.CheckPLineShape({{2, 0}, {2, -3}, {10, -4}, {18, -4}, {18, 0}}));
    EXPECT_FALSE(M.CheckPLineShape({{2, 0}, {10, -4}, {10, -2}, {10, -5}}));
    EXPECT_EQ(M.DividePLineSlices({{2, 0}, {2, -3}, {10, -4}, {18, -4}, {18, 0}}), 1);
}

TEST(Slicing, FacingFlipsSinesAndTangentsOnly)
{
    Model m = FlatGround();
    Sliced a(m);
    m.facing = 1;
    Sliced b(m);
    ASSERT_EQ(a.M().DividePLineSlices(kBowl), 1);
    ASSERT_EQ(b.M().DividePLineSlices(kBowl), 1);
    for (int k = 0; k < 8; ++k) {
        EXPECT_DOUBLE_EQ(a.S(k).m_dSinA, -b.S(k).m_dSinA);
        EXPECT_DOUBLE_EQ(a.S(k).m_dTanA, -b.S(k).m_dTanA);
        EXPECT_DOUBLE_EQ(a.S(k).m_dCosA, b.S(k).m_dCosA);
        EXPECT_DOUBLE_EQ(a.S(k).m_dBaseLength, b.S(k).m_dBaseLength);
    }
    // Facing 0 slides towards +x: the left half of the bowl descends.
    EXPECT_GT(a.S(0).m_dSinA, 0.0);
    // Any facing other than 0 counts as 1.
    m.facing = 5;
    Sliced c(m);
    ASSERT_EQ(c.M().DividePLineSlices(kBowl), 1);
    EXPECT_DOUBLE_EQ(c.S(0).m_dSinA, b.S(0).m_dSinA);
}

TEST(Slicing, VerticalSegmentsOnCentreLinesAndBoundaries)
{
    // A vertical first outline segment at the entry x, and a vertical
    // inner soil line exactly on a centre line, give no NaN.
    Model m;
    m.outline = {{0, 0}, {0, 10}, {40, 10}};
    m.soils = {{20, 10, 30}, {20, 10, 30}};
    m.inner = {{5.0, 8.0, 5.0, -5.0, {22, 5, 20}}};
    m.slices = 2;  // the entry is at x = 0, centre of slice 0 at x = 5
    m.method = 0;
    Sliced s(m);
    // Entry (0, 5) on the vertical face, exit (20, 10).
    ASSERT_EQ(s.M().DivideArcSlices(5.0, 30.0, 20.0), 1);
    EXPECT_EQ(s.M().m_pGroundY[0], 10.0);
    for (double y : s.M().m_pGroundY)
        EXPECT_TRUE(std::isfinite(y));
    EXPECT_EQ(s.S(0).m_LayerTop.size(), 1u);
    const double F = s.M().ArcSafetyFactor(5.0, 30.0, 20.0);
    EXPECT_TRUE(std::isfinite(F));
}

// --- loads -----------------------------------------------------------------

TEST(SliceLoads, UniformStripLoad)
{
    for (double p2 : {10.0, 10.0005}) {
        Model m = FlatGround();
        m.strips = {{4.0, 0.0, 12.0, 0.0, 0, 10.0, p2, 0.0, 0.0}};
        Sliced s(m);
        ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
        for (int k : {1, 2, 3, 4})  // centres 5, 7, 9, 11
            EXPECT_DOUBLE_EQ(s.S(k).m_dLoadQ, 10.0) << p2;
        EXPECT_DOUBLE_EQ(s.S(0).m_dLoadQ, 0.0);
        EXPECT_DOUBLE_EQ(s.S(5).m_dLoadQ, 0.0);
    }
    // A varying one is interpolated along the stretch.
    Model m = FlatGround();
    m.strips = {{4.0, 0.0, 12.0, 0.0, 0, 10.0, 30.0, 0.0, 0.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_DOUBLE_EQ(s.S(1).m_dLoadQ, 10.0 + 20.0 * 1.0 / 8.0);  // centre 5
}

TEST(SliceLoads, StripLoadDrawnRightToLeftLiftsTheSlice)
{
    Model m = FlatGround();
    m.strips = {{12.0, 0.0, 4.0, 0.0, 0, 10.0, 10.0, 0.0, 0.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_NEAR(s.S(2).m_dLoadQ, -10.0, 1e-12);
    EXPECT_NEAR(s.S(2).m_dLoadH, 0.0, 1e-9);
}

TEST(SliceLoads, CentreLineThroughTheEndOfAStretchTakesIt)
{
    Model m = FlatGround();
    m.strips = {{5.0, 0.0, 9.0, 0.0, 1, 0.0, 0.0, -4.0, -4.0}};  // kind 1: 4 down
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_DOUBLE_EQ(s.S(1).m_dLoadQ, 4.0);  // centre 5, the stretch's start
    EXPECT_DOUBLE_EQ(s.S(3).m_dLoadQ, 4.0);  // centre 9, its end
    EXPECT_DOUBLE_EQ(s.S(4).m_dLoadQ, 0.0);
}

TEST(SliceLoads, FlatGroundTractionAndFacing)
{
    // On flat ground a kind-0 pressure has no horizontal part; its traction
    // gives s·t·b; with facing 1 the sign flips.
    for (int facing : {0, 1}) {
        Model m = FlatGround();
        m.facing = facing;
        m.strips = {{4.0, 0.0, 12.0, 0.0, 0, 10.0, 10.0, 3.0, 3.0},
                    {12.0, 0.0, 16.0, 0.0, 1, 5.0, 5.0, 0.0, 0.0}};
        Sliced s(m);
        ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
        const double sense = facing == 0 ? 1.0 : -1.0;
        EXPECT_NEAR(s.S(2).m_dLoadH, sense * 3.0 * 2.0, 1e-12);
        // Kind 1 acts on the ground rise dY, zero on flat ground.
        EXPECT_NEAR(s.S(6).m_dLoadH, 0.0, 1e-12);
    }
}

TEST(SliceLoads, InclinedStripLoadIsResolvedAlongItsStretch)
{
    // Ground rising from (0,0) to (20,10); a stretch drawn up the slope
    // with p normal (to its right: into the ground) and t along it. Over a
    // slice of width b the stretch's part has length ds = b / cos θ.
    Model m;
    m.outline = {{0.0, 0.0}, {20.0, 10.0}};
    m.soils = {{20.0, 10.0, 30.0}};
    m.slices = 8;
    m.strips = {{4.0, 2.0, 16.0, 8.0, 0, 12.0, 12.0, 3.0, 3.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices({{2.0, 1.0}, {10.0, -4.0}, {18.0, 9.0}}), 1);
    const double th = std::atan2(6.0, 12.0), b = 2.0, ds = b / std::cos(th);
    const double down = (12.0 * std::cos(th) - 3.0 * std::sin(th)) * ds;
    const double plusX = (12.0 * std::sin(th) + 3.0 * std::cos(th)) * ds;
    for (int k : {1, 2, 3, 4, 5}) {  // centres 5 ... 13
        EXPECT_NEAR(s.S(k).m_dLoadQ * b, down, 1e-9);
        EXPECT_NEAR(s.S(k).m_dLoadH, plusX, 1e-9);
    }
    // A flat stretch drawn towards +x gives Q += p, H += s·t·b (checked in
    // FlatGroundTractionAndFacing).
}

TEST(SliceLoads, PointLoads)
{
    for (int facing : {0, 1}) {
        Model m = FlatGround();
        m.facing = facing;
        m.pointLoads = {{5.5, 0.0, 0, 8.0}, {7.5, 0.0, 1, 8.0}, {9.5, 0.0, 2, 8.0},
                        {11.5, 0.0, 3, 8.0}, {13.5, 0.0, 4, 8.0}};
        Sliced s(m);
        ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
        const double sense = facing == 0 ? 1.0 : -1.0;
        EXPECT_DOUBLE_EQ(s.S(1).m_dLoadQ, -4.0);  // up: −F/b
        EXPECT_DOUBLE_EQ(s.S(2).m_dLoadQ, 4.0);   // down
        // 2 acts towards −x, 3 towards +x, whatever the facing; the
        // slice field is signed in the sliding sense.
        EXPECT_DOUBLE_EQ(s.S(3).m_dLoadH, sense * -8.0);
        EXPECT_DOUBLE_EQ(s.S(4).m_dLoadH, sense * 8.0);
        EXPECT_DOUBLE_EQ(s.S(5).m_dLoadH, 0.0);  // direction 4 changes nothing
        EXPECT_DOUBLE_EQ(s.S(5).m_dLoadQ, 0.0);
    }
}

TEST(SliceLoads, PointLoadOnABoundaryActsOnOneSlice)
{
    // Half-open ranges, the last slice closed at both ends: a load on a
    // boundary is not counted twice.
    Model m = FlatGround();
    m.pointLoads = {{6.0, 0.0, 1, 10.0}, {18.0, 0.0, 1, 10.0}, {2.0, 0.0, 1, 10.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_DOUBLE_EQ(s.S(1).m_dLoadQ, 0.0);
    EXPECT_DOUBLE_EQ(s.S(2).m_dLoadQ, 5.0);  // x = 6 goes to [6, 8)
    EXPECT_DOUBLE_EQ(s.S(7).m_dLoadQ, 5.0);  // x = 18, the last boundary
    EXPECT_DOUBLE_EQ(s.S(0).m_dLoadQ, 5.0);  // x = 2, the first boundary
    double total = 0.0;
    for (const StabilitySlice& sl : s.M().m_pSlices)
        total += sl.m_dLoadQ * 2.0;
    EXPECT_DOUBLE_EQ(total, 30.0);
}

// --- water -----------------------------------------------------------------

TEST(SliceWater, WaterFlagZeroAddsNoForces)
{
    Model m = FlatGround();
    m.water = {{0.0, -1.0, 20.0, -3.0}};
    m.strips = {{4.0, 0.0, 12.0, 0.0, 0, 10.0, 10.0, 0.0, 0.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_DOUBLE_EQ(s.S(2).m_dLoadQ, 10.0);
    EXPECT_EQ(s.S(2).m_dSeepageF, 0.0);
    EXPECT_GT(s.S(2).m_dPoreU, 0.0);  // computed whatever the flag says
}

TEST(SliceWater, WaterJustAboveTheBaseAddsNothing)
{
    Model m = FlatGround();
    m.waterFlag = 1;
    // Slice 0: centre 3, base −0.5; a level of −0.5 + 5e-11.
    m.water = {{0.0, -0.5 + 5e-11, 20.0, -0.5 + 5e-11}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    EXPECT_NEAR(s.S(0).m_dBaseY, -0.5, 1e-12);
    EXPECT_EQ(s.S(0).m_dLoadQ, 0.0);
    EXPECT_EQ(s.S(0).m_dSeepageF, 0.0);
}

TEST(SliceWater, PondedWaterCountsFromTheGround)
{
    // Water standing 3 above the ground gives the buoyancy of the soil
    // column only, so the net vertical load stays bounded by the column.
    Model m = FlatGround();
    m.waterFlag = 1;
    m.water = {{0.0, 3.0, 20.0, 3.0}};
    Sliced s(m);
    ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
    const StabilitySlice& c = s.S(3);  // centre 9, base −3.5
    const double hw = 0.0 - c.m_dBaseY;
    EXPECT_NEAR(c.m_dLoadQ, -hw * 10.0 + std::fabs(std::sin(std::atan(-0.5) / 2.0)) *
                                              std::fabs(std::sin(std::atan(-0.5) / 2.0)) * hw * 10.0,
                1e-9);
    EXPECT_GT(c.m_dWeight, 0.0);
    EXPECT_DOUBLE_EQ(c.m_dWaterY, 0.0);  // lowered to the ground
}

TEST(SliceWater, LevelWaterTableCountsTheSameForBothFacings)
{
    // Under a level water table the seepage force has the same sign for
    // both facings (and a mirrored model the same force).
    double f[2];
    for (int facing : {0, 1}) {
        Model m = FlatGround();
        m.facing = facing;
        m.waterFlag = 1;
        m.water = {{0.0, -1.0, 20.0, -1.0}};
        Sliced s(m);
        ASSERT_EQ(s.M().DividePLineSlices(kBowl), 1);
        f[facing] = s.S(1).m_dSeepageF;
    }
    EXPECT_NE(f[0], 0.0);
    EXPECT_DOUBLE_EQ(f[0], f[1]);
}

// The boundary lookups walk the outline and the water lines once from the
// left when they run left to right; lists in another order are scanned for
// every boundary, so the order in which a file lists its water lines never
// changes a factor.
TEST(SliceWater, WaterLinesInAnyOrderGiveTheSameFactor)
{
    Model m = SimpleSlope(10.0, {19.0, 12.0, 24.0});
    m.waterFlag = 1;
    m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 60.0, -0.5}};
    const double ordered = ArcFactorOf(m, 15.0, 47.0, 25.0);
    ASSERT_LT(ordered, 10000.0);
    std::swap(m.water[0], m.water[2]);
    EXPECT_EQ(ArcFactorOf(m, 15.0, 47.0, 25.0), ordered);
    m.water = {{0.0, 8.0, 20.0, -0.5}, {-20.0, 8.0, 0.0, 8.0}, {20.0, -0.5, 60.0, -0.5}};
    EXPECT_EQ(ArcFactorOf(m, 15.0, 47.0, 25.0), ordered);
}
