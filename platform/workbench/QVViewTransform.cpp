// CQVView: world/device conversions, the viewport, zoom, the zoom-previous
// stack, scrolling, the world sizes of the pixel settings and the status bar.
#include "QVView.h"

#include <algorithm>
#include <cmath>

#include "QVDoc.h"
#include "QVSystemSettings.h"

// ---------------------------------------------------------------- conversions

CRect CQVView::ClientRect() const
{
    // Without a window the rectangle stays empty, so width and bottom read 0. Callers that divide
    // need their own zero test, as GetScaleFactor has.
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(&rc);
    return rc;
}

// Built afresh at each call from the present state. A mapping held in a local goes stale as soon
// as m_WindowRect or the viewport changes, so take it after the change. The loops below take it
// once and reuse it for all their points.
CQVViewMapping CQVView::GetMapping() const
{
    CQVViewMapping m;
    m.window = m_WindowRect;
    m.W = m_iViewportWidth;
    m.H = m_iViewportHeight;
    m.B = ClientRect().bottom;
    return m;
}

QVRect2<double> CQVView::GetVisibleWindow() const
{
    const CRect rc = ClientRect();
    return GetMapping().VisibleWindow(rc.Width(), rc.Height());
}

void CQVView::GL_DPtoLP(double* x, double* y, int n) const { GetMapping().DPtoLP(x, y, n); }

void CQVView::GL_DPtoLP(QVPoint2<double>* points, int n) const
{
    const CQVViewMapping m = GetMapping();
    for (int i = 0; i < n; ++i)
        m.DPtoLP(&points[i].x, &points[i].y, 1);
}

// The two corners are converted as they stand and nothing is reordered, so under a mapping that
// reverses an axis min and max come out swapped.
void CQVView::GL_DPtoLP(QVRect2<double>* rect) const
{
    const CQVViewMapping m = GetMapping();
    m.DPtoLP(&rect->xmin, &rect->ymin, 1);
    m.DPtoLP(&rect->xmax, &rect->ymax, 1);
}

void CQVView::GL_LPtoDP(double* x, double* y, int n) const { GetMapping().LPtoDP(x, y, n); }

void CQVView::GL_LPtoDP(QVPoint2<double>* points, int n) const
{
    const CQVViewMapping m = GetMapping();
    for (int i = 0; i < n; ++i)
        m.LPtoDP(&points[i].x, &points[i].y, 1);
}

void CQVView::GL_LPtoDP(QVRect2<double>* rect) const
{
    const CQVViewMapping m = GetMapping();
    m.LPtoDP(&rect->xmin, &rect->ymin, 1);
    m.LPtoDP(&rect->xmax, &rect->ymax, 1);
}

void CQVView::GL_DPtoLP_SizeX(double* values, int n) const { GetMapping().DPtoLP_SizeX(values, n); }
void CQVView::GL_DPtoLP_SizeY(double* values, int n) const { GetMapping().DPtoLP_SizeY(values, n); }
void CQVView::GL_LPtoDP_SizeX(double* values, int n) const { GetMapping().LPtoDP_SizeX(values, n); }
void CQVView::GL_LPtoDP_SizeY(double* values, int n) const { GetMapping().LPtoDP_SizeY(values, n); }

void CQVView::CPoint2QVPoint(const CPoint& point, QVPoint2<double>* out) const
{
    QVPoint2<double> p(point.x, point.y);
    GL_DPtoLP(&p, 1);
    *out = p;
}

void CQVView::QVPoint2CPoint(const QVPoint2<double>& point, CPoint* out) const
{
    const POINT p = GetMapping().ToPixel(point);
    out->x = p.x;
    out->y = p.y;
}

void CQVView::CRect2QVRect(const CRect& rect, QVRect2<double>* out) const
{
    QVRect2<double> r(rect.left, rect.top, rect.right, rect.bottom);
    GL_DPtoLP(&r);
    *out = r;
}

void CQVView::QVRect2CRect(const QVRect2<double>& rect, CRect* out) const
{
    // Four exact zeros mean "no rectangle" and give the (-1, -1, -1, -1) marker instead of an
    // empty rectangle at the pixel of the world origin. One non-zero edge is enough for a normal
    // conversion.
    if (rect.xmin == 0.0 && rect.ymin == 0.0 && rect.xmax == 0.0 && rect.ymax == 0.0)
    {
        *out = CRect(-1, -1, -1, -1);
        return;
    }
    const CQVViewMapping m = GetMapping();
    const POINT a = m.ToPixel(QVPoint2<double>(rect.xmin, rect.ymin));
    const POINT b = m.ToPixel(QVPoint2<double>(rect.xmax, rect.ymax));
    CRect r(a.x, a.y, b.x, b.y);
    // The converted corners may come in reversed order. For a = (10, 90) and b = (50, 20) this
    // gives left 10, top 20, right 50, bottom 90.
    r.NormalizeRect();
    *out = r;
}

