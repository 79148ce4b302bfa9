// The solver's interface: reading "stability.txt", the searches, the factors
// of a given surface and the dispatch of the residual thrust.
#include "QVStabilityInterface.h"

#include "GeneticAlgorithm.h"
#include "PushForceModel.h"
#include "SimplexMethod.h"
#include "SolverConstants.h"
#include "SolverPoint.h"
#include "SolverReader.h"
#include "StabilityModel.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <utility>

using namespace qvsolver;

namespace {
// A polyline search with more segments than this is not run: its work
// vectors and every evaluation would be out of all proportion (and s + 1,
// 2n − 2 would overflow int near INT_MAX).
constexpr int kMaxSearchSegments = 10000;

using SectionReader = void (CQVStabilityInterface::*)(FILE*);

// Replaces the model by a fresh one and runs the section readers on it in
// order. Out of memory while reading keeps what was read: nothing is thrown
// out of the library.
template <class Model>
void ReadModel(CQVStabilityInterface& self, CQVStabilityModel*& model, FILE* stream,
               std::initializer_list<SectionReader> readers)
{
    try {
        delete model;
        model = nullptr;
        model = new Model;
        for (SectionReader read : readers)
            (self.*read)(stream);
    } catch (const std::exception&) {
    }
}

// Reads up to n items with readOne into a local list and appends them to the
// list in one step. An item is kept only when all its values were read; the
// first value that cannot be read ends the list, so a count of a million in a
// truncated file reads and allocates nothing more.
template <class T, class ReadOne>
void AppendItems(int n, std::vector<T>& list, ReadOne readOne)
{
    std::vector<T> local;
    for (int i = 0; i < n; ++i) {
        T item{};
        if (!readOne(item))
            break;
        local.push_back(item);
    }
    list.insert(list.end(), local.begin(), local.end());
}

// A counted list: an int count, then the items.
template <class T, class ReadOne>
void ReadCounted(CQVSolverReader& in, std::vector<T>& list, ReadOne readOne)
{
    int count = 0;  // a count that cannot be read counts as zero
    in.ReadInt(count);
    AppendItems(count, list, readOne);
}

template <class Record, size_t... I>
Record RecordOf(const double* v, std::index_sequence<I...>)
{
    return Record{v[I]...};
}

// A counted list of records of N doubles each, in field order.
template <class Record, size_t N>
void ReadRecords(CQVSolverReader& in, std::vector<Record>& list)
{
    ReadCounted(in, list, [&in](Record& rec) {
        double v[N];
        for (size_t k = 0; k < N; ++k)
            if (!in.ReadDouble(v[k]))
                return false;
        rec = RecordOf<Record>(v, std::make_index_sequence<N>{});
        return true;
    });
}

// The interface's fields that a given surface is read into.
struct GivenSurface
{
    double& x1;
    double& x2;
    double& r;
    std::vector<QVSolverPoint>& points;
    std::vector<double>& c;
    std::vector<double>& phi;
};

// A given surface: 2 a circle (entry and exit ground distances, radius),
// 3 a polyline (count, points), 4 a structural plane (count, points, then one
// cohesion and one friction angle per segment). Other kinds read nothing.
void ReadGivenSurface(CQVSolverReader& in, int kind, const GivenSurface& s)
{
    if (kind == 2) {
        (void)(in.ReadDouble(s.x1) && in.ReadDouble(s.x2) && in.ReadDouble(s.r));
        return;
    }
    if (kind != 3 && kind != 4)
        return;
    int n = 0;
    in.ReadInt(n);
    const size_t before = s.points.size();
    AppendItems(n, s.points, [&in](QVSolverPoint& p) { return in.ReadDouble(p.x) && in.ReadDouble(p.y); });
    // A truncated point list leaves the segment values unread.
    if (kind == 4 && n >= 2 && s.points.size() - before == static_cast<size_t>(n)) {
        auto value = [&in](double& v) { return in.ReadDouble(v); };
        AppendItems(n - 1, s.c, value);
        AppendItems(n - 1, s.phi, value);
    }
}

// Gives an optimiser (the simplex or the genetic algorithm) its objective,
// the interface as context and the caller's callback with its user pointers.
template <class Optimiser>
void Attach(Optimiser& o, double (*objective)(double*, void*), void* self, DrawFunction draw,
            void* user1, void* user2)
{
    o.m_pObjective = objective;
    o.m_pContext = self;
    o.m_pDrawFunction = draw;
    o.m_pUser1 = user1;
    o.m_pUser2 = user2;
}

// The genetic algorithm's settings from the input; the number of variables
// is the search's own.
void SetUpGA(CQVGeneticAlgorithm& G, int variables, int length, double crossover,
             double mutation, int maxGenerations, int population)
{
    G.m_nVariables = variables;
    G.m_nChromosomeLength = length;
    G.m_dCrossover = crossover;
    G.m_dMutation0 = mutation;
    G.m_nMaxGenerations = maxGenerations;
    G.m_nPopulation = population;
}

// The best vector of a genetic run, after writing its factor; null when the
// run left no vector (fs is then 10000.0).
const double* GAResult(const GABest* best, double* fs)
{
    const bool ok = best && best->dVector;
    if (fs)
        *fs = ok ? best->dValue : kNoSurface;
    return ok ? best->dVector : nullptr;
}

// Runs a search; running out of memory means that no surface was found.
template <class Body>
void GuardedSearch(double* fs, Body body)
{
    try {
        body();
    } catch (const std::exception&) {
        if (fs)
            *fs = kNoSurface;
    }
}

// The factor of a given surface; without a model (no read, or the wrong one)
// or out of memory there is no surface.
template <class Body>
double GuardedFactor(CQVStabilityModel* model, Body body)
{
    if (!model)
        return kNoSurface;
    try {
        return body(*model);
    } catch (const std::exception&) {
        return kNoSurface;
    }
}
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
    using C = CQVStabilityInterface;
    ReadModel<CQVStabilityModel>(*this, m_pModel, stream,
        {&C::ReadOutlineFromFile, &C::ReadReinforcementFromFile, &C::ReadOverloadToFile,
         &C::ReadWaterLevelToFile, &C::ReadOtherParaToFile, &C::ReadOptInfoToFile});
}

