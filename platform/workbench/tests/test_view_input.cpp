// Input routing of the drawing view: what the current command receives from
// moves and clicks (grid snap, object snap, the snapped flag), which
// commands a handler installs, the middle button and the cursor.
#include "test_view_fixture.h"

#include "QVAction.h"
#include "QVCmdView.h"
#include "QVPanZoomAction.h"

using namespace viewtest;

namespace
{
// A document whose command window exists before any activation.
class CWindowDoc : public CQVDoc
{
public:
    CWindowDoc() { m_pCommandView = new CQVCmdView; }
    ~CWindowDoc() override
    {
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
};

// A command that records what the view passes it.
class CRecordingAction : public CQVAction
{
public:
    struct Event
    {
        UINT nMsg;
        UINT nFlags;
        QVPoint2<double> p;
    };
    std::vector<Event> events;
    int nInitAnswer = 1;
    int nCursorCalls = 0;

    int Init(CQVView* pView, CQVAction*) override
    {
        m_pView = pView;
        return nInitAnswer;
    }
    void OnMouseMove(UINT f, const QVPoint2<double>& p) override { events.push_back({WM_MOUSEMOVE, f, p}); }
    void OnLButtonDown(UINT f, const QVPoint2<double>& p) override { events.push_back({WM_LBUTTONDOWN, f, p}); }
    void OnLButtonUp(UINT f, const QVPoint2<double>& p) override { events.push_back({WM_LBUTTONUP, f, p}); }
    void OnRButtonDown(UINT f, const QVPoint2<double>& p) override { events.push_back({WM_RBUTTONDOWN, f, p}); }
    int OnSetCursor(CWnd*, UINT, UINT) override
    {
        ++nCursorCalls;
        return 0;
    }
    const Event& Last(UINT nMsg) const
    {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->nMsg == nMsg)
                return *it;
        static const Event none{0, 0, QVPoint2<double>(-999, -999)};
        return none;
    }
};

struct InputScene
{
    std::unique_ptr<CWindowDoc> owner{new CWindowDoc};
    CWindowDoc* doc = owner.get();
    ViewScene scene{400, 400, doc};
    CTestView* view = nullptr;
    CRecordingAction action;

    InputScene()
    {
        doc->OnNewDocument();
        SetWindows(doc, 0, 0, 100, 100); // 4 px per unit
        view = scene.AddView();
        view->ChangeCursor(0);
        view->m_pCurAction = &action;
    }
    ~InputScene() { view->m_pCurAction = view->m_pDefaultAction; }
    void GridSnap(BOOL on)
    {
        tagQVGRIDINFO g = doc->GetGridInfo();
        g.bGridSnap = on;
        doc->SetGridInfo(g);
    }
};
} // namespace

// With grid snap on the command sees the grid point of the move, and a click
// uses that point wherever it lands.
TEST(ViewInput, GridSnapFeedsMovesAndClicks)
{
    InputScene s;
    s.GridSnap(TRUE);
    // device (41, 41): world (10.25, 89.75), snapped to (10, 90)
    s.view->OnMouseMove(0, CPoint(41, 41));
    EXPECT_DOUBLE_EQ(s.action.Last(WM_MOUSEMOVE).p.x, 10.0);
    EXPECT_DOUBLE_EQ(s.action.Last(WM_MOUSEMOVE).p.y, 90.0);
    EXPECT_EQ(s.view->m_ptCursor, CPoint(40, 40));
    s.view->OnLButtonDown(0, CPoint(60, 60));
    EXPECT_DOUBLE_EQ(s.action.Last(WM_LBUTTONDOWN).p.x, 10.0);
    EXPECT_DOUBLE_EQ(s.action.Last(WM_LBUTTONDOWN).p.y, 90.0);
    // the release is never snapped
    s.view->OnLButtonUp(0, CPoint(60, 60));
    EXPECT_DOUBLE_EQ(s.action.Last(WM_LBUTTONUP).p.x, 15.0);
}

// A pending snap gives the click the marked point and the snapped flag; a
// command that does not ask for snap gets the raw click.
TEST(ViewInput, ObjectSnapCommitsOnTheClick)
{
    struct Case
    {
        BOOL bCommandWantsSnap;
        BOOL bDocumentSnapOn;
        bool bSnapped;
    };
    const Case cases[] = {{TRUE, TRUE, true}, {FALSE, TRUE, false}, {TRUE, FALSE, false}};
    for (const Case& c : cases)
    {
        InputScene s;
        s.doc->AddLine(20, 20, 80, 20, RGB(0, 0, 0), 1.0);
        s.view->OnUpdate(NULL, 1, NULL);
        tagQVSNAPINFO snap = s.doc->GetSnapInfo();
        snap.bOSnapOn = c.bDocumentSnapOn;
        s.doc->SetSnapInfo(snap);
        s.action.EnableObjectSnap(c.bCommandWantsSnap);
        // device (84, 316) is world (21, 21): the end point (20, 20) is within 12 px
        s.view->OnMouseMove(0, CPoint(84, 316));
        EXPECT_EQ(s.view->m_bSnapPending != FALSE, c.bSnapped);
        s.view->OnLButtonDown(MK_SHIFT, CPoint(84, 316));
        const auto& click = s.action.Last(WM_LBUTTONDOWN);
        EXPECT_EQ((click.nFlags & QVMK_SNAPPED) != 0, c.bSnapped);
        EXPECT_TRUE(click.nFlags & MK_SHIFT);
        EXPECT_DOUBLE_EQ(click.p.x, c.bSnapped ? 20.0 : 21.0);
        EXPECT_FALSE(s.view->m_bSnapPending);
        EXPECT_FALSE(s.view->m_bSnapSymbolShown);
    }
}

