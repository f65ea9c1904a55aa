#pragma once

#include "app/StatusMenu.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

#include <functional>
#include <memory>

namespace app {

// The status icon and its menu, rebuilt from the host's state each time it
// opens. Without a tray the host says so once; the same menu then opens at
// the pointer when Vantoro is started again (`vantoro --menu`).
class Tray : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<StatusMenuState()> state;
        std::function<void(MenuAction)> run;
    };

    explicit Tray(Handlers handlers, QObject* parent = nullptr);

    // Shows the icon where the desktop has a tray.
    void start();
    bool shown() const { return icon_ != nullptr; }
    // The menu at the pointer, for desktops without a tray.
    void popUpAtPointer();

    QMenu& menu() { return menu_; }
    // Rebuilds the menu from the current state.
    void rebuild();

private:
    Handlers handlers_;
    QMenu menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace app
