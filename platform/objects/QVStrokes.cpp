/*
 * Keeps an ordered list of simple shapes (line, polyline, arc, straight arrow, arc arrow) and
 * draws, hit-tests, measures, copies and archives them as one. The list makes and owns its strokes
 * and passes each call on to them through the virtual methods of their common base. Drawing takes
 * two paths: OpenGL receives the stored coordinates as they are, while GDI first has them turned
 * into device pixels. Arcs and arrows hand the geometry to shared helpers, so those strokes hold
 * little more than their parameters. A list is filled by the Add methods, by copying, or by
 * loading, which replaces what it held.
 */
#include "QVStrokes.h"

#include <GL/gl.h>

#include <algorithm>

#include "fw_gdi.h"
#include "QVArrow.h"
#include "QVLine.h"
#include "QVStrokesArcShape.h"
#include "QVOwnedRead.h"

// The archive stores each class under its name, so renaming one of these, even to mend the
// spelling, makes existing data unreadable. The second argument matters too: a stroke class must
// name CQVStroke as its base to pass the class check when a list is loaded.
IMPLEMENT_SERIAL(CQVStroke, CObject, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokeLine, CQVStroke, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokeContinousLine, CQVStroke, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokeArc, CQVStroke, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokeLineArrow, CQVStroke, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokeArcArrow, CQVStroke, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVStrokes, CObject, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

namespace
{
using P2 = QVPoint2<double>;

// Shared by the line and the polyline, so that equal world points land on the same pixel in both.
void ToDevice(const tagQVDRAWSETTING& settings, const P2& p, int& x, int& y)
{
    double dx, dy;
    QVWorldToDevice(settings, p, &dx, &dy);
    x = QVDeviceInt(dx);
    y = QVDeviceInt(dy);
}

// Borrows the hit test of a temporary CQVLine, so a segment of a stroke is picked by the same rule
// as a line object of the drawing.
BOOL SegmentHit(const tagQVDRAWSETTING& settings, const P2& a, const P2& b, const P2& p)
{
    CQVLine line;
    line.FromPoint(a);
    line.ToPoint(b);
    return line.IsPointOn(settings, p);
}

// Sorts the coordinates, so the ends may come in either order: (5,1) and (2,4) give xmin 2, ymin
// 1, xmax 5, ymax 4. Equal points give a box of no size, which the polyline uses for a single
// vertex.
QVRect2<double> Extent(const P2& a, const P2& b)
{
    return QVRect2<double>(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
}
} // namespace

// ---------------------------------------------------------------- the base stroke

CQVStroke::CQVStroke() {}
CQVStroke::~CQVStroke() = default;
// The derived strokes don't call this from their own Serialize. A field added to the base would
// therefore not be saved until each of them does.
void CQVStroke::Serialize(CArchive& ar) { CObject::Serialize(ar); }
void CQVStroke::AssertValid() const {}
void CQVStroke::Dump(CDumpContext&) const {}
// Every derived stroke has to override this: CQVStrokes copies through it, and a class that forgot
// would turn into an empty base stroke in the copy.
CQVStroke* CQVStroke::Copy() const { return new CQVStroke; }
void CQVStroke::Draw() {}
void CQVStroke::GDI_Draw(const tagQVDRAWSETTING&) {}
BOOL CQVStroke::IsPointOn(const tagQVDRAWSETTING&, const QVPoint2<double>&) { return 0; }
// Leaves the caller's box as it was, so the caller must have set it beforehand.
void CQVStroke::GetBoundingBox(QVRect2<double>*) {}

// ---------------------------------------------------------------- line

CQVStrokeLine::CQVStrokeLine() {}
CQVStrokeLine::CQVStrokeLine(const QVPoint2<double>& from, const QVPoint2<double>& to) : m_ptFrom(from), m_ptTo(to)
{
}

// Reading has to follow the order of writing exactly, here and in the other strokes, because the
// values carry no tags.
void CQVStrokeLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_ptFrom << m_ptTo;
    else
        ar >> m_ptFrom >> m_ptTo;
}

CQVStroke* CQVStrokeLine::Copy() const { return new CQVStrokeLine(m_ptFrom, m_ptTo); }

// Sends only vertices: colour and line width are whatever the current OpenGL state holds. It must
// not be called between another glBegin and glEnd.
void CQVStrokeLine::Draw()
{
    glBegin(GL_LINES);
    glVertex2d(m_ptFrom.x, m_ptFrom.y);
    glVertex2d(m_ptTo.x, m_ptTo.y);
    glEnd();
}

void CQVStrokeLine::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    if (settings.pDC == NULL)
        return;
    int x0, y0, x1, y1;
    ToDevice(settings, m_ptFrom, x0, y0);
    ToDevice(settings, m_ptTo, x1, y1);
    settings.pDC->MoveTo(x0, y0);
    // GDI leaves out the last pixel of a LineTo, so the pixel at m_ptTo itself is not painted.
    settings.pDC->LineTo(x1, y1);
}

