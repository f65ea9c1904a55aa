/*
 * Each watch registers with the signal and owns an alarm; raising the signal starts those alarms
 * with no delay, and the clock then runs the actions. A pause can end through its timer, an
 * optional repeated look or a watch, and all of them deliver to the one Resumable that the
 * coroutine awaits.
 */
#include "core/StopSignal.h"

#include "core/Resumable.h"

namespace core {

StopSignal::Watch::Watch(StopSignal& signal, std::unique_ptr<Clock::Alarm> alarm, std::function<void()> action)
    : signal_(signal)
    , alarm_(std::move(alarm))
    , action_(std::move(action))
{
    // The signal holds a bare pointer, which the destructor removes again; the signal must
    // therefore outlive its watches.
    signal_.watches_.push_back(this);
    if (signal_.raised())
        alarm_->start(0, action_);
}

StopSignal::Watch::~Watch()
{
    std::erase(signal_.watches_, this);
}

void StopSignal::raise()
{
    // A later clear() resets only this flag: alarms already started still run their actions.
    raised_ = true;
    // Through each watch's alarm, so that nothing runs inside this call.
    for (Watch* watch : watches_)
        watch->alarm_->start(0, watch->action_);
}

std::unique_ptr<StopSignal::Watch> StopSignal::whenRaised(Clock& clock, std::function<void()> action)
{
    return std::make_unique<Watch>(*this, clock.alarm(), std::move(action));
}

QCoro::Task<> StopSignal::pause(Clock& clock, int ms, std::function<bool()> endEarly)
{
    if (raised_)
        co_return;
    // Declared before the alarms and the watch, so it is destroyed after them and outlives the
    // actions that refer to it.
    Resumable<bool> ended;
    const std::function<void()> end = [&ended] { ended.deliver(true); };
    const std::unique_ptr<Clock::Alarm> timer = clock.alarm();
    const std::unique_ptr<Clock::Alarm> look = clock.alarm();
    timer->start(ms, end);
    std::function<void()> lookAgain;
    if (endEarly) {
        lookAgain = [&] {
            if (endEarly())
                ended.deliver(true);
            else
                look->start(kLookEveryMs, lookAgain);
        };
        look->start(kLookEveryMs, lookAgain);
    }
    const std::unique_ptr<Watch> stop = whenRaised(clock, end);
    co_await ended.wait();
}

} // namespace core
