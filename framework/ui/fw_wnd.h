#pragma once
// CWnd: a window of the framework over one QWidget it owns.
//
// The QWidget is made by Create and watched (a QPointer inside the layer):
// when Qt destroys it first (a parent going away), the CWnd learns it and
// never deletes it a second time. DestroyWindow deletes the widget, sends
// WM_DESTROY before and calls PostNcDestroy after (where views and frames
// delete themselves).
//
// Messages: SendMessage dispatches at once through WindowProc, which runs the
// message tables (OnWndMsg) and else DefWindowProc; PostMessage queues the
// message on Qt's event loop and dispatches it the same way later, unless the
// window is gone by then. Qt events of the widget become the window messages
// of the table below, each dispatched as the thread's current message
// (GetCurrentMessage), with the modifier state of the event (GetKeyState):
//
//   key press        WM_KEYDOWN (wParam key code, lParam repeat count), then
//                    one WM_CHAR per character it makes (Enter 13, Esc 27,
//                    Backspace 8, Tab 9)
//   key release      WM_KEYUP
//   mouse press      WM_LBUTTONDOWN / WM_RBUTTONDOWN / WM_MBUTTONDOWN
//   double click     WM_LBUTTONDBLCLK / ...
//   release, move    WM_*BUTTONUP, WM_MOUSEMOVE (preceded by WM_SETCURSOR)
//   wheel            WM_MOUSEWHEEL, one per whole 120 of accumulated delta
//   resize           WM_SIZE (also while hidden)
//   scroll bars      WM_HSCROLL / WM_VSCROLL with the SB_ code
//   focus            WM_SETFOCUS / WM_KILLFOCUS
//   close            WM_CLOSE (its default destroys the window)
//   paint            WM_PAINT; the widget shows the window's client image
//
// Handlers are afx_msg members with Windows' signatures; ON_WM_* entries in
// a class's message map route the messages to them.

#include "fw_cmdtarget.h"
#include "fw_string.h"
#include "fw_types.h"
#include "fw_winmsg.h"

#include "fw_export.h"

#ifndef afx_msg
#define afx_msg
#endif

class CDC;
class CClientImage;
class CFrameWnd;
class CMenu;
class CScrollBar;
class CToolTipCtrl;
struct CCreateContext;
struct FwWndData;  // private to the layer

struct CREATESTRUCT {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCTSTR lpszName;
    LPCTSTR lpszClass;
    DWORD dwExStyle;
};
typedef CREATESTRUCT* LPCREATESTRUCT;

// The timer callback of SetTimer (NULL: WM_TIMER to the window).
typedef void (*TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);

// ---------------------------------------------------------------------------
// Signatures of the window entries (numbered from AfxSig_window_first).
enum AfxSigWnd : UINT {
    AfxSig_vv = AfxSig_window_first,  // void ()
    AfxSig_is,                         // int (LPCREATESTRUCT)
    AfxSig_vwp,                        // void (UINT nFlags, CPoint)
    AfxSig_bwsp,                       // BOOL (UINT nFlags, short zDelta, CPoint)
    AfxSig_vwww,                       // void (UINT nChar, UINT nRepCnt, UINT nFlags)
    AfxSig_vwii,                       // void (UINT nType, int cx, int cy)
    AfxSig_bWww,                       // BOOL (CWnd*, UINT nHitTest, UINT message)
    AfxSig_vw_p,                       // void (UINT_PTR nIDEvent)
    AfxSig_vwwW,                       // void (UINT nSBCode, UINT nPos, CScrollBar*)
    AfxSig_bD,                         // BOOL (CDC*)
    AfxSig_vW,                         // void (CWnd*)
    AfxSig_vbWW,                       // void (BOOL, CWnd*, CWnd*)
    AfxSig_vWp,                        // void (CWnd*, CPoint)
};

