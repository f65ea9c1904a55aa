#include "agent/ActionDispatch.h"

#include "core/Json.h"

namespace agent {

ActionDispatch::ActionDispatch(ComputerUse& computerUse, AppActions& appActions)
    : computerUse_(computerUse)
    , appActions_(appActions)
{
}

QCoro::Task<StepResult> ActionDispatch::perform(QJsonObject action)
{
    const QString kind = core::json::text(action, QStringLiteral("do"));
    if (kind == QLatin1String("cu")) {
        co_return co_await computerUse_.run(
            core::json::text(action, QStringLiteral("name")), core::json::object(action, QStringLiteral("input")));
    }
    if (kind == QLatin1String("open_app"))
        co_return co_await appActions_.openApp(core::json::text(action, QStringLiteral("name")));
    if (kind == QLatin1String("open_url"))
        co_return co_await appActions_.openURL(core::json::text(action, QStringLiteral("url")));
    if (kind == QLatin1String("system")) {
        co_return co_await appActions_.system(core::json::text(action, QStringLiteral("action")),
            core::json::integer(action, QStringLiteral("value")),
            core::json::optionalText(action, QStringLiteral("name")));
    }
    if (kind == QLatin1String("run_command")) {
        co_return co_await appActions_.runCommand(core::json::text(action, QStringLiteral("command")),
            core::json::optionalText(action, QStringLiteral("why")));
    }
    co_return StepResult::failure(kind, QStringLiteral("I don't know that action"));
}

} // namespace agent
