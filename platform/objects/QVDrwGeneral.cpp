/*
 * Gives drawing objects their common attributes, archive record, soft deletion, property page,
 * cached bounding box and quick-select matching, with neutral answers for geometry that a derived
 * class replaces. Setters of colour, stipple, thickness and fill mode end in Update, an empty hook
 * here, so a derived class can refresh what it builds from them. The box is computed lazily:
 * m_bBoxDirty asks for CalcBoundingBox, which is also the place to clear the flag.
 * PreparePropertyDlg and EndPropertyDlg work as a pair on one static page. The free functions at
 * the end convert between world and device through the view in the settings, or through the
 * current window and the image of the device context.
 */
#include "QVDrwGeneral.h"
#include "QVDrawingTree.h"
#include "QVGLPolygonPatterns.h"

#include "QVBitmapTexts.h"

#include "fw_gdi.h"
#include "QVView.h"
#include "GeneralPropertyDlg.h"
#include "QVLocalResource.h"
#include "fw_propsheet.h"

IMPLEMENT_SERIAL(CQVDrwGeneral, CObject, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

CQVGLPolygonPatterns* CQVDrwGeneral::m_pPolygonPatterns = NULL;
CQVBitmapTexts* CQVDrwGeneral::m_pBitmapTexts = NULL;
CGeneralPropertyDlg* CQVDrwGeneral::m_pGeneralPropertyDlg = NULL;

namespace
{

// Float channel to byte: times 255.0, truncated. Out-of-range channels (a
// damaged file) are clamped instead of overflowing the conversion.
BYTE ChannelToByte(float channel)
{
    // Truncation, not rounding: a channel of 0.5 gives 127.5 and so 127, and only 1.0 or more
    // reaches 255.
    const double v = channel * 255.0;
    // Written as a negation so that NaN ends here too: every comparison with NaN is false, and
    // converting it to an integer would be undefined.
    if (!(v > 0.0))
        return 0;
    if (v >= 255.0)
        return 255;
    return static_cast<BYTE>(v);
}

CString LoadText(UINT id)
{
    // The result of LoadString is not looked at: s starts empty, and an empty string is how
    // IsProperty recognises a missing id.
    CString s;
    s.LoadString(id);
    return s;
}

tagQV_QS_PROPERTY MakeProperty(UINT nameID, int valueKind, std::initializer_list<tagQV_QS_OPERATOR> ops)
{
    tagQV_QS_PROPERTY p;
    p.strName = LoadText(nameID);
    p.nValueType = valueKind;
    p.Operators.assign(ops.begin(), ops.end());
    return p;
}

// A query names a property by its display text; a string missing from the
// tables matches nothing (an empty query name must not hit it).
bool IsProperty(const tagQV_QS_SELECTED_ITEM* query, UINT nameID)
{
    // The match is on the exact display text, so the query must have been built from the same
    // string table that is loaded here.
    const CString name = LoadText(nameID);
    return !name.IsEmpty() && query->strPropertyName == name;
}

// A stage pair as the query carries it: stage x 65536 + increment, in 32
// bits ("never", 0xFFFF/0xFFFF, is -1 and must not overflow on the way).
int StageKey(const WORD pair[2])
{
    // Stage 2 with increment 3 gives 2 x 65536 + 3 = 131075. Stages from 0x8000 upwards come out
    // negative, so the key does not sort by stage; the two stage properties are offered with equal
    // and not-equal only.
    return static_cast<int>(static_cast<DWORD>(pair[0]) * 65536u + pair[1]);
}

} // namespace

// ---------------------------------------------------------------- construction

CQVDrwGeneral::CQVDrwGeneral()
    : m_iType(0), m_iLock(0), m_iID(0), m_iFillMode(QV_FILL_NONE), m_iTmp(0), m_iAutoManul(0),
      m_iRelatedDrwID(-1), m_iRelatedDirection(0), m_iOrderBegEnd(0), m_iWorkspaceTreeID(-1),
      m_iStippleFactor(1), m_wStipplePattern(0xFFFF), m_fThickness(1.0f), m_bHighlighted(0), m_bDeleted(0),
      m_bVisible(1), m_bColorByLayer(1), m_bBoxDirty(1), m_dwExtendData(0), m_bAutoDelete(0), m_bFiltered(0),
      m_bStageValid(1), m_hTreeItem(NULL), m_pWorkspaceTree(NULL)
{
    // A new object is black, starts at stage 0/0 and has the "never" pair as its end stage. Its
    // box starts dirty, so the first request computes it.
    m_fColor[0] = m_fColor[1] = m_fColor[2] = 0.0f;
    m_wAddStage[0] = m_wAddStage[1] = 0;
    m_wExcStage[0] = m_wExcStage[1] = 0xFFFF;
}

// No member initialisers here: the plain fields are undefined until CopyFrom assigns them. A field
// added to the class must therefore be added to CopyFrom as well, or copies hold garbage in it.
CQVDrwGeneral::CQVDrwGeneral(const CQVDrwGeneral& other) : CObject()
{
    CopyFrom(other);
}

CQVDrwGeneral& CQVDrwGeneral::operator=(const CQVDrwGeneral& other)
{
    // The test is more than a shortcut: CopyFrom clears the lock count and the tree link of its
    // target, so assigning an object to itself would lose both.
    if (this != &other)
        CopyFrom(other);
    return *this;
}

// Everything but the tree link and the lock count: a copy is a new object that
// no tree lists and nothing depends on yet.
void CQVDrwGeneral::CopyFrom(const CQVDrwGeneral& o)
{
    m_strName = o.m_strName;
    m_strLayerName = o.m_strLayerName;
    m_fColor[0] = o.m_fColor[0];
    m_fColor[1] = o.m_fColor[1];
    m_fColor[2] = o.m_fColor[2];
    m_iType = o.m_iType;
    m_iLock = 0;
    // The copy carries the same id as its source until someone calls SetID.
    m_iID = o.m_iID;
    m_iFillMode = o.m_iFillMode;
    m_iTmp = o.m_iTmp;
    m_iAutoManul = o.m_iAutoManul;
    m_iRelatedDrwID = o.m_iRelatedDrwID;
    m_iRelatedDirection = o.m_iRelatedDirection;
    m_iOrderBegEnd = o.m_iOrderBegEnd;
    m_iWorkspaceTreeID = -1;
    m_iStippleFactor = o.m_iStippleFactor;
    m_wStipplePattern = o.m_wStipplePattern;
    m_fThickness = o.m_fThickness;
    m_wAddStage[0] = o.m_wAddStage[0];
    m_wAddStage[1] = o.m_wAddStage[1];
    m_wExcStage[0] = o.m_wExcStage[0];
    m_wExcStage[1] = o.m_wExcStage[1];
    m_bHighlighted = o.m_bHighlighted;
    // State flags travel too: the copy of a deleted or highlighted object is itself deleted or
    // highlighted.
    m_bDeleted = o.m_bDeleted;
    m_bVisible = o.m_bVisible;
    m_bColorByLayer = o.m_bColorByLayer;
    // The flag and the box are copied as a pair, so a copy of an object with a valid box does not
    // have to compute it again.
    m_bBoxDirty = o.m_bBoxDirty;
    m_rcBoundingBox = o.m_rcBoundingBox;
    m_dwExtendData = o.m_dwExtendData;
    m_bAutoDelete = o.m_bAutoDelete;
    m_bFiltered = o.m_bFiltered;
    m_bStageValid = o.m_bStageValid;
    m_hTreeItem = NULL;
    m_pWorkspaceTree = NULL;
}

// The tree pointer and the tree item are borrowed links, so nothing is released through them here.
// Taking the item out of the tree is done by Delete.
CQVDrwGeneral::~CQVDrwGeneral() = default;

// ---------------------------------------------------------------- archive

// The shared record: 27 fields every schema has, then AutoManul (schema 1),
// the extend data (4), auto-delete (6) and the three related-object fields (9).
// Storing always writes schema 9.
void CQVDrwGeneral::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // The order here is the file format and must match the reading half below, field by field.
        // The casts to LONG fix the stored width at 32 bits. The filter flag, the stage-valid flag
        // and the tree pointers are not stored, so a freshly constructed object keeps its initial
        // values for them after reading.
        ar << (LONG)m_bHighlighted << (LONG)m_bDeleted;
        ar << m_fColor[0] << m_fColor[1] << m_fColor[2];
        ar << m_strName;
        ar << (LONG)m_iType << (LONG)m_bVisible;
        ar << m_strLayerName;
        ar << (LONG)m_iStippleFactor << m_wStipplePattern << m_fThickness;
        ar << m_wAddStage[0] << m_wAddStage[1] << m_wExcStage[0] << m_wExcStage[1];
        ar << (LONG)m_bColorByLayer << (LONG)m_bBoxDirty;
        ar << m_rcBoundingBox.xmin << m_rcBoundingBox.ymin << m_rcBoundingBox.xmax << m_rcBoundingBox.ymax;
        ar << (LONG)m_iLock << (LONG)m_iID << (LONG)m_iFillMode << (LONG)m_iTmp << (LONG)m_iWorkspaceTreeID;
        ar << (LONG)m_iAutoManul << m_dwExtendData << (LONG)m_bAutoDelete;
        ar << (LONG)m_iRelatedDrwID << (LONG)m_iRelatedDirection << (LONG)m_iOrderBegEnd;
        return;
    }

    // The schema can be taken from the archive once per object: take it and
    // put it back for the derived class. (UINT)-1 (an object serialised
    // directly, not through ReadObject) reads every field.
    const UINT schema = ar.GetObjectSchema();
    ar.SetObjectSchema(schema);

    LONG l = 0;
    // Integers and flags were stored as LONG, so they are read through one and then assigned to
    // the member.
    auto readInt = [&](int& dst) {
        ar >> l;
        dst = l;
    };
    readInt(m_bHighlighted);
    readInt(m_bDeleted);
    ar >> m_fColor[0] >> m_fColor[1] >> m_fColor[2];
    ar >> m_strName;
    readInt(m_iType);
    readInt(m_bVisible);
    ar >> m_strLayerName;
    readInt(m_iStippleFactor);
    ar >> m_wStipplePattern >> m_fThickness;
    ar >> m_wAddStage[0] >> m_wAddStage[1] >> m_wExcStage[0] >> m_wExcStage[1];
    readInt(m_bColorByLayer);
    readInt(m_bBoxDirty);
    ar >> m_rcBoundingBox.xmin >> m_rcBoundingBox.ymin >> m_rcBoundingBox.xmax >> m_rcBoundingBox.ymax;
    readInt(m_iLock);
    if (m_iLock < 0)
        m_iLock = 0; // only a damaged file holds one; the count never goes below 0
    readInt(m_iID);
    readInt(m_iFillMode);
    readInt(m_iTmp);
    // Just the number of the tree comes from the archive. The pointer and the item are attached
    // separately, through SetWorkspaceTree and SetTreeItem.
    readInt(m_iWorkspaceTreeID);
    // Fields newer than the record are not touched and keep what the constructor gave them. A
    // schema 5 record, for example, supplies AutoManul and the extend data, while auto-delete
    // stays 0 and the related id stays -1. The direct case (UINT)-1 passes these tests because it
    // is the largest unsigned value.
    if (schema >= 1)
        readInt(m_iAutoManul);
    if (schema >= 4)
        ar >> m_dwExtendData;
    if (schema >= 6)
        readInt(m_bAutoDelete);
    if (schema >= 9)
    {
        readInt(m_iRelatedDrwID);
        readInt(m_iRelatedDirection);
        readInt(m_iOrderBegEnd);
    }
}

