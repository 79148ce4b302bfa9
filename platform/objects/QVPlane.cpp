/*
 * Builds a region with holes from curves that belong to the document and draws it. Ids are what
 * the archive keeps; Regenerate turns them into curve pointers, and GenerateID goes the other way.
 * ConvertToPoints chains the curves into one polygon per boundary, and hit testing, the tip text
 * and the GDI highlight all read those stored polygons. Draw refreshes them while it compiles an
 * OpenGL display list, then replays that list until Update or an assignment drops it. A changed
 * curve therefore shows only after Update.
 */
#include "QVPlane.h"
#include "QVClassIcons.h"

#include "QVBitmapTexts.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "fw_gdi.h"
#include "QVDoc.h"
#include "QVGLPolygonPatterns.h"

IMPLEMENT_SERIAL(CQVPlane, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVPlane::m_iClassID = 7;
int CQVPlane::m_nImage = -1;

namespace
{
using P2 = QVPoint2<double>;

// Compares each axis by itself, so the tolerance is a square around the point, with its edge
// included.
bool Coincide(const P2& a, const P2& b)
{
    return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
}

// Copies pointers only: both lists then refer to the same curves.
void AppendList(CQVDrwList& to, const CQVDrwList& from)
{
    for (POSITION pos = from.GetHeadPosition(); pos != NULL;)
        to.AddTail(from.GetNext(pos));
}

void GLPolygonOf(const CQVPointArray& P, GLenum mode)
{
    glBegin(mode);
    for (int i = 0; i < P.GetSize(); ++i)
        glVertex2d(P[i].x, P[i].y);
    glEnd();
}

void GDIPolygonOf(const tagQVDRAWSETTING& settings, const CQVPointArray& P)
{
    std::vector<POINT> pts((size_t)P.GetSize());
    for (int i = 0; i < P.GetSize(); ++i)
    {
        double x, y;
        QVWorldToDevice(settings, P[i], &x, &y);
        pts[(size_t)i] = POINT{QVDeviceInt(x), QVDeviceInt(y)};
    }
    settings.pDC->Polygon(pts.data(), (int)pts.size());
}
} // namespace

// ---------------------------------------------------------------- construction

CQVPlane::CQVPlane() : m_bListValid(0), m_nList(0) {}

// The copy starts without a display list, since two planes holding one list name would both delete
// it. It takes no locks either.
CQVPlane::CQVPlane(const CQVPlane& other) : CQVDrwGeneral(other), m_bListValid(0), m_nList(0)
{
    m_OuterIDs.Copy(other.m_OuterIDs);
    AppendList(m_OuterList, other.m_OuterList);
    m_OuterPoints.Copy(other.m_OuterPoints);
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
    {
        m_InnerIDs[i].Copy(other.m_InnerIDs[i]);
        AppendList(m_InnerList[i], other.m_InnerList[i]);
        m_InnerPoints[i].Copy(other.m_InnerPoints[i]);
    }
}

CQVPlane& CQVPlane::operator=(const CQVPlane& other)
{
    if (this == &other)
        return *this;
    CQVDrwGeneral::operator=(other);
    ReleaseList(); // copies never share a display list
    // The Append calls below add to what is there, so the old contents must go first.
    RemoveAll();
    m_OuterIDs.Append(other.m_OuterIDs);
    AppendList(m_OuterList, other.m_OuterList);
    m_OuterPoints.Append(other.m_OuterPoints);
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
    {
        m_InnerIDs[i].Append(other.m_InnerIDs[i]);
        AppendList(m_InnerList[i], other.m_InnerList[i]);
        m_InnerPoints[i].Append(other.m_InnerPoints[i]);
    }
    return *this;
}

// The curves are neither freed nor unlocked here: they belong to the document, and a copy never
// held locks of its own.
CQVPlane::~CQVPlane() { ReleaseList(); }

void CQVPlane::ReleaseList()
{
    // The shared context stays current, so the list can go at once; a name
    // the context does not know (or 0) is left alone.
    if (m_nList != 0 && glIsList(m_nList))
        glDeleteLists(m_nList, 1);
    m_nList = 0;
    m_bListValid = 0;
}

// Tells whether the curve lists or the stored ids are the truth. Serialize, Regenerate and Draw
// ask this before GenerateID, which would otherwise wipe the ids of a plane just read.
BOOL CQVPlane::HasCurves() const
{
    if (!m_OuterList.IsEmpty())
        return 1;
    for (const CQVDrwList& l : m_InnerList)
        if (!l.IsEmpty())
            return 1;
    return 0;
}

// ---------------------------------------------------------------- archive

void CQVPlane::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
    {
        // A plane made without a draw (hidden layer, module, headless) has
        // never generated its ids: take them from its curves. A plane read
        // and not yet regenerated has no curves and keeps the ids it read.
        if (HasCurves())
            GenerateID();
    }
    // All ten hole arrays are written, empty ones too, so changing QV_PLANE_MAX_INNER shifts the
    // stream layout. After loading, only the ids are filled; the curve lists wait for Regenerate.
    m_OuterIDs.Serialize(ar);
    for (CArray<int, int>& ids : m_InnerIDs)
        ids.Serialize(ar);
}

