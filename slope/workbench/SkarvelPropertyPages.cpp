/*
 * Property pages that show and edit selected slope drawing objects: reinforcement and soil areas
 * through their material type, concentrated loads, computed slip surfaces and structural planes.
 * SetObject takes one object or a list before the dialog opens; most list forms compare the later
 * objects with the first and mark fields that differ. OnInitDialog then fills the controls and
 * blanks the marked fields. On the material and load pages, leaving a list page reads the controls
 * and renews the marks, and OnApply writes the unmarked values to every listed object and notifies
 * the document. The pages keep plain pointers, so the objects and the list must outlive their use.
 */
#include "SkarvelPropertyPages.h"

#include <cmath>
#include <cstring>

#include "QVDoc.h"
#include "QVGeometry.h"
#include "QVPageUtil.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVWordReport.h"
#include "SkarvelGraphicData.h"

namespace
{
const double kDegree = 0.017453292519943295; // radians per degree

// Gives null for a null list as well as an empty one, so the SetObject overloads can test the
// returned object alone before they walk the list.
CQVDrwGeneral* First(CQVDrwList* list) { return list && !list->IsEmpty() ? list->GetHead() : nullptr; }

// The platform's notice after a page wrote its values.
void NotifyChanged(CQVDrwList* list, CQVDrwGeneral* obj)
{
    CDocument* doc = g_GetActiveDocument();
    // With no active document, or one of another class, the cast yields null and the objects stay
    // changed without a notice.
    CQVDoc* qv = doc ? DYNAMIC_DOWNCAST(CQVDoc, doc) : nullptr;
    if (!qv)
        return;
    // The list wins when both are given. Callers pass a null list for a single object, so at most
    // one notice is sent.
    if (list)
        qv->OnPropertyChanged(list, 1);
    else if (obj)
        qv->OnPropertyChanged(obj, 1);
}

// The angle is in degrees from the positive x axis toward positive y. From (10, 5) with length 4
// and angle 90 the result is (10, 9), apart from rounding in the cosine.
QVPoint2<double> Along(const QVPoint2<double>& from, double length, double angleDegrees)
{
    const double t = angleDegrees * kDegree;
    return QVPoint2<double>(from.x + length * std::cos(t), from.y + length * std::sin(t));
}

double Distance(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y));
}

void EnableItem(CWnd* page, int id, BOOL on)
{
    // GetDlgItem returns null for an id the dialog does not have, and such an id is skipped.
    if (CWnd* w = page->GetDlgItem(id))
        w->EnableWindow(on);
}
} // namespace

// ================================================================ material pages

IMPLEMENT_DYNAMIC(CQVSlopeTypePropertyPage, CPropertyPage)

CQVSlopeTypePropertyPage::CQVSlopeTypePropertyPage(UINT nIDTemplate, int nComboId, const int* valueIds, int nValues)
    : CPropertyPage(nIDTemplate), m_dValue{}, m_pObject(nullptr), m_pList(nullptr), m_nType(0), m_bInitialised(0),
      m_bSeveral(0), m_bTypeDiffers(0), m_nComboId(nComboId), m_pValueIds(valueIds), m_nValues(nValues)
{
}

CQVSlopeTypePropertyPage::~CQVSlopeTypePropertyPage() = default;

// Dropping the list matters as much as setting the object: with m_bSeveral at 0, OnKillActive uses
// the normal exchange and UpdateObject takes its single-object branch.
void CQVSlopeTypePropertyPage::SetObject(CQVDrwGeneral* pObject)
{
    m_bSeveral = 0;
    m_pList = nullptr;
    m_pObject = pObject;
}

void CQVSlopeTypePropertyPage::SetObject(CQVDrwList* pList)
{
    m_bSeveral = 1;
    m_bTypeDiffers = 0;
    // The marks are cleared before the early return below, so an empty list does not inherit the
    // marks of an earlier selection.
    ClearGeometryFlags();
    m_pList = pList;
    // The first object is the reference for every comparison. It must be set before the loop
    // because CompareGeometry reads m_pObject.
    m_pObject = First(pList);
    if (!m_pObject)
        return;
    // Materials are compared by name, as the user sees them.
    CSkarvelGraphicData* gd = SkarvelActiveGraphicData();
    // Two table entries with the same name count as one type even when their indexes differ. A
    // later list write then gives every object the index selected in the combo.
    const CString name = TableName(gd, GetObjectType(m_pObject));
    POSITION pos = pList->GetHeadPosition();
    // Steps over the head, which is the reference itself, so a list of one object skips the loop
    // and marks nothing.
    pList->GetNext(pos);
    while (pos)
    {
        CQVDrwGeneral* obj = pList->GetNext(pos);
        if (!(TableName(gd, GetObjectType(obj)) == name))
            m_bTypeDiffers = 1;
        CompareGeometry(obj);
    }
}

// Runs in both directions for a single object. For a list it serves only to load the controls,
// because OnKillActive reads them back field by field instead.
void CQVSlopeTypePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, m_nComboId, m_TypeCombo);
    for (int i = 0; i < m_nValues; ++i)
        DDX_Text_Fix(pDX, m_pValueIds[i], m_dValue[i]);
    ExchangeGeometry(pDX);
}

// Runs an exchange by hand in the loading direction (FALSE) over the value fields alone.
// UpdateData(FALSE) would also reload the geometry fields from the members and lose text not yet
// read.
void CQVSlopeTypePropertyPage::ShowValues()
{
    CDataExchange dx(this, FALSE);
    for (int i = 0; i < m_nValues; ++i)
        DDX_Text_Fix(&dx, m_pValueIds[i], m_dValue[i]);
}

BOOL CQVSlopeTypePropertyPage::OnInitDialog()
{
    // The base call runs a first UpdateData(FALSE), and that is what attaches m_TypeCombo to its
    // control. The combo calls below depend on it.
    CPropertyPage::OnInitDialog();
    // A property sheet creates a page only when it is first shown. Until then this flag is 0 and
    // UpdateObject writes nothing, so the constructor's zeros never reach an object.
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    TakeGeometry();
    CSkarvelGraphicData* gd = SkarvelActiveGraphicData();
    m_TypeCombo.ResetContent();
    const int n = TableCount(gd);
    // Entries are added in table order because the combo position is used directly as the type
    // number. A combo that sorts its entries would assign the wrong types.
    for (int i = 0; i < n; ++i)
        m_TypeCombo.AddString(TableName(gd, i));
    m_nType = GetObjectType(m_pObject);
    // An index outside the table leaves the combo without a selection, but m_nType still holds the
    // object's number, so a single-object write puts the same number back.
    m_TypeCombo.SetCurSel(m_nType);
    RecordValues(gd, m_nType, m_dValue);
    UpdateData(FALSE);
    if (m_bSeveral)
    {
        // Blanking has to follow UpdateData(FALSE), which would otherwise fill the fields again
        // with the first object's values. The selection of -1 is also what tells OnKillActive that
        // the types still differ.
        if (m_bTypeDiffers)
        {
            m_TypeCombo.SetCurSel(-1);
            for (int i = 0; i < m_nValues; ++i)
                SetWindow_Multi(this, 1, m_pValueIds[i]);
        }
        EmptyGeometry();
    }
    return TRUE;
}

