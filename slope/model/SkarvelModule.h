#pragma once
// The slope module as a library of the process: its resource guard, its
// module functions and its unload step.
#include "fw_types.h"
#include "fw_string.h"

#include "SkarvelExport.h"

// While it lives, the module's own resources are searched first (the
// framework's current resource module), so ids it shares with the platform
// find the module's texts; the previous module is current again afterwards.
class CSKARVEL_API CSkarvelLocalResource
{
public:
    CSkarvelLocalResource();
    ~CSkarvelLocalResource();
    CSkarvelLocalResource(const CSkarvelLocalResource&) = delete;
    CSkarvelLocalResource& operator=(const CSkarvelLocalResource&) = delete;

private:
    HINSTANCE m_hPrevious;
};

// The module's resource handle.
CSKARVEL_API HINSTANCE SkarvelGetResourceHandle();

// A module string (the module's table first, then the chain).
CSKARVEL_API CString SkarvelLoadString(UINT nID);

// The message function the solver reports through: one OK box per text.
CSKARVEL_API void SkarvelSolverMessage(const char* text, const char* caption);

struct CRuntimeClass;

extern "C" {
// The slope document, no child frame of its own (the host then takes the
// platform's), the slope view and menu 801. Answers TRUE; the pointers are
// not tested.
CSKARVEL_API BOOL RegisterDocAndView(CRuntimeClass** docClass, CRuntimeClass** frameClass, CRuntimeClass** viewClass,
                                     UINT* resourceId);
// Each out-pointer may be null and is then skipped.
CSKARVEL_API void GetModuleInfo(CString* docString, CString* title, CString* description, HICON* icon);
// The host calls it once, before the application object is destroyed: the
// module leaves the resource chain and the solver's message function is
// taken back.
CSKARVEL_API void UnloadQVModule();
}
