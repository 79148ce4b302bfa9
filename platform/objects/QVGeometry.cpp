#include "QVGeometry.h"

#include "fw_ui.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
const double kTwoPi = 6.283185307179586;

// The ray-crossing tests have their own vertex tolerance: it must not move
// when a module changes g_tolerance.
const double kVertexTolerance = 1e-5;

// Equation's tangency threshold is fixed as well (not g_zero).
const double kDiscriminantZero = 1e-10;

double Length(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

bool IsBlank(const char* s)
{
    for (; *s; ++s)
        if (!(*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n' || *s == '\v' || *s == '\f'))
            return false;
    return true;
}
} // namespace

// ---------------------------------------------------------------- globals

double g_tolerance = 1e-5;
double g_zero = 1e-10;
int g_iFrcCoordOption = 1;
int g_iReadedLines = 0;

void g_SetTolerance(double tolerance) { g_tolerance = tolerance; }
double g_GetTolerance() { return g_tolerance; }
void g_SetZero(double zero) { g_zero = zero; }
double g_GetZero() { return g_zero; }
void g_SetFrcCoordOption(int option) { g_iFrcCoordOption = option; }
int g_GetFrcCoordOption() { return g_iFrcCoordOption; }

// ---------------------------------------------------------------- active objects

// The path main window -> active MDI child -> active view/document; NULL
// when no MDI frame is running (tests, headless tools).
CView* g_GetActiveView()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp ? pApp->m_pMainWnd : nullptr;
    if (!pMain || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pMain)->MDIGetActive();
    return pChild ? pChild->GetActiveView() : nullptr;
}

CDocument* g_GetActiveDocument()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pMain = pApp ? pApp->m_pMainWnd : nullptr;
    if (!pMain || !pMain->IsKindOf(RUNTIME_CLASS(CMDIFrameWnd)))
        return nullptr;
    CMDIChildWnd* pChild = static_cast<CMDIFrameWnd*>(pMain)->MDIGetActive();
    return pChild ? pChild->GetActiveDocument() : nullptr;
}

// ---------------------------------------------------------------- text files

int _ReadLine(FILE* fp, char* buf)
{
    // A stream in error is treated as ended: retrying it would hand back
    // empty lines for ever and ReadLine would never return.
    if (std::feof(fp) || std::ferror(fp))
        return -1;
    int n = 0;
    // A longer line is cut after 255 characters without reading further; the
    // rest comes back as the next line(s), as the command-file reader expects.
    while (n < 255)
    {
        int c = std::fgetc(fp);
        if (c == EOF || c == '\n')
            break;
        buf[n++] = static_cast<char>(c);
    }
    buf[n] = '\0';
    ++g_iReadedLines;
    return 0;
}

int ReadLine(FILE* fp, char* buf, char comment)
{
    for (;;)
    {
        if (_ReadLine(fp, buf) != 0)
            return -1;
        // The comment test looks at the untrimmed first character: "  *x" is data.
        if (buf[0] != comment && !IsBlank(buf))
            return 0;
    }
}

// ---------------------------------------------------------------- arrays

int IsNumInArray(const CArray<int, int>& array, int n, int value)
{
    for (int i = 0; i < n && i < static_cast<int>(array.GetSize()); ++i)
        if (array[i] == value)
            return i;
    return -1;
}

// ---------------------------------------------------------------- angles

void To_DuFenMiao(double& a)
{
    double D = std::trunc(a);
    double f = a - D;
    double m = f * 60.0;
    double M = std::trunc(m);
    double g = m - M;
    double s = g * 60.0;
    a = D + M * 0.01 + s * 0.0001;
}

void To_Point(double& a)
{
    double t = a * 10000.0;
    double D = std::trunc(t * 0.0001);
    double r = t - D * 10000.0;
    double M = std::trunc(r * 0.01);
    a = (r - M * 100.0) * 0.0002777777777777778 + M * 0.016666666666666666 + D;
}

