/*
 * Keeps sleeping coroutines and started alarms in one list, each entry with a due time and an
 * order number. Time stands still until advance or runPending takes out the earliest entry, moves
 * now_ up to its due time and resumes the coroutine or runs the action. Whatever that work parks
 * in turn is seen by the same loop.
 */
#include "core/VirtualClock.h"

#include <algorithm>
#include <limits>

namespace core {

struct VirtualClock::Awaiter {
    VirtualClock* clock;
    double due;

    // Even a pause of 0 suspends, so a sleeper goes on only when the test moves time.
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        // Alarm number 0 marks a coroutine; real alarms count from 1, so unscheduling one never
        // removes a sleeper.
        clock->parked_.push_back({ due, clock->nextOrder_++, handle, 0, {} });
    }
    void await_resume() const noexcept { }
};

class VirtualClock::VirtualAlarm final : public Clock::Alarm {
public:
    VirtualAlarm(VirtualClock& clock, quint64 id)
        : clock_(clock)
        , id_(id)
    {
    }
    ~VirtualAlarm() override { stop(); }
    void start(int ms, std::function<void()> action) override { clock_.schedule(id_, ms, std::move(action)); }
    void stop() override { clock_.unschedule(id_); }
    bool active() const override
    {
        return std::any_of(clock_.parked_.cbegin(), clock_.parked_.cend(),
            [this](const Parked& parked) { return parked.alarm == id_; });
    }

private:
    VirtualClock& clock_;
    quint64 id_;
};

std::unique_ptr<Clock::Alarm> VirtualClock::alarm()
{
    return std::make_unique<VirtualAlarm>(*this, nextAlarm_++);
}

void VirtualClock::schedule(quint64 alarm, int ms, std::function<void()> action)
{
    // Removing the earlier entry first leaves an alarm with at most one run parked.
    unschedule(alarm);
    pauses_.append(ms);
    parked_.push_back({ now_ + std::max(ms, 0) / 1000.0, nextOrder_++, {}, alarm, std::move(action) });
}

void VirtualClock::unschedule(quint64 alarm)
{
    std::erase_if(parked_, [alarm](const Parked& parked) { return parked.alarm == alarm; });
}

VirtualClock::VirtualClock(double start)
    : now_(start)
{
}

QCoro::Task<> VirtualClock::sleep(int ms)
{
    // The pause is recorded as asked for, even when negative; only the due time treats that as 0.
    pauses_.append(ms);
    Awaiter parked { this, now_ + std::max(ms, 0) / 1000.0 };
    co_await parked;
}

bool VirtualClock::resumeNextDueBy(double limit)
{
    // Entries due at the same time run in the order they were parked.
    auto next = std::min_element(parked_.begin(), parked_.end(),
        [](const Parked& a, const Parked& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    if (next == parked_.end() || next->due > limit)
        return false;
    // The entry leaves the list before it runs, because its work may add or erase entries and so
    // invalidate the iterator.
    Parked parked = std::move(*next);
    parked_.erase(next);
    now_ = std::max(now_, parked.due);
    if (parked.action)
        parked.action();
    else
        parked.handle.resume();
    return true;
}

void VirtualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    while (resumeNextDueBy(target)) { }
    // Time reaches the target even past the last pause: from 1000, advance(2) with a pause due at
    // 1001.5 stops there first and ends at 1002.
    now_ = std::max(now_, target);
}

int VirtualClock::runPending(int limit)
{
    int ran = 0;
    // No due time lies beyond infinity, so the limit is what ends a chain of pauses that keeps
    // renewing itself.
    while (ran < limit && resumeNextDueBy(std::numeric_limits<double>::infinity()))
        ++ran;
    return ran;
}

} // namespace core
