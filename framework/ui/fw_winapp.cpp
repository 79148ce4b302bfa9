/*
 * Holds the process's one application object from construction to teardown, its profile storage,
 * and the Qt start-up around it. The constructor registers the object globally, and AfxWinInit
 * later fills in whichever names are still NULL. Those names decide the INI path, which every
 * profile call works out afresh before opening its own QSettings, so a changed key or profile name
 * applies from the next call. AfxWinInit and AfxWinTerm form a pair that shares the pointer to a
 * QApplication made here.
 */
#include "fw_winapp.h"

#include "fw_doctempl.h"
#include "fw_winmsg.h"
#include "fw_wnd_qt.h"

#include "fw_resource.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

#include <cstdlib>
#include <cstring>
#include <memory>

#ifndef AFX_IDS_APP_TITLE
#define AFX_IDS_APP_TITLE 0xE000
#endif

namespace {

CWinApp* g_pApp = nullptr;
// The sink in place before the constructor ran; the destructor puts it back.
CQVMessageBoxSink* g_pSinkBeforeApp = nullptr;
QApplication* g_pQtAppMadeHere = nullptr;

char* Dup(const char* psz) { return psz ? strdup(psz) : nullptr; }

// Sets one of the malloc'ed name fields, freeing the old text; a NULL pszNew leaves the field
// NULL.
void Replace(const char*& rpsz, const char* pszNew)
{
    char* pszCopy = Dup(pszNew);  // pszNew may be rpsz itself
    std::free((void*)rpsz);
    rpsz = pszCopy;
}

QString Q(const char* psz) { return QString::fromUtf8(psz ? psz : ""); }

// A registry path ("KWPlatfrom\ControlBar") as a QSettings group path.
QString Group(const char* pszSection)
{
    QString s = Q(pszSection);
    s.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return s;
}

QString ConfigFolder()
{
    QString s = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (s.isEmpty()) s = QDir::homePath() + QStringLiteral("/.config");
    return s;
}

// Forces the write out now, because the status only shows a failed write once sync has tried it.
// Left to the QSettings destructor, the failure would never reach the caller.
BOOL Synced(QSettings& s)
{
    s.sync();
    return s.status() == QSettings::NoError ? TRUE : FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
    ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char* lpszAppName)
    : m_pszAppName(Dup(lpszAppName)),
      m_pszExeName(nullptr),
      m_pszProfileName(nullptr),
      m_pszRegistryKey(nullptr),
      m_pszHelpFilePath(nullptr),
      m_pMainWnd(nullptr),
      m_hInstance(nullptr),
      m_nWaitCursorCount(0),
      m_nIdleBursts(0)
{
    ASSERT(g_pApp == nullptr);  // one application object per process
    g_pApp = this;
    // Right after the application object is made: numbers in the C locale.
    AfxSetNumericLocaleC();
    g_pSinkBeforeApp = AfxSetMessageBoxSink(AfxGetQtMessageBoxSink());
}

// The order matters: templates are deleted while g_pApp and the message-box sink are still in
// place, so code run by their destructors can still call AfxGetApp. The names are freed last,
// since AfxGetAppName hands out m_pszAppName for as long as g_pApp is set.
CWinApp::~CWinApp()
{
    // The templates are the application's; the handle tables die with it.
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos)
        delete (CDocTemplate*)m_templateList.GetNext(pos);
    m_templateList.RemoveAll();
    FwFreeWindowHandles();
    AfxSetMessageBoxSink(g_pSinkBeforeApp);
    g_pSinkBeforeApp = nullptr;
    if (g_pApp == this) g_pApp = nullptr;
    std::free((void*)m_pszAppName);
    std::free((void*)m_pszExeName);
    std::free((void*)m_pszProfileName);
    std::free((void*)m_pszRegistryKey);
    std::free((void*)m_pszHelpFilePath);
}

CWinApp* AfxGetApp() { return g_pApp; }

// Answers an empty string, not NULL, when there is no application or no name yet. The pointer is
// the object's own buffer and dies when the name is replaced.
const char* AfxGetAppName() { return g_pApp && g_pApp->m_pszAppName ? g_pApp->m_pszAppName : ""; }

