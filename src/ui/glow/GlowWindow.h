#pragma once

#include <QRectF>

#include <functional>
#include <optional>

namespace ui {

// The transparent, click-through window the glow is drawn in.
class GlowWindow {
public:
    virtual ~GlowWindow() = default;
    // The main screen (the one the task's pictures come from) in global
    // points; nothing when there is no screen.
    virtual std::optional<QRectF> mainScreenFrame() const = 0;
    // Covers `frame` and comes to the front without taking focus.
    virtual void showOn(const QRectF& frame) = 0;
    virtual void takeOffScreen() = 0;
    virtual double alpha() const = 0;
    // Animates the window's opacity; `done` runs when the animation ends, never
    // once a newer fade has replaced it.
    virtual void fadeTo(double alpha, double seconds, std::function<void()> done) = 0;
};

} // namespace ui
