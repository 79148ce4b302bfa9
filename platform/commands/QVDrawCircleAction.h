#pragma once
// CQVDrawCircleAction: one circle by centre and radius, centre and diameter,
// the two ends of a diameter ("2p") or three points ("3p"), with the circle
// the next click would make shown as a rubber figure.
//
//   state                      prompt   accepts
//   0 centre                   42020    point, "3p" -> 5, "2p" -> 3
//   1 radius                   42021    point, number > 0, "diameter" -> 2
//   2 diameter                 42028    point, number > 0
//   3 first end of a diameter  42026    point
//   4 second end               42027    point
//   5 first of three points    42023    point
//   6 second of three points   42024    point
//   7 third of three points    42025    point (not on the line of the first two)
// A radius of 0 or less, typed or pointed, is refused in its state.

#include "QVAction.h"

class CQVCircle;

class VORLANE_API CQVDrawCircleAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawCircleAction)

public:
    typedef int circle_state;

    CQVDrawCircleAction();
    virtual ~CQVDrawCircleAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    virtual void OnInput(const CString& str);

protected:
    virtual void ClearRubber();

public:
    // Creates the circle (the creation sequence, code 11) and finishes.
    void NewCircle(const QVPoint2<double>& center, double radius);
    circle_state GetCircleState() const { return m_circleState; }

protected:
    circle_state m_circleState;
    QVPoint2<double> m_ptCenter;
    QVPoint2<double> m_pt1;
    QVPoint2<double> m_pt2;
    QVPoint2<double> m_ptCursor;

private:
    // The figure a click at pt would give; FALSE when there is none.
    BOOL RubberAt(const QVPoint2<double>& pt, QVPoint2<double>* center, double* radius) const;
    void XorRubber();

    CQVCircle* m_pRubberCircle;
    BOOL m_bRubberCircle; // the rubber circle is on the screen
    static int s_nNameCounter;
};
