// The main road through the slope workbench, in process, as a user drives
// it: a new document through the module's template, every command started
// by its button on the module's command bar, the materials defined in their
// dialog, the ground typed, the layer line and the groundwater line drawn,
// the lower area given the second soil on its page, seepage switched on in
// the analysis settings, the analysis run and the report written. The run's
// solver input is the slope model's main-road fixture byte for byte, and
// the report reads back through an independent reader.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "fw_controls.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_propsheet.h"
#include "fw_ui.h"

#include "QVAnalysisSettingDlg.h"
#include "QVChildFrame.h"
#include "QVCmdView.h"
#include "QVMainFrame.h"
#include "QVModule.h"
#include "QVRegionFinder.h"
#include "QVSlopeLines.h"
#include "QVSlopeOutlookBar.h"
#include "QVSlopeSurfaces.h"
#include "QVWordReport.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialDlg.h"
#include "SkarvelModule.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_frame_fixture.h"
#include "slope_report_check.h"

#ifndef SKARVEL_EXAMPLES
#define SKARVEL_EXAMPLES ""
#endif

namespace
{
// The buttons the road presses, as (page, button) of the bar.
struct Button
{
    int page, index;
    UINT id;
};
const Button kDefineSoil = {1, 0, 61001};
const Button kOutline = {2, 0, 62001};
const Button kWater = {2, 1, 62002};
const Button kAnalysisSetting = {4, 0, 65002};
const Button kStability = {4, 1, 65003};
const Button kReport = {5, 0, 66003};

class WorkbenchMainRoad : public SlopeFrameTest
{
protected:
    void SetUp() override
    {
        OpenFrame(m_driveC, m_driveD);
        if (HasFatalFailure())
            return;
        m_frame->ShowWindow(SW_SHOW);
    }

    CQVSlopeOutlookBar* Bar() const { return dynamic_cast<CQVSlopeOutlookBar*>(m_frame->GetControlBar(1)); }

    // Presses the button, checking first that it is the one the road means.
    void Press(const Button& b)
    {
        CQVSlopeOutlookBar* bar = Bar();
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->FwGetButtonID(b.page, b.index), b.id);
        bar->FwClickButton(b.page, b.index);
    }
    void Type(const char* text)
    {
        CQVCmdView* cmd = m_doc->GetCommandView();
        ASSERT_NE(cmd, nullptr);
        for (const char* p = text; *p; ++p)
            cmd->OnChar((unsigned char)*p, 1, 0);
        cmd->OnChar(13, 1, 0);
    }
    void Click(double x, double y) { m_view->m_pCurAction->OnLButtonDown(0, QVPoint2<double>(x, y)); }
    BOOL Idle() const { return m_view->m_pCurAction == m_view->m_pDefaultAction; }

    // Message boxes seen by the recorder and the answerer.
    int Boxes() const
    {
        int n = AfxGetMessageBoxRecorder().GetCount();
        for (int i = 0; i < m_answerer.GetAskedCount(); ++i)
            n += m_answerer.GetAsked(i).m_nKind == QVMODAL_MESSAGEBOX;
        return n;
    }

    // A line of the command window, whole.
    bool CommandWindowHas(const std::string& line) const
    {
        const CQVCmdLines& lines = m_doc->GetCommandView()->GetLines();
        for (int i = 0; i < lines.GetLineCount(); ++i)
            if (line == lines.GetLineText(i).GetString())
                return true;
        return false;
    }

    CSkarvelDoc* m_doc = nullptr;
    CSkarvelView* m_view = nullptr;
    TempFolder m_driveC, m_driveD;
};
} // namespace

// A desktop with no program for .docx: the report is still written, and the
// command window says where, without a message box in the way.
TEST_F(WorkbenchMainRoad, AReportNoProgramOpensSaysWhereItIs)
{
    m_doc = dynamic_cast<CSkarvelDoc*>(m_template->OpenDocumentFile(nullptr));
    ASSERT_NE(m_doc, nullptr);
    ASSERT_NE(m_doc->GetCommandView(), nullptr);
    const auto open = CQVWordReport::s_Open;
    CString asked;
    CQVWordReport::s_Open = [&asked](const CString& path) {
        asked = path;
        return (HINSTANCE)(intptr_t)31; // no program for the type
    };
    Press(kReport);
    CQVWordReport::s_Open = open;
    const std::string report = CQVWordReport::ReportPath().GetString();
    EXPECT_EQ(std::string(asked.GetString()), report);
    EXPECT_TRUE(std::filesystem::exists(report));
    EXPECT_TRUE(CommandWindowHas("没有能打开计算报告的程序，报告已写入：" + report));
    // The slope layout hides its command window, so the same words come as
    // a message too; with the window shown, the line there is enough.
    const CWnd* pCommand = m_doc->GetCommandView();
    EXPECT_EQ(Boxes(), pCommand->IsWindowVisible() ? 0 : 1);
}

