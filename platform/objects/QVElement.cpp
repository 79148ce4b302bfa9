/*
 * Implements a finite element that is drawn, picked and queried from its own corner points. Both
 * drawing passes ask EffectiveShape first, which turns the stored shape, the document's answer or
 * the point count into a shape the points can support, and then branch on the result. The link to
 * a drawing object has three parts: the id is what gets saved, the pointer is found again from it,
 * and a flag tells whether this element has an UnLock to give back. Two static switches control
 * number and border display for all elements together.
 */
#include "QVElement.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>
#include <vector>

#include "fw_gdi.h"
#include "QVBitmapTexts.h"
#include "QVBndSpr.h"
#include "QVDoc.h"
#include "QVFemShared.h"
#include "QVGLPolygonPatterns.h"
#include "QVLine.h"
#include "QVStrokes.h"

IMPLEMENT_SERIAL(CQVElement, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVElement::m_bShowElementNumber = 1;
int CQVElement::m_bHideElementBorderWhenFill = 1;
int CQVElement::m_nImage = -1;
int CQVElement::m_iClassID = 100;

namespace
{
// GDI draws at most this many corners of one element.
const int kMaxGdiPoints = 64;

// Black on any background but black, white on black.
void ContrastColour(const tagQVDRAWSETTING& settings)
{
    if (qv_fem::Background(settings) == RGB(0, 0, 0))
        glColor3f(1.0f, 1.0f, 1.0f);
    else
        glColor3f(0.0f, 0.0f, 0.0f);
}

// Called only once the shape is known to be a triangle or a quadrilateral; other values would also
// give 4.
int CornerCount(int shape) { return shape == QV_ELEMENT_TRIANGLE ? 3 : 4; }
} // namespace

CQVElement::CQVElement()
    : m_iDrawObjID(0), m_pDrawObj(NULL), m_iShape(QV_ELEMENT_AUTO), m_iEleNum(0), m_bOwnsLock(0)
{
}

// CArray has no copy constructor, so both arrays are filled in the body. The flag starts at 0
// because the lock belongs to the other element; copying it would let two elements release one
// lock.
CQVElement::CQVElement(const CQVElement& other)
    : CQVDrwGeneral(other), m_iDrawObjID(other.m_iDrawObjID), m_pDrawObj(other.m_pDrawObj),
      m_iShape(other.m_iShape), m_iEleNum(other.m_iEleNum), m_bOwnsLock(0)
{
    m_Points.Copy(other.m_Points);
    m_Nodes.Copy(other.m_Nodes);
}

CQVElement& CQVElement::operator=(const CQVElement& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        // The pointer is shared, not locked again; a lock this object held
        // on its own link goes with that link.
        if (m_bOwnsLock && m_pDrawObj != NULL && m_pDrawObj != other.m_pDrawObj)
            m_pDrawObj->UnLock();
        // When both sides refer to the same drawing object, the lock and its flag stay. The test
        // needs the old pointer, so it must come before m_pDrawObj is overwritten.
        if (m_pDrawObj != other.m_pDrawObj)
            m_bOwnsLock = 0;
        m_iDrawObjID = other.m_iDrawObjID;
        m_pDrawObj = other.m_pDrawObj;
        m_iShape = other.m_iShape;
        m_iEleNum = other.m_iEleNum;
        m_Points.Copy(other.m_Points);
        m_Nodes.Copy(other.m_Nodes);
    }
    return *this;
}

CQVElement::~CQVElement() = default;

// Loading reads in the order of storing: base class, points, nodes, then shape, number and drawing
// object id as LONG values. Changing the order or a width makes existing archives unreadable.
void CQVElement::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    m_Points.Serialize(ar);
    m_Nodes.Serialize(ar);
    if (ar.IsStoring())
        ar << (LONG)m_iShape << (LONG)m_iEleNum << (LONG)m_iDrawObjID;
    else
    {
        LONG shape = 0, number = 0, id = 0;
        ar >> shape >> number >> id;
        m_iShape = shape;
        m_iEleNum = number;
        m_iDrawObjID = id;
        // A stored pointer would mean nothing in another session. Regenerate finds the object from
        // the id; until then GetDrawObj returns NULL.
        m_pDrawObj = NULL;
        // A live element with a drawing object held its lock when it was
        // stored; the stored lock count of that object includes it.
        m_bOwnsLock = !m_bDeleted && m_iDrawObjID > 0;
    }
}

