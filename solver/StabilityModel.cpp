// The stability model and the slicing of the sliding mass.
#include "StabilityModel.h"

#include "SolverConstants.h"

#include <algorithm>
#include <cmath>

using namespace qvsolver;

namespace {
// The layer arrays of every slice are reserved up to this many entries, so a
// search allocates nothing after its first surface for any sensible model.
constexpr size_t kReservedLayers = 256;

inline bool Finite(QVSolverPoint p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// y at x on the line through the segment's end points.
inline double YAt(double x1, double y1, double x2, double y2, double x)
{
    return y1 + (y2 - y1) * (x - x1) / (x2 - x1);
}

// Vertical and zero-width segments have no y at an x (0/0).
inline bool Vertical(double x1, double x2)
{
    return std::fabs(x2 - x1) < 1e-10;
}
}  // namespace

namespace {
// Highest top first by selection, as the column has always been ordered, so
// equal tops keep the order they had in it.
void SortColumn(double* top, int* soil, size_t n)
{
    for (size_t a = 0; a + 1 < n; ++a) {
        size_t m = a;
        for (size_t b = a + 1; b < n; ++b)
            if (top[b] > top[m])
                m = b;
        if (m != a) {
            std::swap(top[a], top[m]);
            std::swap(soil[a], soil[m]);
        }
    }
}
}  // namespace

void StabilitySlice::ResetScalars()
{
    m_dX = m_dWaterY = m_dBaseY = m_dLoadQ = m_dPoreU = m_dWeight = 0.0;
    m_dBaseC = m_dBaseTanPhi = m_dLoadH = m_dLoadArm = m_dSeismicF = 0.0;
    m_dMidY = m_dSeismicArm = m_dSeepageF = m_dSeepageArm = 0.0;
    m_dSinA = m_dCosA = m_dTanA = m_dBaseLength = 0.0;
}

void StabilitySlice::ClearLayers()
{
    m_LayerTop.clear();
    m_LayerSoil.clear();
}

double SegmentLength(const SoilSegment& s)
{
    return std::sqrt((s.x1 - s.x2) * (s.x1 - s.x2) + (s.y1 - s.y2) * (s.y1 - s.y2));
}

CQVStabilityModel::CQVStabilityModel()
    : m_pOutline(std::make_unique<std::vector<SoilSegment>>()),
      m_pSoilLines(std::make_unique<std::vector<SoilSegment>>()),
      m_pWaterLines(std::make_unique<std::vector<WaterSegment>>()),
      m_pSoilNails(std::make_unique<std::vector<SoilNailRecord>>()),
      m_pSoilAnchors(std::make_unique<std::vector<SoilAnchorRecord>>()),
      m_pAntiSlidePiles(std::make_unique<std::vector<AntiSlidePileRecord>>()),
      m_pGeoTextiles(std::make_unique<std::vector<GeoTextileRecord>>()),
      m_pRetainingWalls(std::make_unique<std::vector<RetainingWallRecord>>()),
      m_pStripLoads(std::make_unique<std::vector<StripLoadRecord>>()),
      m_pPointLoads(std::make_unique<std::vector<PointLoadRecord>>())
{
}

CQVStabilityModel::~CQVStabilityModel() = default;

bool CQVStabilityModel::AllocSlices()
{
    // A second allocation replaces the first; slices are value-initialised.
    m_pSlices.clear();
    m_pSliceX.clear();
    m_pGroundY.clear();
    m_pSurfaceY.clear();
    m_pWaterY.clear();
    m_Nc.clear();
    if (m_nSlices < 1 || m_nSlices > kMaxSlices)
        return false;
    const size_t n = static_cast<size_t>(m_nSlices);
    m_pSlices.resize(n);
    m_pSliceX.assign(n + 1, 0.0);
    m_pGroundY.assign(n + 1, 0.0);
    m_pSurfaceY.assign(n + 1, 0.0);
    m_pWaterY.assign(n + 1, kNoWater);
    m_Nc.assign(n, 0.0);
    const size_t layers = std::min(m_pSoilLines->size(), kReservedLayers);
    for (StabilitySlice& s : m_pSlices) {
        s.m_LayerTop.reserve(layers);
        s.m_LayerSoil.reserve(layers);
    }
    return true;
}

bool CQVStabilityModel::SlicesReady() const
{
    return m_nSlices >= 1 && m_pSlices.size() == static_cast<size_t>(m_nSlices) &&
           m_pSliceX.size() == m_pSlices.size() + 1 && m_Nc.size() == m_pSlices.size();
}

double CQVStabilityModel::GetOutlineLength() const
{
    double total = 0.0;
    for (const SoilSegment& s : *m_pOutline)
        total += SegmentLength(s);
    return total;
}

int CQVStabilityModel::PointAtGroundDistance(double s, QVSolverPoint& pt) const
{
    const std::vector<SoilSegment>& o = *m_pOutline;
    if (o.empty()) {  // callers reject an empty outline before asking
        pt = {0.0, 0.0};
        return 0;
    }
    if (s < 0.0) {
        pt = {o[0].x1, o[0].y1};
        return 0;
    }
    // The running total is the sum of GetOutlineLength, same order and
    // formula, so s equal to the length lands on the last segment.
    double total = 0.0;
    for (size_t i = 0; i < o.size(); ++i) {
        const double L = SegmentLength(o[i]);
        total += L;
        if (L > 0.0 && s <= total) {  // a segment of no length holds no point
            const double t = std::clamp((total - s) / L, 0.0, 1.0);
            pt = {o[i].x2 - (o[i].x2 - o[i].x1) * t, o[i].y2 - (o[i].y2 - o[i].y1) * t};
            return static_cast<int>(i);
        }
    }
    pt = {o.back().x2, o.back().y2};
    return static_cast<int>(o.size()) - 1;  // never one past the end
}

QVSolverPoint CQVStabilityModel::CircleCentre(QVSolverPoint p1, QVSolverPoint p2, double r) const
{
    // Every radicand is clamped at 0, so a radius equal to half the
    // chord (accepted by CheckArcChord) never gives a NaN by rounding.
    const double L2 = (p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y);
    if (std::fabs(p1.y - p2.y) < 1e-10)
        return {(p1.x + p2.x) / 2.0, p1.y + std::sqrt(std::max(0.0, r * r - L2 * 0.25))};
    const double k = -1.0 / ((p1.y - p2.y) / (p1.x - p2.x));
    const double mx = (p1.x + p2.x) / 2.0, my = (p1.y + p2.y) / 2.0;
    const double e = my - k * mx;
    const double g = e - p1.y;
    const double A = k * k + 1.0;
    const double B = 2.0 * (g * k - p1.x);
    const double C = g * g + p1.x * p1.x - r * r;
    const double D = std::sqrt(std::max(0.0, B * B - 4.0 * A * C));
    const double xa = (D - B) / (2.0 * A), xb = (-B - D) / (2.0 * A);
    const double ya = k * xa + e, yb = k * xb + e;
    return ya > yb ? QVSolverPoint{xa, ya} : QVSolverPoint{xb, yb};
}

bool CQVStabilityModel::CheckArcChord(QVSolverPoint p1, QVSolverPoint p2, double r) const
{
    const double chord = std::sqrt((p1.x - p2.x) * (p1.x - p2.x) + (p1.y - p2.y) * (p1.y - p2.y));
    return p1.x < p2.x && 2.0 * r >= chord;  // a NaN radius fails
}

bool CQVStabilityModel::IsInsideCircle(QVSolverPoint pt, QVSolverPoint c, double r) const
{
    const double d = std::sqrt((pt.x - c.x) * (pt.x - c.x) + (pt.y - c.y) * (pt.y - c.y));
    return d - r <= 1e-10;
}

bool CQVStabilityModel::CheckArcPosition(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint c,
                                         double r, int i1, int i2) const
{
    if (!(c.y >= p1.y && c.y >= p2.y))
        return false;
    const int count = static_cast<int>(m_pOutline->size());
    i2 = std::min(i2, count - 1);  // never a segment past the end
    for (int k = std::max(i1 + 1, 0); k <= i2; ++k) {
        const SoilSegment& s = (*m_pOutline)[k];
        if (!IsInsideCircle({s.x1, s.y1}, c, r))
            return false;
    }
    return true;
}

bool CQVStabilityModel::GroundAt(double X, bool circle, double* y) const
{
    size_t from = 0;
    return GroundAtFrom(X, circle, y, &from);
}

bool CQVStabilityModel::GroundAtFrom(double X, bool circle, double* y, size_t* from) const
{
    const std::vector<SoilSegment>& o = *m_pOutline;
    for (size_t k = *from; k < o.size(); ++k) {
        const SoilSegment& s = o[k];
        if (Vertical(s.x1, s.x2))
            continue;
        const bool holds = circle ? (s.x1 - X) * (s.x2 - X) <= 1e-10 : (s.x1 <= X && X <= s.x2);
        if (holds) {
            *y = YAt(s.x1, s.y1, s.x2, s.y2, X);
            *from = k;
            return true;
        }
    }
    return false;
}

namespace {
// Every segment runs towards +x and starts where (or right of where) the one
// before it ends: the first segment holding an x then never lies before the
// first one holding a smaller x.
template <class Seg>
bool RunsLeftToRight(const std::vector<Seg>& list)
{
    for (size_t k = 0; k < list.size(); ++k) {
        if (list[k].x2 < list[k].x1)
            return false;
        if (k > 0 && list[k].x1 < list[k - 1].x2)
            return false;
    }
    return true;
}
}  // namespace

void CQVStabilityModel::PrepareTables()
{
    const std::vector<SoilSegment>& soils = *m_pSoilLines;
    m_SoilTanPhi.resize(soils.size());
    m_LayerTable.clear();
    for (size_t k = 0; k < soils.size(); ++k) {
        const SoilSegment& l = soils[k];
        m_SoilTanPhi[k] = std::tan(l.phi * kDegToRad);
        if (!Vertical(l.x1, l.x2))  // a vertical line has no top at an x
            m_LayerTable.push_back({l.x1, l.y1, l.x2, l.y2, static_cast<int>(k)});
    }
    m_bOutlineOrdered = RunsLeftToRight(*m_pOutline);
    m_bWaterOrdered = RunsLeftToRight(*m_pWaterLines);
}

void CQVStabilityModel::CollectColumn(int i, double tol, size_t* waterFrom)
{
    StabilitySlice& sl = m_pSlices[i];
    const double x = sl.m_dX;
    // Filled and sorted (highest first) in place: the column has room for
    // every line of the table.
    const size_t count = m_LayerTable.size();
    double* top = sl.m_LayerTop.Room(count);
    int* soil = sl.m_LayerSoil.Room(count);
    size_t n = 0;
    for (const LayerLine& l : m_LayerTable) {
        if ((l.x1 - x) * (l.x2 - x) <= tol) {
            top[n] = YAt(l.x1, l.y1, l.x2, l.y2, x);
            soil[n++] = l.index;
        }
    }
    SortColumn(top, soil, n);
    sl.m_LayerTop.SetCount(n);
    sl.m_LayerSoil.SetCount(n);
    sl.m_dWaterY = kNoWater;
    const std::vector<WaterSegment>& water = *m_pWaterLines;
    for (size_t k = m_bWaterOrdered ? *waterFrom : 0; k < water.size(); ++k) {
        const WaterSegment& w = water[k];
        if (!Vertical(w.x1, w.x2) && (w.x1 - x) * (w.x2 - x) <= tol) {
            sl.m_dWaterY = YAt(w.x1, w.y1, w.x2, w.y2, x);
            *waterFrom = k;
            break;
        }
    }
}

void CQVStabilityModel::PlaceSlices(double x0, double x1, double tol)
{
    const int n = m_nSlices;
    const double b = (x1 - x0) / n;
    m_dSliceWidth = b;
    m_pSliceX[0] = x0;
    for (int i = 1; i < n; ++i)
        m_pSliceX[i] = m_pSliceX[i - 1] + b;  // a running sum, not i·b
    m_pSliceX[n] = x1;
    PrepareTables();
    size_t waterFrom = 0;
    for (int i = 0; i < n; ++i) {
        StabilitySlice& s = m_pSlices[i];
        s.ResetScalars();
        s.m_dX = x0 + (i + 0.5) * b;
        CollectColumn(i, tol, &waterFrom);
        s.m_dSeepageF = 0.0;
    }
}

void CQVStabilityModel::SortSliceLayers(int i)
{
    StabilitySlice& s = m_pSlices[i];
    const size_t n = s.m_LayerTop.size();
    SortColumn(s.m_LayerTop.Room(n), s.m_LayerSoil.Room(n), n);
}

int CQVStabilityModel::DivideArcSlices(double s1, double s2, double r)
{
    // No slices or no outline: every surface is rejected.
    if (!SlicesReady() || m_pOutline->empty())
        return 0;
    if (!std::isfinite(s1) || !std::isfinite(s2) || !std::isfinite(r))
        return 0;
    if (s1 < 0.0 || s1 > s2 || s2 > GetOutlineLength())
        return 0;
    const int i1 = PointAtGroundDistance(s1, m_ptEntry);
    const int i2 = PointAtGroundDistance(s2, m_ptExit);
    if (!CheckArcChord(m_ptEntry, m_ptExit, r))
        return 0;
    m_ptCentre = CircleCentre(m_ptEntry, m_ptExit, r);
    if (!Finite(m_ptCentre) || !CheckArcPosition(m_ptEntry, m_ptExit, m_ptCentre, r, i1, i2))
        return 0;

    const int n = m_nSlices;
    const double cx = m_ptCentre.x, cy = m_ptCentre.y;
    PlaceSlices(m_ptEntry.x, m_ptExit.x, 1e-10);
    const double b = m_dSliceWidth;
    // Ground at the boundaries; a boundary without ground rejects.
    size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        if (!m_bOutlineOrdered)
            from = 0;
        if (!GroundAtFrom(m_pSliceX[i], true, &m_pGroundY[i], &from))
            return 0;
    }
    // Surface at the boundaries.
    for (int i = 0; i <= n; ++i) {
        const double dx = m_pSliceX[i] - cx;
        m_pSurfaceY[i] = cy - std::sqrt(std::max(0.0, r * r - dx * dx));
    }
    // Base (on the ground where the arc passes above it) and inclination.
    for (int i = 0; i < n; ++i) {
        StabilitySlice& s = m_pSlices[i];
        if (s.m_LayerTop.empty())  // a centre line outside the outline
            return 0;
        const double dx = s.m_dX - cx;
        s.m_dBaseY = cy - std::sqrt(std::max(0.0, r * r - dx * dx));
        if (s.m_LayerTop[0] < s.m_dBaseY)
            s.m_dBaseY = s.m_LayerTop[0];
        const double L = std::sqrt((cy - s.m_dBaseY) * (cy - s.m_dBaseY) + (cx - s.m_dX) * (cx - s.m_dX));
        s.m_dSinA = m_nFacing == 0 ? (cx - s.m_dX) / L : (s.m_dX - cx) / L;
        s.m_dCosA = std::fabs(cy - s.m_dBaseY) / L;
        s.m_dTanA = s.m_dSinA / s.m_dCosA;
        s.m_dBaseLength = b / s.m_dCosA;
    }
    LoadAndWeigh(1e-10, true);
    return 1;
}