// The combo's id is a constructor argument, so the shared base cannot name it in a static message
// map and tests for it here. Returning TRUE ends the routing of the message.
BOOL CQVSlopeTypePropertyPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(wParam) == CBN_SELCHANGE && (int)LOWORD(wParam) == m_nComboId)
    {
        OnSelchangeType();
        return TRUE;
    }
    return CPropertyPage::OnCommand(wParam, lParam);
}

// Reached when the user picks an entry; SetCurSel sends no CBN_SELCHANGE, so filling the combo in
// OnInitDialog does not mark the page as modified through here.
void CQVSlopeTypePropertyPage::OnSelchangeType()
{
    const int sel = m_TypeCombo.GetCurSel();
    if (sel < 0)
        return;
    m_nType = sel;
    RecordValues(SkarvelActiveGraphicData(), m_nType, m_dValue);
    // Only the record's values: what the user typed elsewhere, and fields
    // left empty for a selection, stay as they are.
    ShowValues();
    SetModified(TRUE);
}

BOOL CQVSlopeTypePropertyPage::OnSetActive()
{
    // From the second activation on, the base method reloads the controls from the members. For a
    // list that would put the first object's values into the blanked fields, and OnKillActive
    // would then read them as input.
    if (m_bSeveral)
        return TRUE;
    return CPropertyPage::OnSetActive();
}

// Reads one field of a list page. Flag 1 means each object keeps its own value, flag 0 means the
// value goes to all of them. The function sets only the 1, so callers pass a flag that starts at
// 0. FALSE means GetWindow_Double refused the text, and the page then stays active.
BOOL CQVSlopeTypePropertyPage::ReadListField(UINT id, int& flag, double& value, int* pUntouched)
{
    CString text;
    if (CWnd* w = GetDlgItem(id))
        w->GetWindowText(text);
    if (pUntouched)
        *pUntouched = 0;
    // An empty field is a valid answer: leave the objects as they are. It is settled before
    // GetWindow_Double and does not count as untouched, so a caller can tell it from a value that
    // was shown and kept.
    if (text.IsEmpty())
    {
        flag = 1;
        return TRUE;
    }
    int kept = 0;
    if (!GetWindow_Double(this, id, kept, value))
        return FALSE;
    if (kept)
    {
        flag = 1;
        if (pUntouched)
            *pUntouched = 1;
    }
    return TRUE;
}

BOOL CQVSlopeTypePropertyPage::OnKillActive()
{
    // The base method runs the whole exchange, which suits one object. A list page must instead
    // allow empty fields, so it reads them itself.
    if (!m_bSeveral)
        return CPropertyPage::OnKillActive();
    // Geometry comes first so that a refused field returns before the type members change.
    if (!ReadListGeometry())
        return FALSE;
    const int sel = m_TypeCombo.GetSafeHwnd() ? m_TypeCombo.GetCurSel() : -1;
    // The mark is renewed from the combo: picking a type for a mixed list clears it, and
    // UpdateObject then assigns that type to every object. Without a pick it stays set and each
    // object keeps its own type.
    m_bTypeDiffers = sel < 0;
    if (sel >= 0)
        m_nType = sel;
    return TRUE;
}

