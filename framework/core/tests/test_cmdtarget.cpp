// Command routing: tables chained to the base class's, commands, ranges,
// update handlers, messages.
#include "fw_cmdtarget.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The maps and the probes depend on these values: 42517 and 42528, just outside the range, must
// stay unmapped. ID_NO_HANDLER must stay out of the CBaseTarget and CDerivedTarget maps, while
// CSecondBaseTarget claims it.
enum : UINT {
    ID_BASE_ONLY = 42500,
    ID_OVERRIDDEN = 42501,
    ID_DERIVED_ONLY = 42502,
    ID_RANGE_FIRST = 42518,
    ID_RANGE_LAST = 42527,
    ID_DISABLED = 42600,
    ID_NO_HANDLER = 42601,
    ID_EX_DECLINES = 42602,
    ID_CONTINUES = 42603,
    // 66003 is 0x101D3, and its low 16 bits are 0x1D3, which is 467.
    ID_REPORT = 467,  // 66003 cut to 16 bits
    EN_CHANGE_CODE = 0x0300,
    IDC_EDIT = 1001,
};

// The next number, WM_USER + 501, has to stay without an entry, because a test sends it as the
// unhandled message.
const UINT WM_QV_COMMANDFILE = WM_USER + 500;

class CBaseTarget : public CCmdTarget {
public:
    // Shared by the handlers of this class and of the classes derived from it, so one vector shows
    // both which handler ran and in what order.
    std::vector<std::string> log;

    void OnBaseOnly() { log.push_back("base:only"); }
    void OnOverridden() { log.push_back("base:overridden"); }
    // Touches the check state alone, so the enabled state of the item is left to the rest of the
    // update.
    void OnUpdateBaseOnly(CCmdUI* pCmdUI) { pCmdUI->SetCheck(1); }
    // The return value comes back to the sender through OnWndMsg's result pointer. 77 differs from
    // the 0 the tests start with, so a result that was not passed on would show.
    LRESULT OnCommandFile(WPARAM wParam, LPARAM lParam)
    {
        log.push_back("file:" + std::to_string(wParam) + ":" + std::to_string(lParam));
        return 77;
    }

    DECLARE_MESSAGE_MAP()
};

// The second argument names the class whose table is searched when this one has no match;
// CDerivedTarget's map continues here in the same way.
BEGIN_MESSAGE_MAP(CBaseTarget, CCmdTarget)
    ON_COMMAND(ID_BASE_ONLY, &CBaseTarget::OnBaseOnly)
    ON_COMMAND(ID_OVERRIDDEN, &CBaseTarget::OnOverridden)
    ON_UPDATE_COMMAND_UI(ID_BASE_ONLY, &CBaseTarget::OnUpdateBaseOnly)
    ON_MESSAGE(WM_QV_COMMANDFILE, &CBaseTarget::OnCommandFile)
END_MESSAGE_MAP()

class CDerivedTarget : public CBaseTarget {
public:
    // Read afresh by OnUpdateDisabled at each update, so a test can switch ID_DISABLED on between
    // two messages.
    BOOL m_bDisabledEnabled = FALSE;

    // Not virtual: it merely hides the base's function. Which of the two runs is decided by the
    // map entry found first, not by C++ overriding.
    void OnOverridden() { log.push_back("derived:overridden"); }
    void OnDerivedOnly() { log.push_back("derived:only"); }
    void OnToolbar(UINT nID) { log.push_back("toolbar:" + std::to_string(nID)); }
    // Parity makes the outcome depend on the id received: 42518 is enabled and 42519 disabled, and
    // the text is the id in decimal.
    void OnUpdateToolbar(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(pCmdUI->m_nID % 2 == 0);
        pCmdUI->SetText(std::to_string(pCmdUI->m_nID).c_str());
    }
    void OnDisabled() { log.push_back("disabled ran"); }
    void OnUpdateDisabled(CCmdUI* pCmdUI) { pCmdUI->Enable(m_bDisabledEnabled); }
    // Logs before answering FALSE, so a test can tell a handler that ran and declined from one
    // that was not found.
    BOOL OnDeclines(UINT nID) { log.push_back("ex:" + std::to_string(nID)); return FALSE; }
    void OnUpdateContinues(CCmdUI* pCmdUI) { pCmdUI->ContinueRouting(); }
    void OnReport() { log.push_back("report"); }
    void OnEditChange() { log.push_back("edit changed"); }

