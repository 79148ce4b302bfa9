#pragma once
// The rules an analysis run holds to before and after the solver call:
// which settings it refuses (so that the solver is never called with them),
// which factors count as computed, and the texts it shows. The runner, the
// settings dialog and the thrust dialog share them, so a refusal reads the
// same wherever it is made.
#include "fw_string.h"
#include "fw_types.h"

#include "QVDrwGeneral.h"
#include "QVGeometry.h"
#include "SkarvelExport.h"

class CSkarvelGraphicData;

// Module strings of the run's refusals and failures.
enum
{
    IDS_SKARVEL_RUN_NO_SURFACE_FOUND = 900,  // search without a valid surface
    IDS_SKARVEL_RUN_INVALID_SURFACE = 901,   // verification of an invalid given surface
    IDS_SKARVEL_RUN_INVALID_THRUST = 902,    // thrust of an invalid surface
    IDS_SKARVEL_RUN_CANNOT_WRITE = 903,      // "stability.txt" cannot be opened
    IDS_SKARVEL_RUN_NO_OUTLINE = 904,        // %s: the stage's name
    IDS_SKARVEL_RUN_BROKEN_OUTLINE = 905,    // %s: the stage's name
    IDS_SKARVEL_RUN_NO_MATERIAL = 906,       // %s: the object's name
    IDS_SKARVEL_RUN_METHOD_UNFIT = 907,
    IDS_SKARVEL_RUN_ARC_OFF_OUTLINE = 908,
    IDS_SKARVEL_RUN_SLICES_RANGE = 909,
    IDS_SKARVEL_RUN_SEGMENTS_RANGE = 910,
    IDS_SKARVEL_RUN_SEARCH_METHOD = 911,
    IDS_SKARVEL_RUN_LOAD_DIRECTION = 912,    // %s: the load's name
    IDS_SKARVEL_RUN_ZERO_ANCHOR = 913        // %s: the anchor's name
};

// Module strings of the surface kinds and methods (the report and the
// settings' lists).
enum
{
    IDS_SKARVEL_KIND_ARC = 23,
    IDS_SKARVEL_KIND_PLINE = 24,
    IDS_SKARVEL_METHOD_BISHOP = 27,
    IDS_SKARVEL_METHOD_SWEDISH = 28,
    IDS_SKARVEL_METHOD_JANBU = 29,
    IDS_SKARVEL_METHOD_THRUST = 31
};

// The ranges the settings dialog accepts and the runner checks again, as a
// damaged file can hold anything. Beyond 50 segments the solver's search
// space has more variables than its optimisers are meant for.
constexpr int SKARVEL_MIN_SLICES = 1;
constexpr int SKARVEL_MAX_SLICES = 10000;
constexpr int SKARVEL_MIN_PLINE_SEGMENTS = 1;
constexpr int SKARVEL_MAX_PLINE_SEGMENTS = 50;

// The solver's answer for "no valid surface", for factors and the thrust.
constexpr double SKARVEL_NO_SURFACE = 10000.0;

// A factor or thrust the solver computed: finite and below its mark.
CSKARVEL_API BOOL SkarvelIsComputed(double value);

// Whether the solver handles the method on the surface kind: circles
// (search and given arc) 0-3, polylines (search and given) 0, 2, 3,
// structural planes 2, 3, 6. Other kinds take no method.
CSKARVEL_API BOOL SkarvelMethodFitsSurface(int surfaceKind, int method);

// The first refusal of the run's settings (a module string id), 0 when the
// solver may be called: the method must fit the surface, the slices and,
// for a polyline search, the segments must lie in their ranges, and a
// search must use a known optimiser. Kinds 4 and 6 call no solver.
CSKARVEL_API UINT SkarvelCheckRunSettings(const CSkarvelGraphicData& gd);

// Method lines of the results. A null answer leaves the runner's method
// text as it was.
CSKARVEL_API const char* SkarvelArcSearchMethodLine(int method);
// Any method but 0, 2 and 3 gives an empty line.
CSKARVEL_API const char* SkarvelPLineSearchMethodLine(int method);
// Kinds 2 (given arc), 3 (given polyline) and 5 (structural plane).
CSKARVEL_API const char* SkarvelGivenSurfaceMethodLine(int surfaceKind, int method);

// The result text of a circle search: the factor, the method line, the
// centre and the radius; the refusal line when no valid surface was found.
CSKARVEL_API CString SkarvelArcSearchText(double fs, const CString& methodText, const QVPoint2<double>& centre,
                                          double radius);
CSKARVEL_API CString SkarvelPLineSearchText(double fs, const CString& methodText);
// A verification of kind 2, 3 or 5; the hint follows the method line of a
// structural plane whose every cohesion and friction angle is 0.
CSKARVEL_API CString SkarvelGivenSurfaceText(int surfaceKind, double fs, const CString& methodText,
                                             BOOL zeroStrengthHint);
// The thrust's message-box text.
CSKARVEL_API CString SkarvelThrustText(double thrust);
CSKARVEL_API CString SkarvelElapsedText(double seconds);

// Milliseconds of a monotonic 64-bit clock, for the elapsed time of a run.
CSKARVEL_API long long SkarvelTickCount();

// The solver describes a circle by two positions along the ordered outline
// and a radius: the arc runs from A, the outline point at x[0], to B, the
// point at x[1], about the higher centre of radius x[2] through both.
struct SkarvelArcGeometry
{
    QVPoint2<double> centre;
    double radius;
    double startAngle; // direction centre -> A
    double endAngle;   // direction centre -> B
};
// FALSE for an empty outline, which has no points to give.
CSKARVEL_API BOOL SkarvelArcOfPositions(CQVDrwList& orderedOutline, const double* x, SkarvelArcGeometry* out);

// A polyline of the given segments from the solver's vector: the outline
// point at x[0], the inner vertices (x[2k-1], x[2k]) for k = 1 ... n-2 of
// its n = segments + 1 vertices, and the outline point at x[2n-3]. FALSE for
// an empty outline or no segments.
CSKARVEL_API BOOL SkarvelPLineOfPositions(CQVDrwList& orderedOutline, const double* x, int segments,
                                          CQVPointArray& vertices);