BOOL CQVSlopeTypePropertyPage::OnApply()
{
    // The sheet deactivates the current page before it applies, so OnKillActive has already
    // brought the members up to date here.
    UpdateObject();
    NotifyChanged(m_bSeveral ? m_pList : nullptr, m_pObject);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

// Does nothing for a page that was never shown or has no object. One object takes every value on
// the page; listed objects take only the values not marked as differing.
void CQVSlopeTypePropertyPage::UpdateObject()
{
    if (!m_bInitialised || !m_pObject)
        return;
    if (!m_bSeveral)
    {
        SetObjectType(m_pObject, m_nType);
        WriteOne(m_pObject);
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* obj = m_pList->GetNext(pos);
        if (!m_bTypeDiffers)
            SetObjectType(obj, m_nType);
        WriteListed(obj);
    }
}

// ---------------------------------------------------------------- soil nail

namespace
{
// The order of each value table is the order in which RecordValues fills its slots, and each
// geometry table follows the D_ indexes of its page. Ids are unique within one dialog only: 4105
// shows the tensile strength of a nail but the bond strength of an anchor. Changing an order here
// without the matching method puts values into the wrong fields.
const int kNailValueIds[] = {4110, 4111, 4109, 4105, 4106};
const int kNailGeometryIds[] = {4112, 4198, 4199, 4200};
const int kAnchorValueIds[] = {4117, 4106, 4107, 4119, 4108, 4105, 4109};
const int kAnchorGeometryIds[] = {4110, 4113, 4120};
const int kPileValueIds[] = {4122, 4123, 4105};
const int kWallValueIds[] = {4125, 4127};
const int kGeoTextileValueIds[] = {4129};
const int kSoilValueIds[] = {4101, 4102, 4103};
} // namespace

// A nail is kept as two end points, while the page shows its start, length and angle. TakeGeometry
// derives the shown values from the points, and WriteOne and WriteListed turn them back into an
// end point.
IMPLEMENT_DYNCREATE(CQVSoilNailPropertyPage, CQVSlopeTypePropertyPage)

CQVSoilNailPropertyPage::CQVSoilNailPropertyPage()
    : CQVSlopeTypePropertyPage(IDD, 4107, kNailValueIds, 5), m_dX(0), m_dY(0), m_dLength(0), m_dAngle(0), m_bDiffers{}
{
}

int CQVSoilNailPropertyPage::TableCount(CSkarvelGraphicData* gd) const
{
    return gd ? (int)gd->m_pSoilNailTypes->GetSize() : 0;
}
CString CQVSoilNailPropertyPage::TableName(CSkarvelGraphicData* gd, int i) const
{
    return SkarvelMaterialName(SkarvelLookup(gd ? gd->m_pSoilNailTypes : nullptr, i));
}
// Slot i appears in the field kNailValueIds[i], so v needs room for five values. They are for
// display: the write methods of this page do not use them.
void CQVSoilNailPropertyPage::RecordValues(CSkarvelGraphicData* gd, int index, double* v) const
{
    const SoilNailType r = SkarvelLookup(gd ? gd->m_pSoilNailTypes : nullptr, index);
    v[0] = r.dDiameter; // the "周长" field shows the diameter
    v[1] = r.dArea;
    v[2] = 0.0; // the shear strength has no column in the material dialog
    v[3] = r.dTensileStrength;
    v[4] = r.dBondStrength;
}
int CQVSoilNailPropertyPage::GetObjectType(CQVDrwGeneral* obj) const
{
    // The cast is unchecked, here and in the other pages: the selection given to a page must hold
    // only objects of that page's class.
    return static_cast<CQVSoilNail*>(obj)->GetSoilNailTypeNo();
}
void CQVSoilNailPropertyPage::SetObjectType(CQVDrwGeneral* obj, int type) const
{
    static_cast<CQVSoilNail*>(obj)->SetSoilNailTypeNo(type);
}

void CQVSoilNailPropertyPage::ClearGeometryFlags() { std::memset(m_bDiffers, 0, sizeof m_bDiffers); }

// The values are taken unrounded from the same getters that WriteOne later compares with ==.
// Rounding them here would make an unedited OK recompute the end point.
void CQVSoilNailPropertyPage::TakeGeometry()
{
    CQVSoilNail* nail = static_cast<CQVSoilNail*>(m_pObject);
    m_dX = nail->FromPoint().x;
    m_dY = nail->FromPoint().y;
    m_dLength = nail->GetLength();
    m_dAngle = nail->GetDirectionAngle();
}

// Compares the derived length and angle, not the end points, so parallel nails of equal length at
// different places share both fields and differ only in position.
void CQVSoilNailPropertyPage::CompareGeometry(CQVDrwGeneral* obj)
{
    CQVSoilNail* first = static_cast<CQVSoilNail*>(m_pObject);
    CQVSoilNail* nail = static_cast<CQVSoilNail*>(obj);
    SetMultiDoubleFlag(m_bDiffers[D_X], first->FromPoint().x, nail->FromPoint().x);
    SetMultiDoubleFlag(m_bDiffers[D_Y], first->FromPoint().y, nail->FromPoint().y);
    SetMultiDoubleFlag(m_bDiffers[D_LENGTH], first->GetLength(), nail->GetLength());
    SetMultiDoubleFlag(m_bDiffers[D_ANGLE], first->GetDirectionAngle(), nail->GetDirectionAngle());
}

// These pairs must match kNailGeometryIds, through which the list path blanks and reads the same
// fields.
void CQVSoilNailPropertyPage::ExchangeGeometry(CDataExchange* pDX)
{
    DDX_Text_Fix(pDX, 4112, m_dX);
    DDX_Text_Fix(pDX, 4198, m_dY);
    DDX_Text_Fix(pDX, 4199, m_dLength);
    DDX_Text_Fix(pDX, 4200, m_dAngle);
}

void CQVSoilNailPropertyPage::EmptyGeometry()
{
    // With mixed types, position and angle are blanked even where the nails agree. The length is
    // still judged by its own mark, so a common length stays visible.
    if (m_bTypeDiffers)
        m_bDiffers[D_X] = m_bDiffers[D_Y] = m_bDiffers[D_ANGLE] = 1;
    for (int i = 0; i < D_COUNT; ++i)
        SetWindow_Multi(this, m_bDiffers[i], kNailGeometryIds[i]);
}

// Reads into local copies first. If the length is refused after X and Y were accepted, m_dX, m_dY
// and the marks all keep their former state.
BOOL CQVSoilNailPropertyPage::ReadListGeometry()
{
    int flags[D_COUNT] = {};
    double v[D_COUNT] = {m_dX, m_dY, m_dLength, m_dAngle};
    for (int i = 0; i < D_COUNT; ++i)
        if (!ReadListField(kNailGeometryIds[i], flags[i], v[i]))
            return FALSE;
    // Copies by the size of the member, so flags must keep the same element type and count as
    // m_bDiffers.
    std::memcpy(m_bDiffers, flags, sizeof m_bDiffers);
    m_dX = v[0];
    m_dY = v[1];
    m_dLength = v[2];
    m_dAngle = v[3];
    return TRUE;
}

void CQVSoilNailPropertyPage::WriteOne(CQVDrwGeneral* obj)
{
    CQVSoilNail* nail = static_cast<CQVSoilNail*>(obj);
    const QVPoint2<double> from(m_dX, m_dY);
    // Both old ends are copied before anything is written, because the move below needs the
    // original offset between them.
    const QVPoint2<double> oldFrom = nail->FromPoint(), oldTo = nail->ToPoint();
    // Length and angle as they were: the nail only moves, so an OK without
    // an edit leaves it bit-identical instead of re-deriving its end.
    if (m_dLength == nail->GetLength() && m_dAngle == nail->GetDirectionAngle())
    {
        // Moves the end by the same offset as the start: a nail from (0, 0) to (10, 0) whose X is
        // set to 2 becomes (2, 0) to (12, 0).
        if (from.x != oldFrom.x || from.y != oldFrom.y)
        {
            nail->FromPoint(from);
            nail->ToPoint(from.x + (oldTo.x - oldFrom.x), from.y + (oldTo.y - oldFrom.y));
        }
        return;
    }
    // Length or angle was changed, so the end point is rebuilt from the new start.
    nail->FromPoint(from);
    nail->ToPoint(Along(from, m_dLength, m_dAngle));
}

void CQVSoilNailPropertyPage::WriteListed(CQVDrwGeneral* obj)
{
    CQVSoilNail* nail = static_cast<CQVSoilNail*>(obj);
    if (!m_bDiffers[D_X])
    {
        // The shift is fixed before the start moves. Worked out again after that line it would be
        // 0, and the far end would stay behind.
        const double dx = m_dX - nail->FromPoint().x;
        nail->FromPoint(nail->FromPoint().x + dx, nail->FromPoint().y);
        nail->ToPoint(nail->ToPoint().x + dx, nail->ToPoint().y);
    }
    if (!m_bDiffers[D_Y])
    {
        const double dy = m_dY - nail->FromPoint().y;
        nail->FromPoint(nail->FromPoint().x, nail->FromPoint().y + dy);
        nail->ToPoint(nail->ToPoint().x, nail->ToPoint().y + dy);
    }
    // Length and angle are applied one after the other around the start already moved, each
    // reading back what the previous step left. A nail from (0, 0) to (10, 0) given X 5, length 20
    // and angle 90 goes to (5, 0)-(15, 0), then (5, 0)-(25, 0), then (5, 0)-(5, 20).
    if (!m_bDiffers[D_LENGTH])
        nail->ToPoint(Along(nail->FromPoint(), m_dLength, nail->GetDirectionAngle()));
    if (!m_bDiffers[D_ANGLE])
        nail->ToPoint(Along(nail->FromPoint(), nail->GetLength(), m_dAngle));
}

// ---------------------------------------------------------------- soil anchor

IMPLEMENT_DYNCREATE(CQVSoilAnchorPropertyPage, CQVSlopeTypePropertyPage)

BEGIN_MESSAGE_MAP(CQVSoilAnchorPropertyPage, CQVSlopeTypePropertyPage)
ON_CONTROL(EN_CHANGE, 4110, &CQVSoilAnchorPropertyPage::OnChangeGeometry)
ON_CONTROL(EN_CHANGE, 4113, &CQVSoilAnchorPropertyPage::OnChangeGeometry)
ON_CONTROL(EN_CHANGE, 4120, &CQVSoilAnchorPropertyPage::OnChangeGeometry)
END_MESSAGE_MAP()

CQVSoilAnchorPropertyPage::CQVSoilAnchorPropertyPage()
    : CQVSlopeTypePropertyPage(IDD, 4116, kAnchorValueIds, 7), m_dX(0), m_dY(0), m_dAngle(0), m_bDiffers{},
      m_bAngleUntouched(0)
{
}

int CQVSoilAnchorPropertyPage::TableCount(CSkarvelGraphicData* gd) const
{
    return gd ? (int)gd->m_pSoilAnchorTypes->GetSize() : 0;
}
CString CQVSoilAnchorPropertyPage::TableName(CSkarvelGraphicData* gd, int i) const
{
    return SkarvelMaterialName(SkarvelLookup(gd ? gd->m_pSoilAnchorTypes : nullptr, i));
}
// Slots 0 and 1 are more than display: WriteOne and WriteListed read them back as m_dValue[0] and
// m_dValue[1] to place the anchor's points. They must stay the free and the anchored length.
void CQVSoilAnchorPropertyPage::RecordValues(CSkarvelGraphicData* gd, int index, double* v) const
{
    const SoilAnchorType r = SkarvelLookup(gd ? gd->m_pSoilAnchorTypes : nullptr, index);
    v[0] = r.dFreeLength;
    v[1] = r.dAnchoredLength;
    v[2] = r.dFreeArea;
    v[3] = 0.0; // the free part's shear strength has no column in the material dialog
    v[4] = r.dFreeTensileStrength;
    v[5] = r.dBondStrength;
    v[6] = r.dDiameter;
}
int CQVSoilAnchorPropertyPage::GetObjectType(CQVDrwGeneral* obj) const
{
    return static_cast<CQVSoilAnchor*>(obj)->GetSoilAnchorTypeNo();
}
void CQVSoilAnchorPropertyPage::SetObjectType(CQVDrwGeneral* obj, int type) const
{
    static_cast<CQVSoilAnchor*>(obj)->SetSoilAnchorTypeNo(type);
}

void CQVSoilAnchorPropertyPage::ClearGeometryFlags()
{
    std::memset(m_bDiffers, 0, sizeof m_bDiffers);
    m_bAngleUntouched = 0;
}

// An anchor has three points: start, intersect point and end. The page edits only the start and
// the angle; the two lengths between the points come from the type record.
void CQVSoilAnchorPropertyPage::TakeGeometry()
{
    CQVSoilAnchor* a = static_cast<CQVSoilAnchor*>(m_pObject);
    m_dX = a->GetStartPt().x;
    m_dY = a->GetStartPt().y;
    m_dAngle = a->GetDirectionAngle();
}

void CQVSoilAnchorPropertyPage::CompareGeometry(CQVDrwGeneral* obj)
{
    CQVSoilAnchor* first = static_cast<CQVSoilAnchor*>(m_pObject);
    CQVSoilAnchor* a = static_cast<CQVSoilAnchor*>(obj);
    SetMultiDoubleFlag(m_bDiffers[D_X], first->GetStartPt().x, a->GetStartPt().x);
    SetMultiDoubleFlag(m_bDiffers[D_Y], first->GetStartPt().y, a->GetStartPt().y);
    SetMultiDoubleFlag(m_bDiffers[D_ANGLE], first->GetDirectionAngle(), a->GetDirectionAngle());
}

void CQVSoilAnchorPropertyPage::ExchangeGeometry(CDataExchange* pDX)
{
    DDX_Text_Fix(pDX, 4110, m_dX);
    DDX_Text_Fix(pDX, 4113, m_dY);
    DDX_Text_Fix(pDX, 4120, m_dAngle);
}

void CQVSoilAnchorPropertyPage::EmptyGeometry()
{
    // Each field is blanked by its own mark alone. Unlike on the nail page, mixed types leave a
    // common position or angle on show.
    for (int i = 0; i < D_COUNT; ++i)
        SetWindow_Multi(this, m_bDiffers[i], kAnchorGeometryIds[i]);
}

BOOL CQVSoilAnchorPropertyPage::ReadListGeometry()
{
    int flags[D_COUNT] = {};
    double v[D_COUNT] = {m_dX, m_dY, m_dAngle};
    int untouched = 0;
    // Only the angle asks whether it was left untouched, because it alone decides whether
    // WriteListed lays the anchor out again.
    for (int i = 0; i < D_COUNT; ++i)
        if (!ReadListField(kAnchorGeometryIds[i], flags[i], v[i], i == D_ANGLE ? &untouched : nullptr))
            return FALSE;
    std::memcpy(m_bDiffers, flags, sizeof m_bDiffers);
    // The common angle shown and left as it was still lays the anchors out
    // (a type chosen for all of them brings its lengths), each along its
    // own exact angle.
    m_bAngleUntouched = untouched;
    // ReadListField reports a kept angle with flag 1, which WriteListed would take as a reason to
    // stop. A common angle of 15 left alone therefore ends with its mark at 0 and
    // m_bAngleUntouched at 1. This must follow the memcpy, which would overwrite the mark.
    if (untouched)
        m_bDiffers[D_ANGLE] = 0;
    m_dX = v[0];
    m_dY = v[1];
    m_dAngle = v[2];
    return TRUE;
}

// Places the intersect point and the end on one ray from the start, both measured from the start
// itself. With the start at (0, 0), angle 0, free length 5 and anchored length 3 they land at (5,
// 0) and (8, 0). The start must already be in its final place.
void CQVSoilAnchorPropertyPage::Lay(CQVSoilAnchor* a, double angle, double freeLength, double anchoredLength)
{
    const QVPoint2<double> s = a->GetStartPt();
    a->SetIntersectPt(Along(s, freeLength, angle));
    a->SetEndPt(Along(s, freeLength + anchoredLength, angle));
}

void CQVSoilAnchorPropertyPage::WriteOne(CQVDrwGeneral* obj)
{
    CQVSoilAnchor* a = static_cast<CQVSoilAnchor*>(obj);
    // The lengths are those of the type shown on the page, so picking another type changes the
    // anchor's geometry and not only its type number.
    double freeLength = m_dValue[0], anchoredLength = m_dValue[1];
    // A type that names no record gives no lengths: the anchor keeps its
    // own rather than shrinking to a point.
    if (freeLength + anchoredLength <= g_zero)
    {
        freeLength = Distance(a->GetIntersectPt(), a->GetStartPt());
        anchoredLength = Distance(a->GetEndPt(), a->GetIntersectPt());
    }
    const QVPoint2<double> s0 = a->GetStartPt();
    // Lengths derived from points carry rounding from the square root, so they are compared within
    // g_zero. The angle comes from the same getter both times and can be compared exactly.
    const double ownFree = Distance(a->GetIntersectPt(), s0),
                 ownAnchored = Distance(a->GetEndPt(), a->GetIntersectPt());
    // Angle and lengths as they are: the anchor only moves, so an OK
    // without an edit (and the second write of OK) leaves it as it was.
    if (m_dAngle == a->GetDirectionAngle() && std::fabs(freeLength - ownFree) <= g_zero &&
        std::fabs(anchoredLength - ownAnchored) <= g_zero)
    {
        if (m_dX != s0.x || m_dY != s0.y)
        {
            // The offset is taken from the saved old start, since the next line overwrites the
            // start before the other two points follow.
            const double dx = m_dX - s0.x, dy = m_dY - s0.y;
            a->SetStartPt(QVPoint2<double>(m_dX, m_dY));
            a->SetIntersectPt(QVPoint2<double>(a->GetIntersectPt().x + dx, a->GetIntersectPt().y + dy));
            a->SetEndPt(QVPoint2<double>(a->GetEndPt().x + dx, a->GetEndPt().y + dy));
        }
        return;
    }
    // The new start has to be stored before Lay, which reads it from the anchor.
    a->SetStartPt(QVPoint2<double>(m_dX, m_dY));
    Lay(a, m_dAngle, freeLength, anchoredLength);
}

void CQVSoilAnchorPropertyPage::WriteListed(CQVDrwGeneral* obj)
{
    CQVSoilAnchor* a = static_cast<CQVSoilAnchor*>(obj);
    if (!m_bDiffers[D_X])
    {
        // The three points shift together, which keeps the lengths and the angle. The offset is
        // computed once, before the start changes.
        const double dx = m_dX - a->GetStartPt().x;
        a->SetStartPt(QVPoint2<double>(a->GetStartPt().x + dx, a->GetStartPt().y));
        a->SetIntersectPt(QVPoint2<double>(a->GetIntersectPt().x + dx, a->GetIntersectPt().y));
        a->SetEndPt(QVPoint2<double>(a->GetEndPt().x + dx, a->GetEndPt().y));
    }
    if (!m_bDiffers[D_Y])
    {
        const double dy = m_dY - a->GetStartPt().y;
        a->SetStartPt(QVPoint2<double>(a->GetStartPt().x, a->GetStartPt().y + dy));
        a->SetIntersectPt(QVPoint2<double>(a->GetIntersectPt().x, a->GetIntersectPt().y + dy));
        a->SetEndPt(QVPoint2<double>(a->GetEndPt().x, a->GetEndPt().y + dy));
    }
    // An empty angle field means the anchor is only moved. The code below does not lay it out
    // again, even when a type was chosen for the whole list.
    if (m_bDiffers[D_ANGLE])
        return;
    // An untouched common angle was compared through SetMultiDoubleFlag and displayed as text, so
    // each anchor's own angle is used in place of the first one's.
    const double angle = m_bAngleUntouched ? a->GetDirectionAngle() : m_dAngle;
    double freeLength = m_dValue[0], anchoredLength = m_dValue[1];
    // Anchors of different types keep their own lengths; so does a type
    // that names no record.
    if (m_bTypeDiffers || freeLength + anchoredLength <= g_zero)
    {
        // Measured after the move, which did not alter them. In a mixed list given angle 15, an
        // anchor of 5 free and 3 anchored turns to 15 degrees and stays 5 and 3 long.
        freeLength = Distance(a->GetIntersectPt(), a->GetStartPt());
        anchoredLength = Distance(a->GetEndPt(), a->GetIntersectPt());
    }
    Lay(a, angle, freeLength, anchoredLength);
}

void CQVSoilAnchorPropertyPage::OnChangeGeometry() { SetModified(TRUE); }

// ---------------------------------------------------------------- pile, wall, geotextile, soil area

#define SKARVEL_IMPLEMENT_TYPE_PAGE(CLASS, OBJCLASS, COMBO, IDS, TABLE, GETTYPE, SETTYPE, VALUES)         \
    IMPLEMENT_DYNCREATE(CLASS, CQVSlopeTypePropertyPage)                                                  \
    CLASS::CLASS() : CQVSlopeTypePropertyPage(IDD, COMBO, IDS, (int)(sizeof IDS / sizeof IDS[0])) {}      \
    int CLASS::TableCount(CSkarvelGraphicData* gd) const { return gd ? (int)gd->TABLE->GetSize() : 0; }   \
    CString CLASS::TableName(CSkarvelGraphicData* gd, int i) const                                        \
    {                                                                                                     \
        return SkarvelMaterialName(SkarvelLookup(gd ? gd->TABLE : nullptr, i));                           \
    }                                                                                                     \
    void CLASS::RecordValues(CSkarvelGraphicData* gd, int index, double* v) const                         \
    {                                                                                                     \
        const auto r = SkarvelLookup(gd ? gd->TABLE : nullptr, index);                                    \
        VALUES;                                                                                           \
    }                                                                                                     \
    int CLASS::GetObjectType(CQVDrwGeneral* obj) const { return static_cast<OBJCLASS*>(obj)->GETTYPE(); } \
    void CLASS::SetObjectType(CQVDrwGeneral* obj, int type) const { static_cast<OBJCLASS*>(obj)->SETTYPE(type); }

// These four pages add no geometry of their own, so a table, two accessors and a value list define
// each one. The parentheses around the value list keep its commas inside one macro argument, and
// the comma operator runs the assignments in order. Slots follow the id table: for the pile, 4122
// gets the area, 4123 the shear strength and 4105 the tensile strength. The ids must be passed as
// an array, because the macro counts them with sizeof.
SKARVEL_IMPLEMENT_TYPE_PAGE(CQVAntiSlidePilePropertyPage, CQVAntiSlidePile, 4120, kPileValueIds, m_pAntiSlidePileTypes,
                            GetAntiSlidePileTypeNo, SetAntiSlidePileTypeNo,
                            (v[0] = r.dArea, v[1] = r.dShearStrength, v[2] = r.dTensileStrength))
SKARVEL_IMPLEMENT_TYPE_PAGE(CQVRetainingWallPropertyPage, CQVRetainingWall, 4124, kWallValueIds, m_pRetainingWallTypes,
                            GetRetainingWallTypeNo, SetRetainingWallTypeNo,
                            (v[0] = r.dThickness, v[1] = r.dShearStrength))
SKARVEL_IMPLEMENT_TYPE_PAGE(CQVGeoTextilePropertyPage, CQVGeoTextile, 4128, kGeoTextileValueIds, m_pGeoTextileTypes,
                            GetGeoTextileTypeNo, SetGeoTextileTypeNo, (v[0] = r.dTensileStrength))
SKARVEL_IMPLEMENT_TYPE_PAGE(CQVSoilAreaPropertyPage, CQVSoilArea, 4104, kSoilValueIds, m_pSoilTypes, GetSoilTypeNo,
                            SetSoilTypeNo, (v[0] = r.dUnitWeight, v[1] = r.dCohesion, v[2] = r.dFrictionAngle))

// ================================================================ concentrated load

IMPLEMENT_DYNCREATE(CQVConcentrationLoadPropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVConcentrationLoadPropertyPage, CPropertyPage)
ON_CONTROL(EN_CHANGE, 4131, &CQVConcentrationLoadPropertyPage::OnChangeEdit)
ON_CONTROL(EN_CHANGE, 4132, &CQVConcentrationLoadPropertyPage::OnChangeEdit)
ON_CONTROL(EN_CHANGE, 4134, &CQVConcentrationLoadPropertyPage::OnChangeEdit)
ON_CONTROL(EN_CHANGE, 4135, &CQVConcentrationLoadPropertyPage::OnChangeEdit)
ON_CONTROL(EN_CHANGE, 4136, &CQVConcentrationLoadPropertyPage::OnChangeEdit)
ON_CONTROL(CBN_SELCHANGE, 4133, &CQVConcentrationLoadPropertyPage::OnSelchangeDirection)
END_MESSAGE_MAP()

namespace
{
// Edits of the load page in the order of its differs flags.
const int kLoadIds[] = {4131, 4132, 4134, 4135, 4136};
} // namespace

CQVConcentrationLoadPropertyPage::CQVConcentrationLoadPropertyPage()
    : CPropertyPage(IDD), m_dMagnitude(0), m_dX(0), m_dY(0), m_dArrowRatio(0), m_dDisplayLength(0), m_pObject(nullptr),
      m_pList(nullptr), m_nDirection(0), m_bInitialised(0), m_bSeveral(0), m_bDiffers{}
{
}

// The cast is unchecked, so the caller must pass a concentrated load. The methods below then use
// the typed pointer directly.
void CQVConcentrationLoadPropertyPage::SetObject(CQVDrwGeneral* pObject)
{
    m_bSeveral = 0;
    m_pList = nullptr;
    m_pObject = static_cast<CQVConcentrationLoad*>(pObject);
}

void CQVConcentrationLoadPropertyPage::SetObject(CQVDrwList* pList)
{
    m_bSeveral = 1;
    // Cleared ahead of the return for an empty list, so marks from an earlier selection do not
    // survive.
    std::memset(m_bDiffers, 0, sizeof m_bDiffers);
    m_pList = pList;
    m_pObject = static_cast<CQVConcentrationLoad*>(First(pList));
    if (!m_pObject)
        return;
    POSITION pos = pList->GetHeadPosition();
    pList->GetNext(pos);
    while (pos)
    {
        CQVConcentrationLoad* l = static_cast<CQVConcentrationLoad*>(pList->GetNext(pos));
        // The load's position on this page is its ToPoint end; the other end is not compared or
        // shown.
        SetMultiDoubleFlag(m_bDiffers[D_X], m_pObject->ToPoint().x, l->ToPoint().x);
        SetMultiDoubleFlag(m_bDiffers[D_Y], m_pObject->ToPoint().y, l->ToPoint().y);
        SetMultiDoubleFlag(m_bDiffers[D_MAGNITUDE], m_pObject->GetMagnitude(), l->GetMagnitude());
        SetMultiDoubleFlag(m_bDiffers[D_DISPLAY], m_pObject->GetDisplayLength(), l->GetDisplayLength());
        SetMultiDoubleFlag(m_bDiffers[D_RATIO], m_pObject->GetArrowRatio(), l->GetArrowRatio());
        SetMultiIntFlag(m_bDiffers[D_DIRECTION], m_pObject->GetDirection(), l->GetDirection());
    }
}

void CQVConcentrationLoadPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 4133, m_DirectionCombo);
    DDX_Text_Fix(pDX, 4131, m_dX);
    DDX_Text_Fix(pDX, 4132, m_dY);
    DDX_Text_Fix(pDX, 4134, m_dMagnitude);
    DDX_Text_Fix(pDX, 4135, m_dDisplayLength);
    DDX_Text_Fix(pDX, 4136, m_dArrowRatio);
}

