/*
 * Changes the visible window interactively, by dragging, by corners or by typed factors, while
 * another command waits underneath. Init pushes the present window and puts the view into its
 * pan/zoom state; mouse, key and typed input then move or scale the window; Finish leaves that
 * state, rebuilds the screen list, repaints and ends through the base class. In the zoom command
 * m_nMode says which input is awaited and m_nStep how far a corner pick or drag has got, so
 * handlers test both before acting. Rubber rectangles are drawn with XOR and have to be erased
 * before the window changes.
 */
#include "QVPanZoomAction.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QVCmdView.h"
#include "QVDoc.h"
#include "QVView.h"
#include "QVViewMath.h"
#include "fw_windc.h"

IMPLEMENT_DYNAMIC(CQVPanAction, CQVAction)
IMPLEMENT_DYNAMIC(CQVZoomAction, CQVAction)

namespace
{
constexpr UINT kCursorZoom = 222;
constexpr UINT kCursorHand = 223;
constexpr UINT kMenuPanZoom = 233;
constexpr UINT kIdPan = 42507;
constexpr UINT kIdZoomRealtime = 42503;

// Pan and zoom never run over each other (nor over nothing).
int PanZoomPrepareTransparent(CQVAction* pPrev)
{
    if (!pPrev)
        return FALSE;
    // IsKindOf accepts derived classes too, so a command derived from either one is refused as
    // well.
    if (pPrev->IsKindOf(RUNTIME_CLASS(CQVPanAction)) || pPrev->IsKindOf(RUNTIME_CLASS(CQVZoomAction)))
        return FALSE;
    return TRUE;
}

// Rejects zero, negative, infinite and NaN values. OnMouseMove applies it to the window height as
// well as to the factor computed from it.
BOOL UsableFactor(double f)
{
    return std::isfinite(f) && f > 0.0;
}
} // namespace

void QVShowPanZoomMenu(CQVView* pView, const QVPoint2<double>& pt, UINT nCheckedID)
{
    if (!pView)
        return;
    CMenu menu;
    if (!menu.LoadMenu(kMenuPanZoom))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    pPopup->CheckMenuItem(nCheckedID, MF_BYCOMMAND | MF_CHECKED);
    // The click arrives in world coordinates but TrackPopupMenu wants screen pixels, so it goes
    // from world to client and from client to screen.
    QVPoint2<double> dp = pt;
    pView->GL_LPtoDP(&dp, 1);
    POINT p = {QVSaturateInt(dp.x), QVSaturateInt(dp.y)};
    pView->ClientToScreen(&p);
    // The owner window receives the WM_COMMAND of the chosen item, so the choice goes to the
    // top-level window, or to the view when it has no such parent.
    CWnd* pOwner = pView->GetTopLevelParent();
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, pOwner ? pOwner : pView);
}

// ---------------------------------------------------------------- CQVPanAction

CQVPanAction::CQVPanAction() : m_bDragging(0), m_ptAnchor(0.0, 0.0), m_hCursor(nullptr), m_bSilent(0)
{
    SetTransparent(1);
}

CQVPanAction::~CQVPanAction() {}

int CQVPanAction::PrepareTransparent(CQVAction* pPrev)
{
    return PanZoomPrepareTransparent(pPrev);
}

int CQVPanAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    m_bSilent = !m_bPromptFlag;
    Prompt(41201, 10);
    Prompt(42010, 10);
    EnableUndo(0);
    SetInputState(INPUT_NONE);
    m_bDragging = 0;
    if (m_pView)
    {
        // Pushed once, before any movement, so that stepping back returns to the window as it was
        // before the whole pan and not to some point within a drag.
        m_pView->PushWindowRect();
        // Dots hidden and grid snap off while panning, through the view:
        // the document's grid record is never touched.
        m_pView->SetPanZoomActive(TRUE);
        m_pView->ChangeCursor(0);
        m_pView->QVUpdateWindow();
    }
    return 1;
}