void CQVDrwGeneral::AssertValid() const {}

void CQVDrwGeneral::Dump(CDumpContext&) const {}

CQVDrwGeneral* CQVDrwGeneral::Copy() const
{
    // The caller owns the new object. A derived class has to override this, since the copy made
    // here holds the common part and nothing of the derived one.
    return new CQVDrwGeneral(*this);
}

// ---------------------------------------------------------------- attributes

const CString& CQVDrwGeneral::GetName() const { return m_strName; }
// The flag getters reduce the value to 0 or 1, because some setters, such as SetVisible and
// SetFilter, and the archive store whatever number they are given.
BOOL CQVDrwGeneral::IsHighlighted() const { return m_bHighlighted ? 1 : 0; }
BOOL CQVDrwGeneral::IsDeleted() const { return m_bDeleted ? 1 : 0; }

COLORREF CQVDrwGeneral::GetColor() const
{
    return RGB(ChannelToByte(m_fColor[0]), ChannelToByte(m_fColor[1]), ChannelToByte(m_fColor[2]));
}

// rgb must have room for three floats. The values come back as stored, without the clamping of the
// COLORREF form.
void CQVDrwGeneral::GetColor(float* rgb) const
{
    rgb[0] = m_fColor[0];
    rgb[1] = m_fColor[1];
    rgb[2] = m_fColor[2];
}

