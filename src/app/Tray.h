#pragma once

#include "app/StatusMenu.h"

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <memory>

namespace app {

// The status icon and its menu, rebuilt from the host's state each time it
// opens. Without a tray the host says so once; the same menu then opens at
// the pointer when Vantoro is started again (`vantoro --menu`), and a tray
// that starts later is picked up.
class Tray : public QObject {
    Q_OBJECT
public:
    struct Handlers {
        std::function<StatusMenuState()> state;
        std::function<void(MenuAction)> run;
    };

    explicit Tray(Handlers handlers, QObject* parent = nullptr);

    static constexpr int kLookForTrayMs = 5000;

    // Shows the icon where the desktop has a tray.
    void start();
    bool shown() const { return icon_ != nullptr; }
    // The menu at the pointer, for desktops without a tray.
    void popUpAtPointer();

    QMenu& menu() { return menu_; }
    // Rebuilds the menu from the current state.
    void rebuild();

private:
    void showIcon();

    Handlers handlers_;
    QTimer lookForTray_;
    QMenu menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace app
