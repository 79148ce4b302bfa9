// QVStabilityInterface.h — the public interface of the stability solver
// library CBrennik. This is the library's only public header:
// it declares CQVStabilityInterface, the drawing-callback type DrawFunction
// and the setter of the solver's message function, and nothing of the
// internals.
//
// Use: create one interface per analysis, optionally set the three
// callback fields, call ReadFile (or ReadFile_PushForce) with the open
// "stability.txt", then exactly one result call that matches the file, and
// destroy the interface. The caller opens, positions and closes the stream;
// the solver only reads it. Number reading does not depend on the process
// locale. Nothing is ever thrown out of these members.
//
// One interface object serves one analysis at a time. Separate objects share
// no search state (each optimiser has its own random numbers), so two
// analyses in one process never change each other's results; the message
// function below and the current folder are the process's. A genetic-algorithm
// search writes its trace file "ga.txt" into the current folder, which the
// caller chooses.
//
// Results: 10000.0 is the solver's one "no valid surface" value, for factors
// and for the residual thrust alike. The searches write nothing when the
// optimiser of the input is neither 0 nor 1 (also when it could not be read),
// so the caller presets its outputs (e.g. fs = 10000.0).
#pragma once

#include <cstdio>
#include <vector>

#if defined(__GNUC__)
#define CBRENNIK_API __attribute__((visibility("default")))
#else
#define CBRENNIK_API
#endif

// The solver's drawing callback: the trial vector x of the optimiser (circle
// searches: entry ground distance, exit ground distance, radius; polyline
// searches: the 2 × segments variables of SearchPLine), its factor of safety
// f and the interface's two user pointers as they stand.
// x is the optimiser's own work vector: read it during the call only, never
// write it and never keep the pointer.
typedef void (*DrawFunction)(double* x, double f, void* user1, void* user2);

// The solver shows no window: its message boxes (the simplex iteration limit,
// the genetic algorithm's allocation failures) go to the function installed
// here, once per process, with their texts in UTF-8 and an empty caption.
// With none installed (the default) they are dropped.
typedef void (*SolverMessageFunction)(const char* text, const char* caption);
CBRENNIK_API void SetSolverMessageFunction(SolverMessageFunction f);

class CQVStabilityModel;
class CQVSimplexMethod;
class CQVGeneticAlgorithm;
struct QVSolverPoint;

class CBRENNIK_API CQVStabilityInterface
{
public:
    CQVStabilityInterface();
    virtual ~CQVStabilityInterface();
    // The interface owns raw pointers: an implicit copy would free them twice.
    CQVStabilityInterface(const CQVStabilityInterface&) = delete;
    CQVStabilityInterface& operator=(const CQVStabilityInterface&) = delete;

    // Stores the callback and both user pointers (the module may also write
    // the three public fields directly).
    void SetDrawFunction(DrawFunction f, void* user1, void* user2);

    // Creates the model (deleting an earlier one) and reads sections 1 to 6.
    void ReadFile(FILE* stream);
    // Creates the residual-thrust model and reads sections 1 to 5 and 7.
    void ReadFile_PushForce(FILE* stream);

    // Searches the circle of least factor with the optimiser of the input;
    // writes the factor and the circle (entry and exit ground distances,
    // radius). fs = 10000.0 when no valid circle was found. The factor is
    // that of the reported circle.
    void SearchArc(double* fs, double* x1, double* x2, double* r);
    // Searches the polyline of least factor; vertices must hold
    // 2 × segments doubles (entry ground distance, the interior vertices as
    // x, y pairs, exit ground distance). With fewer than one segment only
    // fs = 10000.0 is written.
    void SearchPLine(double* fs, double* vertices);

    // Factors of the surface given in section 6 (kinds 2, 3, 4); 10000.0
    // for an impossible surface or without a matching read.
    double ArcFactor();
    double PLineFactor();
    double JointPLineFactor();
    // Residual sliding thrust (force per metre of section) of the surface of
    // section 7 for the factor of safety given there; 10000.0 when it cannot be
    // sliced, for a kind other than 12, 13, 14, or after ReadFile.
    double PushForce();

protected:
    void ReadOutlineFromFile(FILE* stream);
    void ReadReinforcementFromFile(FILE* stream);
    void ReadOverloadToFile(FILE* stream);
    void ReadWaterLevelToFile(FILE* stream);
    void ReadOtherParaToFile(FILE* stream);
    void ReadOptInfoToFile(FILE* stream);
    void ReadPushForcePositionFromFile(FILE* stream);

    double ArcPushForce();
    double PLinePushForce();
    double JointPLinePushForce();

    void GetXExtent(double* xFirst, double* xLast);
    void GetYMax(double* yMax);

    // Objectives of the optimisers; self is the interface.
    static double Circular_Factor(double* x, void* self);
    static double PLine_Factor(double* x, void* self);
    static double NewPLine_Factor(double* x, void* self);

    // Fields in their stored order.
    CQVStabilityModel* m_pModel;
    CQVSimplexMethod* m_pSimplex;
    CQVGeneticAlgorithm* m_pGA;
    int m_nOptimizer;
    double m_dSimplexStep;
    int m_nSimplexIterations;
    int m_nGAVariables;
    int m_nGAReserved;
    int m_nGAChromosomeLength;
    int m_nGAMaxGenerations;
    int m_nGAPopulation;
    double m_dGACrossover;
    double m_dGAMutation;
    double m_dArcX1;
    double m_dArcX2;
    double m_dArcR;
    std::vector<QVSolverPoint> m_PLinePoints;
    std::vector<double> m_JointC;
    std::vector<double> m_JointPhi;

public:
    DrawFunction m_pDrawFunction;  // null after construction
    void* m_pUser1;                // null after construction
    void* m_pUser2;

protected:
    int m_nPushForceKind;
};