void ClampAngleTo2PI(double& a)
{
    if (!std::isfinite(a))
        return; // the loops below would never end
    // Far-out angles are first brought near the range in one step; within a
    // thousand turns the repeated steps below give the original's rounding.
    if (std::fabs(a) > 1000.0 * kTwoPi)
        a = std::fmod(a, kTwoPi);
    while (a < 0.0)
        a += kTwoPi;
    while (a > kTwoPi)
        a -= kTwoPi;
}

// ---------------------------------------------------------------- point tests

double Area(const QVPoint2<double>& a, const QVPoint2<double>& b, const QVPoint2<double>& c)
{
    return std::fabs((c.y - a.y) * (b.x - a.x) - (b.y - a.y) * (c.x - a.x)) * 0.5;
}

int PtInTriangle(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b,
                 const QVPoint2<double>& c)
{
    double abc = Area(a, b, c);
    if (abc < g_tolerance)
        return 0;
    return std::fabs(Area(p, a, b) + Area(p, a, c) + Area(p, b, c) - abc) < g_tolerance ? 1 : 0;
}

int PtInBlock(const QVPoint2<double>& p, const QVRect2<double>& r)
{
    // x borders count as inside, y borders do not (the original's asymmetry).
    return (r.xmin <= p.x && p.x <= r.xmax && r.ymin < p.y && p.y < r.ymax) ? 1 : 0;
}

int PtInLine(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return (Length(a, b) + g_tolerance > Length(p, a) + Length(p, b)) ? 1 : 0;
}

int PtInArc(const QVPoint2<double>& p, const QVPoint2<double>& centre, double radius, double start, double end)
{
    if (std::fabs(Length(p, centre) - radius) > g_tolerance)
        return 0;
    double theta = std::atan2(p.y - centre.y, p.x - centre.x);
    if (theta < 0.0)
        theta += kTwoPi;
    ClampAngleTo2PI(theta);
    ClampAngleTo2PI(start);
    ClampAngleTo2PI(end);
    if (start <= end)
        return (start <= theta && theta <= end) ? 1 : 0;
    return (theta >= start || theta <= end) ? 1 : 0; // the arc passes angle 0
}

int IsSamePoint(const QVPoint2<double>& a, const QVPoint2<double>& b, double t)
{
    return (b.x - t <= a.x && a.x <= b.x + t && b.y - t <= a.y && a.y <= b.y + t) ? 1 : 0;
}

int counter_cross_liney(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    const double e = kVertexTolerance;
    if (std::fabs(b.y - a.y) <= g_zero)
        return 0;
    double t = (p.y - a.y) / (b.y - a.y);
    double xc = a.x + t * (b.x - a.x);
    if (p.x >= xc)
        return 0;
    if (e < t && t < 1.0 - e)
        return 1;
    // A vertex on the ray counts only for edges on its upper side, so that a
    // vertex shared by two edges is counted once or twice, never wrongly once.
    if (std::fabs(t) <= e || std::fabs(t - 1.0) <= e)
        return (a.y > p.y - e && b.y > p.y - e) ? 1 : 0;
    return 0;
}

int counter_cross_linex(const QVPoint2<double>& p, const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    const double e = kVertexTolerance;
    if (std::fabs(b.x - a.x) <= g_zero)
        return 0;
    double t = (p.x - a.x) / (b.x - a.x);
    double yc = a.y + t * (b.y - a.y);
    if (!(p.y < yc))
        return 0;
    if (e < t && t < 1.0 - e)
        return 1;
    if (std::fabs(t) <= e || std::fabs(t - 1.0) <= e)
        return (a.x > p.x - e && b.x > p.x - e) ? 1 : 0;
    return 0;
}

int counter_cross_Polygony(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon)
{
    int n = static_cast<int>(polygon.GetSize());
    if (n <= 0)
        return 0;
    int count = 0;
    for (int i = 0; i < n - 1; ++i)
        count += counter_cross_liney(p, polygon[i], polygon[i + 1]);
    count += counter_cross_liney(p, polygon[n - 1], polygon[0]);
    return count;
}

