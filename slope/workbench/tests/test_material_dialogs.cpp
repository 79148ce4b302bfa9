// The material library dialogs keep every object on its material: rows
// added, inserted and deleted move the objects' indexes and the current
// type with them, a material in use is never deleted, the table changes
// only on OK and holds exactly what the user left in the grid.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "fw_controls.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_resource.h"
#include "fw_ui.h"

#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialDlg.h"
#include "SkarvelModule.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
// A view that records the commands it receives.
class RecordingView : public CView
{
public:
    std::vector<UINT> m_commands;
    void OnDraw(CDC*) override {}
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        m_commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

class MaterialDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_oldCwd = std::filesystem::current_path();
        m_doc = std::make_unique<CSkarvelDoc>();
        ASSERT_TRUE(m_doc->OnNewDocument());
        m_doc->m_bAutoDelete = FALSE;
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        if (m_view)
            m_view->DestroyWindow();
        if (m_host)
            m_host->DestroyWindow();
        m_host.reset();
        m_doc.reset();
        std::filesystem::current_path(m_oldCwd);
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }

    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    void AddView()
    {
        m_view = CreateViewOnHost(new RecordingView, m_doc.get(), m_host, 320, 240);
    }

    CQVSoilArea* AddArea(int soil)
    {
        CQVSoilArea* area = nullptr;
        m_doc->NewObject(area);
        area->SetSoilTypeNo(soil);
        GD().m_pSoilAreaList->AddTail(area);
        return area;
    }
    template <class T>
    T* AddReinforcement(CQVDrwList* list, int type, void (T::*set)(int))
    {
        T* obj = nullptr;
        m_doc->NewObject(obj);
        (obj->*set)(type);
        list->AddTail(obj);
        return obj;
    }

    void AddSoil(const char* name, double gamma, double c, double phi, COLORREF color)
    {
        SoilType t = SkarvelDefaultSoilType();
        FwCopyToCP936Field(t.szName, SKARVEL_MAT_NAME_SIZE, name);
        t.dUnitWeight = gamma;
        t.dCohesion = c;
        t.dFrictionAngle = phi;
        t.crColor = color;
        GD().m_pSoilTypes->Add(t);
    }

    // Runs the kind's dialog as the document's command does; the step
    // drives it and, unless it ended the dialog, cancels.
    INT_PTR Run(int kind, std::function<void(CQVMaterialDlg&)> step)
    {
        m_answerer.Answer(QVMODAL_DIALOG, [step](CQVModalRequest& r) {
            auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
            EXPECT_NE(dlg, nullptr);
            if (dlg)
                step(*dlg);
            return IDCANCEL;
        });
        CQVModalAnswererScope scope(&m_answerer);
        return SkarvelRunMaterialDialog(*m_doc, kind);
    }

    static void Click(CQVMaterialDlg& dlg, int id) { EXPECT_TRUE(AfxUserClick(&dlg, id)) << id; }
    static void Edit(CQVMaterialDlg& dlg, int row, int col, const char* text)
    {
        EXPECT_TRUE(dlg.m_Grid.FwUserEdit(row, col, text)) << row << "," << col;
    }

    TempFolder m_drive;
    std::filesystem::path m_oldCwd;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CSkarvelDoc> m_doc;
    std::unique_ptr<CWnd> m_host;
    RecordingView* m_view = nullptr;
    CQVScriptedAnswerer m_answerer;
};

std::vector<int> SoilIndexes(CQVDrwList* list)
{
    std::vector<int> v;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        v.push_back(static_cast<CQVSoilArea*>(list->GetNext(pos))->GetSoilTypeNo());
    return v;
}
} // namespace

