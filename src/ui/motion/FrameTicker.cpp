#include "ui/motion/FrameTicker.h"

namespace ui {

namespace {
constexpr int kFrameMs = 33;
}

FrameTicker::FrameTicker(core::Clock& clock, QObject* parent)
    : QObject(parent)
    , clock_(clock)
{
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(kFrameMs);
    connect(&timer_, &QTimer::timeout, this, &FrameTicker::tick);
}

void FrameTicker::runUntil(double until)
{
    if (until <= until_ && timer_.isActive())
        return;
    until_ = std::max(until_, until);
    wake();
}

void FrameTicker::hold(const void* holder, bool on)
{
    if (on) {
        holders_.insert(holder);
        wake();
    } else {
        holders_.remove(holder);
    }
}

void FrameTicker::wake()
{
    if (!timer_.isActive())
        timer_.start();
}

void FrameTicker::tick()
{
    const double now = clock_.now();
    // The last frame lands on or after `until_`, so a finished motion is drawn at rest.
    if (holders_.isEmpty() && now >= until_)
        timer_.stop();
    Q_EMIT frame(now);
}

} // namespace ui
