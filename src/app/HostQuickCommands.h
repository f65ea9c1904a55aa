#pragma once

#include "agent/Agent.h"
#include "app/QuickCommands.h"

namespace app {

// The requests a client may make without a task, done by the engine's own
// parts on this desktop.
class HostQuickCommands final : public QuickCommands {
public:
    HostQuickCommands(agent::Agent& agent, sys::SystemControl& systemControl, const platform::Launcher& launcher,
        const platform::Workspace& workspace);

    QJsonObject inventory() override;
    QCoro::Task<std::optional<QString>> system(QString action, std::optional<int> value, QString name) override;
    QCoro::Task<std::optional<OpenedApp>> openApp(QString name) override;

private:
    agent::Agent& agent_;
    sys::SystemControl& systemControl_;
    const platform::Launcher& launcher_;
    const platform::Workspace& workspace_;
};

} // namespace app
