/*
 * Straight model objects that draw, store, copy and describe themselves on top of the platform
 * line. The groundwater line and the outline keep a stroke cache that Draw fills when it is empty;
 * assignment, loading and Update empty it, so the next Draw builds it from the current end points.
 * The reinforcements hold a type index instead of material data: a tooltip goes from that index
 * through the active document's table to a material name, then to a shared formatter. Each
 * Serialize handles the base part first, and its load branch must read fields in the order the
 * store branch wrote them.
 */
#include "QVSlopeLines.h"

#include <GL/gl.h>

#include <cmath>

#include "QVClassIcons.h"
#include "QVGeometry.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"
#include "SkarvelOwnPage.h"
#include "SkarvelPropertyPages.h"

// VERSIONABLE_SCHEMA makes MFC pass on an object stored under another schema number instead of
// throwing a schema exception. The Serialize bodies below never ask for that number and read the
// same fields whatever it is, so a new stored field needs a raised number and a branch on
// GetObjectSchema when loading. The class name goes into the archive as well, so renaming a class
// makes existing files unreadable.
IMPLEMENT_SERIAL(CQVWaterLevelLine, CQVLine, VERSIONABLE_SCHEMA | 9)
IMPLEMENT_SERIAL(CQVOutLine, CQVLine, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CQVSoilNail, CQVLine, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CQVGeoTextile, CQVLine, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CQVAntiSlidePile, CQVLine, VERSIONABLE_SCHEMA | 15)
IMPLEMENT_SERIAL(CQVRetainingWall, CQVLine, VERSIONABLE_SCHEMA | 15)

int CQVWaterLevelLine::m_iClassID = 1001;
int CQVWaterLevelLine::m_nImage = -1;
int CQVOutLine::m_iClassID = 1002;
int CQVOutLine::m_nImage = -1;
int CQVSoilNail::m_iClassID = 1007;
int CQVSoilNail::m_nImage = -1;
// One pointer for the class, not one per nail, so it can track a single open page at a time.
CObject* CQVSoilNail::m_pPropertyPage = nullptr;
int CQVGeoTextile::m_iClassID = 1009;
int CQVGeoTextile::m_nImage = -1;
CObject* CQVGeoTextile::m_pPropertyPage = nullptr;
int CQVAntiSlidePile::m_iClassID = 1010;
int CQVAntiSlidePile::m_nImage = -1;
CObject* CQVAntiSlidePile::m_pPropertyPage = nullptr;
int CQVRetainingWall::m_iClassID = 1011;
int CQVRetainingWall::m_nImage = -1;
CObject* CQVRetainingWall::m_pPropertyPage = nullptr;

namespace
{
// Numbers the GetClassNameA methods hand to SkarvelLoadString. They have gaps, so give a new entry
// an explicit value; without one it would silently take the previous value plus one.
enum
{
    IDS_NAME_OUTLINE = 2,
    IDS_NAME_WATERLEVEL = 3,
    IDS_NAME_SOILNAIL = 6,
    IDS_NAME_GEOTEXTILE = 8,
    IDS_NAME_ANTISLIDEPILE = 9,
    IDS_NAME_RETAININGWALL = 10
};

// The triangle's tip sits one offset above the end point and its flat top two offsets above.
// Because the offset exceeds kNodeRadius, a gap of 0.3 - 0.15 = 0.15 remains between the circle
// and the tip.
const double kSymbolOffset = 0.3; // triangle of the groundwater symbol, drawing units
const double kNodeRadius = 0.15;  // end circles, drawing units

// Appends to whatever the strokes already hold; callers make sure the cache is empty first, or the
// circles would pile up. Angles are in radians, so 0 to 2 pi closes the circle.
void AddEndCircles(CQVStrokes& strokes, const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    strokes.AddArc(a, kNodeRadius, 0.0, 2.0 * M_PI);
    strokes.AddArc(b, kNodeRadius, 0.0, 2.0 * M_PI);
}

// The differences are squared, so swapping the points gives the same length.
double SegmentLength(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return std::sqrt((a.y - b.y) * (a.y - b.y) + (a.x - b.x) * (a.x - b.x));
}
} // namespace

// Objects keep no pointer to their document, so material lookups go through whichever document is
// active at the time of the call. dynamic_cast turns a null pointer into null, which lets one test
// cover both a missing document and one of another type.
CSkarvelGraphicData* SkarvelActiveGraphicData()
{
    CSkarvelDoc* doc = dynamic_cast<CSkarvelDoc*>(g_GetActiveDocument());
    return doc ? doc->GetGraphicData() : nullptr;
}

