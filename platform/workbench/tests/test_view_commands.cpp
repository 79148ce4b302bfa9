// The drawing view with the document's command window and the real
// commands: clicks while text is typed, the double click, the zoom menu
// commands and their typed options, a view destroyed during a command, and
// command files played end to end.
#include "test_cmd_doc.h"
#include "test_view_fixture.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "QVAction.h"
#include "QVCmdView.h"
#include "QVDrawArcAction.h"
#include "QVDrawCircleAction.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{
// 400 × 400 on (0, 0)–(100, 100): 4 px per unit, device (4x, 400 − 4y).
struct CmdScene
{
    std::unique_ptr<CCmdDoc> owner;
    ViewScene scene;
    CTestView* view;
    CQVCmdView* cmd;

    CmdScene() : owner(NewDoc()), scene(400, 400, owner.get())
    {
        SetWindows(owner.get(), 0, 0, 100, 100);
        view = scene.AddView(FALSE);
        cmd = owner->Attach(view);
        view->OnInitialUpdate();
        view->ChangeCursor(0);
    }
    static CCmdDoc* NewDoc()
    {
        EnsureApp();
        CCmdDoc* d = new CCmdDoc;
        d->OnNewDocument();
        return d;
    }
    CCmdDoc* Doc() const { return owner.get(); }
    // Typed into the view, as the keyboard does.
    void Type(const char* text, bool enter = true)
    {
        for (const char* p = text; *p; ++p)
            view->SendMessage(WM_CHAR, (unsigned char)*p, 1);
        if (enter)
            view->SendMessage(WM_CHAR, 13, 1);
    }
    static CPoint Device(double x, double y) { return CPoint(int(4 * x), int(400 - 4 * y)); }
    void Click(double x, double y)
    {
        view->OnMouseMove(0, Device(x, y));
        view->OnLButtonDown(0, Device(x, y));
        view->OnLButtonUp(0, Device(x, y));
    }
    std::string Line(int fromEnd) const
    {
        const CQVCmdLines& lines = cmd->GetLines();
        return lines.GetLineText(lines.GetLineCount() - 1 - fromEnd).GetString();
    }
    std::string Transcript() const
    {
        std::string all;
        const CQVCmdLines& lines = cmd->GetLines();
        for (int i = 0; i < lines.GetLineCount(); ++i)
            all += std::string(lines.GetLineText(i).GetString()) + "\n";
        return all;
    }
    int Objects() const { return owner->GetDrawList()->GetCount(); }
    QVRect2<double> Visible() const { return view->GetVisibleWindow(); }
};

void ExpectRect(const QVRect2<double>& r, double x0, double y0, double x1, double y1, const char* what)
{
    EXPECT_NEAR(r.xmin, x0, 1e-9) << what;
    EXPECT_NEAR(r.ymin, y0, 1e-9) << what;
    EXPECT_NEAR(r.xmax, x1, 1e-9) << what;
    EXPECT_NEAR(r.ymax, y1, 1e-9) << what;
}
} // namespace

// Typed and picked input never mix: a click while text is typed is dropped.
TEST(ViewCommandInput, ClicksWaitWhileTextIsTyped)
{
    CmdScene s;
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42550, 0), 0);
    ASSERT_EQ(s.Line(0), "第一点:");
    s.Type("5", false);
    s.Click(10, 10);
    EXPECT_EQ(s.Line(0), "第一点:5");
    s.view->SendMessage(WM_CHAR, 8, 1);
    s.Click(10, 10);
    EXPECT_EQ(s.Line(0), "下一点:");
    s.Click(20, 10);
    ASSERT_EQ(s.Objects(), 1);
    const CQVLine* line = static_cast<CQVLine*>(s.Doc()->GetDrawList()->GetHead());
    EXPECT_DOUBLE_EQ(line->FromPoint().x, 10.0);
    EXPECT_DOUBLE_EQ(line->ToPoint().x, 20.0);
}

