/*
 * Shows a document's drawn objects in a tree, grouped under stage items, with a multiple selection
 * that the plain tree control lacks. The base class turns mouse and key input into changes of
 * TVIS_SELECTED and calls OnSelect and OnDeselect on the way; the workspace tree uses these hooks
 * to highlight the object whose pointer is the item's data. Items of the root and the stages carry
 * data 0 and stand for no object. Object and item point at each other, so the links are cut before
 * items are deleted in bulk. The root must exist before a document can fill the tree.
 */
#include "QVDrawingTree.h"

#include "fw_gdi.h"
#include "fw_wnd.h"
#include "fw_windc.h"

#include "QVClassIcons.h"
#include "QVDoc.h"
#include "QVDrwGeneral.h"
#include "QVView.h"

#include <cstdlib>

namespace
{
constexpr UINT IDS_OTHER_STAGES = 41512; // "其它步"
constexpr UINT IDS_TREE_ROOT = 41511;    // "图形"
// Positions in the image list from QVMakeTreeImageList; items of objects take theirs from
// GetImageIndex.
constexpr int kImageRoot = 0;
constexpr int kImageStage = 1;
constexpr int kImageOtherStages = 2;

CString LoadText(UINT nID, const char* fallback)
{
    CString s;
    if (!s.LoadString(nID))
        s = fallback;
    return s;
}
} // namespace

// ---------------------------------------------------------------- CTreeCtrlEx

IMPLEMENT_DYNAMIC(CTreeCtrlEx, CTreeCtrl)

BEGIN_MESSAGE_MAP(CTreeCtrlEx, CTreeCtrl)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_TIMER()
    ON_WM_KEYDOWN()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

namespace
{
constexpr UINT_PTR kEditTimer = 1;
} // namespace

// The selection starts out complete, so the control's own TVN_SELCHANGED passes on to the parent
// until a change of several steps lowers the flag.
CTreeCtrlEx::CTreeCtrlEx()
    : m_bSelectPending(FALSE), m_hClickItem(NULL), m_hAnchor(NULL), m_bSelectionComplete(TRUE),
      m_bEditLabelPending(FALSE), m_idTimer(0)
{
}

CTreeCtrlEx::~CTreeCtrlEx() = default;