CQVDrwGeneral* CQVElement::Copy() const { return new CQVElement(*this); }
int CQVElement::GetClassID() const { return m_iClassID; }
void CQVElement::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_ELEMENT); }
int CQVElement::GetImageIndex() const { return QVClassImageIndex(m_nImage, 7); }
BOOL CQVElement::IsFEMObject() const { return 1; }

CQVDrwGeneral* CQVElement::GetDrawObj() const { return m_pDrawObj; }
int CQVElement::GetShape() const { return m_iShape; }
const CQVPointArray& CQVElement::GetPoints() const { return m_Points; }
const CArray<int, int>& CQVElement::GetNodes() const { return m_Nodes; }
int CQVElement::GetEleNum() const { return m_iEleNum; }
int CQVElement::get_id() const { return m_iEleNum; }

// Moves link and lock together: the old object is unlocked before the new one is locked, and NULL
// only releases. If the pointer already matches but no lock is held, as in a copy, the call goes
// on and takes one.
void CQVElement::SetDrawObj(CQVDrwGeneral* object)
{
    if (object == m_pDrawObj && (object == NULL || m_bOwnsLock))
        return; // already held with its lock: a second call must not lock twice
    if (m_pDrawObj != NULL && m_bOwnsLock)
        m_pDrawObj->UnLock();
    m_bOwnsLock = 0;
    if (object != NULL)
    {
        m_pDrawObj = object;
        m_iDrawObjID = object->GetID();
        object->Lock();
        m_bOwnsLock = 1;
    }
    else
    {
        m_pDrawObj = NULL;
        m_iDrawObjID = 0;
    }
}

// An element that already counts as holding a lock is left alone, including a live linked one just
// loaded. Otherwise the copied pointer is dropped first, as it may belong to another document, and
// the id decides. If the id finds nothing, or this element itself, the pointer stays NULL and the
// id is kept.
void CQVElement::AdoptLink(CQVDoc* doc)
{
    if (m_bOwnsLock)
        return;
    m_pDrawObj = NULL;
    if (doc == NULL || m_iDrawObjID <= 0)
        return;
    CQVDrwGeneral* object = doc->GetObjectByID(m_iDrawObjID);
    if (object != NULL && object != this)
    {
        m_pDrawObj = object;
        object->Lock();
        m_bOwnsLock = 1;
    }
}

void CQVElement::SetShape(int shape)
{
    m_iShape = shape;
    Update();
}

void CQVElement::SetPoints(const CQVPointArray& points)
{
    m_Points.Copy(points);
    // The stored box still fits the old points; the flag stays set until CalcBoundingBox measures
    // the new ones.
    m_bBoxDirty = 1;
    Update();
}

void CQVElement::SetNodes(const CArray<int, int>& nodes) { m_Nodes.Copy(nodes); }
void CQVElement::SetEleNum(int number) { m_iEleNum = number; }
void CQVElement::ShowEleNum(int show) { m_bShowElementNumber = show; }
void CQVElement::HideEleBorderWhenFill(int hide) { m_bHideElementBorderWhenFill = hide; }

void CQVElement::Delete()
{
    CQVDrwGeneral::Delete();
    if (m_pDrawObj != NULL && m_bOwnsLock)
        m_pDrawObj->UnLock();
    // Clearing the flag keeps a second Delete from unlocking twice. Pointer and id stay, so
    // AdoptLink can find the object and lock it again.
    m_bOwnsLock = 0;
}

void CQVElement::Regenerate(const tagQVDRAWSETTING& settings)
{
    // Refreshes only the pointer. A loaded element already counts as holding its lock, so locking
    // here would count it twice.
    if (m_iDrawObjID > 0 && settings.pDocument != NULL)
        m_pDrawObj = settings.pDocument->GetObjectByID(m_iDrawObjID);
    CQVDrwGeneral::Regenerate(settings);
}

// Starts from the first corner, not from zero, so the origin is not pulled in. Corners (1,1),
// (4,1), (4,3) give a box from (1,1) to (4,3). Without points the old box and the dirty flag stay
// as they were.
void CQVElement::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    const int n = m_Points.GetSize();
    if (n == 0)
        return;
    QVRect2<double> box(m_Points[0].x, m_Points[0].y, m_Points[0].x, m_Points[0].y);
    for (int i = 1; i < n; ++i)
    {
        box.xmin = std::min(box.xmin, m_Points[i].x);
        box.ymin = std::min(box.ymin, m_Points[i].y);
        box.xmax = std::max(box.xmax, m_Points[i].x);
        box.ymax = std::max(box.ymax, m_Points[i].y);
    }
    m_rcBoundingBox = box;
    m_bBoxDirty = 0;
}

