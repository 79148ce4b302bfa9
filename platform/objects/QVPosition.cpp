/*
 * Implements a drawing object that is a single world point, together with the marker shapes it can
 * be shown as. Draw and GDI_Draw turn the point and the shared world size into a centre and a half
 * size and pass both, with the option number, to CQVPointUtility, whose tables pick the shape
 * routine by index. The OpenGL routines work in world units with y upward and the GDI ones in
 * pixels with y downward. SetPos and SetOption mark the cached bounding box dirty, and
 * CalcBoundingBox rebuilds it. One static property page serves all points, created by
 * PreparePropertyDlg and destroyed by EndPropertyDlg.
 */
#include "QVPosition.h"
#include "PositionPropertyPage.h"
#include "fw_propsheet.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>

#include "fw_gdi.h"
#include "QVLine.h"
#include "QVStrokesArcShape.h"

IMPLEMENT_SERIAL(CQVPosition, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

double CQVPosition::m_dSize = 6.0;
int CQVPosition::m_iClassID = 13;
int CQVPosition::m_nImage = -1;
CQVPositionPropertyPage* CQVPosition::m_pPositionPropertyPage = NULL;

namespace
{
using P2 = QVPoint2<double>;
const double kSin60 = 0.866;

// Every marker restores what it changes: the view enables line stipple once
// per pass, and a marker drawn between two dashed objects must not leave it
// off (nor leave polygon stipple or fill mode changed).
struct GLMarkerState
{
    // The polygon group holds the fill mode and the enable group the stipple switch. OpenGL allows
    // neither push nor pop between glBegin and glEnd, so the object must enclose the whole
    // primitive.
    GLMarkerState() { glPushAttrib(GL_POLYGON_BIT | GL_ENABLE_BIT); }
    ~GLMarkerState() { glPopAttrib(); }
};

// Emits vertices only, so the caller must have glBegin(GL_LINES) open.
void GLLine(double x0, double y0, double x1, double y1)
{
    glVertex2d(x0, y0);
    glVertex2d(x1, y1);
}

// Takes n corners as x, y pairs, in an order that gives a convex outline, as GL_POLYGON requires.
// It leaves the fill mode and stipple changed, so callers hold a GLMarkerState around it.
void GLFilledPolygon(const double* xy, int n)
{
    // Both faces must be set: the rectangle and the down triangle run clockwise, the up triangle
    // and the diamond counter-clockwise.
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glDisable(GL_POLYGON_STIPPLE);
    glBegin(GL_POLYGON);
    for (int i = 0; i < n; ++i)
        glVertex2d(xy[2 * i], xy[2 * i + 1]);
    glEnd();
}

// LineTo stops short of its end point, so with a one-pixel pen a line from x - s to x + s covers x
// - s to x + s - 1.
void GDILine(CDC* pDC, int x0, int y0, int x1, int y1)
{
    pDC->MoveTo(x0, y0);
    pDC->LineTo(x1, y1);
}

// The list's points lie in one array that lives until the call returns, so begin() can stand for a
// POINT pointer.
void GDIPolygon(CDC* pDC, std::initializer_list<POINT> pts)
{
    pDC->Polygon(pts.begin(), (int)pts.size());
}
} // namespace

// ---------------------------------------------------------------- point markers

CQVPointUtility::CQVPointUtility() {}
CQVPointUtility::CQVPointUtility(const CQVPointUtility&) {}
CQVPointUtility::~CQVPointUtility() {}

// x and y are the marker's centre and s is half its width, so a marker spans 2 * s.
void CQVPointUtility::GL_Draw(int style, double x, double y, double s)
{
    typedef void (*Marker)(double, double, double);
    // The index is the option number that CQVPosition writes to the archive, so reordering would
    // change the look of stored points. The GDI table must keep the same order, and a new style
    // needs an entry and a higher bound in both functions.
    static const Marker markers[11] = {GL_Draw_Cross,
                                       GL_Draw_Solid_Rectangle,
                                       GL_Draw_Solid_UpTriangle,
                                       GL_Draw_Solid_DownTriangle,
                                       GL_Draw_Solid_Diamod,
                                       GL_Draw_Solid_Circle,
                                       GL_Draw_XCross,
                                       GL_Draw_CrossXCross,
                                       GL_Draw_XCrossInHollowRectangle,
                                       GL_Draw_CrossInHollowCircle,
                                       GL_Draw_TriangleInHollowCircle};
    // SetOption and Serialize accept any number, so this check is what keeps the index inside the
    // table.
    if (style >= 0 && style <= 10)
        markers[style](x, y, s);
}

void CQVPointUtility::GDI_Draw(CDC* pDC, int style, int x, int y, int s)
{
    typedef void (*Marker)(CDC*, int, int, int);
    static const Marker markers[11] = {GDI_Draw_Cross,
                                       GDI_Draw_Solid_Rectangle,
                                       GDI_Draw_Solid_UpTriangle,
                                       GDI_Draw_Solid_DownTriangle,
                                       GDI_Draw_Solid_Diamod,
                                       GDI_Draw_Solid_Circle,
                                       GDI_Draw_XCross,
                                       GDI_Draw_CrossXCross,
                                       GDI_Draw_XCrossInHollowRectangle,
                                       GDI_Draw_CrossInHollowCircle,
                                       GDI_Draw_TriangleInHollowCircle};
    if (pDC != NULL && style >= 0 && style <= 10)
        markers[style](pDC, x, y, s);
}

// Draws with the caller's line width and stipple. Line markers touch no polygon state and so need
// no GLMarkerState.
void CQVPointUtility::GL_Draw_Cross(double x, double y, double s)
{
    glBegin(GL_LINES);
    GLLine(x - s, y, x + s, y);
    GLLine(x, y - s, x, y + s);
    glEnd();
}

void CQVPointUtility::GL_Draw_Solid_Rectangle(double x, double y, double s)
{
    GLMarkerState state;
    const double xy[] = {x - s, y - s, x - s, y + s, x + s, y + s, x + s, y - s};
    GLFilledPolygon(xy, 4);
}

void CQVPointUtility::GL_Draw_Solid_UpTriangle(double x, double y, double s)
{
    GLMarkerState state;
    // The apex is at y + s because world y grows upward: a centre of (0, 0) and s = 3 give (0, 3),
    // (-3, -3) and (3, -3).
    const double xy[] = {x, y + s, x - s, y - s, x + s, y - s};
    GLFilledPolygon(xy, 3);
}

void CQVPointUtility::GL_Draw_Solid_DownTriangle(double x, double y, double s)
{
    GLMarkerState state;
    const double xy[] = {x, y - s, x - s, y + s, x + s, y + s};
    GLFilledPolygon(xy, 3);
}

void CQVPointUtility::GL_Draw_Solid_Diamod(double x, double y, double s)
{
    GLMarkerState state;
    const double xy[] = {x, y + s, x - s, y, x, y - s, x + s, y};
    GLFilledPolygon(xy, 4);
}

void CQVPointUtility::GL_Draw_Solid_Circle(double x, double y, double s)
{
    GLMarkerState state;
    qv_arcshape::GLCircle(x, y, s, 16, -1);
}

void CQVPointUtility::GL_Draw_XCross(double x, double y, double s)
{
    glBegin(GL_LINES);
    GLLine(x - s, y - s, x + s, y + s);
    GLLine(x - s, y + s, x + s, y - s);
    glEnd();
}

// The diagonal arms come out longer than the upright ones: for s = 3 they reach about 4.24 from
// the centre.
void CQVPointUtility::GL_Draw_CrossXCross(double x, double y, double s)
{
    GL_Draw_XCross(x, y, s);
    GL_Draw_Cross(x, y, s);
}

void CQVPointUtility::GL_Draw_XCrossInHollowRectangle(double x, double y, double s)
{
    GL_Draw_XCross(x, y, s);
    // A line loop draws the edge back to its first vertex by itself.
    glBegin(GL_LINE_LOOP);
    glVertex2d(x - s, y - s);
    glVertex2d(x - s, y + s);
    glVertex2d(x + s, y + s);
    glVertex2d(x + s, y - s);
    glEnd();
}

void CQVPointUtility::GL_Draw_CrossInHollowCircle(double x, double y, double s)
{
    GL_Draw_Cross(x, y, s);
    qv_arcshape::GLCircle(x, y, s, 16, -2);
}

void CQVPointUtility::GL_Draw_TriangleInHollowCircle(double x, double y, double s)
{
    glBegin(GL_LINE_LOOP);
    glVertex2d(x, y + s);
    glVertex2d(x - kSin60 * s, y - 0.5 * s);
    glVertex2d(x + kSin60 * s, y - 0.5 * s);
    glEnd();
    qv_arcshape::GLCircle(x, y, s, 16, -2);
}

void CQVPointUtility::GDI_Draw_Cross(CDC* pDC, int x, int y, int s)
{
    GDILine(pDC, x - s, y, x + s, y);
    GDILine(pDC, x, y - s, x, y + s);
}

void CQVPointUtility::GDI_Draw_Solid_Rectangle(CDC* pDC, int x, int y, int s)
{
    // GDI leaves out the right and bottom edges, so s = 3 covers x - 3 to x + 2. The selected
    // brush fills the inside and the selected pen draws the border; the same holds for the
    // ellipses below.
    pDC->Rectangle(x - s, y - s, x + s, y + s);
}

void CQVPointUtility::GDI_Draw_Solid_UpTriangle(CDC* pDC, int x, int y, int s)
{
    // Pixel y grows downward, so here the apex is at y - s, the opposite sign to the OpenGL
    // routine.
    GDIPolygon(pDC, {{x, y - s}, {x - s, y + s}, {x + s, y + s}});
}

void CQVPointUtility::GDI_Draw_Solid_DownTriangle(CDC* pDC, int x, int y, int s)
{
    GDIPolygon(pDC, {{x, y + s}, {x - s, y - s}, {x + s, y - s}});
}

void CQVPointUtility::GDI_Draw_Solid_Diamod(CDC* pDC, int x, int y, int s)
{
    GDIPolygon(pDC, {{x, y - s}, {x - s, y}, {x, y + s}, {x + s, y}});
}

void CQVPointUtility::GDI_Draw_Solid_Circle(CDC* pDC, int x, int y, int s)
{
    pDC->Ellipse(x - s, y - s, x + s, y + s);
}

void CQVPointUtility::GDI_Draw_XCross(CDC* pDC, int x, int y, int s)
{
    GDILine(pDC, x - s, y - s, x + s, y + s);
    GDILine(pDC, x - s, y + s, x + s, y - s);
}

void CQVPointUtility::GDI_Draw_CrossXCross(CDC* pDC, int x, int y, int s)
{
    GDI_Draw_XCross(pDC, x, y, s);
    GDI_Draw_Cross(pDC, x, y, s);
}

void CQVPointUtility::GDI_Draw_XCrossInHollowRectangle(CDC* pDC, int x, int y, int s)
{
    GDI_Draw_XCross(pDC, x, y, s);
    // Each side starts where the one before it ended. LineTo omits its end pixel, and the next
    // side's start fills in that corner.
    GDILine(pDC, x - s, y - s, x + s, y - s);
    GDILine(pDC, x + s, y - s, x + s, y + s);
    GDILine(pDC, x + s, y + s, x - s, y + s);
    GDILine(pDC, x - s, y + s, x - s, y - s);
}

void CQVPointUtility::GDI_Draw_CrossInHollowCircle(CDC* pDC, int x, int y, int s)
{
    // Must come before Ellipse, which would otherwise fill the circle with the caller's brush.
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(x - s, y - s, x + s, y + s);
    GDI_Draw_Cross(pDC, x, y, s);
}

void CQVPointUtility::GDI_Draw_TriangleInHollowCircle(CDC* pDC, int x, int y, int s)
{
    pDC->SelectStockObject(NULL_BRUSH);
    pDC->Ellipse(x - s, y - s, x + s, y + s);
    // The casts cut off the fraction: x = 100, y = 100 and s = 10 give lx = 91, rx = 108 and by =
    // 105.
    const int lx = (int)(x - kSin60 * s), rx = (int)(x + kSin60 * s), by = (int)(y + 0.5 * s);
    pDC->MoveTo(x, y - s);
    pDC->LineTo(lx, by);
    pDC->LineTo(rx, by);
    pDC->LineTo(x, y - s);
}

// ---------------------------------------------------------------- the point object

CQVPosition::CQVPosition() : m_iOption(0) {}

CQVPosition::CQVPosition(const CQVPosition& other)
    : CQVDrwGeneral(other), m_ptPos(other.m_ptPos), m_iOption(other.m_iOption)
{
}

CQVPosition& CQVPosition::operator=(const CQVPosition& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        m_ptPos = other.m_ptPos;
        m_iOption = other.m_iOption;
    }
    return *this;
}

