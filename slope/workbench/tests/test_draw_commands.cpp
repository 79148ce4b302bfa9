// The slope view's draw commands make what the model expects: each started
// by its command id in a slope view on a new document (chart frame and frame
// record (0, 0)-(40, 30)), clicks in world units, Enter typed into the
// document's command window.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_ui.h"

#include "QVCmdLines.h"
#include "QVCmdView.h"
#include "QVDrawDialogs.h"
#include "QVDrawingTree.h"
#include "QVSlopeDrawActions.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_app_fixture.h"
#include "../../../platform/commands/tests/windowed_doc_fixture.h"

namespace
{
// A slope document with the command window its first activation would give.
class CWindowedSlopeDoc : public TWindowedDoc<CSkarvelDoc>
{
public:
    // The drawing tree a first activation would give, on the view's host.
    CQVWorkspaceTree* MakeTree(CWnd* parent)
    {
        // The tree goes into m_pDrawingTree only once its window exists: a failed Create frees it
        // here and leaves the member as it was, so callers must check for null.
        auto* tree = new CDrawingTree(0);
        const DWORD style = WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT;
        if (!tree->Create(style, CRect(0, 0, 0, 0), parent, 2))
        {
            delete tree;
            return nullptr;
        }
        m_pDrawingTree = tree;
        tree->SetDocument(this);
        return tree;
    }
};

class CTestSlopeView : public CSkarvelView
{
public:
    using CSkarvelView::m_LastCmdMsg;
};

class DrawCommands : public ::testing::Test
{
protected:
    // The order matters: the application object comes first, then drive d is mapped to a temporary
    // folder, then the scripted answerer is installed, and only then is a document opened whose
    // commands may ask dialogs.
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_scope = std::make_unique<CQVModalAnswererScope>(&m_answerer);
        Open(new CWindowedSlopeDoc, TRUE);
    }
    // Undoes SetUp in reverse. View and document go while the application object still exists, and
    // the drive mapping is cleared before the m_drive member is destroyed.
    void TearDown() override
    {
        Close();
        m_scope.reset();
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }

    // Takes ownership of doc. Pass FALSE for a document that Serialize has already filled, so that
    // OnNewDocument does not run over what was read. The command window is attached before
    // OnInitialUpdate, so the first update already finds it.
    void Open(CWindowedSlopeDoc* doc, BOOL bNew)
    {
        m_doc.reset(doc);
        // An MFC document deletes itself when its last view goes. Here m_doc owns it, so without
        // this line closing the view would lead to a second delete.
        m_doc->m_bAutoDelete = FALSE;
        if (bNew)
            m_doc->OnNewDocument();
        m_view = CreateSlopeView(m_doc.get(), m_host, 800, 600);
        m_cmd = m_doc->Attach(m_view);
        m_view->OnInitialUpdate();
    }
    // The view goes first because it refers to the document. Besides TearDown, the storing test
    // calls this halfway through and then opens another document, so it must leave the fixture
    // ready for Open.
    void Close()
    {
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
    }

    // SendMessage returns only when the command's handler is done, including any dialog it asks.
    // Answers must therefore be queued before the call, and Idle() can be tested right after it.
    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, id, 0); }
    // Hands the world point straight to the current action, so no pixel conversion or rounding
    // comes in. The action is looked up at each click: once a command has ended, a further click
    // goes to the default action.
    void Click(double x, double y) { m_view->m_pCurAction->OnLButtonDown(0, QVPoint2<double>(x, y)); }
    void Enter() { m_cmd->OnChar(13, 1, 0); }
    // The view counts as idle when its current action is the default one again, so this tells both
    // that a command has ended and that one was never started.
    BOOL Idle() const { return m_view->m_pCurAction == m_view->m_pDefaultAction; }
    std::string LastLine() const
    {
        const CQVCmdLines& lines = m_cmd->GetLines();
        return lines.GetLineText(lines.GetLineCount() - 1).GetString();
    }
    CSkarvelGraphicData* Data() const { return m_doc->GetGraphicData(); }
    const CQVDrawStyle& Style(int i) const { return m_doc->GetGraphicSetting()->m_DrawStyle[i]; }

    // Collects the document's undeleted objects whose dynamic type is exactly C, in draw list
    // order, which the tests use to pick "the last one made". Objects of a class derived from C
    // are left out, and the exact match is what makes the static_cast valid. Deleted objects can
    // still be in the list, hence the flag test.
    template <class C>
    std::vector<C*> Live() const
    {
        std::vector<C*> v;
        for (POSITION pos = m_doc->GetDrawList()->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = m_doc->GetDrawList()->GetNext(pos);
            if (!o->IsDeleted() && typeid(*o) == typeid(C))
                v.push_back(static_cast<C*>(o));
        }
        return v;
    }

    // One soil record is enough to pass the outline command's check for an empty soil table.
    void AddSoil()
    {
        SoilType t{};
        t.nSize = sizeof t;
        Data()->m_pSoilTypes->Add(t);
    }
    // Appends one anchor type and makes index 0 current. That is the new record only if the table
    // was empty before, so a test that calls this repeatedly has to clear the table first.
    void AddAnchorType(double free, double anchored)
    {
        SoilAnchorType t{};
        t.nSize = sizeof t;
        t.dFreeLength = free;
        t.dAnchoredLength = anchored;
        Data()->m_pSoilAnchorTypes->Add(t);
        Data()->m_nCurSoilAnchorType = 0;
    }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive;
    // Declared before m_scope, which holds its address, so the answerer outlives the scope even
    // without TearDown.
    CQVScriptedAnswerer m_answerer;
    std::unique_ptr<CQVModalAnswererScope> m_scope;
    std::unique_ptr<CWindowedSlopeDoc> m_doc;
    std::unique_ptr<CWnd> m_host;
    CSkarvelView* m_view = nullptr;
    CQVCmdView* m_cmd = nullptr;
};

