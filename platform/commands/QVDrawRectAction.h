#pragma once
// CQVDrawRectAction: an axis-parallel rectangle from two corners, stored as
// a closed polyline; the command finishes by itself after the second corner.
// Ortho and angle snap do not apply to the corners.

#include "QVAction.h"

class CQVPolyLine;

class VORLANE_API CQVDrawRectAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawRectAction)

public:
    CQVDrawRectAction();
    virtual ~CQVDrawRectAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);

protected:
    virtual void ClearRubber();

    // The polyline (x1, y1), (x1, y2), (x2, y2), (x2, y1), closed.
    CQVPolyLine* AddRectangle(const QVPoint2<double>& c1, const QVPoint2<double>& c2);
    void XorRect(const QVPoint2<double>& pt);

    BOOL m_bHasFirstPoint;
    QVPoint2<double> m_ptCorner1;
    QVPoint2<double> m_ptCorner2; // as last drawn

    // Numbers the rectangles of every document of the process: 多边形1 ...
    static int s_nNameCounter;
};
