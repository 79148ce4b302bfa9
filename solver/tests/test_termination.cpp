// Termination: every result call on a pathological input returns a finite
// factor or 10000.0 (or, for a search with an unknown optimiser, writes
// nothing) and reads nothing out of bounds.
// Run under AddressSanitizer by the sanitizer configuration (scripts/test).
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

using namespace soltest;

namespace {

// The order is used as data: CallName indexes its table with these values, and the loops and the
// random choice in the tests run from 0 to kCallCount - 1. A new call goes before kCallCount and
// needs its own name, tail and branch in Check, because the defaults there treat it as a push
// force call.
enum Call { kSearchArcSimplex, kSearchArcGA, kSearchPLineSimplex, kSearchPLineGA, kArc, kPLine, kJoint,
            kThrustArc, kThrustPLine, kThrustJoint, kCallCount };

const char* CallName(int c)
{
    // Kept in the order of Call. The index is not checked, so kCallCount itself would read past
    // the end.
    static const char* names[] = {"SearchArc simplex", "SearchArc GA", "SearchPLine simplex", "SearchPLine GA",
                                  "ArcFactor", "PLineFactor", "JointPLineFactor", "PushForce 12",
                                  "PushForce 13", "PushForce 14"};
    return names[c];
}

// Three vertices make two segments, which matches the two-entry lists passed with this polyline in
// the plane tails.
const std::vector<QVSolverPoint> kPoly = {{-5.0, 10.0}, {10.0, -1.0}, {25.0, 0.0}};

// Builds the text that follows Sections1to5 and selects what is computed. Every tail is well
// formed, so the fault under test comes from the model or from a later edit of the text.
std::string Tail(int call)
{
    switch (call) {
    case kSearchArcSimplex: return CircleSearchSimplex(3.0, 40);
    case kSearchArcGA: return CircleSearchGA(30, 0.7, 0.05, 6, 8);
    case kSearchPLineSimplex: return PolylineSearchSimplex(3, 2.0, 40);
    case kSearchPLineGA: return PolylineSearchGA(3, 30, 0.7, 0.05, 6, 8);
    // Ground distances on the simple slope: the crest lies 20 from the left end and the face, 20
    // wide and 10 high, is sqrt(500) = 22.36 long. The entry at 15 is thus 5 before the crest and
    // the exit at 47.36 is 5 beyond the toe.
    case kArc: return GivenCircle(15.0, 20.0 + std::sqrt(500.0) + 5.0, 25.0);
    case kPLine: return GivenPolyline(kPoly);
    case kJoint: return GivenPlane(kPoly, {5.0, 6.0}, {20.0, 25.0});
    case kThrustArc: return ThrustCircle(1.2, 15.0, 20.0 + std::sqrt(500.0) + 5.0, 25.0);
    case kThrustPLine: return ThrustPolyline(1.2, kPoly);
    default: return ThrustPlane(1.2, kPoly, {5.0, 6.0}, {20.0, 25.0});
    }
}

// Zero, negative values, infinities and NaN all fail, and so does the preset -1 when a call that
// should write a factor leaves it alone.
bool IsFactor(double f)
{
    return f == 10000.0 || (std::isfinite(f) && f > 1e-6);
}

// Runs one result call on the text and checks its outcome.
void Check(const std::string& text, int call, const std::string& what)
{
    // The same assertions serve hundreds of inputs, so a failure must carry the case and the call
    // to be traceable.
    SCOPED_TRACE(what + " / " + CallName(call));
    Interface i;
    double fs = -1.0, x1 = -1.0, x2 = -1.0, r = -1.0;
    double vertices[64];
    for (double& v : vertices)
        v = -1.0;
    switch (call) {
    case kSearchArcSimplex:
    case kSearchArcGA:
        i.Read(text);
        i.SearchArc(&fs, &x1, &x2, &r);
        // The text, not the call number, decides which optimiser runs, so this is tested after
        // Read. It lets SearchParametersOutOfRange send genetic and unknown optimisers through the
        // simplex call number.
        if (i.m_nOptimizer == 0 || i.m_nOptimizer == 1) {
            EXPECT_TRUE(IsFactor(fs)) << fs;
            // At the sentinel the circle outputs are left unchecked; only a real factor must come
            // with a finite circle.
            if (fs < 10000.0) {
                EXPECT_TRUE(std::isfinite(x1) && std::isfinite(x2) && std::isfinite(r));
            }
        } else {
            EXPECT_EQ(fs, -1.0) << "nothing written";
        }
        break;
    case kSearchPLineSimplex:
    case kSearchPLineGA: {
        i.Read(text);
        const int n = i.Model().m_nPLineVertices;
        i.SearchPLine(&fs, n >= 2 && n <= 33 ? vertices : nullptr);
        if (i.m_nOptimizer == 0 || i.m_nOptimizer == 1)
            EXPECT_TRUE(IsFactor(fs)) << fs;
        else
            EXPECT_EQ(fs, -1.0) << "nothing written";
        if (n < 2) {
            EXPECT_EQ(vertices[0], -1.0) << "only the factor is written";
        }
        break;
    }
    case kArc:
        i.Read(text);
        EXPECT_TRUE(IsFactor(i.ArcFactor()));
        break;
    case kPLine:
        i.Read(text);
        EXPECT_TRUE(IsFactor(i.PLineFactor()));
        break;
    case kJoint:
        i.Read(text);
        EXPECT_TRUE(IsFactor(i.JointPLineFactor()));
        break;
    // The three push force calls have their own reader. The result is a force, not a factor, so
    // zero and negative values pass and only finiteness is required.
    default: {
        i.ReadPushForce(text);
        const double t = i.PushForce();
        EXPECT_TRUE(std::isfinite(t)) << t;
        break;
    }
    }
}

// The cases edit this model in place: they assign three soils, one per outline segment, and index
// nails[0], so the segment count and at least one nail must be kept.
Model Good()
{
    Model m = SimpleSlope(10.0, {19.0, 12.0, 24.0}, 20);
    m.water = {{-20.0, 8.0, 0.0, 8.0}, {0.0, 8.0, 20.0, -0.5}, {20.0, -0.5, 50.0, -0.5}};
    m.nails = {{6.0, 7.0, -6.0, 2.0, 0.1, 0.0005, 300000.0, 80.0, 1.5}};
    m.strips = {{-4.0, 10.0, -1.0, 10.0, 0, 20.0, 30.0, 2.0, 3.0}};
    return m;
}

struct Case
{
    const char* name;
    std::function<void(Model&)> apply;
};

// Each entry changes a fresh copy of Good(), so edits never add up. Entries that change the number
// of outline points also resize the soils, keeping one per segment.
const Case kCases[] = {
    {"a good model", [](Model&) {}},
    {"c = phi = 0", [](Model& m) { m.soils.assign(3, {19.0, 0.0, 0.0}); }},
    {"c = phi = 0 with water flag 1", [](Model& m) { m.soils.assign(3, {19.0, 0.0, 0.0}); m.waterFlag = 1; }},
    {"method 4", [](Model& m) { m.method = 4; }},
    {"method 6", [](Model& m) { m.method = 6; }},
    {"method 99", [](Model& m) { m.method = 99; }},
    {"method -5", [](Model& m) { m.method = -5; }},
    {"Janbu", [](Model& m) { m.method = 3; }},
    {"thrust method", [](Model& m) { m.method = 2; }},
    {"zero slices", [](Model& m) { m.slices = 0; }},
    {"negative slices", [](Model& m) { m.slices = -7; }},
    {"a million slices", [](Model& m) { m.slices = 1000000; }},
    {"one slice", [](Model& m) { m.slices = 1; }},
    {"empty outline", [](Model& m) { m.outline.clear(); m.soils.clear(); }},
    {"outline of one point", [](Model& m) { m.outline.resize(1); m.soils.clear(); }},
    {"zero spacing", [](Model& m) { m.nails[0].dSpacing = 0.0; }},
    {"vertical outline segments",
     [](Model& m) {
         // The given circle still meets this outline: distance 15 is at x = -5, and 47.36 is past
         // the last vertical step, at x = 17.36.
         m.outline = {{-20, 10}, {0, 10}, {0, 5}, {10, 5}, {10, 0}, {40, 0}};
         m.soils.assign(5, {19.0, 12.0, 24.0});
     }},
    {"huge coordinates",
     [](Model& m) {
         // The products stay finite, 50 becoming 5e301, but their squares overflow to infinity.
         // Only x of the outline is scaled; water, nails and strips stay where they were.
         for (auto& p : m.outline) p.x *= 1e300;
     }},
    {"zero unit weight", [](Model& m) { m.soils.assign(3, {0.0, 12.0, 24.0}); }},
    {"facing 7", [](Model& m) { m.facing = 7; }},
    {"seismic 1e10", [](Model& m) { m.seismic = 1e10; }},
};

}  // namespace

