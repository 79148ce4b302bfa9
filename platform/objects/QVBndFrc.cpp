/*
 * Implements a load that acts either at one node or along a run of nodes linked through
 * m_pNextFrc. The head supplies the settings used for layout (arrow length, head share, spacing,
 * offset, coordinate option), while each link supplies its position and three values. A setter
 * that changes the object drops the display list through Update; Draw then passes BuildSymbol to
 * the shared drawing helper, and BuildSymbol turns the values into strokes and a bounding box. GDI
 * drawing and hit testing read the strokes of the last layout and build nothing themselves. Each
 * object owns the rest of its chain, so copying, assigning, loading and destroying a head treat
 * the whole run.
 */
#include "QVBndFrc.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "fw_gdi.h"
#include "QVFemShared.h"
#include "QVBndPropertyPages.h"
#include "fw_controls.h"

// VERSIONABLE_SCHEMA lets MFC load objects stored under another schema number instead of rejecting
// them; Serialize then uses the stored number to decide which fields follow.
IMPLEMENT_SERIAL(CQVBndFrc, CQVBnd, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

namespace
{
// Keep these in the order of m_dValue: QuickSelect passes both arrays together, so entry i has to
// name value i.
const UINT kFrcValueIds[3] = {IDS_QV_QS_FRC_X, IDS_QV_QS_FRC_Y, IDS_QV_QS_FRC_M};
}

int CQVBndFrc::m_iClassID = 103;
int CQVBndFrc::m_nImage = -1;
// The page pointers are static, so all loads share one pair: PreparePropertyDlg opens one of them
// by type and EndPropertyDlg closes both.
CQVFrcPropertyPage* CQVBndFrc::m_pFrcPropertyPage = NULL;
CQVTractionPropertyPage* CQVBndFrc::m_pTractionPropertyPage = NULL;

namespace
{
using P2 = QVPoint2<double>;

double Dist(const P2& a, const P2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The box of an arrow: its tip-tail extent grown by gx along x and gy along y.
QVRect2<double> ArrowBox(const P2& tip, const P2& tail, double gx, double gy)
{
    return QVRect2<double>(std::min(tip.x, tail.x) - gx, std::min(tip.y, tail.y) - gy, std::max(tip.x, tail.x) + gx,
                           std::max(tip.y, tail.y) + gy);
}
} // namespace

// Type 0 is neither 1 nor 2; BuildSymbol treats it as distributed and, with no chain yet, lays out
// nothing. An arrow length of 0 means that arrows are sized from their values.
CQVBndFrc::CQVBndFrc()
    : m_iFrcType(0), m_dValue{0.0, 0.0, 0.0}, m_dFrcLength(0.0), m_dArrowPercent(0.25), m_dSpacing(30.0),
      m_pNextFrc(NULL), m_iCoordOption(0), m_dRelX(0.0), m_dRelY(0.0), m_bListBuilt(0), m_nList(0)
{
}

// The unnamed int only selects this overload, which copies one link and leaves its chain NULL. The
// display list is not copied, because two objects holding one list number would both delete it.
// The strokes start empty and are filled by the first layout.
CQVBndFrc::CQVBndFrc(const CQVBndFrc& other, int)
    : CQVBnd(other), m_iFrcType(other.m_iFrcType),
      m_dValue{other.m_dValue[0], other.m_dValue[1], other.m_dValue[2]}, m_dFrcLength(other.m_dFrcLength),
      m_dArrowPercent(other.m_dArrowPercent), m_dSpacing(other.m_dSpacing), m_pNextFrc(NULL),
      m_iCoordOption(other.m_iCoordOption), m_dRelX(other.m_dRelX), m_dRelY(other.m_dRelY), m_bListBuilt(0),
      m_nList(0)
{
}

// Once the delegated constructor has finished, the object counts as constructed, so if an
// allocation in CopyChain throws, the destructor runs and frees the links made so far.
CQVBndFrc::CQVBndFrc(const CQVBndFrc& other) : CQVBndFrc(other, 1) { CopyChain(other); }

CQVBndFrc& CQVBndFrc::operator=(const CQVBndFrc& other)
{
    // Without this test a self-assignment would free the chain in DeleteChain and then find
    // nothing left to copy.
    if (this != &other)
    {
        CQVBnd::operator=(other);
        m_iFrcType = other.m_iFrcType;
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = other.m_dValue[i];
        m_dFrcLength = other.m_dFrcLength;
        m_dArrowPercent = other.m_dArrowPercent;
        m_dSpacing = other.m_dSpacing;
        m_iCoordOption = other.m_iCoordOption;
        m_dRelX = other.m_dRelX;
        m_dRelY = other.m_dRelY;
        DeleteChain();
        CopyChain(other);
        Update();
    }
    return *this;
}

CQVBndFrc::~CQVBndFrc()
{
    qv_fem::DeleteList(m_nList, m_bListBuilt);
    DeleteChain();
}

// Chains are copied and freed link by link, never recursively: a long chain
// must not exhaust the stack.
void CQVBndFrc::CopyChain(const CQVBndFrc& other)
{
    // The first pass overwrites m_pNextFrc without freeing it, so this object must have no chain
    // on entry. The copy constructor starts with NULL, and operator= calls DeleteChain first.
    CQVBndFrc* tail = this;
    for (const CQVBndFrc* src = other.m_pNextFrc; src != NULL; src = src->m_pNextFrc)
    {
        // The one-link constructor is essential here: the public copy constructor would copy the
        // remaining chain again for each link.
        tail->m_pNextFrc = new CQVBndFrc(*src, 1);
        tail = tail->m_pNextFrc;
    }
}

void CQVBndFrc::DeleteChain()
{
    CQVBndFrc* link = m_pNextFrc;
    m_pNextFrc = NULL;
    while (link != NULL)
    {
        CQVBndFrc* next = link->m_pNextFrc;
        // Cut the link off before deleting it. Its destructor calls DeleteChain too, and would
        // otherwise free the rest of the run, leaving next dangling.
        link->m_pNextFrc = NULL;
        delete link;
        link = next;
    }
}

int CQVBndFrc::GetChainLength() const
{
    int n = 1;
    for (const CQVBndFrc* p = m_pNextFrc; p != NULL; p = p->m_pNextFrc)
        ++n;
    return n;
}

void CQVBndFrc::Serialize(CArchive& ar)
{
    CQVBnd::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_iFrcType << m_dFrcLength << m_dArrowPercent << m_dSpacing << m_dValue[0] << m_dValue[1]
           << m_dValue[2];
        // The next link is written inside this one, so in the archive the coordinate option and
        // offset of a head come after its entire chain. Loading must follow the same order.
        ar.WriteObject(m_pNextFrc);
        ar << (LONG)m_iCoordOption << m_dRelX << m_dRelY;
        return;
    }
    // MFC's GetObjectSchema resets the stored number as it returns it, so the number is put back
    // for any later reader and kept in a local for the test below.
    const UINT schema = ar.GetObjectSchema();
    ar.SetObjectSchema(schema);
    LONG type = 0;
    ar >> type >> m_dFrcLength >> m_dArrowPercent >> m_dSpacing >> m_dValue[0] >> m_dValue[1] >> m_dValue[2];
    m_iFrcType = type;
    // Frees the old run before loading over it. It also leaves m_pNextFrc NULL, so an exception
    // while the link is being read leaves no stale pointer behind.
    DeleteChain();
    m_pNextFrc = static_cast<CQVBndFrc*>(qv_fem::ReadChainLink(ar, RUNTIME_CLASS(CQVBndFrc)));
    if (schema >= 8)
    {
        LONG option = 0;
        ar >> option >> m_dRelX >> m_dRelY;
        m_iCoordOption = option;
    }
    else
    {
        // Objects with a schema below 8 end after the chain; they get the constructor's defaults
        // and nothing more is read.
        m_iCoordOption = 0;
        m_dRelX = m_dRelY = 0.0;
    }
    Update();
}

CQVDrwGeneral* CQVBndFrc::Copy() const { return new CQVBndFrc(*this); }
int CQVBndFrc::GetClassID() const { return m_iClassID; }
void CQVBndFrc::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_BND_FRC); }
int CQVBndFrc::GetImageIndex() const { return QVClassImageIndex(m_nImage, 10); }

