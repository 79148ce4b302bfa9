// Commands in a drawing view: starting, interrupting and ending them, what
// the command window shows meanwhile, and what they change. The view runs
// on the offscreen platform; input is typed into the document's command
// window and clicks go to the current command in world units.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "command_scene_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include "QVAction.h"
#include "QVCmdView.h"
#include "QVLine.h"
#include "QVPanZoomAction.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "QVSelectAction.h"

using namespace viewtest;

namespace
{
void ExpectRect(const QVRect2<double>& r, double x0, double y0, double x1, double y1)
{
    EXPECT_NEAR(r.xmin, x0, 1e-6);
    EXPECT_NEAR(r.ymin, y0, 1e-6);
    EXPECT_NEAR(r.xmax, x1, 1e-6);
    EXPECT_NEAR(r.ymax, y1, 1e-6);
}
} // namespace

TEST(CommandFlow, ALineChainTypedEndsWithOneSnapshot)
{
    Scene s;
    ASSERT_NE(s.view->m_pDefaultAction, nullptr);
    EXPECT_EQ(s.Line(0), "命令:");
    const int undos = s.doc->UndoCount();
    s.Type("l");
    EXPECT_EQ(s.Line(1), "line");
    EXPECT_EQ(s.Line(0), "第一点:");
    s.Type("0,0");
    s.Type("10,0");
    s.Type("@0,5");
    EXPECT_EQ(s.Line(0), "下一点:");
    s.Type("");
    EXPECT_EQ(s.Line(0), "命令:");
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
    ASSERT_EQ(s.Objects(), 2);
    const CQVLine* second = static_cast<CQVLine*>(s.doc->GetDrawList()->GetTail());
    EXPECT_EQ(second->ToPoint().x, 10.0);
    EXPECT_EQ(second->ToPoint().y, 5.0);
    EXPECT_EQ(s.doc->UndoCount(), undos + 1);

    // A word where a point is wanted: the command's red lines, nothing added.
    s.Type("l");
    s.Type("abc");
    EXPECT_EQ(s.Line(1), "*非法点*");
    EXPECT_EQ(s.Line(0), "第一点:");
    s.Type("1,1");
    s.Type("abc");
    EXPECT_EQ(s.Line(1), "*请输入点或者可选的关键字*");
    EXPECT_EQ(s.Line(0), "下一点:");
    EXPECT_EQ(s.Objects(), 2);
}

TEST(CommandFlow, EscAtTheDefaultCommandCancelsOnTheSameLine)
{
    Scene s;
    s.cmd->OnChar(27, 1, 0);
    EXPECT_EQ(s.Line(1), "命令:   *取消*");
    EXPECT_EQ(s.Line(0), "命令:");
}

TEST(CommandFlow, ZoomOverPanOverLineKeepsTheLine)
{
    Scene s;
    s.view->OnDrawLine();
    CQVAction* line = s.view->m_pCurAction;
    s.Click(0, 0);

    s.view->OnViewPan();
    CQVAction* pan = s.view->m_pCurAction;
    ASSERT_NE(pan, line);
    EXPECT_EQ(pan->GetPrevAction(), line);
    EXPECT_EQ(s.Line(0), ">>按ESC或ENTER退出，按鼠标右键弹出菜单.");

    // Zoom cancels the pan, which hands back the line, and then runs over it.
    s.view->OnViewZoom();
    CQVAction* zoom = s.view->m_pCurAction;
    ASSERT_TRUE(zoom->IsKindOf(RUNTIME_CLASS(CQVZoomAction)));
    EXPECT_EQ(zoom->GetPrevAction(), line);

    s.Type("2x");
    EXPECT_EQ(s.view->m_pCurAction, line);
    EXPECT_EQ(s.Line(1), "*恢复上一个命令*");
    EXPECT_EQ(s.Line(0), "下一点:");
    ExpectRect(s.Visible(), 105, 74.25, 315, 222.75);

    // The chain goes on from its first point.
    s.Type("10,0");
    EXPECT_EQ(s.Objects(), 1);
}

