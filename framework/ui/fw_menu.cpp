// CMenu: menus as plain data behind HMENU handles.

#include "fw_menu.h"

#include "fw_menu_data.h"
#include "fw_modal.h"
#include "fw_resource.h"
#include "fw_wnd.h"

#include <cstring>
#include <unordered_set>

// The class macro ties CMenu to the framework's run-time creation, matching DECLARE_DYNCREATE in
// the header.
IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Registry of every menu that exists. A handle is just the address of its FwMenuData, so
// membership here is what tells a usable handle from a stale one. NewMenu adds to it and Destroy
// takes away; a menu created by any other route would be rejected everywhere.
std::unordered_set<FwMenuData*>& LiveMenus()
{
    static std::unordered_set<FwMenuData*> s;
    return s;
}

HMENU NewMenu(BOOL bPopup)
{
    FwMenuData* p = new FwMenuData;
    p->bPopup = bPopup;
    LiveMenus().insert(p);
    return (HMENU)p;
}

// The item nPosition names (by command: searched through sub-menus too);
// pOwner receives the menu holding it.
FwMenuItem* FindItem(FwMenuData* pMenu, UINT nPosition, UINT nFlags, FwMenuData** ppOwner = nullptr, size_t* pIndex = nullptr)
{
    if (!pMenu) return nullptr;
    // A position counts on this level alone, with separators and sub-menu items included;
    // sub-menus are not entered.
    if (nFlags & MF_BYPOSITION) {
        if (nPosition >= pMenu->items.size()) return nullptr;
        if (ppOwner) *ppOwner = pMenu;
        if (pIndex) *pIndex = nPosition;
        return &pMenu->items[nPosition];
    }
    // By command the search is depth first, so with duplicate ids the first one in reading order
    // wins. An item that opens a sub-menu never matches itself, only what lies inside it. The
    // returned pointer points into the items vector and goes stale once items are added to or
    // erased from that menu.
    for (size_t i = 0; i < pMenu->items.size(); i++) {
        FwMenuItem& it = pMenu->items[i];
        if (it.hSub) {
            if (FwMenuItem* p = FindItem(FwMenuFromHandle(it.hSub), nPosition, nFlags, ppOwner, pIndex)) return p;
        } else if (!(it.nFlags & MF_SEPARATOR) && it.nID == nPosition) {
            if (ppOwner) *ppOwner = pMenu;
            if (pIndex) *pIndex = i;
            return &it;
        }
    }
    return nullptr;
}

// Builds an item from the arguments the Windows-style calls share. The mask keeps only lasting
// item flags and drops call modifiers: MF_BYPOSITION | MF_CHECKED (0x408) is stored as 0x008. With
// MF_POPUP, nIDNewItem is a menu handle, which the item then owns, and nID stays 0.
FwMenuItem MakeItem(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    FwMenuItem it;
    it.nFlags = nFlags & (MF_POPUP | MF_SEPARATOR | MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HELP |
                          MF_MENUBARBREAK | MF_MENUBREAK | MF_DEFAULT);
    if (nFlags & MF_POPUP) {
        it.hSub = (HMENU)nIDNewItem;
        // A menu made by CreateMenu becomes a popup once it hangs below another one.
        if (FwMenuData* pSub = FwMenuFromHandle(it.hSub)) pSub->bPopup = TRUE;
    } else if (!(nFlags & MF_SEPARATOR)) {
        it.nID = (UINT)nIDNewItem;
    }
    if (!(nFlags & MF_SEPARATOR)) it.strText = lpszNewItem ? lpszNewItem : "";
    return it;
}

// Turns one level of decoded resource items into a menu and calls itself for each popup item.
// Every level carries the same resource id, so a sub-menu tracked on its own can still be traced
// to its resource.
HMENU BuildLevel(const AFX_MENU_RESOURCE_ITEM* pItems, UINT n, BOOL bPopup, UINT nResID)
{
    HMENU h = NewMenu(bPopup);
    FwMenuData* p = FwMenuFromHandle(h);
    p->nResourceID = nResID;
    for (UINT i = 0; i < n; i++) {
        const AFX_MENU_RESOURCE_ITEM& r = pItems[i];
        FwMenuItem it;
        it.nFlags = r.nFlags;
        it.nID = r.nID;
        it.strText = r.pszText ? r.pszText : "";
        if (r.nFlags & MF_POPUP) {
            it.hSub = BuildLevel(r.pChildren, r.nChildren, TRUE, nResID);
            FwMenuFromHandle(it.hSub)->nSubIndex = (int)i;
            if (p->nSubIndex >= 0) FwMenuFromHandle(it.hSub)->nSubIndex = p->nSubIndex;
        }
        p->items.push_back(it);
    }
    return h;
}

