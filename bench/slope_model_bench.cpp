// Soil-area regeneration on a layered slope: the 20th layer line of a
// slope with 19 layer lines (5 segments each) across a 200 x 100 frame,
// the region finder alone on that network, and saving and loading the
// model (the form of every undo snapshot).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fw_archive.h"
#include "fw_drives.h"
#include "fw_file.h"

#include "QVRegionFinder.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"

namespace
{
typedef QVPoint2<double> P;

std::vector<BYTE> Store(CSkarvelDoc& doc)
{
    // The file is declared outside the archive's block because the archive writes to it until
    // closed.
    CMemFile mf;
    {
        CArchive ar(&mf, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    std::vector<BYTE> out((size_t)mf.GetLength());
    // Storing leaves the position at the end; without this rewind Read would find nothing to copy.
    mf.SeekToBegin();
    mf.Read(out.data(), (UINT)out.size());
    return out;
}

// Each call builds a new document that the caller owns, so changes to one never reach another or
// the bytes.
std::unique_ptr<CSkarvelDoc> Load(const std::vector<BYTE>& bytes)
{
    auto doc = std::make_unique<CSkarvelDoc>();
    CMemFile mf;
    mf.Write(bytes.data(), (UINT)bytes.size());
    mf.SeekToBegin();
    CArchive ar(&mf, CArchive::load);
    ar.m_pDocument = doc.get();
    doc->Serialize(ar);
    ar.Close();
    return doc;
}

// The layered model, made once per process.
const std::vector<BYTE>& LayeredModel()
{
    static std::vector<BYTE> bytes;
    // Empty bytes mean the model is not built yet; later calls return the same vector, so
    // references to it stay valid.
    if (!bytes.empty())
        return bytes;
    // mkdtemp writes the folder's name over the X characters, so the template must be a writable
    // array.
    static char folder[] = "/tmp/slope-bench-XXXXXX";
    AfxSetDriveFolder('d', mkdtemp(folder));
    CSkarvelDoc doc;
    GraphSetting& gs = doc.GetGraphicSetting()->m_GraphSetting;
    gs.dLowerLeftX = 0, gs.dLowerLeftY = 0, gs.dUpperRightX = 200, gs.dUpperRightY = 100;
    doc.GetGraphicData()->CreateDefaultGraph();
    SkarvelSetTableSize(*doc.GetGraphicData()->m_pSoilTypes, 1);
    // Each line zigzags by 1: for k = 3 it runs (0, 15), (40, 16), (80, 15) and so on to (200,
    // 16). Lines keep 5 apart at every x, so they never cross, and the top one stays at 96 or
    // below.
    for (int k = 1; k <= 19; ++k)
        for (int i = 0; i < 5; ++i)
            CQVSoilAreaBuilder(&doc).RebuildSoilAreas(P(40.0 * i, 5.0 * k + (i % 2)),
                                                      P(40.0 * (i + 1), 5.0 * k + ((i + 1) % 2)));
    bytes = Store(doc);
    return bytes;
}
} // namespace

static void BM_RebuildSoilAreasTwentiethLayer(benchmark::State& state)
{
    // Fetched before the loop, so building the model on the first call is not timed.
    const std::vector<BYTE>& model = LayeredModel();
    for (auto _ : state)
    {
        // The rebuild changes the document, so each iteration needs a fresh one, loaded with the
        // clock stopped.
        state.PauseTiming();
        std::unique_ptr<CSkarvelDoc> doc = Load(model);
        state.ResumeTiming();
        // y = 98 lies between the top layer line (at most 96) and the frame's top at 100, so the
        // new line meets no other layer line.
        benchmark::DoNotOptimize(CQVSoilAreaBuilder(doc.get()).RebuildSoilAreas(P(0, 98), P(200, 98)));
        state.PauseTiming();
        // Freed here by hand: left to the end of the scope, the destruction would fall into the
        // timed part.
        doc.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RebuildSoilAreasTwentiethLayer)->Unit(benchmark::kMillisecond);

static void BM_RegionFinderOnLayeredNetwork(benchmark::State& state)
{
    std::unique_ptr<CSkarvelDoc> doc = Load(LayeredModel());
    CSkarvelGraphicData& gd = *doc->GetGraphicData();
    CQVDrwList input;
    // The input list only borrows the lines; doc owns them and must outlive the loop.
    for (CQVDrwList* list : {gd.m_pOutLineList, gd.m_pBoundaryLineList})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            input.AddTail(list->GetNext(pos));
    for (auto _ : state)
    {
        CQVDrwList output;
        CQVRegionFinder finder;
        finder.m_pfnNewPlane = &CQVSoilAreaBuilder::CreateSoilArea;
        finder.FindClosedRegions(&input, &output, 0, 0);
        state.PauseTiming();
        // The regions found are deleted here, untimed, so that they do not pile up over the
        // iterations. A plane is unlocked before its delete; the cast gives null for other
        // objects, which are just deleted.
        while (!output.IsEmpty())
        {
            CQVDrwGeneral* o = output.RemoveTail();
            if (CQVPlane* plane = dynamic_cast<CQVPlane*>(o))
                plane->LockObjects(0);
            delete o;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RegionFinderOnLayeredNetwork)->Unit(benchmark::kMillisecond);

static void BM_SaveLayeredModel(benchmark::State& state)
{
    std::unique_ptr<CSkarvelDoc> doc = Load(LayeredModel());
    // The time includes copying the archive into the returned vector.
    for (auto _ : state)
        benchmark::DoNotOptimize(Store(*doc));
}
BENCHMARK(BM_SaveLayeredModel)->Unit(benchmark::kMillisecond);

static void BM_LoadLayeredModel(benchmark::State& state)
{
    const std::vector<BYTE>& model = LayeredModel();
    for (auto _ : state)
        benchmark::DoNotOptimize(Load(model));
}
BENCHMARK(BM_LoadLayeredModel)->Unit(benchmark::kMillisecond);
