#pragma once

#include <QCoroTask>

namespace platform {

// Why reading and driving controls is not possible yet.
enum class AccessibilityAccess {
    granted,
    toolkitOff, // the bus answers, but applications publish no controls until it is switched on
    noBus, // nothing answers for accessibility on this desktop
};

// Why the screen cannot be seen yet.
enum class ScreenAccess {
    granted,
    otherSession, // an X server inside a Wayland session sees only X clients
    grabFails,
};

// Whether the desktop's shell shows the glow and the island, where the host's
// own windows cannot stay above the others (GNOME on Wayland). The host works
// without it; the person only sees less of what it does.
enum class OverlayAccess {
    notNeeded, // our own windows show them
    granted,
    extensionOff, // installed, and the person has not switched it on
    extensionMissing, // the shell has not loaded it: new since this login, or not installed
    extensionFailed, // the shell tried and could not run it
};

// The two things the host must be allowed before it can work: reading and
// driving the controls (accessibility) and seeing the screen. Answers come
// from the latest check and never wait; an old answer starts a new check.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual AccessibilityAccess accessibilityAccess() const = 0;
    virtual ScreenAccess screenAccess() const = 0;
    // Checks both again; the answers are fresh when it completes.
    virtual QCoro::Task<> refresh() = 0;
    // Only ever on the person's request: it changes what every application
    // publishes.
    virtual void turnOnAccessibility() = 0;
    virtual OverlayAccess overlayAccess() const = 0;
    // Only ever on the person's request: it adds to the desktop's own shell.
    virtual void turnOnOverlays() = 0;

    bool accessibilityGranted() const { return accessibilityAccess() == AccessibilityAccess::granted; }
    bool screenCaptureGranted() const { return screenAccess() == ScreenAccess::granted; }
};

} // namespace platform
