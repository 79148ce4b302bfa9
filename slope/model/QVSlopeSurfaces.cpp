/*
 * Soil areas and slip surfaces as document objects: they extend platform shapes with a soil index
 * or with a safety factor and its method number. Storing runs base shape first, then the added
 * fields, and loading mirrors that order through helpers shared by the classes. Tooltips combine
 * the object's name with the base shape's text or with soil data looked up in the active document.
 * The structural plane also owns two arrays of strength values that run in parallel, one entry per
 * added segment, and therefore copies and frees them itself.
 */
#include "QVSlopeSurfaces.h"

#include "QVClassIcons.h"
#include "QVSlopeLines.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"
#include "SkarvelOwnPage.h"
#include "SkarvelPropertyPages.h"

// CQVJointPLine is registered under CQVPolyLine, not CQVPLine, so an IsKindOf test for CQVPLine
// does not match a structural plane.
IMPLEMENT_SERIAL(CQVSoilArea, CQVPlane, VERSIONABLE_SCHEMA | 9)
IMPLEMENT_SERIAL(CQVSlideArc, CQVArc, VERSIONABLE_SCHEMA | 9)
IMPLEMENT_SERIAL(CQVPLine, CQVPolyLine, VERSIONABLE_SCHEMA | 9)
IMPLEMENT_SERIAL(CQVJointPLine, CQVPolyLine, VERSIONABLE_SCHEMA | 9)

int CQVSoilArea::m_iClassID = 1005;
int CQVSoilArea::m_nImage = -1;
CObject* CQVSoilArea::m_pPropertyPage = nullptr;
int CQVSlideArc::m_iClassID = 1004;
int CQVSlideArc::m_nImage = -1;
CObject* CQVSlideArc::m_pPropertyPage = nullptr;
int CQVPLine::m_iClassID = 1014;
int CQVPLine::m_nImage = -1;
CObject* CQVPLine::m_pPropertyPage = nullptr;
int CQVJointPLine::m_iClassID = 1015;
int CQVJointPLine::m_nImage = -1;
CObject* CQVJointPLine::m_pPropertyPage = nullptr;

namespace
{
// Class names, written as the system shows them.
const char* const kSoilAreaName = "土层";
const char* const kSlideArcName = "圆弧滑裂面";
// Returned as class name by both CQVPLine and CQVJointPLine, so the name cannot tell them apart;
// the class id can.
const char* const kPLineName = "折线型滑动面";

// The caller decides whether the factor is known, because the classes mark "not computed"
// differently: an arc counts 0.0 as a result, a polyline does not. A known 1.25 is shown as
// 1.2500.
CString FactorTip(const CString& name, const CString& baseTip, double fs, bool known)
{
    CString s;
    if (known)
        s.Format("%s,%s,安全系数:%.4lf", name, baseTip, fs);
    else
        s.Format("%s,%s,安全系数:未知", name, baseTip);
    return s;
}

// Handles both directions in one place so that the order, factor and then method, stays the same
// for every class that calls it.
void SerializeFactor(CArchive& ar, double& fs, int& method)
{
    if (ar.IsStoring())
        ar << fs << (LONG)method;
    else
    {
        LONG m;
        ar >> fs >> m;
        method = (int)m;
    }
}
} // namespace

// Writes the element count followed by the values; an empty array stores just the count. Three
// values take a 2-byte count plus 3 * 8 bytes, 26 in all.
void SkarvelSerializeDoubles(CArchive& ar, CQVDoubleArray& values)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD)values.GetSize());
        for (int i = 0; i < values.GetSize(); ++i)
            ar << values[i];
        return;
    }
    const DWORD count = ar.ReadCount();
    // Loading replaces the contents; without this the values read would be appended to those
    // already present.
    values.RemoveAll();
    for (DWORD i = 0; i < count; ++i)
    {
        double v;
        ar >> v; // throws at the end of a truncated file before any large allocation
        values.Add(v);
    }
}

// ---------------------------------------------------------------- soil area

CQVSoilArea::CQVSoilArea() : m_nSoilType(-1) {}
CQVSoilArea::~CQVSoilArea() = default;

void CQVSoilArea::Serialize(CArchive& ar)
{
    CQVPlane::Serialize(ar);
    if (ar.IsStoring())
        ar << (LONG)m_nSoilType;
    else
    {
        LONG v;
        ar >> v;
        m_nSoilType = (int)v;
    }
}

CQVDrwGeneral* CQVSoilArea::Copy() const
{
    CQVSoilArea* copy = new CQVSoilArea;
    // The cast limits the assignment to the CQVPlane part, so the soil index is copied separately
    // below. A new member of this class must be added here too or copies will lose it.
    static_cast<CQVPlane&>(*copy) = *this;
    copy->m_nSoilType = m_nSoilType;
    return copy;
}