// Cut and projected points come from floating point arithmetic, so coordinates are compared within
// 1e-9 instead of exactly.
void ExpectPoint(const QVPoint2<double>& p, double x, double y)
{
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}
} // namespace

TEST_F(DrawCommands, AWaterLineGoesOnInsideTheFrameAndEndsCutAtItsEdge)
{
    Command(ID_SKARVEL_DRAW_WATERLEVEL); // needs no material
    ASSERT_FALSE(Idle());
    // Four clicks inside the frame give three segments, each starting where the last one ended.
    for (auto [x, y] : {std::pair{5.0, 10.0}, {10.0, 10.0}, {15.0, 12.0}, {20.0, 12.0}})
        Click(x, y);
    EXPECT_FALSE(Idle());
    // x = 60 is beyond the frame's right edge at 40. The segment from (20, 12) is still made, but
    // cut to end at (40, 12), and the command ends by itself without Enter.
    Click(60.0, 12.0);
    EXPECT_TRUE(Idle());

    const auto lines = Live<CQVWaterLevelLine>();
    ASSERT_EQ(lines.size(), 4u);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        EXPECT_EQ(std::string(lines[i]->GetName().GetString()), "地下水位线" + std::to_string(i + 1));
        EXPECT_EQ(lines[i]->GetColor(), Style(SKARVEL_STYLE_WATERLEVEL).m_crColor);
    }
    ExpectPoint(lines[3]->ToPoint(), 40.0, 12.0);
    // The list and the counter are kept separately: the list holds the lines by role, while the
    // counter has reached the last number given out in a name.
    EXPECT_EQ(Data()->m_pWaterLevelLineList->GetCount(), 4);
    EXPECT_EQ(Data()->m_nWaterLevelLineCount, 4);
}

TEST_F(DrawCommands, TheSamePointTwiceMakesNothingAndTheRubberLineGoesOn)
{
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    Click(5, 5);
    // A repeated point would give a line of no length. It is dropped, but (5, 5) stays the start,
    // so the next click at (10, 5) makes the first and only line.
    Click(5, 5);
    EXPECT_FALSE(Idle());
    EXPECT_TRUE(Live<CQVWaterLevelLine>().empty());
    Click(10, 5);
    EXPECT_EQ(Live<CQVWaterLevelLine>().size(), 1u);
}

