// The analysis-settings dialog as the user drives it from the view's
// command 65002 and from the results window: what its controls show, what
// OK and "开始分析" store and start, what it refuses, the parameter
// dialogs, and an undo while it is open.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "QVAnalysisSettingDlg.h"
#include "QVRunDialogs.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAreaBuilder.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelRunRules.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
class AnalysisSettingDlg : public SlopeViewTest
{
protected:
    CQVSlideArc* AddArc(const char* name)
    {
        CQVSlideArc* arc = nullptr;
        m_doc->NewObject(arc);
        arc->SetName(name);
        GD().m_pCustomArcList->AddTail(arc);
        return arc;
    }

    static CComboBox* Combo(CDialog* dlg, int id) { return dynamic_cast<CComboBox*>(dlg->GetDlgItem(id)); }
    static std::string Items(CDialog* dlg, int id)
    {
        std::string s;
        CComboBox* c = Combo(dlg, id);
        for (int i = 0; c && i < c->GetCount(); ++i)
        {
            CString t;
            c->GetLBText(i, t);
            s += std::string(t.GetString()) + "|";
        }
        return s;
    }
    static std::string Text(CDialog* dlg, int id)
    {
        CString t;
        dlg->GetDlgItemText(id, t);
        return t.GetString();
    }

    // Arcs "A" and "B", each its own undo step, and the settings dialog run
    // over the view with both listed. `undoAndReturn` undoes "B" while the
    // dialog is open and brings the dialog back: it must then list the
    // surface kinds again, not the freed surfaces; verified, it lists "A"
    // alone, and OK closes it.
    void RunUndoWhileOpen(const std::function<void(CDialog*)>& undoAndReturn)
    {
        AddArc("A");
        m_doc->TakeUndoSnapshot();
        AddArc("B");
        m_doc->TakeUndoSnapshot();

        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
            CDialog* dlg = AfxGetRequestDialog(request);
            dlg->ShowWindow(SW_SHOW); // as the real loop does: EndDialog hides it
            AfxUserClick(dlg, IDC_SKARVEL_AS_VERIFY);
            EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_SURFACE), "A|B|");
            undoAndReturn(dlg);
            EXPECT_TRUE(dlg->IsWindowVisible());
            EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_SURFACE), "圆弧滑动面|折线滑动面|");
            AfxUserClick(dlg, IDC_SKARVEL_AS_VERIFY);
            EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_SURFACE), "A|");
            AfxUserClick(dlg, IDOK);
            return IDOK;
        });
        m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);
    }
};
} // namespace

