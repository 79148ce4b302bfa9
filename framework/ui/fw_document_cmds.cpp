// The document's file commands: Save, Save As, Close, and the question a
// modified document asks before it closes.

#include "fw_document.h"

#include "fw_dlgs.h"
#include "fw_doctempl.h"
#include "fw_frame.h"
#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_view.h"
#include "fw_winmsg.h"

#include <string>

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, &CDocument::OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

#ifndef AFX_IDP_ASK_TO_SAVE
#define AFX_IDP_ASK_TO_SAVE 0xF10D
#endif

BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    CString prompt;
    // A document that was never saved has no path yet, so the question names its title.
    CString name = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    // This load only tests whether the resource has the text; AfxFormatString1 then builds the
    // prompt with the name in it.
    if (AfxLoadString(AFX_IDP_ASK_TO_SAVE, prompt) && !prompt.IsEmpty()) {
        AfxFormatString1(prompt, AFX_IDP_ASK_TO_SAVE, name);
    } else {
        prompt = "Save changes to ";
        prompt += name;
        prompt += "?";
    }
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE)) {
    case IDCANCEL: return FALSE;
    // A failed or cancelled save answers FALSE, which keeps the document open.
    case IDYES: return DoFileSave();
    // "No" lands here: the caller may go on and the changes are dropped.
    default: return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString newName = lpszPathName ? lpszPathName : "";
    if (newName.IsEmpty()) {
        // Save As: the name through the file dialog (the modal answerer).
        CString ext, filter;
        if (m_pDocTemplate) {
            m_pDocTemplate->GetDocString(ext, CDocTemplate::filterExt);
            m_pDocTemplate->GetDocString(filter, CDocTemplate::filterName);
        }
        // With the filter name "Text" and the extension "*.txt" or ".txt", e becomes "txt" and f
        // becomes "Text|*.txt||".
        std::string e = ext.str();
        if (!e.empty() && e[0] == '*') e.erase(0, 1);
        if (!e.empty() && e[0] == '.') e.erase(0, 1);
        std::string f;
        if (!filter.IsEmpty() && !ext.IsEmpty()) f = filter.str() + "|*." + e + "||";
        CFileDialog dlg(FALSE, e.empty() ? nullptr : e.c_str(), m_strTitle, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                        f.empty() ? nullptr : f.c_str());
        if (dlg.DoModal() != IDOK) return FALSE;
        newName = dlg.GetPathName();
    }
    // The path changes only after a successful save, so a failed Save As keeps the old name.
    if (!OnSaveDocument(newName)) return FALSE;
    // With bReplace FALSE the file is written as a copy and the document keeps its path and title.
    if (bReplace) SetPathName(newName);
    UpdateFrameCounts();
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty()) return DoSave(nullptr, TRUE);
    return DoSave(m_strPathName, TRUE);
}

void CDocument::UpdateFrameCounts()
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        // SetPathName may have changed the title, which the frames show. A document with views in
        // several frames updates each of them.
        if (CFrameWnd* f = pView->GetParentFrame()) f->OnUpdateFrameTitle(TRUE);
    }
}

void CDocument::OnFileClose()
{
    if (!SaveModified()) return;
    // May delete this document; nothing may follow.
    OnCloseDocument();
}

void CDocument::OnFileSave() { DoFileSave(); }
void CDocument::OnFileSaveAs() { DoSave(nullptr, TRUE); }

CFrameWnd* CDocument::FwGetFirstFrame() const
{
    POSITION pos = GetFirstViewPosition();
    while (pos) {
        CView* pView = GetNextView(pos);
        if (CFrameWnd* f = pView->GetParentFrame()) return f;
    }
    return nullptr;
}
