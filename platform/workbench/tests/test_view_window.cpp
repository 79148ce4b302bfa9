// The drawing view on a window: viewport and conversions through the view,
// zoom and the wheel, scrolling, units after a resize, per-view snap state,
// input without a command window and the command-file message.
#include "test_view_fixture.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "QVLine.h"
#include "QVPosition.h"
#include "QVSystemSettings.h"

using namespace viewtest;

namespace
{
tagQVWINDOWRECT Window(double x0, double y0, double x1, double y1)
{
    tagQVWINDOWRECT w;
    w.xmin = x0, w.ymin = y0, w.xmax = x1, w.ymax = y1;
    return w;
}
} // namespace

// ---------------------------------------------------------------- life cycle

// The initial update names the view in the document's record, takes the
// document's window and gives the header's point size to the point class.
TEST(ViewLifeCycle, InitialUpdateTakesTheDocumentsSettings)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    scene.Doc()->SetCurrentWindowRect(Window(10, 20, 30, 40));
    tagQVDRAWSETTING ds = scene.Doc()->GetDrawSetting();
    ds.dPointSize = 9.0;
    scene.Doc()->SetDrawSetting(ds);
    CTestView* view = scene.AddView();
    EXPECT_EQ(scene.Doc()->GetDrawSetting().pView, view);
    tagQVWINDOWRECT w;
    view->GetCurrentWindowCoord(&w);
    EXPECT_DOUBLE_EQ(w.xmin, 10.0);
    EXPECT_DOUBLE_EQ(w.ymax, 40.0);
    EXPECT_DOUBLE_EQ(CQVPosition::GetSize(), 9.0);
    EXPECT_EQ(view->m_pCurAction, view->m_pDefaultAction);
    EXPECT_NE(view->m_pDefaultAction, nullptr);
}

// ---------------------------------------------------------------- transforms and zoom

TEST(ViewTransforms, ViewportFromTheRealClientSize)
{
    ViewScene scene(800, 600);
    SetWindows(scene.Doc(), 0, 0, 420, 297);
    CTestView* view = scene.AddView(FALSE);
    // 848 = 420 × 600 / 297 truncated; the size arrives before the initial update
    EXPECT_EQ(view->GetViewportWidth(), 848);
    EXPECT_EQ(view->GetViewportHeight(), 600);
    // degenerate limits and window: 420 : 270
    SetWindows(scene.Doc(), 5, 5, 5, 5);
    view->OnSize(SIZE_RESTORED, 800, 600);
    EXPECT_EQ(view->GetViewportWidth(), 933);
    EXPECT_EQ(view->GetViewportHeight(), 600);
}

// A minimised child keeps its viewport, and the conversions and the units
// stay as they were instead of going infinite.
TEST(ViewTransforms, EmptyClientKeepsEverything)
{
    ViewScene scene(800, 600);
    SetWindows(scene.Doc(), 0, 0, 420, 297);
    CTestView* view = scene.AddView();
    const tagQVSIZEINFO before = scene.Doc()->GetSizeInfo();
    view->OnSize(SIZE_MINIMIZED, 0, 0);
    EXPECT_EQ(view->GetViewportWidth(), 848);
    EXPECT_EQ(view->GetViewportHeight(), 600);
    view->UpdateUnits();
    EXPECT_DOUBLE_EQ(scene.Doc()->GetSizeInfo().dApertureSize, before.dApertureSize);
    EXPECT_TRUE(std::isfinite(before.dApertureSize));
}

// Pixels per unit change with the client: the world sizes follow at once.
TEST(ViewTransforms, UnitsFollowAResize)
{
    ViewScene scene(800, 600);
    SetWindows(scene.Doc(), 0, 0, 420, 297);
    CTestView* view = scene.AddView();
    // aperture 12 px; W = 848 on a 420 wide window
    EXPECT_NEAR(scene.Doc()->GetSizeInfo().dApertureSize, 12.0 * 420 / 848, 1e-12);
    view->OnSize(SIZE_RESTORED, 400, 300);
    // W = max(400, 420 × 300 / 297) = 424
    EXPECT_EQ(view->GetViewportWidth(), 424);
    EXPECT_NEAR(scene.Doc()->GetSizeInfo().dApertureSize, 12.0 * 420 / 424, 1e-12);
    EXPECT_NEAR(scene.Doc()->GetSizeInfo().dPickSize, 3.0 * 420 / 424, 1e-12);
}

