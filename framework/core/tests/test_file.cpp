// Files: CFile over a descriptor, CMemFile in memory (undo snapshots), and
// CStdioFile text lines kept in CP936 on disk. Files go to a fresh folder.

#include "archive_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {
// Owns a fresh folder and deletes it with all its content at the end of the scope. Tests declare
// it before their files, so the files are destroyed, and thereby closed, before the folder goes.
class TempDir {
public:
    TempDir()
    {
        char tmpl[] = "/tmp/fwcore-test-XXXXXX";
        m_path = mkdtemp(tmpl);
    }
    ~TempDir() { std::filesystem::remove_all(m_path); }
    // Returns a temporary string. A test that needs the path for longer than one statement keeps
    // it in a variable before taking c_str().
    std::string operator/(const char* name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Reads in binary mode so that the comparison sees the exact bytes on disk. A file that cannot be
// opened gives an empty string.
std::string ReadAll(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}
}  // namespace

TEST(CFile, CreateWriteReadSeekAndLength)
{
    TempDir dir;
    const std::string path = dir / "a.bin";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
        f.Write("hello world", 11);
        EXPECT_EQ(f.GetLength(), 11u);
        EXPECT_EQ(f.GetPosition(), 11u);
        // Seek returns the new position counted from the start: 11 - 5 = 6.
        EXPECT_EQ(f.Seek(-5, CFile::end), 6);
        // Zero-filled so that the five bytes read are a terminated string; Read adds no
        // terminator. The request for 8 comes back short because only 5 bytes are left.
        char buf[8] = {};
        EXPECT_EQ(f.Read(buf, 8), 5u);
        EXPECT_STREQ(buf, "world");
        f.SeekToBegin();
        EXPECT_EQ(f.Read(buf, 5), 5u);
        // Cuts "hello world" to "hello", which is checked on disk after the file is closed.
        f.SetLength(5);
        EXPECT_EQ(f.GetLength(), 5u);
        EXPECT_EQ(f.SeekToEnd(), 5u);
        EXPECT_EQ(f.GetFilePath(), path.c_str());
        EXPECT_EQ(f.GetFileName(), "a.bin");
        EXPECT_EQ(f.GetFileTitle(), "a");
        f.Close();
    }
    EXPECT_EQ(ReadAll(path), "hello");

    // modeNoTruncate keeps the content
    {
        // The file already exists with 5 bytes, so a length of 0 here would mean that modeCreate
        // had emptied it.
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(f.GetLength(), 5u);
    }
    // modeCreate alone truncates
    {
        CFile f(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        EXPECT_EQ(f.GetLength(), 0u);
    }
}

TEST(CFile, OpenFailuresReportACauseOrRaise)
{
    TempDir dir;
    CFile f;
    CFileException e;
    const std::string missing = dir / "missing.pre";
    // Open reports failure by returning false and filling the exception object it is given;
    // nothing is thrown. The constructor further down has no return value and raises instead.
    EXPECT_FALSE(f.Open(missing.c_str(), CFile::modeRead | CFile::shareDenyWrite, &e));
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(e.m_strFileName, missing.c_str());
    EXPECT_FALSE(e.GetErrorText().IsEmpty());
    // modeCreate makes the file but not the folders above it.
    EXPECT_FALSE(f.Open((dir / "no/such/dir/x").c_str(), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_FALSE(f.Open((dir / "").c_str(), CFile::modeRead, &e)) << "a folder is not a file";
    EXPECT_EQ(e.m_cause, CFileException::accessDenied);

    // Without this flag a constructor that did not raise would skip the handler and its checks,
    // and the test would pass.
    bool raised = false;
    try {
        CFile g(missing.c_str(), CFile::modeRead);
    } catch (CException* ex) {
        raised = true;
        CFileException* fe = DYNAMIC_DOWNCAST(CFileException, ex);
        ASSERT_NE(fe, nullptr);
        EXPECT_EQ(fe->m_cause, CFileException::fileNotFound);
        ex->Delete();
    }
    EXPECT_TRUE(raised);
}

TEST(CFile, AnArchiveOverARealFileWithTheDocumentsBufferSize)
{
    TempDir dir;
    const std::string path = dir / "doc.pre";
    {
        CFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive));
        CArchive ar(&f, CArchive::store, 4096);
        CTestPoint p(3, 4);
        // The character is three bytes of UTF-8 in memory but is stored in CP936 as the two bytes
        // CE C4, so the length byte in the file is 2, not 3.
        ar << &p << CString("\xE6\x96\x87");
        // The archive buffers its output and writes the rest to the file on Close, so it has to be
        // closed before the file.
        ar.Close();
        f.Close();
    }
    const ByteVec want = Bytes().w(0xFFFF).w(1).w(10).s("CTestPoint").l(3).l(4).b(2).raw({0xCE, 0xC4}).v;
    EXPECT_EQ(ReadAll(path), std::string(want.begin(), want.end()));
    CFile f(path.c_str(), CFile::modeRead | CFile::shareDenyWrite);
    CArchive ar(&f, CArchive::load, 4096);
    CTestPoint* p = nullptr;
    CString s;
    ar >> p >> s;
    // Extraction created the object on the heap and the caller owns it, so it is put into a smart
    // pointer before the first check that can leave the test.
    std::unique_ptr<CTestPoint> own(p);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->m_y, 4);
    EXPECT_EQ(s, "\xE6\x96\x87");
}

