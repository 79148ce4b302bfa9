#pragma once
// What the modify commands share: a pick through a temporary select
// command, drawing on the view's client area, XOR ghost copies, and the
// document steps of a new object made from another. Private to the
// commands' sources.

#include <optional>

#include "QVDoc.h"
#include "QVDrawSetting.h"
#include "QVDrawingTree.h"
#include "QVDrwGeneral.h"
#include "QVLinePair.h"
#include "QVPlane.h"
#include "QVSelectAction.h"
#include "QVView.h"
#include "fw_windc.h"

namespace qvmodify
{

// Cursor modes of the view.
inline constexpr int kCursorNone = 0;
inline constexpr int kCursorCross = 1;
inline constexpr int kCursorPickBox = 3;

// A copy of the document's drawing settings naming the view and, when the
// view has a window, a client device context with the background colour;
// bXor draws with R2_XORPEN on a transparent background.
struct ViewDrawing
{
    tagQVDRAWSETTING settings;
    std::optional<CClientDC> dc;

    ViewDrawing(CQVView* pView, CQVDoc* pDoc, bool bXor)
        : settings(pDoc ? pDoc->GetDrawSetting() : tagQVDRAWSETTING())
    {
        settings.pView = pView;
        settings.pDC = nullptr;
        if (pView && pView->GetSafeHwnd())
        {
            dc.emplace(pView);
            dc->SetBkColor(QVFloatToColorref(settings.ColorInfo.fBackground));
            if (bXor)
            {
                dc->SetROP2(R2_XORPEN);
                dc->SetBkMode(TRANSPARENT);
            }
            else
                dc->SetROP2(R2_COPYPEN);
            settings.pDC = &*dc;
        }
    }
};

// One pick of a modify command while it collects objects: a select command
// of its own, bound to the view with no previous command, picks or starts
// the shared box selection with this click.
inline void PickWithSelect(CQVView* pView, UINT nFlags, const QVPoint2<double>& pt, BOOL bAutoBox,
                           QV_FILTER_OBJECTS_PROC pfnFilter)
{
    if (!pView)
        return;
    CQVSelectAction select;
    select.Init(pView, nullptr);
    select.EnableAutoBoxSelect(bAutoBox);
    if (pfnFilter)
        select.SetFilterObjectsProc(pfnFilter);
    pView->ChangeCursor(kCursorPickBox);
    select.OnLButtonDown(nFlags, pt);
}

// Every view of the document rebuilds its screen list.
inline void RebuildScreenLists(CQVDoc* pDoc)
{
    if (pDoc)
        pDoc->UpdateAllViews(nullptr, 1);
}

// A temporary copy for the XOR preview: un-highlighted, its colour combined
// with the background by exclusive-or, so that drawing it with XOR on the
// background shows the object's own colour and a second drawing erases it.
inline CQVDrwGeneral* MakeGhost(const CQVDrwGeneral* pSource, CQVDoc* pDoc)
{
    CQVDrwGeneral* pGhost = pSource->Copy();
    pGhost->Highlight(0, 1);
    const COLORREF background = pDoc ? QVFloatToColorref(pDoc->GetDrawSetting().ColorInfo.fBackground) : 0;
    pGhost->SetColor(pGhost->GetColor() ^ background, TRUE);
    return pGhost;
}

inline void DeleteObjects(CObList*& pList)
{
    if (!pList)
        return;
    while (!pList->IsEmpty())
        delete static_cast<CQVDrwGeneral*>(pList->RemoveHead());
    delete pList;
    pList = nullptr;
}

// Draws every object of the list once with XOR on the view.
inline void XorDraw(CObList* pList, CQVView* pView, CQVDoc* pDoc)
{
    if (!pList || !pView)
        return;
    ViewDrawing draw(pView, pDoc, true);
    if (!draw.settings.pDC)
        return;
    for (POSITION pos = pList->GetHeadPosition(); pos;)
        static_cast<CQVDrwGeneral*>(pList->GetNext(pos))->GDI_Draw(draw.settings);
}

// A copy of pSource entering the document as a modify command makes one:
// the next object id, the end of the draw list, the modified mark. A plane
// or pair copy takes its own lock on its curves before anyone is asked
// about it, so that a refusal's Delete balances it.
inline CQVDrwGeneral* AddCopy(CQVDoc* pDoc, const CQVDrwGeneral* pSource)
{
    CQVDrwGeneral* pCopy = pDoc->AddObject(*pSource);
    if (CQVPlane* pPlane = DYNAMIC_DOWNCAST(CQVPlane, pCopy))
        pPlane->LockObjects(TRUE);
    else if (CQVLinePair* pPair = DYNAMIC_DOWNCAST(CQVLinePair, pCopy))
        pPair->LockObjects(TRUE);
    return pCopy;
}

// An object a modify command made that stays in the document joins the
// document's workspace tree, when it has one.
inline void AddToTree(CQVDoc* pDoc, CQVDrwGeneral* pObj)
{
    if (CQVWorkspaceTree* pTree = pDoc->GetDrawingTree())
        pTree->Add(pObj);
}

} // namespace qvmodify
