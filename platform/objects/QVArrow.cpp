/*
 * Builds an arrow as a shaft or a right half circle plus a three-cornered head, and offers it to
 * OpenGL, to a list of drawing objects, to GDI and to the hit test. LineArrowCoord and
 * ArcArrowCoord compute the head's corners for all of these routes, so a change there moves the
 * drawn, emitted and hit-tested head together. Draw and GDI_Draw first ask HeadFits, then branch
 * on m_iKind. Geometry is kept in world units, and only the GDI routes convert it to device
 * pixels.
 */
#include "QVArrow.h"

#include <GL/gl.h>

#include <cmath>

#include "fw_gdi.h"
#include "QVArc.h"
#include "QVLine.h"
#include "QVPolyLine.h"
#include "QVStrokesArcShape.h"

namespace
{
const double kPi = 3.141592653589793;

double Dist(const QVPoint2<double>& a, const QVPoint2<double>& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The head as a closed polyline filled solid, thickness 1.
CQVPolyLine* HeadPolyLine(const double xs[3], const double ys[3])
{
    // Ownership of the new head passes to the caller, and both callers append it to the list at
    // once.
    CQVPolyLine* head = new CQVPolyLine;
    for (int i = 0; i < 3; ++i)
        head->AddPoint(QVPoint2<double>(xs[i], ys[i]));
    head->SetClosed(1);
    head->SetFillMode(QV_FILL_SOLID);
    head->SetThickness(1.0f);
    return head;
}

void GLHead(const double xs[3], const double ys[3])
{
    // Both settings are forced because the surrounding state may be outline or stippled. Callers
    // must bracket this with glPushAttrib including GL_POLYGON_BIT, or the change leaks into later
    // objects.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_STIPPLE);
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < 3; ++i)
        glVertex2d(xs[i], ys[i]);
    glEnd();
}

void GDIHead(const tagQVDRAWSETTING& settings, const double xs[3], const double ys[3])
{
    // Each corner is converted separately, and Polygon joins the last to the first and fills with
    // the brush selected in the DC.
    POINT pts[3];
    for (int i = 0; i < 3; ++i)
    {
        double x, y;
        QVWorldToDevice(settings, QVPoint2<double>(xs[i], ys[i]), &x, &y);
        pts[i] = POINT{QVDeviceInt(x), QVDeviceInt(y)};
    }
    settings.pDC->Polygon(pts, 3);
}
} // namespace

CQVArrow::CQVArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip, double headLength, double headWidth)
    : m_iKind(0), m_iDirection(0), m_ptA(tail), m_ptB(tip), m_dHeadLength(headLength), m_dHeadWidth(headWidth),
      m_dRadius(0.0)
{
    // The automatic head replaces the given width too: an arrow 100 long gets length 25 and width
    // 6.25. With tail and tip equal the length stays 0, and HeadFits then refuses to draw it.
    if (std::fabs(m_dHeadLength) <= g_zero)
    {
        m_dHeadLength = Dist(tail, tip) / 4;
        m_dHeadWidth = m_dHeadLength / 4;
    }
}

// The tip sits on the circle straight below or above the centre: centre (0, 0), radius 10 and
// direction 0 give (0, -10). No automatic head is made here, so the given length and width stand
// as passed.
CQVArrow::CQVArrow(const QVPoint2<double>& centre, double radius, int direction, double headLength,
                   double headWidth)
    : m_iKind(1), m_iDirection(direction), m_ptA(centre),
      m_ptB(centre.x, direction == 0 ? centre.y - radius : centre.y + radius), m_dHeadLength(headLength),
      m_dHeadWidth(headWidth), m_dRadius(radius)
{
}

CQVArrow::CQVArrow(const CQVArrow& other) = default;
CQVArrow& CQVArrow::operator=(const CQVArrow& other) = default;
CQVArrow::~CQVArrow() = default;

