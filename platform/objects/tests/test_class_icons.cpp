// Class icons in the trees' shared image list: none before a tree made the
// list, then each class's image of strip 205, the same index every time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fw_commctrl.h"
#include "fw_gdi.h"
#include "fw_ui.h"

#include "QVArc.h"
#include "QVClassIcons.h"
#include "QVLine.h"
#include "QVNode.h"
#include "QVPosition.h"

#include "QVTestApp.h"

namespace
{
void EnsureApp()
{
    qvtest::TestApp("VorlaneTests");
}

// Image nImage of the list drawn on white, against cell nCell of strip 205.
bool SameAsStripCell(CImageList* pList, int nImage, int nCell)
{
    CClientImage img(16, 16, RGB(255, 255, 255));
    {
        CImageDC dc(&img);
        pList->Draw(&dc, nImage, POINT{0, 0}, ILD_TRANSPARENT);
    }
    CBitmap strip;
    if (!strip.LoadBitmap(205))
        return false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (img.GetPixel(x, y) != strip.GetImage()->GetPixel(16 * nCell + x, y))
                return false;
    return true;
}
} // namespace

TEST(ClassIcons, NoneBeforeATreeThenTheClassesImages)
{
    EnsureApp();
    QVReleaseTreeImageList(); // an earlier test's trees may have made it
    CQVLine line;
    CQVNode node;
    EXPECT_EQ(line.GetImageIndex(), -1); // objects made before any tree
    EXPECT_EQ(QVGetTreeImageList(), nullptr);

    CImageList* pList = QVMakeTreeImageList();
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(QVMakeTreeImageList(), pList);
    ASSERT_EQ(pList->GetImageCount(), 3); // root, stage, other stages

    struct Case
    {
        const CQVDrwGeneral* obj;
        int cell;
    };
    CQVArc arc;
    CQVPosition point;
    const Case cases[] = {{&line, 0}, {&arc, 3}, {&node, 8}, {&point, 13}};
    for (const Case& c : cases)
    {
        const int index = c.obj->GetImageIndex();
        ASSERT_GE(index, 3) << c.cell;
        EXPECT_EQ(c.obj->GetImageIndex(), index) << c.cell;
        EXPECT_TRUE(SameAsStripCell(pList, index, c.cell)) << c.cell;
    }
    // one strip appended once, whatever the number of classes asking
    EXPECT_EQ(pList->GetImageCount(), 3 + 14);
    EXPECT_EQ(CQVLine().GetImageIndex(), line.GetImageIndex());

    QVReleaseTreeImageList();
    EXPECT_EQ(line.GetImageIndex(), -1);
}
