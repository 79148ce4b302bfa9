/*
 * Implements a spring support, either at one node or spread along a run of nodes linked through
 * m_pNextSpr, and builds its symbols from small tables of unit strokes. BuildSymbol walks the
 * chain from the head, chooses places and angles, and calls Spring to scale the tables into
 * m_Strokes while the bounding box grows. The head's spacing and coordinate option govern the
 * whole run. Draw triggers the layout through the shared drawing helper; GDI drawing and hit
 * testing only read the strokes already there. Each object owns its following links, so copies,
 * assignment, loading and destruction cover the chain.
 */
#include "QVBndSpr.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <cmath>

#include "fw_gdi.h"
#include "QVBndFrc.h"
#include "QVFemShared.h"
#include "QVBndPropertyPages.h"
#include "fw_controls.h"

IMPLEMENT_SERIAL(CQVBndSpr, CQVBnd, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

namespace
{
// Same order as m_dValue, because QuickSelect passes the two arrays together and matches them by
// position.
const UINT kSprValueIds[3] = {IDS_QV_QS_SPR_X, IDS_QV_QS_SPR_Y, IDS_QV_QS_SPR_R};
}

int CQVBndSpr::m_iClassID = 104;
int CQVBndSpr::m_nImage = -1;
CQVSpr1PropertyPage* CQVBndSpr::m_pSpr1PropertyPage = NULL;
CQVSpr2PropertyPage* CQVBndSpr::m_pSpr2PropertyPage = NULL;

namespace
{
using P2 = QVPoint2<double>;

double Dist(const P2& a, const P2& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// End points as fractions of the symbol size, before scaling, turning and moving.
struct UnitSegment
{
    double x0, y0, x1, y1;
};

// The linear spring in unit coordinates: free end at the origin, ground at x = -1.
const UnitSegment kLinear[10] = {
    {0, 0, -0.088512, 0.330332},
    {-0.088512, 0.330332, -0.265537, -0.330332},
    {-0.265537, -0.330332, -0.442561, 0.330332},
    {-0.442561, 0.330332, -0.619585, -0.330332},
    {-0.619585, -0.330332, -0.708098, 0},
    {-0.708098, 0, -0.87909, 0},
    {-0.87909, 0.330332, -0.8790909, -0.330332},
    {-0.87909, 0.239389, -1, 0.11848},
    {-0.87909, 0, -1, -0.12091},
    {-0.87909, -0.239389, -1, -0.3603},
};

// The zig-zag of the two-point spring, from the origin to (-1, 0).
const UnitSegment kZigZag[7] = {
    {0, 0, -0.088512, 0.330332},
    {-0.088512, 0.330332, -0.265537, -0.330332},
    {-0.265537, -0.330332, -0.442561, 0.330332},
    {-0.442561, 0.330332, -0.619585, -0.330332},
    {-0.619585, -0.330332, -0.7966, 0.330332},
    {-0.7966, 0.330332, -0.9736, -0.330332},
    {-0.9736, -0.330332, -1, 0},
};

// The rotational spring: the half turn is 3.1416 as the symbol was drawn.
const double kHalfTurn = 3.1416;
// The arcs join into a spiral: measured along y = 0 they span 0 to 0.25, then -0.25 to 0.25, then
// -0.25 to 0.7, so each shares an end with the next.
const struct
{
    double cx, cy, r, start, end;
} kRotArcs[3] = {{0.125, 0, 0.125, 0, kHalfTurn}, {0, 0, 0.25, kHalfTurn, 0}, {0.225, 0, 0.475, 0, kHalfTurn}};
// One base line along y = 0 and three short slanted strokes that reach down to -0.12.
const UnitSegment kRotLines[4] = {
    {0.369668, 0, 1, 0}, {0.3397, -0.12, 0.46061, 0}, {0.579, -0.12, 0.7, 0}, {0.818479, -0.12, 0.939389, 0}};

// Scales, then rotates by the angle whose cosine and sine are c and s, then moves to at. The point
// (-1, 0) with size 10, a quarter turn and at = (5, 5) lands on (5, -5), so the ground end lies
// below the node.
P2 Transform(double u, double w, double size, double c, double s, const P2& at)
{
    return P2(at.x + size * (u * c - w * s), at.y + size * (u * s + w * c));
}
} // namespace

// ---------------------------------------------------------------- stroke builders

void CQVBndSpr::Spring(CQVStrokes& strokes, const QVPoint2<double>& point, int kind, double angle, double size)
{
    // Kind 0 is the linear spring and the only one that turns; any other kind draws the rotational
    // symbol and ignores angle.
    if (kind == 0)
    {
        const double c = std::cos(angle), s = std::sin(angle);
        for (const UnitSegment& g : kLinear)
            strokes.AddLine(Transform(g.x0, g.y0, size, c, s, point), Transform(g.x1, g.y1, size, c, s, point));
        return;
    }
    for (const auto& a : kRotArcs)
        strokes.AddArc(P2(point.x + a.cx * size, point.y + a.cy * size), a.r * size, a.start, a.end);
    for (const UnitSegment& g : kRotLines)
        strokes.AddLine(P2(point.x + g.x0 * size, point.y + g.y0 * size),
                        P2(point.x + g.x1 * size, point.y + g.y1 * size));
}

void CQVBndSpr::Spring(CQVStrokes& strokes, const QVPoint2<double>& p1, const QVPoint2<double>& p2, int)
{
    // The angle runs from p2 to p1 because the table extends towards negative x: its start falls
    // on p1 and its end (-1, 0) on p2. For p1 = (0, 0) and p2 = (10, 0), theta is a half turn and
    // the end lands on (10, 0).
    double theta = std::atan2(p1.y - p2.y, p1.x - p2.x);
    if (theta < 0)
        theta += 2 * M_PI;
    // The distance scales the zig-zag in both directions, so a longer spring is also wider.
    // Coinciding points give 0 and all strokes collapse onto p1.
    const double d = Dist(p1, p2);
    const double c = std::cos(theta), s = std::sin(theta);
    for (const UnitSegment& g : kZigZag)
        strokes.AddLine(Transform(g.x0, g.y0, d, c, s, p1), Transform(g.x1, g.y1, d, c, s, p1));
}

// ---------------------------------------------------------------- construction

CQVBndSpr::CQVBndSpr()
    : m_iSprType(0), m_dValue{0.0, 0.0, 0.0}, m_dSpacing(30.0), m_pNextSpr(NULL), m_iCoordOption(1),
      m_iDirectionOption(0), m_bListBuilt(0), m_nList(0)
{
}

// Copies one link without its chain; the int merely selects the overload. The strokes come along,
// so a copy can be hit-tested before its first drawing, but the display list does not, since each
// object deletes its own.
CQVBndSpr::CQVBndSpr(const CQVBndSpr& other, int)
    : CQVBnd(other), m_iSprType(other.m_iSprType),
      m_dValue{other.m_dValue[0], other.m_dValue[1], other.m_dValue[2]}, m_dSpacing(other.m_dSpacing),
      m_pNextSpr(NULL), m_iCoordOption(other.m_iCoordOption), m_iDirectionOption(other.m_iDirectionOption),
      m_Strokes(other.m_Strokes), m_bListBuilt(0), m_nList(0)
{
}

// If CopyChain throws, the object already counts as constructed by the delegated constructor, so
// its destructor releases the links copied so far.
CQVBndSpr::CQVBndSpr(const CQVBndSpr& other) : CQVBndSpr(other, 1) { CopyChain(other); }

CQVBndSpr& CQVBndSpr::operator=(const CQVBndSpr& other)
{
    if (this != &other)
    {
        CQVBnd::operator=(other);
        m_iSprType = other.m_iSprType;
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = other.m_dValue[i];
        m_dSpacing = other.m_dSpacing;
        m_iCoordOption = other.m_iCoordOption;
        m_iDirectionOption = other.m_iDirectionOption;
        m_Strokes = other.m_Strokes;
        // The old chain must go before CopyChain, which overwrites m_pNextSpr without freeing it.
        // The self-assignment test above keeps this from destroying the source.
        DeleteChain();
        CopyChain(other);
        Update();
    }
    return *this;
}

CQVBndSpr::~CQVBndSpr()
{
    // Within a destructor this call resolves to the Update of this class, which releases the
    // display list.
    Update();
    DeleteChain();
}

// Link by link, never recursively (see CQVBndFrc).
void CQVBndSpr::CopyChain(const CQVBndSpr& other)
{
    CQVBndSpr* tail = this;
    for (const CQVBndSpr* src = other.m_pNextSpr; src != NULL; src = src->m_pNextSpr)
    {
        // Uses the one-link constructor; the public one would bring a further copy of the
        // remaining chain with each link.
        tail->m_pNextSpr = new CQVBndSpr(*src, 1);
        tail = tail->m_pNextSpr;
    }
}

void CQVBndSpr::DeleteChain()
{
    CQVBndSpr* link = m_pNextSpr;
    m_pNextSpr = NULL;
    while (link != NULL)
    {
        CQVBndSpr* next = link->m_pNextSpr;
        // The destructor of link frees whatever chain it still holds, so it is detached first;
        // otherwise next would already be gone on the following pass.
        link->m_pNextSpr = NULL;
        delete link;
        link = next;
    }
}

int CQVBndSpr::GetChainLength() const
{
    int n = 1;
    for (const CQVBndSpr* p = m_pNextSpr; p != NULL; p = p->m_pNextSpr)
        ++n;
    return n;
}

void CQVBndSpr::Serialize(CArchive& ar)
{
    CQVBnd::Serialize(ar);
    if (ar.IsStoring())
    {
        ar << (LONG)m_iSprType << m_dSpacing << m_dValue[0] << m_dValue[1] << m_dValue[2];
        // Writes the following links nested inside this one, so the two options after it are
        // stored behind the whole chain and must be read back in that order.
        ar.WriteObject(m_pNextSpr);
        ar << (LONG)m_iCoordOption << (LONG)m_iDirectionOption;
        return;
    }
    // GetObjectSchema in MFC clears the number it returns; it is set again for later readers, and
    // the local copy serves the test after the chain has been read.
    const UINT schema = ar.GetObjectSchema();
    ar.SetObjectSchema(schema);
    LONG type = 0;
    ar >> type >> m_dSpacing >> m_dValue[0] >> m_dValue[1] >> m_dValue[2];
    m_iSprType = type;
    // Drops any earlier chain and leaves the pointer NULL, so a failed read cannot leave it
    // pointing at freed links.
    DeleteChain();
    m_pNextSpr = static_cast<CQVBndSpr*>(qv_fem::ReadChainLink(ar, RUNTIME_CLASS(CQVBndSpr)));
    if (schema >= 8)
    {
        LONG coord = 0, direction = 0;
        ar >> coord >> direction;
        m_iCoordOption = coord;
        m_iDirectionOption = direction;
    }
    else
    {
        // Objects stored before schema 8 carry neither option and take the constructor's defaults.
        // Coordinate option 1 lays the springs out along the x and y axes.
        m_iCoordOption = 1;
        m_iDirectionOption = 0;
    }
    Update();
}

CQVDrwGeneral* CQVBndSpr::Copy() const { return new CQVBndSpr(*this); }
int CQVBndSpr::GetClassID() const { return m_iClassID; }
void CQVBndSpr::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_BND_SPR); }
int CQVBndSpr::GetImageIndex() const { return QVClassImageIndex(m_nImage, 11); }

