#pragma once
// Resources: the chain of resource modules and the look-ups along it.
//
// Each library of the process has one resource module: a plain-data record
// (AFX_RESOURCE_MODULE) with its string table and, later, its other
// resources, generated from resources/<library>/ by qv_add_resources
// (cmake/QVResources.cmake). The library's static initialiser joins the
// record to the chain when the library is loaded; the library's unload
// step leaves it again (never a static destructor). The chain keeps the
// modules in load order.
//
// A module's HINSTANCE is an opaque handle to its record. The current
// resource module (AfxGetResourceHandle / AfxSetResourceHandle) is searched
// first; then the chain from the most recently loaded module back to the
// first, as the framework puts each extension library in front of the ones
// loaded before it. A module with id collisions therefore wins only while it
// is current, which is what a library's CQVLocalResource guard arranges.
//
// Everything here runs on the user-interface thread (and under the loader for
// registration); there are no locks.

#include "fw_types.h"

class CString;

// One string: id and UTF-8 text. A module's strings are sorted by id.
struct AFX_STRING_ENTRY {
    UINT nID;
    const char* pszText;
};

// A resource of another kind (menu, toolbar, dialog template, bitmap, icon,
// cursor ...) as bytes under a type name and an id. Sorted by type, then id.
struct AFX_RESOURCE_ENTRY {
    const char* pszType;
    UINT nID;
    const void* pData;
    UINT nSize;
};

// The record of one library's resources. Plain data: a generated file
// defines one, and only the two link fields change at run time.
struct AFX_RESOURCE_MODULE {
    const char* pszName;                   // the library's name (its CMake target)
    const AFX_STRING_ENTRY* pStrings;      // sorted by id
    UINT nStrings;
    const AFX_RESOURCE_ENTRY* pResources;  // sorted by type, then id
    UINT nResources;
    AFX_RESOURCE_MODULE* pNext;            // link of the chain (load order)
    BOOL bInChain;
};

// Joins the chain at its end (load order) and returns the module's handle.
// Registering a module that is already in the chain changes nothing.
FW_CORE_API HINSTANCE AfxRegisterResourceModule(AFX_RESOURCE_MODULE* pModule);
// Leaves the chain; when it was the current module, no module is current.
// Unknown handles are ignored.
FW_CORE_API void AfxUnregisterResourceModule(HINSTANCE hModule);

// The current module (NULL until one is set).
FW_CORE_API HINSTANCE AfxGetResourceHandle();
FW_CORE_API void AfxSetResourceHandle(HINSTANCE hInstResource);

// The chain in load order.
FW_CORE_API HINSTANCE AfxGetFirstResourceModule();
FW_CORE_API HINSTANCE AfxGetNextResourceModule(HINSTANCE hModule);
FW_CORE_API HINSTANCE AfxFindResourceModule(const char* pszName);  // by library name, NULL if absent
FW_CORE_API const char* AfxGetResourceModuleName(HINSTANCE hModule);
FW_CORE_API const AFX_RESOURCE_MODULE* AfxGetResourceModuleRecord(HINSTANCE hModule);

// Strings. A module's own table only:
FW_CORE_API const char* AfxFindStringInModule(HINSTANCE hModule, UINT nID);
// Along the search order (current module, then the chain, newest first); the
// module that holds it is written to *phModule when given:
FW_CORE_API const char* AfxFindString(UINT nID, HINSTANCE* phModule = nullptr);
FW_CORE_API HINSTANCE AfxFindStringResourceHandle(UINT nID);

// The string along the search order. As the framework's: FALSE, and the
// string emptied, when no module holds the id; an empty string answers FALSE
// too. CString::LoadString calls this.
FW_CORE_API BOOL AfxLoadString(UINT nID, CString& rString);
// Win32-shaped form: copies at most nMaxBuf - 1 bytes (never cutting a UTF-8
// character), terminates, answers the bytes copied (0 when absent).
FW_CORE_API int AfxLoadString(UINT nID, char* lpszBuf, UINT nMaxBuf);

// Other resources by type name ("MENU", "TOOLBAR", "DIALOG", "BITMAP" ...).
FW_CORE_API const void* AfxFindResourceInModule(HINSTANCE hModule, const char* pszType, UINT nID,
                                                UINT* pnSize = nullptr);
FW_CORE_API const void* AfxFindResource(const char* pszType, UINT nID, UINT* pnSize = nullptr,
                                        HINSTANCE* phModule = nullptr);
// The module that holds the resource along the search order, NULL if none.
FW_CORE_API HINSTANCE AfxFindResourceHandle(UINT nID, const char* pszType);

#define RT_BITMAP "BITMAP"

