#pragma once

#include "core/Clock.h"

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

namespace core {

// A stop that every pause hears: raising it ends the pauses waiting on it on
// the next loop turn, and pauses begun later return at once, until it is
// cleared. A long wait or a held key must not outlast the person's Stop.
class StopSignal {
public:
    static constexpr int kLookEveryMs = 50;

    StopSignal() = default;
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    bool raised() const { return raised_; }
    void raise();
    void clear() { raised_ = false; }

    // Runs an action on the loop turn after the signal is raised (at once if
    // it already is), for as long as the watch lives.
    class Watch {
    public:
        Watch(StopSignal& signal, std::unique_ptr<Clock::Alarm> alarm, std::function<void()> action);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;

    private:
        StopSignal& signal_;
        std::unique_ptr<Clock::Alarm> alarm_;
        std::function<void()> action_;
        friend class StopSignal;
    };
    [[nodiscard]] std::unique_ptr<Watch> whenRaised(Clock& clock, std::function<void()> action);

    // Waits `ms` on `clock`, or less: until the signal is raised or, when
    // `endEarly` is given, until a look every `kLookEveryMs` finds it true.
    QCoro::Task<> pause(Clock& clock, int ms, std::function<bool()> endEarly = {});

private:
    bool raised_ = false;
    std::vector<Watch*> watches_;
};

} // namespace core
