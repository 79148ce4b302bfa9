/*
 * Keeps the linked chain of resource modules and finds strings and other resources along it.
 * Libraries join their records to the chain; a look-up then tries the current module first and the
 * rest from newest to oldest, with a binary search in each module's sorted table. Handles are
 * record addresses, checked against the chain before their data is read. The loading and
 * formatting functions all build on the same search. The two global pointers are the shared state,
 * and results point into the modules' own data, so they are good only while that module stays
 * loaded.
 */
#include "fw_resource.h"

#include "fw_string.h"

#include <algorithm>
#include <cstring>

namespace {

// Plain pointers, constant-initialised: a library's static initialiser may
// register before anything of this file has run its own dynamic start-up.
AFX_RESOURCE_MODULE* g_pFirstModule = nullptr;
// Either NULL or a module in the chain: the setter checks membership, and unregistering the module
// clears it.
AFX_RESOURCE_MODULE* g_pCurrentModule = nullptr;

inline AFX_RESOURCE_MODULE* ToModule(HINSTANCE h) { return reinterpret_cast<AFX_RESOURCE_MODULE*>(h); }
inline HINSTANCE ToHandle(AFX_RESOURCE_MODULE* p) { return reinterpret_cast<HINSTANCE>(p); }

BOOL IsInChain(const AFX_RESOURCE_MODULE* pModule)
{
    for (const AFX_RESOURCE_MODULE* p = g_pFirstModule; p; p = p->pNext)
        if (p == pModule) return TRUE;
    return FALSE;
}

// A handle that is not (or no longer) in the chain is treated as no module,
// so a stale handle kept by a guard cannot reach freed data.
AFX_RESOURCE_MODULE* Checked(HINSTANCE h)
{
    AFX_RESOURCE_MODULE* p = ToModule(h);
    // Membership is found by comparing addresses, so the handle is not dereferenced until it is
    // known to be in the chain.
    return p && IsInChain(p) ? p : nullptr;
}

const char* FindInTable(const AFX_RESOURCE_MODULE* pModule, UINT nID)
{
    if (!pModule || !pModule->pStrings) return nullptr;
    const AFX_STRING_ENTRY* pBegin = pModule->pStrings;
    const AFX_STRING_ENTRY* pEnd = pBegin + pModule->nStrings;
    // The binary search relies on the table being sorted by id; an unsorted table would make
    // present strings seem absent. lower_bound gives the first entry not below nID, which may be a
    // larger id or the end, hence the check below.
    const AFX_STRING_ENTRY* p =
        std::lower_bound(pBegin, pEnd, nID, [](const AFX_STRING_ENTRY& e, UINT id) { return e.nID < id; });
    // An entry whose text pointer is NULL looks the same as a missing one, so a search goes on to
    // the next module.
    return p != pEnd && p->nID == nID ? p->pszText : nullptr;
}

const AFX_RESOURCE_ENTRY* FindItem(const AFX_RESOURCE_MODULE* pModule, const char* pszType, UINT nID)
{
    if (!pModule || !pModule->pResources || !pszType) return nullptr;
    const AFX_RESOURCE_ENTRY* pBegin = pModule->pResources;
    const AFX_RESOURCE_ENTRY* pEnd = pBegin + pModule->nResources;
    // Orders by type name first and id second, which must match the order of the generated table.
    // The type is compared with strcmp, so case matters.
    auto less = [](const AFX_RESOURCE_ENTRY& e, std::pair<const char*, UINT> key) {
        const int c = std::strcmp(e.pszType, key.first);
        return c < 0 || (c == 0 && e.nID < key.second);
    };
    const AFX_RESOURCE_ENTRY* p = std::lower_bound(pBegin, pEnd, std::make_pair(pszType, nID), less);
    return p != pEnd && p->nID == nID && std::strcmp(p->pszType, pszType) == 0 ? p : nullptr;
}

// Visits the chain from p to its end, newest first (one module per library:
// the recursion is as deep as the number of libraries).
template <class F>
AFX_RESOURCE_MODULE* SearchNewestFirst(AFX_RESOURCE_MODULE* p, F& f)
{
    if (!p) return nullptr;
    // Recursing before testing p reaches the newest module first, as the links only run from old
    // to new. With A, B and C loaded in that order and B current, Search tries B, then C, then A;
    // B is skipped here because it has already been tried.
    if (AFX_RESOURCE_MODULE* pFound = SearchNewestFirst(p->pNext, f)) return pFound;
    return p != g_pCurrentModule && f(p) ? p : nullptr;
}

// Calls f for each module in search order until it answers true: the
// current module, then the chain from the newest module to the oldest.
template <class F>
AFX_RESOURCE_MODULE* Search(F f)
{
    if (g_pCurrentModule && f(g_pCurrentModule)) return g_pCurrentModule;
    return SearchNewestFirst(g_pFirstModule, f);
}

}  // namespace

