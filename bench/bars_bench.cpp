// The workspace tree and the property bar at size: the drawing tree's
// UpdateAll with 10 000 objects over 100 stage indexes, and the property
// bar's refill (SetCurrentView) with 100 layers and 10 000 stage indexes.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "fw_ui.h"
#include "bcgcb.h"
#include "QVDoc.h"
#include "QVDrawingTree.h"
#include "QVLayer.h"
#include "QVLayerCombo.h"
#include "QVLine.h"
#include "QVPropertyBar.h"
#include "QVView.h"

namespace
{
class CBenchView : public CQVView
{
public:
    CBenchView() = default;
};

void StartApp()
{
    // The pointer outlives the call, so the application starts once per process however many
    // scenes are built; later calls return at the test below.
    static CWinApp* app = nullptr;
    if (app != nullptr)
        return;
    // The last argument 0 keeps a platform already set in the environment; offscreen is only the
    // fallback.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "bars_bench";
    static char* argv[] = {arg0, nullptr};
    app = new CWinApp("bars_bench");
    AfxWinInit(argc, argv);
}

// A document on a view in a host window; nStages stages of nIncrements
// increments each, nLayers layers.
struct Scene
{
    // Members are destroyed in reverse order, so the host window goes before the document.
    std::unique_ptr<CQVDoc> doc;
    std::unique_ptr<CWnd> host;
    CQVView* view = nullptr;

    Scene(int nStages, int nIncrements, int nLayers)
    {
        StartApp();
        doc.reset(new CQVDoc);
        // An MFC document deletes itself when its last view closes; here the unique_ptr owns it,
        // and both together would free it twice.
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        CWordArray steps;
        for (int i = 0; i < nStages; ++i)
            steps.Add(static_cast<WORD>(nIncrements));
        doc->SetStepNumberArray(steps);
        // Counting starts at 1 because the new document is taken to have one layer already: 100
        // asks for 99 more, 1 for none.
        for (int i = 1; i < nLayers; ++i)
            doc->GetLayerManager()->AddLayer(("L" + std::to_string(i)).c_str(), TRUE, RGB(i, 0, 0));
        host.reset(new CWnd);
        host->Create(nullptr, "bench host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
        view = new CBenchView;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc.get();
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(200, 0, 800, 600), host.get(),
                     AFX_IDW_PANE_FIRST, &ctx);
        // No frame or document template runs here to send the first update, so it is called by
        // hand after the view has its document.
        view->OnInitialUpdate();
    }
    ~Scene()
    {
        // The raw pointer may outlast its window, so it is checked before use. The view goes
        // before its parent, and the document's contents last.
        if (CQVView::IsLiveView(view))
            view->DestroyWindow();
        host->DestroyWindow();
        doc->DeleteContents();
    }
};

void BM_DrawingTreeUpdateAll(benchmark::State& state)
{
    Scene s(100, 1, 1);
    CDrawingTree tree(0);
    if (!tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 600), s.host.get(), 2))
    {
        state.SkipWithError("no tree window");
        return;
    }
    tree.SetActiveView(s.view);
    tree.SetDocument(s.doc.get());
    for (int i = 0; i < 10000; ++i)
    {
        // Integer division lays the lines on a 100 x 100 grid: i = 4217 starts at (17, 42) and
        // gets stage 17, so each stage index receives 100 lines.
        CQVLine* p = s.doc->AddLine(i % 100, i / 100, i % 100 + 0.5, i / 100 + 0.5, RGB(0, 0, 0), 1.0);
        p->SetAddStage(static_cast<WORD>(i % 100), 1);
        tree.Add(p); // the object is listed by tree 0 from now on
    }
    for (auto _ : state)
        tree.UpdateAll();
    state.counters["items"] = static_cast<double>(tree.GetCount());
    tree.DestroyWindow();
}
BENCHMARK(BM_DrawingTreeUpdateAll)->Unit(benchmark::kMillisecond);

void BM_PropertyBarRefill(benchmark::State& state)
{
    // 100 stages of 100 increments give the 10 000 stage indexes.
    Scene s(100, 100, 100);
    // A bar lives in a frame, as in the program.
    CBCGMDIFrameWnd* pFrame = new CBCGMDIFrameWnd;
    CQVPropertyBar bar;
    // The tests run in order and stop at the first failure; the last one covers the stage box,
    // which is dereferenced after the loop.
    if (!pFrame->Create(nullptr, "bars_bench") ||
        !bar.CreateEx(pFrame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 236) ||
        !bar.LoadToolBar(236) || bar.GetStageComboBox() == nullptr)
    {
        state.SkipWithError("no property bar");
        return;
    }
    // The view is the same in each pass, so the figure measures refills only while SetCurrentView
    // does not skip an unchanged view.
    for (auto _ : state)
        bar.SetCurrentView(s.view);
    state.counters["layers"] = bar.GetLayerComboBox()->GetCount();
    state.counters["stages"] = bar.GetStageComboBox()->GetCount();
    // The bar lets go of the view before the scene, declared first and so destroyed last, takes
    // the view down.
    bar.SetCurrentView(nullptr);
    bar.DestroyWindow();
    pFrame->DestroyWindow();
}
BENCHMARK(BM_PropertyBarRefill)->Unit(benchmark::kMillisecond);
} // namespace
