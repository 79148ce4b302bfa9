/*
 * Keeps an ordered vertex list, open or closed, and stores, edits, cuts, hit-tests, draws and
 * filters it. The geometric methods feed consecutive vertex pairs into a temporary CQVLine and
 * combine its answers; a closed list adds the edge from the last vertex back to the first. Trim
 * merges vertices and cutter crossings into one path, finds the picked stretch and builds new
 * objects from what remains. Because the stored count and the array size may differ, loops over
 * the geometry are bounded by UsablePoints(). Methods that change coordinates mark the bounding
 * box dirty, and CalcBoundingBox clears that mark.
 */
#include "QVPolyLine.h"
#include "PLinePropertyPage.h"
#include "fw_propsheet.h"
#include "fw_controls.h"
#include "QVClassIcons.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "fw_gdi.h"
#include "QVGLPolygonPatterns.h"
#include "QVLine.h"

// VERSIONABLE_SCHEMA lets MFC pass objects stored under a different schema number on to Serialize
// instead of rejecting them on load.
IMPLEMENT_SERIAL(CQVPolyLine, CQVDrwGeneral, VERSIONABLE_SCHEMA | QV_DRW_SCHEMA)

int CQVPolyLine::m_iClassID = 3;
int CQVPolyLine::m_nImage = -1;
// One page pointer is shared by all polylines, so only one property dialog can be served at a
// time. PreparePropertyDlg creates the page and EndPropertyDlg destroys it.
CQVPLinePropertyPage* CQVPolyLine::m_pPLinePropertyPage = NULL;

