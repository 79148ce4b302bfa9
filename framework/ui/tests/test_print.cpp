// The print protocol of views: the order of the view's steps, the page
// count it gives (and OnPrepareDC stopping early), the printer DC's
// answers, and a refused dialog that prints nothing.
#include <gtest/gtest.h>

#include <string>

#include "fw_modal.h"
#include "fw_print.h"
#include "fw_view.h"
#include "qt_app.h"

namespace {

// Records its print steps; page n is filled with grey level 40 * n.
class PagesView : public CView {
public:
    std::string steps;
    UINT nPages = 1;
    UINT nStopAt = 0;  // OnPrepareDC stops printing at this page (0: never)
    int horzRes = 0, vertRes = 0, dpiX = 0, dpiY = 0;
    BOOL printing = FALSE;

    void OnDraw(CDC* pDC) override
    {
        steps += "D";
        if (!pDC->IsPrinting()) return;
        CRect r(0, 0, pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
        const int g = 40 * (int)curPage;
        pDC->FillSolidRect(&r, RGB(g, g, g));
    }
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        steps += "P";
        pInfo->SetMaxPage(nPages);
        return DoPreparePrinting(pInfo);
    }
    void OnBeginPrinting(CDC* pDC, CPrintInfo*) override
    {
        steps += "B";
        printing = pDC->IsPrinting();
        horzRes = pDC->GetDeviceCaps(HORZRES);
        vertRes = pDC->GetDeviceCaps(VERTRES);
        dpiX = pDC->GetDeviceCaps(LOGPIXELSX);
        dpiY = pDC->GetDeviceCaps(LOGPIXELSY);
    }
    void OnPrepareDC(CDC*, CPrintInfo* pInfo) override
    {
        if (!pInfo) return;
        curPage = pInfo->m_nCurPage;
        if (nStopAt != 0 && pInfo->m_nCurPage == nStopAt) pInfo->m_bContinuePrinting = FALSE;
    }
    void OnEndPrinting(CDC*, CPrintInfo*) override { steps += "E"; }

private:
    UINT curPage = 0;
};

struct Target {
    explicit Target(int cx, int cy, int dx, int dy)
    {
        FwPrintTarget t;
        t.kind = FwPrintTarget::Image;
        t.cxPage = cx;
        t.cyPage = cy;
        t.nDpiX = dx;
        t.nDpiY = dy;
        FwSetPrintTarget(&t);
    }
    ~Target() { FwSetPrintTarget(nullptr); }
};

}  // namespace

TEST(Printing, PagesComeInOrderThroughAPrinterDCWithThePagesResolution)
{
    qvtest::EnsureQtApp();
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, nullptr, "host", WS_VISIBLE, CRect(0, 0, 120, 80), nullptr, 0));
    auto* pView = new PagesView;  // deletes itself when destroyed
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_VISIBLE, CRect(0, 0, 100, 60), &host, AFX_IDW_PANE_FIRST));

    struct Case {
        UINT pages, stopAt;
        int printed;
    };
    for (const Case& c : {Case{3, 0, 3}, Case{3, 2, 1}, Case{1, 0, 1}}) {
        SCOPED_TRACE(c.pages * 10 + c.stopAt);
        Target target(300, 200, 600, 300);
        pView->steps.clear();
        pView->nPages = c.pages;
        pView->nStopAt = c.stopAt;
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.Answer(QVMODAL_PRINTDIALOG, [](CQVModalRequest&) { return IDOK; });
        pView->OnFilePrint();
        EXPECT_TRUE(answers.IsFinished());
        ASSERT_EQ(FwGetPrintedPageCount(), c.printed);
        EXPECT_EQ(pView->steps, "PB" + std::string((size_t)c.printed, 'D') + "E");
        for (int i = 0; i < c.printed; i++) {
            const int g = 40 * (i + 1);
            EXPECT_EQ(FwGetPrintedPage(i)->GetPixel(150, 100), RGB(g, g, g));
        }
        EXPECT_TRUE(pView->printing);
        EXPECT_EQ(pView->horzRes, 300);
        EXPECT_EQ(pView->vertRes, 200);
        EXPECT_EQ(pView->dpiX, 600);
        EXPECT_EQ(pView->dpiY, 300);
    }

    // A refused dialog: prepared, nothing else.
    Target target(300, 200, 96, 96);
    pView->steps.clear();
    CQVScriptedAnswerer answers;
    CQVModalAnswererScope scope(&answers);
    answers.Answer(QVMODAL_PRINTDIALOG, [](CQVModalRequest& r) {
        EXPECT_NE(r.m_pObject, nullptr);
        return IDCANCEL;
    });
    pView->OnFilePrint();
    EXPECT_EQ(pView->steps, "P");
    EXPECT_EQ(FwGetPrintedPageCount(), 0);
    host.DestroyWindow();
}
