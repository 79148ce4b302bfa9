#pragma once
// The main frame and the module's document template, as the host makes
// them, for the slope tests that run through the whole program.
#include <QCoreApplication>

#include <filesystem>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"

#include "QVChildFrame.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "SkarvelModule.h"
#include "skarvel_app_fixture.h"

// The main frame, made the application's main window; null when it fails
// to load.
inline CQVMainFrame* OpenTestMainFrame(CWinApp* app)
{
    CQVMainFrame* frame = LoadQVFrame();
    if (frame)
        app->m_pMainWnd = frame;
    return frame;
}

// The module's document template, added to the application; null when the
// module refuses to register. The host's rule: a module without a frame
// class of its own gets the platform's child frame.
inline CMultiDocTemplate* AddModuleTemplate(CWinApp* app)
{
    CRuntimeClass *docClass = nullptr, *frameClass = nullptr, *viewClass = nullptr;
    UINT id = 0;
    if (!RegisterDocAndView(&docClass, &frameClass, &viewClass, &id))
        return nullptr;
    auto* templ =
        new CMultiDocTemplate(id, docClass, frameClass ? frameClass : RUNTIME_CLASS(CQVChildFrame), viewClass);
    app->AddDocTemplate(templ);
    return templ;
}

// The program as the host starts it: the test's own application, drives and
// profile in scratch folders, a scratch working folder, the main frame
// (hidden) and the module's template; modal dialogs go to m_answerer and
// message boxes to the recorder, cleared.
class SlopeFrameTest : public ::testing::Test
{
protected:
    // Drive C: in driveC, drive D: and the profile in driveD.
    void OpenFrame(const TempFolder& driveC, const TempFolder& driveD)
    {
        m_app = NewSkarvelTestApp();
        AfxSetMessageBoxSink(nullptr);
        AfxGetMessageBoxRecorder().Clear();
        UseTestDrives(m_app, driveC, driveD, driveD);
        m_oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());
        m_scope = new CQVModalAnswererScope(&m_answerer);

        m_frame = OpenTestMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        m_template = AddModuleTemplate(m_app);
        ASSERT_NE(m_template, nullptr);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete m_scope;
        std::filesystem::current_path(m_oldCwd);
        AfxSetDriveFolder('c', nullptr);
        AfxSetDriveFolder('d', nullptr);
        delete m_app;
    }

    CWinApp* m_app = nullptr;
    CQVMainFrame* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    CQVScriptedAnswerer m_answerer;
    CQVModalAnswererScope* m_scope = nullptr;
    TempFolder m_work;
    std::filesystem::path m_oldCwd;
};