BOOL CTreeCtrlEx::Create(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    (void)dwExStyle; // no extended tree styles are used here
    return Create(dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrlEx::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CTreeCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

// Hooks run before the control's state changes. Nothing hangs on an item at this level; the
// workspace tree has its own versions.
void CTreeCtrlEx::OnSelect(HTREEITEM) {}
void CTreeCtrlEx::OnDeselect(HTREEITEM) {}

// The hooks run only when the mask is exactly TVIS_SELECTED. Code here that must set or clear a
// mark without a hook calls CTreeCtrl::SetItemState directly.
BOOL CTreeCtrlEx::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    if (nStateMask == TVIS_SELECTED)
    {
        if (nState == 0)
            OnDeselect(hItem);
        else if (nState == TVIS_SELECTED)
            OnSelect(hItem);
    }
    return CTreeCtrl::SetItemState(hItem, nState, nStateMask);
}

// Tells the hook of the new caret, or of the old one when the caret is cleared. On a move from one
// item to another the old caret gets no OnDeselect; MoveCaret adds it.
BOOL CTreeCtrlEx::SelectItem(HTREEITEM hItem)
{
    if (hItem != NULL)
        OnSelect(hItem);
    else if (HTREEITEM hCaret = GetSelectedItem())
        OnDeselect(hCaret);
    return CTreeCtrl::SelectItem(hItem);
}

// Adds one item to the selection or takes it out, leaving other marks alone. FALSE comes back only
// when the item to select is already the caret.
BOOL CTreeCtrlEx::SelectItemEx(HTREEITEM hItem, BOOL bSelect)
{
    if (hItem == NULL)
        return TRUE;
    HTREEITEM hCaret = GetSelectedItem();
    if (hItem == hCaret)
    {
        if (bSelect)
            return FALSE;
        // This runs OnDeselect for the caret; the direct call after it clears the mark without a
        // second hook.
        SelectItem(NULL);
        CTreeCtrl::SetItemState(hItem, 0, TVIS_SELECTED);
        return TRUE;
    }
    if (bSelect)
    {
        // Moving the caret makes the control clear the old caret's mark, so it is noted first and
        // put back afterwards.
        const BOOL bKeep = hCaret != NULL && (CTreeCtrl::GetItemState(hCaret, TVIS_SELECTED) & TVIS_SELECTED);
        SelectItem(hItem);
        CTreeCtrl::SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        if (bKeep)
            CTreeCtrl::SetItemState(hCaret, TVIS_SELECTED, TVIS_SELECTED);
        // A later Shift click or Shift key extends the range from here.
        m_hAnchor = hItem;
    }
    else
        SetItemState(hItem, 0, TVIS_SELECTED);
    return TRUE;
}

// Selects the range between two items, ends included, whichever comes first, and deselects what
// lies outside it. With A B C D E shown, from D to B: A is deselected, the walk stops at B, hLast
// becomes D, B to D are selected and E is deselected. FALSE means that neither end was met among
// the shown items.
BOOL CTreeCtrlEx::SelectItems(HTREEITEM hFrom, HTREEITEM hTo)
{
    HTREEITEM h = GetRootItem();
    // Everything above the range is deselected.
    while (h != NULL && h != hFrom && h != hTo)
    {
        SetItemState(h, 0, TVIS_SELECTED);
        h = GetNextVisibleItem(h);
    }
    if (h == NULL)
        return FALSE;
    // The caret moves without its own notification: the range is one change.
    const BOOL bComplete = m_bSelectionComplete;
    m_bSelectionComplete = FALSE;
    SelectItem(hTo);
    // Restored, not simply set to TRUE: SelectMultiple and OnKeyDown call this in the middle of a
    // longer change and report it themselves.
    m_bSelectionComplete = bComplete;
    // The walk stands on whichever end came first, so the other one closes the range.
    HTREEITEM hLast = h == hTo ? hFrom : hTo;
    BOOL bSelect = TRUE;
    for (; h != NULL; h = GetNextVisibleItem(h))
    {
        // An item already marked is passed over, so its hook does not run again.
        const BOOL bSelected = (CTreeCtrl::GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        if (bSelect && !bSelected)
            SetItemState(h, TVIS_SELECTED, TVIS_SELECTED);
        else if (!bSelect)
            SetItemState(h, 0, TVIS_SELECTED); // also un-highlights an object whose item lost its flag
        if (h == hLast)
            bSelect = FALSE;
    }
    return TRUE;
}

// With bMultiOnly the caret stays where it is and keeps its mark. Without it the caret is dropped
// first through SelectItem, which runs its OnDeselect.
void CTreeCtrlEx::ClearSelection(BOOL bMultiOnly)
{
    if (!bMultiOnly)
        SelectItem(NULL);
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (CTreeCtrl::GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            if (!bMultiOnly || h != GetSelectedItem())
                SetItemState(h, 0, TVIS_SELECTED);
}

UINT CTreeCtrlEx::GetSelectedCount() const
{
    UINT n = 0;
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            ++n;
    return n;
}

HTREEITEM CTreeCtrlEx::GetFirstSelectedItem() const
{
    for (HTREEITEM h = GetFirstVisibleItem(); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            return h;
    return NULL;
}

// The search starts after hItem, so a loop begun with GetFirstSelectedItem can pass each result
// back in until NULL ends it.
HTREEITEM CTreeCtrlEx::GetNextSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetNextVisibleItem(hItem); h != NULL; h = GetNextVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            return h;
    return NULL;
}

HTREEITEM CTreeCtrlEx::GetPrevSelectedItem(HTREEITEM hItem) const
{
    for (HTREEITEM h = GetPrevVisibleItem(hItem); h != NULL; h = GetPrevVisibleItem(h))
        if (GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
            return h;
    return NULL;
}

// Builds a tree notification by hand and sends it to the parent, for changes and drags that this
// class works out itself. A null item is sent with zero state and data; without a parent the
// result is 0.
LRESULT CTreeCtrlEx::NotifyItem(UINT nCode, HTREEITEM hItem, UINT nAction, CPoint pt)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return 0;
    NMTREEVIEW nm{};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    nm.hdr.code = nCode;
    nm.action = nAction;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_PARAM | TVIF_STATE;
    nm.itemNew.hItem = hItem;
    nm.itemNew.state = hItem != NULL ? CTreeCtrl::GetItemState(hItem, 0xFFFF) : 0;
    nm.itemNew.lParam = hItem != NULL ? static_cast<LPARAM>(GetItemData(hItem)) : 0;
    nm.ptDrag = pt;
    // SendMessage returns only after the parent has handled the message, so the structure can live
    // on the stack.
    return pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
}

// Applies one click to the selection: Shift selects a range, Ctrl toggles one item, and a plain
// click leaves just the clicked one. The control's notifications are held back meanwhile and a
// single TVN_SELCHANGED is sent at the end.
void CTreeCtrlEx::SelectMultiple(HTREEITEM hClicked, UINT nFlags)
{
    HTREEITEM hOld = GetSelectedItem();
    m_bSelectionComplete = FALSE;
    if (nFlags & MK_SHIFT)
    {
        if (m_hAnchor == NULL)
            m_hAnchor = hOld;
        // The anchor does not move, so further Shift clicks stretch or shrink the range from the
        // same item.
        SelectItems(m_hAnchor, hClicked);
    }
    else if (nFlags & MK_CONTROL)
    {
        NotifyItem(TVN_SELCHANGING, hClicked, TVC_BYMOUSE);
        const BOOL bWasSelected = (CTreeCtrl::GetItemState(hClicked, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        // Both marks are read before SelectItem below, which changes them.
        const BOOL bOldSelected = hOld != NULL && (CTreeCtrl::GetItemState(hOld, TVIS_SELECTED) & TVIS_SELECTED);
        if (bWasSelected)
            SetItemState(hClicked, 0, TVIS_SELECTED);
        else
        {
            SelectItem(hClicked);
            CTreeCtrl::SetItemState(hClicked, TVIS_SELECTED, TVIS_SELECTED);
            // Moving the caret took the old caret's mark; it stays selected.
            if (bOldSelected && hOld != hClicked)
                CTreeCtrl::SetItemState(hOld, TVIS_SELECTED, TVIS_SELECTED);
        }
        // A Ctrl click sets the anchor only when there is none. After a plain click on A, Ctrl on
        // C and then Shift on E selects A to E, not C to E.
        if (m_hAnchor == NULL)
            m_hAnchor = hClicked;
    }
    else
    {
        ClearSelection();
        SelectItem(hClicked);
        CTreeCtrl::SetItemState(hClicked, TVIS_SELECTED, TVIS_SELECTED);
        m_hAnchor = hClicked;
    }
    // Raised before the message goes out, because OnReflectedNotify swallows TVN_SELCHANGED while
    // the flag is down.
    m_bSelectionComplete = TRUE;
    NotifyItem(TVN_SELCHANGED, hClicked, TVC_UNKNOWN);
}

// Sorts a press into three cases: a plain click on the caret's label starts the wait for an edit,
// a press beside the items is left to the control, and a press on an item selects it now or on
// release.
void CTreeCtrlEx::OnLButtonDown(UINT nFlags, CPoint point)
{
    UINT flags = 0;
    HTREEITEM hItem = HitTest(point, &flags);
    if (!(nFlags & (MK_SHIFT | MK_CONTROL)) && (GetStyle() & TVS_EDITLABELS) && hItem != NULL &&
        (flags & TVHT_ONITEMLABEL) && hItem == GetSelectedItem())
    {
        // A second click on the caret's label edits it, unless a double
        // click follows within the system's time.
        ClearSelection(TRUE);
        CTreeCtrl::SetItemState(hItem, TVIS_SELECTED, TVIS_SELECTED);
        m_bEditLabelPending = TRUE;
        // The wait is the double-click time, so a double click can still cancel the edit through
        // OnLButtonDblClk.
        m_idTimer = SetTimer(kEditTimer, GetDoubleClickTime(), NULL);
        return;
    }
    // Any other press calls off a waiting edit; the timer may still fire, but OnTimer then finds
    // the flag down.
    m_bEditLabelPending = FALSE;
    if (hItem == NULL || !(flags & TVHT_ONITEM))
    {
        Default(); // the expand button, or no item
        return;
    }
    SetFocus();
    m_hClickItem = hItem;
    m_ptClick = point;
    // Pressing an item that is already selected changes nothing yet. Selecting it at once would
    // reduce a multiple selection to one item before it could be dragged.
    if (CTreeCtrl::GetItemState(hItem, TVIS_SELECTED) & TVIS_SELECTED)
        m_bSelectPending = TRUE; // a drag of the selection may follow
    else
    {
        m_bSelectPending = FALSE;
        SelectMultiple(hItem, nFlags);
    }
}

// Carries out the click that OnLButtonDown put off, using the Shift and Ctrl state at release.
// After a drag has begun nothing is pending and the selection stays.
void CTreeCtrlEx::OnLButtonUp(UINT nFlags, CPoint)
{
    if (m_bSelectPending && m_hClickItem != NULL)
        SelectMultiple(m_hClickItem, nFlags);
    m_bSelectPending = FALSE;
    m_hClickItem = NULL;
    Default();
}

// Turns a press into a drag once the pointer has gone further than the system's drag distance on
// either axis. Smaller moves are swallowed while the press is held.
void CTreeCtrlEx::OnMouseMove(UINT, CPoint point)
{
    if (m_hClickItem == NULL)
    {
        Default();
        return;
    }
    if (std::abs(point.x - m_ptClick.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(point.y - m_ptClick.y) > GetSystemMetrics(SM_CYDRAG))
    {
        m_bSelectPending = FALSE;
        HTREEITEM hDragged = m_hClickItem;
        // Cleared before the parent is told, so one press announces one drag and the release
        // selects nothing.
        m_hClickItem = NULL;
        NotifyItem(TVN_BEGINDRAG, hDragged, TVC_UNKNOWN, point);
    }
}

// A right click moves the caret only when fewer than two items are selected, which keeps a
// multiple selection whole. A click beside the items gives NULL, and MoveCaret ignores that.
void CTreeCtrlEx::OnRButtonDown(UINT, CPoint point)
{
    if (GetSelectedCount() < 2)
        MoveCaret(HitTest(point, NULL));
    Default();
}

void CTreeCtrlEx::OnLButtonDblClk(UINT, CPoint)
{
    m_bEditLabelPending = FALSE;
    Default();
}

void CTreeCtrlEx::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kEditTimer)
    {
        Default();
        return;
    }
    // A window timer repeats until it is killed, and one tick is enough here.
    KillTimer(kEditTimer);
    m_idTimer = 0;
    // The caret is asked for again because it may have moved or gone since the click.
    if (m_bEditLabelPending)
        if (HTREEITEM hCaret = GetSelectedItem())
            EditLabel(hCaret);
    m_bEditLabelPending = FALSE;
}

// Moves the caret as a single selection would: the old caret gets OnDeselect, the new one
// OnSelect. A null target or the caret itself changes nothing.
void CTreeCtrlEx::MoveCaret(HTREEITEM hTarget)
{
    HTREEITEM hCaret = GetSelectedItem();
    if (hTarget == NULL || hTarget == hCaret)
        return;
    // The control's own move drops the old caret's mark without a word.
    if (hCaret != NULL && (CTreeCtrl::GetItemState(hCaret, TVIS_SELECTED) & TVIS_SELECTED))
        SetItemState(hCaret, 0, TVIS_SELECTED);
    SelectItem(hTarget);
}

// Finds where an arrow or page key leads. NULL means there is nowhere to go; without a caret the
// root is the target.
HTREEITEM CTreeCtrlEx::KeyTarget(HTREEITEM hCaret, UINT nChar) const
{
    if (hCaret == NULL)
        return GetRootItem();
    if (nChar == VK_UP)
        return GetPrevVisibleItem(hCaret);
    if (nChar == VK_DOWN)
        return GetNextVisibleItem(hCaret);
    // A page: as many items as the control shows, less one, stopping at the ends.
    const int page = GetVisibleCount() > 1 ? static_cast<int>(GetVisibleCount()) - 1 : 1;
    HTREEITEM h = hCaret;
    for (int i = 0; i < page; ++i)
    {
        HTREEITEM n = nChar == VK_PRIOR ? GetPrevVisibleItem(h) : GetNextVisibleItem(h);
        if (n == NULL)
            break;
        h = n;
    }
    return h != hCaret ? h : NULL;
}

// Handles the arrow and page keys itself so that Shift can extend the selection; other keys go to
// the control.
void CTreeCtrlEx::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar != VK_PRIOR && nChar != VK_NEXT && nChar != VK_UP && nChar != VK_DOWN)
    {
        Default();
        return;
    }
    const BOOL bShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    HTREEITEM hCaret = GetSelectedItem();
    HTREEITEM hTarget = KeyTarget(hCaret, nChar);
    const BOOL bPage = nChar == VK_PRIOR || nChar == VK_NEXT;
    if (!bShift || hCaret == NULL)
    {
        // A move without Shift first reduces the selection to the caret; the anchor then follows
        // the caret to its new place.
        if (GetSelectedCount() > 1)
            ClearSelection(TRUE);
        MoveCaret(hTarget);
        m_hAnchor = GetSelectedItem();
    }
    else if (hTarget != NULL)
    {
        if (m_hAnchor == NULL)
            m_hAnchor = hCaret;
        const BOOL bTargetSelected = (CTreeCtrl::GetItemState(hTarget, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        const BOOL bCaretSelected = (CTreeCtrl::GetItemState(hCaret, TVIS_SELECTED) & TVIS_SELECTED) != 0;
        m_bSelectionComplete = FALSE;
        // With anchor B and B to D selected, Shift+Down from D meets the unselected E and the
        // range is rebuilt as B to E. Shift+Up from D meets C, which is selected, so only D is
        // given up. Page keys rebuild the range each time, since they can pass several items.
        if (bPage || !bTargetSelected || !bCaretSelected)
        {
            SelectItem(hTarget);
            SelectItems(m_hAnchor, hTarget);
        }
        else
            MoveCaret(hTarget); // back into the range: the item left goes
        m_bSelectionComplete = TRUE;
        NotifyItem(TVN_SELCHANGED, hTarget, TVC_BYKEYBOARD);
    }
    if (bPage)
        return;
    // These keys did not reach Default(), so the control sends no TVN_KEYDOWN of its own. It is
    // sent by hand for the arrows; page keys have returned above.
    if (CWnd* pParent = GetParent())
    {
        NMTVKEYDOWN nm{};
        nm.hdr.hwndFrom = m_hWnd;
        nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
        nm.hdr.code = TVN_KEYDOWN;
        nm.wVKey = static_cast<WORD>(nChar);
        pParent->SendMessage(WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm));
    }
}

void CTreeCtrlEx::OnSetFocus(CWnd*)
{
    Default();
    // Several items may be marked, so the whole control is redrawn for the new focus state, not
    // the caret alone.
    Invalidate();
}

void CTreeCtrlEx::OnKillFocus(CWnd*)
{
    Default();
    Invalidate();
}

// Sees the control's own notifications first. TRUE ends the handling here, FALSE lets the
// notification go on.
BOOL CTreeCtrlEx::OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR->code == TVN_ITEMEXPANDING)
    {
        const NMTREEVIEW* pNM = reinterpret_cast<const NMTREEVIEW*>(pNMHDR);
        if (pNM->action == TVE_COLLAPSE && pNM->itemNew.hItem != NULL)
        {
            // What the collapse hides is no longer selected.
            HTREEITEM hCollapsing = pNM->itemNew.hItem;
            // Finds the first item after the collapsing branch: its next sibling, or that of the
            // nearest ancestor that has one. If none has, hEnd stays NULL and the walk below runs
            // to the end of the tree.
            HTREEITEM hEnd = NULL;
            for (HTREEITEM h = hCollapsing; h != NULL && hEnd == NULL; h = GetParentItem(h))
                hEnd = GetNextSiblingItem(h);
            for (HTREEITEM h = GetNextItem(hCollapsing, 15); h != NULL && h != hEnd; h = GetNextItem(h, 15))
                if (CTreeCtrl::GetItemState(h, TVIS_SELECTED) & TVIS_SELECTED)
                {
                    // The caret is dropped before its mark is cleared, so it does not stay on a
                    // hidden item. OnDeselect then runs twice for it, and the workspace tree
                    // ignores the second call because the highlight is already off.
                    if (h == GetSelectedItem())
                        SelectItem(NULL);
                    SetItemState(h, 0, TVIS_SELECTED);
                }
        }
        return FALSE;
    }
    if (pNMHDR->code == TVN_SELCHANGED && !m_bSelectionComplete)
    {
        *pResult = 0;
        return TRUE; // the parent hears of the change once it is complete
    }
    return FALSE;
}

// Code 15 is this class's own addition: the next item depth first, whether or not its branch is
// expanded. It tries the first child, then the next sibling, then the next sibling of the nearest
// ancestor. If S1 holds A and B and S2 follows S1, B leads to S2.
HTREEITEM CTreeCtrlEx::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    if (nCode != 15)
        return CTreeCtrl::GetNextItem(hItem, nCode);
    if (HTREEITEM hChild = GetChildItem(hItem))
        return hChild;
    for (HTREEITEM h = hItem; h != NULL; h = GetParentItem(h))
        if (HTREEITEM hNext = GetNextSiblingItem(h))
            return hNext;
    return NULL;
}

