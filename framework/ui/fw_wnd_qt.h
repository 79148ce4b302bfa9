#pragma once
// Private to the layer and the kit: what a CWnd holds on the toolkit side,
// and the steps that let frames, controls and bars make their own widgets.

#include "fw_wnd.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

class CClientImage;
class QScrollBar;
class QTimer;
class QEvent;

// Which Qt events of the input widget become window messages.
enum FwInputKinds : unsigned {
    kFwKeys = 0x1,
    kFwMouse = 0x2,
    kFwGeometry = 0x4,  // WM_SIZE
    kFwClose = 0x8,     // WM_CLOSE instead of Qt's own closing
    kFwFocus = 0x10,
    kFwAll = 0x1F,
};

struct FwWndData {
    CWnd* pWnd = nullptr;
    QPointer<QWidget> widget;     // owned by the CWnd
    QPointer<QWidget> input;      // where input events come from (widget unless set)
    QPointer<QWidget> content;    // where child windows go (widget unless set)
    QWidget* outer = nullptr;     // what showing and geometry act on (widget unless set)
    CWnd* pParent = nullptr;
    DWORD style = 0;
    DWORD exStyle = 0;
    int id = 0;
    CString text;
    unsigned kinds = 0;
    bool destroying = false;
    bool ownsWidget = true;       // FALSE: someone else deletes it (a bar inside a dock)
    // client image
    CClientImage* pImage = nullptr;
    bool imageValid = false;
    bool inPaint = false;
    bool wantsImage = false;      // the widget shows the image
    // size as last sent with WM_SIZE
    int cxSent = -1, cySent = -1;
    int wheelAccum = 0;
    // window scroll bars
    QScrollBar* bars[2] = {nullptr, nullptr};
    SCROLLINFO si[2] = {};
    bool barVisible[2] = {false, false};
    // timers
    std::map<UINT_PTR, QTimer*> timers;
    HMENU hMenu = nullptr;
    HCURSOR hCursor = nullptr;
    UINT_PTR handle = 0;
    // Controls keep their text in their widget (an edit's contents, a
    // button's label): the window text goes through these when set.
    std::function<void(const CString&)> fnSetText;
    std::function<CString()> fnGetText;

    // The client area's size (the widget less shown bars).
    QSize ClientSize() const;
    // Sends WM_SIZE when the client size differs from the one last sent.
    void SyncSize();
    void PositionBars();
    void Paint(QWidget* w);
};

// The layer's widget for windows that draw: shows the client image, sends
// WM_PAINT when it is invalid.
class FwClientWidget : public QWidget {
public:
    explicit FwClientWidget(FwWndData* d, QWidget* parent = nullptr);
    FwWndData* m_pData;
    std::function<void(QWidget*)> m_fnResized;  // frames lay out their panes here

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
};

// Ties a widget made elsewhere to pWnd (handle, destruction watch, input
// translation of `kinds` on `input`), then sends WM_CREATE with cs.
// FALSE (and nothing kept) when the handler answers -1. content: where
// children go; outer: what showing and geometry act on (both the widget
// unless given).
FW_API BOOL FwCreateWindow(CWnd* pWnd, QWidget* widget, CREATESTRUCT& cs, unsigned kinds, QWidget* input = nullptr,
                           QWidget* content = nullptr, QWidget* outer = nullptr);
FW_API QWidget* FwWidgetOf(const CWnd* pWnd);
// Qt drops the paints of a window just shown until the window system has
// mapped it: this waits for that, within a short bound, letting no user
// input through. Headless (offscreen) it returns at once.
FW_API void FwWaitUntilMapped(QWidget* w);
// Where children of pWnd go (NULL for none).
FW_API QWidget* FwContentOf(const CWnd* pWnd);
FW_API void FwSetContent(CWnd* pWnd, QWidget* content);
FW_API void FwSetOuter(CWnd* pWnd, QWidget* outer);
FW_API CWnd* FwWndFromWidget(const QWidget* w);
// Dispatches a message as the thread's current one (with the key state of
// the event being translated, or none).
FW_API LRESULT FwDispatch(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Sends WM_SIZE to every window at or below w whose size changed (after a
// layout of hidden widgets, which Qt reports only when shown).
FW_API void FwSyncSizes(QWidget* w);
// Lays out w and its descendants now, hidden or not.
FW_API void FwActivateLayouts(QWidget* w);
// Every live window (creation order).
FW_API void FwForEachWindow(const std::function<void(CWnd*)>& fn);
// The cursor of a handle as Qt's (an arrow for an unknown one).
FW_API QCursor FwCursorOf(HCURSOR h);
FW_API QImage FwIconImage(HICON h);
// A new icon handle holding a copy of image (NULL for a null image); freed
// with DestroyIcon or with the table.
FW_API HICON FwNewIcon(const QImage& image);
// Frees the cursor and icon tables (the application object's end).
FW_API void FwFreeWindowHandles();
// Runs fn with the key state of a Qt event as the dispatched state.
FW_API void FwWithEventState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, const std::function<void()>& fn);

class CStatusBar;
// Shows a menu item's status text in the message pane for a while (fly-by
// help); an empty text ends it.
FW_API void FwShowStatusTip(CStatusBar* pBar, const CString& text);

class CCmdTarget;
class QEventLoop;
// Runs a dialog or sheet form application-modal through the modal hook: a
// local loop that ends when ended is set (the ender quits *loop) or the
// form goes away (its parent destroyed). Returns the hook's answer.
FW_API int FwRunModalForm(CCmdTarget* pObject, QWidget* form, UINT nID, const CString& caption, QEventLoop*& loop,
                          const bool& ended, const int& result);
