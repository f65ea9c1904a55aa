#pragma once

#include <QCoroTask>

#include <functional>
#include <memory>

namespace core {

// Every pause and every timestamp goes through the clock, so that tests can
// run minutes of waiting in no time and assert the pauses that were asked for.
class Clock {
public:
    // Unix time of the clock's epoch.
    static constexpr qint64 kUnixSecondsAt2001 = 978307200;

    virtual ~Clock() = default;

    virtual QCoro::Task<> sleep(int ms) = 0;

    // A one-shot timer that can be restarted and stopped for nothing: a
    // stopped alarm leaves no timer behind, however often it is restarted.
    class Alarm {
    public:
        virtual ~Alarm() = default;
        // `action` runs once after `ms`, unless the alarm is stopped or started again first.
        virtual void start(int ms, std::function<void()> action) = 0;
        virtual void stop() = 0;
        virtual bool active() const = 0;
    };
    virtual std::unique_ptr<Alarm> alarm() = 0;

    // Seconds since 1 January 2001, UTC (the epoch the overlays' times use).
    virtual double now() const = 0;
};

} // namespace core
