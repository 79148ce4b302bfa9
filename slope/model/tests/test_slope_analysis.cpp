// The analysis runner and the document commands around it: refusals that
// never reach the solver, the result objects the solver's callbacks make
// and update, the conversions of drawn lines, the outline's soil types and
// the undo snapshot after a command that changed the document.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "fw_controls.h"
#include "fw_dialog.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVLine.h"
#include "QVSlopeAnalysis.h"
#include "QVRunDialogs.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelRunRules.h"
#include "skarvel_app_fixture.h"

namespace
{
// A document with the default chart frame (0, 0)-(40, 30), the defaults
// files in a fresh drive folder, run from a fresh working folder.
class SlopeAnalysis : public ::testing::Test
{
protected:
    // The application object lives for the test (results windows and
    // dialogs need the toolkit).
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        // Message boxes are recorded, not shown.
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());
        m_doc.reset(new CSkarvelDoc);
        GD().CreateDefaultGraph();
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        m_doc.reset();
        std::filesystem::current_path(m_oldCwd);
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }

    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    template <class T = CQVLine>
    T* AddLine(double x1, double y1, double x2, double y2, CQVDrwList* role = nullptr)
    {
        T* line = nullptr;
        m_doc->NewObject(line);
        line->FromPoint(x1, y1);
        line->ToPoint(x2, y2);
        if (role)
            role->AddTail(line);
        return line;
    }

    // A soil area of the list bounded by a closed ring of lines.
    CQVSoilArea* AddArea(std::initializer_list<QVPoint2<double>> ring, int soil)
    {
        CQVSoilArea* area = nullptr;
        m_doc->NewObject(area);
        std::vector<QVPoint2<double>> pts(ring);
        for (size_t i = 0; i < pts.size(); ++i)
        {
            const auto& a = pts[i];
            const auto& b = pts[(i + 1) % pts.size()];
            area->GetOuterBoundary().AddTail(AddLine(a.x, a.y, b.x, b.y));
        }
        CQVPointArray unused;
        area->ConvertToPoints(unused, 30);
        area->SetSoilTypeNo(soil);
        GD().m_pSoilAreaList->AddTail(area);
        return area;
    }

    int CountLive(CRuntimeClass* cls)
    {
        int n = 0;
        for (POSITION pos = m_doc->GetDrawList()->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = m_doc->GetDrawList()->GetNext(pos);
            n += !obj->IsDeleted() && obj->IsKindOf(cls);
        }
        return n;
    }

    std::string StageName()
    {
        CString name;
        m_doc->GetStageName(m_doc->GetCurStage(), &name);
        return name.GetString();
    }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive, m_work;
    std::filesystem::path m_oldCwd;
    std::unique_ptr<CSkarvelDoc> m_doc;
};

bool StartsWith(const CString& s, const std::string& prefix) { return std::string(s.GetString()).rfind(prefix, 0) == 0; }

