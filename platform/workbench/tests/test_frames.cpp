// The main frame and the document windows as the host makes them: the frame
// from its resources, platform documents in child frames, the menu bar and
// the bars following the active document, and closing that frees every
// document once. Runs under the offscreen platform.
#include <gtest/gtest.h>

#include <string>

#include "fw_ui.h"
#include "bcgcb.h"

#include "QVChildFrame.h"
#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVView.h"

#include "test_frame_host.h"

namespace
{
// A platform document that counts its destructions.
class CCountedDoc : public CQVDoc
{
    DECLARE_DYNCREATE(CCountedDoc)

public:
    ~CCountedDoc() override { ++s_nDestroyed; }
    // Static, so the count can still be read after the documents and the host are gone. A test
    // that uses it must set it to 0 first.
    static int s_nDestroyed;
};
IMPLEMENT_DYNCREATE(CCountedDoc, CQVDoc)
int CCountedDoc::s_nDestroyed = 0;

using barstest::FrameHost;

// A document whose menu has one new top-level menu and one whose text the
// frame's menu bar already shows.
class CMenuDoc : public CQVDoc
{
public:
    // Builds two popups with one command each. 附加 is new to the bar, while 文件 repeats a caption
    // already there, so a merge has one entry to add and one to leave out.
    CMenuDoc()
    {
        m_menu.CreateMenu();
        for (const char* text : {"附加(&X)", "文件(&F)"})
        {
            HMENU hPopup = ::CreatePopupMenu();
            CMenu::FromHandle(hPopup)->AppendMenu(MF_STRING, 42550, "直线");
            m_menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), text);
        }
    }
    // Destroying the menu also destroys the popups attached to it with MF_POPUP, so their handles
    // are not kept.
    ~CMenuDoc() override { m_menu.DestroyMenu(); }
    CMenu* GetMenu() override { return &m_menu; }

private:
    CMenu m_menu;
};

// The same as a document class the template makes.
class CMenuDocMade : public CMenuDoc
{
    DECLARE_DYNCREATE(CMenuDocMade)
};
// The runtime base is CQVDoc because CMenuDoc declares no runtime class of its own; the C++ base
// is still CMenuDoc.
IMPLEMENT_DYNCREATE(CMenuDocMade, CQVDoc)

std::vector<CString> Buttons(CBCGMenuBar* pBar)
{
    // Captions from left to right, so that a comparison checks position as well as presence.
    std::vector<CString> texts;
    for (int i = 0; i < pBar->GetCount(); ++i)
        texts.push_back(pBar->GetButtonText(i));
    return texts;
}

// Asks pTarget's update handler for the state of a command, as an opening menu would. Only a check
// state of exactly 1 counts as checked; the enabled state is handed out if pbEnabled is given.
BOOL Checked(CCmdTarget* pTarget, UINT nID, BOOL* pbEnabled = nullptr)
{
    CCmdUI ui;
    ui.m_nID = nID;
    ui.DoUpdate(pTarget, TRUE);
    if (pbEnabled)
        *pbEnabled = ui.m_bEnabled;
    return ui.m_nCheck == 1;
}
} // namespace

TEST(Frames, LoadQVFrameGivesTheFrameMenuTitleAndIcon)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    EXPECT_EQ(host.Frame()->GetTitle(), "璟峦软件");
    const std::vector<CString> expected = {"文件(&F)", "查看(&V)", "工具(&T)", "帮助(&H)"};
    EXPECT_EQ(Buttons(host.Frame()->GetMenuBar()), expected);

    // Only the icon is asked for; the other outputs are passed as null.
    HICON hIcon = nullptr;
    GetModuleInfo(nullptr, nullptr, nullptr, &hIcon);
    ASSERT_NE(hIcon, nullptr);
    EXPECT_EQ(AfxGetIconSize(hIcon), CSize(32, 32));
}

