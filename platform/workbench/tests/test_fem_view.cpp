// Finite-element objects inside a real view: what their drawing may and may
// not do while the view paints or captures itself.
#include "QVCmdTestDoc.h"
#include "test_view_fixture.h"

#include "QVAction.h"
#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndSpr.h"
#include "QVCmdView.h"
#include "QVDrawBndAction.h"
#include "QVDrwBnd.h"
#include "QVElement.h"
#include "QVLine.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "QVPostedMessage.h"
#include "fw_controls.h"
#include "fw_dialog.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "VorlaneTestUtil.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace viewtest;

// A strip load whose carrier line was deleted warns once, after the pass,
// however often the view repaints or captures itself meanwhile, and is
// soft-deleted at once.
TEST(FemView, StripLoadWithADeletedCarrierWarnsOnceThroughRedrawsAndACapture)
{
    ViewScene scene(200, 150);
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope sink(&recorder);
    CQVDoc* doc = scene.Doc();
    SetWindows(doc, 0, 0, 100, 100);
    CQVLine* line = doc->AddLine(0, 50, 95, 50, RGB(0, 0, 0), 1.0);
    CQVDrwBndFrc* load = qvtest::AddStripLoad(*doc, line);
    line->Delete();

    CTestView* view = scene.AddView(); // the first paint
    for (int i = 0; i < 3; ++i)
    {
        view->Invalidate();
        view->QVUpdateWindow();
    }
    ASSERT_TRUE(view->CaptureView());
    view->m_Dib.Free();
    EXPECT_TRUE(load->IsDeleted());
    QVProcessPostedMessages();
    ASSERT_EQ(recorder.GetCount(), 1);
    EXPECT_EQ(std::string(recorder.GetLast()->strText), "警告：图形荷载所施加的对象已经被删除，图形荷载自动被删除！");

    view->Invalidate();
    view->QVUpdateWindow();
    QVProcessPostedMessages();
    EXPECT_EQ(recorder.GetCount(), 1);
}

namespace
{
CPoint Device(double x, double y) { return CPoint(int(4 * x), int(400 - 4 * y)); }
} // namespace

