#pragma once

#include "core/Clock.h"

#include <QList>

#include <coroutine>
#include <functional>
#include <vector>

namespace core {

// Test clock. A pause is recorded and parked; time moves only when the test
// says so, and then every pause that falls due resumes in order at once.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 1000.0);

    QCoro::Task<> sleep(int ms) override;
    std::unique_ptr<Alarm> alarm() override;
    double now() const override { return now_; }

    // Every pause requested so far, in milliseconds, in request order.
    const QList<int>& pauses() const { return pauses_; }

    // Moves time forward, resuming each pause that falls due on the way.
    void advance(double seconds);

    // Resumes parked pauses in time order until none is left or `limit` have
    // run; returns how many ran.
    int runPending(int limit = 100000);

    int pendingCount() const { return int(parked_.size()); }

private:
    // A parked pause resumes its coroutine; a due alarm runs its action.
    struct Parked {
        double due;
        quint64 order;
        std::coroutine_handle<> handle;
        quint64 alarm = 0;
        std::function<void()> action;
    };
    struct Awaiter;
    class VirtualAlarm;
    void schedule(quint64 alarm, int ms, std::function<void()> action);
    void unschedule(quint64 alarm);

    bool resumeNextDueBy(double limit);

    double now_;
    quint64 nextOrder_ = 0;
    quint64 nextAlarm_ = 1;
    QList<int> pauses_;
    std::vector<Parked> parked_;
};

} // namespace core
