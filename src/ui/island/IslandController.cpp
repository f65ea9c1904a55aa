/*
 * Turns model changes into window placement. Change signals are gathered into one queued sync,
 * which compares the wanted frame with the window's and shows, resizes or removes it. Shrinking
 * and removal share one delayed action, which a sync with a visible model cancels first.
 */
#include "ui/island/IslandController.h"

#include "ui/island/IslandView.h"

namespace ui {

IslandController::IslandController(IslandModel& model, core::Clock& clock, IslandWindow& window, QObject* parent)
    : QObject(parent)
    , model_(model)
    , clock_(clock)
    , window_(window)
{
    measureScreen();
    // A model operation changes many fields in a row; one sync after them is enough.
    connect(&model_, &IslandModel::changed, this, &IslandController::scheduleSync);
}

void IslandController::measureScreen()
{
    const std::optional<QRectF> screen = window_.screenFrame();
    if (!screen)
        return;
    const std::optional<QRectF> work = window_.screenWorkArea();
    // A screen top of 0 and a work area starting at 32 give an inset of 40; without a work area it
    // is 8.
    const double panels = work ? std::max(0.0, work->top() - screen->top()) : 0.0;
    topInset_ = panels + 8;
    model_.setNotchH(0);
    model_.setNotchW(0);
}

QRectF IslandController::frame(const QSizeF& size) const
{
    const std::optional<QRectF> screen = window_.screenFrame();
    if (!screen)
        return {};
    const double width = size.width() + 2 * IslandView::kSideMargin;
    const double height = size.height() + IslandView::kBottomMargin;
    return { screen->center().x() - width / 2, screen->top() + topInset_, width, height };
}

void IslandController::scheduleSync()
{
    if (syncQueued_)
        return;
    syncQueued_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before syncing, so a change raised during the sync can queue another pass.
            syncQueued_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

void IslandController::sync()
{
    const QRectF target = frame(model_.size());
    if (!model_.visible()) {
        if (!window_.onScreen())
            return;
        hideTask_.start(clock_, kRemoveDelayMs, [this] {
            // The model may have become visible again while its own sync is still queued.
            if (!model_.visible())
                window_.takeOffScreen();
        });
        return;
    }
    hideTask_.cancel();
    if (target.isEmpty())
        return;
    if (!window_.onScreen()) {
        window_.showAt(target);
        return;
    }
    const QRectF current = window_.frame();
    if (target.width() >= current.width() && target.height() >= current.height()) {
        window_.setFrame(target);
        return;
    }
    // The frame is computed when the delay ends, so it uses the model's size at that moment.
    hideTask_.start(clock_, kShrinkDelayMs, [this] { window_.setFrame(frame(model_.size())); });
}

void IslandController::screensChanged()
{
    measureScreen();
    sync();
}

} // namespace ui
