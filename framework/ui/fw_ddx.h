#pragma once
// Dialog data exchange: CDataExchange, the DDX_ and DDV_ calls.
//
// UpdateData(FALSE) writes the members into the controls (without
// notifications); UpdateData(TRUE) reads them back and validates. A value
// that cannot be read or is out of range shows the framework's prompt
// (strings 61712-61715 of the framework's own table) through the message-box
// sink; Fail then puts the focus back on the control and ends the exchange,
// and UpdateData answers FALSE.
//
// Numbers are read strictly: blanks (space, tab), an optional sign, digits,
// blanks; each integer type within its own range (long is 32 bits here).

#include "fw_file.h"
#include "fw_string.h"
#include "fw_types.h"

#include "fw_export.h"

class CWnd;

#define AFX_IDP_PARSE_INT 61712
#define AFX_IDP_PARSE_REAL 61713
#define AFX_IDP_PARSE_INT_RANGE 61714
#define AFX_IDP_PARSE_REAL_RANGE 61715

// What Fail throws (heap-allocated, as the framework's helpers throw).
class FW_API CUserException : public CException {
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() = default;
};
[[noreturn]] FW_API void AfxThrowUserException();

class FW_API CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with validation
    CWnd* m_pDlgWnd;          // the dialog or page
    // The control being exchanged (for Fail), and whether it is an edit.
    int m_idLastControl;
    BOOL m_bEditLastControl;

    // The control nIDC as the exchange's last control; its handle (NULL
    // when the dialog has no such control).
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focuses the last control (selecting an edit's text) and throws
    // CUserException, which ends the exchange.
    [[noreturn]] void Fail();
};

FW_API void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

FW_API void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
// (DWORD is UINT here.)
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A char buffer of nMaxLen bytes: at most nMaxLen - 1 are stored, never
// cutting a UTF-8 character.
FW_API void DDX_Text(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);

// BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (a three-state box).
FW_API void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio of its group; the value is the index of the
// checked one in the group, -1 for none.
FW_API void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
FW_API void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
// A drop-down list selects the item whose text equals the value (not a
// prefix of it); with none the box shows no selection, and reading it back
// leaves the value as it was. An editable box exchanges its edit text.
FW_API void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);

FW_API void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
FW_API void DDV_MinMaxDouble(CDataExchange* pDX, const double& value, double minVal, double maxVal);

// The strict integer reading of the exchange (blanks, sign, digits, blanks)
// into [lo, hi]; FALSE for anything else.
FW_API BOOL AfxParseStrictInteger(const char* psz, long long lo, long long hi, long long* pValue);
