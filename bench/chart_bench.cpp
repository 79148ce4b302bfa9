// The chart frame's GDI drawing alone (all four axes laid out anew, labels
// included) on a 1200 x 800 image, and the report of a populated model
// written and saved through the Word layer.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_gdi.h"
#include "fw_ui.h"
#include "fw_winapp.h"

#include "QVDrawSetting.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVWordReport.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterials.h"
#include "SkarvelView.h"

namespace {
typedef QVPoint2<double> P;

void EnsureApp()
{
    static CWinApp* app = nullptr;
    if (app == nullptr) {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char arg0[] = "chart_bench";
        static char* argv[] = {arg0, nullptr};
        app = new CWinApp("chart_bench");
        AfxWinInit(argc, argv);
    }
}

// Pixels that are not the white background: what the drawing left.
double Inked(const CClientImage& img, int w, int h)
{
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) n += img.GetPixel(x, y) != RGB(255, 255, 255);
    return n;
}

void SetFrame(CSkarvelGraph& g)
{
    g.SetLowerLeftPt(P(0, 0));
    g.SetUpperRightPt(P(1000, 500));
    g.SetXStartValue(0);
    g.SetYStartValue(0);
    g.SetXEndValue(1000);
    g.SetYEndValue(500);
    g.SetXMajorTickInterval(10);
    g.SetYMajorTickInterval(10);
    g.SetXMinorTickInterval(2);
    g.SetYMinorTickInterval(2);
    g.ShowMajorTicks(TRUE);
    g.ShowMinorTicks(TRUE);
    g.ShowMajorTickLabels(TRUE);
    g.ShowMinorTickLabels(TRUE);
}

// The frame (0, 0)-(1000, 500), intervals 10 and 2, every label shown, the
// window a little larger than the frame on 1200 x 800 pixels.
void BM_ChartFrameGDIDraw(benchmark::State& state)
{
    EnsureApp();
    CClientImage img(1200, 800);
    CImageDC dc(&img);
    tagQVDRAWSETTING ds;
    ds.CurrentWindow.xmin = -100;
    ds.CurrentWindow.ymin = -200;
    ds.CurrentWindow.xmax = 1100;
    ds.CurrentWindow.ymax = 600;
    ds.pDC = &dc;
    CSkarvelGraph g;
    SetFrame(g);
    for (auto _ : state) {
        img.Fill(RGB(255, 255, 255));
        g.GDI_Draw(ds);
    }
    state.counters["inked"] = Inked(img, 1200, 800);
}
BENCHMARK(BM_ChartFrameGDIDraw)->Unit(benchmark::kMillisecond);