    DECLARE_MESSAGE_MAP()
};

// The gaps matter as much as the entries. ID_DERIVED_ONLY has no update handler and ID_CONTINUES
// has no command handler, and tests rely on both. The report entry uses the full 66003 on purpose,
// so that the cut to 467 happens in the table.
BEGIN_MESSAGE_MAP(CDerivedTarget, CBaseTarget)
    ON_COMMAND(ID_OVERRIDDEN, &ThisClass::OnOverridden)
    ON_COMMAND(ID_DERIVED_ONLY, &CDerivedTarget::OnDerivedOnly)
    ON_COMMAND_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CDerivedTarget::OnToolbar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RANGE_FIRST, ID_RANGE_LAST, &CDerivedTarget::OnUpdateToolbar)
    ON_COMMAND(ID_DISABLED, &CDerivedTarget::OnDisabled)
    ON_UPDATE_COMMAND_UI(ID_DISABLED, &CDerivedTarget::OnUpdateDisabled)
    ON_COMMAND_EX(ID_EX_DECLINES, &CDerivedTarget::OnDeclines)
    ON_UPDATE_COMMAND_UI(ID_CONTINUES, &CDerivedTarget::OnUpdateContinues)
    ON_COMMAND(66003, &CDerivedTarget::OnReport)
    ON_CONTROL(EN_CHANGE_CODE, IDC_EDIT, &CDerivedTarget::OnEditChange)
END_MESSAGE_MAP()

// A class whose CCmdTarget part is not at the start of the object (another
// polymorphic base comes first), as with documents that add a second base:
// the stored handler must still reach the right object.
class COtherBase {
public:
    virtual ~COtherBase() = default;
    // Known values that a handler called with an unadjusted object pointer could overwrite; the
    // test looks at the last one afterwards.
    int m_nPadding[7] = {1, 2, 3, 4, 5, 6, 7};
};

// The order of the bases is the point: with COtherBase first, converting to CCmdTarget* moves the
// address, and calling a handler has to move it back.
class CSecondBaseTarget : public COtherBase, public CDerivedTarget {
public:
    int m_nHits = 0;
    // Writes a member of this class and one inherited from CBaseTarget, so both parts of the
    // object must be reached correctly.
    void OnHit() { m_nHits++; log.push_back("second base hit"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSecondBaseTarget, CDerivedTarget)
    ON_COMMAND(ID_NO_HANDLER, &CSecondBaseTarget::OnHit)
END_MESSAGE_MAP()

std::vector<std::string> Command(CCmdTarget& t, UINT nID)
{
    // An unchecked downcast: the target passed in must really be a CBaseTarget or derived from it.
    // CWindowLike and CPageLike derive straight from CCmdTarget and must not be given to this
    // helper.
    auto& log = static_cast<CBaseTarget&>(t).log;
    // Cleared first so that the returned copy holds just what this one command logged; entries
    // from earlier calls are lost.
    log.clear();
    // The null last argument asks for the handler to be run rather than looked up. The answer is
    // dropped here, so an empty log stands for "no handler ran".
    t.OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    return log;
}

}  // namespace

TEST(CmdTarget, IsARuntimeClassOfItsOwn)
{
    CDerivedTarget t;
    EXPECT_TRUE(t.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_TRUE(t.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_STREQ(RUNTIME_CLASS(CCmdTarget)->m_lpszClassName, "CCmdTarget");
}

TEST(CmdTarget, ADerivedTableInheritsAndHidesTheBaseTable)
{
    struct Case {
        UINT nID;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {ID_BASE_ONLY, {"base:only"}},            // inherited through the chain
        {ID_OVERRIDDEN, {"derived:overridden"}},  // the derived entry hides the base's
        {ID_DERIVED_ONLY, {"derived:only"}},
        {ID_NO_HANDLER, {}},
    };
    CDerivedTarget derived;
    // The id is streamed so that a failing row can be recognised.
    for (const Case& c : cases) EXPECT_EQ(Command(derived, c.nID), c.expected) << c.nID;

    CBaseTarget base;
    // The chain leads from derived to base and not back, so a plain CBaseTarget sees neither the
    // hiding entry nor the added one.
    EXPECT_EQ(Command(base, ID_OVERRIDDEN), std::vector<std::string>{"base:overridden"});
    EXPECT_EQ(Command(base, ID_DERIVED_ONLY), std::vector<std::string>{});
}

TEST(CmdTarget, OnCmdMsgAnswersWhetherAHandlerTookTheCommand)
{
    CDerivedTarget t;
    EXPECT_TRUE(t.OnCmdMsg(ID_BASE_ONLY, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(t.OnCmdMsg(ID_NO_HANDLER, CN_COMMAND, nullptr, nullptr));
    // an ON_COMMAND_EX handler that answers FALSE leaves the command unhandled
    EXPECT_FALSE(t.OnCmdMsg(ID_EX_DECLINES, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(t.log.back(), "ex:" + std::to_string(ID_EX_DECLINES));
}

TEST(CmdTarget, ARangeHandlerReceivesTheIdAndOnlyIdsInsideTheRange)
{
    CDerivedTarget t;
    // The casts give the three list elements one type; an enumerator beside the UINT sum would
    // leave the list's type undeducible. The ids are 42518, 42522 and 42527, so both ends count as
    // inside.
    for (UINT nID : {(UINT)ID_RANGE_FIRST, (UINT)ID_RANGE_FIRST + 4, (UINT)ID_RANGE_LAST})
        EXPECT_EQ(Command(t, nID), std::vector<std::string>{"toolbar:" + std::to_string(nID)});
    EXPECT_EQ(Command(t, ID_RANGE_FIRST - 1), std::vector<std::string>{});
    EXPECT_EQ(Command(t, ID_RANGE_LAST + 1), std::vector<std::string>{});
}

TEST(CmdTarget, HandlerInfoFindsTheHandlerWithoutCallingIt)
{
    CDerivedTarget t;
    // Passing this structure as the last argument turns the call into a lookup: it is filled in
    // and the handler is not run.
    AFX_CMDHANDLERINFO info = {nullptr, nullptr, nullptr};
    EXPECT_TRUE(t.OnCmdMsg(ID_DERIVED_ONLY, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &t);
    // The table stores handlers as AFX_PMSG, so the member pointer is converted to that type
    // before comparing.
    EXPECT_EQ(info.pmf, static_cast<AFX_PMSG>(&CDerivedTarget::OnDerivedOnly));
    // ASSERT rather than EXPECT, because the next line dereferences the entry.
    ASSERT_NE(info.pEntry, nullptr);
    EXPECT_EQ(info.pEntry->nID, ID_DERIVED_ONLY);
    EXPECT_TRUE(t.log.empty());
}

TEST(CmdTarget, IdsAreSixteenBitsAsInWmCommand)
{
    CDerivedTarget t;
    // The table cuts 66003 to 467, as the framework does; WM_COMMAND cuts the
    // button's 66003 the same way, so the two meet.
    EXPECT_EQ(Command(t, ID_REPORT), std::vector<std::string>{"report"});
    t.log.clear();
    LRESULT lResult = -1;
    // The masked id is 467 with a zero high word, and a zero lParam means no control sent it, so
    // it is routed as a command.
    EXPECT_TRUE(t.OnWndMsg(WM_COMMAND, (WPARAM)66003u & 0xFFFF, 0, &lResult));
    EXPECT_EQ(t.log, std::vector<std::string>{"report"});
    // a full 32-bit id passed straight to OnCmdMsg is not the table's id
    EXPECT_EQ(Command(t, 66003), std::vector<std::string>{});
}

TEST(CmdUI, UpdateHandlersSetEnableCheckAndText)
{
    CDerivedTarget t;
    CCmdUI even;
    even.m_nID = ID_RANGE_FIRST;  // 42518, even
    EXPECT_TRUE(even.DoUpdate(&t, TRUE));
    EXPECT_TRUE(even.m_bEnableChanged);
    EXPECT_TRUE(even.m_bEnabled);
    EXPECT_TRUE(even.m_bTextChanged);
    EXPECT_EQ(even.m_strText, "42518");

    CCmdUI odd;
    // 42519 is odd, so the range's update handler disables it.
    odd.m_nID = ID_RANGE_FIRST + 1;
    odd.DoUpdate(&t, TRUE);
    EXPECT_FALSE(odd.m_bEnabled);

    CCmdUI check;
    check.m_nID = ID_BASE_ONLY;  // base's update handler checks it
    check.DoUpdate(&t, TRUE);
    EXPECT_EQ(check.m_nCheck, 1);
    EXPECT_TRUE(check.m_bCheckChanged);
    EXPECT_FALSE(check.m_bRadio);
}

TEST(CmdUI, WithoutAnUpdateHandlerTheItemIsEnabledExactlyWhenACommandHandlerExists)
{
    struct Case {
        UINT nID;
        BOOL bDisableIfNoHandler;
        BOOL bEnabled;
    };
    // The last row has a command handler as well as an update handler, and the update handler's
    // decision wins over the mere presence of the command.
    const Case cases[] = {
        {ID_DERIVED_ONLY, TRUE, TRUE},   // command handler, no update handler
        {ID_NO_HANDLER, TRUE, FALSE},    // nothing at all
        {ID_NO_HANDLER, FALSE, TRUE},    // nothing, but not asked to disable
        {ID_DISABLED, TRUE, FALSE},      // its update handler disables it
    };
    CDerivedTarget t;
    for (const Case& c : cases) {
        // A new object for each row, since the enabled state left by one update would otherwise
        // carry into the next.
        CCmdUI ui;
        ui.m_nID = c.nID;
        ui.DoUpdate(&t, c.bDisableIfNoHandler);
        EXPECT_EQ(ui.m_bEnabled, c.bEnabled) << c.nID;
    }
    EXPECT_TRUE(t.log.empty());  // updating runs no command
}

TEST(CmdUI, ContinueRoutingMakesTheUpdateUnhandled)
{
    CDerivedTarget t;
    CCmdUI ui;
    ui.m_nID = ID_CONTINUES;
    // The CCmdUI travels as the third argument, which is null for plain commands.
    EXPECT_FALSE(t.OnCmdMsg(ID_CONTINUES, (int)CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.m_bContinueRouting);  // reset for the next target
    // The contrast: the same target, with a handler that does not ask for routing to continue,
    // answers TRUE.
    CCmdUI other;
    other.m_nID = ID_BASE_ONLY;
    EXPECT_TRUE(t.OnCmdMsg(ID_BASE_ONLY, (int)CN_UPDATE_COMMAND_UI, &other, nullptr));
}

TEST(CmdUI, SeparatorsAreLeftAlone)
{
    CDerivedTarget t;
    CCmdUI ui;
    // Id 0 marks a separator. DoUpdate reports it as done and leaves it enabled, even though TRUE
    // asks for items without a handler to be disabled.
    ui.m_nID = 0;
    EXPECT_TRUE(ui.DoUpdate(&t, TRUE));
    EXPECT_FALSE(ui.m_bEnableChanged);
    EXPECT_TRUE(ui.m_bEnabled);
}

TEST(CmdUI, SetRadioChecksAsARadioItem)
{
    // No target is involved: the setters record their state in the object itself.
    CCmdUI ui;
    ui.SetRadio(TRUE);
    EXPECT_EQ(ui.m_nCheck, 1);
    EXPECT_TRUE(ui.m_bRadio);
    ui.SetRadio(FALSE);
    EXPECT_EQ(ui.m_nCheck, 0);
}

TEST(CmdTarget, WmCommandDoesNotRunACommandThatItsUpdateHandlerDisables)
{
    CDerivedTarget t;
    LRESULT lResult = 0;
    // disabled: answered as handled, the handler does not run
    EXPECT_TRUE(t.OnWndMsg(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 0), 0, &lResult));
    EXPECT_TRUE(t.log.empty());
    // The update handler is asked again for the second message, so flipping the flag is enough to
    // let the same command through.
    t.m_bDisabledEnabled = TRUE;
    EXPECT_TRUE(t.OnWndMsg(WM_COMMAND, MAKEWPARAM(ID_DISABLED, 0), 0, &lResult));
    EXPECT_EQ(t.log, std::vector<std::string>{"disabled ran"});
    // an accelerator (code 1) is a command too
    t.log.clear();
    EXPECT_TRUE(t.OnWndMsg(WM_COMMAND, MAKEWPARAM(ID_DERIVED_ONLY, 1), 0, &lResult));
    EXPECT_EQ(t.log, std::vector<std::string>{"derived:only"});
    // id 0 is never a command
    EXPECT_FALSE(t.OnWndMsg(WM_COMMAND, 0, 0, &lResult));
}

TEST(CmdTarget, AControlNotificationReachesItsOnControlEntry)
{
    CDerivedTarget t;
    LRESULT lResult = 0;
    // Non-zero is what marks the message as a control notification instead of a menu or
    // accelerator command. No window needs to exist behind the value here.
    const LPARAM hControl = 0x1234;  // the control's window
    // The low word carries the control id 1001 and the high word the code 0x0300; both must match
    // the ON_CONTROL entry.
    EXPECT_TRUE(t.OnWndMsg(WM_COMMAND, MAKEWPARAM(IDC_EDIT, EN_CHANGE_CODE), hControl, &lResult));
    EXPECT_EQ(t.log, std::vector<std::string>{"edit changed"});
    // the same control with another notification is not handled
    t.log.clear();
    EXPECT_FALSE(t.OnWndMsg(WM_COMMAND, MAKEWPARAM(IDC_EDIT, 0x0100), hControl, &lResult));
    EXPECT_TRUE(t.log.empty());
}

TEST(CmdTarget, OnMessagePassesBothParametersAndTheResult)
{
    CDerivedTarget t;
    LRESULT lResult = 0;
    // The negative lParam shows that its sign survives the trip to the handler.
    EXPECT_TRUE(t.OnWndMsg(WM_QV_COMMANDFILE, 5, -9, &lResult));
    EXPECT_EQ(lResult, 77);
    EXPECT_EQ(t.log, std::vector<std::string>{"file:5:-9"});
    EXPECT_FALSE(t.OnWndMsg(WM_USER + 501, 0, 0, &lResult));
}

TEST(CmdTarget, HandlersReachTheRightObjectWhenCCmdTargetIsNotTheFirstBase)
{
    CSecondBaseTarget t;
    // A precondition: if the two addresses were equal, the rest of the test would pass without
    // proving anything.
    ASSERT_NE((void*)static_cast<CCmdTarget*>(&t), (void*)&t);
    CCmdTarget* pTarget = &t;
    // The three calls find their entries in three different tables of the chain: this class's own,
    // then CDerivedTarget's, then CBaseTarget's. The pointer adjustment must hold for each.
    EXPECT_TRUE(pTarget->OnCmdMsg(ID_NO_HANDLER, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(t.m_nHits, 1);
    EXPECT_TRUE(pTarget->OnCmdMsg(ID_RANGE_FIRST + 2, CN_COMMAND, nullptr, nullptr));
    EXPECT_EQ(t.log.back(), "toolbar:" + std::to_string(ID_RANGE_FIRST + 2));
    LRESULT lResult = 0;
    EXPECT_TRUE(pTarget->OnWndMsg(WM_QV_COMMANDFILE, 1, 2, &lResult));
    EXPECT_EQ(lResult, 77);
    EXPECT_EQ(t.m_nPadding[6], 7);
}

// The window layer adds signatures of its own: an entry with a signature from
// AfxSig_window_first on, dispatched by its override of OnDispatchMsgEntry.
namespace {

const UINT WM_SIZE_FOR_TEST = 0x0005;
enum : UINT { AfxSig_test_vwii = AfxSig_window_first + 1 };
// Must match OnSize's parameters exactly, because the stored pointer is cast back to this type
// before the call, and calling through a different type is undefined.
typedef void (CCmdTarget::*AFX_PMSG_TEST_VWII)(UINT, int, int);

class CWindowLike : public CCmdTarget {
public:
    int m_cx = 0, m_cy = 0;
    // Starts at 99 so that a delivered type of 0 can be told from a handler that did not run.
    UINT m_nType = 99;
    void OnSize(UINT nType, int cx, int cy) { m_nType = nType; m_cx = cx; m_cy = cy; }

protected:
    // Takes the one signature this class knows and hands the others to the base, which must stay
    // so for ordinary command and message entries to keep working. The coordinates are unpacked
    // from lParam, x from the low word and y from the high word.
    BOOL OnDispatchMsgEntry(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT* pResult) override
    {
        if (pEntry->nSig == AfxSig_test_vwii) {
            (this->*AfxPmsgAs<AFX_PMSG_TEST_VWII>(pEntry->pfn))((UINT)wParam, GET_X_LPARAM(lParam),
                                                                GET_Y_LPARAM(lParam));
            // Callers may pass no result pointer.
            if (pResult) *pResult = 0;
            return TRUE;
        }
        return CCmdTarget::OnDispatchMsgEntry(pEntry, message, wParam, lParam, pResult);
    }
    DECLARE_MESSAGE_MAP()
};

// The row is written out by hand to give it the test's own signature. Its fields are message,
// code, first id, last id, signature and handler; code and ids are 0 for a plain window message.
BEGIN_MESSAGE_MAP(CWindowLike, CCmdTarget)
    {WM_SIZE_FOR_TEST, 0, 0, 0, AfxSig_test_vwii, AFX_PMSG_CAST(AFX_PMSG_TEST_VWII, &CWindowLike::OnSize)},
END_MESSAGE_MAP()

}  // namespace

TEST(CmdTarget, TheWindowLayerCanAddEntriesWithSignaturesOfItsOwn)
{
    CWindowLike w;
    // Starts at -1 so that the 0 written by the dispatch override can be seen.
    LRESULT lResult = -1;
    EXPECT_TRUE(w.OnWndMsg(WM_SIZE_FOR_TEST, 0, MAKELPARAM(640, 480), &lResult));
    EXPECT_EQ(w.m_nType, 0u);
    EXPECT_EQ(w.m_cx, 640);
    EXPECT_EQ(w.m_cy, 480);
    EXPECT_EQ(lResult, 0);
}

TEST(CmdTarget, AfxFindMessageEntryMatchesMessageCodeAndIdRange)
{
    // Handlers may be null because the rows are searched and not dispatched. Id 15 lies within
    // both of the first two rows, so the code has to tell them apart. The AfxSig_end row closes
    // the table and ends the search for ids such as 21.
    static const AFX_MSGMAP_ENTRY entries[] = {
        {WM_COMMAND, CN_COMMAND, 10, 20, AfxSigCmd_RANGE, nullptr},
        {WM_COMMAND, CN_UPDATE_COMMAND_UI, 15, 15, AfxSigCmdUI, nullptr},
        {WM_USER, 0, 0, 0, AfxSig_lwl, nullptr},
        {0, 0, 0, 0, AfxSig_end, nullptr},
    };
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_COMMAND, CN_COMMAND, 10), &entries[0]);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_COMMAND, CN_COMMAND, 20), &entries[0]);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_COMMAND, CN_COMMAND, 21), nullptr);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_COMMAND, CN_UPDATE_COMMAND_UI, 15), &entries[1]);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_COMMAND, CN_UPDATE_COMMAND_UI, 16), nullptr);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_USER, 0, 0), &entries[2]);
    EXPECT_EQ(AfxFindMessageEntry(entries, WM_USER + 1, 0, 0), nullptr);
}