void CQVPanAction::Finish()
{
    // Enter or Esc can end the pan with the button still down, so the capture is given up here and
    // not left to OnLButtonUp.
    if (m_bDragging)
    {
        m_bDragging = 0;
        ReleaseCapture();
    }
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
    if (m_pView)
    {
        m_pView->SetPanZoomActive(FALSE);
        m_pView->BuildScreenList();
        m_pView->QVUpdateWindow();
    }
    CQVAction::Finish();
    // Prompts come back on only after the base Finish, so that anything it prompts stays muted for
    // a silent pan.
    if (m_bSilent)
    {
        m_bSilent = 0;
        SetPromptFlag(1);
    }
}

void CQVPanAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    m_bDragging = 1;
    m_ptAnchor = pt;
    if (m_pView)
        m_pView->SetCapture();
    CQVAction::OnLButtonDown(nFlags, pt);
}

void CQVPanAction::OnLButtonUp(UINT, const QVPoint2<double>&)
{
    if (m_bDragging)
        ReleaseCapture();
    m_bDragging = 0;
}

void CQVPanAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    if (!m_bDragging || !m_pView)
        return;
    // The point is measured in the window as it is now, so moving the
    // window by the difference keeps the grabbed point under the cursor.
    const double dx = pt.x - m_ptAnchor.x;
    const double dy = pt.y - m_ptAnchor.y;
    // A NaN or infinite difference would spoil the window edges and every conversion after them,
    // so the event is dropped.
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    tagQVWINDOWRECT w;
    m_pView->GetCurrentWindowCoord(&w);
    // With the anchor at x = 10 and the pointer at 13, dx is 3 and a window from 0 to 100 becomes
    // -3 to 97. World 10 now lies where 13 was, so m_ptAnchor stays valid for the next event and
    // is not updated.
    w.xmin -= dx;
    w.xmax -= dx;
    w.ymin -= dy;
    w.ymax -= dy;
    m_pView->SetCurrentWindowCoord(w);
    if (m_pDoc)
        m_pDoc->SetCurrentWindowRect(w);
    m_pView->SetScrollBar();
    // Shown once the burst of motion events is handled: the picture
    // follows the pointer without a redraw per event.
    m_pView->RedrawLater();
}

void CQVPanAction::OnRButtonDown(UINT, const QVPoint2<double>& pt)
{
    QVShowPanZoomMenu(m_pView, pt, kIdPan);
}

int CQVPanAction::OnChar(UINT nChar, UINT, UINT)
{
    if (nChar == 13 || nChar == 27)
        Finish();
    return 0;
}

int CQVPanAction::OnSetCursor(CWnd*, UINT, UINT)
{
    // Loaded on first use and kept; after a failed load the member is still null, so the next call
    // tries again.
    if (!m_hCursor)
        m_hCursor = AfxLoadCursor(kCursorHand);
    if (m_hCursor)
        ::SetCursor(m_hCursor);
    return 1;
}

// ---------------------------------------------------------------- CQVZoomAction

CQVZoomAction::CQVZoomAction()
    : m_nMode(MODE_OPTION), m_nStep(0), m_pt1(0.0, 0.0), m_pt2(0.0, 0.0), m_hCursor(nullptr)
{
    SetTransparent(1);
}

CQVZoomAction::~CQVZoomAction() {}

int CQVZoomAction::PrepareTransparent(CQVAction* pPrev)
{
    return PanZoomPrepareTransparent(pPrev);
}

int CQVZoomAction::Init(CQVView* pView, CQVAction* pPrev)
{
    CQVAction::Init(pView, pPrev);
    Prompt(41202, 10);
    Prompt(42011, 10);
    EnableUndo(0);
    // Finish resets the step but not the mode, so a new run on the same object relies on this
    // reset.
    m_nMode = MODE_OPTION;
    m_nStep = 0;
    if (m_pView)
    {
        m_pView->PushWindowRect();
        m_pView->SetPanZoomActive(TRUE);
        m_pView->ChangeCursor(1);
        m_pView->QVUpdateWindow();
    }
    return 1;
}

