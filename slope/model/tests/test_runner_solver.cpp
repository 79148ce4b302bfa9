// The runner with the real solver on the example model: the texts of each
// surface kind and method, the result objects of a search (one per stage,
// updated by a rerun), a model the solver finds no surface in, and the undo
// snapshot a run takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <filesystem>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_msgbox.h"

#include "QVSlopeAnalysis.h"
#include "QVSlopeLines.h"
#include "QVSoilAnchor.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "skarvel_test_util.h"

#ifndef SKARVEL_EXAMPLES
#define SKARVEL_EXAMPLES ""
#endif

namespace
{
class RunnerSolver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());
        AfxGetMessageBoxRecorder().Clear();
        m_doc.reset(new CSkarvelDoc);
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp").c_str()));
        // Quick searches: the texts and objects are what these tests read.
        GD().m_nSearchMethod = SKARVEL_SEARCH_SIMPLEX;
        GD().m_nPLineSegments = 3;
        GD().m_bDynamicDisplay = FALSE;
    }
    void TearDown() override
    {
        m_doc.reset();
        std::filesystem::current_path(m_old);
        AfxSetDriveFolder('d', nullptr);
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }
    std::string Run(int choice = 1)
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(m_doc.get());
        runner.Run(choice);
        return runner.GetShownText().GetString();
    }

    TempFolder m_drive, m_work;
    std::filesystem::path m_old;
    std::unique_ptr<CSkarvelDoc> m_doc;
};

bool Has(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST_F(RunnerSolver, TextsOfEachKindAndMethod)
{
    const struct
    {
        int kind, method;
        const char *head, *line;
    } cases[] = {
        {SKARVEL_SURFACE_SEARCH_ARC, 0, "安全系数Fs:", "圆弧滑动面—简化毕肖普法\n圆心坐标:("},
        {SKARVEL_SURFACE_SEARCH_ARC, 1, "安全系数Fs:", "圆弧滑动面—瑞典圆弧法\n圆心坐标:("},
        {SKARVEL_SURFACE_SEARCH_ARC, 2, "安全系数Fs:", "圆弧滑动面—不平衡推力传递法\n圆心坐标:("},
        {SKARVEL_SURFACE_SEARCH_ARC, 3, "安全系数Fs:", "圆弧滑动面—简化Janbu法\n圆心坐标:("},
        {SKARVEL_SURFACE_SEARCH_PLINE, 0, "安全系数", "折线滑动面—简化毕肖普法\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, 2, "安全系数", "折线滑动面—不平衡推力传递法\n"},
        {SKARVEL_SURFACE_SEARCH_PLINE, 3, "安全系数", "折线滑动面—简化简布法\n"},
    };
    for (const auto& c : cases)
    {
        GD().m_nSlipSurfaceKind = c.kind;
        GD().m_nMethod = c.method;
        const std::string text = Run();
        EXPECT_EQ(text.rfind(c.head, 0), 0u) << text;
        EXPECT_TRUE(Has(text, c.line)) << text;
        EXPECT_TRUE(Has(text, "用时：")) << text;
    }
    // One result object per kind for the stage, updated by each rerun.
    EXPECT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    EXPECT_EQ(GD().m_pDangerousPLineList->GetCount(), 1);
    auto* p = static_cast<CQVPLine*>(GD().m_pDangerousPLineList->GetHead());
    EXPECT_EQ(p->GetPoints().GetSize(), 4) << GD().m_nPLineSegments;
    EXPECT_EQ(p->GetMethod(), 3);
}

// With the dynamic display on, the stored polyline is the one the search
// returned, not its last trial.
TEST_F(RunnerSolver, ADynamicPolylineSearchStoresItsResult)
{
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_PLINE;
    GD().m_nMethod = SKARVEL_METHOD_JANBU;
    GD().m_bDynamicDisplay = TRUE;
    const std::string text = Run();
    ASSERT_EQ(text.rfind("安全系数", 0), 0u) << text;
    const double fs = std::atof(text.c_str() + std::strlen("安全系数"));
    ASSERT_EQ(GD().m_pDangerousPLineList->GetCount(), 1);
    auto* p = static_cast<CQVPLine*>(GD().m_pDangerousPLineList->GetHead());
    EXPECT_NEAR(p->GetSafetyFactor(), fs, 1e-6) << text;
}

// The solver's own messages reach the user through the message-box sink:
// a simplex search stopped at its iteration limit says so.
TEST_F(RunnerSolver, TheSolversMessageReachesTheUser)
{
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    GD().m_SimplexParameter.nMaxIterations = 1;
    const std::string text = Run();
    EXPECT_GE(AfxGetMessageBoxRecorder().GetCount(), 1) << text;
}

// Every stage of a whole-process run gets its own circle, shown only in
// that stage; a second run updates the same three.
TEST_F(RunnerSolver, AWholeProcessLeavesOneCirclePerStage)
{
    CWordArray steps;
    for (int i = 0; i < 3; ++i)
        steps.Add(1);
    m_doc->SetStepNumberArray(steps);
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    Run(0);
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 3);
    std::vector<CQVDrwGeneral*> first;
    int index = 0;
    for (POSITION pos = GD().m_pDangerousArcList->GetHeadPosition(); pos; ++index)
    {
        CQVDrwGeneral* arc = GD().m_pDangerousArcList->GetNext(pos);
        first.push_back(arc);
        WORD s, i;
        arc->GetAddStage(&s, &i);
        EXPECT_EQ(m_doc->Stage2Index(s, i), index);
        arc->GetExcStage(&s, &i);
        if (index < 2)
            EXPECT_EQ(m_doc->Stage2Index(s, i), index + 1);
        else
            EXPECT_EQ(s, 0xFFFF);
    }
    EXPECT_EQ(m_doc->GetCurStage(), 2);
    Run(0);
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 3);
    index = 0;
    for (POSITION pos = GD().m_pDangerousArcList->GetHeadPosition(); pos; ++index)
        EXPECT_EQ(GD().m_pDangerousArcList->GetNext(pos), first[(size_t)index]);
}