BOOL CQVStrokeLine::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return SegmentHit(settings, m_ptFrom, m_ptTo, p);
}

void CQVStrokeLine::GetBoundingBox(QVRect2<double>* box)
{
    if (box != NULL)
        *box = Extent(m_ptFrom, m_ptTo);
}

// ---------------------------------------------------------------- continuous line

CQVStrokeContinousLine::CQVStrokeContinousLine() {}

// Copies the points, so the caller keeps its array. A null array or a count of zero or less gives
// a stroke without points.
CQVStrokeContinousLine::CQVStrokeContinousLine(int count, const QVPoint2<double>* points)
{
    for (int i = 0; points != NULL && i < count; ++i)
    {
        P2 p = points[i];
        m_Points.Add(p);
    }
}

void CQVStrokeContinousLine::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD)m_Points.GetSize());
        for (int i = 0; i < m_Points.GetSize(); ++i)
            ar << m_Points[i];
        return;
    }
    const DWORD n = ar.ReadCount();
    // Loading replaces the points; without this they would be appended to the old ones.
    m_Points.RemoveAll();
    // Grown as the points arrive: a damaged count ends at the archive's end.
    for (DWORD i = 0; i < n; ++i)
    {
        P2 p;
        ar >> p;
        m_Points.Add(p);
    }
}

CQVStroke* CQVStrokeContinousLine::Copy() const
{
    return new CQVStrokeContinousLine(m_Points.GetSize(), m_Points.GetData());
}

void CQVStrokeContinousLine::Draw()
{
    // From here on m_Points[0] and later vertices are read only when they exist; a single point
    // passes but makes a strip without a segment.
    if (m_Points.GetSize() == 0)
        return;
    glBegin(GL_LINE_STRIP);
    for (int i = 0; i < m_Points.GetSize(); ++i)
        glVertex2d(m_Points[i].x, m_Points[i].y);
    glEnd();
}

void CQVStrokeContinousLine::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    if (settings.pDC == NULL || m_Points.GetSize() == 0)
        return;
    int x, y;
    ToDevice(settings, m_Points[0], x, y);
    settings.pDC->MoveTo(x, y);
    // Starts at 1 because MoveTo has already used point 0. Each LineTo continues from the current
    // position, so the pixel one segment leaves out is painted as the start of the next.
    for (int i = 1; i < m_Points.GetSize(); ++i)
    {
        ToDevice(settings, m_Points[i], x, y);
        settings.pDC->LineTo(x, y);
    }
}

BOOL CQVStrokeContinousLine::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // Tests neighbouring pairs: four points give 0-1, 1-2 and 2-3, and the last is not joined to
    // the first. With no point or one point the loop never runs and the answer is 0.
    for (int i = 0; i + 1 < m_Points.GetSize(); ++i)
        if (SegmentHit(settings, m_Points[i], m_Points[i + 1], p))
            return 1;
    return 0;
}

void CQVStrokeContinousLine::GetBoundingBox(QVRect2<double>* box)
{
    if (box == NULL)
        return;
    *box = QVRect2<double>();
    // A stroke without points reports the default rectangle.
    if (m_Points.GetSize() == 0)
        return;
    *box = Extent(m_Points[0], m_Points[0]);
    // The box was begun at the first point rather than at the default rectangle, whose own values
    // would otherwise be joined in.
    for (int i = 1; i < m_Points.GetSize(); ++i)
        *box = box->UnionWith(Extent(m_Points[i], m_Points[i]));
}

// ---------------------------------------------------------------- arc

CQVStrokeArc::CQVStrokeArc() : m_dRadius(0.0), m_dStartAngle(0.0), m_dEndAngle(0.0) {}

CQVStrokeArc::CQVStrokeArc(const QVPoint2<double>& centre, double radius, double start, double end)
    : m_ptCenter(centre), m_dRadius(radius), m_dStartAngle(start), m_dEndAngle(end)
{
}

void CQVStrokeArc::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_ptCenter << m_dRadius << m_dStartAngle << m_dEndAngle;
    else
        ar >> m_ptCenter >> m_dRadius >> m_dStartAngle >> m_dEndAngle;
}

CQVStroke* CQVStrokeArc::Copy() const
{
    return new CQVStrokeArc(m_ptCenter, m_dRadius, m_dStartAngle, m_dEndAngle);
}

// Drawing, hit test and box all pass the same centre, radius and angles to qv_arcshape, so a
// change in the meaning of an angle has to be made there for all of them.
void CQVStrokeArc::Draw()
{
    qv_arcshape::GLStrip(m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dStartAngle, m_dEndAngle, 16);
}