TEST(Frames, ANewDocumentIsActiveWithItsMenuAndItsOwnCommandWindow)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(g_GetActiveDocument(), pDoc);
    ASSERT_NE(pDoc->GetCommandView(), nullptr);
    EXPECT_EQ(pDoc->GetCommandView()->GetDocument(), pDoc);
    EXPECT_EQ(pDoc->GetCommandView()->GetCommandItemCount(), 32);
    // Menu 237 replaces the frame's: its nine menus.
    EXPECT_EQ(host.Frame()->GetMenuBar()->GetCount(), 9);
    // The search gives an index, or a negative number when no button has the text, so 0 or more
    // means found.
    EXPECT_GE(host.Frame()->GetMenuBar()->FwFindButtonByText("施工步(&G)"), 0);
}

TEST(Frames, MenuMergeInsertsBeforeTheLastTwoOnceAndRemovesOnlyWhatItInserted)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CBCGMenuBar* pBar = host.Frame()->GetMenuBar();
    const std::vector<CString> before = Buttons(pBar);
    const int n = static_cast<int>(before.size());
    // The merge position counts back two from the end, so a shorter bar would give an invalid
    // iterator below.
    ASSERT_GE(n, 2);

    // This document belongs to no frame window. CustomizeMenuBar is called on it directly, which
    // keeps the merge apart from window activation.
    CMenuDoc doc;
    // The first pass works on the frame's own four menus, the second on the bar as it stands with
    // a maximised document window.
    for (int bMaximised = 0; bMaximised < 2; ++bMaximised)
    {
        SCOPED_TRACE(bMaximised);
        CQVDoc* pChildDoc = nullptr;
        if (bMaximised)
        {
            pChildDoc = host.NewDoc();
            ASSERT_NE(pChildDoc, nullptr);
            host.ChildOf(pChildDoc)->MDIMaximize();
        }
        // Taken again in each pass, because opening and maximising a document changes the bar.
        const std::vector<CString> shown = Buttons(pBar);
        const int m = static_cast<int>(shown.size());
        EXPECT_TRUE(doc.CustomizeMenuBar(TRUE, pBar));
        EXPECT_TRUE(doc.CustomizeMenuBar(TRUE, pBar)); // a second activation adds nothing
        std::vector<CString> merged = shown;
        // With the four frame menus m is 4, so 附加 goes to index 2: 文件, 查看, 附加, 工具, 帮助. The
        // document's 文件 must not show up a second time.
        merged.insert(merged.begin() + (m - 2), CString("附加(&X)"));
        EXPECT_EQ(Buttons(pBar), merged);
        // The frame's own 文件 menu stays when the document goes.
        EXPECT_TRUE(doc.CustomizeMenuBar(FALSE, pBar));
        EXPECT_EQ(Buttons(pBar), shown);
    }
}

TEST(Frames, BarTogglesFollowTheBarsAndAHiddenPropertyBarComesBack)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVMainFrame* pFrame = host.Frame();
    CQVDoc* pA = host.NewDoc();
    CQVDoc* pB = host.NewDoc();
    ASSERT_TRUE(pA && pB);

    for (UINT nID : {42509u, 42510u, 42511u, 42512u, 42513u})
        EXPECT_TRUE(Checked(pFrame, nID)) << nID;
    // The check state is ignored here; only the enabled state matters for these ten commands.
    for (UINT nID = 42518; nID <= 42527; ++nID)
    {
        BOOL bEnabled = TRUE;
        Checked(pFrame, nID, &bEnabled);
        EXPECT_FALSE(bEnabled) << nID; // no user toolbars
    }

    // SendMessage returns after the command has been handled, so the bar and its check can be
    // tested at once.
    pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(42511, 0), 0);
    EXPECT_FALSE(pFrame->GetPropertyBar()->IsVisible());
    EXPECT_FALSE(Checked(pFrame, 42511));
    // pB was opened last and is active, so this is a real switch of documents. The switch is what
    // brings the hidden property bar back.
    pFrame->MDIActivate(host.ChildOf(pA));
    EXPECT_TRUE(pFrame->GetPropertyBar()->IsVisible());
    EXPECT_TRUE(Checked(pFrame, 42511));
    // The layout is saved under the profile group the documents share.
    const std::string profile = host.Profile();
    // The group name is matched exactly as spelled here. The whole profile text is printed if it
    // is not found.
    EXPECT_NE(profile.find("[KWPlatfrom]"), std::string::npos) << profile;
    EXPECT_NE(profile.find("ControlBar"), std::string::npos);
}

