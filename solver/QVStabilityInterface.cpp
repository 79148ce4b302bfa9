// Parts 1.101 (interface), 1.102 (input reading), 1.103 (searches and given
// surfaces) and the dispatch of Part 1.107.
#include "QVStabilityInterface.h"

#include "GeneticAlgorithm.h"
#include "PushForceModel.h"
#include "SimplexMethod.h"
#include "SolverConstants.h"
#include "SolverPoint.h"
#include "SolverReader.h"
#include "StabilityModel.h"

#include <climits>
#include <cmath>
#include <exception>

using namespace qvsolver;

namespace {
// A polyline search with more segments than this is not run: its work
// vectors and every evaluation would be out of all proportion (and s + 1,
// 2n − 2 would overflow int near INT_MAX).
constexpr int kMaxSearchSegments = 10000;
}  // namespace

CQVStabilityInterface::CQVStabilityInterface()
    : m_pModel(nullptr), m_pSimplex(new CQVSimplexMethod), m_pGA(new CQVGeneticAlgorithm),
      m_nOptimizer(-1), m_dSimplexStep(0.0), m_nSimplexIterations(0), m_nGAVariables(0),
      m_nGAReserved(0), m_nGAChromosomeLength(0), m_nGAMaxGenerations(0), m_nGAPopulation(0),
      m_dGACrossover(0.0), m_dGAMutation(0.0), m_dArcX1(0.0), m_dArcX2(0.0), m_dArcR(0.0),
      m_pDrawFunction(nullptr), m_pUser1(nullptr), m_pUser2(nullptr), m_nPushForceKind(0)
{
}

CQVStabilityInterface::~CQVStabilityInterface()
{
    delete m_pModel;
    delete m_pSimplex;
    delete m_pGA;
}

void CQVStabilityInterface::SetDrawFunction(DrawFunction f, void* user1, void* user2)
{
    m_pDrawFunction = f;
    m_pUser1 = user1;
    m_pUser2 = user2;
}

// ---------------------------------------------------------------- reading

void CQVStabilityInterface::ReadFile(FILE* stream)
{
    try {
        delete m_pModel;
        m_pModel = nullptr;
        m_pModel = new CQVStabilityModel;
        ReadOutlineFromFile(stream);
        ReadReinforcementFromFile(stream);
        ReadOverloadToFile(stream);
        ReadWaterLevelToFile(stream);
        ReadOtherParaToFile(stream);
        ReadOptInfoToFile(stream);
    } catch (const std::exception&) {
        // Out of memory while reading: keep what was read.
    }
}

void CQVStabilityInterface::ReadFile_PushForce(FILE* stream)
{
    try {
        delete m_pModel;
        m_pModel = nullptr;
        m_pModel = new CQVPushForceModel;
        ReadOutlineFromFile(stream);
        ReadReinforcementFromFile(stream);
        ReadOverloadToFile(stream);
        ReadWaterLevelToFile(stream);
        ReadOtherParaToFile(stream);
        ReadPushForcePositionFromFile(stream);
    } catch (const std::exception&) {
    }
}

// Each list is read into a local list and appended in one step. An item is
// kept only when all its values were read; the first value that cannot be
// read ends the list (a count of a million in a truncated file reads
// nothing more and allocates nothing more).
void CQVStabilityInterface::ReadOutlineFromFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    std::vector<SoilSegment> local;
    int n = 0;  // a count that cannot be read counts as zero
    in.ReadInt(n);
    // A17: the first point only when there is one.
    QVSolverPoint prev;
    if (n >= 1 && in.ReadDouble(prev.x) && in.ReadDouble(prev.y)) {
        for (int i = 1; i < n; ++i) {
            double x, y, gamma, c, phi;
            if (!(in.ReadDouble(x) && in.ReadDouble(y) && in.ReadDouble(gamma) &&
                  in.ReadDouble(c) && in.ReadDouble(phi)))
                break;
            // Read as unit weight, cohesion, friction angle; stored as
            // cohesion, friction angle, unit weight.
            local.push_back({prev.x, prev.y, x, y, c, phi, gamma});
            prev = {x, y};
        }
    }
    m_pModel->m_pOutline->insert(m_pModel->m_pOutline->end(), local.begin(), local.end());
    int m = 0;
    in.ReadInt(m);
    for (int i = 0; i < m; ++i) {
        double x1, y1, x2, y2, gamma, c, phi;
        if (!(in.ReadDouble(x1) && in.ReadDouble(y1) && in.ReadDouble(x2) && in.ReadDouble(y2) &&
              in.ReadDouble(gamma) && in.ReadDouble(c) && in.ReadDouble(phi)))
            break;
        local.push_back({x1, y1, x2, y2, c, phi, gamma});
    }
    m_pModel->m_pSoilLines->insert(m_pModel->m_pSoilLines->end(), local.begin(), local.end());
}

