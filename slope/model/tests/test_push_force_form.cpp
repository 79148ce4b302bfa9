// The residual-thrust settings: the surface list, its selection, what OK
// stores, and the refusal without a surface.
#include <gtest/gtest.h>

#include <deque>

#include "QVLine.h"
#include "QVPushForceSettingForm.h"
#include "SkarvelGraphicData.h"

namespace
{
CQVDrwGeneral* Add(std::deque<CQVLine>& store, CQVDrwList* list, const char* name)
{
    store.emplace_back();
    store.back().SetName(name);
    list->AddTail(&store.back());
    return &store.back();
}
} // namespace

TEST(PushForceForm, ListOrderSelectionAndStore)
{
    CSkarvelGraphicData gd;
    std::deque<CQVLine> objects;
    CQVDrwGeneral* b = Add(objects, gd.m_pJointPLineList, "B");
    CQVDrwGeneral* a = Add(objects, gd.m_pCustomArcList, "A");
    CQVPushForceSettingForm f;
    f.Open(gd);
    ASSERT_EQ(f.m_Surfaces.size(), 2u);
    EXPECT_EQ(f.m_Surfaces[0], "A"); // arcs, polylines, then planes
    EXPECT_EQ(f.m_Surfaces[1], "B");
    EXPECT_EQ(f.m_nSurface, 0);
    EXPECT_EQ(f.m_dSafetyFactor, 1.0);

    gd.m_pThrustSurface = b;
    gd.m_dSpecifiedSafetyFactor = 1.3;
    f.Open(gd);
    EXPECT_EQ(f.m_nSurface, 1);
    EXPECT_EQ(f.m_dSafetyFactor, 1.3);

    f.m_nSurface = 0;
    f.m_dSafetyFactor = 1.25;
    ASSERT_TRUE(f.Store(gd));
    EXPECT_EQ(gd.m_pThrustSurface, a);
    EXPECT_EQ(gd.m_dSpecifiedSafetyFactor, 1.25);
}

// Without a surface of the chosen name OK stores nothing, so no thrust run
// starts without its surface.
TEST(PushForceForm, NoSurfaceNoStore)
{
    CSkarvelGraphicData gd;
    CQVPushForceSettingForm f;
    f.Open(gd);
    ASSERT_EQ(f.m_Surfaces.size(), 1u);
    EXPECT_EQ(f.m_Surfaces[0], "无自定义滑动面");
    f.m_dSafetyFactor = 2.0;
    EXPECT_FALSE(f.Store(gd));
    EXPECT_EQ(gd.m_pThrustSurface, nullptr);
    EXPECT_EQ(gd.m_dSpecifiedSafetyFactor, 1.0);
    f.m_nSurface = -1;
    EXPECT_FALSE(f.Store(gd));
}

// Two surfaces of one name: the first in the list's order is stored.
TEST(PushForceForm, SameNamesTakeTheFirst)
{
    CSkarvelGraphicData gd;
    std::deque<CQVLine> objects;
    CQVDrwGeneral* arc = Add(objects, gd.m_pCustomArcList, "S");
    Add(objects, gd.m_pCustomPLineList, "S");
    CQVPushForceSettingForm f;
    f.Open(gd);
    f.m_nSurface = 1;
    ASSERT_TRUE(f.Store(gd));
    EXPECT_EQ(gd.m_pThrustSurface, arc);
}
