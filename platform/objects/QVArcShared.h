#pragma once
// Steps the arc and the circle share: the drawn segment count, the stipple of
// a fill mode, the cached display list, the GDI pens, and the offset and
// distance rules of a circular curve. Private to the objects.
#include "QVDrwGeneral.h"

namespace qvarc
{

// The chord count a stored count draws with: files may hold anything, and a
// count of 0 divides by zero while one near 2^31 makes a list of billions of
// vertices. Counts outside 1 .. 65536 draw with 64; the stored value is kept.
int DrawnSegments(int stored);

// The 128-byte stipple of fill mode k (k >= 0), or NULL when the process has
// no pattern table or k lies beyond it: such a fill draws solid, as the hit
// test already counts it.
const unsigned char* FillStipple(int k);

// Sets up the primitive of a fill mode and begins it: a stippled or solid
// polygon for k >= -1, else the outline primitive given.
void BeginFill(int fill, unsigned outline);

// Draws through the object's cached list: compiles it when it is not valid,
// then calls it. While another list is being compiled (the view's screen
// list) the primitives go straight into that list and the cache is left
// alone, since display lists do not nest. The GL state is restored after.
void DrawCached(int& listId, int& listValid, void (*emit)(const void*), const void* object);

// Releases the cached list (a name glIsList knows; never name 0).
void ReleaseList(int& listId, int& listValid);

// Pen width of a thickness (a damaged file's thickness must not reach the
// conversion to int).
int PenWidth(float thickness);

// A circular arc (or the full circle, span 2pi) whose device picture is too
// large for the painter's integer coordinates: beyond kHugeDevice pixels from
// the origin. Centre and radius in world units, angles counter-clockwise from
// start by span.
constexpr double kHugeDevice = 2097152.0; // 2^21 pixels
bool IsHugeOnDevice(const tagQVDRAWSETTING& settings, const QVPoint2<double>& centre, double radius);
// Draws what is visible of such a curve with the DC's pen, sampled finely
// enough to stay within a quarter pixel of the true curve; with fill, the
// visible part of the disk (circle) or of the chord's segment (arc) is
// filled with the DC's brush first.
void DrawHugeCurve(const tagQVDRAWSETTING& settings, const QVPoint2<double>& centre, double radius, double start,
                   double span, bool fill);

// |distance(p, centre) - radius|.
double Distance(const QVPoint2<double>& centre, double radius, const QVPoint2<double>& p);

// The offset radius: -1.0 means "through the side point"; otherwise the
// radius grows by the distance when the side point lies outside, else shrinks.
// Answers false when the result is negative.
bool OffsetRadius(const QVPoint2<double>& centre, double radius, double distance, const QVPoint2<double>& side,
                  double* result);

// Mirror image of x about the line through p and q.
QVPoint2<double> MirrorPoint(const QVPoint2<double>& x, const QVPoint2<double>& p, const QVPoint2<double>& q);

// Angle of p about the centre, in [0, 2pi).
double AngleAbout(const QVPoint2<double>& centre, const QVPoint2<double>& p);

// Sorts ascending and merges values closer than tolerance (the first kept).
void SortAndMerge(double* values, int& n, double tolerance);

} // namespace qvarc
