#pragma once
// Pan and zoom: transparent commands that change the visible window.
//
// Started while another command waits for input, they run over it and give
// control back when they end; they never nest (a pan or zoom over a pan or
// zoom ends that one). Neither changes the document's content, so neither
// takes an undo snapshot; while one is current the view hides the grid dots
// and leaves grid snap off, without touching the document's grid record.

#include "QVAction.h"
#include "QVDrawSetting.h"

class VORLANE_API CQVPanAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVPanAction)

public:
    CQVPanAction();
    virtual ~CQVPanAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnLButtonUp(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnRButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    // Enter and Esc end the pan; nothing typed reaches the command window.
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    virtual int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    BOOL IsDragging() const { return m_bDragging; }

protected:
    virtual void Finish();
    virtual int PrepareTransparent(CQVAction* pPrev);

    BOOL m_bDragging;
    QVPoint2<double> m_ptAnchor; // the world point grabbed at the press
    HCURSOR m_hCursor;           // the hand, cursor 223
    BOOL m_bSilent;              // started with prompts off (the middle button): Finish turns them on
};

// The right button's menu of pan and realtime zoom (menu 233), with the
// running mode's item checked.
VORLANE_API void QVShowPanZoomMenu(CQVView* pView, const QVPoint2<double>& pt, UINT nCheckedID);

class VORLANE_API CQVZoomAction : public CQVAction
{
    DECLARE_DYNAMIC(CQVZoomAction)

public:
    enum
    {
        MODE_OPTION = 0,   // waiting for an option or a first corner
        MODE_WINDOW = 1,   // window zoom
        MODE_REALTIME = 2, // zoom by dragging
        MODE_SCALE = 3     // waiting for a scale
    };

    CQVZoomAction();
    virtual ~CQVZoomAction();

    virtual int Init(CQVView* pView, CQVAction* pPrev);
    virtual void OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnLButtonUp(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnMouseMove(UINT nFlags, const QVPoint2<double>& pt);
    virtual void OnRButtonDown(UINT nFlags, const QVPoint2<double>& pt);
    virtual int OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    // A number is an absolute factor: the limits, then zoomed by it.
    virtual void OnInput(int n);
    virtual void OnInput(double d);
    // An option word, or a relative factor "<n>x".
    virtual void OnInput(const CString& str);
    virtual void OnInput(const QVPoint2<double>& pt);
    virtual int OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);

    void ZoomWindow(const QVPoint2<double>& p1, const QVPoint2<double>& p2);
    void ZoomAll();
    void ZoomExtent();
    void ZoomSelected();
    void ZoomPrevious();
    // "<n>x" with n finite and above 0.
    BOOL GetScaleFactor(const CString& text, double* pFactor);

    int GetMode() const { return m_nMode; }

protected:
    virtual void ClearRubber();
    virtual void Finish();
    virtual void ErrorMessage();
    virtual int PrepareTransparent(CQVAction* pPrev);

    // The answer to a factor that cannot be used, in this mode.
    void RefuseFactor();
    // Shows the centre of the bounds in the client centre and zooms to fit.
    void ZoomToBounds(const tagQVWINDOWRECT& bounds, double margin);
    void XorRect(const QVPoint2<double>& pt);
    // The corner prompt of window zoom: the second corner once the first is given.
    void PromptCorner();
    // Moves the window so that c comes to the client centre.
    void CentreOn(const QVPoint2<double>& c);

    int m_nMode;
    int m_nStep;           // window: 0 before, 1 after the first corner; realtime: 2 while pressed
    QVPoint2<double> m_pt1; // first corner, or the anchor of a drag
    QVPoint2<double> m_pt2; // opposite corner as last drawn
    HCURSOR m_hCursor;      // cursor 222
};