// The document's answer wins unless it is 0; the point count is the fallback. Two points fall back
// to a line, so a spring has to be stored or named by the document.
int CQVElement::AutoSetShape(CQVDoc* doc)
{
    if (doc != NULL)
    {
        const int shape = doc->GetElementShape(this);
        if (shape != 0)
            return shape;
    }
    switch (m_Points.GetSize())
    {
    case 2:
        return QV_ELEMENT_LINE;
    case 3:
        return QV_ELEMENT_TRIANGLE;
    case 4:
        return QV_ELEMENT_QUADRILATERAL;
    default:
        return QV_ELEMENT_AUTO;
    }
}

int CQVElement::EffectiveShape(CQVDoc* doc)
{
    const int shape = m_iShape != QV_ELEMENT_AUTO ? m_iShape : AutoSetShape(doc);
    // A stored or answered shape is only as good as the points behind it.
    const int n = m_Points.GetSize();
    // Too few points give QV_ELEMENT_AUTO, not a simpler shape: a quadrilateral with three points
    // does not become a triangle. Extra points are accepted, so a triangle with six stays a
    // triangle. Callers may index as many corners as the returned shape needs without checking the
    // count.
    switch (shape)
    {
    case QV_ELEMENT_LINE:
    case QV_ELEMENT_SPRING:
        return n >= 2 ? shape : QV_ELEMENT_AUTO;
    case QV_ELEMENT_TRIANGLE:
        return n >= 3 ? shape : QV_ELEMENT_AUTO;
    case QV_ELEMENT_QUADRILATERAL:
        return n >= 4 ? shape : QV_ELEMENT_AUTO;
    default:
        return QV_ELEMENT_AUTO;
    }
}

void CQVElement::Draw(const tagQVDRAWSETTING& settings)
{
    const int n = m_Points.GetSize();
    // Leaving on zero points also protects the division by n where the number is placed.
    if (n == 0 || !HasBounding(settings))
        return;
    const int shape = EffectiveShape(settings.pDocument);
    const BOOL filled = m_iFillMode >= QV_FILL_SOLID;
    glLineWidth(m_fThickness);
    glLineStipple(m_iStippleFactor, m_wStipplePattern);
    glColor3fv(m_fColor);
    switch (shape)
    {
    case QV_ELEMENT_LINE:
        glBegin(GL_LINES);
        for (int i = 0; i < n; ++i)
            glVertex2d(m_Points[i].x, m_Points[i].y);
        glEnd();
        break;
    case QV_ELEMENT_TRIANGLE:
    case QV_ELEMENT_QUADRILATERAL:
    {
        const int corners = CornerCount(shape);
        // Without this push, the polygon mode and stipple set below would leak into later drawing.
        // The current colour is not in these groups, so it has to be set back by hand.
        glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT | GL_POLYGON_STIPPLE_BIT);
        if (m_iFillMode >= QV_FILL_SOLID)
        {
            glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
            QVGLSetFillStipple(m_iFillMode);
        }
        else
            glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
        glBegin(GL_POLYGON);
        for (int i = 0; i < corners; ++i)
            glVertex2d(m_Points[i].x, m_Points[i].y);
        glEnd();
        glPopAttrib();
        // Fill mode paints no edges, so the border is a separate loop in a colour that stands out
        // from the background.
        if (filled && !m_bHideElementBorderWhenFill)
        {
            ContrastColour(settings);
            glBegin(GL_LINE_LOOP);
            for (int i = 0; i < corners; ++i)
                glVertex2d(m_Points[i].x, m_Points[i].y);
            glEnd();
            glColor3fv(m_fColor);
        }
        break;
    }
    case QV_ELEMENT_SPRING:
    {
        CQVStrokes strokes;
        CQVBndSpr::Spring(strokes, m_Points[0], m_Points[1], 0);
        glLineWidth(1.0f);
        strokes.Draw();
        break;
    }
    default:
        break;
    }
    if (m_bShowElementNumber)
    {
        // glRasterPos2d latches the current colour, so the contrast colour must be set before it.
        if (filled && shape != QV_ELEMENT_LINE)
            ContrastColour(settings);
        double x = 0.0, y = 0.0;
        for (int i = 0; i < n; ++i)
        {
            x += m_Points[i].x;
            y += m_Points[i].y;
        }
        // The number sits at the mean of the points: (0,0), (3,0), (3,3) put it at (2,1). It also
        // appears when the shape is QV_ELEMENT_AUTO and nothing else is drawn.
        glRasterPos2d(x / n, y / n);
        GetGLBitmapTexts()->QVGL_Number(m_iEleNum);
    }
}

