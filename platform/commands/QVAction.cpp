/*
 * Runs the life of an interactive drawing command. Init binds the reusable command object to a
 * view and either ends the running command or parks it in m_pPrevAction; Finish erases the rubber
 * figures, puts the parked or default command back and has the document record an undo step. In
 * between, mouse events and typed input arrive through the handlers, and a typed point is replayed
 * as a move and a click. The rubber line is drawn with XOR, so m_bRubberDrawn has to match the
 * screen: drawing the same line again is what erases it.
 */
#include "QVAction.h"
#include "QVDrawingTree.h"

#include <cmath>
#include <cstring>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"
#include "QVViewMath.h"
#include "fw_windc.h"

IMPLEMENT_DYNAMIC(CQVAction, CObject)

int CQVAction::m_bPromptFlag = 1;

namespace
{
constexpr double kDegree = 0.017453292519943295;
constexpr double kTwoPi = 6.283185307179586;
constexpr UINT kCursorArrowCross = 221;
} // namespace

CQVAction::CQVAction()
    : m_pView(nullptr), m_pDoc(nullptr), m_pPrevAction(nullptr), m_bTransparent(0), m_bClearFlag(0),
      m_bObjectSnap(0), m_bUndo(1), m_inputState(INPUT_NONE), m_nSavedCursor(0), m_ptRubberFirst(0.0, 0.0),
      m_ptRubberLast(0.0, 0.0), m_bRubberDrawn(0), m_bEmbedded(0)
{
}

CQVAction::~CQVAction() {}

void CQVAction::Serialize(CArchive&) {}

// ---------------------------------------------------------------- start and end

void CQVAction::EndInView(CQVView* pView)
{
    if (!pView)
        return;
    // Two rounds: the current command, then the one it interrupted. A
    // command that does not end on the cancelling Esc is taken off anyway,
    // so the view never keeps a command bound elsewhere.
    for (int round = 0; round < 3; ++round)
    {
        // Read again in each round, because the Esc may have made Finish put the interrupted
        // command back into m_pCurAction, and that one then needs its own Esc.
        CQVAction* pCur = pView->m_pCurAction;
        if (!pCur || pCur == pView->m_pDefaultAction)
            return;
        pCur->OnChar(27, 0, 0);
        if (pView->m_pCurAction == pCur)
            pView->m_pCurAction = pView->m_pDefaultAction;
    }
}

int CQVAction::Init(CQVView* pView, CQVAction* pPrev)
{
    // A singleton still working in another view ends there first, while it
    // is bound to that view, so its clicks never reach this document.
    if (m_pView && m_pView != pView && CQVView::IsLiveView(m_pView))
    {
        // Finish leaves m_pView set, so the pointer may be older than the view's life and is
        // followed only after IsLiveView. The command is at work there if it is current or parked
        // directly under the current one.
        CQVAction* pCur = m_pView->m_pCurAction;
        if (pCur == this || (pCur && pCur->m_pPrevAction == this))
            EndInView(m_pView);
    }

    m_pView = pView;
    m_pDoc = pView ? static_cast<CQVDoc*>(static_cast<CView*>(pView)->GetDocument()) : nullptr;
    m_pPrevAction = nullptr;
    // With no command to replace, this one counts as embedded, and Finish then leaves the view's
    // current command alone.
    m_bEmbedded = pPrev == nullptr;

    CQVAction* pDefault = pView ? pView->m_pDefaultAction : nullptr;
    // The default command is never parked, since Finish restores it without help from
    // m_pPrevAction.
    if (m_bTransparent && pPrev && pPrev != pDefault && PrepareTransparent(pPrev))
    {
        // The prompt part of the last line is kept, without the text typed after it, so that
        // Finish can ask the same question again.
        m_pPrevAction = pPrev;
        if (CQVCmdView* pCmd = GetCommandView())
            pCmd->GetLastInputString(&m_strPrevPrompt);
    }
    else if (pPrev)
    {
        pPrev->OnChar(27, 0, 0);
        // The cancelled command may have handed control back to one it had
        // interrupted (a pan over a line): a transparent command runs over
        // that one instead of abandoning it.
        CQVAction* pCur = pView ? pView->m_pCurAction : nullptr;
        if (m_bTransparent && pCur && pCur != this && pCur != pDefault && PrepareTransparent(pCur))
        {
            m_pPrevAction = pCur;
            if (CQVCmdView* pCmd = GetCommandView())
                pCmd->GetLastInputString(&m_strPrevPrompt);
        }
    }

    // Reset only after the Esc above: if pPrev is this same object, its Finish still needs the old
    // flags to erase its figures and the old cursor value to restore.
    m_bClearFlag = 0;
    m_bRubberDrawn = 0;
    m_inputState = INPUT_NONE;
    m_bObjectSnap = 0;
    m_nSavedCursor = pView ? pView->ChangeCursor(2) : 0;
    return 1;
}