namespace {
// Reads count, then up to count items of N doubles each.
template <size_t N, class Make>
void ReadList(CQVSolverReader& in, Make make)
{
    int count = 0;
    in.ReadInt(count);
    for (int i = 0; i < count; ++i) {
        double v[N];
        for (size_t k = 0; k < N; ++k)
            if (!in.ReadDouble(v[k]))
                return;
        make(v);
    }
}
}  // namespace

void CQVStabilityInterface::ReadReinforcementFromFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVStabilityModel& M = *m_pModel;
    CQVSolverReader in(stream);
    {
        std::vector<SoilNailRecord> local;
        ReadList<9>(in, [&](const double* v) {
            local.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]});
        });
        M.m_pSoilNails->insert(M.m_pSoilNails->end(), local.begin(), local.end());
    }
    {
        std::vector<SoilAnchorRecord> local;
        ReadList<12>(in, [&](const double* v) {
            local.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]});
        });
        M.m_pSoilAnchors->insert(M.m_pSoilAnchors->end(), local.begin(), local.end());
    }
    {
        std::vector<AntiSlidePileRecord> local;
        ReadList<8>(in, [&](const double* v) {
            local.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
        });
        M.m_pAntiSlidePiles->insert(M.m_pAntiSlidePiles->end(), local.begin(), local.end());
    }
    {
        std::vector<RetainingWallRecord> local;
        ReadList<6>(in, [&](const double* v) {
            local.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        });
        M.m_pRetainingWalls->insert(M.m_pRetainingWalls->end(), local.begin(), local.end());
    }
    {
        std::vector<GeoTextileRecord> local;
        ReadList<5>(in, [&](const double* v) { local.push_back({v[0], v[1], v[2], v[3], v[4]}); });
        M.m_pGeoTextiles->insert(M.m_pGeoTextiles->end(), local.begin(), local.end());
    }
}

void CQVStabilityInterface::ReadOverloadToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVStabilityModel& M = *m_pModel;
    CQVSolverReader in(stream);
    {
        std::vector<StripLoadRecord> local;
        int count = 0;
        in.ReadInt(count);
        for (int i = 0; i < count; ++i) {
            StripLoadRecord r{};
            if (!(in.ReadInt(r.nKind) && in.ReadDouble(r.x1) && in.ReadDouble(r.y1) &&
                  in.ReadDouble(r.x2) && in.ReadDouble(r.y2) && in.ReadDouble(r.p1) &&
                  in.ReadDouble(r.p2) && in.ReadDouble(r.t1) && in.ReadDouble(r.t2)))
                break;
            local.push_back(r);
        }
        M.m_pStripLoads->insert(M.m_pStripLoads->end(), local.begin(), local.end());
    }
    {
        std::vector<PointLoadRecord> local;
        int count = 0;
        in.ReadInt(count);
        for (int i = 0; i < count; ++i) {
            PointLoadRecord r{};
            if (!(in.ReadDouble(r.x) && in.ReadDouble(r.y) && in.ReadInt(r.nDirection) &&
                  in.ReadDouble(r.dMagnitude)))
                break;
            local.push_back(r);
        }
        M.m_pPointLoads->insert(M.m_pPointLoads->end(), local.begin(), local.end());
    }
}

void CQVStabilityInterface::ReadWaterLevelToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    std::vector<WaterSegment> local;
    ReadList<4>(in, [&](const double* v) { local.push_back({v[0], v[1], v[2], v[3]}); });
    m_pModel->m_pWaterLines->insert(m_pModel->m_pWaterLines->end(), local.begin(), local.end());
}

