// Document templates (first form).

#include "fw_doctempl.h"

#include "fw_document.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
}
CDocTemplate::~CDocTemplate() {}
void CDocTemplate::LoadTemplate() {}
BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex) const { rString.Empty(); return FALSE; }
void CDocTemplate::AddDocument(CDocument*) {}
void CDocTemplate::RemoveDocument(CDocument*) {}
CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    return noAttempt;
}
CDocument* CDocTemplate::CreateNewDocument() { return nullptr; }
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument*, CFrameWnd*) { return nullptr; }
void CDocTemplate::InitialUpdateFrame(CFrameWnd*, CDocument*, BOOL) {}
BOOL CDocTemplate::SaveAllModified() { return TRUE; }
void CDocTemplate::CloseAllDocuments(BOOL) {}
void CDocTemplate::SetDefaultTitle(CDocument*) {}

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                                     CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(nullptr), m_nUntitledCount(0)
{
}
CMultiDocTemplate::~CMultiDocTemplate() {}
void CMultiDocTemplate::LoadTemplate() {}
POSITION CMultiDocTemplate::GetFirstDocPosition() const { return m_docList.GetHeadPosition(); }
CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const { return (CDocument*)m_docList.GetNext(rPos); }
void CMultiDocTemplate::AddDocument(CDocument*) {}
void CMultiDocTemplate::RemoveDocument(CDocument*) {}
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR, BOOL) { return nullptr; }
void CMultiDocTemplate::SetDefaultTitle(CDocument*) {}
