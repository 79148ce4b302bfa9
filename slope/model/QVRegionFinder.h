#pragma once
// CQVRegionFinder: turns a set of drawn curves (lines, arcs, position
// points) into closed regions. It nodes and splits the curves, prunes what
// cannot bound a region, traces every minimal loop counter-clockwise with a
// sharpest-left-turn rule, makes loops inside loops their holes, and hands
// back the pieces it made and new region objects of the caller's class.
//
// A finder serves one search: construct, set m_pfnNewPlane, call
// FindClosedRegions once, take the objects from the output, destroy.
// Curve identity in loops is the object id, so the input curves must carry
// distinct ids (objects of a document do).
#include "QVPlane.h"
#include "SkarvelExport.h"

class CSKARVEL_API CQVRegionFinder
{
public:
    CQVRegionFinder();
    virtual ~CQVRegionFinder();

    // The output lists the surviving pieces first and then the regions,
    // named "封闭面%d"; the caller owns all of them. Stops before touching
    // the output when the interactive check finds a circle or polyline.
    void FindClosedRegions(CQVDrwList* input, CQVDrwList* output, BYTE interactive, BYTE deleteDangling);

    // On or inside the outer boundary and neither on nor inside any hole.
    BYTE IsPointInRegion(CQVPlane* plane, const QVPoint2<double>& p);

    // ---------------------------------------------------------------- steps (public for the tests of each)
    int CheckUnsplitCurves(CQVDrwList* input);
    int BuildRegions(CQVDrwList* input);
    void CollectCurves(CQVDrwList* input);
    void BuildNodes();
    void SplitCurvesAtNodes();
    int RemoveDanglingCurves();
    void TraceAllRegions();
    int TraceFromCurve(CQVDrwGeneral* curve);
    int TraceRegion(CQVDrwGeneral* curve, BOOL forward);
    CQVDrwGeneral* NextCurve(CQVDrwGeneral* current, QVPoint2<double>& node);
    BOOL IsNewLoop(CQVDrwList& loop);
    void AddRegion(CQVDrwList& loop);
    BOOL RegionExists(CQVDrwList& loop);
    static BOOL SameCyclicIds(CQVDrwList& outer, CQVDrwList& loop);
    void NestInnerRegions();
    BOOL IsRegionInside(CQVPlane* a, CQVPlane* b);
    void KeepOutermost(CQVDrwList& collection);
    BOOL PickInnerRing(CQVDrwList& ring, CQVDrwList& collection);
    static BOOL CurvesTouch(CQVDrwList& a, CQVDrwList& b);
    static BOOL ChainRing(CQVDrwList& ring);
    void OutputRegions(CQVDrwList* input, CQVDrwList* output);

    static BOOL SamePoint(const QVPoint2<double>& a, const QVPoint2<double>& b);
    static BOOL IsSameCurve(CQVDrwGeneral* a, CQVDrwGeneral* b);
    static BOOL ContainsSameCurve(CQVDrwList& list, CQVDrwGeneral* curve);
    static BOOL ListHasSameCurve(CQVDrwList& list, CQVDrwGeneral* curve);
    static POSITION FindSameCurve(CQVDrwList& list, CQVDrwGeneral* curve);
    BOOL HasNode(const QVPoint2<double>& p) const;
    int NodeIndex(const QVPoint2<double>& p) const;
    BOOL IsPointOnAnyCurve(const QVPoint2<double>& p);
    static BOOL IsPointOnCurve(CQVDrwGeneral* curve, const QVPoint2<double>& p);
    void SortNodesAlongCurve(CQVDrwGeneral* curve, CQVPointArray& sequence);
    static double DistanceAlongCurve(CQVDrwGeneral* curve, const QVPoint2<double>& p, const QVPoint2<double>& q);
    static double TurningAngle(const QVPoint2<double>& o, const QVPoint2<double>& a, const QVPoint2<double>& b,
                               BOOL clockwise);
    static int Orientation(const QVPoint2<double>& u, const QVPoint2<double>& v);
    static BOOL PointInOrOnPolygon(const QVPoint2<double>& p, const CQVPointArray& polygon);

    // ---------------------------------------------------------------- fields, in declaration order
    CQVPlane m_plane; // only for its loop-to-points and signed-area operations
    CQVDrwList* m_pCurves;
    CQVPointArray* m_pNodes;
    CQVDrwList* m_pPieces;
    CQVDrwList* m_pSplitCurves;
    CQVDrwList* m_pRegions;
    int m_nError;
    int m_nLoopLimit;
    BYTE m_bInteractive;
    BYTE m_bDeleteDangling;
    CQVPlane* (*m_pfnNewPlane)(int);
};
