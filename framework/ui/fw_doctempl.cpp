// Document templates: making documents with their frames and views.

#include "fw_doctempl.h"

#include "fw_document.h"
#include "fw_frame.h"
#include "fw_menu.h"
#include "fw_resource.h"
#include "fw_winapp.h"
#include "fw_wnd.h"

#include <algorithm>
#include <cctype>
#include <string>

// Ties documents, frames and views together from three runtime classes and one resource id.
// Opening creates the document, then its frame with the view, and only then fills the document, so
// the frame's initial update comes last and sees finished data. The base class does the matching,
// saving and closing by walking the documents through GetFirstDocPosition and GetNextDoc, while
// the multi-document template supplies the list behind them. The document's back pointer and its
// list entry are kept in step by AddDocument and RemoveDocument.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}
CDocTemplate::~CDocTemplate() {}

// The string is loaded once and kept. Until it is loaded, GetDocString sees an empty text and
// SetDefaultTitle falls back to its built-in name.
void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty()) AfxLoadString(m_nIDResource, m_strDocStrings);
}

// Fields are separated by newlines and counted from 0. With "A\nB\nC" and index 1 the loop runs
// once, start becomes 2, the next newline is at 3 and the result is "B". A field that exists but
// is empty still answers TRUE, so callers also test IsEmpty.
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    const std::string all = m_strDocStrings.str();
    size_t start = 0;
    for (int i = 0; i < (int)index; i++) {
        const size_t nl = all.find('\n', start);
        if (nl == std::string::npos) {
            rString.Empty();
            return FALSE;
        }
        start = nl + 1;
    }
    const size_t end = all.find('\n', start);
    rString = all.substr(start, end == std::string::npos ? std::string::npos : end - start).c_str();
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    if (pDoc) pDoc->m_pDocTemplate = this;
}
void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    // The back pointer is cleared only if it is this template's, so a document that has since
    // joined another template keeps its link.
    if (pDoc && pDoc->m_pDocTemplate == this) pDoc->m_pDocTemplate = nullptr;
}

// An open document with the same path wins over any extension match. That comparison uses the path
// as given; only the extension test below ignores case.
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    if (!lpszPathName) return noAttempt;
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        if (pDoc->GetPathName() == lpszPathName) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    CString ext;
    if (GetDocString(ext, filterExt) && !ext.IsEmpty()) {
        auto lower = [](std::string s) {
            std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return (char)std::tolower(c); });
            return s;
        };
        const std::string path = lower(lpszPathName);
        std::string e = lower(ext.str());
        // "*.pre" and ".pre" both name the extension; ";" separates several.
        size_t start = 0;
        // The bound includes e.size() so that a trailing ";" leads to one last empty piece, which
        // is skipped. For "*.pre;.txt" the pieces tested are ".pre" and ".txt", each against the
        // end of the lowercased path.
        while (start <= e.size()) {
            size_t semi = e.find(';', start);
            std::string one = e.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
            if (!one.empty() && one[0] == '*') one.erase(0, 1);
            if (!one.empty() && path.size() >= one.size() && path.compare(path.size() - one.size(), one.size(), one) == 0)
                return yesAttemptNative;
            if (semi == std::string::npos) break;
            start = semi + 1;
        }
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (!m_pDocClass) return nullptr;
    CObject* pObj = m_pDocClass->CreateObject();
    // An object of the wrong class casts to null and is deleted; a failed creation takes the same
    // path, where deleting null does nothing.
    CDocument* pDoc = dynamic_cast<CDocument*>(pObj);
    if (!pDoc) {
        delete pObj;
        return nullptr;
    }
    AddDocument(pDoc);
    return pDoc;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    if (!m_pFrameClass) return nullptr;
    // The context lives on this stack frame, so it is valid only while LoadFrame runs. It carries
    // the view class and the document to the window creation code.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;
    CObject* pObj = m_pFrameClass->CreateObject();
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(pObj);
    if (!pFrame) {
        delete pObj;
        return nullptr;
    }
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        // A frame that got a window deleted itself when it was destroyed;
        // one that never got one is lost with the failure (rare, reported).
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    if (pFrame) pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        // Stops at the first document that refuses. Those asked before it have already been
        // through their save.
        if (!pDoc->SaveModified()) return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        pDoc->OnCloseDocument();
        // Closing may have removed the entry that pos refers to, so the walk restarts at the head.
        // The loop ends when the list is empty, which relies on each close taking its document off
        // the list.
        pos = GetFirstDocPosition();  // the list changed
    }
}

void CDocTemplate::SetDefaultTitle(CDocument*) {}

// ---------------------------------------------------------------------------

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(nullptr), m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Documents still open leave the template (they are the frames' to close).
    POSITION pos = m_docList.GetHeadPosition();
    while (pos) {
        CDocument* pDoc = (CDocument*)m_docList.GetNext(pos);
        // The qualified call clears only the back pointer and leaves the list alone while it is
        // being walked; RemoveAll then empties it at once.
        CDocTemplate::RemoveDocument(pDoc);
    }
    m_docList.RemoveAll();
    if (m_hMenuShared) ::DestroyMenu(m_hMenuShared);
    m_hMenuShared = nullptr;
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // Loaded once and shared, owned by the template, which destroys it in its destructor.
    if (!m_hMenuShared) m_hMenuShared = AfxLoadMenu(m_nIDResource);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const { return (CDocument*)m_docList.GetNext(rPos); }

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    // A document is listed at most once; a second entry would outlive RemoveDocument, which takes
    // out a single one.
    if (!pDoc || m_docList.Find(pDoc)) return;
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    if (POSITION pos = m_docList.Find(pDoc)) m_docList.RemoveAt(pos);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDoc = CreateNewDocument();
    if (!pDoc) return nullptr;
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;  // a failed frame must not take the document along
    CFrameWnd* pFrame = CreateNewFrame(pDoc, nullptr);
    // Restored before the steps below, because their failure paths destroy the frame and count on
    // the document going with its last view.
    pDoc->m_bAutoDelete = bAutoDelete;
    if (!pFrame) {
        // Auto-deletion was off while the frame was being made, so a document left without views
        // has to be deleted here.
        if (!pDoc->GetFirstViewPosition()) delete pDoc;
        return nullptr;
    }
    if (!lpszPathName) {
        SetDefaultTitle(pDoc);
        if (!pDoc->OnNewDocument()) {
            pFrame->DestroyWindow();  // the view goes, and the document with it
            return nullptr;
        }
        // Counted only after success, so a failed new document does not use up a number.
        m_nUntitledCount++;
    } else {
        AfxDoWaitCursor(1);
        const BOOL bOpened = pDoc->OnOpenDocument(lpszPathName);
        // Undone before the result is tested, so the wait cursor is balanced on the failure path
        // too.
        AfxDoWaitCursor(-1);
        if (!bOpened) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        // The document takes the path only once it has been read from it.
        pDoc->SetPathName(lpszPathName);
    }
    InitialUpdateFrame(pFrame, pDoc, bMakeVisible);
    return pDoc;
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    if (!pDocument) return;
    CString name;
    if (!GetDocString(name, docName) || name.IsEmpty()) name = "Untitled";
    CString title;
    // The count covers earlier successes, so the first untitled document gets 1: with the fallback
    // name the title is "Untitled1".
    title.Format("%s%u", name.GetString(), m_nUntitledCount + 1);
    pDocument->SetTitle(title);
}
