/*
 * Holds a finite-element node as a position plus a number, archives both, and draws it as a point
 * marker through OpenGL or as a small square through GDI. The bounding box is just the point
 * itself, so drawing, snapping and hit testing each bring in their own size: pixels for the
 * marker, the aperture for snapping. Moving the node goes through SetPosition, which marks the box
 * dirty. Marker size and number display are static, so changing them affects every node.
 */
#include "QVNode.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>

#include "fw_gdi.h"
#include "QVBitmapTexts.h"
#include "QVFemShared.h"

IMPLEMENT_SERIAL(CQVNode, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

float CQVNode::m_fSize = 4.0f;
int CQVNode::m_bShowNodeNumber = 1;
int CQVNode::m_nImage = -1;
int CQVNode::m_iClassID = 101;

CQVNode::CQVNode() : m_iNodeNum(0) {}

CQVNode::CQVNode(const CQVNode& other)
    : CQVDrwGeneral(other), m_ptPosition(other.m_ptPosition), m_iNodeNum(other.m_iNodeNum)
{
}

CQVNode& CQVNode::operator=(const CQVNode& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        m_ptPosition = other.m_ptPosition;
        m_iNodeNum = other.m_iNodeNum;
    }
    return *this;
}

CQVNode::~CQVNode() = default;

void CQVNode::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptPosition.x << m_ptPosition.y << (LONG)m_iNodeNum;
    else
    {
        // Storing writes the number as a LONG, so it is read into one too; the order x, y, number
        // must match the storing branch.
        LONG number = 0;
        ar >> m_ptPosition.x >> m_ptPosition.y >> number;
        m_iNodeNum = number;
    }
}

// The copy keeps the node number, so both nodes answer to the same one until SetNodeNum is called.
CQVDrwGeneral* CQVNode::Copy() const { return new CQVNode(*this); }
int CQVNode::GetClassID() const { return m_iClassID; }
void CQVNode::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_NODE); }
int CQVNode::GetImageIndex() const { return QVClassImageIndex(m_nImage, 8); }
BOOL CQVNode::CanHasBoundary() const { return 1; }
BOOL CQVNode::IsFEMObject() const { return 1; }

const QVPoint2<double>& CQVNode::GetPosition() const { return m_ptPosition; }
int CQVNode::GetNodeNum() const { return m_iNodeNum; }
int CQVNode::get_id() const { return m_iNodeNum; }

void CQVNode::SetPosition(const QVPoint2<double>& p)
{
    m_ptPosition = p;
    m_bBoxDirty = 1;
}

void CQVNode::SetNodeNum(int number) { m_iNodeNum = number; }

float CQVNode::GetSize() { return m_fSize; }
void CQVNode::SetSize(float size) { m_fSize = size; }
void CQVNode::ShowNodeNumber(int show) { m_bShowNodeNumber = show; }

void CQVNode::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    // The box has no extent: the marker is sized in pixels, so its world size depends on the view,
    // and IsPointOn adds it there.
    m_rcBoundingBox = QVRect2<double>(m_ptPosition.x, m_ptPosition.y, m_ptPosition.x, m_ptPosition.y);
    m_bBoxDirty = 0;
}

void CQVNode::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    glPointSize(m_fSize);
    glColor3fv(m_fColor);
    glBegin(GL_POINTS);
    glVertex2d(m_ptPosition.x, m_ptPosition.y);
    glEnd();
    if (m_bShowNodeNumber)
    {
        // OpenGL takes the text colour when the raster position is set, so this must come after
        // glColor3fv.
        glRasterPos2d(m_ptPosition.x, m_ptPosition.y);
        GetGLBitmapTexts()->QVGL_Number(m_iNodeNum);
    }
}

void CQVNode::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    COLORREF color = GetColor();
    if (m_bHighlighted)
        color ^= qv_fem::Background(settings);
    double x, y;
    QVWorldToDevice(settings, m_ptPosition, &x, &y);
    const int px = QVDeviceInt(x), py = QVDeviceInt(y);
    // Five pixels from px - 2 to px + 2 centre the square on the node; m_fSize is not used here.
    pDC->FillSolidRect(px - 2, py - 2, 5, 5, color);
    if (m_bHighlighted)
        QVDrawHandle(settings, px, py);
}

double CQVNode::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                     QVPoint2<double>* out)
{
    // -1.0 means no snap, because 0 is a real distance.
    if (!(mode & OSNAP_NODE))
        return -1.0;
    const double d = std::hypot(m_ptPosition.x - p.x, m_ptPosition.y - p.y);
    // With the node at (3, 4) and p at (0, 0), d is 5, which an aperture of exactly 5 still
    // accepts.
    if (d > settings.SizeInfo.dApertureSize)
        return -1.0;
    if (out != NULL)
        *out = m_ptPosition;
    return d;
}

BOOL CQVNode::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // The full marker size, through the view the settings name (else the
    // document's first one); without any view the plain box is tested.
    const double grow = qv_fem::PixelsToWorldX(settings, m_fSize);
    // The margin goes on each side: a node at (10, 10) with grow 2 is hit from 8 to 12 on both
    // axes.
    QVRect2<double> box = GetBoundingBox(settings);
    box.xmin -= grow;
    box.ymin -= grow;
    box.xmax += grow;
    box.ymax += grow;
    return PtInBlock(p, box) ? 1 : 0;
}

BOOL CQVNode::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text != NULL)
        *text = m_strName;
    return 1;
}

void CQVNode::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    family.Properties.push_back(qv_fem::Property(IDS_QV_QS_NODE_NUM, QV_QS_VALUE_INT, qv_fem::kAllOperators));
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

BOOL CQVNode::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // Must test the same id that PrepareQuickSelectItem offers; other properties fall through to
    // the base.
    if (qv_fem::IsProperty(query, IDS_QV_QS_NODE_NUM))
        return QVCompareInt(query->nOperator, m_iNodeNum, query->nValue) ? 1 : 0;
    return CQVDrwGeneral::QuickSelect(query);
}
