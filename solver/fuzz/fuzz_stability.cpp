// libFuzzer target: arbitrary bytes as "stability.txt", then every
// result member. Built only with clang and -DQV_FUZZ=ON; not run by CI.
//
//   cmake -S . -B build-solver-fuzz -G Ninja -DQV_SOLVER_ONLY=ON -DQV_FUZZ=ON \
//         -DQV_BENCH=OFF -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
//   ninja -C build-solver-fuzz solver_fuzz
//   (cd /tmp/somewhere && build-solver-fuzz/bin/solver_fuzz -max_total_time=60)
//
// The harness bounds the amount of work a file may ask for (slices, simplex
// iterations, GA population and generations, polyline vertices), so that a
// run measures robustness rather than the length of a legitimately huge
// search. It traps when a factor is neither 10000.0 nor a finite value above
// 1e-6, or a thrust is not finite; the sanitizers report everything else.
#include "GeneticAlgorithm.h"
#include "PushForceModel.h"
#include "QVStabilityInterface.h"
#include "SolverPoint.h"
#include "StabilityModel.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

class FuzzInterface : public CQVStabilityInterface
{
public:
    void SeedGA(unsigned seed) { m_pGA->SetSeedHook(1, seed); }
    bool Read(std::string& buf, bool thrust)
    {
        FILE* f = fmemopen(buf.data(), buf.size(), "r");
        if (!f)
            return false;
        if (thrust)
            ReadFile_PushForce(f);
        else
            ReadFile(f);
        std::fclose(f);
        if (!m_pModel)
            return false;
        m_pModel->m_nSlices = std::min(m_pModel->m_nSlices, 200);
        m_pModel->m_nPLineVertices = std::min(m_pModel->m_nPLineVertices, 9);
        m_nSimplexIterations = std::min(m_nSimplexIterations, 100);
        m_nGAPopulation = std::min(m_nGAPopulation, 16);
        m_nGAMaxGenerations = std::min(m_nGAMaxGenerations, 10);
        m_nGAChromosomeLength = std::min(m_nGAChromosomeLength, 256);
        return true;
    }
    int Vertices() const { return m_pModel ? m_pModel->m_nPLineVertices : 0; }
};

void CheckFactor(double f)
{
    if (!(f == 10000.0 || (std::isfinite(f) && f > 1e-6)))
        __builtin_trap();
}

void CheckDraw(double* x, double f, void*, void*)
{
    (void)x;
    if (!std::isfinite(f))
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // "ga.txt" lands in the current folder: run the fuzzer in a scratch one.
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 8192)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int call = 0; call < 7; ++call) {
        std::string buf = text;
        FuzzInterface i;
        i.SetDrawFunction(&CheckDraw, nullptr, nullptr);
        i.SeedGA(1);  // reproducible runs
        if (!i.Read(buf, call == 6))
            continue;
        switch (call) {
        case 0: {
            double fs = 10000.0, x1 = 0, x2 = 0, r = 0;
            i.SearchArc(&fs, &x1, &x2, &r);
            CheckFactor(fs);
            break;
        }
        case 1: {
            double fs = 10000.0;
            const int n = i.Vertices();
            double v[16] = {};
            i.SearchPLine(&fs, n >= 2 && 2 * n - 2 <= 16 ? v : nullptr);
            CheckFactor(fs);
            break;
        }
        case 2: CheckFactor(i.ArcFactor()); break;
        case 3: CheckFactor(i.PLineFactor()); break;
        case 4: CheckFactor(i.JointPLineFactor()); break;
        case 5: {
            // PushForce after ReadFile: the wrong model.
            if (i.PushForce() != 10000.0)
                __builtin_trap();
            break;
        }
        case 6:
            if (!std::isfinite(i.PushForce()))
                __builtin_trap();
            break;
        }
    }
    return 0;
}