// ---------------------------------------------------------------- accessors

int CQVBndFrc::GetFrcType() const { return m_iFrcType; }
const double* CQVBndFrc::GetFrcValue() const { return m_dValue; }

// The result points into a live object, so it is valid only as long as that link exists, and it
// shows later changes to the values.
const double* CQVBndFrc::GetNode2FrcValue() const
{
    if (m_iFrcType == 1)
        return NULL;
    // Without a chain the second node is this node.
    const CQVBndFrc* last = GetNode2Frc();
    return last != NULL ? last->m_dValue : m_dValue;
}

double CQVBndFrc::GetFrcLength() const { return m_dFrcLength; }
double CQVBndFrc::GetArrowPercent() const { return m_dArrowPercent; }
double CQVBndFrc::GetSpacing() const { return m_dSpacing; }
CQVBndFrc* CQVBndFrc::GetNextFrc() const { return m_pNextFrc; }

// Walks to the end of the chain and returns NULL if there is none; it never returns this object,
// so callers handle that case themselves.
CQVBndFrc* CQVBndFrc::GetNode2Frc() const
{
    CQVBndFrc* last = m_pNextFrc;
    while (last != NULL && last->m_pNextFrc != NULL)
        last = last->m_pNextFrc;
    return last;
}

int CQVBndFrc::GetCoordOption() const { return m_iCoordOption; }

