// A tight reference kernel for the circle benchmark: the same slicing of a
// circle through soil layers and a water table (water flag 1: buoyancy and
// seepage) and the same simplified Bishop iteration as the solver, written
// as plain loops over fixed arrays, with nothing the model carries for other
// surfaces, methods, loads or reinforcement. The benchmark compares the
// solver's evaluation of one circle with this one's; both must give the same
// factor.
#pragma once

#include <algorithm>
#include <cmath>

namespace bishop_kernel {

constexpr double kDeg = 0.017453292222222222;  // the solver's degree factor
constexpr double kNoWater = -10000.0;
constexpr int kMaxSeg = 16, kMaxSlices = 128;

struct Seg { double x1, y1, x2, y2, c, phi, gamma; };
struct Model
{
    Seg ground[kMaxSeg]; int nGround = 0;
    Seg soil[kMaxSeg]; double tanPhi[kMaxSeg]; int nSoil = 0;
    Seg water[kMaxSeg]; int nWater = 0;
    int n = 50;
    double gammaW = 10.0;
    double tol = 0.0001;
};

inline double YAt(const Seg& s, double x) { return s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1); }

// Factor of the circle through the ground points at distances s1 and s2
// along the outline with radius r; 10000 when it is no surface.
inline double Factor(const Model& m, double s1, double s2, double r)
{
    // Entry and exit on the ground.
    double px[2], py[2], sv[2] = {s1, s2};
    int seg[2];
    for (int k = 0; k < 2; ++k) {
        double total = 0.0;
        seg[k] = m.nGround - 1;
        px[k] = m.ground[m.nGround - 1].x2; py[k] = m.ground[m.nGround - 1].y2;
        for (int i = 0; i < m.nGround; ++i) {
            const Seg& g = m.ground[i];
            const double L = std::sqrt((g.x1 - g.x2) * (g.x1 - g.x2) + (g.y1 - g.y2) * (g.y1 - g.y2));
            total += L;
            if (L > 0.0 && sv[k] <= total) {
                const double t = std::clamp((total - sv[k]) / L, 0.0, 1.0);
                px[k] = g.x2 - (g.x2 - g.x1) * t; py[k] = g.y2 - (g.y2 - g.y1) * t;
                seg[k] = i;
                break;
            }
        }
    }
    const double chord2 = (px[0] - px[1]) * (px[0] - px[1]) + (py[0] - py[1]) * (py[0] - py[1]);
    if (!(px[0] < px[1] && 2.0 * r >= std::sqrt(chord2))) return 10000.0;
    // Centre above the chord.
    double cx, cy;
    if (std::fabs(py[0] - py[1]) < 1e-10) {
        cx = (px[0] + px[1]) / 2.0; cy = py[0] + std::sqrt(std::max(0.0, r * r - chord2 * 0.25));
    } else {
        const double k = -1.0 / ((py[0] - py[1]) / (px[0] - px[1]));
        const double e = (py[0] + py[1]) / 2.0 - k * (px[0] + px[1]) / 2.0, g = e - py[0];
        const double A = k * k + 1.0, B = 2.0 * (g * k - px[0]), C = g * g + px[0] * px[0] - r * r;
        const double D = std::sqrt(std::max(0.0, B * B - 4.0 * A * C));
        const double xa = (D - B) / (2.0 * A), xb = (-B - D) / (2.0 * A);
        const double ya = k * xa + e, yb = k * xb + e;
        if (ya > yb) { cx = xa; cy = ya; } else { cx = xb; cy = yb; }
    }
    if (!(cy >= py[0] && cy >= py[1])) return 10000.0;
    for (int k = std::max(seg[0] + 1, 0); k <= seg[1]; ++k) {
        const double dx = m.ground[k].x1 - cx, dy = m.ground[k].y1 - cy;
        if (std::sqrt(dx * dx + dy * dy) - r > 1e-10) return 10000.0;
    }

    const int n = m.n;
    const double b = (px[1] - px[0]) / n;
    double X[kMaxSlices + 1], G[kMaxSlices + 1], S[kMaxSlices + 1], Wl[kMaxSlices + 1];
    X[0] = px[0];
    for (int i = 1; i < n; ++i) X[i] = X[i - 1] + b;
    X[n] = px[1];
    // Ground, arc and water at the boundaries, walking the outline once.
    int gi = 0, wi = 0;
    for (int i = 0; i <= n; ++i) {
        while (gi < m.nGround && (m.ground[gi].x1 - X[i]) * (m.ground[gi].x2 - X[i]) > 1e-10) ++gi;
        if (gi == m.nGround) return 10000.0;
        G[i] = YAt(m.ground[gi], X[i]);
        const double dx = X[i] - cx;
        S[i] = cy - std::sqrt(std::max(0.0, r * r - dx * dx));
        while (wi < m.nWater && (m.water[wi].x1 - X[i]) * (m.water[wi].x2 - X[i]) > 1e-10) ++wi;
        Wl[i] = wi < m.nWater ? YAt(m.water[wi], X[i]) : kNoWater;
    }
    (void)G;  // the ground is looked up only to reject a boundary off the outline
    double sinA[kMaxSlices], cosA[kMaxSlices], W[kMaxSlices], c[kMaxSlices], tphi[kMaxSlices];
    double Dsum = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        const double x = X[0] + (i + 0.5) * b;
        double top[kMaxSeg]; int soil[kMaxSeg], nl = 0;
        for (int k = 0; k < m.nSoil; ++k)
            if ((m.soil[k].x1 - x) * (m.soil[k].x2 - x) <= 1e-10) { top[nl] = YAt(m.soil[k], x); soil[nl++] = k; }
        if (nl == 0) return 10000.0;
        for (int a = 0; a + 1 < nl; ++a) {
            int mx = a;
            for (int q = a + 1; q < nl; ++q) if (top[q] > top[mx]) mx = q;
            std::swap(top[a], top[mx]); std::swap(soil[a], soil[mx]);
        }
        double wy = kNoWater;
        for (int k = 0; k < m.nWater; ++k)
            if ((m.water[k].x1 - x) * (m.water[k].x2 - x) <= 1e-10) { wy = YAt(m.water[k], x); break; }
        const double dx = x - cx;
        double base = cy - std::sqrt(std::max(0.0, r * r - dx * dx));
        if (top[0] < base) base = top[0];
        const double L = std::sqrt((cy - base) * (cy - base) + dx * dx);
        sinA[i] = (cx - x) / L; cosA[i] = std::fabs(cy - base) / L;
        // Buoyancy and seepage.
        double q = 0.0, seepF = 0.0;
        const double hw = std::min(wy, top[0]) - base;
        if (hw >= 1e-10) {
            const double dX = X[i + 1] - X[i];
            const double beta = (std::atan((Wl[i + 1] - Wl[i]) / dX) + std::atan((S[i + 1] - S[i]) / dX)) / 2.0;
            const double sb = std::fabs(std::sin(beta));
            const double D = hw * b * m.gammaW * sb;
            q = -hw * m.gammaW + sb * D / b;
            seepF = Wl[i + 1] > Wl[i] ? -std::cos(beta) * D : std::cos(beta) * D;
        }
        // Weight layer by layer down to the base, and the base's soil.
        double w = q * b; int at = -1;
        if (!(std::fabs(top[0] - base) < 1e-10)) {
            bool stopped = false;
            for (int k = 1; k < nl; ++k) {
                const double y = top[k] < base ? base : top[k];
                w += m.soil[soil[k - 1]].gamma * (top[k - 1] - y) * b;
                at = k - 1;
                if (top[k] < base) { stopped = true; break; }
            }
            if (!stopped && top[nl - 1] > base) { w += m.soil[soil[nl - 1]].gamma * (top[nl - 1] - base) * b; at = nl - 1; }
        }
        const double seepArm = cy - (base + std::min(wy, top[0])) / 2.0;
        W[i] = w;
        c[i] = at >= 0 ? m.soil[soil[at]].c : 0.0;
        tphi[i] = at >= 0 ? m.tanPhi[soil[at]] : 0.0;
        Dsum += w * sinA[i] + (seepF * seepArm) / r;
    }
    // Simplified Bishop.
    double Fp = 1.0;
    for (int k = 0;; ) {
        double sum = 0.0;
        for (int i = n - 1; i >= 0; --i)
            sum += (c[i] * b + W[i] * tphi[i]) / (cosA[i] + tphi[i] * sinA[i] / Fp);
        const double F = sum / Dsum;
        if (!(std::isfinite(F) && F > 1e-6)) return 10000.0;
        if (std::fabs(F - Fp) / F <= m.tol || ++k > 100) return F;
        Fp = F;
    }
}

}  // namespace bishop_kernel
