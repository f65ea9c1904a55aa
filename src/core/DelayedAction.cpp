/*
 * Keeps one alarm for all runs and asks for a new one only on the first start or when the clock
 * changes.
 */
#include "core/DelayedAction.h"

namespace core {

void DelayedAction::start(Clock& clock, int ms, std::function<void()> action)
{
    if (!alarm_ || clock_ != &clock) {
        alarm_ = clock.alarm();
        clock_ = &clock;
    }
    alarm_->start(ms, std::move(action));
}

void DelayedAction::cancel()
{
    if (alarm_)
        alarm_->stop();
}

} // namespace core
