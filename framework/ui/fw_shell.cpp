#include "fw_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <cstring>

HINSTANCE ShellExecute(HWND, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR, LPCSTR, INT)
{
    if (lpOperation && *lpOperation && std::strcmp(lpOperation, "open") != 0)
        return (HINSTANCE)(intptr_t)31;  // SE_ERR_NOASSOC
    const QString path = QString::fromUtf8(lpFile ? lpFile : "");
    if (path.isEmpty() || !QFileInfo::exists(path)) return (HINSTANCE)(intptr_t)2;  // ERROR_FILE_NOT_FOUND
    // Headless runs (tests, the host's batch road) must not start programs.
    if (!qGuiApp || QGuiApplication::platformName() == QLatin1String("offscreen")) return (HINSTANCE)(intptr_t)42;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // The toolkit only knows that xdg-open started; xdg-open itself says
    // whether a program took the file.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!opener.isEmpty()) return FwShellOpenWith(opener.toUtf8().constData(), absolute.toUtf8().constData());
    return QDesktopServices::openUrl(QUrl::fromLocalFile(absolute)) ? (HINSTANCE)(intptr_t)42 : (HINSTANCE)(intptr_t)31;
}

HINSTANCE FwShellOpenWith(LPCSTR lpOpener, LPCSTR lpFile)
{
    // Long enough for an opener that fails to say so, short enough not to
    // keep the user waiting on one that runs the viewer in the foreground.
    constexpr int kAnswerMs = 1500;
    auto* p = new QProcess;
    p->setProgram(QString::fromUtf8(lpOpener ? lpOpener : ""));
    p->setArguments({QString::fromUtf8(lpFile ? lpFile : "")});
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start();
    if (!p->waitForStarted()) {
        delete p;
        return (HINSTANCE)(intptr_t)31;
    }
    if (p->waitForFinished(kAnswerMs)) {
        const bool ok = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        delete p;
        return (HINSTANCE)(intptr_t)(ok ? 42 : 31);
    }
    // Still running: the viewer itself. It goes on after the program ends,
    // so the process object is only freed when it finishes.
    QObject::connect(p, &QProcess::finished, p, &QObject::deleteLater);
    return (HINSTANCE)(intptr_t)42;
}