TEST(CommandFlow, TypedTransparentZoomInsideALine)
{
    Scene s;
    s.Type("line");
    s.Type("0,0");
    CQVAction* line = s.view->m_pCurAction;
    s.Type("'z");
    ASSERT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVZoomAction)));
    EXPECT_EQ(s.Line(1), ">>zoom");
    s.cmd->OnChar(27, 1, 0);
    EXPECT_EQ(s.view->m_pCurAction, line);
    EXPECT_EQ(s.Line(0), "下一点:");
    // "'line" is no transparent keyword: the line command reads a string.
    s.Type("'line");
    EXPECT_EQ(s.Line(0), "下一点:");
    EXPECT_EQ(s.Line(1), "*请输入点或者可选的关键字*");
}

TEST(CommandFlow, ZoomArithmetic)
{
    {
        Scene s;
        s.view->OnViewZoom();
        s.Type("w");
        s.Type("0,0");
        s.Type("120,60");
        ExpectRect(s.Visible(), 0, -12.428571, 120, 72.428571);
    }
    {
        Scene s;
        s.view->OnViewZoom();
        s.Type("p");
        EXPECT_EQ(s.Line(1), "*没有上一个视窗*");
    }
    {
        Scene s;
        s.view->OnViewZoom();
        s.Type("5,5");
        s.Type("5,5");
        EXPECT_NE(s.Line(1).find("*非法点*"), std::string::npos);
        ExpectRect(s.Visible(), 0, 0, 420, 297);
    }
    {
        // An absolute factor starts from the limits.
        Scene s;
        s.view->OnViewZoom();
        s.Type("2x");
        s.view->OnViewZoom();
        s.Type("2");
        ExpectRect(s.Visible(), 105, 74.25, 315, 222.75);
    }
}

TEST(CommandFlow, BadZoomFactorsChangeNothing)
{
    const char* inputs[] = {"0x", "-2x", "nanx", "infx", "0", "-2", "1e40x"};
    for (const char* in : inputs)
    {
        SCOPED_TRACE(in);
        Scene s;
        s.view->OnViewZoom();
        s.Type(in);
        ExpectRect(s.Visible(), 0, 0, 420, 297);
        EXPECT_EQ(s.Line(1), "*请输入缩放比例或者可选的关键字*");
        EXPECT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVZoomAction)));
    }
    // In scale mode the answer is the input error and the scale prompt.
    Scene s;
    s.view->OnViewZoom();
    s.Type("s");
    s.Type("0x");
    EXPECT_EQ(s.Line(1), "*输入错误*");
    EXPECT_EQ(s.Line(0), "输入缩入比例:");
}

TEST(CommandFlow, PanLeavesTheDocumentsGridAlone)
{
    Scene s;
    tagQVGRIDINFO grid = s.doc->GetGridInfo();
    grid.bShowGrid = 1;
    grid.bGridSnap = 1;
    s.doc->SetGridInfo(grid);
    s.view->OnViewPan();
    EXPECT_TRUE(s.view->IsPanZoomActive());
    EXPECT_FALSE(s.view->IsGridSnapOn());
    EXPECT_TRUE(s.doc->GetGridInfo().bShowGrid); // a save now stores the user's grid
    EXPECT_TRUE(s.doc->GetGridInfo().bGridSnap);
    s.Type("");
    EXPECT_FALSE(s.view->IsPanZoomActive());
    EXPECT_TRUE(s.view->IsGridSnapOn());
}

TEST(CommandFlow, Selection)
{
    Scene s;
    CQVLine* a = s.doc->AddLine(10, 10, 50, 10, 0, 1.0); // left
    CQVLine* b = s.doc->AddLine(100, 10, 140, 10, 0, 1.0); // right
    s.view->BuildScreenList();
    CQVAction* select = s.view->m_pDefaultAction;

    s.Click(30, 10); // pick
    EXPECT_TRUE(a->IsHighlighted());
    EXPECT_FALSE(b->IsHighlighted());

    // A starting command's Esc keeps the selection; the user's clears it.
    s.view->OnDrawLine();
    EXPECT_TRUE(a->IsHighlighted());
    s.cmd->OnChar(27, 1, 0);
    EXPECT_EQ(s.view->m_pCurAction, select);
    s.cmd->OnChar(27, 1, 0);
    EXPECT_FALSE(a->IsHighlighted());

    // A box dragged to the right holds only what lies inside it.
    s.Click(0, 0); // empty space: the box starts
    ASSERT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVBoxSelectAction)));
    s.Click(120, 20);
    EXPECT_TRUE(a->IsHighlighted());
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_EQ(s.view->m_pCurAction, select);
    EXPECT_EQ(s.Line(0), "命令:");

    // Dragged to the left it also takes what crosses it.
    s.view->DeselectAll(1);
    s.Click(120, 20);
    s.Click(40, 0);
    EXPECT_TRUE(a->IsHighlighted());
    EXPECT_TRUE(b->IsHighlighted());
}