CQVDrwGeneral* CQVPlane::Copy() const { return new CQVPlane(*this); }
int CQVPlane::GetClassID() const { return m_iClassID; }
void CQVPlane::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_PLANE); }
int CQVPlane::GetImageIndex() const { return QVClassImageIndex(m_nImage, 5); }

// ---------------------------------------------------------------- lists, ids, locks

CQVDrwList& CQVPlane::GetOuterBoundary() { return m_OuterList; }

CQVDrwList& CQVPlane::GetInnerBoundary(int i)
{
    ASSERT(i >= 0 && i < QV_PLANE_MAX_INNER);
    // Where ASSERT is compiled out, the index is clamped: -1 gives hole 0 and 12 gives hole 9.
    return m_InnerList[i < 0 ? 0 : (i >= QV_PLANE_MAX_INNER ? QV_PLANE_MAX_INNER - 1 : i)];
}

const CQVPointArray& CQVPlane::GetOuterPoints() const { return m_OuterPoints; }

const CQVPointArray& CQVPlane::GetInnerPoints(int i) const
{
    ASSERT(i >= 0 && i < QV_PLANE_MAX_INNER);
    return m_InnerPoints[i < 0 ? 0 : (i >= QV_PLANE_MAX_INNER ? QV_PLANE_MAX_INNER - 1 : i)];
}

// Leaves locks and the display list alone. A plane that holds locks must release them before this
// call, because LockObjects finds the curves through the lists emptied here.
void CQVPlane::RemoveAll()
{
    m_OuterList.RemoveAll();
    m_OuterIDs.RemoveAll();
    m_OuterPoints.RemoveAll();
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
    {
        m_InnerList[i].RemoveAll();
        m_InnerIDs[i].RemoveAll();
        m_InnerPoints[i].RemoveAll();
    }
}

// Rebuilds every id array from its list, so an empty list clears its ids. Call it only when the
// lists are filled.
void CQVPlane::GenerateID()
{
    auto fill = [](CArray<int, int>& ids, const CQVDrwList& list) {
        ids.RemoveAll();
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            ids.Add(list.GetNext(pos)->GetID());
    };
    fill(m_OuterIDs, m_OuterList);
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        fill(m_InnerIDs[i], m_InnerList[i]);
}

// Keeps no record of whether the plane already holds its locks; Delete and Revive pair the calls
// through m_bDeleted. A curve listed twice is locked twice and unlocked twice.
void CQVPlane::LockObjects(BOOL lock)
{
    auto apply = [lock](CQVDrwList& list) {
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
        {
            CQVDrwGeneral* curve = list.GetNext(pos);
            if (lock)
                curve->Lock();
            else
                curve->UnLock();
        }
    };
    apply(m_OuterList);
    for (CQVDrwList& l : m_InnerList)
        apply(l);
}

void CQVPlane::Delete()
{
    // Unlock only with the mark: a second Delete, or the Delete of a copy
    // that never locked, must not free the curves of another plane.
    if (m_bDeleted)
        return;
    CQVDrwGeneral::Delete();
    LockObjects(FALSE);
}

void CQVPlane::Revive()
{
    // Without this test, reviving a live plane would lock its curves a second time with only one
    // unlock to follow.
    if (!m_bDeleted)
        return;
    CQVDrwGeneral::Revive();
    LockObjects(TRUE);
}

// Dropping the list makes the next Draw compile again and so rebuild the polygons from the curves.
// Until then hit testing still uses the old points.
void CQVPlane::Update() { ReleaseList(); }