CQVPosition::~CQVPosition() = default;

// The order base data, x, y, option is the archive layout, so both branches must change together.
void CQVPosition::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptPos.x << m_ptPos.y << (LONG)m_iOption;
    else
    {
        LONG option = 0;
        ar >> m_ptPos.x >> m_ptPos.y >> option;
        m_iOption = option;
    }
}

// The caller owns the new object.
CQVDrwGeneral* CQVPosition::Copy() const { return new CQVPosition(*this); }
int CQVPosition::GetClassID() const { return m_iClassID; }
void CQVPosition::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_POSITION); }
int CQVPosition::GetImageIndex() const { return QVClassImageIndex(m_nImage, 13); }
BOOL CQVPosition::CanHasBoundary() const { return 1; }

// Always succeeds; out must not be null.
BOOL CQVPosition::GetStartPoint(QVPoint2<double>* out)
{
    *out = m_ptPos;
    return 1;
}

const QVPoint2<double>& CQVPosition::GetPos() const { return m_ptPos; }
int CQVPosition::GetOption() const { return m_iOption; }

// Move and Mirror also go through here. The box is marked dirty here because Update does nothing
// in this class.
void CQVPosition::SetPos(const QVPoint2<double>& p)
{
    m_ptPos = p;
    m_bBoxDirty = 1;
    Update();
}

