// The command-file player under libFuzzer: each input is played as a command
// file into a fresh drawing with its view and command window, then whatever
// the commands posted is dispatched, and everything is closed again.
#include "fuzz_support.h"

#include <QApplication>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"

namespace
{
// A drawing whose command window is made on its first view, as a frame's
// activation makes it.
class CFuzzDoc : public CQVDoc
{
public:
    void Attach(CQVView* pView)
    {
        m_pCommandView = new CQVCmdView;
        m_pCommandView->SetDocument(this);
        RegisterCommands(m_pCommandView);
        m_pCommandView->ReparseCommand();
        m_pCommandView->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 400, 40), pView, 220);
        m_pCommandView->SetActiveView(pView);
    }
    ~CFuzzDoc() override
    {
        if (m_pCommandView)
            m_pCommandView->DestroyWindow();
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
};

// A fresh drawing with a view on a host window and the command window.
struct Scene
{
    CFuzzDoc* doc = new CFuzzDoc;
    CWnd* host = new CWnd;
    CQVView* view = static_cast<CQVView*>(RUNTIME_CLASS(CQVView)->CreateObject());

    Scene()
    {
        doc->m_bAutoDelete = FALSE;
        doc->OnNewDocument();
        host->Create(nullptr, "view host", WS_VISIBLE | WS_POPUP, CRect(0, 0, 400, 400), nullptr, 0);
        CCreateContext ctx;
        ctx.m_pCurrentDoc = doc;
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 400), host, AFX_IDW_PANE_FIRST, &ctx);
        doc->Attach(view);
        view->OnInitialUpdate();
    }
    ~Scene()
    {
        if (CQVView::IsLiveView(view))
            view->DestroyWindow(); // deletes the view
        host->DestroyWindow();
        delete host;
        delete doc;
    }
};

// Reachable to the end, so the leak check at exit does not count it.
Scene* g_pKeeper = nullptr;

void Play(const std::string& path)
{
    {
        Scene scene;
        scene.view->ReadCommandFile(path.c_str());
        QApplication::processEvents();
    }
    QApplication::processEvents();
    AfxGetMessageBoxRecorder().Clear();
}
} // namespace

// The process's OpenGL context lives while a view does, and its driver keeps
// what it allocates until the driver is unloaded: one view kept for the whole
// run holds the context (as the program's first window does), made before the
// leak check of the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::Process::Get("command_file_fuzz");
    g_pKeeper = new Scene;
    return 0;
}

// Each input gets its own leak check. The one at exit is off: by then the
// framework's handle tables are gone with the static objects, and what the
// kept view still holds through them would be counted as lost.
extern "C" const char* __lsan_default_options() { return "leak_check_at_exit=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Play(qvfuzz::Process::Get("command_file_fuzz").Write(data, size));
    return 0;
}
