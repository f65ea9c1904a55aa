#pragma once

#include "core/Clock.h"

#include <functional>
#include <memory>

namespace core {

// A cancellable "do this after a while". Starting again cancels the previous
// run; destroying the handle cancels it too, so the action never outlives its
// owner. One alarm serves every run, so restarts and cancels leave nothing behind.
class DelayedAction {
public:
    DelayedAction() = default;
    DelayedAction(const DelayedAction&) = delete;
    DelayedAction& operator=(const DelayedAction&) = delete;

    void start(Clock& clock, int ms, std::function<void()> action);
    void cancel();
    bool pending() const { return alarm_ && alarm_->active(); }

private:
    Clock* clock_ = nullptr;
    std::unique_ptr<Clock::Alarm> alarm_;
};

} // namespace core