// WM_NOTIFY: the spin buttons' UDN_DELTAPOS and the like.
namespace {

const int UDN_DELTAPOS_CODE = -722;  // UDN_FIRST (-721) - 1
const int NM_CLICK_CODE = -2;
// The map splits the list ids in two: 1020 to 1024 go to OnListClick and 1025 to 1029 to
// OnListClickEx.
enum : UINT { IDC_SPIN = 1010, IDC_LIST_FIRST = 1020, IDC_LIST_LAST = 1029 };

// The header must stay the first member, since OnDeltaPos casts the NMHDR pointer back to the
// whole structure.
struct NMUPDOWN_FOR_TEST {
    NMHDR hdr;
    int iPos;
    int iDelta;
};

class CPageLike : public CCmdTarget {
public:
    int m_nDelta = 0;
    std::vector<std::string> log;
    void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult)
    {
        // Valid because the map sends just UDN_DELTAPOS_CODE from IDC_SPIN here; another
        // notification would not have iDelta behind its header. Adding rather than assigning would
        // make a second call visible.
        m_nDelta += reinterpret_cast<NMUPDOWN_FOR_TEST*>(pNMHDR)->iDelta;
        *pResult = 1;  // refuse the change, as a page may
    }
    void OnListClick(UINT nID, NMHDR*, LRESULT*) { log.push_back("click:" + std::to_string(nID)); }
    // FALSE leaves the notification unhandled even though the handler ran, whereas the void
    // OnListClick counts as having handled it.
    BOOL OnListClickEx(UINT nID, NMHDR*, LRESULT*) { log.push_back("ex:" + std::to_string(nID)); return FALSE; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPageLike, CCmdTarget)
    ON_NOTIFY(UDN_DELTAPOS_CODE, IDC_SPIN, &CPageLike::OnDeltaPos)
    ON_NOTIFY_RANGE(NM_CLICK_CODE, IDC_LIST_FIRST, IDC_LIST_FIRST + 4, &CPageLike::OnListClick)
    ON_NOTIFY_EX_RANGE(NM_CLICK_CODE, IDC_LIST_FIRST + 5, IDC_LIST_LAST, &CPageLike::OnListClickEx)
END_MESSAGE_MAP()

}  // namespace

