#include "core/StopSignal.h"

#include "core/Resumable.h"

#include <algorithm>

namespace core {

void StopSignal::raise()
{
    raised_ = true;
    // Woken through their own alarms, so no pause resumes inside this call.
    for (const Sleeper& sleeper : sleepers_)
        sleeper.alarm->start(0, sleeper.wake);
}

QCoro::Task<> StopSignal::pause(Clock& clock, int ms, std::function<bool()> endEarly)
{
    if (raised_)
        co_return;
    Resumable<bool> ended;
    const std::function<void()> wake = [&ended] { ended.deliver(true); };
    const std::unique_ptr<Clock::Alarm> alarm = clock.alarm();
    const std::unique_ptr<Clock::Alarm> look = clock.alarm();
    alarm->start(ms, wake);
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
    sleepers_.push_back({ alarm.get(), wake });
    co_await ended.wait();
    std::erase_if(sleepers_, [&](const Sleeper& sleeper) { return sleeper.alarm == alarm.get(); });
    alarm->stop();
    look->stop();
}

} // namespace core
