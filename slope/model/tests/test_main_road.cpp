// The main road of the slope module, in process: a new document through
// the module's template, two soils, the ground and a layer line, a
// groundwater line, then the stability analysis. The example file is this
// model before the run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <regex>

#include "fw_drives.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVChildFrame.h"
#include "QVDrawingTree.h"
#include "QVLine.h"
#include "QVMainFrame.h"
#include "QVRegionFinder.h"
#include "QVModule.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "QVViewMath.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelModule.h"
#include "SkarvelView.h"
#include "skarvel_frame_fixture.h"

#ifndef SKARVEL_EXAMPLES
#define SKARVEL_EXAMPLES ""
#endif

namespace
{
class MainRoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app = NewSkarvelTestApp();
        AfxSetMessageBoxSink(nullptr);
        AfxGetMessageBoxRecorder().Clear();
        UseTestDrives(m_app, m_drive);
        m_oldCwd = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());

        m_frame = OpenTestMainFrame(m_app);
        ASSERT_NE(m_frame, nullptr);
        m_template = AddModuleTemplate(m_app);
        ASSERT_NE(m_template, nullptr);
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        std::filesystem::current_path(m_oldCwd);
        AfxSetDriveFolder('c', nullptr);
        AfxSetDriveFolder('d', nullptr);
        delete m_app;
    }

    CSkarvelDoc* NewDocument()
    {
        return dynamic_cast<CSkarvelDoc*>(m_template->OpenDocumentFile(nullptr));
    }
    CSkarvelDoc* OpenDocument(const std::string& path)
    {
        return dynamic_cast<CSkarvelDoc*>(m_template->OpenDocumentFile(path.c_str()));
    }
    static CQVView* FirstView(CSkarvelDoc* doc)
    {
        POSITION pos = doc->GetFirstViewPosition();
        return pos ? dynamic_cast<CQVView*>(doc->GetNextView(pos)) : nullptr;
    }

    // The model of the example: two soils, the ground and one layer line,
    // the lower area of soil 1, a groundwater line across the frame and
    // seepage on; the default circle search.
    void BuildModel(CSkarvelDoc* doc)
    {
        CSkarvelGraphicData& gd = *doc->GetGraphicData();
        const CString upper[] = {"", "粉质黏土", "18", "10", "25"};
        const CString lower[] = {"", "砂土", "20", "20", "30"};
        SoilType a = SkarvelSoilTypeFromRow(upper, 5, 0x0000C0FF);
        SoilType b = SkarvelSoilTypeFromRow(lower, 5, 0x00408000);
        gd.m_pSoilTypes->Add(a);
        gd.m_pSoilTypes->Add(b);

        CQVSoilAreaBuilder builder(doc, FirstView(doc));
        builder.RebuildSoilAreas(QVPoint2<double>(0, 20), QVPoint2<double>(15, 20));
        builder.RebuildSoilAreas(QVPoint2<double>(15, 20), QVPoint2<double>(25, 10));
        builder.RebuildSoilAreas(QVPoint2<double>(25, 10), QVPoint2<double>(40, 10));
        builder.RebuildSoilAreas(QVPoint2<double>(0, 12), QVPoint2<double>(40, 6));

        // The area below the layer line: the one holding (20, 3).
        CQVRegionFinder finder;
        for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
        {
            auto* area = static_cast<CQVSoilArea*>(gd.m_pSoilAreaList->GetNext(pos));
            if (finder.IsPointInRegion(area, QVPoint2<double>(20, 3)))
            {
                area->SetSoilTypeNo(1);
                doc->OnPropertyChanged(area, TRUE);
            }
        }

        CQVLine* water = nullptr;
        doc->NewObject(water);
        water->FromPoint(0, 14);
        water->ToPoint(40, 7);
        water->Highlight(TRUE, FALSE);
        doc->OnCmdMsg(ID_SKARVEL_CONVERT_WATERLEVEL, CN_COMMAND, nullptr, nullptr);
        gd.m_bSeepage = TRUE;
    }

    CWinApp* m_app = nullptr;
    CQVMainFrame* m_frame = nullptr;
    CMultiDocTemplate* m_template = nullptr;
    TempFolder m_drive, m_work;
    std::filesystem::path m_oldCwd;
};
} // namespace

