// The kit's MDI frames: the menu bar shows the framework's menu switch; the
// user toolbars are the frame's.

#include "bcg_frame.h"

#include "bcgcb.h"

#include "fw_winapp.h"
#include "fw_wnd_qt.h"

#include <QMainWindow>
#include <QToolBar>

#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

// Keeps an MDI frame's user-made toolbars and stores them as a single profile string.
// InitUserToolbars has to run first: it sets the id range and the profile section, then parses the
// saved string and rebuilds the bars; until then no bar can be made or saved. Restored and new
// bars both come from FwMakeUserBar, which puts them in the owning list. Creating, renaming and
// deleting rewrite the whole string, and so does destroying the frame. Menu switches go to the kit
// menu bar while it has a window, otherwise to the base frame.
IMPLEMENT_DYNCREATE(CBCGMDIFrameWnd, CMDIFrameWnd)
IMPLEMENT_DYNCREATE(CBCGMDIChildWnd, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CBCGMDIFrameWnd, CMDIFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()
BEGIN_MESSAGE_MAP(CBCGMDIChildWnd, CMDIChildWnd)
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CBCGMDIFrameWnd::CBCGMDIFrameWnd()
    : m_pMenuBar(nullptr), m_uiUserToolbarFirst(0), m_uiUserToolbarLast(0), m_bUserBarsInitialised(FALSE)
{
}

CBCGMDIFrameWnd::~CBCGMDIFrameWnd()
{
    // GetNext moves pos on before the bar it returned is deleted, so the walk never reads through
    // a freed object.
    POSITION pos = m_listUserBars.GetHeadPosition();
    while (pos) delete (CBCGToolBar*)m_listUserBars.GetNext(pos);
    m_listUserBars.RemoveAll();
}

BOOL CBCGMDIFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext)
{
    return CMDIFrameWnd::LoadFrame(nIDResource, dwDefaultStyle, pParentWnd, pContext);
}

BOOL CBCGMDIFrameWnd::PreCreateWindow(CREATESTRUCT& cs) { return CMDIFrameWnd::PreCreateWindow(cs); }
BOOL CBCGMDIFrameWnd::OnShowPopupMenu(CBCGPopupMenu*) { return TRUE; }

void CBCGMDIFrameWnd::OnUpdateMenu(HMENU hMenu)
{
    // The kit's menu bar only shows what it is given.
    if (m_pMenuBar && m_pMenuBar->m_hWnd) m_pMenuBar->CreateFromMenu(hMenu, FALSE, TRUE);
    else CMDIFrameWnd::OnUpdateMenu(hMenu);
}

namespace {
const char kDefaultUserBarsEntry[] = "Workspace";
}  // namespace

namespace {

// The user toolbars are one profile value, written in one step, so a crash
// never leaves half of them behind: "1" then, per bar, ";id,visible,name"
// and ",command:text" per button (command 0: a separator). '%', ';', ','
// and ':' inside a name or text are written as %XX.
const char kBarsKey[] = "Bars";

// For example "A;B" becomes "A%3BB". Because '%' is escaped too, a name that already contains
// "%3B" is stored as "%253B" and comes back unchanged.
std::string Escape(const CString& s)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s.str()) {
        if (c == '%' || c == ';' || c == ',' || c == ':') {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += (char)c;
        }
    }
    return out;
}

// Undoes Escape: in "A%3BB" the digits "3B" give ';' and the index skips both. A '%' without two
// hex digits after it is kept as it stands, so a damaged text is still read to its end.
std::string Unescape(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit((unsigned char)s[i + 1]) &&
            std::isxdigit((unsigned char)s[i + 2])) {
            out += (char)std::strtoul(s.substr(i + 1, 2).c_str(), nullptr, 16);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Keeps empty parts and returns at least one: "" gives one empty part, and "a;" gives "a" and "".
// Callers may therefore read element 0 without a check.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t from = 0;
    for (;;) {
        const size_t at = s.find(sep, from);
        parts.push_back(s.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return parts;
        from = at + 1;
    }
}

// A plain decimal number of at most 9 digits; false for anything else.
bool Number(const std::string& s, UINT& value)
{
    // Nine digits reach at most 999999999, which fits a 32-bit UINT, so the conversion below
    // cannot overflow. On false the caller's value is left untouched, and the callers rely on the
    // default they set before.
    if (s.empty() || s.size() > 9) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    value = (UINT)std::strtoul(s.c_str(), nullptr, 10);
    return true;
}

}  // namespace

CString CBCGMDIFrameWnd::FwGetUserToolbarsSection() const { return m_strUserBarsEntry + "\\UserToolbars"; }

