/*
 * Shows the status menu from an icon in the system tray. start puts the icon up at once or, where
 * there is no tray yet, keeps looking on a timer until one appears. The menu is filled anew from
 * the handlers' state each time it is about to show, and a chosen item goes back through
 * handlers_.run.
 */
#include "app/Tray.h"

#include "core/Log.h"
#include "ui/art/TrayIcon.h"

#include <QCursor>

namespace app {

Tray::Tray(Handlers handlers, QObject* parent)
    : QObject(parent)
    , handlers_(std::move(handlers))
{
    // Qt menus don't show their actions' tooltips unless told to.
    menu_.setToolTipsVisible(true);
    connect(&menu_, &QMenu::aboutToShow, this, &Tray::rebuild);
}

void Tray::start()
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        return showIcon();
    core::logLine(QStringLiteral("Vantoro: no system tray on this desktop; start Vantoro again (or run "
                                 "\"vantoro --menu\") to open its menu."));
    // A panel or tray extension may start after us; asking costs one round trip.
    lookForTray_.setInterval(kLookForTrayMs);
    connect(&lookForTray_, &QTimer::timeout, this, [this] {
        if (!QSystemTrayIcon::isSystemTrayAvailable())
            return;
        // Stopped first, so the icon is made just once.
        lookForTray_.stop();
        showIcon();
    });
    lookForTray_.start();
}

void Tray::showIcon()
{
    icon_ = std::make_unique<QSystemTrayIcon>(ui::trayIcon());
    icon_->setToolTip(QStringLiteral("Vantoro"));
    // The icon does not take ownership of the menu, which stays a member here.
    icon_->setContextMenu(&menu_);
    // Trays that open nothing on a left click get the menu there too.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            popUpAtPointer();
    });
    icon_->show();
}

void Tray::popUpAtPointer()
{
    // Showing the menu this way also emits aboutToShow, so it is rebuilt first.
    menu_.popup(QCursor::pos());
    menu_.activateWindow();
}

void Tray::rebuild()
{
    // Clearing deletes the actions the menu owns, and their connections go with them, so handlers
    // don't pile up.
    menu_.clear();
    for (const MenuEntry& entry : statusMenu(handlers_.state())) {
        if (entry.separator) {
            menu_.addSeparator();
            continue;
        }
        QAction* action = menu_.addAction(entry.title);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        action->setToolTip(entry.toolTip.isEmpty() ? entry.title : entry.toolTip);
        action->setShortcut(entry.shortcut);
        // The action is captured by value, since the entry is gone by the time someone clicks.
        if (entry.action != MenuAction::none)
            connect(action, &QAction::triggered, this, [this, what = entry.action] { handlers_.run(what); });
    }
}

} // namespace app
