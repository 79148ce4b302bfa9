// Residual sliding thrust: the unbalanced thrust transferred slice by slice
// from the head to the toe under a specified factor of safety.
#include "PushForceModel.h"

#include "SolverConstants.h"
#include "SolverGeometry.h"

#include <algorithm>
#include <cmath>

using namespace qvsolver;

namespace {
// The thrust's slice count never exceeds the model's limit.
constexpr int kMaxThrustSlices = CQVStabilityModel::kMaxSlices;

inline double Dist(QVSolverPoint a, QVSolverPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// Slope from head to tip; −1e10 when |x difference| < 1e-10.
inline double ThrustSlope(double x1, double y1, double x2, double y2)
{
    if (std::fabs(x1 - x2) < 1e-10)
        return -1e10;
    return (y1 - y2) / (x1 - x2);
}

// The far end of an element's segment: the tip.
inline QVSolverPoint TipOf(const SoilAnchorRecord& e)
{
    return {e.x3, e.y3};
}
template <class Record>
QVSolverPoint TipOf(const Record& e)
{
    return {e.x2, e.y2};
}
}  // namespace

void CQVPushForceModel::CollectArcCrossings(double x1, double x2, double r)
{
    if (m_pOutline->empty())
        return;
    PointAtGroundDistance(x1, m_ptEntry);
    PointAtGroundDistance(x2, m_ptExit);
    m_ptCentre = CircleCentre(m_ptEntry, m_ptExit, r);
    CQVSolverGeometry geo;
    const double A = geo.DirectionAngle(m_ptCentre, m_ptEntry);
    double B = geo.DirectionAngle(m_ptCentre, m_ptExit);
    // The lower arc from entry to exit; with B <= A (an exit at or above the
    // centre's height) it runs through the direction 0, so B + 2π closes it.
    if (B <= A)
        B += kTwoPi;
    auto onArc = [&](QVSolverPoint p) {
        const double t = geo.DirectionAngle(m_ptCentre, p);
        return (A < t && t < B) || (A < t + kTwoPi && t + kTwoPi < B);
    };
    auto cross = [&](QVSolverPoint a, QVSolverPoint b, QVSolverPoint* I) {
        QVSolverPoint o1, o2;
        const int n = geo.IntersectSegmentCircle(a, b, m_ptCentre, r, &o1, &o2);
        if (n >= 1 && onArc(o1)) {
            *I = o1;
            return true;
        }
        if (n == 2 && onArc(o2)) {
            *I = o2;
            return true;
        }
        return false;
    };
    // Every element from its head to its tip (an anchor across both of its
    // sections), in list order.
    auto collect = [&](const auto& list, std::vector<ForceItem>& items) {
        QVSolverPoint I;
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& e = list[i];
            if (cross({e.x1, e.y1}, TipOf(e), &I))
                items.push_back({I.x, I.y, static_cast<int>(i)});
        }
    };
    collect(*m_pSoilNails, m_NailItems);
    collect(*m_pSoilAnchors, m_AnchorItems);
    collect(*m_pAntiSlidePiles, m_PileItems);
    collect(*m_pRetainingWalls, m_WallItems);
    collect(*m_pGeoTextiles, m_GeoTextileItems);
}

void CQVPushForceModel::AdjustSliceCount()
{
    std::vector<double> xs;
    for (const auto* list : {&m_NailItems, &m_AnchorItems, &m_PileItems, &m_WallItems, &m_GeoTextileItems})
        for (const ForceItem& it : *list)
            xs.push_back(it.x);
    if (xs.size() < 2)
        return;
    std::sort(xs.begin(), xs.end());
    // The smallest positive gap: crossings at one x would divide by zero;
    // with no positive gap the input count stays.
    double gap = 0.0;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        const double d = xs[i + 1] - xs[i];
        if (d > 0.0 && (gap == 0.0 || d < gap))
            gap = d;
    }
    if (!(gap > 0.0))
        return;
    const double v = (m_ptExit.x - m_ptEntry.x) / gap + 10.0;
    if (!(v >= 100.0))
        m_nSlices = 100;
    else if (v >= kMaxThrustSlices)
        m_nSlices = kMaxThrustSlices;
    else
        m_nSlices = static_cast<int>(v);
}

void CQVPushForceModel::AssignForcesToSlices()
{
    const int n = m_nSlices;
    const double half = m_dSliceWidth / 2.0;
    m_pSliceForces.assign(static_cast<size_t>(n), SliceForce{6, 0.0, 0.0, -1});
    struct Source
    {
        std::vector<ForceItem>* list;
        int kind;
    };
    const Source order[] = {{&m_NailItems, 1}, {&m_AnchorItems, 2}, {&m_WallItems, 3},
                            {&m_PileItems, 4}, {&m_GeoTextileItems, 5}};
    for (int i = n - 1; i >= 0; --i) {
        const double X = m_pSlices[i].m_dX;
        bool taken = false;
        for (const Source& src : order) {
            for (size_t k = 0; k < src.list->size(); ++k) {
                const ForceItem it = (*src.list)[k];
                if (std::fabs(it.x - X) <= half) {
                    m_pSliceForces[i] = {src.kind, it.x, it.y, it.nIndex};
                    src.list->erase(src.list->begin() + static_cast<long>(k));
                    taken = true;
                    break;
                }
            }
            if (taken)
                break;
        }
    }
}

