// The resource step: tests/resources/strings.txt compiled into this
// executable by qv_add_resources, and the compiler's reports of bad tables.
#include "FrameworkTests_resources.h"
#include "fw_resource.h"
#include "fw_string.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

// No call to the load step comes first, so the module must already be registered when the test
// body starts. Name to handle and handle to name are both checked.
TEST(GeneratedResources, TheExecutablesModuleJoinedTheChainWhenItWasLoaded)
{
    const HINSTANCE h = QVGetResourceModule_FrameworkTests();
    EXPECT_EQ(AfxFindResourceModule("FrameworkTests"), h);
    EXPECT_STREQ(AfxGetResourceModuleName(h), "FrameworkTests");
}

// Each text is fetched twice, once through LoadString, which is given no module, and once from
// this executable's module by handle. Both must give the same bytes.
TEST(GeneratedResources, TextsComeBackWithTheirEscapesResolved)
{
    struct Case {
        UINT nID;
        const char* pszText;
    };
    const Case cases[] = {
        {1, "plain"},
        {2, "两行\n第二行"},
        {3, "tab\there"},
        {4, "back\\slash"},
        {0x10, "hex id"},
        {65535, "last id"},
        {7, "  leading and trailing spaces  "},
        {8, "quote \" and question ?? and hash #"},
        {237, "\nZeModel\n璟峦通用模型\n璟峦通用模型文件(*.pre)\n.pre\nZeModel.Document\nZeModel Document"},
    };
    for (const Case& c : cases) {
        CString s;
        EXPECT_TRUE(s.LoadString(c.nID)) << c.nID;
        EXPECT_EQ(s, c.pszText) << c.nID;
        EXPECT_STREQ(AfxFindStringInModule(QVGetResourceModule_FrameworkTests(), c.nID), c.pszText) << c.nID;
    }
    // an empty text is there, and loads as the framework's empty string
    EXPECT_STREQ(AfxFindString(9), "");
    // comments and blank lines are no strings
    EXPECT_EQ(AfxFindString(5), nullptr);
}

// The chain of modules is shared by the whole process, so the reload also puts the strings back
// for tests that run later.
TEST(GeneratedResources, TheUnloadStepTakesTheStringsAwayAndLoadingPutsThemBack)
{
    QVUnloadResources_FrameworkTests();
    EXPECT_EQ(AfxFindResourceModule("FrameworkTests"), nullptr);
    CString s;
    EXPECT_FALSE(s.LoadString(1));
    QVLoadResources_FrameworkTests();
    EXPECT_TRUE(s.LoadString(1));
    EXPECT_EQ(s, "plain");
}

// ---------------------------------------------------------------------------
// The compiler's reports

namespace {

struct Compiled {
    int nExitCode;
    QString strErrors;
    QString strCpp;
};

// Runs the resource compiler on one table in a temporary folder. The generated text is read before
// returning because dir deletes the folder when it goes out of scope; strCpp stays empty if no
// output was written.
Compiled Compile(const QByteArray& table)
{
    QTemporaryDir dir;
    const QString strings = dir.filePath(QStringLiteral("strings.txt"));
    QFile f(strings);
    f.open(QIODevice::WriteOnly);
    f.write(table);
    // Closing flushes the buffered bytes, so the compiler finds the whole table on disk.
    f.close();
    QProcess p;
    p.start(QStringLiteral(QV_QVRC_PATH),
            {QStringLiteral("--module"), QStringLiteral("Probe"), QStringLiteral("--strings"), strings,
             QStringLiteral("--out-cpp"), dir.filePath(QStringLiteral("Probe_resources.cpp")),
             QStringLiteral("--out-h"), dir.filePath(QStringLiteral("Probe_resources.h"))});
    p.waitForFinished(30000);
    Compiled c;
    c.nExitCode = p.exitCode();
    c.strErrors = QString::fromUtf8(p.readAllStandardError());
    QFile cpp(dir.filePath(QStringLiteral("Probe_resources.cpp")));
    if (cpp.open(QIODevice::ReadOnly)) c.strCpp = QString::fromUtf8(cpp.readAll());
    return c;
}

}  // namespace

TEST(ResourceCompiler, ABadTableFailsTheBuildWithItsLine)
{
    struct Case {
        QByteArray table;
        const char* pszReport;
    };
    const Case cases[] = {
        {"1\tone\n1\tagain\n", ":2: error: string id 1 is already defined on line 1"},
        {"1 one\n", ":1: error: the id must be followed by one TAB"},
        {"# ok\n\ntext without id\n", ":3: error: the line must start with a string id"},
        {"0\tzero\n", ":1: error: string ids run from 1 to 65535"},
        {"65536\ttoo big\n", ":1: error: string ids run from 1 to 65535"},
        {"1\tbad \\q escape\n", ":1: error: unknown escape \\q"},
        {"1\tends with \\\n", ":1: error: a backslash ends the line"},
        {"1\tok\n2\t\xB2\xE3\n", ":2: error: not UTF-8"},  // code page 936 bytes
    };
    for (const Case& c : cases) {
        const Compiled r = Compile(c.table);
        EXPECT_EQ(r.nExitCode, 1) << c.pszReport;
        EXPECT_TRUE(r.strErrors.contains(QString::fromUtf8(c.pszReport))) << r.strErrors.toStdString();
    }
}

TEST(ResourceCompiler, ByteOrderMarkAndCrLfLineEndsAreAccepted)
{
    // The literal is split after the byte order mark because a hex escape takes every hex digit
    // that follows; unsplit, the 2 would join \xBF.
    const Compiled r = Compile("\xEF\xBB\xBF" "2\ttwo\r\n1\tone\r\n");
    EXPECT_EQ(r.nExitCode, 0) << r.strErrors.toStdString();
    // sorted by id, the line ends gone
    const int one = r.strCpp.indexOf(QStringLiteral("{1u, \"one\"}"));
    const int two = r.strCpp.indexOf(QStringLiteral("{2u, \"two\"}"));
    // indexOf gives -1 for a missing text, so one >= 0 together with two > one proves that both
    // entries exist. The input lists 2 before 1, so the order comes from the sorting.
    EXPECT_GE(one, 0) << r.strCpp.toStdString();
    EXPECT_GT(two, one);
}
