#pragma once
// CQVDrawLinePairAction: line pairs from two lines or two arcs, one pair
// after another: a click picks the first (42049), a click the other (42050);
// a first of another class gives 42052, a second of another class id or the
// first again 42051. An empty Enter with no first pending, or Esc, ends.

#include "QVAction.h"

class CQVDrwGeneral;

class VORLANE_API CQVDrawLinePairAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawLinePairAction)

public:
    CQVDrawLinePairAction();
    virtual ~CQVDrawLinePairAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

protected:
    virtual void OnDefault();

public:
    // TRUE for class ids 2 (line) and 5 (arc).
    BOOL CheckObject(CQVDrwGeneral* pObj);

protected:
    BOOL m_bHasFirst;
    CQVDrwGeneral* m_pFirst;

private:
    static int s_nNameCounter;
};
