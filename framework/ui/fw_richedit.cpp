// CRichEditCtrl (first form).

#include "fw_richedit.h"

IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

CRichEditCtrl::CRichEditCtrl() {}
CRichEditCtrl::~CRichEditCtrl() {}
BOOL CRichEditCtrl::Create(DWORD, const RECT&, CWnd*, UINT) { return FALSE; }
BOOL CRichEditCtrl::Create(LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) { return FALSE; }
int CRichEditCtrl::GetLineCount() const { return 1; }
int CRichEditCtrl::LineIndex(int) const { return 0; }
int CRichEditCtrl::LineFromChar(LONG) const { return 0; }
int CRichEditCtrl::LineLength(int) const { return 0; }
int CRichEditCtrl::GetLine(int, LPTSTR, int) const { return 0; }
CString CRichEditCtrl::FwGetLineText(int) const { return CString(); }
int CRichEditCtrl::GetFirstVisibleLine() const { return 0; }
void CRichEditCtrl::LineScroll(int, int) {}
long CRichEditCtrl::GetTextLength() const { return 0; }
void CRichEditCtrl::GetSel(long& s, long& e) const { s = e = 0; }
void CRichEditCtrl::GetSel(CHARRANGE& cr) const { cr.cpMin = cr.cpMax = 0; }
void CRichEditCtrl::SetSel(long, long) {}
void CRichEditCtrl::SetSel(CHARRANGE&) {}
void CRichEditCtrl::ReplaceSel(LPCTSTR, BOOL) {}
CString CRichEditCtrl::GetSelText() const { return CString(); }
void CRichEditCtrl::Clear() {}
void CRichEditCtrl::LimitText(long) {}
long CRichEditCtrl::GetLimitText() const { return 32767; }
void CRichEditCtrl::SetReadOnly(BOOL) {}
BOOL CRichEditCtrl::SetDefaultCharFormat(CHARFORMAT&) { return FALSE; }
BOOL CRichEditCtrl::SetSelectionCharFormat(CHARFORMAT&) { return FALSE; }
BOOL CRichEditCtrl::SetWordCharFormat(CHARFORMAT&) { return FALSE; }
DWORD CRichEditCtrl::GetDefaultCharFormat(CHARFORMAT&) const { return 0; }
DWORD CRichEditCtrl::GetSelectionCharFormat(CHARFORMAT&) const { return 0; }
COLORREF CRichEditCtrl::SetBackgroundColor(BOOL, COLORREF) { return 0; }
COLORREF CRichEditCtrl::FwGetCharColor(long) const { return 0; }
LRESULT CRichEditCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CWnd::DefWindowProc(message, wParam, lParam);
}
