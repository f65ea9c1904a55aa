#include "platform/linux_desktop/SessionPermissions.h"

#include "core/Spawn.h"
#include "platform/linux_desktop/AccessibilityBus.h"
#include "platform/linux_desktop/PermissionAnswers.h"

namespace platform::linux_desktop {

SessionPermissions::SessionPermissions(ScreenAccess screen, OverlayAccess overlays)
    : screen_(screen)
    , overlays_(overlays)
{
}

SessionPermissions::~SessionPermissions()
{
    *alive_ = false;
}

AccessibilityAccess SessionPermissions::accessibilityAccess() const
{
    refreshIfOld();
    return accessibility_;
}

ScreenAccess SessionPermissions::screenAccess() const
{
    refreshIfOld();
    return screen_;
}

OverlayAccess SessionPermissions::overlayAccess() const
{
    refreshIfOld();
    return overlays_;
}

void SessionPermissions::refreshIfOld() const
{
    if (checking_ || (checked_.isValid() && checked_.elapsed() < kFreshForMs))
        return;
    core::spawn(const_cast<SessionPermissions*>(this)->refresh(), "permission check");
}

QCoro::Task<> SessionPermissions::refresh()
{
    const std::shared_ptr<bool> alive = alive_;
    checking_ = true;
    const AccessibilityBusState bus = co_await AccessibilityBus::probe();
    if (!*alive)
        co_return;
    const ScreenAccess screen = co_await checkScreen();
    if (!*alive)
        co_return;
    const OverlayAccess overlays = co_await checkOverlays();
    if (!*alive)
        co_return;
    checking_ = false;
    checked_.start();
    accessibility_ = accessibilityAccessFrom(bus);
    if (accessibility_ == AccessibilityAccess::granted)
        webContent_.start();
    screen_ = screen;
    overlays_ = overlays;
}

void SessionPermissions::turnOnAccessibility()
{
    core::spawn(turnOn(), "accessibility switch");
}

QCoro::Task<> SessionPermissions::turnOn()
{
    const std::shared_ptr<bool> alive = alive_;
    co_await AccessibilityBus::enable();
    if (!*alive)
        co_return;
    co_await refresh();
}

} // namespace platform::linux_desktop
