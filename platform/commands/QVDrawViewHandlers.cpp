// The drawing view's handlers of the text, plane and line-pair commands.
#include "QVView.h"

#include "QVDrawLinePairAction.h"
#include "QVDrawPlaneAction.h"
#include "QVDrawSimpleTextAction.h"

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