// ---------------------------------------------------------------------------
// Profile

void CWinApp::SetRegistryKey(const char* lpszRegistryKey)
{
    Replace(m_pszRegistryKey, lpszRegistryKey);
    // As the framework: with a registry key the profile is named after the application.
    if (m_pszAppName) Replace(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey)
{
    CString strKey;
    AfxLoadString(nIDRegistryKey, strKey);
    SetRegistryKey(strKey.GetString());
}

// With a registry key, ".ini" is always appended: key "Vendor\Tool" and profile name "Viewer" give
// <configuration folder>/Vendor/Tool/Viewer.ini. Without one, the profile name is taken as a
// complete file name, and ".ini" is added only when the name falls back to the executable or
// application name. The fallbacks let the profile be used before AfxWinInit has filled the names.
CString CWinApp::GetProfilePath() const
{
    const QString base = ConfigFolder();
    QString path;
    if (m_pszRegistryKey && *m_pszRegistryKey) {
        QString name = Q(m_pszProfileName ? m_pszProfileName : (m_pszAppName ? m_pszAppName : m_pszExeName));
        if (name.isEmpty()) name = QStringLiteral("profile");
        path = base + QLatin1Char('/') + Group(m_pszRegistryKey) + QLatin1Char('/') + name + QStringLiteral(".ini");
    } else {
        QString name = Q(m_pszProfileName);
        if (name.isEmpty()) {
            name = Q(m_pszExeName ? m_pszExeName : m_pszAppName);
            if (name.isEmpty()) name = QStringLiteral("profile");
            name += QStringLiteral(".ini");
        }
        path = QDir::isAbsolutePath(name) ? name : base + QLatin1Char('/') + name;
    }
    return CString(path.toUtf8().toStdString());
}

UINT CWinApp::GetProfileInt(const char* lpszSection, const char* lpszEntry, int nDefault)
{
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    s.beginGroup(Group(lpszSection));
    const QVariant v = s.value(Q(lpszEntry));
    if (!v.isValid()) return (UINT)nDefault;
    // As an INI profile reads it: the leading integer of the text.
    const QByteArray text = v.toString().toUtf8();
    const char* pszStart = text.constData();
    char* pszEnd = nullptr;
    const long n = std::strtol(pszStart, &pszEnd, 10);
    // No digits at the start, as in "abc" or an empty text, means the default. "12px" gives 12,
    // and "-5" comes back as its unsigned image, which the caller casts to int.
    if (pszEnd == pszStart) return (UINT)nDefault;
    return (UINT)(int)n;
}

BOOL CWinApp::WriteProfileInt(const char* lpszSection, const char* lpszEntry, int nValue)
{
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    s.beginGroup(Group(lpszSection));
    s.setValue(Q(lpszEntry), nValue);
    s.endGroup();
    return Synced(s);
}

CString CWinApp::GetProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszDefault)
{
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    s.beginGroup(Group(lpszSection));
    const QVariant v = s.value(Q(lpszEntry));
    if (!v.isValid()) return CString(lpszDefault);
    return CString(v.toString().toUtf8().toStdString());
}

BOOL CWinApp::WriteProfileString(const char* lpszSection, const char* lpszEntry, const char* lpszValue)
{
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    // Removed before any beginGroup, so the path counts from the root and nested groups of the
    // section go too.
    if (!lpszEntry) {
        s.remove(Group(lpszSection));
        return Synced(s);
    }
    s.beginGroup(Group(lpszSection));
    if (!lpszValue) s.remove(Q(lpszEntry));
    else s.setValue(Q(lpszEntry), Q(lpszValue));
    s.endGroup();
    return Synced(s);
}

// The outputs are cleared first, so after a FALSE past the pointer check the caller holds NULL and
// 0. A stored value of zero length also answers FALSE, so it looks the same as a missing entry.
BOOL CWinApp::GetProfileBinary(const char* lpszSection, const char* lpszEntry, BYTE** ppData, UINT* pBytes)
{
    if (!ppData || !pBytes) return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    s.beginGroup(Group(lpszSection));
    const QVariant v = s.value(Q(lpszEntry));
    if (!v.isValid()) return FALSE;
    const QByteArray data = v.toByteArray();
    if (data.isEmpty()) return FALSE;
    *pBytes = (UINT)data.size();
    *ppData = new BYTE[data.size()];
    std::memcpy(*ppData, data.constData(), (size_t)data.size());
    return TRUE;
}

