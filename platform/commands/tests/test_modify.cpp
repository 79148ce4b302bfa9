// The modify commands driven through a drawing view: started by the view's
// handlers, fed clicks, typed words and numbers and Enter as the view and
// the command window hand them on. The view has no window here: its screen
// list is the whole drawing, and what it prompts is recorded. Each test
// names what it guards.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../workbench/tests/test_view_fixture.h"

#include "QVDrawingTree.h"
#include "QVLine.h"
#include "fw_modal.h"
#include "QVLinePair.h"
#include "QVModifyCut.h"
#include "QVModifyShared.h"
#include "QVModifyEdit.h"
#include "QVModifyTransform.h"
#include "QVPlane.h"

namespace
{
using P = QVPoint2<double>;

// A document whose hook records every question and refuses the codes asked.
class CHookDoc : public CQVDoc
{
public:
    struct Call
    {
        int code;
        CQVDrwGeneral* obj;
        CQVDrwGeneral* other;
    };
    std::set<int> refuse;
    std::vector<Call> calls;
    int trimPieces = -1; // the pieces handed with the last trim
    BOOL OnObjectChanged(int nCode, CQVDrwGeneral* pObj, CQVDrwGeneral* pOther) override
    {
        calls.push_back({nCode, pObj, pOther});
        if (nCode == OC_TRIM)
            trimPieces = (int)reinterpret_cast<CQVDrwList*>(pOther)->GetCount();
        return refuse.count(nCode) ? FALSE : TRUE;
    }
    // A workspace tree, as after the document's first activation; the
    // document owns it.
    CWnd treeHost;
    CDrawingTree* tree = nullptr;
    void GiveTree()
    {
        treeHost.Create(nullptr, "tree host", WS_POPUP, CRect(0, 0, 200, 200), nullptr, 0);
        tree = new CDrawingTree(0);
        tree->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &treeHost, 2);
        tree->SetDocument(this);
        m_pDrawingTree = tree;
    }
    bool Listed(CQVDrwGeneral* pObj) const
    {
        return pObj->GetTreeItem() != nullptr && pObj->GetWorkspaceTree() == tree;
    }
    int Asked(int code) const
    {
        int n = 0;
        for (const Call& c : calls)
            n += c.code == code;
        return n;
    }
};

// A line that shows its lock count and records the property runs it gets.
class CProbeLine : public CQVLine
{
public:
    int Count() const { return m_iLock; }
    static std::vector<std::pair<CQVDrwGeneral*, CQVDrwList*>> runs;
    BOOL ModifyProperty(const tagQVDRAWSETTING&, CQVDrwList* list) override
    {
        runs.push_back({this, list});
        return TRUE;
    }
};
std::vector<std::pair<CQVDrwGeneral*, CQVDrwList*>> CProbeLine::runs;

// A view bound to a document without a window.
class CCmdTestView : public CQVView
{
public:
    std::vector<CString> prompts;
    void Prompt(CString& text, char end) override
    {
        prompts.push_back(text);
        CQVView::Prompt(text, end);
    }
    using CQVView::Prompt;
    void Bind(CQVDoc* pDoc)
    {
        m_pDocument = pDoc;
        InstallDefaultAction();
    }
    void Unbind()
    {
        CQVAction::EndInView(this);
        DeleteDefaultAction();
        m_pDocument = nullptr;
    }
    // Every object counts as on the screen.
    void BuildScreenList() override
    {
        delete m_pScreenList;
        m_pScreenList = new CQVDrwList;
        CQVDrwList* all = GetDocument()->GetDrawList();
        for (POSITION pos = all->GetHeadPosition(); pos;)
            m_pScreenList->AddTail(all->GetNext(pos));
    }
};

std::vector<BYTE> Store(CQVDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.Serialize(ar);
    }
    return std::vector<BYTE>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// One document on a 400 x 400 view of the world (0, 0)-(100, 100).
class ModifyTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_doc = new CHookDoc;
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnNewDocument());
        viewtest::SetWindows(m_doc, 0, 0, 100, 100);
        m_view = new CCmdTestView;
        m_view->Bind(m_doc);
        CQVAction::SetPromptFlag(1);
    }
    void TearDown() override
    {
        m_view->Unbind();
        delete m_view;
        m_doc->DeleteContents();
        delete m_doc;
    }

    CProbeLine* Line(double x0, double y0, double x1, double y1, const char* name = "L")
    {
        CProbeLine* p = nullptr;
        m_doc->NewObject(p);
        p->FromPoint(x0, y0);
        p->ToPoint(x1, y1);
        p->SetName(name);
        p->SetLayerName("0");
        p->SetAddStage(0, 1);
        p->SetColor(RGB(255, 0, 0), FALSE);
        m_view->BuildScreenList();
        return p;
    }
    // The state before a command, as undo must give it back.
    std::vector<BYTE> Checkpoint()
    {
        m_view->BuildScreenList();
        m_doc->TakeUndoSnapshot();
        return Store(*m_doc);
    }
    CQVAction* Cur() const { return m_view->m_pCurAction; }
    void Click(double x, double y) { Cur()->OnLButtonDown(0, P(x, y)); }
    void Move(double x, double y) { Cur()->OnMouseMove(0, P(x, y)); }
    void Enter() { Cur()->OnChar(13, 1, 0); }
    void Esc() { Cur()->OnChar(27, 1, 0); }
    void Type(const char* word) { Cur()->OnInput(CString(word)); }
    void Number(double d) { Cur()->OnInput(d); }
    bool Saw(const char* text) const
    {
        for (const CString& p : m_view->prompts)
            if (p == CString(text))
                return true;
        return false;
    }
    bool AtDefault() const { return Cur() == m_view->m_pDefaultAction; }
    // Whether the object is still in the drawing. Objects marked deleted are
    // freed by the snapshot a finished command takes: never dereference
    // one afterwards.
    bool InDrawing(const CQVDrwGeneral* o) const
    {
        for (CQVDrwGeneral* live : Live())
            if (live == o)
                return true;
        return false;
    }
    std::vector<CQVDrwGeneral*> Live() const
    {
        std::vector<CQVDrwGeneral*> v;
        CQVDrwList* l = m_doc->GetDrawList();
        for (POSITION pos = l->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = l->GetNext(pos);
            if (!o->IsDeleted())
                v.push_back(o);
        }
        return v;
    }
    static CQVLine* AsLine(CQVDrwGeneral* o) { return DYNAMIC_DOWNCAST(CQVLine, o); }

    CHookDoc* m_doc = nullptr;
    CCmdTestView* m_view = nullptr;
};

} // namespace

// ---------------------------------------------------------------- move

TEST_F(ModifyTest, MoveTakesThePreselectionSkipsLockedObjectsAndUndoesByteForByte)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 30, 20, 30);
    b->Lock();
    a->Highlight(TRUE, FALSE);
    b->Highlight(TRUE, FALSE);
    const std::vector<BYTE> before = Checkpoint();

    m_view->OnModifyMove();
    EXPECT_TRUE(Saw("找到2个对象"));
    EXPECT_TRUE(Saw("忽略1个锁定的对象!"));
    EXPECT_TRUE(Saw("指定基准点或者位移:"));
    Click(0, 0);
    Move(3, 1);
    Click(5, 0);
    EXPECT_TRUE(AtDefault());
    EXPECT_EQ(a->FromPoint().x, 15.0);
    EXPECT_EQ(b->FromPoint().x, 10.0); // locked: not moved
    EXPECT_EQ(m_doc->Asked(OC_MOVE), 1);
    EXPECT_FALSE(a->IsHighlighted());
    const std::vector<BYTE> after = Store(*m_doc);

    m_doc->UndoSnapshot();
    EXPECT_EQ(Store(*m_doc), before);
    m_doc->RedoSnapshot();
    EXPECT_EQ(Store(*m_doc), after);
}

TEST_F(ModifyTest, MoveByTheBasePointsCoordinatesPicksAndRefusals)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 50, 20, 50);

    // no selection: picking first; an empty Enter with nothing ends quietly
    m_view->OnModifyMove();
    EXPECT_TRUE(Saw("选择对象:"));
    Enter();
    EXPECT_TRUE(AtDefault());

    m_view->OnModifyMove();
    Click(15, 10); // picks a
    Click(15, 50); // picks b
    Enter();
    EXPECT_TRUE(Saw("找到2个对象"));
    Click(3, 4);
    Enter(); // the displacement is the base point itself
    EXPECT_TRUE(AtDefault());
    EXPECT_EQ(a->FromPoint().x, 13.0);
    EXPECT_EQ(a->FromPoint().y, 14.0);
    EXPECT_EQ(b->ToPoint().y, 54.0);

    // a refusal leaves the object in place
    m_doc->refuse = {OC_MOVE};
    a->Highlight(TRUE, FALSE);
    m_view->OnModifyMove();
    Click(0, 0);
    Click(5, 5);
    EXPECT_EQ(a->FromPoint().x, 13.0);

    // only locked objects: the message, and picking again
    a->Lock();
    a->Highlight(TRUE, FALSE);
    m_view->OnModifyMove();
    EXPECT_TRUE(Saw("*无法移动锁定的对象*"));
    Esc();
    EXPECT_TRUE(AtDefault());
}