void CQVZoomAction::Finish()
{
    // Step 2 is set only by a realtime drag, which holds the capture; the other modes have nothing
    // to release.
    if (m_nStep == 2)
        ReleaseCapture();
    m_nStep = 0;
    if (m_pDoc)
        m_pDoc->SetModifiedFlag();
    if (m_pView)
    {
        m_pView->SetPanZoomActive(FALSE);
        // Sizes and the screen list first, so the redraw shows grips of
        // objects that came into view.
        m_pView->UpdateUnits();
        m_pView->BuildScreenList();
        m_pView->QVUpdateWindow();
        m_pView->SetScrollBar();
    }
    CQVAction::Finish();
}

// Does nothing: this command words its own refusals, in RefuseFactor and at the corner prompts.
void CQVZoomAction::ErrorMessage() {}

void CQVZoomAction::PromptCorner()
{
    Prompt(m_nStep == 1 ? 42006 : 42004, 10);
}

// Inverts the outline from m_pt1 to pt with a white XOR pen. A second call with the same point
// restores the pixels, provided the window has not changed in between, because the corners are
// converted anew each time.
void CQVZoomAction::XorRect(const QVPoint2<double>& pt)
{
    if (!m_pView || !m_pView->GetSafeHwnd())
        return;
    QVPoint2<double> pts[2] = {m_pt1, pt};
    m_pView->GL_LPtoDP(pts, 2);
    CClientDC dc(m_pView);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    dc.Rectangle(QVSaturateInt(pts[0].x), QVSaturateInt(pts[0].y), QVSaturateInt(pts[1].x),
                 QVSaturateInt(pts[1].y));
    // The old objects must be back in the DC before the function returns: pen is declared after dc
    // and so destroyed first, and a GDI pen must not be deleted while selected.
    dc.SetROP2(oldRop);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

// Erases by drawing again at m_pt2, so it is right only while a rectangle is on the screen.
// ZoomWindow tests m_bClearFlag for that reason.
void CQVZoomAction::ClearRubber()
{
    XorRect(m_pt2);
    CQVAction::ClearRubber();
}

void CQVZoomAction::OnLButtonDown(UINT nFlags, const QVPoint2<double>& pt)
{
    // A click while an option is awaited counts as the first corner, so window zoom needs no
    // keyword.
    if (m_nMode == MODE_OPTION || (m_nMode == MODE_WINDOW && m_nStep == 0))
    {
        m_pt1 = m_pt2 = pt;
        m_nMode = MODE_WINDOW;
        m_nStep = 1;
        if (m_pView)
            m_pView->ChangeCursor(0);
        Prompt(42006, 10);
        CQVAction::OnLButtonDown(nFlags, pt);
        return;
    }
    if (m_nMode == MODE_WINDOW)
    {
        CQVAction::OnLButtonDown(nFlags, pt);
        ZoomWindow(m_pt1, pt);
        Finish();
        return;
    }
    // In scale mode a click matches none of these branches and is ignored.
    if (m_nMode == MODE_REALTIME)
    {
        m_pt1 = pt;
        m_nStep = 2;
        if (m_pView)
            m_pView->SetCapture();
        CQVAction::OnLButtonDown(nFlags, pt);
    }
}

void CQVZoomAction::OnLButtonUp(UINT, const QVPoint2<double>&)
{
    if (m_nMode == MODE_REALTIME && m_nStep == 2)
    {
        m_nStep = 0;
        ReleaseCapture();
    }
}

void CQVZoomAction::OnMouseMove(UINT, const QVPoint2<double>& pt)
{
    if (!m_pView)
        return;
    if (m_nMode == MODE_WINDOW && m_nStep == 1)
    {
        // The first move after the first corner finds nothing to erase; later ones remove the
        // rectangle at m_pt2 before drawing the new one.
        if (m_bClearFlag)
            XorRect(m_pt2);
        XorRect(pt);
        SetClearFlag(1);
        m_pt2 = pt;
        return;
    }
    if (m_nMode == MODE_REALTIME && m_nStep == 2)
    {
        const QVRect2<double> v = m_pView->GetVisibleWindow();
        const double h = v.ymax - v.ymin;
        // In a window 100 high, a pointer 25 above the anchor gives 1.25 and one 25 below gives
        // 0.75. A full height below gives 0, which is refused.
        const double factor = 1.0 + (pt.y - m_pt1.y) / h;
        // A flick past the client height, or a client of no height, gives
        // no usable factor: that step is skipped.
        if (UsableFactor(h) && UsableFactor(factor))
        {
            m_pView->Zoom(factor);
            m_pView->SetScrollBar();
            m_pView->RedrawLater();
        }
        // The anchor follows even when the step was skipped, so one refused event does not weigh
        // on those after it.
        m_pt1 = pt;
    }
}

void CQVZoomAction::OnRButtonDown(UINT, const QVPoint2<double>& pt)
{
    if (m_nMode == MODE_REALTIME && m_nStep != 2)
        QVShowPanZoomMenu(m_pView, pt, kIdZoomRealtime);
}

int CQVZoomAction::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == 27)
    {
        Prompt(42003, ' ');
        Finish();
        return 0;
    }
    if (nChar == 13)
    {
        CQVCmdView* pCmd = GetCommandView();
        // With text in the command window, Enter returns 1 and leaves the mode alone. Only an
        // empty Enter acts here: it turns option mode into realtime, asks again for a corner in
        // window mode, and ends realtime and scale.
        if (pCmd && !pCmd->GetLastInputString().IsEmpty())
            return 1;
        switch (m_nMode)
        {
        case MODE_OPTION:
            m_nMode = MODE_REALTIME;
            m_nStep = 0;
            Prompt(42010, 10);
            if (m_pView)
                m_pView->ChangeCursor(0);
            // Called directly so that the realtime cursor shows at once, without waiting for the
            // mouse to move; m_nMode must already be set.
            OnSetCursor(m_pView, 1, 0);
            break;
        case MODE_WINDOW:
            Prompt(42007, 10);
            PromptCorner();
            break;
        default:
            Finish();
            break;
        }
        return 0;
    }
    if (m_nMode == MODE_REALTIME)
        return 0;
    return CQVAction::OnChar(nChar, nRepCnt, nFlags);
}

