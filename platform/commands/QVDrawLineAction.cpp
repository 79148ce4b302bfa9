/*
 * Draws a chain of lines from successive clicks. The first click anchors the rubber line; each
 * later one closes a segment, hands it to AddLine and anchors the next segment at its end, so
 * clicks A, B, C give A-B and B-C. m_bHasFirstPoint separates the two cases and also decides what
 * OnMouseMove and ErrorMessage do.
 */
#include "QVDrawLineAction.h"

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVLine.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawLineAction, CQVAction)

int CQVDrawLineAction::s_nNameCounter = 1;

CQVDrawLineAction::CQVDrawLineAction() : m_bHasFirstPoint(0) {}
CQVDrawLineAction::~CQVDrawLineAction() {}

int CQVDrawLineAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41200, 10);
    Prompt(42004, 10);
    SetInputState(INPUT_POINT);
    m_bHasFirstPoint = 0;
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

void CQVDrawLineAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    Prompt(42005, 10);
    if (m_bHasFirstPoint)
    {
        QVPoint2<double> from, to;
        // The end must be set before the points are read back; the line is made from what the
        // rubber line holds, not from pt directly.
        RubberLineSecondPoint(nFlags, pt);
        RubberLineGetPoints(&from, &to);
        if (m_pView)
            m_pView->ChangeCursor(0);
        AddLine(from, to);
        // The chain goes on from where this segment ended, refused or not.
        RubberLineFirstPoint(nFlags, to);
        if (m_pView)
            m_pView->ChangeCursor(1);
    }
    else
        RubberLineFirstPoint(nFlags, pt);
    m_bHasFirstPoint = 1;
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawLineAction::OnMouseMove(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_bHasFirstPoint)
        RubberLineRubberPoint(nFlags, pt);
}

void CQVDrawLineAction::OnDefault()
{
    Finish();
}

// Repeats the prompt that fits the pending point, so the user sees what is still asked.
void CQVDrawLineAction::ErrorMessage()
{
    SetTextColor(RGB(255, 0, 0));
    if (!m_bHasFirstPoint)
    {
        Prompt(42007, 10);
        Prompt(42004, 10);
    }
    else
    {
        Prompt(42008, 10);
        Prompt(42005, 10);
    }
}

CQVLine* CQVDrawLineAction::AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to)
{
    // Without a document no name number is used up.
    if (!m_pDoc)
        return nullptr;
    CString text, name;
    AfxLoadString(42016, text);
    name.Format("%s%d", text, s_nNameCounter++);
    CQVLine* pLine = nullptr;
    m_pDoc->NewObject(pLine);
    pLine->SetName(name);
    pLine->FromPoint(from);
    pLine->ToPoint(to);
    FinishNewObject(pLine);
    return pLine;
}
