// The application object: profile through QSettings as an INI file, the
// numeric locale, the message-box sink it installs.
#include "fw_winapp.h"

#include "qt_app.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <cstring>

namespace {

// Gives each test a temporary folder of its own and an INI path inside it, so that profile tests
// neither read nor change the user's real settings. The tests create the application object
// themselves.
class Profile : public ::testing::Test {
protected:
    void SetUp() override
    {
        qvtest::EnsureQtApp();
        // A fatal failure in SetUp keeps the test body from running, so no test works with a
        // folder that could not be made.
        ASSERT_TRUE(m_dir.isValid());
        m_strIni = m_dir.filePath(QStringLiteral("qvkw.ini"));
    }
    // An application whose profile is the INI file of this test's folder.
    void UseTempIni(CWinApp& app)
    {
        // The application holds this name as a string from the C allocator, so the old one goes
        // through free and the new one comes from strdup. The copy is also needed because the
        // converted byte array lives only until the end of the statement.
        std::free((void*)app.m_pszProfileName);
        app.m_pszProfileName = strdup(m_strIni.toUtf8().constData());
    }
    // Gives the raw text of the file, or an empty string if it cannot be opened, in which case a
    // search in it simply fails.
    QString ReadIni() const
    {
        QFile f(m_strIni);
        if (!f.open(QIODevice::ReadOnly)) return QString();
        return QString::fromUtf8(f.readAll());
    }
    // Deletes the folder and its contents when the fixture is destroyed after the test.
    QTemporaryDir m_dir;
    QString m_strIni;
};

}  // namespace

TEST_F(Profile, IntegersAndStringsComeBackAsWritten)
{
    CWinApp app("QVKW");
    UseTempIni(app);
    EXPECT_EQ(app.GetProfilePath(), CString(m_strIni.toUtf8().constData()));

    EXPECT_TRUE(app.WriteProfileInt("Settings", "ShowScrollBar", 1));
    EXPECT_TRUE(app.WriteProfileInt("Settings", "Negative", -42));
    EXPECT_TRUE(app.WriteProfileString("Settings", "Font", "宋体"));
    // A semicolon and an equals sign have a meaning in INI syntax, so this value comes back whole
    // only if it is quoted or escaped on the way out.
    EXPECT_TRUE(app.WriteProfileString("Paths", "Drive D", "/home/user/d drive; with = signs"));

    EXPECT_EQ(AfxGetApp(), &app);
    EXPECT_EQ(app.GetProfileInt("Settings", "ShowScrollBar", 0), 1u);
    // The read gives an unsigned value, so -42 arrives as a large number and the cast brings the
    // sign back.
    EXPECT_EQ((int)app.GetProfileInt("Settings", "Negative", 0), -42);
    EXPECT_EQ(app.GetProfileString("Settings", "Font"), "宋体");
    EXPECT_EQ(app.GetProfileString("Paths", "Drive D"), "/home/user/d drive; with = signs");

    // the file is an INI file with one group per section
    QSettings ini(m_strIni, QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("Settings/ShowScrollBar")).toInt(), 1);
    EXPECT_EQ(ini.value(QStringLiteral("Settings/Font")).toString(), QString::fromUtf8("宋体"));
    // QSettings objects on one file in one process see each other's unsaved changes. Only the raw
    // text proves that the writes reached the disk.
    EXPECT_TRUE(ReadIni().contains(QStringLiteral("[Settings]")));
}

TEST_F(Profile, MissingValuesGiveTheDefault)
{
    CWinApp app("QVKW");
    UseTempIni(app);
    // the system settings: no "Settings"/"ShowScrollBar" leaves 0
    EXPECT_EQ(app.GetProfileInt("Settings", "ShowScrollBar", 0), 0u);
    // The same missing entry is read with a second default: the 0 from the read before was neither
    // stored nor remembered.
    EXPECT_EQ(app.GetProfileInt("Settings", "ShowScrollBar", 7), 7u);
    EXPECT_EQ(app.GetProfileString("Settings", "Missing"), "");
    EXPECT_EQ(app.GetProfileString("Settings", "Missing", "fallback"), "fallback");
    // a value that is not a number reads as the default; a leading number counts
    app.WriteProfileString("Settings", "Word", "abc");
    app.WriteProfileString("Settings", "Lead", "12abc");
    EXPECT_EQ(app.GetProfileInt("Settings", "Word", 5), 5u);
    EXPECT_EQ(app.GetProfileInt("Settings", "Lead", 5), 12u);
}