// Each refusal shows its line followed by the elapsed time, calls no
// solver (no input file is written) and makes no result object.
TEST_F(SlopeAnalysis, RefusedRunsNeverReachTheSolver)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    const struct
    {
        int kind, method, slices, search, segments;
        std::string line;
    } cases[] = {
        {SKARVEL_SURFACE_SEARCH_PLINE, SKARVEL_METHOD_SWEDISH, 50, 0, 5, "所选分析方法不适用于该滑动面，请重新设定!\n"},
        {SKARVEL_SURFACE_SEARCH_ARC, SKARVEL_METHOD_PLANE, 50, 0, 5, "所选分析方法不适用于该滑动面，请重新设定!\n"},
        {SKARVEL_SURFACE_SEARCH_ARC, 0, 0, 0, 5, "土条数应为1到10000之间的整数!\n"},
        {SKARVEL_SURFACE_SEARCH_ARC, 0, 10001, 0, 5, "土条数应为1到10000之间的整数!\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, 0, 50, 0, -3, "折线段数应为1到50之间的整数!\n"},
        {SKARVEL_SURFACE_SEARCH_ARC, 0, 50, 7, 5, "搜索方法设定错误，请重新设定!\n"},
        {SKARVEL_SURFACE_GIVEN_NONE, 0, 50, 0, 5, "\n\n无自定义滑动面，请检查!\n"},
        // The area has no outline segment: the stage has no ground to write.
        {SKARVEL_SURFACE_SEARCH_ARC, 0, 50, 0, 5, StageName() + "：没有有效的边坡轮廓线，未计算。\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, 0, 50, 1, 5, StageName() + "：没有有效的边坡轮廓线，未计算。\n"},
    };
    for (const auto& c : cases)
    {
        GD().m_nSlipSurfaceKind = c.kind;
        GD().m_nMethod = c.method;
        GD().m_nSlices = c.slices;
        GD().m_nSearchMethod = c.search;
        GD().m_nPLineSegments = c.segments;
        CQVSlopeAnalysis runner;
        runner.SetDocument(m_doc.get());
        runner.Run(1);
        EXPECT_TRUE(StartsWith(runner.GetShownText(), c.line + "用时：")) << runner.GetShownText().GetString();
        EXPECT_FALSE(std::filesystem::exists(m_work.file("stability.txt"))) << c.line;
        EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());
        EXPECT_TRUE(GD().m_pDangerousPLineList->IsEmpty());
    }
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

// A verification whose surface is gone ends with its message and leaves no
// text behind (the window is closed).
TEST_F(SlopeAnalysis, VerifyingADeletedSurfaceShowsItsMessage)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    const struct
    {
        int kind;
        const char* text;
    } cases[] = {{SKARVEL_SURFACE_GIVEN_ARC, "该自定义圆弧滑动面已被删除!"},
                 {SKARVEL_SURFACE_GIVEN_PLINE, "该自定义折线滑动面已被删除!"},
                 {SKARVEL_SURFACE_JOINT, "该结构面已被删除!"}};
    for (const auto& c : cases)
    {
        AfxGetMessageBoxRecorder().Clear();
        GD().m_nSlipSurfaceKind = c.kind;
        GD().m_nMethod = SKARVEL_METHOD_THRUST;
        CQVSlopeAnalysis runner;
        runner.SetDocument(m_doc.get());
        runner.Run(1);
        EXPECT_TRUE(runner.GetShownText().IsEmpty()) << c.text;
        ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, c.text);
    }
}

// The circle callback makes the stage's most dangerous arc once, updates it
// afterwards and ignores the solver's "no surface" mark.
TEST_F(SlopeAnalysis, ArcCallbackMakesThenUpdatesTheStageResult)
{
    CQVSlopeAnalysis runner;
    runner.SetDocument(m_doc.get());
    CQVLine ground;
    ground.FromPoint(0, 20);
    ground.ToPoint(40, 20);
    runner.GetOrderedOutlineList()->AddTail(ground.Copy());
    int stage = m_doc->GetCurStage();

    double x[3] = {10.0, 30.0, 20.0};
    CQVSlopeAnalysis::DrawMostDangerousArc(x, 1.25, &runner, &stage);
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    auto* arc = static_cast<CQVSlideArc*>(GD().m_pDangerousArcList->GetHead());
    ASSERT_TRUE(arc->IsKindOf(RUNTIME_CLASS(CQVSlideArc)));
    EXPECT_EQ(std::string(arc->GetName().GetString()), "最危险圆弧滑动面");
    // Through (10, 20) and (30, 20) with radius 20, the higher centre.
    EXPECT_NEAR(arc->GetCenter().x, 20.0, 1e-9);
    EXPECT_NEAR(arc->GetCenter().y, 20.0 + std::sqrt(300.0), 1e-9);
    EXPECT_DOUBLE_EQ(arc->GetSafetyFactor(), 1.25);
    EXPECT_EQ(arc->GetColor(), m_doc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_DANGEROUS_ARC].m_crColor);
    WORD s, i, cs, ci;
    arc->GetAddStage(&s, &i);
    m_doc->GetCurStage(&cs, &ci);
    EXPECT_EQ(s, cs);
    EXPECT_EQ(i, ci);
    EXPECT_NE(m_doc->GetDrawList()->Find(arc), nullptr);

    double y[3] = {5.0, 35.0, 25.0};
    CQVSlopeAnalysis::DrawMostDangerousArc(y, 1.10, &runner, &stage);
    double none[3] = {0.0, 40.0, 1.0};
    CQVSlopeAnalysis::DrawMostDangerousArc(none, SKARVEL_NO_SURFACE, &runner, &stage);
    CQVSlopeAnalysis::DrawMostDangerousArc(none, std::nan(""), &runner, &stage);
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    EXPECT_EQ(GD().m_pDangerousArcList->GetHead(), arc);
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 25.0);
    EXPECT_DOUBLE_EQ(arc->GetSafetyFactor(), 1.10);
}

