/*
 * Draws one circle from clicks, typed numbers and keywords, steered by the state number in
 * m_circleState. Init sets state 0, a click or keyword moves the state on, and the input that
 * completes a figure goes to NewCircle, which puts the circle in the document and ends the
 * command. On mouse moves RubberAt works out the circle a click there would give. That preview is
 * drawn in XOR, so it must be drawn a second time, unchanged, to vanish; m_bRubberCircle tells
 * whether that is still due.
 */
#include "QVDrawCircleAction.h"

#include <cmath>

#include "QVCircle.h"
#include "QVDoc.h"
#include "QVRubberFigure.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawCircleAction, CQVAction)

int CQVDrawCircleAction::s_nNameCounter = 1;

namespace
{
double Distance(const QVPoint2<double>& a, const QVPoint2<double>& b) { return std::hypot(a.x - b.x, a.y - b.y); }
} // namespace

CQVDrawCircleAction::CQVDrawCircleAction()
    : m_circleState(0), m_pRubberCircle(new CQVCircle), m_bRubberCircle(0)
{
}

CQVDrawCircleAction::~CQVDrawCircleAction()
{
    // The preview circle belongs to the action; NewCircle has the document make a separate object.
    delete m_pRubberCircle;
}

int CQVDrawCircleAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41204, 10);
    Prompt(42020, 10);
    SetInputState(INPUT_POINT);
    m_circleState = 0;
    m_bRubberCircle = 0;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

void CQVDrawCircleAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    switch (m_circleState)
    {
    case 0:
        m_ptCenter = pt;
        m_circleState = 1;
        Prompt(42021, 10);
        break;
    case 1:
    case 2:
        // The same click counts as radius or diameter: 10 units from the centre gives radius 10 in
        // state 1 and 5 in state 2. A refusal leaves the state alone, so the point is asked again.
        if (Distance(pt, m_ptCenter) > 0.0)
            NewCircle(m_ptCenter, Distance(pt, m_ptCenter) / (m_circleState == 2 ? 2.0 : 1.0));
        else
            ErrorMessage(); // a radius point on the centre
        break;
    case 3:
        m_pt1 = pt;
        m_circleState = 4;
        Prompt(42027, 10);
        break;
    case 4:
        // The centre is the midpoint of the two ends: (0,0) and (6,8) lie 10 apart and give centre
        // (3,4), radius 5.
        if (Distance(pt, m_pt1) > 0.0)
            NewCircle(QVPoint2<double>((m_pt1.x + pt.x) / 2, (m_pt1.y + pt.y) / 2), Distance(pt, m_pt1) / 2);
        else
            ErrorMessage();
        break;
    case 5:
        m_pt1 = pt;
        m_circleState = 6;
        Prompt(42024, 10);
        break;
    case 6:
        ClearRubber();
        m_pt2 = pt;
        m_circleState = 7;
        Prompt(42025, 10);
        break;
    case 7:
    {
        QVPoint2<double> c;
        double r = 0.0;
        // Collinear points give no circle: the third point is asked again.
        if (CQVCircle::PPPtoCircle(m_pt1, m_pt2, pt, c, r) && r > 0.0)
            NewCircle(c, r);
        else
            ErrorMessage();
        break;
    }
    default:
        break;
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

// Repeats the arithmetic of OnLButtonDown, so a change to one belongs in the other or the preview
// will differ from the circle made. The outputs can be written even when the result is FALSE; use
// them only after TRUE.
BOOL CQVDrawCircleAction::RubberAt(const QVPoint2<double>& pt, QVPoint2<double>* center, double* radius) const
{
    switch (m_circleState)
    {
    case 1:
    case 2:
        *center = m_ptCenter;
        *radius = Distance(pt, m_ptCenter) / (m_circleState == 2 ? 2.0 : 1.0);
        return *radius > 0.0;
    case 4:
        *center = QVPoint2<double>((m_pt1.x + pt.x) / 2, (m_pt1.y + pt.y) / 2);
        *radius = Distance(pt, m_pt1) / 2;
        return *radius > 0.0;
    case 7:
        return CQVCircle::PPPtoCircle(m_pt1, m_pt2, pt, *center, *radius) && *radius > 0.0;
    default:
        return FALSE;
    }
}

void CQVDrawCircleAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    // The old circle has to go before SetCenter and SetRadius below: erasing redraws the stored
    // figure, and with new values it would leave the old outline standing.
    if (m_bClearFlag)
        ClearRubber();
    QVPoint2<double> c;
    double r = 0.0;
    if (RubberAt(pt, &c, &r))
    {
        m_pRubberCircle->SetCenter(c);
        m_pRubberCircle->SetRadius(r);
        if (m_pDoc)
            m_pRubberCircle->SetColor(m_pDoc->GetCurColor(), TRUE);
        XorRubber();
        m_bRubberCircle = 1;
    }
    // The line runs from the centre while a radius or diameter is asked, and from the first point
    // while the second of three is asked.
    if (m_circleState == 1 || m_circleState == 2 || m_circleState == 6)
    {
        RubberLineFirstPoint(0, m_circleState == 6 ? m_pt1 : m_ptCenter);
        RubberLineRubberPoint(QVMK_TYPED, pt);
    }
    m_bClearFlag = 1;
    m_ptCursor = pt;
}

void CQVDrawCircleAction::XorRubber()
{
    qvrubber::OnClientDC(m_pView, m_pDoc, [&](const tagQVDRAWSETTING& s) { m_pRubberCircle->DrawRubber(s); });
}

void CQVDrawCircleAction::ClearRubber()
{
    if (m_bRubberCircle)
    {
        XorRubber();
        m_bRubberCircle = 0;
    }
    CQVAction::ClearRubber();
}

void CQVDrawCircleAction::OnInput(int n)
{
    OnInput((double)n);
}

void CQVDrawCircleAction::OnInput(double d)
{
    if (m_circleState != 1 && m_circleState != 2)
    {
        CQVAction::OnInput(d);
        return;
    }
    // Written as a negated test so that NaN is refused along with 0 and negative numbers.
    if (!(d > 0.0))
    {
        ErrorMessage(); // no circle of radius 0 or less
        return;
    }
    NewCircle(m_ptCenter, m_circleState == 2 ? d / 2 : d);
}

void CQVDrawCircleAction::OnInput(const CString& str)
{
    // Each keyword counts in one state only; elsewhere the text goes to the base class. "diameter"
    // keeps the centre already given.
    if (m_circleState == 0 && KeywordCompare(str, "3p"))
    {
        m_circleState = 5;
        Prompt(42023, 10);
    }
    else if (m_circleState == 0 && KeywordCompare(str, "2p"))
    {
        m_circleState = 3;
        Prompt(42026, 10);
    }
    else if (m_circleState == 1 && KeywordCompare(str, "diameter"))
    {
        ClearRubber();
        m_circleState = 2;
        Prompt(42028, 10);
    }
    else
        CQVAction::OnInput(str);
}

void CQVDrawCircleAction::NewCircle(const QVPoint2<double>& center, double radius)
{
    // The preview comes off first, while its stored figure still matches the screen.
    ClearRubber();
    if (m_pDoc)
    {
        CString text, name;
        AfxLoadString(42022, text);
        name.Format("%s%d", text, s_nNameCounter++);
        CQVCircle* pCircle = nullptr;
        m_pDoc->NewObject(pCircle);
        pCircle->SetName(name);
        pCircle->SetCenter(center);
        pCircle->SetRadius(radius);
        FinishNewObject(pCircle);
    }
    Finish();
}
