/*
 * Plays the desktop's part for overlay windows. Requests are kept in lists or in hashes keyed by
 * window, and questions are answered from public fields that a test may change at any time. Only a
 * change of compositing made through setCompositing is announced by a signal.
 */
#pragma once

#include "platform/Overlays.h"

#include <QHash>
#include <QList>

namespace platform::fake {

// Records what the overlays asked of the desktop and answers from fields.
class FakeOverlays final : public Overlays {
    Q_OBJECT
public:
    using Overlays::Overlays;

    void adopt(quintptr window) override { adopted.append(window); }
    void setInputRegion(quintptr window, const QRegion& region) override { inputRegions[window] = region; }
    // A stored nullopt differs from a window without an entry, for which this was not called.
    void setVisibleRegion(quintptr window, const std::optional<QRegion>& region) override
    {
        visibleRegions[window] = region;
    }
    bool composites() const override { return compositing; }
    QRect screenFrame() const override { return frame; }
    QRect screenWorkArea() const override { return workArea; }
    QRectF screenInGlobalPoints() const override
    {
        // Scales the frame into global points: at 0.5 points per unit, 1440 by 900 becomes 720 by
        // 450.
        return QRectF(frame.topLeft() * pointsPerUnit, QSizeF(frame.size()) * pointsPerUnit);
    }
    void follow(const std::optional<QRectF>& area) override { followed.append(area); }
    double globalPointsPerUnit() const override { return pointsPerUnit; }

    // A compositing manager starts or stops, as on a desktop.
    void setCompositing(bool on)
    {
        // Set before the signal, so that a slot asking composites() gets the new answer.
        compositing = on;
        Q_EMIT compositingChanged(on);
    }

    QList<quintptr> adopted;
    QHash<quintptr, QRegion> inputRegions;
    QHash<quintptr, std::optional<QRegion>> visibleRegions;
    QList<std::optional<QRectF>> followed;
    bool compositing = true;
    QRect frame { 0, 0, 1440, 900 };
    // Leaves out a strip of 32 at the top of the frame: 32 + 868 = 900.
    QRect workArea { 0, 32, 1440, 868 };
    double pointsPerUnit = 1;
};

} // namespace platform::fake
