// The slope analysis road: a genetic circle search of the example model
// from the run to its result object, with the dynamic display off and on
// (trial surfaces flushed to the view at most about 30 times a second; the
// "redraws" counter gives the full redraws per run), and saving, loading
// and one undo snapshot of that model.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_file.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVSlopeAnalysis.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelView.h"

namespace
{
const std::string kExample = std::string(QV_SOURCE_DIR) + "/examples/two-layer-water.slp";

// One application, a work folder for "stability.txt" and the defaults
// files, for the whole process.
struct Environment
{
    Environment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "slope_bench";
        static char* argv[] = {arg0, nullptr};
        app = new CWinApp("slope_bench");
        AfxWinInit(argc, argv);
        AfxSetMessageBoxSink(nullptr);
        char tmpl[] = "/tmp/slope-bench-XXXXXX";
        folder = mkdtemp(tmpl);
        AfxSetDriveFolder('d', folder.c_str());
        std::filesystem::current_path(folder);
    }
    CWinApp* app;
    std::string folder;
};

Environment& Env()
{
    static Environment env;
    return env;
}

// The example with a view on a host window of a fixed size.
struct Scene
{
    explicit Scene(BOOL dynamic, BOOL exampleSettings = FALSE)
    {
        Env();
        doc.m_bAutoDelete = FALSE;
        doc.OnOpenDocument(kExample.c_str());
        host.Create(nullptr, "view host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 640, 480), nullptr, 0);
        view = static_cast<CSkarvelView*>(RUNTIME_CLASS(CSkarvelView)->CreateObject());
        CCreateContext ctx;
        ctx.m_pCurrentDoc = &doc;
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 640, 480), &host, AFX_IDW_PANE_FIRST, &ctx);
        view->OnInitialUpdate();
        CSkarvelGraphicData& gd = *doc.GetGraphicData();
        if (!exampleSettings)
        {
            gd.m_nSearchMethod = SKARVEL_SEARCH_GA;
            gd.m_GAParameter.nPopulationSize = 50;
        }
        gd.m_bDynamicDisplay = dynamic;
    }
    ~Scene()
    {
        view->DestroyWindow();
        host.DestroyWindow();
    }
    CSkarvelDoc doc;
    CWnd host;
    CSkarvelView* view = nullptr;
};

void GACircleSearch(benchmark::State& state)
{
    Scene scene(state.range(0) != 0);
    const long before = scene.view->GetFullRedrawCount();
    for (auto _ : state)
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(&scene.doc);
        runner.Run(1);
        benchmark::DoNotOptimize(scene.doc.GetGraphicData()->m_pDangerousArcList->GetCount());
    }
    state.counters["redraws"] =
        benchmark::Counter(double(scene.view->GetFullRedrawCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(GACircleSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The example's analysis as it is stored (its own search settings), dynamic
// display off and on: the difference is what showing the trials costs.
void ExampleAnalysis(benchmark::State& state)
{
    Scene scene(state.range(0) != 0, TRUE);
    const long before = scene.view->GetFullRedrawCount();
    for (auto _ : state)
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(&scene.doc);
        runner.Run(1);
        benchmark::DoNotOptimize(scene.doc.GetGraphicData()->m_pDangerousArcList->GetCount());
    }
    state.counters["redraws"] =
        benchmark::Counter(double(scene.view->GetFullRedrawCount() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(ExampleAnalysis)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void SaveLoadSnapshot(benchmark::State& state)
{
    Scene scene(FALSE);
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(&scene.doc);
        runner.Run(1);
    }
    const std::string path = Env().folder + "/bench.slp";
    for (auto _ : state)
    {
        switch (state.range(0))
        {
        case 0:
            scene.doc.OnSaveDocument(path.c_str());
            break;
        case 1:
        {
            CSkarvelDoc opened;
            opened.m_bAutoDelete = FALSE;
            if (!opened.OnOpenDocument(kExample.c_str()))
                state.SkipWithError("the example does not open");
            else if (opened.GetGraphicData()->m_pOutLineList->GetCount() != 4)
                state.SkipWithError("the example opened without its outline");
            break;
        }
        default:
            scene.doc.TakeUndoSnapshot();
            break;
        }
    }
}
BENCHMARK(SaveLoadSnapshot)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
} // namespace
