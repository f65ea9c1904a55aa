#pragma once

#include "agent/History.h"
#include "core/StopSignal.h"
#include "platform/Shot.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace agent {

// Everything one turn tells the step service.
struct StepRequest {
    QString goal;
    QString context;
    History history;
    QStringList answers;
    platform::Shot pic;
    // A closer picture prepared by the last action, sent once.
    std::optional<QJsonObject> zoom;
    // The person's stop: a send under way is abandoned, none starts after it,
    // and the answer is no actions.
    core::StopSignal* stop = nullptr;
};

// Asks the step service for the next actions. Throws AgentError with a
// sentence for the person when the service cannot be used.
class StepClient {
public:
    virtual ~StepClient() = default;
    virtual QCoro::Task<QJsonArray> ask(StepRequest request) = 0;
};

} // namespace agent
