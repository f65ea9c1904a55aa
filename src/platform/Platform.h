#pragma once

#include "platform/Capture.h"
#include "platform/Permissions.h"
#include "platform/Workspace.h"

namespace platform {

// The operating-system capabilities of one backend, owned together.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Capture& capture() = 0;
    virtual Permissions& permissions() = 0;
    virtual Workspace& workspace() = 0;
};

} // namespace platform