// Windows' form of the string-substitution helpers: %1 (and %2) in string
// nIDS replaced by the arguments.
FW_CORE_API void AfxFormatString1(CString& rString, UINT nIDS, const char* lpsz1);
FW_CORE_API void AfxFormatString2(CString& rString, UINT nIDS, const char* lpsz1, const char* lpsz2);

// ---------------------------------------------------------------------------
// The stored forms of the window resources (written by qvrc from the text
// files of a resource folder; see cmake/QVResources.cmake). All numbers are
// little-endian; the records below are read with the decoders, never cast.
//
// "MENU": the items depth first. Each item is
//   WORD flags   MF_POPUP 0x10, MF_SEPARATOR 0x800, MF_GRAYED 0x1,
//                MF_CHECKED 0x8, MF_HELP 0x4000, and 0x80 on the last item of
//                its level (Windows' MF_END)
//   WORD id      (items only; popups and separators carry none)
//   text         UTF-8, NUL-terminated (separators carry none)
// and a popup's items follow it.
// "TOOLBAR": WORD version (1), WORD button width, WORD button height,
//   WORD count, WORD ids[count] (0: separator), DWORD image bytes, then the
//   image file (PNG) of the buttons side by side (none when 0 bytes).
// "ACCELERATOR": an array of AFX_ACCEL_RESOURCE (6 bytes each).
// "ICON", "CURSOR": AFX_IMAGE_RESOURCE_HEADER, then the image file (PNG).

#define FW_MF_END 0x0080

#pragma pack(push, 1)
struct AFX_ACCEL_RESOURCE {
    BYTE fVirt;   // FVIRTKEY | FSHIFT | FCONTROL | FALT
    BYTE bPad;
    WORD key;     // virtual key code (with FVIRTKEY) or character
    WORD cmd;
};
struct AFX_IMAGE_RESOURCE_HEADER {
    WORD cx;
    WORD cy;
    WORD xHotSpot;  // cursors only (0 for icons)
    WORD yHotSpot;
    DWORD nImageBytes;
};
#pragma pack(pop)
static_assert(sizeof(AFX_ACCEL_RESOURCE) == 6);
static_assert(sizeof(AFX_IMAGE_RESOURCE_HEADER) == 12);

#ifndef FVIRTKEY
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
#endif

// One decoded menu item (a popup holds its items).
struct AFX_MENU_RESOURCE_ITEM {
    UINT nFlags = 0;       // MF_ flags without the end marker
    UINT nID = 0;
    const char* pszText = nullptr;  // into the resource bytes ("" for separators)
    struct AFX_MENU_RESOURCE_ITEM* pChildren = nullptr;
    UINT nChildren = 0;
};

// A decoded menu: the top-level items. Owns the item arrays.
class FW_CORE_API CMenuResource {
public:
    CMenuResource() = default;
    ~CMenuResource();
    CMenuResource(const CMenuResource&) = delete;
    CMenuResource& operator=(const CMenuResource&) = delete;
    // FALSE for malformed bytes (nothing kept).
    BOOL Decode(const void* pData, UINT nSize);
    const AFX_MENU_RESOURCE_ITEM* GetItems() const { return m_pItems; }
    UINT GetCount() const { return m_nItems; }

private:
    void Free();
    AFX_MENU_RESOURCE_ITEM* m_pItems = nullptr;
    UINT m_nItems = 0;
};

struct AFX_TOOLBAR_RESOURCE {
    UINT nWidth = 0;
    UINT nHeight = 0;
    UINT nItems = 0;
    const WORD* pItems = nullptr;    // unaligned-safe copy owned by the decoder
    const BYTE* pImage = nullptr;    // PNG bytes, into the resource (NULL when none)
    UINT nImageBytes = 0;
};

class FW_CORE_API CToolBarResource {
public:
    CToolBarResource() = default;
    ~CToolBarResource();
    CToolBarResource(const CToolBarResource&) = delete;
    CToolBarResource& operator=(const CToolBarResource&) = delete;
    BOOL Decode(const void* pData, UINT nSize);
    const AFX_TOOLBAR_RESOURCE& Get() const { return m_res; }

private:
    AFX_TOOLBAR_RESOURCE m_res;
    WORD* m_pOwnedItems = nullptr;
};

// The header of an icon or cursor resource (FALSE when malformed); *ppImage
// and *pnImage the image file bytes.
FW_CORE_API BOOL AfxDecodeImageResource(const void* pData, UINT nSize, AFX_IMAGE_RESOURCE_HEADER* pHeader,
                                        const BYTE** ppImage, UINT* pnImage);
// The accelerator table of a resource: entries and their count (FALSE when malformed).
FW_CORE_API BOOL AfxDecodeAccelResource(const void* pData, UINT nSize, AFX_ACCEL_RESOURCE* pEntries,
                                        UINT nMaxEntries, UINT* pnEntries);