// A backslash in a section name opens a nested group. Both sections end in the same part and use
// the same entry name, so a store that kept only the last part would give 6 for both.
TEST_F(Profile, RegistryPathsAreNestedGroupsOfTheSameNames)
{
    CWinApp app("QVKW");
    UseTempIni(app);
    EXPECT_TRUE(app.WriteProfileInt("KWPlatfrom\\ControlBar", "Bars", 5));
    EXPECT_TRUE(app.WriteProfileInt("Skarvel\\ControlBar", "Bars", 6));
    EXPECT_EQ(app.GetProfileInt("KWPlatfrom\\ControlBar", "Bars", 0), 5u);
    EXPECT_EQ(app.GetProfileInt("Skarvel\\ControlBar", "Bars", 0), 6u);
    QSettings ini(m_strIni, QSettings::IniFormat);
    // QSettings separates groups with a slash, so the section's backslash must have been
    // translated and not kept as part of a name.
    EXPECT_EQ(ini.value(QStringLiteral("KWPlatfrom/ControlBar/Bars")).toInt(), 5);
    ini.beginGroup(QStringLiteral("KWPlatfrom"));
    EXPECT_TRUE(ini.childGroups().contains(QStringLiteral("ControlBar")));
}

TEST_F(Profile, NullValuesRemoveEntriesAndSections)
{
    CWinApp app("QVKW");
    UseTempIni(app);
    app.WriteProfileString("A", "one", "1");
    app.WriteProfileString("A", "two", "2");
    app.WriteProfileString("B", "three", "3");
    // A null value removes one entry, and its neighbour "two" stays.
    EXPECT_TRUE(app.WriteProfileString("A", "one", nullptr));
    EXPECT_EQ(app.GetProfileString("A", "one", "gone"), "gone");
    EXPECT_EQ(app.GetProfileString("A", "two"), "2");
    // A null entry name removes the whole section; section B must not be touched.
    EXPECT_TRUE(app.WriteProfileString("A", nullptr, nullptr));
    EXPECT_EQ(app.GetProfileString("A", "two", "gone"), "gone");
    EXPECT_EQ(app.GetProfileString("B", "three"), "3");
}

TEST_F(Profile, BinaryValuesComeBackByteForByte)
{
    CWinApp app("QVKW");
    UseTempIni(app);
    // Zeros at both ends catch code that measures the data as a string, and the newline, equals
    // sign and bracket would upset an INI file if written as they are.
    const BYTE data[] = {0, 1, 2, 0xFF, 0x80, '\n', '=', '[', 0};
    EXPECT_TRUE(app.WriteProfileBinary("KWPlatfrom\\ControlBar", "State", data, sizeof data));
    BYTE* pData = nullptr;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("KWPlatfrom\\ControlBar", "State", &pData, &nBytes));
    ASSERT_EQ(nBytes, sizeof data);
    EXPECT_EQ(std::memcmp(pData, data, sizeof data), 0);
    // The buffer is allocated with new[] by GetProfileBinary and belongs to the caller.
    delete[] pData;
    // pData still holds the deleted address here, so the null check below proves that a failed
    // read resets both outputs.
    EXPECT_FALSE(app.GetProfileBinary("KWPlatfrom\\ControlBar", "Missing", &pData, &nBytes));
    EXPECT_EQ(pData, nullptr);
    EXPECT_EQ(nBytes, 0u);
}

TEST_F(Profile, SetRegistryKeyPutsTheProfileInAFolderOfTheKey)
{
    // the user's configuration folder is this test's folder
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    // The variable holds for the whole process, so its earlier value is kept and put back at the
    // end.
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    {
        // The inner block ends the application object before the environment is restored, so its
        // whole life falls under the test's folder.
        CWinApp app("QVKW");
        app.SetRegistryKey("Jinglun");
        EXPECT_STREQ(app.m_pszRegistryKey, "Jinglun");
        EXPECT_STREQ(app.m_pszProfileName, "QVKW");  // the profile is named after the application
        // The key becomes a folder and the profile name, with .ini added, becomes the file inside
        // it.
        const QString expected = m_dir.filePath(QStringLiteral("Jinglun/QVKW.ini"));
        EXPECT_EQ(app.GetProfilePath(), CString(expected.toUtf8().constData()));
        EXPECT_TRUE(app.WriteProfileInt("Settings", "ShowScrollBar", 1));
        EXPECT_TRUE(QFile::exists(expected));
        EXPECT_EQ(app.GetProfileInt("Settings", "ShowScrollBar", 0), 1u);
    }
    // qgetenv gives a null array for a variable that was not set, which differs from an empty one.
    // An unset variable is therefore removed again and not left behind as empty.
    if (previous.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", previous);
}

TEST_F(Profile, ARelativeProfileNameLivesInTheConfigurationFolder)
{
    const QByteArray previous = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.path().toUtf8());
    {
        CWinApp app("QVKW");
        std::free((void*)app.m_pszProfileName);
        app.m_pszProfileName = strdup("qvkw.ini");
        // The name already ends in .ini and gets no second ending; without a registry key there is
        // no folder in between either.
        EXPECT_EQ(app.GetProfilePath(), CString(m_strIni.toUtf8().constData()));
    }
    if (previous.isNull()) qunsetenv("XDG_CONFIG_HOME");
    else qputenv("XDG_CONFIG_HOME", previous);
}

