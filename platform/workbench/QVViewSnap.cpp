// CQVView: grid snap and object snap. Each view keeps its own snap state,
// so a second view never erases or skips the marker of the first.
#include "QVView.h"

#include "QVDoc.h"

// Without a document the point passes through unchanged, so out is set on either path.
void CQVView::GridSnap(const QVPoint2<double>& in, QVPoint2<double>* out)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
    {
        *out = in;
        return;
    }
    const tagQVGRIDINFO& grid = pDoc->GetGridInfo();
    QVGridSnap(in, grid.dGridX, grid.dGridY, out);
}

BOOL CQVView::IsGridSnapOn() const
{
    CQVDoc* pDoc = GetDocument();
    // While m_bPanZoomActive is set, grid snap counts as off whatever the document's setting.
    return pDoc != NULL && pDoc->GetGridInfo().bGridSnap && !m_bPanZoomActive;
}

QVSnapDrawFn CQVView::SnapDrawFn()
{
    return [this](int nMode, const QVPoint2<double>& p) { DrawSnapSymbol(nMode, p); };
}

// Type 0 searches and shows a marker, 1 commits the shown point, 2 cycles. Only type 1 writes to
// out.
BOOL CQVView::OSnap(int nType, const QVPoint2<double>& point, QVPoint2<double>* out)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return FALSE;
    switch (nType)
    {
    case 0:
    {
        const tagQVSNAPINFO& snap = pDoc->GetSnapInfo();
        const double a = pDoc->GetSizeInfo().dApertureSize;
        // Stays NULL when no search is possible; Collect then empties the candidates and Show
        // erases the previous marker.
        CQVDrwList* pNear = NULL;
        if (snap.dwOSnapMode != 0 && GetScreenList() != NULL)
        {
            // A square of half side a around the point: for (10, 10) and a = 2 it covers 8..12 on
            // both axes.
            const QVRect2<double> square(point.x - a, point.y - a, point.x + a, point.y + a);
            pNear = pDoc->SelectByRectangle(square, 2, 0, 0, 1, m_pScreenList);
        }
        m_SnapState.Collect(pNear, DrawSettingsFor(NULL), snap.dwOSnapMode, point, a);
        delete pNear;
        return m_SnapState.Show(m_bSnapSymbolShown, SnapDrawFn());
    }
    case 1:
        return m_SnapState.Commit(out, m_bSnapSymbolShown, SnapDrawFn());
    case 2:
        return m_SnapState.Cycle(m_bSnapSymbolShown, SnapDrawFn());
    default:
        return FALSE;
    }
}

// Draws and erases alike. Pen, size and pixel position are worked out anew on each call, so an
// erase matches the draw only while these are unchanged.
void CQVView::DrawSnapSymbol(int nMode, const QVPoint2<double>& point)
{
    CQVDoc* pDoc = GetDocument();
    if (pDoc == NULL || GetSafeHwnd() == NULL)
        return;
    const tagQVCOLORINFO& colours = pDoc->GetColorInfo();
    // XOR with the background: on the background the marker shows in its colour.
    const COLORREF pen = QVFloatToColorref(colours.fSnapMarker) ^ QVFloatToColorref(colours.fBackground);
    CClientDC dc(this);
    CPen marker(PS_SOLID, 2, pen);
    CPen* pOldPen = dc.SelectObject(&marker);
    // Keeps the closed marker shapes as outlines.
    CGdiObject* pOldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int oldRop = dc.SetROP2(R2_XORPEN);
    CPoint p;
    QVPoint2CPoint(point, &p);
    QVDrawSnapShape(&dc, nMode, POINT{p.x, p.y}, pDoc->GetSizeInfo().nMarkerPixels / 2);
    // The old objects go back before the function ends, because marker is destroyed before dc and
    // a pen must not be deleted while selected.
    dc.SetROP2(oldRop);
    dc.SelectObject(pOldBrush);
    dc.SelectObject(pOldPen);
}
