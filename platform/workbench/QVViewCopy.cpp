// CQVView: copying a picture of the view to the clipboard.
#include "QVView.h"

#include <cstring>

#include "fw_clipboard.h"

namespace
{
constexpr UINT ID_EDIT_COPY_VIEW = 57634;
// Shared by every view for the whole process: a failed copy is retried
// once, and only a successful copy clears it.
BOOL s_bCopyRetryPosted = FALSE;

// Hands the DIB to the clipboard as CF_DIB. The clipboard copies the
// picture, so the block stays the caller's to free.
BOOL PutDibOnClipboard(CQVView* pView, const CQVDibCapture& dib)
{
    if (!OpenClipboard(pView->GetSafeHwnd()))
        return FALSE;
    BOOL ok = FALSE;
    if (EmptyClipboard())
    {
        HGLOBAL hMem = GlobalAlloc(GMEM_MOVEABLE, dib.GetDibSize());
        if (void* p = GlobalLock(hMem))
        {
            std::memcpy(p, dib.GetDib(), dib.GetDibSize());
            GlobalUnlock(hMem);
            ok = SetClipboardData(CF_DIB, hMem) != NULL;
        }
        GlobalFree(hMem);
    }
    CloseClipboard();
    return ok;
}
} // namespace

void CQVView::OnEditCopy()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->BeginWaitCursor();
    const int old = ChangeCursor(0);
    if (CaptureView())
    {
        if (PutDibOnClipboard(this, m_Dib))
            s_bCopyRetryPosted = FALSE;
        else if (!s_bCopyRetryPosted)
        {
            // Through the queue, so a view closed meanwhile drops it.
            PostMessage(WM_COMMAND, ID_EDIT_COPY_VIEW, 0);
            s_bCopyRetryPosted = TRUE;
        }
    }
    m_Dib.Free();
    if (pApp != NULL)
        pApp->EndWaitCursor();
    ChangeCursor(old);
}