// A new slope document's 1200 x 800 view whose frame is the one above, the
// window around it; the loop runs the given drawing of the view.
void InSlopeView(benchmark::State& state, void (*draw)(CSkarvelView*, CSkarvelGraph*))
{
    EnsureApp();
    char tmpl[] = "/tmp/chart-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    AfxSetDriveFolder('d', dir.c_str());
    {
        CSkarvelDoc doc;
        doc.m_bAutoDelete = FALSE;
        auto host = std::make_unique<CWnd>();
        host->Create(nullptr, "bench host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 1200, 800), nullptr, 0);
        CSkarvelView* view = static_cast<CSkarvelView*>(RUNTIME_CLASS(CSkarvelView)->CreateObject());
        CCreateContext ctx;
        ctx.m_pCurrentDoc = &doc;
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1200, 800), host.get(), AFX_IDW_PANE_FIRST,
                     &ctx);
        view->OnInitialUpdate();
        CSkarvelGraph* frame = nullptr;
        for (POSITION pos = doc.GetDrawList()->GetHeadPosition(); pos && !frame;)
            frame = dynamic_cast<CSkarvelGraph*>(doc.GetDrawList()->GetNext(pos));
        if (!frame || !view->GetClientImage())
            state.SkipWithError("no frame or no window");
        else {
            SetFrame(*frame);
            tagQVWINDOWRECT w;
            w.xmin = -100, w.ymin = -200, w.xmax = 1100, w.ymax = 600;
            view->SetCurrentWindowCoord(w);
            view->QVUpdateWindow();
            for (auto _ : state) draw(view, frame);
            state.counters["inked"] = Inked(*view->GetClientImage(), 1200, 800);
            // What the last drawing laid out, to show the frame was drawn whole.
            state.counters["labels"] = (double)(frame->m_BottomAxis.m_MajorLabel.m_Texts.GetCount() +
                                                frame->m_BottomAxis.m_MinorLabel.m_Texts.GetCount() +
                                                frame->m_LeftAxis.m_MajorLabel.m_Texts.GetCount() +
                                                frame->m_LeftAxis.m_MinorLabel.m_Texts.GetCount());
        }
        if (CQVView::IsLiveView(view)) view->DestroyWindow();
        host->DestroyWindow();
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A whole redraw: the OpenGL pass and the GDI overlay.
void BM_SlopeViewRedraw(benchmark::State& state)
{
    InSlopeView(state, [](CSkarvelView* view, CSkarvelGraph*) { view->QVUpdateWindow(); });
}
BENCHMARK(BM_SlopeViewRedraw)->Unit(benchmark::kMillisecond);

// The frame's GDI_Draw alone with the view's own settings, as the view
// draws one object onto its client image. (The drawing above has no view:
// there the labels, under 5 pixels high, come out as outline boxes, which
// the view's picture at this scale does not show, so the figures differ.)
void BM_ChartFrameGDIDrawInView(benchmark::State& state)
{
    InSlopeView(state, [](CSkarvelView* view, CSkarvelGraph* frame) { view->InvalidateObject(frame); });
}
BENCHMARK(BM_ChartFrameGDIDrawInView)->Unit(benchmark::kMillisecond);

template <class T>
T* Add(CSkarvelDoc& doc, CQVDrwList* list, const std::string& name)
{
    T* obj = nullptr;
    doc.NewObject(obj);
    obj->SetName(name.c_str());
    list->AddTail(obj);
    return obj;
}

// 20 soil areas on 20 soil types, five of each reinforcement, five point
// loads, five strip loads (the platform's loads on lines, which the report
// gathers from the live objects) and two surfaces in each list.
void BM_WriteReport(benchmark::State& state)
{
    EnsureApp();
    char tmpl[] = "/tmp/chart-bench-XXXXXX";
    const std::string dir = mkdtemp(tmpl);
    AfxSetDriveFolder('c', dir.c_str());
    AfxSetDriveFolder('d', dir.c_str());
    {
        CSkarvelDoc doc;
        CSkarvelGraphicData& g = *doc.GetGraphicData();
        for (int i = 0; i < 20; ++i) {
            SoilType t{};
            FwCopyToCP936Field(t.szName, SKARVEL_MAT_NAME_SIZE, ("土" + std::to_string(i)).c_str());
            t.dUnitWeight = 18 + i * 0.1;
            g.m_pSoilTypes->Add(t);
            Add<CQVSoilArea>(doc, g.m_pSoilAreaList, "土层" + std::to_string(i))->SetSoilTypeNo(i);
        }
        g.m_pSoilNailTypes->SetSize(1);
        g.m_pSoilAnchorTypes->SetSize(1);
        g.m_pAntiSlidePileTypes->SetSize(1);
        g.m_pRetainingWallTypes->SetSize(1);
        g.m_pGeoTextileTypes->SetSize(1);
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i);
            Add<CQVSoilNail>(doc, g.m_pSoilNailList, "土钉" + n)->SetSoilNailTypeNo(0);
            Add<CQVSoilAnchor>(doc, g.m_pSoilAnchorList, "土锚" + n)->SetSoilAnchorTypeNo(0);
            Add<CQVAntiSlidePile>(doc, g.m_pAntiSlidePileList, "抗滑桩" + n)->SetAntiSlidePileTypeNo(0);
            Add<CQVRetainingWall>(doc, g.m_pRetainingWallList, "挡土墙" + n)->SetRetainingWallTypeNo(0);
            Add<CQVGeoTextile>(doc, g.m_pGeoTextileList, "土工布" + n)->SetGeoTextileTypeNo(0);
            Add<CQVConcentrationLoad>(doc, g.m_pConcentrationLoadList, "集中荷载" + n)->SetMagnitude(10);
            // As the platform's strip-load command makes one: the start
            // values in the load, the end values in its chained holder.
            CQVLine* line = nullptr;
            doc.NewObject(line);
            doc.AssignProperty(line);
            line->FromPoint(2.0 * i, 20);
            line->ToPoint(2.0 * i + 1.5, 20);
            CQVDrwBndFrc* strip = nullptr;
            doc.NewObject(strip);
            doc.AssignProperty(strip);
            strip->SetFrcType(2);
            double start[3] = {10, 0, 0}, end[3] = {20, 0, 0};
            strip->SetFrcValue(start);
            auto* holder = new CQVBndFrc;
            holder->SetFrcValue(end);
            strip->SetNextFrc(holder);
            strip->SetCoordOption(0);
            strip->SetObject(line);
        }
        for (int i = 0; i < 2; ++i) {
            const std::string n = std::to_string(i);
            Add<CQVSlideArc>(doc, g.m_pDangerousArcList, "a" + n)->SetSafetyFactor(1.2);
            Add<CQVSlideArc>(doc, g.m_pCustomArcList, "ca" + n)->SetSafetyFactor(1.3);
            Add<CQVPLine>(doc, g.m_pDangerousPLineList, "p" + n)->SetSafetyFactor(1.4);
            Add<CQVPLine>(doc, g.m_pCustomPLineList, "cp" + n)->SetSafetyFactor(1.5);
            Add<CQVJointPLine>(doc, g.m_pJointPLineList, "j" + n)->SetSafetyFactor(1.6);
        }
        CQVWordReport report;
        report.m_pDoc = &doc;
        const std::string path = CQVWordReport::ReportPath().GetString();
        for (auto _ : state) benchmark::DoNotOptimize(report.WriteReport());
        struct stat st;
        state.counters["bytes"] = ::stat(path.c_str(), &st) == 0 ? (double)st.st_size : -1;
        // The strip loads the report listed, to show they were written.
        state.counters["strips"] = (double)g.m_pDistributedLoadList->GetCount();
    }
    std::system(("rm -rf '" + dir + "'").c_str());
}
BENCHMARK(BM_WriteReport)->Unit(benchmark::kMillisecond);
}  // namespace
