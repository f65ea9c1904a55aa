#pragma once

#include "agent/Action.h"
#include "agent/AppFinder.h"
#include "agent/StepResult.h"
#include "agent/TaskContext.h"
#include "platform/Launcher.h"
#include "platform/Workspace.h"
#include "sys/SystemControl.h"

#include <QCoroTask>

#include <functional>

namespace agent {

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
    // `taskRunning` says whether a task runs, which keeps `quickOpen` out of its way.
    AppActions(TaskContext& task, ComputerUse& steps, platform::Launcher& launcher, platform::Workspace& workspace,
        sys::SystemControl& systemControl, std::function<bool()> taskRunning);

    QCoro::Task<StepResult> perform(OpenApp open);
    QCoro::Task<StepResult> perform(OpenUrl open);
    QCoro::Task<StepResult> perform(RunCommand run);
    QCoro::Task<StepResult> perform(QuickCommand command);
    // Opens an application without a task (a client's "openApp"); nothing
    // while a task runs or when nothing fits.
    QCoro::Task<std::optional<QuickOpened>> quickOpen(QString name);

    const AppFinder& finder() const { return finder_; }

private:
    // The application a name means: for a generic word ("web browser") the
    // default browser, not whichever browser the finder meets first.
    std::optional<platform::InstalledApplication> named(const QString& name) const;

    TaskContext& task_;
    ComputerUse& steps_;
    platform::Launcher& launcher_;
    platform::Workspace& workspace_;
    sys::SystemControl& systemControl_;
    std::function<bool()> taskRunning_;
    AppFinder finder_;
};

} // namespace agent