double CQVPushForceModel::Reduction(int i) const
{
    if (i < 0 || static_cast<size_t>(i) >= m_pSliceForces.size())
        return 0.0;
    const SliceForce& f = m_pSliceForces[i];
    const StabilitySlice& s = m_pSlices[i];
    // The geometric angle between the element and the slice base, as the
    // factor's reinforcement members measure it, so both facings agree; the
    // base's geometric inclination is −α when the mass slides towards +x
    // and +α otherwise.
    const double alpha = std::atan2(s.m_dSinA, s.m_dCosA);
    const double baseAngle = m_nFacing == 0 ? -alpha : alpha;
    const QVSolverPoint I{f.x, f.y};
    if (f.nKind == 1) {
        const SoilNailRecord& e = (*m_pSoilNails)[f.nIndex];
        if (!(e.dSpacing > 0.0))
            return 0.0;  // no spacing: no capacity per metre (not ∞)
        const double theta = baseAngle - std::atan(ThrustSlope(e.x1, e.y1, e.x2, e.y2));
        const double Lb = Dist(I, {e.x2, e.y2});
        const double F = std::min(e.dArea * e.dTensile / e.dSpacing,
                                  e.dBond * e.dDiameter * Lb * kPi / e.dSpacing);
        return std::fabs(std::cos(theta)) * F;
    }
    if (f.nKind == 2) {
        const SoilAnchorRecord& e = (*m_pSoilAnchors)[f.nIndex];
        if (!(e.dSpacing > 0.0))
            return 0.0;
        const double theta = baseAngle - std::atan(ThrustSlope(e.x1, e.y1, e.x3, e.y3));
        // Only the bonded length beyond the crossing counts, never the free
        // section.
        const QVSolverPoint P3{e.x3, e.y3};
        const double Lb = std::min(Dist(I, P3), Dist({e.xj, e.yj}, P3));
        const double F = std::min(e.dFreeArea * e.dFreeTensile / e.dSpacing,
                                  e.dBond * e.dDiameter * Lb * kPi / e.dSpacing);
        return std::fabs(std::cos(theta)) * F;
    }
    return 0.0;  // walls, piles and geotextiles do not change the thrust
}

double CQVPushForceModel::TransferThrust(bool circle)
{
    const int n = m_nSlices;
    const double K = m_dSpecifiedFs;
    auto own = [&](const StabilitySlice& s) {
        return K * s.m_dWeight * s.m_dSinA - s.m_dWeight * s.m_dCosA * s.m_dBaseTanPhi -
               s.m_dBaseC * s.m_dBaseLength;
    };
    // The head slice: no incoming thrust and no reinforcement.
    double T = own(m_pSlices[TransferSlice(0)]);
    if (n == 1)
        return T;  // a single slice's result stays as computed
    for (int j = 1; j < n; ++j) {
        const int d = TransferSlice(j);
        const StabilitySlice& su = m_pSlices[TransferSlice(j - 1)];
        const StabilitySlice& sd = m_pSlices[d];
        const double Tp = std::max(T, 0.0);  // tension is not transmitted
        T = Tp * (sd.m_dCosA * su.m_dCosA + sd.m_dSinA * su.m_dSinA) +
            K * sd.m_dWeight * sd.m_dSinA -
            (Tp * (sd.m_dCosA * su.m_dSinA - sd.m_dSinA * su.m_dCosA) + sd.m_dWeight * sd.m_dCosA) *
                sd.m_dBaseTanPhi -
            sd.m_dBaseC * sd.m_dBaseLength;
        if (circle && T > 0.0)
            T -= Reduction(d);
        if (T < 0.0)
            T = 0.0;
    }
    return T;
}

double CQVPushForceModel::CalcArcThrust(double x1, double x2, double r)
{
    if (m_pOutline->empty())
        return kNoSurface;
    CollectArcCrossings(x1, x2, r);
    AdjustSliceCount();
    if (!AllocSlices())
        return kNoSurface;
    m_pSliceForces.assign(static_cast<size_t>(m_nSlices), SliceForce{6, 0.0, 0.0, -1});
    if (!DivideArcSlices(x1, x2, r))
        return kNoSurface;  // never a transfer on a rejected surface
    AssignForcesToSlices();
    return TransferThrust(true);
}

double CQVPushForceModel::CalcPLineThrust(const std::vector<QVSolverPoint>& pts)
{
    if (m_pOutline->empty() || !AllocSlices())
        return kNoSurface;
    m_pSliceForces.assign(static_cast<size_t>(m_nSlices), SliceForce{6, 0.0, 0.0, -1});
    if (!DividePLineSlices(pts))
        return kNoSurface;
    return TransferThrust(false);
}

double CQVPushForceModel::CalcJointPLineThrust(const std::vector<QVSolverPoint>& pts,
                                               const std::vector<double>& c,
                                               const std::vector<double>& phi)
{
    if (m_pOutline->empty() || !AllocSlices())
        return kNoSurface;
    m_pSliceForces.assign(static_cast<size_t>(m_nSlices), SliceForce{6, 0.0, 0.0, -1});
    if (!DividePLineSlices(pts))
        return kNoSurface;
    // Here the segment test is closed at both ends, xj <= X <= xj+1.
    AssignPlaneStrength(pts, c, phi, true);
    return TransferThrust(false);
}
