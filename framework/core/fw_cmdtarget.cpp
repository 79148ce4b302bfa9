/*
 * Turns commands, control notifications and window messages into calls of member functions, by
 * searching static tables from the most derived class to its bases. OnWndMsg sends WM_COMMAND and
 * WM_NOTIFY through OnCommand and OnNotify to OnCmdMsg, which looks up an entry and has
 * AfxDispatchCmdMsg call it by its signature; other messages go to OnDispatchMsgEntry. Item
 * updates take the same route with a CCmdUI as the extra: the handler writes its wishes there, and
 * the caller reads them after the call returns.
 */
#include "fw_cmdtarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// CCmdTarget's own table ends every chain: it has no base table and no entries.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY _messageEntries[] = {
        {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)nullptr},
    };
    // The null base pointer is what stops the walk in FindMessageEntry.
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The scan has no length to go by, so each table must end with an AfxSig_end entry. The first
// match wins: with a range 100 to 110 listed before a single entry for 105, id 105 goes to the
// range.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode,
                                            UINT nID)
{
    if (!lpEntry) return nullptr;
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID &&
            nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMsg, UINT nCode, UINT nID) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, nCode, nID))
            return pEntry;
    }
    return nullptr;
}

// The stored pointer may name a member of a class whose CCmdTarget part is
// not at the start of the object; the call through CCmdTarget's pointer type
// is defined (the object's class has that member), but UBSan's vptr check
// looks at the adjusted address only and reports it.
#define FW_NO_SANITIZE_VPTR __attribute__((no_sanitize("vptr")))

FW_NO_SANITIZE_VPTR BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int, const AFX_MSGMAP_ENTRY* pEntry, void* pExtra)
{
    ASSERT(pTarget && pEntry);
    const AFX_PMSG pfn = pEntry->pfn;
    // The signature alone decides the type the pointer is read back as, so it must agree with the
    // stored handler. Handlers returning void count as having handled the command; the BOOL forms
    // decide for themselves.
    switch (pEntry->nSig) {
    case AfxSigCmd_v:
        (pTarget->*pfn)();
        return TRUE;
    case AfxSigCmd_b:
        return (pTarget->*AfxPmsgAs<AFX_PMSG_CMD_B>(pfn))();
    case AfxSigCmd_RANGE:
        (pTarget->*AfxPmsgAs<AFX_PMSG_CMD_RANGE>(pfn))(nID);
        return TRUE;
    case AfxSigCmd_EX:
        return (pTarget->*AfxPmsgAs<AFX_PMSG_CMD_EX>(pfn))(nID);
    case AfxSigCmdUI:
    case AfxSigCmdUI_RANGE: {
        // An update entry is only found with CN_UPDATE_COMMAND_UI, whose
        // extra is the item being updated.
        CCmdUI* pCmdUI = static_cast<CCmdUI*>(pExtra);
        ASSERT(pCmdUI);
        if (!pCmdUI) return FALSE;
        // Cleared first, so that only a ContinueRouting call made by this handler counts.
        pCmdUI->m_bContinueRouting = FALSE;
        if (pEntry->nSig == AfxSigCmdUI)
            (pTarget->*AfxPmsgAs<AFX_PMSG_CMDUI>(pfn))(pCmdUI);
        else
            (pTarget->*AfxPmsgAs<AFX_PMSG_CMDUI_RANGE>(pfn))(pCmdUI, nID);
        // Taken before the flag is reset: a handler that called ContinueRouting yields FALSE here,
        // and the item goes on to any further target with a clean flag.
        const BOOL bResult = !pCmdUI->m_bContinueRouting;
        pCmdUI->m_bContinueRouting = FALSE;
        return bResult;
    }
    case AfxSigNotify_v:
    case AfxSigNotify_RANGE:
    case AfxSigNotify_EX: {
        AFX_NOTIFY* pNotify = static_cast<AFX_NOTIFY*>(pExtra);
        ASSERT(pNotify);
        if (!pNotify) return FALSE;
        if (pEntry->nSig == AfxSigNotify_v) {
            (pTarget->*AfxPmsgAs<AFX_PMSG_NOTIFY>(pfn))(pNotify->pNMHDR, pNotify->pResult);
            return TRUE;
        }
        if (pEntry->nSig == AfxSigNotify_RANGE) {
            (pTarget->*AfxPmsgAs<AFX_PMSG_NOTIFY_RANGE>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
            return TRUE;
        }
        return (pTarget->*AfxPmsgAs<AFX_PMSG_NOTIFY_EX>(pfn))(nID, pNotify->pNMHDR, pNotify->pResult);
    }
    default:
        // A window-message signature in a command entry is a table error.
        ASSERT(!"command entry with a window-message signature");
        return FALSE;
    }
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // A WM_NOTIFY notification comes packed as MAKELONG(code, WM_NOTIFY);
    // a high word of 0 means WM_COMMAND.
    UINT nMsg = 0;
    UINT nEntryCode = (UINT)nCode;
    // The update code is all ones and must not be split, or it would search for message 0xFFFF. A
    // packed notification with code -5 splits into message 0x004E and code 0xFFFB, the same 16
    // bits the table macros keep.
    if ((UINT)nCode != CN_UPDATE_COMMAND_UI) {
        nMsg = HIWORD((UINT)nCode);
        nEntryCode = LOWORD((UINT)nCode);
    }
    if (nMsg == 0) nMsg = WM_COMMAND;

    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(nMsg, nEntryCode, nID);
    if (!pEntry) return FALSE;
    // A query ends here without running anything. The entry handed out lies in a static table, so
    // it stays valid after the return.
    if (pHandlerInfo) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pmf = pEntry->pfn;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    return AfxDispatchCmdMsg(this, nID, (int)nEntryCode, pEntry, pExtra);
}

BOOL CCmdTarget::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // Menu, accelerator or bar button: id 0 is never a command.
        if (nID == 0) return FALSE;
        // A command disabled since its item was last drawn is not executed.
        CCmdUI state;
        state.m_nID = nID;
        // The answer is ignored on purpose: with no update handler, m_bEnabled keeps its initial
        // TRUE and the command goes ahead.
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled) return TRUE;
        // An accelerator arrives with 1 in the high word, which would match no ON_COMMAND entry,
        // so the code is replaced.
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CCmdTarget::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    (void)wParam;  // the control id again; the record's idFrom counts, as in the framework
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (!pNMHDR) return FALSE;
    // A local result gives the handler a valid place to write even when the caller passed no
    // pResult.
    LRESULT lResult = 0;
    AFX_NOTIFY notify = {&lResult, pNMHDR};
    const BOOL bHandled = OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
    if (pResult) *pResult = lResult;
    return bHandled;
}

