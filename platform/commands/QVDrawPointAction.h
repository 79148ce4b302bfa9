#pragma once
// CQVDrawPointAction: one point object per click, until an empty Enter, the
// right button, Esc or another command.

#include "QVAction.h"

class CQVPosition;

class VORLANE_API CQVDrawPointAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawPointAction)

public:
    CQVDrawPointAction();
    virtual ~CQVDrawPointAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();

    CQVPosition* AddPoint(const QVPoint2<double>& pt);

    // Numbers the points of every document of the process: 点1 ...
    static int s_nNameCounter;
};