// Each template carries the controls the dialogs reach, with their texts;
// the grid is the kit's grid.
TEST_F(MaterialDialogs, TheTemplatesCarryTheirControls)
{
    const struct
    {
        int kind;
        const char* caption;
        std::vector<std::pair<int, const char*>> buttons;
    } rows[] = {
        {0, "定义土层", {{4086, "绘制"}, {4087, "从文件导入"}, {4088, "导出至文件"}}},
        {1, "定义土钉", {{4085, "绘制"}, {4161, "从文件导入"}, {4162, "导出至文件"}}},
        {2, "定义土锚", {{4084, "绘制"}, {4163, "从文件导入"}, {4164, "导出至文件"}}},
        {3, "定义挡土墙", {{4083, "绘制"}}},
        {4, "定义抗滑桩", {{4081, "绘制"}, {4165, "从文件导入"}, {4166, "导出至文件"}}},
        {5, "定义土工布", {{4082, "绘制"}}},
    };
    for (const auto& row : rows)
        Run(row.kind, [&row](CQVMaterialDlg& dlg) {
            CString caption;
            dlg.GetWindowText(caption);
            EXPECT_EQ(caption, row.caption);
            EXPECT_EQ(dlg.GetDlgItem(4004), &dlg.m_Grid);
            auto buttons = row.buttons;
            buttons.insert(buttons.end(), {{4005, "增加"}, {4006, "删除"}, {4007, "插入"}, {IDOK, "确定"}, {IDCANCEL, "取消"}});
            for (const auto& [id, text] : buttons)
            {
                CString s;
                dlg.GetDlgItemText(id, s);
                EXPECT_NE(dynamic_cast<CButton*>(dlg.GetDlgItem(id)), nullptr) << row.caption << id;
                EXPECT_EQ(s, text) << row.caption << id;
            }
            if (row.kind == 3 || row.kind == 5)
            {
                for (int id : {4087, 4161, 4163, 4165})
                    EXPECT_EQ(dlg.GetDlgItem(id), nullptr) << row.caption << id;
            }
        });
    EXPECT_NE(AfxFindResourceInModule(SkarvelGetResourceHandle(), "ICON", 4032), nullptr);
}

// Opening shows the table: header texts centred, values in the column's
// format, the soil colour as the cell's background; the name counter runs
// on from the stored one and survives only OK.
TEST_F(MaterialDialogs, TheGridShowsTheTableAndNamesNewRowsFromTheCounter)
{
    AddSoil("黏土", 18, 10.126, 25, RGB(10, 20, 30));
    Run(0, [](CQVMaterialDlg& dlg) {
        CGridCtrl& g = dlg.m_Grid;
        EXPECT_EQ(g.GetColumnCount(), 5);
        EXPECT_EQ(g.GetRowCount(), 2);
        EXPECT_EQ(g.GetFixedColumnCount(), 1);
        EXPECT_STREQ(g.GetItemText(0, 4), "内摩擦角(°)");
        EXPECT_EQ(g.GetItemFormat(0, 4), 0x8025u);
        EXPECT_STREQ(g.GetItemText(1, 1), "黏土");
        EXPECT_STREQ(g.GetItemText(1, 3), "10.13");
        EXPECT_EQ(g.GetItemBkColour(1, 0), RGB(10, 20, 30));
        EXPECT_EQ(g.GetTextBkColor(), 0xE8CCFAu);
        Click(dlg, 4005);
        Click(dlg, 4005);
        EXPECT_STREQ(g.GetItemText(2, 1), "未命名1");
        EXPECT_STREQ(g.GetItemText(3, 1), "未命名2");
        EXPECT_NE(g.GetItemBkColour(3, 0), (COLORREF)CLR_DEFAULT);
    });
    EXPECT_EQ(GD().m_pSoilTypes->GetSize(), 1) << "Cancel changes nothing";
    EXPECT_EQ(GD().m_nSoilTypeNameCount, 0);
    Run(0, [](CQVMaterialDlg& dlg) {
        Click(dlg, 4005);
        EXPECT_STREQ(dlg.m_Grid.GetItemText(2, 1), "未命名1") << "the same name again after Cancel";
        Click(dlg, IDOK);
    });
    EXPECT_EQ(GD().m_nSoilTypeNameCount, 1);
    ASSERT_EQ(GD().m_pSoilTypes->GetSize(), 2);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilTypes)[1]), "未命名1");
    Run(1, [](CQVMaterialDlg& dlg) {
        Click(dlg, 4005);
        EXPECT_STREQ(dlg.m_Grid.GetItemText(1, 0), "未命名1") << "each kind has its own counter";
    });
}

