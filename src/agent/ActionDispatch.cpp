#include "agent/ActionDispatch.h"

#include "core/Json.h"

namespace agent {

ActionDispatch::ActionDispatch(ComputerUse& computerUse)
    : computerUse_(computerUse)
{
}

QCoro::Task<StepResult> ActionDispatch::perform(QJsonObject action)
{
    const QString kind = core::json::text(action, QStringLiteral("do"));
    if (kind == QLatin1String("cu")) {
        co_return co_await computerUse_.run(
            core::json::text(action, QStringLiteral("name")), core::json::object(action, QStringLiteral("input")));
    }
    co_return StepResult::failure(kind, QStringLiteral("I don't know that action"));
}

} // namespace agent
