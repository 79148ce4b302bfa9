// Quillport writes documents that independent readers take: python-docx
// (Debian's, through /usr/bin/python3), xmllint, and LibreOffice's PDF export.
#include "QVShell.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "WordInterface.h"

namespace {
// Owns one fresh folder for as long as the object lives. A copy would delete the same folder a
// second time, so tests keep it as a local and build paths with operator/.
class TempFolder {
public:
    TempFolder()
    {
        // mkdtemp writes the generated name over the X's, so the template has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/quillport-XXXXXX";
        const char* made = mkdtemp(tmpl);
        path = made ? made : "";
    }
    // Deletes recursively, so whatever the converters and the saves left inside goes too.
    ~TempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
    std::string operator/(const std::string& name) const { return path + "/" + name; }
    // Hidden names are included, so a leftover temporary file shows up whatever it is called. The
    // order is readdir's, which is unspecified: sort before comparing.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        if (DIR* d = opendir(path.c_str())) {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") out.push_back(e->d_name);
            closedir(d);
        }
        return out;
    }
    std::string path;
};

// A file that cannot be opened gives an empty string, so check the size before indexing into the
// result.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The command's standard output and its exit status.
std::string Shell(const std::string& cmd, int* status = nullptr) { return qvtest::ShellOutput(cmd, status); }

// A final newline adds no empty element: "a\nb\n" gives two lines and "" gives none. The image
// count in the PDF test relies on this.
std::vector<std::string> Lines(const std::string& s)
{
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// The lookup's own output is discarded, so the shell prints nothing but its status, "0\n" when the
// program is found.
bool Have(const char* program)
{
    return Shell(std::string("command -v ") + program + " >/dev/null 2>&1; echo $?") == "0\n";
}

// A 24-bit bottom-up BMP of w x h pixels: left half red, right half blue.
void WriteBmp(const std::string& path, int w, int h)
{
    // BMP rows are padded to a multiple of 4 bytes: width 40 needs 120 bytes and stays 120, width
    // 3 needs 9 and becomes 12.
    const int stride = (w * 3 + 3) / 4 * 4;
    // 54 is the 14-byte file header plus the 40-byte info header. The zero fill supplies what is
    // not set below: no compression, row padding and the green channel.
    std::string b(54 + stride * h, '\0');
    // BMP integers are little-endian, so the lowest byte goes first: 54 is stored as 36 00 00 00
    // in hex.
    auto put32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i) b[at + i] = (char)((v >> (8 * i)) & 0xFF);
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, (unsigned)b.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (unsigned)w);
    // A positive height marks the rows as stored bottom-up.
    put32(22, (unsigned)h);
    b[26] = 1;
    b[28] = 24;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Pixels are stored in the order blue, green, red; byte 1 stays 0.
            char* px = &b[54 + y * stride + x * 3];
            px[0] = x < w / 2 ? 0 : (char)255;  // blue
            px[2] = x < w / 2 ? (char)255 : 0;  // red
        }
    // The temporary stream is closed at the end of this statement, so the file is complete when
    // the function returns.
    std::ofstream(path, std::ios::binary) << b;
}

