#include "QVKWHost.h"
#include "QVKWModules.h"

#include "fw_ui.h"
#include "fw_gdi.h"
#include "fw_gl.h"
#include "fw_drives.h"
#include "QVMainFrame.h"
#include "QVModule.h"

#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// One loaded library with the entry points the host calls.
struct LoadedModule
{
    QVKWLibrary lib;
    PFN_GETMODULEINFO pGetModuleInfo = nullptr;
    PFN_REGISTERDOCANDVIEW pRegisterDocAndView = nullptr;
    PFN_UNLOADQVMODULE pUnload = nullptr;
};

CDocument** g_ppDoc = nullptr; // the platform's g_doc

// The main window's widget: the frame is gone (and freed) once it is.
QPointer<QWidget> g_mainWidget;

QWidget* FindMainWidget()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow*>(w))
            return w;
    return nullptr;
}

CMDIFrameWnd* MainFrame()
{
    if (!g_mainWidget)
        return nullptr;
    CWinApp* pApp = AfxGetApp();
    return pApp ? dynamic_cast<CMDIFrameWnd*>(pApp->m_pMainWnd) : nullptr;
}

CView* ActiveView()
{
    CMDIFrameWnd* pFrame = MainFrame();
    if (!pFrame)
        return nullptr;
    CFrameWnd* pChild = pFrame->GetActiveFrame();
    return pChild && pChild != pFrame ? pChild->GetActiveView() : nullptr;
}

CDocument* ActiveDocument()
{
    CView* pView = ActiveView();
    return pView ? pView->GetDocument() : nullptr;
}

// Outside modules' messages go to the active command window.
void FollowActiveDocument()
{
    if (g_ppDoc)
        *g_ppDoc = ActiveDocument();
}

class CQVKWApp : public CWinApp
{
public:
    CQVKWApp() : CWinApp("qvkw") {}

    BOOL OnIdle(LONG lCount) override
    {
        if (lCount == 0)
            FollowActiveDocument();
        return CWinApp::OnIdle(lCount);
    }
};

// The automation steps, one at a time: the first once the first view is
// initialised and its frame active, each later one when the one before has
// finished and the queue has drained.
class StepRunner
{
public:
    StepRunner(const std::vector<QVKWStep>& steps, PFN_QVHOSTPLAYCOMMANDFILE pPlay)
        : m_steps(steps), m_pPlay(pPlay)
    {
    }

    void Start() { Schedule(); }
    int Status() const { return m_status; }

private:
    // A zero timer fires after the events already queued, so a step runs on
    // an empty queue.
    void Schedule()
    {
        QTimer::singleShot(0, [this] { QTimer::singleShot(0, [this] { Tick(); }); });
    }

    bool FirstViewReady() const
    {
        CMDIFrameWnd* pFrame = MainFrame();
        if (!pFrame || pFrame->FwGetChildCount() == 0)
            return true; // no document at all: the steps report what they lack
        CView* pView = ActiveView();
        return pView && pView->FwIsInitialised();
    }

    void Tick()
    {
        if (m_next >= m_steps.size())
            return;
        if (m_next == 0 && !FirstViewReady())
        {
            QTimer::singleShot(10, [this] { Tick(); });
            return;
        }
        FollowActiveDocument();
        const QVKWStep& step = m_steps[m_next++];
        if (!RunStep(step))
            m_status = 1;
        if (step.kind != QVKWStep::Quit)
            Schedule();
    }

    bool RunStep(const QVKWStep& step)
    {
        switch (step.kind)
        {
        case QVKWStep::Command: return Command(step.id);
        case QVKWStep::Play: return Play(step.path);
        case QVKWStep::Save: return Save(step.path);
        case QVKWStep::Snapshot: return Snapshot(step.path);
        case QVKWStep::Quit: Quit(); return true;
        }
        return false;
    }

    bool Command(unsigned id)
    {
        CMDIFrameWnd* pFrame = MainFrame();
        AFX_CMDHANDLERINFO info{};
        if (!pFrame || !pFrame->OnCmdMsg(id, CN_COMMAND, nullptr, &info))
        {
            std::fprintf(stderr, "qvkw: --command %u: no handler for this command here\n", id);
            return false;
        }
        pFrame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
        return true;
    }

