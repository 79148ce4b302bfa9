// Slice loads and seepage forces, put on the slices while a surface is
// sliced: after the bases and inclinations, before the weights.
#include "StabilityModel.h"

#include "SolverConstants.h"

#include <algorithm>
#include <cmath>

using namespace qvsolver;

void CQVStabilityModel::ApplyLoads()
{
    const int n = m_nSlices;
    const double b = m_dSliceWidth;
    const double sense = SenseFactor();
    if (m_pStripLoads->empty() && m_pPointLoads->empty()) {
        // Nothing to put on the slices: only what every slice carries.
        for (int i = n - 1; i >= 0; --i) {
            StabilitySlice& s = m_pSlices[i];
            const double top = s.m_LayerTop.empty() ? s.m_dBaseY : s.m_LayerTop[0];
            s.m_dLoadH = 0.0;
            s.m_dLoadQ = 0.0;
            s.m_dLoadArm = top - s.m_dBaseY;
        }
        return;
    }
    for (int i = n - 1; i >= 0; --i) {
        StabilitySlice& s = m_pSlices[i];
        const double x = s.m_dX;
        const double top = s.m_LayerTop.empty() ? s.m_dBaseY : s.m_LayerTop[0];
        const double dY = std::fabs(m_pGroundY[i] - m_pGroundY[i + 1]);
        s.m_dLoadH = 0.0;
        s.m_dLoadQ = 0.0;
        s.m_dLoadArm = top - s.m_dBaseY;
        // Strip loads whose stretch spans the centre line.
        for (const StripLoadRecord& q : *m_pStripLoads) {
            if ((q.x1 - x) * (q.x2 - x) > 0.0)
                continue;
            const double d1 = std::sqrt((q.x1 - x) * (q.x1 - x) + (q.y1 - top) * (q.y1 - top));
            const double d2 = std::sqrt((q.x2 - x) * (q.x2 - x) + (q.y2 - top) * (q.y2 - top));
            const double L = d1 + d2;
            if (!(L > 1e-10))
                continue;  // the stretch's ends and the slice top coincide
            double theta = std::acos(std::clamp((q.x2 - q.x1) / L, -1.0, 1.0));
            if (q.y1 > q.y2)
                theta = kTwoPi - theta;
            const double p = std::fabs(q.p1 - q.p2) < 0.001 ? q.p1 : q.p1 + (q.p2 - q.p1) * d1 / L;
            const double t = std::fabs(q.t1 - q.t2) < 0.001 ? q.t1 : q.t1 + (q.t2 - q.t1) * d1 / L;
            if (q.nKind == 0) {
                // p normal (to the right of the stretch's direction) and t
                // along it act on the slice's part of the stretch, of length
                // ds = b / |cos θ|; resolved into a downward and a +x force,
                // so inclined and right-to-left stretches resolve alike.
                const double ct = std::cos(theta), st = std::sin(theta);
                if (std::fabs(ct) < 1e-10)
                    continue;  // a vertical stretch has no part over a slice
                const double ds = b / std::fabs(ct);
                const double down = (p * ct - t * st) * ds;
                const double plusX = (p * st + t * ct) * ds;
                s.m_dLoadQ += down / b;
                s.m_dLoadH += sense * plusX;
            } else {
                s.m_dLoadH += sense * dY * p;
                s.m_dLoadQ -= t;
            }
        }
        // Point loads: half-open ranges [X[i], X[i+1]), the last slice
        // closed at both ends, so a load on a boundary lands on one slice
        // and is not counted twice.
        const double xl = m_pSliceX[i], xr = m_pSliceX[i + 1];
        for (const PointLoadRecord& f : *m_pPointLoads) {
            const bool in = i == n - 1 ? (xl <= f.x && f.x <= xr) : (xl <= f.x && f.x < xr);
            if (!in)
                continue;
            switch (f.nDirection) {
            case 0: s.m_dLoadQ -= f.dMagnitude / b; break;
            case 1: s.m_dLoadQ += f.dMagnitude / b; break;
            // 2 acts towards −x and 3 towards +x whatever the facing, as
            // the slope module writes the user's left and right.
            case 2: s.m_dLoadH += sense * -f.dMagnitude; break;
            case 3: s.m_dLoadH += sense * f.dMagnitude; break;
            default: break;
            }
        }
    }
}

void CQVStabilityModel::ApplyWater()
{
    const int n = m_nSlices;
    const double b = m_dSliceWidth;
    // Water level at the boundaries.
    // Walked once from the left when the water lines run left to right (the
    // first line holding a boundary never lies before the one holding the
    // boundary on its left), else scanned for each boundary.
    const std::vector<WaterSegment>& water = *m_pWaterLines;
    size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        const double X = m_pSliceX[i];
        m_pWaterY[i] = kNoWater;
        if (!m_bWaterOrdered)
            from = 0;
        for (size_t k = from; k < water.size(); ++k) {
            const WaterSegment& w = water[k];
            if (std::fabs(w.x2 - w.x1) < 1e-10)
                continue;  // a vertical segment has no level at an x
            if ((w.x1 - X) * (w.x2 - X) <= 1e-10) {
                m_pWaterY[i] = w.y1 + (w.y2 - w.y1) * (X - w.x1) / (w.x2 - w.x1);
                from = k;
                break;
            }
        }
    }
    // Buoyancy and seepage per slice.
    for (int i = n - 1; i >= 0; --i) {
        StabilitySlice& s = m_pSlices[i];
        const double ground = s.m_LayerTop.empty() ? s.m_dBaseY : s.m_LayerTop[0];
        // Ponded water above the ground counts from the ground down, so
        // the buoyancy never exceeds the soil column's.
        const double hw = std::min(s.m_dWaterY, ground) - s.m_dBaseY;
        if (hw < 1e-10) {
            s.m_dSeepageF = 0.0;
            s.m_dSeepageArm = 0.0;
            continue;
        }
        const double dX = m_pSliceX[i + 1] - m_pSliceX[i];
        const double a1 = std::atan((m_pWaterY[i + 1] - m_pWaterY[i]) / dX);
        const double a2 = std::atan((m_pSurfaceY[i + 1] - m_pSurfaceY[i]) / dX);
        const double beta = (a1 + a2) / 2.0;
        const double D = hw * b * m_dWaterGamma * std::fabs(std::sin(beta));
        s.m_dLoadQ -= hw * m_dWaterGamma;
        s.m_dLoadQ += std::fabs(std::sin(beta)) * D / b;
        // Positive when the level falls in the sliding sense; a level water
        // table counts the same for both facings, so a mirrored model gets
        // the same force.
        const bool rises = m_nFacing == 0 ? m_pWaterY[i + 1] > m_pWaterY[i]
                                          : m_pWaterY[i + 1] < m_pWaterY[i];
        const double F = std::cos(beta) * D;
        s.m_dSeepageF = rises ? -F : F;
        s.m_dSeepageArm = hw / 2.0;
    }
}