void Destroy(FwMenuData* p)
{
    if (!p || !LiveMenus().count(p)) return;
    // Unregistering comes before the recursion, so a menu reached again through its own sub-menus
    // is not destroyed twice.
    LiveMenus().erase(p);
    for (FwMenuItem& it : p->items) Destroy(FwMenuFromHandle(it.hSub));
    if (p->pWrapper) {
        // Clearing the handle first leaves the wrapper's destructor nothing to destroy.
        p->pWrapper->m_hMenu = nullptr;
        delete p->pWrapper;
    }
    delete p;
}

}  // namespace

// The address is only looked up, not dereferenced, until it is known to be live, so a destroyed
// menu's handle gives NULL.
FwMenuData* FwMenuFromHandle(HMENU hMenu)
{
    FwMenuData* p = (FwMenuData*)hMenu;
    return p && LiveMenus().count(p) ? p : nullptr;
}

// ---------------------------------------------------------------------------

CMenu::CMenu() : m_hMenu(nullptr) {}

CMenu::~CMenu() { DestroyMenu(); }

// The wrapper is made on the first call and reused after that, so repeated calls for one menu
// return the same pointer. Destroy deletes it along with the menu.
CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p) return nullptr;
    if (!p->pWrapper) {
        p->pWrapper = new CMenu;
        p->pWrapper->m_hMenu = hMenu;
    }
    return p->pWrapper;
}

BOOL CMenu::CreateMenu()
{
    DestroyMenu();
    m_hMenu = NewMenu(FALSE);
    return TRUE;
}

BOOL CMenu::CreatePopupMenu()
{
    DestroyMenu();
    m_hMenu = NewMenu(TRUE);
    return TRUE;
}

// The old menu goes first, so a failed load leaves this object holding none.
BOOL CMenu::LoadMenu(UINT nIDResource)
{
    DestroyMenu();
    m_hMenu = AfxLoadMenu(nIDResource);
    return m_hMenu != nullptr;
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    // Only integer ids packed into the pointer are supported; a real name fails and leaves the
    // current menu untouched.
    if (IS_INTRESOURCE(lpszResourceName)) return LoadMenu((UINT)(ULONG_PTR)lpszResourceName);
    return FALSE;
}

// Clears m_hMenu before anything else, and returns FALSE if the menu was already destroyed through
// its handle or its parent. When this object is the menu's own wrapper it must unhook itself, or
// Destroy would delete it while this method is still running.
BOOL CMenu::DestroyMenu()
{
    if (!m_hMenu) return FALSE;
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    if (!p) return FALSE;
    if (p->pWrapper == this) p->pWrapper = nullptr;  // the temporary wrapper itself
    return ::DestroyMenu(h);
}

// Refuses a dead handle, and refuses to replace a menu already held, which would otherwise lose
// its owner.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (m_hMenu || !FwMenuFromHandle(hMenu)) return FALSE;
    m_hMenu = hMenu;
    return TRUE;
}

// After this the caller owns the menu; the destructor no longer destroys it.
HMENU CMenu::Detach()
{
    HMENU h = m_hMenu;
    m_hMenu = nullptr;
    return h;
}

UINT CMenu::GetMenuItemCount() const
{
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    return p ? (UINT)p->items.size() : (UINT)-1;
}

UINT CMenu::GetMenuItemID(int nPos) const { return ::GetMenuItemID(m_hMenu, nPos); }

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const
{
    FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), nID, nFlags);
    if (!it) return (UINT)-1;
    UINT s = it->nFlags;
    // For a sub-menu the item count goes into the bits from 8 up: a plain popup item with three
    // entries gives 0x10 | 0x300 = 0x310.
    if (it->hSub) s |= (UINT)::GetMenuItemCount(it->hSub) << 8;
    return s;
}