// The search includes hStart and runs on to the end of the tree, not just through the branch of
// hStart. The first match wins.
HTREEITEM CTreeCtrlEx::ItemFromData(DWORD_PTR dwData, HTREEITEM hStart) const
{
    HTREEITEM h = hStart != NULL ? hStart : GetRootItem();
    for (; h != NULL; h = GetNextItem(h, 15))
        if (GetItemData(h) == dwData)
            return h;
    return NULL;
}

// ---------------------------------------------------------------- CQVWorkspaceTree

IMPLEMENT_DYNAMIC(CQVWorkspaceTree, CTreeCtrlEx)

BEGIN_MESSAGE_MAP(CQVWorkspaceTree, CTreeCtrlEx)
    ON_WM_KEYDOWN()
    ON_WM_CHAR()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CQVWorkspaceTree::CQVWorkspaceTree(int nTreeID)
    : m_pView(NULL), m_pDoc(NULL), m_hRoot(NULL), m_nStages(0), m_nTreeID(nTreeID)
{
}

CQVWorkspaceTree::~CQVWorkspaceTree()
{
    // The objects outlive their tree items only as plain objects.
    if (GetSafeHwnd() != NULL)
        ForgetObjects();
}

BOOL CQVWorkspaceTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // OnLButtonDown checks TVS_EDITLABELS before it starts an edit. TVS_SHOWSELALWAYS keeps the
    // selection visible while another window, such as the view, has the focus.
    if (!CTreeCtrlEx::Create(dwStyle | TVS_EDITLABELS | TVS_SHOWSELALWAYS, rect, pParentWnd, nID))
        return FALSE;
    if (CImageList* pImages = QVMakeTreeImageList())
        SetImageList(pImages, TVSIL_NORMAL);
    return TRUE;
}

