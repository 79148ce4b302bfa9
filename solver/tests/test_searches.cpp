// Slip-surface searches: on a homogeneous slope the simplex and the genetic
// algorithm find a circle within 1 % of a fine brute-force scan; a search's
// factor is the factor of its surface; the callback never changes a search;
// the GA is deterministic under the seed hook.
#include "GeneticAlgorithm.h"
#include "SolverTestUtil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

using namespace soltest;

namespace {

// "ga.txt" is written into the current folder: each test runs in a fresh
// temporary one.
class InTempDir : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = std::filesystem::current_path();
        m_dir = std::filesystem::temp_directory_path() /
                ("qv_search_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        std::filesystem::current_path(m_dir);
    }
    void TearDown() override
    {
        std::filesystem::current_path(m_old);
        std::filesystem::remove_all(m_dir);
    }
    std::filesystem::path m_old, m_dir;
};

Model Homogeneous()
{
    return SimpleSlope(10.0, {20.0, 10.0, 30.0}, 30);
}

// The least Bishop factor over a grid of circles, refined twice around the
// best: entry and exit over the whole outline, radius from half the chord
// to 2L.
double BruteForce(const Model& m)
{
    Interface i;
    i.Read(m.Sections1to5() + GivenCircle(0, 0, 0));
    CQVStabilityModel& M = i.Model();
    M.AllocSlices();
    const double L = M.GetOutlineLength();
    double best = 10000.0, b1 = 0, b2 = 0, br = 0;
    auto eval = [&](double s1, double s2, double r) {
        double x[3] = {s1, s2, r};
        const double f = Interface::Circular_Factor(x, &i);
        if (f < best) {
            best = f;
            b1 = s1;
            b2 = s2;
            br = r;
        }
    };
    const int N = 40;
    for (int a = 0; a <= N; ++a)
        for (int b = a + 1; b <= N; ++b) {
            const double s1 = L * a / N, s2 = L * b / N;
            QVSolverPoint p, q;
            M.PointAtGroundDistance(s1, p);
            M.PointAtGroundDistance(s2, q);
            const double half = std::hypot(q.x - p.x, q.y - p.y) / 2.0;
            for (int k = 0; k <= N; ++k)
                eval(s1, s2, half * std::pow(8.0, k / double(N)));
        }
    for (double span : {L / N, L / (4 * N)}) {
        const double c1 = b1, c2 = b2, cr = br;
        for (int a = -10; a <= 10; ++a)
            for (int b = -10; b <= 10; ++b)
                for (int k = -10; k <= 10; ++k)
                    eval(c1 + span * a / 5.0, c2 + span * b / 5.0, cr * (1.0 + k * span / (5.0 * L)));
    }
    return best;
}

struct Found
{
    double fs = -1, x1 = -1, x2 = -1, r = -1;
};

// The test hooks of the interface's own optimiser.
struct GAHooks
{
    bool seeded = false;
    unsigned seed = 0;
    int failAt = -1;
};
GAHooks Seeded(unsigned seed)
{
    GAHooks h;
    h.seeded = true;
    h.seed = seed;
    return h;
}
void Apply(Interface& i, const GAHooks& h)
{
    i.GA().SetSeedHook(h.seeded, h.seed);
    i.GA().FailAllocationHook(h.failAt);
}

Found Search(const std::string& text, const GAHooks& hooks = {}, DrawFunction cb = nullptr,
             void* u1 = nullptr, void* u2 = nullptr)
{
    Interface i;
    Apply(i, hooks);
    i.m_pDrawFunction = cb;  // written directly, as the slope module does
    i.m_pUser1 = u1;
    i.m_pUser2 = u2;
    i.Read(text);
    Found f;
    i.SearchArc(&f.fs, &f.x1, &f.x2, &f.r);
    return f;
}

struct Counter
{
    int calls = 0;
    double lastF = 0;
    void* u2 = nullptr;
};
void Count(double* x, double f, void* user1, void* user2)
{
    auto* c = static_cast<Counter*>(user1);
    ++c->calls;
    c->lastF = f;
    c->u2 = user2;
    (void)x;
}

}  // namespace

class Searches : public InTempDir
{
};

TEST_F(Searches, SimplexCircleSearchMatchesTheBruteForceScan)
{
    const Model m = Homogeneous();
    const double brute = BruteForce(m);
    ASSERT_LT(brute, 10000.0);
    const Found f = Search(m.Sections1to5() + CircleSearchSimplex(4.0, 500));
    EXPECT_NEAR(f.fs, brute, 0.01 * brute);
    EXPECT_GE(f.fs, brute * (1 - 1e-3)) << "not below the scan by more than its grid error";
    // The reported factor is the factor of the reported circle.
    EXPECT_EQ(ArcFactorOf(m, f.x1, f.x2, f.r), f.fs);
}