int CQVSoilArea::GetClassID() const { return m_iClassID; }
void CQVSoilArea::GetClassNameA(CString& out) const { out = kSoilAreaName; }
int CQVSoilArea::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4007); }

SKARVEL_IMPLEMENT_OWN_PAGE(CQVSoilArea, CQVDrwGeneral, CQVSoilAreaPropertyPage)

double CQVSoilArea::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                         QVPoint2<double>* out)
{
    // Calls CQVDrwGeneral by name, so any CQVPlane version of Snap is bypassed; IsSame below does
    // likewise.
    return CQVDrwGeneral::Snap(settings, mode, p, out);
}

BOOL CQVSoilArea::IsSame(const CQVDrwGeneral* other, double tolerance)
{
    return CQVDrwGeneral::IsSame(other, tolerance);
}

SoilType CQVSoilArea::GetSoilType() const
{
    CSkarvelGraphicData* gd = SkarvelActiveGraphicData();
    // The area stores an index, not the soil itself, so edits to the table show up at the next
    // lookup.
    return SkarvelLookup(gd ? gd->m_pSoilTypes : nullptr, m_nSoilType);
}

BOOL CQVSoilArea::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    // Looked up once, so the name and the three figures come from the same record.
    const SoilType t = GetSoilType();
    text->Format("%s,土层种类:%s,容重%.2lf,粘聚力%.2lf,内摩擦角%.2lf", m_strName, SkarvelMaterialName(t),
                 t.dUnitWeight, t.dCohesion, t.dFrictionAngle);
    return TRUE;
}

// ---------------------------------------------------------------- slide arc

CQVSlideArc::CQVSlideArc() : m_dSafetyFactor(SKARVEL_ARC_NOT_COMPUTED), m_nMethod(0) {}
CQVSlideArc::CQVSlideArc(const CQVSlideArc& other)
    : CQVArc(other), m_dSafetyFactor(other.m_dSafetyFactor), m_nMethod(other.m_nMethod)
{
}
// Factor and method travel with the geometry, so a copied arc shows the same result as its source
// without a new computation.
CQVSlideArc& CQVSlideArc::operator=(const CQVSlideArc& other)
{
    CQVArc::operator=(other);
    m_dSafetyFactor = other.m_dSafetyFactor;
    m_nMethod = other.m_nMethod;
    return *this;
}
CQVSlideArc::~CQVSlideArc() = default;

void CQVSlideArc::Serialize(CArchive& ar)
{
    CQVArc::Serialize(ar);
    SerializeFactor(ar, m_dSafetyFactor, m_nMethod);
}

CQVDrwGeneral* CQVSlideArc::Copy() const
{
    CQVSlideArc* copy = new CQVSlideArc;
    *copy = *this;
    return copy;
}
int CQVSlideArc::GetClassID() const { return m_iClassID; }
void CQVSlideArc::GetClassNameA(CString& out) const { out = kSlideArcName; }
int CQVSlideArc::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4006); }

SKARVEL_IMPLEMENT_OWN_PAGE(CQVSlideArc, CQVArc, CQVSlideArcPropertyPage)

BOOL CQVSlideArc::GetTipText(const tagQVDRAWSETTING& settings, CString* text)
{
    CString base;
    // Fetches the arc's own description, which is placed after the name. The test below treats 0.0
    // and above as computed, so the arc's "not computed" value has to be negative.
    CQVArc::GetTipText(settings, &base);
    *text = FactorTip(m_strName, base, m_dSafetyFactor, m_dSafetyFactor >= 0.0);
    return TRUE;
}

// ---------------------------------------------------------------- polyline slip surface

CQVPLine::CQVPLine() : m_dSafetyFactor(SKARVEL_PLINE_NOT_COMPUTED), m_nMethod(3) {}
CQVPLine::CQVPLine(const CQVPLine& other)
    : CQVPolyLine(other), m_dSafetyFactor(other.m_dSafetyFactor), m_nMethod(other.m_nMethod)
{
}
CQVPLine& CQVPLine::operator=(const CQVPLine& other)
{
    CQVPolyLine::operator=(other);
    m_dSafetyFactor = other.m_dSafetyFactor;
    m_nMethod = other.m_nMethod;
    return *this;
}
CQVPLine::~CQVPLine() = default;

void CQVPLine::Serialize(CArchive& ar)
{
    CQVPolyLine::Serialize(ar);
    // Same layout as the slide arc: the base shape, then factor and method.
    SerializeFactor(ar, m_dSafetyFactor, m_nMethod);
}

