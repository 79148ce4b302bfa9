// Benchmarks of the stability solver. Built, never run as tests. Run from a
// scratch folder: the GA writes "ga.txt" there.
//
//  - one Circular_Factor evaluation (50 slices, three soil layers, a water
//    level, one soil nail, one strip load) for each circle method;
//  - a simplex circle search;
//  - a GA circle search (population 50, 100 generations at most: the stall
//    limit may end it earlier; the "generations" counter says how many ran);
//  - a polyline GA search.
//
// Links only the shared library CBrennik: the evaluation benchmark reaches
// the protected objective through a derived class, after ArcFactor has
// allocated the slices as a search does.
#include "QVStabilityInterface.h"
#include "StabilityModel.h"
#include "bishop_kernel.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Sections 1 to 5 of "stability.txt" in the slope module's layout.
std::string Model(int method)
{
    std::string s;
    // 1: outline crest y = 10 to x = 0, 1:2 face to the toe (20, 0), level to
    //    x = 50; two inner soil lines: three soils in all.
    s += "4 \n-20.0000 10.0000 \n";
    s += "0.0000 10.0000 19.0000 12.0000 24.0000\n";
    s += "20.0000 0.0000 19.0000 12.0000 24.0000\n";
    s += "50.0000 0.0000 19.0000 12.0000 24.0000\n";
    s += "2 \n-20.0000 4.0000 20.0000 -2.0000 20.0000 15.0000 26.0000\n";
    s += "-20.0000 -2.0000 50.0000 -4.0000 21.0000 25.0000 30.0000\n";
    // 2: one soil nail; no anchors, piles, walls, geotextiles.
    s += "1 \n6.0000 7.0000 -6.0000 2.0000 0.1000000 0.0005000 300000.0000000 80.0000000 1.5000000\n";
    s += "0 \n0 \n0 \n0 \n";
    // 3: one strip load, no point loads.
    s += "1 \n0 -4.0000 10.0000 -1.0000 10.0000 20.0000 30.0000 2.0000 3.0000\n0 \n";
    // 4: a water level.
    s += "3 \n-20.0000 8.0000 0.0000 8.0000\n0.0000 8.0000 20.0000 -0.5000\n20.0000 -0.5000 50.0000 -0.5000\n";
    // 5: 50 slices, the method, effective stress, no seismic, water flag 1.
    char line[128];
    std::snprintf(line, sizeof line, "50 %d 1 0.00000 1 -12.0000 0\n", method);
    s += line;
    return s;
}

class Bench : public CQVStabilityInterface
{
public:
    void Read(std::string text)
    {
        FILE* f = fmemopen(text.data(), text.size(), "r");
        ReadFile(f);
        std::fclose(f);
    }
    static double Evaluate(double* x, void* self) { return Circular_Factor(x, self); }
    const CQVStabilityModel& Model() const { return *m_pModel; }
};

void Count(double*, double, void* user1, void*)
{
    ++*static_cast<long*>(user1);
}

void BM_CircularFactor(benchmark::State& state)
{
    Bench b;
    b.Read(Model(static_cast<int>(state.range(0))) + "2\n15.0000 47.3607 25.0000\n");
    if (b.ArcFactor() >= 10000.0)  // also allocates the slices, as a search does
        state.SkipWithError("the benchmark circle is invalid");
    double x[3] = {15.0, 47.3607, 25.0};
    double f = 0.0;
    for (auto _ : state) {
        f = Bench::Evaluate(x, &b);
        benchmark::DoNotOptimize(f);
    }
    state.counters["F"] = f;
}
BENCHMARK(BM_CircularFactor)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->ArgName("method")->Unit(benchmark::kMicrosecond);

// The circle benchmark's model without its nail and strip load: three soils
// and a water table, the work a tight kernel of slicing and simplified
// Bishop does too.
std::string PlainModel()
{
    std::string s = Model(0);
    const size_t nail = s.find("1 \n6.0000");
    s.replace(nail, s.find("0 \n", nail) - nail, "0 \n");
    const size_t strip = s.find("1 \n0 -4.0000");
    s.replace(strip, s.find("0 \n", strip) - strip, "0 \n");
    return s;
}

