#pragma once
// CQVDrawArcAction: one arc by eight methods, the arc the next click would
// make shown as a rubber figure. The slope module derives its slide-arc
// command from it and replaces only _NewArc.
//
//   method  given in order                                   states
//   1       start, second, end point                        0, 1, 2
//   2       start, centre, end point                        0, 1 -> 3, 1
//   3       start, centre, included angle                   ... 1, 4
//   4       start, centre, chord length                     ... 1, 5
//   5       centre, start, end point                        3, 0, 1
//   6       centre, start, included angle                   ... 1, 4
//   7       centre, start, chord length                     ... 1, 5
//   8       centre, radius (point or number), start, end    3, 0, 6, 7
//
//   state  asks for                                prompt
//   0      start point (or radius in method 5)    42029 / 42034
//   1      second point / end point or option     42030 / 42035
//   2      end point of three points              42031
//   3      centre                                 42033
//   4      included angle                         42036
//   5      chord length                           42037
//   6      start angle                            42038
//   7      end angle                              42039
// Option words, tried in this order: "center", "angle", "length", "start".
// Three collinear points and a radius, chord or point that gives a radius of
// 0 or less are refused in their state; a chord longer than the diameter
// ends the command without an arc.

#include "QVAction.h"

class CQVArc;

class VORLANE_API CQVDrawArcAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawArcAction)

public:
    typedef int arc_method;
    typedef int arc_state;

    CQVDrawArcAction();
    virtual ~CQVDrawArcAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    virtual void OnInput(const CString& str);

protected:
    virtual void ClearRubber();

public:
    // Creates, names and registers a new arc without geometry, with the
    // document's current properties; a derived command returns its own arc
    // object (never NULL), whose properties then stay as it set them.
    virtual CQVArc* _NewArc();

    void SetArcMethod(arc_method method) { m_presetMethod = method; }
    arc_method GetArcMethod() const { return m_arcMethod; }
    arc_state GetArcState() const { return m_arcState; }

protected:
    // Gives the arc from _NewArc its geometry, asks the document (code 11)
    // and finishes.
    void NewArc(const QVPoint2<double>& center, double radius, double start, double end);

    arc_method m_arcMethod;
    arc_method m_presetMethod;
    arc_state m_arcState;
    QVPoint2<double> m_ptCenter;
    QVPoint2<double> m_ptStart;
    QVPoint2<double> m_ptSecond;
    QVPoint2<double> m_ptCursor;
    double m_dRadius;
    double m_dStartAngle;

private:
    // The arc a click at pt would give in the current state; FALSE for none.
    BOOL ArcAt(const QVPoint2<double>& pt, QVPoint2<double>* center, double* radius, double* start,
               double* end) const;
    // The radius and start angle of the centre methods; FALSE when the start
    // point lies on the centre.
    BOOL RadiusAndStart(double* radius, double* start) const;
    void EndByChord(double chord);
    void XorRubber();

    CQVArc* m_pRubberArc;
    BOOL m_bRubberArc;
    static int s_nNameCounter;
};