TEST(CommandFlow, ACommandStartedInASecondDocumentEndsInTheFirst)
{
    Scene a;
    Scene b;
    a.view->OnDrawLine();
    a.Click(0, 0);
    b.view->OnDrawLine(); // the same line command, now bound to B
    EXPECT_EQ(a.view->m_pCurAction, a.view->m_pDefaultAction);
    EXPECT_EQ(a.Line(0), "命令:");
    b.Click(0, 0);
    a.Click(5, 5); // A's default command: a pick, no line anywhere
    b.Click(10, 0);
    EXPECT_EQ(a.Objects(), 0);
    EXPECT_EQ(b.Objects(), 1);
}

namespace
{
int RejectAll(CTypedPtrList<CObList, CQVDrwGeneral*>*, CQVDoc*)
{
    return 0;
}
} // namespace

TEST(CommandFlow, AnEmbeddedPickAsksTheFilterAndLeavesTheViewAlone)
{
    Scene s;
    CQVLine* a = s.doc->AddLine(10, 10, 50, 10, 0, 1.0);
    s.view->BuildScreenList();
    s.view->OnDrawLine();
    CQVAction* line = s.view->m_pCurAction;

    // A command collecting objects picks through a select command of its own.
    CQVSelectAction pick;
    pick.Init(s.view, nullptr);
    pick.EnableAutoBoxSelect(0);
    pick.SetFilterObjectsProc(RejectAll);
    pick.OnLButtonDown(0, QVPoint2<double>(30, 10));
    EXPECT_FALSE(a->IsHighlighted());
    pick.SetFilterObjectsProc(nullptr);
    pick.OnLButtonDown(0, QVPoint2<double>(30, 10));
    EXPECT_TRUE(a->IsHighlighted());
    pick.OnLButtonDown(0, QVPoint2<double>(200, 200)); // empty space, no box
    EXPECT_EQ(s.view->m_pCurAction, line);
}

TEST(CommandFlow, RealtimeZoomSkipsStepsWithoutAUsableFactor)
{
    Scene s;
    s.view->OnViewZoom();
    s.Type(""); // realtime
    ASSERT_EQ(static_cast<CQVZoomAction*>(s.view->m_pCurAction)->GetMode(), CQVZoomAction::MODE_REALTIME);
    const double h = s.Visible().ymax - s.Visible().ymin;
    // Each move is measured from the one before, skipped or not.
    double y = 150;
    s.Click(210, y);
    s.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(210, y -= 2 * h)); // factor -1
    ExpectRect(s.Visible(), 0, 0, 420, 297);
    s.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(210, y -= h)); // factor 0
    ExpectRect(s.Visible(), 0, 0, 420, 297);
    s.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(210, y += h)); // factor 2
    EXPECT_NEAR(s.Visible().xmax - s.Visible().xmin, 210.0, 1e-6);
    s.Type("");
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
}

TEST(CommandFlow, UndoDuringALineChainRemovesExactlyTheChain)
{
    Scene s;
    s.Type("l");
    s.Type("0,0");
    s.Type("10,0");
    s.Type("");
    ASSERT_EQ(s.Objects(), 1);
    s.Type("l");
    s.Type("0,5");
    s.Type("10,5");
    s.Type("20,5");
    ASSERT_EQ(s.Objects(), 3);
    s.view->OnEditUndo(); // the chain ends first and takes its snapshot
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);
    EXPECT_EQ(s.Objects(), 1);
    s.view->OnEditRedo();
    EXPECT_EQ(s.Objects(), 3);
}

