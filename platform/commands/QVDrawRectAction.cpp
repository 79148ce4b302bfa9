/*
 * Two clicks make a closed four-point polyline, with a rubber rectangle following the mouse in
 * between. The first click stores the corner and lets OnMouseMove start drawing; the second erases
 * the rubber, adds the polyline and finishes the command. The rubber is drawn in XOR mode, so
 * drawing the same rectangle again removes it, and m_ptCorner2 together with the clear flag
 * records what is on the screen.
 */
#include "QVDrawRectAction.h"

#include "QVDoc.h"
#include "QVPolyLine.h"
#include "QVView.h"
#include "QVViewMath.h"
#include "fw_windc.h"

IMPLEMENT_DYNAMIC(CQVDrawRectAction, CQVAction)

int CQVDrawRectAction::s_nNameCounter = 1;

CQVDrawRectAction::CQVDrawRectAction() : m_bHasFirstPoint(0), m_ptCorner1(0.0, 0.0), m_ptCorner2(0.0, 0.0) {}
CQVDrawRectAction::~CQVDrawRectAction() {}

int CQVDrawRectAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41203, 10);
    Prompt(42004, 10);
    SetInputState(INPUT_POINT);
    m_bHasFirstPoint = 0;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

void CQVDrawRectAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (!m_bHasFirstPoint)
    {
        m_ptCorner1 = m_ptCorner2 = pt;
        m_bHasFirstPoint = 1;
        Prompt(42019, 10);
        CQVAction::OnLButtonDown(nFlags, pt);
        return;
    }
    // Erased here, so Finish does not draw it back.
    if (m_bClearFlag)
        ClearRubber();
    const int nOld = m_pView ? m_pView->ChangeCursor(0) : 0;
    AddRectangle(m_ptCorner1, pt);
    if (m_pView)
        m_pView->ChangeCursor(nOld);
    CQVAction::OnLButtonDown(nFlags, pt);
    Finish();
}

CQVPolyLine* CQVDrawRectAction::AddRectangle(const QVPoint2<double>& c1, const QVPoint2<double>& c2)
{
    if (!m_pDoc)
        return nullptr;
    CString text, name;
    AfxLoadString(42018, text);
    name.Format("%s%d", text, s_nNameCounter++);
    CQVPolyLine* pPoly = nullptr;
    m_pDoc->NewObject(pPoly);
    pPoly->SetName(name);
    // Corners (0, 0) and (4, 3) give (0, 0), (0, 3), (4, 3), (4, 0). SetClosed supplies the last
    // edge, so the first point is not repeated.
    pPoly->AddPoint(QVPoint2<double>(c1.x, c1.y));
    pPoly->AddPoint(QVPoint2<double>(c1.x, c2.y));
    pPoly->AddPoint(QVPoint2<double>(c2.x, c2.y));
    pPoly->AddPoint(QVPoint2<double>(c2.x, c1.y));
    pPoly->SetClosed(1);
    FinishNewObject(pPoly);
    return pPoly;
}

void CQVDrawRectAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    if (!m_bHasFirstPoint)
        return;
    // The old outline goes before the new one is drawn, and m_ptCorner2 changes only after both:
    // erasing needs exactly the corner that was last drawn.
    if (m_bClearFlag)
        XorRect(m_ptCorner2);
    XorRect(pt);
    SetClearFlag(1);
    m_ptCorner2 = pt;
}

void CQVDrawRectAction::ClearRubber()
{
    XorRect(m_ptCorner2);
    CQVAction::ClearRubber();
}

void CQVDrawRectAction::XorRect(const QVPoint2<double>& pt)
{
    if (!m_pView || !m_pView->GetSafeHwnd())
        return;
    QVPoint2<double> pts[2] = {m_ptCorner1, pt};
    m_pView->GL_LPtoDP(pts, 2);
    CClientDC dc(m_pView);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.Rectangle(QVSaturateInt(pts[0].x), QVSaturateInt(pts[0].y), QVSaturateInt(pts[1].x),
                 QVSaturateInt(pts[1].y));
    dc.SetROP2(oldRop);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    // pen is destroyed before dc, so it has to be out of the DC by then; GDI does not delete a pen
    // that is still selected.
    dc.SelectObject(pOldPen);
}
