// The status-bar toggles of grid, grid snap, angle snap, ortho and object
// snap. Each is undoable but leaves the modified flag alone: switching a
// drawing aid is not a change of the model.
#include "QVDoc.h"

void CQVDoc::OnSwitchGrid()
{
    tagQVGRIDINFO info = GetGridInfo();
    info.bShowGrid = !info.bShowGrid;
    SetGridInfo(info);
    UpdateAllViews(NULL, 0);
    TakeUndoSnapshot();
}

void CQVDoc::OnSwitchGridSnap()
{
    tagQVGRIDINFO info = GetGridInfo();
    info.bGridSnap = !info.bGridSnap;
    SetGridInfo(info);
    TakeUndoSnapshot();
}

void CQVDoc::OnSwitchAngleSnap()
{
    tagQVSNAPINFO info = GetSnapInfo();
    info.bAngleSnap = !info.bAngleSnap;
    SetSnapInfo(info);
    TakeUndoSnapshot();
}

void CQVDoc::OnSwitchOrtho()
{
    SetOrthoMode(!IsOrthoMode());
    TakeUndoSnapshot();
}

void CQVDoc::OnSwitchOsnap()
{
    tagQVSNAPINFO info = GetSnapInfo();
    info.bOSnapOn = !info.bOSnapOn;
    SetSnapInfo(info);
    TakeUndoSnapshot();
}

void CQVDoc::OnUpdateSwitchGrid(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetGridInfo().bShowGrid ? 1 : 0); }
void CQVDoc::OnUpdateSwitchGridSnap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetGridInfo().bGridSnap ? 1 : 0); }
void CQVDoc::OnUpdateSwitchAngleSnap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetSnapInfo().bAngleSnap ? 1 : 0); }
void CQVDoc::OnUpdateSwitchOrtho(CCmdUI* pCmdUI) { pCmdUI->SetCheck(IsOrthoMode() ? 1 : 0); }
void CQVDoc::OnUpdateSwitchOsnap(CCmdUI* pCmdUI) { pCmdUI->SetCheck(GetSnapInfo().bOSnapOn ? 1 : 0); }
