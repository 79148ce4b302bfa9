/*
 * Pairs two lines or two arcs, one pair after another. The first accepted click is highlighted and
 * kept in m_pFirst; the second, if it fits, makes the pair, and the command returns to asking for
 * a first object. m_bHasFirst says which of the two is awaited.
 */
#include "QVDrawLinePairAction.h"

#include "QVDoc.h"
#include "QVLinePair.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawLinePairAction, CQVAction)

int CQVDrawLinePairAction::s_nNameCounter = 1;

CQVDrawLinePairAction::CQVDrawLinePairAction() : m_bHasFirst(0), m_pFirst(nullptr) {}
// m_pFirst points to an object of the document, so there is nothing to free.
CQVDrawLinePairAction::~CQVDrawLinePairAction() {}

int CQVDrawLinePairAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41208, 10);
    Prompt(42049, 10);
    SetInputState(INPUT_POINT);
    m_bHasFirst = 0;
    m_pFirst = nullptr;
    if (m_pView)
        m_pView->ChangeCursor(3);
    return 1;
}

BOOL CQVDrawLinePairAction::CheckObject(CQVDrwGeneral* pObj)
{
    return pObj && (pObj->GetClassID() == 2 || pObj->GetClassID() == 5);
}

void CQVDrawLinePairAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    CQVDrwGeneral* pObj = m_pDoc ? m_pDoc->SelectByPoint(pt, 1, 0, 1) : nullptr;
    auto say = [&](UINT nID) {
        CString text;
        AfxLoadString(nID, text);
        CString line = CString(" ") + text;
        Prompt(line, 10);
    };
    // A click that hits nothing skips both branches and leaves the pending pick as it was.
    if (pObj && !m_bHasFirst)
    {
        // Stored before the class is checked, so the pointer means something only while
        // m_bHasFirst is set.
        m_pFirst = pObj;
        if (CheckObject(pObj))
        {
            m_bHasFirst = 1;
            Prompt(42050, 10);
            m_pDoc->HighlightObject(pObj, 1);
            if (m_pView)
                m_pView->InvalidateObject(pObj);
        }
        else
        {
            say(42052);
            Prompt(42049, 10);
        }
    }
    else if (pObj)
    {
        if (pObj->GetClassID() != m_pFirst->GetClassID() || pObj == m_pFirst)
        {
            say(42051);
            Prompt(42050, 10);
        }
        else
        {
            CString label, name;
            AfxLoadString(42053, label);
            name.Format("%s%d", label, s_nNameCounter++);
            CQVLinePair* pPair = nullptr;
            m_pDoc->NewObject(pPair);
            pPair->SetName(name);
            pPair->SetObject1(m_pFirst);
            pPair->SetObject2(pObj);
            // Locked before the document is asked: a refusal's Delete unlocks them.
            pPair->LockObjects(1);
            FinishNewObject(pPair);
            m_pDoc->HighlightObject(m_pFirst, 0);
            if (m_pView)
                m_pView->QVUpdateWindow();
            Prompt(42049, 10);
            // m_pFirst keeps its old value; clearing the flag is what retires it.
            m_bHasFirst = 0;
        }
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

int CQVDrawLinePairAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // 27 is Esc; other keys go to the base class. A pending first loses its highlight before the
    // command ends.
    if (nChar != 27)
        return CQVAction::OnChar(nChar, nRepCnt, nFlags);
    Prompt(42003, ' ');
    if (m_bHasFirst && m_pFirst && m_pDoc)
    {
        m_pDoc->HighlightObject(m_pFirst, 0);
        if (m_pView)
            m_pView->QVUpdateWindow();
    }
    m_bHasFirst = 0;
    Finish();
    return 0;
}

// Enter ends the command only between pairs; with a first object pending, the base class decides.
void CQVDrawLinePairAction::OnDefault()
{
    if (m_bHasFirst)
        CQVAction::OnDefault();
    else
        Finish();
}
