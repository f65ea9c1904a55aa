#pragma once

#include "agent/History.h"
#include "platform/Shot.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QStringList>

namespace agent {

// Everything one turn tells the step service.
struct StepRequest {
    QString goal;
    QString context;
    History history;
    QStringList answers;
    platform::Shot pic;
};

// Asks the step service for the next actions. Throws AgentError with a
// sentence for the person when the service cannot be used.
class StepClient {
public:
    virtual ~StepClient() = default;
    virtual QCoro::Task<QJsonArray> ask(StepRequest request) = 0;
};

} // namespace agent
