// Residual sliding thrust: hand calculations, the transfer from the head
// for both facings, the reduction by nails and anchors, the slice count from
// the crossings, and surfaces that have no thrust.
#include "SolverConstants.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace soltest;

namespace {
const double kDeg = qvsolver::kDegToRad;

// Crest y = 20 up to x = 0, a 45° face to (20, 0), level beyond.
Model Face45(int slices)
{
    return Ground({{-10, 20}, {0, 20}, {20, 0}, {30, 0}}, {20.0, 5.0, 20.0}, slices);
}
}  // namespace

TEST(ThrustHand, OneSlice)
{
    // Plane (0, 20)–(24, 0) under a 45° face from (4, 20) to (24, 0); one
    // slice of width 24 with its centre line at x = 12:
    //   ground 20 − (12 − 4) = 12, base 20 − 12·20/24 = 10, W = 20·2·24 = 960,
    //   l = √(24² + 20²) = 31.241, sin α = 20/l = 0.640184, cos α = 24/l = 0.768221,
    //   tan φ = tan 20° = 0.363970, K = 1:
    //   T = K·W·sin α − W·cos α·tan φ − c·l
    //     = 614.577 − 268.425 − 156.205 = 189.947.
    Model m = Ground({{-10, 20}, {4, 20}, {24, 0}, {40, 0}}, {20.0, 5.0, 20.0}, 1);
    const double l = std::sqrt(976.0), tp = std::tan(20.0 * kDeg);
    const double expected = 960.0 * 20.0 / l - 960.0 * 24.0 / l * tp - 5.0 * l;
    EXPECT_NEAR(expected, 189.947, 1e-3);
    EXPECT_NEAR(ThrustOf(m, ThrustPolyline(1.0, {{0, 20}, {24, 0}})), expected, 1e-9);
    // A single slice's result stays as computed, also when negative.
    m.soils.assign(3, {20.0, 15.0, 20.0});
    EXPECT_NEAR(ThrustOf(m, ThrustPolyline(1.0, {{0, 20}, {24, 0}})),
                960.0 * 20.0 / l - 960.0 * 24.0 / l * tp - 15.0 * l, 1e-9);
    EXPECT_LT(ThrustOf(m, ThrustPolyline(1.0, {{0, 20}, {24, 0}})), 0.0);
}

TEST(ThrustHand, TwoSlices)
{
    // Polyline (0, 20), (10, 6), (20, 0) under the 45° face, two slices of
    // width 10, centre lines x = 5 and 15, both 2 high: W0 = W1 = 400.
    //   slice 0 (the head, the mass slides towards +x):
    //     l0 = √(10² + 14²) = 17.205, sin α0 = 14/l0 = 0.81373, cos α0 = 0.58124
    //     T0 = 400·0.81373 − 400·0.58124·0.36397 − 5·17.205 = 154.85
    //   slice 1 (the toe): l1 = √(10² + 6²) = 11.662, sin α1 = 0.51450, cos α1 = 0.85749
    //     ψ = cos(α0 − α1) − sin(α0 − α1)·tan φ1 = 0.91707 − 0.39875·0.36397 = 0.77194
    //     T1 = T0·ψ + 400·0.51450 − 400·0.85749·0.36397 − 5·11.662
    //        = 119.53 + 205.80 − 124.84 − 58.31 = 142.18
    const double tp = std::tan(20.0 * kDeg);
    const double l0 = std::sqrt(296.0), s0 = 14.0 / l0, c0 = 10.0 / l0;
    const double l1 = std::sqrt(136.0), s1 = 6.0 / l1, c1 = 10.0 / l1;
    const double T0 = 400.0 * s0 - 400.0 * c0 * tp - 5.0 * l0;
    const double psi = (c1 * c0 + s1 * s0) - (s0 * c1 - c0 * s1) * tp;
    const double T1 = T0 * psi + 400.0 * s1 - 400.0 * c1 * tp - 5.0 * l1;
    EXPECT_NEAR(T1, 142.18, 0.01);
    const Model m = Face45(2);
    const std::vector<QVSolverPoint> pl = {{0, 20}, {10, 6}, {20, 0}};
    EXPECT_NEAR(ThrustOf(m, ThrustPolyline(1.0, pl)), T1, 1e-9);
    // The mirror image transfers from its head (now on the right) too.
    EXPECT_NEAR(ThrustOf(Mirror(m), ThrustPolyline(1.0, MirrorPoints(pl))), T1, 1e-9);
}