int CMenu::GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const
{
    CString s;
    GetMenuString(nIDItem, s, nFlags);
    // Without a buffer the full length is returned, so a caller can size one; it needs one more
    // byte for the terminator.
    if (!lpString || nMaxCount <= 0) return s.GetLength();
    // nMaxCount includes the terminator. "aé" is three bytes; with nMaxCount 3, n starts at 2,
    // which points at the second byte of "é", so the loop below steps back to 1 and only "a" is
    // copied.
    int n = s.GetLength() < nMaxCount - 1 ? s.GetLength() : nMaxCount - 1;
    // never cut inside a UTF-8 character
    while (n > 0 && n < s.GetLength() && ((unsigned char)s.GetString()[n] & 0xC0) == 0x80) n--;
    std::memcpy(lpString, s.GetString(), (size_t)n);
    lpString[n] = 0;
    return n;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), nIDItem, nFlags);
    rString = it ? it->strText.GetString() : "";
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const { return FromHandle(::GetSubMenu(m_hMenu, nPos)); }

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    if (!p) return FALSE;
    p->items.push_back(MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

// By command the new item goes in front of the match, in whichever sub-menu holds it, not
// necessarily in this menu. By position, 7 in a menu of three items gives index 3, the end.
BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    if (!p) return FALSE;
    FwMenuData* pOwner = p;
    size_t index = p->items.size();
    if (nFlags & MF_BYPOSITION) {
        if (nPosition < p->items.size()) index = nPosition;  // beyond the end: appended, as Windows does
    } else if (!FindItem(p, nPosition, nFlags, &pOwner, &index)) {
        return FALSE;
    }
    pOwner->items.insert(pOwner->items.begin() + (std::ptrdiff_t)index, MakeItem(nFlags, nIDNewItem, lpszNewItem));
    return TRUE;
}

// Replaces the whole item, so a check mark or grayed state not repeated in nFlags is lost. The old
// sub-menu is destroyed unless the same handle is passed back in.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCTSTR lpszNewItem)
{
    FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), nPosition, nFlags);
    if (!it) return FALSE;
    HMENU hOld = it->hSub;
    *it = MakeItem(nFlags, nIDNewItem, lpszNewItem);
    if (hOld && hOld != it->hSub) ::DestroyMenu(hOld);
    return TRUE;
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags)
{
    FwMenuData* pOwner = nullptr;
    size_t index = 0;
    if (!FindItem(FwMenuFromHandle(m_hMenu), nPosition, nFlags, &pOwner, &index)) return FALSE;
    pOwner->items.erase(pOwner->items.begin() + (std::ptrdiff_t)index);
    return TRUE;
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags)
{
    FwMenuData* pOwner = nullptr;
    size_t index = 0;
    if (!FindItem(FwMenuFromHandle(m_hMenu), nPosition, nFlags, &pOwner, &index)) return FALSE;
    // The handle must be read before the erase, which destroys the item holding it.
    HMENU hSub = pOwner->items[index].hSub;
    pOwner->items.erase(pOwner->items.begin() + (std::ptrdiff_t)index);
    if (hSub) ::DestroyMenu(hSub);
    return TRUE;
}

// nCheck says both how to find the item and what state to set. The previous state is returned, so
// (UINT)-1 for a missing item stays distinct from 0 for an unchecked one.
UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck)
{
    FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), nIDCheckItem, nCheck);
    if (!it) return (UINT)-1;
    const UINT old = it->nFlags & MF_CHECKED;
    it->nFlags = (it->nFlags & ~MF_CHECKED) | (nCheck & MF_CHECKED);
    return old;
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable)
{
    FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), nIDEnableItem, nEnable);
    if (!it) return (UINT)-1;
    const UINT old = it->nFlags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so enabling simply means that both bits are cleared and none set.
    it->nFlags = (it->nFlags & ~(MF_GRAYED | MF_DISABLED)) | (nEnable & (MF_GRAYED | MF_DISABLED));
    return old;
}

