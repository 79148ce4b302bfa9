// The application object's event loop, idle processing, document templates,
// file commands, cursors and icons.

#include "fw_winapp.h"

#include "fw_doctempl.h"
#include "fw_document.h"
#include "fw_wnd.h"

#include <QCoreApplication>

int CWinApp::Run()
{
    if (!QCoreApplication::instance()) return ExitInstance();
    QCoreApplication::exec();
    return ExitInstance();
}

BOOL CWinApp::OnIdle(LONG) { return FALSE; }

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!pTemplate) return;
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}
POSITION CWinApp::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const { return (CDocTemplate*)m_templateList.GetNext(pos); }
int CWinApp::FwGetDocTemplateCount() const { return (int)m_templateList.GetCount(); }
CDocument* CWinApp::OpenDocumentFile(LPCTSTR) { return nullptr; }
BOOL CWinApp::SaveAllModified() { return TRUE; }
void CWinApp::CloseAllDocuments(BOOL) {}
void CWinApp::OnFileNew() {}
void CWinApp::OnFileOpen() {}
void CWinApp::OnAppExit() {}
HCURSOR CWinApp::LoadCursor(UINT nIDResource) const { return AfxLoadCursor(nIDResource); }
HCURSOR CWinApp::LoadCursor(LPCTSTR lpszResourceName) const { return ::LoadCursor(nullptr, lpszResourceName); }
HCURSOR CWinApp::LoadStandardCursor(LPCTSTR lpszCursorName) const { return ::LoadCursor(nullptr, lpszCursorName); }
HICON CWinApp::LoadIcon(UINT nIDResource) const { return AfxLoadIcon(nIDResource); }
HICON CWinApp::LoadStandardIcon(LPCTSTR lpszIconName) const { return ::LoadIcon(nullptr, lpszIconName); }
void CWinApp::DoWaitCursor(int nCode) { AfxDoWaitCursor(nCode); }
