// Printing and preview through the framework: the print dialog is asked
// once and a refused one prints nothing; the page holds the capture across
// its width in the screen's proportions on the printer's pixel grid; a PDF
// printout read back by an independent reader shows the same picture; the
// preview shows the same page; the picture is freed when the job ends.
#include "test_view_fixture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <QImage>

#include "fw_print.h"

#include "QVLine.h"

using namespace viewtest;

namespace
{
// A coloured background, a red line and a highlighted black one.
void Furnish(CQVDoc* pDoc)
{
    SetWindows(pDoc, 0, 0, 100, 100);
    tagQVCOLORINFO c = pDoc->GetColorInfo();
    c.fBackground[0] = 0.2f;
    c.fBackground[1] = 0.4f;
    c.fBackground[2] = 0.6f;
    pDoc->SetColorInfo(c);
    pDoc->AddLine(5, 10, 95, 80, RGB(255, 0, 0), 1.0);
    pDoc->AddLine(10, 50, 90, 50, RGB(0, 0, 0), 1.0)->Highlight(TRUE, FALSE);
}

// What a capture must hold: the client image with the cursor hidden.
void Bare(CTestView* view, CClientImage* out)
{
    const int old = view->ChangeCursor(0);
    view->QVUpdateWindow();
    out->CopyFrom(*view->GetClientImage());
    view->ChangeCursor(old);
}

// Page pixels (sampled) that differ from the client pixel they come from,
// the picture being scale times the client's size.
int Differing(const CClientImage& page, const CClientImage& bare, double sx, double sy, int w, int h)
{
    int n = 0;
    for (int y = 0; y < h; y += 7)
        for (int x = 0; x < w; x += 7)
            n += page.GetPixel(x, y) != bare.GetPixel(static_cast<int>(x / sx), static_cast<int>(y / sy)) ? 1 : 0;
    return n;
}

struct TargetScope
{
    explicit TargetScope(const FwPrintTarget& t) { FwSetPrintTarget(&t); }
    ~TargetScope() { FwSetPrintTarget(nullptr); }
};
} // namespace

// The print command on an image-backed page: 800 x 600 pixels on a page
// 4800 wide at 600 x 600 dpi give 4800 x 3600 (600 * 600 * 4800 / (800 *
// 600)); at 600 x 300 dpi the picture is half as tall, 1800 (600 * 300 *
// 4800 / (800 * 600)), keeping the screen's proportions on the printer's grid.
TEST(ViewPrint, ThePrintCommandPutsTheCaptureAcrossThePage)
{
    struct Case
    {
        int dpiX, dpiY, height;
    };
    for (const Case& c : {Case{600, 600, 3600}, Case{600, 300, 1800}})
    {
        SCOPED_TRACE(c.dpiY);
        ViewScene scene(800, 600);
        Furnish(scene.Doc());
        CTestView* view = scene.AddView();
        CClientImage bare(1, 1);
        Bare(view, &bare);

        FwPrintTarget t;
        t.kind = FwPrintTarget::Image;
        t.cxPage = 4800;
        t.cyPage = 4000;
        t.nDpiX = c.dpiX;
        t.nDpiY = c.dpiY;
        TargetScope target(t);
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.Answer(QVMODAL_PRINTDIALOG, [](CQVModalRequest&) { return IDOK; });
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        EXPECT_TRUE(answers.IsFinished());
        EXPECT_EQ(answers.GetUnexpectedCount(), 0);

        ASSERT_EQ(FwGetPrintedPageCount(), 1);
        const CClientImage& page = *FwGetPrintedPage(0);
        ASSERT_EQ(page.Width(), 4800);
        EXPECT_EQ(Differing(page, bare, 6.0, c.height / 600.0, 4800, c.height), 0);
        // Below the picture the page stays blank.
        EXPECT_EQ(page.GetPixel(10, c.height + 2), RGB(255, 255, 255));
        EXPECT_NE(page.GetPixel(10, c.height - 2), RGB(255, 255, 255));
        EXPECT_TRUE(view->m_Dib.IsEmpty()); // freed when the job ended
    }
}

// Direct printing (57608) asks nothing; a refused dialog prints nothing and
// keeps no picture; a view with an empty client area prints a blank page.
TEST(ViewPrint, ARefusedDialogOrAnEmptyViewPrintsNothing)
{
    FwPrintTarget t;
    t.kind = FwPrintTarget::Image;
    t.cxPage = 400;
    t.cyPage = 300;
    TargetScope target(t);
    {
        ViewScene scene(200, 150);
        Furnish(scene.Doc());
        CTestView* view = scene.AddView();
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.Answer(QVMODAL_PRINTDIALOG, [](CQVModalRequest&) { return IDCANCEL; });
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
        EXPECT_TRUE(answers.IsFinished());
        EXPECT_EQ(FwGetPrintedPageCount(), 0);
        EXPECT_TRUE(view->m_Dib.IsEmpty());

        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        EXPECT_EQ(answers.GetAskedCount(), 1); // no second question
        EXPECT_EQ(FwGetPrintedPageCount(), 1);
    }
    {
        ViewScene scene(200, 150);
        Furnish(scene.Doc());
        CTestView* view = scene.AddView();
        view->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
        ASSERT_EQ(FwGetPrintedPageCount(), 2);
        const CClientImage blank(400, 300, RGB(255, 255, 255));
        EXPECT_TRUE(FwGetPrintedPage(1)->SamePixels(blank));
    }
}