// Adds only the highlight, in XOR mode. The early returns come before the device context is
// changed, so restoring both modes at the end is enough.
void CQVElement::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL || !m_bHighlighted)
        return;
    const int shape = EffectiveShape(settings.pDocument);
    if (shape == QV_ELEMENT_AUTO)
        return;
    const int oldRop = pDC->SetROP2(R2_XORPEN);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const COLORREF background = qv_fem::Background(settings);
    const int n = std::min(m_Points.GetSize(), kMaxGdiPoints);
    std::vector<POINT> pts(n);
    for (int i = 0; i < n; ++i)
    {
        double x, y;
        QVWorldToDevice(settings, m_Points[i], &x, &y);
        pts[i].x = (LONG)x;
        pts[i].y = (LONG)y;
    }
    if (shape == QV_ELEMENT_LINE)
    {
        // The range is tested before the cast because converting a NaN or oversized float to int
        // is undefined. A thickness of 2.5 gives 2 + 1 = 3; zero, negative or huge values give 1.
        const int width = m_fThickness > 0.0f && m_fThickness < 32766.0f ? (int)m_fThickness + 1 : 1;
        LOGBRUSH brush = {BS_SOLID, background, 0};
        // A cosmetic pen can only be dotted at a width of one pixel, so wider lines need a
        // geometric pen.
        CPen dotted(PS_GEOMETRIC | PS_DOT, width, &brush);
        CPen* oldPen = pDC->SelectObject(&dotted);
        pDC->Polyline(pts.data(), n);
        pDC->SelectObject(oldPen);
        for (const POINT& p : pts)
            QVDrawHandle(settings, p.x, p.y);
    }
    else if (shape == QV_ELEMENT_TRIANGLE || shape == QV_ELEMENT_QUADRILATERAL)
    {
        // Over background pixels the XOR cancels out: background ^ (colour ^ background) leaves
        // the element's own colour, whatever the background is.
        CBrush hatch(HS_DIAGCROSS, GetColor() ^ background);
        CBrush* oldBrush = pDC->SelectObject(&hatch);
        pDC->Polygon(pts.data(), std::min(n, CornerCount(shape)));
        pDC->SelectObject(oldBrush);
    }
    else if (shape == QV_ELEMENT_SPRING)
    {
        CQVStrokes strokes;
        CQVBndSpr::Spring(strokes, m_Points[0], m_Points[1], 0);
        CPen dotted(PS_DOT, 0, background);
        CPen* oldPen = pDC->SelectObject(&dotted);
        strokes.GDI_Draw(settings);
        pDC->SelectObject(oldPen);
    }
    pDC->SetBkMode(oldBk);
    pDC->SetROP2(oldRop);
}

// The point count picks the test, not the shape. Two points are tested as a line, so a two-point
// spring is hit along its straight axis; three or more are tested as a polygon, inside included.
BOOL CQVElement::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    const int n = m_Points.GetSize();
    if (n == 2)
    {
        CQVLine line;
        line.FromPoint(m_Points[0]);
        line.ToPoint(m_Points[1]);
        return line.IsPointOn(settings, p);
    }
    if (n < 2)
        return 0;
    return PtInPolygon(p, m_Points) ? 1 : 0;
}

// Offers the properties that QuickSelect answers. Both must use the same string ids, because
// matching goes by the loaded text.
void CQVElement::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    family.Properties.push_back(qv_fem::Property(IDS_QV_QS_ELEMENT_NUM, QV_QS_VALUE_INT, qv_fem::kAllOperators));
    family.Properties.push_back(qv_fem::Property(IDS_QV_QS_VERTEX_COUNT, QV_QS_VALUE_INT, qv_fem::kAllOperators));
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

BOOL CQVElement::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    if (qv_fem::IsProperty(query, IDS_QV_QS_ELEMENT_NUM))
        return QVCompareInt(query->nOperator, m_iEleNum, query->nValue) ? 1 : 0;
    // The element's value is the left operand: with 3 points, "greater than 2" tests 3 > 2 and
    // matches.
    if (qv_fem::IsProperty(query, IDS_QV_QS_VERTEX_COUNT))
        return QVCompareInt(query->nOperator, m_Points.GetSize(), query->nValue) ? 1 : 0;
    return CQVDrwGeneral::QuickSelect(query);
}