TEST(CMemFile, GrowsAndIsReadableAfterWriting)
{
    // The argument is the grow step, not a size: the file starts empty.
    CMemFile mf(0x8000);
    EXPECT_EQ(mf.GetLength(), 0u);
    std::vector<BYTE> data(100000);
    for (size_t i = 0; i < data.size(); i++) data[i] = (BYTE)(i * 7);
    mf.Write(data.data(), (UINT)data.size());
    EXPECT_EQ(mf.GetLength(), 100000u);
    mf.SeekToBegin();
    std::vector<BYTE> back(100000);
    // Read stops at the end of the file, so a request for 200000 returns the 100000 bytes there
    // are, and the next one returns 0.
    EXPECT_EQ(mf.Read(back.data(), 200000), 100000u) << "short read at the end";
    EXPECT_EQ(back, data);
    EXPECT_EQ(mf.Read(back.data(), 1), 0u);

    // An overwrite inside the file leaves the length as it is.
    mf.Seek(10, CFile::begin);
    mf.Write("xy", 2);
    EXPECT_EQ(mf.GetLength(), 100000u);
    mf.Seek(100010, CFile::begin);  // beyond the end: the gap reads as zeros
    mf.Write("z", 1);
    EXPECT_EQ(mf.GetLength(), 100011u);
    // The 11 bytes from here are the ten gap bytes 100000 to 100009 and then the z at 100010.
    mf.Seek(100000, CFile::begin);
    BYTE gap[11];
    EXPECT_EQ(mf.Read(gap, 11), 11u);
    EXPECT_EQ(gap[0], 0);
    EXPECT_EQ(gap[10], 'z');
    // The position was 100011, behind the new end, so shortening the file also pulls it back to 5.
    mf.SetLength(5);
    EXPECT_EQ(mf.GetLength(), 5u);
    EXPECT_EQ(mf.GetPosition(), 5u);

    bool raised = false;
    try {
        // From position 5 this would lead to -95, before the start, which must raise badSeek.
        mf.Seek(-100, CFile::current);
    } catch (CFileException* e) {
        raised = e->m_cause == CFileException::badSeek;
        e->Delete();
    }
    EXPECT_TRUE(raised);

    // Detach hands the buffer to the caller, who must release it with free, and leaves the file
    // empty. The first bytes still follow the i * 7 pattern: 0, then 7.
    BYTE* p = mf.Detach();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 0);
    EXPECT_EQ(p[1], 7);
    EXPECT_EQ(mf.GetLength(), 0u);
    free(p);
}

// A memory file that shows how big its buffer is.
class CWatchedMemFile : public CMemFile {
public:
    using CMemFile::CMemFile;
    // Bytes allocated, which may be more than the length of the file.
    DWORD BufferSize() const { return m_nBufferSize; }
};

TEST(CMemFile, ManySmallWritesKeepEveryByteAndGrowTheBufferGeometrically)
{
    // Pieces of 1 to 3 000 bytes, as an archive's buffer and single values
    // give them, up to 3 MB; now and then a seek back to overwrite or past
    // the end to leave a gap of zeros. A reference vector gets the same.
    const UINT kStep = 1024;
    CWatchedMemFile mf(kStep);
    std::vector<BYTE> expected;
    std::vector<BYTE> piece;
    // A fixed seed gives the same sequence of writes on each run, so a failure can be repeated.
    unsigned seed = 12345;
    // Advances the seed and then, after the comma, returns its bits 8 to 23 as a value from 0 to
    // 65535. The lowest bits are dropped because they repeat quickly in this kind of generator.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 8) & 0xFFFFu; };
    std::vector<DWORD> sizes;
    while (expected.size() < 3000000) {
        piece.resize(1 + next() % 3000);
        for (BYTE& b : piece) b = (BYTE)next();
        DWORD at = (DWORD)expected.size();
        // About one write in sixteen overwrites, one leaves a gap of up to 4999 bytes, and the
        // rest append at the end.
        switch (next() % 16) {
        // The test for empty guards the modulo against a division by zero on the first pass.
        case 0: at = expected.empty() ? 0 : (DWORD)(next() % expected.size()); break;  // overwrite
        case 1: at = (DWORD)expected.size() + next() % 5000; break;                    // a gap
        default: break;
        }
        mf.Seek((LONG)at, CFile::begin);
        mf.Write(piece.data(), (UINT)piece.size());
        // Mirrors the file: a write past the end extends the vector with zeros across the gap, and
        // one that stays inside keeps the length.
        if (expected.size() < at + piece.size()) expected.resize(at + piece.size(), 0);
        std::copy(piece.begin(), piece.end(), expected.begin() + at);
        ASSERT_EQ(mf.GetLength(), (DWORD)expected.size());
        ASSERT_GE(mf.BufferSize(), mf.GetLength());
        ASSERT_EQ(mf.BufferSize() % kStep, 0u) << "whole grow steps";
        // Records a size only when it changes, so the list has one entry for each growth and can
        // be checked as a sequence afterwards.
        if (sizes.empty() || sizes.back() != mf.BufferSize()) sizes.push_back(mf.BufferSize());
    }
    ASSERT_EQ(0, std::memcmp(mf.GetBuffer(), expected.data(), expected.size()));
    // Each growth is half as much again at least: about log1.5(3 MB / 1 KB),
    // 20 growths, where steps of 1 KB would be 3 000.
    EXPECT_LE(sizes.size(), 25u);
    for (size_t i = 1; i < sizes.size(); i++) EXPECT_GE(sizes[i], sizes[i - 1] + sizes[i - 1] / 2);

    // SetLength grows the same way and zero-fills; the bytes before stay.
    const DWORD n = mf.GetLength();
    mf.SetLength(n + 100000);
    EXPECT_EQ(0, std::memcmp(mf.GetBuffer(), expected.data(), expected.size()));
    EXPECT_TRUE(std::all_of(mf.GetBuffer() + n, mf.GetBuffer() + n + 100000, [](BYTE b) { return b == 0; }));
}