TEST_F(WorkbenchMainRoad, TwoLayersWithWaterFromTheBarToTheReport)
{
    m_doc = dynamic_cast<CSkarvelDoc*>(m_template->OpenDocumentFile(nullptr));
    ASSERT_NE(m_doc, nullptr);
    POSITION vpos = m_doc->GetFirstViewPosition();
    m_view = vpos ? dynamic_cast<CSkarvelView*>(m_doc->GetNextView(vpos)) : nullptr;
    ASSERT_NE(m_view, nullptr);
    ASSERT_NE(Bar(), nullptr);
    CSkarvelGraphicData& gd = *m_doc->GetGraphicData();

    // The soil dialog: two rows, then "绘制", which posts the outline
    // command for after the dialog's loop.
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        EXPECT_EQ(r.m_nID, 4010u);
        auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return IDCANCEL;
        const char* rows[2][3] = {{"18", "10", "25"}, {"20", "20", "30"}};
        for (int row = 1; row <= 2; ++row)
        {
            EXPECT_TRUE(AfxUserClick(dlg, 4005));
            for (int col = 2; col <= 4; ++col)
                EXPECT_TRUE(dlg->m_Grid.FwUserEdit(row, col, rows[row - 1][col - 2])) << row << "," << col;
        }
        EXPECT_TRUE(AfxUserClick(dlg, 4086));
        return IDCANCEL;
    });
    Press(kDefineSoil);
    ASSERT_EQ(gd.m_pSoilTypes->GetSize(), 2);
    EXPECT_TRUE(Idle()) << "the command is posted, not started inside the dialog";
    QApplication::processEvents();
    ASSERT_FALSE(Idle());

    // The ground, typed.
    for (const char* p : {"0,20", "15,20", "25,10", "40,10"})
        Type(p);
    Type("");
    EXPECT_TRUE(Idle());

    // The layer line.
    Press(kOutline);
    ASSERT_FALSE(Idle());
    Type("0,12");
    Type("40,6");
    Type("");
    EXPECT_TRUE(Idle());
    ASSERT_EQ(gd.m_pSoilAreaList->GetCount(), 2);

    // The lower area (the one holding (20, 3)) takes the second soil on its page.
    CQVSoilArea* lower = nullptr;
    CQVRegionFinder finder;
    for (POSITION pos = gd.m_pSoilAreaList->GetHeadPosition(); pos;)
    {
        auto* area = static_cast<CQVSoilArea*>(gd.m_pSoilAreaList->GetNext(pos));
        if (finder.IsPointInRegion(area, QVPoint2<double>(20, 3)))
            lower = area;
    }
    ASSERT_NE(lower, nullptr);
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        CPropertySheet* sheet = AfxGetRequestSheet(r);
        EXPECT_NE(sheet, nullptr);
        if (!sheet)
            return IDCANCEL;
        EXPECT_TRUE(AfxUserSelect(static_cast<CWnd*>(CQVSoilArea::m_pPropertyPage), 4104, 1));
        EXPECT_TRUE(AfxUserClick(sheet, IDOK));
        return IDCANCEL;
    });
    lower->Highlight(TRUE, FALSE);
    m_view->SendMessage(WM_COMMAND, 42800, 0);
    EXPECT_EQ(lower->GetSoilTypeNo(), 1);
    EXPECT_TRUE(Idle());

    // The groundwater line, clicked.
    Press(kWater);
    ASSERT_FALSE(Idle());
    Click(0, 14);
    Click(40, 7);
    Type("");
    EXPECT_TRUE(Idle());
    ASSERT_EQ(gd.m_pWaterLevelLineList->GetCount(), 1);

    // Seepage on in the analysis settings.
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        EXPECT_EQ(r.m_nID, 4013u);
        CDialog* dlg = AfxGetRequestDialog(r);
        EXPECT_NE(dlg, nullptr);
        if (!dlg)
            return IDCANCEL;
        EXPECT_TRUE(AfxUserSetCheck(dlg, IDC_SKARVEL_AS_SEEPAGE, 1));
        EXPECT_TRUE(AfxUserClick(dlg, IDOK));
        return IDOK;
    });
    Press(kAnalysisSetting);
    EXPECT_TRUE(gd.m_bSeepage);
    EXPECT_TRUE(m_answerer.IsFinished());
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);

    Press(kStability);
    const std::string input = ReadWholeFile(m_work.file("stability.txt"));
    ASSERT_FALSE(input.empty());
    EXPECT_TRUE(input == ReadWholeFile(SKARVEL_TEST_DATA "/two-layer-water-stability.txt")) << input;
    ASSERT_EQ(gd.m_pDangerousArcList->GetCount(), 1);
    const double fs = static_cast<CQVSlideArc*>(gd.m_pDangerousArcList->GetHead())->GetSafetyFactor();
    ASSERT_GT(fs, 0.0);

    Press(kReport);
    EXPECT_EQ(Boxes(), 0);
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);

    const std::string report = CQVWordReport::ReportPath().GetString();
    EXPECT_TRUE(CommandWindowHas("计算报告已写入：" + report)) << "the command window names the report";
    ASSERT_EQ(std::filesystem::path(report).parent_path(), std::filesystem::path(m_driveC.path()));
    ASSERT_TRUE(std::filesystem::exists(report));
    EXPECT_FALSE(std::filesystem::exists(m_driveC.file("ScreenPic.bmp")));

    int status = 0;
    const std::string out = ReadDocxReport(report, &status);
    ASSERT_EQ(status, 0) << out;
    ExpectSlopeReport(out, gd, fs);

    // The picture is a capture of the view's client area.
    const QImage picture = ReportPicture(report, m_work.file("picture.png"));
    ASSERT_FALSE(picture.isNull());
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_EQ(picture.width(), client.Width());
    EXPECT_EQ(picture.height(), client.Height());
}