TEST(Thrust, TensionIsNotPassedOn)
{
    // Tension is not transmitted: the head slice (strong cohesion on its
    // plane segment) resists more
    // than it drives; its negative thrust passes on as 0, so the toe carries
    // its own thrust only.
    const Model m = Face45(2);
    const std::vector<QVSolverPoint> pl = {{0, 20}, {10, 6}, {20, 0}};
    const double tp = std::tan(20.0 * kDeg);
    const double l1 = std::sqrt(136.0), s1 = 6.0 / l1, c1 = 10.0 / l1;
    const double own1 = 1.3 * 400.0 * s1 - 400.0 * c1 * tp - 0.0 * l1;
    ASSERT_GT(own1, 0.0);
    EXPECT_NEAR(ThrustOf(m, ThrustPlane(1.3, pl, {200.0, 0.0}, {20.0, 20.0})), own1, 1e-9);
}

TEST(Thrust, ResistingEverywhereGivesZero)
{
    Model m = Face45(10);
    m.soils.assign(3, {20.0, 50.0, 40.0});
    EXPECT_EQ(ThrustOf(m, ThrustPolyline(1.0, {{0, 20}, {10, 6}, {20, 0}})), 0.0);
}

TEST(Thrust, WithoutReinforcementTheInputSliceCountStays)
{
    Model m = SimpleSlope(10.0, {19.0, 2.0, 12.0}, 36);
    Interface i;
    i.ReadPushForce(m.Sections1to5() + ThrustCircle(1.5, 15.0, 20.0 + std::sqrt(500.0) + 5.0, 25.0));
    const double T = i.PushForce();
    EXPECT_GT(T, 0.0);
    EXPECT_EQ(i.Model().m_nSlices, 36);
    // The same value as the plain transfer of the sliced circle.
    auto* pm = dynamic_cast<CQVPushForceModel*>(i.m_pModel);
    EXPECT_DOUBLE_EQ(pm->TransferThrust(false), T);
}

TEST(Thrust, SliceCountFromTheCrossings)
{
    // Crossings 0.05 apart over a span of 20 give (int)(20/0.05 + 10) = 410
    // slices; 1.0 apart give 100 (the minimum). Crossings at one x keep the
    // input count; a tiny gap is capped.
    struct Case
    {
        double x1, x2;
        int expected;
    };
    for (const Case c : {Case{5.25, 5.3, 410}, Case{5.0, 5.0625, 330}, Case{5.0, 6.0, 100},
                         Case{5.0, 5.0, 36}, Case{5.0, 5.0 + 1e-9, 100000}}) {
        CQVPushForceModel pm;
        pm.m_nSlices = 36;
        pm.m_ptEntry = {0.0, 0.0};
        pm.m_ptExit = {20.0, 0.0};
        pm.m_NailItems = {{c.x1, -1.0, 0}};
        pm.m_AnchorItems = {{c.x2, -1.0, 0}};
        pm.AdjustSliceCount();
        EXPECT_EQ(pm.m_nSlices, c.expected) << c.x1 << " " << c.x2;
    }
    // 0.05 exactly (20 / 0.05 = 400 in doubles).
    CQVPushForceModel pm;
    pm.m_nSlices = 36;
    pm.m_ptEntry = {0.0, 0.0};
    pm.m_ptExit = {20.0, 0.0};
    pm.m_NailItems = {{0.0, -1.0, 0}, {0.05, -1.0, 1}};
    pm.AdjustSliceCount();
    EXPECT_EQ(pm.m_nSlices, 410);
    // One crossing alone keeps the count.
    pm.m_nSlices = 36;
    pm.m_NailItems = {{1.0, -1.0, 0}};
    pm.AdjustSliceCount();
    EXPECT_EQ(pm.m_nSlices, 36);
}

