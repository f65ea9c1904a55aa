#pragma once

#include "platform/Permissions.h"

#include <QString>

namespace platform::linux_desktop {

// What the desktop's accessibility switchboard said.
struct AccessibilityBusState {
    bool busUp = false; // org.a11y.Bus gave the accessibility bus's address
    bool enabled = false; // org.a11y.Status IsEnabled: toolkits publish their controls
};

// Applications publish their controls only when toolkit accessibility is on;
// a bus that merely answers leaves the guards blind.
AccessibilityAccess accessibilityAccessFrom(const AccessibilityBusState& bus);

// The session this process runs in, from its environment.
struct SessionKind {
    QString type; // XDG_SESSION_TYPE
    bool waylandDisplay = false; // WAYLAND_DISPLAY is set

    static SessionKind fromEnvironment();
    bool wayland() const;
};

// Inside a Wayland session an X server shows and drives only X clients, so a
// grab that works still misses most of the screen.
ScreenAccess screenAccessFrom(const SessionKind& session, bool grabWorks);

} // namespace platform::linux_desktop
