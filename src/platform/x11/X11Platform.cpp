#include "platform/x11/X11Platform.h"

namespace platform::x11 {

std::unique_ptr<X11Platform> X11Platform::open()
{
    std::unique_ptr<XcbConnection> x = XcbConnection::open();
    if (!x)
        return nullptr;
    return std::unique_ptr<X11Platform>(new X11Platform(std::move(x)));
}

X11Platform::X11Platform(std::unique_ptr<XcbConnection> x)
    : x_(std::move(x))
    , screen_(*x_)
    , capture_(screen_)
    , permissions_(*x_)
    , workspace_(*x_)
    , poster_(*x_)
    , layout_(*x_)
    , accessibility_(*x_)
{
}

} // namespace platform::x11