BOOL CQVConcentrationLoadPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    m_dX = m_pObject->ToPoint().x;
    m_dY = m_pObject->ToPoint().y;
    m_dMagnitude = m_pObject->GetMagnitude();
    m_dDisplayLength = m_pObject->GetDisplayLength();
    m_dArrowRatio = m_pObject->GetArrowRatio();
    m_DirectionCombo.ResetContent();
    // The order of the words is the direction code, because the combo position is stored as the
    // direction: 0 up, 1 down, 2 left, 3 right.
    for (const char* word : {"上", "下", "左", "右"})
        m_DirectionCombo.AddString(word);
    m_nDirection = m_pObject->GetDirection();
    m_DirectionCombo.SetCurSel(m_nDirection);
    UpdateData(FALSE);
    if (m_bSeveral)
    {
        // Blanking comes after UpdateData(FALSE), which would refill the fields. The first five
        // marks line up with kLoadIds, while the direction has its own mark and is handled apart
        // from the loop.
        SetWindow_ComboMulti(this, m_bDiffers[D_DIRECTION], 4133);
        for (int i = 0; i < 5; ++i)
            SetWindow_Multi(this, m_bDiffers[i], kLoadIds[i]);
    }
    return TRUE;
}

BOOL CQVConcentrationLoadPropertyPage::OnSetActive()
{
    if (m_bSeveral)
        return TRUE;
    return CPropertyPage::OnSetActive();
}