TEST(CommandFlow, ACommandOfAClosedViewStartsAgainInAnother)
{
    Scene a;
    {
        Scene b;
        b.view->OnDrawLine();
        b.Click(0, 0);
    } // B's view goes with the line command current in it
    a.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(3, 3));
    a.view->OnDrawLine();
    a.Click(0, 0);
    a.view->m_pCurAction->OnMouseMove(0, QVPoint2<double>(4, 4));
    a.Click(10, 0);
    EXPECT_EQ(a.Objects(), 1);
}

// Keys held during a click come from the event itself, so these clicks go
// through the toolkit as a user's would.
namespace
{
// The widget of a scene's view at a client point (the hosts sit at (0, 0)).
QWidget* ViewWidgetAt(const QPoint& p)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->windowTitle() == "view host" && top->isVisible())
            if (QWidget* w = top->childAt(p))
                return w;
    return nullptr;
}

void ClickWith(Scene& s, double x, double y, Qt::KeyboardModifiers mods)
{
    QVPoint2<double> p(x, y);
    s.view->GL_LPtoDP(&p, 1);
    const QPoint at((int)p.x, (int)p.y);
    QWidget* w = ViewWidgetAt(at);
    ASSERT_NE(w, nullptr);
    const QPoint local = w->mapFrom(w->window(), at);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton,
                      Qt::LeftButton, mods);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(local), QPointF(w->mapToGlobal(local)), Qt::LeftButton,
                        Qt::NoButton, mods);
    QApplication::sendEvent(w, &release);
}
} // namespace

TEST(CommandFlow, ControlTogglesAndShiftStartsABox)
{
    Scene s;
    CQVLine* a = s.doc->AddLine(10, 10, 50, 10, 0, 1.0);
    CQVLine* b = s.doc->AddLine(100, 10, 140, 10, 0, 1.0);
    s.view->BuildScreenList();
    ClickWith(s, 30, 10, Qt::NoModifier);
    ASSERT_TRUE(a->IsHighlighted());
    ClickWith(s, 120, 10, Qt::ControlModifier); // adds
    EXPECT_TRUE(b->IsHighlighted());
    ClickWith(s, 30, 10, Qt::ControlModifier); // deselects
    EXPECT_FALSE(a->IsHighlighted());
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);

    // Without Control a selected object is not hit again: it stays selected
    // and the click starts a box.
    ClickWith(s, 120, 10, Qt::NoModifier);
    EXPECT_TRUE(b->IsHighlighted());
    EXPECT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVBoxSelectAction)));
    s.cmd->OnChar(27, 1, 0);
    EXPECT_TRUE(b->IsHighlighted()); // the box's Esc ends only the box
    EXPECT_EQ(s.view->m_pCurAction, s.view->m_pDefaultAction);

    ClickWith(s, 30, 10, Qt::ShiftModifier); // on an object: a box, not a pick
    EXPECT_FALSE(a->IsHighlighted());
    EXPECT_TRUE(s.view->m_pCurAction->IsKindOf(RUNTIME_CLASS(CQVBoxSelectAction)));
}

TEST(CommandFlow, TypedRectangleAndPoints)
{
    Scene s;
    s.Type("rec");
    EXPECT_EQ(s.Line(1), "rectangle");
    EXPECT_EQ(s.Line(0), "第一点:");
    s.Type("4,3");
    EXPECT_EQ(s.Line(0), "另一点:");
    s.Type("0,0");
    EXPECT_EQ(s.Line(0), "命令:"); // it finishes by itself
    ASSERT_EQ(s.Objects(), 1);
    const CQVPointArray& pts = static_cast<CQVPolyLine*>(s.doc->GetDrawList()->GetHead())->GetPoints();
    ASSERT_EQ(pts.GetSize(), 4);
    EXPECT_EQ(pts[1].x, 4.0);
    EXPECT_EQ(pts[1].y, 0.0);

    s.Type("po");
    EXPECT_EQ(s.Line(0), "指定点的位置:");
    s.Type("1,2");
    s.Type("@1,1");
    EXPECT_EQ(s.Line(0), "指定点的位置:");
    s.Type("");
    EXPECT_EQ(s.Line(0), "命令:");
    ASSERT_EQ(s.Objects(), 3);
    EXPECT_EQ(static_cast<CQVPosition*>(s.doc->GetDrawList()->GetTail())->GetPos().x, 2.0);
}
