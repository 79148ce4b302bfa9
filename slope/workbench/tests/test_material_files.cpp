// Material library files, byte for byte: hand-written files of each kind
// are read into the dialog with the display texts of its columns, and the
// table they make is written back to the same bytes. A damaged file is
// refused whole and leaves the grid as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

#include "fw_controls.h"
#include "fw_drives.h"
#include "fw_modal.h"
#include "fw_msgbox.h"
#include "fw_ui.h"

#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterialDlg.h"
#include "SkarvelMaterialKinds.h"
#include "../../model/tests/skarvel_app_fixture.h"

namespace
{
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}
std::string Fixture(const char* name) { return std::string(SKARVEL_WORKBENCH_TEST_DATA) + "/" + name; }

class MaterialFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.reset(NewSkarvelTestApp());
        AfxSetMessageBoxSink(nullptr);
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_oldCwd = std::filesystem::current_path();
        m_doc = std::make_unique<CSkarvelDoc>();
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        m_doc.reset();
        std::filesystem::current_path(m_oldCwd); // the file dialog moves it
        AfxSetDriveFolder('d', nullptr);
        m_app.reset();
    }
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    // Runs the kind's dialog; the step drives it, then OK or Cancel.
    void Run(int kind, std::function<void(CQVMaterialDlg&)> step, int end = IDCANCEL)
    {
        CQVScriptedAnswerer answerer;
        answerer.Answer(QVMODAL_DIALOG, [step, end](CQVModalRequest& r) {
            auto* dlg = dynamic_cast<CQVMaterialDlg*>(AfxGetRequestDialog(r));
            step(*dlg);
            AfxUserClick(dlg, end);
            return IDCANCEL;
        });
        m_files = &answerer;
        CQVModalAnswererScope scope(&answerer);
        SkarvelRunMaterialDialog(*m_doc, kind);
        m_files = nullptr;
        EXPECT_EQ(answerer.GetUnexpectedCount(), 0);
    }
    // Inside a step: the next file dialog chooses path.
    void Choose(const std::string& path) { m_files->AnswerFileDialog(IDOK, path.c_str()); }

    TempFolder m_drive;
    TempFolder m_work;
    std::filesystem::path m_oldCwd;
    std::unique_ptr<CWinApp> m_app;
    std::unique_ptr<CSkarvelDoc> m_doc;
    CQVScriptedAnswerer* m_files = nullptr;
};

struct Golden
{
    int kind;
    const char* file;
    int importButton, exportButton;
    int row, col; // a cell and the text import shows in it
    const char* shown;
    int innerRow; // the name with an inner blank, then the one with a leading blank below it
    const char* inner;
    const char* leading;
};
const Golden g_golden[] = {
    {0, "soil.sMat", 4087, 4088, 2, 3, "10.13", 2, "粘 土", " 砂"},
    {1, "nails.snMat", 4161, 4162, 1, 2, "0.00049", 1, "钢 筋A", " 钢筋"},
    {2, "anchors.saMat", 4163, 4164, 1, 6, "0.130", 1, "锚 索A", " 锚索"},
    {4, "piles.aspMat", 4165, 4166, 2, 1, "1.13000", 1, "方 桩A", " 圆桩"},
};
} // namespace

// Import shows each value in its column's format and keeps the name by its
// byte count (inner and leading blanks, empty); OK makes the table, and the
// table exported again gives the file's bytes.
TEST_F(MaterialFiles, EachKindReadsAndWritesItsFileByteForByte)
{
    for (const Golden& g : g_golden)
    {
        const std::string golden = ReadFile(Fixture(g.file));
        ASSERT_FALSE(golden.empty()) << g.file;
        Run(
            g.kind,
            [&](CQVMaterialDlg& dlg) {
                Choose(Fixture(g.file));
                EXPECT_TRUE(AfxUserClick(&dlg, g.importButton));
                CGridCtrl& grid = dlg.m_Grid;
                const int name = g.kind == 0 ? 1 : 0;
                ASSERT_EQ(grid.GetRowCount(), g.kind == 0 ? 5 : 4) << g.file;
                EXPECT_STREQ(grid.GetItemText(g.row, g.col), g.shown) << g.file;
                EXPECT_STREQ(grid.GetItemText(g.innerRow, name), g.inner) << g.file;
                EXPECT_STREQ(grid.GetItemText(g.innerRow + 1, name), g.leading) << g.file;
                EXPECT_STREQ(grid.GetItemText(grid.GetRowCount() - 1, name), "") << g.file;
                if (g.kind == 0)
                {
                    EXPECT_EQ(grid.GetItemBkColour(2, 0), RGB(0, 128, 255));
                }
                EXPECT_EQ(dlg.m_nNameCounter, 0) << "import names nothing";
            },
            IDOK);
        const std::string out = m_work.file((std::string("out.") + (std::strrchr(g.file, '.') + 1)).c_str());
        Run(g.kind, [&](CQVMaterialDlg& dlg) {
            Choose(out);
            EXPECT_TRUE(AfxUserClick(&dlg, g.exportButton));
        });
        EXPECT_EQ(ReadFile(out), golden) << g.file;
        EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0) << g.file;
    }
    // The table holds the exact values, not the shown digits.
    EXPECT_EQ((*GD().m_pSoilTypes)[1].dCohesion, 10.126);
    EXPECT_EQ((*GD().m_pSoilNailTypes)[0].dArea, 0.000491);
    EXPECT_EQ(SkarvelMaterialName((*GD().m_pSoilAnchorTypes)[1]), " 锚索");
}

