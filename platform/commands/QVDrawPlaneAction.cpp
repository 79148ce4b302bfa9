/*
 * Builds a plane from an outline and optional holes, each picked curve by curve and closed with
 * Enter. Picks collect in m_pPicked; OnDefault has CheckList chain them into a closed loop, then
 * moves them to the outer boundary of m_pPlane or, after CheckInnerList, to its next inner one. An
 * Enter with no picks in the hole step adds the plane to the document and finishes. Esc discards
 * what was gathered.
 */
#include "QVDrawPlaneAction.h"

#include <cmath>
#include <vector>

#include "QVArc.h"
#include "QVDoc.h"
#include "QVLine.h"
#include "QVPlane.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawPlaneAction, CQVAction)

int CQVDrawPlaneAction::s_nNameCounter = 1;

namespace
{
// Compares each axis on its own, so two points match inside a square of tolerance and not a
// circle.
bool Same(const QVPoint2<double>& a, const QVPoint2<double>& b)
{
    return std::fabs(a.x - b.x) <= g_tolerance && std::fabs(a.y - b.y) <= g_tolerance;
}

bool IsCurve(CQVDrwGeneral* pObj)
{
    return pObj && (pObj->IsKindOf(RUNTIME_CLASS(CQVLine)) || pObj->IsKindOf(RUNTIME_CLASS(CQVArc)));
}
} // namespace

CQVDrawPlaneAction::CQVDrawPlaneAction()
    : m_nStep(0), m_pPlane(new CQVPlane), m_pPicked(new CTypedPtrList<CObList, CQVDrwGeneral*>), m_nInner(0)
{
}

CQVDrawPlaneAction::~CQVDrawPlaneAction()
{
    // Frees the list alone; a CObList does not delete the objects it points to.
    delete m_pPicked;
    delete m_pPlane;
}

int CQVDrawPlaneAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41207, 10);
    Prompt(42044, 10);
    SetInputState(INPUT_POINT);
    m_nStep = 0;
    m_nInner = 0;
    m_pPlane->RemoveAll();
    m_pPicked->RemoveAll();
    if (m_pView)
        m_pView->ChangeCursor(3);
    return 1;
}

void CQVDrawPlaneAction::Say(UINT nID)
{
    CString text;
    AfxLoadString(nID, text);
    CString line = CString(" ") + text;
    Prompt(line, 10);
}

BOOL CQVDrawPlaneAction::IsUsed(CQVDrwGeneral* pObj) const
{
    // Looks at the current picks, the outline and each inner slot, the unused ones being empty, so
    // a curve serves one boundary of the plane at most.
    if (m_pPicked->Find(pObj) || m_pPlane->GetOuterBoundary().Find(pObj))
        return TRUE;
    for (int i = 0; i < QV_PLANE_MAX_INNER; ++i)
        if (m_pPlane->GetInnerBoundary(i).Find(pObj))
            return TRUE;
    return FALSE;
}

void CQVDrawPlaneAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    CQVDrwGeneral* pObj = m_pDoc ? m_pDoc->SelectByPoint(pt, 1, 0, 1) : nullptr;
    // Only lines and arcs bound a plane, and each once: a repeated pick would
    // close a chain out and back, or make a hole of the outline itself.
    if (IsCurve(pObj) && !IsUsed(pObj))
    {
        m_pDoc->HighlightObject(pObj, 1);
        if (m_pView)
            m_pView->InvalidateObject(pObj);
        m_pPicked->AddTail(pObj);
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawPlaneAction::DropPicks()
{
    // The highlight is taken off while the list still names the objects; once emptied, nothing
    // would tell which ones to reset.
    if (m_pDoc)
        m_pDoc->HighlightList(m_pPicked, 0);
    m_pPicked->RemoveAll();
    if (m_pView)
        m_pView->QVUpdateWindow();
}

int CQVDrawPlaneAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar != 27)
        return CQVAction::OnChar(nChar, nRepCnt, nFlags);
    Prompt(42003, ' ');
    m_pPlane->RemoveAll();
    DropPicks();
    Finish();
    return 0;
}