HINSTANCE AfxRegisterResourceModule(AFX_RESOURCE_MODULE* pModule)
{
    if (!pModule) return nullptr;
    // Appending a record that is already linked would reset its pNext and cut off the modules
    // after it.
    if (IsInChain(pModule)) return ToHandle(pModule);
    pModule->pNext = nullptr;
    pModule->bInChain = TRUE;
    // Walking the links rather than the records lets an empty chain and a filled one be handled
    // alike.
    AFX_RESOURCE_MODULE** ppLink = &g_pFirstModule;
    while (*ppLink) ppLink = &(*ppLink)->pNext;
    *ppLink = pModule;
    return ToHandle(pModule);
}

void AfxUnregisterResourceModule(HINSTANCE hModule)
{
    // Not passed through Checked, because the loop below only compares the address and ignores one
    // it does not find.
    AFX_RESOURCE_MODULE* pModule = ToModule(hModule);
    if (!pModule) return;
    for (AFX_RESOURCE_MODULE** ppLink = &g_pFirstModule; *ppLink; ppLink = &(*ppLink)->pNext) {
        if (*ppLink == pModule) {
            *ppLink = pModule->pNext;
            pModule->pNext = nullptr;
            pModule->bInChain = FALSE;
            // Otherwise the next search would start in a module whose library may be gone.
            if (g_pCurrentModule == pModule) g_pCurrentModule = nullptr;
            return;
        }
    }
}

HINSTANCE AfxGetResourceHandle() { return ToHandle(g_pCurrentModule); }

// A handle outside the chain leaves no module current instead of keeping the previous one.
void AfxSetResourceHandle(HINSTANCE hInstResource) { g_pCurrentModule = Checked(hInstResource); }

HINSTANCE AfxGetFirstResourceModule() { return ToHandle(g_pFirstModule); }

HINSTANCE AfxGetNextResourceModule(HINSTANCE hModule)
{
    // A module that has left the chain has no successor, so a caller that unregisters modules
    // while walking must fetch the next handle first.
    AFX_RESOURCE_MODULE* p = Checked(hModule);
    return p ? ToHandle(p->pNext) : nullptr;
}

HINSTANCE AfxFindResourceModule(const char* pszName)
{
    if (!pszName) return nullptr;
    for (AFX_RESOURCE_MODULE* p = g_pFirstModule; p; p = p->pNext)
        if (p->pszName && std::strcmp(p->pszName, pszName) == 0) return ToHandle(p);
    return nullptr;
}

const char* AfxGetResourceModuleName(HINSTANCE hModule)
{
    const AFX_RESOURCE_MODULE* p = Checked(hModule);
    return p ? p->pszName : nullptr;
}

const AFX_RESOURCE_MODULE* AfxGetResourceModuleRecord(HINSTANCE hModule) { return Checked(hModule); }

const char* AfxFindStringInModule(HINSTANCE hModule, UINT nID) { return FindInTable(Checked(hModule), nID); }

const char* AfxFindString(UINT nID, HINSTANCE* phModule)
{
    const char* pszFound = nullptr;
    AFX_RESOURCE_MODULE* pModule = Search([&](AFX_RESOURCE_MODULE* p) {
        // The search stops at the first hit, so pszFound still belongs to the module that Search
        // returns.
        pszFound = FindInTable(p, nID);
        return pszFound != nullptr;
    });
    if (phModule) *phModule = ToHandle(pModule);
    return pModule ? pszFound : nullptr;
}