TEST(Termination, EveryResultCallEndsWithAFactorOrTheSentinel)
{
    const TempDir dir("termination1");
    for (const Case& c : kCases) {
        Model m = Good();
        c.apply(m);
        const std::string head = m.Sections1to5();
        for (int call = 0; call < kCallCount; ++call)
            Check(head + Tail(call), call, c.name);
    }
}

TEST(Termination, TruncatedFiles)
{
    const TempDir dir("termination2");
    const Model m = Good();
    for (int call = 0; call < kCallCount; ++call) {
        const std::string full = m.Sections1to5() + Tail(call);
        // Cuts fall at 0, 11, 22 and so on, so they hit the empty text, the middle of numbers and
        // the gaps between sections. The complete text is not run here.
        for (size_t n = 0; n < full.size(); n += 11)
            Check(full.substr(0, n), call, "truncated at " + std::to_string(n));
    }
}

TEST(Termination, GivenSurfacesThatAreNoSurfaces)
{
    const std::string head = Good().Sections1to5();
    const std::vector<std::pair<const char*, std::string>> tails = {
        {"polyline of no points", "3\n0\n"},
        {"polyline of one point", "3\n1\n1.0 2.0\n"},
        {"polyline on one x", GivenPolyline({{5, 8}, {5, 3}, {5, 1}})},
        {"polyline beyond the outline", GivenPolyline({{-100, 10}, {10, -1}, {100, 0}})},
        {"plane with too few values", "4\n3\n-5 10 10 -1 25 0\n5\n"},
        {"circle with a negative radius", GivenCircle(15.0, 40.0, -3.0)},
        {"circle with equal ends", GivenCircle(20.0, 20.0, 10.0)},
        {"circle beyond the outline", GivenCircle(15.0, 4000.0, 3000.0)},
    };
    // Each tail goes to all three calls, so a call also meets a surface of another kind, such as
    // ArcFactor on a polyline.
    for (const auto& [name, tail] : tails)
        for (int call : {kArc, kPLine, kJoint})
            Check(head + tail, call, name);
}