void CQVPosition::SetOption(int option)
{
    m_iOption = option;
    m_bBoxDirty = 1;
    Update();
}

double CQVPosition::GetSize() { return m_dSize; }
void CQVPosition::SetSize(double size) { m_dSize = size; }

// Only the difference between the two points counts: a point at (5, 5) moved from (1, 2) to (4, 6)
// lands at (8, 9).
void CQVPosition::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    SetPos(P2(m_ptPos.x + to.x - from.x, m_ptPos.y + to.y - from.y));
}

// Returns a mirrored copy and leaves this object as it is. The point is taken in polar form around
// a; a line at angle phi sends angle theta to 2 * phi - theta and keeps the distance. With a = (0,
// 0), b = (1, 1) and the point (3, 0), theta is 0 and phi 45 degrees, so the copy lies at (0, 3).
CQVDrwGeneral* CQVPosition::Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    const double rho = std::hypot(m_ptPos.x - a.x, m_ptPos.y - a.y);
    const double theta = std::atan2(m_ptPos.y - a.y, m_ptPos.x - a.x);
    const double phi = std::atan2(b.y - a.y, b.x - a.x);
    // Copying first carries over the option and the base attributes. The cast holds because Copy
    // creates a CQVPosition.
    CQVPosition* copy = static_cast<CQVPosition*>(Copy());
    copy->SetPos(P2(a.x + rho * std::cos(2 * phi - theta), a.y + rho * std::sin(2 * phi - theta)));
    return copy;
}

