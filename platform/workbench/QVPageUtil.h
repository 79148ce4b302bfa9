#pragma once
// What every property page and dialog of the platform shares: the exchange of
// numbers with the document's precision (DDX_Text_Fix) and the list-mode
// helpers for values that differ between the edited objects.
//
// DDX_Text_Fix for double and float shows "%.*g" with the unit record's
// decimals plus the digits before the point (at most 15, 6 for a float) and
// reads strictly: blanks, sign, digits with an optional point, an optional
// exponent, blanks; the value must be finite (within float range for a
// float), and 0 only when the text starts with the digit 0. It remembers the
// text it showed in each control with the exact value behind it, so a field
// the user never touched reads back bit-identical instead of rounded.
#include "fw_dialog.h"
#include "QVDrwGeneral.h"
#include "VorlaneExport.h"

VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, double& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, float& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, BYTE& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, short& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, int& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, UINT& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, long& value);
// 32 bits in the framework's meaning, as long is: read within 0 to
// 4294967295, and a wider value is shown (and kept) cut to 32 bits.
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, unsigned long& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, CString& value);
VORLANE_API void DDX_Text_Fix(CDataExchange* pDX, int nIDC, LPTSTR value, int nMaxLen);

// The text DDX_Text_Fix shows for a double (bFloat: a float's digits).
VORLANE_API CString QVFormatFix(double value, BOOL bFloat);
// The same with the document's decimals given (-1: no platform document).
VORLANE_API CString QVFormatFixDecimals(double value, BOOL bFloat, int nDecimals);
// The strict reading of a number; FALSE for anything that is no finite
// decimal number (or out of float range when bFloat).
VORLANE_API BOOL QVParseFix(const char* psz, BOOL bFloat, double* pValue);

// List mode (mixed values).
VORLANE_API void SetMultiIntFlag(int& flag, int a, int b);
VORLANE_API void SetMultiDoubleFlag(int& flag, double a, double b);
VORLANE_API void SetWindow_Multi(CWnd* dialog, int flag, UINT id);
VORLANE_API void SetWindow_ComboMulti(CWnd* dialog, int flag, UINT id);
VORLANE_API void SetWindow_Text(CWnd* dialog, UINT id, CString text);
// Empty text, or the text shown and left untouched: flag := 1, value kept.
// Otherwise the text read strictly; a text that is no number shows the
// invalid-number prompt, focuses the control and answers FALSE (value kept).
VORLANE_API BOOL GetWindow_Double(CWnd* dialog, UINT id, int& flag, double& value);
// No selection: flag := 1 and value unchanged; else the selection index.
VORLANE_API BOOL GetWindow_ComboInt(CWnd* dialog, UINT id, int& flag, int& value);
// An integer edit in list mode, read strictly within [lo, hi]; empty: flag.
// Out of range or no number: the framework's prompt, FALSE.
VORLANE_API BOOL GetWindow_Int(CWnd* dialog, UINT id, int& flag, int& value, int lo, int hi);

// A choice combo without a selection writes nothing: the member keeps the
// value it was loaded with (a -1 would reach the object as an option).
VORLANE_API void QVExchangeChoice(CDataExchange* pDX, int nIDC, int& value);
// The framework's range prompt for a length that must be above 0; the
// control id, when the dialog has it, takes the focus.
VORLANE_API void QVPositivePrompt(CWnd* dialog, UINT id);
// The same for a whole number outside [lo, hi].
VORLANE_API void QVIntRangePrompt(CWnd* dialog, UINT id, int lo, int hi);
// After Apply: the active platform document refreshes the edited list (list
// mode) or object, and redraws.
VORLANE_API void QVNotifyPropertyChanged(CQVDrwList* list, CQVDrwGeneral* object, BOOL listMode);
