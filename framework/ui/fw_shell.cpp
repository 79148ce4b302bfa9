#include "fw_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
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
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath())) ? (HINSTANCE)(intptr_t)42
                                                                                              : (HINSTANCE)(intptr_t)31;
}
