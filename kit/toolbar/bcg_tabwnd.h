#pragma once
// CBCGTabWnd: a window holding other windows as tabs (a QTabWidget). A tab's
// window is re-parented into the tab widget while it is a tab; removing the
// tab gives the window back (hidden) without destroying it.

#include "fw_wnd.h"
#include "kit_export.h"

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
    BOOL RemoveTab(int iTab);
    void RemoveAllTabs();
    int GetTabsNum() const;
    CWnd* GetTabWnd(int iTab) const;
    BOOL GetTabLabel(int iTab, CString& strLabel) const;
    BOOL SetTabLabel(int iTab, const CString& strLabel);
    BOOL SetActiveTab(int iTab);
    int GetActiveTab() const;
    CWnd* GetActiveWnd() const;
    // The index of the tab showing pWnd (-1: none; the layer's own).
    int FwFindTab(const CWnd* pWnd) const;
};