void CQVPlane::Regenerate(const tagQVDRAWSETTING& settings)
{
    // A plane that was never drawn has never generated its ids: its curves
    // are the truth, or it would lose its boundary while they stay locked.
    if (HasCurves())
        GenerateID();
    // The ids must be up to date before this point, because the lists are emptied here and
    // refilled from them. The polygons stay empty until ConvertToPoints runs.
    m_OuterList.RemoveAll();
    m_OuterPoints.RemoveAll();
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
    {
        m_InnerList[i].RemoveAll();
        m_InnerPoints[i].RemoveAll();
    }
    CQVDoc* doc = settings.pDocument;
    // An id the document does not know (or only as deleted) is skipped: the
    // lists never hold a missing object.
    auto bind = [doc](const CArray<int, int>& ids, CQVDrwList& list) {
        // Without a document the lists stay empty but the ids survive, so a later Regenerate can
        // still bind them.
        if (doc == NULL)
            return;
        for (int k = 0; k < ids.GetSize(); ++k)
        {
            CQVDrwGeneral* curve = doc->GetObjectByID(ids[k]);
            if (curve != NULL)
                list.AddTail(curve);
        }
    };
    bind(m_OuterIDs, m_OuterList);
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        bind(m_InnerIDs[i], m_InnerList[i]);
    CQVDrwGeneral::Regenerate(settings);
}

// ---------------------------------------------------------------- polygons

double CQVPlane::CalculateAreaOfPolygon(const CQVPointArray& P)
{
    const int n = P.GetSize();
    if (n < 3)
        return 0.0;
    // Sums signed triangles that fan out from P[0]. For (0,0), (2,0), (2,1), (0,1) both triangles
    // give 1, so the area is 2; the reverse order gives -2.
    double area = 0.0;
    for (int k = 2; k < n; ++k)
        area += 0.5 * ((P[k - 1].y - P[k].y) * (P[0].x - P[k].x) - (P[k - 1].x - P[k].x) * (P[0].y - P[k].y));
    return area;
}

// Appends one curve to the chain. Only the first curve obeys the reverse flag; a later one is
// walked from whichever end meets the last point, and that shared point is not added again. With
// (0,0), (1,0) in the polygon, the curve (1,1), (1,0) is walked backwards and adds just (1,1).
void CQVPlane::AssemblePolygon(CQVPointArray& polygon, const CQVPointArray& points, BOOL reverse)
{
    const int n = points.GetSize();
    if (n == 0)
        return;
    if (polygon.GetSize() == 0)
    {
        for (int i = 0; i < n; ++i)
        {
            P2 p = points[reverse ? n - 1 - i : i];
            polygon.Add(p);
        }
        return;
    }
    const P2 first = polygon[0];
    const P2 last = polygon[polygon.GetSize() - 1];
    if (Coincide(last, points[0]))
    {
        for (int i = 1; i < n; ++i)
        {
            // Only the curve's far end is compared with the start of the ring, so the closing
            // vertex is not stored twice.
            if (i == n - 1 && Coincide(points[i], first))
                break; // the ring closes
            P2 p = points[i];
            polygon.Add(p);
        }
    }
    else if (Coincide(last, points[n - 1]))
    {
        for (int i = n - 2; i >= 0; --i)
        {
            if (i == 0 && Coincide(points[0], first))
                break;
            P2 p = points[i];
            polygon.Add(p);
        }
    }
    // Otherwise the curve does not continue the chain.
}

// Decides the direction of the first curve, which has no predecessor to join.
// FormClosdPointsFromCurveList must know this before it adds any points, as later curves attach to
// the end of the first.
BOOL CQVPlane::IsNeedReverseTheFirstCurvePoint(CQVDrwList& list)
{
    if (list.GetCount() < 2)
        return 0;
    POSITION pos = list.GetHeadPosition();
    CQVDrwGeneral* first = list.GetNext(pos);
    CQVDrwGeneral* second = list.GetNext(pos);
    CQVPointArray A, B;
    first->ConvertToPoints(A, 0);
    second->ConvertToPoints(B, 0);
    if (A.GetSize() == 0 || B.GetSize() == 0)
        return 0;
    // With three or more curves, the end of the first must touch the second. If its start does so
    // instead, as with (0,0) to (1,0) followed by (0,0) to (0,1), it has to be reversed.
    if (list.GetCount() > 2)
        return Coincide(A[0], B[0]) || Coincide(A[0], B[B.GetSize() - 1]) ? 1 : 0;
    // Two curves meet at both ends, so touching decides nothing; the sign of the area does, which
    // makes the ring counter-clockwise. The curves (0,0), (2,0) and (2,0), (1,-1), (0,0) give -1,
    // so the first is reversed.
    CQVPointArray polygon;
    AssemblePolygon(polygon, A, 0);
    AssemblePolygon(polygon, B, 0);
    return CalculateAreaOfPolygon(polygon) < 0.0 ? 1 : 0;
}

