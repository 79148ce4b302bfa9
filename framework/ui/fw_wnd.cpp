// CWnd over a QWidget: handles, creation and destruction, message dispatch,
// the translation of Qt events into window messages, geometry, painting,
// timers, scroll bars, cursors and icons.

#include "fw_wnd.h"

#include "fw_frame.h"
#include "fw_gdi.h"
#include "fw_gdi_internal.h"
#include "fw_gdi_qt.h"
#include "fw_menu.h"
#include "fw_resource.h"
#include "fw_winapp.h"
#include "fw_wnd_qt.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cstring>
#include <deque>
#include <vector>

// CWnd's own map has no entries. A message that OnWndMsg reports as unhandled goes from WindowProc
// to DefWindowProc.
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

// ---------------------------------------------------------------------------
// Live windows by handle. Handles are serial numbers, never reused, so a
// message posted to a window that is gone finds nothing.

std::map<UINT_PTR, CWnd*>& Live()
{
    // Ordered by handle, and handles only grow, so walking the map visits windows in the order of
    // their creation; Teardown and GetDlgItem depend on it. Handlers can create and destroy
    // windows, so loops that call out collect handles first and look each one up again.
    static std::map<UINT_PTR, CWnd*> s;
    return s;
}
// Starts above zero, so a handle of 0 can stand for no window.
UINT_PTR g_nextHandle = 0x1000;

// ---------------------------------------------------------------------------
// The message being dispatched, per thread, with the input state its event
// carried.

struct KeyState {
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    Qt::MouseButtons buttons = Qt::NoButton;
    // The virtual key whose press is being handled, 0 when the event is not a key press.
    int vkDown = 0;
};
// FwDispatch pushes one of these for each message and pops it on return, so nested sends each see
// their own message and keys.
struct Frame {
    MSG msg;
    KeyState keys;
};
// A deque: a handler may keep GetCurrentMessage() across a nested dispatch.
thread_local std::deque<Frame> t_stack;
// FwDispatch copies it into the new frame. GetKeyState reads it directly only while no message is
// being dispatched.
thread_local KeyState t_pending;  // the state of the event now being translated

// Restoring the old value matters when a handler runs a nested event loop: the inner events set
// their own state, and the outer event finds its own again afterwards.
struct PendingScope {
    KeyState saved;
    explicit PendingScope(const KeyState& k) : saved(t_pending) { t_pending = k; }
    ~PendingScope() { t_pending = saved; }
};

// ---------------------------------------------------------------------------
// Posted messages travel as Qt events to one receiver.

const QEvent::Type kPostedType = (QEvent::Type)QEvent::registerEventType();

// Carries the handle and not the CWnd pointer, because the window may be destroyed while the event
// waits in the queue.
struct PostedEvent : QEvent {
    UINT_PTR hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    PostedEvent(UINT_PTR h, UINT m, WPARAM w, LPARAM l) : QEvent(kPostedType), hwnd(h), message(m), wParam(w), lParam(l) {}
};

void DeliverPosted(UINT_PTR h, UINT message, WPARAM wParam, LPARAM lParam);

// One receiver serves the posted messages of all windows. Qt delivers events of equal priority to
// one object in the order they were posted, so the order also holds between different windows.
class Poster : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == kPostedType) {
            auto* p = static_cast<PostedEvent*>(e);
            DeliverPosted(p->hwnd, p->message, p->wParam, p->lParam);
            return true;
        }
        return QObject::event(e);
    }
};

// Gives null while there is no application object. The receiver is moved to the application's
// thread, so posted messages are handled there. It is deleted with the application, the QPointer
// then clears itself, and a later application gets a new receiver.
Poster* ThePoster()
{
    static QPointer<Poster> p;
    if (!p && QCoreApplication::instance()) {
        p = new Poster;
        p->moveToThread(QCoreApplication::instance()->thread());
        QObject::connect(QCoreApplication::instance(), &QObject::destroyed, [] { delete p.data(); });
    }
    return p;
}

// ---------------------------------------------------------------------------
// Keys

UINT VirtualKey(const QKeyEvent* e)
{
    const int k = e->key();
    // Qt's letter codes do not depend on Shift, and neither does the result: a and A both give
    // 'A', as Windows' key codes do.
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return 'A' + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) {
        // Keypad digits have codes of their own: keypad 7 is VK_NUMPAD0 + 7 = 0x67, while 7 in the
        // top row is '7' = 0x37.
        if (e->modifiers() & Qt::KeypadModifier) return VK_NUMPAD0 + (k - Qt::Key_0);
        return '0' + (k - Qt::Key_0);
    }
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return VK_F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a separate key. Handlers expect VK_TAB and ask GetKeyState for
    // Shift.
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_End: return VK_END;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Pause: return VK_PAUSE;
    // From here on the shifted and unshifted characters of one key, as on a US keyboard, give one
    // code, because Qt's key() changes with Shift and a Windows key code does not.
    case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
    case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
    case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
    case Qt::Key_Equal: case Qt::Key_Plus: return 0xBB;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
    // Shift+2 on a US keyboard.
    case Qt::Key_At: return '2';
    // With 0 the event filter sends no WM_KEYDOWN or WM_KEYUP. The characters of the key press
    // still go out as WM_CHAR.
    default: return 0;
    }
}

// The characters a key makes, as WM_CHAR codes.
std::vector<UINT> KeyChars(const QKeyEvent* e, UINT vk)
{
    // The four control keys get fixed codes whatever text Qt attaches to them; Enter is 13 here,
    // not a line feed. Other keys use the event's text, which may hold no character or several.
    std::vector<UINT> out;
    switch (vk) {
    case VK_RETURN: out.push_back(13); return out;
    case VK_ESCAPE: out.push_back(27); return out;
    case VK_BACK: out.push_back(8); return out;
    case VK_TAB: out.push_back(9); return out;
    default: break;
    }
    const QString t = e->text();
    for (char32_t c : t.toUcs4()) {
        if (c == 0x7F) continue;  // Delete makes no character on Windows
        out.push_back((UINT)c);
    }
    return out;
}

// Characters a posted WM_KEYDOWN makes (Windows' TranslateMessage for the
// keys the system posts).
UINT CharOfVirtualKey(UINT vk)
{
    // A posted key brings no Shift state, so letters come out in lower case: 'A' (0x41) becomes
    // 'a' (0x61). 0 means that no WM_CHAR follows.
    switch (vk) {
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_SPACE: return 32;
    default: break;
    }
    if (vk >= '0' && vk <= '9') return vk;
    if (vk >= 'A' && vk <= 'Z') return vk - 'A' + 'a';
    return 0;
}

// Builds the MK_ word that mouse messages carry. Alt has no MK_ bit; handlers ask
// GetKeyState(VK_MENU) for it.
UINT MouseFlags(Qt::MouseButtons b, Qt::KeyboardModifiers m)
{
    UINT f = 0;
    if (b & Qt::LeftButton) f |= MK_LBUTTON;
    if (b & Qt::RightButton) f |= MK_RBUTTON;
    if (b & Qt::MiddleButton) f |= MK_MBUTTON;
    if (m & Qt::ShiftModifier) f |= MK_SHIFT;
    if (m & Qt::ControlModifier) f |= MK_CONTROL;
    return f;
}

// Each coordinate is cut to 16 bits with its sign kept: x = -5 travels as 0xFFFB, and GET_X_LPARAM
// gives -5 again. Negative values occur when a drag leaves the window to the left or above.
LPARAM PointParam(int x, int y) { return MAKELPARAM((WORD)(short)x, (WORD)(short)y); }

// ---------------------------------------------------------------------------
// Cursors and icons: plain handles into one table.

struct HandleEntry {
    bool isCursor = false;
    Qt::CursorShape shape = Qt::ArrowCursor;
    // When set, shape describes the cursor and image stays empty; otherwise image and hot do.
    bool standard = false;
    QImage image;
    QPoint hot;
};
// Handle n is entry n - 1. Destroying a handle empties its slot but does not remove it, since
// removal would shift the numbers of the handles after it.
std::vector<HandleEntry*>& Handles()
{
    // Handles live to the end of the process, so the table is never destroyed
    // (a destroyed table would leave its entries unreachable at exit).
    static std::vector<HandleEntry*>* s = new std::vector<HandleEntry*>;
    return *s;
}
// Null for handle 0, for a number beyond the table and for a destroyed handle, so callers need
// just the one check.
HandleEntry* EntryOf(HICON h)
{
    const UINT_PTR i = (UINT_PTR)h;
    if (i == 0 || i > Handles().size()) return nullptr;
    return Handles()[i - 1];
}
// The table takes ownership of the entry. The size after the push is the handle, so the first one
// is 1 and 0 stays free for failure.
HICON NewHandle(HandleEntry* e)
{
    Handles().push_back(e);
    return (HICON)(UINT_PTR)Handles().size();
}

// The shared resource images by their resource data; emptied with the table.
std::map<const void*, HICON>& SharedImages()
{
    static std::map<const void*, HICON>* s = new std::map<const void*, HICON>;
    return *s;
}

// Finds the resource, unpacks its header for the hot spot, and lets Qt decode the picture. A
// missing or unreadable resource gives null and leaves nothing in the tables.
HICON LoadImageResource(const char* type, UINT nID, bool cursor)
{
    UINT n = 0;
    const void* p = AfxFindResource(type, nID, &n);
    if (!p) return nullptr;
    // A resource cursor or icon is shared, as the system's are: loading it
    // again (a view's first show, a command's cursor) gives the same handle
    // instead of a new one each time. Keyed by the resource's data, so the
    // same id in two modules stays two images.
    auto it = SharedImages().find(p);
    // The shared handle may have been destroyed by a holder. EntryOf then finds an empty slot, the
    // image is loaded again, and the new handle replaces the old one in the map.
    if (it != SharedImages().end() && EntryOf(it->second)) return it->second;
    AFX_IMAGE_RESOURCE_HEADER hdr{};
    const BYTE* img = nullptr;
    UINT nImg = 0;
    if (!AfxDecodeImageResource(p, n, &hdr, &img, &nImg)) return nullptr;
    QImage q;
    if (!q.loadFromData(img, (int)nImg)) return nullptr;
    auto* e = new HandleEntry;
    e->isCursor = cursor;
    e->image = q;
    e->hot = QPoint(hdr.xHotSpot, hdr.yHotSpot);
    HICON h = NewHandle(e);
    SharedImages()[p] = h;
    return h;
}

