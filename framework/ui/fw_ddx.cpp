// Dialog data exchange over the control objects of a dialog or page.

#include "fw_ddx.h"

#include "fw_controls.h"
#include "fw_dialog.h"
#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>

#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

// Carries values between a dialog's controls and its members, in the direction set by
// m_bSaveAndValidate. The text, check, radio and combo calls first record their control in the
// CDataExchange, then read or write it; when the control is missing the value stays untouched. A
// DDV_ call must directly follow the DDX_ call of its value, because Fail returns the focus to the
// last control recorded. Fail throws, so values read earlier in the pass keep their new contents
// and later ones are not reached.
IMPLEMENT_DYNAMIC(CUserException, CException)

void AfxThrowUserException() { throw new CUserException; }

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd), m_idLastControl(0), m_bEditLastControl(FALSE)
{
}

// Records nIDC before looking it up, so even a missing control replaces the previous one as the
// target of Fail.
HWND CDataExchange::PrepareCtrl(int nIDC)
{
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    CWnd* p = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(nIDC) : nullptr;
    if (!p) {
        // A template without the control the code exchanges: a fault of the
        // template, reported and skipped rather than read from nowhere.
        std::fprintf(stderr, "data exchange: no control %d in the dialog\n", nIDC);
        return nullptr;
    }
    return p->m_hWnd;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    // Must come after PrepareCtrl, which resets the flag to FALSE.
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // With no control to return to, the exchange still ends by the throw below.
    if (CWnd* p = m_pDlgWnd ? m_pDlgWnd->GetDlgItem(m_idLastControl) : nullptr) {
        p->SetFocus();
        if (m_bEditLastControl)
            if (auto* e = qobject_cast<QLineEdit*>(FwWidgetOf(p))) e->selectAll();
    }
    AfxThrowUserException();
}

// Leaves *pValue alone on failure, and pValue may be null when only the check is wanted. " -12 "
// gives -12; an empty text, "+-5" and "12a" are refused.
BOOL AfxParseStrictInteger(const char* psz, long long lo, long long hi, long long* pValue)
{
    if (!psz) return FALSE;
    const char* p = psz;
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    // Takes one sign at most; a second one then fails the digit test.
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    if (*p < '0' || *p > '9') return FALSE;
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + (unsigned)(*p++ - '0');
        if (v > (unsigned long long)LLONG_MAX) return FALSE;
    }
    while (*p == ' ' || *p == '\t') ++p;
    // Text left after the trailing blanks refuses the whole input, so "1 2" is not read as 1.
    if (*p) return FALSE;
    const long long s = neg ? -(long long)v : (long long)v;
    if (s < lo || s > hi) return FALSE;
    if (pValue) *pValue = s;
    return TRUE;
}

