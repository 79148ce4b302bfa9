/*
 * Implements two boundary conditions, a displacement constraint and a pore water pressure, each
 * drawn as a symbol of fixed world size at a point. The common base stores the position, the node
 * number and the link to a carrier object, as an ID that is saved and a pointer that is looked up
 * again. Where IsFEMObject answers 0, the condition also holds a lock on its carrier, and
 * m_bOwnsLock records whether that lock is still to be given back. The derived classes add their
 * values, a cached display list that Update drops, and the tip, property page and quick-select
 * answers.
 */
#include "QVBnd.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>

#include "fw_gdi.h"
#include "QVCircle.h"
#include "QVDoc.h"
#include "QVFemShared.h"
#include "QVBndPropertyPages.h"
#include "fw_controls.h"

IMPLEMENT_SERIAL(CQVBnd, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVBndDsp, CQVBnd, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)
IMPLEMENT_SERIAL(CQVBndPrp, CQVBnd, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVBndDsp::m_iClassID = 102;
int CQVBndDsp::m_nImage = -1;
// One page pointer serves the whole class: PreparePropertyDlg passes it on for opening and
// EndPropertyDlg for closing.
CQVDspPropertyPage* CQVBndDsp::m_pDspPropertyPage = NULL;
int CQVBndPrp::m_iClassID = 105;
int CQVBndPrp::m_nImage = -1;
CQVPrpPropertyPage* CQVBndPrp::m_pPrpPropertyPage = NULL;

// ================================================================ the common base

CQVBnd::CQVBnd() : m_iNodeNum(0), m_iObjectID(0), m_pObject(NULL), m_bOwnsLock(0) {}

// The copy takes over the link but not the lock. One lock must be released once, so the copy owns
// none until SetObject or AdoptLink takes one for it.
CQVBnd::CQVBnd(const CQVBnd& other)
    : CQVDrwGeneral(other), m_ptPosition(other.m_ptPosition), m_iNodeNum(other.m_iNodeNum),
      m_iObjectID(other.m_iObjectID), m_pObject(other.m_pObject), m_bOwnsLock(0)
{
}

// With a different carrier the old lock must be released before the pointer is overwritten, and
// the new carrier is not locked here. With the same carrier an owned lock is kept.
CQVBnd& CQVBnd::operator=(const CQVBnd& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        if (m_pObject != other.m_pObject)
        {
            if (m_bOwnsLock && m_pObject != NULL)
                m_pObject->UnLock();
            m_bOwnsLock = 0;
        }
        m_ptPosition = other.m_ptPosition;
        m_iNodeNum = other.m_iNodeNum;
        m_iObjectID = other.m_iObjectID;
        m_pObject = other.m_pObject;
    }
    return *this;
}

// Destruction does not touch the carrier; the lock is given back in Delete, SetObject or
// assignment.
CQVBnd::~CQVBnd() = default;

void CQVBnd::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
        ar << m_ptPosition.x << m_ptPosition.y << (LONG)m_iNodeNum << (LONG)m_iObjectID;
    else
    {
        // Numbers travel as LONG, so they are read into LONG variables first, in the order in
        // which they were written.
        LONG number = 0, id = 0;
        ar >> m_ptPosition.x >> m_ptPosition.y >> number >> id;
        m_iNodeNum = number;
        m_iObjectID = id;
        // Only the ID is in the archive, so the pointer stays NULL until Regenerate finds the
        // carrier. When the flag below is set, AdoptLink returns at once and the lock already
        // counted is not taken again.
        m_pObject = NULL;
        // A live condition on a drawing object held its carrier's lock when
        // it was stored; the carrier's stored lock count includes it.
        m_bOwnsLock = !m_bDeleted && m_iObjectID > 0 && !IsFEMObject();
    }
}

CQVDrwGeneral* CQVBnd::Copy() const { return new CQVBnd(*this); }
BOOL CQVBnd::IsFEMObject() const { return 1; }

const QVPoint2<double>& CQVBnd::GetPosition() const { return m_ptPosition; }
int CQVBnd::GetNodeNum() const { return m_iNodeNum; }
CQVDrwGeneral* CQVBnd::GetObjectA() const { return m_pObject; }

// The cached symbol is compiled in world coordinates, so a move must both mark the box as stale
// and call Update to get the list dropped.
void CQVBnd::SetPosition(const QVPoint2<double>& p)
{
    m_ptPosition = p;
    m_bBoxDirty = 1;
    Update();
}

