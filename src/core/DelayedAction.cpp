#include "core/DelayedAction.h"

#include "core/Spawn.h"

namespace core {

namespace {

QCoro::Task<> runLater(Clock& clock, int ms, std::shared_ptr<bool> cancelled, std::function<void()> action)
{
    co_await clock.sleep(ms);
    if (*cancelled)
        co_return;
    *cancelled = true;
    action();
}

} // namespace

void DelayedAction::start(Clock& clock, int ms, std::function<void()> action)
{
    cancel();
    token_ = std::make_shared<bool>(false);
    spawn(runLater(clock, ms, token_, std::move(action)), "delayed action");
}

void DelayedAction::cancel()
{
    if (token_)
        *token_ = true;
    token_.reset();
}

} // namespace core
