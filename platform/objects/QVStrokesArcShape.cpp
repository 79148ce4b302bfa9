/*
 * Draws, hit-tests and bounds circular arcs given as centre, radius and two angles in radians,
 * running counter-clockwise from start to end. The OpenGL functions approximate the curve with
 * chords, turning one radius vector by a fixed step, and need a current context with no glBegin
 * open. The GDI path converts the circle's square and the two end points to device coordinates
 * instead. The hit test and the box first normalise their own copies of the angles, then take an
 * end below the start as an arc that passes angle 0.
 */
#include "QVStrokesArcShape.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "fw_gdi.h"

namespace qv_arcshape
{

namespace
{
const double kTwoPi = 6.283185307179586;

// Sweep from start to end counter-clockwise, plus 2pi when negative.
double Sweep(double start, double end)
{
    // From 3pi/2 to pi/2 the difference is -pi, so the sweep becomes pi; equal angles give 0, not
    // a full turn.
    double s = end - start;
    if (s < 0.0)
        s += kTwoPi;
    return s;
}
} // namespace

void GLStrip(double cx, double cy, double r, double start, double end, int segments)
{
    if (segments < 1)
        segments = 1;
    const double step = Sweep(start, end) / segments;
    const double c = std::cos(step), s = std::sin(step);
    double x = r * std::cos(start), y = r * std::sin(start);
    glBegin(GL_LINE_STRIP);
    glVertex2d(cx + x, cy + y);
    for (int i = 0; i < segments; ++i)
    {
        // nx holds the new x back because the y line still needs the old one.
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        glVertex2d(cx + x, cy + y);
    }
    glEnd();
}

void GLCircle(double cx, double cy, double r, int segments, int fill)
{
    if (segments < 1)
        segments = 1;
    const double step = kTwoPi / segments;
    const double c = std::cos(step), s = std::sin(step);
    if (fill == -1)
    {
        // Both settings stay in force after the call.
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glDisable(GL_POLYGON_STIPPLE);
    }
    glBegin(fill == -1 ? GL_POLYGON : GL_LINE_LOOP);
    double x = r, y = 0.0;
    glVertex2d(cx + x, cy + y);
    for (int i = 0; i < segments; ++i)
    {
        const double nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        glVertex2d(cx + x, cy + y);
    }
    glEnd();
}

void GDIArc(const tagQVDRAWSETTING& settings, double cx, double cy, double r, double start, double end)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    double x0, y0, x1, y1, sx, sy, ex, ey;
    QVWorldToDevice(settings, QVPoint2<double>(cx - r, cy - r), &x0, &y0);
    QVWorldToDevice(settings, QVPoint2<double>(cx + r, cy + r), &x1, &y1);
    QVWorldToDevice(settings, QVPoint2<double>(cx + r * std::cos(start), cy + r * std::sin(start)), &sx, &sy);
    QVWorldToDevice(settings, QVPoint2<double>(cx + r * std::cos(end), cy + r * std::sin(end)), &ex, &ey);
    // World y points up and device y down, so y1, from the circle's top, goes in as the
    // rectangle's top.
    pDC->Arc(QVDeviceInt(x0), QVDeviceInt(y1), QVDeviceInt(x1), QVDeviceInt(y0), QVDeviceInt(sx), QVDeviceInt(sy), QVDeviceInt(ex), QVDeviceInt(ey));
}

BOOL IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p, double cx, double cy, double r,
               double start, double end)
{
    const double d = settings.SizeInfo.dPickSize;
    const double rho = std::hypot(p.x - cx, p.y - cy);
    if (std::fabs(rho - r) > d)
        return 0;
    double a = std::atan2(p.y - cy, p.x - cx);
    // atan2 returns -pi to pi; the lower half moves up to match the normalised angles.
    if (a < 0.0)
        a += kTwoPi;
    ClampAngleTo2PI(start);
    ClampAngleTo2PI(end);
    if (start <= end)
        return start <= a && a <= end ? 1 : 0;
    return a >= start || a <= end ? 1 : 0;
}

QVRect2<double> Box(double cx, double cy, double r, double start, double end)
{
    ClampAngleTo2PI(start);
    ClampAngleTo2PI(end);
    // Room for two ends, the angle 0 point and seven quarter points.
    double xs[10], ys[10];
    int n = 0;
    xs[n] = cx + r * std::cos(start), ys[n++] = cy + r * std::sin(start);
    xs[n] = cx + r * std::cos(end), ys[n++] = cy + r * std::sin(end);
    if (end < start)
    {
        end += kTwoPi;
        xs[n] = cx + r, ys[n++] = cy;
    }
    const double kHalfPi = kTwoPi / 4;
    // Seven quarters suffice, as a wrapped end stays below 4pi. From 3pi/2 to pi/2, end becomes
    // 5pi/2 and only q = 4 lies strictly inside, giving cx + r.
    for (int q = 1; q <= 7 && n < 10; ++q)
    {
        const double a = q * kHalfPi;
        if (a > start && a < end)
        {
            const int k = q % 4;
            xs[n] = k == 0 ? cx + r : (k == 2 ? cx - r : cx);
            ys[n++] = k == 1 ? cy + r : (k == 3 ? cy - r : cy);
        }
    }
    QVRect2<double> b(xs[0], ys[0], xs[0], ys[0]);
    for (int i = 1; i < n; ++i)
    {
        b.xmin = std::min(b.xmin, xs[i]);
        b.ymin = std::min(b.ymin, ys[i]);
        b.xmax = std::max(b.xmax, xs[i]);
        b.ymax = std::max(b.ymax, ys[i]);
    }
    return b;
}

} // namespace qv_arcshape
