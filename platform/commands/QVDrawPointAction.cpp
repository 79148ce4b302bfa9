/*
 * Each click becomes one named point object in the document, and the command stays active so that
 * further clicks add more. Init sets the prompts, point input and snapping; OnLButtonDown passes
 * the point to AddPoint and then prompts again; OnDefault ends the command.
 */
#include "QVDrawPointAction.h"

#include "QVDoc.h"
#include "QVPosition.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawPointAction, CQVAction)

int CQVDrawPointAction::s_nNameCounter = 1;

CQVDrawPointAction::CQVDrawPointAction() {}
CQVDrawPointAction::~CQVDrawPointAction() {}

int CQVDrawPointAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41220, 10);
    Prompt(42079, 10);
    SetInputState(INPUT_POINT);
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

void CQVDrawPointAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_pView)
        m_pView->ChangeCursor(0);
    AddPoint(pt);
    Prompt(42079, 10);
    if (m_pView)
        m_pView->ChangeCursor(1);
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawPointAction::OnDefault()
{
    Finish();
}

CQVPosition* CQVDrawPointAction::AddPoint(const QVPoint2<double>& pt)
{
    if (!m_pDoc)
        return nullptr;
    CString text, name;
    AfxLoadString(42080, text);
    // The counter advances only after the document check, so a call without a document uses up no
    // number.
    name.Format("%s%d", text, s_nNameCounter++);
    CQVPosition* pPos = nullptr;
    m_pDoc->NewObject(pPos);
    pPos->SetName(name);
    pPos->SetPos(pt);
    FinishNewObject(pPos);
    return pPos;
}