int CQVDrwGeneral::GetType() const { return m_iType; }
BOOL CQVDrwGeneral::IsVisible() const { return m_bVisible ? 1 : 0; }
const CString& CQVDrwGeneral::GetLayerName() const { return m_strLayerName; }

// Either pointer may be NULL when the caller wants just the other value; the stage getters below
// follow the same rule.
void CQVDrwGeneral::GetLineStipple(int* factor, WORD* pattern)
{
    if (factor)
        *factor = m_iStippleFactor;
    if (pattern)
        *pattern = m_wStipplePattern;
}

float CQVDrwGeneral::GetThickness() const { return m_fThickness; }

void CQVDrwGeneral::GetAddStage(WORD* stage, WORD* increment) const
{
    if (stage)
        *stage = m_wAddStage[0];
    if (increment)
        *increment = m_wAddStage[1];
}

void CQVDrwGeneral::GetExcStage(WORD* stage, WORD* increment) const
{
    if (stage)
        *stage = m_wExcStage[0];
    if (increment)
        *increment = m_wExcStage[1];
}

BOOL CQVDrwGeneral::IsFiltered() const { return m_bFiltered ? 1 : 0; }
BOOL CQVDrwGeneral::IsColorByLayer() const { return m_bColorByLayer ? 1 : 0; }
int CQVDrwGeneral::GetClassID() const { return 0; }
void CQVDrwGeneral::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_ALL_OBJECTS); }
HTREEITEM CQVDrwGeneral::GetTreeItem() const { return m_hTreeItem; }
CQVWorkspaceTree* CQVDrwGeneral::GetWorkspaceTree() const { return m_pWorkspaceTree; }
int CQVDrwGeneral::GetWorkspaceTreeID() const { return m_iWorkspaceTreeID; }
int CQVDrwGeneral::GetImageIndex() const { return -1; }
// Answers whether the object is locked, not how often: counts of 1 and 5 both give 1.
BOOL CQVDrwGeneral::GetLock() const { return m_iLock > 0 ? 1 : 0; }
int CQVDrwGeneral::GetID() const { return m_iID; }
int CQVDrwGeneral::GetFillMode() const { return m_iFillMode; }
int CQVDrwGeneral::GetTmp() const { return m_iTmp; }
int CQVDrwGeneral::GetRelatedDrwID() { return m_iRelatedDrwID; }
int CQVDrwGeneral::GetRelatedDirection() { return m_iRelatedDirection; }
int CQVDrwGeneral::GetOrderBegEnd() { return m_iOrderBegEnd; }
int CQVDrwGeneral::GetAutoManul() const { return m_iAutoManul; }
DWORD CQVDrwGeneral::GetExtendData() const { return m_dwExtendData; }
BOOL CQVDrwGeneral::CanHasBoundary() const { return 0; }
BOOL CQVDrwGeneral::IsStageValid() const { return m_bStageValid ? 1 : 0; }
BOOL CQVDrwGeneral::IsFEMObject() const { return 0; }

