// The basic-settings sheet (60001) and its two pages, driven by control id:
// corner refusals keep the sheet open on the frame page and apply nothing,
// OK reaches the chart frame, the frame record's corners and the styled
// objects, and the pages' own defaults files are saved and restored.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_propsheet.h"
#include "fw_ui.h"
#include "fw_wnd_qt.h"

#include "bcg_colorbutton.h"
#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelDoc.h"
#include "SkarvelGraph.h"
#include "SkarvelGraphicData.h"
#include "SkarvelGraphicSetting.h"
#include "SkarvelSettingPages.h"
#include "SkarvelView.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
class SettingPages : public SlopeViewTest
{
protected:
    CSkarvelGraphicSetting& GS() { return *m_doc->GetGraphicSetting(); }

    template <class T>
    T* Add(CQVDrwList* list)
    {
        T* obj = nullptr;
        m_doc->NewObject(obj);
        list->AddTail(obj);
        return obj;
    }

    // Runs 60001 with one step that gets the sheet and its two pages.
    int RunSheet(const std::function<int(CPropertySheet*, CPropertyPage*, CPropertyPage*)>& step)
    {
        CQVScriptedAnswerer answerer;
        CQVModalAnswererScope scope(&answerer);
        answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& request) {
            CPropertySheet* sheet = AfxGetRequestSheet(request);
            EXPECT_NE(sheet, nullptr);
            if (!sheet)
                return IDCANCEL;
            EXPECT_EQ(std::string(sheet->m_strCaption.GetString()), "基本设定");
            EXPECT_TRUE(sheet->m_psh.dwFlags & PSH_NOAPPLYNOW);
            return step(sheet, sheet->GetPage(0), sheet->GetPage(1));
        });
        m_view->SendMessage(WM_COMMAND, ID_SKARVEL_BASIC_SETTING, 0); // routed to the document
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
        return answerer.GetAskedCount();
    }

    static std::string Text(CWnd* page, int id)
    {
        CString t;
        page->GetDlgItem(id)->GetWindowText(t);
        return t.GetString();
    }
    static CBCGColorButton* Color(CWnd* page, int id)
    {
        return dynamic_cast<CBCGColorButton*>(page->GetDlgItem(id));
    }
    static std::string LastMessage()
    {
        const QVMESSAGEBOXRECORD* r = AfxGetMessageBoxRecorder().GetLast();
        return r ? r->strText.GetString() : "";
    }
    // The offscreen sheet is never the active window: the focus is its
    // window's focus widget.
    static bool HasFocus(CWnd* page, int id)
    {
        QWidget* w = FwWidgetOf(page->GetDlgItem(id));
        return w && w->window()->focusWidget() == w;
    }
    static UINT LastHelpId()
    {
        const QVMESSAGEBOXRECORD* r = AfxGetMessageBoxRecorder().GetLast();
        return r ? r->nIDHelp : 0;
    }

};
} // namespace

// A corner refusal shows its one message and keeps the sheet open on the
// frame page with the typed values; nothing of either page is applied.
TEST_F(SettingPages, CornersOutOfOrderRefuseTheSheetAndApplyNothing)
{
    const struct
    {
        int id;
        const char* text;
        const char* message;
    } cases[] = {
        {IDC_SKARVEL_GS_UPPERRIGHT_X, "0", "警告：图框左下角X坐标大于等于右上角X坐标!"},
        {IDC_SKARVEL_GS_UPPERRIGHT_Y, "-5", "警告：图框左下角Y坐标大于等于右上角Y坐标!"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.message);
        AfxGetMessageBoxRecorder().Clear();
        const float nailWidth = GS().m_DrawStyle[SKARVEL_STYLE_SOILNAIL].m_fWidth;
        RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
            AfxUserSetText(frame, IDC_SKARVEL_GS_XTITLE, "范围");
            AfxUserSetText(frame, c.id, c.text);
            AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
            AfxUserSetText(sheet->GetPage(1), 4070, "9");
            AfxUserClick(sheet, IDOK);
            EXPECT_EQ(sheet->GetActiveIndex(), 0);
            EXPECT_EQ(Text(frame, c.id), c.text);
            AfxUserClick(sheet, IDCANCEL);
            return IDCANCEL;
        });
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(LastMessage(), c.message);
        EXPECT_EQ(std::string(GD().m_pGraph->GetXTitle().GetString()), "计算范围");
        EXPECT_EQ(GD().m_pGraph->GetUpperRightPt().x, 40.0);
        EXPECT_EQ(GS().m_GraphSetting.dUpperRightY, 30.0);
        EXPECT_EQ(GS().m_DrawStyle[SKARVEL_STYLE_SOILNAIL].m_fWidth, nailWidth);
    }
}

// OK: the frame takes the page's values, the record only its corners; the
// nails take the new style, the structural plane keeps its own; one undo
// step holds the change.
TEST_F(SettingPages, OkReachesTheFrameTheRecordAndTheStyledObjects)
{
    CQVSoilNail* nail = Add<CQVSoilNail>(GD().m_pSoilNailList);
    nail->SetColor(0x111111, 1);
    CQVJointPLine* plane = Add<CQVJointPLine>(GD().m_pJointPLineList);
    plane->SetColor(0x222222, 1);
    const double titleHeightInRecord = GS().m_GraphSetting.dTitleHeight;
    m_doc->TakeUndoSnapshot();

    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        // A model with a nail keeps its corners.
        EXPECT_FALSE(frame->GetDlgItem(IDC_SKARVEL_GS_UPPERRIGHT_X)->IsWindowEnabled());
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_XTITLE), "计算范围");
        AfxUserSetText(frame, IDC_SKARVEL_GS_XTITLE, "宽度");
        AfxUserSetText(frame, IDC_SKARVEL_GS_TITLE_HEIGHT, "1.5");
        AfxUserSetCheck(frame, IDC_SKARVEL_GS_SHOW_MINOR_LABELS, 1);
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        CPropertyPage* styles = sheet->GetPage(1);
        EXPECT_EQ(Text(styles, 4070), "5");
        AfxUserSetText(styles, 4070, "2.5");
        Color(styles, 4071)->SetColor(0x0000C0);
        AfxUserClick(sheet, IDOK);
        return IDOK;
    });

    CSkarvelGraph* graph = GD().m_pGraph;
    EXPECT_EQ(std::string(graph->GetXTitle().GetString()), "宽度");
    EXPECT_EQ(graph->GetTitleHeight(), 1.5);
    EXPECT_TRUE(graph->GetShowMinorTickLabels());
    EXPECT_EQ(GS().m_GraphSetting.dTitleHeight, titleHeightInRecord);
    EXPECT_EQ(GS().m_DrawStyle[SKARVEL_STYLE_SOILNAIL].m_fWidth, 2.5f);
    EXPECT_EQ(GS().m_DrawStyle[SKARVEL_STYLE_SOILNAIL].m_crColor, 0x0000C0u);
    EXPECT_EQ(nail->GetColor(), 0x0000C0u);
    EXPECT_EQ(nail->GetThickness(), 2.5f);
    EXPECT_EQ(plane->GetColor(), 0x222222u);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);

    ASSERT_TRUE(m_doc->CanUndoSnapshot());
    m_doc->UndoSnapshot();
    EXPECT_EQ(std::string(m_doc->GetGraphicData()->m_pGraph->GetXTitle().GetString()), "计算范围");
}

// Corners are free while the model has only slip surfaces; after OK the
// record holds them and a new default frame is built on them.
TEST_F(SettingPages, NewCornersReachTheRecordAndTheNextDefaultFrame)
{
    Add<CQVSlideArc>(GD().m_pCustomArcList);
    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        EXPECT_TRUE(frame->GetDlgItem(IDC_SKARVEL_GS_UPPERRIGHT_X)->IsWindowEnabled());
        AfxUserSetText(frame, IDC_SKARVEL_GS_LOWERLEFT_X, "-10");
        AfxUserSetText(frame, IDC_SKARVEL_GS_UPPERRIGHT_Y, "50");
        AfxUserClick(sheet, IDOK);
        return IDOK;
    });
    EXPECT_EQ(GS().m_GraphSetting.dLowerLeftX, -10.0);
    EXPECT_EQ(GS().m_GraphSetting.dUpperRightY, 50.0);
    EXPECT_EQ(GD().m_pGraph->GetLowerLeftPt().x, -10.0);
    GD().CreateDefaultGraph();
    EXPECT_EQ(GD().m_pGraph->GetLowerLeftPt().x, -10.0);
    EXPECT_EQ(GD().m_pGraph->GetUpperRightPt().y, 50.0);
}

// "保存为默认设置" writes the page's values (not the document's) in the
// defaults files' format; "恢复为默认设置" fills the page from them; a save
// that cannot write or has reversed corners says so and keeps the old file;
// a restore without a file changes nothing.
TEST_F(SettingPages, DefaultsFilesSavedAndRestoredFromThePages)
{
    const std::string graph = m_drive.file("Graph.set"), graphic = m_drive.file("Graphic.set");
    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        AfxUserSetText(frame, IDC_SKARVEL_GS_UPPERRIGHT_X, "60");
        AfxUserSetCheck(frame, IDC_SKARVEL_GS_SHOW_MINOR, 0);
        AfxUserClick(frame, IDC_SKARVEL_GS_SAVE);
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        CPropertyPage* styles = sheet->GetPage(1);
        AfxUserSetText(styles, 4061, "2.345");
        AfxUserClick(styles, IDC_SKARVEL_LS_SAVE);
        AfxUserClick(sheet, IDCANCEL);
        return IDCANCEL;
    });
    // Lines of "d:\Graph.set" and "d:\Graphic.set"; the titles are 8 bytes
    // in code page 936, the width 2.345 written with two decimals.
    EXPECT_EQ(ReadWholeFile(graph), FwUtf8ToCP936("0.00 0.00\n60.00 30.00\n0.80 0.60\n0.50 0.25\n2.50 1.00\n"
                                                  "1 0\n1 0\n0 128 0\n8 计算范围\n8 边坡高度\n"));
    EXPECT_EQ(ReadWholeFile(graphic).substr(0, 15), "2.35 168 0 168\n");
    EXPECT_EQ(GD().m_pGraph->GetUpperRightPt().x, 40.0); // the document did not change

    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        AfxUserSetText(frame, IDC_SKARVEL_GS_UPPERRIGHT_X, "45");
        AfxUserSetText(frame, IDC_SKARVEL_GS_XTITLE, "x");
        AfxUserClick(frame, IDC_SKARVEL_GS_RESTORE);
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_UPPERRIGHT_X), "60");
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_XTITLE), "计算范围");
        EXPECT_FALSE(frame->IsDlgButtonChecked(IDC_SKARVEL_GS_SHOW_MINOR));
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        CPropertyPage* styles = sheet->GetPage(1);
        AfxUserClick(styles, IDC_SKARVEL_LS_RESTORE);
        EXPECT_EQ(Text(styles, 4061), "2.35");

        // Reversed corners: the corner message, the file as it was.
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 0);
        AfxUserSetText(frame, IDC_SKARVEL_GS_LOWERLEFT_Y, "30");
        AfxGetMessageBoxRecorder().Clear();
        const std::string before = ReadWholeFile(graph);
        AfxUserClick(frame, IDC_SKARVEL_GS_SAVE);
        EXPECT_EQ(LastMessage(), "警告：图框左下角Y坐标大于等于右上角Y坐标!");
        EXPECT_EQ(ReadWholeFile(graph), before);
        AfxUserSetText(frame, IDC_SKARVEL_GS_LOWERLEFT_Y, "0");

        // A drive folder that cannot be made (its parent is a file).
        const std::string blocked = m_drive.file("plain-file");
        WriteWholeFile(blocked, "x");
        AfxSetDriveFolder('d', (blocked + "/d").c_str());
        AfxGetMessageBoxRecorder().Clear();
        AfxUserClick(frame, IDC_SKARVEL_GS_SAVE);
        EXPECT_EQ(LastMessage(), "无法保存默认设置文件：" + blocked + "/d/Graph.set！");
        AfxUserClick(styles, IDC_SKARVEL_LS_SAVE);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 2);

        // No file to restore from: the page stays as typed, silently.
        AfxUserSetText(frame, IDC_SKARVEL_GS_UPPERRIGHT_X, "70");
        AfxUserClick(frame, IDC_SKARVEL_GS_RESTORE);
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_UPPERRIGHT_X), "70");
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 2);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        AfxUserClick(sheet, IDCANCEL);
        return IDCANCEL;
    });
    EXPECT_EQ(GD().m_pGraph->GetUpperRightPt().x, 40.0);
}

// "恢复为默认设置" on the frame page with a refused number: the number's
// message once, the focus on that field, and nothing restored.
TEST_F(SettingPages, FrameRestoreStopsAtARefusedField)
{
    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        AfxUserSetText(frame, IDC_SKARVEL_GS_XTITLE, "x");
        AfxUserSetText(frame, IDC_SKARVEL_GS_UPPERRIGHT_X, "4o");
        AfxGetMessageBoxRecorder().Clear();
        AfxUserClick(frame, IDC_SKARVEL_GS_RESTORE);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(LastHelpId(), (UINT)AFX_IDP_PARSE_REAL);
        EXPECT_TRUE(HasFocus(frame, IDC_SKARVEL_GS_UPPERRIGHT_X));
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_XTITLE), "x");
        EXPECT_EQ(Text(frame, IDC_SKARVEL_GS_UPPERRIGHT_X), "4o");
        AfxUserClick(sheet, IDCANCEL);
        return IDCANCEL;
    });
}

