// The report says what the model holds: the calls it makes on the Word
// layer, recorded by a fake, for models of the cases that matter.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "QVSlopeLines.h"
#include "QVSlopeSurfaces.h"
#include "QVSoilAnchor.h"
#include "QVWordReport.h"
#include "SkarvelDoc.h"
#include "SkarvelGraphicData.h"
#include "SkarvelMaterials.h"
#include "QVBndFrc.h"
#include "QVDrwBnd.h"
#include "QVLine.h"
#include "WordInterface.h"
#include "fw_msgbox.h"
#include "fw_drives.h"
#include "../../model/tests/skarvel_test_util.h"
#include "slope_report_check.h"

namespace
{
typedef QVPoint2<double> P;

// Any path that stat can reach counts, a folder as much as a file, and a path that runs through a
// regular file counts as absent.
bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// Records each call as one line:
//   P|<mode>|<size>|<bold>|<text>        paragraph
//   T|<rows>x<cols>|<caption>            table
//   C|<row>,<col>|<H bold, V plain, N null>|<text>
//   I|<caption>|<whether the picture file was there>
class Recorder : public WordInterface
{
public:
    // Creation is recorded as D and the save as S in the same list as the other calls, so a test
    // can check that they come first and last.
    void CreatDoc(CString, int mode) override { lines.push_back("D|" + std::to_string(mode)); }
    void ExportTxt(const char* text, long, int mode, const ParagraphFormat*, const FontStyle* fs) override
    {
        // %g drops trailing zeros, so size 4.5 is recorded as "4.5" and 5 as "5". A null style is
        // recorded as size 0 and bold -1, which keeps it apart from a plain style with bold 0.
        char size[16];
        std::snprintf(size, sizeof size, "%g", fs ? fs->fSize : 0.0f);
        lines.push_back("P|" + std::to_string(mode) + "|" + size + "|" + std::to_string(fs ? fs->iBold : -1) + "|" +
                        text);
    }
    void CreatTable(int rows, int cols, const char* caption, long, TableFormat* tf, TblCaptionStyle* cs) override
    {
        // The report must leave the table format and caption style null, while a picture must
        // bring its caption style. These are EXPECTs, so a breach fails the test but the call is
        // still recorded.
        EXPECT_EQ(tf, nullptr);
        EXPECT_EQ(cs, nullptr);
        lines.push_back("T|" + std::to_string(rows) + "x" + std::to_string(cols) + "|" + caption);
    }
    void FillTable(int row, int col, const CString& text, const FontStyle* fs) override
    {
        lines.push_back("C|" + std::to_string(row) + "," + std::to_string(col) + "|" +
                        (fs ? (fs->iBold ? "H" : "V") : "N") + "|" + text.GetString());
    }
    void ExportPic(const char* bmp, const char* caption, long, PicFormat*, PicCaptionStyle* cs) override
    {
        EXPECT_NE(cs, nullptr);
        // Whether the picture exists has to be asked during the call, because WriteReport has
        // deleted the file by the time a test reads the lines.
        lines.push_back(std::string("I|") + caption + "|" + (Exists(bmp) ? "file" : "none"));
    }
    BOOL SaveDoc() override
    {
        // The save is recorded even when saveResult makes it fail.
        lines.push_back("S");
        return saveResult;
    }
    // The lines that start with prefix.
    std::vector<std::string> With(const std::string& prefix) const
    {
        // Matches keep the order of the calls, so comparing the whole vector with an expected one
        // checks order and count as well as content.
        std::vector<std::string> out;
        for (const std::string& l : lines)
            if (l.compare(0, prefix.size(), prefix) == 0)
                out.push_back(l);
        return out;
    }
    // The whole line must match, so "C|1,2|V|" is found only if that cell's text is empty.
    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
    std::vector<std::string> lines;
    BOOL saveResult = TRUE;
};

// Runs the report on a fresh document with both drives mapped to one temporary folder. The members
// are public because the build lambdas reach them through a WordReport&, which protected access
// would not allow from the class TEST_F derives.
class WordReport : public ::testing::Test
{
public:
    void SetUp() override
    {
        AfxSetDriveFolder('c', m_drive.path().c_str());
        AfxSetDriveFolder('d', m_drive.path().c_str());
        m_doc.reset(new CSkarvelDoc);
        // A fixed clock makes the date paragraph predictable: these numbers come out as 2012-03-05
        // 08:04:09.
        CQVWordReport::s_Clock = [] { return SkarvelReportTime{2012, 3, 5, 8, 4, 9}; };
        // Two bytes are enough for the fake, which only asks whether the file exists. The stream
        // is a temporary, so the file is closed before any report runs.
        std::ofstream(m_drive.file("ScreenPic.bmp")) << "BM";
    }
    void TearDown() override
    {
        m_doc.reset();
        // The clock and the drive folders are global and would carry over into the next test if
        // they were not reset.
        CQVWordReport::s_Clock = nullptr;
        AfxSetDriveFolder('c', nullptr);
        AfxSetDriveFolder('d', nullptr);
    }
    // Looks the data up through m_doc each time, since a test may replace the document; a
    // reference kept across such a reset would dangle.
    CSkarvelGraphicData& GD() { return *m_doc->GetGraphicData(); }

