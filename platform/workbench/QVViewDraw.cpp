// CQVView: rendering. The OpenGL pass draws the document into the client
// image; the GDI overlay (highlights, grips, grid dots, snap markers, the
// XOR cursor) draws over that image. Incremental GDI drawing, regeneration,
// display lists and the logo.
#include "QVView.h"

#include <GL/gl.h>

#include <cstring>
#include <vector>

#include "QVDoc.h"

namespace
{
constexpr UINT IDB_LOGO = 208;
constexpr UINT IDS_GRID_TOO_DENSE = 42017; // "*网格太密，无法显示*"

COLORREF BackgroundOf(const tagQVDRAWSETTING& ds) { return QVFloatToColorref(ds.ColorInfo.fBackground); }

// The client DC's attributes for GDI drawing of objects.
struct ObjectDrawingDC
{
    CDC* pDC;
    COLORREF oldBk;
    int oldRop;
    ObjectDrawingDC(CDC* dc, COLORREF bk) : pDC(dc), oldBk(dc->SetBkColor(bk)), oldRop(dc->SetROP2(R2_COPYPEN)) {}
    ~ObjectDrawingDC()
    {
        pDC->SetROP2(oldRop);
        pDC->SetBkColor(oldBk);
    }
};
} // namespace

tagQVDRAWSETTING CQVView::DrawSettingsFor(CDC* pDC) const
{
    tagQVDRAWSETTING ds;
    if (CQVDoc* pDoc = GetDocument())
        ds = pDoc->GetDrawSetting();
    ds.pView = const_cast<CQVView*>(this);
    ds.pDocument = GetDocument();
    ds.pDC = pDC;
    return ds;
}

void CQVView::OnDraw(CDC* pDC)
{
    if (pDC != NULL && pDC->IsPrinting())
    {
        PrintCapture(pDC);
        return;
    }
    QVUpdateWindow();
}

// ---------------------------------------------------------------- OpenGL pass

void CQVView::GLInvalidate(CDC* pDC)
{
    if (m_hRC == NULL || pDC == NULL)
        return;
    wglMakeCurrent(pDC->GetSafeHdc(), m_hRC);
    OnPrepareOpenGLDrawing(pDC);
    DrawUsingOpenGL(pDC);
    OnEndOpenGLDrawing(pDC);
    wglMakeCurrent(NULL, NULL);
}

void CQVView::OnPrepareOpenGLDrawing(CDC* pDC)
{
    const CRect rc = ClientRect();
    // The visible part of the window onto the client area: the same picture
    // as a viewport of W x H reaching past the top and right edges, without
    // a viewport beyond the client or the GL limits.
    double l, r, b, t;
    QVOrthoBounds(GetMapping(), rc.Width(), rc.Height(), &l, &r, &b, &t);
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT | GL_VIEWPORT_BIT | GL_TRANSFORM_BIT);
    glViewport(0, 0, rc.Width(), rc.Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (r > l && t > b)
        glOrtho(l, r, b, t, 0.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    const tagQVDRAWSETTING ds = DrawSettingsFor(pDC);
    glClearColor(ds.ColorInfo.fBackground[0], ds.ColorInfo.fBackground[1], ds.ColorInfo.fBackground[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_LINE_STIPPLE);
}

void CQVView::DrawUsingOpenGL(CDC* pDC) { DrawList(pDC, NULL); }

void CQVView::DrawList(CDC* pDC, CQVDrwList* pList)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    if (pList == NULL)
        pList = pDoc->GetDrawList();
    const tagQVDRAWSETTING ds = DrawSettingsFor(pDC);
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (pObj->HasBounding(ds))
            pObj->Draw(ds);
    }
}

void CQVView::OnEndOpenGLDrawing(CDC* pDC)
{
    const CRect rc = ClientRect();
    const int w = rc.Width(), h = rc.Height();
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, w, 0, h, 0, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // 10 px from the right edge, its top 6 px below the top edge.
    glRasterPos2i(w - 70, h - 22);
    DrawLogo();
    glPopAttrib();
    glFinish();
    SwapBuffers(pDC->GetSafeHdc());
}