TEST(Frames, TwoDocumentsSwapCommandWindowsAndKeepTheirOwnLines)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pA = host.NewDoc();
    // Written while pA is the only document, so a mix-up of command windows after pB opens would
    // show in the lines checked below.
    pA->Prompt(CString("in A"));
    CQVDoc* pB = host.NewDoc();
    pB->Prompt(CString("in B"));
    ASSERT_TRUE(pA->GetCommandView() && pB->GetCommandView());
    EXPECT_NE(pA->GetCommandView(), pB->GetCommandView());
    // Both windows exist side by side, but only the active document's is visible.
    EXPECT_FALSE(pA->GetCommandView()->IsWindowVisible());
    EXPECT_TRUE(pB->GetCommandView()->IsWindowVisible());

    host.Frame()->MDIActivate(host.ChildOf(pA));
    EXPECT_TRUE(pA->GetCommandView()->IsWindowVisible());
    EXPECT_FALSE(pB->GetCommandView()->IsWindowVisible());
    EXPECT_EQ(host.Frame()->GetCmdPane()->GetDocument(), pA);
    // Looks for the text anywhere in a line and goes through all lines, so other lines in the
    // window don't disturb the check.
    auto holds = [](CQVDoc* pDoc, const char* text) {
        const CQVCmdLines& lines = pDoc->GetCommandView()->GetLines();
        for (int i = 0; i < lines.GetLineCount(); ++i)
            if (lines.GetLineText(i).Find(text) >= 0)
                return true;
        return false;
    };
    EXPECT_TRUE(holds(pA, "in A"));
    EXPECT_FALSE(holds(pA, "in B"));
    EXPECT_TRUE(holds(pB, "in B"));
}

TEST(Frames, ClosingTheFrameWithTwoDocumentsFreesEachOnce)
{
    // The counter is shared by the whole test program, so it starts from 0 here.
    CCountedDoc::s_nDestroyed = 0;
    {
        FrameHost host(RUNTIME_CLASS(CCountedDoc));
        ASSERT_NE(host.Frame(), nullptr);
        ASSERT_NE(host.NewDoc(), nullptr);
        ASSERT_NE(host.NewDoc(), nullptr);
        // Closing is handled inside SendMessage, so both documents must be gone when it returns,
        // while the host still exists.
        host.Frame()->SendMessage(WM_CLOSE);
        EXPECT_EQ(CCountedDoc::s_nDestroyed, 2);
        EXPECT_EQ(g_GetActiveDocument(), nullptr);
    }
    // Checked again after the host's destructor: a count above 2 would mean that its cleanup
    // destroyed a document again.
    EXPECT_EQ(CCountedDoc::s_nDestroyed, 2);
}

TEST(Frames, ClosingWithAModifiedDocumentAsksAndCancelKeepsEverything)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    CQVDoc* pDoc = host.NewDoc();
    ASSERT_NE(pDoc, nullptr);
    pDoc->SetModifiedFlag(TRUE);

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    // The answer has to be queued before WM_CLOSE, since the question is asked while SendMessage
    // is still running.
    answerer.AnswerMessageBox(IDCANCEL);
    host.Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(answerer.GetAskedCount(), 1);
    EXPECT_EQ(g_GetMainFrame(), host.Frame());
    EXPECT_EQ(g_GetActiveDocument(), pDoc);
    // Cancel leaves the modified flag set, which is why the second close asks again. The asked
    // count runs on, from 1 to 2.
    EXPECT_TRUE(pDoc->IsModified());

    answerer.AnswerMessageBox(IDNO);
    host.Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(answerer.GetAskedCount(), 2);
    EXPECT_EQ(g_GetMainFrame(), nullptr);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}