// Appends to the polygon, so the caller empties it first. List order matters: a curve that does
// not touch the end of the chain at its turn is left out.
void CQVPlane::FormClosdPointsFromCurveList(CQVPointArray& polygon, CQVDrwList& list, int n)
{
    if (list.IsEmpty())
        return;
    const BOOL reverse = IsNeedReverseTheFirstCurvePoint(list);
    bool firstCurve = true;
    for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
    {
        // Each curve into a fresh array: ConvertToPoints appends.
        CQVPointArray points;
        if (list.GetNext(pos)->ConvertToPoints(points, n) != 0)
            AssemblePolygon(polygon, points, firstCurve ? reverse : 0);
        // Cleared even if the first curve gave no points, since the reverse flag was worked out
        // for that curve alone.
        firstCurve = false;
    }
}

// Ignores both arguments and fills the member polygons instead. The 0 returned means no points to
// FormClosdPointsFromCurveList, so a plane listed as a curve adds nothing.
int CQVPlane::ConvertToPoints(CQVPointArray&, int)
{
    m_OuterPoints.RemoveAll();
    for (CQVPointArray& p : m_InnerPoints)
        p.RemoveAll();
    FormClosdPointsFromCurveList(m_OuterPoints, m_OuterList, 0);
    if (m_OuterPoints.GetSize() >= 3)
    {
        // Starts from a rectangle of no size at the first point, so the box spans the outer points
        // and nothing else. Holes do not enter into it.
        QVRect2<double> r(m_OuterPoints[0].x, m_OuterPoints[0].y, m_OuterPoints[0].x, m_OuterPoints[0].y);
        for (int i = 1; i < m_OuterPoints.GetSize(); ++i)
            r = r.UnionWith(QVRect2<double>(m_OuterPoints[i].x, m_OuterPoints[i].y, m_OuterPoints[i].x,
                                            m_OuterPoints[i].y));
        m_rcBoundingBox = r;
        m_bBoxDirty = 0;
    }
    else
    {
        // Fewer than 3 outer points bound no region: no box, nothing drawn or hit.
        m_rcBoundingBox = QVRect2<double>();
        m_bBoxDirty = 1;
    }
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        FormClosdPointsFromCurveList(m_InnerPoints[i], m_InnerList[i], 0);
    return 0;
}

// ---------------------------------------------------------------- drawing

void CQVPlane::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // Holds the whole drawing so that it can run either directly or inside a list being compiled.
    // It also refreshes ids and polygons, which a mere replay of the list does not do.
    auto body = [&]() {
        if (HasCurves())
            GenerateID();
        CQVPointArray unused;
        ConvertToPoints(unused, 0);
        if (m_OuterPoints.GetSize() < 3)
            return;
        // Saves the state changed below. The early return stands before this push, so each push
        // meets its glPopAttrib.
        glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
                     GL_POLYGON_STIPPLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
        // Slot 0 is the outer ring and slots 1 to 10 are the holes; an unused hole has count 0.
        const CQVPointArray* rings[1 + QV_PLANE_MAX_INNER];
        int counts[1 + QV_PLANE_MAX_INNER];
        rings[0] = &m_OuterPoints;
        counts[0] = m_OuterPoints.GetSize();
        for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        {
            rings[i + 1] = &m_InnerPoints[i];
            counts[i + 1] = m_InnerPoints[i].GetSize();
        }
        QVGLStencilRegion(rings, counts, 1 + QV_PLANE_MAX_INNER);
        glColor3fv(m_fColor);
        glLineWidth(m_fThickness);
        glLineStipple(m_iStippleFactor, m_wStipplePattern);
        if (m_iFillMode >= QV_FILL_SOLID)
        {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            QVGLSetFillStipple(m_iFillMode);
        }
        else
        {
            // In line mode the same GL_POLYGON call draws edges only. Stipple is turned off
            // because it belongs to filled polygons.
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
            glDisable(GL_POLYGON_STIPPLE);
        }
        GLPolygonOf(m_OuterPoints, GL_POLYGON);
        if (m_iFillMode >= 0)
            GLPolygonOf(m_OuterPoints, GL_LINE_LOOP); // the border over the pattern
        if (m_iFillMode == QV_FILL_NONE)
        {
            // A "P" at the start of every outer curve, under the stencil as
            // the outline is.
            CQVBitmapTexts* texts = GetGLBitmapTexts();
            for (POSITION pos = m_OuterList.GetHeadPosition(); texts != NULL && pos != NULL;)
            {
                QVPoint2<double> start;
                if (!m_OuterList.GetNext(pos)->GetStartPoint(&start))
                    continue;
                glRasterPos2d(start.x, start.y);
                texts->QVGL_Char('P');
            }
        }
        glPopAttrib();
    };

    // Inside a list being compiled (the view's CompileList) a nested list
    // would fail and its end would close the outer one: draw directly.
    GLint compiling = 0;
    glGetIntegerv(GL_LIST_INDEX, &compiling);
    if (compiling != 0)
    {
        body();
        return;
    }
    // Compiles on the first draw, after ReleaseList, or when the context no longer knows the list
    // name.
    if (!m_bListValid || m_nList == 0 || !glIsList(m_nList))
    {
        ReleaseList();
        m_nList = glGenLists(1);
        if (m_nList == 0)
        {
            body(); // no list to be had: draw once directly
            return;
        }
        // GL_COMPILE records without drawing; the glCallList below does the drawing. If the outer
        // ring has fewer than 3 points, the list is empty yet valid and stays so until it is
        // released.
        glNewList(m_nList, GL_COMPILE);
        body();
        glEndList();
        m_bListValid = 1;
    }
    glCallList(m_nList);
}

