// StabilityModel.h — CQVStabilityModel, the solver's model of one analysis,
// with the slicing of the sliding mass, the factor-of-safety methods, the
// reinforcement contributions and the slice loads and seepage forces.
// Internal to CBrennik.
//
// The solver is standard C++ only, so its lists are std::vector and its
// points QVSolverPoint (in place of the framework's CArray and QVPoint2).
//
// Precondition: the ground outline runs left to right,
// every segment oriented towards +x, as the slope module writes it. The
// "entry strictly left of exit" test, the polyline ground lookup x1 <= X <= x2
// and GetXExtent rely on it; the solver does not reorder.
#pragma once

#include "SolverConstants.h"
#include "SolverPoint.h"

#include <memory>
#include <vector>

// Records of the model's lists; lengths in the model's length unit, angles
// in degrees.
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
    int nDirection;  // 0 up, 1 down, 2 towards -x, 3 towards +x, as the slope
                     // module writes the user's choice
    double dMagnitude;
};

// A slice's layer column: a count over storage that never shrinks, so that
// refilling it for every surface of a search allocates nothing and checks
// no capacity per entry.
template <class T>
class SliceColumn
{
public:
    size_t size() const { return m_nCount; }
    bool empty() const { return m_nCount == 0; }
    const T& operator[](size_t i) const { return m_Store[i]; }
    T& operator[](size_t i) { return m_Store[i]; }
    void clear() { m_nCount = 0; }
    void reserve(size_t n)
    {
        if (m_Store.size() < n)
            m_Store.resize(n);
    }
    void push_back(T v)
    {
        if (m_nCount == m_Store.size())
            m_Store.push_back(v);
        else
            m_Store[m_nCount] = v;
        ++m_nCount;
    }
    // Room for n entries, to be filled in place and then counted with
    // SetCount.
    T* Room(size_t n)
    {
        reserve(n);
        return m_Store.data();
    }
    void SetCount(size_t n) { m_nCount = n; }

private:
    std::vector<T> m_Store;
    size_t m_nCount = 0;
};

// One slice. Every slicing call resets all scalars, so no slice reads a
// value left by an earlier surface; the layer arrays are emptied and refilled
// and keep their capacity, so slicing allocates nothing after the first
// surface of a run.
struct StabilitySlice
{
    double m_dX = 0.0;
    SliceColumn<double> m_LayerTop;    // highest first: element 0 is the ground
    SliceColumn<int> m_LayerSoil;      // the soil line of each top, an index of m_pSoilLines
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

    // Largest slice count accepted, from the input or from the thrust's
    // crossings (a tiny gap between crossings would ask for millions).
    static constexpr int kMaxSlices = 100000;

    // ---- slicing ----
    // Allocates m_nSlices slices and the four boundary arrays (freeing earlier
    // ones). False, with no slices, when m_nSlices < 1 or above kMaxSlices:
    // every slicing call then rejects.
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

    // ---- loads and water ----
    void ApplyLoads();
    void ApplyWater();

    // ---- factors ----
    // Reads only r; s1 and s2 keep the callers' signature.
    double ArcSafetyFactor(double s1, double s2, double r);
    double PLineSafetyFactor(const std::vector<QVSolverPoint>& pts, double start, int limit);
    double JointPLineSafetyFactor(const std::vector<QVSolverPoint>& pts,
                                  const std::vector<double>& c, const std::vector<double>& phi,
                                  double start, int limit);

    // ---- reinforcement ----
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

    // ---- helpers ----
    // Slice index at position j of the transfer order, j = 0 the head (the
    // upslope end in the sliding sense), j = n - 1 the toe, for either facing.
    int TransferSlice(int j) const { return m_nFacing == 0 ? j : m_nSlices - 1 - j; }
    // +1 when the mass slides towards +x, -1 otherwise (any facing other
    // than 0 counts as 1).
    double SenseFactor() const { return m_nFacing == 0 ? 1.0 : -1.0; }
    // Pore pressure in the normal-force terms: 0 with the water flag 1, whose
    // buoyancy and seepage already carry the water (it would count twice).
    double NormalPoreU(const StabilitySlice& s) const { return m_bWater == 1 ? 0.0 : s.m_dPoreU; }
    // First crossing of segment a-b with the slip polyline, in the
    // polyline's segment order, and the slope of the segment crossed there.
    bool FirstPolylineCrossing(QVSolverPoint a, QVSolverPoint b,
                               const std::vector<QVSolverPoint>& pts, QVSolverPoint* I,
                               double* slope);
    // Scratch polyline of the polyline-search objective (kept here so an
    // evaluation allocates nothing after the first).
    std::vector<QVSolverPoint> m_TrialPLine;

