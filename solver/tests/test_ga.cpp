// Tests of CQVGeneticAlgorithm: decoding, guards, determinism, the "ga.txt" trace.
#include "../GeneticAlgorithm.h"
#include "../SolverNotify.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Objective
{
    double (*f)(const double*) = nullptr;
    int n = 0;
    const CQVGeneticAlgorithm* ga = nullptr;
    std::vector<std::vector<double>> seen;                 // every evaluated vector
    std::vector<std::pair<int, double>> mutation;          // (generation, probability) seen
    std::vector<std::pair<std::vector<double>, double>> drawn;  // callback calls
    std::string decimalPointInside;                        // locale seen by the objective
};

double Evaluate(double* x, void* context)
{
    Objective* o = static_cast<Objective*>(context);
    o->seen.emplace_back(x, x + o->n);
    if (o->ga)
        o->mutation.emplace_back(o->ga->m_nGeneration, o->ga->m_dMutation);
    o->decimalPointInside = std::localeconv()->decimal_point;
    return o->f(x);
}

void Draw(double* x, double f, void* user1, void* user2)
{
    Objective* o = static_cast<Objective*>(user1);
    EXPECT_EQ(user2, reinterpret_cast<void*>(0x55));
    o->drawn.emplace_back(std::vector<double>(x, x + o->n), f);
}

double Bowl(const double* x) { return (x[0] - 1.0) * (x[0] - 1.0) + (x[1] + 2.0) * (x[1] + 2.0); }
double Constant(const double*) { return 1.5; }
double Shifted(const double* x) { return 5.0 + x[0] * x[0]; }
double PartlyNaN(const double* x)
{
    if (x[0] < 0.0) return std::numeric_limits<double>::quiet_NaN();
    if (x[1] < 0.0) return std::numeric_limits<double>::infinity();
    return (x[0] - 1.0) * (x[0] - 1.0) + (x[1] - 1.0) * (x[1] - 1.0);
}
double AllNaN(const double*) { return std::numeric_limits<double>::quiet_NaN(); }

struct Params
{
    double (*f)(const double*) = Bowl;
    int variables = 2;
    int population = 20;
    int length = 64;
    int generations = 30;
    double crossover = 0.8;
    double mutation = 0.01;
    double lower = -5.0, upper = 5.0;
    bool callback = false;
    bool trackGA = false;
    unsigned seed = 20240611u;  // each optimiser is seeded through its own hook
};

void Configure(CQVGeneticAlgorithm& ga, Objective& o, const Params& s)
{
    o.f = s.f;
    o.n = s.variables;
    o.ga = s.trackGA ? &ga : nullptr;
    ga.m_nVariables = s.variables;
    ga.m_nPopulation = s.population;
    ga.m_nChromosomeLength = s.length;
    ga.m_nMaxGenerations = s.generations;
    ga.m_dCrossover = s.crossover;
    ga.m_dMutation0 = s.mutation;
    ga.SetSeedHook(1, s.seed);
    std::vector<double> lo(s.variables > 0 ? s.variables : 1, s.lower);
    std::vector<double> up(s.variables > 0 ? s.variables : 1, s.upper);
    ga.SetLowerBounds(lo.data());
    ga.SetUpperBounds(up.data());
    ga.m_pObjective = Evaluate;
    ga.m_pContext = &o;
    if (s.callback) {
        ga.m_pDrawFunction = Draw;
        ga.m_pUser1 = &o;
        ga.m_pUser2 = reinterpret_cast<void*>(0x55);
    }
}

std::string ReadFile(const char* name)
{
    std::ifstream in(name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct TraceLine
{
    int generation;
    std::vector<double> values;
};

// Parses "ga.txt" by its layout: "%5d  ", then "%12.5lf" per
// individual, then "\n\n". Fails the test on any deviation.
std::vector<TraceLine> ParseTrace(const std::string& text, int population)
{
    std::vector<TraceLine> lines;
    const size_t width = 7 + 12 * static_cast<size_t>(population);
    size_t pos = 0;
    while (pos < text.size()) {
        EXPECT_GE(text.size(), pos + width + 2);
        if (text.size() < pos + width + 2) break;
        const std::string line = text.substr(pos, width);
        EXPECT_EQ(text.substr(pos + width, 2), "\n\n");
        EXPECT_EQ(line.substr(5, 2), "  ");
        TraceLine t;
        t.generation = std::atoi(line.substr(0, 5).c_str());
        for (int j = 0; j < population; ++j) {
            const std::string field = line.substr(7 + 12 * j, 12);
            EXPECT_EQ(field[field.size() - 6], '.') << field;
            t.values.push_back(std::strtod(field.c_str(), nullptr));
        }
        lines.push_back(t);
        pos += width + 2;
    }
    return lines;
}

std::vector<std::string> g_messages;
void Record(const char* text, const char* caption)
{
    EXPECT_STREQ(caption, "");
    g_messages.push_back(text);
}

// Each test runs in a fresh temporary folder, so "ga.txt" lands there.
class GATest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_old = fs::current_path();
        char tmpl[] = "/tmp/qv_ga_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        fs::current_path(m_dir);
        g_messages.clear();
        SetSolverMessageFunction(Record);
    }
    void TearDown() override
    {
        SetSolverMessageFunction(nullptr);
        fs::current_path(m_old);
        std::error_code ec;
        fs::remove_all(m_dir, ec);
    }
    fs::path m_old, m_dir;
};

} // namespace

