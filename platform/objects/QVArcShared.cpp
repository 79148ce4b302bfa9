/*
 * Shared arithmetic and drawing for circles and arcs, working on values the caller passes in. On
 * the GDI side, IsHugeOnDevice tells whether a curve's device coordinates exceed the limit, and
 * DrawHugeCurve draws such a curve by clipping it to the visible box and emitting only the pieces
 * inside. On the OpenGL side, DrawCached replays an emit callback through a display list whose id
 * and valid flag live with the caller, while BeginFill opens a primitive that the caller must fill
 * and end. The remaining functions are plain geometry on angles, radii and sorted values.
 */
#include "QVArcShared.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "QVGLPolygonPatterns.h"
#include "QVDrawSetting.h"
#include "fw_gdi.h"

#include <vector>

namespace qvarc
{

namespace
{
const double kTwoPi = 6.283185307179586;

// Callers pass a literal 0: this int overload matches it exactly and wins when the container has
// GetSize(). Otherwise it drops out of overload resolution and the long overload below uses
// size().
template <class Seq>
auto SizeOf(const Seq& s, int) -> decltype((int)s.GetSize())
{
    return (int)s.GetSize();
}
template <class Seq>
auto SizeOf(const Seq& s, long) -> decltype((int)s.size())
{
    return (int)s.size();
}
} // namespace

// ---------------------------------------------------------------- curves too large for the device

namespace
{
struct DevicePoint
{
    double x, y;
};

// The curve on the device: point(t) = c + u cos t + v sin t (an affine image
// of the circle, whatever the view's axes).
struct DeviceCurve
{
    // u and v run from the centre to the images of the points at angles 0 and pi/2; they need be
    // neither perpendicular nor of equal length.
    DevicePoint c, u, v;
    DevicePoint At(double t) const
    {
        const double ct = std::cos(t), st = std::sin(t);
        return DevicePoint{c.x + u.x * ct + v.x * st, c.y + u.y * ct + v.y * st};
    }
    // Inside the image of the disk.
    bool Inside(const DevicePoint& p) const
    {
        // Solve p - c = u a + v b; inside when a^2 + b^2 <= 1.
        const double det = u.x * v.y - u.y * v.x;
        // With u and v parallel the disk collapses to a line or a point, so nothing is inside and
        // the divisions below are avoided.
        if (det == 0.0)
            return false;
        const double dx = p.x - c.x, dy = p.y - c.y;
        const double a = (dx * v.y - dy * v.x) / det, b = (u.x * dy - u.y * dx) / det;
        return a * a + b * b <= 1.0;
    }
};

struct ClipBox
{
    double x0, y0, x1, y1;
    bool Contains(const DevicePoint& p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

DeviceCurve CurveOnDevice(const tagQVDRAWSETTING& settings, const QVPoint2<double>& centre, double radius)
{
    // Three mapped points fix an affine image. With a view scale of 2, y flipped, radius 10 and
    // the centre landing on (100, 100), u is (20, 0) and v is (0, -20), so At(pi/2) gives (100,
    // 80).
    DeviceCurve d;
    double ux, uy, vx, vy;
    QVWorldToDevice(settings, centre, &d.c.x, &d.c.y);
    QVWorldToDevice(settings, QVPoint2<double>(centre.x + radius, centre.y), &ux, &uy);
    QVWorldToDevice(settings, QVPoint2<double>(centre.x, centre.y + radius), &vx, &vy);
    d.u = DevicePoint{ux - d.c.x, uy - d.c.y};
    d.v = DevicePoint{vx - d.c.x, vy - d.c.y};
    return d;
}

// The image with a margin for wide pens; without one, a generous screen.
ClipBox VisibleBox(const tagQVDRAWSETTING& settings)
{
    double w = 4096, h = 4096;
    if (settings.pDC != NULL && settings.pDC->GetImage() != NULL)
    {
        w = settings.pDC->GetImage()->Width();
        h = settings.pDC->GetImage()->Height();
    }
    const double m = 64;
    return ClipBox{-m, -m, w + m, h + m};
}

// Parameters in [start, start + span] where the curve crosses an edge line of the box.
void Crossings(const DeviceCurve& d, const ClipBox& box, double start, double span, std::vector<double>& ts)
{
    // a cos t + b sin t = k  ->  t = phi +- acos(k / r).
    auto solve = [&](double a, double b, double k) {
        // The sum equals r cos(t - phi), so a line farther than r from the centre is not reached.
        // For a = 100, b = 0, k = 50, phi is 0 and delta pi/3, giving t = +-pi/3.
        const double r = std::hypot(a, b);
        if (r == 0.0 || std::fabs(k) > r)
            return;
        const double phi = std::atan2(b, a), delta = std::acos(k / r);
        for (double t : {phi + delta, phi - delta})
        {
            // fmod keeps the sign of its dividend, hence the added turn: start 3 and t 1 give -2,
            // then about 4.28, which counts only if the span is longer.
            double rel = std::fmod(t - start, kTwoPi);
            if (rel < 0)
                rel += kTwoPi;
            if (rel < span)
                ts.push_back(start + rel);
        }
    };
    // These are whole edge lines, not edge segments, so some crossings lie outside the box; they
    // merely split an interval further.
    solve(d.u.x, d.v.x, box.x0 - d.c.x);
    solve(d.u.x, d.v.x, box.x1 - d.c.x);
    solve(d.u.y, d.v.y, box.y0 - d.c.y);
    solve(d.u.y, d.v.y, box.y1 - d.c.y);
}

POINT ToPoint(const DevicePoint& p) { return POINT{QVDeviceInt(p.x), QVDeviceInt(p.y)}; }
} // namespace

bool IsHugeOnDevice(const tagQVDRAWSETTING& settings, const QVPoint2<double>& centre, double radius)
{
    const DeviceCurve d = CurveOnDevice(settings, centre, radius);
    // Sine and cosine never exceed 1 in size, so ext bounds the curve's reach from its centre on
    // both axes. It may overestimate, which is the cautious direction.
    const double ext = std::fabs(d.u.x) + std::fabs(d.v.x) + std::fabs(d.u.y) + std::fabs(d.v.y);
    const double far = std::max(std::fabs(d.c.x), std::fabs(d.c.y)) + ext;
    return !(far <= kHugeDevice); // NaN too
}

void DrawHugeCurve(const tagQVDRAWSETTING& settings, const QVPoint2<double>& centre, double radius, double start,
                   double span, bool fill)
{
    CDC* pDC = settings.pDC;
    const DeviceCurve d = CurveOnDevice(settings, centre, radius);
    const ClipBox box = VisibleBox(settings);
    if (pDC == NULL || !(std::isfinite(d.c.x) && std::isfinite(d.c.y) && std::isfinite(d.u.x) &&
                         std::isfinite(d.u.y) && std::isfinite(d.v.x) && std::isfinite(d.v.y) && span > 0.0))
        return;
    // Limiting the span to one turn avoids retracing the curve and lets the fill below recognise a
    // full disk, which has no chord.
    span = std::min(span, kTwoPi);

    // The visible pieces: between consecutive crossings, where the middle lies in the box.
    std::vector<double> ts{start, start + span};
    Crossings(d, box, start, span, ts);
    // Between neighbouring sorted crossings the curve cannot change sides of an edge line, so
    // testing the middle decides for the whole interval. Duplicates, as from a tangent edge, give
    // empty intervals that the loop skips.
    std::sort(ts.begin(), ts.end());
    const double pixels = std::max(std::hypot(d.u.x, d.u.y), std::hypot(d.v.x, d.v.y));
    // A chord of angle dt strays r dt^2 / 8 from the curve: a quarter pixel at most.
    const double dt = std::sqrt(2.0 / std::max(pixels, 1.0));
    const int kMaxSamples = 20000;
    std::vector<std::vector<POINT>> pieces;
    std::vector<DevicePoint> region;
    for (size_t i = 0; i + 1 < ts.size(); ++i)
    {
        const double a = ts[i], b = ts[i + 1];
        if (!(b > a) || !box.Contains(d.At((a + b) / 2)))
            continue;
        // The minimum is taken as a double before the cast, so an enormous count cannot overflow
        // int.
        const int n = (int)std::min<double>(kMaxSamples, std::ceil((b - a) / dt)) + 1;
        std::vector<POINT> piece;
        for (int k = 0; k <= n; ++k)
        {
            const DevicePoint p = d.At(a + (b - a) * k / n);
            piece.push_back(ToPoint(p));
            region.push_back(p);
        }
        pieces.push_back(piece);
    }

    if (fill)
    {
        // The visible filled part is convex (disk, or chord's segment, cut by
        // the box): its corners are the curve's samples, the box corners
        // inside it and the visible part of the chord, in angular order.
        const bool chord = span < kTwoPi;
        const DevicePoint s = d.At(start), e = d.At(start + span), m = d.At(start + span / 2);
        // The sign tells the side of the chord. Comparing it with the arc's own middle point keeps
        // the test right for mirrored views and for arcs longer than half a turn.
        auto side = [&](const DevicePoint& p) { return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x); };
        const double arcSide = side(m);
        auto inRegion = [&](const DevicePoint& p) {
            return d.Inside(p) && (!chord || side(p) * arcSide >= 0.0);
        };
        // Without these corners the polygon would cut across the box's corners. When the box lies
        // wholly inside the disk there are no curve samples, and the four corners alone form the
        // polygon.
        for (const DevicePoint& corner : {DevicePoint{box.x0, box.y0}, DevicePoint{box.x1, box.y0},
                                          DevicePoint{box.x1, box.y1}, DevicePoint{box.x0, box.y1}})
            if (inRegion(corner))
                region.push_back(corner);
        if (chord)
        {
            double x0 = s.x, y0 = s.y, x1 = e.x, y1 = e.y;
            // Cut the chord to the box (the box lies well inside the device range).
            const double dx = x1 - x0, dy = y1 - y0;
            // t0 and t1 bound the visible part of the chord; negative pp entries raise t0,
            // positive ones lower t1. A chord from x = -1000 to 1000 in a box from -64 to 864 gets
            // t0 = 936/2000 = 0.468 and t1 = 1864/2000 = 0.932.
            double t0 = 0.0, t1 = 1.0;
            const double pp[4] = {-dx, dx, -dy, dy};
            const double qq[4] = {x0 - box.x0, box.x1 - x0, y0 - box.y0, box.y1 - y0};
            bool visible = true;
            for (int i = 0; i < 4 && visible; ++i)
            {
                // The chord runs parallel to this edge, so it is either wholly on the inner side
                // or wholly outside, and no division is possible.
                if (pp[i] == 0.0)
                    visible = qq[i] >= 0.0;
                else if (pp[i] < 0.0)
                    t0 = std::max(t0, qq[i] / pp[i]);
                else
                    t1 = std::min(t1, qq[i] / pp[i]);
                visible = visible && t0 <= t1;
            }
            if (visible)
            {
                region.push_back(DevicePoint{x0 + t0 * dx, y0 + t0 * dy});
                region.push_back(DevicePoint{x0 + t1 * dx, y0 + t1 * dy});
                // The chord is outlined only for a filled figure; an unfilled arc stays open.
                pieces.push_back({ToPoint(region[region.size() - 2]), ToPoint(region.back())});
            }
        }
        if (region.size() >= 3)
        {
            // The mean of points on a convex outline lies inside it, so sorting by angle around it
            // restores their order along the outline. This would fail for a region that is not
            // convex.
            DevicePoint mid{0, 0};
            for (const DevicePoint& p : region)
                mid.x += p.x / region.size(), mid.y += p.y / region.size();
            std::sort(region.begin(), region.end(), [&](const DevicePoint& a, const DevicePoint& b) {
                return std::atan2(a.y - mid.y, a.x - mid.x) < std::atan2(b.y - mid.y, b.x - mid.x);
            });
            std::vector<POINT> polygon;
            for (const DevicePoint& p : region)
                polygon.push_back(ToPoint(p));
            // The polygon also has edges along the box, which are not part of the figure, so it is
            // filled without a pen. The real outline follows with the restored pen, after the fill
            // so that it is not covered.
            CPen* oldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
            pDC->Polygon(polygon.data(), (int)polygon.size());
            pDC->SelectObject(oldPen);
        }
    }
    for (const std::vector<POINT>& piece : pieces)
        pDC->Polyline(piece.data(), (int)piece.size());
}

int DrawnSegments(int stored)
{
    // Zero, negative counts and counts above 65536 fall back to 64.
    return stored >= 1 && stored <= 65536 ? stored : 64;
}

// Returns a pointer into the shared pattern table, not a copy, or NULL for an index out of range;
// BeginFill then fills solid.
const unsigned char* FillStipple(int k)
{
    const CQVGLPolygonPatterns* table = CQVDrwGeneral::GetGLPolygonPattern();
    if (table == NULL || k < 0 || k >= SizeOf(table->GetPatterns(), 0))
        return NULL;
    // The record is its 32-byte name followed by the 128-byte mask.
    return reinterpret_cast<const unsigned char*>(&table->GetPattern(k)) + 32;
}

void BeginFill(int fill, unsigned outline)
{
    // State has to be set before glBegin, as GL rejects these calls between glBegin and glEnd. A
    // fill of 3 uses pattern 3, -1 is solid, and -2 or lower opens the outline primitive instead.
    if (fill >= -1)
    {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        const unsigned char* stipple = fill >= 0 ? FillStipple(fill) : NULL;
        if (stipple != NULL)
        {
            glEnable(GL_POLYGON_STIPPLE);
            glPolygonStipple(stipple);
        }
        else
            glDisable(GL_POLYGON_STIPPLE);
        glBegin(GL_POLYGON);
    }
    else
        glBegin(outline);
}

void DrawCached(int& listId, int& listValid, void (*emit)(const void*), const void* object)
{
    glPushAttrib(GL_CURRENT_BIT | GL_ENABLE_BIT | GL_LINE_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT);
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    // GL does not allow a list to be started while another is being compiled, so the figure is
    // emitted straight into the outer list. That list then does not depend on this object's own
    // list id.
    if (compiling != 0)
        emit(object);
    else
    {
        if (!listValid || listId == 0 || !glIsList((GLuint)listId))
        {
            // The old name is released before listId is overwritten, or its list would leak. The
            // caller has to clear listValid when the object changes, otherwise the old picture is
            // replayed.
            ReleaseList(listId, listValid);
            listId = (int)glGenLists(1);
            if (listId != 0)
            {
                glNewList((GLuint)listId, GL_COMPILE);
                emit(object);
                glEndList();
                listValid = 1;
            }
        }
        if (listId != 0)
            glCallList((GLuint)listId);
        else
            emit(object); // no name to be had: draw without a cache
    }
    glPopAttrib();
}

void ReleaseList(int& listId, int& listValid)
{
    // A name exists only once a context made it; the context then stays
    // current for the life of the process.
    if (listId != 0 && glIsList((GLuint)listId))
        glDeleteLists((GLuint)listId, 1);
    // Clearing both values makes a second call harmless and forces DrawCached to rebuild.
    listId = 0;
    listValid = 0;
}

int PenWidth(float thickness)
{
    // The negated test also sends NaN to 0, which GDI draws one pixel wide. Fractions are cut off,
    // so 2.9 becomes 2.
    if (!(thickness > 0.0f))
        return 0;
    if (thickness >= 32767.0f)
        return 32767;
    return static_cast<int>(thickness);
}

double Distance(const QVPoint2<double>& centre, double radius, const QVPoint2<double>& p)
{
    // Measured to the full circle, without regard to an arc's ends; at the centre the result is
    // the radius.
    return std::fabs(std::hypot(p.x - centre.x, p.y - centre.y) - radius);
}

bool OffsetRadius(const QVPoint2<double>& centre, double radius, double distance, const QVPoint2<double>& side,
                  double* result)
{
    // A distance of -1 means the new circle passes through side. Otherwise side picks the
    // direction: radius 10 and distance 3 give 13 outside, 7 inside or on the circle. Distance 12
    // inside gives -2, so the call fails and leaves *result untouched.
    const double rho = std::hypot(side.x - centre.x, side.y - centre.y);
    double r;
    if (distance == -1.0)
        r = rho;
    else
        r = rho > radius ? radius + distance : radius - distance;
    if (r < 0.0)
        return false;
    *result = r;
    return true;
}

QVPoint2<double> MirrorPoint(const QVPoint2<double>& x, const QVPoint2<double>& p, const QVPoint2<double>& q)
{
    // In polar form about p, reflection turns theta into 2 phi - theta. With p = (0, 0), q = (1,
    // 1) and x = (2, 0), theta is 0 and phi pi/4, giving (0, 2).
    const double rho = std::hypot(x.x - p.x, x.y - p.y);
    const double theta = std::atan2(x.y - p.y, x.x - p.x);
    const double phi = std::atan2(q.y - p.y, q.x - p.x);
    return QVPoint2<double>(p.x + rho * std::cos(2 * phi - theta), p.y + rho * std::sin(2 * phi - theta));
}

double AngleAbout(const QVPoint2<double>& centre, const QVPoint2<double>& p)
{
    double a = std::atan2(p.y - centre.y, p.x - centre.x);
    if (a < 0.0)
        a += kTwoPi;
    // Adding a turn to a tiny negative angle can round to exactly 2pi; this step keeps the result
    // in [0, 2pi).
    if (a >= kTwoPi)
        a -= kTwoPi;
    return a;
}

void SortAndMerge(double* values, int& n, double tolerance)
{
    // Each value is compared with the last one kept, not with its neighbour: 0, 0.08, 0.16 at
    // tolerance 0.1 become 0, 0.16. On return n is the new count, and entries past it are
    // leftovers.
    std::sort(values, values + n);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (kept == 0 || values[i] - values[kept - 1] > tolerance)
            values[kept++] = values[i];
    n = kept;
}

} // namespace qvarc
