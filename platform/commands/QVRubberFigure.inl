#include "QVDoc.h"
#include "QVView.h"
#include "fw_windc.h"

template <class F>
void qvrubber::OnClientDC(CQVView* pView, CQVDoc* pDoc, F draw)
{
    if (!pView || !pDoc || !pView->GetSafeHwnd())
        return;
    CClientDC dc(pView);
    tagQVDRAWSETTING settings = pDoc->GetDrawSetting();
    settings.pView = pView;
    settings.pDC = &dc;
    pView->GetCurrentWindowCoord(&settings.CurrentWindow);
    draw(settings);
}