void CQVStabilityInterface::ReadFile_PushForce(FILE* stream)
{
    using C = CQVStabilityInterface;
    ReadModel<CQVPushForceModel>(*this, m_pModel, stream,
        {&C::ReadOutlineFromFile, &C::ReadReinforcementFromFile, &C::ReadOverloadToFile,
         &C::ReadWaterLevelToFile, &C::ReadOtherParaToFile, &C::ReadPushForcePositionFromFile});
}

// Every list is read into a local list and appended in one step; the first
// value that cannot be read ends a list.
void CQVStabilityInterface::ReadOutlineFromFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    std::vector<SoilSegment> local;
    int n = 0;  // a count that cannot be read counts as zero
    in.ReadInt(n);
    // The first point only when there is one: reading it for a count of 0
    // would shift every later value of the file by two.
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

void CQVStabilityInterface::ReadReinforcementFromFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVStabilityModel& M = *m_pModel;
    CQVSolverReader in(stream);
    ReadRecords<SoilNailRecord, 9>(in, *M.m_pSoilNails);
    ReadRecords<SoilAnchorRecord, 12>(in, *M.m_pSoilAnchors);
    ReadRecords<AntiSlidePileRecord, 8>(in, *M.m_pAntiSlidePiles);
    ReadRecords<RetainingWallRecord, 6>(in, *M.m_pRetainingWalls);
    ReadRecords<GeoTextileRecord, 5>(in, *M.m_pGeoTextiles);
}

void CQVStabilityInterface::ReadOverloadToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVStabilityModel& M = *m_pModel;
    CQVSolverReader in(stream);
    ReadCounted(in, *M.m_pStripLoads, [&in](StripLoadRecord& r) {
        return in.ReadInt(r.nKind) && in.ReadDouble(r.x1) && in.ReadDouble(r.y1) &&
               in.ReadDouble(r.x2) && in.ReadDouble(r.y2) && in.ReadDouble(r.p1) &&
               in.ReadDouble(r.p2) && in.ReadDouble(r.t1) && in.ReadDouble(r.t2);
    });
    ReadCounted(in, *M.m_pPointLoads, [&in](PointLoadRecord& r) {
        return in.ReadDouble(r.x) && in.ReadDouble(r.y) && in.ReadInt(r.nDirection) &&
               in.ReadDouble(r.dMagnitude);
    });
}