namespace
{
// The view clients of a maximised child frame on an 800 × 800 and on a
// 1400 × 900 screen, measured on the program's snapshots.
const CSize kNarrowClient(594, 731);
const CSize kWideClient(1194, 831);

// The example is this model before the run, as the program writes it now.
TEST_F(MainRoad, TheExampleIsWhatTheProgramWrites)
{
    CSkarvelDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    CQVView* view = FirstView(doc);
    ASSERT_NE(view, nullptr);
    // The frame is never shown here, so the stored window would be zoomed
    // for the hidden child's size. A stored window comes back anchored at its
    // lower-left corner and cut to the opening view's aspect: only a window
    // zoomed in a portrait client keeps the whole model on a narrow screen,
    // and a wider one shows it too, left of centre.
    view->MoveWindow(0, 0, kNarrowClient.cx, kNarrowClient.cy);
    BuildModel(doc);
    doc->ZoomToExtents();
    CSkarvelGraphicData& gd = *doc->GetGraphicData();
    ASSERT_EQ(gd.m_pOutLineList->GetCount(), 4);
    ASSERT_EQ(gd.m_pSoilAreaList->GetCount(), 2);
    ASSERT_EQ(gd.m_pWaterLevelLineList->GetCount(), 1);
    // Each area shows its soil's colour: the lower one was recoloured by the
    // property change that gave it soil 1.
    for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        auto* area = static_cast<CQVSoilArea*>(gd.m_pSoilAreaList->GetNext(pos));
        EXPECT_EQ(area->GetColor(), (*gd.m_pSoilTypes)[area->GetSoilTypeNo()].crColor) << area->GetSoilTypeNo();
    }
    // Segments and soil areas have their drawing-tree items; the invisible
    // boundary lines have none.
    ASSERT_NE(doc->GetDrawingTree(), nullptr);
    for (CQVDrwList* list : {gd.m_pOutLineList, gd.m_pSoilAreaList, gd.m_pBoundaryLineList})
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            CQVDrwGeneral* obj = list->GetNext(pos);
            if (list == gd.m_pBoundaryLineList)
                EXPECT_EQ(obj->GetTreeItem(), nullptr) << obj->GetName().GetString();
            else
                EXPECT_EQ(doc->GetDrawingTree()->GetItemData(obj->GetTreeItem()), reinterpret_cast<DWORD_PTR>(obj))
                    << obj->GetName().GetString();
        }

    // The stored window shows the whole model, with margins, in either
    // screen's view.
    tagQVWINDOWRECT bounds;
    ASSERT_TRUE(doc->GetDrawingBoundsRect(&bounds));
    for (const CSize& client : {kNarrowClient, kWideClient})
    {
        CQVViewMapping m;
        m.window = doc->GetCurrentWindowRect();
        ASSERT_TRUE(QVViewportSize(doc->GetUserDefinedWindowRect(), m.window, client.cx, client.cy, &m.W, &m.H));
        const QVRect2<double> v = m.VisibleWindow(client.cx, client.cy);
        const double mx = 0.02 * (v.xmax - v.xmin), my = 0.02 * (v.ymax - v.ymin);
        EXPECT_LT(v.xmin + mx, bounds.xmin) << client.cx;
        EXPECT_GT(v.xmax - mx, bounds.xmax) << client.cx;
        EXPECT_LT(v.ymin + my, bounds.ymin) << client.cx;
        EXPECT_GT(v.ymax - my, bounds.ymax) << client.cx;
    }

    const std::string model = m_work.file("two-layer-water.slp");
    ASSERT_TRUE(doc->OnSaveDocument(model.c_str()));
    if (const char* refresh = std::getenv("SKARVEL_WRITE_EXAMPLE"))
        std::filesystem::copy_file(model, std::string(refresh), std::filesystem::copy_options::overwrite_existing);
    const std::string example = std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp";
    EXPECT_TRUE(ReadWholeFile(model) == ReadWholeFile(example))
        << "the stored example is stale; SKARVEL_WRITE_EXAMPLE=path writes it anew";
}

double FactorOfText(const CString& text)
{
    const char* p = std::strstr(text.GetString(), "Fs:");
    return p ? std::atof(p + 3) : -1.0;
}


