// Finite-element objects: laying out a distributed load along 1 000 nodes,
// and one OpenGL pass over 10 000 nodes and 10 000 elements into a client
// image.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "QVBndFrc.h"
#include "QVDrawSetting.h"
#include "QVElement.h"
#include "QVNode.h"
#include "fw_gdi.h"
#include "fw_gl.h"

namespace
{
using P = QVPoint2<double>;

// A head at x = 0 and links every 1.5 units up to node 1 000, Fn 10 to 20.
void BM_DistributedLoadLayout(benchmark::State& state)
{
    CQVBndFrc head;
    head.SetFrcType(2);
    CQVBndFrc* tail = &head;
    // With the head this makes 1 000 nodes: the last link, i = 999, sits at x = 1498.5 with the
    // value 19.99. Keeping the tail appends each link without walking the chain.
    for (int i = 1; i < 1000; ++i)
    {
        CQVBndFrc* link = new CQVBndFrc;
        link->SetFrcType(2);
        link->SetPosition(P(i * 1.5, 0));
        const double v[3] = {10 + i * 0.01, 0, 0};
        link->SetFrcValue(v);
        tail->SetNextFrc(link);
        tail = link;
    }
    const double v0[3] = {10, 0, 0};
    head.SetFrcValue(v0);
    tagQVDRAWSETTING settings;
    for (auto _ : state)
    {
        // The symbol is built again in each pass, and reading the stroke count keeps the result in
        // use.
        head.BuildSymbol(settings);
        benchmark::DoNotOptimize(head.GetStrokes().GetStrokeList().GetCount());
    }
}
BENCHMARK(BM_DistributedLoadLayout)->Unit(benchmark::kMillisecond);

// 100 x 100 nodes on a grid and 10 000 solid quadrilaterals beside them.
void BM_NodesAndElementsGLPass(benchmark::State& state)
{
    if (!FwGLAvailable())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    // Argument 1: with the node and element numbers (bitmap glyphs), 0 without.
    CQVNode::ShowNodeNumber((int)state.range(0));
    // Both switches belong to the classes, not to objects, so each run sets them anew instead of
    // inheriting the previous run's choice.
    CQVElement::ShowEleNum((int)state.range(0));
    // Nodes and elements alternate in this one list, so the pass switches between the two kinds at
    // each step. The list owns them through their base class.
    std::vector<std::unique_ptr<CQVDrwGeneral>> objects;
    for (int j = 0; j < 100; ++j)
        for (int i = 0; i < 100; ++i)
        {
            auto* n = new CQVNode;
            n->SetPosition(P(i * 10.0, j * 6.0));
            // Numbers start at 1 and run along the rows: j = 2, i = 5 gives 206. The element made
            // in the same step gets the same number.
            n->SetNodeNum(j * 100 + i + 1);
            objects.emplace_back(n);
            auto* e = new CQVElement;
            CQVPointArray pts;
            // The corners run anticlockwise from the node's own position. The last cell ends at
            // (1000, 600), inside the 1010 x 606 window.
            for (P p : {P(i * 10.0, j * 6.0), P(i * 10.0 + 10, j * 6.0), P(i * 10.0 + 10, j * 6.0 + 6),
                        P(i * 10.0, j * 6.0 + 6)})
                pts.Add(p);
            e->SetPoints(pts);
            e->SetFillMode(-1);
            e->SetEleNum(j * 100 + i + 1);
            objects.emplace_back(e);
        }
    CClientImage img(1000, 600);
    CImageDC dc(&img);
    tagQVDRAWSETTING settings;
    // These bounds must match the glOrtho call in the loop, or the settings and the projection
    // would describe different windows.
    settings.CurrentWindow.xmin = 0;
    settings.CurrentWindow.ymin = 0;
    settings.CurrentWindow.xmax = 1010;
    settings.CurrentWindow.ymax = 606;
    settings.pDC = &dc;
    HGLRC rc = wglCreateContext(dc.GetSafeHdc());
    wglMakeCurrent(dc.GetSafeHdc(), rc);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        // glOrtho multiplies the current matrix, so without this reset the projections of
        // successive passes would pile up.
        glLoadIdentity();
        glOrtho(0, 1010, 0, 606, 0, 1);
        for (const auto& o : objects)
            o->Draw(settings);
        // The swap is inside the loop, so presenting the picture counts towards the time.
        SwapBuffers(dc.GetSafeHdc());
    }
    // The context is released from the thread before it is deleted.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
}
BENCHMARK(BM_NodesAndElementsGLPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
