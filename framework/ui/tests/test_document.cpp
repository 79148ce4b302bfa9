// CDocument: new, open and save through Serialize; a failed save never
// destroys the previous file; a damaged file ends in the load-failure report
// with the document emptied; views and closing.
#include <gtest/gtest.h>

#include <cerrno>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "fw_docfile.h"
#include "fw_document.h"
#include "fw_msgbox.h"

namespace
{
// A file whose closing reports a write error (the disk filled up behind the
// cache), after it has closed its handle.
class CFailingCloseFile : public CFile
{
public:
    void Close() override
    {
        CFile::Close();
        AfxThrowFileException(CFileException::diskFull, ENOSPC, "disk");
    }
};

// A document of one number and one text; it can be told to fail while writing
// or when its file is closed.
class CTextDoc : public CDocument
{
public:
    LONG m_number = 0;
    CString m_text;
    int m_deleteContents = 0;
    bool m_failWhileStoring = false;
    bool m_failOnClose = false;
    int* m_pDestroyed = nullptr;

    CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError) override
    {
        if (!m_failOnClose)
            return CDocument::GetFile(lpszFileName, nOpenFlags, pError);
        CFile* pFile = new CFailingCloseFile;
        if (!pFile->Open(lpszFileName, nOpenFlags, pError))
        {
            delete pFile;
            return nullptr;
        }
        return pFile;
    }

    ~CTextDoc() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
        {
            ar << m_number;
            ar << m_text;
            if (m_failWhileStoring)
                AfxThrowFileException(CFileException::diskFull, ENOSPC, "disk");
        }
        else
        {
            ar >> m_number;
            ar >> m_text;
        }
    }
    void DeleteContents() override
    {
        ++m_deleteContents;
        m_number = 0;
        m_text.Empty();
    }
};

class DocumentFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/fwdoc-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        AfxGetMessageBoxRecorder().Clear();
    }
    void TearDown() override
    {
        for (const std::string& name : Entries())
            std::remove((m_dir + "/" + name).c_str());
        rmdir(m_dir.c_str());
    }
    std::string Path(const char* name) const { return m_dir + "/" + name; }
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> names;
        if (DIR* d = opendir(m_dir.c_str()))
        {
            while (dirent* e = readdir(d))
                if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
                    names.push_back(e->d_name);
            closedir(d);
        }
        return names;
    }
    static std::string Contents(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream out(path, std::ios::binary);
        out << bytes;
    }
    static const QVMESSAGEBOXRECORD* LastBox() { return AfxGetMessageBoxRecorder().GetLast(); }

    std::string m_dir;
};
} // namespace

TEST_F(DocumentFiles, SaveAndOpenRoundTripThroughSerialize)
{
    CTextDoc doc;
    doc.m_number = 42;
    doc.m_text = "abc";
    doc.SetModifiedFlag();
    const std::string path = Path("model.pre");
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_FALSE(doc.IsModified());
    // int 42, then the string: length byte 3 and its bytes
    EXPECT_EQ(Contents(path), std::string("\x2A\0\0\0\x03" "abc", 8));
    EXPECT_EQ(Entries(), std::vector<std::string>{"model.pre"}); // no temporary file left

    CTextDoc back;
    back.m_number = 7;
    ASSERT_TRUE(back.OnOpenDocument(path.c_str()));
    EXPECT_EQ(back.m_deleteContents, 1); // emptied before reading
    EXPECT_EQ(back.m_number, 42);
    EXPECT_EQ(back.m_text, "abc");
    EXPECT_FALSE(back.IsModified());
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

TEST_F(DocumentFiles, AFailedSaveKeepsThePreviousFile)
{
    const std::string path = Path("model.pre");
    Write(path, "previous contents");
    chmod(path.c_str(), 0640);

    CTextDoc doc;
    doc.m_number = 1;
    doc.m_failWhileStoring = true;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Contents(path), "previous contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"model.pre"});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->nIDHelp, (UINT)AFX_IDP_FAILED_TO_SAVE_DOC);
    EXPECT_NE(LastBox()->strText.Find(path.c_str()), -1);

    // A good save replaces it and keeps its permissions.
    doc.m_failWhileStoring = false;
    ASSERT_TRUE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Contents(path).size(), 5u);
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The framework frees a file whose closing failed; the save must neither
// free it again nor let the unfinished file replace the old one.
TEST_F(DocumentFiles, AWriteErrorWhenClosingFailsTheSaveOnce)
{
    const std::string path = Path("model.pre");
    Write(path, "previous contents");

    CTextDoc doc;
    doc.m_number = 9;
    doc.m_failOnClose = true;
    doc.SetModifiedFlag();
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    EXPECT_EQ(Contents(path), "previous contents");
    EXPECT_EQ(Entries(), std::vector<std::string>{"model.pre"});
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
    EXPECT_EQ(LastBox()->nIDHelp, (UINT)AFX_IDP_FAILED_TO_SAVE_DOC);
}

TEST_F(DocumentFiles, AReplacingFileTouchesTheTargetOnlyWhenCommitted)
{
    const std::string path = Path("new.dxf");
    {
        CFwReplacingFile discarded(path.c_str());
        ASSERT_TRUE(discarded.IsReady());
        Write(discarded.GetTempPath(), "half");
    }
    EXPECT_TRUE(Entries().empty()); // no target made, no temporary file left

    CFwReplacingFile replacing(path.c_str());
    ASSERT_TRUE(replacing.IsReady());
    Write(replacing.GetTempPath(), "whole");
    const mode_t mask = umask(022);
    EXPECT_EQ(replacing.Commit(), 0);
    umask(mask);
    EXPECT_EQ(Contents(path), "whole");
    EXPECT_EQ(Entries(), std::vector<std::string>{"new.dxf"});
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u); // as a file created there, not private

    EXPECT_FALSE(CFwReplacingFile(Path("no/such/folder/x").c_str()).IsReady());
    EXPECT_FALSE(CFwReplacingFile("").IsReady());
}