void CQVWorkspaceTree::SetActiveView(CQVView* pView) { m_pView = pView; }

void CQVWorkspaceTree::SetDocument(CQVDoc* pDoc)
{
    m_pDoc = pDoc;
    UpdateAll();
}

void CQVWorkspaceTree::SetTreeID(int nTreeID) { m_nTreeID = nTreeID; }

int CQVWorkspaceTree::GetTreeID() const { return m_nTreeID; }

// Empties the tree but keeps the root. The stage handles die with their items, so the table is
// cleared as well.
void CQVWorkspaceTree::RemoveAll()
{
    DeleteChildItems(NULL);
    m_StageItems.clear();
    m_nStages = 0;
}

// Deletes what lies below an item, or below the root for NULL; the item itself stays.
void CQVWorkspaceTree::DeleteChildItems(HTREEITEM hItem)
{
    HTREEITEM hParent = hItem != NULL ? hItem : m_hRoot;
    if (hParent == NULL || GetSafeHwnd() == NULL)
        return;
    // Must come before the deletion, since the objects are found through the items' data.
    ForgetItemsBelow(hParent);
    // The first child is asked for anew each time because the handle just deleted can no longer
    // lead to its sibling.
    while (HTREEITEM h = GetChildItem(hParent))
        DeleteItem(h);
}

