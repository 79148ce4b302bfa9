/*
 * Moves values between edit controls and property pages, for one object or for a list with mixed
 * values. Loading formats a double or float to the active document's decimals and stores the text
 * with the exact value in one process-wide table. Saving compares the control's text with that
 * entry first and parses it only when they differ, so rounding on screen does not reach the
 * object. In list mode the Multi functions blank a mixed field, and the GetWindow readers turn a
 * blank back into a flag that means do not write.
 */
#include "QVPageUtil.h"

#include "QVDoc.h"
#include "QVGeometry.h"
#include "fw_msgbox.h"
#include "fw_resource.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <tuple>

namespace
{

// What DDX_Text_Fix last showed in a control, and the exact value behind it.
struct Shown
{
    CString text;
    double value;
};
typedef std::tuple<CWnd*, int, HWND> ShownKey;
std::map<ShownKey, Shown>& ShownTable()
{
    // Allocated once and not deleted, so no destructor runs at exit and late callers still find a
    // usable table.
    static std::map<ShownKey, Shown>* table = new std::map<ShownKey, Shown>;
    return *table;
}

// Handles are never reused, so an entry of a destroyed control can never
// match again: a new control's entry first drops those, and the table holds
// the live controls only.
void RememberShown(const ShownKey& key, const Shown& shown)
{
    std::map<ShownKey, Shown>& table = ShownTable();
    auto it = table.find(key);
    if (it != table.end())
    {
        it->second = shown;
        return;
    }
    for (auto i = table.begin(); i != table.end();)
        i = IsWindow(std::get<2>(i->first)) ? std::next(i) : table.erase(i);
    table.emplace(key, shown);
}

// A NULL dialog or an id it lacks gives a NULL handle; IsWindow fails for that, so the next new
// key sweeps such an entry out.
ShownKey KeyOf(CWnd* dialog, int id)
{
    CWnd* ctrl = dialog ? dialog->GetDlgItem(id) : NULL;
    return ShownKey(dialog, id, ctrl ? ctrl->GetSafeHwnd() : NULL);
}

// The exact value when the control still holds the text it was given.
bool Untouched(CWnd* dialog, int id, const CString& text, double* exact)
{
    // The test is on the text, not on whether the user typed. With 2 decimals 2.34567 shows as
    // 2.35, and 2.35 typed over it still reads back as 2.34567.
    auto it = ShownTable().find(KeyOf(dialog, id));
    if (it == ShownTable().end() || !(it->second.text == text))
        return false;
    *exact = it->second.value;
    return true;
}

int DocDecimals(bool* haveDoc)
{
    CDocument* doc = g_GetActiveDocument();
    CQVDoc* qv = doc ? DYNAMIC_DOWNCAST(CQVDoc, doc) : NULL;
    *haveDoc = qv != NULL;
    if (!qv)
        return 0;
    const int d = qv->GetUnitInfo().nDecimals;
    return d < 0 ? 0 : (d > 15 ? 15 : d);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

void InvalidReal(CWnd* dialog, UINT id)
{
    AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL);
    if (CWnd* ctrl = dialog->GetDlgItem(id))
        ctrl->SetFocus();
}

template <class T>
void TextFix(CDataExchange* pDX, int nIDC, T& value, BOOL bFloat)
{
    HWND h = pDX->PrepareEditCtrl(nIDC);
    if (!h)
        return;
    CWnd* ctrl = CWnd::FromHandle(h);
    if (pDX->m_bSaveAndValidate)
    {
        CString text;
        ctrl->GetWindowText(text);
        double v = 0;
        if (Untouched(pDX->m_pDlgWnd, nIDC, text, &v))
        {
            // A float was widened to double when it was stored, so the cast back gives the same
            // bits.
            value = (T)v;
            return;
        }
        if (!QVParseFix(text, bFloat, &v))
        {
            AfxMessageBox(AFX_IDP_PARSE_REAL, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL);
            // Fail throws, so the assignment below is not reached and the member keeps its value.
            pDX->Fail();
        }
        value = (T)v;
    }
    else
    {
        const CString text = QVFormatFix(value, bFloat);
        ctrl->SetWindowText(text);
        RememberShown(KeyOf(pDX->m_pDlgWnd, nIDC), Shown{text, (double)value});
    }
}

} // namespace