bool CQVStabilityModel::CheckPLineOrder(const std::vector<QVSolverPoint>& p) const
{
    for (size_t k = 0; k + 1 < p.size(); ++k)
        if (p[k + 1].x < p[k].x)
            return false;
    return true;
}

bool CQVStabilityModel::CheckPLineShape(const std::vector<QVSolverPoint>& p) const
{
    // A vertical segment descends at +π/2 or rises at −π/2 (the exact
    // right angle, so it compares consistently with atan of steep segments);
    // a segment of no length rejects the polyline.
    constexpr double kHalfPi = 1.57079632679489661923;
    double previous = 10000.0;
    for (size_t k = 0; k + 1 < p.size(); ++k) {
        const double dx = p[k + 1].x - p[k].x;
        const double dy = p[k].y - p[k + 1].y;
        double delta;
        if (std::fabs(dx) < 1e-10) {
            if (std::fabs(dy) < 1e-10)
                return false;
            delta = dy > 0.0 ? kHalfPi : -kHalfPi;
        } else {
            delta = std::atan(dy / dx);
        }
        if (delta > previous)
            return false;
        previous = delta;
    }
    return true;
}

int CQVStabilityModel::DividePLineSlices(const std::vector<QVSolverPoint>& pts)
{
    if (!SlicesReady() || m_pOutline->empty())
        return 0;
    // At least two vertices and a positive width (else b = 0 and 0/0).
    if (pts.size() < 2)
        return 0;
    for (const QVSolverPoint& p : pts)
        if (!Finite(p))
            return 0;
    const QVSolverPoint p0 = pts.front(), pm = pts.back();
    if (pm.x - p0.x <= 1e-10)
        return 0;

    const int n = m_nSlices;
    PlaceSlices(p0.x, pm.x, 0.0);
    const double b = m_dSliceWidth;
    // Ground at the boundaries; a boundary without ground rejects.
    size_t from = 0;
    for (int i = 0; i <= n; ++i) {
        if (!m_bOutlineOrdered)
            from = 0;
        if (!GroundAtFrom(m_pSliceX[i], false, &m_pGroundY[i], &from))
            return 0;
    }
    if (!CheckPLineOrder(pts) || !CheckPLineShape(pts))
        return 0;
    // Surface at the boundaries (the ground beyond the polyline's ends).
    for (int i = 0; i <= n; ++i) {
        const double X = m_pSliceX[i];
        if (X <= p0.x || X >= pm.x) {
            m_pSurfaceY[i] = m_pGroundY[i];
            continue;
        }
        m_pSurfaceY[i] = m_pGroundY[i];
        for (size_t j = 0; j + 1 < pts.size(); ++j) {
            const QVSolverPoint a = pts[j], c = pts[j + 1];
            if (a.x <= X && X <= c.x) {
                m_pSurfaceY[i] = std::fabs(a.x - c.x) < 0.001 ? a.y : YAt(a.x, a.y, c.x, c.y, X);
                break;
            }
        }
    }
    // Base and inclination; a polyline above the ground rejects.
    for (int i = 0; i < n; ++i) {
        StabilitySlice& s = m_pSlices[i];
        const double X = s.m_dX;
        bool found = false;
        double m = 0.0;
        for (size_t j = 0; j + 1 < pts.size(); ++j) {
            const QVSolverPoint a = pts[j], c = pts[j + 1];
            if (a.x < X && X <= c.x) {
                m = (a.y - c.y) / (a.x - c.x);
                s.m_dBaseY = m * X + (a.y - m * a.x);
                found = true;
                break;
            }
        }
        if (!found || s.m_LayerTop.empty())
            return 0;
        if (s.m_LayerTop[0] < s.m_dBaseY)
            return 0;
        s.m_dTanA = m_nFacing == 0 ? -m : m;
        s.m_dCosA = std::sqrt(1.0 / (1.0 + s.m_dTanA * s.m_dTanA));
        s.m_dSinA = s.m_dTanA * s.m_dCosA;
        s.m_dBaseLength = b / s.m_dCosA;
    }
    LoadAndWeigh(1e-6, false);  // no lever arms
    return 1;
}