namespace {
// A model with one nail or anchor and one slice of inclination α whose
// base is cut at I, to look at the reduction of the thrust.
struct OneSlice
{
    CQVPushForceModel pm;
    OneSlice(int facing, double alphaDeg)
    {
        pm.m_nFacing = facing;
        pm.m_nSlices = 1;
        pm.m_pSlices.resize(1);
        const double a = alphaDeg * kDeg;
        pm.m_pSlices[0].m_dSinA = std::sin(a);
        pm.m_pSlices[0].m_dCosA = std::cos(a);
    }
};
}  // namespace

TEST(Thrust, NailReductionUsesTheAngleBetweenNailAndBase)
{
    // The geometric angle, for both facings: a nail dipping 15° below the
    // horizontal into the slope, whose base
    // descends 30° in the sliding sense. Facing 0 (sliding to +x, the slope
    // on the left): the nail points to −x and down, slope k = tan 15°, the
    // base's geometric inclination is −30°: the angle between them is 45°.
    // Its mirror (facing 1) has the same angle.
    for (int facing : {0, 1}) {
        OneSlice s(facing, 30.0);
        const double sx = facing == 0 ? 1.0 : -1.0;  // the mirror flips x
        // Head (0, 0), tip 10 along the nail.
        const double tx = -sx * 10.0 * std::cos(15.0 * kDeg), ty = -10.0 * std::sin(15.0 * kDeg);
        *s.pm.m_pSoilNails = {{0.0, 0.0, tx, ty, 0.1, 0.001, 300000.0, 80.0, 1.0}};
        s.pm.m_pSliceForces = {{1, tx * 0.2, ty * 0.2, 0}};  // crossing 2 from the head
        const double Lb = 8.0;
        const double F = std::min(300.0, 80.0 * 0.1 * Lb * 3.1415926);
        EXPECT_NEAR(s.pm.Reduction(0), std::cos(45.0 * kDeg) * F, 1e-9) << facing;
    }
}

TEST(Thrust, AnchorReductionCountsOnlyTheBondedLength)
{
    // An anchor cut in its free section 2 from the head: the bond is
    // taken over the bonded length |Pj − P3| = 4, not the 8 from the
    // crossing to the tip. Horizontal anchor, horizontal base (angle 0).
    OneSlice s(0, 0.0);
    *s.pm.m_pSoilAnchors = {{0.0, 0.0, -6.0, 0.0, -10.0, 0.0, 0.01, 500000.0, 50.0, 0.1, 100.0, 1.0}};
    s.pm.m_pSliceForces = {{2, -2.0, 0.0, 0}};
    EXPECT_NEAR(s.pm.Reduction(0), 50.0 * 0.1 * 4.0 * 3.1415926, 1e-9);
    // No spacing, no reduction.
    (*s.pm.m_pSoilAnchors)[0].dSpacing = 0.0;
    EXPECT_EQ(s.pm.Reduction(0), 0.0);
}

TEST(Thrust, NailCrossingAtItsTipReducesNothing)
{
    OneSlice s(0, 20.0);
    *s.pm.m_pSoilNails = {{0.0, 0.0, -5.0, -2.0, 0.1, 0.001, 300000.0, 80.0, 1.0}};
    s.pm.m_pSliceForces = {{1, -5.0, -2.0, 0}};
    EXPECT_EQ(s.pm.Reduction(0), 0.0);
}

