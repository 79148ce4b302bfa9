// The kit's toolbars and menu bar.

#include "bcg_toolbar.h"

#include "bcgcb.h"
#include "bcg_colorbutton.h"

#include "fw_menu_qt.h"
#include "fw_resource.h"
#include "fw_wnd_qt.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QToolBar>
#include <QWidgetAction>

#include <vector>

// Keeps each bar as a list of button records and builds the Qt widgets from that list, so an edit
// changes the records first and then rebuilds the actions. A click looks its button up again by
// index and sends WM_COMMAND to the frame; the answers of update handlers are written to both the
// record and its live action. The menu bar shares the records but overrides the layout step to
// fill the frame's QMenuBar. Records can be edited before a window exists, since creating the
// window builds whatever is there. The list of live bars and the customize flags are shared by all
// bars.
IMPLEMENT_DYNCREATE(CBCGToolbarButton, CObject)
IMPLEMENT_DYNCREATE(CBCGToolbarMenuButton, CBCGToolbarButton)
IMPLEMENT_DYNCREATE(CBCGToolbarComboBoxButton, CBCGToolbarButton)
IMPLEMENT_DYNCREATE(CBCGToolBar, CControlBar)
IMPLEMENT_DYNCREATE(CBCGPopupMenuBar, CBCGToolBar)
IMPLEMENT_DYNCREATE(CBCGMenuBar, CBCGToolBar)

CBCGToolbarButton::CBCGToolbarButton()
    : m_nID(0), m_iImage(-1), m_nStyle(TBBS_BUTTON), m_bText(FALSE), m_bImage(TRUE), m_bUserButton(FALSE),
      m_bLocked(FALSE)
{
}
// The text flag follows the pointer, not the content: an empty string still counts as text, while
// a null pointer does not. A negative image index means no image.
CBCGToolbarButton::CBCGToolbarButton(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton, BOOL bLocked)
    : m_nID(uiID), m_iImage(iImage), m_strText(lpszText ? lpszText : ""), m_nStyle(TBBS_BUTTON),
      m_bText(lpszText != nullptr), m_bImage(iImage >= 0), m_bUserButton(bUserButton), m_bLocked(bLocked)
{
}
CBCGToolbarButton::~CBCGToolbarButton() {}
// Virtual, because Clone fills its new object through it. A subclass with more fields has to
// override it and call this one first, or its copies in a bar lose those fields.
void CBCGToolbarButton::CopyFrom(const CBCGToolbarButton& src)
{
    m_nID = src.m_nID;
    m_iImage = src.m_iImage;
    m_strText = src.m_strText;
    m_nStyle = src.m_nStyle;
    m_bText = src.m_bText;
    m_bImage = src.m_bImage;
    m_bUserButton = src.m_bUserButton;
    m_bLocked = src.m_bLocked;
}
// Makes a default object of the runtime class and lets the virtual CopyFrom fill it. The caller
// owns the result.
CBCGToolbarButton* CBCGToolbarButton::Clone() const
{
    // By class, so a subclass's copy is of the subclass.
    CObject* o = GetRuntimeClass()->CreateObject();
    auto* p = dynamic_cast<CBCGToolbarButton*>(o);
    // A class that cannot be created by name, or that creates something other than a button, still
    // yields a plain button with the common fields. Deleting a null o does nothing.
    if (!p) {
        delete o;
        p = new CBCGToolbarButton;
    }
    p->CopyFrom(*this);
    return p;
}

CBCGToolbarMenuButton::CBCGToolbarMenuButton() : m_hMenu(nullptr) {}
// Takes a copy of the menu, so the caller still owns hMenu.
CBCGToolbarMenuButton::CBCGToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCTSTR lpszText, BOOL bUserTool)
    : CBCGToolbarButton(uiID, iImage, lpszText, bUserTool), m_hMenu(AfxCopyMenu(hMenu))
{
}
// The handle has to be null before CopyFrom runs, because CopyFrom destroys the menu the object
// holds at that time.
CBCGToolbarMenuButton::CBCGToolbarMenuButton(const CBCGToolbarMenuButton& src) : CBCGToolbarButton(), m_hMenu(nullptr)
{
    CopyFrom(src);
}
CBCGToolbarMenuButton::~CBCGToolbarMenuButton() { ::DestroyMenu(m_hMenu); }
void CBCGToolbarMenuButton::CopyFrom(const CBCGToolbarButton& src)
{
    CBCGToolbarButton::CopyFrom(src);
    if (const auto* pMenuButton = dynamic_cast<const CBCGToolbarMenuButton*>(&src)) {
        // Copied before the old menu is destroyed, so copying a button onto itself works. A source
        // that is not a menu button leaves the present menu alone.
        HMENU h = AfxCopyMenu(pMenuButton->m_hMenu);
        ::DestroyMenu(m_hMenu);
        m_hMenu = h;
    }
}
CBCGToolbarButton* CBCGToolbarMenuButton::Clone() const { return CBCGToolbarButton::Clone(); }
// Each call gives a new copy that the caller must destroy or hand on to another menu.
HMENU CBCGToolbarMenuButton::CreateMenu() const { return AfxCopyMenu(m_hMenu); }

