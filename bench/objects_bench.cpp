// Polylines, planes and points: the trim of a 1 000-vertex polyline by 100
// cutters, save and load of 10 000 mixed objects through the archive, and
// one OpenGL pass over 100 planes (each clears the stencil buffer); and the
// GDI overlay of 1 000 lines, selected or not, on an 800 x 600 image.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "QVDoc.h"
#include "QVDrawSetting.h"
#include "QVLine.h"
#include "QVPlane.h"
#include "QVPolyLine.h"
#include "QVPosition.h"
#include "fw_gdi.h"
#include "fw_gl.h"

namespace
{
using P = QVPoint2<double>;

// Frees the objects and then the list itself, so it suits only a heap list that owns its contents.
// The cutters below must not go through it: their list is on the stack and their lines belong to a
// vector.
void FreeList(CQVDrwList* list)
{
    if (!list)
        return;
    while (!list->IsEmpty())
        delete list->RemoveHead();
    delete list;
}

// A zigzag of 1 000 vertices along x, cut by 100 vertical lines.
void BM_PolylineTrim(benchmark::State& state)
{
    CQVPolyLine source;
    for (int i = 0; i < 1000; ++i)
        source.AddPoint(P(i * 1.0, (i % 2) * 5.0));
    CQVDrwList cutters;
    std::vector<std::unique_ptr<CQVLine>> lines;
    for (int k = 0; k < 100; ++k)
    {
        lines.emplace_back(new CQVLine);
        // The quarter offset keeps the cuts off the vertices. Cutter k = 3 at x = 35.25 meets the
        // segment from (35, 5) to (36, 0) at y = 3.75, well within its own span of -10 to 20.
        lines.back()->FromPoint(k * 10.0 + 5.25, -10.0);
        lines.back()->ToPoint(k * 10.0 + 5.25, 20.0);
        cutters.AddTail(lines.back().get());
    }
    tagQVDRAWSETTING settings;
    for (auto _ : state)
    {
        // Each pass trims a fresh copy, so it starts from all 1 000 vertices whatever Trim does to
        // the object. Copying and freeing are part of the time measured.
        std::unique_ptr<CQVDrwGeneral> p(source.Copy());
        // The picked point lies between the cutters at x = 495.25 and 505.25.
        CQVDrwList* pieces = p->Trim(&cutters, P(500.0, 2.5), settings);
        benchmark::DoNotOptimize(pieces);
        FreeList(pieces);
    }
}
BENCHMARK(BM_PolylineTrim)->Unit(benchmark::kMillisecond);

// 10 000 objects: lines, polylines of 20 vertices, points, and 100 planes
// over squares of lines.
std::unique_ptr<CQVDoc> MakeDoc()
{
    std::unique_ptr<CQVDoc> doc(new CQVDoc);
    doc->OnNewDocument();
    int n = 0;
    // n counts the objects made: four lines and a plane per step, so 500 after this loop, and the
    // next loop fills up to 10 000.
    for (int k = 0; k < 100; ++k, n += 5)
    {
        const double x = k * 20.0;
        CQVLine* side[4];
        const P c[4] = {P(x, 0), P(x + 10, 0), P(x + 10, 10), P(x, 10)};
        for (int i = 0; i < 4; ++i)
        {
            doc->NewObject(side[i]);
            side[i]->FromPoint(c[i]);
            // The remainder closes the square: side 3 runs from (x, 10) back to (x, 0).
            side[i]->ToPoint(c[(i + 1) % 4]);
        }
        CQVPlane* plane = nullptr;
        doc->NewObject(plane);
        // The boundary refers to the same line objects the document made, not to copies, so the
        // saved model holds objects that are reached from two places.
        for (CQVLine* l : side)
            plane->GetOuterBoundary().AddTail(l);
        plane->LockObjects(TRUE);
        // Fill modes 0 to 49 each occur twice among the 100 planes.
        plane->SetFillMode(k % 50);
    }
    for (; n < 10000; ++n)
    {
        // Objects go on a grid 10 units apart: n = 4321 lands at (210, 430) and, with remainder 1,
        // becomes a polyline. As n starts at 500, the rows begin at y = 50, above the squares.
        const double x = (n % 100) * 10.0, y = (n / 100) * 10.0;
        switch (n % 3)
        {
        case 0:
        {
            CQVLine* p = nullptr;
            doc->NewObject(p);
            p->FromPoint(x, y);
            p->ToPoint(x + 7, y + 3);
            break;
        }
        case 1:
        {
            CQVPolyLine* p = nullptr;
            doc->NewObject(p);
            // The 20 vertices span 7.6 units, so a polyline stays within its cell.
            for (int i = 0; i < 20; ++i)
                p->AddPoint(P(x + i * 0.4, y + (i % 2)));
            break;
        }
        default:
        {
            CQVPosition* p = nullptr;
            doc->NewObject(p);
            p->SetPos(P(x, y));
            p->SetOption(n % 11);
            break;
        }
        }
    }
    return doc;
}

void BM_ArchiveSaveLoad(benchmark::State& state)
{
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    CMemFile file;
    for (auto _ : state)
    {
        // Emptying the file makes each pass write from nothing, with no bytes left over from the
        // one before.
        file.SetLength(0);
        file.SeekToBegin();
        {
            // The inner block matters: the archive's destructor flushes its buffer into the file,
            // which must happen before the file is rewound for loading.
            CArchive ar(&file, CArchive::store);
            doc->Serialize(ar);
        }
        file.SeekToBegin();
        CQVDoc back;
        back.OnNewDocument();
        {
            CArchive ar(&file, CArchive::load);
            // Set by hand because the load does not go through the document's own file opening,
            // and objects being read may ask the archive for their document.
            ar.m_pDocument = &back;
            back.Serialize(ar);
        }
        benchmark::DoNotOptimize(back.GetDrawList()->GetCount());
        // Freeing the loaded objects falls inside the loop, so the figure covers saving, loading
        // and clearing.
        back.DeleteContents();
    }
    doc->DeleteContents();
}
BENCHMARK(BM_ArchiveSaveLoad)->Unit(benchmark::kMillisecond);

// One OpenGL pass of the 100 patterned planes over a 1000 x 600 image.
void BM_PlanesGLPass(benchmark::State& state)
{
    if (!FwGLAvailable())
    {
        state.SkipWithError("no OpenGL context");
        return;
    }
    std::unique_ptr<CQVDoc> doc = MakeDoc();
    CClientImage img(1000, 600);
    CImageDC dc(&img);
    // The document's settings are the base; only the window and the device context are replaced.
    tagQVDRAWSETTING settings = doc->GetDrawSetting();
    settings.CurrentWindow.xmin = 0;
    // The window is 2000 x 590 units on 1000 x 600 pixels, so a 10-unit square comes out 5 pixels
    // wide and about 10 high. The glOrtho call below repeats these bounds and must change with
    // them.
    settings.CurrentWindow.ymin = -290;
    settings.CurrentWindow.xmax = 2000;
    settings.CurrentWindow.ymax = 300;
    settings.pDC = &dc;
    HGLRC rc = wglCreateContext(dc.GetSafeHdc());
    wglMakeCurrent(dc.GetSafeHdc(), rc);
    for (auto _ : state)
    {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 2000, -290, 300, 0, 1);
        CQVDrwList* list = doc->GetDrawList();
        // The walk passes over all the document's drawn objects to find the planes, so the time
        // includes that search.
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* o = list->GetNext(pos);
            if (o->IsKindOf(RUNTIME_CLASS(CQVPlane)))
                o->Draw(settings);
        }
        // OpenGL may only queue commands; waiting here charges the drawing to the pass that issued
        // it.
        glFinish();
    }
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    doc->DeleteContents();
}
BENCHMARK(BM_PlanesGLPass)->Unit(benchmark::kMillisecond);