void CQVWorkspaceTree::ForgetItemsBelow(HTREEITEM hParent)
{
    for (HTREEITEM h = GetChildItem(hParent); h != NULL; h = GetNextSiblingItem(h))
    {
        // An object is unlinked only if it still names this very item; one that has moved to
        // another item keeps its new link.
        if (CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(h)))
            if (pObj->GetTreeItem() == h)
                pObj->SetTreeItem(NULL);
        ForgetItemsBelow(h);
    }
}

void CQVWorkspaceTree::UpdateStageTree()
{
    RemoveAll();
    if (m_pDoc == NULL || m_hRoot == NULL)
        return;
    m_nStages = m_pDoc->GetTotalStages();
    // One slot more than there are stages. With 3 stages, slots 0 to 2 are filled here and slot 3
    // waits as NULL until GetStageTreeItem needs the item for other stages.
    m_StageItems.assign(static_cast<size_t>(m_nStages) + 1, NULL);
    for (int i = 0; i < m_nStages; ++i)
    {
        CString name;
        m_pDoc->GetStageName(i, &name);
        m_StageItems[i] = InsertItem(name, kImageStage, kImageStage, m_hRoot);
        // Data 0 marks an item without an object; the selection hooks and the label edit test for
        // it.
        SetItemData(m_StageItems[i], 0);
    }
}