void CQVBnd::SetNodeNum(int number) { m_iNodeNum = number; }

// Pointer, ID and lock change together. The old carrier is released before the new one is locked,
// and NULL ends the link. A copy that already points at the object but owns no lock passes the
// early return and gets its lock here.
void CQVBnd::SetObject(CQVDrwGeneral* object)
{
    if (IsFEMObject())
    {
        m_pObject = NULL;
        m_iObjectID = 0;
        m_bOwnsLock = 0;
        return;
    }
    if (object != NULL && object == m_pObject && m_bOwnsLock)
        return; // already held with its lock: a second call must not lock twice
    if (m_pObject != NULL && m_bOwnsLock)
        m_pObject->UnLock();
    m_bOwnsLock = 0;
    if (object != NULL)
    {
        m_pObject = object;
        m_iObjectID = object->GetID();
        object->Lock();
        m_bOwnsLock = 1;
    }
    else
    {
        m_pObject = NULL;
        m_iObjectID = 0;
    }
}

// Takes the missing lock for a condition that has an ID but does not own one, such as a copy or
// one that went through Delete.
void CQVBnd::AdoptLink(CQVDoc* doc)
{
    if (IsFEMObject() || m_bOwnsLock)
        return;
    // The old pointer is dropped and the carrier looked up by its ID. If the document does not
    // have it, the ID is kept, so that a later call can try again.
    m_pObject = NULL;
    if (doc == NULL || m_iObjectID <= 0)
        return;
    CQVDrwGeneral* object = doc->GetObjectByID(m_iObjectID);
    // An ID that leads back to this condition must not make it lock itself.
    if (object != NULL && object != this)
    {
        m_pObject = object;
        object->Lock();
        m_bOwnsLock = 1;
    }
}

CQVDrwList* CQVBnd::ApplyToFemModel(const CQVPointArray&, const CArray<int, int>&) { return NULL; }

void CQVBnd::Delete()
{
    CQVDrwGeneral::Delete();
    if (IsFEMObject())
    {
        m_pObject = NULL;
        m_iObjectID = 0;
    }
    else if (m_pObject != NULL && m_bOwnsLock)
        m_pObject->UnLock(); // the link itself stays, so that undo finds it
    // Clearing the flag keeps a second Delete from unlocking twice and lets AdoptLink take the
    // lock anew.
    m_bOwnsLock = 0;
}

// Refreshes the pointer from the ID without touching the lock or its flag. When the lookup gives
// NULL, Delete and SetObject skip the unlocking, since both test the pointer first.
void CQVBnd::Regenerate(const tagQVDRAWSETTING& settings)
{
    if (m_iObjectID > 0 && settings.pDocument != NULL)
        m_pObject = settings.pDocument->GetObjectByID(m_iObjectID);
    CQVDrwGeneral::Regenerate(settings);
}

// ================================================================ displacement constraint

CQVBndDsp::CQVBndDsp() : m_iConstraintType(0), m_dValue{0.0, 0.0, 0.0}, m_bListBuilt(0), m_nList(0) {}

// The display list is not shared: each object deletes its own list, so a copied name would be
// deleted twice. The copy compiles one when it is first drawn.
CQVBndDsp::CQVBndDsp(const CQVBndDsp& other)
    : CQVBnd(other), m_iConstraintType(other.m_iConstraintType),
      m_dValue{other.m_dValue[0], other.m_dValue[1], other.m_dValue[2]}, m_bListBuilt(0), m_nList(0)
{
}

CQVBndDsp& CQVBndDsp::operator=(const CQVBndDsp& other)
{
    if (this != &other)
    {
        CQVBnd::operator=(other);
        m_iConstraintType = other.m_iConstraintType;
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = other.m_dValue[i];
        // The old list still shows the former position, type and colour.
        Update();
    }
    return *this;
}

CQVBndDsp::~CQVBndDsp() { Update(); }

void CQVBndDsp::Serialize(CArchive& ar)
{
    CQVBnd::Serialize(ar);
    if (ar.IsStoring())
        ar << (LONG)m_iConstraintType << m_dValue[0] << m_dValue[1] << m_dValue[2];
    else
    {
        LONG type = 0;
        ar >> type >> m_dValue[0] >> m_dValue[1] >> m_dValue[2];
        m_iConstraintType = type;
        Update();
    }
}

