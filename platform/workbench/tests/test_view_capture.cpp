// Captures of the view for printing, ".bmp" export and copying: the picture
// is the client image as shown (highlights in, XOR cursor out), stored as a
// 24-bit bottom-up DIB.
#include "test_view_fixture.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "QVDibCapture.h"
#include "QVLine.h"

using namespace viewtest;

namespace
{
std::string TempDir()
{
    static std::string dir;
    if (dir.empty())
    {
        char tmpl[] = "/tmp/qvcaptureXXXXXX";
        dir = mkdtemp(tmpl);
    }
    return dir;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

DWORD LE32(const std::string& s, size_t at)
{
    return static_cast<DWORD>(static_cast<unsigned char>(s[at])) |
           static_cast<DWORD>(static_cast<unsigned char>(s[at + 1])) << 8 |
           static_cast<DWORD>(static_cast<unsigned char>(s[at + 2])) << 16 |
           static_cast<DWORD>(static_cast<unsigned char>(s[at + 3])) << 24;
}

// A scene with something to see: a coloured background, a red line and a
// highlighted black one.
CQVLine* Furnish(CQVDoc* pDoc)
{
    SetWindows(pDoc, 0, 0, 100, 100);
    tagQVCOLORINFO c = pDoc->GetColorInfo();
    c.fBackground[0] = 0.2f;
    c.fBackground[1] = 0.4f;
    c.fBackground[2] = 0.6f;
    pDoc->SetColorInfo(c);
    pDoc->AddLine(5, 10, 95, 80, RGB(255, 0, 0), 1.0);
    CQVLine* pLine = pDoc->AddLine(10, 50, 90, 50, RGB(0, 0, 0), 1.0);
    pLine->Highlight(TRUE, FALSE);
    return pLine;
}

// The client image with the cursor hidden: what a capture must hold.
void Bare(CTestView* view, CClientImage* out)
{
    const int old = view->ChangeCursor(0);
    view->QVUpdateWindow();
    out->CopyFrom(*view->GetClientImage());
    view->ChangeCursor(old);
}
} // namespace

// A BMP of an 801 x 600 view: 2403 bytes a row rounded up to 2404, pixels
// at offset 54, the file exactly header plus pixels, and every pixel the
// client's (bottom-up) with the cursor left out.
TEST(ViewCapture, BmpOfTheClientArea)
{
    ViewScene scene(801, 600);
    CQVLine* pLit = Furnish(scene.Doc());
    CTestView* view = scene.AddView();
    view->OnMouseMove(0, CPoint(400, 300)); // the pointer in the view
    view->ChangeCursor(2);
    CClientImage bare(1, 1);
    Bare(view, &bare);
    CClientImage shown(1, 1);
    shown.CopyFrom(*view->GetClientImage());
    ASSERT_FALSE(shown.SamePixels(bare)); // the cursor is on screen

    const std::string path = TempDir() + "/view.bmp";
    view->SaveScreenToBMPFile(path.c_str());
    EXPECT_TRUE(view->m_Dib.IsEmpty()); // freed after the export
    EXPECT_EQ(view->m_iCursorMode, 2);  // and the cursor is back
    const std::string f = ReadFile(path);
    ASSERT_EQ(f.size(), 54u + 2404u * 600u);
    EXPECT_EQ(f.substr(0, 2), "BM");
    EXPECT_EQ(LE32(f, 2), f.size());
    EXPECT_EQ(LE32(f, 10), 54u);
    EXPECT_EQ(LE32(f, 14), 40u);  // header size
    EXPECT_EQ(LE32(f, 18), 801u); // width
    EXPECT_EQ(LE32(f, 22), 600u); // height > 0: bottom-up
    EXPECT_EQ(static_cast<unsigned char>(f[28]), 24); // bits per pixel
    EXPECT_EQ(LE32(f, 30), 0u);   // BI_RGB
    int differing = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 801; ++x)
        {
            const size_t at = 54 + static_cast<size_t>(599 - y) * 2404 + 3 * x;
            const COLORREF c = RGB(static_cast<unsigned char>(f[at + 2]), static_cast<unsigned char>(f[at + 1]),
                                   static_cast<unsigned char>(f[at]));
            differing += c != bare.GetPixel(x, y) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    // the highlight is in the picture: without it the client differs
    pLit->Highlight(FALSE, FALSE);
    CClientImage unlit(1, 1);
    Bare(view, &unlit);
    EXPECT_FALSE(unlit.SamePixels(bare));
}

// A failed write reports FALSE and leaves neither the file nor a part of it.
TEST(ViewCapture, FailedWriteLeavesNoFile)
{
    CClientImage img(64, 48, RGB(1, 2, 3));
    CImageDC dc(&img);
    CQVDibCapture dib;
    ASSERT_TRUE(dib.Capture(&dc, 0, 0, 64, 48));

    const std::string dir = TempDir() + "/a-folder";
    mkdir(dir.c_str(), 0700);
    for (const std::string& path : {TempDir() + "/missing/x.bmp", dir})
    {
        EXPECT_FALSE(dib.WriteBmpFile(path.c_str())) << path;
        EXPECT_FALSE(Exists(path + ".part")) << path;
    }
    EXPECT_FALSE(Exists(TempDir() + "/missing/x.bmp"));

    // A short write (a full disk), made with a file-size limit below the
    // picture's 54 + 192 x 48 bytes.
    const std::string shortPath = TempDir() + "/short.bmp";
    unlink(shortPath.c_str()); // the folder is the executable's: a repeated run finds it
    std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit old;
    getrlimit(RLIMIT_FSIZE, &old);
    struct rlimit tight = old;
    tight.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
    const BOOL ok = dib.WriteBmpFile(shortPath.c_str());
    setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Exists(shortPath));
    EXPECT_FALSE(Exists(shortPath + ".part"));