BOOL CQVConcentrationLoadPropertyPage::OnKillActive()
{
    if (!m_bSeveral)
        return CPropertyPage::OnKillActive();
    int flags[D_COUNT] = {};
    // Values are read into copies and stored only after every field was accepted, so a refusal
    // halfway leaves the members and marks consistent. The copies start from the current members,
    // in the order of kLoadIds.
    double v[5] = {m_dX, m_dY, m_dMagnitude, m_dDisplayLength, m_dArrowRatio};
    for (int i = 0; i < 5; ++i)
        if (!GetWindow_Double(this, kLoadIds[i], flags[i], v[i]))
            return FALSE;
    // Starts from the current direction, so the member keeps its value if the helper reports no
    // new one.
    int direction = m_nDirection;
    GetWindow_ComboInt(this, 4133, flags[D_DIRECTION], direction);
    std::memcpy(m_bDiffers, flags, sizeof m_bDiffers);
    m_dX = v[0];
    m_dY = v[1];
    m_dMagnitude = v[2];
    m_dDisplayLength = v[3];
    m_dArrowRatio = v[4];
    m_nDirection = direction;
    return TRUE;
}

BOOL CQVConcentrationLoadPropertyPage::OnApply()
{
    UpdateObject();
    NotifyChanged(m_bSeveral ? m_pList : nullptr, m_pObject);
    SetModified(FALSE);
    return CPropertyPage::OnApply();
}