int counter_cross_Polygonx(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon)
{
    int n = static_cast<int>(polygon.GetSize());
    if (n <= 0)
        return 0;
    int count = 0;
    for (int i = 0; i < n - 1; ++i)
        count += counter_cross_linex(p, polygon[i], polygon[i + 1]);
    count += counter_cross_linex(p, polygon[n - 1], polygon[0]);
    return count;
}

int PtOnPolygon(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon)
{
    int n = static_cast<int>(polygon.GetSize());
    if (n <= 0)
        return 0;
    for (int i = 0; i < n - 1; ++i)
        if (PtInLine(p, polygon[i], polygon[i + 1]))
            return 1;
    return PtInLine(p, polygon[n - 1], polygon[0]);
}

int PtInPolygon(const QVPoint2<double>& p, const CArray<QVPoint2<double>, QVPoint2<double>&>& polygon)
{
    if (polygon.GetSize() < 2)
        return 0;
    if (PtOnPolygon(p, polygon))
        return 1;
    // Both rays must agree: a point that grazes a vertex along one axis is
    // still judged by the other.
    return (counter_cross_Polygony(p, polygon) % 2 == 1 && counter_cross_Polygonx(p, polygon) % 2 == 1) ? 1 : 0;
}

void UnionBlock(QVRect2<double>& r, const QVRect2<double>& other)
{
    auto isEmpty = [](const QVRect2<double>& q) {
        return q.xmin == 0.0 && q.ymin == 0.0 && q.xmax == 0.0 && q.ymax == 0.0;
    };
    if (isEmpty(other))
        return;
    if (isEmpty(r))
        r = other;
    else
        r = r.UnionWith(other);
}

// ---------------------------------------------------------------- algebra and intersections

int Equation(double a, double b, double c, double& x1, double& x2)
{
    double d = b * b - 4.0 * a * c;
    if (d < 0.0)
        return 0;
    if (d < kDiscriminantZero)
    {
        x1 = x2 = -(b / (2.0 * a));
        return 1;
    }
    double s = std::sqrt(d);
    x1 = (s - b) / (2.0 * a);
    x2 = (-b - s) / (2.0 * a);
    return 2;
}

int Circle_Circle_Intersection(double x1, double y1, double r1, double x2, double y2, double r2,
                               QVPoint2<double>& p1, QVPoint2<double>& p2)
{
    if (std::fabs(x1 - x2) < g_tolerance && std::fabs(y1 - y2) < g_tolerance)
        return std::fabs(r1 - r2) < g_tolerance ? -1 : 0;

    // Radical line: 2x(x1 - x2) + 2y(y1 - y2) = k; solved for the coordinate
    // along which the centres differ more, to keep the division well away from 0.
    double k = r2 * r2 - r1 * r1 + x1 * x1 - x2 * x2 + y1 * y1 - y2 * y2;
    double u1 = 0.0, u2 = 0.0;
    if (std::fabs(x1 - x2) > std::fabs(y1 - y2))
    {
        double v = (y2 - y1) / (x1 - x2);
        double w = k / (2.0 * (x1 - x2));
        int n = Equation(v * v + 1.0, 2.0 * (v * (w - x1) - y1), y1 * y1 + (w - x1) * (w - x1) - r1 * r1, u1, u2);
        if (n >= 1)
            p1 = QVPoint2<double>(w + v * u1, u1);
        if (n == 2)
            p2 = QVPoint2<double>(w + v * u2, u2);
        return n;
    }
    double v = (x2 - x1) / (y1 - y2);
    double w = k / (2.0 * (y1 - y2));
    int n = Equation(v * v + 1.0, 2.0 * (v * (w - y1) - x1), x1 * x1 + (w - y1) * (w - y1) - r1 * r1, u1, u2);
    if (n >= 1)
        p1 = QVPoint2<double>(u1, w + v * u1);
    if (n == 2)
        p2 = QVPoint2<double>(u2, w + v * u2);
    return n;
}