// ---------------------------------------------------------------- setters

void CQVDrwGeneral::SetName(const CString& name) { m_strName = name; }

void CQVDrwGeneral::Highlight(BOOL on, BOOL syncTree)
{
    // The flag first: the tree's selection hook then sees the object
    // highlighted already and draws nothing more.
    m_bHighlighted = on ? 1 : 0;
    // Needs both links. An object that is in no tree, or was taken out of it by Delete, changes
    // just its flag.
    if (syncTree && m_pWorkspaceTree != NULL && m_hTreeItem != NULL)
        m_pWorkspaceTree->SelectItemEx(m_hTreeItem, on);
}

// Soft deletion: the object stays in memory and whatever list holds it keeps it. Revive lifts the
// deleted flag alone, so the highlight and the tree item have to be set again by the caller.
void CQVDrwGeneral::Delete()
{
    m_bDeleted = 1;
    m_bHighlighted = 0;
    if (m_hTreeItem != NULL)
    {
        // The link goes in any case, since Revive does not bring the item back.
        if (m_pWorkspaceTree != NULL)
        {
            // The selection is cleared while the item still exists; after DeleteItem the handle is
            // no longer usable.
            m_pWorkspaceTree->SelectItemEx(m_hTreeItem, FALSE);
            m_pWorkspaceTree->DeleteItem(m_hTreeItem);
        }
        m_hTreeItem = NULL;
        m_pWorkspaceTree = NULL;
        m_iWorkspaceTreeID = -1;
    }
    Update();
}

void CQVDrwGeneral::Revive() { m_bDeleted = 0; }

void CQVDrwGeneral::SetColor(COLORREF color, BOOL byLayer)
{
    // Scales bytes to 0..1: 51 becomes 0.2 and 255 becomes 1.0.
    const double k = 1.0 / 255.0;
    m_fColor[0] = static_cast<float>(GetRValue(color) * k);
    m_fColor[1] = static_cast<float>(GetGValue(color) * k);
    m_fColor[2] = static_cast<float>(GetBValue(color) * k);
    m_bColorByLayer = byLayer ? 1 : 0;
    Update();
}

void CQVDrwGeneral::SetColor(const float* rgb, BOOL byLayer)
{
    // Stored unchecked: channels outside 0..1 are kept as they are, and GetColor clamps them when
    // it converts to bytes.
    m_fColor[0] = rgb[0];
    m_fColor[1] = rgb[1];
    m_fColor[2] = rgb[2];
    m_bColorByLayer = byLayer ? 1 : 0;
    Update();
}

// Unlike the colour and line setters, the type, visibility, layer and stage setters do not call
// Update. A derived class that builds something from these values must be refreshed by the caller.
void CQVDrwGeneral::SetType(int type) { m_iType = type; }
void CQVDrwGeneral::SetVisible(BOOL visible) { m_bVisible = visible; }
void CQVDrwGeneral::SetLayerName(const CString& layer) { m_strLayerName = layer; }

void CQVDrwGeneral::SetLineStipple(int factor, WORD pattern)
{
    m_iStippleFactor = factor;
    m_wStipplePattern = pattern;
    Update();
}

void CQVDrwGeneral::SetThickness(float thickness)
{
    m_fThickness = thickness;
    Update();
}

void CQVDrwGeneral::SetAddStage(WORD stage, WORD increment)
{
    // Changing a stage pair does not re-evaluate m_bStageValid. Whoever tracks the current stage
    // sets that flag through SetStageValid.
    m_wAddStage[0] = stage;
    m_wAddStage[1] = increment;
}

void CQVDrwGeneral::SetExcStage(WORD stage, WORD increment)
{
    m_wExcStage[0] = stage;
    m_wExcStage[1] = increment;
}

void CQVDrwGeneral::SetFilter(BOOL filtered) { m_bFiltered = filtered; }
void CQVDrwGeneral::SetTreeItem(HTREEITEM item) { m_hTreeItem = item; }

void CQVDrwGeneral::SetWorkspaceTree(CQVWorkspaceTree* tree)
{
    m_pWorkspaceTree = tree;
    // The stored number is kept in step with the pointer, with -1 for no tree. The item handle is
    // not touched here.
    m_iWorkspaceTreeID = tree != NULL ? tree->GetTreeID() : -1;
}

// Locks are counted, so with two dependants on one object GetLock answers 1 until both have called
// UnLock.
void CQVDrwGeneral::Lock() { ++m_iLock; }