// Hand values of the decoding at b = 1, 9, 32, 33 and beyond 64.
TEST(GADecode, HandValues)
{
    const double l = -2.0, u = 6.0;
    struct Case
    {
        const char* name;
        std::vector<std::uint32_t> chromosome;
        int firstBit, bits;
        double expected;
    } cases[] = {
        {"b1 set", {0x1u}, 0, 1, u},
        {"b1 clear", {0x1u}, 1, 1, l},
        {"b9 all", {0x1FFu}, 0, 9, u},
        {"b9 raw 1", {0x1u}, 0, 9, l + (u - l) * 1.0 / 511.0},
        {"b9 raw 256", {0x100u}, 0, 9, l + (u - l) * 256.0 / 511.0},
        {"b9 second field raw 3", {0x3u << 9}, 9, 9, l + (u - l) * 3.0 / 511.0},
        {"b32 all", {0xFFFFFFFFu}, 0, 32, u},
        {"b32 top", {0x80000000u}, 0, 32, l + (u - l) * 2147483648.0 / 4294967295.0},
        {"b32 raw 1", {0x1u}, 0, 32, l + (u - l) * 1.0 / 4294967295.0},
        // Variable 1 of a 100-bit chromosome: bits 33 ... 65; offset 0 is
        // bit 1 of word 1, offset 32 is bit 1 of word 2: raw = 1 + 2^32.
        {"b33 across words", {0u, 0x2u, 0x2u, 0u}, 33, 33,
         l + (u - l) * 4294967297.0 / 8589934591.0},
        {"b33 all", {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFu}, 33, 33, u},
        {"b33 bit 99 is not variable 2", {0u, 0u, 0u, 0x8u}, 66, 33, l},
        {"b100 all", {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFu}, 0, 100, u},
        {"b100 top", {0u, 0u, 0u, 0x8u}, 0, 100, l + (u - l) * 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(CQVGeneticAlgorithm::DecodeVariable(c.chromosome.data(), c.firstBit,
                                                             c.bits, l, u),
                         c.expected);
    }
}

// Sizes and the parameter guards: one rule, written back to the fields.
TEST_F(GATest, ParameterGuardsAndDerivedSizes)
{
    struct Case
    {
        int population, length, variables;
        int population2, length2, bits, words;
    } cases[] = {
        {20, 96, 3, 20, 96, 32, 3},   // the circle default
        {20, 100, 3, 20, 100, 33, 4}, // the last bit is never decoded
        {1, 64, 2, 2, 64, 32, 2},     // population below 2 becomes 2
        {0, 64, 2, 2, 64, 32, 2},
        {-3, 64, 2, 2, 64, 32, 2},
        {5, 64, 2, 5, 64, 32, 2},     // odd stays odd: the last slot is a copy
        {4, 1, 1, 4, 2, 2, 1},        // length below 2 becomes 2
        {4, 0, 3, 4, 3, 1, 1},        // ... and at least one bit per variable
        {4, 6, 10, 4, 10, 1, 1},      // bits-per-variable 2, 5 segments
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.population << " " << c.length << " " << c.variables);
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.f = Shifted;
        s.population = c.population;
        s.length = c.length;
        s.variables = c.variables;
        s.generations = 5;
        Configure(ga, o, s);
        GABest* best = ga.Run(0, 0);
        EXPECT_EQ(ga.m_nPopulation, c.population2);
        EXPECT_EQ(ga.m_nChromosomeLength, c.length2);
        EXPECT_EQ(ga.m_nBitsPerVariable, c.bits);
        EXPECT_EQ(ga.m_nWords, c.words);
        // Every evaluation is inside the bounds; with one bit a variable is
        // exactly one of its bounds.
        for (const auto& x : o.seen)
            for (double v : x) {
                EXPECT_GE(v, -5.0);
                EXPECT_LE(v, 5.0);
                if (c.bits == 1) {
                    EXPECT_TRUE(v == -5.0 || v == 5.0) << v;
                }
            }
        // No stale slot is sorted or traced: every value is at least 5.
        const auto trace = ParseTrace(ReadFile("ga.txt"), c.population2);
        EXPECT_EQ(trace.size(), 5u);
        for (const auto& t : trace)
            for (double v : t.values) EXPECT_GE(v, 5.0);
        EXPECT_GE(best->dValue, 5.0);
        EXPECT_TRUE(g_messages.empty());
    }
}