void CQVDrawPlaneAction::OnDefault()
{
    if (m_nStep == 0)
    {
        // CheckList also sorts the picks, so the outline is stored in the order in which its
        // curves join.
        if (CheckList(m_pPicked))
        {
            POSITION pos = m_pPicked->GetHeadPosition();
            while (pos)
                m_pPlane->GetOuterBoundary().AddTail(m_pPicked->GetNext(pos));
            m_nStep = 1;
            Prompt(42045, 10);
            m_nInner = 0;
        }
        else
        {
            Prompt(42046, 10);
            Prompt(42044, 10);
        }
        // Runs after success and failure alike: a refused outline is picked again from the start,
        // with m_nStep still 0.
        DropPicks();
        return;
    }
    // Picks present mean another hole; no picks mean the plane is complete.
    if (!m_pPicked->IsEmpty())
    {
        if (!CheckList(m_pPicked))
            Say(42046);
        else if (!CheckInnerList(m_pPicked))
            Say(42048);
        else if (m_nInner >= QV_PLANE_MAX_INNER)
            ErrorMessage(); // a plane holds at most ten holes
        else
        {
            POSITION pos = m_pPicked->GetHeadPosition();
            while (pos)
                m_pPlane->GetInnerBoundary(m_nInner).AddTail(m_pPicked->GetNext(pos));
            // m_nInner is both the number of holes accepted and the index of the next free one. A
            // refused hole leaves it, the outline and the earlier holes as they were.
            ++m_nInner;
        }
        DropPicks();
        Prompt(42045, 10);
        return;
    }
    if (m_pDoc)
    {
        CQVPlane* pPlane = m_pDoc->AddObject(*m_pPlane);
        // Locked as it enters the list, before the document is asked, so
        // that a refusal's Delete unlocks exactly what was locked.
        pPlane->LockObjects(1);
        CString label, name;
        AfxLoadString(42047, label);
        name.Format("%s%d", label, s_nNameCounter++);
        pPlane->SetName(name);
        FinishNewObject(pPlane);
        if (m_pView)
            m_pView->QVUpdateWindow();
    }
    // The working plane is emptied with or without a document, so none of its curves stay behind
    // in the action.
    m_pPlane->RemoveAll();
    Finish();
}

// On FALSE the point must not be used: the object is neither line nor arc, or the arc gave no
// start point.
BOOL CQVDrawPlaneAction::GetStartPoint(CQVDrwGeneral* pObj, QVPoint2<double>* pt)
{
    if (CQVLine* pLine = DYNAMIC_DOWNCAST(CQVLine, pObj))
    {
        *pt = pLine->FromPoint();
        return TRUE;
    }
    if (CQVArc* pArc = DYNAMIC_DOWNCAST(CQVArc, pObj))
        return pArc->GetStartPoint(pt);
    return FALSE;
}

BOOL CQVDrawPlaneAction::GetEndPoint(CQVDrwGeneral* pObj, QVPoint2<double>* pt)
{
    if (CQVLine* pLine = DYNAMIC_DOWNCAST(CQVLine, pObj))
    {
        *pt = pLine->ToPoint();
        return TRUE;
    }
    if (CQVArc* pArc = DYNAMIC_DOWNCAST(CQVArc, pObj))
        return pArc->GetEndPoint(pt);
    return FALSE;
}