// Gives a message and then repeats the prompt that opened the current state, 42012 for a scale and
// 42011 for an option. The mode is kept, so another value can be typed.
void CQVZoomAction::RefuseFactor()
{
    if (m_nMode == MODE_SCALE)
    {
        Prompt(42009, 10);
        Prompt(42012, 10);
    }
    else
    {
        Prompt(42013, 10);
        Prompt(42011, 10);
    }
}

void CQVZoomAction::OnInput(int n)
{
    // The cast selects the double overload; without it the call would resolve to this method and
    // recurse without end.
    OnInput((double)n);
}

void CQVZoomAction::OnInput(double d)
{
    if (m_nMode == MODE_WINDOW)
    {
        Prompt(42007, 10);
        PromptCorner();
        return;
    }
    if (m_nMode != MODE_OPTION && m_nMode != MODE_SCALE)
        return;
    // Tested before ZoomAll, so that a refused number leaves the window untouched.
    if (!UsableFactor(d))
    {
        RefuseFactor();
        return;
    }
    // An absolute factor: from the limits.
    ZoomAll();
    // Typing 2 shows the limits at twice their scale however the view stood before, while "2x"
    // multiplies the present scale. If ZoomAll found no usable limits, this also works from the
    // present window.
    if (m_pView)
        m_pView->Zoom(d);
    Finish();
}