// Inserting and deleting rows move the areas' soil indexes with their
// records; a record in use is refused once per press, bottom-up.
TEST_F(MaterialDialogs, RowsMoveTheObjectsWithTheirMaterials)
{
    for (const char* name : {"a", "b", "c", "d"})
        AddSoil(name, 18, 10, 25, 255);
    CQVSoilArea* first = AddArea(0);
    CQVSoilArea* second = AddArea(2);
    // Insert with the focus on row 2 (record 1): 0 and 2 become 0 and 3.
    Run(0, [](CQVMaterialDlg& dlg) {
        dlg.m_Grid.FwUserClick(0, 1);
        Click(dlg, 4007);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 5) << "the header row takes no insert";
        dlg.m_Grid.FwUserClick(2, 2);
        Click(dlg, 4007);
        EXPECT_STREQ(dlg.m_Grid.GetItemText(2, 1), "未命名1");
        EXPECT_STREQ(dlg.m_Grid.GetItemText(3, 1), "b");
        Click(dlg, IDOK);
    });
    EXPECT_EQ(SoilIndexes(GD().m_pSoilAreaList), (std::vector<int>{0, 3}));
    ASSERT_EQ(GD().m_pSoilTypes->GetSize(), 5);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilTypes)[3]), "c");

    // Rows 2 and 5 selected (records 1 and 4): row 5 goes first, then row 2;
    // 3 moves back to 2.
    Run(0, [](CQVMaterialDlg& dlg) {
        dlg.m_Grid.FwUserClick(2, 1);
        dlg.m_Grid.FwUserClick(5, 3, TRUE);
        Click(dlg, 4006);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 4);
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(SoilIndexes(GD().m_pSoilAreaList), (std::vector<int>{0, 2}));
    ASSERT_EQ(GD().m_pSoilTypes->GetSize(), 3);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilTypes)[1]), "b");

    // Rows 1 and 3 (records 0 and 2) are both used, row 2 is not: one press
    // deletes row 2 and shows the refusal twice, once per used row.
    Run(0, [](CQVMaterialDlg& dlg) {
        dlg.m_Grid.FwUserClick(1, 1);
        dlg.m_Grid.FwUserClick(2, 1, TRUE);
        dlg.m_Grid.FwUserClick(3, 1, TRUE);
        Click(dlg, 4006);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 3);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 2);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, "这种材料已被赋予土层，不能删除!");
    EXPECT_EQ(SoilIndexes(GD().m_pSoilAreaList), (std::vector<int>{0, 1}));
    EXPECT_EQ(first->GetSoilTypeNo(), 0);
    EXPECT_EQ(second->GetSoilTypeNo(), 1);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilTypes)[1]), "c");
}

// Cells selected in rows 2 and 4 with record 1 in use: row 4 goes, row 2
// stays with one refusal; row 3 between them was not selected.
TEST_F(MaterialDialogs, OnlySelectedRowsThatNoObjectUsesGo)
{
    for (const char* name : {"a", "b", "c", "d"})
        AddSoil(name, 18, 10, 25, 255);
    AddArea(1);
    Run(0, [](CQVMaterialDlg& dlg) {
        dlg.m_Grid.FwUserClick(2, 2);
        dlg.m_Grid.FwUserClick(4, 4, TRUE);
        Click(dlg, 4006);
        Click(dlg, IDOK);
    });
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->nType, MB_OK);
    ASSERT_EQ(GD().m_pSoilTypes->GetSize(), 3);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilTypes)[2]), "c");
    EXPECT_EQ(SoilIndexes(GD().m_pSoilAreaList), (std::vector<int>{1}));
}