double CQVView::GetScaleFactor() const
{
    // World units per client pixel: a window 200 units wide over 400 pixels gives 0.5. With no
    // client width the result is 0.0, so don't divide by it unchecked.
    const int cx = ClientRect().Width();
    return cx > 0 ? (m_WindowRect.xmax - m_WindowRect.xmin) / cx : 0.0;
}

void CQVView::GetCurrentWindowCoord(tagQVWINDOWRECT* pRect) const { *pRect = m_WindowRect; }

void CQVView::SetCurrentWindowCoord(const tagQVWINDOWRECT& rect)
{
    // An unusable rectangle is dropped silently and the old window stays. The document is not told
    // here, unlike in Zoom and ZoomPrevious.
    if (QVIsUsableWindow(rect))
        m_WindowRect = rect;
}

// ---------------------------------------------------------------- viewport

void CQVView::OnSize(UINT nType, int cx, int cy)
{
    // The image is resized and redrawn whole; the pointer is no longer where
    // it was in the view (tiling, a new window): no crosshair until it moves.
    m_bCursorInView = FALSE;
    CView::OnSize(nType, cx, cy);
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    // A minimised child has no client: W and H keep their values.
    if (!QVViewportSize(pDoc->GetUserDefinedWindowRect(), pDoc->GetCurrentWindowRect(), cx, cy,
                        &m_iViewportWidth, &m_iViewportHeight))
        return;
    BuildScreenList();
    // Pixels per unit changed: pick distance, grip size and aperture follow.
    UpdateUnits();
}

// ---------------------------------------------------------------- zoom

BOOL CQVView::Zoom(double factor)
{
    // The zoom is about the middle of the client, not the mouse position. Its world point must be
    // taken before m_WindowRect changes, since the conversion uses that window. The division is in
    // whole pixels: a client 401 wide has its middle at 200.
    const CRect rc = ClientRect();
    QVPoint2<double> c;
    CPoint2QVPoint(CPoint((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2), &c);
    if (!QVZoomWindow(m_WindowRect, m_dZoomScale, factor, c))
        return FALSE;
    // OnSize takes the current window from the document, not from m_WindowRect. A change not
    // passed on would have the next resize work from the old window.
    if (CQVDoc* pDoc = GetDocument())
        pDoc->SetCurrentWindowRect(m_WindowRect);
    return TRUE;
}

// Saves the present window for ZoomPrevious, so call it before changing the window. Only the top
// entry is compared, and exactly: pushing A, A, B stores A, B, while A, B, A stores all three.
// Without the test a repeated push would cost the user a step back that changes nothing.
void CQVView::PushWindowRect()
{
    const INT_PTR n = m_ZoomPrevStack.GetSize();
    if (n > 0)
    {
        const tagQVWINDOWRECT& top = m_ZoomPrevStack[n - 1];
        if (top.xmin == m_WindowRect.xmin && top.ymin == m_WindowRect.ymin && top.xmax == m_WindowRect.xmax &&
            top.ymax == m_WindowRect.ymax)
            return;
    }
    m_ZoomPrevStack.Add(m_WindowRect);
}

// Takes the newest window off the stack, and the window being left is not saved. On an empty stack
// it returns FALSE and changes nothing. Units, screen list, redraw and scroll bars are left to the
// caller; OnMouseWheel shows that sequence after Zoom.
BOOL CQVView::ZoomPrevious()
{
    const INT_PTR n = m_ZoomPrevStack.GetSize();
    if (n == 0)
        return FALSE;
    m_WindowRect = m_ZoomPrevStack[n - 1];
    m_ZoomPrevStack.RemoveAt(n - 1);
    if (CQVDoc* pDoc = GetDocument())
        pDoc->SetCurrentWindowRect(m_WindowRect);
    return TRUE;
}

BOOL CQVView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
{
    if (zDelta == 0 || !m_bViewReady)
        return CView::OnMouseWheel(nFlags, zDelta, pt);
    // Only the sign of zDelta counts, so 120 and 240 zoom alike. The two factors are not
    // reciprocals: 1.2 * 0.8 is 0.96.
    const double factor = zDelta > 0 ? 1.2 : 0.8;
    // The tip's area is in pixels and no longer fits after the zoom. Tool 1 is registered again
    // with an empty rectangle, which contains no point, until a new area is set.
    if (m_ToolTip.GetSafeHwnd() != NULL)
    {
        m_ToolTip.DelTool(this, 1);
        m_rcTip = CRect(0, 0, 0, 0);
        m_ToolTip.AddTool(this, "", &m_rcTip, 1);
    }
    const int old = ChangeCursor(0);
    Zoom(factor);
    // Units and screen list before the redraw, so the overlay shows the
    // grips of what came into view.
    UpdateUnits();
    BuildScreenList();
    QVUpdateWindow();
    ChangeCursor(old);
    // Also reloads the stored scroll offsets, from which the next scroll step starts.
    SetScrollBar();
    if (CQVDoc* pDoc = GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    return CView::OnMouseWheel(nFlags, zDelta, pt);
}

// ---------------------------------------------------------------- units, status bar

void CQVView::UpdateUnits()
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    const CQVViewMapping m = GetMapping();
    if (!m.CanMapX())
        return;
    tagQVSIZEINFO info = pDoc->GetSizeInfo();
    // The pixel settings become world lengths by the X scale alone: at 0.5 units per pixel, 6
    // pixels give 3.0. The pixel counts themselves stay untouched, so repeated calls add up no
    // rounding. The order here must match the reads from v below.
    double v[4] = {static_cast<double>(info.nPickPixels), static_cast<double>(info.nGripPixels),
                   static_cast<double>(info.nAperturePixels), static_cast<double>(info.nMarkerPixels)};
    m.DPtoLP_SizeX(v, 4);
    info.dPickSize = v[0];
    info.dGripSize = v[1];
    info.dApertureSize = v[2];
    info.dMarkerSize = v[3];
    pDoc->SetSizeInfo(info);
}

void CQVView::ShowXYOnStatusBar(const QVPoint2<double>& point)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    const CString text = QVFormatXY(point, pDoc->GetUnitInfo().nDecimals);
    // The cast gives NULL both for no main window and for one that is not a frame, so one test
    // covers both.
    CFrameWnd* pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (pFrame == NULL)
        return;
    pFrame->SetMessageText(text);
}