CBCGToolbarComboBoxButton::CBCGToolbarComboBoxButton()
    : m_dwStyle(CBS_DROPDOWNLIST), m_iWidth(FwDefaultWidth), m_pWndCombo(nullptr), m_hFwCombo(nullptr)
{
}
// A width of zero or less falls back to the default width.
CBCGToolbarComboBoxButton::CBCGToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CBCGToolbarButton(uiID, iImage), m_dwStyle(dwStyle), m_iWidth(iWidth > 0 ? iWidth : FwDefaultWidth),
      m_pWndCombo(nullptr), m_hFwCombo(nullptr)
{
}
CBCGToolbarComboBoxButton::~CBCGToolbarComboBoxButton() { FwDestroyCombo(); }

// Copies the style and width but not the combo window. The copy a bar holds therefore makes its
// own combo, and strings put in the source button's combo do not come along.
void CBCGToolbarComboBoxButton::CopyFrom(const CBCGToolbarButton& src)
{
    CBCGToolbarButton::CopyFrom(src);
    if (const auto* p = dynamic_cast<const CBCGToolbarComboBoxButton*>(&src)) {
        m_dwStyle = p->m_dwStyle;
        m_iWidth = p->m_iWidth;
    }
}

CComboBox* CBCGToolbarComboBoxButton::GetComboBox() const
{
    // A combo whose window went with its bar is no combo any more.
    return m_pWndCombo && m_hFwCombo && CWnd::FromHandlePermanent(m_hFwCombo) == m_pWndCombo ? m_pWndCombo : nullptr;
}

CComboBox* CBCGToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect)
{
    auto* p = new CComboBox;
    // The combo gets the button's command id as its child id, which is what CBCGToolBar::OnCommand
    // compares when a selection changes.
    if (!p->Create(m_dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL, rect, pWndParent, m_nID)) {
        delete p;
        return nullptr;
    }
    return p;
}

// Returns the live combo unchanged if there is one. Otherwise it drops an object left over from a
// destroyed window and makes a new combo as a child of the bar; null when the bar has no window or
// the combo cannot be created.
CComboBox* CBCGToolbarComboBoxButton::FwEnsureCombo(CBCGToolBar* pBar)
{
    if (CComboBox* p = GetComboBox()) return p;
    FwDestroyCombo();
    if (!pBar || !pBar->m_hWnd) return nullptr;
    m_pWndCombo = CreateCombo(pBar, CRect(0, 0, m_iWidth, 22));
    m_hFwCombo = m_pWndCombo ? m_pWndCombo->m_hWnd : nullptr;
    return m_pWndCombo;
}

void CBCGToolbarComboBoxButton::FwDestroyCombo()
{
    if (!m_pWndCombo) return;
    // The window is destroyed only if it still exists; it may have gone with its bar. The C++
    // object is deleted in both cases.
    if (GetComboBox()) m_pWndCombo->DestroyWindow();
    delete m_pWndCombo;
    m_pWndCombo = nullptr;
    m_hFwCombo = nullptr;
}


// ---------------------------------------------------------------------------
// What a toolbar keeps on the toolkit side (behind m_pImages).

namespace {

struct BarData {
    // The button images side by side, each cx wide and cy high; image i starts at x = i * cx.
    QImage strip;
    int cx = 16, cy = 15;
    // Runs parallel to m_Buttons, so index i is the same button in both. QPointer turns null by
    // itself when Qt deletes an action.
    std::vector<QPointer<QAction>> actions;  // per button (NULL for separators)
};
BarData* BD(void* p) { return static_cast<BarData*>(p); }

CObList& AllBars()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // constructed. Holds bars from CreateEx until DestroyWindow or the destructor.
    static CObList list;
    return list;
}
// One setting for the whole program, not one per bar.
bool g_customize = false;
bool g_quick = false;

// The lists store plain pointers and own the buttons behind them, so they must be emptied through
// here and not by RemoveAll alone.
void FreeButtons(CObList& list)
{
    POSITION pos = list.GetHeadPosition();
    while (pos) delete (CBCGToolbarButton*)list.GetNext(pos);
    list.RemoveAll();
}

// Empties the target first, so the two lists must not be the same one.
void CopyButtons(const CObList& from, CObList& to)
{
    FreeButtons(to);
    POSITION pos = from.GetHeadPosition();
    while (pos) to.AddTail(((CBCGToolbarButton*)from.GetNext(pos))->Clone());
}

CBCGToolbarButton* ButtonAt(const CObList& list, int i)
{
    if (i < 0 || i >= (int)list.GetCount()) return nullptr;
    return (CBCGToolbarButton*)list.GetAt(list.FindIndex(i));
}

