#pragma once
// The common controls: CImageList, CSpinButtonCtrl, CListCtrl (report
// mode), CTreeCtrl and CComboBoxEx, with their WM_NOTIFY notifications.
//
// Templates name them by class: "CSpinButtonCtrl" (an up-down control),
// "CListCtrl" (a report list view; dynamic properties ownerDraw, editLabels,
// showSelAlways), "CTreeCtrl" (or QTreeWidget) and "CComboBoxEx".
//
//   spin arrow pressed     UDN_DELTAPOS (NMUPDOWN; the up arrow gives
//                          iDelta -1; a non-zero result refuses the step)
//   list click             NM_CLICK, NM_DBLCLK, NM_RCLICK
//   list label edited      LVN_BEGINLABELEDIT, LVN_ENDLABELEDIT (NMLVDISPINFO,
//                          pszText NULL when cancelled; TRUE accepts)
//   list owner-drawn row   WM_DRAWITEM to the parent (ODT_LISTVIEW, the row's
//                          bounds in the control's client coordinates)
//   tree selection         TVN_SELCHANGING, TVN_SELCHANGED (NMTREEVIEW)
//   tree expand/collapse   TVN_ITEMEXPANDING (TRUE refuses), TVN_ITEMEXPANDED
//   tree label edited      TVN_BEGINLABELEDIT, TVN_ENDLABELEDIT (NMTVDISPINFO)
//   tree clicks            NM_CLICK, NM_DBLCLK, NM_RCLICK
// As for the standard controls, only the user's actions notify.

#include "fw_controls.h"
#include "fw_gdi.h"

#include "fw_export.h"

struct FwImageListData;  // private to the layer

#ifndef ILC_COLOR
#define ILC_MASK 0x0001
#define ILC_COLOR 0x0000
#define ILC_COLOR4 0x0004
#define ILC_COLOR8 0x0008
#define ILC_COLOR24 0x0018
#define ILC_COLOR32 0x0020
#define ILD_NORMAL 0x0000
#define ILD_TRANSPARENT 0x0001
#endif

class FW_API CImageList {
public:
    CImageList();
    ~CImageList();
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of a bitmap resource, cx pixels wide each; pixels of the
    // mask colour are transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL DeleteImageList();
    // Appends the images of a bitmap resource (cut at the list's width).
    int AddBitmap(UINT nBitmapID, COLORREF crMask);
    int Add(HICON hIcon);
    int GetImageCount() const;
    CSize GetImageSize() const;
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    HANDLE GetSafeHandle() const { return m_hImageList; }
    HANDLE m_hImageList;

    FwImageListData* FwData() const { return m_pData; }

private:
    FwImageListData* m_pData;
};

// ---------------------------------------------------------------------------
// Notifications

#ifndef NM_CLICK
#define NM_FIRST 0U
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define UDN_FIRST (0U - 721)
#define UDN_DELTAPOS (UDN_FIRST - 1)
#define LVN_FIRST (0U - 100)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_BEGINLABELEDIT (LVN_FIRST - 5)
#define LVN_ENDLABELEDIT (LVN_FIRST - 6)
#define TVN_FIRST (0U - 400)
#define TVN_SELCHANGING (TVN_FIRST - 1)
#define TVN_SELCHANGED (TVN_FIRST - 2)
#define TVN_ITEMEXPANDING (TVN_FIRST - 5)
#define TVN_ITEMEXPANDED (TVN_FIRST - 6)
#define TVN_BEGINLABELEDIT (TVN_FIRST - 10)
#define TVN_ENDLABELEDIT (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_BEGINDRAG (TVN_FIRST - 7)
#endif

struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;

// ---------------------------------------------------------------------------
// Spin

#ifndef UD_MAXVAL
#define UD_MAXVAL 0x7fff
#define UD_MINVAL (-UD_MAXVAL)
#endif

