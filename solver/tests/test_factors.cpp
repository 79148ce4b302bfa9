// Factors of safety of circles, polylines and structural planes, and the
// reinforcement contributions: hand calculations, a published benchmark,
// edge cases, and the surfaces that have no factor (10000.0).
#include "SolverConstants.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace soltest;

namespace {

const double kDeg = qvsolver::kDegToRad;

// The planar wedge: crest y = 10 up to x = 10, a 45° face down to the toe
// (20, 0), level beyond. The plane runs from (5, 10) on the crest to the toe.
Model Wedge(int method)
{
    // 15 slices, b = 1: x = 10, the crest's edge, is a boundary.
    Model m = Ground({{-10, 10}, {10, 10}, {20, 0}, {40, 0}}, {20.0, 10.0, 30.0}, 15);
    m.method = method;
    return m;
}
const std::vector<QVSolverPoint> kPlane = {{5, 10}, {20, 0}};

}  // namespace

// --- hand calculations ------------------------------------------------------

TEST(FactorHand, PlanarPolylineMethodsAgreeWithTheClosedForm)
{
    // The sliding mass is the triangle (5,10), (10,10), (20,0):
    //   area = ½·|5·(10−0) + 10·(0−10) + 20·(10−10)| = 25, W = γ·25 = 500.
    // With 15 slices of width 1 the midpoint rule is exact on both linear
    // pieces of the slice height (x = 10 is a boundary), so ΣW = 500.
    // The plane: L = √(15² + 10²) = 18.0278, sin α = 10/L = 0.55470,
    // cos α = 15/L = 0.83205; tan φ = tan(30·0.0174532922) = 0.57735.
    //   F = (c·L + W·cos α·tan φ) / (W·sin α)
    //     = (10·18.0278 + 500·0.83205·0.57735) / (500·0.55470)
    //     = (180.278 + 240.192) / 277.350 = 1.51603.
    // Methods 2 and 6 give it exactly (ψ = 1 on a plane, one pass); method 0
    // (Bishop with force sums) and method 3 iterate to it (tolerance 1e-4).
    const double L = std::sqrt(325.0), sa = 10.0 / L, ca = 15.0 / L, tp = std::tan(30.0 * kDeg);
    const double expected = (10.0 * L + 500.0 * ca * tp) / (500.0 * sa);
    EXPECT_NEAR(expected, 1.51603, 1e-5);
    struct Case
    {
        int method;
        bool joint;
        double tol;
    };
    for (const Case c : {Case{0, false, 2e-4}, Case{2, false, 1e-9}, Case{3, false, 2e-4},
                         Case{2, true, 1e-9}, Case{3, true, 2e-4}, Case{6, true, 1e-9}}) {
        const Model m = Wedge(c.method);
        const double F = c.joint ? JointFactorOf(m, kPlane, {10.0}, {30.0}) : PLineFactorOf(m, kPlane);
        EXPECT_NEAR(F, expected, c.tol * expected) << "method " << c.method << (c.joint ? " joint" : "");
    }
}

TEST(FactorHand, PolylineBishopOnAPlaneIsTanPhiOverTanAlpha)
{
    // c = 0, φ = 30°, a plane of α = 20° from the crest to the toe of a 45°
    // face: F = tan 30° / tan 20° = 0.57735 / 0.36397 = 1.5863 (a Bishop
    // whose driving side is multiplied by (1 + tan φ / (tan α·F)) gave 0.21).
    const double a = 20.0 * kDeg;
    Model w;
    w.outline = {{-40, 10}, {5, 10}, {15, 0}, {40, 0}};
    w.soils.assign(3, {20.0, 0.0, 30.0});
    w.slices = 20;
    w.method = 0;
    const double x1 = 15.0 - 10.0 / std::tan(a);  // where the plane meets the crest
    const double F = PLineFactorOf(w, {{x1, 10.0}, {15.0, 0.0}});
    EXPECT_NEAR(F, std::tan(30.0 * kDeg) / std::tan(a), 2e-4 * F);
    EXPECT_NEAR(F, 1.5863, 1e-3);
}

