#pragma once

namespace agent {

// The window that walks the person through the permissions, which the engine
// opens while a task waits for them.
class SetupWindow {
public:
    virtual ~SetupWindow() = default;
    virtual void show(bool openFirstMissing) = 0;
};

} // namespace agent