// A report-shaped document through every member: title, date, a heading, a
// header-and-values table, a labels-and-values table, a picture with its
// caption, a result with a line break, and a cell outside the table.
void MakeReport(WordInterface& w, const std::string& path, const std::string& bmp)
{
    w.CreatDoc(path.c_str(), 1);
    // One record of each kind is refilled between paragraphs and freed before SaveDoc runs, so the
    // document has to take the values during each call. The title reading back at 22 pt and the
    // date at 10.5 pt, both from fs, proves it.
    ParagraphFormat* pf = new ParagraphFormat{0, 0, 2.0f, 0.5f, 0.5f, 1.0f, 3, 0, 0, 1};
    FontStyle* fs = new FontStyle{"宋体", "Times New Roman", 5.0f, 0, 0, 0, 0, 0, 0, 0.0f};
    FontStyle header{}, value{};
    w.SetFontStyle(header, "宋体", "Times New Roman", 5.0f, 1, 0, 0, 0, 0, 0, 0.0f);
    w.SetFontStyle(value, "宋体", "Times New Roman", 5.0f, 0, 0, 0, 0, 0, 0, 0.0f);

    w.SetParaFormat(*pf, 2.0f, 5.0f, 2.0f, 0.6f, 0.6f, 1.5f, 1, 1, 0, 1);
    w.SetFontStyle(*fs, "宋体", "Times New Roman", 2.0f, 1, 0, 0, 0, 0, 0, 0.0f);
    w.ExportTxt("边坡稳定分析—计算报告", 0, 1, pf, fs);
    w.SetFontStyle(*fs, "宋体", "Times New Roman", 5.0f, 0, 0, 0, 0, 0, 0, 0.0f);
    w.ExportTxt("2012-03-05 08:04:09", 0, 1, pf, fs);

    w.SetParaFormat(*pf, 0, 0, 0, 0.5f, 0.5f, 1.0f, 3, 0, 0, 1);
    w.SetFontStyle(*fs, "宋体", "Times New Roman", 4.5f, 1, 0, 0, 0, 0, 0, 0.0f);
    w.ExportTxt("1.土层属性", 0, 0, pf, fs);
    // Fill a table before creating the next one, because FillTable has no table argument and
    // addresses the newest.
    w.CreatTable(3, 2, "土层", 0, nullptr, nullptr);
    w.FillTable(1, 1, "土层名", &header);
    w.FillTable(1, 2, "容重(kN/m3)", &header);
    // The markup characters must come back unchanged, which needs them escaped in the XML.
    w.FillTable(2, 1, "土层1 <a&b>", nullptr);
    w.FillTable(2, 2, "18.00", nullptr);
    w.FillTable(3, 1, "土层2", nullptr);
    w.FillTable(3, 2, "20.00", nullptr);
    // Each call breaks one bound and keeps the other index valid, so the row and column checks are
    // tested separately. The expected 3x2 line holds six cells and no "outside".
    w.FillTable(4, 1, "outside", nullptr);  // no row 4: nothing
    w.FillTable(1, 3, "outside", nullptr);

    w.ExportTxt("4.其它计算参数", 0, 0, pf, fs);
    // A caption of blanks still makes a paragraph, and its three spaces must survive the round
    // trip.
    w.CreatTable(2, 4, "   ", 0, nullptr, nullptr);
    w.FillTable(1, 1, "滑动面类型", &header);
    w.FillTable(1, 2, "圆弧滑动面", &value);
    w.FillTable(1, 3, "分析方法", &header);
    w.FillTable(1, 4, "简化毕肖普法", &value);
    w.FillTable(2, 1, "土条数", &header);
    // The last two cells of row 2 are left unfilled; they read back as the two empty fields that
    // end the 2x4 line.
    w.FillTable(2, 2, "30", &value);

    w.ExportTxt("5.计算结果", 0, 1, pf, fs);
    PicCaptionStyle* cs = new PicCaptionStyle{
        {"宋体", "Times New Roman", 5.0f, 0, 0, 0, 0, 0, 0, 0.0f}, {0, 0, 0, 0.3f, 0, 1.0f, 1, 1, 0, 1}, 1};
    w.SetParaFormat(cs->para, 0, 0, 0, 0, 0, 1.0f, 1, 0, 0, 1);
    w.SetFontStyle(cs->font, "宋体", "Times New Roman", 4.5f, 1, 0, 0, 0, 0, 0, 0.0f);
    PicFormat picture = {{0.5f, 0.5f, 0.5f, 0.5f}, 0};
    w.ExportPic(bmp.c_str(), "边坡稳定分析模型", 0, &picture, cs);
    std::remove(bmp.c_str());  // the picture is in the document already

    w.SetParaFormat(*pf, 0, 0, 2.0f, 0.5f, 0.5f, 1.0f, 0, 0, 0, 1);
    w.SetFontStyle(*fs, "宋体", "Times New Roman", 4.5f, 0, 0, 0, 0, 0, 0, 0.0f);
    w.ExportTxt("初始阶段  简化毕肖普法\n安全系数Fs = 1.2345", 0, 1, pf, fs);
    delete pf;
    delete fs;
    delete cs;
}
}  // namespace