// A command's string holds the status text, a newline and the tooltip. For "Open a file\nOpen" the
// newline is at 11: part 0 gives "Open a file" and part 1 gives "Open". Without a newline, part 0
// is the whole string and part 1 is empty.
CString CommandString(UINT nID, int part)
{
    CString s;
    AfxLoadString(nID, s);
    std::string all = s.str();
    const size_t nl = all.find('\n');
    if (part == 0) return CString(all.substr(0, nl).c_str());
    return nl == std::string::npos ? CString() : CString(all.substr(nl + 1).c_str());
}

// The action that shows widget w in the bar, made once per widget.
QWidgetAction* ComboActionOf(QToolBar* tb, QWidget* w)
{
    for (QWidgetAction* a : tb->findChildren<QWidgetAction*>(Qt::FindDirectChildrenOnly))
        if (a->defaultWidget() == w) return a;
    auto* a = new QWidgetAction(tb);
    // The action takes ownership of the widget, so deleting the action would delete the combo's
    // widget too.
    a->setDefaultWidget(w);
    return a;
}

// The window that receives the bar's commands and notices: the parent frame, or the direct parent
// when there is no frame.
CWnd* BarFrame(const CBCGToolBar* p)
{
    CWnd* f = p->GetParentFrame();
    return f ? f : p->GetParent();
}

}  // namespace

CBCGToolBar::CBCGToolBar() : m_bUserDefined(FALSE), m_uiOriginalResID(0), m_pImages(new BarData) {}

CBCGToolBar::~CBCGToolBar()
{
    // Covers a bar deleted without DestroyWindow. After DestroyWindow the bar is no longer in the
    // list and Find returns null.
    if (POSITION pos = AllBars().Find(this)) AllBars().RemoveAt(pos);
    FreeButtons(m_Buttons);
    FreeButtons(m_OrigButtons);
    delete BD(m_pImages);
}

BOOL CBCGToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

// Needs a parent whose widget is a QMainWindow and a bar that has no window yet. The extended
// style and the rectangle are ignored, as Qt lays the bar out.
BOOL CBCGToolBar::CreateEx(CWnd* pParentWnd, DWORD, DWORD dwStyle, CRect, UINT nID)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    if (!mw || m_hWnd) return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    auto* tb = new QToolBar;
    tb->setObjectName(QString::number(nID));
    tb->setContextMenuPolicy(Qt::CustomContextMenu);
    Qt::ToolBarArea area = Qt::TopToolBarArea;
    // Top wins when the style names it together with another side, and a style with neither left
    // nor bottom also goes to the top.
    if (dwStyle & CBRS_ALIGN_LEFT && !(dwStyle & CBRS_ALIGN_TOP)) area = Qt::LeftToolBarArea;
    else if (dwStyle & CBRS_ALIGN_BOTTOM && !(dwStyle & CBRS_ALIGN_TOP)) area = Qt::BottomToolBarArea;
    mw->addToolBar(area, tb);
    CREATESTRUCT cs{};
    // Visibility is taken out of the style here and applied with setVisible below, once the widget
    // is attached to this object.
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, tb, cs, 0)) return FALSE;
    tb->setVisible((dwStyle & WS_VISIBLE) != 0);
    // The handler keeps the window handle rather than this. It looks the bar up when the signal
    // arrives, and the cast gives null if no such bar is there.
    const HWND h = m_hWnd;
    QObject::connect(tb, &QWidget::customContextMenuRequested, tb, [h, tb](const QPoint& p) {
        if (auto* bar = dynamic_cast<CBCGToolBar*>(CWnd::FromHandle(h))) {
            const QPoint g = tb->mapToGlobal(p);
            bar->FwContextMenu(CPoint(g.x(), g.y()));
        }
    });
    if (!AllBars().Find(this)) AllBars().AddTail(this);
    // Shows the buttons that were loaded or inserted before the window existed.
    FwRebuild();
    return TRUE;
}

// Only the resource id is used; the other arguments are ignored. A resource that is missing or
// cannot be decoded returns FALSE before anything in the bar has changed.
BOOL CBCGToolBar::LoadToolBar(UINT uiResID, UINT, UINT, BOOL, UINT, UINT, UINT)
{
    UINT n = 0;
    const void* p = AfxFindResource("TOOLBAR", uiResID, &n);
    if (!p) return FALSE;
    CToolBarResource res;
    if (!res.Decode(p, n)) return FALSE;
    const AFX_TOOLBAR_RESOURCE& r = res.Get();
    BarData* d = BD(m_pImages);
    d->cx = (int)r.nWidth;
    d->cy = (int)r.nHeight;
    // Cleared first, so a resource without a picture does not keep the images of the one loaded
    // before.
    d->strip = QImage();
    if (r.pImage && r.nImageBytes) d->strip.loadFromData(r.pImage, (int)r.nImageBytes);
    FreeButtons(m_Buttons);
    // Images are counted over real buttons only. Items 101, 0, 102 become image 0, a separator and
    // image 1.
    int image = 0;
    for (UINT i = 0; i < r.nItems; i++) {
        auto* b = new CBCGToolbarButton;
        if (r.pItems[i] == 0) {
            b->m_nStyle = TBBS_SEPARATOR;
        } else {
            b->m_nID = r.pItems[i];
            b->m_iImage = image++;
        }
        m_Buttons.AddTail(b);
    }
    m_uiOriginalResID = uiResID;
    // Saved before OnReset, so what OnReset changes is not part of the original.
    // RestoreOriginalstate calls OnReset again after copying this list back.
    CopyButtons(m_Buttons, m_OrigButtons);
    FwRebuild();
    OnReset();
    return TRUE;
}

