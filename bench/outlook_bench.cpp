// Switching the active document between a slope and a platform document in
// the main frame: each slope activation builds the command bar anew (six
// pages, 31 buttons with their icons) and each deactivation removes it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <QCoreApplication>

#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVChildFrame.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVView.h"
#include "SkarvelDoc.h"
#include "SkarvelView.h"

namespace
{
CMDIChildWnd* ChildOf(CDocument* doc)
{
    POSITION pos = doc->GetFirstViewPosition();
    return static_cast<CMDIChildWnd*>(doc->GetNextView(pos)->GetParentFrame());
}

void BM_ActivateSlopeAfterPlatformAndBack(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char arg0[] = "outlook_bench";
    static char* argv[] = {arg0, nullptr};
    auto* app = new CWinApp("outlook_bench");
    AfxWinInit(argc, argv);
    AfxSetMessageBoxSink(nullptr);
    char tmpl[] = "/tmp/outlook-bench-XXXXXX";
    const std::string folder = mkdtemp(tmpl);
    AfxSetDriveFolder('d', folder.c_str());
    std::free((void*)app->m_pszProfileName);
    app->m_pszProfileName = strdup((folder + "/profile.ini").c_str());
    CQVMainFrame* frame = LoadQVFrame();
    app->m_pMainWnd = frame;
    auto* slopeTemplate = new CMultiDocTemplate(800, RUNTIME_CLASS(CSkarvelDoc), RUNTIME_CLASS(CQVChildFrame),
                                                RUNTIME_CLASS(CSkarvelView));
    auto* platformTemplate =
        new CMultiDocTemplate(237, RUNTIME_CLASS(CQVDoc), RUNTIME_CLASS(CQVChildFrame), RUNTIME_CLASS(CQVView));
    app->AddDocTemplate(slopeTemplate);
    app->AddDocTemplate(platformTemplate);
    frame->ShowWindow(SW_SHOW);
    CDocument* slope = slopeTemplate->OpenDocumentFile(nullptr);
    CDocument* plain = platformTemplate->OpenDocumentFile(nullptr);
    for (auto _ : state)
    {
        frame->MDIActivate(ChildOf(slope));
        frame->MDIActivate(ChildOf(plain));
        // The removed bar's buttons go with the event queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    frame->DestroyWindow();
    AfxSetDriveFolder('d', nullptr);
    delete app;
}
BENCHMARK(BM_ActivateSlopeAfterPlatformAndBack)->Unit(benchmark::kMillisecond);
} // namespace