HINSTANCE AfxFindStringResourceHandle(UINT nID)
{
    HINSTANCE h = nullptr;
    AfxFindString(nID, &h);
    return h;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    const char* psz = AfxFindString(nID);
    rString = psz ? psz : "";
    return psz && *psz ? TRUE : FALSE;
}

int AfxLoadString(UINT nID, char* lpszBuf, UINT nMaxBuf)
{
    if (!lpszBuf || nMaxBuf == 0) return 0;
    const char* psz = AfxFindString(nID);
    if (!psz) {
        lpszBuf[0] = '\0';
        return 0;
    }
    size_t n = std::strlen(psz);
    // One byte is kept for the terminator. If the first byte dropped is a continuation byte, the
    // cut lies inside a character and moves back to its lead byte. For "abé" (4 bytes) and nMaxBuf
    // 4, n becomes 3, psz[3] is a continuation byte, and n ends at 2, copying "ab".
    if (n > nMaxBuf - 1) {
        n = nMaxBuf - 1;
        // Back off to the start of a UTF-8 character.
        while (n > 0 && ((unsigned char)psz[n] & 0xC0) == 0x80) --n;
    }
    std::memcpy(lpszBuf, psz, n);
    lpszBuf[n] = '\0';
    return (int)n;
}

const void* AfxFindResourceInModule(HINSTANCE hModule, const char* pszType, UINT nID, UINT* pnSize)
{
    const AFX_RESOURCE_ENTRY* pItem = FindItem(Checked(hModule), pszType, nID);
    // The size is written on failure too, as 0, so the caller never reads a leftover value.
    if (pnSize) *pnSize = pItem ? pItem->nSize : 0;
    return pItem ? pItem->pData : nullptr;
}

const void* AfxFindResource(const char* pszType, UINT nID, UINT* pnSize, HINSTANCE* phModule)
{
    const AFX_RESOURCE_ENTRY* pItem = nullptr;
    AFX_RESOURCE_MODULE* pModule = Search([&](AFX_RESOURCE_MODULE* p) {
        pItem = FindItem(p, pszType, nID);
        return pItem != nullptr;
    });
    if (!pModule) pItem = nullptr;
    if (pnSize) *pnSize = pItem ? pItem->nSize : 0;
    if (phModule) *phModule = ToHandle(pModule);
    return pItem ? pItem->pData : nullptr;
}

HINSTANCE AfxFindResourceHandle(UINT nID, const char* pszType)
{
    HINSTANCE h = nullptr;
    // Success is judged by the data pointer, so an entry with NULL data yields no handle even
    // though h was set.
    return AfxFindResource(pszType, nID, nullptr, &h) ? h : nullptr;
}

namespace {

// %1 ... %9 replaced by the arguments in one pass (an argument's own "%1" is
// not expanded again); a number beyond the arguments becomes '?', as with
// the framework's AfxFormatStrings.
void FormatStrings(CString& rString, UINT nIDS, const char* const* rglpsz, int nString)
{
    CString strFormat;
    AfxLoadString(nIDS, strFormat);
    // Built apart from rString, so an argument may point into rString's own text until the final
    // assignment.
    CString result;
    const char* p = strFormat.GetString();
    while (*p) {
        // Just one digit is read, so "%10" is argument 1 followed by "0". A '%' before anything
        // else is copied as it is. With the arguments "3" and "%1", "%1 of %2" becomes "3 of %1".
        // A NULL argument inserts nothing.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9') {
            const int i = p[1] - '1';
            if (i >= nString) result += '?';
            else if (rglpsz[i]) result += rglpsz[i];
            p += 2;
        } else {
            result += *p++;
        }
    }
    rString = result;
}

}  // namespace

void AfxFormatString1(CString& rString, UINT nIDS, const char* lpsz1)
{
    const char* args[1] = {lpsz1};
    FormatStrings(rString, nIDS, args, 1);
}

void AfxFormatString2(CString& rString, UINT nIDS, const char* lpsz1, const char* lpsz2)
{
    const char* args[2] = {lpsz1, lpsz2};
    FormatStrings(rString, nIDS, args, 2);
}