TEST(CmdTarget, NotificationsReachTheirEntriesByCodeAndControl)
{
    CPageLike page;
    // The code field is unsigned, so the negative code is cast; the position is 5 and the
    // requested change -1.
    NMUPDOWN_FOR_TEST ud = {{nullptr, IDC_SPIN, (UINT)UDN_DELTAPOS_CODE}, 5, -1};
    LRESULT lResult = 0;
    EXPECT_TRUE(page.OnWndMsg(WM_NOTIFY, IDC_SPIN, reinterpret_cast<LPARAM>(&ud), &lResult));
    EXPECT_EQ(page.m_nDelta, -1);
    EXPECT_EQ(lResult, 1);

    // a range handler learns the control; an EX handler may decline
    NMHDR click = {nullptr, IDC_LIST_FIRST + 2, (UINT)NM_CLICK_CODE};
    EXPECT_TRUE(page.OnWndMsg(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click), &lResult));
    // OnListClick does not write a result and the previous notification left 1, so this 0 shows
    // that the result is reset for each handled notification.
    EXPECT_EQ(lResult, 0);
    // 1029 falls in the second range, so the same structure now reaches the declining handler.
    click.idFrom = IDC_LIST_LAST;
    EXPECT_FALSE(page.OnWndMsg(WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click), &lResult));
    EXPECT_EQ(page.log, (std::vector<std::string>{"click:" + std::to_string(IDC_LIST_FIRST + 2),
                                                  "ex:" + std::to_string(IDC_LIST_LAST)}));

    // another code from the same control finds nothing
    NMHDR other = {nullptr, IDC_SPIN, (UINT)NM_CLICK_CODE};
    EXPECT_FALSE(page.OnWndMsg(WM_NOTIFY, IDC_SPIN, reinterpret_cast<LPARAM>(&other), &lResult));
}
