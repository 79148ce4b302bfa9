#pragma once
// The cutting commands.
//
//   trim    0 "选择剪切边:" picks --Enter--> 1 "选择修剪的对象:" clicks, each
//           trimming the object under it at the edges, until an empty Enter
//   extend  0 "选择边界线:" one pick (or Enter: no boundary) --> 1 "选择延伸的对象:"
//           clicks, each extending the object under it to the boundary,
//           until an empty Enter
//
// A trim is offered to the hook (code 5) with the list of the new pieces; a
// refusal revives the object and drops the pieces. An extension is offered
// (code 6) before it is made. A locked object keeps its geometry: neither
// command touches it.

#include "QVAction.h"

class CQVDrwGeneral;

class VORLANE_API CQVModifyTrimAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyTrimAction)

public:
    CQVModifyTrimAction();
    virtual ~CQVModifyTrimAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();
    virtual void Finish();

public:
    void DoTrim(const QVPoint2<double>& pt);

    int m_nStep;             // 0 cutting edges, 1 objects to trim
    CObList* m_pEdges;       // owned list; the edges belong to the document
    CQVDrwGeneral* m_pObject; // the object being trimmed
};

class VORLANE_API CQVModifyExtendAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVModifyExtendAction)

public:
    CQVModifyExtendAction();
    virtual ~CQVModifyExtendAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();
    virtual void Finish();

public:
    void DoExtend(const QVPoint2<double>& pt);

    int m_nStep;                // 0 boundary, 1 objects to extend
    CQVDrwGeneral* m_pBoundary; // the first selected object
    CQVDrwGeneral* m_pObject;   // the object being extended
};