CQVDrwGeneral* CQVBndDsp::Copy() const { return new CQVBndDsp(*this); }
int CQVBndDsp::GetClassID() const { return m_iClassID; }
void CQVBndDsp::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_BND_DSP); }
int CQVBndDsp::GetImageIndex() const { return QVClassImageIndex(m_nImage, 9); }

int CQVBndDsp::GetConstraintType() const { return m_iConstraintType; }
// Points into the object, at three values in the order X, Y, rotation. Changes should go through
// SetConstraintValue, which also drops the cached list.
const double* CQVBndDsp::GetConstraintValue() const { return m_dValue; }

void CQVBndDsp::SetConstraintType(int type)
{
    m_iConstraintType = type;
    Update();
}

// The array must hold three values. NULL leaves the stored ones as they are but still drops the
// list.
void CQVBndDsp::SetConstraintValue(const double* values)
{
    if (values != NULL)
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = values[i];
    Update();
}

void CQVBndDsp::Update() { qv_fem::DeleteList(m_nList, m_bListBuilt); }

void CQVBndDsp::CalcBoundingBox(const tagQVDRAWSETTING& settings)
{
    // The position is the centre of the square: size 4 at (10, 5) gives the box from (8, 3) to
    // (12, 7).
    const double h = settings.SizeInfo.dDspSymbolSize / 2;
    m_rcBoundingBox =
        QVRect2<double>(m_ptPosition.x - h, m_ptPosition.y - h, m_ptPosition.x + h, m_ptPosition.y + h);
    m_bBoxDirty = 0;
}

void CQVBndDsp::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    const double h = settings.SizeInfo.dDspSymbolSize / 2;
    const double x = m_ptPosition.x, y = m_ptPosition.y;
    // A direction shows when its bit is set or its value is not 0, so type 0 with values {0,
    // -0.01, 0} still draws the Y symbol. GDI_Draw repeats these conditions, and the two must stay
    // alike for screen and GDI output to agree.
    const BOOL showX = (m_iConstraintType & QV_DSP_X) || m_dValue[0] != 0.0;
    const BOOL showY = (m_iConstraintType & QV_DSP_Y) || m_dValue[1] != 0.0;
    qv_fem::CompileOrCall(m_nList, m_bListBuilt, [&] {
        glLineWidth(1.0f);
        glDisable(GL_LINE_STIPPLE);
        glColor3fv(m_fColor);
        if (showX)
        {
            // X puts upright bars at the left and right of the disk, Y puts level bars below and
            // above it. Together the four bars form a closed square.
            CQVCircle::Circle(x, y, h, 16, QV_FILL_SOLID);
            glBegin(GL_LINES);
            glVertex2d(x - h, y - h);
            glVertex2d(x - h, y + h);
            glVertex2d(x + h, y - h);
            glVertex2d(x + h, y + h);
            glEnd();
        }
        if (showY)
        {
            CQVCircle::Circle(x, y, h, 16, QV_FILL_SOLID);
            glBegin(GL_LINES);
            glVertex2d(x - h, y - h);
            glVertex2d(x + h, y - h);
            glVertex2d(x - h, y + h);
            glVertex2d(x + h, y + h);
            glEnd();
        }
        // Switched on again for the objects drawn next, since the list itself turned it off.
        glEnable(GL_LINE_STIPPLE);
    });
}

void CQVBndDsp::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    if (pDC == NULL)
        return;
    // Highlighting combines the colour with the background bit by bit: a background of 0xFFFFFF
    // turns 0x0000FF into 0xFFFF00, while one of 0 leaves the colour as it is.
    COLORREF color = GetColor();
    if (m_bHighlighted)
        color ^= qv_fem::Background(settings);
    double px, py;
    QVWorldToDevice(settings, m_ptPosition, &px, &py);
    // Half the symbol size is converted along x, and the one radius serves both directions, so the
    // symbol stays round.
    const double r = qv_fem::WorldToPixelsX(settings, settings.SizeInfo.dDspSymbolSize / 2);
    CBrush brush(color);
    CPen pen(PS_SOLID, 0, color);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int x0 = QVDeviceInt(px - r), y0 = QVDeviceInt(py - r), x1 = QVDeviceInt(px + r), y1 = QVDeviceInt(py + r);
    if ((m_iConstraintType & QV_DSP_X) || m_dValue[0] != 0.0)
    {
        pDC->Ellipse(x0, y0, x1, y1);
        pDC->MoveTo(x0, y0);
        pDC->LineTo(x0, y1);
        pDC->MoveTo(x1, y0);
        pDC->LineTo(x1, y1);
    }
    if ((m_iConstraintType & QV_DSP_Y) || m_dValue[1] != 0.0)
    {
        pDC->Ellipse(x0, y0, x1, y1);
        pDC->MoveTo(x0, y0);
        pDC->LineTo(x1, y0);
        pDC->MoveTo(x0, y1);
        pDC->LineTo(x1, y1);
    }
    // The former pen and brush must be back in the DC before the local ones are destroyed at the
    // end of the function, as GDI objects may not be deleted while selected.
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);
    if (m_bHighlighted)
        QVDrawHandle(settings, x0, y0);
}

