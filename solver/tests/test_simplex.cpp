// Tests of CQVSimplexMethod: start simplex, steps, ties, result pair, limit.
#include "../SimplexMethod.h"
#include "../SolverNotify.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Call
{
    std::vector<double> x;
    double f;
};

// What the objective saw and what the callback was given, in order.
struct Log
{
    int n = 0;
    std::vector<Call> objective;
    std::vector<Call> callback;
    double (*f)(const double*) = nullptr;
};

double Logged(double* x, void* context)
{
    Log* log = static_cast<Log*>(context);
    const double v = log->f(x);
    log->objective.push_back({std::vector<double>(x, x + log->n), v});
    return v;
}

void Draw(double* x, double f, void* user1, void* user2)
{
    Log* log = static_cast<Log*>(user1);
    EXPECT_EQ(user2, reinterpret_cast<void*>(0x1234));
    // Called after every evaluation: exactly one callback per objective call.
    EXPECT_EQ(log->callback.size() + 1, log->objective.size());
    log->callback.push_back({std::vector<double>(x, x + log->n), f});
}

struct Result
{
    double value;
    std::vector<double> x;
};

Result Minimise(double (*f)(const double*), std::vector<double> x, double step, int limit,
           Log* log, bool withCallback)
{
    log->n = static_cast<int>(x.size());
    log->f = f;
    CQVSimplexMethod s;
    s.m_pObjective = Logged;
    s.m_pContext = log;
    if (withCallback) {
        s.m_pDrawFunction = Draw;
        s.m_pUser1 = log;
        s.m_pUser2 = reinterpret_cast<void*>(0x1234);
    }
    const double v = s.Minimize(log->n, step, x.data(), limit);
    return {v, x};
}

double Bowl(const double* x)
{
    return (x[0] - 1.0) * (x[0] - 1.0) + 2.0 * (x[1] + 2.0) * (x[1] + 2.0) +
           3.0 * (x[2] - 0.5) * (x[2] - 0.5);
}
double Rosenbrock(const double* x)
{
    return 100.0 * (x[1] - x[0] * x[0]) * (x[1] - x[0] * x[0]) + (1.0 - x[0]) * (1.0 - x[0]);
}
double Constant(const double*) { return 2.5; }
double Bumpy(const double* x)
{
    return std::sin(3.0 * x[0]) * std::cos(2.0 * x[1]) + 0.05 * (x[0] * x[0] + x[1] * x[1]);
}
// NaN / infinity on part of the plane: treated as 10000.0.
double HalfNaN(const double* x)
{
    if (x[0] < -0.5) return std::numeric_limits<double>::quiet_NaN();
    if (x[1] < -0.5) return std::numeric_limits<double>::infinity();
    return (x[0] - 0.2) * (x[0] - 0.2) + (x[1] - 0.1) * (x[1] - 0.1);
}

std::vector<std::string> g_messages;
void Record(const char* text, const char* caption)
{
    EXPECT_STREQ(caption, "");
    g_messages.push_back(text);
}

class SimplexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_messages.clear();
        SetSolverMessageFunction(Record);
    }
    void TearDown() override { SetSolverMessageFunction(nullptr); }
};

} // namespace

// A known minimum is found from an ordinary start.
TEST_F(SimplexTest, FindsMinimaOfKnownFunctions)
{
    struct Case
    {
        const char* name;
        double (*f)(const double*);
        std::vector<double> start;
        double step;
        std::vector<double> minimum;
        double tolerance;
    } cases[] = {
        {"bowl", Bowl, {0.0, 0.0, 0.0}, 1.0, {1.0, -2.0, 0.5}, 0.02},
        {"rosenbrock", Rosenbrock, {-1.2, 1.0}, 1.0, {1.0, 1.0}, 0.05},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Result r = Minimise(c.f, c.start, c.step, 5000, &log, true);
        for (size_t k = 0; k < c.minimum.size(); ++k)
            EXPECT_NEAR(r.x[k], c.minimum[k], c.tolerance);
        EXPECT_NEAR(r.value, 0.0, 1e-3);
        EXPECT_TRUE(g_messages.empty());
    }
}

