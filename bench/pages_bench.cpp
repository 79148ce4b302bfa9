// The property sheet's mixed-value scan: binding the general page and the
// line page to a list of 10 000 lines whose values differ only at the end, so
// every field is compared across the whole list.
#include <benchmark/benchmark.h>

#include "GeneralPropertyDlg.h"
#include "LinePropertyPage.h"
#include "QVLine.h"

namespace
{
struct Lines
{
    CQVDrwList list;
    explicit Lines(int n)
    {
        for (int i = 0; i < n; ++i)
        {
            CQVLine* l = new CQVLine;
            l->FromPoint(1, 2);
            l->ToPoint(3, i + 1 == n ? 5 : 4);
            l->SetName(i + 1 == n ? "last" : "line");
            list.AddTail(l);
        }
    }
    ~Lines()
    {
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
};

void BM_GeneralPageListScan(benchmark::State& state)
{
    Lines lines((int)state.range(0));
    for (auto _ : state)
    {
        CGeneralPropertyDlg page;
        page.SetObject(&lines.list);
        benchmark::DoNotOptimize(page.m_bMulti[0]);
    }
}
BENCHMARK(BM_GeneralPageListScan)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_LinePageListScan(benchmark::State& state)
{
    Lines lines((int)state.range(0));
    for (auto _ : state)
    {
        CLinePropertyPage page;
        page.SetObject(&lines.list);
        benchmark::DoNotOptimize(page.m_bMulti[3]);
    }
}
BENCHMARK(BM_LinePageListScan)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