void CQVConcentrationLoadPropertyPage::UpdateObject()
{
    if (!m_bInitialised || !m_pObject)
        return;
    if (!m_bSeveral)
    {
        m_pObject->SetDirection(m_nDirection);
        m_pObject->ToPoint(m_dX, m_dY);
        m_pObject->SetMagnitude(m_dMagnitude);
        m_pObject->SetDisplayLength(m_dDisplayLength);
        m_pObject->SetArrowRatio(m_dArrowRatio);
        // Called once after all the setters, here and in the list branch, so that it works from
        // the finished direction, point and display length.
        m_pObject->UpdateTail();
        return;
    }
    if (!m_pList)
        return;
    for (POSITION pos = m_pList->GetHeadPosition(); pos;)
    {
        CQVConcentrationLoad* l = static_cast<CQVConcentrationLoad*>(m_pList->GetNext(pos));
        if (!m_bDiffers[D_DIRECTION])
            l->SetDirection(m_nDirection);
        // X and Y are written separately and the other coordinate is read back from the load.
        // Loads at (3, 1) and (3, 7) given X 5 with Y left empty become (5, 1) and (5, 7).
        if (!m_bDiffers[D_X])
            l->ToPoint(m_dX, l->ToPoint().y);
        if (!m_bDiffers[D_Y])
            l->ToPoint(l->ToPoint().x, m_dY);
        if (!m_bDiffers[D_MAGNITUDE])
            l->SetMagnitude(m_dMagnitude);
        if (!m_bDiffers[D_DISPLAY])
            l->SetDisplayLength(m_dDisplayLength);
        if (!m_bDiffers[D_RATIO])
            l->SetArrowRatio(m_dArrowRatio);
        l->UpdateTail();
    }
}

