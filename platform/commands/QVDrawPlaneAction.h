#pragma once
// CQVDrawPlaneAction: a plane from picked lines and arcs. Clicks pick the
// curves of one boundary; Enter confirms it: first the outer boundary (a
// closed chain), then any number of holes (closed chains inside it, at most
// ten); an Enter with nothing picked makes the plane. Esc cancels.
//
//   step  boundary  prompt   refusals
//   0     outer     42044    42046 (not one closed chain)
//   1     inner     42045    42046, 42048 (outside the outer), an eleventh hole
// Only lines and arcs are picked, each once per plane.

#include "QVAction.h"

#include "fw_coll.h"

class CQVPlane;
class CQVDrwGeneral;

class VORLANE_API CQVDrawPlaneAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawPlaneAction)

public:
    CQVDrawPlaneAction();
    virtual ~CQVDrawPlaneAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    virtual void OnDefault();

public:
    // The objects form one closed chain; the list is left in chain order,
    // unconnected objects after the chain.
    static BOOL CheckList(CTypedPtrList<CObList, CQVDrwGeneral*>* pList);
    // End points of a line or an arc; FALSE for other classes.
    static BOOL GetStartPoint(CQVDrwGeneral* pObj, QVPoint2<double>* pt);
    static BOOL GetEndPoint(CQVDrwGeneral* pObj, QVPoint2<double>* pt);
    // Every end point of the list lies inside (or on) the outer boundary.
    BOOL CheckInnerList(CTypedPtrList<CObList, CQVDrwGeneral*>* pList);

protected:
    int m_nStep;
    CQVPlane* m_pPlane;
    CTypedPtrList<CObList, CQVDrwGeneral*>* m_pPicked;
    int m_nInner;

private:
    BOOL IsUsed(CQVDrwGeneral* pObj) const;
    void DropPicks();
    void Say(UINT nID);
    static int s_nNameCounter;
};