// Rebuilds the whole tree from the draw list, taking only undeleted objects that carry this tree's
// ID.
void CQVWorkspaceTree::UpdateAll()
{
    UpdateStageTree();
    if (m_pDoc == NULL || m_hRoot == NULL)
        return;
    CQVDrwList* pList = m_pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->IsDeleted() || pObj->GetWorkspaceTreeID() != m_nTreeID)
            continue;
        HTREEITEM h = Add(pObj);
        // Brings the selection back after a rebuild. The object is already highlighted, so
        // OnSelect returns at once and draws nothing.
        if (h != NULL && pObj->IsHighlighted())
            SelectItemEx(h, TRUE);
    }
}

BOOL CQVWorkspaceTree::IsItemChecked(HTREEITEM hItem) const
{
    // Check-box trees keep 1 unchecked, 2 checked in the state image; the
    // platform's trees have none.
    return (GetItemState(hItem, 0xF000) >> 12) == 2;
}

// Gives the item under which an index belongs. Any index outside 0 to m_nStages - 1 goes to the
// shared item for other stages, made on first use. NULL comes back when the root has no children,
// so a document without stages gets no object items.
HTREEITEM CQVWorkspaceTree::GetStageTreeItem(int nIndex)
{
    if (m_hRoot == NULL || GetChildItem(m_hRoot) == NULL || m_StageItems.empty())
        return NULL;
    if (nIndex >= 0 && nIndex < m_nStages)
        return m_StageItems[nIndex];
    // A reference, so that the new handle is stored in the table and the next call finds it.
    HTREEITEM& hOther = m_StageItems[m_nStages];
    if (hOther == NULL)
    {
        hOther = InsertItem(LoadText(IDS_OTHER_STAGES, "其它步"), kImageOtherStages, kImageOtherStages, m_hRoot);
        SetItemData(hOther, 0);
    }
    return hOther;
}