bishop_kernel::Model KernelModel(const CQVStabilityModel& m)
{
    bishop_kernel::Model k;
    auto copy = [](const auto& from, bishop_kernel::Seg* to, int* count) {
        for (const auto& s : from) {
            if (*count == bishop_kernel::kMaxSeg) break;
            to[(*count)++] = {s.x1, s.y1, s.x2, s.y2, 0.0, 0.0, 0.0};
        }
    };
    copy(*m.m_pOutline, k.ground, &k.nGround);
    copy(*m.m_pWaterLines, k.water, &k.nWater);
    for (const SoilSegment& s : *m.m_pSoilLines) {
        if (k.nSoil == bishop_kernel::kMaxSeg) break;
        k.tanPhi[k.nSoil] = std::tan(s.phi * bishop_kernel::kDeg);
        k.soil[k.nSoil++] = {s.x1, s.y1, s.x2, s.y2, s.c, s.phi, s.gamma};
    }
    k.n = m.m_nSlices;
    k.gammaW = m.m_dWaterGamma;
    k.tol = m.m_dTolerance;
    return k;
}

// The same circle evaluated by the solver (arg 0) and by the tight kernel
// (arg 1), simplified Bishop; the ratio of the two times is the solver's
// overhead. Both factors are reported and must agree.
void BM_CircleAgainstKernel(benchmark::State& state)
{
    Bench b;
    b.Read(PlainModel() + "2\n15.0000 47.3607 25.0000\n");
    if (b.ArcFactor() >= 10000.0)
        state.SkipWithError("the benchmark circle is invalid");
    const bishop_kernel::Model km = KernelModel(b.Model());
    double x[3] = {15.0, 47.3607, 25.0};
    const double fSolver = Bench::Evaluate(x, &b);
    const double fKernel = bishop_kernel::Factor(km, x[0], x[1], x[2]);
    if (!(std::fabs(fSolver - fKernel) <= 1e-9 * fSolver))
        state.SkipWithError("the kernel and the solver disagree");
    double f = 0.0;
    const bool kernel = state.range(0) == 1;
    for (auto _ : state) {
        f = kernel ? bishop_kernel::Factor(km, x[0], x[1], x[2]) : Bench::Evaluate(x, &b);
        benchmark::DoNotOptimize(f);
    }
    state.counters["F"] = f;
}
BENCHMARK(BM_CircleAgainstKernel)->Arg(0)->Arg(1)->ArgName("kernel")->Unit(benchmark::kMicrosecond);

// One search per iteration on a fresh interface, as the slope module runs
// it; returns the factor found and the number of drawing callbacks.
struct SearchResult
{
    double fs = 0.0;
    long calls = 0;
};
SearchResult RunSearches(benchmark::State& state, const std::string& text, bool polyline)
{
    SearchResult res;
    for (auto _ : state) {
        Bench b;
        res.calls = 0;
        b.SetDrawFunction(&Count, &res.calls, nullptr);
        b.Read(text);
        double x1, x2, r, v[6];
        if (polyline)
            b.SearchPLine(&res.fs, v);
        else
            b.SearchArc(&res.fs, &x1, &x2, &r);
    }
    state.counters["F"] = res.fs;
    return res;
}

void BM_SimplexCircleSearch(benchmark::State& state)
{
    const SearchResult res = RunSearches(state, Model(0) + "0\n0\n4.0000 500\n", false);
    state.counters["evaluations"] = static_cast<double>(res.calls);
}
BENCHMARK(BM_SimplexCircleSearch)->Unit(benchmark::kMillisecond);

void BM_GACircleSearch(benchmark::State& state)
{
    // Chromosome 96 bits (32 per variable), crossover 0.8, mutation 0.02,
    // 100 generations, population 50.
    const SearchResult res = RunSearches(state, Model(0) + "0\n1\n3 3 96 0.8000 0.0200 100 50\n", false);
    state.counters["generations"] = static_cast<double>(res.calls - 1);  // + one call after the polish
}
BENCHMARK(BM_GACircleSearch)->Unit(benchmark::kMillisecond);

void BM_GAPolylineSearch(benchmark::State& state)
{
    // Three segments (6 variables), Janbu, the GA line as the module writes
    // it (the 96 bits are shared: 16 per variable).
    const SearchResult res = RunSearches(state, Model(3) + "1 3\n1\n3 3 96 0.8000 0.0200 100 50\n", true);
    state.counters["generations"] = static_cast<double>(res.calls - 1);
}
BENCHMARK(BM_GAPolylineSearch)->Unit(benchmark::kMillisecond);

}  // namespace
