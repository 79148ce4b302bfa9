#pragma once
// CQVDrawLineAction: a chain of straight lines, one per click after the
// first point; Enter, the right button or Esc ends the chain, with one undo
// snapshot for the whole of it. The slope module derives its line-shaped
// commands from it and replaces AddLine to create its own objects.

#include "QVAction.h"

class CQVLine;

class VORLANE_API CQVDrawLineAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawLineAction)

public:
    CQVDrawLineAction();
    virtual ~CQVDrawLineAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();
    virtual void ErrorMessage();

public:
    // Creates the line from..to in the document; it is returned also when
    // the document refused it (then marked deleted). A derived command may
    // return its own object, or NULL.
    virtual CQVLine* AddLine(const QVPoint2<double>& from, const QVPoint2<double>& to);

    BOOL m_bHasFirstPoint;

protected:
    // Numbers the lines of every document of the process: 直线1, 直线2 ...
    static int s_nNameCounter;
};