// A stage without soil areas is refused and the whole process goes on: the
// next stage is computed, its text follows the refused stage's line, and
// only it gets a circle.
TEST_F(RunnerSolver, AWholeProcessGoesOnAfterARefusedStage)
{
    CWordArray steps;
    steps.Add(1);
    steps.Add(1);
    m_doc->SetStepNumberArray(steps);
    WORD s1 = 0, i1 = 0;
    m_doc->Index2Stage(1, &s1, &i1);
    for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
        GD().m_pSoilAreaList->GetNext(pos)->SetAddStage(s1, i1);
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    const std::string text = Run(0);
    CString first;
    m_doc->GetStageName(0, &first);
    const std::string refused = std::string(first.GetString()) + "：没有有效的边坡轮廓线，未计算。\n";
    EXPECT_EQ(text.rfind(refused + "安全系数Fs:", 0), 0u) << text;
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    WORD s, i;
    GD().m_pDangerousArcList->GetHead()->GetAddStage(&s, &i);
    EXPECT_EQ(m_doc->Stage2Index(s, i), 1);
}

// Soils without strength: no valid surface. The text says so, the stage's
// earlier circle goes, and a verified arc is left not computed.
TEST_F(RunnerSolver, NoValidSurface)
{
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    Run();
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    auto* arc = static_cast<CQVSlideArc*>(GD().m_pDangerousArcList->GetHead());
    GD().m_pDangerousArcList->RemoveAll();
    GD().m_pCustomArcList->AddTail(arc);
    arc->SetSafetyFactor(1.5);

    for (int k = 0; k < GD().m_pSoilTypes->GetSize(); ++k)
    {
        (*GD().m_pSoilTypes)[k].dCohesion = 0.0;
        (*GD().m_pSoilTypes)[k].dFrictionAngle = 0.0;
    }
    GD().m_pGivenArc = arc;
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
    std::string text = Run();
    EXPECT_EQ(text.rfind("该滑动面无效，请检查模型!\n", 0), 0u) << text;
    EXPECT_DOUBLE_EQ(arc->GetSafetyFactor(), SKARVEL_ARC_NOT_COMPUTED);

    // A search leaves no result, and takes the stage's old one away.
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    CQVSlideArc* old = nullptr;
    m_doc->NewObject(old);
    m_doc->AssignProperty(old); // the current stage's
    GD().m_pDangerousArcList->AddTail(old);
    text = Run();
    EXPECT_EQ(text.rfind("未找到有效滑动面，请检查模型!\n", 0), 0u) << text;
    EXPECT_FALSE(Has(text, "圆心坐标")) << text;
    EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());
    EXPECT_TRUE(old->IsDeleted());
}