void CQVZoomAction::OnInput(const CString& str)
{
    if (m_nMode == MODE_WINDOW)
    {
        Prompt(42007, 10);
        PromptCorner();
        return;
    }
    if (m_nMode == MODE_OPTION)
    {
        if (KeywordCompare(str, "all"))
        {
            ZoomAll();
            Finish();
            return;
        }
        if (KeywordCompare(str, "extent"))
        {
            ZoomExtent();
            Finish();
            return;
        }
        if (KeywordCompare(str, "previous"))
        {
            ZoomPrevious();
            Finish();
            return;
        }
        if (KeywordCompare(str, "scale"))
        {
            m_nMode = MODE_SCALE;
            Prompt(42012, 10);
            return;
        }
        if (KeywordCompare(str, "window"))
        {
            Prompt(42004, 10);
            m_nMode = MODE_WINDOW;
            m_nStep = 0;
            return;
        }
        if (KeywordCompare(str, "selected"))
        {
            ZoomSelected();
            Finish();
            return;
        }
    }
    // Text that is no option word falls through to be read as a relative factor. Option words
    // count only in option mode, so "all" typed after "scale" is refused as a factor.
    if (m_nMode != MODE_OPTION && m_nMode != MODE_SCALE)
        return;
    double f = 0.0;
    if (GetScaleFactor(str, &f))
    {
        if (m_pView)
            m_pView->Zoom(f);
        Finish();
        return;
    }
    RefuseFactor();
}

// Plays a typed point through the mouse handlers. For a first corner the move does nothing, since
// m_nStep is still 0; for a second one it draws the rectangle, which the click then takes.
void CQVZoomAction::OnInput(const QVPoint2<double>& pt)
{
    if (m_nMode == MODE_OPTION)
        m_nMode = MODE_WINDOW;
    if (m_nMode != MODE_WINDOW)
        return;
    SetInputState(INPUT_POINT);
    OnMouseMove(QVMK_TYPED, pt);
    OnLButtonDown(QVMK_TYPED, pt);
}

int CQVZoomAction::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_nMode != MODE_REALTIME)
        return CQVAction::OnSetCursor(pWnd, nHitTest, message);
    if (!m_hCursor)
        m_hCursor = AfxLoadCursor(kCursorZoom);
    if (m_hCursor)
        ::SetCursor(m_hCursor);
    return 1;
}

// Needs a lower-case x as the last character: "0.5x" gives 0.5, a plain "2" gives FALSE. The
// factor is written only on success, and pFactor may be null.
BOOL CQVZoomAction::GetScaleFactor(const CString& text, double* pFactor)
{
    const int n = text.GetLength();
    if (n == 0 || text[n - 1] != 'x')
        return FALSE;
    const CString number = text.Left(n - 1);
    float f = 0.0f;
    if (std::sscanf(number.GetString(), "%f", &f) != 1)
        return FALSE;
    // "0x", "-2x", "nanx" and "infx" read as numbers but zoom nowhere.
    if (!UsableFactor(f))
        return FALSE;
    if (pFactor)
        *pFactor = f;
    return TRUE;
}

// The offset is measured on the visible window but added to both edges of the current one, so its
// size is kept: with the visible centre at x = 50 and c.x = 80, both x edges move by 30. m_pView
// must not be null.
void CQVZoomAction::CentreOn(const QVPoint2<double>& c)
{
    const QVRect2<double> v = m_pView->GetVisibleWindow();
    const double dx = c.x - (v.xmin + v.xmax) / 2.0;
    const double dy = c.y - (v.ymin + v.ymax) / 2.0;
    tagQVWINDOWRECT w;
    m_pView->GetCurrentWindowCoord(&w);
    w.xmin += dx;
    w.xmax += dx;
    w.ymin += dy;
    w.ymax += dy;
    m_pView->SetCurrentWindowCoord(w);
    if (m_pDoc)
        m_pDoc->SetCurrentWindowRect(w);
}