// The user's edits reach the graphic data through the controls, in the
// dialog's own order of lists; the command ends with the dialog.
TEST_F(AnalysisSettingDlg, OkStoresWhatTheControlsShow)
{
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        EXPECT_EQ(request.m_nID, 4013u);
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_TRUE(dynamic_cast<CQVAnalysisSettingAction*>(m_view->m_pCurAction) != nullptr);
        // Opening: a new document searches circles with the simplex.
        EXPECT_TRUE(dlg->IsDlgButtonChecked(IDC_SKARVEL_AS_SEARCH));
        EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_SURFACE), "圆弧滑动面|折线滑动面|");
        EXPECT_EQ(Combo(dlg, IDC_SKARVEL_AS_SURFACE)->GetCurSel(), 0);
        EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_METHOD), "简化毕肖甫法|瑞典圆弧法|不平衡推力传递法|简化Janbu法|");
        EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_SEARCH_METHOD), "单纯形法|遗传算法|");
        EXPECT_EQ(Text(dlg, IDC_SKARVEL_AS_SLICES), std::to_string(GD().m_nSlices));
        EXPECT_FALSE(dlg->GetDlgItem(IDC_SKARVEL_AS_SEISMIC)->IsWindowEnabled());

        AfxUserSelect(dlg, IDC_SKARVEL_AS_SURFACE, 1); // polyline search: Janbu preselected
        EXPECT_EQ(Items(dlg, IDC_SKARVEL_AS_METHOD), "不平衡推力传递法|简化Janbu法|简化毕肖甫法|");
        EXPECT_EQ(Combo(dlg, IDC_SKARVEL_AS_METHOD)->GetCurSel(), 1);
        AfxUserSelect(dlg, IDC_SKARVEL_AS_METHOD, 0);
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SLICES, "50");
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SEGMENTS, "7");
        AfxUserSetCheck(dlg, IDC_SKARVEL_AS_SEEPAGE, 1);
        AfxUserSetCheck(dlg, IDC_SKARVEL_AS_EARTHQUAKE, 1);
        EXPECT_TRUE(dlg->GetDlgItem(IDC_SKARVEL_AS_SEISMIC)->IsWindowEnabled());
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SEISMIC, "0.15");
        AfxUserClick(dlg, IDC_SKARVEL_AS_EFFECTIVE_STRESS);
        AfxUserSelect(dlg, IDC_SKARVEL_AS_SEARCH_METHOD, 1);
        AfxUserSetCheck(dlg, IDC_SKARVEL_AS_DYNAMIC, 0);
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);

    EXPECT_EQ(answerer.GetAskedCount(), 1);
    EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    EXPECT_EQ(GD().m_nSlipSurfaceKind, SKARVEL_SURFACE_SEARCH_PLINE);
    EXPECT_EQ(GD().m_nMethod, 2);
    EXPECT_EQ(GD().m_nSlices, 50);
    EXPECT_EQ(GD().m_nPLineSegments, 7);
    EXPECT_TRUE(GD().m_bSeepage);
    EXPECT_TRUE(GD().m_bEarthquake);
    EXPECT_DOUBLE_EQ(GD().m_dSeismicCoefficient, 0.15);
    EXPECT_EQ(GD().m_nStressMode, 1);
    EXPECT_EQ(GD().m_nSearchMethod, SKARVEL_SEARCH_GA);
    EXPECT_FALSE(GD().m_bDynamicDisplay);
    // The command ended with its dialog: the default command is back.
    EXPECT_EQ(m_view->m_pCurAction, m_view->m_pDefaultAction);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

// Cancel stores nothing; the button pressed again while the dialog is open
// opens no second dialog; slices out of range keep the dialog open with
// the message and store nothing.
TEST_F(AnalysisSettingDlg, CancelRefusalAndSecondPressStoreNothing)
{
    GD().m_nSlices = 30;
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        dlg->ShowWindow(SW_SHOW); // as the real loop does: EndDialog hides it
        m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SLICES, "0");
        AfxUserSetCheck(dlg, IDC_SKARVEL_AS_SEEPAGE, 1);
        AfxUserClick(dlg, IDOK);
        EXPECT_TRUE(dlg->IsWindowVisible()); // refused: still open
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SLICES, "10001");
        AfxUserClick(dlg, IDC_SKARVEL_AS_START);
        EXPECT_TRUE(dlg->IsWindowVisible());
        AfxUserClick(dlg, IDCANCEL);
        return IDCANCEL;
    });
    m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);

    EXPECT_EQ(answerer.GetAskedCount(), 1);
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 2);
    EXPECT_EQ(std::string(AfxGetMessageBoxRecorder().GetRecord(0).strText.GetString()), "土条数应为1到10000之间的整数!");
    EXPECT_EQ(GD().m_nSlices, 30);
    EXPECT_FALSE(GD().m_bSeepage);
    EXPECT_EQ(m_doc->GetResultWindowCount(), 0); // "开始分析" refused runs nothing
    EXPECT_EQ(m_view->m_pCurAction, m_view->m_pDefaultAction);
}

