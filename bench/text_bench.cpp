// Texts in the OpenGL pass: the first drawing (measuring, glyph bitmaps or
// tessellated outlines compiled into lists) and a cached one, at 20 and 80
// pixels; and the arc and circle lists. Then the command window's text: one
// long typed input, and many prompt lines, in a shown window.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cmath>
#include <memory>

#include "fw_gdi.h"
#include "fw_gl.h"
#include "fw_winapp.h"

#include "fw_richedit.h"
#include "fw_winmsg.h"

#include "QVAction.h"
#include "QVArc.h"
#include "QVCircle.h"
#include "QVCmdView.h"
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

// A command window shown as the document shows it, with a command that takes
// every character, so typing goes the whole way a user's key goes.
class CBenchCmdView : public CQVCmdView
{
public:
    CQVAction action;
    CBenchCmdView()
    {
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL |
                            ES_AUTOHSCROLL | ES_NOHIDESEL | ES_WANTRETURN;
        Create(style, CRect(0, 0, 800, 120), nullptr, 220);
        LimitText(CQVCmdView::kTextLimit);
    }
    ~CBenchCmdView() override { DestroyWindow(); }
    BOOL HasView() const override { return TRUE; }
    CQVAction* GetCurrentAction() const override { return const_cast<CQVAction*>(&action); }
    CQVAction* GetDefaultAction() const override { return nullptr; }
    void SendToView(UINT, WPARAM, LPARAM) override {}
};

void EnsureApp()
{
    static int argc = 1;
    static char arg0[] = "text_bench";
    static char* argv[] = {arg0, nullptr};
    static const BOOL app = AfxWinInit(argc, argv);
    (void)app;
}

// One input of N characters typed after a prompt, shown once at the end
// (per key 0: a burst, as a played file or a paste gives it, the window
// showing the text when the queued events are done) or after every
// character (per key 1, as keys typed one by one are).
void BM_CmdTypeOneInput(benchmark::State& state)
{
    EnsureApp();
    CBenchCmdView w;
    const int n = (int)state.range(0);
    const bool perKey = state.range(1) != 0;
    for (auto _ : state)
    {
        w.ClearAll();
        w.Prompt(CString("文字:"), 10);
        for (int i = 0; i < n; ++i)
        {
            w.OnChar(i % 10 == 9 ? 0x70B9 : 'a' + i % 26, 1, 0); // now and then a CJK character
            if (perKey)
                w.UpdateControl();
        }
        w.UpdateControl();
        benchmark::DoNotOptimize(w.GetTypedCount());
    }
    state.SetComplexityN(n);
}
BENCHMARK(BM_CmdTypeOneInput)
    ->ArgNames({"chars", "perKey"})
    ->Args({1000, 0})
    ->Args({8000, 0})
    ->Args({1000, 1})
    ->Args({8000, 1})
    ->Unit(benchmark::kMillisecond);

// N prompt lines, each with a short typed input, as a played file gives them;
// shown at the end (0) or after every line (1).
void BM_CmdPromptLines(benchmark::State& state)
{
    EnsureApp();
    CBenchCmdView w;
    const int n = (int)state.range(0);
    for (auto _ : state)
    {
        w.ClearAll();
        for (int i = 0; i < n; ++i)
        {
            w.Prompt(CString("第一点:"), 10);
            for (const char* p = "12.5,40"; *p; ++p)
                w.OnChar((UINT)*p, 1, 0);
            if (state.range(1))
                w.UpdateControl();
        }
        w.UpdateControl();
        benchmark::DoNotOptimize(w.GetLines().GetLineCount());
    }
}
BENCHMARK(BM_CmdPromptLines)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond);
} // namespace