void CQVStabilityInterface::ReadOtherParaToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVStabilityModel& M = *m_pModel;
    CQVSolverReader in(stream);
    // One formatted read of seven values: it stops at the first that fails.
    (void)(in.ReadInt(M.m_nSlices) && in.ReadInt(M.m_nMethod) && in.ReadInt(M.m_nStressMode) &&
        in.ReadDouble(M.m_dSeismicK) && in.ReadInt(M.m_bWater) && in.ReadDouble(M.m_dLowestY) &&
        in.ReadInt(M.m_nFacing));
}

namespace {
void ReadPoints(CQVSolverReader& in, int n, std::vector<QVSolverPoint>& out)
{
    std::vector<QVSolverPoint> local;
    for (int i = 0; i < n; ++i) {
        QVSolverPoint p;
        if (!(in.ReadDouble(p.x) && in.ReadDouble(p.y)))
            break;
        local.push_back(p);
    }
    out.insert(out.end(), local.begin(), local.end());
}

void ReadValues(CQVSolverReader& in, int n, std::vector<double>& out)
{
    std::vector<double> local;
    for (int i = 0; i < n; ++i) {
        double v;
        if (!in.ReadDouble(v))
            break;
        local.push_back(v);
    }
    out.insert(out.end(), local.begin(), local.end());
}
}  // namespace

void CQVStabilityInterface::ReadOptInfoToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    int kind = -1;
    if (!in.ReadInt(kind))
        return;
    auto optimiser = [&] {
        if (!in.ReadInt(m_nOptimizer))
            return;
        if (m_nOptimizer == 0) {
            (void)(in.ReadDouble(m_dSimplexStep) && in.ReadInt(m_nSimplexIterations));
        } else if (m_nOptimizer == 1) {
            (void)(in.ReadInt(m_nGAVariables) && in.ReadInt(m_nGAReserved) &&
                   in.ReadInt(m_nGAChromosomeLength) && in.ReadDouble(m_dGACrossover) &&
                   in.ReadDouble(m_dGAMutation) && in.ReadInt(m_nGAMaxGenerations) &&
                   in.ReadInt(m_nGAPopulation));
        }
    };
    switch (kind) {
    case 0:
        optimiser();
        break;
    case 1: {
        int s = 0;
        if (in.ReadInt(s))
            m_pModel->m_nPLineVertices = s < INT_MAX ? s + 1 : INT_MAX;
        optimiser();
        break;
    }
    case 2:
        (void)(in.ReadDouble(m_dArcX1) && in.ReadDouble(m_dArcX2) && in.ReadDouble(m_dArcR));
        break;
    case 3: {
        int n = 0;
        in.ReadInt(n);
        ReadPoints(in, n, m_PLinePoints);
        break;
    }
    case 4: {
        int n = 0;
        in.ReadInt(n);
        const size_t before = m_PLinePoints.size();
        ReadPoints(in, n, m_PLinePoints);
        if (m_PLinePoints.size() - before == static_cast<size_t>(n) && n >= 2) {
            ReadValues(in, n - 1, m_JointC);
            ReadValues(in, n - 1, m_JointPhi);
        }
        break;
    }
    default:
        break;
    }
}

void CQVStabilityInterface::ReadPushForcePositionFromFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    if (!in.ReadInt(m_nPushForceKind))
        return;
    CQVPushForceModel* pm = dynamic_cast<CQVPushForceModel*>(m_pModel);
    double fs = 0.0;
    if (!in.ReadDouble(fs))
        return;
    if (pm)
        pm->m_dSpecifiedFs = fs;
    switch (m_nPushForceKind) {
    case 12:
        (void)(in.ReadDouble(m_dArcX1) && in.ReadDouble(m_dArcX2) && in.ReadDouble(m_dArcR));
        break;
    case 13: {
        int n = 0;
        in.ReadInt(n);
        ReadPoints(in, n, m_PLinePoints);
        break;
    }
    case 14: {
        int n = 0;
        in.ReadInt(n);
        const size_t before = m_PLinePoints.size();
        ReadPoints(in, n, m_PLinePoints);
        if (m_PLinePoints.size() - before == static_cast<size_t>(n) && n >= 2) {
            ReadValues(in, n - 1, m_JointC);
            ReadValues(in, n - 1, m_JointPhi);
        }
        break;
    }
    default:
        break;
    }
}

// ------------------------------------------------------------- objectives

