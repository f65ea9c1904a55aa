#pragma once

#include "agent/ActionPerformer.h"
#include "agent/Asking.h"
#include "agent/History.h"
#include "agent/StepClient.h"
#include "agent/TaskContext.h"
#include "agent/TaskEnd.h"
#include "core/Clock.h"
#include "platform/Capture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QStringList>

#include <optional>

namespace agent {

struct TurnServices {
    core::Clock& clock;
    platform::Capture& capture;
    StepClient& stepClient;
};

// The turns of one task: look at the screen, ask the step service, perform
// its actions; again, until the service says done, the person stops, or a
// limit is reached.
class TurnLoop {
public:
    static constexpr int kMaxActions = 300;
    static constexpr int kHistoryKept = 60;
    // What the person says during a task, kept within bounds no one reaches by
    // talking, so that a flood cannot swell every later step request: the
    // newest 20 notes waiting for a step, the newest 100 answers.
    static constexpr int kMostNotes = 20;
    static constexpr int kMostAnswers = 100;

    TurnLoop(TurnServices services, TaskContext& task, Asking& asking, ActionPerformer& performer);

    void setPerformer(ActionPerformer& performer) { performer_ = &performer; }

    // Forgets the last task.
    void reset();
    // How the task ended; a fault in a collaborator ends it as failed.
    QCoro::Task<TaskEnd> run(QString goal, QString context);
    // What the person said while the task works; the next step request hears it.
    void note(const QString& text);

    const std::optional<platform::Shot>& picture() const { return picture_; }

private:
    struct Run {
        History history;
        QStringList answers;
        int failedCaptures = 0;
        bool nudged = false;

        void addAnswer(const QString& answer);
    };

    QCoro::Task<TaskEnd> turns(QString goal, QString context);
    QCoro::Task<std::optional<TaskEnd>> performBatch(QJsonArray actions, Run& run);
    QCoro::Task<std::optional<TaskEnd>> question(QString question, bool confirm, Run& run);
    void foldNotes(Run& run);
    std::optional<TaskEnd> guardRepeats(const StepResult& performed, Run& run);

    TurnServices services_;
    TaskContext& task_;
    Asking& asking_;
    ActionPerformer* performer_;

    QStringList notes_;
    std::optional<platform::Shot> picture_;
    std::optional<QJsonObject> closerPicture_;
    int step_ = 0;
};

} // namespace agent
