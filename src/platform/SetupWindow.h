#pragma once

namespace platform {

// The window that walks the person through the permissions.
class SetupWindow {
public:
    virtual ~SetupWindow() = default;
    virtual void show(bool openFirstMissing) = 0;
};

} // namespace platform