// The box is a square with the marker size as its side: at 6.0 it reaches 3 units each way from
// the point.
void CQVPosition::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    const double h = m_dSize / 2;
    m_rcBoundingBox = QVRect2<double>(m_ptPos.x - h, m_ptPos.y - h, m_ptPos.x + h, m_ptPos.y + h);
    m_bBoxDirty = 0;
}

void CQVPosition::Update() {}

// Adds exactly one point and returns that count; the second argument has no effect.
int CQVPosition::ConvertToPoints(CQVPointArray& points, int)
{
    P2 p = m_ptPos;
    points.Add(p);
    return 1;
}

void CQVPosition::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // Width and stipple come back with the pop. The current colour is in neither group, so it
    // stays at this point's colour and later drawing must set its own.
    glPushAttrib(GL_LINE_BIT | GL_ENABLE_BIT);
    glColor3fv(m_fColor);
    glLineWidth(m_fThickness);
    // Markers stay solid even when the pass has dashes switched on.
    glDisable(GL_LINE_STIPPLE);
    CQVPointUtility::GL_Draw(m_iOption, m_ptPos.x, m_ptPos.y, m_dSize * 0.5);
    glPopAttrib();
}

void CQVPosition::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    double x, y, x1, y1;
    QVWorldToDevice(settings, m_ptPos, &x, &y);
    // The half size in pixels along x.
    QVWorldToDevice(settings, P2(m_ptPos.x + m_dSize * 0.5, m_ptPos.y), &x1, &y1);
    // The size is found by mapping a second point half a marker to the right. The absolute value
    // keeps it positive if the mapping reverses x.
    const double half = std::fabs(x1 - x);
    const COLORREF color = GetColor();
    // The range test comes before the cast because converting an out-of-range float to int is
    // undefined. NaN fails it too and gives 0, which GDI draws one pixel wide; 2.7 gives 2.
    const int width = m_fThickness > 0.0f && m_fThickness < 32767.0f ? (int)m_fThickness : 0;
    CPen solid(PS_SOLID, width, color);
    // Width 1 is needed here, since GDI draws a wider PS_DOT pen as a solid line.
    CPen dotted(PS_DOT, 1, color);
    CBrush solidBrush(color);
    CBrush hatchBrush(HS_DIAGCROSS, color);
    CPen* oldPen = pDC->SelectObject(m_bHighlighted ? &dotted : &solid);
    CBrush* oldBrush = pDC->SelectObject(m_bHighlighted ? &hatchBrush : &solidBrush);
    CQVPointUtility::GDI_Draw(pDC, m_iOption, QVDeviceInt(x), QVDeviceInt(y), QVDeviceInt(half));
    // The pens and brushes are locals and GDI cannot delete a selected object, so the old pair
    // must be back before they go out of scope. This also replaces the null brush that the hollow
    // circle styles select.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
}

