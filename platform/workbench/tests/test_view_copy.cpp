// Copying the view: the clipboard gets a picture of the client size; a
// refusing clipboard gets exactly one retry through the event queue, and
// the retry flag is cleared only by a success.
#include "test_view_fixture.h"

#include <QApplication>

#include "fw_clipboard.h"

using namespace viewtest;

namespace
{
void Pump()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

// A clipboard that records what it is given, or refuses it.
class CRecordingClipboard : public CQVClipboard
{
public:
    BOOL bRefuse = FALSE;
    int nOffers = 0;
    int nWidth = 0, nHeight = 0;
    std::vector<DWORD> pixels;

    BOOL Open() override { return TRUE; }
    BOOL Empty() override { return TRUE; }
    BOOL SetImage(int w, int h, const std::vector<DWORD>& px) override
    {
        ++nOffers;
        if (bRefuse)
            return FALSE;
        nWidth = w;
        nHeight = h;
        pixels = px;
        return TRUE;
    }
    void Close() override {}
};

struct ClipboardScope
{
    CQVClipboard* previous;
    explicit ClipboardScope(CQVClipboard* p) : previous(AfxSetClipboard(p)) {}
    ~ClipboardScope() { AfxSetClipboard(previous); }
};
} // namespace

TEST(ViewCopy, TheClipboardGetsTheClientPicture)
{
    ViewScene scene(160, 90);
    CTestView* view = scene.AddView();
    view->ChangeCursor(0);
    CClientImage* img = scene.Picture(view);
    CRecordingClipboard clip;
    ClipboardScope scope(&clip);
    view->SendMessage(WM_COMMAND, 57634, 0);
    EXPECT_EQ(clip.nOffers, 1);
    ASSERT_EQ(clip.nWidth, 160);
    ASSERT_EQ(clip.nHeight, 90);
    ASSERT_EQ(clip.pixels.size(), 160u * 90u);
    int differing = 0;
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x)
        {
            const DWORD p = clip.pixels[static_cast<size_t>(y) * 160 + x];
            differing += RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF) != img->GetPixel(x, y) ? 1 : 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_TRUE(view->m_Dib.IsEmpty()); // the view freed its block
    Pump();
    EXPECT_EQ(clip.nOffers, 1); // nothing was posted
}

// One failure posts one retry; the retry failing too posts nothing more and
// leaves the flag set, so the next failed copy is not retried either; a
// success clears it.
// The retry flag is shared by every view of the process, and only a copy
// that succeeds clears it: a test of the retry starts with one.
void StartWithoutAPendingRetry(CWnd* view, CRecordingClipboard& clip)
{
    clip.bRefuse = FALSE;
    view->SendMessage(WM_COMMAND, 57634, 0);
    clip.nOffers = 0;
}

TEST(ViewCopy, ARefusedCopyIsRetriedOnce)
{
    ViewScene scene(50, 40);
    CTestView* view = scene.AddView();
    CRecordingClipboard clip;
    ClipboardScope scope(&clip);
    StartWithoutAPendingRetry(view, clip);
    clip.bRefuse = TRUE;
    view->SendMessage(WM_COMMAND, 57634, 0);
    EXPECT_EQ(clip.nOffers, 1);
    Pump();
    EXPECT_EQ(clip.nOffers, 2); // the retry
    Pump();
    EXPECT_EQ(clip.nOffers, 2);

    view->SendMessage(WM_COMMAND, 57634, 0); // flag still set: no retry
    Pump();
    EXPECT_EQ(clip.nOffers, 3);

    clip.bRefuse = FALSE;
    view->SendMessage(WM_COMMAND, 57634, 0); // success clears the flag
    EXPECT_EQ(clip.nOffers, 4);
    clip.bRefuse = TRUE;
    view->SendMessage(WM_COMMAND, 57634, 0);
    Pump();
    EXPECT_EQ(clip.nOffers, 6); // retried again
}

// The retry of a view closed before it runs is dropped.
TEST(ViewCopy, TheRetryOfAClosedViewIsDropped)
{
    CRecordingClipboard clip;
    ClipboardScope scope(&clip);
    {
        ViewScene scene(50, 40);
        CTestView* view = scene.AddView();
        StartWithoutAPendingRetry(view, clip);
        clip.bRefuse = TRUE;
        view->SendMessage(WM_COMMAND, 57634, 0);
        EXPECT_EQ(clip.nOffers, 1);
    }
    Pump();
    EXPECT_EQ(clip.nOffers, 1);
}

// With the window system's own clipboard (offscreen): an image of the
// client size is there after the copy.
TEST(ViewCopy, TheSystemClipboardHoldsTheClientSize)
{
    ViewScene scene(123, 45);
    CTestView* view = scene.AddView();
    view->SendMessage(WM_COMMAND, 57634, 0);
    const SIZE size = AfxGetClipboardImageSize();
    EXPECT_EQ(size.cx, 123);
    EXPECT_EQ(size.cy, 45);
}
