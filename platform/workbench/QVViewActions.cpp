// CQVView: every call of the view into the command classes and the command
// window, and the handlers that start the commands of the first set.
#include "QVView.h"

#include "QVDoc.h"

#include "QVAction.h"
#include "QVCmdView.h"
#include "QVSelectAction.h"
#include "QVPanZoomAction.h"
#include "QVDrawArcAction.h"
#include "QVDrawCircleAction.h"
#include "QVDrawLineAction.h"
#include "QVDrawPointAction.h"
#include "QVDrawBndAction.h"
#include "QVDrawElementAction.h"
#include "QVDrawRectAction.h"

namespace
{
// Command IDs that the zoom, arc and circle handlers write into the stored command message, so
// that a repeat starts the base command.
constexpr UINT ID_VIEW_ZOOM = 42528;
constexpr UINT ID_DRAW_ARC_3P = 42557;
constexpr UINT ID_DRAW_CIRCLE = 42562;
// Centre, radius, start angle and included angle.
constexpr int kArcCentreRadiusAngles = 8;
} // namespace

void CQVView::EndCurrentCommands()
{
    CQVAction::EndInView(this);
    // A command that refused to end leaves the view to the default command.
    if (m_pCurAction != NULL && m_pCurAction != m_pDefaultAction)
        m_pCurAction = m_pDefaultAction;
}

// Answers 0 for a null command, the same answer as an Init that refuses, so StartCommand leaves
// the current command in place.
int CQVView::InitAction(CQVAction* pAction, CQVAction* pPrev)
{
    return pAction != NULL ? pAction->Init(this, pPrev) : 0;
}

void CQVView::MouseToAction(UINT nMsg, UINT nFlags, const QVPoint2<double>& p)
{
    // Read once: the handler called below may make another command current, and the null test and
    // the call must concern the same object.
    CQVAction* pAction = m_pCurAction;
    if (pAction == NULL)
        return;
    switch (nMsg)
    {
    case WM_MOUSEMOVE: pAction->OnMouseMove(nFlags, p); break;
    case WM_LBUTTONDOWN: pAction->OnLButtonDown(nFlags, p); break;
    case WM_LBUTTONUP: pAction->OnLButtonUp(nFlags, p); break;
    case WM_RBUTTONDOWN: pAction->OnRButtonDown(nFlags, p); break;
    default: break;
    }
}

BOOL CQVView::ActionWantsObjectSnap() const { return m_pCurAction != NULL && m_pCurAction->IsObjectSnapOn(); }

void CQVView::SetCursorOfAction(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_pCurAction != NULL)
        m_pCurAction->OnSetCursor(pWnd, nHitTest, message);
}

// A rubber figure is erased by drawing it again in XOR. Once a redraw has wiped it, that second
// drawing would leave a stray figure, so the flag is cleared first.
void CQVView::ForgetRubberOfAction()
{
    if (m_pCurAction != NULL)
        m_pCurAction->SetClearFlag(0);
}

void CQVView::SetActionPrompts(int bOn) { CQVAction::SetPromptFlag(bOn); }

void CQVView::InstallDefaultAction()
{
    // Created on the first call only; later calls run Init again on the same object.
    if (m_pDefaultAction == NULL)
        m_pDefaultAction = new CQVSelectAction;
    m_pDefaultAction->Init(this, NULL);
    // Its Finish re-installs it and shows the idle prompt.
    m_pDefaultAction->SetEmbedded(FALSE);
    // Set whatever Init answered, so the view has a current command after this call.
    m_pCurAction = m_pDefaultAction;
}

void CQVView::DeleteDefaultAction()
{
    // Must come before the delete, or m_pCurAction would point at freed memory. Another command
    // that is current stays current, since the view does not own it.
    if (m_pCurAction == m_pDefaultAction)
        m_pCurAction = NULL;
    delete m_pDefaultAction;
    m_pDefaultAction = NULL;
}

void CQVView::PromptInCommandWindow(CString& text, char end)
{
    if (CQVCmdView* pCmd = GetCommandView())
        pCmd->Prompt(text, end);
}

BOOL CQVView::CommandWindowHasInput() const
{
    CQVCmdView* pCmd = GetCommandView();
    // No command window counts as no input.
    return pCmd != NULL && !pCmd->GetLastInputString().IsEmpty();
}