void CQVBndFrc::GetRelativeCoord(double* x, double* y) const
{
    if (x != NULL)
        *x = m_dRelX;
    if (y != NULL)
        *y = m_dRelY;
}

void CQVBndFrc::SetFrcType(int type)
{
    m_iFrcType = type;
    m_bBoxDirty = 1;
    Update();
}

// NULL keeps the current values but still marks the box dirty and drops the display list.
void CQVBndFrc::SetFrcValue(const double* values)
{
    if (values != NULL)
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = values[i];
    m_bBoxDirty = 1;
    Update();
}

void CQVBndFrc::SetNode2FrcValue(const double* w)
{
    if (m_iFrcType == 1 || w == NULL)
        return;
    const CQVBndFrc* last = GetNode2Frc();
    if (last == NULL)
        return; // no second node to set
    // Sets the far end to w and fills the nodes between linearly, by straight distance from this
    // node. With 10 here, 20 wanted at distance 10 and a link at distance 3, f is 0.3 and that
    // link gets 13. The value of this node stays unchanged.
    const double u[3] = {m_dValue[0], m_dValue[1], m_dValue[2]};
    const double d = Dist(m_ptPosition, last->m_ptPosition);
    for (CQVBndFrc* k = m_pNextFrc; k != NULL; k = k->m_pNextFrc)
    {
        double v[3];
        // A last node on this one has no distance to interpolate over: the
        // links behind take the new values as they are.
        const double f = d > g_zero ? Dist(m_ptPosition, k->m_ptPosition) / d : 1.0;
        for (int i = 0; i < 3; ++i)
            v[i] = d > g_zero ? u[i] + f * (w[i] - u[i]) : w[i];
        k->SetFrcValue(v);
    }
    Update();
}

void CQVBndFrc::SetFrcLength(double length)
{
    m_dFrcLength = length;
    m_bBoxDirty = 1;
    Update();
}

void CQVBndFrc::SetArrowPercent(double percent)
{
    m_dArrowPercent = percent;
    Update();
}

void CQVBndFrc::SetSpacing(double spacing)
{
    m_dSpacing = spacing;
    Update();
}

void CQVBndFrc::SetNextFrc(CQVBndFrc* next)
{
    // A link to itself would make every walk along the chain endless. A stored link is later
    // deleted by this object, so it must come from new and belong to no other chain.
    if (next == this)
        return;
    m_pNextFrc = next;
    m_bBoxDirty = 1;
    Update();
}

void CQVBndFrc::SetCoordOption(int option)
{
    m_iCoordOption = option;
    Update();
}

void CQVBndFrc::SetRelativeCoord(double x, double y)
{
    m_dRelX = x;
    m_dRelY = y;
    Update();
}

