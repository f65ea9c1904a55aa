#pragma once

#include "platform/Permissions.h"
#include "platform/linux_desktop/PermissionAnswers.h"
#include "platform/linux_desktop/WebContentRequests.h"
#include "platform/x11/XcbConnection.h"

#include <QElapsedTimer>

#include <memory>

namespace platform::x11 {

// Accessibility: the accessibility bus answers and toolkit accessibility is
// on. The screen: an X11 session whose display answers a test grab. Checks
// run in the background (D-Bus with a time limit); readers get the latest
// answers at once. Once accessibility is on, the applications on the bus are
// asked what a screen reader asks, so that browsers publish their pages.
class X11Permissions final : public Permissions {
public:
    static constexpr int kFreshForMs = 900;

    X11Permissions(XcbConnection& x, linux_desktop::SessionKind session);
    ~X11Permissions() override;

    AccessibilityAccess accessibilityAccess() const override;
    ScreenAccess screenAccess() const override;
    QCoro::Task<> refresh() override;
    void turnOnAccessibility() override;

private:
    QCoro::Task<> turnOn();
    void refreshIfOld() const;
    bool grabWorks() const;

    XcbConnection& x_;
    linux_desktop::SessionKind session_;
    AccessibilityAccess accessibility_ = AccessibilityAccess::noBus;
    ScreenAccess screen_ = ScreenAccess::grabFails;
    mutable QElapsedTimer checked_;
    mutable bool checking_ = false;
    linux_desktop::WebContentRequests webContent_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace platform::x11