TEST(Quillport, AReportReadsBackThroughPythonDocx)
{
    TempFolder dir;
    WriteBmp(dir / "ScreenPic.bmp", 40, 20);
    {
        // The scope destroys the writer before the file is read, so the check depends on what
        // SaveDoc put on disk.
        WordInterface w;
        MakeReport(w, dir / "Report.docx", dir / "ScreenPic.bmp");
        ASSERT_TRUE(w.SaveDoc());
    }
    int status = -1;
    const std::string out =
        Shell("/usr/bin/python3 " QUILLPORT_TEST_DIR "/read_docx.py '" + (dir / "Report.docx") + "' 2>&1", &status);
    ASSERT_EQ(status, 0) << out;
    const std::vector<std::string> expected = {
        "P|1|22|center|宋体|Times New Roman|0|边坡稳定分析—计算报告",
        "P|0|10.5|center|宋体|Times New Roman|0|2012-03-05 08:04:09",
        "P|1|12|justify|宋体|Times New Roman|0|1.土层属性",
        "P|1|10.5|center|宋体|Times New Roman|0|土层",
        "T|3x2|土层名|容重(kN/m3)|土层1 <a&b>|18.00|土层2|20.00",
        "P|1|12|justify|宋体|Times New Roman|0|4.其它计算参数",
        "P|1|10.5|center|宋体|Times New Roman|0|   ",
        "T|2x4|滑动面类型|圆弧滑动面|分析方法|简化毕肖普法|土条数|30||",
        "P|1|12|justify|宋体|Times New Roman|0|5.计算结果",
        "P|0|0|center|||0|",  // the picture's own paragraph, centred
        "P|1|12|center|宋体|Times New Roman|0|边坡稳定分析模型",
        "P|0|12|left|宋体|Times New Roman|1|初始阶段  简化毕肖普法\\n安全系数Fs = 1.2345",
        "I|1|image/png",
    };
    EXPECT_EQ(Lines(out), expected) << out;

    // Every part is well-formed XML, and the picture is a PNG of the BMP's size.
    TempFolder parts;
    ASSERT_EQ(std::system(("/usr/bin/unzip -q -o '" + (dir / "Report.docx") + "' -d '" + parts.path + "'").c_str()), 0);
    for (const char* part : {"[Content_Types].xml", "_rels/.rels", "word/document.xml", "word/_rels/document.xml.rels",
                             "word/styles.xml"}) {
        SCOPED_TRACE(part);
        // The quotes also keep the shell from reading the brackets of [Content_Types].xml as a
        // pattern.
        EXPECT_EQ(std::system(("xmllint --noout '" + (parts / part) + "'").c_str()), 0);
    }
    const std::string png = Slurp(parts / "word/media/image1.png");
    // Fatal on failure, since byte 23 is read below.
    ASSERT_GT(png.size(), 24u);
    // The PNG signature has one non-text byte before these letters.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // Width fills bytes 16 to 19 and height 20 to 23. Both test sizes are below 256, so the last
    // byte of each carries the value.
    EXPECT_EQ((unsigned char)png[19], 40u);  // IHDR width, big-endian
    EXPECT_EQ((unsigned char)png[23], 20u);  // height
}

TEST(Quillport, LibreOfficeConvertsTheDocument)
{
    if (!Have("soffice") || !Have("pdftotext") || !Have("pdfimages"))
        GTEST_SKIP() << "LibreOffice or poppler-utils missing (scripts/setup installs them)";
    // A private profile keeps the conversion independent of the user's LibreOffice settings and of
    // an instance already running.
    TempFolder dir, profile;
    WriteBmp(dir / "ScreenPic.bmp", 40, 20);
    {
        WordInterface w;
        MakeReport(w, dir / "Report.docx", dir / "ScreenPic.bmp");
        ASSERT_TRUE(w.SaveDoc());
    }
    int status = -1;
    const std::string log = Shell("cd '" + dir.path + "' && soffice -env:UserInstallation=file://" + profile.path +
                                      " --headless --convert-to pdf --outdir '" + dir.path + "' Report.docx 2>&1",
                                  &status);
    ASSERT_EQ(status, 0) << log;
    const std::string text = Shell("pdftotext '" + (dir / "Report.pdf") + "' -");
    EXPECT_NE(text.find("Fs = 1.2345"), std::string::npos) << text;
    EXPECT_NE(text.find("土层名"), std::string::npos);
    // pdfimages -list: two header lines, then one line per image.
    EXPECT_EQ(Lines(Shell("pdfimages -list '" + (dir / "Report.pdf") + "'")).size(), 3u);
}

