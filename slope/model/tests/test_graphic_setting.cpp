// The graphic setting: its two defaults files (first run, read back,
// rounding, half-valid files) and its stored bytes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <string>

#include "fw_drives.h"

#include "SkarvelGraphicSetting.h"
#include "skarvel_test_util.h"

namespace
{
// Drive D is a fresh folder for each test.
class GraphicSettingFiles : public ::testing::Test
{
protected:
    void SetUp() override { AfxSetDriveFolder('d', m_drive.path().c_str()); }
    void TearDown() override { AfxSetDriveFolder('d', nullptr); }
    std::string GraphSet() const { return m_drive.file("Graph.set"); }
    std::string GraphicSet() const { return m_drive.file("Graphic.set"); }

    TempFolder m_drive;
};

std::string CP936(const char* utf8) { return FwUtf8ToCP936(utf8); }

bool SameRecord(const GraphSetting& a, const GraphSetting& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
} // namespace

TEST_F(GraphicSettingFiles, FirstRunWritesBothFilesWithTheBuiltInValues)
{
    CSkarvelGraphicSetting setting;
    // The titles are 8 bytes long in code page 936.
    EXPECT_EQ(ReadWholeFile(GraphSet()), "0.00 0.00\n"
                                         "40.00 30.00\n"
                                         "0.80 0.60\n"
                                         "0.50 0.25\n"
                                         "2.50 1.00\n"
                                         "1 1\n"
                                         "1 0\n"
                                         "0 128 0\n"
                                         "8 " + CP936("计算范围") + "\n"
                                         "8 " + CP936("边坡高度") + "\n");
    EXPECT_EQ(ReadWholeFile(GraphicSet()), "1.00 168 0 168\n"
                                           "5.00 0 0 120\n"
                                           "1.00 0 0 255\n"
                                           "3.00 245 23 123\n"
                                           "7.00 0 123 223\n"
                                           "7.00 255 125 255\n"
                                           "7.00 125 225 225\n"
                                           "7.00 0 80 0\n"
                                           "2.00 34 235 52\n"
                                           "2.00 55 145 178\n");
    EXPECT_TRUE(SameRecord(setting.m_GraphSetting, SkarvelDefaultGraphSetting()));

    // Reading the files back gives exactly the defaults, titles without the line feed.
    CSkarvelGraphicSetting again;
    EXPECT_TRUE(SameRecord(again.m_GraphSetting, SkarvelDefaultGraphSetting()));
    for (int i = 0; i < SKARVEL_STYLE_COUNT; ++i)
    {
        EXPECT_EQ(again.m_DrawStyle[i].m_crColor, SkarvelDefaultDrawStyle(i).m_crColor) << i;
        EXPECT_EQ(again.m_DrawStyle[i].m_fWidth, SkarvelDefaultDrawStyle(i).m_fWidth) << i;
    }
    EXPECT_EQ(again.GetOutLineColor(), 0xA800A8u);
    EXPECT_EQ(again.GetWaterLevelLineColor(), 0xFF0000u);
    EXPECT_EQ(again.GetFrameUpperRight().x, 40.0);
}

TEST_F(GraphicSettingFiles, ValuesComeFromTheFilesExceptNameAndIntervals)
{
    WriteWholeFile(GraphSet(), "-5 -2\n100 60\n1.5 1.2\n0.7 0.3\n3 2\n0 1\n0 1\n10 20 30\n4 ABCD\n" +
                                   std::to_string(CP936("高度").size()) + " " + CP936("高度") + "\n");
    WriteWholeFile(GraphicSet(), "2.345 1 2 3\n5 0 0 120\n1 0 0 255\n3 245 23 123\n7 0 123 223\n"
                                 "7 255 125 255\n7 125 225 225\n7 0 80 0\n2 34 235 52\n2.5 300 -1 0\n");
    CSkarvelGraphicSetting s;
    const GraphSetting& g = s.m_GraphSetting;
    EXPECT_EQ(g.dLowerLeftX, -5.0);
    EXPECT_EQ(g.dUpperRightY, 60.0);
    EXPECT_EQ(g.dTitleHeight, 1.5);
    EXPECT_EQ(g.dTickLabelHeight, 1.2);
    EXPECT_EQ(g.dMinorTickLength, 0.3);
    EXPECT_EQ(g.dTitleOffset, 3.0);
    EXPECT_EQ(g.bShowMajorTicks, 0);
    EXPECT_EQ(g.bShowMinorTickLabels, 1);
    EXPECT_EQ(g.crFrameColor, 10u + 256u * 20 + 65536u * 30);
    EXPECT_STREQ(g.szXTitle, "ABCD");
    EXPECT_EQ(std::string(g.szYTitle), CP936("高度"));
    // Not in the file: the name and the four intervals keep their defaults.
    EXPECT_EQ(std::string(g.szName), CP936("图框"));
    EXPECT_EQ(g.dXMajorTickInterval, 10.0);
    EXPECT_EQ(g.dYMinorTickInterval, 2.0);
    // Styles in file order 0, 3, 1, ...; colours keep their low bytes.
    EXPECT_FLOAT_EQ(s.GetOutLineThickness(), 2.345f);
    EXPECT_EQ(s.GetOutLineColor(), 0x030201u);
    EXPECT_EQ(s.m_DrawStyle[SKARVEL_STYLE_PLINE].m_crColor, (COLORREF)(300 & 0xFF) + 256u * 0xFF);
    // Styles outside the file keep their defaults.
    EXPECT_EQ(s.m_DrawStyle[2].m_crColor, 0x0000FFu);
    EXPECT_EQ(s.m_DrawStyle[13].m_fWidth, 4.0f);

    // A width of 2.345 is written with two decimals and comes back as 2.35.
    s.SaveGraphicSettings(SKARVEL_GRAPHIC_SET_PATH);
    EXPECT_EQ(ReadWholeFile(GraphicSet()).substr(0, 12), "2.35 1 2 3\n5");
    CSkarvelGraphicSetting back;
    EXPECT_FLOAT_EQ(back.GetOutLineThickness(), 2.35f);
}

// A short or malformed line leaves the values it would have set; corners
// out of order keep the previous corners.
TEST_F(GraphicSettingFiles, HalfValidFilesChangeOnlyWhatReadsWhole)
{
    WriteWholeFile(GraphSet(), "0 0\n"
                               "80 50\n"
                               "0.9 abc\n"     // malformed: heights stay
                               "0.4 0.2\n"
                               "2.5\n"         // short: offsets stay
                               "1 1\n"
                               "1 0\n"
                               "1 2\n"         // short colour
                               "x ABC\n");     // no length; the y title line is missing
    WriteWholeFile(GraphicSet(), "3.5 1 2\n"   // short: style 0 stays
                                 "4.5 9 9 9\n"); // style 3; the other eight lines are missing
    CSkarvelGraphicSetting s;
    const GraphSetting& g = s.m_GraphSetting;
    const GraphSetting d = SkarvelDefaultGraphSetting();
    EXPECT_EQ(g.dUpperRightX, 80.0);
    EXPECT_EQ(g.dTitleHeight, d.dTitleHeight);
    EXPECT_EQ(g.dTickLabelHeight, d.dTickLabelHeight);
    EXPECT_EQ(g.dMajorTickLength, 0.4);
    EXPECT_EQ(g.dTitleOffset, d.dTitleOffset);
    EXPECT_EQ(g.crFrameColor, d.crFrameColor);
    EXPECT_STREQ(g.szXTitle, d.szXTitle);
    EXPECT_STREQ(g.szYTitle, d.szYTitle);
    EXPECT_EQ(s.GetOutLineThickness(), 1.0f);
    EXPECT_EQ(s.m_DrawStyle[3].m_fWidth, 4.5f);
    EXPECT_EQ(s.m_DrawStyle[3].m_crColor, 0x090909u);
    EXPECT_EQ(s.m_DrawStyle[11].m_crColor, SkarvelDefaultDrawStyle(11).m_crColor);

    WriteWholeFile(GraphSet(), "50 0\n40 30\n");  // lower-left right of upper-right
    CSkarvelGraphicSetting crossed;
    EXPECT_EQ(crossed.GetFrameLowerLeft().x, 0.0);
    EXPECT_EQ(crossed.GetFrameUpperRight().x, 40.0);
}

TEST_F(GraphicSettingFiles, TitlesAreCutToTheirFieldAndFilesIgnoreTheLocale)
{
    std::string longTitle(200, 'T');
    WriteWholeFile(GraphSet(), "0 0\n40 30\n0.8 0.6\n0.5 0.25\n2.5 1\n1 1\n1 0\n0 128 0\n200 " + longTitle +
                                   "\n3 " + CP936("高度") + "\n");
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    const std::string saved = old ? old : "C";
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    CSkarvelGraphicSetting s;
    EXPECT_EQ(std::string(s.m_GraphSetting.szXTitle), std::string(127, 'T'));
    // The length counts bytes: 3 of the 4 bytes of the title are read.
    EXPECT_EQ(std::string(s.m_GraphSetting.szYTitle), CP936("高度").substr(0, 3));
    s.m_GraphSetting.dTitleHeight = 1.25;
    s.SaveGraphSettings(SKARVEL_GRAPH_SET_PATH);
    std::setlocale(LC_NUMERIC, saved.c_str());
    if (german)
    {
        EXPECT_NE(ReadWholeFile(GraphSet()).find("1.25 0.60\n"), std::string::npos);
    }
}

// An unwritable drive folder writes nothing and reports nothing; the
// values in memory stay.
TEST_F(GraphicSettingFiles, AnUnwritableDriveWritesNothing)
{
    WriteWholeFile(m_drive.file("plain"), "x");
    AfxSetDriveFolder('d', m_drive.file("plain/sub").c_str());
    CSkarvelGraphicSetting s;
    EXPECT_TRUE(SameRecord(s.m_GraphSetting, SkarvelDefaultGraphSetting()));
    EXPECT_EQ(ReadWholeFile(GraphSet()), "");
    EXPECT_FALSE(std::filesystem::exists(m_drive.file("plain/sub")));
}

// Stored form: the 528-byte sized record, then 16 styles of colour, width,
// stipple factor and pattern (14 bytes each).
TEST_F(GraphicSettingFiles, StoredBytes)
{
    CSkarvelGraphicSetting s;
    s.m_GraphSetting.dUpperRightX = 260;
    s.m_GraphSetting.dUpperRightY = 100;
    s.m_GraphSetting.bShowMinorTickLabels = 1;
    s.m_DrawStyle[9].SetStipple(3, 0x00FF);

    Bytes b;
    b.l(528)                       // record size
        .field("图框", 128)        // name
        .zeros(4)                  // padding
        .dbl(0).dbl(0)             // lower-left corner
        .dbl(260).dbl(100)         // upper-right corner
        .dbl(10).dbl(10)           // major intervals x, y
        .dbl(2).dbl(2)             // minor intervals x, y
        .dbl(0.8).dbl(2.5)         // title height, title offset
        .dbl(0.6).dbl(1.0)         // tick-label height, offset
        .d(0x008000)               // frame colour
        .zeros(4)                  // padding
        .dbl(0.5).dbl(0.25)        // major and minor tick length
        .l(1).l(1).l(1).l(1)       // show major/minor ticks, major/minor labels
        .field("计算范围", 128)    // x title
        .field("边坡高度", 128);   // y title
    for (int i = 0; i < SKARVEL_STYLE_COUNT; ++i)
    {
        const CQVDrawStyle d = SkarvelDefaultDrawStyle(i);
        b.d(d.m_crColor)           // colour
            .f(d.m_fWidth)         // width
            .l(i == 9 ? 3 : 1)     // stipple factor
            .w(i == 9 ? 0x00FF : 0xFFFF); // stipple pattern
    }
    const ByteVec stored = StoreBytes([&](CArchive& ar) { s.Serialize(ar); });
    EXPECT_EQ(stored.size(), 528u + 16 * 14);
    EXPECT_EQ(stored, b.v);

    // Read back into a fresh object: every value, styles 2, 9 and 10 included.
    CSkarvelGraphicSetting r;
    LoadBytes(stored, [&](CArchive& ar) { r.Serialize(ar); });
    EXPECT_TRUE(SameRecord(r.m_GraphSetting, s.m_GraphSetting));
    EXPECT_EQ(r.m_DrawStyle[9].GetStippleFactor(), 3);
    EXPECT_EQ(r.m_DrawStyle[9].GetStipplePattern(), 0x00FF);
    EXPECT_EQ(r.m_DrawStyle[2].m_crColor, 0x0000FFu);
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { r.Serialize(ar); }), stored);
}

// A stored title without its NUL is terminated between characters; a
// truncated record raises the archive's end of file.
TEST_F(GraphicSettingFiles, DamagedStoredRecords)
{
    CSkarvelGraphicSetting s;
    ByteVec stored = StoreBytes([&](CArchive& ar) { s.Serialize(ar); });
    for (int i = 0; i < 128; ++i)
        stored[400 + i] = 'y'; // the y title fills its whole field
    CSkarvelGraphicSetting r;
    LoadBytes(stored, [&](CArchive& ar) { r.Serialize(ar); });
    EXPECT_EQ(std::string(r.m_GraphSetting.szYTitle), std::string(127, 'y'));

    ByteVec cut(stored.begin(), stored.begin() + 300);
    CSkarvelGraphicSetting t;
    bool threw = false;
    try
    {
        LoadBytes(cut, [&](CArchive& ar) { t.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        threw = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(threw);
}