CString QVFormatFix(double value, BOOL bFloat)
{
    bool haveDoc = false;
    const int d = DocDecimals(&haveDoc);
    return QVFormatFixDecimals(value, bFloat, haveDoc ? d : -1);
}

// Decimals become significant digits for %g by adding the digits before the point: 1234.5678 with
// 2 decimals has k = 4, so 6 digits give 1234.57. Below 1 k stays 0, so 0.012345 with 2 decimals
// shows as 0.012. A negative nDecimals uses the full limit.
CString QVFormatFixDecimals(double value, BOOL bFloat, int nDecimals)
{
    char buf[64];
    // A non-finite value would never leave the digit count's loop.
    if (!std::isfinite(value))
    {
        std::snprintf(buf, sizeof buf, "%g", value);
        return CString(buf);
    }
    const int cap = bFloat ? 6 : 15;
    const int d = nDecimals > 15 ? 15 : nDecimals;
    int digits = cap;
    if (nDecimals >= 0)
    {
        int k = 0;
        for (double a = std::fabs(value); a >= 1; a *= 0.1)
            ++k;
        digits = d + k;
    }
    // 0 decimals and a value below 1 give 0 digits; one is kept, so 0.4 shows as 0.4.
    if (digits < 1)
        digits = 1;
    if (digits > cap)
        digits = cap;
    std::snprintf(buf, sizeof buf, "%.*g", digits, value);
    return CString(buf);
}

// The form is checked before strtod sees the text, because strtod alone would also take hex, inf
// and nan and would stop quietly at trailing characters. pValue is written only on success.
BOOL QVParseFix(const char* psz, BOOL bFloat, double* pValue)
{
    if (!psz)
        return FALSE;
    const char* p = psz;
    while (IsBlank(*p))
        ++p;
    const char* start = p;
    const char* q = p;
    if (*q == '+' || *q == '-')
        ++q;
    int digits = 0;
    while (*q >= '0' && *q <= '9')
        ++q, ++digits;
    if (*q == '.')
    {
        ++q;
        while (*q >= '0' && *q <= '9')
            ++q, ++digits;
    }
    if (digits == 0)
        return FALSE;
    if (*q == 'e' || *q == 'E')
    {
        ++q;
        if (*q == '+' || *q == '-')
            ++q;
        int e = 0;
        while (*q >= '0' && *q <= '9')
            ++q, ++e;
        if (e == 0)
            return FALSE;
    }
    const char* end = q;
    while (IsBlank(*q))
        ++q;
    if (*q != '\0')
        return FALSE;
    // The whole number, never a cut of it.
    const std::string number(start, end);
    const double v = std::strtod(number.c_str(), NULL);
    if (!std::isfinite(v))
        return FALSE;
    // Refuses -0 and .0, and also a text such as 1e-400, which is too small for a double and comes
    // back as 0.
    if (v == 0 && *start != '0')
        return FALSE;
    if (bFloat && std::fabs(v) > FLT_MAX)
        return FALSE;
    *pValue = v;
    return TRUE;
}

void DDX_Text_Fix(CDataExchange* pDX, int nIDC, double& value) { TextFix(pDX, nIDC, value, FALSE); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, float& value) { TextFix(pDX, nIDC, value, TRUE); }
// The integer overloads bypass the shown table: a whole number's text is exact, so there is no
// rounding to undo.
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, BYTE& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, short& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, int& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, UINT& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, long& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, unsigned long& value)
{
    // Through the 32-bit unsigned exchange, whose range check and prompt it
    // shares; a refused text throws before the member is written.
    UINT v = (UINT)value;
    DDX_Text(pDX, nIDC, v);
    value = v;
}
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, CString& value) { DDX_Text(pDX, nIDC, value); }
void DDX_Text_Fix(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen) { DDX_Text(pDX, nIDC, value, nMaxLen); }

// The flag only goes from 0 to 1, so one call per further object collects the differences; it must
// start at 0, as QVBindPageList leaves it.
void SetMultiIntFlag(int& flag, int a, int b)
{
    if (!flag && a != b)
        flag = 1;
}

void SetMultiDoubleFlag(int& flag, double a, double b)
{
    if (!flag && std::fabs(a - b) > g_zero)
        flag = 1;
}

// The blank left here is what GetWindow_Double and GetWindow_Int later read as a field not to
// write.
void SetWindow_Multi(CWnd* dialog, int flag, UINT id)
{
    if (flag)
        if (CWnd* ctrl = dialog->GetDlgItem(id))
            ctrl->SetWindowText("");
}