double CQVStabilityInterface::Circular_Factor(double* x, void* self)
{
    auto* me = static_cast<CQVStabilityInterface*>(self);
    if (!me || !me->m_pModel || !x)
        return kNoSurface;
    CQVStabilityModel& M = *me->m_pModel;
    if (!M.DivideArcSlices(x[0], x[1], x[2]))
        return kNoSurface;
    return M.ArcSafetyFactor(x[0], x[1], x[2]);
}

double CQVStabilityInterface::PLine_Factor(double* x, void* self)
{
    auto* me = static_cast<CQVStabilityInterface*>(self);
    if (!me || !me->m_pModel || !x)
        return kNoSurface;
    CQVStabilityModel& M = *me->m_pModel;
    const int n = M.m_nPLineVertices;
    if (n < 2 || n > kMaxSearchSegments + 1 || M.m_pOutline->empty())
        return kNoSurface;
    const int last = 2 * n - 3;
    if (!std::isfinite(x[0]) || !std::isfinite(x[last]))
        return kNoSurface;
    if (x[0] < 0.0 || x[0] > x[last] || x[last] > M.GetOutlineLength())
        return kNoSurface;
    std::vector<QVSolverPoint>& pl = M.m_TrialPLine;
    pl.clear();
    QVSolverPoint p;
    M.PointAtGroundDistance(x[0], p);
    pl.push_back(p);
    for (int k = 1; k <= n - 2; ++k)
        pl.push_back({x[2 * k - 1], x[2 * k]});
    M.PointAtGroundDistance(x[last], p);
    pl.push_back(p);
    if (!M.DividePLineSlices(pl))
        return kNoSurface;
    return M.PLineSafetyFactor(pl, 1.0, 100);
}

double CQVStabilityInterface::NewPLine_Factor(double* x, void* self)
{
    auto* me = static_cast<CQVStabilityInterface*>(self);
    if (!me || !me->m_pModel || !x)
        return kNoSurface;
    const int n = me->m_pModel->m_nPLineVertices;
    if (n < 1)
        return kNoSurface;  // x[n − 1] would not exist
    if (x[0] < 0.0 || !(x[0] < x[n - 1]))
        return kNoSurface;
    return 0.0;
}

void CQVStabilityInterface::GetXExtent(double* xFirst, double* xLast)
{
    const bool have = m_pModel && !m_pModel->m_pOutline->empty();  // A7
    if (xFirst)
        *xFirst = have ? m_pModel->m_pOutline->front().x1 : 0.0;
    if (xLast)
        *xLast = have ? m_pModel->m_pOutline->back().x2 : 0.0;
}

void CQVStabilityInterface::GetYMax(double* yMax)
{
    if (!yMax)
        return;
    if (!m_pModel || m_pModel->m_pOutline->empty()) {  // A7
        *yMax = 0.0;
        return;
    }
    const std::vector<SoilSegment>& o = *m_pModel->m_pOutline;
    double y = o.front().y1;
    for (const SoilSegment& s : o)
        if (s.y2 > y)
            y = s.y2;
    *yMax = y;
}

// ----------------------------------------------------------------- searches