namespace {
// Centre of the circle of radius r through a and b, the one above the chord.
QVSolverPoint CentreAbove(QVSolverPoint a, QVSolverPoint b, double r)
{
    const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
    const double dx = b.x - a.x, dy = b.y - a.y, h = std::hypot(dx, dy);
    const double d = std::sqrt(r * r - h * h / 4);
    double nx = -dy / h, ny = dx / h;  // a normal of the chord
    if (ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    return {mx + d * nx, my + d * ny};
}
}  // namespace

namespace {
// Homogeneous dry slope (γ 20, c 10, φ 30), 10 high, face 1:2; circle
// from (−5, 10) on the crest to (25, 0) beyond the toe, radius 25, in 40
// slices. For every slice, with X its centre line, the ground y_g(X) and the
// arc y_a(X) = cy − √(r² − (X − cx)²):
//   W = γ·(y_g − y_a)·b, sin α = (cx − X)/r, cos α = (cy − y_a)/r,
//   l = b / cos α;
//   F_Swedish = Σ(c·l + W·cos α·tan φ) / Σ W·sin α.
// Simplified Bishop solves F = Σ[(c·b + W·tan φ)/(cos α + tan φ·sin α/F)]
// / Σ W·sin α by fixed-point iteration from F = 1.
struct DryCircle
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0}, 40);
    const double r = 25.0, s1 = 15.0, s2 = 20.0 + std::sqrt(500.0) + 5.0;
    static constexpr int n = 40;
    const double tp = std::tan(30.0 * kDeg);
    double b = 0, S = 0, D = 0;
    std::vector<double> W = std::vector<double>(n), sn = W, cs = W;

    DryCircle()
    {
        const QVSolverPoint a{-5.0, 10.0}, e{25.0, 0.0};
        const QVSolverPoint C = CentreAbove(a, e, r);
        b = (e.x - a.x) / n;
        auto ground = [](double x) { return x <= 0 ? 10.0 : (x >= 20 ? 0.0 : 10.0 - x / 2.0); };
        for (int i = 0; i < n; ++i) {
            const double X = a.x + (i + 0.5) * b;
            const double ya = C.y - std::sqrt(r * r - (X - C.x) * (X - C.x));
            W[i] = 20.0 * (ground(X) - ya) * b;
            sn[i] = (C.x - X) / r;
            cs[i] = (C.y - ya) / r;
            S += 10.0 * b / cs[i] + W[i] * cs[i] * tp;
            D += W[i] * sn[i];
        }
    }
    // The Bishop iterate after `steps` steps.
    double Bishop(int steps) const
    {
        double F = 1.0;
        for (int it = 0; it < steps; ++it) {
            double num = 0;
            for (int i = 0; i < n; ++i)
                num += (10.0 * b + W[i] * tp) / (cs[i] + tp * sn[i] / F);
            F = num / D;
        }
        return F;
    }
};
}  // namespace

TEST(FactorHand, DryHomogeneousCircleSwedishEqualsTheClosedFormOfItsSlices)
{
    DryCircle c;
    Model m = c.m;
    m.method = 1;
    EXPECT_NEAR(ArcFactorOf(m, c.s1, c.s2, c.r), c.S / c.D, 1e-9 * c.S / c.D);
    const double F = c.Bishop(200);
    m.method = 0;
    EXPECT_NEAR(ArcFactorOf(m, c.s1, c.s2, c.r), F, 2e-4 * F);
}

