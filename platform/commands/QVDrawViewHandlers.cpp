// The drawing view's handlers of the circle, arc, text, plane and line-pair
// commands. The variants of the circle and the arc start the one singleton
// of their base command and type its option, and the stored message names
// the base command, so that an empty Enter repeats that.
#include "QVView.h"

#include "QVDrawArcAction.h"
#include "QVDrawCircleAction.h"
#include "QVDrawLinePairAction.h"
#include "QVDrawPlaneAction.h"
#include "QVDrawSimpleTextAction.h"

namespace
{
constexpr UINT ID_DRAW_CIRCLE = 42562;
constexpr UINT ID_DRAW_ARC3P = 42557;
} // namespace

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
    m_LastCmdMsg.wParam = MAKEWPARAM(ID_DRAW_ARC3P, 0);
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
    if (CQVDrawArcAction* pArc = dynamic_cast<CQVDrawArcAction*>(m_pCurAction))
        pArc->SetArcMethod(8);
}

void CQVView::OnDrawSimpletext()
{
    static CQVDrawSimpleTextAction text;
    StartCommand(&text);
}

void CQVView::OnDrawPlane()
{
    static CQVDrawPlaneAction plane;
    StartCommand(&plane);
}

void CQVView::OnDrawLinePair()
{
    static CQVDrawLinePairAction pair;
    StartCommand(&pair);
}