TEST(Frames, AResetStandardToolbarLetsTheActiveDocumentCustomiseAgain)
{
    // The host makes this document class itself, so here the menu is merged by activation and not
    // by a direct call.
    FrameHost host(RUNTIME_CLASS(CMenuDocMade));
    ASSERT_NE(host.Frame(), nullptr);
    ASSERT_NE(host.NewDoc(), nullptr);
    CBCGMenuBar* pBar = host.Frame()->GetMenuBar();
    const int nMerged = pBar->FwFindButtonByText("附加(&X)");
    ASSERT_GE(nMerged, 0);
    // Taken off by hand, so that its return can only come from a reset message.
    ASSERT_TRUE(pBar->RemoveButton(nMerged));

    // Another toolbar's reset changes nothing; the standard one's brings the menu back.
    host.Frame()->SendMessage(BCGM_RESETTOOLBAR, 234, 0);
    EXPECT_LT(pBar->FwFindButtonByText("附加(&X)"), 0);
    host.Frame()->SendMessage(BCGM_RESETTOOLBAR, 230, 0);
    EXPECT_GE(pBar->FwFindButtonByText("附加(&X)"), 0);
}

namespace
{
// The ids of the popup menu the answerer is shown, then no choice.
CQVScriptedAnswerer::Step RecordPopup(std::vector<UINT>* pIds, UINT* pResource)
{
    // The step keeps the two pointers and writes through them when the popup is asked for, so the
    // caller's variables must live until then. A request without a menu records no ids, and
    // returning 0 chooses nothing.
    return [pIds, pResource](CQVModalRequest& request) {
        *pResource = request.m_nID;
        const CMenu* pMenu = static_cast<const CMenu*>(request.m_pObject);
        for (UINT i = 0; pMenu && i < pMenu->GetMenuItemCount(); ++i)
            pIds->push_back(pMenu->GetMenuItemID(static_cast<int>(i)));
        return 0;
    };
}
} // namespace

TEST(Frames, TheBarsMenuListsTheBarsWithoutAbsentUserToolbars)
{
    FrameHost host;
    ASSERT_NE(host.Frame(), nullptr);
    // Menu 232 has 19 entries. Without the ten user toolbars, 42518 to 42527, nine remain, and the
    // separator before 42517 stays.
    const std::vector<UINT> expected = {59392, 42511, 42512, 42513, 0, 42509, 42510, 0, 42517};

    // A right click on a bar.
    {
        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        std::vector<UINT> ids;
        UINT nResource = 0;
        answerer.Answer(QVMODAL_POPUPMENU, RecordPopup(&ids, &nResource));
        // The negative x matters in the packed form: -20 becomes 0xFFEC in the low word and must
        // be read back as signed.
        POINT pt = {-20, 30}; // a second screen to the left
        host.Frame()->SendMessage(BCGM_TOOLBARMENU, reinterpret_cast<WPARAM>(&pt), MAKELPARAM(-20, 30));
        EXPECT_EQ(answerer.GetAskedCount(), 1);
        EXPECT_EQ(nResource, 232u);
        EXPECT_EQ(ids, expected);
    }
    // The toolbar list under 查看: its placeholder becomes the same menu.
    {
        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        std::vector<UINT> ids;
        UINT nResource = 0;
        answerer.Answer(QVMODAL_POPUPMENU, RecordPopup(&ids, &nResource));
        // The menu must outlive the Create call below, which is given one of its sub-menus.
        CMenu frameMenu;
        ASSERT_TRUE(frameMenu.LoadMenu(230));
        auto* pPopup = new CBCGPopupMenu; // frees itself
        // The popup is asked for during Create, so ids is already filled when the call returns.
        pPopup->Create(host.Frame(), 0, 0, ::GetSubMenu(frameMenu.GetSafeHmenu(), 1));
        EXPECT_EQ(ids, expected);
    }
    // The popups free themselves once the event loop runs; closing ends it.
    host.Frame()->PostMessage(WM_CLOSE);
    AfxGetApp()->Run();
    EXPECT_EQ(g_GetMainFrame(), nullptr);
}