TEST(FactorHand, CappedIterationsReturnTheirLastIterate)
{
    // An iteration that reaches its limit unconverged ends with its last
    // iterate (when that is finite and above 1e-6), not with "no surface".
    {
        // Circle: a tolerance no step can meet; the cap is 100 steps after
        // the first, so the result is the hand iterate after 101 steps.
        DryCircle c;
        c.m.method = 0;
        Interface i;
        i.Read(c.m.Sections1to5() + GivenCircle(c.s1, c.s2, c.r));
        CQVStabilityModel& M = i.Model();
        M.m_dTolerance = -1.0;
        ASSERT_TRUE(M.AllocSlices());
        ASSERT_TRUE(M.DivideArcSlices(c.s1, c.s2, c.r));
        const double F = M.ArcSafetyFactor(c.s1, c.s2, c.r);
        EXPECT_NEAR(F, c.Bishop(101), 1e-9 * F);
    }
    {
        // Polyline, Bishop: a limit of L steps returns the iterate L + 1
        // from the start value, so one capped step from the first capped
        // result gives exactly the result capped one step later.
        Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0}, 40);
        m.method = 0;
        const std::vector<QVSolverPoint> p = {{-5, 10}, {12, -1}, {28, 0}};
        Interface i;
        i.Read(m.Sections1to5() + GivenPolyline(p));
        CQVStabilityModel& M = i.Model();
        ASSERT_TRUE(M.AllocSlices());
        ASSERT_TRUE(M.DividePLineSlices(p));
        const double converged = M.PLineSafetyFactor(p, 1.0, 100);
        const double F1 = M.PLineSafetyFactor(p, 1.0, 0);
        const double F2 = M.PLineSafetyFactor(p, 1.0, 1);
        ASSERT_LT(converged, 10000.0);
        ASSERT_LT(F1, 10000.0);
        EXPECT_GT(std::fabs(F1 - converged), 1e-3 * converged) << "the cap did cut the iteration short";
        EXPECT_EQ(M.PLineSafetyFactor(p, F1, 0), F2);
        EXPECT_NEAR(PLineFactorOf(m, p), converged, 1e-12 * converged);
    }
}

TEST(FactorBenchmark, FredlundKrahn1977GivenCircle)
{
    // Published benchmark: D. G. Fredlund and J. Krahn, "Comparison of slope
    // stability methods of analysis", Canadian Geotechnical Journal 14(3),
    // 429–439, 1977, the example problem, case 1 (dry, homogeneous): a 2:1 slope
    // 40 ft high from the toe (140, 20) to the crest (60, 60), c′ = 600 psf,
    // φ′ = 20°, γ = 120 pcf, the given circle of centre (120, 90) ft and
    // radius 80 ft. Published factors: ordinary (Fellenius, the Swedish
    // circle) 1.928, simplified Bishop 2.080. Here within 1 %.
    Model m = Ground({{0, 60}, {60, 60}, {140, 20}, {260, 20}}, {120.0, 600.0, 20.0}, 50);
    // Entry where the circle meets the crest (y = 60), exit where it meets
    // the toe level (y = 20); as ground distances along the outline.
    const double xe = 120.0 - std::sqrt(80.0 * 80.0 - 30.0 * 30.0);
    const double xx = 120.0 + std::sqrt(80.0 * 80.0 - 70.0 * 70.0);
    const double s1 = xe, s2 = 60.0 + std::hypot(80.0, 40.0) + (xx - 140.0);
    m.method = 1;
    const double ordinary = ArcFactorOf(m, s1, s2, 80.0);
    m.method = 0;
    const double bishop = ArcFactorOf(m, s1, s2, 80.0);
    EXPECT_NEAR(ordinary, 1.928, 0.01 * 1.928);
    EXPECT_NEAR(bishop, 2.080, 0.01 * 2.080);
}

// --- circle: edge cases and surfaces without a factor ------------------------

namespace {
// Flat ground y = 0, a circle symmetric about x = 10: its driving sum is 0.
Model FlatCircleModel(int method)
{
    Model m = Ground({{0, 0}, {20, 0}}, {20.0, 10.0, 30.0}, 20);
    m.method = method;
    return m;
}
}  // namespace

TEST(CircleFactor, ZeroDrivingSumGivesNoFactor)
{
    for (int method : {0, 1})
        EXPECT_EQ(ArcFactorOf(FlatCircleModel(method), 4.0, 16.0, 10.0), 10000.0) << method;
}

