// The boundary-condition, element and node commands driven without a view:
// the picked objects are the document's highlighted ones, Enter runs the
// command's default step, and the input dialog is answered by the scripted
// answerer, which types the values into the dialog's controls by id.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fw_dialog.h"
#include "fw_modal.h"
#include "QVBnd.h"
#include "QVBndFrc.h"
#include "QVBndSpr.h"
#include "QVDoc.h"
#include "QVDrawBndAction.h"
#include "QVDrawElementAction.h"
#include "QVDrawingTree.h"
#include "QVDrwBnd.h"
#include "QVElement.h"
#include "QVLine.h"
#include "QVNode.h"
#include "QVPosition.h"
#include "VorlaneTestUtil.h"
#include "../../workbench/tests/test_view_fixture.h"

namespace
{
using P = QVPoint2<double>;

class CTestDoc : public CQVDoc
{
public:
    BOOL bRefuse = FALSE;
    BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther) override
    {
        if (bRefuse && nCode == OC_ADD)
            return FALSE;
        return CQVDoc::OnObjectChanged(nCode, pObj, pOther);
    }
};

template <class T>
class Bound : public T
{
public:
    explicit Bound(CQVDoc* pDoc)
    {
        viewtest::EnsureApp(); // the input dialogs are real widgets
        T::Init(nullptr, nullptr);
        T::m_pDoc = pDoc;
    }
    void Enter() { T::OnChar(13, 1, 0); }
};

CQVNode* AddNode(CQVDoc& doc, double x, double y, int number)
{
    CQVNode* n = nullptr;
    doc.NewObject(n);
    n->SetPosition(P(x, y));
    n->SetNodeNum(number);
    n->SetAddStage(0, 1);
    return n;
}

// A dialog step that types the values record into the dialog's controls,
// by id, and presses OK.
void AnswerWith(CQVScriptedAnswerer& answerer, UINT dialog, std::function<void(tagQVBNDINPUT&)> fill)
{
    answerer.Answer(QVMODAL_DIALOG, [dialog, fill](CQVModalRequest& r) {
        EXPECT_EQ(r.m_nID, dialog);
        CDialog* dlg = AfxGetRequestDialog(r);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return IDCANCEL;
        tagQVBNDINPUT in;
        fill(in);
        auto number = [dlg](int id, double v) {
            char text[64];
            std::snprintf(text, sizeof text, "%.17g", v);
            EXPECT_TRUE(AfxUserSetText(dlg, id, text)) << id;
        };
        const int start[3] = {1110, 1111, 1112}, end[3] = {1113, 1114, 1115};
        switch (dialog)
        {
        case IDD_QV_ADD_DSP:
            // the checks are enabled in fixed mode only: set them first
            AfxUserSetCheck(dlg, 1120, in.bFixX);
            AfxUserSetCheck(dlg, 1121, in.bFixY);
            AfxUserSetCheck(dlg, 1122, in.bFixRot);
            AfxUserClick(dlg, in.nConstraint == 1 ? 1119 : 1118);
            // the value edits take typing in flexible mode only
            if (in.nConstraint == 1)
            {
                number(1051, in.dStart[0]);
                number(1052, in.dStart[1]);
                number(1125, in.dStart[2]);
            }
            break;
        case IDD_QV_ADD_PRP:
            number(1133, in.dPressure);
            break;
        default:
            for (int i = 0; i < 3; ++i)
                number(start[i], in.dStart[i]);
            if (dialog == IDD_QV_ADD_TRACTION || dialog == IDD_QV_ADD_SPRING2)
            {
                for (int i = 0; i < 3; ++i)
                    number(end[i], in.dEnd[i]);
                EXPECT_TRUE(AfxUserSelect(dlg, 1083, in.nCoordOption));
            }
            if (dialog == IDD_QV_ADD_SPRING1 || dialog == IDD_QV_ADD_SPRING2) {
                EXPECT_TRUE(AfxUserSelect(dlg, 1088, in.nSpringOption));
            }
        }
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
}

std::vector<CQVDrwGeneral*> Objects(CQVDoc& doc)
{
    std::vector<CQVDrwGeneral*> v;
    for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos;)
        v.push_back(doc.GetDrawList()->GetNext(pos));
    return v;
}

std::string Name(int counter, const char* prefix) { return prefix + std::to_string(counter); }
} // namespace

