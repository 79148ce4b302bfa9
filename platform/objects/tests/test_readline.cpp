// The text-line readers, on files written to a fresh temporary folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "QVGeometry.h"

namespace
{
class ReadLineTest : public ::testing::Test
{
protected:
    std::filesystem::path dir;

    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so the path is kept in a writable
        // string. It is copied to dir only after success, so TearDown removes no folder that
        // wasn't made here.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-readline-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }

    void TearDown() override { std::filesystem::remove_all(dir); }

    // Writes the bytes as they are (binary), so CR and a missing final newline stay.
    FILE* Open(const std::string& name, const std::string& content)
    {
        std::filesystem::path path = dir / name;
        FILE* w = std::fopen(path.c_str(), "wb");
        // EXPECT rather than ASSERT, because the fatal form returns without a value and can't be
        // used in a function that returns one.
        EXPECT_NE(w, nullptr);
        std::fwrite(content.data(), 1, content.size(), w);
        // Closing flushes the content to disk before the file is opened again for reading. The
        // caller closes the second handle.
        std::fclose(w);
        FILE* r = std::fopen(path.c_str(), "rb");
        EXPECT_NE(r, nullptr);
        return r;
    }

    // All useful lines that ReadLine hands back before it reports the end.
    std::vector<std::string> UsefulLines(const std::string& content, char comment)
    {
        // Opening for writing empties an existing file, so one test can call this repeatedly under
        // the same name.
        FILE* fp = Open("useful.txt", content);
        std::vector<std::string> lines;
        // The readers take no buffer size. They store up to 255 characters and a final zero, so a
        // smaller buffer would overflow.
        char buf[256];
        while (ReadLine(fp, buf, comment) == 0)
            lines.push_back(buf);
        std::fclose(fp);
        return lines;
    }
};
} // namespace

TEST_F(ReadLineTest, RawReaderReturnsEachLineWithoutItsNewlineThenMinusOne)
{
    FILE* fp = Open("raw.txt", "first\nsecond"); // no final newline
    char buf[256];
    // The counter is global and keeps running from test to test, so only differences from this
    // value mean anything.
    int before = g_iReadedLines;

    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_STREQ(buf, "first");
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_STREQ(buf, "second"); // the end of file ends the last line
    EXPECT_EQ(g_iReadedLines, before + 2);

    // The marker shows that a read at the end leaves the buffer alone. A caller must go by the
    // result, since the buffer still holds the previous line.
    std::strcpy(buf, "untouched");
    EXPECT_EQ(_ReadLine(fp, buf), -1);
    EXPECT_STREQ(buf, "untouched");
    EXPECT_EQ(g_iReadedLines, before + 2); // the counter does not move at the end
    EXPECT_EQ(_ReadLine(fp, buf), -1);
    std::fclose(fp);
}

// Reading "only" stops at the newline, before the end is noticed, so one more read succeeds with
// nothing in it. Without the final newline, the last line itself runs into the end and no empty
// one follows.
TEST_F(ReadLineTest, RawReaderGivesAnEmptyLineAfterAFinalNewline)
{
    FILE* fp = Open("final.txt", "only\n");
    char buf[256];
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_STREQ(buf, "only");
    ASSERT_EQ(_ReadLine(fp, buf), 0); // the end indicator is set only by this read
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(_ReadLine(fp, buf), -1);
    std::fclose(fp);
}

// The file is opened in binary mode and only the newline is removed, so lines from a DOS file keep
// their CR for the caller to deal with.
TEST_F(ReadLineTest, RawReaderKeepsACarriageReturn)
{
    FILE* fp = Open("crlf.txt", "dos\r\nnext\r\n");
    char buf[256];
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_STREQ(buf, "dos\r");
    std::fclose(fp);
}

TEST_F(ReadLineTest, RawReaderCutsLongLinesAt255AndTheRestComesNext)
{
    std::string longLine(300, 'x');
    // A changing pattern makes a lost or doubled character visible. The second part must start
    // with 'v' (255 % 26 is 21) and hold the remaining 45 characters, which a run of one letter
    // would not prove as to position.
    for (int i = 0; i < 300; ++i)
        longLine[i] = static_cast<char>('a' + i % 26);
    FILE* fp = Open("long.txt", longLine + "\nafter\n");
    char buf[256];
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_EQ(std::string(buf), longLine.substr(0, 255));
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_EQ(std::string(buf), longLine.substr(255)); // nothing lost at the cut
    ASSERT_EQ(_ReadLine(fp, buf), 0);
    EXPECT_STREQ(buf, "after");
    std::fclose(fp);
}

TEST_F(ReadLineTest, UsefulLinesSkipCommentsAndBlankLines)
{
    // The comment character counts only in the first column, so the line with blanks before it is
    // data. A line holding just a CR is blank, like one of spaces and tabs.
    std::string content = "* a comment\n"
                          "\n"
                          "   \t \n"
                          "LINE 1 2\n"
                          "  * blanks before the comment character: data\n"
                          "\r\n"
                          "*\n"
                          "last line, no newline";
    std::vector<std::string> expected = {"LINE 1 2", "  * blanks before the comment character: data",
                                         "last line, no newline"};
    EXPECT_EQ(UsefulLines(content, '*'), expected);
}

TEST_F(ReadLineTest, UsefulLinesKeepTheLineUntrimmed)
{
    // The blank check looks past the white space but doesn't strip it: the padding, the CR and the
    // leading tab all reach the caller.
    std::vector<std::string> expected = {"  padded  \r", "\tx"};
    EXPECT_EQ(UsefulLines("  padded  \r\n# skipped\n\tx\n\n\n", '#'), expected);
}

TEST_F(ReadLineTest, UsefulLinesOfAFileWithNoneEndAtOnce)
{
    EXPECT_TRUE(UsefulLines("", '*').empty());
    // The last comment has no newline, so skipping it has to lead to the end result and not hand
    // back the line.
    EXPECT_TRUE(UsefulLines("* only\n\n   \n*another", '*').empty());
}

TEST_F(ReadLineTest, UsefulLinesCountEveryRawLineRead)
{
    int before = g_iReadedLines;
    UsefulLines("*c\n\nx\n", '*'); // "*c", "", "x", then the empty read at the end
    // One useful line comes out but four are counted, so the counter follows the position in the
    // file, skipped lines included.
    EXPECT_EQ(g_iReadedLines, before + 4);
}
