// CQVView: printing, ".bmp" export and copying of the view. Each takes one
// capture of the client area as it is shown; the picture is never rendered
// again at the printer's resolution.
#include "QVView.h"

#include "fw_print.h"

BOOL CQVView::CaptureView()
{
    m_Dib.Free();
    if (GetSafeHwnd() == NULL)
        return FALSE;
    const CRect rc = ClientRect();
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return FALSE;
    CClientDC dc(this);
    OnDraw(&dc);
    return m_Dib.Capture(&dc, rc.left, rc.top, rc.right, rc.bottom);
}

void CQVView::SaveScreenToBMPFile(const CString& path)
{
    const int old = ChangeCursor(0);
    if (CaptureView())
        m_Dib.WriteBmpFile(path); // silent on failure, as the export command is
    m_Dib.Free();
    ChangeCursor(old);
}

void CQVView::OnFileSaveImage()
{
    CFileDialog dlg(FALSE, "bmp", "*.bmp", OFN_HIDEREADONLY,
                    "Windows Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||", this);
    if (dlg.DoModal() == IDOK)
        SaveScreenToBMPFile(dlg.GetPathName());
}

void CQVView::PrintCapture(CDC* pDC)
{
    const CRect rc = ClientRect();
    const int w = rc.Width(), h = rc.Height();
    const int P = pDC->GetDeviceCaps(HORZRES);
    const int dx = pDC->GetDeviceCaps(LOGPIXELSX), dy = pDC->GetDeviceCaps(LOGPIXELSY);
    if (m_Dib.IsEmpty() || w <= 0 || h <= 0 || P <= 0 || dx <= 0 || dy <= 0)
        return;
    // The page height is not consulted: a picture taller than the page is
    // clipped by the page.
    const double height = static_cast<double>(h) * dy * P / (static_cast<double>(w) * dx);
    const CRect dest(0, 0, P, static_cast<int>(height));
    m_Dib.Draw(pDC->GetSafeHdc(), dest, rc);
}

BOOL CQVView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo != NULL && !pInfo->m_bPreview)
    {
        const int old = ChangeCursor(0);
        CaptureView();
        ChangeCursor(old);
    }
    if (DoPreparePrinting(pInfo))
        return TRUE;
    // Nothing will be printed: the picture is not kept for the next job.
    m_Dib.Free();
    return FALSE;
}

void CQVView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CQVView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    m_Dib.Free();
    CView::OnEndPrinting(pDC, pInfo);
}

void CQVView::OnFilePrintPreview()
{
    const int old = ChangeCursor(0);
    CaptureView();
    ChangeCursor(old);
    CView::OnFilePrintPreview();
    // A preview that never began (no printer) leaves no picture behind.
    m_Dib.Free();
}
