/*
 * Maps facts gathered elsewhere about the accessibility bus and the session to the permission
 * answers; apart from reading two environment variables, it works on its arguments alone.
 */
#include "platform/linux_desktop/PermissionAnswers.h"

namespace platform::linux_desktop {

AccessibilityAccess accessibilityAccessFrom(const AccessibilityBusState& bus)
{
    if (!bus.busUp)
        return AccessibilityAccess::noBus;
    return bus.enabled ? AccessibilityAccess::granted : AccessibilityAccess::toolkitOff;
}

SessionKind SessionKind::fromEnvironment()
{
    return SessionKind { qEnvironmentVariable("XDG_SESSION_TYPE"), !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") };
}

// Either sign is enough, so a session with an unset type still counts when the display variable is
// present.
bool SessionKind::wayland() const
{
    return waylandDisplay || type.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

ScreenAccess screenAccessFrom(const SessionKind& session, bool grabWorks)
{
    // Tested first, so a working grab cannot turn a Wayland session into granted.
    if (session.wayland())
        return ScreenAccess::otherSession;
    return grabWorks ? ScreenAccess::granted : ScreenAccess::grabFails;
}

} // namespace platform::linux_desktop