int Circle_Line_Intersection(double cx, double cy, double r, double x1, double y1, double x2, double y2,
                             QVPoint2<double>& p1, QVPoint2<double>& p2)
{
    if (std::fabs(x1 - x2) < g_zero && std::fabs(y1 - y2) < g_zero)
        return 0;
    double u1 = 0.0, u2 = 0.0;
    if (std::fabs(x2 - x1) < std::fabs(y2 - y1))
    {
        double k = (x2 - x1) / (y2 - y1);
        double l = x1 - k * y1;
        int n = Equation(k * k + 1.0, 2.0 * (k * (l - cx) - cy), (l - cx) * (l - cx) + cy * cy - r * r, u1, u2);
        if (n >= 1) // with one root both points are that root
        {
            p1 = QVPoint2<double>(l + k * u1, u1);
            p2 = QVPoint2<double>(l + k * u2, u2);
        }
        return n;
    }
    double k = (y2 - y1) / (x2 - x1);
    double o = y1 - k * x1;
    int n = Equation(k * k + 1.0, 2.0 * (k * (o - cy) - cx), cx * cx + (o - cy) * (o - cy) - r * r, u1, u2);
    if (n >= 1)
    {
        p1 = QVPoint2<double>(u1, o + k * u1);
        p2 = QVPoint2<double>(u2, o + k * u2);
    }
    return n;
}

int Int(double x)
{
    // Beyond the int range (or NaN) the conversion itself would be undefined:
    // such a value saturates, as no caller can use it anyway.
    if (!(x == x))
        return 0;
    if (x >= 2147483647.0)
        return 2147483647;
    if (x <= -2147483648.0)
        return -2147483647 - 1;
    int n = static_cast<int>(x);
    double d = x - n;
    if (d >= 0.5)
        return n + 1;
    if (d <= -0.5)
        return n - 1;
    return n;
}

// ---------------------------------------------------------------- drawing on a device context

int QVDeviceInt(double v)
{
    if (!(v == v))
        return 0;
    return Int(std::max(-kQVDeviceLimit, std::min(kQVDeviceLimit, v)));
}