TEST(WinApp, TheApplicationObjectIsFoundWhileItLives)
{
    qvtest::EnsureQtApp();
    // Holds only if the tests that ran earlier in this process have ended their application
    // objects.
    EXPECT_EQ(AfxGetApp(), nullptr);
    {
        CWinApp app("璟峦");
        EXPECT_EQ(AfxGetApp(), &app);
        EXPECT_STREQ(AfxGetAppName(), "璟峦");
        EXPECT_TRUE(app.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    }
    EXPECT_EQ(AfxGetApp(), nullptr);
    EXPECT_STREQ(AfxGetAppName(), "");
}

TEST(WinApp, NumbersAreInTheCLocaleAfterStartUp)
{
    // Qt's start-up sets the locale from the environment (which asks for
    // C.UTF-8 here when the machine has it); AfxWinInit put numbers back.
    qvtest::EnsureQtApp();
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // Takes the environment's numeric locale again, so that the constructor below has something to
    // put back. A null second argument, as in the other calls, only asks for the current name.
    std::setlocale(LC_NUMERIC, "");
    {
        CWinApp app("QVKW");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    }
    char buf[16];
    // printf takes its decimal point from LC_NUMERIC. A locale with a comma would give "0,5", and
    // the check runs after app is gone, so the setting must outlast it.
    std::snprintf(buf, sizeof buf, "%.1f", 0.5);
    EXPECT_STREQ(buf, "0.5");
}

TEST(WinApp, TheApplicationObjectInstallsTheRealSinkAndPutsThePreviousBack)
{
    qvtest::EnsureQtApp();
    CQVMessageBoxSink* pBefore = AfxGetMessageBoxSink();
    // Without an application object the recorder is the active sink; this also shows that earlier
    // tests put it back.
    EXPECT_EQ(pBefore, &AfxGetMessageBoxRecorder());
    {
        CWinApp app("QVKW");
        EXPECT_EQ(AfxGetMessageBoxSink(), AfxGetQtMessageBoxSink());
    }
    EXPECT_EQ(AfxGetMessageBoxSink(), pBefore);
}

TEST(WinApp, AfxWinInitFillsTheMissingNames)
{
    qvtest::EnsureQtApp();
    CWinApp app;
    EXPECT_EQ(app.m_pszAppName, nullptr);
    // Static because a Qt application goes on using argc and argv after it is constructed, so they
    // must outlive the call if one is ever made from them.
    static int argc = 1;
    static char arg0[] = "/opt/qvkw/bin/qvkw";
    static char* argv[] = {arg0, nullptr};
    EXPECT_TRUE(AfxWinInit(argc, argv));  // the Qt application exists already: it is kept
    // The program name is the last part of argv[0]; the application name falls back to it, and the
    // profile name is that with .ini added.
    EXPECT_STREQ(app.m_pszExeName, "qvkw");
    EXPECT_STREQ(app.m_pszAppName, "qvkw");  // no AFX_IDS_APP_TITLE string: the program's name
    EXPECT_STREQ(app.m_pszProfileName, "qvkw.ini");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

// The standard dialogs and button boxes speak the program's language: Qt's
// own Chinese catalogue (Debian's qt6-translations-l10n) is installed at
// start-up; without it, start-up goes on in Qt's English.
TEST(WinApp, QtsOwnTextsAreChineseAfterStartUpAndAMissingCatalogueChangesNothing)
{
    qvtest::EnsureQtApp();
    // Builds a new button box on each call, because the button's text is looked up when the button
    // is made.
    auto cancelText = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text().toStdString();
    };
    const std::string before = cancelText();
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    EXPECT_FALSE(FwInstallQtTranslations(empty.path().toUtf8().constData()));
    // A failed install must leave the translator from start-up in place.
    EXPECT_EQ(cancelText(), before);

    // The checks above hold with or without the catalogue; those below need it, so the test is
    // skipped where it is not installed.
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFile::exists(folder + QStringLiteral("/qtbase_zh_CN.qm")))
        GTEST_SKIP() << "Qt's Chinese translations are not installed (qt6-translations-l10n)";
    // before was read ahead of the install calls in this test, so the Chinese text comes from
    // start-up.
    EXPECT_EQ(before, "取消");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:").toStdString(), "查找范围：");  // full-width colon, as Qt's catalogue has it
    EXPECT_TRUE(FwInstallQtTranslations(nullptr)) << "installed once, asked again";
}