// ---------------------------------------------------------------- copy

TEST_F(ModifyTest, MultipleCopiesGetNewIdsAndNamesAndUndo)
{
    CProbeLine* a = Line(10, 10, 20, 10, "边");
    a->Highlight(TRUE, FALSE);
    const std::vector<BYTE> before = Checkpoint();
    const int firstId = a->GetID();

    m_view->OnModifyCopy();
    EXPECT_TRUE(Saw("指定基准点或者位移，或者[Multiple]:"));
    Type("m");
    Click(0, 0);
    EXPECT_TRUE(Saw("指定第二点:"));
    Move(1, 1);
    Click(0, 20);
    Click(0, 40);
    EXPECT_FALSE(AtDefault()); // stays for the next copy
    Enter();
    EXPECT_TRUE(AtDefault());

    std::vector<CQVDrwGeneral*> live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(AsLine(live[1])->FromPoint().y, 30.0);
    EXPECT_EQ(AsLine(live[2])->FromPoint().y, 50.0);
    for (int k : {1, 2})
    {
        EXPECT_EQ(live[k]->GetName(), CString("边Copy"));
        EXPECT_GT(live[k]->GetID(), firstId);
        EXPECT_FALSE(live[k]->IsHighlighted());
    }
    EXPECT_NE(live[1]->GetID(), live[2]->GetID());
    EXPECT_EQ(m_doc->Asked(OC_COPY), 2);

    const std::vector<BYTE> after = Store(*m_doc);
    m_doc->UndoSnapshot();
    EXPECT_EQ(Store(*m_doc), before);
    m_doc->RedoSnapshot();
    EXPECT_EQ(Store(*m_doc), after);
}

// A copied plane holds its own lock: deleting the original leaves every
// curve locked; a refused copy changes no lock.
TEST_F(ModifyTest, CopiesOfAPlaneKeepTheirCurvesLocked)
{
    CProbeLine* side[4] = {Line(10, 10, 30, 10), Line(30, 10, 30, 30), Line(30, 30, 10, 30), Line(10, 30, 10, 10)};
    CQVPlane* plane = nullptr;
    m_doc->NewObject(plane);
    for (CProbeLine* l : side)
        plane->GetOuterBoundary().AddTail(l);
    plane->LockObjects(TRUE);
    auto locks = [&] {
        std::vector<int> v;
        for (CProbeLine* l : side)
            v.push_back(l->Count());
        return v;
    };

    m_doc->refuse = {OC_COPY};
    plane->Highlight(TRUE, FALSE);
    m_view->OnModifyCopy();
    Click(0, 0);
    Click(50, 0);
    EXPECT_EQ(locks(), (std::vector<int>{1, 1, 1, 1}));

    m_doc->refuse.clear();
    plane->Highlight(TRUE, FALSE);
    m_view->OnModifyCopy();
    Click(0, 0);
    Click(50, 0);
    EXPECT_EQ(locks(), (std::vector<int>{2, 2, 2, 2}));
    plane->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{1, 1, 1, 1}));

    // a line pair the same way
    CQVLinePair* pair = nullptr;
    m_doc->NewObject(pair);
    pair->SetObject1(side[0]);
    pair->SetObject2(side[2]);
    pair->LockObjects(TRUE);
    pair->Highlight(TRUE, FALSE);
    m_view->OnModifyCopy();
    Click(0, 0);
    Click(50, 0);
    EXPECT_EQ(locks(), (std::vector<int>{3, 1, 3, 1}));
    pair->Delete();
    EXPECT_EQ(locks(), (std::vector<int>{2, 1, 2, 1}));
}

// ---------------------------------------------------------------- mirror

