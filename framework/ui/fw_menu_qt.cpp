// Menus shown by Qt: a QMenu built from an HMENU, items carrying their
// command ids ("&" marks the mnemonic as in both toolkits; "\t" starts the
// shortcut text).

#include "fw_frame.h"
#include "fw_menu_data.h"
#include "fw_menu_qt.h"
#include "fw_modal.h"
#include "fw_wnd.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPointer>

namespace {

// CString bytes are read as UTF-8, the same assumption GetMenuString makes when it shortens text.
QString ItemText(const CString& s)
{
    return QString::fromUtf8(s.GetString());
}

}  // namespace

// Recurses through the sub-menus, so the whole tree is built at once rather than as it opens. A
// dead handle leaves pMenu empty. The result is a snapshot: later changes to the HMENU show only
// after another fill.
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
            // An invalid QVariant makes FwActionCommand answer 0, so opening a sub-menu is never
            // taken for a command.
            pSub->menuAction()->setData(QVariant());
            // The callback is captured by value because the signal fires long after this call has
            // returned.
            if (onAboutToShow) QObject::connect(pSub, &QMenu::aboutToShow, pSub, [pSub, onAboutToShow] { onAboutToShow(pSub); });
            continue;
        }
        QAction* pAction = pMenu->addAction(ItemText(it.strText));
        pAction->setData(QVariant((uint)it.nID));
        pAction->setEnabled(!(it.nFlags & (MF_GRAYED | MF_DISABLED)));
        // Items that start unchecked are not made checkable here; ActionCmdUI does that when a
        // handler sets a state.
        if (it.nFlags & MF_CHECKED) {
            pAction->setCheckable(true);
            pAction->setChecked(true);
        }
    }
}

// 0 covers no action, no data and a stored id of 0 alike, so an item with id 0 cannot send a
// command.
UINT FwActionCommand(const QAction* pAction)
{
    if (!pAction) return 0;
    bool ok = false;
    const uint id = pAction->data().toUInt(&ok);
    return ok ? (UINT)id : 0;
}

void FwPrepareRealPopup(CQVModalRequest& request, HMENU hMenu, int x, int y, CWnd* pWnd)
{
    const HWND hOwner = pWnd ? pWnd->m_hWnd : nullptr;
    // Runs later, from RunReal, so it captures values and handles only. The owner is looked up
    // again at each use, since a sub-menu may open well after the popup started.
    request.m_fnRunReal = [hMenu, x, y, hOwner]() -> int {
        // A frame that owns the popup asks its update handlers for the
        // items' states first, and again for each sub-menu as it opens (the
        // platform's frames do so on WM_INITMENUPOPUP); other owners leave
        // the items as the menu has them.
        auto owner = [hOwner]() { return dynamic_cast<CFrameWnd*>(CWnd::FromHandle(hOwner)); };
        QMenu menu;
        FwFillQMenu(&menu, hMenu, [owner](QMenu* pSub) {
            if (CFrameWnd* f = owner()) FwUpdateQMenu(pSub, f, f->m_bAutoMenuEnable);
        });
        // The callback above serves sub-menus only, so the top level is updated here, before exec
        // shows it.
        if (CFrameWnd* f = owner()) FwUpdateQMenu(&menu, f, f->m_bAutoMenuEnable);
        // exec blocks until the menu closes and gives NULL when it is dismissed, which becomes 0,
        // the same as a popup request's cancel result.
        QAction* pChosen = menu.exec(QPoint(x, y));
        return (int)FwActionCommand(pChosen);
    };
}

#include "fw_bars.h"
#include "fw_wnd_qt.h"
#include "fw_frame.h"
#include "fw_resource.h"

#include <QMenuBar>

namespace {

// The command-UI kind of a shown menu item: the QAction made from it.
class ActionCmdUI : public CMenuCmdUI {
public:
    // Lives for one DoUpdate call and does not own the action. Each override calls the base class,
    // then mirrors the state onto the action.
    explicit ActionCmdUI(QAction* a) : m_pAction(a) {}
    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pAction->setEnabled(bOn != FALSE);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        // Only a checkable action can show a mark, so this comes first. Any nonzero state, 2
        // included, shows as checked.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(nCheck != 0);
    }
    void SetRadio(BOOL bOn) override
    {
        CCmdUI::SetRadio(bOn);
        // A radio mark ends up as an ordinary check on the action.
        m_pAction->setCheckable(true);
        m_pAction->setChecked(bOn != FALSE);
    }
    void SetText(const char* lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_pAction->setText(QString::fromUtf8(lpszText ? lpszText : ""));
    }

private:
    QAction* m_pAction;
};

}  // namespace

// Updates this level only; sub-menus are skipped and get their own call when they open.
void FwUpdateQMenu(QMenu* pMenu, CCmdTarget* pTarget, BOOL bDisableIfNoHandler)
{
    if (!pMenu || !pTarget) return;
    const QList<QAction*> actions = pMenu->actions();
    UINT index = 0;
    for (QAction* a : actions) {
        const UINT id = FwActionCommand(a);
        if (id && !a->menu()) {
            ActionCmdUI ui(a);
            ui.m_nID = id;
            ui.m_nIndex = index;
            ui.m_nIndexMax = (UINT)actions.size();
            ui.DoUpdate(pTarget, bDisableIfNoHandler);
        }
        // Counts separators and sub-menus too: for an item, a separator and an item, the handlers
        // see indexes 0 and 2 with a maximum of 3.
        index++;
    }
}

void FwConnectMenuCommands(QWidget* pMenuOrBar, CWnd* pTarget)
{
    if (!pMenuOrBar || !pTarget) return;
    const HWND h = pTarget->m_hWnd;
    // Once per widget: bars are refilled, never reconnected.
    const QVariant done = pMenuOrBar->property("fwCommandTarget");
    // The property holds the target's handle. Connecting the same target twice would send each
    // command twice.
    if (done.isValid() && done.toULongLong() == (qulonglong)(UINT_PTR)h) return;
    pMenuOrBar->setProperty("fwCommandTarget", QVariant((qulonglong)(UINT_PTR)h));
    // Holds the window handle, not the CWnd pointer, and looks the window up at each trigger. The
    // command is sent, so it has run when the signal returns, unlike TrackPopupMenu, which posts
    // it.
    auto send = [h](QAction* a) {
        const UINT id = FwActionCommand(a);
        if (!id || a->menu()) return;
        if (CWnd* p = CWnd::FromHandle(h)) p->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    };
    auto hover = [h](QAction* a) {
        const UINT id = FwActionCommand(a);
        CWnd* p = CWnd::FromHandle(h);
        auto* f = dynamic_cast<CFrameWnd*>(p);
        // An action without a command id, or a target that is no frame, leaves the status text as
        // it was.
        if (!f || !id) return;
        CString s;
        f->GetMessageString(id, s);
        if (CStatusBar* sb = f->FwGetStatusBar()) FwShowStatusTip(sb, s);
    };
    if (auto* bar = qobject_cast<QMenuBar*>(pMenuOrBar)) {
        // The widget is also the context object, so the connection ends with it.
        QObject::connect(bar, &QMenuBar::triggered, bar, send);
        QObject::connect(bar, &QMenuBar::hovered, bar, hover);
    } else if (auto* m = qobject_cast<QMenu*>(pMenuOrBar)) {
        QObject::connect(m, &QMenu::triggered, m, send);
        QObject::connect(m, &QMenu::hovered, m, hover);
    }
}
