#pragma once

#include "core/Clock.h"

#include <QCoroTask>

#include <functional>
#include <vector>

namespace core {

// A stop that every pause hears: raising it ends the pauses waiting on it on
// the next loop turn, and pauses begun later return at once, until it is
// cleared. A long wait or a held key must not outlast the person's Stop.
class StopSignal {
public:
    static constexpr int kLookEveryMs = 50;

    bool raised() const { return raised_; }
    void raise();
    void clear() { raised_ = false; }

    // Waits `ms` on `clock`, or less: until the signal is raised or, when
    // `endEarly` is given, until a look every `kLookEveryMs` finds it true.
    QCoro::Task<> pause(Clock& clock, int ms, std::function<bool()> endEarly = {});

private:
    struct Sleeper {
        Clock::Alarm* alarm;
        std::function<void()> wake;
    };
    bool raised_ = false;
    std::vector<Sleeper> sleepers_;
};

} // namespace core