// Inserts an item under the object's start stage and links the two both ways. It does not look for
// an existing item; Change does that.
HTREEITEM CQVWorkspaceTree::Add(CQVDrwGeneral* pObj)
{
    if (pObj == NULL || m_pDoc == NULL)
        return NULL;
    WORD wStage, wIncrement;
    pObj->GetAddStage(&wStage, &wIncrement);
    HTREEITEM hStage = GetStageTreeItem(m_pDoc->Stage2Index(wStage, wIncrement));
    if (hStage == NULL)
        return NULL;
    const int image = pObj->GetImageIndex();
    HTREEITEM h = InsertItem(pObj->GetName(), image, image, hStage);
    SetItemData(h, reinterpret_cast<DWORD_PTR>(pObj));
    pObj->SetTreeItem(h);
    pObj->SetWorkspaceTree(this);
    return h;
}

// Brings an object's item up to date. It is renamed in place while its stage is the same, and
// deleted and added again under the other stage item when the stage has changed.
HTREEITEM CQVWorkspaceTree::Change(CQVDrwGeneral* pObj)
{
    if (pObj == NULL || m_pDoc == NULL)
        return NULL;
    HTREEITEM h = pObj->GetTreeItem();
    if (h == NULL)
        return Add(pObj);
    WORD wStage, wIncrement;
    pObj->GetAddStage(&wStage, &wIncrement);
    if (GetParentItem(h) == GetStageTreeItem(m_pDoc->Stage2Index(wStage, wIncrement)))
    {
        SetItemText(h, pObj->GetName());
        SetItemData(h, reinterpret_cast<DWORD_PTR>(pObj));
        return h;
    }
    DeleteItem(h);
    // Add can return NULL, and the object must not be left holding the handle of a deleted item.
    pObj->SetTreeItem(NULL);
    return Add(pObj);
}

// Removes the item and both of the object's links to the tree. The result is TRUE even when there
// was nothing to remove.
BOOL CQVWorkspaceTree::Delete(CQVDrwGeneral* pObj)
{
    if (pObj != NULL && pObj->GetTreeItem() != NULL)
    {
        DeleteItem(pObj->GetTreeItem());
        pObj->SetTreeItem(NULL);
        pObj->SetWorkspaceTree(NULL);
    }
    return TRUE;
}

// Highlights the item's object and draws it straight onto the view, without a repaint. An object
// already highlighted is skipped: a second XOR drawing would wipe out the first.
void CQVWorkspaceTree::OnSelect(HTREEITEM hItem)
{
    CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem));
    if (m_pView == NULL || m_pDoc == NULL || pObj == NULL || pObj->IsHighlighted() ||
        m_pView->GetSafeHwnd() == NULL)
        return;
    CClientDC dc(m_pView);
    // A copy, so the view and device context pointers, good only for this call, stay out of the
    // document's record.
    tagQVDRAWSETTING ds = m_pDoc->GetDrawSetting();
    ds.pView = m_pView;
    ds.pDocument = m_pDoc;
    ds.pDC = &dc;
    const COLORREF oldBk = dc.SetBkColor(QVFloatToColorref(ds.ColorInfo.fBackground));
    const int oldRop = dc.SetROP2(R2_XORPEN);
    pObj->Highlight(TRUE, FALSE);
    pObj->GDI_Draw(ds);
    dc.SetROP2(oldRop);
    dc.SetBkColor(oldBk);
}

// Does nothing for an object that is not highlighted, so repeated calls for one item cause no
// further redraw.
void CQVWorkspaceTree::OnDeselect(HTREEITEM hItem)
{
    CQVDrwGeneral* pObj = reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem));
    if (m_pView == NULL || m_pDoc == NULL || pObj == NULL || !pObj->IsHighlighted())
        return;
    // Not XOR-erased: some objects draw their highlight with their own
    // raster operation, so the next full redraw shows the object plain.
    pObj->Highlight(FALSE, FALSE);
    if (m_pView->GetSafeHwnd() != NULL)
        m_pView->Invalidate();
}