// A line and a node picked in one run: the line's condition refers to it and
// is blue, the node's is a node condition in green, named in pick order.
// "固定约束" takes no typed values.
TEST(FemCommands, DisplacementOnALineAndANode)
{
    CTestDoc doc;
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    CQVNode* node = AddNode(doc, 5, 5, 3);
    line->Highlight(TRUE, FALSE);
    node->Highlight(TRUE, FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    AnswerWith(answerer, IDD_QV_ADD_DSP, [](tagQVBNDINPUT& in) {
        in.bFixX = TRUE;
        in.nConstraint = 0;
        in.dStart[0] = 7; // ignored: fixed
    });
    const int first = CQVDrawBndDspAction::s_nCounter;
    Bound<CQVDrawBndDspAction> cmd(&doc);
    cmd.Enter();
    EXPECT_TRUE(answerer.IsFinished());
    std::vector<CQVDrwGeneral*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 4u);
    auto* onLine = dynamic_cast<CQVDrwBndDsp*>(objs[2]);
    auto* onNode = dynamic_cast<CQVBndDsp*>(objs[3]);
    ASSERT_TRUE(onLine && onNode);
    EXPECT_EQ(std::string(onLine->GetName()), Name(first, "位移约束"));
    EXPECT_EQ(std::string(onNode->GetName()), Name(first + 1, "位移约束"));
    EXPECT_EQ(onLine->GetColor(), (COLORREF)0xFF0000);
    EXPECT_EQ(onNode->GetColor(), (COLORREF)0x00FF00);
    EXPECT_EQ(onLine->GetObjectA(), line);
    EXPECT_EQ(line->GetLock(), 1);
    EXPECT_EQ(onNode->GetNodeNum(), 3);
    EXPECT_EQ(onNode->GetPosition().x, 5.0);
    EXPECT_EQ(onNode->GetConstraintType(), QV_DSP_X);
    EXPECT_EQ(onNode->GetConstraintValue()[0], 0.0);
    EXPECT_FALSE(line->IsHighlighted());

    // "柔性约束": the bits get 0x8000 and the values are taken
    node->Highlight(TRUE, FALSE);
    AnswerWith(answerer, IDD_QV_ADD_DSP, [](tagQVBNDINPUT& in) {
        in.bFixY = TRUE;
        in.nConstraint = 1;
        in.dStart[1] = 0.25;
    });
    Bound<CQVDrawBndDspAction> again(&doc);
    again.Enter();
    auto* flexible = dynamic_cast<CQVBndDsp*>(doc.GetDrawList()->GetTail());
    ASSERT_NE(flexible, nullptr);
    EXPECT_EQ(flexible->GetConstraintType(), QV_DSP_Y | QV_DSP_FLEXIBLE);
    EXPECT_EQ(flexible->GetConstraintValue()[1], 0.25);
}

// Cancelling the dialog creates nothing and leaves the picks highlighted.
TEST(FemCommands, CancelCreatesNothing)
{
    CTestDoc doc;
    CQVNode* node = AddNode(doc, 0, 0, 1);
    node->Highlight(TRUE, FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.AnswerDialog(IDCANCEL);
    Bound<CQVDrawBndFrcAction> cmd(&doc);
    cmd.Enter();
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 1);
    EXPECT_TRUE(node->IsHighlighted());
}

// The filters keep what each command accepts.
TEST(FemCommands, FiltersKeepWhatTheCommandAccepts)
{
    CTestDoc doc;
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    CQVNode* node = AddNode(doc, 0, 0, 1);
    CQVPosition* point = nullptr;
    doc.NewObject(point);
    CQVElement* element = nullptr;
    doc.NewObject(element);
    struct Row
    {
        const char* what;
        int (*filter)(CQVDrwList*, CQVDoc*);
        std::vector<CQVDrwGeneral*> kept;
    } rows[] = {
        {"displacement", &CQVDrawBndDspAction::FilterSeleted, {line, node, point}},
        {"pore pressure", &CQVDrawBndPrpAction::FilterSeleted, {line, node, point}},
        {"force: points and nodes", &CQVDrawBndFrcAction::FilterSeleted, {node, point}},
        {"spring 1: points and nodes", &CQVDrawBndSpring1Action::FilterSeleted, {node, point}},
        {"traction: no points", &CQVDrawBndTractionAction::FilterSeleted, {line, node}},
        {"spring 2: no points", &CQVDrawBndSpring2Action::FilterSeleted, {line, node}},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        CQVDrwList list;
        for (CQVDrwGeneral* o : {(CQVDrwGeneral*)line, (CQVDrwGeneral*)node, (CQVDrwGeneral*)point,
                                 (CQVDrwGeneral*)element})
            list.AddTail(o);
        EXPECT_EQ(r.filter(&list, &doc), 1);
        std::vector<CQVDrwGeneral*> kept;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            kept.push_back(list.GetNext(pos));
        EXPECT_EQ(kept, r.kept);
    }
    CQVDrwList onlyLine;
    onlyLine.AddTail(line);
    EXPECT_EQ(CQVDrawBndFrcAction::FilterSeleted(&onlyLine, &doc), 0);
    EXPECT_TRUE(onlyLine.IsEmpty());
}