TEST(Termination, SearchParametersOutOfRange)
{
    const TempDir dir("termination3");
    const std::string head = Good().Sections1to5();
    // The raw tails set values that the helpers take no argument for, such as the variable count
    // or an unreadable optimiser.
    const std::vector<std::pair<const char*, std::string>> arc = {
        {"unknown optimiser", "0\n5\n"},
        {"unreadable optimiser", "0\nx\n"},
        {"simplex limit 0", CircleSearchSimplex(3.0, 0)},
        {"simplex step 0", CircleSearchSimplex(0.0, 20)},
        {"GA population 1", CircleSearchGA(30, 0.7, 0.05, 5, 1)},
        {"GA odd population", CircleSearchGA(30, 0.7, 0.05, 5, 7)},
        {"GA length 1", CircleSearchGA(1, 0.7, 0.05, 5, 8)},
        {"GA length 200", CircleSearchGA(200, 0.7, 0.05, 5, 8)},
        {"GA no generations", CircleSearchGA(30, 0.7, 0.05, 0, 8)},
        {"GA variables 1 in the file", "0\n1\n1 3 30 0.7 0.05 5 8\n"},
        {"GA variables 9 in the file", "0\n1\n9 3 30 0.7 0.05 5 8\n"},
    };
    for (const auto& [name, tail] : arc)
        Check(head + tail, kSearchArcSimplex, name);
    // Five segments with 10 variables get fewer than one bit each from 6 bits. With 2147483647
    // segments, the vertex count, one higher, no longer fits a 32-bit int.
    const std::vector<std::pair<const char*, std::string>> pline = {
        {"no segments", PolylineSearchSimplex(0, 2.0, 20)},
        {"negative segments", PolylineSearchGA(-3, 30, 0.7, 0.05, 5, 8)},
        {"one segment", PolylineSearchSimplex(1, 2.0, 20)},
        {"a chromosome of 6 bits for 10 variables", PolylineSearchGA(5, 6, 0.7, 0.05, 5, 8)},
        {"2147483647 segments", "1 2147483647\n0\n2.0 20\n"},
        {"unknown optimiser", "1 3\n2\n"},
    };
    for (const auto& [name, tail] : pline)
        Check(head + tail, kSearchPLineSimplex, name);
}

TEST(Termination, ArbitraryBytes)
{
    const TempDir dir("termination4");
    // A small deterministic fuzz: random mutations of good files.
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    // A xorshift generator; its state must not start at zero, or it would stay there. All rounds
    // share one sequence, so an added or removed draw changes every later file.
    auto next = [&] {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    };
    const char alphabet[] = "0123456789 .-+e\n-1x";
    const Model m = Good();
    for (int round = 0; round < 60; ++round) {
        const int call = static_cast<int>(next() % kCallCount);
        std::string text = m.Sections1to5() + Tail(call);
        const int edits = 1 + static_cast<int>(next() % 6);
        for (int e = 0; e < edits; ++e) {
            const size_t pos = next() % text.size();
            // The - 1 leaves out the terminating null. Edits replace characters and keep the
            // length, and two may hit the same position or write the character already there.
            text[pos] = alphabet[next() % (sizeof alphabet - 1)];
        }
        Check(text, call, "mutated file " + std::to_string(round));
    }
}