// The reinforcements made by the common AddLine: one object, the command
// ends, the kind's style, the current type and the role list.
TEST_F(DrawCommands, AReinforcementIsOneObjectOfItsStyleAndCurrentType)
{
    // With exactly one record in a table the type choice confirms itself without showing. No
    // answers are queued in this test, and the unexpected count checked at the end proves that no
    // dialog came up.
    Data()->m_pSoilNailTypes->SetSize(1);
    Data()->m_pAntiSlidePileTypes->SetSize(1);
    Data()->m_pRetainingWallTypes->SetSize(1);
    Data()->m_pGeoTextileTypes->SetSize(1);
    Data()->m_nCurSoilNailType = Data()->m_nCurAntiSlidePileType = 0;
    Data()->m_nCurRetainingWallType = Data()->m_nCurGeoTextileType = 0;
    struct Row
    {
        UINT command;
        int style;
        CQVDrwList* list;
        const char* name;
        // Each class has its own getter for the type number, so the row carries the matching cast.
        // It is valid only for objects taken from that row's own list.
        std::function<int(CQVDrwGeneral*)> type;
    };
    const Row rows[] = {
        {ID_SKARVEL_DRAW_SOILNAIL, SKARVEL_STYLE_SOILNAIL, Data()->m_pSoilNailList, "土钉1",
         [](CQVDrwGeneral* o) { return static_cast<CQVSoilNail*>(o)->GetSoilNailTypeNo(); }},
        {ID_SKARVEL_DRAW_ANTISLIDEPILE, SKARVEL_STYLE_ANTISLIDEPILE, Data()->m_pAntiSlidePileList, "抗滑桩1",
         [](CQVDrwGeneral* o) { return static_cast<CQVAntiSlidePile*>(o)->GetAntiSlidePileTypeNo(); }},
        {ID_SKARVEL_DRAW_RETAININGWALL, SKARVEL_STYLE_RETAININGWALL, Data()->m_pRetainingWallList, "挡土墙1",
         [](CQVDrwGeneral* o) { return static_cast<CQVRetainingWall*>(o)->GetRetainingWallTypeNo(); }},
        {ID_SKARVEL_DRAW_GEOTEXTILE, SKARVEL_STYLE_GEOTEXTILE, Data()->m_pGeoTextileList, "土工布1",
         [](CQVDrwGeneral* o) { return static_cast<CQVGeoTextile*>(o)->GetGeoTextileTypeNo(); }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        Command(row.command);
        ASSERT_FALSE(Idle());
        Click(10, 20);
        Click(14, 17);
        EXPECT_TRUE(Idle()); // one object per start
        // This has to stop the test on failure, because GetHead on an empty list is not allowed.
        ASSERT_EQ(row.list->GetCount(), 1);
        CQVDrwGeneral* obj = row.list->GetHead();
        EXPECT_EQ(std::string(obj->GetName().GetString()), row.name);
        EXPECT_EQ(obj->GetColor(), Style(row.style).m_crColor);
        EXPECT_EQ(obj->GetThickness(), Style(row.style).m_fWidth);
        EXPECT_EQ(row.type(obj), 0);
        // A reinforcement must be in two lists: the role list checked above and the document's
        // draw list.
        EXPECT_NE(m_doc->GetDrawList()->Find(obj), nullptr);
    }
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(DrawCommands, AnAnchorTakesItsLengthFromItsMaterialAlongTheClickedDirection)
{
    AddAnchorType(6.0, 4.0);
    Command(ID_SKARVEL_DRAW_SOILANCHOR);
    Click(10, 20);
    // The second click gives only the direction (0.6, -0.8). The lengths come from the type: the
    // free part of 6 ends at (13.6, 15.2), and the whole 6 + 4 = 10 ends at (16, 12).
    Click(10.6, 19.2); // 1 m along (0.6, -0.8)
    EXPECT_TRUE(Idle());
    const auto anchors = Live<CQVSoilAnchor>();
    ASSERT_EQ(anchors.size(), 1u);
    const CQVSoilAnchor* a = anchors[0];
    ExpectPoint(a->GetStartPt(), 10, 20);
    ExpectPoint(a->GetIntersectPt(), 10 + 6 * 0.6, 20 - 6 * 0.8);
    ExpectPoint(a->GetEndPt(), 10 + 10 * 0.6, 20 - 10 * 0.8);
    EXPECT_EQ(a->GetFreeLineColor(), Style(SKARVEL_STYLE_ANCHOR_FREE).m_crColor);
    EXPECT_EQ(a->GetAnchorLineColor(), Style(SKARVEL_STYLE_ANCHOR_ANCHORED).m_crColor);
    EXPECT_EQ(std::string(a->GetName().GetString()), "土锚1");
    EXPECT_EQ(Data()->m_pSoilAnchorList->GetCount(), 1);
}

// An index outside the table would read past it; lengths adding up to 0
// would give an anchor of one point.
TEST_F(DrawCommands, AnAnchorWithoutAUsableMaterialIsRefusedInRed)
{
    // The table holds one type in each row, so the only valid index is 0: -1 lies below the range
    // and 1 just past it. The third row has a valid index but lengths that add up to 0.
    struct Row
    {
        const char* what;
        double free, anchored;
        int current;
    } rows[] = {{"type -1", 6, 4, -1}, {"type at the count", 6, 4, 1}, {"zero length", 0, 0, 0}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        // Clearing first keeps the table at one record per row, so AddAnchorType's index 0 names
        // the record just added.
        Data()->m_pSoilAnchorTypes->RemoveAll();
        AddAnchorType(row.free, row.anchored);
        // The choice dialog is not what is tested: it confirms the only type.
        Command(ID_SKARVEL_DRAW_SOILANCHOR);
        ASSERT_FALSE(Idle());
        // Set only after the command has started, because the choice that confirms itself stores
        // index 0 and would overwrite an earlier value. The index therefore has to be checked when
        // the anchor is made, not just at the start.
        Data()->m_nCurSoilAnchorType = row.current;
        Click(10, 20);
        Click(12, 18);
        EXPECT_TRUE(Idle());
        EXPECT_TRUE(Live<CQVSoilAnchor>().empty());
        // A refused anchor must not use up a number either, or the next one's name would skip it.
        EXPECT_EQ(Data()->m_nSoilAnchorCount, 0);
        const CQVCmdLines& lines = m_cmd->GetLines();
        bool seen = false;
        // Looks through all lines instead of just the last, so the test does not depend on what
        // the command window prints after the refusal.
        for (int i = 0; i < lines.GetLineCount(); ++i)
            seen = seen || std::string(lines.GetLineText(i).GetString()) == "*土锚类型无效或长度为零，未绘制土锚*";
        EXPECT_TRUE(seen);
    }
}

TEST_F(DrawCommands, AnOutlineGoesThroughTheBuilderAndEverySegmentIsOfTheFirstStage)
{
    AddSoil();
    Command(ID_SKARVEL_DRAW_OUTLINE);
    Click(0, 20);
    Click(15, 20);
    Click(25, 10);
    Click(40, 10);
    EXPECT_FALSE(Idle()); // the last point lies on the frame's edge, inside: drawing goes on
    Enter();
    EXPECT_TRUE(Idle());
    // Four points give three segments, and drawing them also creates one soil area.
    EXPECT_EQ(Live<CQVOutLine>().size(), 3u);
    EXPECT_EQ(Data()->m_pOutLineList->GetCount(), 3);
    EXPECT_EQ(Data()->m_pSoilAreaList->GetCount(), 1);
    for (POSITION pos = Data()->m_pOutLineList->GetHeadPosition(); pos;)
    {
        // Preset to 9, a value not expected for either, so a GetAddStage that wrote nothing would
        // fail the test. The first stage is stage 0 with increment 1: stages count from 0,
        // increments from 1.
        WORD stage = 9, increment = 9;
        Data()->m_pOutLineList->GetNext(pos)->GetAddStage(&stage, &increment);
        EXPECT_EQ(stage, 0);
        EXPECT_EQ(increment, 1);
    }
}

// Drawn while a later stage is current, the outline still belongs to the
// first stage, and so do the segments' tree items, also those split by a
// second outline edit.
TEST_F(DrawCommands, OutlineSegmentsSitUnderTheFirstStageInTheTree)
{
    AddSoil();
    CWordArray steps; // stages of 1 and 2 increments
    steps.Add(1);
    steps.Add(2);
    m_doc->SetStepNumberArray(steps);
    // Makes the second stage current, at its last increment, so that the current stage differs
    // from the one the outline must belong to.
    m_doc->SetCurStage((WORD)1, (WORD)2);
    CQVWorkspaceTree* tree = m_doc->MakeTree(m_host.get());
    ASSERT_NE(tree, nullptr);
    // The stage items have to exist before they can be looked up below and before segments are
    // drawn that need a parent item.
    tree->UpdateStageTree();
    const HTREEITEM first = tree->GetStageTreeItem(m_doc->Stage2Index(0, 1));
    ASSERT_NE(first, nullptr);
    // If both stages shared one item, the parent check at the end would pass even for segments put
    // under the current stage.
    ASSERT_NE(first, tree->GetStageTreeItem(m_doc->GetCurStage()));

    Command(ID_SKARVEL_DRAW_OUTLINE);
    for (auto [x, y] : {std::pair{0.0, 20.0}, {15.0, 20.0}, {25.0, 10.0}, {40.0, 10.0}})
        Click(x, y);
    Enter();
    Command(ID_SKARVEL_DRAW_OUTLINE);
    Click(0, 12);
    Click(40, 6);
    Enter();
    ASSERT_TRUE(Idle());
    // More than the three segments of the first outline, so the loop below also covers what the
    // second edit added.
    ASSERT_GT(Data()->m_pOutLineList->GetCount(), 3);
    for (POSITION pos = Data()->m_pOutLineList->GetHeadPosition(); pos;)
    {
        CQVDrwGeneral* segment = Data()->m_pOutLineList->GetNext(pos);
        ASSERT_NE(segment->GetTreeItem(), nullptr) << segment->GetName().GetString();
        EXPECT_EQ(tree->GetParentItem(segment->GetTreeItem()), first) << segment->GetName().GetString();
        // The item's data leads back from the tree to the object, so it must be the segment itself
        // as well as an item in the right place.
        EXPECT_EQ(tree->GetItemData(segment->GetTreeItem()), reinterpret_cast<DWORD_PTR>(segment));
    }
}

TEST_F(DrawCommands, APointLoadIsRedWithTheDialogsDirectionAndMagnitude)
{
    // Queued before the command because the dialog is asked and answered while Command is still
    // running. The lambda plays the user: it checks the opening state, changes both inputs and
    // presses OK.
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_EQ(request.m_nID, (UINT)IDD_SKARVEL_LOAD);
        EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_SKARVEL_LOAD_DOWN)); // always opens with 下 and 10
        AfxUserClick(dlg, IDC_SKARVEL_LOAD_LEFT);
        AfxUserSetText(dlg, IDC_SKARVEL_LOAD_MAGNITUDE, "25");
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    Command(ID_SKARVEL_DRAW_LOAD);
    ASSERT_FALSE(Idle());
    Click(12, 21);
    EXPECT_TRUE(Idle());
    const auto loads = Live<CQVConcentrationLoad>();
    ASSERT_EQ(loads.size(), 1u);
    // Unlike the other kinds in these tests, the load is expected in a fixed red and not in the
    // colour of a draw style.
    EXPECT_EQ(loads[0]->GetColor(), RGB(255, 0, 0));
    EXPECT_EQ(loads[0]->GetDirection(), SKARVEL_LOAD_LEFT);
    EXPECT_EQ(loads[0]->GetMagnitude(), 25.0);
    ExpectPoint(loads[0]->ToPoint(), 12, 21);
    EXPECT_EQ(std::string(loads[0]->GetName().GetString()), "集中荷载1");
    EXPECT_EQ(Data()->m_pConcentrationLoadList->GetCount(), 1);
}

