#pragma once

#include "core/RealClock.h"
#include "platform/Platform.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/gnome/GnomeAccessibility.h"
#include "platform/gnome/GnomeKeyboardLayout.h"
#include "platform/gnome/GnomePermissions.h"
#include "platform/gnome/GnomeScreen.h"
#include "platform/gnome/GnomeWorkspace.h"
#include "platform/gnome/MutterPoster.h"
#include "platform/gnome/MutterSession.h"
#include "platform/gnome/ShellFocus.h"
#include "platform/gnome/ShellOverlayClient.h"
#include "platform/gnome/ShellWindows.h"
#include "platform/linux_desktop/LinuxSystemBackend.h"
#include "platform/linux_desktop/XdgLauncher.h"

#include <memory>

namespace platform::gnome {

// Everything the host does on GNOME with Wayland: the compositor's own
// remote-desktop and screen-cast sessions for seeing and acting, and the
// host's Shell extension for what a Wayland client is not told (windows,
// the pointer, the focus) and for showing the overlays.
class GnomePlatform final : public Platform {
public:
    // Nothing when this is not a GNOME Wayland session whose compositor offers
    // its remote-desktop and screen-cast interfaces.
    static std::unique_ptr<GnomePlatform> open();

    Capture& capture() override { return capture_; }
    Permissions& permissions() override { return permissions_; }
    Workspace& workspace() override { return workspace_; }
    EventPoster& poster() override { return poster_; }
    KeyboardLayout& keyboardLayout() override { return layout_; }
    AccessibilityBackend& accessibility() override { return accessibility_; }
    Launcher& launcher() override { return launcher_; }
    SystemBackend& system() override { return system_; }
    OverlayHost overlayHost() override { return &overlays_; }

private:
    GnomePlatform();

    core::RealClock clock_;
    linux_desktop::InstalledEntries installed_;
    MutterSession session_;
    ShellOverlayClient overlays_;
    ShellWindows windows_;
    GnomeScreen screen_;
    ScreenCapture capture_;
    GnomePermissions permissions_;
    GnomeWorkspace workspace_;
    ShellFocus focus_;
    MutterPoster poster_;
    GnomeKeyboardLayout layout_;
    GnomeAccessibility accessibility_;
    linux_desktop::XdgLauncher launcher_;
    linux_desktop::LinuxSystemBackend system_;
};

} // namespace platform::gnome