void CQVAction::Finish()
{
    // ClearRubber is virtual and lets a derived command erase its own figures. ClearRubberLine
    // then takes care of a line drawn while the clear flag was off, and does nothing if the line
    // is already gone.
    if (m_bClearFlag)
        ClearRubber();
    ClearRubberLine();

    if (m_pView)
    {
        if (m_bObjectSnap)
        {
            QVPoint2<double> ignored;
            m_pView->OSnap(1, m_ptRubberLast, &ignored);
        }
        if (m_pPrevAction)
        {
            m_pView->m_pCurAction = m_pPrevAction;
            // This also sets m_bRubberDrawn to 0, so the resumed command's next
            // RubberLineRubberPoint draws its line without XORing an earlier one first.
            m_pPrevAction->SetClearFlag(0);
            if (m_bPromptFlag)
            {
                // Goes to the view directly, because m_pPrevAction is still set and this class's
                // own Prompt would put ">>" before the resumed question.
                m_pView->Prompt(42015, 10);
                CString prompt = m_strPrevPrompt;
                m_pView->Prompt(prompt, 10);
            }
        }
        else if (!m_bEmbedded)
        {
            m_pView->m_pCurAction = m_pView->m_pDefaultAction;
            CString empty;
            Prompt(empty, 10);
        }
        m_pView->ChangeCursor(m_nSavedCursor);
    }

    // An unchanged document keeps its redo steps (CUndo skips such a state).
    if (m_bUndo && m_pDoc)
        m_pDoc->TakeChangedUndoSnapshot();
}

// ---------------------------------------------------------------- input

void CQVAction::OnLButtonDown(UINT, const QVPoint2<double>& pt)
{
    // Relative input in the command window is counted from this point, so clicks and typed offsets
    // can be mixed.
    if (CQVCmdView* pCmd = GetCommandView())
        pCmd->SetLastPoint(pt.x, pt.y);
}

void CQVAction::OnLButtonUp(UINT, const QVPoint2<double>&) {}
void CQVAction::OnMouseMove(UINT, const QVPoint2<double>&) {}
void CQVAction::OnRButtonDown(UINT, const QVPoint2<double>&) {}
void CQVAction::OnRButtonUp(UINT, const QVPoint2<double>&) {}

int CQVAction::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == 13)
    {
        // Enter after typed text returns 1 so that the command window goes on to parse the line.
        // Enter on an empty line is an answer in itself and goes to OnDefault.
        CQVCmdView* pCmd = GetCommandView();
        if (pCmd && !pCmd->GetLastInputString().IsEmpty())
            return 1;
        OnDefault();
        return 0;
    }
    if (nChar == 27)
    {
        // Written before Finish, so that it stands ahead of the prompt of whichever command takes
        // over.
        Prompt(42003, ' ');
        Finish();
        return 0;
    }
    return 1;
}

void CQVAction::OnInput(int)
{
    // The command window sends a whole number here even when a real is awaited, so a command that
    // accepts both overrides this overload as well as the one for double.
    if (m_inputState != INPUT_INTEGER)
        ErrorMessage();
}

void CQVAction::OnInput(double)
{
    if (m_inputState != INPUT_REAL)
        ErrorMessage();
}

void CQVAction::OnInput(const CString&)
{
    if (m_inputState != INPUT_STRING)
        ErrorMessage();
}

void CQVAction::OnInput(const QVPoint2<double>& pt)
{
    if (m_inputState != INPUT_POINT)
    {
        ErrorMessage();
        return;
    }
    // A typed point is handled exactly like a click.
    OnMouseMove(QVMK_TYPED, pt);
    // The move comes first so that the rubber line already reaches pt when the click is handled.
    // QVMK_TYPED keeps ProjectRubberPoint from bending the typed point.
    OnLButtonDown(QVMK_TYPED, pt);
}

