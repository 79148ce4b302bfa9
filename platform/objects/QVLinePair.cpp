/*
 * Implements a connecting line between the midpoints of two other drawing objects. The pair stores
 * their ids and borrows pointers to them: the ids go to the archive, and Regenerate turns them
 * back into pointers through the document. UpdateSegment derives the end points and the box from
 * the objects; drawing and hit testing use that result. Delete and Revive unlock and lock the two
 * objects along with the pair.
 */
#include "QVLinePair.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>

#include "fw_gdi.h"
#include "QVDoc.h"
#include "QVLine.h"

IMPLEMENT_SERIAL(CQVLinePair, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVLinePair::m_iClassID = 8;
int CQVLinePair::m_nImage = -1;

CQVLinePair::CQVLinePair() : m_iID1(0), m_iID2(0), m_pObject1(NULL), m_pObject2(NULL)
{
    // A pair draws dashed and thick by default.
    m_fThickness = 3.0f;
    // Each bit of the pattern covers three pixels, so with stippling enabled the line alternates
    // three pixels off and three on.
    m_iStippleFactor = 3;
    m_wStipplePattern = 0xAAAA;
}

// The copy refers to the same two objects; neither object is duplicated or locked here.
CQVLinePair::CQVLinePair(const CQVLinePair& other)
    : CQVDrwGeneral(other), m_iID1(other.m_iID1), m_iID2(other.m_iID2), m_pObject1(other.m_pObject1),
      m_pObject2(other.m_pObject2)
{
}

CQVLinePair& CQVLinePair::operator=(const CQVLinePair& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        m_iID1 = other.m_iID1;
        m_iID2 = other.m_iID2;
        m_pObject1 = other.m_pObject1;
        m_pObject2 = other.m_pObject2;
    }
    return *this;
}

CQVLinePair::~CQVLinePair() = default;

void CQVLinePair::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
    {
        // Refreshes the ids from the bound objects before they are written. With neither object
        // bound, the ids read earlier are stored again unchanged.
        if (m_pObject1 != NULL || m_pObject2 != NULL)
            GenerateID();
        ar << (LONG)m_iID1 << (LONG)m_iID2;
    }
    else
    {
        LONG id1 = 0, id2 = 0;
        ar >> id1 >> id2;
        m_iID1 = id1;
        m_iID2 = id2;
        // Pointers cannot come from the archive, so they stay NULL until Regenerate looks the ids
        // up.
        m_pObject1 = m_pObject2 = NULL;
    }
}

CQVDrwGeneral* CQVLinePair::Copy() const { return new CQVLinePair(*this); }
int CQVLinePair::GetClassID() const { return m_iClassID; }
void CQVLinePair::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_LINEPAIR); }
int CQVLinePair::GetImageIndex() const { return QVClassImageIndex(m_nImage, 6); }

// ---------------------------------------------------------------- objects, ids, locks

void CQVLinePair::SetObject1(CQVDrwGeneral* object)
{
    // Does not recompute the segment; SetObject2 does, so the first object should be set before
    // the second.
    m_pObject1 = object;
    m_iID1 = object != NULL ? object->GetID() : 0;
}

void CQVLinePair::SetObject2(CQVDrwGeneral* object)
{
    m_pObject2 = object;
    m_iID2 = object != NULL ? object->GetID() : 0;
    UpdateSegment();
}

CQVDrwGeneral* CQVLinePair::GetObject1() { return m_pObject1; }
CQVDrwGeneral* CQVLinePair::GetObject2() { return m_pObject2; }

void CQVLinePair::GenerateID()
{
    // A missing object keeps the id it had: it may still be bound later.
    if (m_pObject1 != NULL)
        m_iID1 = m_pObject1->GetID();
    if (m_pObject2 != NULL)
        m_iID2 = m_pObject2->GetID();
}

// If both pointers name the same object, it is locked or unlocked twice, which keeps the two
// directions balanced.
void CQVLinePair::LockObjects(BOOL lock)
{
    for (CQVDrwGeneral* o : {m_pObject1, m_pObject2})
        if (o != NULL)
        {
            if (lock)
                o->Lock();
            else
                o->UnLock();
        }
}

void CQVLinePair::Delete()
{
    // A repeated Delete must not unlock the objects again; Revive has the matching guard.
    if (m_bDeleted)
        return;
    CQVDrwGeneral::Delete();
    LockObjects(FALSE);
}

void CQVLinePair::Revive()
{
    if (!m_bDeleted)
        return;
    CQVDrwGeneral::Revive();
    LockObjects(TRUE);
}