BOOL CCmdTarget::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND) {
        bHandled = OnCommand(wParam, lParam);
        lResult = bHandled ? 0 : 1;
    } else if (message == WM_NOTIFY) {
        bHandled = OnNotify(wParam, lParam, &lResult);
    } else if (const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message, 0, 0)) {
        // Finding an entry is not enough: a signature the dispatcher does not know returns FALSE,
        // and the message counts as unhandled.
        bHandled = OnDispatchMsgEntry(pEntry, message, wParam, lParam, &lResult);
    }
    if (pResult) *pResult = lResult;
    return bHandled;
}

FW_NO_SANITIZE_VPTR BOOL CCmdTarget::OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT, WPARAM wParam, LPARAM lParam,
                                    LRESULT* pResult)
{
    if (pEntry->nSig == AfxSig_lwl) {
        const LRESULT lResult = (this->*AfxPmsgAs<AFX_PMSG_LWL>(pEntry->pfn))(wParam, lParam);
        if (pResult) *pResult = lResult;
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------
// CCmdUI

CCmdUI::CCmdUI()
    : m_nID(0),
      m_nIndex(0),
      m_pMenu(nullptr),
      m_pSubMenu(nullptr),
      m_pOther(nullptr),
      m_pParentMenu(nullptr),
      m_nIndexMax(0),
      m_bEnableChanged(FALSE),
      m_bContinueRouting(FALSE),
      m_bEnabled(TRUE),
      m_nCheck(0),
      m_bRadio(FALSE),
      m_bCheckChanged(FALSE),
      m_bTextChanged(FALSE)
{
}

CCmdUI::~CCmdUI() = default;

void CCmdUI::Enable(BOOL bOn)
{
    m_bEnabled = bOn ? TRUE : FALSE;
    // Set even when the state stays the same, because DoUpdate needs to know that a handler
    // decided, not what it decided.
    m_bEnableChanged = TRUE;
}

void CCmdUI::SetCheck(int nCheck)
{
    m_nCheck = nCheck;
    m_bRadio = FALSE;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetRadio(BOOL bOn)
{
    m_nCheck = bOn ? 1 : 0;
    m_bRadio = TRUE;
    m_bCheckChanged = TRUE;
}

void CCmdUI::SetText(const char* lpszText)
{
    m_strText = lpszText;
    m_bTextChanged = TRUE;
}

void CCmdUI::ContinueRouting() { m_bContinueRouting = TRUE; }

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    if (m_nID == 0 || !pTarget) return TRUE;
    // Forgets decisions from an earlier update, so an item object can be used again.
    m_bEnableChanged = FALSE;
    const BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
    // An update handler that only set a check or text has not decided the enabled state, so this
    // fallback still applies to it.
    if (bDisableIfNoHndler && !m_bEnableChanged) {
        AFX_CMDHANDLERINFO info = {nullptr, nullptr, nullptr};
        // Passing info makes this a lookup only; the command itself does not run.
        const BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
        // Goes through the virtual Enable, so a derived item also shows the state. bResult still
        // reports only the update routing, and can be FALSE for an item enabled here.
        Enable(bHandler);
    }
    return bResult;
}

namespace {
// One handler shared by all targets. No nesting count is kept here, so matching begin and end
// calls is left to the callers and the handler.
AFX_WAITCURSOR_HANDLER g_pfnWaitCursor = nullptr;
}
void AfxSetWaitCursorHandler(AFX_WAITCURSOR_HANDLER pfn) { g_pfnWaitCursor = pfn; }
void CCmdTarget::BeginWaitCursor()
{
    if (g_pfnWaitCursor) g_pfnWaitCursor(1);
}
void CCmdTarget::EndWaitCursor()
{
    if (g_pfnWaitCursor) g_pfnWaitCursor(-1);
}
void CCmdTarget::RestoreWaitCursor()
{
    if (g_pfnWaitCursor) g_pfnWaitCursor(0);
}