void CQVView::DrawLogo()
{
    if (m_pLogoBytes == NULL)
        BuildLogo();
    if (m_pLogoBytes == NULL)
        return;
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glDrawPixels(m_iLogoWidth, m_iLogoHeight, GL_BGR, GL_UNSIGNED_BYTE, m_pLogoBytes);
    glPopClientAttrib();
}

void CQVView::BuildLogo()
{
    CBitmap bitmap;
    if (!bitmap.LoadBitmap(IDB_LOGO))
        return;
    const CClientImage* image = bitmap.GetImage();
    if (image == NULL || image->Width() <= 0 || image->Height() <= 0)
        return;
    // A bottom-up 24-bit DIB: BGR triples, rows padded to 4 bytes, which is
    // OpenGL's default unpack alignment.
    const int w = image->Width(), h = image->Height();
    const int stride = (w * 3 + 3) & ~3;
    unsigned char* bytes = new unsigned char[static_cast<size_t>(stride) * static_cast<size_t>(h)]();
    const BYTE* src = image->Bits();
    for (int row = 0; row < h; ++row)
    {
        const BYTE* in = src + static_cast<size_t>(h - 1 - row) * static_cast<size_t>(image->BytesPerLine());
        unsigned char* out = bytes + static_cast<size_t>(row) * static_cast<size_t>(stride);
        for (int x = 0; x < w; ++x)
        {
            out[3 * x + 0] = in[4 * x + 0];
            out[3 * x + 1] = in[4 * x + 1];
            out[3 * x + 2] = in[4 * x + 2];
        }
    }
    m_pLogoBytes = bytes;
    m_iLogoWidth = w;
    m_iLogoHeight = h;
}

void CQVView::ReleaseLogo()
{
    delete[] m_pLogoBytes;
    m_pLogoBytes = NULL;
    m_iLogoWidth = 0;
    m_iLogoHeight = 0;
}

// ---------------------------------------------------------------- GDI overlay

void CQVView::DrawUsingGDI(CDC* pDC)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL || pDC == NULL)
        return;
    // While pan or zoom is current the dots stay hidden.
    if (pDoc->GetGridInfo().bShowGrid && !m_bPanZoomActive)
        DrawGrid(pDC);
    if (m_pScreenList == NULL)
        return;
    const tagQVDRAWSETTING ds = DrawSettingsFor(pDC);
    ObjectDrawingDC attrs(pDC, BackgroundOf(ds));
    for (POSITION pos = m_pScreenList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = m_pScreenList->GetNext(pos);
        if ((pObj->IsHighlighted() || pObj->IsPureGDIObject()) && pObj->HasBounding(ds))
            pObj->GDI_Draw(ds);
    }
}

// The full redraw: a screen list a coalesced update left stale first, then the
// OpenGL pass and the overlay, then the image to the screen at once (the
// OpenGL read-back alone tells the window nothing).
void CQVView::QVUpdateWindow()
{
    if (GetSafeHwnd() == NULL)
        return;
    FwClearDirty();
    if (m_bScreenListStale)
        BuildScreenList();
    {
        CClientDC dc(this);
        const int old = ChangeCursor(0);
        GLInvalidate(&dc);
        DrawUsingGDI(&dc);
        ChangeCursor(old);
    }
    ++m_nFullRedraws;
    ForgetRubberOfAction();
    // The pass wiped any snap marker.
    m_bSnapSymbolShown = FALSE;
    // Drawn outside the flush (a command's end, a drag): shown now as well,
    // whether or not the pointer ever brings the view an event.
    FwShowNow();
}