// A double click deselects everything, picks what is under the cursor and
// starts the properties command on it.
TEST(ViewCommandInput, DoubleClickPicksTheObjectUnderTheCursor)
{
    CmdScene s;
    CQVScriptedAnswerer answers;
    answers.AnswerDialog(IDCANCEL);
    CQVModalAnswererScope scope(&answers);
    CQVLine* a = s.Doc()->AddLine(10, 10, 90, 10, RGB(0, 0, 0), 1.0);
    CQVLine* b = s.Doc()->AddLine(10, 50, 90, 50, RGB(0, 0, 0), 1.0);
    b->Highlight(TRUE, FALSE);
    s.view->OnUpdate(NULL, 1, NULL);
    s.view->OnMouseMove(0, CmdScene::Device(50, 10));
    const CPoint at = CmdScene::Device(50, 10);
    s.view->SendMessage(WM_LBUTTONDBLCLK, 0, MAKELPARAM(at.x, at.y));
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    // the repeat of an empty Enter is the double click
    EXPECT_EQ(s.view->GetLastCmdMsg()->message, (UINT)WM_LBUTTONDBLCLK);
    (void)a;
}

// Each zoom menu command starts zoom and types its option; every one of
// them repeats as the plain zoom command.
TEST(ViewCommandInput, ZoomMenuCommands)
{
    CmdScene s;
    s.Doc()->AddLine(20, 30, 60, 50, RGB(0, 0, 0), 1.0);
    s.view->OnUpdate(NULL, 1, NULL);
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42500, 0), 0); // 2x about (50, 50)
    ExpectRect(s.Visible(), 25, 25, 75, 75, "in");
    EXPECT_EQ(LOWORD(s.view->GetLastCmdMsg()->wParam), 42528u);
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42501, 0), 0); // .5x
    ExpectRect(s.Visible(), 0, 0, 100, 100, "out");
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42505, 0), 0); // previous
    ExpectRect(s.Visible(), 25, 25, 75, 75, "previous");
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42506, 0), 0); // all: the limits
    ExpectRect(s.Visible(), 0, 0, 100, 100, "all");
    s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42502, 0), 0); // window: two corners
    s.Click(10, 10);
    s.Click(30, 30);
    ExpectRect(s.Visible(), 10, 10, 30, 30, "window");
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
    // extents and selected: the line (20, 30)–(60, 50) fills the view
    for (UINT id : {42504u, 42531u})
    {
        s.view->SendMessage(WM_COMMAND, MAKEWPARAM(42506, 0), 0);
        if (id == 42531u)
            static_cast<CQVLine*>(s.Doc()->GetDrawList()->GetHead())->Highlight(TRUE, FALSE);
        s.view->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        const QVRect2<double> v = s.Visible();
        EXPECT_LE(v.xmin, 20.0) << id;
        EXPECT_GE(v.xmax, 60.0) << id;
        EXPECT_LT(v.xmax - v.xmin, 100.0) << id;
        EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction) << id;
    }
}

// A view that goes away ends the command running in it: the command is no
// longer bound to it, and the other document's view works on.
TEST(ViewCommandInput, ADestroyedViewEndsItsCommand)
{
    CmdScene a;
    auto b = std::make_unique<CmdScene>();
    b->view->SendMessage(WM_COMMAND, MAKEWPARAM(42550, 0), 0);
    b->Click(10, 10);
    CQVAction* line = b->view->m_pCurAction;
    ASSERT_NE(line, b->view->m_pDefaultAction);
    b.reset(); // its view and document go
    EXPECT_FALSE(CQVView::IsLiveView(line->GetView()));
    EXPECT_EQ(a.view->m_pCurAction, a.view->m_pDefaultAction);
    a.view->OnMouseMove(0, CmdScene::Device(60, 60));
    a.Click(40, 40); // a box over empty space, not a line
    a.Click(45, 45);
    EXPECT_EQ(a.Objects(), 0);
    EXPECT_EQ(a.view->m_pCurAction, a.view->m_pDefaultAction);
}

// The circle and arc menu commands start their command with its option
// typed, and store the base command: an empty Enter after them starts the
// plain command.
TEST(ViewCommandInput, CircleAndArcMenuCommands)
{
    struct Case
    {
        UINT id;
        UINT base;
        int circleState; // after the option; -1 for the arcs
    };
    const Case cases[] = {
        {42562, 42562, 0}, {42554, 42562, 0}, {42555, 42562, 3}, {42556, 42562, 5},
        {42557, 42557, -1}, {42558, 42557, -1}, {42560, 42557, -1},
    };
    CmdScene s;
    for (const Case& c : cases)
    {
        s.view->SendMessage(WM_COMMAND, MAKEWPARAM(c.id, 0), 0);
        EXPECT_EQ(LOWORD(s.view->GetLastCmdMsg()->wParam), c.base) << c.id;
        if (c.circleState >= 0)
        {
            auto* circle = dynamic_cast<CQVDrawCircleAction*>(s.view->m_pCurAction);
            ASSERT_NE(circle, nullptr) << c.id;
            EXPECT_EQ(circle->GetCircleState(), c.circleState) << c.id;
        }
        else
            EXPECT_NE(dynamic_cast<CQVDrawArcAction*>(s.view->m_pCurAction), nullptr) << c.id;
        s.Type("\x1b", false); // Esc
        ASSERT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction) << c.id;
        s.Type(""); // the repeat: the base command without its option
        if (c.circleState >= 0)
        {
            auto* circle = dynamic_cast<CQVDrawCircleAction*>(s.view->m_pCurAction);
            ASSERT_NE(circle, nullptr) << c.id;
            EXPECT_EQ(circle->GetCircleState(), 0) << c.id;
        }
        else
            EXPECT_NE(dynamic_cast<CQVDrawArcAction*>(s.view->m_pCurAction), nullptr) << c.id;
        s.Type("\x1b", false);
    }
}

