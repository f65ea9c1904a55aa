#pragma once

#include "platform/Permissions.h"

#include <QObject>

namespace ui {

// The permission states the setup window shows, with why each is missing.
class SetupModel : public QObject {
    Q_OBJECT
public:
    platform::AccessibilityAccess accessibility() const { return accessibility_; }
    platform::ScreenAccess screen() const { return screen_; }
    bool accessibilityGranted() const { return accessibility_ == platform::AccessibilityAccess::granted; }
    bool screenGranted() const { return screen_ == platform::ScreenAccess::granted; }
    bool bothGranted() const { return accessibilityGranted() && screenGranted(); }
    platform::OverlayAccess overlays() const { return overlays_; }
    // The overlays need nothing of the person here, or have it.
    bool overlaysReady() const
    {
        return overlays_ == platform::OverlayAccess::notNeeded || overlays_ == platform::OverlayAccess::granted;
    }
    bool allReady() const { return bothGranted() && overlaysReady(); }

    // Takes the latest answers; `changed` only when one differs.
    void read(const platform::Permissions& permissions);

Q_SIGNALS:
    void changed();

private:
    platform::AccessibilityAccess accessibility_ = platform::AccessibilityAccess::noBus;
    platform::ScreenAccess screen_ = platform::ScreenAccess::grabFails;
    platform::OverlayAccess overlays_ = platform::OverlayAccess::notNeeded;
};

} // namespace ui
