// Decoders of the window resources compiled by qvrc (menus, toolbars,
// accelerators, icons, cursors).

#include "fw_resource.h"

#include <cstring>
#include <vector>

namespace {

// Bounds-checked little-endian cursor over a resource. A failed read returns a zero or empty
// value, leaves p where it was and clears ok, which no later read sets again, so a caller may do
// several reads and test ok once.
struct Reader {
    const BYTE* p;
    const BYTE* end;
    bool ok = true;
    WORD Word()
    {
        if (end - p < 2) { ok = false; return 0; }
        // Built byte by byte, so p needs no alignment: 34 12 gives 0x1234.
        const WORD w = (WORD)(p[0] | (p[1] << 8));
        p += 2;
        return w;
    }
    DWORD Dword()
    {
        const DWORD lo = Word();
        const DWORD hi = Word();
        return lo | (hi << 16);
    }
    const char* Text()
    {
        // The terminator must lie before end. The returned pointer aims into the resource bytes,
        // not at a copy, so those bytes must outlive the decoded items.
        const BYTE* z = (const BYTE*)std::memchr(p, 0, (size_t)(end - p));
        if (!z) { ok = false; return ""; }
        const char* s = (const char*)p;
        p = z + 1;
        return s;
    }
};

// Frees children before the array that holds them. The texts are left alone because they belong to
// the resource data.
void FreeItems(AFX_MENU_RESOURCE_ITEM* pItems, UINT n)
{
    if (!pItems) return;
    for (UINT i = 0; i < n; i++) FreeItems(pItems[i].pChildren, pItems[i].nChildren);
    delete[] pItems;
}

// One level: items until the one carrying the end marker.
bool DecodeLevel(Reader& r, AFX_MENU_RESOURCE_ITEM*& pOut, UINT& nOut, int depth)
{
    // Cleared first and set again only on success, so a failed level hands its caller nothing to
    // free.
    pOut = nullptr;
    nOut = 0;
    // Bounds the recursion, since the nesting depth comes from the data.
    if (depth > 32) return false;
    std::vector<AFX_MENU_RESOURCE_ITEM> items;
    bool last = false;
    while (!last) {
        if (r.p >= r.end) { r.ok = false; break; }
        const WORD flags = r.Word();
        AFX_MENU_RESOURCE_ITEM item;
        last = (flags & FW_MF_END) != 0;
        item.nFlags = flags & ~FW_MF_END;
        // The flags decide what follows the flag word: with 0x0800 nothing, with 0x0010 a text and
        // then a whole nested level, otherwise an id and a text.
        if (flags & 0x0800) {
            item.pszText = "";
        } else if (flags & 0x0010) {
            item.pszText = r.Text();
            if (r.ok && !DecodeLevel(r, item.pChildren, item.nChildren, depth + 1)) r.ok = false;
        } else {
            item.nID = r.Word();
            item.pszText = r.Text();
        }
        if (!r.ok) {
            FreeItems(item.pChildren, item.nChildren);
            // Finished siblings may already own child arrays, which the vector would not release
            // by itself.
            for (auto& it : items) FreeItems(it.pChildren, it.nChildren);
            return false;
        }
        items.push_back(item);
    }
    if (!r.ok) {
        for (auto& it : items) FreeItems(it.pChildren, it.nChildren);
        return false;
    }
    nOut = (UINT)items.size();
    pOut = new AFX_MENU_RESOURCE_ITEM[nOut];
    // A shallow copy: ownership of the child arrays passes to the new array, so the vector's items
    // must not be freed here.
    for (UINT i = 0; i < nOut; i++) pOut[i] = items[i];
    return true;
}

}  // namespace

CMenuResource::~CMenuResource() { Free(); }

void CMenuResource::Free()
{
    FreeItems(m_pItems, m_nItems);
    m_pItems = nullptr;
    m_nItems = 0;
}

BOOL CMenuResource::Decode(const void* pData, UINT nSize)
{
    Free();
    if (!pData || nSize == 0) return FALSE;
    Reader r{(const BYTE*)pData, (const BYTE*)pData + nSize};
    if (!DecodeLevel(r, m_pItems, m_nItems, 0)) return FALSE;
    return TRUE;
}

CToolBarResource::~CToolBarResource() { delete[] m_pOwnedItems; }

BOOL CToolBarResource::Decode(const void* pData, UINT nSize)
{
    delete[] m_pOwnedItems;
    m_pOwnedItems = nullptr;
    m_res = AFX_TOOLBAR_RESOURCE();
    if (!pData) return FALSE;
    Reader r{(const BYTE*)pData, (const BYTE*)pData + nSize};
    // Layout: four words, n ids, a double word with the image size, then the image. With n = 3 the
    // image starts at byte 8 + 6 + 4 = 18.
    const WORD version = r.Word();
    const WORD w = r.Word();
    const WORD h = r.Word();
    const WORD n = r.Word();
    if (!r.ok || version != 1) return FALSE;
    std::vector<WORD> ids(n);
    for (WORD i = 0; i < n; i++) ids[i] = r.Word();
    const DWORD nImage = r.Dword();
    if (!r.ok || (DWORD)(r.end - r.p) < nImage) return FALSE;
    m_pOwnedItems = new WORD[n ? n : 1];
    for (WORD i = 0; i < n; i++) m_pOwnedItems[i] = ids[i];
    m_res.nWidth = w;
    m_res.nHeight = h;
    m_res.nItems = n;
    m_res.pItems = m_pOwnedItems;
    m_res.nImageBytes = nImage;
    // The image stays in the caller's buffer while the ids are an owned copy, so pData must live
    // as long as m_res.pImage is used.
    m_res.pImage = nImage ? r.p : nullptr;
    return TRUE;
}

BOOL AfxDecodeImageResource(const void* pData, UINT nSize, AFX_IMAGE_RESOURCE_HEADER* pHeader,
                            const BYTE** ppImage, UINT* pnImage)
{
    if (!pData || nSize < sizeof(AFX_IMAGE_RESOURCE_HEADER)) return FALSE;
    AFX_IMAGE_RESOURCE_HEADER h;
    std::memcpy(&h, pData, sizeof h);
    // The size check above keeps this subtraction from wrapping.
    if (h.nImageBytes > nSize - sizeof h) return FALSE;
    if (pHeader) *pHeader = h;
    if (ppImage) *ppImage = (const BYTE*)pData + sizeof h;
    if (pnImage) *pnImage = h.nImageBytes;
    return TRUE;
}

BOOL AfxDecodeAccelResource(const void* pData, UINT nSize, AFX_ACCEL_RESOURCE* pEntries, UINT nMaxEntries,
                            UINT* pnEntries)
{
    if (!pData || nSize % sizeof(AFX_ACCEL_RESOURCE) != 0) return FALSE;
    const UINT n = nSize / (UINT)sizeof(AFX_ACCEL_RESOURCE);
    // Reports the full count even when fewer entries are copied: with 5 stored and nMaxEntries 3,
    // it copies 3 and reports 5. A null pEntries just asks for the count.
    if (pnEntries) *pnEntries = n;
    if (pEntries) std::memcpy(pEntries, pData, sizeof(AFX_ACCEL_RESOURCE) * (n < nMaxEntries ? n : nMaxEntries));
    return TRUE;
}