// "参数设定" opens the dialog of the search method chosen in the combo; its
// OK replaces the whole record, its Cancel changes nothing.
TEST_F(AnalysisSettingDlg, ParameterDialogsEditTheirRecords)
{
    const SimplexParameter simplex = GD().m_SimplexParameter;
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        AfxUserSelect(dlg, IDC_SKARVEL_AS_SEARCH_METHOD, 1);
        AfxUserClick(dlg, IDC_SKARVEL_AS_PARAMETERS); // the GA dialog: next step
        AfxUserSelect(dlg, IDC_SKARVEL_AS_SEARCH_METHOD, 0);
        AfxUserClick(dlg, IDC_SKARVEL_AS_PARAMETERS); // the simplex dialog: cancelled
        AfxUserClick(dlg, IDCANCEL);
        return IDCANCEL;
    });
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        EXPECT_EQ(request.m_nID, 4040u);
        CDialog* dlg = AfxGetRequestDialog(request);
        const GAParameter& ga = GD().m_GAParameter;
        EXPECT_EQ(Text(dlg, IDC_SKARVEL_GA_POPULATION), std::to_string(ga.nPopulationSize));
        EXPECT_EQ(Text(dlg, IDC_SKARVEL_GA_GENERATIONS), std::to_string(ga.nMaxGenerations));
        AfxUserSetText(dlg, IDC_SKARVEL_GA_POPULATION, "60");
        AfxUserSetText(dlg, IDC_SKARVEL_GA_CROSSOVER, "0.7");
        AfxUserSetText(dlg, IDC_SKARVEL_GA_MUTATION, "0.02");
        AfxUserSetText(dlg, IDC_SKARVEL_GA_GENERATIONS, "150");
        AfxUserSetText(dlg, IDC_SKARVEL_GA_BITS, "12");
        AfxUserSetText(dlg, IDC_SKARVEL_GA_STALL, "25");
        AfxUserClick(dlg, IDOK);
        return IDOK;
    });
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        EXPECT_EQ(request.m_nID, 4038u);
        CDialog* dlg = AfxGetRequestDialog(request);
        EXPECT_EQ(Text(dlg, IDC_SKARVEL_SIMPLEX_ITERATIONS), std::to_string(simplex.nMaxIterations));
        AfxUserSetText(dlg, IDC_SKARVEL_SIMPLEX_STEP, "3");
        AfxUserClick(dlg, IDCANCEL);
        return IDCANCEL;
    });
    m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);

    EXPECT_EQ(answerer.GetAskedCount(), 3);
    EXPECT_TRUE(answerer.IsFinished());
    const GAParameter& ga = GD().m_GAParameter;
    EXPECT_EQ(ga.nSize, 48);
    EXPECT_EQ(ga.nPopulationSize, 60);
    EXPECT_DOUBLE_EQ(ga.dCrossoverProbability, 0.7);
    EXPECT_DOUBLE_EQ(ga.dMutationProbability, 0.02);
    EXPECT_EQ(ga.nMaxGenerations, 150);
    EXPECT_EQ(ga.nBitsPerVariable, 12);
    EXPECT_EQ(ga.nStallGenerations, 25);
    EXPECT_EQ(GD().m_SimplexParameter.dInitialStep, simplex.dInitialStep);
    EXPECT_EQ(GD().m_SimplexParameter.nMaxIterations, simplex.nMaxIterations);
    // The settings dialog itself was cancelled: the search method stays.
    EXPECT_EQ(GD().m_nSearchMethod, SKARVEL_SEARCH_SIMPLEX);
}

// An undo while the dialog is open replaces the surfaces it lists: OK then
// refills the dialog instead of storing a freed surface, and the next OK
// stores the surface the document now holds.
TEST_F(AnalysisSettingDlg, UndoWhileOpenRefillsInsteadOfStoring)
{
    RunUndoWhileOpen([&](CDialog* dlg) {
        AfxUserSelect(dlg, IDC_SKARVEL_AS_SURFACE, 1);
        m_doc->UndoSnapshot(); // B is gone, A is a new object
        AfxUserClick(dlg, IDOK);
    });

    EXPECT_EQ(GD().m_nSlipSurfaceKind, SKARVEL_SURFACE_GIVEN_ARC);
    ASSERT_EQ(GD().m_pCustomArcList->GetCount(), 1);
    EXPECT_EQ(SkarvelAsObject(GD().m_pGivenArc), GD().m_pCustomArcList->GetHead());
}