int CQVAction::OnSetCursor(CWnd*, UINT, UINT)
{
    // Loaded once: every load makes a new handle, and this runs on each move.
    static HCURSOR s_hCursor = AfxLoadCursor(kCursorArrowCross);
    if (s_hCursor)
        ::SetCursor(s_hCursor);
    return 0;
}

void CQVAction::OnDefault()
{
    ErrorMessage();
}

void CQVAction::ClearRubber()
{
    m_bClearFlag = 0;
    ClearRubberLine();
}

void CQVAction::ErrorMessage()
{
    // The question is fetched before the error text is written, since afterwards the last line no
    // longer holds it. The red applies to one prompt, so the repeated question is back in the
    // default colour.
    CString prompt;
    if (CQVCmdView* pCmd = GetCommandView())
        pCmd->GetLastInputString(&prompt);
    SetTextColor(RGB(255, 0, 0));
    Prompt(42009, 10);
    Prompt(prompt, 10);
}

int CQVAction::PrepareTransparent(CQVAction*)
{
    return TRUE;
}

// ---------------------------------------------------------------- members

void CQVAction::SetClearFlag(int bClear)
{
    m_bClearFlag = bClear;
    if (!bClear)
        m_bRubberDrawn = 0;
}

void CQVAction::SetTextColor(COLORREF color)
{
    if (CQVCmdView* pCmd = GetCommandView())
        pCmd->SetColor(color);
}

CQVCmdView* CQVAction::GetCommandView() const
{
    return m_pDoc ? m_pDoc->GetCommandView() : nullptr;
}

BOOL CQVAction::KeywordCompare(const CString& typed, const char* keyword)
{
    if (!keyword)
        return typed.IsEmpty();
    const size_t n = (size_t)typed.GetLength();
    // Checking the length first keeps memcmp inside keyword. Typed "li" matches "line", while
    // "linex" is longer and fails here.
    if (n > std::strlen(keyword))
        return FALSE;
    return std::memcmp(keyword, typed.GetString(), n) == 0;
}

void CQVAction::Prompt(UINT nID, char chEnd)
{
    if (!m_bPromptFlag)
        return;
    CString text;
    AfxLoadString(nID, text);
    Prompt(text, chEnd);
}

void CQVAction::Prompt(CString& text, char chEnd)
{
    if (!m_bPromptFlag || !m_pView)
        return;
    CString shown = m_pPrevAction ? CString(">>") + text : text;
    m_pView->Prompt(shown, chEnd);
}

void CQVAction::SetStringInputMode(int bOn)
{
    if (CQVCmdView* pCmd = GetCommandView())
        pCmd->SetStringMode(bOn);
}

BOOL CQVAction::FinishNewObject(CQVDrwGeneral* pObj, BOOL bAssignProperty)
{
    // A null object or a command without a document gives FALSE with no message.
    if (!pObj || !m_pDoc)
        return FALSE;
    if (bAssignProperty)
        m_pDoc->AssignProperty(pObj);
    if (m_pView)
        m_pView->UpdateScreenList(pObj);
    if (CQVWorkspaceTree* pTree = m_pDoc->GetDrawingTree())
        pTree->Add(pObj);
    if (!m_pDoc->OnObjectChanged(OC_ADD, pObj, nullptr))
    {
        SetTextColor(RGB(255, 0, 0));
        Prompt(42214, 10);
        pObj->Delete();
        return FALSE;
    }
    return TRUE;
}

// ---------------------------------------------------------------- rubber line

