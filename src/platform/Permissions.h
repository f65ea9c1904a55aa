#pragma once

namespace platform {

// The two things the host must be allowed before it can work: reading and
// driving the controls (accessibility) and seeing the screen.
class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool accessibilityGranted() const = 0;
    virtual bool screenCaptureGranted() const = 0;
};

} // namespace platform