TEST(ViewTransforms, ConversionsThroughTheView)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CTestView* view = scene.AddView();
    QVPoint2<double> p(25.5, 75.25);
    view->GL_LPtoDP(&p, 1);
    EXPECT_DOUBLE_EQ(p.x, 102.0);
    EXPECT_DOUBLE_EQ(p.y, 99.0);
    view->GL_DPtoLP(&p, 1);
    EXPECT_DOUBLE_EQ(p.x, 25.5);
    EXPECT_DOUBLE_EQ(p.y, 75.25);
    CRect r;
    view->QVRect2CRect(QVRect2<double>(0, 0, 0, 0), &r);
    EXPECT_EQ(r, CRect(-1, -1, -1, -1));
    view->QVRect2CRect(QVRect2<double>(10, 10, 20, 30), &r);
    EXPECT_EQ(r, CRect(40, 280, 80, 360));
    // what the objects ask through the drawing settings is the view's answer
    const tagQVDRAWSETTING& ds = scene.Doc()->GetDrawSetting();
    ASSERT_EQ(ds.pView, view);
    double x = 0, y = 0;
    QVWorldToDevice(ds, QVPoint2<double>(25.5, 75.25), &x, &y);
    EXPECT_DOUBLE_EQ(x, 102.0);
    EXPECT_DOUBLE_EQ(y, 99.0);
    QVRect2<double> visible;
    QVGetViewWindow(ds, &visible);
    EXPECT_DOUBLE_EQ(visible.xmax, 100.0);
    EXPECT_DOUBLE_EQ(visible.ymax, 100.0);
    double lengths[2] = {2.5, 10.0};
    QVWorldToDeviceSizeX(ds, lengths, 2);
    EXPECT_DOUBLE_EQ(lengths[0], 10.0);
    EXPECT_DOUBLE_EQ(lengths[1], 40.0);
    QVWorldToDeviceSizeY(ds, lengths, 1);
    EXPECT_DOUBLE_EQ(lengths[0], 40.0);
    // corner by corner, not re-ordered
    QVRect2<double> rect(40, 280, 80, 360);
    QVDeviceToWorld(ds, &rect);
    EXPECT_DOUBLE_EQ(rect.xmin, 10.0);
    EXPECT_DOUBLE_EQ(rect.ymin, 30.0);
    EXPECT_DOUBLE_EQ(rect.xmax, 20.0);
    EXPECT_DOUBLE_EQ(rect.ymax, 10.0);
}

TEST(ViewZoom, ZoomAboutTheClientCentreAndBadFactors)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CTestView* view = scene.AddView();
    ASSERT_TRUE(view->Zoom(2.0));
    tagQVWINDOWRECT w;
    view->GetCurrentWindowCoord(&w);
    EXPECT_DOUBLE_EQ(w.xmin, 25.0);
    EXPECT_DOUBLE_EQ(w.ymin, 25.0);
    EXPECT_DOUBLE_EQ(w.xmax, 75.0);
    EXPECT_DOUBLE_EQ(w.ymax, 75.0);
    EXPECT_DOUBLE_EQ(scene.Doc()->GetCurrentWindowRect().xmin, 25.0);
    for (double f : {0.0, -1.0, std::nan(""), double(INFINITY), 1e30})
    {
        EXPECT_FALSE(view->Zoom(f)) << f;
        tagQVWINDOWRECT now;
        view->GetCurrentWindowCoord(&now);
        EXPECT_DOUBLE_EQ(now.xmin, 25.0) << f;
        EXPECT_DOUBLE_EQ(now.xmax, 75.0) << f;
        EXPECT_DOUBLE_EQ(view->GetZoomingScaleFactor(), 2.0) << f;
    }
    view->SetCurrentWindowCoord(Window(0, 0, std::nan(""), 10));
    view->GetCurrentWindowCoord(&w);
    EXPECT_DOUBLE_EQ(w.xmax, 75.0);
}

