#pragma once

#include "agent/Dialogs.h"
#include "agent/TaskContext.h"
#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "core/Resumable.h"

#include <QCoroTask>

#include <optional>

namespace agent {

// Asking the person during a task: a question answered in the conversation,
// or a yes/no at this computer.
class Asking {
public:
    static constexpr int kAnswerWaitMs = 90000;
    // An answer is kept to this many characters.
    static constexpr int kLongestSaying = 2000;

    Asking(core::Clock& clock, Dialogs& dialogs, TaskContext& task);

    // The answer, or none when it did not come within 90 s or the task stopped.
    QCoro::Task<std::optional<QString>> ask(QString question);
    QCoro::Task<bool> confirmInCall(QString question);
    QCoro::Task<bool> confirmOnMac(
        QString spoken, QString title, QString info, std::optional<QString> command, QString yes, QString no);

    // An answer arrived; none ends the wait without one.
    void resolve(const std::optional<QString>& text);
    // The task ended: nothing waits any more.
    void close();

private:
    core::Clock& clock_;
    Dialogs& dialogs_;
    TaskContext& task_;
    core::Resumable<std::optional<QString>> answer_;
    core::DelayedAction answerTimeout_;
};

} // namespace agent