void CQVView::InvalidateObject(CQVDrwGeneral* pObj)
{
    if (pObj == NULL || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    const tagQVDRAWSETTING ds = DrawSettingsFor(&dc);
    ObjectDrawingDC attrs(&dc, BackgroundOf(ds));
    pObj->GDI_Draw(ds);
}

void CQVView::InvalidateDrawList(CQVDrwList* pList)
{
    if (pList == NULL || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    const tagQVDRAWSETTING ds = DrawSettingsFor(&dc);
    ObjectDrawingDC attrs(&dc, BackgroundOf(ds));
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
        pList->GetNext(pos)->GDI_Draw(ds);
}

void CQVView::UpdateScreenList(CQVDrwGeneral* pObj)
{
    if (pObj == NULL)
        return;
    InvalidateObject(pObj);
    // A stale list is rebuilt before, not after: a rebuild would drop the
    // command's temporary objects added here.
    if (m_bScreenListStale)
        BuildScreenList();
    if (m_pScreenList != NULL)
        m_pScreenList->AddTail(pObj);
}

void CQVView::UpdateScreenList(CQVDrwList* pList)
{
    if (pList == NULL)
        return;
    InvalidateDrawList(pList);
    if (m_bScreenListStale)
        BuildScreenList();
    if (m_pScreenList != NULL)
        for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
            m_pScreenList->AddTail(pList->GetNext(pos));
}

// ---------------------------------------------------------------- regeneration, lists

void CQVView::RegenerateAll()
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    const BOOL bSwitch = m_hRC != NULL && wglGetCurrentContext() != m_hRC && GetSafeHwnd() != NULL;
    CClientDC* pDC = NULL;
    if (bSwitch)
    {
        pDC = new CClientDC(this);
        wglMakeCurrent(pDC->GetSafeHdc(), m_hRC);
    }
    const tagQVDRAWSETTING ds = DrawSettingsFor(pDC);
    CQVDrwList* pList = pDoc->GetDrawList();
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (!pObj->IsDeleted())
            pObj->Regenerate(ds);
    }
    if (bSwitch)
    {
        wglMakeCurrent(NULL, NULL);
        delete pDC;
    }
}

void CQVView::CompileList(UINT& nList, CQVDrwList* pList)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL || m_hRC == NULL)
        return;
    if (pList == NULL)
        pList = pDoc->GetDrawList();
    if (nList != 0 && glIsList(nList))
    {
        glDeleteLists(nList, 1);
        for (INT_PTR i = m_CompiledLists.GetSize() - 1; i >= 0; --i)
            if (m_CompiledLists[i] == nList)
                m_CompiledLists.RemoveAt(i);
    }
    nList = glGenLists(1);
    if (nList == 0)
        return;
    m_CompiledLists.Add(nList);
    const tagQVDRAWSETTING ds = DrawSettingsFor(NULL);
    glNewList(nList, GL_COMPILE);
    for (POSITION pos = pList->GetHeadPosition(); pos != NULL;)
    {
        CQVDrwGeneral* pObj = pList->GetNext(pos);
        if (!pObj->IsDeleted())
            pObj->Draw(ds);
    }
    glEndList();
}

BOOL CQVView::CanListObjects() const
{
    return GetDocument() != NULL && !ClientRect().IsRectEmpty() && GetMapping().CanMapX() && GetMapping().CanMapY();
}

void CQVView::BuildScreenList()
{
    m_bScreenListStale = FALSE;
    delete m_pScreenList;
    m_pScreenList = NULL;
    CQVDoc* pDoc = GetDocument();
    const CRect rc = ClientRect();
    if (!CanListObjects())
    {
        m_pScreenList = new CQVDrwList(10);
        return;
    }
    // The bottom edge as the lower y.
    QVRect2<double> r;
    CRect2QVRect(CRect(rc.left, rc.bottom, rc.right, rc.top), &r);
    m_pScreenList = pDoc->SelectByRectangle(r, 2, 0, 1, 1, NULL);
    if (m_pScreenList == NULL)
        m_pScreenList = new CQVDrwList(10);
}

// ---------------------------------------------------------------- grid dots

