#pragma once
// Command routing: CCmdTarget with message and command tables, CCmdUI.
//
// Each class that handles messages carries one static table (the message
// map) made with BEGIN_MESSAGE_MAP(theClass, baseClass) ... END_MESSAGE_MAP().
// Each table points at its base class's table, and a target finds its own
// table through the virtual GetMessageMap(), so a search starts at the most
// derived class and walks towards CCmdTarget: a derived class's entry for an
// id hides the base's entry for the same id. This is what lets a module's
// document or view chain its map to the platform's and inherit every
// platform command.
//
// An entry is a plain record: message, notification code, first and last id,
// a signature number and a member-function pointer stored as AFX_PMSG. The
// signature says which type the stored pointer is read back as before the
// call; every macro stores a pointer of exactly the type that its signature
// reads back, so what is called is what was stored.
// The window layer adds the ON_WM_* entries with signatures of its own
// (numbered from AfxSig_window_first) and dispatches them by overriding
// OnDispatchMsgEntry; the record needs no change for them.
//
// Command ids in the tables are 16 bits (the macros cut them to WORD, as the
// framework does: WM_COMMAND carries the id in the low word of wParam), so a
// command 66003 arrives and is mapped as 467.
//
// Handlers are named as member pointers: ON_COMMAND(ID_X, &CMyView::OnX), or
// &ThisClass::OnX inside the map.

#include "fw_object.h"
#include "fw_string.h"
#include "fw_types.h"

#include <bit>
#include <type_traits>

// ---------------------------------------------------------------------------
// Message numbers the routing needs (the full WM_ set is the window layer's)

#ifndef WM_NULL
#define WM_NULL 0x0000
#endif
#ifndef WM_NOTIFY
#define WM_NOTIFY 0x004E
#endif
#ifndef WM_COMMAND
#define WM_COMMAND 0x0111
#endif
#ifndef WM_USER
#define WM_USER 0x0400
#endif
#ifndef WM_APP
#define WM_APP 0x8000
#endif

// Codes of OnCmdMsg. A control notification passes its notification code;
// a WM_NOTIFY notification passes MAKELONG(code, WM_NOTIFY).
#ifndef CN_COMMAND
#define CN_COMMAND 0
#endif
#ifndef CN_UPDATE_COMMAND_UI
#define CN_UPDATE_COMMAND_UI ((UINT)(-1))
#endif

// The header of a WM_NOTIFY notification (Win32's record). A later owner of
// the full Win32 set must keep the guard.
#ifndef FW_NMHDR_DEFINED
#define FW_NMHDR_DEFINED
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    UINT code;
};
typedef NMHDR* LPNMHDR;
#endif

// The extra of a WM_NOTIFY notification routed through OnCmdMsg.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget;
class CCmdUI;
class CMenu;
class CWnd;

// The stored form of every handler (cast back by signature before the call).
typedef void (CCmdTarget::*AFX_PMSG)();

// Signatures of the handlers this layer dispatches. Numbers from
// AfxSig_window_first on belong to the window layer.
enum AfxSig : UINT {
    AfxSig_end = 0,      // end of a table
    AfxSigCmd_v,         // void (): ON_COMMAND, ON_CONTROL
    AfxSigCmd_b,         // BOOL (): (kept for ON_COMMAND_EX-style handlers without id)
    AfxSigCmd_RANGE,     // void (UINT id): ON_COMMAND_RANGE, ON_CONTROL_RANGE
    AfxSigCmd_EX,        // BOOL (UINT id): ON_COMMAND_EX, ON_COMMAND_EX_RANGE; FALSE = not handled
    AfxSigCmdUI,         // void (CCmdUI*): ON_UPDATE_COMMAND_UI, ON_UPDATE_COMMAND_UI_RANGE
    AfxSigCmdUI_RANGE,   // void (CCmdUI*, UINT id)
    AfxSig_lwl,          // LRESULT (WPARAM, LPARAM): ON_MESSAGE
    AfxSigNotify_v,      // void (NMHDR*, LRESULT*): ON_NOTIFY
    AfxSigNotify_RANGE,  // void (UINT id, NMHDR*, LRESULT*): ON_NOTIFY_RANGE
    AfxSigNotify_EX,     // BOOL (UINT id, NMHDR*, LRESULT*): ON_NOTIFY_EX, ON_NOTIFY_EX_RANGE; FALSE = not handled
    AfxSig_window_first = 0x100,
};

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;   // WM_COMMAND, WM_NOTIFY, or the window message
    UINT nCode;      // notification code (CN_COMMAND, CN_UPDATE_COMMAND_UI, BN_/EN_ codes) or 0
    UINT nID;        // first control or command id (0 for window messages)
    UINT nLastID;    // last id of a range (== nID for one id)
    UINT_PTR nSig;   // AfxSig
    AFX_PMSG pfn;    // the handler
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();  // NULL for CCmdTarget's own table
    const AFX_MSGMAP_ENTRY* lpEntries;     // ends with an AfxSig_end entry
};