// The comparison is strict, so a head exactly as long as the shaft, or as the radius of an arc, is
// not drawn.
BOOL CQVArrow::HeadFits() const
{
    if (m_iKind == 0)
        return m_dHeadLength < Dist(m_ptA, m_ptB) ? 1 : 0;
    return m_dHeadLength < m_dRadius ? 1 : 0;
}

// Each barb lies L back from the tip along the axis and W to one side of it, so the base is 2W
// wide. Tail (0, 0), tip (10, 0), L = 4 and W = 1 give barbs (6, 1) and (6, -1).
void CQVArrow::LineArrowCoord(double xs[3], double ys[3]) const
{
    const double theta = std::atan2(m_ptB.y - m_ptA.y, m_ptB.x - m_ptA.x);
    const double ux = std::cos(theta), uy = std::sin(theta);
    const double nx = -uy, ny = ux;
    const double L = m_dHeadLength, W = m_dHeadWidth;
    xs[0] = m_ptB.x, ys[0] = m_ptB.y;
    xs[1] = m_ptB.x - L * ux + W * nx, ys[1] = m_ptB.y - L * uy + W * ny;
    xs[2] = m_ptB.x - L * ux - W * nx, ys[2] = m_ptB.y - L * uy - W * ny;
}

// Both rear corners lie to the right of the tip, where the half circle runs, and sign turns them
// towards the centre's height. Centre (0, 0), radius 10, direction 0, L = 5 and W = 2 give tip (0,
// -10) and corners (4, -7.6) and (4.5, -9.6).
void CQVArrow::ArcArrowCoord(double xs[3], double ys[3]) const
{
    const double sign = m_iDirection == 0 ? 1.0 : -1.0;
    const double L = m_dHeadLength, W = m_dHeadWidth;
    xs[0] = m_ptB.x, ys[0] = m_ptB.y;
    xs[1] = m_ptB.x + 0.8 * L, ys[1] = m_ptB.y + sign * 1.2 * W;
    xs[2] = m_ptB.x + 0.9 * L, ys[2] = m_ptB.y + sign * 0.2 * W;
}

// ---------------------------------------------------------------- drawing

void CQVArrow::Draw(CQVDrwList* list)
{
    if (!HeadFits())
        return;
    if (m_iKind == 0)
        DrawLineArrow(list);
    else
        DrawArcArrow(list);
}

void CQVArrow::DrawLineArrow(CQVDrwList* list)
{
    double xs[3], ys[3];
    LineArrowCoord(xs, ys);
    if (list != NULL)
    {
        // Shaft and head go in as two separate objects, shaft first, and no OpenGL call is made on
        // this path.
        CQVLine* shaft = new CQVLine;
        shaft->FromPoint(m_ptA.x, m_ptA.y);
        shaft->ToPoint(m_ptB.x, m_ptB.y);
        shaft->SetThickness(1.0f);
        list->AddTail(shaft);
        list->AddTail(HeadPolyLine(xs, ys));
        return;
    }
    // The owner's width, stipple and fill state stay as they were.
    glPushAttrib(GL_LINE_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
    glLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
    glBegin(GL_LINES);
    glVertex2d(m_ptA.x, m_ptA.y);
    glVertex2d(m_ptB.x, m_ptB.y);
    glEnd();
    GLHead(xs, ys);
    glPopAttrib();
}

void CQVArrow::DrawArcArrow(CQVDrwList* list)
{
    double xs[3], ys[3];
    ArcArrowCoord(xs, ys);
    if (list != NULL)
    {
        CQVArc* half = new CQVArc;
        half->SetCenter(m_ptA);
        half->SetRadius(m_dRadius);
        // From -pi/2 to pi/2 the arc passes angle 0, which gives the right half. The OpenGL path
        // below uses the same angles.
        half->SetStartAngle(-kPi / 2);
        half->SetEndAngle(kPi / 2);
        half->SetThickness(1.0f);
        list->AddTail(half);
        list->AddTail(HeadPolyLine(xs, ys));
        return;
    }
    glPushAttrib(GL_LINE_BIT | GL_POLYGON_BIT | GL_ENABLE_BIT);
    glLineWidth(1.0f);
    glDisable(GL_LINE_STIPPLE);
    qv_arcshape::GLStrip(m_ptA.x, m_ptA.y, m_dRadius, -kPi / 2, kPi / 2, 16);
    GLHead(xs, ys);
    glPopAttrib();
}

void CQVArrow::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    if (settings.pDC == NULL || !HeadFits())
        return;
    if (m_iKind == 0)
        GDI_DrawLineArrow(settings);
    else
        GDI_DrawArcArrow(settings);
}