// The view's menu commands 42567-42574 run end to end: the command starts,
// clicks pick what its filter accepts, an empty Enter asks the command's
// input dialog (OK pressed by id) and the new object is what the command
// makes of the picks; the node command makes a node at each click.
TEST(FemView, MenuCommandsPickAskAndCreate)
{
    EnsureApp();
    auto doc = std::make_unique<CCmdDoc>();
    doc->OnNewDocument();
    ViewScene scene(400, 400, doc.get());
    SetWindows(doc.get(), 0, 0, 100, 100); // 4 px a unit
    // the objects are there before the view's first regeneration, which
    // makes them pickable

    CQVLine* line = doc->AddLine(10, 10, 90, 10, RGB(0, 0, 0), 1.0);
    auto node = [&](double x, double y, int number) {
        CQVNode* n = nullptr;
        doc->NewObject(n);
        n->SetPosition(QVPoint2<double>(x, y));
        n->SetNodeNum(number);
        n->SetAddStage(0, 1);
        return n;
    };
    node(20, 50, 1);
    node(80, 50, 2);
    CQVPosition* point = nullptr;
    doc->NewObject(point);
    point->SetPos(QVPoint2<double>(50, 80));
    point->SetAddStage(0, 1);
    CTestView* view = scene.AddView(FALSE);
    doc->Attach(view);
    view->OnInitialUpdate();
    view->ChangeCursor(0);

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    struct Row
    {
        UINT command;
        std::vector<QVPoint2<double>> clicks;
        UINT dialog; // 0: none asked
        std::function<bool(CQVDrwGeneral*)> made; // the object the run appended last
    };
    using P = QVPoint2<double>;
    const Row rows[] = {
        {42567, {P(50, 10)}, 274,
         [&](CQVDrwGeneral* o) { auto* d = dynamic_cast<CQVDrwBndDsp*>(o); return d && d->GetObjectA() == line; }},
        {42568, {P(50, 80)}, 273,
         [&](CQVDrwGeneral* o) { auto* f = dynamic_cast<CQVDrwBndFrc*>(o); return f && f->GetObjectA() == point; }},
        {42569, {P(20, 50), P(80, 50)}, 280,
         [](CQVDrwGeneral* o) {
             auto* f = dynamic_cast<CQVBndFrc*>(o);
             return f && f->GetNodeNum() == 1 && f->GetNextFrc() && f->GetNextFrc()->GetNodeNum() == 2;
         }},
        {42570, {P(80, 50)}, 276, [](CQVDrwGeneral* o) {
             auto* s = dynamic_cast<CQVBndSpr*>(o);
             return s && s->GetNodeNum() == 2 && s->GetSprType() == 1;
         }},
        {42571, {P(50, 10)}, 281,
         [&](CQVDrwGeneral* o) { auto* s = dynamic_cast<CQVDrwBndSpr*>(o); return s && s->GetObjectA() == line; }},
        {42572, {P(20, 50)}, 277,
         [](CQVDrwGeneral* o) { auto* p = dynamic_cast<CQVBndPrp*>(o); return p && p->GetNodeNum() == 1; }},
        {42574, {P(80, 50), P(20, 50)}, 0,
         [](CQVDrwGeneral* o) {
             auto* e = dynamic_cast<CQVElement*>(o);
             return e && e->GetNodes().GetSize() == 2 && e->GetNodes()[0] == 2 && e->GetNodes()[1] == 1;
         }},
        {42573, {P(60, 70)}, 0,
         [](CQVDrwGeneral* o) {
             auto* n = dynamic_cast<CQVNode*>(o);
             return n && n->GetNodeNum() == 3 && n->GetPosition().x == 60.0;
         }},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.command);
        UINT asked = 0;
        if (r.dialog)
            answerer.Answer(QVMODAL_DIALOG, [&asked](CQVModalRequest& q) {
                asked = q.m_nID;
                CDialog* dlg = AfxGetRequestDialog(q);
                EXPECT_NE(dlg, nullptr);
                if (dlg)
                    AfxUserClick(dlg, IDOK);
                return IDOK;
            });
        const int before = doc->GetDrawList()->GetCount();
        view->SendMessage(WM_COMMAND, MAKEWPARAM(r.command, 0), 0);
        ASSERT_NE(view->m_pCurAction, view->m_pDefaultAction);
        for (const P& p : r.clicks)
        {
            view->OnMouseMove(0, Device(p.x, p.y));
            view->OnLButtonDown(0, Device(p.x, p.y));
            view->OnLButtonUp(0, Device(p.x, p.y));
        }
        view->SendMessage(WM_CHAR, 13, 1);
        EXPECT_EQ(asked, r.dialog);
        EXPECT_TRUE(answerer.IsFinished());
        EXPECT_EQ(view->m_pCurAction, view->m_pDefaultAction) << "Enter ends the command";
        ASSERT_EQ(doc->GetDrawList()->GetCount(), before + 1);
        // the element goes to the head of the list, everything else to its end
        CQVDrwGeneral* made = r.command == 42574 ? doc->GetDrawList()->GetHead() : doc->GetDrawList()->GetTail();
        EXPECT_TRUE(r.made(made));
        doc->SelectAll(FALSE, nullptr);
    }
    doc->DeleteContents();
}

// A node is hit within its full marker size as the view the settings name
// sees it: a second view zoomed in by 4 gives a quarter of the first view's
// tolerance; without a view named, the document's first view decides.
TEST(FemView, NodeHitToleranceComesFromTheSettingsView)
{
    ViewScene scene(400, 400);
    CQVDoc* doc = scene.Doc();
    SetWindows(doc, 0, 0, 100, 100); // 4 px a unit: the 4 px marker is 1 unit
    CTestView* first = scene.AddView();
    CTestView* second = scene.AddView();
    ASSERT_TRUE(second->Zoom(4.0));
    CQVNode node;
    node.SetPosition(QVPoint2<double>(50, 50));
    tagQVDRAWSETTING s = doc->GetDrawSetting();
    s.pDocument = doc;
    struct Row
    {
        CQVView* view;
        double dx;
        BOOL hit;
    } rows[] = {
        {first, 0.9, TRUE},  {first, 1.1, FALSE},  {nullptr, 0.9, TRUE}, // the document's first view
        {second, 0.2, TRUE}, {second, 0.3, FALSE},
    };
    for (const Row& r : rows)
    {
        s.pView = r.view;
        EXPECT_EQ(node.IsPointOn(s, QVPoint2<double>(50 + r.dx, 50)), r.hit) << r.dx;
    }
}

