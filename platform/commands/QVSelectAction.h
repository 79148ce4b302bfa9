#pragma once
// Selection: an object is selected when it is highlighted.
//
// CQVSelectAction picks the topmost object under a click; it is the view's
// default command, and the modify commands run a temporary one on their own
// stack for each pick. A click on empty space, or with Shift, starts the one
// shared CQVBoxSelectAction, which selects what a dragged rectangle holds:
// dragged to the right only what lies inside (window), to the left also what
// crosses it (crossing).

#include "QVAction.h"
#include "QVDrwGeneral.h"

class CQVDoc;

// Receives the objects about to be selected: for a single pick 0 rejects
// it; for a box it may remove objects from the list.
typedef int (*QV_FILTER_OBJECTS_PROC)(CTypedPtrList<CObList, CQVDrwGeneral*>* pList, CQVDoc* pDoc);

class VORLANE_API CQVSelectAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVSelectAction)

public:
    CQVSelectAction();
    virtual ~CQVSelectAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    // Esc typed by the user deselects everything; the cancelling Esc of a
    // starting command changes nothing.
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    void EnableAutoBoxSelect(int bEnable) { m_bAutoBoxSelect = bEnable; }
    void SetFilterObjectsProc(QV_FILTER_OBJECTS_PROC pfn) { m_pfnFilter = pfn; }

protected:
    void StartBoxSelect(UINT nFlags, const QVPoint2<double>& pt);

    BOOL m_bAutoBoxSelect;
    QV_FILTER_OBJECTS_PROC m_pfnFilter;
};

class VORLANE_API CQVBoxSelectAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVBoxSelectAction)

public:
    CQVBoxSelectAction();
    virtual ~CQVBoxSelectAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    // The first click gives the first corner, the second selects and finishes.
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);

    void SetFilterObjectsProc(QV_FILTER_OBJECTS_PROC pfn) { m_pfnFilter = pfn; }

    // The one instance every select command of the process shares.
    static CQVBoxSelectAction& Shared();

protected:
    virtual void ClearRubber();
    virtual void Finish();

    // XORs the rectangle from the first corner to pt: solid towards the
    // right (window), dotted towards the left (crossing).
    void XorBox(const QVPoint2<double>& pt);

    BOOL m_bHasFirstCorner;
    QVPoint2<double> m_ptFirstCorner;
    QVPoint2<double> m_ptLastCorner;
    QV_FILTER_OBJECTS_PROC m_pfnFilter;
};
