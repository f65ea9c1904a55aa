#pragma once

#include "agent/AppFinder.h"
#include "agent/StepResult.h"
#include "platform/Launcher.h"
#include "platform/Workspace.h"

#include <QCoroTask>

namespace ui {
class IslandModel;
}

namespace agent {

class Agent;
class ComputerUse;

// What `quickOpen` opened: its name, and whether it stands in for what was asked.
struct QuickOpened {
    QString name;
    bool instead = false;
};

// The higher-level actions: open an application or a web address, and run a
// one-line command once the person at this computer pressed Run.
class AppActions {
public:
    AppActions(Agent& agent, ComputerUse& steps, platform::Launcher& launcher, platform::Workspace& workspace,
        ui::IslandModel& island);

    QCoro::Task<StepResult> openApp(QString name);
    QCoro::Task<StepResult> openURL(QString text);
    QCoro::Task<StepResult> runCommand(QString command, std::optional<QString> why);
    // Opens an application without a task (a client's "openApp"); nothing
    // while a task runs or when nothing fits.
    QCoro::Task<std::optional<QuickOpened>> quickOpen(QString name);

    const AppFinder& finder() const { return finder_; }

private:
    Agent& agent_;
    ComputerUse& steps_;
    platform::Launcher& launcher_;
    platform::Workspace& workspace_;
    ui::IslandModel& island_;
    AppFinder finder_;
};

} // namespace agent