// The wheel zooms about the centre, marks the document modified, pushes
// nothing on the zoom-previous stack; a zero delta does nothing.
TEST(ViewZoom, Wheel)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    CTestView* view = scene.AddView();
    scene.Doc()->SetModifiedFlag(FALSE);
    view->OnMouseWheel(0, 0, CPoint(10, 10));
    tagQVWINDOWRECT w;
    view->GetCurrentWindowCoord(&w);
    EXPECT_DOUBLE_EQ(w.xmax, 100.0);
    EXPECT_FALSE(scene.Doc()->IsModified());
    view->OnMouseWheel(0, 120, CPoint(10, 10));
    view->GetCurrentWindowCoord(&w);
    // (100 + 0.2 × 50) / 1.2
    EXPECT_DOUBLE_EQ(w.xmax, 110.0 / 1.2);
    EXPECT_TRUE(scene.Doc()->IsModified());
    EXPECT_FALSE(view->ZoomPrevious());
}

// A line step is 0.1 of the window in whole pixels (84 px, not 84.8, for a
// viewport 848 px wide); the shown bars take their room from the client.
TEST(ViewScroll, LineStepIsWholePixels)
{
    const int saved = m_gSystemSettings.m_bShowScrollBar;
    m_gSystemSettings.m_bShowScrollBar = 1;
    {
        ViewScene scene(800, 600);
        SetWindows(scene.Doc(), 0, 0, 420, 297);
        scene.Doc()->SetCurrentWindowRect(Window(0, 0, 100, 100));
        CTestView* view = scene.AddView();
        const int W = view->GetViewportWidth();
        const double step = std::floor(0.1 * W) * 100.0 / W;
        ASSERT_NE(step, 10.0);
        view->OnHScroll(SB_LINERIGHT, 0, NULL);
        tagQVWINDOWRECT w;
        view->GetCurrentWindowCoord(&w);
        EXPECT_NEAR(w.xmin, step, 1e-12);
        EXPECT_NEAR(scene.Doc()->GetCurrentWindowRect().xmin, step, 1e-12);
        view->OnHScroll(SB_TOP, 0, NULL); // changes nothing
        tagQVWINDOWRECT again;
        view->GetCurrentWindowCoord(&again);
        EXPECT_DOUBLE_EQ(again.xmin, w.xmin);
    }
    m_gSystemSettings.m_bShowScrollBar = saved;
}

// ---------------------------------------------------------------- snap

// Each view keeps its own marker: a search in B neither erases nor skips
// the marker shown in A.
TEST(ViewSnap, MarkerStateIsPerView)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    scene.Doc()->AddLine(20, 20, 80, 20, RGB(0, 0, 0), 1.0);
    CTestView* a = scene.AddView();
    CTestView* b = scene.AddView();
    for (CTestView* v : {a, b})
    {
        v->ChangeCursor(0);
        v->OnUpdate(NULL, 1, NULL);
    }
    CClientImage before(400, 400);
    before.CopyFrom(*a->GetClientImage());
    EXPECT_TRUE(a->OSnap(0, QVPoint2<double>(21, 21), NULL));
    EXPECT_TRUE(a->m_bSnapSymbolShown);
    EXPECT_FALSE(b->m_bSnapSymbolShown);
    EXPECT_FALSE(a->GetClientImage()->SamePixels(before));
    CClientImage marked(400, 400);
    marked.CopyFrom(*a->GetClientImage());
    // B finds the other end: A's picture stays
    EXPECT_TRUE(b->OSnap(0, QVPoint2<double>(79, 21), NULL));
    EXPECT_TRUE(a->GetClientImage()->SamePixels(marked));
    QVPoint2<double> out(-1, -1);
    EXPECT_TRUE(a->OSnap(1, QVPoint2<double>(0, 0), &out));
    EXPECT_DOUBLE_EQ(out.x, 20.0);
    EXPECT_DOUBLE_EQ(out.y, 20.0);
    EXPECT_TRUE(a->GetClientImage()->SamePixels(before));
    EXPECT_FALSE(a->m_bSnapSymbolShown);
}