// The returned value is the objective of the returned point, whichever of
// centroid and vertex it is, also when the limit stops the search.
TEST_F(SimplexTest, ReturnedValueIsTheObjectiveOfTheReturnedPoint)
{
    struct Case
    {
        double (*f)(const double*);
        std::vector<double> start;
        double step;
        int limit;
    } cases[] = {
        {Bowl, {0, 0, 0}, 1.0, 5000}, {Bowl, {0, 0, 0}, 1.0, 0},
        {Rosenbrock, {-1.2, 1.0}, 1.0, 5000}, {Rosenbrock, {-1.2, 1.0}, 1.0, 0},
        {Rosenbrock, {-1.2, 1.0}, 1.0, 7}, {Bumpy, {0.3, 0.2}, 3.0, 0},
        {Bumpy, {0.3, 0.2}, 3.0, 1}, {Bumpy, {0.3, 0.2}, 3.0, 2},
        {Bumpy, {1.0, -1.0}, 6.0, 3}, {Bumpy, {0.3, 0.2}, 3.0, 500},
        {HalfNaN, {2.0, 2.0}, 1.0, 500},
    };
    int vertexResults = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const auto& c = cases[i];
        Log log;
        Result r = Minimise(c.f, c.start, c.step, c.limit, &log, false);
        double f = c.f(r.x.data());
        if (!std::isfinite(f)) f = 10000.0;
        EXPECT_EQ(r.value, f);
        // The last evaluation is the centroid; a different result point is a vertex.
        if (r.x != log.objective.back().x) ++vertexResults;
    }
    // The table holds at least one case of each branch.
    EXPECT_GT(vertexResults, 0);
    EXPECT_LT(vertexResults, static_cast<int>(std::size(cases)));
}

// Every evaluation calls the callback with the evaluated vector
// and its value; the callback does not change the search.
TEST_F(SimplexTest, CallbackFollowsEveryEvaluationAndChangesNothing)
{
    for (auto f : {Bowl, Bumpy}) {
        std::vector<double> start(3, 0.3);
        Log with, without;
        Result a = Minimise(f, start, 2.0, 200, &with, true);
        Result b = Minimise(f, start, 2.0, 200, &without, false);
        ASSERT_EQ(with.callback.size(), with.objective.size());
        for (size_t i = 0; i < with.objective.size(); ++i) {
            EXPECT_EQ(with.callback[i].x, with.objective[i].x);
            EXPECT_EQ(with.callback[i].f, with.objective[i].f);
        }
        EXPECT_EQ(a.value, b.value);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(with.objective.size(), without.objective.size());
        EXPECT_TRUE(without.callback.empty());
    }
}

// NaN and infinity count as 10000.0, for the search and for the callback.
TEST_F(SimplexTest, NonFiniteValuesCountAsTenThousand)
{
    Log log;
    Result r = Minimise(HalfNaN, {-2.0, 2.0}, 1.0, 2000, &log, true);
    bool sawNonFinite = false;
    for (size_t i = 0; i < log.objective.size(); ++i) {
        if (!std::isfinite(log.objective[i].f)) {
            sawNonFinite = true;
            EXPECT_EQ(log.callback[i].f, 10000.0);
        }
    }
    EXPECT_TRUE(sawNonFinite);
    EXPECT_TRUE(std::isfinite(r.value));
    EXPECT_LE(r.value, 10000.0);
}