typedef void (CCmdTarget::*AFX_PMSG_vv)();
typedef int (CCmdTarget::*AFX_PMSG_is)(LPCREATESTRUCT);
typedef void (CCmdTarget::*AFX_PMSG_vwp)(UINT, CPoint);
typedef BOOL (CCmdTarget::*AFX_PMSG_bwsp)(UINT, short, CPoint);
typedef void (CCmdTarget::*AFX_PMSG_vwww)(UINT, UINT, UINT);
typedef void (CCmdTarget::*AFX_PMSG_vwii)(UINT, int, int);
typedef BOOL (CCmdTarget::*AFX_PMSG_bWww)(CWnd*, UINT, UINT);
typedef void (CCmdTarget::*AFX_PMSG_vw_p)(UINT_PTR);
typedef void (CCmdTarget::*AFX_PMSG_vwwW)(UINT, UINT, CScrollBar*);
typedef BOOL (CCmdTarget::*AFX_PMSG_bD)(CDC*);
typedef void (CCmdTarget::*AFX_PMSG_vW)(CWnd*);
typedef void (CCmdTarget::*AFX_PMSG_vbWW)(BOOL, CWnd*, CWnd*);
typedef void (CCmdTarget::*AFX_PMSG_vWp)(CWnd*, CPoint);

// The handler's type is checked against its signature by the cast.
#define FW_WM_ENTRY(msg, sig, type, member) {(UINT)(msg), 0, 0, 0, sig, AFX_PMSG_CAST(type, member)},

#define ON_WM_CREATE() FW_WM_ENTRY(WM_CREATE, AfxSig_is, AFX_PMSG_is, &ThisClass::OnCreate)
#define ON_WM_DESTROY() FW_WM_ENTRY(WM_DESTROY, AfxSig_vv, AFX_PMSG_vv, &ThisClass::OnDestroy)
// The pointer left the client area (sent to every window that takes mouse
// input, without TrackMouseEvent).
#define ON_WM_MOUSELEAVE() FW_WM_ENTRY(WM_MOUSELEAVE, AfxSig_vv, AFX_PMSG_vv, &ThisClass::OnMouseLeave)
#define ON_WM_CLOSE() FW_WM_ENTRY(WM_CLOSE, AfxSig_vv, AFX_PMSG_vv, &ThisClass::OnClose)
#define ON_WM_PAINT() FW_WM_ENTRY(WM_PAINT, AfxSig_vv, AFX_PMSG_vv, &ThisClass::OnPaint)
#define ON_WM_ERASEBKGND() FW_WM_ENTRY(WM_ERASEBKGND, AfxSig_bD, AFX_PMSG_bD, &ThisClass::OnEraseBkgnd)
#define ON_WM_SIZE() FW_WM_ENTRY(WM_SIZE, AfxSig_vwii, AFX_PMSG_vwii, &ThisClass::OnSize)
#define ON_WM_SETCURSOR() FW_WM_ENTRY(WM_SETCURSOR, AfxSig_bWww, AFX_PMSG_bWww, &ThisClass::OnSetCursor)
#define ON_WM_TIMER() FW_WM_ENTRY(WM_TIMER, AfxSig_vw_p, AFX_PMSG_vw_p, &ThisClass::OnTimer)
#define ON_WM_HSCROLL() FW_WM_ENTRY(WM_HSCROLL, AfxSig_vwwW, AFX_PMSG_vwwW, &ThisClass::OnHScroll)
#define ON_WM_VSCROLL() FW_WM_ENTRY(WM_VSCROLL, AfxSig_vwwW, AFX_PMSG_vwwW, &ThisClass::OnVScroll)
#define ON_WM_SETFOCUS() FW_WM_ENTRY(WM_SETFOCUS, AfxSig_vW, AFX_PMSG_vW, &ThisClass::OnSetFocus)
#define ON_WM_KILLFOCUS() FW_WM_ENTRY(WM_KILLFOCUS, AfxSig_vW, AFX_PMSG_vW, &ThisClass::OnKillFocus)
#define ON_WM_MDIACTIVATE() FW_WM_ENTRY(WM_MDIACTIVATE, AfxSig_vbWW, AFX_PMSG_vbWW, &ThisClass::OnMDIActivate)
#define ON_WM_CONTEXTMENU() FW_WM_ENTRY(WM_CONTEXTMENU, AfxSig_vWp, AFX_PMSG_vWp, &ThisClass::OnContextMenu)
#define ON_WM_MOUSEMOVE() FW_WM_ENTRY(WM_MOUSEMOVE, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnMouseMove)
#define ON_WM_LBUTTONDOWN() FW_WM_ENTRY(WM_LBUTTONDOWN, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnLButtonDown)
#define ON_WM_LBUTTONUP() FW_WM_ENTRY(WM_LBUTTONUP, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() FW_WM_ENTRY(WM_LBUTTONDBLCLK, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() FW_WM_ENTRY(WM_RBUTTONDOWN, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnRButtonDown)
#define ON_WM_RBUTTONUP() FW_WM_ENTRY(WM_RBUTTONUP, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() FW_WM_ENTRY(WM_RBUTTONDBLCLK, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() FW_WM_ENTRY(WM_MBUTTONDOWN, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnMButtonDown)
#define ON_WM_MBUTTONUP() FW_WM_ENTRY(WM_MBUTTONUP, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnMButtonUp)
#define ON_WM_MBUTTONDBLCLK() FW_WM_ENTRY(WM_MBUTTONDBLCLK, AfxSig_vwp, AFX_PMSG_vwp, &ThisClass::OnMButtonDblClk)
#define ON_WM_MOUSEWHEEL() FW_WM_ENTRY(WM_MOUSEWHEEL, AfxSig_bwsp, AFX_PMSG_bwsp, &ThisClass::OnMouseWheel)
#define ON_WM_KEYDOWN() FW_WM_ENTRY(WM_KEYDOWN, AfxSig_vwww, AFX_PMSG_vwww, &ThisClass::OnKeyDown)
#define ON_WM_KEYUP() FW_WM_ENTRY(WM_KEYUP, AfxSig_vwww, AFX_PMSG_vwww, &ThisClass::OnKeyUp)
#define ON_WM_CHAR() FW_WM_ENTRY(WM_CHAR, AfxSig_vwww, AFX_PMSG_vwww, &ThisClass::OnChar)