    bool Play(const std::string& path)
    {
        CView* pView = ActiveView();
        if (!pView || !m_pPlay)
        {
            std::fprintf(stderr, "qvkw: --play %s: no drawing is open\n", path.c_str());
            return false;
        }
        // The view reports a file it cannot open (message 40008) itself.
        const bool bExists = access(path.c_str(), R_OK) == 0;
        if (!m_pPlay(pView, path.c_str()))
            return false;
        return bExists;
    }

    bool Save(const std::string& path)
    {
        CDocument* pDoc = ActiveDocument();
        if (!pDoc)
        {
            std::fprintf(stderr, "qvkw: --save %s: no drawing is open\n", path.c_str());
            return false;
        }
        // The document reports a failed save; the previous file stays whole.
        return pDoc->OnSaveDocument(path.c_str()) != FALSE;
    }

    bool Snapshot(const std::string& path)
    {
        QWidget* pWindow = g_mainWidget;
        if (!pWindow || !pWindow->isVisible())
        {
            std::fprintf(stderr, "qvkw: --snapshot %s: there is no main window to take\n", path.c_str());
            return false;
        }
        const QImage picture = pWindow->grab().toImage();
        // Written beside the target and renamed, so a failed write leaves the
        // previous file as it was.
        const std::string temp = path + ".part";
        if (picture.isNull() || !picture.save(QString::fromStdString(temp), "PNG") ||
            std::rename(temp.c_str(), path.c_str()) != 0)
        {
            std::remove(temp.c_str());
            std::fprintf(stderr, "qvkw: --snapshot %s: the picture could not be written\n", path.c_str());
            return false;
        }
        return true;
    }

    // Ends without asking: a run keeps its result through --save.
    void Quit()
    {
        CWinApp* pApp = AfxGetApp();
        POSITION tpos = pApp->GetFirstDocTemplatePosition();
        while (tpos)
        {
            CDocTemplate* pTemplate = pApp->GetNextDocTemplate(tpos);
            POSITION dpos = pTemplate->GetFirstDocPosition();
            while (dpos)
                pTemplate->GetNextDoc(dpos)->SetModifiedFlag(FALSE);
        }
        if (CMDIFrameWnd* pFrame = MainFrame())
            pFrame->SendMessage(WM_CLOSE);
        QCoreApplication::exit(0);
    }

    std::vector<QVKWStep> m_steps;
    PFN_QVHOSTPLAYCOMMANDFILE m_pPlay;
    size_t m_next = 0;
    int m_status = 0;
};

template <class T>
bool Entry(const QVKWLibrary& lib, const char* name, T* pfn, std::string* pError)
{
    *pfn = reinterpret_cast<T>(QVKWSymbol(lib, name, pError));
    return *pfn != nullptr;
}

// The system's fixed paths ("C:\Report.doc", "d:\Graph.set") resolve to
// the folders the profile names under [Drives] (C=/home/me/reports). Only an
// absolute folder is taken: the file dialogs move the current folder, so a
// relative one would wander. A letter without one keeps the default folder.
void UseProfileDriveFolders(CWinApp& app)
{
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const char entry[2] = {letter, 0};
        const CString folder = app.GetProfileString("Drives", entry);
        if (!folder.IsEmpty() && folder[0] == '/') AfxSetDriveFolder(letter, folder);
    }
}

void AddTemplate(CWinApp* pApp, const LoadedModule& m)
{
    CString docString, title, description;
    HICON hIcon = nullptr;
    m.pGetModuleInfo(&docString, &title, &description, &hIcon);
    CRuntimeClass* pDocClass = nullptr;
    CRuntimeClass* pFrameClass = nullptr;
    CRuntimeClass* pViewClass = nullptr;
    UINT nID = 0;
    m.pRegisterDocAndView(&pDocClass, &pFrameClass, &pViewClass, &nID);
    // A module without a frame class of its own gets the platform's child
    // frame; without any frame its documents could open no window.
    // The host links no platform library: the class is found by its name
    // among the classes the loaded platform registered.
    if (!pFrameClass)
        pFrameClass = CRuntimeClass::FromName("CQVChildFrame");
    auto* pTemplate = new CMultiDocTemplate(nID, pDocClass, pFrameClass, pViewClass);
    pTemplate->m_strDocStrings = docString;
    pApp->AddDocTemplate(pTemplate);
}

} // namespace