// ---------------------------------------------------------------- accessors

int CQVBndSpr::GetSprType() const { return m_iSprType; }
const double* CQVBndSpr::GetSprValue() const { return m_dValue; }

// NULL for a single-node spring. Otherwise the pointer leads into a live link and must not be kept
// beyond changes to the chain.
const double* CQVBndSpr::GetNode2SprValue() const
{
    if (m_iSprType == 1)
        return NULL;
    const CQVBndSpr* last = GetNode2Spr();
    return last != NULL ? last->m_dValue : m_dValue; // no chain: node 2 is this node
}

double CQVBndSpr::GetSpacing() const { return m_dSpacing; }
CQVBndSpr* CQVBndSpr::GetNextSpr() const { return m_pNextSpr; }

CQVBndSpr* CQVBndSpr::GetNode2Spr() const
{
    CQVBndSpr* last = m_pNextSpr;
    while (last != NULL && last->m_pNextSpr != NULL)
        last = last->m_pNextSpr;
    return last;
}

int CQVBndSpr::GetCoordOption() const { return m_iCoordOption; }
int CQVBndSpr::GetDirectionOption() const { return m_iDirectionOption; }

void CQVBndSpr::SetSprType(int type)
{
    m_iSprType = type;
    m_bBoxDirty = 1;
    Update();
}

