#pragma once
// CQVDrawSimpleTextAction: single-line texts at an insertion point.
//
//   step  asks for          prompt          accepts
//   0     insertion point   42040           point
//   1     height            42041 <%f>      point (its distance), number, Enter (keeps it)
//   2     text              42042           any typed line (string mode); a click
//                                           moves the insertion point
// Every line typed in step 2 makes one text; an empty Enter ends. A height
// that is not > 0 is refused in step 1. The height is remembered for the
// life of the process.

#include "QVAction.h"

class VORLANE_API CQVDrawSimpleTextAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVDrawSimpleTextAction)

public:
    CQVDrawSimpleTextAction();
    virtual ~CQVDrawSimpleTextAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    virtual void OnInput(const CString& str);
    virtual void OnInput(const QVPoint2<double>& pt);

protected:
    virtual void OnDefault();
    virtual void ClearRubber();
    // Every end of the command turns string mode off.
    virtual void Finish();

public:
    static double m_dTextHeight;

protected:
    int m_nStep;
    QVPoint2<double> m_ptInsert;
    QVPoint2<double> m_ptCursor;

private:
    void SetHeight(double height);
    // The typed part of the command window's last line: in step 2 every
    // input is text, whatever it parsed as.
    CString RawInput(const CString& parsed) const;
    static int s_nNameCounter;
};
