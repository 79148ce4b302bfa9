// What a run shows while it computes: the waiting text is in the results
// text before the solver's first trial, and with the dynamic display on the
// trials reach the view during the run, throttled: the solver calls back far
// more often than a full redraw is worth.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "QVSlopeAnalysis.h"
#include "SkarvelRunRules.h"
#include "skarvel_app_fixture.h"

#ifndef SKARVEL_EXAMPLES
#define SKARVEL_EXAMPLES ""
#endif

namespace
{
// A clock that moves 10 ms per reading: one reading per solver callback, so
// the 33 ms throttle lets about every fourth trial through.
struct FakeClock
{
    static long long now;
    static int readings;
    static const CQVSlopeAnalysis* runner;
    static std::string firstShown;
    static long long Read()
    {
        if (readings++ == 0 && runner)
            firstShown = runner->GetShownText().GetString();
        return now += 10;
    }
};
long long FakeClock::now = 0;
int FakeClock::readings = 0;
const CQVSlopeAnalysis* FakeClock::runner = nullptr;
std::string FakeClock::firstShown;

class RunDisplay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());
        m_doc.reset(new CSkarvelDoc);
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnOpenDocument((std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp").c_str()));
        m_view = CreateSlopeView(m_doc.get(), m_host);
        m_view->OnInitialUpdate();
        m_app->FwRunIdleBurst();
        CSkarvelGraphicData& gd = *m_doc->GetGraphicData();
        gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_SEARCH_ARC;
        gd.m_nSearchMethod = SKARVEL_SEARCH_SIMPLEX;
        FakeClock::now = 1000;
        FakeClock::readings = 0;
        FakeClock::firstShown.clear();
        CQVSlopeAnalysis::s_pfnFlushClock = &FakeClock::Read;
    }
    void TearDown() override
    {
        CQVSlopeAnalysis::s_pfnFlushClock = &SkarvelTickCount;
        FakeClock::runner = nullptr;
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
        std::filesystem::current_path(m_old);
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }
    // Full redraws the run made, and the clock's readings (one per flush
    // request: each trial, each stage, the end).
    long Run(BOOL dynamic)
    {
        m_doc->GetGraphicData()->m_bDynamicDisplay = dynamic;
        const long before = m_view->GetFullRedrawCount();
        CQVSlopeAnalysis runner;
        FakeClock::runner = &runner;
        runner.SetDocument(m_doc.get());
        runner.Run(1);
        FakeClock::runner = nullptr;
        m_shown = runner.GetShownText().GetString();
        return m_view->GetFullRedrawCount() - before;
    }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive, m_work;
    std::filesystem::path m_old;
    std::unique_ptr<CSkarvelDoc> m_doc;
    std::unique_ptr<CWnd> m_host;
    CSkarvelView* m_view = nullptr;
    std::string m_shown;
};
} // namespace

TEST_F(RunDisplay, TrialsReachTheViewThrottledAndTheResultAtTheEnd)
{
    const long redraws = Run(TRUE);
    const int requests = FakeClock::readings;
    ASSERT_GT(requests, 20) << "the search made too few trials to show a throttle";
    EXPECT_EQ(FakeClock::firstShown, "正在计算，请等待.......");
    // Trials shown during the run, not only the result ...
    EXPECT_GE(redraws, 3);
    // ... but not each of them: one in about four at 10 ms a trial.
    EXPECT_LE(redraws, requests / 3 + 2) << requests << " requests";
    EXPECT_EQ(m_doc->GetGraphicData()->m_pDangerousArcList->GetCount(), 1);
    EXPECT_FALSE(m_view->FwIsDirty());
    EXPECT_EQ(m_shown.rfind("安全系数", 0), 0u) << m_shown;
}

TEST_F(RunDisplay, WithoutTheDynamicDisplayOnlyTheResultIsShown)
{
    const long redraws = Run(FALSE);
    EXPECT_GE(redraws, 1);
    EXPECT_LE(redraws, 2);
    EXPECT_EQ(m_doc->GetGraphicData()->m_pDangerousArcList->GetCount(), 1);
    EXPECT_FALSE(m_view->FwIsDirty());
}