// Takes the angle from the cosine of the direction, which cannot tell up from down, and then uses
// the y order of the points to choose the half plane.
double SkarvelDirectionAngle(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    // Must come before the division below: identical points have length 0. The test is made per
    // axis, not on the distance.
    if (std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance)
        return 0.0;
    const double len = SegmentLength(a, b);
    double c = (b.x - a.x) / len;
    // Rounding may push the quotient a hair past 1; acos would give NaN.
    c = c > 1.0 ? 1.0 : (c < -1.0 ? -1.0 : c);
    // acos covers only 0 to pi, the upper half. When b lies below a, the angle is mirrored: from
    // (0,0) to (0,-2) the cosine is 0, acos gives pi/2, and 2 pi - pi/2 comes out as 270 degrees.
    double angle = std::acos(c);
    if (a.y > b.y)
        angle = 2.0 * M_PI - angle;
    // The factor is 180 / pi.
    return angle * 57.29577951308232;
}

CString SkarvelReinforcementTip(const CString& name, const CString& material, const QVPoint2<double>& from,
                                const QVPoint2<double>& to)
{
    CString s;
    // Format is variadic and does not convert its arguments, so two strings and then five doubles
    // must follow in exactly this order. A segment from (0,0) to (3,4) shows length 5.0 and end
    // point (3.000,4.000).
    s.Format("%s,类型:%s,长度:%.1lf,起点坐标(%.3lf,%.3lf),终点坐标(%.3lf,%.3lf)", name, material,
             SegmentLength(from, to), from.x, from.y, to.x, to.y);
    return s;
}

// ---------------------------------------------------------------- groundwater line

CQVWaterLevelLine::CQVWaterLevelLine() {}
// The cached strokes can be taken over here because the new line has the same end points as the
// source.
CQVWaterLevelLine::CQVWaterLevelLine(const CQVWaterLevelLine& other) : CQVLine(other), m_Symbols(other.m_Symbols) {}
// Accepts any platform line and takes its base part. The end points may change with it, so strokes
// built for the old ones are dropped.
CQVWaterLevelLine& CQVWaterLevelLine::operator=(const CQVLine& other)
{
    CQVLine::operator=(other);
    m_Symbols.RemoveAllStrokes();
    return *this;
}
CQVWaterLevelLine::~CQVWaterLevelLine() { m_Symbols.RemoveAllStrokes(); }
// Adds nothing to the archive beyond the base part. Loading can replace the end points, hence the
// emptied cache.
void CQVWaterLevelLine::Serialize(CArchive& ar)
{
    CQVLine::Serialize(ar);
    if (ar.IsLoading())
        m_Symbols.RemoveAllStrokes();
}
CQVDrwGeneral* CQVWaterLevelLine::Copy() const
{
    // The cast in the assignment selects operator=(const CQVLine&), which empties the cache.
    // Without it, overload resolution would prefer the implicitly declared copy assignment.
    CQVWaterLevelLine* copy = new CQVWaterLevelLine;
    *copy = static_cast<const CQVLine&>(*this);
    return copy;
}
int CQVWaterLevelLine::GetClassID() const { return m_iClassID; }
void CQVWaterLevelLine::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_NAME_WATERLEVEL); }
int CQVWaterLevelLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4003); }
// Code that moves an end point has to get here before the next Draw; BuildSymbols looks only at
// whether the cache is empty and would otherwise keep strokes at the old position.
void CQVWaterLevelLine::Update()
{
    CQVLine::Update();
    m_Symbols.RemoveAllStrokes();
}

void CQVWaterLevelLine::BuildSymbols()
{
    if (!m_Symbols.GetStrokeList().IsEmpty())
        return;
    const double d = kSymbolOffset;
    // Three lines form a triangle standing on its tip above each end. For an end at (10,5) the tip
    // is (10,5.3) and the upper corners are (9.7,5.6) and (10.3,5.6).
    for (const QVPoint2<double>& p : {m_ptFrom, m_ptTo})
    {
        m_Symbols.AddLine(QVPoint2<double>(p.x, p.y + d), QVPoint2<double>(p.x - d, p.y + 2 * d));
        m_Symbols.AddLine(QVPoint2<double>(p.x - d, p.y + 2 * d), QVPoint2<double>(p.x + d, p.y + 2 * d));
        m_Symbols.AddLine(QVPoint2<double>(p.x, p.y + d), QVPoint2<double>(p.x + d, p.y + 2 * d));
    }
    AddEndCircles(m_Symbols, m_ptFrom, m_ptTo);
}

void CQVWaterLevelLine::Draw(const tagQVDRAWSETTING& settings)
{
    CQVLine::Draw(settings);
    BuildSymbols();
    m_Symbols.Draw();
}

void CQVWaterLevelLine::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CQVLine::GDI_Draw(settings);
    m_Symbols.GDI_Draw(settings);
}

