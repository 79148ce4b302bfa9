/*
 * Keeps one image list that all the trees share and hands out positions in it on demand.
 * QVMakeTreeImageList creates it, QVClassImageIndex appends a strip when first asked for one and
 * notes the address of the caller's index, and QVReleaseTreeImageList sets the noted indexes back
 * to -1.
 */
#include "QVClassIcons.h"

#include <map>
#include <utility>
#include <vector>

#include "fw_commctrl.h"
#include "fw_gdi.h"

namespace
{
constexpr UINT IDB_TREE_IMAGES = 201;
constexpr COLORREF kWhiteMask = RGB(255, 255, 255);

CImageList* s_pList = NULL;
// Where each strip's images start in the list, and how many it has.
std::map<UINT, std::pair<int, int>>& StripBases()
{
    static std::map<UINT, std::pair<int, int>> bases;
    return bases;
}
// Every class's kept index, cleared with the list so none outlives it.
std::vector<int*>& KeptIndexes()
{
    static std::vector<int*> kept;
    return kept;
}
} // namespace

CImageList* QVGetTreeImageList() { return s_pList; }

CImageList* QVMakeTreeImageList()
{
    if (s_pList == NULL)
    {
        CImageList* pList = new CImageList;
        if (!pList->Create(IDB_TREE_IMAGES, 16, 1, kWhiteMask))
        {
            delete pList;
            return NULL;
        }
        s_pList = pList;
    }
    return s_pList;
}

void QVReleaseTreeImageList()
{
    delete s_pList;
    s_pList = NULL;
    StripBases().clear();
    for (int* p : KeptIndexes())
        *p = -1;
    KeptIndexes().clear();
}

int QVClassImageIndex(int& nImage, int nIcon, UINT nBitmapID)
{
    if (nImage >= 0 || s_pList == NULL || nIcon < 0)
        return nImage >= 0 ? nImage : -1;
    auto& bases = StripBases();
    auto it = bases.find(nBitmapID);
    if (it == bases.end())
    {
        const int before = s_pList->GetImageCount();
        s_pList->AddBitmap(nBitmapID, kWhiteMask);
        // The count before and after gives the strip's size. A strip that adds nothing is not
        // recorded, so the next request tries to load it again.
        const int added = s_pList->GetImageCount() - before;
        if (added <= 0)
            return -1;
        it = bases.emplace(nBitmapID, std::make_pair(before, added)).first;
    }
    if (nIcon >= it->second.second)
        return -1;
    // A strip of 10 images appended after 3 others is kept as (3, 10): icon 4 answers 7, and icon
    // 10 was refused above.
    nImage = it->second.first + nIcon;
    // The address is written to at release, so nImage must live at least as long as the list, as a
    // class static does.
    KeptIndexes().push_back(&nImage);
    return nImage;
}