// The polyline callback builds its vertices from outline positions at both
// ends and free points between them.
TEST_F(SlopeAnalysis, PLineCallbackTakesEndsFromTheOutline)
{
    CQVSlopeAnalysis runner;
    runner.SetDocument(m_doc.get());
    CQVLine ground;
    ground.FromPoint(0, 20);
    ground.ToPoint(40, 20);
    runner.GetOrderedOutlineList()->AddTail(ground.Copy());
    GD().m_nPLineSegments = 2;
    int stage = m_doc->GetCurStage();
    double x[4] = {5.0, 20.0, 12.0, 35.0};
    CQVSlopeAnalysis::DrawMostDangerousPLine(x, 1.4, &runner, &stage);
    ASSERT_EQ(GD().m_pDangerousPLineList->GetCount(), 1);
    auto* p = static_cast<CQVPLine*>(GD().m_pDangerousPLineList->GetHead());
    EXPECT_EQ(std::string(p->GetName().GetString()), "最危险折线滑动面");
    ASSERT_EQ(p->GetPoints().GetSize(), 3);
    EXPECT_DOUBLE_EQ(p->GetPoints()[0].x, 5.0);
    EXPECT_DOUBLE_EQ(p->GetPoints()[0].y, 20.0);
    EXPECT_DOUBLE_EQ(p->GetPoints()[1].x, 20.0);
    EXPECT_DOUBLE_EQ(p->GetPoints()[1].y, 12.0);
    EXPECT_DOUBLE_EQ(p->GetPoints()[2].x, 35.0);
    EXPECT_DOUBLE_EQ(p->GetSafetyFactor(), 1.4);
}

// A line crossing the frame becomes a clipped groundwater line; a line
// wholly outside and a locked line stay as they were.
TEST_F(SlopeAnalysis, ConversionClipsAndKeepsWhatItCannotReplace)
{
    CQVLine* crossing = AddLine(-10, 14, 50, 9);
    CQVLine* outside = AddLine(50, 50, 60, 60);
    CQVLine* locked = AddLine(0, 5, 40, 5);
    locked->Lock();
    for (CQVLine* l : {crossing, outside, locked})
        l->Highlight(TRUE, FALSE);
    m_doc->TakeUndoSnapshot();

    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_WATERLEVEL, CN_COMMAND, nullptr, nullptr);
    // The command's snapshot purged the replaced line.
    EXPECT_EQ(m_doc->GetDrawList()->Find(crossing), nullptr);
    EXPECT_FALSE(outside->IsDeleted());
    EXPECT_FALSE(locked->IsDeleted());
    ASSERT_EQ(GD().m_pWaterLevelLineList->GetCount(), 1);
    auto* water = static_cast<CQVWaterLevelLine*>(GD().m_pWaterLevelLineList->GetHead());
    EXPECT_TRUE(water->IsKindOf(RUNTIME_CLASS(CQVWaterLevelLine)));
    EXPECT_EQ(std::string(water->GetName().GetString()), "地下水位线1");
    EXPECT_EQ(GD().m_nWaterLevelLineCount, 1);
    EXPECT_EQ(water->GetColor(), m_doc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_WATERLEVEL].m_crColor);
    QVPoint2<double> a, b;
    water->GetStartPoint(&a);
    water->GetEndPoint(&b);
    EXPECT_NEAR(std::min(a.x, b.x), 0.0, 1e-9);
    EXPECT_NEAR(std::max(a.x, b.x), 40.0, 1e-9);
    // The command took its own snapshot: one Undo takes the conversion back,
    // one Redo brings it again.
    ASSERT_TRUE(m_doc->CanUndoSnapshot());
    m_doc->UndoSnapshot();
    EXPECT_TRUE(GD().m_pWaterLevelLineList->IsEmpty());
    EXPECT_EQ(CountLive(RUNTIME_CLASS(CQVWaterLevelLine)), 0);
    EXPECT_EQ(CountLive(RUNTIME_CLASS(CQVLine)), 3); // the three picked lines again
    m_doc->RedoSnapshot();
    EXPECT_EQ(GD().m_pWaterLevelLineList->GetCount(), 1);
    EXPECT_EQ(CountLive(RUNTIME_CLASS(CQVWaterLevelLine)), 1);
}