class FW_API CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    CSpinButtonCtrl();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // Windows' default range is 100 (lower) to 0 (upper).
    void SetRange(short nLower, short nUpper) { SetRange32(nLower, nUpper); }
    void SetRange32(int nLower, int nUpper);
    void GetRange32(int& nLower, int& nUpper) const;
    int SetPos(int nPos) { return SetPos32(nPos); }
    int GetPos() const { return GetPos32(); }
    int SetPos32(int nPos);
    int GetPos32(BOOL* lpbError = nullptr) const;
    CWnd* SetBuddy(CWnd* pWndBuddy);
    CWnd* GetBuddy() const;
    // The user's press of an arrow: UDN_DELTAPOS, then (unless refused) the
    // position moves by the delta within the range.
    void FwPress(BOOL bUp);

private:
    int m_nLower, m_nUpper, m_nPos;
    CWnd* m_pBuddy;
};

// A user's press on a spin of the dialog (FALSE when there is none there).
FW_API BOOL AfxUserSpin(CWnd* pParent, int nID, BOOL bUp);

// ---------------------------------------------------------------------------
// List view (report mode)

#ifndef LVCFMT_LEFT
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | 0x0008)
#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVS_REPORT 0x0001
#define LVS_SHOWSELALWAYS 0x0008
#define LVS_EDITLABELS 0x0200
#define LVS_OWNERDRAWFIXED 0x0400
#endif

struct LVITEM {
    UINT mask;
    int iItem;
    int iSubItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    LPARAM lParam;
};
struct NMLVDISPINFO {
    NMHDR hdr;
    LVITEM item;
};
struct LVHITTESTINFO {
    POINT pt;
    UINT flags;
    int iItem;
    int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

class FW_API CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    CListCtrl();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    int InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol);
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int cx);
    int GetColumnCount() const;

    int GetItemCount() const;
    int InsertItem(int nItem, LPCTSTR lpszItem, int nImage = -1);
    BOOL DeleteItem(int nItem);
    BOOL DeleteAllItems();
    BOOL SetItemText(int nItem, int nSubItem, LPCTSTR lpszText);
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    DWORD_PTR GetItemData(int nItem) const;
    // LVIS_SELECTED and LVIS_FOCUSED.
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    UINT GetItemState(int nItem, UINT nMask) const;
    int GetNextItem(int nItem, int nFlags) const;
    int GetSelectedCount() const;
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
    BOOL RedrawItems(int nFirst, int nLast);
    BOOL Update(int nItem) { return RedrawItems(nItem, nItem); }
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    int SubItemHitTest(LPLVHITTESTINFO pInfo) const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(int nImageListType) const;
    BOOL EnsureVisible(int nItem, BOOL bPartialOK);
    // Starts editing the label of column 0; the end sends LVN_ENDLABELEDIT.
    CEdit* EditLabel(int nItem);
    CEdit* GetEditControl() const;
    void SetOwnerDraw(BOOL bOwnerDraw);
    void SetExtendedStyle(DWORD) {}

private:
    CImageList* m_pImages;
};

// ---------------------------------------------------------------------------
// Tree view

typedef struct _TREEITEM* HTREEITEM;
#ifndef TVI_ROOT
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_CARET 0x0009
#define TVIS_SELECTED 0x0002
#define TVIS_EXPANDED 0x0020
#define TVIS_BOLD 0x0010
#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
#define TVE_TOGGLE 0x0003
#define TVSIL_NORMAL 0
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | 0x0040)
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMRIGHT 0x0020
#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002
#define TVS_HASBUTTONS 0x0001
#define TVS_HASLINES 0x0002
#define TVS_LINESATROOT 0x0004
#define TVS_EDITLABELS 0x0008
#define TVS_SHOWSELALWAYS 0x0020
#endif

