// The platform document at 10 000 lines: archive save and load, one undo
// snapshot (alone, and with a view on the document: what each finished
// command pays), selection by rectangle.
#include <benchmark/benchmark.h>

#include "fw_ui.h"
#include "QVDoc.h"
#include "QVLayer.h"
#include "QVLine.h"
#include "QVView.h"

#include <cstdlib>
#include <memory>

namespace
{

// This fills the 100 x 100 grid exactly: i / 100 in MakeDoc runs from row 0 to row 99.
constexpr int kLines = 10000;

// A grid of short lines over 100 x 100 cells, on two layers.
std::unique_ptr<CQVDoc> MakeDoc()
{
    std::unique_ptr<CQVDoc> doc(new CQVDoc);
    doc->OnNewDocument();
    doc->GetLayerManager()->AddLayer("Soil", 1, RGB(255, 0, 0));
    for (int i = 0; i < kLines; i++)
    {
        CQVLine* p = nullptr;
        // NewObject sets p, so it must come before the setters below.
        doc->NewObject(p);
        // For i = 1234 the column is 34 and the row 12: the line runs from (340, 120) to (347,
        // 123). Cells are 10 apart, so neighbours never touch.
        const double x = (i % 100) * 10.0, y = (i / 100) * 10.0;
        p->FromPoint(x, y);
        p->ToPoint(x + 7.0, y + 3.0);
        p->SetLayerName(i % 2 ? "Soil" : "0");
        p->SetAddStage(0, 1);
        p->SetExcStage(0xFFFF, 0xFFFF);
    }
    return doc;
}

void Save(CQVDoc& doc, CMemFile& file)
{
    // The same file serves every iteration. Without the cut and the rewind a save would go on
    // after the last one, and the "bytes" counter would grow with the iterations.
    file.SetLength(0);
    file.SeekToBegin();
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
    // Close writes out what the archive still buffers, so the file is complete when its length is
    // taken or it is loaded.
    ar.Close();
}

void BM_SaveArchive(benchmark::State& state)
{
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    CMemFile file(0x8000);
    for (auto _ : state)
        Save(*doc, file);
    state.counters["bytes"] = (double)file.GetLength();
    doc->DeleteContents();
}
BENCHMARK(BM_SaveArchive)->Unit(benchmark::kMillisecond);

void BM_LoadArchive(benchmark::State& state)
{
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    CMemFile file(0x8000);
    Save(*doc, file);
    for (auto _ : state)
    {
        // The old contents go first, so each load starts from an emptied document; the time of
        // deleting them is part of the result.
        doc->DeleteContents();
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = doc.get();
        doc->Serialize(ar);
        ar.Close();
    }
    doc->DeleteContents();
}
BENCHMARK(BM_LoadArchive)->Unit(benchmark::kMillisecond);

void BM_UndoSnapshot(benchmark::State& state)
{
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    for (auto _ : state)
        doc->TakeUndoSnapshot();
    doc->DeleteContents();
}
BENCHMARK(BM_UndoSnapshot)->Unit(benchmark::kMillisecond);

class CBenchView : public CQVView
{
public:
    CBenchView() = default;
};

// The snapshot with an 800 x 600 view on the document, as after every
// command; "redraws" counts the view's full redraws per snapshot.
void BM_UndoSnapshotWithView(benchmark::State& state)
{
    // The library may call this function several times while it settles the iteration count, so
    // the application is made on the first call only.
    static CWinApp* app = nullptr;
    if (app == nullptr)
    {
        // The last argument 0 keeps a platform already set in the environment.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "platform_bench";
        static char* argv[] = {arg0, nullptr};
        app = new CWinApp("platform_bench");
        AfxWinInit(argc, argv);
    }
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    // The unique_ptr owns the document; with auto-delete on, closing its last view would delete it
    // a second time.
    doc->m_bAutoDelete = FALSE;
    tagQVWINDOWRECT w;
    // The lines reach x = 997 and y = 993, so this window shows them all.
    w.xmin = 0, w.ymin = 0, w.xmax = 1000, w.ymax = 1000;
    doc->SetUserDefinedWindowRect(w);
    doc->SetCurrentWindowRect(w);
    CWnd host;
    host.Create(nullptr, "bench host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
    auto* view = new CBenchView;
    CCreateContext ctx;
    ctx.m_pCurrentDoc = doc.get();
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), &host, AFX_IDW_PANE_FIRST, &ctx);
    view->OnInitialUpdate();
    // Counted from here, the redraws of the first showing stay out of the result.
    const long before = view->GetFullRedrawCount();
    for (auto _ : state)
        doc->TakeUndoSnapshot();
    state.counters["redraws"] =
        benchmark::Counter(double(view->GetFullRedrawCount() - before), benchmark::Counter::kAvgIterations);
    view->DestroyWindow();
    host.DestroyWindow();
    doc->DeleteContents();
}
BENCHMARK(BM_UndoSnapshotWithView)->Unit(benchmark::kMillisecond);

void BM_SelectByRectangle(benchmark::State& state)
{
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    // a window over a quarter of the grid: about 2 500 lines inside
    const QVRect2<double> rect(-1.0, -1.0, 499.0, 499.0);
    size_t found = 0;
    for (auto _ : state)
    {
        // The rectangle takes columns and rows 0 to 49: the last of them ends at (497, 493) and
        // the next starts at 500, so no line crosses its edge. The caller deletes the returned
        // list, which may be null.
        CQVDrwList* pList = doc->SelectByRectangle(rect, (int)state.range(0), 0, 0, 1, NULL);
        found = pList ? (size_t)pList->GetCount() : 0;
        delete pList;
    }
    state.counters["selected"] = (double)found;
    doc->DeleteContents();
}
BENCHMARK(BM_SelectByRectangle)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
