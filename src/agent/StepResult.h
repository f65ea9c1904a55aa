#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace agent {

// The outcome of one action. Failures are values: the step service reads
// `result` and reacts on the next turn.
struct StepResult {
    QString action; // what was done; the history entry's action
    QString result; // what happened, for the step service
    std::optional<QString> line; // a sentence for the person, shown as the step text
    bool failed = false; // drops the rest of the batch
    std::optional<QString> endTask; // ends the task successfully with this summary
    // A closer picture for the next step request, as the step service reads it.
    std::optional<QJsonObject> zoom = std::nullopt;

    static StepResult failure(const QString& action, const QString& result)
    {
        return StepResult { action, result, std::nullopt, true, std::nullopt };
    }
};

} // namespace agent
