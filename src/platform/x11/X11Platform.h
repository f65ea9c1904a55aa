/*
 * Owns the parts of the X11 backend and hands them out by reference, so what the accessors return
 * is good only while the platform lives. The parts share one connection and one set of installed
 * entries, which makes the order of the members matter.
 */
#pragma once

#include "platform/Platform.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/linux_desktop/LinuxSystemBackend.h"
#include "platform/linux_desktop/XdgLauncher.h"
#include "platform/x11/AtspiAccessibility.h"
#include "platform/x11/X11Overlays.h"
#include "platform/x11/X11Permissions.h"
#include "platform/x11/X11Screen.h"
#include "platform/x11/X11Workspace.h"
#include "platform/x11/XTestPoster.h"
#include "platform/x11/XkbKeyboardLayout.h"

#include <memory>

namespace platform::x11 {

// Everything the host does on an X11 desktop, over one connection of ours.
class X11Platform final : public Platform {
public:
    // Nothing when no X display can be opened.
    static std::unique_ptr<X11Platform> open();

    Capture& capture() override { return capture_; }
    Permissions& permissions() override { return permissions_; }
    Workspace& workspace() override { return workspace_; }
    EventPoster& poster() override { return poster_; }
    KeyboardLayout& keyboardLayout() override { return layout_; }
    AccessibilityBackend& accessibility() override { return accessibility_; }
    Launcher& launcher() override { return launcher_; }
    SystemBackend& system() override { return system_; }
    OverlayHost overlayHost() override { return overlays_.get(); }
    // Needs no null check, since open() builds no platform without overlays.
    X11Overlays& overlays() { return *overlays_; }

private:
    X11Platform(std::unique_ptr<XcbConnection> x, std::unique_ptr<X11Overlays> overlays);

    // Declared first, so it is made before the members that take a reference to it and destroyed
    // after them.
    std::unique_ptr<XcbConnection> x_;
    // Comes before the workspace, accessibility, launcher and system members, which are
    // constructed from it.
    linux_desktop::InstalledEntries installed_;
    // Comes before capture_ and system_, which are built on it.
    X11Screen screen_;
    ScreenCapture capture_;
    X11Permissions permissions_;
    X11Workspace workspace_;
    XTestPoster poster_;
    XkbKeyboardLayout layout_;
    AtspiAccessibility accessibility_;
    linux_desktop::XdgLauncher launcher_;
    linux_desktop::LinuxSystemBackend system_;
    std::unique_ptr<X11Overlays> overlays_;
};

} // namespace platform::x11
