// The clipboard seam: a DIB block reaches the window system's clipboard as
// an image of its size, and a failing seam is reported, never as success.
#include "fw_clipboard.h"
#include "fw_gdi.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A 24-bit bottom-up DIB of w x h, every pixel (r, g, b), in a memory block.
HGLOBAL MakeDib(int w, int h, BYTE r, BYTE g, BYTE b)
{
    // DIB rows are padded to a multiple of four bytes: 801 pixels take 2403 bytes and get a stride
    // of 2404, 3 pixels take 9 and get 12.
    const size_t stride = (size_t)((w * 3 + 3) / 4 * 4);
    HGLOBAL hMem = GlobalAlloc(GHND, sizeof(BITMAPINFOHEADER) + stride * (size_t)h);
    auto* p = (BYTE*)GlobalLock(hMem);
    BITMAPINFOHEADER bih{};
    bih.biSize = sizeof bih;
    bih.biWidth = w;
    bih.biHeight = h;
    bih.biPlanes = 1;
    bih.biBitCount = 24;
    bih.biCompression = BI_RGB;
    std::memcpy(p, &bih, sizeof bih);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            // A positive biHeight means row 0 is the bottom one, and each pixel is stored blue,
            // green, red.
            BYTE* px = p + sizeof bih + stride * (size_t)y + (size_t)x * 3;
            px[0] = b;
            px[1] = g;
            px[2] = r;
        }
    GlobalUnlock(hMem);
    return hMem;
}

// A seam whose Open and SetImage answers the test switches. Its counters tell a block the seam
// refused from one that was turned away before reaching it.
class CFailingClipboard : public CQVClipboard {
public:
    BOOL m_bOpen = TRUE, m_bSet = TRUE;
    int m_nSet = 0, m_nClosed = 0;
    int m_w = 0, m_h = 0;
    DWORD m_first = 0;
    BOOL Open() override { return m_bOpen; }
    BOOL Empty() override { return TRUE; }
    BOOL SetImage(int w, int h, const std::vector<DWORD>& px) override
    {
        ++m_nSet;
        m_w = w;
        m_h = h;
        m_first = px.empty() ? 0 : px[0];
        return m_bSet;
    }
    void Close() override { ++m_nClosed; }
};

}  // namespace

TEST(Clipboard, ACopiedDibLandsOnTheClipboardAsAnImageOfItsSize)
{
    qvtest::EnsureQtApp();
    HGLOBAL h = MakeDib(801, 600, 10, 20, 30);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_FALSE(OpenClipboard(nullptr)) << "one owner at a time";
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(SetClipboardData(CF_DIB, h), h);
    EXPECT_TRUE(CloseClipboard());
    const SIZE s = AfxGetClipboardImageSize();
    EXPECT_EQ(s.cx, 801);
    EXPECT_EQ(s.cy, 600);
    // 2404 is the padded row of 801 pixels. The size must still be readable after the clipboard
    // has closed.
    EXPECT_EQ(GlobalSize(h), sizeof(BITMAPINFOHEADER) + 2404u * 600u) << "the block stays the caller's";
    // GlobalFree answers NULL on success, so this also shows that the clipboard did not free the
    // block.
    EXPECT_EQ(GlobalFree(h), nullptr);
    EXPECT_EQ(GlobalLock(h), nullptr) << "a freed handle is no block";
}

TEST(Clipboard, AFailingSeamIsReportedAndMalformedBlocksAreRefused)
{
    qvtest::EnsureQtApp();
    CFailingClipboard fake;
    CQVClipboard* old = AfxSetClipboard(&fake);
    HGLOBAL h = MakeDib(3, 2, 255, 0, 0);
    fake.m_bOpen = FALSE;
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(SetClipboardData(CF_DIB, h), nullptr) << "not open";
    fake.m_bOpen = TRUE;
    ASSERT_TRUE(OpenClipboard(nullptr));
    fake.m_bSet = FALSE;
    EXPECT_EQ(SetClipboardData(CF_DIB, h), nullptr);
    fake.m_bSet = TRUE;
    EXPECT_EQ(SetClipboardData(CF_DIB, h), h);
    EXPECT_EQ(fake.m_w, 3);
    EXPECT_EQ(fake.m_h, 2);
    // Pixels arrive as 0xAARRGGBB with full alpha: the DIB's bytes 0, 0, 255 become 0xFFFF0000.
    EXPECT_EQ(fake.m_first, 0xFFFF0000u) << "top row first, red";
    // Blocks that are no such picture: too short, another format, unknown handle.
    HGLOBAL shortBlock = GlobalAlloc(GHND, 20);
    EXPECT_EQ(SetClipboardData(CF_DIB, shortBlock), nullptr);
    EXPECT_EQ(SetClipboardData(CF_BITMAP, h), nullptr);
    EXPECT_EQ(SetClipboardData(CF_DIB, (HANDLE)(UINT_PTR)0x7), nullptr);
    // One call was refused by the seam and one accepted. The call made before opening and the
    // three malformed ones stop earlier and never reach SetImage.
    EXPECT_EQ(fake.m_nSet, 2);
    EXPECT_TRUE(CloseClipboard());
    EXPECT_EQ(fake.m_nClosed, 1);
    EXPECT_FALSE(CloseClipboard());
    GlobalFree(shortBlock);
    GlobalFree(h);
    // The fake ends with this test, so the former seam goes back first.
    AfxSetClipboard(old);
}
