#include "platform/x11/X11Permissions.h"

#include "platform/x11/AtspiCall.h"

namespace platform::x11 {

X11Permissions::X11Permissions(XcbConnection& x)
    : x_(x)
{
}

bool X11Permissions::accessibilityGranted() const
{
    return atspiConnected();
}

bool X11Permissions::screenCaptureGranted() const
{
    return !x_.broken();
}

} // namespace platform::x11