BOOL CBCGMDIFrameWnd::InitUserToolbars(LPCTSTR lpszRegEntry, UINT uiFirst, UINT uiLast)
{
    // An id of 0 means "none" in FwNextFreeUserId, so the range must not start there.
    if (!uiFirst || uiLast < uiFirst) return FALSE;
    m_uiUserToolbarFirst = uiFirst;
    m_uiUserToolbarLast = uiLast;
    m_strUserBarsEntry = lpszRegEntry && *lpszRegEntry ? lpszRegEntry : kDefaultUserBarsEntry;
    // Set before the bars are restored, because FwNextFreeUserId returns 0 while this is FALSE and
    // damaged entries need it below.
    m_bUserBarsInitialised = TRUE;
    CWinApp* app = AfxGetApp();
    // Without an application or a frame window the range and section are kept, but no saved bar is
    // restored.
    if (!app || !m_hWnd) return TRUE;
    const std::string saved = app->GetProfileString(FwGetUserToolbarsSection(), kBarsKey, "").str();
    // The cuts go from the outside in: ';' between bars, ',' between fields, ':' between command
    // and text. Texts are unescaped only after the last cut, so an escaped separator cannot split
    // them. "1;900,0,My%3ABar,0:,57601:Open" gives the hidden bar 900 named "My:Bar", with a
    // separator and one button.
    const std::vector<std::string> bars = Split(saved, ';');
    if (bars.empty() || bars[0] != "1") return TRUE;  // nothing saved, or a form this kit does not know
    for (size_t i = 1; i < bars.size(); i++) {
        const std::vector<std::string> fields = Split(bars[i], ',');
        if (fields.size() < 3) continue;
        UINT id = 0, visible = 1;
        // An unreadable id stays 0 and is replaced by a free one below; the entry is dropped only
        // if its name is empty as well.
        Number(fields[0], id);
        if (!Number(fields[1], visible)) visible = 1;
        const std::string name = Unescape(fields[2]);
        if (!id && name.empty()) continue;
        // A damaged entry (an id out of range or taken twice) gets the next free id.
        const UINT use = id >= uiFirst && id <= uiLast && !GetControlBar(id) ? id : FwNextFreeUserId();
        CBCGToolBar* tb = use ? FwMakeUserBar(name.c_str(), use) : nullptr;
        if (!tb) break;  // every id taken
        for (size_t k = 3; k < fields.size(); k++) {
            const size_t colon = fields[k].find(':');
            UINT cmd = 0;
            // Without a colon, substr(0, npos) takes the whole field, so a bare command number
            // still makes a button, with an empty text. A field without a valid number is skipped
            // and the rest of the bar is kept.
            if (!Number(fields[k].substr(0, colon), cmd)) continue;
            if (!cmd) tb->InsertSeparator();
            else
                tb->InsertButton(CBCGToolbarButton(
                    cmd, -1, colon == std::string::npos ? "" : Unescape(fields[k].substr(colon + 1)).c_str(), TRUE));
        }
        // FwMakeUserBar makes each bar visible, so a bar saved as hidden is hidden here, once its
        // buttons are in.
        if (!visible) ShowControlBar(tb, FALSE, FALSE);
    }
    return TRUE;
}

void CBCGMDIFrameWnd::FwSaveUserToolbars() const
{
    CWinApp* app = AfxGetApp();
    // Before InitUserToolbars the section name has no entry part and no bars are loaded, so there
    // is nothing meaningful to write.
    if (!app || !m_bUserBarsInitialised) return;
    // With no user bars the value is just "1", which restores to an empty set.
    std::string value = "1";
    for (int i = 0; i < FwGetUserBarCount(); i++) {
        const CBCGToolBar* tb = GetUserBarByIndex(i);
        CString name;
        tb->GetWindowText(name);
        value += ';' + std::to_string(tb->GetDlgCtrlID()) + ',' + (tb->IsVisible() ? "1" : "0") + ',' + Escape(name);
        for (int k = 0; k < tb->GetCount(); k++) {
            const CBCGToolbarButton* b = tb->GetButton(k);
            value += ',' + std::to_string(b->IsSeparator() ? 0u : b->m_nID) + ':' + Escape(b->m_strText);
        }
    }
    app->WriteProfileString(FwGetUserToolbarsSection(), kBarsKey, value.c_str());
}

const CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int iIndex) const
{
    // SetupToolbarMenu relies on the null result to find the ids that have no bar.
    if (iIndex < 0 || iIndex >= (int)m_listUserBars.GetCount()) return nullptr;
    return (const CBCGToolBar*)m_listUserBars.GetAt(m_listUserBars.FindIndex(iIndex));
}

CBCGToolBar* CBCGMDIFrameWnd::GetUserBarByIndex(int iIndex)
{
    return const_cast<CBCGToolBar*>(static_cast<const CBCGMDIFrameWnd*>(this)->GetUserBarByIndex(iIndex));
}

