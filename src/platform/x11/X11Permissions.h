#pragma once

#include "platform/linux_desktop/PermissionAnswers.h"
#include "platform/linux_desktop/SessionPermissions.h"
#include "platform/x11/XcbConnection.h"

namespace platform::x11 {

// The screen: an X11 session whose display answers a test grab. Our own
// windows show the overlays.
class X11Permissions final : public linux_desktop::SessionPermissions {
public:
    X11Permissions(XcbConnection& x, linux_desktop::SessionKind session);

    // Nothing to switch on: our own windows show them.
    void turnOnOverlays() override { }

protected:
    QCoro::Task<ScreenAccess> checkScreen() override;
    QCoro::Task<OverlayAccess> checkOverlays() override;

private:
    XcbConnection& x_;
    linux_desktop::SessionKind session_;
};

} // namespace platform::x11
