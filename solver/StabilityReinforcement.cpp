// Reinforcement contributions. Every member adds a resisting force to P0 and
// leaves P1 as it is; the absolute values make each contribution resisting,
// whatever the element's orientation.
#include "StabilityModel.h"

#include "SolverConstants.h"
#include "SolverGeometry.h"

#include <algorithm>
#include <cmath>

using namespace qvsolver;

namespace {
inline double Dist(QVSolverPoint a, QVSolverPoint b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

// The element counts only when one of its test points lies outside the
// circle and the other inside.
inline bool Cut(QVSolverPoint a, QVSolverPoint b, QVSolverPoint C, double R)
{
    const double d1 = Dist(a, C), d2 = Dist(b, C);
    return std::max(d1, d2) > R && std::min(d1, d2) < R;
}

// The two crossings of the line through P1 towards Pe with the circle
// (steps 2 and 3 of the circle members). For a vertical line a is the upper
// and b the lower crossing.
struct LineCrossings
{
    bool vertical;
    double k;
    QVSolverPoint a, b;
};

LineCrossings CrossLine(QVSolverPoint P1, QVSolverPoint Pe, QVSolverPoint C, double R)
{
    LineCrossings lc{};
    if (std::fabs(Pe.x - P1.x) < 1e-10) {
        lc.vertical = true;
        lc.k = 1e10;
        // Radicands are clamped at 0: never √ of a rounding negative.
        const double h = std::sqrt(std::max(0.0, R * R - (P1.x - C.x) * (P1.x - C.x)));
        lc.a = {P1.x, C.y + h};
        lc.b = {P1.x, C.y - h};
        return lc;
    }
    const double k = (Pe.y - P1.y) / (Pe.x - P1.x);
    const double A = 1.0 + k * k;
    const double B = -2.0 * k * k * P1.x - 2.0 * k * (C.y - P1.y) - 2.0 * C.x;
    const double t = C.y - P1.y + k * P1.x;
    const double Cq = C.x * C.x + t * t - R * R;
    const double Dq = std::sqrt(std::max(0.0, B * B - 4.0 * A * Cq));
    const double xa = (Dq - B) / (2.0 * A), xb = (-B - Dq) / (2.0 * A);
    lc.vertical = false;
    lc.k = k;
    lc.a = {xa, k * (xa - P1.x) + P1.y};
    lc.b = {xb, k * (xb - P1.x) + P1.y};
    return lc;
}

// Nails, geotextiles, walls: the first crossing that lies on the element
// (end distances add up within 1e-5); when rounding lets neither pass, the
// one with the smaller excess, chosen afresh for each element.
QVSolverPoint OnElement(const LineCrossings& lc, QVSolverPoint P1, QVSolverPoint P2)
{
    const double len = Dist(P1, P2);
    const double ea = Dist(P1, lc.a) + Dist(lc.a, P2) - len;
    if (ea < 1e-5)
        return lc.a;
    const double eb = Dist(P1, lc.b) + Dist(lc.b, P2) - len;
    if (eb < 1e-5)
        return lc.b;
    return ea <= eb ? lc.a : lc.b;
}

// Anchors and piles: crossing a when its x lies between the head and the
// element's end x, else b; the lower crossing for a vertical line.
QVSolverPoint BetweenEnds(const LineCrossings& lc, double x1, double xe)
{
    if (lc.vertical)
        return lc.b;
    return (lc.a.x - x1) * (lc.a.x - xe) <= 0.0 ? lc.a : lc.b;
}

// θ = γ − δ: the circle's tangent inclination at I less the element's.
double ArcTheta(QVSolverPoint I, QVSolverPoint C, double k)
{
    double num = I.x - C.x;
    if (std::fabs(num) < 1e-10)
        num = 1e-10;
    const double gamma = std::atan(num / (C.y - I.y));
    return gamma - std::atan(k);
}

// Slope of a polyline member's element; 1e10 for a vertical one.
double PLineSlope(QVSolverPoint P1, QVSolverPoint Pe)
{
    if (std::fabs(P1.x - Pe.x) < 0.0001)
        return 1e10;
    return (P1.y - Pe.y) / (P1.x - Pe.x);
}

// Contributions. An element with a spacing s <= 0 contributes nothing: its
// capacity per metre would be infinite.
double NailForce(const SoilNailRecord& e, QVSolverPoint I, double theta)
{
    const double s = e.dSpacing;
    if (!(s > 0.0))
        return 0.0;
    const double Lb = Dist({e.x2, e.y2}, I);
    const double T = std::min(e.dArea * e.dTensile / s, kPi * e.dDiameter * e.dBond * Lb / s);
    return std::fabs(T * std::cos(theta));
}

double AnchorForce(const SoilAnchorRecord& e, double tanPhiAtI, double theta)
{
    const double s = e.dSpacing;
    if (!(s > 0.0))
        return 0.0;
    const double La = Dist({e.x3, e.y3}, {e.xj, e.yj});
    const double T = std::min(e.dFreeArea * e.dFreeTensile / s, kPi * e.dDiameter * e.dBond * La / s);
    return std::fabs(T * std::cos(theta)) + std::fabs(std::sin(theta) * tanPhiAtI * e.dPrestress / s);
}

double PileForce(const AntiSlidePileRecord& e, double theta)
{
    const double s = e.dSpacing;
    if (!(s > 0.0))
        return 0.0;
    return std::fabs(e.dArea * e.dTensile / s * std::cos(theta)) +
           std::fabs(e.dArea * e.dShear / s * std::sin(theta));
}

double GeoTextileForce(const GeoTextileRecord& e, double theta)
{
    return std::fabs(e.dTensile * std::cos(theta));
}

double WallForce(const RetainingWallRecord& e, double theta)
{
    return std::fabs(e.dThickness * e.dShear * std::sin(theta));
}

// The line of an element: its head, the far end of its cut test (an
// anchor's free section ends at Pj) and the end its slope and crossing
// choice look towards (the tip).
struct ElementLine
{
    QVSolverPoint head, cutEnd, tip;
};
inline ElementLine LineOf(const SoilAnchorRecord& e)
{
    return {{e.x1, e.y1}, {e.xj, e.yj}, {e.x3, e.y3}};
}
template <class Record>
ElementLine LineOf(const Record& e)
{
    return {{e.x1, e.y1}, {e.x2, e.y2}, {e.x2, e.y2}};
}

// Nails, geotextiles and walls take the crossing that lies on the element,
// anchors and piles the one between the head and the tip's x.
inline bool TakesCrossingBetweenEnds(const SoilAnchorRecord&) { return true; }
inline bool TakesCrossingBetweenEnds(const AntiSlidePileRecord&) { return true; }
template <class Record>
bool TakesCrossingBetweenEnds(const Record&)
{
    return false;
}

// One circle member: every element of the list that the circle cuts adds
// force(element, crossing, θ) to P0, element by element.
template <class Record, class Force>
void AddCutByCircle(const std::vector<Record>& list, double R, QVSolverPoint C, double* P0, Force force)
{
    for (const Record& e : list) {
        const ElementLine l = LineOf(e);
        if (!Cut(l.head, l.cutEnd, C, R))
            continue;
        const LineCrossings lc = CrossLine(l.head, l.tip, C, R);
        const QVSolverPoint I = TakesCrossingBetweenEnds(e) ? BetweenEnds(lc, l.head.x, l.tip.x)
                                                            : OnElement(lc, l.head, l.tip);
        *P0 += force(e, I, ArcTheta(I, C, lc.k));
    }
}
}  // namespace

// ---- circles ----

void CQVStabilityModel::AddSoilNailsArc(double R, QVSolverPoint C, double* P0, double*)
{
    AddCutByCircle(*m_pSoilNails, R, C, P0, NailForce);
}

void CQVStabilityModel::AddSoilAnchorsArc(double R, QVSolverPoint C, double* P0, double*)
{
    AddCutByCircle(*m_pSoilAnchors, R, C, P0,
                   [this](const SoilAnchorRecord& e, QVSolverPoint I, double theta) {
                       return AnchorForce(e, GetTanPhiAt(I.x, I.y), theta);
                   });
}

void CQVStabilityModel::AddAntiSlidePilesArc(double R, QVSolverPoint C, double* P0, double*)
{
    AddCutByCircle(*m_pAntiSlidePiles, R, C, P0,
                   [](const AntiSlidePileRecord& e, QVSolverPoint, double theta) { return PileForce(e, theta); });
}

void CQVStabilityModel::AddGeoTextilesArc(double R, QVSolverPoint C, double* P0, double*)
{
    AddCutByCircle(*m_pGeoTextiles, R, C, P0,
                   [](const GeoTextileRecord& e, QVSolverPoint, double theta) { return GeoTextileForce(e, theta); });
}

void CQVStabilityModel::AddRetainingWallsArc(double R, QVSolverPoint C, double* P0, double*)
{
    AddCutByCircle(*m_pRetainingWalls, R, C, P0,
                   [](const RetainingWallRecord& e, QVSolverPoint, double theta) { return WallForce(e, theta); });
}

// ---- polylines ----

bool CQVStabilityModel::FirstPolylineCrossing(QVSolverPoint a, QVSolverPoint b,
                                              const std::vector<QVSolverPoint>& pts,
                                              QVSolverPoint* I, double* slope)
{
    // Scratch lists of the model, emptied for each element: their capacity
    // stays, so an evaluation allocates nothing after the first.
    m_CrossPoints.clear();
    m_CrossSlopes.clear();
    if (m_CrossPoints.capacity() < 2 * pts.size() + 2) {
        m_CrossPoints.reserve(2 * pts.size() + 2);
        m_CrossSlopes.reserve(2 * pts.size() + 2);
    }
    CQVSolverGeometry geo;
    if (geo.CrossPolyline(a, b, pts, m_CrossPoints, m_CrossSlopes) < 1)
        return false;
    *I = m_CrossPoints[0];
    *slope = m_CrossSlopes[0];
    return true;
}

namespace {
// One polyline member: every element whose cut test segment crosses the slip
// polyline adds force(element, crossing, θ) to P0, θ the angle between the
// crossed segment and the element's line towards its tip.
template <class Record, class Force>
void AddCutByPolyline(const std::vector<Record>& list, CQVStabilityModel& model,
                      const std::vector<QVSolverPoint>& pts, double* P0, Force force)
{
    for (const Record& e : list) {
        const ElementLine l = LineOf(e);
        QVSolverPoint I;
        double m;
        if (!model.FirstPolylineCrossing(l.head, l.cutEnd, pts, &I, &m))
            continue;
        *P0 += force(e, I, std::atan(m) - std::atan(PLineSlope(l.head, l.tip)));
    }
}
}  // namespace

void CQVStabilityModel::AddSoilNailsPLine(const std::vector<QVSolverPoint>& pts, double* P0, double*)
{
    AddCutByPolyline(*m_pSoilNails, *this, pts, P0, NailForce);
}

void CQVStabilityModel::AddSoilAnchorsPLine(const std::vector<QVSolverPoint>& pts, double* P0, double*)
{
    AddCutByPolyline(*m_pSoilAnchors, *this, pts, P0,
                     [this](const SoilAnchorRecord& e, QVSolverPoint I, double theta) {
                         return AnchorForce(e, GetTanPhiAt(I.x, I.y), theta);
                     });
}

void CQVStabilityModel::AddAntiSlidePilesPLine(const std::vector<QVSolverPoint>& pts, double* P0,
                                               double*)
{
    AddCutByPolyline(*m_pAntiSlidePiles, *this, pts, P0,
                     [](const AntiSlidePileRecord& e, QVSolverPoint, double theta) { return PileForce(e, theta); });
}

void CQVStabilityModel::AddGeoTextilesPLine(const std::vector<QVSolverPoint>& pts, double* P0,
                                            double*)
{
    AddCutByPolyline(*m_pGeoTextiles, *this, pts, P0,
                     [](const GeoTextileRecord& e, QVSolverPoint, double theta) { return GeoTextileForce(e, theta); });
}

void CQVStabilityModel::AddRetainingWallsPLine(const std::vector<QVSolverPoint>& pts, double* P0,
                                               double*)
{
    AddCutByPolyline(*m_pRetainingWalls, *this, pts, P0,
                     [](const RetainingWallRecord& e, QVSolverPoint, double theta) { return WallForce(e, theta); });
}

double CQVStabilityModel::GetTanPhiAt(double x, double y) const
{
    // The boundary directly above the point gives the soil; with none above
    // it the result is 0.0, so the prestress term vanishes (the safe side).
    double best = 10000.0;
    bool found = false;
    double phi = 0.0;
    for (const SoilSegment& s : *m_pSoilLines) {
        if (std::fabs(s.x2 - s.x1) < 1e-10)
            continue;  // a vertical boundary has no y at an x
        if ((s.x1 - x) * (s.x2 - x) <= 1e-10) {
            const double yb = s.y1 + (s.y2 - s.y1) * (x - s.x1) / (s.x2 - s.x1);
            const double h = yb - y;
            if (h >= 0.0 && h < best) {
                best = h;
                phi = s.phi;
                found = true;
            }
        }
    }
    return found ? std::tan(phi * kDegToRad) : 0.0;
}