// Shifts the drawing offset and not the node position, so the load keeps acting at its node. A
// drag from (10, 10) to (13, 14) adds 3 to m_dRelX and 4 to m_dRelY.
void CQVBndFrc::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    m_dRelX += to.x - from.x;
    m_dRelY += to.y - from.y;
    Update();
}

void CQVBndFrc::Update() { qv_fem::DeleteList(m_nList, m_bListBuilt); }

// ---------------------------------------------------------------- layout

double CQVBndFrc::FrcCoord(int direction, double value, double scale, const QVPoint2<double>& tip,
                           QVPoint2<double>* tail, double* headLength, double* headWidth, double angle) const
{
    // A stored length applies to all arrows alike; when it is practically zero, the value decides.
    // A value of -5 at scale 2 gives length 10 and, with the default share of 0.25, a head 2.5
    // long and 0.625 wide.
    double length = m_dFrcLength;
    if (std::fabs(length) < g_zero)
        length = std::fabs(value) * scale;
    *headLength = length * m_dArrowPercent;
    *headWidth = *headLength * 0.25;
    switch (direction)
    {
    // The tail is placed on the side the force comes from: a positive value has it at the smaller
    // x, so the arrow points towards +x.
    case 0:
        *tail = P2(value > 0 ? tip.x - length : tip.x + length, tip.y);
        break;
    case 1:
        *tail = P2(tip.x, value > 0 ? tip.y - length : tip.y + length);
        break;
    // Moments use half the length as radius and leave tail unwritten, while the head keeps the
    // size derived from the full length.
    case 2:
        return length * 0.5;
    // Here angle leads from the tip to the tail. A negative value turns it by half a turn, which
    // reverses the arrow but keeps its tip in place.
    default:
        if (value < 0)
            angle += M_PI;
        *tail = P2(tip.x + length * std::cos(angle), tip.y + length * std::sin(angle));
        break;
    }
    return length;
}

