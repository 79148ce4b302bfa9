// Menus shown by Qt: a QMenu built from an HMENU, items carrying their
// command ids ("&" marks the mnemonic as in both toolkits; "\t" starts the
// shortcut text).

#include "fw_menu_data.h"
#include "fw_menu_qt.h"
#include "fw_modal.h"
#include "fw_wnd.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace {

QString ItemText(const CString& s)
{
    return QString::fromUtf8(s.GetString());
}

}  // namespace

void FwFillQMenu(QMenu* pMenu, HMENU hMenu, const std::function<void(QMenu*)>& onAboutToShow)
{
    pMenu->clear();
    FwMenuData* p = FwMenuFromHandle(hMenu);
    if (!p) return;
    for (const FwMenuItem& it : p->items) {
        if (it.nFlags & MF_SEPARATOR) {
            pMenu->addSeparator();
            continue;
        }
        if (it.hSub) {
            QMenu* pSub = pMenu->addMenu(ItemText(it.strText));
            FwFillQMenu(pSub, it.hSub, onAboutToShow);
            pSub->menuAction()->setData(QVariant());
            if (onAboutToShow) QObject::connect(pSub, &QMenu::aboutToShow, pSub, [pSub, onAboutToShow] { onAboutToShow(pSub); });
            continue;
        }
        QAction* pAction = pMenu->addAction(ItemText(it.strText));
        pAction->setData(QVariant((uint)it.nID));
        pAction->setEnabled(!(it.nFlags & (MF_GRAYED | MF_DISABLED)));
        if (it.nFlags & MF_CHECKED) {
            pAction->setCheckable(true);
            pAction->setChecked(true);
        }
    }
}

UINT FwActionCommand(const QAction* pAction)
{
    if (!pAction) return 0;
    bool ok = false;
    const uint id = pAction->data().toUInt(&ok);
    return ok ? (UINT)id : 0;
}

void FwPrepareRealPopup(CQVModalRequest& request, HMENU hMenu, int x, int y, CWnd*)
{
    request.m_fnRunReal = [hMenu, x, y]() -> int {
        QMenu menu;
        FwFillQMenu(&menu, hMenu, {});
        QAction* pChosen = menu.exec(QPoint(x, y));
        return (int)FwActionCommand(pChosen);
    };
}
