/*
 * Keeps permission states in fields and counts the requests to change them. Each turn-on request
 * succeeds only from the one state it can repair.
 */
#pragma once

#include "platform/Permissions.h"

namespace platform::fake {

class FakePermissions final : public Permissions {
public:
    AccessibilityAccess accessibilityAccess() const override
    {
        // The reason in accessibilityMissing shows only while the flag is false.
        return accessibility ? AccessibilityAccess::granted : accessibilityMissing;
    }
    ScreenAccess screenAccess() const override { return screen ? ScreenAccess::granted : screenMissing; }
    // Only counted; a test changes the fields itself.
    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    void turnOnAccessibility() override
    {
        ++turnOnRequests;
        // With another reason the request is counted, but access stays missing.
        if (accessibilityMissing == AccessibilityAccess::toolkitOff)
            accessibility = true;
    }

    OverlayAccess overlayAccess() const override { return overlays; }
    void turnOnOverlays() override
    {
        ++overlayRequests;
        // The default, notNeeded, is left as it is, as is a state that this request cannot repair.
        if (overlays == OverlayAccess::extensionOff)
            overlays = OverlayAccess::granted;
    }

    bool accessibility = true;
    bool screen = true;
    AccessibilityAccess accessibilityMissing = AccessibilityAccess::toolkitOff;
    ScreenAccess screenMissing = ScreenAccess::grabFails;
    int refreshes = 0;
    int turnOnRequests = 0;
    OverlayAccess overlays = OverlayAccess::notNeeded;
    int overlayRequests = 0;
};

} // namespace platform::fake