// "开始分析" stores and then runs the analysis, which opens its own results
// window; that window's "分析设定" runs the settings over the view and then
// closes, leaving the window of the run started from the settings.
TEST_F(AnalysisSettingDlg, StartAnalysisAndTheResultWindowsSettingButton)
{
    // An outline on soil type 0 of an empty table: the run is refused in
    // its text (no solver call), which is all this test needs of it.
    CQVSoilAreaBuilder(m_doc.get()).RebuildSoilAreas(QVPoint2<double>(0, 20), QVPoint2<double>(40, 10));
    ASSERT_FALSE(GD().m_pSoilAreaList->IsEmpty());

    auto* first = new CQVResultDlg;
    first->SetDocument(m_doc.get());
    ASSERT_TRUE(first->Create(IDD_SKARVEL_RESULT, nullptr));
    m_doc->AddResultWindow(first);

    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        AfxUserSetText(dlg, IDC_SKARVEL_AS_SLICES, "40");
        AfxUserClick(dlg, IDC_SKARVEL_AS_START);
        return IDOK;
    });
    AfxUserClick(first, IDC_SKARVEL_RESULT_SETTING);

    EXPECT_EQ(answerer.GetAskedCount(), 1);
    EXPECT_EQ(GD().m_nSlices, 40);
    // The first window closed; the run's own window stays with its text.
    EXPECT_EQ(m_doc->GetResultWindowCount(), 1);
    EXPECT_NE(std::string(m_doc->GetLastRunText().GetString()).find("的材料类型未定义"), std::string::npos)
        << m_doc->GetLastRunText().GetString();
    EXPECT_EQ(m_view->m_pCurAction, m_view->m_pDefaultAction);
}

// A newer command started while the dialog is open hides and cancels the
// dialog; once the dialog is gone that command is started again and stays
// current. The user's own Esc shows the hidden dialog again.
TEST_F(AnalysisSettingDlg, ANewerCommandCancelsTheDialogAndStartsAfterIt)
{
    const UINT kDrawLine = 42550;
    CQVScriptedAnswerer answerer;
    CQVModalAnswererScope scope(&answerer);
    answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
        CDialog* dlg = AfxGetRequestDialog(request);
        dlg->ShowWindow(SW_SHOW);
        CQVAction* setting = m_view->m_pCurAction;
        setting->OnChar(27, 1, 0); // typed by the user: shown again
        EXPECT_TRUE(dlg->IsWindowVisible());
        AfxUserSetCheck(dlg, IDC_SKARVEL_AS_SEEPAGE, 1);
        m_view->SendMessage(WM_COMMAND, kDrawLine, 0);
        EXPECT_FALSE(dlg->IsWindowVisible());
        return IDCANCEL; // what the posted cancel ends it with
    });
    m_view->SendMessage(WM_COMMAND, ID_SKARVEL_ANALYSIS_SETTING, 0);
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();

    EXPECT_FALSE(GD().m_bSeepage);
    ASSERT_NE(m_view->m_pCurAction, nullptr);
    EXPECT_STREQ(m_view->m_pCurAction->GetRuntimeClass()->m_lpszClassName, "CQVDrawLineAction");
}

// A right click in the view shows the hidden dialog again, refilled from
// the document when an undo meanwhile replaced the surfaces it listed.
TEST_F(AnalysisSettingDlg, ShownAgainAfterAnUndoItListsTheDocumentsSurfaces)
{
    RunUndoWhileOpen([&](CDialog* dlg) {
        EPID(dlg, FALSE, FALSE); // hidden while the user works in the view
        m_doc->UndoSnapshot();
        m_view->m_pCurAction->OnRButtonDown(0, QVPoint2<double>(1, 1));
    });
    EXPECT_EQ(GD().m_nSlipSurfaceKind, SKARVEL_SURFACE_GIVEN_ARC);
    EXPECT_EQ(SkarvelAsObject(GD().m_pGivenArc), GD().m_pCustomArcList->GetHead());
}