void CQVDrwGeneral::UnLock()
{
    // A surplus call is ignored. Were the count to drop to -1, the next Lock would bring it to 0
    // and leave the object looking free.
    if (m_iLock > 0)
        --m_iLock;
}

void CQVDrwGeneral::SetID(int id) { m_iID = id; }

void CQVDrwGeneral::SetFillMode(int mode)
{
    m_iFillMode = mode;
    Update();
}

void CQVDrwGeneral::SetTmp(int tmp) { m_iTmp = tmp; }
void CQVDrwGeneral::SetRelatedDrwID(int id) { m_iRelatedDrwID = id; }
void CQVDrwGeneral::SetRelatedDirection(int direction) { m_iRelatedDirection = direction; }
void CQVDrwGeneral::SetOrderBegEnd(int order) { m_iOrderBegEnd = order; }
void CQVDrwGeneral::SetAutoManul(int value) { m_iAutoManul = value; }
void CQVDrwGeneral::SetExtendData(DWORD data) { m_dwExtendData = data; }
void CQVDrwGeneral::SetStageValid(BOOL valid) { m_bStageValid = valid; }

BOOL CQVDrwGeneral::IsAddedStage(WORD stage, WORD increment)
{
    // An exact match of both numbers, not a test whether the object is present at that stage.
    return stage == m_wAddStage[0] && increment == m_wAddStage[1];
}

BOOL CQVDrwGeneral::IsExcStage(WORD stage, WORD increment)
{
    return stage == m_wExcStage[0] && increment == m_wExcStage[1];
}

// The drawing properties only: colour-by-layer, fill mode, id, lock, tree
// link, box and the module fields stay the target's own.
void CQVDrwGeneral::AssignPropertyTo(CQVDrwGeneral* other)
{
    // The fields are written directly, past the target's virtual setters, so no override of it
    // runs and its Update is not called. Refreshing the target is left to the caller.
    if (other == NULL || other == this)
        return;
    other->m_bHighlighted = m_bHighlighted;
    other->m_bDeleted = m_bDeleted;
    other->m_bVisible = m_bVisible;
    other->m_fColor[0] = m_fColor[0];
    other->m_fColor[1] = m_fColor[1];
    other->m_fColor[2] = m_fColor[2];
    other->m_strLayerName = m_strLayerName;
    other->m_strName = m_strName;
    other->m_iStippleFactor = m_iStippleFactor;
    other->m_wStipplePattern = m_wStipplePattern;
    other->m_fThickness = m_fThickness;
    other->m_iType = m_iType;
    other->m_wAddStage[0] = m_wAddStage[0];
    other->m_wAddStage[1] = m_wAddStage[1];
    other->m_wExcStage[0] = m_wExcStage[0];
    other->m_wExcStage[1] = m_wExcStage[1];
    other->m_iTmp = m_iTmp;
}

// ---------------------------------------------------------------- geometry: nothing in the base

BOOL CQVDrwGeneral::IsPureGDIObject() const { return 0; }
BOOL CQVDrwGeneral::AllowMultiSelect() const { return 0; }
// An answer of 0 leaves the output point unwritten, so callers may use it only after a nonzero
// answer.
BOOL CQVDrwGeneral::GetStartPoint(QVPoint2<double>*) { return 0; }
BOOL CQVDrwGeneral::GetEndPoint(QVPoint2<double>*) { return 0; }
BOOL CQVDrwGeneral::GetMidPoint(QVPoint2<double>*) { return 0; }
void CQVDrwGeneral::Move(const QVPoint2<double>&, const QVPoint2<double>&) {}
CQVDrwGeneral* CQVDrwGeneral::Offset(double, const QVPoint2<double>&) { return NULL; }

CQVDrwGeneral* CQVDrwGeneral::Mirror(const QVPoint2<double>&, const QVPoint2<double>&)
{
    // A plain object with this object's common attributes, whatever its class.
    return new CQVDrwGeneral(static_cast<const CQVDrwGeneral&>(*this));
}

CQVDrwList* CQVDrwGeneral::Trim(const CQVDrwList*, const QVPoint2<double>&, const tagQVDRAWSETTING&)
{
    return NULL;
}

BOOL CQVDrwGeneral::Extend(CQVDrwGeneral*) { return 0; }
void CQVDrwGeneral::Scale(double) {}
int CQVDrwGeneral::IntersectWith(CQVDrwGeneral*, int, QVPoint2<double>*, int) { return 0; }

// ---------------------------------------------------------------- property sheet

BOOL CQVDrwGeneral::ModifyProperty(const tagQVDRAWSETTING& settings, CQVDrwList* list)
{
    // The pages' templates are the platform's, whichever module is current.
    CQVLocalResource guard;
    // Locals are destroyed in reverse order, so the sheet goes before the guard and lives wholly
    // under the platform's resources.
    CPropertySheet sheet(41515);
    PreparePropertyDlg(settings, &sheet, list);
    const INT_PTR result = sheet.DoModal();
    // Called on cancel as well: the flag decides whether the edited values are written back, while
    // the page has to be freed either way.
    EndPropertyDlg(settings, result == IDOK);
    return result == IDOK;
}