// A move that does not search (no command wants snap) erases a shown
// marker and clears the pending flag, so the next click cannot jump to it.
TEST(ViewSnap, StaleMarkerGoesWithTheNextMove)
{
    ViewScene scene(400, 400);
    SetWindows(scene.Doc(), 0, 0, 100, 100);
    scene.Doc()->AddLine(20, 20, 80, 20, RGB(0, 0, 0), 1.0);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    view->OnUpdate(NULL, 1, NULL);
    CClientImage before(400, 400);
    before.CopyFrom(*view->GetClientImage());
    view->m_bSnapPending = view->OSnap(0, QVPoint2<double>(21, 21), NULL);
    ASSERT_TRUE(view->m_bSnapPending);
    view->OnMouseMove(0, CPoint(200, 200));
    EXPECT_FALSE(view->m_bSnapPending);
    EXPECT_FALSE(view->m_bSnapSymbolShown);
    EXPECT_TRUE(view->GetClientImage()->SamePixels(before));
    QVPoint2<double> out(-1, -1);
    EXPECT_FALSE(view->OSnap(1, QVPoint2<double>(0, 0), &out));
    EXPECT_DOUBLE_EQ(out.x, -1.0);
}

// ---------------------------------------------------------------- input

// Before the document's first activation there is no command window:
// clicks, keys and prompts do nothing and nothing breaks.
TEST(ViewInput, NoCommandWindowDropsInput)
{
    ViewScene scene(200, 200);
    CTestView* view = scene.AddView();
    ASSERT_EQ(view->GetCommandView(), nullptr);
    const int before = scene.Doc()->GetDrawList()->GetCount();
    view->OnLButtonDown(0, CPoint(10, 10));
    view->OnLButtonUp(0, CPoint(10, 10));
    view->OnKeyDown('A', 1, 0);
    view->OnChar('a', 1, 0);
    view->OnChar(13, 1, 0);
    CQVAction* before_cmd = view->m_pCurAction;
    view->OnMButtonDown(0, CPoint(10, 10)); // no pan that nothing could end
    EXPECT_EQ(view->m_pCurAction, before_cmd);
    view->OnMButtonUp(0, CPoint(10, 10));
    CString text("zoom,z");
    view->Prompt(text, '\n');
    EXPECT_EQ(text, CString("zoom"));
    EXPECT_EQ(scene.Doc()->GetDrawList()->GetCount(), before);
}

// Input before the initial update has finished is dropped.
TEST(ViewInput, NothingBeforeTheInitialUpdate)
{
    ViewScene scene(200, 200);
    CTestView* view = scene.AddView(FALSE);
    EXPECT_FALSE(view->IsInitialised());
    view->OnMouseMove(0, CPoint(50, 50));
    EXPECT_EQ(view->m_ptCursor, CPoint(0, 0));
    view->OnInitialUpdate();
    EXPECT_TRUE(view->IsInitialised());
    view->OnMouseMove(0, CPoint(50, 50));
    EXPECT_EQ(view->m_ptCursor, CPoint(50, 50));
}

// ---------------------------------------------------------------- command files

TEST(ViewCommandFiles, MissingFileIsReportedWithItsPath)
{
    ViewScene scene(200, 200);
    CTestView* view = scene.AddView();
    CQVMessageBoxRecorder boxes;
    CQVMessageBoxSinkScope scope(&boxes);
    EXPECT_FALSE(view->ReadCommandFile("/nonexistent/draw.txt"));
    ASSERT_EQ(boxes.GetCount(), 1);
    EXPECT_EQ(boxes.GetLast()->strText, CString("打不开命令文件：/nonexistent/draw.txt！"));
}

// The message carries an owned path and is handled when sent; one
// arriving while a file plays is refused and types nothing.
TEST(ViewCommandFiles, MessageSentOrPostedAndNestedRefused)
{
    ViewScene scene(200, 200);
    CTestView* view = scene.AddView();
    CQVMessageBoxRecorder boxes;
    CQVMessageBoxSinkScope scope(&boxes);
    EXPECT_FALSE(QVPostCommandFile(view, "/nonexistent/a.txt", TRUE));
    EXPECT_EQ(boxes.GetCount(), 1);

    view->m_bPlayingFile = TRUE;
    EXPECT_FALSE(view->ReadCommandFile("/nonexistent/c.txt"));
    EXPECT_EQ(boxes.GetCount(), 1);
    view->m_bPlayingFile = FALSE;
}
