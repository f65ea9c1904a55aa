#include "platform/x11/X11Permissions.h"

#include "core/Spawn.h"
#include "platform/linux_desktop/AccessibilityBus.h"

namespace platform::x11 {

X11Permissions::X11Permissions(XcbConnection& x, linux_desktop::SessionKind session)
    : x_(x)
    , session_(std::move(session))
{
    screen_ = linux_desktop::screenAccessFrom(session_, grabWorks());
    refreshIfOld();
}

X11Permissions::~X11Permissions()
{
    *alive_ = false;
}

AccessibilityAccess X11Permissions::accessibilityAccess() const
{
    refreshIfOld();
    return accessibility_;
}

ScreenAccess X11Permissions::screenAccess() const
{
    refreshIfOld();
    return screen_;
}

void X11Permissions::refreshIfOld() const
{
    if (checking_ || (checked_.isValid() && checked_.elapsed() < kFreshForMs))
        return;
    core::spawn(const_cast<X11Permissions*>(this)->refresh(), "permission check");
}

QCoro::Task<> X11Permissions::refresh()
{
    const std::shared_ptr<bool> alive = alive_;
    checking_ = true;
    const linux_desktop::AccessibilityBusState bus = co_await linux_desktop::AccessibilityBus::probe();
    if (!*alive)
        co_return;
    checking_ = false;
    checked_.start();
    accessibility_ = linux_desktop::accessibilityAccessFrom(bus);
    if (accessibility_ == AccessibilityAccess::granted)
        webContent_.start();
    screen_ = linux_desktop::screenAccessFrom(session_, grabWorks());
}

void X11Permissions::turnOnAccessibility()
{
    core::spawn(turnOn(), "accessibility switch");
}

QCoro::Task<> X11Permissions::turnOn()
{
    const std::shared_ptr<bool> alive = alive_;
    co_await linux_desktop::AccessibilityBus::enable();
    if (!*alive)
        co_return;
    co_await refresh();
}

bool X11Permissions::grabWorks() const
{
    if (x_.broken())
        return false;
    // One pixel of the root: cheap, and refused where capture would be.
    xcb_get_image_cookie_t cookie = xcb_get_image(x_.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x_.root(), 0, 0, 1, 1, ~0u);
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(x_.get(), cookie, &error));
    std::free(error);
    return reply != nullptr;
}

} // namespace platform::x11
