#include "agent/ActionDispatch.h"

namespace agent {

namespace {

QCoro::Task<StepResult> ready(StepResult result)
{
    co_return result;
}

const QString kUnknown = QStringLiteral("I don't know that action");

// One overload per action and no catch-all: an action added without a
// performer stops the build instead of answering kUnknown.
struct Performers {
    ComputerUse& computerUse;
    AppActions& appActions;

    QCoro::Task<StepResult> operator()(const Click& click) { return computerUse.perform(click); }
    QCoro::Task<StepResult> operator()(const MouseMove& move) { return computerUse.perform(move); }
    QCoro::Task<StepResult> operator()(const MouseButton& button) { return computerUse.perform(button); }
    QCoro::Task<StepResult> operator()(const Drag& drag) { return computerUse.perform(drag); }
    QCoro::Task<StepResult> operator()(const Scroll& scroll) { return computerUse.perform(scroll); }
    QCoro::Task<StepResult> operator()(const Type& type) { return computerUse.perform(type); }
    QCoro::Task<StepResult> operator()(const Key& key) { return computerUse.perform(key); }
    QCoro::Task<StepResult> operator()(const Wait& wait) { return computerUse.perform(wait); }
    QCoro::Task<StepResult> operator()(const Screenshot& screenshot) { return computerUse.perform(screenshot); }
    QCoro::Task<StepResult> operator()(const CursorPosition& position) { return computerUse.perform(position); }
    QCoro::Task<StepResult> operator()(const Zoom& zoom) { return computerUse.perform(zoom); }
    QCoro::Task<StepResult> operator()(const OpenApp& open) { return appActions.perform(open); }
    QCoro::Task<StepResult> operator()(const OpenUrl& open) { return appActions.perform(open); }
    QCoro::Task<StepResult> operator()(const QuickCommand& command) { return appActions.perform(command); }
    QCoro::Task<StepResult> operator()(const RunCommand& run) { return appActions.perform(run); }

    // The loop answers questions and "done" itself; one that reaches here is not an action.
    QCoro::Task<StepResult> operator()(const Ask&)
    {
        return ready(StepResult::failure(QStringLiteral("ask"), kUnknown));
    }
    QCoro::Task<StepResult> operator()(const Confirm&)
    {
        return ready(StepResult::failure(QStringLiteral("confirm"), kUnknown));
    }
    QCoro::Task<StepResult> operator()(const Done&)
    {
        return ready(StepResult::failure(QStringLiteral("done"), kUnknown));
    }

    QCoro::Task<StepResult> operator()(const UnknownAction& unknown)
    {
        if (unknown.kind == QLatin1String("cu"))
            return ready(StepResult::failure(unknown.name, QStringLiteral("I can't do that action")));
        return ready(StepResult::failure(unknown.kind, kUnknown));
    }
    QCoro::Task<StepResult> operator()(const Refused& refused)
    {
        return ready(StepResult::failure(refused.action, refused.result));
    }
};

} // namespace

ActionDispatch::ActionDispatch(ComputerUse& computerUse, AppActions& appActions)
    : computerUse_(computerUse)
    , appActions_(appActions)
{
}

QCoro::Task<StepResult> ActionDispatch::perform(Action action)
{
    Performers performers { computerUse_, appActions_ };
    co_return co_await std::visit(performers, action);
}

} // namespace agent