struct TVITEM {
    UINT mask;
    HTREEITEM hItem;
    UINT state;
    UINT stateMask;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int cChildren;
    LPARAM lParam;
};
struct NMTREEVIEW {
    NMHDR hdr;
    UINT action;
    TVITEM itemOld;
    TVITEM itemNew;
    POINT ptDrag;
};
typedef NMTREEVIEW* LPNMTREEVIEW;
struct NMTVDISPINFO {
    NMHDR hdr;
    TVITEM item;
};
typedef NMTVDISPINFO* LPNMTVDISPINFO;
struct NMTVKEYDOWN {
    NMHDR hdr;
    WORD wVKey;
    UINT flags;
};
typedef NMTVKEYDOWN* LPNMTVKEYDOWN;

class FW_API CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    CTreeCtrl();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    HTREEITEM InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                         HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPCTSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    BOOL DeleteItem(HTREEITEM hItem);
    BOOL DeleteAllItems();
    UINT GetCount() const;
    HTREEITEM GetRootItem() const;
    HTREEITEM GetChildItem(HTREEITEM hItem) const;
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const;
    HTREEITEM GetParentItem(HTREEITEM hItem) const;
    HTREEITEM GetFirstVisibleItem() const;
    HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const;
    HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const;
    HTREEITEM GetSelectedItem() const;
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    CString GetItemText(HTREEITEM hItem) const;
    BOOL SetItemText(HTREEITEM hItem, LPCTSTR lpszItem);
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
    BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
    // TVIS_SELECTED (the item's own flag, any number of items) and TVIS_EXPANDED.
    UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const;
    BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
    // The caret item (the one Windows calls selected), with TVN_SELCHANGING/ED.
    BOOL SelectItem(HTREEITEM hItem);
    BOOL Expand(HTREEITEM hItem, UINT nCode);
    BOOL EnsureVisible(HTREEITEM hItem);
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    UINT GetVisibleCount() const;
    CImageList* SetImageList(CImageList* pImageList, int nImageListType);
    CImageList* GetImageList(UINT nImageList) const;
    // Starts editing the label; the end sends TVN_ENDLABELEDIT.
    CEdit* EditLabel(HTREEITEM hItem);
    CEdit* GetEditControl() const;
    BOOL SortChildren(HTREEITEM hItem);
    // Clicks select the caret item (or toggle at the indent), double clicks
    // toggle, the arrows, Page Up/Down, Home and End move and expand; each
    // with its notifications.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The tree's own notification, before its parent gets it (a reflected
    // notification): TRUE keeps it from the parent, with *pResult as the answer.
    virtual BOOL OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult)
    {
        (void)pNMHDR;
        (void)pResult;
        return FALSE;
    }

private:
    CImageList* m_pImages;
};

// Ends the label edit of a list or tree as the user would: with the text
// typed, or cancelled (NULL). FALSE when no edit runs.
FW_API BOOL AfxUserEndLabelEdit(CWnd* pCtl, const char* pszText);

// ---------------------------------------------------------------------------
// Combo box with images

#ifndef CBEIF_TEXT
#define CBEIF_TEXT 0x00000001
#define CBEIF_IMAGE 0x00000002
#define CBEIF_SELECTEDIMAGE 0x00000004
#define CBEIF_OVERLAY 0x00000008
#define CBEIF_INDENT 0x00000010
#define CBEIF_LPARAM 0x00000020
#endif

struct COMBOBOXEXITEM {
    UINT mask;
    INT_PTR iItem;
    LPTSTR pszText;
    int cchTextMax;
    int iImage;
    int iSelectedImage;
    int iOverlay;
    int iIndent;
    LPARAM lParam;
};
typedef COMBOBOXEXITEM* PCOMBOBOXEXITEM;

class FW_API CComboBoxEx : public CComboBox {
    DECLARE_DYNAMIC(CComboBoxEx)
public:
    CComboBoxEx();
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int InsertItem(const COMBOBOXEXITEM* pCBItem);
    int DeleteItem(int iIndex);
    BOOL GetItem(COMBOBOXEXITEM* pCBItem);
    BOOL SetItem(const COMBOBOXEXITEM* pCBItem);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;

private:
    CImageList* m_pImages;
};