// The analysis of the model: one critical circle of the current stage with
// the factor the text shows, which verifying that circle as a given arc
// gives again; the model reopened runs to the same input and factor.
TEST_F(MainRoad, TwoLayersWithWater)
{
    CSkarvelDoc* doc = NewDocument();
    ASSERT_NE(doc, nullptr);
    BuildModel(doc);
    CSkarvelGraphicData& gd = *doc->GetGraphicData();
    const std::string model = m_work.file("two-layer-water.slp");
    ASSERT_TRUE(doc->OnSaveDocument(model.c_str()));

    doc->OnCmdMsg(ID_SKARVEL_STABILITY, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
    const CString text = doc->GetLastRunText();
    const double fs = FactorOfText(text);
    ASSERT_GT(fs, 0.0) << text.GetString();
    RecordProperty("factor", text.GetString());
    // The results window's text as a whole: factor, method, centre, radius
    // and the elapsed time, in the formats of a circle search.
    EXPECT_TRUE(std::regex_match(std::string(text.GetString()),
                                 std::regex("安全系数Fs:\\d+\\.\\d{6}\n圆弧滑动面—简化毕肖普法\n"
                                            "圆心坐标:\\(-?\\d+\\.\\d{6},-?\\d+\\.\\d{6}\\)\n"
                                            "半径:\\d+\\.\\d{6}\n用时：\\d+\\.\\d{3}秒")))
        << text.GetString();
    ASSERT_EQ(gd.m_pDangerousArcList->GetCount(), 1) << text.GetString();
    auto* arc = static_cast<CQVSlideArc*>(gd.m_pDangerousArcList->GetHead());
    EXPECT_EQ(arc->GetMethod(), 0);
    // Inserted as every new model object is: an item of the drawing tree.
    ASSERT_NE(doc->GetDrawingTree(), nullptr);
    ASSERT_NE(arc->GetTreeItem(), nullptr);
    EXPECT_EQ(doc->GetDrawingTree()->GetItemData(arc->GetTreeItem()), reinterpret_cast<DWORD_PTR>(arc));
    EXPECT_NEAR(arc->GetSafetyFactor(), fs, 1e-6);
    WORD s, i, cs, ci;
    arc->GetAddStage(&s, &i);
    doc->GetCurStage(&cs, &ci);
    EXPECT_EQ(s, cs);
    EXPECT_EQ(i, ci);
    EXPECT_EQ(s, 0); // the first stage's first increment
    EXPECT_EQ(i, 1);
    EXPECT_EQ(gd.m_pOutLineList->GetCount(), 4);
    int types = 0;
    for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
        types |= 1 << static_cast<CQVSoilArea*>(gd.m_pSoilAreaList->GetNext(pos))->GetSoilTypeNo();
    EXPECT_EQ(types, 0x3);
    const std::string input = ReadWholeFile(m_work.file("stability.txt"));
    ASSERT_FALSE(input.empty());
    // The host road's check reads the same fixture.
    EXPECT_TRUE(input == ReadWholeFile(SKARVEL_TEST_DATA "/two-layer-water-stability.txt")) << input;

    // The critical circle verified as a given arc gives its factor again.
    SkarvelSetReference(gd.m_pGivenArc, arc);
    gd.m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_ARC;
    {
        CQVSlopeAnalysis runner;
        runner.SetDocument(doc);
        runner.Run(1);
        EXPECT_NEAR(arc->GetSafetyFactor(), fs, 1e-3) << runner.GetShownText().GetString();
    }
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);

    // Reopened, the same model runs to the same input and factor.
    CSkarvelDoc* again = OpenDocument(model);
    ASSERT_NE(again, nullptr);
    ASSERT_NE(again, doc);
    again->OnCmdMsg(ID_SKARVEL_STABILITY, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(ReadWholeFile(m_work.file("stability.txt")) == input);
    EXPECT_NEAR(FactorOfText(again->GetLastRunText()), fs, 1e-9);
    ASSERT_EQ(again->GetGraphicData()->m_pDangerousArcList->GetCount(), 1);
    auto* arcAgain = static_cast<CQVSlideArc*>(again->GetGraphicData()->m_pDangerousArcList->GetHead());
    EXPECT_NEAR(arcAgain->GetCenter().x, arc->GetCenter().x, 1e-9);
    EXPECT_NEAR(arcAgain->GetCenter().y, arc->GetCenter().y, 1e-9);
    EXPECT_NEAR(arcAgain->GetRadius(), arc->GetRadius(), 1e-9);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}
} // namespace