void CQVStabilityInterface::ReadWaterLevelToFile(FILE* stream)
{
    if (!m_pModel || !stream)
        return;
    CQVSolverReader in(stream);
    ReadRecords<WaterSegment, 4>(in, *m_pModel->m_pWaterLines);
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
    default:
        ReadGivenSurface(in, kind, {m_dArcX1, m_dArcX2, m_dArcR, m_PLinePoints, m_JointC, m_JointPhi});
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
    double fs = 0.0;
    if (!in.ReadDouble(fs))
        return;
    if (auto* pm = dynamic_cast<CQVPushForceModel*>(m_pModel))
        pm->m_dSpecifiedFs = fs;
    // 12, 13, 14: the circle, polyline and structural plane of kinds 2, 3, 4.
    if (m_nPushForceKind >= 12 && m_nPushForceKind <= 14)
        ReadGivenSurface(in, m_nPushForceKind - 10,
                         {m_dArcX1, m_dArcX2, m_dArcR, m_PLinePoints, m_JointC, m_JointPhi});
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

namespace {

// A trial polyline of a search must put at least one slice centre on each of
// its segments. A segment narrower than a slice (a near-vertical exit, say)
// carries no slice base, so its strength would be left out and the search
// would chase factors far below the slope's real one.
bool EverySegmentHoldsASlice(const CQVStabilityModel& M, const std::vector<QVSolverPoint>& pl)
{
    const std::vector<double>& X = M.m_pSliceX;
    const size_t nSlices = X.size() < 2 ? 0 : X.size() - 1;
    size_t i = 0;
    for (size_t j = 0; j + 1 < pl.size(); ++j) {
        const double x1 = pl[j].x, x2 = pl[j + 1].x;
        while (i < nSlices && 0.5 * (X[i] + X[i + 1]) <= x1) ++i;
        if (i >= nSlices || 0.5 * (X[i] + X[i + 1]) > x2) return false;
    }
    return true;
}

}  // namespace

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
    // A NaN end would pass every comparison below.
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
    if (!M.DividePLineSlices(pl) || !EverySegmentHoldsASlice(M, pl))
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

// With no outline there is no extent: 0.0.
void CQVStabilityInterface::GetXExtent(double* xFirst, double* xLast)
{
    const bool have = m_pModel && !m_pModel->m_pOutline->empty();
    if (xFirst)
        *xFirst = have ? m_pModel->m_pOutline->front().x1 : 0.0;
    if (xLast)
        *xLast = have ? m_pModel->m_pOutline->back().x2 : 0.0;
}

void CQVStabilityInterface::GetYMax(double* yMax)
{
    if (!yMax)
        return;
    if (!m_pModel || m_pModel->m_pOutline->empty()) {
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
    // An unknown (or unread) optimiser writes nothing; the caller presets fs.
    if (!m_pModel || (m_nOptimizer != 0 && m_nOptimizer != 1))
        return;
    GuardedSearch(fs, [&] {
        CQVStabilityModel& M = *m_pModel;
        // No slices or no outline: no valid circle exists.
        if (M.m_pOutline->empty() || !M.AllocSlices()) {
            if (fs)
                *fs = kNoSurface;
            return;
        }
        const double L = M.GetOutlineLength();
        const double* best;
        double start[3] = {0.25 * L, 0.75 * L, 0.3 * L};
        if (m_nOptimizer == 0) {
            Attach(*m_pSimplex, &CQVStabilityInterface::Circular_Factor, this, m_pDrawFunction,
                   m_pUser1, m_pUser2);
            const double f = m_pSimplex->Minimize(3, m_dSimplexStep, start, m_nSimplexIterations);
            if (fs)
                *fs = f;
            best = start;
        } else {
            // A circle always has 3 variables, whatever the file's count says:
            // the bounds and the objective know no other.
            CQVGeneticAlgorithm& G = *m_pGA;
            SetUpGA(G, 3, m_nGAChromosomeLength, m_dGACrossover, m_dGAMutation,
                    m_nGAMaxGenerations, m_nGAPopulation);
            double upper[3] = {L, L, 2.0 * L};
            double lower[3] = {0.0, 0.0, 0.0};
            G.SetUpperBounds(upper);
            G.SetLowerBounds(lower);
            Attach(G, &CQVStabilityInterface::Circular_Factor, this, m_pDrawFunction, m_pUser1,
                   m_pUser2);
            best = GAResult(G.Run(0, 1), fs);
            if (!best)
                return;
        }
        if (x1) *x1 = best[0];
        if (x2) *x2 = best[1];
        if (r) *r = best[2];
    });
}

void CQVStabilityInterface::SearchPLine(double* fs, double* vertices)
{
    if (!m_pModel || (m_nOptimizer != 0 && m_nOptimizer != 1))
        return;
    GuardedSearch(fs, [&] {
        CQVStabilityModel& M = *m_pModel;
        const int n = M.m_nPLineVertices;
        // Fewer than one segment, no slices or no outline: nothing to
        // search; only the factor is written.
        if (n < 2 || n > kMaxSearchSegments + 1 || M.m_pOutline->empty() || !M.AllocSlices()) {
            if (fs)
                *fs = kNoSurface;
            return;
        }
        const int nv = 2 * n - 2;
        const double L = M.GetOutlineLength();
        M.m_TrialPLine.reserve(static_cast<size_t>(n));
        std::vector<double> x(static_cast<size_t>(nv), 0.0);
        const double* best;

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
                // Rounding may make the radicand a tiny negative at the chord's ends.
                x[2 * k - 1] = xk;
                x[2 * k] = mid.y - std::sqrt(std::max(0.0, R * R - (xk - mid.x) * (xk - mid.x)));
            }
            Attach(*m_pSimplex, &CQVStabilityInterface::PLine_Factor, this, m_pDrawFunction,
                   m_pUser1, m_pUser2);
            const double f = m_pSimplex->Minimize(nv, m_dSimplexStep, x.data(), m_nSimplexIterations);
            if (fs)
                *fs = f;
            best = x.data();
        } else {
            // The genetic algorithm shares the input's chromosome length among
            // the 2n − 2 variables.
            CQVGeneticAlgorithm& G = *m_pGA;
            SetUpGA(G, nv, m_nGAChromosomeLength, m_dGACrossover, m_dGAMutation,
                    m_nGAMaxGenerations, m_nGAPopulation);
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
            Attach(G, &CQVStabilityInterface::PLine_Factor, this, m_pDrawFunction, m_pUser1,
                   m_pUser2);
            best = GAResult(G.Run(0, 1), fs);
            if (!best)
                return;
        }
        if (vertices)
            for (int i = 0; i < nv; ++i)
                vertices[i] = best[i];
    });
}

