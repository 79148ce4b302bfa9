// Factors of safety of circles, polylines and structural planes.
#include "StabilityModel.h"

#include "SolverConstants.h"

#include <cmath>

using namespace qvsolver;

namespace {
// A factor that is not finite or not above 1e-6 is no factor: NaN would
// never pass the convergence test, and zero or negative polyline factors
// would draw the searches to them.
inline bool Usable(double F)
{
    return std::isfinite(F) && F > 1e-6;
}

// Iteration cap of the circle, as the polyline factors have theirs: a factor
// that oscillates must not loop for ever.
constexpr int kCircleIterationLimit = 100;

// Bishop's m_α = cos α + tan φ·sin α / F and Janbu's 1 + tan α·tan φ / F are
// the factors by which a slice's normal force is divided. When one of them is
// not positive at the final factor, that normal force is a tension and the
// "factor" is a spurious root of the iteration: searches chase such steep
// exits (a polyline Bishop search found 0.3 on a slope whose least circle
// factor is 1.9). Such a surface has no factor. The sums themselves use the
// denominators as computed.
bool NormalsPositive(const std::vector<StabilitySlice>& slices, int method, double F)
{
    for (const StabilitySlice& s : slices) {
        const double d = method == 0 ? s.m_dCosA + s.m_dBaseTanPhi * s.m_dSinA / F
                                     : 1.0 + s.m_dTanA * s.m_dBaseTanPhi / F;
        if (!(d > 0.0))
            return false;
    }
    return true;
}
}  // namespace

double TransferCoefficient(const StabilitySlice& u, const StabilitySlice& d)
{
    return (d.m_dCosA * u.m_dCosA + u.m_dSinA * d.m_dSinA) -
           (u.m_dSinA * d.m_dCosA - d.m_dSinA * u.m_dCosA) * d.m_dBaseTanPhi;
}

double CQVStabilityModel::NormalTermNc(const StabilitySlice& s) const
{
    const double W = s.m_dWeight, b = m_dSliceWidth;
    return m_nStressMode == 1 ? (W - NormalPoreU(s) * b) * s.m_dBaseTanPhi + s.m_dBaseC * b
                              : s.m_dBaseC * b + W * s.m_dBaseTanPhi;
}

double CQVStabilityModel::NormalTermNn(const StabilitySlice& s) const
{
    const double W = s.m_dWeight;
    return m_nStressMode == 1 ? W * s.m_dCosA - NormalPoreU(s) * m_dSliceWidth / s.m_dCosA
                              : W * s.m_dCosA;
}

void CQVStabilityModel::TransferSums(double* A, double* B) const
{
    const int n = m_nSlices;
    const double b = m_dSliceWidth;
    double psi = 1.0;
    *A = *B = 0.0;
    for (int j = n - 1; j >= 0; --j) {
        const StabilitySlice& s = m_pSlices[TransferSlice(j)];
        if (j < n - 1)
            psi *= TransferCoefficient(s, m_pSlices[TransferSlice(j + 1)]);
        const double side = s.m_dSeismicF + s.m_dLoadH + s.m_dSeepageF;
        *A += (s.m_dBaseC * b / s.m_dCosA + (NormalTermNn(s) - s.m_dSinA * side) * s.m_dBaseTanPhi) * psi;
        *B += (side * s.m_dCosA + s.m_dWeight * s.m_dSinA) * psi;
    }
}

void CQVStabilityModel::AssignPlaneStrength(const std::vector<QVSolverPoint>& pts,
                                            const std::vector<double>& c,
                                            const std::vector<double>& phi, bool closedLeft)
{
    for (StabilitySlice& s : m_pSlices) {
        for (size_t j = 0; j + 1 < pts.size(); ++j) {
            const bool left = closedLeft ? pts[j].x <= s.m_dX : pts[j].x < s.m_dX;
            if (left && s.m_dX <= pts[j + 1].x) {
                if (j < c.size() && j < phi.size()) {
                    s.m_dBaseC = c[j];
                    s.m_dBaseTanPhi = std::tan(phi[j] * kDegToRad);
                }
                break;
            }
        }
    }
}

