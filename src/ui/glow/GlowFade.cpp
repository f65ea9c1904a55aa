/*
 * Works out the alpha from the clock whenever it is asked for; the timer only ends the fade and
 * runs the callbacks.
 */
#include "ui/glow/GlowFade.h"

#include <QEasingCurve>

#include <algorithm>

namespace ui {

GlowFade::GlowFade(core::Clock& clock)
    : clock_(clock)
{
}

double GlowFade::alpha() const
{
    if (seconds_ <= 0)
        return to_;
    const double progress = std::clamp((clock_.now() - t0_) / seconds_, 0.0, 1.0);
    if (progress >= 1)
        return to_;
    // From 0 to 1 over 0.5 seconds, the alpha after 0.25 seconds is 0.5.
    return from_ + (to_ - from_) * QEasingCurve(QEasingCurve::InOutCubic).valueForProgress(progress);
}

void GlowFade::start(double to, double seconds, std::function<void()> done, std::function<void()> ended)
{
    // Read before the other fields change, so a fade that interrupts another starts from the
    // present alpha without a jump.
    from_ = alpha();
    to_ = to;
    t0_ = clock_.now();
    seconds_ = seconds;
    done_ = std::move(done);
    end_.start(clock_, int(seconds * 1000), [this, ended = std::move(ended)] {
        seconds_ = 0; // a timer a little early still ends the fade where it was going
        if (auto finished = std::exchange(done_, {}))
            finished();
        if (ended)
            ended();
    });
}

} // namespace ui
