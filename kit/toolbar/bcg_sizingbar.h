#pragma once
// CBCGSizingControlBar: a docking bar with a caption and a default size (a
// QDockWidget). Its window is the dock's content area: children made with
// the bar as parent fill it, and resizing the bar sends WM_SIZE with the
// content size.

#include "fw_bars.h"
#include "kit_export.h"

class KIT_API CBCGSizingControlBar : public CControlBar {
    DECLARE_DYNAMIC(CBCGSizingControlBar)
public:
    CBCGSizingControlBar();
    ~CBCGSizingControlBar() override;

    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper,
                        UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    virtual BOOL Create(LPCTSTR lpszWindowName, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper,
                        UINT nID, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP);
    using CControlBar::Create;
    CSize GetDefaultSize() const { return m_szDefault; }
    BOOL DestroyWindow() override;

protected:
    CSize m_szDefault;
    BOOL m_bHasGripper;
};