TEST_F(DrawCommands, ACancelledLoadDialogStartsNothing)
{
    ASSERT_TRUE(Idle());
    m_answerer.AnswerDialog(IDCANCEL);
    Command(ID_SKARVEL_DRAW_LOAD);
    EXPECT_TRUE(Idle());
}

namespace
{
// Queues the answer to one surface choice: it picks ctrl and presses OK. Call it before the
// command that opens the dialog. ctrl is captured by value because the lambda runs after this
// function has returned. The result is always 0 and the tests ignore it.
int ChooseSurface(CQVScriptedAnswerer& answerer, int ctrl)
{
    answerer.Answer(QVMODAL_DIALOG, [ctrl](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_EQ(request.m_nID, (UINT)IDD_SKARVEL_CUSTOM_SURFACE);
        AfxUserClick(dlg, ctrl);
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    return 0;
}
} // namespace

// A double click, or a snap onto the last vertex, would give the solver a
// segment of no length.
TEST_F(DrawCommands, APolylineSurfaceHasOneVertexPerDistinctClick)
{
    ChooseSurface(m_answerer, IDC_SKARVEL_CUSTOM_PLINE);
    Command(ID_SKARVEL_DRAW_CUSTOM_SURFACE);
    ASSERT_FALSE(Idle());
    Click(2, 20);
    Click(10, 12);
    Click(10, 12); // double click
    Click(30, 8);
    // While drawing, the segments are plain CQVLine objects in the view's screen list, not yet in
    // the document. Two are expected from four clicks: (2, 20)-(10, 12) and (10, 12)-(30, 8); the
    // repeated click adds none.
    int temporary = 0;
    for (POSITION pos = m_view->GetScreenList()->GetHeadPosition(); pos;)
        temporary += m_view->GetScreenList()->GetNext(pos)->GetRuntimeClass() == RUNTIME_CLASS(CQVLine);
    EXPECT_EQ(temporary, 2); // the segments can be snapped to while drawing
    Enter();
    EXPECT_TRUE(Idle());
    const auto plines = Live<CQVPLine>();
    ASSERT_EQ(plines.size(), 1u);
    const CQVPointArray& pts = plines[0]->GetPoints();
    ASSERT_EQ(pts.GetSize(), 3);
    ExpectPoint(pts[0], 2, 20);
    ExpectPoint(pts[1], 10, 12);
    ExpectPoint(pts[2], 30, 8);
    EXPECT_EQ(std::string(plines[0]->GetName().GetString()), "自定义折线滑动面1");
    EXPECT_EQ(plines[0]->GetColor(), Style(SKARVEL_STYLE_PLINE).m_crColor);
    EXPECT_EQ(Data()->m_pCustomPLineList->GetCount(), 1);
    // The temporary segments left the screen list with Finish.
    for (POSITION pos = m_view->GetScreenList()->GetHeadPosition(); pos;)
        EXPECT_NE(m_view->GetScreenList()->GetNext(pos)->GetRuntimeClass(), RUNTIME_CLASS(CQVLine));
    // OK stores the chosen kind in the document: 1 stands for the polyline, as 2 does for the
    // structural plane in the cancelled choice test.
    EXPECT_EQ(Data()->m_nCustomSurfaceKind, 1);
}

TEST_F(DrawCommands, AStructuralPlaneHasOneZeroStrengthPerSegment)
{
    ChooseSurface(m_answerer, IDC_SKARVEL_CUSTOM_JOINT);
    Command(ID_SKARVEL_DRAW_CUSTOM_SURFACE);
    for (auto [x, y] : {std::pair{2.0, 20.0}, {10.0, 14.0}, {20.0, 10.0}, {30.0, 9.0}})
        Click(x, y);
    Enter();
    const auto planes = Live<CQVJointPLine>();
    ASSERT_EQ(planes.size(), 1u);
    EXPECT_EQ(planes[0]->GetPoints().GetSize(), 4);
    // Strengths belong to segments, not vertices, so n points need n - 1 values in each array: 4
    // clicks, 3 cohesions and 3 frictions. The sizes are asserted because the loop below indexes
    // the arrays.
    ASSERT_EQ(planes[0]->GetCohesionArray().GetSize(), 3);
    ASSERT_EQ(planes[0]->GetFrictionArray().GetSize(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(planes[0]->GetCohesionArray()[i], 0.0);
        EXPECT_EQ(planes[0]->GetFrictionArray()[i], 0.0);
    }
    EXPECT_EQ(std::string(planes[0]->GetName().GetString()), "岩层结构面1");
    EXPECT_EQ(Data()->m_pJointPLineList->GetCount(), 1);
}

// The zoom takes its option from the command window: one that cannot take
// it (here it has no window) must not leave the zoom running.
TEST_F(DrawCommands, AZoomToTheExtentsWithoutAWindowToTypeInStartsNothing)
{
    ASSERT_TRUE(Idle());
    m_doc->ZoomToExtents();
    EXPECT_TRUE(Idle());
    // The water line needs no material, so nothing but a view still stuck in the zoom could
    // reasonably keep it from starting.
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    EXPECT_FALSE(Idle()) << "commands still start";
}

TEST_F(DrawCommands, ASlideArcIsACustomArcOfTheDocument)
{
    // A current colour unlike the style's: the arc must not take it.
    ASSERT_NE(Style(SKARVEL_STYLE_SLIDEARC).m_crColor, RGB(1, 2, 3));
    m_doc->SetCurColor(RGB(1, 2, 3));
    ChooseSurface(m_answerer, IDC_SKARVEL_CUSTOM_ARC);
    Command(ID_SKARVEL_DRAW_CUSTOM_SURFACE);
    ASSERT_FALSE(Idle());
    Click(5, 20);
    Click(15, 12);
    Click(30, 9);
    EXPECT_TRUE(Idle()); // one arc per start
    const auto arcs = Live<CQVSlideArc>();
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_EQ(std::string(arcs[0]->GetName().GetString()), "自定义圆弧滑动面1");
    EXPECT_GT(arcs[0]->GetRadius(), 0.0);
    EXPECT_EQ(arcs[0]->GetColor(), Style(SKARVEL_STYLE_SLIDEARC).m_crColor);
    EXPECT_EQ(arcs[0]->GetThickness(), Style(SKARVEL_STYLE_SLIDEARC).m_fWidth);
    EXPECT_EQ(Data()->m_pCustomArcList->GetCount(), 1);
    // The custom arc list and the draw list must hold the same object, not two copies.
    EXPECT_EQ(Data()->m_pCustomArcList->GetHead(), arcs[0]);
}

TEST_F(DrawCommands, ACancelledSurfaceChoiceKeepsTheStoredKindAndStartsNothing)
{
    // A value other than the one clicked below, so that a dialog storing its choice despite Cancel
    // would show up as a changed kind.
    Data()->m_nCustomSurfaceKind = 2;
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_SKARVEL_CUSTOM_JOINT)); // the stored kind shows
        AfxUserClick(dlg, IDC_SKARVEL_CUSTOM_ARC);
        return IDCANCEL;
    });
    Command(ID_SKARVEL_DRAW_CUSTOM_SURFACE);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(Data()->m_nCustomSurfaceKind, 2);
}