// New objects keep getting the material they got before: insert and
// delete move the current type too, and OK never leaves it naming no record.
TEST_F(MaterialDialogs, TheCurrentTypeMovesWithItsMaterial)
{
    SkarvelSetTableSize(*GD().m_pSoilNailTypes, 3);
    const struct
    {
        int stored;
        std::function<void(CQVMaterialDlg&)> step;
        int expected;
    } rows[] = {
        {1, [](CQVMaterialDlg& d) { d.m_Grid.FwUserClick(1, 0); Click(d, 4007); }, 2},  // insert above it
        {1, [](CQVMaterialDlg& d) { d.m_Grid.FwUserClick(3, 0); Click(d, 4007); }, 1},  // insert below it
        {2, [](CQVMaterialDlg& d) { d.m_Grid.FwUserClick(1, 0); Click(d, 4006); }, 1},  // delete above it
        {1, [](CQVMaterialDlg& d) { d.m_Grid.FwUserClick(2, 0); Click(d, 4006); }, 0},  // delete it: then 0
        {-1, [](CQVMaterialDlg&) {}, 0},
        {5, [](CQVMaterialDlg&) {}, 0},
    };
    for (const auto& row : rows)
    {
        SkarvelSetTableSize(*GD().m_pSoilNailTypes, 0);
        SkarvelSetTableSize(*GD().m_pSoilNailTypes, 3);
        GD().m_nCurSoilNailType = row.stored;
        Run(1, [&row](CQVMaterialDlg& dlg) {
            row.step(dlg);
            Click(dlg, IDOK);
        });
        EXPECT_EQ(GD().m_nCurSoilNailType, row.expected) << row.stored;
    }
    // A nail on material 1 while 1 is deleted: refused, the nail keeps it.
    CQVSoilNail* nail = AddReinforcement(GD().m_pSoilNailList, 1, &CQVSoilNail::SetSoilNailTypeNo);
    Run(1, [](CQVMaterialDlg& dlg) {
        dlg.m_Grid.FwUserClick(2, 3);
        Click(dlg, 4006);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 4);
        dlg.m_Grid.FwUserClick(1, 3);
        Click(dlg, 4006);
        Click(dlg, IDOK);
    });
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, "这种材料已被赋予土钉，不能删除!");
    EXPECT_EQ(GD().m_pSoilNailTypes->GetSize(), 2);
    EXPECT_EQ(nail->GetSoilNailTypeNo(), 0);
}