TEST(CircleFactor, ThrustTransferOfOneSlice)
{
    // Method 2 on one slice: (c·b/cos α + (Nn − sin α·(Qs+H+Dh))·tφ + P0)
    //                        / ((Dh + Qs + H)·cos α + W·sin α + P1).
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0}, 1);
    m.method = 2;
    m.seismic = 0.1;
    Interface i;
    i.Read(m.Sections1to5() + GivenCircle(15.0, 20.0 + std::sqrt(500.0) + 5.0, 25.0));
    const double F = i.ArcFactor();
    const StabilitySlice& s = i.Model().m_pSlices[0];
    const double b = i.Model().m_dSliceWidth, side = s.m_dSeismicF + s.m_dLoadH + s.m_dSeepageF;
    const double A = s.m_dBaseC * b / s.m_dCosA + (s.m_dWeight * s.m_dCosA - s.m_dSinA * side) * s.m_dBaseTanPhi;
    const double B = side * s.m_dCosA + s.m_dWeight * s.m_dSinA;
    EXPECT_NEAR(F, A / B, 1e-12 * F);
}

namespace {
// The factors of the circle from (−5, 10) to (25, 0) of radius 25 on a slope
// of SimpleSlope's shape under total and under effective stress.
struct StressModes
{
    double total, effective;
};
StressModes FactorsByStressMode(Model m, int method)
{
    const double s2 = 20.0 + std::sqrt(500.0) + 5.0;
    m.method = method;
    m.stress = 0;
    const double total = ArcFactorOf(m, 15.0, s2, 25.0);
    m.stress = 1;
    return {total, ArcFactorOf(m, 15.0, s2, 25.0)};
}
}  // namespace

TEST(CircleFactor, EffectiveStressWithoutPorePressureEqualsTotalStress)
{
    const Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    for (int method : {0, 1, 2, 3}) {
        const StressModes f = FactorsByStressMode(m, method);
        EXPECT_DOUBLE_EQ(f.effective, f.total) << method;
    }
}

TEST(CircleFactor, ReinforcementTheCircleDoesNotCutChangesNothing)
{
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    const double s2 = 20.0 + std::sqrt(500.0) + 5.0;
    for (int method : {0, 1, 2, 3}) {
        m.method = method;
        m.nails.clear();
        const double plain = ArcFactorOf(m, 15.0, s2, 25.0);
        m.nails = {{-15.0, 10.0, -18.0, 5.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};  // far away
        EXPECT_EQ(ArcFactorOf(m, 15.0, s2, 25.0), plain) << method;
        m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};  // cut
        EXPECT_GT(ArcFactorOf(m, 15.0, s2, 25.0), plain) << method;
    }
}

TEST(CircleFactor, NoStrengthEndsWithNoFactor)
{
    // c = φ = 0 gives F = 0, then 0/0 in the next Bishop or Janbu
    // iteration, which no convergence test would ever end: 10000.0 at once.
    Model m = SimpleSlope(10.0, {20.0, 0.0, 0.0});
    const double s2 = 20.0 + std::sqrt(500.0) + 5.0;
    for (int method : {0, 1, 2, 3}) {
        m.method = method;
        EXPECT_EQ(ArcFactorOf(m, 15.0, s2, 25.0), 10000.0) << method;
    }
}

TEST(CircleFactor, MethodCodesTheCircleDoesNotHandle)
{
    // 4 (Spencer), 6 and others reach the circle as stored; no factor.
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    const double s2 = 20.0 + std::sqrt(500.0) + 5.0;
    for (int method : {-1, 4, 5, 6, 99}) {
        m.method = method;
        EXPECT_EQ(ArcFactorOf(m, 15.0, s2, 25.0), 10000.0) << method;
    }
}

TEST(CircleFactor, WaterFlagOneDeductsNoPorePressureFromTheNormalForce)
{
    // With buoyancy and seepage added, the water is already counted:
    // effective stress equals total (the water must not count twice).
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0});
    m.water = {{-20.0, 7.0, 0.0, 7.0}, {0.0, 7.0, 20.0, -1.0}, {20.0, -1.0, 50.0, -1.0}};
    for (int method : {0, 1, 2, 3}) {
        m.waterFlag = 1;
        const StressModes f = FactorsByStressMode(m, method);
        EXPECT_DOUBLE_EQ(f.effective, f.total) << method;
        // With the water flag 0 the pore pressure is deducted and lowers it.
        m.waterFlag = 0;
        const StressModes p = FactorsByStressMode(m, method);
        EXPECT_LT(p.effective, p.total) << method;
    }
}