void CQVStabilityModel::AddReinforcementArc(double R, double* P0, double* P1)
{
    if (!m_pSoilNails->empty()) AddSoilNailsArc(R, m_ptCentre, P0, P1);
    if (!m_pSoilAnchors->empty()) AddSoilAnchorsArc(R, m_ptCentre, P0, P1);
    if (!m_pAntiSlidePiles->empty()) AddAntiSlidePilesArc(R, m_ptCentre, P0, P1);
    if (!m_pGeoTextiles->empty()) AddGeoTextilesArc(R, m_ptCentre, P0, P1);
    if (!m_pRetainingWalls->empty()) AddRetainingWallsArc(R, m_ptCentre, P0, P1);
}

void CQVStabilityModel::AddReinforcementPLine(const std::vector<QVSolverPoint>& pts, double* P0,
                                              double* P1)
{
    if (!m_pSoilNails->empty()) AddSoilNailsPLine(pts, P0, P1);
    if (!m_pSoilAnchors->empty()) AddSoilAnchorsPLine(pts, P0, P1);
    if (!m_pAntiSlidePiles->empty()) AddAntiSlidePilesPLine(pts, P0, P1);
    if (!m_pGeoTextiles->empty()) AddGeoTextilesPLine(pts, P0, P1);
    if (!m_pRetainingWalls->empty()) AddRetainingWallsPLine(pts, P0, P1);
}

double CQVStabilityModel::ArcSafetyFactor(double /*s1*/, double /*s2*/, double r)
{
    // Circles handle the methods 0 to 3; any other code has no factor.
    if (m_nMethod < 0 || m_nMethod > 3 || !SlicesReady())
        return kNoSurface;
    const int n = m_nSlices;

    // The reinforcement does not depend on the iteration: summed once.
    double P0 = 0.0, P1 = 0.0;
    AddReinforcementArc(r, &P0, &P1);

    if (m_nMethod == 2) {  // one pass
        double A, B;
        TransferSums(&A, &B);
        const double F = (A + P0) / (B + P1);
        return Usable(F) ? F : kNoSurface;
    }

    // Everything but Bishop's and Janbu's denominators is the same in every
    // iteration: the driving sum D (methods 0, 1), Swedish's S, Janbu's B and
    // each slice's Nc are summed once, last slice first, as each iteration
    // would sum them.
    double D = 0.0, S1 = 0.0, B3 = 0.0;
    for (int i = n - 1; i >= 0; --i) {
        const StabilitySlice& s = m_pSlices[i];
        const double W = s.m_dWeight, tphi = s.m_dBaseTanPhi;
        D += W * s.m_dSinA + (s.m_dLoadH * s.m_dLoadArm + s.m_dSeepageF * s.m_dSeepageArm +
                              s.m_dSeismicF * s.m_dSeismicArm) / r;
        m_Nc[i] = NormalTermNc(s);
        // Only the method's own sums: Swedish's S and Janbu's B.
        if (m_nMethod == 1)
            S1 += s.m_dBaseC * s.m_dBaseLength +
                  (NormalTermNn(s) - s.m_dSinA * (s.m_dSeismicF + s.m_dLoadH + s.m_dSeepageF)) * tphi;
        else if (m_nMethod == 3)
            B3 += W * s.m_dTanA + s.m_dSeepageF + s.m_dSeismicF + s.m_dLoadH;
    }

    double Fp = 1.0;
    for (int k = 0;;) {
        double S = 0.0, A = 0.0;
        switch (m_nMethod) {
        case 0:
            for (int i = n - 1; i >= 0; --i) {
                const StabilitySlice& s = m_pSlices[i];
                S += m_Nc[i] / (s.m_dCosA + s.m_dBaseTanPhi * s.m_dSinA / Fp);
            }
            break;
        case 1:
            S = S1;
            break;
        default:  // 3
            for (int i = n - 1; i >= 0; --i) {
                const StabilitySlice& s = m_pSlices[i];
                A += m_Nc[i] * (1.0 + s.m_dTanA * s.m_dTanA) / (1.0 + s.m_dTanA * s.m_dBaseTanPhi / Fp);
            }
            break;
        }
        double F;
        if (m_nMethod == 3) {
            F = (A + P0) / (B3 + P1);
        } else {
            if (!(std::fabs(D + P1) > 1e-6))
                return kNoSurface;
            F = (S + P0) / (D + P1);
        }
        // Checked before the relative test, so NaN, ∞ and zero end here.
        if (!Usable(F))
            return kNoSurface;
        if (std::fabs(F - Fp) / F <= m_dTolerance || ++k > kCircleIterationLimit) {
            if (m_nMethod != 1 && !NormalsPositive(m_pSlices, m_nMethod, F))
                return kNoSurface;
            return F;
        }
        Fp = F;
    }
}