// The result answers TVN_BEGINLABELEDIT, where TRUE forbids the edit. Only items with an object
// can be renamed, not the root or the stages.
BOOL CQVWorkspaceTree::OnBeginLabelEdit(HTREEITEM hItem) const
{
    return hItem == NULL || GetItemData(hItem) == 0;
}

void CQVWorkspaceTree::OnEndLabelEdit(HTREEITEM hItem, const char* pszText)
{
    CQVDrwGeneral* pObj = hItem != NULL ? reinterpret_cast<CQVDrwGeneral*>(GetItemData(hItem)) : NULL;
    // The control passes a null text when the edit was cancelled; the name then stays as it was.
    if (pObj == NULL || pszText == NULL)
        return;
    pObj->SetName(pszText);
    SetItemText(hItem, pszText);
    if (m_pDoc != NULL)
    {
        m_pDoc->SetModifiedFlag(TRUE);
        m_pDoc->TakeUndoSnapshot();
    }
}

BOOL CQVWorkspaceTree::OnReflectedNotify(NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR->code == TVN_BEGINLABELEDIT)
    {
        *pResult = OnBeginLabelEdit(reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item.hItem);
        return TRUE;
    }
    if (pNMHDR->code == TVN_ENDLABELEDIT)
    {
        const TVITEM& item = reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item;
        OnEndLabelEdit(item.hItem, item.pszText);
        *pResult = 0; // the item's text is set here already
        return TRUE;
    }
    return CTreeCtrlEx::OnReflectedNotify(pNMHDR, pResult);
}

// Hands Enter and Esc to the view together with the focus, Enter as a key press and Esc as a
// character. While a label is being edited they are not diverted.
void CQVWorkspaceTree::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_pView != NULL && m_pView->GetSafeHwnd() != NULL && GetEditControl() == NULL)
    {
        if (nChar == VK_RETURN)
        {
            m_pView->SendMessage(WM_KEYDOWN, 13, 1);
            m_pView->SetFocus();
            return;
        }
        if (nChar == VK_ESCAPE)
        {
            m_pView->SendMessage(WM_CHAR, 27, 1);
            m_pView->SetFocus();
            return;
        }
    }
    CTreeCtrlEx::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Characters typed in the tree go to the view, and the focus follows, so the rest of the typing
// lands there directly. The control's own search by typed letters does not see them.
void CQVWorkspaceTree::OnChar(UINT nChar, UINT, UINT)
{
    // Enter and Esc went to the view with their key.
    if (nChar == 13 || nChar == 27 || m_pView == NULL || m_pView->GetSafeHwnd() == NULL)
    {
        Default();
        return;
    }
    m_pView->SendMessage(WM_CHAR, nChar, 0);
    m_pView->SetFocus();
}

void CQVWorkspaceTree::OnDestroy()
{
    Default();
    ForgetObjects();
}

// Cuts the links from both sides: RemoveAll clears the objects' item handles, and the loop clears
// their pointers to this tree, also for objects that have no item.
void CQVWorkspaceTree::ForgetObjects()
{
    RemoveAll();
    // Objects outlive the tree: none may keep pointing at it.
    if (m_pDoc != NULL)
    {
        CQVDrwList* pList = m_pDoc->GetDrawList();
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        {
            CQVDrwGeneral* pObj = pList->GetNext(pos);
            // The draw list may hold objects shown in another tree, and those keep their link.
            if (pObj->GetWorkspaceTree() == this)
                pObj->SetWorkspaceTree(NULL);
        }
    }
}

// ---------------------------------------------------------------- CDrawingTree

IMPLEMENT_DYNAMIC(CDrawingTree, CQVWorkspaceTree)

CDrawingTree::CDrawingTree(int nTreeID) : CQVWorkspaceTree(nTreeID) {}

CDrawingTree::~CDrawingTree() = default;

// Adds the root that the stage items hang on. Until then m_hRoot is NULL and UpdateAll adds
// nothing, so a document set earlier would not show.
BOOL CDrawingTree::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    if (!CQVWorkspaceTree::Create(dwStyle, rect, pParentWnd, nID))
        return FALSE;
    m_hRoot = InsertItem(LoadText(IDS_TREE_ROOT, "图形"), kImageRoot, kImageRoot, TVI_ROOT);
    SetItemData(m_hRoot, 0);
    Expand(m_hRoot, TVE_EXPAND);
    return TRUE;
}
