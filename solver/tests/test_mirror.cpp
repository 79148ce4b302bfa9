// Mirror invariance: a model and its mirror image
// (x → −x, facing flipped) give the same factor of safety and the same
// residual thrust, for every method and every kind of load, water and
// reinforcement.
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

using namespace soltest;

namespace {

// The base slope (facing 0): crest y = 10 for x <= 0, a 1:2 face to the toe
// (20, 0), level beyond; an inner soil line from (−20, 2) to (20, −1).
// Surfaces: the circle from (−5, 10) to (25, 0) of radius 25, the polyline
// (−5, 10), (10, −1), (25, 0) and the same line as a structural plane.
// 36 slices of width 5/6: no boundary or centre line meets a load, a
// crossing or a polyline vertex in a way that would favour one side.
Model Base()
{
    Model m = SimpleSlope(10.0, {19.0, 12.0, 24.0}, 36);
    m.inner = {{-20.0, 2.0, 20.0, -1.0, {21.0, 15.0, 28.0}}};
    return m;
}

const double kS1 = 15.0;
const double kS2 = 20.0 + std::sqrt(500.0) + 5.0;
const double kR = 25.0;
const std::vector<QVSolverPoint> kPoly = {{-5.0, 10.0}, {10.0, -1.0}, {25.0, 0.0}};
const std::vector<double> kC = {6.0, 9.0}, kPhi = {18.0, 26.0};

struct Variant
{
    const char* name;
    std::function<void(Model&)> apply;
};

const Variant kVariants[] = {
    {"dry", [](Model&) {}},
    {"pore pressure, effective stress",
     [](Model& m) {
         m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 50.0, -0.5}};
         m.stress = 1;
     }},
    {"buoyancy and seepage, falling water",
     [](Model& m) {
         m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 50.0, -0.5}};
         m.waterFlag = 1;
         m.stress = 1;
     }},
    {"buoyancy and seepage, level water ponded over the toe",
     [](Model& m) {
         m.water = {{-20.0, 2.0, 50.0, 2.0}};
         m.waterFlag = 1;
     }},
    {"strip loads kind 0 on the crest and on the face",
     [](Model& m) {
         m.strips = {{-4.0, 10.0, -1.0, 10.0, 0, 20.0, 30.0, 2.0, 3.0},
                     {2.0, 9.0, 8.0, 6.0, 0, 15.0, 25.0, 4.0, 1.0}};
     }},
    {"strip load kind 0 drawn right to left",
     [](Model& m) { m.strips = {{8.0, 6.0, 2.0, 9.0, 0, 15.0, 25.0, 4.0, -2.0}}; }},
    {"strip load kind 1 (horizontal and vertical)",
     [](Model& m) { m.strips = {{10.0, 5.0, 16.0, 2.0, 1, 6.0, 9.0, -8.0, -8.0}}; }},
    {"point loads of every direction",
     [](Model& m) {
         m.pointLoads = {{-2.2, 10.0, 1, 40.0}, {3.3, 8.35, 2, 25.0}, {12.1, 3.95, 3, 15.0},
                         {17.45, 1.275, 0, 10.0}, {5.3, 7.35, 4, 99.0}};
     }},
    {"soil nail", [](Model& m) { m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}}; }},
    {"soil anchor",
     [](Model& m) {
         m.anchors = {{12.0, 4.0, 0.0, -2.0, -8.0, -6.0, 0.001, 500000.0, 120.0, 0.15, 100.0, 2.0}};
     }},
    {"anti-slide pile", [](Model& m) { m.piles = {{14.3, 2.85, 14.0, -8.0, 0.5, 800.0, 2000.0, 3.0}}; }},
    {"geotextile", [](Model& m) { m.geotextiles = {{17.5, 1.0, -2.0, 1.0, 45.0}}; }},
    {"retaining wall", [](Model& m) { m.walls = {{21.0, 0.5, 20.5, -3.0, 0.4, 900.0}}; }},
    {"seismic", [](Model& m) { m.seismic = 0.15; }},
    {"everything together",
     [](Model& m) {
         m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 50.0, -0.5}};
         m.waterFlag = 1;
         m.strips = {{-4.0, 10.0, -1.0, 10.0, 0, 20.0, 30.0, 2.0, 3.0},
                     {10.0, 5.0, 16.0, 2.0, 1, 6.0, 9.0, -8.0, -8.0}};
         m.pointLoads = {{3.3, 8.35, 2, 25.0}, {12.1, 3.95, 3, 15.0}};
         m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
         m.anchors = {{12.0, 4.0, 0.0, -2.0, -8.0, -6.0, 0.001, 500000.0, 120.0, 0.15, 100.0, 2.0}};
         m.piles = {{14.3, 2.85, 14.0, -8.0, 0.5, 800.0, 2000.0, 3.0}};
         m.geotextiles = {{17.5, 1.0, -2.0, 1.0, 45.0}};
         m.walls = {{21.0, 0.5, 20.5, -3.0, 0.4, 900.0}};
         m.seismic = 0.1;
     }},
};

