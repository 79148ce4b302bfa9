// StabilityModel.h — CQVStabilityModel, the solver's model of one analysis
// (Part 1.102), with the slicing (Part 1.120), the factor-of-safety methods
// (Parts 1.121, 1.122), the reinforcement contributions (Part 1.123) and the
// slice loads and seepage forces (Part 1.124). Internal to CBrennik.
//
// Where the Parts use the framework's CArray and QVPoint2<double>, the solver
// uses std::vector and QVSolverPoint.
//
// Precondition (issue 3 reading 18): the ground outline runs left to right,
// every segment oriented towards +x, as the slope module writes it. The
// "entry strictly left of exit" test, the polyline ground lookup x1 <= X <= x2
// and GetXExtent rely on it; the solver does not reorder.
#pragma once

#include "SolverPoint.h"

#include <memory>
#include <vector>

// Records of the model's lists (Part 1.102); lengths in the model's length
// unit, angles in degrees.
struct SoilSegment
{
    double x1, y1, x2, y2;
    double c;      // cohesion of the soil below the segment
    double phi;    // friction angle
    double gamma;  // unit weight
};

struct WaterSegment
{
    double x1, y1, x2, y2;
};

struct SoilNailRecord
{
    double x1, y1;  // head
    double x2, y2;  // tip
    double dDiameter;  // borehole diameter
    double dArea;      // cross-section area
    double dTensile;   // tensile strength
    double dBond;      // bond strength
    double dSpacing;   // horizontal spacing
};

struct SoilAnchorRecord
{
    double x1, y1;  // head
    double xj, yj;  // end of the free section, start of the bonded section
    double x3, y3;  // tip
    double dFreeArea;
    double dFreeTensile;
    double dBond;
    double dDiameter;   // anchor-body diameter
    double dPrestress;  // lock-off force
    double dSpacing;
};

struct AntiSlidePileRecord
{
    double x1, y1, x2, y2;
    double dArea;
    double dShear;
    double dTensile;
    double dSpacing;
};

struct RetainingWallRecord
{
    double x1, y1, x2, y2;
    double dThickness;
    double dShear;
};

struct GeoTextileRecord
{
    double x1, y1, x2, y2;
    double dTensile;  // per metre
};

struct StripLoadRecord
{
    double x1, y1, x2, y2;  // the loaded stretch
    int nKind;              // 0 normal and tangential pressures, else horizontal and vertical
    double p1, p2;          // first pressure at the start and at the end
    double t1, t2;          // second pressure at the start and at the end
};

struct PointLoadRecord
{
    double x, y;
    int nDirection;  // 0 up, 1 down, 2 towards -x, 3 towards +x (issue 3 mend B8)
    double dMagnitude;
};

// One slice (Part 1.120). Every slicing call resets all scalars (A14); the
// layer arrays are emptied and refilled and keep their capacity, so slicing
// allocates nothing after the first surface of a run.
struct StabilitySlice
{
    double m_dX = 0.0;
    std::vector<double> m_LayerTop;    // highest first: element 0 is the ground
    std::vector<double> m_LayerGamma;
    std::vector<double> m_LayerC;
    std::vector<double> m_LayerPhi;
    double m_dWaterY = 0.0;
    double m_dBaseY = 0.0;
    double m_dLoadQ = 0.0;
    double m_dPoreU = 0.0;
    double m_dWeight = 0.0;
    double m_dBaseC = 0.0;
    double m_dBaseTanPhi = 0.0;
    double m_dLoadH = 0.0;
    double m_dLoadArm = 0.0;
    double m_dSeismicF = 0.0;
    double m_dMidY = 0.0;
    double m_dSeismicArm = 0.0;
    double m_dSeepageF = 0.0;
    double m_dSeepageArm = 0.0;
    double m_dSinA = 0.0;
    double m_dCosA = 0.0;
    double m_dTanA = 0.0;
    double m_dBaseLength = 0.0;

    void ResetScalars();
    void ClearLayers();
};

class CQVStabilityModel
{
public:
    CQVStabilityModel();
    virtual ~CQVStabilityModel();
    CQVStabilityModel(const CQVStabilityModel&) = delete;
    CQVStabilityModel& operator=(const CQVStabilityModel&) = delete;

    // Largest slice count accepted (issue 3 A11 caps the thrust's count at
    // 100 000; the same cap holds for the input count).
    static constexpr int kMaxSlices = 100000;

    // ---- Part 1.120: slicing ----
    // Allocates m_nSlices slices and the four boundary arrays (freeing earlier
    // ones, reading 27). False, with no slices, when m_nSlices < 1 or above
    // kMaxSlices (A6): every slicing call then rejects.
    bool AllocSlices();
    bool SlicesReady() const;
    double GetOutlineLength() const;
    int PointAtGroundDistance(double s, QVSolverPoint& pt) const;
    QVSolverPoint CircleCentre(QVSolverPoint p1, QVSolverPoint p2, double r) const;
    bool CheckArcChord(QVSolverPoint p1, QVSolverPoint p2, double r) const;
    bool CheckArcPosition(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint centre, double r,
                          int i1, int i2) const;
    bool IsInsideCircle(QVSolverPoint pt, QVSolverPoint centre, double r) const;
    int DivideArcSlices(double s1, double s2, double r);
    int DividePLineSlices(const std::vector<QVSolverPoint>& pts);
    bool CheckPLineOrder(const std::vector<QVSolverPoint>& pts) const;
    bool CheckPLineShape(const std::vector<QVSolverPoint>& pts) const;
    void SortSliceLayers(int i);

    // ---- Part 1.124: loads and water ----
    void ApplyLoads();
    void ApplyWater();

