/*
 * Keeps the glow's state in GlowModel and shows or fades the GlowWindow to match. Switching on
 * resets the model before the window appears; switching off fades first and clears the model only
 * once the window is dark. Mode changes and ripples touch only the model, stamped with the clock's
 * time.
 */
#include "ui/glow/GlowController.h"

#include "core/Spawn.h"

#include <QPointer>

namespace ui {

namespace {

constexpr int kRippleLifeMs = 800;

QCoro::Task<> removeRippleLater(core::Clock& clock, QPointer<GlowModel> model, QUuid id)
{
    co_await clock.sleep(kRippleLifeMs);
    // The model may have been destroyed during the sleep. The list is read only now, so ripples
    // added meanwhile are kept.
    if (!model)
        co_return;
    QList<Ripple> ripples = model->ripples();
    ripples.removeIf([&](const Ripple& ripple) { return ripple.id == id; });
    model->setRipples(ripples);
}

} // namespace

GlowController::GlowController(core::Clock& clock, platform::Workspace& workspace, GlowWindow& window)
    : clock_(clock)
    , workspace_(workspace)
    , window_(window)
{
}

void GlowController::setActive(bool on)
{
    if (on) {
        const std::optional<QRectF> frame = window_.mainScreenFrame();
        if (!frame)
            return;
        model_.setMode(GlowMode::calm);
        model_.setPrevMode(GlowMode::calm);
        model_.setModeAt(-10);
        model_.setRipples({});
        model_.setActive(true);
        window_.showOn(*frame);
        window_.fadeTo(1.0, 0.5, {});
        return;
    }
    const bool lingering = model_.mode() == GlowMode::done || model_.mode() == GlowMode::error;
    // After done or error the fade takes 1.1 seconds instead of 0.6.
    window_.fadeTo(0.0, lingering ? 1.1 : 0.6, [this] {
        // Switched on again meanwhile: stay.
        if (window_.alpha() != 0.0)
            return;
        window_.takeOffScreen();
        model_.setActive(false);
        model_.setRipples({});
    });
}

void GlowController::setMode(GlowMode mode)
{
    // Setting the same mode again must not restart its time or overwrite the previous mode.
    if (mode == model_.mode())
        return;
    model_.setPrevMode(model_.mode());
    model_.setMode(mode);
    model_.setModeAt(clock_.now());
}

void GlowController::ripple(const QPointF& point)
{
    if (workspace_.reduceMotion() || !model_.active())
        return;
    const std::optional<QRectF> frame = window_.mainScreenFrame();
    // Ripples are kept relative to the screen's corner: x 2000 on a screen starting at 1920
    // becomes 80.
    const QPointF offset = frame ? frame->topLeft() : QPointF();
    const Ripple ripple { QUuid::createUuid(), point - offset, clock_.now() };
    QList<Ripple> ripples = model_.ripples();
    ripples.append(ripple);
    model_.setRipples(ripples);
    core::spawn(removeRippleLater(clock_, &model_, ripple.id), "ripple removal");
}

} // namespace ui