BOOL CWinApp::WriteProfileBinary(const char* lpszSection, const char* lpszEntry, const BYTE* pData, UINT nBytes)
{
    QSettings s(Q(GetProfilePath()), QSettings::IniFormat);
    s.beginGroup(Group(lpszSection));
    // A NULL pData stores an empty array whatever nBytes says.
    s.setValue(Q(lpszEntry), QByteArray(reinterpret_cast<const char*>(pData), pData ? (qsizetype)nBytes : 0));
    s.endGroup();
    return Synced(s);
}

// ---------------------------------------------------------------------------
// Start-up and the loop

BOOL CWinApp::InitApplication() { return TRUE; }
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }


BOOL FwInstallQtTranslations(const char* pszFolder)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return FALSE;
    const QString folder = pszFolder ? QString::fromUtf8(pszFolder) : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" is the catalogue that pulls in qtbase's and the other modules'.
    auto translator = std::make_unique<QTranslator>();
    // Loaded before the check for an earlier installation, so a folder without the catalogue
    // answers FALSE even when translations are already in place. On a repeated call the freshly
    // loaded translator is simply dropped.
    if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qt"), QStringLiteral("_"), folder))
        return FALSE;  // not installed: Qt's own English stays
    if (app->property("fwQtTranslations").toBool()) return TRUE;
    // The application becomes the parent, but the unique_ptr keeps ownership until installation
    // succeeds. If it fails, deleting the translator also detaches it from its parent, so it is
    // not deleted twice.
    translator->setParent(app);
    if (!QCoreApplication::installTranslator(translator.get())) return FALSE;
    translator.release();
    // The mark lives on the application object, so a new QApplication starts without it and gets
    // its own translator.
    app->setProperty("fwQtTranslations", true);
    return TRUE;
}

BOOL AfxWinInit(int& argc, char** argv)
{
    if (!QCoreApplication::instance()) g_pQtAppMadeHere = new QApplication(argc, argv);
    // Qt has set the locale from the environment: numbers go back to "C".
    AfxSetNumericLocaleC();
    // The standard dialogs (files, colours, printing, button boxes) speak
    // the program's language, whatever the environment's.
    FwInstallQtTranslations(nullptr);

    // The names are filled in this order because each may rest on the one before: executable,
    // application, then profile. Names already set are kept. Started as "/opt/bin/viewer" with no
    // other name, title string or registry key, all three derive from "viewer" and the profile
    // name is "viewer.ini".
    if (CWinApp* pApp = AfxGetApp()) {
        if (!pApp->m_pszExeName && argc > 0 && argv && argv[0]) {
            const QByteArray exe = QFileInfo(QString::fromLocal8Bit(argv[0])).completeBaseName().toUtf8();
            pApp->m_pszExeName = Dup(exe.constData());
        }
        if (!pApp->m_pszAppName) {
            CString strTitle;
            if (AfxLoadString(AFX_IDS_APP_TITLE, strTitle)) pApp->m_pszAppName = Dup(strTitle.GetString());
            else pApp->m_pszAppName = Dup(pApp->m_pszExeName);
        }
        if (!pApp->m_pszProfileName) {
            if (pApp->m_pszRegistryKey && pApp->m_pszAppName) {
                // Stored without ".ini", which GetProfilePath adds when there is a registry key.
                pApp->m_pszProfileName = Dup(pApp->m_pszAppName);
            } else if (pApp->m_pszExeName) {
                const std::string name = std::string(pApp->m_pszExeName) + ".ini";
                pApp->m_pszProfileName = Dup(name.c_str());
            }
        }
    }
    return TRUE;
}

void AfxWinTerm()
{
    delete g_pQtAppMadeHere;
    g_pQtAppMadeHere = nullptr;
}
