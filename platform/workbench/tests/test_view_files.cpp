// Command files played into the command window: which lines are typed and
// how, whatever the line ends, comments, length or encoding of the file.
#include "test_view_fixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "QVCmdView.h"

using namespace viewtest;

namespace
{
// A command window that records the characters it is sent.
class CRecordingCmdView : public CQVCmdView
{
public:
    std::u32string typed;
    afx_msg void OnChar(UINT nChar, UINT, UINT) { typed.push_back(static_cast<char32_t>(nChar)); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRecordingCmdView, CQVCmdView)
    ON_WM_CHAR()
END_MESSAGE_MAP()

class CFileDoc : public CQVDoc
{
public:
    CRecordingCmdView* pRecorder = new CRecordingCmdView;
    CFileDoc() { m_pCommandView = pRecorder; }
    ~CFileDoc() override
    {
        delete m_pCommandView;
        m_pCommandView = nullptr;
    }
};

struct FileScene
{
    std::unique_ptr<CFileDoc> owner{new CFileDoc};
    ViewScene scene{200, 200, owner.get()};
    CTestView* view = nullptr;
    std::filesystem::path dir;

    FileScene()
    {
        owner->OnNewDocument();
        view = scene.AddView();
        // A window of its own, so that sent messages reach its table.
        owner->pRecorder->Create(WS_CHILD | ES_MULTILINE, CRect(0, 0, 100, 20), view, 220);
        char tmpl[] = "/tmp/qvview_files_XXXXXX";
        dir = mkdtemp(tmpl);
    }
    ~FileScene() { std::filesystem::remove_all(dir); }
    // Plays bytes as a file and answers what was typed.
    std::u32string Play(const std::string& bytes)
    {
        const std::filesystem::path path = dir / "cmd.txt";
        std::ofstream(path, std::ios::binary) << bytes;
        owner->pRecorder->typed.clear();
        EXPECT_TRUE(view->ReadCommandFile(path.c_str()));
        return owner->pRecorder->typed;
    }
};

std::u32string U(const char* ascii)
{
    std::u32string s;
    for (const char* p = ascii; *p; ++p)
        s.push_back(static_cast<unsigned char>(*p));
    return s;
}
} // namespace

// Lines are typed without their line ends (CR LF as LF); blank lines and
// lines starting with "*" are skipped, a blank before "*" is data.
TEST(ViewCommandFiles, LinesTypedAsTheyStand)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::u32string typed;
    };
    const Case cases[] = {
        {"LF", "line \n0,0 \n10,0 \n\n", U("line 0,0 10,0 ")},
        {"CRLF", "line \r\n0,0 \r\n10,0 \r\n\r\n", U("line 0,0 10,0 ")},
        {"comments and blanks", "* a comment\n   \n\t\nline \n*line \n", U("line ")},
        {"blank before star", " *x \n", U(" *x ")},
        {"last comment with newline", "z a \n* end\n", U("z a ")},
        {"last comment without newline", "z a \n* end", U("z a ")},
        {"last line without newline", "z a \nline", U("z a line")},
        {"only one CR is dropped", "a\r\r\n", U("a\r")},
    };
    FileScene s;
    for (const Case& c : cases)
        EXPECT_EQ(s.Play(c.bytes), c.typed) << c.name;
}

TEST(ViewCommandFiles, LongAndCP936LinesArriveWhole)
{
    FileScene s;
    std::string longLine(300, 'x');
    longLine[299] = ' ';
    EXPECT_EQ(s.Play(longLine + "\n").size(), 300u);
    // "画线 " in CP936: two double-byte characters and a blank
    const std::string cp936 = FwUtf8ToCP936("画线 ");
    ASSERT_EQ(cp936.size(), 5u);
    EXPECT_EQ(s.Play(cp936 + "\n"), std::u32string(U"画线 "));
    // a double-byte character straddling byte 255 is not split
    std::string straddle(254, 'a');
    straddle += FwUtf8ToCP936("画");
    const std::u32string typed = s.Play(straddle + "\n");
    ASSERT_EQ(typed.size(), 255u);
    EXPECT_EQ(typed.back(), U'画');
}
