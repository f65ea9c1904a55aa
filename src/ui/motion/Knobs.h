#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "ui/motion/AnimatedValue.h"

#include <QObject>

#include <functional>
#include <list>

namespace ui {

// The animatable values of one animated view, and its delayed animation steps.
// A sequence that must not be overtaken starts with `begin()` and guards its
// later steps with the number it got: a newer sequence silently drops them.
class Knobs : public QObject {
    Q_OBJECT
public:
    Knobs(core::Clock& clock, double scale, double dy);

    AnimatedValue scale;
    AnimatedValue flash;
    AnimatedValue rim;
    AnimatedValue dx;
    AnimatedValue dy;
    AnimatedValue lit;
    AnimatedValue circle;
    AnimatedValue progress;
    AnimatedValue op;
    AnimatedValue bump;

    int gen() const { return gen_; }

    void to(AnimatedValue& field, double target, const Motion& motion);

    // Starts a sequence; returns the number its guarded steps check.
    int begin() { return ++gen_; }
    // Runs `step` after `seconds`, for as long as these knobs live.
    void after(double seconds, std::function<void()> step);
    // Runs `step` after `seconds` only if no newer sequence began meanwhile.
    void afterIfCurrent(double seconds, int gen, std::function<void()> step);

    // From this time on nothing here moves.
    virtual double stillFrom() const;
    bool movingAt(double t) const { return t < stillFrom(); }

Q_SIGNALS:
    void changed();

private:
    core::Clock& clock_;
    int gen_ = 0;
    std::list<core::DelayedAction> pending_;
};

} // namespace ui