// Draws the highlight only, from the polygons of the last ConvertToPoints. XOR drawing means a
// second identical pass removes it.
void CQVPlane::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL || !m_bHighlighted || m_OuterPoints.GetSize() < 3)
        return;
    const int oldRop = pDC->SetROP2(R2_XORPEN);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    // XOR with the background here cancels the XOR on screen: colour 0x0000FF over white 0xFFFFFF
    // gives a brush of 0xFFFF00, which shows as 0x0000FF on white.
    const COLORREF color = GetColor() ^ QVFloatToColorref(settings.ColorInfo.fBackground);
    CBrush hatch(HS_DIAGCROSS, color);
    CGdiObject* oldPen = pDC->SelectStockObject(NULL_PEN);
    CBrush* oldBrush = pDC->SelectObject(&hatch);
    GDIPolygonOf(settings, m_OuterPoints);
    // Drawing a hole with the same hatch undoes the XOR of the outer polygon there, which leaves
    // the hole unmarked.
    for (const CQVPointArray& inner : m_InnerPoints)
        if (inner.GetSize() > 0)
            GDIPolygonOf(settings, inner);
    // The old brush must go back before hatch is destroyed at the end of the scope, as GDI objects
    // must not be deleted while selected.
    pDC->SelectObject(oldBrush);
    if (oldPen != NULL)
        pDC->SelectObject(oldPen);
    pDC->SetROP2(oldRop);
    pDC->SetBkMode(oldBk);
}

// A point inside a hole is not on the plane. The test uses the stored polygons, so it fails for
// every point until ConvertToPoints has filled them.
BOOL CQVPlane::IsPointOn(const tagQVDRAWSETTING&, const QVPoint2<double>& p)
{
    if (m_OuterPoints.GetSize() < 3 || !PtInPolygon(p, m_OuterPoints))
        return 0;
    for (const CQVPointArray& inner : m_InnerPoints)
        if (inner.GetSize() > 0 && PtInPolygon(p, inner))
            return 0;
    return 1;
}

BOOL CQVPlane::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text == NULL)
        return 1;
    *text = m_strName;
    int k = 0;
    // Counts the holes that have points, not the ten slots; with none, the tip is the name alone.
    for (const CQVPointArray& inner : m_InnerPoints)
        if (inner.GetSize() > 0)
            ++k;
    if (k > 0)
    {
        CString more;
        more.Format((UINT)IDS_QV_PLANE_TIP, k);
        *text += more;
    }
    return 1;
}

void CQVPlane::PrepareQuickSelectItem(tagQV_QS_ITEM& family) { CQVDrwGeneral::PrepareQuickSelectItem(family); }
BOOL CQVPlane::QuickSelect(const tagQV_QS_SELECTED_ITEM* query) { return CQVDrwGeneral::QuickSelect(query); }