// --- polylines -----------------------------------------------------------------

TEST(PolylineFactor, MethodCodesAPolylineDoesNotHandle)
{
    // Swedish (1) and 6 on an ordinary polyline, 0 and 1 on a structural
    // plane: no factor.
    for (int method : {1, 4, 6, -1})
        EXPECT_EQ(PLineFactorOf(Wedge(method), kPlane), 10000.0) << method;
    for (int method : {0, 1, 4})
        EXPECT_EQ(JointFactorOf(Wedge(method), kPlane, {10.0}, {30.0}), 10000.0) << method;
}

TEST(PolylineFactor, HorizontalBaseWithoutHorizontalForces)
{
    // A flat-bottomed box: every slice has α = 0, so B = 0. Method 3 gives
    // ∞ (and a Bishop driving side multiplied by 1 + tan φ/(tan α·F) would
    // give 0·∞): no factor.
    Model m;
    m.outline = {{0, 0}, {20, 0}};
    m.soils = {{20.0, 10.0, 30.0}};
    m.slices = 8;
    const std::vector<QVSolverPoint> box = {{2, 0}, {2, -3}, {18, -3}, {18, 0}};
    for (int method : {0, 2, 3}) {
        m.method = method;
        EXPECT_EQ(PLineFactorOf(m, box), 10000.0) << method;
    }
}

TEST(PolylineFactor, ATensileSliceNormalForceLeavesNoFactor)
{
    // A polyline whose last segment rises steeply to the exit: there Bishop's
    // m_α = cos α + sin α·tan φ / F and Janbu's 1 + tan α·tan φ / F turn
    // negative, the slice's normal force would be a tension, and the
    // iteration settles on a spurious root well below the factors of the
    // neighbouring, gentler exits (2.76 under Bishop, 2.21 under Janbu at an
    // exit x of 22). The test iterates the slices by hand as the solver does
    // (F from 1.0, until |F − Fp| / Fp <= 1e-4) and finds that root with a
    // negative denominator; the solver gives no factor for such a surface.
    struct Case
    {
        int method;
        double exitX;
    };
    for (const Case c : {Case{0, 20.5}, Case{3, 21.0}}) {
        SCOPED_TRACE(c.method);
        Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0}, 40);
        m.method = c.method;
        Interface i;
        i.Read(m.Sections1to5() + GivenPolyline({{-3, 10}, {2, 0}, {20, -3}, {c.exitX, 0}}));
        EXPECT_EQ(i.PLineFactor(), 10000.0);
        const auto& sl = i.Model().m_pSlices;
        const double b = i.Model().m_dSliceWidth;
        auto denominator = [&](const StabilitySlice& s, double F) {
            return c.method == 0 ? s.m_dCosA + s.m_dSinA * s.m_dBaseTanPhi / F
                                 : 1.0 + s.m_dTanA * s.m_dBaseTanPhi / F;
        };
        double F = 1.0;
        for (int k = 0; k <= 100; ++k) {
            double A = 0.0, B = 0.0;
            for (const StabilitySlice& s : sl) {
                const double Nc = s.m_dBaseC * b + s.m_dWeight * s.m_dBaseTanPhi;
                A += c.method == 0 ? Nc / denominator(s, F)
                                   : Nc * (1.0 + s.m_dTanA * s.m_dTanA) / denominator(s, F);
                B += c.method == 0 ? s.m_dWeight * s.m_dSinA : s.m_dWeight * s.m_dTanA;
            }
            const double Fn = A / B;
            const bool done = std::fabs(Fn - F) / F <= 1e-4;
            F = Fn;
            if (done)
                break;
        }
        EXPECT_GT(F, 1.0);
        EXPECT_LT(F, c.method == 0 ? 2.2 : 1.5);
        double least = 1.0;
        for (const StabilitySlice& s : sl)
            least = std::min(least, denominator(s, F));
        EXPECT_LT(least, 0.0);
    }
    // The same polyline with a gentler exit has its factor.
    Model m = SimpleSlope(10.0, {20.0, 10.0, 30.0}, 40);
    for (int method : {0, 3}) {
        m.method = method;
        EXPECT_LT(PLineFactorOf(m, {{-3, 10}, {2, 0}, {20, -3}, {22, 0}}), 10000.0) << method;
    }
}