// The case numbers are the IDC_ ids. 32512, the arrow, and numbers without a case take the
// default.
Qt::CursorShape StandardShape(UINT id)
{
    switch (id) {
    case 32513: return Qt::IBeamCursor;
    case 32514: return Qt::WaitCursor;
    case 32515: return Qt::CrossCursor;
    case 32516: return Qt::UpArrowCursor;
    case 32646: return Qt::SizeAllCursor;
    case 32642: return Qt::SizeFDiagCursor;
    case 32643: return Qt::SizeBDiagCursor;
    case 32644: return Qt::SizeHorCursor;
    case 32645: return Qt::SizeVerCursor;
    case 32648: return Qt::ForbiddenCursor;
    case 32649: return Qt::PointingHandCursor;
    case 32650: return Qt::BusyCursor;
    case 32651: return Qt::WhatsThisCursor;
    default: return Qt::ArrowCursor;
    }
}

// One handle for each id, so repeated LoadCursor calls in WM_SETCURSOR handlers do not fill the
// table. A cursor destroyed with DestroyCursor is made anew at the next request.
HCURSOR StandardCursor(UINT id)
{
    static std::map<UINT, HCURSOR> cache;
    auto it = cache.find(id);
    if (it != cache.end() && EntryOf(it->second)) return it->second;
    auto* e = new HandleEntry;
    e->isCursor = true;
    e->standard = true;
    e->shape = StandardShape(id);
    HCURSOR h = NewHandle(e);
    cache[id] = h;
    return h;
}

HCURSOR g_currentCursor = nullptr;
// Depth of nested wait cursor requests; see AfxDoWaitCursor.
int g_waitCount = 0;

// ---------------------------------------------------------------------------

FwWndData* DataOf(const CWnd* p) { return p ? p->FwData() : nullptr; }

// The test for whether a window still exists. Code that calls a handler keeps the handle and asks
// here again afterwards, since the handler may have deleted the CWnd.
CWnd* WndOfHandle(UINT_PTR h)
{
    auto it = Live().find(h);
    return it == Live().end() ? nullptr : it->second;
}

// The scroll bars' SB_ codes from Qt's slider actions.
void OnBarAction(FwWndData* d, int nBar, int action)
{
    QScrollBar* sb = d->bars[nBar];
    if (!sb) return;
    UINT code;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
    case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
    default: return;  // to minimum / maximum: the system's code has no use for them
    }
    // When Qt reports an action, the slider position has moved already but the value has not. A
    // drag therefore reads the slider, while a line or page step reports the position from before
    // the step.
    const int pos = code == SB_THUMBTRACK ? sb->sliderPosition() : sb->value();
    d->si[nBar].nTrackPos = pos;
    // Windows' bars do not move by themselves: the handler sets the position.
    if (code != SB_THUMBTRACK) {
        // Qt would next take the slider position over as the value. Putting it back to the stored
        // position keeps the bar still until the handler calls SetScrollPos or SetScrollInfo.
        QSignalBlocker block(sb);
        sb->setSliderPosition(d->si[nBar].nPos);
    }
    // The code is in the low word, the low 16 bits of the position in the next word, and the whole
    // position in the upper 32 bits. Position 70000 gives 4464 in the word and 70000 above it;
    // OnDispatchMsgEntry prefers the upper part when it is not zero.
    const WPARAM w = MAKEWPARAM(code, (WORD)pos) | ((WPARAM)(UINT)pos << 32);
    FwDispatch(d->pWnd, nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, w, 0);
}

// Marks the end of a drag, so a handler that only previews while tracking knows when to settle.
// The position word is 0 and carries no meaning.
void OnBarReleased(FwWndData* d, int nBar)
{
    FwDispatch(d->pWnd, nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, 0), 0);
}

// The event filter that turns a window's Qt events into its messages.
class EventFilter : public QObject {
public:
    explicit EventFilter(UINT_PTR h) : m_h(h) {}
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // A handle and not a pointer: the filter belongs to the widget and may still receive events
    // after the window's teardown.
    UINT_PTR m_h;
};

// Offers a message to PreTranslateMessage of the window and its parents.
BOOL PreTranslate(CWnd* pWnd, MSG& msg)
{
    for (CWnd* p = pWnd; p; p = p->GetParent()) {
        // Read before the call, because p may already be deleted when PreTranslateMessage returns.
        const UINT_PTR h = (UINT_PTR)p->m_hWnd;
        if (p->PreTranslateMessage(&msg)) return TRUE;
        if (!WndOfHandle(h)) return TRUE;  // the window went away meanwhile
    }
    return FALSE;
}

// One input message: the PreTranslateMessage chain, then the window.
BOOL Input(UINT_PTR h, UINT message, WPARAM wParam, LPARAM lParam)
{
    // TRUE means that a PreTranslateMessage took the message or that the window went away on the
    // path; FALSE that the message was dispatched, or that there was no window to begin with. Key
    // handling uses the result to hold back the WM_CHAR of a key that was taken.
    CWnd* pWnd = WndOfHandle(h);
    if (!pWnd) return FALSE;
    MSG msg{};
    msg.hwnd = (HWND)h;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    msg.time = GetTickCount();
    if (PreTranslate(pWnd, msg)) return TRUE;
    if (!(pWnd = WndOfHandle(h))) return TRUE;
    // Dispatches the fields of msg and not the arguments, so a change made by a
    // PreTranslateMessage reaches the window.
    FwDispatch(pWnd, msg.message, msg.wParam, msg.lParam);
    return FALSE;
}

void DeliverPosted(UINT_PTR h, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A posted message has no input event behind it, so handlers see no modifiers and no buttons.
    // Only a posted WM_KEYDOWN marks its own key as down, which lets GetKeyState answer for it.
    PendingScope scope(KeyState{});
    if (message == WM_KEYDOWN) t_pending.vkDown = (int)wParam;
    if (Input(h, message, wParam, lParam)) return;
    if (message == WM_KEYDOWN) {
        // TranslateMessage: the character of the key follows, with the same lParam.
        if (UINT ch = CharOfVirtualKey((UINT)wParam)) Input(h, WM_CHAR, ch, lParam);
    }
}

// Returning true keeps the event from the widget; returning false lets Qt go on with it. The
// window's kinds bits select which groups of events become messages, and events of the other
// groups pass through to Qt.
bool EventFilter::eventFilter(QObject* o, QEvent* e)
{
    CWnd* pWnd = WndOfHandle(m_h);
    if (!pWnd) return false;
    FwWndData* d = pWnd->FwData();
    const unsigned k = d->kinds;
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        if (!(k & kFwKeys)) return false;
        auto* ke = static_cast<QKeyEvent*>(e);
        const UINT vk = VirtualKey(ke);
        KeyState ks{ke->modifiers(), QGuiApplication::mouseButtons(), (int)vk};
        if (e->type() == QEvent::KeyRelease) ks.vkDown = 0;
        PendingScope scope(ks);
        // Bit 14 of the upper word of lParam says that the key was down before, as on Windows.
        // Auto-repeat sets it, so a handler can tell the first press from a repeat.
        const UINT flags = ke->isAutoRepeat() ? 0x4000 : 0;
        // The low word is the repeat count, 1 for each event. A release sets both the was-down and
        // the going-up bits, which makes the upper word 0xC000.
        const LPARAM lp = MAKELPARAM(1, flags | (e->type() == QEvent::KeyRelease ? 0xC000 : 0));
        if (e->type() == QEvent::KeyRelease) {
            if (vk) Input(m_h, WM_KEYUP, vk, lp);
            return true;
        }
        BOOL bEaten = FALSE;
        if (vk) bEaten = Input(m_h, WM_KEYDOWN, vk, lp);
        if (!bEaten)
            for (UINT ch : KeyChars(ke, vk)) {
                // WM_KEYDOWN or the previous character may have closed the window, for example an
                // Enter that ends an edit.
                if (!WndOfHandle(m_h)) break;
                Input(m_h, WM_CHAR, ch, lp);
            }
        return true;
    }
    // Not claimed: accepting this event would make Qt send the key as an ordinary press instead of
    // running a matching shortcut.
    case QEvent::ShortcutOverride:
        return false;
    case QEvent::InputMethod: {
        if (!(k & kFwKeys)) return false;
        auto* ie = static_cast<QInputMethodEvent*>(e);
        // Only committed text becomes messages; text still being composed is not sent. Each
        // character arrives as WM_CHAR alone, without a WM_KEYDOWN before it.
        for (char32_t c : ie->commitString().toUcs4()) {
            if (!WndOfHandle(m_h)) break;
            Input(m_h, WM_CHAR, (UINT)c, MAKELPARAM(1, 0));
        }
        e->accept();
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        if (!(k & kFwMouse)) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        QWidget* src = qobject_cast<QWidget*>(o);
        QPoint pt = me->position().toPoint();
        // The filter sits on both the input widget and the window's widget, so the event may come
        // from an inner one. Messages carry client coordinates of d->widget, hence the mapping,
        // which needs src to lie inside it.
        if (src && d->widget && src != d->widget) pt = src->mapTo(d->widget, pt);
        PendingScope scope(KeyState{me->modifiers(), me->buttons(), 0});
        // These are the buttons held after the event: when the left button goes up alone,
        // MK_LBUTTON is no longer set in WM_LBUTTONUP.
        const WPARAM flags = MouseFlags(me->buttons(), me->modifiers());
        const LPARAM lp = PointParam(pt.x(), pt.y());
        UINT msg = 0;
        const Qt::MouseButton b = me->button();
        if (e->type() == QEvent::MouseMove) {
            // Sent before each move, as on Windows, so that the window can choose a cursor for the
            // new position. The hit test is HTCLIENT, since the widget covers the client area
            // only.
            Input(m_h, WM_SETCURSOR, (WPARAM)m_h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            msg = WM_MOUSEMOVE;
        } else if (e->type() == QEvent::MouseButtonPress) {
            msg = b == Qt::LeftButton ? WM_LBUTTONDOWN : b == Qt::RightButton ? WM_RBUTTONDOWN
                : b == Qt::MiddleButton ? WM_MBUTTONDOWN : 0;
            // Focus is asked for before the button message goes out, so the WM_SETFOCUS and
            // WM_KILLFOCUS handlers run first. Windows that take no keys leave the focus where it
            // is.
            if (d->widget && (k & kFwKeys) && d->widget->focusPolicy() != Qt::NoFocus) d->widget->setFocus(Qt::MouseFocusReason);
        } else if (e->type() == QEvent::MouseButtonRelease) {
            msg = b == Qt::LeftButton ? WM_LBUTTONUP : b == Qt::RightButton ? WM_RBUTTONUP
                : b == Qt::MiddleButton ? WM_MBUTTONUP : 0;
        } else {
            msg = b == Qt::LeftButton ? WM_LBUTTONDBLCLK : b == Qt::RightButton ? WM_RBUTTONDBLCLK
                : b == Qt::MiddleButton ? WM_MBUTTONDBLCLK : 0;
        }
        // msg is 0 for buttons without a message, such as back and forward. The window is looked
        // up again because WM_SETCURSOR or the focus change above may have destroyed it.
        if (msg && WndOfHandle(m_h)) Input(m_h, msg, flags, lp);
        return true;
    }
    case QEvent::Enter: {
        if (!(k & kFwMouse)) return false;
        // Sets the cursor as the pointer comes in, before the first move. Qt still gets the event.
        Input(m_h, WM_SETCURSOR, (WPARAM)m_h, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return false;
    }
    case QEvent::Leave: {
        if (!(k & kFwMouse)) return false;
        Input(m_h, WM_MOUSELEAVE, 0, 0);
        return false;
    }
    case QEvent::Wheel: {
        if (!(k & kFwMouse)) return false;
        auto* we = static_cast<QWheelEvent*>(e);
        e->accept();  // the MDI area must not scroll
        const int dy = we->angleDelta().y();
        if (dy == 0) return true;
        // Touchpads and fine wheels turn in small steps. Three events of 50 add up to 50, 100 and
        // 150: the third sends one WM_MOUSEWHEEL of 120 and leaves 30 for the next. A fast turn of
        // 360 in one event sends three messages.
        d->wheelAccum += dy;
        PendingScope scope(KeyState{we->modifiers(), we->buttons(), 0});
        const QPoint g = we->globalPosition().toPoint();
        // The window test comes first: if a handler deleted the window, d is gone and must not be
        // read.
        while (WndOfHandle(m_h) && (d->wheelAccum >= WHEEL_DELTA || d->wheelAccum <= -WHEEL_DELTA)) {
            const int step = d->wheelAccum > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
            d->wheelAccum -= step;
            const WPARAM w = MAKEWPARAM(MouseFlags(we->buttons(), we->modifiers()), (WORD)(short)step);
            Input(m_h, WM_MOUSEWHEEL, w, PointParam(g.x(), g.y()));
        }
        return true;
    }
    case QEvent::ContextMenu:
        // Mouse windows get no menu event from Qt; the right button reaches them as WM_RBUTTONDOWN
        // and WM_RBUTTONUP.
        return (k & kFwMouse) != 0;
    case QEvent::FocusIn:
        // wParam is 0, so OnSetFocus and OnKillFocus receive a null pointer for the other window.
        if (k & kFwFocus) FwDispatch(pWnd, WM_SETFOCUS, 0, 0);
        return false;
    case QEvent::FocusOut:
        if (k & kFwFocus) FwDispatch(pWnd, WM_KILLFOCUS, 0, 0);
        return false;
    case QEvent::Close:
        if (!(k & kFwClose)) return false;
        // Refused first, so that Qt does not hide the window on its own. WM_CLOSE decides: a
        // handler may ask the user and keep the window, and DefWindowProc destroys it.
        e->ignore();
        FwDispatch(pWnd, WM_CLOSE, 0, 0);
        return true;
    case QEvent::Resize:
    case QEvent::Show:
        if (k & kFwGeometry) {
            // The bars are placed first, because SyncSize can send WM_SIZE and its handler may
            // already use them.
            d->PositionBars();
            d->SyncSize();
        }
        return false;
    default:
        return false;
    }
}