// A run of more nodes than a chain may hold is refused by both distributed
// commands with the red line, and makes no condition; a run at the bound is
// taken whole.
TEST(FemView, DistributedRunsLongerThanAChainAreRefusedInRed)
{
    EnsureApp();
    auto doc = std::make_unique<CCmdDoc>();
    doc->OnNewDocument();
    ViewScene scene(400, 400, doc.get());
    SetWindows(doc.get(), 0, 0, 100, 100);
    std::vector<CQVNode*> nodes;
    for (int i = 0; i <= QV_CHAIN_MAX_NODES; ++i)
    {
        CQVNode* n = nullptr;
        doc->NewObject(n);
        n->SetPosition(QVPoint2<double>(i * 0.01, 50));
        n->SetNodeNum(i + 1);
        n->SetAddStage(0, 1);
        nodes.push_back(n);
    }
    CTestView* view = scene.AddView(FALSE);
    CQVCmdView* cmd = doc->Attach(view);
    view->OnInitialUpdate();
    view->ChangeCursor(0);

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    for (UINT command : {42569u, 42571u})
    {
        for (int count : {QV_CHAIN_MAX_NODES + 1, QV_CHAIN_MAX_NODES})
        {
            SCOPED_TRACE(std::to_string(command) + " " + std::to_string(count));
            answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& q) {
                if (CDialog* dlg = AfxGetRequestDialog(q))
                    AfxUserClick(dlg, IDOK);
                return IDOK;
            });
            view->SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
            for (int i = 0; i < count; ++i)
                nodes[(size_t)i]->Highlight(TRUE, FALSE);
            const int before = doc->GetDrawList()->GetCount();
            const int firstLine = cmd->GetLines().GetLineCount();
            view->SendMessage(WM_CHAR, 13, 1);
            EXPECT_TRUE(answerer.IsFinished());
            const CQVCmdLines& lines = cmd->GetLines();
            bool red = false;
            for (int i = firstLine - 1; i < lines.GetLineCount(); ++i)
                if (std::string(lines.GetLineText(i).GetString()) == QV_TOO_MANY_NODES)
                    red = !lines.GetLine(i).empty() && lines.GetLine(i).front().color == RGB(255, 0, 0);
            if (count > QV_CHAIN_MAX_NODES)
            {
                EXPECT_TRUE(red);
                EXPECT_EQ(doc->GetDrawList()->GetCount(), before);
            }
            else
            {
                ASSERT_EQ(doc->GetDrawList()->GetCount(), before + 1);
                int links = 0;
                if (auto* f = dynamic_cast<CQVBndFrc*>(doc->GetDrawList()->GetTail()))
                    for (const CQVBndFrc* p = f; p; p = p->GetNextFrc())
                        ++links;
                if (auto* s = dynamic_cast<CQVBndSpr*>(doc->GetDrawList()->GetTail()))
                    for (const CQVBndSpr* p = s; p; p = p->GetNextSpr())
                        ++links;
                EXPECT_EQ(links, QV_CHAIN_MAX_NODES);
            }
            doc->SelectAll(FALSE, nullptr);
        }
    }
    doc->DeleteContents();
}

// A view opening on a drawing hands the drawing's node and element display
// options to the classes, so a reopened model shows its numbers as saved.
TEST(FemView, FirstUpdateTakesTheDrawingsNodeAndElementOptions)
{
    const int node = CQVNode::m_bShowNodeNumber;
    const int number = CQVElement::m_bShowElementNumber;
    const int border = CQVElement::m_bHideElementBorderWhenFill;
    for (int on : {1, 0})
    {
        SCOPED_TRACE(on);
        EnsureApp();
        auto owned = std::make_unique<CCmdDoc>();
        owned->OnNewDocument();
        CCmdDoc* doc = owned.get();
        ViewScene scene(100, 100, doc);
        tagQVDRAWSETTING ds = doc->GetDrawSetting();
        ds.bShowNodeNumber = on;
        ds.bShowElementNumber = on;
        ds.bHideElementBorderWhenFill = !on;
        doc->SetDrawSetting(ds);
        CQVNode::ShowNodeNumber(!on);
        CQVElement::ShowEleNum(!on);
        CQVElement::HideEleBorderWhenFill(on);
        CTestView* view = scene.AddView(FALSE);
        doc->Attach(view);
        view->OnInitialUpdate();
        EXPECT_EQ(CQVNode::m_bShowNodeNumber, on);
        EXPECT_EQ(CQVElement::m_bShowElementNumber, on);
        EXPECT_EQ(CQVElement::m_bHideElementBorderWhenFill, !on);
    }
    CQVNode::ShowNodeNumber(node);
    CQVElement::ShowEleNum(number);
    CQVElement::HideEleBorderWhenFill(border);
}