struct Surface
{
    const char* name;
    std::vector<int> methods;
    // value of the model m (facing 0) or of its mirror
    std::function<double(const Model&, bool mirrored)> value;
};

// The thrust cases use a weaker soil, so that a thrust is left at the toe.
Model Weak(Model m)
{
    m.soils.assign(m.soils.size(), {19.0, 2.0, 12.0});
    for (auto& l : m.inner)
        l.soil = {21.0, 3.0, 14.0};
    return m;
}

const Surface kSurfaces[] = {
    {"circle",
     {0, 1, 2, 3},
     [](const Model& m, bool mir) {
         const double L = m.OutlineLength();
         return mir ? ArcFactorOf(m, L - kS2, L - kS1, kR) : ArcFactorOf(m, kS1, kS2, kR);
     }},
    {"polyline",
     {0, 2, 3},
     [](const Model& m, bool mir) { return PLineFactorOf(m, mir ? MirrorPoints(kPoly) : kPoly); }},
    {"structural plane",
     {2, 3, 6},
     [](const Model& m, bool mir) {
         return mir ? JointFactorOf(m, MirrorPoints(kPoly), Reversed(kC), Reversed(kPhi))
                    : JointFactorOf(m, kPoly, kC, kPhi);
     }},
    {"thrust, circle",
     {0},
     [](const Model& m, bool mir) {
         const double L = m.OutlineLength();
         return ThrustOf(Weak(m), mir ? ThrustCircle(1.5, L - kS2, L - kS1, kR) : ThrustCircle(1.5, kS1, kS2, kR));
     }},
    {"thrust, polyline",
     {0},
     [](const Model& m, bool mir) {
         return ThrustOf(Weak(m), ThrustPolyline(1.5, mir ? MirrorPoints(kPoly) : kPoly));
     }},
    {"thrust, structural plane",
     {0},
     [](const Model& m, bool mir) {
         const std::vector<double> c = {1.0, 2.0}, phi = {10.0, 12.0};
         return ThrustOf(Weak(m), mir ? ThrustPlane(1.5, MirrorPoints(kPoly), Reversed(c), Reversed(phi))
                                      : ThrustPlane(1.5, kPoly, c, phi));
     }},
};

}  // namespace

TEST(MirrorInvariance, EveryModelEqualsItsMirror)
{
    int compared = 0;
    for (const Surface& surf : kSurfaces) {
        for (const Variant& v : kVariants) {
            for (int method : surf.methods) {
                Model m = Base();
                m.method = method;
                v.apply(m);
                const Model mm = Mirror(m);
                const double a = surf.value(m, false);
                const double b = surf.value(mm, true);
                SCOPED_TRACE(std::string(surf.name) + " / " + v.name + " / method " + std::to_string(method));
                // Every case is a real result, not the sentinel on both sides
                // (and a thrust that is not simply 0).
                EXPECT_TRUE(std::isfinite(a));
                EXPECT_LT(a, 10000.0);
                EXPECT_GT(a, 0.0);
                // Equal up to rounding, and up to the stored 2π = 6.2831852
                // (a quirk kept on purpose): the direction angle of a strip
                // load drawn downwards is 6.2831852 − θ, 5e-8 off the true
                // angle, so such loads differ from their mirror by ~1e-8.
                EXPECT_NEAR(a, b, 1e-7 * std::max(1.0, std::fabs(a)));
                ++compared;
            }
        }
    }
    EXPECT_EQ(compared, 15 * (4 + 3 + 3 + 3));
}

TEST(MirrorInvariance, ReinforcementAndLoadsActuallyChangeTheResults)
{
    // Guards the table above against cases that compare nothing: each
    // variant changes the circle's Bishop factor or its thrust.
    Model base = Base();
    base.method = 0;
    const double f0 = ArcFactorOf(base, kS1, kS2, kR);
    const double t0 = ThrustOf(Weak(base), ThrustCircle(1.5, kS1, kS2, kR));
    EXPECT_GT(t0, 0.0);
    for (size_t k = 1; k < std::size(kVariants); ++k) {
        Model m = Base();
        m.method = 0;
        kVariants[k].apply(m);
        const double f = ArcFactorOf(m, kS1, kS2, kR);
        const double t = ThrustOf(Weak(m), ThrustCircle(1.5, kS1, kS2, kR));
        EXPECT_TRUE(std::fabs(f - f0) > 1e-9 || std::fabs(t - t0) > 1e-9) << kVariants[k].name;
    }
}