// Under the seed hook two runs are identical, trace included.
TEST_F(GATest, DeterministicUnderTheSeedHook)
{
    auto run = [](unsigned seed, std::string* trace, std::vector<double>* x) {
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.seed = seed;
        Configure(ga, o, s);
        GABest* best = ga.Run(0, 1);
        *trace = ReadFile("ga.txt");
        x->assign(best->dVector, best->dVector + 2);
        return best->dValue;
    };
    std::string t1, t2, t3;
    std::vector<double> x1, x2, x3;
    const double v1 = run(7u, &t1, &x1);
    const double v2 = run(7u, &t2, &x2);
    run(8u, &t3, &x3);
    EXPECT_EQ(v1, v2);
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(t1, t2);
    EXPECT_FALSE(t1.empty());
    EXPECT_NE(t1, t3);
}

// Each optimiser draws from its own generator: another analysis, or anyone
// else using the C library's rand, in the middle of a run changes nothing.
TEST_F(GATest, RunsShareNoRandomState)
{
    struct Disturbing : Objective
    {
        CQVGeneticAlgorithm* other = nullptr;
        Objective otherObjective;
    };
    auto run = [](bool disturb) {
        CQVGeneticAlgorithm ga, other;
        Disturbing o;
        Params s;
        s.seed = 7u;
        Configure(ga, o, s);
        Params t;
        t.seed = 8u;
        t.generations = 2;
        Configure(other, o.otherObjective, t);
        if (disturb) {
            o.other = &other;
            o.f = [](const double* x) {
                std::rand();
                return Bowl(x);
            };
        }
        // The second optimiser runs once in the middle of the first.
        ga.m_pObjective = [](double* x, void* context) {
            auto* d = static_cast<Disturbing*>(static_cast<Objective*>(context));
            if (d->other && d->seen.size() == 10) d->other->Run(0, 0);
            return Evaluate(x, context);
        };
        GABest* best = ga.Run(0, 0);
        return std::vector<double>{best->dValue, best->dVector[0], best->dVector[1]};
    };
    const std::vector<double> alone = run(false);
    std::srand(12345u);
    EXPECT_EQ(run(true), alone);
}

#if defined(__GLIBC__)
// "Seeded as today": a seed gives the draws the C library's rand gave for
// it, so traces recorded with rand keep their values.
TEST(GARandom, SameSequenceAsTheCLibraryRand)
{
    for (unsigned seed : {0u, 1u, 7u, 20240611u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(seed);
        CQVGARandom r(seed);
        std::srand(seed);
        for (int i = 0; i < 1000; ++i) ASSERT_EQ(r.Next(), std::rand()) << i;
    }
}
#endif

// The optimiser finds the minimum of a simple function, and the polish never
// reports a value worse than the generations found.
TEST_F(GATest, FindsTheMinimumAndThePolishOnlyImproves)
{
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        double raw = 0.0;
        for (int polish : {0, 1}) {
            CQVGeneticAlgorithm ga;
            Objective o;
            Params s;
            s.seed = seed;
            s.population = 50;
            s.generations = 100;
            Configure(ga, o, s);
            GABest* best = ga.Run(0, polish);
            EXPECT_EQ(best->dValue, Bowl(best->dVector));
            if (!polish) {
                raw = best->dValue;
                EXPECT_LT(raw, 0.5);
            } else {
                EXPECT_LE(best->dValue, raw);
                EXPECT_NEAR(best->dVector[0], 1.0, 0.02);
                EXPECT_NEAR(best->dVector[1], -2.0, 0.02);
            }
        }
    }
}

