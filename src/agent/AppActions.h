#pragma once

#include "agent/AppFinder.h"
#include "agent/StepResult.h"
#include "platform/Launcher.h"
#include "platform/Workspace.h"
#include "sys/SystemControl.h"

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
        sys::SystemControl& systemControl, ui::IslandModel& island);

    QCoro::Task<StepResult> openApp(QString name);
    QCoro::Task<StepResult> openURL(QString text);
    QCoro::Task<StepResult> runCommand(QString command, std::optional<QString> why);
    // A quick system control ("volume_up", "dark_mode", ...).
    QCoro::Task<StepResult> system(QString action, std::optional<int> value, std::optional<QString> name);
    // Opens an application without a task (a client's "openApp"); nothing
    // while a task runs or when nothing fits.
    QCoro::Task<std::optional<QuickOpened>> quickOpen(QString name);

    const AppFinder& finder() const { return finder_; }

private:
    // The application a name means: for a generic word ("web browser") the
    // default browser, not whichever browser the finder meets first.
    std::optional<platform::InstalledApplication> named(const QString& name) const;

    Agent& agent_;
    ComputerUse& steps_;
    platform::Launcher& launcher_;
    platform::Workspace& workspace_;
    sys::SystemControl& systemControl_;
    ui::IslandModel& island_;
    AppFinder finder_;
};

} // namespace agent
