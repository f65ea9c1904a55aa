#pragma once

#include "platform/Capture.h"
#include "platform/Launcher.h"
#include "platform/Overlays.h"
#include "platform/Permissions.h"
#include "platform/ShellOverlays.h"
#include "platform/SystemBackend.h"
#include "platform/Workspace.h"
#include "platform/accessibility/AccessibilityBackend.h"
#include "platform/input/EventPoster.h"
#include "platform/input/KeyboardLayout.h"

#include <variant>

namespace platform {

// Where the glow and the island show: in our own windows that the desktop
// keeps above the others, or drawn by the desktop's shell from what we send.
using OverlayHost = std::variant<Overlays*, ShellOverlays*>;

// The operating-system capabilities of one backend, owned together.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Capture& capture() = 0;
    virtual Permissions& permissions() = 0;
    virtual Workspace& workspace() = 0;
    virtual EventPoster& poster() = 0;
    virtual KeyboardLayout& keyboardLayout() = 0;
    virtual AccessibilityBackend& accessibility() = 0;
    virtual Launcher& launcher() = 0;
    virtual SystemBackend& system() = 0;
    virtual OverlayHost overlayHost() = 0;
};

} // namespace platform