// Undo and redo with nothing to step still refresh, mark the document
// modified and print their word (their menu items are disabled then, so
// only a direct call gets there).
TEST(ViewCommandInput, UndoAndRedoWithNothingToStep)
{
    CmdScene s;
    ASSERT_FALSE(s.Doc()->CanUndoSnapshot());
    s.Doc()->SetModifiedFlag(FALSE);
    s.view->OnEditUndo();
    EXPECT_EQ(s.Line(1), "undo");
    EXPECT_EQ(s.Line(0), "命令:");
    EXPECT_TRUE(s.Doc()->IsModified());
    s.view->OnEditRedo();
    EXPECT_EQ(s.Line(1), "redo");
    EXPECT_EQ(s.Objects(), 0);
}

// ---------------------------------------------------------------- command files

namespace
{
struct TempDir
{
    std::filesystem::path path;
    TempDir()
    {
        char tmpl[] = "/tmp/qvview_cmd_XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(path); }
    std::string Write(const char* name, const std::string& bytes) const
    {
        const std::filesystem::path p = path / name;
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
};

std::string WithEnds(const char* const* lines, int n, const char* end)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += std::string(lines[i]) + end;
    return s;
}
} // namespace

// The same file with CR LF and with LF line ends draws the same lines and
// leaves the same transcript; pan and zoom end at their blanks and the next
// line runs.
TEST(ViewCommandFiles, PlayedEndToEnd)
{
    const char* lines[] = {
        "* two segments, a pan and a realtime zoom ended by blanks",
        "line 0,0 10,0 ",
        "10,10  ",
        "pan  ",
        "z   ",
        "line 20,20 30,20  ",
    };
    TempDir dir;
    std::string transcript[2];
    for (int i = 0; i < 2; ++i)
    {
        CmdScene s;
        const std::string path = dir.Write(i ? "crlf.txt" : "lf.txt", WithEnds(lines, 6, i ? "\r\n" : "\n"));
        ASSERT_TRUE(s.view->ReadCommandFile(path.c_str()));
        ASSERT_EQ(s.Objects(), 3) << i;
        const CQVLine* last = static_cast<CQVLine*>(s.Doc()->GetDrawList()->GetTail());
        EXPECT_DOUBLE_EQ(last->FromPoint().x, 20.0);
        EXPECT_DOUBLE_EQ(last->ToPoint().x, 30.0);
        EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
        EXPECT_EQ(s.Line(0), "命令:");
        transcript[i] = s.Transcript();
    }
    EXPECT_EQ(transcript[0], transcript[1]);
}

// A played file is one undo step: undo after it gives back the drawing from
// before the file, redo the whole file.
TEST(ViewCommandFiles, APlayedFileIsOneUndoStep)
{
    TempDir dir;
    CmdScene s;
    s.Type("line 1,1 2,2  ", false);
    ASSERT_EQ(s.Objects(), 1);
    const char* lines[] = {"line 0,0 10,0  ", "line 20,20 30,20  ", "line 40,40 50,40  "};
    const std::string path = dir.Write("three.txt", WithEnds(lines, 3, "\n"));
    ASSERT_TRUE(s.view->ReadCommandFile(path.c_str()));
    ASSERT_EQ(s.Objects(), 4);
    EXPECT_FALSE(s.Doc()->IsSnapshotDue());
    s.Doc()->UndoSnapshot();
    EXPECT_EQ(s.Objects(), 1);
    s.Doc()->RedoSnapshot();
    EXPECT_EQ(s.Objects(), 4);
}