// What OnCmdMsg answers instead of calling, when asked for the handler only.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    AFX_PMSG pmf;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The first entry of one table that matches, or NULL. Ranges match every id
// from nID to nLastID.
FW_CORE_API const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg,
                                                        UINT nCode, UINT nID);

// ---------------------------------------------------------------------------
// Table macros

// Leaves the access protected, as the framework does.
#define DECLARE_MESSAGE_MAP()                                   \
protected:                                                      \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();        \
                                                                \
public:                                                         \
    virtual const AFX_MSGMAP* GetMessageMap() const;            \
                                                                \
protected:

// The table is a function-local static: built on first use, so no order of
// start-up between libraries matters; plain data, nothing to destroy.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                   \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap()                       \
    {                                                                            \
        typedef theClass ThisClass;                                              \
        typedef baseClass TheBaseClass;                                          \
        (void)sizeof(ThisClass*);                                                \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP()                                                        \
            {0, 0, 0, 0, AfxSig_end, (AFX_PMSG)nullptr}                          \
        };                                                                       \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap,  \
                                              &_messageEntries[0]};              \
        return &messageMap;                                                      \
    }

// A handler of another type is stored bit for bit in an AFX_PMSG and read
// back as exactly that type (AfxPmsgAs), so the pointer that is called is the
// pointer that was stored. The window layer uses the same pair for its own
// signatures.
template <class PMF>
inline AFX_PMSG AfxPmsgFrom(PMF pmf)
{
    static_assert(std::is_member_function_pointer_v<PMF> && sizeof(PMF) == sizeof(AFX_PMSG));
    return std::bit_cast<AFX_PMSG>(pmf);
}
template <class PMF>
inline PMF AfxPmsgAs(AFX_PMSG pmsg)
{
    static_assert(std::is_member_function_pointer_v<PMF> && sizeof(PMF) == sizeof(AFX_PMSG));
    return std::bit_cast<PMF>(pmsg);
}

// The static_cast checks the handler's type (and converts a derived class's
// member pointer to CCmdTarget's); then the pointer is stored.
#define AFX_PMSG_CAST(sigType, memberFxn) AfxPmsgFrom<sigType>(static_cast<sigType>(memberFxn))

typedef void (CCmdTarget::*AFX_PMSG_CMD_RANGE)(UINT);
typedef BOOL (CCmdTarget::*AFX_PMSG_CMD_EX)(UINT);
typedef BOOL (CCmdTarget::*AFX_PMSG_CMD_B)();
typedef void (CCmdTarget::*AFX_PMSG_CMDUI)(CCmdUI*);
typedef void (CCmdTarget::*AFX_PMSG_CMDUI_RANGE)(CCmdUI*, UINT);
typedef LRESULT (CCmdTarget::*AFX_PMSG_LWL)(WPARAM, LPARAM);
typedef void (CCmdTarget::*AFX_PMSG_NOTIFY)(NMHDR*, LRESULT*);
typedef void (CCmdTarget::*AFX_PMSG_NOTIFY_RANGE)(UINT, NMHDR*, LRESULT*);
typedef BOOL (CCmdTarget::*AFX_PMSG_NOTIFY_EX)(UINT, NMHDR*, LRESULT*);

#define ON_COMMAND(id, memberFxn)                                                \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_v,                \
     static_cast<AFX_PMSG>(memberFxn)},

#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                  \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE,        \
     AFX_PMSG_CAST(AFX_PMSG_CMD_RANGE, memberFxn)},

#define ON_COMMAND_EX(id, memberFxn)                                             \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(id), AfxSigCmd_EX,               \
     AFX_PMSG_CAST(AFX_PMSG_CMD_EX, memberFxn)},

#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                               \
    {WM_COMMAND, CN_COMMAND, (WORD)(id), (WORD)(idLast), AfxSigCmd_EX,           \
     AFX_PMSG_CAST(AFX_PMSG_CMD_EX, memberFxn)},

#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                      \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(id), AfxSigCmdUI,      \
     AFX_PMSG_CAST(AFX_PMSG_CMDUI, memberFxn)},

// The handler learns the id from pCmdUI->m_nID.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                        \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (WORD)(id), (WORD)(idLast), AfxSigCmdUI,  \
     AFX_PMSG_CAST(AFX_PMSG_CMDUI, memberFxn)},

// A control notification sent as WM_COMMAND (BN_CLICKED, EN_CHANGE,
// CBN_SELCHANGE ...; the window layer names the codes).
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                   \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigCmd_v,       \
     static_cast<AFX_PMSG>(memberFxn)},

#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                     \
    {WM_COMMAND, (WORD)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigCmd_RANGE, \
     AFX_PMSG_CAST(AFX_PMSG_CMD_RANGE, memberFxn)},