// Releases what the window holds but keeps the FwWndData itself, which the destructor deletes. The
// pointers are cleared, so a second call does nothing. With the two text functions gone, the
// window text falls back to the stored string.
void FreeData(CWnd* pWnd)
{
    FwWndData* d = pWnd->FwData();
    if (!d) return;
    for (auto& t : d->timers) delete t.second;
    d->timers.clear();
    delete d->pImage;
    d->pImage = nullptr;
    d->fnSetText = nullptr;
    d->fnGetText = nullptr;
}

// The window's teardown once its widget is gone or going: WM_DESTROY, the
// child windows, then PostNcDestroy. bDeleteWidget is false when Qt already
// destroys the widget.
void Teardown(CWnd* pWnd, bool bDeleteWidget)
{
    FwWndData* d = pWnd->FwData();
    if (!d || d->destroying) return;
    // Stops a second run when the WM_DESTROY handler or a child's teardown calls DestroyWindow on
    // this window again. It also keeps SyncSize from sending WM_SIZE meanwhile.
    d->destroying = true;
    const UINT_PTR h = d->handle;
    if (GetCapture() == (HWND)h) ReleaseCapture();
    // Sent while the handle is still registered, so the handler can find its children, kill its
    // timers and send messages.
    FwDispatch(pWnd, WM_DESTROY, 0, 0);
    // children first, newest first (as their creation nested)
    std::vector<CWnd*> kids;
    // Collected before the first child is destroyed, since each DestroyWindow removes an entry
    // from the map being walked.
    for (auto& it : Live())
        if (it.second != pWnd && it.second->FwData() && it.second->FwData()->pParent == pWnd) kids.push_back(it.second);
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        if (!WndOfHandle((UINT_PTR)(*it)->m_hWnd)) continue;
        (*it)->DestroyWindow();
    }
    // Must come before the widget is deleted: the widget's destroyed signal looks the handle up,
    // and finding nothing it does not start a second teardown.
    Live().erase(h);
    QWidget* w = d->widget;
    QWidget* outer = d->outer && d->outer != w ? d->outer : nullptr;
    // Watches the outer widget, which may be destroyed while w is being deleted; it is deleted
    // below only if it still exists.
    QPointer<QWidget> pOuter(outer);
    d->widget = nullptr;
    FreeData(pWnd);
    pWnd->m_hWnd = nullptr;
    if (bDeleteWidget && d->ownsWidget) {
        delete w;
        if (pOuter) delete pOuter.data();
    }
    d->destroying = false;
    // Must stay last, as an override may delete the object. The handle is cleared and destroying
    // is off by now, so an object that lives on can be created again.
    pWnd->PostNcDestroy();
}

}  // namespace

// ---------------------------------------------------------------------------
// FwWndData and the client widget

QSize FwWndData::ClientSize() const
{
    // The client area is the widget less its visible scroll bars. A widget of 400 x 300 with a
    // vertical bar 16 wide has a client of 384 x 300. The result does not fall below 0 when the
    // widget is smaller than its bars.
    if (!widget) return QSize(0, 0);
    QSize s = widget->size();
    if (barVisible[SB_VERT] && bars[SB_VERT]) s.setWidth(s.width() - bars[SB_VERT]->sizeHint().width());
    if (barVisible[SB_HORZ] && bars[SB_HORZ]) s.setHeight(s.height() - bars[SB_HORZ]->sizeHint().height());
    return s.expandedTo(QSize(0, 0));
}

// Puts the bars into the strips that ClientSize leaves at the right and the bottom. When both
// show, the square in the corner belongs to neither.
void FwWndData::PositionBars()
{
    if (!widget) return;
    const QSize c = ClientSize();
    if (bars[SB_VERT]) {
        bars[SB_VERT]->setVisible(barVisible[SB_VERT]);
        bars[SB_VERT]->setGeometry(c.width(), 0, widget->width() - c.width(), c.height());
    }
    if (bars[SB_HORZ]) {
        bars[SB_HORZ]->setVisible(barVisible[SB_HORZ]);
        bars[SB_HORZ]->setGeometry(0, c.height(), c.width(), widget->height() - c.height());
    }
}

void FwWndData::SyncSize()
{
    if (!widget || destroying) return;
    const QSize c = ClientSize();
    // Only a change since the last WM_SIZE sends another, so this may be called after each step
    // that could have altered the size. FwCreateWindow starts with -1, which makes the first call
    // send even for an empty window.
    if (c.width() == cxSent && c.height() == cySent) return;
    // Stored before the dispatch: a WM_SIZE handler that shows a scroll bar comes back here, and
    // the nested call must compare with the size being reported now.
    cxSent = c.width();
    cySent = c.height();
    // The image gets its new size before WM_SIZE goes out, so that a handler drawing at once draws
    // into the right area. Its old picture no longer counts.
    if (pImage) {
        pImage->Resize(cxSent, cySent);
        imageValid = false;
    }
    UINT type = SIZE_RESTORED;
    if (outer && outer->isMaximized()) type = SIZE_MAXIMIZED;
    FwDispatch(pWnd, WM_SIZE, type, MAKELPARAM((WORD)cxSent, (WORD)cySent));
}

void FwWndData::Paint(QWidget* w)
{
    // A window over a stock Qt widget has no image, and that widget paints itself.
    if (!wantsImage && !pImage) return;
    // Has to come before the imageValid test, because creating the image on first use marks it
    // invalid.
    CClientImage* img = pWnd->GetClientImage();
    if (!imageValid && !inPaint) {
        inPaint = true;
        // Set before WM_PAINT and not after, so that an Invalidate from inside the handler stays
        // in force and leads to another paint.
        imageValid = true;
        const UINT_PTR h = handle;
        FwDispatch(pWnd, WM_PAINT, 0, 0);
        // The handler destroyed the window, so no member may be touched any more, not even
        // inPaint.
        if (!WndOfHandle(h)) return;
        inPaint = false;
    }
    if (!img) return;
    FwFlushImage(img);
    QPainter p(w);
    p.drawImage(0, 0, FwQImage(img));
}

