#pragma once
// CQVSoilAreaBuilder: derives the soil areas of a slope document from its
// outline. Each new outline line is cut into the outline network (and cuts
// the segments it crosses), the invisible boundary lines along the chart
// frame's left, bottom and right edges are kept up to date, the region
// finder closes every region of that network, and every soil area is made
// anew, one per region.
//
// Invariant: the network handed to the finder is fully noded (no curve has
// a crossing or another curve's end point in its interior), so the finder
// splits nothing.
#include "QVLine.h"
#include "SkarvelExport.h"

class CSkarvelDoc;
class CQVView;
class CQVPlane;
class CQVSoilArea;

class CSKARVEL_API CQVSoilAreaBuilder
{
public:
    // The document and the view that gives new objects the property bar's
    // settings; by default the active document and its first view. Without
    // a view new objects take the document's current properties.
    explicit CQVSoilAreaBuilder(CSkarvelDoc* doc = nullptr, CQVView* view = nullptr);
    virtual ~CQVSoilAreaBuilder();

    // Inserts the line (already clipped to the frame), rebuilds the boundary
    // lines and all soil areas; answers the last outline segment made for
    // the line (null when its ends coincide).
    CQVLine* RebuildSoilAreas(QVPoint2<double> start, QVPoint2<double> end);

    // ---------------------------------------------------------------- steps
    CQVLine* InsertLineIntoOutline(QVPoint2<double> start, QVPoint2<double> end);
    void SplitOutlineSegment(CQVLine* segment, QVPoint2<double> p);
    CQVLine* AddOutlineSegment(QVPoint2<double> a, QVPoint2<double> b);
    void RemoveOutlineSegment(CQVLine* segment);
    void UpdateBoundaryLines(QVPoint2<double> start, QVPoint2<double> end);
    BOOL TouchesFrameEdge(QVPoint2<double> start, QVPoint2<double> end);
    void BuildBoundaryLines(int edge, CQVDrwList* list);
    void SortEdgePoints(int edge, CQVPointArray& points);
    static CQVPlane* CreateSoilArea(int);

    CSkarvelDoc* m_pDoc;
    CQVView* m_pView;
    CQVDrwList* m_pOutLines;

private:
    void GiveProperties(CQVDrwGeneral* obj);
    void GetFrame(QVPoint2<double>& lowerLeft, QVPoint2<double>& upperRight) const;
    void AddToTree(CQVDrwGeneral* obj);
    // Pieces the finder made although the network was noded: each takes its
    // original's place in the document and in the original's list.
    void AdoptStrayPieces(CQVDrwList& output);
};