namespace {

CWnd* Ctrl(CDataExchange* pDX, int nIDC, bool edit)
{
    HWND h = edit ? pDX->PrepareEditCtrl(nIDC) : pDX->PrepareCtrl(nIDC);
    return h ? CWnd::FromHandle(h) : nullptr;
}

// One integer field: shown with fmt, read strictly within [lo, hi].
template <class T>
void TextInt(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi)
{
    // Prepared as an edit, so that Fail also selects the rejected text.
    CWnd* p = Ctrl(pDX, nIDC, true);
    if (!p) return;
    if (pDX->m_bSaveAndValidate) {
        CString s;
        p->GetWindowText(s);
        long long v = 0;
        if (!AfxParseStrictInteger(s, lo, hi, &v)) {
            AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT);
            // Does not return, so value keeps its old contents when the text is refused.
            pDX->Fail();
        }
        // The parser has already held v to [lo, hi], which the callers choose to fit T, so the
        // cast loses nothing.
        value = (T)v;
    } else {
        // The longest long long takes 20 characters with its sign, plus the terminator.
        char buf[32];
        std::snprintf(buf, sizeof buf, "%lld", (long long)value);
        p->SetWindowText(buf);
    }
}

}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // The exchange runs on every UpdateData, but only the first pass has anything to attach.
    if (rControl.m_hWnd) return;
    auto* pDlg = dynamic_cast<CDialog*>(pDX->m_pDlgWnd);
    if (!pDlg || !pDlg->AttachControl((UINT)nIDC, rControl)) {
        std::fprintf(stderr, "data exchange: control %d cannot be attached\n", nIDC);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) { TextInt(pDX, nIDC, value, 0, 255); }
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextInt(pDX, nIDC, value, SHRT_MIN, SHRT_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextInt(pDX, nIDC, value, INT32_MIN, INT32_MAX); }
// The bounds travel as long long, so UINT32_MAX stays positive and "-1" is refused instead of
// wrapping round.
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) { TextInt(pDX, nIDC, value, 0, UINT32_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, long& value)
{
    // long is 32 bits in the stored records and the framework's meaning.
    if (!pDX->m_bSaveAndValidate && (value < INT32_MIN || value > INT32_MAX)) value = (long)(int)value;
    TextInt(pDX, nIDC, value, INT32_MIN, INT32_MAX);
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* p = Ctrl(pDX, nIDC, true);
    if (!p) return;
    if (pDX->m_bSaveAndValidate) p->GetWindowText(value);
    else p->SetWindowText(value);
}

void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen)
{
    CWnd* p = Ctrl(pDX, nIDC, true);
    if (!p || !value || nMaxLen <= 0) return;
    if (pDX->m_bSaveAndValidate) {
        CString s;
        p->GetWindowText(s);
        size_t n = (size_t)s.GetLength();
        // Room is kept for the terminator, then the cut moves back off UTF-8 continuation bytes.
        // With nMaxLen 4 and the bytes 61 62 C3 A9, n starts at 3, finds A9 there, drops to 2 and
        // stores "ab".
        if (n > (size_t)nMaxLen - 1) {
            n = (size_t)nMaxLen - 1;
            while (n > 0 && ((unsigned char)s.GetString()[n] & 0xC0) == 0x80) --n;
        }
        std::memcpy(value, s.GetString(), n);
        value[n] = 0;
    } else {
        p->SetWindowText(value);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value)
{
    auto* b = dynamic_cast<CButton*>(Ctrl(pDX, nIDC, false));
    if (!b) return;
    // Any nonzero value other than BST_INDETERMINATE shows as checked, so a 5 reads back as 1.
    if (pDX->m_bSaveAndValidate) value = b->GetCheck();
    else b->SetCheck(value == BST_INDETERMINATE ? BST_INDETERMINATE : (value ? BST_CHECKED : BST_UNCHECKED));
}

void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    CWnd* p = Ctrl(pDX, nIDC, false);
    auto* first = p ? qobject_cast<QAbstractButton*>(FwWidgetOf(p)) : nullptr;
    if (!first) return;
    QButtonGroup* g = first->group();
    // A radio outside any group is treated as a group of one, with index 0 or -1.
    QList<QAbstractButton*> buttons = g ? g->buttons() : QList<QAbstractButton*>{first};
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < buttons.size(); i++)
            if (buttons[i]->isChecked()) value = i;
    } else {
        const bool excl = g && g->exclusive();
        // An exclusive group will not let its checked button be cleared, so exclusivity is lifted
        // while the states are set. Without this a value of -1 could not clear the group.
        if (excl) g->setExclusive(false);
        for (int i = 0; i < buttons.size(); i++) {
            // Keeps the change from being signalled, as an exchange must not notify the dialog.
            const QSignalBlocker block(buttons[i]);
            buttons[i]->setChecked(i == value);
        }
        if (excl) g->setExclusive(true);
    }
}

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index)
{
    auto* c = dynamic_cast<CComboBox*>(Ctrl(pDX, nIDC, false));
    if (!c) return;
    if (pDX->m_bSaveAndValidate) index = c->GetCurSel();
    else c->SetCurSel(index);
}

void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value)
{
    CWnd* p = Ctrl(pDX, nIDC, false);
    auto* c = dynamic_cast<CComboBox*>(p);
    auto* qc = p ? qobject_cast<QComboBox*>(FwWidgetOf(p)) : nullptr;
    if (!c || !qc) return;
    if (qc->isEditable()) {
        pDX->m_bEditLastControl = TRUE;
        if (pDX->m_bSaveAndValidate) p->GetWindowText(value);
        else p->SetWindowText(value);
        return;
    }
    if (pDX->m_bSaveAndValidate) {
        const int i = c->GetCurSel();
        if (i >= 0) c->GetLBText(i, value);
        return;
    }
    // The whole text: a stored "Arial" must not select "Arial Black".
    int found = -1;
    // The first pass compares the text exactly, so a list holding both "ARIAL" and "Arial" selects
    // the right one.
    for (int i = 0; i < c->GetCount() && found < 0; i++) {
        CString t;
        c->GetLBText(i, t);
        if (t == value) found = i;
    }
    // Only without an exact match is a difference in case accepted. If this fails too, found is -1
    // and SetCurSel clears the selection.
    if (found < 0) found = c->FindStringExact(-1, value);
    c->SetCurSel(found);
}

namespace {
// fmt must suit T, since both limits are printed with it before they go into the prompt. Ends in
// Fail, so it does not return to the caller.
template <class T>
void RangeFail(CDataExchange* pDX, UINT nIDPrompt, const char* fmt, T lo, T hi)
{
    char a[64], b[64];
    std::snprintf(a, sizeof a, fmt, lo);
    std::snprintf(b, sizeof b, fmt, hi);
    CString prompt;
    AfxFormatString2(prompt, nIDPrompt, a, b);
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, nIDPrompt);
    pDX->Fail();
}
}  // namespace

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    // Values written to the controls are not checked; both limits count as valid when reading
    // back.
    if (!pDX->m_bSaveAndValidate) return;
    if (value < minVal || value > maxVal) RangeFail(pDX, AFX_IDP_PARSE_INT_RANGE, "%d", minVal, maxVal);
}

void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal)
{
    if (!pDX->m_bSaveAndValidate) return;
    // A NaN is in no range.
    if (!(value >= minVal && value <= maxVal)) RangeFail(pDX, AFX_IDP_PARSE_REAL_RANGE, "%.15g", minVal, maxVal);
}