TEST_F(DocumentFiles, SavingIntoAMissingFolderReportsAnInvalidName)
{
    CTextDoc doc;
    const std::string path = Path("no/such/folder/model.pre");
    EXPECT_FALSE(doc.OnSaveDocument(path.c_str()));
    ASSERT_NE(LastBox(), nullptr);
    EXPECT_EQ(LastBox()->nIDHelp, (UINT)AFX_IDP_INVALID_FILENAME);
    EXPECT_TRUE(Entries().empty());
}

TEST_F(DocumentFiles, OpeningFailuresEndInTheLoadReportWithTheDocumentEmpty)
{
    struct Case { const char* name; bool create; std::string bytes; };
    const Case cases[] = {
        {"missing file", false, ""},
        {"truncated number", true, std::string("\x2A\0", 2)},
        {"string longer than the file", true, std::string("\x2A\0\0\0\x09" "ab", 7)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AfxGetMessageBoxRecorder().Clear();
        const std::string path = Path("damaged.pre");
        std::remove(path.c_str());
        if (c.create)
            Write(path, c.bytes);

        CTextDoc doc;
        doc.m_number = 5;
        doc.m_text = "kept?";
        EXPECT_FALSE(doc.OnOpenDocument(path.c_str()));
        ASSERT_EQ(AfxGetMessageBoxRecorder().GetCount(), 1);
        EXPECT_EQ(LastBox()->nIDHelp, (UINT)AFX_IDP_FAILED_TO_OPEN_DOC);
        EXPECT_FALSE(doc.IsModified());
        if (c.create)
        {
            EXPECT_EQ(doc.m_number, 0);
            EXPECT_TRUE(doc.m_text.IsEmpty());
        }
        else
        {
            EXPECT_EQ(doc.m_number, 5); // nothing was touched
        }
    }
}

TEST_F(DocumentFiles, AnEmptyFileOpensAsAnEmptyDocument)
{
    const std::string path = Path("empty.pre");
    Write(path, "");
    CTextDoc doc;
    doc.m_number = 3;
    EXPECT_TRUE(doc.OnOpenDocument(path.c_str()));
    EXPECT_EQ(doc.m_number, 0);
    EXPECT_EQ(AfxGetMessageBoxRecorder().GetCount(), 0);
}

TEST(Document, NewDocumentEmptiesAndForgetsThePath)
{
    CTextDoc doc;
    doc.SetPathName("/somewhere/plan.pre");
    EXPECT_EQ(doc.GetTitle(), "plan.pre");
    doc.m_number = 3;
    doc.SetModifiedFlag();
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(doc.m_number, 0);
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    EXPECT_FALSE(doc.IsModified());
}

namespace
{
struct UpdateLog
{
    std::vector<std::pair<CView*, LPARAM>> calls;
};
UpdateLog g_log;
void RecordUpdate(CView* view, CView*, LPARAM hint, CObject*)
{
    g_log.calls.push_back({view, hint});
}
} // namespace

TEST(Document, ViewsReceiveUpdatesAndTheLastOneClosesTheDocument)
{
    int destroyed = 0;
    CTextDoc* doc = new CTextDoc;
    doc->m_pDestroyed = &destroyed;
    // Views are only pointers to the document; two stand-ins.
    int first = 0, second = 0;
    CView* a = reinterpret_cast<CView*>(&first);
    CView* b = reinterpret_cast<CView*>(&second);

    doc->UpdateAllViews(nullptr, 1); // no views: nothing
    doc->AddView(a);
    doc->AddView(b);
    doc->AddView(a); // once only
    POSITION pos = doc->GetFirstViewPosition();
    EXPECT_EQ(doc->GetNextView(pos), a);
    EXPECT_EQ(doc->GetNextView(pos), b);
    EXPECT_EQ(pos, nullptr);

    CDocument::SetViewUpdateRoute(&RecordUpdate);
    g_log.calls.clear();
    doc->UpdateAllViews(a, 2); // the sender is skipped
    doc->UpdateAllViews(nullptr, 1);
    CDocument::SetViewUpdateRoute(nullptr);
    ASSERT_EQ(g_log.calls.size(), 3u);
    EXPECT_EQ(g_log.calls[0], std::make_pair(b, (LPARAM)2));
    EXPECT_EQ(g_log.calls[1], std::make_pair(a, (LPARAM)1));
    EXPECT_EQ(g_log.calls[2], std::make_pair(b, (LPARAM)1));

    doc->RemoveView(a);
    EXPECT_EQ(destroyed, 0);
    doc->RemoveView(b); // the last view of an auto-delete document
    EXPECT_EQ(destroyed, 1);
}

TEST(Document, CloseEmptiesAndDeletesAnAutoDeleteDocument)
{
    int destroyed = 0;
    CTextDoc* doc = new CTextDoc;
    doc->m_pDestroyed = &destroyed;
    doc->OnCloseDocument();
    EXPECT_EQ(destroyed, 1);

    CTextDoc kept;
    kept.m_bAutoDelete = FALSE;
    kept.m_number = 9;
    kept.OnCloseDocument();
    EXPECT_EQ(kept.m_number, 0);
    EXPECT_EQ(kept.m_deleteContents, 1);
}