// Runs of nodes: on a line within 0.01 rad (either side of node 0), sorted
// along it, values interpolated by distance from the first node.
TEST(FemCommands, NodeRunsAreCheckedSortedAndInterpolated)
{
    struct Row
    {
        const char* what;
        std::vector<P> pts;
        int onLine;
    } rows[] = {
        {"one node", {P(0, 0)}, FALSE},
        {"two nodes", {P(0, 0), P(3, 4)}, TRUE},
        {"0.005 rad off", {P(0, 0), P(100, 0), P(50, 50 * std::tan(0.005))}, TRUE},
        {"0.02 rad off", {P(0, 0), P(100, 0), P(50, 50 * std::tan(0.02))}, FALSE},
        {"behind node 0", {P(0, 0), P(10, 0), P(-10, 0)}, TRUE},
        {"a node on node 0", {P(0, 0), P(10, 10), P(0, 0), P(5, 5)}, TRUE},
        {"coincident ends", {P(1, 1), P(1, 1)}, FALSE},
    };
    CTestDoc doc;
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.what);
        CQVDrwList list;
        int n = 1;
        for (P p : r.pts)
            list.AddTail(AddNode(doc, p.x, p.y, n++));
        EXPECT_EQ(CQVDrawBndTractionAction::IsNodeOnLine(&list), r.onLine);
    }

    // any order along the run: sorted from the smallest x, the values 0, the
    // mean and the end
    struct Sort
    {
        const char* what;
        std::vector<P> pts;
        std::vector<int> order; // node numbers after sorting
    } sorts[] = {
        {"horizontal, any order", {P(50, 0), P(100, 0), P(0, 0)}, {3, 1, 2}},
        {"vertical: lowest first", {P(0, 50), P(0, 100), P(0, 0)}, {3, 1, 2}},
        // steep, with x jitter: the smallest x lies in the middle
        // (the old rule, from the smallest x, folded it as 2, 1, 3)
        {"steep with jitter", {P(0.001, 0), P(0, 50), P(0.0015, 100)}, {3, 2, 1}},
    };
    for (const Sort& s : sorts)
    {
        SCOPED_TRACE(s.what);
        CQVDrwList list;
        int n = 1;
        for (P p : s.pts)
            list.AddTail(AddNode(doc, p.x, p.y, n++));
        ASSERT_TRUE(CQVDrawBndTractionAction::IsNodeOnLine(&list));
        CQVDrawBndTractionAction::SortNodes(&list);
        std::vector<int> order;
        for (POSITION pos = list.GetHeadPosition(); pos;)
            order.push_back(static_cast<CQVNode*>(list.GetNext(pos))->GetNodeNum());
        EXPECT_EQ(order, s.order);
    }

    CTestDoc run;
    for (P p : {P(50, 0), P(100, 0), P(0, 0)})
        AddNode(run, p.x, p.y, (int)p.x)->Highlight(TRUE, FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    AnswerWith(answerer, IDD_QV_ADD_TRACTION, [](tagQVBNDINPUT& in) {
        in.dStart[0] = 0;
        in.dEnd[0] = 10;
        in.nCoordOption = 1;
    });
    Bound<CQVDrawBndTractionAction> cmd(&run);
    cmd.Enter();
    auto* head = dynamic_cast<CQVBndFrc*>(run.GetDrawList()->GetTail());
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(head->GetChainLength(), 3);
    EXPECT_EQ(head->GetNodeNum(), 0);
    EXPECT_EQ(head->GetFrcValue()[0], 0.0);
    EXPECT_EQ(head->GetNextFrc()->GetFrcValue()[0], 5.0);
    EXPECT_EQ(head->GetNode2Frc()->GetFrcValue()[0], 10.0);
    EXPECT_EQ(head->GetNode2Frc()->GetCoordOption(), 1);
    EXPECT_EQ(head->GetColor(), (COLORREF)0x0000FF);
    EXPECT_EQ(run.GetDrawList()->GetCount(), 4) << "only the head enters the list";
}

