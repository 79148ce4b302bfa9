/*
 * Places single-line texts in three steps held in m_nStep: insertion point, height, then the
 * texts. In step 1 a click, a typed number and an empty Enter all end in SetHeight, which checks
 * the height, turns string input on and moves to step 2. In step 2 the number and point forms of
 * OnInput turn their value back into text and pass it to the CString form, which creates the
 * object. The height is static, so the next run offers the last one accepted.
 */
#include "QVDrawSimpleTextAction.h"

#include <cmath>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVSimpleText.h"
#include "QVView.h"

IMPLEMENT_DYNAMIC(CQVDrawSimpleTextAction, CQVAction)

double CQVDrawSimpleTextAction::m_dTextHeight = 12.0;
int CQVDrawSimpleTextAction::s_nNameCounter = 1;

CQVDrawSimpleTextAction::CQVDrawSimpleTextAction() : m_nStep(0) {}
CQVDrawSimpleTextAction::~CQVDrawSimpleTextAction() {}

int CQVDrawSimpleTextAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41206, 10);
    Prompt(42040, 10);
    m_nStep = 0;
    SetInputState(INPUT_POINT);
    EnableObjectSnap(1);
    if (m_pView)
        m_pView->ChangeCursor(1);
    return 1;
}

void CQVDrawSimpleTextAction::SetHeight(double height)
{
    // A height of 0 or less would make every later text invisible or mirrored.
    if (!(height > 0.0))
    {
        // The negated test catches NaN as well. Step and stored height stay as they were, so
        // another value can be given.
        ErrorMessage();
        return;
    }
    ClearRubber();
    m_dTextHeight = height;
    Prompt(42042, 10);
    m_nStep = 2;
    SetStringInputMode(1);
}

// In step 1 the height is the distance from the insertion point: (10, 10) and a click at (13, 14)
// give 5. A click on the insertion point itself gives 0, which SetHeight refuses.
void CQVDrawSimpleTextAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    if (m_nStep == 0)
    {
        m_ptInsert = pt;
        CString prompt;
        prompt.Format((UINT)42041, m_dTextHeight);
        Prompt(prompt, 10);
        m_nStep = 1;
    }
    else if (m_nStep == 1)
        SetHeight(std::hypot(pt.x - m_ptInsert.x, pt.y - m_ptInsert.y));
    else
    {
        m_ptInsert = pt; // the next text goes here
        Prompt(42042, 10);
    }
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVDrawSimpleTextAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    if (m_nStep != 1)
        return;
    if (m_bClearFlag)
        ClearRubberLine();
    RubberLineFirstPoint(0, m_ptInsert);
    RubberLineRubberPoint(QVMK_TYPED, pt);
    m_bClearFlag = 1;
    m_ptCursor = pt;
}

void CQVDrawSimpleTextAction::ClearRubber()
{
    CQVAction::ClearRubber();
}

// A typed 1.50 arrives parsed as a number, and %g would give back 1.5; the raw line keeps the
// user's spelling. The parsed form is used only without a command window or when its last line is
// empty.
CString CQVDrawSimpleTextAction::RawInput(const CString& parsed) const
{
    if (CQVCmdView* pCmd = GetCommandView())
    {
        const CString raw = pCmd->GetLastInputString();
        if (!raw.IsEmpty())
            return raw;
    }
    return parsed;
}

void CQVDrawSimpleTextAction::OnInput(int n)
{
    OnInput((double)n);
}

void CQVDrawSimpleTextAction::OnInput(double d)
{
    if (m_nStep == 1)
        SetHeight(d);
    else if (m_nStep == 2)
    {
        CString text;
        text.Format("%g", d);
        OnInput(RawInput(text));
    }
    else
        CQVAction::OnInput(d);
}

void CQVDrawSimpleTextAction::OnInput(const QVPoint2<double>& pt)
{
    if (m_nStep == 2)
    {
        CString text;
        text.Format("%g,%g", pt.x, pt.y);
        OnInput(RawInput(text));
    }
    else
        CQVAction::OnInput(pt);
}

void CQVDrawSimpleTextAction::OnInput(const CString& str)
{
    if (m_nStep != 2)
    {
        CQVAction::OnInput(str);
        return;
    }
    if (m_pDoc)
    {
        CString label, name;
        AfxLoadString(42043, label);
        name.Format("%s%d", label, s_nNameCounter++);
        CQVSimpleText* pText = nullptr;
        m_pDoc->NewObject(pText);
        pText->SetName(name);
        pText->SetText(str);
        pText->SetHeight(m_dTextHeight);
        pText->SetPosition(m_ptInsert);
        FinishNewObject(pText);
        if (m_pView)
            m_pView->QVUpdateWindow();
    }
    // m_ptInsert does not advance, so a second line typed without a click in between goes to the
    // same point.
    Prompt(42042, 10);
}

void CQVDrawSimpleTextAction::OnDefault()
{
    if (m_nStep == 1)
        SetHeight(m_dTextHeight); // the height the prompt showed
    else if (m_nStep == 2)
    {
        ClearRubber();
        Finish();
    }
    else
        ErrorMessage();
}

void CQVDrawSimpleTextAction::Finish()
{
    SetStringInputMode(0);
    CQVAction::Finish();
}