void CQVStabilityInterface::SearchArc(double* fs, double* x1, double* x2, double* r)
{
    if (!m_pModel || (m_nOptimizer != 0 && m_nOptimizer != 1))
        return;  // reading 7: nothing is written
    try {
        CQVStabilityModel& M = *m_pModel;
        // A6, A7: no slices or no outline: no valid circle exists.
        if (M.m_pOutline->empty() || !M.AllocSlices()) {
            if (fs)
                *fs = kNoSurface;
            return;
        }
        const double L = M.GetOutlineLength();
        if (m_nOptimizer == 0) {
            double x[3] = {0.25 * L, 0.75 * L, 0.3 * L};
            CQVSimplexMethod& S = *m_pSimplex;
            S.m_pObjective = &CQVStabilityInterface::Circular_Factor;
            S.m_pContext = this;
            S.m_pDrawFunction = m_pDrawFunction;
            S.m_pUser1 = m_pUser1;
            S.m_pUser2 = m_pUser2;
            const double f = S.Minimize(3, m_dSimplexStep, x, m_nSimplexIterations);
            if (fs) *fs = f;
            if (x1) *x1 = x[0];
            if (x2) *x2 = x[1];
            if (r) *r = x[2];
            return;
        }
        // A10: a circle search always has 3 variables.
        CQVGeneticAlgorithm& G = *m_pGA;
        G.m_nVariables = 3;
        G.m_nChromosomeLength = m_nGAChromosomeLength;
        G.m_dCrossover = m_dGACrossover;
        G.m_dMutation0 = m_dGAMutation;
        G.m_nMaxGenerations = m_nGAMaxGenerations;
        G.m_nPopulation = m_nGAPopulation;
        double upper[3] = {L, L, 2.0 * L};
        double lower[3] = {0.0, 0.0, 0.0};
        G.SetUpperBounds(upper);
        G.SetLowerBounds(lower);
        G.m_pObjective = &CQVStabilityInterface::Circular_Factor;
        G.m_pContext = this;
        G.m_pDrawFunction = m_pDrawFunction;
        G.m_pUser1 = m_pUser1;
        G.m_pUser2 = m_pUser2;
        const GABest* best = G.Run(0, 1);
        const bool ok = best && best->dVector;
        if (fs) *fs = ok ? best->dValue : kNoSurface;
        if (!ok)
            return;
        if (x1) *x1 = best->dVector[0];
        if (x2) *x2 = best->dVector[1];
        if (r) *r = best->dVector[2];
    } catch (const std::exception&) {
        if (fs)
            *fs = kNoSurface;
    }
}

void CQVStabilityInterface::SearchPLine(double* fs, double* vertices)
{
    if (!m_pModel || (m_nOptimizer != 0 && m_nOptimizer != 1))
        return;  // reading 7
    try {
        CQVStabilityModel& M = *m_pModel;
        const int n = M.m_nPLineVertices;
        // A19 (and A6, A7): nothing to search; only the factor is written.
        if (n < 2 || n > kMaxSearchSegments + 1 || M.m_pOutline->empty() || !M.AllocSlices()) {
            if (fs)
                *fs = kNoSurface;
            return;
        }
        const int nv = 2 * n - 2;
        const double L = M.GetOutlineLength();
        M.m_TrialPLine.reserve(static_cast<size_t>(n));
        std::vector<double> x(static_cast<size_t>(nv), 0.0);

        if (m_nOptimizer == 0) {
            // Start point: entry and exit a quarter and three quarters along
            // the outline, the interior vertices on the lower half of the
            // circle over their chord.
            x[0] = 0.25 * L;
            x[nv - 1] = 0.75 * L;
            M.PointAtGroundDistance(x[0], M.m_ptEntry);
            M.PointAtGroundDistance(x[nv - 1], M.m_ptExit);
            const QVSolverPoint a = M.m_ptEntry, e = M.m_ptExit;
            const QVSolverPoint mid{(a.x + e.x) / 2.0, (a.y + e.y) / 2.0};
            const double R = std::sqrt((a.x - e.x) * (a.x - e.x) + (a.y - e.y) * (a.y - e.y)) / 2.0;
            for (int k = 1; k <= n - 2; ++k) {
                const double xk = a.x + k * (e.x - a.x) / (n - 1);
                x[2 * k - 1] = xk;
                x[2 * k] = mid.y - std::sqrt(std::max(0.0, R * R - (xk - mid.x) * (xk - mid.x)));  // A16
            }
            CQVSimplexMethod& S = *m_pSimplex;
            S.m_pObjective = &CQVStabilityInterface::PLine_Factor;
            S.m_pContext = this;
            S.m_pDrawFunction = m_pDrawFunction;
            S.m_pUser1 = m_pUser1;
            S.m_pUser2 = m_pUser2;
            const double f = S.Minimize(nv, m_dSimplexStep, x.data(), m_nSimplexIterations);
            if (fs) *fs = f;
            if (vertices)
                for (int i = 0; i < nv; ++i)
                    vertices[i] = x[i];
            return;
        }

        // The genetic algorithm shares the input's chromosome length among
        // the 2n − 2 variables (Part 1.105).
        CQVGeneticAlgorithm& G = *m_pGA;
        G.m_nVariables = nv;
        G.m_nChromosomeLength = m_nGAChromosomeLength;
        G.m_dCrossover = m_dGACrossover;
        G.m_dMutation0 = m_dGAMutation;
        G.m_nMaxGenerations = m_nGAMaxGenerations;
        G.m_nPopulation = m_nGAPopulation;
        double xFirst = 0.0, xLast = 0.0, yMax = 0.0;
        GetXExtent(&xFirst, &xLast);
        GetYMax(&yMax);
        std::vector<double> lower(static_cast<size_t>(nv)), upper(static_cast<size_t>(nv));
        lower[0] = 0.0;
        upper[0] = L;
        for (int k = 1; k <= n - 2; ++k) {
            lower[2 * k - 1] = xFirst;
            upper[2 * k - 1] = xLast;
            lower[2 * k] = M.m_dLowestY;
            upper[2 * k] = yMax;
        }
        lower[nv - 1] = 0.0;
        upper[nv - 1] = L;
        G.SetLowerBounds(lower.data());
        G.SetUpperBounds(upper.data());
        G.m_pObjective = &CQVStabilityInterface::PLine_Factor;
        G.m_pContext = this;
        G.m_pDrawFunction = m_pDrawFunction;
        G.m_pUser1 = m_pUser1;
        G.m_pUser2 = m_pUser2;
        const GABest* best = G.Run(0, 1);
        const bool ok = best && best->dVector;
        if (fs) *fs = ok ? best->dValue : kNoSurface;
        if (ok && vertices)
            for (int i = 0; i < nv; ++i)
                vertices[i] = best->dVector[i];
    } catch (const std::exception&) {
        if (fs)
            *fs = kNoSurface;
    }
}