// Converting a slope object replaces it in its role list; the anchor is
// laid from its higher end by its material's lengths.
TEST_F(SlopeAnalysis, ReinforcementConversions)
{
    GD().m_pRetainingWallTypes->SetSize(1);
    GD().m_pSoilAnchorTypes->SetSize(1);
    (*GD().m_pSoilAnchorTypes)[0].dFreeLength = 4.0;
    (*GD().m_pSoilAnchorTypes)[0].dAnchoredLength = 6.0;
    GD().m_nCurRetainingWallType = 0;
    GD().m_nCurSoilAnchorType = 0;

    CQVSoilNail* nail = AddLine<CQVSoilNail>(5, 5, 15, 5, GD().m_pSoilNailList);
    nail->Highlight(TRUE, FALSE);
    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_RETAININGWALL, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_doc->GetDrawList()->Find(nail), nullptr);
    EXPECT_TRUE(GD().m_pSoilNailList->IsEmpty());
    ASSERT_EQ(GD().m_pRetainingWallList->GetCount(), 1);
    auto* wall = static_cast<CQVRetainingWall*>(GD().m_pRetainingWallList->GetHead());
    EXPECT_EQ(std::string(wall->GetName().GetString()), "挡土墙1");
    EXPECT_EQ(wall->GetRetainingWallTypeNo(), 0);
    wall->Highlight(FALSE, FALSE);

    CQVLine* line = AddLine(10, 10, 10, 20);
    line->Highlight(TRUE, FALSE);
    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_SOILANCHOR, CN_COMMAND, nullptr, nullptr);
    ASSERT_EQ(GD().m_pSoilAnchorList->GetCount(), 1);
    auto* anchor = static_cast<CQVSoilAnchor*>(GD().m_pSoilAnchorList->GetHead());
    EXPECT_NEAR(anchor->GetStartPt().x, 10.0, 1e-9);
    EXPECT_NEAR(anchor->GetStartPt().y, 20.0, 1e-9);
    EXPECT_NEAR(anchor->GetIntersectPt().y, 16.0, 1e-9);
    EXPECT_NEAR(anchor->GetEndPt().x, 10.0, 1e-9);
    EXPECT_NEAR(anchor->GetEndPt().y, 10.0, 1e-9);
    EXPECT_EQ(anchor->GetAnchorLineColor(),
              m_doc->GetGraphicSetting()->m_DrawStyle[SKARVEL_STYLE_ANCHOR_ANCHORED].m_crColor);

    // A current type outside the table converts nothing: the type choice of
    // two materials confirmed without a selection stores -1.
    CQVLine* other = AddLine(20, 10, 20, 20);
    other->Highlight(TRUE, FALSE);
    SkarvelSetTableSize(*GD().m_pSoilAnchorTypes, 2);
    GD().m_nCurSoilAnchorType = 3;
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        EXPECT_EQ(request.m_nID, 4028u);
        AfxUserClick(AfxGetRequestDialog(request), IDOK);
        return IDCANCEL;
    });
    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_SOILANCHOR, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(GD().m_nCurSoilAnchorType, -1);
    EXPECT_FALSE(other->IsDeleted());
    EXPECT_EQ(GD().m_pSoilAnchorList->GetCount(), 1);
}

