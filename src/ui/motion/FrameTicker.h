#pragma once

#include "core/Clock.h"

#include <QObject>
#include <QSet>
#include <QTimer>

namespace ui {

// Wakes animated views at most 30 times a second, and only while something
// moves: with nothing animating no timer runs at all, so an idle host never wakes.
class FrameTicker : public QObject {
    Q_OBJECT
public:
    explicit FrameTicker(core::Clock& clock, QObject* parent = nullptr);

    // Frames until `until` (seconds on the clock); a later request extends, an earlier one is ignored.
    void runUntil(double until);
    // Frames for as long as some holder holds (breathing, a rotating rim). `holder` is any stable address.
    void hold(const void* holder, bool on);
    double now() const { return clock_.now(); }
    bool running() const { return timer_.isActive(); }

Q_SIGNALS:
    void frame(double now);

private:
    void wake();
    void tick();

    core::Clock& clock_;
    QTimer timer_;
    QSet<const void*> holders_;
    double until_ = 0;
};

} // namespace ui
