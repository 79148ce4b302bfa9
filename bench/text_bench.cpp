// Texts in the OpenGL pass: the first drawing (measuring, glyph bitmaps or
// tessellated outlines compiled into lists) and a cached one, at 20 and 80
// pixels; and the arc and circle lists.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "fw_gdi.h"
#include "fw_gl.h"
#include "fw_winapp.h"

#include "QVArc.h"
#include "QVCircle.h"
#include "QVSimpleText.h"

namespace
{
// One window of 400 x 200 units on as many pixels, its GL frame bound.
struct Frame
{
    CClientImage img{400, 200};
    CImageDC dc{&img};
    tagQVDRAWSETTING settings;
    HGLRC rc = nullptr;
    Frame()
    {
        static int argc = 1;
        static char arg0[] = "text_bench";
        static char* argv[] = {arg0, nullptr};
        static const BOOL app = AfxWinInit(argc, argv);
        (void)app;
        settings.CurrentWindow.xmin = 0;
        settings.CurrentWindow.ymin = 0;
        settings.CurrentWindow.xmax = 400;
        settings.CurrentWindow.ymax = 200;
        settings.pDC = &dc;
        rc = wglCreateContext(dc.GetSafeHdc());
        wglMakeCurrent(dc.GetSafeHdc(), rc);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 400, 0, 200, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    ~Frame()
    {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(rc);
    }
};

std::unique_ptr<CQVSimpleText> MakeText(int pixels)
{
    auto t = std::make_unique<CQVSimpleText>();
    t->SetFontName("WenQuanYi Micro Hei");
    t->SetText("边坡稳定 F=1.25");
    t->SetPosition(10, 10);
    t->SetHeight((pixels + 0.5) / std::sqrt(2.0));
    return t;
}

void BM_TextFirstDraw(benchmark::State& state)
{
    Frame f;
    auto t = MakeText((int)state.range(0));
    t->GetBoundingBox(f.settings);
    for (auto _ : state)
    {
        t->Update(); // lists and box dropped: everything is built again
        t->GetBoundingBox(f.settings);
        t->Draw(f.settings);
    }
    glFinish();
}
BENCHMARK(BM_TextFirstDraw)->Arg(20)->Arg(80)->Unit(benchmark::kMillisecond);

void BM_TextCachedDraw(benchmark::State& state)
{
    Frame f;
    auto t = MakeText((int)state.range(0));
    t->GetBoundingBox(f.settings);
    t->Draw(f.settings);
    for (auto _ : state)
        t->Draw(f.settings);
    glFinish();
}
BENCHMARK(BM_TextCachedDraw)->Arg(20)->Arg(80)->Unit(benchmark::kMicrosecond);

void BM_ArcsAndCirclesCached(benchmark::State& state)
{
    Frame f;
    std::vector<std::unique_ptr<CQVDrwGeneral>> objects;
    for (int i = 0; i < 1000; ++i)
    {
        auto a = std::make_unique<CQVArc>();
        a->SetCenter(QVPoint2<double>(i % 40 * 10, i / 40 * 8));
        a->SetRadius(4);
        a->SetEndAngle(3.0);
        objects.push_back(std::move(a));
        auto c = std::make_unique<CQVCircle>();
        c->SetCenter(QVPoint2<double>(i % 40 * 10, i / 40 * 8));
        c->SetRadius(3);
        objects.push_back(std::move(c));
    }
    for (auto _ : state)
        for (auto& o : objects)
            o->Draw(f.settings);
    glFinish();
}
BENCHMARK(BM_ArcsAndCirclesCached)->Unit(benchmark::kMillisecond);
} // namespace