void CQVStrokeArc::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    qv_arcshape::GDIArc(settings, m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dStartAngle, m_dEndAngle);
}

BOOL CQVStrokeArc::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return qv_arcshape::IsPointOn(settings, p, m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dStartAngle, m_dEndAngle);
}

void CQVStrokeArc::GetBoundingBox(QVRect2<double>* box)
{
    if (box != NULL)
        *box = qv_arcshape::Box(m_ptCenter.x, m_ptCenter.y, m_dRadius, m_dStartAngle, m_dEndAngle);
}

// ---------------------------------------------------------------- line arrow

CQVStrokeLineArrow::CQVStrokeLineArrow() : m_dHeadLength(0.0), m_dHeadWidth(0.0) {}

CQVStrokeLineArrow::CQVStrokeLineArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip,
                                       double headLength, double headWidth)
    : m_ptTail(tail), m_ptTip(tip), m_dHeadLength(headLength), m_dHeadWidth(headWidth)
{
}

void CQVStrokeLineArrow::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_ptTail << m_ptTip << m_dHeadLength << m_dHeadWidth;
    else
        ar >> m_ptTail >> m_ptTip >> m_dHeadLength >> m_dHeadWidth;
}

CQVStroke* CQVStrokeLineArrow::Copy() const
{
    return new CQVStrokeLineArrow(m_ptTail, m_ptTip, m_dHeadLength, m_dHeadWidth);
}

// The arrow is built anew from the fields at every call, here and in the two methods below, so no
// second copy of the geometry has to be kept in step with them.
void CQVStrokeLineArrow::Draw()
{
    CQVArrow arrow(m_ptTail, m_ptTip, m_dHeadLength, m_dHeadWidth);
    arrow.Draw(NULL);
}

void CQVStrokeLineArrow::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CQVArrow arrow(m_ptTail, m_ptTip, m_dHeadLength, m_dHeadWidth);
    arrow.GDI_Draw(settings);
}

BOOL CQVStrokeLineArrow::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    CQVArrow arrow(m_ptTail, m_ptTip, m_dHeadLength, m_dHeadWidth);
    return arrow.IsPointOn(settings, p);
}

void CQVStrokeLineArrow::GetBoundingBox(QVRect2<double>* box)
{
    if (box == NULL)
        return;
    // Half the head width is added on all four sides, whatever way the arrow points. Tail (0,0),
    // tip (10,0) and width 4 give w = 2 and a box from (-2,-2) to (12,2).
    const double w = m_dHeadWidth / 2;
    QVRect2<double> r = Extent(m_ptTail, m_ptTip);
    *box = QVRect2<double>(r.xmin - w, r.ymin - w, r.xmax + w, r.ymax + w);
}

// ---------------------------------------------------------------- arc arrow

CQVStrokeArcArrow::CQVStrokeArcArrow() : m_dRadius(0.0), m_dHeadLength(0.0), m_dHeadWidth(0.0), m_iDirection(0) {}

// The direction is the third argument here but the last value in the archive; keep the two orders
// apart when adding a field.
CQVStrokeArcArrow::CQVStrokeArcArrow(const QVPoint2<double>& centre, double radius, int direction,
                                     double headLength, double headWidth)
    : m_ptCenter(centre), m_dRadius(radius), m_dHeadLength(headLength), m_dHeadWidth(headWidth),
      m_iDirection(direction)
{
}

void CQVStrokeArcArrow::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_ptCenter << m_dRadius << m_dHeadLength << m_dHeadWidth << (LONG)m_iDirection;
    else
    {
        // Written as a LONG, so it must be read as one; the local takes the value before it goes
        // into the int field.
        LONG direction = 0;
        ar >> m_ptCenter >> m_dRadius >> m_dHeadLength >> m_dHeadWidth >> direction;
        m_iDirection = direction;
    }
}

CQVStroke* CQVStrokeArcArrow::Copy() const
{
    return new CQVStrokeArcArrow(m_ptCenter, m_dRadius, m_iDirection, m_dHeadLength, m_dHeadWidth);
}

void CQVStrokeArcArrow::Draw()
{
    CQVArrow arrow(m_ptCenter, m_dRadius, m_iDirection, m_dHeadLength, m_dHeadWidth);
    arrow.Draw(NULL);
}

void CQVStrokeArcArrow::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CQVArrow arrow(m_ptCenter, m_dRadius, m_iDirection, m_dHeadLength, m_dHeadWidth);
    arrow.GDI_Draw(settings);
}

BOOL CQVStrokeArcArrow::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    CQVArrow arrow(m_ptCenter, m_dRadius, m_iDirection, m_dHeadLength, m_dHeadWidth);
    return arrow.IsPointOn(settings, p);
}