// n = 3, step 10 gives p = 9.6592..., q = 2.5882...
TEST_F(SimplexTest, StartSimplexOffsets)
{
    Log log;
    Minimise(Bowl, {1.0, 2.0, 3.0}, 10.0, 0, &log, false);
    const double p = (std::sqrt(3.0) + 1.0) * 10.0 / (2.0 * std::sqrt(2.0));
    const double q = (std::sqrt(3.0) - 1.0) * 10.0 / (2.0 * std::sqrt(2.0));
    EXPECT_NEAR(p, 9.6592583, 1e-6);
    EXPECT_NEAR(q, 2.5881904, 1e-6);
    ASSERT_GE(log.objective.size(), 4u);
    EXPECT_EQ(log.objective[0].x, (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(log.objective[1].x, (std::vector<double>{1.0 + p, 2.0 + q, 3.0 + q}));
    EXPECT_EQ(log.objective[2].x, (std::vector<double>{1.0 + q, 2.0 + p, 3.0 + q}));
    EXPECT_EQ(log.objective[3].x, (std::vector<double>{1.0 + q, 2.0 + q, 3.0 + p}));
}

// A constant objective stops after one iteration at the
// centroid of the start simplex without vertex 1 (the highest by the tie rule).
TEST_F(SimplexTest, ConstantObjectiveStopsAfterOneIteration)
{
    Log log;
    Result r = Minimise(Constant, {0.0, 0.0}, 2.0 * std::sqrt(2.0), 10, &log, false);
    const double p = std::sqrt(3.0) + 1.0, q = std::sqrt(3.0) - 1.0;
    EXPECT_EQ(r.value, 2.5);
    EXPECT_DOUBLE_EQ(r.x[0], (p + q) / 2.0);
    EXPECT_DOUBLE_EQ(r.x[1], (q + p) / 2.0);
    // 3 vertices, reflection, its re-evaluation, the centroid.
    EXPECT_EQ(log.objective.size(), 6u);
    EXPECT_TRUE(g_messages.empty());
}

// The contraction after a reflection worse than h, and step 2.6, with hand traces in one variable: x0 = 1 and
// step 2·√2, so vertex 2 is 1 + (√3 + 1) = 3.732; M = 1, R = 2 − 3.732.
namespace {
double QuadAt0(const double* x) { return x[0] * x[0]; }           // f2 < f(R) <= f(h)
double QuadAt2(const double* x) { return (x[0] - 2) * (x[0] - 2); } // f(R) > f(h)
double Shrinks(const double* x)                                     // contraction fails
{
    if (std::fabs(x[0] - 1.0) < 1e-12) return 0.0;
    if (x[0] > 3.0 || x[0] < -1.5) return 5.0;
    return 10000.0;
}
} // namespace

TEST_F(SimplexTest, ContractionAndShrinkFollowTheHandTrace)
{
    const double v1 = 1.0 + std::sqrt(3.0) + 1.0;
    const double R = 2.0 - v1;
    struct Case
    {
        const char* name;
        double (*f)(const double*);
        std::vector<double> expected;  // the first evaluated points
    } cases[] = {
        // h provisionally becomes R; K = (M + R)/2, accepted and re-evaluated; M.
        {"provisional R", QuadAt0, {1.0, v1, R, (1.0 + R) / 2, (1.0 + R) / 2, 1.0}},
        // f(R) > f(h): K = (M + h)/2 with the unreplaced h.
        {"unreplaced h", QuadAt2, {1.0, v1, R, (1.0 + v1) / 2, (1.0 + v1) / 2, 1.0}},
        // K fails: every vertex moves half-way to l, the provisional R included.
        {"shrink", Shrinks, {1.0, v1, R, (1.0 + R) / 2, 1.0, (R + 1.0) / 2, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;
        Minimise(c.f, {1.0}, 2.0 * std::sqrt(2.0), 0, &log, false);
        ASSERT_EQ(log.objective.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_NEAR(log.objective[i].x[0], c.expected[i], 1e-12) << i;
    }
}

// Step 2.8: passing the limit is reported once, with the limit in the text.
TEST_F(SimplexTest, IterationLimitMessage)
{
    struct Case
    {
        int limit;
        const char* text;
    } cases[] = {
        {0, "单纯形法迭代0次仍未收敛到最小值"},
        {3, "单纯形法迭代3次仍未收敛到最小值"},
    };
    for (const Case& c : cases) {
        g_messages.clear();
        Log log;
        Result r = Minimise(Rosenbrock, {-1.2, 1.0}, 1.0, c.limit, &log, false);
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], c.text);
        EXPECT_EQ(r.value, Rosenbrock(r.x.data()));
    }
    // A constant objective converges in the first iteration: limit 0 still
    // reports, limit 1 does not.
    g_messages.clear();
    Log log;
    Minimise(Constant, {0.0, 0.0}, 1.0, 0, &log, false);
    EXPECT_EQ(g_messages.size(), 1u);
    g_messages.clear();
    Minimise(Constant, {0.0, 0.0}, 1.0, 1, &log, false);
    EXPECT_TRUE(g_messages.empty());
}

TEST_F(SimplexTest, MessageWithoutReceiverIsDropped)
{
    SetSolverMessageFunction(nullptr);
    Log log;
    Result r = Minimise(Rosenbrock, {-1.2, 1.0}, 1.0, 0, &log, false);
    EXPECT_TRUE(g_messages.empty());
    EXPECT_TRUE(std::isfinite(r.value));
}

TEST_F(SimplexTest, NoVariablesOrNoObjective)
{
    CQVSimplexMethod s;
    double x[1] = {7.0};
    EXPECT_EQ(s.Minimize(1, 1.0, x, 10), 10000.0);  // no objective
    s.m_pObjective = [](double*, void*) { return 1.0; };
    EXPECT_EQ(s.Minimize(0, 1.0, x, 10), 10000.0);
    EXPECT_EQ(x[0], 7.0);
}