// An empty grid exports the single line 0, which imports as nothing.
TEST_F(MaterialFiles, AnEmptyLibraryIsTheLineZero)
{
    const std::string out = m_work.file("empty.sMat");
    Run(0, [&](CQVMaterialDlg& dlg) {
        Choose(out);
        AfxUserClick(&dlg, 4088);
        Choose(out);
        AfxUserClick(&dlg, 4087);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 1);
    });
    EXPECT_EQ(ReadFile(out), "0\r\n");
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

// Whatever is wrong with a file, nothing reaches the grid but the kind's
// message; a file with LF alone is as good as one with CR LF.
TEST_F(MaterialFiles, ADamagedFileIsRefusedWhole)
{
    const std::string gbk = ReadFile(Fixture("soil.sMat"));
    std::string lf = gbk;
    for (size_t at; (at = lf.find("\r\n")) != std::string::npos;)
        lf.erase(at, 1);
    const std::string one = "255 0 0 2 ab 1.000000 2.000000 3.000000\r\n";
    const struct
    {
        int kind;
        const char* name;
        std::string bytes;
        int added; // rows the import adds; -1: refused
        const char* message;
    } rows[] = {
        {0, "lf.sMat", lf, 4, nullptr},
        {0, "none.sMat", "-5\r\n", 0, nullptr},
        {0, "lower.smat", gbk, -1, "非土层参数数据文件，导入失败!"},
        {2, "nails.snMat", ReadFile(Fixture("nails.snMat")), -1, "非土锚参数数据文件，导入失败!"},
        {0, "short.sMat", "3\r\n" + one, -1, "非土层参数数据文件，导入失败!"},
        {0, "huge.sMat", "2147483647\r\n" + one, -1, "非土层参数数据文件，导入失败!"},
        {0, "over.sMat", "99999999999\r\n" + one, -1, "非土层参数数据文件，导入失败!"},
        {0, "negname.sMat", "1\r\n255 0 0 -3 ab 1 2 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "longname.sMat", "1\r\n255 0 0 5000 " + std::string(5000, 'a') + " 1 2 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "abc.sMat", "1\r\n255 0 0 2 ab abc 2 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "nan.sMat", "1\r\n255 0 0 2 ab nan 2 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "inf.sMat", "1\r\n255 0 0 2 ab 1 inf 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "cp936.sMat", "1\r\n255 0 0 2 \xff\xfe 1 2 3\r\n", -1, "非土层参数数据文件，导入失败!"},
        {0, "cut.sMat", "1\r\n255 0 0 2 ab 1 2", -1, "非土层参数数据文件，导入失败!"},
        {1, "empty.snMat", "", -1, "非土钉参数数据文件，导入失败!"},
    };
    for (const auto& row : rows)
    {
        const std::string path = m_work.file(row.name);
        WriteFile(path, row.bytes);
        AfxGetMessageBoxRecorder().Clear();
        Run(row.kind, [&](CQVMaterialDlg& dlg) {
            AfxUserClick(&dlg, 4005);
            const int before = dlg.m_Grid.GetRowCount();
            Choose(path);
            AfxUserClick(&dlg, dlg.GetKindInfo().importButton);
            EXPECT_EQ(dlg.m_Grid.GetRowCount(), before + std::max(row.added, 0)) << row.name;
            EXPECT_STREQ(dlg.m_Grid.GetItemText(1, row.kind == 0 ? 1 : 0), "未命名1") << row.name;
        });
        if (row.message)
        {
            ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1) << row.name;
            EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, row.message) << row.name;
        }
        else
            EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0) << row.name;
    }
}

// A file that cannot be opened or made says so with its path and changes
// nothing; a cell that holds no number stops the export before any file.
TEST_F(MaterialFiles, OpenAndWriteFailuresNameThePath)
{
    const std::string missing = m_work.file("missing.sMat");
    WriteFile(m_work.file("plain"), "x");
    const std::string blocked = m_work.file("plain") + "/out.sMat";
    Run(0, [&](CQVMaterialDlg& dlg) {
        Choose(missing);
        AfxUserClick(&dlg, 4087);
        EXPECT_EQ(dlg.m_Grid.GetRowCount(), 1);
        AfxUserClick(&dlg, 4005);
        Choose(blocked);
        AfxUserClick(&dlg, 4088);
    });
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 2);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetRecord(0).strText, ("无法打开文件：" + missing + "！").c_str());
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetRecord(1).strText, ("无法写入文件：" + blocked + "！").c_str());

    // An existing library stays as it was when a cell is refused.
    const std::string out = m_work.file("keep.snMat");
    WriteFile(out, "0\r\n");
    AfxGetMessageBoxRecorder().Clear();
    Run(1, [&](CQVMaterialDlg& dlg) {
        AfxUserClick(&dlg, 4005);
        dlg.m_Grid.FwUserEdit(1, 2, "abc");
        AfxUserClick(&dlg, 4162); // no file dialog is asked
    });
    EXPECT_EQ(ReadFile(out), "0\r\n");
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetLast()->strText, "请输入一个数。");
}