// With NULL the values stay as they are, yet the box is still marked dirty and the list dropped.
void CQVBndSpr::SetSprValue(const double* values)
{
    if (values != NULL)
        for (int i = 0; i < 3; ++i)
            m_dValue[i] = values[i];
    m_bBoxDirty = 1;
    Update();
}

void CQVBndSpr::SetNode2SprValue(const double* w)
{
    if (m_iSprType == 1 || w == NULL)
        return;
    const CQVBndSpr* last = GetNode2Spr();
    if (last == NULL)
        return;
    // Interpolates between this node's values and w by straight distance from this node. With 100
    // here, 200 wanted at distance 8 and a link at distance 2, f is 0.25 and that link gets 125.
    const double u[3] = {m_dValue[0], m_dValue[1], m_dValue[2]};
    const double d = Dist(m_ptPosition, last->m_ptPosition);
    for (CQVBndSpr* k = m_pNextSpr; k != NULL; k = k->m_pNextSpr)
    {
        double v[3];
        // If the last node coincides with this one, there is no length to divide by, so all
        // following links take w unchanged.
        const double f = d > g_zero ? Dist(m_ptPosition, k->m_ptPosition) / d : 1.0;
        for (int i = 0; i < 3; ++i)
            v[i] = d > g_zero ? u[i] + f * (w[i] - u[i]) : w[i];
        k->SetSprValue(v);
    }
    Update();
}