    // ---- Parts 1.121, 1.122: factors ----
    // Reads only r (reading 28).
    double ArcSafetyFactor(double s1, double s2, double r);
    double PLineSafetyFactor(const std::vector<QVSolverPoint>& pts, double start, int limit);
    double JointPLineSafetyFactor(const std::vector<QVSolverPoint>& pts,
                                  const std::vector<double>& c, const std::vector<double>& phi,
                                  double start, int limit);

    // ---- Part 1.123: reinforcement ----
    void AddSoilNailsArc(double R, QVSolverPoint C, double* P0, double* P1);
    void AddSoilAnchorsArc(double R, QVSolverPoint C, double* P0, double* P1);
    void AddAntiSlidePilesArc(double R, QVSolverPoint C, double* P0, double* P1);
    void AddGeoTextilesArc(double R, QVSolverPoint C, double* P0, double* P1);
    void AddRetainingWallsArc(double R, QVSolverPoint C, double* P0, double* P1);
    void AddSoilNailsPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    void AddSoilAnchorsPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    void AddAntiSlidePilesPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    void AddGeoTextilesPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    void AddRetainingWallsPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    double GetTanPhiAt(double x, double y) const;

    // ---- helpers beyond the Parts ----
    // Slice index at position j of the transfer order, j = 0 the head (the
    // upslope end in the sliding sense), j = n - 1 the toe (mend B2).
    int TransferSlice(int j) const { return m_nFacing == 0 ? j : m_nSlices - 1 - j; }
    // +1 when the mass slides towards +x, -1 otherwise (reading 17).
    double SenseFactor() const { return m_nFacing == 0 ? 1.0 : -1.0; }
    // Pore pressure in the normal-force terms: 0 with the water flag 1, whose
    // buoyancy and seepage already carry the water (mend B10).
    double NormalPoreU(const StabilitySlice& s) const { return m_bWater == 1 ? 0.0 : s.m_dPoreU; }
    // Scratch polyline of the polyline-search objective (kept here so an
    // evaluation allocates nothing after the first).
    std::vector<QVSolverPoint> m_TrialPLine;

    // ---- fields, in the Part's order ----
    std::vector<StabilitySlice> m_pSlices;
    int m_nSlices = 0;                 // A6: counts start at 0
    double m_dWaterGamma = 10.0;
    std::vector<double> m_pSliceX;
    std::vector<double> m_pGroundY;
    std::vector<double> m_pSurfaceY;
    std::vector<double> m_pWaterY;
    double m_dSliceWidth = 0.0;
    double m_dSeismicK = 0.0;
    double m_dTolerance = 1e-4;
    int m_nPLineVertices = 0;
    int m_bWater = 0;
    int m_nFacing = 0;
    int m_nMethod = -1;                // A6: no method until read
    int m_nStressMode = 0;
    QVSolverPoint m_ptEntry;
    QVSolverPoint m_ptExit;
    QVSolverPoint m_ptCentre;
    std::unique_ptr<std::vector<SoilSegment>> m_pOutline;
    std::unique_ptr<std::vector<SoilSegment>> m_pSoilLines;
    std::unique_ptr<std::vector<WaterSegment>> m_pWaterLines;
    std::unique_ptr<std::vector<SoilNailRecord>> m_pSoilNails;
    std::unique_ptr<std::vector<SoilAnchorRecord>> m_pSoilAnchors;
    std::unique_ptr<std::vector<AntiSlidePileRecord>> m_pAntiSlidePiles;
    std::unique_ptr<std::vector<GeoTextileRecord>> m_pGeoTextiles;
    std::unique_ptr<std::vector<RetainingWallRecord>> m_pRetainingWalls;
    std::unique_ptr<std::vector<StripLoadRecord>> m_pStripLoads;
    std::unique_ptr<std::vector<PointLoadRecord>> m_pPointLoads;
    double m_dLowestY = 0.0;

protected:
    // Layer column and water level on the centre line of slice i (Part 1.120).
    void CollectColumn(int i, double tol);
    // Ground y at x: circles take the first outline segment with
    // (x1 - X)(x2 - X) <= 1e-10, polylines the first with x1 <= X <= x2;
    // vertical segments are skipped (A15). False when none holds x (A5).
    bool GroundAt(double X, bool circle, double* y) const;
    // Weights and strengths of every slice (Part 1.120), with the circle's
    // lever arms when circle is true.
    void WeighSlices(double tol, bool circle);
    // Polyline and structural-plane factors share one iteration (Part 1.122).
    double PolylineFactor(const std::vector<QVSolverPoint>& pts, bool joint, double start, int limit);
    // Reinforcement sum of both surfaces, in the Parts' list order.
    void AddReinforcementArc(double R, double* P0, double* P1);
    void AddReinforcementPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);
    // First crossing of segment a-b with the slip polyline (Part 1.123).
    bool FirstPolylineCrossing(QVSolverPoint a, QVSolverPoint b,
                               const std::vector<QVSolverPoint>& pts, QVSolverPoint* I,
                               double* slope);

    std::vector<QVSolverPoint> m_CrossPoints;  // scratch of the polyline members
    std::vector<double> m_CrossSlopes;
    // Per-slice normal-force term Nc of the factor iterations: it does not
    // depend on the iteration, so it is computed once per call (one double
    // per slice, allocated with the slices).
    std::vector<double> m_Nc;
};

// The pair "sum of segment lengths" used by GetOutlineLength and by
// PointAtGroundDistance: one formula, one order (A8).
double SegmentLength(const SoilSegment& s);

// Transfer coefficient of a thrust passing from slice u (upslope) to slice d
// (downslope): cos(αu − αd) − sin(αu − αd)·tan φd, with the friction of the
// receiving slice (mend B3).
double TransferCoefficient(const StabilitySlice& u, const StabilitySlice& d);
