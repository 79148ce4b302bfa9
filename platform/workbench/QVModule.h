#pragma once
// The platform library's entry points, called by name by the host program and
// by outside modules (extern "C", undecorated names).
//
// Order over the life of the process: the library is loaded (its resources and
// runtime classes join at load and need no application object); the host
// calls LoadQVFrame once; then, for the platform and each analysis module,
// GetModuleInfo and RegisterDocAndView; documents are made from the templates
// the host builds; before the application object goes the host calls
// UnloadQVModule.

#include "fw_types.h"
#include "VorlaneExport.h"

class CDocument;
class CRuntimeClass;
class CString;
class CQVMainFrame;
class CWnd;

extern "C" {

// The document whose command window the message functions write into. The
// host keeps it on the active document; a platform document clears it when it
// is destroyed while it is named here.
extern VORLANE_API CDocument* g_doc;

// Makes and loads the main frame from frame resource 230; NULL when loading fails.
VORLANE_API CQVMainFrame* LoadQVFrame();

// The platform's document, child-frame and view classes and resource id 237.
// The pointers are not tested: the host passes valid ones. Answers TRUE.
VORLANE_API BOOL RegisterDocAndView(CRuntimeClass** ppDocClass, CRuntimeClass** ppFrameClass,
                                    CRuntimeClass** ppViewClass, UINT* pnResourceID);

// Each pointer that is not NULL receives its value: the document string
// (string 237), the title (41102), the description (41103) and icon 237.
VORLANE_API void GetModuleInfo(CString* pDocString, CString* pTitle, CString* pDescription, HICON* phIcon);

// A line in the command window of g_doc (a platform document with a command
// window; else nothing): green, the current prompt colour, red. The text is
// nLength bytes of UTF-8; it is cut at a character so that its code page 936
// form has at most 255 bytes. A negative length or a NULL text writes nothing.
VORLANE_API void QV_MESSAGE(const char* pszText, int nLength);
VORLANE_API void QV_MESSAGE1(const char* pszText, int nLength);
VORLANE_API void QV_ERROR_MESSAGE(const char* pszText, int nLength);

// The library's clean-up, run by the host before the application object is
// destroyed (never from a static destructor): the kit's clean-up, the view's
// logo, then the library leaves the chain of resource modules.
VORLANE_API void UnloadQVModule();

// The host's --play: the command file goes to the view as WM_READCOMMANDFILE
// (posted, with an owned copy of the path). FALSE when pView is no platform view.
VORLANE_API BOOL QVHostPlayCommandFile(CWnd* pView, const char* pszPath);

} // extern "C"

// The entry points as the host looks them up.
using PFN_LOADQVFRAME = CQVMainFrame* (*)();
using PFN_REGISTERDOCANDVIEW = BOOL (*)(CRuntimeClass**, CRuntimeClass**, CRuntimeClass**, UINT*);
using PFN_GETMODULEINFO = void (*)(CString*, CString*, CString*, HICON*);
using PFN_UNLOADQVMODULE = void (*)();
using PFN_QVHOSTPLAYCOMMANDFILE = BOOL (*)(CWnd*, const char*);