int CBCGToolBar::GetCount() const { return (int)m_Buttons.GetCount(); }
CBCGToolbarButton* CBCGToolBar::GetButton(int iIndex) const { return ButtonAt(m_Buttons, iIndex); }
UINT CBCGToolBar::GetItemID(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b ? b->m_nID : 0;
}
// Separators are skipped, so a search for id 0 does not stop at one. A negative start counts as 0,
// and -1 means not found.
int CBCGToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const
{
    for (int i = std::max(0, iIndexFirst); i < GetCount(); i++)
        if (GetButton(i)->m_nID == nIDFind && !GetButton(i)->IsSeparator()) return i;
    return -1;
}

// Stores a clone, so the caller keeps its own button and later changes to that one do not reach
// the bar. A negative index, or one past the last button, appends: with 3 buttons, an index of 7
// returns 3.
int CBCGToolBar::InsertButton(const CBCGToolbarButton& button, int iInsertAt)
{
    CBCGToolbarButton* b = button.Clone();
    const int n = GetCount();
    if (iInsertAt < 0 || iInsertAt >= n) {
        m_Buttons.AddTail(b);
        iInsertAt = n;
    } else {
        m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), b);
    }
    // Through the virtual layout step, so a menu bar rebuilds its menus.
    AdjustLayout();
    return iInsertAt;
}

int CBCGToolBar::InsertSeparator(int iInsertAt)
{
    CBCGToolbarButton sep;
    sep.m_nStyle = TBBS_SEPARATOR;
    return InsertButton(sep, iInsertAt);
}

BOOL CBCGToolBar::RemoveButton(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount()) return FALSE;
    POSITION pos = m_Buttons.FindIndex(iIndex);
    // Deleting a combo button also destroys its combo window. The rebuild that follows then finds
    // the widget action left without a widget and removes it.
    delete (CBCGToolbarButton*)m_Buttons.GetAt(pos);
    m_Buttons.RemoveAt(pos);
    AdjustLayout();
    return TRUE;
}

void CBCGToolBar::RemoveAllButtons()
{
    FreeButtons(m_Buttons);
    FwRebuild();
}

CString CBCGToolBar::GetButtonText(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b ? b->m_strText : CString();
}

void CBCGToolBar::SetButtonText(int iIndex, LPCTSTR lpszText)
{
    if (CBCGToolbarButton* b = GetButton(iIndex)) {
        b->m_strText = lpszText ? lpszText : "";
        FwRebuild();
    }
}

// Works only after LoadToolBar has recorded a resource id. The frame hears of the reset last, with
// that id as wParam, when the buttons are already back and OnReset has run.
BOOL CBCGToolBar::RestoreOriginalstate()
{
    if (!m_uiOriginalResID) return FALSE;
    CopyButtons(m_OrigButtons, m_Buttons);
    FwRebuild();
    OnReset();
    if (CWnd* f = BarFrame(this)) f->SendMessage(BCGM_RESETTOOLBAR, m_uiOriginalResID, 0);
    return TRUE;
}

void CBCGToolBar::AdjustLayout() { FwRebuild(); }

// Replaces every button with the command, each by its own clone, and returns how many there were.
// With 0 the bar is not rebuilt.
int CBCGToolBar::ReplaceButton(UINT uiCmd, const CBCGToolbarButton& button)
{
    int n = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos;) {
        // GetNext moves pos on, so the place of the current button is kept for SetAt.
        const POSITION at = pos;
        auto* b = (CBCGToolbarButton*)m_Buttons.GetNext(pos);
        if (b->IsSeparator() || b->m_nID != uiCmd) continue;
        m_Buttons.SetAt(at, button.Clone());
        delete b;
        n++;
    }
    if (n) FwRebuild();
    return n;
}