void SetWindow_ComboMulti(CWnd* dialog, int flag, UINT id)
{
    if (flag)
        if (CComboBox* combo = (CComboBox*)dialog->GetDlgItem(id))
            combo->SetCurSel(-1);
}

void SetWindow_Text(CWnd* dialog, UINT id, CString text)
{
    if (CWnd* ctrl = dialog->GetDlgItem(id))
        ctrl->SetWindowText(text);
}

// TRUE means the page may go on, not that value was set; the flag tells that. The flag is not
// cleared on success, so the caller passes it as 0, as QVReadPageList does.
BOOL GetWindow_Double(CWnd* dialog, UINT id, int& flag, double& value)
{
    CWnd* ctrl = dialog->GetDlgItem(id);
    if (!ctrl)
    {
        flag = 1;
        return TRUE;
    }
    CString text;
    ctrl->GetWindowText(text);
    double v = 0;
    // Empty or untouched: not written, so an unedited field keeps every
    // object's own exact value.
    if (text.IsEmpty() || Untouched(dialog, id, text, &v))
    {
        flag = 1;
        return TRUE;
    }
    if (!QVParseFix(text, FALSE, &v))
    {
        InvalidReal(dialog, id);
        return FALSE;
    }
    value = v;
    return TRUE;
}

BOOL GetWindow_ComboInt(CWnd* dialog, UINT id, int& flag, int& value)
{
    CComboBox* combo = (CComboBox*)dialog->GetDlgItem(id);
    const int sel = combo ? combo->GetCurSel() : -1;
    if (sel < 0)
        flag = 1;
    else
        value = sel;
    return TRUE;
}

BOOL GetWindow_Int(CWnd* dialog, UINT id, int& flag, int& value, int lo, int hi)
{
    CWnd* ctrl = dialog->GetDlgItem(id);
    CString text;
    if (ctrl)
        ctrl->GetWindowText(text);
    // A missing control leaves the text empty and returns through the flag, so ctrl is valid
    // further down.
    if (text.IsEmpty())
    {
        flag = 1;
        return TRUE;
    }
    long long v = 0;
    // Parsed against the whole 32-bit range first, so the field's own limits get their own prompt:
    // with lo 1 and hi 10, abc gets the integer prompt and 50 the range prompt.
    if (!AfxParseStrictInteger(text, INT32_MIN, INT32_MAX, &v))
    {
        AfxMessageBox(AFX_IDP_PARSE_INT, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT);
        ctrl->SetFocus();
        return FALSE;
    }
    if (v < lo || v > hi)
    {
        QVIntRangePrompt(dialog, id, lo, hi);
        return FALSE;
    }
    value = (int)v;
    return TRUE;
}

void QVExchangeChoice(CDataExchange* pDX, int nIDC, int& value)
{
    int index = value;
    DDX_CBIndex(pDX, nIDC, index);
    if (pDX->m_bSaveAndValidate && index >= 0)
        value = index;
}

void QVPositivePrompt(CWnd* dialog, UINT id)
{
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_REAL_RANGE, "0", "1e+308");
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_REAL_RANGE);
    if (CWnd* ctrl = dialog ? dialog->GetDlgItem(id) : NULL)
        ctrl->SetFocus();
}

void QVIntRangePrompt(CWnd* dialog, UINT id, int lo, int hi)
{
    char a[16], b[16];
    std::snprintf(a, sizeof a, "%d", lo);
    std::snprintf(b, sizeof b, "%d", hi);
    CString prompt;
    AfxFormatString2(prompt, AFX_IDP_PARSE_INT_RANGE, a, b);
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, AFX_IDP_PARSE_INT_RANGE);
    if (CWnd* ctrl = dialog ? dialog->GetDlgItem(id) : NULL)
        ctrl->SetFocus();
}

// Does nothing when the active document is not a CQVDoc, or in single mode without an object.
void QVNotifyPropertyChanged(CQVDrwList* list, CQVDrwGeneral* object, BOOL listMode)
{
    CDocument* doc = g_GetActiveDocument();
    if (CQVDoc* qv = doc ? DYNAMIC_DOWNCAST(CQVDoc, doc) : NULL)
    {
        if (listMode)
            qv->OnPropertyChanged(list, 1);
        else if (object)
            qv->OnPropertyChanged(object, 1);
    }
}