TEST(Thrust, NailsReduceOnlyAPositiveThrust)
{
    // The same circle with and without a strong nail: where the plain
    // thrust is 0 the nail changes nothing; where it is positive, it lowers it.
    Model m = SimpleSlope(10.0, {19.0, 12.0, 24.0}, 36);
    const double s2 = 20.0 + std::sqrt(500.0) + 5.0;
    m.soils.assign(3, {19.0, 40.0, 35.0});
    EXPECT_EQ(ThrustOf(m, ThrustCircle(1.0, 15.0, s2, 25.0)), 0.0);
    m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    EXPECT_EQ(ThrustOf(m, ThrustCircle(1.0, 15.0, s2, 25.0)), 0.0);
    m.soils.assign(3, {19.0, 2.0, 12.0});
    m.nails.clear();
    const double plain = ThrustOf(m, ThrustCircle(1.5, 15.0, s2, 25.0));
    ASSERT_GT(plain, 0.0);
    m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    EXPECT_LT(ThrustOf(m, ThrustCircle(1.5, 15.0, s2, 25.0)), plain);
}

TEST(Thrust, CrossingsOnTheLowerArcWhenTheExitIsAtTheCentresHeight)
{
    // Crossings on the lower arc: entry (10, 0), exit (30, 0), radius 10: the
    // centre (20, 0)
    // is at the exit's height, its direction angle 0 < that of the entry.
    Model m;
    m.outline = {{0, 0}, {40, 0}};
    m.soils = {{20.0, 10.0, 30.0}};
    m.slices = 20;
    m.nails = {{20.0, -5.0, 20.0, -15.0, 0.1, 0.001, 300000.0, 80.0, 1.0},
               {25.0, 5.0, 25.0, 2.0, 0.1, 0.001, 300000.0, 80.0, 1.0}};  // above: no crossing
    Interface i;
    i.ReadPushForce(m.Sections1to5() + ThrustCircle(1.0, 10.0, 30.0, 10.0));
    auto* pm = dynamic_cast<CQVPushForceModel*>(i.m_pModel);
    pm->CollectArcCrossings(10.0, 30.0, 10.0);
    ASSERT_EQ(pm->m_NailItems.size(), 1u);
    EXPECT_NEAR(pm->m_NailItems[0].x, 20.0, 1e-9);
    EXPECT_NEAR(pm->m_NailItems[0].y, -10.0, 1e-9);
}

TEST(Thrust, NoThrustWithoutAValidSurfaceOrTheMatchingRead)
{
    // 10000.0, never a transfer on a rejected surface or without its read.
    const Model m = Face45(10);
    const std::string head = m.Sections1to5();
    {
        Interface i;
        i.ReadPushForce(head + "15 1.2\n");
        EXPECT_EQ(i.PushForce(), 10000.0);
    }
    {  // a surface that cannot be sliced: exit beyond the outline
        Interface i;
        i.ReadPushForce(head + ThrustCircle(1.2, 5.0, 500.0, 30.0));
        EXPECT_EQ(i.PushForce(), 10000.0);
    }
    {  // a polyline above the ground
        Interface i;
        i.ReadPushForce(head + ThrustPolyline(1.2, {{0, 20}, {10, 30}, {20, 0}}));
        EXPECT_EQ(i.PushForce(), 10000.0);
    }
    {  // after ReadFile, whatever section 7 would say
        Interface i;
        i.Read(head + ThrustPolyline(1.2, {{0, 20}, {10, 6}, {20, 0}}));
        EXPECT_EQ(i.PushForce(), 10000.0);
    }
    {  // no read at all
        Interface i;
        EXPECT_EQ(i.PushForce(), 10000.0);
    }
}

TEST(Thrust, StructuralPlaneStrengthIsClosedAtBothEnds)
{
    // In the thrust a slice whose centre line is at a plane
    // vertex takes the first segment that holds it, x_j <= X <= x_j+1.
    Model m = Face45(2);
    Interface i;
    i.ReadPushForce(m.Sections1to5() + ThrustPlane(1.0, {{0, 20}, {5, 12}, {20, 0}}, {7.0, 3.0}, {21.0, 22.0}));
    i.PushForce();
    EXPECT_EQ(i.Model().m_pSlices[0].m_dBaseC, 7.0);   // centre 5: both segments hold it
    EXPECT_EQ(i.Model().m_pSlices[1].m_dBaseC, 3.0);
}