LRESULT CQVView::SendToCommandWindow(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CQVCmdView* pCmd = GetCommandView();
    return pCmd != NULL ? pCmd->SendMessage(nMsg, wParam, lParam) : 0;
}

CQVAction* CQVView::GetMiddleButtonPan()
{
    // A different object from the one in OnViewPan, so comparing pointers tells a middle-button
    // drag from the pan command. All views share it.
    static CQVPanAction pan;
    return &pan;
}

void CQVView::OnViewPan()
{
    static CQVPanAction pan;
    StartCommand(&pan);
}

void CQVView::OnViewZoom()
{
    static CQVZoomAction zoom;
    StartCommand(&zoom);
    // Must follow StartCommand, which saves the message itself and would overwrite this. The low
    // word becomes 42528 and the high word 0, even when Init refused.
    m_LastCmdMsg.wParam = MAKEWPARAM(ID_VIEW_ZOOM, 0);
}

void CQVView::OnDrawLine()
{
    // Static because m_pCurAction keeps the pointer after the handler returns. One object serves
    // every view, and Init tells it which view it works in.
    static CQVDrawLineAction line;
    StartCommand(&line);
}

void CQVView::OnDrawRect()
{
    static CQVDrawRectAction rect;
    StartCommand(&rect);
}

void CQVView::OnDrawPoint()
{
    static CQVDrawPointAction point;
    StartCommand(&point);
}

// The finite-element commands, one instance each for every view.
void CQVView::OnDrawNode()
{
    static CQVDrawNodeAction node;
    StartCommand(&node);
}

void CQVView::OnDrawConstraint()
{
    static CQVDrawBndDspAction constraint;
    StartCommand(&constraint);
}

void CQVView::OnDrawForce()
{
    static CQVDrawBndFrcAction force;
    StartCommand(&force);
}

void CQVView::OnDrawTraction()
{
    static CQVDrawBndTractionAction traction;
    StartCommand(&traction);
}

void CQVView::OnDrawSpring1()
{
    static CQVDrawBndSpring1Action spring;
    StartCommand(&spring);
}

void CQVView::OnDrawSpring2()
{
    static CQVDrawBndSpring2Action spring;
    StartCommand(&spring);
}

void CQVView::OnDrawPorePressure()
{
    static CQVDrawBndPrpAction pressure;
    StartCommand(&pressure);
}

void CQVView::OnDrawElement()
{
    static CQVDrawElementAction element;
    StartCommand(&element);
}

// The circle and arc handlers store their base command, so an empty Enter
// repeats the base command without the typed option.
void CQVView::OnDrawCircle()
{
    static CQVDrawCircleAction circle;
    StartCommand(&circle);
    m_LastCmdMsg.wParam = MAKEWPARAM(ID_DRAW_CIRCLE, 0);
}

void CQVView::OnDrawCircleCD() { OnDrawCircle(); }

void CQVView::OnDrawCircle2P()
{
    OnDrawCircle();
    // Typed after the start, so the circle command is there to receive it: '2', 'p', then Enter.
    TypeIntoCommandWindow("2p", TRUE);
}

void CQVView::OnDrawCircle3P()
{
    OnDrawCircle();
    TypeIntoCommandWindow("3p", TRUE);
}

void CQVView::OnDrawArc3P()
{
    static CQVDrawArcAction arc;
    StartCommand(&arc);
    m_LastCmdMsg.wParam = MAKEWPARAM(ID_DRAW_ARC_3P, 0);
}

void CQVView::OnDrawArcCPP()
{
    OnDrawArc3P();
    TypeIntoCommandWindow("c", TRUE);
}

void CQVView::OnDrawArcCRAA()
{
    OnDrawArc3P();
    TypeIntoCommandWindow("c", TRUE);
    // The current command may not be the arc, for example when Init refused; the cast then gives
    // NULL and nothing is set. The method is set after "c" is typed, so that it replaces whatever
    // that option chose.
    if (CQVDrawArcAction* pArc = dynamic_cast<CQVDrawArcAction*>(m_pCurAction))
        pArc->SetArcMethod(kArcCentreRadiusAngles);
}