// A new selection in one of the bar's combos goes to the frame as a plain command, as if the
// button had been clicked. For id 500, wParam 0x000101F4 comes in and 0x000001F4 goes out. Both
// the id and the combo's handle must match; anything else takes the base class's path.
BOOL CBCGToolBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam), code = HIWORD(wParam);
    if (lParam && code == CBN_SELCHANGE) {
        for (int i = 0; i < GetCount(); i++) {
            auto* b = dynamic_cast<CBCGToolbarComboBoxButton*>(GetButton(i));
            CComboBox* c = b ? b->GetComboBox() : nullptr;
            if (!c || b->m_nID != nID || (LPARAM)c->m_hWnd != lParam) continue;
            if (CWnd* f = BarFrame(this)) f->SendMessage(WM_COMMAND, MAKEWPARAM(nID, 0), 0);
            return TRUE;
        }
    }
    return CControlBar::OnCommand(wParam, lParam);
}

// The tooltip comes from the string resource of the command id, not from the button's own text. A
// button without an id has none.
CString CBCGToolBar::FwGetToolTip(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b && b->m_nID ? CommandString(b->m_nID, 1) : CString();
}
CString CBCGToolBar::FwGetStatusText(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b && b->m_nID ? CommandString(b->m_nID, 0) : CString();
}
// Reads the record, not the Qt action, so it also answers for a bar without a window.
BOOL CBCGToolBar::FwIsButtonEnabled(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b && !(b->m_nStyle & TBBS_DISABLED) && !b->IsSeparator();
}
BOOL CBCGToolBar::FwIsButtonChecked(int iIndex) const
{
    CBCGToolbarButton* b = GetButton(iIndex);
    return b && (b->m_nStyle & TBBS_CHECKED);
}

void CBCGToolBar::FwClickButton(int iIndex)
{
    CBCGToolbarButton* b = GetButton(iIndex);
    if (!b || b->IsSeparator() || !b->m_nID || (b->m_nStyle & TBBS_DISABLED)) return;
    // The button gets the click first; TRUE from it means the click is dealt with and no command
    // is sent.
    if (b->FwOnClick(this)) return;
    // SendMessage runs the handler at once, and that may rebuild the bar or delete b, so b must
    // not be used after this call.
    if (CWnd* f = BarFrame(this)) f->SendMessage(WM_COMMAND, MAKEWPARAM(b->m_nID, 0), 0);
}

void CBCGToolBar::FwContextMenu(CPoint ptScreen)
{
    CWnd* f = BarFrame(this);
    if (!f) return;
    POINT pt = {ptScreen.x, ptScreen.y};
    // wParam points to the local pt and is valid only during this call. lParam carries the same
    // point cut to 16 bits each: an x of -5 becomes 0xFFFB, which reads as -5 again when taken as
    // a signed short.
    f->SendMessage(BCGM_TOOLBARMENU, (WPARAM)&pt, MAKELPARAM((WORD)(short)pt.x, (WORD)(short)pt.y));
}

void CBCGToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    const int n = GetCount();
    // The count is checked again on each turn, because an update handler may remove buttons.
    // Separators, buttons without an id and menu buttons are not asked.
    for (int i = 0; i < n && i < GetCount(); i++) {
        CBCGToolbarButton* b = GetButton(i);
        if (b->IsSeparator() || !b->m_nID || dynamic_cast<CBCGToolbarMenuButton*>(b)) continue;
        CToolCmdUI ui;
        ui.m_nID = b->m_nID;
        ui.m_nIndex = (UINT)i;
        ui.m_nIndexMax = (UINT)n;
        ui.m_pOther = this;
        ui.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// Stores the state in the record as well as in the live action, so the next rebuild starts from
// it. The check mark is touched only when the handler set one.
void CBCGToolBar::FwApplyCmdUI(UINT nIndex, const CCmdUI& state)
{
    CBCGToolbarButton* b = GetButton((int)nIndex);
    if (!b) return;
    if (state.m_bEnabled) b->m_nStyle &= ~TBBS_DISABLED;
    else b->m_nStyle |= TBBS_DISABLED;
    if (state.m_bCheckChanged) {
        if (state.m_nCheck) b->m_nStyle |= TBBS_CHECKED;
        else b->m_nStyle &= ~TBBS_CHECKED;
    }
    BarData* d = BD(m_pImages);
    // The list is empty while there is no toolbar widget, and an entry is null for a separator, so
    // both are tested.
    if (nIndex < d->actions.size() && d->actions[nIndex]) {
        QAction* a = d->actions[nIndex];
        a->setEnabled(state.m_bEnabled != FALSE);
        if (state.m_bCheckChanged) {
            // A QAction has to be checkable before it can show a check.
            a->setCheckable(true);
            a->setChecked(state.m_nCheck != 0);
        }
    }
}

BOOL CBCGToolBar::DestroyWindow()
{
    if (POSITION pos = AllBars().Find(this)) AllBars().RemoveAt(pos);
    // Only the toolkit side goes; the button records stay in m_Buttons.
    BD(m_pImages)->actions.clear();
    return CControlBar::DestroyWindow();
}

const CObList& CBCGToolBar::GetAllToolbars() { return AllBars(); }
BOOL CBCGToolBar::IsCustomizeMode() { return g_customize; }
void CBCGToolBar::SetCustomizeMode(BOOL bCustomize) { g_customize = bCustomize != FALSE; }
void CBCGToolBar::EnableQuickCustomization(BOOL bEnable) { g_quick = bEnable != FALSE; }
BOOL CBCGToolBar::IsQuickCustomization() { return g_quick; }

// Makes the QToolBar show the records. Each button must add exactly one entry to d->actions, null
// if it has no action, because FwApplyCmdUI finds the action by the button's index.
void CBCGToolBar::FwRebuild()
{
    BarData* d = BD(m_pImages);
    d->actions.clear();
    auto* tb = qobject_cast<QToolBar*>(FwWidgetOf(this));
    // Also the way out for a bar whose widget is not a QToolBar, such as the menu bar.
    if (!tb) return;
    // The old actions go once control returns to the loop: a rebuild may
    // run inside one of their own triggers.
    const QList<QAction*> old = tb->actions();
    tb->clear();
    for (QAction* a : old) {
        // Widget actions are kept because they own the combos' widgets; deleting one would lose
        // the combo and its contents.
        if (qobject_cast<QWidgetAction*>(a)) continue;
        // An action does not own the menu set on it, so the menu has to be deleted separately or
        // it would stay until the toolbar goes.
        if (QMenu* m = a->menu()) m->deleteLater();
        a->deleteLater();
    }
    // Actions of combos that went with their buttons.
    for (QWidgetAction* a : tb->findChildren<QWidgetAction*>(Qt::FindDirectChildrenOnly))
        if (!a->defaultWidget()) delete a;
    if (!d->strip.isNull()) tb->setIconSize(QSize(d->cx, d->cy));
    const HWND h = m_hWnd;
    for (int i = 0; i < GetCount(); i++) {
        CBCGToolbarButton* b = GetButton(i);
        if (b->IsSeparator()) {
            tb->addSeparator();
            d->actions.push_back(nullptr);
            continue;
        }
        if (auto* cb = dynamic_cast<CBCGToolbarComboBoxButton*>(b)) {
            // The combo's widget stays the same across rebuilds, so what the
            // caller put in it stays.
            CComboBox* c = cb->FwEnsureCombo(this);
            QWidget* w = c ? FwWidgetOf(c) : nullptr;
            QWidgetAction* a = w ? ComboActionOf(tb, w) : nullptr;
            if (!a) {
                // Keeps the later entries at their buttons' indexes although this combo has no
                // action.
                d->actions.push_back(nullptr);
                continue;
            }
            a->setEnabled(!(b->m_nStyle & TBBS_DISABLED));
            tb->addAction(a);
            w->setFixedWidth(cb->GetWidth());
            d->actions.push_back(a);
            continue;
        }
        QString text = QString::fromUtf8(b->m_strText.GetString());
        const CString tip = b->m_nID ? CommandString(b->m_nID, 1) : CString();
        // A button without text, as LoadToolBar makes them, takes its tooltip as the action's
        // text.
        QAction* a = new QAction(text.isEmpty() ? QString::fromUtf8(tip.GetString()) : text, tb);
        // The whole image must lie inside the strip. With 16-pixel images in a strip 48 wide,
        // image 2 ends at 48 and is used; image 3 would need 64, so the button gets no icon.
        if (b->m_iImage >= 0 && !d->strip.isNull() && (b->m_iImage + 1) * d->cx <= d->strip.width())
            a->setIcon(QIcon(QPixmap::fromImage(d->strip.copy(b->m_iImage * d->cx, 0, d->cx, d->cy))));
        a->setToolTip(QString::fromUtf8(tip.GetString()));
        a->setStatusTip(QString::fromUtf8(b->m_nID ? CommandString(b->m_nID, 0).GetString() : ""));
        a->setData(QVariant((uint)b->m_nID));
        a->setEnabled(!(b->m_nStyle & TBBS_DISABLED));
        if (b->m_nStyle & TBBS_CHECKED) {
            a->setCheckable(true);
            a->setChecked(true);
        }
        // A colour button shows a swatch of its current colour in place of any image from the
        // strip.
        if (auto* cm = dynamic_cast<CBCGColorMenuButton*>(b)) {
            QPixmap pm(d->cx, d->cy);
            const COLORREF c = cm->GetColor();
            pm.fill(QColor(GetRValue(c), GetGValue(c), GetBValue(c)));
            a->setIcon(QIcon(pm));
        }
        auto* mb = dynamic_cast<CBCGToolbarMenuButton*>(b);
        // Commands from a drop-down menu go to the frame without passing FwClickButton. A menu
        // button that has no menu is connected like an ordinary button.
        if (mb && mb->GetMenu()) {
            auto* m = new QMenu(tb);
            FwFillQMenu(m, mb->GetMenu(), {});
            FwConnectMenuCommands(m, BarFrame(this));
            a->setMenu(m);
        } else {
            // The handler keeps an index and a handle, not the button's pointer, because the
            // record may be replaced or deleted before the click.
            const int index = i;
            QObject::connect(a, &QAction::triggered, tb, [h, index] {
                if (auto* bar = dynamic_cast<CBCGToolBar*>(CWnd::FromHandle(h))) bar->FwClickButton(index);
            });
        }
        tb->addAction(a);
        d->actions.push_back(a);
    }
}

// ---------------------------------------------------------------------------
// The popup's items

CBCGPopupMenuBar::CBCGPopupMenuBar() {}
CBCGPopupMenuBar::~CBCGPopupMenuBar() {}

// Replaces the buttons with the menu's items. The old ones are freed first, so a FALSE return
// leaves the bar empty.
BOOL CBCGPopupMenuBar::ImportFromMenu(HMENU hMenu)
{
    FreeButtons(m_Buttons);
    CMenu* pMenu = CMenu::FromHandle(hMenu);
    if (!pMenu) return FALSE;
    const int n = (int)pMenu->GetMenuItemCount();
    for (int i = 0; i < n; i++) {
        CString text;
        pMenu->GetMenuString((UINT)i, text, MF_BYPOSITION);
        const UINT id = pMenu->GetMenuItemID(i);
        const UINT state = pMenu->GetMenuState((UINT)i, MF_BYPOSITION);
        CBCGToolbarButton* b;
        // GetMenuItemID returns (UINT)-1 for an item that opens a submenu. The button takes a copy
        // of that submenu and has no command id.
        if (id == (UINT)-1) {
            b = new CBCGToolbarMenuButton(0, ::GetSubMenu(hMenu, i), -1, text);
        } else if (id == 0 && (state & MF_SEPARATOR)) {
            b = new CBCGToolbarButton;
            b->m_nStyle = TBBS_SEPARATOR;
        } else {
            b = new CBCGToolbarButton(id, -1, text);
            if (state & (MF_GRAYED | MF_DISABLED)) b->m_nStyle |= TBBS_DISABLED;
            if (state & MF_CHECKED) b->m_nStyle |= TBBS_CHECKED;
        }
        m_Buttons.AddTail(b);
    }
    FwRebuild();
    return TRUE;
}

// The reverse of ImportFromMenu, run after the items may have been edited. The caller owns the
// returned menu and must destroy it.
HMENU CBCGPopupMenuBar::ExportToMenu() const
{
    HMENU h = ::CreatePopupMenu();
    CMenu* pMenu = CMenu::FromHandle(h);
    for (int i = 0; i < GetCount(); i++) {
        CBCGToolbarButton* b = GetButton(i);
        if (b->IsSeparator()) {
            pMenu->AppendMenu(MF_SEPARATOR);
        } else if (auto* mb = dynamic_cast<CBCGToolbarMenuButton*>(b)) {
            // The copy becomes part of the new menu and is destroyed with it, so the button's own
            // menu is not shared.
            pMenu->AppendMenu(MF_POPUP, (UINT_PTR)mb->CreateMenu(), b->m_strText);
        } else {
            UINT f = MF_STRING;
            if (b->m_nStyle & TBBS_DISABLED) f |= MF_GRAYED;
            if (b->m_nStyle & TBBS_CHECKED) f |= MF_CHECKED;
            pMenu->AppendMenu(f, b->m_nID, b->m_strText);
        }
    }
    return h;
}

// ---------------------------------------------------------------------------
// The menu bar: the frame's QMenuBar, one text button per top-level item

CBCGMenuBar::CBCGMenuBar() : m_hMenu(nullptr), m_hDefaultMenu(nullptr) {}

// The two handles are separate copies, so both are destroyed.
CBCGMenuBar::~CBCGMenuBar()
{
    ::DestroyMenu(m_hMenu);
    ::DestroyMenu(m_hDefaultMenu);
}

BOOL CBCGMenuBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(pParentWnd));
    if (!mw || m_hWnd) return FALSE;
    m_dwStyle = dwStyle & CBRS_ALL;
    // Uses the main window's own menu bar instead of adding a widget, so whatever it held is
    // cleared first.
    QMenuBar* mb = mw->menuBar();
    mb->clear();
    mb->setObjectName(QString::number(nID));
    CREATESTRUCT cs{};
    cs.style = (LONG)(dwStyle & ~WS_VISIBLE);
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = (HMENU)(UINT_PTR)nID;
    if (!FwCreateWindow(this, mb, cs, 0)) return FALSE;
    // Connected once to the menu bar itself; AdjustLayout replaces the menus but does not connect
    // them again.
    FwConnectMenuCommands(mb, pParentWnd);
    if (auto* f = dynamic_cast<CBCGMDIFrameWnd*>(pParentWnd)) {
        f->FwSetMenuBar(this);
        // The menu the frame shows now.
        if (HMENU h = f->FwGetShownMenu()) CreateFromMenu(h, FALSE, TRUE);
    }
    return TRUE;
}