// Makes the bar and adds it to the list, but leaves saving to the caller. InitUserToolbars
// restores through here, so the stored string is not overwritten while only some of its bars are
// back. nID must be free in the frame.
CBCGToolBar* CBCGMDIFrameWnd::FwMakeUserBar(LPCTSTR lpszName, UINT nID)
{
    auto* tb = new CBCGToolBar;
    if (!tb->CreateEx(this, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS | CBRS_FLYBY,
                      CRect(1, 1, 1, 1), nID)) {
        delete tb;
        return nullptr;
    }
    tb->m_bUserDefined = TRUE;
    tb->SetWindowText(lpszName ? lpszName : "");
    // A row of its own, so it is not squeezed behind the full rows of the
    // frame's bars (a saved layout puts it where the user left it).
    auto* mw = qobject_cast<QMainWindow*>(FwWidgetOf(this));
    auto* qtb = qobject_cast<QToolBar*>(FwWidgetOf(tb));
    if (mw && qtb) mw->insertToolBarBreak(qtb);
    tb->EnableDocking(CBRS_ALIGN_ANY);
    // Added only after the window exists, so a failed creation leaves nothing in the list.
    m_listUserBars.AddTail(tb);
    return tb;
}

CBCGToolBar* CBCGMDIFrameWnd::CreateNewToolBar(LPCTSTR lpszName)
{
    const UINT id = FwNextFreeUserId();
    CBCGToolBar* tb = id ? FwMakeUserBar(lpszName, id) : nullptr;
    if (tb) FwSaveUserToolbars();
    return tb;
}

// Returns the lowest id that no control bar of the frame uses, user-made or not. In a range 900 to
// 902 with 900 and 902 taken it gives 901, so the id of a deleted bar is used again.
UINT CBCGMDIFrameWnd::FwNextFreeUserId()
{
    if (!m_bUserBarsInitialised || !m_hWnd) return 0;
    for (UINT id = m_uiUserToolbarFirst; id <= m_uiUserToolbarLast; id++)
        if (!GetControlBar(id)) return id;
    return 0;
}

BOOL CBCGMDIFrameWnd::DeleteToolBar(CBCGToolBar* pToolBar)
{
    // The search compares pointers only, so pToolBar is not dereferenced unless the list owns it.
    // It leaves the list before the save below, which would otherwise write it again. The caller's
    // pointer is invalid after TRUE.
    POSITION pos = m_listUserBars.Find(pToolBar);
    if (!pos) return FALSE;
    m_listUserBars.RemoveAt(pos);
    pToolBar->DestroyWindow();
    delete pToolBar;
    FwSaveUserToolbars();
    return TRUE;
}

BOOL CBCGMDIFrameWnd::RenameToolBar(CBCGToolBar* pToolBar, LPCTSTR lpszName)
{
    if (!IsUserToolBar(pToolBar) || !lpszName || !*lpszName) return FALSE;
    pToolBar->SetWindowText(lpszName);
    FwSaveUserToolbars();
    return TRUE;
}

BOOL CBCGMDIFrameWnd::IsUserToolBar(const CBCGToolBar* pToolBar) const
{
    return pToolBar && m_listUserBars.Find(const_cast<CBCGToolBar*>(pToolBar)) != nullptr;
}

int CBCGMDIFrameWnd::FwGetUserBarCount() const { return (int)m_listUserBars.GetCount(); }

// Pairs menu ids with list positions, not with the bars' control ids: with two bars and ids 500 to
// 503, items 500 and 501 get the names and 502 and 503 are deleted. The menu must arrive with an
// item for each id, since ModifyMenu changes items and adds none.
void CBCGMDIFrameWnd::SetupToolbarMenu(CMenu& menu, const UINT uiFirst, const UINT uiLast)
{
    int index = 0;
    for (UINT id = uiFirst; id <= uiLast; id++, index++) {
        CBCGToolBar* tb = GetUserBarByIndex(index);
        if (!tb) {
            menu.DeleteMenu(id, MF_BYCOMMAND);
            continue;
        }
        CString name;
        tb->GetWindowText(name);
        menu.ModifyMenu(id, MF_BYCOMMAND | MF_STRING | (tb->IsVisible() ? MF_CHECKED : 0), id, name);
    }
}

void CBCGMDIFrameWnd::FwSetMenuBar(CBCGMenuBar* pMenuBar) { m_pMenuBar = pMenuBar; }

void CBCGMDIFrameWnd::OnClose() { CMDIFrameWnd::OnClose(); }

void CBCGMDIFrameWnd::OnDestroy()
{
    // The user toolbars (their visibility as it is now) stay for the next start.
    FwSaveUserToolbars();
    m_pMenuBar = nullptr;
    CMDIFrameWnd::OnDestroy();
}

CBCGMDIChildWnd::CBCGMDIChildWnd() {}
CBCGMDIChildWnd::~CBCGMDIChildWnd() {}
void CBCGMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}
