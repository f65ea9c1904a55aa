#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>

namespace app {

// What the status menu shows, read afresh each time it opens.
struct StatusMenuState {
    bool connected = false; // paired with the account
    bool online = false; // the relay's last poll was answered
    bool permissionsAllowed = false;
    bool reachable = true;
    bool openAtLogin = false;
};

enum class MenuAction { none, openSetup, openApp, toggleReach, toggleLogin, showAbout, quit };

struct MenuEntry {
    bool separator = false;
    QString title;
    MenuAction action = MenuAction::none;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
    QString toolTip;
    QKeySequence shortcut;
};

// The menu's items, in order, for one state.
QList<MenuEntry> statusMenu(const StatusMenuState& state);

} // namespace app
