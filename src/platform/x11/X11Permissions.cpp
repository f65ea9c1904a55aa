/*
 * Finds out whether the screen may be read by reading it: a one-pixel grab of the root window is
 * weighed together with the session kind, once at construction and again at each check. Overlays
 * need no asking.
 */
#include "platform/x11/X11Permissions.h"

namespace platform::x11 {

namespace {

bool grabWorks(XcbConnection& x)
{
    if (x.broken())
        return false;
    // One pixel of the root: cheap, and refused where capture would be.
    xcb_get_image_cookie_t cookie = xcb_get_image(x.get(), XCB_IMAGE_FORMAT_Z_PIXMAP, x.root(), 0, 0, 1, 1, ~0u);
    // A refused grab gives a null reply and an error that is ours to free; after a success the
    // error is still null, which free accepts.
    xcb_generic_error_t* error = nullptr;
    const Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(x.get(), cookie, &error));
    std::free(error);
    return reply != nullptr;
}

} // namespace

// The base is built before the members, so it sees the session before it is moved into session_.
X11Permissions::X11Permissions(XcbConnection& x, linux_desktop::SessionKind session)
    : SessionPermissions(linux_desktop::screenAccessFrom(session, grabWorks(x)), OverlayAccess::notNeeded)
    , x_(x)
    , session_(std::move(session))
{
    refreshIfOld();
}

QCoro::Task<ScreenAccess> X11Permissions::checkScreen()
{
    co_return linux_desktop::screenAccessFrom(session_, grabWorks(x_));
}

QCoro::Task<OverlayAccess> X11Permissions::checkOverlays()
{
    co_return OverlayAccess::notNeeded;
}

} // namespace platform::x11
