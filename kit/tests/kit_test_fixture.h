#pragma once
// Shared setup of the kit's tests: the one Qt application of the process
// (offscreen) and, for tests of bars on a frame, a frame of the test's own
// class made the application's main window.
#include "fw_winapp.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>

namespace kittest {

inline void EnsureApp()
{
    if (QCoreApplication::instance()) return;
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "KitTests";
    static char* argv[] = {arg0, nullptr};
    AfxWinInit(argc, argv);
}

// The frame f lives from SetUp to DestroyFrame(), which a test calls itself
// where the frame must go before the test's own windows; TearDown destroys
// it otherwise (its bars and their controls go with it, each once).
template <class Frame>
struct FrameTest : ::testing::Test {
    explicit FrameTest(const char* appName = "KitTest") : app(appName) {}
    CWinApp app;
    Frame* f = nullptr;
    void SetUp() override
    {
        EnsureApp();
        f = new Frame;
        ASSERT_TRUE(f->Create(nullptr, "kit"));
        app.m_pMainWnd = f;
    }
    void TearDown() override { DestroyFrame(); }
    void DestroyFrame()
    {
        if (f) f->DestroyWindow();
        f = nullptr;
    }
};

}  // namespace kittest
