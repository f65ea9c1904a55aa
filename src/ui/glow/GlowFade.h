#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"

#include <functional>

namespace ui {

// The glow's opacity over time: fades that ease in and out and run their
// completion when they end. A newer fade replaces the running one and its
// completion: the older one's would judge the new fade by its first frame
// (still dark after a fade-out to nothing) and could take the glow away as it
// comes on.
class GlowFade {
public:
    explicit GlowFade(core::Clock& clock);

    double alpha() const;
    // When the running fade ends, in seconds on the clock.
    double ends() const { return t0_ + seconds_; }
    // `ended` runs after `done`, for whoever draws.
    void start(double to, double seconds, std::function<void()> done, std::function<void()> ended);

private:
    core::Clock& clock_;
    double from_ = 0;
    double to_ = 0;
    double t0_ = 0;
    double seconds_ = 0;
    core::DelayedAction end_;
    std::function<void()> done_;
};

} // namespace ui
