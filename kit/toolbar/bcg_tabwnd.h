#pragma once
// CBCGTabWnd: a window holding other windows as tabs (a QTabWidget). A tab's
// window is re-parented into the tab widget while it is a tab; removing the
// tab gives the window back (hidden) without destroying it.
//
// The records (m_arTabs, m_iTabsNum, m_iActiveTab) are the truth; the tab
// widget follows them in RecalcLayout, so a subclass may edit the records
// and then call RecalcLayout and ActivateTab. Every change of the active tab
// (by call or by the user's click) sends the parent BCGM_CHANGE_ACTIVE_TAB
// with the new index as wParam.

#include "fw_coll.h"
#include "fw_wnd.h"
#include "kit_export.h"

#include <vector>

// Registered message (its value is fixed when the kit loads).
extern KIT_API const UINT BCGM_CHANGE_ACTIVE_TAB;

// One tab: its label, image and window (not owned).
class KIT_API CBCGTabInfo : public CObject {
public:
    CBCGTabInfo(const CString& strText, UINT uiIcon, CWnd* pWnd)
        : m_strText(strText), m_uiIcon(uiIcon), m_pWnd(pWnd), m_hFwWnd(pWnd ? pWnd->m_hWnd : nullptr) {}
    CString m_strText;
    UINT m_uiIcon;
    CWnd* m_pWnd;
    HWND m_hFwWnd;  // tells a window still alive from one gone, without touching it
};

class KIT_API CBCGTabWnd : public CWnd {
    DECLARE_DYNCREATE(CBCGTabWnd)
public:
    enum Style { STYLE_3D = 0, STYLE_FLAT = 1, STYLE_FLAT_SHARED_HORZ_SCROLL = 2, STYLE_3D_SCROLLED = 3 };
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CBCGTabWnd();
    ~CBCGTabWnd() override;

    BOOL Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location = LOCATION_BOTTOM);
    using CWnd::Create;
    void AddTab(CWnd* pTabWnd, LPCTSTR lpszTabLabel, UINT uiImageId = (UINT)-1);
    void AddTab(CWnd* pTabWnd, UINT uiResTabLabel, UINT uiImageId = (UINT)-1);
    virtual BOOL RemoveTab(int iTab);
    virtual void RemoveAllTabs();
    int GetTabsNum() const;
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    BOOL SetActiveTab(int iTab);
    int GetActiveTab() const;
    CWnd* GetActiveWnd() const;
    // The tabs' images: bitmap uiID cut into images cx pixels wide, pixels
    // of clrTransp transparent. A tab's image id indexes them (-1: none).
    // FALSE when the bitmap cannot be loaded.
    BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    int FwGetImageCount() const { return (int)m_FwImages.size(); }
    // The index of the tab showing pWnd (-1: none; the layer's own).
    int FwFindTab(const CWnd* pWnd) const;
    BOOL DestroyWindow() override;

protected:
    // Makes the tab widget show the records' tabs, in order, with the active one current.
    virtual void RecalcLayout();
    // Shows tab iTab and tells the parent (BCGM_CHANGE_ACTIVE_TAB); FALSE when out of range.
    BOOL ActivateTab(int iTab);
    void FwFreeRecords();

    CObArray m_arTabs;  // CBCGTabInfo*, owned
    int m_iTabsNum;
    int m_iActiveTab;   // -1: none
    bool m_bSyncing;    // the widget is being made to follow the records
    std::vector<std::vector<COLORREF>> m_FwImages;  // per image, rows top down; CLR_INVALID transparent
    int m_cxFwImage;
};
