#pragma once

#include <QCoroTask>

namespace core {

// Every pause and every timestamp goes through the clock, so that tests can
// run minutes of waiting in no time and assert the pauses that were asked for.
class Clock {
public:
    // Unix time of the clock's epoch.
    static constexpr qint64 kUnixSecondsAt2001 = 978307200;

    virtual ~Clock() = default;

    virtual QCoro::Task<> sleep(int ms) = 0;

    // Seconds since 1 January 2001, UTC (the epoch the overlays' times use).
    virtual double now() const = 0;
};

} // namespace core