// The guard of each kind comes first: no material, no choice, no command.
TEST_F(DrawCommands, AnEmptyTableAsksOnceAndStartsNothing)
{
    const struct
    {
        UINT command;
        const char* warning; // the kind's text
    } rows[] = {{ID_SKARVEL_DRAW_OUTLINE, "土层未定义！"},       {ID_SKARVEL_DRAW_SOILNAIL, "土钉未定义！"},
                {ID_SKARVEL_DRAW_SOILANCHOR, "土锚未定义！"},    {ID_SKARVEL_DRAW_ANTISLIDEPILE, "抗滑桩未定义！"},
                {ID_SKARVEL_DRAW_RETAININGWALL, "挡土墙未定义！"}, {ID_SKARVEL_DRAW_GEOTEXTILE, "土工布未定义！"}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.warning);
        // Captured by reference and read after Command. This works because the command runs the
        // dialog to its end before it returns.
        CString shown;
        m_answerer.Answer(QVMODAL_DIALOG, [&shown](CQVModalRequest& request) {
            EXPECT_EQ(request.m_nID, 4027u);
            AfxGetRequestDialog(request)->GetDlgItemText(4087, shown);
            return IDCANCEL;
        });
        Command(row.command);
        EXPECT_TRUE(Idle());
        // The single queued answer was used, so the warning did appear. The unexpected count after
        // the loop shows that no second dialog followed in any row.
        EXPECT_TRUE(m_answerer.IsFinished()); // the warning, and no type choice after it
        EXPECT_STREQ(shown.GetString(), row.warning);
    }
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(DrawCommands, TheTypeChoiceGivesTheMaterialOrStopsTheCommand)
{
    // Two records, since the choice dialog shows only when there is more than one material to pick
    // from.
    Data()->m_pSoilNailTypes->SetSize(2);
    Data()->m_nCurSoilNailType = 0;
    m_answerer.AnswerDialog(IDCANCEL);
    Command(ID_SKARVEL_DRAW_SOILNAIL);
    EXPECT_TRUE(Idle());
    EXPECT_EQ(m_answerer.GetAskedCount(), 1);
    EXPECT_EQ(m_answerer.GetLastAsked()->m_nID, 4028u);

    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        // Picks the second entry, index 1, while the stored index is 0, so the nail's type number
        // shows that the choice was taken over.
        AfxUserSelect(dlg, 4090, 1);
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    Command(ID_SKARVEL_DRAW_SOILNAIL);
    ASSERT_FALSE(Idle());
    Click(10, 20);
    Click(12, 18);
    const auto nails = Live<CQVSoilNail>();
    ASSERT_EQ(nails.size(), 1u);
    EXPECT_EQ(nails[0]->GetSoilNailTypeNo(), 1);
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
}