// With 10 to 12 as the range and 11 as the item, 10 and 12 lose their mark and 11 gains it. Ids
// without an item are skipped. FALSE means nIDItem was not found in the range, though the others
// have been cleared.
BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags)
{
    BOOL bFound = FALSE;
    for (UINT id = nIDFirst; id <= nIDLast; id++) {
        FwMenuItem* it = FindItem(FwMenuFromHandle(m_hMenu), id, nFlags);
        if (!it) continue;
        if (id == nIDItem) {
            it->nFlags |= MF_CHECKED;
            bFound = TRUE;
        } else {
            it->nFlags &= ~MF_CHECKED;
        }
    }
    return bFound;
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    if (!p) return FALSE;
    CQVModalRequest request(QVMODAL_POPUPMENU);
    request.m_nID = p->nResourceID;
    request.m_nType = p->nSubIndex < 0 ? (UINT)-1 : (UINT)p->nSubIndex;
    request.m_pObject = this;
    // The point travels as two 16-bit halves, x low and y high: (-5, 10) becomes 0x000AFFFB. The
    // real popup gets the full integers instead.
    request.m_crInitial = (COLORREF)MAKELONG((WORD)(short)x, (WORD)(short)y);
    FwPrepareRealPopup(request, m_hMenu, x, y, pWnd);
    const int nCmd = AfxRunModal(request);
    // 0 means dismissed without a choice. Nothing of the menu is read after the modal call, so it
    // may be gone by then.
    if (nFlags & TPM_RETURNCMD) return nCmd;
    if (nCmd > 0 && pWnd) {
        if (!(nFlags & TPM_NONOTIFY)) pWnd->PostMessage(WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    }
    return TRUE;
}

UINT CMenu::FwGetResourceID() const
{
    FwMenuData* p = FwMenuFromHandle(m_hMenu);
    return p ? p->nResourceID : 0;
}

// ---------------------------------------------------------------------------

BOOL IsMenu(HMENU hMenu) { return FwMenuFromHandle(hMenu) != nullptr; }

BOOL DestroyMenu(HMENU hMenu)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p) return FALSE;
    Destroy(p);
    return TRUE;
}

HMENU CreatePopupMenu() { return NewMenu(TRUE); }

HMENU GetSubMenu(HMENU hMenu, int nPos)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p || nPos < 0 || (size_t)nPos >= p->items.size()) return nullptr;
    return p->items[(size_t)nPos].hSub;
}

int GetMenuItemCount(HMENU hMenu)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    return p ? (int)p->items.size() : -1;
}

// (UINT)-1 also stands for a dead handle or a position out of range, so it does not prove that a
// sub-menu is there.
UINT GetMenuItemID(HMENU hMenu, int nPos)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p || nPos < 0 || (size_t)nPos >= p->items.size()) return (UINT)-1;
    const FwMenuItem& it = p->items[(size_t)nPos];
    if (it.hSub) return (UINT)-1;
    if (it.nFlags & MF_SEPARATOR) return 0;
    return it.nID;
}

HMENU AfxCopyMenu(HMENU hMenu)
{
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p) return nullptr;
    HMENU h = NewMenu(p->bPopup);
    FwMenuData* q = FwMenuFromHandle(h);
    q->nResourceID = p->nResourceID;
    q->nSubIndex = p->nSubIndex;
    for (const FwMenuItem& it : p->items) {
        FwMenuItem c = it;
        // The plain copy still holds the original's sub-menu handle; it must be replaced, or two
        // menus would own and destroy the same sub-menu. The wrapper is not copied either.
        if (it.hSub) c.hSub = AfxCopyMenu(it.hSub);
        q->items.push_back(c);
    }
    return h;
}

// NULL covers both an absent resource and one that does not decode. The tree is built while res is
// alive, since the items are read from it.
HMENU AfxLoadMenu(UINT nIDResource)
{
    UINT nSize = 0;
    const void* pData = AfxFindResource("MENU", nIDResource, &nSize);
    if (!pData) return nullptr;
    CMenuResource res;
    if (!res.Decode(pData, nSize)) return nullptr;
    return BuildLevel(res.GetItems(), res.GetCount(), FALSE, nIDResource);
}