// The trace layout, byte for byte, for an objective that never improves: the
// run stops after generation 10, so 11 generations are traced; the callback
// comes once per generation and once after the polish.
TEST_F(GATest, TraceLayoutAndStallLimit)
{
    CQVGeneticAlgorithm ga;
    Objective o;
    Params s;
    s.f = Constant;
    s.population = 4;
    s.generations = 50;
    s.callback = true;
    Configure(ga, o, s);
    GABest* best = ga.Run(0, 1);

    std::string expected;
    const char* numbers[] = {"    0", "    1", "    2", "    3", "    4", "    5",
                             "    6", "    7", "    8", "    9", "   10"};
    for (const char* g : numbers) {
        expected += g;
        expected += "  ";
        for (int j = 0; j < 4; ++j) expected += "     1.50000";
        expected += "\n\n";
    }
    EXPECT_EQ(ReadFile("ga.txt"), expected);
    EXPECT_EQ(o.drawn.size(), 12u);
    for (const auto& d : o.drawn) EXPECT_EQ(d.second, 1.5);
    EXPECT_EQ(o.drawn.back().first, std::vector<double>(best->dVector, best->dVector + 2));
    EXPECT_EQ(best->nGeneration, 0);  // the initial population counts as generation 0
    EXPECT_EQ(best->dValue, 1.5);
}

// The trace of an ordinary run: one line per generation, values ascending;
// the callback gets the best so far; the mutation schedule of step 4.1.
TEST_F(GATest, TraceCallbackAndMutationSchedule)
{
    CQVGeneticAlgorithm ga;
    Objective o;
    Params s;
    s.population = 50;  // bred in 25 pairs
    s.generations = 40;
    s.mutation = 0.02;
    s.callback = true;
    s.trackGA = true;
    Configure(ga, o, s);
    GABest* best = ga.Run(0, 1);
    const auto trace = ParseTrace(ReadFile("ga.txt"), 50);
    ASSERT_FALSE(trace.empty());
    for (size_t g = 0; g < trace.size(); ++g) {
        EXPECT_EQ(trace[g].generation, static_cast<int>(g));
        EXPECT_EQ(trace[g].values.size(), 50u);
        for (size_t j = 1; j < trace[g].values.size(); ++j)
            EXPECT_LE(trace[g].values[j - 1], trace[g].values[j]);
    }
    ASSERT_EQ(o.drawn.size(), trace.size() + 1);
    for (size_t g = 1; g < trace.size(); ++g)  // the best never gets worse
        EXPECT_LE(o.drawn[g].second, o.drawn[g - 1].second);
    EXPECT_EQ(o.drawn.back().second, best->dValue);
    // Initial population (50) + 50 per generation, then the polish.
    EXPECT_GT(o.seen.size(), 50u * (trace.size() + 1));
    bool sawZero = false;
    for (size_t i = 50; i < 50u * (trace.size() + 1); ++i) {
        const auto [g, p] = o.mutation[i];
        EXPECT_EQ(p, 0.02 + (0.3 - 0.02) * g / 40);
        if (g == 0) {
            EXPECT_EQ(p, 0.02);
            sawZero = true;
        }
    }
    EXPECT_TRUE(sawZero);
}

// NaN and infinity from the objective count as 10000.0.
TEST_F(GATest, NonFiniteObjectiveValues)
{
    {
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.f = PartlyNaN;
        s.population = 40;
        s.generations = 60;
        Configure(ga, o, s);
        GABest* best = ga.Run(0, 1);
        EXPECT_NEAR(best->dVector[0], 1.0, 0.05);
        EXPECT_NEAR(best->dVector[1], 1.0, 0.05);
        const std::string text = ReadFile("ga.txt");
        EXPECT_EQ(text.find("nan"), std::string::npos);
        EXPECT_EQ(text.find("inf"), std::string::npos);
    }
    {
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.f = AllNaN;
        s.population = 6;
        Configure(ga, o, s);
        GABest* best = ga.Run(0, 1);
        EXPECT_EQ(best->dValue, 10000.0);
        for (const auto& t : ParseTrace(ReadFile("ga.txt"), 6))
            for (double v : t.values) EXPECT_EQ(v, 10000.0);
    }
}