// Nodes off a line: no node condition, but the condition on a picked line
// is still made; coincident ends: refused, no NaN anywhere.
TEST(FemCommands, RunsOffALineAreRefusedAndDrawingObjectsStillGetTheirs)
{
    CTestDoc doc;
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    line->Highlight(TRUE, FALSE);
    for (P p : {P(0, 0), P(10, 0), P(5, 5)})
        AddNode(doc, p.x, p.y, 1)->Highlight(TRUE, FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    AnswerWith(answerer, IDD_QV_ADD_SPRING2, [](tagQVBNDINPUT& in) {
        in.dStart[0] = 1;
        in.dEnd[0] = 2;
    });
    Bound<CQVDrawBndSpring2Action> cmd(&doc);
    cmd.Enter();
    EXPECT_EQ(doc.GetDrawList()->GetCount(), 5);
    auto* onLine = dynamic_cast<CQVDrwBndSpr*>(doc.GetDrawList()->GetTail());
    ASSERT_NE(onLine, nullptr);
    EXPECT_EQ(onLine->GetObjectA(), line);
    ASSERT_NE(onLine->GetNode2Spr(), nullptr);
    EXPECT_EQ(onLine->GetNode2SprValue()[0], 2.0);
    EXPECT_EQ(onLine->GetColor(), (COLORREF)0x00FF00);
}

// Elements: nodes in the order picked, a second pick removes; the number is
// the largest plus one; two nodes give a red bar of thickness 3; one node is
// refused and the command goes on.
TEST(FemCommands, ElementsFromPickedNodes)
{
    CTestDoc doc;
    CQVNode* p = AddNode(doc, 0, 0, 1);
    CQVNode* q = AddNode(doc, 10, 0, 2);
    CQVNode* r = AddNode(doc, 10, 10, 3);
    CQVElement* old = nullptr;
    doc.NewObject(old);
    old->SetEleNum(41);

    Bound<CQVDrawElementAction> cmd(&doc);
    for (CQVNode* n : {r, p, q, p, p}) // R, P, Q, then P twice: out and in again
    {
        CQVDrwList picked;
        picked.AddTail(n);
        CQVDrawElementAction::FilterSeleted(&picked, &doc);
    }
    for (CQVNode* n : {p, q, r})
        n->Highlight(TRUE, FALSE);
    const int counter = CQVDrawElementAction::s_nCounter;
    cmd.Enter();
    auto* e = dynamic_cast<CQVElement*>(doc.GetDrawList()->GetHead());
    ASSERT_NE(e, nullptr) << "the element goes to the head of the list";
    ASSERT_NE(e, old);
    EXPECT_EQ(std::string(e->GetName()), Name(counter, "单元"));
    ASSERT_EQ(e->GetNodes().GetSize(), 3);
    EXPECT_EQ(e->GetNodes()[0], 3);
    EXPECT_EQ(e->GetNodes()[1], 2);
    EXPECT_EQ(e->GetNodes()[2], 1);
    EXPECT_EQ(e->GetEleNum(), 42);
    EXPECT_GT(e->GetID(), 0);

    // two nodes: a bar
    Bound<CQVDrawElementAction> bar(&doc);
    doc.SelectAll(FALSE, nullptr);
    for (CQVNode* n : {p, q})
    {
        CQVDrwList picked;
        picked.AddTail(n);
        CQVDrawElementAction::FilterSeleted(&picked, &doc);
        n->Highlight(TRUE, FALSE);
    }
    bar.Enter();
    auto* b = dynamic_cast<CQVElement*>(doc.GetDrawList()->GetHead());
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->GetThickness(), 3.0f);
    EXPECT_EQ(b->GetColor(), (COLORREF)0x0000FF);
    EXPECT_EQ(b->GetEleNum(), 43);

    // one node: nothing made
    doc.SelectAll(FALSE, nullptr);
    const int before = doc.GetDrawList()->GetCount();
    p->Highlight(TRUE, FALSE);
    Bound<CQVDrawElementAction> one(&doc);
    one.Enter();
    EXPECT_EQ(doc.GetDrawList()->GetCount(), before);
}

