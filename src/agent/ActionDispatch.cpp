#include "agent/ActionDispatch.h"

#include "core/Json.h"

namespace agent {

QCoro::Task<StepResult> ActionDispatch::perform(QJsonObject action)
{
    const QString name = core::json::text(action, QStringLiteral("do"));
    co_return StepResult::failure(name, QStringLiteral("I don't know that action"));
}

} // namespace agent