void CQVConcentrationLoadPropertyPage::OnChangeEdit() { SetModified(TRUE); }

void CQVConcentrationLoadPropertyPage::OnSelchangeDirection()
{
    const int sel = m_DirectionCombo.GetCurSel();
    // Without a selection the last direction is kept, so -1 never reaches a load.
    if (sel >= 0)
        m_nDirection = sel;
    SetModified(TRUE);
}

// ================================================================ result pages

IMPLEMENT_DYNAMIC(CQVSlopeResultPropertyPage, CPropertyPage)

CQVSlopeResultPropertyPage::CQVSlopeResultPropertyPage(UINT nIDTemplate, int nFactorId, int nMethodId)
    : CPropertyPage(nIDTemplate), m_pObject(nullptr), m_pList(nullptr), m_bInitialised(0), m_bSeveral(0),
      m_bFactorDiffers(0), m_bMethodDiffers(0), m_nFactorId(nFactorId), m_nMethodId(nMethodId)
{
}

// The result pages only display. They have no write step, and a derived page supplies the factor,
// the method and the test for a computed result.
void CQVSlopeResultPropertyPage::SetObject(CQVDrwGeneral* pObject)
{
    m_bSeveral = 0;
    m_pList = nullptr;
    m_pObject = pObject;
}

void CQVSlopeResultPropertyPage::SetObject(CQVDrwList* pList)
{
    m_bSeveral = 1;
    m_bFactorDiffers = m_bMethodDiffers = 0;
    m_pList = pList;
    m_pObject = First(pList);
    if (!m_pObject)
        return;
    POSITION pos = pList->GetHeadPosition();
    pList->GetNext(pos);
    while (pos)
    {
        CQVDrwGeneral* obj = pList->GetNext(pos);
        // Raw factors are compared, not their four-decimal texts, so two results that would look
        // alike on the page may still count as different.
        SetMultiDoubleFlag(m_bFactorDiffers, FactorOf(m_pObject), FactorOf(obj));
        SetMultiIntFlag(m_bMethodDiffers, MethodOf(m_pObject), MethodOf(obj));
    }
}

void CQVSlopeResultPropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, m_nFactorId, m_strFactor);
    DDX_Text(pDX, m_nMethodId, m_strMethod);
}

BOOL CQVSlopeResultPropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    const double factor = FactorOf(m_pObject);
    // Four decimals: a factor of 1.23456 shows as 1.2346.
    m_strFactor.Format("%.4lf", factor);
    // One table of method names with the report (unknown codes: empty).
    m_strMethod = SkarvelMethodName(MethodOf(m_pObject));
    // Tests the number itself, not the text, and replaces both strings because a method name means
    // nothing without a result.
    if (!IsComputed(factor))
    {
        m_strFactor = "未计算";
        m_strMethod.Empty();
    }
    if (m_bSeveral)
    {
        // Runs after the test above, so a list with differing factors shows an empty field even
        // when its first object has no result.
        if (m_bFactorDiffers)
            m_strFactor.Empty();
        if (m_bMethodDiffers)
            m_strMethod.Empty();
    }
    UpdateData(FALSE);
    return TRUE;
}

IMPLEMENT_DYNCREATE(CQVSlideArcPropertyPage, CQVSlopeResultPropertyPage)

CQVSlideArcPropertyPage::CQVSlideArcPropertyPage() : CQVSlopeResultPropertyPage(IDD, 4095, 4096) {}

BOOL CQVSlideArcPropertyPage::OnSetActive()
{
    // Skips the reload that the base does on later activations. The strings were already settled,
    // blanks included, in OnInitDialog.
    if (m_bSeveral)
        return TRUE;
    return CQVSlopeResultPropertyPage::OnSetActive();
}
double CQVSlideArcPropertyPage::FactorOf(CQVDrwGeneral* obj) const
{
    return static_cast<CQVSlideArc*>(obj)->GetSafetyFactor();
}
int CQVSlideArcPropertyPage::MethodOf(CQVDrwGeneral* obj) const { return static_cast<CQVSlideArc*>(obj)->GetMethod(); }
// A negative factor or one within g_zero of 0 means no result: -1 is refused, 1.25 is accepted.
BOOL CQVSlideArcPropertyPage::IsComputed(double f) const { return !(f < 0 || std::fabs(f) < g_zero); }

namespace skarvel
{
IMPLEMENT_DYNCREATE(CQVPLinePropertyPage, CQVSlopeResultPropertyPage)

CQVPLinePropertyPage::CQVPLinePropertyPage() : CQVSlopeResultPropertyPage(IDD, 4097, 4098) {}

double CQVPLinePropertyPage::FactorOf(CQVDrwGeneral* obj) const
{
    return static_cast<CQVPLine*>(obj)->GetSafetyFactor();
}
int CQVPLinePropertyPage::MethodOf(CQVDrwGeneral* obj) const { return static_cast<CQVPLine*>(obj)->GetMethod(); }
// Only the exact constant means no result, so it has to be stored and passed on unchanged. The arc
// page's test for negative or tiny values does not apply here.
BOOL CQVPLinePropertyPage::IsComputed(double f) const { return f != SKARVEL_PLINE_NOT_COMPUTED; }
} // namespace skarvel

// ================================================================ structural plane

IMPLEMENT_DYNCREATE(CQVJointPLinePropertyPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CQVJointPLinePropertyPage, CPropertyPage)
ON_NOTIFY(UDN_DELTAPOS, 4190, &CQVJointPLinePropertyPage::OnDeltaposSegment)
END_MESSAGE_MAP()

namespace
{
const int kPlaneNumberIds[] = {4175, 4176, 4177, 4178, 4179, 4180};
}

CQVJointPLinePropertyPage::CQVJointPLinePropertyPage()
    : CPropertyPage(IDD), m_dStartX(0), m_dStartY(0), m_dCohesion(0), m_dFriction(0), m_dEndX(0), m_dEndY(0),
      m_pObject(nullptr), m_pList(nullptr), m_nSegment(1), m_bInitialised(0), m_bEditable(0)
{
}

CQVJointPLinePropertyPage::~CQVJointPLinePropertyPage() = default;

void CQVJointPLinePropertyPage::SetObject(CQVDrwGeneral* pObject)
{
    m_pList = nullptr;
    m_pObject = static_cast<CQVJointPLine*>(pObject);
}

// Only the first plane of a list is shown. OnInitDialog makes the page read-only when the list
// holds more than one.
void CQVJointPLinePropertyPage::SetObject(CQVDrwList* pList)
{
    m_pList = pList;
    m_pObject = static_cast<CQVJointPLine*>(First(pList));
}