void CQVBndSpr::SetSpacing(double spacing)
{
    m_dSpacing = spacing;
    Update();
}

void CQVBndSpr::SetNextSpr(CQVBndSpr* next)
{
    // Refuses a self-link, which would make the chain walks endless. The accepted link is deleted
    // with this object, so it must be allocated with new and have no other owner.
    if (next == this)
        return;
    m_pNextSpr = next;
    m_bBoxDirty = 1;
    Update();
}

void CQVBndSpr::SetCoordOption(int option)
{
    m_iCoordOption = option;
    Update();
}

// No Update is needed, because BuildSymbol does not read this option and the symbol stays the
// same.
void CQVBndSpr::SetDirectionOption(int option) { m_iDirectionOption = option; }

void CQVBndSpr::Update() { qv_fem::DeleteList(m_nList, m_bListBuilt); }

// ---------------------------------------------------------------- layout

void CQVBndSpr::BuildSymbol(const tagQVDRAWSETTING& settings)
{
    m_Strokes.RemoveAllStrokes();
    m_rcBoundingBox = QVRect2<double>();
    // All springs have this one size: a value decides whether a spring appears and which way it
    // faces, not how large it is.
    const double s = settings.SizeInfo.dSpringSymbolSize;
    auto place = [&](const P2& at, int kind, double angle) {
        Spring(m_Strokes, at, kind, angle, s);
        qv_fem::Grow(m_rcBoundingBox, at, s);
    };
    if (m_iSprType == 1)
    {
        // The table has its ground at negative x, so a positive value at angle 0 puts the ground
        // to the left of the node and a negative one to the right.
        if (std::fabs(m_dValue[0]) > g_zero)
            place(m_ptPosition, 0, m_dValue[0] > 0 ? 0.0 : M_PI);
        if (std::fabs(m_dValue[1]) > g_zero)
            place(m_ptPosition, 0, m_dValue[1] > 0 ? M_PI / 2 : 3 * M_PI / 2);
        if (std::fabs(m_dValue[2]) > g_zero)
            place(m_ptPosition, 1, 0.0);
        m_bBoxDirty = 0;
        return;
    }
    if (m_pNextSpr == NULL)
    {
        m_bBoxDirty = 0;
        return; // no second node: nothing to lay out
    }
    const BOOL local = m_iCoordOption == 0;
    // The direction of component k by the start value's sign only.
    auto angleOf = [&](int k, double start, double phi) {
        // Component 0 stands perpendicular to the segment in local coordinates and along x
        // otherwise; component 1 below follows the segment or y. For a positive start and a
        // segment along +x, the local angles are a quarter turn and 0.
        if (k == 0)
            return local ? (start > 0 ? phi + M_PI / 2 : phi + 3 * M_PI / 2) : (start > 0 ? 0.0 : M_PI);
        return local ? (start > 0 ? phi : phi + M_PI) : (start > 0 ? M_PI / 2 : 3 * M_PI / 2);
    };
    // carry keeps the spacing even across nodes: a segment of 50 with spacing 20 has springs at 0,
    // 20 and 40, t ends at 60, and the next segment starts 10 in. phi outlives the loop because
    // the last node needs it.
    double carry = 0.0, phi = 0.0;
    const CQVBndSpr* a = this;
    for (const CQVBndSpr* b = m_pNextSpr; b != NULL; a = b, b = b->m_pNextSpr)
    {
        const P2 A = a->m_ptPosition, B = b->m_ptPosition;
        const double* vA = a->m_dValue;
        const double* vB = b->m_dValue;
        const double L = Dist(A, B);
        phi = std::atan2(B.y - A.y, B.x - A.x);
        const double spacing = qv_fem::SegmentSpacing(m_dSpacing, L);
        BOOL drawn = 0;
        double lastT = 0.0;
        for (int k = 0; k < 3; ++k)
        {
            // One end above the threshold is enough, so a component that fades to zero still gets
            // its springs on this segment.
            if (!(std::fabs(vA[k]) > g_zero || std::fabs(vB[k]) > g_zero))
                continue;
            double t = carry;
            // Stops short of the end node, which the next segment or the final loop covers, so no
            // symbol is doubled there. A zero-length segment is passed over before t / L is
            // computed.
            while (t < L)
            {
                const P2 at(A.x + t / L * (B.x - A.x), A.y + t / L * (B.y - A.y));
                if (k == 2)
                    place(at, 1, 0.0);
                else
                    place(at, 0, angleOf(k, vA[k], phi));
                t += spacing;
            }
            drawn = 1;
            lastT = t;
        }
        // A segment without springs resets the spacing, so the next one starts at its first node.
        // All components share L, so any drawn one gives the same t.
        carry = drawn ? lastT - L : 0.0;
    }
    // a now points at the last node, which the segment loop left out. It is placed with its own
    // values and, in local coordinates, with the direction of the final segment.
    for (int k = 0; k < 3; ++k)
    {
        const double v = a->m_dValue[k];
        if (!(std::fabs(v) > g_zero))
            continue;
        if (k == 2)
            place(a->m_ptPosition, 1, 0.0);
        else
            place(a->m_ptPosition, 0, angleOf(k, v, phi));
    }
    m_bBoxDirty = 0;
}