// A registered message (RegisterWindowMessage, the kit's BCGM_ messages):
// LRESULT handler(WPARAM, LPARAM). The table is built on first use, after the
// message variable has its value.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
    {(UINT)(nMessageVariable), 0, 0, 0, AfxSig_lwl, AFX_PMSG_CAST(AFX_PMSG_LWL, memberFxn)},

// ---------------------------------------------------------------------------
// CWnd

class FW_API CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)

public:
    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The window's handle: opaque, valid from Create to DestroyWindow.
    HWND m_hWnd;
    // NULL also for a NULL CWnd pointer, as the framework allows.
    HWND GetSafeHwnd() const;
    operator HWND() const { return m_hWnd; }
    // The CWnd of a handle (NULL for a handle that is not, or no longer, a window).
    static CWnd* PASCAL FromHandle(HWND hWnd);
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);

    // ------------------------------------------------------------ creation
    // Makes the widget (a child of pParentWnd's widget when given), sends
    // WM_CREATE (a handler answering -1 destroys the window and answers
    // FALSE), shows it when dwStyle has WS_VISIBLE.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                  const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    // Controls of dialog templates (fw_controls.cpp): this object takes the
    // place of the control nID of the dialog pParent; PreSubclassWindow runs
    // when it is attached.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    virtual void PreSubclassWindow();
    // The clipboard with this window as its owner (fw_clipboard.h).
    BOOL OpenClipboard();
    // WM_DESTROY, the widget deleted, then PostNcDestroy. FALSE without a window.
    virtual BOOL DestroyWindow();
    // Called last when the window is gone; the base does nothing.
    virtual void PostNcDestroy();

    // ------------------------------------------------------------ attributes
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The first frame up the parent chain (NULL when none).
    CFrameWnd* GetParentFrame() const;
    // The first window up the chain that is not a child window.
    CWnd* GetTopLevelParent() const;
    CWnd* GetParentOwner() const;
    CFrameWnd* GetTopLevelFrame() const;
    void SetWindowText(LPCTSTR lpszString);
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    void SetFont(class CFont* pFont, BOOL bRedraw = TRUE);

    // ------------------------------------------------------------ geometry
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);

    // ------------------------------------------------------------ state
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* SetFocus();
    static CWnd* PASCAL GetFocus();
    CWnd* SetCapture();
    static CWnd* PASCAL GetCapture();
    void BringWindowToTop();
    CMenu* GetMenu() const;
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();

    // ------------------------------------------------------------ painting
    // Invalidate marks the client image invalid: the next paint redraws it
    // (OnDraw of a view); UpdateWindow paints now when anything is pending.
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, void* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // A DC drawing straight into the client image (released by ReleaseDC).
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    // The pixels of the client area (NULL before Create). Sized with the client.
    CClientImage* GetClientImage() const;

    // ------------------------------------------------------------ timers
    // nElapse in milliseconds; WM_TIMER(nIDEvent) to the window, or
    // lpfnTimer. Setting an id again restarts it. Answers nIDEvent (0 on failure).
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
    BOOL KillTimer(UINT_PTR nIDEvent);

    // ------------------------------------------------------------ scroll bars
    // Windows' meaning: (nMin, nMax, nPage) is the scroll range, SIF_DISABLENOSCROLL
    // keeps a bar visible and disabled when nothing scrolls. The bars stay
    // hidden until the first SetScrollInfo; shown bars shrink the client area.
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    int GetScrollLimit(int nBar);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    int GetScrollPos(int nBar) const;
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    BOOL EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);

    // ------------------------------------------------------------ tooltips
    BOOL EnableToolTips(BOOL bEnable = TRUE);

    // ------------------------------------------------------------ messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // The message the thread is dispatching now (a zeroed MSG outside any).
    static const MSG* PASCAL GetCurrentMessage();
    // The default handling of the current message.
    LRESULT Default();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Called for every message before it is dispatched (posted messages and
    // Qt's input events, the window and then its parents). TRUE: handled.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Sends WM_IDLEUPDATECMDUI to the window and, with bDeep, its descendants.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);

    // ------------------------------------------------------------ handlers
    // Public so that tests and routing code can call them directly; the
    // defaults pass the message to DefWindowProc.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // ------------------------------------------------------------ layer
    FwWndData* FwData() const { return m_pFwData; }

protected:
    BOOL OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult) override;

    DECLARE_MESSAGE_MAP()

