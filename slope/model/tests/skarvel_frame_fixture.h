#pragma once
// The main frame and the module's document template, as the host makes
// them, for the slope tests that run through the whole program.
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