// Works on a copy, so hMenu stays the caller's to destroy. With bDefaultMenu a second copy is kept
// for RestoreOriginalstate.
void CBCGMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL)
{
    HMENU copy = AfxCopyMenu(hMenu);
    ::DestroyMenu(m_hMenu);
    m_hMenu = copy;
    if (bDefaultMenu) {
        ::DestroyMenu(m_hDefaultMenu);
        m_hDefaultMenu = AfxCopyMenu(hMenu);
    }
    FreeButtons(m_Buttons);
    if (CMenu* pMenu = CMenu::FromHandle(m_hMenu)) {
        const int n = (int)pMenu->GetMenuItemCount();
        for (int i = 0; i < n; i++) {
            CString text;
            pMenu->GetMenuString((UINT)i, text, MF_BYPOSITION);
            HMENU hSub = ::GetSubMenu(m_hMenu, i);
            // An item with a submenu becomes a menu button; one without becomes a plain button
            // that carries its command id.
            if (hSub) m_Buttons.AddTail(new CBCGToolbarMenuButton(0, hSub, -1, text));
            else m_Buttons.AddTail(new CBCGToolbarButton(pMenu->GetMenuItemID(i), -1, text));
        }
    }
    AdjustLayout();
}

// FALSE until CreateFromMenu has been called with bDefaultMenu TRUE; the call made by Create does
// not set a default.
BOOL CBCGMenuBar::RestoreOriginalstate()
{
    if (!m_hDefaultMenu) return FALSE;
    HMENU h = AfxCopyMenu(m_hDefaultMenu);
    // Passing FALSE leaves the stored default as it is, so the menu can be restored again later.
    CreateFromMenu(h, FALSE, TRUE);
    ::DestroyMenu(h);
    return TRUE;
}