// ---------------------------------------------------------------- scrolling

void CQVView::SetScrollBar()
{
    if (!m_gSystemSettings.m_bShowScrollBar)
        return;
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    tagQVSCROLLSTATE h, v;
    QVScrollState(pDoc->GetUserDefinedWindowRect(), GetMapping(), &h, &v);
    // The members take nOffset while the bar is given nPos. The scroll handlers step from the
    // member and clamp only what they show, so a member may lie outside the bar's range.
    m_iHScrollPos = h.nOffset;
    m_iVScrollPos = v.nOffset;
    auto set = [this](int bar, const tagQVSCROLLSTATE& s) {
        SCROLLINFO si = {};
        si.cbSize = 28;
        // SIF_DISABLENOSCROLL greys a bar that has nothing to scroll instead of hiding it, so the
        // client area keeps its size.
        si.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
        si.nMin = 0;
        si.nMax = s.nMax;
        // A negative page must be raised to 0 before the cast: -1 would turn into 4294967295.
        si.nPage = static_cast<UINT>(std::max(0, s.nPage));
        si.nPos = s.nPos;
        SetScrollInfo(bar, &si, TRUE);
    };
    set(SB_HORZ, h);
    set(SB_VERT, v);
}

void CQVView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL)
    {
        CView::OnHScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    // The drag position is read from the bar as nTrackPos, because the nPos of the message carries
    // only 16 bits.
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_HORZ, &si);
    if (!QVScrollStep(m_WindowRect, GetMapping(), FALSE, nSBCode, si.nTrackPos, &m_iHScrollPos))
        return;
    // With nMax 500 an offset of -30 shows the thumb at 0 while the member keeps -30. The inner
    // max keeps the upper bound from falling below the lower one, for which std::clamp is
    // undefined.
    SetScrollPos(SB_HORZ, std::clamp(m_iHScrollPos, 0, std::max(0, si.nMax)), TRUE);
    BuildScreenList();
    QVUpdateWindow();
    if (CQVDoc* pDoc = GetDocument())
        pDoc->SetCurrentWindowRect(m_WindowRect);
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
}

// The counterpart of OnHScroll: TRUE picks the vertical axis and m_iVScrollPos holds the offset.
// Change both handlers together.
void CQVView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (nSBCode == SB_ENDSCROLL)
    {
        CView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    GetScrollInfo(SB_VERT, &si);
    if (!QVScrollStep(m_WindowRect, GetMapping(), TRUE, nSBCode, si.nTrackPos, &m_iVScrollPos))
        return;
    SetScrollPos(SB_VERT, std::clamp(m_iVScrollPos, 0, std::max(0, si.nMax)), TRUE);
    BuildScreenList();
    QVUpdateWindow();
    if (CQVDoc* pDoc = GetDocument())
        pDoc->SetCurrentWindowRect(m_WindowRect);
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
}