int QVKWRun(int argc, char** argv, const QVKWArgs& args)
{
    int status = 0;
    std::vector<LoadedModule> modules;
    {
        CQVKWApp app;
        if (!AfxWinInit(argc, argv))
        {
            std::fprintf(stderr, "qvkw: the window system could not be started\n");
            return 1;
        }

        // The platform: its loading runs its attach, which needs no
        // application object, then its entry points.
        LoadedModule platform;
        std::string error;
        PFN_LOADQVFRAME pLoadFrame = nullptr;
        PFN_QVHOSTPLAYCOMMANDFILE pPlay = nullptr;
        const char* kPlatform = "libVorlane.so";
        if (!QVKWLoadLibrary(kPlatform, &platform.lib, &error) ||
            !Entry(platform.lib, "LoadQVFrame", &pLoadFrame, &error) ||
            !Entry(platform.lib, "GetModuleInfo", &platform.pGetModuleInfo, &error) ||
            !Entry(platform.lib, "RegisterDocAndView", &platform.pRegisterDocAndView, &error) ||
            !Entry(platform.lib, "UnloadQVModule", &platform.pUnload, &error) ||
            !Entry(platform.lib, "QVHostPlayCommandFile", &pPlay, &error) ||
            !Entry(platform.lib, "g_doc", &g_ppDoc, &error))
        {
            std::fprintf(stderr, "qvkw: cannot use %s: %s\n", kPlatform, error.c_str());
            AfxWinTerm();
            return 1;
        }
        modules.push_back(platform);

        CMDIFrameWnd* pFrame = pLoadFrame();
        if (!pFrame)
        {
            std::fprintf(stderr, "qvkw: %s could not make the main window\n", kPlatform);
            platform.pUnload();
            AfxWinTerm();
            return 1;
        }
        app.m_pMainWnd = pFrame;
        g_mainWidget = FindMainWidget();
        UseProfileDriveFolders(app);

        for (const std::string& name : QVKWModuleNames())
        {
            LoadedModule m;
            if (!QVKWLoadLibrary(name, &m.lib, &error) ||
                !Entry(m.lib, "GetModuleInfo", &m.pGetModuleInfo, &error) ||
                !Entry(m.lib, "RegisterDocAndView", &m.pRegisterDocAndView, &error))
            {
                std::fprintf(stderr, "qvkw: running without %s: %s\n", name.c_str(), error.c_str());
                continue;
            }
            std::string unloadError;
            Entry(m.lib, "UnloadQVModule", &m.pUnload, &unloadError);
            modules.push_back(m);
        }
        for (const LoadedModule& m : modules)
            AddTemplate(&app, m);

        // One rendering-context reference for the life of the loop (and the
        // process), so the shared context outlives every view that comes and goes.
        CClientImage glImage(1, 1);
        HGLRC hGL = nullptr;
        {
            CImageDC dc(&glImage);
            hGL = wglCreateContext(dc.GetSafeHdc());
        }

        // Files open through the template of their extension; a file that
        // cannot be opened is reported and the others still open.
        // With no file, a new drawing of the platform, without asking.
        if (args.files.empty())
            if (POSITION pos = app.GetFirstDocTemplatePosition())
                app.GetNextDocTemplate(pos)->OpenDocumentFile(nullptr, TRUE);
        for (const std::string& file : args.files)
            app.OpenDocumentFile(file.c_str());

        pFrame->ShowWindow(SW_SHOW);
        pFrame->UpdateWindow();
        FollowActiveDocument();

        StepRunner steps(args.steps, pPlay);
        steps.Start();
        app.Run();
        status = steps.Status();

        // The frame closes its documents and saves the system settings when
        // it goes; then the libraries clean up, newest first.
        if (g_mainWidget)
            pFrame->SendMessage(WM_CLOSE);
        if (g_mainWidget)
            pFrame->DestroyWindow();
        app.m_pMainWnd = nullptr;
        // The rendering-context reference is kept to the end of the process:
        // releasing the last one unloads the OpenGL driver, after which the
        // leak checker reports the driver's own allocations as those of an
        // unknown module, beyond any suppression.
        (void)hGL;
        if (g_ppDoc)
            *g_ppDoc = nullptr;
        for (auto it = modules.rbegin(); it != modules.rend(); ++it)
            if (it->pUnload)
                it->pUnload();
        AfxWinTerm();
    }
    return status;
}
