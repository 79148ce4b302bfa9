#include "SimplexMethod.h"

#include "SolverConstants.h"
#include "SolverNotify.h"

#include <cmath>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <vector>

using qvsolver::kConvergence;
using qvsolver::kNoSurface;

CQVSimplexMethod::CQVSimplexMethod()
    : m_pObjective(nullptr), m_pDrawFunction(nullptr), m_pContext(nullptr),
      m_pUser1(nullptr), m_pUser2(nullptr)
{
}

CQVSimplexMethod::~CQVSimplexMethod() = default;

double CQVSimplexMethod::Evaluate(double* x)
{
    double f = m_pObjective ? m_pObjective(x, m_pContext) : kNoSurface;
    // A NaN would break the high/low choice; an infinity would poison the
    // centroid spread. Both mean "no valid surface".
    if (!std::isfinite(f))
        f = kNoSurface;
    if (m_pDrawFunction)
        m_pDrawFunction(x, f, m_pUser1, m_pUser2);
    return f;
}

double CQVSimplexMethod::Minimize(int n, double step, double* x, int limit)
{
    if (n < 1 || !x || !m_pObjective)
        return kNoSurface;

    // Work storage, allocated per call: n + 1 vertices, their values, and the
    // centroid, reflected, trial and evaluation points.
    std::vector<double> vert, val, centroid, refl, trial, point;
    try {
        vert.resize((static_cast<size_t>(n) + 1) * static_cast<size_t>(n));
        val.resize(static_cast<size_t>(n) + 1);
        centroid.resize(n);
        refl.resize(n);
        trial.resize(n);
        point.resize(n);
    } catch (const std::exception&) {
        return kNoSurface;   // nothing is thrown across the library boundary
    }
    const size_t bytes = sizeof(double) * n;
    auto V = [&](int i) { return vert.data() + static_cast<size_t>(i) * n; };
    // Every evaluation sees a copy, so neither the objective nor the callback
    // can disturb the simplex through the pointer it is given.
    auto eval = [&](const double* p) {
        std::memcpy(point.data(), p, bytes);
        return Evaluate(point.data());
    };

    // 1. Start simplex: the edge offsets of a regular two-variable simplex,
    //    used unchanged for every n.
    const double s = step / (2.0 * std::sqrt(2.0));
    const double p = (std::sqrt(3.0) + 1.0) * s;
    const double q = (std::sqrt(3.0) - 1.0) * s;
    std::memcpy(V(0), x, bytes);
    for (int i = 1; i <= n; ++i)
        for (int k = 0; k < n; ++k)
            V(i)[k] = x[k] + (k == i - 1 ? p : q);
    for (int i = 0; i <= n; ++i)
        val[i] = eval(V(i));

    int iterations = 0;
    double fM = 0.0;
    for (;;) {
        // 2.1 Highest and lowest: strict comparisons from vertex 1 on, so the
        //     first of equal vertices counts.
        int h = 0, l = 0;
        for (int i = 1; i <= n; ++i) {
            if (val[i] > val[h]) h = i;
            if (val[i] < val[l]) l = i;
        }
        const double fh = val[h], fl = val[l];

        // 2.2 Centroid of all vertices but h.
        for (int k = 0; k < n; ++k) {
            double sum = 0.0;
            for (int i = 0; i <= n; ++i)
                sum += V(i)[k];
            centroid[k] = (sum - V(h)[k]) / n;
        }

        // 2.3 Reflection.
        for (int k = 0; k < n; ++k)
            refl[k] = 2.0 * centroid[k] - V(h)[k];
        const double fR = eval(refl.data());

        // Accepting a new vertex evaluates it once more and records that
        // value (step 2.6, a quirk kept on purpose).
        auto accept = [&](const double* v) {
            std::memcpy(V(h), v, bytes);
            val[h] = eval(V(h));
        };

        if (fR < fl) {
            // 2.4 Expansion.
            for (int k = 0; k < n; ++k)
                trial[k] = 2.0 * refl[k] - centroid[k];
            const double fE = eval(trial.data());
            accept(fE < fl ? trial.data() : refl.data());
        } else {
            // 2.5 With the highest value among all vertices but h.
            double f2 = 0.0;
            bool have2 = false;
            for (int i = 0; i <= n; ++i)
                if (i != h && (!have2 || val[i] > f2)) {
                    f2 = val[i];
                    have2 = true;
                }
            if (fR <= f2) {
                accept(refl.data());
            } else {
                // The contraction happens also when f(R) > f(h), then with
                // the unreplaced h (doing nothing would stall the simplex);
                // only f2 < f(R) <= f(h) replaces h by R first, keeping its
                // recorded value.
                if (fR <= fh)
                    std::memcpy(V(h), refl.data(), bytes);
                for (int k = 0; k < n; ++k)
                    trial[k] = 0.5 * (centroid[k] + V(h)[k]);
                const double fK = eval(trial.data());
                if (fK < fh) {
                    accept(trial.data());
                } else {
                    for (int i = 0; i <= n; ++i) {
                        if (i != l)
                            for (int k = 0; k < n; ++k)
                                V(i)[k] = 0.5 * (V(i)[k] + V(l)[k]);
                    }
                    for (int i = 0; i <= n; ++i)
                        val[i] = eval(V(i));
                }
            }
        }

        // 2.7 Convergence: the centroid of step 2.2 (before the replacement),
        //     evaluated, not recomputed.
        fM = eval(centroid.data());
        ++iterations;
        double ss = 0.0;
        for (int i = 0; i <= n; ++i)
            ss += (val[i] - fM) * (val[i] - fM);
        const double spread = std::sqrt(ss) / n;

        // 2.8
        if (iterations > limit) {
            const std::string text =
                "单纯形法迭代" + std::to_string(limit) + "次仍未收敛到最小值";
            SolverMessage(text.c_str(), "");
            break;
        }
        if (spread < kConvergence)
            break;
    }

    // 3. Result: the point left in x and the returned value belong together,
    //    so a search reports the factor of the surface it reports. The
    //    centroid when it is no worse than the best vertex now held, else that
    //    vertex (first of equals).
    int best = 0;
    for (int i = 1; i <= n; ++i)
        if (val[i] < val[best]) best = i;
    if (fM <= val[best]) {
        std::memcpy(x, centroid.data(), bytes);
        return fM;
    }
    std::memcpy(x, V(best), bytes);
    return val[best];
}