BOOL CQVBndDsp::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    // The whole square counts as a hit, including the space between disk and bars.
    return PtInBlock(p, GetBoundingBox(settings)) ? 1 : 0;
}

BOOL CQVBndDsp::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    // Without a place for the text the answer is just that a tip exists.
    if (text == NULL)
        return 1;
    CString tip = qv_fem::Text(IDS_QV_DSP_TIP);
    BOOL first = 1;
    const struct
    {
        int bit;
        UINT id;
    } parts[] = {{QV_DSP_X, IDS_QV_DSP_TIP_X}, {QV_DSP_Y, IDS_QV_DSP_TIP_Y}, {QV_DSP_ROTATION, IDS_QV_DSP_TIP_ROT}};
    // The parts follow the type bits only, not the values. The bits for X and rotation give the
    // prefix, the X text, a comma and the rotation text.
    for (const auto& part : parts)
    {
        if (!(m_iConstraintType & part.bit))
            continue;
        if (!first)
            tip += ",";
        tip += qv_fem::Text(part.id);
        first = 0;
    }
    *text = tip;
    return 1;
}

void CQVBndDsp::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVBnd::PreparePropertyDlg(settings, sheet, list);
    QVOpenBndPage(m_pDspPropertyPage, sheet, list, this);
}

void CQVBndDsp::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVBnd::EndPropertyDlg(settings, ok);
    QVCloseBndPage(m_pDspPropertyPage, ok);
}

BOOL CQVBndDsp::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo)
{
    // The order of these choices must match the index computed in QuickSelect: X is 0, Y is 1,
    // rotation is 2. Queries not handled here go on to the base.
    if (qv_fem::AddTypeChoices(query, combo, IDS_QV_QS_DSP_TYPE,
                               {(UINT)IDS_QV_QS_DSP_CHOICE_X, (UINT)IDS_QV_QS_DSP_CHOICE_Y,
                                (UINT)IDS_QV_QS_DSP_CHOICE_R}))
        return 1;
    return CQVBnd::QuickSelectPropertyValueCallBack(query, combo);
}

namespace
{
// In the order of m_dValue, since the ID's place in this array picks the value to compare.
const UINT kDspValueIds[3] = {IDS_QV_QS_DSP_X, IDS_QV_QS_DSP_Y, IDS_QV_QS_DSP_ROT};
} // namespace

void CQVBndDsp::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    qv_fem::AddTypeAndValues(family, IDS_QV_QS_DSP_TYPE, kDspValueIds);
    CQVBnd::PrepareQuickSelectItem(family);
}

BOOL CQVBndDsp::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // One index stands for the whole type, and the first set bit decides: a condition fixed in X
    // and Y counts as X, and one with no bit set gets -1.
    const int index = (m_iConstraintType & QV_DSP_X)          ? 0
                      : (m_iConstraintType & QV_DSP_Y)        ? 1
                      : (m_iConstraintType & QV_DSP_ROTATION) ? 2
                                                              : -1;
    BOOL matched = 0;
    // The return value tells whether the query concerned the type or one of the values, and
    // matched carries the actual answer. Anything else is left to the base.
    if (qv_fem::MatchTypeOrValue(query, IDS_QV_QS_DSP_TYPE, index, kDspValueIds, m_dValue, matched))
        return matched;
    return CQVBnd::QuickSelect(query);
}

// ================================================================ pore water pressure

CQVBndPrp::CQVBndPrp() : m_dPressure(0.0), m_bListBuilt(0), m_nList(0) {}

