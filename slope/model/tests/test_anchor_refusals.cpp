// Anchors that cannot be laid: the line-to-anchor conversion refuses a
// current type outside the table and a material whose lengths add up to 0
// as the draw command does (one red line in the command window, nothing
// changed, the selection kept), and the analysis refuses an anchor of one
// point before the solver sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "fw_controls.h"
#include "fw_dialog.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"

#include "QVLine.h"
#include "QVSlopeAnalysis.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "skarvel_app_fixture.h"
#include "../../../platform/commands/tests/windowed_doc_fixture.h"

namespace
{
const char* const kRefused = "*土锚类型无效或长度为零，未绘制土锚*";

class AnchorRefusals : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_old = std::filesystem::current_path();
        std::filesystem::current_path(m_work.path());
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
        std::filesystem::current_path(m_old);
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }

    // A new document on a view, with its command window.
    void OpenNew()
    {
        m_doc.reset(new TWindowedDoc<CSkarvelDoc>);
        m_doc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_view = CreateSlopeView(m_doc.get(), m_host, 800, 600);
        m_cmd = m_doc->Attach(m_view);
        m_view->OnInitialUpdate();
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    CQVLine* SelectedLine(double x1, double y1, double x2, double y2)
    {
        CQVLine* line = nullptr;
        m_doc->NewObject(line);
        line->FromPoint(x1, y1);
        line->ToPoint(x2, y2);
        line->Highlight(TRUE, FALSE);
        return line;
    }

    // Lines of the command window with this text, and whether each is red.
    std::vector<bool> LinesSaying(const char* text) const
    {
        std::vector<bool> red;
        const CQVCmdLines& lines = m_cmd->GetLines();
        for (int i = 0; i < lines.GetLineCount(); ++i)
            if (std::string(lines.GetLineText(i).GetString()) == text)
            {
                bool allRed = true;
                for (const CQVCmdLines::Run& r : lines.GetLine(i))
                    allRed = allRed && (r.text.empty() || r.color == RGB(255, 0, 0));
                red.push_back(allRed);
            }
        return red;
    }

    std::unique_ptr<CWinApp> m_app;
    TempFolder m_drive, m_work;
    std::filesystem::path m_old;
    std::unique_ptr<TWindowedDoc<CSkarvelDoc>> m_doc;
    std::unique_ptr<CWnd> m_host;
    CSkarvelView* m_view = nullptr;
    CQVCmdView* m_cmd = nullptr;
};

} // namespace

TEST_F(AnchorRefusals, ConversionRefusesATypeItCannotLayAndChangesNothing)
{
    struct Row
    {
        const char* what;
        int types;            // materials in the table
        double free, anchored; // their lengths
        int current;          // the current type before the choice
        bool choose;          // the choice dialog is shown and confirmed without a selection
    } rows[] = {
        {"the choice confirmed without a type", 2, 6, 4, 5, true},
        {"lengths adding up to 0", 1, 0, 0, 0, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        OpenNew();
        for (int i = 0; i < row.types; ++i)
        {
            SoilAnchorType t{};
            t.nSize = sizeof t;
            t.dFreeLength = row.free;
            t.dAnchoredLength = row.anchored;
            GD().m_pSoilAnchorTypes->Add(t);
        }
        GD().m_nCurSoilAnchorType = row.current;
        CQVLine* a = SelectedLine(10, 10, 10, 20);
        CQVLine* b = SelectedLine(20, 10, 25, 20);
        m_doc->TakeUndoSnapshot();
        const int undo = m_doc->UndoCount();
        const int objects = m_doc->GetDrawList()->GetCount();

        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        if (row.choose)
            answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& request) {
                EXPECT_EQ(request.m_nID, 4028u);
                AfxUserClick(AfxGetRequestDialog(request), IDOK);
                return IDCANCEL;
            });
        m_doc->OnCmdMsg(ID_SKARVEL_CONVERT_SOILANCHOR, CN_COMMAND, nullptr, nullptr);
        EXPECT_TRUE(answerer.IsFinished());

        EXPECT_EQ(LinesSaying(kRefused), std::vector<bool>{true});
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
        for (CQVLine* line : {a, b})
        {
            // A converted line is purged by the snapshot: look before touching.
            ASSERT_NE(m_doc->GetDrawList()->Find(line), nullptr);
            EXPECT_FALSE(line->IsDeleted());
            EXPECT_TRUE(line->IsHighlighted());
        }
        EXPECT_EQ(m_doc->GetDrawList()->GetCount(), objects);
        EXPECT_TRUE(GD().m_pSoilAnchorList->IsEmpty());
        EXPECT_EQ(GD().m_nSoilAnchorCount, 0);
        EXPECT_EQ(m_doc->UndoCount(), undo);
        DestroySlopeView(m_view, m_host);
        m_doc.reset();
    }
}

// An anchor whose ends coincide (a material of lengths 0 laid by an older
// version, or a damaged file) refuses the run by name before any solver
// input is written; the run is refused, so no result object is made.
TEST_F(AnchorRefusals, AnalysisRefusesAnAnchorOfZeroLength)
{
    m_doc.reset(new TWindowedDoc<CSkarvelDoc>);
    m_doc->m_bAutoDelete = FALSE;
    ASSERT_TRUE(m_doc->OnOpenDocument((std::string(SKARVEL_EXAMPLES) + "/two-layer-water.slp").c_str()));
    GD().m_nSearchMethod = SKARVEL_SEARCH_SIMPLEX;
    GD().m_bDynamicDisplay = FALSE;
    SoilAnchorType t{};
    t.nSize = sizeof t;
    GD().m_pSoilAnchorTypes->Add(t);

    CQVSoilAnchor* anchor = nullptr;
    m_doc->NewObject(anchor);
    m_doc->AssignProperty(anchor);
    anchor->SetName("土锚1");
    anchor->SetStartPt(QVPoint2<double>(20, 15));
    anchor->SetIntersectPt(QVPoint2<double>(20, 15));
    anchor->SetEndPt(QVPoint2<double>(20, 15));
    anchor->SetSoilAnchorTypeNo(0);
    GD().m_pSoilAnchorList->AddTail(anchor);
    const int results = GD().m_pDangerousArcList->GetCount();

    CQVSlopeAnalysis runner;
    runner.SetDocument(m_doc.get());
    runner.Run(1);
    const std::string text = runner.GetShownText().GetString();
    EXPECT_EQ(text.rfind("土锚1的长度为零，请检查!\n用时：", 0), 0u) << text;
    EXPECT_FALSE(std::filesystem::exists(m_work.file("stability.txt")));
    EXPECT_EQ(GD().m_pDangerousArcList->GetCount(), results);
}
