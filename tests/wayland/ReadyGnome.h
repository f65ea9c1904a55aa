#pragma once

#include "platform/gnome/GnomePlatform.h"

#include <QtTest>

#include <memory>
#include <optional>

// GNOME's platform once accessibility is on (turned on as the person does in
// the setup window) and the screen can be seen, and with `overlays` once the
// extension's state is that; nothing when that does not come within 10 s.
inline std::unique_ptr<platform::gnome::GnomePlatform> readyGnome(
    std::optional<platform::OverlayAccess> overlays = std::nullopt)
{
    std::unique_ptr<platform::gnome::GnomePlatform> desktop = platform::gnome::GnomePlatform::open();
    if (!desktop)
        return nullptr;
    platform::Permissions& permissions = desktop->permissions();
    permissions.turnOnAccessibility();
    const bool ready = QTest::qWaitFor(
        [&] {
            return permissions.accessibilityGranted() && permissions.screenCaptureGranted()
                && (!overlays || permissions.overlayAccess() == *overlays);
        },
        10000);
    return ready ? std::move(desktop) : nullptr;
}
