/*
 * Defers message boxes by queuing them on the application object; QVProcessPostedMessages delivers
 * queued calls without waiting for the event loop.
 */
#include "QVPostedMessage.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>

#include <string>

#include "fw_msgbox.h"

void QVPostMessageBox(const CString& text, UINT type)
{
    // The queued call can outlive the caller's text, so it carries this copy.
    const std::string copy = (const char*)text;
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr)
    {
        AfxMessageBox(copy.c_str(), type);
        return;
    }
    QMetaObject::invokeMethod(
        app, [copy, type] { AfxMessageBox(copy.c_str(), type); }, Qt::QueuedConnection);
}

void QVProcessPostedMessages()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}
