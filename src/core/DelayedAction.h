#pragma once

#include "core/Clock.h"

#include <functional>
#include <memory>

namespace core {

// A cancellable "do this after a while". Starting again cancels the previous
// run; destroying the handle cancels it too, so the action never outlives its owner.
class DelayedAction {
public:
    DelayedAction() = default;
    DelayedAction(const DelayedAction&) = delete;
    DelayedAction& operator=(const DelayedAction&) = delete;
    ~DelayedAction() { cancel(); }

    void start(Clock& clock, int ms, std::function<void()> action);
    void cancel();
    bool pending() const { return token_ && !*token_; }

private:
    std::shared_ptr<bool> token_; // true once cancelled or done
};

} // namespace core