    // and the same picture writes whole where it can
    EXPECT_TRUE(dib.WriteBmpFile(shortPath.c_str()));
    EXPECT_EQ(ReadFile(shortPath).size(), 54u + 192u * 48u);
}

// An empty rectangle gives no DIB, and no DIB draws nothing.
TEST(ViewCapture, EmptyCaptureDrawsNothing)
{
    CClientImage img(20, 10, RGB(9, 9, 9));
    CImageDC dc(&img);
    CQVDibCapture dib;
    for (const CRect& r : {CRect(5, 0, 5, 10), CRect(0, 4, 20, 4), CRect(8, 0, 3, 10)})
    {
        EXPECT_FALSE(dib.Capture(&dc, r.left, r.top, r.right, r.bottom));
        EXPECT_TRUE(dib.IsEmpty());
        EXPECT_FALSE(dib.WriteBmpFile((TempDir() + "/empty.bmp").c_str()));
    }
    CClientImage page(40, 40, RGB(255, 255, 255));
    CImageDC pageDC(&page);
    EXPECT_EQ(dib.Draw(pageDC.GetSafeHdc(), CRect(0, 0, 40, 40), CRect(0, 0, 20, 10)), 0);
    EXPECT_EQ(page.GetPixel(0, 0), RGB(255, 255, 255));
    EXPECT_FALSE(Exists(TempDir() + "/empty.bmp"));
}

// Drawing a capture back at its own size gives the captured pixels; a
// sub-rectangle lands where it is asked to.
TEST(ViewCapture, DrawGivesTheCapturedPixelsBack)
{
    CClientImage img(30, 20, RGB(255, 255, 255));
    {
        CImageDC dc(&img);
        dc.FillSolidRect(0, 0, 10, 5, RGB(200, 10, 20));
        dc.FillSolidRect(25, 15, 5, 5, RGB(0, 90, 0));
        dc.SetPixel(13, 7, RGB(1, 2, 3));
    }
    CImageDC dc(&img);
    CQVDibCapture dib;
    ASSERT_TRUE(dib.Capture(&dc, 0, 0, 30, 20));
    CClientImage copy(30, 20, RGB(0, 0, 0));
    CImageDC copyDC(&copy);
    EXPECT_EQ(dib.Draw(copyDC.GetSafeHdc(), CRect(0, 0, 30, 20), CRect(0, 0, 30, 20)), 20);
    copyDC.Flush();
    EXPECT_TRUE(copy.SamePixels(img));

    CClientImage part(10, 10, RGB(0, 0, 0));
    CImageDC partDC(&part);
    dib.Draw(partDC.GetSafeHdc(), CRect(2, 2, 7, 7), CRect(25, 15, 30, 20));
    partDC.Flush();
    EXPECT_EQ(part.GetPixel(2, 2), RGB(0, 90, 0));
    EXPECT_EQ(part.GetPixel(6, 6), RGB(0, 90, 0));
    EXPECT_EQ(part.GetPixel(7, 7), RGB(0, 0, 0));
    EXPECT_EQ(part.GetPixel(1, 1), RGB(0, 0, 0));
}