// A WM_NOTIFY notification of a control (UDN_DELTAPOS ...; the codes are
// negative, the table keeps their low 16 bits, as the framework does).
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                    \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_v, \
     AFX_PMSG_CAST(AFX_PMSG_NOTIFY, memberFxn)},

#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                      \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_RANGE, \
     AFX_PMSG_CAST(AFX_PMSG_NOTIFY_RANGE, memberFxn)},

#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                 \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(id), AfxSigNotify_EX, \
     AFX_PMSG_CAST(AFX_PMSG_NOTIFY_EX, memberFxn)},

#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                   \
    {WM_NOTIFY, (WORD)(int)(wNotifyCode), (WORD)(id), (WORD)(idLast), AfxSigNotify_EX, \
     AFX_PMSG_CAST(AFX_PMSG_NOTIFY_EX, memberFxn)},

// A user-defined message: LRESULT handler(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                           \
    {(UINT)(message), 0, 0, 0, AfxSig_lwl, AFX_PMSG_CAST(AFX_PMSG_LWL, memberFxn)},

// ---------------------------------------------------------------------------
// CCmdTarget

class FW_CORE_API CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)

public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // The wait cursor, as the framework offers it on every command target;
    // the window layer installs what shows it (AfxSetWaitCursorHandler).
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Routes a command (nCode CN_COMMAND or a control notification code) or a
    // command-UI update (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI*) through this
    // target's tables. TRUE when a handler took it. With pHandlerInfo set,
    // nothing is called: the handler found is written there.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // WM_COMMAND as a window receives it: wParam = MAKEWPARAM(id, code),
    // lParam = the control's window (0 for menus, accelerators and buttons of
    // bars). A command whose update handler disables it is not executed
    // (answered TRUE, as handled). The window layer adds reflection to controls.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // WM_NOTIFY as a window receives it: lParam is the NMHDR*. Routed through
    // OnCmdMsg with the code MAKELONG(code, WM_NOTIFY) and an AFX_NOTIFY extra;
    // *pResult is what the handler wrote (0 unless it wrote one).
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // A window message through the tables: WM_COMMAND goes to OnCommand,
    // WM_NOTIFY to OnNotify, other messages to the first matching entry along
    // the chain. FALSE when no
    // entry takes it (the window layer then calls the default procedure).
    // SendMessage reaches this at once.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // The first entry along the chain of tables (most derived first), or NULL.
    const AFX_MSGMAP_ENTRY* FindMessageEntry(UINT nMsg, UINT nCode, UINT nID) const;

protected:
    // Calls the handler of one window-message entry. The window layer
    // overrides it for its own signatures and calls the base for the rest.
    virtual BOOL OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam,
                                    LPARAM lParam, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()
};

// Calls one command entry's handler as OnCmdMsg does (exposed for targets
// that route to others, such as frames).
FW_CORE_API BOOL AfxDispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, const AFX_MSGMAP_ENTRY* pEntry,
                                   void* pExtra);

// ---------------------------------------------------------------------------
// CCmdUI: the state of one user-interface item during an update.
//
// The window layer derives the kinds that change a menu item, a toolbar
// button or a status-bar pane. This base changes nothing on screen: it keeps
// what the update handler asked for (m_bEnabled, m_nCheck, m_bRadio,
// m_strText and the ...Changed flags), which is what routing and tests need.

class FW_CORE_API CCmdUI {
public:
    CCmdUI();
    virtual ~CCmdUI();

    UINT m_nID;                 // the command id of the item
    UINT m_nIndex;              // index of a menu item or bar button
    CMenu* m_pMenu;             // the menu, when the item is a menu item
    CMenu* m_pSubMenu;          // the submenu, when the item opens one
    CWnd* m_pOther;             // the bar or control, when the item is not a menu item
    CMenu* m_pParentMenu;
    UINT m_nIndexMax;
    BOOL m_bEnableChanged;      // an update handler called Enable
    BOOL m_bContinueRouting;    // the handler asked to go on to the next target

    // What the handlers asked for (the layer's own record).
    BOOL m_bEnabled;
    int m_nCheck;               // 0 clear, 1 checked, 2 indeterminate
    BOOL m_bRadio;
    BOOL m_bCheckChanged;
    CString m_strText;
    BOOL m_bTextChanged;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(const char* lpszText);
    void ContinueRouting();

    // Asks pTarget's update handler for this item. When no handler enabled or
    // disabled it and bDisableIfNoHndler is set, the item is enabled exactly
    // when pTarget has a command handler for the id. Id 0 (separators) is
    // left alone.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// What BeginWaitCursor (1), EndWaitCursor (-1) and RestoreWaitCursor (0)
// call; without a handler they do nothing (no window system).
typedef void (*AFX_WAITCURSOR_HANDLER)(int nCode);
FW_CORE_API void AfxSetWaitCursorHandler(AFX_WAITCURSOR_HANDLER pfn);