int CQVJointPLinePropertyPage::SegmentCount() const
{
    // n points make n - 1 segments. A plane without points gives -1, which is why callers test for
    // fewer than 1 and not for 0.
    return m_pObject ? (int)m_pObject->GetPoints().GetSize() - 1 : 0;
}

void CQVJointPLinePropertyPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    // A page with nothing to edit shows empty fields and reads none back.
    if (pDX->m_bSaveAndValidate && !m_bEditable)
        return;
    if (SegmentCount() >= 1)
    {
        // The end coordinates pass through the exchange, but nothing stores them in the plane.
        // Only cohesion and friction are taken over, by TakeEdits.
        DDX_Text_Fix(pDX, 4175, m_dStartX);
        DDX_Text_Fix(pDX, 4176, m_dStartY);
        DDX_Text_Fix(pDX, 4177, m_dEndX);
        DDX_Text_Fix(pDX, 4178, m_dEndY);
        DDX_Text_Fix(pDX, 4179, m_dCohesion);
        DDX_Text_Fix(pDX, 4180, m_dFriction);
    }
    DDX_Text(pDX, 4181, m_strFactor);
    DDX_Text(pDX, 4182, m_strMethod);
}

// n counts from 1: segment 2 runs from pts[1] to pts[2] and has its strengths at index 1. A number
// out of range changes nothing. Only the members and the title are set, so the caller must still
// run UpdateData(FALSE). The strength copies must already reach the segment count.
void CQVJointPLinePropertyPage::ShowSegment(int n)
{
    const int count = SegmentCount();
    if (n < 1 || n > count)
        return;
    const CQVPointArray& pts = m_pObject->GetPoints();
    m_nSegment = n;
    m_dStartX = pts[n - 1].x;
    m_dStartY = pts[n - 1].y;
    m_dEndX = pts[n].x;
    m_dEndY = pts[n].y;
    m_dCohesion = m_Cohesion[n - 1];
    m_dFriction = m_Friction[n - 1];
    CString title;
    title.Format("结构面%2d/%2d", n, count);
    SetWindow_Text(this, 4183, title);
}

BOOL CQVJointPLinePropertyPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_bInitialised = 1;
    if (!m_pObject)
        return TRUE;
    const int count = SegmentCount();
    const bool several = m_pList && m_pList->GetCount() > 1;
    // A list holding a single plane stays editable; several planes, or one without segments, can
    // only be viewed.
    m_bEditable = !several && count >= 1;
    m_Cohesion.RemoveAll();
    m_Friction.RemoveAll();
    // Editing works on copies of the plane's arrays, so leaving the dialog without OK discards
    // every change, including those made on segments scrolled past.
    m_Cohesion.Append(m_pObject->GetCohesionArray());
    m_Friction.Append(m_pObject->GetFrictionArray());
    // A plane whose arrays are short shows 0 for the missing segments, and
    // OK writes the padded arrays back.
    while (m_Cohesion.GetSize() < count)
        m_Cohesion.Add(0.0);
    while (m_Friction.GetSize() < count)
        m_Friction.Add(0.0);
    if (count >= 1)
        ShowSegment(1);
    if (CSpinButtonCtrl* spin = (CSpinButtonCtrl*)GetDlgItem(4190))
    {
        spin->SetRange32(1, count >= 1 ? count : 1);
        // The control starts at its highest position because ScrollTo counts backwards and that
        // position stands for segment 1, the one just shown.
        spin->SetPos32(count >= 1 ? count : 1);
    }
    const double factor = m_pObject->GetSafetyFactor();
    m_strFactor.Format("%.4lf", factor);
    m_strMethod = SkarvelMethodName(m_pObject->GetMethod());
    if (std::fabs(factor) < g_zero)
    {
        m_strFactor = "未计算";
        m_strMethod.Empty();
    }
    UpdateData(FALSE);
    // Comes after UpdateData(FALSE): the exchange skips the number fields when there is no
    // segment, and here they are emptied and the spin control is switched off.
    if (count < 1)
    {
        for (int id : kPlaneNumberIds)
            SetWindow_Text(this, id, "");
        EnableItem(this, 4190, FALSE);
    }
    if (!m_bEditable)
    {
        // Cohesion and friction are locked, but the spin control stays on, so the segments of the
        // first of several planes can still be browsed.
        EnableItem(this, 4179, FALSE);
        EnableItem(this, 4180, FALSE);
    }
    return TRUE;
}

// Stores the last exchanged cohesion and friction under the segment they belong to. It must run
// before ShowSegment, which replaces both the segment number and the two values.
void CQVJointPLinePropertyPage::TakeEdits()
{
    if (!m_bEditable || m_nSegment < 1 || m_nSegment > (int)m_Cohesion.GetSize())
        return;
    m_Cohesion[m_nSegment - 1] = m_dCohesion;
    m_Friction[m_nSegment - 1] = m_dFriction;
}

void CQVJointPLinePropertyPage::ScrollTo(int nPos)
{
    const int count = SegmentCount();
    if (count < 1)
        return;
    // A text that is no number is refused by the exchange's message and
    // does not reach the copies; the page still shows the chosen segment.
    if (m_bEditable && UpdateData(TRUE))
        TakeEdits();
    // With three segments, position 3 gives segment 1, position 2 gives segment 2 and position 1
    // gives segment 3.
    const int n = count + 1 - nPos; // the highest position is segment 1
    ShowSegment(n);
    UpdateData(FALSE);
}

void CQVJointPLinePropertyPage::OnDeltaposSegment(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The control wraps: the page moves it itself and refuses the
    // control's own bounded step.
    *pResult = 1;
    const int count = SegmentCount();
    CSpinButtonCtrl* spin = (CSpinButtonCtrl*)GetDlgItem(4190);
    if (count < 1 || !spin)
        return;
    // The notice arrives before the move, with the old position and the proposed step. With three
    // segments, position 3 and step 1 make 4, which wraps to 1 and so goes from segment 1 to
    // segment 3.
    int pos = reinterpret_cast<NMUPDOWN*>(pNMHDR)->iPos + reinterpret_cast<NMUPDOWN*>(pNMHDR)->iDelta;
    if (pos > count)
        pos = 1;
    else if (pos < 1)
        pos = count;
    // The control must be set along with the page, because the next notice takes its starting
    // position from the control.
    spin->SetPos32(pos);
    ScrollTo(pos);
}

void CQVJointPLinePropertyPage::OnOK()
{
    // The base OnApply calls this method. A page that was never shown has empty copies, and
    // returning here keeps them from replacing the plane's arrays.
    if (!m_bInitialised || !m_bEditable || !m_pObject)
        return;
    // Only the segment on show still needs storing, as ScrollTo stored the others when the user
    // moved away from them. The values come from the exchange that ran when the page was
    // deactivated.
    TakeEdits();
    // Copy replaces the whole array, so the copies must hold every segment and not just the edited
    // ones.
    m_pObject->GetCohesionArray().Copy(m_Cohesion);
    m_pObject->GetFrictionArray().Copy(m_Friction);
}