TEST_F(ModifyTest, MirrorKeepsOrDeletesTheSourcesAsEraseWould)
{
    CProbeLine* a = Line(10, 10, 20, 10, "a");
    CProbeLine* locked = Line(10, 40, 20, 40, "b");
    locked->Lock();
    CProbeLine* refused = Line(10, 70, 20, 70, "c");
    CQVPlane* plane = nullptr; // has no mirror of its own: skipped
    m_doc->NewObject(plane);
    for (CQVDrwGeneral* o : std::initializer_list<CQVDrwGeneral*>{a, locked, refused, plane})
        o->Highlight(TRUE, FALSE);

    CHookDoc* doc = m_doc;
    doc->calls.clear();

    m_view->OnModifyMirror();
    EXPECT_TRUE(Saw("找到4个对象"));
    Click(50, 0);
    EXPECT_TRUE(Saw("指定镜象指线上的第二点:"));
    Move(50, 30);
    Click(50, 100);
    EXPECT_TRUE(Saw("删除原来的对象?[Yes/No]<N>:"));
    // the hook refuses deletions: only after the mirrored copies were asked
    doc->refuse = {OC_DELETE};
    Type("y");
    EXPECT_TRUE(AtDefault());

    std::vector<CQVDrwGeneral*> live = Live();
    // a, b, c, the plane, and three mirrored lines (none for the plane)
    ASSERT_EQ(live.size(), 7u);
    EXPECT_EQ(AsLine(live[4])->FromPoint().x, 90.0);
    EXPECT_EQ(live[4]->GetName(), CString("aMirror"));
    EXPECT_EQ(doc->Asked(OC_MIRROR), 3);
    EXPECT_EQ(doc->Asked(OC_DELETE), 2); // a and c; the locked b is not asked about
    EXPECT_TRUE(Saw("忽略1个锁定的对象!"));
    EXPECT_TRUE(InDrawing(a)); // refused
    EXPECT_TRUE(InDrawing(locked));

    // with the deletion allowed, "yes" deletes; Enter keeps
    doc->refuse.clear();
    a->Highlight(TRUE, FALSE);
    m_view->OnModifyMirror();
    Click(50, 0);
    Click(50, 100);
    Type("yes");
    EXPECT_FALSE(InDrawing(a));
    refused->Highlight(TRUE, FALSE);
    m_view->OnModifyMirror();
    Click(50, 0);
    Click(50, 100);
    Enter();
    EXPECT_TRUE(InDrawing(refused));
    EXPECT_EQ(Live().size(), 8u);
}

// ---------------------------------------------------------------- offset

TEST_F(ModifyTest, OffsetByDistanceAndThroughAPoint)
{
    const double distance = CQVModifyOffsetAction::m_dDistance;
    CProbeLine* a = Line(10, 10, 60, 10, "h");

    m_view->OnModifyOffset();
    for (double bad : {0.0, -3.0})
    {
        const size_t n = m_view->prompts.size();
        Number(bad);
        ASSERT_GT(m_view->prompts.size(), n);
        EXPECT_EQ(m_view->prompts[n], CString("*输入错误*"));
    }
    EXPECT_EQ(CQVModifyOffsetAction::m_dDistance, distance);
    Number(2);
    EXPECT_TRUE(Saw("指定偏移的对象:"));
    Click(30, 10);
    EXPECT_TRUE(Saw("指定偏移一侧的点:"));
    Click(30, 15);
    Enter();
    EXPECT_TRUE(AtDefault());
    std::vector<CQVDrwGeneral*> live = Live();
    ASSERT_EQ(live.size(), 2u);
    EXPECT_DOUBLE_EQ(AsLine(live[1])->FromPoint().y, 12.0);
    EXPECT_EQ(live[1]->GetName(), CString("hOffset"));
    EXPECT_EQ(CQVModifyOffsetAction::m_dDistance, 2.0);

    m_view->OnModifyOffset();
    Type("t");
    Click(30, 10);
    EXPECT_TRUE(Saw("指定偏移通过的点:"));
    Click(30, 25);
    Enter();
    live = Live();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_DOUBLE_EQ(AsLine(live[2])->FromPoint().y, 25.0);

    // a refused offset is marked deleted
    m_doc->refuse = {OC_OFFSET};
    m_view->OnModifyOffset();
    Enter();
    Click(30, 10);
    Click(30, 5);
    Enter();
    EXPECT_EQ(Live().size(), 3u);
    (void)a;
    CQVModifyOffsetAction::m_dDistance = distance;
}

// ---------------------------------------------------------------- erase, hide, unhide, excavate

