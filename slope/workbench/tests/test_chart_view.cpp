// The chart frame in a slope view's picture: a BMP export of the view shows
// it, as printing and the report's picture do (they copy the same image).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "fw_commctrl.h"
#include "fw_drives.h"
#include "fw_ui.h"

#include "QVAxis.h"
#include "QVClassIcons.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
// How many pixels of the 24-bit BMP file have the colour c.
int CountInBmp(const std::string& path, COLORREF c, int* width, int* height)
{
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (b.size() < 54)
        return -1;
    auto u32 = [&](size_t at) {
        return (uint32_t)(unsigned char)b[at] | (uint32_t)(unsigned char)b[at + 1] << 8 |
               (uint32_t)(unsigned char)b[at + 2] << 16 | (uint32_t)(unsigned char)b[at + 3] << 24;
    };
    const int w = (int)u32(18), h = std::abs((int)u32(22));
    const int bits = (unsigned char)b[28];
    *width = w;
    *height = h;
    const int bytes = bits / 8;
    const size_t stride = ((size_t)w * bits + 31) / 32 * 4;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const size_t at = u32(10) + y * stride + (size_t)x * bytes;
            if (at + 2 < b.size() && RGB((unsigned char)b[at + 2], (unsigned char)b[at + 1], (unsigned char)b[at]) == c)
                ++n;
        }
    return n;
}
} // namespace

TEST(ChartView, ABmpExportOfASlopeViewShowsTheFrame)
{
    std::unique_ptr<CWinApp> app(NewSkarvelTestApp());
    TempFolder drive;
    AfxSetDriveFolder('d', drive.path().c_str());
    {
        CSkarvelDoc doc;
        doc.m_bAutoDelete = FALSE;
        std::unique_ptr<CWnd> host;
        CSkarvelView* view = CreateSlopeView(&doc, host);
        view->OnInitialUpdate();
        CSkarvelGraph* frame = nullptr;
        POSITION pos = doc.GetDrawList()->GetHeadPosition();
        while (pos && !frame)
            frame = dynamic_cast<CSkarvelGraph*>(doc.GetDrawList()->GetNext(pos));
        ASSERT_NE(frame, nullptr);
        const COLORREF color = frame->GetFrameColor();
        // The frame over the middle of what the view shows (headless, nothing
        // zooms to the extents), scaled to its corners.
        tagQVWINDOWRECT win;
        view->GetCurrentWindowCoord(&win);
        const double dx = win.xmax - win.xmin, dy = win.ymax - win.ymin;
        const QVPoint2<double> ll(win.xmin + 0.2 * dx, win.ymin + 0.2 * dy),
            ur(win.xmax - 0.1 * dx, win.ymax - 0.1 * dy);
        frame->SetLowerLeftPt(ll);
        frame->SetUpperRightPt(ur);
        frame->SetXStartValue(ll.x);
        frame->SetXEndValue(ur.x);
        frame->SetYStartValue(ll.y);
        frame->SetYEndValue(ur.y);
        frame->SetXMajorTickInterval(dx / 10);
        frame->SetYMajorTickInterval(dy / 10);
        view->Invalidate();
        view->UpdateWindow();

        const std::string bmp = drive.file("view.bmp");
        view->SaveScreenToBMPFile(bmp.c_str());
        int w = 0, h = 0;
        const int n = CountInBmp(bmp, color, &w, &h);
        EXPECT_EQ(w, 640);
        EXPECT_EQ(h, 480);
        // Four sides of 0.7 x 640 and 0.7 x 480 pixels, their ticks and labels.
        EXPECT_GT(n, 2 * (448 + 336)) << "frame colour " << std::hex << color;
        DestroySlopeView(view, host);
    }
    AfxSetDriveFolder('d', nullptr);
    app.reset();
}

// The class icons of the axis and the frame (bitmaps 4002 and 4009) join the
// trees' image list at their first GetImageIndex, once a tree made the list.
TEST(ChartView, ClassIconsJoinTheTreeImageList)
{
    std::unique_ptr<CWinApp> app(NewSkarvelTestApp());
    QVReleaseTreeImageList(); // an earlier test's trees may have made it
    {
        CQVAxis axis;
        CSkarvelGraph frame;
        EXPECT_EQ(axis.GetImageIndex(), -1); // no tree yet
        ASSERT_NE(QVMakeTreeImageList(), nullptr);
        const int a = axis.GetImageIndex(), f = frame.GetImageIndex();
        EXPECT_GE(a, 0);
        EXPECT_GE(f, 0);
        EXPECT_NE(a, f);
        EXPECT_EQ(CQVAxis().GetImageIndex(), a); // one icon per class
        EXPECT_LT(f, QVGetTreeImageList()->GetImageCount());
        QVReleaseTreeImageList();
    }
    app.reset();
}
