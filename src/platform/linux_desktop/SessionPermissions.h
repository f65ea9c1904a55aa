#pragma once

#include "platform/Permissions.h"
#include "platform/linux_desktop/WebContentRequests.h"

#include <QElapsedTimer>

#include <memory>

namespace platform::linux_desktop {

// Permissions on a Linux desktop session. Accessibility: the accessibility bus
// answers and toolkit accessibility is on; once it is, the applications on
// the bus are asked what a screen reader asks, so that browsers publish their
// pages. The screen and the overlays are each display server's own checks.
// Checks run in the background (D-Bus with a time limit); readers get the
// latest answers at once.
class SessionPermissions : public Permissions {
public:
    static constexpr int kFreshForMs = 900;

    ~SessionPermissions() override;

    AccessibilityAccess accessibilityAccess() const override;
    ScreenAccess screenAccess() const override;
    OverlayAccess overlayAccess() const override;
    QCoro::Task<> refresh() override;
    void turnOnAccessibility() override;

protected:
    SessionPermissions(ScreenAccess screen, OverlayAccess overlays);
    virtual QCoro::Task<ScreenAccess> checkScreen() = 0;
    virtual QCoro::Task<OverlayAccess> checkOverlays() = 0;
    // Starts a check unless one runs or the last is fresh; a constructor calls
    // it last, once the checks exist.
    void refreshIfOld() const;
    // Guards a coroutine that outlives its wait: false once this is gone.
    std::shared_ptr<bool> alive() const { return alive_; }

private:
    QCoro::Task<> turnOn();

    AccessibilityAccess accessibility_ = AccessibilityAccess::noBus;
    ScreenAccess screen_;
    OverlayAccess overlays_;
    mutable QElapsedTimer checked_;
    mutable bool checking_ = false;
    WebContentRequests webContent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::linux_desktop