// The analysis command ends with its own snapshot: one Undo takes the
// result back, one Redo brings it again.
TEST_F(RunnerSolver, UndoAfterARun)
{
    GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
    m_doc->TakeUndoSnapshot();
    m_doc->OnStabilityAnalysis();
    ASSERT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
    ASSERT_TRUE(m_doc->CanUndoSnapshot());
    m_doc->UndoSnapshot();
    EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());
    m_doc->RedoSnapshot();
    EXPECT_EQ(GD().m_pDangerousArcList->GetCount(), 1);
}
// Faults of the model itself refuse the run before any file is written: an
// object whose material index lies outside its table (named), a load code
// outside 0-3, a given or thrust arc whose end is off the outline, ground
// that does not chain, a working folder where "stability.txt" cannot be
// written. The text (or, for the thrust, the message box) says which; no
// result object is made and the verified surface keeps its value.
TEST_F(RunnerSolver, ModelFaultsRefuseTheRunBeforeTheSolver)
{
    auto add = [&](auto* obj, CQVDrwList* role, const char* name) {
        m_doc->NewObject(obj);
        m_doc->AssignProperty(obj);
        obj->SetName(CString(name));
        role->AddTail(obj);
        return obj;
    };
    // An arc of radius 3 around (20, 25): both ends in the air.
    auto floatingArc = [&]() {
        CQVSlideArc* arc = add((CQVSlideArc*)nullptr, GD().m_pCustomArcList, "自定义圆弧滑动面1");
        arc->SetCenter(QVPoint2<double>(20, 25));
        arc->SetRadius(3);
        arc->SetStartAngle(3.5);
        arc->SetEndAngle(5.9);
        return arc;
    };
    const struct
    {
        const char* what;
        std::function<void()> fault;
        std::string line;
        bool thrust;
    } cases[] = {
        {"nail of no record",
         [&] { add((CQVSoilNail*)nullptr, GD().m_pSoilNailList, "土钉1")->SetSoilNailTypeNo(0); },
         "土钉1的材料类型未定义，请检查!\n", false},
        {"soil area of no record",
         [&] {
             for (POSITION pos = GD().m_pSoilAreaList->GetHeadPosition(); pos;)
                 static_cast<CQVSoilArea*>(GD().m_pSoilAreaList->GetNext(pos))->SetSoilTypeNo(7);
         },
         "的材料类型未定义，请检查!\n", false},
        {"load code 7",
         [&] { add((CQVConcentrationLoad*)nullptr, GD().m_pConcentrationLoadList, "集中荷载1")->SetDirection(7); },
         "集中荷载1的荷载方向设定错误，请检查!\n", false},
        {"given arc off the outline",
         [&] {
             SkarvelSetReference(GD().m_pGivenArc, floatingArc());
             GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
         },
         "滑动面端点不在边坡轮廓线上，请检查!\n", false},
        {"thrust arc off the outline", [&] { GD().m_pThrustSurface = floatingArc(); },
         "滑动面端点不在边坡轮廓线上，请检查!", true},
        {"ground in two pieces",
         [&] {
             // An island area whose whole ring is ground of its own.
             CQVSoilArea* island = add((CQVSoilArea*)nullptr, GD().m_pSoilAreaList, "土层9");
             const QVPoint2<double> ring[] = {{30, 25}, {35, 25}, {35, 28}, {30, 28}};
             for (int k = 0; k < 4; ++k)
             {
                 CQVOutLine* seg = add((CQVOutLine*)nullptr, GD().m_pOutLineList, "边坡轮廓线99");
                 seg->FromPoint(ring[k]);
                 seg->ToPoint(ring[(k + 1) % 4]);
                 island->GetOuterBoundary().AddTail(seg);
             }
             CQVPointArray unused;
             island->ConvertToPoints(unused, 30);
         },
         "：边坡轮廓线不连续，未计算。\n", false},
        {"stability.txt cannot be written",
         [&] { std::filesystem::create_directory(m_work.file("stability.txt")); },
         "无法写入计算文件stability.txt，请检查当前文件夹!\n", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(m_work.file("stability.txt"));
        m_doc.reset(new CSkarvelDoc);
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp").c_str()));
        AfxGetMessageBoxRecorder().Clear();
        c.fault();
        const double given = GD().m_pGivenArc ? GD().m_pGivenArc->GetSafetyFactor() : 0.0;
        std::string text;
        if (c.thrust)
        {
            CQVSlopeAnalysis runner;
            runner.SetDocument(m_doc.get());
            runner.RunPushForce();
            ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
            EXPECT_EQ(std::string(AfxGetMessageBoxRecorder().GetLast()->strText.GetString()), c.line);
        }
        else
        {
            text = Run();
            // The refusal line, then the elapsed time; a named segment
            // leads its line, the stage's name leads the chain's.
            EXPECT_NE(text.find(c.line + "用时："), std::string::npos) << text;
            if (c.line.rfind("的材料", 0) == 0)
            {
                EXPECT_EQ(text.rfind("边坡轮廓线", 0), 0u) << text;
            }
            EXPECT_FALSE(Has(text, "安全系数")) << text;
            EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
        }
        EXPECT_FALSE(std::filesystem::is_regular_file(m_work.file("stability.txt")));
        EXPECT_TRUE(GD().m_pDangerousArcList->IsEmpty());
        if (GD().m_pGivenArc)
        {
            EXPECT_DOUBLE_EQ(GD().m_pGivenArc->GetSafetyFactor(), given);
        }
    }
}
} // namespace