BOOL CQVWaterLevelLine::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    GetClassNameA(*text);
    return TRUE;
}

// ---------------------------------------------------------------- outline segment

CQVOutLine::CQVOutLine() : m_nSoilType(-1) {}
// m_Nodes is left out on purpose of the copy: it starts empty and the first Draw fills it.
CQVOutLine::CQVOutLine(const CQVOutLine& other) : CQVLine(other), m_nSoilType(other.m_nSoilType) {}
// Copies line data only and leaves m_nSoilType as it was, since a plain line has none. Callers
// that want the soil index must set it themselves.
CQVOutLine& CQVOutLine::operator=(const CQVLine& other)
{
    CQVLine::operator=(other);
    m_Nodes.RemoveAllStrokes();
    return *this;
}
CQVOutLine::~CQVOutLine() { m_Nodes.RemoveAllStrokes(); }
void CQVOutLine::Serialize(CArchive& ar)
{
    CQVLine::Serialize(ar);
    if (ar.IsStoring())
        ar << (LONG)m_nSoilType;
    else
    {
        // The index is stored as a LONG, so it is read through a LONG to consume the same number
        // of bytes.
        LONG v;
        ar >> v;
        m_nSoilType = (int)v;
        m_Nodes.RemoveAllStrokes();
    }
}
CQVDrwGeneral* CQVOutLine::Copy() const
{
    CQVOutLine* copy = new CQVOutLine;
    *copy = static_cast<const CQVLine&>(*this);
    // Needed because the assignment above went through the CQVLine overload, which skips the soil
    // index.
    copy->m_nSoilType = m_nSoilType;
    return copy;
}
int CQVOutLine::GetClassID() const { return m_iClassID; }
void CQVOutLine::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_NAME_OUTLINE); }
int CQVOutLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4004); }
void CQVOutLine::Update()
{
    CQVLine::Update();
    m_Nodes.RemoveAllStrokes();
}
// Does nothing while strokes exist, so repeated Draw calls neither rebuild nor duplicate the
// circles.
void CQVOutLine::BuildNodes()
{
    if (m_Nodes.GetStrokeList().IsEmpty())
        AddEndCircles(m_Nodes, m_ptFrom, m_ptTo);
}
void CQVOutLine::Draw(const tagQVDRAWSETTING& settings)
{
    CQVLine::Draw(settings);
    BuildNodes();
    m_Nodes.Draw();
}
BOOL CQVOutLine::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    GetClassNameA(*text);
    return TRUE;
}

// ---------------------------------------------------------------- soil nail

// SlopeNo 0 and no type: a stored nail never holds undefined bytes.
CQVSoilNail::CQVSoilNail() : m_nType(-1), m_nSlopeNo(0) {}
// Unlike the assignment below, this also carries m_nSlopeNo over.
CQVSoilNail::CQVSoilNail(const CQVSoilNail& other) : CQVLine(other), m_nType(other.m_nType), m_nSlopeNo(other.m_nSlopeNo) {}
CQVSoilNail& CQVSoilNail::operator=(const CQVSoilNail& other)
{
    CQVLine::operator=(other);
    m_nType = other.m_nType;
    return *this;
}
// Used when the source is known only as a line: geometry is taken, while type and SlopeNo keep
// their values.
CQVSoilNail& CQVSoilNail::operator=(const CQVLine& other)
{
    CQVLine::operator=(other);
    return *this;
}
CQVSoilNail::~CQVSoilNail() = default;
void CQVSoilNail::Serialize(CArchive& ar)
{
    CQVLine::Serialize(ar);
    if (ar.IsStoring())
        ar << (LONG)m_nType << (LONG)m_nSlopeNo;
    else
    {
        LONG t, s;
        // Type first, then SlopeNo, as stored above; swapping them would load without an error but
        // exchange the two values.
        ar >> t >> s;
        m_nType = (int)t;
        m_nSlopeNo = (int)s;
    }
}
// Goes through the nail assignment, so the SlopeNo of the copy stays at the constructor's 0. A
// nail with type 2 and SlopeNo 3 yields a copy with type 2 and SlopeNo 0.
CQVDrwGeneral* CQVSoilNail::Copy() const
{
    CQVSoilNail* copy = new CQVSoilNail;
    *copy = *this;
    return copy;
}
int CQVSoilNail::GetClassID() const { return m_iClassID; }
void CQVSoilNail::GetClassNameA(CString& out) const { out = SkarvelLoadString(IDS_NAME_SOILNAIL); }
int CQVSoilNail::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4010); }
// The nail names CQVDrwGeneral as second argument where the reinforcement macro below names
// CQVLine; keep that difference if the nail is ever moved into the macro.
SKARVEL_IMPLEMENT_OWN_PAGE(CQVSoilNail, CQVDrwGeneral, CQVSoilNailPropertyPage)
SoilNailType CQVSoilNail::GetSoilNailType() const
{
    // SkarvelLookup receives a null table when no slope document is active, and index -1 for a
    // nail without a type.
    CSkarvelGraphicData* gd = SkarvelActiveGraphicData();
    return SkarvelLookup(gd ? gd->m_pSoilNailTypes : nullptr, m_nType);
}
BOOL CQVSoilNail::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    *text = SkarvelReinforcementTip(m_strName, SkarvelMaterialName(GetSoilNailType()), m_ptFrom, m_ptTo);
    return TRUE;
}
double CQVSoilNail::GetDirectionAngle() const { return SkarvelDirectionAngle(m_ptFrom, m_ptTo); }
double CQVSoilNail::GetLength() const { return SegmentLength(m_ptFrom, m_ptTo); }