TEST_F(Searches, GeneticCircleSearchMatchesTheBruteForceScan)
{
    const Model m = Homogeneous();
    const double brute = BruteForce(m);
    const Found f = Search(m.Sections1to5() + CircleSearchGA(96, 0.8, 0.02, 100, 50), Seeded(12345));
    EXPECT_NEAR(f.fs, brute, 0.01 * brute);
    EXPECT_EQ(ArcFactorOf(m, f.x1, f.x2, f.r), f.fs);
    // Inside the bounds (0, 0, 0) ... (L, L, 2L).
    const double L = m.OutlineLength();
    EXPECT_GE(f.x1, 0.0);
    EXPECT_LE(f.x2, L + 1e-9);
    EXPECT_LE(f.r, 2.0 * L + 1e-9);
    EXPECT_TRUE(std::filesystem::exists("ga.txt"));
}

TEST_F(Searches, TheCallbackNeverChangesASearch)
{
    const Model m = Homogeneous();
    const std::string simplex = m.Sections1to5() + CircleSearchSimplex(4.0, 500);
    Counter c;
    int stage = 3;
    const Found a = Search(simplex);
    const Found b = Search(simplex, {}, &Count, &c, &stage);
    EXPECT_EQ(a.fs, b.fs);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.r, b.r);
    EXPECT_GT(c.calls, 10);  // once per evaluation
    EXPECT_EQ(c.u2, &stage);

    const std::string ga = m.Sections1to5() + CircleSearchGA(96, 0.8, 0.02, 30, 20);
    const Found g1 = Search(ga, Seeded(777));
    Counter d;
    const Found g2 = Search(ga, Seeded(777), &Count, &d, &stage);
    EXPECT_EQ(g1.fs, g2.fs);
    EXPECT_EQ(g1.x1, g2.x1);
    EXPECT_EQ(g1.r, g2.r);
    // Once per generation and once after the polish.
    EXPECT_GE(d.calls, 2);
    EXPECT_LE(d.calls, 31);
    EXPECT_EQ(d.lastF, g2.fs);
}

TEST_F(Searches, GeneticSearchIsDeterministicUnderTheSeedHook)
{
    const Model m = Homogeneous();
    const std::string ga = m.Sections1to5() + CircleSearchGA(96, 0.8, 0.02, 40, 30);
    const Found a = Search(ga, Seeded(4242));
    const Found b = Search(ga, Seeded(4242));
    EXPECT_EQ(a.fs, b.fs);
    EXPECT_EQ(a.x1, b.x1);
    EXPECT_EQ(a.x2, b.x2);
    EXPECT_EQ(a.r, b.r);
}

namespace {
struct FoundLine
{
    double fs = -1;
    std::vector<double> v;
};
FoundLine SearchLine(const Model& m, const std::string& tail, int segments, const GAHooks& hooks = {})
{
    Interface i;
    Apply(i, hooks);
    i.Read(m.Sections1to5() + tail);
    FoundLine f;
    f.v.assign(2 * segments + 1, -7.0);  // one guard value past the end
    i.SearchPLine(&f.fs, f.v.data());
    return f;
}
// The polyline of the variables, as PLine_Factor builds it.
std::vector<QVSolverPoint> Polyline(const Model& m, const std::vector<double>& v, int segments)
{
    Interface i;
    i.Read(m.Sections1to5() + "9\n");
    std::vector<QVSolverPoint> p(1);
    i.Model().PointAtGroundDistance(v[0], p[0]);
    for (int k = 1; k < segments; ++k)
        p.push_back({v[2 * k - 1], v[2 * k]});
    QVSolverPoint e;
    i.Model().PointAtGroundDistance(v[2 * segments - 1], e);
    p.push_back(e);
    return p;
}
}  // namespace

TEST_F(Searches, PolylineSearchesReportTheFactorOfTheirPolyline)
{
    Model m = Homogeneous();
    m.method = 3;
    const int segments = 3;
    const FoundLine s = SearchLine(m, PolylineSearchSimplex(segments, 2.0, 400), segments);
    ASSERT_LT(s.fs, 10000.0);
    EXPECT_EQ(s.v[2 * segments], -7.0) << "exactly 2 × segments values written";
    EXPECT_EQ(PLineFactorOf(m, Polyline(m, s.v, segments)), s.fs);

    const FoundLine g = SearchLine(m, PolylineSearchGA(segments, 96, 0.8, 0.02, 60, 40), segments, Seeded(99));
    ASSERT_LT(g.fs, 10000.0);
    EXPECT_EQ(g.v[2 * segments], -7.0);
    EXPECT_EQ(PLineFactorOf(m, Polyline(m, g.v, segments)), g.fs);
    // Janbu on a polyline, uncorrected, stays in the range of the circles'
    // factors of this slope (no spurious root of the iteration).
    EXPECT_GT(g.fs, 1.0);
}

