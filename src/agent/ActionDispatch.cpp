#include "agent/ActionDispatch.h"

#include <type_traits>

namespace agent {

namespace {

QCoro::Task<StepResult> ready(StepResult result)
{
    co_return result;
}

const QString kUnknown = QStringLiteral("I don't know that action");

} // namespace

ActionDispatch::ActionDispatch(ComputerUse& computerUse, AppActions& appActions)
    : computerUse_(computerUse)
    , appActions_(appActions)
{
}

QCoro::Task<StepResult> ActionDispatch::perform(Action action)
{
    co_return co_await std::visit(
        [this](auto& performed) -> QCoro::Task<StepResult> {
            using Kind = std::decay_t<decltype(performed)>;
            if constexpr (requires { computerUse_.perform(performed); })
                return computerUse_.perform(performed);
            else if constexpr (requires { appActions_.perform(performed); })
                return appActions_.perform(performed);
            else if constexpr (std::is_same_v<Kind, Refused>)
                return ready(StepResult::failure(performed.action, performed.result));
            else if constexpr (std::is_same_v<Kind, UnknownAction>) {
                if (performed.kind == QLatin1String("cu"))
                    return ready(StepResult::failure(performed.name, QStringLiteral("I can't do that action")));
                return ready(StepResult::failure(performed.kind, kUnknown));
            } else if constexpr (std::is_same_v<Kind, Ask>)
                return ready(StepResult::failure(QStringLiteral("ask"), kUnknown));
            else if constexpr (std::is_same_v<Kind, Confirm>)
                return ready(StepResult::failure(QStringLiteral("confirm"), kUnknown));
            else
                return ready(StepResult::failure(QStringLiteral("done"), kUnknown));
        },
        action);
}

} // namespace agent