void CQVBndFrc::BuildSymbol(const tagQVDRAWSETTING& settings)
{
    // Both results are emptied first, so a load with nothing to show ends with no strokes and a
    // default box.
    m_Strokes.RemoveAllStrokes();
    m_rcBoundingBox = QVRect2<double>();
    QVRect2<double>& box = m_rcBoundingBox;
    const double scale = settings.SizeInfo.dUnitLoadSize;
    const double x = m_ptPosition.x, y = m_ptPosition.y, ox = m_dRelX, oy = m_dRelY;
    P2 tail;
    double hl = 0.0, hw = 0.0;

    auto arcArrow = [&](const P2& centre, double value) {
        const double r = FrcCoord(2, value, scale, centre, &tail, &hl, &hw, 0.0);
        m_Strokes.AddArcArrow(centre, r, value > 0 ? 1 : 0, hl, hw);
        qv_fem::Grow(box, centre, r);
    };
    auto angledArrow = [&](const P2& tip, double value, double angle) {
        FrcCoord(-1, value, scale, tip, &tail, &hl, &hw, angle);
        m_Strokes.AddLineArrow(tail, tip, hl, hw);
        qv_fem::Grow(box, ArrowBox(tip, tail, hw / 2, hw / 2));
    };

    if (m_iFrcType == 1)
    {
        if (std::fabs(m_dValue[0]) > g_zero)
        {
            // Each force arrow is shifted only along its own axis, so its line of action still
            // passes through the node. The moment below ignores the offset altogether.
            const P2 tip(x + ox, y);
            FrcCoord(0, m_dValue[0], scale, tip, &tail, &hl, &hw, 0.0);
            m_Strokes.AddLineArrow(tail, tip, hl, hw);
            // The arrow is horizontal, so only its height needs room for half the head width.
            qv_fem::Grow(box, ArrowBox(tip, tail, 0.0, hw / 2));
        }
        if (std::fabs(m_dValue[1]) > g_zero)
        {
            const P2 tip(x, y + oy);
            FrcCoord(1, m_dValue[1], scale, tip, &tail, &hl, &hw, 0.0);
            m_Strokes.AddLineArrow(tail, tip, hl, hw);
            qv_fem::Grow(box, ArrowBox(tip, tail, hw / 2, 0.0));
        }
        if (std::fabs(m_dValue[2]) > g_zero)
            arcArrow(m_ptPosition, m_dValue[2]);
        return;
    }

    // Distributed: without a chain there is no second node and nothing to lay out.
    if (m_pNextFrc == NULL)
        return;
    // Options other than 1 and 2 (a damaged file) lay out as 0.
    const int option = m_iCoordOption == 1 || m_iCoordOption == 2 ? m_iCoordOption : 0;
    // Distance into the next segment at which its first symbol falls, so that spacing runs on
    // across nodes. With segments of 100 and spacing 30, symbols stand at 0, 30, 60 and 90; t
    // stops at 120, and the next segment starts at 20.
    double carry = 0.0;
    P2 endBase[2];
    double endAngle[2] = {0.0, 0.0};
    BOOL haveEnd[2] = {0, 0};
    const CQVBndFrc* a = this;
    for (const CQVBndFrc* b = m_pNextFrc; b != NULL; a = b, b = b->m_pNextFrc)
    {
        const P2 A = a->m_ptPosition, B = b->m_ptPosition;
        const double* vA = a->m_dValue;
        const double* vB = b->m_dValue;
        BOOL drawn = 0;
        double lastT = 0.0, lastJ = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            // A component is skipped only if it vanishes at both ends, so a load rising from zero
            // is still drawn.
            if (!(std::fabs(vA[k]) > g_zero || std::fabs(vB[k]) > g_zero))
                continue;
            P2 S = A, E = B;
            double J = Dist(A, B), D = std::atan2(B.y - A.y, B.x - A.x);
            if (k == 0 && option == 0)
            {
                // Keeps only the part of the offset perpendicular to the segment, so the load line
                // stays parallel to it. For a segment along +x and an offset of (3, 4), d is 4 and
                // the shift is (0, 4).
                const double d = std::hypot(ox, oy) * std::sin(std::atan2(oy, ox) - D);
                const P2 shift(-d * std::sin(D), d * std::cos(D));
                S = P2(A.x + shift.x, A.y + shift.y);
                E = P2(B.x + shift.x, B.y + shift.y);
            }
            else if (k == 0 && option == 1)
            {
                // Option 1 moves the load line along x parallel to the run. Setting D to a quarter
                // turn makes the arrows follow the x axis rather than the segment's normal.
                S = P2(A.x + ox, A.y);
                E = P2(B.x + ox, B.y);
                J = Dist(S, E);
                D = M_PI / 2;
            }
            else if (k == 0 && option == 2)
            {
                // Option 2 projects the segment onto one vertical line through the head's x plus
                // the offset. Nodes at (0, 0) and (30, 40) give J = 40, so spacing counts height
                // only.
                S = P2(x + ox, A.y);
                E = P2(x + ox, B.y);
                J = std::fabs(B.y - A.y);
                D = M_PI / 2;
            }
            else if (k == 1 && option == 1)
            {
                S = P2(A.x, A.y + oy);
                E = P2(B.x, B.y + oy);
                J = Dist(S, E);
                D = M_PI / 2;
            }
            else if (k == 1 && option == 2)
            {
                S = P2(A.x, y + oy);
                E = P2(B.x, y + oy);
                J = std::fabs(B.x - A.x);
                D = M_PI / 2;
            }
            // This is the direction from tip to tail. With D at a quarter turn it is a half turn
            // for component 0 and three quarters for component 1, so positive values point to +x
            // and +y.
            const double angle = k == 0 ? D + M_PI / 2 : D + M_PI;
            const double spacing = qv_fem::SegmentSpacing(m_dSpacing, J);
            double t = carry;
            // The end point is excluded because it belongs to the next segment or to the last-node
            // step below. A segment of zero length never enters the loop, so t / J does not divide
            // by zero.
            while (t < J)
            {
                const double f = t / J;
                const P2 point(S.x + f * (E.x - S.x), S.y + f * (E.y - S.y));
                const double value = vA[k] + f * (vB[k] - vA[k]);
                if (k < 2)
                    angledArrow(point, value, angle);
                else
                    arcArrow(point, value);
                t += spacing;
            }
            // Draws the base line and the line joining the arrow tails. Component 1 under option 0
            // has its arrows along the segment itself, so it gets no such outline.
            if (k == 0 || (k == 1 && option != 0))
            {
                P2 tailS, tailE;
                FrcCoord(-1, vA[k], scale, S, &tailS, &hl, &hw, angle);
                FrcCoord(-1, vB[k], scale, E, &tailE, &hl, &hw, angle);
                m_Strokes.AddLine(tailS, tailE);
                m_Strokes.AddLine(S, E);
                qv_fem::Grow(box, ArrowBox(tailS, tailE, 0.0, 0.0));
            }
            if (k < 2)
            {
                // The last node has no segment of its own; it reuses the shifted end and the angle
                // of the last segment that drew this component.
                endBase[k] = E;
                endAngle[k] = angle;
                haveEnd[k] = 1;
            }
            drawn = 1;
            lastT = t;
            lastJ = J;
        }
        // After a segment with nothing on it the next one starts afresh.
        carry = drawn ? lastT - lastJ : 0.0;
    }
    // The last node: a holds it now.
    for (int k = 0; k < 3; ++k)
    {
        const double v = a->m_dValue[k];
        if (!(std::fabs(v) > g_zero))
            continue;
        if (k < 2 && haveEnd[k])
            angledArrow(endBase[k], v, endAngle[k]);
        else if (k == 2)
            arcArrow(a->m_ptPosition, v);
    }
}