TEST_F(ModifyTest, EraseOnAPreselectionEndsWithinInit)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 30, 20, 30);
    CProbeLine* c = Line(10, 50, 20, 50);
    b->Lock();
    for (CProbeLine* l : {a, b, c})
        l->Highlight(TRUE, FALSE);
    const std::vector<BYTE> before = Checkpoint();

    m_view->OnModifyDelete();
    EXPECT_TRUE(AtDefault()); // not left as the current command
    EXPECT_TRUE(Saw("忽略1个锁定的对象!"));
    EXPECT_TRUE(Saw("删除2个对象"));
    EXPECT_FALSE(InDrawing(a));
    ASSERT_TRUE(InDrawing(b));
    EXPECT_FALSE(b->IsHighlighted());
    EXPECT_FALSE(InDrawing(c));

    m_doc->UndoSnapshot();
    EXPECT_EQ(Store(*m_doc), before);
}

TEST_F(ModifyTest, EraseByPickingAndWhatTheHookRefuses)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 30, 20, 30);
    m_view->OnModifyDelete();
    EXPECT_TRUE(Saw("选择要删除的对象:"));
    const size_t n = m_view->prompts.size();
    Enter(); // nothing picked: no output
    EXPECT_TRUE(AtDefault());
    for (size_t k = n; k < m_view->prompts.size(); ++k)
        EXPECT_EQ(m_view->prompts[k].Find("删除"), -1);

    m_doc->refuse = {OC_DELETE};
    m_view->OnModifyDelete();
    Click(15, 10);
    Click(15, 30);
    Enter();
    EXPECT_TRUE(Saw("删除0个对象"));
    EXPECT_FALSE(a->IsDeleted());
    EXPECT_TRUE(a->IsHighlighted()); // refused objects stay selected
    EXPECT_TRUE(b->IsHighlighted());
}

TEST_F(ModifyTest, HideUnhideAndExcavate)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 30, 20, 30);
    CProbeLine* c = Line(10, 50, 20, 50);
    CProbeLine* d = Line(10, 70, 20, 70);
    c->SetVisible(0);
    a->Highlight(TRUE, FALSE);
    b->Highlight(TRUE, FALSE);
    m_view->OnModifyHide();
    EXPECT_TRUE(AtDefault());
    EXPECT_TRUE(Saw("隐藏2个对象，共3个隐藏的对象"));
    EXPECT_FALSE(a->IsVisible());

    // Enter: only the selected ones
    a->Highlight(TRUE, FALSE);
    m_view->OnModifyUnhide();
    EXPECT_TRUE(Saw("取消隐藏[所有对象All/选中的对象Selected]<Selected>:"));
    Enter();
    EXPECT_TRUE(a->IsVisible());
    EXPECT_FALSE(b->IsVisible());
    m_view->OnModifyUnhide();
    Type("a");
    EXPECT_TRUE(b->IsVisible() && c->IsVisible());
    EXPECT_TRUE(AtDefault());

    // at stage 2, increment 1
    CWordArray steps;
    steps.Add(3);
    steps.Add(3);
    steps.Add(3);
    m_doc->SetStepNumberArray(steps);
    m_doc->SetCurStage(2, 1);
    a->Highlight(FALSE, FALSE);
    d->Highlight(TRUE, FALSE);
    m_view->OnModifyExcavate();
    EXPECT_TRUE(AtDefault());
    EXPECT_TRUE(Saw("共挖去1个对象"));
    WORD stage = 0, increment = 0;
    d->GetExcStage(&stage, &increment);
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(increment, 1);
}

// ---------------------------------------------------------------- trim and extend

TEST_F(ModifyTest, TrimLosesTheMiddlePartUnlessRefusedOrLocked)
{
    CProbeLine* e1 = Line(30, 0, 30, 100);
    CProbeLine* e2 = Line(60, 0, 60, 100);
    CProbeLine* l = Line(10, 50, 80, 50);
    const int lastId = l->GetID();

    m_doc->refuse = {OC_TRIM};
    m_view->OnModifyTrim();
    Click(30, 20);
    Click(60, 20);
    Enter();
    EXPECT_TRUE(Saw("选择修剪的对象:"));
    Click(45, 50);
    EXPECT_TRUE(InDrawing(l)); // refused: revived, pieces dropped
    EXPECT_EQ(Live().size(), 3u);
    Enter();
    EXPECT_TRUE(AtDefault());
    EXPECT_FALSE(e1->IsHighlighted());

    m_doc->refuse.clear();
    m_view->OnModifyTrim();
    Click(30, 20);
    Click(60, 20);
    Enter();
    Click(45, 50);
    EXPECT_TRUE(l->IsDeleted());
    // the hook got the new pieces as a list
    EXPECT_EQ(m_doc->calls.back().code, OC_TRIM);
    EXPECT_EQ(m_doc->trimPieces, 2);
    Enter();
    EXPECT_FALSE(InDrawing(l));
    std::vector<CQVDrwGeneral*> live = Live();
    ASSERT_EQ(live.size(), 4u);
    EXPECT_GT(live[2]->GetID(), lastId);
    EXPECT_EQ(AsLine(live[2])->ToPoint().x, 30.0);
    EXPECT_EQ(AsLine(live[3])->FromPoint().x, 60.0);

    // a locked curve keeps its geometry
    CProbeLine* held = Line(10, 80, 80, 80);
    held->Lock();
    const size_t asked = m_doc->calls.size();
    m_view->OnModifyTrim();
    Click(30, 20);
    Enter();
    Click(45, 80);
    EXPECT_FALSE(held->IsDeleted());
    Enter();
    EXPECT_EQ(m_doc->calls.size(), asked);
    (void)e2;
}