// The line-style restore starts from the typed widths: a malformed line of
// "d:\Graphic.set" keeps what was typed, a good line replaces it, and a
// refused width stops the restore with its message and the focus on it.
TEST_F(SettingPages, LineStyleRestoreStartsFromTheTypedWidths)
{
    // Lines 1 and 2 of the file are the outline (4061) and the soil nail (4070).
    WriteWholeFile(m_drive.file("Graphic.set"), "abc\n4.00 0 0 255\n");
    RunSheet([&](CPropertySheet* sheet, CPropertyPage*, CPropertyPage* styles) {
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        AfxUserSetText(styles, 4061, "7.5");
        AfxUserClick(styles, IDC_SKARVEL_LS_RESTORE);
        EXPECT_EQ(Text(styles, 4061), "7.5");
        EXPECT_EQ(Text(styles, 4070), "4");

        AfxUserSetText(styles, 4070, "2.5");
        AfxUserSetText(styles, 4061, "w");
        AfxGetMessageBoxRecorder().Clear();
        AfxUserClick(styles, IDC_SKARVEL_LS_RESTORE);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(LastHelpId(), (UINT)AFX_IDP_PARSE_REAL);
        EXPECT_TRUE(HasFocus(styles, 4061));
        EXPECT_EQ(Text(styles, 4070), "2.5");
        AfxUserClick(sheet, IDCANCEL);
        return IDCANCEL;
    });
}

// A locked chart frame keeps everything: the platform's message once, and
// the sheet still closes with OK (the line styles are applied).
TEST_F(SettingPages, ALockedFrameChangesNothingAndWarnsOnce)
{
    GD().m_pGraph->Lock();
    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage*) {
        AfxUserSetText(frame, IDC_SKARVEL_GS_XTITLE, "宽度");
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        AfxUserSetText(sheet->GetPage(1), 4070, "3");
        AfxUserClick(sheet, IDOK);
        return IDOK;
    });
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
    EXPECT_EQ(LastMessage(), "警告：对象已锁定，几何属性无法修改!");
    EXPECT_EQ(std::string(GD().m_pGraph->GetXTitle().GetString()), "计算范围");
    EXPECT_EQ(GS().m_DrawStyle[SKARVEL_STYLE_SOILNAIL].m_fWidth, 3.0f);
    GD().m_pGraph->UnLock();
}

// The two templates hold every control the pages use, of its class, under
// the tabs "图框" and "绘图".
TEST_F(SettingPages, TemplatesHoldThePagesControls)
{
    RunSheet([&](CPropertySheet* sheet, CPropertyPage* frame, CPropertyPage* styles) {
        AfxUserSelect(sheet, AFX_IDC_TAB_CONTROL, 1);
        EXPECT_EQ(std::string(frame->m_strCaption.GetString()), "图框");
        EXPECT_EQ(std::string(styles->m_strCaption.GetString()), "绘图");
        for (int id : {4000, 4002, 4001, 4003, 4036, 4037, 4038, 4043, 4039, 4042, 4040, 4041})
            EXPECT_NE(dynamic_cast<CEdit*>(frame->GetDlgItem(id)), nullptr) << id;
        for (int id : {4044, 4021, 4031, 4045, 4067, 4068})
            EXPECT_NE(dynamic_cast<CButton*>(frame->GetDlgItem(id)), nullptr) << id;
        EXPECT_NE(Color(frame, IDC_SKARVEL_GS_FRAME_COLOR), nullptr);
        for (const auto& row : CSkarvelGraphicSettingDlg::kRows)
        {
            EXPECT_NE(dynamic_cast<CEdit*>(styles->GetDlgItem(row.nWidthID)), nullptr) << row.nWidthID;
            EXPECT_NE(Color(styles, row.nColorID), nullptr) << row.nColorID;
        }
        for (int id : {IDC_SKARVEL_LS_SAVE, IDC_SKARVEL_LS_RESTORE})
            EXPECT_NE(dynamic_cast<CButton*>(styles->GetDlgItem(id)), nullptr) << id;
        AfxUserClick(sheet, IDCANCEL);
        return IDCANCEL;
    });
}
