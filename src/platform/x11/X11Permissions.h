#pragma once

#include "platform/Permissions.h"
#include "platform/x11/XcbConnection.h"

namespace platform::x11 {

// X has no permission prompts: reading controls needs the accessibility bus
// to be there, seeing the screen needs the X server to answer.
class X11Permissions final : public Permissions {
public:
    explicit X11Permissions(XcbConnection& x);
    bool accessibilityGranted() const override;
    bool screenCaptureGranted() const override;

private:
    XcbConnection& x_;
};

} // namespace platform::x11