// The overlay pass of 1 000 lines spread over the image as the view's
// redraw gives them (100 x 10 cells of a 1000 x 1000 window), drawn plain
// (argument 0) or selected with their grips (argument 1).
void BM_LineOverlay(benchmark::State& state)
{
    CClientImage img(800, 600);
    CImageDC dc(&img);
    tagQVDRAWSETTING settings;
    settings.CurrentWindow.xmin = 0;
    settings.CurrentWindow.ymin = 0;
    settings.CurrentWindow.xmax = 1000;
    settings.CurrentWindow.ymax = 1000;
    settings.pDC = &dc;
    dc.SetBkColor(RGB(255, 255, 255));
    std::vector<std::unique_ptr<CQVLine>> lines;
    for (int i = 0; i < 1000; ++i)
    {
        // Line i = 250 starts at (500, 200). Each line spans 7 x 3 units, about 5.6 x 1.8 pixels
        // at this scale.
        const double x = (i % 100) * 10.0, y = (i / 100) * 100.0;
        lines.emplace_back(new CQVLine);
        lines.back()->FromPoint(x, y);
        lines.back()->ToPoint(x + 7.0, y + 3.0);
        // The argument applies to all the lines alike, so a run is either wholly plain or wholly
        // selected.
        lines.back()->Highlight(state.range(0) != 0, FALSE);
    }
    for (auto _ : state)
    {
        for (const auto& l : lines)
            l->GDI_Draw(settings);
        // Flushing within the loop keeps any drawing the context holds back in the time of its own
        // pass.
        dc.Flush();
    }
    // The factor is the number of lines made above and must follow it, or the rate per line would
    // be wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_LineOverlay)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