// The preview shows the page printing would give, asks no print dialog,
// and frees the picture once its window closes.
TEST(ViewPrint, ThePreviewShowsThePrintedPage)
{
    ViewScene scene(200, 150);
    Furnish(scene.Doc());
    CTestView* view = scene.AddView();
    FwPrintTarget t;
    t.kind = FwPrintTarget::Image;
    t.cxPage = 800;
    t.cyPage = 1000;
    TargetScope target(t);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    ASSERT_EQ(FwGetPrintedPageCount(), 1);

    CQVScriptedAnswerer answers;
    CQVModalAnswererScope scope(&answers);
    bool shown = false;
    answers.Answer(QVMODAL_PRINTPREVIEW, [&](CQVModalRequest& r) {
        const CPrintInfo* info = static_cast<const CPrintInfo*>(r.m_pObject);
        EXPECT_TRUE(info->m_bPreview);
        EXPECT_EQ(info->FwGetPreviewPageCount(), 1);
        if (const CClientImage* page = info->FwGetPreviewPage(0))
            shown = page->SamePixels(*FwGetPrintedPage(0));
        EXPECT_FALSE(view->m_Dib.IsEmpty()); // held while the preview is open
        return IDCANCEL;
    });
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW, 0);
    EXPECT_TRUE(answers.IsFinished());
    EXPECT_EQ(answers.GetUnexpectedCount(), 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(view->m_Dib.IsEmpty());
}

// A PDF printout, rasterised by poppler's pdftoppm at the printing
// resolution: the picture spans the sheet's width (A4, 210 mm at 96 dpi is
// 793.7 pixels) with the captured pixels.
TEST(ViewPrint, APdfPrintoutShowsTheCapture)
{
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    char tmpl[] = "/tmp/qvprintXXXXXX";
    const std::string dir = mkdtemp(tmpl);
    const std::string pdf = dir + "/view.pdf";

    ViewScene scene(397, 300);
    Furnish(scene.Doc());
    CTestView* view = scene.AddView();
    CClientImage bare(1, 1);
    Bare(view, &bare);
    {
        FwPrintTarget t;
        t.kind = FwPrintTarget::Pdf;
        t.strPdfPath = pdf.c_str();
        t.nDpiX = t.nDpiY = 96;
        TargetScope target(t);
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT, 0);
    }
    struct stat st;
    ASSERT_EQ(stat(pdf.c_str(), &st), 0);
    EXPECT_NE(stat((pdf + ".part").c_str(), &st), 0);
    const std::string cmd = "/usr/bin/pdftoppm -r 96 -png -singlefile '" + pdf + "' '" + dir + "/page'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const QImage png(QString::fromStdString(dir + "/page.png"));
    ASSERT_FALSE(png.isNull());
    EXPECT_NEAR(png.width(), 794, 1);
    const double scale = png.width() / 397.0;
    // Sampled inside the picture, away from the edges of its strokes; the
    // PDF may compress the picture, so colours are compared within a margin.
    int checked = 0, off = 0;
    for (int y = 4; y < static_cast<int>(300 * scale) - 4; y += 9)
        for (int x = 4; x < png.width() - 4; x += 9)
        {
            const COLORREF want = bare.GetPixel(static_cast<int>(x / scale), static_cast<int>(y / scale));
            const QRgb got = png.pixel(x, y);
            ++checked;
            off += std::abs(qRed(got) - GetRValue(want)) > 40 || std::abs(qGreen(got) - GetGValue(want)) > 40 ||
                           std::abs(qBlue(got) - GetBValue(want)) > 40
                       ? 1
                       : 0;
        }
    EXPECT_GT(checked, 2000);
    EXPECT_LT(off, checked / 50) << off << " of " << checked;
    // Below the picture the sheet is white.
    EXPECT_EQ(png.pixel(png.width() / 2, static_cast<int>(300 * scale) + 20) & 0xFFFFFF, 0xFFFFFFu);
    std::system(("rm -rf '" + dir + "'").c_str());
}

// A target that cannot print (a PDF without a file name) says so and
// prints nothing; the view keeps no picture.
TEST(ViewPrint, NoPrinterIsReportedAndPrintsNothing)
{
    ViewScene scene(200, 150);
    CTestView* view = scene.AddView();
    FwPrintTarget t;
    t.kind = FwPrintTarget::Pdf;
    TargetScope target(t);
    CQVScriptedAnswerer answers;
    CQVModalAnswererScope scope(&answers);
    answers.AnswerMessageBox(IDOK);
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT, 0);
    EXPECT_TRUE(answers.IsFinished());
    ASSERT_EQ(answers.GetAskedCount(), 1);
    EXPECT_EQ(answers.GetLastAsked()->m_strText, CString("没有可用的打印机。"));
    EXPECT_TRUE(view->m_Dib.IsEmpty());
}
