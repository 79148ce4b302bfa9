// The residual-thrust settings: the surface list, its selection, what OK
// stores, and the refusal without a surface.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "QVLine.h"
#include "QVPushForceSettingForm.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelGraphicData.h"

namespace
{
using Store = std::vector<std::unique_ptr<CQVDrwGeneral>>;

template <class T>
CQVDrwGeneral* Add(Store& store, CQVDrwList* list, const char* name)
{
    store.emplace_back(new T);
    store.back()->SetName(name);
    list->AddTail(store.back().get());
    return store.back().get();
}
} // namespace

TEST(PushForceForm, ListOrderSelectionAndStore)
{
    CSkarvelGraphicData gd;
    Store objects;
    CQVDrwGeneral* b = Add<CQVJointPLine>(objects, gd.m_pJointPLineList, "B");
    CQVDrwGeneral* a = Add<CQVSlideArc>(objects, gd.m_pCustomArcList, "A");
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
    Store objects;
    CQVDrwGeneral* arc = Add<CQVSlideArc>(objects, gd.m_pCustomArcList, "S");
    Add<CQVPLine>(objects, gd.m_pCustomPLineList, "S");
    CQVPushForceSettingForm f;
    f.Open(gd);
    f.m_nSurface = 1;
    ASSERT_TRUE(f.Store(gd));
    EXPECT_EQ(gd.m_pThrustSurface, arc);
}