namespace
{

using P2 = QVPoint2<double>;

double Dist(const P2& a, const P2& b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Coincide(const P2& a, const P2& b)
{
    return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
}

void SetEdge(CQVLine& line, const P2& a, const P2& b)
{
    line.FromPoint(a);
    line.ToPoint(b);
}

// Fractions are dropped, so 2.9 gives 2. The negated comparison also sends NaN to 0, and the upper
// bound is tested before the cast so that a huge float never reaches the int conversion.
int TruncatedWidth(float thickness)
{
    if (!(thickness > 0.0f))
        return 0;
    if (thickness >= 32767.0f)
        return 32767;
    return static_cast<int>(thickness);
}

// One point of the path that Trim walks: a vertex of the polyline, a cut, or
// both (a cut through a vertex).
struct PathNode
{
    P2 pt;
    bool cut;
    bool vertex;
};

// The path V[0], cuts of edge 0, V[1], cuts of edge 1, ... V[m]. A cut that
// coincides with the edge's end vertex marks that vertex instead of adding a
// point of its own (a cut at a vertex counts once).
std::vector<PathNode> BuildPath(const P2* V, int m, const CQVPointArray* E)
{
    std::vector<PathNode> path;
    path.push_back({V[0], false, true});
    for (int i = 0; i < m; ++i)
    {
        // The list's first and last entries are the edge's own vertices, so the loop runs over the
        // entries between them. A list of two entries has no cuts.
        const CQVPointArray& list = E[i];
        bool endIsCut = false;
        for (int j = 1; j + 1 < list.GetSize(); ++j)
        {
            if (Coincide(list[j], V[i + 1]))
                endIsCut = true;
            else if (Coincide(list[j], path.back().pt))
                path.back().cut = true;
            else
                path.push_back({list[j], true, false});
        }
        path.push_back({V[i + 1], endIsCut, true});
    }
    return path;
}

// The sub-segment of the path under the pick: the first whose temporary line
// the pick is on. -1 when none.
int FindPick(const std::vector<PathNode>& path, const P2& pick, const tagQVDRAWSETTING& settings)
{
    // One line object is refilled for each segment. The result k stands for the stretch between
    // nodes k and k + 1, so it is at most path.size() - 2.
    CQVLine line;
    for (size_t k = 0; k + 1 < path.size(); ++k)
    {
        // A segment without length has no direction to test against, so it can't be the picked
        // one.
        if (Coincide(path[k].pt, path[k + 1].pt))
            continue;
        SetEdge(line, path[k].pt, path[k + 1].pt);
        if (line.IsPointOn(settings, pick))
            return (int)k;
    }
    return -1;
}

// Appends the chain of path nodes from..to (indexes into the path, walking
// forward, wrapping from the last node to node 1 when closed, since the last
// node repeats the first) as pairs of kept segments. Only vertices and the
// two end cuts become points; pairs of zero length are dropped.
void AppendChain(const std::vector<PathNode>& path, size_t from, size_t to, bool wrap, CQVPointArray& pairs)
{
    // Points are collected first and paired afterwards: a chain A, B, C becomes (A,B), (B,C). When
    // from equals to, the chain has a single point and no pair is written.
    std::vector<P2> chain;
    auto add = [&](const P2& p) {
        if (chain.empty() || !Coincide(chain.back(), p))
            chain.push_back(p);
    };
    add(path[from].pt);
    size_t k = from;
    while (k != to)
    {
        ++k;
        if (k == path.size())
        {
            if (!wrap)
                break;
            // Node 0 is the same place as the last node just visited, so the walk resumes at node
            // 1. With seven nodes, going from 4 to 1 visits 4, 5, 6, 1.
            k = 1;
        }
        // Cuts inside the chain lie on its edges: they are not vertices of the piece.
        if (k == to || path[k].vertex)
            add(path[k].pt);
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i)
    {
        P2 a = chain[i], b = chain[i + 1];
        pairs.Add(a);
        pairs.Add(b);
    }
}

} // namespace

// ---------------------------------------------------------------- construction

CQVPolyLine::CQVPolyLine() : m_wNumPoints(0), m_bClosed(0) {}

// The vertices are copied into the new object's own array. Copy(), and through it Mirror and the
// pieces made by Trim, depend on this to edit the copy without touching the original.
CQVPolyLine::CQVPolyLine(const CQVPolyLine& other)
    : CQVDrwGeneral(other), m_wNumPoints(other.m_wNumPoints), m_bClosed(other.m_bClosed)
{
    m_Points.Copy(other.m_Points);
}

CQVPolyLine& CQVPolyLine::operator=(const CQVPolyLine& other)
{
    if (this != &other)
    {
        CQVDrwGeneral::operator=(other);
        m_wNumPoints = other.m_wNumPoints;
        m_bClosed = other.m_bClosed;
        m_Points.Copy(other.m_Points);
    }
    return *this;
}

CQVPolyLine::~CQVPolyLine() = default;

// The record order is base data, array size as WORD, the points, the vertex count as WORD, the
// closed flag as LONG. Both branches must keep exactly this order and these widths, or everything
// after the polyline in the archive is read from the wrong position.
void CQVPolyLine::Serialize(CArchive& ar)
{
    CQVDrwGeneral::Serialize(ar);
    if (ar.IsStoring())
    {
        // Clamping comes before the cast because a WORD would wrap: 65536 points would be written
        // as a count of 0 followed by points that loading never consumes.
        const int n = std::min(m_Points.GetSize(), QV_PLINE_MAX_POINTS);
        ar << (WORD)n;
        for (int i = 0; i < n; ++i)
            ar << m_Points[i];
        ar << m_wNumPoints << (LONG)m_bClosed;
    }
    else
    {
        WORD n = 0;
        ar >> n;
        m_Points.SetSize(n);
        for (int i = 0; i < n; ++i)
            ar >> m_Points[i];
        LONG closed = 0;
        // The loaded count isn't compared with the array size here; UsablePoints() takes the
        // smaller of the two whenever the geometry is read.
        ar >> m_wNumPoints >> closed;
        m_bClosed = closed;
        m_bBoxDirty = 1;
    }
}

CQVDrwGeneral* CQVPolyLine::Copy() const { return new CQVPolyLine(*this); }
int CQVPolyLine::GetClassID() const { return m_iClassID; }
void CQVPolyLine::GetClassNameA(CString& out) const { out.LoadString(IDS_QV_PLINE); }
int CQVPolyLine::GetImageIndex() const { return QVClassImageIndex(m_nImage, 1); }

int CQVPolyLine::UsablePoints() const { return std::min((int)m_wNumPoints, m_Points.GetSize()); }

// ---------------------------------------------------------------- own operations

int CQVPolyLine::GetNumPoints() const { return m_Points.GetSize(); }
BOOL CQVPolyLine::IsClosed() const { return m_bClosed ? 1 : 0; }
CQVPointArray& CQVPolyLine::GetPoints() { return m_Points; }
const CQVPointArray& CQVPolyLine::GetPoints() const { return m_Points; }

// The box isn't marked dirty because it is taken over the vertices alone, and closing adds an edge
// between two vertices that are already inside it.
void CQVPolyLine::SetClosed(BOOL closed)
{
    m_bClosed = closed;
    Update();
}

// Replaces the vertices and brings both counts into step. Passing GetPoints() back in does the
// same after a direct edit of the array, which by itself changes neither m_wNumPoints nor the box
// flag.
void CQVPolyLine::SetPoints(const CQVPointArray& points)
{
    // The stored counts are 16-bit: more vertices would put the file out of
    // step. (A trace, not an assertion: release builds keep assertions, and a
    // module handing too many points must not end the program.)
    if (points.GetSize() > QV_PLINE_MAX_POINTS)
        TRACE("CQVPolyLine::SetPoints: %d points, %d kept\n", points.GetSize(), QV_PLINE_MAX_POINTS);
    const int n = std::min(points.GetSize(), QV_PLINE_MAX_POINTS);
    // The argument may be this object's own array; then there is nothing to copy and limiting its
    // length is enough.
    if (&points != &m_Points)
    {
        m_Points.SetSize(n);
        for (int i = 0; i < n; ++i)
            m_Points[i] = points[i];
    }
    else
        m_Points.SetSize(n);
    m_wNumPoints = (WORD)n;
    m_bBoxDirty = 1;
    Update();
}

void CQVPolyLine::AddPoint(const QVPoint2<double>& p)
{
    if (m_Points.GetSize() >= QV_PLINE_MAX_POINTS)
    {
        TRACE("CQVPolyLine::AddPoint: the polyline already holds %d points\n", QV_PLINE_MAX_POINTS);
        return;
    }
    // The local copy keeps the value intact even if p refers to an element of m_Points and the
    // array has to move its storage to grow.
    QVPoint2<double> q = p;
    m_Points.Add(q);
    m_wNumPoints = (WORD)m_Points.GetSize();
    m_bBoxDirty = 1;
    Update();
}

// ---------------------------------------------------------------- points and transformations

BOOL CQVPolyLine::GetStartPoint(QVPoint2<double>* out)
{
    // A ring has no ends, so a closed polyline answers 0 and leaves out unwritten, just as an
    // empty one does.
    if (m_bClosed || UsablePoints() == 0)
        return 0;
    *out = m_Points[0];
    return 1;
}

BOOL CQVPolyLine::GetEndPoint(QVPoint2<double>* out)
{
    if (m_bClosed || m_Points.GetSize() == 0)
        return 0;
    *out = m_Points[m_Points.GetSize() - 1];
    return 1;
}

void CQVPolyLine::Move(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    // Only the difference between the two points matters; neither has to lie on the polyline.
    const double dx = to.x - from.x, dy = to.y - from.y;
    const int n = UsablePoints();
    for (int i = 0; i < n; ++i)
    {
        m_Points[i].x += dx;
        m_Points[i].y += dy;
    }
    m_bBoxDirty = 1;
}

// Scaling is about the world origin, so a polyline away from it also shifts: with factor 2, a
// vertex at (3, 1) goes to (6, 2).
void CQVPolyLine::Scale(double factor)
{
    const int n = UsablePoints();
    for (int i = 0; i < n; ++i)
    {
        m_Points[i].x *= factor;
        m_Points[i].y *= factor;
    }
    m_bBoxDirty = 1;
}

// Returns a new mirrored object and leaves this one as it is. Each vertex is taken in polar form
// around a, and its angle phi becomes 2 * theta - phi at the same radius. For an axis from (0,0)
// to (1,1), theta is 45 degrees, so (2,0) with phi 0 turns to 90 degrees and lands on (0,2).
CQVDrwGeneral* CQVPolyLine::Mirror(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    const double theta = std::atan2(b.y - a.y, b.x - a.x);
    CQVPolyLine* copy = static_cast<CQVPolyLine*>(Copy());
    const int n = UsablePoints();
    for (int i = 0; i < n; ++i)
    {
        P2& p = copy->m_Points[i];
        const double r = Dist(p, a);
        const double phi = std::atan2(p.y - a.y, p.x - a.x);
        p = P2(a.x + r * std::cos(2 * theta - phi), a.y + r * std::sin(2 * theta - phi));
    }
    copy->m_bBoxDirty = 1;
    return copy;
}

int CQVPolyLine::ConvertToPoints(CQVPointArray& points, int)
{
    // Points are appended to whatever the caller's array already holds, and a closed polyline
    // doesn't repeat its first vertex. The requested number of points is ignored; the result is
    // the number appended.
    const int n = UsablePoints();
    for (int i = 0; i < n; ++i)
        points.Add(m_Points[i]);
    return n;
}

// ---------------------------------------------------------------- intersections

int CQVPolyLine::IntersectWith(CQVDrwGeneral* other, int extend, QVPoint2<double>* out, int max)
{
    if (other == NULL || out == NULL || max < 1)
        return 0;
    const int n = UsablePoints();
    // n vertices make n - 1 edges when open and n when closed. The modulo below supplies the
    // closing edge: with n = 4, edge 3 runs from vertex 3 to vertex 0.
    const int edges = n < 2 ? 0 : (m_bClosed ? n : n - 1);
    std::vector<P2> found;
    const bool isLine = other->IsKindOf(RUNTIME_CLASS(CQVLine)) != 0;
    // For objects other than lines the call is turned round, with the other object intersecting
    // the edge, so the extend option has to change sides too.
    int swapped = extend;
    SwapExtendOption(swapped);
    CQVLine edge;
    for (int i = 0; i < edges && (int)found.size() < max; ++i)
    {
        SetEdge(edge, m_Points[i], m_Points[(i + 1) % n]);
        if (isLine)
        {
            P2 p;
            if (edge.IntersectWith(other, extend, &p, 1) == 1)
                found.push_back(p);
        }
        else
        {
            P2 pts[4];
            // If the other object is a polyline as well, this call enters the same method with a
            // CQVLine as its argument and takes the line branch there, so the recursion ends after
            // one level.
            const int k = other->IntersectWith(&edge, swapped, pts, 4);
            for (int j = 0; j < k && j < 4; ++j)
                found.push_back(pts[j]);
        }
    }
    // The last edge examined may push the collection past max, so the count is cut back before
    // anything is written to out.
    const int count = std::min((int)found.size(), max);
    for (int i = 0; i < count; ++i)
        out[i] = found[(size_t)i];
    return count;
}

// ---------------------------------------------------------------- trim and divide

int CQVPolyLine::PolyTrim(const QVPoint2<double>* points, int n, const QVPoint2<double>*, int,
                          const CQVPointArray* edgeLists, const QVPoint2<double>& pick,
                          const tagQVDRAWSETTING& settings, CQVPointArray& before, CQVPointArray& after)
{
    if (points == NULL || edgeLists == NULL || n < 2)
        return 0;
    // With vertices (0,0), (10,0), (10,10), cuts at (4,0) and (10,5) and a pick at (8,0), the path
    // is (0,0), (4,0), (10,0), (10,5), (10,10) and the picked segment is k = 1.
    const std::vector<PathNode> path = BuildPath(points, n - 1, edgeLists);
    const int k = FindPick(path, pick, settings);
    if (k < 0)
        return 0;
    // The nearest cuts around the pick are a at or before node k and b after it. In the example a
    // = 1 and b = 3, so (0,0)-(4,0) goes to before, (10,5)-(10,10) goes to after, and the corner
    // (10,0) disappears with the picked part.
    int a = -1, b = -1;
    for (int i = k; i >= 0; --i)
        if (path[(size_t)i].cut)
        {
            a = i;
            break;
        }
    for (size_t i = (size_t)k + 1; i < path.size(); ++i)
        if (path[i].cut)
        {
            b = (int)i;
            break;
        }
    // Without a cut on one side, the picked stretch reaches that end of the path, so nothing is
    // kept there and the array stays empty.
    if (a >= 0)
        AppendChain(path, 0, (size_t)a, false, before);
    if (b >= 0)
        AppendChain(path, (size_t)b, path.size() - 1, false, after);
    if (a >= 0 && b >= 0)
        return 0;
    return b >= 0 ? 1 : (a >= 0 ? 2 : 0);
}

// Removes the stretch between the cuts nearest to the pick. On success the remaining pieces come
// back in a new list and Delete() is called on this polyline. NULL means it was left alone: no
// cutters, fewer than two vertices, no usable cut, a ring cut in only one place (which has no
// second end to the removed part), or no piece left over.
CQVDrwList* CQVPolyLine::Trim(const CQVDrwList* cutters, const QVPoint2<double>& pick,
                              const tagQVDRAWSETTING& settings)
{
    const int nv = UsablePoints();
    if (cutters == NULL || nv < 2)
        return NULL;

    // 1. Working vertices: the first again at the end when closed.
    std::vector<P2> V(m_Points.GetData(), m_Points.GetData() + nv);
    if (m_bClosed)
        V.push_back(V[0]);
    // m is the number of edges. A closed square has 4 vertices, 5 entries in V and m = 4; the same
    // vertices left open give m = 3.
    const int m = (int)V.size() - 1;

    // 2. Cuts per edge. Each stays on the edge whose intersection found it,
    // however short the edge is against the pick distance.
    struct Cut
    {
        P2 pt;
        int edge;
        double along;
    };
    std::vector<Cut> cuts;
    CQVLine edge;
    for (int i = 0; i < m; ++i)
    {
        SetEdge(edge, V[(size_t)i], V[(size_t)i + 1]);
        for (POSITION pos = cutters->GetHeadPosition(); pos != NULL;)
        {
            CQVDrwGeneral* cutter = cutters->GetNext(pos);
            // The polyline may be in the cutter list itself; it would meet its own edges at every
            // vertex, so it is skipped.
            if (cutter == NULL || cutter == this)
                continue;
            P2 pts[10];
            const int k = std::min(edge.IntersectWith(cutter, QV_EXTEND_NONE, pts, 10), 10);
            for (int j = 0; j < k; ++j)
            {
                P2 p = pts[j];
                // A cut at the edge's start vertex belongs to the edge that
                // ends there (for the first edge of a ring: the last one).
                if (Coincide(p, V[(size_t)i]))
                {
                    if (i == 0 && !m_bClosed)
                        continue; // at the open start: nothing to cut off
                    // The cut is filed at the full length of the owning edge, so it sorts behind
                    // that edge's other cuts. In a ring with m = 4, a cut at vertex 0 goes to edge
                    // 3.
                    const int owner = i == 0 ? m - 1 : i - 1;
                    cuts.push_back({V[(size_t)i], owner, Dist(V[(size_t)owner], V[(size_t)owner + 1])});
                    continue;
                }
                if (Coincide(p, V[(size_t)i + 1]))
                {
                    if (i == m - 1 && !m_bClosed)
                        continue; // at the open end
                    // The exact vertex replaces the computed crossing, so rounding doesn't leave a
                    // point slightly beside the corner.
                    p = V[(size_t)i + 1];
                }
                cuts.push_back({p, i, Dist(p, V[(size_t)i])});
            }
        }
    }
    // One cut for every place, however many cutters meet there.
    std::vector<Cut> unique;
    // A cutter through a shared vertex is reported by both edges that meet there. Without this
    // pass such a ring would count two cuts and get past the single-cut test below.
    for (const Cut& c : cuts)
    {
        bool seen = false;
        for (const Cut& u : unique)
            if (Coincide(u.pt, c.pt))
                seen = true;
        if (!seen)
            unique.push_back(c);
    }

    // 3. Nothing to cut off.
    if (unique.empty() || (m_bClosed && unique.size() == 1))
        return NULL;

    // 4. Edge lists: start vertex, cuts by ascending distance, end vertex.
    std::vector<CQVPointArray> lists((size_t)m);
    std::vector<P2> cutPoints;
    for (int i = 0; i < m; ++i)
    {
        std::vector<Cut> mine;
        for (const Cut& c : unique)
            if (c.edge == i)
                mine.push_back(c);
        // PolyTrim looks for the nearest cut by node order, so the cuts must stand in order of
        // distance from the edge's start, whatever order the cutters had in their list.
        std::stable_sort(mine.begin(), mine.end(), [](const Cut& x, const Cut& y) { return x.along < y.along; });
        lists[(size_t)i].Add(V[(size_t)i]);
        for (Cut& c : mine)
        {
            lists[(size_t)i].Add(c.pt);
            cutPoints.push_back(c.pt);
        }
        lists[(size_t)i].Add(V[(size_t)i + 1]);
    }

    // 5. The walk.
    CQVPointArray before, after;
    // For an open polyline the two arrays are the final pieces. For a ring they only show that
    // something would remain, and the next step computes them again.
    const int result = PolyTrim(V.data(), (int)V.size(), cutPoints.data(), (int)cutPoints.size(), lists.data(),
                                pick, settings, before, after);

    // 6. A ring is one piece: from the cut after the pick round to the cut
    // before it.
    if (m_bClosed && (before.GetSize() > 0 || after.GetSize() > 0))
    {
        // Take the square (0,0), (10,0), (10,10), (0,10) with cuts at (5,0) and (5,10) and a pick
        // on its right side. The cuts are nodes 1 and 4 of seven, k = 2, a = 1 and b = 4. The walk
        // 4, 5, 6, 1 yields the single open piece (5,10), (0,10), (0,0), (5,0).
        std::vector<PathNode> path = BuildPath(V.data(), m, lists.data());
        if (path.back().cut)
            path.front().cut = true; // the ring's first vertex is its last
        before.RemoveAll();
        after.RemoveAll();
        const int k = FindPick(path, pick, settings);
        if (k >= 0)
        {
            // The path's last node repeats the first: search the ring without it.
            const int last = (int)path.size() - 1;
            int a = -1, b = -1;
            for (int s = 0; s < last; ++s)
            {
                // In C++ the remainder of a negative number is negative or zero, so last is added
                // before the second modulo: k = 1, s = 3, last = 6 gives -2, then 4.
                const int i = ((k - s) % last + last) % last;
                if (path[(size_t)i].cut)
                {
                    a = i;
                    break;
                }
            }
            // The search starts one node past k and may come all the way round to k, so a ring
            // with only one cut would give a == b, which is refused below.
            for (int s = 1; s <= last; ++s)
            {
                const int i = (k + s) % last;
                if (path[(size_t)i].cut)
                {
                    b = i;
                    break;
                }
            }
            if (a == 0)
                a = last; // the walk reaches the first vertex as the last node
            if (a >= 0 && b >= 0 && a != b)
                AppendChain(path, (size_t)b, (size_t)a, true, after);
        }
        (void)result;
    }

    // 7. The pieces.
    CQVDrwList* list = new CQVDrwList;
    // The pieces must be built before Delete() is called, because they take their properties, and
    // longer ones a whole copy, from this object.
    _AddPolyTrimResult(before, list);
    _AddPolyTrimResult(after, list);
    if (list->IsEmpty())
    {
        delete list;
        return NULL;
    }
    Delete();
    return list;
}

void CQVPolyLine::_AddPolyTrimResult(const CQVPointArray& pairs, CQVDrwList* list)
{
    // Two array entries make one segment. A single segment becomes a CQVLine, more become an open
    // polyline, and an empty array adds nothing to the list.
    const int k = pairs.GetSize() / 2;
    if (k == 1)
    {
        CQVLine* line = new CQVLine;
        AssignPropertyTo(line);
        line->FromPoint(pairs[0]);
        line->ToPoint(pairs[1]);
        list->AddTail(line);
    }
    else if (k > 1)
    {
        CQVPolyLine* piece = static_cast<CQVPolyLine*>(Copy());
        piece->m_bClosed = 0;
        // Neighbouring pairs share a point, so the start of each pair plus the end of the last one
        // gives the vertices: (A,B), (B,C) becomes A, B, C.
        CQVPointArray points;
        for (int i = 0; i < k; ++i)
        {
            P2 p = pairs[2 * i];
            points.Add(p);
        }
        P2 last = pairs[2 * k - 1];
        points.Add(last);
        piece->SetPoints(points);
        list->AddTail(piece);
    }
}

// Each edge is divided separately by CQVLine::Divide, so the original corners remain ends of
// pieces. With n below 1 or no edge the answer is NULL and the polyline stays; otherwise Delete()
// is called on it.
CQVDrwList* CQVPolyLine::Divide(int n)
{
    if (n < 1)
        return NULL;
    const int nv = UsablePoints();
    const int edges = nv < 2 ? 0 : (m_bClosed ? nv : nv - 1);
    if (edges == 0)
        return NULL;
    CQVDrwList* pieces = new CQVDrwList;
    for (int i = 0; i < edges; ++i)
    {
        CQVLine edge;
        AssignPropertyTo(&edge);
        SetEdge(edge, m_Points[i], m_Points[(i + 1) % nv]);
        CQVDrwList* parts = edge.Divide(n);
        if (parts == NULL)
            continue;
        // The parts are moved across before their list is deleted, so only an empty container is
        // destroyed.
        while (!parts->IsEmpty())
            pieces->AddTail(parts->RemoveHead());
        delete parts;
    }
    Delete();
    return pieces;
}

// ---------------------------------------------------------------- box, hit test, snap

void CQVPolyLine::CalcBoundingBox(const tagQVDRAWSETTING&)
{
    const int n = UsablePoints();
    if (n == 0)
    {
        // No vertex, no box: it stays zero and dirty.
        m_rcBoundingBox = QVRect2<double>();
        m_bBoxDirty = 1;
        return;
    }
    // Starting from the first vertex rather than from zeros keeps the origin out of the box when
    // the polyline lies away from it.
    QVRect2<double> r(m_Points[0].x, m_Points[0].y, m_Points[0].x, m_Points[0].y);
    for (int i = 1; i < n; ++i)
    {
        r.xmin = std::min(r.xmin, m_Points[i].x);
        r.ymin = std::min(r.ymin, m_Points[i].y);
        r.xmax = std::max(r.xmax, m_Points[i].x);
        r.ymax = std::max(r.ymax, m_Points[i].y);
    }
    m_rcBoundingBox = r;
    m_bBoxDirty = 0;
}

BOOL CQVPolyLine::IsPointOn(const tagQVDRAWSETTING& settings, const QVPoint2<double>& p)
{
    const int n = UsablePoints();
    if (n == 0)
        return 0;
    // A filled ring is decided by the inside test alone; its edges aren't tried afterwards. The
    // separate ring array is built only when the two vertex counts differ, since PtInPolygon takes
    // a whole array.
    if (m_bClosed && m_iFillMode != QV_FILL_NONE)
    {
        if (n == m_Points.GetSize())
            return PtInPolygon(p, m_Points) ? 1 : 0;
        CQVPointArray ring;
        for (int i = 0; i < n; ++i)
            ring.Add(m_Points[i]);
        return PtInPolygon(p, ring) ? 1 : 0;
    }
    const int edges = n < 2 ? 0 : (m_bClosed ? n : n - 1);
    CQVLine edge;
    for (int i = 0; i < edges; ++i)
    {
        SetEdge(edge, m_Points[i], m_Points[(i + 1) % n]);
        if (edge.IsPointOn(settings, p))
            return 1;
    }
    return 0;
}

double CQVPolyLine::Snap(const tagQVDRAWSETTING& settings, int mode, const QVPoint2<double>& p,
                         QVPoint2<double>* out)
{
    const int n = UsablePoints();
    const int edges = n < 2 ? 0 : (m_bClosed ? n : n - 1);
    CQVLine edge;
    for (int i = 0; i < edges; ++i)
    {
        SetEdge(edge, m_Points[i], m_Points[(i + 1) % n]);
        const double d = edge.Snap(settings, mode, p, out);
        // -1.0 means that this edge offers no snap point. The first edge in vertex order that
        // answers anything else decides both the result and out.
        if (d != -1.0)
            return d;
    }
    return -1.0;
}

BOOL CQVPolyLine::GetTipText(const tagQVDRAWSETTING&, CString* text)
{
    if (text == NULL)
        return 1;
    // The UINT cast selects the CString::Format overload that loads its format text from the
    // string resources.
    text->Format((UINT)IDS_QV_PLINE_TIP, m_Points.GetSize());
    for (int i = 0; i < m_Points.GetSize(); ++i)
        text->AppendFormat("(%g, %g), ", m_Points[i].x, m_Points[i].y);
    return 1;
}

BOOL CQVPolyLine::Filter(DWORD mask)
{
    // The flag is only ever raised here; a mask without bit 0x8 returns whatever was set before.
    if (mask & 0x8)
        m_bFiltered = 1;
    return m_bFiltered;
}

// ---------------------------------------------------------------- drawing

void CQVPolyLine::Draw(const tagQVDRAWSETTING& settings)
{
    if (!HasBounding(settings))
        return;
    const int n = UsablePoints();
    if (n == 0)
        return;
    // State changed below in these groups is restored by glPopAttrib at the end, so an early
    // return must not be added between the two calls.
    glPushAttrib(GL_LINE_BIT | GL_POLYGON_BIT | GL_POLYGON_STIPPLE_BIT | GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT |
                 GL_COLOR_BUFFER_BIT);
    glColor3fv(m_fColor);
    const bool filled = m_bClosed && m_iFillMode >= QV_FILL_SOLID;
    // A closed polyline with fewer than three vertices encloses no area; it skips the fill and
    // gets only its outline.
    if (filled && n >= 3)
    {
        // A concave ring fanned by GL_POLYGON would paint outside itself: fill
        // through the stencil by parity, as the plane does.
        const CQVPointArray* rings[1] = {&m_Points};
        const int counts[1] = {n};
        QVGLStencilRegion(rings, counts, 1);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        QVGLSetFillStipple(m_iFillMode);
        glBegin(GL_POLYGON);
        for (int i = 0; i < n; ++i)
            glVertex2d(m_Points[i].x, m_Points[i].y);
        glEnd();
        // The mask belongs to the fill alone; left on, it would also restrict the outline that
        // follows.
        glDisable(GL_STENCIL_TEST);
    }
    glLineWidth(m_fThickness);
    glLineStipple(m_iStippleFactor, m_wStipplePattern);
    glDisable(GL_POLYGON_STIPPLE);
    // In line mode the GL_POLYGON used for filled rings traces its edges instead of painting its
    // area a second time.
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glBegin(!m_bClosed ? GL_LINE_STRIP : (filled ? GL_POLYGON : GL_LINE_LOOP));
    for (int i = 0; i < n; ++i)
        glVertex2d(m_Points[i].x, m_Points[i].y);
    glEnd();
    glPopAttrib();
}

namespace
{
// A filled outline with vertices beyond the device range is cut to the range
// (Sutherland-Hodgman against each side of the square), so its visible part
// keeps its edges; within the range the points stay as they are.
void ClipToDeviceLimit(const std::vector<QVPoint2<double>>& dev, std::vector<POINT>& pts)
{
    // When every point is in range, pts is left exactly as the caller filled it. Otherwise it is
    // rebuilt, possibly with a different number of points, or with none if the outline lies wholly
    // beyond one side.
    bool inside = true;
    for (const QVPoint2<double>& p : dev)
        inside = inside && std::fabs(p.x) <= kQVDeviceLimit && std::fabs(p.y) <= kQVDeviceLimit;
    if (inside)
        return;
    std::vector<QVPoint2<double>> poly(dev), next;
    for (int side = 0; side < 4 && !poly.empty(); ++side)
    {
        // side 0: x >= -L, 1: x <= L, 2: y >= -L, 3: y <= L
        auto value = [&](const QVPoint2<double>& p) {
            // Signed distance to the side being cut: zero or positive is inside and kept.
            const double v = side < 2 ? p.x : p.y;
            return side % 2 == 0 ? v + kQVDeviceLimit : kQVDeviceLimit - v;
        };
        next.clear();
        for (size_t i = 0; i < poly.size(); ++i)
        {
            const QVPoint2<double>& a = poly[i];
            const QVPoint2<double>& b = poly[(i + 1) % poly.size()];
            const double va = value(a), vb = value(b);
            if (va >= 0)
                next.push_back(a);
            if ((va >= 0) != (vb >= 0))
            {
                // The signs differ here, so the divisor can't be zero. With va = 30 and vb = -10,
                // t is 0.75 and the new point lies three quarters of the way from a to b.
                const double t = va / (va - vb);
                next.push_back(QVPoint2<double>(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
            }
        }
        poly.swap(next);
    }
    pts.clear();
    for (const QVPoint2<double>& p : poly)
        pts.push_back(POINT{QVDeviceInt(p.x), QVDeviceInt(p.y)});
}
} // namespace

void CQVPolyLine::GDI_Draw(const tagQVDRAWSETTING& settings)
{
    CDC* pDC = settings.pDC;
    const int n = UsablePoints();
    if (pDC == NULL || n == 0)
        return;
    // Highlighting exchanges the roles: the pen takes the background colour, dotted and one unit
    // wider, and a filled ring gets a cross-hatch brush in the object's own colour.
    const COLORREF color = m_bHighlighted ? QVFloatToColorref(settings.ColorInfo.fBackground) : GetColor();
    const int width = TruncatedWidth(m_fThickness);
    CPen* pen = m_bHighlighted ? QVObjectPen(PS_GEOMETRIC | PS_DOT, width + 1, color)
                               : QVObjectPen(PS_GEOMETRIC | PS_SOLID, width, color);

    // Device positions are kept twice: unrounded in dev, so that clipping keeps the edges'
    // directions, and as integers in pts for outlines within range and for the handles.
    std::vector<QVPoint2<double>> dev((size_t)n);
    std::vector<POINT> pts((size_t)n);
    for (int i = 0; i < n; ++i)
    {
        QVWorldToDevice(settings, m_Points[i], &dev[(size_t)i].x, &dev[(size_t)i].y);
        pts[(size_t)i] = POINT{QVDeviceInt(dev[(size_t)i].x), QVDeviceInt(dev[(size_t)i].y)};
    }

    CPen* oldPen = pDC->SelectObject(pen);
    if (m_bClosed && m_iFillMode != QV_FILL_NONE)
    {
        std::vector<POINT> outline(pts);
        ClipToDeviceLimit(dev, outline);
        CBrush* oldBrush = pDC->SelectObject(m_bHighlighted ? QVObjectBrush(HS_DIAGCROSS, GetColor())
                                                            : QVObjectBrush(-1, GetColor()));
        // Clipping may leave nothing of the outline, and then there is no polygon to draw.
        if (!outline.empty())
            pDC->Polygon(outline.data(), (int)outline.size());
        pDC->SelectObject(oldBrush);
    }
    else
    {
        // Edge by edge, each cut to the device range (a vertex far off the
        // screen must not turn its edges).
        const int edges = m_bClosed ? n : n - 1;
        for (int i = 0; i < edges; ++i)
        {
            QVPoint2<double> a = dev[(size_t)i], b = dev[(size_t)((i + 1) % n)];
            if (!QVClipToDeviceLimit(a.x, a.y, b.x, b.y))
                continue;
            pDC->MoveTo(QVDeviceInt(a.x), QVDeviceInt(a.y));
            pDC->LineTo(QVDeviceInt(b.x), QVDeviceInt(b.y));
        }
    }
    // The previous pen goes back into the device context before the handles are drawn, so the
    // object's pen isn't selected while QVDrawHandle runs.
    pDC->SelectObject(oldPen);
    if (m_bHighlighted)
        for (const POINT& p : pts)
            QVDrawHandle(settings, p.x, p.y);
}

// ---------------------------------------------------------------- property sheet and quick select

void CQVPolyLine::PreparePropertyDlg(const tagQVDRAWSETTING& settings, CPropertySheet* sheet, CQVDrwList* list)
{
    CQVDrwGeneral::PreparePropertyDlg(settings, sheet, list);
    // A page left from an earlier dialog is released first, since the static pointer is about to
    // be overwritten.
    delete m_pPLinePropertyPage;
    m_pPLinePropertyPage = new CQVPLinePropertyPage;
    if (list)
        m_pPLinePropertyPage->SetObject(list);
    else
        m_pPLinePropertyPage->SetObject(this);
    if (sheet)
    {
        sheet->AddPage(m_pPLinePropertyPage);
        sheet->SetActivePage(m_pPLinePropertyPage);
    }
}

void CQVPolyLine::EndPropertyDlg(const tagQVDRAWSETTING& settings, BOOL ok)
{
    CQVDrwGeneral::EndPropertyDlg(settings, ok);
    if (!m_pPLinePropertyPage)
        return;
    // The page must write its values back before it is deleted; on cancel they are discarded with
    // it. Clearing the pointer makes a second call return early.
    if (ok)
        m_pPLinePropertyPage->UpdateObject();
    delete m_pPLinePropertyPage;
    m_pPLinePropertyPage = NULL;
}

BOOL CQVPolyLine::QuickSelectPropertyValueCallBack(const tagQV_QS_SELECTED_ITEM* query, CComboBox* combo)
{
    CString closed;
    closed.LoadString(IDS_QV_QS_CLOSED);
    // Any property other than the closed flag goes to the base class, and so does a missing query
    // or combo box.
    if (query == NULL || combo == NULL || closed.IsEmpty() || !(query->strPropertyName == closed))
        return CQVDrwGeneral::QuickSelectPropertyValueCallBack(query, combo);
    // Entry 0 closed, entry 1 open, as QuickSelect compares them.
    for (UINT id : {(UINT)IDS_QV_QS_YES, (UINT)IDS_QV_QS_NO})
    {
        CString text;
        text.LoadString(id);
        combo->AddString(text);
    }
    return 1;
}

// The names are loaded from the same string ids that QuickSelect compares with, so a property
// added here needs a matching branch there.
void CQVPolyLine::PrepareQuickSelectItem(tagQV_QS_ITEM& family)
{
    tagQV_QS_PROPERTY vertices;
    vertices.strName.LoadString(IDS_QV_QS_VERTICES);
    vertices.nValueType = QV_QS_VALUE_INT;
    vertices.Operators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL, QV_QS_LESS, QV_QS_LESS_EQUAL, QV_QS_GREATER,
                          QV_QS_GREATER_EQUAL};
    family.Properties.push_back(vertices);
    tagQV_QS_PROPERTY closed;
    closed.strName.LoadString(IDS_QV_QS_CLOSED);
    closed.nValueType = QV_QS_VALUE_LIST;
    closed.Operators = {QV_QS_EQUAL, QV_QS_NOT_EQUAL};
    family.Properties.push_back(closed);
    CQVDrwGeneral::PrepareQuickSelectItem(family);
}

BOOL CQVPolyLine::QuickSelect(const tagQV_QS_SELECTED_ITEM* query)
{
    if (query == NULL)
        return 0;
    CString name;
    name.LoadString(IDS_QV_QS_VERTICES);
    // A name that could not be loaded is empty and must not match, hence the check before each
    // comparison.
    if (!name.IsEmpty() && query->strPropertyName == name)
        return QVCompareInt(query->nOperator, m_Points.GetSize(), query->nValue) ? 1 : 0;
    name.LoadString(IDS_QV_QS_CLOSED);
    // The flag is translated to the combo box index before comparing: a closed polyline counts as
    // 0 and an open one as 1, so "equal, entry 0" selects the closed ones.
    if (!name.IsEmpty() && query->strPropertyName == name)
        return QVCompareInt(query->nOperator, m_bClosed ? 0 : 1, query->nValue) ? 1 : 0;
    return CQVDrwGeneral::QuickSelect(query);
}