TEST_F(ModifyTest, ExtendReachesTheBoundaryUnlessLocked)
{
    Line(50, 0, 50, 100); // the boundary
    CProbeLine* l = Line(10, 20, 30, 20);
    CProbeLine* held = Line(10, 60, 30, 60);
    held->Lock();

    m_view->OnModifyExtend();
    Click(50, 50);
    EXPECT_TRUE(Saw("选择延伸的对象:"));
    Click(25, 20);
    EXPECT_EQ(l->ToPoint().x, 50.0);
    EXPECT_EQ(l->FromPoint().x, 10.0);
    const int asked = m_doc->Asked(OC_EXTEND);
    Click(25, 60);
    EXPECT_EQ(held->ToPoint().x, 30.0);
    EXPECT_EQ(m_doc->Asked(OC_EXTEND), asked); // not even asked
    Enter();
    EXPECT_TRUE(AtDefault());
}

// ---------------------------------------------------------------- properties

// Several objects of one class: the first object itself runs the sheet for
// the list, so pages that edit their own object edit a real one.
TEST_F(ModifyTest, PropertiesOfSeveralObjectsReachTheFirstObjectItself)
{
    CProbeLine* a = Line(10, 10, 20, 10);
    CProbeLine* b = Line(10, 30, 20, 30);
    CProbeLine::runs.clear();
    a->Highlight(TRUE, FALSE);
    b->Highlight(TRUE, FALSE);
    m_view->OnModifyProperty();
    EXPECT_TRUE(AtDefault());
    ASSERT_EQ(CProbeLine::runs.size(), 1u);
    EXPECT_EQ(CProbeLine::runs[0].first, a);
    EXPECT_NE(CProbeLine::runs[0].second, nullptr);
    EXPECT_EQ(m_doc->Asked(OC_PROPERTY), 2);

    // one object: its own sheet, no list
    CProbeLine::runs.clear();
    a->Highlight(FALSE, FALSE);
    b->Highlight(TRUE, FALSE);
    m_view->OnModifyProperty();
    ASSERT_EQ(CProbeLine::runs.size(), 1u);
    EXPECT_EQ(CProbeLine::runs[0].first, b);
    EXPECT_EQ(CProbeLine::runs[0].second, nullptr);

    // a line and another class: common properties only (the base answers cancel)
    CProbeLine::runs.clear();
    CQVPlane* plane = nullptr;
    m_doc->NewObject(plane);
    b->Highlight(FALSE, FALSE);
    a->Highlight(TRUE, FALSE);
    plane->Highlight(TRUE, FALSE);
    {
        viewtest::EnsureApp(); // the plain object's sheet has real pages
        CQVScriptedAnswerer answerer;
        answerer.AnswerDialog(IDCANCEL);
        CQVModalAnswererScope scope(&answerer);
        m_view->OnModifyProperty();
        EXPECT_TRUE(answerer.IsFinished()) << "the general page's sheet was shown";
    }
    EXPECT_TRUE(CProbeLine::runs.empty());
}

// ---------------------------------------------------------------- undo of every command