TEST(CMemFile, AnAttachedFixedBufferIsTheFileAndDoesNotGrow)
{
    BYTE buf[4] = {1, 2, 3, 4};
    // An attached buffer without a grow step is used in place: the write below changes buf itself,
    // and one at the end has no room and raises a memory exception.
    CMemFile mf(buf, 4);
    EXPECT_EQ(mf.GetLength(), 4u);
    BYTE out[4];
    EXPECT_EQ(mf.Read(out, 4), 4u);
    EXPECT_EQ(out[3], 4);
    mf.SeekToBegin();
    mf.Write("\x09", 1);
    EXPECT_EQ(buf[0], 9);
    mf.SeekToEnd();
    bool raised = false;
    try {
        mf.Write("x", 1);
    } catch (CException* e) {
        raised = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
        e->Delete();
    }
    EXPECT_TRUE(raised);
    // Detach returns the very array that was attached. It lives on the stack, so it must not be
    // freed as the grown buffer above is.
    EXPECT_EQ(mf.Detach(), buf);
}

TEST(CMemFile, IsAnObjectForListsOfSnapshots)
{
    CObList snapshots;
    CMemFile* m = new CMemFile(0x8000);
    snapshots.AddHead(m);
    EXPECT_TRUE(snapshots.GetHead()->IsKindOf(RUNTIME_CLASS(CMemFile)));
    EXPECT_TRUE(snapshots.GetHead()->IsKindOf(RUNTIME_CLASS(CFile)));
    // The list holds only pointers, so whoever takes a snapshot out of it has to delete it.
    delete (CMemFile*)snapshots.RemoveHead();
}

TEST(CStdioFile, TextLinesAreCP936OnDiskAndUtf8InMemory)
{
    TempDir dir;
    const std::string path = dir / "lines.txt";
    {
        CStdioFile f;
        ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
        f.WriteString("first\n");
        f.WriteString("\xE6\x96\x87\xE4\xBB\xB6\n");  // 文件
        f.WriteString("last");
    }
    // The two characters shrink from six bytes of UTF-8 to four of CP936, and the newline is
    // written as it is, with no carriage return added.
    EXPECT_EQ(ReadAll(path), "first\n\xCE\xC4\xBC\xFE\nlast");

    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "first");
    EXPECT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "\xE6\x96\x87\xE4\xBB\xB6");
    EXPECT_TRUE(f.ReadString(line)) << "a last line without a newline";
    EXPECT_EQ(line, "last");
    // At the end the call returns false and also clears the string, so the previous line is not
    // left in it.
    EXPECT_FALSE(f.ReadString(line));
    EXPECT_TRUE(line.IsEmpty());
}

TEST(CStdioFile, WindowsLineEndsAndBlankLines)
{
    TempDir dir;
    const std::string path = dir / "crlf.txt";
    {
        std::ofstream o(path, std::ios::binary);
        o << "a\r\n\r\nb\r\n";
    }
    CStdioFile f(path.c_str(), CFile::modeRead | CFile::typeText);
    CString line;
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "a");
    // A blank line succeeds with an empty string. Loops must therefore test the return value and
    // not whether the line is empty.
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "");
    ASSERT_TRUE(f.ReadString(line));
    EXPECT_EQ(line, "b");
    EXPECT_FALSE(f.ReadString(line));

    CStdioFile bin(path.c_str(), CFile::modeRead | CFile::typeBinary);
    ASSERT_TRUE(bin.ReadString(line));
    EXPECT_EQ(line, "a\r") << "binary mode keeps the carriage return";
    char buf[16];
    // The read above has already passed the first line, so the file is rewound to read it again
    // through the buffer form, which keeps the newline that the CString form drops.
    bin.SeekToBegin();
    EXPECT_STREQ(bin.ReadString(buf, sizeof buf), "a\r\n");
}
