/*
 * Builds the status menu as plain data from one state, without touching a widget or running an
 * action. Small helpers make the plain, checkable and separator entries, and statusMenu puts them
 * in order; Tray turns the list into real menu items and runs the chosen action.
 */
#include "app/StatusMenu.h"

#include "core/PersonWords.h"

namespace app {

namespace {

MenuEntry item(const QString& title, MenuAction action)
{
    MenuEntry entry;
    entry.title = title;
    entry.action = action;
    return entry;
}

MenuEntry checkItem(const QString& title, MenuAction action, bool checked)
{
    MenuEntry entry = item(title, action);
    entry.checkable = true;
    entry.checked = checked;
    return entry;
}

MenuEntry separator()
{
    MenuEntry entry;
    entry.separator = true;
    return entry;
}

// The account comes first: with connected false the line says not connected, even if online is
// true.
QString statusLine(const StatusMenuState& state)
{
    if (!state.connected)
        return QStringLiteral("Vantoro: not connected");
    return state.online ? QStringLiteral("Vantoro: connected, on your account") : QStringLiteral("Vantoro: connected");
}

} // namespace

QList<MenuEntry> statusMenu(const StatusMenuState& state)
{
    MenuEntry status = item(statusLine(state), MenuAction::none);
    // This entry only informs, so it is greyed out, and its action is none, for which Tray
    // connects no handler.
    status.enabled = false;
    MenuEntry reach = checkItem(QStringLiteral("Use From My Other Devices"), MenuAction::toggleReach, state.reachable);
    reach.toolTip = core::words::forPerson(QStringLiteral(
        "Your clone can use this %computer when you ask from your phone or another computer on your account."));
    MenuEntry quit = item(QStringLiteral("Quit Vantoro"), MenuAction::quit);
    // Qt maps Ctrl in a key sequence to the Command key on macOS.
    quit.shortcut = QKeySequence(QStringLiteral("Ctrl+Q"));
    return {
        status,
        separator(),
        item(state.permissionsAllowed ? QStringLiteral("Permissions: all allowed")
                                      : QStringLiteral("Set Up Permissions…"),
            MenuAction::openSetup),
        separator(),
        item(QStringLiteral("Open Vantoro"), MenuAction::openApp),
        reach,
        checkItem(QStringLiteral("Open at Login"), MenuAction::toggleLogin, state.openAtLogin),
        item(QStringLiteral("About Vantoro"), MenuAction::showAbout),
        separator(),
        quit,
    };
}

} // namespace app