TEST_F(DrawCommands, EnterOnAnEmptyLineStartsTheLastDrawCommandAgain)
{
    Data()->m_pSoilNailTypes->SetSize(1);
    Data()->m_nCurSoilNailType = 0;
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    Command(ID_SKARVEL_DRAW_SOILNAIL); // ends the running water line
    Click(10, 20);
    Click(12, 18);
    ASSERT_TRUE(Idle());
    // Repeats the soil nail, the command started last, and not the water line before it. The new
    // nail gets the next number, 2.
    Enter();
    ASSERT_FALSE(Idle());
    Click(20, 20);
    Click(22, 18);
    const auto nails = Live<CQVSoilNail>();
    ASSERT_EQ(nails.size(), 2u);
    EXPECT_EQ(std::string(nails[1]->GetName().GetString()), "土钉2");
}

TEST_F(DrawCommands, NumberingContinuesAfterStoringAndReading)
{
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    Click(5, 10);
    Click(10, 10);
    Click(15, 10);
    Enter();
    const ByteVec bytes = StoreBytes([&](CArchive& ar) {
        // The archive is made by hand here, so it has to be told its document, which MFC does
        // itself when it opens or saves a file.
        ar.m_pDocument = m_doc.get();
        m_doc->Serialize(ar);
    });
    // From here on only the bytes remain of the first document, so the later checks can rest on
    // nothing but what was stored.
    Close();
    auto* reread = new CWindowedSlopeDoc;
    LoadBytes(bytes, [&](CArchive& ar) {
        ar.m_pDocument = reread;
        reread->Serialize(ar);
    });
    // Passes ownership of reread to m_doc; FALSE keeps the lines and counters just read.
    Open(reread, FALSE);
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    Click(5, 15);
    Click(10, 15);
    const auto lines = Live<CQVWaterLevelLine>();
    // Two lines read back plus one drawn now. Its name must end in 3, so the counter was restored
    // and did not start again at 1.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(std::string(lines[2]->GetName().GetString()), "地下水位线3");
}