// Returns the distance to the point, or -1 for no snap, in which case out is not written. A
// distance equal to the aperture still snaps: with an aperture of 5, a cursor 4 away returns 4 and
// one 6 away returns -1.
double CQVPosition::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                         QVPoint2<double>* out)
{
    if (!(mode & OSNAP_POINT))
        return -1.0;
    const double d = std::hypot(p.x - m_ptPos.x, p.y - m_ptPos.y);
    if (d > settings.SizeInfo.dApertureSize)
        return -1.0;
    *out = m_ptPos;
    return d;
}

BOOL CQVPosition::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // The plain cross is tested arm by arm, so a click in the empty quarters between the arms
    // misses. The other styles, hollow ones included, count as hit anywhere in their box.
    if (m_iOption == 0)
    {
        const double h = m_dSize / 2;
        CQVLine stroke;
        stroke.FromPoint(m_ptPos.x - h, m_ptPos.y);
        stroke.ToPoint(m_ptPos.x + h, m_ptPos.y);
        if (stroke.IsPointOn(settings, p))
            return 1;
        stroke.FromPoint(m_ptPos.x, m_ptPos.y - h);
        stroke.ToPoint(m_ptPos.x, m_ptPos.y + h);
        return stroke.IsPointOn(settings, p);
    }
    return PtInBlock(p, GetBoundingBox(settings)) ? 1 : 0;
}

BOOL CQVPosition::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    // The cast selects the Format overload that loads its pattern from the string table.
    if (text != NULL)
        text->Format((UINT)IDS_QV_POSITION_TIP, m_ptPos.x, m_ptPos.y);
    return 1;
}

void CQVPosition::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // Removes a page left by a dialog that was prepared but not ended; deleting null does nothing.
    delete m_pPositionPropertyPage;
    m_pPositionPropertyPage = new CQVPositionPropertyPage;
    if (list)
        m_pPositionPropertyPage->SetObject(list);
    else
        m_pPositionPropertyPage->SetObject(this);
    if (sheet)
    {
        // The sheet is given a pointer only. The page stays owned by this class and must live
        // until the sheet has closed.
        sheet->AddPage(m_pPositionPropertyPage);
        sheet->SetActivePage(m_pPositionPropertyPage);
    }
}

void CQVPosition::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pPositionPropertyPage)
        return;
    // The edits must be written back before the page that holds them is deleted; on cancel they go
    // with the page.
    if (ok)
        m_pPositionPropertyPage->UpdateObject();
    delete m_pPositionPropertyPage;
    m_pPositionPropertyPage = NULL;
}

void CQVPosition::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    for (UINT id : {(UINT)IDS_QV_QS_X, (UINT)IDS_QV_QS_Y})
    {
        tagQV_QS_PROPERTY p;
        // This loaded name is also the key that QuickSelect compares, so both must use the same
        // string id.
        p.strName.LoadString(id);
        p.nValueType = QV_QS_VALUE_DOUBLE;
        p.Operators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL, QV_QS_LESS, QV_QS_LESS_EQUAL, QV_QS_GREATER,
                       QV_QS_GREATER_EQUAL};
        family.Properties.push_back(p);
    }
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

BOOL CQVPosition::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    CString name;
    name.LoadString(IDS_QV_QS_X);
    // A string that fails to load leaves the name empty; without the check it would match a query
    // that has no property name.
    if (!name.IsEmpty() && query->strPropertyName == name)
        return QVCompareDouble(query->nOperator, m_ptPos.x, query->dValue) ? 1 : 0;
    name.LoadString(IDS_QV_QS_Y);
    if (!name.IsEmpty() && query->strPropertyName == name)
        return QVCompareDouble(query->nOperator, m_ptPos.y, query->dValue) ? 1 : 0;
    return CQVDrwGeneral::QuickSelect(query);
}
