#include "SkarvelModule.h"

#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_wnd.h"

#include "QVStabilityInterface.h"
#include "SkarvelDoc.h"
#include "SkarvelView.h"

#include "CSkarvel_resources.h"

namespace
{
enum
{
    IDS_SKARVEL_TITLE = 15,
    IDS_SKARVEL_DESCRIPTION = 16,
    IDS_SKARVEL_DOCSTRING = 800,
    SKARVEL_MENU = 801
};

// Start-up of the library, run by the loader: the resources have joined
// the chain through their own initialiser; the solver's messages are sent
// to the user from now on. Nothing here needs an application object.
struct CSkarvelStartUp
{
    CSkarvelStartUp() { SetSolverMessageFunction(&SkarvelSolverMessage); }
};
const CSkarvelStartUp s_startUp;
} // namespace

CSkarvelLocalResource::CSkarvelLocalResource() : m_hPrevious(AfxGetResourceHandle())
{
    AfxSetResourceHandle(SkarvelGetResourceHandle());
}

CSkarvelLocalResource::~CSkarvelLocalResource() { AfxSetResourceHandle(m_hPrevious); }

HINSTANCE SkarvelGetResourceHandle() { return QVGetResourceModule_CSkarvel(); }

CString SkarvelLoadString(UINT nID)
{
    CSkarvelLocalResource guard;
    CString s;
    s.LoadString(nID);
    return s;
}

void SkarvelSolverMessage(const char* text, const char*)
{
    AfxMessageBox(text ? text : "", MB_OK);
}

extern "C" BOOL RegisterDocAndView(CRuntimeClass** docClass, CRuntimeClass** frameClass, CRuntimeClass** viewClass,
                                   UINT* resourceId)
{
    *docClass = RUNTIME_CLASS(CSkarvelDoc);
    *frameClass = nullptr;
    *viewClass = RUNTIME_CLASS(CSkarvelView);
    *resourceId = SKARVEL_MENU;
    return TRUE;
}

extern "C" void GetModuleInfo(CString* docString, CString* title, CString* description, HICON* icon)
{
    if (docString)
        *docString = SkarvelLoadString(IDS_SKARVEL_DOCSTRING);
    if (title)
        *title = SkarvelLoadString(IDS_SKARVEL_TITLE);
    if (description)
        *description = SkarvelLoadString(IDS_SKARVEL_DESCRIPTION);
    if (icon)
    {
        CSkarvelLocalResource guard;
        *icon = AfxLoadIcon(IDS_SKARVEL_DOCSTRING); // the icon shares the document string's id
    }
}

extern "C" void UnloadQVModule()
{
    SetSolverMessageFunction(nullptr);
    QVUnloadResources_CSkarvel();
}