void CQVDrwGeneral::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    // There is one page for the whole process. A page left over from a preparation that was never
    // ended is freed here, so a second sheet must not be prepared while the first is still
    // showing.
    delete m_pGeneralPropertyDlg;
    m_pGeneralPropertyDlg = new CGeneralPropertyDlg;
    m_pGeneralPropertyDlg->SetCurrentView(settings.pView);
    // With a list the page edits the listed objects, otherwise this one alone.
    if (list)
        m_pGeneralPropertyDlg->SetObject(list);
    else
        m_pGeneralPropertyDlg->SetObject(this);
    // Without a sheet the page is still created and stays reachable through the static pointer.
    if (sheet)
        sheet->AddPage(m_pGeneralPropertyDlg);
}

void CQVDrwGeneral::EndPropertyDlg(const tagQVDRAWSETTING&, BOOL ok)
{
    if (!m_pGeneralPropertyDlg)
        return;
    // The values must be taken from the page before it is deleted below.
    if (ok)
        m_pGeneralPropertyDlg->UpdateObject();
    delete m_pGeneralPropertyDlg;
    m_pGeneralPropertyDlg = NULL;
}

// ---------------------------------------------------------------- box, drawing, hit tests

const QVRect2<double>& CQVDrwGeneral::GetBoundingBox(const tagQVDRAWSETTING& settings)
{
    // The flag is not cleared here; that belongs to CalcBoundingBox. A class that leaves it set
    // has its calculation called on each request. The result refers to the member itself, so its
    // content changes with the next calculation.
    if (m_bBoxDirty)
        CalcBoundingBox(settings);
    return m_rcBoundingBox;
}

void CQVDrwGeneral::CalcBoundingBox(const tagQVDRAWSETTING&) {}
void CQVDrwGeneral::Update() {}

void CQVDrwGeneral::RegenerateAfterRead(const tagQVDRAWSETTING& settings)
{
    // Regenerate raises the flag, and an override may compute a new box, so both values are saved
    // before the call and restored after it.
    const BOOL bDirty = m_bBoxDirty;
    const QVRect2<double> box = m_rcBoundingBox;
    Regenerate(settings);
    m_bBoxDirty = bDirty;
    m_rcBoundingBox = box;
}

void CQVDrwGeneral::Regenerate(const tagQVDRAWSETTING&)
{
    // Raised before Update, so that an override which asks for the box gets a fresh one.
    m_bBoxDirty = 1;
    Update();
}

int CQVDrwGeneral::ConvertToPoints(CQVPointArray&, int) { return 0; }
void CQVDrwGeneral::Draw(const tagQVDRAWSETTING&) {}
void CQVDrwGeneral::GDI_Draw(const tagQVDRAWSETTING&) {}

double CQVDrwGeneral::Snap(const tagQVDRAWSETTING&, int, const QVPoint2<double>&, QVPoint2<double>*)
{
    // The "none" answer has to be negative because 0.0 is a real distance, that of an exact hit.
    return -1.0;
}

BOOL CQVDrwGeneral::IsPointOn(const tagQVDRAWSETTING&, const QVPoint2<double>&) { return 0; }
CQVDrwList* CQVDrwGeneral::Divide(int) { return NULL; }
BOOL CQVDrwGeneral::IsSame(const CQVDrwGeneral*, double) { return 0; }
BOOL CQVDrwGeneral::GetTipText(const tagQVDRAWSETTING&, CString*) { return 0; }

BOOL CQVDrwGeneral::Filter(DWORD)
{
    m_bFiltered = 0;
    return 0;
}

BOOL CQVDrwGeneral::HasBounding(const tagQVDRAWSETTING& settings)
{
    if (!m_bVisible || m_bDeleted || !m_bStageValid)
        return 0;
    if (m_bBoxDirty)
    {
        // The flag is tested again after the calculation, because the base version computes
        // nothing and leaves it set.
        CalcBoundingBox(settings);
        if (m_bBoxDirty)
            return 1; // the class keeps no box: always drawn
    }
    QVRect2<double> w;
    QVGetViewWindow(settings, &w);
    // Two boxes overlap when their ranges overlap on both axes. With a window from 0 to 10 in x, a
    // box from 10 to 12 counts and one from 10.5 to 12 does not. Boxes of zero width or height,
    // such as that of a vertical line, pass the same test.
    return m_rcBoundingBox.xmin <= w.xmax && m_rcBoundingBox.xmax >= w.xmin && m_rcBoundingBox.ymin <= w.ymax &&
           m_rcBoundingBox.ymax >= w.ymin;
}

// ---------------------------------------------------------------- quick select

BOOL CQVDrwGeneral::EnumQuickSelectFamilies(QV_QS_FAMILY_CALLBACK callback, long user)
{
    // The name and the property list come from virtual calls, so a derived class gets a family of
    // its own without overriding this method. The record is a local: a callback that wants to keep
    // it must copy it.
    tagQV_QS_ITEM family;
    GetClassNameA(family.strName);
    if (!family.strName.IsEmpty() && callback != NULL)
    {
        PrepareQuickSelectItem(family);
        callback(&family, user);
    }
    return 1;
}

BOOL CQVDrwGeneral::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM*, CComboBox*) { return 0; }