// ---------------------------------------------------------- given surfaces

double CQVStabilityInterface::ArcFactor()
{
    if (!m_pModel)
        return kNoSurface;  // A18
    try {
        CQVStabilityModel& M = *m_pModel;
        if (!M.AllocSlices() || !M.DivideArcSlices(m_dArcX1, m_dArcX2, m_dArcR))
            return kNoSurface;
        return M.ArcSafetyFactor(m_dArcX1, m_dArcX2, m_dArcR);
    } catch (const std::exception&) {
        return kNoSurface;
    }
}

double CQVStabilityInterface::PLineFactor()
{
    if (!m_pModel)
        return kNoSurface;
    try {
        CQVStabilityModel& M = *m_pModel;
        if (!M.AllocSlices() || !M.DividePLineSlices(m_PLinePoints))
            return kNoSurface;
        return M.PLineSafetyFactor(m_PLinePoints, 1.0, 100);
    } catch (const std::exception&) {
        return kNoSurface;
    }
}

double CQVStabilityInterface::JointPLineFactor()
{
    if (!m_pModel)
        return kNoSurface;
    try {
        CQVStabilityModel& M = *m_pModel;
        if (!M.AllocSlices() || !M.DividePLineSlices(m_PLinePoints))
            return kNoSurface;
        return M.JointPLineSafetyFactor(m_PLinePoints, m_JointC, m_JointPhi, 1.0, 100);
    } catch (const std::exception&) {
        return kNoSurface;
    }
}

// ------------------------------------------------------------------- thrust

double CQVStabilityInterface::PushForce()
{
    // A18: only the model of ReadFile_PushForce carries a thrust.
    if (!dynamic_cast<CQVPushForceModel*>(m_pModel))
        return kNoSurface;
    double T;
    try {
        switch (m_nPushForceKind) {
        case 12: T = ArcPushForce(); break;
        case 13: T = PLinePushForce(); break;
        case 14: T = JointPLinePushForce(); break;
        default: return kNoSurface;  // reading 8
        }
    } catch (const std::exception&) {
        return kNoSurface;
    }
    return std::isfinite(T) ? T : kNoSurface;
}

double CQVStabilityInterface::ArcPushForce()
{
    auto* pm = dynamic_cast<CQVPushForceModel*>(m_pModel);
    return pm ? pm->CalcArcThrust(m_dArcX1, m_dArcX2, m_dArcR) : kNoSurface;
}

double CQVStabilityInterface::PLinePushForce()
{
    auto* pm = dynamic_cast<CQVPushForceModel*>(m_pModel);
    return pm ? pm->CalcPLineThrust(m_PLinePoints) : kNoSurface;
}

double CQVStabilityInterface::JointPLinePushForce()
{
    auto* pm = dynamic_cast<CQVPushForceModel*>(m_pModel);
    return pm ? pm->CalcJointPLineThrust(m_PLinePoints, m_JointC, m_JointPhi) : kNoSurface;
}