void CQVBndSpr::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    // The callback only needs BuildSymbol, which clears m_bBoxDirty itself on each of its exits.
    qv_fem::DrawStrokeSymbol(m_nList, m_bListBuilt, m_fColor, m_Strokes, [&] {
        BuildSymbol(settings);
    });
}

void CQVBndSpr::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    qv_fem::GdiDrawStrokes(settings, GetColor(), m_bHighlighted, m_Strokes);
}

// Tests the strokes of the last layout, so a spring that has never been laid out or copied from
// one that was has none to test.
BOOL CQVBndSpr::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    return m_Strokes.IsPointOn(settings, p);
}

BOOL CQVBndSpr::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text == NULL)
        return 1;
    // The far-end values are passed only for type 2; other types hand over NULL.
    qv_fem::TwoTypeTip(*text, m_iSprType, (UINT)IDS_QV_SPR_TIP1, (UINT)IDS_QV_SPR_TIP2, m_dValue,
                       m_iSprType == 2 ? GetNode2SprValue() : NULL);
    return 1;
}

void CQVBndSpr::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVBnd::PreparePropertyDlg(settings, sheet, list);
    // Type 1 gets the single-node page; any other value, including the initial 0, gets the page
    // for a run.
    if (m_iSprType == 1)
        QVOpenBndPage(m_pSpr1PropertyPage, sheet, list, this);
    else
        QVOpenBndPage(m_pSpr2PropertyPage, sheet, list, this);
}

void CQVBndSpr::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVBnd::EndPropertyDlg(settings, ok);
    // Closes both shared pages regardless of type, so a type changed while the dialog was open
    // cannot leave the wrong one behind.
    QVCloseBndPage(m_pSpr1PropertyPage, ok);
    QVCloseBndPage(m_pSpr2PropertyPage, ok);
}

BOOL CQVBndSpr::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo)
{
    // A true answer ends the request here; properties not handled by the helper go on to the base
    // class.
    if (qv_fem::AddTypeChoices(query, combo, IDS_QV_QS_SPR_TYPE,
                                {(UINT)IDS_QV_QS_SPR_CHOICE1, (UINT)IDS_QV_QS_SPR_CHOICE2}))
        return 1;
    return CQVBnd::QuickSelectPropertyValueCallBack(query, combo);
}

void CQVBndSpr::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    qv_fem::AddTypeAndValues(family, IDS_QV_QS_SPR_TYPE, kSprValueIds);
    CQVBnd::PrepareQuickSelectItem(family);
}

BOOL CQVBndSpr::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    BOOL matched = 0;
    // The return value tells whether the query was about this class's type or values, and matched
    // tells whether this spring fits. A handled query that does not fit returns 0 without asking
    // the base class.
    if (qv_fem::MatchTypeOrValue(query, IDS_QV_QS_SPR_TYPE, qv_fem::TwoTypeIndex(m_iSprType), kSprValueIds,
                                 m_dValue, matched))
        return matched;
    return CQVBnd::QuickSelect(query);
}