// Appends the common properties in display order. Each one needs its branch in QuickSelect, and
// the branch decides which member of the query is read: the text for name and layer, the double
// for thickness, the integer for the other compared ones.
void CQVDrwGeneral::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    const auto eq = QV_QS_EQUAL, ne = QV_QS_NOT_EQUAL;
    const std::initializer_list<tagQV_QS_OPERATOR> all = {QV_QS_EQUAL, QV_QS_NOT_EQUAL,   QV_QS_LESS,
                                                          QV_QS_LESS_EQUAL, QV_QS_GREATER, QV_QS_GREATER_EQUAL};
    family.Properties.push_back(MakeProperty(IDS_QV_QS_NAME, QV_QS_VALUE_TEXT, {eq}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_LAYER, QV_QS_VALUE_LIST, {eq, ne}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_TYPE, QV_QS_VALUE_IMAGE, {eq, ne}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_ADDSTAGE, QV_QS_VALUE_LIST, {eq, ne}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_EXCSTAGE, QV_QS_VALUE_LIST, {eq, ne}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_THICKNESS, QV_QS_VALUE_DOUBLE, all));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_STIPPLE, QV_QS_VALUE_INT, all));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_FILLMODE, QV_QS_VALUE_LIST, {eq, ne}));
    family.Properties.push_back(MakeProperty(IDS_QV_QS_ALL, QV_QS_VALUE_INT, {eq, ne}));
}

// Finds the property by its display text and compares the matching field. An answer of 0 means
// either that the comparison failed or that the name is not one of the common properties, so a
// derived class has to test its own names itself.
BOOL CQVDrwGeneral::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    const int op = query->nOperator;
    if (IsProperty(query, IDS_QV_QS_NAME))
        return QVCompareString(op, m_strName, query->strValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_LAYER))
        return QVCompareString(op, m_strLayerName, query->strValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_TYPE))
        return QVCompareInt(op, m_iType, query->nValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_ADDSTAGE))
        return QVCompareInt(op, StageKey(m_wAddStage), query->nValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_EXCSTAGE))
        return QVCompareInt(op, StageKey(m_wExcStage), query->nValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_THICKNESS))
        return QVCompareDouble(op, m_fThickness, query->dValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_STIPPLE))
        return QVCompareInt(op, (int)(unsigned)m_wStipplePattern, query->nValue) ? 1 : 0;
    if (IsProperty(query, IDS_QV_QS_FILLMODE))
        return QVCompareInt(op, m_iFillMode, query->nValue) ? 1 : 0;
    // Neither the operator nor the value is looked at: the object matches in any case.
    if (IsProperty(query, IDS_QV_QS_ALL))
        return 1;
    return 0;
}

// ---------------------------------------------------------------- statics

void CQVDrwGeneral::SwapExtendOption(int& option)
{
    // Needed when an intersection is handed to the other object with the roles exchanged: this
    // object unbounded in one call is the other object unbounded in the swapped call. "None" and
    // "both" are symmetric and stay. The else matters, since two separate tests would turn the
    // first swap back.
    if (option == QV_EXTEND_THIS)
        option = QV_EXTEND_OTHER;
    else if (option == QV_EXTEND_OTHER)
        option = QV_EXTEND_THIS;
}

// Replaces the pointer without freeing the previous table, which stays with whoever holds it.
// After NULL is set, the next getter call makes a new table.
void CQVDrwGeneral::SetGLPolygonPattern(CQVGLPolygonPatterns* patterns) { m_pPolygonPatterns = patterns; }
CQVGLPolygonPatterns* CQVDrwGeneral::GetGLPolygonPattern()
{
    // Made on first use, as the bitmap texts are; the unload step frees it.
    if (m_pPolygonPatterns == NULL)
        m_pPolygonPatterns = new CQVGLPolygonPatterns;
    return m_pPolygonPatterns;
}
void CQVDrwGeneral::SetGLBitmapTexts(CQVBitmapTexts* texts) { m_pBitmapTexts = texts; }
CQVBitmapTexts* CQVDrwGeneral::GetGLBitmapTexts()
{
    // Made on first use, so that a process without a host (tests, tools)
    // has its labels too; the library's unload step frees it.
    if (m_pBitmapTexts == NULL)
        m_pBitmapTexts = new CQVBitmapTexts;
    return m_pBitmapTexts;
}

// ---------------------------------------------------------------- view services

void QVGetViewWindow(const tagQVDRAWSETTING& settings, QVRect2<double>* window)
{
    if (settings.pView != NULL)
    {
        *window = settings.pView->GetVisibleWindow();
        return;
    }
    const tagQVWINDOWRECT& w = settings.CurrentWindow;
    *window = QVRect2<double>(w.xmin, w.ymin, w.xmax, w.ymax);
}