FwClientWidget::FwClientWidget(FwWndData* d, QWidget* parent) : QWidget(parent), m_pData(d)
{
    // Tells Qt not to fill the background first. Paint covers the client area with the image, and
    // clearing it before would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FwClientWidget::paintEvent(QPaintEvent*)
{
    // After the teardown the window data names no widget, and a late paint of this one draws
    // nothing.
    if (m_pData && m_pData->widget == this) m_pData->Paint(this);
}

void FwClientWidget::resizeEvent(QResizeEvent*)
{
    if (m_fnResized) m_fnResized(this);
}

// ---------------------------------------------------------------------------
// Layer services

namespace {

// Runs when the drawing in the client image changes. ctx is the window's handle passed as a
// pointer and must not be followed; a window that is gone is simply not found.
void ImageChanged(void* ctx)
{
    CWnd* pWnd = WndOfHandle((UINT_PTR)ctx);
    if (!pWnd) return;
    FwWndData* d = pWnd->FwData();
    if (!d->widget || d->inPaint) {
        // Inside WM_PAINT the widget is only marked for a later paint, since repaint() here would
        // enter the paint again.
        if (d->widget) d->widget->update();
        return;
    }
    // Outside a paint the drawing shows at once, also inside long loops.
    if (d->widget->isVisible()) d->widget->repaint();
}

}  // namespace

// Binds a CWnd to a finished widget. The window is registered first, then its events are
// connected, then WM_CREATE runs, and only after that is it shown and sized. FALSE comes back for
// a missing widget, for a window that already has a handle, and when WM_CREATE fails or destroys
// the window.
BOOL FwCreateWindow(CWnd* pWnd, QWidget* widget, CREATESTRUCT& cs, unsigned kinds, QWidget* input, QWidget* content,
                    QWidget* outer)
{
    if (!pWnd || !widget || pWnd->m_hWnd) return FALSE;
    FwWndData* d = pWnd->FwData();
    d->widget = widget;
    // Four roles that usually fall to one widget: input gets keys and mouse, content is the parent
    // of child windows, outer is moved, shown and enabled, and widget is the client area.
    d->input = input ? input : widget;
    d->content = content ? content : widget;
    d->outer = outer ? outer : widget;
    d->pParent = CWnd::FromHandle(cs.hwndParent);
    d->style = (DWORD)cs.style;
    d->exStyle = cs.dwExStyle;
    d->id = (int)(UINT_PTR)cs.hMenu;
    d->kinds = kinds;
    d->text = cs.lpszName ? cs.lpszName : "";
    d->handle = g_nextHandle++;
    d->cxSent = d->cySent = -1;
    pWnd->m_hWnd = (HWND)d->handle;
    // Before WM_CREATE, so that its handler can already create children, set timers and post
    // messages to this window.
    Live()[d->handle] = pWnd;
    const UINT_PTR h = d->handle;
    // Qt deletes child widgets with their parent, without asking the CWnd. The signal then runs
    // the teardown, told not to delete the widget again. The handle is captured because the CWnd
    // may be gone earlier.
    QObject::connect(widget, &QObject::destroyed, [h] {
        if (CWnd* p = WndOfHandle(h)) Teardown(p, false);
    });
    auto* filter = new EventFilter(h);
    filter->setParent(widget);
    d->input->installEventFilter(filter);
    if (d->input != widget) widget->installEventFilter(filter);
    if (kinds & kFwMouse) {
        // Without tracking Qt reports moves only while a button is held, and WM_MOUSEMOVE is
        // expected without one too.
        d->input->setMouseTracking(true);
        d->input->setContextMenuPolicy(Qt::PreventContextMenu);
    }
    if (kinds & kFwKeys) {
        d->input->setFocusPolicy(Qt::StrongFocus);
        // Needed for text from an input method, such as Chinese, to arrive as InputMethod events.
        d->input->setAttribute(Qt::WA_InputMethodEnabled);
    }
    if (cs.lpszName) widget->setWindowTitle(QString::fromUtf8(cs.lpszName));
    // -1 from WM_CREATE refuses the window, as on Windows. DestroyWindow may end in an object that
    // deletes itself, so after a FALSE the caller must not rely on the pointer.
    if (FwDispatch(pWnd, WM_CREATE, 0, (LPARAM)&cs) == -1) {
        pWnd->DestroyWindow();
        return FALSE;
    }
    if (!WndOfHandle(h)) return FALSE;
    if (cs.style & WS_DISABLED) widget->setEnabled(false);
    if (cs.style & WS_VISIBLE) d->outer->show();
    // Qt sends no resize event to a widget that stays hidden, so the first WM_SIZE is made here.
    // For a window just shown the size has usually been sent by then, and this call finds nothing
    // to do.
    d->SyncSize();
    return TRUE;
}

QWidget* FwWidgetOf(const CWnd* pWnd)
{
    FwWndData* d = DataOf(pWnd);
    return d ? d->widget.data() : nullptr;
}

QWidget* FwContentOf(const CWnd* pWnd)
{
    FwWndData* d = DataOf(pWnd);
    return d ? (d->content ? d->content.data() : d->widget.data()) : nullptr;
}

void FwSetContent(CWnd* pWnd, QWidget* content)
{
    if (FwWndData* d = DataOf(pWnd)) d->content = content;
}

// From now on moving, showing and enabling act on this widget, and the teardown deletes it
// together with an owned client widget.
void FwSetOuter(CWnd* pWnd, QWidget* outer)
{
    if (FwWndData* d = DataOf(pWnd)) d->outer = outer;
}

// Finds the window only by its client or outer widget itself. An inner widget gives null; GetFocus
// does its own walk up the parents.
CWnd* FwWndFromWidget(const QWidget* w)
{
    if (!w) return nullptr;
    for (auto& it : Live()) {
        FwWndData* d = it.second->FwData();
        if (d->widget == w || d->outer == w) return it.second;
    }
    return nullptr;
}

// The one way into a window for translated, sent and timer messages. It records the message and
// the key state on the stack, where GetCurrentMessage, Default, SetCursor and GetKeyState find
// them, and returns what WindowProc gives.
LRESULT FwDispatch(CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!pWnd) return 0;
    Frame f;
    f.msg = MSG{};
    f.msg.hwnd = pWnd->m_hWnd;
    f.msg.message = message;
    f.msg.wParam = wParam;
    f.msg.lParam = lParam;
    f.msg.time = GetTickCount();
    f.keys = t_pending;
    t_stack.push_back(f);
    // A destructor pops the frame, so the stack is right again even when a handler throws. It does
    // not touch pWnd, which the handler may have deleted.
    struct Pop {
        ~Pop() { t_stack.pop_back(); }
    } pop;
    return pWnd->WindowProc(message, wParam, lParam);
}

// Goes from the outside in: a parent must have its final size before its children's layouts divide
// their own space.
void FwActivateLayouts(QWidget* w)
{
    if (!w) return;
    if (QLayout* l = w->layout()) {
        l->invalidate();
        l->activate();
        // Hidden widgets are not laid out by Qt until shown.
        if (!w->isVisible() && !w->isWindow()) l->setGeometry(w->rect());
    }
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o)) FwActivateLayouts(c);
}

void FwSyncSizes(QWidget* w)
{
    if (!w) return;
    // The handles are collected first, because WM_SIZE handlers may create or destroy windows and
    // so change the map.
    std::vector<UINT_PTR> hs;
    for (auto& it : Live()) {
        FwWndData* d = it.second->FwData();
        if (d->widget && (d->widget == w || w->isAncestorOf(d->widget))) hs.push_back(it.first);
    }
    for (UINT_PTR h : hs)
        if (CWnd* p = WndOfHandle(h)) {
            p->FwData()->PositionBars();
            p->FwData()->SyncSize();
        }
}

// Calls fn for the windows that exist now. A window destroyed on the way is skipped, and one
// created on the way is not visited.
void FwForEachWindow(const std::function<void(CWnd*)>& fn)
{
    std::vector<UINT_PTR> hs;
    for (auto& it : Live()) hs.push_back(it.first);
    for (UINT_PTR h : hs)
        if (CWnd* p = WndOfHandle(h)) fn(p);
}

// An unknown, zero or destroyed handle gives the arrow, so the result can be used directly.
QCursor FwCursorOf(HCURSOR h)
{
    HandleEntry* e = EntryOf(h);
    if (!e) return QCursor(Qt::ArrowCursor);
    if (e->standard) return QCursor(e->shape);
    return QCursor(QPixmap::fromImage(e->image), e->hot.x(), e->hot.y());
}

QImage FwIconImage(HICON h)
{
    HandleEntry* e = EntryOf(h);
    return e ? e->image : QImage();
}

HICON FwNewIcon(const QImage& image)
{
    if (image.isNull()) return nullptr;
    auto* e = new HandleEntry;
    e->image = image;
    return NewHandle(e);
}

void FwFreeWindowHandles()
{
    // Slots emptied by DestroyIcon hold null, which delete ignores.
    for (HandleEntry* e : Handles()) delete e;
    Handles().clear();
    SharedImages().clear();
    g_currentCursor = nullptr;
}

// For Qt events that do not pass through EventFilter: messages dispatched by fn carry these
// modifiers and buttons, so GetKeyState answers correctly in their handlers.
void FwWithEventState(Qt::KeyboardModifiers mods, Qt::MouseButtons buttons, const std::function<void()>& fn)
{
    PendingScope scope(KeyState{mods, buttons, 0});
    fn();
}

// ---------------------------------------------------------------------------
// CWnd

CWnd::CWnd() : m_hWnd(nullptr), m_pFwData(new FwWndData) { m_pFwData->pWnd = this; }

CWnd::~CWnd()
{
    if (m_hWnd) {
        // A window deleted while it still exists: tear down without the
        // self-deleting step (the object is going already).
        FwWndData* d = m_pFwData;
        // Taken out first, so that the widget's destroyed signal below does not find this
        // half-destroyed object. Neither WM_DESTROY nor PostNcDestroy is sent on this path, as the
        // derived class's part is already gone.
        Live().erase(d->handle);
        QPointer<QWidget> w = d->widget;
        QPointer<QWidget> outer = d->outer != w.data() ? d->outer : nullptr;
        d->widget = nullptr;
        d->destroying = true;
        FreeData(this);
        m_hWnd = nullptr;
        if (d->ownsWidget) {
            delete w.data();
            if (outer) delete outer.data();
        }
    } else {
        FreeData(this);
    }
    delete m_pFwData;
}