// An 800 x 600 view on a page 4800 pixels wide at equal resolutions fills
// 4800 x 3600 pixels (600 x 96 x 4800 / (800 x 96)), each page pixel the
// client pixel it is stretched from; the page's height is not consulted and
// below the picture the page stays as it was.
TEST(ViewCapture, PrintSpansThePageWidth)
{
    ViewScene scene(800, 600);
    Furnish(scene.Doc());
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    CClientImage bare(1, 1);
    Bare(view, &bare);

    ASSERT_TRUE(view->CaptureView());
    CClientImage page(4800, 3700, RGB(255, 255, 0));
    {
        CImageDC printer(&page);
        printer.m_bPrinting = TRUE;
        view->OnDraw(&printer);
    }
    int differing = 0;
    for (int y = 3; y < 3600; y += 6)
        for (int x = 3; x < 4800; x += 6)
            differing += page.GetPixel(x, y) != bare.GetPixel(x / 6, y / 6) ? 1 : 0;
    EXPECT_EQ(differing, 0);
    EXPECT_NE(page.GetPixel(4799, 3599), RGB(255, 255, 0));
    EXPECT_EQ(page.GetPixel(0, 3600), RGB(255, 255, 0));
    EXPECT_EQ(page.GetPixel(4799, 3699), RGB(255, 255, 0));

    // without a capture the page stays blank
    view->m_Dib.Free();
    CClientImage blank(4800, 3700, RGB(255, 255, 0));
    CClientImage again(4800, 3700, RGB(255, 255, 0));
    {
        CImageDC printer(&again);
        printer.m_bPrinting = TRUE;
        view->OnDraw(&printer);
    }
    EXPECT_TRUE(again.SamePixels(blank));
}

// Command 42700: a save dialog for ".bmp" files, then the export; a
// cancelled dialog writes nothing.
TEST(ViewCapture, SaveImageCommandAsksForAFile)
{
    ViewScene scene(120, 80);
    CTestView* view = scene.AddView();
    const std::string path = TempDir() + "/cmd.bmp";
    unlink(path.c_str()); // the folder is the executable's: a repeated run finds it
    {
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerFileDialog(IDCANCEL);
        view->SendMessage(WM_COMMAND, 42700, 0);
        ASSERT_EQ(answers.GetAskedCount(), 1);
        const CQVModalRequest& q = *answers.GetLastAsked();
        EXPECT_FALSE(q.m_bOpenFileDialog);
        EXPECT_EQ(q.m_strDefExt, CString("bmp"));
        EXPECT_EQ(q.m_strFileName, CString("*.bmp"));
        EXPECT_EQ(q.m_strFilter, CString("Windows Bitmap Files (*.bmp)|*.bmp|All Files (*.*)|*.*||"));
        EXPECT_EQ(q.m_dwFlags & OFN_HIDEREADONLY, static_cast<DWORD>(OFN_HIDEREADONLY));
    }
    EXPECT_FALSE(Exists(path));
    {
        CQVScriptedAnswerer answers;
        CQVModalAnswererScope scope(&answers);
        answers.AnswerFileDialog(IDOK, path.c_str());
        view->SendMessage(WM_COMMAND, 42700, 0);
        EXPECT_TRUE(answers.IsFinished());
    }
    EXPECT_EQ(ReadFile(path).size(), 54u + 360u * 80u);
}