void QVWorldToDevice(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p, double* x, double* y)
{
    if (settings.pView != NULL)
    {
        *x = p.x;
        *y = p.y;
        // Converts in place, which is why the world coordinates are put into the outputs first.
        settings.pView->GL_LPtoDP(x, y, 1);
        return;
    }
    const tagQVWINDOWRECT& w = settings.CurrentWindow;
    int width = 0, height = 0;
    if (settings.pDC != NULL && settings.pDC->GetImage() != NULL)
    {
        width = settings.pDC->GetImage()->Width();
        height = settings.pDC->GetImage()->Height();
    }
    // Device y grows downwards, so y is measured from the bottom of the image. With a window of
    // 0..100 by 0..50 on an 800 x 400 image, the point (25, 10) maps to x = 8 x 25 = 200 and y =
    // 400 - 8 x 10 = 320. A window of zero extent gives 0 instead of a division by zero.
    const double dx = w.xmax - w.xmin, dy = w.ymax - w.ymin;
    *x = dx != 0.0 ? width / dx * (p.x - w.xmin) : 0.0;
    *y = dy != 0.0 ? height - height / dy * (p.y - w.ymin) : 0.0;
}

namespace
{
// Leaves both sizes at 0 when there is no device context or no image; the callers then produce
// zero lengths or fall back to a window corner.
void ImageSize(const tagQVDRAWSETTING& settings, int* width, int* height)
{
    *width = *height = 0;
    if (settings.pDC != NULL && settings.pDC->GetImage() != NULL)
    {
        *width = settings.pDC->GetImage()->Width();
        *height = settings.pDC->GetImage()->Height();
    }
}
} // namespace

void QVWorldToDeviceSizeX(const tagQVDRAWSETTING& settings, double* values, int n)
{
    if (settings.pView != NULL)
    {
        settings.pView->GL_LPtoDP_SizeX(values, n);
        return;
    }
    int width = 0, height = 0;
    ImageSize(settings, &width, &height);
    // These are lengths, so the window's origin plays no part: 5 units in a window 100 wide on 800
    // pixels are 40 pixels.
    const double dx = settings.CurrentWindow.xmax - settings.CurrentWindow.xmin;
    for (int i = 0; i < n; ++i)
        values[i] = dx != 0.0 ? values[i] * width / dx : 0.0;
}

void QVWorldToDeviceSizeY(const tagQVDRAWSETTING& settings, double* values, int n)
{
    if (settings.pView != NULL)
    {
        settings.pView->GL_LPtoDP_SizeY(values, n);
        return;
    }
    int width = 0, height = 0;
    ImageSize(settings, &width, &height);
    // A length has no direction, so the downward y axis is not applied and positive values stay
    // positive. The scale is taken separately from x because the window and the image may differ
    // in proportion.
    const double dy = settings.CurrentWindow.ymax - settings.CurrentWindow.ymin;
    for (int i = 0; i < n; ++i)
        values[i] = dy != 0.0 ? values[i] * height / dy : 0.0;
}

void QVDeviceToWorld(const tagQVDRAWSETTING& settings, QVRect2<double>* rect)
{
    if (settings.pView != NULL)
    {
        settings.pView->GL_DPtoLP(rect);
        return;
    }
    int width = 0, height = 0;
    ImageSize(settings, &width, &height);
    const tagQVWINDOWRECT& w = settings.CurrentWindow;
    // The inverse of QVWorldToDevice: with the same window and image, device (200, 320) gives back
    // (25, 10). An image of size 0 yields the window's lower left corner.
    auto x = [&](double d) { return width != 0 ? w.xmin + d * (w.xmax - w.xmin) / width : w.xmin; };
    // Because y is flipped, a device range of 0 to 400 becomes 50 to 0: the ymin of the result is
    // then the larger value, and callers that need an ordered box must sort it.
    auto y = [&](double d) { return height != 0 ? w.ymin + (height - d) * (w.ymax - w.ymin) / height : w.ymin; };
    *rect = QVRect2<double>(x(rect->xmin), y(rect->ymin), x(rect->xmax), y(rect->ymax));
}

void QVDrawHandle(const tagQVDRAWSETTING& settings, int x, int y)
{
    if (settings.pView != NULL)
    {
        settings.pView->DrawHandle(x, y);
        return;
    }
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    // Integer division: 7 grip pixels give h = 3, so the outline runs from x - 3 to x + 3 and
    // stays centred on the point.
    const int h = settings.SizeInfo.nGripPixels / 2;
    CPen pen(PS_SOLID, 0, QVFloatToColorref(settings.ColorInfo.fGrip));
    CPen* oldPen = pDC->SelectObject(&pen);
    const COLORREF oldBk = pDC->SetBkColor(QVFloatToColorref(settings.ColorInfo.fBackground));
    // Draws in the plain pen colour whatever mixing mode the caller had set; that mode is put back
    // below.
    const int oldRop = pDC->SetROP2(R2_COPYPEN);
    // The first corner is repeated as the fifth point because Polyline does not close the figure
    // by itself. The inside is not filled.
    const POINT square[5] = {{x - h, y - h}, {x + h, y - h}, {x + h, y + h}, {x - h, y + h}, {x - h, y - h}};
    pDC->Polyline(square, 5);
    pDC->SetROP2(oldRop);
    pDC->SetBkColor(oldBk);
    // The old pen must be selected again before the local one is destroyed at the end of the
    // function, since a GDI object may not be deleted while it is selected.
    pDC->SelectObject(oldPen);
}
