// SolverTestUtil.h — test helpers: a model description that writes
// "stability.txt" text in the slope module's layout, its mirror image, and
// an interface subclass that reaches the protected members.
#pragma once

#include "GeneticAlgorithm.h"
#include "PushForceModel.h"
#include "QVStabilityInterface.h"
#include "SolverPoint.h"
#include "StabilityModel.h"

#include <cstdio>
#include <string>
#include <vector>

namespace soltest {

struct Soil
{
    double gamma, c, phi;
};

struct InnerLine
{
    double x1, y1, x2, y2;
    Soil soil;
};

// One slope model. The text is written with "%.17g", so every number reaches
// the solver exactly (the slope module writes "%.4lf"; the reader does not care).
struct Model
{
    std::vector<QVSolverPoint> outline;  // left to right
    std::vector<Soil> soils;             // one per outline segment
    std::vector<InnerLine> inner;
    std::vector<SoilNailRecord> nails;
    std::vector<SoilAnchorRecord> anchors;
    std::vector<AntiSlidePileRecord> piles;
    std::vector<RetainingWallRecord> walls;
    std::vector<GeoTextileRecord> geotextiles;
    std::vector<StripLoadRecord> strips;
    std::vector<PointLoadRecord> pointLoads;
    std::vector<WaterSegment> water;
    int slices = 50;
    int method = 0;
    int stress = 0;
    double seismic = 0.0;
    int waterFlag = 0;
    double lowest = 0.0;
    int facing = 0;

    double OutlineLength() const;
    // Sections 1 to 5.
    std::string Sections1to5() const;
};

// The mirror image x -> -x with the facing flipped; the outline stays left to
// right, kind-0 strip loads are reversed so their pressure stays on the same
// side, point loads 2 and 3 exchange.
Model Mirror(const Model& m);

// Section 6 / 7 texts.
std::string GivenCircle(double s1, double s2, double r);                 // kind 2
std::string GivenPolyline(const std::vector<QVSolverPoint>& p);          // kind 3
std::string GivenPlane(const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                       const std::vector<double>& phi);                  // kind 4
std::string CircleSearchSimplex(double step, int limit);                 // kind 0, optimiser 0
std::string CircleSearchGA(int length, double pc, double pm, int gens, int pop);
std::string PolylineSearchSimplex(int segments, double step, int limit);
std::string PolylineSearchGA(int segments, int length, double pc, double pm, int gens, int pop);
std::string ThrustCircle(double K, double s1, double s2, double r);      // 12
std::string ThrustPolyline(double K, const std::vector<QVSolverPoint>& p);  // 13
std::string ThrustPlane(double K, const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                        const std::vector<double>& phi);                 // 14

std::vector<QVSolverPoint> MirrorPoints(const std::vector<QVSolverPoint>& p);
std::vector<double> Reversed(std::vector<double> v);

// Interface with its protected members in reach.
class Interface : public CQVStabilityInterface
{
public:
    using CQVStabilityInterface::Circular_Factor;
    using CQVStabilityInterface::GetXExtent;
    using CQVStabilityInterface::GetYMax;
    using CQVStabilityInterface::m_dArcR;
    using CQVStabilityInterface::m_dArcX1;
    using CQVStabilityInterface::m_dArcX2;
    using CQVStabilityInterface::m_dGACrossover;
    using CQVStabilityInterface::m_dGAMutation;
    using CQVStabilityInterface::m_dSimplexStep;
    using CQVStabilityInterface::m_JointC;
    using CQVStabilityInterface::m_JointPhi;
    using CQVStabilityInterface::m_nGAChromosomeLength;
    using CQVStabilityInterface::m_nGAMaxGenerations;
    using CQVStabilityInterface::m_nGAPopulation;
    using CQVStabilityInterface::m_nGAReserved;
    using CQVStabilityInterface::m_nGAVariables;
    using CQVStabilityInterface::m_nOptimizer;
    using CQVStabilityInterface::m_nPushForceKind;
    using CQVStabilityInterface::m_nSimplexIterations;
    using CQVStabilityInterface::m_pModel;
    using CQVStabilityInterface::m_PLinePoints;
    using CQVStabilityInterface::NewPLine_Factor;
    using CQVStabilityInterface::PLine_Factor;

    // Reads text as "stability.txt" (through a memory stream).
    void Read(const std::string& text);
    void ReadPushForce(const std::string& text);
    CQVStabilityModel& Model() { return *m_pModel; }
    CQVGeneticAlgorithm& GA() { return *m_pGA; }
};

// Makes a fresh temporary folder the current one for its lifetime (the
// genetic algorithm writes "ga.txt" into the current folder).
class TempDir
{
public:
    explicit TempDir(const std::string& tag);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

private:
    std::string m_old, m_dir;
};

// One interface per call, as the slope module does it.
double ArcFactorOf(const Model& m, double s1, double s2, double r);
double PLineFactorOf(const Model& m, const std::vector<QVSolverPoint>& p);
double JointFactorOf(const Model& m, const std::vector<QVSolverPoint>& p, const std::vector<double>& c,
                     const std::vector<double>& phi);
double ThrustOf(const Model& m, const std::string& section7);

// A model of one soil under the whole outline (left to right).
Model Ground(const std::vector<QVSolverPoint>& outline, Soil soil, int slices);

// A homogeneous slope: level ground at y = h from x = -20 to 0, a slope
// falling to the right (run 2 per unit of height), level ground at y = 0 to
// x = 2h + 20 + extra. Facing 0.
Model SimpleSlope(double h, Soil soil, int slices = 50);

}  // namespace soltest