// Callers call it through pointers that may be null, as on the platform.
// Reading this through a volatile keeps the compiler from folding the null
// test away (and from warning that this cannot be null).
HWND CWnd::GetSafeHwnd() const
{
    const CWnd* const volatile self = this;
    return self ? self->m_hWnd : nullptr;
}
// Finds live windows only. Unlike MFC it makes no temporary object for an unknown handle, so the
// result can be null and is the same as that of FromHandlePermanent.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) { return WndOfHandle((UINT_PTR)hWnd); }
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) { return WndOfHandle((UINT_PTR)hWnd); }

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

// Packs the arguments into a CREATESTRUCT, lets PreCreateWindow change or refuse them, and builds
// the client widget from what is left. A refusal comes before a widget exists, so nothing has to
// be undone.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    if (m_hWnd) return FALSE;
    CREATESTRUCT cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = rect.left;
    cs.y = rect.top;
    // right and bottom lie just outside the rectangle: 10 to 110 is 100 wide.
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    // For a child window hMenu carries the control id, as on Windows; FwCreateWindow reads it back
    // from there.
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    cs.lpCreateParams = lpParam;
    if (!PreCreateWindow(cs)) return FALSE;
    QWidget* parent = FwContentOf(pParentWnd);
    auto* w = new FwClientWidget(m_pFwData, parent);
    // Lets the first paint make the client image and ask for WM_PAINT; without it Paint would
    // return at once.
    m_pFwData->wantsImage = true;
    w->setGeometry(cs.x, cs.y, std::max(0, cs.cx), std::max(0, cs.cy));
    return FwCreateWindow(this, w, cs, kFwAll);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

// PostNcDestroy may have deleted the object when Teardown returns, so nothing after that call may
// use a member, and callers should treat the pointer the same way.
BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    Teardown(this, true);
    return TRUE;
}

void CWnd::PostNcDestroy() {}

DWORD CWnd::GetStyle() const
{
    DWORD s = m_pFwData->style;
    if (QWidget* w = m_pFwData->outer) {
        // A window counts as visible when it has not been hidden itself, even if a parent is
        // hidden, as the WS_VISIBLE bit does on Windows. IsWindowVisible asks for real visibility
        // instead.
        if (w->isVisible() || (m_pFwData->widget && !m_pFwData->widget->isHidden() && !w->isHidden())) s |= WS_VISIBLE;
        else s &= ~WS_VISIBLE;
        if (!w->isEnabled()) s |= WS_DISABLED; else s &= ~WS_DISABLED;
        if (w->isMaximized()) s |= WS_MAXIMIZE; else s &= ~WS_MAXIMIZE;
    }
    return s;
}
DWORD CWnd::GetExStyle() const { return m_pFwData->exStyle; }
// Changes the stored bits only. A bit in both arguments ends up set, since adding comes last. The
// visible, disabled and maximized bits are read from the widget by GetStyle, so setting them here
// does not show, disable or enlarge the window.
BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT)
{
    const DWORD old = m_pFwData->style;
    m_pFwData->style = (old & ~dwRemove) | dwAdd;
    return old != m_pFwData->style;
}
int CWnd::GetDlgCtrlID() const { return m_pFwData->id; }
int CWnd::SetDlgCtrlID(int nID)
{
    const int old = m_pFwData->id;
    m_pFwData->id = nID;
    return old;
}
// Looks at direct children only. If two share an id, the one created first is returned.
CWnd* CWnd::GetDlgItem(int nID) const
{
    for (auto& it : Live())
        if (it.second->FwData()->pParent == this && it.second->FwData()->id == nID) return it.second;
    return nullptr;
}
// A parent object whose window has been destroyed counts as no parent.
CWnd* CWnd::GetParent() const
{
    CWnd* p = m_pFwData->pParent;
    return p && p->m_hWnd ? p : nullptr;
}
CWnd* CWnd::SetParent(CWnd* pWndNewParent)
{
    CWnd* old = GetParent();
    m_pFwData->pParent = pWndNewParent;
    if (QWidget* w = m_pFwData->outer) {
        // Qt hides a widget when its parent changes, so the earlier state is noted and restored. A
        // null parent turns the widget into a top-level window.
        const bool vis = !w->isHidden();
        w->setParent(FwContentOf(pWndNewParent));
        if (vis) w->show();
    }
    return old;
}
// Starts above this window, so a frame does not return itself. GetTopLevelFrame does begin with
// the window itself when that is a frame.
CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* p = GetParent(); p; p = p->GetParent())
        if (p->IsKindOf(RUNTIME_CLASS(CFrameWnd))) return (CFrameWnd*)p;
    return nullptr;
}
CWnd* CWnd::GetTopLevelParent() const
{
    CWnd* p = const_cast<CWnd*>(this);
    while (p->GetParent()) p = p->GetParent();
    return p;
}
CWnd* CWnd::GetParentOwner() const { return GetParent(); }
CFrameWnd* CWnd::GetTopLevelFrame() const
{
    CFrameWnd* f = IsKindOf(RUNTIME_CLASS(CFrameWnd)) ? (CFrameWnd*)this : GetParentFrame();
    while (f && f->GetParentFrame()) f = f->GetParentFrame();
    return f;
}
void CWnd::SetWindowText(LPCTSTR lpszString)
{
    m_pFwData->text = lpszString ? lpszString : "";
    // Windows whose text lives in a control have a function for it; the others show the text as
    // their title.
    if (m_pFwData->fnSetText) {
        m_pFwData->fnSetText(m_pFwData->text);
        return;
    }
    if (QWidget* w = m_pFwData->outer) w->setWindowTitle(QString::fromUtf8(m_pFwData->text.GetString()));
}
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    if (!lpszStringBuf || nMaxCount <= 0) return 0;
    const CString s = m_pFwData->fnGetText ? m_pFwData->fnGetText() : m_pFwData->text;
    // One place is kept for the ending zero: with nMaxCount 5, "Window" comes back as "Wind" and
    // the result is 4.
    int n = std::min(nMaxCount - 1, (int)s.GetLength());
    std::memcpy(lpszStringBuf, s.GetString(), (size_t)n);
    lpszStringBuf[n] = 0;
    return n;
}
void CWnd::GetWindowText(CString& rString) const
{
    rString = m_pFwData->fnGetText ? m_pFwData->fnGetText() : m_pFwData->text;
}
int CWnd::GetWindowTextLength() const
{
    return (int)(m_pFwData->fnGetText ? m_pFwData->fnGetText() : m_pFwData->text).GetLength();
}
void CWnd::SetFont(CFont* pFont, BOOL)
{
    QWidget* w = m_pFwData->widget;
    if (!w || !pFont || !pFont->m_hObject) return;
    w->setFont(fwgdi::MakeFont(fwgdi::Obj(pFont->m_hObject)));
}

// ------------------------------------------------------------ geometry

void CWnd::GetClientRect(LPRECT lpRect) const
{
    if (!lpRect) return;
    const QSize s = m_pFwData->ClientSize();
    ::SetRect(lpRect, 0, 0, s.width(), s.height());
}
void CWnd::GetWindowRect(LPRECT lpRect) const
{
    if (!lpRect) return;
    QWidget* w = m_pFwData->outer;
    if (!w) {
        SetRectEmpty(lpRect);
        return;
    }
    // Measured from the outer widget in screen coordinates. The title bar and borders that the
    // system draws around a top-level window are not included.
    const QPoint g = w->mapToGlobal(QPoint(0, 0));
    ::SetRect(lpRect, g.x(), g.y(), g.x() + w->width(), g.y() + w->height());
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    if (!lpPoint || !m_pFwData->widget) return;
    const QPoint g = m_pFwData->widget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = g.x();
    lpPoint->y = g.y();
}
void CWnd::ClientToScreen(LPRECT r) const
{
    if (!r) return;
    // Treats the rectangle as two points, left with top and right with bottom, which needs RECT's
    // fields to lie in exactly that order.
    ClientToScreen((LPPOINT)&r->left);
    ClientToScreen((LPPOINT)&r->right);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    if (!lpPoint || !m_pFwData->widget) return;
    const QPoint c = m_pFwData->widget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    lpPoint->x = c.x();
    lpPoint->y = c.y();
}
void CWnd::ScreenToClient(LPRECT r) const
{
    if (!r) return;
    ScreenToClient((LPPOINT)&r->left);
    ScreenToClient((LPPOINT)&r->right);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL)
{
    QWidget* w = m_pFwData->outer;
    if (!w) return;
    w->setGeometry(x, y, std::max(0, nWidth), std::max(0, nHeight));
    // Qt defers the resize of hidden widgets; WM_SIZE comes now, as on Windows.
    FwSyncSizes(w);
}
void CWnd::MoveWindow(LPCRECT r, BOOL bRepaint)
{
    if (r) MoveWindow(r->left, r->top, r->right - r->left, r->bottom - r->top, bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd*, int x, int y, int cx, int cy, UINT nFlags)
{
    QWidget* w = m_pFwData->outer;
    if (!w) return FALSE;
    // Begins with the present geometry, so a part held by SWP_NOMOVE or SWP_NOSIZE keeps its
    // value. With SWP_NOSIZE and (10, 20) the window moves there at its old size, and cx and cy
    // are not read.
    QRect g = w->geometry();
    if (!(nFlags & SWP_NOMOVE)) g.moveTo(x, y);
    if (!(nFlags & SWP_NOSIZE)) g.setSize(QSize(std::max(0, cx), std::max(0, cy)));
    w->setGeometry(g);
    if (nFlags & SWP_SHOWWINDOW) w->show();
    if (nFlags & SWP_HIDEWINDOW) w->hide();
    FwSyncSizes(w);
    return TRUE;
}

// ------------------------------------------------------------ state

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* w = m_pFwData->outer;
    if (!w) return FALSE;
    // The result is whether the window was shown before the call, not whether the call worked.
    const BOOL wasVisible = !w->isHidden();
    switch (nCmdShow) {
    case SW_HIDE: w->hide(); break;
    case SW_SHOWMAXIMIZED: w->showMaximized(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE: w->showMinimized(); break;
    case SW_RESTORE: w->showNormal(); break;
    default: w->show(); break;
    }
    FwSyncSizes(w);
    return wasVisible;
}
BOOL CWnd::IsWindowVisible() const
{
    QWidget* w = m_pFwData->outer;
    return w && w->isVisible();
}
BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* w = m_pFwData->outer;
    if (!w) return FALSE;
    // Returns TRUE when the window was disabled before, as on Windows. A disabled parent makes it
    // count as disabled too.
    const BOOL wasDisabled = !w->isEnabled();
    w->setEnabled(bEnable != FALSE);
    return wasDisabled;
}
BOOL CWnd::IsWindowEnabled() const
{
    QWidget* w = m_pFwData->outer;
    return w && w->isEnabled();
}
BOOL CWnd::IsIconic() const
{
    QWidget* w = m_pFwData->outer;
    return w && w->isMinimized();
}
BOOL CWnd::IsZoomed() const
{
    QWidget* w = m_pFwData->outer;
    return w && w->isMaximized();
}
// TRUE for descendants at any depth; a window is not its own child.
BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    for (const CWnd* p = pWnd ? pWnd->GetParent() : nullptr; p; p = p->GetParent())
        if (p == this) return TRUE;
    return FALSE;
}
CWnd* CWnd::SetFocus()
{
    CWnd* old = GetFocus();
    if (QWidget* w = m_pFwData->input ? m_pFwData->input.data() : m_pFwData->widget.data()) w->setFocus(Qt::OtherFocusReason);
    return old;
}
// The focus may be in an inner Qt widget, such as an editor inside a control, so the search climbs
// to the nearest widget that belongs to a window.
CWnd* PASCAL CWnd::GetFocus()
{
    QWidget* f = QApplication::focusWidget();
    while (f) {
        for (auto& it : Live()) {
            FwWndData* d = it.second->FwData();
            if (d->widget == f || d->input == f) return it.second;
        }
        f = f->parentWidget();
    }
    return nullptr;
}