// Every checked allocation, when it fails, shows its named message and
// ends the run with 10000.0 at the lower bounds; the optimiser stays usable.
TEST_F(GATest, AllocationFailure)
{
    // Population 2: 0 oldpop, 1 newpop, 2-5 chromosomes (old, new per j),
    // 6-9 variable vectors (old, new per j), 10 the best vector.
    struct Case
    {
        int k;
        const char* message;
    } cases[] = {
        {0, "oldpop分配时内存不够"},
        {1, "newpop分配时内存不够"},
        {2, "oldpop chromosomes分配时内存不够"},
        {3, "newpop chromosomes分配时内存不够"},
        {4, "oldpop chromosomes分配时内存不够"},
        {5, "newpop chromosomes分配时内存不够"},
        {6, "oldpop[j].dVector分配时内存不够"},
        {7, "newpop[j].dVector分配时内存不够"},
        {9, "newpop[j].dVector分配时内存不够"},
        {10, "bestfit.dVector分配时内存不够"},
        {11, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        g_messages.clear();
        std::error_code ec;
        fs::remove("ga.txt", ec);
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.population = 2;
        s.lower = -3.0;
        s.callback = true;
        Configure(ga, o, s);
        ga.FailAllocationHook(c.k);
        GABest* best = ga.Run(1, 1);
        EXPECT_TRUE(fs::exists("ga.txt"));  // written on every run
        if (!c.message) {
            ASSERT_EQ(g_messages.size(), 1u);  // only the result box
            EXPECT_EQ(g_messages[0].rfind("函数最小值", 0), 0u);
            continue;
        }
        ASSERT_EQ(g_messages.size(), 1u);
        EXPECT_EQ(g_messages[0], c.message);
        EXPECT_EQ(best->dValue, 10000.0);
        ASSERT_NE(best->dVector, nullptr);
        EXPECT_EQ(best->dVector[0], -3.0);
        EXPECT_EQ(best->dVector[1], -3.0);
        EXPECT_TRUE(o.seen.empty());
        EXPECT_TRUE(o.drawn.empty());
        EXPECT_EQ(ReadFile("ga.txt"), "");
        // The hook held for one run only.
        g_messages.clear();
        best = ga.Run(0, 0);
        EXPECT_TRUE(g_messages.empty());
        EXPECT_LT(best->dValue, 10000.0);
    }
}

// A run without variables, objective or bounds does not run (10000.0).
TEST_F(GATest, RunThatCannotRun)
{
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        if (which == 0) s.variables = 0;
        Configure(ga, o, s);
        if (which == 1) ga.m_pObjective = nullptr;
        if (which == 2) ga.SetUpperBounds(nullptr);
        GABest* best = ga.Run(0, 1);
        EXPECT_EQ(best->dValue, 10000.0);
        if (which == 0) EXPECT_EQ(best->dVector, nullptr);
        else EXPECT_EQ(best->dVector[0], -5.0);
        EXPECT_TRUE(o.seen.empty());
        EXPECT_TRUE(g_messages.empty());
    }
}

// Step 6: the result box, numbers in the C form.
TEST_F(GATest, ResultMessage)
{
    CQVGeneticAlgorithm ga;
    Objective o;
    Configure(ga, o, Params{});
    GABest* best = ga.Run(1, 1);
    ASSERT_EQ(g_messages.size(), 1u);
    char buf[256];
    std::string expected;
    std::snprintf(buf, sizeof buf, "函数最小值%lf\n最好个体产生代数:%d\n", best->dValue,
                  best->nGeneration);
    expected += buf;
    std::snprintf(buf, sizeof buf, "变量1 = %lf\n变量2 = %lf\n", best->dVector[0], best->dVector[1]);
    expected += buf;
    EXPECT_EQ(g_messages[0], expected);
}

// A decimal-comma locale changes no byte of "ga.txt" nor of the result box,
// and the caller's locale is left alone while its objective runs.
TEST_F(GATest, DecimalCommaLocaleGivesTheSameBytes)
{
    auto run = [](std::string* message, std::string* inside) {
        g_messages.clear();
        CQVGeneticAlgorithm ga;
        Objective o;
        Params s;
        s.seed = 99u;
        s.lower = -1234.5;
        Configure(ga, o, s);
        ga.Run(1, 1);
        *message = g_messages.empty() ? "" : g_messages[0];
        *inside = o.decimalPointInside;
        return ReadFile("ga.txt");
    };
    std::string m1, m2, in1, in2;
    const std::string t1 = run(&m1, &in1);

    const char* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                                "ru_RU.UTF-8", "nl_NL.UTF-8", "it_IT.UTF-8", "es_ES.UTF-8",
                                "pt_BR.UTF-8", "de_DE", "fr_FR"};
    const char* found = nullptr;
    for (const char* name : candidates)
        if (std::setlocale(LC_ALL, name) && std::string(std::localeconv()->decimal_point) == ",") {
            found = name;
            break;
        }
    if (!found) {
        std::setlocale(LC_ALL, "C");
        GTEST_SKIP() << "no decimal-comma locale installed";
    }
    const std::string t2 = run(&m2, &in2);
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(in1, ".");
    EXPECT_EQ(in2, ",") << found;
    EXPECT_EQ(t1, t2);
    EXPECT_EQ(m1, m2);
    EXPECT_NE(t1.find('.'), std::string::npos);
}
