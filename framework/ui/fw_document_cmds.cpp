// The document's file commands: Save, Save As, Close, and the question a
// modified document asks before it closes.

#include "fw_document.h"

#include "fw_winmsg.h"

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

BOOL CDocument::SaveModified() { return TRUE; }
BOOL CDocument::DoSave(LPCTSTR, BOOL) { return FALSE; }
BOOL CDocument::DoFileSave() { return FALSE; }
void CDocument::UpdateFrameCounts() {}
void CDocument::OnFileClose() {}
void CDocument::OnFileSave() {}
void CDocument::OnFileSaveAs() {}
CFrameWnd* CDocument::FwGetFirstFrame() const { return nullptr; }