    template <class T>
    T* Add(CQVDrwList* list, const char* name)
    {
        // NewObject sets the pointer it is given, so T decides which kind of object is made.
        T* obj = nullptr;
        m_doc->NewObject(obj);
        obj->SetName(name);
        list->AddTail(obj);
        return obj;
    }

    void AddSoilType(const char* name, double gamma, double c, double phi)
    {
        // The braces zero the fields that are not set below. Types are referred to by their
        // position, counted from 0 in the order they are added.
        SoilType t{};
        FwCopyToCP936Field(t.szName, SKARVEL_MAT_NAME_SIZE, name);
        t.dUnitWeight = gamma;
        t.dCohesion = c;
        t.dFrictionAngle = phi;
        GD().m_pSoilTypes->Add(t);
    }

    // Appends to whatever the recorder already holds, so a second report in one test needs a new
    // Recorder. The answer of WriteReport is kept in m_result.
    void Report(Recorder& r)
    {
        CQVWordReport report;
        report.m_pDoc = m_doc.get();
        m_result = report.WriteReport(r, CQVWordReport::ReportPath());
    }

    TempFolder m_drive;
    std::unique_ptr<CSkarvelDoc> m_doc;
    BOOL m_result = FALSE;
};
} // namespace

TEST_F(WordReport, TwoSoilAreasAndNothingElse)
{
    AddSoilType("粘土", 18, 10, 25);
    AddSoilType("砂土", 20, 20, 30);
    Add<CQVSoilArea>(GD().m_pSoilAreaList, "土层1")->SetSoilTypeNo(0);
    Add<CQVSoilArea>(GD().m_pSoilAreaList, "土层2")->SetSoilTypeNo(1);
    Recorder r;
    Report(r);
    EXPECT_TRUE(m_result);
    // The full list is compared, so an extra or misplaced paragraph fails. Sections 2 and 3 are
    // empty here: their headings gain (无) and use mode 1, where a filled one uses mode 0.
    EXPECT_EQ(r.With("P|"), (std::vector<std::string>{
                                "P|1|2|1|边坡稳定分析—计算报告",
                                "P|1|5|0|2012-03-05 08:04:09",
                                "P|0|4.5|1|1.土层属性",
                                "P|1|4.5|1|2.加筋结构(无)",
                                "P|1|4.5|1|3.坡面荷载(无)",
                                "P|0|4.5|1|4.其它计算参数",
                                "P|1|4.5|1|5.计算结果",
                                "P|1|4.5|0|无滑裂面!!!",
                            }));
    // Three rows are the header plus one for each of the two areas; the second table holds the
    // parameters.
    EXPECT_EQ(r.With("T|"), (std::vector<std::string>{"T|3x5|土层", "T|4x4|   "}));
    EXPECT_TRUE(r.Has("C|1,3|H|容重(kN/m3)"));
    // Rows and columns count from 1 with the header as row 1, so row 3 is the second area. Its
    // type number 1 picks 砂土, whose friction angle 30 is written as 30.00. Body cells of this
    // table get a null style, hence N.
    EXPECT_TRUE(r.Has("C|3,1|N|土层2"));
    EXPECT_TRUE(r.Has("C|3,2|N|砂土"));
    EXPECT_TRUE(r.Has("C|3,5|N|30.00"));
    // The parameters table: labels bold, values plain, the defaults' texts.
    EXPECT_TRUE(r.Has("C|1,1|H|滑动面类型"));
    EXPECT_TRUE(r.Has("C|1,2|V|圆弧滑动面"));
    EXPECT_TRUE(r.Has("C|1,4|V|简化毕肖普法"));
    // The picture was there when placed and is gone after; the save comes last.
    EXPECT_EQ(r.With("I|"), (std::vector<std::string>{"I|边坡稳定分析模型|file"}));
    EXPECT_FALSE(Exists(m_drive.file("ScreenPic.bmp")));
    EXPECT_EQ(r.lines.front(), "D|1");
    EXPECT_EQ(r.lines.back(), "S");
    // The path follows the folder mapped in SetUp.
    EXPECT_EQ(CQVWordReport::ReportPath(), CString((m_drive.path() + "/Report.docx").c_str()));
}