void CQVBndFrc::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // Layout happens inside the helper through this callback. BuildSymbol leaves m_bBoxDirty
    // alone, so the flag is cleared here once the box is new.
    qv_fem::DrawStrokeSymbol(m_nList, m_bListBuilt, m_fColor, m_Strokes, [&] {
        BuildSymbol(settings);
        m_bBoxDirty = 0;
    });
}

void CQVBndFrc::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    qv_fem::GdiDrawStrokes(settings, GetColor(), m_bHighlighted, m_Strokes);
}

BOOL CQVBndFrc::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_Strokes.IsPointOn(settings, p);
}

BOOL CQVBndFrc::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text == NULL)
        return 1;
    // Only type 2 passes second-node values; for other types the helper receives NULL.
    qv_fem::TwoTypeTip(*text, m_iFrcType, (UINT)IDS_QV_FRC_TIP1, (UINT)IDS_QV_FRC_TIP2, m_dValue,
                       m_iFrcType == 2 ? GetNode2FrcValue() : NULL);
    return 1;
}

void CQVBndFrc::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVBnd::PreparePropertyDlg(settings, sheet, list);
    if (m_iFrcType == 1)
        QVOpenBndPage(m_pFrcPropertyPage, sheet, list, this);
    else
        QVOpenBndPage(m_pTractionPropertyPage, sheet, list, this);
}

void CQVBndFrc::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVBnd::EndPropertyDlg(settings, ok);
    // Both pages are closed without asking for the type, so the one that was opened is reached
    // even if the type has changed since.
    QVCloseBndPage(m_pFrcPropertyPage, ok);
    QVCloseBndPage(m_pTractionPropertyPage, ok);
}

BOOL CQVBndFrc::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo)
{
    if (qv_fem::AddTypeChoices(query, combo, IDS_QV_QS_FRC_TYPE,
                                {(UINT)IDS_QV_QS_FRC_CHOICE1, (UINT)IDS_QV_QS_FRC_CHOICE2}))
        return 1;
    return CQVBnd::QuickSelectPropertyValueCallBack(query, combo);
}

void CQVBndFrc::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    qv_fem::AddTypeAndValues(family, IDS_QV_QS_FRC_TYPE, kFrcValueIds);
    CQVBnd::PrepareQuickSelectItem(family);
}

BOOL CQVBndFrc::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    BOOL matched = 0;
    // A true answer means the query concerned the type or one of the values, and matched then
    // holds the result, which may be false. Otherwise the base class decides.
    if (qv_fem::MatchTypeOrValue(query, IDS_QV_QS_FRC_TYPE, qv_fem::TwoTypeIndex(m_iFrcType), kFrcValueIds,
                                 m_dValue, matched))
        return matched;
    return CQVBnd::QuickSelect(query);
}