CQVDrwGeneral* CQVPLine::Copy() const
{
    CQVPLine* copy = new CQVPLine;
    *copy = *this;
    return copy;
}
int CQVPLine::GetClassID() const { return m_iClassID; }
void CQVPLine::GetClassNameA(CString& out) const { out = kPLineName; }
int CQVPLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4017); }

SKARVEL_IMPLEMENT_OWN_PAGE(CQVPLine, CQVPolyLine, skarvel::CQVPLinePropertyPage)

// A polyline's 0.0 is its not-computed value: no run stores a factor of 0.
BOOL CQVPLine::GetTipText(const tagQVDRAWSETTING& settings, CString* text)
{
    CString base;
    CQVPolyLine::GetTipText(settings, &base);
    *text = FactorTip(m_strName, base, m_dSafetyFactor, m_dSafetyFactor > 0.0);
    return TRUE;
}

// ---------------------------------------------------------------- structural plane

CQVJointPLine::CQVJointPLine()
    : m_pCohesion(new CQVDoubleArray), m_pFriction(new CQVDoubleArray),
      m_dSafetyFactor(SKARVEL_PLINE_NOT_COMPUTED), m_nMethod(3)
{
}

// Allocates separate arrays and copies the values. Sharing the pointers would make both
// destructors delete the same arrays.
CQVJointPLine::CQVJointPLine(const CQVJointPLine& other)
    : CQVPolyLine(other), m_pCohesion(new CQVDoubleArray), m_pFriction(new CQVDoubleArray),
      m_dSafetyFactor(other.m_dSafetyFactor), m_nMethod(other.m_nMethod)
{
    m_pCohesion->Copy(*other.m_pCohesion);
    m_pFriction->Copy(*other.m_pFriction);
}

CQVJointPLine& CQVJointPLine::operator=(const CQVJointPLine& other)
{
    // Ends self-assignment before the arrays are copied onto themselves.
    if (this == &other)
        return *this;
    CQVPolyLine::operator=(other);
    // Values are copied into the arrays this object already owns; the pointers stay put, so
    // nothing is freed or leaked here.
    m_pCohesion->Copy(*other.m_pCohesion);
    m_pFriction->Copy(*other.m_pFriction);
    m_dSafetyFactor = other.m_dSafetyFactor;
    m_nMethod = other.m_nMethod;
    return *this;
}

// Sole owner of both arrays: they are created in the constructors and released here.
CQVJointPLine::~CQVJointPLine()
{
    delete m_pCohesion;
    delete m_pFriction;
}

void CQVJointPLine::Serialize(CArchive& ar)
{
    CQVPolyLine::Serialize(ar);
    // Cohesion before friction. Both arrays have the same stored form, so swapping the calls on
    // one side would load without an error and exchange the two strengths.
    SkarvelSerializeDoubles(ar, *m_pCohesion);
    SkarvelSerializeDoubles(ar, *m_pFriction);
    SerializeFactor(ar, m_dSafetyFactor, m_nMethod);
}

CQVDrwGeneral* CQVJointPLine::Copy() const
{
    CQVJointPLine* copy = new CQVJointPLine;
    *copy = *this;
    return copy;
}
int CQVJointPLine::GetClassID() const { return m_iClassID; }
void CQVJointPLine::GetClassNameA(CString& out) const { out = kPLineName; }
int CQVJointPLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 0, 4030); }

SKARVEL_IMPLEMENT_OWN_PAGE(CQVJointPLine, CQVPolyLine, CQVJointPLinePropertyPage)

BOOL CQVJointPLine::GetTipText(const tagQVDRAWSETTING& settings, CString* text)
{
    CString base;
    CQVPolyLine::GetTipText(settings, &base);
    text->Format("%s,%s", m_strName, base);
    return TRUE;
}

// An index outside the array gives 0.0 instead of failing: with two entries, index 2 or -1 returns
// 0.0. Callers cannot distinguish that from a stored strength of 0.
double CQVJointPLine::GetSegmentCohesion(int i) const
{
    return i >= 0 && i < m_pCohesion->GetSize() ? m_pCohesion->GetAt(i) : 0.0;
}

double CQVJointPLine::GetSegmentFriction(int i) const
{
    return i >= 0 && i < m_pFriction->GetSize() ? m_pFriction->GetAt(i) : 0.0;
}

// Appending to both arrays together keeps index i pointing at the same segment in each. Call it in
// segment order, since the position is the only link between a segment and its values.
void CQVJointPLine::AddSegmentStrength(double cohesion, double friction)
{
    m_pCohesion->Add(cohesion);
    m_pFriction->Add(friction);
}
