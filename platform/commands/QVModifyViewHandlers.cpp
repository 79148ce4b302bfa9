// The drawing view's handlers of the modify commands (ids 42800-42812):
// each starts its command singleton over the current command; a command
// that finished at once on a pre-selection is not made current.
#include "QVView.h"

#include "QVModifyCut.h"
#include "QVModifyEdit.h"
#include "QVModifyTransform.h"

void CQVView::OnModifyProperty()
{
    static CQVModifyPropsAction props;
    StartCommand(&props);
}

void CQVView::OnModifyDelete()
{
    static CQVModifyDeleteAction erase;
    StartCommand(&erase);
}

void CQVView::OnModifyHide()
{
    static CQVModifyHideAction hide;
    StartCommand(&hide);
}

void CQVView::OnModifyUnhide()
{
    static CQVModifyUnhideAction unhide;
    StartCommand(&unhide);
}

void CQVView::OnModifyMove()
{
    static CQVModifyMoveAction move;
    StartCommand(&move);
}

void CQVView::OnModifyCopy()
{
    static CQVModifyCopyAction copy;
    StartCommand(&copy);
}

void CQVView::OnModifyMirror()
{
    static CQVModifyMirrorAction mirror;
    StartCommand(&mirror);
}

void CQVView::OnModifyOffset()
{
    static CQVModifyOffsetAction offset;
    StartCommand(&offset);
}

void CQVView::OnModifyTrim()
{
    static CQVModifyTrimAction trim;
    StartCommand(&trim);
}

void CQVView::OnModifyExtend()
{
    static CQVModifyExtendAction extend;
    StartCommand(&extend);
}

// Excavate ends within Init on a pre-selection, as erase and hide do.
void CQVView::OnModifyExcavate()
{
    static CQVModifyExcavateAction excavate;
    StartCommand(&excavate);
}