namespace {
// Keeps a handle, so capture ends by itself when the window goes. The event filter does not route
// by it: Qt already sends moves to the widget where a button went down until the button is
// released.
UINT_PTR g_capture = 0;
}
CWnd* CWnd::SetCapture()
{
    CWnd* old = WndOfHandle(g_capture);
    g_capture = m_pFwData->handle;
    return old;
}
CWnd* PASCAL CWnd::GetCapture() { return WndOfHandle(g_capture); }
void CWnd::BringWindowToTop()
{
    if (QWidget* w = m_pFwData->outer) w->raise();
}
CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(m_pFwData->hMenu); }
BOOL CWnd::SetMenu(CMenu* pMenu)
{
    m_pFwData->hMenu = pMenu ? pMenu->m_hMenu : nullptr;
    return TRUE;
}
void CWnd::DrawMenuBar() {}

// ------------------------------------------------------------ painting

void CWnd::Invalidate(BOOL)
{
    // The whole picture becomes invalid, whichever rectangle InvalidateRect was given. update()
    // only queues the paint, so several calls in a row lead to one WM_PAINT.
    m_pFwData->imageValid = false;
    if (QWidget* w = m_pFwData->widget) w->update();
}
void CWnd::InvalidateRect(LPCRECT, BOOL bErase) { Invalidate(bErase); }
void CWnd::ValidateRect(LPCRECT) { m_pFwData->imageValid = true; }
void FwWaitUntilMapped(QWidget* w)
{
    QWidget* top = w ? w->window() : nullptr;
    if (!top || top->testAttribute(Qt::WA_Mapped) || !top->isVisible()) return;
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return;
    QElapsedTimer t;
    t.start();
    // Waits at most half a second for the window system to map the window. User input is held back
    // meanwhile, so no click or key handler runs inside the wait.
    while (!top->testAttribute(Qt::WA_Mapped) && t.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
}

void CWnd::UpdateWindow()
{
    QWidget* w = m_pFwData->widget;
    // Does nothing when the picture is up to date or is just being painted, so a call without an
    // Invalidate before it sends no WM_PAINT.
    if (!w || m_pFwData->imageValid || m_pFwData->inPaint) return;
    if (w->isVisible()) {
        // A window just shown (the results window before a long run) is on
        // the screen when this returns.
        FwWaitUntilMapped(w);
        w->repaint();
    } else {
        // Hidden: the picture is still made, so that captures of it are current.
        m_pFwData->Paint(w);
    }
}
BOOL CWnd::RedrawWindow(LPCRECT, void*, UINT flags)
{
    // Marking comes before painting, because UpdateWindow skips a valid picture. The erase and
    // children flags have no effect of their own.
    if (flags & RDW_INVALIDATE) Invalidate(TRUE);
    if (flags & RDW_UPDATENOW) UpdateWindow();
    return TRUE;
}
// The DC draws into the client image, and ImageChanged brings the result to the screen. The caller
// owns it and must hand it to ReleaseDC, which deletes it. Null without a window.
CDC* CWnd::GetDC()
{
    CClientImage* img = GetClientImage();
    if (!img) return nullptr;
    CDC* pDC = new CDC;
    pDC->AttachImage(img);
    return pDC;
}
int CWnd::ReleaseDC(CDC* pDC)
{
    if (!pDC) return 0;
    delete pDC;
    return 1;
}
CClientImage* CWnd::GetClientImage() const
{
    FwWndData* d = m_pFwData;
    if (!m_hWnd || !d->widget) return nullptr;
    // Made on first use at the present client size and marked invalid, so the next paint asks for
    // WM_PAINT. The window owns the image and frees it in its teardown; do not keep the pointer
    // beyond that.
    if (!d->pImage) {
        const QSize s = d->ClientSize();
        d->pImage = new CClientImage(s.width(), s.height());
        // Passes the handle and not the object, so a late callback finds nothing instead of a
        // deleted window.
        d->pImage->SetChangedCallback(&ImageChanged, (void*)d->handle);
        d->imageValid = false;
    }
    return d->pImage;
}

// ------------------------------------------------------------ timers

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer)
{
    if (!m_hWnd) return 0;
    // A reference into the map: a new id makes an empty slot that the next line fills, and a known
    // id reuses its timer.
    QTimer*& t = m_pFwData->timers[nIDEvent];
    if (!t) t = new QTimer;
    // Setting a timer again replaces it. Without this the earlier connection would stay and each
    // tick would be reported twice.
    t->disconnect();
    const UINT_PTR h = m_pFwData->handle;
    t->setInterval((int)nElapse);
    QObject::connect(t, &QTimer::timeout, [h, nIDEvent, lpfnTimer] {
        CWnd* p = WndOfHandle(h);
        if (!p) return;
        // With a callback the window gets no WM_TIMER.
        if (lpfnTimer) lpfnTimer((HWND)h, WM_TIMER, nIDEvent, GetTickCount());
        else FwDispatch(p, WM_TIMER, nIDEvent, 0);
    });
    // IdleWatch looks for this property, so ticks of window timers bring on idle processing and
    // Qt's own timers do not.
    t->setProperty("fwWindowTimer", true);
    t->start();
    return nIDEvent;
}
// Ticks are dispatched straight from the timeout and not queued, so no WM_TIMER of this id comes
// after the call.
BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    auto it = m_pFwData->timers.find(nIDEvent);
    if (it == m_pFwData->timers.end()) return FALSE;
    delete it->second;
    m_pFwData->timers.erase(it);
    return TRUE;
}

// ------------------------------------------------------------ scroll bars

namespace {

// Makes the bar when it is first needed, hidden, as a child of the widget that is deleted with it.
// ApplyBar or ShowScrollBar decides later whether it shows.
QScrollBar* EnsureBar(FwWndData* d, int nBar)
{
    if (!d->widget) return nullptr;
    if (!d->bars[nBar]) {
        auto* sb = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, d->widget);
        sb->hide();
        d->bars[nBar] = sb;
        QObject::connect(sb, &QAbstractSlider::actionTriggered, [d, nBar](int a) { OnBarAction(d, nBar, a); });
        QObject::connect(sb, &QAbstractSlider::sliderReleased, [d, nBar] { OnBarReleased(d, nBar); });
    }
    return d->bars[nBar];
}