// OK stores exactly what the grid holds: an untouched cell its exact value,
// an edited one the number typed, an empty one 0; a text that is no number
// is refused with the framework's prompt and the dialog stays open on it.
TEST_F(MaterialDialogs, OkStoresWhatTheUserLeftAndRefusesWhatIsNoNumber)
{
    SoilNailType nail = SkarvelDefaultSoilNailType();
    nail.dDiameter = 0.1;
    nail.dArea = 0.000491;
    nail.dTensileStrength = 10.126;
    GD().m_pSoilNailTypes->Add(nail);
    Run(1, [](CQVMaterialDlg& dlg) {
        EXPECT_STREQ(dlg.m_Grid.GetItemText(1, 2), "0.00049");
        Click(dlg, IDOK);
    });
    EXPECT_EQ((*GD().m_pSoilNailTypes)[0].dArea, 0.000491);
    EXPECT_EQ((*GD().m_pSoilNailTypes)[0].dTensileStrength, 10.126);

    for (const char* bad : {"abc", "12abc", "nan", "1e999"})
    {
        AfxGetMessageBoxRecorder().Clear();
        const INT_PTR result = Run(1, [bad](CQVMaterialDlg& dlg) {
            Edit(dlg, 1, 1, "0.25");
            Edit(dlg, 1, 3, bad);
            Edit(dlg, 1, 5, "");
            Click(dlg, IDOK);
            EXPECT_EQ(dlg.m_Grid.GetFocusCell().row, 1) << bad;
            EXPECT_EQ(dlg.m_Grid.GetFocusCell().col, 3) << bad;
        });
        EXPECT_EQ(result, IDCANCEL) << bad << ": still open after OK";
        ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1) << bad;
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, "请输入一个数。");
        EXPECT_EQ((*GD().m_pSoilNailTypes)[0].dDiameter, 0.1) << bad;
    }
    Run(1, [](CQVMaterialDlg& dlg) {
        Edit(dlg, 1, 1, " 0.25 ");
        Edit(dlg, 1, 3, "-7");
        Edit(dlg, 1, 5, "");
        Click(dlg, IDOK);
    });
    const SoilNailType& stored = (*GD().m_pSoilNailTypes)[0];
    EXPECT_EQ(stored.dDiameter, 0.25);
    EXPECT_EQ(stored.dArea, 0.000491);
    EXPECT_EQ(stored.dTensileStrength, -7.0) << "negative values are accepted";
    EXPECT_EQ(stored.dSpacing, 0.0);
}

// A colour double click recolours the record's areas at once; Cancel puts
// the table's colour back; a name cell opens no colour dialog.
TEST_F(MaterialDialogs, CancelRestoresTheColoursADoubleClickChanged)
{
    AddSoil("a", 18, 10, 25, RGB(1, 1, 1));
    AddSoil("b", 18, 10, 25, RGB(2, 2, 2));
    CQVSoilArea* onA = AddArea(0);
    CQVSoilArea* onB = AddArea(1);
    onA->SetColor(RGB(1, 1, 1), 1);
    onB->SetColor(RGB(2, 2, 2), 1);
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
        dlg->m_Grid.FwUserDoubleClick(2, 1); // the name: nothing
        dlg->m_Grid.FwUserDoubleClick(2, 0);
        EXPECT_EQ(dlg->m_Grid.GetItemBkColour(2, 0), RGB(9, 8, 7));
        EXPECT_EQ(onB->GetColor(), RGB(9, 8, 7));
        EXPECT_EQ(onA->GetColor(), RGB(1, 1, 1));
        AfxUserClick(dlg, IDCANCEL);
        return IDOK;
    });
    m_answerer.AnswerColorDialog(IDOK, RGB(9, 8, 7));
    {
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_EQ(SkarvelRunMaterialDialog(*m_doc, 0), IDCANCEL);
    }
    EXPECT_TRUE(m_answerer.IsFinished());
    EXPECT_EQ(m_answerer.GetUnexpectedCount(), 0);
    EXPECT_EQ(onB->GetColor(), RGB(2, 2, 2));
    EXPECT_EQ((*GD().m_pSoilTypes)[1].crColor, RGB(2, 2, 2));

    // With OK the new colour is the record's.
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
        dlg->m_Grid.FwUserDoubleClick(2, 0);
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    m_answerer.AnswerColorDialog(IDOK, RGB(9, 8, 7));
    {
        CQVModalAnswererScope scope(&m_answerer);
        EXPECT_EQ(SkarvelRunMaterialDialog(*m_doc, 0), IDOK);
    }
    EXPECT_EQ((*GD().m_pSoilTypes)[1].crColor, RGB(9, 8, 7));
    EXPECT_EQ(onB->GetColor(), RGB(9, 8, 7));
}