// ---------------------------------------------------------- given surfaces

double CQVStabilityInterface::ArcFactor()
{
    return GuardedFactor(m_pModel, [&](CQVStabilityModel& M) {
        if (!M.AllocSlices() || !M.DivideArcSlices(m_dArcX1, m_dArcX2, m_dArcR))
            return kNoSurface;
        return M.ArcSafetyFactor(m_dArcX1, m_dArcX2, m_dArcR);
    });
}

double CQVStabilityInterface::PLineFactor()
{
    return GuardedFactor(m_pModel, [&](CQVStabilityModel& M) {
        if (!M.AllocSlices() || !M.DividePLineSlices(m_PLinePoints))
            return kNoSurface;
        return M.PLineSafetyFactor(m_PLinePoints, 1.0, 100);
    });
}

double CQVStabilityInterface::JointPLineFactor()
{
    return GuardedFactor(m_pModel, [&](CQVStabilityModel& M) {
        if (!M.AllocSlices() || !M.DividePLineSlices(m_PLinePoints))
            return kNoSurface;
        return M.JointPLineSafetyFactor(m_PLinePoints, m_JointC, m_JointPhi, 1.0, 100);
    });
}

// ------------------------------------------------------------------- thrust

double CQVStabilityInterface::PushForce()
{
    // Only the model of ReadFile_PushForce carries a thrust; reading any
    // other as one would be undefined.
    if (!dynamic_cast<CQVPushForceModel*>(m_pModel))
        return kNoSurface;
    double T;
    try {
        switch (m_nPushForceKind) {
        case 12: T = ArcPushForce(); break;
        case 13: T = PLinePushForce(); break;
        case 14: T = JointPLinePushForce(); break;
        default: return kNoSurface;  // the writer knows no other kind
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