void CQVZoomAction::ZoomWindow(const QVPoint2<double>& p1, const QVPoint2<double>& p2)
{
    // Erased while the old window is still in force; after a change the XOR drawing would land on
    // other pixels.
    if (m_bClearFlag)
        ClearRubber();
    if (!m_pView)
        return;
    const double bw = std::fabs(p2.x - p1.x);
    const double bh = std::fabs(p2.y - p1.y);
    // A box flat in one direction still passes. The negated form also stops two NaN sides.
    if (!(bw > g_zero || bh > g_zero))
    {
        Prompt(42007, ' ');
        return;
    }
    const QVRect2<double> v = m_pView->GetVisibleWindow();
    const double w = v.xmax - v.xmin;
    const double h = v.ymax - v.ymin;
    CentreOn(QVPoint2<double>((p1.x + p2.x) / 2.0, (p1.y + p2.y) / 2.0));
    // A box of 50 by 20 in a window of 200 by 100 gives 4 and 5; the smaller keeps the whole box
    // in view. A side of zero gives an infinite ratio, so the other side decides.
    m_pView->Zoom(std::min(w / bw, h / bh));
}

void CQVZoomAction::ZoomAll()
{
    if (!m_pView || !m_pDoc)
        return;
    const tagQVWINDOWRECT limits = m_pDoc->GetUserDefinedWindowRect();
    // Degenerate limits would make every conversion divide by zero.
    if (!(limits.xmax - limits.xmin > g_zero) || !(limits.ymax - limits.ymin > g_zero))
        return;
    m_pView->SetCurrentWindowCoord(limits);
    m_pDoc->SetCurrentWindowRect(limits);
}

void CQVZoomAction::ZoomToBounds(const tagQVWINDOWRECT& bounds, double margin)
{
    const double bw = bounds.xmax - bounds.xmin;
    const double bh = bounds.ymax - bounds.ymin;
    if (bw == 0.0 || bh == 0.0 || !std::isfinite(bw) || !std::isfinite(bh))
        return;
    const QVRect2<double> v = m_pView->GetVisibleWindow();
    const double w = v.xmax - v.xmin;
    const double h = v.ymax - v.ymin;
    CentreOn(QVPoint2<double>((bounds.xmin + bounds.xmax) / 2.0, (bounds.ymin + bounds.ymax) / 2.0));
    // Bounds of 100 by 50 in a window of 200 by 200 give 2 and 4; with a margin of 0.9 the factor
    // is 1.8, and the bounds span 90 percent of the width.
    m_pView->Zoom(margin * std::min(w / std::fabs(bw), h / std::fabs(bh)));
}

void CQVZoomAction::ZoomExtent()
{
    if (!m_pView || !m_pDoc)
        return;
    tagQVWINDOWRECT bounds;
    if (m_pDoc->GetDrawingBoundsRect(&bounds, nullptr))
        ZoomToBounds(bounds, 0.9);
}

void CQVZoomAction::ZoomSelected()
{
    if (!m_pView || !m_pDoc)
        return;
    CQVDrwList* pList = m_pDoc->GetSelected();
    if (!pList)
        return;
    tagQVWINDOWRECT bounds;
    if (!pList->IsEmpty() && m_pDoc->GetDrawingBoundsRect(&bounds, pList))
        ZoomToBounds(bounds, 0.9);
    // The list is this method's to delete, so each path after the null test must come through
    // here.
    pList->RemoveAll();
    delete pList;
}

void CQVZoomAction::ZoomPrevious()
{
    if (!m_pView)
        return;
    m_pView->ZoomPrevious(); // the window Init pushed
    // The first step back only reaches the window this command started from; this one goes to the
    // window before it, and a zero result means there was none.
    if (!m_pView->ZoomPrevious())
        Prompt(42014, 10);
}