TEST_F(WordReport, ValuesBlocksAndMethodNames)
{
    // One case: build fills an empty document, and each expected line must appear somewhere in the
    // report. Order and further lines are not checked.
    struct Row
    {
        const char* name;
        std::function<void(WordReport&)> build;
        std::vector<std::string> expected;
    };
    const std::vector<Row> rows = {
        {"nail values",
         [](WordReport& t) {
             // One nail gives a header and one row. Decimals differ by column: the diameter 0.1
             // becomes 0.10000, the strength 300 becomes 300.00.
             SoilNailType n{};
             FwCopyToCP936Field(n.szName, SKARVEL_MAT_NAME_SIZE, "钉A");
             n.dDiameter = 0.1;
             n.dTensileStrength = 300;
             t.GD().m_pSoilNailTypes->Add(n);
             t.Add<CQVSoilNail>(t.GD().m_pSoilNailList, "土钉1")->SetSoilNailTypeNo(0);
         },
         {"P|0|4.5|1|2.加筋结构", "T|2x7|土钉", "C|2,2|N|钉A", "C|2,3|N|0.10000", "C|2,5|N|300.00"}},
        {"point load, a deleted one left out",
         [](WordReport& t) {
             CQVConcentrationLoad* l = t.Add<CQVConcentrationLoad>(t.GD().m_pConcentrationLoadList, "荷载1");
             l->ToPoint(P(5, 2));
             l->SetDirection(SKARVEL_LOAD_RIGHT);
             l->SetMagnitude(100);
             // Were the deleted load counted, the table would be 3x4 rather than 2x4.
             t.Add<CQVConcentrationLoad>(t.GD().m_pConcentrationLoadList, "荷载2")->Delete();
         },
         {"P|0|4.5|1|3.坡面荷载", "T|2x4|集中荷载", "C|2,1|N|荷载1", "C|2,2|N|(5.00,2.00)", "C|2,3|N|右",
          "C|2,4|N|100.00"}},
        {"blocks numbered as they appear",
         [](WordReport& t) {
             // The polyline is added before the arc, yet the arc's block is (1): the report sets
             // the order of blocks, not the order of adding. Factors are rounded to four decimals,
             // 1.23456 to 1.2346, and method and factor share one paragraph with a line break
             // inside.
             CQVPLine* p = t.Add<CQVPLine>(t.GD().m_pCustomPLineList, "自定义折线滑动面1");
             p->SetMethod(SKARVEL_METHOD_THRUST);
             p->SetSafetyFactor(1.23456);
             CQVSlideArc* a = t.Add<CQVSlideArc>(t.GD().m_pDangerousArcList, "arc");
             a->SetMethod(SKARVEL_METHOD_SWEDISH);
             a->SetSafetyFactor(1.5);
             a->SetAddStage(0, 1); // stage 0, its first increment
         },
         {"P|1|4.5|1|(1) 、最危险圆弧滑动面", "P|1|4.5|1|(2) 、自定义折线滑动面", "P|1|4.5|0|自定义折线滑动面1",
          "P|1|4.5|0|不平衡推力传递法\n安全系数Fs = 1.2346", "P|1|4.5|0|施工步0  瑞典圆弧法\n安全系数Fs = 1.5000"}},
        {"kind 4 and method 4 have no text",
         [](WordReport& t) {
             t.GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_GIVEN_NONE;
             t.GD().m_nMethod = SKARVEL_METHOD_SPENCER;
         },
         {"C|1,2|V|", "C|1,4|V|"}},
        {"kind 6 has no text, method 6 is plane sliding",
         [](WordReport& t) {
             t.GD().m_nSlipSurfaceKind = SKARVEL_SURFACE_NOTHING;
             t.GD().m_nMethod = SKARVEL_METHOD_PLANE;
             // With no arcs or polylines present, the joint block takes number (1), so numbers are
             // not tied to a kind of surface.
             CQVJointPLine* j = t.Add<CQVJointPLine>(t.GD().m_pJointPLineList, "岩层结构面1");
             j->SetMethod(SKARVEL_METHOD_PLANE);
             j->SetSafetyFactor(2);
         },
         {"C|1,2|V|", "C|1,4|V|平面滑动法", "P|1|4.5|1|(1) 、岩层结构面", "P|1|4.5|0|平面滑动法\n安全系数Fs = 2.0000"}},
        {"seepage and earthquake",
         [](WordReport& t) {
             // The value 2 must read as 是 just as 1 does, so the flag cannot be tested by
             // comparing it with 1.
             t.GD().m_bSeepage = 2;
             t.GD().m_bEarthquake = 1;
             t.GD().m_dSeismicCoefficient = 0.1;
         },
         {"C|4,2|V|是", "C|3,4|V|是", "C|4,4|V|0.1000"}},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts from a new document; otherwise objects of earlier rows would add table
        // rows and shift the block numbers.
        m_doc.reset(new CSkarvelDoc);
        row.build(*this);
        Recorder r;
        Report(r);
        for (const std::string& line : row.expected)
            EXPECT_TRUE(r.Has(line)) << line << "\nin:\n" << ::testing::PrintToString(r.lines);
    }
}

