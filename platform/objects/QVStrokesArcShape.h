#pragma once
// The circular-arc shape as the strokes, the arc arrow and the point markers draw and hit-test
// it: the same rules as the arc object's (a 16-chord strip in OpenGL, GDI
// Arc on the circle's square, the sweep hit test within the pick distance,
// the box over the extreme points), on angles brought into [0, 2pi] for the
// box and the hit test. Internal to the library.
#include "QVDrwGeneral.h"

namespace qv_arcshape
{
// OpenGL: the start point and `segments` rotated points as one line strip.
void GLStrip(double cx, double cy, double r, double start, double end, int segments);
// OpenGL: the circle as the circle object emits it: from (cx + r, cy), then
// `segments` rotated vertices; fill -1 a solid polygon, other negative values
// a line loop.
void GLCircle(double cx, double cy, double r, int segments, int fill);
// GDI Arc on the current pen, counter-clockwise from start to end.
void GDIArc(const tagQVDRAWSETTING& settings, double cx, double cy, double r, double start, double end);
BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p, double cx, double cy, double r,
               double start, double end);
QVRect2<double> Box(double cx, double cy, double r, double start, double end);
} // namespace qv_arcshape
