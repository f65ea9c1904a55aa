/*
 * Answers a client's one-off requests by passing them to the agent, the system control, the
 * launcher and the workspace. It keeps only references, so those parts have to outlive it and the
 * coroutines it starts.
 */
#include "app/HostQuickCommands.h"

#include "app/Inventory.h"

namespace app {

HostQuickCommands::HostQuickCommands(agent::Agent& agent, sys::SystemControl& systemControl,
    const platform::Launcher& launcher, const platform::Workspace& workspace)
    : agent_(agent)
    , systemControl_(systemControl)
    , launcher_(launcher)
    , workspace_(workspace)
{
}

QJsonObject HostQuickCommands::inventory()
{
    return inventorySnapshot(launcher_, workspace_);
}

// Arguments come by value because the coroutine may be suspended after the caller's own strings
// are gone.
QCoro::Task<std::optional<QString>> HostQuickCommands::system(QString action, std::optional<int> value, QString name)
{
    // A message without a name and one with an empty name ask the same.
    const std::optional<QString> named = name.isEmpty() ? std::nullopt : std::optional<QString>(name);
    co_return co_await systemControl_.run(action, value, named);
}

QCoro::Task<std::optional<OpenedApp>> HostQuickCommands::openApp(QString name)
{
    const std::optional<agent::QuickOpened> opened = co_await agent_.appActions().quickOpen(name);
    if (!opened)
        co_return std::nullopt;
    co_return OpenedApp { opened->name, opened->instead };
}

} // namespace app
