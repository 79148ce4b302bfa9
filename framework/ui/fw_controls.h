#pragma once
// The standard controls: CStatic, CButton, CEdit, CListBox, CComboBox.
//
// A control is a CWnd over the Qt widget of a dialog template (or one it
// makes in Create). The dialog attaches one to every control of its
// template that carries a ctrlId, so GetDlgItem answers an object of the
// control's class; DDX_Control (SubclassDlgItem) puts a member object of the
// dialog in its place. The control's widget belongs to its form.
//
// Notifications reach the parent as WM_COMMAND (MAKEWPARAM(id, code), the
// control's handle) and come from the user only: what code sets through
// these classes or the dialog's calls notifies nobody, so handlers do not
// re-enter themselves after their own exchange.
//
//   button click          BN_CLICKED
//   edit typed            EN_CHANGE            focus lost  EN_KILLFOCUS
//   combo chosen          CBN_SELCHANGE        typed       CBN_EDITCHANGE
//   list box chosen       LBN_SELCHANGE        double click LBN_DBLCLK

#include "fw_wnd.h"

#include "fw_export.h"

class CDC;

#ifndef BN_CLICKED
#define BN_CLICKED 0
#define BN_DOUBLECLICKED 5
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#endif

// The message-map entries of the notifications.
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)

#ifndef BST_UNCHECKED
#define BST_UNCHECKED 0
#define BST_CHECKED 1
#define BST_INDETERMINATE 2
#endif

#ifndef CB_ERR
#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)
#define LB_OKAY 0
#define LB_ERR (-1)
#define LB_ERRSPACE (-2)
#endif

// Owner-draw records (Win32's).
#ifndef ODT_MENU
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_COMBOBOXEDIT 0x1000
#endif
#ifndef CBS_OWNERDRAWFIXED
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_HASSTRINGS 0x0200L
#endif

struct MEASUREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    UINT itemWidth;
    UINT itemHeight;
    ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

struct DRAWITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;       // (UINT)-1 for an empty closed box
    UINT itemAction;
    UINT itemState;
    HWND hwndItem;
    HDC hDC;
    RECT rcItem;       // in the control's client coordinates
    ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    DWORD dwLocaleId;
};
typedef COMPAREITEMSTRUCT* LPCOMPAREITEMSTRUCT;

// ---------------------------------------------------------------------------

class FW_API CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    CStatic();
    BOOL Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
};

class FW_API CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    CButton();
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (three-state boxes).
    int GetCheck() const;
    void SetCheck(int nCheck);
};

class FW_API CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    CEdit();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    void GetSel(int& nStartChar, int& nEndChar) const;
    void ReplaceSel(LPCTSTR lpszNewText, BOOL bCanUndo = FALSE);
    void SetLimitText(UINT nMax);
    void LimitText(int nChars = 0) { SetLimitText((UINT)nChars); }
    BOOL SetReadOnly(BOOL bReadOnly = TRUE);
};

class FW_API CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    CListBox();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int AddString(LPCTSTR lpszItem);
    int InsertString(int nIndex, LPCTSTR lpszItem);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCurSel() const;
    int SetCurSel(int nSelect);
    int GetText(int nIndex, CString& rString) const;
    int GetTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;
};

class FW_API CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    CComboBox();
    ~CComboBox() override;
    // dwStyle: CBS_DROPDOWN (editable) or CBS_DROPDOWNLIST, with
    // CBS_OWNERDRAWFIXED for an owner-drawn box.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const;
    int AddString(LPCTSTR lpszString);
    int InsertString(int nIndex, LPCTSTR lpszString);
    int DeleteString(UINT nIndex);
    void ResetContent();
    int GetCurSel() const;
    int SetCurSel(int nSelect);   // -1 clears; CB_ERR for an index out of range
    int GetLBText(int nIndex, LPTSTR lpszText) const;
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const;
    DWORD_PTR GetItemData(int nIndex) const;
    int SetItemData(int nIndex, DWORD_PTR dwItemData);
    void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
    int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
    int FindString(int nStartAfter, LPCTSTR lpszString) const;       // prefix, case-insensitive
    int FindStringExact(int nIndexStart, LPCTSTR lpszFind) const;    // whole text, case-insensitive
    int SelectString(int nStartAfter, LPCTSTR lpszString);
    BOOL GetDroppedState() const;
    void ShowDropDown(BOOL bShowIt = TRUE);
    int SetItemHeight(int nIndex, UINT cyItemHeight);
    int GetItemHeight(int nIndex) const;
    int SetDroppedWidth(UINT nWidth);
    void LimitText(int nMaxChars);

    // Owner draw (CBS_OWNERDRAWFIXED, or the template's "ownerDraw"): the
    // list and the closed box paint every item through DrawItem, each with
    // a DC on the item's rectangle in the control's client coordinates.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    void SetOwnerDraw(BOOL bOwnerDraw = TRUE);
    BOOL IsOwnerDraw() const;
};

// ---------------------------------------------------------------------------
// The layer's steps on controls

// Attaches pWnd to a control widget (a QWidget*) of pParent's form, with the
// control's notifications and text. FALSE when pWnd already has a window.
FW_API BOOL AfxAttachControl(CWnd* pWnd, void* pWidget, CWnd* pParent, int nID);
// Makes the control of class by the widget's kind (CEdit for an edit ...).
FW_API CWnd* AfxNewControlFor(void* pWidget);

// What a user does with a dialog's control, for tests and scripted modal
// steps: each acts through the widget, so the notifications fire as they
// would for the user. FALSE when pParent has no such control, or it is
// disabled or hidden.
FW_API BOOL AfxUserSetText(CWnd* pParent, int nID, const char* pszText);
FW_API BOOL AfxUserClick(CWnd* pParent, int nID);
FW_API BOOL AfxUserSelect(CWnd* pParent, int nID, int nIndex);  // combo or list box entry, a sheet's tab
FW_API BOOL AfxUserSetCheck(CWnd* pParent, int nID, int nCheck);  // a check box to a state (by clicks)