void ApplyBar(FwWndData* d, int nBar, bool bDisableNoScroll)
{
    QScrollBar* sb = EnsureBar(d, nBar);
    if (!sb) return;
    const SCROLLINFO& si = d->si[nBar];
    const int page = (int)si.nPage;
    // Windows' nMax is the last unit of the content, while Qt wants the last position. For 0 to 99
    // with a page of 10 that is 99 - 10 + 1 = 90, where units 90 to 99 fill the page.
    const int maxPos = page > 0 ? std::max(si.nMin, si.nMax - page + 1) : si.nMax;
    QSignalBlocker block(sb);
    sb->setRange(si.nMin, std::max(si.nMin, maxPos));
    sb->setPageStep(std::max(1, page));
    sb->setSingleStep(1);
    sb->setValue(si.nPos);
    // There is something to scroll when the content is longer than the page: 0 to 99 with a page
    // of 10 is, 0 to 9 is not, as 10 units fit exactly.
    const bool scrolls = si.nMax > si.nMin && (page == 0 || si.nMax - si.nMin + 1 > page);
    bool visible = scrolls || bDisableNoScroll;
    sb->setEnabled(scrolls);
    if (visible != d->barVisible[nBar]) {
        // Stored before SyncSize, because showing or hiding the bar changes the client size, and a
        // WM_SIZE handler that calls SetScrollInfo again must find the new state.
        d->barVisible[nBar] = visible;
        d->PositionBars();
        d->SyncSize();
    } else {
        d->PositionBars();
    }
}

}  // namespace

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL)
{
    if (!lpScrollInfo || nBar < SB_HORZ || nBar > SB_VERT || !m_hWnd) return FALSE;
    SCROLLINFO& si = m_pFwData->si[nBar];
    const UINT m = lpScrollInfo->fMask;
    // Fields outside the mask keep their values, so a caller can change the range without knowing
    // the page or position.
    if (m & SIF_RANGE) {
        si.nMin = lpScrollInfo->nMin;
        si.nMax = lpScrollInfo->nMax;
    }
    if (m & SIF_PAGE) si.nPage = lpScrollInfo->nPage;
    if (m & SIF_POS) si.nPos = lpScrollInfo->nPos;
    // Windows keeps the position within the range less the page.
    si.nPos = std::max(si.nMin, std::min(si.nPos, GetScrollLimit(nBar)));
    // SIF_DISABLENOSCROLL holds for this call only; a later call without it hides a bar that has
    // nothing to scroll.
    ApplyBar(m_pFwData, nBar, (m & SIF_DISABLENOSCROLL) != 0);
    return TRUE;
}
BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo || nBar < SB_HORZ || nBar > SB_VERT) return FALSE;
    const SCROLLINFO& si = m_pFwData->si[nBar];
    // A mask argument that is not 0 overrides the structure's own. Fields that are not asked for
    // stay as the caller left them.
    const UINT m = nMask ? nMask : lpScrollInfo->fMask;
    if (m & SIF_RANGE) {
        lpScrollInfo->nMin = si.nMin;
        lpScrollInfo->nMax = si.nMax;
    }
    if (m & SIF_PAGE) lpScrollInfo->nPage = si.nPage;
    if (m & SIF_POS) lpScrollInfo->nPos = si.nPos;
    if (m & SIF_TRACKPOS) lpScrollInfo->nTrackPos = si.nTrackPos;
    return TRUE;
}
int CWnd::GetScrollLimit(int nBar)
{
    if (nBar < SB_HORZ || nBar > SB_VERT) return 0;
    const SCROLLINFO& si = m_pFwData->si[nBar];
    // A page of 0 or 1 leaves nMax as the limit. With 0 to 99 and a page of 10 it is 99 - 9 = 90,
    // and a page longer than the content gives nMin.
    return std::max(si.nMin, si.nMax - std::max(0, (int)si.nPage - 1));
}
// Shows or hides the bar whatever its range; the next SetScrollInfo decides again from the range
// and page. Sizes are brought up to date after the loop, so changing both bars sends one WM_SIZE
// at most.
void CWnd::ShowScrollBar(UINT nBar, BOOL bShow)
{
    for (int b = SB_HORZ; b <= SB_VERT; b++) {
        if (nBar != (UINT)b && nBar != SB_BOTH) continue;
        if (!EnsureBar(m_pFwData, b)) return;
        m_pFwData->barVisible[b] = bShow != FALSE;
    }
    m_pFwData->PositionBars();
    m_pFwData->SyncSize();
}
int CWnd::SetScrollPos(int nBar, int nPos, BOOL)
{
    if (nBar < SB_HORZ || nBar > SB_VERT) return 0;
    const int old = m_pFwData->si[nBar].nPos;
    m_pFwData->si[nBar].nPos = std::max(m_pFwData->si[nBar].nMin, std::min(nPos, GetScrollLimit(nBar)));
    if (QScrollBar* sb = m_pFwData->bars[nBar]) {
        QSignalBlocker block(sb);
        // Qt bounds the value to the bar's range by itself. With signals blocked, moving the bar
        // from code is not reported back.
        sb->setValue(nPos);
    }
    return old;
}
int CWnd::GetScrollPos(int nBar) const
{
    if (nBar < SB_HORZ || nBar > SB_VERT) return 0;
    return m_pFwData->si[nBar].nPos;
}
void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{};
    si.fMask = SIF_RANGE;
    si.nMin = nMinPos;
    si.nMax = nMaxPos;
    SetScrollInfo(nBar, &si, bRedraw);
}
void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    if (nBar < SB_HORZ || nBar > SB_VERT) return;
    if (lpMinPos) *lpMinPos = m_pFwData->si[nBar].nMin;
    if (lpMaxPos) *lpMaxPos = m_pFwData->si[nBar].nMax;
}
BOOL CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable)
{
    for (int b = SB_HORZ; b <= SB_VERT; b++)
        if (nBar == b || nBar == SB_BOTH)
            if (QScrollBar* sb = EnsureBar(m_pFwData, b)) sb->setEnabled(bEnable != FALSE);
    return TRUE;
}

BOOL CWnd::EnableToolTips(BOOL) { return TRUE; }

// ------------------------------------------------------------ messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Runs the handler before returning and does not offer the message to PreTranslateMessage, as
    // a posted message would be.
    if (!m_hWnd) return 0;
    return FwDispatch(this, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!m_hWnd) return FALSE;
    // The :: is needed: without it the method would find itself and not the global function.
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// The innermost message being dispatched on this thread. Outside a dispatch it is a zeroed message
// and not null, so callers may read it unchecked. The pointer is good only until that dispatch
// returns.
const MSG* PASCAL CWnd::GetCurrentMessage()
{
    static thread_local MSG empty{};
    if (t_stack.empty()) {
        empty = MSG{};
        return &empty;
    }
    return &t_stack.back().msg;
}

// Repeats the original message from the stack. A handler that changes its own arguments before
// calling the base class does not change what the default sees.
LRESULT CWnd::Default()
{
    const MSG* m = GetCurrentMessage();
    return DefWindowProc(m->message, m->wParam, m->lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CLOSE:
        DestroyWindow();
        return 0;
    case WM_SETCURSOR:
        if (QWidget* w = m_pFwData->input ? m_pFwData->input.data() : m_pFwData->widget.data()) w->setCursor(Qt::ArrowCursor);
        // FALSE tells the sender that no handler chose a cursor; the arrow is only the fallback.
        return FALSE;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETTEXT:
        SetWindowText((LPCTSTR)lParam);
        return TRUE;
    case WM_GETTEXTLENGTH:
        return GetWindowTextLength();
    case WM_SETMESSAGESTRING:
        // The message pane of a frame: a string id, or the text itself.
        if (auto* f = dynamic_cast<CFrameWnd*>(this)) {
            // The text goes first: wParam is read as a string id only when lParam is 0.
            if (lParam) f->SetMessageText((LPCTSTR)lParam);
            else f->SetMessageText((UINT)wParam);
        }
        return 0;
    case WM_MDIACTIVATE:
    case WM_MDIMAXIMIZE:
    case WM_MDIRESTORE:
    case WM_MDIGETACTIVE:
    case WM_MDINEXT:
        // Sent to the MDI frame (its client on Windows): wParam names the child.
        if (auto* f = dynamic_cast<CMDIFrameWnd*>(this)) {
            CWnd* pChild = FromHandle((HWND)wParam);
            switch (message) {
            case WM_MDIACTIVATE: f->MDIActivate(pChild); return 0;
            case WM_MDIMAXIMIZE: f->MDIMaximize(pChild); return 0;
            case WM_MDIRESTORE: f->MDIRestore(pChild); return 0;
            case WM_MDINEXT: f->MDINext(); return 0;
            default: {
                BOOL bMax = FALSE;
                CMDIChildWnd* a = f->MDIGetActive(&bMax);
                // The caller may pass a BOOL to learn whether the active child is maximized, or 0
                // when it does not care.
                if (lParam) *(BOOL*)lParam = bMax;
                return (LRESULT)(a ? a->m_hWnd : nullptr);
            }
            }
        }
        return 0;
    default:
        return 0;
    }
}

BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    return CCmdTarget::OnCommand(wParam, lParam);
}

// A child gets the message before its own children do. It is looked up again after the send, since
// its handler may have destroyed it.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL)
{
    std::vector<UINT_PTR> hs;
    for (auto& it : Live())
        if (it.second->FwData()->pParent == this) hs.push_back(it.first);
    for (UINT_PTR h : hs) {
        CWnd* p = WndOfHandle(h);
        if (!p) continue;
        p->SendMessage(message, wParam, lParam);
        if (bDeep && WndOfHandle(h)) p->SendMessageToDescendants(message, wParam, lParam, TRUE, FALSE);
    }
}

// These base handlers hand the current message to DefWindowProc. A derived handler that calls its
// base version gets the default action: OnClose destroys the window, OnSetCursor sets the arrow.
int CWnd::OnCreate(LPCREATESTRUCT) { return (int)Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnClose() { Default(); }
void CWnd::OnPaint() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return (BOOL)Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) { Default(); }
void CWnd::OnSetFocus(CWnd*) { Default(); }
void CWnd::OnKillFocus(CWnd*) { Default(); }
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) { Default(); }
void CWnd::OnContextMenu(CWnd*, CPoint) { Default(); }
void CWnd::OnMouseMove(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnLButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnLButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnRButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnRButtonDblClk(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDown(UINT, CPoint) { Default(); }
void CWnd::OnMButtonUp(UINT, CPoint) { Default(); }
void CWnd::OnMButtonDblClk(UINT, CPoint) { Default(); }
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) { return (BOOL)Default(); }
void CWnd::OnKeyDown(UINT, UINT, UINT) { Default(); }
void CWnd::OnKeyUp(UINT, UINT, UINT) { Default(); }
void CWnd::OnChar(UINT, UINT, UINT) { Default(); }

// The message map keeps handlers of many classes as one member pointer type. The sanitizer's check
// of the object's type would object to such calls, so it is switched off for this one function.
#define FW_NO_SANITIZE_VPTR __attribute__((no_sanitize("vptr")))

FW_NO_SANITIZE_VPTR BOOL CWnd::OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam,
                                                  LPARAM lParam, LRESULT* pResult)
{
    // The entry's nSig says how the handler takes its arguments, and each case unpacks wParam and
    // lParam for that form. The signature in the map must match the handler's real one, because
    // the cast below checks nothing.
    const AFX_PMSG pfn = pEntry->pfn;
    LRESULT r = 0;
    // Unpacked with sign, so positions left of or above the client area stay negative. Only the
    // cases for mouse and menu positions use it.
    const CPoint pt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
    switch (pEntry->nSig) {
    case AfxSig_vv:
        (this->*pfn)();
        break;
    case AfxSig_is:
        r = (this->*AfxPmsgAs<AFX_PMSG_is>(pfn))((LPCREATESTRUCT)lParam);
        break;
    case AfxSig_vwp:
        (this->*AfxPmsgAs<AFX_PMSG_vwp>(pfn))((UINT)wParam, pt);
        break;
    case AfxSig_bwsp:
        // The wheel's turn is the signed high word, 120 or -120 a notch, and the low word holds
        // the MK_ flags.
        r = (this->*AfxPmsgAs<AFX_PMSG_bwsp>(pfn))(LOWORD(wParam), (short)HIWORD(wParam), pt);
        break;
    case AfxSig_vwww:
        (this->*AfxPmsgAs<AFX_PMSG_vwww>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vwii:
        (this->*AfxPmsgAs<AFX_PMSG_vwii>(pfn))((UINT)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam));
        break;
    case AfxSig_bWww:
        r = (this->*AfxPmsgAs<AFX_PMSG_bWww>(pfn))(FromHandle((HWND)wParam), LOWORD(lParam), HIWORD(lParam));
        break;
    case AfxSig_vw_p:
        (this->*AfxPmsgAs<AFX_PMSG_vw_p>(pfn))((UINT_PTR)wParam);
        break;
    case AfxSig_vwwW: {
        // The full position rides above the 32 bits Windows had.
        const UINT nPos = (wParam >> 32) ? (UINT)(wParam >> 32) : HIWORD(wParam);
        (this->*AfxPmsgAs<AFX_PMSG_vwwW>(pfn))(LOWORD(wParam), nPos, (CScrollBar*)FromHandle((HWND)lParam));
        break;
    }
    case AfxSig_bD:
        r = (this->*AfxPmsgAs<AFX_PMSG_bD>(pfn))(CDC::FromHandle((HDC)wParam));
        break;
    case AfxSig_vW:
        (this->*AfxPmsgAs<AFX_PMSG_vW>(pfn))(FromHandle((HWND)wParam));
        break;
    case AfxSig_vbWW:
        // WM_MDIACTIVATE: wParam the window losing activation, lParam the one gaining it.
        (this->*AfxPmsgAs<AFX_PMSG_vbWW>(pfn))(m_hWnd == (HWND)lParam, FromHandle((HWND)lParam), FromHandle((HWND)wParam));
        break;
    case AfxSig_vWp:
        (this->*AfxPmsgAs<AFX_PMSG_vWp>(pfn))(FromHandle((HWND)wParam), pt);
        break;
    default:
        // Forms that belong to commands and other targets are left to the base class.
        return CCmdTarget::OnDispatchMsgEntry(pEntry, message, wParam, lParam, pResult);
    }
    // Handlers without a result report 0. TRUE tells the caller that the message was handled, so
    // WindowProc does not run the default on top.
    if (pResult) *pResult = r;
    return TRUE;
}