// A picture that cannot be read places nothing and fails nothing; an
// unsaved document writes no file.
TEST(Quillport, UnreadablePicturesAndUnsavedDocuments)
{
    TempFolder dir;
    // The truncated case has the right signature and 62 bytes, enough for both headers, but their
    // fields are zero. It gets past a check of the first two bytes alone.
    const std::vector<std::pair<const char*, std::string>> bad = {
        {"missing", ""},
        {"not a bitmap", "hello"},
        {"truncated", std::string("BM") + std::string(60, '\0')},
    };
    WordInterface w;
    w.CreatDoc((dir / "Report.docx").c_str(), 1);
    for (const auto& b : bad) {
        const std::string path = dir / "pic.bmp";
        // The cases share one path, so the previous case's file must go first.
        std::remove(path.c_str());
        if (std::string(b.first) != "missing") std::ofstream(path, std::ios::binary) << b.second;
        w.ExportPic(path.c_str(), "caption", 0, nullptr, nullptr);
    }
    w.ExportTxt("only text", 0, 1, nullptr, nullptr);
    ASSERT_TRUE(w.SaveDoc());
    const std::string out =
        Shell("/usr/bin/python3 " QUILLPORT_TEST_DIR "/read_docx.py '" + (dir / "Report.docx") + "'");
    // Neither picture nor caption is left from the three failed calls, and the null records gave
    // left-aligned 10.5 pt text.
    EXPECT_EQ(Lines(out), (std::vector<std::string>{"P|0|10.5|left|宋体|Times New Roman|0|only text", "I|0|"}));

    TempFolder other;
    {
        WordInterface discarded;
        discarded.CreatDoc((other / "Report.docx").c_str(), 1);
        discarded.ExportTxt("never saved", 0, 1, nullptr, nullptr);
    }
    EXPECT_TRUE(other.Names().empty());
    WordInterface never;
    EXPECT_FALSE(never.SaveDoc());  // no document started
}

// Replacing a report: a write that fails leaves the old file byte-equal and
// no temporary file behind.
TEST(Quillport, AFailedSaveKeepsThePreviousReport)
{
    TempFolder dir;
    const std::string target = dir / "Report.docx";
    {
        WordInterface w;
        w.CreatDoc(target.c_str(), 1);
        w.ExportTxt("old report", 0, 1, nullptr, nullptr);
        ASSERT_TRUE(w.SaveDoc());
    }
    const std::string old = Slurp(target);

    // A folder that cannot be written: its parent is a regular file.
    std::ofstream(dir / "plain") << "x";
    {
        WordInterface w;
        w.CreatDoc((dir / "plain/sub/Report.docx").c_str(), 1);
        EXPECT_FALSE(w.SaveDoc());
    }

    // The file system refuses the bytes beyond a limit, in a child process:
    // a write that fails half-way through a large document.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal kills the process; ignored, the oversized write returns an error
        // that SaveDoc can report.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        WordInterface w;
        w.CreatDoc(target.c_str(), 1);
        std::string noise;
        // Random letters compress badly: 26 letters carry about 4.7 bits each, so 200000 of them
        // need over 100 KB, far beyond the 4096-byte limit. Repetitive text might fit. The fixed
        // seed repeats the same text on each run.
        unsigned x = 12345;
        for (int i = 0; i < 200000; ++i) {
            x = x * 1103515245u + 12345u;
            noise += (char)('a' + (x >> 16) % 26);
        }
        w.ExportTxt(noise.c_str(), 0, 1, nullptr, nullptr);
        // _exit runs no destructors, so the child does not delete the folder the parent still
        // checks, nor does it continue into the test runner. Status 0 means the save failed, as
        // wanted.
        _exit(w.SaveDoc() ? 1 : 0);
    }
    int status = -1;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status to judge.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save reported success";
    EXPECT_EQ(Slurp(target), old);
    std::vector<std::string> names = dir.Names();
    std::sort(names.begin(), names.end());
    // Uppercase sorts before lowercase in ASCII. The exact list also shows that neither failed
    // save left a temporary file.
    EXPECT_EQ(names, (std::vector<std::string>{"Report.docx", "plain"}));
}