// The name counters belong to the process: each run goes on from the last.
// A refusing document hook leaves each new object marked deleted.
// The single-value dialogs through their commands: what is typed by control
// id is what the node's new condition holds.
TEST(FemCommands, SingleValueDialogsReachTheirConditions)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    struct Row
    {
        UINT dialog;
        std::function<void(CQVDoc&)> run;
        std::function<void(tagQVBNDINPUT&)> fill;
        std::function<void(CQVDrwGeneral*)> check;
    };
    const std::vector<Row> rows = {
        {IDD_QV_ADD_FORCE, [](CQVDoc& d) { Bound<CQVDrawBndFrcAction>(&d).Enter(); },
         [](tagQVBNDINPUT& in) {
             in.dStart[0] = 1.5;
             in.dStart[1] = -20;
             in.dStart[2] = 0.125;
         },
         [](CQVDrwGeneral* o) {
             auto* f = dynamic_cast<CQVBndFrc*>(o);
             ASSERT_NE(f, nullptr);
             EXPECT_EQ(f->GetFrcType(), 1);
             EXPECT_EQ(f->GetFrcValue()[0], 1.5);
             EXPECT_EQ(f->GetFrcValue()[1], -20.0);
             EXPECT_EQ(f->GetFrcValue()[2], 0.125);
         }},
        {IDD_QV_ADD_PRP, [](CQVDoc& d) { Bound<CQVDrawBndPrpAction>(&d).Enter(); },
         [](tagQVBNDINPUT& in) { in.dPressure = 98.1; },
         [](CQVDrwGeneral* o) {
             auto* p = dynamic_cast<CQVBndPrp*>(o);
             ASSERT_NE(p, nullptr);
             EXPECT_EQ(p->GetPrpValue(), 98.1);
         }},
        {IDD_QV_ADD_SPRING1, [](CQVDoc& d) { Bound<CQVDrawBndSpring1Action>(&d).Enter(); },
         [](tagQVBNDINPUT& in) {
             in.dStart[1] = 3e4;
             in.nSpringOption = 1;
         },
         [](CQVDrwGeneral* o) {
             auto* s = dynamic_cast<CQVBndSpr*>(o);
             ASSERT_NE(s, nullptr);
             EXPECT_EQ(s->GetSprValue()[0], 0.0);
             EXPECT_EQ(s->GetSprValue()[1], 3e4);
             EXPECT_EQ(s->GetDirectionOption(), 1);
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.dialog);
        CTestDoc doc;
        AddNode(doc, 1, 2, 4)->Highlight(TRUE, FALSE);
        AnswerWith(answerer, row.dialog, row.fill);
        row.run(doc);
        EXPECT_TRUE(answerer.IsFinished());
        ASSERT_EQ(doc.GetDrawList()->GetCount(), 2);
        row.check(doc.GetDrawList()->GetTail());
    }
}

TEST(FemCommands, CountersGoOnAndARefusalDeletes)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    const int first = CQVDrawBndSpring1Action::s_nCounter;
    for (int run = 0; run < 2; ++run)
    {
        CTestDoc doc; // a new document each time
        doc.bRefuse = run == 1;
        AddNode(doc, 0, 0, 1)->Highlight(TRUE, FALSE);
        AnswerWith(answerer, IDD_QV_ADD_SPRING1, [](tagQVBNDINPUT& in) { in.dStart[0] = 5; });
        Bound<CQVDrawBndSpring1Action> cmd(&doc);
        cmd.Enter();
        if (run == 0)
        {
            auto* s = dynamic_cast<CQVBndSpr*>(doc.GetDrawList()->GetTail());
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(std::string(s->GetName()), Name(first, "集中弹簧"));
            EXPECT_EQ(s->GetSprType(), 1);
            EXPECT_FALSE(s->IsDeleted());
        }
        else // refused: marked deleted, and the finishing snapshot purges it
            EXPECT_EQ(doc.GetDrawList()->GetCount(), 1);
    }
    EXPECT_EQ(CQVDrawBndSpring1Action::s_nCounter, first + 2) << "a refused object used its number too";
}