// ---------------------------------------------------------------- pile, wall, geotextile

#define SKARVEL_IMPLEMENT_REINFORCEMENT(CLASS, RECORD, NAME, TABLE, NAMEID, PAGE, BITMAP)                \
    CLASS::CLASS() : m_nType(-1) {}                                                                   \
    CLASS::CLASS(const CLASS& other) : CQVLine(other), m_nType(other.m_nType) {}                      \
    CLASS& CLASS::operator=(const CLASS& other)                                                       \
    {                                                                                                 \
        CQVLine::operator=(other);                                                                    \
        m_nType = other.m_nType;                                                                      \
        return *this;                                                                                 \
    }                                                                                                 \
    CLASS& CLASS::operator=(const CQVLine& other)                                                     \
    {                                                                                                 \
        CQVLine::operator=(other);                                                                    \
        return *this;                                                                                 \
    }                                                                                                 \
    CLASS::~CLASS() = default;                                                                        \
    void CLASS::Serialize(CArchive& ar)                                                               \
    {                                                                                                 \
        CQVLine::Serialize(ar);                                                                       \
        if (ar.IsStoring())                                                                           \
            ar << (LONG)m_nType;                                                                      \
        else                                                                                          \
        {                                                                                             \
            LONG t;                                                                                   \
            ar >> t;                                                                                  \
            m_nType = (int)t;                                                                         \
        }                                                                                             \
    }                                                                                                 \
    CQVDrwGeneral* CLASS::Copy() const                                                                \
    {                                                                                                 \
        CLASS* copy = new CLASS;                                                                      \
        *copy = *this;                                                                                \
        return copy;                                                                                  \
    }                                                                                                 \
    int CLASS::GetClassID() const { return m_iClassID; }                                              \
    void CLASS::GetClassNameA(CString& out) const { out = SkarvelLoadString(NAMEID); }                \
    int CLASS::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, BITMAP); }               \
    SKARVEL_IMPLEMENT_OWN_PAGE(CLASS, CQVLine, PAGE)                                                 \
    RECORD CLASS::Get##NAME##Type() const                                                             \
    {                                                                                                 \
        CSkarvelGraphicData* gd = SkarvelActiveGraphicData();                                         \
        return SkarvelLookup(gd ? gd->TABLE : nullptr, m_nType);                                      \
    }                                                                                                 \
    BOOL CLASS::GetTipText(const tagQVDRAWSETTING&, CString* text)                                    \
    {                                                                                                 \
        *text = SkarvelReinforcementTip(m_strName, SkarvelMaterialName(Get##NAME##Type()), m_ptFrom, m_ptTo); \
        return TRUE;                                                                                  \
    }

// NAME is pasted into Get and Type, so it must match the name given to
// SKARVEL_DECLARE_REINFORCEMENT in the header. The macro does not cover the IMPLEMENT_SERIAL line,
// the static members or the name id; a further reinforcement needs those added by hand above. The
// final numbers do not follow the class order: the pile has 4014 and the wall 4013.
SKARVEL_IMPLEMENT_REINFORCEMENT(CQVGeoTextile, GeoTextileType, GeoTextile, m_pGeoTextileTypes, IDS_NAME_GEOTEXTILE,
                                CQVGeoTextilePropertyPage, 4012)
SKARVEL_IMPLEMENT_REINFORCEMENT(CQVAntiSlidePile, AntiSlidePileType, AntiSlidePile, m_pAntiSlidePileTypes,
                                IDS_NAME_ANTISLIDEPILE, CQVAntiSlidePilePropertyPage, 4014)
SKARVEL_IMPLEMENT_REINFORCEMENT(CQVRetainingWall, RetainingWallType, RetainingWall, m_pRetainingWallTypes,
                                IDS_NAME_RETAININGWALL, CQVRetainingWallPropertyPage, 4013)