    // ---- fields ----
    std::vector<StabilitySlice> m_pSlices;
    int m_nSlices = 0;                 // unread: no slices
    double m_dWaterGamma = 10.0;
    std::vector<double> m_pSliceX;
    std::vector<double> m_pGroundY;
    std::vector<double> m_pSurfaceY;
    std::vector<double> m_pWaterY;
    double m_dSliceWidth = 0.0;
    double m_dSeismicK = 0.0;
    double m_dTolerance = qvsolver::kConvergence;
    int m_nPLineVertices = 0;
    int m_bWater = 0;
    int m_nFacing = 0;
    int m_nMethod = -1;                // unread: no method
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
    // Layer column and water level on the centre line of slice i; the
    // water lookup starts at *waterFrom (the line that held the slice on
    // the left) when the water lines run left to right.
    void CollectColumn(int i, double tol, size_t* waterFrom);
    // The per-surface tables of the soil lines (tangent of each friction
    // angle) and whether the outline and the water lines run left to right,
    // so that boundary lookups can walk them once instead of scanning.
    void PrepareTables();
    // Ground y at X as GroundAt, starting at segment *from (0 for the first
    // boundary); on an ordered outline the first segment holding X never lies
    // before the one that held the boundary on its left.
    bool GroundAtFrom(double X, bool circle, double* y, size_t* from) const;
    // Boundaries from x0 to x1 (a running sum of the width, the last one x1
    // itself), every slice's scalars reset, its centre line, layer column
    // (product tolerance tol) and water level.
    void PlaceSlices(double x0, double x1, double tol);
    // Ground y at x: circles take the first outline segment with
    // (x1 - X)(x2 - X) <= 1e-10, polylines the first with x1 <= X <= x2;
    // vertical segments, which have no y at an x, are skipped. False when
    // none holds X.
    bool GroundAt(double X, bool circle, double* y) const;
    // Weights and strengths of every slice, with the circle's
    // lever arms when circle is true.
    void WeighSlices(double tol, bool circle);
    // The loads, the water (with the water flag 1) and then the weights: the
    // last steps of both slicings.
    void LoadAndWeigh(double tol, bool circle);
    // Polyline and structural-plane factors share one iteration.
    double PolylineFactor(const std::vector<QVSolverPoint>& pts, bool joint, double start, int limit);
    // Normal-force terms of a slice by stress mode: Nc of Bishop and Janbu,
    // Nn of the Swedish circle and the thrust transfer.
    double NormalTermNc(const StabilitySlice& s) const;
    double NormalTermNn(const StabilitySlice& s) const;
    // Resisting and driving sums of the unbalanced thrust transfer, from the
    // head to the toe: the toe slice has weight 1, every other slice the
    // product of the transfer coefficients from itself to the toe.
    void TransferSums(double* A, double* B) const;
    // Each slice whose centre line lies on a segment of the plane takes that
    // segment's cohesion and friction; the left end of the segment test is
    // open (xj < X) or closed (xj <= X). A slice no segment holds keeps its
    // soil values.
    void AssignPlaneStrength(const std::vector<QVSolverPoint>& pts, const std::vector<double>& c,
                             const std::vector<double>& phi, bool closedLeft);
    // Reinforcement sums of both surfaces: nails, anchors, piles,
    // geotextiles, walls, each list only when it is not empty.
    void AddReinforcementArc(double R, double* P0, double* P1);
    void AddReinforcementPLine(const std::vector<QVSolverPoint>& pts, double* P0, double* P1);

    std::vector<QVSolverPoint> m_CrossPoints;  // scratch of the polyline members
    std::vector<double> m_CrossSlopes;
    // Per-slice normal-force term Nc of the factor iterations: it does not
    // depend on the iteration, so it is computed once per call (one double
    // per slice, allocated with the slices).
    std::vector<double> m_Nc;
    // tan φ of each soil line, made once per surface from m_pSoilLines.
    std::vector<double> m_SoilTanPhi;
    // The soil lines that can hold a slice's centre line (the vertical ones
    // left out), in file order, each with its index in m_pSoilLines.
    struct LayerLine
    {
        double x1, y1, x2, y2;
        int index;
    };
    std::vector<LayerLine> m_LayerTable;
    bool m_bOutlineOrdered = false;
    bool m_bWaterOrdered = false;
};

// The pair "sum of segment lengths" used by GetOutlineLength and by
// PointAtGroundDistance: one formula, one order, so a distance equal to the
// length never lands one past the last segment.
double SegmentLength(const SoilSegment& s);

// Transfer coefficient of a thrust passing from slice u (upslope) to slice d
// (downslope): cos(αu − αd) − sin(αu − αd)·tan φd, with the friction of the
// receiving slice.
double TransferCoefficient(const StabilitySlice& u, const StabilitySlice& d);