// Tells whether the curves form one closed loop and sorts them along it. It starts with the first
// pick and keeps adding a curve that touches the open end, in either direction. With lines
// (0,0)-(1,0), (1,1)-(1,0) and (1,1)-(0,0) the open end goes from (1,0) to (1,1), the second line
// being walked backwards, then to (0,0), the start. The curves themselves are not turned round.
BOOL CQVDrawPlaneAction::CheckList(CTypedPtrList<CObList, CQVDrwGeneral*>* pList)
{
    // Two curves are the least accepted, such as an arc and its chord.
    if (pList == nullptr || pList->GetCount() < 2)
        return FALSE;
    std::vector<CQVDrwGeneral*> rest;
    POSITION pos = pList->GetHeadPosition();
    while (pos)
        rest.push_back(pList->GetNext(pos));
    std::vector<CQVDrwGeneral*> chain = {rest.front()};
    rest.erase(rest.begin());
    QVPoint2<double> s, e;
    BOOL ok = GetStartPoint(chain[0], &s) && GetEndPoint(chain[0], &e);
    while (ok && !rest.empty())
    {
        if (Same(e, s))
        {
            ok = FALSE; // closed before every pick was used
            break;
        }
        // found equal to rest.size() stands for no match yet. The first match in the remaining
        // order wins, and the choice is not revisited.
        size_t found = rest.size();
        QVPoint2<double> next;
        for (size_t i = 0; i < rest.size() && found == rest.size(); ++i)
        {
            QVPoint2<double> a, b;
            if (!GetStartPoint(rest[i], &a) || !GetEndPoint(rest[i], &b))
                continue;
            if (Same(a, e))
                found = i, next = b;
            else if (Same(b, e))
                found = i, next = a;
        }
        if (found == rest.size())
        {
            ok = FALSE;
            break;
        }
        // The open end moves to the far end of the curve just joined, whichever way it was stored.
        e = next;
        chain.push_back(rest[found]);
        rest.erase(rest.begin() + (long)found);
    }
    if (ok)
        ok = Same(e, s);
    // Rebuilt on failure too: the chain first, then the curves left over. No pick is lost, so
    // DropPicks can still reset each highlight.
    pList->RemoveAll();
    for (CQVDrwGeneral* o : chain)
        pList->AddTail(o);
    for (CQVDrwGeneral* o : rest)
        pList->AddTail(o);
    return ok;
}

// Tests a hole against the outline, turned into one polygon. It relies on CheckList having put the
// outline in joining order and having found both ends of each hole curve.
BOOL CQVDrawPlaneAction::CheckInnerList(CTypedPtrList<CObList, CQVDrwGeneral*>* pList)
{
    CQVPointArray polygon;
    CQVDrwList& outer = m_pPlane->GetOuterBoundary();
    POSITION pos = outer.GetHeadPosition();
    while (pos)
    {
        // A fresh array per curve: ConvertToPoints appends.
        CQVPointArray points;
        outer.GetNext(pos)->ConvertToPoints(points, 0);
        const int n = (int)points.GetSize();
        if (n == 0)
            continue;
        // A joining curve shares one point with the polygon's last vertex, so that point is left
        // out: from 1 when it meets with its start, from n - 2 downwards when it meets with its
        // end.
        if (polygon.GetSize() == 0)
            polygon.Append(points);
        else if (Same(points[0], polygon[polygon.GetSize() - 1]))
            for (int i = 1; i < n; ++i)
                polygon.Add(points[i]);
        else if (Same(points[n - 1], polygon[polygon.GetSize() - 1]))
            for (int i = n - 2; i >= 0; --i) // met with its end point: joined reversed
                polygon.Add(points[i]);
        else
            polygon.Append(points);
    }
    // The first start or end point outside the polygon refuses the hole: with an outline from
    // (0,0) to (10,10), a hole corner at (12,5) is enough.
    pos = pList->GetHeadPosition();
    while (pos)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        QVPoint2<double> a, b;
        if (GetStartPoint(pObj, &a) && !PtInPolygon(a, polygon))
            return FALSE;
        if (GetEndPoint(pObj, &b) && !PtInPolygon(b, polygon))
            return FALSE;
    }
    return TRUE;
}