TEST(PolylineFactor, NoStrengthOnAStructuralPlaneLeavesTheReinforcement)
{
    // Method 6 with c = φ = 0 on every segment: F = P0 / (B + P1), P1 = 0.
    Model m = Wedge(6);
    m.nails = {{15.0, 5.0, 5.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    Interface i;
    i.Read(m.Sections1to5() + GivenPlane(kPlane, {0.0}, {0.0}));
    const double F = i.JointPLineFactor();
    CQVStabilityModel& M = i.Model();
    double P0 = 0.0, P1 = 0.0, B = 0.0;
    M.AddSoilNailsPLine(kPlane, &P0, &P1);
    for (const StabilitySlice& s : M.m_pSlices)
        B += s.m_dSinA * s.m_dWeight;
    ASSERT_GT(P0, 0.0);
    EXPECT_NEAR(F, P0 / B, 1e-12 * F);
    // Without the nail: zero, which is no factor.
    m.nails.clear();
    EXPECT_EQ(JointFactorOf(m, kPlane, {0.0}, {0.0}), 10000.0);
}

TEST(PolylineFactor, PlaneSegmentStartingAtACentreLineGivesTheFirstSegmentsStrength)
{
    // Slices of width 1 from x = 5: centre lines 5.5, 6.5, ...; the plane's
    // second segment starts at x = 9.5, a centre line: that slice keeps the
    // first segment's strength (open left, closed right).
    Model m = Wedge(6);
    const std::vector<QVSolverPoint> plane = {{5, 10}, {9.5, 6.5}, {20, 0}};
    Interface i;
    i.Read(m.Sections1to5() + GivenPlane(plane, {11.0, 22.0}, {25.0, 35.0}));
    i.JointPLineFactor();
    const auto& sl = i.Model().m_pSlices;
    EXPECT_EQ(sl[4].m_dBaseC, 11.0);  // centre 9.5
    EXPECT_EQ(sl[5].m_dBaseC, 22.0);  // centre 10.5
    EXPECT_DOUBLE_EQ(sl[4].m_dBaseTanPhi, std::tan(25.0 * kDeg));
}

TEST(PolylineFactor, NegativeAndZeroFactorsAreNoFactor)
{
    // A plane with no strength gives F = 0 under methods 2 and 3: no factor,
    // or the searches would chase such surfaces.
    for (int method : {2, 3}) {
        Model m = Wedge(method);
        m.soils.assign(3, {20.0, 0.0, 0.0});
        EXPECT_EQ(PLineFactorOf(m, kPlane), 10000.0) << method;
    }
}

// --- reinforcement members ----------------------------------------------------------

namespace {
// A model with one soil (φ = 30°) under the line y = 0 and another (φ = 20°)
// under y = −5, and the circle about (0, 0) of radius 10.
struct Reinforced
{
    Interface i;
    Reinforced()
    {
        Model m;
        m.outline = {{-50, 0}, {50, 0}};
        m.soils = {{20.0, 10.0, 30.0}};
        m.inner = {{-50, -5, 50, -5, {20.0, 10.0, 20.0}}};
        m.slices = 10;
        i.Read(m.Sections1to5() + "9\n");
    }
    CQVStabilityModel& M() { return i.Model(); }
    double Nails(std::vector<SoilNailRecord> v)
    {
        *M().m_pSoilNails = std::move(v);
        double P0 = 0, P1 = 0;
        M().AddSoilNailsArc(10.0, {0, 0}, &P0, &P1);
        EXPECT_EQ(P1, 0.0);
        return P0;
    }
};
SoilNailRecord Nail(QVSolverPoint h, QVSolverPoint t, double bond = 80.0, double spacing = 1.0)
{
    return {h.x, h.y, t.x, t.y, 0.1, 0.001, 300000.0, bond, spacing};
}
}  // namespace

TEST(Reinforcement, NailCutTest)
{
    Reinforced r;
    EXPECT_EQ(r.Nails({Nail({-12, -3}, {12, -3})}), 0.0);  // both ends outside
    EXPECT_EQ(r.Nails({Nail({-2, -3}, {3, -3})}), 0.0);    // both ends inside
    EXPECT_EQ(r.Nails({Nail({-2, -3}, {0, -10})}), 0.0);   // tip exactly on the circle
    EXPECT_GT(r.Nails({Nail({-2, -3}, {0, -12})}), 0.0);
}

TEST(Reinforcement, NailCutCloseToItsTipIsLimitedByBond)
{
    // Horizontal nail from (0, −6) to (8.1, −6): the circle cuts it at
    // x = 8, 0.1 before the tip. Tensile: As·ft/s = 0.001·300000 = 300;
    // bond: π·d·τb·Lb/s = 3.1415926·0.1·80·0.1 = 2.513. θ: the tangent at
    // (8, −6) has slope 8/6, so |cos θ| = cos(atan(4/3)) = 0.6.
    Reinforced r;
    const double P0 = r.Nails({Nail({0, -6}, {8.1, -6})});
    EXPECT_NEAR(P0, 3.1415926 * 0.1 * 80.0 * 0.1 * 0.6, 1e-9);
    // Far from the tip the tensile capacity governs.
    EXPECT_NEAR(r.Nails({Nail({0, -6}, {30, -6})}), 300.0 * 0.6, 1e-9);
    // No spacing, no contribution (not an infinite one).
    EXPECT_EQ(r.Nails({Nail({0, -6}, {30, -6}, 80.0, 0.0)}), 0.0);
    EXPECT_EQ(r.Nails({Nail({0, -6}, {30, -6}, 80.0, -1.0)}), 0.0);
}

TEST(Reinforcement, Anchors)
{
    Reinforced r;
    auto anchors = [&](std::vector<SoilAnchorRecord> v) {
        *r.M().m_pSoilAnchors = std::move(v);
        double P0 = 0, P1 = 0;
        r.M().AddSoilAnchorsArc(10.0, {0, 0}, &P0, &P1);
        return P0;
    };
    // Free section (0,−6)-(4,−6) inside: not cut, though the bonded part
    // (4,−6)-(12,−6) crosses the circle.
    EXPECT_EQ(anchors({{0, -6, 4, -6, 12, -6, 0.001, 300000.0, 80.0, 0.1, 50.0, 1.0}}), 0.0);
    // Free section (0,−6)-(9,−6) cut at (8,−6); bonded length 3; no prestress:
    // T = min(300, π·0.1·80·3) = 75.398; |T cos θ| with cos θ = 0.6.
    const double T = std::min(300.0, 3.1415926 * 0.1 * 80.0 * 3.0);
    EXPECT_NEAR(anchors({{0, -6, 9, -6, 12, -6, 0.001, 300000.0, 80.0, 0.1, 0.0, 1.0}}), T * 0.6, 1e-9);
    // With prestress Pt: + |sin θ · tan φ(I) · Pt/s|; at (8, −6) the soil
    // below y = −5 has φ = 20°.
    EXPECT_NEAR(anchors({{0, -6, 9, -6, 12, -6, 0.001, 300000.0, 80.0, 0.1, 50.0, 1.0}}),
                T * 0.6 + 0.8 * std::tan(20.0 * kDeg) * 50.0, 1e-9);
}

TEST(Reinforcement, GeotextilesAndWallsByAngle)
{
    Reinforced r;
    auto geo = [&](QVSolverPoint a, QVSolverPoint b) {
        *r.M().m_pGeoTextiles = {{a.x, a.y, b.x, b.y, 40.0}};
        double P0 = 0, P1 = 0;
        r.M().AddGeoTextilesArc(10.0, {0, 0}, &P0, &P1);
        return P0;
    };
    auto wall = [&](QVSolverPoint a, QVSolverPoint b) {
        *r.M().m_pRetainingWalls = {{a.x, a.y, b.x, b.y, 0.5, 100.0}};
        double P0 = 0, P1 = 0;
        r.M().AddRetainingWallsArc(10.0, {0, 0}, &P0, &P1);
        return P0;
    };
    // Nearly along the tangent at the bottom (0, −10): an element of slope
    // 0.1 through that point, from outside to inside the circle. θ = γ − δ
    // with γ ≈ 0 there and δ = atan(0.1).
    const double along = std::atan(1e-10 / 10.0) - std::atan(0.1);
    EXPECT_NEAR(geo({-3, -10.3}, {1, -9.9}), 40.0 * std::cos(along), 1e-9);
    EXPECT_GT(geo({-3, -10.3}, {1, -9.9}), 39.7);
    EXPECT_NEAR(wall({-3, -10.3}, {1, -9.9}), 50.0 * std::fabs(std::sin(along)), 1e-9);
    // Across it: a vertical element at x = 0.3, crossing at (0.3, −9.9955).
    const double across = std::atan(0.3 / std::sqrt(100.0 - 0.09)) - std::atan(1e10);
    EXPECT_NEAR(geo({0.3, -5}, {0.3, -15}), 40.0 * std::fabs(std::cos(across)), 1e-9);
    EXPECT_LT(geo({0.3, -5}, {0.3, -15}), 1.3);
    EXPECT_NEAR(wall({0.3, -5}, {0.3, -15}), 50.0 * std::fabs(std::sin(across)), 1e-9);
    EXPECT_GT(wall({0.3, -5}, {0.3, -15}), 49.9);  // a wall adds the most across
}

TEST(Reinforcement, PilesTakeTheCrossingBetweenTheirEnds)
{
    Reinforced r;
    *r.M().m_pAntiSlidePiles = {{3.0, 0.0, 3.0, -15.0, 0.5, 800.0, 2000.0, 2.0}};
    double P0 = 0, P1 = 0;
    r.M().AddAntiSlidePilesArc(10.0, {0, 0}, &P0, &P1);
    // Vertical pile: the lower crossing (3, −9.539); the tangent there has
    // slope 3/9.539, the pile is vertical: θ = atan(3/9.539) − π/2.
    const double th = std::atan(3.0 / std::sqrt(91.0)) - std::atan(1e10);
    EXPECT_NEAR(P0, std::fabs(0.5 * 2000.0 / 2.0 * std::cos(th)) + std::fabs(0.5 * 800.0 / 2.0 * std::sin(th)), 1e-6);
}

TEST(Reinforcement, OnlyTheNailThatCrossesAPolylineAdds)
{
    Reinforced r;
    const std::vector<QVSolverPoint> pl = {{-10, 0}, {0, -6}, {10, 0}};
    *r.M().m_pSoilNails = {Nail({-20, -2}, {-15, -2}), Nail({3, -1}, {3, -8})};
    double P0 = 0, P1 = 0;
    r.M().AddSoilNailsPLine(pl, &P0, &P1);
    // The second nail crosses at (3, −4.2): Lb = 3.8, so the bond
    // π·0.1·80·3.8 = 95.5 governs over the tensile 300; θ = atan(0.6) − atan(1e10).
    const double T = std::min(300.0, 3.1415926 * 0.1 * 80.0 * 3.8);
    EXPECT_NEAR(P0, std::fabs(T * std::cos(std::atan(0.6) - std::atan(1e10))), 1e-6);
}

TEST(Reinforcement, TanPhiAtAPoint)
{
    Reinforced r;
    EXPECT_DOUBLE_EQ(r.M().GetTanPhiAt(1.0, -2.0), std::tan(30.0 * kDeg));
    EXPECT_DOUBLE_EQ(r.M().GetTanPhiAt(1.0, -7.0), std::tan(20.0 * kDeg));
    EXPECT_EQ(r.M().GetTanPhiAt(1.0, 3.0), 0.0);    // no boundary above: 0
    EXPECT_EQ(r.M().GetTanPhiAt(99.0, -2.0), 0.0);  // none at that x
}