void CQVStabilityModel::LoadAndWeigh(double tol, bool circle)
{
    ApplyLoads();
    if (m_bWater == 1)
        ApplyWater();
    WeighSlices(tol, circle);
}

void CQVStabilityModel::WeighSlices(double tol, bool circle)
{
    const double b = m_dSliceWidth;
    const double cy = m_ptCentre.y;
    const std::vector<SoilSegment>& soils = *m_pSoilLines;
    for (int i = m_nSlices - 1; i >= 0; --i) {
        StabilitySlice& s = m_pSlices[i];
        const double top = s.m_LayerTop[0];
        const double base = s.m_dBaseY;
        // Water above the ground counts at the ground.
        if (top <= s.m_dWaterY)
            s.m_dWaterY = top;
        s.m_dPoreU = std::max(0.0, (s.m_dWaterY - base) * m_dWaterGamma);
        s.m_dWeight = s.m_dLoadQ * b;
        // Soil weight layer by layer, down to the base.
        int soil = -1;
        if (!(std::fabs(top - base) < tol)) {
            const SliceColumn<double>& Y = s.m_LayerTop;
            const int N = static_cast<int>(Y.size());
            if (N == 1) {
                s.m_dWeight += soils[s.m_LayerSoil[0]].gamma * (top - base) * b;
                soil = 0;
            } else {
                bool stopped = false;
                for (int k = 1; k < N; ++k) {
                    if (Y[k] < base) {
                        s.m_dWeight += soils[s.m_LayerSoil[k - 1]].gamma * (Y[k - 1] - base) * b;
                        soil = k - 1;
                        stopped = true;
                        break;
                    }
                    s.m_dWeight += soils[s.m_LayerSoil[k - 1]].gamma * (Y[k - 1] - Y[k]) * b;
                    soil = k - 1;
                }
                if (!stopped && Y[N - 1] > base) {
                    s.m_dWeight += soils[s.m_LayerSoil[N - 1]].gamma * (Y[N - 1] - base) * b;
                    soil = N - 1;
                }
            }
        }
        // A zero-height slice has no base strength.
        if (soil >= 0) {
            const int k = s.m_LayerSoil[soil];
            s.m_dBaseC = soils[k].c;
            s.m_dBaseTanPhi = m_SoilTanPhi[k];
        } else {
            s.m_dBaseC = 0.0;
            s.m_dBaseTanPhi = 0.0;
        }
        // The load part of the weight counts too.
        s.m_dSeismicF = m_dSeismicK * s.m_dWeight;
        // Lever arms of circles, for every slice (zero-height ones too).
        if (circle) {
            s.m_dMidY = (top + base) / 2.0;
            s.m_dSeismicArm = cy - s.m_dMidY;
            s.m_dLoadArm = cy - top;
            s.m_dSeepageArm = cy - (base + s.m_dWaterY) / 2.0;
        }
    }
}
