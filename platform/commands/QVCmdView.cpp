#include "QVCmdView.h"

IMPLEMENT_DYNCREATE(CQVCmdView, CRichEditCtrl)

BEGIN_MESSAGE_MAP(CQVCmdView, CRichEditCtrl)
END_MESSAGE_MAP()

CQVCmdView::CQVCmdView()
    : m_crPrompt(0), m_crDefault(0), m_pView(nullptr), m_pDocument(nullptr), m_bPrompting(0), m_nTyped(0),
      m_nPromptLine(0), m_bStringMode(0), m_bQuoteMode(0), m_nInputLine(0), m_nInputOffset(0),
      m_nPromptSerial(0), m_bBackKeyDown(0)
{
}
CQVCmdView::~CQVCmdView() {}
void CQVCmdView::SetLastPoint(double x, double y) { m_ptLast = QVPoint2<double>(x, y); }
void CQVCmdView::AddCommandItem(tagQV_CMD_ITEM& item) { m_items.Add(item); }
int CQVCmdView::GetCommandItemCount() const { return m_items.GetSize(); }
void CQVCmdView::ReparseCommand() {}
void CQVCmdView::Prompt(const CString&, char) {}
void CQVCmdView::ClearAll() {}
CString CQVCmdView::GetLastInputString(CString*) { return CString(); }
void CQVCmdView::OnChar(UINT, UINT, UINT) {}
void CQVCmdView::OnKeyDown(UINT, UINT, UINT) {}
void CQVCmdView::OnLButtonDown(UINT, CPoint) {}
void CQVCmdView::GetLastLine(CString& line) { line.Empty(); }
void CQVCmdView::TranslateCommand(CString&) {}
void CQVCmdView::AppendText(const char*, COLORREF) {}
void CQVCmdView::AppendNewLine() {}
BOOL CQVCmdView::DeleteTypedChar() { return FALSE; }
void CQVCmdView::RemoveAllText() {}
void CQVCmdView::ShowCaretAtEnd() {}
void CQVCmdView::EnterLine() {}
void CQVCmdView::SendToView(UINT, WPARAM, LPARAM) {}