TEST_F(WordReport, AFailedSaveIsAnsweredAndThePictureStillGoes)
{
    Recorder r;
    r.saveResult = FALSE;
    CQVWordReport report;
    report.m_pDoc = m_doc.get();
    EXPECT_FALSE(report.WriteReport(r, CQVWordReport::ReportPath()));
    EXPECT_FALSE(Exists(m_drive.file("ScreenPic.bmp")));
    // Nothing more is asked of the Word layer once the save has failed.
    EXPECT_EQ(r.lines.back(), "S");
}

// Through the real layer: a report file that python-docx reads elsewhere;
// here only that it is written whole where the drive says.
TEST_F(WordReport, TheRealLayerWritesAReportPythonDocxReads)
{
    // A 4 x 2 picture of the 24-bit form the views write.
    {
        // The real layer has to read the picture, so this replaces the two-byte file from SetUp.
        // The string is built and written by length and in binary mode, which keeps its zero bytes
        // and leaves every byte unchanged.
        std::string b(54 + 16 * 2, '\0');
        const unsigned char head[] = {'B', 'M', 86, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                      0,   0,   0,  4, 0, 0, 0, 2, 0, 0, 0,  1, 0, 24, 0};
        std::copy(head, head + sizeof head, b.begin());
        std::ofstream(m_drive.file("ScreenPic.bmp"), std::ios::binary) << b;
    }
    // No method is set on the arc, so the text expected below, 简化毕肖普法, is the default one.
    CQVSlideArc* a = Add<CQVSlideArc>(GD().m_pDangerousArcList, "arc");
    a->SetSafetyFactor(1.23456);
    a->SetAddStage(0, 1);
    CQVWordReport report;
    report.m_pDoc = m_doc.get();
    EXPECT_TRUE(report.WriteReport());
    EXPECT_FALSE(Exists(m_drive.file("ScreenPic.bmp")));
    // Starting at -1 makes the check fail if the reader never sets a status.
    int status = -1;
    const std::string out = ReadDocxReport(m_drive.file("Report.docx"), &status);
    EXPECT_EQ(status, 0) << out;
    EXPECT_NE(out.find("|(1) 、最危险圆弧滑动面\n"), std::string::npos) << out;
    // The reader prints a break inside a paragraph as a backslash and n, while a real newline ends
    // each of its lines. The bitmap is expected in the report as a PNG.
    EXPECT_NE(out.find("施工步0  简化毕肖普法\\n安全系数Fs = 1.2346\n"), std::string::npos) << out;
    EXPECT_NE(out.find("I|1|image/png"), std::string::npos) << out;
}

