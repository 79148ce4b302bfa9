#pragma once
// CQVDrawElementAction: a finite element from picked nodes, in the order of
// picking (a node picked again leaves the list); Enter makes the element.
// CQVDrawNodeAction: one finite-element node per click.

#include "QVAction.h"

class CQVNode;
class CQVDrwGeneral;
typedef CTypedPtrList<CObList, CQVDrwGeneral*> CQVDrwList;

class VORLANE_API CQVDrawElementAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawElementAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    virtual void AddElement(CQVDrwList* pList);

    static int FilterSeleted(CQVDrwList* pList, CQVDoc* pDoc);
    static void AddToNodesList(CQVNode* pNode);

    // The nodes picked for the element, in the order of picking; emptied
    // when the command starts.
    static CQVDrwList m_listSelected;
    // Numbers the elements of every document of the process: 单元1 ...
    static int s_nCounter;
};

class VORLANE_API CQVDrawNodeAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawNodeAction)

public:
    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

public:
    CQVNode* AddNode(const QVPoint2<double>& pt);

    // Numbers the nodes of every document of the process: 结点1 ...
    static int s_nCounter;
};
