/*
 * Holds a document's title, path, modified flag and view list, and carries out new, open, save and
 * close. Loading and saving pass lambdas to helpers, which hand back an archive for the virtual
 * Serialize. Views join and leave through AddView and RemoveView; each change ends in
 * OnChangedViewList, which closes an auto-delete document whose list is empty. Closing works from
 * the other end: it destroys frames until no view is left, and may then delete the object. A
 * caller must therefore not touch the document after RemoveView or OnCloseDocument unless it knows
 * that the document stays.
 */
#include "fw_document.h"

#include "fw_doctempl.h"
#include "fw_frame.h"
#include "fw_view.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fw_docfile.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

namespace
{
// One route for the whole program; until SetViewUpdateRoute installs it, UpdateAllViews returns
// without calling a view.
CDocument::ViewUpdateRoute g_pfnViewUpdate = nullptr;

// The framework's default prompts; a string of the same id on the resource
// chain replaces them.
CString DefaultPrompt(UINT nID)
{
    CString text;
    if (AfxLoadString(nID, text) && !text.IsEmpty())
        return text;
    switch (nID)
    {
    case AFX_IDP_INVALID_FILENAME:
        return "The file name is not valid.";
    case AFX_IDP_FAILED_TO_OPEN_DOC:
        return "The document could not be opened.";
    case AFX_IDP_FAILED_TO_SAVE_DOC:
        return "The document could not be saved.";
    default:
        return "The operation on the document failed.";
    }
}

} // namespace

CDocument::CDocument()
    : m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_pDocTemplate(nullptr), m_bModified(FALSE)
{
}

CDocument::~CDocument()
{
    // Views outlive their document only by mistake; forget them.
    m_viewList.RemoveAll();
    // The template is called through a plain pointer, so it has to outlive its documents. The
    // derived part of the document is already gone here.
    if (m_pDocTemplate)
        m_pDocTemplate->RemoveDocument(this);
}

// ---------------------------------------------------------------- attributes

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL)
{
    m_strPathName = lpszPathName;
    std::string path = m_strPathName.str();
    // "docs/plan.txt" gives the title "plan.txt"; a path without a slash becomes the title as a
    // whole.
    const size_t slash = path.find_last_of('/');
    SetTitle(slash == std::string::npos ? path.c_str() : path.c_str() + slash + 1);
}

BOOL CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(BOOL bModified)
{
    m_bModified = bModified ? TRUE : FALSE;
}

// ---------------------------------------------------------------- views

void CDocument::AddView(CView* pView)
{
    // Keeps a view on the list at most once, so the single RemoveAt in RemoveView is enough.
    if (!pView || m_viewList.Find(pView))
        return;
    m_viewList.AddTail(pView);
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (!pos)
        return;
    m_viewList.RemoveAt(pos);
    // May delete this document, so it has to stay the last statement.
    OnChangedViewList();
}

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    if (!rPosition)
        return nullptr;
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    if (!g_pfnViewUpdate)
        return;
    POSITION pos = GetFirstViewPosition();
    while (pos)
    {
        CView* pView = GetNextView(pos);
        if (pView != pSender)
            g_pfnViewUpdate(pView, pSender, lHint, pHint);
    }
}

void CDocument::SetViewUpdateRoute(ViewUpdateRoute pfn)
{
    g_pfnViewUpdate = pfn;
}

void CDocument::OnChangedViewList()
{
    // The last view gone closes an auto-delete document.
    if (m_viewList.IsEmpty() && m_bAutoDelete)
        OnCloseDocument();
}

// ---------------------------------------------------------------- overridables

void CDocument::DeleteContents()
{
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    // Cleared last, so a DeleteContents override that marks the document modified still leaves a
    // clean new one.
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    const FwLoadResult result = FwLoadThroughFile(
        this, lpszPathName,
        [this](CArchive& ar) {
            DeleteContents();
            SetModifiedFlag(); // dirty while the contents are half there
            // An empty file skips Serialize and opens as an empty document.
            if (ar.GetFile()->GetLength() != 0)
                Serialize(ar);
        },
        [this] { DeleteContents(); });
    if (result == FW_LOAD_NOT_OPENED)
        return FALSE;
    // Reached after a failed load too; only a file that was not opened leaves the flag alone.
    SetModifiedFlag(FALSE);
    return result == FW_LOAD_DONE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // On failure the flag stays set, so SaveModified asks again later.
    if (!FwSaveThroughReplacingFile(this, lpszPathName, [this](CArchive& ar) { Serialize(ar); }))
        return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames showing the document close first (their views leave the
    // list as they go); then the contents go, and an auto-delete document
    // goes with them.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE; // no second close while views leave
    while (!m_viewList.IsEmpty())
    {
        // Takes the head anew each time, because destroying one frame can remove several views.
        CView* pView = (CView*)m_viewList.GetHead();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
        {
            pView->DestroyWindow();
        }
        // Compares the pointer without following it, since the view may be deleted by now. Taking
        // it off here shortens the list on each pass, so the loop ends.
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            m_viewList.RemoveHead();  // a view without a window
    }
    DeleteContents();
    m_bAutoDelete = bAutoDelete;
    if (bAutoDelete)
        delete this;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL, UINT nIDPDefault)
{
    // The prompt comes first; the path and the exception's text follow on lines of their own when
    // there are any.
    CString text = DefaultPrompt(nIDPDefault);
    if (lpszPathName && *lpszPathName)
    {
        text += "\n";
        text += lpszPathName;
    }
    if (e)
    {
        char detail[512] = "";
        if (e->GetErrorMessage(detail, sizeof detail) && detail[0])
        {
            text += "\n";
            text += detail;
        }
    }
    AfxMessageBox(text, MB_ICONEXCLAMATION, nIDPDefault);
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    // The caller owns the returned file and gives it back through ReleaseFile, which deletes it.
    CFile* pFile = new CFile;
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
    {
        delete pFile;
        return nullptr;
    }
    return pFile;
}

void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (!pFile)
        return;
    if (bAbort)
    {
        pFile->Abort();
        delete pFile;
        return;
    }
    try
    {
        pFile->Close();
    }
    catch (CException*)
    {
        delete pFile;
        // A failing Close still frees the object, and the caller learns that the data may not have
        // been written.
        throw;
    }
    delete pFile;
}

BOOL CDocument::CanCloseFrame(CFrameWnd*)
{
    return TRUE;
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

void CDocument::OnIdle()
{
}