double CQVStabilityModel::PLineSafetyFactor(const std::vector<QVSolverPoint>& pts, double start,
                                            int limit)
{
    return PolylineFactor(pts, false, start, limit);
}

double CQVStabilityModel::JointPLineSafetyFactor(const std::vector<QVSolverPoint>& pts,
                                                 const std::vector<double>& c,
                                                 const std::vector<double>& phi, double start,
                                                 int limit)
{
    if (!SlicesReady())
        return kNoSurface;
    // The first plane segment with xj < X <= xj+1 gives a slice its strength.
    AssignPlaneStrength(pts, c, phi, false);
    return PolylineFactor(pts, true, start, limit);
}

double CQVStabilityModel::PolylineFactor(const std::vector<QVSolverPoint>& pts, bool joint,
                                         double start, int limit)
{
    // Ordinary polylines handle 0, 2, 3, structural planes 2, 3, 6; any
    // other code has no factor.
    const bool handled = joint ? (m_nMethod == 2 || m_nMethod == 3 || m_nMethod == 6)
                               : (m_nMethod == 0 || m_nMethod == 2 || m_nMethod == 3);
    if (!handled || !SlicesReady())
        return kNoSurface;
    const int n = m_nSlices;
    const double b = m_dSliceWidth;

    double P0 = 0.0, P1 = 0.0;
    AddReinforcementPLine(pts, &P0, &P1);

    // Method 2 and 6 take one pass; for 0 and 3 the driving sum and each
    // slice's Nc do not change between iterations and are summed once.
    double Bfixed = 0.0;
    if (m_nMethod == 0 || m_nMethod == 3) {
        for (int i = n - 1; i >= 0; --i) {
            const StabilitySlice& s = m_pSlices[i];
            const double W = s.m_dWeight;
            m_Nc[i] = NormalTermNc(s);
            const double side = s.m_dSeepageF + s.m_dSeismicF + s.m_dLoadH;
            // Bishop's driving sum as a force sum, so that on a plane it
            // gives tan φ / tan α like the other methods; Janbu's.
            Bfixed += m_nMethod == 0 ? W * s.m_dSinA + side * s.m_dCosA : W * s.m_dTanA + side;
        }
    }

    double Fp = start;
    for (int k = 0;;) {
        double A = 0.0, B = 0.0;
        if (m_nMethod == 2) {
            TransferSums(&A, &B);
        } else if (m_nMethod == 6) {
            for (int i = n - 1; i >= 0; --i) {
                const StabilitySlice& s = m_pSlices[i];
                A += s.m_dBaseC * b / s.m_dCosA + s.m_dBaseTanPhi * s.m_dCosA * s.m_dWeight;
                B += s.m_dSinA * s.m_dWeight;
            }
        } else {
            B = Bfixed;
            for (int i = n - 1; i >= 0; --i) {
                const StabilitySlice& s = m_pSlices[i];
                const double tphi = s.m_dBaseTanPhi;
                if (m_nMethod == 0)  // simplified Bishop with force sums
                    A += m_Nc[i] / (s.m_dCosA + s.m_dSinA * tphi / Fp);
                else
                    A += m_Nc[i] * (1.0 + s.m_dTanA * s.m_dTanA) / (1.0 + s.m_dTanA * tphi / Fp);
            }
        }
        if (B < 0.0)
            return kNoSurface;
        const double F = (A + P0) / (B + P1);
        if (!Usable(F))
            return kNoSurface;
        if (m_nMethod == 2 || m_nMethod == 6)
            return F;
        ++k;
        if (std::fabs(F - Fp) / Fp <= kConvergence || k > limit)
            return NormalsPositive(m_pSlices, m_nMethod, F) ? F : kNoSurface;
        Fp = F;
    }
}
