#pragma once
// Geometry records and global helpers of the platform: the point
// and rectangle templates, the global tolerances, point tests, intersections,
// roots, rounding, angle conversions, text-line readers, sized records, the
// quick-select comparisons and the active view and document.
// The curve chaining is in QVCurveChain.h.
#include <cstdio>

#include "fw_types.h"
#include "fw_coll.h"
#include "fw_archive.h"

#include "VorlaneExport.h"
#include "QVQuickSelect.h"

class CView;
class CDocument;

// ---------------------------------------------------------------- records

template <class T>
class QVPoint2
{
public:
    T x;
    T y;

    QVPoint2() : x(0), y(0) {}
    QVPoint2(T x_, T y_) : x(x_), y(y_) {}
};

template <class T>
class QVRect2
{
public:
    T xmin;
    T ymin;
    T xmax;
    T ymax;

    QVRect2() : xmin(0), ymin(0), xmax(0), ymax(0) {}
    QVRect2(T minx, T miny, T maxx, T maxy) : xmin(minx), ymin(miny), xmax(maxx), ymax(maxy) {}

    QVRect2 UnionWith(const QVRect2& other) const
    {
        return QVRect2(xmin < other.xmin ? xmin : other.xmin, ymin < other.ymin ? ymin : other.ymin,
                       xmax > other.xmax ? xmax : other.xmax, ymax > other.ymax ? ymax : other.ymax);
    }
};

// Archives hold a point as x then y, little-endian IEEE doubles.
inline CArchive& operator<<(CArchive& ar, const QVPoint2<double>& p)
{
    ar << p.x;
    ar << p.y;
    return ar;
}

inline CArchive& operator>>(CArchive& ar, QVPoint2<double>& p)
{
    ar >> p.x;
    ar >> p.y;
    return ar;
}

typedef CArray<QVPoint2<double>, QVPoint2<double>&> CQVPointArray;

// ---------------------------------------------------------------- globals

extern VORLANE_API double g_tolerance;   // 1e-5: coincidence of coordinates
extern VORLANE_API double g_zero;        // 1e-10: zero tests
extern VORLANE_API int g_iFrcCoordOption; // 1: three load-coordinate choices, 0: two
extern VORLANE_API int g_iReadedLines;    // lines read by _ReadLine since load; never reset

VORLANE_API void g_SetTolerance(double tolerance);
VORLANE_API double g_GetTolerance();
VORLANE_API void g_SetZero(double zero);
VORLANE_API double g_GetZero();
VORLANE_API void g_SetFrcCoordOption(int option);
VORLANE_API int g_GetFrcCoordOption();

// ---------------------------------------------------------------- active objects

// NULL outside a running MDI frame.
VORLANE_API CView* g_GetActiveView();
VORLANE_API CDocument* g_GetActiveDocument();

// ---------------------------------------------------------------- text files

// Reads one line (at most 255 characters, newline not stored) into buf, which
// holds at least 256 bytes. 0 when a line was read; -1 when the stream's
// end-of-file indicator was already set (buf and the counter untouched).
VORLANE_API int _ReadLine(FILE* fp, char* buf);
// Reads lines until one neither starts with the comment character nor is
// blank after trimming; the buffer keeps it untrimmed. 0, or -1 at end of file.
VORLANE_API int ReadLine(FILE* fp, char* buf, char comment);

// ---------------------------------------------------------------- arrays

VORLANE_API int IsNumInArray(const CArray<int, int>& array, int n, int value);

// ---------------------------------------------------------------- angles

VORLANE_API void To_DuFenMiao(double& a);   // decimal degrees -> D.MMSS
VORLANE_API void To_Point(double& a);       // D.MMSS -> decimal degrees
VORLANE_API void ClampAngleTo2PI(double& a); // radians into 0..2pi (2pi stays)

// ---------------------------------------------------------------- point tests

VORLANE_API double Area(const QVPoint2<double>& a, const QVPoint2<double>& b, const QVPoint2<double>& c);
VORLANE_API int PtInTriangle(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b,
                             const QVPoint2<double>& c);
VORLANE_API int PtInBlock(const QVPoint2<double>& p, const QVRect2<double>& rect);
VORLANE_API int PtInLine(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b);
VORLANE_API int PtInArc(const QVPoint2<double>& p, const QVPoint2<double>& centre, double radius, double start,
                        double end);
VORLANE_API int PtOnPolygon(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon);
VORLANE_API int PtInPolygon(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon);
VORLANE_API int IsSamePoint(const QVPoint2<double>& a, const QVPoint2<double>& b, double tolerance);

VORLANE_API int counter_cross_liney(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b);
VORLANE_API int counter_cross_linex(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b);
VORLANE_API int counter_cross_Polygony(const QVPoint2<double>& p,
                                       const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon);
VORLANE_API int counter_cross_Polygonx(const QVPoint2<double>& p,
                                       const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon);

VORLANE_API void UnionBlock(QVRect2<double>& r, const QVRect2<double>& other);

// ---------------------------------------------------------------- algebra and intersections

VORLANE_API int Equation(double a, double b, double c, double& x1, double& x2);
VORLANE_API int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                                           QVPoint2<double>& p1, QVPoint2<double>& p2);
VORLANE_API int Circle_Line_Intersection(double cx, double cy, double r, double x1, double y1, double x2,
                                         double y2, QVPoint2<double>& p1, QVPoint2<double>& p2);
VORLANE_API int Int(double x);

// ---------------------------------------------------------------- drawing on a device context

class CPen;
class CBrush;

// Device coordinates beyond any screen (the centre of a nearly straight arc,
// a point far outside the view) are held within +-kQVDeviceLimit before they
// become int: the layer adds origins to them and the painter takes them.
constexpr double kQVDeviceLimit = 4194304.0; // 2^22 pixels, within the painter's own limit
// Int of a device coordinate clamped to +-kQVDeviceLimit (NaN gives 0).
VORLANE_API int QVDeviceInt(double v);
// Clips the segment to the square +-kQVDeviceLimit in place, keeping its
// direction; false when no part of it lies inside.
VORLANE_API bool QVClipToDeviceLimit(double& x0, double& y0, double& x1, double& y1);

// Pens and brushes of the objects' GDI drawing, made once and kept: a redraw
// asks for the same few for thousands of objects. The caller selects one for
// the length of one drawing call; it stays valid until a dozen other ones
// have been asked for. A geometric pen with a solid brush of the colour:
VORLANE_API CPen* QVObjectPen(UINT style, int width, COLORREF colour);
// A solid brush (hatch < 0), a hatched one, or the hollow brush (BS_NULL as hatch).
VORLANE_API CBrush* QVObjectBrush(int hatch, COLORREF colour);
constexpr int kQVHollowBrush = -2;

// ---------------------------------------------------------------- quick-select comparisons

VORLANE_API int QVCompareString(tagQV_QS_OPERATOR op, const char* left, const char* right);
VORLANE_API int QVCompareInt(tagQV_QS_OPERATOR op, int left, int right);
VORLANE_API int QVCompareDouble(tagQV_QS_OPERATOR op, double left, double right);

// ---------------------------------------------------------------- sized records

// A sized record's first 32-bit word is its own size in bytes (at least 4).
VORLANE_API void WriteSizedStructure(CArchive& ar, BYTE* record);
// Keeps the destination's size word; copies at most (its size - 4) stored
// bytes after it and reads and drops any surplus.
VORLANE_API void ReadSizedStructure(CArchive& ar, BYTE* record);