// The report command: a report that cannot be written says so once, with
// its path, and the picture file is gone; a written one says nothing.
TEST_F(WordReport, TheCommandReportsAFailureOnce)
{
    // The recorder is declared first so that it outlives the scope that points to it.
    CQVMessageBoxRecorder recorder;
    CQVMessageBoxSinkScope scope(&recorder);
    m_doc->OnCalculationReport();
    EXPECT_EQ(recorder.GetCount(), 0);
    EXPECT_TRUE(Exists(m_drive.file("Report.docx")));

    // Drive C inside a regular file: nothing can be written there.
    std::ofstream(m_drive.file("plain")) << "x";
    const std::string bad = m_drive.file("plain") + "/c";
    AfxSetDriveFolder('c', bad.c_str());
    m_doc->OnCalculationReport();
    // The recorder spans both commands, so a count of 1 belongs wholly to the second.
    ASSERT_EQ(recorder.GetCount(), 1);
    EXPECT_EQ(recorder.GetRecord(0).strText, CString(("无法写入计算报告：" + bad + "/Report.docx！").c_str()));
    EXPECT_FALSE(Exists(bad + "/ScreenPic.bmp"));
}

// Strip loads are gathered when the report is written: one left in the list
// by an earlier run is not reported.
TEST_F(WordReport, StripLoadsAreGatheredAnew)
{
    CQVBndFrc* stale = nullptr;
    m_doc->NewObject(stale);
    GD().m_pDistributedLoadList->AddTail(stale);
    Recorder r;
    Report(r);
    EXPECT_TRUE(r.Has("P|1|4.5|1|3.坡面荷载(无)"));

    // One added since, on a live line, is reported; one whose line was
    // erased is not.
    auto stripOn = [&](const char* name, double y) {
        // Puts a strip load on a horizontal line from (0, y) to (10, y) and returns the line, so
        // that the caller can erase it. The load is never added to m_pDistributedLoadList: the
        // report has to find it in the document.
        CQVLine* line = nullptr;
        m_doc->NewObject(line);
        line->FromPoint(0, y);
        line->ToPoint(10, y);
        CQVDrwBndFrc* load = nullptr;
        m_doc->NewObject(load);
        load->SetName(name);
        load->SetFrcType(2);
        // The load itself carries the start values and the holder chained to it carries the end
        // values, here 10 rising to 20.
        double start[3] = {10, 0, 0}, end[3] = {20, 0, 0};
        load->SetFrcValue(start);
        auto* holder = new CQVBndFrc;
        holder->SetFrcValue(end);
        load->SetNextFrc(holder);
        load->SetObject(line);
        return line;
    };
    stripOn("新荷载", 20);
    // Only the line is deleted; the load stays as it was, so the report must look at the state of
    // the line beneath it.
    stripOn("旧荷载", 30)->Delete();
    Recorder after;
    Report(after);
    EXPECT_TRUE(after.Has("P|0|4.5|1|3.坡面荷载"));
    // A header and one row: the load on the erased line would have made it 3x7.
    EXPECT_TRUE(after.Has("T|2x7|分布荷载"));
    EXPECT_TRUE(after.Has("C|2,1|N|新荷载"));
}