// Each command, then undo, gives back the document's archive byte for byte,
// and redo the state after it.
TEST_F(ModifyTest, EveryCommandUndoesAndRedoesByteForByte)
{
    struct Case
    {
        const char* what;
        std::function<void(ModifyTest&)> run;
    };
    const std::vector<Case> cases = {
        {"copy", [](ModifyTest& t) { t.m_view->OnModifyCopy(); t.Click(0, 0); t.Click(0, 5); }},
        {"move", [](ModifyTest& t) { t.m_view->OnModifyMove(); t.Click(0, 0); t.Click(5, 0); }},
        {"mirror yes", [](ModifyTest& t) { t.m_view->OnModifyMirror(); t.Click(50, 0); t.Click(50, 9); t.Type("y"); }},
        {"offset", [](ModifyTest& t) { t.m_view->OnModifyOffset(); t.Number(3); t.Click(40, 50); t.Click(40, 60); t.Enter(); }},
        {"erase", [](ModifyTest& t) { t.m_view->OnModifyDelete(); }},
        {"hide", [](ModifyTest& t) { t.m_view->OnModifyHide(); }},
        {"unhide all", [](ModifyTest& t) { t.m_view->OnModifyUnhide(); t.Type("all"); }},
        {"excavate", [](ModifyTest& t) { t.m_view->OnModifyExcavate(); }},
        {"trim", [](ModifyTest& t) { t.m_view->OnModifyTrim(); t.Click(30, 20); t.Enter(); t.Click(20, 50); t.Enter(); }},
        {"extend", [](ModifyTest& t) { t.m_view->OnModifyExtend(); t.Click(30, 20); t.Click(50, 10); t.Enter(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Line(30, 0, 30, 100, "edge");
        CProbeLine* l = Line(10, 50, 80, 50, "crossing");
        Line(40, 10, 60, 10, "short");
        l->Highlight(TRUE, FALSE);
        if (std::string(c.what) == "unhide all")
            l->SetVisible(0);
        const std::vector<BYTE> before = Checkpoint();
        c.run(*this);
        EXPECT_TRUE(AtDefault());
        const std::vector<BYTE> after = Store(*m_doc);
        EXPECT_NE(after, before);
        m_doc->UndoSnapshot();
        EXPECT_EQ(Store(*m_doc), before);
        m_doc->RedoSnapshot();
        EXPECT_EQ(Store(*m_doc), after);
    }
}

// ---------------------------------------------------------------- the copy filter

namespace
{
class CFemLine : public CQVLine
{
public:
    BOOL IsFEMObject() const override { return TRUE; }
};
} // namespace

// Finite-element objects cannot be copied: a pick of only such objects is
// rejected, and they are removed from a box selection.
TEST_F(ModifyTest, CopyRejectsFiniteElementObjects)
{
    CFemLine fem;
    CProbeLine* plain = Line(10, 10, 20, 10);
    CQVDrwList list;
    list.AddTail(&fem);
    EXPECT_EQ(CQVModifyCopyAction::FilterSeleted(&list, m_doc), 0);
    EXPECT_TRUE(list.IsEmpty());
    list.AddTail(&fem);
    list.AddTail(plain);
    EXPECT_EQ(CQVModifyCopyAction::FilterSeleted(&list, m_doc), 1);
    ASSERT_EQ(list.GetCount(), 1);
    EXPECT_EQ(list.GetHead(), plain);

    // through the command: a click on a finite-element object selects nothing
    CFemLine* inDoc = nullptr;
    m_doc->NewObject(inDoc);
    inDoc->FromPoint(10, 40);
    inDoc->ToPoint(20, 40);
    m_view->BuildScreenList();
    m_view->OnModifyCopy();
    Click(15, 40);
    EXPECT_FALSE(inDoc->IsHighlighted());
    Enter();
    EXPECT_TRUE(AtDefault());
}

// ---------------------------------------------------------------- ghosts

// A ghost drawn with XOR on the background shows the object's own colour,
// and a second drawing gives the picture back byte for byte.
TEST_F(ModifyTest, GhostsShowTheirObjectsColourAndEraseThemselves)
{
    CProbeLine* l = Line(10, 50, 90, 50);
    l->Highlight(TRUE, FALSE);
    std::unique_ptr<CQVDrwGeneral> ghost(qvmodify::MakeGhost(l, m_doc));
    EXPECT_FALSE(ghost->IsHighlighted());
    EXPECT_TRUE(ghost->IsColorByLayer());

    CClientImage img(100, 100, RGB(255, 255, 255)); // the document's white background
    CClientImage before(100, 100);
    before.CopyFrom(img);
    CImageDC dc(&img);
    tagQVDRAWSETTING s = m_doc->GetDrawSetting();
    s.CurrentWindow.xmin = 0;
    s.CurrentWindow.ymin = 0;
    s.CurrentWindow.xmax = 100;
    s.CurrentWindow.ymax = 100;
    s.pView = nullptr;
    s.pDC = &dc;
    dc.SetROP2(R2_XORPEN);
    ghost->GDI_Draw(s);
    dc.Flush();
    EXPECT_EQ(img.GetPixel(50, 50), RGB(255, 0, 0));
    ghost->GDI_Draw(s);
    dc.Flush();
    EXPECT_TRUE(img.SamePixels(before));
}

// ---------------------------------------------------------------- the view's handlers

// Each modify command id of the menus and toolbars reaches its handler and
// starts its command; a command that ended at once on a selection is not
// left current.
TEST_F(ModifyTest, CommandIdsStartTheirCommands)
{
    Line(10, 10, 20, 10);
    struct Row
    {
        UINT id;
        CRuntimeClass* cls;
    } rows[] = {
        {42800, RUNTIME_CLASS(CQVModifyPropsAction)},  {42801, RUNTIME_CLASS(CQVModifyDeleteAction)},
        {42803, RUNTIME_CLASS(CQVModifyCopyAction)},   {42804, RUNTIME_CLASS(CQVModifyMirrorAction)},
        {42805, RUNTIME_CLASS(CQVModifyOffsetAction)}, {42806, RUNTIME_CLASS(CQVModifyMoveAction)},
        {42807, RUNTIME_CLASS(CQVModifyTrimAction)},   {42808, RUNTIME_CLASS(CQVModifyExtendAction)},
        {42810, RUNTIME_CLASS(CQVModifyHideAction)},   {42811, RUNTIME_CLASS(CQVModifyUnhideAction)},
        {42812, RUNTIME_CLASS(CQVModifyExcavateAction)},
    };
    for (const Row& r : rows)
    {
        EXPECT_TRUE(m_view->OnCmdMsg(r.id, CN_COMMAND, nullptr, nullptr)) << r.id;
        ASSERT_NE(Cur(), nullptr);
        EXPECT_TRUE(Cur()->IsKindOf(r.cls)) << r.id;
        Esc();
        EXPECT_TRUE(AtDefault()) << r.id;
    }
    // with a selection, erase ends within its start
    m_doc->GetDrawList()->GetHead()->Highlight(TRUE, FALSE);
    EXPECT_TRUE(m_view->OnCmdMsg(42801, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(AtDefault());
}

// What copy, mirror, offset and trim leave in the document joins its
// workspace tree; what the hook refuses does not, and a refused trim puts
// the object back.
TEST_F(ModifyTest, WhatTheModifyCommandsMakeJoinsTheTree)
{
    viewtest::EnsureApp();
    m_doc->GiveTree();
    CProbeLine* a = Line(10, 10, 20, 10, "a");

    for (bool refuse : {true, false})
    {
        SCOPED_TRACE(refuse ? "refused" : "agreed");
        m_doc->refuse = refuse ? std::set<int>{OC_COPY, OC_MIRROR, OC_OFFSET} : std::set<int>{};
        const size_t before = Live().size();
        const UINT items = m_doc->tree->GetCount();
        a->Highlight(TRUE, FALSE);
        m_view->OnModifyCopy();
        Click(0, 0);
        Click(0, 20);
        a->Highlight(TRUE, FALSE);
        m_view->OnModifyMirror();
        Click(50, 0);
        Click(50, 100);
        Enter();
        m_view->OnModifyOffset();
        Number(2);
        Click(15, 10);
        Click(15, 15);
        Enter();
        ASSERT_TRUE(AtDefault());
        // Refused copies are gone with the command; those kept are listed.
        const std::vector<CQVDrwGeneral*> live = Live();
        ASSERT_EQ(live.size(), before + (refuse ? 0 : 3));
        EXPECT_EQ(m_doc->tree->GetCount(), items + (refuse ? 0 : 3));
        for (size_t k = before; k < live.size(); ++k)
            EXPECT_TRUE(m_doc->Listed(live[k])) << live[k]->GetName().GetString();
    }

    CProbeLine* edge = Line(50, 0, 50, 100);
    CProbeLine* cut = Line(30, 60, 80, 60);
    m_doc->tree->Add(cut);
    m_doc->refuse = {OC_TRIM};
    m_view->OnModifyTrim();
    Click(50, 20);
    Enter();
    Click(70, 60);
    Enter();
    EXPECT_TRUE(m_doc->Listed(cut)); // refused: back in the tree
    m_doc->refuse.clear();
    m_view->OnModifyTrim();
    Click(50, 20);
    Enter();
    Click(70, 60);
    Enter();
    CQVDrwGeneral* piece = Live().back();
    EXPECT_NE(piece, edge);
    EXPECT_TRUE(m_doc->Listed(piece));
}