// The node command: each click a red node numbered one above the largest.
TEST(FemCommands, NodesAreNumberedOneAboveTheLargest)
{
    CTestDoc doc;
    AddNode(doc, 0, 0, 7);
    Bound<CQVDrawNodeAction> cmd(&doc);
    CQVNode* n = cmd.AddNode(P(3, 4));
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->GetNodeNum(), 8);
    EXPECT_EQ(n->GetColor(), (COLORREF)255);
    EXPECT_EQ(n->GetPosition().y, 4.0);
    EXPECT_EQ(doc.GetDrawList()->GetTail(), n);
    EXPECT_GT(n->GetID(), 0);
}

namespace
{
using qvtest::CHintView;
using CCountingDoc = qvtest::CUndoCountDoc;
} // namespace

// Every input dialog through its command: OK makes one new object, sends
// hint 1, marks the document modified and records one snapshot. Cancel makes
// nothing and leaves the flag clear; the four single-value commands still
// send hint 1 (their views are updated whatever the answer) and, having
// changed nothing, record no snapshot; the two distributed ones send none of
// their own, but they un-highlighted the picks before asking, so the
// finishing snapshot is recorded. Every snapshot's clean-up sends one more
// hint 1 (also when nothing was deleted), so OK gives {1, 1}.
TEST(FemCommands, EachInputDialogEndsWithItsHintModifiedFlagAndSnapshot)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    struct Row
    {
        UINT dialog;
        BOOL bOnLine; // the distributed commands take the line, the others the node
        std::function<void(CQVDoc&)> run;
        std::vector<LPARAM> cancelHints;
        int cancelSnapshots;
    };
    const std::vector<Row> rows = {
        // The undo snapshot's purge removes nothing here and sends no hint.
        {IDD_QV_ADD_DSP, FALSE, [](CQVDoc& d) { Bound<CQVDrawBndDspAction>(&d).Enter(); }, {1}, 0},
        {IDD_QV_ADD_FORCE, FALSE, [](CQVDoc& d) { Bound<CQVDrawBndFrcAction>(&d).Enter(); }, {1}, 0},
        {IDD_QV_ADD_PRP, FALSE, [](CQVDoc& d) { Bound<CQVDrawBndPrpAction>(&d).Enter(); }, {1}, 0},
        {IDD_QV_ADD_SPRING1, FALSE, [](CQVDoc& d) { Bound<CQVDrawBndSpring1Action>(&d).Enter(); }, {1}, 0},
        {IDD_QV_ADD_TRACTION, TRUE, [](CQVDoc& d) { Bound<CQVDrawBndTractionAction>(&d).Enter(); }, {}, 1},
        {IDD_QV_ADD_SPRING2, TRUE, [](CQVDoc& d) { Bound<CQVDrawBndSpring2Action>(&d).Enter(); }, {}, 1},
    };
    for (const Row& row : rows)
    {
        for (BOOL bOK : {TRUE, FALSE})
        {
            SCOPED_TRACE(std::to_string(row.dialog) + (bOK ? " OK" : " Cancel"));
            CCountingDoc doc;
            doc.m_bAutoDelete = FALSE;
            ASSERT_TRUE(doc.OnNewDocument());
            CHintView view;
            doc.AddView(&view);
            CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
            CQVNode* node = AddNode(doc, 5, 5, 3);
            CQVDrwGeneral* picked = row.bOnLine ? (CQVDrwGeneral*)line : node;
            picked->Highlight(TRUE, FALSE);
            doc.TakeUndoSnapshot();
            doc.SetModifiedFlag(FALSE);
            const int snapshots = doc.UndoCount();
            view.hints.clear(); // what adding the line and the node sent

            if (bOK)
                AnswerWith(answerer, row.dialog, [](tagQVBNDINPUT& in) {
                    in.bFixX = TRUE;
                    in.dStart[0] = 2;
                    in.dEnd[0] = 4;
                    in.dPressure = 1;
                });
            else
                answerer.AnswerDialog(IDCANCEL);
            row.run(doc);
            EXPECT_TRUE(answerer.IsFinished());

            int live = 0;
            for (CQVDrwGeneral* o : Objects(doc))
                live += !o->IsDeleted();
            EXPECT_EQ(live, bOK ? 3 : 2);
            const std::vector<LPARAM> hints = bOK ? std::vector<LPARAM>{1} : row.cancelHints;
            EXPECT_EQ(view.hints, hints);
            EXPECT_EQ(doc.IsModified(), bOK);
            EXPECT_EQ(doc.UndoCount(), snapshots + (bOK ? 1 : row.cancelSnapshots));
            if (bOK)
            {
                EXPECT_FALSE(picked->IsHighlighted());
            }
            doc.RemoveView(&view);
            doc.DeleteContents();
        }
    }
}