private:
    FwWndData* m_pFwData;
    friend struct FwWndData;
};

// ---------------------------------------------------------------------------
// Global window services

FW_API CWnd* AfxGetMainWnd();
// The message being dispatched on this thread (a zeroed MSG outside any).
FW_API const MSG* AfxGetCurrentMessage();
// The state of a key as the dispatched event carried it: bit 0x8000 down,
// bit 1 toggled. Shift, Ctrl, Alt (VK_MENU) and the mouse buttons come from
// the event; CAP, NUM and SCROLL answer "off" (nothing can know them here).
FW_API SHORT GetKeyState(int nVirtKey);
FW_API SHORT GetAsyncKeyState(int nVirtKey);
FW_API BOOL ReleaseCapture();
FW_API HWND GetCapture();
FW_API BOOL GetCursorPos(LPPOINT lpPoint);
FW_API BOOL SetCursorPos(int x, int y);
FW_API UINT RegisterWindowMessage(LPCTSTR lpString);
FW_API BOOL IsWindow(HWND hWnd);
FW_API LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
FW_API BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
FW_API DWORD GetTickCount();
FW_API int GetSystemMetrics(int nIndex);
#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CXDRAG 68
#define SM_CYDRAG 69
// The double-click time in milliseconds (the style hints' interval).
FW_API UINT GetDoubleClickTime();

// Cursors: plain handles into a table the layer owns (freed with the
// application object). A resource cursor comes from a CURSOR resource with
// its hotspot; standard ones from IDC_ names.
FW_API HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
FW_API HCURSOR AfxLoadCursor(UINT nIDResource);
// Sets the cursor of the window under the mouse (the window whose handler
// runs); answers the previous cursor.
FW_API HCURSOR SetCursor(HCURSOR hCursor);
FW_API HCURSOR GetCursor();
// The wait cursor, as an override cursor: nCode 1 begins, -1 ends, 0 restores
// after a message box. Nested begins need as many ends.
FW_API void AfxDoWaitCursor(int nCode);
// Icons: handles as for cursors, from ICON resources.
FW_API HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
FW_API HICON AfxLoadIcon(UINT nIDResource);
FW_API BOOL DestroyIcon(HICON hIcon);
FW_API BOOL DestroyCursor(HCURSOR hCursor);
// Size of an icon or cursor image (0, 0 for an unknown handle).
FW_API CSize AfxGetIconSize(HICON hIcon);
FW_API CPoint AfxGetCursorHotSpot(HCURSOR hCursor);
