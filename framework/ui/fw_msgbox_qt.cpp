// The real message-box sink: a QMessageBox run through the modal answerer.
#include "fw_modal.h"
#include "fw_winapp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Labels of the Chinese system's message boxes.
const char* ButtonText(int nID)
{
    switch (nID) {
    case IDOK: return "确定";
    case IDCANCEL: return "取消";
    case IDABORT: return "中止(&A)";
    case IDRETRY: return "重试(&R)";
    case IDIGNORE: return "忽略(&I)";
    case IDYES: return "是(&Y)";
    case IDNO: return "否(&N)";
    case IDTRYAGAIN: return "重试(&T)";
    case IDCONTINUE: return "继续(&C)";
    }
    return "?";
}

// Qt uses the role to place the button in the row; the result does not depend on it, because the
// clicked button is matched to its id by pointer.
QMessageBox::ButtonRole ButtonRole(int nID)
{
    switch (nID) {
    case IDOK: return QMessageBox::AcceptRole;
    case IDCANCEL: return QMessageBox::RejectRole;
    case IDYES: return QMessageBox::YesRole;
    case IDNO: return QMessageBox::NoRole;
    case IDABORT: return QMessageBox::RejectRole;
    default: return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon BoxIcon(UINT nType)
{
    // The mask drops the button and default bits: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x20 of
    // it remains to choose the icon.
    switch (nType & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

class CQVQtMessageBoxSink : public CQVMessageBoxSink {
public:
    int ShowMessageBox(const char* pszText, const char* pszCaption, UINT nType, UINT nIDHelp) override
    {
        CQVModalRequest request(QVMODAL_MESSAGEBOX);
        request.m_strText = pszText;
        request.m_strCaption = pszCaption ? pszCaption : AfxGetAppName();
        request.m_nType = nType;
        request.m_nID = nIDHelp;
        const int nCancel = AfxGetCancelMessageBoxButton(nType);
        // When the type has no cancel button (0), closing without a choice answers the default
        // button instead, so the result is still one of the box's own ids.
        request.m_nCancelResult = nCancel ? nCancel : AfxGetDefaultMessageBoxButton(nType);

        std::unique_ptr<QMessageBox> box;
        std::vector<std::pair<QAbstractButton*, int>> buttons;
        // A QMessageBox needs a QApplication. Without one the request goes out with neither widget
        // nor real loop, and the answerer has to settle it from the fields alone.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            box = std::make_unique<QMessageBox>(QApplication::activeWindow());
            box->setWindowTitle(QString::fromUtf8(request.m_strCaption.GetString()));
            box->setText(QString::fromUtf8(pszText ? pszText : ""));
            // Left on automatic detection, Qt could read a text containing angle brackets as
            // markup.
            box->setTextFormat(Qt::PlainText);
            box->setIcon(BoxIcon(nType));
            int ids[3];
            const int n = AfxGetMessageBoxButtons(nType, ids);
            for (int i = 0; i < n; i++) {
                QPushButton* b = box->addButton(QString::fromUtf8(ButtonText(ids[i])), ButtonRole(ids[i]));
                b->setProperty("ctrlId", ids[i]);
                buttons.emplace_back(b, ids[i]);
            }
            const int nDefault = AfxGetDefaultMessageBoxButton(nType);
            for (auto& [b, id] : buttons) {
                if (id == nDefault) box->setDefaultButton(static_cast<QPushButton*>(b));
                if (nCancel && id == nCancel) box->setEscapeButton(b);
            }
            request.m_pWidget = box.get();
            QMessageBox* pBox = box.get();
            // The lambda holds references to locals of this call, so it may run only while
            // AfxRunModal below is still active; a copy of the request kept longer must drop it.
            request.m_fnRunReal = [pBox, &buttons, &request]() {
                pBox->exec();
                QAbstractButton* pClicked = pBox->clickedButton();
                for (auto& [b, id] : buttons)
                    if (b == pClicked) return id;
                // Reached when clickedButton() matches none of the added buttons, for instance
                // when it is null.
                return request.m_nCancelResult;
            };
        }
        return AfxRunModal(request);
    }
};

}  // namespace

CQVMessageBoxSink* AfxGetQtMessageBoxSink()
{
    static CQVQtMessageBoxSink* s_pSink = new CQVQtMessageBoxSink;  // lives to the end of the process
    return s_pSink;
}