// Compares the whole stored text, including any & that marks the shortcut letter: "File" does not
// find "&File". The first match wins.
int CBCGMenuBar::FwFindButtonByText(LPCTSTR lpszText) const
{
    if (!lpszText) return -1;
    for (int i = 0; i < GetCount(); i++)
        if (GetButton(i)->m_strText == lpszText) return i;
    return -1;
}

void CBCGMenuBar::AdjustLayout()
{
    auto* mb = qobject_cast<QMenuBar*>(FwWidgetOf(this));
    if (!mb) return;
    mb->clear();
    CWnd* pFrame = GetParent();
    const HWND hFrame = pFrame ? pFrame->m_hWnd : nullptr;
    for (int i = 0; i < GetCount(); i++) {
        CBCGToolbarButton* b = GetButton(i);
        const QString text = QString::fromUtf8(b->m_strText.GetString());
        if (auto* menuButton = dynamic_cast<CBCGToolbarMenuButton*>(b)) {
            QMenu* m = mb->addMenu(text);
            // A temporary copy, needed only while the QMenu is filled and destroyed right after.
            HMENU hCopy = menuButton->CreateMenu();
            FwFillQMenu(m, hCopy, {});
            ::DestroyMenu(hCopy);
            // The index and the window handles are kept instead of pointers, and all are looked up
            // again when the menu opens. If the bar, the frame or the button is no longer there,
            // the menu keeps the items it has.
            const int index = i;
            const HWND hBar = m_hWnd;
            // Before it drops down, the frame may change the items (its
            // OnShowPopupMenu); then the items ask their update handlers.
            QObject::connect(m, &QMenu::aboutToShow, m, [m, index, hBar, hFrame] {
                auto* bar = dynamic_cast<CBCGMenuBar*>(CWnd::FromHandle(hBar));
                CWnd* f = CWnd::FromHandle(hFrame);
                if (!bar || !f) return;
                auto* mbtn = dynamic_cast<CBCGToolbarMenuButton*>(bar->GetButton(index));
                if (!mbtn) return;
                // Only carries the items to OnShowPopupMenu and back. It is never given a window,
                // so it can live on the stack.
                CBCGPopupMenu popup;
                // Starts from the button's stored menu on each opening, so items the frame added
                // last time do not pile up.
                popup.GetMenuBar()->ImportFromMenu(mbtn->GetMenu());
                // The result is not used: the menu drops down even if the frame returns FALSE.
                if (auto* kf = dynamic_cast<CBCGMDIFrameWnd*>(f)) kf->OnShowPopupMenu(&popup);
                HMENU h = popup.GetMenuBar()->ExportToMenu();
                FwFillQMenu(m, h, [hFrame](QMenu* sub) {
                    if (CWnd* fr = CWnd::FromHandle(hFrame)) FwUpdateQMenu(sub, fr);
                });
                ::DestroyMenu(h);
                // Has to follow the refill, since the update handlers must set the state of the
                // items now in the menu.
                FwUpdateQMenu(m, f);
            });
        } else {
            QAction* a = mb->addAction(text);
            // A top-level item without a submenu carries its command id in the action's data, as
            // the toolbar's actions do.
            a->setData(QVariant((uint)b->m_nID));
        }
    }
}
