#pragma once

#include "core/Clock.h"
#include "core/DelayedAction.h"
#include "ui/island/IslandModel.h"
#include "ui/island/IslandWindow.h"

#include <QObject>

namespace ui {

// Keeps the island's window placed, sized and shown as the model says: it grows
// at once, shrinks only once the island's spring has had time to shrink inside
// it, and leaves the screen after the leave animation.
class IslandController : public QObject {
    Q_OBJECT
public:
    static constexpr int kShrinkDelayMs = 650;
    static constexpr int kRemoveDelayMs = 700;

    IslandController(IslandModel& model, core::Clock& clock, IslandWindow& window, QObject* parent = nullptr);

    // Distance from the top of the primary monitor to the island: below the panels, plus 8.
    double topInset() const { return topInset_; }
    void measureScreen();
    // The window frame for an island of `size`: centred, `topInset` from the top,
    // with room around it for the shadow and the launch badge.
    QRectF frame(const QSizeF& size) const;
    void sync();
    // The monitors or the panels changed.
    void screensChanged();

private:
    void scheduleSync();

    IslandModel& model_;
    core::Clock& clock_;
    IslandWindow& window_;
    core::DelayedAction hideTask_;
    double topInset_ = 0;
    bool syncQueued_ = false;
};

} // namespace ui