void CQVLinePair::Regenerate(const tagQVDRAWSETTING& settings)
{
    CQVDoc* doc = settings.pDocument;
    // The ids decide here: earlier pointers are replaced, and become NULL without a document. This
    // has to precede UpdateSegment, which reads the pointers.
    m_pObject1 = doc != NULL ? doc->GetObjectByID(m_iID1) : NULL;
    m_pObject2 = doc != NULL ? doc->GetObjectByID(m_iID2) : NULL;
    CQVDrwGeneral::Regenerate(settings);
    UpdateSegment();
}

// Returns 1 when both midpoints exist. Objects (0, 0)-(4, 0) and (0, 6)-(4, 10) give the segment
// (2, 0)-(2, 8) and the box x 2 to 2, y 0 to 8. Otherwise segment and box collapse to the origin,
// the box is left dirty and the result is 0.
BOOL CQVLinePair::UpdateSegment()
{
    QVPoint2<double> a, b;
    if (m_pObject1 == NULL || m_pObject2 == NULL || !m_pObject1->GetMidPoint(&a) || !m_pObject2->GetMidPoint(&b))
    {
        m_ptStart = m_ptEnd = QVPoint2<double>();
        m_rcBoundingBox = QVRect2<double>();
        m_bBoxDirty = 1;
        return 0;
    }
    m_ptStart = a;
    m_ptEnd = b;
    m_rcBoundingBox =
        QVRect2<double>(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    m_bBoxDirty = 0;
    return 1;
}

// ---------------------------------------------------------------- drawing and hit test

void CQVLinePair::Draw(const tagQVDRAWSETTING& settings)
{
    // Recomputed at each draw so the line follows objects that have moved, and before HasBounding
    // so that the box is current.
    if (!UpdateSegment() || !HasBounding(settings))
        return;
    // Saves line width and stipple for the next object; the current colour is not part of this
    // group.
    glPushAttrib(GL_LINE_BIT);
    glLineWidth(m_fThickness);
    glLineStipple(m_iStippleFactor, m_wStipplePattern);
    glColor3fv(m_fColor);
    glBegin(GL_LINES);
    glVertex2d(m_ptStart.x, m_ptStart.y);
    glVertex2d(m_ptEnd.x, m_ptEnd.y);
    glEnd();
    glPopAttrib();
}

void CQVLinePair::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL || m_pObject1 == NULL || m_pObject2 == NULL)
        return;
    double x0, y0, x1, y1;
    QVWorldToDevice(settings, m_ptStart, &x0, &y0);
    QVWorldToDevice(settings, m_ptEnd, &x1, &y1);
    const int ix0 = QVDeviceInt(x0), iy0 = QVDeviceInt(y0), ix1 = QVDeviceInt(x1), iy1 = QVDeviceInt(y1);
    // Negative, NaN and oversized thicknesses become 0, which GDI draws one pixel wide; 3.7
    // becomes 3.
    const int width = m_fThickness > 0.0f && m_fThickness < 32767.0f ? (int)m_fThickness : 0;
    CPen solid(PS_SOLID, width, GetColor());
    // GDI shows this dotted style only for pens up to one pixel wide.
    CPen dotted(PS_DOT, 1, GetColor());
    CPen* oldPen = pDC->SelectObject(m_bHighlighted ? &dotted : &solid);
    pDC->MoveTo(ix0, iy0);
    pDC->LineTo(ix1, iy1);
    // The pens are locals, so the old one must be selected again before they are destroyed.
    pDC->SelectObject(oldPen);
    if (m_bHighlighted)
    {
        QVDrawHandle(settings, ix0, iy0);
        QVDrawHandle(settings, ix1, iy1);
        QVDrawHandle(settings, (ix0 + ix1) / 2, (iy0 + iy1) / 2);
    }
}

BOOL CQVLinePair::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    if (m_pObject1 == NULL || m_pObject2 == NULL)
        return 0;
    // A temporary line lends its hit test, so a pair is picked by the same rules as a line.
    CQVLine segment;
    segment.FromPoint(m_ptStart);
    segment.ToPoint(m_ptEnd);
    return segment.IsPointOn(settings, p);
}

BOOL CQVLinePair::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text != NULL)
        *text = m_strName;
    return 1;
}

void CQVLinePair::PrepareQuickSelectItem(tagQV_QS_ITEM& family) { CQVDrwGeneral::PrepareQuickSelectItem(family); }
BOOL CQVLinePair::QuickSelect(const tagQV_QS_SELECTED_ITEM* query) { return CQVDrwGeneral::QuickSelect(query); }
