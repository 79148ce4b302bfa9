// The property sheet's mixed-value scan: binding the general page and the
// line page to a list of 10 000 lines whose values differ only at the end, so
// every field is compared across the whole list; and the whole sheet opened
// on such a list of a document's lines, with the general page shown.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "GeneralPropertyDlg.h"
#include "LinePropertyPage.h"
#include "QVDoc.h"
#include "QVLine.h"
#include "QVView.h"
#include "fw_controls.h"
#include "fw_modal.h"
#include "fw_propsheet.h"
#include "fw_ui.h"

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

class CBenchView : public CQVView
{
public:
    CBenchView() = default;
};

// "修改属性" on a list of a document's lines, in a view: the sheet made, the
// line page active, a switch to the general page (its widgets, its combos
// filled by the document and its mixed values shown), then Cancel.
void BM_GeneralPageOpenOnList(benchmark::State& state)
{
    static CWinApp* app = nullptr;
    if (app == nullptr)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "pages_bench";
        static char* argv[] = {arg0, nullptr};
        app = new CWinApp("pages_bench");
        AfxWinInit(argc, argv);
    }
    CQVDoc doc;
    doc.m_bAutoDelete = FALSE;
    doc.OnNewDocument();
    CQVDrwList list;
    const int n = (int)state.range(0);
    for (int i = 0; i < n; ++i)
    {
        CQVLine* l = doc.AddLine(1, 2, 3, i + 1 == n ? 5 : 4, RGB(0, 0, 0), 1.0);
        l->SetName(i + 1 == n ? "last" : "line");
        list.AddTail(l);
    }
    auto host = std::make_unique<CWnd>();
    host->Create(nullptr, "bench host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 400, 300), nullptr, 0);
    CQVView* view = new CBenchView;
    CCreateContext ctx;
    ctx.m_pCurrentDoc = &doc;
    view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), host.get(), AFX_IDW_PANE_FIRST, &ctx);
    view->OnInitialUpdate();
    tagQVDRAWSETTING ds = doc.GetDrawSetting();
    ds.pView = view;
    for (auto _ : state)
    {
        CQVScriptedAnswerer answerer;
        bool shown = false;
        answerer.Answer(QVMODAL_DIALOG, [&shown](CQVModalRequest& r) {
            if (CPropertySheet* sheet = AfxGetRequestSheet(r))
                AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 0);
            CWnd* general = CQVDrwGeneral::m_pGeneralPropertyDlg;
            shown = general && general->GetSafeHwnd() != NULL;
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&answerer);
        benchmark::DoNotOptimize(list.GetHead()->ModifyProperty(ds, &list));
        if (!shown)
        {
            state.SkipWithError("the general page was not shown");
            break;
        }
    }
    if (CQVView::IsLiveView(view))
        view->DestroyWindow();
    host->DestroyWindow();
    doc.DeleteContents();
}
BENCHMARK(BM_GeneralPageOpenOnList)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace
