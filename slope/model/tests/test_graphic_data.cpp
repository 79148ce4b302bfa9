// The graphic data without its objects: defaults, clearing, naming and the
// two optimiser records.
#include <gtest/gtest.h>

#include "QVLine.h"
#include "SkarvelGraphicData.h"
#include "skarvel_test_util.h"

TEST(GraphicData, Defaults)
{
    CSkarvelGraphicData g;
    EXPECT_EQ(g.m_pGraph, nullptr);
    for (int i = 0; i < CSkarvelGraphicData::ROLE_LIST_COUNT; ++i)
    {
        ASSERT_NE(g.GetRoleList(i), nullptr);
        EXPECT_TRUE(g.GetRoleList(i)->IsEmpty());
    }
    EXPECT_EQ(g.m_pSoilTypes->GetSize(), 0);
    EXPECT_EQ(g.m_nCurSoilNailType, -1);
    EXPECT_EQ(g.m_nCurRetainingWallType, -1);
    EXPECT_EQ(g.m_bDynamicDisplay, 1);
    EXPECT_EQ(g.m_nSlipSurfaceKind, SKARVEL_SURFACE_SEARCH_ARC);
    EXPECT_EQ(g.m_dSeismicCoefficient, 0.1);
    EXPECT_EQ(g.m_nSlices, 100);
    EXPECT_EQ(g.m_nPLineSegments, 5);
    EXPECT_EQ(g.m_dSpecifiedSafetyFactor, 1.0);
    // No field is left unset: the load takes the load dialog's defaults.
    EXPECT_EQ(g.m_nLoadDirection, SKARVEL_LOAD_DOWN);
    EXPECT_EQ(g.m_dLoadMagnitude, 10.0);
    EXPECT_EQ(g.m_GAParameter.nPopulationSize, 50);
    EXPECT_EQ(g.m_SimplexParameter.nMaxIterations, 200);
    EXPECT_EQ(g.m_pThrustSurface, nullptr);
}

// Clearing empties lists and tables and drops the chart frame; counters,
// parameters and references stay, so numbering continues.
TEST(GraphicData, ClearingKeepsCountersAndParameters)
{
    CSkarvelGraphicData g;
    CQVLine line;
    g.m_pSoilNailList->AddTail(&line);
    g.m_pBoundaryLineList->AddTail(&line);
    SkarvelSetTableSize(*g.m_pSoilTypes, 2);
    g.m_pGraph = reinterpret_cast<CSkarvelGraph*>(&line);
    EXPECT_EQ(CSkarvelGraphicData::TakeName(g.m_nSoilNailCount, IDS_SKARVEL_NAME_SOILNAIL), "土钉1");
    EXPECT_EQ(CSkarvelGraphicData::TakeName(g.m_nSoilNailCount, IDS_SKARVEL_NAME_SOILNAIL), "土钉2");
    g.m_nSlices = 30;

    g.Clear();
    EXPECT_TRUE(g.m_pSoilNailList->IsEmpty());
    EXPECT_TRUE(g.m_pBoundaryLineList->IsEmpty());
    EXPECT_EQ(g.m_pSoilTypes->GetSize(), 0);
    EXPECT_EQ(g.m_pGraph, nullptr);
    EXPECT_EQ(g.m_nSlices, 30);
    EXPECT_EQ(CSkarvelGraphicData::TakeName(g.m_nSoilNailCount, IDS_SKARVEL_NAME_SOILNAIL), "土钉3");
    EXPECT_EQ(CSkarvelGraphicData::TakeName(g.m_nJointPLineCount, IDS_SKARVEL_NAME_JOINTPLINE), "岩层结构面1");
}

// The optimiser records as sized records: every padding byte is part of
// the stored form.
TEST(GraphicData, OptimiserRecordsStoredBytes)
{
    GAParameter ga = SkarvelDefaultGAParameter();
    const ByteVec gaBytes = Bytes()
                                .l(48)      // size
                                .zeros(4)   // padding
                                .dbl(0.6)   // crossover probability
                                .l(500)     // maximum generations
                                .zeros(4)   // padding
                                .dbl(0.03)  // mutation probability
                                .l(50)      // population
                                .l(32)      // bits per variable
                                .l(10)      // generations without a better best
                                .zeros(4)   // padding
                                .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { WriteSizedStructure(ar, reinterpret_cast<BYTE*>(&ga)); }), gaBytes);

    SimplexParameter sp = SkarvelDefaultSimplexParameter();
    const ByteVec spBytes = Bytes()
                                .l(24)     // size
                                .zeros(4)  // padding
                                .dbl(10.0) // initial step
                                .l(200)    // maximum iterations
                                .zeros(4)  // padding
                                .v;
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { WriteSizedStructure(ar, reinterpret_cast<BYTE*>(&sp)); }), spBytes);
}
