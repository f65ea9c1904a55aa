#pragma once

#include "agent/ActionDispatch.h"
#include "agent/AppActions.h"
#include "agent/ComputerUse.h"
#include "agent/Dialogs.h"
#include "agent/History.h"
#include "agent/SetupWindow.h"
#include "agent/StepClient.h"
#include "agent/StepResult.h"
#include "agent/TaskEnd.h"
#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "core/Resumable.h"
#include "platform/Capture.h"
#include "platform/Permissions.h"
#include "platform/Workspace.h"
#include "sys/SystemControl.h"
#include "ui/glow/GlowController.h"
#include "ui/island/IslandModel.h"

#include <QJsonObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <optional>

namespace agent {

// What the engine works with besides the island and the glow.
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
// service says it is done, the person stops it, or a limit is reached.
class Agent : public QObject {
    Q_OBJECT
public:
    using Reply = std::function<void(const QJsonObject&)>;

    static constexpr int kMaxActions = 300;
    static constexpr int kHistoryKept = 60;
    static constexpr int kPermissionLooks = 240;
    static constexpr int kAnswerWaitMs = 90000;
    // What the person says during a task, kept within bounds no one reaches by
    // talking, so that a flood cannot swell every later step request: each
    // note or answer up to 2000 characters, the newest 20 notes waiting for a
    // step, the newest 100 answers.
    static constexpr int kLongestSaying = 2000;
    static constexpr int kMostNotes = 20;
    static constexpr int kMostAnswers = 100;

    Agent(ui::IslandModel& island, ui::GlowController& glow, AgentServices services, QObject* parent = nullptr);

    // The actions' performer; the engine's own dispatch until one is given.
    void setPerformer(ActionPerformer& performer) { performer_ = &performer; }

    // Overlay windows that captures leave out.
    std::function<platform::WindowSet()> windowIDs = [] { return platform::WindowSet(); };

    void start(
        const QString& id, QObject* owner, const QString& goal, const QString& context, bool remote, Reply reply);
    QCoro::Task<> run(QString goal, QString context);
    void note(const QString& id, const QString& text);
    void resolveAnswer(const std::optional<QString>& text);
    void emit(QJsonObject message);
    void status(const QString& phase, const QString& verb, const QString& object);
    void finish(const TaskEnd& end);
    // The person asked to stop: the running task ends at its next check.
    void stop();

    // Asking the person.
    QCoro::Task<std::optional<QString>> askUser(QString question);
    QCoro::Task<bool> confirmInCall(QString question);
    QCoro::Task<bool> confirmOnMac(
        QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no);

    bool running() const { return running_; }
    bool stopFlag() const { return stopFlag_; }
    const QString& taskId() const { return taskId_; }
    const QObject* owner() const { return owner_.data(); }
    bool remote() const { return remote_; }
    const QStringList& steps() const { return steps_; }
    std::optional<QJsonObject>& zoomPending() { return zoomPending_; }
    AppActions& appActions() { return appActions_; }
    // The newest step picture of the task.
    const std::optional<platform::Shot>& shot() const { return shot_; }

private:
    // Per-run values of the turn loop.
    struct Run {
        History history;
        QStringList answers;
        int failedCaptures = 0;
        bool nudged = false;

        void addAnswer(const QString& answer)
        {
            answers.append(answer);
            if (answers.size() > kMostAnswers)
                answers.removeFirst();
        }
    };

    QCoro::Task<> body(QString goal, QString context);
    QCoro::Task<std::optional<TaskEnd>> waitForPermissions();
    QCoro::Task<TaskEnd> turns(QString goal, QString context);
    QCoro::Task<std::optional<TaskEnd>> performBatch(QJsonArray actions, Run& run);
    QCoro::Task<std::optional<TaskEnd>> questionAction(QString kind, QString question, Run& run);
    void foldNotes(Run& run);
    std::optional<TaskEnd> guardRepeats(const StepResult& performed, Run& run);
    void showOnIsland(const QString& phase, const QString& verb, const QString& object, const QString& app);
    QJsonObject statusMessage(
        const QString& phase, const QString& verb, const QString& object, const QString& app) const;

    ui::IslandModel& island_;
    ui::GlowController& glow_;
    AgentServices services_;
    ComputerUse computerUse_;
    AppActions appActions_;
    ActionDispatch dispatch_;
    ActionPerformer* performer_ = &dispatch_;

    bool running_ = false;
    bool stopFlag_ = false;
    QString taskId_;
    QPointer<QObject> owner_;
    Reply send_;
    core::Resumable<std::optional<QString>> answerCont_;
    core::DelayedAction answerTimeout_;
    QStringList notes_;
    std::optional<QJsonObject> zoomPending_;
    std::optional<platform::Shot> shot_;
    int stepNo_ = 0;
    bool remote_ = false;
    std::optional<QString> pendingThumb_;
    QStringList steps_;
};

} // namespace agent