TEST_F(SlopeAnalysis, EmptyMaterialTableConvertsNothing)
{
    CQVLine* line = AddLine(5, 5, 15, 5);
    line->Highlight(TRUE, FALSE);
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        EXPECT_EQ(request.m_nID, 4027u);
        CString text;
        AfxGetRequestDialog(request)->GetDlgItemText(4087, text);
        EXPECT_EQ(text, "土钉未定义！");
        return IDOK;
    });
    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_SOILNAIL, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(answerer.IsFinished());
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
    EXPECT_FALSE(line->IsDeleted());
    EXPECT_TRUE(line->IsHighlighted());
    EXPECT_TRUE(GD().m_pSoilNailList->IsEmpty());
}

// An outline segment takes the type of the first area below its midpoint;
// with nothing below it keeps its own.
TEST_F(SlopeAnalysis, OutlineSegmentsTakeTheSoilBelowThem)
{
    AddArea({{0, 10}, {40, 10}, {40, 20}, {0, 20}}, 1);
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 2);
    CQVOutLine* top = AddLine<CQVOutLine>(0, 20, 40, 20, GD().m_pOutLineList);
    CQVOutLine* off = AddLine<CQVOutLine>(50, 20, 60, 20, GD().m_pOutLineList);
    off->SetSoilTypeNo(-1);
    m_doc->AssignOutlineSoilTypes();
    EXPECT_EQ(top->GetSoilTypeNo(), 1);
    EXPECT_EQ(off->GetSoilTypeNo(), -1);
}

// A soil area takes its type's colour; a type outside the table gives red.
TEST_F(SlopeAnalysis, SoilAreaColourComesFromItsType)
{
    GD().m_pSoilTypes->SetSize(1);
    (*GD().m_pSoilTypes)[0].crColor = 0x00336699;
    CQVSoilArea* area = AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    m_doc->AdjustProperty(area);
    EXPECT_EQ(area->GetColor(), 0x00336699u);
    area->SetSoilTypeNo(1);
    m_doc->AdjustProperty(area);
    EXPECT_EQ(area->GetColor(), 255u);
}
} // namespace

namespace
{
// Every run opens a results window of its own; a window leaves its
// document's list when it closes, and the document closes those still open
// when it goes.
TEST_F(SlopeAnalysis, ResultWindowsBelongToTheirDocument)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_NONE;
    CQVResultDlg* first = nullptr;
    for (int run = 0; run < 3; ++run)
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(m_doc.get());
        runner.Run(1);
        ASSERT_NE(runner.GetResultWindow(), nullptr);
        EXPECT_EQ(runner.GetResultWindow()->GetText(), runner.GetShownText());
        if (!first)
            first = runner.GetResultWindow();
    }
    EXPECT_EQ(m_doc->GetResultWindowCount(), 3);
    first->OnOK();
    EXPECT_EQ(m_doc->GetResultWindowCount(), 2);
    // The two still open go with the document (the leak and address checks
    // of the sanitizer build see them freed once).
    m_doc.reset();
}

// A verification whose surface is gone closes the window it opened.
TEST_F(SlopeAnalysis, AVerificationWithoutItsSurfaceClosesItsWindow)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
    m_doc->OnStabilityAnalysis();
    EXPECT_EQ(m_doc->GetResultWindowCount(), 0);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
}

// Several stages and a search ask for the stage choice; the whole process
// runs every stage and stays in the last; Cancel runs nothing; a given
// surface never asks.
TEST_F(SlopeAnalysis, StageChoiceBeforeASearchOverSeveralStages)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    CWordArray steps;
    steps.Add(1);
    steps.Add(1);
    m_doc->SetStepNumberArray(steps);
    ASSERT_EQ(m_doc->GetTotalStages(), 2);
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.AnswerDialog(IDCANCEL);
    m_doc->OnStabilityAnalysis();
    ASSERT_EQ(answerer.GetAskedCount(), 1);
    EXPECT_EQ(answerer.GetAsked(0).m_nID, 4044u);
    EXPECT_EQ(m_doc->GetResultWindowCount(), 0);

    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        auto* dlg = static_cast<CQVStageChoiceDlg*>(AfxGetRequestDialog(request));
        EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_SKARVEL_CURRENT_STAGE));
        EXPECT_FALSE(dlg->IsDlgButtonChecked(IDC_SKARVEL_WHOLE_PROCESS));
        AfxUserClick(dlg, IDC_SKARVEL_WHOLE_PROCESS);
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    m_doc->OnStabilityAnalysis();
    EXPECT_EQ(answerer.GetAskedCount(), 2);
    EXPECT_EQ(m_doc->GetCurStage(), 1);
    CString first, second;
    m_doc->GetStageName(0, &first);
    m_doc->GetStageName(1, &second);
    const std::string text = m_doc->GetLastRunText().GetString();
    // Both stages were refused (no outline): the skipped stage's line
    // comes before the last stage's.
    const size_t a = text.find(std::string(first.GetString()) + "：");
    const size_t b = text.find(std::string(second.GetString()) + "：");
    ASSERT_NE(a, std::string::npos) << text;
    ASSERT_NE(b, std::string::npos) << text;
    EXPECT_LT(a, b);

    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
    m_doc->OnStabilityAnalysis();
    EXPECT_EQ(answerer.GetAskedCount(), 2);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
}
} // namespace

