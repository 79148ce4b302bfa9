// SolverGeometry.h — CQVSolverGeometry, the solver's plane-geometry helpers:
// intersections of lines, segments and circles, distances,
// direction angles, crossings of a segment with a polyline, a small sort.
#pragma once

#include "SolverPoint.h"

#include <vector>

class CQVSolverGeometry
{
public:
    CQVSolverGeometry() = default;
    virtual ~CQVSolverGeometry() = default;

    // 0 parallel and distinct, 1 one crossing (written to out), 2 the same line.
    int IntersectLines(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint p3, QVSolverPoint p4,
                       QVSolverPoint* out) const;
    // 1 when the lines cross inside both segments, 0 otherwise (out still holds
    // the crossing of the lines), 2 when the lines coincide.
    int IntersectSegments(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint p3, QVSolverPoint p4,
                          QVSolverPoint* out) const;
    double Distance(QVSolverPoint p1, QVSolverPoint p2) const;
    // 0 no contact, 1 tangent point in out1, 2 two points in out1 and out2.
    int IntersectLineCircle(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint centre, double r,
                            QVSolverPoint* out1, QVSolverPoint* out2) const;
    // Number of contact points inside the segment, the first always in out1.
    int IntersectSegmentCircle(QVSolverPoint p1, QVSolverPoint p2, QVSolverPoint centre, double r,
                               QVSolverPoint* out1, QVSolverPoint* out2) const;
    // Selection sort, largest first.
    void SortDescending(int n, double* v) const;
    // Counter-clockwise angle of P1 -> P2 from the +x axis, in [0, 6.2831852);
    // 0.0 for equal points (no direction exists); the acos argument is clamped
    // so that rounding never gives a NaN.
    double DirectionAngle(QVSolverPoint p1, QVSolverPoint p2) const;
    // Appends every crossing of the segment p1-p2 with the polyline, in the
    // polyline's segment order, with the slope of the crossed polyline segment;
    // a collinear polyline segment contributes nothing (the lines coincide and
    // give no point), nor does one of no length. Returns
    // the size of the point array.
    int CrossPolyline(QVSolverPoint p1, QVSolverPoint p2, const std::vector<QVSolverPoint>& polyline,
                      std::vector<QVSolverPoint>& points, std::vector<double>& slopes) const;
};