bool QVClipToDeviceLimit(double& x0, double& y0, double& x1, double& y1)
{
    // Liang-Barsky against the square of the limit.
    if (!(x0 == x0 && y0 == y0 && x1 == x1 && y1 == y1))
        return false;
    const double dx = x1 - x0, dy = y1 - y0;
    double t0 = 0.0, t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x0 + kQVDeviceLimit, kQVDeviceLimit - x0, y0 + kQVDeviceLimit, kQVDeviceLimit - y0};
    for (int i = 0; i < 4; ++i)
    {
        if (p[i] == 0.0)
        {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const double ox = x0, oy = y0;
    if (t1 < 1.0)
    {
        x1 = ox + t1 * dx;
        y1 = oy + t1 * dy;
    }
    if (t0 > 0.0)
    {
        x0 = ox + t0 * dx;
        y0 = oy + t0 * dy;
    }
    return true;
}

namespace
{
// A few recently used GDI objects of the drawing, replaced in turn. They are
// plain records of the layer (nothing of the toolkit), kept for the life of
// the process and reachable from here, so they need no clean-up at exit.
template <class Obj>
struct DrawingObjectCache
{
    static const int kSize = 12;
    struct Entry
    {
        UINT a = 0;
        int b = 0;
        COLORREF colour = 0;
        Obj* obj = nullptr;
    };
    Entry entries[kSize];
    int next = 0;

    template <class Make>
    Obj* Get(UINT a, int b, COLORREF colour, Make make)
    {
        for (Entry& e : entries)
            if (e.obj != nullptr && e.a == a && e.b == b && e.colour == colour)
                return e.obj;
        Entry& e = entries[next];
        next = (next + 1) % kSize;
        delete e.obj;
        e.a = a;
        e.b = b;
        e.colour = colour;
        e.obj = make();
        return e.obj;
    }
};
} // namespace

CPen* QVObjectPen(UINT style, int width, COLORREF colour)
{
    static DrawingObjectCache<CPen> pens;
    return pens.Get(style, width, colour, [&] {
        LOGBRUSH lb = {BS_SOLID, colour, 0};
        return new CPen(style, width, &lb);
    });
}

CBrush* QVObjectBrush(int hatch, COLORREF colour)
{
    static DrawingObjectCache<CBrush> brushes;
    if (hatch == kQVHollowBrush)
        colour = 0;
    return brushes.Get(0, hatch, colour, [&] {
        CBrush* b = new CBrush;
        if (hatch == kQVHollowBrush)
        {
            LOGBRUSH hollow = {BS_NULL, 0, 0};
            b->CreateBrushIndirect(&hollow);
        }
        else if (hatch < 0)
            b->CreateSolidBrush(colour);
        else
            b->CreateHatchBrush(hatch, colour);
        return b;
    });
}

// ---------------------------------------------------------------- quick-select comparisons

namespace
{
int ApplyOperator(tagQV_QS_OPERATOR op, int sign)
{
    switch (op)
    {
    case QV_QS_LESS: return sign < 0 ? 1 : 0;
    case QV_QS_LESS_EQUAL: return sign <= 0 ? 1 : 0;
    case QV_QS_GREATER: return sign > 0 ? 1 : 0;
    case QV_QS_GREATER_EQUAL: return sign >= 0 ? 1 : 0;
    case QV_QS_EQUAL: return sign == 0 ? 1 : 0;
    case QV_QS_NOT_EQUAL: return sign != 0 ? 1 : 0;
    default: return 0;
    }
}
} // namespace

int QVCompareString(tagQV_QS_OPERATOR op, const char* left, const char* right)
{
    // strcmp compares as unsigned bytes: case-sensitive, no locale.
    int c = std::strcmp(left ? left : "", right ? right : "");
    return ApplyOperator(op, c < 0 ? -1 : (c > 0 ? 1 : 0));
}

int QVCompareInt(tagQV_QS_OPERATOR op, int left, int right)
{
    return ApplyOperator(op, left < right ? -1 : (left > right ? 1 : 0));
}

int QVCompareDouble(tagQV_QS_OPERATOR op, double left, double right)
{
    switch (op)
    {
    case QV_QS_LESS: return left < right ? 1 : 0;
    case QV_QS_LESS_EQUAL: return left <= right ? 1 : 0;
    case QV_QS_GREATER: return left > right ? 1 : 0;
    case QV_QS_GREATER_EQUAL: return left >= right ? 1 : 0;
    case QV_QS_EQUAL: return std::fabs(left - right) <= g_zero ? 1 : 0;
    case QV_QS_NOT_EQUAL: return std::fabs(left - right) > g_zero ? 1 : 0;
    default: return 0;
    }
}

// ---------------------------------------------------------------- sized records

void WriteSizedStructure(CArchive& ar, BYTE* record)
{
    DWORD size = 0;
    std::memcpy(&size, record, sizeof(size));
    ar << size;
    for (DWORD i = 4; i < size; ++i)
        ar << record[i];
}

void ReadSizedStructure(CArchive& ar, BYTE* record)
{
    DWORD stored = 0;
    ar >> stored;
    DWORD own = 0;
    std::memcpy(&own, record, sizeof(own));
    // Byte by byte through the archive's own reads: a truncated archive then
    // raises the archive's end-of-file exception like any other read.
    for (DWORD i = 4; i < stored; ++i)
    {
        BYTE b = 0;
        ar >> b;
        if (i < own)
            record[i] = b; // surplus stored bytes are read and dropped
    }
}