// ---------------------------------------------------------------------------
// Global services

CWnd* AfxGetMainWnd()
{
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}
const MSG* AfxGetCurrentMessage() { return CWnd::GetCurrentMessage(); }

// Answers for the moment of the event being handled, not for the keyboard as it is now, so a slow
// handler still sees the Shift that was held when the key was pressed.
SHORT GetKeyState(int nVirtKey)
{
    const KeyState& k = t_stack.empty() ? t_pending : t_stack.back().keys;
    bool down = false;
    switch (nVirtKey) {
    case VK_SHIFT: case VK_LSHIFT: case VK_RSHIFT: down = (k.mods & Qt::ShiftModifier) != 0; break;
    case VK_CONTROL: case VK_LCONTROL: case VK_RCONTROL: down = (k.mods & Qt::ControlModifier) != 0; break;
    case VK_MENU: case VK_LMENU: case VK_RMENU: down = (k.mods & Qt::AltModifier) != 0; break;
    case VK_LBUTTON: down = (k.buttons & Qt::LeftButton) != 0; break;
    case VK_RBUTTON: down = (k.buttons & Qt::RightButton) != 0; break;
    case VK_MBUTTON: down = (k.buttons & Qt::MiddleButton) != 0; break;
    case VK_CAPITAL: case VK_NUMLOCK: case VK_SCROLL: return 0;  // nothing can know them here
    // For other keys only the one whose press is being handled counts as down.
    default: down = k.vkDown != 0 && k.vkDown == nVirtKey; break;
    }
    // 0x8000 is the sign bit of SHORT, so both the test "< 0" and the test "& 0x8000" work.
    return down ? (SHORT)0x8000 : 0;
}
SHORT GetAsyncKeyState(int nVirtKey) { return GetKeyState(nVirtKey); }
BOOL ReleaseCapture()
{
    g_capture = 0;
    return TRUE;
}
// A capture held by a window that no longer exists reads as none.
HWND GetCapture() { return WndOfHandle(g_capture) ? (HWND)g_capture : nullptr; }
BOOL GetCursorPos(LPPOINT p)
{
    if (!p) return FALSE;
    const QPoint q = QGuiApplication::instance() ? QCursor::pos() : QPoint();
    p->x = q.x();
    p->y = q.y();
    return TRUE;
}
BOOL SetCursorPos(int x, int y)
{
    if (!QGuiApplication::instance()) return FALSE;
    QCursor::setPos(x, y);
    return TRUE;
}
UINT RegisterWindowMessage(LPCTSTR lpString)
{
    static std::map<std::string, UINT> names;
    if (!lpString) return 0;
    auto it = names.find(lpString);
    if (it != names.end()) return it->second;
    // Numbers begin at 0xC000 and go up by one with each new name: the first name gets 0xC000, the
    // second 0xC001. The same name gives the same number for the life of the process, but another
    // process may number differently.
    const UINT n = 0xC000 + (UINT)names.size();
    names[lpString] = n;
    return n;
}
BOOL IsWindow(HWND hWnd) { return WndOfHandle((UINT_PTR)hWnd) != nullptr; }
LRESULT SendMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* p = WndOfHandle((UINT_PTR)hWnd);
    return p ? FwDispatch(p, message, wParam, lParam) : 0;
}
BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Checked now and again on delivery. An lParam that points to data needs that data to live
    // until the message is handled, not just until this call returns.
    if (!WndOfHandle((UINT_PTR)hWnd)) return FALSE;
    Poster* p = ThePoster();
    if (!p) return FALSE;
    QCoreApplication::postEvent(p, new PostedEvent((UINT_PTR)hWnd, message, wParam, lParam));
    return TRUE;
}
// Milliseconds since the first call, not since the system started, so only differences between two
// values mean something.
DWORD GetTickCount()
{
    static QElapsedTimer t;
    if (!t.isValid()) t.start();
    return (DWORD)t.elapsed();
}
int GetSystemMetrics(int nIndex)
{
    QScreen* s = QGuiApplication::instance() ? QGuiApplication::primaryScreen() : nullptr;
    switch (nIndex) {
    case SM_CXSCREEN: return s ? s->geometry().width() : 0;
    case SM_CYSCREEN: return s ? s->geometry().height() : 0;
    // A fixed width for code that computes layouts; the real bars take their size from the Qt
    // style.
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return 16;
    case SM_CXDRAG:
    case SM_CYDRAG: return QGuiApplication::instance() ? QGuiApplication::styleHints()->startDragDistance() : 10;
    default: return 0;
    }
}

UINT GetDoubleClickTime()
{
    return QGuiApplication::instance() ? (UINT)QGuiApplication::styleHints()->mouseDoubleClickInterval() : 500;
}

HCURSOR LoadCursor(HINSTANCE, LPCTSTR lpCursorName)
{
    if (!lpCursorName) return nullptr;
    const UINT id = (UINT)(UINT_PTR)lpCursorName;
    if (IS_INTRESOURCE(lpCursorName)) {
        // Ids in the system's range give standard cursors, smaller or larger ones are looked up in
        // the program's resources. A cursor named by a string gives null.
        if (id >= 32512 && id <= 32651) return StandardCursor(id);
        return AfxLoadCursor(id);
    }
    return nullptr;
}
HCURSOR AfxLoadCursor(UINT nIDResource) { return LoadImageResource("CURSOR", nIDResource, true); }

HCURSOR SetCursor(HCURSOR hCursor)
{
    HCURSOR old = g_currentCursor;
    g_currentCursor = hCursor;
    // The window whose handler runs is the window under the mouse.
    const MSG* m = CWnd::GetCurrentMessage();
    if (CWnd* p = WndOfHandle((UINT_PTR)m->hwnd)) {
        FwWndData* d = p->FwData();
        QWidget* w = d->input ? d->input.data() : d->widget.data();
        if (w) {
            // A null cursor hides the pointer over this window, as on Windows. Outside a dispatch
            // no window is found, and only the value for GetCursor changes.
            if (hCursor) w->setCursor(FwCursorOf(hCursor));
            else w->setCursor(Qt::BlankCursor);
        }
        d->hCursor = hCursor;
    }
    return old;
}
HCURSOR GetCursor() { return g_currentCursor; }

// 1 begins a wait, -1 ends it and 0 shows the wait cursor again if a wait is still on. Without a
// GUI application only the count is kept.
void AfxDoWaitCursor(int nCode)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (nCode > 0) ++g_waitCount;
        else if (nCode < 0 && g_waitCount > 0) --g_waitCount;
        return;
    }
    if (nCode > 0) {
        // Qt stacks override cursors, so only the first begin sets one and only the last end
        // removes it. Two begins need two ends, and an end too many is ignored.
        if (g_waitCount++ == 0) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (nCode < 0) {
        if (g_waitCount > 0 && --g_waitCount == 0) QGuiApplication::restoreOverrideCursor();
    } else if (g_waitCount > 0) {
        // Taken off and set again, which refreshes the cursor and leaves Qt's stack as deep as
        // before.
        QGuiApplication::restoreOverrideCursor();
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

HICON LoadIcon(HINSTANCE, LPCTSTR lpIconName)
{
    if (!lpIconName || !IS_INTRESOURCE(lpIconName)) return nullptr;
    return AfxLoadIcon((UINT)(UINT_PTR)lpIconName);
}
HICON AfxLoadIcon(UINT nIDResource) { return LoadImageResource("ICON", nIDResource, false); }
BOOL DestroyIcon(HICON hIcon)
{
    const UINT_PTR i = (UINT_PTR)hIcon;
    if (!EntryOf(hIcon)) return FALSE;
    delete Handles()[i - 1];
    // The slot stays, empty, so other handles keep their numbers. For a shared resource image the
    // handle ends for all its holders, and the next load makes a new one.
    Handles()[i - 1] = nullptr;
    return TRUE;
}
BOOL DestroyCursor(HCURSOR hCursor) { return DestroyIcon(hCursor); }
CSize AfxGetIconSize(HICON hIcon)
{
    HandleEntry* e = EntryOf(hIcon);
    // A standard cursor has no image of its own, so its size is 0 x 0, as it is for an unknown
    // handle.
    return e ? CSize(e->image.width(), e->image.height()) : CSize(0, 0);
}
CPoint AfxGetCursorHotSpot(HCURSOR hCursor)
{
    HandleEntry* e = EntryOf(hCursor);
    return e ? CPoint(e->hot.x(), e->hot.y()) : CPoint(0, 0);
}
