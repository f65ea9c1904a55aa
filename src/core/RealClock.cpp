/*
 * Builds pauses and alarms on Qt timers and takes the time from the system clock. Both kinds of
 * waiting need a running event loop in their thread, since that is what delivers a timeout.
 */
#include "core/RealClock.h"

#include <QDateTime>
#include <QTimer>

#include <QCoroTimer>

namespace core {

QCoro::Task<> RealClock::sleep(int ms)
{
    QTimer timer;
    // Coarse timers fire up to 5 % early; pauses here are promises to the person.
    timer.setTimerType(Qt::PreciseTimer);
    timer.setSingleShot(true);
    timer.start(std::max(ms, 0));
    co_await qCoro(timer).waitForTimeout();
}

namespace {

class TimerAlarm final : public Clock::Alarm {
public:
    TimerAlarm()
    {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setSingleShot(true);
        // The action is moved out before it runs, so a new start can fill action_ without
        // destroying the function still running.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            // The action may start the alarm again.
            if (auto action = std::exchange(action_, {}))
                action();
        });
    }
    void start(int ms, std::function<void()> action) override
    {
        action_ = std::move(action);
        timer_.start(std::max(ms, 0));
    }
    void stop() override
    {
        timer_.stop();
        // Dropping the action also frees whatever it captured.
        action_ = {};
    }
    bool active() const override { return timer_.isActive(); }

private:
    QTimer timer_;
    std::function<void()> action_;
};

} // namespace

std::unique_ptr<Clock::Alarm> RealClock::alarm()
{
    return std::make_unique<TimerAlarm>();
}

double RealClock::now() const
{
    // Milliseconds become seconds before the epoch is shifted: 978307201500 ms of Unix time gives
    // 1.5.
    return QDateTime::currentMSecsSinceEpoch() / 1000.0 - kUnixSecondsAt2001;
}

} // namespace core