void CQVStrokeArcArrow::GetBoundingBox(QVRect2<double>* box)
{
    if (box != NULL)
        *box = QVRect2<double>(m_ptCenter.x - m_dRadius, m_ptCenter.y - m_dRadius, m_ptCenter.x + m_dRadius,
                               m_ptCenter.y + m_dRadius);
}

// ---------------------------------------------------------------- the list

CQVStrokes::CQVStrokes() : m_Strokes(10) {}

// A deep copy: every stroke is cloned, in the same order, because both lists delete their strokes
// when they are destroyed.
CQVStrokes::CQVStrokes(const CQVStrokes& other) : CObject(), m_Strokes(10)
{
    for (POSITION pos = other.m_Strokes.GetHeadPosition(); pos != NULL;)
        m_Strokes.AddTail(other.m_Strokes.GetNext(pos)->Copy());
}

CQVStrokes& CQVStrokes::operator=(const CQVStrokes& other)
{
    // Without this test, assigning a list to itself would delete the very strokes it is about to
    // copy.
    if (this != &other)
    {
        RemoveAllStrokes();
        for (POSITION pos = other.m_Strokes.GetHeadPosition(); pos != NULL;)
            m_Strokes.AddTail(other.m_Strokes.GetNext(pos)->Copy());
    }
    return *this;
}

CQVStrokes::~CQVStrokes() { RemoveAllStrokes(); }

void CQVStrokes::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD)m_Strokes.GetCount());
        for (POSITION pos = m_Strokes.GetHeadPosition(); pos != NULL;)
            ar.WriteObject(m_Strokes.GetNext(pos));
        return;
    }
    // The old strokes are deleted before anything is read. If reading then throws, the strokes
    // loaded so far are already in the list and are freed with it.
    RemoveAllStrokes();
    DWORD n = ar.ReadCount();
    while (n--)
    {
        // Only strokes of this list's own: another class raises bad-class
        // before it can be called as a stroke, and a back reference (a stroke
        // another list owns) bad-index before two owners can free it.
        if (CQVStroke* p = QVReadOwned<CQVStroke>(ar, RUNTIME_CLASS(CQVStroke)))
            m_Strokes.AddTail(p);
    }
}

BOOL CQVStrokes::RemoveAllStrokes()
{
    // Each pointer leaves the list before its stroke is deleted, so the list never holds a pointer
    // to a freed stroke.
    while (!m_Strokes.IsEmpty())
        delete m_Strokes.RemoveHead();
    return 1;
}

// This and the other Add methods append at the tail and leave the new stroke in the list's
// ownership. The order of the calls is the order of drawing, so later strokes are painted over
// earlier ones.
void CQVStrokes::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    m_Strokes.AddTail(new CQVStrokeLine(from, to));
}

void CQVStrokes::AddContinousLine(int count, const QVPoint2<double>* points)
{
    m_Strokes.AddTail(new CQVStrokeContinousLine(count, points));
}

void CQVStrokes::AddArc(const QVPoint2<double>& centre, double radius, double start, double end)
{
    m_Strokes.AddTail(new CQVStrokeArc(centre, radius, start, end));
}

void CQVStrokes::AddLineArrow(const QVPoint2<double>& tail, const QVPoint2<double>& tip, double headLength,
                              double headWidth)
{
    m_Strokes.AddTail(new CQVStrokeLineArrow(tail, tip, headLength, headWidth));
}

void CQVStrokes::AddArcArrow(const QVPoint2<double>& centre, double radius, int direction, double headLength,
                             double headWidth)
{
    m_Strokes.AddTail(new CQVStrokeArcArrow(centre, radius, direction, headLength, headWidth));
}

void CQVStrokes::Draw()
{
    for (POSITION pos = m_Strokes.GetHeadPosition(); pos != NULL;)
        m_Strokes.GetNext(pos)->Draw();
}

void CQVStrokes::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    for (POSITION pos = m_Strokes.GetHeadPosition(); pos != NULL;)
        m_Strokes.GetNext(pos)->GDI_Draw(settings);
}

void CQVStrokes::GetBoundingBox(QVRect2<double>* box)
{
    if (box == NULL)
        return;
    *box = QVRect2<double>();
    for (POSITION pos = m_Strokes.GetHeadPosition(); pos != NULL;)
    {
        // A fresh rectangle for every stroke, so one that writes no box of its own cannot pass on
        // the box of the stroke before it.
        QVRect2<double> r;
        m_Strokes.GetNext(pos)->GetBoundingBox(&r);
        UnionBlock(*box, r);
    }
}

// Stops at the first stroke hit and tells only that there was one, not which. An empty list
// answers 0.
BOOL CQVStrokes::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    for (POSITION pos = m_Strokes.GetHeadPosition(); pos != NULL;)
        if (m_Strokes.GetNext(pos)->IsPointOn(settings, p))
            return 1;
    return 0;
}