// The strokes are not copied either; they start empty, and BuildSymbol fills them when Draw has
// the list compiled.
CQVBndPrp::CQVBndPrp(const CQVBndPrp& other)
    : CQVBnd(other), m_dPressure(other.m_dPressure), m_bListBuilt(0), m_nList(0)
{
}

CQVBndPrp& CQVBndPrp::operator=(const CQVBndPrp& other)
{
    if (this != &other)
    {
        CQVBnd::operator=(other);
        m_dPressure = other.m_dPressure;
        Update();
    }
    return *this;
}

CQVBndPrp::~CQVBndPrp() { qv_fem::DeleteList(m_nList, m_bListBuilt); }

void CQVBndPrp::Serialize(CArchive& ar)
{
    CQVBnd::Serialize(ar);
    if (ar.IsStoring())
        ar << m_dPressure;
    else
    {
        ar >> m_dPressure;
        Update();
    }
}

CQVDrwGeneral* CQVBndPrp::Copy() const { return new CQVBndPrp(*this); }
int CQVBndPrp::GetClassID() const { return m_iClassID; }
void CQVBndPrp::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_BND_PRP); }
int CQVBndPrp::GetImageIndex() const { return QVClassImageIndex(m_nImage, 12); }
double CQVBndPrp::GetPrpValue() const { return m_dPressure; }
// The symbol does not depend on the pressure, so the cached list stays valid and Update is not
// needed.
void CQVBndPrp::SetPrpValue(double value) { m_dPressure = value; }
void CQVBndPrp::Update() { qv_fem::DeleteList(m_nList, m_bListBuilt); }

void CQVBndPrp::BuildSymbol(const tagQVDRAWSETTING& settings)
{
    const double s = settings.SizeInfo.dPrpSymbolSize;
    // Without clearing, each rebuild would add two more circles to the old ones. A size of 8 gives
    // radii 4 and 2.
    m_Strokes.RemoveAllStrokes();
    m_Strokes.AddArc(m_ptPosition, s / 2, 0.0, 2 * M_PI);
    m_Strokes.AddArc(m_ptPosition, s / 4, 0.0, 2 * M_PI);
    // The outer circle bounds the symbol, so the box is set here along with the strokes and marked
    // as current.
    m_rcBoundingBox = QVRect2<double>(m_ptPosition.x - s / 2, m_ptPosition.y - s / 2, m_ptPosition.x + s / 2,
                                      m_ptPosition.y + s / 2);
    m_bBoxDirty = 0;
}

void CQVBndPrp::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    qv_fem::DrawStrokeSymbol(m_nList, m_bListBuilt, m_fColor, m_Strokes, [&] {
        BuildSymbol(settings);
    });
}

void CQVBndPrp::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    // Draws the strokes that BuildSymbol left behind, so their position and size are those of the
    // last build.
    qv_fem::GdiDrawStrokes(settings, GetColor(), m_bHighlighted, m_Strokes);
}

BOOL CQVBndPrp::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_Strokes.IsPointOn(settings, p);
}

BOOL CQVBndPrp::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    // The text resource must contain exactly one placeholder, for a double, because Format cannot
    // check its arguments against it.
    if (text != NULL)
        text->Format((UINT)IDS_QV_PRP_TIP, m_dPressure);
    return 1;
}

void CQVBndPrp::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVBnd::PreparePropertyDlg(settings, sheet, list);
    // The whole list, as the other pages: a value edited on several
    // conditions reaches every one of them, not a copy of the first.
    QVOpenBndPage(m_pPrpPropertyPage, sheet, list, this);
}

void CQVBndPrp::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVBnd::EndPropertyDlg(settings, ok);
    QVCloseBndPage(m_pPrpPropertyPage, ok);
}

void CQVBndPrp::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    family.Properties.push_back(qv_fem::Property(IDS_QV_QS_PRP_VALUE, QV_QS_VALUE_DOUBLE, qv_fem::kAllOperators));
    CQVBnd::PrepareQuickSelectItem(family);
}

BOOL CQVBndPrp::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    // The ID must be the one registered in PrepareQuickSelectItem; with another one the query
    // would fall through to the base.
    if (qv_fem::IsProperty(query, IDS_QV_QS_PRP_VALUE))
        return QVCompareDouble(query->nOperator, m_dPressure, query->dValue) ? 1 : 0;
    return CQVBnd::QuickSelect(query);
}
