#pragma once
// CQVGeometryTool: the slope module's plane geometry on points, straight
// segments and chains of lines: the frame clip, segment intersection,
// collinear merging, sorting of cut points, distances and directions,
// walking along the ground outline by arc length, the upper circle centre
// of a chord, and the orientation and descending test of an ordered
// outline. It holds no data; users make one where they need it.
//
// Tolerances are the platform's, read at each call: g_zero for parallel
// tests, equal keys while sorting and merging, and box overlaps; g_tolerance
// for matching end points. Curves other than lines count as the straight
// segment between their start and end points.
#include "QVDrwGeneral.h"
#include "QVLine.h"

#include "SkarvelExport.h"

class CSKARVEL_API CQVGeometryTool
{
public:
    CQVGeometryTool() = default;
    virtual ~CQVGeometryTool();

    // TRUE when the line meets the inside of the rectangle; the line has
    // then been clipped to it. FALSE leaves the line unchanged. Rows are
    // clipped before columns, and only the first box test is strict.
    BOOL IsCurveInsideFrame(const QVPoint2<double>& lowerLeft, const QVPoint2<double>& upperRight, CQVLine* line);

    // Lines through P1 P2 and P3 P4: 1 one point (written to out), 2 the lines
    // coincide, 0 parallel.
    static int IntersectLines(QVPoint2<double> p1, QVPoint2<double> p2, QVPoint2<double> p3, QVPoint2<double> p4,
                              QVPoint2<double>* out);
    // The segments of two curves: 1 they meet at out (end points count), 2
    // their lines coincide (nothing said about overlap), 0 otherwise.
    int IntersectCurves(CQVDrwGeneral* a, CQVDrwGeneral* b, QVPoint2<double>* out);
    // Touching boxes, and boxes less than g_zero apart, overlap.
    BOOL CurveBoxesOverlap(CQVDrwGeneral* a, CQVDrwGeneral* b);
    BOOL SegmentBoxesOverlap(QVPoint2<double> p1, QVPoint2<double> p2, QVPoint2<double> p3, QVPoint2<double> p4);

    // Two segments on one line that overlap (touching is not overlapping):
    // TRUE with their 2, 3 or 4 break points in order of the key coordinate.
    BOOL MergeCollinearSegments(QVPoint2<double> p1, QVPoint2<double> p2, QVPoint2<double> p3, QVPoint2<double> p4,
                                CQVPointArray& out);
    // Sorts by x ascending, or by y descending when the first and last point
    // share their x, and removes near-duplicates of the sorting coordinate.
    void SortAndMergePoints(CQVPointArray& points);

    double PointDistance(QVPoint2<double> p, QVPoint2<double> q);
    // Direction of P->Q in [0, 2pi); 0 for equal points.
    double DirectionAngle(QVPoint2<double> p, QVPoint2<double> q);

    void ReverseList(CQVDrwList& list);
    // Reverses lines of the chain so that each runs from left to right
    // (vertical ones continue from the previous end). The walk starts at the
    // chain's own first point: the end of the first line that the second
    // line does not share.
    void OrientLinesLeftToRight(CQVDrwList& lines);

    // The point at arc length s along the lines, and the index of the line
    // that holds it (the line count when the chain is shorter than s; 0 with
    // the first start for s < 0). Zero-length lines are skipped. An empty
    // list writes nothing and answers -1.
    int PointAtDistance(double s, QVPoint2<double>* out, CQVDrwList& lines);
    // The arc length of P along the first line that holds it; FALSE, out
    // untouched, when no line does.
    BOOL DistanceAlongLines(QVPoint2<double> p, double* out, CQVDrwList& lines);

    // Of the two circles of radius R through P1 and P2, the centre with the
    // larger y. A radius below half the chord gives the chord's midpoint
    // lifted by nothing (the radicand is clamped at 0).
    QVPoint2<double> UpperCircleCentre(QVPoint2<double> p1, QVPoint2<double> p2, double radius);

    // TRUE when the chain does not rise from its first to its last line
    // (mid-points; one line by its left and right ends; empty: TRUE).
    BOOL IsDescendingToRight(CQVDrwList& lines);
};