namespace
{
// A document whose workspace tree exists, as after its first activation.
class CTreeDoc : public CTestDoc
{
public:
    CWnd host;
    CDrawingTree* tree = nullptr;
    CTreeDoc()
    {
        viewtest::EnsureApp();
        host.Create(nullptr, "tree host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
        tree = new CDrawingTree(0);
        tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &host, 2);
        tree->SetDocument(this);
        m_pDrawingTree = tree; // the document owns it
    }
    BOOL Listed(CQVDrwGeneral* pObj) const
    {
        return pObj->GetTreeItem() != nullptr && pObj->GetWorkspaceTree() == tree;
    }
};
} // namespace

// What the boundary, element and node commands make enters the document's
// workspace tree (its finite-element and drawing trees are one); the links
// of a chain are not objects of the document and stay out.
TEST(FemCommands, NewConditionsNodesAndElementsJoinTheTree)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    CTreeDoc doc;
    CQVLine* line = qvtest::AddTestLine(doc, 0, 0, 10, 0);
    CQVNode* a = AddNode(doc, 0, 5, 1);
    CQVNode* b = AddNode(doc, 10, 5, 2);

    line->Highlight(TRUE, FALSE);
    a->Highlight(TRUE, FALSE);
    AnswerWith(answerer, IDD_QV_ADD_DSP, [](tagQVBNDINPUT& in) { in.bFixX = TRUE; });
    Bound<CQVDrawBndDspAction>(&doc).Enter();
    std::vector<CQVDrwGeneral*> objs = Objects(doc);
    ASSERT_EQ(objs.size(), 5u);
    EXPECT_TRUE(doc.Listed(objs[3])) << "on the line";
    EXPECT_TRUE(doc.Listed(objs[4])) << "on the node";

    a->Highlight(TRUE, FALSE);
    b->Highlight(TRUE, FALSE);
    AnswerWith(answerer, IDD_QV_ADD_TRACTION, [](tagQVBNDINPUT& in) { in.dStart[0] = in.dEnd[0] = 1; });
    Bound<CQVDrawBndTractionAction>(&doc).Enter();
    auto* head = dynamic_cast<CQVBndFrc*>(doc.GetDrawList()->GetTail());
    ASSERT_NE(head, nullptr);
    EXPECT_TRUE(doc.Listed(head));
    ASSERT_NE(head->GetNextFrc(), nullptr);
    EXPECT_EQ(head->GetNextFrc()->GetTreeItem(), nullptr);

    Bound<CQVDrawElementAction> element(&doc);
    for (CQVNode* n : {a, b})
    {
        CQVDrwList picked;
        picked.AddTail(n);
        CQVDrawElementAction::FilterSeleted(&picked, &doc);
        n->Highlight(TRUE, FALSE);
    }
    element.Enter();
    auto* e = dynamic_cast<CQVElement*>(doc.GetDrawList()->GetHead());
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(doc.Listed(e));

    Bound<CQVDrawNodeAction> node(&doc);
    CQVNode* n = node.AddNode(P(3, 4));
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(doc.Listed(n));

    // refused by the document: marked deleted, and its item goes with it
    doc.bRefuse = TRUE;
    a->Highlight(TRUE, FALSE);
    AnswerWith(answerer, IDD_QV_ADD_PRP, [](tagQVBNDINPUT& in) { in.dPressure = 1; });
    CQVDrwGeneral* last = doc.GetDrawList()->GetTail();
    {
        Bound<CQVDrawBndPrpAction> prp(&doc);
        prp.EnableUndo(FALSE); // keep the refused object in the list to look at it
        prp.Enter();
    }
    CQVDrwGeneral* refused = doc.GetDrawList()->GetTail();
    ASSERT_NE(refused, last);
    EXPECT_TRUE(refused->IsDeleted());
    EXPECT_EQ(refused->GetTreeItem(), nullptr);
    EXPECT_EQ(doc.tree->ItemFromData(reinterpret_cast<DWORD_PTR>(refused)), nullptr);
    doc.DeleteContents();
}