QVPoint2<double> CQVAction::ProjectRubberPoint(UINT nFlags, const QVPoint2<double>& pt) const
{
    if ((nFlags & (QVMK_TYPED | QVMK_SNAPPED)) || !m_pDoc)
        return pt;
    const QVPoint2<double>& first = m_ptRubberFirst;
    const double dx = pt.x - first.x;
    const double dy = pt.y - first.y;
    // Ortho goes before angle snap, whose settings are not looked at while it is on. From (0,0), a
    // pointer at (10,4) gives (10,0) and one at (3,-8) gives (0,-8).
    if (m_pDoc->IsOrthoMode())
    {
        // A tie stays horizontal.
        if (std::fabs(dx) >= std::fabs(dy))
            return QVPoint2<double>(pt.x, first.y);
        return QVPoint2<double>(first.x, pt.y);
    }
    const tagQVSNAPINFO& snap = m_pDoc->GetSnapInfo();
    const double angle = snap.dSnapAngle;
    // Only a usable step: 0, a negative or a non-finite angle would make the
    // multiple undefined; more than a full turn is no step either.
    if (!snap.bAngleSnap || !std::isfinite(angle) || angle <= 0.0 || angle > 360.0)
        return pt;
    const double a = angle * kDegree;
    // atan2 returns negative angles below the x axis; moving them into the range of one full turn
    // keeps the multiple k from being negative.
    double theta = std::atan2(dy, dx);
    if (theta < 0.0)
        theta += kTwoPi;
    // Rounds to the nearest multiple of the step, an exact half going down. With a 90 degree step
    // and an offset of (3,4), the angle is about 53.1 degrees, the quotient 0.59 and k becomes 1;
    // the length 5 is kept, so the end lies at offset (0,5).
    double k = std::floor(theta / a);
    if (theta / a - k > 0.5)
        k += 1.0;
    const double r = std::sqrt(dx * dx + dy * dy);
    return QVPoint2<double>(first.x + r * std::cos(k * a), first.y + r * std::sin(k * a));
}

void CQVAction::RubberLineFirstPoint(UINT, const QVPoint2<double>& pt)
{
    // The last point too: a second click with no move in between ends at
    // its own projection, never at an older chain's end.
    m_ptRubberFirst = pt;
    m_ptRubberLast = pt;
}

void CQVAction::RubberLineRubberPoint(UINT nFlags, const QVPoint2<double>& pt)
{
    const QVPoint2<double> e = ProjectRubberPoint(nFlags, pt);
    // The old line must go before m_ptRubberLast changes, because erasing needs the exact end
    // points it was drawn with.
    if (m_bRubberDrawn)
        XorRubberLine();
    m_ptRubberLast = e;
    XorRubberLine();
    m_bRubberDrawn = 1;
}

void CQVAction::RubberLineSecondPoint(UINT nFlags, const QVPoint2<double>& pt)
{
    ClearRubberLine();
    // In the low word, a value of 0x4000 or more has the snapped or the typed bit set, so the
    // point is taken as it is.
    if ((nFlags & 0xFFFF) >= QVMK_SNAPPED)
        m_ptRubberLast = pt;
    else
        m_ptRubberLast = ProjectRubberPoint(nFlags, pt);
}

void CQVAction::RubberLineGetPoints(QVPoint2<double>* pFirst, QVPoint2<double>* pLast) const
{
    if (pFirst)
        *pFirst = m_ptRubberFirst;
    if (pLast)
        *pLast = m_ptRubberLast;
}

void CQVAction::ClearRubberLine()
{
    if (m_bRubberDrawn)
    {
        XorRubberLine();
        m_bRubberDrawn = 0;
    }
}

void CQVAction::XorRubberLine()
{
    if (!m_pView || !m_pView->GetSafeHwnd())
        return;
    // World points are converted anew on each call, so the second drawing erases the first only
    // while the view's mapping is unchanged.
    QVPoint2<double> pts[2] = {m_ptRubberFirst, m_ptRubberLast};
    m_pView->GL_LPtoDP(pts, 2);
    CClientDC dc(m_pView);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOld = dc.SelectObject(&pen);
    // XOR with a white pen inverts the pixels, and a second pass over the same pixels brings them
    // back.
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.MoveTo(QVSaturateInt(pts[0].x), QVSaturateInt(pts[0].y));
    dc.LineTo(QVSaturateInt(pts[1].x), QVSaturateInt(pts[1].y));
    dc.SetROP2(oldRop);
    // The pen is declared after dc and so destroyed before it; it must no longer be selected by
    // then.
    dc.SelectObject(pOld);
}

void CQVAction::DrawObject(CQVDrwGeneral* pObj, const tagQVDRAWSETTING& settings)
{
    if (pObj && settings.pDC)
        pObj->GDI_Draw(settings);
}