void CQVArrow::GDI_DrawLineArrow(const tagQVDRAWSETTING& settings)
{
    double xs[3], ys[3];
    LineArrowCoord(xs, ys);
    double tx, ty, hx, hy;
    QVWorldToDevice(settings, m_ptA, &tx, &ty);
    QVWorldToDevice(settings, m_ptB, &hx, &hy);
    settings.pDC->MoveTo(QVDeviceInt(tx), QVDeviceInt(ty));
    settings.pDC->LineTo(QVDeviceInt(hx), QVDeviceInt(hy));
    GDIHead(settings, xs, ys);
}

void CQVArrow::GDI_DrawArcArrow(const tagQVDRAWSETTING& settings)
{
    double xs[3], ys[3];
    ArcArrowCoord(xs, ys);
    const double r = m_dRadius;
    double x0, y0, x1, y1;
    // GDI takes the circle as its bounding rectangle, so the world corners (x - r, y + r) and (x +
    // r, y - r) become its upper left and lower right.
    QVWorldToDevice(settings, QVPoint2<double>(m_ptA.x - r, m_ptA.y + r), &x0, &y0);
    QVWorldToDevice(settings, QVPoint2<double>(m_ptA.x + r, m_ptA.y - r), &x1, &y1);
    const int left = QVDeviceInt(x0), top = QVDeviceInt(y0), right = QVDeviceInt(x1), bottom = QVDeviceInt(y1);
    // Start and end share the middle column. Arc runs counter-clockwise by default, so swapping
    // the two points would draw the left half.
    const int u = (left + right) / 2;
    // The right half, from its bottom up to its top.
    settings.pDC->Arc(left, top, right, bottom, u, bottom, u, top);
    GDIHead(settings, xs, ys);
}

// ---------------------------------------------------------------- hit test

BOOL CQVArrow::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_iKind == 0 ? IsPointOn_LineArrow(settings, p) : IsPointOn_ArcArrow(settings, p);
}

BOOL CQVArrow::IsPointOn_LineArrow(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // A temporary line lends its own hit test to the shaft; the head's triangle is tried only when
    // the shaft is missed.
    CQVLine shaft;
    shaft.FromPoint(m_ptA);
    shaft.ToPoint(m_ptB);
    if (shaft.IsPointOn(settings, p))
        return 1;
    double xs[3], ys[3];
    LineArrowCoord(xs, ys);
    return PtInTriangle(p, QVPoint2<double>(xs[0], ys[0]), QVPoint2<double>(xs[1], ys[1]),
                        QVPoint2<double>(xs[2], ys[2]))
               ? 1
               : 0;
}

// The start angle 3pi/2 is the same ray as the -pi/2 used for drawing, so the tested half is the
// drawn one.
BOOL CQVArrow::IsPointOn_ArcArrow(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // The right half, passing angle 0.
    if (qv_arcshape::IsPointOn(settings, p, m_ptA.x, m_ptA.y, m_dRadius, 3 * kPi / 2, kPi / 2))
        return 1;
    double xs[3], ys[3];
    ArcArrowCoord(xs, ys);
    return PtInTriangle(p, QVPoint2<double>(xs[0], ys[0]), QVPoint2<double>(xs[1], ys[1]),
                        QVPoint2<double>(xs[2], ys[2]))
               ? 1
               : 0;
}