TEST_F(Searches, PolylineGASearchesFindNoFactorFarBelowTheCircles)
{
    // A trial whose exit segment is narrower than one slice carries no slice
    // base there, so its strength drops out. Unchecked, these GA runs with
    // Janbu on this slope (least circle factor about 1.76) ended at 0.158,
    // 0.120 and 0.146; searches now skip such trials.
    Model m = Homogeneous();
    m.method = 3;
    const struct {
        unsigned seed;
        int length, segments;
    } runs[] = {{3, 96, 2}, {5, 96, 2}, {8, 120, 2}, {3, 60, 3}};
    for (const auto& r : runs) {
        const FoundLine g =
            SearchLine(m, PolylineSearchGA(r.segments, r.length, 0.8, 0.02, 60, 40), r.segments, Seeded(r.seed));
        ASSERT_LT(g.fs, 10000.0) << r.seed;
        EXPECT_GT(g.fs, 1.2) << r.seed;
        EXPECT_EQ(PLineFactorOf(m, Polyline(m, g.v, r.segments)), g.fs) << r.seed;
    }
}

TEST_F(Searches, OneSegmentPolylineSearchHasTwoVariables)
{
    // A convex hill, so that the start chord (a quarter and three quarters
    // along the outline) lies below the ground.
    Model m;
    m.outline = {{-20, 10}, {0, 10}, {10, 9}, {20, 7}, {30, 4}, {40, 0}, {60, 0}};
    m.soils.assign(6, {20.0, 5.0, 25.0});
    m.slices = 30;
    m.method = 2;
    Interface i;
    i.Read(m.Sections1to5() + PolylineSearchSimplex(1, 2.0, 300));
    double fs = -1, v[3] = {-7, -7, -7};
    i.SearchPLine(&fs, v);
    EXPECT_LT(fs, 10000.0);
    EXPECT_EQ(v[2], -7.0);
    EXPECT_LT(v[0], v[1]);
}

namespace {
std::vector<double> g_firstX;
void First(double* x, double, void* user1, void*)
{
    if (g_firstX.empty())
        g_firstX.assign(x, x + *static_cast<int*>(user1));
}
std::string g_notes;
void Note(const char* text, const char*)
{
    g_notes += text;
}
}  // namespace

TEST_F(Searches, StartPoints)
{
    // The circle search starts at (0.25 L, 0.75 L, 0.3 L), the one-segment
    // polyline search at (0.25 L, 0.75 L), whatever the outline's position:
    // the first evaluation of the simplex is its start vertex.
    Model m = Homogeneous();
    for (auto& p : m.outline)
        p.x += 1000.0;
    const double L = m.OutlineLength();
    int n = 3;
    g_firstX.clear();
    Search(m.Sections1to5() + CircleSearchSimplex(4.0, 5), {}, &First, &n);
    ASSERT_EQ(g_firstX.size(), 3u);
    EXPECT_NEAR(g_firstX[0], 0.25 * L, 1e-12);
    EXPECT_NEAR(g_firstX[1], 0.75 * L, 1e-12);
    EXPECT_NEAR(g_firstX[2], 0.3 * L, 1e-12);
    n = 2;
    g_firstX.clear();
    Interface i;
    i.SetDrawFunction(&First, &n, nullptr);
    i.Read(m.Sections1to5() + PolylineSearchSimplex(1, 2.0, 5));
    double fs, v[2];
    i.SearchPLine(&fs, v);
    ASSERT_EQ(g_firstX.size(), 2u);
    EXPECT_NEAR(g_firstX[0], 0.25 * L, 1e-12);
    EXPECT_NEAR(g_firstX[1], 0.75 * L, 1e-12);
}

TEST_F(Searches, GeneticAllocationFailureEndsWithTheSentinel)
{
    // Allocation failure: the named message, then fs = 10000.0 and the lower bounds.
    SetSolverMessageFunction(&Note);
    g_notes.clear();
    GAHooks failFirst;
    failFirst.failAt = 0;
    const Found f = Search(Homogeneous().Sections1to5() + CircleSearchGA(96, 0.8, 0.02, 20, 20), failFirst);
    EXPECT_EQ(g_notes, "oldpop分配时内存不够");
    EXPECT_EQ(f.fs, 10000.0);
    EXPECT_EQ(f.x1, 0.0);
    EXPECT_EQ(f.x2, 0.0);
    EXPECT_EQ(f.r, 0.0);
    SetSolverMessageFunction(nullptr);
}

TEST_F(Searches, EveryTrialInvalidGivesTheSentinel)
{
    // Flat ground: the symmetric start circle has no driving sum (10000.0);
    // the search ends with 10000.0 or a factor above 1, never NaN.
    Model m;
    m.outline = {{0, 0}, {30, 0}};
    m.soils = {{20.0, 10.0, 30.0}};
    m.slices = 20;
    m.method = 1;
    const Found f = Search(m.Sections1to5() + CircleSearchSimplex(2.0, 200));
    EXPECT_TRUE(f.fs == 10000.0 || (std::isfinite(f.fs) && f.fs > 1.0));
    // Empty outline: no circle exists.
    Model e;
    const Found g = Search(e.Sections1to5() + CircleSearchSimplex(2.0, 200));
    EXPECT_EQ(g.fs, 10000.0);
}