// A line command's end test uses the graphic setting's frame record, the cut
// uses the chart frame's corners.
TEST_F(DrawCommands, FrameTestsUseTheChartFrameForTheCutAndTheRecordForTheEnd)
{
    CQVDrawWaterLevelLineAction action;
    action.SetDocument(m_doc.get());
    const QVPoint2<double> ll(0, 0), ur(40, 30);
    EXPECT_TRUE(action.IsPointInRect(QVPoint2<double>(40, 30), ll, ur)); // bounds included
    EXPECT_TRUE(action.IsPointInRect(QVPoint2<double>(0, 0), ll, ur));
    // The test has no tolerance: even a point 1e-6 or 1e-9 beyond a bound is outside, while points
    // exactly on the bounds are inside.
    EXPECT_FALSE(action.IsPointInRect(QVPoint2<double>(40.000001, 10), ll, ur));
    EXPECT_FALSE(action.IsPointInRect(QVPoint2<double>(10, -1e-9), ll, ur));

    CQVLine outside;
    outside.FromPoint(QVPoint2<double>(50, 5));
    outside.ToPoint(QVPoint2<double>(60, 5));
    EXPECT_FALSE(action.IsInsideFrame(&outside));
    CQVLine across;
    across.FromPoint(QVPoint2<double>(-10, 5));
    across.ToPoint(QVPoint2<double>(50, 5));
    // More than a query: a line that crosses the frame is cut in place, here from (-10, 5)-(50, 5)
    // to (0, 5)-(40, 5). Callers must expect their line to change.
    EXPECT_TRUE(action.IsInsideFrame(&across));
    ExpectPoint(across.FromPoint(), 0, 5);
    ExpectPoint(across.ToPoint(), 40, 5);

    // A record smaller than the frame ends the command after the cut line.
    m_doc->GetGraphicSetting()->m_GraphSetting.dUpperRightX = 20;
    Command(ID_SKARVEL_DRAW_WATERLEVEL);
    Click(5, 10);
    // x = 25 is past the record's edge, now 20, so the command ends. It is still inside the chart
    // frame, whose edge stays at 40, so the line keeps its full length to (25, 10).
    Click(25, 10);
    EXPECT_TRUE(Idle());
    ASSERT_EQ(Live<CQVWaterLevelLine>().size(), 1u);
    ExpectPoint(Live<CQVWaterLevelLine>()[0]->ToPoint(), 25, 10);
}