// Snap switched off between the move and the click: the click is not moved.
TEST(ViewInput, SnapSwitchedOffBeforeTheClick)
{
    InputScene s;
    s.doc->AddLine(20, 20, 80, 20, RGB(0, 0, 0), 1.0);
    s.view->OnUpdate(NULL, 1, NULL);
    s.action.EnableObjectSnap(TRUE);
    s.view->OnMouseMove(0, CPoint(84, 316));
    ASSERT_TRUE(s.view->m_bSnapPending);
    tagQVSNAPINFO snap = s.doc->GetSnapInfo();
    snap.bOSnapOn = FALSE;
    s.doc->SetSnapInfo(snap);
    s.view->OnLButtonDown(0, CPoint(84, 316));
    EXPECT_FALSE(s.action.Last(WM_LBUTTONDOWN).nFlags & QVMK_SNAPPED);
    EXPECT_DOUBLE_EQ(s.action.Last(WM_LBUTTONDOWN).p.x, 21.0);
    EXPECT_FALSE(s.view->m_bSnapSymbolShown);
}

// A command whose Init answers 0 has finished already and is never made current.
TEST(ViewInput, OnlyACommandWaitingForInputIsInstalled)
{
    InputScene s;
    CRecordingAction done;
    done.nInitAnswer = 0;
    EXPECT_FALSE(s.view->StartCommand(&done));
    EXPECT_EQ(s.view->m_pCurAction, &s.action);
    CRecordingAction waiting;
    EXPECT_TRUE(s.view->StartCommand(&waiting));
    EXPECT_EQ(s.view->m_pCurAction, &waiting);
}

// The zoom menu commands all repeat as the plain zoom command.
TEST(ViewInput, ZoomHandlersStoreTheZoomCommand)
{
    InputScene s;
    for (UINT id : {42500u, 42501u, 42502u, 42503u, 42504u, 42505u, 42506u, 42531u, 42528u})
    {
        s.view->m_LastCmdMsg = MSG{};
        s.view->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        EXPECT_EQ(LOWORD(s.view->m_LastCmdMsg.wParam), 42528u) << id;
        ASSERT_NE(s.view->m_pCurAction, nullptr);
        EXPECT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVZoomAction))) << id;
    }
}

// Middle button: prompts off while its own pan drags; the release of a
// middle double click (pan not current) repeats nothing.
TEST(ViewInput, MiddleButtonPan)
{
    InputScene s;
    s.view->OnMButtonDown(0, CPoint(100, 100));
    EXPECT_EQ(CQVAction::GetPromptFlag(), 0);
    EXPECT_EQ(s.view->m_pCurAction, CQVView::GetMiddleButtonPan());
    s.view->OnMButtonUp(0, CPoint(120, 100));
    EXPECT_EQ(CQVAction::GetPromptFlag(), 1);

    s.view->m_pCurAction = &s.action;
    CQVAction::SetPromptFlag(0);
    s.view->OnMButtonUp(0, CPoint(120, 100));
    EXPECT_EQ(CQVAction::GetPromptFlag(), 0); // not the pan's release: nothing happens
    EXPECT_TRUE(s.action.events.empty());
    CQVAction::SetPromptFlag(1);
}

// Without a tip the command sets the cursor and the handler answers FALSE.
TEST(ViewInput, CursorBelongsToTheCommand)
{
    InputScene s;
    EXPECT_FALSE(s.view->OnSetCursor(s.view, HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(s.action.nCursorCalls, 1);
    s.view->OnSetCursor(s.view, HTCAPTION, WM_MOUSEMOVE);
    EXPECT_EQ(s.action.nCursorCalls, 1);
}

// Shift + right click opens the view menu (menu 237, its third popup) even
// while right clicks act as Enter; without Shift no menu is asked for.
TEST(ViewInput, ShiftRightClickOpensTheViewMenu)
{
    InputScene s;
    ASSERT_EQ(s.doc->GetRButtonInfo().bRightClickIsEnter, 1);
    CQVScriptedAnswerer answers;
    answers.AnswerPopupMenu(0);
    CQVModalAnswererScope scope(&answers);
    s.view->OnRButtonDown(MK_SHIFT, CPoint(40, 360));
    EXPECT_DOUBLE_EQ(s.action.Last(WM_RBUTTONDOWN).p.x, 10.0);
    s.view->OnRButtonUp(MK_SHIFT, CPoint(40, 360));
    ASSERT_EQ(answers.GetAskedCount(), 1);
    EXPECT_EQ(answers.GetLastAsked()->m_nKind, QVMODAL_POPUPMENU);
    EXPECT_EQ(answers.GetLastAsked()->m_nID, 237u);
    EXPECT_EQ(answers.GetLastAsked()->m_nType, 2u);
    s.view->OnRButtonUp(0, CPoint(40, 360));
    EXPECT_EQ(answers.GetAskedCount(), 1);
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
}
