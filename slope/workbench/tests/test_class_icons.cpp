// Every slope class shows its own icon in the workspace tree: its bitmap joins
// the trees' shared image list at the first GetImageIndex once a tree made
// the list, once per class, as the platform's classes do.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "fw_commctrl.h"
#include "fw_gdi.h"
#include "fw_ui.h"

#include "QVAxis.h"
#include "QVClassIcons.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelGraph.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
// Image nImage of the list drawn on white, against bitmap nBitmapID (whose
// white is the mask, so it stays white either way).
bool SameAsBitmap(CImageList* pList, int nImage, UINT nBitmapID)
{
    CClientImage img(16, 16, RGB(255, 255, 255));
    {
        CImageDC dc(&img);
        pList->Draw(&dc, nImage, POINT{0, 0}, ILD_TRANSPARENT);
    }
    CBitmap bmp;
    if (!bmp.LoadBitmap(nBitmapID))
        return false;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (img.GetPixel(x, y) != bmp.GetImage()->GetPixel(x, y))
                return false;
    return true;
}
} // namespace

TEST(SlopeClassIcons, EachClassGetsItsBitmapOnceATreeMadeTheList)
{
    std::unique_ptr<CWinApp> app(NewSkarvelTestApp());
    QVReleaseTreeImageList(); // an earlier test's trees may have made it
    {
        CQVWaterLevelLine water;
        CQVOutLine outline;
        CQVSoilNail nail;
        CQVGeoTextile textile;
        CQVAntiSlidePile pile;
        CQVRetainingWall wall;
        CQVSoilAnchor anchor;
        CQVConcentrationLoad load;
        CQVSoilArea area;
        CQVSlideArc arc;
        CQVPLine pline;
        CQVJointPLine joint;
        CQVAxis axis;
        CSkarvelGraph frame;
        struct Case
        {
            const CQVDrwGeneral* obj;
            UINT bitmap;
        };
        const Case cases[] = {{&water, 4003}, {&outline, 4004}, {&nail, 4010}, {&textile, 4012},
                              {&pile, 4014},  {&wall, 4013},    {&anchor, 4011}, {&load, 4015},
                              {&area, 4007},  {&arc, 4006},     {&pline, 4017},  {&joint, 4030},
                              {&axis, 4002},  {&frame, 4009}};
        for (const Case& c : cases)
            EXPECT_EQ(c.obj->GetImageIndex(), -1) << c.bitmap; // objects read before any tree

        CImageList* pList = QVMakeTreeImageList();
        ASSERT_NE(pList, nullptr);
        const int before = pList->GetImageCount();
        std::set<int> seen;
        for (const Case& c : cases)
        {
            const int index = c.obj->GetImageIndex();
            ASSERT_GE(index, before) << c.bitmap;
            EXPECT_EQ(c.obj->GetImageIndex(), index) << c.bitmap;
            EXPECT_TRUE(seen.insert(index).second) << c.bitmap;
            EXPECT_TRUE(SameAsBitmap(pList, index, c.bitmap)) << c.bitmap;
        }
        // a second object of a class takes no further image
        EXPECT_EQ(CQVSoilNail().GetImageIndex(), nail.GetImageIndex());
        EXPECT_EQ(pList->GetImageCount(), before + (int)(sizeof cases / sizeof cases[0]));
        QVReleaseTreeImageList();
        EXPECT_EQ(nail.GetImageIndex(), -1);
    }
    app.reset();
}
