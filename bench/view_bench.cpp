// The drawing view at 10 000 lines: a full redraw into the client image
// (OpenGL pass and GDI overlay, with and without 1 000 selected lines), a zoom step and a pan step with their
// screen-list rebuild and redraw; and a command file of 1 000 lines played
// into the document's command window.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "fw_ui.h"
#include "QVDoc.h"
#include "QVLine.h"
#include "QVView.h"
#include "QVCmdView.h"

namespace
{
constexpr int kLines = 10000;

class CBenchView : public CQVView
{
public:
    CBenchView() = default;
};

// A document with the command window its first activation would make,
// without a frame.
class CBenchDoc : public CQVDoc
{
public:
    void Attach(CQVView* pView)
    {
        m_pCommandView = new CQVCmdView;
        m_pCommandView->SetDocument(this);
        RegisterCommands(m_pCommandView);
        m_pCommandView->ReparseCommand();
        m_pCommandView->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 400, 40), pView, 220);
        m_pCommandView->SetActiveView(pView);
    }
    ~CBenchDoc() override
    {
        if (m_pCommandView)
            m_pCommandView->DestroyWindow();
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
};

struct Scene
{
    std::unique_ptr<CQVDoc> doc;
    std::unique_ptr<CWnd> host;
    CBenchView* view = nullptr;

    // Every tenth line selected unless told otherwise.
    explicit Scene(bool select = true)
    {
        static CWinApp* app = nullptr;
        if (app == nullptr)
        {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            static int argc = 1;
            static char arg0[] = "view_bench";
            static char* argv[] = {arg0, nullptr};
            app = new CWinApp("view_bench");
            AfxWinInit(argc, argv);
        }
        doc.reset(new CBenchDoc);
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        tagQVWINDOWRECT w;
        w.xmin = 0, w.ymin = 0, w.xmax = 1000, w.ymax = 1000;
        doc->SetUserDefinedWindowRect(w);
        doc->SetCurrentWindowRect(w);
        // 100 × 100 cells of short lines, every tenth one selected
        for (int i = 0; i < kLines; i++)
        {
            const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
            CQVLine* p = doc->AddLine(x, y, x + 7.0, y + 3.0, RGB(0, 0, 0), 1.0);
            if (select && i % 10 == 0)
                p->Highlight(TRUE, FALSE);
        }
        host.reset(new CWnd);
        host->Create(nullptr, "bench host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
        view = new CBenchView;
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc.get();
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), host.get(),
                     AFX_IDW_PANE_FIRST, &ctx);
        static_cast<CBenchDoc*>(doc.get())->Attach(view);
        view->OnInitialUpdate();
    }
    ~Scene()
    {
        if (CQVView::IsLiveView(view))
            view->DestroyWindow();
        host->DestroyWindow();
    }
    bool Ok() const { return view != nullptr && view->GetClientImage() != nullptr; }
};

// Argument: 1 with every tenth line selected (1 000 highlights), 0 with none.
void BM_ViewRedraw(benchmark::State& state)
{
    Scene s(state.range(0) != 0);
    if (!s.Ok())
    {
        state.SkipWithError("no window");
        return;
    }
    for (auto _ : state)
        s.view->QVUpdateWindow();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_ViewRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// In and out again, so every step sees the same picture.
void BM_ViewZoomStep(benchmark::State& state)
{
    Scene s;
    if (!s.Ok())
    {
        state.SkipWithError("no window");
        return;
    }
    bool in = true;
    for (auto _ : state)
    {
        s.view->Zoom(in ? 1.25 : 0.8);
        s.view->UpdateUnits();
        s.view->BuildScreenList();
        s.view->QVUpdateWindow();
        in = !in;
    }
}
BENCHMARK(BM_ViewZoomStep)->Unit(benchmark::kMillisecond);

// The window moved by 50 units and back, as a pan drag step does.
void BM_ViewPanStep(benchmark::State& state)
{
    Scene s;
    if (!s.Ok())
    {
        state.SkipWithError("no window");
        return;
    }
    double dx = 50.0;
    for (auto _ : state)
    {
        tagQVWINDOWRECT w;
        s.view->GetCurrentWindowCoord(&w);
        w.xmin += dx;
        w.xmax += dx;
        s.view->SetCurrentWindowCoord(w);
        s.view->BuildScreenList();
        s.view->QVUpdateWindow();
        dx = -dx;
    }
}
BENCHMARK(BM_ViewPanStep)->Unit(benchmark::kMillisecond);
// 1 000 lines of a line chain, as a user's command file types them.
void BM_PlayCommandFile(benchmark::State& state)
{
    Scene s;
    if (!s.Ok())
    {
        state.SkipWithError("no window");
        return;
    }
    char path[] = "/tmp/qv_bench_cmd_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
    {
        state.SkipWithError("no temporary file");
        return;
    }
    // 998 points of one chain, ended by an empty Enter
    std::string text = "line \r\n";
    for (int i = 0; i < 998; ++i)
        text += std::to_string(i % 100) + "," + std::to_string(i / 100) + " \r\n";
    text += " \r\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        state.SkipWithError("short write");
    close(fd);
    for (auto _ : state)
    {
        s.view->ReadCommandFile(path);
        state.PauseTiming();
        if (s.doc->GetDrawList()->GetCount() < kLines + 997)
            state.SkipWithError("the file drew no chain");
        // back to the 10 000 lines, so every pass plays into the same document
        while (s.doc->GetDrawList()->GetCount() > kLines)
            delete s.doc->GetDrawList()->RemoveTail();
        s.view->BuildScreenList();
        state.ResumeTiming();
    }
    std::remove(path);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_PlayCommandFile)->Unit(benchmark::kMillisecond);
} // namespace