// After an insert above it, a record's row has moved: its double click
// recolours the areas of that record, not those of the record now at the
// old position.
TEST_F(MaterialDialogs, ADoubleClickRecoloursTheAreasOfTheRowsRecord)
{
    AddSoil("a", 18, 10, 25, RGB(1, 1, 1));
    AddSoil("b", 18, 10, 25, RGB(2, 2, 2));
    CQVSoilArea* onA = AddArea(0);
    CQVSoilArea* onB = AddArea(1);
    onA->SetColor(RGB(1, 1, 1), 1);
    onB->SetColor(RGB(2, 2, 2), 1);
    m_answerer.Answer(QVMODAL_DIALOG, [&](CQVModalRequest& r) {
        auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
        dlg->m_Grid.FwUserClick(1, 1);
        AfxUserClick(dlg, 4007); // a new row 1: "a" is row 2, "b" row 3
        dlg->m_Grid.FwUserDoubleClick(2, 0);
        EXPECT_EQ(onA->GetColor(), RGB(9, 8, 7));
        EXPECT_EQ(onB->GetColor(), RGB(2, 2, 2));
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    m_answerer.AnswerColorDialog(IDOK, RGB(9, 8, 7));
    CQVModalAnswererScope scope(&m_answerer);
    EXPECT_EQ(SkarvelRunMaterialDialog(*m_doc, 0), IDOK);
    EXPECT_EQ((*GD().m_pSoilTypes)[1].crColor, RGB(9, 8, 7));
    EXPECT_EQ(onA->GetSoilTypeNo(), 1);
}

// The draw button stores like OK and starts the kind's command in the first
// view once the dialog's loop is over; a refused table starts nothing.
TEST_F(MaterialDialogs, TheDrawButtonStartsTheCommandAfterTheLoop)
{
    AddView();
    ASSERT_NE(m_view, nullptr);
    const INT_PTR result = Run(1, [this](CQVMaterialDlg& dlg) {
        Click(dlg, 4005);
        Edit(dlg, 1, 1, "0.1");
        Click(dlg, 4085);
        EXPECT_TRUE(m_view->m_commands.empty()) << "posted, not sent from inside the dialog";
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(GD().m_pSoilNailTypes->GetSize(), 1);
    QApplication::processEvents();
    EXPECT_EQ(m_view->m_commands, (std::vector<UINT>{62004}));

    m_view->m_commands.clear();
    Run(1, [](CQVMaterialDlg& dlg) {
        Edit(dlg, 1, 1, "x");
        Click(dlg, 4085);
    });
    QApplication::processEvents();
    EXPECT_TRUE(m_view->m_commands.empty());
    EXPECT_EQ((*GD().m_pSoilNailTypes)[0].dDiameter, 0.1);
}

// The document's command takes one undo snapshot after OK, none after Cancel.
TEST_F(MaterialDialogs, OkOfTheCommandIsOneUndoStep)
{
    const BOOL before = m_doc->CanUndoSnapshot();
    m_answerer.AnswerDialog(IDCANCEL);
    {
        CQVModalAnswererScope scope(&m_answerer);
        m_doc->OnCmdMsg(ID_SKARVEL_DEFINE_RETAININGWALL, CN_COMMAND, nullptr, nullptr);
    }
    EXPECT_EQ(m_doc->CanUndoSnapshot(), before);
    m_answerer.Answer(QVMODAL_DIALOG, [](CQVModalRequest& r) {
        CDialog* dlg = AfxGetRequestDialog(r);
        AfxUserClick(dlg, 4005);
        AfxUserClick(dlg, IDOK);
        return IDCANCEL;
    });
    {
        CQVModalAnswererScope scope(&m_answerer);
        m_doc->OnCmdMsg(ID_SKARVEL_DEFINE_RETAININGWALL, CN_COMMAND, nullptr, nullptr);
    }
    EXPECT_EQ(GD().m_pRetainingWallTypes->GetSize(), 1);
    ASSERT_TRUE(m_doc->CanUndoSnapshot());
    m_doc->UndoSnapshot();
    EXPECT_EQ(m_doc->GetGraphicData()->m_pRetainingWallTypes->GetSize(), 0);
}
