#pragma once
// The host's start-up in small, for tests of the frame's bars: the
// application, a profile in a fresh folder, the main frame and a template
// of the given platform document class. Offscreen; the module itself is
// unloaded once, at the end of the run.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "fw_ui.h"
#include "bcgcb.h"

#include "QVChildFrame.h"
#include "QVDoc.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVView.h"

#include "QVTestApp.h"

namespace barstest
{
class FrameHost
{
public:
    explicit FrameHost(CRuntimeClass* pDocClass = nullptr)
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        char tmpl[] = "/tmp/qvbarsXXXXXX";
        m_dir = mkdtemp(tmpl);
        m_ini = m_dir + "/qvkw.ini";
        m_pApp = new CWinApp("qvkw");
        std::free((void*)m_pApp->m_pszProfileName);
        m_pApp->m_pszProfileName = strdup(m_ini.c_str());
        static int argc = 1;
        static char arg0[] = "VorlaneTests";
        static char* argv[] = {arg0, nullptr};
        AfxWinInit(argc, argv);

        m_pFrame = LoadQVFrame();
        if (!m_pFrame)
            return;
        m_pApp->m_pMainWnd = m_pFrame;
        CRuntimeClass *pDoc, *pChild, *pView;
        UINT nID = 0;
        RegisterDocAndView(&pDoc, &pChild, &pView, &nID);
        m_pTemplate = new CMultiDocTemplate(nID, pDocClass ? pDocClass : pDoc, pChild, pView);
        m_pApp->AddDocTemplate(m_pTemplate);
        m_pFrame->ShowWindow(SW_SHOW);
    }
    ~FrameHost()
    {
        if (m_pApp->m_pMainWnd)
            m_pApp->m_pMainWnd->DestroyWindow();
        // The module unloads once, at the end of the run: a process loads it
        // once, and every later test's frame needs its resources.
        qvtest::AtRunEnd(&UnloadQVModule);
        delete m_pApp;
        unlink(m_ini.c_str());
        rmdir(m_dir.c_str());
    }
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;

    CQVMainFrame* Frame() const { return m_pFrame; }
    CQVDoc* NewDoc() { return static_cast<CQVDoc*>(m_pTemplate->OpenDocumentFile(nullptr)); }
    static CQVView* ViewOf(CQVDoc* pDoc)
    {
        POSITION pos = pDoc->GetFirstViewPosition();
        return static_cast<CQVView*>(pDoc->GetNextView(pos));
    }
    static CMDIChildWnd* ChildOf(CQVDoc* pDoc)
    {
        return static_cast<CMDIChildWnd*>(ViewOf(pDoc)->GetParentFrame());
    }
    // The profile as it stands on disk.
    std::string Profile() const
    {
        std::ifstream in(m_ini);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

private:
    std::string m_dir, m_ini;
    CWinApp* m_pApp = nullptr;
    CQVMainFrame* m_pFrame = nullptr;
    CMultiDocTemplate* m_pTemplate = nullptr;
};
} // namespace barstest