namespace
{
// Converted lines become outline segments through the builder, which
// derives the soil areas at once; the picked lines are replaced.
TEST_F(SlopeAnalysis, OutlineConversionBuildsTheSoilAreas)
{
    GD().m_pSoilTypes->SetSize(1);
    CQVLine* ground = AddLine(0, 20, 40, 20);
    CQVLine* layer = AddLine(-5, 12, 45, 6);
    ground->Highlight(TRUE, FALSE);
    layer->Highlight(TRUE, FALSE);
    m_doc->TakeUndoSnapshot();
    m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_OUTLINE, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(m_doc->GetDrawList()->Find(ground), nullptr);
    EXPECT_EQ(m_doc->GetDrawList()->Find(layer), nullptr);
    EXPECT_EQ(GD().m_pOutLineList->GetCount(), 2);
    EXPECT_EQ(GD().m_pSoilAreaList->GetCount(), 2);
    EXPECT_TRUE(m_doc->CanUndoSnapshot());
}
} // namespace

namespace
{
// The thrust dialog lists arcs before planes and preselects the stored
// surface; OK stores the chosen one and the factor, then the run starts. A
// run without a recorded surface is refused with its message.
TEST_F(SlopeAnalysis, ThrustDialogThenRun)
{
    AddArea({{0, 0}, {40, 0}, {40, 20}, {0, 20}}, 0);
    CQVSlideArc* arc = nullptr;
    m_doc->NewObject(arc);
    arc->SetName(CString("A"));
    GD().m_pCustomArcList->AddTail(arc);
    CQVJointPLine* plane = nullptr;
    m_doc->NewObject(plane);
    plane->SetName(CString("B"));
    GD().m_pJointPLineList->AddTail(plane);
    GD().m_pThrustSurface = plane;

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_EQ(request.m_nID, 4043u);
        auto* combo = dynamic_cast<CComboBox*>(dlg->GetDlgItem(IDC_SKARVEL_PUSHFORCE_SURFACE));
        EXPECT_NE(combo, nullptr);
        if (!combo)
            return IDCANCEL;
        EXPECT_EQ(combo->GetCount(), 2);
        EXPECT_EQ(combo->GetCurSel(), 1);
        combo->SetCurSel(0);
        AfxUserSetText(dlg, IDC_SKARVEL_PUSHFORCE_FACTOR, "1.35");
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    m_doc->OnPushForce();
    EXPECT_EQ(answerer.GetAskedCount(), 1);
    EXPECT_EQ(GD().m_pThrustSurface, arc);
    EXPECT_DOUBLE_EQ(GD().m_dSpecifiedSafetyFactor, 1.35);
    // The area has no outline: the run is refused by message, no object.
    const QVMESSAGEBOXRECORD* box = AfxGetMessageBoxRecorder().GetLast();
    ASSERT_NE(box, nullptr);
    EXPECT_NE(std::string(box->strText.GetString()).find("没有有效的边坡轮廓线"), std::string::npos);

    AfxGetMessageBoxRecorder().Clear();
    GD().m_pThrustSurface = nullptr;
    CQVSlopeAnalysis runner;
    runner.SetDocument(m_doc.get());
    runner.RunPushForce();
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, "该滑动面无效，无法计算剩余下滑力!");
}
} // namespace
