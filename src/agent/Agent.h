#pragma once

#include "agent/ActionDispatch.h"
#include "agent/AppActions.h"
#include "agent/Asking.h"
#include "agent/ComputerUse.h"
#include "agent/Dialogs.h"
#include "agent/StepClient.h"
#include "agent/TaskContext.h"
#include "agent/TaskEnd.h"
#include "agent/TaskEvents.h"
#include "agent/TurnLoop.h"
#include "agent/windows/SetupWindow.h"
#include "core/Clock.h"
#include "platform/Capture.h"
#include "platform/Permissions.h"
#include "platform/Workspace.h"
#include "sys/SystemControl.h"

#include <QJsonObject>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace agent {

// What the engine works with.
struct AgentServices {
    core::Clock& clock;
    platform::Capture& capture;
    platform::Permissions& permissions;
    platform::Workspace& workspace;
    agent::SetupWindow& setup;
    Dialogs& dialogs;
    StepClient& stepClient;
    platform::Input& input;
    platform::EventPoster& poster;
    platform::Accessibility& accessibility;
    platform::Launcher& launcher;
    sys::SystemControl& systemControl;
};

// The task engine: runs one task at a time, turn after turn, until the step
// service says it is done, the person stops it, or a limit is reached. It
// shows nothing and sends nothing itself: it reports what happens through
// `happened`.
class Agent : public QObject, public TaskContext {
    Q_OBJECT
public:
    using Reply = std::function<void(const QJsonObject&)>;

    static constexpr int kPermissionLooks = 240;
    static constexpr int kLongestSaying = Asking::kLongestSaying;
    static constexpr int kMostAnswers = TurnLoop::kMostAnswers;

    explicit Agent(AgentServices services, QObject* parent = nullptr);

    // The actions' performer; the engine's own dispatch until one is given.
    void setPerformer(ActionPerformer& performer) { loop_.setPerformer(performer); }

    // Overlay windows that captures leave out.
    std::function<platform::WindowSet()> windowIDs = [] { return platform::WindowSet(); };

    // `reply` is the road back to whoever asked; it travels with `TaskStarted`.
    void start(
        const QString& id, QObject* owner, const QString& goal, const QString& context, bool remote, Reply reply);
    void note(const QString& id, const QString& text);
    void resolveAnswer(const std::optional<QString>& text);
    // The person asked to stop: the running task ends at its next check.
    void stop();

    bool running() const { return running_; }
    const QString& taskId() const { return taskId_; }
    const QObject* owner() const { return owner_.data(); }
    AppActions& appActions() { return appActions_; }

    // What an action may know of and ask from its task.
    bool stopFlag() const override { return stop_.raised(); }
    core::StopSignal& stopSignal() override { return stop_; }
    bool remote() const override { return remote_; }
    const std::optional<platform::Shot>& picture() const override { return loop_.picture(); }
    platform::WindowSet excludedWindows() const override { return windowIDs(); }
    QCoro::Task<bool> confirmInCall(QString question) override;
    QCoro::Task<bool> confirmOnMac(
        QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no) override;
    void report(const TaskEvent& event) override;

Q_SIGNALS:
    void happened(const agent::TaskEvent& event);

private:
    QCoro::Task<> body(QString goal, QString context);
    QCoro::Task<std::optional<TaskEnd>> waitForPermissions();
    void finish(const TaskEnd& end);

    AgentServices services_;
    Asking asking_;
    ComputerUse computerUse_;
    AppActions appActions_;
    ActionDispatch dispatch_;
    TurnLoop loop_;

    bool running_ = false;
    core::StopSignal stop_;
    QString taskId_;
    QPointer<QObject> owner_;
    bool remote_ = false;
};

} // namespace agent