void CQVView::DrawGrid(CDC* pDC)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL || pDC == NULL)
        return;
    const CQVViewMapping m = GetMapping();
    if (!m.CanMapX() || !m.CanMapY())
        return;
    const tagQVGRIDINFO& grid = pDoc->GetGridInfo();
    double px = grid.dGridX, py = grid.dGridY;
    m.LPtoDP_SizeX(&px, 1);
    m.LPtoDP_SizeY(&py, 1);
    if (!(px > 2.0 && py > 2.0))
    {
        Prompt(IDS_GRID_TOO_DENSE, '\n');
        return;
    }
    const COLORREF bg = QVFloatToColorref(pDoc->GetColorInfo().fBackground);
    const COLORREF dot = bg == RGB(255, 255, 255) ? RGB(0, 0, 0) : RGB(255, 255, 255);
    const tagQVWINDOWRECT& L = pDoc->GetUserDefinedWindowRect();
    const QVRect2<double> V = GetVisibleWindow();
    // Integer indexes clipped to what is in view: far from the origin
    // x + dx == x, and a fine grid on large limits would be billions of dots.
    long long i0, i1, j0, j1;
    if (!QVGridIndexRange(L.xmin, L.xmax, V.xmin, V.xmax, grid.dGridX, &i0, &i1) ||
        !QVGridIndexRange(L.ymin, L.ymax, V.ymin, V.ymax, grid.dGridY, &j0, &j1))
        return;
    for (long long i = i0; i <= i1; ++i)
    {
        const double x = L.xmin + static_cast<double>(i) * grid.dGridX;
        for (long long j = j0; j <= j1; ++j)
        {
            const double y = L.ymin + static_cast<double>(j) * grid.dGridY;
            const POINT p = m.ToPixel(QVPoint2<double>(x, y));
            pDC->SetPixel(p.x, p.y, dot);
        }
    }
}

// ---------------------------------------------------------------- cursor and grips

void CQVView::DrawCursor(CPoint point, int nFlag)
{
    // No pointer in the view, no crosshair (it would stay where the pointer
    // was last seen, or where a new view guessed it).
    if (nFlag == 0 || !m_bCursorInView || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CPen pen(PS_SOLID, 0, RGB(255, 255, 255));
    CPen* pOldPen = dc.SelectObject(&pen);
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    int b = 3;
    if (CQVDoc* pDoc = GetDocument())
        b = pDoc->GetSizeInfo().nPickPixels;
    QVDrawCursorShape(&dc, POINT{point.x, point.y}, nFlag, b, m_iCrossHairSize);
    dc.SetROP2(oldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}

int CQVView::ChangeCursor(int nMode)
{
    const int old = m_iCursorMode;
    if (nMode == old)
        return old;
    DrawCursor(m_ptCursor, old);
    m_iCursorMode = nMode;
    DrawCursor(m_ptCursor, nMode);
    return old;
}

void CQVView::DrawHandle(long x, long y)
{
    if (GetSafeHwnd() == NULL)
        return;
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    CClientDC dc(this);
    CPen pen(PS_SOLID, 0, QVFloatToColorref(pDoc->GetColorInfo().fGrip));
    CPen* pOldPen = dc.SelectObject(&pen);
    const COLORREF oldBk = dc.SetBkColor(QVFloatToColorref(pDoc->GetColorInfo().fBackground));
    const int oldRop = dc.SetROP2(R2_COPYPEN);
    const int h = pDoc->GetSizeInfo().nGripPixels / 2;
    const int ix = static_cast<int>(x), iy = static_cast<int>(y);
    // Both corners included, as the objects' own grips without a view.
    const POINT square[5] = {{ix - h, iy - h}, {ix + h, iy - h}, {ix + h, iy + h}, {ix - h, iy + h}, {ix - h, iy - h}};
    dc.Polyline(square, 5);
    dc.SetROP2(oldRop);
    dc.SetBkColor(oldBk);
    dc.SelectObject(pOldPen);
}

void CQVView::DrawHandle(const POINT& point) { DrawHandle(point.x, point.y); }