// Window > New Window on a new document shows it a second time: the frame
// the user edited and the colours stay.
TEST_F(DrawCommands, ASecondWindowOnANewDocumentKeepsTheEditedFrame)
{
    CSkarvelGraph* frame = Data()->m_pGraph;
    ASSERT_NE(frame, nullptr);
    // The size, the black background and the coordinate option are set before the second view
    // exists, so a second initial update that set the document up again would overwrite them.
    frame->SetUpperRightPt(QVPoint2<double>(80, 50));
    tagQVCOLORINFO colors = m_doc->GetColorInfo();
    colors.fBackground[0] = colors.fBackground[1] = colors.fBackground[2] = 0.0f;
    m_doc->SetColorInfo(colors);
    g_SetFrcCoordOption(1);

    CWnd host;
    host.Create(nullptr, "second host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    auto* second = static_cast<CSkarvelView*>(RUNTIME_CLASS(CSkarvelView)->CreateObject());
    CCreateContext ctx;
    // The create context is how an MFC view learns which document it belongs to during Create.
    ctx.m_pCurrentDoc = m_doc.get();
    second->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &host, AFX_IDW_PANE_FIRST, &ctx);
    second->OnInitialUpdate();

    EXPECT_EQ(Data()->m_pGraph, frame);
    EXPECT_FALSE(frame->IsDeleted());
    EXPECT_EQ(frame->GetUpperRightPt().x, 80.0);
    EXPECT_EQ(Live<CSkarvelGraph>().size(), 1u);
    EXPECT_EQ(m_doc->GetColorInfo().fBackground[0], 0.0f);
    EXPECT_EQ(g_GetFrcCoordOption(), 1);
    // An MFC view deletes itself when its window is destroyed, so second needs no delete and must
    // not be used afterwards. It goes before its host, and both go before the fixture closes the
    // document.
    second->DestroyWindow();
    host.DestroyWindow();
}

// The strip load is the platform's command on picked objects, run in the
// document's first view.
TEST_F(DrawCommands, TheStripLoadButtonStartsThePlatformsCommandInTheFirstView)
{
    Command(ID_SKARVEL_DRAW_STRIPLOAD);
    ASSERT_FALSE(Idle());
    // Compared by class name, so the test checks which action runs without needing the platform
    // class's declaration.
    EXPECT_STREQ(m_view->m_pCurAction->GetRuntimeClass()->m_lpszClassName, "CQVDrawBndTractionAction");
}
