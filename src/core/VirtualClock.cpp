#include "core/VirtualClock.h"

#include <algorithm>
#include <limits>

namespace core {

struct VirtualClock::Awaiter {
    VirtualClock* clock;
    double due;

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        clock->parked_.push_back({ due, clock->nextOrder_++, handle });
    }
    void await_resume() const noexcept { }
};

VirtualClock::VirtualClock(double start)
    : now_(start)
{
}

QCoro::Task<> VirtualClock::sleep(int ms)
{
    pauses_.append(ms);
    Awaiter parked { this, now_ + std::max(ms, 0) / 1000.0 };
    co_await parked;
}

bool VirtualClock::resumeNextDueBy(double limit)
{
    auto next = std::min_element(parked_.begin(), parked_.end(),
        [](const Parked& a, const Parked& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    if (next == parked_.end() || next->due > limit)
        return false;
    const Parked parked = *next;
    parked_.erase(next);
    now_ = std::max(now_, parked.due);
    parked.handle.resume();
    return true;
}

void VirtualClock::advance(double seconds)
{
    const double target = now_ + seconds;
    while (resumeNextDueBy(target)) { }
    now_ = std::max(now_, target);
}

int VirtualClock::runPending(int limit)
{
    int ran = 0;
    while (ran < limit && resumeNextDueBy(std::numeric_limits<double>::infinity()))
        ++ran;
    return ran;
}

} // namespace core
